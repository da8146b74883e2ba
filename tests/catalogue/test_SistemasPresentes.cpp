// Present systems of a bus scan, protocols, generic systems and the North-American manufacturers.
#include "FixtureCatalogo.h"

#include "catalogue/selection/SistemaPresente.h"
#include "catalogue/queries/Unit_DenominacionComercialDAO.h"
#include "catalogue/queries/Unit_FabricanteSAEDAO.h"
#include "catalogue/queries/Unit_ProtocoloSistemaDAO.h"
#include "catalogue/queries/Unit_SistemaDAO.h"
#include "common/ListasPrueba.h"

#include <gtest/gtest.h>

using namespace korvex;
using korvex::test::FixtureCatalogo;

namespace {

using test::nombres;

// Error count of a trade name found in a scan. The cast result is not checked, so the system must
// be a TSistemaPresente; with any other type this dereferences null.
int32_t errores(const TDenominacionComercialPtr& d)
{
    return std::dynamic_pointer_cast<TSistemaPresente>(d->getSistema())->getNErrores();
}

// GoogleTest builds a new object of this class for each test, so each one starts with its own
// FixtureCatalogo and may alter what it loads.
class SistemasPresentes : public ::testing::Test {
protected:
    FixtureCatalogo fixture;
};

} // namespace

TEST_F(SistemasPresentes, EscaneoJ1708SinAgrupar)
{
    // MID 128 matches two trade names, MID 136 none.
    auto r = TDenominacionComercialDAO::getDenComercialesPresentes({"128", "136"}, {"2", "0"}, false, 2, 200);
    ASSERT_TRUE(r);
    // Sorted by name. Addresses and counts are parallel lists: both trade names take the \"2\"
    // paired with MID 128, and the \"0\" of MID 136 appears nowhere because nothing matched.
    EXPECT_EQ(nombres(r), (QStringList{"ALPHA-ENG, Engine B", "ZETA-ENG, Engine A"}));
    for (int32_t i = 0; i < r->numElementos(); ++i) {
        auto d = r->getElemento<TDenominacionComercial>(i);
        ASSERT_TRUE(std::dynamic_pointer_cast<TSistemaPresente>(d->getSistema()));
        EXPECT_EQ(errores(d), 2);
        EXPECT_FALSE(std::dynamic_pointer_cast<TSistemaPresente>(d->getSistema())->getConsultado());
    }
}

TEST_F(SistemasPresentes, EscaneoJ1708Agrupado)
{
    auto r = TDenominacionComercialDAO::getDenComercialesPresentes({"128", "136"}, {"2", "0"}, true, 2, 200);
    ASSERT_TRUE(r);
    ASSERT_EQ(r->numElementos(), 1);
    auto g = r->getElemento<TDenominacionComercial>(0);
    // With grouping, the two matches of MID 128 become one entry that stands for the address and
    // holds them as its own list. Its id is no catalogue id: 0 for the first address, -1 for the
    // second, as the second scan below shows.
    EXPECT_EQ(g->getId(), 0);
    EXPECT_EQ(g->getCodigo(), QStringLiteral("MID 128"));
    auto s = std::dynamic_pointer_cast<TSistemaPresente>(g->getSistema());
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getId(), -1);
    // The wrapper has type 26, while the type to list it under is 1, so the two getters are not
    // interchangeable on a group.
    EXPECT_EQ(s->getIdTipoSistema(), 26);
    EXPECT_EQ(s->getTipoSistemaAListar(), 1);
    // The count of the address is repeated, not added up: the group says 2 and so does each of its
    // two members.
    EXPECT_EQ(s->getNErrores(), 2);
    ASSERT_TRUE(g->getDenComerciales());
    ASSERT_EQ(g->getDenComerciales()->numElementos(), 2);
    for (int32_t i = 0; i < 2; ++i)
        EXPECT_EQ(errores(g->getDenComerciales()->getElemento<TDenominacionComercial>(i)), 2);

    // The second address groups under id -1.
    auto dos =
        TDenominacionComercialDAO::getDenComercialesPresentes({"130", "128"}, {"1", "4"}, true, 2, 200);
    ASSERT_TRUE(dos);
    // MID 130 has a single match and stays a plain trade name; only MID 128 is grouped. The result
    // follows the names, not the order of the addresses, so the group comes first although it was
    // scanned second.
    EXPECT_EQ(nombres(dos), (QStringList{"MID 128", "TRN, Trans"}));
    EXPECT_EQ(dos->getElemento<TDenominacionComercial>(0)->getId(), -1);
}

