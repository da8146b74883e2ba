// The demo installation's catalogue can be browsed at every level, in both demo languages.
#include "catalogue/selection/EntornoCatalogo.h"
#include "catalogue/queries/Unit_DenominacionComercialDAO.h"
#include "catalogue/queries/Unit_FabricanteSAEDAO.h"
#include "catalogue/queries/Unit_FamiliaModeloDAO.h"
#include "catalogue/queries/Unit_MarcaDAO.h"
#include "catalogue/queries/Unit_ModeloDAO.h"
#include "catalogue/queries/Unit_ProtocoloSistemaDAO.h"
#include "catalogue/queries/Unit_TipoSistemaDAO.h"
#include "catalogue/queries/Unit_TipoVehiculoDAO.h"
#include "common/InstalacionPrueba.h"
#include "common/SingletonsPrueba.h"
#include "foundation/database/DataModule_BD.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/cipher/Unit_Encriptacion.h"

#include <gtest/gtest.h>

using namespace korvex;

namespace {

// Opens the shared demo database and lets each test switch the catalogue's language through
// idioma, which is read again whenever the catalogue asks for it.
class CatalogoDemo : public ::testing::Test {
protected:
    // The tests only read: they share the program's demo installation.
    void SetUp() override
    {
        const QString& demo = test::InstalacionDemo::ruta();
        singletons.encriptacion(TEncriptacion::crear(demo));
        modulo.crear_ConexionBD(demo, QStringLiteral("x1Korvex1"));
        singletons.moduloBD(&modulo);
        // The lambda keeps a pointer to this fixture, so it must not stay installed after the
        // test; the clean-up registered on the next line puts the default source back.
        TEntornoCatalogo::usarSistema([this] { return idioma; });
        singletons.alFinal([] { TEntornoCatalogo::usarSistema(); });
    }

    // Declared before singletons, and so destroyed after it: the data module outlives the object
    // that was given its address.
    TDataModule_BD modulo;
    test::SingletonsPrueba singletons;
    int32_t idioma = 1;
};

} // namespace

// Walks from vehicle types to makes, models and trade names, using the ids found at one level to
// query the next. A broken link in the demo data therefore shows as an empty list at the level
// below it.
TEST_F(CatalogoDemo, CadaNivelEnLosDosIdiomas)
{
    for (int32_t lang : {1, 3}) {
        idioma = lang;
        // Adds the language to the failure messages, since the same assertions run for both.
        SCOPED_TRACE(lang);
        auto tipos = TTipoVehiculoDAO::getTiposVehiculos();
        ASSERT_TRUE(tipos);
        ASSERT_EQ(tipos->numElementos(), 4);
        // Declared inside the language loop, so each language has to reach the minimum by itself.
        int32_t denominaciones = 0;
        for (int32_t t = 0; t < tipos->numElementos(); ++t) {
            auto tipo = tipos->getElemento<TTipoVehiculo>(t);
            EXPECT_FALSE(tipo->getNombre().isEmpty());
            auto marcas = TMarcaDAO::getMarcas(tipo->getId());
            ASSERT_TRUE(marcas);
            EXPECT_GT(marcas->numElementos(), 0) << tipo->getId();
            for (int32_t m = 0; m < marcas->numElementos(); ++m) {
                auto marca = marcas->getElemento<TMarca>(m);
                EXPECT_GT(TFamiliaModeloDAO::getFamiliasModelos(marca->getId())->numElementos(), 0);
                // The make itself says whether its models are to be sorted, and that flag is
                // passed on to the query.
                auto modelos = TModeloDAO::getModelos(marca->getId(), marca->getOrdenarModelos());
                ASSERT_TRUE(modelos);
                EXPECT_GT(modelos->numElementos(), 0) << marca->getId();
                for (int32_t k = 0; k < modelos->numElementos(); ++k) {
                    const int32_t idModelo = modelos->getElemento<TModelo>(k)->getId();
                    // System type 26 is left out here, while the generic models further down are
                    // queried for exactly that type.
                    auto dcs = TDenominacionComercialDAO::getDenComercialesSinTiposSistema(idModelo, {26});
                    ASSERT_TRUE(dcs);
                    EXPECT_GT(dcs->numElementos(), 0) << idModelo;
                    denominaciones += dcs->numElementos();
                    for (int32_t d = 0; d < dcs->numElementos(); ++d) {
                        auto dc = dcs->getElemento<TDenominacionComercial>(d);
                        // Every demo system has a name in both languages or one for all.
                        EXPECT_TRUE(dc->getNombre().contains(QStringLiteral(", "))) << dc->getId();
                        // A result of -1 means that the system has no protocol, so each trade name
                        // found must lead to a system with one.
                        EXPECT_NE(TProtocoloSistemaDAO::getIdProtocoloSistema(dc->getSistema()->getId()), -1);
                    }
                    EXPECT_TRUE(TTipoSistemaDAO::getTiposSistemasModelo(idModelo));
                }
            }
        }
        EXPECT_GT(denominaciones, 40);
        // The generic pseudo-models, the hidden generic and North-American makes.
        for (int32_t generico : {689, 690, 709})
            EXPECT_GT(
                TDenominacionComercialDAO::getDenComercialesTiposSistema(generico, {26})->numElementos(), 0);
        // Read directly by its id, because this make does not depend on appearing in the lists
        // walked above.
        EXPECT_EQ(TMarcaDAO::getMarcaById(157)->getNombre(), QStringLiteral("SAE Manufacturers"));
        EXPECT_EQ(TFabricanteSAEDAO::getFabricantesSAE(157, 1)->numElementos(), 1);
        // An empty list of ids does not mean an empty result: seven system types come back.
        EXPECT_EQ(TTipoSistemaDAO::getTiposSistemas({})->numElementos(), 7);
    }
}

TEST_F(CatalogoDemo, ElIdiomaVieneDelCentroDeConfiguracion)
{
    // Without a language source of its own the catalogue follows the settings hub.
    TEntornoCatalogo::usarSistema();
    EXPECT_EQ(TTipoVehiculoDAO::getTipoVehiculoById(4), nullptr); // no hub: no language, no result
    // The hub is a local object registered by address, so the registration has to be withdrawn
    // before the test ends.
    TConfiguracion hub(test::InstalacionDemo::ruta());
    hub.setIdioma(3);
    TConfiguracion::setInstancia(&hub);
    // The same id is read under language 3 and then under language 1. The two different names show
    // that a change in the hub reaches the next query and that no earlier name is kept.
    EXPECT_EQ(TTipoVehiculoDAO::getTipoVehiculoById(4)->getNombre(), QStringLiteral("Vehículos ligeros"));
    hub.setIdioma(1);
    EXPECT_EQ(TTipoVehiculoDAO::getTipoVehiculoById(4)->getNombre(), QStringLiteral("Light duty"));
    TConfiguracion::setInstancia(nullptr);
    // The hub is gone again, the state in which the vehicle type gave no result, yet the make is
    // found: this lookup does not need a language.
    EXPECT_EQ(TMarcaDAO::getMarcaByWMI(QStringLiteral("WBM"))->getNombre(), QStringLiteral("Brennmark"));
}
