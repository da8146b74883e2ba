// The fault actions end to end through the communication facade, as the control starts it: the facade's
// manager connected to korvex-vci-sim on a pseudo-terminal, the frames and the fault state the facade
// installs, the requests the facade's request builder sends, the selection manager with the engine
// control of the demo selected; the main form, the host adapter and the error handler are recording
// stand-ins. Ticks are given by the test, one per frame that is queued, so that no tick falls without a
// reason and the 61-tick fault watch counts exactly.
#include "communication/facade/FComunicacion.h"
#include "common/ImpresionQt.h"
#include "communication/lookups/InfoAdicional.h"
#include "common/FormularioPrincipalGrabador.h"
#include "foundation/types/OpcionError.h"
#include "foundation/types/Sistema.h"
#include "platform/maker/vci_connection/ConexionVCI.h"
#include "techinfo/data/TipoErrorSistema.h"

#include "CanalPrueba.h"
#include "InterfazPrueba.h"
#include "SeleccionPrueba.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace korvex;

namespace {

const char* kRegistros = R"("records": [
  { "component": 20101, "type": 21001, "present": 1, "kind": 2, "code": "110", "fmi": "4",
    "info": [["01", "1250"], ["03", "812"]] },
  { "component": 20102, "type": 21003, "present": 0, "kind": 3, "code": "1", "fmi": "5",
    "values": ["3"], "occurrence": "12" },
  { "component": 20103, "type": 21002, "present": 1, "kind": 2, "code": "100", "fmi": "0", "values": ["6.5"] } ])";

QByteArray escenarioDiagnosis(const QString& extra = QString())
{
    return QStringLiteral(R"({"tester": "TOK", "faults": { %1 %2 }})").arg(kRegistros, extra).toLatin1();
}

// The engine control of the demo (system 3001, reference 1221) and its fault-reading action.
TSistemaPtr motor()
{
    auto s = std::make_shared<TSistema>(3001, QStringLiteral("Engine control"));
    s->setReferenciaQuorvin(1221);
    return s;
}

class Diagnosis {
public:
    explicit Diagnosis(const QByteArray& esc)
        : sim_(std::make_unique<test::SimuladorVCI>(sesion_.instalacion().path(), esc))
    {
        vci::instalarImplementacion(nullptr);
        // The demo settings name a Linux device as the port; the set-up reads a port number from the name's
        // 4th character on (COM1 gives 1), and USB ignores it.
        sesion_.hub()->setPuerto("COM1");
        facade = std::make_shared<comunicacion::TFComunicacion>("1,2", "0A", false);
        comunicacion::establecerFComunicacionClasica(facade);
        seleccion_.seleccionarSistema(motor());
        auto lectura = std::make_shared<TAccion>(1, QStringLiteral("Lectura de averías"));
        lectura->setCodigo(3);
        // The demo's fault reading shows presence and occurrence.
        lectura->settingDiagnosis(true, true, false);
        facade->setAccion(lectura);
        // Connected without the service exchange and idle, the receive timer stopped so that the test
        // gives the ticks.
        EXPECT_EQ(facade->gestion().iniciarConexion(3, false), 1);
        facade->gestion().enabledTimer(false);
        facade->setEstadoCOM(ecREPOSO, -1, QString(), QString());
        // The multiplexer code the connection request of the selection leaves.
        d().codMux = QStringList{QStringLiteral("3")};
        d().indexcodMux = 0;
    }
    ~Diagnosis()
    {
        comunicacion::establecerFComunicacionClasica(nullptr);
        facade.reset();
        sim_.reset();
    }

    TGestionComunicacion& g() { return facade->gestion(); }
    TDatos_Comunicacion& d() { return g().datos_Comunicacion; }

