// The one message pump of the control: lets the host's event loop run from inside a call that waits,
// as the platform's "process messages" did. Pumps may nest; waits are bounded and measured on the
// clock service, so tests with a manual clock finish at once.
#pragma once

#include <cstdint>
#include <functional>

namespace korvex {

class THiloReSample;

// Waits for a picture resampling worker while the calling thread keeps handling its events: the pump
// sleeps in the event loop until an event or the worker's report arrives. Bounded by
// kEsperaHiloReSampleMs of real time (not the clock service: the worker computes in real time, and a
// test's manual clock must not cut it short); on expiry the worker is asked to stop, a log line says
// so and the answer is false, so that the caller keeps what it showed before.
constexpr int64_t kEsperaHiloReSampleMs = 30000;
bool esperarHiloReSample(THiloReSample& hilo, int64_t tpoMaxMs = kEsperaHiloReSampleMs);

class MessagePump {
public:
    // Handles the pending events of the calling thread once (no-op without an application object).
    static void procesarMensajes();

    // Pumps until `hecho` answers true or `tpoMaxMs` milliseconds of the clock service have passed;
    // between rounds the clock sleeps `pasoMs`. True when `hecho` was satisfied. A negative `tpoMaxMs`
    // is refused (every wait has a bound): false at once unless `hecho` already holds.
    static bool esperarHasta(const std::function<bool()>& hecho, int64_t tpoMaxMs, int32_t pasoMs = 10);

    // Pumps for `ms` milliseconds of the clock service.
    static void esperar(int64_t ms, int32_t pasoMs = 10);

    // How many pumps are running on the calling thread (0 outside any).
    static int32_t profundidad();
};

} // namespace korvex
