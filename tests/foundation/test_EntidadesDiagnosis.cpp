/*
 * Checks what diagnosis objects derive from the data put into them: measurement names cut from
 * labels, fault code texts and descriptions, trimmed occurrences, and device identification. The
 * word before some fault codes comes from a message source held by the TErrorDiagnosis class and
 * not by an object, so it is state shared between tests. The fixture installs a source and removes
 * it again, and the last test lets a started control supply one. Tests outside the fixture that
 * expect a bare colon rely on no source being left behind.
 */
#include "foundation/types/Dispositivo.h"
#include "foundation/types/ErrorDiagnosis.h"
#include "foundation/types/EstadoComunicacion.h"
#include "foundation/types/MedidaDinamica.h"
#include "foundation/types/Variante.h"

#include "foundation/settings/InicioConfiguracion.h"

#include "common/InstalacionPrueba.h"

#include <gtest/gtest.h>

using namespace korvex;

namespace {

// Builds an error part holding the given texts. An empty list is valid and gives a part that
// agregarEtiqueta can fill afterwards.
TOpcionErrorPtr parte(int32_t id, QStringList textos)
{
    auto p = std::make_shared<TOpcionError>(id);
    p->setEtiquetas(textos);
    return p;
}

class ConMensajes : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Only one key is answered and any other gets an empty string, so a lookup under a
        // different key would show as a missing word in the code text.
        TErrorDiagnosis::setFuenteMensajes([](const QString& clave) {
            return clave == QLatin1String("Mensaje_Codigo") ? QStringLiteral("Code") : QString();
        });
    }
    // Without this the source would outlive the fixture, and a later test that expects ":2580"
    // could read "Code:2580".
    void TearDown() override { TErrorDiagnosis::setFuenteMensajes(nullptr); }
};

} // namespace

TEST(TMedidaDinamica, DisplayNameFromLabel)
{
    struct Caso {
        const char* etiqueta;
        const char* nombre;
    };
    // The name is the label text before the '|' or ':', in upper case and without one final dot.
    // The cut comes before the dot is dropped, so "Temp.|x" gives TEMP; "A.." loses a single dot
    // and the inner dot of "v.1" stays. The last row needs an upper-casing that also handles
    // letters outside ASCII.
    const Caso casos[] = {
        {"Engine speed:rpm", "ENGINE SPEED"},
        {"Temp.|x", "TEMP"},
        {"Oil pressure", "OIL PRESSURE"},
        {":rpm", ""},
        {"", ""},
        {"A..", "A."},
        {"v.1|x:y", "V.1"},
        {"presi\xc3\xb3n", "PRESI\xc3\x93N"},
    };
    for (const auto& c : casos) {
        TMedidaDinamica m(std::make_shared<TEtiqueta>(1, QString::fromUtf8(c.etiqueta)), 3);
        EXPECT_EQ(m.getNombre(), QString::fromUtf8(c.nombre)) << c.etiqueta;
    }
}

TEST(TMedidaDinamica, ValuesAtCreationAndLabelChange)
{
    // A null label is accepted and gives an empty name; the second argument is the communication
    // order.
    TMedidaDinamica m(nullptr, 7);
    EXPECT_TRUE(m.getNombre().isEmpty());
    EXPECT_EQ(m.getOrdenComunicacion(), 7);
    EXPECT_EQ(m.getId() | m.getIdAyuda() | m.getOrdenVisualizacion() | m.getIdRepresentacion(), 0);
    EXPECT_EQ(m.getResolucion(), 0.0);
    EXPECT_FALSE(m.getEsEstado());
    EXPECT_TRUE(!m.getUnidad() && !m.getEstados() && !m.getRangosReferencia());
    // A name set directly is stored as it is, without upper-casing. A label set later replaces it
    // with the name derived from that label.
    m.setNombre(QStringLiteral("own"));
    EXPECT_EQ(m.getNombre(), QStringLiteral("own"));
    m.setEtiqueta(std::make_shared<TEtiqueta>(2, QStringLiteral("Boost:bar")));
    EXPECT_EQ(m.getNombre(), QStringLiteral("BOOST"));
}

TEST(TOpcionError, JoinsItsTextsWithOneBlank)
{
    EXPECT_EQ(parte(1, {"Open", "circuit"})->construirTextoOpcion(), QStringLiteral("Open circuit"));
    EXPECT_EQ(parte(1, {"Open"})->construirTextoOpcion(), QStringLiteral("Open"));
    auto p = parte(1, {});
    EXPECT_TRUE(p->construirTextoOpcion().isEmpty());
    // Texts can also be added one at a time; the joining blank goes only between texts, so "to
    // ground" keeps its own single blank.
    p->agregarEtiqueta(QStringLiteral("Short"));
    p->agregarEtiqueta(QStringLiteral("to ground"));
    EXPECT_EQ(p->construirTextoOpcion(), QStringLiteral("Short to ground"));
}

