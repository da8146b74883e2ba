// The fault-code screen on a real form of the control, with the test installation's texts (Spanish): the
// rows of a runtime step's faults (a fault with several codes as a parent row), presence and occurrence
// on both roads, demo mode, the host text compared whole, the additional-information values, and the
// selection the host makes.
#include "screens/diagnosis/diagnosis/Frame_Diagnosis.h"

#include "catalogue/ComunicacionFalsa.h"
#include "screens_diagnosis/ErroresPrueba.h"
#include "common/ImpresionQt.h"
#include "communication/facade/FComunicacion.h"
#include "controls/panels/HeaderPanel.h"
#include "communication/RuntimePrueba.h"
#include "communication/SeleccionPrueba.h"
#include "engine/entities/Unit_ErrorDiagnosisDataCom.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/Accion.h"
#include "foundation/types/OpcionError.h"
#include "foundation/units/GestionConversion.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "host/adapter/AdaptadorActiveX.h"
#include "mainwindow/form/VentanaPrincipal.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::test;

namespace {

// Expected texts come from the same configuration the screen reads, so the checks compare against
// the loaded language and not against literals.
QString msg(const char* clave)
{
    return TConfiguracion::instancia()->obtenerMensaje(QLatin1String(clave));
}

// Uses the same separator as fila(), so a whole expected row and a whole shown row compare as two
// plain strings.
std::string unir(const QStringList& l)
{
    return l.join(" | ").toStdString();
}

// Builds a fault for the classic road. The occurrence is passed as text because this road stores
// it as text, so "-1" and "--" are both possible inputs. The component type and FMI are fixed; the
// checks take the resulting code from the object's own getters.
TErrorDiagnosisPtr errorClasico(int32_t num, const QString& componente, const QString& tipo, int32_t presencia,
                                const QString& ocurrencia)
{
    auto e = std::make_shared<TErrorDiagnosis>();
    e->setNumError(num);
    auto c = std::make_shared<TOpcionError>(20101);
    c->agregarEtiqueta(componente);
    auto t = std::make_shared<TOpcionError>(21001);
    t->agregarEtiqueta(tipo);
    e->setComponente(c);
    e->setTipo(t);
    e->setNTipoDeComponente(2);
    e->setTipoDeComponente("110");
    e->setFMI("4");
    e->setPresencia(presencia);
    e->setOcurrencia(ocurrencia);
    return e;
}

// The control's form with the fault screen, the test installation started, a system selected on the
// chosen road and a fault-reading action with presence, occurrence and erase.
class Pantalla : public ::testing::Test {
protected:
    // The adapter, the communication side and the action are in place before the form and the
    // frame are built. Both are installed again afterwards, so the fixture's own com and action
    // are in force whatever the construction did. Each test starts on the runtime road.
    void SetUp() override
    {
        registrarFrame_Diagnosis();
        sesion = std::make_unique<SesionRuntime>();
        seleccion = std::make_unique<SeleccionPrueba>();
        adaptador = std::make_shared<TAdaptadorActiveX>();
        establecerAdaptadorActiveXHost(adaptador);
        establecerFComunicacion(com);
        accion->setCodigo(3);
        accion->setIdTratamiento(4);
        accion->settingDiagnosis(true, true, true);
        com->setAccion(accion);
        form = std::make_unique<TAXKorvex_Truck>();
        v = TVentanaPrincipal::de(form.get());
        // The form is passed to the constructor and the fixture never deletes the frame itself;
        // the pointer must not be used once form has been reset.
        frame = new TFrame_Diagnosis(form.get());
        frame->setGeometry(0, 0, 784, 424);
        frame->show();
        // The action in progress, kept by the communication side for both roads.
        establecerFComunicacion(com);
        com->setAccion(accion);
        camino(false);
    }
    // The form goes first, while the facade and the adapter it may use are still installed. The
    // globals are then cleared so that nothing of this fixture reaches the next test, and the
    // session, created early in SetUp, goes last.
    void TearDown() override
    {
        form.reset();
        establecerFComunicacion(nullptr);
        establecerAdaptadorActiveXHost(nullptr);
        seleccion.reset();
        sesion.reset();
    }
    // Selects a system on the classic road (true) or the runtime road (false). Both use the same
    // identifier and name, so the connection flag is the only difference the screen can react to.
    void camino(bool clasico)
    {
        auto s = std::make_shared<TSistema>(3001, QStringLiteral("Brake control"));
        s->setConexionVieja(clasico);
        seleccion->seleccionarSistema(s);
        // A new system clears the action in progress: the fault reading is chosen again.
        com->setAccion(accion);
    }
    // The texts of grid row r joined by " | ", for whole comparisons that print readably.
    std::string fila(int32_t r) const
    {
        // Rows count from 1. A row that does not exist gives "(none)", so a short table fails as a
        // readable mismatch and not as a null access.
        const auto o = frame->grid()->getObjeto(r);
        return (o ? o->textos : QStringList{"(none)"}).join(" | ").toStdString();
    }

