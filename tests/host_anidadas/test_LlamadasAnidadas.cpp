// The control created through its class factory and started on the demo installation, as a host does,
// against korvex-vci-sim on a pseudo-terminal: calls that the host makes from inside another call while
// that call pumps messages (freeKorvexTruck and closeKorvexTruck during a VCI query), the ends of the
// waits on closing, and the calls and properties before the start.
#include "host/Unit_AXKorvex_Truck.h"
#include "host/adapter/AdaptadorActiveX.h"
#include "host/com/ServidorKorvex_Truck.h"
#include "host/frame/MarcoMetodo.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "communication/wait/GestionEspera.h"
#include "foundation/types/Sistema.h"
#include "foundation/utils/GestionEspera.h"
#include "platform/com/ServidorClases.h"
#include "platform/namedlock/NamedLock.h"

#include "common/ControlHost.h"
#include "common/InstalacionPrueba.h"
#include "common/SimuladorVCI.h"
#include "common/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTimer>

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::com;

namespace korvex::com {
void PrintTo(const Variant& v, std::ostream* os)
{
    *os << v.describe().toStdString();
}
} // namespace korvex::com

namespace {

const char* kMAC = "(00:1A:7D:DA:71:13)";

// The lines of a log file from byte `desde` on, without their date and time and without empty lines.
QStringList lineasDesde(const QString& fichero, qint64 desde)
{
    QFile f(fichero);
    QStringList r;
    if (!f.open(QIODevice::ReadOnly))
        return r;
    f.seek(desde);
    for (const QString& l : QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        EXPECT_TRUE(QDateTime::fromString(l.left(19), "dd/MM/yyyy HH:mm:ss").isValid()) << l.toStdString();
        r << l.mid(20);
    }
    return r;
}

class LlamadasAnidadas : public ::testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale::c());
        const QString runtime = carpeta.path() + "run";
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        anterior = QDir::currentPath();
        QDir().mkpath(carpeta.path() + "cwd");
        QDir::setCurrent(carpeta.path() + "cwd");
        control = test::nuevoControl();
        ASSERT_TRUE(control);
    }
    void TearDown() override
    {
        control.reset();
        sim.reset();
        QDir::setCurrent(anterior);
        qunsetenv("XDG_RUNTIME_DIR");
        QLocale::setDefault(QLocale::system());
    }

    HRESULT invocar(const QString& nombre, std::vector<Variant> args, Variant* r, InvokeKind kind = DISPATCH_METHOD)
    {
        int32_t dispid = 0;
        const HRESULT hr = control->getIDOfName(nombre, &dispid);
        return hr != S_OK ? hr : control->invoke(dispid, kind, args, r);
    }
    Variant llamada(const QString& nombre, std::vector<Variant> args = {}, InvokeKind kind = DISPATCH_METHOD)
    {
        Variant r;
        EXPECT_EQ(invocar(nombre, std::move(args), &r, kind), S_OK) << nombre.toStdString();
        return r;
    }
    // The started control on the demo installation, with the simulator's VCI on USB.
    void iniciar(const QByteArray& escenario)
    {
        sim = std::make_unique<test::SimuladorVCI>(demo.path(), escenario);
        ASSERT_EQ(llamada("startKorvexTruck", {Variant::bstr(demo.path()), Variant::i4(1), Variant::i4(0)}),
                  Variant::i4(1));
        llamada("connectionType", {Variant::i4(3)}, DISPATCH_PROPERTYPUT);
        llamada("MACaddress", {Variant::bstr(QLatin1String(kMAC))}, DISPATCH_PROPERTYPUT);
        marcarLog();
    }
    QString logInstalacion() const { return demo.path() + "Log Files/korvexTruck.txt"; }
    void marcarLog() { inicioLog = QFileInfo(logInstalacion()).size(); }
    // The installation log's lines since the last call.
    QStringList lineas()
    {
        const QStringList r = lineasDesde(logInstalacion(), inicioLog);
        marcarLog();
        return r;
    }
    // Runs `nombre` from a timer of the event loop: inside the next call that pumps messages.
    void durante(const QString& nombre, Variant* r)
    {
        QTimer::singleShot(0, [this, nombre, r] { *r = llamada(nombre); });
    }
    // The screen flow's connection of a classic-road system: its 5000-tick connection wait runs.
    static void conectarSistemaClasico()
    {
        auto sistema = std::make_shared<TSistema>(3003, QStringLiteral("Engine control"));
        sistema->setReferencia(1221);
        sistema->setConexionVieja(true);
        sistema->setIdTipoSistema(1);
        gestionSeleccion()->seleccionarSistema(sistema, false);
        gestionSeleccion()->seleccionarConexion(QStringLiteral("00003"));
        adaptadorActiveXHost()->conectar(nullptr, false);
        ASSERT_TRUE(comunicacion::esperaComunicacion()->mostrandoEspera());
    }
    static bool ningunaEspera()
    {
        const comunicacion::TGestionEsperaPtr e = comunicacion::esperaComunicacion();
        return !(e && e->mostrandoEspera()) && !gestionEspera().enEspera();
    }
    static bool vciLibre() { return !platform::NamedLock::isHeld(TMarcoMetodo::kNombreMutex); }

    test::TempFolder carpeta;
    test::InstalacionDemo demo;
    QString anterior;
    std::unique_ptr<test::SimuladorVCI> sim;
    IControlLikePtr control;
    qint64 inicioLog = 0;
};

