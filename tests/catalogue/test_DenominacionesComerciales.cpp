// Trade names and systems: the shared reader with its language filter, the readers built on it.
#include "FixtureCatalogo.h"

#include "catalogue/selection/SistemaPresente.h"
#include "catalogue/queries/Unit_DenominacionComercialDAO.h"
#include "catalogue/queries/Unit_SistemaDAO.h"
#include "common/ListasPrueba.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace korvex;
using korvex::test::FixtureCatalogo;

namespace {

using test::nombres;

// Gives the ids in list order and keeps repeats, so the comparisons below check the order and the
// number of rows as well as which trade names were found. The list must not be null.
QList<int32_t> idsDenominacionesComerciales(const TListaPtr& lista)
{
    QList<int32_t> r;
    for (int32_t i = 0; i < lista->numElementos(); ++i)
        r << lista->getElemento<TDenominacionComercial>(i)->getId();
    return r;
}

// GoogleTest builds a new object of this class for each test, so every test starts with its own
// FixtureCatalogo.
class DenominacionesComerciales : public ::testing::Test {
protected:
    FixtureCatalogo fixture;
};

} // namespace

TEST_F(DenominacionesComerciales, FiltroDeIdiomaYDuplicadosPorFilaDeNombre)
{
    // No system type has the id 0: every trade name of the model.
    auto todas = TDenominacionComercialDAO::getDenComercialesSinTiposSistema(100, {0});
    // Stops the test on a null list, because the lines below reach into it.
    ASSERT_TRUE(todas);
    // DC-ENG twice: one language-free name row and one English row. DC-X has no name row at all.
    EXPECT_EQ(nombres(todas),
              (QStringList{QStringLiteral("DC-ENG, Engine ECU"), QStringLiteral("DC-ENG, Motor*control"),
                           QStringLiteral("DC-X"), QStringLiteral("DC-SCAN, System scan"),
                           QStringLiteral("DC-GEN, Generic"), QStringLiteral("DC-GW, Gateway"),
                           QStringLiteral("DC-ABS, ABS"), QStringLiteral("DC-EBS, EBS"),
                           QStringLiteral("DC-VSCAN, Vehicle scan")}));
    // Index 2 is DC-X: the two DC-ENG rows take 0 and 1. The trade name is still delivered without
    // a name row, and its system then has an empty name.
    auto sinNombre = todas->getElemento<TDenominacionComercial>(2);
    EXPECT_EQ(sinNombre->getSistema()->getNombre(), QString());
    EXPECT_EQ(sinNombre->getCodigo(), QStringLiteral("DC-X"));
    // The system keeps its name without the term filter.
    EXPECT_EQ(todas->getElemento<TDenominacionComercial>(1)->getSistema()->getNombre(),
              QStringLiteral("Motor~control"));

    // From here the readers answer in language 2. The language-free row "Engine ECU" stays, while
    // the second DC-ENG row changes from the English text to "Control motor".
    fixture.setIdioma(2);
    // Only types 1 and 30 are asked for, so DC-SCAN, DC-GEN and DC-VSCAN drop out. The rest keep
    // the order of the full list.
    EXPECT_EQ(nombres(TDenominacionComercialDAO::getDenComercialesTiposSistema(100, {1, 30})),
              (QStringList{QStringLiteral("DC-ENG, Engine ECU"), QStringLiteral("DC-ENG, Control motor"),
                           QStringLiteral("DC-X"), QStringLiteral("DC-GW, Pasarela"),
                           QStringLiteral("DC-ABS, ABS es"), QStringLiteral("DC-EBS, EBS")}));
}

