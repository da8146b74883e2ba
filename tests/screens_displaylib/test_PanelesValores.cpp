// The value panels as the screens build them: labels at their positions, the classic label list of the
// last reply, runtime measurements and their limits.
#include "screens/overview/displaylib/Unit_PanelesValores.h"

#include "catalogue/ComunicacionFalsa.h"
#include "common/FormularioPrincipalGrabador.h"
#include "screens/overview/displaylib/Unit_PanelInstrumentosVirtuales.h"
#include "controls/buttons/Unit_ImageButton.h"
#include "foundation/widgets/UtilsTexto.h"

#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::displaylib;

namespace {

// Installs a fake communication whose label list is l for as long as the object lives. The
// destructor installs null instead of putting back an earlier fake, so with two objects alive the
// newer list is the one read, and the first one destroyed removes it.
struct Etiquetas {
    std::shared_ptr<test::ComunicacionFalsa> f = std::make_shared<test::ComunicacionFalsa>();
    explicit Etiquetas(QStringList l)
    {
        f->etiquetas = std::move(l);
        establecerFComunicacion(f);
    }
    ~Etiquetas() { establecerFComunicacion(nullptr); }
};

// Builds a runtime measurement with resolution 0.01 and treatment 1, which cuts after two decimals
// without rounding: "1.2345" becomes "1.23". The unit id is 0, yet its name is not empty, so the
// panel has a unit to append.
TMedidaDataComPtr medida(const QString& valor, const QString& unidad = QStringLiteral("bar"))
{
    auto m = std::make_shared<TMedidaDataCom>(nullptr);
    m->setNombre(QStringLiteral("Boost pressure"));
    m->setUnidad(std::make_shared<TUnidad>(0, unidad));
    m->setIdResolucion(0.01);
    m->setTratamientoResolucion(1);
    m->setValor(valor);
    return m;
}

// The size is set before the components are built because the label geometry follows from it. The
// caller gets ownership although padre is the Qt parent, so the panel has to be destroyed before
// padre; declaring it after padre does that. An idAyuda of -1 gives a panel without a help button.
std::unique_ptr<TPanel_ConsultaValores> panel(QWidget& padre, int32_t idAyuda = -1)
{
    auto p = std::make_unique<TPanel_ConsultaValores>(&padre, idAyuda, 7);
    p->establecerDimensiones(600, 92, 0, 0);
    p->establecerCaracteristicas();
    p->establecerComponentes();
    return p;
}

} // namespace

