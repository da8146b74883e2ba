// System lookups, actions and connection strings, additional information, data sets and system
// displays of the runtime road.
#include "FixtureDataCom.h"
#include "TextoDataCom.h"

#include "engine/queries/Unit_AccionDataComDAO.h"
#include "engine/queries/Unit_InfoAdicionalDataComDao.h"
#include "engine/queries/Unit_JuegoDatosDataComDao.h"
#include "engine/queries/Unit_PasoDataComDAO.h"
#include "engine/queries/Unit_SystemDisplayDataComDAO.h"

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::test;

namespace {

using PSistemas = TPasoDataComDAO;

// Flattens an object into one line so that a single comparison covers all its fields. Each arg()
// fills the lowest-numbered marker left, so the calls must keep the order of the markers.
QString info(const TInfoAdicionalDataComPtr& i)
{
    if (!i)
        return QStringLiteral("nil");
    // The unit is used without a null check: information without a unit still has to carry a unit
    // object, told apart by its id, 0 or -1.
    const auto& u = i->getUnidad();
    return QStringLiteral("%1 '%2' '%3' e%4 r%5 ay%6 u(%7/%8/%9/%10/%11) v'%12'")
        .arg(i->getId())
        .arg(i->getNombre(), i->getCodigo())
        .arg(i->getEstado())
        .arg(numero(i->getResolucion()))
        .arg(i->getAyuda())
        .arg(u->getId())
        .arg(u->getNombre())
        .arg(u->getIdGrupoUnidad())
        .arg(u->getGraficable())
        .arg(u->getOrdenGraficacion())
        .arg(i->getValue());
}

// Gives one line for the display, then one for each page followed by its indented areas, in list
// order, so that comparing the lists checks order as well as content.
QStringList display(const TSystemDisplayPtr& d)
{
    if (!d)
        return {QStringLiteral("nil")};
    QStringList r{QStringLiteral("%1 '%2'").arg(d->getId()).arg(d->getNombre())};
    const TListaPtr& paginas = d->getPaginasSystemDisplay();
    for (int32_t i = 0; i < paginas->numElementos(); ++i) {
        const auto p = paginas->getElemento<TPaginaSystemDisplay>(i);
        r << QStringLiteral("page %1 o%2 '%3'").arg(p->getId()).arg(p->getOrden()).arg(p->getRuta());
        // A page may have no area list at all; it then contributes just its own line.
        for (int32_t j = 0; p->getAreas() && j < p->getAreas()->numElementos(); ++j) {
            const auto a = p->getAreas()->getElemento<TAreaSystemDisplayDataCom>(j);
            r << QStringLiteral(" area %1 (%2,%3)-(%4,%5) rep%6 item%7 action%8 -> %9")
                     .arg(a->getId())
                     .arg(a->getX1())
                     .arg(a->getY1())
                     .arg(a->getX2())
                     .arg(a->getY2())
                     .arg(a->getTipoRepresentacion())
                     .arg(a->getIdMedida())
                     .arg(a->getIdAccion())
                     .arg(a->getMedidaArea() ? a->getMedidaArea()->getNombre() : QStringLiteral("nil"));
        }
    }
    return r;
}

} // namespace

// Covers two separate parent chains. System 200 has no ordinary parent but does have measurement
// parent 300, so the two lookups can't replace each other. Numeric lookups answer 0 for nothing
// found, the module name an empty string.
TEST(SistemasDataCom, ParentReferencesIdsAndRuntimeModules)
{
    FixtureDataCom f;
    EXPECT_EQ(PSistemas::getReferenciaSistemaPadre(100), 200);
    EXPECT_EQ(PSistemas::getReferenciaSistemaPadre(200), 0); // no parent
    EXPECT_EQ(PSistemas::getReferenciaSistemaPadre(999), 0); // no such system
    EXPECT_EQ(PSistemas::getReferenciaSistemaPadreMedidas(100), 200);
    EXPECT_EQ(PSistemas::getReferenciaSistemaPadreMedidas(200), 300);
    EXPECT_EQ(PSistemas::getReferenciaSistemaPadreMedidas(300), 0);
    EXPECT_EQ(PSistemas::getIdSistemaByReferencia(500), 5);
    EXPECT_EQ(PSistemas::getIdSistemaByReferencia(999), 0);
    EXPECT_EQ(PSistemas::getNombreDllBySistema(100), "rt_engine.so");
    EXPECT_EQ(PSistemas::getNombreDllBySistema(200), "");
}

TEST(SistemasDataCom, ActionByCodeAndConnectionString)
{
    FixtureDataCom f;
    // Turns a missing action into "nil", so found and not found are compared in the same way.
    const auto accion = [](int32_t codigo) {
        const TAccionPtr a = TAccionDataComDAO::getAccionByCodigo(codigo);
        return a ? QStringLiteral("%1 '%2' c%3 t%4 tr%5")
                       .arg(a->getId())
                       .arg(a->getNombre())
                       .arg(a->getCodigo())
                       .arg(a->getIdTipoAccion())
                       .arg(a->getIdTratamiento())
                 : QStringLiteral("nil");
    };
    EXPECT_EQ(accion(5), "22 'Live values' c5 t5 tr6");
    EXPECT_EQ(accion(7), "24 'gear test' c7 t8 tr1");
    EXPECT_EQ(accion(1523), "31 'Connection' c1523 t16 tr1");
    EXPECT_EQ(accion(8), "nil");
    // Takes effect on the fixture already in use; the lookups after this line run in language 3.
    f.idioma = 3;
    EXPECT_EQ(accion(5), "22 'Valores en tiempo real' c5 t5 tr6");
    // A missing name in the current language hides the whole action, rather than returning it with
    // an empty name.
    EXPECT_EQ(accion(7), "nil"); // no name in Spanish
    EXPECT_EQ(TAccionDataComDAO::getCadenaConexion(100), "0A1B2C");
    // An existing system without a string and an unknown system both give empty text, so a caller
    // can't tell them apart.
    EXPECT_EQ(TAccionDataComDAO::getCadenaConexion(600), "");
    EXPECT_EQ(TAccionDataComDAO::getCadenaConexion(999), "");
}

