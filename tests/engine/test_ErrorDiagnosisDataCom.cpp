// The printed forms of a runtime fault code, with the code label of the demo installation's language.
#include "engine/entities/Unit_ErrorDiagnosisDataCom.h"

#include "communication/RuntimePrueba.h"

using namespace korvex;

namespace {

// Sets only the three fields the printed code is built from; the others stay as the constructor
// leaves them.
TErrorDiagnosis_DataCom error(int32_t tipo, const QString& codigo, const QString& fmi)
{
    TErrorDiagnosis_DataCom e;
    e.setNTipoDeComponente(tipo);
    e.setCodComponente(codigo);
    e.setCodFMI(fmi);
    return e;
}

} // namespace

TEST(ErrorDiagnosisDataCom, LongAndShortCodesOfEveryKind)
{
    // The label comes from this session's settings hub, so the session has to outlive the loop
    // below. It ends with the test, which the next test relies on.
    test::SesionRuntime sesion;
    const QString etiqueta = sesion.hub()->obtenerMensaje("Mensaje_Codigo");
    // Fatal on purpose: the expected texts are built from this label, and an empty one would make
    // the long forms of kinds 1 and 7 agree for the wrong reason.
    ASSERT_EQ(etiqueta, QString::fromUtf8("Código"));
    // Only kinds 1 and 7 drop their label and colon in the short form; kinds 2 to 6 print the same
    // text twice. Kind 0 prints nothing, while kinds outside 0 to 7 have an empty name but keep
    // the colon. In kind 7 each "-" turns into " FMI:", so "520-4-1" gives "520 FMI:4 FMI:1".
    const struct {
        int32_t tipo;
        QString codigo, fmi;
        QString nombreTipo, largo, simple;
    } casos[] = {
        {0, "110", "3", "", "", ""},
        {1, "P0100", "2", etiqueta, etiqueta + ":P0100 FMI:2", "P0100 FMI:2"},
        {1, "P0100", "", etiqueta, etiqueta + ":P0100", "P0100"},
        {2, "110", "3", "PID", "PID:110 FMI:3", "PID:110 FMI:3"},
        {2, "110", "", "PID", "PID:110", "PID:110"},
        {3, "254", "2", "SID", "SID:254 FMI:2", "SID:254 FMI:2"},
        {4, "12", "", "PPID", "PPID:12", "PPID:12"},
        {5, "7", "31", "PSID", "PSID:7 FMI:31", "PSID:7 FMI:31"},
        {6, "9", "", "FMI", "FMI:9", "FMI:9"},
        // Kind 7 carries the failure mode in the code; its FMI field is not used.
        {7, "520-4", "9", etiqueta, etiqueta + ":520 FMI:4", "520 FMI:4"},
        {7, "520-4-1", "", etiqueta, etiqueta + ":520 FMI:4 FMI:1", "520 FMI:4 FMI:1"},
        {7, "520", "", etiqueta, etiqueta + ":520", "520"},
        {8, "1", "2", "", ":1 FMI:2", ":1 FMI:2"},
        {-1, "1", "", "", ":1", ":1"},
    };
    for (const auto& c : casos) {
        const TErrorDiagnosis_DataCom e = error(c.tipo, c.codigo, c.fmi);
        EXPECT_EQ(e.obtenerNTipoDeComponente(), c.nombreTipo) << c.tipo;
        EXPECT_EQ(e.getCodigoError(), c.largo) << c.tipo << " " << c.codigo.toStdString();
        EXPECT_EQ(e.getCodigoErrorSIMPLE(), c.simple) << c.tipo << " " << c.codigo.toStdString();
        // Formatting leaves the stored code alone.
        EXPECT_EQ(e.getCodComponente(), c.codigo);
    }
}

TEST(ErrorDiagnosisDataCom, WithoutASettingsHubTheCodeLabelIsEmpty)
{
    // Holds only while no session is alive in the process.
    ASSERT_EQ(TConfiguracion::instancia(), nullptr);
    EXPECT_EQ(error(1, "P0100", "2").getCodigoError(), ":P0100 FMI:2");
    // The short form of kind 7 carries no label, so it reads the same with or without a hub.
    EXPECT_EQ(error(7, "520-4", "").getCodigoErrorSIMPLE(), "520 FMI:4");
}

TEST(ErrorDiagnosisDataCom, TroubleshootingAndSymptomFlags)
{
    // A symptom counts only when its id is above zero, so -3 gives false, whereas any non-zero
    // troubleshooting type counts, -1 included. The last column is true when either of the two
    // holds, not only when both do.
    const struct {
        int32_t sintoma, tsError, tsFmi;
        bool troubleShooting, ambos;
    } casos[] = {
        {0, 0, 0, false, false}, {1, 0, 0, false, true}, {-3, 0, 0, false, false},
        {0, 2, 0, true, true},   {0, 0, 5, true, true},  {-1, -1, 0, true, true},
    };
    for (const auto& c : casos) {
        TErrorDiagnosis_DataCom e;
        e.setIdSintomatologia(c.sintoma);
        e.setTipoTroubleShootingError(c.tsError);
        e.setTipoTroubleShootingFmi(c.tsFmi);
        EXPECT_EQ(e.getTroubleShooting(), c.troubleShooting) << c.sintoma << c.tsError << c.tsFmi;
        EXPECT_EQ(e.getSintomatologiaYTroubleShooting(), c.ambos) << c.sintoma << c.tsError << c.tsFmi;
    }
}

TEST(ErrorDiagnosisDataCom, ANewRecordStartsEmpty)
{
    const TErrorDiagnosis_DataCom e;
    EXPECT_EQ(e.getNTipoDeComponente(), 0);
    EXPECT_EQ(e.getIdSintomatologia(), 0);
    EXPECT_EQ(e.getSistemaAscendenteError(), 0);
    EXPECT_FALSE(e.getLargaDuracion());
    EXPECT_FALSE(e.getDemo());
    EXPECT_FALSE(e.getInfoAdicional());
    EXPECT_FALSE(e.getListaErroresMultiples());
    // Empty because a new record has kind 0, which prints no code at all.
    EXPECT_EQ(e.getCodigoError(), "");
}
