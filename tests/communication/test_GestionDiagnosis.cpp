// The fault actions end to end: the manager connected to korvex-vci-sim on a pseudo-terminal, the frames
// and the fault state object installed, the user-interface dispatch and the wait on recording stand-ins.
// Ticks are given by the test, one per frame that is queued, so that no tick falls without a reason and
// the 61-tick fault watch counts exactly.
#include "communication/frames/TramasMensajes.h"
#include "communication/states/GestionDiagnosis.h"
#include "common/FormularioPrincipalGrabador.h"
#include "foundation/types/OpcionError.h"

#include "GestionPrueba.h"
#include "InterfazPrueba.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace korvex;

static void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

const char* kRegistros = R"("records": [
  { "component": 20101, "type": 21001, "present": 1, "kind": 2, "code": "110", "fmi": "4",
    "info": [["01", "1250"], ["03", "812"]] },
  { "component": 20102, "type": 21003, "present": 0, "kind": 3, "code": "1", "fmi": "5",
    "values": ["3"], "occurrence": "12" },
  { "component": 20103, "type": 21002, "present": 1, "kind": 2, "code": "100", "fmi": "0", "values": ["6.5"] } ])";

QByteArray escenario(const QString& extra = QString())
{
    return QStringLiteral(R"({"tester": "TOK", "faults": { %1 %2 }})").arg(kRegistros, extra).toLatin1();
}

// The connection with the fault state: the requests the state sends go out as their texts through the
// manager (the requests' builder is not part of this road yet).
class Diagnosis {
public:
    explicit Diagnosis(const QByteArray& esc) : c(esc)
    {
        c.conectar();
        TGestionComunicacion& g = c.g();
        TDatos_Comunicacion& d = g.datos_Comunicacion;
        tramas = std::make_shared<TTramasMensajes>(g, [this, &d] {
            d.leyendoErrorDiagnosis = true;
            enviar(5, "NEXT");
        });
        // The selected system: the engine control of the demo.
        tramas->tramas().servicios().idSistemaSeleccionado = [] { return 3001; };
        g.setTramasMensajes(tramas);
        TServiciosDiagnosis s;
        s.pararValoresTpoReal = [this] { enviar(4, "STOP"); };
        s.desconectar = [this] { enviar(6, "DESCON"); };
        s.siguienteErrorDiagnosis = [this, &d] {
            d.leyendoErrorDiagnosis = true;
            enviar(5, "NEXT");
        };
        s.peticionEnvioValorElemento = [this](const QString& v) {
            enviar(44, v.isEmpty() ? QByteArray("JDSFFF")
                                   : "JDS" + rellenarCeros(QString::number(v.size()), 3).toLatin1() + v.toLatin1());
        };
        s.idSistemaSeleccionado = [] { return 3001; };
        estado = std::make_shared<TGestionDiagnosis>(g, s);
        g.registrarEstado(ecDIAGNOSIS, estado);
        g.setEstadoCOM(ecDIAGNOSIS, 1, QStringLiteral("Read fault codes"), QStringLiteral("Lectura de averías"),
                       QString());
    }

    void enviar(int32_t checkEnviar, const QByteArray& texto)
    {
        c.g().datos_Comunicacion.checkEnviar = checkEnviar;
        enviadas << QString::fromLatin1(texto);
        c.g().enviarPeticion(texto);
    }
    // The action frame of reference 1221, multiplexer 3, with the action code.
    void accion(int32_t codigo)
    {
        enviar(2, QStringLiteral("122100003%1000000").arg(codigo, 4, 10, QLatin1Char('0')).toLatin1());
    }
    // One tick. After a tick that sent the tester frame, the test waits until the simulator answered it
    // and the answer reached the channel, so the link never looks silent to the manager. The answer may
    // already have been read by that same tick (it can come in between the tick's send and its read when
    // the machine is busy), so the wait is on what the channel received, not on what is still queued.
    void tick()
    {
        c.g().timerCOMTimer();
        if (c.g().CONTADOR_TESTER == 0) {
            ++testers;
            const auto respuestaTester = [](const QByteArray& x) { return x == "TX 00 54 4F 4B"; };
            const auto enviadaPorSim = [](const QByteArray& x) { return x.startsWith("TX 00 "); };
            EXPECT_TRUE(test::esperarHasta([&] { return lineas(respuestaTester) >= testers; }));
            EXPECT_TRUE(test::esperarHasta(
                [&] { return c.g().canal().tramasRecibidas() >= static_cast<uint64_t>(lineas(enviadaPorSim)); }));
        }
    }
    // Lines of the simulator's log that `es` accepts.
    int lineas(const std::function<bool(const QByteArray&)>& es)
    {
        const QList<QByteArray> l = c.sim().log().split('\n');
        return static_cast<int>(std::count_if(l.begin(), l.end(), es));
    }
    // Ticks, one per queued frame, until `hecho` holds (at most `maxFrames` frames).
    bool hasta(const std::function<bool()>& hecho, int maxFrames = 200)
    {
        for (int i = 0; i < maxFrames && !hecho(); ++i) {
            if (!c.esperarCola(1))
                return hecho();
            tick();
        }
        return hecho();
    }
    TDatos_Comunicacion& d() { return c.g().datos_Comunicacion; }
    bool llamado(const QString& l) const { return ui.llamadas().contains(l); }

