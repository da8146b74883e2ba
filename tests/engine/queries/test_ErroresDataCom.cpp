// The fault readers of the runtime road: texts (several per code, alternative code, mixed type, unknown
// code), the variant restriction, FMI texts, visible codes, long duration, manual diagnosis, demo faults
// and RP1210 names.
#include "FixtureDataCom.h"

#include "engine/entities/Unit_ErrorDiagnosisDataCom.h"
#include "engine/queries/Unit_DiagnosisManualDataComDao.h"
#include "engine/queries/Unit_ErrorDataComDAO.h"
#include "engine/queries/Unit_PasoDataComDAO.h"
#include "engine/selection/Unit_GestionDatosSeleccionDATA_COM.h"
#include "foundation/types/ErrorDiagnosis.h"
#include "foundation/types/OpcionError.h"

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::test;

namespace {

using P = TPasoDataComDAO;

// Only the id matters to these tests: it decides which faults of the fixture count as related to
// the variant. The second argument stays empty.
TVarianteDataComPtr variante(int32_t id)
{
    return std::make_shared<TVarianteDataCom>(id, QString());
}

// Several labels of one option are joined with "/", as in "5:Coolant sensor" for a single one. A
// missing option gives "-", which is how a search without FMI shows its fault type.
QString opcion(const TOpcionErrorPtr& o)
{
    return o ? QStringLiteral("%1:%2").arg(o->getId()).arg(o->getEtiquetas().join('/')) : QStringLiteral("-");
}

} // namespace

TEST(ErroresDataCom, FaultTextsWithAlternativeAndMixedCodes)
{
    // Must exist before the first read and outlive the last one: its constructor installs the
    // cipher, the database module and the query function that the readers use, and that function
    // refers back to this object.
    FixtureDataCom f;
    TGestionDatosSeleccionDATA_COM seleccion;
    // Registers the address of a local object, so it has to be withdrawn before the test ends.
    establecerGestionDatosSeleccionDATA_COM(&seleccion);
    const struct {
        const char* alternativo;
        const char* codigo;
        const char* tipo;
        bool mixto; // the facade's flag after the call (set before it)
        const char* texto;
        QStringList multiples;
    } casos[] = {
        // Two texts of one code: the first by fault id, both in the list.
        {"", "110", "1", true, "Coolant sensor", {"Coolant sensor", "Coolant sensor circuit"}},
        // Unknown without alternative: the unknown-code message (none without a settings hub), a blank, the
        // code.
        {"", "4711", "1", true, " 4711", {}},
        {"520", "4711", "1", true, "Mixed fallback", {"Mixed fallback"}},
        // A mixed-type code not found falls back to type 1 of the alternative code and clears the flag.
        {"520", "4711", "7", false, "Mixed fallback", {"Mixed fallback"}},
        {"", "110", "6", true, " 110", {}},
        {"", "110", "x", true, "", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo + std::string("/") + c.tipo);
        // Set again for each case because a call can clear it: the fourth case leaves it false,
        // and the two after it expect true.
        seleccion.setEncontradoCodigoTipoMixto(true);
        QStringList multiples;
        // The list starts empty for each case, so it holds just what this call added. Type "x",
        // which is not a number, gives an empty text, whereas type 6 without a match still gives
        // the blank and the code.
        EXPECT_EQ(P::getTextoError(100, c.alternativo, c.codigo, c.tipo, c.codigo, multiples), c.texto);
        EXPECT_EQ(multiples, c.multiples);
        EXPECT_EQ(seleccion.getEncontradoCodigoTipoMixto(), c.mixto);
    }
    // The checks above are EXPECT, not ASSERT, so a failed one does not leave the function early
    // and skip this reset.
    establecerGestionDatosSeleccionDATA_COM(nullptr);
}