TEST_F(SistemasPresentes, EscaneoJ1939ComparaLaDireccionFuente)
{
    // An empty count text leaves the count at -1; "99" answers nobody.
    auto r = TDenominacionComercialDAO::getDenComercialesPresentes({"0", "3", "99"}, {"1", "", "5"}, false, 3,
                                                                   200);
    ASSERT_TRUE(r);
    // Address 0 gives the first entry with count 1, and address 3 the second with its empty count.
    // The \"5\" of address 99 is dropped with it.
    EXPECT_EQ(nombres(r), (QStringList{"EJ, Engine J", "TRN, Trans"}));
    EXPECT_EQ(errores(r->getElemento<TDenominacionComercial>(0)), 1);
    EXPECT_EQ(errores(r->getElemento<TDenominacionComercial>(1)), -1);
    // On J1939 a MID is no address; protocol 0 compares MIDs without a protocol condition.
    EXPECT_EQ(
        TDenominacionComercialDAO::getDenComercialesPresentes({"128"}, {"1"}, false, 3, 200)->numElementos(),
        0);
    // The same scan that found nothing under protocol 3 finds both trade names of MID 128 under
    // protocol 0.
    EXPECT_EQ(
        TDenominacionComercialDAO::getDenComercialesPresentes({"128"}, {"1"}, false, 0, 200)->numElementos(),
        2);
    // The J1708 scan does not see the J1939-only SA either.
    EXPECT_EQ(
        TDenominacionComercialDAO::getDenComercialesPresentes({"0"}, {"1"}, false, 2, 200)->numElementos(),
        0);
    // Fewer counts than addresses is a failure.
    EXPECT_EQ(TDenominacionComercialDAO::getDenComercialesPresentes({"0", "3"}, {"1"}, false, 3, 200),
              nullptr);
    // No addresses at all is a valid scan with an empty result, whereas lists of unequal length
    // give null.
    EXPECT_EQ(TDenominacionComercialDAO::getDenComercialesPresentes({}, {}, false, 3, 200)->numElementos(),
              0);
}

TEST_F(SistemasPresentes, ProtocolosYVelocidades)
{
    auto p = TProtocoloSistemaDAO::getProtocolosSistema(602);
    ASSERT_TRUE(p);
    EXPECT_EQ(nombres(p), (QStringList{"J1708", "J1939"}));
    auto j1939 = p->getElemento<TProtocoloSistema>(1);
    EXPECT_EQ(j1939->getCodigo(), QStringLiteral("J1939"));
    ASSERT_TRUE(j1939->getVelocidades());
    ASSERT_EQ(j1939->getVelocidades()->numElementos(), 1);
    // A speed is stored as the key of its entry, with no object behind it, so read it with
    // getClave(); getElemento() gives null even for a valid speed.
    EXPECT_EQ(j1939->getVelocidades()->getClave(0), QStringLiteral("250000"));
    EXPECT_EQ(j1939->getVelocidades()->getElemento(0), nullptr);
    EXPECT_EQ(p->getElemento<TProtocoloSistema>(0)->getVelocidades()->getClave(0), QStringLiteral("9600"));

    // Protocol rows that are not listed: no protocols, yet a first protocol id.
    EXPECT_EQ(TProtocoloSistemaDAO::getProtocolosSistema(605)->numElementos(), 0);
    // The id is found without regard to whether the protocol is listed, so an empty protocol list
    // does not mean -1. Only a system without protocol rows, such as 501, gives that.
    EXPECT_EQ(TProtocoloSistemaDAO::getIdProtocoloSistema(605), 28);
    EXPECT_EQ(TProtocoloSistemaDAO::getIdProtocoloSistema(501), -1);
}

TEST_F(SistemasPresentes, SistemaGenerico)
{
    auto motor = TSistemaDAO::getSistemaById(600);
    ASSERT_TRUE(motor);
    // The address is set by hand because the search takes it from the object passed in:
    // sinDireccion below has the same id 600 but no MID, and gets null.
    motor->setMID(QStringLiteral("128"));
    auto g = TSistemaDAO::getSistemaGenerico(*motor);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->getId(), 710);
    EXPECT_EQ(g->getNombre(), QStringLiteral("J1708 Generic"));
    EXPECT_TRUE(g->getEsSAE());
    // Without an address or without a protocol: none.
    TSistema sinDireccion(600, QString());
    EXPECT_EQ(TSistemaDAO::getSistemaGenerico(sinDireccion), nullptr);
    TSistema sinProtocolo(501, QString());
    // With the address present, the missing protocol is the only reason left for the null result.
    sinProtocolo.setMID(QStringLiteral("128"));
    EXPECT_EQ(TSistemaDAO::getSistemaGenerico(sinProtocolo), nullptr);
}

