// A whole vehicle through the session engine as the control drives it: the engine's facade, the
// installation's runtime on the real channel, and korvex-vci-sim on a pseudo-terminal playing the VCI and
// the vehicle's control units. Recording stand-ins take the place of the screens and of the database
// questions the runtime queries answer.
#include "VehiculoPrueba.h"

#include "catalogue/selection/SistemaPresente.h"

#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/utils/Clock.h"
#include "foundation/utils/MessagePump.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace korvex;

using test::kRefAbsVD;
using test::VehiculoConSimulador;

namespace {

// The runtime library's blocking calls wait 3 s here instead of 10: the silent starts these tests play
// then cost 3 s of real time each. Read by the library at its first blocking call.
[[maybe_unused]] const bool kLimiteRuntimeCorto = qputenv("KORVEX_RUNTIME_BLOCK_LIMIT_MS", "3000");

QJsonArray identificaciones(const std::vector<int32_t>& resultados)
{
    QJsonArray a;
    for (int32_t r : resultados)
        a.append(QJsonObject{{"outcome", r}});
    return a;
}

// The comment records of the session trace from record `desde` on, their text only.
QStringList comentarios(size_t desde)
{
    QStringList r;
    for (const QString& s : test::SesionMotor::traza(desde))
        if (s.startsWith("Comentario |"))
            r << s.section(" | ", 2).section(" / ", 0, 0);
    return r;
}

} // namespace

TEST(VehiculoDataCom, TheReconnectionAfterASwitchOffEndsAfterAFixedNumberOfRounds)
{
    struct Caso {
        const char* nombre;
        std::vector<int32_t> vci; // after the connection's own identification; the last repeats
        int32_t sysconn;
        int32_t resultado;
        QStringList errores;
        QStringList comentarios;
        int32_t identificaciones; // of the reconnection
    };
    const QStringList reintentos = {"Reintento Conexión 1 tras error 006", "Reintento Conexión 2 tras error 006",
                                    "Reintento Conexión 3 tras error 006"};
    const QStringList mux = {"COMANDO MX = M1"};
    const std::vector<Caso> casos = {
        {"connected", {0}, 0, 1, {}, mux, 1},
        {"an unknown outcome", {-8}, 0, 0, {}, {}, 1},
        {"no VCI, every round", {-1}, 0, -1,
         {"mostrarError_DATA_COM(17)", "mostrarError_DATA_COM(17)", "mostrarError_DATA_COM(17)"}, {},
         TGestionDATA_COM::kRondasSwitchOff},
        {"no VCI once", {-98, 0}, 0, 1, {"mostrarError_DATA_COM(17)"}, mux, 2},
        {"error 006 four times", {-99}, 0, -1, {"mostrarError_DATA_COM(6)"}, reintentos, 4},
        {"error 006 once", {-99, 0}, 0, 1, {}, QStringList{reintentos[0]} + mux, 2},
        {"the system may not be accessed", {0}, -1, -1, {"mostrarErrorVCI_DATA_COM(46)"}, mux, 1},
        {"no answer to the connection string", {0}, -2, -1, {"mostrarErrorVCI_DATA_COM(6)"}, mux, 1},
        {"error 25", {-100}, 0, -1, {"mostrarError_DATA_COM(25)"}, {}, 1},
        // The runtime's -6 is not the engine's -6 (that one is a variant failure, never after a switch-off).
        {"the runtime's -6", {-6}, 0, 0, {}, {}, 1},
    };
    for (const Caso& k : casos) {
        std::vector<int32_t> vci{0};
        vci.insert(vci.end(), k.vci.begin(), k.vci.end());
        // The connection's own string is answered 0; the reconnection's as the case says.
        VehiculoConSimulador s(QJsonObject{{"runtime", QJsonObject{{"identification", identificaciones(vci)},
                                                                   {"sysconn", k.sysconn}}}});
        ASSERT_EQ(s.conectar(), 0) << k.nombre;
        TGestionDATA_COM& m = s.motor();
        const int antes = s.lineas().filter("RX CIF").size();
        s.errores->olvidar();
        const size_t desde = test::SesionMotor::registrosTraza();
        EXPECT_EQ(m.reconectarTrasSwitchOff(), k.resultado) << k.nombre;
        EXPECT_EQ(s.errores->llamadas(), k.errores) << k.nombre;
        EXPECT_EQ(comentarios(desde).filter(QRegularExpression("^(Reintento|COMANDO)")), k.comentarios) << k.nombre;
        EXPECT_EQ(s.lineas().filter("RX CIF").size() - antes, k.identificaciones) << k.nombre;
        if (k.resultado == 1) {
            // The connection string as bytes, the odd last digit left out.
            EXPECT_EQ(s.lineas().filter("SYSCONN|").last(), "RX SYSCONN|%0A%0B") << k.nombre;
        }
    }
}

