// One record of a firmware file as the firmware loader reads it: ":", count, address, type, data,
// checksum, CR LF.
#pragma once

#include <QByteArray>

#include <cstdint>

namespace korvex::test {

inline QByteArray registroPIC(uint16_t direccion, uint8_t tipo, const QByteArray& datos)
{
    QByteArray b;
    b.append(char(datos.size()));
    b.append(char(direccion >> 8));
    b.append(char(direccion & 0xFF));
    b.append(char(tipo));
    b.append(datos);
    uint8_t suma = 0;
    for (const char c : b)
        suma = uint8_t(suma + uint8_t(c));
    b.append(char(uint8_t(0x100 - suma)));
    return ":" + b.toHex().toUpper() + "\r\n";
}

} // namespace korvex::test
