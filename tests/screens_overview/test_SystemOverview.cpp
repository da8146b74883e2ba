// The system overview and system scan screens on the control as a host starts it (the demo installation,
// the demo truck H700 opened): the rows built from the outcomes of a type's trade names, the host's XML
// compared whole, the row selection and the fault's offers, and the run over the ticked types with the
// connection of each trade name. The engine's and the classic facade's answers the simulated VCI cannot be
// made to give in a unit test (a classic unit failing three times, a connection state that never leaves 0,
// an erase outcome) come from a scripted set of operations; pictures go to build/screens/.
#include "screens/overview/frames/systemoverview/Frame_SystemOverview.h"
#include "screens/overview/frames/systemscan/Frame_SystemScan.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "communication/facade/FComunicacion.h"
#include "communication/manager/GestionComunicacion.h"
#include "communication/wait/GestionEspera.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "controls/buttons/Unit_ImageButton.h"
#include "controls/buttons/Unit_RoundButton.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "controls/panels/HeaderPanel.h"
#include "engine/entities/Unit_ErrorDiagnosisDataCom.h"
#include "foundation/log/FicheroLog.h"
#include "foundation/types/Modelo.h"
#include "foundation/types/OpcionError.h"
#include "foundation/types/Sistema.h"
#include "foundation/utils/Clock.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "host/adapter/AdaptadorActiveX.h"
#include "mainwindow/flow/FlujoPantallas.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "platform/forms/FormasVcl.h"

#include "common/ControlHost.h"
#include "screens_overview/CamionDemo.h"
#include "common/InstalacionPrueba.h"
#include "common/SimuladorVCI.h"
#include "common/TestSupport.h"
#include "screens_diagnosis/ErroresPrueba.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QImage>
#include <QTemporaryDir>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::com;

namespace {

using Fila = overview::TObjetoGridSimplePtr;

// Expected wording of the message rows, compared whole, so a change to these texts on the screen
// has to be repeated here. kRefDesconocida is no row of its own: it follows a system's name after
// " - ", as in "ECU C - unknown control unit reference".
const QString kNoErrores = QStringLiteral("No faults were found in this system.");
const QString kNoSistema = QStringLiteral("No system of this type answered.");
const QString kNoLeidos = QStringLiteral("The faults of the system could not be read.");
const QString kRefDesconocida = QStringLiteral("unknown control unit reference");

// Gives each test its own demo installation, control and window, and swaps the overview screen's
// operations for a scripted set. A test fills the queues at the bottom of the class, drives the
// screen through its public methods, and then compares the grid rows, the host's text and the
// recorded calls in llamadas.
class SystemOverview : public ::testing::Test {
protected:
    // The ASSERTs stop the set-up at the first null, and gtest then skips the test body, so the
    // tests use v and so without checking them. The script goes in last because it needs the
    // frame.
    void SetUp() override
    {
        v = test::abrirCamionDemo(control, carpeta.path(), demo.path());
        ASSERT_NE(v, nullptr);
        so = dynamic_cast<TFrame_SystemOverview*>(v->frameDe(fSystemOverview));
        ASSERT_NE(so, nullptr);
        so->operaciones = guion();
    }
    // gtest runs this even when SetUp failed half way, so nothing here may assume that the window
    // was opened.
    void TearDown() override
    {
        // The demonstration flag is cleared while the control still exists, since some tests set
        // it to 1 and it must not carry over. The adapter can be null if the set-up did not get
        // that far.
        if (TAdaptadorActiveX* a = adaptadorActiveXHost())
            a->setFlagDemo(0);
        // Drops the control before the members are destroyed, so the installation folders it was
        // opened on are still there when it goes. v and so must not be used after this.
        control.reset();
        // Environment variables belong to the process, not to the fixture, so a value left here
        // would be seen by the next test.
        qunsetenv("XDG_RUNTIME_DIR");
    }

    // Operations that record what the screen asks and answer from the script below.
    TOperacionesOverview guion()
    {
        // Starts from the control's own operations, so whatever is not replaced below keeps its
        // real behaviour. codigosMux is such a case: the tests that need fixed connection codes
        // replace it themselves.
        TOperacionesOverview o = TOperacionesOverview::delControl();
        // Stands for one attempt on the classic road. The fault list is handed over for the
        // answers 1 and 2 and left untouched otherwise. It is the very pointer in erroresClasicos,
        // which lets a test check that the screen passes the list on without rebuilding it.
        o.systemOverviewClasico = [this](const TDenominacionComercialPtr& d, const QStringList&, TListaPtr& errores) {
            llamadas << QStringLiteral("classic ") + QString::number(d->getId());
            // An empty queue answers -4, the failure that the screen tries again, so a classic
            // unit without a script behaves as one that does not answer.
            const int32_t r = clasicas.isEmpty() ? -4 : clasicas.takeFirst();
            if (r == 1 || r == 2)
                errores = erroresClasicos;
            return r;
        };
        // These operations have no part in the script. They are emptied so that a run on scripted
        // answers touches no channel, timer or wait time.
        o.terminarConexionClasica = [] {};
        o.configurarCanal = [] {};
        o.startTimer = [] {};
        // The state the screen sets and the state it reads back are the same member, and the
        // connect operations write it too. This is how a scripted outcome reaches the screen's
        // wait for a connection.
        o.setConectadoOverview = [this](int32_t e) { estado = e; };
        o.getConectadoOverview = [this] { return estado; };
        o.setTiemposEspera = [](int32_t, int32_t, bool) {};
        // Takes the next scripted state and sets it before returning, so the screen finds an
        // outcome as soon as it looks. With no state left it gives 2, which the screen takes as no
        // connection: with {2, 1} the first code fails and the second is tried.
        o.conectarSistemaByOverview = [this](const TDenominacionComercial& d, const QByteArray& codigo) {
            llamadas << QStringLiteral("connect %1 %2").arg(d.getNombre(), QString::fromLatin1(codigo));
            estado = estados.isEmpty() ? 2 : estados.takeFirst();
        };
        // Draws from the same queue as the connect operation, so a script needs a further state
        // for every call made here. The entry starts with "second", which the filters used on
        // llamadas leave out.
        o.iniciarSegundaIdentificacion = [this](const TDenominacionComercial& d, const QByteArray& codigo, QString&) {
            llamadas << QStringLiteral("second %1 %2").arg(d.getNombre(), QString::fromLatin1(codigo));
            estado = estados.isEmpty() ? 2 : estados.takeFirst();
        };
        // The action is handed out even when there is no reading left. An exhausted queue gives a
        // null list, meaning that the faults could not be read, which the screen treats
        // differently from an empty list, meaning no faults.
        o.realizarDiagnosisOverview = [this](TAccionPtr& accion) {
            llamadas << QStringLiteral("read");
            accion = accionLectura;
            return lecturas.isEmpty() ? TListaPtr() : lecturas.takeFirst();
        };
        // The answer is a fixed member and not a queue, so every erase in a test gets the same
        // outcome: 1 for erased, or a code such as -7 that the screen reports on.
        o.realizarBorradoErroresOverview = [this] {
            llamadas << QStringLiteral("erase");
            return borrado;
        };
        o.desconectarSistemaOverview = [this] { llamadas << QStringLiteral("disconnect"); };
        o.desconectarVCI = [] {};
        o.conectarVCISystemOverview = [](const QString&) { return 0; };
        return o;
    }

