// The session poll tick by tick: the engine started as the control starts it, its ticks run one at a
// time, and the test writes the shared blocks as the runtime writes them (code or request first, the
// status word last).
#include "MotorPrueba.h"

#include "communication/runtime/SistemaIndividual.h"

using namespace korvex;

namespace {

// One log for every stand-in, so that the order across interfaces shows.
struct Orden {
    // One entry per call, in order of arrival. Tests clear it between ticks when they need to tell
    // which tick made a call.
    QStringList l;
};

// Logs just the communication indicator here. Every other call stays with the recorder it derives
// from and so does not show up in the shared log.
class AspectosEnOrden : public test::AspectosGraficosGrabadora {
public:
    explicit AspectosEnOrden(Orden& o) : o_(o) {}
    void indicarComunicacion() override { o_.l << "indicarComunicacion"; }

private:
    Orden& o_;
};

// Used twice in the fixture, for the values and for the graphs. The name given at construction
// prefixes each entry, so "valores.consultarValores" and "graficas.consultarValoresGraficas" can
// be told apart. The lists passed in are ignored.
class CVEnOrden : public test::CVGrabadora {
public:
    CVEnOrden(Orden& o, QString n) : o_(o), n_(std::move(n)) {}
    void consultarValores_DATA_COM(const TListaPtr&) override { o_.l << n_ + ".consultarValores"; }
    void consultarValoresGraficas_DATA_COM(const TListaPtr&) override { o_.l << n_ + ".consultarValoresGraficas"; }
    void actualizarValoresPaginaSystemDisplay(const TListaPtr&) override { o_.l << n_ + ".paginaSystemDisplay"; }

private:
    Orden& o_;
    QString n_;
};

class PasoEnOrden : public test::ExtraTestGrabadora {
public:
    explicit PasoEnOrden(Orden& o) : o_(o) {}
    // The code comes from the step object received, so the entry proves which step reached the
    // display and not merely that one did.
    void mostrarPaso_DATA_COM(const TPasoPtr& p) override { o_.l << QStringLiteral("mostrarPaso(%1)").arg(p->getCodPaso()); }

private:
    Orden& o_;
};

class ConexionEnOrden : public test::PasoConexionGrabadora {
public:
    explicit ConexionEnOrden(Orden& o) : o_(o) {}
    void mostrarPasoConexion_DATA_COM(const TPasoPtr& p) override
    {
        o_.l << QStringLiteral("mostrarPasoConexion(%1)").arg(p->getCodPaso());
    }
    void finalizarConexion() override { o_.l << "finalizarConexion"; }

private:
    Orden& o_;
};

class AccionesEnOrden : public test::AccionesGrabadora {
public:
    explicit AccionesEnOrden(Orden& o) : o_(o) {}
    void mostrarDisplay(int32_t tipo, const QByteArray& t) override
    {
        o_.l << QStringLiteral("mostrarDisplay(%1, %2)").arg(tipo).arg(QString::fromLatin1(t));
    }

private:
    Orden& o_;
};

// The database questions: steps 1000 (information) and 254; data sets and variants recorded in order.
class ConsultasEnOrden : public IConsultasSesion_DATA_COM {
public:
    explicit ConsultasEnOrden(Orden& o) : o_(o) {}
    // Optional hook, run in the middle of a data set lookup and before the lookup is logged. It
    // lets a test look at the request and answer words while the engine is still working. Left
    // empty, it is skipped.
    std::function<void()> alConsultarJuego;
    bool tieneJuegoDatos() override { return true; }
    QString obtenerValorJuegoDatos(const QString& t, const QString& r) override
    {
        if (alConsultarJuego)
            alConsultarJuego();
        o_.l << QStringLiteral("obtenerValorJuegoDatos(%1, %2)").arg(t, r);
        // Joining both arguments makes the answer traceable to its question: table "TA" and record
        // "RA" give "TARA", so swapped or mixed pairs would show.
        return t + r;
    }
    TVarianteDataComPtr obtenerVarianteByValorSistema(const QString& r, int32_t) override
    {
        o_.l << QStringLiteral("obtenerVarianteByValorSistema(%1)").arg(r);
        // Finding nothing by value, and again by range below, makes the engine go on to the base
        // variant, so a single request passes through all three lookups.
        return nullptr;
    }
    TVarianteDataComPtr obtenerVarianteByRangoSistema(const QString& r, int32_t) override
    {
        o_.l << QStringLiteral("obtenerVarianteByRangoSistema(%1)").arg(r);
        return nullptr;
    }
    TVarianteDataComPtr obtenerVarianteBase() override
    {
        o_.l << "obtenerVarianteBase";
        auto v = std::make_shared<TVarianteDataCom>(9, QStringLiteral("Base"));
        v->setCodigo("B01");
        v->setCadenaDirecciones("0x10");
        return v;
    }
    std::vector<int32_t> obtenerAccionesDeVariantes(int32_t, const std::vector<int32_t>&) override { return {3}; }
    std::vector<int32_t> obtenerMedidasDeVariantes(int32_t, const std::vector<int32_t>&) override { return {7, 8}; }
    int32_t obtenerReferenciaSistemaPadreMedidas(int32_t) override { return 0; }
    void tratarMedidasRTCom(const QString&) override {}
    TPasoPtr obtenerPaso(int32_t, int32_t codPaso) override
    {
        o_.l << QStringLiteral("obtenerPaso(%1)").arg(codPaso);
        // The step takes its code as its identifier too, so whatever code the engine asks for
        // comes back in the later display entry.
        auto p = std::make_shared<TPaso>(std::make_shared<TEtiquetaDesarrollo>(codPaso, QString()), codPaso);
        p->setIdRepresentacion(1);
        return p;
    }

private:
    Orden& o_;
};

// A comment record of the session trace as SesionMotor::traza shows it.
QString comentario(const QString& texto, bool especial = false)
{
    // The flag changes two things together: the record's kind and the third number, 0 for a
    // special comment and 1 for an ordinary one. The tail stands for the record's remaining
    // fields, left blank, and must match to the character because tests compare whole strings.
    return (especial ? QStringLiteral("ComentarioEspecial | 0,0,0 | ") : QStringLiteral("Comentario | 0,0,1 | ")) +
           texto + QStringLiteral(" /  /  /  /  /  /  /  / ");
}

class PollDataCom : public ::testing::Test {
protected:
    void SetUp() override
    {
        s_ = std::make_unique<test::SesionMotor>();
        TGestionDATA_COM& m = s_->motor();
        m.iAspectosGraficos = aspectos;
        m.valores = valores;
        m.valoresGraficas = graficas;
        m.extratest = extraTest;
        m.iConexion = conexion;
        m.acciones = acciones;
        // This recorder keeps its own list and does not write to the shared log. Error messages
        // are therefore checked through errores->llamadas(), and an empty o.l says nothing about
        // them.
        m.iErrores = errores;
        m.consultas = consultas;
        // The boolean is formatted as a number, so false appears as "valoresMedidas(0)" in the
        // expected text.
        m.lecturas.valoresMedidas = [this](bool noDemo) { o.l << QStringLiteral("valoresMedidas(%1)").arg(noDemo); };
        m.lecturas.valoresMedidasAreas = [this] { o.l << "valoresMedidasAreas"; };
        m.lecturas.vehicleSystemScan = [this] { o.l << "vehicleSystemScan"; };
        m.lecturas.segundaIdentificacionVSS = [this] { o.l << "segundaIdentificacionVSS"; };
        m.lecturas.erroresPaso = [this](const TPasoPtr&) {
            o.l << "erroresPaso";
            return std::make_shared<TLista>();
        };
    }
    void TearDown() override { s_.reset(); }

