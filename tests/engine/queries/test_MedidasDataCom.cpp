// The measurement readers of the runtime road on the fixture database: the measurements of an action with
// their labels, units, reference ranges, states and exceptions; the ECU data; one item by id; magnitudes.
#include "FixtureDataCom.h"
#include "TextoDataCom.h"

#include "engine/queries/Unit_EstadoDataComDAO.h"
#include "engine/queries/Unit_MedidaDataComDAO.h"
#include "foundation/units/Magnitud.h"

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::test;

namespace {

const QString k502 = QStringLiteral("502 C {7002 \"A|B|C|#|D\" b2[A,B] s3[C,D] v0} o1 u(0//0/0/99999) r0..0 "
                                    "res0 e1 rep2 ay12 solo0 vis0..0 st0 "
                                    "exc0 def'' tr0 img0 k0 ivp0 eje'' lim0 R[] "
                                    "E[0:Off:grey.png:'0',1:On:green.png:'1',2:Fault:red.png:'2'] X-");
const QString k501 = QStringLiteral("501 ENGINE SPEED {7001 \"Engine speed:\" b0[] s1[Engine speed:] v0} o2 "
                                    "u(1/rpm/3/-1/99999) r0..8000 res0.5 e0 "
                                    "rep1 ay11 solo0 vis600..7000 st50 exc0 def'0' tr1 img0 k0 ivp0 eje'' "
                                    "lim0 R[0-600:255,600-8000:65280] E- X-");
const QString k506 = QStringLiteral(
    "506 COOLANT TEMPERATURE {7006 \"Coolant temperature\" b0[] s1[Coolant temperature] v0} o5 "
    "u(2/°C/4/-1/2) "
    "r-40..150 res0 e0 rep3 ay0 solo0 vis20..120 st1 exc0 def'' tr0 img1 k0 ivp0 eje'' lim0 R- E- X-");
const QString k503 = QStringLiteral("503 HIDDEN {50399 \"Hidden\" b0[] s1[Hidden] v0} o3 u(1/rpm/3/-1/99999) "
                                    "r0..0 res0 e0 rep0 ay0 solo0 vis0..0 "
                                    "st0 exc0 def'' tr0 img0 k0 ivp0 eje'' lim0 R- E- X-");
const QString k504 = QStringLiteral("504 BOOST PRESSURE {7004 \"Boost pressure.\" b0[] s1[Boost pressure.] "
                                    "v0} o4 u(0//0/0/99999) r0..0 res0 e0 "
                                    "rep0 ay0 solo1 vis0..0 st0 exc1 def'FFFF' tr0 img0 k0 ivp0 eje'' lim0 "
                                    "R- E- X[65535:Not available:' x ',0:Not available:'']");

} // namespace

TEST(MedidasDataCom, MeasurementsOfAnActionWithEverythingThatHangsOnThem)
{
    FixtureDataCom f;
    // Display order; 50399 never, the item that applies only in its step left out; the item whose label
    // text exists only in Spanish keeps the measurement's name; a state measurement gathers the states of
    // its items in every action of the system.
    EXPECT_EQ(textos(TMedidaDataComDAO::getMedidasAccion(100, 22, false, {})),
              (QStringList{k502, k501, k506}));
    EXPECT_EQ(textos(TMedidaDataComDAO::getMedidasAccion(100, 22, true, {})), (QStringList{k501, k506}));
    EXPECT_EQ(textos(TMedidaDataComDAO::getMedidasAccion(100, 22, false, {7006, 7001, 50399})),
              (QStringList{k501, k506}));
    EXPECT_EQ(textos(TMedidaDataComDAO::getMedidasAccion(100, 999, false, {})), QStringList());
    // A label text with fewer parts than its counts, or a measurement without a first line: the whole read
    // fails.
    EXPECT_EQ(textos(TMedidaDataComDAO::getMedidasAccion(100, 24, false, {})), QStringList{"nil"});
    EXPECT_EQ(textos(TMedidaDataComDAO::getMedidasAccion(100, 24, false, {7008})), QStringList{"nil"});
    EXPECT_EQ(textos(TMedidaDataComDAO::getMedidasAccion(100, 24, false, {7001})), QStringList());
}

