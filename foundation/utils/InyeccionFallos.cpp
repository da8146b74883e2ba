#include "foundation/utils/InyeccionFallos.h"

#include <mutex>

namespace korvex {

namespace {

std::mutex g_mutex;
TInyeccionFallos g_hook;

} // namespace

void establecerInyeccionFallos(TInyeccionFallos hook)
{
    std::lock_guard<std::mutex> g(g_mutex);
    g_hook = std::move(hook);
}

bool pasoFallido(const QString& paso)
{
    TInyeccionFallos hook;
    {
        std::lock_guard<std::mutex> g(g_mutex);
        hook = g_hook;
    }
    return hook && hook(paso);
}

} // namespace korvex
