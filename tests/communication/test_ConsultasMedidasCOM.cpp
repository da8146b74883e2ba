// The reference reads of the classic road on the demo reference database: live values with their units,
// ranges, states and variants, words, messages, additional information, fault kinds, firmware-file kinds
// and data sets; and texts from the VCI that never change a statement.
#include "communication/lookups/ConsultasMedidasCOM.h"
#include "common/ImpresionQt.h"
#include "common/ListasPrueba.h"
#include "ReferenciaCOMPrueba.h"
#include "foundation/database/DataModule_BD.h"
#include "screens/overview/RangoReferencia.h"
#include "techinfo/data/TipoErrorSistema.h"

#include <gtest/gtest.h>

using namespace korvex;

namespace {

// Hands out the one shared reader by const reference, so a test cannot set anything on it. What
// varies between calls, such as the language, goes through the reference fixture of the test.
const TConsultasMedidasCOM& c()
{
    return consultasMedidasCOM();
}

// Flattens the reference ranges to plain lists of start, end and colour, in list order, so that
// one comparison checks count, order and values. A measure without a range list and one with an
// empty list both give an empty result, so a test that must tell them apart has to look at
// getRangosReferencia() itself.
QList<QList<double>> rangos(const TMedidaDinamicaPtr& m)
{
    QList<QList<double>> r;
    // The pointer is tested before numElementos() in the same condition, so a null list ends the
    // loop at once instead of being dereferenced.
    for (int32_t i = 0; m->getRangosReferencia() && i < m->getRangosReferencia()->numElementos(); ++i) {
        const auto x = m->getRangosReferencia()->getElemento<TRangoReferencia>(i);
        // The colour goes to double because the inner list holds a single type. The conversion is
        // exact: 16711680 and every other 32-bit integer fit a double without rounding.
        r << QList<double>{x->getInicio(), x->getFin(), double(x->getColor())};
    }
    return r;
}

} // namespace

