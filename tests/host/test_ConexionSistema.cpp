// The adapter's connection of a system: the classic road through the real communication facade against
// korvex-vci-sim; the main window that does not exist yet is a recording stand-in.
#include "host/adapter/AdaptadorActiveX.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "engine/facade/Unit_FDiagDATA_COM.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/Accion.h"
#include "foundation/types/EKorvex.h"
#include "foundation/types/Dispositivo.h"
#include "foundation/types/FuncionDiagnosis.h"
#include "mainwindow/services/FormularioConexion.h"

#include "common/InterfacesDataComGrabadoras.h"
#include "common/VentanaPrincipalGrabador.h"
#include "communication/FacadeSimulador.h"
#include "communication/RegistroPIC.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::test;

namespace {

class ConexionConSimulador {
public:
    explicit ConexionConSimulador(const QByteArray& escenario)
        : c_(escenario), adaptador_(std::make_shared<TAdaptadorActiveX>()),
          ventana_(std::make_shared<VentanaPrincipalGrabador>())
    {
        establecerAdaptadorActiveXHost(adaptador_);
        establecerVentanaPrincipal(ventana_);
        iniciarGestionSeleccion(10);
        c_.olvidar();
    }
    ~ConexionConSimulador()
    {
        establecerGestionSeleccion(nullptr);
        establecerVentanaPrincipal(nullptr);
        establecerAdaptadorActiveXHost(nullptr);
    }
    // A system of the classic road (or the runtime road), selected with its multiplexer codes.
    TSistemaPtr seleccionar(bool clasico, int32_t tipoSistema = 1, bool systemScan = false)
    {
        auto s = std::make_shared<TSistema>(3003, QStringLiteral("Engine control"));
        s->setReferencia(1221);
        s->setConexionVieja(clasico);
        s->setIdTipoSistema(tipoSistema);
        s->setSystemScan(systemScan);
        gestionSeleccion()->seleccionarSistema(s, false);
        gestionSeleccion()->seleccionarConexion(QStringLiteral("00003"));
        return s;
    }

    FacadeConSimulador& c() { return c_; }
    TAdaptadorActiveX& a() { return *adaptador_; }
    VentanaPrincipalGrabador& v() { return *ventana_; }

private:
    FacadeConSimulador c_;
    std::shared_ptr<TAdaptadorActiveX> adaptador_;
    std::shared_ptr<VentanaPrincipalGrabador> ventana_;
};

} // namespace

// The classic road: the connection wait, the running connection ended silently, then the classic
// facade's connection, whose result conectar returns; direct diagnosis only while conectar runs.
TEST(ConexionSistema, CaminoClasicoDevuelveElResultadoDeLaConexionClasica)
{
    ConexionConSimulador k(R"({"vci": {}, "connection": {}})");
    k.seleccionar(true);
    EXPECT_EQ(k.a().conectar(nullptr, true), 1);
    EXPECT_FALSE(k.a().diagDirecta);
    EXPECT_TRUE(k.c().d().checkDiagDirecta);
    ASSERT_TRUE(k.c().hasta([&] { return k.c().g().getEstadoCOM() == ecREPOSO; }));
    EXPECT_EQ(k.v().llamadas, QStringList{"desconectarSilencioso()"});
    QStringList enviadas;
    for (const QString& t : k.c().tramas())
        if (t.startsWith(QLatin1String("RX")))
            enviadas << t;
    // The connection request carries the multiplexer code of the selection.
    EXPECT_TRUE(enviadas.contains(FacadeConSimulador::rx("000000003000000000"))) << enviadas.join(" | ").toStdString();
}

// The developer options are shown before a runtime connection only.
TEST(ConexionSistema, OpcionesDeDesarrolloSoloAntesDelCaminoRuntime)
{
    ConexionConSimulador k(R"({"vci": {}, "connection": {}})");
    k.seleccionar(true);
    k.v().developerMode = true;
    EXPECT_EQ(k.a().conectar(nullptr, false), 1);
    EXPECT_EQ(k.v().llamadas, QStringList{"desconectarSilencioso()"});
}

// The stop of a classic connection: the disconnection request of the classic road.
TEST(ConexionSistema, DesconectarPideLaDesconexion)
{
    ConexionConSimulador k(R"({"vci": {}, "connection": {}})");
    k.seleccionar(true);
    ASSERT_EQ(k.a().conectar(nullptr, false), 1);
    ASSERT_TRUE(k.c().hasta([&] { return k.c().g().getEstadoCOM() == ecREPOSO; }));
    EXPECT_EQ(k.a().desconectar(), 1);
    ASSERT_TRUE(k.c().hasta([&] { return k.c().g().getEstado_Conexion() == comunicacion::NO_CONECTADO; }));
    EXPECT_TRUE(k.c().tramas().contains(FacadeConSimulador::rx("DESCON")));
}

