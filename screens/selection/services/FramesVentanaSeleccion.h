// What the main window's Continue handler and generic-model road use of the selection screens. The
// selection screens implement them on their frames.
#pragma once

#include "foundation/types/Lista.h"
#include "foundation/types/Motorizacion.h"

#include <QString>

namespace korvex {

class IFrame_UltimosVehiculosVentana {
public:
    virtual ~IFrame_UltimosVehiculosVentana() = default;
    // The chosen entry is flagged as a make whose selection fires no vehicle event from Continue.
    virtual bool esVolvoMack() const = 0;
    // The click handler of AdvListGrid_UltimosVehiculos with no sender: its current row becomes the
    // selection.
    virtual void AdvListGrid_UltimosVehiculosClick() = 0;
    // The trade name of the chosen entry; -1 for none.
    virtual int32_t getIdDenComercial() const = 0;
    // What the end of a vehicle system scan started from this screen reads: the chosen entry carries a
    // VIN from an earlier scan, the user accepted a VIN that differs from it, and that VIN's text.
    virtual bool tieneVSSVIN() const = 0;
    virtual bool diferenteVIN() const = 0;
    virtual void setDiferenteVIN(bool valor) = 0;
    virtual QString VINSel() const = 0;
    // Shows the warning that the VIN read differs from the entry's.
    virtual void mostrarMensajeVIN() = 0;
    // The bar's delete button on this screen: the question before the ticked entries are deleted.
    virtual void mostrarMensajeEliminar() {}
};

class IFrame_FavoritosVentana {
public:
    virtual ~IFrame_FavoritosVentana() = default;
    // The trade name of the chosen favourite; -1 for none.
    virtual int32_t getIdDenComercial() const = 0;
    // The bar's delete button on this screen: the question before the ticked favourites are deleted.
    virtual void eliminarFavorito() {}
};

// The information screen of the vehicle system scan: the bar's manual-selection button goes on with the
// chosen model.
class IFrame_InfoVSSVentana {
public:
    virtual ~IFrame_InfoVSSVentana() = default;
    virtual void siguienteFrame() = 0;
};

class IFrame_SeleccionSistemaVentana {
public:
    virtual ~IFrame_SeleccionSistemaVentana() = default;
    virtual void cargarFrameGeneric(const TMotorizacionPtr& motorizacion) = 0;
    // The catalogue road's load for the engine chosen (may be null); 1, or -1 on a failure inside.
    virtual int32_t cargarFrame(const TMotorizacionPtr& motorizacion) = 0;
    // Sets and returns the enabled state of the window's Continue button from the selection.
    virtual bool habilitarBotonContinuar() = 0;
    // The scan flags of the window from the system type of the current trade-name row.
    virtual void actualizarVariableSystemScan() = 0;
    // The system types ticked on the left, top to bottom (TTipoSistema objects).
    virtual TListaPtr tiposSistemaMarcados() const = 0;
};

// The model selection by make: the engines of the model chosen (TMotorizacion entries; null for none).
class IFrame_SeleccionModeloVentana {
public:
    virtual ~IFrame_SeleccionModeloVentana() = default;
    virtual TListaPtr getListaMotorizaciones() const = 0;
};

// The user-defined models' configuration: the engines of the user-defined model it holds.
class IFrame_ConfiguracionModeloMotorizaciones {
public:
    virtual ~IFrame_ConfiguracionModeloMotorizaciones() = default;
    virtual TListaPtr getMotorizacionesModelo() const = 0;
};

} // namespace korvex
