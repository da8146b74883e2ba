#include "controls/grids/Lienzo.h"

#include "foundation/utils/Unit_Utils.h"
#include "foundation/widgets/UtilsTexto.h"

#include <QFontMetrics>
#include <QHash>

#include <cstdlib>
#include <cstring>

namespace korvex {

QRect zonaConTinta(const QImage& img)
{
    if (img.format() != QImage::Format_ARGB32_Premultiplied && img.format() != QImage::Format_ARGB32)
        return img.rect();
    const int w = img.width();
    const QByteArray vacia(w * 4, '\0');
    int primera = -1, ultima = -1;
    for (int y = 0; y < img.height(); ++y)
        if (std::memcmp(img.constScanLine(y), vacia.constData(), size_t(w) * 4) != 0) {
            if (primera < 0)
                primera = y;
            ultima = y;
        }
    if (primera < 0)
        return {};
    int izquierda = w, derecha = -1;
    for (int y = primera; y <= ultima; ++y) {
        const auto* fila = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < izquierda; ++x)
            if (fila[x]) {
                izquierda = x;
                break;
            }
        for (int x = w - 1; x > derecha; --x)
            if (fila[x]) {
                derecha = x;
                break;
            }
    }
    return QRect(QPoint(izquierda, primera), QPoint(derecha, ultima));
}

namespace {

// The pictures of black texts drawn before, by text, rectangle size, flags and font. A text is only
// remembered the first time it is drawn; its picture is made when it is drawn again. Bounded: full, it
// starts over.
struct TTextoGuardado {
    QFont fuente;
    QSize tamano;
    int banderas = 0;
    bool conImagen = false;
    QImage imagen;
    QPoint origen;
};

class TCacheTextos {
public:
    static constexpr int kMaximo = 1024;
    TTextoGuardado* buscar(const QString& texto, const QFont& f, const QSize& s, int banderas)
    {
        auto it = textos_.find(texto);
        if (it == textos_.end())
            return nullptr;
        for (TTextoGuardado& g : *it)
            if (g.tamano == s && g.banderas == banderas && g.fuente == f)
                return &g;
        return nullptr;
    }
    TTextoGuardado& anadir(const QString& texto, const QFont& f, const QSize& s, int banderas)
    {
        if (n_ >= kMaximo) {
            textos_.clear();
            n_ = 0;
        }
        ++n_;
        auto& lista = textos_[texto];
        lista.push_back({f, s, banderas, false, {}, {}});
        return lista.back();
    }

private:
    QHash<QString, std::vector<TTextoGuardado>> textos_;
    int n_ = 0;
};

// One per thread: pictures may also be painted away from the window's thread.
TCacheTextos& cacheTextos()
{
    thread_local TCacheTextos c;
    return c;
}

} // namespace

void TLienzo::fillRect(const QRect& r)
{
    if (!brushClear_)
        fillRect(r, brushColor_);
}

void TLienzo::fillRect(const QRect& r, TColor color)
{
    if (r.width() > 0 && r.height() > 0)
        p_.fillRect(r, TUtils::aQColor(color));
}

void TLienzo::rectangle(int32_t l, int32_t t, int32_t r, int32_t b)
{
    if (r <= l || b <= t)
        return;
    if (!brushClear_)
        fillRect(QRect(l + 1, t + 1, r - l - 2, b - t - 2), brushColor_);
    const int32_t gx = x_, gy = y_;
    moveTo(l, t);
    lineTo(r - 1, t);
    lineTo(r - 1, b - 1);
    lineTo(l, b - 1);
    lineTo(l, t);
    moveTo(gx, gy);
}

void TLienzo::lineTo(int32_t x, int32_t y)
{
    // Bresenham from the pen position, the end point excluded; a dotted pen sets every other pixel.
    int32_t x0 = x_, y0 = y_;
    const int32_t dx = std::abs(x - x0), sx = x0 < x ? 1 : -1;
    const int32_t dy = -std::abs(y - y0), sy = y0 < y ? 1 : -1;
    int32_t err = dx + dy;
    const QColor color = TUtils::aQColor(penColor_);
    // A solid horizontal or vertical line is the same pixels as one rectangle.
    if (!penDotted_ && (dx == 0 || dy == 0) && !(dx == 0 && dy == 0)) {
        if (dy == 0)
            p_.fillRect(sx > 0 ? x0 : x + 1, y0, dx, 1, color);
        else
            p_.fillRect(x0, sy > 0 ? y0 : y + 1, 1, -dy, color);
        x_ = x;
        y_ = y;
        return;
    }
    while (!(x0 == x && y0 == y)) {
        if (!penDotted_ || (contadorPunteado_++ % 2) == 0)
            p_.fillRect(x0, y0, 1, 1, color);
        const int32_t e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
    x_ = x;
    y_ = y;
}

void TLienzo::pixel(int32_t x, int32_t y, TColor color)
{
    p_.fillRect(x, y, 1, 1, TUtils::aQColor(color));
}

void TLienzo::textRect(const QRect& r, int32_t x, int32_t y, const QString& texto)
{
    drawText(QRect(x, y, r.right() + 1 - x, r.bottom() + 1 - y).intersected(r), Qt::AlignLeft | Qt::AlignTop,
             texto);
}

void TLienzo::drawText(const QRect& r, int flags, const QString& texto)
{
    if (r.width() <= 0 || r.height() <= 0 || texto.isEmpty())
        return;
    const QColor color = TUtils::aQColor(fontColor_);
    const int banderas = flags | Qt::TextSingleLine;
    // A kept picture of black text, blended, gives the pixels of drawing it (one level apart at most on a
    // coloured ground); the current row's light text, which moves with the selection, is drawn each time.
    // Only on a plain, unscaled surface.
    const bool guardable = color.rgba() == 0xFF000000 && p_.device() && p_.device()->devicePixelRatio() == 1 &&
                           p_.transform().type() <= QTransform::TxTranslate && r.width() <= 2048 &&
                           r.height() <= 256;
    if (guardable) {
        TCacheTextos& cache = cacheTextos();
        TTextoGuardado* g = cache.buscar(texto, font_, r.size(), banderas);
        if (!g) {
            cache.anadir(texto, font_, r.size(), banderas);
        } else {
            if (!g->conImagen) {
                QImage img(r.size(), QImage::Format_ARGB32_Premultiplied);
                img.fill(Qt::transparent);
                {
                    QPainter p(&img);
                    p.setFont(font_);
                    p.setPen(color);
                    p.drawText(QRect(QPoint(0, 0), r.size()), banderas, texto);
                }
                const QRect zona = zonaConTinta(img);
                g->imagen = zona.isEmpty() ? QImage() : img.copy(zona);
                g->origen = zona.topLeft();
                g->conImagen = true;
            }
            if (!g->imagen.isNull())
                p_.drawImage(r.topLeft() + g->origen, g->imagen);
            return;
        }
    }
    p_.save();
    p_.setClipRect(r, Qt::IntersectClip);
    p_.setFont(font_);
    p_.setPen(color);
    p_.drawText(r, banderas, texto);
    p_.restore();
}

int32_t TLienzo::textWidth(const QString& texto) const
{
    return TUtilsTexto::anchoTexto(font_, texto);
}

int32_t TLienzo::textHeight(const QString&) const
{
    return QFontMetrics(font_).height();
}

} // namespace korvex
