// The picture kit's stand-in: the Lanczos kernel resampler against an exact reference, the draft
// resampler, quarter turns and PNG loading with its transparency rules.
#include "platform/graphics32/Bitmap32.h"

#include <QBuffer>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace korvex::graphics32 {
namespace {

// A page like a wiring diagram: white paper, thin dark lines, filled boxes, a soft shaded band.
QImage pagina(int w, int h)
{
    QImage i(w, h, QImage::Format_ARGB32_Premultiplied);
    i.fill(Qt::white);
    QPainter p(&i);
    // The seed is fixed, so within one build a given size draws the same page on each call and a
    // failing run can be repeated.
    std::mt19937 azar(83);
    for (int k = 0; k < 160; ++k) {
        p.setPen(QPen(QColor(int(azar() % 120), int(azar() % 120), int(azar() % 200)), 1 + int(azar() % 3)));
        p.drawLine(int(azar() % uint32_t(w)), int(azar() % uint32_t(h)), int(azar() % uint32_t(w)),
                   int(azar() % uint32_t(h)));
    }
    for (int k = 0; k < 40; ++k)
        p.fillRect(int(azar() % uint32_t(w)), int(azar() % uint32_t(h)), 20 + int(azar() % 120),
                   10 + int(azar() % 60), QColor(int(azar() % 256), int(azar() % 256), int(azar() % 256)));
    QLinearGradient g(0, 0, w, 0);
    g.setColorAt(0, QColor(20, 60, 200));
    g.setColorAt(1, QColor(240, 200, 30));
    p.fillRect(0, h / 2, w, h / 10, g);
    p.end();
    return i;
}

// The exact separable Lanczos-3 in double precision: the same sampling geometry (pixel centres, the
// support widened by the scale when shrinking, borders repeated, weights normalised).
std::vector<double> referencia(const QImage& src, int ancho, int alto)
{
    // Fills `w` with the weights of the source samples behind destination pixel `d`, and `desde`
    // with the index of the first. For 2250 to 782 and d = 0, a is about 2.877 and centro about
    // 0.939, so the samples run from -7 to 9: 17 weights. Indexes outside the picture are left to
    // the caller to clamp.
    auto pesos = [](int origen, int destino, int d, int& desde, std::vector<double>& w) {
        const double escala = double(destino) / origen;
        const double a = escala < 1.0 ? 1.0 / escala : 1.0;
        const double centro = (d + 0.5) / escala - 0.5;
        // One past the floor, so a sample exactly 3a to the left of the centre is left out; the
        // Lanczos-3 kernel is zero there anyway.
        desde = int(std::floor(centro - 3.0 * a)) + 1;
        const int hasta = int(std::floor(centro + 3.0 * a));
        w.clear();
        double suma = 0;
        for (int s = desde; s <= hasta; ++s) {
            w.push_back(lanczos3((s - centro) / a));
            suma += w.back();
        }
        // Sampled weights rarely add up to exactly 1; without this division a flat area would
        // change its level slightly from pixel to pixel.
        for (double& v : w)
            v /= suma;
    };
    const int sw = src.width();
    const int sh = src.height();
    // Result of the horizontal pass: already the target width, still the source height. It must
    // start at zero because the loops below add to it.
    std::vector<double> inter(size_t(ancho) * size_t(sh) * 4);
    std::vector<double> w;
    int desde = 0;
    for (int x = 0; x < ancho; ++x) {
        pesos(sw, ancho, x, desde, w);
        for (int y = 0; y < sh; ++y) {
            // Reads the raw pixels, so the source must have a 32-bit format. They are
            // premultiplied values, which equal the plain colours here only because the page is
            // fully opaque.
            const auto* fila = reinterpret_cast<const QRgb*>(src.constScanLine(y));
            for (size_t k = 0; k < w.size(); ++k) {
                // With desde = -7, the first seven weights all fall on column 0, besides the one
                // that belongs there.
                const QRgb p = fila[std::clamp(desde + int(k), 0, sw - 1)];
                double* o = &inter[(size_t(y) * size_t(ancho) + size_t(x)) * 4];
                o[0] += w[k] * qRed(p);
                o[1] += w[k] * qGreen(p);
                o[2] += w[k] * qBlue(p);
                o[3] += w[k] * qAlpha(p);
            }
        }
    }
    // The vertical pass weighs whole rows of `inter`, four channels at a time, with the same
    // weights for a complete output row.
    std::vector<double> salida(size_t(ancho) * size_t(alto) * 4);
    for (int y = 0; y < alto; ++y) {
        pesos(sh, alto, y, desde, w);
        for (size_t k = 0; k < w.size(); ++k) {
            const int sy = std::clamp(desde + int(k), 0, sh - 1);
            for (size_t i = 0; i < size_t(ancho) * 4; ++i)
                salida[size_t(y) * size_t(ancho) * 4 + i] += w[k] * inter[size_t(sy) * size_t(ancho) * 4 + i];
        }
    }
    // Clamped only at the end: the negative lobes give values below 0 or above 255 between the
    // passes, and cutting them earlier would change the final sums.
    for (double& v : salida)
        v = std::clamp(v, 0.0, 255.0);
    return salida;
}

// Peak signal-to-noise ratio in decibels over the four channels, higher meaning closer. `ref` must
// hold four doubles per pixel, row by row, for a picture of the size of `r`, which is why the
// caller checks the size first.
double psnr(const QImage& r, const std::vector<double>& ref)
{
    double suma = 0;
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x) {
            const QRgb p = r.pixel(x, y);
            const double* q = &ref[(size_t(y) * size_t(r.width()) + size_t(x)) * 4];
            const double d[4] = {qRed(p) - q[0], qGreen(p) - q[1], qBlue(p) - q[2], qAlpha(p) - q[3]};
            for (double v : d)
                suma += v * v;
        }
    const double mse = suma / (double(r.width()) * r.height() * 4);
    // The floor on the error avoids a division by zero: a perfect match gives about 168 dB instead
    // of infinity.
    return 10.0 * std::log10(255.0 * 255.0 / std::max(mse, 1e-12));
}

