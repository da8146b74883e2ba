// Drawing rules the technical-information grids share: a text cut to a width with "...", and the dotted
// focus rectangle around a row.
#pragma once

#include "controls/grids/Lienzo.h"

#include <QFontMetrics>
#include <QString>

#include <cstdint>

namespace korvex::gridstecnicos {

// The text whole when it fits; else its longest fitting prefix followed by "..." (giving up one or two
// more characters for the dots), the prefix with its last three characters replaced by "..." when even
// that does not fit, and a prefix of three characters or fewer without dots.
QString recortarTexto(const QFontMetrics& m, const QString& texto, int32_t ancho);

// A one-pixel dotted rectangle from (L, T) to (R - 1, B - 1), its pixels alternating between `color` and
// black clockwise from the top-left corner.
void dibujarFoco(TLienzo& cv, int32_t L, int32_t T, int32_t R, int32_t B, TColor color);

} // namespace korvex::gridstecnicos
