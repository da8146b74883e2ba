/*
 * Wires two repeating timers to handlers supplied by the caller and starts or stops them as a
 * pair; nothing fires until activation.
 */
#include "engine/core/Unit_GestionTimerDataCom.h"

namespace korvex {

TGestionTimerDataCom::TGestionTimerDataCom(std::function<void()> alTimerDataCom,
                                           std::function<void()> alTimerValoresDemo)
{
    TimerDataCom.setInterval(kIntervaloDataComMs);
    TimerValoresDemo.setInterval(kIntervaloValoresDemoMs);
    QObject::connect(&TimerDataCom, &QTimer::timeout, [f = std::move(alTimerDataCom)] {
        if (f)
            f();
    });
    QObject::connect(&TimerValoresDemo, &QTimer::timeout, [f = std::move(alTimerValoresDemo)] {
        if (f)
            f();
    });
}

void TGestionTimerDataCom::activarTimer()
{
    // On a timer already running, start() begins its interval afresh, so a repeated activation
    // postpones the next tick.
    TimerDataCom.start();
    TimerValoresDemo.start();
}

void TGestionTimerDataCom::desactivarTimer()
{
    TimerDataCom.stop();
    TimerValoresDemo.stop();
}

} // namespace korvex
