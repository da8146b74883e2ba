/*
 * Builds the sending side of the line format, plus the decoder's handling of a cut line. The CRC
 * table is computed at compile time, and crc16 serves both the encoder here and the decoder
 * template in the header, so a change to it alters both directions at once.
 */
#include "platform/maker/vci_connection/Slip.h"

#include <array>

namespace korvex::vci {

namespace {

// Entry i is the CRC effect of one leading byte. For i = 1, seven shifts turn 0x0100 into 0x8000,
// and the eighth drops the top bit and leaves 0x1021.
constexpr std::array<uint16_t, 256> tablaCrc()
{
    std::array<uint16_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint16_t c = static_cast<uint16_t>(i << 8);
        for (int b = 0; b < 8; ++b)
            c = static_cast<uint16_t>((c & 0x8000) ? (c << 1) ^ 0x1021 : c << 1);
        t[i] = c;
    }
    return t;
}

constexpr std::array<uint16_t, 256> kTablaCrc = tablaCrc();

inline void escapar(uint8_t b, std::string& salida)
{
    if (b == slip::END) {
        salida += static_cast<char>(slip::ESC);
        salida += static_cast<char>(slip::ESC_END);
    } else if (b == slip::ESC) {
        salida += static_cast<char>(slip::ESC);
        salida += static_cast<char>(slip::ESC_ESC);
    } else {
        salida += static_cast<char>(b);
    }
}

} // namespace

// Passing an earlier result as `crc` continues over further data. With n = 0 it returns `crc`
// unchanged, so an empty frame travels as C0 FF FF C0.
uint16_t crc16(const uint8_t* datos, size_t n, uint16_t crc)
{
    for (size_t i = 0; i < n; ++i)
        crc = static_cast<uint16_t>((crc << 8) ^ kTablaCrc[((crc >> 8) ^ datos[i]) & 0xFF]);
    return crc;
}

void codificarSlip(const uint8_t* trama, size_t n, std::string& salida)
{
    // The 6 covers two END bytes and a CRC with both bytes escaped; n / 16 is a guess at the
    // escapes, and the string grows if there are more.
    salida.reserve(salida.size() + n + n / 16 + 6);
    salida += static_cast<char>(slip::END);
    // Runs of bytes that need no escape are appended whole.
    for (size_t i = 0; i < n;) {
        // The bytes 01 C0 02 go out as 01, then DB DC, then 02.
        size_t j = i;
        while (j < n && trama[j] != slip::END && trama[j] != slip::ESC)
            ++j;
        salida.append(reinterpret_cast<const char*>(trama + i), j - i);
        if (j < n)
            escapar(trama[j++], salida);
        i = j;
    }
    // Taken over the unescaped bytes, as the decoder checks it after unescaping. Its own bytes may
    // equal END or ESC, so they are escaped too.
    const uint16_t crc = crc16(trama, n);
    escapar(static_cast<uint8_t>(crc >> 8), salida);
    escapar(static_cast<uint8_t>(crc & 0xFF), salida);
    salida += static_cast<char>(slip::END);
}

std::string codificarSlip(const uint8_t* trama, size_t n)
{
    std::string s;
    codificarSlip(trama, n, s);
    return s;
}

const char* nombrePerdida(Perdida p)
{
    switch (p) {
    case Perdida::Escape:
        return "escape";
    case Perdida::Crc:
        return "crc";
    case Perdida::Larga:
        return "overlong";
    case Perdida::Corte:
        return "cut";
    }
    return "?";
}

bool DecodificadorSlip::cortar()
{
    // An ESC alone, or a frame already being skipped, also counts as begun, though buffer_ is
    // empty then.
    const bool habia = fallo_ || escape_ || !buffer_.empty();
    buffer_.clear();
    escape_ = false;
    fallo_ = false;
    if (habia)
        ++perdidas_;
    return habia;
}

} // namespace korvex::vci
