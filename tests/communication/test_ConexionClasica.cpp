// The first whole conversation of the classic road, end to end through the facade against korvex-vci-sim
// on a pseudo-terminal: the VCI identified and its firmware stored and checked, the supply voltage read,
// a control unit connected (wait texts, its reference, an unknown control unit, the retries on the
// multiplexer codes), and the session trace of such a run read back with korvex-trace.
#include "communication/requests/GestionPeticiones.h"
#include "common/ImpresionQt.h"
#include "foundation/settings/GestionCFG.h"
#include "foundation/types/Dispositivo.h"

#include "FacadeSimulador.h"
#include "SeleccionPrueba.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::test;

namespace {

QString rx(const char* t)
{
    return FacadeConSimulador::rx(QByteArray(t));
}
QString tx(const char* t)
{
    return FacadeConSimulador::tx(QByteArray(t));
}
// The raw set-up request and its answer.
const QStringList kPreparacion = {"RX 12 00", "TX 00 12 00"};
// The start-up message of the default scenario and its five values.
const QStringList kArranque = {tx("I01501"), tx("V00AKVX200"), tx("V01A120000"), tx("V02A3.10"), tx("V03AVL8"),
                               tx("V04A1.04")};

// "INIT" as the control sends it at the clock's present second.
QString init(FacadeConSimulador& c)
{
    const TDispositivoPtr d = c.sesion().hub()->getDispositivo();
    return FacadeConSimulador::rx(TGestionPeticiones::textoINIT(
        0, "0A", d && d->getVersionHardware() == QLatin1String("USD"), c.reloj().now()));
}

bool desconectado(FacadeConSimulador& c)
{
    return c.g().getEstado_Conexion() == comunicacion::NO_CONECTADO;
}

} // namespace

TEST(ConexionClasica, IdentificacionGuardaElFirmwareEnElRegistroYEnLosAjustes)
{
    FacadeConSimulador c(R"({"vci": {"values": ["KVX200", "120000", "3.21", "VL8", "2.05"]}})");
    const QString inicio = init(c);
    ASSERT_EQ(c.f().identificarDispositivo(), 1);
    EXPECT_EQ(c.g().getEstadoCOM(), ecIDENTIFICACION);
    ASSERT_TRUE(c.hasta([&] { return desconectado(c); }));

    EXPECT_EQ(c.tramas(), QStringList(kPreparacion) << inicio << tx("I01501") << tx("V00AKVX200") << tx("V01A120000")
                                                    << tx("V02A3.21") << tx("V03AVL8") << tx("V04A2.05")
                                                    << rx("DESCON") << tx("OKDESCON"));
    const TDispositivoPtr d = c.sesion().hub()->getDispositivo();
    EXPECT_EQ(d->getFW(), QStringLiteral("3.21"));
    EXPECT_EQ(d->getFW_ARM(), QStringLiteral("2.05"));
    EXPECT_EQ(c.sesion().hub()->getGestionCFG()->leer_FW(), QStringLiteral("3.21"));
    EXPECT_EQ(c.sesion().hub()->getGestionCFG()->leer_FWARM(), QStringLiteral("2.05"));
    EXPECT_EQ(c.g().getEstadoCOM(), ecINICIAL);
    // The start-up frame ends the wait, "OKDESCON" the wait of the disconnection; the communication
    // screen closes (cerrarComunicacion of the dispatch).
    EXPECT_EQ(c.llamadas(), (QStringList{"cerrarEspera()", "cerrarEspera()", "cerrarFrameMostradoComunicacion(true)",
                                         "resetearDesconexion()"}));
    EXPECT_FALSE(c.espera().mostrandoEspera());
}

