// The requests of the classic road sent through the facade to korvex-vci-sim on a pseudo-terminal: the
// exact texts as the simulator received them, the pauses on the clock service, the parking of a process
// request behind a request in progress, and the connection set-up failures with their central errors.

#include "communication/facade/FComunicacion.h"
#include "communication/interface/GestionInterfaz.h"
#include "foundation/cipher/Unit_Encriptacion.h"
#include "platform/maker/vci_connection/ConexionVCI.h"
#include "platform/namedlock/NamedLock.h"

#include "CanalPrueba.h"
#include "InterfazPrueba.h"
#include "SeleccionPrueba.h"

#include <functional>

using namespace korvex;
using namespace korvex::test;

namespace {

// The scenario in which the set-up succeeds; the failure test puts "refused" in place of "ok" to
// obtain error 47.
const QByteArray kEscenarioPeticionesVCI = R"({"port": "USB", "setup": "ok", "tester": null})";

// The texts of channel 0 that the simulator received, in order.
QList<QByteArray> recibidas(const QByteArray& log)
{
    QList<QByteArray> r;
    for (const QByteArray& linea : log.split('\n')) {
        // A line of just "RX 00" is an empty text and is kept as one; lines of other channels and
        // directions are skipped.
        if (!linea.startsWith("RX 00 ") && linea != "RX 00")
            continue;
        // "RX 00 56 41 4C" loses its six leading characters and its blanks, and 56414C decodes to
        // "VAL". For the bare "RX 00" mid(6) is empty, and so is the result.
        r << QByteArray::fromHex(linea.mid(6).replace(' ', ""));
    }
    return r;
}

// The foundation on the installation with the communication messages, the simulator, the recording
// form and error handler, the facade, and the selection manager; torn down in the reverse order.
class FacadeConSimulador {
public:
    // Members are initialised in declaration order, so sesion_ already exists when its path is
    // handed to the simulator.
    explicit FacadeConSimulador(const QByteArray& escenario = kEscenarioPeticionesVCI)
        : sim_(std::make_unique<SimuladorVCI>(sesion_.instalacion().path(), escenario))
    {
        vci::instalarImplementacion(nullptr);
        sesion_.hub()->setCanalCOM(3);
        // The demo settings name a Linux device as the port; the set-up reads a number from its 4th
        // character on (USB ignores it).
        sesion_.hub()->setPuerto("COM1");
        // The wait manager is registered before the facade is built, and the selection manager
        // comes last. The "0A" given to the facade reappears in the "INIT" texts.
        espera_ = std::make_shared<comunicacion::TGestionEspera>();
        comunicacion::establecerEsperaComunicacion(espera_);
        facade_ = std::make_shared<comunicacion::TFComunicacion>("1,2", "0A", false);
        comunicacion::establecerFComunicacionClasica(facade_);
        seleccion_ = std::make_unique<SeleccionPrueba>();
    }
    // Each global registration is cleared as well as the fixture's own pointer, so the next
    // fixture does not find the objects of this one. The session, the recording form and the lock
    // folder go afterwards with the members.
    ~FacadeConSimulador()
    {
        seleccion_.reset();
        comunicacion::establecerFComunicacionClasica(nullptr);
        facade_.reset();
        comunicacion::establecerEsperaComunicacion(nullptr);
        sim_.reset();
    }

    comunicacion::TFComunicacion& f() { return *facade_; }
    TGestionPeticiones& p() { return facade_->peticiones(); }
    // A reference to the live state: the tests set flags such as peticionEnCurso through it as
    // well as reading results.
    TDatos_Comunicacion& d() { return facade_->gestion().datos_Comunicacion; }
    SimuladorVCI& sim() { return *sim_; }
    SesionComunicacion& sesion() { return sesion_; }
    SeleccionPrueba& seleccion() { return *seleccion_; }