// The normal form needs the system and fills in unit and resolution; the demo form takes the code
// alone. For "01" this means resolution 0.5 and unit 2 in the first, 0 and -1 in the second.
TEST(SistemasDataCom, AdditionalInformationOfAFault)
{
    FixtureDataCom f;
    EXPECT_EQ(info(TInfoAdicionalDataComDao::getInfoAdicional("01", 1)),
              "1 'Ambient temperature' '01' e0 r0.5 ay31 u(2/°C/4/-1/2) v''");
    // Without unit: a unit with id 0 (and no graph order).
    EXPECT_EQ(info(TInfoAdicionalDataComDao::getInfoAdicional("02", 1)),
              "2 'Door' '02' e1 r0 ay32 u(0//0/0/99999) v''");
    // Not linked to the system: only the demo form finds it, with a unit of id -1.
    EXPECT_EQ(info(TInfoAdicionalDataComDao::getInfoAdicional("03", 1)), "nil");
    EXPECT_EQ(info(TInfoAdicionalDataComDao::getInfoAdicionalModoDemo("03")),
              "3 'Unlinked' '03' e0 r0 ay0 u(-1//0/0/0) v''");
    EXPECT_EQ(info(TInfoAdicionalDataComDao::getInfoAdicionalModoDemo("01")),
              "1 'Ambient temperature' '01' e0 r0 ay31 u(-1//0/0/0) v''");
    // Agrees with the e field printed above: "02" has e1 and is a state value, "01" has e0. An
    // unknown code answers false.
    EXPECT_TRUE(TInfoAdicionalDataComDao::esValorEstadoInfoAdicional("02"));
    EXPECT_FALSE(TInfoAdicionalDataComDao::esValorEstadoInfoAdicional("01"));
    EXPECT_FALSE(TInfoAdicionalDataComDao::esValorEstadoInfoAdicional("99"));
    EXPECT_EQ(TInfoAdicionalDataComDao::getValorEstadoInfoAdicional("02", 1), "Open");
    // A state number without a text gives an empty string.
    EXPECT_EQ(TInfoAdicionalDataComDao::getValorEstadoInfoAdicional("02", 2), "");
}

TEST(SistemasDataCom, DataSetsAnswerThreeDashesForNoValue)
{
    FixtureDataCom f;
    EXPECT_TRUE(TJuegoDatosDataComDao::tieneJuegoDatos(100));
    EXPECT_FALSE(TJuegoDatosDataComDao::tieneJuegoDatos(200));
    // Table and record names must match literally, quotes included: O'KEY finds its value, while
    // the table name with the OR text is just a name that no table has. The right record under the
    // wrong system or table also gives three dashes.
    const struct {
        int32_t ref;
        const char* tabla;
        const char* registro;
        const char* valor;
    } casos[] = {
        {100, "ENGINE", "MAX_RPM", "2100"}, {100, "ENGINE", "O'KEY", "quoted"},
        {100, "ENGINE", "NONE", "---"},     {100, "OTHER", "MAX_RPM", "---"},
        {200, "ENGINE", "MAX_RPM", "---"},  {100, "ENGINE' OR '1'='1", "x", "---"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TJuegoDatosDataComDao::getValorJuegoDatos(c.ref, c.tabla, c.registro), c.valor)
            << c.registro;
}

// Pages follow their order value, not their id: page 2 with o1 comes before page 1 with o2. The
// search for item 531 relies on the measurement chain from 200 to 300, which the parent test above
// also checks.
TEST(SistemasDataCom, SystemDisplayPagesInOrderWithAreasFoundUpTheMeasurementParents)
{
    FixtureDataCom f;
    // Item 531 only the measurement parent's parent has, 521 the given parent; 999 nobody (also with an
    // action: an area with a measurement id shows a measurement). The picture path keeps its "~".
    EXPECT_EQ(display(TSystemDisplayDataComDAO::getSystemDisplay(100, 22, 200)),
              (QStringList{"-1 ''", "page 2 o1 'Files\\sd\\p1~.png'",
                           " area 1 (1,2)-(3,4) rep5 item531 action0 -> COOLANT TEMPERATURE",
                           " area 2 (10,20)-(30,40) rep1 item521 action0 -> GEAR",
                           " area 3 (0,0)-(1,1) rep0 item999 action1001 -> nil",
                           " area 4 (0,0)-(1,1) rep0 item0 action0 -> nil", "page 1 o2 'Files\\sd\\p2.png'",
                           " area 5 (5,5)-(50,50) rep2 item501 action-1 -> ENGINE SPEED"}));
    // Measurement parents that form a cycle: the search ends.
    EXPECT_EQ(
        display(TSystemDisplayDataComDAO::getSystemDisplay(400, 22, 500)),
        (QStringList{"-1 ''", "page 3 o1 'cycle.png'", " area 6 (0,0)-(1,1) rep0 item999 action0 -> nil"}));
    // An action without pages still gives a display object, with id -1 and no name, so the result
    // is one line and not "nil".
    EXPECT_EQ(display(TSystemDisplayDataComDAO::getSystemDisplay(100, 23, 0)), QStringList{"-1 ''"});
}