    // Fetches a trade name from the demo catalogue, for tests where a click has to select it in
    // the window. A function that returns a value cannot use ASSERT, so a missing entry is
    // recorded as a failure and comes back as null; callers check the pointer before going on.
    TDenominacionComercialPtr catalogo(int32_t idTipo, int32_t i = 0)
    {
        const TListaPtr l = gestionSeleccion()->obtenerDenominacionesComerciales(idTipo);
        EXPECT_TRUE(l && l->numElementos() > i);
        return l && l->numElementos() > i ? std::dynamic_pointer_cast<TDenominacionComercial>(l->getElemento(i)) : nullptr;
    }
    // Builds a trade name with its system outside the catalogue, for tests that need known names
    // and references. The reference goes into both reference fields, and clasica decides whether
    // the screen connects it by the classic road or by the runtime one. The system's id is the
    // trade name's plus 1000, so the two differ.
    static TDenominacionComercialPtr propia(int32_t id, const QString& nombre, int32_t referencia, int32_t tipo,
                                           bool clasica = false, int32_t grupo = 0)
    {
        auto s = std::make_shared<TSistema>(id + 1000, nombre);
        s->setReferencia(referencia);
        s->setReferenciaQuorvin(referencia);
        s->setIdTipoSistema(tipo);
        s->setConexionVieja(clasica);
        s->setidTipoSistemaAutodeteccion(grupo);
        auto d = std::make_shared<TDenominacionComercial>(id, nombre);
        d->setSistema(s);
        d->setModelo(10103);
        return d;
    }
    // Makes the outcome of one trade name as a run would leave it. ident 1 stands for an
    // identified unit and 3 for one that answered with an unknown reference. A null errores means
    // the faults were not read, an empty list that there were none.
    static TDenComercialOverviewPtr resultado(int32_t ident, const TDenominacionComercialPtr& d, TListaPtr errores,
                                              TAccionPtr accion = nullptr)
    {
        auto r = std::make_shared<TDenComercialOverview>();
        r->ident = ident;
        r->denComercial = d;
        r->errores = std::move(errores);
        r->accionDiagnosis = std::move(accion);
        // The value a runtime connection leaves when no erase was attempted.
        r->borrado = -3;
        return r;
    }
    // An empty initialiser gives an empty list, not a null one. The difference matters to the
    // rows: the first shows "No faults were found", the second "could not be read".
    static TListaPtr lista(std::initializer_list<TObjectPtr> l)
    {
        auto r = std::make_shared<TLista>();
        for (const TObjectPtr& o : l)
            r->setElemento(o);
        return r;
    }
    static TAccionPtr accionConPresencia()
    {
        auto a = std::make_shared<TAccion>(31, QStringLiteral("Read fault memory"));
        // The third flag is the one that lets the screen erase. The runtime test passes false
        // there and expects no erase call.
        a->settingDiagnosis(true, true, true);
        return a;
    }
    // Builds a fault of the kind the classic road returns, with its text as a label on the
    // component. Occurrences are a text here and a number in the runtime faults; "-1" is shown as
    // "--" in the row.
    static TErrorDiagnosisPtr clasico(int32_t num, const QString& tipo, const QString& fmi, const QString& texto,
                                      int32_t presencia, const QString& ocurrencia)
    {
        auto e = std::make_shared<TErrorDiagnosis>();
        e->setNumError(num);
        e->setNTipoDeComponente(1);
        e->setTipoDeComponente(tipo);
        e->setFMI(fmi);
        auto c = std::make_shared<TOpcionError>(1);
        c->setEtiquetas({texto});
        e->setComponente(c);
        e->setPresencia(presencia);
        e->setOcurrencia(ocurrencia);
        return e;
    }
    // A type row with the results' system rows under it, as a run adds them.
    Fila tipoConResultados(const QString& nombre, int32_t idTipo, std::initializer_list<TDenComercialOverviewPtr> rs)
    {
        auto fila = std::make_shared<overview::TObjetoGridSimple>(TFrame_SystemOverview::kFilaTipo, nombre);
        fila->setObjeto(std::make_shared<TTipoSistema>(idTipo, nombre));
        // The type row has to be in the grid before its results are shown, because the call below
        // needs its position.
        so->grid()->anadirObjeto(fila, true);
        TLista l;
        for (const auto& r : rs)
            l.setElemento(r);
        // The row was just appended, so its position is the count minus one. The count covers open
        // rows only: two collapsed types with one system each give 4, and 6 once their fault rows
        // are open.
        so->mostrarResultadosTipoSistema(l, fila, so->grid()->countObjetos() - 1);
        return fila;
    }
    // Flattens the open rows into one text each, the row kind first and then its values, so a
    // whole grid can be compared at once: "2|ECU B|0|0" is a system row with the name and two
    // counts. Rows under a collapsed system are missing, so tests call expandirTodo first.
    QStringList filas() const
    {
        QStringList r;
        for (int32_t i = 0; i < so->grid()->countObjetos(); ++i) {
            const Fila f = so->grid()->getObjeto(i);
            r << QString::number(f->getId()) + QLatin1Char('|') + f->textos.join(QLatin1Char('|'));
        }
        return r;
    }
    // Makes the list of ticked types in the order given, which is the order a run visits them in.
    // An id the catalogue does not know keeps a made-up name such as "type 99", so ids that a run
    // must skip can be passed as well.
    TListaPtr tipos(std::initializer_list<int32_t> ids)
    {
        auto l = std::make_shared<TLista>();
        for (int32_t id : ids) {
            QString nombre = QStringLiteral("type %1").arg(id);
            if (const TListaPtr todos = gestionSeleccion()->obtenerTiposSistemas(false))
                for (int32_t i = 0; i < todos->numElementos(); ++i)
                    if (const auto t = std::dynamic_pointer_cast<TTipoSistema>(todos->getElemento(i)); t && t->getId() == id)
                        nombre = t->getNombre();
            l->setElemento(std::make_shared<TTipoSistema>(id, nombre));
        }
        return l;
    }
    // The overview screen shown as the window's flow shows it after the connection instructions.
    void mostrarOverview()
    {
        v->configurarBotonera(SYSTEMOVERVIEW);
        v->cargarInformationArea(SYSTEMOVERVIEW);
        v->cambiarFrame(SYSTEMOVERVIEW, so);
    }
    // The installation's log without the date in front of each line.
    QStringList lineasLog() const
    {
        QFile f(demo.path() + "Log Files/korvexTruck.txt");
        QStringList r;
        // A log that cannot be opened gives an empty list, so the comparison in the test fails and
        // not this helper. A line longer than 20 characters with a slash at index 2 loses its
        // first 20, the room taken by a stamp like dd/MM/yyyy hh:mm:ss and a blank. Other lines
        // stay whole.
        if (f.open(QIODevice::ReadOnly))
            for (const QString& l : QString::fromUtf8(f.readAll()).split("\r\n", Qt::SkipEmptyParts))
                r << (l.size() > 20 && l.at(2) == u'/' ? l.mid(20) : l);
        return r;
    }
    // Saves the window as a picture for a person to look at. Nothing is compared with an earlier
    // picture; the test checks just that the file could be written.
    void foto(const QString& nombre)
    {
        QWidget* w = v->formulario().window();
        w->resize(1024, 740);
        w->show();
        // Lets the pending resize and layout events run first; otherwise the picture could show
        // the old geometry.
        QApplication::processEvents();
        const QString dir = QDir(test::binDir() + "/..").absolutePath() + "/screens/";
        QDir().mkpath(dir);
        QImage img(w->size(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, so any part the window does not paint would show
        // noise without this.
        img.fill(Qt::white);
        w->render(&img);
        EXPECT_TRUE(img.save(dir + nombre + ".png", "PNG"));
    }

    // The two folders are declared before the control, so C++ destroys them after it, even if the
    // control were still held at that point.
    QTemporaryDir carpeta;
    test::InstalacionDemo demo;
    IControlLikePtr control;
    // The fixture does not own these two. They are taken in SetUp and are good until TearDown
    // drops the control.
    TVentanaPrincipal* v = nullptr;
    TFrame_SystemOverview* so = nullptr;
    // The script.
    QStringList llamadas;
    // Each queue is consumed from the front, one entry per call, and an empty one falls back to
    // failure: -4 for a classic attempt, 2 for a connection state, a null list for a reading. A
    // script that is too short therefore shows up as a unit that does not answer.
    QList<int32_t> clasicas;
    QList<int32_t> estados;
    QList<TListaPtr> lecturas;
    TListaPtr erroresClasicos = std::make_shared<TLista>();
    TAccionPtr accionLectura = accionConPresencia();
    int8_t borrado = 1;
    // 0 means that no outcome is known yet. The screen waits while it reads this.
    int32_t estado = 0;
};

} // namespace

// --- Rows.

TEST_F(SystemOverview, IdentifiedResultsHideUnidentifiedOnesAndUnidentifiedOnesAllShowWithTheSuffix)
{
    // A and B share the first type, C and D the second, so the choice of which results to show can
    // be seen type by type.
    const auto a = propia(1, "ECU A", 7001001, 1);
    const auto b = propia(2, "ECU B", 7001002, 1);
    const auto c = propia(3, "ECU C", 7001003, 2);
    const auto d = propia(4, "ECU D", 7001004, 2);
    tipoConResultados("Engine", 1, {resultado(3, a, lista({})), resultado(1, b, lista({}))});
    // No result of this type is identified, so both are shown. D has a null fault list, which
    // costs its row the second count and changes the message below it.
    tipoConResultados("Transmission", 2, {resultado(3, c, lista({})), resultado(3, d, nullptr)});
    so->grid()->expandirTodo();
    EXPECT_EQ(filas(), (QStringList{"1|Engine", "2|ECU B|0|0", "3|" + kNoErrores, "1|Transmission",
                                    "2|ECU C - " + kRefDesconocida + "|0|0", "3|" + kNoErrores,
                                    "2|ECU D - " + kRefDesconocida + "|0", "3|" + kNoLeidos}));
    EXPECT_TRUE(so->grid()->getObjeto(4)->colorEspecial);
    EXPECT_FALSE(so->grid()->getObjeto(1)->colorEspecial);
    // The references follow what is shown, not what answered: A's 7001001 is in neither text
    // because B hid it. C and D are in both, since an unknown reference is still listed among the
    // first. Every reference is followed by a comma, the last one too.
    EXPECT_EQ(so->refIdentificadas(), "7001002,7001003,7001004,");
    EXPECT_EQ(so->refDesconocidas(), "7001003,7001004,");
    EXPECT_EQ(so->getNumErrores(), 0);
}

// Follows the values of a fault row: code, text, presence, occurrences and help flag. A fault with
// several codes gets a row of kind 3 with an empty code, and its codes follow as rows of kind 100
// with presence and occurrences left empty.
TEST_F(SystemOverview, FaultRowsCarryPresenceOccurrencesAndTheMultipleCodeRowItsCodes)
{
    const auto ems = propia(1, "EMS", 7001001, 1);
    auto multiple = test::errorDataCom(1, "520", "4", "Modulator", 1, 3);
    auto c1 = test::errorDataCom(2, "1", "2", "Wheel speed sensor <FL>", 1, 0, "Signal erratic");
    auto c2 = test::errorDataCom(3, "2", "3", "Wheel speed sensor FR", 0, 0);
    multiple->setListaErroresMultiples(lista({c1, c2}));
    // Zero occurrences are shown as "--". The long duration mark goes after the component's name
    // and before the line break that starts the failure text.
    auto ausente = test::errorDataCom(4, "168", "1", "Supply voltage", 0, 0, "too low");
    ausente->setLargaDuracion(true);
    tipoConResultados("Engine", 1, {resultado(1, ems, lista({multiple, ausente}), accionConPresencia())});
    so->grid()->expandirTodo();
    // Trimmed because the simple code may be empty, which would leave a blank at the end that the
    // row does not have.
    const QString varios = QStringLiteral("Several codes ") + multiple->getCodigoErrorSIMPLE();
    EXPECT_EQ(filas(), (QStringList{"1|Engine", "2|EMS|2|-1", "3||" + varios.trimmed() + "|1|3|0",
                                    "100|" + c1->getCodigoError() + "|Wheel speed sensor <FL>\r\n Signal erratic|||0",
                                    "100|" + c2->getCodigoError() + "|Wheel speed sensor FR|||0",
                                    "3|" + ausente->getCodigoError() + "|Supply voltage [long duration]\r\n too low|0|--|0"}));
    // The fault with several codes counts as one; its two codes are not added, which would give 4.
    EXPECT_EQ(so->getNumErrores(), 2);

    // In demonstration mode every fault shows presence "-99".
    so->grid()->borrarObjetos();
    // The flag is read when the rows are built, so it has to be set before the results are added
    // again.
    adaptadorActiveXHost()->setFlagDemo(1);
    auto clasicoError = clasico(1, "1563", "9", "Coolant sensor", 1, "-1");
    // One runtime and one classic fault, to check both kinds. Opened, the rows are 0 Brakes, 1
    // EMS, 2 its fault, 3 ABS, 4 its fault, which gives the indices below.
    tipoConResultados("Brakes", 3, {resultado(1, ems, lista({ausente})), resultado(1, propia(5, "ABS", 7001005, 3, true),
                                                                                   lista({clasicoError}))});
    so->grid()->expandirTodo();
    EXPECT_EQ(so->grid()->getObjeto(2)->getValor(2), "-99");
    EXPECT_EQ(so->grid()->getObjeto(4)->getValor(2), "-99");
    EXPECT_EQ(so->grid()->getObjeto(4)->getValor(3), "--");
}

// --- The host's result.

TEST_F(SystemOverview, TheHostsResultIsTheOpenRowsAsOneTextWithNamesAndTextsEscaped)
{
    // With no rows the host still gets the complete frame around an empty list, not an empty text.
    EXPECT_EQ(so->obtenerValores(),
              "<truck_onErrorsSystemOverviewSaved><systemTypes></systemTypes></truck_onErrorsSystemOverviewSaved>");

    // A type without systems, a system whose faults were not read, a system with "&" in its name and a
    // fault text with "<".
    auto sinSistemas = std::make_shared<overview::TObjetoGridSimple>(TFrame_SystemOverview::kFilaTipo, "Body");
    // The rows of a type without an answer are built by hand: the type row first, at position 0 of
    // the empty grid, then the message row as its child.
    so->grid()->anadirObjeto(sinSistemas, true);
    auto hijo = std::make_shared<overview::TObjetoGridSimple>(TFrame_SystemOverview::kFilaSistema, kNoSistema);
    sinSistemas->addChild(hijo);
    so->grid()->cambiarEstadoObjectoSeleccionadoNewDinamico(0, hijo, false);
    auto e = test::errorDataCom(7, "110", "4", "Coolant <temperature>", 1, 2);
    auto tres = test::errorDataCom(8, "520", "4", "Modulator", 0, 1);
    tres->setListaErroresMultiples(lista({test::errorDataCom(9, "1", "2", "Sensor & plug", 1, 0)}));
    tipoConResultados("Engine", 1, {resultado(1, propia(1, "EMS & Co", 7001001, 1), lista({e, tres}), accionConPresencia()),
                                    resultado(1, propia(2, "<b>x</b>", 7001002, 1), nullptr)});
    // The codes are asked from the faults, so this test depends on the structure of the host's
    // text and not on how a code is written. The child's code does not involve its text, hence the
    // empty one in the next line.
    const QString codigo = e->getCodigoError();
    const QString codigoHijo = test::errorDataCom(9, "1", "2", "", 1, 0)->getCodigoError();
    // The message row under Body becomes an empty system element. Its text is meant for the
    // mechanic and does not reach the host.
    const QString cabecera = "<truck_onErrorsSystemOverviewSaved><systemTypes><systemType><name>Body</name><systems>"
                             "<system></system></systems></systemType><systemType><name>Engine</name><systems>";
    const QString cola = "</systems></systemType></systemTypes></truck_onErrorsSystemOverviewSaved>";
    // Collapsed: the counts, empty fault lists.
    EXPECT_EQ(so->obtenerValores(), cabecera +
                                        "<system><name>EMS &amp; Co</name><numberOfErrors>2</numberOfErrors><errors></errors></system>"
                                        "<system><name>&lt;b&gt;x&lt;/b&gt;</name><numberOfErrors>0</numberOfErrors><errors></errors></system>" +
                                        cola);
    // Open: the faults of the open systems; the multiple-code fault with its code below.
    so->grid()->expandirTodo();
    // A fault with several codes is written with its id and an empty code, followed by its codes
    // as further error elements at the same level. Those carry a code and a text but empty id,
    // state and times, so the host can tell them apart. Names and texts are escaped; the tags are
    // not.
    const QString abierto = cabecera +
                            "<system><name>EMS &amp; Co</name><numberOfErrors>2</numberOfErrors><errors>"
                            "<error><id>7</id><code>" + codigo + "</code><textualInfo>Coolant &lt;temperature&gt;</textualInfo>"
                            "<state>1</state><numberTimes>2</numberTimes></error>"
                            "<error><id>8</id><code></code><textualInfo>Several codes</textualInfo><state>0</state>"
                            "<numberTimes>1</numberTimes></error>"
                            "<error><id></id><code>" + codigoHijo + "</code><textualInfo>Sensor &amp; plug</textualInfo>"
                            "<state></state><numberTimes></numberTimes></error>"
                            "</errors></system>"
                            "<system><name>&lt;b&gt;x&lt;/b&gt;</name><numberOfErrors>0</numberOfErrors><errors></errors></system>" +
                            cola;
    EXPECT_EQ(so->obtenerValores(), abierto);
    // Demonstration mode: state "-1", and empty where the presence was -1.
    adaptadorActiveXHost()->setFlagDemo(1);
    // The rows are not built again after this change, and yet the result below differs: state is
    // taken from the fault when the text is asked for, not from the row's value.
    e->setPresencia(-1);
    QString demoTexto = abierto;
    // The first replacement is for the fault whose presence is now -1, the second for the one with
    // presence 0. The order is harmless because the first leaves an empty state, which the second
    // does not match.
    demoTexto.replace("<state>1</state>", "<state></state>").replace("<state>0</state>", "<state>-1</state>");
    EXPECT_EQ(so->obtenerValores(), demoTexto);
}

// --- Selection and the fault's offers.

TEST_F(SystemOverview, AFaultsOffersFollowItsHelpSymptomsTroubleshootingAndDetails)
{
    // It has to come from the catalogue because clicking one of its faults also selects the trade
    // name in the window.
    const auto ems = catalogo(1);
    ASSERT_TRUE(ems);
    auto conTodo = test::errorDataCom(1, "110", "4", "Coolant", 1, 1);
    conTodo->setIdSintomatologia(5);
    // This fault has additional information but neither help nor symptom, so it shows that details
    // alone are enough to enable the troubleshooting button.
    auto soloDetalles = test::errorDataCom(2, "111", "4", "Oil", 1, 1);
    auto info = std::make_shared<TLista>();
    info->setElemento(std::make_shared<TOpcion>(1, "detail"));
    soloDetalles->setInfoAdicional(info);
    tipoConResultados("Engine", 1, {resultado(1, ems, lista({conTodo, soloDetalles}), accionConPresencia())});
    so->grid()->expandirTodo();
    // The help flag of the first fault's row as the help texts would set it.
    so->grid()->getObjeto(2)->setValor(4, "1");
    // Opened, the rows are 0 the type, 1 the system, 2 and 3 the two faults.
    so->grid()->setItemIndex(2);
    so->ListGridSimple_SystemOverviewClick();
    // The kind of help adds up its parts: 1 for the help flag and 2 for a symptom, so 3 here. The
    // demo symptom test gets 2 with a symptom alone.
    EXPECT_EQ(so->tipoAyudaError(), 3);
    EXPECT_TRUE(so->tieneSintomatologia());
    EXPECT_TRUE(v->componenteHabilitado("RoundButton_TroubleShooting"));
    EXPECT_EQ(TVentanaPrincipal::seleccionActual().DenComercialSel->getId(), ems->getId());
    so->grid()->setItemIndex(3);
    so->ListGridSimple_SystemOverviewClick();
    // Details do not count towards the kind of help, so it is 0 although the button is enabled.
    EXPECT_EQ(so->tipoAyudaError(), 0);
    EXPECT_TRUE(so->tieneInfoAdicional());
    EXPECT_TRUE(v->componenteHabilitado("RoundButton_TroubleShooting"));
    // A type row only disables.
    so->grid()->setItemIndex(0);
    so->ListGridSimple_SystemOverviewClick();
    EXPECT_FALSE(v->componenteHabilitado("RoundButton_TroubleShooting"));
    EXPECT_FALSE(v->componenteHabilitado("RoundButton_Continue"));
}

// Checks two guards of the screen: a second click on the selected trade name must leave the
// selection as it is, and Show all must do nothing during a run.
TEST_F(SystemOverview, ClickingTheSelectedTradeNameDoesNotSelectItAgainAndShowAllWaitsForTheRun)
{
    const auto ems = catalogo(1);
    const auto tcu = catalogo(2);
    ASSERT_TRUE(ems && tcu);
    tipoConResultados("Engine", 1, {resultado(1, ems, lista({}))});
    tipoConResultados("Transmission", 2, {resultado(1, tcu, lista({}))});
    // The host's list steps by the grid's name, as a walk clicks a row.
    IFramePantalla& host = *so;
    // Two type rows and two system rows; the fault rows are still closed and not counted.
    EXPECT_EQ(host.rowCount("ListGridSimple_SystemOverview"), 4);
    EXPECT_EQ(host.fixedRows("ListGridSimple_SystemOverview"), 0);
    host.setItemIndex("ListGridSimple_SystemOverview", 1);
    host.clickLista("ListGridSimple_SystemOverview");
    const TDenominacionComercialPtr elegida = TVentanaPrincipal::seleccionActual().DenComercialSel;
    ASSERT_TRUE(elegida);
    EXPECT_EQ(elegida->getId(), ems->getId());
    so->ListGridSimple_SystemOverviewClick();
    // The pointers are compared, not the ids: a second selection of the same trade name could give
    // another object with an equal id and pass unnoticed.
    EXPECT_EQ(TVentanaPrincipal::seleccionActual().DenComercialSel.get(), elegida.get());
    so->grid()->setItemIndex(3);
    so->ListGridSimple_SystemOverviewClick();
    EXPECT_EQ(TVentanaPrincipal::seleccionActual().DenComercialSel->getId(), tcu->getId());

    // Show all opens every system, and not while the wait panel of a run is shown.
    const QString mostrar = so->botonShowAll()->Caption();
    // Shows the wait panel by hand to imitate a run in progress, since that panel is what the
    // button looks at.
    forms::setVisiblePropio(so->panelEspera(), true);
    so->RoundButton_ShowAllClick();
    EXPECT_EQ(so->botonShowAll()->Caption(), mostrar);
    EXPECT_EQ(so->grid()->countObjetos(), 4);
    forms::setVisiblePropio(so->panelEspera(), false);
    so->RoundButton_ShowAllClick();
    EXPECT_NE(so->botonShowAll()->Caption(), mostrar);
    // Each of the two systems has an empty fault list, which opens into one "No faults" row: 4 + 2
    // = 6.
    EXPECT_EQ(so->grid()->countObjetos(), 6);
}

// --- One trade name's connection.

TEST_F(SystemOverview, TheClassicRoadTriesThreeTimesAndStopsTheRunOnAWriteFailureOrSilence)
{
    const auto abs = propia(5, "ABS", 7001005, 3, true);
    // One scripted series of answers with what must come of it: the number of attempts, whether
    // there is a result and with which ident, and whether the whole run has to stop.
    struct Caso {
        QList<int32_t> respuestas;
        int intentos;
        bool hayResultado;
        int32_t ident;
        bool parar;
    };
    // -4 is tried again up to three times and then given up without stopping the run. 1 gives an
    // identified unit and 2 one with an unknown reference, stored as ident 3. -5 and -6 end the
    // run at once, even after an earlier -4, as in the last case with its two attempts.
    const Caso casos[] = {{{-4, -4, -4}, 3, false, 0, false},
                          {{-4, 2}, 2, true, 3, false},
                          {{1}, 1, true, 1, false},
                          {{-5}, 1, false, 0, true},
                          {{-4, -6}, 2, false, 0, true}};
    for (const Caso& c : casos) {
        llamadas.clear();
        clasicas = c.respuestas;
        TDenComercialOverviewPtr r;
        bool tipoTerminado = false, parar = false;
        so->conectarSistemaOverview(abs, nullptr, {"0000B"}, r, tipoTerminado, parar);
        // The classic road records one entry per attempt and nothing else, so the size of the list
        // is the number of attempts.
        EXPECT_EQ(llamadas.size(), c.intentos) << c.respuestas.size();
        EXPECT_EQ(r != nullptr, c.hayResultado);
        if (r) {
            EXPECT_EQ(r->ident, c.ident);
            EXPECT_TRUE(r->esViejo);
            // The classic road leaves 0 here, unlike the -3 of a runtime connection without an
            // erase.
            EXPECT_EQ(r->borrado, 0);
            EXPECT_EQ(r->errores, erroresClasicos);
        }
        EXPECT_EQ(parar, c.parar);
        EXPECT_FALSE(tipoTerminado);
    }
    // With a representative the outcome stands for it and ends its type.
    const auto grupo = propia(9, "Generic", 7001009, 26);
    // The code is set on the ABS itself. The last check expects it on the representative, because
    // a later connection goes by the trade name in the result.
    abs->setParametroMultiplexorOverview("0001A");
    clasicas = {1};
    TDenComercialOverviewPtr r;
    bool tipoTerminado = false, parar = false;
    so->conectarSistemaOverview(abs, grupo, {"0001A"}, r, tipoTerminado, parar);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->denComercial, grupo);
    EXPECT_TRUE(r->listar);
    // Set because a representative speaks for its whole type, so the remaining trade names need
    // not be tried. Without one, in the cases above, it stays false.
    EXPECT_TRUE(tipoTerminado);
    EXPECT_EQ(grupo->getParametroMultiplexorOverview(), "0001A");
}

// Walks the runtime road through its outcomes and compares the exact sequence of calls. Every
// connect, successful or not, must be followed by a disconnect before the next code or the end.
TEST_F(SystemOverview, TheRuntimeRoadTriesEachCodeAndErasesWhatItCan)
{
    const auto ems = propia(1, "EMS", 7001001, 1);
    const auto faltas = lista({test::errorDataCom(1, "110", "4", "Coolant", 1, 1)});
    const auto tras = lista({});
    auto sinBorrado = std::make_shared<TAccion>(3, "Read");
    sinBorrado->settingDiagnosis(true, true, false);
    // borradoMotor is what the scripted erase answers and borrado what the result must hold. They
    // differ when the screen decides without asking for an erase, as with -4 and -5. conErroresAct
    // tells whether a second reading after the erase is expected.
    struct Caso {
        const char* nombre;
        bool borrar;
        QList<int32_t> estados;
        QList<TListaPtr> lecturas;
        TAccionPtr accion;
        int8_t borradoMotor;
        int8_t borrado;
        bool conErroresAct;
        QString codigo;
        QStringList llamadas;
    };
    // Outcomes of the erase: -3 not attempted, because it was not requested or the action does not
    // allow it; -4 no fault list; -5 an empty list; otherwise the erase's own answer. Only after a
    // 1 is the memory read again. In the first case state 2 rejects 0001A and state 1 accepts
    // 0001B, so 0001B is the code kept.
    const Caso casos[] = {
        {"second code answers", false, {2, 1}, {faltas}, accionLectura, 1, -3, false, "0001B",
         {"connect EMS 0001A", "disconnect", "connect EMS 0001B", "read", "disconnect"}},
        {"action cannot erase", true, {1}, {faltas}, sinBorrado, 1, -3, false, "0001A", {"connect EMS 0001A", "read", "disconnect"}},
        {"erased", true, {1}, {faltas, tras}, accionLectura, 1, 1, true, "0001A",
         {"connect EMS 0001A", "read", "erase", "read", "disconnect"}},
        {"no fault list", true, {1}, {}, accionLectura, 1, -4, false, "0001A", {"connect EMS 0001A", "read", "disconnect"}},
        {"nothing to erase", true, {3}, {tras}, accionLectura, 1, -5, false, "0001A", {"connect EMS 0001A", "read", "disconnect"}},
        {"erase refused", true, {1}, {faltas}, accionLectura, -7, -7, false, "0001A",
         {"connect EMS 0001A", "read", "erase", "disconnect"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        llamadas.clear();
        estados = c.estados;
        lecturas = c.lecturas;
        // The scripted reading looks the member up when it is called, so changing it here is
        // enough; the operations need not be set again.
        accionLectura = c.accion;
        borrado = c.borradoMotor;
        // The cases share this trade name, and a code kept from one would make the check of the
        // next pass without anything being stored.
        ems->setParametroMultiplexorOverview(QString());
        TDenComercialOverviewPtr r;
        bool tipoTerminado = false, parar = false;
        so->setRealizarBorrado(c.borrar);
        so->conectarSistemaOverview(ems, nullptr, {"0001A", "0001B"}, r, tipoTerminado, parar);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->borrado, c.borrado);
        EXPECT_EQ(r->erroresAct != nullptr, c.conErroresAct);
        EXPECT_EQ(ems->getParametroMultiplexorOverview(), c.codigo);
        // Keeps the four calls under test, so a second identification in between does not affect
        // the comparison.
        EXPECT_EQ(llamadas.filter(QRegularExpression("^(connect|read|erase|disconnect)")), c.llamadas);
        EXPECT_FALSE(parar);
    }
}

TEST_F(SystemOverview, AConnectionStateThatNeverLeavesZeroEndsAtItsBoundAsNoConnection)
{
    // A clock that stands still unless it is advanced. The test body does not advance it, so the
    // time measured below comes from the screen's own waiting, and the two minutes pass without
    // being waited for.
    auto reloj = std::make_shared<ManualClock>(1000);
    ScopedClock enUso(reloj);
    const auto ems = propia(1, "EMS <stuck>", 7001001, 1);
    // Replaces the scripted connect, which would fall back to state 2 and end the wait. Here the
    // state stays at 0.
    so->operaciones.conectarSistemaByOverview = [this](const TDenominacionComercial&, const QByteArray& c) {
        llamadas << "connect " + QString::fromLatin1(c);
        estado = 0;
    };
    TDenComercialOverviewPtr r;
    bool tipoTerminado = false, parar = false;
    const int64_t antes = reloj->ms();
    so->conectarSistemaOverview(ems, nullptr, {"0001A"}, r, tipoTerminado, parar);
    EXPECT_GE(reloj->ms() - antes, TFrame_SystemOverview::kLimiteConexionMs);
    EXPECT_FALSE(r);
    // One silent unit must not stop the whole run; it simply has no result.
    EXPECT_FALSE(parar);
    // The connection is still closed after giving up, or the next trade name would start on a link
    // left half open.
    EXPECT_EQ(llamadas, (QStringList{"connect 0001A", "disconnect"}));
    // The log takes the name as it is, without the escaping used for the host's text.
    EXPECT_TRUE(lineasLog().contains("ATTENTION --> System overview: EMS <stuck> gave no connection state within "
                                     "120 s; taken as not connected"))
        << lineasLog().join('\n').toStdString();
}

// --- The run over the ticked types.

TEST_F(SystemOverview, ARunVisitsTheTickedTypesAndATypeWithoutAnswerGetsItsMessage)
{
    // Types -1, 25 and 27 only: nothing is visited and the screen is left.
    mostrarOverview();
    // Loading the screen only shows the warning. The run starts when the mechanic accepts it, so
    // the checks on calls and rows come after that click.
    ASSERT_EQ(so->cargarFrame(-1, 0, tipos({-1, 25, 27})), 1);
    EXPECT_TRUE(forms::visiblePropio(so->panelMensaje()));
    EXPECT_TRUE(so->richEdit()->toPlainText().contains("2) "));
    foto("SYSTEMOVERVIEW-warning");
    so->RoundButton_AceptarMsjClick();
    EXPECT_TRUE(llamadas.isEmpty());
    EXPECT_EQ(so->getNumeroTotalSistemasOverview(), 0);
    EXPECT_EQ(so->grid()->countObjetos(), 0);
    EXPECT_TRUE(so->systemOverviewTerminado());
    EXPECT_EQ(v->getFrameActual(), SELECCION);

    // Brakes (the classic ABS answers with a fault) and Body (no trade name answers).
    erroresClasicos = lista({clasico(1, "1418", "2", "Wheel sensor", 1, "3")});
    // One answer is enough for the ABS. No connection state is scripted, so each attempt on Body's
    // trade names falls back to 2 and the type ends without an answer.
    clasicas = {1};
    // The first part ended on the selection screen, so the overview has to be shown again before
    // it is loaded.
    mostrarOverview();
    ASSERT_EQ(so->cargarFrame(-1, 0, tipos({3, 4})), 1);
    QStringList paneles;
    // Called as each trade name begins, which is the moment to look at the wait panel; after the
    // run it is hidden again. It holds local variables by reference, so it must not be called once
    // the test body has ended.
    so->alComenzarSistema = [&](const QString& nombre) {
        EXPECT_TRUE(forms::visiblePropio(so->panelEspera()));
        paneles << nombre;
    };
    so->RoundButton_AceptarMsjClick();
    EXPECT_FALSE(forms::visiblePropio(so->panelEspera()));
    // The total announced by the screen must match the trade names really begun, since progress is
    // shown against it.
    EXPECT_EQ(paneles.size(), so->getNumeroTotalSistemasOverview());
    so->grid()->expandirTodo();
    // Brakes, its ABS and the fault, then Body and its message. Body is looked up from the end, so
    // further rows in between would not upset the indices.
    ASSERT_GE(so->grid()->countObjetos(), 5);
    EXPECT_EQ(so->grid()->getObjeto(0)->getValor(0), "Brakes");
    EXPECT_EQ(so->grid()->getObjeto(1)->getValor(1), "1");
    EXPECT_EQ(so->grid()->getObjeto(so->grid()->countObjetos() - 2)->getValor(0), "Body");
    EXPECT_EQ(so->grid()->getObjeto(so->grid()->countObjetos() - 1)->getValor(0), kNoSistema);
    EXPECT_EQ(so->getNumErrores(), 1);
    EXPECT_TRUE(forms::visiblePropio(so->botonBorrar()));
    foto("SYSTEMOVERVIEW");
}

// Cancelling happens inside a connection step, which cannot be interrupted. The screen hides its
// panel at once, shows the communication wait in its place, and finishes when the step returns.
TEST_F(SystemOverview, CancelDuringARunKeepsTheRowsAndEndsWhenTheStepReturns)
{
    // Body, then Brakes: the mechanic cancels while the classic ABS is being connected.
    ASSERT_EQ(so->cargarFrame(-1, 0, tipos({4, 3, 1})), 1);
    bool esperaDuranteElPaso = false;
    // Clicks Cancel from within the operation, while the screen's own run is still on the call
    // stack. This is the point where a mechanic's click would be handled during a slow connection.
    so->operaciones.systemOverviewClasico = [&](const TDenominacionComercialPtr& d, const QStringList&, TListaPtr&) {
        llamadas << "classic " + QString::number(d->getId());
        so->RoundButton_CancelarClick();
        EXPECT_FALSE(forms::visiblePropio(so->panelEspera()));
        const comunicacion::TGestionEsperaPtr e = comunicacion::esperaComunicacion();
        esperaDuranteElPaso = e && e->mostrandoEspera() && e->getTextoEspera() == "Ending the process...";
        // -4 would normally lead to another attempt, so the single entry in llamadas below shows
        // that the cancellation is looked at before retrying.
        return -4;
    };
    so->RoundButton_AceptarMsjClick();
    EXPECT_TRUE(esperaDuranteElPaso);
    EXPECT_FALSE(comunicacion::esperaComunicacion()->mostrandoEspera());
    EXPECT_EQ(so->estadoProceso(), 0);
    EXPECT_TRUE(so->systemOverviewTerminado());
    // One try only, and the types after Brakes not visited; the Body rows stay.
    EXPECT_EQ(llamadas, QStringList{"classic 50015"});
    so->grid()->expandirTodo();
    QStringList tiposVistos;
    for (int32_t i = 0; i < so->grid()->countObjetos(); ++i)
        if (so->grid()->getObjeto(i)->getId() == TFrame_SystemOverview::kFilaTipo)
            tiposVistos << so->grid()->getObjeto(i)->getValor(0);
    // Brakes was begun but gets no row, because the run was cancelled before it had a result to
    // show.
    EXPECT_EQ(tiposVistos, QStringList{"Body"});
}

TEST_F(SystemOverview, TheEraseRunVisitsTheSystemsWithFaultsAndShowsWhatIsLeft)
{
    // A single code for each trade name keeps the script short: one connection state per visit to
    // the engine control.
    so->operaciones.codigosMux = [](const TDenominacionComercial&, int32_t) { return QStringList{"0001A"}; };
    erroresClasicos = lista({clasico(1, "1418", "2", "Wheel sensor", 1, "3")});
    // Two answers each, one for the reading run and one for the erase run.
    clasicas = {1, 1};
    estados = {1, 1};
    const auto fuga = test::errorDataCom(1, "110", "4", "Coolant", 1, 1);
    // The first reading belongs to the reading run. The erase run takes the other two: the fault
    // before the erase and the empty list after it.
    lecturas = {lista({fuga}), lista({fuga}), lista({})};
    mostrarOverview();
    ASSERT_EQ(so->cargarFrame(-1, 0, tipos({3, 1})), 1);
    so->RoundButton_AceptarMsjClick();
    EXPECT_EQ(so->getNumErrores(), 2);
    EXPECT_TRUE(forms::visiblePropio(so->botonBorrar()));
    EXPECT_FALSE(llamadas.contains("erase"));

    // The window's question accepted: both systems had faults, both are visited again.
    llamadas.clear();
    so->realizarBorradoErrores();
    EXPECT_TRUE(so->getRealizarBorrado());
    // The classic unit is visited without an erase. The engine control is read first, because an
    // erase is attempted only when there are faults, and read again afterwards to show what is
    // left.
    EXPECT_EQ(llamadas.filter(QRegularExpression("^(classic|connect|read|erase)")),
              (QStringList{"classic 50015", "connect EMS, Engine control 0001A", "read", "erase", "read"}));
    so->grid()->expandirTodo();
    EXPECT_EQ(filas(), (QStringList{"1|Brakes", "2|ABS, ABS|1|0", "3|" + erroresClasicos->getElemento<TErrorDiagnosis>(0)->getCodigoError() +
                                                               "| Wheel sensor|1|3|0",
                                    "1|Engine", "2|EMS, Engine control|0|0", "3|" + kNoErrores}));
    // The classic unit's faults are only read again: the erase button stays for them.
    EXPECT_EQ(so->getNumErrores(), 1);
    EXPECT_TRUE(forms::visiblePropio(so->botonBorrar()));
}

// --- The scan screen.

TEST_F(SystemOverview, TheScanListsThePresentSystemsAndHandsThemToTheHostWithoutGroups)
{
    // No system has been reported as present in this test, so the scan has nothing to list.
    auto* scan = dynamic_cast<TFrame_SystemScan*>(v->frameDe(fSystemScan));
    ASSERT_NE(scan, nullptr);
    ASSERT_EQ(scan->cargarFrame(), 1);
    EXPECT_TRUE(scan->systemScanTerminado());
    // The scan's text starts at systemTypes, without the outer element that the overview puts
    // around its own.
    EXPECT_EQ(scan->obtenerValores(), "<systemTypes></systemTypes>");
}

TEST_F(SystemOverview, TheScanShowsThePresentSystemsByTypeWithTheirFaultCounts)
{
    // The engine control reported two faults, the ABS no count.
    gestionSeleccion()->establecerSistemasPresentesMID({"128", "136"}, {"2", "-1"}, false, true,
                                                       TProtocoloDeteccion::pdJ1708);
    // Goes through the window's flow and not straight to the frame, so the change of screen is
    // tested as well.
    TFlujoPantallas::de(*v).cargarSystemScan();
    ASSERT_EQ(v->getFrameActual(), SYSTEMSCAN);
    auto* scan = dynamic_cast<TFrame_SystemScan*>(v->frameDe(fSystemScan));
    ASSERT_NE(scan, nullptr);
    EXPECT_TRUE(scan->systemScanTerminado());
    QStringList vistas;
    // This grid's objects are read from 1 up to and including the count, whereas the overview's
    // are read from 0.
    for (int32_t i = 1; i <= scan->grid()->countObjetos(); ++i)
        vistas << QString::number(scan->grid()->getObjeto(i)->getId()) + "|" + scan->grid()->getObjeto(i)->textos.join("|");
    // The types come out as Brakes before Engine although the engine's unit was reported first. A
    // reported count of -1 is shown as "--", and the host receives that same text.
    EXPECT_EQ(vistas, (QStringList{"1|Brakes|", "2|ABS, ABS|--", "1|Engine|", "2|EMS, Engine control|2"}));
    EXPECT_EQ(scan->obtenerValores(),
              "<systemTypes><systemType><name>Brakes</name><systems><system><name>ABS, ABS</name><numberOfErrors>--"
              "</numberOfErrors><errors></errors></system></systems></systemType><systemType><name>Engine</name>"
              "<systems><system><name>EMS, Engine control</name><numberOfErrors>2</numberOfErrors><errors></errors>"
              "</system></systems></systemType></systemTypes>");
    EXPECT_EQ(scan->refDetectadas(), "1418,1221,");
    EXPECT_FALSE(v->componenteHabilitado("RoundButton_Continue"));
    // A type row disables Continue and the system data; a system row selects its trade name with the scan's
    // connection.
    v->setParamMultiplxSystemScan("R142");
    // The item index counts from 0 while getObjeto counts from 1 here: item 3 is object 4, the EMS
    // row, and item 2 further down is the Engine type row.
    scan->grid()->setItemIndex(3);
    scan->ListGridSimple_SystemScanClick();
    EXPECT_EQ(TVentanaPrincipal::seleccionActual().DenComercialSel->getId(), 50013);
    const TDenominacionComercialPtr elegida = TVentanaPrincipal::seleccionActual().DenComercialSel;
    scan->ListGridSimple_SystemScanClick();
    EXPECT_EQ(TVentanaPrincipal::seleccionActual().DenComercialSel.get(), elegida.get());
    foto("SYSTEMSCAN");
    scan->grid()->setItemIndex(2);
    scan->ListGridSimple_SystemScanClick();
    EXPECT_FALSE(v->componenteHabilitado("RoundButton_Continue"));
    EXPECT_FALSE(v->componenteHabilitado("RoundButton_SystemData"));

    // A grouping trade name's rows (3, and 4 below it) are not handed to the host; names are escaped.
    scan->grid()->borrarObjetos();
    // These rows are built by hand with the children attached before the type is added to the
    // grid, so the whole branch goes in at once.
    auto tipo = std::make_shared<TObjetoGridSimple>(TFrame_SystemScan::kFilaTipo, "Generic & co");
    // Type rows carry an empty second value in this grid, as in "1|Brakes|" above.
    tipo->addValor(QString());
    auto grupo = std::make_shared<TObjetoGridSimple>(TFrame_SystemScan::kFilaGrupo, "OBD generic");
    auto dentro = std::make_shared<TObjetoGridSimple>(TFrame_SystemScan::kFilaSistemaGrupo, "J1939 <engine>");
    dentro->addValor("3");
    grupo->addChild(dentro);
    tipo->addChild(grupo);
    auto suelto = std::make_shared<TObjetoGridSimple>(TFrame_SystemScan::kFilaSistema, "Lights & <b>");
    suelto->addValor("1");
    tipo->addChild(suelto);
    scan->grid()->anadirObjeto(tipo, true, -1);
    scan->grid()->updateObjetos();
    // The group is dropped together with the system below it, even though that one has 3 faults.
    // The system directly under the type stays.
    EXPECT_EQ(scan->obtenerValores(),
              "<systemTypes><systemType><name>Generic &amp; co</name><systems><system><name>Lights &amp; &lt;b&gt;</name>"
              "<numberOfErrors>1</numberOfErrors><errors></errors></system></systems></systemType></systemTypes>");
}

// --- The classic road end to end.

TEST_F(SystemOverview, TheClassicABSIsReadFromTheSimulatedVCIIntoTheGrid)
{
    QFile f(test::sourceDir() + "/data/sim/demo.json");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The port is set before the simulator and the classic facade are used, so that the link
    // opened below goes to the simulated unit.
    TConfiguracion::instancia()->setPuerto("COM1");
    test::SimuladorVCI sim(demo.path(), f.readAll());
    const comunicacion::TFComunicacionPtr com = comunicacion::fComunicacionClasica();
    ASSERT_TRUE(com);
    // A link open before the run: the run ends it and opens it again for the classic ABS.
    ASSERT_EQ(com->gestion().iniciarConexion(TConfiguracion::instancia()->getCanalCOM(), false), 1);
    // Puts the control's own operations back in place of the script, so this run really goes
    // through the classic facade.
    so->operaciones = TOperacionesOverview::delControl();
    // The ABS is reached with its own parameter.
    so->operaciones.codigosMux = [](const TDenominacionComercial&, int32_t) { return QStringList{"0000B"}; };
    mostrarOverview();
    ASSERT_EQ(so->cargarFrame(-1, 0, tipos({3})), 1);
    so->RoundButton_AceptarMsjClick();
    // The run closes its link when it ends, including the one that was open before it began.
    EXPECT_EQ(com->gestion().getEstado_Conexion(), comunicacion::NO_CONECTADO);
    // Shows that data really passed through the simulator, so the rows below cannot come from a
    // script.
    EXPECT_TRUE(sim.log().contains("RX "));
    so->grid()->expandirTodo();
    EXPECT_EQ(filas(), (QStringList{"1|Brakes", "2|ABS, ABS|1|0",
                                    "3|PID:1 FMI:2| Wheel speed sensor front left\r\n Air gap too large|1|--|0"}));
    // The text differs slightly from the row's: the leading blank is gone and the line break has
    // become " - ". The blank that followed the break stays, which explains the two blanks before
    // "Air".
    EXPECT_EQ(so->obtenerValores(),
              "<truck_onErrorsSystemOverviewSaved><systemTypes><systemType><name>Brakes</name><systems><system><name>"
              "ABS, ABS</name><numberOfErrors>1</numberOfErrors><errors><error><id>1</id><code>PID:1 FMI:2</code>"
              "<textualInfo>Wheel speed sensor front left -  Air gap too large</textualInfo><state>1</state>"
              "<numberTimes>--</numberTimes></error></errors></system></systems></systemType></systemTypes>"
              "</truck_onErrorsSystemOverviewSaved>");
    EXPECT_TRUE(forms::visiblePropio(so->botonBorrar()));
}

// Unlike the offers test, no symptom id is set on the faults here: the click has to find it in the
// demo data.
TEST_F(SystemOverview, AFaultsSymptomFromTheDemoOpensItsStepsOnTheTroubleshootingTab)
{
    // The body controller's door lock fault (790) has a symptom with three steps in the demo; its
    // lighting fault (789) none. Selecting a fault looks its symptom up; the troubleshooting tab then
    // reads the steps and opens them.
    const auto bcm = catalogo(4);
    ASSERT_TRUE(bcm);
    auto puerta = test::errorDataCom(1, "790", "3", "Door lock actuator", 1, 1);
    puerta->setCodigoNoVisibleError("790");
    auto luz = test::errorDataCom(2, "789", "2", "Interior lighting", 0, 1);
    luz->setCodigoNoVisibleError("789");
    tipoConResultados("Body", 4, {resultado(1, bcm, lista({puerta, luz}), accionConPresencia())});
    so->grid()->expandirTodo();
    // The fault without a symptom is clicked first, so its negative answer and the later positive
    // one are both the result of their own click.
    so->grid()->setItemIndex(3);
    so->ListGridSimple_SystemOverviewClick();
    EXPECT_FALSE(so->tieneSintomatologia());
    EXPECT_EQ(so->tipoAyudaError(), 0);
    so->grid()->setItemIndex(2);
    so->ListGridSimple_SystemOverviewClick();
    ASSERT_TRUE(so->tieneSintomatologia());
    // A symptom without a help text gives 2, the symptom's share alone.
    EXPECT_EQ(so->tipoAyudaError(), 2);
    EXPECT_TRUE(v->componenteHabilitado("RoundButton_TroubleShooting"));
    so->SintomatologiaTroubleShooting(1);
    ASSERT_TRUE(so->pasosSintomatologia());
    EXPECT_EQ(so->pasosSintomatologia()->numElementos(), 3);
    // Opening the steps also moves the window on from the overview to the steps screen.
    EXPECT_EQ(v->getFrameActual(), PASOSSINTOMATOLOGIA);
}
