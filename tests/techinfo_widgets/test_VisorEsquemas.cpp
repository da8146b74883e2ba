// The wiring-diagram viewer on the offscreen platform, checked on its pixels: fitting and placing the
// page, highlighting the areas of a component, zoom steps, selection, the mouse's click, double click,
// drag and entry, comment icons and bad pages. Saves the demo page bare and with a component chosen.
#include "techinfo/viewers/Visor_EsquemasElectricos.h"

#include "common/TestSupport.h"
#include "foundation/utils/Clock.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace korvex;

namespace {

const QString kPagina = QStringLiteral("/data/demo/Files/techinfo/esquemas/abs_page1.png");

TComponenteEsquemaPtr componente(int32_t id, int32_t idArea, int32_t tipo = 0)
{
    auto c = std::make_shared<TComponenteEsquema>();
    c->setId(id);
    c->setIdArea(idArea);
    c->setNombre(QStringLiteral("C%1").arg(id));
    c->setTipo(tipo);
    return c;
}

TAreaEsquemaPtr area(int32_t id, int32_t x1, int32_t y1, int32_t x2, int32_t y2, QList<int32_t> comps, int32_t tipo = 0)
{
    auto a = std::make_shared<TAreaEsquema>(id);
    a->setX1(x1);
    a->setY1(y1);
    a->setX2(x2);
    a->setY2(y2);
    for (int32_t c : comps)
        a->setComponente(componente(c, id, tipo));
    a->setTipo(tipo);
    return a;
}

// The demo page's first page areas: A12, A2 (twice), B1, X1 and the comment C1.
TAreas areasDemo()
{
    return {area(5001, 3500, 2850, 6500, 6430, {5001}), area(5002, 900, 1300, 2100, 3000, {5002}),
            area(5003, 7900, 1300, 9100, 3000, {5003}), area(5004, 900, 7000, 2100, 8700, {5002}),
            area(5005, 7900, 7000, 9100, 8700, {5006}), area(5006, 4300, 800, 5700, 1900, {5005}, 3)};
}

// A PNG header that claims 60000 x 60000, with its checksum mended so that only the size is wrong.
QByteArray cabeceraEnorme(QByteArray png)
{
    const char lado[4] = {0x00, 0x00, char(0xEA), 0x60};
    png.replace(16, 4, lado, 4);
    png.replace(20, 4, lado, 4);
    uint32_t crc = 0xFFFFFFFFu;
    for (int i = 12; i < 29; ++i) {
        crc ^= uint8_t(png[i]);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    crc ^= 0xFFFFFFFFu;
    const char suma[4] = {char(crc >> 24), char(crc >> 16), char(crc >> 8), char(crc)};
    png.replace(29, 4, suma, 4);
    return png;
}

QImage paginaDemo()
{
    return QImage(test::sourceDir() + kPagina);
}

QImage captura(TVisor_EsquemasElectricos& v)
{
    v.esquemaElectrico()->repaint();
    return v.esquemaElectrico()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void raton(QWidget* w, QEvent::Type tipo, QPoint p, Qt::MouseButtons botones)
{
    QMouseEvent e(tipo, QPointF(p), QPointF(w->mapToGlobal(p)),
                  tipo == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, botones, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void click(QWidget* w, QPoint p)
{
    raton(w, QEvent::MouseButtonPress, p, Qt::LeftButton);
    raton(w, QEvent::MouseButtonRelease, p, Qt::NoButton);
}

// The centre of an area in the picture control's coordinates.
QPoint centro(const TVisor_EsquemasElectricos& v, int32_t indiceCapa)
{
    return v.esquemaElectrico()->origen() + v.capas()[indiceCapa]->rect.center();
}

class VisorEsquemas : public ::testing::Test {
protected:
    void SetUp() override
    {
        reloj = std::make_shared<ManualClock>(100000);
        Clock::install(reloj);
        visor.resize(800, 600);
        visor.show();
    }
    void TearDown() override { Clock::install(std::make_shared<SystemClock>()); }

    std::shared_ptr<ManualClock> reloj;
    TVisor_EsquemasElectricos visor;
};

TEST_F(VisorEsquemas, AjustarYCentrar)
{
    ASSERT_EQ(visor.cargarEsquemaElectrico(paginaDemo(), areasDemo()), 1);
    visor.Ajustar();
    EXPECT_EQ(visor.rectImagen(), QRect(0, 84, 800, 431)); // 84.5 to even
    EXPECT_EQ(visor.esquemaElectrico()->bitmap.imagen().size(), QSize(800, 431));
    // Nothing chosen: the bare page, as the worker scaled it.
    const QImage bare = captura(visor);
    EXPECT_EQ(bare, visor.esquemaElectrico()->bitmap.imagen().convertToFormat(QImage::Format_RGB32));
    // Too high to fit: the left edge moves in only with room for the scroll bar.
    for (const auto& [ancho, left] : {std::pair{1317, 0}, std::pair{1318, 9}}) {
        visor.resize(ancho, 600);
        visor.esquemaElectrico()->resize(1300, 700);
        visor.centrarImagen();
        EXPECT_EQ(visor.rectImagen().topLeft(), QPoint(left, 0)) << ancho;
    }
}

TEST_F(VisorEsquemas, UnClickEnmarcaTodasLasAreasDelComponente)
{
    for (TAreaStyle estilo : {TAreaStyle::asBorde, TAreaStyle::asOpacidad}) {
        visor.AreaStyle = estilo;
        visor.AreaColor = 0xFF0000FF;
        visor.AreaBorderColor = 0xFF00A000;
        TAreas areas = areasDemo();
        areas << area(5020, 5000, 9000, 6000, 9090, {5020}); // 4 pixels high at 431
        ASSERT_EQ(visor.cargarEsquemaElectrico(paginaDemo(), areas), 1);
        visor.Ajustar();
        const QImage antes = captura(visor);
        QSignalSpy elegido(&visor, &TVisor_EsquemasElectricos::OnAreaSelected);
        click(visor.esquemaElectrico(), centro(visor, 2));
        ASSERT_EQ(elegido.size(), 1);
        EXPECT_EQ(elegido[0][0].value<QList<int32_t>>(), QList<int32_t>({5002}));
        const QImage despues = captura(visor);
        const QPoint o = visor.esquemaElectrico()->origen();
        for (int indice : {2, 4}) {
            const QRect r = visor.capas()[indice]->rect.translated(o);
            const QRgb borde = despues.pixel(r.topLeft() + QPoint(1, 1));
            const QRgb dentro = despues.pixel(r.center());
            if (estilo == TAreaStyle::asBorde) {
                EXPECT_EQ(borde, qRgb(0, 160, 0)) << indice;
                EXPECT_EQ(dentro, antes.pixel(r.center())) << indice;
            } else {
                // Frame and fill blended at 90 of 255 over the page.
                const QRgb fondo = antes.pixel(r.center());
                EXPECT_NEAR(qBlue(dentro), (qBlue(fondo) * 165 + 255 * 90) / 255, 2) << indice;
                EXPECT_NEAR(qGreen(borde), (qGreen(antes.pixel(r.topLeft() + QPoint(1, 1))) * 165 + 160 * 90) / 255, 2);
            }
        }
        // Areas of other components stay bare.
        const QRect otra = visor.capas()[1]->rect.translated(o);
        EXPECT_EQ(despues.pixel(otra.topLeft() + QPoint(1, 1)), antes.pixel(otra.topLeft() + QPoint(1, 1)));
        // A 4-pixel area gets its frame but no fill.
        ASSERT_EQ(visor.seleccionarComponente(5020), 1);
        const QImage fina = visor.capas()[7]->bitmap.imagen();
        ASSERT_EQ(fina.height(), 4);
        for (int y = 0; y < fina.height(); ++y) {
            for (int x = 0; x < fina.width(); ++x) {
                EXPECT_EQ(fina.pixel(x, y), qRgb(0, 160, 0)) << x << " " << y;
            }
        }
    }
}

TEST_F(VisorEsquemas, ZoomYSeleccion)
{
    QImage alta(2040, 1100, QImage::Format_RGB32);
    alta.fill(Qt::white);
    visor.resize(5000, 1000);
    ASSERT_EQ(visor.cargarEsquemaElectrico(alta, areasDemo()), 1);
    visor.Ajustar();
    ASSERT_EQ(visor.esquemaElectrico()->height(), 1000);
    ASSERT_EQ(visor.seleccionarComponente(5002), 1);
    visor.ZoomMas();
    EXPECT_EQ(visor.esquemaElectrico()->height(), 1100);
    EXPECT_FALSE(visor.canZoomMas());
    // The selection survives the zoom.
    EXPECT_EQ(visor.idComponenteSel(), 5002);
    EXPECT_TRUE(visor.capas()[2]->visible);
    EXPECT_TRUE(visor.capas()[4]->visible);
    EXPECT_FALSE(visor.capas()[1]->visible);
    visor.esquemaElectrico()->resize(742, 400);
    visor.ZoomMenos();
    EXPECT_EQ(visor.esquemaElectrico()->height(), 300);
    visor.ZoomMenos();
    EXPECT_EQ(visor.esquemaElectrico()->height(), 300);
    EXPECT_EQ(visor.esquemaElectrico()->width(), 556);

    // Selecting what is selected changes nothing; an id on no area hides every area layer.
    visor.resize(400, 300);
    visor.esquemaElectrico()->resize(2040, 1100);
    visor.resampleImagen();
    visor.verticalScrollBar()->setValue(37);
    EXPECT_EQ(visor.seleccionarComponente(5002), -2);
    EXPECT_EQ(visor.verticalScrollBar()->value(), 37);
    EXPECT_EQ(visor.seleccionarComponente(4242), -2);
    for (int i = 1; i < visor.capas().size(); ++i) {
        EXPECT_FALSE(visor.capas()[i]->visible) << i;
    }
}

TEST_F(VisorEsquemas, DobleClickArrastreYEntrada)
{
    ASSERT_EQ(visor.cargarEsquemaElectrico(paginaDemo(), areasDemo()), 1);
    visor.Ajustar();
    QSignalSpy elegido(&visor, &TVisor_EsquemasElectricos::OnAreaSelected);
    QSignalSpy doble(&visor, &TVisor_EsquemasElectricos::OnDblClickComponent);
    QSignalSpy entrada(&visor, &TVisor_EsquemasElectricos::OnAreaEnter);
    QSignalSpy fuera(&visor, &TVisor_EsquemasElectricos::OnClick);
    QWidget* w = visor.esquemaElectrico();
    click(w, centro(visor, 1));
    reloj->advance(QApplication::doubleClickInterval() - 1);
    click(w, centro(visor, 1));
    ASSERT_EQ(elegido.size(), 1);
    ASSERT_EQ(doble.size(), 1);
    EXPECT_EQ(doble[0][0].value<QList<int32_t>>(), QList<int32_t>({5001}));
    // Pressed on an area, released outside it after a drag: nothing.
    reloj->advance(10000);
    raton(w, QEvent::MouseButtonPress, centro(visor, 3), Qt::LeftButton);
    raton(w, QEvent::MouseMove, centro(visor, 3) + QPoint(200, 100), Qt::LeftButton);
    raton(w, QEvent::MouseButtonRelease, centro(visor, 3) + QPoint(200, 100), Qt::NoButton);
    EXPECT_EQ(elegido.size(), 1);
    EXPECT_EQ(doble.size(), 1);
    // A click beside every area is the viewer's own click.
    click(w, QPoint(5, 5) + w->rect().topLeft() + QPoint(0, 300));
    EXPECT_EQ(fuera.size(), 1);
    // Out of an area and back in: one entry.
    raton(w, QEvent::MouseMove, centro(visor, 2), Qt::NoButton);
    raton(w, QEvent::MouseMove, QPoint(400, 300), Qt::NoButton);
    raton(w, QEvent::MouseMove, centro(visor, 2) + QPoint(1, 0), Qt::NoButton);
    ASSERT_EQ(entrada.size(), 1);
    const auto comps = entrada[0][0].value<QList<TComponenteEsquemaPtr>>();
    ASSERT_EQ(comps.size(), 1);
    EXPECT_EQ(comps[0]->getId(), 5002);
}

TEST_F(VisorEsquemas, ComentariosAreasMalasYPaginasMalas)
{
    // A comment without an icon is an ordinary layer; with one it rests on the area's top right.
    ASSERT_EQ(visor.cargarEsquemaElectrico(paginaDemo(), areasDemo()), 1);
    visor.Ajustar();
    EXPECT_EQ(visor.capas()[6]->tipo, 1);
    QImage icono(16, 12, QImage::Format_ARGB32);
    icono.fill(qRgba(255, 200, 0, 255));
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    icono.save(&b, "PNG");
    visor.setIconoComentario(png);
    visor.resampleImagen();
    const auto& capa = visor.capas()[6];
    EXPECT_EQ(capa->tipo, 2);
    EXPECT_TRUE(capa->visible);
    const int32_t R = 5700 * 800 / 10000;
    const int32_t T = 800 * 431 / 10000;
    EXPECT_EQ(capa->rect, QRect(R, T - 12, 16, 12));

    // Reversed corners and corners beyond the picture: empty or clipped, never hit.
    QSignalSpy elegido(&visor, &TVisor_EsquemasElectricos::OnAreaSelected);
    ASSERT_EQ(visor.cargarEsquemaElectrico(paginaDemo(), {area(1, 6000, 6000, 5000, 7000, {1}),
                                                          area(2, 9000, 9000, 30000, 40000, {2})}),
              1);
    visor.Ajustar();
    EXPECT_TRUE(visor.capas()[1]->rect.isEmpty());
    EXPECT_EQ(visor.capas()[2]->rect, QRect(720, 387, 80, 44));
    click(visor.esquemaElectrico(), visor.esquemaElectrico()->origen() + QPoint(550, 280));
    EXPECT_EQ(elegido.size(), 0);

    // Pages that cannot be shown: -1 and the picture hidden.
    QFile f(test::sourceDir() + kPagina);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bueno = f.readAll();
    const QByteArray enorme = cabeceraEnorme(bueno);
    for (const QByteArray& datos : {QByteArray(), bueno.left(bueno.size() / 3), QByteArray("no picture"), enorme}) {
        QBuffer entrada;
        entrada.setData(datos);
        entrada.open(QIODevice::ReadOnly);
        EXPECT_EQ(visor.cargarEsquemaElectrico(entrada, areasDemo()), -1);
        EXPECT_FALSE(visor.esquemaElectrico()->isVisible());
    }
    QBuffer entrada;
    entrada.setData(bueno);
    entrada.open(QIODevice::ReadOnly);
    EXPECT_EQ(visor.cargarEsquemaElectrico(entrada, areasDemo()), 1);
    EXPECT_TRUE(visor.esquemaElectrico()->isVisible());
}

TEST_F(VisorEsquemas, LoQueLlegaDuranteUnEscaladoSeHaceDespues)
{
    ASSERT_EQ(visor.cargarEsquemaElectrico(paginaDemo(), areasDemo()), 1);
    visor.seleccionarComponente(5002);
    // Arrives through the messages pumped while the fit waits for the worker (or right after it): a
    // zoom step, then a second fit that undoes it.
    int veces = 0;
    QTimer::singleShot(0, &visor, [&] {
        ++veces;
        visor.ZoomMas();
        visor.Ajustar();
    });
    visor.Ajustar();
    QCoreApplication::processEvents();
    EXPECT_EQ(veces, 1);
    EXPECT_EQ(visor.rectImagen(), QRect(0, 84, 800, 431));
    EXPECT_EQ(visor.esquemaElectrico()->bitmap.imagen().size(), QSize(800, 431));
    EXPECT_EQ(visor.idComponenteSel(), 5002);
}

TEST_F(VisorEsquemas, LaRuedaMueveDiezPixeles)
{
    ASSERT_EQ(visor.cargarEsquemaElectrico(paginaDemo(), areasDemo()), 1);
    visor.esquemaElectrico()->resize(2250, 1211);
    visor.resampleImagen();
    visor.centrarImagen();
    visor.SetFocus();
    visor.verticalScrollBar()->setValue(100);
    for (const auto& [delta, esperado] : {std::pair{-120, 110}, std::pair{120, 100}, std::pair{120, 90}}) {
        QWheelEvent rueda(QPointF(10, 10), QPointF(visor.mapToGlobal(QPoint(10, 10))), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(visor.alignEditAux(), &rueda);
        EXPECT_EQ(visor.verticalScrollBar()->value(), esperado) << delta;
    }
}

TEST(ImagenEsquema, LoadAreasSoloPorSetLoadAreas)
{
    TImagenEsquema p(7, QStringLiteral("p.png"));
    p.setAreas(areasDemo());
    EXPECT_FALSE(p.getLoadAreas());
    p.setLoadAreas(true);
    EXPECT_TRUE(p.getLoadAreas());
}

TEST_F(VisorEsquemas, CapturasDeLaPaginaDemo)
{
    visor.resize(1250, 700);
    visor.AreaStyle = TAreaStyle::asOpacidad;
    visor.AreaColor = 0xFF9CC3E6;
    visor.AreaBorderColor = 0xFF1F4E79;
    ASSERT_EQ(visor.cargarEsquemaElectrico(paginaDemo(), areasDemo()), 1);
    visor.Ajustar();
    QDir().mkpath(KORVEX_SCREENS_DIR);
    ASSERT_TRUE(visor.grab().save(KORVEX_SCREENS_DIR "/viewer-page1.png"));
    ASSERT_EQ(visor.seleccionarComponente(5002), 1);
    visor.esquemaElectrico()->repaint();
    ASSERT_TRUE(visor.grab().save(KORVEX_SCREENS_DIR "/viewer-selected.png"));
}

} // namespace