namespace {

// The main form of the scan: a trade name per record, its kind by the record's model; the selection's
// answer to an identification marks the trade name identified (1).
class AspectosVehiculo : public test::AspectosGraficosGrabadora {
public:
    int32_t vehicleSystemScanDataCom(const QString& sistPre, const QString& numErrores, const QString& fabricante,
                                     const QString& vin, const QString& modeloSistema, const QString& distancia,
                                     TDenominacionComercialPtr& den, QString& VINSel, QString& dist) override
    {
        test::AspectosGraficosGrabadora::vehicleSystemScanDataCom(sistPre, numErrores, fabricante, vin, modeloSistema,
                                                                  distancia, den, VINSel, dist);
        const int32_t id = 100 + vin.section('-', 1).toInt();
        const bool j1708 = vin.startsWith("J1708");
        auto s = std::make_shared<TSistemaAmericano>(id, QStringLiteral("S%1").arg(id));
        s->setProtocolo(j1708 ? "J1708" : "J1939");
        s->setReferencia(j1708 ? 2301 : 2302);
        s->setReferenciaQuorvin(j1708 ? 2301 : 2302);
        s->setSystemScan(modeloSistema != "OTHER");
        den = std::make_shared<TDenominacionComercial>(id, QStringLiteral("D%1").arg(id));
        den->setSistema(s);
        den->setIdentificacion(modeloSistema == "MODEL" ? 2 : 0);
        return 0;
    }
};

class SeleccionVehiculo : public test::SeleccionGrabadora {
public:
    int32_t establecerSistemaConcreto(TDenominacionComercialPtr& den, const QString& parametro, bool& navistar) override
    {
        test::SeleccionGrabadora::establecerSistemaConcreto(den, parametro, navistar);
        if (den && !parametro.isEmpty())
            den->setIdentificacion(1);
        return 0;
    }
};

// Eight control units on J1708 and J1939: VIN "<protocol>-<unit>", every kind of answer.
QJsonArray unidadesVehiculo()
{
    struct U {
        const char* direccion;
        const char* protocolo;
        const char* modelo;
        int32_t identificar;
    };
    const U us[] = {{"128", "J1708", "RT", 3},   {"0", "J1939", "RT", 3},     {"136", "J1708", "MODEL", 3},
                    {"11", "J1939", "RT", 5},    {"130", "J1708", "RT", 6},   {"3", "J1939", "OTHER", 3},
                    {"140", "J1708", "RT", 3},   {"3", "J1939", "MODEL", 3},  {"", "", "-", 3}};
    QJsonArray a;
    int i = 0;
    for (const U& u : us) {
        a.append(QJsonObject{{"mux", QStringLiteral("U%1").arg(i)},
                             {"address", u.direccion},
                             {"protocol", u.protocolo},
                             {"vin", QStringLiteral("%1-%2").arg(u.protocolo).arg(i)},
                             {"make", i % 2 ? "-" : "ACME"},
                             {"model", u.modelo},
                             {"distance", QString::number(1000 * (i + 1))},
                             {"identify", u.identificar},
                             {"parameter", QStringLiteral("P%1").arg(u.direccion)}});
        ++i;
    }
    return a;
}

} // namespace

