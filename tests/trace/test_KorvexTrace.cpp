// The reader tool on a trace written by the session trace with the installation's real cipher.
#include "common/TestSupport.h"
#include "foundation/cipher/FicheroClaves.h"
#include "foundation/log/GestionLog.h"
#include "foundation/cipher/Unit_Encriptacion.h"
#include "platform/maker/trace/SessionTrace.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

using namespace korvex;

namespace {

// Stands in for the application when the log writes a session header. The values are fixed and the
// tests look for several of them in the printed lines; the path given to the constructor comes
// back as rutaAplicacion.
class Fuente : public IFuenteRTCom {
public:
    explicit Fuente(QString ruta) : ruta_(std::move(ruta)) {}
    QString getPath() const override { return ruta_; }
    QString getVersionSoft() const override { return "3.2.1"; }
    int32_t getIdioma() const override { return 2; }
    QString obtenerNombreModoComunicacion() const override { return "RS-232 COM7"; }
    TDatosDispositivoRT getDispositivo() const override { return {"AA:BB", "PN1", "FW1", "ARM1", "SN1"}; }
    std::optional<TDatosEmpresaRT> getEmpresa() const override { return TDatosEmpresaRT{"Taller", "Calle", "B1", "555"}; }
    // Without a user the InfoUsuario record is still written, with "---" in its five fields.
    std::optional<TDatosUsuarioRT> getUsuario() const override { return std::nullopt; }
    int32_t getProyectoSetup() const override { return 42; }
    int32_t getVersionContenido() const override { return 15; }
    QString getManagerUpdateRealName() const override { return "updater"; }
    int32_t getVersionBDReferencia() const override { return 300; }
    QString versionFichero(const QString&) const override { return {}; }

private:
    QString ruta_;
};

struct Resultado {
    int codigo;
    QStringList lineas;
    QString error;
};

// Runs the tool to its end and collects exit code, output and errors. Empty lines are dropped, so
// the newline after the last line adds no entry and the tests can compare exact line counts.
Resultado korvexTrace(const QStringList& args)
{
    QProcess p;
    p.start(test::binDir() + "/korvex-trace", args);
    EXPECT_TRUE(p.waitForFinished(30000));
    Resultado r{p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts),
                QString::fromUtf8(p.readAllStandardError())};
    return r;
}

// The same generated keys go to the key file in the folder and to the cipher in memory. This is
// what lets the separate tool process, given --install, decipher what this process wrote.
class KorvexTraceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TFicheroClaves::escribir(TFicheroClaves::rutaEnInstalacion(dir.path()), claves);
        cifrado = std::make_shared<TEncriptacion>(claves);
    }
    // The open trace belongs to the process, not to the fixture, so it is closed here even when a
    // test stops early.
    void TearDown() override { trace::closeTrace(); }

    // A session: header, then a few records; the trace file's name.
    QString sesion()
    {
        TGestionLog g(true, "", std::make_shared<Fuente>(dir.path()),
                      [this](const QString& s) { return cifrado->encriptarRT(s); });
        // These arguments return in the printed Proceso record: 7 as id, the text as v2, true as
        // v3=1, then 12 and 34 as v4 and v5.
        g.escribirProceso(7, "\\ Truck", true, 12, 34, false);
        // The readable bytes are printed as text and the other two as hex, giving "PAR 01 AB".
        g.escribirTramaA(QByteArray("PAR\x01\xAB", 5), 1);
        g.escribirComentario(QString::fromUtf8("línea 1\r\nlínea 2"));
        // 3 becomes the record's id, and 252 is written as the text "CONEXIÓN FALLIDA".
        g.escribirPaso(3, 252);
        // Closed before the name is handed out, so that the tool reads a finished file.
        trace::closeTrace();
        return g.getRutaRTCom() + g.getNombreRTCom() + ".vtrx";
    }

    test::TempFolder dir;
    TClavesInstalacion claves = TClavesInstalacion::generar();
    std::shared_ptr<TEncriptacion> cifrado;
};

} // namespace

