// The VCI family whose direct connections and multi-pin cables the connection readers keep: the family of
// the device record that the settings hub holds, read anew at every call.
#pragma once

#include <cstdint>
#include <functional>

namespace korvex {

class TFamiliaVCI {
public:
    // The family id; -1 (no family) when there is no hub or no device record.
    static int32_t actual();
    // Replaces where the family comes from; an empty function goes back to the settings hub.
    static void setFuente(std::function<int32_t()> fuente);
};

} // namespace korvex
