// The system-overview grid as drawn: rendered pictures of the grid laid out as the screens lay it out.
#include "ApoyoOverview.h"

#include "controls/Galeria.h"

#include <QPaintEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

using namespace korvex;
using namespace korvex::test;

namespace {

constexpr TColor kVerdeOverview = 0x00008000;
constexpr TColor kRojoOverview = 0x000000FF;
constexpr TColor kOtros = 0x0009B4FD;
constexpr TColor kFocoOverview = 0x00669CD9;

struct Rejilla {
    VentanaGrid v;
    TListGridSimpleOverviewSimple& g = *v.grid;
    Rejilla() { disponerComoPantalla(g); }
    // The inner box of a fault row in the picture.
    QRect cajaInterior(int fila)
    {
        // The black border stands at x = margin and x = client width - margin - 1, so the inside
        // begins one pixel further in on both sides. With a client width of 700 and a margin of 5
        // the border is at 5 and 694 and the inside runs from 6 to 693, as a QRect made of two
        // points includes both.
        const QRect c = celda(g, 0, fila);
        const int m = g.MargenError();
        return QRect(QPoint(m + 1, c.top() + 1), QPoint(g.ClientWidth() - m - 2, c.bottom() - 1));
    }
    // The presence field of a fault row in the picture.
    QRect campoPresencia(int fila)
    {
        const QRect caja = cajaInterior(fila);
        const int m = g.MargenError();
        // Counts back from the right: three margins, one pixel and the occurrence field lie to the
        // right of the presence field. With the inside ending at 693, a margin of 5 and an
        // occurrence width of 60, derecha is 694 - 15 - 1 - 60 = 618; a presence width of 100 then
        // gives 518 to 617.
        const int derecha = caja.right() + 1 - 3 * m - 1 - g.WidthOcurrenciaError();
        return QRect(QPoint(derecha - g.WidthColPresencia(), caja.top()), QPoint(derecha - 1, caja.bottom()));
    }
};

QFont fuenteCelda(int puntos, bool negrita = false, bool cursiva = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(12);
    // A QFont holds either a pixel size or a point size, and the later call wins. With the two
    // calls swapped, 8 and 9 points would give the same picture and the message-line test could
    // not tell them apart.
    f.setPointSize(puntos);
    f.setBold(negrita);
    f.setItalic(cursiva);
    return f;
}

} // namespace

TEST(OverviewDibujo, TresErroresSeguidosFormanUnaTablaReglada)
{
    Rejilla r;
    auto A = grupo(r.g, "Frenos");
    auto S = sistema(r.g, A, "EBS");
    for (int i = 0; i < 3; ++i)
        error(r.g, S, QStringLiteral("C%1").arg(i), "Sensor", "1");
    const QImage img = pintar(r.g);
    const int x = r.g.ClientWidth() - r.g.MargenError() - 3; // inside the box, by its right edge
    const int t2 = celda(r.g, 0, 2).top(), t3 = celda(r.g, 0, 3).top(), t4 = celda(r.g, 0, 4).top();
    const int b4 = celda(r.g, 0, 4).bottom();
    struct Caso {
        int y;
        TColor color;
    };
    // Neighbouring rows share one line. The first fault draws its own top line at t2; its bottom
    // line at t3 - 1 also serves as the top of row 3, so row 3 is white from its first pixel and
    // one pixel less high.
    const Caso casos[] = {
        {t2, clBlack},     {t2 + 1, clWhite}, {t3 - 2, clWhite}, {t3 - 1, clBlack}, {t3, clWhite},
        {t4 - 1, clBlack}, {t4, clWhite},     {b4, clBlack},     {b4 + 1, clWhite},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.y);
        EXPECT_EQ(tc(img.pixel(x, c.y)), c.color);
    }
    // The left and right edges run through every row of the table.
    for (int y = t2; y <= b4; ++y) {
        EXPECT_EQ(tc(img.pixel(r.g.MargenError(), y)), clBlack) << y;
        EXPECT_EQ(tc(img.pixel(r.g.ClientWidth() - r.g.MargenError() - 1, y)), clBlack) << y;
    }
    EXPECT_EQ(r.g.RowHeights(3), r.g.RowHeights(2) - 1);
}

