/*
 * Writes a whole buffer to a descriptor within a time limit, polling whenever it accepts nothing;
 * the limit only holds on a non-blocking descriptor.
 */
#include "platform/maker/vci_connection/Escritura.h"

#include <cerrno>
#include <chrono>

#include <poll.h>
#include <unistd.h>

namespace korvex::vci {

bool escribirTodo(int fd, const char* datos, size_t n, int limiteMs)
{
    using Reloj = std::chrono::steady_clock;
    // One deadline for the whole buffer, so partial writes do not extend it.
    const auto limite = Reloj::now() + std::chrono::milliseconds(limiteMs);
    size_t hecho = 0;
    while (hecho < n) {
        const ssize_t w = ::write(fd, datos + hecho, n - hecho);
        if (w > 0) {
            hecho += static_cast<size_t>(w);
            continue;
        }
        if (w < 0 && errno == EINTR)
            continue;
        if (w < 0 && errno != EAGAIN)
            return false;
        const auto resto = std::chrono::duration_cast<std::chrono::milliseconds>(limite - Reloj::now()).count();
        if (resto <= 0)
            return false;
        pollfd p{fd, POLLOUT, 0};
        if (::poll(&p, 1, static_cast<int>(resto)) < 0 && errno != EINTR)
            return false;
        // A hang-up or error without room to write ends the attempt before the deadline.
        if ((p.revents & (POLLHUP | POLLERR | POLLNVAL)) && !(p.revents & POLLOUT))
            return false;
    }
    return true;
}

} // namespace korvex::vci
