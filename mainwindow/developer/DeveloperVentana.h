// The window's tools for people who test the diagnosis on real vehicles: the developer options asked
// before a runtime connection (variant control and recorder), the hand-over of the advanced trace to the
// host, and the validation mark written to the session trace. Developer mode is on only when the
// installation's developer settings say so.
#pragma once

#include "foundation/types/Accion.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

namespace korvex {

class TVentanaPrincipal;

// The validation-mark record, in the order of TGestionLog::escribirMarcaValidacion.
struct TMarcaValidacion {
    int32_t valoracion = 0;
    int32_t tipo = 3;
    int32_t idSistemaAccion = -1;
    int32_t codigoAccion = -1;
    QString comentario;
    QString medidas;
    QString referencias;
    QString referenciasNo;
    bool operator==(const TMarcaValidacion&) const = default;
};

class TDeveloperVentana : public QObject {
    Q_OBJECT
public:
    // The installation's developer settings: "developer.ini", section "Developer", key "Mode" (1 on,
    // anything else off). korvex-mkinstall writes it off.
    static constexpr const char* kFicheroAjustes = "developer.ini";

    static TDeveloperVentana& de(TVentanaPrincipal& ventana);

    // Whether the installation at `instalacion` turns developer mode on.
    static bool modoDesarrolladorInstalacion(const QString& instalacion);
    // Sets the window's developerMode from the running installation.
    void cargarModoDesarrollador();

    // --- Developer options.
    bool showCheckControlVariante = false;
    void mostrarMensajeDeveloperMode(bool showCheckControlVariante);
    void RoundButton_AceptarDevClick();

    // --- Advanced trace.
    // Asks whether the trace files go to the host; on Accept fires onAdvancedRtCom(standard, advanced).
    void guardarRTComAvanzado();

    // --- Validation mark.
    void mostrarPanelMarcaValidacion();
    void Memo_ComentarioMarcaValChange();
    void RoundButton_AceptarMarcaValClick();
    // The record Accept writes, for the state of the window now.
    TMarcaValidacion marcaActual() const;

    // The action in progress; by default the classic communication's (TFComunicacion.getAccion).
    std::function<TAccionPtr()> accionEnCurso;

private:
    explicit TDeveloperVentana(TVentanaPrincipal& ventana);
    bool hayQueMarcar() const;
    QWidget* c(const char* nombre) const;

    TVentanaPrincipal& v_;
};

} // namespace korvex
