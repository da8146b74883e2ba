// The technical-information manager as the start-up installs it on the demo installation: every face
// of it in place, the session engine's bulletin steps reading their bulletin through its document
// reader, the host's service-plan print built over it, and everything taken away again at the end.
#include "host/Unit_AXKorvex_Truck.h"
#include "host/adapter/AdaptadorActiveX.h"
#include "host/print/ReenvioImpresion.h"
#include "host/print/Unit_GestionImpresion.h"
#include "engine/queries/Unit_PasoDataComDAO.h"
#include "foundation/types/TipoServicio.h"
#include "foundation/utils/Clock.h"
#include "techinfo/Unit_GestionInformacionTecnica.h"
#include "common/ControlHost.h"
#include "common/InstalacionPrueba.h"
#include "common/TestSupport.h"
#include "common/VentanaPrincipalGrabador.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::com;

namespace {

Variant llamar(IControlLike& c, const QString& nombre, std::vector<Variant> args)
{
    int32_t dispid = 0;
    EXPECT_EQ(c.getIDOfName(nombre, &dispid), S_OK) << nombre.toStdString();
    Variant r;
    EXPECT_EQ(c.invoke(dispid, DISPATCH_METHOD, args, &r), S_OK) << nombre.toStdString();
    return r;
}

class InformacionTecnicaInstalada : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString runtime = carpeta.path() + "run";
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        ventana = std::make_shared<test::VentanaPrincipalGrabador>();
        establecerVentanaPrincipal(ventana);
        control = test::nuevoControl();
        ASSERT_TRUE(control);
        ASSERT_EQ(llamar(*control, "startKorvexTruck", {Variant::bstr(demo.path()), Variant::i4(1), Variant::i4(0)}),
                  Variant::i4(1));
    }
    void TearDown() override
    {
        control.reset();
        establecerVentanaPrincipal(nullptr);
        qunsetenv("XDG_RUNTIME_DIR");
    }

    test::TempFolder carpeta;
    std::shared_ptr<ManualClock> manual = std::make_shared<ManualClock>();
    ScopedClock reloj{manual};
    test::InstalacionDemo demo;
    std::shared_ptr<test::VentanaPrincipalGrabador> ventana;
    IControlLikePtr control;
};

} // namespace

TEST_F(InformacionTecnicaInstalada, CadaCaraDelGestorYElLectorDeBoletinesDeLosPasos)
{
    const auto gestion = std::dynamic_pointer_cast<infotecnica::TGestionInformacionTecnica>(gestionInformacionTecnica());
    ASSERT_NE(gestion, nullptr);
    EXPECT_EQ(existenciaInformacionTecnica().get(), static_cast<IExistenciaInformacionTecnica*>(gestion.get()));
    EXPECT_EQ(infoTecnicaSeleccion().get(), static_cast<IInfoTecnicaSeleccion*>(gestion.get()));
    EXPECT_EQ(informacionTecnicaImpresion().get(), static_cast<IInformacionTecnicaImpresion*>(gestion.get()));

    // The bulletin step of the runtime brake control (system 2301, action 212, step 2) carries the demo
    // bulletin, read through the installed reader.
    const TPasoPtr paso = TPasoDataComDAO::getPaso(2301, 212, 2);
    ASSERT_NE(paso, nullptr);
    ASSERT_NE(paso->getComunicadoTecnico(), nullptr);
    EXPECT_EQ(paso->getComunicadoTecnico()->getNombre(), "TB-0001 Air brake modulator: warning lamp at rest");

    // What the selection screens ask for the demo truck's ABS.
    EXPECT_TRUE(infoTecnicaSeleccion()->existenComunicadosTecnicosSistema(50003));
    EXPECT_TRUE(infoTecnicaSeleccion()->existeErroresDiagnosis(50003));
    EXPECT_TRUE(infoTecnicaSeleccion()->existeSintomatologiaSistema(10101, 3003));

    // Freeing the control takes every face and the reader away.
    control.reset();
    EXPECT_EQ(gestionInformacionTecnica(), nullptr);
    EXPECT_EQ(existenciaInformacionTecnica(), nullptr);
    EXPECT_EQ(infoTecnicaSeleccion(), nullptr);
    EXPECT_EQ(informacionTecnicaImpresion(), nullptr);
}

TEST_F(InformacionTecnicaInstalada, ElPlanDeServiciosDelMotorDeDemoSeImprimeComoSuTextoDeReferencia)
{
    const auto gestion = std::dynamic_pointer_cast<infotecnica::TGestionInformacionTecnica>(gestionInformacionTecnica());
    ASSERT_NE(gestion, nullptr);
    // The D13 of the H500 as the services screen holds it: the engine with its engine-of-model id and
    // the oil service with its intervals, the replaced oil filter ticked with a comment.
    const TMotorizacionPtr motor = gestion->obtenerMotorizacion(1);
    ASSERT_NE(motor, nullptr);
    motor->setIdMotorizacionModelo(gestion->obtenerIdMotorizacionModelo(10101, 1));
    const TTipoServicioPtr tipo = gestion->obtenerTipoServicioMotorizacion(5201);
    ASSERT_NE(tipo, nullptr);
    tipo->setIntervalos(gestion->obtenerIntervalosMotorizaciones(motor->getIdMotorizacionModelo(), 5201));
    ventana->serviciosMarcados = {5102};
    ventana->comentarios[5102] = "Filter & seal <new>";

    TReenvioImpresion reenvio(gestionImpresion(), informacionTecnicaImpresion());
    const QString documento = reenvio.infoPrintIntervalEngineType(motor, tipo);
    QFile golden(test::sourceDir() + "/tests/host/golden/service-plan-demo.xml");
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(documento, QString::fromUtf8(golden.readAll()).trimmed()) << documento.toStdString();
}
