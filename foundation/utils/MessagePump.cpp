/*
 * Lets Qt events be handled from inside a call that waits. esperarHasta alternates pumping,
 * testing and sleeping on the clock service, while esperarHiloReSample sleeps in the event loop
 * and measures real time. Event handlers run inside these calls and may start another pump, so
 * guards count the depth for each thread.
 */
#include "foundation/utils/MessagePump.h"

#include "foundation/log/FicheroLog.h"
#include "foundation/utils/Clock.h"
#include "foundation/utils/HiloReSample.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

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
        // The limit is tested after pumping, so a limit of 0 still pumps once; with 25 and steps
        // of 10, a manual clock moved only here gives up at 30.
        if (clock->ms() - inicio >= tpoMaxMs)
            return false;
        // A step of 0 or less would not move a manual clock, and the loop might never end.
        clock->sleepMs(pasoMs > 0 ? pasoMs : 1);
    }
}

void MessagePump::esperar(int64_t ms, int32_t pasoMs)
{
    esperarHasta([] { return false; }, ms, pasoMs);
}

bool esperarHiloReSample(THiloReSample& hilo, int64_t tpoMaxMs)
{
    const QDeadlineTimer limite(std::max<int64_t>(0, tpoMaxMs));
    if (QCoreApplication::instance() == nullptr) {
        hilo.esperarTerminado(std::max<int64_t>(0, limite.remainingTime()));
    } else {
        DepthGuard guard;
        // Wakes the event loop at the limit, should nothing else arrive.
        QTimer guardia;
        guardia.setSingleShot(true);
        guardia.start(std::chrono::milliseconds(std::max<int64_t>(0, tpoMaxMs)));
        // The events already pending are handled even when the worker is done before the first look, so
        // that what happens during the wait does not hang on how fast the worker was.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // Each pass may sleep until an event, the worker's wake-up or the timer arrives. The
        // wake-up goes to the thread that created the worker, so the wait belongs on that thread.
        while (!hilo.getTerminated() && !limite.hasExpired()) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        }
    }
    if (hilo.getTerminated())
        return true;
    hilo.requestInterruption();
    escribirLog(QStringLiteral("ERROR --> esperarHiloReSample: no result after %1 ms, the scaling was stopped").arg(tpoMaxMs));
    return false;
}

int32_t MessagePump::profundidad()
{
    return pumpDepth;
}

} // namespace korvex
