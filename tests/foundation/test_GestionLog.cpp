// Session trace: file name, header in order, every record writer, trace off, continuing, threads.
#include "common/TestSupport.h"
#include "foundation/utils/Clock.h"
#include "foundation/log/GestionLog.h"
#include "foundation/cipher/Unit_Encriptacion.h"
#include "platform/maker/trace/SessionTrace.h"
#include "platform/maker/trace/TraceFile.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <QLocale>
#include <thread>

using namespace korvex;
using korvex::trace::RecordKind;

namespace {

// Gives the trace header fixed values, so that the header test can compare whole records.
class FuentePrueba : public IFuenteRTCom {
public:
    explicit FuentePrueba(QString ruta) : ruta_(std::move(ruta)) {}
    QString getPath() const override { return ruta_; }
    QString getVersionSoft() const override { return "3.2.1"; }
    int32_t getIdioma() const override { return 7; }
    QString obtenerNombreModoComunicacion() const override { return "USB"; }
    TDatosDispositivoRT getDispositivo() const override { return {"00:11:22", "PN-9", "FW1", "ARM2", "SN77"}; }
    std::optional<TDatosEmpresaRT> getEmpresa() const override
    {
        // The doubled apostrophe is deliberate: the header must show it as a single one, "O'Neil
        // Trucks".
        return TDatosEmpresaRT{"O''Neil Trucks", "Calle 1", "B123", "555"};
    }
    std::optional<TDatosUsuarioRT> getUsuario() const override { return usuario; }
    int32_t getProyectoSetup() const override { return 42; }
    int32_t getVersionContenido() const override { return 15; }
    QString getManagerUpdateRealName() const override { return "updater"; }
    int32_t getVersionBDReferencia() const override { return 300; }
    QString versionFichero(const QString& fichero) const override
    {
        // One library has a version and the others answer empty. InfoVersiones therefore holds one
        // version text followed by six empty fields, between the content version 15 and the
        // reference 300.
        return fichero.endsWith("SYS_SGL/libXELN_X0S_SGL.so") ? "1.2.3.4 runtime" : QString();
    }
    // Empty by default, which the header shows as five "---" fields. It must be set before the
    // TGestionLog is built, because the constructor writes the header.
    std::optional<TDatosUsuarioRT> usuario;

private:
    QString ruta_;
};

// A reversible stand-in for the trace cipher, so that the test sees each text was enciphered.
QString cifrar(const QString& s)
{
    // The leading C is what descifrar looks for: "USB" becomes "CVVNC".
    return "C" + QString::fromLatin1(s.toUtf8().toBase64(QByteArray::Base64UrlEncoding));
}
// A text without the mark comes back wrapped in a message, so a writer that skips the cipher fails
// the comparison and the output shows which text it was.
QString descifrar(const QString& s)
{
    if (s.isEmpty())
        return s; // a field the writer leaves empty
    return s.startsWith('C') ? QString::fromUtf8(QByteArray::fromBase64(s.mid(1).toLatin1(),
                                                                       QByteArray::Base64UrlEncoding))
                             : "<not enciphered: " + s + ">";
}

// One trace record prepared for comparison: the kind by name, the integers as stored and the texts
// deciphered.
struct Registro {
    QString tipo;
    std::vector<int32_t> ints;
    QStringList textos;
};

// Most tests call this while the log object is still in use, so a record has to be readable in the
// file as soon as its writer returns.
std::vector<Registro> leerTraza(const QString& fichero)
{
    std::vector<Registro> out;
    for (const auto& r : trace::readTraceFile(fichero).records) {
        Registro x{trace::recordKindName(r.kind), r.ints, {}};
        for (const QString& t : r.texts)
            x.textos << descifrar(t);
        out.push_back(x);
    }
    return out;
}

class GestionLogTest : public ::testing::Test {
protected:
    // The creation record is in the locale's time and date formats: the C locale here.
    void SetUp() override
    {
        // The default locale belongs to the whole program, so TearDown puts the previous one back.
        QLocale::setDefault(QLocale::c());
        fuente = std::make_shared<FuentePrueba>(dir.path());
    }
    void TearDown() override
    {
        // The open trace doesn't belong to the fixture and has to be closed explicitly, before the
        // temporary folder goes away.
        trace::closeTrace();
        QLocale::setDefault(localeAnterior);
    }
    QString fichero(const TGestionLog& g) const { return g.getRutaRTCom() + g.getNombreRTCom() + ".vtrx"; }

