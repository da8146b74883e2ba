// The one message pump of the control: lets the host's event loop run from inside a call that waits,
// as the platform's "process messages" did. Pumps may nest; waits are bounded and measured on the
// clock service, so tests with a manual clock finish at once.
#pragma once

#include <cstdint>
#include <functional>

namespace korvex {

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
