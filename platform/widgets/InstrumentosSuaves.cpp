/*
 * Draws four display-only instruments: a round gauge, a track bar, a seven-segment display and a
 * wrapped label. Their setters store a value and ask for a repaint; the geometry is worked out
 * afresh in paintEvent from the current fields and widget size. Values are stored as given and
 * limited to the range only when turned into an angle or a thumb position. The gauge numbers and
 * the digits share formatear, so the same format string gives the same text in both.
 */
#include "platform/widgets/InstrumentosSuaves.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace korvex {

namespace {

const QColor kOscuro(0x1A, 0x1A, 0x1A);
const QColor kFondoGauge(0xEC, 0xF9, 0xFF); // $FFF9EC
const QColor kArco(0xC0, 0xC0, 0xC0);

// Mouse events pass through to what lies beneath and the widget takes no keyboard focus, so it
// cannot be operated by the user.
void soloMostrar(QWidget* w)
{
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    w->setFocusPolicy(Qt::NoFocus);
}

QString formatear(double v, const QString& formato)
{
    const int d = decimalesFormato(formato);
    const int enteros = int(formato.indexOf(QLatin1Char('.')) < 0 ? formato.size() : formato.indexOf(QLatin1Char('.')));
    // The absolute value is formatted so that the zeros can be padded in front before the sign is
    // added.
    QString t = QString::number(std::fabs(v), 'f', d);
    const qsizetype punto = t.indexOf(QLatin1Char('.'));
    const qsizetype largoEntero = punto < 0 ? t.size() : punto;
    if (largoEntero < enteros)
        t.prepend(QString(enteros - int(largoEntero), QLatin1Char('0')));
    if (v < 0 && std::fabs(v) > 0)
        t.prepend(QLatin1Char('-'));
    return t;
}

} // namespace

// Counts the characters after the first point: "0.00" gives 2, and a format without a point gives
// 0.
int decimalesFormato(const QString& formato)
{
    const qsizetype p = formato.indexOf(QLatin1Char('.'));
    return p < 0 ? 0 : int(formato.size() - p - 1);
}

// --- Gauge

TAdvSmoothGauge::TAdvSmoothGauge(QWidget* parent) : QWidget(parent)
{
    soloMostrar(this);
    fuenteEscala_ = QFont(QStringLiteral("Tahoma"));
    fuenteEscala_.setPixelSize(11);
    fuenteEscala_.setBold(true);
    // Copied after the family and the bold flag are set, so the two default fonts differ only in
    // size.
    fuenteValor_ = fuenteEscala_;
    fuenteValor_.setPixelSize(9);
}

void TAdvSmoothGauge::setMinimum(double v)
{
    minimo_ = v;
    update();
}

void TAdvSmoothGauge::setMaximum(double v)
{
    maximo_ = v;
    update();
}

void TAdvSmoothGauge::setValue(double v)
{
    valor_ = v;
    update();
}

void TAdvSmoothGauge::setDivisions(int divisiones, int subdivisiones)
{
    divisiones_ = std::max(0, divisiones);
    subdivisiones_ = std::max(0, subdivisiones);
    update();
}

void TAdvSmoothGauge::setValueFormat(const QString& f)
{
    formato_ = f;
    update();
}

void TAdvSmoothGauge::setSections(std::vector<TSeccionGauge> s)
{
    secciones_ = std::move(s);
    update();
}

void TAdvSmoothGauge::setFuentes(const QFont& escala, const QFont& valor)
{
    fuenteEscala_ = escala;
    fuenteValor_ = valor;
    update();
}

// Maps a value linearly onto the sweep of the scale. Values outside the range stop at its ends,
// and an empty or reversed range gives the start angle. On a 0 to 200 scale, 50 lies a quarter of
// the way along.
double TAdvSmoothGauge::anguloDe(double v) const
{
    const double span = maximo_ - minimo_;
    double f = span > 0 ? (v - minimo_) / span : 0.0;
    f = std::clamp(f, 0.0, 1.0);
    return kAnguloInicio + f * (kAnguloFin - kAnguloInicio);
}