TEST(ConexionClasica, DesconexionSinConfirmarTrasLaIdentificacionDaElError11A12s)
{
    // The VCI answers the tester frames but never "DESCON": after 300 ticks of 40 ms error 11 closes the
    // link (no message).
    FacadeConSimulador c(R"({"vci": {}, "replies": [{"request": "DESCON", "mode": "silence"}]})");
    ASSERT_EQ(c.f().identificarDispositivo(), 1);
    ASSERT_TRUE(c.hasta([&] { return c.espera().mostrandoEspera() && c.espera().getTipoEspera() == 11; }, 10000));
    const int64_t inicio = c.reloj().ms();
    EXPECT_EQ(c.espera().getTpoMax(), 300);
    const qsizetype trazaAntes = c.traza().size();
    c.olvidar();
    ASSERT_TRUE(c.hasta([&] { return desconectado(c); }, 20000));
    const int64_t transcurrido = c.reloj().ms() - inicio;
    EXPECT_GE(transcurrido, 12000);
    EXPECT_LT(transcurrido, 12100);
    EXPECT_EQ(c.llamadas(), (QStringList{"cerrarEspera()", "cerrarEspera()", "cerrarEsperaConexion()",
                                         "cerrarFrameMostradoComunicacion(true)", "resetearDesconexion()"}));
    EXPECT_EQ(c.g().getEstadoCOM(), ecINICIAL);
    c.pasar(200);
    QStringList traza;
    for (const QString& l : c.traza().mid(trazaAntes))
        if (l != R"(Trama tipo=0 nivel=0 id=2 nombre="T")" && l != R"(Trama tipo=0 nivel=0 id=1 nombre="TOK")")
            traza << l;
    const QString inicial = R"(Estado tipo=0 nivel=0 id=0 nombre="INICIAL/FINAL" v4="0")";
    EXPECT_EQ(traza, (QStringList{inicial,
                                  R"t(Error tipo=0 nivel=0 id=11 nombre="ERROR DE CONEXIÓN" v1="AL INTENTAR LA DESCONEXIÓN CON EL SISTEMA")t",
                                  inicial}));
}

TEST(ConexionClasica, FirmwareQueNoEsElEsperadoDaElError18YNoConecta)
{
    FacadeConSimulador c(R"({"vci": {}, "connection": {}})");
    // The settings expect another main-processor firmware than the VCI reports ("3.10").
    c.sesion().hub()->getDispositivo()->setVersion_FW_Fujitsu("3.30");
    ASSERT_EQ(c.f().conectar(false, nullptr, {"00003"}), 1);
    ASSERT_TRUE(c.hasta([&] { return desconectado(c); }));
    EXPECT_EQ(c.tramas(), QStringList(kPreparacion) << init(c) << kArranque);
    EXPECT_EQ(c.sesion().hub()->getDispositivo()->getFW(), QStringLiteral("3.10"));
    // Error 18 through the central handler (waits ended, message, no state change), then the
    // communication aborted (connection closed, communication screen closed).
    EXPECT_EQ(c.llamadas(), (QStringList{"mostrarMensajeEspera(3,Identificando el interface...)",
                                         "actualizarBarraProgresoConexion(1)",
                                         "mostrarEspera(Esperando la conexión...,true)", "cerrarEspera()",
                                         "cerrarEspera()", "cerrarEsperaConexion()",
                                         "mensajeError(Información,El firmware del interface está desactualizado.,18,false)",
                                         "adaptador.setMutex(-99)", "cerrarFrameMostradoComunicacion(true)",
                                         "resetearDesconexion()"}));
}

TEST(ConexionClasica, VoltajeDeVOLTYDosBytesYSilencioDe60Segundos)
{
    {
        FacadeConSimulador c(R"({"vci": {"voltage": "0C 35"}})");
        uint8_t v1 = 0, v2 = 0;
        EXPECT_EQ(c.f().obtenerVoltaje(v1, v2), 1);
        EXPECT_EQ(v1, 0x0C);
        EXPECT_EQ(v2, 0x35);
        EXPECT_TRUE(desconectado(c));
        EXPECT_EQ(c.tramas(), QStringList(kPreparacion) << rx("VOLT") << "TX 00 56 4F 4C 54 0C 35");
        EXPECT_EQ(c.g().getProcesoCOM(), pcVCI);
    }
    {
        FacadeConSimulador c(R"({"vci": {"voltageInject": "silence"}})");
        uint8_t v1 = 7, v2 = 7;
        const int64_t antes = c.reloj().ms();
        EXPECT_EQ(c.f().obtenerVoltaje(v1, v2), -6);
        const int64_t transcurrido = c.reloj().ms() - antes;
        EXPECT_GE(transcurrido, 60000);
        EXPECT_LT(transcurrido, 61000);
        EXPECT_EQ(v1, 7);
        EXPECT_TRUE(desconectado(c));
        EXPECT_EQ(c.tramas(), QStringList(kPreparacion) << rx("VOLT"));
    }
}

