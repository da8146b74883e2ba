/*
 * Holds a picture as premultiplied ARGB32 pixels and scales, turns and decodes it. Both drawing
 * methods scale through one static function, which picks the algorithm by the source's resampler
 * and returns a null image when nothing was produced. On null, Draw leaves its target alone, while
 * SetSizeDraw falls back to a transparent picture. PNG loading reads the header and chunk list by
 * hand first, to check the size and learn the transparency rule, and only then lets Qt decode the
 * pixels.
 */
#include "platform/graphics32/Bitmap32.h"

#include <QBuffer>
#include <QImageReader>
#include <QTransform>

#include <cstring>

namespace korvex::graphics32 {

namespace {

constexpr unsigned char kFirmaPNG[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// A page of the largest kind the control shows is far below this; a header claiming more is refused
// before any pixel memory is taken.
constexpr qint64 kPixelesMaximos = 10000LL * 10000LL;

// PNG numbers are big-endian. The caller makes sure that four bytes exist from pos on; reading
// them as unsigned char keeps bytes above 0x7F from being sign-extended.
uint32_t leer32(const QByteArray& d, qsizetype pos)
{
    const auto* p = reinterpret_cast<const unsigned char*>(d.constData() + pos);
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// The colour type of the header and whether a transparency chunk comes before the pixel data.
bool cabeceraPNG(const QByteArray& d, int& tipoColor, bool& conTRNS)
{
    // 33 bytes are the 8 of the signature plus the 25 of a whole IHDR chunk, so the size at 16 and
    // 20 and the colour type at 25 can be read once this passes.
    if (d.size() < 33 || std::memcmp(d.constData(), kFirmaPNG, 8) != 0 || d.mid(12, 4) != "IHDR")
        return false;
    tipoColor = static_cast<unsigned char>(d[25]);
    conTRNS = false;
    qsizetype pos = 8;
    while (pos + 8 <= d.size()) {
        const uint32_t largo = leer32(d, pos);
        const QByteArray tipo = d.mid(pos + 4, 4);
        if (tipo == "tRNS")
            conTRNS = true;
        if (tipo == "IDAT" || tipo == "IEND" || largo > uint32_t(d.size()))
            break;
        // A chunk adds 12 bytes to its data: length, type and CRC. IHDR holds 13, so the first
        // step goes from 8 to 33.
        pos += 12 + qsizetype(largo);
    }
    return true;
}

} // namespace

// Only the kernel resampler looks at parar; the other two run to their end.
QImage TBitmap32::escalar(const QImage& parte, const TResampler& resampler, int w, int h,
                          const std::atomic<bool>* parar)
{
    QImage escalada;
    switch (resampler.tipo) {
    case TTipoResampler::Kernel:
        escalada = remuestrear(parte, w, h, resampler.kernel, parar);
        break;
    case TTipoResampler::Draft:
        escalada = remuestrearDraft(parte, w, h);
        break;
    case TTipoResampler::Nearest:
        escalada = parte.scaled(QSize(w, h), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        break;
    }
    return escalada.isNull() ? escalada : escalada.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage TBitmap32::escalar(const TBitmap32& fuente, int w, int h, const std::atomic<bool>* parar)
{
    return escalar(fuente.imagen_, fuente.resampler_, w, h, parar);
}

TBitmap32::TBitmap32(const QImage& imagen)
    : imagen_(imagen.isNull() ? QImage() : imagen.convertToFormat(QImage::Format_ARGB32_Premultiplied))
{
}

void TBitmap32::SetSize(int w, int h)
{
    if (w < 1 || h < 1) {
        imagen_ = QImage();
        return;
    }
    // A new QImage has uninitialised pixels, hence the fill.
    imagen_ = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
    imagen_.fill(Qt::transparent);
}

void TBitmap32::Draw(const QRect& destino, const QRect& origen, const TBitmap32& fuente,
                     const std::atomic<bool>* parar)
{
    const QRect o = origen.intersected(fuente.imagen_.rect());
    if (Empty() || fuente.Empty() || o.isEmpty() || destino.isEmpty())
        return;
    const QImage escalada = o == fuente.imagen_.rect()
                                ? escalar(fuente, destino.width(), destino.height(), parar)
                                : escalar(fuente.imagen_.copy(o), fuente.resampler_, destino.width(), destino.height(), parar);
    if (escalada.isNull())
        return;
    // The scaled picture already has the size of destino, so it can replace the whole image
    // without a row copy.
    if (destino == imagen_.rect()) {
        imagen_ = escalada;
        return;
    }
    const QRect recorte = destino.intersected(imagen_.rect());
    for (int y = recorte.top(); y <= recorte.bottom(); ++y) {
        // Rows and columns of escalada count from destino's corner, not from this bitmap's. With
        // destino starting at x = -10, recorte starts at 0 and copying begins at column 10 of
        // escalada.
        const auto* de = reinterpret_cast<const uint32_t*>(escalada.constScanLine(y - destino.top())) +
                         (recorte.left() - destino.left());
        auto* a = reinterpret_cast<uint32_t*>(imagen_.scanLine(y)) + recorte.left();
        std::memcpy(a, de, size_t(recorte.width()) * 4);
    }
}

void TBitmap32::SetSizeDraw(int w, int h, const TBitmap32& fuente, const std::atomic<bool>* parar)
{
    if (w < 1 || h < 1 || fuente.Empty()) {
        SetSize(w, h);
        return;
    }
    // Unlike Draw, a stopped or failed scaling does not keep the old pixels here.
    imagen_ = escalar(fuente, w, h, parar);
    if (imagen_.isNull())
        SetSize(w, h);
}

TBitmap32 TBitmap32::Rotate90() const
{
    TBitmap32 r;
    r.resampler_ = resampler_;
    // The y axis points down, so a positive angle turns clockwise.
    if (!Empty())
        r.imagen_ = imagen_.transformed(QTransform().rotate(90));
    return r;
}

TBitmap32 TBitmap32::Rotate270() const
{
    TBitmap32 r;
    r.resampler_ = resampler_;
    if (!Empty())
        r.imagen_ = imagen_.transformed(QTransform().rotate(-90));
    return r;
}

bool TBitmap32::LoadPNG(const QByteArray& datos)
{
    // Emptied first, so that every early return leaves the bitmap empty.
    imagen_ = QImage();
    int tipoColor = 0;
    bool conTRNS = false;
    if (!cabeceraPNG(datos, tipoColor, conTRNS))
        return false;
    // Held in 64 bits, since the header's fields are unsigned 32-bit values. The limit is on the
    // area: a width of 20000 allows a height of up to 5000.
    const qint64 w = leer32(datos, 16);
    const qint64 h = leer32(datos, 20);
    // Each side is checked before the product, which two sides of 2^32 - 1 would overflow.
    if (w < 1 || h < 1 || w > kPixelesMaximos || h > kPixelesMaximos / w)
        return false;
    QBuffer buffer;
    buffer.setData(datos);
    buffer.open(QIODevice::ReadOnly);
    QImageReader lector(&buffer, "png");
    QImage leida;
    if (!lector.read(&leida) || leida.isNull())
        return false;
    // Straight alpha, because the loop below changes alpha without touching colour; premultiplied
    // pixels would already have lost colour to it.
    leida = leida.convertToFormat(QImage::Format_ARGB32);
    const bool conAlfa = tipoColor == 4 || tipoColor == 6;
    // Partial alpha is not kept here: 0x80336699 becomes 0xFF336699. 0x00336699 becomes 0 when
    // there is a tRNS chunk.
    if (!conAlfa) {
        // Opaque colours; with a transparency chunk, the transparent colour becomes fully transparent.
        for (int y = 0; y < leida.height(); ++y) {
            auto* fila = reinterpret_cast<QRgb*>(leida.scanLine(y));
            for (int x = 0; x < leida.width(); ++x)
                fila[x] = conTRNS && qAlpha(fila[x]) == 0 ? 0u : (fila[x] | 0xFF000000u);
        }
    }
    imagen_ = leida.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return true;
}

} // namespace korvex::graphics32