TEST(PanelConsultaValores, LabelsSitAtTheirPositionsAndShowPlainText)
{
    QWidget padre;
    padre.resize(600, 400);
    auto p = panel(padre, 5);
    // Both labels span the panel less a margin on either side: 600 - 2*6 = 588 for the name and
    // 600 - 2*16 = 568 for the value.
    EXPECT_EQ(p->labelNombreValor()->geometry(), QRect(6, 6, 588, 42));
    EXPECT_EQ(p->labelDato()->geometry(), QRect(16, 53, 568, 38));
    ASSERT_NE(p->botonAyuda(), nullptr);
    EXPECT_EQ(p->botonAyuda()->geometry(), QRect(560, 33, 26, 26));
    // The parent window is never shown, so isVisible() would be false for any button here.
    // isHidden() tells whether the button itself was hidden.
    EXPECT_FALSE(p->botonAyuda()->isHidden());
    // No "BTNInfo" picture installed: the button has no background.
    EXPECT_TRUE(p->botonAyuda()->Background().isNull());

    // Name and value come from positions 0 and 1. The name is upper-cased as a whole, including
    // its tags, and the value is trimmed. The tags must survive as characters, which is why the
    // text format is checked as well.
    Etiquetas e({QStringLiteral("<b>Temp & oil@</b>"), QStringLiteral("  <i>12</i> "), QStringLiteral("x")});
    p->setDato(0, 1);
    p->actualizarDato();
    EXPECT_EQ(p->getNombre(), QStringLiteral("<B>TEMP & OIL@</B>"));
    EXPECT_EQ(p->getValor(), QStringLiteral("<i>12</i>"));
    EXPECT_EQ(p->labelNombreValor()->textFormat(), Qt::PlainText);
    EXPECT_EQ(p->labelDato()->textFormat(), Qt::PlainText);

    // A position past the reply's end spoils only its own label.
    p->setDato(2, 9);
    // setDato only chooses the positions; the texts change when actualizarDato reads the list.
    // Position 2 exists in this list of three and position 9 does not, so the name is shown while
    // the value falls back to dashes.
    p->actualizarDato();
    EXPECT_EQ(p->getNombre(), QStringLiteral("X"));
    EXPECT_EQ(p->getValor(), QStringLiteral("-----"));
    // A negative position is treated like one past the end: dashes for the name, while the value
    // at position 1 is still read.
    p->setDato(-1, 1);
    p->actualizarDato();
    EXPECT_EQ(p->getNombre(), QStringLiteral("-----"));
    EXPECT_EQ(p->getValor(), QStringLiteral("<i>12</i>"));

    // Help ids: none below 0, hidden for 0.
    auto sin = panel(padre, -1);
    EXPECT_EQ(sin->botonAyuda(), nullptr);
    auto oculto = panel(padre, 0);
    ASSERT_NE(oculto->botonAyuda(), nullptr);
    EXPECT_TRUE(oculto->botonAyuda()->isHidden());
}

// A name that wraps to more than two lines keeps its first two, and the last two characters of the
// second give way to three dots. A second line "VALVE POSITION" would read "VALVE POSITI...".
TEST(PanelConsultaValores, AClassicNameOfThreeLinesShowsTwo)
{
    QWidget padre;
    auto p = std::make_unique<TPanel_ConsultaValores>(&padre, -1, -1);
    p->establecerDimensiones(200, 92, 0, 0);
    p->establecerComponentes();
    const QString nombre = QStringLiteral("EXHAUST GAS RECIRCULATION VALVE POSITION SENSOR VOLTAGE");
    // The expected lines are wrapped with the label's own font and width, so the test does not
    // depend on the fonts installed. The assertion below guards the premise: with two lines or
    // fewer nothing would be cut.
    const QFont f = p->labelNombreValor()->font();
    const int ancho = p->labelNombreValor()->width();
    ASSERT_GT(TUtilsTexto::numeroLineasAjustado(f, ancho, nombre), 2);
    const QStringList lineas = TUtilsTexto::ajustarTextoAncho(f, ancho, nombre).split(QStringLiteral("\r\n"));
    // The name is sent in lower case but was measured in upper case, so the match requires the
    // panel to upper-case before it wraps.
    Etiquetas e({nombre.toLower(), QStringLiteral("1")});
    p->setDato(0, 1);
    p->actualizarDato();
    EXPECT_EQ(p->getNombre(), lineas[0] + QStringLiteral("\r\n") + lineas[1].chopped(2) + QStringLiteral("..."));
    // Two lines or fewer stay whole.
    Etiquetas corto({QStringLiteral("oil temp"), QStringLiteral("1")});
    p->actualizarDato();
    EXPECT_EQ(p->getNombre(), QStringLiteral("OIL TEMP"));
}