TEST(ErroresDataCom, VariantFormsKeepTheFaultsRelatedToEveryGivenVariant)
{
    FixtureDataCom f;
    // Fault 777 is related to variant 35 alone among these, and 888 to 31 and 35 but not to 36.
    // The cases below rest on that.
    const auto fw = variante(35), cont = variante(31), ed = variante(36);
    // The variants stand in the order content, firmware, edition, as the reader takes them. Each
    // one given narrows the result: 888 is found with 31 and 35, and adding 36 leaves only the
    // blank and the code. With no variant at all the text is empty, without even the code.
    const struct {
        const char* codigo;
        TVarianteDataComPtr cont, fw, ed;
        const char* texto;
    } casos[] = {
        {"777", nullptr, fw, nullptr, "Firmware fault"},
        {"777", cont, nullptr, nullptr, " 777"},
        {"888", cont, fw, nullptr, "Firmware and content fault"},
        {"888", cont, fw, ed, " 888"},
        {"888", nullptr, nullptr, nullptr, ""},
    };
    for (const auto& c : casos) {
        // Filled beforehand to show that a read without a match leaves the caller's list as it
        // was.
        QStringList multiples{"kept"};
        EXPECT_EQ(P::getTextoErrorVariantes(100, "", c.codigo, "1", c.codigo, multiples, c.cont, c.fw, c.ed),
                  c.texto)
            << c.codigo;
        // An expected text that is empty or starts with a blank marks a case without a match. Only
        // those check the list.
        if (QString(c.texto).startsWith(' ') || QString(c.texto).isEmpty()) {
            EXPECT_EQ(multiples, QStringList{"kept"});
        }
    }
    // An FMI that is not found gives an empty text, not the blank and code of the fault texts.
    // Code 110 exists as a fault but not as an FMI.
    EXPECT_EQ(P::getTextoErrorFmi(100, "9"), "Voltage below normal");
    EXPECT_EQ(P::getTextoErrorFmi(100, "110"), "");
    // FMI 9 has a text without the restriction, but it is not related to variant 35, so this form
    // returns nothing.
    EXPECT_EQ(P::getTextoErrorFmiVariantes(100, "9", nullptr, fw, nullptr), "");
    EXPECT_EQ(P::getTextoErrorFmiVariantes(100, "9", nullptr, nullptr, nullptr), "");
    // The same rule as for 888, asked without a fault code: 31 and 35 together have a relation,
    // adding 36 breaks it, and giving no variant counts as no relation.
    EXPECT_TRUE(P::existeRelacionVarianteErrorSistema(cont, fw, nullptr));
    EXPECT_FALSE(P::existeRelacionVarianteErrorSistema(cont, fw, ed));
    EXPECT_FALSE(P::existeRelacionVarianteErrorSistema(nullptr, nullptr, nullptr));
}

TEST(ErroresDataCom, VisibleCodesAndLongDuration)
{
    FixtureDataCom f;
    // Code 110 belongs to two faults, so its list has two entries: the visible code of one and,
    // for the other, the code itself. Where nothing is found the code is returned but the list
    // stays empty.
    const struct {
        const char* codigo;
        const char* tipo;
        const char* visible;
        QStringList multiples;
    } casos[] = {
        // A visible code of blanks counts as none: the code itself.
        {"110", "1", "P0110", {"P0110", "110"}},
        {"520", "1", "520-X", {"520-X"}},
        {"9", "6", "9", {}},
        {"4711", "1", "4711", {}},
    };
    for (const auto& c : casos) {
        QStringList multiples;
        EXPECT_EQ(P::getCodigoVisible(100, c.codigo, c.tipo, multiples), c.visible) << c.codigo;
        EXPECT_EQ(multiples, c.multiples) << c.codigo;
    }
    QStringList multiples;
    // Here the type comes after the variants, unlike in getCodigoVisible. A match without a
    // visible code returns the code, but no variant at all returns an empty string.
    EXPECT_EQ(P::getCodigoVisibleVariantes(100, "777", nullptr, variante(35), nullptr, "1", multiples),
              "777");
    EXPECT_EQ(P::getCodigoVisibleVariantes(100, "777", nullptr, nullptr, nullptr, "1", multiples), "");
    // Code 777 has long duration under type 1 and not under type 6, so the type takes part in the
    // match.
    EXPECT_FALSE(P::getLargaDuracion(1, 1, "110"));
    EXPECT_TRUE(P::getLargaDuracion(1, 1, "777"));
    EXPECT_FALSE(P::getLargaDuracion(1, 6, "777"));
}