TEST(ConexionClasica, SistemaConectadoConMTrasLosTextosDeEspera)
{
    FacadeConSimulador c(R"({"vci": {}, "connection": {"before": ["R01509", "R01513"]}})");
    ASSERT_EQ(c.f().conectar(false, nullptr, {"00003"}), 1);
    ASSERT_TRUE(c.hasta([&] { return c.g().getEstadoCOM() == ecREPOSO; }));
    EXPECT_EQ(c.tramas(), QStringList(kPreparacion) << init(c) << kArranque << rx("000000003000000000") << tx("R01509")
                                                    << tx("R01513") << tx("M"));
    EXPECT_EQ(c.d().checkEnviar, 0);
    EXPECT_FALSE(c.espera().mostrandoEspera());
    EXPECT_EQ(c.llamadas(),
              (QStringList{"mostrarMensajeEspera(3,Identificando el interface...)", "actualizarBarraProgresoConexion(1)",
                           "mostrarEspera(Esperando la conexión...,true)", "cerrarEspera()",
                           "mostrarMensajeEspera(3,Conectando...)", "actualizarBarraProgresoConexion(3)",
                           // The two wait texts "R": a wait of kind 3 with the labels, its text replaced.
                           "mostrarEspera(Procesando...,true)",
                           "actualizarMensajeEspera(Leyendo la memoria de averías...)",
                           // "M": idle, the action types of the system shown.
                           "mostrarMensajeEspera(3,Obteniendo los datos...)", "actualizarBarraProgresoConexion(4)",
                           "RoundButton_Continue.Enabled(false)", "ImageButton_Switch.Enabled(false)",
                           "RoundButton_Back.Enabled(false)", "cargarTipoAccion()",
                           "frame_TipoAccion.cargarTipoAcciones(nil)", "habilitarBotonSwitch()",
                           "RoundButton_Back.Enabled(true)", "cerrarEspera()", "cerrarEsperaConexion()"}));
}

TEST(ConexionClasica, ReferenciaDeLaUnidadEligeLaVarianteDeFirmware)
{
    SeleccionPrueba seleccion;
    auto abs = std::make_shared<TSistema>(3003, "ABS");
    abs->setReferenciaQuorvin(1418);
    seleccion.seleccionarSistema(abs);
    FacadeConSimulador c(R"({"vci": {}, "connection": {"before": ["REF009ABS6-0917"]}})");
    ASSERT_EQ(c.f().conectar(false, nullptr, {"00003"}), 1);
    ASSERT_TRUE(c.hasta([&] { return c.sim().log().contains("TX 00 4F 4B 56 52 54"); }));
    EXPECT_EQ(c.d().referenciaECU, QStringLiteral("ABS6-0917"));
    ASSERT_TRUE(c.d().varianteFW);
    EXPECT_EQ(c.d().varianteFW->getId(), 7);
    EXPECT_EQ(c.g().getEstadoCOM(), ecINFOVARIANTES);
    EXPECT_EQ(c.tramas(), QStringList(kPreparacion) << init(c) << kArranque << rx("141800003000000000")
                                                    << tx("REF009ABS6-0917") << tx("M")
                                                    << FacadeConSimulador::rx(TGestionPeticiones::textoVRT(
                                                           nullptr, c.d().varianteFW))
                                                    << tx("OKVRT"));
}