TEST(OverviewDibujo, PresenciaConSuColorOVacia)
{
    struct Caso {
        const char* codigo;
        bool seleccionada;
        TColor color; // the traffic-light colour expected, or clWhite for none
        bool tinta;
    };
    // Ink and traffic-light colour are checked apart, because a field can have text without a
    // light: -99 and the selected row must show something, yet none of the three colours. Code 5
    // and an empty code must leave the field blank.
    const Caso casos[] = {
        {"0", false, kVerdeOverview, true}, {"1", false, kRojoOverview, true}, {"2", false, kOtros, true},
        {"-99", false, clWhite, true},      {"5", false, clWhite, false},      {"", false, clWhite, false},
        {"1", true, clWhite, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.codigo << (c.seleccionada ? " selected" : ""));
        Rejilla r;
        auto A = grupo(r.g, "Frenos");
        auto S = sistema(r.g, A, "EBS");
        error(r.g, S, "C1", "Sensor", c.codigo);
        if (c.seleccionada)
            r.g.setItemIndex(2);
        const QImage img = pintar(r.g);
        const QRect campo = r.campoPresencia(2);
        // Ink is what differs from the background, so a selected row is compared with the focus
        // colour; against white the whole field would count as ink.
        const TColor fondo = c.seleccionada ? r.g.FocusColor() : clWhite;
        EXPECT_EQ(!tinta(img, campo, fondo).isNull(), c.tinta);
        // With clWhite as the expected colour none of the three matches, so all three must be
        // absent.
        for (TColor semaforo : {kVerdeOverview, kRojoOverview, kOtros})
            EXPECT_EQ(contar(img, campo, semaforo, 12) > 0, semaforo == c.color) << semaforo;
    }
}

TEST(OverviewDibujo, DemoMuestraSuTexto)
{
    Rejilla r;
    auto A = grupo(r.g, "Frenos");
    auto S = sistema(r.g, A, "EBS");
    error(r.g, S, "C1", "Sensor", "-99");
    const QImage img = pintar(r.g);
    const QRect campo = r.campoPresencia(2);
    const QRect t = tinta(img, campo, clWhite);
    ASSERT_FALSE(t.isNull());
    // The expected picture is the same word drawn on its own and cropped to its ink, so the
    // comparison checks font and colour without fixing where in the field the text stands.
    const QImage esperado = tintaTexto("DEMO", fuenteCelda(9), clBlack, clWhite);
    EXPECT_EQ(img.copy(t), esperado);
}

TEST(OverviewDibujo, ElBotonSoloConErroresYCerradoAlAnadirUno)
{
    Rejilla r;
    auto A = grupo(r.g, "Frenos");
    auto S = sistema(r.g, A, "EBS");
    QImage img = pintar(r.g);
    const QRect boton = celda(r.g, 1, 1);
    EXPECT_EQ(contar(img, boton, kColorBotonCerrado), 0);
    EXPECT_EQ(contar(img, boton, kColorBotonAbierto), 0);
    EXPECT_EQ(contar(img, boton, kGrisSistema), boton.width() * boton.height()) << "the cell is only its background";
    // A fault attached, not listed: the closed system's button.
    auto e = std::make_shared<TObjetoGridSimple>(3, "C1");
    e->addValor("Sensor");
    S->addChild(e);
    r.g.SelectItem(1);
    img = pintar(r.g);
    EXPECT_GT(contar(img, boton, kColorBotonCerrado), 2000);
    EXPECT_EQ(contar(img, boton, kColorBotonAbierto), 0);
    EXPECT_GT(contar(img, boton, kAzulGrupo, 16), 10) << "caption in #204F7D";
    // Opened: the other picture with a white caption.
    r.g.expandirObjeto(1);
    img = pintar(r.g);
    EXPECT_GT(contar(img, boton, kColorBotonAbierto), 2000);
    EXPECT_GT(contar(img, boton, clWhite, 16), 10);
    EXPECT_EQ(r.g.textoCelda(1, 1), "Ocultar errores");
}