TEST_F(ConMensajes, FaultCodeTexts)
{
    struct Caso {
        int32_t tipo;
        const char* numero;
        const char* fmi;
        const char* codigo;
        const char* simple;
    };
    // The type chooses the word before the number: 2 to 6 have fixed words, while 1 and 7 use the
    // message text, which the simple form leaves out along with its colon. Type 0 gives no text at
    // all, yet 9 has no word and still keeps the colon. For type 7 the number carries its own FMI
    // values after dashes: "5678-3" becomes "5678 FMI:3" and the separate FMI 9 is ignored, and
    // "1-2-3" yields two FMI parts.
    const Caso casos[] = {
        {3, "254", "2", "SID:254 FMI:2", "SID:254 FMI:2"},
        {1, "2580", "", "Code:2580", "2580"},
        {1, "2580", "4", "Code:2580 FMI:4", "2580 FMI:4"},
        {7, "5678-3", "9", "Code:5678 FMI:3", "5678 FMI:3"},
        {7, "1-2-3", "", "Code:1 FMI:2 FMI:3", "1 FMI:2 FMI:3"},
        {0, "254", "2", "", ""},
        {2, "84", "", "PID:84", "PID:84"},
        {4, "1", "", "PPID:1", "PPID:1"},
        {5, "1", "", "PSID:1", "PSID:1"},
        {6, "3", "", "FMI:3", "FMI:3"},
        {9, "12", "1", ":12 FMI:1", ":12 FMI:1"},
    };
    for (const auto& c : casos) {
        TErrorDiagnosis e;
        e.setNTipoDeComponente(c.tipo);
        e.setTipoDeComponente(QString::fromLatin1(c.numero));
        e.setFMI(QString::fromLatin1(c.fmi));
        EXPECT_EQ(e.getCodigoError(), QString::fromLatin1(c.codigo)) << c.tipo << " " << c.numero;
        EXPECT_EQ(e.getCodigoErrorSIMPLE(), QString::fromLatin1(c.simple)) << c.tipo << " " << c.numero;
        EXPECT_EQ(e.getTipoDeComponente(), QString::fromLatin1(c.numero)); // never changed in place
    }
}

TEST(TErrorDiagnosis, CodeMessageIsEmptyWithoutTextSource)
{
    TErrorDiagnosis e;
    e.setNTipoDeComponente(1);
    e.setTipoDeComponente(QStringLiteral("2580"));
    // With no source installed the word is empty but the colon remains.
    EXPECT_EQ(e.getCodigoError(), QStringLiteral(":2580"));
    EXPECT_TRUE(e.obtenerNTipoDeComponente().isEmpty());
}

TEST(TErrorDiagnosis, DescriptionFromComponentAndTypeParts)
{
    TErrorDiagnosis e;
    EXPECT_TRUE(e.getText().isEmpty());
    e.setComponente(parte(1, {"A", "B"}));
    // Each part's text is preceded by a blank, even when it stands first. With both present, " A
    // B", " - " and " X" are put together, which explains the two blanks before X.
    EXPECT_EQ(e.getText(), QStringLiteral(" A B"));
    e.setTipo(parte(2, {"X"}));
    EXPECT_EQ(e.getText(), QStringLiteral(" A B -  X"));
    // Removing the component also removes the dash, so the separator depends on both parts being
    // there.
    e.setComponente(nullptr);
    EXPECT_EQ(e.getText(), QStringLiteral(" X"));
}

