// The selection manager's present systems and identification on the catalogue fixture: bus scans,
// North-American systems with provisional ids, their model and hardware texts, and the concrete system
// behind a selected trade name.
#include "ComunicacionFalsa.h"
#include "FixtureCatalogo.h"

#include "catalogue/selection/SistemaPresente.h"
#include "catalogue/selection/Unit_GestionSeleccion.h"

#include <gtest/gtest.h>

using namespace korvex;

namespace {

// Systems 721 and 722 are found by the references 4100 and 4200. Their rows in TDB169 carry 2 and
// 3, the same numbers that idProtocoloDeteccion gives for J1708 and J1939, and the tests on the
// "Model:" and "Hardware:" prefixes depend on that difference.
const char* kExtra = R"(
INSERT INTO TDB28 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD15, FLD25, FLD28) VALUES
  (721,'Scanned two',4100,4100,0,1,721,'140',NULL),(722,'Scanned three',4200,4200,0,1,722,NULL,'5');
INSERT INTO TDB50 (FLD02, FLD03, FLD04) VALUES ('Scanned two',721,NULL),('Scanned three',722,NULL);
INSERT INTO TDB169 (FLD01, FLD02, FLD04) VALUES (721,2,-1),(722,3,-1);
)";

// Builds a connection with a direct part, the shape the manager reads mux codes from. One id
// serves the connection, its direct part and its connector, as the tests tell connections apart by
// code.
TConexionPtr directa(int32_t id, const QString& cod)
{
    auto c = std::make_shared<TConexion>(id);
    auto d = std::make_shared<TConexionDirecta>(id);
    d->setCodMux(cod);
    d->setConector(std::make_shared<TConector>(id, QStringLiteral("C")));
    c->setConexionDirecta(d);
    return c;
}

// The catalogue fixture is a member and is declared first, so it exists before SetUp creates the
// manager and is destroyed after the other members.
class IdentificacionSeleccion : public ::testing::Test {
protected:
    IdentificacionSeleccion() : fixture(QString::fromUtf8(kExtra)) {}
    void SetUp() override
    {
        com = std::make_shared<test::ComunicacionFalsa>();
        establecerFComunicacion(com);
        gs = std::make_unique<TGestionSeleccion>(0);
        // The map answers a null list for an id it does not hold, so a trade name has connections
        // only when the test has put them there. The lambda keeps this, hence the manager must not
        // outlive the fixture object.
        gs->fuentes().conexionesDenComercial = [this](int32_t id) { return conexiones.value(id); };
    }
    void TearDown() override
    {
        // The manager goes first, while the fake communication is still registered; the reverse
        // order would leave it alive without one.
        gs.reset();
        establecerFComunicacion(nullptr);
    }
    // The trade name comes back through the last argument of establecerSistemaPresenteSAE. It
    // stays null when no entry was made, which is why callers assert on the result before using
    // it.
    TDenominacionComercialPtr agregar(const QString& ref, const QString& acronimo, const QString& modelo)
    {
        TDenominacionComercialPtr dc;
        gs->establecerSistemaPresenteSAE(ref, QStringLiteral("1"), acronimo, modelo, QString(), dc);
        return dc;
    }
    // Answers null when the trade name's system is not a TSistemaAmericano, so the cast also
    // serves to check which kind of system object an entry holds.
    static TSistemaAmericanoPtr americano(const TDenominacionComercialPtr& dc)
    {
        return std::dynamic_pointer_cast<TSistemaAmericano>(dc->getSistema());
    }

    test::FixtureCatalogo fixture;
    std::shared_ptr<test::ComunicacionFalsa> com;
    std::unique_ptr<TGestionSeleccion> gs;
    QMap<int32_t, TListaPtr> conexiones;
};

} // namespace

