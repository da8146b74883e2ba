// The virtual instruments as a page builds them, checked on their parts and on rendered pictures. Every
// kind is saved to the gallery and to build/screens/displaylib/ for review.
#include "screens/overview/displaylib/Unit_PanelInstrumentosVirtuales.h"

#include "catalogue/ComunicacionFalsa.h"
#include "controls/Galeria.h"
#include "controls/buttons/Unit_ImageButton.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "platform/widgets/InstrumentosSuaves.h"
#include "screens/overview/RangoReferencia.h"

#include <QDir>
#include <QLabel>

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::test;

namespace {

constexpr int kW = 260;
constexpr int kH = 200;

TMedidaDataComPtr medida(double visIni, double visFin, double paso = 0, double resolucion = 0.1)
{
    auto m = std::make_shared<TMedidaDataCom>(nullptr);
    m->setNombre(QStringLiteral("Coolant temperature"));
    m->setUnidad(std::make_shared<TUnidad>(0, QStringLiteral("degC")));
    m->setRangoVisInicial(visIni);
    m->setRangoVisFinal(visFin);
    m->setRangoInicial(-40);
    m->setRangoFinal(150);
    m->setStep(paso);
    m->setIdResolucion(resolucion);
    m->setTratamientoResolucion(2);
    m->setValor(QStringLiteral("0"));
    return m;
}

// The list is created on first use. Ranges keep the order in which they are added, which decides
// the colour where two of them overlap.
void rango(const TMedidaDataComPtr& m, double ini, double fin, int32_t color)
{
    if (!m->getRangosReferencia())
        m->setRangosReferencia(std::make_shared<TLista>());
    auto r = std::make_shared<TRangoReferenciaDataCom>();
    r->setInicio(ini);
    r->setFin(fin);
    r->setColor(color);
    m->getRangosReferencia()->setElemento(r);
}

// One panel on a page of three by three cells. The page must be declared before the panel: members
// are destroyed in reverse order, so the panel leaves its parent first. The other way round the
// page would delete its child and the unique_ptr would delete it again.
struct Instrumento {
    QWidget pagina;
    std::unique_ptr<TPanel_InstrumentosVirtuales> iv;
    Instrumento(int32_t representacion, const TMedidaDataComPtr& m, int32_t idAyuda = -1, int celda = 0)
    {
        pagina.resize(3 * (kW + 6), 3 * (kH + 5));
        iv = std::make_unique<TPanel_InstrumentosVirtuales>(&pagina, idAyuda, 1, false);
        // Size and cell come first, then the general features, and last the components for the
        // representation.
        iv->establecerDimensiones(kW, kH, celda);
        iv->establecerCaracteristicas();
        iv->establecerComponentes_DATA_COM(representacion, m);
    }
    // Writes into the measure the panel holds and then asks for a refresh; setting the value alone
    // is not enough. The cast fits runtime measures only. Instruments built from the same measure
    // share its value.
    void valor(const QString& v)
    {
        std::dynamic_pointer_cast<TMedidaDataCom>(iv->getObjeto())->setValor(v);
        iv->actualizarDato_DATA_COM();
    }
    QImage imagen() { return renderizar(*iv); }
};

void guardar(const QString& nombre, Instrumento& i)
{
    const QImage img = i.imagen();
    guardarEnGaleria(QStringLiteral("displaylib-") + nombre, img);
    const QString carpeta = QDir(binDir() + "/..").absolutePath() + "/screens/displaylib/";
    // QImage::save does not create folders, so the path must exist first.
    QDir().mkpath(carpeta);
    img.save(carpeta + nombre + ".png", "PNG");
}

} // namespace

