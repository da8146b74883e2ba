// Key-derivation library. a() turns key material into an 80-byte intermediate blinded with the input
// bytes (the caller passes its tick count); b() removes the blinding with the same input bytes and
// derives the 32-byte key text. The key text depends only on the key material, never on the input.
#pragma once

#include <cstdint>

namespace korvex::zovo {

constexpr uint16_t kTamanoSalida = 255;

// entrada/nEntrada: the blinding input; salida: a buffer of kTamanoSalida bytes; nSalida receives the
// count written (80); clave/nClave: the key material.
void a(const uint8_t* entrada, uint16_t nEntrada, uint8_t* salida, uint16_t* nSalida, const uint8_t* clave,
       uint16_t nClave);
// entrada/nEntrada: the same blinding input; intermedio/nIntermedio: the output of a(); salida: a buffer
// of kTamanoSalida bytes; nSalida receives the count written (32).
void b(const uint8_t* entrada, uint16_t nEntrada, const uint8_t* intermedio, uint16_t nIntermedio,
       uint8_t* salida, uint16_t* nSalida);

} // namespace korvex::zovo
