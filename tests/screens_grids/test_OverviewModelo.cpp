// The system-overview grid's rows, tree operations, selection, keys and mouse, as the screens use them.
#include "ApoyoOverview.h"

#include "foundation/widgets/UtilsTexto.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QTest>

using namespace korvex;
using namespace korvex::test;

namespace {

// Two groups: A with systems A1 (faults a1, a2) and A2 (fault a3), B with system B1 (fault b1).
struct Vehiculo {
    // The reference g below is bound from v.grid, and members are initialised in declaration
    // order, so v has to stay declared above g.
    VentanaGrid v;
    TListGridSimpleOverviewSimple& g = *v.grid;
    TObjetoGridSimplePtr A, A1, A2, B, B1;
    Vehiculo()
    {
        disponerComoPantalla(g);
        // The order of these calls fixes the row numbers that the tests use as plain literals.
        // With everything open the list reads A, A1, a1, a2, A2, a3, B, B1, b1 at rows 0 to 8, and
        // with the systems closed it reads A, A1, A2, B, B1 at rows 0 to 4. Adding or moving a row
        // here shifts those literals.
        A = grupo(g, "A");
        A1 = sistema(g, A, "A1");
        error(g, A1, "a1", "Sensor de presion", "1");
        error(g, A1, "a2", "Valvula", "0");
        A2 = sistema(g, A, "A2");
        error(g, A2, "a3", "Tension baja", "2");
        B = grupo(g, "B");
        B1 = sistema(g, B, "B1");
        error(g, B1, "b1", "Sin respuesta", "1");
    }
    // Takes the column before the row. The cell's centre is worked out at the moment of the click,
    // so a row that moved through earlier opening or closing is still hit at its present place.
    // The mouse events go to the viewport, whereas tecla sends keys to the grid itself.
    void click(int col, int fila)
    {
        const QPoint p = g.CellRect(col, fila).center();
        QTest::mouseMove(g.viewport(), p);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, p);
        // Handles what the click left in the event queue, so that the caller's next check sees the
        // settled grid.
        QApplication::processEvents();
    }
    void tecla(int k)
    {
        QTest::keyClick(&g, Qt::Key(k));
        QApplication::processEvents();
    }
};

} // namespace