TEST(ConsultasMedidasCOM, ValorEnTiempoRealConUnidadRangosYVariantes)
{
    test::ReferenciaCOMPrueba ref;
    // Coolant temperature of the engine values (system action 1004): representation 2, three ranges in
    // table order, unit °C of group 2.
    const TMedidaDinamicaPtr t = c().obtenerMedidaDinamica(110, 1004, -1, -1);
    // A fatal check, since the lines after it go through the pointer and would crash on a null
    // result.
    ASSERT_TRUE(t);
    EXPECT_EQ(t->getEtiqueta()->getNombre(), QStringLiteral("Coolant temperature|# °C"));
    EXPECT_EQ(t->getEtiqueta()->getId(), 110);
    EXPECT_EQ(t->getId(), 2);
    EXPECT_EQ(t->getOrdenVisualizacion(), 2);
    EXPECT_EQ(t->getIdAyuda(), 12);
    EXPECT_EQ(t->getRangoEspInicial(), 70.0);
    EXPECT_EQ(t->getRangoEspFinal(), 105.0);
    EXPECT_FALSE(t->getEsEstado());
    EXPECT_EQ(t->getIdRepresentacion(), 2);
    ASSERT_TRUE(t->getUnidad());
    EXPECT_EQ(t->getUnidad()->getId(), 4);
    EXPECT_EQ(t->getUnidad()->getNombre(), QStringLiteral("°C"));
    EXPECT_EQ(t->getUnidad()->getIdGrupoUnidad(), 2);
    EXPECT_EQ(t->getUnidad()->getGraficable(), 1);
    // The comparison is exact, without tolerance: the value read must be the same double as the
    // literal 0.1. A read through float would fail here.
    EXPECT_EQ(t->getResolucion(), 0.1);
    EXPECT_EQ(t->getRangoVisInicial(), -40.0);
    EXPECT_EQ(t->getRangoVisFinal(), 150.0);
    EXPECT_EQ(t->getSaltoVisualizacion(), 10.0);
    // The three ranges join without gaps: 70 ends the first and starts the second, 105 likewise.
    // Together they cover -40 to 150, the same limits as the visible range, and the middle one is
    // the expected range 70 to 105.
    EXPECT_EQ(rangos(t), (QList<QList<double>>{{-40, 70, 16711680}, {70, 105, 65280}, {105, 150, 255}}));
    // A measure that is not a state has a null state list, not an empty one.
    EXPECT_FALSE(t->getEstados());

    // Representation 0: no reference ranges; no unit in the data gives a unit without id or name.
    const TMedidaDinamicaPtr rpm = c().obtenerMedidaDinamica(190, 1004, -1, -1);
    ASSERT_TRUE(rpm);
    EXPECT_EQ(rpm->getIdRepresentacion(), 0);
    // Checked on the pointer because rangos() would also give an empty list for a list without
    // elements.
    EXPECT_FALSE(rpm->getRangosReferencia());
    EXPECT_EQ(rpm->getUnidad()->getId(), 0);
    EXPECT_EQ(rpm->getUnidad()->getNombre(), QString());
    EXPECT_EQ(rpm->getResolucion(), 1.0);

    // A state: its states in the current language; representation 1 brings its one range.
    ref.idioma = 3;
    // The language is set before the call, and both the label and the state names have to follow
    // it.
    const TMedidaDinamicaPtr luces = c().obtenerMedidaDinamica(520, 1402, -1, -1);
    ASSERT_TRUE(luces);
    EXPECT_EQ(luces->getEtiqueta()->getNombre(), QStringLiteral("Estado de las luces|#"));
    EXPECT_TRUE(luces->getEsEstado());
    EXPECT_EQ(test::nombres(luces->getEstados()), (QStringList{"Apagadas", "Encendidas"}));
    EXPECT_EQ(rangos(luces), (QList<QList<double>>{{0, 1, 65280}}));
    ref.idioma = 1;

    // Variants: the coolant temperature only with content variant 4 and firmware variant 1.
    struct Caso {
        // -1 leaves that variant out of the selection; another number has to match.
        int32_t cont, fw;
        bool hay;
    };
    // {4, -1} is found on the content variant alone and {-1, 1} on the firmware variant alone.
    // When both are given, both must fit: {4, 1} is found, while {4, 2} and {5, 1} each fail on
    // one half.
    for (const Caso& k : {Caso{4, -1, true}, Caso{5, -1, false}, Caso{-1, 1, true}, Caso{-1, 2, false},
                          Caso{4, 1, true}, Caso{4, 2, false}, Caso{5, 1, false}}) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(k.cont).arg(k.fw).toStdString());
        EXPECT_EQ(bool(c().obtenerMedidaDinamica(110, 1004, k.cont, k.fw)), k.hay);
    }
    // Wrong system action, or no text in the language.
    EXPECT_FALSE(c().obtenerMedidaDinamica(110, 1009, -1, -1));
    ref.idioma = 4;
    // The same call succeeded at the top of the test, so the language alone makes it null: a
    // measure without a text is left out as a whole, not returned without a name.
    EXPECT_FALSE(c().obtenerMedidaDinamica(110, 1004, -1, -1));
}

