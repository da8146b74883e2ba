// Connectors, connections, instructions and multiplexer codes on the fixture reference database.
#include "ConexionesPrueba.h"

#include "catalogue/queries/Unit_ConectorDAO.h"
#include "catalogue/queries/Unit_ConexionDAO.h"
#include "catalogue/queries/Unit_ConexionDirectaDAO.h"
#include "catalogue/queries/Unit_MultipuntasDAO.h"
#include "foundation/settings/Unit_Configuracion.h"

#include <gtest/gtest.h>

using namespace korvex;
using korvex::test::idsDe;

namespace {

// Googletest builds a new fixture for each test, so a changed family or language is set on that
// test's own object. Tests that leave the family alone get the results of family 1.
class Conexiones : public ::testing::Test {
protected:
    test::FixtureConexiones fixture;
};

// Flattens each picture into signature, name and description, so one comparison covers content and
// order. A null list gives the same empty result as an empty one, so tests that care about the
// difference check the pointer themselves.
QStringList firmas(const TListaPtr& lista)
{
    QStringList r;
    for (int32_t i = 0; lista && i < lista->numElementos(); ++i) {
        auto img = lista->getElemento<TImagen>(i);
        r << img->getFirma() + QLatin1Char(' ') + img->getNombre() + QLatin1Char(' ') + img->getDescripcion();
    }
    return r;
}

} // namespace

TEST_F(Conexiones, ConectorConSuImagen)
{
    auto c = TConectorDAO::getConectorById(1);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->getNombre(), "Diagnostic 16-pin");
    ASSERT_TRUE(c->getImagen());
    // The name holds a folder and a single backslash; the doubled one is only the C++ escape.
    EXPECT_EQ(c->getImagen()->getNombre(), "conectores\\diag16.png");
    EXPECT_EQ(c->getImagen()->getFirma(), "ZC1");
    // The picture's description is the connector's name.
    EXPECT_EQ(c->getImagen()->getDescripcion(), "Diagnostic 16-pin");
    EXPECT_FALSE(TConectorDAO::getConectorById(999));
}