TEST(OverviewDibujo, IconoDeGrupoAbiertoYSinIconoParaUnMapaVacio)
{
    struct Caso {
        const char* nombre;
        bool abierto;
        bool sinIconoAbierto;
        int abiertos;
        int cerrados;
    };
    // 49 is the full 7 by 7 picture. An open group shows the icon given to setIconRootClose, so an
    // empty image there takes the icon away from an open group, and the third case must show
    // neither colour.
    const Caso casos[] = {
        {"abierto", true, false, 49, 0},
        {"cerrado", false, false, 0, 49},
        {"abierto sin mapa", true, true, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Rejilla r;
        if (c.sinIconoAbierto) {
            const QImage vacio;
            r.g.setIconRootClose(&vacio);
        }
        auto A = grupo(r.g, "Frenos");
        sistema(r.g, A, "EBS");
        // Listing the system leaves the group open, so the closed case alone needs a change of
        // state.
        if (!c.abierto)
            r.g.cambiarEstadoObjectoSeleccionadoNew(0);
        const QImage img = pintar(r.g);
        const QRect col1 = celda(r.g, 1, 0);
        EXPECT_EQ(contar(img, col1, kColorRaizAbierta), c.abiertos);
        EXPECT_EQ(contar(img, col1, kColorRaizCerrada), c.cerrados);
        // The icon stands 5 pixels short of the cell's right edge, vertically centred, and no text.
        if (c.abiertos + c.cerrados > 0) {
            const QRect t = tinta(img, col1, kAzulGrupo);
            EXPECT_EQ(t.right(), col1.right() - 2);
            EXPECT_EQ(t.height(), 7);
        } else {
            EXPECT_TRUE(tinta(img, col1, kAzulGrupo).isNull());
        }
    }
}

TEST(OverviewDibujo, UnaLineaDeMensajeEnCursivaYUnPuntoMenor)
{
    Rejilla r;
    auto A = grupo(r.g, "Frenos");
    auto S = sistema(r.g, A, "EBS");
    mensaje(r.g, S, "No se han encontrado errores en este sistema");
    const QImage img = pintar(r.g);
    const QRect t = tinta(img, celda(r.g, 0, 2), clWhite);
    ASSERT_FALSE(t.isNull());
    const QString texto = "No se han encontrado errores en este sistema";
    // The equality fixes the look at italic 8 points; the two inequalities prove that the
    // comparison can tell it from upright 8 points and from italic 9.
    EXPECT_EQ(img.copy(t), tintaTexto(texto, fuenteCelda(8, false, true), clBlack, clWhite));
    EXPECT_NE(img.copy(t), tintaTexto(texto, fuenteCelda(8), clBlack, clWhite));
    EXPECT_NE(img.copy(t), tintaTexto(texto, fuenteCelda(9, false, true), clBlack, clWhite));
    EXPECT_EQ(r.g.RowHeights(2), 27) << "a message line keeps the default height";
}

TEST(OverviewDibujo, SinBotonLaColumnaUnoMuestraSuTexto)
{
    Rejilla r;
    r.g.mostrarBoton = false;
    auto A = grupo(r.g, "Frenos");
    auto S = std::make_shared<TObjetoGridSimple>(2, "EBS");
    // An object's first text comes from its constructor and goes to column 0; the first addValor
    // goes to column 1. With the button switched off, that column shows this text.
    S->addValor("Motor diesel");
    A->addChild(S);
    r.g.cambiarEstadoObjectoSeleccionadoNewDinamico(0, S, false);
    error(r.g, S, "C1", "Sensor", "1");
    const QImage img = pintar(r.g);
    const QRect col1 = celda(r.g, 1, 1);
    EXPECT_EQ(contar(img, col1, kColorBotonAbierto), 0);
    const QRect t = tinta(img, col1, kGrisSistema);
    ASSERT_FALSE(t.isNull());
    EXPECT_EQ(img.copy(t), tintaTexto("Motor diesel", fuenteCelda(9), clBlack, kGrisSistema, 150));
    EXPECT_EQ(r.g.textoCelda(1, 1), "Motor diesel");
}

TEST(OverviewDibujo, MarcoDeFocoSoloConFoco)
{
    struct Caso {
        const char* nombre;
        bool foco;
        int seleccion;
        int fila;      // the row whose top edge shows the frame, -1 none
        TColor color;
    };
    // The frame is on the selected row, or on row 0 when nothing is selected but the grid has the
    // focus; without the focus no row has one. Its second colour is the focus colour on the
    // selected system and white on the group.
    const Caso casos[] = {
        {"sistema seleccionado con foco", true, 1, 1, kFocoOverview},
        {"sin foco", false, 1, -1, kFocoOverview},
        {"sin seleccion con foco", true, -1, 0, clWhite},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Rejilla r;
        auto A = grupo(r.g, "Frenos");
        sistema(r.g, A, "EBS");
        sistema(r.g, A, "ABS");
        if (c.foco)
            r.v.enfocar();
        r.g.setItemIndex(c.seleccion);
        const QImage img = pintar(r.g);
        for (int fila = 0; fila < 3; ++fila) {
            const QRect cel = celda(r.g, 0, fila);
            const QRect borde(0, cel.top(), 40, 1);
            // The strip is 40 pixels long and one high. The dotted frame fills it with 20 pixels
            // of the case's colour and 20 black ones, so neither the background nor a plain line
            // can pass.
            const int esperados = fila == c.fila ? 20 : 0;
            EXPECT_EQ(contar(img, borde, c.color), esperados) << fila;
            if (fila == c.fila) {
                EXPECT_EQ(contar(img, borde, clBlack), 20);
            }
        }
    }
}

TEST(OverviewDibujo, TextosRarosSeMuestranTalCualYCortados)
{
    Rejilla r;
    auto A = grupo(r.g, "Frenos");
    auto corto = sistema(r.g, A, "<b>x</b> & y");
    QString largo = QStringLiteral("Sistema \t\x01 <i>");
    while (largo.size() < 300)
        largo += QLatin1Char('W');
    // The long text is given for column 1 as well, but with the button switched on that column
    // does not draw it. A system without faults has no button either, so its cell must look the
    // same as the one beside the short name.
    sistema(r.g, A, largo, largo);
    auto S = sistema(r.g, A, "Con errores");
    QString descripcion;
    while (descripcion.size() < 300)
        descripcion += QStringLiteral("&<M>");
    error(r.g, S, largo, descripcion, "1", "12345678901234567890");
    const QImage img = pintar(r.g);
    // The markup is shown as it stands.
    const QRect t = tinta(img, celda(r.g, 0, 1), kGrisSistema);
    EXPECT_EQ(img.copy(t), tintaTexto("<b>x</b> & y", fuenteCelda(9), clBlack, kGrisSistema));
    // The long name is cut by its cell: the button cell beside it is as beside a short name.
    const QRect c0 = celda(r.g, 0, 2);
    EXPECT_LE(tinta(img, c0, kGrisSistema).right(), c0.right() - 5);
    EXPECT_EQ(img.copy(celda(r.g, 1, 2)).copy(0, 0, 150, 20), img.copy(celda(r.g, 1, 1)).copy(0, 0, 150, 20));
    // The fault's texts stay inside their fields: presence still shows, the box's right edge is whole.
    EXPECT_GT(contar(img, r.campoPresencia(4), kRojoOverview, 12), 0);
    // Row 4 is the fault: the group is row 0, two systems without faults follow, and its own
    // system is row 3. The column just right of the inside is the border, and one pixel of another
    // colour would mean that a text ran over it.
    const QRect caja = r.cajaInterior(4);
    for (int y = caja.top(); y <= caja.bottom(); ++y)
        EXPECT_EQ(tc(img.pixel(caja.right() + 1, y)), clBlack) << y;
    EXPECT_EQ(r.g.getObjeto(4)->getValor(0), largo);
    EXPECT_EQ(r.g.textoCelda(0, 1), "<b>x</b> & y");
}

TEST(OverviewDibujo, GaleriaDeLaRejilla)
{
    VentanaGrid v(QSize(760, 560));
    TListGridSimpleOverviewSimple& g = *v.grid;
    disponerComoPantalla(g);
    auto frenos = grupo(g, "Frenos");
    auto ebs = sistema(g, frenos, "EBS - Freno electronico", "Fabricante A");
    error(g, ebs, "C1004-07", "Sensor de presion del circuito 1: senal fuera de rango", "1", "3");
    error(g, ebs, "C1105-02", "Valvula moduladora del eje trasero", "0", "1");
    error(g, ebs, "C2201-13", "Tension de alimentacion baja durante el arranque del vehiculo con el motor en marcha",
          "2", "12");
    auto abs = sistema(g, frenos, "ABS remolque", "Fabricante B");
    mensaje(g, abs, "No se han encontrado errores en este sistema");
    auto motor = grupo(g, "Motor");
    auto ecu = sistema(g, motor, "ECU motor", "Fabricante C");
    error(g, ecu, "P0087", "Presion del rail demasiado baja", "1", "5");
    error(g, ecu, "P0401", "Recirculacion de gases: caudal insuficiente", "-99", "1");
    // The row depends on what is listed above it: here 8, after two groups, two systems, three
    // faults and one message. Closing this system puts a closed button into the picture, which the
    // last check counts.
    g.cambiarEstadoObjectoSeleccionadoNew(indice(g, ecu));
    sistema(g, motor, "Caja de cambios", "Fabricante D");
    auto carroceria = grupo(g, "Carroceria");
    auto luces = sistema(g, carroceria, "Modulo de luces", "Fabricante E");
    error(g, luces, "B1318", "Lampara de freno izquierda fundida", "1", "2");
    g.setItemIndex(3);
    const QImage sinFoco = pintar(g);
    v.enfocar();
    const QImage conFoco = pintar(g);
    guardarEnGaleria("grid_overview", sinFoco);
    guardarEnGaleria("grid_overview_foco", conFoco);
    ASSERT_TRUE(conFoco.save(carpetaPantallasGrids() + "overview.png"));
    EXPECT_NE(sinFoco, conFoco);
    EXPECT_GT(contar(conFoco, conFoco.rect(), kColorBotonAbierto), 2000);
    EXPECT_GT(contar(conFoco, conFoco.rect(), kColorBotonCerrado), 2000);
}

TEST(OverviewDibujo, ColumnaDeBotonMuestraSuImagenDondeElTextoEsUno)
{
    Rejilla r;
    const QImage info = imagenLlena(16, 16, 0x0000C0C0);
    r.g.anadirColumna(std::make_shared<TColumna>(QString(), overview::acIzquierda, overview::tcBoton, 4, 30, info));
    auto A = grupo(r.g, "Frenos");
    struct Caso {
        const char* texto;
        int pixeles;
    };
    const Caso casos[] = {{"1", 256}, {"0", 0}, {"", 0}, {"11", 0}};
    for (const Caso& c : casos) {
        auto S = std::make_shared<TObjetoGridSimple>(2, QStringLiteral("S") + c.texto);
        // The empty text holds the place of column 1, so the case's text becomes the third value
        // and lands in column 2, the new button column.
        S->addValor(QString());
        S->addValor(c.texto);
        A->addChild(S);
        r.g.cambiarEstadoObjectoSeleccionadoNewDinamico(0, S, false);
    }
    const QImage img = pintar(r.g);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(casos[i].texto);
        const QRect cel = celda(r.g, 2, 1 + i);
        EXPECT_EQ(contar(img, cel, 0x0000C0C0), casos[i].pixeles);
        if (casos[i].pixeles > 0) {
            // The image stands 4 pixels from the cell's left and is centred in height with integer
            // division: a cell 27 high puts it (27 - 16) / 2 = 5 pixels down.
            EXPECT_EQ(tinta(img, cel, kGrisSistema), QRect(cel.left() + 4, cel.top() + (cel.height() - 16) / 2, 16, 16));
        }
    }
}