    // One tick. After a tick that sent the tester frame, the test waits until the simulator answered it
    // and the answer reached the channel, so the link never looks silent to the manager. The answer may
    // already have been read by that same tick (it can come in between the tick's send and its read when
    // the machine is busy), so the wait is on what the channel received, not on what is still queued.
    void tick()
    {
        g().timerCOMTimer();
        if (g().CONTADOR_TESTER == 0) {
            ++testers;
            const auto respuestaTester = [](const QByteArray& x) { return x == "TX 00 54 4F 4B"; };
            const auto enviadaPorSim = [](const QByteArray& x) { return x.startsWith("TX 00 "); };
            EXPECT_TRUE(test::esperarHasta([&] { return lineas(respuestaTester) >= testers; }));
            EXPECT_TRUE(test::esperarHasta(
                [&] { return g().canal().tramasRecibidas() >= static_cast<uint64_t>(lineas(enviadaPorSim)); }));
        }
    }
    // Lines of the simulator's log that `es` accepts.
    int lineas(const std::function<bool(const QByteArray&)>& es)
    {
        const QList<QByteArray> l = sim_->log().split('\n');
        return static_cast<int>(std::count_if(l.begin(), l.end(), es));
    }
    bool esperarCola(int32_t n)
    {
        return test::esperarHasta([&] { return g().canal().tramasEnCola() >= n; });
    }
    // Ticks, one per queued frame, until `hecho` holds (at most `maxFrames` frames).
    bool hasta(const std::function<bool()>& hecho, int maxFrames = 200)
    {
        for (int i = 0; i < maxFrames && !hecho(); ++i) {
            if (!esperarCola(1))
                return hecho();
            tick();
        }
        return hecho();
    }
    // The requests the simulated VCI received, in order, without the tester frames.
    QStringList peticiones()
    {
        QStringList r;
        for (const QByteArray& l : sim_->log().split('\n'))
            if (l.startsWith("RX 00 ") && l != "RX 00 54")
                r << QString::fromLatin1(QByteArray::fromHex(l.mid(6).replace(' ', "")));
        return r;
    }
    bool llamado(const QString& l) const { return ui.llamadas().contains(l); }
    // The first record of three is in and the second was asked for (in the same tick).
    bool segundoRegistroPedido() { return d().errores_Diagnosis.size() == 3 && d().errores_Diagnosis[0]; }

private:
    test::CarpetaCerrojos cerrojos_;

public:
    test::InterfazGrabadora ui;

private:
    test::SesionRuntime sesion_;
    std::unique_ptr<test::SimuladorVCI> sim_;
    test::SeleccionPrueba seleccion_;

public:
    comunicacion::TFComunicacionPtr facade;
    int testers = 0;
};

QStringList etiquetas(const TOpcionErrorPtr& o)
{
    return o ? o->getEtiquetas() : QStringList{QStringLiteral("(none)")};
}

} // namespace

