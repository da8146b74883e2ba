/*
 * Holds the process-wide clock behind a mutex, with two implementations: one on the steady clock
 * and one moved by hand. Callers take a shared pointer from current(), so a clock that gets
 * replaced lives on until its last user lets go. ManualClock derives its wall-clock time from its
 * millisecond count, so the two move together.
 */
#include "foundation/utils/Clock.h"

#include <chrono>
#include <thread>

namespace korvex {

namespace {

std::mutex& clockMutex()
{
    static std::mutex m;
    return m;
}

std::shared_ptr<Clock>& installedClock()
{
    static std::shared_ptr<Clock> clock;
    return clock;
}

int64_t steadyMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

std::shared_ptr<Clock> Clock::current()
{
    static const std::shared_ptr<Clock> systemClock = std::make_shared<SystemClock>();
    std::lock_guard<std::mutex> lock(clockMutex());
    const std::shared_ptr<Clock>& c = installedClock();
    return c ? c : systemClock;
}

void Clock::install(std::shared_ptr<Clock> clock)
{
    std::lock_guard<std::mutex> lock(clockMutex());
    installedClock() = std::move(clock);
}

SystemClock::SystemClock() : origen_(steadyMs()) {}

int64_t SystemClock::ms() const
{
    // Offset so that the tick count does not start at 0 (callers must not rely on it).
    return steadyMs() - origen_ + 1000;
}

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

void SystemClock::sleepMs(int32_t ms)
{
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

ManualClock::ManualClock(int64_t inicio, QDateTime ahora)
    : ms_(inicio), inicio_(inicio), ahora_(std::move(ahora))
{
}

int64_t ManualClock::ms() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return ms_;
}

QDateTime ManualClock::now() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    // With a start of 0 at 03:04:05, advance(1500) makes this 03:04:06.500.
    return ahora_.addMSecs(ms_ - inicio_);
}

void ManualClock::sleepMs(int32_t ms)
{
    // advance() takes the mutex itself, and the mutex is not recursive, so it must not be held
    // here.
    if (ms > 0)
        advance(ms);
}

void ManualClock::advance(int64_t ms)
{
    std::lock_guard<std::mutex> lock(mutex_);
    ms_ += ms;
}

void ManualClock::setMs(int64_t ms)
{
    std::lock_guard<std::mutex> lock(mutex_);
    ms_ = ms;
}

void ManualClock::setNow(const QDateTime& ahora)
{
    std::lock_guard<std::mutex> lock(mutex_);
    ahora_ = ahora;
    // The new time counts from the present tick; without this, milliseconds that had already
    // passed would be added to it.
    inicio_ = ms_;
}

} // namespace korvex