TEST(VehiculoDataCom, TheScanListsEveryUnitIdentifiesThemAndGroupsTheTwins)
{
    VehiculoConSimulador s(QJsonObject{{"vehicle", QJsonObject{{"units", unidadesVehiculo()}}}});
    auto aspectos = std::make_shared<AspectosVehiculo>();
    auto seleccion = std::make_shared<SeleccionVehiculo>();
    TFDiagDATA_COM::setISeleccion(seleccion);
    TGestionDATA_COM& m = s.motor();
    const size_t desde = test::SesionMotor::registrosTraza();
    EXPECT_EQ(TFDiagDATA_COM::iniciarVehicleSystemScan("MVSS", s.errores, aspectos, true), 0);
    ASSERT_TRUE(s.esperar([&] { return !aspectos->llamadas().filter("cargarSistemasVSS_DataCom").isEmpty(); }));
    EXPECT_EQ(s.errores->llamadas(), QStringList());
    EXPECT_EQ(m.finalizado, 9);
    // 50 trade-name entries, of which the nine units' come first.
    ASSERT_EQ(m.denominacionesComercialesVSS.size(), 50u);
    EXPECT_FALSE(m.actualizarVehicleSystemScan);

    // Every unit the catalogue knows reached the main form (MID 140 is unknown, unit 8 has no MID/SA; unit
    // 4 is asked again for its new parameter); the runtime was asked to identify the four that need it,
    // with the reference and file the engine wrote.
    EXPECT_EQ(aspectos->llamadas().filter("vehicleSystemScanDataCom").join("\n").toStdString(),
              "vehicleSystemScanDataCom(1100, 0, ACME, J1708-0, RT, 1000, nil, , )\n"
              "vehicleSystemScanDataCom(1101, 0, , J1939-1, RT, 2000, nil, , )\n"
              "vehicleSystemScanDataCom(1418, 0, ACME, J1708-2, MODEL, 3000, nil, , )\n"
              "vehicleSystemScanDataCom(1102, 0, , J1939-3, RT, 4000, nil, , )\n"
              "vehicleSystemScanDataCom(1408, 0, ACME, J1708-4, RT, 5000, nil, , )\n"
              "vehicleSystemScanDataCom(1408, 0, , J1939-5, OTHER, 6000, nil, , )\n"
              "vehicleSystemScanDataCom(1408, 0, , J1939-7, MODEL, 8000, nil, , )\n"
              "vehicleSystemScanDataCom(1408, 0, ACME, J1708-4, RT, 5000, nil, , )");
    QStringList ids = s.lineas().filter("RX VSSID|");
    ids.sort();
    EXPECT_EQ(ids.join("\n").toStdString(),
              "RX VSSID|0|2301|rt_engine|128|J1708\nRX VSSID|1|2302|rt_brakes|0|J1939\n"
              "RX VSSID|3|2302|rt_brakes|11|J1939\nRX VSSID|4|2301|rt_engine|130|J1708");
    QStringList concretos = seleccion->llamadas().filter("establecerSistemaConcreto");
    concretos.sort();
    EXPECT_EQ(concretos.join("\n").toStdString(),
              "establecerSistemaConcreto(obj, , false)\nestablecerSistemaConcreto(obj, P0, false)\n"
              "establecerSistemaConcreto(obj, P128, false)\nestablecerSistemaConcreto(obj, P130, false)");
    EXPECT_EQ(aspectos->llamadas().filter("cargarSistemasVSS_DataCom").join("\n").toStdString(),
              "cargarSistemasVSS_DataCom(, J1708-0|J1939-1|J1708-2|J1939-3|J1708-4|J1939-5|J1708-6|J1939-7|-8, "
              "1000|2000|3000|4000|5000|6000|7000|8000|9000, false, , false)");
    // The engine's side of the link: the multiplexer code and the scan's connection string (the demo's
    // string of the scan system), the scan's start, the end.
    // The disconnection is not answered: it is in the simulator's log once the VCI has read it.
    ASSERT_TRUE(s.esperar([&] { return s.lineas().contains("RX DIF"); }));
    const QStringList enviadas = s.lineas().filter(QRegularExpression("^RX (MUX|VSS\\b|VSS\\||DIF)"));
    EXPECT_EQ(enviadas.join("\n").toStdString(), "RX MUX|MVSS\nRX VSS\nRX DIF");
    const QStringList comentariosScan = comentarios(desde).filter(QRegularExpression("^(Registro|Estado|Status)"));
    // The first pass record by record, each with the data texts of the records read before it.
    const QStringList cabeceras = {". Escribimos referencia 2301 y dll rt_engine.",
                                   ". Escribimos referencia 2302 y dll rt_brakes.",
                                   " identificado por modelo.",
                                   ". Escribimos referencia 2302 y dll rt_brakes.",
                                   ". Escribimos referencia 2301 y dll rt_engine.",
                                   " no hemos obtenido la referencia.",
                                   " no hemos obtenido la referencia, MID/SA vacío.",
                                   " identificado por modelo.",
                                   " no hemos obtenido la referencia, MID/SA vacío."};
    QStringList esperados;
    QString datos;
    const QJsonArray us = unidadesVehiculo();
    for (qsizetype i = 0; i < us.size(); ++i) {
        const QJsonObject u = us[i].toObject();
        const auto sin = [](const QString& t) { return t == "-" ? QString() : t; };
        datos += "MID/SA:" + u["address"].toString() + ",Protocolo:" + u["protocol"].toString() +
                 ",VIN:" + u["vin"].toString() + ",Fabricante:" + sin(u["make"].toString()) +
                 ",Modelo:" + sin(u["model"].toString()) + ",DistanciaRecorrida:" + u["distance"].toString() + ",";
        esperados << QStringLiteral("Registro %1").arg(i) + cabeceras[i] + " Datos: " + datos;
    }
    ASSERT_EQ(comentariosScan.size(), 9 + 4 + 1);
    EXPECT_EQ(comentariosScan.mid(0, 9).join("\n").toStdString(), esperados.join("\n").toStdString());
    // The runtime's answers in the order they came, then the end.
    QStringList respuestas = comentariosScan.mid(9, 4);
    respuestas.sort();
    EXPECT_EQ(respuestas.join("\n").toStdString(),
              "Estado 6 (caso especial parámetros), Registro 4: Parámetro:P130\nRegistro 0: Parámetro:P128\n"
              "Registro 1: Parámetro:P0\nRegistro 3: Estado 5 (error");
    EXPECT_EQ(comentariosScan.last(), "Status Vehicle System Scan=1: Finalizado");

    // The J1708 unit 0 and its J1939 twin 1, both identified: one combined trade name.
    auto grupo = std::make_shared<TLista>();
    grupo->setElemento(m.denominacionesComercialesVSS[1]);
    grupo->setElemento(m.denominacionesComercialesVSS[0]);
    TDenominacionComercialPtr d;
    EXPECT_EQ(TFDiagDATA_COM::realizarAgrupacionesDenComercialesVSS(grupo, d), 1);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->getId(), -100);
    EXPECT_EQ(d->getIdentificacion(), 11);
    // Two trade names identified by model (2), one per protocol: combined as 12.
    auto porModelo = std::make_shared<TLista>();
    porModelo->setElemento(m.denominacionesComercialesVSS[2]);
    porModelo->setElemento(m.denominacionesComercialesVSS[7]);
    EXPECT_EQ(TFDiagDATA_COM::realizarAgrupacionesDenComercialesVSS(porModelo, d), 1);
    EXPECT_EQ(d->getId(), -102);
    EXPECT_EQ(d->getIdentificacion(), 12);
    // One unidentified (0) and one not found (4): the last one that is not 0.
    auto otros = std::make_shared<TLista>();
    otros->setElemento(m.denominacionesComercialesVSS[3]);
    otros->setElemento(m.denominacionesComercialesVSS[5]);
    EXPECT_EQ(TFDiagDATA_COM::realizarAgrupacionesDenComercialesVSS(otros, d), 1);
    EXPECT_EQ(d, m.denominacionesComercialesVSS[5]);
    EXPECT_EQ(d->getIdentificacion(), 4);
}

