// The fault grid's rows, tree, selection, keys, mouse, sizing and hints, as the fault-code screen uses them.
#include "ApoyoErrores.h"

#include "foundation/widgets/UtilsTexto.h"

#include <QStyle>

using namespace korvex;
using namespace korvex::test;

namespace {

// Fault A with codes A1 (with its own code A1a) and A2, fault B without codes, fault C with code C1.
struct Arbol {
    VentanaErrores v;
    fe::TListGridErrores& g = *v.grid;
    fe::TObjetoGridSimplePtr A, A1, A1a, A2, B, C, C1;
    explicit Arbol(int32_t niveles = -1)
    {
        disponerErrores(g);
        A = fila("A", "Several codes");
        A1 = fila("A1", "Sensor");
        A1a = fila("A1a", "Short to ground");
        A2 = fila("A2", "Valve");
        B = fila("B", "Low voltage");
        C = fila("C", "Several codes");
        C1 = fila("C1", "Open circuit");
        A1->addChild(A1a);
        A->addChild(A1);
        A->addChild(A2);
        C->addChild(C1);
        g.borrarObjetos();
        for (const auto& f : {A, B, C})
            g.anadirObjeto(f, true, niveles);
        g.updateObjetos();
        g.setItemIndex(0);
    }
};

} // namespace

TEST(ErroresModelo, UnaRejillaVaciaGuardaLaCabeceraYUnaFilaSinSeleccion)
{
    VentanaErrores v;
    fe::TListGridErrores& g = *v.grid;
    disponerErrores(g);
    g.anadirObjeto(fila("X", "Sensor", "Present", "12345678"), true, -1);
    const fe::TColumnaPtr ocurrencia = g.getColumna(3);
    EXPECT_GT(ocurrencia->width, 0);
    g.borrarObjetos();
    EXPECT_EQ(ocurrencia->width, -1);
    g.updateObjetos();
    EXPECT_EQ(g.RowCount(), 2);
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.ItemIndex(), 0); // the header row: no selection
    EXPECT_EQ(g.getObjeto(1), nullptr);
    EXPECT_EQ(g.countObjetos(), 0);
    // A click on the empty row selects nothing.
    v.click(1, 1);
    EXPECT_EQ(g.ItemIndex(), 0);
    // The next row measures the header and its own text again.
    g.anadirObjeto(fila("Y", "Sensor", "Present", "1"), true, -1);
    EXPECT_EQ(ocurrencia->width, TUtilsTexto::anchoTexto(g.font(), "Occ.") + 10);
}

TEST(ErroresModelo, AbrirTodosLosNivelesOSoloElPrimero)
{
    Arbol todos;
    EXPECT_EQ(codigos(todos.g), (QStringList{"A", "A1", "A1a", "A2", "B", "C", "C1"}));
    EXPECT_EQ(todos.A1a->nivel, 2);
    EXPECT_EQ(todos.g.RowCount(), 8);

    Arbol uno(1);
    EXPECT_EQ(codigos(uno.g), (QStringList{"A", "A1", "A2", "B", "C", "C1"}));
    EXPECT_TRUE(uno.A->nodoAbierto);
    EXPECT_FALSE(uno.A1->nodoAbierto);
    // Opening A1 lists its code; closing A removes A1's listed descendants with it.
    uno.g.expandirObjeto(2);
    EXPECT_EQ(codigos(uno.g), (QStringList{"A", "A1", "A1a", "A2", "B", "C", "C1"}));
    uno.g.cerrarObjeto(1);
    EXPECT_EQ(codigos(uno.g), (QStringList{"A", "B", "C", "C1"}));
    EXPECT_FALSE(uno.A1->nodoAbierto);
    EXPECT_EQ(uno.g.RowCount(), 5);
    // Opening A again lists only its direct codes.
    uno.g.expandirObjeto(1);
    EXPECT_EQ(codigos(uno.g), (QStringList{"A", "A1", "A2", "B", "C", "C1"}));
}

