/*
 * Keeps one test hook behind a mutex and asks it whether a named step should fail.
 */
#include "foundation/utils/InyeccionFallos.h"

#include <mutex>

namespace korvex {

namespace {

std::mutex g_mutexInyeccionFallos;
TInyeccionFallos g_hook;

} // namespace

void establecerInyeccionFallos(TInyeccionFallos hook)
{
    std::lock_guard<std::mutex> g(g_mutexInyeccionFallos);
    g_hook = std::move(hook);
}

bool pasoFallido(const QString& paso)
{
    TInyeccionFallos hook;
    {
        std::lock_guard<std::mutex> g(g_mutexInyeccionFallos);
        // The hook runs as a copy outside the lock, so it may itself call
        // establecerInyeccionFallos.
        hook = g_hook;
    }
    return hook && hook(paso);
}

} // namespace korvex
