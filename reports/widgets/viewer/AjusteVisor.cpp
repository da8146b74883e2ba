/*
 * Works out sizes, corners, scroll positions and area rectangles for a page in a viewer. The fits
 * take one side from the viewer less its frame and derive the other from the aspect ratio. Each
 * function depends on its arguments alone, so the caller has to apply the results.
 */
#include "reports/widgets/viewer/AjusteVisor.h"

#include <cmath>

namespace korvex::visor {

// The rounding follows the floating-point environment, by default to the even neighbour: 2.5 gives
// 2 and 3.5 gives 4.
int32_t redondear(double v)
{
    return int32_t(std::nearbyint(v));
}

std::optional<QSize> ajustar(QSize visor, QSize original)
{
    const double ow = original.width();
    const double oh = original.height();
    if (ow <= 0 || oh <= 0)
        return std::nullopt;
    // A viewer of 804 x 604 and a page of 1000 x 500 give 400 here; that fits, so the result is
    // 800 x 400.
    const double hFit = redondear((visor.width() - kMarco) * 100 / ow * oh) / 100.0;
    if (visor.height() >= hFit) {
        const int32_t w = visor.width() - kMarco;
        return QSize(w, redondear(oh * (w * 100 / ow) / 100));
    }
    const double wFit = redondear((visor.height() - kMarco) * 100 / oh * ow) / 100.0;
    if (visor.width() >= wFit) {
        const int32_t h = visor.height() - kMarco;
        return QSize(redondear(ow * (h * 100 / oh) / 100), h);
    }
    return std::nullopt;
}

QSize ajusteHorizontal(QSize visor, int32_t anchuraPagina, int32_t alturaPagina)
{
    const double ap = anchuraPagina;
    const double hp = alturaPagina;
    const double hFit = redondear((visor.width() - kMarco) * 100 / ap * hp) / 100.0;
    // A page of 1000 x 2000 in a viewer of 804 x 604 would need a height of 1600, so the width
    // becomes 783 and the height 1566.
    const int32_t w = visor.height() >= hFit ? visor.width() - kMarco : visor.width() - kBarraVertical;
    return QSize(w, redondear(hp * (w * 100 / ap) / 100));
}

QSize ajusteVertical(QSize visor, int32_t anchuraPagina, int32_t alturaPagina)
{
    const int32_t h = visor.height() - kMarco;
    return QSize(redondear(double(anchuraPagina) * (h * 100.0 / alturaPagina) / 100), h);
}

QPoint centrar(QSize visor, QSize imagen)
{
    const int32_t vw = visor.width() - kMarco;
    const int32_t vh = visor.height() - kMarco;
    const int32_t iw = imagen.width();
    const int32_t ih = imagen.height();
    int32_t top = 0;
    int32_t left = 0;
    if (ih <= vh) {
        top = redondear((vh - ih) / 2.0);
        left = iw <= vw ? redondear((vw - iw) / 2.0) : 0;
    } else if (iw <= vw) {
        // A narrow gap is not split: 17 spare pixels give left 0, 18 give 9.
        left = vw - iw < 18 ? 0 : redondear((vw - iw) / 2.0);
    }
    return QPoint(left, top);
}

bool canZoomMas(int32_t anchoImagen, int32_t anchoOriginal)
{
    return anchoImagen < anchoOriginal;
}

bool canZoomMenos(int32_t anchoImagen)
{
    return anchoImagen > kAnchoMinimoZoom;
}

QSize pasoZoom(QSize imagen, bool mas, int32_t anchuraPagina, int32_t alturaPagina)
{
    const int32_t h = imagen.height() + (mas ? kPasoZoom : -kPasoZoom);
    // The product is taken in 64 bits so that it cannot overflow; a page height of 0 keeps the
    // width.
    const int32_t w = alturaPagina == 0 ? imagen.width() : int32_t(int64_t(h) * anchuraPagina / alturaPagina);
    return QSize(w, h);
}

QPoint scrollTrasZoom(QPoint hv, int32_t w0, int32_t w, bool mas)
{
    // The division comes first and truncates: 104 pixels of growth move the bar by 40.
    if (mas)
        return QPoint(hv.x() + ((w - w0) / 5) * 2, hv.y() + kPasoZoom / 2);
    return QPoint(hv.x() - ((w0 - w) / 5) * 2, hv.y() - kPasoZoom / 2);
}

QRect rectArea(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t w, int32_t h)
{
    const auto px = [w](int32_t x) { return int32_t(int64_t(x) * w / 10000); };
    const auto py = [h](int32_t y) { return int32_t(int64_t(y) * h / 10000); };
    // Edges are truncated one by one, so areas that share an edge meet at the same pixel.
    const int32_t l = px(x1), t = py(y1), r = px(x2), b = py(y2);
    return QRect(l, t, r - l, b - t);
}

} // namespace korvex::visor
