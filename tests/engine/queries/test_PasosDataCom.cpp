// The step readers of the runtime road: label parsing (buttons, segments, "#", header, menu), the step's
// fields and nested reads (measurements, collections, table, bulletin), step measurements with their own
// reference ranges and the owner walk for states, the system measurements by label, and the collections.
#include "FixtureDataCom.h"
#include "TextoDataCom.h"

#include "engine/queries/Unit_PasoDataComDAO.h"

#include "common/ServiciosInfoTecnicaGrabadores.h"

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::test;

namespace {

using PPasos = TPasoDataComDAO;

QString paso(const TPasoPtr& p)
{
    if (!p)
        return QStringLiteral("nil");
    return QStringLiteral(
               "%1 {%2} rep%3 ad%4 conv%5 graf'%6' ext'%7' med%8 col[%9] ind[%10] dep[%11] tab%12 tit'%13'")
        .arg(p->getCodPaso())
        .arg(texto(p->getEtiquetaDesarrollo()))
        .arg(p->getIdRepresentacion())
        .arg(p->getMedidasAdicionales())
        .arg(p->getMostrarConversor())
        .arg(p->getTituloGrafica(), p->getExtensionFicheroOpenDialog())
        .arg(p->getMedidasPaso() ? QString::number(p->getMedidasPaso()->numElementos()) : QStringLiteral("-"))
        .arg(colecciones(p->getColeccionesPaso()), texto(p->getColeccionIndependiente()),
             texto(p->getColeccionDependiente()))
        .arg(p->getMedidasPasoTabla() ? QString::number(p->getMedidasPasoTabla()->numElementos())
                                      : QStringLiteral("-"))
        .arg(p->getTituloTabla());
}

const QString kColeccionesPaso10 = QStringLiteral("701/51 'Gears' {-}; 702/52 'Modes' {-}; 703/53 '' {-}");

} // namespace

TEST(PasosDataCom, LabelsOfSteps)
{
    FixtureDataCom f;
    const struct {
        int32_t codPaso;
        int32_t idioma;
        QString esperado;
    } casos[] = {
        // Buttons A and B, lines C and D ("#" keeps its place but gives no line), the text the lines joined.
        {10, 1,
         "10 {7101 \"CD\" b2[A,B] s3[C,D] v1} rep1 ad1 conv0 graf'Graph' ext'*.bin' med0 col[" +
             kColeccionesPaso10 + "] ind[nil] dep[nil] tab- tit''"},
        // Without buttons the text stays whole.
        {11, 1,
         "11 {7102 \"A|B|C|#|D\" b0[] s3[A,B,C] v0} rep2 ad0 conv0 graf'' ext'' med0 col[] ind[nil] dep[nil] "
         "tab- tit''"},
        // Header right after the segments, the menu one part later; the step text exists only in Spanish.
        {12, 1,
         "12 {7103 \"L1\" b1[OK] s2[L1] v0 h[Head] m2[M1,M2]} rep3 ad0 conv1 graf'' ext'' med0 col[] "
         "ind[nil] dep[nil] "
         "tab- tit''"},
        // The label has no text in English: no step.
        {14, 1, "nil"},
        {14, 3,
         "14 {7106 \"Solo español\" b0[] s1[Solo español] v0} rep1 ad0 conv0 graf'' ext'' med0 col[] "
         "ind[nil] "
         "dep[nil] tab- tit''"},
        {99, 1, "nil"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codPaso);
        f.idioma = c.idioma;
        EXPECT_EQ(paso(PPasos::getPaso(100, 22, c.codPaso)), c.esperado);
    }
}

TEST(PasosDataCom, TableStepWithBothCollectionsTitleAndTableMeasurements)
{
    FixtureDataCom f;
    const TPasoPtr p = PPasos::getPaso(100, 22, 13);
    EXPECT_EQ(paso(p),
              "13 {7104 \"Table step\" b0[] s1[Table step] v0} rep13 ad0 conv0 graf'' ext'' med2 col[] "
              "ind[701/51 '' {4:10:Ten: 3:A:Big A: 1:B:Bee:rpm 2:a:small a:}] dep[702/52 '' {5:X:Ex:}] tab1 "
              "tit'Gear table'");
    ASSERT_TRUE(p);
    // The table holds the step's own measurement objects of kind 0.
    EXPECT_EQ(p->getMedidasPasoTabla()->getElemento(0), p->getMedidasPaso()->getElemento(0));
    EXPECT_EQ(PPasos::getMedidasPasoTabla(std::make_shared<TLista>())->numElementos(), 0);
}

