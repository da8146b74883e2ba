// The session engine started as the control starts it: its idle state, its re-initialisation, the worker
// pattern of its blocking calls and the session facade's operations of this core.
#include "MotorPrueba.h"

#include "foundation/database/DataModule_BD.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/utils/Clock.h"

#include <QTimer>

#include <atomic>
#include <future>

using namespace korvex;

namespace {

TVarianteDataComPtr varianteMotor(int32_t id)
{
    return std::make_shared<TVarianteDataCom>(id, QString());
}

// The session is created in each test's body and not in a set-up step, because the tests differ in
// the runtime library they start it with. Whatever a test does, the check at its end demands that
// no screen call came from a thread other than the user interface's.
class MotorDataCom : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The pointer is null if a test ended before it created its session.
        if (s_) {
            EXPECT_EQ(s_->llamadasDeOtroHilo(), QStringList());
        }
    }
    std::unique_ptr<test::SesionMotor> s_;
};

} // namespace

// The timers must already have their intervals but not run: nothing may poll before a connection
// is started.
TEST_F(MotorDataCom, CreationLeavesTheEngineIdleWithItsTimersStopped)
{
    s_ = std::make_unique<test::SesionMotor>();
    TGestionDATA_COM& m = s_->motor();
    EXPECT_EQ(gestionDATA_COM(), &m);
    EXPECT_EQ(TFDiagDATA_COM::getConectadoOverview(), -1);
    EXPECT_TRUE(m.nuevoFicheroSnapshot);
    EXPECT_FALSE(TFDiagDATA_COM::consultarVariableConectado());
    EXPECT_FALSE(TFDiagDATA_COM::hilosEnProceso());
    EXPECT_FALSE(m.actualizarPasos);
    EXPECT_TRUE(m.pn.isEmpty());
    EXPECT_EQ(m.estadoBorrado, ebINICIAL);
    EXPECT_TRUE(m.gComunicacionXELNIndividual);
    ASSERT_TRUE(m.gTimerDataCom);
    EXPECT_FALSE(m.gTimerDataCom->TimerDataCom.isActive());
    EXPECT_FALSE(m.gTimerDataCom->TimerValoresDemo.isActive());
    EXPECT_EQ(m.gTimerDataCom->TimerDataCom.interval(), 100);
    EXPECT_EQ(m.gTimerDataCom->TimerValoresDemo.interval(), 1500);
    EXPECT_EQ(m.iSeleccion, s_->iSeleccion);
    // One facade per control.
    EXPECT_THROW(TFDiagDATA_COM(3, "", 0), EKorvex);
}

