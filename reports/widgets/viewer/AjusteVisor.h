// The arithmetic of the document viewer: fitting the page to the viewer, zoom steps, centring the
// page in the viewer and placing an area over the shown bitmap. Pure functions; the viewer applies
// their results to its page control and scroll bars.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <optional>

namespace korvex::visor {

// Rounds halves to even.
int32_t redondear(double v);

// Room the viewer's frame takes from each side in sum, and the extra room of a vertical scroll bar.
inline constexpr int32_t kMarco = 4;
inline constexpr int32_t kBarraVertical = 21;
// Width at or below which no zoom step out is taken, and the height of one zoom step.
inline constexpr int32_t kAnchoMinimoZoom = 200;
inline constexpr int32_t kPasoZoom = 150;

// The whole page in the viewer: the new image size, or nothing when neither side fits.
std::optional<QSize> ajustar(QSize visor, QSize original);
// The page's width to the viewer (leaving room for the vertical scroll bar when the page is taller).
QSize ajusteHorizontal(QSize visor, int32_t anchuraPagina, int32_t alturaPagina);
// The page's height to the viewer.
QSize ajusteVertical(QSize visor, int32_t anchuraPagina, int32_t alturaPagina);

// The image control's top-left corner in the viewer for an image of size `imagen`.
QPoint centrar(QSize visor, QSize imagen);

bool canZoomMas(int32_t anchoImagen, int32_t anchoOriginal);
bool canZoomMenos(int32_t anchoImagen);
// The image size after one zoom step in (`mas`) or out; the width follows the page's aspect ratio.
QSize pasoZoom(QSize imagen, bool mas, int32_t anchuraPagina, int32_t alturaPagina);
// The scroll positions after a zoom step from (h, v) and width w0 to width w.
QPoint scrollTrasZoom(QPoint hv, int32_t w0, int32_t w, bool mas);

// An area in ten-thousandths of the page on a shown bitmap of w x h: its rectangle in bitmap pixels
// (left, top, right - left, bottom - top).
QRect rectArea(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t w, int32_t h);

} // namespace korvex::visor