TEST(PasosDataCom, BulletinStepCarriesTheBulletinOfItsRow)
{
    FixtureDataCom f;
    auto documentos = std::make_shared<DocumentoDAOGrabador>();
    documentos->comunicados[4242] = std::make_shared<TDocumento>(4242, QStringLiteral("Bulletin 4242"));
    PPasos::setLectorDocumentos(documentos);
    const TPasoPtr p = PPasos::getPaso(100, 22, 19);
    PPasos::setLectorDocumentos(nullptr);
    ASSERT_TRUE(p);
    EXPECT_EQ(documentos->llamadas, QStringList{"getComunicadoTecnicoById(4242)"});
    ASSERT_TRUE(p->getComunicadoTecnico());
    EXPECT_EQ(p->getComunicadoTecnico()->getNombre(), "Bulletin 4242");
    // Other steps do not ask.
    PPasos::setLectorDocumentos(documentos);
    PPasos::getPaso(100, 22, 10);
    PPasos::setLectorDocumentos(nullptr);
    EXPECT_EQ(documentos->llamadas.size(), 1);
}

TEST(PasosDataCom, StepMeasurementsWithTheirOwnRangesAndTheStatesOfTheDefiningSystem)
{
    FixtureDataCom f;
    // Display order 1, 2, 3. Step measurement 902 takes its own display range and reference ranges;
    // 903 has the display range 0 to 0 and takes the item's; virtual instrument 3 has no range list. The
    // state measurement is not defined by this system's action 1308 but by its measurement parent's: the
    // parent's states.
    EXPECT_EQ(
        textos(PPasos::getMedidasPaso(100, 22, 15)),
        (QStringList{
            "502 C {7002 \"A|B|C|#|D\" b2[A,B] s3[C,D] v0} o1 u(0//0/0/99999) r0..0 res0 e1 rep6 ay12 solo0 "
            "vis5..15 st0 exc0 def'' tr0 img0 k0 ivp1 eje'R' lim1 R[30-40:2] E[0:Parent off::'0',1:Parent "
            "on::'1'] X-",
            "506 COOLANT TEMPERATURE {7006 \"Coolant temperature\" b0[] s1[Coolant temperature] v0} o2 "
            "u(2/°C/4/-1/2) r0..0 res0 e0 rep7 ay0 solo0 vis20..120 st0 exc0 def'' tr0 img0 k0 ivp3 eje'' "
            "lim0 R- "
            "E- X-",
            "501 ENGINE SPEED {7001 \"Engine speed:\" b0[] s1[Engine speed:] v0} o3 u(1/rpm/3/-1/99999) "
            "r0..100 "
            "res0.5 e0 rep5 ay11 solo0 vis600..7000 st1 exc0 def'0' tr1 img0 k1 ivp1 eje'L' lim0 R[10-20:1] "
            "E- X-"}));
    EXPECT_EQ(textos(PPasos::getMedidasPaso(100, 22, 10)), QStringList());
    EXPECT_EQ(PPasos::getReferenciaDefineMedida(100, 7001), 100);
    EXPECT_EQ(PPasos::getReferenciaDefineMedida(100, 7002), 0);
    EXPECT_EQ(PPasos::getReferenciaDefineMedida(200, 7002), 200);
}

TEST(PasosDataCom, OwnerWalkEndsOnACycleOfMeasurementParents)
{
    FixtureDataCom f;
    // 400 and 500 are each other's measurement parent and neither defines the label: the walk stops when
    // it comes back to 400, which keeps its own states.
    const QStringList r = textos(PPasos::getMedidasPaso(400, 22, 10));
    ASSERT_EQ(r.size(), 1);
    EXPECT_TRUE(r[0].endsWith("R- E[7:Own state::'7'] X-")) << r[0].toStdString();
}

