// The fault details screen on a real form of the control with the test installation's texts: the text
// block of both roads and both loaders, the environmental-data table with its information buttons, the
// value cut by resolution, and the XML for the workshop program compared whole.
#include "screens/diagnosis/inferror/Frame_InfError.h"

#include "catalogue/ComunicacionFalsa.h"
#include "communication/RuntimePrueba.h"
#include "communication/SeleccionPrueba.h"
#include "communication/lookups/InfoAdicional.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "controls/panels/HeaderPanel.h"
#include "engine/entities/InfoAdicionalDataCom.h"
#include "engine/entities/Unit_ErrorDiagnosisDataCom.h"
#include "engine/facade/Unit_FDiagDATA_COM.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/Accion.h"
#include "foundation/types/OpcionError.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "host/adapter/AdaptadorActiveX.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "screens_diagnosis/ErroresPrueba.h"

#include <QTextEdit>

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::test;

namespace {

// Expected texts are looked up by key, so the assertions follow the installed wording instead of
// repeating it.
QString msgInfError(const char* clave)
{
    return TConfiguracion::instancia()->obtenerMensaje(QLatin1String(clave));
}

// Every item gets id 1 and the unit V, so the tests tell items apart by name and even a speed row
// reads "12.3456 V". A non-zero ayuda is what makes the row's last cell 1 instead of 0.
TInfoAdicionalDataComPtr item(const QString& nombre, const QString& valor, double resolucion, int32_t ayuda)
{
    auto i = std::make_shared<TInfoAdicionalDataCom>(1, nombre);
    i->setValue(valor);
    i->setResolucion(resolucion);
    // A unit without conversion: the value stays in it.
    auto u = std::make_shared<TUnidad>(9901, QStringLiteral("V"));
    i->setUnidad(u);
    i->setAyuda(ayuda);
    return i;
}

// Fills the given fault in place and returns the same pointer, so the call can wrap errorDataCom.
// The pair count is set from the vector to stay equal to the length of the list.
TErrorDiagnosis_DataComPtr conItems(TErrorDiagnosis_DataComPtr e, const std::vector<TInfoAdicionalDataComPtr>& items)
{
    auto l = std::make_shared<TLista>();
    for (const auto& i : items)
        l->setElemento(i);
    e->setInfoAdicional(l);
    e->setParesInformacion(int32_t(items.size()));
    return e;
}

// Each test gets a fresh session, selection, adapter and form. The global communication and
// adapter are replaced for the duration of the test, so whatever SetUp installs TearDown has to
// take out again.
class InfError : public ::testing::Test {
protected:
    void SetUp() override
    {
        registrarFrame_InfError();
        sesion = std::make_unique<SesionRuntime>();
        seleccion = std::make_unique<SeleccionPrueba>();
        adaptador = std::make_shared<TAdaptadorActiveX>();
        // The adapter is installed before the form is built and stays until the form is gone, so
        // the form never lives without it.
        establecerAdaptadorActiveXHost(adaptador);
        accion->settingDiagnosis(true, true, true);
        form = std::make_unique<TAXKorvex_Truck>();
        // The form is the Qt parent and deletes the frame; the raw pointer must not be deleted
        // here nor used after form.reset().
        frame = new TFrame_InfError(form.get());
        frame->setGeometry(0, 0, 788, 421);
        frame->show();
        establecerFComunicacion(com);
        // Runtime road by default. This comes last because camino works on the selection and the
        // fake communication prepared above.
        camino(false);
    }
    // The form and its frame go first, while the communication, adapter, selection and session
    // they were built with still exist. Clearing the globals earlier would leave a live screen
    // without them.
    void TearDown() override
    {
        form.reset();
        establecerFComunicacion(nullptr);
        establecerAdaptadorActiveXHost(nullptr);
        seleccion.reset();
        sesion.reset();
    }
    // Switches the road by selecting a system with the same id and name but another connection
    // flag. Call it before loading a fault; a test of the classic loader needs camino(true), since
    // SetUp leaves the runtime road.
    void camino(bool clasico)
    {
        auto s = std::make_shared<TSistema>(3302, QStringLiteral("Brake control RT"));
        s->setConexionVieja(clasico);
        seleccion->seleccionarSistema(s);
        com->setAccion(accion);
    }
    // Empty lines are kept by the split, so positions are fixed: index 0 is the blank first line
    // and index 3 the presence text.
    QStringList lineas() const { return frame->richEdit()->toPlainText().split(QLatin1Char('\n')); }
    // Row 1 is the parent heading, so the first item is row 2. A null row becomes "(none)", which
    // makes the comparison fail with readable text instead of crashing.
    std::string fila(int32_t r) const
    {
        const auto o = frame->grid()->getObjeto(r);
        return (o ? o->textos : QStringList{"(none)"}).join(" | ").toStdString();
    }