TEST(Graphics32, TheKernelResamplerFollowsAnExactLanczos)
{
    const QImage fuente = pagina(2250, 1211);
    const std::vector<double> ref = referencia(fuente, 782, 421);
    for (TKernelMode modo : {TKernelMode::kmTableNearest, TKernelMode::kmTableLinear}) {
        const QImage r = remuestrear(fuente, 782, 421, {modo, 32});
        ASSERT_EQ(r.size(), QSize(782, 421));
        // 40 dB means a mean squared error of about 6.5 (65025 / 10000), that is, roughly 2.5
        // levels out of 255 per channel.
        EXPECT_GE(psnr(r, ref), 40.0) << int(modo);
    }
}

TEST(Graphics32, AStepOvershootsAsLanczosDoesAndSmoothScalingNever)
{
    QImage escalon(200, 20, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 200; ++x)
            escalon.setPixel(x, y, x < 100 ? qRgb(64, 64, 64) : qRgb(192, 192, 192));
    // Brightest grey along the middle row; the step is vertical, so one row away from the top and
    // bottom is enough.
    auto maximo = [](const QImage& i) {
        int m = 0;
        for (int x = 0; x < i.width(); ++x)
            m = std::max(m, qGray(i.pixel(x, i.height() / 2)));
        return m;
    };
    // The negative lobes subtract some of the dark side next to the edge, which pushes the bright
    // side above its own 192. A resampler that only averaged would fail here.
    EXPECT_GT(maximo(remuestrear(escalon, 70, 7, {TKernelMode::kmTableNearest, 32})), 192);
    // Weights that are never negative cannot give a result brighter than the brightest source
    // pixel.
    EXPECT_LE(maximo(escalon.scaled(70, 7, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)), 192);
}