TEST(TErrorDiagnosis, ValuesAtCreationAndDerivedFlags)
{
    TErrorDiagnosis e;
    EXPECT_FALSE(e.getTroubleShooting());
    EXPECT_FALSE(e.getInformacionAdicional());
    EXPECT_FALSE(e.getSintomatologiaYTroubleShooting());
    EXPECT_EQ(e.getIdVarianteContenido(), -1);
    EXPECT_EQ(e.getidVarianteFW(), -1);
    EXPECT_TRUE(!e.getTipo() && !e.getComponente() && !e.getInfoAdicional());
    EXPECT_FALSE(e.getLargaDuracion());

    auto info = std::make_shared<TLista>();
    // A list that is present but empty does not count as additional information. The element is
    // added after the list was handed over, so the flag has to be worked out from the shared list
    // on each call; even a null element makes it true.
    e.setInfoAdicional(info);
    EXPECT_FALSE(e.getInformacionAdicional());
    info->setElemento(nullptr);
    EXPECT_TRUE(e.getInformacionAdicional());

    // The troubleshooting flag follows this type, with 2 turning it on and 0 off. The combined
    // flag needs just one of the two sources, so symptom id 5 alone keeps it true.
    e.setTipoTroubleShootingFmi(2);
    EXPECT_TRUE(e.getTroubleShooting());
    EXPECT_TRUE(e.getSintomatologiaYTroubleShooting());
    e.setTipoTroubleShootingFmi(0);
    e.setIdSintomatologia(5);
    EXPECT_FALSE(e.getTroubleShooting());
    EXPECT_TRUE(e.getSintomatologiaYTroubleShooting());
}

TEST(TErrorDiagnosis, OccurrenceIsTrimmedOfBlanksAndControlCharacters)
{
    TErrorDiagnosis e;
    // QString::trimmed would stop at the \x01, which is not white space, and leave it with the
    // line end before it. The blank inside "3 times" must survive.
    e.setOcurrencia(QStringLiteral("  \t3 times\r\n\x01 "));
    EXPECT_EQ(e.getOcurrencia(), QStringLiteral("3 times"));
    e.setOcurrencia(QStringLiteral(" \n "));
    EXPECT_TRUE(e.getOcurrencia().isEmpty());
}

TEST(TVariante, ValuesAtCreation)
{
    TVariante v(3, QStringLiteral("V"));
    EXPECT_EQ(v.getCodigoInt(), 0);
    EXPECT_EQ(v.getIdVariantePadre(), 0);
    EXPECT_TRUE(v.getCodigo().isEmpty() && v.getCadenaDirecciones().isEmpty());
    // This is 2 to the power of 53 plus 1, which a double cannot hold exactly; a detour through
    // floating point would return a value one lower.
    v.setCodigoInt(INT64_C(9007199254740993));
    EXPECT_EQ(v.getCodigoInt(), INT64_C(9007199254740993));
}

TEST(TEstadoComunicacion, SubclassesOverrideGestionar)
{
    struct Reposo : TEstadoComunicacion {
        int32_t ultimo = 0;
        void gestionar(int32_t checkRecibir) override { ultimo = checkRecibir; }
    };
    auto reposo = std::make_shared<Reposo>();
    // The call goes through the base pointer to prove that gestionar is dispatched virtually; the
    // derived pointer is kept to read back what arrived.
    TEstadoComunicacionPtr estado = reposo;
    estado->gestionar(5);
    EXPECT_EQ(reposo->ultimo, 5);
    // Pins the numeric values, so renumbering the enumerators fails here even though the names
    // still compile.
    EXPECT_EQ(static_cast<int>(ecREPOSO), 15);
    EXPECT_EQ(static_cast<int>(pcCOMUNICACIONSISTEMA), 7);
}

TEST(TDispositivo, BuiltFromTheThreeTexts)
{
    TDispositivo d(QStringLiteral("PN1"), QStringLiteral("2.3"), QStringLiteral("AB12345678"));
    EXPECT_EQ(d.getPN(), QStringLiteral("PN1"));
    EXPECT_EQ(d.getFW(), QStringLiteral("2.3"));
    EXPECT_EQ(d.getSN(), QStringLiteral("AB12345678"));
    // NI is the last six characters of the serial number: "AB12345678" gives "345678". A shorter
    // one such as "123" is returned whole.
    EXPECT_EQ(d.getNI(), QStringLiteral("345678"));
    EXPECT_TRUE(d.getMAC().isEmpty() && d.getFW_ARM().isEmpty() && d.getVersionHardware().isEmpty());
    EXPECT_FALSE(d.getCheckExperto() || d.getCheckSimulacion());
    EXPECT_EQ(d.getIdFamiliaJ(), -1);
    EXPECT_EQ(TDispositivo(QString(), QString(), QStringLiteral("123")).getNI(), QStringLiteral("123"));
    d.setMAC(QStringLiteral("(00:11:22:33:44:55)"));
    EXPECT_EQ(d.getMAC(), QByteArray("(00:11:22:33:44:55)"));
}

