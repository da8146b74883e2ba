#include "foundation/utils/MessagePump.h"

#include "foundation/utils/Clock.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace korvex {

namespace {

thread_local int32_t pumpDepth = 0;

struct DepthGuard {
    DepthGuard() { ++pumpDepth; }
    ~DepthGuard() { --pumpDepth; }
};

} // namespace

void MessagePump::procesarMensajes()
{
    if (QCoreApplication::instance() == nullptr)
        return;
    DepthGuard guard;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool MessagePump::esperarHasta(const std::function<bool()>& hecho, int64_t tpoMaxMs, int32_t pasoMs)
{
    if (hecho())
        return true;
    if (tpoMaxMs < 0)
        return false;
    const std::shared_ptr<Clock> clock = Clock::current();
    const int64_t inicio = clock->ms();
    for (;;) {
        procesarMensajes();
        if (hecho())
            return true;
        if (clock->ms() - inicio >= tpoMaxMs)
            return false;
        clock->sleepMs(pasoMs > 0 ? pasoMs : 1);
    }
}

void MessagePump::esperar(int64_t ms, int32_t pasoMs)
{
    esperarHasta([] { return false; }, ms, pasoMs);
}

int32_t MessagePump::profundidad()
{
    return pumpDepth;
}

} // namespace korvex