TEST(Graphics32, EqualSizesCopyAndAStopGivesNothing)
{
    const QImage fuente = pagina(123, 45);
    // Exact equality, not closeness: with equal sizes no pixel may pass through rounding.
    EXPECT_EQ(remuestrear(fuente, 123, 45), fuente);
    EXPECT_EQ(remuestrearDraft(fuente, 123, 45), fuente);
    // Raised before the call, so the result must be a null image and not a partly filled one.
    const std::atomic<bool> parar{true};
    EXPECT_TRUE(remuestrear(fuente, 60, 20, {}, &parar).isNull());
    EXPECT_TRUE(remuestrear(QImage(), 60, 20).isNull());
    EXPECT_TRUE(remuestrear(fuente, 0, 20).isNull());
}

TEST(Graphics32, AFlatColourStaysFlatAtEveryShape)
{
    // Sources one pixel wide or high, widths that are no multiple of four, enlarging and shrinking.
    const QSize casos[][2] = {{{1, 1}, {5, 3}}, {{3, 1}, {7, 2}}, {{1, 3}, {2, 7}}, {{5, 7}, {2, 3}},
                              {{9, 2}, {13, 1}}, {{2250, 1}, {782, 1}}};
    for (const auto& c : casos) {
        QImage plano(c[0], QImage::Format_ARGB32_Premultiplied);
        plano.fill(qRgba(40, 120, 200, 255));
        for (TKernelMode modo : {TKernelMode::kmTableNearest, TKernelMode::kmTableLinear}) {
            const QImage r = remuestrear(plano, c[1].width(), c[1].height(), {modo, 32});
            ASSERT_EQ(r.size(), c[1]);
            for (int y = 0; y < r.height(); ++y) {
                for (int x = 0; x < r.width(); ++x) {
                    // The comparison is exact: weights whose sum fell just short of one could turn
                    // 200 into 199. ASSERT ends the test at the first wrong pixel instead of
                    // reporting thousands.
                    ASSERT_EQ(r.pixel(x, y), qRgba(40, 120, 200, 255)) << c[0].width() << "x" << c[0].height() << " " << x << "," << y;
                }
            }
        }
    }
}

TEST(Graphics32, TheDraftResamplerAveragesBlocksAndRepeatsPixels)
{
    QImage cuatro(2, 2, QImage::Format_ARGB32_Premultiplied);
    cuatro.setPixel(0, 0, qRgb(0, 0, 0));
    cuatro.setPixel(1, 0, qRgb(100, 0, 0));
    cuatro.setPixel(0, 1, qRgb(0, 200, 0));
    cuatro.setPixel(1, 1, qRgb(100, 200, 40));
    // Each channel is the mean of the four pixels: red (0 + 100 + 0 + 100) / 4 = 50, green 400 / 4
    // = 100, blue 40 / 4 = 10.
    EXPECT_EQ(remuestrearDraft(cuatro, 1, 1).pixel(0, 0), qRgb(50, 100, 10));
    const QImage grande = remuestrearDraft(cuatro, 4, 4);
    // Doubling the size makes each source pixel a 2 x 2 block, so (1, 1) still belongs to source
    // (0, 0), and (3, 2) to source (1, 1).
    EXPECT_EQ(grande.pixel(1, 1), cuatro.pixel(0, 0));
    EXPECT_EQ(grande.pixel(3, 2), cuatro.pixel(1, 1));
    // Drawn through a bitmap that carries the draft resampler.
    TBitmap32 origen(cuatro);
    origen.setResampler(TResampler::draft());
    TBitmap32 destino;
    destino.SetSize(3, 3);
    // The destination rectangle comes first, then the source one. The resampler is taken from the
    // bitmap being drawn, not from the one drawn on, which has none set here.
    destino.Draw(QRect(1, 1, 1, 1), QRect(0, 0, 2, 2), origen);
    EXPECT_EQ(destino.imagen().pixel(1, 1), qRgb(50, 100, 10));
    // SetSize leaves the pixels transparent and the draw may not touch anything outside its
    // one-pixel rectangle.
    EXPECT_EQ(qAlpha(destino.imagen().pixel(0, 0)), 0);
}