double TAdvSmoothGauge::anguloAguja() const
{
    return anguloDe(valor_);
}

QString TAdvSmoothGauge::textoDivision(int k) const
{
    // Scale 0 to 200 with 4 divisions: k = 1 gives 50 and k = 4 gives 200. Without divisions the
    // minimum is used, which avoids dividing by zero.
    const double v = divisiones_ > 0 ? minimo_ + (maximo_ - minimo_) * k / divisiones_ : minimo_;
    return formatear(v, formato_);
}

void TAdvSmoothGauge::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The shorter side sets the diameter, so the dial stays round and centred in a control of any
    // shape.
    const double lado = std::min(width(), height());
    const QPointF c(width() / 2.0, height() / 2.0);
    const double r = lado / 2.0 - 2;
    // With a shorter side of 12 pixels or less there is no room for the dial and nothing is drawn.
    if (r <= 4)
        return;
    // Outer rim and face.
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(kFondoGauge);
    p.drawEllipse(c, r, r);
    p.setPen(QPen(Qt::black, std::max(1.0, r * 0.03)));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r - 3, r - 3);

    const double rArco = r * 0.80;
    const QRectF caja(c.x() - rArco, c.y() - rArco, 2 * rArco, 2 * rArco);
    auto arco = [&](double a0, double a1, const QColor& color, double ancho) {
        // Qt counts angles anticlockwise in sixteenths; ours run clockwise.
        p.setPen(QPen(color, ancho, Qt::SolidLine, Qt::FlatCap));
        // The second angle is a sweep, not an end angle, and both are negated to run clockwise: 90
        // degrees become -1440.
        p.drawArc(caja, int(-a0 * 16), int(-(a1 - a0) * 16));
    };
    arco(kAnguloInicio, kAnguloFin, kArco, std::max(2.0, r * 0.03));
    // Reference sections on the border.
    for (const TSeccionGauge& s : secciones_) {
        // The ends may come in either order. A section wholly outside the range has both ends
        // clamped to the same angle and is skipped.
        const double a0 = anguloDe(std::min(s.inicio, s.fin));
        const double a1 = anguloDe(std::max(s.inicio, s.fin));
        if (a1 > a0)
            arco(a0, a1, s.color, std::max(4.0, r * 0.10));
    }
    // Divisions, subdivisions and numbers.
    p.setFont(fuenteEscala_);
    // At least one interval, so that the division by n is valid; with zero divisions the marks at
    // both ends are drawn, but no numbers.
    const int n = std::max(1, divisiones_);
    for (int k = 0; k <= n; ++k) {
        const double a = qDegreesToRadians(kAnguloInicio + (kAnguloFin - kAnguloInicio) * k / n);
        // Screen y grows downwards, so cosine and sine of a growing angle turn clockwise, in line
        // with the negated angles of the arcs.
        const QPointF u(std::cos(a), std::sin(a));
        p.setPen(QPen(kOscuro, 2));
        p.drawLine(c + u * (rArco - r * 0.10), c + u * (rArco + r * 0.02));
        if (divisiones_ > 0) {
            const QString t = textoDivision(k);
            const QPointF centro = c + u * (rArco - r * 0.25);
            const QRectF tr(centro.x() - 30, centro.y() - 8, 60, 16);
            p.drawText(tr, Qt::AlignCenter, t);
        }
        // No short marks follow the last division. Counting starts at 1 because the long mark
        // already stands at 0: 5 subdivisions give 4 short marks.
        if (k < n)
            for (int s = 1; s < subdivisiones_; ++s) {
                // The position is a fraction of the whole sweep: with 10 divisions of 4 parts, k =
                // 2 and s = 1 give 2.25 / 10, or 0.225.
                const double as = qDegreesToRadians(kAnguloInicio + (kAnguloFin - kAnguloInicio) *
                                                                        (k + double(s) / subdivisiones_) / n);
                const QPointF us(std::cos(as), std::sin(as));
                p.setPen(QPen(kOscuro, 1));
                p.drawLine(c + us * (rArco - r * 0.05), c + us * rArco);
            }
    }
    // Needle.
    const double a = qDegreesToRadians(anguloAguja());
    const QPointF u(std::cos(a), std::sin(a));
    // The direction turned by a quarter; it gives the needle its width on both sides of the
    // centre.
    const QPointF normal(-u.y(), u.x());
    QPainterPath aguja;
    // A four-cornered needle: tip just short of the arc, two side points at the centre and a short
    // tail behind it.
    aguja.moveTo(c + u * (rArco * 0.95));
    aguja.lineTo(c + normal * (r * 0.04));
    aguja.lineTo(c - u * (r * 0.12));
    aguja.lineTo(c - normal * (r * 0.04));
    aguja.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kOscuro);
    p.drawPath(aguja);
    // The hub is painted after the needle so that it covers the needle's widest part.
    p.setBrush(Qt::black);
    p.drawEllipse(c, r * 0.07, r * 0.07);
    p.setBrush(kOscuro);
    p.drawEllipse(c, r * 0.04, r * 0.04);
}

