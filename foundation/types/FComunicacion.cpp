/*
 * Holds the process-wide instance and its mutex as function-local statics, built on first use, so
 * both functions work even when called during another file's static initialisation.
 */
#include "foundation/types/FComunicacion.h"

#include <mutex>

namespace korvex {

namespace {

std::mutex& cerrojo()
{
    static std::mutex m;
    return m;
}

TFComunicacionPtr& instancia()
{
    static TFComunicacionPtr i;
    return i;
}

} // namespace

TFComunicacionPtr fComunicacion()
{
    std::lock_guard<std::mutex> g(cerrojo());
    return instancia();
}

void establecerFComunicacion(TFComunicacionPtr comunicacion)
{
    std::lock_guard<std::mutex> g(cerrojo());
    instancia() = std::move(comunicacion);
}

} // namespace korvex
