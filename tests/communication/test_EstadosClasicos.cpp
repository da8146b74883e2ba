// The state objects of the classic road as the facade sets them up: one object per state of the
// identification, idle and connection, registered with the manager when the facade creates it; and the
// central error handler that comes and goes with the installed facade.
#include "communication/errors/GestionErroresClasica.h"
#include "communication/facade/FComunicacion.h"
#include "communication/states/GestionConexion.h"
#include "communication/states/GestionIdentificacion.h"
#include "communication/states/GestionReposo.h"
#include "communication/wait/TimerReloj.h"
#include "foundation/utils/Clock.h"

#include "platform/maker/vci_connection/FakeConexionVCI.h"

#include "InterfazPrueba.h"

#include <gtest/gtest.h>

#include <typeinfo>

using namespace korvex;

namespace {

class ConFake {
public:
    ConFake() { vci::instalarImplementacion(fake); }
    ~ConFake() { vci::instalarImplementacion(nullptr); }
    std::shared_ptr<vci::FakeConexionVCI> fake = std::make_shared<vci::FakeConexionVCI>();
};

std::string clase(const TEstadoComunicacionPtr& e)
{
    if (!e)
        return "(none)";
    const TEstadoComunicacion& estado = *e;
    return typeid(estado).name();
}

} // namespace

TEST(EstadosClasicos, LaFacadeCreaUnObjetoPorEstadoYElManagerLoActiva)
{
    ConFake f;
    comunicacion::TFComunicacion facade("1,2", "0A", false);
    TGestionComunicacion& g = facade.gestion();
    const struct {
        TEstadoCOM estado;
        std::string clase;
    } casos[] = {
        {ecIDENTIFICACION, typeid(TGestionIdentificacion).name()},
        {ecREPOSO, typeid(TGestionReposo).name()},
        {ecCONEXION, typeid(TGestionConexion).name()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.estado);
        EXPECT_EQ(clase(g.objetoEstado(c.estado)), c.clase);
        g.setEstadoCOM(c.estado, -1, QString(), QString(), QString());
        EXPECT_EQ(g.getEstadoComunicacion(), g.objetoEstado(c.estado));
    }
    // Created once: the same object every time.
    EXPECT_EQ(g.objetoEstado(ecREPOSO), g.objetoEstado(ecREPOSO));
    g.setEstadoCOM(ecINICIAL, -1, QString(), QString(), QString());
    EXPECT_EQ(g.getEstadoComunicacion(), nullptr);
}

TEST(EstadosClasicos, ElManejadorDeErroresVieneConLaFacadeSalvoQueHayaOtro)
{
    ConFake f;
    ASSERT_EQ(gestionErrores(), nullptr);
    {
        auto facade = std::make_shared<comunicacion::TFComunicacion>("1,2", "0A", false);
        comunicacion::establecerFComunicacionClasica(facade);
        EXPECT_NE(std::dynamic_pointer_cast<TGestionErroresClasica>(gestionErrores()), nullptr);
        comunicacion::establecerFComunicacionClasica(nullptr);
        EXPECT_EQ(gestionErrores(), nullptr);
    }
    // A handler installed before (a test's recorder) stays, and stays after the facade goes.
    test::InterfazGrabadora ui;
    auto facade = std::make_shared<comunicacion::TFComunicacion>("1,2", "0A", false);
    comunicacion::establecerFComunicacionClasica(facade);
    EXPECT_EQ(gestionErrores(), ui.errores);
    comunicacion::establecerFComunicacionClasica(nullptr);
    EXPECT_EQ(gestionErrores(), ui.errores);
}

TEST(EstadosClasicos, ElTemporizadorDeRecepcionNoRecuperaLosTicksPerdidos)
{
    // The receive timer groups missed intervals (a slow handler does not bring a burst of ticks); the
    // wait's timer makes every interval up.
    auto reloj = std::make_shared<ManualClock>(0);
    ScopedClock guarda(reloj);
    for (const bool agrupar : {false, true}) {
        SCOPED_TRACE(agrupar);
        std::vector<int64_t> ticks;
        TTimerReloj t(80, [&] { ticks.push_back(reloj->ms()); });
        t.setAgrupar(agrupar);
        reloj->setMs(1000);
        t.setEnabled(true);
        reloj->advance(250);
        t.procesar();
        reloj->advance(70);
        t.procesar();
        reloj->advance(10);
        t.procesar();
        const std::vector<int64_t> esperados =
            agrupar ? std::vector<int64_t>{1250, 1320} : std::vector<int64_t>{1250, 1250, 1250, 1320};
        EXPECT_EQ(ticks, esperados);
    }
}