TEST_F(IdentificacionSeleccion, EscaneoDeBusYProtocolos)
{
    EXPECT_EQ(idProtocoloDeteccion(TProtocoloDeteccion::pdNONE), 0);
    EXPECT_EQ(idProtocoloDeteccion(TProtocoloDeteccion::pdJ1708), 2);
    EXPECT_EQ(idProtocoloDeteccion(TProtocoloDeteccion::pdJ1939), 3);
    EXPECT_EQ(idProtocoloDeteccion(TProtocoloDeteccion::pdUDS), 28);

    ASSERT_EQ(gs->seleccionarModelo(200), 1);
    // Null means that no scan was made, while an empty list means that nothing matched. With -1
    // the first case applies; with another argument the answer is an empty list even before a
    // scan.
    EXPECT_EQ(gs->obtenerDenominacionesComercialesPresentes(-1), nullptr); // no scan yet
    EXPECT_EQ(gs->obtenerDenominacionesComercialesPresentes(1)->numElementos(), 0);
    // No earlier list and clear False: the list is created and filled.
    gs->establecerSistemasPresentesMID({QStringLiteral("128")}, {QStringLiteral("2")}, false, false,
                                       TProtocoloDeteccion::pdJ1708);
    // The request number tells where the present systems came from: 1 after a MID scan, 2 after a
    // North-American system was added, 3 when manufacturers are offered, and 0 after a model step.
    EXPECT_EQ(gs->getSolicitudSistemasPresentes(), 1);
    auto presentes = gs->obtenerDenominacionesComercialesPresentes(-1);
    ASSERT_TRUE(presentes);
    ASSERT_EQ(presentes->numElementos(), 2);
    EXPECT_EQ(presentes->getElemento<TDenominacionComercial>(0)->getNombre(),
              QStringLiteral("ALPHA-ENG, Engine B"));
    // Both sides are pointers, so this asks for the very same list object and not just for equal
    // contents. Argument 25 is answered exactly as -1 is.
    EXPECT_EQ(gs->obtenerDenominacionesComercialesPresentes(25), presentes);
    EXPECT_EQ(gs->obtenerDenominacionesComerciales(25), gs->obtenerDenominacionesComerciales(-1));
    // Appending keeps what was there; clear replaces it.
    gs->establecerSistemasPresentesMID({QStringLiteral("130")}, {QStringLiteral("0")}, false, false,
                                       TProtocoloDeteccion::pdJ1708);
    // MID 128 gave two entries and 130 adds one, 2 + 1 = 3. With the last flag true, the same call
    // leaves only its own entry.
    EXPECT_EQ(gs->obtenerDenominacionesComercialesPresentes(-1)->numElementos(), 3);
    gs->establecerSistemasPresentesMID({QStringLiteral("130")}, {QStringLiteral("0")}, false, true,
                                       TProtocoloDeteccion::pdJ1708);
    EXPECT_EQ(gs->obtenerDenominacionesComercialesPresentes(-1)->numElementos(), 1);
    // A model step forgets the scan.
    gs->seleccionarModelo(200);
    EXPECT_EQ(gs->getSolicitudSistemasPresentes(), 0);
    EXPECT_EQ(gs->obtenerDenominacionesComercialesPresentes(-1), nullptr);
}

TEST_F(IdentificacionSeleccion, IdsProvisionalesYPrefijosDelModelo)
{
    auto primero = agregar(QStringLiteral("4000"), QStringLiteral("ZZZ"), QString());
    ASSERT_TRUE(primero);
    EXPECT_EQ(gs->getSolicitudSistemasPresentes(), 2);
    // Systems that stay unidentified get ids counting down from -1, so they cannot meet the
    // positive ids of the catalogue.
    EXPECT_EQ(primero->getId(), -1);
    EXPECT_EQ(americano(primero)->getModeloSistema(), QString()); // empty: no prefix

    auto segundo = agregar(QStringLiteral("4100"), QStringLiteral("ZZZ"), QStringLiteral("M-7"));
    ASSERT_TRUE(segundo);
    EXPECT_EQ(segundo->getId(), -2);
    EXPECT_EQ(americano(segundo)->getModeloSistema(), QStringLiteral("Model:M-7")); // J1708

    // The same system again (same MID and SA) replaces its entry and keeps its id.
    auto otraVez = agregar(QStringLiteral("4000"), QStringLiteral("ZZZ"), QString());
    ASSERT_TRUE(otraVez);
    EXPECT_EQ(otraVez->getId(), -1);
    auto presentes = gs->obtenerDenominacionesComercialesPresentes(-1);
    ASSERT_EQ(presentes->numElementos(), 2);
    // The replaced entry does not keep its place: the old one is taken out and the new one goes to
    // the end, so the second system is now first.
    EXPECT_EQ(presentes->getElemento<TDenominacionComercial>(0), segundo);
    EXPECT_EQ(presentes->getElemento<TDenominacionComercial>(1), otraVez);

    auto j1939 = agregar(QStringLiteral("4200"), QStringLiteral("ZZZ"), QStringLiteral("HW-5"));
    ASSERT_TRUE(j1939);
    // Adding 4000 again used up no id, so the third distinct system gets -3 and not -4.
    EXPECT_EQ(j1939->getId(), -3);
    EXPECT_EQ(americano(j1939)->getModeloSistema(), QStringLiteral("Hardware:HW-5"));
}