TEST(GestionDiagnosis, TresErroresUnoAUnoBorradoYFinDeAccion)
{
    Diagnosis x(escenarioDiagnosis());
    ASSERT_EQ(x.facade->realizarAccion(3), 1);
    ASSERT_TRUE(x.hasta([&] { return x.d().checkRecibir == 5; }));
    EXPECT_EQ(x.peticiones(), (QStringList{"122100003000300000", "NEXT", "NEXT", "NEXT"}));
    EXPECT_EQ(x.d().numErrores, QStringLiteral("3"));
    ASSERT_EQ(x.d().errores_Diagnosis.size(), 3u);
    const auto& e = x.d().errores_Diagnosis;
    EXPECT_EQ(etiquetas(e[0]->getComponente()), QStringList{"Sensor de temperatura del refrigerante"});
    EXPECT_EQ(etiquetas(e[0]->getTipo()), QStringList{"Cortocircuito a masa"});
    EXPECT_EQ(e[0]->getPresencia(), 1);
    EXPECT_EQ(e[0]->getOcurrencia(), QStringLiteral("--"));
    EXPECT_EQ(e[0]->getFMI(), QStringLiteral("4"));
    EXPECT_EQ(e[0]->getCodigoErrorSIMPLE(), QStringLiteral("PID:110 FMI:4"));
    ASSERT_TRUE(e[0]->getInformacionAdicional());
    const auto info = e[0]->getInfoAdicional();
    ASSERT_EQ(info->numElementos(), 2);
    EXPECT_EQ(info->getElemento<TInfoAdicional>(0)->getNombre(), QStringLiteral("Régimen del motor"));
    EXPECT_EQ(info->getElemento<TInfoAdicional>(0)->getValue(), QStringLiteral("1250"));
    EXPECT_EQ(info->getElemento<TInfoAdicional>(1)->getNombre(), QStringLiteral("Horas de funcionamiento"));
    EXPECT_EQ(info->getElemento<TInfoAdicional>(1)->getValue(), QStringLiteral("812"));
    EXPECT_EQ(etiquetas(e[1]->getComponente()), (QStringList{"Inyector", "cilindro 3"}));
    EXPECT_EQ(e[1]->getPresencia(), 0);
    EXPECT_EQ(e[1]->getOcurrencia(), QStringLiteral("12"));
    EXPECT_EQ(e[1]->getCodigoErrorSIMPLE(), QStringLiteral("SID:1 FMI:5"));
    EXPECT_EQ(etiquetas(e[2]->getTipo()), (QStringList{"Señal por encima del rango", "6.5 bar"}));
    EXPECT_FALSE(x.d().checkFalloLecturaErrores);
    // The list is shown: the fault screen in layout 4 while reading, then layout 1 with the list.
    EXPECT_TRUE(x.llamado("frame_Diagnosis.configurarTipoGrafico(4)"));
    EXPECT_TRUE(x.llamado("frame_Diagnosis.configurarTipoGrafico(1)"));

    // Continue ends the action: "M" back to idle.
    ASSERT_EQ(x.facade->validar(), 1);
    ASSERT_TRUE(x.hasta([&] { return x.g().getEstadoCOM() == ecREPOSO; }));

    // The erase: the memory-erased text on the fault screen in layout 5.
    auto borrado = std::make_shared<TAccion>(2, QStringLiteral("Borrado de averías"));
    borrado->setCodigo(1600);
    x.facade->setAccion(borrado);
    x.ui.olvidar();
    ASSERT_EQ(x.facade->realizarAccion(1600), 1);
    EXPECT_EQ(x.g().getEstadoCOM(), ecDIAGNOSIS);
    ASSERT_TRUE(x.hasta([&] { return x.d().IDENTTrama == QLatin1String("BODY_ECU_ERRORS_CLEARED"); }));
    EXPECT_TRUE(x.llamado("frame_Diagnosis.configurarTipoGrafico(5)"));
    EXPECT_TRUE(x.ui.llamadas().filter(QStringLiteral("Se ha borrado la memoria de averías")).size() == 1);
    EXPECT_EQ(x.peticiones(),
              (QStringList{"122100003000300000", "NEXT", "NEXT", "NEXT", "VAL", "122100003160000000"}));
}

TEST(GestionDiagnosis, CeroErroresYSinErrores)
{
    {
        Diagnosis x(escenarioDiagnosis(R"(, "inject": "count0")"));
        ASSERT_EQ(x.facade->realizarAccion(3), 1);
        ASSERT_TRUE(x.hasta([&] { return x.d().numErrores == QLatin1String("0"); }));
        EXPECT_EQ(x.peticiones(), QStringList{"122100003000300000"});
        EXPECT_TRUE(x.llamado("frame_Diagnosis.configurarTipoGrafico(3)"));
        EXPECT_EQ(x.ui.llamadas().filter(QStringLiteral("Averías memorizadas: 0")).size(), 1);
    }
    {
        Diagnosis x(escenarioDiagnosis(R"(, "inject": "noerror")"));
        x.d().errores_Diagnosis.assign(2, std::make_shared<TErrorDiagnosis>());
        ASSERT_EQ(x.facade->realizarAccion(3), 1);
        ASSERT_TRUE(x.hasta([&] { return x.d().IDENTTrama == QLatin1String("BODY_ECU_NOERROR"); }));
        EXPECT_TRUE(x.d().errores_Diagnosis.empty());
        EXPECT_TRUE(x.llamado("frame_Diagnosis.configurarTipoGrafico(3)"));
    }
}

