// The frame animator of the wait panels: a picture made of equal frames side by side (a sprite sheet)
// of which one is shown, the one whose index the caller sets. It has no timer of its own: the owner
// steps the index on its timer.
#pragma once

#include <QImage>
#include <QWidget>

namespace korvex {

class TAnimadorSprites : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int FrameIndex READ FrameIndex WRITE setFrameIndex)
public:
    explicit TAnimadorSprites(QWidget* parent = nullptr);

    // The sheet and its number of frames (at least 1); the frames are sheet width / frames wide and as
    // high as the sheet. An empty picture draws nothing.
    void setImagen(const QImage& hoja, int numFrames);
    const QImage& imagen() const { return hoja_; }
    int NumFrames() const { return numFrames_; }

    // The frame shown: 0 to NumFrames - 1; a value outside is taken modulo the frame count.
    int FrameIndex() const { return indice_; }
    void setFrameIndex(int indice);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QImage hoja_;
    int numFrames_ = 1;
    int indice_ = 0;
};

} // namespace korvex
