// The grid base: counts and extents, the drawing pass with the focus colours, keys, mouse, wheel, the scroll
// bars on the 0..127 scale, the in-place editor, and the string grid's sparse store.
#include "ApoyoGrids.h"
#include "Galeria.h"

#include "controls/grids/DiagnosisGrids.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace korvex;
using namespace korvex::test;

namespace {

// A string grid that counts its cell drawing.
class GridContador : public TDiagnosisStringGrid {
public:
    using TDiagnosisStringGrid::TDiagnosisStringGrid;
    // Grows once for each DrawCell call, so a test can tell that painting reached the cells even
    // when the pixels are not looked at.
    int dibujos = 0;
    // Column and row of each drawn cell, in drawing order; a cell painted twice is listed twice.
    std::vector<std::pair<int, int>> celdas;
    using TDiagnosisCustomGrid::CellRect;
    using TDiagnosisCustomGrid::UpdateScrollRange;

protected:
    // Records the call before handing it on to the string grid, so the count does not depend on
    // what the inherited drawing does and the picture stays that of the plain grid.
    void DrawCell(int32_t ACol, int32_t ARow, QRect r, TGridDrawState s) override
    {
        ++dibujos;
        celdas.emplace_back(ACol, ARow);
        TDiagnosisStringGrid::DrawCell(ACol, ARow, r, s);
    }
};

// Runs f and turns the exception it throws into text. Handlers are tried in order: a grid error
// gives its bare message, another EKorvex gets the prefix, so a test also checks which kind was
// thrown. Without a throw the result is a null string, which fails against an expected message.
// Other exception types pass through to the test framework.
template <class F> QString mensajeDe(F f)
{
    try {
        f();
    } catch (const EInvalidGridOperation& e) {
        return e.mensaje();
    } catch (const EKorvex& e) {
        return QStringLiteral("EKorvex: ") + e.mensaje();
    }
    return QString();
}

QImage pintar(QWidget& w)
{
    return renderizar(w);
}

} // namespace

// ---- Counts, fixed parts and extents

TEST(GridBase, ValoresInicialesDeUnGridCreadoEnCodigo)
{
    GridContador g;
    EXPECT_EQ(g.ColCount(), 5);
    EXPECT_EQ(g.RowCount(), 5);
    EXPECT_EQ(g.FixedCols(), 1);
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.DefaultColWidth(), 64);
    EXPECT_EQ(g.DefaultRowHeight(), 24);
    EXPECT_EQ(g.Col(), 1);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.FocusColor(), 0);
    EXPECT_EQ(g.FocusFontColor(), 0);
    EXPECT_FALSE(g.DrawFocus());
    EXPECT_FALSE(g.SelectFixedCol());
    EXPECT_EQ(g.Options(), goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect);
    // The starting size is that of the default cells without their lines: 5 x 64 = 320 wide and 5
    // x 24 = 120 high.
    EXPECT_EQ(g.size(), QSize(320, 120));
}

TEST(GridBase, CuentasYFijasConSusTextosDeError)
{
    GridContador g;
    // A count of 0 is raised to 1. The fixed columns must stay below the column count, so the one
    // fixed column goes too.
    g.setColCount(0);
    EXPECT_EQ(g.ColCount(), 1);
    EXPECT_EQ(g.FixedCols(), 0);
    // With one column left, one fixed column is not less than the count. A negative number, tried
    // on the rows below, is refused with the index message instead.
    EXPECT_EQ(mensajeDe([&] { g.setFixedCols(1); }), "Fixed column count must be less than column count");
    EXPECT_EQ(mensajeDe([&] { g.setFixedRows(5); }), "Fixed row count must be less than row count");
    EXPECT_EQ(mensajeDe([&] { g.setFixedRows(-1); }), "Grid index out of range");
    EXPECT_EQ(g.FixedRows(), 1); // unchanged by the failing calls
    g.setRowCount(1);            // not above the fixed rows: one fixed row less
    EXPECT_EQ(g.RowCount(), 1);
    EXPECT_EQ(g.FixedRows(), 0);
}

TEST(GridBase, AnchosFueraDeRangoLeenElDefectoYFallanAlEscribir)
{
    GridContador g;
    // Five columns have the indexes 0..4, so 5 is the first one outside. Reading there answers the
    // default width, while the writes below throw.
    EXPECT_EQ(g.ColWidths(5), 64);
    EXPECT_EQ(g.ColWidths(100), 64);
    EXPECT_EQ(mensajeDe([&] { g.setColWidths(5, 10); }), "Grid index out of range");
    EXPECT_EQ(mensajeDe([&] { g.setRowHeights(5, 10); }), "Grid index out of range");
    EXPECT_EQ(mensajeDe([&] { g.setTabStops(5, false); }), "Grid index out of range");
    // A written width has to survive the growth from 5 to 7 columns; column 6 is new and has only
    // the default to show.
    g.setColWidths(2, 30);
    g.setColCount(7); // new slots get the default
    EXPECT_EQ(g.ColWidths(2), 30);
    EXPECT_EQ(g.ColWidths(6), 64);
    g.setDefaultColWidth(50); // drops the per-column widths
    EXPECT_EQ(g.ColWidths(2), 50);
}

TEST(GridBase, ReducirCuentasLlevaLaCeldaActualALaUltima)
{
    GridContador g;
    g.setRowCount(10);
    // Row 8 no longer exists once the count is 4, so the current cell goes to the last row, 3, and
    // the selection shrinks to that single cell. Its column stays 1.
    g.setRow(8);
    g.setRowCount(4);
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.Selection(), (TGridRect{1, 3, 1, 3}));
}

