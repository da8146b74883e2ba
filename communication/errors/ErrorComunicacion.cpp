#include "communication/errors/ErrorComunicacion.h"

#include <mutex>

namespace korvex {

namespace {

std::mutex& cerrojo()
{
    static std::mutex m;
    return m;
}

IGestionErroresPtr& instancia()
{
    static IGestionErroresPtr i;
    return i;
}

} // namespace

IGestionErroresPtr gestionErrores()
{
    std::lock_guard<std::mutex> g(cerrojo());
    return instancia();
}

void establecerGestionErrores(IGestionErroresPtr gestion)
{
    std::lock_guard<std::mutex> g(cerrojo());
    instancia() = std::move(gestion);
}

void gestionarErrorComunicacion(int32_t codigo)
{
    // Taken out of the lock: the handler may call back into the communication side.
    if (const IGestionErroresPtr g = gestionErrores())
        g->gestionarErrorComunicacion(codigo);
}

} // namespace korvex