TEST(GestionDiagnosis, JuegoDeDatosYFinDeAccionConL)
{
    // The data-set request of the VCI and the answer it gets: the value, or the empty value for a key or
    // a name that is not there, whatever it holds.
    const std::vector<std::pair<QString, QString>> casos = {
        {"003ABC002X1", "JDS00412.5"},
        {"003ABC002X9", "JDSFFF"},
        {"003A'B002X1", "JDSFFF"},
        {"025x'; DROP TABLE TDB177; --002X1", "JDSFFF"},
        {"003ABC010X1' OR '1'", "JDSFFF"},
    };
    for (const auto& [peticion, respuesta] : casos) {
        SCOPED_TRACE(peticion.toStdString());
        Diagnosis x(escenarioDiagnosis(QStringLiteral(R"(, "inject": "dataset", "request": "%1")").arg(peticion)));
        ASSERT_EQ(x.facade->realizarAccion(3), 1);
        ASSERT_TRUE(x.hasta([&] { return x.d().checkRecibir == 5; }));
        EXPECT_EQ(x.d().JDS, peticion);
        EXPECT_EQ(x.peticiones(), (QStringList{"122100003000300000", respuesta, "NEXT", "NEXT", "NEXT"}));
    }
    // An "L" frame ends the action; the two switch-off identifiers also start the ECU reset and ask the
    // user to switch the system off and on, with both buttons disabled.
    const struct {
        int32_t mensaje;
        const char* identificador;
        bool reseteo;
    } fines[] = {
        {1515, "BODY_ACTION_FINISHED", false},
        {1506, "BODY_SWITCH_OFF_SYSTEM", true},
        {1507, "BODY_SWITCH_OFF_SYSTEM_2", true},
    };
    for (const auto& f : fines) {
        SCOPED_TRACE(f.identificador);
        Diagnosis x(escenarioDiagnosis(QStringLiteral(R"(, "inject": "end", "endMessage": %1)").arg(f.mensaje)));
        x.d().checkEnviar = 2;
        ASSERT_EQ(x.facade->realizarAccion(3), 1);
        ASSERT_TRUE(x.hasta([&] { return x.d().checkRecibir == 9; }));
        EXPECT_EQ(x.d().IDENTTrama, QLatin1String(f.identificador));
        EXPECT_EQ(x.d().checkEnviar, 0);
        EXPECT_TRUE(x.llamado("reseteoFinalAccion()"));
        EXPECT_EQ(x.g().reseteoECU().estaActivoReseteoECU(), f.reseteo);
        EXPECT_EQ(x.llamado("frame_Diagnosis.bloquear(true)"), f.reseteo);
    }
}

TEST(GestionDiagnosis, RegistroParadoSeCierraAlTick61)
{
    Diagnosis x(escenarioDiagnosis(R"(, "inject": "stall", "at": 2)"));
    ASSERT_EQ(x.facade->realizarAccion(3), 1);
    // The count and the first record, then the stalled record's fault frame.
    ASSERT_TRUE(x.hasta([&] { return x.segundoRegistroPedido(); }));
    ASSERT_TRUE(x.esperarCola(1));
    x.tick(); // the fault frame: tick 1 of the watch
    EXPECT_TRUE(x.d().leyendoErrorDiagnosis);
    for (int i = 2; i <= 60; ++i)
        x.tick();
    EXPECT_FALSE(x.d().errores_Diagnosis[1]) << "nothing before the 61st tick";
    x.tick();
    ASSERT_TRUE(x.d().errores_Diagnosis[1]);
    EXPECT_EQ(x.d().errores_Diagnosis[1]->getComponente()->getId(), 1512);
    EXPECT_EQ(etiquetas(x.d().errores_Diagnosis[1]->getComponente()), (QStringList{"Avería desconocida", "código SID:1 FMI:5"}));
    EXPECT_FALSE(x.d().errores_Diagnosis[1]->getTipo());
    EXPECT_TRUE(x.d().checkFalloLecturaErrores);
    // The last record follows; the list comes with the message that some could not be read.
    ASSERT_TRUE(x.hasta([&] { return x.d().checkRecibir == 5; }));
    EXPECT_EQ(etiquetas(x.d().errores_Diagnosis[2]->getTipo()), (QStringList{"Señal por encima del rango", "6.5 bar"}));
    EXPECT_TRUE(x.llamado("mensajeInformacion(No se han podido leer algunos códigos de avería,false)"));
}