TEST(ErroresDataCom, ManualDiagnosisWithAndWithoutFmi)
{
    FixtureDataCom f;
    const auto buscar = [](const char* codigo, int32_t tipo, const char* fmi) {
        const TListaPtr l = TDiagnosisManualDataComDao::searchErrorDiagnosis(77, codigo, tipo, fmi);
        QStringList r;
        // A null list becomes "nil", so the last check, which expects an empty list, would fail on
        // a null one.
        if (!l)
            return QStringList{"nil"};
        for (int32_t i = 0; i < l->numElementos(); ++i) {
            const auto e = l->getElemento<TErrorDiagnosis>(i);
            r << QStringLiteral("%1 t%2 c[%3] f[%4] fmi'%5' larga%6")
                     .arg(e->getTipoDeComponente())
                     .arg(e->getNTipoDeComponente())
                     .arg(opcion(e->getComponente()), opcion(e->getTipo()), e->getFMI())
                     .arg(e->getLargaDuracion());
        }
        return r;
    };
    // The search takes "M110" and "M9", while the results carry 110 and 9. Type -1 does not
    // restrict the type: here it finds type 1, further down type 6. Two faults with one FMI text
    // give two rows.
    EXPECT_EQ(buscar("M110", -1, "M9"),
              (QStringList{"110 t1 c[5:Coolant sensor] f[7:Voltage below normal] fmi'9' larga0",
                           "110 t1 c[6:Coolant sensor circuit] f[7:Voltage below normal] "
                           "fmi'9' larga0"}));
    // Without an FMI the second fault reports long duration, although the same fault combined with
    // FMI 9 above reports 0.
    EXPECT_EQ(buscar("M110", 1, ""), (QStringList{"110 t1 c[5:Coolant sensor] f[-] fmi'' larga0",
                                                  "110 t1 c[6:Coolant sensor circuit] f[-] fmi'' larga1"}));
    EXPECT_EQ(buscar("M9", -1, ""), (QStringList{"9 t6 c[7:Voltage below normal] f[-] fmi'' larga0"}));
    // A code that is itself an FMI finds nothing when combined with another FMI, and the answer is
    // an empty list, not null.
    EXPECT_EQ(buscar("M9", -1, "M9"), QStringList());
}

TEST(ErroresDataCom, DemoFaultsAndRp1210Names)
{
    FixtureDataCom f;
    EXPECT_TRUE(TErrorDataComDAO::tieneAsignadosErroresModoDemo(1));
    EXPECT_FALSE(TErrorDataComDAO::tieneAsignadosErroresModoDemo(2));
    const TListaPtr l = TErrorDataComDAO::getErroresAsignadosModoDemo(1);
    // ASSERT and not EXPECT, because the loop below dereferences the list.
    ASSERT_TRUE(l);
    QStringList r;
    for (int32_t i = 0; i < l->numElementos(); ++i) {
        const auto e = l->getElemento<TErrorDiagnosis_DataCom>(i);
        // The three strings are quoted so that surrounding blanks show. The arg() calls must
        // follow the marker numbers up to %14.
        r << QStringLiteral("%1 '%2' '%3' '%4' p%5 o%6 fmi'%7' t%8 pares%9 v%10/%11/%12 demo%13 larga%14")
                 .arg(e->getNumError())
                 .arg(e->getCodComponente(), e->getCodigoNoVisibleError(), e->getTextoComponente())
                 .arg(e->getPresencia())
                 .arg(e->getOcurrencia())
                 .arg(e->getCodFMI())
                 .arg(e->getNTipoDeComponente())
                 .arg(e->getParesInformacion())
                 .arg(e->getIdVarianteContenido())
                 .arg(e->getidVarianteFW())
                 .arg(e->getidVarianteEdicion())
                 .arg(e->getDemo())
                 .arg(e->getLargaDuracion());
    }
    // Code 110 has two texts but gives one row, with the first. The second row keeps the blanks of
    // ' 520-X ', which getCodigoVisible returns trimmed. The variant ids are -1 in both rows.
    EXPECT_EQ(
        r, (QStringList{"1 'P0110' '110' 'Coolant sensor' p1 o1 fmi'' t1 pares5 v-1/-1/-1 demo1 larga0",
                        "2 ' 520-X ' '520' 'Mixed fallback' p1 o1 fmi'' t1 pares5 v-1/-1/-1 demo1 larga0"}));
    EXPECT_EQ(TErrorDataComDAO::getNombreErrorRP1210ByCodigo(3), "Bus off");
    // An unknown code gives an empty name, not the number.
    EXPECT_EQ(TErrorDataComDAO::getNombreErrorRP1210ByCodigo(4), "");
}