// The VCI never answers the scan's start: the runtime gives up after its own wait and raises the lost
// connection. However soon a tick comes after the start (here the wait message lets the events in, as a
// form that paints does), the error is the scan's: the scan stops and the error is shown as a scan error.
class AspectosQueBombean : public AspectosVehiculo {
public:
    void mostrarMensajeEspera(int32_t configEspera, const QString& sms) override
    {
        AspectosVehiculo::mostrarMensajeEspera(configEspera, sms);
        if (configEspera == 3)
            MessagePump::esperar(300);
    }
};

TEST(VehiculoDataCom, AScanWhoseStartIsNeverAnsweredEndsInTheScansError)
{
    VehiculoConSimulador s(QJsonObject{
        {"vehicle", QJsonObject{{"units", unidadesVehiculo()}}},
        {"replies", QJsonArray{QJsonObject{
                        {"channel", 1}, {"request", "VSS"}, {"match", "exact"}, {"times", 1}, {"mode", "silence"}}}}});
    auto aspectos = std::make_shared<AspectosQueBombean>();
    TFDiagDATA_COM::setISeleccion(std::make_shared<SeleccionVehiculo>());
    EXPECT_EQ(TFDiagDATA_COM::iniciarVehicleSystemScan("MVSS", s.errores, aspectos, true), 0);
    ASSERT_TRUE(s.esperar([&] { return !s.errores->llamadas().isEmpty(); }, 60000));
    EXPECT_EQ(s.errores->llamadas(), QStringList{"mostrarErrorVSS_DATA_COM(6)"});
    EXPECT_FALSE(s.motor().actualizarVehicleSystemScan);
}