// Runtime values take their text from a measurement instead of the label list, and the limits are
// written into the same value label.
TEST(PanelConsultaValores, RuntimeValuesWithTheirUnitAndLimits)
{
    QWidget padre;
    auto p = panel(padre);
    // The unit follows numbers, dashes, times and fractions, but not words such as "OFF". A state
    // is shown exactly as sent, so "OPEN 1.5" gets neither cut nor unit. With exceptions set,
    // "12:30" also loses its unit. "1.2.3" is cut two characters after its first point, giving
    // "1.2.", which is no number and therefore stands alone.
    const struct {
        const char* valor;
        bool estado;
        bool excepciones;
        const char* esperado;
    } casos[] = {
        {"1.2345", false, false, "1.23 bar"},
        {"---", false, false, "--- bar"},
        {"OFF", false, false, "OFF"},
        {"12:30", false, false, "12:30 bar"},
        {"12:30", false, true, "12:30"},
        {"3/4", false, false, "3/4 bar"},
        {"1.2.3", false, false, "1.2."}, // cut only, and no number: shown alone
        {"OPEN 1.5", true, false, "OPEN 1.5"},
    };
    for (const auto& c : casos) {
        TMedidaDataComPtr m = medida(QString::fromUtf8(c.valor));
        m->setEsEstado(c.estado);
        m->setTieneExcepciones(c.excepciones);
        p->actualizarDato_DATACOM(m.get());
        EXPECT_EQ(p->getValor(), QString::fromUtf8(c.esperado)) << c.valor;
        EXPECT_EQ(p->getNombre(), QStringLiteral("BOOST PRESSURE"));
        // The unit name is available even in the cases where the value text leaves it out.
        EXPECT_EQ(p->getNombreUnidad(), QStringLiteral("bar"));
    }
    // The value without unit is empty when the text holds no number, and a leading plus sign is
    // dropped.
    p->actualizarDato_DATACOM(medida(QStringLiteral("---")).get());
    EXPECT_EQ(p->getValorSinUnidad(), QString());
    p->actualizarDato_DATACOM(medida(QStringLiteral("+1.5")).get());
    EXPECT_EQ(p->getValorSinUnidad(), QStringLiteral("1.5"));

    // Limits are rounded outwards to whole numbers so that the shown range encloses the real one:
    // the minimum goes down (12.9 to 12, -12.5 to -13) and the maximum up (12.1 to 13, -12.5 to
    // -12). A whole 20 stays 20. A range of 0 to 0 and the range of a state both read "n/a".
    const struct {
        double inicio, fin;
        bool estado;
        const char *minimo, *maximo;
    } limites[] = {
        {0, 12.1, false, "0", "13"},     {-12.5, -12.5, false, "-13", "-12"}, {12.9, 20, false, "12", "20"},
        {0, 0, false, "n/a", "n/a"},     {-3, 5, true, "n/a", "n/a"},         {-0.5, 0.5, false, "-1", "1"},
    };
    for (const auto& l : limites) {
        TMedidaDataComPtr m = medida(QStringLiteral("1"));
        m->setRangoVisInicial(l.inicio);
        m->setRangoVisFinal(l.fin);
        m->setEsEstado(l.estado);
        // Minimum and maximum go through the same label, so the minimum has to be checked before
        // the maximum overwrites it.
        p->actualizarMinimoDato_DATACOM(m.get());
        EXPECT_EQ(p->getValor(), QString::fromUtf8(l.minimo)) << l.inicio;
        p->actualizarMaximoDato_DATACOM(m.get());
        EXPECT_EQ(p->getValor(), QString::fromUtf8(l.maximo)) << l.fin;
    }
    p->actualizarMaximoDato(nullptr);
    EXPECT_EQ(p->getValor(), QStringLiteral("n/a"));
}