TEST_F(IdentificacionSeleccion, SistemaIdentificadoPorSuModelo)
{
    // Manufacturer "ACM" with the model text HW-1: exactly one manufacturer with one trade name.
    auto dc = agregar(QStringLiteral("4000"), QStringLiteral("ACM"), QStringLiteral("HW-1"));
    ASSERT_TRUE(dc);
    // Identification 1 means that the catalogue trade name was found, and the entry takes its id
    // 7000 in place of a provisional one. Identification 3, further down, is the generic outcome.
    EXPECT_EQ(dc->getIdentificacion(), 1);
    EXPECT_EQ(dc->getId(), 7000);
    EXPECT_EQ(dc->getNombre(), QStringLiteral("AC-ENG1, Eng ctl 1"));
    auto s = americano(dc);
    // The cast would give null if the catalogue's own system object had been put in. The scanned
    // object has to stay because it carries the model text read from the vehicle.
    ASSERT_TRUE(s); // the scanned system object stays, with the catalogue system's data
    EXPECT_EQ(s->getId(), 700);
    EXPECT_EQ(s->getIdProtocolo(), 2);
    EXPECT_EQ(s->getModeloSistema(), QStringLiteral("Model:HW-1"));

    // The same resolution for a given main trade name.
    auto otro = agregar(QStringLiteral("4000"), QStringLiteral("ACM"), QString());
    ASSERT_TRUE(otro);
    // Added without a model text, the entry is not resolved yet; this call supplies the text
    // afterwards and has to end in the same state as above.
    EXPECT_EQ(gs->establecerSistemaConcreto(otro, QStringLiteral("HW-1")), 1);
    EXPECT_EQ(otro->getIdentificacion(), 1);
    EXPECT_EQ(otro->getId(), 7000);
    auto generico = agregar(QStringLiteral("4000"), QStringLiteral("ACM"), QString());
    // The answer is 1 for HW-9 as well, so the return value alone does not tell a resolved system
    // from a generic one. Look at getIdentificacion: the generic entry also drops its scan flag
    // and takes its temporary reference.
    EXPECT_EQ(gs->establecerSistemaConcreto(generico, QStringLiteral("HW-9")), 1);
    EXPECT_EQ(generico->getIdentificacion(), 3);
    EXPECT_FALSE(americano(generico)->getSystemScan());
    EXPECT_EQ(americano(generico)->getReferenciaQuorvin(), americano(generico)->getRefTemp());
}

TEST_F(IdentificacionSeleccion, EleccionDelSistemaConcreto)
{
    // One manufacturer with one trade name: the selection switches to it.
    conexiones[7000] = std::make_shared<TLista>();
    conexiones[7000]->setElemento(directa(1, QStringLiteral("D1")));
    conexiones[7000]->setElemento(directa(2, QStringLiteral("D2")));
    gs->seleccionarDenComercial(7000, -1);
    ASSERT_TRUE(gs->obtenerSeleccion().SistemaSel);
    // The text holds one code per line. D2 is also a code of trade name 7000 and OLD is not, which
    // makes the merge below visible.
    gs->seleccionarConexion(QStringLiteral("D2\nOLD"));
    EXPECT_EQ(gs->establecerSistemaConcreto(QStringLiteral("HW-1")), 3);
    TSeleccion s = gs->obtenerSeleccion();
    EXPECT_EQ(s.IdFabricante, 1);
    EXPECT_FALSE(gs->getTieneConexiones());
    // The codes of the new trade name's connections come first, then the earlier parameters that
    // are not there yet: D1 and D2, then OLD. D2 is not repeated.
    EXPECT_EQ(*s.paramConexion, (QStringList{"D1", "D2", "OLD"}));
    QString a, t, m, mo, si;
    gs->getRuta(a, t, m, mo, si);
    EXPECT_EQ(si, QStringLiteral("\\ AC-ENG1, Eng ctl 1"));
    // The trade name remembers the id under which its connections are to be looked up, although
    // getTieneConexiones is false after the switch.
    EXPECT_EQ(s.DenComercialSel->getIdDenParaConexiones(), 7000);

    // On a multi-pin cable the parameters stay exactly as they were.
    gs->seleccionarDenComercial(7000, -1);
    gs->seleccionarMultipuntas(true);
    gs->seleccionarConexion(QStringLiteral("MPX\nMPY"));
    EXPECT_EQ(gs->establecerSistemaConcreto(QStringLiteral("HW-1")), 3);
    // In multi-pin mode the codes D1 and D2 of trade name 7000 must not be mixed into the
    // parameters.
    EXPECT_EQ(*gs->obtenerSeleccion().paramConexion, (QStringList{"MPX", "MPY"}));

    // Nothing by the identification text: the manufacturers of the protocol are offered.
    gs->seleccionarDenComercial(7000, -1);
    // Answers of this overload: 3 when the selection switched to one trade name, 4 when a choice
    // of manufacturers is left to the user, and 5 when there is no manufacturer to offer.
    EXPECT_EQ(gs->establecerSistemaConcreto(QStringLiteral("HW-9")), 4);
    EXPECT_EQ(gs->getSolicitudSistemasPresentes(), 3);
    auto fabricantes = gs->obtenerSeleccion().DenComercialSel->getFabricantes();
    ASSERT_TRUE(fabricantes);
    EXPECT_EQ(fabricantes->numElementos(), 2);

    // A system that no manufacturer answers for; a scanned North-American system is left alone.
    gs->seleccionarDenComercial(1000, -1);
    EXPECT_EQ(gs->establecerSistemaConcreto(QStringLiteral("HW-1")), 5);
    auto sae = agregar(QStringLiteral("4100"), QStringLiteral("ZZZ"), QString());
    gs->seleccionarDenComercial(sae, -1, true);
    // A constant of its own lets the caller tell "left alone" from the numbered outcomes.
    EXPECT_EQ(gs->establecerSistemaConcreto(QStringLiteral("HW-1")),
              TGestionSeleccion::kSinCambioSistemaAmericano);
}
