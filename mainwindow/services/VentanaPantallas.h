// What the host's remote control (select, pressButton, manageKey) asks of the main window beyond its
// services of VentanaPrincipal.h: the screen frames with their lists, buttons, panels and entry fields by
// component name, the function captions of the bar buttons, the control that has the input focus and the
// window's own Visible flag. The main window implements this face beside IVentanaPrincipal on the same
// object; the remote control reaches it through the installed main window. Everything is called on the
// user-interface thread.
#pragma once

#include "controls/grids/DiagnosisGrids.h"
#include "mainwindow/services/VentanaPrincipal.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace korvex {

// The screen-frame fields of the main window that the remote control reaches.
enum class TFramePantalla : uint8_t {
    frame_SeleccionSistema, frame_SystemData, frame_EsquemaElectrico, frame_TechnicalData, frame_Service,
    frame_TipoAccion, frame_Diagnosis, frame_ConsultarValores, frame_Interaccion, frame_MenuSeleccion,
    frame_MedidasDinamicas, frame_Ayuda, frame_AyudaError, frame_InfComponente, frame_DiagnosisManual,
    frame_MenuVariantesEdicion, frame_SystemOverview, frame_IdentificacionAutomatica, frame_Sockets,
    frame_SeleccionNafta, frame_SeleccionManualNafta, frame_IntroducirVIN, frame_UltimosVehiculos,
    frame_Favoritos, frame_Sintomatologia, frame_NuevoGrupoMedidas, frame_MantenimientoModelo,
};

// The field name of a frame ("frame_Interaccion").
inline const char* nombreFramePantalla(TFramePantalla frame)
{
    static const char* const nombres[] = {
        "frame_SeleccionSistema", "frame_SystemData", "frame_EsquemaElectrico", "frame_TechnicalData",
        "frame_Service", "frame_TipoAccion", "frame_Diagnosis", "frame_ConsultarValores", "frame_Interaccion",
        "frame_MenuSeleccion", "frame_MedidasDinamicas", "frame_Ayuda", "frame_AyudaError",
        "frame_InfComponente", "frame_DiagnosisManual", "frame_MenuVariantesEdicion", "frame_SystemOverview",
        "frame_IdentificacionAutomatica", "frame_Sockets", "frame_SeleccionNafta", "frame_SeleccionManualNafta",
        "frame_IntroducirVIN", "frame_UltimosVehiculos", "frame_Favoritos", "frame_Sintomatologia",
        "frame_NuevoGrupoMedidas", "frame_MantenimientoModelo",
    };
    return nombres[static_cast<size_t>(frame)];
}

// One screen frame, its components named as the screens name them ("RoundButton_Search",
// "ListGridSimple_Sistema"). A name the frame does not have raises EKorvex.
class IFramePantalla {
public:
    virtual ~IFramePantalla() = default;

    // The component's own Visible and Enabled flags (its parents are not looked at) and Focused.
    virtual bool visible(const QString& componente) const = 0;
    virtual bool habilitado(const QString& componente) const = 0;
    virtual bool enfocado(const QString& componente) const = 0;

    // Buttons: Click runs the button's click handler whatever its state.
    virtual void click(const QString& boton) = 0;
    // Gives the control the input focus; raises EKorvex when it cannot take it (hidden or disabled).
    virtual void setFocus(const QString& control) = 0;
    // The button's mouse-down and mouse-up handlers, when assigned, with the button as sender, the left
    // mouse button, no shift keys and the position (0, 0).
    virtual void mouseDown(const QString& boton) = 0;
    virtual void mouseUp(const QString& boton) = 0;

    // List grids: rows including fixed rows, the fixed rows, setItemIndex (index + FixedRows becomes the
    // current row; -1 or below leaves none), the grid's click handler as the user's click on its current
    // row, and the grid options.
    virtual int32_t rowCount(const QString& lista) const = 0;
    virtual int32_t fixedRows(const QString& lista) const = 0;
    virtual void setItemIndex(const QString& lista, int32_t index) = 0;
    virtual void clickLista(const QString& lista) = 0;
    virtual TGridOptions opciones(const QString& lista) const = 0;
};

// The fault screen's frame: its fault grid has no name of its own for the host.
class IFrame_DiagnosisPantalla : public virtual IFramePantalla {
public:
    // RowCount and FixedRows of the fault grid.
    virtual int32_t rowCountErrores() const = 0;
    virtual int32_t fixedRowsErrores() const = 0;
    // Makes fault row `itemIndex` current and handles it as a click on the fault; nothing when there is
    // no such row.
    virtual void SeleccionarPanelError(int32_t itemIndex) = 0;
};

// What kind of control has the input focus.
enum class TClaseControl : uint8_t { Otro, ImageButton, ListGridSimple };

// The control with the input focus (the active control of the form or of its current screen).
class IControlActivo {
public:
    virtual ~IControlActivo() = default;
    virtual TClaseControl clase() const = 0;
    virtual QString nombre() const = 0;
    // As IFramePantalla: Click, and the mouse-down and mouse-up handlers when assigned.
    virtual void click() = 0;
    virtual void mouseDown() = 0;
    virtual void mouseUp() = 0;
};

using IControlActivoPtr = std::shared_ptr<IControlActivo>;

class IVentanaPantallas {
public:
    virtual ~IVentanaPantallas() = default;

    // A screen frame; null while it does not exist (created at start-up or on its screen's first load).
    virtual IFramePantalla* frame(TFramePantalla frame) = 0;
    virtual IFrame_DiagnosisPantalla* frame_Diagnosis() = 0;
    // The main window's own Visible flag.
    virtual bool ventanaVisible() const = 0;
    // Focused, for the main window's own components ("Edit_PagActual").
    virtual bool componenteEnfocado(const QString& nombre) const = 0;
    // The FunctionCaption of a bar button ("F2" ..., Back "F11", Continue "F12").
    virtual QString functionCaption(TBotonVentana boton) const = 0;
    // The control with the input focus; null when none has it.
    virtual IControlActivoPtr controlActivo() const = 0;
};

// The remote-control face of the installed main window (see ventanaPrincipal()); null while none is
// installed or the installed one has no screens.
inline std::shared_ptr<IVentanaPantallas> ventanaPantallas(const IVentanaPrincipalPtr& ventana)
{
    return std::dynamic_pointer_cast<IVentanaPantallas>(ventana);
}

} // namespace korvex
