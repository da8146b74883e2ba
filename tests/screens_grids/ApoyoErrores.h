// The fault grid in a window, laid out as the fault-code screen lays it out (header row, code, description,
// presence and occurrence columns, one parent style), with helpers that add faults and read pixels.
#pragma once

#include "screens/diagnosis/grids/errores/Unit_ListGridErrores.h"

#include "ApoyoOverview.h"

#include <QTest>

namespace korvex::test {

namespace fe = korvex::errores;

// The grid is a child of ventana, so Qt deletes it together with the window and the plain pointer
// needs no cleanup. The constructor leaves the window active but the grid without focus; a test
// that needs focus calls enfocar.
struct VentanaErrores {
    explicit VentanaErrores(QSize tam = QSize(700, 300))
    {
        ventana.resize(tam);
        grid = new fe::TListGridErrores(&ventana);
        grid->setGeometry(0, 0, tam.width(), tam.height());
        ventana.show();
        ventana.activateWindow();
        // Makes the window active for Qt directly, because a later setFocus has an effect only in
        // an active window.
        QApplication::setActiveWindow(&ventana);
        QApplication::processEvents();
        grid->clearFocus();
        QApplication::processEvents();
    }
    void enfocar()
    {
        grid->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }
    // fila is a grid row, so with the header at row 0 the first fault is row 1. Mouse events go to
    // the viewport, whose coordinates CellRect uses.
    void click(int col, int fila)
    {
        const QPoint p = grid->CellRect(col, fila).center();
        QTest::mouseMove(grid->viewport(), p);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, p);
        QApplication::processEvents();
    }
    void dobleClick(int col, int fila)
    {
        const QPoint p = grid->CellRect(col, fila).center();
        QTest::mouseMove(grid->viewport(), p);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, p);
        QApplication::processEvents();
    }
    // Keys go to the grid itself, unlike mouse events, which go to its viewport.
    void tecla(int k)
    {
        QTest::keyClick(grid, Qt::Key(k));
        QApplication::processEvents();
    }
    QWidget ventana;
    fe::TListGridErrores* grid = nullptr;
};

// Colours are stored as 0x00BBGGRR, so kAzulFoco has red 0x40, green 0x80 and blue 0xC0.
constexpr TColor kGrisPadre = 0x00D8D8D8;
constexpr TColor kLetraPadre = 0x00696969;
constexpr TColor kAzulFoco = 0x00C08040;

// The screen's layout: white rows, black lines, a bold 16 px Arial, white text on blue for the selection.
inline void disponerErrores(fe::TListGridErrores& g)
{
    g.setOptions(TGridOptions(goFixedVertLine) | goFixedHorzLine | goVertLine | goHorzLine | goRowSelect);
    g.setDefaultRowHeight(28);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(16);
    g.setFont(f);
    g.setFontColor(clBlack);
    g.setColor(clWhite);
    g.setColorOther(0x00F0F0F0);
    g.setHeadColor(clWhite);
    g.colorLetraCabecera = clBlack;
    g.setFocusColor(kAzulFoco);
    g.setFocusFontColor(clWhite);
    g.setOpenRootSimpleClick(true);
    // The last two arguments are the margin and the width; -1 is passed for columns whose width is
    // not fixed.
    g.anadirColumna(std::make_shared<fe::TColumna>("Code", fe::acCentrar, fe::tcTamanoFijo, 5, 120));
    g.anadirColumna(std::make_shared<fe::TColumna>("Description", fe::acIzquierda, fe::tcAjustada, 5, -1));
    // The presence text is compared with these three words to choose its colour; a text that
    // matches none of them keeps the normal font colour.
    auto s = std::make_shared<fe::TColumna>("Presence", fe::acCentrar, fe::tcSemaforo, 5, 110);
    s->setValorTrueSemaforo("Stored");
    s->setValorFalseSemaforo("Present");
    s->setValorOthersSemaforo("Other");
    g.anadirColumna(s);
    g.anadirColumna(std::make_shared<fe::TColumna>("Occ.", fe::acCentrar, fe::tcAjustadaTexto, 5, -1));
    // Only one parent style is added, so it serves the top level and a parent one level down has
    // none.
    g.anadirEstiloPadre(std::make_shared<fe::TParentStyle>(kLetraPadre, kGrisPadre, kGrisPadre, true, true));
}

// The values follow the column order: 0 code, 1 description, 2 presence, 3 occurrences. The fifth
// value, "0", has no column in this layout.
inline fe::TObjetoGridSimplePtr fila(const QString& codigo, const QString& descripcion,
                                     const QString& presencia = "Present", const QString& ocurrencia = "1")
{
    auto f = std::make_shared<fe::TObjetoGridSimple>(1, codigo);
    f->addValor(descripcion);
    f->addValor(presencia);
    f->addValor(ocurrencia);
    f->addValor("0");
    return f;
}

inline QStringList codigos(const fe::TListGridErrores& g)
{
    QStringList r;
    // getObjeto expects a grid row, so the fixed header rows are added to the object index.
    for (int i = 0; i < g.countObjetos(); ++i)
        r << g.getObjeto(i + g.FixedRows())->getValor(0);
    return r;
}

inline QImage pintarErrores(fe::TListGridErrores& g)
{
    QApplication::processEvents();
    QImage img(g.size(), QImage::Format_RGB32);
    // Magenta is not used by the layout, so any pixel still magenta after rendering was not
    // painted by the grid.
    img.fill(Qt::magenta);
    g.render(&img);
    return img;
}

inline QRect celdaErrores(fe::TListGridErrores& g, int col, int fila)
{
    // CellRect is relative to the viewport while the picture covers the whole widget, so the
    // viewport's offset is added.
    return g.CellRect(col, fila).translated(g.viewport()->geometry().topLeft());
}

} // namespace korvex::test
