/*
 * Decoding turns each character into six bits through a table built at compile time, then cuts
 * every group of four into up to three bytes.
 */
#include "reports/format/Base64Documento.h"

#include <array>

namespace korvex {

namespace {

constexpr std::array<uint8_t, 256> tablaBase64()
{
    // Characters outside the alphabet, "=" among them, stay at 0.
    std::array<uint8_t, 256> t{};
    constexpr char alfabeto[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i)
        t[uint8_t(alfabeto[i])] = uint8_t(i);
    return t;
}

constexpr auto kTabla = tablaBase64();

} // namespace

QByteArray decodificarBase64(const QByteArray& texto)
{
    const qsizetype grupos = texto.size() / 4;
    QByteArray salida(grupos * 3, Qt::Uninitialized);
    qsizetype n = 0;
    for (qsizetype g = 0; g < grupos; ++g) {
        const char* c = texto.constData() + g * 4;
        // "TWFu" has the values 19, 22, 5 and 46, which join to 0x4D616E, the bytes of "Man".
        const uint32_t v = uint32_t(kTabla[uint8_t(c[0])]) << 18 | uint32_t(kTabla[uint8_t(c[1])]) << 12 |
                           uint32_t(kTabla[uint8_t(c[2])]) << 6 | uint32_t(kTabla[uint8_t(c[3])]);
        salida[n++] = char(v >> 16);
        if (c[2] == '=')
            continue;
        salida[n++] = char(v >> 8);
        if (c[3] == '=')
            continue;
        salida[n++] = char(v);
    }
    // The buffer was sized for three bytes per group; this drops the uninitialised tail that
    // padding leaves.
    salida.truncate(n);
    return salida;
}

QByteArray cadenaToStream(const QByteArray& bytes)
{
    // This constructor copies the bytes, so the result does not depend on the source buffer.
    return QByteArray(bytes.constData(), bytes.size());
}

} // namespace korvex