TEST_F(Conexiones, ConexionesDeLaFamiliaEnUso)
{
    auto lista = TConexionDAO::getConexionesDenComercial(78001);
    ASSERT_TRUE(lista);
    // 3 has only a multi-pin cable of family 2 and 4 has nothing: both dropped; the order is the
    // trade name's.
    ASSERT_EQ(idsDe<TConexion>(lista), (QList<int32_t>{1, 2}));

    auto c1 = lista->getElemento<TConexion>(0);
    EXPECT_EQ(c1->getCodMux(), "MUX1");
    ASSERT_TRUE(c1->getImgDetalle());
    EXPECT_EQ(c1->getImgDetalle()->getFirma(), "ED11");
    EXPECT_EQ(c1->getImgDetalle()->getNombre(), "detalle\\d1.png");
    ASSERT_TRUE(c1->getImgPin_out());
    EXPECT_EQ(c1->getImgPin_out()->getFirma(), "GF21");
    EXPECT_FALSE(c1->getMultipuntas());
    auto d1 = c1->getConexionDirecta();
    ASSERT_TRUE(d1);
    EXPECT_EQ(d1->getId(), 1);
    // The direct connection has no code of its own here, although the connection has MUX1. The
    // object keeps the empty value; the fallback to the connection's code is seen in the queries
    // for codes.
    EXPECT_EQ(d1->getCodMux(), "");
    EXPECT_EQ(d1->getIdInstrucciones(), 900);
    EXPECT_EQ(d1->getInstrucciones(), "Step one. Step two. Every language.");
    ASSERT_TRUE(d1->getConector());
    EXPECT_EQ(d1->getConector()->getImagen()->getFirma(), "ZC1");
    EXPECT_EQ(firmas(c1->getImagenesUbicacion()),
              (QStringList{"UE31 loc_a.png Left side", "UE32 loc_b.png Under the dash"}));

    // An empty detail picture name: no detail picture; the pin-out picture is still built.
    auto c2 = lista->getElemento<TConexion>(1);
    EXPECT_FALSE(c2->getImgDetalle());
    ASSERT_TRUE(c2->getImgPin_out());
    EXPECT_EQ(c2->getImgPin_out()->getFirma(), "GF22");
    ASSERT_TRUE(c2->getConexionDirecta());
    EXPECT_EQ(c2->getConexionDirecta()->getCodMux(), "D2");
    EXPECT_EQ(c2->getConexionDirecta()->getConector()->getId(), 2);
    EXPECT_EQ(c2->getConexionDirecta()->getInstrucciones(), "");
    auto m = c2->getMultipuntas();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->getId(), 2);
    // The asterisk is part of the stored text and is returned unchanged.
    EXPECT_EQ(m->getInstrucciones(), "Use the *adapter");
    ASSERT_TRUE(m->getConector());
    EXPECT_EQ(m->getConector()->getId(), 1);
    // Picture 31 also belongs to the first connection, but there it is described as Left side. The
    // description thus goes with the pairing of connection and picture, and 33 before 31 shows
    // that the order is not by picture id.
    EXPECT_EQ(firmas(c2->getImagenesUbicacion()),
              (QStringList{"UE33 loc_c.png Cab", "UE31 loc_a.png Left again"}));

    // The list has to be read again after the change, since the texts were already placed in the
    // objects of the first one.
    fixture.setIdioma(2);
    lista = TConexionDAO::getConexionesDenComercial(78001);
    ASSERT_TRUE(lista);
    // Steps are joined without a separator: the second Spanish step has no trailing space, so the
    // step for every language follows it directly.
    EXPECT_EQ(lista->getElemento<TConexion>(0)->getConexionDirecta()->getInstrucciones(),
              "Paso uno. Solo espanolEvery language.");
    EXPECT_EQ(lista->getElemento<TConexion>(1)->getMultipuntas()->getInstrucciones(), "Usar el adaptador");
}

TEST_F(Conexiones, OtraFamiliaOtrasConexiones)
{
    fixture.familia = 2;
    auto lista = TConexionDAO::getConexionesDenComercial(78001);
    ASSERT_TRUE(lista);
    // Connection 1 now stays through direct connection 3, and connection 3 through its cable.
    // Connection 2 has neither in this family and drops out.
    EXPECT_EQ(idsDe<TConexion>(lista), (QList<int32_t>{1, 3}));
    EXPECT_EQ(lista->getElemento<TConexion>(0)->getConexionDirecta()->getId(), 3);
    EXPECT_EQ(lista->getElemento<TConexion>(1)->getMultipuntas()->getInstrucciones(), "Cable of family 2");
    EXPECT_FALSE(lista->getElemento<TConexion>(1)->getConexionDirecta());

    // A family without direct connections or cables: every connection dropped.
    fixture.familia = 5;
    lista = TConexionDAO::getConexionesDenComercial(78001);
    // Nothing found is an empty list; a null one is kept for failures.
    ASSERT_TRUE(lista);
    EXPECT_TRUE(lista->vacia());
    EXPECT_TRUE(TConexionDAO::getCodMuxDenComercial(78001).isEmpty());
}