    // The runtime posts a step: the code, then the status word 0.
    static void paso(int32_t codigo)
    {
        TBloqueCom* com = TSistemaIndividual::instancia().com();
        com->paso.store(codigo, std::memory_order_relaxed);
        // The release store publishes the code written just before it: a reader that acquires the
        // 0 also sees the new code. With the two stores swapped, a reader could take the status as
        // fresh and pick up the previous step.
        com->estadoPaso.store(0, std::memory_order_release);
    }
    static int32_t estadoPaso() { return TSistemaIndividual::instancia().com()->estadoPaso.load(); }
    TGestionDATA_COM& m() { return s_->motor(); }

    Orden o;
    std::shared_ptr<AspectosEnOrden> aspectos = std::make_shared<AspectosEnOrden>(o);
    std::shared_ptr<CVEnOrden> valores = std::make_shared<CVEnOrden>(o, "valores");
    std::shared_ptr<CVEnOrden> graficas = std::make_shared<CVEnOrden>(o, "graficas");
    std::shared_ptr<PasoEnOrden> extraTest = std::make_shared<PasoEnOrden>(o);
    std::shared_ptr<ConexionEnOrden> conexion = std::make_shared<ConexionEnOrden>(o);
    std::shared_ptr<AccionesEnOrden> acciones = std::make_shared<AccionesEnOrden>(o);
    std::shared_ptr<test::ErroresGrabadora> errores = std::make_shared<test::ErroresGrabadora>();
    std::shared_ptr<ConsultasEnOrden> consultas = std::make_shared<ConsultasEnOrden>(o);
    std::unique_ptr<test::SesionMotor> s_;
};

} // namespace

