// The adapter's connection of a system: the classic road through the real communication facade against
// korvex-vci-sim; the main window that does not exist yet is a recording stand-in.
#include "host/adapter/AdaptadorActiveX.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "foundation/settings/Unit_Configuracion.h"

#include "common/VentanaPrincipalGrabador.h"
#include "communication/FacadeSimulador.h"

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
    void seleccionar(bool clasico, int32_t tipoSistema = 1, bool systemScan = false)
    {
        auto s = std::make_shared<TSistema>(3003, QStringLiteral("Engine control"));
        s->setReferencia(1221);
        s->setConexionVieja(clasico);
        s->setIdTipoSistema(tipoSistema);
        s->setSystemScan(systemScan);
        gestionSeleccion()->seleccionarSistema(s, false);
        gestionSeleccion()->seleccionarConexion(QStringLiteral("00003"));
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