// ---- Drawing

TEST(GridBase, CeldaSeleccionadaSinFocoEnNegroHastaPonerLosColoresDeFoco)
{
    // The focus colours are left at 0 for the first picture. Zero is black, both for the
    // background and for the text.
    GridContador g;
    g.resize(320, 120);
    g.setCells(1, 1, "XXXX");
    QImage img = pintar(g);
    // Cell (1,1) starts at x 65, y 25 (fixed column and row of 64 x 24 plus one line each), inside the frame.
    const QRect r = g.CellRect(1, 1).translated(g.viewport()->geometry().topLeft());
    // The 2 pixels above 65 and 25 are the frame: CellRect counts from the viewport, while the
    // picture is of the whole widget, hence the translation by the viewport's position.
    EXPECT_EQ(r.topLeft(), QPoint(67, 27));
    EXPECT_EQ(pixel(img, r.left() + 40, r.top() + 20), clBlack);
    EXPECT_EQ(pixel(img, r.left() + 4, r.top() + 6), clBlack); // black text on black
    // Only the colours change between the two pictures, so the same pixel turning from black to
    // blue shows that the selected cell takes its background from the focus colour, even without
    // the focus.
    g.setFocusColor(rgbATColor(0, 0, 255));
    g.setFocusFontColor(clWhite);
    img = pintar(g);
    EXPECT_EQ(pixel(img, r.left() + 40, r.top() + 20), rgbATColor(0, 0, 255));
    // Another scrolled cell is white, a fixed cell the button face.
    const QRect r2 = g.CellRect(2, 2).translated(g.viewport()->geometry().topLeft());
    EXPECT_EQ(pixel(img, r2.left() + 30, r2.top() + 10), clWhite);
    // This point lies in the fixed corner cell (0,0), 2 pixels of frame plus an offset into the
    // cell.
    EXPECT_EQ(pixel(img, 2 + 30, 2 + 10), 0xF0F0F0);
}

TEST(GridBase, SinDibujoPorDefectoSoloDrawCellYLaCeldaDeAnchoCeroNoSeDibuja)
{
    GridContador g;
    // Switching the default drawing off does not stop the DrawCell calls, and the recorded list
    // below relies on that.
    g.setDefaultDrawing(false);
    g.setColWidths(2, 0);
    // Called for its side effect: rendering runs the paint pass that fills celdas. The picture
    // itself is not used.
    const QImage img = pintar(g);
    (void)img;
    for (const auto& [c, r] : g.celdas)
        EXPECT_NE(c, 2);
    // Keeps the loop above from passing on an empty list, which would be the case if nothing had
    // been painted.
    EXPECT_GT(g.dibujos, 0);
}

TEST(GridBase, ConDrawFocusFalsoNoHayRectanguloDeFoco)
{
    VentanaPrueba v;
    GridContador g(v.padre());
    // With the default black focus colour the border pixel would be black with or without the
    // rectangle, so the cell is made white first.
    g.setFocusColor(clWhite);
    g.setFocusFontColor(clBlack);
    g.show();
    v.enfocar(g);
    // The rectangle belongs to a focused grid. Without the focus the first picture would pass for
    // the wrong reason, so the test stops here.
    ASSERT_TRUE(g.hasFocus());
    const QRect r = g.CellRect(1, 1);
    QImage img = pintar(g);
    const QPoint o = g.viewport()->geometry().topLeft();
    // Without the rectangle, the focused cell is the window colour on its border pixels.
    EXPECT_EQ(pixel(img, o.x() + r.left(), o.y() + r.top()), clWhite);
    // The rectangle is dotted: its corner pixel is black and the next one to the right keeps the
    // white of the cell.
    g.setDrawFocus(true);
    img = pintar(g);
    EXPECT_EQ(pixel(img, o.x() + r.left(), o.y() + r.top()), clBlack);
    EXPECT_EQ(pixel(img, o.x() + r.left() + 1, o.y() + r.top()), clWhite);
}

// ---- Keyboard

struct CasoTecla {
    const char* nombre;
    Qt::Key tecla;
    Qt::KeyboardModifiers mods;
    // Added to the default options, not put in their place; an empty value leaves the defaults.
    TGridOptions opciones;
    // Start and expected cell are written column first: {1, 4} is column 1, row 4.
    TGridCoord desde;
    TGridCoord esperado;
};

class TeclasGrid : public ::testing::TestWithParam<CasoTecla> {};

// Each case starts on a fresh grid of columns 0..5 and rows 0..29 with one fixed column and row,
// so the cells the keys can reach run from (1,1) to (5,29).
TEST_P(TeclasGrid, MuevenLaCeldaActual)
{
    const CasoTecla& c = GetParam();
    VentanaPrueba v;
    GridContador g(v.padre());
    g.setRowCount(30);
    g.setColCount(6);
    // The page down case depends on this height: a page is the rows that fit, and here it leads
    // from row 1 to row 4. Another height needs another expected row.
    g.resize(320, 150);
    g.setOptions(g.Options() | c.opciones);
    // Column 3 is taken out of the tab order, so Tab from column 2 lands on 4. The arrow keys are
    // not tested against it.
    g.setTabStops(3, false);
    g.show();
    v.enfocar(g);
    g.setCol(c.desde.X);
    g.setRow(c.desde.Y);
    // One key press per case, sent to the grid itself and not to its viewport.
    QTest::keyClick(&g, c.tecla, c.mods);
    EXPECT_EQ(g.Col(), c.esperado.X) << c.nombre;
    EXPECT_EQ(g.Row(), c.esperado.Y) << c.nombre;
}

