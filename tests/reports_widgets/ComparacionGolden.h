// Compares a drawn page with its golden picture under tests/reports_widgets/golden/, after saving it under
// build/screens/reports/. KORVEX_UPDATE_GOLDEN set writes the golden picture anew.
#pragma once

#include "common/TestSupport.h"

#include <QDir>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

namespace korvex::test {

// Liberation Sans is drawn with anti-aliasing, so a pixel may differ a little; at most this many pixels
// in a page may differ by more than kDiferenciaCanal in a channel.
constexpr int kDiferenciaCanal = 24;
constexpr double kFraccionDistinta = 0.002;

// Pixels differing by more than kDiferenciaCanal in some channel.
inline int64_t pixelesDistintos(const QImage& a, const QImage& b)
{
    int64_t n = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* fa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* fb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            if (std::abs(qRed(fa[x]) - qRed(fb[x])) > kDiferenciaCanal ||
                std::abs(qGreen(fa[x]) - qGreen(fb[x])) > kDiferenciaCanal ||
                std::abs(qBlue(fa[x]) - qBlue(fb[x])) > kDiferenciaCanal)
                ++n;
    }
    return n;
}

// Kept as the page is shown and printed, opaque: the frames written into the pixels as 0 are black.
inline void compararConGolden(const QImage& dibujada, const QString& nombre)
{
    const QImage pagina = dibujada.convertToFormat(QImage::Format_RGB32);
    const QString capturas = QDir(binDir() + "/..").absolutePath() + "/screens/reports/";
    QDir().mkpath(capturas);
    const QString golden = sourceDir() + "/tests/reports_widgets/golden/";
    ASSERT_TRUE(pagina.save(capturas + nombre));
    if (qEnvironmentVariableIsSet("KORVEX_UPDATE_GOLDEN"))
        pagina.save(golden + nombre);
    const QImage esperada = QImage(golden + nombre).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(esperada.isNull()) << "no golden picture " << nombre.toStdString();
    ASSERT_EQ(pagina.size(), esperada.size());
    EXPECT_LE(pixelesDistintos(pagina, esperada), int64_t(kFraccionDistinta * pagina.width() * pagina.height()))
        << nombre.toStdString();
}

} // namespace korvex::test