TEST(OverviewModelo, UnaFilaNuevaQuedaTrasLosErroresDeSuPadreYAntesDelSiguiente)
{
    struct Caso {
        const char* padre;
        const char* nueva;
        QStringList lista;
    };
    // A new fault goes behind its system's own faults, so a9 lands after a2 and before A2. A new
    // system goes behind the whole subtree of its group, so A9 lands after a3, the last fault of
    // A2, and before B. The third case has no following row and ends the list.
    const Caso casos[] = {
        {"A1", "a9", {"A", "A1", "a1", "a2", "a9", "A2", "a3", "B", "B1", "b1"}},
        {"A", "A9", {"A", "A1", "a1", "a2", "A2", "a3", "A9", "B", "B1", "b1"}},
        {"B1", "b9", {"A", "A1", "a1", "a2", "A2", "a3", "B", "B1", "b1", "b9"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nueva);
        Vehiculo v;
        // The parent is found by its visible name. indexOf gives -1 for a name that is not listed,
        // so a case must name a row that is on show when everything is open.
        const TObjetoGridSimplePtr padre = v.g.getObjeto(int(nombres(v.g).indexOf(c.padre)));
        // The parent's level picks the helper: a group at level 0 receives a system, and a system
        // receives a fault. The check on nivel further down relies on this, as the new row must
        // sit exactly one level deeper.
        if (padre->nivel == 0)
            sistema(v.g, padre, c.nueva);
        else
            error(v.g, padre, c.nueva, "Nueva", "1");
        EXPECT_EQ(nombres(v.g), c.lista);
        EXPECT_EQ(v.g.RowCount(), c.lista.size());
        EXPECT_EQ(v.g.getObjeto(int(c.lista.indexOf(c.nueva)))->nivel, padre->nivel + 1);
        // Every row keeps its own height where the insertion moved it; a fault below a fault shares a line.
        const int alto = std::max(27, QFontMetrics(v.g.font()).height() + 12);
        for (int i = 0; i < v.g.countObjetos(); ++i) {
            const bool error = v.g.getObjeto(i)->nivel == 2;
            const bool trasError = i > 0 && v.g.getObjeto(i - 1)->nivel == 2;
            // With a font height of 20, alto is 32: a1 follows its system and measures 32, while
            // a2 and the inserted a9 each follow a fault and measure 31. Groups and systems stay
            // at 27. A height left behind at its old index by the insertion would fail here.
            EXPECT_EQ(v.g.RowHeights(i), error ? alto - (trasError ? 1 : 0) : 27) << i;
        }
    }
}

TEST(OverviewModelo, UnaFilaSinPadreSeListaAlFinal)
{
    Vehiculo v;
    auto huerfana = std::make_shared<TObjetoGridSimple>(3, "x1");
    huerfana->addValor("Sin sistema");
    huerfana->addValor("1");
    huerfana->addValor("1");
    // The list has rows 0 to 8, so 57 names no parent. The row must be kept all the same, at the
    // end of the list.
    v.g.cambiarEstadoObjectoSeleccionadoNewDinamico(57, huerfana, false);
    // A null row with no parent index must add nothing: the count below is the nine rows of the
    // fixture plus x1, which makes 10.
    v.g.cambiarEstadoObjectoSeleccionadoNewDinamico(-1, nullptr, false);
    EXPECT_EQ(nombres(v.g).last(), "x1");
    EXPECT_EQ(v.g.RowCount(), 10);
    // The grid keeps it: it survives collapsing and expanding, and leaves with the other rows.
    v.g.contraerTodo();
    EXPECT_EQ(nombres(v.g), QStringList({"A", "A1", "A2", "B", "B1", "x1"}));
    v.g.expandirTodo();
    EXPECT_EQ(nombres(v.g).last(), "x1");
    pintar(v.g);
    // x1 hangs from no group, so clearing only the groups and their subtrees would leave it
    // behind; the count of 0 shows that it goes too.
    v.g.borrarObjetos();
    EXPECT_EQ(v.g.countObjetos(), 0);
}

TEST(OverviewModelo, AbrirUnaFilaAbiertaNoCambiaNada)
{
    Vehiculo v;
    const QStringList antes = nombres(v.g);
    // Both opening calls are made on rows that are already open. They must not insert the children
    // a second time, so the list has to stay exactly as it was.
    v.g.expandirObjetoDenComercial(indice(v.g, v.A1));
    v.g.expandirObjeto(indice(v.g, v.A));
    EXPECT_EQ(nombres(v.g), antes);
    // A closed row opens one level.
    v.g.cambiarEstadoObjectoSeleccionadoNew(indice(v.g, v.A));
    // Closing A takes its whole subtree of five rows off the list, faults included, and leaves the
    // four rows of A and B's branch.
    EXPECT_EQ(nombres(v.g), QStringList({"A", "B", "B1", "b1"}));
    v.g.expandirObjetoDenComercial(indice(v.g, v.A));
    // A1 and A2 had been open before A was closed, yet they come back closed: a1, a2 and a3 stay
    // hidden until their systems are opened themselves.
    EXPECT_EQ(nombres(v.g), QStringList({"A", "A1", "A2", "B", "B1", "b1"}));
}

TEST(OverviewModelo, ContraidoAlgunoYContraidoTodoNuncaCoinciden)
{
    struct Caso {
        const char* nombre;
        std::function<void(Vehiculo&)> preparar;
        bool alguno;
        bool expandido;
    };
    // The expected alguno is true in the cases where some system is open, even when another group
    // is closed, and false when the systems are all closed or there are no rows. expandido is true
    // only with everything open, or with no rows at all, where nothing is left to open.
    const Caso casos[] = {
        {"todo abierto", [](Vehiculo&) {}, true, true},
        {"todo contraido", [](Vehiculo& v) { v.g.contraerTodo(); }, false, false},
        {"uno abierto",
         [](Vehiculo& v) {
             v.g.contraerTodo();
             v.g.expandirObjeto(indice(v.g, v.A2));
         },
         true, false},
        {"grupo cerrado con sistemas abiertos",
         [](Vehiculo& v) { v.g.cambiarEstadoObjectoSeleccionadoNew(indice(v.g, v.B)); }, true, false},
        {"sin filas", [](Vehiculo& v) { v.g.borrarObjetos(); }, false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each case starts from a fresh, fully open tree, so what preparar closes or deletes does
        // not reach the next case.
        Vehiculo v;
        c.preparar(v);
        EXPECT_EQ(v.g.estaContraidoAlguno(), c.alguno);
        // The two queries must be exact opposites in every state. For the empty grid alguno is
        // false, so estaContraidoTodo has to be true there.
        EXPECT_NE(v.g.estaContraidoAlguno(), v.g.estaContraidoTodo());
        EXPECT_EQ(v.g.estaExpandido(), c.expandido);
    }
}

TEST(OverviewModelo, ContraerTodoDejaLosGruposAbiertosYLosSistemasVisibles)
{
    Vehiculo v;
    v.g.contraerTodo();
    EXPECT_EQ(nombres(v.g), QStringList({"A", "A1", "A2", "B", "B1"}));
    EXPECT_TRUE(v.A->nodoAbierto);
    EXPECT_TRUE(v.B->nodoAbierto);
    EXPECT_FALSE(v.A1->nodoAbierto);
    // Closing everything hides the faults only: nine rows less a1, a2, a3 and b1 leaves five. The
    // groups keep nodoAbierto set, which is why the systems are still listed.
    EXPECT_EQ(v.g.RowCount(), 5);
    v.g.expandirTodo();
    EXPECT_EQ(nombres(v.g), QStringList({"A", "A1", "a1", "a2", "A2", "a3", "B", "B1", "b1"}));
    EXPECT_EQ(v.g.RowCount(), 9);
}

TEST(OverviewModelo, SinBotonUnGrupoMuestraSusSistemasYSusErroresDeUnaVez)
{
    enum class Via { Espacio, SegundoClic };
    for (const Via via : {Via::Espacio, Via::SegundoClic}) {
        SCOPED_TRACE(via == Via::Espacio ? "espacio" : "segundo clic");
        Vehiculo v;
        // With the button off, a row is opened by the space key or by a click on the row that is
        // already selected. Both ways have to give the same list, so the body runs once for each.
        v.g.mostrarBoton = false;
        v.g.contraerTodo();
        // contraerTodo leaves the groups open, so A needs this extra toggle to be closed. Its
        // systems are closed as well by then, and the opening below has to reveal both levels in
        // one go.
        v.g.cambiarEstadoObjectoSeleccionadoNew(indice(v.g, v.A));
        ASSERT_EQ(nombres(v.g), QStringList({"A", "B", "B1"}));
        v.v.enfocar();
        v.click(0, 0);
        EXPECT_EQ(v.g.ItemIndex(), 0);
        EXPECT_EQ(nombres(v.g), QStringList({"A", "B", "B1"})) << "the first click only selects";
        if (via == Via::Espacio)
            v.tecla(Qt::Key_Space);
        else
            v.click(0, 0);
        // Only A's branch opens: its five rows join the three visible ones, making 8. B1 stays
        // closed, so b1 is not listed.
        EXPECT_EQ(nombres(v.g), QStringList({"A", "A1", "a1", "a2", "A2", "a3", "B", "B1"}));
        EXPECT_EQ(v.g.RowCount(), 8);
    }
}

TEST(OverviewModelo, ApagadoNiClicsNiTeclasMuevenOAbren)
{
    Vehiculo v;
    v.g.contraerTodo();
    v.v.enfocar();
    v.click(0, 1);
    ASSERT_EQ(v.g.ItemIndex(), 1);
    v.g.SetHabilitado(false);
    EXPECT_FALSE(v.g.verticalScrollBar()->isEnabled());
    const QStringList antes = nombres(v.g);
    v.click(0, 3);       // a group
    v.click(1, 2);       // the button of a system
    v.click(0, 3);
    // If these keys were obeyed the selection would finish on row 0, since Home goes there and Up
    // cannot leave it. The moves therefore cannot cancel out and leave row 1 selected by chance.
    for (int k : {Qt::Key_Down, Qt::Key_End, Qt::Key_Home, Qt::Key_Space, Qt::Key_Up})
        v.tecla(k);
    EXPECT_EQ(v.g.ItemIndex(), 1);
    EXPECT_EQ(nombres(v.g), antes);
    v.g.SetHabilitado(true);
    EXPECT_TRUE(v.g.verticalScrollBar()->isEnabled());
    // Down goes from row 1 to row 2, so the selection was held while the grid was off and the keys
    // work again afterwards.
    v.tecla(Qt::Key_Down);
    EXPECT_EQ(v.g.ItemIndex(), 2);
}

TEST(OverviewModelo, ElBotonDeUnSistemaAbreAlPrimerClicYSeLlevaLaSeleccion)
{
    Vehiculo v;
    v.g.contraerTodo();
    v.v.enfocar();
    int clics = 0;
    v.g.OnClick = [&](TDiagnosisCustomGrid*) { ++clics; };
    v.click(0, 3);  // the group B selected
    ASSERT_EQ(v.g.ItemIndex(), 3);
    // Selecting B has already fired OnClick. The counter is reset so that the check below sees
    // only the click on the button.
    clics = 0;
    // A2 is not the selected row, yet a single click in the button column both selects and opens
    // it. Elsewhere in the row, or with mostrarBoton off, the first click only selects.
    v.click(1, 2);  // the button of A2
    EXPECT_EQ(nombres(v.g), QStringList({"A", "A1", "A2", "a3", "B", "B1"}));
    EXPECT_EQ(v.g.ItemIndex(), 2);
    EXPECT_GE(clics, 1);
    // On the selected system a click on its button closes it again at once.
    v.click(1, 2);
    EXPECT_EQ(nombres(v.g), QStringList({"A", "A1", "A2", "B", "B1"}));
    EXPECT_EQ(v.g.ItemIndex(), 2);
    // Outside the button column a click only selects.
    v.click(0, 1);
    EXPECT_EQ(nombres(v.g), QStringList({"A", "A1", "A2", "B", "B1"}));
    EXPECT_EQ(v.g.ItemIndex(), 1);
}

TEST(OverviewModelo, TeclasRecorrenLasFilas)
{
    struct Caso {
        int desde; // -1: no selection
        int tecla;
        int hasta;
    };
    // The rows run from 0 to 8 with everything open. Without a selection both Down and Up go to
    // row 0; at either end the selection stays put instead of wrapping. Backspace acts like Home,
    // Right like Down and Left like Up.
    const Caso casos[] = {
        {-1, Qt::Key_Down, 0}, {-1, Qt::Key_Up, 0}, {0, Qt::Key_Up, 0},      {2, Qt::Key_Up, 1},
        {8, Qt::Key_Down, 8},  {3, Qt::Key_End, 8}, {5, Qt::Key_Home, 0},    {5, Qt::Key_Backspace, 0},
        {4, Qt::Key_Right, 5}, {4, Qt::Key_Left, 3},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.desde << " key " << c.tecla);
        Vehiculo v;
        v.v.enfocar();
        v.g.setItemIndex(c.desde);
        v.tecla(c.tecla);
        EXPECT_EQ(v.g.ItemIndex(), c.hasta);
    }
}

TEST(OverviewModelo, UnaRejillaVaciaDejaUnaFilaVaciaYNingunaSeleccion)
{
    VentanaGrid v;
    disponerComoPantalla(*v.grid);
    v.grid->updateObjetos();
    // The grid keeps one row even without objects, so RowCount is 1 while getObjeto(0) is null.
    // Code that walks the rows by RowCount has to expect that null.
    EXPECT_EQ(v.grid->RowCount(), 1);
    EXPECT_EQ(v.grid->getObjeto(0), nullptr);
    EXPECT_EQ(v.grid->ItemIndex(), -1);
    // The empty grid selects nothing, by click or key.
    v.enfocar();
    QTest::mouseClick(v.grid->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    QTest::keyClick(v.grid, Qt::Key_Down);
    EXPECT_EQ(v.grid->ItemIndex(), -1);
    pintar(*v.grid);
}

TEST(OverviewModelo, BorrarFilasDejaLasColumnasAjustadasATextoEnUno)
{
    VentanaGrid v;
    TListGridSimpleOverviewSimple& g = *v.grid;
    disponerComoPantalla(g, true);
    auto A = std::make_shared<TObjetoGridSimple>(1, "Frenos");
    A->addValor("");
    A->addValor("Un texto de fabricante bastante largo");
    g.anadirObjeto(A, true);
    // The long text must first widen column 2; without this check the width of 1 after the
    // deletion could simply be a column that never grew.
    EXPECT_GT(g.getColumna(2)->width, 100);
    g.borrarObjetos();
    EXPECT_EQ(g.getColumna(2)->width, 1);
    EXPECT_EQ(g.getColumna(0)->width, -1);
    EXPECT_EQ(g.getColumna(1)->width, 160);
    EXPECT_EQ(g.RowCount(), 1);
    EXPECT_EQ(g.ItemIndex(), -1);
}

TEST(OverviewModelo, EliminarHijosCierraLaFilaYOlvidaSusHijos)
{
    Vehiculo v;
    v.g.eliminarHijos(indice(v.g, v.A1));
    EXPECT_EQ(nombres(v.g), QStringList({"A", "A1", "A2", "a3", "B", "B1", "b1"}));
    EXPECT_TRUE(v.A1->objetosHijos.empty());
    EXPECT_FALSE(v.A1->nodoAbierto);
    // An index past the last row must be ignored. The count stays at 7, the nine rows less a1 and
    // a2.
    v.g.eliminarHijos(99);
    EXPECT_EQ(v.g.RowCount(), 7);
}

TEST(OverviewModelo, LosErroresSeAltanConSuTextoYCompartenLinea)
{
    VentanaGrid v;
    TListGridSimpleOverviewSimple& g = *v.grid;
    disponerComoPantalla(g);
    auto A = grupo(g, "A");
    auto S = sistema(g, A, "S");
    error(g, S, "c1", "Corta", "1");
    // Puts a space after every fifth x, giving twelve short words and 72 characters, so the text
    // can wrap at its spaces.
    error(g, S, "c2", QString(60, QLatin1Char('x')).replace(QRegularExpression("(x{5})"), "\\1 "), "1");
    error(g, S, "c3", "Corta", "1");
    const int alto = QFontMetrics(g.font()).height();
    EXPECT_EQ(g.RowHeights(0), 27);
    EXPECT_EQ(g.RowHeights(1), 27);
    // c1 comes right after its system and keeps the full height. c3 below follows another fault
    // and is one pixel lower, because the two share a line.
    EXPECT_EQ(g.RowHeights(2), std::max(27, alto + 12));
    EXPECT_GT(g.RowHeights(3), 27);
    EXPECT_EQ(g.RowHeights(4), std::max(27, alto + 12) - 1);
    // A narrower grid wraps the long description to more lines.
    const int antes = g.RowHeights(3);
    g.resize(420, 400);
    QApplication::processEvents();
    EXPECT_GT(g.RowHeights(3), antes);
}

// A fault row is as high as its field with most lines once wrapped at the field's width, for texts just
// inside and just past the description's width, and for short field texts that do not fit their field.
TEST(OverviewModelo, LaAlturaDelErrorEsLaDeSuCampoConMasLineas)
{
    VentanaGrid v;
    TListGridSimpleOverviewSimple& g = *v.grid;
    disponerComoPantalla(g);
    // Makes the field too narrow for texts such as "12", so the occurrence can be the field that
    // sets the row's height.
    g.setWidthOcurrenciaError(4);
    // Rows enough for the scroll bar first: the description's width is the one beside it.
    auto A = grupo(g, QStringLiteral("A"));
    for (int i = 0; i < 20; ++i)
        sistema(g, A, QStringLiteral("Relleno %1").arg(i));
    QApplication::processEvents();
    ASSERT_TRUE(g.scrollVerticalVisto());
    const QFont f = g.font();
    const int m = g.MargenError();
    // What remains for the description after the three other fields, the margins and the fixed
    // gaps. It is taken from the client width with the scroll bar already showing; a bar that
    // appeared later would narrow the field and spoil the texts chosen from this width.
    const int anchoDescripcion = g.ClientWidth() - g.WidthCodigoError() - g.WidthColPresencia() -
                                 g.WidthOcurrenciaError() - 5 - 8 * m - 10;
    struct Caso {
        QString descripcion, presencia, ocurrencia;
    };
    std::vector<Caso> casos;
    // Descriptions one character longer each time, around the point where they stop fitting.
    QString d = QStringLiteral("Sensor");
    while (QFontMetrics(f).horizontalAdvance(d) < anchoDescripcion - 20)
        d += QStringLiteral(" senal");
    // i is raised before the character is chosen, so five W follow and then a space, over and
    // over. The forty texts thus cross the limit both inside a word and at a word break.
    for (int i = 0; i < 40; ++i, d += QLatin1Char(i % 6 == 0 ? ' ' : 'W'))
        casos.push_back({d, QStringLiteral("1"), QStringLiteral("7")});
    casos.push_back({QStringLiteral("Corta"), QStringLiteral("-99"), QStringLiteral("12")});
    casos.push_back({QStringLiteral("Corta"), QStringLiteral("2"), QStringLiteral("1 2 3")});
    std::vector<TObjetoGridSimplePtr> errores;
    for (size_t i = 0; i < casos.size(); ++i) {
        // Each fault gets a system of its own and is therefore never directly below another fault.
        // That keeps the one-pixel reduction for shared lines out of the expected height.
        auto S = sistema(g, A, QStringLiteral("S%1").arg(i));
        errores.push_back(error(g, S, QStringLiteral("C%1").arg(i), casos[i].descripcion, casos[i].presencia,
                                casos[i].ocurrencia));
    }
    QApplication::processEvents();
    ASSERT_EQ(g.ClientWidth() - g.WidthCodigoError() - g.WidthColPresencia() - g.WidthOcurrenciaError() - 5 -
                  8 * m - 10,
              anchoDescripcion);
    const int alto = TUtilsTexto::altoTexto(f);
    for (size_t i = 0; i < casos.size(); ++i) {
        SCOPED_TRACE(casos[i].descripcion.toStdString() + " / " + casos[i].ocurrencia.toStdString());
        const int lineas = std::max({TUtilsTexto::numeroLineasAjustado(f, g.WidthCodigoError(), errores[i]->getValor(0)),
                                     TUtilsTexto::numeroLineasAjustado(f, anchoDescripcion, casos[i].descripcion),
                                     TUtilsTexto::numeroLineasAjustado(f, g.WidthColPresencia(), casos[i].presencia),
                                     TUtilsTexto::numeroLineasAjustado(f, g.WidthOcurrenciaError(), casos[i].ocurrencia)});
        // With a line height of 15, one line gives 15 + 12 = 27 and two lines give 42. With a
        // smaller font the floor of 27 takes over.
        EXPECT_EQ(g.RowHeights(indice(g, errores[i])), std::max(27, lineas * alto + 12));
    }
}

TEST(OverviewModelo, UnCambioFueraDeLaVistaNoRepinta)
{
    // One group and twenty systems at 27 pixels each make 567 pixels, far more than this window's
    // 200. The new row under the last system therefore starts well outside the view.
    VentanaGrid v(QSize(700, 200));
    TListGridSimpleOverviewSimple& g = *v.grid;
    disponerComoPantalla(g);
    auto A = grupo(g, "A");
    std::vector<TObjetoGridSimplePtr> s;
    for (int i = 0; i < 20; ++i)
        s.push_back(sistema(g, A, QStringLiteral("S%1").arg(i)));
    QApplication::processEvents();
    // A fault under the last system lands far below the view: nothing to repaint.
    int64_t antes = g.repintadosPedidos();
    error(g, s.back(), "e", "Abajo", "1");
    EXPECT_EQ(g.repintadosPedidos(), antes);
    // One under the first system is in view.
    antes = g.repintadosPedidos();
    error(g, s.front(), "e", "Arriba", "1");
    EXPECT_GT(g.repintadosPedidos(), antes);
    EXPECT_EQ(nombres(g).mid(0, 4), QStringList({"A", "S0", "e", "S1"}));
}
