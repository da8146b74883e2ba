// Helpers of the button tests: mouse events sent to a control as the window system delivers them,
// a window holding the buttons, plain pictures of one colour.
#pragma once

#include "ApoyoGrids.h"

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QMouseEvent>
#include <QPointF>
#include <QScreen>
#include <QWidget>

namespace korvex::test {

inline void enviarRaton(QWidget& w, QEvent::Type tipo, int x, int y, Qt::MouseButton boton = Qt::LeftButton)
{
    const QPointF local(x, y);
    const QPointF global = w.mapToGlobal(local);
    const Qt::MouseButtons pulsados = tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(boton);
    QMouseEvent e(tipo, local, local, global, tipo == QEvent::MouseMove ? Qt::NoButton : boton, pulsados,
                  Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}
inline void pulsar(QWidget& w, int x, int y) { enviarRaton(w, QEvent::MouseButtonPress, x, y); }
inline void mover(QWidget& w, int x, int y) { enviarRaton(w, QEvent::MouseMove, x, y); }
inline void soltar(QWidget& w, int x, int y) { enviarRaton(w, QEvent::MouseButtonRelease, x, y); }
inline void dobleClick(QWidget& w, int x, int y) { enviarRaton(w, QEvent::MouseButtonDblClick, x, y); }
// A whole click at (x, y): press and release.
inline void clic(QWidget& w, int x = 5, int y = 5)
{
    pulsar(w, x, y);
    soltar(w, x, y);
}

// The cursor on a point of the screen that no shown window covers (the hover tests read the real cursor
// position). A point off the screen will not do: a real X server keeps the cursor on the screen.
inline void cursorFuera()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    const QRect pantalla = s ? s->geometry() : QRect(0, 0, 640, 480);
    auto cubierto = [](const QPoint& p) {
        for (const QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->frameGeometry().adjusted(-1, -1, 1, 1).contains(p))
                return true;
        return false;
    };
    for (const QPoint& p : {pantalla.bottomRight(), pantalla.bottomLeft(), pantalla.topRight(), pantalla.center(),
                            pantalla.topLeft()}) {
        if (!cubierto(p)) {
            QCursor::setPos(p);
            QApplication::processEvents();
            return;
        }
    }
    QCursor::setPos(pantalla.bottomRight());
    QApplication::processEvents();
}

inline QImage imagenLisa(int w, int h, QRgb color)
{
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(color);
    return img;
}

} // namespace korvex::test