// The test fills the fields with values unlike their idle ones, configures again, and then checks
// both halves: what has to be cleared and what has to stay. A new session field belongs in one of
// the two groups.
TEST_F(MotorDataCom, ConfiguringClearsExactlyTheSessionFlagsStepsAndIdentity)
{
    s_ = std::make_unique<test::SesionMotor>();
    TGestionDATA_COM& m = s_->motor();
    TGestionDatosSeleccionDATA_COM& d = s_->datos();
    // Plain addresses, kept to show later that the configuration goes on with the same runtime and
    // timers instead of creating new ones.
    auto* runtime = m.gComunicacionXELNIndividual.get();
    auto* timers = m.gTimerDataCom.get();
    const auto paso = std::make_shared<TPaso>(nullptr, 5);
    const auto lista = std::make_shared<TLista>();
    const auto v = varianteMotor(4);

    // Everything the re-initialisation clears...
    for (bool* f :
         {&m.actualizarMedidas, &m.actualizarMedidasGraficas, &m.actualizarPasos, &m.actualizarConexion,
          &m.actualizarVehicleSystemScan, &m.actualizarSegundaIdentificacionVehicleSystemScan,
          &m.visualizacionDisplay, &m.actualizarMedidasSystemDisplay, &m.bConectandoSistema,
          &m.diagnosisSystemOverview, &m.diagDirecta})
        *f = true;
    // This one is atomic and so cannot go through the bool pointers above; the check below reads
    // it with load().
    m.hilosEnProceso = true;
    m.pasoActual = paso;
    m.pasoActualConexion = paso;
    m.codigoMaquinaEstadosConexion = 7;
    m.pn = "PN";
    m.sn = "SN";
    m.fw = "FW";
    m.sCodigoRep = "R";
    m.contadorLed = 3;
    // Its idle value is -1 and not 0, so it is checked apart from the counters that return to
    // zero.
    m.conectadoSistemaOverview = 2;
    // ...and some of what it keeps.
    m.conectado = true;
    m.fwARM = "ARM";
    m.codigoMaquinaEstados = 9;
    m.listaErrores = lista;
    m.listaVariantesFW = lista;
    m.varianteContenido = v;
    m.nuevoFicheroSnapshot = false;
    m.erroresDisponibles = 1;
    m.arbolDinamico = true;
    d.idSistema = 3001;
    d.refSistema = 1221;
    d.idDenComercial = 5;
    d.tieneAccionBorrado = true;
    d.accionesPresentesFinal = {3, 1600};

    TFDiagDATA_COM::configurarDATA_COM(1, "other");

    for (bool f : {m.actualizarMedidas, m.actualizarMedidasGraficas, m.actualizarPasos, m.actualizarConexion,
                   m.actualizarVehicleSystemScan, m.actualizarSegundaIdentificacionVehicleSystemScan,
                   m.visualizacionDisplay, m.actualizarMedidasSystemDisplay, m.bConectandoSistema,
                   m.diagnosisSystemOverview, m.diagDirecta, m.hilosEnProceso.load()})
        EXPECT_FALSE(f);
    EXPECT_FALSE(m.pasoActual);
    EXPECT_FALSE(m.pasoActualConexion);
    EXPECT_EQ(m.codigoMaquinaEstadosConexion, 0);
    EXPECT_TRUE(m.pn.isEmpty() && m.sn.isEmpty() && m.fw.isEmpty() && m.sCodigoRep.isEmpty());
    EXPECT_EQ(m.contadorLed, 0);
    EXPECT_EQ(m.conectadoSistemaOverview, -1);

    EXPECT_TRUE(m.conectado);
    EXPECT_EQ(m.fwARM, "ARM");
    EXPECT_EQ(m.codigoMaquinaEstados, 9);
    EXPECT_EQ(m.listaErrores, lista);
    EXPECT_EQ(m.listaVariantesFW, lista);
    EXPECT_EQ(m.varianteContenido, v);
    EXPECT_FALSE(m.nuevoFicheroSnapshot);
    EXPECT_EQ(m.erroresDisponibles, 1);
    EXPECT_TRUE(m.arbolDinamico);
    EXPECT_EQ(m.gComunicacionXELNIndividual.get(), runtime);
    EXPECT_EQ(m.gTimerDataCom.get(), timers);
    // The selection data facade forgets its system; its arrays stay.
    EXPECT_EQ(d.idSistema, 0);
    EXPECT_EQ(d.refSistema, 0);
    EXPECT_EQ(d.idDenComercial, 0);
    EXPECT_FALSE(d.tieneAccionBorrado);
    EXPECT_EQ(d.accionesPresentesFinal, (TIntArray{3, 1600}));

    // The fault-screen configuration re-initialises the engine only.
    d.refSistema = 1221;
    m.actualizarPasos = true;
    TFDiagDATA_COM::configurarErrorDiagnosisDATA_COM(1, "(AA)");
    EXPECT_FALSE(m.actualizarPasos);
    EXPECT_EQ(d.refSistema, 1221);
}

TEST_F(MotorDataCom, FieldOperationsOfTheFacade)
{
    s_ = std::make_unique<test::SesionMotor>();
    TGestionDATA_COM& m = s_->motor();
    // The three distinct values pin down the argument order: the reset wait, the diagnosis wait,
    // then the low pulse.
    TFDiagDATA_COM::setTiemposEspera(1500, 2500, true);
    EXPECT_EQ(m.tiempoEsperaReset, 1500);
    EXPECT_EQ(m.tiempoEsperaDiagnosis, 2500);
    EXPECT_TRUE(m.pulsoBajo);
    TFDiagDATA_COM::habilitarArbolDinamico();
    EXPECT_TRUE(TFDiagDATA_COM::arbolDinamico());
    TFDiagDATA_COM::deshabilitarArbolDinamico();
    EXPECT_FALSE(TFDiagDATA_COM::arbolDinamico());
    TFDiagDATA_COM::setConectadoOverview(2);
    EXPECT_EQ(TFDiagDATA_COM::getConectadoOverview(), 2);
    m.diagnosisSystemOverview = true;
    m.variantesContenidoEdicion = true;
    EXPECT_TRUE(TFDiagDATA_COM::getDiagnosisOverview());
    EXPECT_TRUE(TFDiagDATA_COM::tieneVariantesContenidoEdicion());
    // Unlike the flags above, this answer comes from the selection data and not from the engine's
    // own fields.
    s_->datos().tieneAccionBorrado = true;
    EXPECT_TRUE(TFDiagDATA_COM::tieneBorradoSistemaSeleccionado());
    TFDiagDATA_COM::setErroresDisponibles(2);
    EXPECT_EQ(m.erroresDisponibles, 2);
    const auto otra = std::make_shared<test::SeleccionGrabadora>();
    TFDiagDATA_COM::setISeleccion(otra);
    EXPECT_EQ(m.iSeleccion, otra);
}

