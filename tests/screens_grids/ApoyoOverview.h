// The system-overview grid laid out as the identification and overview screens lay it out, with helpers
// that add groups, systems and faults the way a scan does, and that read rendered pixels.
#pragma once

#include "screens/diagnosis/grids/overview/Unit_ListGridSimpleOverviewSimple.h"

#include "common/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace korvex::test {

using overview::TColumna;
using overview::TListGridSimpleOverviewSimple;
using overview::TObjetoGridSimple;
using overview::TObjetoGridSimplePtr;
using overview::TParentStyle;

constexpr TColor kAzulGrupo = 0x007D4F20;     // #204F7D
constexpr TColor kGrisSistema = 0x00EBEBEB;
constexpr TColor kColorBotonAbierto = 0x00A05030; // the "hide faults" picture
constexpr TColor kColorBotonCerrado = 0x00F0E0C8; // the "show faults" picture
constexpr TColor kColorRaizAbierta = 0x0000A000;  // the open-row icon
constexpr TColor kColorRaizCerrada = 0x000000C0;  // the closed-row icon

inline QColor qc(TColor c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

inline TColor tc(QRgb p)
{
    return TColor(qRed(p) | (qGreen(p) << 8) | (qBlue(p) << 16));
}

inline QImage imagenLlena(int w, int h, TColor c)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(qc(c));
    return img;
}

// An 11 x 11 tree icon: a 7 x 7 square of the colour on white, the see-through colour of its corner.
inline QImage icono(TColor c)
{
    QImage img = imagenLlena(11, 11, clWhite);
    for (int y = 2; y < 9; ++y)
        for (int x = 2; x < 9; ++x)
            img.setPixelColor(x, y, qc(c));
    return img;
}

// A window that holds the grid and can give it the input focus.
struct VentanaGrid {
    explicit VentanaGrid(QSize tam = QSize(700, 400))
    {
        ventana.resize(tam);
        grid = new TListGridSimpleOverviewSimple(&ventana);
        grid->setGeometry(0, 0, tam.width(), tam.height());
        ventana.show();
        ventana.activateWindow();
        QApplication::setActiveWindow(&ventana);
        QApplication::processEvents();
        // The grid takes the focus only when a test gives it.
        grid->clearFocus();
        QApplication::processEvents();
    }
    void enfocar()
    {
        grid->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }
    QWidget ventana;
    TListGridSimpleOverviewSimple* grid = nullptr;
};

// The screens' layout: no fixed rows, a vertical scroll bar, no grid lines, white, 27-pixel rows, Arial
// 12 px, white selected text, a bold button font, the four pictures, a name column and the button column.
inline void disponerComoPantalla(TListGridSimpleOverviewSimple& g, bool columnaTexto = false)
{
    g.setFixedRows(0);
    g.setScrollBars(TScrollStyle::ssVertical);
    g.setOptions({});
    g.setColor(clWhite);
    g.setDefaultRowHeight(27);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(12);
    g.setFont(f);
    g.setFocusColor(0x00C08040);
    g.setFocusFontColor(clWhite);
    QFont boton(QStringLiteral("Arial"));
    boton.setPixelSize(12);
    boton.setBold(true);
    g.setFontButton(boton);
    const QImage abrir = imagenLlena(150, 21, kColorBotonCerrado), cerrar = imagenLlena(150, 21, kColorBotonAbierto);
    const QImage raizA = icono(kColorRaizCerrada), raizC = icono(kColorRaizAbierta);
    g.setIconOpenError(&abrir);
    g.setIconCloseError(&cerrar);
    g.setIconRootOpen(&raizA);
    g.setIconRootClose(&raizC);
    g.setErrorPresente(QStringLiteral("Presente"));
    g.setErrorNoPresente(QStringLiteral("No presente"));
    g.setErrorOthers(QStringLiteral("Intermitente"));
    g.setMostrarErrores(QStringLiteral("Mostrar errores"));
    g.setOcultarErrores(QStringLiteral("Ocultar errores"));
    g.anadirColumna(std::make_shared<TColumna>(QString(), overview::acIzquierda, overview::tcAjustada, 5, -1));
    g.anadirColumna(std::make_shared<TColumna>(QString(), overview::acCentrar, overview::tcTamanoFijo, 5, 160));
    if (columnaTexto)
        g.anadirColumna(std::make_shared<TColumna>(QString(), overview::acIzquierda, overview::tcAjustadaTexto, 5, -1));
    g.anadirEstiloPadre(std::make_shared<TParentStyle>(clWhite, clWhite, kAzulGrupo, false, true, 10));
    g.anadirEstiloPadre(std::make_shared<TParentStyle>(clBlack, clWhite, kGrisSistema, false, false, 9));
    g.anadirEstiloPadre(std::make_shared<TParentStyle>(clBlack, clWhite, clWhite, false, false, 9));
}

