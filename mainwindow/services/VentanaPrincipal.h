// What the host interface asks of the main window and its screen flow: the current screen, the flags of
// the window, its screen transitions, button bar, wait and message panels, and its named components and
// buttons. The main-window subsystem implements it on the control's form and installs the one instance;
// until then the accessor answers null. Everything is called on the user-interface thread.
#pragma once

#include "mainwindow/services/FrameActual.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <mutex>

namespace korvex {

// The buttons of the main window that the host interface presses: the button bar and the message panels.
enum class TBotonVentana : uint8_t {
    RoundButton_Back, RoundButton_Continue, RoundButton_Store, RoundButton_Help, RoundButton_SystemData,
    RoundButton_SystemOverview, RoundButton_Connector, RoundButton_MultiPin, RoundButton_ZoomMas,
    RoundButton_ZoomMenos, RoundButton_ZoomAjuste, RoundButton_Prev, RoundButton_Next, RoundButton_Imagenes,
    RoundButton_Info,
    // Message panels.
    RoundButton_AceptarMsj, RoundButton_Aceptar, RoundButton_Cancelar, RoundButton_AceptarMarcaVal,
    RoundButton_CancelarMarcaVal,
    // Upper round buttons.
    RoundButton_Diagnosis, RoundButton_FuncionesAux, RoundButton_BLD, RoundButton_MenuTroubleShooting,
    RoundButton_MenuInfoError, RoundButton_MenuInfoAdicional,
};

// The component name of a button ("RoundButton_Back").
const char* nombreBotonVentana(TBotonVentana boton);

class IVentanaPrincipal {
public:
    virtual ~IVentanaPrincipal() = default;

    // --- Fields.
    virtual TFrameActual getFrameActual() const = 0;
    virtual bool getDeveloperMode() const = 0;
    virtual int32_t getCodigoPasoActual() const = 0;
    virtual int32_t getConfiguracionSnapshot() const = 0;
    // A function key holds an actuator option button down.
    virtual bool getCont() const = 0;
    virtual void setCont(bool cont) = 0;
    // Tick count of the last key accepted by manageKey; 0 when the window is created.
    virtual uint32_t getFecha() const = 0;
    virtual void setFecha(uint32_t fecha) = 0;
    virtual uint32_t getFechaInteractivos() const = 0;
    virtual void setFechaInteractivos(uint32_t fecha) = 0;
    // Runs the message loop until 170 ms have passed since fechaInteractivos.
    virtual void waitInteractivos() = 0;

    // --- Screen flow.
    virtual void siguienteFrame() = 0;
    virtual void cambiarFrame(TFrameActual frameActual) = 0;
    // Whether the frame of a screen exists (created at start-up or on its first load).
    virtual bool existeFrame(TFrameActual frame) const = 0;
    virtual void liberarFrame(TFrameActual frame) = 0;
    // Creates the frame of a screen by its class name ("TFrame_SeleccionSistema") at start-up; the
    // screens without a frame get theirs on first use.
    virtual void crearFrame(const QString& claseFrame) = 0;
    virtual void configurarBotonera(TFrameActual frame) = 0;
    virtual void configurarOrdenTabulacion(TFrameActual frame) = 0;
    virtual void cargarInformationArea(TFrameActual frame) = 0;
    virtual void cargarTextosControles() = 0;
    // The visible bar buttons other than Back and Continue, sorted by their left position, captions
    // "F2", "F3" ... given on the last screen load.
    virtual QStringList botones() const = 0;

    // --- Wait and message panels.
    virtual void mostrarMensajeEspera(int32_t configEspera, const QString& sms) = 0;
    virtual void actualizarBarraProgresoConexion(int32_t posicion) = 0;
    virtual void setMostrarConexion(bool mostrar) = 0;
    virtual void cerrarEspera() = 0;
    virtual void cerrarEsperaConexion() = 0;
    virtual void mensajeInformacion(const QString& sms, bool checkVAL) = 0;
    virtual void mostrarMensajeDeveloperMode(bool showCheckControlVariante) = 0;
    virtual void mostrarPanelMarcaValidacion() = 0;
    virtual void mostrarMensajeError_DATA_COM(int32_t error) = 0;

    // --- Connection.
    virtual void desconectarSilencioso() = 0;
    virtual void finalizarConexion() = 0;

    // --- Service screen.
    // "YES" when the service is ticked, else "NO".
    virtual QString estaCheckeadoServicio(int32_t idServicio) const = 0;
    virtual QString obtenerComentarios(int32_t idServicio) const = 0;

    // --- Components and buttons, by component name ("Panel_Espera", "Image_Disquete", ...): the
    // component's own Visible and Enabled flags.
    virtual bool componenteVisible(const QString& nombre) const = 0;
    virtual bool componenteHabilitado(const QString& nombre) const = 0;
    virtual void setComponenteVisible(const QString& nombre, bool visible) = 0;
    virtual void setComponenteHabilitado(const QString& nombre, bool habilitado) = 0;
    // Runs the button's click handler, as the user's click does, whatever its state.
    virtual void pulsarBoton(TBotonVentana boton) = 0;
};

using IVentanaPrincipalPtr = std::shared_ptr<IVentanaPrincipal>;

namespace detail {
inline std::mutex& cerrojoVentana()
{
    static std::mutex m;
    return m;
}
inline IVentanaPrincipalPtr& instanciaVentana()
{
    static IVentanaPrincipalPtr i;
    return i;
}
} // namespace detail

// The main window of the running control; null while none is installed.
inline IVentanaPrincipalPtr ventanaPrincipal()
{
    std::lock_guard<std::mutex> g(detail::cerrojoVentana());
    return detail::instanciaVentana();
}

inline void establecerVentanaPrincipal(IVentanaPrincipalPtr ventana)
{
    std::lock_guard<std::mutex> g(detail::cerrojoVentana());
    detail::instanciaVentana() = std::move(ventana);
}

inline const char* nombreBotonVentana(TBotonVentana boton)
{
    static const char* const nombres[] = {
        "RoundButton_Back", "RoundButton_Continue", "RoundButton_Store", "RoundButton_Help",
        "RoundButton_SystemData", "RoundButton_SystemOverview", "RoundButton_Connector", "RoundButton_MultiPin",
        "RoundButton_ZoomMas", "RoundButton_ZoomMenos", "RoundButton_ZoomAjuste", "RoundButton_Prev",
        "RoundButton_Next", "RoundButton_Imagenes", "RoundButton_Info", "RoundButton_AceptarMsj",
        "RoundButton_Aceptar", "RoundButton_Cancelar", "RoundButton_AceptarMarcaVal",
        "RoundButton_CancelarMarcaVal", "RoundButton_Diagnosis", "RoundButton_FuncionesAux", "RoundButton_BLD",
        "RoundButton_MenuTroubleShooting", "RoundButton_MenuInfoError", "RoundButton_MenuInfoAdicional",
    };
    return nombres[static_cast<size_t>(boton)];
}

} // namespace korvex