    // Takes the default locale when the fixture is built, which is before SetUp changes it.
    QLocale localeAnterior;
    test::TempFolder dir;
    std::shared_ptr<FuentePrueba> fuente;
    // Time stands still until a test moves it, so file names and time fields are predictable. It
    // is declared before guardia, which is built from it and destroyed first.
    std::shared_ptr<ManualClock> reloj =
        std::make_shared<ManualClock>(0, QDateTime(QDate(2024, 3, 5), QTime(9, 7, 2)));
    ScopedClock guardia{reloj};
};

} // namespace

TEST_F(GestionLogTest, NewTraceIsNamedByItsCreationTimeAndStartsWithTheHeaderInOrder)
{
    // The name is day, month, year, hour, minute and second, padded with zeros: 05 03 2024 09 07
    // 02.
    EXPECT_EQ(TGestionLog::nombreNuevoRTCom(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 2))), "RTCom05032024090702");
    TGestionLog g(true, "", fuente, cifrar);
    EXPECT_EQ(g.getNombreRTCom(), "RTCom05032024090702");
    EXPECT_EQ(g.getRutaRTCom(), dir.path() + "Log Files/");
    EXPECT_TRUE(QFile::exists(dir.path() + "Log Files/RTCom05032024090702.vtrx"));
    EXPECT_EQ(g.getContImagen(), 0);
    EXPECT_EQ(g.getNumSesion(), 0);

    const auto r = leerTraza(fichero(g));
    const QStringList orden = {"InfoCreacion", "InfoSoftware",   "InfoHardware", "InfoWindows",  "InfoDispositivo",
                               "InfoEmpresa",  "InfoUsuario",    "InfoProyecto", "InfoVersiones"};
    // Has to stop the test on a mismatch, because the lines below index the records directly.
    ASSERT_EQ(r.size(), size_t(orden.size()));
    for (qsizetype i = 0; i < orden.size(); ++i)
        EXPECT_EQ(r[i].tipo, orden[i]);
    EXPECT_EQ(r[0].textos[0], "09:07:02");
    EXPECT_EQ(r[1].textos, QStringList({"3.2.1", dir.path(), "7"}));
    EXPECT_TRUE(r[2].textos[2].endsWith(" GB"));
    EXPECT_TRUE(r[2].textos[4].endsWith("\r\n"));
    EXPECT_EQ(r[3].textos[1], "0 X 0"); // no screen in this test program
    EXPECT_EQ(r[4].textos, QStringList({"USB", "00:11:22", "PN-9", "FW1", "ARM2", "SN77"}));
    EXPECT_EQ(r[5].textos, QStringList({"O'Neil Trucks", "Calle 1", "B123", "555"}));
    EXPECT_EQ(r[6].textos, QStringList({"---", "---", "---", "---", "---"}));
    EXPECT_EQ(r[7].textos, QStringList({"42"}));
    EXPECT_EQ(r[8].textos, QStringList({"15", "1.2.3.4 runtime", "", "", "", "", "", "", "300"}));
}

TEST_F(GestionLogTest, CurrentUserInTheHeader)
{
    // Set before the log is built, as the header is written during construction.
    fuente->usuario = TDatosUsuarioRT{12, "Ana", "Ruiz", "aruiz", 3};
    TGestionLog g(true, "", fuente, cifrar);
    EXPECT_EQ(leerTraza(fichero(g))[6].textos, QStringList({"12", "Ana", "Ruiz", "aruiz", "3"}));
}