TEST_F(KorvexTraceTest, PrintsHeaderAndRecordsInOrderDeciphered)
{
    const QString f = sesion();
    // The texts in the file are enciphered.
    QFile raw(f);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_FALSE(raw.readAll().contains("COMUNICACION_SISTEMA"));

    const Resultado r = korvexTrace({"--install", dir.path(), f});
    ASSERT_EQ(r.codigo, 0) << r.error.toStdString();
    // One summary line, nine header records and four session records. The summary counts only the
    // records, hence 13.
    ASSERT_EQ(r.lineas.size(), 1 + 9 + 4) << r.lineas.join('\n').toStdString();
    EXPECT_TRUE(r.lineas[0].endsWith("format 1, mode 2, 13 records"));
    const QStringList tipos = {"InfoCreacion", "InfoSoftware", "InfoHardware", "InfoWindows", "InfoDispositivo",
                               "InfoEmpresa",  "InfoUsuario",  "InfoProyecto", "InfoVersiones", "Proceso",
                               "Trama",        "Comentario",   "Paso"};
    for (qsizetype i = 0; i < tipos.size(); ++i)
        EXPECT_EQ(r.lineas[i + 1].section(' ', 1, 1), tipos[i]) << r.lineas[i + 1].toStdString();
    EXPECT_TRUE(r.lineas[2].endsWith(QString(" InfoSoftware versionSoft=\"3.2.1\" rutaAplicacion=\"%1\" "
                                             "idiomaAplicacion=\"2\"")
                                         .arg(dir.path())));
    EXPECT_TRUE(r.lineas[5].contains(" modoComunicacion=\"RS-232 COM7\" mac=\"AA:BB\" PN=\"PN1\""));
    EXPECT_TRUE(r.lineas[7].endsWith(" id=\"---\" nombre=\"---\" apellidos=\"---\" usuario=\"---\" rol=\"---\""));
    // The tool escapes backslashes: the single one in the stored text is printed as two.
    EXPECT_TRUE(r.lineas[10].contains(" Proceso tipo=0 nivel=0 id=7 nombre=\"COMUNICACION_SISTEMA\" "
                                      "v1=\"RS-232 COM7\" v2=\"\\\\ Truck\" v3=\"1\" v4=\"12\" v5=\"34\""))
        << r.lineas[10].toStdString();
    EXPECT_TRUE(r.lineas[11].endsWith(" Trama tipo=0 nivel=0 id=1 nombre=\"PAR 01 AB\""));
    EXPECT_TRUE(r.lineas[12].endsWith(QString::fromUtf8(" id=1 nombre=\"línea 1\\r\\nlínea 2\"")));
    EXPECT_TRUE(r.lineas[13].endsWith(QString::fromUtf8(" Paso tipo=0 nivel=0 id=3 nombre=\"CONEXIÓN FALLIDA\"")));

    // --raw shows the stored, enciphered texts; without a key source the tool says what it needs.
    const Resultado crudo = korvexTrace({"--raw", f});
    EXPECT_EQ(crudo.codigo, 0);
    EXPECT_FALSE(crudo.lineas.join('\n').contains("COMUNICACION_SISTEMA"));
    // Without --install, --keys or --raw the exit code is 2, unlike the 1 for a file that is no
    // trace.
    EXPECT_EQ(korvexTrace({f}).codigo, 2);
    EXPECT_NE(korvexTrace({"--keys", dir.file("missing-keys"), f}).codigo, 0);
}

TEST_F(KorvexTraceTest, CutFileReadsToItsLastWholeRecordAndForeignBytesAreRefused)
{
    const QString f = sesion();
    QFile file(f);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Five bytes less tear only the last record, the Paso. The twelve before it stay whole, and a
    // torn end is reported but still gives exit code 0.
    ASSERT_TRUE(file.resize(file.size() - 5));
    file.close();
    const Resultado r = korvexTrace({"--install", dir.path(), f});
    ASSERT_EQ(r.codigo, 0) << r.error.toStdString();
    // Summary, twelve records and the line about the torn end.
    EXPECT_EQ(r.lineas.size(), 1 + 12 + 1);
    EXPECT_TRUE(r.lineas.last().startsWith("torn end: ")) << r.lineas.last().toStdString();
    EXPECT_TRUE(r.lineas[12].contains(" Comentario "));

    const QString basura = dir.file("basura.vtrx");
    QFile b(basura);
    ASSERT_TRUE(b.open(QIODevice::WriteOnly));
    // The length is given because the zero byte would otherwise end the text after three bytes.
    b.write(QByteArray("MZ\x90\x00 this is no trace at all", 27));
    b.close();
    const Resultado rb = korvexTrace({"--install", dir.path(), basura});
    EXPECT_EQ(rb.codigo, 1);
    EXPECT_TRUE(rb.error.contains("is not a session trace file")) << rb.error.toStdString();
    // A refused file leaves standard output empty; the message goes to standard error only.
    EXPECT_TRUE(rb.lineas.isEmpty());
}
