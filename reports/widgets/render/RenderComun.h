// Small helpers shared by the page renderer's element drawings.
#pragma once

#include <QRect>
#include <QString>

#include <cmath>
#include <cstdint>

namespace korvex::render {

inline const QString kArial = QStringLiteral("Arial");

// Rounding as the page layout rounds: halves to even.
inline int32_t redondear(double v)
{
    return int32_t(std::nearbyint(v));
}

// The rectangle with corners (l, t) and (r, b), right and bottom edges not included.
inline QRect rectangulo(int32_t l, int32_t t, int32_t r, int32_t b)
{
    return QRect(QPoint(l, t), QPoint(r - 1, b - 1));
}

// The text without blanks and control characters at either end.
inline QString recortarBlancos(const QString& s)
{
    qsizetype i = 0, j = s.size();
    while (i < j && s.at(i).unicode() <= 0x20)
        ++i;
    while (j > i && s.at(j - 1).unicode() <= 0x20)
        --j;
    return s.mid(i, j - i);
}

} // namespace korvex::render