// Stretching a whole bitmap into a new size in one step gives what sizing it and drawing over it give,
// for each resampler, shrinking and enlarging; a raised stop leaves a transparent picture of the size,
// as the draw that draws nothing does.
TEST(Graphics32, SizingAndDrawingInOneStepIsSizingThenDrawing)
{
    const QImage fuente = pagina(301, 157);
    // The last entry is a default-constructed resampler, so the agreement is also checked for a
    // bitmap nobody has configured.
    for (const TResampler r : {TResampler::lanczos(TKernelMode::kmTableLinear, 32),
                               TResampler::lanczos(TKernelMode::kmTableNearest, 32), TResampler::draft(), TResampler{}}) {
        TBitmap32 origen(fuente);
        origen.setResampler(r);
        for (const QSize tamano : {QSize(120, 63), QSize(450, 240)}) {
            TBitmap32 dosPasos;
            dosPasos.SetSize(tamano.width(), tamano.height());
            dosPasos.Draw(QRect(QPoint(0, 0), tamano), fuente.rect(), origen);
            TBitmap32 unPaso;
            unPaso.SetSizeDraw(tamano.width(), tamano.height(), origen);
            EXPECT_EQ(unPaso.imagen().format(), QImage::Format_ARGB32_Premultiplied);
            EXPECT_EQ(unPaso.imagen(), dosPasos.imagen()) << int(r.tipo) << " " << tamano.width();
        }
    }
    TBitmap32 origen(fuente);
    origen.setResampler(TResampler::lanczos(TKernelMode::kmTableLinear, 32));
    const std::atomic<bool> parar{true};
    TBitmap32 parado;
    parado.SetSizeDraw(120, 63, origen, &parar);
    ASSERT_EQ(parado.imagen().size(), QSize(120, 63));
    EXPECT_EQ(parado.imagen().pixel(60, 30), 0u);
    TBitmap32 vacio;
    // A zero side leaves the bitmap empty, whereas an empty source, below, still gives a picture
    // of the requested size.
    vacio.SetSizeDraw(0, 63, origen);
    EXPECT_TRUE(vacio.Empty());
    vacio.SetSizeDraw(5, 5, TBitmap32());
    EXPECT_EQ(vacio.imagen().size(), QSize(5, 5));
}

TEST(Graphics32, QuarterTurns)
{
    QImage i(3, 2, QImage::Format_ARGB32_Premultiplied);
    i.fill(Qt::white);
    i.setPixel(0, 0, qRgb(255, 0, 0));
    const TBitmap32 b(i);
    const TBitmap32 horario = b.Rotate90();
    const TBitmap32 contrario = b.Rotate270();
    ASSERT_EQ(horario.imagen().size(), QSize(2, 3));
    ASSERT_EQ(contrario.imagen().size(), QSize(2, 3));
    // The marked corner tells the two directions apart: in a 3 x 2 picture, pixel (x, y) goes to
    // (1 - y, x) clockwise and to (y, 2 - x) the other way, so (0, 0) lands on (1, 0) or (0, 2).
    EXPECT_EQ(horario.imagen().pixel(1, 0), qRgb(255, 0, 0));
    EXPECT_EQ(contrario.imagen().pixel(0, 2), qRgb(255, 0, 0));
}

// Encodes in memory. The format of the image decides the kind of PNG written (palette, colour with
// alpha or plain colour), and so which loading rule a case reaches.
QByteArray png(const QImage& i)
{
    QByteArray datos;
    QBuffer b(&datos);
    b.open(QIODevice::WriteOnly);
    i.save(&b, "PNG");
    return datos;
}

