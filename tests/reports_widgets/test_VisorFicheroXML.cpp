// The document viewer as a widget on the offscreen platform: pages of small documents and of the demo
// bulletin rendered by the real renderer, real mouse and wheel events on the page control, the cursor
// given through the viewer's seam.
#include "common/InstalacionPrueba.h"
#include "common/TestSupport.h"
#include "reports/DocumentosPrueba.h"

#include "foundation/cipher/Unit_Encriptacion.h"
#include "foundation/database/DataModule_BD.h"
#include "foundation/settings/InicioConfiguracion.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/utils/Clock.h"
#include "foundation/widgets/UtilsTexto.h"
#include "reports/widgets/render/LienzoPagina.h"
#include "reports/widgets/viewer/VisorFicheroXML.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyleHints>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace korvex {
namespace {

using test::atributosComunes;
using test::documento;
using test::idiomas;
using test::pagina;

QPoint gCursor;

QString area(int id, int x, int y, int x1, int y1, const QString& texto, const QByteArray& imagen = {})
{
    QString hijos;
    if (!imagen.isEmpty())
        hijos += QStringLiteral("<imagen>%1</imagen>").arg(QString::fromLatin1(imagen));
    if (!texto.isNull())
        hijos += QStringLiteral("<texto>%1</texto>").arg(idiomas({{1, texto}}));
    return QStringLiteral("<area id=\"%1\" x=\"%2\" y=\"%3\" x1=\"%4\" y1=\"%5\">%6</area>")
        .arg(id).arg(x).arg(y).arg(x1).arg(y1).arg(hijos);
}

QString interactiva(const QString& areas)
{
    return QStringLiteral("<componente%1><imagen>%2</imagen><areas>%3</areas></componente>")
        .arg(atributosComunes(7), QString::fromLatin1(test::base64Imagen(1200, 1600, qRgb(230, 240, 250))), areas);
}

QString diezLineas()
{
    QStringList l;
    for (int i = 1; i <= 10; ++i)
        l << QStringLiteral("Line %1 of the connector's description").arg(i);
    return l.join(QStringLiteral("&#13;&#10;"));
}

// An interactive page: area 1 (one component), areas 2 and 3 (the same component id 7), area 4 (a
// ten-line text), area 5 (no component), area 6 (markup characters and a very long text).
QByteArray documentoInteractivo()
{
    const QString areas = area(1, 1000, 1000, 3000, 2000, "Brake valve") + area(7, 5000, 1000, 7000, 2000, "Sensor left") +
                          area(7, 5000, 5000, 7000, 6000, "Sensor left") + area(4, 1000, 5000, 3000, 6000, diezLineas()) +
                          area(5, 1000, 7000, 3000, 8000, QString()) +
                          area(6, 5000, 7000, 7000, 8000, "a &lt;b&gt; &amp; " + QString(10000, 'x'));
    return documento({1}, pagina(1, interactiva(areas)) + pagina(2, test::componenteTexto({{1, "Second page"}})));
}

struct Visor {
    TVisor_FicheroXML visor;
    std::vector<QString> eventos;

    explicit Visor(const QByteArray& xml, QSize tamano = {700, 500})
    {
        TVisor_FicheroXML::setPosicionCursor([] { return gCursor; });
        visor.setGeometria(TDibujoPagina::geometriaDocumentoTecnico());
        visor.setIdIdioma(1);
        visor.resize(tamano);
        visor.show();
        visor.setOnAreaSelected([this](TVisor_FicheroXML&, TListaPtr l) { eventos.push_back(nombre("area", l)); });
        visor.setOnDblClickComponent([this](TVisor_FicheroXML&, TListaPtr l) { eventos.push_back(nombre("dbl", l)); });
        EXPECT_EQ(visor.cargarFicheroXML(xml), 1);
        EXPECT_TRUE(visor.obtenerPagina(0));
        visor.AjusteHorizontal();
    }
    ~Visor() { TVisor_FicheroXML::setPosicionCursor({}); }

