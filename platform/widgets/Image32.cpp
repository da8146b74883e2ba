/*
 * Draws a picture centred, either at its own size or fitted to the control. tamanoDibujo decides
 * the size, and both the position and the pixels follow from it. imagenDibujada scales on demand
 * and keeps the copy in escalada_, which the setters empty whenever the picture, the mode or the
 * resampler changes.
 */
#include "platform/widgets/Image32.h"

#include <QPainter>
#include <QResizeEvent>

#include <algorithm>

namespace korvex::platform {

TImage32::TImage32(QWidget* padre) : QWidget(padre)
{
    setAttribute(Qt::WA_TranslucentBackground, false);
}

void TImage32::setImagen(const QImage& imagen)
{
    // The bitmap object is replaced below, so its resampler is carried over to the new one.
    const graphics32::TResampler r = bitmap_.Resampler();
    bitmap_ = imagen.isNull() ? graphics32::TBitmap32() : graphics32::TBitmap32(imagen);
    bitmap_.setResampler(r);
    escalada_ = QImage();
    update();
}

void TImage32::setScaleMode(TScaleMode modo)
{
    if (modo_ == modo)
        return;
    modo_ = modo;
    escalada_ = QImage();
    update();
}

void TImage32::setResampler(const graphics32::TResampler& resampler)
{
    if (bitmap_.Resampler() == resampler)
        return;
    bitmap_.setResampler(resampler);
    escalada_ = QImage();
    update();
}

QSize TImage32::tamanoDibujo() const
{
    if (bitmap_.Empty())
        return {};
    const QSize propio(bitmap_.Width(), bitmap_.Height());
    if (modo_ == TScaleMode::smNormal || width() < 1 || height() < 1)
        return propio;
    // Fitted into the control with the aspect kept; at least one pixel each way.
    const double f = std::min(double(width()) / propio.width(), double(height()) / propio.height());
    // Adding 0.5 rounds to the nearest pixel: a 400 x 300 picture in a 200 x 200 control gets 200
    // x 150.
    return {std::max(1, int(propio.width() * f + 0.5)), std::max(1, int(propio.height() * f + 0.5))};
}

QRect TImage32::rectanguloDibujo() const
{
    const QSize t = tamanoDibujo();
    if (t.isEmpty())
        return {};
    return {(width() - t.width()) / 2, (height() - t.height()) / 2, t.width(), t.height()};
}

QImage TImage32::imagenDibujada()
{
    const QSize t = tamanoDibujo();
    if (t.isEmpty())
        return {};
    // At its own size the picture needs no resampling and no cached copy.
    if (t == QSize(bitmap_.Width(), bitmap_.Height()))
        return bitmap_.imagen();
    // The size is compared too, so a copy made for another size is not reused.
    if (escalada_.isNull() || tamanoEscalada_ != t) {
        graphics32::TBitmap32 destino;
        destino.SetSize(t.width(), t.height());
        destino.Draw(QRect(QPoint(0, 0), t), QRect(0, 0, bitmap_.Width(), bitmap_.Height()), bitmap_);
        escalada_ = destino.imagen();
        tamanoEscalada_ = t;
    }
    return escalada_;
}

void TImage32::paintEvent(QPaintEvent*)
{
    const QImage img = imagenDibujada();
    if (img.isNull())
        return;
    QPainter p(this);
    p.drawImage(rectanguloDibujo().topLeft(), img);
}

void TImage32::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (modo_ == TScaleMode::smResize)
        escalada_ = QImage();
}

} // namespace korvex::platform
