// The stand-in of the original's splitter between two panes: a QSplitter whose handle draws a picture
// (stretched over the handle) and which keeps the width of its first pane inside limits that the screen
// sets after each layout.
#pragma once

#include <QImage>
#include <QSplitter>
#include <QSplitterHandle>

namespace korvex::platform {

class TRxSplitterHandle : public QSplitterHandle {
    Q_OBJECT
public:
    TRxSplitterHandle(Qt::Orientation o, QSplitter* parent) : QSplitterHandle(o, parent) {}
    void setImagen(const QImage& imagen)
    {
        imagen_ = imagen;
        update();
    }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QImage imagen_;
};

class TRxSplitter : public QSplitter {
    Q_OBJECT
public:
    explicit TRxSplitter(QWidget* parent = nullptr);

    // The picture of the handle.
    void setImagen(const QImage& imagen);
    QImage imagen() const { return imagen_; }
    // The first pane may not grow beyond `maximo` nor shrink below `minimo` pixels.
    void setLimites(int minimo, int maximo);
    int minimo() const { return minimo_; }
    int maximo() const { return maximo_; }
    // Gives the first pane this width (kept inside the limits); the second pane takes the rest.
    void setAnchoPrimero(int ancho);
    int anchoPrimero() const;

protected:
    QSplitterHandle* createHandle() override;

private:
    QImage imagen_;
    int minimo_ = 0;
    int maximo_ = QWIDGETSIZE_MAX;
};

} // namespace korvex::platform
