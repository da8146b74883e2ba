// The VCI's supply voltage from its raw reading: the two bytes of the voltage reply (high first) are a
// converter reading x = b1 * 256 + b2, not volts and hundredths; a polynomial of the VCI's hardware
// turns it into volts. The host's voltage query and the demo print it through textoVoltajeVCI.
#pragma once

#include <QString>

#include <cstdint>

namespace korvex {

// The supply voltage in volts of the raw reading x on VCI hardware "VL8" (vl8) or any other.
long double voltajeVCI(int32_t x, bool vl8);
// The voltage as the host gets it: two decimals, no thousands separator, the decimal separator of the
// process's regional settings.
QString textoVoltajeVCI(uint8_t alto, uint8_t bajo, bool vl8);

} // namespace korvex
