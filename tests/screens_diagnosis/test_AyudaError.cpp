// The fault help screen on the control's window with recording help and technical-information services:
// the help lines as plain and bold runs and paragraphs (never read as markup), the component list and
// its height, the variant ids each road passes, and Continue's component look-up.
#include "screens/diagnosis/ayudaerror/Frame_AyudaError.h"

#include "catalogue/ComunicacionFalsa.h"
#include "common/ServiciosInfoTecnicaGrabadores.h"
#include "communication/RuntimePrueba.h"
#include "communication/SeleccionPrueba.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "engine/entities/Unit_ErrorDiagnosisDataCom.h"
#include "engine/entities/VarianteDataCom.h"
#include "engine/facade/Unit_FDiagDATA_COM.h"
#include "foundation/types/ErrorDiagnosis.h"
#include "foundation/types/OpcionError.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "platform/forms/FormasVcl.h"
#include "screens_diagnosis/ErroresPrueba.h"
#include "common/TestSupport.h"
#include "mainwindow/services/VentanaPantallas.h"
#include "techinfo/data/LineaAyuda.h"

#include <QDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::test;

namespace {

// Kinds as the tests below use them: 0 is a plain run, 1 a bold one, and "\r\n" under kind 0 is a
// paragraph break. The lines keep the order given, since the screen writes them in sequence.
TAyudaPtr ayudaDe(const std::vector<std::pair<int32_t, QString>>& lineas)
{
    auto a = std::make_shared<TAyuda>(1);
    auto l = std::make_shared<TLista>();
    for (const auto& [tipo, texto] : lineas)
        l->setElemento(std::make_shared<TLineaAyuda>(tipo, texto));
    a->setLineas(l);
    return a;
}

// The editor's runs: "[b]" before a bold one, "|" between paragraphs.
std::string runs(const QTextEdit& e)
{
    // An empty paragraph adds only its separator, so a result that opens with "|" means the first
    // paragraph is empty. The return from bold to plain is not marked: bold "el conector" before
    // plain "X1." reads "[b]el conectorX1.".
    std::string r;
    for (QTextBlock b = e.document()->begin(); b.isValid(); b = b.next()) {
        if (b != e.document()->begin())
            r += "|";
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            r += (f.charFormat().fontWeight() >= QFont::Bold ? "[b]" : "") + f.text().toStdString();
        }
    }
    return r;
}

// Ids run from 8800 and codes from B0, so i = 1 gives 8801, "B1", "Sensor <1> & co". The angle
// brackets and the ampersand would be lost or altered if a row were read as markup.
TListaPtr componentesPrueba(int n)
{
    auto l = std::make_shared<TLista>();
    for (int i = 0; i < n; ++i)
        l->setElemento(std::make_shared<TComponente>(8800 + i, QStringLiteral("B%1").arg(i), QStringLiteral("Sensor <%1> & co").arg(i)));
    return l;
}

