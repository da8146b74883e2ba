/*
 * Paints one frame cut from a horizontal sheet, keeping the index within the frame count so that
 * the cut stays inside the picture.
 */
#include "platform/widgets/AnimadorSprites.h"

#include <QPainter>

namespace korvex {

TAnimadorSprites::TAnimadorSprites(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void TAnimadorSprites::setImagen(const QImage& hoja, int numFrames)
{
    hoja_ = hoja;
    numFrames_ = numFrames < 1 ? 1 : numFrames;
    // Wraps the current index again for the new count: index 7 with 4 frames becomes 3.
    setFrameIndex(indice_);
    update();
}

void TAnimadorSprites::setFrameIndex(int indice)
{
    // The remainder of a negative number is negative in C++, hence the second modulo: -1 of 4
    // gives 3.
    const int i = ((indice % numFrames_) + numFrames_) % numFrames_;
    if (i == indice_)
        return;
    indice_ = i;
    update();
}

void TAnimadorSprites::paintEvent(QPaintEvent*)
{
    if (hoja_.isNull())
        return;
    const int ancho = hoja_.width() / numFrames_;
    if (ancho <= 0)
        return;
    QPainter p(this);
    const QRect origen(indice_ * ancho, 0, ancho, hoja_.height());
    // The frame is centred in the control at its own size.
    const QRect destino((width() - ancho) / 2, (height() - hoja_.height()) / 2, ancho, hoja_.height());
    p.drawImage(destino, hoja_, origen);
}

} // namespace korvex
