// Our stand-in for the picture kit's image control: a 32-bit picture drawn centred at its own size, or
// scaled to fit the control (aspect kept) through the bitmap's resampler. The scaled copy is kept until
// the picture, the resampler or the control's size changes, so repaints cost a blit.
#pragma once

#include "platform/graphics32/Bitmap32.h"

#include <QImage>
#include <QWidget>

namespace korvex::platform {

class TImage32 : public QWidget {
    Q_OBJECT
public:
    enum class TScaleMode { smNormal, smResize };

    explicit TImage32(QWidget* padre = nullptr);

    // The picture shown; a null picture clears the control.
    void setImagen(const QImage& imagen);
    void Clear() { setImagen(QImage()); }
    bool Empty() const { return bitmap_.Empty(); }
    const graphics32::TBitmap32& Bitmap() const { return bitmap_; }

    TScaleMode ScaleMode() const { return modo_; }
    void setScaleMode(TScaleMode modo);
    void setResampler(const graphics32::TResampler& resampler);

    // The picture as drawn at the control's present size (scaled when the mode asks for it).
    QImage imagenDibujada();
    // Where that picture stands inside the control.
    QRect rectanguloDibujo() const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QSize tamanoDibujo() const;

    graphics32::TBitmap32 bitmap_;
    TScaleMode modo_ = TScaleMode::smNormal;
    QImage escalada_;
    QSize tamanoEscalada_;
};

} // namespace korvex::platform