TEST(GestionDiagnosis, LaLecturaQueNoAcabaDaElError1A120s)
{
    test::EsperaPrueba espera;
    Diagnosis x(escenarioDiagnosis(R"(, "inject": "silence", "at": 2)"));
    ASSERT_EQ(x.facade->realizarAccion(3), 1);
    ASSERT_TRUE(x.hasta([&] { return x.segundoRegistroPedido(); }));
    EXPECT_EQ(espera.espera->getTpoMax(), 3000);
    EXPECT_EQ(espera.espera->getTipoEspera(), 1);
    espera.pasar(int64_t(2999) * 40);
    EXPECT_TRUE(x.ui.llamadas().filter(QStringLiteral("gestionarErrorComunicacion")).isEmpty());
    espera.pasar(40);
    EXPECT_EQ(x.ui.llamadas().filter(QStringLiteral("gestionarErrorComunicacion")),
              QStringList{"gestionarErrorComunicacion(1)"});
}

TEST(GestionDiagnosis, TiposDeErrorSeleccionablesDelSistema)
{
    test::CarpetaCerrojos cerrojos;
    test::SesionRuntime sesion;
    comunicacion::TFComunicacion facade("1,2", "0A", false);
    const TListaPtr tipos = facade.obtenerTipoErrorSistemaSeleccionables();
    ASSERT_TRUE(tipos);
    QStringList vistos;
    for (int32_t i = 0; i < tipos->numElementos(); ++i) {
        const auto t = tipos->getElemento<TTipoErrorSistema>(i);
        ASSERT_TRUE(t);
        vistos << QStringLiteral("%1 %2 %3")
                      .arg(t->getId())
                      .arg(t->getNombre())
                      .arg(t->getSeleccionableDM() ? "true" : "false");
    }
    // The internal fault (not selectable) is left out; the order is by id.
    EXPECT_EQ(vistos, (QStringList{"1 Electrical fault true", "2 Mechanical fault true"}));
    EXPECT_NE(facade.obtenerTipoErrorSistemaSeleccionables(), tipos) << "a new list for each caller";
}

TEST(GestionDiagnosis, FinDeAccionConFuncionDeDiagnosisOConLaConexionPendiente)
{
    // "M" after Continue: with a diagnosis function running the state stops the values and disconnects
    // and stays; while the connection request is outstanding (checkEnviar 34) nothing happens at all.
    const struct {
        bool funcion;
        int32_t checkEnviar;
        QStringList peticiones;
        TEstadoCOM estado;
        bool finalizada;
    } casos[] = {
        {false, 2, {"122100003000300000", "VAL"}, ecREPOSO, true},
        {true, 2, {"122100003000300000", "VAL", "STOP", "DESCON"}, ecDIAGNOSIS, false},
        {false, 34, {"122100003000300000", "VAL"}, ecDIAGNOSIS, false},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.checkEnviar + (k.funcion ? 100 : 0));
        Diagnosis x(escenarioDiagnosis(R"(, "inject": "count0")"));
        ASSERT_EQ(x.facade->realizarAccion(3), 1);
        ASSERT_TRUE(x.hasta([&] { return x.d().numErrores == QLatin1String("0"); }));
        if (k.funcion)
            x.d().funcDiagnosis = std::make_shared<TAccion>(7, QStringLiteral("Función"));
        ASSERT_EQ(x.facade->validar(), 1);
        x.d().checkEnviar = k.checkEnviar;
        x.ui.olvidar();
        ASSERT_TRUE(x.hasta([&] { return x.d().checkRecibir == 2; }));
        EXPECT_TRUE(test::esperarHasta([&] { return x.peticiones().size() == k.peticiones.size(); }));
        EXPECT_EQ(x.peticiones(), k.peticiones);
        EXPECT_EQ(x.g().getEstadoCOM(), k.estado);
        EXPECT_EQ(x.llamado("reseteoFinalAccion()"), k.finalizada);
    }
}