TEST(ConsultasMedidasCOM, PalabrasMensajesInformacionAdicionalYTiposDeError)
{
    test::ReferenciaCOMPrueba ref;
    EXPECT_EQ(c().obtenerTexto(125), QStringLiteral("Neutral"));
    ref.idioma = 3;
    EXPECT_EQ(c().obtenerTexto(125), QStringLiteral("Punto muerto"));
    // An unknown word gives an empty text and no exception. QString compares null and empty as
    // equal, so this does not tell which of the two comes back.
    EXPECT_EQ(c().obtenerTexto(999), QString());
    ref.idioma = 1;

    EXPECT_EQ(c().obtenerIdMensaje(QStringLiteral("BODY_SWITCH_ON_SYSTEM")), 1583);
    EXPECT_EQ(c().obtenerIdMensaje(QStringLiteral("TITLE_ERROR_NOT_AVAILABLE")), 1511);
    // 0 is the answer for an identifier that is not found, so callers can test for it without
    // catching anything.
    EXPECT_EQ(c().obtenerIdMensaje(QStringLiteral("BODY_NOT_THERE")), 0);

    const auto m = c().obtenerMensaje(1501);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->texto, QStringLiteral("Korvex VCI|#|Serial number|#|Firmware|#|Hardware|#|#|Bluetooth"));
    EXPECT_EQ(m->tratamiento, 4);
    EXPECT_EQ(m->identificador, QStringLiteral("BODY_STARTUP"));
    EXPECT_FALSE(c().obtenerMensaje(1499));
    const auto u = c().obtenerMensajePorIdentificador(QStringLiteral("TITLE_UNKNOWN_ERROR"));
    ASSERT_TRUE(u);
    EXPECT_EQ(u->id, 1512);
    EXPECT_EQ(u->texto, QStringLiteral("Unknown fault|code #"));
    EXPECT_EQ(u->tratamiento, 1);

    // Additional information: per system, the code trimmed, the unit when it has one.
    const TInfoAdicionalPtr temp = c().obtenerInfoAdicional(QStringLiteral("02"), 3001);
    ASSERT_TRUE(temp);
    // The result does not carry the number it was asked with: the request was for 3001 and the id
    // is -1.
    EXPECT_EQ(temp->getId(), -1);
    EXPECT_EQ(temp->getNombre(), QStringLiteral("Coolant temperature"));
    ASSERT_TRUE(temp->getUnidad());
    EXPECT_EQ(temp->getUnidad()->getId(), 4);
    EXPECT_EQ(temp->getUnidad()->getIdGrupoUnidad(), 2);
    // The same number 3001 means coolant temperature for system 02 and operating hours for 03, so
    // the system code is part of the key. The blanks around 03 must not prevent the match.
    const TInfoAdicionalPtr horas = c().obtenerInfoAdicional(QStringLiteral(" 03 "), 3001);
    ASSERT_TRUE(horas);
    EXPECT_EQ(horas->getNombre(), QStringLiteral("Operating hours"));
    // Here a missing unit is a null pointer, unlike the live values, where it is a unit object
    // with id 0. Callers must check before using it.
    EXPECT_FALSE(horas->getUnidad());
    // System 04 does have data, as 3003 below shows, so the null comes from the pair of system and
    // number.
    EXPECT_FALSE(c().obtenerInfoAdicional(QStringLiteral("04"), 3001));
    ASSERT_TRUE(c().obtenerInfoAdicional(QStringLiteral("04"), 3003));
    EXPECT_EQ(c().obtenerInfoAdicional(QStringLiteral("04"), 3003)->getUnidad()->getNombre(), QStringLiteral("km/h"));

    const TListaPtr tipos = c().obtenerTiposErrorSistema();
    EXPECT_EQ(test::ids(tipos), (QList<int32_t>{1, 2, 3}));
    EXPECT_EQ(test::nombres(tipos), (QStringList{"Electrical fault", "Mechanical fault", "Internal fault"}));
    // Collected in list order, so the positions match the ids and names above: the third kind,
    // Internal fault, is the one that cannot be selected.
    QList<bool> seleccionables;
    for (int32_t i = 0; i < tipos->numElementos(); ++i)
        seleccionables << tipos->getElemento<TTipoErrorSistema>(i)->getSeleccionableDM();
    EXPECT_EQ(seleccionables, (QList<bool>{true, true, false}));
}

TEST(ConsultasMedidasCOM, FicherosDelSistemaYJuegosDeDatos)
{
    test::ReferenciaCOMPrueba ref;
    struct Caso {
        int32_t sistema;
        int32_t tipo;
        // True when the system has neither kind 2 nor kind 3, which includes a system without a
        // row.
        bool sin2y3;
    };
    // 3001: protocols 2 and 3; 9001: kinds 4 and 1; 9002: 5 only; 9003: 2 only; 9999: no row.
    for (const Caso& k : {Caso{3001, 0, false}, Caso{9001, 2, true}, Caso{9002, 1, true}, Caso{9003, 0, false},
                          Caso{9999, 0, true}}) {
        SCOPED_TRACE(k.sistema);
        // Kinds 4 and 1 together give 2, kind 5 alone gives 1, and the rest give 0. A 0 does not
        // say whether kinds 2 or 3 exist: 9003 and 9999 both give 0 but differ in the second
        // answer.
        EXPECT_EQ(c().tipoFicheroFirmware(k.sistema), k.tipo);
        EXPECT_EQ(c().sinFicherosTipo2y3(k.sistema), k.sin2y3);
    }
    // A failed read gives the defaults (no file, no kinds 2 and 3) instead of an error.
    TEntornoCatalogo::instancia().consultaReferencia = [](const QString&, const TParametrosBD&) -> TConsultaBDPtr {
        // Reference queries fail from here on, so the reads that need real rows have to come
        // before.
        throw EKorvex("closed");
    };
    // Systems 9001 and 3001 are chosen because their real answers, 2 and false, differ from the
    // defaults; a pass therefore shows that the default was used.
    EXPECT_EQ(c().tipoFicheroFirmware(9001), 0);
    EXPECT_TRUE(c().sinFicherosTipo2y3(3001));
    // The text read lets the exception through, so the silent default belongs to the file queries
    // and is not a general rule of this class.
    EXPECT_THROW(c().obtenerTexto(125), EKorvex);
}