TEST(ErroresModelo, EspacioSoloAbreOCierraUnaFilaConHijos)
{
    Arbol a;
    const QStringList todo{"A", "A1", "A1a", "A2", "B", "C", "C1"};
    a.v.enfocar();
    // No selection.
    a.g.setItemIndex(-1);
    a.v.tecla(Qt::Key_Space);
    EXPECT_EQ(codigos(a.g), todo);
    // A row without children.
    a.g.setItemIndex(4);
    a.v.tecla(Qt::Key_Space);
    EXPECT_EQ(codigos(a.g), todo);
    // A parent closes and opens again.
    a.g.setItemIndex(0);
    a.v.tecla(Qt::Key_Space);
    EXPECT_EQ(codigos(a.g), (QStringList{"A", "B", "C", "C1"}));
    EXPECT_EQ(a.g.ItemIndex(), 1);
    a.v.tecla(Qt::Key_Space);
    EXPECT_EQ(codigos(a.g), (QStringList{"A", "A1", "A2", "B", "C", "C1"}));
}

TEST(ErroresModelo, TeclasEnLosExtremosNoCambianNada)
{
    Arbol a;
    a.v.enfocar();
    const int ultima = a.g.FixedRows() + a.g.countObjetos() - 1;
    struct Caso {
        int desde;
        int tecla;
        int hasta;
    };
    const Caso casos[] = {
        {1, Qt::Key_Up, 1},     {ultima, Qt::Key_Down, ultima}, {1, Qt::Key_Home, 1},
        {ultima, Qt::Key_End, ultima}, {1, Qt::Key_Down, 2}, {3, Qt::Key_Up, 2},
        {3, Qt::Key_Home, 1},   {2, Qt::Key_End, ultima},       {0, Qt::Key_Up, 0},
        {0, Qt::Key_Down, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.desde << " key " << c.tecla);
        a.g.setItemIndex(c.desde - a.g.FixedRows());
        int clicks = 0;
        a.g.OnClick = [&](TDiagnosisCustomGrid*) { ++clicks; };
        a.v.tecla(c.tecla);
        EXPECT_EQ(a.g.ItemIndex(), c.hasta);
        EXPECT_EQ(clicks, c.desde == c.hasta ? 0 : 1);
        a.g.OnClick = nullptr;
    }
}

TEST(ErroresModelo, UnClicSeleccionaYElSegundoAbreConOpenRootSimpleClick)
{
    Arbol a;
    a.g.setItemIndex(-1);
    // The first click on C selects it, the second closes it, the third opens it.
    a.v.click(1, 6);
    EXPECT_EQ(a.g.ItemIndex(), 6);
    EXPECT_TRUE(a.C->nodoAbierto);
    a.v.click(1, 6);
    EXPECT_FALSE(a.C->nodoAbierto);
    EXPECT_EQ(codigos(a.g), (QStringList{"A", "A1", "A1a", "A2", "B", "C"}));
    a.v.click(1, 6);
    EXPECT_TRUE(a.C->nodoAbierto);

    // Without it a click only selects and a double click opens or closes.
    Arbol b;
    b.g.setOpenRootSimpleClick(false);
    b.v.click(1, 6);
    b.v.click(1, 6);
    EXPECT_TRUE(b.C->nodoAbierto);
    int dobles = 0;
    b.g.OnDblClick = [&](TDiagnosisCustomGrid*) { ++dobles; };
    b.v.dobleClick(1, 6);
    EXPECT_FALSE(b.C->nodoAbierto);
    EXPECT_EQ(dobles, 1);
}

TEST(ErroresModelo, UnaDescripcionLargaAltaSuFilaYUnaPalabraAnchaDaElHint)
{
    VentanaErrores v;
    fe::TListGridErrores& g = *v.grid;
    disponerErrores(g);
    const QString larga = QString("pressure sensor signal out of range ").repeated(8).trimmed();
    const QString palabra = QString(60, QLatin1Char('W'));
    g.anadirObjeto(fila("C1", "Short"), true, -1);
    g.anadirObjeto(fila("C2", larga), true, -1);
    g.anadirObjeto(fila("C3", palabra), true, -1);
    g.updateObjetos();
    const int alto = TUtilsTexto::altoTexto(g.font());
    const int interior = g.ColWidths(1) - 10;
    EXPECT_EQ(g.RowHeights(1), std::max(28, alto + 12));
    const int lineas = TUtilsTexto::numeroLineasAjustado(g.font(), interior, larga);
    EXPECT_GT(lineas, 1);
    EXPECT_EQ(g.RowHeights(2), std::max(28, lineas * alto + 12));
    // The header row is measured from the headers.
    EXPECT_EQ(g.RowHeights(0), std::max(28, alto + 12));

    // Over the wrapped description that fits: no hint; over the word wider than its column: the hint.
    QTest::mouseMove(g.viewport(), g.CellRect(1, 2).center());
    QApplication::processEvents();
    EXPECT_FALSE(g.ShowHint());
    QTest::mouseMove(g.viewport(), g.CellRect(1, 3).center());
    QApplication::processEvents();
    EXPECT_TRUE(g.ShowHint());
    EXPECT_EQ(g.Hint(), TUtilsTexto::ajustarTextoAncho(g.font(), interior, palabra));
    EXPECT_EQ(QString(g.Hint()).remove('\r').remove('\n'), palabra);
    // The header: no hint.
    QTest::mouseMove(g.viewport(), g.CellRect(1, 0).center());
    QApplication::processEvents();
    EXPECT_FALSE(g.ShowHint());
    EXPECT_TRUE(g.Hint().isEmpty());
}

