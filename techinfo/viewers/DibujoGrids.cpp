/*
 * Text and focus drawing helpers for grids: one shortens a string to a pixel width, the other
 * traces a dotted rectangle on a canvas. They share no state.
 */
#include "techinfo/viewers/DibujoGrids.h"

#include <algorithm>

namespace korvex::gridstecnicos {

QString recortarTexto(const QFontMetrics& m, const QString& texto, int32_t ancho)
{
    if (m.horizontalAdvance(texto) <= ancho)
        return texto;
    static const QString kPuntos = QStringLiteral("...");
    // The longest prefix that fits, by halving.
    qsizetype bajo = 0, alto = texto.size();
    while (bajo < alto) {
        // Rounding up keeps the loop moving: with bajo 4 and alto 5, medio is 5, whereas rounding
        // down would repeat 4 forever.
        const qsizetype medio = (bajo + alto + 1) / 2;
        if (m.horizontalAdvance(texto.left(medio)) <= ancho)
            bajo = medio;
        else
            alto = medio - 1;
    }
    const QString prefijo = texto.left(bajo);
    for (qsizetype quitar = 0; quitar <= 2; ++quitar) {
        const QString t = prefijo.left(std::max<qsizetype>(0, prefijo.size() - quitar)) + kPuntos;
        if (m.horizontalAdvance(t) <= ancho)
            return t;
    }
    if (prefijo.size() > 3)
        return prefijo.left(prefijo.size() - 3) + kPuntos;
    // A prefix of three characters or fewer comes back without dots.
    return prefijo;
}

void dibujarFoco(TLienzo& cv, int32_t L, int32_t T, int32_t R, int32_t B, TColor color)
{
    // One count runs through all four sides, so the alternation continues around corners; R and B
    // are exclusive.
    int32_t contador = 0;
    auto punto = [&](int32_t x, int32_t y) { cv.pixel(x, y, contador++ % 2 == 0 ? color : 0); };
    for (int32_t x = L; x < R; ++x)
        punto(x, T);
    for (int32_t y = T + 1; y < B; ++y)
        punto(R - 1, y);
    for (int32_t x = R - 2; x >= L; --x)
        punto(x, B - 1);
    for (int32_t y = B - 2; y > T; --y)
        punto(L, y);
}

} // namespace korvex::gridstecnicos