// If the blocking call did not process events, the timer could not fire, the worker would not be
// released and the call could not return 42.
TEST_F(MotorDataCom, AWorkerBlocksWhileTheUserInterfaceKeepsProcessingTimers)
{
    s_ = std::make_unique<test::SesionMotor>();
    // The worker can only end when the user-interface thread's timer has fired three times.
    std::promise<void> liberar;
    std::shared_future<void> liberado = liberar.get_future().share();
    int ticks = 0;
    bool enProcesoDurante = false;
    QTimer t;
    t.setInterval(1);
    QObject::connect(&t, &QTimer::timeout, [&] {
        // Once seen, the flag's true value is kept, so a later tick cannot overwrite it.
        enProcesoDurante = enProcesoDurante || TFDiagDATA_COM::hilosEnProceso();
        // The comparison is exact because the timer may fire again before it is stopped, and
        // setting the promise a second time would throw.
        if (++ticks == 3)
            liberar.set_value();
    });
    t.start();
    const auto hiloUI = std::this_thread::get_id();
    // The worker compares its own thread with the caller's and returns 42 only if they differ, so
    // the result proves both that it ran elsewhere and that its value came back.
    const int32_t r = s_->motor().hilos().ejecutar([liberado, hiloUI] {
        liberado.wait();
        return std::this_thread::get_id() != hiloUI ? 42 : 0;
    });
    t.stop();
    EXPECT_EQ(r, 42);
    EXPECT_GE(ticks, 3);
    EXPECT_TRUE(enProcesoDurante);
    EXPECT_FALSE(TFDiagDATA_COM::hilosEnProceso());
    // The count of active workers is waited for and not checked at once, since it may drop
    // slightly after the call has returned.
    EXPECT_TRUE(test::esperarHasta([this] { return s_->motor().hilos().activos() == 0; }));
}