TEST_F(Conexiones, LaFamiliaSaleDelDispositivoDelHub)
{
    // Removes the fixture's own source of the family, so that the value has to come from the
    // settings hub.
    TFamiliaVCI::setFuente({});
    // No hub: no family, nothing kept.
    EXPECT_EQ(TFamiliaVCI::actual(), -1);
    EXPECT_TRUE(TConexionDAO::getConexionesDenComercial(78001)->vacia());

    TConfiguracion hub(fixture.db().databaseName());
    TConfiguracion::setInstancia(&hub);
    // A hub without a device gives the same -1 as no hub.
    EXPECT_EQ(TFamiliaVCI::actual(), -1);
    auto dispositivo = std::make_shared<TDispositivo>("PN", "FW", "SN123456");
    dispositivo->setIdFamiliaJ(2);
    hub.setDispositivo(dispositivo);
    // Family 2 keeps connections 1 and 3 but yields one code: F2 replaces MUX1 for connection 1,
    // and connection 3, which has only a cable, adds none.
    EXPECT_EQ(TConexionDAO::getCodMuxDenComercial(78001), QStringList{"F2"});
    // Read anew by each query.
    dispositivo->setIdFamiliaJ(1);
    // The device was changed in place and not handed to the hub again, so the query must have gone
    // through the hub to the shared object.
    EXPECT_EQ(TConexionDAO::getCodMuxDenComercial(78001), (QStringList{"MUX1", "D2"}));
    // The hub is a local variable, so its registration must end before it is destroyed.
    TConfiguracion::setInstancia(nullptr);
}

TEST_F(Conexiones, PasosDeInstruccionesEnOrden)
{
    // Order 1 before order 2; the Spanish-only step and the step without text add nothing; the text of
    // every language is kept.
    EXPECT_EQ(TConexionDirectaDAO::getTextoInstrucciones(900), "Step one. Step two. Every language.");
    // Instructions that do not exist give an empty text and no error.
    EXPECT_EQ(TConexionDirectaDAO::getTextoInstrucciones(999), "");
    // A failure half-way keeps the text joined before it.
    EXPECT_EQ(TConexionDirectaDAO::getTextoInstrucciones(902), "First. BOOMNever.");
    fixture.averiar();
    // The first step was already joined when the second failed; neither BOOM nor the step after it
    // is added.
    EXPECT_EQ(TConexionDirectaDAO::getTextoInstrucciones(902), "First. ");
}

TEST_F(Conexiones, AlcanceDeLosConectoresDelModelo)
{
    // Connector 1 misses 3 of the 4 trade names (listed); connector 2 misses all 4 (not listed).
    EXPECT_TRUE(TConectorDAO::existenConectoresModelo(7800));
    auto lista = TConectorDAO::getConectoresModelo(7800);
    ASSERT_TRUE(lista);
    // One trade name reached out of four is enough: connector 1 misses 3, fewer than 4, while
    // connector 2 misses as many as there are.
    EXPECT_EQ(idsDe<TConector>(lista), QList<int32_t>{1});
    EXPECT_EQ(lista->getElemento<TConector>(0)->getImagen()->getFirma(), "ZC1");

    // The only connector misses all 4.
    EXPECT_FALSE(TConectorDAO::existenConectoresModelo(7801));
    // The list must exist even when no connector qualifies, in step with the false answer above.
    ASSERT_TRUE(TConectorDAO::getConectoresModelo(7801));
    EXPECT_TRUE(TConectorDAO::getConectoresModelo(7801)->vacia());

    // Family 2: connector 1 misses none.
    fixture.familia = 2;
    EXPECT_TRUE(TConectorDAO::existenConectoresModelo(7800));
    EXPECT_EQ(idsDe<TConector>(TConectorDAO::getConectoresModelo(7800)), QList<int32_t>{1});
    fixture.familia = 3;
    // With no connector reaching the model in this family, both queries agree: false, and a list
    // that is present but empty.
    EXPECT_FALSE(TConectorDAO::existenConectoresModelo(7800));
    EXPECT_TRUE(TConectorDAO::getConectoresModelo(7800)->vacia());
}

TEST_F(Conexiones, ConectoresLeidosAntesDeUnFallo)
{
    EXPECT_EQ(idsDe<TConector>(TConectorDAO::getConectoresModelo(7802)), (QList<int32_t>{5, 6, 7}));
    fixture.averiar();
    auto lista = TConectorDAO::getConectoresModelo(7802);
    ASSERT_TRUE(lista);
    // Reading stops at connector 6 and keeps what came before. Connector 7 is not in the list
    // although, as the last check shows, it can still be read by itself, so the failing one is not
    // simply skipped.
    EXPECT_EQ(idsDe<TConector>(lista), QList<int32_t>{5});
    EXPECT_FALSE(TConectorDAO::getConectorById(6));
    EXPECT_TRUE(TConectorDAO::getConectorById(7));
}