// Googletest builds a new fixture for each test, so the recorders start with empty call logs and
// without help or components; a test sets what they answer before it calls cargarFrame.
class AyudaError : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The registration has to come before crearFrame below, which asks for the frame by its
        // class name.
        registrarFrame_AyudaError();
        sesion = std::make_unique<SesionRuntime>();
        seleccion = std::make_unique<SeleccionPrueba>();
        establecerGestionAyuda(ayuda);
        establecerInformacionTecnicaErrores(info);
        form = std::make_unique<TAXKorvex_Truck>();
        v = TVentanaPrincipal::de(form.get());
        v->crearFrame(QStringLiteral("TFrame_AyudaError"));
        frame = v->frameComo<TFrame_AyudaError>(fAyudaError);
        // A fatal failure here leaves SetUp and skips the test body, so no test dereferences a
        // null frame; TearDown still runs.
        ASSERT_NE(frame, nullptr);
        // The panel tests compare against frame->rect(), so the frame needs a definite size before
        // anything is loaded.
        frame->setGeometry(0, 0, 788, 424);
        frame->show();
        auto s = std::make_shared<TSistema>(3302, QStringLiteral("Brake control RT"));
        s->setConexionVieja(false);
        seleccion->seleccionarSistema(s);
    }
    void TearDown() override
    {
        // The form goes first, while the services and the session it was built on are still in
        // place. The two services are global settings, so they are set back to null to keep this
        // test's recorders from the next one.
        form.reset();
        establecerGestionAyuda(nullptr);
        establecerInformacionTecnicaErrores(nullptr);
        seleccion.reset();
        sesion.reset();
    }

    std::unique_ptr<SesionRuntime> sesion;
    std::unique_ptr<SeleccionPrueba> seleccion;
    std::shared_ptr<GestionAyudaGrabador> ayuda = std::make_shared<GestionAyudaGrabador>();
    std::shared_ptr<InformacionTecnicaErroresGrabador> info = std::make_shared<InformacionTecnicaErroresGrabador>();
    std::unique_ptr<TAXKorvex_Truck> form;
    // Borrowed pointers obtained through the form and not deleted here; they must not be used once
    // TearDown has reset it.
    TVentanaPrincipal* v = nullptr;
    TFrame_AyudaError* frame = nullptr;
};

} // namespace

TEST(AyudaErrorTexto, KindsRunTogetherALineBreakStartsAParagraphAndMarkupStaysText)
{
    QTextEdit e;
    // Each text loses its outer blanks, so the runs join without a space. The kind 2 line leaves
    // no trace, and the 300 letters arrive uncut as a plain run straight after the bold one.
    TFrame_AyudaError::escribirLineasAyuda(
        e, ayudaDe({{0, "  Compruebe "}, {1, " el conector "}, {0, "X1."}, {0, "\r\n"}, {1, "{\\b x} \\par <b>&"},
                    {2, "otra clase"}, {0, QString(300, QLatin1Char('L'))}})->getLineas());
    EXPECT_EQ(runs(e), "|Compruebe[b]el conectorX1.|[b]{\\b x} \\par <b>&" + std::string(300, 'L'));
}

TEST_F(AyudaError, ComponentsWithoutHelpLinesFillTheHeightAboveAHiddenHelpPanel)
{
    info->componentes = componentesPrueba(3);
    auto e = errorDataCom(1, "790", "3", "Sensor", 1, 1);
    e->setCodigoNoVisibleError("790");
    e->setCodigoNoVisibleFMI("3");
    ASSERT_EQ(frame->cargarFrame(10303, 3302, 1, "790", "3", "C0790", e), 1);

    EXPECT_TRUE(frame->panelInformacion()->isHidden());
    // Hidden or not, the help panel keeps its top alignment; being hidden it takes no height,
    // which leaves the whole frame to the components.
    EXPECT_EQ(forms::align(frame->panelInformacion()), forms::alTop);
    ASSERT_FALSE(frame->panelComponentes()->isHidden());
    EXPECT_EQ(frame->panelComponentes()->geometry(), frame->rect());
    ASSERT_EQ(frame->grid()->countObjetos(), 3);
    // getObjeto counts from 1 because row 0 is the heading; a row's text is the code, a comma and
    // the name.
    EXPECT_EQ(frame->grid()->getObjeto(1)->textos, QStringList{"B0, Sensor <0> & co"});
    EXPECT_TRUE(v->componenteVisible("RoundButton_Continue"));
    EXPECT_FALSE(v->componenteHabilitado("RoundButton_Continue"));
    // The first argument of cargarFrame, 10303, travels fifth in the component query and is absent
    // from the help query. With no variant in play, the remaining ids go out as -1.
    EXPECT_EQ(info->llamadas, QStringList{"obtenerComponentes(3302, 1, 790, 3, 10303, -1, -1, -1, -1)"});
    EXPECT_EQ(ayuda->llamadas, QStringList{"obtenerAyudaError(3302, 1, 790, 3, -1, -1, -1)"});

    // A click on a row enables Continue; Continue reads the component again by id.
    frame->grid()->setItemIndex(1);
    // setItemIndex counts from 0, unlike getObjeto, so index 1 is the second component, 8800 + 1 =
    // 8801.
    frame->ListGridSimple_ComponentesClick();
    EXPECT_TRUE(v->componenteHabilitado("RoundButton_Continue"));
    EXPECT_EQ(frame->componenteSel()->getId(), 8801);
    // Emptying the log makes entry 0 the first call Continue causes; value(0) yields an empty
    // string, not a crash, if there was none.
    info->llamadas.clear();
    frame->siguiente();
    EXPECT_EQ(info->llamadas.value(0), "obtenerComponente(8801, 10303, -1)");
}

