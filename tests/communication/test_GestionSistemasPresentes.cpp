// The present systems, the present actions, the variants and the VCI's address end to end: the control
// as it starts (facade, selection manager, recording main form and host adapter) against korvex-vci-sim
// on a pseudo-terminal; the requests the simulated VCI received and the calls on the main form are
// compared whole.
#include "catalogue/queries/Unit_AccionDAO.h"
#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "foundation/types/DenominacionComercial.h"
#include "communication/errors/GestionErrores.h"
#include "communication/states/GestionAccionesPresentes.h"
#include "foundation/types/Accion.h"
#include "foundation/types/Nodo.h"

#include "ClasicoPrueba.h"

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::test;

namespace {

// tester: the answer to the tester frame ("null": a VCI that answers nothing at all).
QByteArray escenarioSistemasPresentes(const QString& systems, const QString& tester = QStringLiteral(R"("TOK")"))
{
    return QStringLiteral(R"({"port": "USB", "setup": "ok", "tester": %2, "systems": {%1}})")
        .arg(systems, tester)
        .toLatin1();
}

// Connected and idle, as after a system scan that kept the connection.
void enReposo(ClasicoConSimulador& c, TProcesoCOM proceso = pcVCI)
{
    ASSERT_EQ(c.g().iniciarConexion(3, false), 1);
    c.g().setProcesoCOM(proceso, QByteArray(), false, -1, -1);
    c.g().setEstadoCOM(ecREPOSO, -1, QString(), QString(), QString());
    c.olvidar();
}

const QStringList kCierre = {"cerrarFrameMostradoComunicacion(true)", "resetearDesconexion()"};

} // namespace