// While a scan fills the grid, the scroll bar repaints only the band its thumb moved through; what the
// window shows after each step is what a whole repaint of the bar shows.
TEST(OverviewDibujo, BarraDuranteElEscaneoComoRepintadaEntera)
{
    struct Pintados : QObject {
        int parciales = 0;
        int alto = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            // While alto is 0 no rectangle is shorter than it, so nothing counts until the bar has
            // been seen. Later a paint counts as partial when its rectangle is shorter than the
            // bar. Returning false lets the bar paint as usual.
            if (e->type() == QEvent::Paint && static_cast<QPaintEvent*>(e)->rect().height() < alto)
                ++parciales;
            return false;
        }
    };
    Rejilla r;
    QScrollBar* sb = r.g.verticalScrollBar();
    Pintados pintados;
    sb->installEventFilter(&pintados);
    auto pantalla = [&] {
        // The picture is taken from the screen, not by rendering the bar, because rendering would
        // draw it afresh and hide a stale band.
        const QImage img = r.v.ventana.screen()->grabWindow(r.v.ventana.winId()).toImage();
        return img.copy(QRect(sb->mapTo(&r.v.ventana, QPoint(0, 0)), sb->size()));
    };
    int pasos = 0;
    auto g = grupo(r.g, QStringLiteral("Frenos"));
    for (int s = 0; s < 60; ++s) {
        auto sis = sistema(r.g, g, QStringLiteral("Sistema %1").arg(s));
        for (int e = 0; e < 6; ++e)
            error(r.g, sis, QStringLiteral("C%1").arg(e), QStringLiteral("Sensor %1").arg(e), QStringLiteral("1"));
        // The bar follows in a later turn than the one that handles the rows' own posted updates.
        for (int t = 0; t < 3; ++t)
            QApplication::processEvents();
        // There is no bar until the rows overflow the window. Those steps are left out, and the
        // check on pasos makes sure that at least 41 of the 60 were compared.
        if (!sb->isVisible())
            continue;
        pintados.alto = sb->height();
        // This picture must be taken before repaint, which draws the bar at once and would wipe
        // away what the partial paints left.
        const QImage mostrada = pantalla();
        sb->repaint();
        const QImage entera = pantalla();
        ASSERT_EQ(mostrada.size(), sb->size());
        EXPECT_TRUE(mostrada == entera) << "system " << s;
        ++pasos;
    }
    EXPECT_GT(pasos, 40);
    // Without partial paints both pictures would agree trivially, so the test also demands that
    // more than 10 of them happened.
    EXPECT_GT(pintados.parciales, 10);
}