TEST(VehiculoDataCom, TheSecondIdentificationAsksTheOneUnitAgain)
{
    VehiculoConSimulador s(QJsonObject{{"vehicle", QJsonObject{{"units", unidadesVehiculo()}}}});
    TGestionDATA_COM& m = s.motor();
    s.iSeleccion->cadenaConexionVSS = "0A0B";
    const size_t desde = test::SesionMotor::registrosTraza();
    EXPECT_EQ(TFDiagDATA_COM::iniciarSegundaIdentificacionVehicleSystemScan("U1", 2302, "rt_brakes", "", "0", s.errores,
                                                                         s.aspectos, false),
              0);
    ASSERT_TRUE(s.esperar([&] {
        return !s.aspectos->llamadas().filter("establecerSistemaConcretoSegundaIdentificacion").isEmpty();
    }));
    EXPECT_EQ(s.aspectos->llamadas().filter("establecerSistemaConcretoSegundaIdentificacion"),
              QStringList{"establecerSistemaConcretoSegundaIdentificacion(P0)"});
    EXPECT_EQ(m.parametro, "P0");
    EXPECT_EQ(s.lineas().filter(QRegularExpression("^RX (SYSCONN|MUX|SID|VSSID)")).join("\n").toStdString(),
              "RX SYSCONN|%0A%0B\nRX MUX|U1\nRX SID\nRX VSSID|0|2302|rt_brakes|0|J1939");
    EXPECT_EQ(comentarios(desde).filter(QRegularExpression("^(Registro|Status|COMANDO)")).join("\n").toStdString(),
              "COMANDO MX = U1\n"
              "Registro 0. Escribimos referencia 2302 y dll rt_brakes. Datos:MID/SA:0,Protocolo:J1939.\n"
              "Registro 0: Parámetro:P0\n"
              "Status Vehicle System Scan (Segundas Identificaciones)=1: Finalizado");
}