// With goRowSelect the column has no meaning of its own, so Right goes down one row and End goes
// to the last row instead of the last column. Tab runs through the rows and wraps: after (5,1)
// comes (1,2), after (5,29) comes (1,1), and Backtab from (1,2) goes back to (5,1).
INSTANTIATE_TEST_SUITE_P(
    Casos, TeclasGrid,
    ::testing::Values(CasoTecla{"abajo", Qt::Key_Down, Qt::NoModifier, {}, {1, 1}, {1, 2}},
                      CasoTecla{"arriba en la primera", Qt::Key_Up, Qt::NoModifier, {}, {1, 1}, {1, 1}},
                      CasoTecla{"derecha", Qt::Key_Right, Qt::NoModifier, {}, {1, 1}, {2, 1}},
                      CasoTecla{"derecha con fila", Qt::Key_Right, Qt::NoModifier, goRowSelect, {1, 1}, {1, 2}},
                      CasoTecla{"fin", Qt::Key_End, Qt::NoModifier, {}, {1, 4}, {5, 4}},
                      CasoTecla{"fin con fila", Qt::Key_End, Qt::NoModifier, goRowSelect, {1, 4}, {1, 29}},
                      CasoTecla{"inicio", Qt::Key_Home, Qt::NoModifier, {}, {4, 4}, {1, 4}},
                      CasoTecla{"ctrl fin", Qt::Key_End, Qt::ControlModifier, {}, {1, 1}, {5, 29}},
                      CasoTecla{"ctrl inicio", Qt::Key_Home, Qt::ControlModifier, {}, {4, 9}, {1, 1}},
                      CasoTecla{"tab salta la columna sin parada", Qt::Key_Tab, Qt::NoModifier, {}, {2, 1}, {4, 1}},
                      CasoTecla{"tab al final de la fila", Qt::Key_Tab, Qt::NoModifier, {}, {5, 1}, {1, 2}},
                      CasoTecla{"tab en la ultima celda", Qt::Key_Tab, Qt::NoModifier, {}, {5, 29}, {1, 1}},
                      CasoTecla{"mayus tab al inicio", Qt::Key_Backtab, Qt::ShiftModifier, {}, {1, 2}, {5, 1}},
                      CasoTecla{"pagina abajo", Qt::Key_PageDown, Qt::NoModifier, {}, {1, 1}, {1, 4}}));

TEST(GridBase, CadaMovimientoDeTeclaLlamaAOnClick)
{
    VentanaPrueba v;
    GridContador g(v.padre());
    int clicks = 0;
    // The three keys take the row from 1 to 2, 3 and back to 2. Each of them really moves the
    // cell, so three calls are due.
    g.OnClick = [&](TDiagnosisCustomGrid*) { ++clicks; };
    g.show();
    v.enfocar(g);
    QTest::keyClick(&g, Qt::Key_Down);
    QTest::keyClick(&g, Qt::Key_Down);
    QTest::keyClick(&g, Qt::Key_Up);
    EXPECT_EQ(clicks, 3);
}

// ---- Mouse and wheel

TEST(GridBase, ClicEnColumnaFijaConSelectFixedCol)
{
    VentanaPrueba v;
    GridContador g(v.padre());
    g.show();
    // Taken from the first grid but used for the second one too: both have the default counts,
    // sizes and position, so the rectangle fits either.
    const QRect fija = g.CellRect(0, 3);
    g.setSelectFixedCol(true);
    // The click goes to the viewport because CellRect gives viewport coordinates.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, fija.center());
    EXPECT_EQ(g.Col(), 0);
    EXPECT_EQ(g.Row(), 3);

    // Without it, the click marks the hot cell pressed (fixed-column clicks on) and calls FixedCellClick.
    GridContador h(v.padre());
    h.setOptions(h.Options() | goFixedColClick);
    h.show();
    std::vector<std::pair<int, int>> clics;
    h.OnFixedCellClick = [&](TDiagnosisCustomGrid*, int32_t c, int32_t r) { clics.emplace_back(c, r); };
    QTest::mouseMove(h.viewport(), fija.center());
    // The hot cell has to be set before the button goes down, since it is the hot cell that
    // MouseDown marks as pressed. The direct call makes sure of it whatever the simulated mouse
    // move delivers.
    h.MouseMove({}, fija.center().x(), fija.center().y());
    EXPECT_EQ(h.HotTrackCell().Coord, (TGridCoord{0, 3}));
    h.MouseDown(Qt::LeftButton, {}, fija.center().x(), fija.center().y());
    EXPECT_TRUE(h.HotTrackCell().Pressed);
    h.MouseUp(Qt::LeftButton, {}, fija.center().x(), fija.center().y());
    // A click on a fixed cell is reported through OnFixedCellClick and leaves the current cell
    // alone.
    EXPECT_EQ(h.Row(), 1);
    // Stops the test before clics[0] is read from an empty vector.
    ASSERT_EQ(clics.size(), 1u);
    EXPECT_EQ(clics[0], std::make_pair(0, 3));
    EXPECT_FALSE(h.HotTrackCell().Pressed);
}

