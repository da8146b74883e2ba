// The VCI behind the runtime in the runtime fuzz targets: opening, closing, reading, the direct write and
// clearing do nothing; each target's write routine answers a request line through responder, which hands
// the frame to the runtime's receiver at once.
#pragma once

#include "communication/runtime/GestionComunicacionXELNIndividual.h"

#include <cstdint>
#include <optional>
#include <string>

namespace korvex::fuzz::vci {

inline TCallbackReadRuntime receptor = nullptr;

inline int32_t abrir(uint8_t, const char*, const char*, uint8_t, int32_t*)
{
    return 1;
}
inline int32_t cerrar()
{
    return 1;
}
inline int32_t leer(uint8_t*, int32_t*, int32_t)
{
    return -1;
}
inline int32_t directo(const uint8_t*, int32_t)
{
    return 1;
}
inline int32_t limpiar()
{
    return 0;
}
inline void fijarReceptor(TCallbackReadRuntime r)
{
    receptor = r;
}

// The verb of a request line (the bytes after its channel byte, up to the first "|"); none when the line
// cannot be answered (too short, or no receiver yet).
inline std::optional<std::string> verbo(const uint8_t* datos, int32_t n)
{
    if (!datos || n < 2 || !receptor)
        return std::nullopt;
    std::string v(reinterpret_cast<const char*>(datos + 1), static_cast<size_t>(n - 1));
    return v.substr(0, v.find('|'));
}

inline void responder(const std::string& trama)
{
    receptor(reinterpret_cast<const uint8_t*>(trama.data()), static_cast<int32_t>(trama.size()));
}

// The routines with the target's write routine.
inline TRutinasCanalRuntime rutinas(int32_t (*escribir)(const uint8_t*, int32_t))
{
    return TRutinasCanalRuntime{&abrir, &cerrar, escribir, &leer, &directo, &limpiar, &fijarReceptor};
}

} // namespace korvex::fuzz::vci