TEST_F(Conexiones, CodigosMultiplexores)
{
    // An empty direct code gives the connection's own code.
    EXPECT_EQ(TConexionDAO::getCodMuxDenComercial(78001), (QStringList{"MUX1", "D2"}));
    EXPECT_EQ(TConexionDAO::getCodMuxSystemOverview(7800, 78001, 1), QStringList{"MUX1"});
    // The connector does not reach these trade names: an empty list.
    EXPECT_TRUE(TConexionDAO::getCodMuxSystemOverview(7800, 78002, 1).isEmpty());
    // In family 1 connector 2 gives no code for this trade name; the same call in family 2 gives
    // F2.
    EXPECT_TRUE(TConexionDAO::getCodMuxSystemOverview(7800, 78001, 2).isEmpty());
    fixture.familia = 2;
    EXPECT_EQ(TConexionDAO::getCodMuxSystemOverview(7800, 78001, 2), QStringList{"F2"});

    // Their failures reach the caller.
    TEntornoCatalogo::instancia().consultaReferencia = nullptr;
    // These two let the exception out, unlike the queries that return objects, which turn the same
    // missing database into null or an empty list. Callers have to handle both manners.
    EXPECT_THROW(TConexionDAO::getCodMuxDenComercial(78001), EKorvex);
    EXPECT_THROW(TConexionDAO::getCodMuxSystemOverview(7800, 78001, 1), EKorvex);
}

TEST_F(Conexiones, ImagenesDelConectorDelModelo)
{
    // Through trade name 78001 only: 78002, which holds connection 5 with picture 33, is not reached.
    EXPECT_EQ(firmas(TConexionDAO::getImagenesConectorModelo(7800, 1)),
              (QStringList{"UE31 loc_a.png Left side", "UE32 loc_b.png Under the dash"}));
    // Connector 2 misses the trade names of this model in family 1, and the result is an empty
    // list, not null.
    EXPECT_TRUE(TConexionDAO::getImagenesConectorModelo(7800, 2)->vacia());
    // Family 2 has no row of the connector: every trade name counts; a picture reached through two trade
    // names is listed once.
    fixture.familia = 2;
    EXPECT_EQ(firmas(TConexionDAO::getImagenesConectorModelo(7800, 2)),
              (QStringList{"UE31 loc_a.png Left side", "UE32 loc_b.png Under the dash"}));
    // An unknown connection counts as one without pictures, not as a failure.
    EXPECT_TRUE(TConexionDAO::getImagenesUbicacionConexion(999)->vacia());
}

TEST_F(Conexiones, FallosDanNulo)
{
    TEntornoCatalogo::instancia().consultaReferencia = nullptr;
    EXPECT_FALSE(TConectorDAO::getConectorById(1));
    EXPECT_FALSE(TConectorDAO::existenConectoresModelo(7800));
    // The list of connectors is the exception among the list queries here: after a failure it is
    // returned with what had been read, in this case nothing, while the connection and picture
    // lists below are null.
    ASSERT_TRUE(TConectorDAO::getConectoresModelo(7800));
    EXPECT_TRUE(TConectorDAO::getConectoresModelo(7800)->vacia());
    EXPECT_FALSE(TConexionDAO::getConexionesDenComercial(78001));
    EXPECT_FALSE(TConexionDAO::getImagenesUbicacionConexion(1));
    EXPECT_FALSE(TConexionDAO::getImagenesConectorModelo(7800, 1));
    EXPECT_FALSE(TConexionDirectaDAO::getConexionDirectaConexion(1));
    EXPECT_FALSE(TMultipuntasDAO::getMultipuntasConexion(2));
    // The text query has no null to return, so a failure before the first step looks the same as
    // instructions without text.
    EXPECT_EQ(TConexionDirectaDAO::getTextoInstrucciones(900), "");
}