namespace {

// The form's side of a connection: the two fields it resets and its recording callback interfaces.
class FormularioConexionGrabador : public IFormularioConexion {
public:
    void setCodigoPasoActual(int32_t c) override { llamadas << QStringLiteral("setCodigoPasoActual(%1)").arg(c); }
    void setConfiguracionSnapshot(int32_t c) override
    {
        llamadas << QStringLiteral("setConfiguracionSnapshot(%1)").arg(c);
    }
    IErrores_DATA_COMPtr iErrores() override { return errores; }
    IAspectosGraficos_DATA_COMPtr iAspectosGraficos() override { return aspectos; }
    IPasoConexion_DATA_COMPtr iPasoConexion() override { return conexion; }
    IAcciones_DATA_COMPtr accionesTipoAccion() override { return acciones; }
    IDiagnosis_DATA_COMPtr diagnosisFrame() override { return diagnosis; }

    QStringList llamadas;
    std::shared_ptr<ErroresGrabadora> errores = std::make_shared<ErroresGrabadora>();
    std::shared_ptr<AspectosGraficosGrabadora> aspectos = std::make_shared<AspectosGraficosGrabadora>();
    std::shared_ptr<PasoConexionGrabadora> conexion = std::make_shared<PasoConexionGrabadora>();
    std::shared_ptr<AccionesGrabadora> acciones = std::make_shared<AccionesGrabadora>();
    std::shared_ptr<DiagnosisGrabadora> diagnosis = std::make_shared<DiagnosisGrabadora>();
};

// The classic road's fixture with the session facade on top, which loads the installation's runtime:
// the vehicle system scan, the second identification and the runtime connection go through the engine
// to the simulated vehicle.
class ConexionRuntime : public ConexionConSimulador {
public:
    explicit ConexionRuntime(const QByteArray& escenario)
        : ConexionConSimulador(escenario), formulario_(std::make_shared<FormularioConexionGrabador>()),
          runtime_(std::make_unique<TFDiagDATA_COM>(3, QByteArray("(00:1A:7D:DA:71:13)"), 0))
    {
        TFDiagDATA_COM::setISeleccion(iSeleccion);
        establecerFormularioConexion(formulario_);
        c().sesion().hub()->getDispositivo()->setMAC(QStringLiteral("(00:1A:7D:DA:71:13)"));
    }
    ~ConexionRuntime()
    {
        if (gestionDATA_COM())
            gestionDATA_COM()->stopTimer();
        establecerFormularioConexion(nullptr);
        runtime_.reset();
    }
    FormularioConexionGrabador& f() { return *formulario_; }
    // The engine's runtime works on threads of its own in real time: the clock moves in short steps, with
    // messages pumped, until `hecho` or a real-time bound.
    bool esperarMotor(const std::function<bool()>& hecho)
    {
        return esperarHasta([&] { return c().hasta(hecho, 50); }, 30000);
    }
    // The frames the control wrote to the runtime's line (channel 1), as text.
    QStringList peticionesRuntime() const
    {
        QStringList r;
        for (const QString& l : const_cast<ConexionRuntime*>(this)->c().tramas())
            if (l.startsWith(QLatin1String("RX 01 ")))
                r << QString::fromLatin1(QByteArray::fromHex(l.mid(6).toLatin1()));
        return r;
    }

    std::shared_ptr<SeleccionGrabadora> iSeleccion = std::make_shared<SeleccionGrabadora>();

private:
    std::shared_ptr<FormularioConexionGrabador> formulario_;
    std::unique_ptr<TFDiagDATA_COM> runtime_;
};

std::string unir(const QStringList& l)
{
    return l.join(QStringLiteral(" | ")).toStdString();
}

const QByteArray kVehiculo = R"({"vci": {}, "connection": {},
    "vehicle": {"units": [{"mux": "U1", "address": "0", "protocol": "J1939", "vin": "V1", "make": "ACME",
                           "model": "RT", "distance": "1000", "identify": 3, "parameter": "P0"}]}})";

} // namespace

