// What the manager forwards to the state objects of the idle, present-actions, EOBD, firmware-loading,
// system-overview and system-information states, and what it does around those calls: recording state
// objects stand in for the states.
#include "GestionPrueba.h"

#include "foundation/types/Sistema.h"

using namespace korvex;
using test::GestionConSimulador;

namespace {

// The values 12 and 53 and the result 1 differ from the zeros the test starts with and from the -1
// of a missing state, so a swapped output or a lost result shows up.
class ReposoGrabador : public TEstadoComunicacion, public IGestionReposo {
public:
    void gestionar(int32_t) override {}
    int32_t obtenerVoltaje(uint8_t& v1, uint8_t& v2) override
    {
        v1 = 12;
        v2 = 53;
        return 1;
    }
};

class AccionesGrabador : public TEstadoComunicacionEspera, public IGestionAccionesPresentes {
public:
    void gestionar(int32_t) override {}
    int32_t accionesPresentes(const QByteArray& valor) override
    {
        pedidas.push_back(valor.toStdString());
        return 1;
    }
    std::vector<std::string> pedidas;
};

// comenzarAccion returns nothing, so a count is the only trace that the forward arrived, and it
// also reveals a double call.
class EOBDGrabador : public TEstadoComunicacion, public IGestionEOBDSilentMode {
public:
    void gestionar(int32_t) override {}
    void comenzarAccion() override { ++comienzos; }
    int32_t comienzos = 0;
};

class CargaPICGrabador : public TEstadoComunicacion, public IGestionCargaPIC {
public:
    void gestionar(int32_t) override {}
    int32_t iniciarPIC(bool silent, bool onlyPIC) override
    {
        // Each flag keeps its own position: (false, true) gives "-,onlyPIC", while swapped
        // arguments would give "silent,-".
        llamadas.push_back(std::string(silent ? "silent" : "-") + "," + (onlyPIC ? "onlyPIC" : "-"));
        return 4;
    }
    std::vector<std::string> llamadas;
};

// Reads the manager from inside the forwarded call, because the connection state and the timer are
// back to their old values once the call returns. The manager is held by plain reference and must
// outlive this object.
class OverviewGrabador : public TEstadoComunicacionEspera, public IGestionSystemOverview {
public:
    explicit OverviewGrabador(TGestionComunicacion& g) : g_(g) {}
    void gestionar(int32_t) override {}
    int32_t systemOverview(const TDenominacionComercialPtr& d, const QStringList& param, TListaPtr& lista,
                           bool& variante) override
    {
        // The two-string arg fills %1 and %2 in one pass; the single calls then fill %3 to %5 in
        // order, the timer flag printing as 0 or 1.
        visto = QStringLiteral("%1 %2 conexion %3 timer %4 proceso %5")
                    .arg(d->getNombre(), param.join(','))
                    .arg(g_.getEstado_Conexion())
                    .arg(g_.timerActivo())
                    .arg(g_.getProcesoCOM())
                    .toStdString();
        // An empty list is enough: the caller passes a null pointer, so non-null proves that the
        // output parameter came back.
        lista = std::make_shared<TLista>();
        variante = true;
        return 2;
    }
    std::string visto;

private:
    TGestionComunicacion& g_;
};

} // namespace

