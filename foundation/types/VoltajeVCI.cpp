/*
 * Joins the two bytes of a voltage reading, evaluates a fourth-degree polynomial chosen by
 * hardware, and formats the volts as text.
 */
#include "foundation/types/VoltajeVCI.h"

#include <QLocale>

#include <cmath>

namespace korvex {

long double voltajeVCI(int32_t x, bool vl8)
{
    struct Coeficientes {
        long double c4, c3, c2, c1, c0;
    };
    static constexpr Coeficientes kVL8{1.82359997249322E-9L, 2.22283580801873E-6L, 0.00100146840629354L,
                                       0.165907424164858L, 14.5238702407581L};
    static constexpr Coeficientes kOtro{5.90998865182535E-10L, 1.09237095807763E-6L, 0.000715795848905973L,
                                        0.174277139484616L, 18.1558586478354L};
    const Coeficientes& c = vl8 ? kVL8 : kOtro;
    const long double v = x;
    // The coefficients are stored as positive amounts, so the signs live here: the cubic and
    // linear terms are subtracted. At x = 0 only c0 remains, which prints as 14.52 for VL8.
    return c.c4 * v * v * v * v - c.c3 * v * v * v + c.c2 * v * v - c.c1 * v + c.c0;
}

QString textoVoltajeVCI(uint8_t alto, uint8_t bajo, bool vl8)
{
    // The high byte counts 256 each: 1 and 44 give 300.
    const int32_t x = alto * 256 + bajo;
    // Rounded half away from zero at two decimals, as the format "0.00" does.
    const long double centesimas = std::round(voltajeVCI(x, vl8) * 100.0L);
    QLocale local;
    local.setNumberOptions(QLocale::OmitGroupSeparator);
    return local.toString(static_cast<double>(centesimas / 100.0L), 'f', 2);
}

} // namespace korvex