TEST(GridBase, ConFilaCompletaElClicEnColumnaFijaDejaLaPrimeraColumnaNoFija)
{
    VentanaPrueba v;
    GridContador g(v.padre());
    // In row selection the click still picks the row, but the column does not become the fixed
    // one: clicking (0,2) gives (1,2), where the same click without goRowSelect would give column
    // 0.
    g.setOptions(g.Options() | goRowSelect);
    g.setSelectFixedCol(true);
    g.show();
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.CellRect(0, 2).center());
    EXPECT_EQ(g.Col(), 1);
    EXPECT_EQ(g.Row(), 2);
}

TEST(GridBase, ArrastrarSeleccionaUnRangoYVuelveANormal)
{
    VentanaPrueba v;
    GridContador g(v.padre());
    g.show();
    const QPoint a = g.CellRect(1, 1).center(), b = g.CellRect(3, 2).center();
    // The range selection needs goRangeSelect, which is among the default options. The press at
    // (1,1) becomes the anchor, and the auto-scroll runs only until the button is released.
    g.MouseDown(Qt::LeftButton, {}, a.x(), a.y());
    EXPECT_EQ(g.GridState(), TGridState::gsSelecting);
    EXPECT_TRUE(g.autoScrollActivo());
    g.MouseMove({}, b.x(), b.y());
    g.MouseUp(Qt::LeftButton, {}, b.x(), b.y());
    // The rectangle reads left, top, right, bottom: columns 1..3 and rows 1..2, from the anchor to
    // the cell under the release.
    EXPECT_EQ(g.Selection(), (TGridRect{1, 1, 3, 2}));
    EXPECT_EQ(g.GridState(), TGridState::gsNormal);
    EXPECT_FALSE(g.autoScrollActivo());
}

TEST(GridBase, AnchoDeColumnaArrastrandoSuBorde)
{
    VentanaPrueba v;
    GridContador g(v.padre());
    g.setOptions(g.Options() | goColSizing);
    g.show();
    // The border after column 1 lies at x = 65 + 64 = 129; it is caught within 7 pixels starting 3 before.
    g.MouseDown(Qt::LeftButton, {}, 127, 10);
    // The point 127 lies within the catch range 126..132, and y = 10 is in the fixed row. In any
    // other state the rest of the drag would mean something else, so the test stops.
    ASSERT_EQ(g.GridState(), TGridState::gsColSizing);
    g.MouseMove({}, 147, 10);
    g.MouseUp(Qt::LeftButton, {}, 147, 10);
    // The width grows by the distance dragged, 147 - 127 = 20, so 64 becomes 84. The 2 pixels
    // between the press and the border do not count.
    EXPECT_EQ(g.ColWidths(1), 84);
    EXPECT_EQ(g.GridState(), TGridState::gsNormal);
}