TEST(Graphics32, PngTransparencyRules)
{
    // Colour with alpha: the alpha is kept.
    QImage rgba(2, 1, QImage::Format_ARGB32);
    rgba.setPixel(0, 0, qRgba(255, 0, 0, 128));
    rgba.setPixel(1, 0, qRgba(0, 0, 255, 0));
    // A palette with one transparent entry and one half-transparent one: the transparent colour is
    // cleared, every other colour is opaque.
    QImage paleta(3, 1, QImage::Format_Indexed8);
    paleta.setColorTable({qRgba(0, 0, 0, 0), qRgba(0, 255, 0, 128), qRgb(0, 0, 255)});
    for (int x = 0; x < 3; ++x)
        paleta.setPixel(x, 0, uint(x));
    // Plain colour: opaque.
    QImage rgb(1, 1, QImage::Format_RGB32);
    rgb.setPixel(0, 0, qRgb(9, 8, 7));
    struct Caso {
        QImage imagen;
        std::vector<QRgb> esperado;
    };
    // The half-transparent green of the palette is expected back opaque, while the same alpha of
    // 128 in the colour picture survives.
    const Caso casos[] = {
        {rgba, {qRgba(255, 0, 0, 128), 0u}},
        {paleta, {0u, qRgb(0, 255, 0), qRgb(0, 0, 255)}},
        {rgb, {qRgb(9, 8, 7)}},
    };
    for (const Caso& c : casos) {
        TBitmap32 b;
        ASSERT_TRUE(b.LoadPNG(png(c.imagen)));
        // Stops the test here if the width is wrong, since the loop below uses x as an index into
        // `esperado`.
        ASSERT_EQ(b.Width(), int(c.esperado.size()));
        const QImage recta = b.imagen().convertToFormat(QImage::Format_ARGB32);
        for (int x = 0; x < b.Width(); ++x) {
            const QRgb p = recta.pixel(x, 0);
            const QRgb e = c.esperado[size_t(x)];
            EXPECT_EQ(qAlpha(p), qAlpha(e)) << x;
            // Colour is compared for opaque pixels only: premultiplied storage can round it at
            // lower alphas and holds none at alpha 0.
            if (qAlpha(e) == 255) {
                EXPECT_EQ(p, e) << x;
            }
        }
    }
}

// A PNG header that claims `lado` x `lado`, with its checksum mended so that only the size is wrong.
QByteArray cabeceraEnorme(QByteArray png, uint32_t ladoPixeles)
{
    const char lado[4] = {char(ladoPixeles >> 24), char(ladoPixeles >> 16), char(ladoPixeles >> 8), char(ladoPixeles)};
    // Width and height sit at offsets 16 and 20 of a PNG, most significant byte first, which is
    // the order `lado` is built in.
    png.replace(16, 4, lado, 4);
    png.replace(20, 4, lado, 4);
    uint32_t crc = 0xFFFFFFFFu;
    // The checksum covers the chunk's type and its 13 data bytes, offsets 12 to 28, and is stored
    // right after them at 29. Left unmended, it could get the file refused for a bad checksum
    // before its size was ever looked at.
    for (int i = 12; i < 29; ++i) {
        crc ^= uint8_t(png[i]);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    crc ^= 0xFFFFFFFFu;
    const char suma[4] = {char(crc >> 24), char(crc >> 16), char(crc >> 8), char(crc)};
    png.replace(29, 4, suma, 4);
    return png;
}

TEST(Graphics32, BadPngBytesLeaveAnEmptyBitmap)
{
    const QByteArray bueno = png(pagina(40, 30));
    // 60000 x 60000, and the largest sides a header can hold (their product overflows 64 bits).
    const QByteArray casos[] = {QByteArray(), bueno.left(bueno.size() / 2), QByteArray("not a picture at all, at all"),
                                cabeceraEnorme(bueno, 60000), cabeceraEnorme(bueno, 0xFFFFFFFFu)};
    for (const QByteArray& c : casos) {
        // Starts with a picture already in it, so an empty bitmap afterwards shows that a failed
        // load also drops the old contents.
        TBitmap32 b(pagina(5, 5));
        EXPECT_FALSE(b.LoadPNG(c));
        EXPECT_TRUE(b.Empty());
    }
}

} // namespace
} // namespace korvex::graphics32