TEST_F(PollDataCom, WithNoFlagTheIndicatorIsPulsedOnEverySeventeenthTick)
{
    QStringList pulsos;
    for (int tick = 1; tick <= 51; ++tick) {
        // Cleared on each pass so that whatever is logged belongs to this tick. Ticks that log
        // nothing add nothing to pulsos, which means the final comparison also proves the other 48
        // ticks silent.
        o.l.clear();
        m().ejecutarTimer();
        if (!o.l.isEmpty())
            pulsos << QString::number(tick) + ":" + o.l.join(',');
    }
    EXPECT_EQ(pulsos.join(' ').toStdString(), "17:indicarComunicacion 34:indicarComunicacion 51:indicarComunicacion");
}

// Raises every flag and request at once and runs a single tick, so the log shows the order of the
// steps relative to each other. A step moved, dropped or run twice changes the joined text.
TEST_F(PollDataCom, OneTickRunsItsThirteenStepsInOrder)
{
    TSistemaIndividual& b = TSistemaIndividual::instancia();
    TGestionDATA_COM& mo = m();
    // Sixteen ticks count as already passed, which makes the one below the seventeenth and brings
    // the indicator pulse of step 2 into the same log.
    mo.contadorLed = 16;
    mo.visualizacionDisplay = true;
    mo.tipoVisualizacion = 2;
    mo.juegoDatos = true;
    mo.variantesInformacion = true;
    mo.actualizarMedidas = mo.actualizarMedidasGraficas = mo.actualizarMedidasSystemDisplay = true;
    mo.actualizarPasos = mo.actualizarConexion = true;
    mo.actualizarVehicleSystemScan = mo.actualizarSegundaIdentificacionVehicleSystemScan = true;
    // The action's step is fresh; the connection machine works on the step it read before.
    paso(1000);
    mo.idPasoConexion = 1001;
    // The runtime's requests: a console text, one data set, a variant question.
    std::memcpy(b.dataConsoleDisplay()->texto, "HOLA", 4);
    b.dataConsoleDisplay()->longitud.store(4);
    b.dataConsoleDisplay()->estado.store(1);
    // Slot 1 holds how many data sets are asked for, and table and record pairs follow from slot
    // 2. Slot 0 is the request word, written after the rest is in place.
    mo.gComunicacionXELNIndividual->setStringRequest(1, "1");
    mo.gComunicacionXELNIndividual->setStringRequest(2, "T");
    mo.gComunicacionXELNIndividual->setStringRequest(3, "R");
    mo.gComunicacionXELNIndividual->setStringRequest(0, "1");
    std::memcpy(b.variantInformation()->referenciaEcu, "REF9", 4);
    b.variantInformation()->estado.store(1);

    mo.ejecutarTimer();
    // Steps 1 and 3 make no logged call, hence the gap in the numbering. The indicator appears
    // eight times: once for the seventeenth tick and once ahead of each of steps 7 to 13.
    EXPECT_EQ(o.l.join('\n').toStdString(),
              "indicarComunicacion\n"                                      // 2. the 17th tick
              "mostrarDisplay(2, HOLA)\n"                                  // 4. data console
              "obtenerValorJuegoDatos(T, R)\n"                             // 5. data sets
              "obtenerVarianteByValorSistema(REF9)\nobtenerVarianteByRangoSistema(REF9)\nobtenerVarianteBase\n" // 6.
              "indicarComunicacion\nvaloresMedidas(0)\nvalores.consultarValores\n"        // 7.
              "indicarComunicacion\nvaloresMedidas(0)\ngraficas.consultarValoresGraficas\n" // 8.
              "indicarComunicacion\nvaloresMedidasAreas\nvalores.paginaSystemDisplay\n"   // 9.
              "indicarComunicacion\nobtenerPaso(1000)\nmostrarPaso(1000)\n"              // 10.
              "indicarComunicacion\nobtenerPaso(1001)\nmostrarPasoConexion(1001)\n"      // 11.
              "indicarComunicacion\nvehicleSystemScan\n"                                  // 12.
              "indicarComunicacion\nsegundaIdentificacionVSS");                          // 13.
    EXPECT_EQ(b.dataConsoleDisplay()->estado.load(), 0);
    EXPECT_EQ(b.variantInformation()->estado.load(), 0);
    // The two scan flags are one-shot: the tick that runs the scan also takes them down, so a
    // following tick would not start it again.
    EXPECT_FALSE(mo.actualizarVehicleSystemScan);
    EXPECT_FALSE(mo.actualizarSegundaIdentificacionVehicleSystemScan);
}

