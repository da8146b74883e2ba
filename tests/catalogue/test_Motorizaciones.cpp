// Engines on the fixture reference database.
#include "ConexionesPrueba.h"

#include "catalogue/queries/Unit_MotorizacionDAO.h"
#include "foundation/types/TipoVehiculo.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace korvex;
using korvex::test::idsDe;

namespace {

// The database fixture is a member, so it is built anew for each test, and the damage done by
// averiar in the last test stays there.
class Motorizaciones : public ::testing::Test {
protected:
    test::FixtureConexiones fixture;
};

// The ids of an engine list, sorted (UNION and DISTINCT fix no order); each id once means no duplicates.
QList<int32_t> ordenados(const TListaPtr& lista)
{
    // Duplicates are kept on purpose, since a set would hide an engine listed twice.
    QList<int32_t> r = idsDe<TMotorizacion>(lista);
    std::sort(r.begin(), r.end());
    return r;
}

} // namespace

TEST_F(Motorizaciones, MotorizacionPorIdConNombreRecortado)
{
    auto m = TMotorizacionDAO::getMotorizacionById(79001);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->getId(), 79001);
    EXPECT_EQ(m->getNombre(), "Diesel 13");
    EXPECT_EQ(m->getAgnoInicio(), 2010);
    EXPECT_EQ(m->getAgnoFin(), 2018);
    EXPECT_TRUE(m->getOrdenarTDTySecciones());
    // The flag is read for two engines with different answers, so a constant value could not pass.
    EXPECT_FALSE(TMotorizacionDAO::getMotorizacionById(79002)->getOrdenarTDTySecciones());
}

TEST_F(Motorizaciones, UnionSinDuplicados)
{
    // 79001 through two models, 79004 through a model and the make itself: each listed once.
    EXPECT_EQ(ordenados(TMotorizacionDAO::getMotorizacionesMarca(7900)),
              (QList<int32_t>{79001, 79002, 79003, 79004, 79005, 79008, 79009}));
    // Model 7920 has three engines. Compare the list restricted to technical data in the next
    // test, where 79002 and 79004 are missing.
    EXPECT_EQ(ordenados(TMotorizacionDAO::getMotorizacionesModelo(7920)),
              (QList<int32_t>{79001, 79002, 79004}));
}

TEST_F(Motorizaciones, ConDatoTecnico)
{
    // Through a model only with technical data; the family's and the make's engines always.
    EXPECT_EQ(ordenados(TMotorizacionDAO::getMotorizacionesMarcaConDatoTecnico(7900)),
              (QList<int32_t>{79001, 79003, 79004, 79005, 79008, 79009}));
    EXPECT_EQ(ordenados(TMotorizacionDAO::getMotorizacionesFamiliaModeloConDatoTecnico(7910)),
              (QList<int32_t>{79001, 79003}));
    // 79004 is absent here but present in the make's list above: it has no technical data by way
    // of the model, yet it is also linked to the make itself, and such links need none.
    EXPECT_EQ(ordenados(TMotorizacionDAO::getMotorizacionesModeloConDatoTecnico(7920)),
              QList<int32_t>{79001});
    EXPECT_EQ(ordenados(TMotorizacionDAO::getMotorizacionesDenComercialConDatoTecnico(77001)),
              QList<int32_t>{79001});
    // In spite of their names, the getId... and contar... functions used here answer yes or no,
    // not an id or a number.
    EXPECT_TRUE(TMotorizacionDAO::getIdMotorizacionesMarcaConDatoTecnico(7900));
    EXPECT_TRUE(TMotorizacionDAO::getIdMotorizacionesFamiliaModeloConDatoTecnico(7910));
    EXPECT_TRUE(TMotorizacionDAO::contarDatosTecnicosMotorizacionesModelo(7920));
    EXPECT_TRUE(TMotorizacionDAO::contarDatosTecnicosMotorizacionesDenComercial(77001));

    // A model with engines but no technical data.
    EXPECT_FALSE(TMotorizacionDAO::contarDatosTecnicosMotorizacionesModelo(7922));
    auto vacia = TMotorizacionDAO::getMotorizacionesModeloConDatoTecnico(7922);
    // An empty answer is a list without elements. Null is kept for a failed read, as the last test
    // shows, so the two must not be merged.
    ASSERT_TRUE(vacia);
    EXPECT_TRUE(vacia->vacia());
    EXPECT_FALSE(TMotorizacionDAO::getIdMotorizacionesFamiliaModeloConDatoTecnico(7911));
}