TEST_F(SistemasPresentes, FabricantesCandidatos)
{
    auto f = TDenominacionComercialDAO::getFabricantesSAEByProtocolo(10, 157, 2, "128", "", 33);
    ASSERT_TRUE(f);
    EXPECT_EQ(nombres(f), (QStringList{"Acme Engines", "Zenith Brakes"}));
    auto acme = f->getElemento<TFabricanteSAE>(0);
    EXPECT_EQ(nombres(acme->getDenComerciales()), (QStringList{"AC-ENG1, Eng ctl 1", "AC-ENG2, Eng ctl 2"}));
    // The last argument, 33, is carried into the trade names found as their id for connections.
    EXPECT_EQ(acme->getDenComerciales()->getElemento<TDenominacionComercial>(0)->getIdDenParaConexiones(),
              33);
    EXPECT_EQ(nombres(f->getElemento<TFabricanteSAE>(1)->getDenComerciales()),
              (QStringList{"ZB-BRK, Brake ctl"}));

    auto porModelo =
        TDenominacionComercialDAO::getFabricantesSAEByModeloSistema("HW-1", 10, 157, 2, "128", "", -1);
    ASSERT_TRUE(porModelo);
    // The extra model text narrows the same search: AC-ENG2 goes, and so does Zenith Brakes, since
    // a manufacturer left without trade names is not listed.
    EXPECT_EQ(nombres(porModelo), (QStringList{"Acme Engines"}));
    EXPECT_EQ(nombres(porModelo->getElemento<TFabricanteSAE>(0)->getDenComerciales()),
              (QStringList{"AC-ENG1, Eng ctl 1"}));
    // An unknown model text gives an empty list, not null.
    EXPECT_EQ(TDenominacionComercialDAO::getFabricantesSAEByModeloSistema("HW-9", 10, 157, 2, "128", "", -1)
                  ->numElementos(),
              0);

    EXPECT_EQ(nombres(TFabricanteSAEDAO::getFabricantesSAE(157, 1)),
              (QStringList{"Acme Engines", "Zenith Brakes"}));
    EXPECT_EQ(TFabricanteSAEDAO::getFabricanteSAEById(1572)->getNombre(), QStringLiteral("Mid Corp"));
    // A manufacturer read by its id has no trade name list at all; the searches above are what
    // attach one.
    EXPECT_EQ(TFabricanteSAEDAO::getFabricanteSAEById(1572)->getDenComerciales(), nullptr);
}

TEST_F(SistemasPresentes, EstablecerFabricantesYGenerico)
{
    // A SAE system without a make only loses its SAE flag.
    auto d = std::make_shared<TDenominacionComercial>(540, QStringLiteral("X"));
    auto s = std::make_shared<TSistema>(700, QStringLiteral("Eng ctl 1"));
    s->setEsSAE(true);
    s->setMID(QStringLiteral("128"));
    d->setSistema(s);
    // d shares s, so the change made through d is visible in s. The -1 stands for no make.
    TDenominacionComercialDAO::establecerFabricantesSAE(d, -1, -1);
    EXPECT_FALSE(s->getEsSAE());
    EXPECT_EQ(d->getFabricantes(), nullptr);

    // With the make: the manufacturers that have trade names on the same MID and protocol.
    s->setEsSAE(true);
    // The call above cleared the SAE flag, so it is set again before the second attempt. The MID
    // is still 128 from before.
    s->setIdTipoSistema(1);
    TDenominacionComercialDAO::establecerFabricantesSAE(d, 157, 12);
    ASSERT_TRUE(d->getFabricantes());
    EXPECT_EQ(nombres(d->getFabricantes()), (QStringList{"Acme Engines", "Zenith Brakes"}));
    auto acme = d->getFabricantes()->getElemento<TFabricanteSAE>(0);
    EXPECT_EQ(nombres(acme->getDenComerciales()), (QStringList{"AC-ENG1, Eng ctl 1", "AC-ENG2, Eng ctl 2"}));
    // The third argument, 12, reaches the second trade name too, as its id for connections.
    EXPECT_EQ(acme->getDenComerciales()->getElemento<TDenominacionComercial>(1)->getIdDenParaConexiones(),
              12);

    // A plain system without SAE: nothing.
    auto plano = std::make_shared<TDenominacionComercial>(1, QStringLiteral("P"));
    plano->setSistema(std::make_shared<TSistema>(600, QString()));
    // The make is valid here, so the null list comes from the system not being SAE.
    TDenominacionComercialDAO::establecerFabricantesSAE(plano, 157, -1);
    EXPECT_EQ(plano->getFabricantes(), nullptr);
}