TEST(VehiculoDataCom, ASecondIdentificationWhoseStartIsNeverAnsweredEndsInTheScansError)
{
    VehiculoConSimulador s(QJsonObject{
        {"vehicle", QJsonObject{{"units", unidadesVehiculo()}}},
        {"replies", QJsonArray{QJsonObject{
                        {"channel", 1}, {"request", "SID"}, {"match", "exact"}, {"times", 1}, {"mode", "silence"}}}}});
    TGestionDATA_COM& m = s.motor();
    s.iSeleccion->cadenaConexionVSS = "0A0B";
    EXPECT_EQ(TFDiagDATA_COM::iniciarSegundaIdentificacionVehicleSystemScan("U1", 2302, "rt_brakes", "", "0", s.errores,
                                                                         s.aspectos, false),
              0);
    ASSERT_TRUE(s.esperar([&] { return !s.errores->llamadas().isEmpty(); }, 60000));
    // Stopped in the runtime and shown on the scan's screen, not as an error of a connected system.
    EXPECT_EQ(s.errores->llamadas(), QStringList{"mostrarErrorVSS_DATA_COM(6)"});
    EXPECT_FALSE(m.actualizarSegundaIdentificacionVehicleSystemScan);
    ASSERT_TRUE(s.esperar([&] { return !s.lineas().filter("RX SIDSTOP").isEmpty(); }, 5000))
        << s.lineas().join("\n").toStdString();
}

