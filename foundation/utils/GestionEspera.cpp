/*
 * Keeps the state of one wait and passes calls on to the registered screen, which is held weakly
 * and locked anew by the calls that use it. A wait is active from an accepted comenzarEspera until
 * terminarEspera or the removal of the screen. The manager itself sits behind a separate mutex and
 * is created on first use.
 */
#include "foundation/utils/GestionEspera.h"

namespace korvex {

void TGestionEspera::setPantalla(const std::shared_ptr<IPantallaEspera>& pantalla)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    pantalla_ = pantalla;
    if (!pantalla)
        activa_ = false;
}

void TGestionEspera::comenzarEspera(int32_t tpoMax, int32_t configEspera, int32_t tipoEspera,
                                    bool checkReseteo, const QString& mensaje)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    const std::shared_ptr<IPantallaEspera> pantalla = pantalla_.lock();
    if (!pantalla || !pantalla->puedeMostrarEspera())
        return;
    activa_ = true;
    mensaje_ = mensaje;
    // The mutex stays held while the screen is called; being recursive, it lets the screen call
    // back into this object on the same thread.
    pantalla->mostrarEspera(tpoMax, configEspera, tipoEspera, checkReseteo, mensaje);
}

void TGestionEspera::actualizarMensajeEspera(const QString& mensaje)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    const std::shared_ptr<IPantallaEspera> pantalla = pantalla_.lock();
    if (!pantalla || !activa_)
        return;
    mensaje_ = mensaje;
    pantalla->actualizarMensajeEspera(mensaje);
}

void TGestionEspera::terminarEspera()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    const std::shared_ptr<IPantallaEspera> pantalla = pantalla_.lock();
    const bool estabaActiva = activa_;
    // The state is cleared before the screen is told, so a nested terminarEspera from
    // ocultarEspera does not hide twice.
    activa_ = false;
    mensaje_.clear();
    if (pantalla && estabaActiva)
        pantalla->ocultarEspera();
}

bool TGestionEspera::enEspera() const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return activa_ && !pantalla_.expired();
}

QString TGestionEspera::mensajeActual() const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return mensaje_;
}

namespace {

std::mutex& esperaMutex()
{
    static std::mutex m;
    return m;
}

TGestionEsperaPtr& installedEspera()
{
    static TGestionEsperaPtr g;
    return g;
}

} // namespace

TGestionEspera& gestionEspera()
{
    // The lock covers only the lookup; the reference returned is valid as long as something still
    // owns that manager.
    std::lock_guard<std::mutex> lock(esperaMutex());
    TGestionEsperaPtr& g = installedEspera();
    if (!g)
        g = std::make_shared<TGestionEspera>();
    return *g;
}

void establecerGestionEspera(TGestionEsperaPtr gestion)
{
    std::lock_guard<std::mutex> lock(esperaMutex());
    installedEspera() = std::move(gestion);
}

} // namespace korvex