// --- Track bar

TAdvSmoothTrackBar::TAdvSmoothTrackBar(QWidget* parent) : QWidget(parent)
{
    soloMostrar(this);
}

void TAdvSmoothTrackBar::setMinimum(double v)
{
    minimo_ = v;
    update();
}

void TAdvSmoothTrackBar::setMaximum(double v)
{
    maximo_ = v;
    update();
}

void TAdvSmoothTrackBar::setPosition(double v)
{
    posicion_ = v;
    update();
}

void TAdvSmoothTrackBar::setThumbColor(const QColor& c)
{
    colorThumb_ = c;
    update();
}

QRect TAdvSmoothTrackBar::rectThumb() const
{
    // The thumb's left edge travels the width less one thumb, which keeps the thumb inside the
    // control. In a control narrower than the thumb the travel is 0 and it stays at the left edge.
    const int pista = std::max(0, width() - kThumb);
    const double span = maximo_ - minimo_;
    // An empty or reversed range puts the thumb at the start; a position halfway through the range
    // puts it at half the travel.
    const double f = span > 0 ? std::clamp((posicion_ - minimo_) / span, 0.0, 1.0) : 0.0;
    const int x = int(std::lround(f * pista));
    return QRect(x, (height() - kThumb) / 2, kThumb, kThumb);
}

void TAdvSmoothTrackBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int alto = 10;
    // The track starts half a thumb in and is as long as the thumb's travel, so the thumb's centre
    // runs from one end of the track to the other.
    const QRect pista(kThumb / 2, (height() - alto) / 2, std::max(0, width() - kThumb), alto);
    QLinearGradient g(pista.topLeft(), pista.bottomLeft());
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, kArco);
    p.setPen(QPen(kArco, 1));
    p.setBrush(g);
    p.drawRect(pista);
    const QRect t = rectThumb();
    QLinearGradient gt(t.topLeft(), t.bottomLeft());
    gt.setColorAt(0, colorThumb_);
    gt.setColorAt(1, colorThumb_.darker(115));
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
    p.setBrush(gt);
    p.drawRoundedRect(QRectF(t).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

// --- Seven-segment digits

TAdvSmoothLedLabel::TAdvSmoothLedLabel(QWidget* parent) : QWidget(parent)
{
    soloMostrar(this);
}

void TAdvSmoothLedLabel::setValue(double v)
{
    valor_ = v;
    update();
}

void TAdvSmoothLedLabel::setValueFormat(const QString& f)
{
    formato_ = f;
    update();
}

void TAdvSmoothLedLabel::setColorDigitos(const QColor& c)
{
    colorDigitos_ = c;
    update();
}

void TAdvSmoothLedLabel::setColorApagado(const QColor& c)
{
    colorApagado_ = c;
    update();
}

void TAdvSmoothLedLabel::setColorFondo(const QColor& c)
{
    colorFondo_ = c;
    update();
}

QString TAdvSmoothLedLabel::texto() const
{
    return formatear(valor_, formato_);
}

void TAdvSmoothLedLabel::paintEvent(QPaintEvent*)
{
    // Segments a..g of each digit: top, top right, bottom right, bottom, bottom left, top left, middle.
    static const uint8_t kSegmentos[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), colorFondo_);
    const QString t = texto();
    // A digit takes one cell, the decimal point a third of one.
    double celdas = 0;
    for (QChar ch : t)
        celdas += ch == QLatin1Char('.') ? 1.0 / 3 : 1.0;
    if (celdas == 0)
        return;
    const double alto = height() * 0.8;
    // The height sets the digit width until the text would no longer fit; then the cells share the
    // control's width less 4 pixels.
    const double ancho = std::min(alto * 0.55, (width() - 4.0) / celdas);
    const double grosor = std::max(1.5, ancho * 0.14);
    double x = (width() - ancho * celdas) / 2.0;
    const double y = (height() - alto) / 2.0;
    auto segmento = [&](double x0, double y0, double x1, double y1, bool encendido) {
        p.setPen(QPen(encendido ? colorDigitos_ : colorApagado_, grosor, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(x0, y0), QPointF(x1, y1));
    };
    for (QChar ch : t) {
        if (ch == QLatin1Char('.')) {
            p.setPen(Qt::NoPen);
            p.setBrush(colorDigitos_);
            // The point is centred in its narrow cell, a sixth of a digit from the left, and
            // stands on the base line.
            p.drawEllipse(QPointF(x + ancho / 6, y + alto - grosor / 2), grosor * 0.6, grosor * 0.6);
            x += ancho / 3;
            continue;
        }
        // A minus lights the middle bar alone; any other character that is not a digit leaves all
        // segments unlit.
        const uint8_t m = ch.isDigit() ? kSegmentos[ch.digitValue()] : (ch == QLatin1Char('-') ? 0x40 : 0);
        // Lines are drawn along their middle and their round caps reach half a thickness further,
        // so these insets keep a digit within its cell and apart from its neighbours.
        const double l = x + grosor, r = x + ancho - grosor, top = y + grosor / 2, mid = y + alto / 2,
                     bot = y + alto - grosor / 2;
        // Bits 0 to 6 of the mask stand for segments a to g. Unlit segments are drawn as well, in
        // the off colour, as on a real display.
        segmento(l, top, r, top, m & 0x01);
        segmento(r, top, r, mid, m & 0x02);
        segmento(r, mid, r, bot, m & 0x04);
        segmento(l, bot, r, bot, m & 0x08);
        segmento(l, mid, l, bot, m & 0x10);
        segmento(l, top, l, mid, m & 0x20);
        segmento(l, mid, r, mid, m & 0x40);
        x += ancho;
    }
}

// --- Smooth label

TAdvSmoothLabel::TAdvSmoothLabel(QWidget* parent) : QWidget(parent)
{
    soloMostrar(this);
    // Starts with the widget's own font until setCaptionFont replaces it.
    fuente_ = font();
}

void TAdvSmoothLabel::setCaption(const QString& t)
{
    texto_ = t;
    update();
}

void TAdvSmoothLabel::setCaptionColor(const QColor& c)
{
    color_ = c;
    update();
}

void TAdvSmoothLabel::setCaptionFont(const QFont& f)
{
    fuente_ = f;
    update();
}

void TAdvSmoothLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(fuente_);
    p.setPen(color_);
    // The caption wraps at word boundaries inside a margin of 4 pixels and is centred both ways.
    p.drawText(rect().adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap, texto_);
}

} // namespace korvex
