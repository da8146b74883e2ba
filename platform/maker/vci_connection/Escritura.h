// Writing a whole buffer to a non-blocking descriptor (a serial device, a pseudo-terminal).
#pragma once

#include <cstddef>

namespace korvex::vci {

// Writes all `n` bytes, waiting for room at most `limiteMs` in all. False on an error, when the other end
// hung up, or when the time ran out (the bytes written so far stay written).
bool escribirTodo(int fd, const char* datos, size_t n, int limiteMs);

} // namespace korvex::vci
