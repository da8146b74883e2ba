// What arrives on the VCI's serial line: the line decoder of the connection library and the channel's
// frame queue behind it, read by readers with buffers of every size.
#include "communication/channel/ColaTramas.h"
#include "platform/maker/vci_connection/Slip.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

using namespace korvex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    // The first two bytes choose the decoder's limit and how the bytes arrive (in pieces of what size).
    const size_t maximo = 1 + data[0] * 16;
    const size_t trozo = 1 + data[1];
    data += 2;
    size -= 2;

    vci::DecodificadorSlip decodificador(maximo);
    TColaTramas cola;
    uint64_t entregadas = 0;
    auto alRecibir = [&](const uint8_t* p, size_t n) {
        if (n > maximo)
            std::abort(); // a frame beyond the limit was delivered
        // The frame written again goes through a decoder unchanged.
        const std::string otra = vci::codificarSlip(p, n);
        vci::DecodificadorSlip comprobar(maximo);
        bool igual = false;
        comprobar.alimentar(
            reinterpret_cast<const uint8_t*>(otra.data()), otra.size(),
            [&](const uint8_t* q, size_t m) { igual = m == n && (n == 0 || std::memcmp(p, q, n) == 0); },
            [](vci::Perdida) {});
        if (!igual)
            std::abort();
        ++entregadas;
        cola.agregar(p, static_cast<int32_t>(n));
    };
    uint64_t perdidas = 0;
    auto alPerder = [&](vci::Perdida) { ++perdidas; };
    for (size_t i = 0; i < size; i += trozo) {
        decodificador.alimentar(data + i, std::min(trozo, size - i), alRecibir, alPerder);
        // A reader with a buffer of exactly this many bytes (a heap block of that size, so that a write past
        // it is caught).
        const int32_t capacidad = static_cast<int32_t>(data[i] % 64);
        auto buffer = std::make_unique<uint8_t[]>(static_cast<size_t>(capacidad));
        int32_t longitud = -7;
        const int32_t r = cola.leer(buffer.get(), longitud, capacidad);
        if (r == 1 && (longitud < 0 || longitud > capacidad))
            std::abort();
        if (r != 1 && r != -1)
            std::abort();
    }
    decodificador.cortar();
    if (decodificador.tramas() != entregadas)
        std::abort();
    // Everything left comes out with a large enough reader.
    auto grande = std::make_unique<uint8_t[]>(maximo);
    int32_t n = 0;
    while (cola.leer(grande.get(), n, static_cast<int32_t>(maximo)) == 1)
        if (n < 0 || static_cast<size_t>(n) > maximo)
            std::abort();
    if (!cola.empty())
        std::abort();
    return 0;
}