TEST(MedidasDataCom, EcuDataInDisplayOrderWithMeasurement50399AndWithoutPicturesOrRanges)
{
    FixtureDataCom f;
    QString sinRangos = k501;
    sinRangos.replace(QStringLiteral("R[0-600:255,600-8000:65280]"), QStringLiteral("R-"));
    QString sin502 = k502;
    sin502.replace(QStringLiteral(" R[] "), QStringLiteral(" R- "));
    QString sinImagenes = k506;
    sinImagenes.replace(QStringLiteral("img1"), QStringLiteral("img0"));
    EXPECT_EQ(textos(TMedidaDataComDAO::getDatosECU(100, 22, false, {})),
              (QStringList{sin502, sinRangos, k503, sinImagenes}));
    EXPECT_EQ(textos(TMedidaDataComDAO::getDatosECU(100, 22, false, {50399, 7004})), QStringList{k503});
}

TEST(MedidasDataCom, OneItemByIdAlsoWhenItAppliesOnlyInItsStep)
{
    FixtureDataCom f;
    // The exceptions of every item of the measurement in the system (504 and 512).
    EXPECT_EQ(texto(TMedidaDataComDAO::getMedidaById(100, 504)), k504);
    EXPECT_EQ(texto(TMedidaDataComDAO::getMedidaById(100, 503)), "nil");
    EXPECT_EQ(texto(TMedidaDataComDAO::getMedidaById(200, 504)), "nil");
    // The Spanish label text counts in Spanish.
    f.idioma = 3;
    const auto m506 = TMedidaDataComDAO::getMedidaById(100, 506);
    const auto m501 = TMedidaDataComDAO::getMedidaById(100, 501);
    ASSERT_TRUE(m506 && m501);
    EXPECT_EQ(m506->getNombre(), "TEMPERATURA");
    EXPECT_EQ(m501->getNombre(), QString::fromUtf8("RÉGIMEN DEL MOTOR"));
}

TEST(MedidasDataCom, StatesOfEveryItemOfTheMeasurementInTheSystem)
{
    FixtureDataCom f;
    EXPECT_EQ(estados(TEstadoDataComDAO::getEstadosMedida(100, 7002)),
              "[0:Off:grey.png:'0',1:On:green.png:'1',2:Fault:red.png:'2']");
    EXPECT_EQ(estados(TEstadoDataComDAO::getEstadosMedida(200, 7002)),
              "[0:Parent off::'0',1:Parent on::'1']");
    EXPECT_EQ(estados(TEstadoDataComDAO::getEstadosMedida(100, 7001)), "[]");
}

TEST(MedidasDataCom, MagnitudesOfTheUnitsAndNoQueryForAnEmptyList)
{
    FixtureDataCom f;
    const TListaPtr medidas = TMedidaDataComDAO::getMedidasAccion(100, 22, false, {});
    const TListaPtr m = TMedidaDataComDAO::getMagnitudesMedidas(medidas);
    ASSERT_TRUE(m);
    QStringList r;
    for (int32_t i = 0; i < m->numElementos(); ++i)
        r << QStringLiteral("%1 %2")
                 .arg(m->getElemento<TMagnitud>(i)->getId())
                 .arg(m->getElemento<TMagnitud>(i)->getNombre());
    EXPECT_EQ(r, (QStringList{"1 Speed", "2 Temperature"}));

    const size_t antes = f.sentencias.size();
    EXPECT_EQ(TMedidaDataComDAO::getMagnitudesMedidas(std::make_shared<TLista>()), nullptr);
    EXPECT_EQ(TMedidaDataComDAO::getMagnitudesMedidas(nullptr), nullptr);
    EXPECT_EQ(f.sentencias.size(), antes);
}