    std::unique_ptr<SesionRuntime> sesion;
    std::unique_ptr<SeleccionPrueba> seleccion;
    TAdaptadorActiveXPtr adaptador;
    std::shared_ptr<ComunicacionFalsa> com = std::make_shared<ComunicacionFalsa>();
    TAccionPtr accion = std::make_shared<TAccion>(1, QStringLiteral("Lectura de averías"));
    std::unique_ptr<TAXKorvex_Truck> form;
    TVentanaPrincipal* v = nullptr;
    TFrame_Diagnosis* frame = nullptr;
};

} // namespace

// Follows one parent fault with three codes and one simple fault through the grid, the header
// count, the selection and the host text, which each treat the children differently.
TEST_F(Pantalla, UnErrorConTresCodigosEsUnaFilaPadreConSusTresCodigos)
{
    auto padre = errorDataCom(7, "520", "4", "Modulador", 1, 3);
    auto hijos = std::make_shared<TLista>();
    // The names hold the characters the host text uses as separators or markup, and the children
    // carry presence and occurrence values of their own, which must not show up anywhere.
    std::vector<TErrorDiagnosis_DataComPtr> h{errorDataCom(8, "1", "2", "Sensor <A> & B", 1, 2),
                                             errorDataCom(9, "2", "3", "Válvula @ eje|1", 0, 1),
                                             errorDataCom(10, "3", "5", "Cable", 1, 5)};
    for (const auto& e : h)
        hijos->setElemento(e);
    padre->setListaErroresMultiples(hijos);
    auto simple = errorDataCom(11, "100", "1", "Presión", 0, 0);
    frame->cargarFrame_DATACOM(pasoConErrores({padre, simple}), 0);

    // One parent, three children and one simple fault: 1 + 3 + 1 rows.
    ASSERT_EQ(frame->grid()->countObjetos(), 5);
    // A parent leaves the code cell empty and puts its code after the "several codes" text in the
    // description; presence and the count of 3 are its own.
    EXPECT_EQ(fila(1), unir({"", msg("Mensaje_VariosCodError") + " " + padre->getCodigoErrorSIMPLE(),
                                    msg("Mensaje_ErrorPresente"), "3", "0"}));
    // Children take rows 2 to 4. Their presence and occurrence cells stay blank although the
    // faults hold values, for example 1 and 2 in the first.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(fila(2 + i), unir({h[size_t(i)]->getCodigoErrorSIMPLE(), h[size_t(i)]->getTextoComponente(),
                                            "", "", "0"}));
    // A count of 0 is shown as "--", while the host text further down still sends 0.
    EXPECT_EQ(fila(5), unir({simple->getCodigoErrorSIMPLE(), "Presión", msg("Mensaje_ErrorNoPresente"), "--",
                                    "0"}));
    // The header counts faults, not rows: the three children add nothing, so five rows give 2.
    EXPECT_EQ(frame->headerErrores()->Caption(), msg("Mensaje_NrErrores") + "2");
    // The first row is selected after the fill: a parent, so Continue is off.
    EXPECT_EQ(frame->idError(), 1);
    EXPECT_FALSE(v->componenteHabilitado("RoundButton_Continue"));
    // The argument is a zero-based index and idError() counts from 1, so 4 selects row 5, the
    // simple fault, and Continue comes on.
    frame->SeleccionarPanelError(4);
    EXPECT_EQ(frame->idError(), 5);
    EXPECT_TRUE(v->componenteHabilitado("RoundButton_Continue"));
    // A row index outside the rows changes nothing.
    frame->SeleccionarPanelError(5);
    frame->SeleccionarPanelError(-1);
    EXPECT_EQ(frame->idError(), 5);

    // Faults are separated by "|" and fields by "@", in the order number, code, description,
    // presence, occurrence. Children send an empty number, presence and occurrence. Separators
    // inside a name are escaped, so "eje|1" travels as "eje&#124;1" and cannot be read as the
    // start of another fault.
    EXPECT_EQ(frame->obtenerValores(),
              "7@" + padre->getCodigoError() + "@" + msg("Mensaje_VariosCodError") + " " +
                  padre->getCodigoErrorSIMPLE() + "@1@3" + "|@" + h[0]->getCodigoError() +
                  "@Sensor &lt;A&gt; &amp; B@@" + "|@" + h[1]->getCodigoError() + "@Válvula &#64; eje&#124;1@@" +
                  "|@" + h[2]->getCodigoError() + "@Cable@@" + "|11@" + simple->getCodigoError() + "@Presión@0@0");
}