    test::InterfazGrabadora ui;
    test::GestionConSimulador c;
    std::shared_ptr<TTramasMensajes> tramas;
    std::shared_ptr<TGestionDiagnosis> estado;
    QStringList enviadas;
    int testers = 0;
};

QStringList etiquetas(const TOpcionErrorPtr& o)
{
    return o ? o->getEtiquetas() : QStringList{QStringLiteral("(none)")};
}

} // namespace

TEST(GestionDiagnosis, TresErroresUnoAUnoBorradoYFinDeAccion)
{
    Diagnosis x(escenario());
    x.accion(3);
    ASSERT_TRUE(x.hasta([&] { return x.d().checkRecibir == 5; }));
    EXPECT_EQ(x.enviadas, (QStringList{"122100003000300000", "NEXT", "NEXT", "NEXT"}));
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
    x.enviar(2, "VAL");
    ASSERT_TRUE(x.hasta([&] { return x.c.g().getEstadoCOM() == ecREPOSO; }));

    // The erase: the memory-erased text on the fault screen in layout 5.
    x.c.g().setEstadoCOM(ecDIAGNOSIS, 2, QStringLiteral("Erase fault codes"), QString(), QString());
    x.ui.olvidar();
    x.accion(1600);
    ASSERT_TRUE(x.hasta([&] { return x.d().IDENTTrama == QLatin1String("BODY_ECU_ERRORS_CLEARED"); }));
    EXPECT_TRUE(x.llamado("frame_Diagnosis.configurarTipoGrafico(5)"));
    EXPECT_TRUE(x.ui.llamadas().filter(QStringLiteral("Se ha borrado la memoria de averías")).size() == 1);
}

TEST(GestionDiagnosis, CeroErroresYSinErrores)
{
    {
        Diagnosis x(escenario(R"(, "inject": "count0")"));
        x.accion(3);
        ASSERT_TRUE(x.hasta([&] { return x.d().numErrores == QLatin1String("0"); }));
        EXPECT_EQ(x.enviadas, QStringList{"122100003000300000"});
        EXPECT_TRUE(x.llamado("frame_Diagnosis.configurarTipoGrafico(3)"));
        EXPECT_EQ(x.ui.llamadas().filter(QStringLiteral("Averías memorizadas: 0")).size(), 1);
    }
    {
        Diagnosis x(escenario(R"(, "inject": "noerror")"));
        x.d().errores_Diagnosis.assign(2, std::make_shared<TErrorDiagnosis>());
        x.accion(3);
        ASSERT_TRUE(x.hasta([&] { return x.d().IDENTTrama == QLatin1String("BODY_ECU_NOERROR"); }));
        EXPECT_TRUE(x.d().errores_Diagnosis.empty());
        EXPECT_TRUE(x.llamado("frame_Diagnosis.configurarTipoGrafico(3)"));
    }
}

TEST(GestionDiagnosis, JuegoDeDatosYFinDeAccionConL)
{
    for (const char* peticion : {"003ABC002X1", "003ABC002X9"}) {
        SCOPED_TRACE(peticion);
        Diagnosis x(escenario(QStringLiteral(R"(, "inject": "dataset", "request": "%1")").arg(peticion)));
        x.accion(3);
        ASSERT_TRUE(x.hasta([&] { return x.d().checkRecibir == 5; }));
        EXPECT_EQ(x.enviadas.at(1),
                  QString::fromLatin1(peticion) == "003ABC002X1" ? QStringLiteral("JDS00412.5") : QStringLiteral("JDSFFF"));
    }
    Diagnosis x(escenario(R"(, "inject": "end")"));
    x.d().checkEnviar = 2;
    x.accion(3);
    ASSERT_TRUE(x.hasta([&] { return x.d().checkRecibir == 9; }));
    EXPECT_EQ(x.d().IDENTTrama, QStringLiteral("BODY_ACTION_FINISHED"));
    EXPECT_EQ(x.d().checkEnviar, 0);
    EXPECT_TRUE(x.llamado("reseteoFinalAccion()"));
    EXPECT_FALSE(x.c.g().reseteoECU().estaActivoReseteoECU());
}

TEST(GestionDiagnosis, RegistroParadoSeCierraAlTick61)
{
    Diagnosis x(escenario(R"(, "inject": "stall", "at": 2)"));
    x.accion(3);
    // The count and the first record, then the stalled record's fault frame.
    ASSERT_TRUE(x.hasta([&] { return x.enviadas.size() == 3; }));
    ASSERT_TRUE(x.c.esperarCola(1));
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
    Diagnosis x(escenario(R"(, "inject": "silence", "at": 2)"));
    x.accion(3);
    ASSERT_TRUE(x.hasta([&] { return x.enviadas.size() == 3; }));
    EXPECT_EQ(espera.espera->getTpoMax(), 3000);
    EXPECT_EQ(espera.espera->getTipoEspera(), 1);
    espera.pasar(int64_t(2999) * 40);
    EXPECT_TRUE(x.ui.llamadas().filter(QStringLiteral("gestionarErrorComunicacion")).isEmpty());
    espera.pasar(40);
    EXPECT_EQ(x.ui.llamadas().filter(QStringLiteral("gestionarErrorComunicacion")),
              QStringList{"gestionarErrorComunicacion(1)"});
}
