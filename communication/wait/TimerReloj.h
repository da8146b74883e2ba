// A repeating timer of the user-interface thread measured on the clock service: each tick stands for one
// whole interval of the clock since the timer was enabled, so with a manual clock a test lets any
// number of ticks fall due at once and runs them with procesar(). In the running control a QTimer of
// the same interval calls procesar().
#pragma once

#include <QTimer>

#include <cstdint>
#include <functional>

namespace korvex {

class TTimerReloj {
public:
    // Created disabled; `alTick` runs once per due tick (it may disable or re-enable the timer).
    TTimerReloj(int32_t intervaloMs, std::function<void()> alTick);
    TTimerReloj(const TTimerReloj&) = delete;
    TTimerReloj& operator=(const TTimerReloj&) = delete;

    int32_t intervalo() const { return intervalo_; }
    bool isEnabled() const { return habilitado_; }
    // Enabling starts counting from the clock's present moment (also when it was enabled already).
    void setEnabled(bool habilitado);

    // Runs the ticks that are due by the clock now, oldest first, while the timer stays enabled.
    void procesar();

    // With agrupar, missed intervals are not made up: a call of procesar runs at most one tick, and the
    // counting goes on from the latest whole interval, as a platform timer behaves after a slow handler.
    void setAgrupar(bool agrupar) { agrupar_ = agrupar; }

private:
    int32_t intervalo_;
    std::function<void()> alTick_;
    QTimer timer_;
    bool habilitado_ = false;
    bool agrupar_ = false;
    int64_t ultimo_ = 0; // clock time of the last tick run (or of the start)
};

} // namespace korvex