    static QString nombre(const char* tipo, const TListaPtr& l)
    {
        QStringList ids;
        for (const TLista::Entrada& e : l->entradas())
            ids << QString::number(std::dynamic_pointer_cast<TComponenteComunicado>(e.objeto)->getId());
        return QStringLiteral("%1 %2").arg(tipo, ids.join(','));
    }
    TComunicadoTecnico& pagina() { return visor.getComunicadoTecnico(); }
    std::vector<bool> visibles()
    {
        std::vector<bool> v;
        for (size_t i = 1; i < pagina().layers().size(); ++i)
            v.push_back(pagina().layers()[i]->visible);
        return v;
    }
    // The centre of an area layer in page-control coordinates.
    QPoint centro(int capa) { return pagina().layers()[size_t(capa)]->location.center() + pagina().origenBitmap(); }
    void raton(QEvent::Type tipo, QPoint p, Qt::MouseButton boton = Qt::NoButton)
    {
        gCursor = pagina().mapToGlobal(p);
        const Qt::MouseButtons botones = tipo == QEvent::MouseButtonRelease || tipo == QEvent::MouseMove ? Qt::MouseButtons(boton == Qt::NoButton ? Qt::NoButton : boton) : Qt::MouseButtons(boton);
        QMouseEvent e(tipo, QPointF(p), QPointF(gCursor), boton, tipo == QEvent::MouseButtonRelease ? Qt::NoButton : botones, Qt::NoModifier);
        QApplication::sendEvent(&pagina(), &e);
    }
    void mover(QPoint p, Qt::MouseButton held = Qt::NoButton)
    {
        gCursor = pagina().mapToGlobal(p);
        QMouseEvent e(QEvent::MouseMove, QPointF(p), QPointF(gCursor), Qt::NoButton, held, Qt::NoModifier);
        QApplication::sendEvent(&pagina(), &e);
    }
    void clic(QPoint p, bool segundo = false)
    {
        raton(segundo ? QEvent::MouseButtonDblClick : QEvent::MouseButtonPress, p, Qt::LeftButton);
        raton(QEvent::MouseButtonRelease, p, Qt::LeftButton);
    }
    void rueda(int pasos)
    {
        QWheelEvent e(QPointF(10, 10), QPointF(gCursor), QPoint(), QPoint(0, -120 * pasos), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(visor.viewport(), &e);
    }
};

TEST(VisorFicheroXML, ShowsAPageFittedToItsWidthWithOneLayerPerArea)
{
    Visor v(documentoInteractivo());
    EXPECT_EQ(v.visor.nrPaginas(), 2);
    EXPECT_TRUE(v.visor.getEsPagInteractiva());
    EXPECT_EQ(v.pagina().size(), QSize(679, 961));
    EXPECT_EQ(v.pagina().bitmap().size(), QSize(679, 961));
    EXPECT_EQ(v.visor.getOriginal().size(), QSize(1653, 2339));
    ASSERT_EQ(v.pagina().layers().size(), 7u);
    // (1000, 1000)-(3000, 2000) of 679 x 961.
    EXPECT_EQ(v.pagina().layers()[1]->location, QRect(67, 96, 203 - 67, 192 - 96));
    EXPECT_EQ(v.visibles(), std::vector<bool>(6, false));
    // An index outside the pages shows nothing and answers true.
    EXPECT_TRUE(v.visor.obtenerPagina(9));
    EXPECT_EQ(v.pagina().layers().size(), 7u);
}

TEST(VisorFicheroXML, SelectingAComponentShowsItsLayersAndAZoomStepHidesThemAll)
{
    Visor v(documentoInteractivo());
    EXPECT_EQ(v.visor.seleccionarComponente(7), 1);
    EXPECT_EQ(v.visibles(), (std::vector<bool>{false, true, true, false, false, false}));
    // The same id again: -2 and nothing changes.
    EXPECT_EQ(v.visor.seleccionarComponente(7), -2);
    EXPECT_EQ(v.visibles(), (std::vector<bool>{false, true, true, false, false, false}));
    EXPECT_EQ(v.visor.getIdComponenteSel(), 7);
    // A zoom step re-applies the selection, then with mostrarLayers false hides every area layer.
    v.visor.ZoomMas();
    EXPECT_EQ(v.pagina().size(), QSize(1111 * 1653 / 2339, 961 + 150));
    EXPECT_EQ(v.visibles(), std::vector<bool>(6, false));
    EXPECT_EQ(v.visor.getIdComponenteSel(), 7);
    // An id no layer holds: -2 and every area layer hidden.
    v.visor.mostrarTodasLasCapas();
    EXPECT_EQ(v.visibles(), std::vector<bool>(6, true));
    EXPECT_EQ(v.visor.seleccionarComponente(99), -2);
    EXPECT_EQ(v.visibles(), std::vector<bool>(6, false));
    // Selecting a layer answers -2 and shows the layers sharing its component.
    EXPECT_EQ(v.visor.seleccionarCapa(3), -2);
    EXPECT_EQ(v.visibles(), (std::vector<bool>{false, true, true, false, false, false}));
}

TEST(VisorFicheroXML, ZoomStopsAtThePageSizeAndAt200Pixels)
{
    Visor v(documentoInteractivo());
    while (v.visor.canZoomMas())
        v.visor.ZoomMas();
    EXPECT_GE(v.pagina().width(), 1653);
    const QSize grande = v.pagina().size();
    v.visor.ZoomMas();
    EXPECT_EQ(v.pagina().size(), grande);
    while (v.visor.canZoomMenos())
        v.visor.ZoomMenos();
    EXPECT_LE(v.pagina().width(), 200);
    const QSize chica = v.pagina().size();
    v.visor.ZoomMenos();
    EXPECT_EQ(v.pagina().size(), chica);
    // Without a page, fit and zoom change no size.
    v.visor.limpiarComponente();
    v.visor.AjusteHorizontal();
    v.visor.ZoomMas();
    EXPECT_EQ(v.pagina().size(), QSize(1, 1));
}

TEST(VisorFicheroXML, TheSameCursorPointCountsOnceUntilAWheelStep)
{
    Visor v(documentoInteractivo(), {700, 1200});
    v.mover(v.centro(1));
    EXPECT_EQ(v.visor.getImageInformacion().getId(), 1);
    // Layer 4 under the same screen point: nothing is prepared.
    v.visor.moverArea(*v.pagina().layers()[4], 10, 10);
    EXPECT_EQ(v.visor.getImageInformacion().getId(), 1);
    const int antes = v.visor.verticalScrollBar()->value();
    v.rueda(0);
    v.rueda(1);
    EXPECT_EQ(v.visor.getRaton(), QPoint(-1, -1));
    EXPECT_EQ(v.visor.verticalScrollBar()->value(), std::min(antes + 10, v.visor.verticalScrollBar()->maximum()));
    v.visor.moverArea(*v.pagina().layers()[4], 10, 10);
    EXPECT_EQ(v.visor.getImageInformacion().getId(), 4);
    // The timer shows the panel once the cursor rests where it was seen.
    v.visor.temporizadorTimer();
    EXPECT_TRUE(v.visor.getImageInformacion().isVisible());
    // An area without components prepares nothing: only the panel's id follows.
    const QImage panel = v.visor.getImageInformacion().bitmap();
    v.mover(v.centro(5));
    EXPECT_EQ(v.visor.getImageInformacion().getId(), 5);
    EXPECT_EQ(v.visor.getImageInformacion().bitmap(), panel);
    EXPECT_FALSE(v.visor.getImageInformacion().isVisible());
}

TEST(VisorFicheroXML, ThePanelFitsItsTextAndCutsLongOnes)
{
    Visor v(documentoInteractivo(), {700, 1200});
    const QFont fuente = TLienzoPagina::fuenteDe("Tahoma", 8, false, false, false);
    const int linea = TUtilsTexto::altoTexto(fuente);
    struct Caso {
        int capa;
        QSize tamano;
    } casos[] = {
        {1, {TUtilsTexto::anchoTexto(fuente, "Brake valve") + 22, linea + 16}},
        {4, {197, linea + 16}},
    };
    for (const Caso& c : casos) {
        v.mover(v.centro(c.capa));
        EXPECT_EQ(v.visor.getImageInformacion().bitmap().size(), c.tamano) << c.capa << " " << linea;
        EXPECT_EQ(v.visor.getImageInformacion().size(), c.tamano) << c.capa;
    }
    // The ten-line text and the long one each end in "..." on their one line.
    const auto texto = [&](int capa) {
        const QString t = v.pagina().layers()[size_t(capa)]->getComponente(0)->getTexto();
        return TUtilsTexto::recortarTextoAncho(
            fuente, 175,
            QStringList(TUtilsTexto::lineasTexto(TUtilsTexto::ajustarTextoAnchoInforme(fuente, 175, t)).mid(0, 3)).join(' '));
    };
    EXPECT_TRUE(texto(4).endsWith("...")) << texto(4).toStdString();
    EXPECT_TRUE(texto(4).startsWith("Line 1 of")) << texto(4).toStdString();
    // Markup characters stay plain text; the unbreakable 10 000 characters make a second line that the
    // panel's width cuts.
    const QString largo = v.pagina().layers()[6]->getComponente(0)->getTexto();
    EXPECT_TRUE(largo.startsWith("a <b> & xxx"));
    ASSERT_EQ(TUtilsTexto::numeroLineasAjustadoInforme(fuente, 175, largo), 2);
    v.mover(v.centro(6));
    EXPECT_EQ(v.visor.getImageInformacion().size(), QSize(197, 2 * linea + 16));
}

TEST(VisorFicheroXML, ThePanelOpensBelowNearTheTopAndLeftNearTheRightEdge)
{
    Visor v(documentoInteractivo());
    // Scrolled so that area 1 lies at the top of the view: a panel above the cursor would cross it, so
    // it opens below.
    v.visor.verticalScrollBar()->setValue(v.pagina().layers()[1]->location.top() - 8);
    const QPoint p(v.centro(1).x(), v.pagina().layers()[1]->location.top() + 2 + v.pagina().origenBitmap().y());
    v.mover(p);
    const QPoint cliente = v.pagina().mapTo(v.visor.viewport(), p);
    EXPECT_EQ(v.visor.getPosPanel().y(), cliente.y() + 25);
    EXPECT_EQ(v.visor.getPosPanel().x(), cliente.x());
    // Near the right edge it opens to the left of the cursor.
    const QPoint derecha(660, v.centro(2).y());
    v.pagina().layers()[2]->location.setRight(v.pagina().width() - 1);
    v.mover(derecha);
    const int ancho = v.visor.getImageInformacion().width();
    EXPECT_EQ(v.visor.getPosPanel().x(), v.pagina().mapTo(v.visor.viewport(), derecha).x() - ancho);
}

TEST(VisorFicheroXML, ClicksAndDoubleClicksOnAreasFireTheirEvents)
{
    Visor v(documentoInteractivo());
    // The page is shown on the system clock (its rescale waits on it); the clicks are timed on this one.
    auto reloj = std::make_shared<ManualClock>(1000000);
    ScopedClock guarda(reloj);
    const int doble = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    v.clic(v.centro(1));
    reloj->advance(doble - 1);
    v.clic(v.centro(1), true);
    EXPECT_EQ(v.eventos, (std::vector<QString>{"area 1", "dbl 1"}));
    EXPECT_EQ(v.visor.getIdCapaSel(), 1);
    // Slower than the double-click time: two single clicks.
    v.eventos.clear();
    reloj->advance(doble);
    v.clic(v.centro(1));
    reloj->advance(doble);
    v.clic(v.centro(1));
    EXPECT_EQ(v.eventos, (std::vector<QString>{"area 1", "area 1"}));

    // With the pop-up menu, a single click on two components fires nothing; a double click still does.
    v.visor.setShowPopUpMenu(true);
    v.pagina().layers()[2]->setComponente(std::make_shared<TComponenteComunicado>(8, "other"));
    v.eventos.clear();
    reloj->advance(doble);
    v.clic(v.centro(2));
    EXPECT_TRUE(v.eventos.empty());
    reloj->advance(10);
    v.clic(v.centro(2), true);
    EXPECT_EQ(v.eventos, (std::vector<QString>{"dbl 7,8"}));
    // A release outside the area selects nothing.
    v.eventos.clear();
    reloj->advance(doble);
    v.raton(QEvent::MouseButtonPress, v.centro(1), Qt::LeftButton);
    v.raton(QEvent::MouseButtonRelease, QPoint(2, 2), Qt::LeftButton);
    EXPECT_TRUE(v.eventos.empty());
}

TEST(VisorFicheroXML, DraggingOnAnAreaScrollsLikeThePageAndHidesThePanel)
{
    Visor v(documentoInteractivo());
    v.visor.verticalScrollBar()->setValue(100);
    v.mover(v.centro(3));
    v.visor.temporizadorTimer();
    ASSERT_TRUE(v.visor.getImageInformacion().isVisible());
    const QPoint desde = v.centro(3);
    v.raton(QEvent::MouseButtonPress, desde, Qt::LeftButton);
    // The page control moves with the scroll; the cursor is given in screen coordinates.
    gCursor += QPoint(0, -30);
    QMouseEvent e(QEvent::MouseMove, QPointF(desde + QPoint(0, -30)), QPointF(gCursor), Qt::NoButton, Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(&v.pagina(), &e);
    EXPECT_EQ(v.visor.verticalScrollBar()->value(), 130);
    EXPECT_FALSE(v.visor.getImageInformacion().isVisible());
    EXPECT_EQ(v.pagina().cursor().shape(), Qt::SizeAllCursor);
    v.raton(QEvent::MouseButtonRelease, desde, Qt::LeftButton);
    EXPECT_FALSE(v.visor.getPulsadoBoton());
    // On the base layer alike.
    const QPoint base(5, 700);
    v.raton(QEvent::MouseButtonPress, base, Qt::LeftButton);
    gCursor += QPoint(0, 20);
    QMouseEvent e2(QEvent::MouseMove, QPointF(base), QPointF(gCursor), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&v.pagina(), &e2);
    EXPECT_EQ(v.visor.verticalScrollBar()->value(), 110);
    v.raton(QEvent::MouseButtonRelease, base, Qt::LeftButton);
}

TEST(VisorFicheroXML, BadInputLeavesTheViewerUsable)
{
    Visor v(documentoInteractivo());
    v.visor.seleccionarComponente(7);
    // A stream that is no bitmap.
    EXPECT_EQ(v.visor.cargarComunicado(QByteArray("BMnot a bitmap")), -1);
    EXPECT_FALSE(v.pagina().isVisible());
    EXPECT_TRUE(v.pagina().layers().empty());
    EXPECT_EQ(v.visor.getIdComponenteSel(), -1);
    EXPECT_EQ(v.visor.getIdCapaSel(), -1);
    // A render that raises (a bad colour) does not leave the viewer busy.
    auto linea = std::make_shared<TLineaXML>();
    linea->setTipoLinea(27);
    linea->setColorRelleno("12a");
    v.visor.getGestionXMLcom().getListaPaginas()->getElemento<TPaginaXML>(1)->getPaginas()->setElemento(linea);
    EXPECT_THROW(v.visor.obtenerPagina(1), EKorvex);
    EXPECT_FALSE(v.visor.getOcupado());
    EXPECT_TRUE(v.visor.obtenerPagina(0));
    EXPECT_EQ(v.pagina().layers().size(), 7u);
    EXPECT_TRUE(v.pagina().isVisible());
    // A document that does not read.
    EXPECT_EQ(v.visor.cargarFicheroXML("<CT><documento>"), -1);
}

// The demo bulletin on the viewer as the technical-document screen shows it; screenshots for review.
TEST(VisorFicheroXML, TheDemoBulletinTurnsZoomsAndShowsThePanel)
{
    test::InstalacionDemo demo;
    TInicioConfiguracion inicio;
    inicio.setTrazaSesion(false);
    ASSERT_EQ(inicio.iniciar(demo.path(), 1, false), 1) << inicio.error().toStdString();
    TConfiguracion& hub = *TConfiguracion::instancia();
    const TConsultaBDPtr fila = TDataModule_BD::instalado().realizar_ConsultaBD(
        "SELECT TDB144.FLD03 FROM TDB144 JOIN TDB145 ON TDB145.FLD04 = TDB144.FLD06 "
        "WHERE TDB144.FLD01 = ? AND TDB144.FLD05 = 2 AND TDB145.FLD03 = ?",
        {1, hub.getIdioma()});
    ASSERT_FALSE(fila->eof());
    const std::optional<QByteArray> xml = encriptacion().desencriptarArchivo(
        demo.path() + "DFilesB/" + encriptacion().desencriptarBBDD(fila->asString(0), false));
    ASSERT_TRUE(xml.has_value());

    TVisor_FicheroXML::setPosicionCursor([] { return gCursor; });
    TVisor_FicheroXML visor;
    visor.setGeometria(TDibujoPagina::geometriaDocumentoTecnico());
    visor.setIdIdioma(hub.getIdioma());
    visor.setMarcaAgua(hub.obtenerBitmap("MarcaAguaFolio"));
    visor.setMarcaAguaInteractiva(hub.obtenerBitmap("MarcaAguaInteractiva"));
    visor.resize(900, 700);
    visor.show();
    ASSERT_EQ(visor.cargarFicheroXML(*xml), 1);
    ASSERT_EQ(visor.nrPaginas(), 4);
    const QString capturas = QDir(test::binDir() + "/..").absolutePath() + "/screens/viewer/";
    QDir().mkpath(capturas);
    ASSERT_TRUE(visor.obtenerPagina(0));
    visor.AjusteHorizontal();
    EXPECT_EQ(visor.getComunicadoTecnico().width(), 900 - 21);
    EXPECT_TRUE(visor.grab().save(capturas + "viewer-p1.png"));
    visor.ZoomMas();
    visor.ZoomMas();
    EXPECT_EQ(visor.getComunicadoTecnico().height(), 1244 + 300);
    EXPECT_TRUE(visor.grab().save(capturas + "viewer-zoom.png"));
    ASSERT_TRUE(visor.obtenerPagina(2));
    visor.AjusteHorizontal();
    ASSERT_TRUE(visor.getEsPagInteractiva());
    TComunicadoTecnico& pagina = visor.getComunicadoTecnico();
    ASSERT_EQ(pagina.layers().size(), 4u);
    const QPoint p = pagina.layers()[3]->location.center() + pagina.origenBitmap();
    gCursor = pagina.mapToGlobal(p);
    QMouseEvent e(QEvent::MouseMove, QPointF(p), QPointF(gCursor), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&pagina, &e);
    visor.temporizadorTimer();
    EXPECT_TRUE(visor.getImageInformacion().isVisible());
    EXPECT_EQ(visor.getImageInformacion().size(), QSize(197, 138));
    visor.mostrarTodasLasCapas();
    EXPECT_TRUE(visor.grab().save(capturas + "viewer-panel.png"));

    // The second interactive page: the brake chamber (one component), the two wheel speed sensors
    // (one component id on two areas) and the trailer control valve (a ten-line text).
    std::vector<QString> eventos;
    const auto ids = [](const TListaPtr& l) {
        QStringList r;
        for (const TLista::Entrada& en : l->entradas())
            r << QString::number(std::dynamic_pointer_cast<TComponenteComunicado>(en.objeto)->getId());
        return r.join(',');
    };
    visor.setOnAreaSelected([&](TVisor_FicheroXML&, TListaPtr l) { eventos.push_back("area " + ids(l)); });
    visor.setOnDblClickComponent([&](TVisor_FicheroXML&, TListaPtr l) { eventos.push_back("dbl " + ids(l)); });
    ASSERT_TRUE(visor.obtenerPagina(3));
    visor.AjusteHorizontal();
    ASSERT_TRUE(visor.getEsPagInteractiva());
    ASSERT_EQ(pagina.layers().size(), 5u);
    EXPECT_EQ(visor.seleccionarComponente(5), 1);
    std::vector<bool> visibles;
    for (size_t i = 1; i < pagina.layers().size(); ++i)
        visibles.push_back(pagina.layers()[i]->visible);
    EXPECT_EQ(visibles, (std::vector<bool>{false, true, true, false}));
    const QFont fuente = TLienzoPagina::fuenteDe("Tahoma", 8, false, false, false);
    const QPoint valvula = pagina.layers()[4]->location.center() + pagina.origenBitmap();
    gCursor = pagina.mapToGlobal(valvula);
    QMouseEvent sobreValvula(QEvent::MouseMove, QPointF(valvula), QPointF(gCursor), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
    QApplication::sendEvent(&pagina, &sobreValvula);
    EXPECT_EQ(visor.getImageInformacion().size(), QSize(197, TUtilsTexto::altoTexto(fuente) + 16));
    visor.temporizadorTimer();
    EXPECT_TRUE(visor.getImageInformacion().isVisible());
    EXPECT_TRUE(visor.grab().save(capturas + "viewer-p4-panel.png"));
    const QPoint camara = pagina.layers()[1]->location.center() + pagina.origenBitmap();
    gCursor = pagina.mapToGlobal(camara);
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                           QEvent::MouseButtonRelease}) {
        QMouseEvent m(t, QPointF(camara), QPointF(gCursor), Qt::LeftButton,
                      t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&pagina, &m);
    }
    EXPECT_EQ(eventos, (std::vector<QString>{"area 4", "dbl 4"}));
    TVisor_FicheroXML::setPosicionCursor({});
}

} // namespace
} // namespace korvex