    std::unique_ptr<SesionRuntime> sesion;
    std::unique_ptr<SeleccionPrueba> seleccion;
    TAdaptadorActiveXPtr adaptador;
    std::shared_ptr<ComunicacionFalsa> com = std::make_shared<ComunicacionFalsa>();
    TAccionPtr accion = std::make_shared<TAccion>(1, QStringLiteral("Lectura de averías"));
    std::unique_ptr<TAXKorvex_Truck> form;
    TFrame_InfError* frame = nullptr;
};

} // namespace

TEST(InfErrorValor, CutByResolutionWithoutConversion)
{
    // Decimals are cut, not rounded: 0.001 turns 12.3456 into 12.345, where rounding would give
    // 12.346. Resolutions 0, 0.5 and 0.25 leave the text as it is, 1 drops the decimals, and "7"
    // at 0.1 gets no padding zero. The case 0.00001 matters because QString::number writes it as
    // 1e-05 by default, so decimals can't simply be counted in that text.
    struct Caso {
        double resolucion;
        const char* valor;
        const char* esperado;
    } casos[] = {
        {0.01, "12.3456", "12.34"}, {0.5, "12.3456", "12.3456"}, {1, "12.3456", "12"},   {0, "12.3456", "12.3456"},
        {0.001, "12.3456", "12.345"}, {0.1, "7", "7"},           {0.00001, "1.1234567", "1.12345"},
        {0.25, "3.75", "3.75"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.resolucion);
        EXPECT_EQ(TFrame_InfError::cortarPorResolucion(c.valor, c.resolucion), QString(c.esperado));
    }
    // The number and its unit come back separately, the unit through the pointer; joining them
    // with a space is left to the caller.
    const auto i = item("Tensión", "12.3456", 0.01, 0);
    QString unidad;
    EXPECT_EQ(TFrame_InfError::valorInfoAdicional(*i, &unidad), "12.34");
    EXPECT_EQ(unidad, "V");
}

TEST_F(InfError, ThreeRuntimeItemsOneWithHelpOneParentThreeChildrenOneButtonAndTheWholeXML)
{
    auto e = conItems(errorDataCom(1, "520", "4", "Sensor de rueda", 1, 3),
                      {item("Tensión", "12.3456", 0.01, 0), item("Velocidad", "12.3456", 0.5, 7301),
                       item("Temperatura", "81.25", 1, 0)});
    ASSERT_EQ(frame->cargarFrame_DATA_COM(e), 1);

    EXPECT_EQ(frame->header()->Caption(), e->getCodigoError());
    // Three items plus the parent heading.
    ASSERT_EQ(frame->grid()->countObjetos(), 4);
    EXPECT_EQ(fila(1), msgInfError("Mensaje_CondicionesAmbientales").toStdString());
    EXPECT_EQ(fila(2), "Tensión | 12.34 V | 0");
    // Resolution 0.5 cuts nothing, and help id 7301 gives this row the only button.
    EXPECT_EQ(fila(3), "Velocidad | 12.3456 V | 1");
    EXPECT_EQ(fila(4), "Temperatura | 81 V | 0");
    EXPECT_FALSE(frame->grid()->isHidden());

    // Compared as one string so that element order and spelling are fixed too. The code comes from
    // the entity; values carry the same cut and unit as the rows, while the help flag is not
    // exported.
    EXPECT_EQ(frame->obtenerValores(),
              "<truck_errorsEnvironmentalData><error><code>" + e->getCodigoError() +
                  "</code><description>Sensor de rueda</description><status>1</status><ocurrence>3</ocurrence>"
                  "<environmentalInformation>"
                  "<environmental><name>Tensión</name><value>12.34 V</value></environmental>"
                  "<environmental><name>Velocidad</name><value>12.3456 V</value></environmental>"
                  "<environmental><name>Temperatura</name><value>81 V</value></environmental>"
                  "</environmentalInformation></error></truck_errorsEnvironmentalData>");
}