TEST(ConexionClasica, UnidadDesconocidaYSuMenuDeSeleccionContestadoSolo)
{
    struct Caso {
        const char* conexion;
        QString pantalla;
    } casos[] = {
        {R"({"unknown": 4, "menus": 1})", "frame_InteraccionTotal.configurarTipoGrafico(1)"},
        {R"({"unknown": 5, "interactivity": 1, "menus": 1})", "frame_InteraccionTotal.configurarTipoGrafico(3)"},
        {R"({"unknown": 5, "interactivity": 3, "menus": 1})", "frame_InteraccionTotal.configurarTipoGrafico(3)"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.conexion);
        FacadeConSimulador c(QStringLiteral(R"({"vci": {}, "connection": %1})").arg(k.conexion).toLatin1());
        ASSERT_EQ(c.f().conectar(false, nullptr, {"00003"}), 1);
        ASSERT_TRUE(c.hasta([&] { return c.d().ECUDesconocida; }));
        EXPECT_TRUE(c.llamadas().contains(k.pantalla)) << c.llamadas().join('\n').toStdString();
        // The user goes on; the selection menu of the unknown unit is answered by itself.
        c.f().validar();
        ASSERT_TRUE(c.hasta([&] { return c.g().getEstadoCOM() == ecREPOSO; }));
        EXPECT_FALSE(c.llamadas().contains("cargarMenuSeleccion()"));
        const QStringList t = c.tramas();
        EXPECT_EQ(t.mid(t.size() - 4), (QStringList{rx("VAL"), tx("S0101563"), rx("OPC01"), tx("M")}));
    }
    // A known control unit's menu is shown to the user.
    FacadeConSimulador c(R"({"vci": {}, "connection": {"menus": 1}})");
    ASSERT_EQ(c.f().conectar(false, nullptr, {"00003"}), 1);
    ASSERT_TRUE(c.hasta([&] { return c.d().checkRecibir == 11; }));
    c.pasar(200);
    EXPECT_TRUE(c.llamadas().contains("cargarMenuSeleccion()"));
    EXPECT_EQ(c.g().getEstadoCOM(), ecCONEXION);
}

TEST(ConexionClasica, SinRespuestaSeReintentaCada1500msLuegoOtroMultiplexorYAlFinalError4)
{
    {
        FacadeConSimulador c(R"({"vci": {}, "connection": {"deadMux": ["00001", "00002"]}})");
        const QString inicio = init(c);
        ASSERT_EQ(c.f().conectar(false, nullptr, {"00001", "00002", "00003"}), 1);
        ASSERT_TRUE(c.hasta([&] { return c.g().getEstadoCOM() == ecREPOSO; }, 120000));
        QStringList esperadas = QStringList(kPreparacion) << inicio << kArranque;
        for (const char* mux : {"00001", "00002"})
            for (int i = 0; i < 3; ++i)
                esperadas << rx(QByteArray("0000").append(mux).append("000000000").constData()) << tx("I01514");
        esperadas << rx("000000003000000000") << tx("M");
        EXPECT_EQ(c.tramas(), esperadas);
        // The request goes again 1500 ms after the tick that took the error frame; after the third
        // error frame of a multiplexer code the next code goes at once. Ticks fall every 80 ms from the
        // latest whole interval; the pause gets nested ticks and makes no missed ticks up afterwards.
        const std::vector<int64_t> m = c.momentosDe("0000");
        std::vector<int64_t> pausas;
        for (size_t i = 1; i < m.size(); ++i)
            pausas.push_back(m[i] - m[i - 1]);
        const std::vector<int64_t> esperadasPausas = {1580, 1520, 20, 1580, 1520, 20};
        EXPECT_EQ(pausas, esperadasPausas);
    }
    {
        FacadeConSimulador c(R"({"vci": {}, "connection": {"deadMux": ["00001", "00002"]}})");
        ASSERT_EQ(c.f().conectar(false, nullptr, {"00001", "00002"}), 1);
        ASSERT_TRUE(c.hasta([&] { return desconectado(c); }, 120000));
        // Error 4 with the labels of the error frame, each followed by a blank.
        EXPECT_EQ(c.llamadas().filter("mensajeError"),
                  QStringList{"mensajeError(Error de comunicación,La unidad de control no responde ,4,false)"});
        EXPECT_EQ(c.g().getEstadoCOM(), ecINICIAL);
    }
}

