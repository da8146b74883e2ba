// What the communication side asks of the main form TAXKorvex_Truck: its buttons, wait panels, flags
// and screen frames, its screen loaders and resets, and its message panels. The main-window subsystem
// implements it and installs the one instance; until then the accessor answers null and the
// communication side drives no screen. Everything is called on the user-interface thread.
#pragma once

#include "host/services/AdaptadorActiveX.h"
#include "mainwindow/services/FrameActual.h"
#include "screens/diagnosis/services/FramesComunicacion.h"
#include "screens/selection/services/Frame_IdentificacionAutomatica.h"

#include "foundation/types/Ayuda.h"
#include "foundation/types/Lista.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <mutex>

namespace korvex {

// The buttons of the main form's button bar that the communication side enables and focuses.
enum class TBotonPrincipal { RoundButton_Continue, RoundButton_Back, ImageButton_Switch };

class IFormularioPrincipal {
public:
    // The class name the user-interface dispatch looks the form up by.
    static constexpr const char* kNombreClase = "AXKorvex_Truck";

    virtual ~IFormularioPrincipal() = default;

    // --- Members.
    virtual void setBotonHabilitado(TBotonPrincipal boton, bool habilitado) = 0;
    virtual void enfocarBoton(TBotonPrincipal boton) = 0;
    // Whether Panel_Espera / Panel_EsperaConexion is shown.
    virtual bool panelEsperaVisible() const = 0;
    virtual bool panelEsperaConexionVisible() const = 0;
    // frame_Actual.
    virtual TFrameActual getFrameActual() const = 0;
    // ocultarError: suppress the next communication error message.
    virtual bool getOcultarError() const = 0;
    virtual void setOcultarError(bool ocultar) = 0;
    virtual bool getCerrarInfoTecnica() const = 0;
    // FEvents; null while no host sink is connected.
    virtual IAXKorvex_TruckEventsPtr getFEvents() const = 0;
    // The screen frames; null while the frame is not created yet.
    virtual IFrame_TipoAccion* frame_TipoAccion() = 0;
    virtual IFrame_Diagnosis* frame_Diagnosis() = 0;
    virtual IFrame_ConsultarValores* frame_ConsultarValores() = 0;
    virtual IFrame_MedirValores* frame_MedirValores() = 0;
    virtual IFrame_Interaccion* frame_Interaccion() = 0;
    virtual IFrame_InteraccionTotal* frame_InteraccionTotal() = 0;
    virtual IFrame_IdentificacionAutomatica* frame_IdentificacionAutomatica() = 0;

    // --- Screen flow.
    virtual void anteriorFrame() = 0;
    virtual void cargarTipoAccion() = 0;
    virtual void cargarMenuSeleccion() = 0;
    virtual void cargarConsultarValores() = 0;
    virtual void cargarMedirValores() = 0;
    virtual void cargarInteraccion() = 0;
    virtual void cargarInteraccionTotal() = 0;
    virtual void cargarDiagnosis() = 0;
    virtual void cargarSystemScan() = 0;
    virtual void cargarModelosSAE() = 0;
    virtual void cargarMedidasDinamicas(const TListaPtr& listaMedidasDinamicas) = 0;
    virtual void cerrarFrameMostradoComunicacion(bool obtenerValores) = 0;
    virtual void resetearFrameMostrado(bool obtenerValores) = 0;
    virtual void resetearDesconexion() = 0;
    virtual void reseteoFinalAccion() = 0;
    virtual void reseteoErrorComunicacion(int32_t tipoReset) = 0;
    virtual void mostrarMenuVariantes(const TListaPtr& listadoVariantes, bool fw) = 0;
    // Opens the help screen with the help idAyuda (or the help object given), the switch button shown
    // when switchVisible, for the measurement idMedida (-1: none).
    virtual void cargarAyuda(int32_t idAyuda, bool switchVisible, int32_t idMedida, const TAyudaPtr& ayuda)
    {
        (void)idAyuda, (void)switchVisible, (void)idMedida, (void)ayuda;
    }

    // --- Buttons and lock.
    virtual int32_t getPilaBT() const = 0;
    virtual void habilitarAceptar_Cancelar(bool aceptar, bool cancelar) = 0;
    virtual void habilitarBotonSwitch() = 0;
    virtual void bloquear(bool bloqueo) = 0;

    // --- Messages.
    virtual void mensajeError(const QString& cabecera, const QString& texto, int32_t codError, bool checkVAL) = 0;
    virtual void mensajeInformacion(const QString& sms, bool checkVAL) = 0;
    virtual void mostrarMensajeError(const QString& cabecera, const QString& texto, bool checkVAL) = 0;
    virtual void mostrarMensajeInformacion(const QString& sms, bool checkVAL, bool mostrarCheck) = 0;
    // A two-button question; true for accept.
    virtual bool mostrarMensajeInformativo(const QString& cabecera, const QString& texto, const QString& aceptar,
                                           const QString& cancelar) = 0;

    // --- Wait panels.
    virtual void mostrarEspera(const QString& sms, bool reiniciarEspera) = 0;
    virtual void actualizarMensajeEspera(const QString& sms) = 0;
    virtual void cerrarEspera() = 0;
    virtual void mostrarMensajeEspera(int32_t configEspera, const QString& sms) = 0;
    virtual void actualizarBarraProgresoConexion(int32_t posicion) = 0;
    virtual void cerrarEsperaConexion() = 0;

    // --- Queries.
    // The VCI firmware version the application template names; empty when none.
    virtual QString obtenerVersionFWDesigntemplate() const = 0;
    virtual bool visualizandoInfoTecnica() const = 0;

    // --- Scans of the North-American screens, answered by the window's scan handling; until it is
    // there they do nothing and report no systems.
    // The OBD2 scan of the present systems; true when it found systems to load.
    virtual bool systemScanOBD2() { return false; }
    // Loads the OBD2 systems found into the identification screen.
    virtual void cargarSistemasOBD2() {}
    // Lists the systems of the vehicle system scan again (the identification screen is reloaded).
    virtual void cargarSistemasVSS() {}
    // The VIN button of the bar (the VIN information of the entered VIN).
    virtual void RoundButton_VinClick() {}
};

using IFormularioPrincipalPtr = std::shared_ptr<IFormularioPrincipal>;

namespace detail {
inline std::mutex& cerrojoFormulario()
{
    static std::mutex m;
    return m;
}
inline IFormularioPrincipalPtr& instanciaFormulario()
{
    static IFormularioPrincipalPtr i;
    return i;
}
} // namespace detail

// The main form of the running control (a shared reference); null while none is installed.
inline IFormularioPrincipalPtr formularioPrincipal()
{
    std::lock_guard<std::mutex> g(detail::cerrojoFormulario());
    return detail::instanciaFormulario();
}

inline void establecerFormularioPrincipal(IFormularioPrincipalPtr formulario)
{
    std::lock_guard<std::mutex> g(detail::cerrojoFormulario());
    detail::instanciaFormulario() = std::move(formulario);
}

} // namespace korvex