TEST_F(DenominacionesComerciales, ColumnasDelSistemaYDeLaDenominacion)
{
    // Trade name 1000 fills two rows in the list readers, one for each name row, but the reader by
    // id hands back a single object.
    auto d = TDenominacionComercialDAO::getDenComercialById(1000);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->getCodigo(), QStringLiteral("DC-ENG"));
    EXPECT_EQ(d->getReferencia(), QStringLiteral("R1000"));
    EXPECT_EQ(d->getDiagnosisManual(), 2);
    EXPECT_EQ(d->getModelo(), 100);
    EXPECT_EQ(d->getIdImagenInfo(), 15);
    auto s = d->getSistema();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getId(), 500);
    // The real reference and the Quorvin one are kept apart, 2468 and 1357, and getReferencia
    // picks between them. For this system it answers the second.
    EXPECT_EQ(s->getReferenciaReal(), 2468);
    EXPECT_EQ(s->getReferenciaQuorvin(), 1357);
    EXPECT_EQ(s->getReferencia(), 1357); // ghost system: not soft, references differ
    EXPECT_EQ(s->getIdFabricante(), 4);
    EXPECT_EQ(s->getIdTipoSistema(), 1);
    EXPECT_TRUE(s->getInfo());
    EXPECT_FALSE(s->getSoft());
    EXPECT_TRUE(s->getConexionVieja());
    EXPECT_EQ(s->getIdInstrucciones(), 12);
    EXPECT_FALSE(s->getEsSAE());
    EXPECT_EQ(s->getTipoSistemaNuevo(), 3);
    EXPECT_TRUE(s->getSystemScan());
    EXPECT_EQ(s->getIdSistemaInfo(), 44);
    EXPECT_TRUE(s->getOrdenarAcciones());
    EXPECT_EQ(s->getDllIndividual(), QStringLiteral("own.so"));
    // MID and SA are texts, so the "0" expected for SA below is a value of its own and not an
    // empty field.
    EXPECT_EQ(s->getMID(), QStringLiteral("128"));
    EXPECT_EQ(s->getIdAyudaVariantes(), 9);
    EXPECT_EQ(s->getTipoConexion(), 2);
    EXPECT_EQ(s->getSA(), QStringLiteral("0"));
    EXPECT_EQ(s->getTReset(), 100);
    EXPECT_EQ(s->getTDiag(), 200);
    EXPECT_TRUE(s->getDesconexion82());
    EXPECT_TRUE(s->getPulsoBajo());
    EXPECT_EQ(s->getTipoHerencia(), 1);
    EXPECT_EQ(s->getTipoVisualizacion(), 2);
    EXPECT_EQ(s->getIdParrafoVarianteEdicion(), 55);
    EXPECT_EQ(s->getCadenaConexion(), QStringLiteral("COM;9600"));
    EXPECT_EQ(s->getIdTipoSistemaAutodeteccion(), 1);
    EXPECT_TRUE(s->getOrdenarAccionesKorvex());
    EXPECT_TRUE(s->getOrdenarTDTySecciones());
    EXPECT_TRUE(s->getTituloVarianteEdicionDC());
    // The trade name readers build a plain TSistema here; the cast gives null because the object
    // is not a TSistemaPresente.
    EXPECT_FALSE(std::dynamic_pointer_cast<TSistemaPresente>(s));

    // An unknown id gives null, not an empty trade name.
    EXPECT_EQ(TDenominacionComercialDAO::getDenComercialById(4711), nullptr);
}

TEST_F(DenominacionesComerciales, EntradasDeEscaneoYTiposExcluidos)
{
    EXPECT_EQ(TDenominacionComercialDAO::getDenComercialSystemScan(100)->getId(), 1002);
    EXPECT_EQ(TDenominacionComercialDAO::getDenComercialSystemScan(101), nullptr);
    // Two system-scan entries: the first one the database delivers.
    EXPECT_EQ(TDenominacionComercialDAO::getDenComercialSystemScan(102)->getId(), 1020);
    EXPECT_EQ(TDenominacionComercialDAO::getDenComercialVehicleSystemScan(100)->getId(), 1007);

    // Excluding type 26 removes only 1003 from the model's list. 1000 still appears twice, as the
    // exclusion works on types and does not merge name rows.
    auto sinGenericas = TDenominacionComercialDAO::getDenComercialesSinTiposSistema(100, {26});
    ASSERT_TRUE(sinGenericas);
    EXPECT_EQ(idsDenominacionesComerciales(sinGenericas), (QList<int32_t>{1000, 1000, 1001, 1002, 1004, 1005, 1006, 1007}));
    // Excluding 25 as well removes 1002, so 1002 has type 25 and 1003 has type 26.
    EXPECT_EQ(idsDenominacionesComerciales(TDenominacionComercialDAO::getDenComercialesSinTiposSistema(100, {25, 26})),
              (QList<int32_t>{1000, 1000, 1001, 1004, 1005, 1006, 1007}));
    // The including reader, given 25 and 27, finds the two scan entries that the single readers
    // above return: 1002 and 1007.
    EXPECT_EQ(idsDenominacionesComerciales(TDenominacionComercialDAO::getDenComercialesTiposSistema(100, {25, 27})),
              (QList<int32_t>{1002, 1007}));
    // An empty type list has no statement: null, as a failing one.
    EXPECT_EQ(TDenominacionComercialDAO::getDenComercialesTiposSistema(100, {}), nullptr);
    // An empty exclusion list does not mean "exclude nothing". To get every trade name, pass a
    // type that no system has, such as the 0 in the first test.
    EXPECT_EQ(TDenominacionComercialDAO::getDenComercialesSinTiposSistema(100, {}), nullptr);
}