TEST(ConexionClasica, UnaUnidadQueRechazaLaConexionOCallaTrasRechazarlaTerminaEnSuErrorConElEnlaceCerrado)
{
    // A control unit of the vehicle that knows no such parameter answers every request with the error
    // frame (error 4 after the retries); one that refuses once and then stays silent while the VCI still
    // answers the tester frames ends at the connection wait's limit, 3000 ticks from the error frame
    // (error 3). Either way the wait is over, the link closed and the state initial.
    const QString req = rx("000000003000000000");
    const QString rechazo = tx("I01514");
    struct Caso {
        const char* nombre;
        QByteArray escenario;
        QString mensaje;
        QStringList tramas; // after the VCI's start-up
        int64_t desde, hasta; // the clock from the first request to the message
    } casos[] = {
        {"unidad sin ese parametro", R"({"vci": {}, "overview": {"units": [{"reference": 0, "parameters": {"00001": "ok"}}]}})",
         "mensajeError(Error de comunicación,La unidad de control no responde ,4,false)",
         {req, rechazo, req, rechazo, req, rechazo}, 3000, 3400},
        {"rechazo y silencio",
         R"({"vci": {}, "replies": [{"request": "000000003000000000", "times": 1, "reply": ["I01514"]},
                                    {"request": "000000003000000000", "mode": "silence"}]})",
         "mensajeError(Error de conexión,Se ha perdido la conexión con el interface.,3,false)", {req, rechazo, req},
         120000, 120400},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        FacadeConSimulador c(k.escenario);
        const QString inicio = init(c);
        ASSERT_EQ(c.f().conectar(false, nullptr, {"00003"}), 1);
        ASSERT_TRUE(c.hasta([&] { return !c.llamadas().filter("mensajeError").isEmpty(); }, 200000));
        const int64_t mostrado = c.reloj().ms();
        EXPECT_EQ(c.llamadas().filter("mensajeError"), QStringList{k.mensaje});
        const std::vector<int64_t> m = c.momentosDe("0000");
        ASSERT_FALSE(m.empty());
        EXPECT_GE(mostrado - m.front(), k.desde);
        EXPECT_LT(mostrado - m.front(), k.hasta);
        EXPECT_FALSE(c.espera().mostrandoEspera());
        EXPECT_FALSE(c.formulario().panelEsperaConexion);
        EXPECT_TRUE(desconectado(c));
        EXPECT_EQ(c.g().getEstadoCOM(), ecINICIAL);
        c.pasar(200);
        EXPECT_EQ(c.tramas(), QStringList(kPreparacion) << inicio << kArranque << k.tramas);
    }
}