// The grid row that shows a row object, -1 when it is not listed.
inline int indice(const TListGridSimpleOverviewSimple& g, const TObjetoGridSimplePtr& o)
{
    for (int i = 0; i < g.countObjetos(); ++i)
        if (g.getObjeto(i + g.FixedRows()) == o)
            return i + g.FixedRows();
    return -1;
}

// The names (text 0) of the listed rows, top to bottom.
inline QStringList nombres(const TListGridSimpleOverviewSimple& g)
{
    QStringList r;
    for (int i = 0; i < g.countObjetos(); ++i)
        r << g.getObjeto(i + g.FixedRows())->getValor(0);
    return r;
}

inline TObjetoGridSimplePtr grupo(TListGridSimpleOverviewSimple& g, const QString& nombre)
{
    auto fila = std::make_shared<TObjetoGridSimple>(1, nombre);
    fila->addValor(QString());
    g.anadirObjeto(fila, true);
    g.updateObjetosTopRow(fila);
    return fila;
}

inline TObjetoGridSimplePtr sistema(TListGridSimpleOverviewSimple& g, const TObjetoGridSimplePtr& padre,
                                    const QString& nombre, const QString& fabricante = QStringLiteral("Fabricante"))
{
    auto fila = std::make_shared<TObjetoGridSimple>(2, nombre);
    fila->addValor(QString());
    fila->addValor(fabricante);
    padre->addChild(fila);
    g.cambiarEstadoObjectoSeleccionadoNewDinamico(indice(g, padre), fila, false);
    return fila;
}

inline TObjetoGridSimplePtr error(TListGridSimpleOverviewSimple& g, const TObjetoGridSimplePtr& padre,
                                  const QString& codigo, const QString& descripcion, const QString& presencia,
                                  const QString& ocurrencia = QStringLiteral("1"))
{
    auto fila = std::make_shared<TObjetoGridSimple>(3, codigo);
    fila->addValor(descripcion);
    fila->addValor(presencia);
    fila->addValor(ocurrencia);
    padre->addChild(fila);
    g.cambiarEstadoObjectoSeleccionadoNewDinamico(indice(g, padre), fila, false);
    return fila;
}

inline TObjetoGridSimplePtr mensaje(TListGridSimpleOverviewSimple& g, const TObjetoGridSimplePtr& padre,
                                    const QString& texto)
{
    auto fila = std::make_shared<TObjetoGridSimple>(3, texto);
    padre->addChild(fila);
    g.cambiarEstadoObjectoSeleccionadoNewDinamico(indice(g, padre), fila, false);
    return fila;
}

// The grid as shown: its viewport painted into an image of the grid's size.
inline QImage pintar(TListGridSimpleOverviewSimple& g)
{
    QApplication::processEvents();
    QImage img(g.size(), QImage::Format_RGB32);
    img.fill(Qt::magenta);
    g.render(&img);
    return img;
}

// A cell's rectangle in the rendered image.
inline QRect celda(TListGridSimpleOverviewSimple& g, int col, int fila)
{
    return g.CellRect(col, fila).translated(g.viewport()->geometry().topLeft());
}

// Pixels of a rectangle whose colour is within `tol` of a colour on each channel.
inline int contar(const QImage& img, const QRect& r, TColor color, int tol = 0)
{
    int n = 0;
    const QColor k = qc(color);
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = img.pixel(x, y);
            if (std::abs(qRed(p) - k.red()) <= tol && std::abs(qGreen(p) - k.green()) <= tol &&
                std::abs(qBlue(p) - k.blue()) <= tol)
                ++n;
        }
    return n;
}

// The smallest rectangle holding every pixel of `r` that differs from the background colour.
inline QRect tinta(const QImage& img, const QRect& r, TColor fondo)
{
    QRect t;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (tc(img.pixel(x, y)) != fondo)
                t |= QRect(x, y, 1, 1);
    return t;
}

// A text drawn alone in a font, cut to its ink.
// With a width, the text is centred in a box of that width, as a centred column draws it.
inline QImage tintaTexto(const QString& texto, const QFont& f, TColor color, TColor fondo, int anchoCentrado = 0)
{
    QImage img(600, 60, QImage::Format_RGB32);
    img.fill(qc(fondo));
    {
        QPainter p(&img);
        p.setFont(f);
        p.setPen(qc(color));
        if (anchoCentrado > 0)
            p.drawText(QRect(10, 10, anchoCentrado, 40), Qt::AlignHCenter | Qt::AlignTop, texto);
        else
            p.drawText(QRect(10, 10, 580, 40), Qt::AlignLeft | Qt::AlignTop, texto);
    }
    return img.copy(tinta(img, img.rect(), fondo));
}

inline QString carpetaPantallasGrids()
{
    const QString carpeta = QDir(binDir() + "/..").absolutePath() + "/screens/grids/";
    QDir().mkpath(carpeta);
    return carpeta;
}

} // namespace korvex::test
