/*
 * Counts timer ticks while an answer is awaited and raises a communication error when the limit is
 * reached. The start methods store the settings, zero the count and enable the timer; tick then
 * counts until terminarEspera stops it or the limit does. The end of the file holds the installed
 * wait and the panel that passes the foundation's calls on to it, replaced together under one
 * mutex.
 */
#include "communication/wait/GestionEspera.h"

#include "communication/errors/ErrorComunicacion.h"
#include "communication/interface/GestionInterfaz.h"

#include <mutex>

namespace korvex::comunicacion {

TGestionEspera::TGestionEspera() : Timer_Espera(kIntervaloMs, [this] { tick(); }) {}

void TGestionEspera::establecer(int32_t tpoMaxN, int32_t configEsperaN, int32_t tipoEsperaN, bool checkReseteoN)
{
    tpoMax = tpoMaxN;
    configEspera = configEsperaN;
    tipoEspera = tipoEsperaN;
    checkReseteo = checkReseteoN;
    // Each start counts from zero, so a replaced wait passes none of its elapsed time on.
    cont = 0;
}

void TGestionEspera::comenzarEspera(int32_t tpoMaxN, int32_t configEsperaN, int32_t tipoEsperaN,
                                    bool checkReseteoN, const QString& mensaje)
{
    const TGestionInterfaz& ui = gestionInterfaz();
    // Leaves before anything is stored, so a wait already running keeps its limit, kind and text.
    if (ui.pantallaSinEspera())
        return;
    establecer(tpoMaxN, configEsperaN, tipoEsperaN, checkReseteoN);
    textoEspera = mensaje;
    ui.mostrarTextoEspera(configEspera, textoEspera);
    Timer_Espera.setEnabled(true);
    ui.bloquearBotonesInteraccion(true);
}

// The old text stays stored, so a later reiniciarEspera shows it with the new display
// configuration.
void TGestionEspera::cambiarEspera(int32_t tpoMaxN, int32_t configEsperaN, int32_t tipoEsperaN, bool checkReseteoN)
{
    const TGestionInterfaz& ui = gestionInterfaz();
    if (ui.pantallaSinEspera())
        return;
    establecer(tpoMaxN, configEsperaN, tipoEsperaN, checkReseteoN);
    Timer_Espera.setEnabled(true);
    ui.bloquearBotonesInteraccion(true);
}

void TGestionEspera::terminarEspera()
{
    Timer_Espera.setEnabled(false);
    const TGestionInterfaz& ui = gestionInterfaz();
    ui.cerrarEspera();
    ui.bloquearBotonesInteraccion(false);
}

void TGestionEspera::terminarCualquierEspera()
{
    Timer_Espera.setEnabled(false);
    const TGestionInterfaz& ui = gestionInterfaz();
    ui.cerrarEsperas();
    ui.bloquearBotonesInteraccion(false);
}

void TGestionEspera::resetearTiempoEspera()
{
    if (checkReseteo)
        cont = 0;
}

void TGestionEspera::reiniciarEspera()
{
    cont = 0;
    Timer_Espera.setEnabled(true);
    gestionInterfaz().mostrarTextoEspera(configEspera, textoEspera);
}

void TGestionEspera::actualizarMensajeEspera(const QString& mensaje)
{
    textoEspera = mensaje;
    gestionInterfaz().mostrarTextoEspera(configEspera, textoEspera);
}

void TGestionEspera::tick()
{
    ++cont;
    // A limit of 250 is reached after 250 ticks of 40 ms, that is 10 seconds. The count is raised
    // before the test, so a limit of -1 or 0 is never met and the wait runs until it is ended.
    if (cont == tpoMax) {
        // Ends before the error is raised: the other way round, a wait started by the error
        // handling would be closed here at once.
        terminarEspera();
        gestionarErrorComunicacion(tipoEspera);
    }
}

namespace {

std::mutex& cerrojoEspera()
{
    static std::mutex m;
    return m;
}

TGestionEsperaPtr& instanciaEspera()
{
    static TGestionEsperaPtr i;
    return i;
}

// The foundation holds its display weakly; this reference keeps it while the wait is installed.
std::shared_ptr<TPantallaEsperaComunicacion>& pantalla()
{
    static std::shared_ptr<TPantallaEsperaComunicacion> p;
    return p;
}

} // namespace

// Returns a shared copy, so the caller's wait stays alive even if another is installed meanwhile.
TGestionEsperaPtr esperaComunicacion()
{
    std::lock_guard<std::mutex> g(cerrojoEspera());
    return instanciaEspera();
}

void establecerEsperaComunicacion(TGestionEsperaPtr espera)
{
    // Stays null when the wait is being removed, which also clears the foundation's display below.
    std::shared_ptr<TPantallaEsperaComunicacion> nueva;
    if (espera)
        nueva = std::make_shared<TPantallaEsperaComunicacion>(espera);
    {
        std::lock_guard<std::mutex> g(cerrojoEspera());
        instanciaEspera() = std::move(espera);
        pantalla() = nueva;
    }
    // Called after the lock is released, because a std::mutex cannot be locked again by the same
    // thread if the call leads back to esperaComunicacion.
    korvex::gestionEspera().setPantalla(nueva);
}

bool TPantallaEsperaComunicacion::puedeMostrarEspera() const
{
    return !gestionInterfaz().pantallaSinEspera();
}

void TPantallaEsperaComunicacion::mostrarEspera(int32_t tpoMax, int32_t configEspera, int32_t tipoEspera,
                                                bool checkReseteo, const QString& mensaje)
{
    espera_->comenzarEspera(tpoMax, configEspera, tipoEspera, checkReseteo, mensaje);
}

void TPantallaEsperaComunicacion::actualizarMensajeEspera(const QString& mensaje)
{
    espera_->actualizarMensajeEspera(mensaje);
}

void TPantallaEsperaComunicacion::ocultarEspera()
{
    espera_->terminarEspera();
}

} // namespace korvex::comunicacion