TEST(InstrumentosVirtuales, ScaleFormatsRangesAndDivisions)
{
    EXPECT_EQ(displaylib::formatoEscala(0.1), QStringLiteral("000.0"));
    EXPECT_EQ(displaylib::formatoEscala(0.5), QStringLiteral("000.00"));
    EXPECT_EQ(displaylib::formatoEscala(1), QStringLiteral("0"));
    EXPECT_EQ(displaylib::formatoEscala(0.001), QStringLiteral("000.000"));

    // Divisions are the span over the step: -40..150 by 10 gives 19. With step 0 the maximum
    // serves as step, so 0..100 gives 100/100 = 1, and -40..150 gives 190/150, kept as 1. Visual
    // ends 0.5..99.5 widen to 0..100 but take the fixed 2 by 10 instead of 10 by 4.
    const struct {
        double visIni, visFin, paso;
        double minimo, maximo;
        int divisiones, subdivisiones;
    } casos[] = {
        {0, 0, 10, -40, 150, 19, 4},    // visual 0..0: the full range
        {0.5, 99.5, 10, 0, 100, 2, 10}, // fractional ends
        {0, 100, 10, 0, 100, 10, 4},
        {0, 100, 0, 0, 100, 1, 4}, // step 0: the gauge's maximum as step
        {0, 0, 0, -40, 150, 1, 4},
    };
    for (const auto& c : casos) {
        Instrumento i(2, medida(c.visIni, c.visFin, c.paso));
        ASSERT_NE(i.iv->gauge(), nullptr);
        EXPECT_EQ(i.iv->gauge()->Minimum(), c.minimo) << c.visIni << ".." << c.visFin;
        EXPECT_EQ(i.iv->gauge()->Maximum(), c.maximo) << c.visIni << ".." << c.visFin;
        EXPECT_EQ(i.iv->gauge()->Divisions(), c.divisiones) << c.visIni << ".." << c.visFin << " step " << c.paso;
        EXPECT_EQ(i.iv->gauge()->SubDivisions(), c.subdivisiones);
        EXPECT_EQ(i.iv->getValorMinimo(), QString::number(c.minimo));
        EXPECT_EQ(i.iv->getValorMaximo(), QString::number(c.maximo));
    }
    // A step of 0 over a scale whose maximum is 0: the settled 2 x 10.
    TMedidaDataComPtr cero = medida(0, 0, 0);
    // Here the maximum can't stand in for the step, since that would mean dividing the span of 50
    // by 0.
    cero->setRangoInicial(-50);
    cero->setRangoFinal(0);
    Instrumento sinPaso(2, cero);
    EXPECT_EQ(sinPaso.iv->gauge()->Divisions(), 2);
    EXPECT_EQ(sinPaso.iv->gauge()->SubDivisions(), 10);

    Instrumento formato(2, medida(0, 100, 10, 0.1));
    EXPECT_EQ(formato.iv->gauge()->ValueFormat(), QStringLiteral("000.0"));
    // Division 1 of a scale from 0 with step 10 is 10, padded to three digits before the point.
    EXPECT_EQ(formato.iv->gauge()->textoDivision(1), QStringLiteral("010.0"));
}

TEST(InstrumentosVirtuales, NeedleDigitsAndRedOutsideTheVisualRange)
{
    Instrumento i(2, medida(0, 0, 10));
    i.valor(QStringLiteral("0"));
    EXPECT_EQ(i.iv->ledReloj()->ColorDigitos(), QColor(0x1A, 0x1A, 0x1A));
    i.valor(QStringLiteral("42.5"));
    EXPECT_EQ(i.iv->gauge()->Value(), 42.5);
    // The digits show two decimals although the measure's resolution is 0.1; getValor below gives
    // the value as "42.5" with its unit.
    EXPECT_EQ(i.iv->ledReloj()->texto(), QStringLiteral("042.50"));
    // The red test uses the visual range 0..0: every value but 0 is red.
    EXPECT_EQ(i.iv->ledReloj()->ColorDigitos(), QColor(0xFF, 0, 0));
    EXPECT_EQ(i.iv->getValor(), QStringLiteral("42.5 degC"));
    // Kept to show that the needle itself moves, not just the stored value.
    const double angulo = i.iv->gauge()->anguloAguja();
    // A runtime "---" puts the needle at 0.
    i.valor(QStringLiteral("---"));
    EXPECT_EQ(i.iv->gauge()->Value(), 0.0);
    EXPECT_NE(i.iv->gauge()->anguloAguja(), angulo);

    // With a real visual range of 0..100 the digits stay dark at 50 and turn red at 120.
    Instrumento dentro(2, medida(0, 100, 10));
    dentro.valor(QStringLiteral("50"));
    EXPECT_EQ(dentro.iv->ledReloj()->ColorDigitos(), QColor(0x1A, 0x1A, 0x1A));
    dentro.valor(QStringLiteral("120"));
    EXPECT_EQ(dentro.iv->ledReloj()->ColorDigitos(), QColor(0xFF, 0, 0));
}