TEST(GestionComunicacionEstados, TheForwardsReachTheStateObjectsThatOfferThemAndGiveMinus1Otherwise)
{
    GestionConSimulador c(R"({"tester": null})");
    uint8_t v1 = 0, v2 = 0;
    EXPECT_EQ(c.g().obtenerVoltaje(v1, v2), -1);
    EXPECT_EQ(c.g().accionesPresentes("00120000300000000"), -1);
    EXPECT_EQ(c.g().iniciarPIC(true, true), -1);
    // With no result to compare, this only shows that the call returns normally before an EOBD
    // recorder is registered.
    c.g().comenzarAccionEOBD();

    // The test keeps its own shared pointers so that it can read the records after registering the
    // objects.
    auto reposo = std::make_shared<ReposoGrabador>();
    auto acciones = std::make_shared<AccionesGrabador>();
    auto eobd = std::make_shared<EOBDGrabador>();
    auto pic = std::make_shared<CargaPICGrabador>();
    c.g().registrarEstado(ecREPOSO, reposo);
    c.g().registrarEstado(ecACCIONESPRESENTES, acciones);
    c.g().registrarEstado(ecEOBD, eobd);
    c.g().registrarEstado(ecFICHEROPIC, pic);
    EXPECT_EQ(c.g().obtenerVoltaje(v1, v2), 1);
    EXPECT_EQ(v1, 12);
    EXPECT_EQ(v2, 53);
    EXPECT_EQ(c.g().accionesPresentes("00120000300000000"), 1);
    // Exactly one entry: the request refused with -1 before the registration was not kept and
    // delivered later.
    EXPECT_EQ(acciones->pedidas, std::vector<std::string>{"00120000300000000"});
    c.g().comenzarAccionEOBD();
    EXPECT_EQ(eobd->comienzos, 1);

    // The loading runs in its state on a connection; afterwards the timer is stopped and the record reset.
    c.conectar();
    // Timer, state and checkEnviar get values other than their resting ones first; otherwise the
    // checks after the loading would pass even if nothing had been reset.
    c.g().enabledTimer(true);
    c.g().setEstadoCOM(ecFICHEROPIC, -1, QString(), QString(), QString());
    c.g().datos_Comunicacion.checkEnviar = 38;
    EXPECT_EQ(c.g().iniciarPIC(false, true), 4);
    EXPECT_EQ(pic->llamadas, std::vector<std::string>{"-,onlyPIC"});
    EXPECT_FALSE(c.g().timerActivo());
    EXPECT_EQ(c.g().getEstadoCOM(), ecINICIAL);
    EXPECT_EQ(c.g().datos_Comunicacion.checkEnviar, 0);
}

TEST(GestionComunicacionEstados, ASystemOverviewRunCountsAsConnectedOnlyWhileTheStateRuns)
{
    GestionConSimulador c(R"({"tester": null})");
    auto overview = std::make_shared<OverviewGrabador>(c.g());
    c.g().registrarEstado(ecSYSTEM_OVERVIEW, overview);
    auto sistema = std::make_shared<TSistema>(3, "EBS");
    auto den = std::make_shared<TDenominacionComercial>(7, "EBS");
    den->setSistema(sistema);
    TListaPtr lista;
    bool variante = false;
    // The test never connects, so the "conexion 2" and "timer 1" recorded during the call are set
    // by systemOverview itself.
    EXPECT_EQ(c.g().systemOverview(den, {"00003", "00004"}, lista, variante), 2);
    EXPECT_EQ(overview->visto, "EBS 00003,00004 conexion 2 timer 1 proceso 16");
    EXPECT_TRUE(lista != nullptr);
    EXPECT_TRUE(variante);
    EXPECT_EQ(c.g().getEstado_Conexion(), NO_CONECTADO);
    EXPECT_FALSE(c.g().timerActivo());
    // Unlike the connection state and the timer, the process stays set after the run.
    EXPECT_EQ(c.g().getProcesoCOM(), pcSYSTEM_OVERVIEW);
}

TEST(GestionComunicacionEstados, TheFaultQueryOfASystemWithoutADiagnosisActionGivesMinus1AndChangesNoState)
{
    GestionConSimulador c(R"({"tester": null})");
    TListaPtr lista;
    EXPECT_EQ(c.g().obtenerErrores("99999", 5, "00003", lista), -1);
    // Text that is not a number takes the same -1 path as an identifier without a diagnosis
    // action.
    EXPECT_EQ(c.g().obtenerErrores("no number", 5, "00003", lista), -1);
    EXPECT_EQ(c.g().getEstadoCOM(), ecINICIAL);
    EXPECT_EQ(c.g().idSistemaSO, 0);
    // The caller's list is still null, so a failed query does not hand back an empty list.
    EXPECT_EQ(lista, nullptr);
}
