// Helpers of the grid tests: a window that really holds the focus, fixed fonts, pixel reading.
#pragma once

#include "foundation/template/InforAplicacion.h"
#include "foundation/utils/Unit_Utils.h"
#include "foundation/widgets/UtilsTexto.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

namespace korvex::test {

// A top-level window for one control, shown and active, so that the control can take the input focus.
class VentanaPrueba {
public:
    explicit VentanaPrueba(QSize tam = QSize(400, 300))
    {
        ventana.resize(tam);
        ventana.show();
        ventana.activateWindow();
        QApplication::setActiveWindow(&ventana);
        QApplication::processEvents();
    }
    QWidget* padre() { return &ventana; }
    void enfocar(QWidget& w)
    {
        w.setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }
    QWidget ventana;
};

// "Arial" (Liberation Sans) at a pixel size, as the screens set it.
inline QFont fuenteArial(int pixeles = 17)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixeles);
    return f;
}

// The pixel at (x, y) as a TColor ($00BBGGRR).
inline TColor pixel(const QImage& img, int x, int y)
{
    const QRgb p = img.pixel(x, y);
    return TColor(qRed(p) | (qGreen(p) << 8) | (qBlue(p) << 16));
}

inline TColor rgbATColor(int r, int g, int b)
{
    return TColor(r | (g << 8) | (b << 16));
}

} // namespace korvex::test