TEST_F(Motorizaciones, ServiciosYTiemposDeReparacion)
{
    auto lista = TMotorizacionDAO::getMotorizacionesModeloConServicio(7920);
    ASSERT_TRUE(lista);
    ASSERT_EQ(idsDe<TMotorizacion>(lista), QList<int32_t>{79001});
    auto m = lista->getElemento<TMotorizacion>(0);
    // 79101 is the id of the link between engine and model, not of the engine. The technical note
    // 55 hangs on that same link and can be read by its id, as the test of links does.
    EXPECT_EQ(m->getIdMotorizacionModelo(), 79101);
    EXPECT_EQ(m->getIdNotaTecnica(), 55);
    EXPECT_EQ(m->getNombre(), "Diesel 13");
    EXPECT_EQ(m->getAgnoInicio(), 2010);
    // Engine 79001 has this flag set when it is read by its id. The service list does not bring
    // it, so code that needs the flag must read the engine again.
    EXPECT_FALSE(m->getOrdenarTDTySecciones());
    EXPECT_TRUE(TMotorizacionDAO::contarServiciosMotorizacionesModelo(7920));
    EXPECT_FALSE(TMotorizacionDAO::contarServiciosMotorizacionesModelo(7921));

    EXPECT_EQ(ordenados(TMotorizacionDAO::getMotorizacionesConTiemposReparacion(7920)),
              (QList<int32_t>{79001, 79002}));
}

TEST_F(Motorizaciones, EnlacesConModelos)
{
    EXPECT_EQ(TMotorizacionDAO::getIdMotorizacionModelo(7920, 79001), 79101);
    // Arguments swapped: the engine goes into FLD02, the model into FLD03.
    EXPECT_EQ(TMotorizacionDAO::getIdMotorizacionModelo(79001, 7920), -1);
    // The link is read the other way round here, from its own id to the engine. An id without a
    // link gives -1 in these lookups and not 0.
    EXPECT_EQ(TMotorizacionDAO::getIdMotorizacionDeMotorizacionModelo(79104), 79005);
    EXPECT_EQ(TMotorizacionDAO::getIdNotaTecnicaMotorizacionModelo(79101), 55);
    EXPECT_EQ(TMotorizacionDAO::getIdNotaTecnicaMotorizacionModelo(1), -1);
}

TEST_F(Motorizaciones, TiposDeDatoTecnicoRelevantes)
{
    // One engine with the two answers expected for it: relevante for
    // existeTipoDatoTecnicoRelevanteMotorizacion and soloRelevantes for
    // contarTiposDatoTecnicoMotorizacion.
    struct Caso {
        int32_t motor;
        bool relevante;
        bool soloRelevantes;
    };
    // 79007 tells the two questions apart: it has technical data and a relevant type, yet the
    // second answer is false. 79002 has no technical data at all and gets false twice, so a false
    // second answer does not say which case applies.
    for (const Caso& c : {Caso{79006, true, true}, Caso{79007, true, false}, Caso{79002, false, false},
                          Caso{79001, true, true}}) {
        SCOPED_TRACE(c.motor);
        EXPECT_EQ(TMotorizacionDAO::existeTipoDatoTecnicoRelevanteMotorizacion(c.motor), c.relevante);
        EXPECT_EQ(TMotorizacionDAO::contarTiposDatoTecnicoMotorizacion(c.motor), c.soloRelevantes);
    }
    EXPECT_TRUE(TMotorizacionDAO::existenDatosTecnicosMotorizacion(79007));
    EXPECT_FALSE(TMotorizacionDAO::existenDatosTecnicosMotorizacion(79002));
}

TEST_F(Motorizaciones, TiposDeVehiculoDelMotor)
{
    auto lista = TMotorizacionDAO::getTiposVehiculoMotorizacion(79005);
    ASSERT_TRUE(lista);
    // Each pair is the type's id and its parent group: type 51 belongs to group 50, type 4 has 0
    // there. The names are expected to be empty, so a caller has to fetch them elsewhere.
    QList<QPair<int32_t, int32_t>> tipos;
    for (int32_t i = 0; i < lista->numElementos(); ++i) {
        auto t = lista->getElemento<TTipoVehiculo>(i);
        EXPECT_TRUE(t->getNombre().isEmpty());
        tipos << qMakePair(t->getId(), t->getAgrupacionPadre());
    }
    std::sort(tipos.begin(), tipos.end());
    EXPECT_EQ(tipos, (QList<QPair<int32_t, int32_t>>{{4, 0}, {51, 50}}));
    // Through the make and a model of the same make, and through the family: once.
    EXPECT_EQ(TMotorizacionDAO::getTiposVehiculoMotorizacion(79004)->numElementos(), 1);
    EXPECT_EQ(TMotorizacionDAO::getTiposVehiculoMotorizacion(79003)->numElementos(), 1);
}