const QByteArray kEscenario = R"({"vci": {"values": ["KVX200", "45-678-901", "3.21", "VL8", "2.05"]}, "connection": {}})";

} // namespace

// freeKorvexTruck from inside testConnection's wait: the query ends on the session's objects with its
// own result and log block, and only then is the form freed; the VCI lock is released once, at the end.
TEST_F(LlamadasAnidadas, FreeDuranteUnaConsultaEsperaAQueTermine)
{
    iniciar(kEscenario);
    Variant liberado;
    durante("freeKorvexTruck", &liberado);
    EXPECT_EQ(llamada("testConnection"), Variant::i4(1));
    EXPECT_EQ(liberado, Variant::ui1(1));
    EXPECT_EQ(lineas(), (QStringList{"INFO --> freeKorvexTruck: function called",
                                     "INFO --> testConnection: function starts", "RESULT --> testConnection: 1"}));
    EXPECT_EQ(adaptadorActiveXHost(), nullptr);
    EXPECT_TRUE(vciLibre());
    Variant r;
    EXPECT_EQ(invocar("testConnection", {}, &r), E_UNEXPECTED);
    // The host releases the control: nothing of it runs afterwards.
    control.reset();
    QCoreApplication::processEvents();
}

// A host that releases the control right after freeing it, still inside the query's wait: the control
// stays alive until the query has returned.
TEST_F(LlamadasAnidadas, ControlSoltadoDuranteUnaConsultaViveHastaQueTermine)
{
    iniciar(kEscenario);
    Variant liberado;
    QTimer::singleShot(0, [&] {
        liberado = llamada("freeKorvexTruck");
        control.reset();
    });
    Variant r;
    IControlLikePtr propio = control;
    IControlLike* c = propio.get();
    propio.reset();
    int32_t dispid = 0;
    ASSERT_EQ(c->getIDOfName("testConnection", &dispid), S_OK);
    EXPECT_EQ(c->invoke(dispid, DISPATCH_METHOD, {}, &r), S_OK);
    EXPECT_EQ(r, Variant::i4(1));
    EXPECT_EQ(liberado, Variant::ui1(1));
    EXPECT_FALSE(control);
    EXPECT_EQ(AXKorvex_Truck(), nullptr);
}