// Runs two ticks with the same error pending. With a modal message up, the error word keeps its 12
// and the step is still shown. Once the message is gone, the next tick reports the error as code
// 50, clears the word, lowers the step flag and does nothing else.
TEST_F(PollDataCom, ARuntimeErrorEndsTheTickAndAModalMessageKeepsItPending)
{
    TGestionDATA_COM& mo = m();
    mo.actualizarPasos = true;
    paso(1000);
    TSistemaIndividual::instancia().com()->error.store(12);
    mo.modalMostrada = true;
    mo.ejecutarTimer();
    EXPECT_EQ(errores->llamadas(), QStringList());
    EXPECT_EQ(TSistemaIndividual::instancia().com()->error.load(), 12);
    EXPECT_TRUE(o.l.contains("mostrarPaso(1000)"));
    o.l.clear();
    mo.modalMostrada = false;
    mo.ejecutarTimer();
    EXPECT_EQ(errores->llamadas(), QStringList{"mostrarError_DATA_COM(50)"});
    // The step flag was still up when this tick began, and an ordinary step is shown on every
    // tick, so an empty log proves that the error cut the tick short.
    EXPECT_EQ(o.l, QStringList());
    EXPECT_EQ(TSistemaIndividual::instancia().com()->error.load(), 0);
    EXPECT_FALSE(mo.actualizarPasos);
}