TEST_F(GestionLogTest, EveryWriterRecordsItsFieldsEnciphered)
{
    TGestionLog g(true, "", fuente, cifrar);
    // The session number is not passed to the writers; it appears as the "4" in the state and
    // action records below.
    g.setNumSesion(4);
    // The number of header records, so that index 0 below is the first record written by this
    // test.
    const auto inicio = leerTraza(fichero(g)).size();
    g.escribirProceso(7, "\\ Truck\\Make", true, 1234, -5, false);
    g.escribirThread(3, "hilo", "lectura");
    g.escribirPeticion(4, "pendiente");
    // State 15 is written as REPOSO and the -1 as an empty field. The next call shows the opposite
    // case: state 99 has no name and stays empty, while 0 is written as "0".
    g.escribirEstado(15, -1, "accion", "accion SPA", "16");
    g.escribirEstado(99, 0, "", "", "");
    g.escribirError(-7, "COM", "timeout");
    // Frames that start with PAR have their remaining bytes written in hexadecimal, so this one
    // reads "PAR 01 AB". PARU frames and those with another start keep their bytes. The fourth
    // call shows that X is no exception: it is the byte 58, giving "PAR 58 0F". The length is
    // passed explicitly to fix how many bytes are taken.
    g.escribirTramaA(QByteArray("PAR\x01\xAB", 5), 1);
    g.escribirTramaA("PARU\x01", 2);
    g.escribirTramaA("ABC\x01", 1);
    g.escribirTramaA(QByteArray("PARX\x0F", 5), 2);
    g.escribirComentario("hola");
    g.escribirComentarioEspecial("especial");
    g.escribirAccion(8, 101, "Display", "Pantalla", 55, 3);
    // The short form records the same action name and leaves the remaining fields empty.
    g.escribirAccion(8);
    g.escribirPaso(9, 252);
    g.escribirMedida("12.5 bar");
    g.escribirInfoConexion("proto", "J1939", 2);
    g.escribirInfoErroresDiagnosis("faults", "3", 6);
    // The first number picks the verdict: 1 is written as "NO OK", and 5 in the next call has no
    // text and leaves the field empty.
    g.escribirMarcaValidacion(1, 2, 55, 3, "nota", "1,2", "r1", "r2");
    g.escribirMarcaValidacion(5, 0, 0, 0, "", "", "", "");

    const auto r = leerTraza(fichero(g));
    // The calls above make one record apiece, 20 in total. The indexes below follow their order,
    // so a call added in between shifts the ones after it.
    ASSERT_EQ(r.size(), inicio + 20);
    auto e = [&](size_t i) { return r[inicio + i]; };
    // Compares the first nine texts at most; what a record holds after them is not checked here.
    auto campos = [&](size_t i) { return e(i).textos.mid(0, 9); };
    const QString hoy = reloj->now().toString("dd/MM/yyyy");
    EXPECT_EQ(e(0).tipo, "Proceso");
    EXPECT_EQ(e(0).ints, (std::vector<int32_t>{0, 0, 7}));
    // USB comes from the source and not from the call. The two flags appear as "1" and "0", with
    // time and date from the fixed clock between the numbers and the last flag.
    EXPECT_EQ(campos(0), QStringList({"COMUNICACION_SISTEMA", "USB", "\\ Truck\\Make", "1", "1234", "-5", "09:07:02",
                                      hoy, "0"}));
    EXPECT_EQ(campos(1), QStringList({"hilo", "USB", "lectura", "", "", "", "", "", ""}));
    EXPECT_EQ(e(2).tipo, "Request");
    EXPECT_EQ(campos(2).mid(0, 2), QStringList({"COMUNICACION_SISTEMA", "pendiente"}));
    EXPECT_EQ(campos(3).mid(0, 6), QStringList({"REPOSO", "", "accion", "accion SPA", "4", "16"}));
    EXPECT_EQ(campos(4).mid(0, 2), QStringList({"", "0"}));
    EXPECT_EQ(e(5).ints[2], -7);
    EXPECT_EQ(campos(5).mid(0, 2), QStringList({"COM", "timeout"}));
    EXPECT_EQ(e(6).tipo, "Trama");
    EXPECT_EQ(e(6).ints[2], 1);
    EXPECT_EQ(campos(6)[0], "PAR 01 AB");
    EXPECT_EQ(campos(7)[0], "PARU\x01");
    EXPECT_EQ(campos(8)[0], "ABC\x01");
    EXPECT_EQ(campos(9)[0], "PAR 58 0F");
    // The two comment writers make the same kind of field and differ in the third integer: 1 for
    // the ordinary one, 0 for the special one.
    EXPECT_EQ(e(10).ints[2], 1);
    EXPECT_EQ(campos(10)[0], "hola");
    EXPECT_EQ(e(11).ints[2], 0);
    EXPECT_EQ(campos(11)[0], "especial");
    EXPECT_EQ(campos(12).mid(0, 7), QStringList({"SYSTEM_DISPLAY", "101", "Display", "Pantalla", "4", "55", "3"}));
    EXPECT_EQ(campos(13), QStringList({"SYSTEM_DISPLAY", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(e(14).ints[2], 9);
    EXPECT_EQ(campos(14)[0], QString::fromUtf8("CONEXIÓN FALLIDA"));
    EXPECT_EQ(e(15).tipo, "Medida");
    EXPECT_EQ(campos(15)[0], "12.5 bar");
    EXPECT_EQ(campos(16).mid(0, 2), QStringList({"proto", "J1939"}));
    EXPECT_EQ(e(17).tipo, "InfoErroresDiagnosis");
    EXPECT_EQ(e(17).ints[2], 6);
    EXPECT_EQ(campos(18), QStringList({"NO OK", "1", "nota", "2", "55", "3", "1,2", "r1", "r2"}));
    EXPECT_EQ(campos(19)[0], "");
    for (size_t i = 0; i < 20; ++i)
        EXPECT_EQ(e(i).ints.size(), 3u);
}

TEST_F(GestionLogTest, TraceOffMakesNoLibraryCallAtAll)
{
    // The counter is compared with its earlier value and not with 0, since other tests in the same
    // program also use the library.
    const uint64_t antes = trace::libraryCalls();
    // A trace name is passed as well, so being off has to win over continuing a trace.
    TGestionLog g(false, "RTCom01012020000000.vtrx", fuente, cifrar);
    // Answers 0 for a record that was not written; a successful write answers 1.
    EXPECT_EQ(g.escribirProceso(7, "r", true, 1, 2, true), 0);
    g.escribirThread(1, "a", "b");
    g.escribirPeticion(2, "e");
    g.escribirEstado(1, 1, "a", "b", "c");
    g.escribirError(1, "a", "b");
    g.escribirTramaA("PAR\x01", 1);
    g.escribirComentario("c");
    g.escribirComentarioEspecial("c");
    g.escribirAccion(1, 2, "a", "b", 3, 4);
    g.escribirAccion(1);
    g.escribirPaso(1, 2);
    g.escribirMedida("m");
    g.escribirInfoConexion("a", "b", 1);
    g.escribirInfoErroresDiagnosis("a", "b", 1);
    g.escribirMarcaValidacion(0, 0, 0, 0, "", "", "", "");
    g.cambiarDeRTCom();
    EXPECT_EQ(trace::libraryCalls(), antes);
    EXPECT_FALSE(QDir(dir.path() + "Log Files").exists());
}

TEST_F(GestionLogTest, ContinuesTheNamedTraceWithoutANewHeader)
{
    {
        TGestionLog primera(true, "", fuente, cifrar);
        primera.escribirComentario("antes");
    }
    // The log object is already gone, but the trace has to be closed separately before the same
    // file can be taken up again.
    trace::closeTrace();
    // The quotes and the extension are removed from the given name. The clock hasn't moved, so a
    // new trace would get this same name; the record count and the earlier comment are what prove
    // the continuation.
    TGestionLog g(true, "\"RTCom05032024090702.vtrx\"", fuente, cifrar);
    EXPECT_EQ(g.getNombreRTCom(), "RTCom05032024090702");
    g.escribirComentario("despues");
    const auto r = leerTraza(fichero(g));
    ASSERT_EQ(r.size(), 11u); // one header, two comments
    EXPECT_EQ(r[9].textos[0], "antes");
    EXPECT_EQ(r[10].textos[0], "despues");
}

TEST_F(GestionLogTest, TraceNameFromOutsideMustBeABareFileName)
{
    // The refused names contain a path separator of either kind, have no usable name before the
    // extension, or end in another extension.
    struct Caso {
        const char* nombre;
        bool valido;
    } casos[] = {{"RTCom05032024090702.vtrx", true}, {"../RTCom1.vtrx", false}, {"a/RTCom1.vtrx", false},
                 {"/tmp/x.vtrx", false},               {"a\\b.vtrx", false},     {"..vtrx", false},
                 {".vtrx", false},                     {"x.vtrx.txt", false}};
    for (const Caso& c : casos)
        EXPECT_EQ(TGestionLog::esNombreRTComValido(c.nombre), c.valido) << c.nombre;

    // Outside the log folder: refused, a new trace starts and the outside file is left alone.
    QFile fuera(dir.file("fuera.vtrx"));
    ASSERT_TRUE(fuera.open(QIODevice::WriteOnly));
    fuera.close();
    TGestionLog g(true, "../fuera.vtrx", fuente, cifrar);
    EXPECT_EQ(g.getNombreRTCom(), "RTCom05032024090702");
    // The file outside exists and is empty, so any record appended to it would show as a size
    // above 0.
    EXPECT_EQ(QFileInfo(dir.file("fuera.vtrx")).size(), 0);
    EXPECT_EQ(leerTraza(fichero(g)).size(), 9u);
}

TEST_F(GestionLogTest, ChangingTraceStartsANewFileThatNamesTheOldOne)
{
    TGestionLog g(true, "", fuente, cifrar);
    // The name has a resolution of one second, so the clock must move before the change can
    // produce a different file.
    reloj->setNow(QDateTime(QDate(2024, 3, 5), QTime(10, 0, 0)));
    g.cambiarDeRTCom();
    EXPECT_EQ(g.getNombreRTCom(), "RTCom05032024100000");
    const auto r = leerTraza(fichero(g));
    // The nine header records of the new file, then the comment that names the old one.
    ASSERT_EQ(r.size(), 10u);
    EXPECT_EQ(r[0].tipo, "InfoCreacion");
    EXPECT_EQ(r[9].tipo, "Comentario");
    EXPECT_EQ(r[9].textos[0], QString::fromUtf8("CONTINUACIÓN DEL FICHERO RTCOM: RTCom05032024090702.vtrx"));

    // Within the same second the new name is taken: the current trace goes on.
    g.cambiarDeRTCom();
    EXPECT_EQ(g.getNombreRTCom(), "RTCom05032024100000");
    EXPECT_EQ(g.escribirComentario("x"), 1);
}

TEST_F(GestionLogTest, FourThreadsLoseNoRecordAndInterleaveNone)
{
    // The cipher returns the text unchanged, so the loop below can compare texts directly.
    TGestionLog g(true, "", fuente, [](const QString& s) { return s; });
    const auto cabecera = leerTraza(fichero(g)).size();
    constexpr int kHilos = 4, kPorHilo = 10000;
    std::vector<std::thread> hilos;
    for (int h = 0; h < kHilos; ++h)
        hilos.emplace_back([&g, h] {
            for (int i = 0; i < kPorHilo; ++i)
                g.escribirInfoConexion(QString("hilo%1").arg(h), QString::number(i), h);
        });
    // The threads use g by reference, so they must have ended before the trace is closed and the
    // log goes out of scope.
    for (auto& t : hilos)
        t.join();
    trace::closeTrace();

    // Reads the file directly and not through leerTraza, which would drop tornBytes and mark these
    // plain texts as not enciphered.
    const trace::TraceContents t = trace::readTraceFile(fichero(g));
    EXPECT_EQ(t.tornBytes, 0);
    ASSERT_EQ(t.records.size(), cabecera + kHilos * kPorHilo);
    // Holds the next number expected from each thread. Threads may mix in any order, but within
    // one thread the numbers must run 0, 1, 2 and so on; a lost, doubled or swapped record breaks
    // the run.
    int siguiente[kHilos] = {};
    for (size_t i = cabecera; i < t.records.size(); ++i) {
        const auto& r = t.records[i];
        const int h = r.ints[2];
        // Checked before h is used as an index into siguiente.
        ASSERT_TRUE(h >= 0 && h < kHilos);
        ASSERT_EQ(r.texts[0], QString("hilo%1").arg(h));
        ASSERT_EQ(r.texts[1], QString::number(siguiente[h]++));
    }
    for (int n : siguiente)
        EXPECT_EQ(n, kPorHilo);
}

TEST_F(GestionLogTest, WithoutAGivenCipherTheInstalledFrontEndEnciphersAndWithoutAnyTheTraceIsOff)
{
    // A precondition: with a cipher left installed by another test, the first half would write a
    // trace after all.
    ASSERT_FALSE(hayEncriptacion());
    const uint64_t antes = trace::libraryCalls();
    {
        // The trace is asked for, but with no cipher given or installed it switches itself off, so
        // no text is written in clear.
        TGestionLog sinCifrado(true, "", fuente, {});
        EXPECT_FALSE(sinCifrado.getRTCom());
        EXPECT_EQ(sinCifrado.escribirComentario("en claro no"), 0);
    }
    EXPECT_EQ(trace::libraryCalls(), antes);

    auto front = std::make_shared<TEncriptacion>(TClavesInstalacion::generar());
    establecerEncriptacion(front);
    {
        TGestionLog g(true, "", fuente, {});
        g.escribirComentario("secreto");
        const auto registros = trace::readTraceFile(fichero(g)).records;
        // Nine header records and the comment.
        ASSERT_EQ(registros.size(), 10u);
        EXPECT_NE(registros.back().texts[0], "secreto");
        // The log enciphers with the trace form of the front end, so desencriptarRT is the method
        // that reads it back.
        EXPECT_EQ(front->desencriptarRT(registros.back().texts[0]), "secreto");
    }
    // Removes the shared cipher again, so that the precondition above also holds if the test is
    // repeated.
    establecerEncriptacion(nullptr);
}