TEST(ConexionClasica, LaTrazaDeLaSesionGuardaLasTramasYLosEstadosEnOrden)
{
    FacadeConSimulador c(R"({"vci": {}, "connection": {"before": ["R01509"]}})");
    const TDispositivoPtr d = c.sesion().hub()->getDispositivo();
    const QString inicio = QString::fromLatin1(TGestionPeticiones::textoINIT(
        0, "0A", d && d->getVersionHardware() == QLatin1String("USD"), c.reloj().now()));
    ASSERT_EQ(c.f().conectar(false, nullptr, {"00003"}), 1);
    ASSERT_TRUE(c.hasta([&] { return c.g().getEstadoCOM() == ecREPOSO; }));
    // The records after the title line and the session's header: the set-up, the process and the
    // states as they change, every frame written (id 2) and read (id 1), and the text of each message
    // handed over (id 5).
    const QStringList t = c.traza();
    qsizetype primero = 1;
    while (primero < t.size() && t[primero].startsWith("Info"))
        ++primero;
    EXPECT_EQ(t.mid(primero),
              (QStringList{
                  R"(Trama tipo=0 nivel=0 id=1 nombre="\u0012\u0000")",
                  R"(Thread tipo=0 nivel=0 id=1 nombre="Conexión" v1="USB" v2="Establecimiento de la Conexión:1")",
                  R"(Proceso tipo=0 nivel=0 id=7 nombre="COMUNICACION_SISTEMA" v1="USB" v3="0" v4="-1" v5="-1" v6="07:08:09" v7="06/05/2026" v8="0")",
                  R"(Estado tipo=0 nivel=0 id=12 nombre="IDENTIFICACIÓN" v4="0")",
                  R"(Trama tipo=0 nivel=0 id=2 nombre=")" + inicio + R"(")",
                  R"(Trama tipo=0 nivel=0 id=1 nombre="I01501")",
                  R"(Trama tipo=0 nivel=0 id=5 nombre="Korvex VCI|#|Número de serie|#|Firmware|#|Hardware|#|#|Bluetooth|4|3")",
                  R"(Trama tipo=0 nivel=0 id=1 nombre="V00AKVX200")",
                  R"(Trama tipo=0 nivel=0 id=1 nombre="V01A120000")",
                  R"(Trama tipo=0 nivel=0 id=1 nombre="V02A3.10")",
                  R"(Trama tipo=0 nivel=0 id=1 nombre="V03AVL8")",
                  R"(Trama tipo=0 nivel=0 id=1 nombre="V04A1.04")",
                  R"(Estado tipo=0 nivel=0 id=1 nombre="CONEXION" v4="0")",
                  R"(Trama tipo=0 nivel=0 id=2 nombre="000000003000000000")",
                  R"(Trama tipo=0 nivel=0 id=1 nombre="R01509")",
                  R"(Trama tipo=0 nivel=0 id=5 nombre="Procesando...|2|4")",
                  R"(Trama tipo=0 nivel=0 id=1 nombre="M")",
                  R"(Estado tipo=0 nivel=0 id=15 nombre="REPOSO" v4="0")",
              }));
}

namespace {

// A wait text "R" and then only the answers to the tester frames, in each state that waits on such a
// text, and a connection request answered by nothing else: the wait ends at its limit of 120 s (from the
// text, or from the request) with the state's error.
struct CasoEsperaR {
    const char* nombre;
    QByteArray escenario;
    bool porcentaje;           // the connection's progress panel is used
    bool textoR;               // the VCI sends the wait text "R01509" ("Procesando...")
    QString panel;             // the text of the wait panel while the wait runs (none: empty); the
                               // connection's progress panel is up while a system is being connected
    bool identificar;          // the process: identification alone, else a system connection
    int32_t error;             // the error raised at the limit
    QString mensaje;           // the message shown, whole
    QStringList traza;         // the records from the wait's start on, the tester frames left out
    TEstadoCOM estado;         // the state after the error
    bool conectado;            // the link still open after the error
    int32_t limite = 3000;     // the wait's limit in ticks of 40 ms
};

void PrintTo(const CasoEsperaR& c, std::ostream* os)
{
    *os << c.nombre;
}

class EsperaTextosR : public ::testing::TestWithParam<CasoEsperaR> {};

const QString kTrazaInicialR = R"(Estado tipo=0 nivel=0 id=0 nombre="INICIAL/FINAL" v4="0")";
// The connection request answered with the frames that follow.
const QByteArray kConexionR =
    R"({"vci": {}, "connection": {}, "replies": [{"request": "000000003000000000", "reply": )";
const QString kError3 = "mensajeError(Error de conexión,Se ha perdido la conexión con el interface.,3,false)";
const QStringList kTrazaError3 = {
    kTrazaInicialR, R"t(Error tipo=0 nivel=0 id=3 nombre="ERROR DE CONEXIÓN CON SISTEMA" v1="TIEMPO EXPIRADO")t",
    kTrazaInicialR};

} // namespace