// Calls the error handling directly, without a tick around it, for twelve error values, each
// outside and inside an overview reading. Outside, the translated code goes to the error
// interface; inside, it goes to the trace and the reading is marked as ended. For example, 8
// becomes "mostrarError_DATA_COM(4)" or a comment naming error 4.
TEST_F(PollDataCom, RuntimeErrorsBecomeTheirCodes)
{
    struct Caso {
        int32_t error;
        QString fuera;      // outside a system overview
        QString lectura;    // during an overview fault reading: the trace record
        // Whether handling the error lowers the step and measurement flags. It holds for both ways
        // of running the row.
        bool flagsBajadas;
    };
    // Error 16 is the odd row: it alone carries the sub-error, the 3 stored in the loop, and its
    // trace is a special comment with the code padded to "054".
    const std::vector<Caso> casos = {
        {7, "mostrarError_DATA_COM(7)", comentario("Error de comunicación 7 al realizar diagnosis"), true},
        {8, "mostrarError_DATA_COM(4)", comentario("Error de comunicación 4 al realizar diagnosis"), true},
        {11, "mostrarError_DATA_COM(5)", comentario("Error de comunicación 5 al realizar diagnosis"), true},
        {12, "mostrarError_DATA_COM(50)", comentario("Error de comunicación 50 al realizar diagnosis"), true},
        {13, "mostrarError_DATA_COM(51)", comentario("Error de comunicación 51 al realizar diagnosis"), true},
        {14, "mostrarError_DATA_COM(53)", comentario("Error de comunicación 53 al realizar diagnosis"), true},
        {15, "mostrarError_DATA_COM(6)", comentario("Error de comunicación 6 al realizar diagnosis"), true},
        {16, "mostrarErrorRP1210_DATA_COM(54, 3)", comentario("Error 054 al realizar diagnosis, subError:3", true),
         true},
        {17, "mostrarError_DATA_COM(56)", comentario("Error de comunicación 56 al realizar diagnosis"), true},
        // Only cleared: nothing shown, the flags stay.
        {9, "", "", false},
        {10, "", "", false},
        {99, "", "", false},
    };
    TBloqueCom* com = TSistemaIndividual::instancia().com();
    TGestionDATA_COM& mo = m();
    for (const Caso& c : casos) {
        for (const bool overview : {false, true}) {
            errores->olvidar();
            // The state is set up again on every pass because the engine is shared by all rows and
            // the previous one may have lowered the flags or set erroresDisponibles to 2.
            mo.conectadoSistemaOverview = overview ? 1 : -1;
            mo.diagnosisSystemOverview = overview;
            mo.erroresDisponibles = 0;
            mo.actualizarMedidas = mo.actualizarPasos = true;
            com->subError.store(3);
            com->error.store(c.error, std::memory_order_release);
            // The trace keeps growing, so its present length is noted and only records added after
            // it are compared.
            const size_t desde = test::SesionMotor::registrosTraza();
            mo.gestionarError();
            EXPECT_EQ(com->error.load(), 0) << c.error;
            const QStringList traza = test::SesionMotor::traza(desde);
            if (!overview) {
                EXPECT_EQ(errores->llamadas(), c.fuera.isEmpty() ? QStringList() : QStringList{c.fuera}) << c.error;
                EXPECT_EQ(traza, QStringList()) << c.error;
            } else {
                EXPECT_EQ(errores->llamadas(), QStringList()) << c.error;
                EXPECT_EQ(traza, c.lectura.isEmpty() ? QStringList() : QStringList{c.lectura}) << c.error;
                // 2 marks the reading as ended by the error. For the errors that are merely
                // cleared it stays at the 0 set above.
                EXPECT_EQ(mo.erroresDisponibles, c.lectura.isEmpty() ? 0 : 2) << c.error;
            }
            EXPECT_EQ(mo.actualizarPasos, !c.flagsBajadas) << c.error;
            EXPECT_EQ(mo.actualizarMedidas, !c.flagsBajadas) << c.error;
        }
    }
}

// Separates reading a step from showing it. Three ticks over one posted step give a single
// obtenerPaso, since the step read is kept, but three mostrarPaso calls.
TEST_F(PollDataCom, AStepIsAcknowledgedOnlyWhenFreshAndAnOrdinaryStepIsShownOnEveryTick)
{
    TGestionDATA_COM& mo = m();
    mo.actualizarPasos = true;
    paso(1000);
    mo.ejecutarTimer();
    EXPECT_EQ(estadoPaso(), 1);
    // A value the engine never writes: a tick that is not fresh leaves the word alone.
    TSistemaIndividual::instancia().com()->estadoPaso.store(7);
    mo.ejecutarTimer();
    mo.ejecutarTimer();
    EXPECT_EQ(estadoPaso(), 7);
    EXPECT_EQ(o.l.filter("obtenerPaso").size(), 1);
    EXPECT_EQ(o.l.filter("mostrarPaso(1000)").size(), 3);
}

// Contrasts two codes. The fault list step 254 is read and acknowledged on its first tick, and the
// two further ticks do not build the list again. During an overview reading, 255 marks the reading
// as ended but is not acknowledged.
TEST_F(PollDataCom, AFaultListStepIsBuiltOnceAndA255OfAnOverviewReadingLeavesTheStatusAtZero)
{
    TGestionDATA_COM& mo = m();
    mo.actualizarPasos = true;
    mo.diagnosis = std::make_shared<test::DiagnosisGrabadora>();
    paso(254);
    for (int i = 0; i < 3; ++i)
        mo.ejecutarTimer();
    EXPECT_EQ(o.l.filter("erroresPaso").size(), 1);
    EXPECT_EQ(o.l.filter("obtenerPaso(254)").size(), 1);
    EXPECT_EQ(estadoPaso(), 1);

    mo.diagnosisSystemOverview = true;
    mo.erroresDisponibles = 0;
    paso(255);
    const size_t desde = test::SesionMotor::registrosTraza();
    mo.ejecutarTimer();
    mo.ejecutarTimer();
    EXPECT_EQ(mo.erroresDisponibles, 2);
    EXPECT_EQ(estadoPaso(), 0);
    // With the status left at 0 the step still counts as fresh on the second tick, so two ticks
    // leave two trace records.
    EXPECT_EQ(test::SesionMotor::traza(desde).size(), 2);
}