TEST_F(AyudaError, HelpLinesWithoutComponentsTakeTheScreenAndHideContinue)
{
    ayuda->ayuda = ayudaDe({{1, "Causa"}, {0, "\r\n"}, {0, "Sensor sucio"}});
    auto e = errorDataCom(1, "790", "3", "Sensor", 1, 1);
    ASSERT_EQ(frame->cargarFrame(10303, 3302, 1, "790", "3", "C0790", e), 1);
    EXPECT_FALSE(frame->panelInformacion()->isHidden());
    EXPECT_EQ(frame->panelInformacion()->geometry(), frame->rect());
    EXPECT_TRUE(frame->panelComponentes()->isHidden());
    EXPECT_FALSE(v->componenteVisible("RoundButton_Continue"));
    EXPECT_EQ(runs(*frame->richEdit()), "|[b]Causa|Sensor sucio");
}

TEST_F(AyudaError, RuntimeFaultWithAVariantRelationAndOnlyAFirmwareVariantPassesContentMinusOne)
{
    auto facade = std::make_unique<TFDiagDATA_COM>(3, QByteArray("(00:11:22:33:44:55)"), 0);
    TFDiagDATA_COM::setVarianteContenido(nullptr);
    TFDiagDATA_COM::setVarianteFW(std::make_shared<TVarianteDataCom>(404, QStringLiteral("FW A")));
    // The visible code "C0790" differs from the hidden "790" on purpose: the expected calls carry
    // 790, which shows that the look-ups use the hidden codes.
    auto e = errorDataCom(1, "C0790", "3", "Sensor", 1, 1);
    e->setCodigoNoVisibleError("790");
    e->setCodigoNoVisibleFMI("3");
    e->setRelacionVarianteErrorSistema(true);
    ASSERT_EQ(frame->cargarFrame(10303, 3302, 1, "C0790", "3", "C0790", e), 1);
    EXPECT_EQ(ayuda->llamadas, QStringList{"obtenerAyudaError(3302, 1, 790, 3, -1, 404, -1)"});
    EXPECT_EQ(info->llamadas, QStringList{"obtenerComponentes(3302, 1, 790, 3, 10303, -1, -1, 404, -1)"});
    // The variant is static and would outlast the facade, so it is cleared for the tests that
    // follow.
    TFDiagDATA_COM::setVarianteFW(nullptr);
}