TEST(TDispositivo, BuiltFromIdentificationTexts)
{
    // The texts are read by position, counting from 0: 1 is the part number, 3 the serial number
    // with its dashes removed, and 5 the firmware.
    TDispositivo d(QStringList{"I", "PN7", "x", "12-34-56-78", "y", "FW9"});
    EXPECT_EQ(d.getPN(), QStringLiteral("PN7"));
    EXPECT_EQ(d.getSN(), QStringLiteral("12345678"));
    EXPECT_EQ(d.getFW(), QStringLiteral("FW9"));
    // Four texts are too few to reach the firmware at position 5, and then nothing is taken over,
    // not even the part number that is present.
    TDispositivo corto(QStringList{"I", "PN7", "x", "12-34"});
    EXPECT_TRUE(corto.getPN().isEmpty() && corto.getSN().isEmpty() && corto.getFW().isEmpty());
    EXPECT_FALSE(corto.getCheckExperto() || corto.getCheckSimulacion());
}

TEST(TDispositivo, FirmwareCheck)
{
    // The expected versions are stored in the device, while fujitsu and arm are the reported ones
    // passed to the check. A result of 1 means accepted and 0 means a mismatch. An empty expected
    // version switches off its comparison, so in the second row only the ARM version decides.
    struct Caso {
        const char* hw;
        const char* esperadoFujitsu;
        const char* esperadoARM;
        const char* fujitsu;
        const char* arm;
        int32_t resultado;
    };
    const Caso casos[] = {
        {"VL8", "", "", "1.0", "9.9", 1},    // nothing expected
        {"VL8", "", "2.1", "1.0", "2.0", 0}, // ARM differs on VL8
        {"VL7", "", "2.1", "1.0", "2.0", 0},
        {"VL8", "", "2.1", "1.0", "", 1}, // empty ARM report passes
        {"VL8", "", "2.1", "1.0", "2.1", 1},
        {"VL6", "1.0", "2.1", "1.0", "2.0", 1}, // ARM not checked on other hardware
        {"VL6", "1.0", "", "1.1", "", 0},       // Fujitsu differs
        {"vl8", "", "2.1", "1.0", "2.0", 1},    // hardware compared exactly
    };
    for (const auto& c : casos) {
        // Braces are needed: with parentheses this line would declare a function instead of an
        // object.
        TDispositivo d{QString(), QString(), QString()};
        d.setVersionHardware(QString::fromLatin1(c.hw));
        d.setVersion_FW_Fujitsu(QString::fromLatin1(c.esperadoFujitsu));
        d.setVersion_FW_ARM(QString::fromLatin1(c.esperadoARM));
        EXPECT_EQ(d.comprobarFWInterface_DATA_COM(QString::fromLatin1(c.fujitsu), QString::fromLatin1(c.arm)),
                  c.resultado)
            << c.hw << " " << c.esperadoARM << " " << c.arm;
    }
}

TEST(TDispositivo, MacValidityIsNineteenCharacters)
{
    // Six pairs and five colons make 17 characters; the surrounding parentheses bring it to 19.
    EXPECT_FALSE(TDispositivo::comprobarValidezMAC(QStringLiteral("00:11:22:33:44:55")));
    EXPECT_TRUE(TDispositivo::comprobarValidezMAC(QStringLiteral("(00:11:22:33:44:55)")));
    EXPECT_FALSE(TDispositivo::comprobarValidezMAC(QString()));
}

// A started control labels fault codes with the code message of its language.
TEST(TErrorDiagnosis, TheStartedControlLabelsCodesInItsLanguage)
{
    struct Caso {
        int32_t idioma;
        const char* codigo;
    } casos[] = {{3, "Código:2580"}, {1, "Code:2580"}};
    for (const Caso& c : casos) {
        // Each language gets a fresh installation. The inner block ends the control's life before
        // the checks below it, while the installation itself still exists.
        test::InstalacionPrueba inst;
        {
            TInicioConfiguracion inicio;
            inicio.setTrazaSesion(false);
            ASSERT_EQ(inicio.iniciar(inst.path(), c.idioma, false), 1) << inicio.error().toStdString();
            TErrorDiagnosis e;
            e.setNTipoDeComponente(1);
            e.setTipoDeComponente(QStringLiteral("2580"));
            EXPECT_EQ(e.getCodigoError(), QString::fromUtf8(c.codigo));
            EXPECT_EQ(e.getCodigoErrorSIMPLE(), QStringLiteral("2580"));
        }
        // Once the control is gone no message source is left behind.
        TErrorDiagnosis e;
        e.setNTipoDeComponente(1);
        e.setTipoDeComponente(QStringLiteral("2580"));
        EXPECT_EQ(e.getCodigoError(), QStringLiteral(":2580"));
    }
}