// Covers the failed end, 252, on both the action and the connection machine, and the cancelled
// end, 251, on the connection alone. Four ticks run per row, yet one trace record is expected and
// the flags end up lowered.
TEST_F(PollDataCom, FailedAndCancelledEndsAreTracedAndToldOnce)
{
    struct Caso {
        bool conexion;
        int32_t codigo;
        QStringList llamadas;
    };
    const std::vector<Caso> casos = {
        {false, 252, {}},
        {true, 252, {}},
        {true, 251, {"finalizarConexion"}},
    };
    TGestionDATA_COM& mo = m();
    for (const Caso& c : casos) {
        o.l.clear();
        // One of the two flags is raised per row, so the result can be put down to that machine
        // alone.
        mo.actualizarPasos = !c.conexion;
        mo.actualizarConexion = c.conexion;
        mo.bConectandoSistema = c.conexion;
        mo.conectadoSistemaOverview = -1;
        paso(c.codigo);
        const size_t desde = test::SesionMotor::registrosTraza();
        for (int i = 0; i < 4; ++i)
            mo.ejecutarTimer();
        const QString nombre = c.codigo == 252 ? QStringLiteral("CONEXIÓN FALLIDA") : QStringLiteral("CONEXION CANCELADA");
        EXPECT_EQ(test::SesionMotor::traza(desde),
                  QStringList{QStringLiteral("Paso | 0,0,%1 | %2 /  /  /  /  /  /  /  / ").arg(c.codigo).arg(nombre)})
            << c.codigo;
        // Of the three rows, only the cancelled connection calls finalizarConexion, and it does so
        // once in four ticks. A failed connection must not call it.
        EXPECT_EQ(o.l.filter("finalizarConexion"), c.llamadas) << c.codigo;
        EXPECT_EQ(estadoPaso(), 1);
        EXPECT_FALSE(mo.actualizarPasos);
        EXPECT_FALSE(mo.actualizarConexion);
    }
}

// Checks the order of the two slot 0 words around the lookups: the request drops to "0" first, the
// answers are written to their slots, and the response rises to "1" at the end. Raising it earlier
// would let the other side read answers that are not there yet.
TEST_F(PollDataCom, TheDataSetRequestIsAnsweredInTheHandshakeOrder)
{
    TGestionComunicacionXELNIndividual& x = *m().gComunicacionXELNIndividual;
    m().juegoDatos = true;
    // Starts the answer word at "0", so that the "1" found after the tick can only have come from
    // this request.
    x.setStringResponse(0, "0");
    x.setStringRequest(1, "2");
    // Set i has its table in slot 2i and its record in slot 2i+1, so the second set uses 4 and 5.
    // Its answer goes to response slot i.
    x.setStringRequest(2, "TA");
    x.setStringRequest(3, "RA");
    x.setStringRequest(4, "TB");
    x.setStringRequest(5, "RB");
    x.setStringRequest(0, "1");
    QStringList vistos;
    // Notes request/response at each lookup. Two sets mean two entries, so the words are seen to
    // hold still between the first lookup and the second.
    consultas->alConsultarJuego = [&] { vistos << x.getStringRequest(0) + "/" + x.getStringResponse(0); };
    const size_t desde = test::SesionMotor::registrosTraza();
    m().ejecutarTimer();
    // While the values are looked up the request is taken ("0") and the answer not yet given.
    EXPECT_EQ(vistos, (QStringList{"0/0", "0/0"}));
    EXPECT_EQ(x.getStringResponse(1), "TARA");
    EXPECT_EQ(x.getStringResponse(2), "TBRB");
    EXPECT_EQ(x.getStringResponse(0), "1");
    EXPECT_EQ(x.getStringRequest(0), "0");
    // The whole request leaves one comment: the count first, then each set with its value,
    // separated by "|".
    EXPECT_EQ(test::SesionMotor::traza(desde),
              QStringList{comentario("Número de juegos de datos:2|Tabla:TA,Registro:RA,Valor:TARA"
                                     "|Tabla:TB,Registro:RB,Valor:TBRB")});
}