TEST(ConsultasMedidasCOM, JuegosDeDatosPorSistema)
{
    test::ReferenciaCOMPrueba ref;
    EXPECT_EQ(c().obtenerValorJuegoDatos(3001, "ABC", "X1"), QStringLiteral("12.5"));
    EXPECT_EQ(c().obtenerValorJuegoDatos(3001, "ABC", "X2"), QStringLiteral("ON"));
    EXPECT_EQ(c().obtenerValorJuegoDatos(3003, "ABC", "X1"), QStringLiteral("7"));
    // X2 exists in the set ABC of system 3001 but not in that of 3003: a missing value gives an
    // empty text and is not taken from another system.
    EXPECT_EQ(c().obtenerValorJuegoDatos(3003, "ABC", "X2"), QString());
    EXPECT_EQ(c().obtenerValorJuegoDatos(3001, "IDLE", "RPM"), QStringLiteral("650"));
    // The name of the data set is matched with its case, so abc does not find ABC.
    EXPECT_EQ(c().obtenerValorJuegoDatos(3001, "abc", "X1"), QString());
}

TEST(ConsultasMedidasCOM, LoQueMandaLaVCINuncaCambiaUnaSentencia)
{
    test::ReferenciaCOMPrueba ref;
    (void)c().obtenerValorJuegoDatos(3001, "ABC", "X1");
    (void)c().obtenerInfoAdicional(QStringLiteral("01"), 3001);
    (void)c().obtenerIdMensaje(QStringLiteral("BODY_STARTUP"));
    (void)c().obtenerMensajePorIdentificador(QStringLiteral("BODY_STARTUP"));
    // A copy, because the recorded list is cleared in each round below. The order of the four
    // calls fixes the indexes: 0 data set, 1 additional information, 2 message id, 3 message by
    // identifier.
    const QStringList base = ref.sentencias;
    // Shows that each read runs one statement, and guards the indexes 0 to 3 used below.
    ASSERT_EQ(base.size(), 4);

    const QStringList hostiles{QStringLiteral("A'B"), QStringLiteral("'"), QStringLiteral("X1' OR '1'='1"),
                               QStringLiteral("x'; DROP TABLE TDB177; --"), QStringLiteral("--"),
                               QStringLiteral(";"), QStringLiteral("\"ABC\""), QString(10000, QLatin1Char('A'))};
    for (const QString& h : hostiles) {
        // Cut to 40 characters so that the value of 10000 letters does not flood a failure report.
        SCOPED_TRACE(h.left(40).toStdString());
        ref.sentencias.clear();
        EXPECT_EQ(c().obtenerValorJuegoDatos(3001, h, h), QString());
        EXPECT_EQ(c().obtenerValorJuegoDatos(3001, "ABC", h), QString());
        EXPECT_FALSE(c().obtenerInfoAdicional(h, 3001));
        EXPECT_EQ(c().obtenerIdMensaje(h), 0);
        EXPECT_FALSE(c().obtenerMensajePorIdentificador(h));
        // The data set is read twice per round, hence base[0] twice. Equal statement texts for
        // such different values mean that the values travel as parameters, outside the statement.
        EXPECT_EQ(ref.sentencias, (QStringList{base[0], base[0], base[1], base[2], base[3]}));
    }
    // Nothing was changed: the data set still answers.
    EXPECT_EQ(c().obtenerValorJuegoDatos(3001, "ABC", "X1"), QStringLiteral("12.5"));
}