TEST(VehiculoDataCom, AnOverviewReadsAndClearsTheFaultsOfEveryUnit)
{
    // The fault reading: an information step the engine confirms by itself, the fault list, the end. The
    // clearing: a confirmation step, the end; unit U2 loses its link while clearing (error 13); the fault
    // reading of U1 waits for an answer, so its clearing cancels it first.
    const QJsonArray lectura{QJsonObject{{"step", 1000}}, "event", QJsonObject{{"step", 254}}, QJsonObject{{"step", 255}}};
    const QJsonArray espera{QJsonObject{{"step", 1001}}, "event", QJsonObject{{"step", 255}}};
    const QJsonArray borrado{QJsonObject{{"step", 245}}, "event", QJsonObject{{"step", 255}}};
    const QJsonArray borradoFallido{QJsonObject{{"step", 245}}, "event", QJsonObject{{"error", 13}}};
    QJsonArray unidades;
    for (int i = 0; i < 8; ++i)
        unidades.append(QJsonObject{
            {"mux", QStringLiteral("U%1").arg(i)},
            {"address", QString::number(128 + i)},
            {"protocol", i % 2 ? "J1939" : "J1708"},
            {"actions", QJsonObject{{"3", i == 1 ? espera : lectura}, {"1600", i == 2 ? borradoFallido : borrado}}}});
    // The VCI is still starting (-5): the engine waits for it and identifies it again.
    VehiculoConSimulador s(QJsonObject{
        {"runtime", QJsonObject{{"identification", identificaciones({-5, 0})}}},
        {"vehicle", QJsonObject{{"units", unidades}, {"waitIdentification", 0}}}});
    s.consultas->pasos = {{1000, 1}, {1001, 5}, {254, 0}, {245, 1}};
    TGestionDATA_COM& m = s.motor();
    const size_t desde = test::SesionMotor::registrosTraza();
    EXPECT_EQ(TFDiagDATA_COM::conectarVCISystemOverview(QStringLiteral("Overview"), s.errores, s.aspectos), 0);
    EXPECT_EQ(comentarios(desde).filter("Wait Identification").join("\n").toStdString(), "Wait Identification: 0");

    QStringList resultados;
    for (int i = 0; i < 8; ++i) {
        TFDiagDATA_COM::setConectadoOverview(0);
        ASSERT_EQ(TFDiagDATA_COM::conectarSistemaByOverview(kRefAbsVD, kRefAbsVD, 3003,
                                                            QStringLiteral("U%1").arg(i).toLatin1(), s.acciones,
                                                            s.conexion, s.errores, s.aspectos,
                                                            QStringLiteral("Unit %1").arg(i), 1, s.diagnosis, "", 0,
                                                            "", "", -1, "0A0B", 0, false),
                  0);
        ASSERT_TRUE(s.esperar([&] { return m.conectadoSistemaOverview != 0; })) << i;
        QString r = QStringLiteral("U%1: connected %2").arg(i).arg(m.conectadoSistemaOverview);
        if (i == 1) {
            TAccionPtr a;
            EXPECT_EQ(m.realizarDiagnosisSystemOverview(a, nullptr), 1);
            ASSERT_TRUE(s.esperar([&] { return s.consultas->llamadas().contains(QStringLiteral("obtenerPaso(%1, 1001)").arg(m.iddAccion)); }));
            r += ", reading waits";
        } else {
            TAccionPtr a;
            TFDiagDATA_COM::realizarDiagnosisOverview(a, nullptr);
            r += QStringLiteral(", faults %1").arg(m.erroresDisponibles);
        }
        r += QStringLiteral(", cleared %1").arg(TFDiagDATA_COM::realizarBorradoErroresOverview());
        EXPECT_FALSE(m.borradoDiagnosisOverview);
        EXPECT_EQ(TFDiagDATA_COM::desconectarSistemaOverview(), 0);
        resultados << r;
    }
    // Connected with an ECU reference the database does not know (3); the fault list of the 254 step is ready (1);
    // U2's clearing failed.
    EXPECT_EQ(resultados.join("\n").toStdString(),
              "U0: connected 3, faults 1, cleared 1\nU1: connected 3, reading waits, cleared 1\n"
              "U2: connected 3, faults 1, cleared -3\nU3: connected 3, faults 1, cleared 1\n"
              "U4: connected 3, faults 1, cleared 1\nU5: connected 3, faults 1, cleared 1\n"
              "U6: connected 3, faults 1, cleared 1\nU7: connected 3, faults 1, cleared 1");
    EXPECT_EQ(s.errores->llamadas(), QStringList());
    // Every unit: selected, connected, its fault reading with the information step confirmed, its
    // clearing confirmed; the cancelled reading of U1 answered by CANCEL before its clearing.
    QString esperado = "RX CIF|COM1;00A\nRX WID\nRX CIF|COM1;00A\n";
    for (int i = 0; i < 8; ++i)
        esperado += QStringLiteral("RX MUX|U%1\nRX ACT|3\n").arg(i) + (i == 1 ? "" : "RX EVT|1|\n") +
                    "RX EVT|2|\nRX ACT|1600\nRX EVT|1|\nRX DISSYS|0\n";
    esperado.chop(1);
    EXPECT_EQ(s.lineas().filter(QRegularExpression("^RX (MUX|ACT|EVT|DISSYS|CIF|WID)")).join("\n").toStdString(),
              esperado.toStdString());
    // U2's clearing ended by the runtime's error 13 (the engine's 51).
    EXPECT_EQ(comentarios(desde).filter("Error de comunicación").join("\n").toStdString(),
              "Error de comunicación 51 al realizar borrado de errores");
}