TEST_F(AyudaError, ClassicRuleH1FaultListsTheMainComponentsAndNoFaultLooksNothingUp)
{
    auto e = std::make_shared<TErrorDiagnosis>();
    e->setNumError(1);
    e->setComponente(std::make_shared<TOpcionError>(5206));
    e->setTipo(std::make_shared<TOpcionError>(11320));
    e->setNTipoDeComponente(1);
    e->setTipoDeComponente("1563278");
    e->setFMI("9");
    info->principales = componentesPrueba(1);
    ASSERT_EQ(frame->cargarFrame(10101, 3003, 1, "1563278", "9", "1563278", e), 1);
    // The whole log is compared, so this also proves that the query by fault code was not made.
    // The system is the 3003 passed in, not the 3302 selected in SetUp.
    EXPECT_EQ(info->llamadas, QStringList{"obtenerComponentesPrincipales(3003, 10101, -1)"});
    EXPECT_EQ(frame->grid()->countObjetos(), 1);

    info->llamadas.clear();
    ayuda->llamadas.clear();
    // The same frame is loaded again while the recorder still has a component to offer: a null
    // fault must hide the list shown before, and still returns 1.
    ASSERT_EQ(frame->cargarFrame(10101, 3003, 1, "", "", "X", nullptr), 1);
    EXPECT_TRUE(info->llamadas.isEmpty());
    EXPECT_TRUE(ayuda->llamadas.isEmpty());
    EXPECT_TRUE(frame->panelInformacion()->isHidden());
    EXPECT_TRUE(frame->panelComponentes()->isHidden());
}

TEST_F(AyudaError, TheComponentsSitInTheComponentGridWhereAClickOrTheHostChoosesOne)
{
    // Help lines above, the components below in the component grid; a long name is cut with "..." and
    // kept whole in its row. A real click on the second row chooses it; the host's steps on the grid's
    // name choose the first.
    ayuda->ayuda = ayudaDe({{1, "Causa"}, {0, "\r\n"}, {0, "Sensor sucio"}});
    info->componentes = componentesPrueba(2);
    const QString largo = "B9, " + QString(40, QLatin1Char('W')) + " <b>&amp;</b>";
    info->componentes->setElemento(std::make_shared<TComponente>(8809, "B9", QString(40, QLatin1Char('W')) + " <b>&amp;</b>"));
    auto e = errorDataCom(1, "790", "3", "Sensor", 1, 1);
    ASSERT_EQ(frame->cargarFrame(10303, 3302, 1, "790", "3", "C0790", e), 1);
    // Pending layout and resize events are handled first, because the column width and cell
    // rectangle read below depend on them.
    QApplication::processEvents();
    componentes::TListGridSimpleComponentes& g = *frame->grid();
    ASSERT_EQ(g.countObjetos(), 3);
    EXPECT_EQ(g.objectName(), "ListGridSimple_Componentes");
    EXPECT_EQ(g.getObjeto(3)->textos, QStringList{largo});
    const int32_t ancho = g.ColWidths(0) - 10;
    const QString visto = g.recortarTexto(largo, ancho);
    EXPECT_TRUE(visto.endsWith("...")) << visto.toStdString();
    EXPECT_LT(visto.size(), largo.size());

    // Row 2 under the heading is the second component, hence 8801 below.
    const QPoint p = g.CellRect(0, 2).center();
    QTest::mouseMove(g.viewport(), p);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, p);
    QApplication::processEvents();
    ASSERT_TRUE(frame->componenteSel());
    EXPECT_EQ(frame->componenteSel()->getId(), 8801);
    EXPECT_TRUE(v->componenteHabilitado("RoundButton_Continue"));

    IFramePantalla& host = *frame;
    // Three components plus the heading row make 4.
    EXPECT_EQ(host.rowCount("ListGridSimple_Componentes"), 4);
    EXPECT_EQ(host.fixedRows("ListGridSimple_Componentes"), 1);
    // Index 0 moves the choice from 8801 to 8800, so the check cannot pass on what the mouse click
    // left behind.
    host.setItemIndex("ListGridSimple_Componentes", 0);
    host.clickLista("ListGridSimple_Componentes");
    EXPECT_EQ(frame->componenteSel()->getId(), 8800);

    QImage imagen(frame->size(), QImage::Format_ARGB32_Premultiplied);
    frame->render(&imagen);
    const QString carpeta = QDir(test::binDir() + "/..").absolutePath() + "/screens/diagnosis/";
    // QImage::save does not create folders, so the path is made first. No expectation rests on the
    // picture.
    QDir().mkpath(carpeta);
    imagen.save(carpeta + "AYUDAERROR-components.png", "PNG");
}