TEST(InstrumentosVirtuales, AClassicNoValueLeavesTheNeedleWhereItWas)
{
    test::ComunicacionFalsa* f = nullptr;
    auto com = std::make_shared<test::ComunicacionFalsa>();
    // The raw pointer lets the test change the labels after the fake has been handed over; com
    // keeps it alive.
    f = com.get();
    establecerFComunicacion(com);
    auto m = std::make_shared<TMedidaDinamica>(nullptr, 1);
    m->setUnidad(std::make_shared<TUnidad>(5, QStringLiteral("V")));
    m->setRangoVisInicial(0);
    m->setRangoVisFinal(30);
    // A jump of 5 over 0..30 gives the 6 divisions expected below.
    m->setSaltoVisualizacion(5);
    m->setIdRepresentacion(2);
    QWidget pagina;
    TPanel_InstrumentosVirtuales iv(&pagina, -1, -1, false);
    iv.establecerDimensiones(kW, kH, 0);
    iv.establecerComponentes(m);
    ASSERT_NE(iv.gauge(), nullptr);
    EXPECT_EQ(iv.gauge()->Divisions(), 6);
    iv.setDato(0, 1);
    // The first label is the name, shown in capitals, and the second the value with its unit in
    // one text, from which the needle takes 12.5.
    f->etiquetas = {QStringLiteral("battery"), QStringLiteral("12.5 V")};
    iv.actualizarDato();
    EXPECT_EQ(iv.gauge()->Value(), 12.5);
    EXPECT_EQ(iv.getNombre(), QStringLiteral("BATTERY"));
    f->etiquetas = {QStringLiteral("battery"), QStringLiteral("-----")};
    iv.actualizarDato();
    // Unlike a runtime "---", which sends the needle to 0, the classic dashes leave it at 12.5
    // while the text changes to "- V".
    EXPECT_EQ(iv.gauge()->Value(), 12.5);
    EXPECT_EQ(iv.getValor(), QStringLiteral("- V"));
    // Removes the fake from the global communication so it doesn't reach later tests.
    establecerFComunicacion(nullptr);
}

TEST(InstrumentosVirtuales, ThumbColourStatesCellsAndSettledDefaults)
{
    TMedidaDataComPtr m = medida(0, 100, 10);
    rango(m, 0, 60, 4);  // green
    rango(m, 50, 80, 1); // yellow, also holds 55
    rango(m, 90, 100, 7); // no colour of its own
    Instrumento barra(1, m);
    ASSERT_NE(barra.iv->barra(), nullptr);
    barra.valor(QStringLiteral("55"));
    // 55 lies in both 0..60 and 50..80; the range added first wins, so the thumb is green, not
    // yellow.
    EXPECT_EQ(barra.iv->barra()->ThumbColor(), QColor(0x30, 0xB5, 0x2D));
    EXPECT_EQ(barra.iv->led()->texto(), QStringLiteral("055.00"));
    // The painted thumb carries the colour.
    const QImage img = barra.imagen();
    // The thumb's rectangle is in the bar's coordinates and the picture in the panel's, so it is
    // shifted by the bar's position.
    const QRect t = barra.iv->barra()->rectThumb().translated(barra.iv->barra()->pos());
    EXPECT_EQ(QColor(img.pixel(t.center())).green() > 150, true);
    barra.valor(QStringLiteral("95"));
    // 95 falls in the range with code 7, which has no colour, and the thumb goes back to white.
    EXPECT_EQ(barra.iv->barra()->ThumbColor(), QColor(Qt::white));
    barra.valor(QStringLiteral("250"));
    // The thumb stops at the end of the scale, but the digits still show the value received, 250.
    EXPECT_EQ(barra.iv->barra()->Position(), 100.0);
    EXPECT_EQ(barra.iv->led()->texto(), QStringLiteral("250.00"));

    // Code 7 gives no section on the gauge.
    Instrumento gauge(2, m);
    EXPECT_EQ(gauge.iv->gauge()->Sections().size(), 2u);

    // Two states of one text give one row; the current one is lit.
    TMedidaDataComPtr estados = medida(0, 0);
    // The state flag overrides the representation asked for: the instrument is built with 1 and
    // reports 0, with a grid in place of the bar.
    estados->setEsEstado(true);
    estados->setEstados(std::make_shared<TLista>());
    for (auto [codigo, texto] : {std::pair{0, "OFF"}, {1, "ON"}, {2, "ON"}}) {
        auto e = std::make_shared<TEstadoDataCom>(codigo);
        e->setTextoEstado(QString::fromUtf8(texto));
        estados->getEstados()->setElemento(e);
    }
    Instrumento lista(1, estados);
    ASSERT_NE(lista.iv->listGridEstados(), nullptr);
    EXPECT_EQ(lista.iv->getIdRepresentacion(), 0);
    EXPECT_EQ(lista.iv->listGridEstados()->countObjetos(), 2);
    // The current state is found by its text. "ON" belongs to codes 1 and 2, which share row 1;
    // rows count from 0 here, and column 1 holds the lit mark.
    lista.valor(QStringLiteral("ON"));
    EXPECT_EQ(lista.iv->listGridEstados()->getObjeto(0)->getValor(1), QStringLiteral("0"));
    EXPECT_EQ(lista.iv->listGridEstados()->getObjeto(1)->getValor(1), QStringLiteral("1"));

    // Cell 7 of the page, and a cell past 8 on the third row.
    Instrumento celda(3, medida(0, 100), -1, 7);
    // Cells run three to a row from 0, so 7 is row 2, column 1. The vertical offset is two cell
    // heights with a gap of 5 each.
    EXPECT_EQ(celda.iv->pos(), QPoint(kW + 8, 2 * kH + 10));
    // Dimensions can be set again on a finished panel, which then moves; 11 lands on the same spot
    // as 7.
    celda.iv->establecerDimensiones(kW, kH, 11);
    EXPECT_EQ(celda.iv->pos(), QPoint(kW + 8, 2 * kH + 10));

    Instrumento etiqueta(3, medida(0, 100), 5);
    etiqueta.valor(QStringLiteral("<b>OPEN & @"));
    // Text that isn't a number is shown literally, markup included and without a unit, while a
    // number is cut to the resolution and gets its unit, as 12.34 does below.
    EXPECT_EQ(etiqueta.iv->labelEstado()->Caption(), QStringLiteral("<b>OPEN & @"));
    etiqueta.valor(QStringLiteral("12.34"));
    EXPECT_EQ(etiqueta.iv->labelEstado()->Caption(), QStringLiteral("12.3 degC"));
    ASSERT_NE(etiqueta.iv->botonAyuda(), nullptr);
    EXPECT_TRUE(etiqueta.iv->botonAyuda()->isEnabled());
}

