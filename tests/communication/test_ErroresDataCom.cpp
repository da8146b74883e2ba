// Messages, trace lines and screen resets of the runtime road's communication errors, with the texts of the
// demo installation and the session trace the start-up began, read back whole.
#include "communication/errors/GestionErrores_DATA_COM.h"
#include "foundation/cipher/Unit_Encriptacion.h"
#include "foundation/log/GestionLog.h"
#include "foundation/types/Dispositivo.h"
#include "platform/maker/trace/TraceFile.h"

#include "RuntimePrueba.h"
#include "common/InterfacesDataComGrabadoras.h"

using namespace korvex;

namespace {

// The main form's side: records, in order, every call the error texts make.
class PantallaGrabadora : public test::AspectosGraficosGrabadora {
public:
    // Each override appends one letter, so a row such as W, P, C states both which resets ran and
    // in what order. The tests compare the whole list, so a reset that is missing, repeated or
    // swapped fails just like a wrong text.
    void cerrarFormularioEspera() override { llamadas << "W"; }
    void resetearDesconexionParcial_DATA_COM() override { llamadas << "P"; }
    void volverFrameConectores_DATA_COM() override { llamadas << "C"; }
    void mostrarMensajeError_DATA_COM(const QString& cabecera, const QString& texto, int32_t codError,
                                      bool checkVAL) override
    {
        // The heading and text go in through one arg call, which fills both places at once. The
        // code and the flag follow, and checkVAL is printed as a number, which is why the expected
        // messages end in "/ 0" for false.
        llamadas << QStringLiteral("%1 / %2 / %3 / %4").arg(cabecera, texto).arg(codError).arg(checkVAL);
    }
    // Left empty unless a test sets it. An empty version makes no firmware comparison, so the
    // table test sees the plain lost-connection message for code 6.
    QString obtenerVersionFWDesigntemplate() override { return versionPlantilla; }

    QStringList llamadas;
    QString versionPlantilla;
};

// The records of the session trace written since `desde`: "id | situation | detail".
QStringList erroresTraza(size_t desde)
{
    const TGestionLogPtr log = gestionLog();
    // The file is read again from disk on every call, so a record is only seen if the handler has
    // written it out by the time it returns.
    const auto t = trace::readTraceFile(log->getRutaRTCom() + log->getNombreRTCom() + ".vtrx");
    QStringList out;
    // Records before desde belong to the session start or to earlier cases and are skipped. If
    // nothing was added, the loop does not run and the result is an empty list.
    for (size_t i = desde; i < t.records.size(); ++i) {
        const auto& r = t.records[i];
        // The third integer of a record is the error code. Both texts are stored enciphered, so
        // the installation's cipher must be the one the session wrote with. A record with fewer
        // texts gives an empty part, as in "25 | VCI OCUPADO | ".
        out << QStringLiteral("%1 | %2 | %3")
                   .arg(r.ints.at(2))
                   .arg(encriptacion().desencriptarRT(r.texts.value(0)),
                        encriptacion().desencriptarRT(r.texts.value(1)));
    }
    return out;
}

// Taken just before the call under test and then handed to erroresTraza as its starting index, so
// that only what this call traced is compared.
size_t registrosTraza()
{
    const TGestionLogPtr log = gestionLog();
    return trace::readTraceFile(log->getRutaRTCom() + log->getNombreRTCom() + ".vtrx").records.size();
}

class ErroresDataCom : public ::testing::Test {
protected:
    // One session serves the whole suite, because the handler writes into the trace that the
    // session opened. The tests therefore share one growing trace file, and none may assume that
    // it starts empty.
    static void SetUpTestSuite() { sesion_ = new test::SesionRuntime(); }
    static void TearDownTestSuite() { delete sesion_; }
    static test::SesionRuntime* sesion_;
};
test::SesionRuntime* ErroresDataCom::sesion_ = nullptr;

// Headings and bodies that several rows share. They must match the texts of the demo installation
// letter for letter, accents included, since the tests compare whole strings.
const QString kError1 = "Error de conexión";
const QString kError2 = "Error de comunicación";
const QString kError3Errores = "Error desconocido de conexión";
const QString kInfo1 = "Información";
const QString kSub1 = "Se ha perdido la conexión con el interface.";
const QString kSub12 = "El sistema ha informado de un error de comunicación.";
const QString kInfo3 = "El firmware del interface está desactualizado.";

} // namespace