TEST_F(InfError, TwoClassicItemsTheDescriptionCarriesOnlyComponentLabelsAndTheXMLIsWhole)
{
    camino(true);
    // The classic fault is assembled by hand: component and type each bring their own labels, and
    // occurrence is text here.
    auto e = std::make_shared<TErrorDiagnosis>();
    e->setNumError(2);
    auto c = std::make_shared<TOpcionError>(20101);
    c->agregarEtiqueta("Sensor");
    c->agregarEtiqueta("rueda DI");
    auto t = std::make_shared<TOpcionError>(21001);
    t->agregarEtiqueta("Circuito abierto");
    e->setComponente(c);
    e->setTipo(t);
    e->setNTipoDeComponente(2);
    e->setTipoDeComponente("110");
    e->setFMI("4");
    e->setPresencia(0);
    e->setOcurrencia("5");
    auto items = std::make_shared<TLista>();
    auto a = std::make_shared<TInfoAdicional>(1, QStringLiteral("Km"));
    // The blanks around the number are deliberate: the classic road must pass the value on
    // untrimmed.
    a->setValue(" 120500 ");
    auto b = std::make_shared<TInfoAdicional>(2, QStringLiteral("Tensión"));
    b->setValue("24.3");
    items->setElemento(a);
    items->setElemento(b);
    e->setInfoAdicional(items);
    ASSERT_EQ(frame->cargarFrame(e), 1);

    // One blank on each side belongs to the separator, the other to the value.
    EXPECT_EQ(fila(2), "Km |  120500  | 0");
    EXPECT_EQ(lineas(), (QStringList{"", " Sensor rueda DI", " Circuito abierto",
                                     msgInfError("Mensaje_ErrorNoPresente"),
                                     msgInfError("Etiqueta_Ocurrencia") + ": 5"}));
    // The component's labels are joined with a leading blank, which stays in the XML. The type's
    // label "Circuito abierto" appears on screen but not in the description.
    EXPECT_EQ(frame->obtenerValores(),
              "<truck_errorsEnvironmentalData><error><code>" + e->getCodigoError() +
                  "</code><description> Sensor rueda DI</description><status>0</status><ocurrence>5</ocurrence>"
                  "<environmentalInformation>"
                  "<environmental><name>Km</name><value> 120500 </value></environmental>"
                  "<environmental><name>Tensión</name><value>24.3</value></environmental>"
                  "</environmentalInformation></error></truck_errorsEnvironmentalData>");
}