// Runs one fault per case through the road it names and compares the cell the user sees with the
// value the host gets, since the two differ on purpose.
TEST_F(Pantalla, PresenciaYOcurrenciaPorCaminoYEnModoDemo)
{
    struct Caso {
        bool clasico;
        bool demo;
        int32_t presencia;
        const char* ocurrencia; // classic: the stored text; runtime: the count
        // The cell texts and the host values are kept apart: "--" in a cell may stand for "-1" or
        // "0" in the host text.
        QString celdaPresencia;
        QString celdaOcurrencia;
        QString hostPresencia;
        QString hostOcurrencia;
    };
    const QString P = msg("Mensaje_ErrorPresente"), N = msg("Mensaje_ErrorNoPresente");
    // On the classic road presence 2 has no text, while on the runtime road it reads as present.
    // Presence -1 leaves the host field empty. Demo mode writes DEMO in the presence cell and
    // turns a host presence of 1 into -1, but -1 still gives an empty field. Occurrence is the
    // same with and without demo mode.
    const Caso casos[] = {
        {true, false, 1, "4", P, "4", "1", "4"},
        {true, false, 0, "-1", N, "--", "0", "-1"},
        {true, false, 2, "--", "", "--", "2", "--"},
        {true, false, -1, "2", "", "2", "", "2"},
        {true, true, 1, "2", "DEMO", "2", "-1", "2"},
        {true, true, -1, "2", "DEMO", "2", "", "2"},
        {false, false, 2, "3", P, "3", "2", "3"},
        {false, false, 0, "0", N, "--", "0", "0"},
        {false, true, 1, "1", "DEMO", "1", "-1", "1"},
        {false, true, -1, "1", "DEMO", "1", "", "1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << (c.clasico ? "classic " : "runtime ") << c.demo << " " << c.presencia);
        // Set in every pass, also to 0, because the adapter is shared by all the cases and would
        // keep the demo flag of an earlier one.
        adaptador->flagDemo = c.demo ? 1 : 0;
        camino(c.clasico);
        QString codigo;
        if (c.clasico) {
            // The classic rows come from the classic facade: filled here through its own fault list.
            auto e = errorClasico(1, "Sensor", "Corto", c.presencia, c.ocurrencia);
            codigo = e->getCodigoError();
            // The classic facade lives only for this case. After it is installed, and again after
            // it is removed, com and its action are put back, so the next case starts from the
            // state SetUp left.
            auto fac = std::make_shared<comunicacion::TFComunicacion>("1,2", "0A", false);
            fac->gestion().datos_Comunicacion.errores_Diagnosis = {e};
            comunicacion::establecerFComunicacionClasica(fac);
            establecerFComunicacion(com);
            com->setAccion(accion);
            // cargarFrame() receives no step, unlike cargarFrame_DATACOM(), so the graphic type is
            // set by hand before the load.
            frame->configurarTipoGrafico(1);
            frame->cargarFrame();
            comunicacion::establecerFComunicacionClasica(nullptr);
            establecerFComunicacion(com);
            com->setAccion(accion);
            // The classic cell holds component and type on two lines, each with a leading blank.
            // The host text loses the blank at the very start but keeps the one after the line
            // break.
            EXPECT_EQ(fila(1), unir({e->getCodigoErrorSIMPLE(), " Sensor\r\n Corto", c.celdaPresencia,
                                            c.celdaOcurrencia, "0"}));
            EXPECT_EQ(frame->obtenerValores(), "1@" + codigo + "@Sensor\r\n Corto@" + c.hostPresencia + "@" +
                                                   c.hostOcurrencia);
        } else {
            // The runtime road takes the occurrence as a number, so the case's text is converted:
            // "3" becomes a count of 3.
            auto e = errorDataCom(1, "110", "4", "Sensor", c.presencia, QString(c.ocurrencia).toInt());
            frame->cargarFrame_DATACOM(pasoConErrores({e}), 0);
            EXPECT_EQ(fila(1), unir({e->getCodigoErrorSIMPLE(), "Sensor", c.celdaPresencia, c.celdaOcurrencia,
                                            "0"}));
            EXPECT_EQ(frame->obtenerValores(),
                      "1@" + e->getCodigoError() + "@Sensor@" + c.hostPresencia + "@" + c.hostOcurrencia);
        }
    }
}

TEST_F(Pantalla, SinErroresElMensajeYElTextoDelHost)
{
    // A step without faults switches the screen to graphic type 3: the message panel replaces the
    // fault panel.
    frame->cargarFrame_DATACOM(pasoConErrores({}), 0);
    EXPECT_EQ(frame->getTipoGrafico(), 3);
    EXPECT_FALSE(frame->panelMensajeInformativo()->isHidden());
    EXPECT_TRUE(frame->panelErrores()->isHidden());
    EXPECT_EQ(frame->richEditMensaje()->toPlainText(), msg("Mensaje_NoErrores"));
    // The host still gets the five fields of one fault, with the message in place of the
    // description and "--" in the other four.
    EXPECT_EQ(frame->obtenerValores(), "--@--@" + msg("Mensaje_NoErrores") + "@--@--");
    // Continue and Back both on for the message.
    EXPECT_TRUE(v->componenteHabilitado("RoundButton_Continue"));
    EXPECT_TRUE(v->componenteHabilitado("RoundButton_Back"));
}

// Both buttons start in the state opposite to the one blocking forces. The last two checks
// therefore pass only if the earlier states were remembered, not if fixed values were set on
// release.
TEST_F(Pantalla, BloquearDejaContinuarHabilitadoYRestauraLosEstados)
{
    form->show();
    v->setComponenteHabilitado("RoundButton_Continue", false);
    v->setComponenteHabilitado("RoundButton_Back", true);
    frame->bloquear(true);
    EXPECT_TRUE(v->componenteHabilitado("RoundButton_Continue"));
    EXPECT_FALSE(v->componenteHabilitado("RoundButton_Back"));
    frame->bloquear(false);
    EXPECT_FALSE(v->componenteHabilitado("RoundButton_Continue"));
    EXPECT_TRUE(v->componenteHabilitado("RoundButton_Back"));
}

TEST_F(Pantalla, ValorDeLaInformacionAdicionalPorResolucion)
{
    // Expected values are built with the locale's separator, so the test does not depend on the
    // machine's regional settings.
    const QString sep = QLocale().decimalPoint();
    struct Caso {
        double resolucion;
        QString valor;
        QString esperado;
    };
    // Digits are cut, not rounded: with 0.001, "3,14159" gives 3.141 where rounding would give
    // 3.142. A resolution of 1 drops the decimals, 0 returns the text untouched with its own
    // point, and 0.5 changes only the separator. Missing decimals are not padded, so "7" stays
    // "7".
    const Caso casos[] = {
        {0.01, "12.345", "12" + sep + "34"}, {1, "12.345", "12"},          {0, "12.345", "12.345"},
        {0.5, "12.345", "12" + sep + "345"}, {0.1, "7", "7"},              {0.001, "3,14159", "3" + sep + "141"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.resolucion);
        auto info = std::make_shared<TInfoAdicionalDataCom>(1, QStringLiteral("Tensión"));
        info->setValue(c.valor);
        info->setResolucion(c.resolucion);
        EXPECT_EQ(frame->getValorInfoAdicional(info), c.esperado);
        // No unit was set on this value, so the unit text is empty.
        EXPECT_EQ(frame->getUnidadInfoAdicional(info), "");
    }
    // kPa is shown in the chosen unit of its group: three decimals after the conversion.
    auto kpa = std::make_shared<TUnidad>(2, QStringLiteral("kPa"));
    kpa->setIdGrupoUnidad(1);
    auto info = std::make_shared<TInfoAdicionalDataCom>(1, QStringLiteral("Presión"));
    info->setUnidad(kpa);
    info->setValue("1234.5678");
    info->setResolucion(0.01);
    const QString convertido = frame->getValorInfoAdicional(info);
    TUnidadPtr hacia;
    QString texto;
    // The expected value is worked out by calling the conversion directly, which fills in the
    // target unit and the converted text. The test stops here if there is no conversion to compare
    // with.
    ASSERT_TRUE(gestionConversion() && gestionConversion()->conversion(kpa, info->getValue(), hacia, texto));
    // The target must differ from kPa (2); otherwise the comparison would say nothing about
    // converting.
    ASSERT_TRUE(hacia && hacia->getId() != 2);
    texto.replace(QLatin1Char('.'), sep);
    ASSERT_GT(texto.indexOf(sep), 0);
    // Takes the separator and three digits: with the separator at position 2, left(6) keeps a text
    // such as "12.345". The resolution of 0.01 would have left only two decimals.
    EXPECT_EQ(convertido, texto.left(texto.indexOf(sep) + 4));
    EXPECT_EQ(frame->getUnidadInfoAdicional(info), hacia->getNombre());
}