TEST_F(ErroresDataCom, EachCodeResetsTracesAndShowsItsRow)
{
    // The detail traced for code 5 is the name of the communication mode in use. It is asked from
    // the session's hub rather than written as a fixed text.
    const QString canal = sesion_->hub()->obtenerNombreModoComunicacion(false);
    // codigo is the code passed in, and the code shown and traced can differ from it: 19 is
    // reported as 18, and 77 as 6. The resets also depend on the code: 6 does the partial reset
    // after closing the wait form, while 77 only closes the form.
    const struct {
        int32_t codigo;
        QStringList llamadas;
        QString traza;
    } casos[] = {
        {4,
         {"W", "P", "C", kError2 + " / " + kSub12 + " / 4 / 0"},
         "4 | ERROR DE COMUNICACIÓN | RECIBIDA TRAMA DE ERROR"},
        {5, {"W", "P", kError1 + " / " + kSub1 + " / 5 / 0"}, "5 | ERROR DE LECTURA DEL PUERTO | " + canal},
        {6,
         {"W", "P", kError1 + " / " + kSub1 + " / 6 / 0"},
         "6 | ERROR DE PÉRDIDA DE CONEXIÓN | NO SE RECIBE NINGUNA TRAMA"},
        {7,
         {"W", "P", kError3Errores + " / No se ha podido conectar el interface. / 7 / 0"},
         "7 | ERROR DESCONOCIDO DE CONEXIÓN | "},
        {17,
         {"W", kInfo1 + " / No se ha vuelto a encender el sistema. / 17 / 0"},
         "17 | ERROR DESCONOCIDO DE CONEXIÓN EN SWITCH OFF | "},
        {18,
         {"W", kInfo1 + " / " + kInfo3 + " / 18 / 0"},
         "18 | COMPROBACIÓN DE LA VERSIÓN FIRMWARE DEL INTERFACE | Versión desactualizada"},
        {19,
         {"W", kInfo1 + " / " + kInfo3 + " / 18 / 0"},
         "18 | COMPROBACIÓN DE LA VERSIÓN FIRMWARE DEL INTERFACE: Misma versión, diferente región USA-ROW | "
         "Misma versión, diferente región USA-ROW"},
        {23,
         {"W", "P", "C", kInfo1 + " / No existe la variante base del sistema. / 23 / 0"},
         "23 | ERROR AL CARGAR VARIANTE BASE -> NO EXISTE | "},
        {25, {"W", "P", kError3Errores + " / El interface está ocupado. / 25 / 0"}, "25 | VCI OCUPADO | "},
        {44,
         {"W", "P", kError3Errores + " / No se ha encontrado la pila Bluetooth. / 44 / 0"},
         "44 | ERROR DESCONOCIDO DE CONEXIÓN - PILA BLUETOOTH ESTABLECIDA NO ENCONTRADA | "},
        {46,
         {"W", "P", "C", kError2 + " / No se ha podido conectar con el sistema. / 46 / 0"},
         "46 | ERROR EN LA CONEXIÓN CON EL SISTEMA | CADENA DE CONEXIÓN NO ACEPTADA"},
        {47,
         {"W", "P",
          kError3Errores + " / El interface está en uso por otra aplicación. Desconéctelo y vuelva a conectarlo. / "
                    "47 / 0"},
         "47 | DISPOSITIVO EN USO POR OTRA APLICACIÓN | "},
        {50,
         {"W", "C", kError2 + " / " + kSub12 + " / 50 / 0"},
         "50 | ERROR DE COMUNICACIÓN EN DIAGNOSIS | PERDIDA DE TRAMA DE ERROR"},
        {51,
         {"W", "C", kError2 + " / " + kSub12 + " / 51 / 0"},
         "51 | ERROR DE COMUNICACIÓN EN BORRADO DE ERRORES | PERDIDA DE TRAMA DE ERROR"},
        {52,
         {"W", "P", "C", kError2 + " / " + kSub12 + " / 52 / 0"},
         "52 | ERROR DE COMUNICACIÓN EN LA CONSTRUCCIÓN DEL ARBOL | RECIBIDA TRAMA DE ERROR"},
        {53,
         {"W", kError2 + " / " + kSub12 + " / 53 / 0"},
         "53 | ERROR DE COMUNICACIÓN EN ACTUACIONES | RECIBIDA TRAMA DE ERROR"},
        {55,
         {"W", "P", "C", kError2 + " / El paso seleccionado no está disponible. / 55 / 0"},
         "55 | ERROR DEBIDO A QUE ACCIÓN SELECCIÓN NO TIENE HIJOS O EL PASO INDICADO NO ESTÁ EN BD | "},
        {56,
         {"W", "P", "C", kError2 + " / No se ha podido conectar con el sistema. / 56 / 0"},
         "56 | ERROR EN LA CONEXIÓN | COMUNICACIÓN OK PERO CONEXIÓN MAL"},
        {57,
         {"W", "P", "C", kError2 + " / La librería del sistema no está disponible. / 57 / 0"},
         "57 | ERROR EN LA CONEXIÓN CON EL SISTEMA | DLL DE SISTEMA NO ESTÁ DISPONIBLE"},
        {77,
         {"W", kError1 + " / " + kSub1 + " / 6 / 0"},
         "6 | ERROR DE PÉRDIDA DE CONEXIÓN | NO SE RECIBE NINGUNA TRAMA AL REALIZAR SYSTEM OVERVIEW"},
        {118,
         {"W", kInfo1 + " / Hay que actualizar el firmware del interface.\r\nActualícelo y vuelva a "
                        "intentarlo. / 118 / 0"},
         "118 | COMPROBACIÓN DE LA VERSIÓN FIRMWARE DEL INTERFACE | Versión desactualizada"},
        // Codes outside the table: nothing shown, nothing traced.
        {0, {}, ""},
        {54, {}, ""},
        {99, {}, ""},
    };
    for (const auto& c : casos) {
        // A fresh recorder for each code, so the calls of one case cannot leak into the next.
        PantallaGrabadora p;
        const size_t antes = registrosTraza();
        gestionErroresDataCom().textoErrorComunicacion_DATA_COM(c.codigo, &p);
        EXPECT_EQ(p.llamadas, c.llamadas) << c.codigo;
        // An empty traza means that no record may be added at all, which differs from one record
        // with empty texts. Codes 0, 54 and 99 rely on this.
        EXPECT_EQ(erroresTraza(antes), c.traza.isEmpty() ? QStringList() : QStringList{c.traza}) << c.codigo;
    }
}