TEST_F(InfError, MarkupInNamesAndValuesIsEscapedInTheXMLAndLiteralOnScreen)
{
    // Far wider than a column, to show that the row keeps the full name in textos.
    const QString largo(300, QLatin1Char('W'));
    // The braces and \b look like a rich-text control word and the angle brackets like HTML, so
    // either kind of interpretation in the text box would alter the name.
    auto e = conItems(errorDataCom(1, "7", "2", "Válvula <A> & 'B' {\\b x}", 1, 1),
                      {item("P & <Q>", "1&2", 0, 0), item(largo, "\"5\"", 0, 0)});
    ASSERT_EQ(frame->cargarFrame_DATA_COM(e), 1);
    EXPECT_EQ(fila(2), "P & <Q> | 1&2 V | 0");
    EXPECT_EQ(frame->grid()->getObjeto(3)->textos.at(0), largo);
    EXPECT_TRUE(frame->richEdit()->toPlainText().contains(" Válvula <A> & 'B' {\\b x}"));
    const QString xml = frame->obtenerValores();
    // Takes the text from the description tag up to the status tag, closing tag included. The
    // backslash and braces have no meaning in XML and stay unescaped.
    EXPECT_EQ(xml.mid(xml.indexOf("<description>"), xml.indexOf("<status>") - xml.indexOf("<description>")),
              "<description>Válvula &lt;A&gt; &amp; &apos;B&apos; {\\b x}</description>");
    EXPECT_TRUE(xml.contains("<environmental><name>P &amp; &lt;Q&gt;</name><value>1&amp;2 V</value></environmental>"));
    EXPECT_TRUE(xml.contains("<value>&quot;5&quot; V</value>"));
}

TEST_F(InfError, OccurrenceZeroOnTheOverviewShowsDashesAndOnTheFaultScreenNoLine)
{
    auto e = errorDataCom(1, "520", "4", "Sensor de rueda", 1, 0);
    ASSERT_EQ(frame->cargarFrame_DATA_COM(e), 1);
    EXPECT_EQ(lineas(), (QStringList{"", " Sensor de rueda", "", msgInfError("Mensaje_ErrorPresente"),
                                     msgInfError("Mensaje_NoCondicionesAmbientales")}));
    EXPECT_TRUE(frame->grid()->isHidden());
    // The zero hidden on screen is still written to the XML, and a fault without items gives an
    // empty environmentalInformation element.
    EXPECT_EQ(frame->obtenerValores(),
              "<truck_errorsEnvironmentalData><error><code>" + e->getCodigoError() +
                  "</code><description>Sensor de rueda</description><status>1</status><ocurrence>0</ocurrence>"
                  "<environmentalInformation></environmentalInformation></error></truck_errorsEnvironmentalData>");

    // The overview's loader asks the reference data whether the system reports occurrence.
    auto den = std::make_shared<TDenominacionComercial>(3302, QStringLiteral("Brake control RT"));
    auto s = std::make_shared<TSistema>(3302, QStringLiteral("Brake control RT"));
    s->setReferencia(2302);
    s->setReferenciaQuorvin(2302);
    den->setSistema(s);
    auto facade = std::make_unique<TFDiagDATA_COM>(3, QByteArray("(00:11:22:33:44:55)"), 0);
    // The loader's answer is compared with this one, so the check below holds for either value;
    // the last expectation then pins it to true for the demo system.
    const bool ocurrencia = TFDiagDATA_COM::existeOcurrencia(2302);
    ASSERT_EQ(frame->cargarFrameSO_DATA_COM(e, den), 1);
    EXPECT_EQ(frame->richEdit()->toPlainText().contains(msgInfError("Etiqueta_Ocurrencia") + ": --"),
              ocurrencia)
        << frame->richEdit()->toPlainText().toStdString();
    EXPECT_TRUE(ocurrencia) << "the demo brake control RT reports occurrence";
}

TEST_F(InfError, DemoFlagWritesDemoAndAButtonOfARowWithoutItemDoesNothing)
{
    // Set before loading, because the text block is written during the load. DEMO then stands on
    // the line where the other tests find the presence text.
    adaptador->flagDemo = 1;
    auto e = conItems(errorDataCom(1, "520", "4", "Sensor", 0, 2), {item("Tensión", "1", 0, 7301)});
    ASSERT_EQ(frame->cargarFrame_DATA_COM(e), 1);
    EXPECT_EQ(lineas().at(3), "DEMO");
    frame->ListGridSimple_InfoAdicionalClickButton(nullptr); // the parent row has no item
    // A null fault is refused with -1, where a successful load returns 1.
    EXPECT_EQ(frame->cargarFrame_DATA_COM(nullptr), -1);
}
