// The two timers that drive the session engine on the user-interface thread: the 100 ms poll and the
// 1 500 ms tick of the demo values.
#pragma once

#include <QTimer>

#include <functional>

namespace korvex {

class TGestionTimerDataCom {
public:
    static constexpr int kIntervaloDataComMs = 100;
    static constexpr int kIntervaloValoresDemoMs = 1500;

    // Both timers are created stopped, with their intervals and handlers (an empty handler does nothing).
    TGestionTimerDataCom(std::function<void()> alTimerDataCom, std::function<void()> alTimerValoresDemo);
    TGestionTimerDataCom(const TGestionTimerDataCom&) = delete;
    TGestionTimerDataCom& operator=(const TGestionTimerDataCom&) = delete;

    void activarTimer();
    void desactivarTimer();

    QTimer TimerDataCom;
    QTimer TimerValoresDemo;
};

} // namespace korvex