TEST_F(ErroresDataCom, LostConnectionWithAnotherFirmwareThanTheTemplateNamesIsTheFirmwareMessage)
{
    // The firmware comes from the session's own device, so the equal and unequal cases hold
    // whatever version that device reports.
    const QString fw = sesion_->hub()->getDispositivo()->getFW();
    // Three template versions: none, the same as the device, and the device's with a "1" added.
    // Only the last differs, so only that one may turn code 6 into the firmware message.
    for (const QString& plantilla : {QString(), fw, fw + "1"}) {
        PantallaGrabadora p;
        p.versionPlantilla = plantilla;
        const size_t antes = registrosTraza();
        gestionErroresDataCom().textoErrorComunicacion_DATA_COM(6, &p);
        // Both conditions matter: an empty template version also differs from fw, yet must still
        // give the ordinary lost-connection error.
        const bool distinta = !plantilla.isEmpty() && plantilla != fw;
        // The resets W and P stay those of code 6 in either case; only the message changes, and
        // its code becomes 18. Resets picked by the replaced code would lose the P, since 18 by
        // itself only closes the wait form.
        EXPECT_EQ(p.llamadas, QStringList({"W", "P",
                                           distinta ? kInfo1 + " / " + kInfo3 + " / 18 / 0"
                                                    : kError1 + " / " + kSub1 + " / 6 / 0"}))
            << plantilla.toStdString();
        // The trace follows the message: a mismatch is recorded as 18 alone, with no extra record
        // for the original 6.
        EXPECT_EQ(erroresTraza(antes),
                  QStringList{
                      distinta
                          ? "18 | COMPROBACIÓN DE LA VERSIÓN FIRMWARE DEL INTERFACE | Versión desactualizada"
                          : "6 | ERROR DE PÉRDIDA DE CONEXIÓN | NO SE RECIBE NINGUNA TRAMA"});
    }
}

TEST_F(ErroresDataCom, RP1210SubErrorWithAndWithoutAName)
{
    // A handler of its own with a lookup that knows a single sub-error. 131 has a name and every
    // other number gives an empty string, so both forms of the text can be tested.
    TGestionErrores_DATA_COM g([](int32_t codigo) { return codigo == 131 ? QString("Bus off") : QString(); });
    // With a name the message ends in "131; Bus off"; without one the semicolon goes too and it
    // ends in "7". The trace keeps its TextoSubError= label even when the name is empty.
    const struct {
        int32_t codigo, subError;
        QStringList llamadas;
        QString traza;
    } casos[] = {
        {54,
         131,
         {"W", "P", "C", kError2 + " / Error del protocolo RP1210. Código de error:131; Bus off / 54 / 0"},
         "54 | ERROR RELACIONADO CON PROTOCOLO RP1210. SubError=131, TextoSubError=Bus off | "},
        {54,
         7,
         {"W", "P", "C", kError2 + " / Error del protocolo RP1210. Código de error:7 / 54 / 0"},
         "54 | ERROR RELACIONADO CON PROTOCOLO RP1210. SubError=7, TextoSubError= | "},
        {6, 131, {}, ""},
    };
    for (const auto& c : casos) {
        PantallaGrabadora p;
        const size_t antes = registrosTraza();
        // This entry point answers to code 54 alone, the code that textoErrorComunicacion_DATA_COM
        // ignores. Passing 6 with a valid sub-error must show and trace nothing.
        g.textoErrorRP1210_DATA_COM(c.codigo, c.subError, &p);
        EXPECT_EQ(p.llamadas, c.llamadas) << c.subError;
        EXPECT_EQ(erroresTraza(antes), c.traza.isEmpty() ? QStringList() : QStringList{c.traza})
            << c.subError;
    }
}