// The decision on a detected system waits for the VCI's disconnect; without a trade name to resolve it
// nothing is found, and demo mode never detects.
TEST(GestionSistemasPresentes, ResultadoTrasLaDesconexion)
{
    struct Caso {
        const char* nombre;
        const char* deteccion;
        bool demo;
        QString accion;
        QString mensaje;
    };
    const Caso casos[] = {
        {"SPC, nothing found", "SPC05ABCDE", false, "000000003000000000",
         "mostrarMensajeInformacion(Ninguna unidad de control concreta corresponde a la respuesta de la identificación.,false,false)"},
        {"SPCD, nothing found", "SPCD05ABCDE", false, "000000003000000000",
         "mostrarMensajeInformacion(Ninguna unidad de control concreta corresponde a la respuesta de la identificación.,false,false)"},
        {"SPC in demo mode", "SPC05ABCDE", true, "000000003000000001",
         "mostrarMensajeInformacion([mensaje_NoPosModoDemo],false,false)"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        ClasicoConSimulador c(escenarioSistemasPresentes(QStringLiteral(R"("detect": "%1")").arg(caso.deteccion)));
        enReposo(c);
        c.f().setModoDemo(caso.demo);
        EXPECT_EQ(c.f().detectarSistemasPresentes({"00003"}), 1);
        ASSERT_TRUE(c.reloj().hasta([&] { return c.g().getEstado_Conexion() == NO_CONECTADO; }));
        EXPECT_EQ(c.recibidas(), (QList<QByteArray>{caso.accion.toLatin1(), "DESCON"}));
        EXPECT_EQ(c.g().getEstadoCOM(), ecINICIAL);
        EXPECT_EQ(c.llamadas(), (kCierre + QStringList{"cerrarEspera()", caso.mensaje}));
    }
}

// A detected system that the catalogue resolves from the selected trade name of an SAE manufacturer's
// scan (Cumberland, J1708 MID 128): with one concrete system it is selected and the connection offered
// at once, before the disconnect; with several candidates the SAE models are offered once the VCI has
// disconnected.
TEST(GestionSistemasPresentes, SistemaConcretoDelCatalogo)
{
    struct Caso {
        const char* nombre;
        const char* deteccion;
        QStringList llamadas;
        int32_t denComercial;
    };
    const Caso casos[] = {
        // The concrete system is selected; the demo holds no connection for it, so the user is told so.
        {"one concrete system", "SPC07CE-2250",
         {"mostrarMensajeInformacion(Este sistema no tiene conexiones.,false,false)", "cerrarEspera()", "cerrarFrameMostradoComunicacion(true)",
          "resetearDesconexion()"},
         50079},
        {"several SAE candidates", "SPCD07XX-9999",
         {"cerrarEspera()", "cargarModelosSAE()", "cerrarFrameMostradoComunicacion(true)", "resetearDesconexion()"},
         50080},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        ClasicoConSimulador c(escenarioSistemasPresentes(QStringLiteral(R"("detect": "%1")").arg(caso.deteccion)));
        gestionSeleccion()->seleccionarDenComercial(50080, -1);
        enReposo(c);
        EXPECT_EQ(c.f().detectarSistemasPresentes({"00003"}), 1);
        ASSERT_TRUE(c.reloj().hasta([&] { return c.g().getEstado_Conexion() == NO_CONECTADO; }));
        // The scan of the Cumberland manufacturer (reference 1998) asks, then disconnects.
        EXPECT_EQ(c.recibidas(), (QList<QByteArray>{"199800003000000000", "DESCON"}));
        EXPECT_EQ(c.g().getEstadoCOM(), ecINICIAL);
        const TDenominacionComercialPtr dc = gestionSeleccion()->obtenerSeleccion().DenComercialSel;
        ASSERT_TRUE(dc);
        EXPECT_EQ(dc->getId(), caso.denComercial);
        EXPECT_EQ(c.llamadas(), caso.llamadas);
    }
}

// The systems present by MID open the system scan and keep the idle connection for the VCI alone.
TEST(GestionSistemasPresentes, SistemasPorMIDAbrenElEscaneo)
{
    ClasicoConSimulador c(escenarioSistemasPresentes(R"("detect": "SPV0200120030034000")"));
    enReposo(c);
    EXPECT_EQ(c.f().detectarSistemasPresentes({"00003"}), 1);
    ASSERT_TRUE(c.reloj().hasta([&] { return c.g().getProcesoCOM() == pcVCI && c.g().getEstadoCOM() == ecREPOSO; }));
    EXPECT_EQ(c.d().listaSistPre, (QStringList{"0012", "0034"}));
    EXPECT_EQ(c.d().listaNErrores, (QStringList{"003", "000"}));
    EXPECT_EQ(c.recibidas(), QList<QByteArray>{"000000003000000000"});
    EXPECT_EQ(c.g().getEstado_Conexion(), CONECTADO);
    EXPECT_EQ(c.llamadas(), (QStringList{"cerrarEspera()", "cargarSystemScan()"}));
}

// An error frame tries the next multiplexer code; when the last one is in use it raises error 4.
TEST(GestionSistemasPresentes, TramaDeErrorPasaAlSiguienteMultiplexor)
{
    {
        ClasicoConSimulador c(escenarioSistemasPresentes(R"("detect": "SPV-1", "errorFrames": 1)"));
        enReposo(c);
        EXPECT_EQ(c.f().detectarSistemasPresentes({"00003", "00007"}), 1);
        ASSERT_TRUE(c.reloj().hasta([&] { return c.g().getProcesoCOM() == pcVCI; }));
        EXPECT_EQ(c.recibidas(), (QList<QByteArray>{"000000003000000000", "000000007000000000"}));
        EXPECT_EQ(c.d().listaSistPre, QStringList{"-1"});
    }
    ClasicoConSimulador c(escenarioSistemasPresentes(R"("detect": "SPV-1", "errorFrames": 2)"));
    enReposo(c);
    EXPECT_EQ(c.f().detectarSistemasPresentes({"00003", "00007"}), 1);
    ASSERT_TRUE(c.reloj().hasta([&] { return c.llamadas().contains("gestionarErrorComunicacion(4)"); }));
    EXPECT_EQ(c.recibidas(), (QList<QByteArray>{"000000003000000000", "000000007000000000"}));
    EXPECT_EQ(c.llamadas(), (QStringList{"cerrarEspera()", "cerrarEsperaConexion()", "gestionarErrorComunicacion(4)"}));
}

// The present actions of the engine values group (code 20) become the children of its node, an unknown
// code an empty child in its place.
TEST(GestionAccionesPresentes, HijosDelGrupo)
{
    struct Caso {
        const char* nombre;
        const char* inyeccion;
        int32_t resultado;
        QStringList hijos;
        TEstadoCOM estado;
        QStringList errores;
    };
    const Caso casos[] = {
        {"the list", "none", 1, {"21", "22", "-"}, ecREPOSO, {}},
        {"M before the list changes nothing", "early", 1, {"21", "22", "-"}, ecREPOSO, {}},
        {"an error frame", "error", -4, {}, ecACCIONESPRESENTES, {"gestionarErrorComunicacion(4)"}},
        {"the VCI disconnects", "descon", -1, {}, ecINICIAL, {}},
        {"silence", "silence", -6, {}, ecINICIAL, {"gestionarErrorComunicacion(6)"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const bool mudo = QLatin1String(caso.inyeccion) == QLatin1String("silence");
        ClasicoConSimulador c(escenarioSistemasPresentes(QStringLiteral(R"("group": 20, "actions": ["0021", "0022", "9999"],
                                                          "actionsInject": "%1")")
                                            .arg(caso.inyeccion),
                                        mudo ? QStringLiteral("null") : QStringLiteral(R"("TOK")")));
        enReposo(c, pcCOMUNICACIONSISTEMA);
        const TAccionPtr grupo = accionDAO()->getAccionByIdAccionSistema(1004);
        ASSERT_TRUE(grupo);
        ASSERT_EQ(grupo->getCodigo(), 20);
        TNodoPtr nodo = std::make_shared<TNodo>(grupo);
        EXPECT_EQ(c.f().peticionAccionesPresentes(grupo, nodo), caso.resultado);
        QStringList hijos;
        for (int32_t i = 0; i < nodo->countChild(); ++i) {
            const TNodoPtr h = nodo->getChild(i);
            const TAccionPtr a = h ? h->getValue<TAccion>() : nullptr;
            hijos << (a ? QString::number(a->getCodigo()) : QStringLiteral("-"));
        }
        EXPECT_EQ(hijos, caso.hijos);
        QList<QByteArray> peticiones = c.recibidas();
        peticiones.removeAll("T");
        EXPECT_EQ(peticiones, QList<QByteArray>{"000000000002000000"});
        EXPECT_EQ(c.g().getEstadoCOM(), caso.estado);
        EXPECT_EQ(c.llamadas().filter("gestionarErrorComunicacion"), caso.errores);
    }
}

// The VCI's address is stored in parentheses only from a reply of exactly 22 characters; the connection
// always ends.
TEST(GestionConfiguracionMAC, DireccionSoloDeUnaRespuestaCompleta)
{
    for (const bool corta : {false, true}) {
        SCOPED_TRACE(corta);
        ClasicoConSimulador c(escenarioSistemasPresentes(QStringLiteral(R"("mac": "00:1A:7D:DA:71:13", "macInject": "%1")")
                                            .arg(corta ? "short" : "none")));
        ASSERT_EQ(c.g().iniciarConexion(3, false), 1);
        c.g().setProcesoCOM(pcCONFIGURACIONMAC, QByteArray(), false, -1, -1);
        c.g().setEstadoCOM(ecCONFIGURACIONMAC, -1, QString(), QString(), QString());
        c.olvidar();
        EXPECT_EQ(c.f().peticiones().enviarPeticionObtenerMAC(), 1);
        ASSERT_TRUE(c.reloj().hasta([&] { return c.g().getEstado_Conexion() == NO_CONECTADO; }));
        EXPECT_EQ(c.recibidas(), (QList<QByteArray>{"BT41", "BT1"}));
        EXPECT_EQ(c.g().getEstadoCOM(), ecINICIAL);
        EXPECT_EQ(c.hub()->getDispositivo()->getMAC(), corta ? QByteArray() : QByteArray("(00:1A:7D:DA:71:13)"));
        EXPECT_EQ(c.llamadas(),
                  (kCierre + QStringList{"cerrarEspera()", QStringLiteral("adaptador.setMutex(%1)").arg(corta ? 0 : 1)}));
    }
}

// "OKVRT" completes the connection: the action-type screen, or the end of a running ECU reset.
TEST(GestionInfoVariantes, VariantesAceptadas)
{
    for (const bool reseteo : {false, true}) {
        SCOPED_TRACE(reseteo);
        ClasicoConSimulador c(escenarioSistemasPresentes(R"("detect": "SPV-1")"));
        enReposo(c, pcCOMUNICACIONSISTEMA);
        c.g().setEstadoCOM(ecINFOVARIANTES, -1, QString(), QString(), QString());
        if (reseteo)
            c.g().reseteoECU().iniciarReseteoECU();
        c.olvidar();
        EXPECT_EQ(c.f().peticiones().enviarVariantes(false), 1);
        ASSERT_TRUE(c.reloj().hasta([&] { return c.g().getEstadoCOM() == ecREPOSO; }));
        EXPECT_EQ(c.recibidas(), QList<QByteArray>{"VRTFFF0000000000FFF0000000000"});
        EXPECT_FALSE(c.g().reseteoECU().estaActivoReseteoECU());
        // The progress of the variants (the request's), then the end of the reset, or the action types.
        const QStringList progreso = {"mostrarMensajeEspera(3,[Mensaje_ObteniendoDatos])",
                                      "actualizarBarraProgresoConexion(4)"};
        if (reseteo)
            EXPECT_EQ(c.llamadas(), (progreso + QStringList{"cerrarEspera()", "cerrarEsperaConexion()", "cerrarEspera()",
                                                            "cerrarEsperaConexion()", "bloquear(false)"}));
        else
            EXPECT_EQ(c.llamadas().mid(0, 3), (progreso + QStringList{"RoundButton_Continue.Enabled(false)"}));
    }
}

namespace {

// The facade's part of the central error handler, over the facade of the test.
class ComunicacionDeLaFacade : public IComunicacionErrores {
public:
    explicit ComunicacionDeLaFacade(comunicacion::TFComunicacion& f) : f_(f) {}
    void terminarConexion(bool) override { f_.terminarConexion(false); }
    void eliminarPeticionEnCurso() override { f_.eliminarPeticionEnCurso(); }
    void terminarReseteoECU() override { f_.terminarReseteoECU(); }
    void pararValoresTpoReal() override { f_.pararValoresTpoReal(); }
    void validar() override { f_.validar(); }
    void resetearEnvio() override { f_.resetearEnvio(); }
    void setEstadoCOM(TEstadoCOM e, int32_t id, const QString& n, const QString& s) override { f_.setEstadoCOM(e, id, n, s); }
    TProcesoCOM getProcesoCOM() override { return f_.getProcesoCOM(); }
    bool estaActivoReseteoECU() override { return f_.estaActivoReseteoECU(); }
    int32_t getContSWITCH_ON() override { return f_.getContSWITCH_ON(); }
    void confirmarSWITCH_ON() override {}
    int32_t getNumEtiquetas() override { return f_.getNumEtiquetas(); }
    QString getEtiqueta(int32_t i) override { return f_.getEtiqueta(i); }

private:
    comunicacion::TFComunicacion& f_;
};

} // namespace

// A VCI that never answers the address request: the manager drops the silent link after 50 receive ticks
// (4 s) with error 6, whose handling ends every wait, so the 150-tick wait of the address (6 s, kind 24)
// never reaches its limit: the user sees the lost connection, nothing is stored.
TEST(GestionConfiguracionMAC, VCIMudoTerminaConElError6)
{
    ClasicoConSimulador c(escenarioSistemasPresentes(R"("mac": "00:1A:7D:DA:71:13", "macInject": "silence")"));
    ComunicacionDeLaFacade com(c.f());
    auto errores = std::make_shared<TGestionErrores>(com);
    establecerGestionErrores(errores);
    ASSERT_EQ(c.g().iniciarConexion(3, false), 1);
    c.g().setProcesoCOM(pcCONFIGURACIONMAC, QByteArray(), false, -1, -1);
    // As the identification does when the facade asked to show the address.
    c.espera().comenzarEspera(150, 1, 24, false, "[Mensaje_EsperaMAC]");
    c.g().setEstadoCOM(ecCONFIGURACIONMAC, -1, QString(), QString(), QString());
    c.olvidar();
    EXPECT_EQ(c.f().peticiones().enviarPeticionObtenerMAC(), 1);
    const int64_t inicio = c.reloj().ms();
    ASSERT_TRUE(c.reloj().hasta([&] { return c.g().getEstado_Conexion() == NO_CONECTADO; }));
    // 50 silent ticks of 80 ms after the address request, well before the 6 s of the address wait.
    EXPECT_GE(c.reloj().ms() - inicio, 49 * 80);
    EXPECT_LT(c.reloj().ms() - inicio, 150 * 40);
    c.reloj().pasar(10000);
    establecerGestionErrores(c.ui().errores);
    EXPECT_EQ(c.recibidas(), (QList<QByteArray>{"BT41", "BT1"}));
    EXPECT_EQ(c.hub()->getDispositivo()->getMAC(), QByteArray());
    // Error 6 only (the lost connection); error 24 never comes.
    EXPECT_EQ(c.llamadas(), (QStringList{"cerrarEspera()", "cerrarEsperaConexion()", "cerrarEspera()",
                                         "cerrarEsperaConexion()", "cerrarFrameMostradoComunicacion(true)",
                                         "resetearDesconexion()",
                                         "mensajeError(Error de conexión,Se ha perdido la conexión con el interface.,6,false)",
                                         "adaptador.setMutex(-6)"}));
}

// The address read as the facade starts it: the VCI's identification first, then the address request
// with the address wait shown. A full reply stores the address; a VCI that falls silent after its
// identification ends with the lost connection (error 6), as in the test above, never with error 24.
TEST(GestionConfiguracionMAC, PorLaIdentificacion)
{
    struct Caso {
        const char* inyeccion;
        QByteArray mac;
        QStringList finales;
    };
    const QStringList espera = {"cerrarEspera()", "mostrarEspera([Mensaje_EsperaMAC],true)"};
    const Caso casos[] = {
        {"none", "(00:1A:7D:DA:71:13)",
         espera + kCierre + QStringList{"cerrarEspera()", "adaptador.setMutex(1)"}},
        {"silence", "",
         espera + QStringList{"cerrarEspera()", "cerrarEsperaConexion()", "cerrarEspera()", "cerrarEsperaConexion()"} +
             kCierre +
             QStringList{"mensajeError(Error de conexión,Se ha perdido la conexión con el interface.,6,false)",
                         "adaptador.setMutex(-6)"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.inyeccion);
        ClasicoConSimulador c(escenarioSistemasPresentes(QStringLiteral(R"("startup": 1501, "startupValues": ["KVX200", "120000",
                                                          "3.10", "VL8", "1.04"], "mac": "00:1A:7D:DA:71:13",
                                                          "macInject": "%1")")
                                            .arg(caso.inyeccion)));
        ComunicacionDeLaFacade com(c.f());
        auto errores = std::make_shared<TGestionErrores>(com);
        establecerGestionErrores(errores);
        c.olvidar();
        EXPECT_EQ(c.f().obtenerMACDispositivo(true), 1);
        ASSERT_TRUE(c.reloj().hasta([&] { return c.g().getEstado_Conexion() == NO_CONECTADO; }));
        c.reloj().pasar(10000);
        establecerGestionErrores(c.ui().errores);
        QList<QByteArray> r = c.recibidas();
        r.removeAll("T");
        ASSERT_FALSE(r.isEmpty());
        r[0] = r[0].left(4);
        EXPECT_EQ(r, (QList<QByteArray>{"INIT", "BT41", "BT1"}));
        EXPECT_EQ(c.hub()->getDispositivo()->getMAC(), caso.mac);
        EXPECT_EQ(c.llamadas(), caso.finales);
    }
}