TEST(PasosDataCom, SystemMeasurementsByLabelOfActions1308And1595)
{
    FixtureDataCom f;
    const QString k511 =
        QStringLiteral("511 ENGINE SPEED {7001 \"Engine speed:\" b0[] s1[Engine speed:] v0} o1 "
                       "u(1/rpm/3/-1/99999) r0..0 res0 e0 rep0 "
                       "ay0 solo0 vis0..0 st0 exc0 def'' tr0 img0 k0 ivp0 eje'' lim0 R- E- X-");
    const QString k512 = QStringLiteral(
        "512 BOOST PRESSURE {7004 \"Boost pressure.\" b0[] s1[Boost pressure.] v0} o2 u(0//0/0/99999) r0..0 "
        "res0 e0 "
        "rep0 ay0 solo1 vis0..0 st0 exc1 def'' tr0 img0 k0 ivp0 eje'' lim0 R- E- X[65535:Not available:' "
        "x ',0:Not available:'']");
    EXPECT_EQ(textos(PPasos::getNuevasMedidasPaso(100, {})), (QStringList{k511, k512}));
    EXPECT_EQ(textos(PPasos::getNuevasMedidasPaso(100, {7004})), QStringList{k512});
    EXPECT_EQ(textos(PPasos::getNuevasMedidasPaso(600, {})), QStringList());
}

TEST(PasosDataCom, CollectionsOfAStepAndTheirElementsSortedByCode)
{
    FixtureDataCom f;
    EXPECT_EQ(colecciones(PPasos::getColeccionesPaso(100, 22, 10)), kColeccionesPaso10);
    EXPECT_EQ(colecciones(PPasos::getColeccionesPaso(200, 22, 10)), "");
    // Plain character order: "10, A, B, a".
    EXPECT_EQ(elementos(PPasos::getElementosColeccion(701)), "4:10:Ten: 3:A:Big A: 1:B:Bee:rpm 2:a:small a:");
    EXPECT_EQ(PPasos::getNombreColeccion(701, 100), "Gears");
    EXPECT_EQ(PPasos::getNombreColeccion(701, 200), "");
    EXPECT_EQ(PPasos::getTituloTabla(100, 22, 13, 701, 702), "Gear table");
    EXPECT_EQ(PPasos::getTituloTabla(100, 22, 13, 702, 701), "");
    // The element's text in the current language only; the code itself otherwise.
    EXPECT_EQ(PPasos::getValorColeccion(701, "B"), "Bee");
    EXPECT_EQ(PPasos::getValorColeccion(701, "A"), "A");
    EXPECT_EQ(PPasos::getValorColeccion(701, "Q' OR 'x'='x"), "Q' OR 'x'='x");
}

TEST(PasosDataCom, NeededElementsWithPlaceholdersAndThe125CodeSplit)
{
    FixtureDataCom f;
    // Found ones sorted, then one placeholder per missing code.
    EXPECT_EQ(elementos(PPasos::getElementosColecciones(51, {"a", "Z", "10", "Z"})),
              "4:10:Ten: 2:a:small a: 0:Z:Z:");

    const auto codigos = [](int n) {
        QStringList r;
        for (int i = n - 1; i >= 0; --i)
            r << QStringLiteral("E%1").arg(i, 3, 10, QLatin1Char('0'));
        return r;
    };
    const struct {
        int codigos;
        std::vector<qsizetype> valores; // per statement: collection code, the codes, language
    } casos[] = {{125, {127}}, {126, {127, 3}}, {130, {127, 7}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigos);
        f.sentencias.clear();
        const TListaPtr l = PPasos::getElementosColecciones(54, codigos(c.codigos));
        ASSERT_TRUE(l);
        std::vector<qsizetype> valores;
        for (const auto& s : f.sentencias) {
            valores.push_back(s.valores);
            EXPECT_EQ(s.sql.count('?'), s.valores);
        }
        EXPECT_EQ(valores, c.valores);
        ASSERT_EQ(l->numElementos(), c.codigos);
        EXPECT_EQ(l->getElemento<TElementoColeccion>(0)->getCodigo(), "E000");
        EXPECT_EQ(l->getElemento<TElementoColeccion>(c.codigos - 1)->getCodigo(),
                  QStringLiteral("E%1").arg(c.codigos - 1, 3, 10, QLatin1Char('0')));
    }
    // No codes: answered without a query.
    f.sentencias.clear();
    EXPECT_EQ(PPasos::getElementosColecciones(54, {}), nullptr);
    EXPECT_TRUE(f.sentencias.empty());
}