TEST(InstrumentosVirtuales, EveryKindInTheGallery)
{
    TMedidaDataComPtr m = medida(0, 120, 20);
    // The ranges share their end points, so they cover the scale without a gap; the value 85.4
    // lies inside the second one.
    rango(m, 0, 40, 2);
    rango(m, 40, 90, 4);
    rango(m, 90, 120, 3);
    TMedidaDataComPtr estados = medida(0, 0);
    estados->setEsEstado(true);
    estados->setEstados(std::make_shared<TLista>());
    for (auto [codigo, texto] : {std::pair{0, "Closed"}, {1, "Open"}, {2, "Moving"}}) {
        auto e = std::make_shared<TEstadoDataCom>(codigo);
        e->setTextoEstado(QString::fromUtf8(texto));
        estados->getEstados()->setElemento(e);
    }
    const struct {
        const char* nombre;
        int32_t representacion;
        TMedidaDataComPtr medida;
        const char* valor;
    } tipos[] = {{"gauge", 2, m, "85.4"}, {"trackbar", 1, m, "85.4"}, {"label", 3, m, "85.4"},
                 {"states", 0, estados, "Open"}};
    for (const auto& t : tipos) {
        Instrumento i(t.representacion, t.medida, 3);
        // The page is shown because a widget gets keyboard focus only once it is visible, and the
        // last picture needs it.
        i.pagina.show();
        i.valor(QString::fromUtf8(t.valor));
        const QImage fuera = i.imagen();
        // Something is drawn beyond the title bar.
        int noBlancos = 0;
        // Starts at 45 to stay below the title bar and samples every third pixel both ways. In a
        // picture of 260 by 200 that is 87 by 52 points, of which more than 20 must not be white.
        for (int y = 45; y < fuera.height(); y += 3)
            for (int x = 0; x < fuera.width(); x += 3)
                noBlancos += QColor(fuera.pixel(x, y)) != QColor(Qt::white);
        EXPECT_GT(noBlancos, 20) << t.nombre;
        // Saved before the focus is set, so that the plain picture and the focus picture can be
        // compared.
        guardar(QString::fromUtf8(t.nombre), i);
        i.iv->setFocus();
        guardarEnGaleria(QStringLiteral("displaylib-%1-focus").arg(QString::fromUtf8(t.nombre)), i.imagen());
    }
}