TEST_F(DenominacionesComerciales, VistaGeneralConSubListas)
{
    auto vista = TDenominacionComercialDAO::getDenComercialesSystemOverview(100);
    ASSERT_TRUE(vista);
    // Two rows for 1000 and one for each of 1001 to 1007 make 9. The sub-list of the gateway takes
    // nothing out of the main list.
    EXPECT_EQ(vista->numElementos(), 9);
    for (int32_t i = 0; i < vista->numElementos(); ++i) {
        auto d = vista->getElemento<TDenominacionComercial>(i);
        if (d->getId() == 1004) {
            // The gateway lists type 30: every trade name of that type, also those in the main list.
            ASSERT_TRUE(d->getDenComerciales());
            EXPECT_EQ(idsDenominacionesComerciales(d->getDenComerciales()), (QList<int32_t>{1005, 1006}));
        } else {
            // A trade name without a sub-list has null there, not an empty list, so callers must
            // test before walking it. The id is printed on failure to tell which one it was.
            EXPECT_EQ(d->getDenComerciales(), nullptr) << d->getId();
        }
    }
}

TEST_F(DenominacionesComerciales, ReferenciasImagenYSistemas)
{
    EXPECT_EQ(TDenominacionComercialDAO::getIdDenComercialByReferencia(QStringLiteral("R1004")), 1004);
    // An unknown reference gives -1, whereas the opposite lookup below answers with an empty
    // string.
    EXPECT_EQ(TDenominacionComercialDAO::getIdDenComercialByReferencia(QStringLiteral("nope")), -1);
    EXPECT_EQ(TDenominacionComercialDAO::getReferenciaDenComercialDeModelo(100, 504),
              QStringLiteral("R1004"));
    // The same 504 finds nothing under model 101: the model has to match too.
    EXPECT_EQ(TDenominacionComercialDAO::getReferenciaDenComercialDeModelo(101, 504), QString());

    // 15 is the image id that trade name 1000 carries in getIdImagenInfo.
    auto img = TDenominacionComercialDAO::getImagenInfoDenComercial(15);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->getFirma(), QStringLiteral("9Z15"));
    EXPECT_EQ(img->getRuta(), QStringLiteral("pics/info15.png"));
    EXPECT_EQ(img->getIdAyuda(), 77);
    EXPECT_EQ(img->getOrden(), 0);
    EXPECT_EQ(TDenominacionComercialDAO::getImagenInfoDenComercial(16), nullptr);

    // The system readers read neither the manufacturer, the scan flag nor the information id.
    auto s = TSistemaDAO::getSistemaById(500);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getId(), 500);
    EXPECT_EQ(s->getNombre(), QStringLiteral("Engine system"));
    EXPECT_EQ(s->getCadenaConexion(), QStringLiteral("COM;9600"));
    // Read through trade name 1000, this same system 500 has manufacturer 4, the scan flag set and
    // information id 44. Here those fields keep 0, false and 0, so code that needs them must take
    // the system from the trade name.
    EXPECT_EQ(s->getIdFabricante(), 0);
    EXPECT_FALSE(s->getSystemScan());
    EXPECT_EQ(s->getIdSistemaInfo(), 0);
    EXPECT_EQ(s->getTReset(), 100);
    EXPECT_EQ(TSistemaDAO::getSistemaById(4711), nullptr);
    // 2468 is the real reference of system 500, not the 1357 that getReferencia answers for it.
    auto r = TSistemaDAO::getSistemaByReferencia(2468);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->getId(), 500);
    EXPECT_EQ(r->getIdFabricante(), 0);
    EXPECT_EQ(TSistemaDAO::getSistemaByReferencia(1), nullptr);
}

TEST_F(DenominacionesComerciales, FalloDelLectorDevuelveNulo)
{
    QSqlQuery q(fixture.db());
    // Without this table the readers' statements fail. The drop itself is asserted, since the
    // checks below mean nothing if the table is still there.
    ASSERT_TRUE(q.exec(QStringLiteral("DROP TABLE TDB50")));
    EXPECT_EQ(TDenominacionComercialDAO::getDenComercialesSystemOverview(100), nullptr);
    EXPECT_EQ(TDenominacionComercialDAO::getDenComercialesSinTiposSistema(100, {26}), nullptr);
    // Trade name 1000 exists, so this null comes from the failed statement. A caller cannot tell
    // it from the null for an unknown id.
    EXPECT_EQ(TDenominacionComercialDAO::getDenComercialById(1000), nullptr);
}