    // Connected without the service exchange; the receive timer stopped (nothing answers in these tests).
    void conectar()
    {
        ASSERT_EQ(facade_->gestion().iniciarConexion(3, false), 1);
        facade_->gestion().enabledTimer(false);
    }
    // Everything received up to the marker sent now (frames arrive in order).
    QList<QByteArray> hastaMarca()
    {
        // The counter is shared by all the fixtures of the process, so no marker text is sent
        // twice.
        static int n = 0;
        const QByteArray marca = "#" + QByteArray::number(++n);
        // The marker bypasses the request manager, so it goes out even in a state where that
        // manager refuses requests.
        EXPECT_EQ(facade_->gestion().enviarPeticion(marca), 1);
        EXPECT_TRUE(esperarHasta([&] { return recibidas(sim_->log()).contains(marca); }));
        QList<QByteArray> r = recibidas(sim_->log());
        // With desde_ at 0 and "EDIT02AB", "VAL", "#1" received, the marker has index 2 and the
        // first two texts are returned. desde_ then becomes 3, past the marker, where the next
        // call starts.
        r = r.mid(desde_, r.indexOf(marca) - desde_);
        desde_ += r.size() + 1;
        return r;
    }

private:
    // These first members are built before the session and destroyed after it, so they are there
    // for its whole life.
    CarpetaCerrojos cerrojos_;
    InterfazGrabadora ui_;
    SesionComunicacion sesion_;
    std::unique_ptr<SimuladorVCI> sim_;
    comunicacion::TGestionEsperaPtr espera_;
    comunicacion::TFComunicacionPtr facade_;
    std::unique_ptr<SeleccionPrueba> seleccion_;
    // Index, in the list of received texts, of the first one not yet returned by hastaMarca().
    qsizetype desde_ = 0;

public:
    InterfazGrabadora& ui() { return ui_; }
};

TMedidaDinamicaPtr medida(int32_t orden)
{
    return std::make_shared<TMedidaDinamica>(nullptr, orden);
}

} // namespace

TEST(RellenarCeros, RellenaYNuncaCorta)
{
    EXPECT_EQ(rellenarCeros("7", 4), "0007");
    EXPECT_EQ(rellenarCeros("", 3), "000");
    EXPECT_EQ(rellenarCeros("1234", 4), "1234");
    EXPECT_EQ(rellenarCeros("123456", 4), "123456");
    // The fields are 0012, 00003, 0150, 0007 and a final flag digit 0. With action 0 and the flag
    // set, and with action 6, the 7 is not written and its field is 0000. The last case shows
    // fields growing when a value is wider than its padding.
    EXPECT_EQ(TGestionPeticiones::tramaAccion(12, "3", 150, 7, false), "001200003015000070");
    EXPECT_EQ(TGestionPeticiones::tramaAccion(12, "3", 0, 7, true), "001200003000000001");
    EXPECT_EQ(TGestionPeticiones::tramaAccion(12, "3", 6, 7, false), "001200003000600000");
    EXPECT_EQ(TGestionPeticiones::tramaAccion(12345, "123456", 15000, 7, false), "123451234561500000070");
}