// A system of type 27 is the vehicle system scan, also when it carries the scan's mark: the waits, the
// connection panel, and the scan with the whole parameter list; no parameter file goes to the VCI.
TEST(ConexionSistema, TipoVehicleSystemScanIniciaElScan)
{
    ConexionRuntime k(kVehiculo);
    k.seleccionar(false, TAdaptadorActiveX::kTipoSistemaVehicleSystemScan, true);
    gestionSeleccion()->seleccionarConexiones({QStringLiteral("MVSS"), QStringLiteral("MVSS2")});
    EXPECT_EQ(k.a().conectar(nullptr, true), 0);
    EXPECT_FALSE(k.a().diagDirecta);
    const QString conectando = k.c().sesion().hub()->obtenerMensaje(QStringLiteral("Mensaje_Conectando")) + "..";
    EXPECT_EQ(k.v().llamadas, (QStringList{"desconectarSilencioso()", "mostrarMensajeEspera(3," + conectando + ")",
                                           "actualizarBarraProgresoConexion(1)"}));
    ASSERT_TRUE(k.esperarMotor([&] {
        return !k.f().aspectos->llamadas().filter("cargarSistemasVSS_DataCom").isEmpty() &&
               k.peticionesRuntime().contains(QStringLiteral("DIF"));
    }));
    // The parameter lines joined by a line break; nothing on the classic road (no parameter file).
    EXPECT_EQ(unir(k.peticionesRuntime()),
              "CIF|COM1;00A | MUX|MVSS%0AMVSS2 | SYSCONN| | SOSTATUS|0 | ADV|0 | EXPERT|0|1 | VSS | DIF");
    EXPECT_TRUE(k.c().tramas().filter(QRegularExpression("^RX 00 ")).isEmpty()) << k.c().tramas().join(" | ").toStdString();
    EXPECT_EQ(k.f().errores->llamadas(), QStringList());
}

// A system the scan found (the scan's mark) is identified a second time, with the first multiplexer
// code only and the system's runtime file, MID and SA.
TEST(ConexionSistema, MarcaDelScanIniciaLaSegundaIdentificacion)
{
    ConexionRuntime k(kVehiculo);
    const TSistemaPtr sistema = k.seleccionar(false, 1, true);
    sistema->setReferencia(2302);
    sistema->setReferenciaQuorvin(2302);
    sistema->setDllIndividual(QStringLiteral("rt_brakes"));
    sistema->setSA(QStringLiteral("0"));
    gestionSeleccion()->seleccionarConexiones({QStringLiteral("U1"), QStringLiteral("U2")});
    EXPECT_EQ(k.a().conectar(nullptr, true), 0);
    EXPECT_FALSE(k.a().diagDirecta);
    EXPECT_EQ(k.v().llamadas, QStringList{"desconectarSilencioso()"});
    ASSERT_TRUE(k.esperarMotor([&] {
        return !k.f().aspectos->llamadas().filter("establecerSistemaConcretoSegundaIdentificacion").isEmpty() &&
               k.peticionesRuntime().contains(QStringLiteral("DIF"));
    }));
    EXPECT_EQ(k.f().aspectos->llamadas().filter("establecerSistemaConcretoSegundaIdentificacion"),
              QStringList{"establecerSistemaConcretoSegundaIdentificacion(P0)"});
    EXPECT_EQ(unir(k.peticionesRuntime()),
              "CIF|COM1;00A | SYSCONN| | SOSTATUS|0 | ADV|0 | EXPERT|0|1 | MUX|U1 | SID | VSSID|0|2302|rt_brakes|0|J1939 | DIF");
    EXPECT_TRUE(k.c().tramas().filter(QRegularExpression("^RX 00 ")).isEmpty()) << k.c().tramas().join(" | ").toStdString();
    EXPECT_EQ(k.f().errores->llamadas(), QStringList());
}

// A system of the runtime road: the classic link closed, the form's fields reset, the connection panel
// hidden, the screen's panels disabled on the automatic identification, then the engine's connection
// with the selection's multiplexer code, the system's connection string and the special function -1 (no
// diagnosis function selected); conectar answers 0 although the system connects.
TEST(ConexionSistema, CaminoRuntimeConectaPorElMotorYDevuelveCero)
{
    ConexionRuntime k(R"({"vci": {}, "connection": {},
        "runtime": {"connection": [[{"step": 301}, {"available": {"actions": [3, 1600], "measures": []}},
                                    {"step": 255}]]}})");
    const TSistemaPtr sistema = k.seleccionar(false);
    sistema->setCadenaConexion(QStringLiteral("0A0B0"));
    k.v().frameActual = IDENTIFICACIONAUTOMATICA;
    EXPECT_EQ(k.a().conectar(nullptr, true), 0);
    EXPECT_FALSE(k.a().diagDirecta);
    EXPECT_EQ(TFDiagDATA_COM::getAccionFuncionEspecial(), -1);
    EXPECT_EQ(unir(k.f().llamadas), "setConfiguracionSnapshot(0) | setCodigoPasoActual(0)");
    EXPECT_EQ(unir(k.v().llamadas), "desconectarSilencioso() | setMostrarConexion(false) | Panel_Work.Enabled(false) | "
                                    "Panel_Buttons.Enabled(false) | Panel_BotonesSuperior.Enabled(false)");
    ASSERT_TRUE(k.esperarMotor([&] {
        return TFDiagDATA_COM::consultarVariableConectado() && k.peticionesRuntime().contains(QStringLiteral("USER|0"));
    }));
    // The connection's requests; the engine then goes on with requests of its own (the unit's actions).
    EXPECT_EQ(unir(k.peticionesRuntime().mid(0, 8)),
              "CIF|COM1;00A | MUX|00003 | SYSCONN|%0A%0B | LINK | SOSTATUS|0 | ADV|0 | EXPERT|0|1 | USER|0");
    EXPECT_EQ(k.f().errores->llamadas(), QStringList());
    // Nothing went to the VCI on the classic road.
    EXPECT_TRUE(k.c().tramas().filter(QRegularExpression("^RX 00 ")).isEmpty()) << k.c().tramas().join(" | ").toStdString();
}