TEST(VehiculoDataCom, SnapshotCommandsZeroToFourWriteTheMasterFile)
{
    VehiculoConSimulador s(QJsonObject{{"vehicle", QJsonObject{{"units", QJsonArray{}}}}});
    TConfiguracion::instancia()->setFicheroRTCOM(true);
    TGestionDATA_COM& m = s.motor();
    TGestionComunicacionXELNIndividual& x = *m.gComunicacionXELNIndividual;
    const size_t desde = test::SesionMotor::registrosTraza();
    // Command 0 with the overview's VCI connection: the master file starts with its header; every line of
    // the link follows, its separators escaped.
    ASSERT_EQ(TFDiagDATA_COM::conectarVCISystemOverview(QStringLiteral("Overview"), s.errores, s.aspectos), 0);
    QFile maestro(s.c().sesion().instalacion().path() + "SnapshotFiles/snapShotMaster.txt");
    const auto contenido = [&maestro] {
        maestro.open(QIODevice::ReadOnly);
        const QString t = QString::fromLatin1(maestro.readAll());
        maestro.close();
        return t.toStdString();
    };
    const std::string cabecera = "SNAPSHOT " + gestionLog()->getNombreRTCom().toStdString() + "\n";
    EXPECT_EQ(contenido(), cabecera + "TX CIF%7CCOM1;00A\nRX CIF_R%7C0%7CKVX200%7C120000%7C000123%7C3.10%7C1.04%7C0\n");
    // The other commands each after the runtime's pause of 5 s, on a clock that does not make the test wait.
    auto reloj = std::make_shared<ManualClock>();
    ScopedClock instalado(reloj);
    TFDiagDATA_COM::sendCommandSnapshot(2);
    x.setMux("P"); // paused: not recorded
    TFDiagDATA_COM::sendCommandSnapshot(1);
    x.setMux("Q");
    EXPECT_TRUE(s.esperar([&] { return s.lineas().contains("RX MUX|Q"); }));
    EXPECT_EQ(contenido(), cabecera + "TX CIF%7CCOM1;00A\nRX CIF_R%7C0%7CKVX200%7C120000%7C000123%7C3.10%7C1.04%7C0\n"
                                      "TX SNAP%7C2\nTX MUX%7CQ\n");
    TFDiagDATA_COM::sendCommandSnapshot(3); // emptied
    x.setMux("R");
    TFDiagDATA_COM::sendCommandSnapshot(4); // closed
    x.setMux("S");
    EXPECT_TRUE(s.esperar([&] { return s.lineas().contains("RX MUX|S"); }));
    EXPECT_EQ(contenido(), "TX MUX%7CR\nTX SNAP%7C4\n");
    EXPECT_EQ(comentarios(desde).filter("SNAPSHOT").join("\n").toStdString(),
              "SNAPSHOT INICIADO--> COMMAND=0\nSNAPSHOT PAUSADO--> COMMAND=2\nCONTINUAR SNAPSHOT--> COMMAND=1\n"
              "SNAPSHOT RESETEADO--> COMMAND=3\nSNAPSHOT STOP--> COMMAND=4");
    EXPECT_EQ(s.iSeleccion->llamadas().filter(QRegularExpression("Snapshot")).join("\n").toStdString(),
              "habilitarPanelSnapshot()\nsetTextoSnapshot(2)\nsetTextoSnapshot(1)\nsetTextoSnapshot(3)\n"
              "setTextoSnapshot(4)");
    EXPECT_GE(reloj->ms(), 4 * 5000);

    // The panel's play button: a new file at once, with its header, recording again.
    const QString nuevo = s.c().sesion().instalacion().path() + "SnapshotFiles/nuevo.txt";
    const QByteArray ruta = nuevo.toUtf8();
    const int64_t antes = reloj->ms();
    TFDiagDATA_COM::setNuevoFicheroSnapshot(true);
    EXPECT_TRUE(TFDiagDATA_COM::getNuevoFicheroSnapshot());
    TFDiagDATA_COM::sendCommandSnapshotNewFile(0, ruta.constData(), int32_t(ruta.size()), "Nuevo", 5);
    EXPECT_EQ(reloj->ms(), antes);
    x.setMux("T");
    EXPECT_TRUE(s.esperar([&] { return s.lineas().contains("RX MUX|T"); }));
    QFile f(nuevo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().toStdString(), "SNAPSHOT Nuevo\nTX MUX%7CT\n");
}
