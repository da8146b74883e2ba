// The selection manager with the user's own make and model and the history of last vehicles, on the
// demo installation's user database.
#include "ComunicacionFalsa.h"

#include "catalogue/userdata/DenComercialPersonal.h"
#include "catalogue/selection/EntornoCatalogo.h"
#include "catalogue/userdata/GestionPersonalizados.h"
#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "catalogue/selection/Unit_Historial.h"
#include "common/InstalacionPrueba.h"
#include "common/ListasPrueba.h"
#include "common/SingletonsPrueba.h"
#include "foundation/database/DataModule_BD.h"
#include "foundation/cipher/Unit_Encriptacion.h"

#include <gtest/gtest.h>

using namespace korvex;

namespace {

using test::nombres;

// Set-up for tests that write to the user database. The members are destroyed in reverse order:
// demo comes first so that the copied installation outlasts the module with connections to it, and
// singletons goes before the module it points to.
class SeleccionPersonal : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests write the user database: each works on its own copy of the demo installation.
        singletons.encriptacion(TEncriptacion::crear(demo.path()));
        modulo.crear_ConexionBD(demo.path(), QStringLiteral("x1Korvex1"));
        // Success is 0 here, unlike the insert and select calls below, which return 1. If this
        // fails, the test body is skipped but TearDown still runs, with gs still null, which
        // reset() accepts.
        ASSERT_EQ(modulo.crear_ConexionBDMant(demo.path(), QStringLiteral("x2Korvex")), 0);
        singletons.moduloBD(&modulo);
        TEntornoCatalogo::usarSistema([] { return 1; });
        singletons.alFinal([] { TEntornoCatalogo::usarSistema(); });
        com = std::make_shared<test::ComunicacionFalsa>();
        singletons.comunicacion(com);
        // Created last, when the database module, the language and the communication are already
        // in place.
        gs = std::make_unique<TGestionSeleccion>(10);
    }
    void TearDown() override
    {
        // Destroys the manager while the rest of the fixture is still alive.
        gs.reset();
    }

    test::InstalacionDemo demo;
    TDataModule_BD modulo;
    test::SingletonsPrueba singletons;
    std::shared_ptr<test::ComunicacionFalsa> com;
    std::unique_ptr<TGestionSeleccion> gs;
};

} // namespace

TEST_F(SeleccionPersonal, MarcaYModeloDelUsuario)
{
    TMarcaPersonal marca(0, QStringLiteral("RAMEK"));
    // Must match the vehicle type selected below, as the make is looked for among the makes of
    // that type.
    marca.setIdTipoVehiculo(1);
    ASSERT_EQ(TGestionPersonalizados::insertarMarcaPersonal(marca, 1000000), 1);
    auto modelo = std::make_shared<TModeloPersonal>(0, QStringLiteral("Yard tractor"));
    auto dens = std::make_shared<TLista>();
    // Only the trade name ids are given; the texts stay empty. The ids are entered out of order,
    // and the test checks how many come back, not their order.
    dens->setElemento(std::make_shared<TDenComercialPersonal>(50003, QString()));
    dens->setElemento(std::make_shared<TDenComercialPersonal>(50001, QString()));
    modelo->setDenComerciales(dens);
    ASSERT_EQ(TGestionPersonalizados::insertarModeloPersonal(1000000, *modelo), 1);

    gs->seleccionarTipoVehiculo(1);
    // The argument decides whether the user's own makes are listed together with those of the
    // catalogue.
    EXPECT_TRUE(nombres(gs->obtenerMarcas(true)).contains(QStringLiteral("RAMEK")));
    EXPECT_FALSE(nombres(gs->obtenerMarcas(false)).contains(QStringLiteral("RAMEK")));
    ASSERT_EQ(gs->seleccionarMarca(1000000), 1);
    EXPECT_EQ(nombres(gs->obtenerModelos(-1)), QStringList{"Yard tractor"});
    // The id is read from the object after the insertion, not assumed, since the model was built
    // with id 0.
    ASSERT_EQ(gs->seleccionarModelo(modelo->getId()), 1);
    EXPECT_EQ(gs->obtenerMarcaDeModelo(modelo->getId()), 1000000);
    auto dcs = gs->obtenerDenominacionesComerciales(-1);
    ASSERT_TRUE(dcs);
    ASSERT_EQ(dcs->numElementos(), 2);
    // The system types of a user model are those of its trade names.
    auto tipos = nombres(gs->obtenerTiposSistemas(true));
    // removeFirst() needs a non-empty list. The entry it drops precedes the types that come from
    // the trade names, so only the rest is compared.
    ASSERT_FALSE(tipos.isEmpty());
    tipos.removeFirst();
    EXPECT_EQ(tipos, (QStringList{"Brakes", "Engine"}));
    gs->seleccionarDenComercial(50001, -1);
    ASSERT_TRUE(gs->obtenerSeleccion().SistemaSel);
    EXPECT_EQ(gs->obtenerSeleccion().SistemaSel->getId(), 3001);
}

TEST_F(SeleccionPersonal, HistorialDeUltimosVehiculos)
{
    gs->seleccionarTipoVehiculo(1);
    gs->seleccionarMarca(101);
    gs->seleccionarModelo(10101);
    // Stored once with the model alone and again after choosing a trade name. Entry 0 must be the
    // later one, which is why it is expected to carry 50001.
    gs->insertarSeleccionHistorialKorvex(30);
    gs->seleccionarDenComercial(50001, -1);
    gs->insertarSeleccionHistorialKorvex(30);
    auto h = gs->obtenerHistorial(30);
    ASSERT_TRUE(h);
    ASSERT_GE(h->numElementos(), 1);
    auto primero = h->getElemento<THistorial>(0);
    EXPECT_EQ(primero->getIdModelo(), 10101);
    // The family was never selected by the test; it is filled in from the chosen model.
    EXPECT_EQ(primero->getIdFamiliaModelo(), 1011);
    EXPECT_EQ(primero->getIdDenComercial(), 50001);
    EXPECT_TRUE(gs->actualizarHistorialAgrupacionesTV(QStringLiteral("1"), true));
    EXPECT_FALSE(gs->actualizarHistorialAgrupacionesTV(QStringLiteral("2"), false));
    gs->eliminarHistorial();
    // Clearing the history leaves an empty list, not a null one: the result is dereferenced
    // directly.
    EXPECT_EQ(gs->obtenerHistorial(30)->numElementos(), 0);
}