TEST(PanelMedidaValores, TableCellsOfTheMeasureValueScreen)
{
    QWidget padre;
    TPanel_MedidaValores fila(&padre);
    fila.establecerDimensiones(500, 92, 0, 0);
    fila.establecerComponentes();
    // The value has a fixed width of 150. The unit starts 5 pixels after it, at 16 + 150 + 5 =
    // 171, and takes the rest up to the right margin: 500 - 16 - 171 = 313.
    EXPECT_EQ(fila.labelNombreValor()->geometry(), QRect(6, 6, 488, 42));
    EXPECT_EQ(fila.labelDato()->geometry(), QRect(16, 53, 150, 38));
    EXPECT_EQ(fila.labelUnidad()->geometry(), QRect(171, 53, 313, 38));
    EXPECT_TRUE(fila.labelDato()->alignment() & Qt::AlignRight);

    Etiquetas e({QStringLiteral("a"), QStringLiteral(" 12 ")});
    fila.setDato(0, 1, QStringLiteral(" V "));
    // Here the name keeps its case and the trimmed unit goes to its own label. The two "New"
    // updates below differ: one joins value and unit in the value label, the other upper-cases the
    // name.
    fila.actualizarDato();
    EXPECT_EQ(fila.getNombre(), QStringLiteral("a"));
    EXPECT_EQ(fila.getValor(), QStringLiteral("12"));
    EXPECT_EQ(fila.labelUnidad()->text(), QStringLiteral("V"));
    fila.actualizarDatoValorNew();
    EXPECT_EQ(fila.getValor(), QStringLiteral("12 V"));
    fila.actualizarDatoNombreNew();
    EXPECT_EQ(fila.getNombre(), QStringLiteral("A"));
    // Both positions lie past the list of two, so the value becomes dashes and no unit is appended
    // to them.
    fila.setDato(4, 5, QStringLiteral("V"));
    fila.actualizarDatoValorNew();
    EXPECT_EQ(fila.getValor(), QStringLiteral("-----"));

    // A cell gets different labels depending on which establecerComponentes variant built it. This
    // one has just the header label, inset by one pixel on each side.
    TPanel_MedidaValores cabecera(&padre);
    cabecera.establecerDimensiones(200, 50, 0, 0);
    cabecera.establecerComponentesCabeceras();
    cabecera.actualizarDatoCabecera(QStringLiteral("Min"));
    EXPECT_EQ(cabecera.labelCabecera()->geometry(), QRect(1, 1, 198, 48));
    EXPECT_EQ(cabecera.labelCabecera()->text(), QStringLiteral("Min"));
    // Cells without their label answer "-----".
    EXPECT_EQ(cabecera.getValor(), QStringLiteral("-----"));
    TPanel_MedidaValores minimo(&padre);
    minimo.establecerDimensiones(100, 50, 0, 0);
    minimo.establecerComponentesRangos();
    minimo.actualizarMinimoDato(nullptr);
    EXPECT_EQ(minimo.getValor(), QStringLiteral("n/a"));
}

// The recording main form stands in for the real one and notes each help request as text. The
// third constructor argument of the value panel, 7, comes back as the third argument of its
// request.
TEST(PanelConsultaValores, TheHelpButtonOpensTheHelpOfTheValueThroughTheMainForm)
{
    auto form = std::make_shared<test::FormularioPrincipalGrabador>();
    establecerFormularioPrincipal(form);
    QWidget padre;
    auto p = std::make_unique<TPanel_ConsultaValores>(&padre, 42, 7);
    p->establecerDimensiones(600, 92, 0, 0);
    p->establecerComponentes();
    ASSERT_NE(p->botonAyuda(), nullptr);
    p->botonAyuda()->Click();
    // This panel asks for help with id -1 although its button is enabled; its 9 is passed on in
    // the same way as the 7 above.
    TPanel_InstrumentosVirtuales iv(&padre, 0, 9, true);
    iv.establecerDimensiones(260, 200, 0);
    iv.establecerComponentes_DATA_COM(3, nullptr);
    ASSERT_NE(iv.botonAyuda(), nullptr);
    EXPECT_TRUE(iv.botonAyuda()->isEnabled());
    iv.botonAyuda()->Click();
    EXPECT_EQ(form->llamadas(), (QStringList{QStringLiteral("cargarAyuda(42,true,7,nil)"),
                                             QStringLiteral("cargarAyuda(-1,true,9,nil)")}));
    // The main form is shared state, so it is cleared to keep later tests from recording into this
    // one.
    establecerFormularioPrincipal(nullptr);
}