// One fixture serves the whole table, so the cases run in order on shared state: "conexion" uses
// the mux code set by "accion", and the refused calls at the end expect the 22 left by "PROTOCOL".
TEST(PeticionesVCI, TextosExactosComoLosRecibeElVCI)
{
    FacadeConSimulador c;
    c.conectar();
    // An ASSERT inside conectar() only leaves conectar(), so the failure has to be checked again
    // here to stop the test.
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // Pauses are measured as movement of this manual clock, so the 500 and 1000 ms ones can be
    // checked exactly.
    auto reloj = std::make_shared<ManualClock>(50000, QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
    ScopedClock guarda(reloj);

    // The selected system and action of the action frames.
    auto sistema = std::make_shared<TSistema>(41, "ABS");
    // The frame carries this reference as 0012, not the 41 of the constructor. Likewise the action
    // contributes its code 150 and parent 7, not its 901.
    sistema->setReferenciaQuorvin(12);
    c.seleccion().seleccionarSistema(sistema);
    auto accion = std::make_shared<TAccion>(901, "Lectura");
    accion->setCodigo(150);
    accion->setCodAccionPadre(7);
    const QString ciento20(120, 'x');
    // The expected tail of the "INIT" texts: 4 March 2026, 05:06:07, written as day, month,
    // two-digit year and time, then enciphered.
    const QString cierre = encriptacion().encriptarComunicacion("040326050607", 17);

    struct Caso {
        const char* nombre;
        std::function<int32_t()> llamar;
        QList<QByteArray> textos;
        int32_t checkEnviar;
        int64_t pausaMs;
    };
    // Lengths precede the text they measure: "AB" gives EDIT02 and 120 characters give EDIT120,
    // while JDS uses three digits, 004 for "12.5" and FFF for an empty value. The two refused
    // calls turn their -2 into 1 to pass the common check, and expect no text.
    const std::vector<Caso> casos = {
        {"EDIT", [&] { return c.p().enviarTextoEDIT("AB"); }, {"EDIT02AB", "VAL"}, 2, 500},
        {"EDIT 120", [&] { return c.p().enviarTextoEDIT(ciento20); }, {"EDIT120" + ciento20.toLatin1(), "VAL"}, 2, 500},
        {"JDS", [&] { return c.p().peticionEnvioValorElemento("12.5"); }, {"JDS00412.5"}, 44, 0},
        {"JDS vacio", [&] { return c.p().peticionEnvioValorElemento(""); }, {"JDSFFF"}, 44, 0},
        {"VRT sin variantes", [&] { return c.p().enviarVariantes(false); }, {"VRTFFF0000000000FFF0000000000"}, 36, 0},
        {"VRT contenido",
         [&] {
             // The code is filled with zeros on the left, then 004 gives the length of "A1B2"; the
             // second group keeps the filling used without a variant. The variant stays set, so
             // the case without variants has to run earlier.
             auto v = std::make_shared<TVariante>(3, "V");
             v->setCodigo("12345");
             v->setCadenaDirecciones("A1B2");
             c.p().establecerVarianteContenido(v);
             return c.p().enviarVariantes(false);
         },
         {"VRT0000012345004A1B2FFF0000000000"}, 36, 0},
        {"MDS",
         [&] {
             auto l = std::make_shared<TLista>();
             l->setElemento(medida(5));
             l->setElemento(medida(12));
             return c.p().peticionSDM(l, 2);
         },
         {"MDS005012"}, 28, 0},
        {"accion",
         [&] {
             c.d().codMux = QStringList{"3"};
             c.d().indexcodMux = 0;
             c.f().setAccion(accion);
             // The state matters: the last test of the file shows realizarAccion(150) refused with
             // -2 while values are being measured.
             c.f().setEstadoCOM(ecREPOSO, -1, "", "");
             return c.p().realizarAccion(150);
         },
         {"001200003015000070"}, 28, 0},
        {"conexion",
         [&] {
             // Two frames go out, differing only in the final digit, 1 and then 0. The return
             // value and checkEnviar examined by the loop are those after the second one.
             c.f().setModoDemo(true);
             c.p().enviarPeticionConexion();
             return c.p().reEnviarPetConexionSWITCHOFF();
         },
         {"001200003000000001", "001200003000000000"}, 48, 0},
        {"INIT",
         [&] {
             // Puts the date and time back to those in cierre, whatever the pauses of earlier
             // cases did to the clock. The expected pause of 0 relies on setNow leaving ms()
             // unchanged.
             reloj->setNow(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
             return c.p().conectarConInterfaz(0);
         },
         {"INIT00A" + cierre.toLatin1()}, 34, 0},
        {"INIT USD",
         [&] {
             // This text has kind 1 and goes straight on to the enciphered time, without the "0A".
             // The result is kept in r so that the hardware version can be restored before
             // returning, for the cases that follow.
             c.sesion().hub()->getDispositivo()->setVersionHardware("USD");
             reloj->setNow(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
             const int32_t r = c.p().conectarConInterfaz(1);
             c.sesion().hub()->getDispositivo()->setVersionHardware("");
             return r;
         },
         {"INIT1" + cierre.toLatin1()}, 34, 0},
        {"VAL", [&] { return c.p().validar(); }, {"VAL"}, 2, 0},
        {"ESC", [&] { return c.p().cancelar(); }, {"ESC"}, 3, 0},
        {"STOP", [&] { return c.p().pararValoresTpoReal(); }, {"STOP"}, 4, 1000},
        {"NEXT", [&] { return c.p().siguienteErrorDiagnosis(); }, {"NEXT"}, 5, 0},
        {"DESCON", [&] { return c.p().desconectar(); }, {"DESCON"}, 6, 0},
        {"RIGHT", [&] { return c.p().cambiarEje(); }, {"RIGHT"}, 11, 0},
        {"IOPC1", [&] { return c.p().inicioOpcInteractiva(1); }, {"IOPC1"}, 7, 0},
        {"IOPC2", [&] { return c.p().inicioOpcInteractiva(2); }, {"IOPC2"}, 9, 0},
        {"IOPC3", [&] { return c.p().inicioOpcInteractiva(3); }, {"IOPC3"}, 16, 0},
        {"IOPC4", [&] { return c.p().inicioOpcInteractiva(4); }, {"IOPC4"}, 18, 0},
        {"FOPC1", [&] { return c.p().finOpcInteractiva(1); }, {"FOPC1"}, 8, 0},
        {"FOPC2", [&] { return c.p().finOpcInteractiva(2); }, {"FOPC2"}, 10, 0},
        {"FOPC3", [&] { return c.p().finOpcInteractiva(3); }, {"FOPC3"}, 17, 0},
        {"FOPC4", [&] { return c.p().finOpcInteractiva(4); }, {"FOPC4"}, 19, 0},
        {"OPC", [&] { return c.p().indicarOpcMenuSeleccion("01"); }, {"OPC01"}, 15, 0},
        {"PROTOCOL", [&] { return c.p().enviarPetProtocolo(); }, {"PROTOCOL"}, 22, 0},
        {"IOPC5", [&] { return c.p().inicioOpcInteractiva(5) == -2 ? 1 : 0; }, {}, 22, 0},
        {"FOPC0", [&] { return c.p().finOpcInteractiva(0) == -2 ? 1 : 0; }, {}, 22, 0},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const int64_t antes = reloj->ms();
        EXPECT_EQ(caso.llamar(), 1);
        EXPECT_EQ(reloj->ms() - antes, caso.pausaMs);
        EXPECT_EQ(c.d().checkEnviar, caso.checkEnviar);
        // The marker separates the cases: only texts sent since the previous marker are compared,
        // so an unexpected extra text fails the case that sent it.
        EXPECT_EQ(c.hastaMarca(), caso.textos);
    }
    // State left once the whole table has run; reordering or removing cases can change it.
    EXPECT_EQ(c.d().tratamientoMedidasDinamicas, 7);
    EXPECT_TRUE(c.d().leyendoErrorDiagnosis);
}

// No connection is opened beforehand, because the parked request has to open it itself when the
// timer finally runs it.
TEST(PeticionesVCI, AparcadaDetrasDeUnaPeticionEnCursoYLanzadaPorElTemporizador)
{
    FacadeConSimulador c;
    auto reloj = std::make_shared<ManualClock>(0, QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
    ScopedClock guarda(reloj);
    // Set by hand to imitate a request in progress; no text has been sent.
    c.d().peticionEnCurso = true;
    EXPECT_EQ(c.p().obtenerEstadoPeticion(), 254);
    EXPECT_EQ(c.p().verificarComunicacion(), -2);

    // The result 2 means parked, as against 1 for sent and negative values for refused or failed.
    EXPECT_EQ(c.f().identificarDispositivo(), 2);
    EXPECT_EQ(c.p().getPeticion(), pIDENTIFICACION);
    EXPECT_TRUE(c.p().timerPeticionesActivo());
    // Another process request while one is parked takes its place.
    EXPECT_EQ(c.f().detectarSistemasPresentes({"7"}), 2);
    // These arguments must survive the wait: the true is read back through hayDiagnosisDirecta()
    // and the "5" through codMux once the request has run.
    EXPECT_EQ(c.f().conectar(true, nullptr, {"5"}), 2);
    EXPECT_EQ(c.p().getPeticion(), pCOMUNICACION_SISTEMA);

    // The timer ticks every 2000 ms; while the request is in progress the parked one stays.
    reloj->advance(1999);
    // The timer routine is called by hand after each advance: at 1999 ms it is not yet due, at
    // 2000 and 4000 ms it is due but finds the request still in progress.
    c.p().timerPeticionesTimer();
    reloj->advance(1);
    c.p().timerPeticionesTimer();
    reloj->advance(2000);
    c.p().timerPeticionesTimer();
    EXPECT_EQ(c.p().getPeticion(), pCOMUNICACION_SISTEMA);
    EXPECT_TRUE(c.p().timerPeticionesActivo());

    // Once it is over, the next tick runs the parked request: the connection opens and "INIT" goes out.
    c.d().peticionEnCurso = false;
    reloj->advance(2000);
    c.p().timerPeticionesTimer();
    // Running the parked request empties the slot and stops the timer, so it is not launched a
    // second time.
    EXPECT_EQ(c.p().getPeticion(), pNONE);
    EXPECT_FALSE(c.p().timerPeticionesActivo());
    EXPECT_EQ(c.f().getEstadoCOM(), ecIDENTIFICACION);
    EXPECT_EQ(c.f().getProcesoCOM(), pcCOMUNICACIONSISTEMA);
    EXPECT_TRUE(c.f().hayDiagnosisDirecta());
    EXPECT_EQ(c.d().codMux, QStringList{"5"});
    c.f().gestion().enabledTimer(false);
    // "INIT", kind 0, the project and the date and time enciphered (the cipher is its own inverse).
    QByteArray init;
    // The text reaches the simulator's log some time after it is sent, so the log is read again
    // until an "INIT" appears.
    EXPECT_TRUE(esperarHasta([&] {
        for (const QByteArray& t : recibidas(c.sim().log()))
            if (t.startsWith("INIT"))
                init = t;
        return !init.isEmpty();
    })) << c.sim().log().toStdString();
    // Seven characters for "INIT", the kind "0" and "0A", then twelve enciphered digits of date
    // and time.
    ASSERT_EQ(init.size(), 7 + 12);
    EXPECT_EQ(init.left(7), "INIT00A");
    // Enciphering again with the same 17 restores the digits. Only the date is compared; the clock
    // has been advanced since the start, so the time digits are left out.
    EXPECT_EQ(encriptacion().encriptarComunicacion(QString::fromLatin1(init.mid(7)), 17).left(6), "040326");
    EXPECT_EQ(c.d().checkEnviar, 34);
    EXPECT_TRUE(c.ui().llamadas().contains("mostrarMensajeEspera(3,[Mensaje_IdentificandoInterface])"));
    EXPECT_TRUE(c.ui().llamadas().contains("mostrarEspera([Mensaje_EsperaConexion],true)"));
}

// With false, ending the connection keeps the parked request, its timer and the in-progress flag;
// with true all three are cleared.
TEST(PeticionesVCI, TerminarConexionConEstadoInicialDescartaLaAparcada)
{
    FacadeConSimulador c;
    c.d().peticionEnCurso = true;
    EXPECT_EQ(c.f().identificarDispositivo(), 2);
    c.f().terminarConexion(false);
    EXPECT_TRUE(c.p().timerPeticionesActivo());
    EXPECT_TRUE(c.d().peticionEnCurso);
    c.f().terminarConexion(true);
    EXPECT_FALSE(c.p().timerPeticionesActivo());
    EXPECT_EQ(c.p().getPeticion(), pNONE);
    EXPECT_FALSE(c.d().peticionEnCurso);
}

// Each case gets a new fixture, then makes one condition of the set-up fail and expects its error
// number as the only call to the form.
TEST(PeticionesVCI, FallosDeLaConexionAlErrorCentral)
{
    struct Caso {
        const char* nombre;
        QByteArray escenario;
        int32_t canal;
        int32_t error;
    };
    const std::vector<Caso> casos = {
        {"puerto inexistente", kEscenarioPeticionesVCI, 1, 7},
        {"LQT", kEscenarioPeticionesVCI, 3, 25},
        {"pila Bluetooth", kEscenarioPeticionesVCI, 2, 44},
        {"servicio ocupado", R"({"port": "USB", "setup": "refused", "tester": null})", 3, 47},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        FacadeConSimulador c(caso.escenario);
        c.sesion().hub()->setCanalCOM(caso.canal);
        c.sesion().hub()->setPuerto("COM9");
        std::unique_ptr<platform::NamedLock> lqt;
        // The test holds this named lock itself, so the connection finds it taken. The pointer
        // belongs to the loop body, so the lock is released before the next case.
        if (caso.error == 25) {
            lqt = std::make_unique<platform::NamedLock>("LQT");
            ASSERT_TRUE(lqt->tryLock());
        }
        vci::establecerRechazoPila(caso.error == 44);
        // A request parked earlier goes with the failure.
        c.d().peticionEnCurso = true;
        // Parked because the flag is set; the flag is then cleared so that the next request really
        // tries to connect. Forgetting the recorded calls leaves only those of that attempt for
        // the exact comparison.
        EXPECT_EQ(c.f().conectar(false, nullptr, {"1"}), 2);
        c.d().peticionEnCurso = false;
        c.ui().olvidar();
        EXPECT_EQ(c.f().identificarDispositivo(), -1);
        // The rejection is set outside the fixture, so it is withdrawn here before it can reach
        // the next case.
        vci::establecerRechazoPila(false);
        EXPECT_EQ(c.ui().llamadas(), QStringList{QString("gestionarErrorComunicacion(%1)").arg(caso.error)});
        EXPECT_EQ(c.p().getPeticion(), pNONE);
        EXPECT_FALSE(c.p().timerPeticionesActivo());
        EXPECT_EQ(c.f().getEstadoCOM(), ecINICIAL);
    }
}

// Refusals come back as -1 or -2 depending on the call, so the exact value is checked for each.
TEST(PeticionesVCI, RechazadasPorElEstadoNoEnvianNada)
{
    FacadeConSimulador c;
    c.conectar();
    c.f().setEstadoCOM(ecMEDIRVALORES, -1, "", "");
    EXPECT_EQ(c.p().realizarAccion(150), -2);
    EXPECT_EQ(c.p().terminarAccionDiagnosis(), -1);
    TNodoPtr nodo = std::make_shared<TNodo>(nullptr);
    EXPECT_EQ(c.f().peticionAccionesPresentes(std::make_shared<TAccion>(1, "a"), nodo), -2);
    EXPECT_EQ(c.f().identificarDispositivo(), -2);
    EXPECT_EQ(c.f().verificarComunicacion(), -1);
    EXPECT_EQ(c.f().TryActivarLQT(), -2);
    // Only the marker may have arrived; an empty list shows that none of the refused calls sent a
    // text first.
    EXPECT_TRUE(c.hastaMarca().isEmpty());
}