// A runtime connection that fails: the engine reports the unit's error to the form, and conectar has
// answered 0 as it always does on the runtime road.
TEST(ConexionSistema, CaminoRuntimeFallidoTambienDevuelveCero)
{
    ConexionRuntime k(R"({"vci": {}, "connection": {}, "runtime": {"connection": [[{"step": 301}, {"error": 11}]]}})");
    k.seleccionar(false)->setCadenaConexion(QStringLiteral("0A0B0"));
    EXPECT_EQ(k.a().conectar(nullptr, false), 0);
    EXPECT_FALSE(k.a().diagDirecta);
    ASSERT_TRUE(k.esperarMotor([&] { return !k.f().errores->llamadas().isEmpty(); }));
    EXPECT_EQ(unir(k.f().errores->llamadas()), "mostrarError_DATA_COM(5)");
    EXPECT_FALSE(TFDiagDATA_COM::consultarVariableConectado());
}

// A connection that an exception ends (the runtime road without its facade) does not leave direct
// diagnosis on for the next connection.
TEST(ConexionSistema, ExcepcionDuranteLaConexionApagaLaDiagnosisDirecta)
{
    ConexionConSimulador k(R"({"vci": {}, "connection": {}})");
    ASSERT_EQ(TFDiagDATA_COM::instancia(), nullptr);
    k.seleccionar(false);
    EXPECT_THROW(k.a().conectar(nullptr, true), EKorvex);
    EXPECT_FALSE(k.a().diagDirecta);
}

// A system with a firmware kind (given to the demo's engine control in this installation): the adapter's
// connection loads the VCI parameter file it names, "Files RXP/Fichero5.zcf" under the installation,
// into the VCI before the classic connection.
TEST(ConexionSistema, UnSistemaConFirmwareCargaSuFicheroDesdeFilesRXP)
{
    ConexionConSimulador k(R"({"vci": {}, "connection": {}, "pic": {}})");
    const QString instalacion = k.c().sesion().instalacion().path();
    {
        const QString nombre = QStringLiteral("firmware_sistema");
        {
            QSqlDatabase bd = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
            bd.setDatabaseName(instalacion + QStringLiteral("x1Korvex1"));
            ASSERT_TRUE(bd.open());
            QSqlQuery q(bd);
            ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO TDB169 (FLD01, FLD02, FLD04) VALUES (3003, 4, -1)")))
                << q.lastError().text().toStdString();
            bd.close();
        }
        QSqlDatabase::removeDatabase(nombre);
    }
    ASSERT_TRUE(QFileInfo(instalacion + "Files RXP").isDir()) << "the installation has no Files RXP folder";
    QFile f(instalacion + "Files RXP/Fichero5.zcf");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(":12 protocol controller\r\n" + registroPIC(0x0000, 0x04, QByteArray::fromHex("00F0")) +
            registroPIC(0x0010, 0x00, QByteArray::fromHex("DEADBEEF")) + registroPIC(0x0000, 0x01, QByteArray()));
    f.close();
    k.seleccionar(true);
    EXPECT_EQ(k.a().conectar(nullptr, true), 1);
    ASSERT_TRUE(k.c().hasta([&] { return k.c().g().getEstadoCOM() == ecREPOSO; }));
    QStringList enviadas;
    for (const QString& t : k.c().tramas())
        if (t.startsWith(QLatin1String("RX")))
            enviadas << t;
    // The file's data record reached the VCI on the loader's channel 0x06, before the connection request.
    const QString datos = QString::fromLatin1(QByteArray("DEADBEEF").toHex(' ').toUpper());
    const QStringList registros = enviadas.filter(datos);
    ASSERT_EQ(registros.size(), 1) << enviadas.join(" | ").toStdString();
    EXPECT_TRUE(registros[0].startsWith("RX 06 ")) << registros[0].toStdString();
    const qsizetype conexion = enviadas.indexOf(FacadeConSimulador::rx("000000003000000000"));
    ASSERT_GE(conexion, 0) << enviadas.join(" | ").toStdString();
    EXPECT_LT(enviadas.indexOf(registros[0]), conexion);
}