TEST_F(Motorizaciones, MotorQueNoExiste)
{
    const int32_t id = 99999;
    EXPECT_FALSE(TMotorizacionDAO::getMotorizacionById(id));
    // An unknown id is not a failure: these list queries answer an empty list that can be used
    // without a null test.
    for (const TListaPtr& l :
         {TMotorizacionDAO::getMotorizacionesMarca(id), TMotorizacionDAO::getMotorizacionesModelo(id),
          TMotorizacionDAO::getMotorizacionesMarcaConDatoTecnico(id),
          TMotorizacionDAO::getMotorizacionesFamiliaModeloConDatoTecnico(id),
          TMotorizacionDAO::getMotorizacionesModeloConDatoTecnico(id),
          TMotorizacionDAO::getMotorizacionesDenComercialConDatoTecnico(id),
          TMotorizacionDAO::getMotorizacionesModeloConServicio(id),
          TMotorizacionDAO::getMotorizacionesConTiemposReparacion(id),
          TMotorizacionDAO::getTiposVehiculoMotorizacion(id)}) {
        ASSERT_TRUE(l);
        EXPECT_TRUE(l->vacia());
    }
    EXPECT_FALSE(TMotorizacionDAO::existenDatosTecnicosMotorizacion(id));
    EXPECT_FALSE(TMotorizacionDAO::getIdMotorizacionesMarcaConDatoTecnico(id));
    EXPECT_FALSE(TMotorizacionDAO::contarDatosTecnicosMotorizacionesModelo(id));
    EXPECT_FALSE(TMotorizacionDAO::contarServiciosMotorizacionesModelo(id));
    EXPECT_FALSE(TMotorizacionDAO::existeTipoDatoTecnicoRelevanteMotorizacion(id));
    EXPECT_FALSE(TMotorizacionDAO::contarTiposDatoTecnicoMotorizacion(id));
    // Lookups of a single id have no empty list to give and answer -1 instead.
    EXPECT_EQ(TMotorizacionDAO::getIdMotorizacionModelo(id, id), -1);
    EXPECT_EQ(TMotorizacionDAO::getIdMotorizacionDeMotorizacionModelo(id), -1);
}

TEST_F(Motorizaciones, FalloAMitadDeLectura)
{
    fixture.averiar();
    // These two keep the engines read before the failure...
    auto parcial = TMotorizacionDAO::getMotorizacionesModeloConDatoTecnico(7923);
    ASSERT_TRUE(parcial);
    // Model 7923 would give two engines on a sound database. The failure comes before the second,
    // so the list has none or just 79008, depending on when the damage is met.
    EXPECT_LT(parcial->numElementos(), 2);
    for (int32_t i = 0; i < parcial->numElementos(); ++i)
        EXPECT_EQ(parcial->getElemento<TMotorizacion>(i)->getId(), 79008);
    // ...every other list gives nothing.
    EXPECT_FALSE(TMotorizacionDAO::getMotorizacionesModelo(7923));
    EXPECT_FALSE(TMotorizacionDAO::getMotorizacionesMarca(7900));
    EXPECT_FALSE(TMotorizacionDAO::getMotorizacionById(79009));

    // Without a query source nothing can be read at all. The split stays the same: the
    // technical-data list by trade name gives an empty list, the service list gives null.
    TEntornoCatalogo::instancia().consultaReferencia = nullptr;
    auto vacia = TMotorizacionDAO::getMotorizacionesDenComercialConDatoTecnico(77001);
    ASSERT_TRUE(vacia);
    EXPECT_TRUE(vacia->vacia());
    EXPECT_FALSE(TMotorizacionDAO::getMotorizacionesModeloConServicio(7920));
    EXPECT_EQ(TMotorizacionDAO::getIdMotorizacionModelo(7920, 79001), -1);
    EXPECT_FALSE(TMotorizacionDAO::contarDatosTecnicosMotorizacionesModelo(7920));
}
