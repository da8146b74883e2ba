#include "communication/wait/TimerReloj.h"

#include "foundation/utils/Clock.h"

namespace korvex {

TTimerReloj::TTimerReloj(int32_t intervaloMs, std::function<void()> alTick)
    : intervalo_(intervaloMs > 0 ? intervaloMs : 1), alTick_(std::move(alTick))
{
    timer_.setInterval(intervalo_);
    // A coarse timer may fire a few milliseconds before the interval is whole by the clock; that firing
    // would find no tick due and the tick would wait for the next firing, a whole interval late.
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { procesar(); });
}

void TTimerReloj::setEnabled(bool habilitado)
{
    habilitado_ = habilitado;
    if (habilitado) {
        ultimo_ = Clock::current()->ms();
        timer_.start();
    } else {
        timer_.stop();
    }
}

void TTimerReloj::procesar()
{
    const std::shared_ptr<Clock> reloj = Clock::current();
    if (agrupar_) {
        const int64_t ahora = reloj->ms();
        if (habilitado_ && ahora - ultimo_ >= intervalo_) {
            ultimo_ = ahora - (ahora - ultimo_) % intervalo_;
            if (alTick_)
                alTick_();
        }
        return;
    }
    while (habilitado_ && reloj->ms() - ultimo_ >= intervalo_) {
        // A tick that restarts the timer sets ultimo_ to the restart, so counting goes on from there.
        ultimo_ += intervalo_;
        if (alTick_)
            alTick_();
    }
}

} // namespace korvex
