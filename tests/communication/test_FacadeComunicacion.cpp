// The communication facade: what it forwards, what it reads and writes of the shared record, the
// number inside a value text, and the shared accessor that outlives nothing.

#include "communication/facade/FComunicacion.h"
#include "communication/interface/GestionInterfaz.h"

#include "platform/maker/vci_connection/FakeConexionVCI.h"

#include "CanalPrueba.h"
#include "InterfazPrueba.h"

#include <QLocale>

using namespace korvex;
using namespace korvex::test;

namespace {

class Facade : public ::testing::Test {
protected:
    Facade()
    {
        // The fake library goes in before the facade is created. Its initializer below has already
        // run, because members are built before the constructor's body.
        vci::instalarImplementacion(fake);
        facade = std::make_shared<comunicacion::TFComunicacion>("1,2", "0A", false);
        comunicacion::establecerFComunicacionClasica(facade);
    }
    ~Facade() override
    {
        // Teardown runs in reverse: the facade is uninstalled, then released, and the library it
        // uses is removed last.
        comunicacion::establecerFComunicacionClasica(nullptr);
        facade.reset();
        vci::instalarImplementacion(nullptr);
    }
    std::shared_ptr<vci::FakeConexionVCI> fake = std::make_shared<vci::FakeConexionVCI>();
    InterfazGrabadora ui;
    comunicacion::TFComunicacionPtr facade;
};

} // namespace

TEST(ValorNumericoMedida, ElNumeroDentroDelTexto)
{
    // Keeps the current default locale, which is restored at the end so that later tests in the
    // same process do not inherit the Spanish one.
    const QLocale antes;
    for (const QLocale& l : {QLocale::c(), QLocale(QLocale::Spanish, QLocale::Spain)}) {
        QLocale::setDefault(l);
        const QString s = l.decimalPoint();
        SCOPED_TRACE(s.toStdString());
        // Both comma and point are read as the decimal sign and written back in the locale's own.
        // A blank after the sign is dropped ("- 3" gives "-3"), the first number wins ("3 4" gives
        // "3"), and a second separator, a lone sign or a non-ASCII digit gives the dashes.
        const std::vector<std::pair<QString, QString>> casos = {
            {" 12,5 km/h", "12" + s + "5"}, {"12.5", "12" + s + "5"}, {"abc", "-----"}, {"- 3", "-3"},
            {"1.2.3", "-----"}, {"-----", "-----"}, {"  -----  ", "-----"}, {"", "-----"}, {"+7 V", "+7"},
            {"x42y", "42"}, {"3 4", "3"}, {"-", "-----"}, {"٣", "-----"},
        };
        for (const auto& [texto, esperado] : casos)
            EXPECT_EQ(comunicacion::TFComunicacion::obtenerValorNumericoMedida(texto), esperado) << texto.toStdString();
    }
    QLocale::setDefault(antes);
}

TEST_F(Facade, RegistroCompartidoYModoDeVisualizacion)
{
    TDatos_Comunicacion& d = facade->gestion().datos_Comunicacion;
    // Mode 3 maps to treatment 8 and mode 2 to 7; other values such as 5 or 0 fall back to 4. Both
    // fields of the record must change together.
    for (const auto& [modo, tratamiento] : std::vector<std::pair<int32_t, int32_t>>{{3, 8}, {2, 7}, {5, 4}, {0, 4}}) {
        facade->setModoVisualizacion(modo);
        EXPECT_EQ(d.tratamientoTrama, tratamiento);
        EXPECT_EQ(d.tratamientoMedidasDinamicas, tratamiento);
    }
    d.etiquetas = QStringList{"a", "b"};
    EXPECT_EQ(facade->getNumEtiquetas(), 2);
    EXPECT_EQ(facade->getEtiqueta(1), "b");
    // An index past the end or below zero gives an empty string instead of failing; the object
    // getters below give null on empty lists.
    EXPECT_EQ(facade->getEtiqueta(2), QString());
    EXPECT_EQ(facade->getEtiqueta(-1), QString());
    EXPECT_EQ(facade->getErrorDiagnosis(0), nullptr);
    EXPECT_EQ(facade->getMedidaDinamicaSel(0), nullptr);
    EXPECT_EQ(facade->getNumMedidasDinamicasSel(), 0);
    d.checkEnviar = 21;
    facade->resetearEnvio();
    EXPECT_EQ(d.checkEnviar, 0);
    d.peticionEnCurso = true;
    facade->eliminarPeticionEnCurso();
    EXPECT_FALSE(d.peticionEnCurso);
    facade->setModoDemo(true);
    EXPECT_TRUE(d.modoDemo);
    facade->setEstadoInicio(ecREPOSO);
    EXPECT_EQ(d.estadoInicio, ecREPOSO);
    auto accion = std::make_shared<TAccion>(1, "a");
    korvex::fComunicacion()->setAccion(accion); // the foundation's view reaches the same record
    EXPECT_EQ(facade->getAccion(), accion);
    facade->setEstadoCOM(ecDIAGNOSIS, 3, "x", "y");
    EXPECT_EQ(facade->getEstadoCOM(), ecDIAGNOSIS);
}

TEST_F(Facade, AbortarComunicacionCierraYSueltaLaPeticion)
{
    facade->gestion().datos_Comunicacion.peticionEnCurso = true;
    // The abort comes in through the interface, not the facade, yet must release the request held
    // in the facade's record.
    EXPECT_EQ(gestionInterfaz().abortarComunicacion(), 2);
    EXPECT_FALSE(facade->gestion().datos_Comunicacion.peticionEnCurso);
    EXPECT_EQ(ui.llamadas(), (QStringList{"cerrarFrameMostradoComunicacion(true)", "resetearDesconexion()"}));
}

TEST_F(Facade, ElAccesoCompartidoMantieneVivaLaFachada)
{
    // Two owners of different static types, the classic facade and its foundation base, both
    // pointing to the same object.
    comunicacion::TFComunicacionPtr vista = comunicacion::fComunicacionClasica();
    TFComunicacionPtr base = korvex::fComunicacion();
    ASSERT_EQ(vista, facade);
    ASSERT_EQ(base.get(), facade.get());
    comunicacion::establecerFComunicacionClasica(nullptr);
    // A weak pointer observes the object without keeping it alive, so it shows exactly when the
    // last owner lets go.
    std::weak_ptr<comunicacion::TFComunicacion> debil = facade;
    facade.reset();
    EXPECT_FALSE(debil.expired()) << "a holder keeps it";
    EXPECT_EQ(vista->getEstadoCOM(), ecINICIAL);
    // Uninstalling empties both accessors at once, even though the object itself still lives and
    // answers through vista.
    EXPECT_EQ(comunicacion::fComunicacionClasica(), nullptr);
    EXPECT_EQ(korvex::fComunicacion(), nullptr);
    vista.reset();
    base.reset();
    EXPECT_TRUE(debil.expired());
}
