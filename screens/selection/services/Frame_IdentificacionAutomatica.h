// What the communication side and the main window ask of the automatic-identification screen.
#pragma once

#include <QString>
#include <QStringList>

namespace korvex {

class IFrame_IdentificacionAutomatica {
public:
    virtual ~IFrame_IdentificacionAutomatica() = default;
    // Returns the screen to its start.
    virtual void restablecerFrame() = 0;

    // --- The window's scans end here (a default does nothing, for faces that list nothing).
    // Lists the present trade names of a finished vehicle system scan, groups and names them.
    virtual void cargarFrameSistemaVSS() {}
    // Prepares the list for an OBD2 scan and shows the OBD2 warning.
    virtual void cargarFrameSistemaOBD2() {}
    // Whether Continue may be enabled for the current selection.
    virtual bool habilitarBotonContinuar() { return false; }
    // The click on the result list's current row (also after Back, a disconnection reset and the
    // window's Diagnosis button).
    virtual void ListBox_SistemaClick() {}
    // The listed state with no panel open.
    virtual bool VSSTerminado() const { return false; }
    // The multiplexer codes of the scan, trimmed ("C0000" in North-American automatic identification).
    virtual QStringList obtenerCodMux() const { return {}; }
    // The VIN button of the window may be enabled.
    virtual void setVINhabilitado(bool) {}
    virtual bool getVINhabilitado() const { return false; }
    // System references of identified and of not identified systems, each followed by ",".
    virtual QString getRefIdentificadas() const { return {}; }
    virtual QString getRefNoIdentificadas() const { return {}; }
    // A message in the screen's own message panel with the icon of a kind (the VIN that does not decode).
    virtual void mostrarMensaje(const QString& texto, int32_t tipo) { (void)texto, (void)tipo; }
};

// What the identification screen reads of the North-American entry screen: the entry was used for
// automatic identification (its field identificacionAuto). The entry screen's frame implements it.
class IFrame_SeleccionNaftaIdentificacion {
public:
    virtual ~IFrame_SeleccionNaftaIdentificacion() = default;
    virtual bool getIdentificacionAuto() const = 0;
};

} // namespace korvex