// closeKorvexTruck ends the connection wait of the communication side as well as the foundation's; from
// inside a query's wait it does its whole work and leaves the VCI lock to the query, which releases it.
TEST_F(LlamadasAnidadas, CloseTerminaTodaEsperaTambienDentroDeUnaConsulta)
{
    iniciar(kEscenario);
    const std::vector<Variant> modeloUsuario = {Variant::i4(-1), Variant::i4(99999999), Variant::i4(99999)};
    ASSERT_EQ(llamada("openKorvexTruck", modeloUsuario), Variant::ui1(1));
    conectarSistemaClasico();
    marcarLog();
    EXPECT_EQ(llamada("closeKorvexTruck"), Variant::ui1(1));
    EXPECT_TRUE(ningunaEspera());
    EXPECT_EQ(lineas(), (QStringList{"INFO --> closeKorvexTruck: function starts",
                                     "INFO --> closeKorvexTruck: firmware communication has been finished properly.",
                                     "INFO --> closeKorvexTruck: frames and panels has been reset correctly.",
                                     "RESULT --> closeKorvexTruck: 1"}));

    // Closing again, from inside testConnection's wait.
    ASSERT_EQ(llamada("openKorvexTruck", modeloUsuario), Variant::ui1(1));
    marcarLog();
    Variant cerrado;
    durante("closeKorvexTruck", &cerrado);
    const Variant r = llamada("testConnection");
    EXPECT_EQ(cerrado, Variant::ui1(1));
    const QStringList l = lineas();
    ASSERT_EQ(l.size(), 6) << l.join('\n').toStdString();
    EXPECT_EQ(l.mid(0, 4), (QStringList{"INFO --> closeKorvexTruck: function starts",
                                        "INFO --> closeKorvexTruck: firmware communication has been finished properly.",
                                        "INFO --> closeKorvexTruck: frames and panels has been reset correctly.",
                                        "RESULT --> closeKorvexTruck: 1"}));
    EXPECT_EQ(l.mid(4), (QStringList{"INFO --> testConnection: function starts",
                                     "RESULT --> testConnection: " + r.toText()}));
    EXPECT_TRUE(ningunaEspera());
    EXPECT_TRUE(vciLibre());
    EXPECT_EQ(llamada("truckVCIbusy"), Variant::i1(-1));
}

// freeVCI ends the connection wait as closing does.
TEST_F(LlamadasAnidadas, FreeVCITerminaLaEsperaDeConexion)
{
    iniciar(kEscenario);
    ASSERT_EQ(llamada("openKorvexTruck", {Variant::i4(-1), Variant::i4(99999999), Variant::i4(99999)}),
              Variant::ui1(1));
    conectarSistemaClasico();
    EXPECT_EQ(llamada("freeVCI"), Variant::ui1(1));
    EXPECT_TRUE(ningunaEspera());
}

