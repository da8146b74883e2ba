// The one clock service of the control: milliseconds since an arbitrary start, the 32-bit tick count that
// wraps like the platform's, and the wall-clock time. Tests install a manual clock so that long waits
// take no real time.
#pragma once

#include <QDateTime>

#include <cstdint>
#include <memory>
#include <mutex>

namespace korvex {

class Clock {
public:
    virtual ~Clock() = default;

    // Monotonic milliseconds; never goes back.
    virtual int64_t ms() const = 0;
    // Local wall-clock time (log entries, trace and file names).
    virtual QDateTime now() const = 0;
    // Lets time pass: the system clock sleeps, a manual clock advances.
    virtual void sleepMs(int32_t ms) = 0;

    // The tick count as a 32-bit unsigned number that wraps after about 49.7 days.
    uint32_t tickCount() const { return static_cast<uint32_t>(static_cast<uint64_t>(ms())); }

    // Milliseconds from tick `desde` to tick `hasta`, correct across one wrap of the 32-bit count.
    static uint32_t ticksElapsed(uint32_t desde, uint32_t hasta) { return hasta - desde; }

    // The clock in use (the system clock unless one was installed).
    static std::shared_ptr<Clock> current();
    // Replaces the clock in use; nullptr puts the system clock back.
    static void install(std::shared_ptr<Clock> clock);
};

// The real clock: steady time for ms(), local time for now().
class SystemClock : public Clock {
public:
    SystemClock();
    int64_t ms() const override;
    QDateTime now() const override;
    void sleepMs(int32_t ms) override;

private:
    int64_t origen_;
};

// A clock that moves only when told: sleepMs() and advance() add to it at once.
class ManualClock : public Clock {
public:
    explicit ManualClock(int64_t inicio = 0, QDateTime ahora = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
    int64_t ms() const override;
    QDateTime now() const override;
    void sleepMs(int32_t ms) override;

    void advance(int64_t ms);
    void setMs(int64_t ms);
    void setNow(const QDateTime& ahora);

private:
    mutable std::mutex mutex_;
    int64_t ms_;
    int64_t inicio_;
    QDateTime ahora_;
};

// Installs a clock for the lifetime of the guard (tests).
class ScopedClock {
public:
    explicit ScopedClock(std::shared_ptr<Clock> clock) { Clock::install(std::move(clock)); }
    ~ScopedClock() { Clock::install(nullptr); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;
};

} // namespace korvex
