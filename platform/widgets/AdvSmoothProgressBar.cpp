/*
 * Runs a shown value, FMostrada, toward a target, FPosicion, in fixed timer steps and paints the
 * bar from it. setPosition stores the target and starts the timer; pasoAnimacion then moves the
 * shown value until it lands on the target and stops the timer. Changes of the shown value go
 * through mostrar, which repaints and calls OnPositionChanged, while a change of limits moves it
 * without animation. The fill and the text read the shown value, so they stay in step during a
 * run.
 */
#include "platform/widgets/AdvSmoothProgressBar.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace korvex {

TAdvSmoothProgressBar::TAdvSmoothProgressBar(QWidget* parent) : QWidget(parent)
{
    FFuente.setBold(true);
    FFuente.setPixelSize(16);
    FTimer.setInterval(kIntervaloRapido);
    connect(&FTimer, &QTimer::timeout, this, &TAdvSmoothProgressBar::pasoAnimacion);
}

double TAdvSmoothProgressBar::limitar(double v) const
{
    // NaN and both infinities become the minimum; a NaN would otherwise pass through the clamp and
    // fail the later equality tests.
    if (!std::isfinite(v))
        return FMinimum;
    // std::clamp needs low <= high, so a maximum below the minimum collapses the range to the
    // minimum.
    return std::clamp(v, FMinimum, std::max(FMinimum, FMaximum));
}

void TAdvSmoothProgressBar::setMinimum(double v)
{
    FMinimum = v;
    FPosicion = limitar(FPosicion);
    mostrar(limitar(FMostrada));
}

void TAdvSmoothProgressBar::setMaximum(double v)
{
    FMaximum = v;
    FPosicion = limitar(FPosicion);
    mostrar(limitar(FMostrada));
}

void TAdvSmoothProgressBar::setPosition(double v)
{
    // Two values in a row: the bar stands at the first and runs to the second.
    if (FSinPaso && FPosicion != FMostrada)
        mostrar(FPosicion);
    FPosicion = limitar(v);
    // Already there: a timer still running toward an earlier target is stopped as well.
    if (FPosicion == FMostrada) {
        FTimer.stop();
        FSinPaso = false;
        return;
    }
    FSinPaso = true;
    // start() on an active timer restarts its interval, so frequent calls would keep putting off
    // the next step.
    if (!FTimer.isActive())
        FTimer.start();
}

void TAdvSmoothProgressBar::pasoAnimacion()
{
    FSinPaso = false;
    // With 0 to 100 a step is 0.5, so a run from 0 to 80 takes 160 ticks.
    const double paso = (std::max(FMinimum, FMaximum) - FMinimum) * kPasoAnimacion;
    const double resto = FPosicion - FMostrada;
    // The last tick lands exactly on the target instead of stepping past it; an empty range jumps
    // at once.
    if (paso <= 0 || std::abs(resto) <= paso) {
        // Stopped before the callback in mostrar, so that a handler setting a new position can
        // start the timer again.
        FTimer.stop();
        mostrar(FPosicion);
        return;
    }
    mostrar(FMostrada + (resto > 0 ? paso : -paso));
}

void TAdvSmoothProgressBar::mostrar(double v)
{
    if (v == FMostrada)
        return;
    FMostrada = v;
    update();
    if (OnPositionChanged)
        OnPositionChanged(this, v);
}

void TAdvSmoothProgressBar::SetAdaptacionTiempos(bool tiempo)
{
    FTimer.setInterval(tiempo ? kIntervaloLento : kIntervaloRapido);
}

void TAdvSmoothProgressBar::setValueFormat(const QString& v)
{
    FFormato = v;
    update();
}

QString TAdvSmoothProgressBar::texto() const
{
    // The format takes one value, as printf does with "%.0f": the precision and the literal percent are
    // the only conversions read; anything else is shown as written.
    QString r;
    for (qsizetype i = 0; i < FFormato.size(); ++i) {
        const QChar c = FFormato.at(i);
        if (c != QLatin1Char('%') || i + 1 >= FFormato.size()) {
            r += c;
            continue;
        }
        if (FFormato.at(i + 1) == QLatin1Char('%')) {
            r += QLatin1Char('%');
            ++i;
            continue;
        }
        qsizetype j = i + 1;
        // Without a precision "%f" gives six decimals, as in printf; a point with no digits after
        // it gives none.
        int decimales = 6;
        if (j < FFormato.size() && FFormato.at(j) == QLatin1Char('.')) {
            ++j;
            decimales = 0;
            // Reading stops once the number reaches 10, which keeps the precision below 100;
            // snprintf cuts the result to fit the buffer.
            while (j < FFormato.size() && FFormato.at(j).isDigit() && decimales < 10)
                decimales = decimales * 10 + FFormato.at(j++).digitValue();
        }
        if (j < FFormato.size() && FFormato.at(j) == QLatin1Char('f')) {
            char numero[64];
            std::snprintf(numero, sizeof numero, "%.*f", decimales, FMostrada);
            r += QLatin1String(numero);
            i = j;
        } else {
            r += c;
        }
    }
    return r;
}

void TAdvSmoothProgressBar::setValueFont(const QFont& f)
{
    FFuente = f;
    update();
}

void TAdvSmoothProgressBar::setValueColor(const QColor& c)
{
    FColorTexto = c;
    update();
}

void TAdvSmoothProgressBar::setFillColor(const QColor& c)
{
    FColorRelleno = c;
    update();
}

void TAdvSmoothProgressBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radio = std::min(r.height() / 2, 6.0);
    QPainterPath fondo;
    fondo.addRoundedRect(r, radio, radio);
    p.fillPath(fondo, QColor(0, 0, 0, 60));
    const double rango = std::max(FMinimum, FMaximum) - FMinimum;
    const double parte = rango > 0 ? (FMostrada - FMinimum) / rango : 0;
    if (parte > 0) {
        QRectF lleno = r;
        lleno.setWidth(r.width() * parte);
        QLinearGradient g(lleno.topLeft(), lleno.bottomLeft());
        g.setColorAt(0, FColorRelleno);
        g.setColorAt(1, FColorRelleno.darker(115));
        p.save();
        // The clip gives the rectangular fill the rounded corners of the background; it is lifted
        // before the outline is drawn.
        p.setClipPath(fondo);
        p.fillRect(lleno, g);
        p.restore();
    }
    p.setPen(QColor(0, 0, 0, 90));
    p.drawPath(fondo);
    p.setFont(FFuente);
    p.setPen(FColorTexto);
    p.drawText(rect(), Qt::AlignCenter, texto());
}

} // namespace korvex