// Before the start, in the log the control creates itself (in its current folder, as no installation
// is known yet): each start-guarded method's three lines, and the properties' get and put.
TEST_F(LlamadasAnidadas, AntesDelStart)
{
    const QString log = QDir::currentPath() + "/Log Files/korvexTruck.txt";
    struct Caso {
        const char* metodo;
        std::vector<Variant> args;
    };
    const std::vector<Caso> guardados = {
        {"closeKorvexTruck", {}}, {"freeVCI", {}}, {"getPrintInformation", {}}, {"getHelpContext", {}},
        {"testConnection", {}}, {"getVCI_Voltage", {}}, {"getVCI_MACBluetoothAddress", {}},
        {"startUnits", {Variant::bstr("1;2")}}};
    for (const Caso& c : guardados) {
        SCOPED_TRACE(c.metodo);
        const QString n = QLatin1String(c.metodo);
        const qint64 antes = QFileInfo(log).size();
        EXPECT_EQ(llamada(n, c.args), Variant::i1(-2));
        EXPECT_EQ(lineasDesde(log, antes),
                  (QStringList{"INFO --> " + n + ": function starts",
                               "INFO --> " + n + ": startKorvexTruck function has not been called previously",
                               "RESULT --> " + n + ": -2"}));
    }
    struct Propiedad {
        const char* nombre;
        InvokeKind kind;
        std::vector<Variant> args;
        Variant resultado;
        const char* linea;
    };
    const std::vector<Propiedad> propiedades = {
        {"connectionType", DISPATCH_PROPERTYGET, {}, Variant::i4(0), "RESULT --> Get_connectionType: 0"},
        {"connectionType", DISPATCH_PROPERTYPUT, {Variant::i4(259)}, Variant(), "RESULT --> Set_connectionType: 259"},
        {"connectionType", DISPATCH_PROPERTYGET, {}, Variant::i4(3), "RESULT --> Get_connectionType: 3"},
        {"MACaddress", DISPATCH_PROPERTYGET, {}, Variant::bstr(""), "RESULT --> Get_MACaddress: "},
        {"MACaddress", DISPATCH_PROPERTYPUT, {Variant::bstr(kMAC)}, Variant(), "RESULT --> Set_MACaddress: (00:1A:7D:DA:71:13)"},
        {"MACaddress", DISPATCH_PROPERTYGET, {}, Variant::bstr(kMAC), "RESULT --> Get_MACaddress: (00:1A:7D:DA:71:13)"},
        {"flagDemo", DISPATCH_PROPERTYGET, {}, Variant::i4(0), "RESULT --> Get_flagDemo: 0"},
        {"flagDemo", DISPATCH_PROPERTYPUT, {Variant::i4(1)}, Variant(), "RESULT --> Set_flagDemo: 1"},
        {"flagDemo", DISPATCH_PROPERTYGET, {}, Variant::i4(1), "RESULT --> Get_flagDemo: 1"},
        {"version", DISPATCH_PROPERTYGET, {}, Variant::bstr(""), "RESULT --> Get_version: "},
        {"versionFW", DISPATCH_PROPERTYGET, {}, Variant::bstr(""), "RESULT --> Get_versionFW: "},
    };
    for (const Propiedad& p : propiedades) {
        SCOPED_TRACE(std::string(p.nombre) + (p.kind == DISPATCH_PROPERTYPUT ? " put" : " get"));
        const qint64 antes = QFileInfo(log).size();
        EXPECT_EQ(llamada(QLatin1String(p.nombre), p.args, p.kind), p.resultado);
        EXPECT_EQ(lineasDesde(log, antes), QStringList{QLatin1String(p.linea)});
    }
    // The start's configuration takes the place of the values put before it.
    sim = std::make_unique<test::SimuladorVCI>(demo.path(), kEscenario);
    ASSERT_EQ(llamada("startKorvexTruck", {Variant::bstr(demo.path()), Variant::i4(1), Variant::i4(0)}), Variant::i4(1));
    EXPECT_EQ(llamada("flagDemo", {}, DISPATCH_PROPERTYGET), Variant::i4(0));
}

// A start that fails answers -1 as a fixed code, and its error line names the exception's class; the
// calls after it log in that installation's folder.
TEST_F(LlamadasAnidadas, StartFallidoYLlamadasTrasEl)
{
    test::InstalacionDemo otra;
    QFile::remove(otra.path() + "cfg");
    EXPECT_EQ(llamada("startKorvexTruck", {Variant::bstr(otra.path()), Variant::i4(1), Variant::i4(0)}), Variant::i1(-1));
    const QString log = otra.path() + "Log Files/korvexTruck.txt";
    QStringList l = lineasDesde(log, 0);
    ASSERT_FALSE(l.isEmpty());
    EXPECT_EQ(l.last(), "ERROR --> startKorvexTruck: -1. EKorvex. The settings file " + otra.path() + "cfg does not exist");
    const qint64 antes = QFileInfo(log).size();
    EXPECT_EQ(llamada("getHelpContext"), Variant::i1(-2));
    EXPECT_EQ(lineasDesde(log, antes).size(), 3);
}

// The demo truck's supply voltage through the host: the simulator's default reading, in volts.
TEST_F(LlamadasAnidadas, VoltajeDelCamionDeDemostracion)
{
    QFile f(test::sourceDir() + "/data/sim/demo.json");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    iniciar(f.readAll());
    EXPECT_EQ(llamada("getVCI_Voltage"), Variant::bstr("26.18"));
}