TEST(GridBase, LaRuedaMueveLaFilaActualYParaEnLosBordes)
{
    VentanaPrueba v;
    GridContador g(v.padre());
    g.setRowCount(4);
    g.show();
    // One wheel notch is 120 units; a negative value turns the wheel towards the user, which moves
    // down.
    auto rueda = [&](int delta) {
        QWheelEvent e(QPointF(80, 40), g.viewport()->mapToGlobal(QPointF(80, 40)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(g.viewport(), &e);
    };
    for (int i = 0; i < 5; ++i)
        rueda(-120);
    // From row 1 the first two notches reach row 3, the last; the other three have no effect. The
    // top row stays at 1 because all four rows fit. On the way back the movement ends at row 1,
    // above which lies the fixed row.
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.TopRow(), 1);
    for (int i = 0; i < 5; ++i)
        rueda(120);
    EXPECT_EQ(g.Row(), 1);
}

// ---- Scroll bars

TEST(GridBase, PaginaDelPulgarEsClientepor127EntreTotal)
{
    VentanaPrueba v;
    GridContador g(v.padre());
    g.setScrollBars(TScrollStyle::ssVertical);
    // No frame, fixed cells or grid lines: the client height is then exactly 240 and the total
    // exactly 20 x 24, which the arithmetic below needs.
    g.setBorderStyle(TBorderStyle::bsNone);
    g.setFixedCols(0);
    g.setFixedRows(0);
    g.setGridLineWidth(0);
    g.resize(200, 240);
    g.setDefaultRowHeight(24);
    g.setRowCount(20); // 480 pixels: twice the client height
    g.show();
    QApplication::processEvents();
    // 240 * 127 = 30480, divided by 480 and cut down, gives 63. The stored scroll size is one
    // less, 62, so the bar ends at 127 - 62 = 65.
    const int pagina = (240 * 127) / 480;
    EXPECT_EQ(pagina, 63);
    EXPECT_EQ(g.VerticalScrollSize(), pagina - 1);
    EXPECT_EQ(g.verticalScrollBar()->maximum(), 127 - (pagina - 1));
    EXPECT_EQ(g.verticalScrollBar()->pageStep(), pagina);
    // The bottom position scrolls to the last page.
    g.ModifyScrollBar(TScrollBarKind::Vertical, TScrollCode::ThumbPosition, 127 - g.VerticalScrollSize());
    // Ten of the twenty rows show at once, so the last page begins at row 10.
    EXPECT_EQ(g.TopRow(), 10);
    EXPECT_EQ(g.verticalScrollBar()->value(), 65);
}

struct CasoPulgar {
    // Thumb position as it would come from the bar, on the scale 0..116 of this grid.
    int pos;
    int fila;
};
class PulgarGrid : public ::testing::TestWithParam<CasoPulgar> {};

// Thumb positions on a grid of 100 rows of which 10 show: size 11, positions 0..116, rows 0..90.
TEST_P(PulgarGrid, LaPosicionDelPulgarDaLaFilaSuperior)
{
    VentanaPrueba v;
    GridContador g(v.padre());
    g.setScrollBars(TScrollStyle::ssVertical);
    g.setBorderStyle(TBorderStyle::bsNone);
    g.setFixedCols(0);
    g.setFixedRows(0);
    g.setGridLineWidth(0);
    g.resize(200, 100);
    g.setDefaultRowHeight(10);
    g.setRowCount(100);
    g.show();
    QApplication::processEvents();
    // 12700 / 1000 is cut to 12, less one is 11. The cases below are worked out for this size, so
    // another one would make them meaningless.
    ASSERT_EQ(g.VerticalScrollSize(), (100 * 127) / 1000 - 1);
    // Position 58 as an example: 580000 div 116 = 5000, then 5000 * 127 div 10000 = 63, and 63 *
    // 90 / 127 = 44.6 rounds to row 45. Position 1 gives 0.7 of a row and rounds up to 1.
    g.ModifyScrollBar(TScrollBarKind::Vertical, TScrollCode::ThumbTrack, GetParam().pos);
    EXPECT_EQ(g.TopRow(), GetParam().fila) << GetParam().pos;
}

// q = ((p * 10000) div 116) * 127 div 10000; row = MulDiv(q, 90, 127), rounded.
INSTANTIATE_TEST_SUITE_P(Casos, PulgarGrid,
                         ::testing::Values(CasoPulgar{0, 0}, CasoPulgar{1, 1}, CasoPulgar{58, 45},
                                           CasoPulgar{100, 77}, CasoPulgar{115, 89}, CasoPulgar{116, 90}));

TEST(GridBase, ArrastrarElPulgarDesplazaEnVivoSinThumbTracking)
{
    VentanaPrueba v;
    GridContador g(v.padre());
    g.setScrollBars(TScrollStyle::ssVertical);
    g.setFixedRows(0);
    g.setRowCount(100);
    g.resize(200, 150);
    g.show();
    QApplication::processEvents();
    // The option is off on purpose: the vertical bar has to follow the thumb even so.
    ASSERT_FALSE(g.Options() & goThumbTracking);
    QScrollBar* sb = g.verticalScrollBar();
    // Marks the slider as held, so the position changes that follow count as a drag and not as a
    // set value.
    sb->setSliderDown(true);
    sb->setSliderPosition(sb->maximum() / 2);
    const int32_t enMedio = g.TopRow();
    // Halfway along the bar the top row should be a little under 50; the loose bound avoids
    // depending on the exact client height.
    EXPECT_GT(enMedio, 30);
    sb->setSliderPosition(sb->maximum());
    EXPECT_GT(g.TopRow(), enMedio);
    // The drag has to end before the single step is tried, or the bar would still count as held.
    sb->setSliderDown(false);
    // Line steps move by one row and the bar shows the mapped position.
    const int32_t antes = g.TopRow();
    sb->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(g.TopRow(), antes - 1);
}

// The grid's bars keep their painted face: each paints what a plain bar in the same state paints, at every
// position, after the rows and the size change and while disabled (a face kept past a change would show
// the old state), painted first and again from the kept face.
TEST(GridBase, LaBarraPintaLoQueUnaBarraSimpleEnElMismoEstado)
{
    // Wide enough for the grid, 200 pixels, and the plain bar at x = 300 side by side, and high
    // enough for the last step's 500.
    VentanaPrueba v(QSize(400, 600));
    GridContador g(v.padre());
    g.setScrollBars(TScrollStyle::ssVertical);
    g.setFixedRows(0);
    g.setRowCount(100);
    g.resize(200, 400);
    g.show();
    QApplication::processEvents();
    QScrollBar* sb = g.verticalScrollBar();
    ASSERT_TRUE(sb->isVisible());
    QScrollBar simple(Qt::Vertical, v.padre());
    simple.move(300, 0);
    simple.show();
    // Starts from a transparent picture, so a pixel the widget does not paint keeps alpha 0 and
    // shows up in the comparison.
    auto imagen = [](QWidget& w, QWidget::RenderFlags banderas) {
        QImage img(w.size(), QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        w.render(&img, QPoint(), QRegion(), banderas);
        return img;
    };
    // The style paints a bar opaque all over, so the grid's bar keeps its face.
    const QImage sinFondo = imagen(*sb, QWidget::RenderFlags());
    // Rendered without the window background, an alpha of 255 at a pixel can come only from the
    // bar's own painting.
    bool opaca = true;
    for (int y = 0; y < sinFondo.height(); ++y)
        for (int x = 0; x < sinFondo.width(); ++x)
            opaca = opaca && qAlpha(sinFondo.pixel(x, y)) == 255;
    EXPECT_TRUE(opaca);
    struct Paso {
        const char* que;
        std::function<void()> hacer;
    };
    // The steps run in this order and build on each other: 30 rows still need a bar at height 400,
    // and the last step undoes the disabling before it changes the size.
    const std::vector<Paso> pasos = {
        {"top", [] {}},
        {"middle", [&] { g.setTopRow(50); }},
        {"bottom", [&] { g.setTopRow(90); }},
        {"fewer rows", [&] { g.setRowCount(30); }},
        {"disabled", [&] { g.setEnabled(false); }},
        {"taller, enabled", [&] {
             g.setEnabled(true);
             g.resize(200, 500);
         }},
    };
    const QWidget::RenderFlags todo = QWidget::DrawWindowBackground | QWidget::DrawChildren;
    for (const Paso& p : pasos) {
        p.hacer();
        // Lets pending layout and scroll bar updates happen before the state is copied to the
        // plain bar.
        QApplication::processEvents();
        simple.setPalette(sb->palette());
        simple.resize(sb->size());
        // The range has to be set before the value: a Qt slider limits its value to the current
        // range, so a value copied first could be cut.
        simple.setRange(sb->minimum(), sb->maximum());
        simple.setPageStep(sb->pageStep());
        simple.setSingleStep(sb->singleStep());
        simple.setValue(sb->value());
        simple.setEnabled(sb->isEnabled());
        const QImage esperada = imagen(simple, todo);
        EXPECT_EQ(imagen(*sb, todo), esperada) << p.que;
        // The second picture is taken with nothing changed in between, so a wrongly kept face
        // would differ here even if the first painting was right.
        EXPECT_EQ(imagen(*sb, todo), esperada) << p.que << ", from the kept face";
    }
}

TEST(GridBase, SinBarrasNoSeFijaRangoNiTamano)
{
    GridContador g;
    // Both readings are taken before the bars are switched off; they are the values that must
    // remain after 200 rows and a new top row.
    const int32_t tam = g.VerticalScrollSize();
    const int maximo = g.verticalScrollBar()->maximum();
    g.setScrollBars(TScrollStyle::ssNone);
    g.setRowCount(200);
    g.setTopRow(150);
    EXPECT_EQ(g.VerticalScrollSize(), tam);
    EXPECT_EQ(g.verticalScrollBar()->maximum(), maximo);
    EXPECT_EQ(g.verticalScrollBar()->value(), 0);
}

TEST(GridBase, ColumnaUnicaSeDesplazaPorPixeles)
{
    VentanaPrueba v;
    GridContador g(v.padre());
    // A single column cannot be fixed, as the fixed count must stay below the column count, so the
    // whole width of 500 scrolls.
    g.setColCount(1);
    g.setColWidths(0, 500);
    g.setBorderStyle(TBorderStyle::bsNone);
    g.resize(200, 120);
    g.show();
    QApplication::processEvents();
    // Here the bar counts pixels and not the 0..127 scale. ClientWidth is asked for instead of
    // assuming 200, since a vertical bar may take part of the width.
    EXPECT_EQ(g.horizontalScrollBar()->maximum(), 500 - g.ClientWidth());
    // Unlike the vertical bar, this one ignores the thumb while it is dragged unless
    // goThumbTracking is set; only the final position moves the column.
    g.ModifyScrollBar(TScrollBarKind::Horizontal, TScrollCode::ThumbTrack, 40); // no thumb tracking
    EXPECT_EQ(g.ColOffset(), 0);
    g.ModifyScrollBar(TScrollBarKind::Horizontal, TScrollCode::ThumbPosition, 40);
    EXPECT_EQ(g.ColOffset(), 40);
    // The position 0 passed along is not used: Bottom goes to the largest offset.
    g.ModifyScrollBar(TScrollBarKind::Horizontal, TScrollCode::Bottom, 0);
    EXPECT_EQ(g.ColOffset(), 500 - g.ClientWidth());
}

// ---- In-place editor

TEST(GridBase, ElEditorCargaElTextoYLoGuardaConCadaCambio)
{
    VentanaPrueba v;
    GridContador g(v.padre());
    g.setOptions(g.Options() | goEditing);
    g.setCells(1, 1, "abc");
    g.show();
    v.enfocar(g);
    QTest::keyClick(&g, Qt::Key_F2);
    // The editor pointer is checked before it is used in the lines below.
    ASSERT_NE(g.InplaceEditor(), nullptr);
    ASSERT_TRUE(g.InplaceEditor()->Visible());
    EXPECT_EQ(g.InplaceEditor()->text(), "abc");
    EXPECT_EQ(g.InplaceEditor()->geometry(), g.CellRect(1, 1));
    // Puts the caret behind the text and drops any selection, so the typed letters are appended
    // and do not replace \"abc\".
    QTest::keyClick(g.InplaceEditor(), Qt::Key_End);
    QTest::keyClicks(g.InplaceEditor(), "de");
    // The cell already has the new text while the editor is still open: each change is stored, not
    // just the closing one.
    EXPECT_EQ(g.Cells(1, 1), "abcde");
    // A cell written from outside while the editor shows it reloads the editor.
    g.setCells(1, 1, "nuevo");
    EXPECT_EQ(g.InplaceEditor()->text(), "nuevo");
    // Down goes to the grid: the editor is stored and hidden, the next cell is current.
    QTest::keyClick(g.InplaceEditor(), Qt::Key_Down);
    EXPECT_EQ(g.Row(), 2);
    // Leaving the cell stores the editor's text once more, which must be the reloaded one and not
    // the earlier \"abcde\".
    EXPECT_EQ(g.Cells(1, 1), "nuevo");
}

TEST(GridBase, UnCaracterEnElGridAbreElEditor)
{
    VentanaPrueba v;
    GridContador g(v.padre());
    g.setOptions(g.Options() | goEditing);
    g.setCells(2, 1, "viejo");
    g.show();
    v.enfocar(g);
    // The row is already 1, so this makes (2,1), the cell with the old text, the current one.
    g.setCol(2);
    QTest::keyClicks(&g, "x");
    ASSERT_NE(g.InplaceEditor(), nullptr);
    // The character that opens the editor replaces the old text; it is neither lost nor added to
    // \"viejo\".
    EXPECT_EQ(g.Cells(2, 1), "x");
}

// ---- String grid and sparse store

TEST(StringGrid, TextoVacioSinObjetoQuitaElRegistro)
{
    GridContador g;
    g.setCells(3, 1, "a");
    g.setCells(1, 1, "b");
    // The outer index is the row, the inner one the column. Count is the highest used index plus
    // one: column 3 gives 4.
    ASSERT_EQ(g.Data().Get(1)->Count(), 4);
    g.setCells(3, 1, "");
    EXPECT_EQ(g.Cells(3, 1), "");
    // Column 2 was never written, so without column 3 the last used one is column 1 and the count
    // drops to 2.
    EXPECT_EQ(g.Data().Get(1)->Count(), 2);
    // Lives on the stack, so the grid may only keep its address; a grid that deleted its objects
    // would fail here.
    TObject objeto;
    g.setObjects(1, 1, &objeto);
    g.setCells(1, 1, ""); // the object keeps the record
    EXPECT_EQ(g.Objects(1, 1), &objeto);
    EXPECT_EQ(g.Data().Get(1)->Count(), 2);
}

TEST(StringGrid, AddEnUnaVistaDeFila)
{
    GridContador g;
    g.setColCount(3);
    TDiagnosisStringGridStrings& fila = g.Rows(2);
    EXPECT_EQ(fila.Add("uno"), 0);
    // An empty text is stored as one blank. The cell then counts as taken, and the next Add goes
    // on to column 2 instead of filling this one again.
    EXPECT_EQ(fila.Add(""), 1);
    EXPECT_EQ(g.Cells(1, 2), " ");
    EXPECT_EQ(fila.Add("tres"), 2);
    // All three columns are taken, so nothing is added and the result is -1, without an exception.
    EXPECT_EQ(fila.Add("cuatro"), -1);
    EXPECT_EQ(mensajeDe([&] { fila.Insert(0, "x"); }), "Cannot insert or delete rows from grid");
    EXPECT_EQ(mensajeDe([&] { g.Cols(1).Delete(0); }), "Cannot insert or delete rows from grid");
}

TEST(StringGrid, LasListasUsanSeccionesDe16SalvoFilasConMasDe512Columnas)
{
    GridContador g;
    g.setRowCount(1000);
    // Row 900 belongs to section 900 / 16 = 56, yet the section count checked below is 1: the
    // empty sections before it are not counted.
    g.setCells(1, 900, "x");
    EXPECT_EQ(g.Data().Array().SectionSize(), 16);
    EXPECT_EQ(g.Data().Array().Sections(), 1);
    EXPECT_EQ(g.RowViews().Array().SectionSize(), 16);
    EXPECT_EQ(g.Data().Get(900)->List().Array().SectionSize(), 16);
    g.setColCount(600);
    g.setCells(2, 5, "y");
    // The section size is chosen when a row's list is created. Row 5 is first written with 600
    // columns and gets 256; row 900 already had its list and keeps 16.
    EXPECT_EQ(g.Data().Get(5)->List().Array().SectionSize(), 256);
    EXPECT_EQ(g.Data().Get(900)->List().Array().SectionSize(), 16);
}

TEST(StringGrid, ListaDispersaConIndiceNegativo)
{
    TSparseList<int> l(TSPAQuantum::SPASmall);
    // The list throws the general exception and not the grid's own, hence the prefix added by
    // mensajeDe.
    EXPECT_EQ(mensajeDe([&] { l.Put(-3, 1); }), "EKorvex: List index out of bounds (-3)");
    EXPECT_EQ(mensajeDe([&] { (void)l.Get(-1); }), "EKorvex: List index out of bounds (-1)");
    l.Put(40, 7);
    EXPECT_EQ(l.Count(), 41);
    // Inserting at 2 moves everything from there up by one, so the 7 goes from index 40 to 41.
    l.Insert(2, 5);
    EXPECT_EQ(l.Count(), 42);
    EXPECT_EQ(l.Get(41), 7);
    // Takes the inserted 5 out again, which brings the 7 back to 40. Writing 0 there removes the
    // last stored value, and the count falls to 0 instead of staying at 41.
    l.Delete(2);
    l.Put(40, 0);
    EXPECT_EQ(l.Count(), 0);
}

// Row and column operations on a 4 x 4 string grid filled with "c,r"; each case lists column 1 after it.
struct CasoOperacion {
    const char* nombre;
    std::function<void(GridContador&)> operacion;
    // Expected texts of column 1 from top to bottom; the length of the list also checks the row
    // count.
    QStringList columna1;
    // Expected texts of row 1 from left to right, whose length checks the column count in the same
    // way.
    QStringList fila1;
};

class OperacionesStringGrid : public ::testing::TestWithParam<CasoOperacion> {};

TEST_P(OperacionesStringGrid, DatosTrasLaOperacion)
{
    GridContador g;
    g.setColCount(4);
    g.setRowCount(4);
    // Each text names the cell it was written to, so after an operation it tells where the content
    // came from.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            g.setCells(c, r, QStringLiteral("%1,%2").arg(c).arg(r));
    GetParam().operacion(g);
    EXPECT_EQ(g.Cols(1).toStringList(), GetParam().columna1) << GetParam().nombre;
    EXPECT_EQ(g.Rows(1).toStringList(), GetParam().fila1) << GetParam().nombre;
}

// Moving row 2 to 0 gives the row order 2, 0, 1, 3, so row 1 shows the old row 0. Moving column 0
// to 2 gives 1, 2, 0, 3. Deleting shortens the lists, while Clear empties the texts and keeps the
// four rows. A row assigned from two strings changes its first two cells only.
INSTANTIATE_TEST_SUITE_P(
    Casos, OperacionesStringGrid,
    ::testing::Values(
        CasoOperacion{"mover fila 2 a 0", [](GridContador& g) { g.MoveRow(2, 0); },
                      {"1,2", "1,0", "1,1", "1,3"},
                      {"0,0", "1,0", "2,0", "3,0"}},
        CasoOperacion{"mover columna 0 a 2", [](GridContador& g) { g.MoveColumn(0, 2); },
                      {"2,0", "2,1", "2,2", "2,3"},
                      {"1,1", "2,1", "0,1", "3,1"}},
        CasoOperacion{"borrar fila 1", [](GridContador& g) { g.DeleteRow(1); }, {"1,0", "1,2", "1,3"},
                      {"0,2", "1,2", "2,2", "3,2"}},
        CasoOperacion{"borrar columna 1", [](GridContador& g) { g.DeleteColumn(1); }, {"2,0", "2,1", "2,2", "2,3"},
                      {"0,1", "2,1", "3,1"}},
        CasoOperacion{"insertar fila al final", [](GridContador& g) { g.setRowCount(5); },
                      {"1,0", "1,1", "1,2", "1,3", ""},
                      {"0,1", "1,1", "2,1", "3,1"}},
        CasoOperacion{"vaciar una columna", [](GridContador& g) { g.Cols(1).Clear(); }, {"", "", "", ""},
                      {"0,1", "", "2,1", "3,1"}},
        CasoOperacion{"asignar una fila", [](GridContador& g) { g.setRows(1, {"a", "b"}); },
                      {"1,0", "b", "1,2", "1,3"},
                      {"a", "b", "2,1", "3,1"}}));

TEST(StringGrid, UnaVistaObtenidaAntesDeMoverMuestraLaNuevaFila)
{
    GridContador g;
    g.setCells(1, 0, "cero");
    g.setCells(1, 2, "dos");
    // The view is taken before the move and read after it. It must look up row 0 at the moment of
    // reading, not hold on to the texts it had.
    TDiagnosisStringGridStrings& vista0 = g.Rows(0);
    g.MoveRow(2, 0);
    EXPECT_EQ(vista0.Get(1), "dos");
}

// The thumb follows the total height of the rows through every change of the heights: written ones, a
// smaller and a larger row count, a moved row, the default height again. Each step is checked against the
// heights summed row by row.
TEST(GridBase, ElPulgarSigueLaAlturaTotalDeLasFilas)
{
    VentanaPrueba v;
    GridContador g(v.padre());
    g.setScrollBars(TScrollStyle::ssVertical);
    g.setBorderStyle(TBorderStyle::bsNone);
    g.setFixedCols(0);
    g.setFixedRows(0);
    g.setGridLineWidth(0);
    g.resize(200, 240);
    g.setDefaultRowHeight(24);
    g.setRowCount(40);
    g.show();
    QApplication::processEvents();
    // Works out the expected size from the heights read one by one, independently of any total the
    // grid keeps. For 40 rows of 24 the total is 960: 30480 / 960 = 31, less one is 30. The
    // product is taken in 64 bits and the result limited to 0..126.
    auto comprobar = [&](const char* paso) {
        int64_t total = 0;
        for (int r = 0; r < g.RowCount(); ++r)
            total += g.RowHeights(r);
        const int cliente = g.viewport()->height();
        const int tam = std::clamp(int((int64_t(cliente) * 127) / total) - 1, 0, 126);
        EXPECT_EQ(g.VerticalScrollSize(), tam) << paso;
    };
    comprobar("default heights");
    // Fourteen rows, 0 to 39 in steps of 3, become 60 high. The total is 14 * 60 + 26 * 24 = 1464,
    // and the size falls to 19.
    for (int r = 0; r < 40; r += 3)
        g.setRowHeights(r, 60);
    comprobar("written heights");
    g.setRowCount(25);
    comprobar("fewer rows");
    g.setRowCount(70);
    comprobar("more rows");
    // A move changes the order of the heights but not their sum, so the size must stay as it was.
    g.MoveRow(0, 60);
    comprobar("a moved row");
    // Written after the move, this must replace the height that row 60 has now, not the one stored
    // there before.
    g.setRowHeights(60, 200);
    comprobar("a moved row written");
    g.setDefaultRowHeight(12);
    comprobar("default height again");
}

// A long list scrolls one row per step whatever the 0..127 scale of its scroll bar: a wheel notch and a line
// step of the bar each move the top row by one.
TEST(GridBase, UnaListaLargaSeDesplazaUnaFilaPorPaso)
{
    VentanaPrueba v;
    GridContador g(v.padre());
    g.setScrollBars(TScrollStyle::ssVertical);
    g.setFixedCols(0);
    g.setFixedRows(0);
    g.resize(200, 240);
    g.setDefaultRowHeight(24);
    g.setRowCount(100000);
    g.show();
    QApplication::processEvents();
    // The page is far below one unit of the scale, so the size less one would be negative and is
    // held at 0.
    EXPECT_EQ(g.VerticalScrollSize(), 0);
    // One unit of the bar stands for nearly 800 rows here, so a step that went through the bar's
    // value could not move by a single row.
    g.setTopRow(500);
    g.ModifyScrollBar(TScrollBarKind::Vertical, TScrollCode::LineDown, 0);
    EXPECT_EQ(g.TopRow(), 501);
    // The same step as above, this time through the bar itself, which must end in the same row
    // movement.
    g.verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(g.TopRow(), 502);
    g.verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(g.TopRow(), 501);
}
