// What the communication side asks of the host adapter: start the connection of the selected system as
// the host's connect does, and the adapter's two outcome slots that its VCI operations poll: the
// identification of the connection tests and the MAC-address read. The host
// subsystem implements the adapter and installs the one instance; until then the accessor answers null.
#pragma once

#include "host/com/IAXKorvex_TruckEvents.h"

#include <cstdint>
#include <memory>
#include <mutex>

namespace korvex {

class IAdaptadorActiveX {
public:
    virtual ~IAdaptadorActiveX() = default;
    // Connects the selected system with the host event sink `fEvents`, as the host's connect does.
    virtual int32_t conectar(const IAXKorvex_TruckEventsPtr& fEvents, bool diagnosisDirecta) = 0;
    // The reply flag of the MAC-address operation: 1 the MAC was stored, a negative value an error,
    // 0 still waiting.
    virtual void setMutex(int32_t mutex) = 0;
    // The outcome slot of the identification of the connection tests: 0 while it is pending, 1 the VCI
    // answered, a negative code an error.
    virtual void setEstadoActivacion(int32_t valor) = 0;
    virtual bool hayActivacionEnProceso() const = 0;
};

using IAdaptadorActiveXPtr = std::shared_ptr<IAdaptadorActiveX>;

namespace detail {
inline std::mutex& cerrojoAdaptador()
{
    static std::mutex m;
    return m;
}
inline IAdaptadorActiveXPtr& instanciaAdaptador()
{
    static IAdaptadorActiveXPtr i;
    return i;
}
} // namespace detail

// The adapter of the running control (a shared reference: it stays valid while the caller holds it).
inline IAdaptadorActiveXPtr adaptadorActiveX()
{
    std::lock_guard<std::mutex> g(detail::cerrojoAdaptador());
    return detail::instanciaAdaptador();
}

inline void establecerAdaptadorActiveX(IAdaptadorActiveXPtr adaptador)
{
    std::lock_guard<std::mutex> g(detail::cerrojoAdaptador());
    detail::instanciaAdaptador() = std::move(adaptador);
}

} // namespace korvex