TEST(ErroresModelo, FilasQueDesbordanQuitanLaBarraALaColumnaAjustada)
{
    VentanaErrores v(QSize(700, 200));
    fe::TListGridErrores& g = *v.grid;
    disponerErrores(g);
    g.anadirObjeto(fila("C1", "Sensor"), true, -1);
    g.updateObjetos();
    const int fijo = 120 + 110 + g.getColumna(3)->width;
    EXPECT_FALSE(g.scrollVerticalVisto());
    EXPECT_EQ(g.ColWidths(1), 700 - fijo);
    for (int i = 2; i < 12; ++i)
        g.anadirObjeto(fila(QString("C%1").arg(i), "Sensor"), true, -1);
    g.updateObjetos();
    const int barra = g.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &g);
    EXPECT_TRUE(g.scrollVerticalVisto());
    EXPECT_EQ(g.ColWidths(1), 700 - fijo - barra);
    EXPECT_GT(g.getTotalHeight(700), 200);
    // Two shared columns split the free width, the rest to the first.
    VentanaErrores w(QSize(701, 400));
    w.grid->anadirColumna(std::make_shared<fe::TColumna>("a", fe::acIzquierda, fe::tcAjustada, 5, -1));
    w.grid->anadirColumna(std::make_shared<fe::TColumna>("b", fe::acIzquierda, fe::tcAjustada, 5, -1));
    w.grid->anadirColumna(std::make_shared<fe::TColumna>("c", fe::acIzquierda, fe::tcTamanoFijo, 5, 100));
    EXPECT_EQ(w.grid->ColWidths(0), 301);
    EXPECT_EQ(w.grid->ColWidths(1), 300);
    EXPECT_EQ(w.grid->ColWidths(2), 100);
}

TEST(ErroresModelo, LasLineasDeUnTextoSonLasDelAjusteMedidoEnCadaAncho)
{
    // The row heights count lines from the characters' advances where a line's end is plainly inside or
    // outside the width; every count must be the measured wrap's, in fonts with and without bold, for
    // texts of every length at widths around each text's own breaks.
    VentanaErrores v;
    fe::TListGridErrores& g = *v.grid;
    disponerErrores(g);
    const QStringList palabras{"Sensor", "de", "velocidad", "rueda", "WAVE", "AVATAR", "circuito", "123:",
                               "senal", "erratica", "o", "intermitente", "Tf", "km/h", "freno", "pisado,",
                               "Öl", "Überdruck", "–", "x"};
    int casos = 0;
    for (const bool negrita : {true, false}) {
        QFont f = g.font();
        f.setBold(negrita);
        g.setFont(f);
        for (int k = 0; k < 60; ++k) {
            QStringList t;
            for (int w = 0; w <= k % 17; ++w)
                t << palabras[(k * 7 + w * 3) % palabras.size()];
            const QString texto = t.join(k % 5 == 0 ? QStringLiteral("  ") : QStringLiteral(" "));
            const int total = TUtilsTexto::anchoTexto(f, texto);
            for (int ancho = 20; ancho <= total + 40; ancho += 7) {
                ASSERT_EQ(g.lineas(texto, ancho), TTextoMedido(f, texto).lineas(ancho))
                    << texto.toStdString() << " at " << ancho << (negrita ? " bold" : "");
                ++casos;
            }
        }
    }
    EXPECT_GT(casos, 1000);
}