TEST_P(EsperaTextosR, TerminaALos120sConElErrorDelEstado)
{
    const CasoEsperaR& k = GetParam();
    FacadeConSimulador c(k.escenario, k.porcentaje);
    if (k.identificar)
        ASSERT_EQ(c.f().identificarDispositivo(), 1);
    else
        ASSERT_EQ(c.f().conectar(false, nullptr, {"00003"}), 1);
    // The wait runs (after the text, when one comes): its kind is the error it raises.
    ASSERT_TRUE(c.hasta(
        [&] {
            return c.espera().mostrandoEspera() && c.espera().getTpoMax() == k.limite &&
                   c.espera().getTipoEspera() == k.error &&
                   c.d().etiquetas.contains("Procesando...") == k.textoR;
        },
        10000));
    const int64_t inicio = c.reloj().ms();
    EXPECT_EQ(c.formulario().panelEspera ? c.espera().getTextoEspera() : QString(), k.panel);
    EXPECT_EQ(c.formulario().panelEsperaConexion, k.error == 3);
    const qsizetype trazaAntes = c.traza().size();
    c.olvidar();

    ASSERT_TRUE(c.hasta([&] { return !c.llamadas().filter("mensajeError").isEmpty(); }, k.limite * 40 + 10000));
    // Error 1 stops the live values before its message: "STOP" and its pause of 1 s.
    const int64_t transcurrido = c.reloj().ms() - inicio - (k.error == 1 ? 1000 : 0);
    EXPECT_GE(transcurrido, k.limite * 40);
    EXPECT_LT(transcurrido, k.limite * 40 + 100);
    EXPECT_EQ(c.llamadas().filter("mensajeError"), QStringList{k.mensaje});
    EXPECT_FALSE(c.espera().mostrandoEspera());
    EXPECT_EQ(c.g().getEstadoCOM(), k.estado);
    EXPECT_EQ(c.g().getEstado_Conexion() != comunicacion::NO_CONECTADO, k.conectado);
    c.pasar(200);
    QStringList traza;
    for (const QString& l : c.traza().mid(trazaAntes))
        if (l != R"(Trama tipo=0 nivel=0 id=2 nombre="T")" && l != R"(Trama tipo=0 nivel=0 id=1 nombre="TOK")")
            traza << l;
    EXPECT_EQ(traza, k.traza);
}

INSTANTIATE_TEST_SUITE_P(
    ConexionClasica, EsperaTextosR,
    ::testing::Values(
        CasoEsperaR{"identificacion", R"({"vci": {"before": ["R01509"], "inject": "silence"}})", false, true,
                    "Procesando...", true, 2,
                    "mensajeError(Error de conexión,Se ha perdido la conexión con el interface.,2,false)",
                    {kTrazaInicialR,
                     R"t(Error tipo=0 nivel=0 id=2 nombre="ERROR DE CONEXIÓN CON INTERFACE" v1="TIEMPO EXPIRADO")t",
                     kTrazaInicialR},
                    ecINICIAL, false},
        CasoEsperaR{"reposo", kConexionR + R"(["M", "R01509"]}]})", false, true, "Procesando...", false, 1,
                    "mensajeError(Error de comunicación,Se ha agotado el tiempo de la petición.,1,false)",
                    {R"t(Trama tipo=0 nivel=0 id=2 nombre="STOP")t",
                     R"t(Error tipo=0 nivel=0 id=1 nombre="ERROR DE PETICIÓN" v1="TIEMPO EXPIRADO")t",
                     R"(Estado tipo=0 nivel=0 id=15 nombre="REPOSO" v4="0")"},
                    ecREPOSO, true},
        CasoEsperaR{"conexion", kConexionR + R"(["R01509"]}]})", false, true, "Procesando...", false, 3, kError3,
                    kTrazaError3, ecINICIAL, false},
        CasoEsperaR{"conexionConProgreso", kConexionR + R"(["R01509"]}]})", true, true, "", false, 3, kError3,
                    kTrazaError3, ecINICIAL, false},
        CasoEsperaR{"conexionSinRespuesta", kConexionR + R"([], "mode": "silence"}]})", false, false, "", false, 3, kError3,
                    kTrazaError3, ecINICIAL, false},
        CasoEsperaR{"conexionConProgresoSinRespuesta", kConexionR + R"([], "mode": "silence"}]})", true, false, "", false, 3, kError3,
                    kTrazaError3, ecINICIAL, false}),
    [](const ::testing::TestParamInfo<CasoEsperaR>& i) { return std::string(i.param.nombre); });