TEST_F(SistemasPresentes, SistemaAmericanoConAcronimoDesconocido)
{
    // ZZZ is an acronym that matches no manufacturer. The trade name is still created: the
    // manufacturer id stays at -1, the acronym is kept as given, and the count text \"3\" becomes
    // the number 3.
    auto t = TDenominacionComercialDAO::crearDenComercialSistemaSAE(540, "4000", "3", "ZZZ", "HW-7", 157, -1);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->getId(), 540);
    EXPECT_EQ(t->getNombre(), QStringLiteral("Scanned ctl"));
    EXPECT_EQ(t->getDiagnosisManual(), -1);
    EXPECT_EQ(t->getModelo(), -1);
    auto s = std::dynamic_pointer_cast<TSistemaAmericano>(t->getSistema());
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getId(), 720);
    EXPECT_EQ(s->getIdFabricante(), -1);
    EXPECT_EQ(s->getIdProtocolo(), 2);
    EXPECT_EQ(s->getProtocolo(), QStringLiteral("J1708"));
    EXPECT_EQ(s->getNErrores(), 3);
    EXPECT_EQ(s->getAgrupacion(), 5);
    EXPECT_EQ(s->getAcronimo(), QStringLiteral("ZZZ"));
    EXPECT_EQ(s->getModeloSistema(), QStringLiteral("HW-7"));
    EXPECT_FALSE(s->getSystemScan());
    EXPECT_TRUE(s->getEsSAE());
    EXPECT_EQ(s->getRefTemp(), -1);

    // Candidates on the same MID, then the "Generic" entry with the generic copy of the trade name.
    ASSERT_TRUE(t->getFabricantes());
    // The real candidates are in name order and \"Generic\" is appended after them, so it is last,
    // not between Acme and Zenith.
    EXPECT_EQ(nombres(t->getFabricantes()), (QStringList{"Acme Engines", "Zenith Brakes", "Generic"}));
    auto generico = t->getFabricantes()->getElemento<TFabricanteSAE>(2);
    EXPECT_EQ(generico->getId(), -1);
    ASSERT_EQ(generico->getDenComerciales()->numElementos(), 1);
    auto copia = generico->getDenComerciales()->getElemento<TDenominacionComercial>(0);
    EXPECT_EQ(copia->getId(), 440);
    EXPECT_EQ(copia->getCodigo(), QStringLiteral("J1708, Scanned ctl"));
    // The copy has an id of its own, 440, and refers back to the original trade name 540 through
    // its id for connections.
    EXPECT_EQ(copia->getIdDenParaConexiones(), 540);
    ASSERT_TRUE(copia->getSistema());
    // The copy's system is a separate object of a plainer type: it repeats the id, reference and
    // MID but is not a present system, and its SAE flag is off while the original's stays on.
    EXPECT_FALSE(std::dynamic_pointer_cast<TSistemaPresente>(copia->getSistema()));
    EXPECT_EQ(copia->getSistema()->getId(), 720);
    EXPECT_EQ(copia->getSistema()->getReferenciaReal(), 4000);
    EXPECT_EQ(copia->getSistema()->getMID(), QStringLiteral("128"));
    EXPECT_FALSE(copia->getSistema()->getEsSAE());

    // The reference must be a number, so \"40x0\" gives null. So does 4711 below, which is a
    // number but leads to no system here.
    EXPECT_EQ(TDenominacionComercialDAO::crearDenComercialSistemaSAE(540, "40x0", "3", "ZZZ", "", 157, -1),
              nullptr);
    EXPECT_EQ(TDenominacionComercialDAO::crearDenComercialSistemaSAE(540, "4711", "3", "ZZZ", "", 157, -1),
              nullptr);
}

TEST_F(SistemasPresentes, SistemaAmericanoConContraparteDeEscaneo)
{
    // Unlike the reference, a count that is no number does not make the call fail: \"x\" ends up
    // as -1 errors.
    auto t = TDenominacionComercialDAO::crearDenComercialSistemaSAE(541, "4000", "x", "ACM", "", 157, 7);
    ASSERT_TRUE(t);
    auto s = std::dynamic_pointer_cast<TSistemaAmericano>(t->getSistema());
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getIdFabricante(), 10);
    EXPECT_EQ(s->getFabricante(), QStringLiteral("Acme Corp"));
    EXPECT_EQ(s->getNErrores(), -1);
    EXPECT_TRUE(s->getSystemScan());
    // The requested reference is 4000 and the scan counterpart has its own, 4001, kept apart in
    // getRefTemp(); without a counterpart, as in the previous test, it is -1.
    EXPECT_EQ(s->getRefTemp(), 4001);
    EXPECT_EQ(s->getReferenciaQuorvin(), 9999);
    // With the manufacturer known and a counterpart found, no candidates are attached, not even
    // the \"Generic\" entry.
    EXPECT_EQ(t->getFabricantes(), nullptr);
    EXPECT_EQ(t->getIdDenParaConexiones(), 7);
}