TEST_F(MotorDataCom, ATickTheWaitLetsInAfterItsWorkerEndedStillSeesTheCallRunning)
{
    s_ = std::make_unique<test::SesionMotor>();
    THilosDataCom& h = s_->motor().hilos();
    // The worker ends only once an event of the wait has begun; that event waits for the worker's end
    // and reads the flag then, as a poll tick does that falls between the worker's end and the call's
    // return (where the caller has not yet marked what it started, the scan's flag).
    auto empezado = std::make_shared<std::atomic<bool>>(false);
    bool terminado = false;
    bool enProcesoTrasElHilo = false;
    // Nothing processes events between this line and the call below, so the event can only run
    // inside that call's wait.
    QTimer::singleShot(0, [&] {
        empezado->store(true);
        // The event holds the user-interface thread until no worker is active. The call cannot
        // return meanwhile, which opens exactly the interval to be tested: worker ended, call
        // still running.
        terminado = test::esperarHasta([&h] { return h.activos() == 0; });
        enProcesoTrasElHilo = TFDiagDATA_COM::hilosEnProceso();
    });
    // The order is forced: the wait lets the event in, the event sets the flag, the worker sees it
    // and returns 5, the event reads the state, and only then does the call return.
    EXPECT_EQ(h.ejecutar([empezado] {
        while (!empezado->load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return 5;
    }),
              5);
    EXPECT_TRUE(terminado);
    EXPECT_TRUE(enProcesoTrasElHilo);
    EXPECT_FALSE(TFDiagDATA_COM::hilosEnProceso());
}

// A plain flag cleared at the end of every call would fail here, because the inner call ends first
// and would clear it for the outer one too.
TEST_F(MotorDataCom, ABlockingCallStartedDuringAnotherKeepsTheFlagUntilTheOuterEnds)
{
    s_ = std::make_unique<test::SesionMotor>();
    THilosDataCom& h = s_->motor().hilos();
    // The outer worker ends only when released; a timer event during its wait runs a second blocking
    // call to its end. After that inner call the outer worker still runs, so the flag must still be set.
    std::promise<void> liberar;
    std::shared_future<void> liberado = liberar.get_future().share();
    bool interiorHecho = false;
    bool enProcesoTrasInterior = false;
    QTimer t;
    // Single-shot, because the handler itself waits and processes events. A repeating timer could
    // enter the handler again and release the promise twice.
    t.setSingleShot(true);
    t.setInterval(1);
    QObject::connect(&t, &QTimer::timeout, [&] {
        EXPECT_EQ(h.ejecutar([] { return 3; }), 3);
        interiorHecho = true;
        enProcesoTrasInterior = TFDiagDATA_COM::hilosEnProceso();
        // Released only after the flag has been read, so the outer worker is certain to be running
        // at that moment.
        liberar.set_value();
    });
    t.start();
    EXPECT_EQ(h.ejecutar([liberado] {
        liberado.wait();
        return 4;
    }),
              4);
    EXPECT_TRUE(interiorHecho);
    EXPECT_TRUE(enProcesoTrasInterior);
    EXPECT_FALSE(TFDiagDATA_COM::hilosEnProceso());
    EXPECT_TRUE(test::esperarHasta([&h] { return h.activos() == 0; }));
}

TEST_F(MotorDataCom, ARealDisconnectionDuringAnotherCallsWaitLeavesTheFlagSet)
{
    s_ = std::make_unique<test::SesionMotor>();
    TGestionDATA_COM& m = s_->motor();
    // While the outer worker runs, a timer event disconnects the system (its own worker runs to its end):
    // the poll's error handling must still see a worker running.
    std::promise<void> liberar;
    std::shared_future<void> liberado = liberar.get_future().share();
    bool enProcesoTrasDesconectar = false;
    // A starting value that the disconnection must replace: if the handler did not run, it would
    // still be 1 and the check below would fail.
    int32_t desconexion = 1;
    QTimer t;
    t.setSingleShot(true);
    t.setInterval(1);
    QObject::connect(&t, &QTimer::timeout, [&] {
        // The disconnection starts a worker of its own and waits for it inside the outer call's
        // wait, so this is the nested case again, now through a real operation of the engine.
        desconexion = m.desconectarSistema(nullptr, false, false);
        enProcesoTrasDesconectar = TFDiagDATA_COM::hilosEnProceso();
        liberar.set_value();
    });
    t.start();
    EXPECT_EQ(m.hilos().ejecutar([liberado] {
        liberado.wait();
        return 4;
    }),
              4);
    EXPECT_NE(desconexion, 1);
    EXPECT_TRUE(enProcesoTrasDesconectar);
    // Waits for both workers to be gone before the flag is read for the last time.
    EXPECT_TRUE(test::esperarHasta([&m] { return m.hilos().activos() == 0; }));
    EXPECT_FALSE(TFDiagDATA_COM::hilosEnProceso());
}

TEST_F(MotorDataCom, AWorkersExceptionReachesTheCallerOrBecomesMinusOne)
{
    s_ = std::make_unique<test::SesionMotor>();
    THilosDataCom& h = s_->motor().hilos();
    try {
        // The return type is written out because a lambda that only throws would otherwise be
        // deduced as returning void.
        h.ejecutar([]() -> int32_t { throw EKorvex("The runtime is gone"); });
        // Reached only if the call returned normally; without it a swallowed exception would let
        // the test pass.
        ADD_FAILURE() << "no exception";
    } catch (const EKorvex& e) {
        EXPECT_EQ(e.mensaje(), "The runtime is gone");
    }
    // The flag must also be cleared when the call ends by an exception, or the session would seem
    // busy from then on.
    EXPECT_FALSE(TFDiagDATA_COM::hilosEnProceso());
    // The connection, identification and disconnection operations give -1 instead.
    EXPECT_EQ(h.ejecutarOMenosUno([]() -> int32_t { throw std::runtime_error("any"); }), -1);
    EXPECT_EQ(h.ejecutarOMenosUno([] { return 7; }), 7);
    int32_t hecho = 0;
    // A worker without a result hands its value over through shared memory, which is read only
    // after the call has returned.
    auto p = std::make_shared<int32_t>(0);
    h.ejecutar([p] { *p = 5; });
    hecho = *p;
    EXPECT_EQ(hecho, 5);
}

TEST_F(MotorDataCom, AWorkerThatNeverReturnsIsGivenUpAtItsBound)
{
    s_ = std::make_unique<test::SesionMotor>();
    THilosDataCom& h = s_->motor().hilos();
    // Declared outside the inner block so that the worker stays blocked through all the checks in
    // it and is released only afterwards.
    std::promise<void> liberar;
    std::shared_future<void> liberado = liberar.get_future().share();
    {
        // The bound is measured on the installed clock, so the 120000 ms pass without the test
        // really waiting two minutes. The worker depends on the promise alone and is not affected
        // by the clock.
        ScopedClock reloj(std::make_shared<ManualClock>());
        int ticks = 0;
        QTimer t;
        // An interval of 0 makes the timer fire whenever events are processed, so the ticks count
        // the turns that the wait gave to other events.
        t.setInterval(0);
        QObject::connect(&t, &QTimer::timeout, [&ticks] { ++ticks; });
        t.start();
        try {
            h.ejecutar([liberado] {
                liberado.wait();
                return 1;
            });
            ADD_FAILURE() << "no time-out";
        } catch (const EKorvex& e) {
            EXPECT_EQ(e.mensaje(), "A blocking call of the session did not end within 120000 ms");
        }
        EXPECT_GT(ticks, 0); // events went on being processed during the wait
        // The abandoned worker still runs: the flag says so, and no other call is started beside it.
        EXPECT_TRUE(TFDiagDATA_COM::hilosEnProceso());
        // Captured by reference in the call below, which is acceptable only because that call is
        // refused before its worker starts.
        bool empezada = false;
        try {
            h.ejecutar([&empezada] { empezada = true; });
            ADD_FAILURE() << "a call started beside the abandoned worker";
        } catch (const EKorvex& e) {
            EXPECT_EQ(e.mensaje(), "A blocking call of the session that gave up is still running");
        }
        // The variant that gives -1 treats the refusal like any other failure, so its caller
        // cannot tell a refused call from one whose worker failed.
        EXPECT_EQ(h.ejecutarOMenosUno([] { return 1; }, 500), -1);
        EXPECT_FALSE(empezada);
        // One worker after three calls: the two refused ones added nothing to either count.
        EXPECT_EQ(h.activos(), 1);
        EXPECT_EQ(h.abandonados(), 1);
    }
    // The abandoned workers end on their own; their results are dropped.
    liberar.set_value();
    EXPECT_TRUE(test::esperarHasta([&h] { return h.activos() == 0; }));
    EXPECT_FALSE(TFDiagDATA_COM::hilosEnProceso());
    // Once it has ended, calls run again.
    EXPECT_EQ(h.ejecutar([] { return 6; }), 6);
}

TEST_F(MotorDataCom, AScreenUsedFromAWorkerIsCaught)
{
    s_ = std::make_unique<test::SesionMotor>();
    // The worker gets its own copy of the pointer to the screen recorder, and its call has to be
    // noted as coming from another thread.
    s_->motor().hilos().ejecutar([a = s_->aspectos] { a->indicarComunicacion(); });
    s_->aspectos->indicarComunicacion();
    // Both calls are recorded, but only the worker's is in the list of foreign-thread calls
    // checked next.
    EXPECT_EQ(s_->aspectos->llamadas(), QStringList({"indicarComunicacion()", "indicarComunicacion()"}));
    EXPECT_EQ(s_->aspectos->llamadasDeOtroHilo(), QStringList{"indicarComunicacion()"});
    // The wrong call was made on purpose, so it is forgotten here; otherwise the check at the end
    // of every test would report it.
    s_->aspectos->olvidar();
}

TEST_F(MotorDataCom, AWorkersReadAndTheUserInterfacesReadsTakeTurns)
{
    s_ = std::make_unique<test::SesionMotor>();
    TGestionDatosSeleccionDATA_COM* datos = &s_->datos();
    TDataModule_BD* bd = TDataModule_BD::instancia();
    ASSERT_TRUE(bd);
    // The user-interface thread reads on a timer (as the poll does) while a worker reads until the
    // user-interface thread has read twenty times.
    auto lecturasUI = std::make_shared<std::atomic<int32_t>>(0);
    int32_t fallosUI = 0;
    QTimer t;
    t.setInterval(0);
    QObject::connect(&t, &QTimer::timeout, [&] {
        // The two threads ask for different actions, here code 3 with id 1 and in the worker code
        // 1600 with id 2, so a result that got mixed up between them shows as a wrong id.
        const TAccionPtr a = datos->obtenerAccion(3, 1221);
        fallosUI += !(a && a->getId() == 1);
        ++*lecturasUI;
    });
    t.start();
    const auto [lecturas, fallos] = s_->motor().hilos().ejecutar([datos, lecturasUI] {
        int32_t n = 0, mal = 0;
        // The upper limit ends the loop even if the user-interface thread gets no turn, and the
        // check for twenty reads then fails instead of the test hanging.
        while (*lecturasUI < 20 && n < 100000) {
            const TAccionPtr a = datos->obtenerAccion(1600, 1221);
            mal += !(a && a->getId() == 2);
            ++n;
        }
        return std::make_pair(n, mal);
    });
    t.stop();
    EXPECT_GE(lecturasUI->load(), 20);
    EXPECT_GT(lecturas, 0);
    EXPECT_EQ(fallos, 0);
    EXPECT_EQ(fallosUI, 0);
    // The highest number of simultaneous readers seen by the database module: 1 means the reads
    // did not overlap.
    EXPECT_EQ(bd->getMaxLectoresBD(), 1);
}

TEST_F(MotorDataCom, OverviewFaultReadingWithoutAnActionEndsAtOnce)
{
    s_ = std::make_unique<test::SesionMotor>(KORVEX_RUNTIME_GRABADORA_LIB);
    TGestionDATA_COM& m = s_->motor();
    // Preset to an outcome so that the later check for 0 shows it was really reset and not just
    // left at its idle value.
    m.erroresDisponibles = 1;
    // Remembers where the trace stands, so that only the records written by the call itself are
    // compared.
    const size_t desde = test::SesionMotor::registrosTraza();
    TAccionPtr accion;
    // No system reference has been set, so no fault reading is found and the call returns null
    // without waiting for the poll.
    EXPECT_FALSE(TFDiagDATA_COM::realizarDiagnosisOverview(accion, s_->extraTest));
    const QStringList traza = test::SesionMotor::traza(desde);
    // A comment record: its text first, the other text fields of the record empty.
    EXPECT_EQ(traza, QStringList{"Comentario | 0,0,1 | No hay nodo diagnosis" + QString(" / ").repeated(8)});
    EXPECT_FALSE(accion);
    EXPECT_EQ(m.erroresDisponibles, 0);
    EXPECT_FALSE(m.actualizarPasos);
    EXPECT_FALSE(m.diagnosisSystemOverview);
    EXPECT_EQ(m.extratest, s_->extraTest);
    // The runtime was not asked for anything, because the search fails before any action is
    // started.
    EXPECT_EQ(s_->grabacion(), QStringList());
}

TEST_F(MotorDataCom, OverviewFaultReadingWaitsForThePollsOutcome)
{
    const struct {
        // Only outcome 1 hands back the error list; 2 and 3 also end the wait, but with a null
        // list.
        int32_t resultado;
        bool lista;
    } casos[] = {{1, true}, {2, false}, {3, false}};
    for (const auto& c : casos) {
        // The old session has to be gone before the next is built. Assigning directly would
        // construct the new one first, while the old one's facade still exists.
        s_.reset();
        s_ = std::make_unique<test::SesionMotor>(KORVEX_RUNTIME_GRABADORA_LIB);
        TGestionDATA_COM& m = s_->motor();
        s_->datos().refSistema = 1221;
        m.varianteContenido = varianteMotor(1);
        m.listaErrores = std::make_shared<TLista>();
        // The poll's outcome arrives on a timer tick while the facade waits.
        QTimer::singleShot(0, [&m, c] {
            EXPECT_TRUE(m.actualizarPasos);
            TFDiagDATA_COM::setErroresDisponibles(c.resultado);
        });
        TAccionPtr accion;
        const TListaPtr r = TFDiagDATA_COM::realizarDiagnosisOverview(accion, s_->extraTest);
        EXPECT_EQ(r, c.lista ? m.listaErrores : nullptr) << c.resultado;
        ASSERT_TRUE(accion);
        EXPECT_EQ(accion->getCodigo(), 3);
        EXPECT_EQ(m.iddAccion, 1);
        EXPECT_EQ(m.codAccion, 3);
        // After an outcome the overview flag stays set, whereas a missing action or a reading
        // given up clears it.
        EXPECT_TRUE(m.diagnosisSystemOverview);
        EXPECT_FALSE(m.bConectandoSistema);
        EXPECT_EQ(s_->grabacion(), QStringList{"doAction|3"});
    }
}

// No timer sets an outcome here, so the wait can end only at its bound.
TEST_F(MotorDataCom, OverviewFaultReadingWithoutAnOutcomeEndsAtItsBound)
{
    s_ = std::make_unique<test::SesionMotor>(KORVEX_RUNTIME_GRABADORA_LIB);
    TGestionDATA_COM& m = s_->motor();
    s_->datos().refSistema = 1221;
    m.varianteContenido = varianteMotor(2);
    m.listaErrores = std::make_shared<TLista>();
    // The wait is timed on this clock, and the difference from the start shows that the whole
    // bound had passed before the reading was given up.
    auto reloj = std::make_shared<ManualClock>();
    ScopedClock instalado(reloj);
    const int64_t inicio = reloj->ms();
    TAccionPtr accion;
    EXPECT_FALSE(TFDiagDATA_COM::realizarDiagnosisOverview(accion, s_->extraTest));
    EXPECT_GE(reloj->ms() - inicio, TFDiagDATA_COM::kLimiteDiagnosisOverviewMs);
    EXPECT_EQ(m.erroresDisponibles, 0);
    // The reading given up is stopped in the runtime and no longer followed, so that the next unit does
    // not start over it.
    EXPECT_EQ(s_->grabacion().filter(QRegularExpression("^(doAction|stopSM)")), (QStringList{"doAction|3", "stopSM"}));
    EXPECT_FALSE(m.actualizarPasos);
    EXPECT_FALSE(m.diagnosisSystemOverview);
    // The plain log, read back from its file, ends with the entry dated at the end of the bound.
    QFile f(s_->runtime().instalacion().path() + "Log Files/korvexTruck.txt");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString log = QString::fromLatin1(f.readAll());
    // The bound of 120000 ms is two minutes, so an entry at 03:06:05 belongs to a wait begun at
    // 03:04:05. The message is followed by blank lines, which are part of the expected ending.
    EXPECT_TRUE(
        log.endsWith("\r\n02/01/2026 03:06:05 System overview: the fault reading gave no outcome within "
                     "120000 ms\r\n\r\n\r\n"))
        << log.right(200).toStdString();
}

TEST_F(MotorDataCom, ActionsStartInMasterModeOnlyForApplicationFourWhenTheSelectionAsks)
{
    s_ = std::make_unique<test::SesionMotor>(KORVEX_RUNTIME_GRABADORA_LIB);
    TGestionDATA_COM& m = s_->motor();
    s_->iSeleccion->huellaECU = "FP";
    // Both conditions are needed: version 4 without the master request and version 7 with it fall
    // back to the plain start. The fingerprint goes to the runtime only in the first row.
    const struct {
        int32_t version;
        bool maestro;
        QString linea;
    } casos[] = {
        {4, true, "doActionWithFP|31|1|FP|2"},
        {4, false, "doAction|31"},
        {7, true, "doAction|31"},
        {0, false, "doAction|31"},
    };
    // The recording is not emptied between the rows, so the expected lines pile up and are
    // compared once at the end.
    QStringList esperado;
    for (const auto& c : casos) {
        s_->iSeleccion->versionProyecto = c.version;
        s_->iSeleccion->modoMaestro = c.maestro;
        m.doAction(31);
        esperado << c.linea;
    }
    EXPECT_EQ(s_->grabacion(), esperado);
}

TEST_F(MotorDataCom, RuntimeSettingsSpecialActionsAndFactsThroughTheFacade)
{
    s_ = std::make_unique<test::SesionMotor>(KORVEX_RUNTIME_GRABADORA_LIB);
    TGestionDATA_COM& m = s_->motor();
    // Stands in for the action screen and records what is started on it, so the erase action can
    // be checked without a real screen.
    const auto acciones = std::make_shared<test::AccionesGrabadora>();
    m.acciones = acciones;
    s_->datos().refSistema = 1418;
    const size_t desde = test::SesionMotor::registrosTraza();

    TFDiagDATA_COM::enviarModoExperto();
    EXPECT_EQ(TFDiagDATA_COM::setOpenPath("/in", 3), 0);
    EXPECT_EQ(TFDiagDATA_COM::setSavePath("/out", 4, "/copy", 5), 0);
    // The runtime's own result: no link here.
    EXPECT_EQ(TFDiagDATA_COM::enviarValidMedidasAutomaticas(), -1);
    EXPECT_EQ(TFDiagDATA_COM::stopStateMachine(), 0);
    EXPECT_EQ(TFDiagDATA_COM::getStateMachineActive(), 0);
    EXPECT_EQ(TFDiagDATA_COM::deteccionMedidas(), -1);
    TConfiguracion* c = TConfiguracion::instancia();
    // The recording gives the order of the runtime calls. The key shows up in it only by its
    // length, and the state query and the measurement detection leave no line.
    EXPECT_EQ(s_->grabacion().join('\n').toStdString(),
              QStringLiteral("setExpertMode|(%1 bytes)|%1|%2|1\n")
                      .arg(c->claveCorrecta.size())
                      .arg(c->obtenerInforAplicacion().VersionContenido)
                      .toStdString() +
                  "setOpenPath|/in|3\nsetSavePath|/out|4|/copy|5\nsendEvent|1|0|(null)\nstopSM");
    // Of all the calls above, only sending the valid automatic measurements leaves a trace record.
    EXPECT_EQ(test::SesionMotor::traza(desde).join('\n').toStdString(),
              "ComentarioEspecial | 0,0,0 | VALID /  /  /  /  /  /  /  / ");

    // The special erase action of the selected system, started on the action screen.
    TFDiagDATA_COM::realizarAccionEspecialBorrado();
    // The facade finds the code 1600 from the selected system and passes it on to the screen; the
    // caller names neither.
    EXPECT_EQ(acciones->llamadas(), QStringList{"realizarAccion_DATA_COM(obj, 1600)"});

    // Facts of the session before any identification.
    EXPECT_EQ(TFDiagDATA_COM::getVCI_SN(), "P");
    EXPECT_EQ(TFDiagDATA_COM::getVCI_FW(), "");
    TFDiagDATA_COM::setRutaRtComAvanzado("/traces/t1");
    EXPECT_EQ(TFDiagDATA_COM::getRutaRtComAvanzado(), QVariant(QStringLiteral("/traces/t1")));
    // These fields are set directly on the engine with values unlike their idle ones, so each
    // getter has to read the live field to pass.
    m.bConectandoSistema = true;
    m.accionFuncionEspecial = 1597;
    m.actualizarPasos = true;
    m.errorNavistar = true;
    m.diagDirecta = true;
    m.reconexionSistema = true;
    m.listaMedidas = std::make_shared<TLista>();
    EXPECT_TRUE(TFDiagDATA_COM::getEstaConectandoSistema());
    EXPECT_EQ(TFDiagDATA_COM::getAccionFuncionEspecial(), 1597);
    EXPECT_TRUE(TFDiagDATA_COM::esActuacionPorPasos());
    EXPECT_TRUE(TFDiagDATA_COM::getErrorNavistar());
    EXPECT_TRUE(TFDiagDATA_COM::getDiagDirectaSystemScan());
    EXPECT_TRUE(TFDiagDATA_COM::getReconectarConSistema());
    // The same list object is returned, not a copy, so changes made through it reach the engine.
    EXPECT_EQ(TFDiagDATA_COM::getMedidasDinamicasSel(), m.listaMedidas);
    EXPECT_FALSE(TFDiagDATA_COM::getDatosECUConexion());
    TFDiagDATA_COM::setModalMostrada(true);
    EXPECT_TRUE(m.modalMostrada);
    TFDiagDATA_COM::setFlagAccionSystemSisplay(true);
    EXPECT_TRUE(TFDiagDATA_COM::getFlagAccionSystemDisplay());
    TFDiagDATA_COM::setflagSystemDisplay(1);
    EXPECT_EQ(TFDiagDATA_COM::getflagSystemDisplay(), 1);
    TFDiagDATA_COM::setConfigVariantes({});
    EXPECT_TRUE(TFDiagDATA_COM::getConfigVariantes().empty());
    EXPECT_FALSE(TFDiagDATA_COM::tieneConfigVariantes());
    // No variant known yet: the fault reading of the system itself.
    const TAccionPtr diagnosis = TFDiagDATA_COM::obtenerAccionDiagnosisSistemaConectado();
    ASSERT_TRUE(diagnosis);
    EXPECT_EQ(diagnosis->getCodigo(), 3);
}
