/*
 * Checks the text log: how an entry gets its date and line ends, when the file is set aside under
 * a numbered name, and that a failed write is reported without an exception. Most tests put a
 * TFicheroLog on a temporary folder, write through it and compare raw bytes or sizes.
 * escribirLogFile takes a finished line, whereas escribir puts the time of the clock service
 * before it, so tests of dated entries install a manual clock first. The last test uses the
 * process-wide log of a started installation and collects the expected entries in the order of the
 * calls.
 */
#include "foundation/utils/Clock.h"
#include "foundation/log/FicheroLog.h"

#include "foundation/records/FicheroParametrosDAO.h"
#include "foundation/database/DataModule_BD.h"
#include "foundation/settings/ConfiguracionDAO.h"
#include "foundation/settings/InicioConfiguracion.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/Lista.h"
#include "foundation/units/GestionConversion.h"
#include "foundation/units/Unidad.h"
#include "foundation/units/UnidadDAO.h"

#include "common/InstalacionPrueba.h"
#include "common/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace korvex;

namespace {

// A file that cannot be opened reads as empty, so a missing log shows up as a failed comparison.
QByteArray leer(const QString& f)
{
    QFile file(f);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Replaces the file with n filler bytes; n must fit in an int. A failed ASSERT leaves only this
// helper, not the test that called it.
void escribirBytes(const QString& f, int64_t n)
{
    QFile file(f);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray(static_cast<int>(n), 'x'));
}

// Creates an empty file, and would also empty an existing one. The folder must already be there.
void tocar(const QString& f)
{
    QFile file(f);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

} // namespace

TEST(FicheroLog, FirstEntryCreatesFolderAndFileWithTwoLineEnds)
{
    test::TempFolder tmp;
    TFicheroLog log(tmp.path());
    EXPECT_TRUE(log.escribirLogFile(QStringLiteral("16/12/2026 10:00:00 INFO --> startKorvexTruck\r\n")));
    EXPECT_EQ(log.rutaFichero(), tmp.path() + "Log Files/korvexTruck.txt");
    // The text brought one line end of its own and two more are added, which makes three. The "b"
    // below has none and ends with just two.
    EXPECT_EQ(leer(log.rutaFichero()),
              QByteArray("16/12/2026 10:00:00 INFO --> startKorvexTruck\r\n\r\n\r\n"));
    EXPECT_TRUE(log.escribirLogFile(QStringLiteral("b")));
    EXPECT_EQ(leer(log.rutaFichero()).right(5), QByteArray("b\r\n\r\n"));
}

TEST(FicheroLog, EntryIsDatedWithTheClockService)
{
    auto clock = std::make_shared<ManualClock>(0, QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
    ScopedClock scoped(clock);
    // The clock starts at 05:06:07 and moves on by 2000 milliseconds, so the entry must read
    // 05:06:09; the date is written day first.
    clock->advance(2000);
    test::TempFolder tmp;
    TFicheroLog log(tmp.path());
    ASSERT_TRUE(log.escribir(QStringLiteral("RESULT --> y")));
    EXPECT_EQ(leer(log.rutaFichero()), QByteArray("04/03/2026 05:06:09 RESULT --> y\r\n\r\n\r\n"));
}

TEST(FicheroLog, ArchivesAtTheLimitOnly)
{
    test::TempFolder tmp;
    TFicheroLog log(tmp.path());
    QDir().mkpath(log.carpeta());
    // The size is judged before writing. One byte under the limit the entry is still appended, and
    // its 5 bytes ("e" and two line ends) take the file to the limit plus 4.
    escribirBytes(log.rutaFichero(), TFicheroLog::kTamanoMaximo - 1);
    ASSERT_TRUE(log.escribirLogFile(QStringLiteral("e")));
    EXPECT_FALSE(QFile::exists(log.carpeta() + "korvexTruck1.txt"));
    EXPECT_EQ(TFicheroLog::tamanoFicheros(log.rutaFichero()), TFicheroLog::kTamanoMaximo - 1 + 5);

    // At exactly the limit the old file moves to number 1 with its size unchanged, and the new
    // file holds nothing but the entry.
    escribirBytes(log.rutaFichero(), TFicheroLog::kTamanoMaximo);
    ASSERT_TRUE(log.escribirLogFile(QStringLiteral("e")));
    EXPECT_EQ(TFicheroLog::tamanoFicheros(log.carpeta() + "korvexTruck1.txt"), TFicheroLog::kTamanoMaximo);
    EXPECT_EQ(leer(log.rutaFichero()), QByteArray("e\r\n\r\n"));
}

TEST(FicheroLog, ArchiveTakesTheLowestFreeNumber)
{
    struct Case {
        std::vector<int> presentes;
        int esperado;
    };
    // A gap is filled before the numbering goes on: with 1, 2 and 4 present the archive becomes 3.
    // Twelve archives without a gap give 13.
    const std::vector<Case> cases = {
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 13},
        {{1, 2, 4}, 3},
        {{}, 1},
    };
    for (const Case& c : cases) {
        test::TempFolder tmp;
        TFicheroLog log(tmp.path());
        // This makes the log folder too, along with a subfolder that must not affect the number.
        QDir().mkpath(log.carpeta() + "comtraces");
        for (int n : c.presentes)
            tocar(log.carpeta() + QStringLiteral("korvexTruck%1.txt").arg(n));
        // Other files of the folder do not take part in the choice.
        tocar(log.carpeta() + "RTCom16122026101010.vtrx");
        tocar(log.carpeta() + "korvexTruck.txt.bak");
        // The 10 bytes over the limit let the size check below prove that the whole content was
        // moved.
        escribirBytes(log.rutaFichero(), TFicheroLog::kTamanoMaximo + 10);
        ASSERT_TRUE(log.escribirLogFile(QStringLiteral("e")));
        EXPECT_EQ(
            TFicheroLog::tamanoFicheros(log.carpeta() + QStringLiteral("korvexTruck%1.txt").arg(c.esperado)),
            TFicheroLog::kTamanoMaximo + 10)
            << c.esperado;
        EXPECT_EQ(leer(log.rutaFichero()), QByteArray("e\r\n\r\n"));
    }
}

TEST(FicheroLog, FailedRenameKeepsTheContentAndAppends)
{
    test::TempFolder tmp;
    TFicheroLog log(tmp.path());
    // A folder under the chosen archive name: not counted as a file, and the rename onto it fails.
    QDir().mkpath(log.carpeta() + "korvexTruck1.txt/inside");
    escribirBytes(log.rutaFichero(), TFicheroLog::kTamanoMaximo);
    // A failed rename is not a failed write: the entry goes to the end of the full file, which
    // then exceeds the limit by 5 bytes.
    ASSERT_TRUE(log.escribirLogFile(QStringLiteral("e")));
    const QByteArray content = leer(log.rutaFichero());
    EXPECT_EQ(content.size(), TFicheroLog::kTamanoMaximo + 5);
    EXPECT_TRUE(content.endsWith("xe\r\n\r\n"));
}

TEST(FicheroLog, UnwritableLogNeverThrows)
{
    test::TempFolder tmp;
    // The installation "folder" is a file: the log folder cannot be made.
    tocar(tmp.file("inst"));
    TFicheroLog log(tmp.file("inst") + "/");
    EXPECT_NO_THROW(EXPECT_FALSE(log.escribirLogFile(QStringLiteral("x"))));
    // Here the path comes from a function that throws; only the absence of an exception is
    // checked, not the result.
    TFicheroLog throwing(std::function<QString()>([]() -> QString { throw std::runtime_error("no path"); }));
    EXPECT_NO_THROW(throwing.escribirLogFile(QStringLiteral("x")));

    // The log folder is created only inside an existing installation folder, so a missing one is
    // not brought into being by logging.
    TFicheroLog sinInstalacion(tmp.path() + "missing/");
    EXPECT_FALSE(sinInstalacion.escribirLogFile(QStringLiteral("x")));
    EXPECT_FALSE(QFileInfo::exists(tmp.path() + "missing"));

    // Takes away the process-wide log; entries are then dropped and reported with false.
    establecerFicheroLog(nullptr);
    EXPECT_FALSE(escribirLog(QStringLiteral("dropped")));
}

TEST(FicheroLog, FileHelpers)
{
    test::TempFolder tmp;
    // -1 tells a missing file, or a folder, apart from an empty file of size 0.
    EXPECT_EQ(TFicheroLog::tamanoFicheros(tmp.file("none")), -1);
    EXPECT_EQ(TFicheroLog::tamanoFicheros(tmp.path()), -1);
    escribirBytes(tmp.file("a"), 3);
    QDir().mkpath(tmp.file("sub"));
    EXPECT_EQ(TFicheroLog::tamanoFicheros(tmp.file("a")), 3);
    // Only files are listed, by bare name, so "sub" is left out.
    EXPECT_EQ(TFicheroLog::archivosDirectorio(tmp.path()), QStringList{"a"});
    EXPECT_TRUE(TFicheroLog::archivosDirectorio(tmp.file("missing/")).isEmpty());
}

// The entries of the running control: a started demo installation whose callers log their failures.
// The file is read back whole and compared byte for byte, so a caller that hands in an entry that is
// already dated (two dates, four line ends) or a message that is not in the log's UTF-8 shows at once.
namespace {

// Expected bytes of one entry. The date must stay equal to the one given to the manual clock in
// the test below.
QByteArray entrada(const QString& mensaje)
{
    return (QStringLiteral("17/12/2026 03:04:05 ") + mensaje + QStringLiteral("\r\n\r\n\r\n")).toUtf8();
}

} // namespace

TEST(FicheroLog, EveryCallerOfTheRunningControlWritesOneDatedEntry)
{
    // Installed before the start, because the start's own lines are dated too. The clock is not
    // advanced, so one date fits all entries.
    auto clock = std::make_shared<ManualClock>(0, QDateTime(QDate(2026, 12, 17), QTime(3, 4, 5)));
    ScopedClock scoped(clock);
    test::InstalacionPrueba inst;
    TInicioConfiguracion inicio;
    inicio.setTrazaSesion(false);
    ASSERT_EQ(inicio.iniciar(inst.path(), 3, false), 1) << inicio.error().toStdString();
    // The start's lines are one entry.
    QByteArray esperado;
    // Every start line has its own date and one line end; the two extra line ends come once, after
    // the last line.
    for (const QString& l : inicio.lineas())
        esperado += (QStringLiteral("17/12/2026 03:04:05 ") + l + QStringLiteral("\r\n")).toUtf8();
    esperado += "\r\n\r\n";

    // Invoice numbers: a stored number that is not one.
    TFicheroParametros f;
    // "A-17" cannot be counted up, so the numbering falls back to 000001 and the reason is logged.
    f.setNumFactura(QStringLiteral("A-17"));
    ASSERT_EQ(TFicheroParametrosDAO::insertarDatosFicheroParametros(f), 1);
    EXPECT_EQ(TFicheroParametrosDAO::obtenerCodigoFicheroParametros(), "000001");
    esperado += entrada("ERROR --> obtenerCodigoFicheroParametros: the last invoice number is not a number");

    // Unit converter: a unit whose group is out of range.
    TLista unidades;
    auto u = std::make_shared<TUnidad>(99, QString::fromUtf8("Grado ñ"));
    u->setIdGrupoUnidad(2000000);
    unidades.setElemento(u);
    gestionConversion()->guardarUnidades(unidades);
    esperado += entrada("ERROR --> TGestionConversion: unit 99 has the group id 2000000, which is out of range");

    // Restart: a trace name that is not a file name.
    EXPECT_FALSE(inicio.configuracion()->reiniciarAplicacion(QStringLiteral("../x"), 0, 0));
    esperado += entrada("ERROR --> reiniciarAplicacion: the trace name is not a file name");

    // Reads of the reference database while it is closed: units and reference values.
    inicio.dataModule()->cerrar_ConexionBD();
    EXPECT_FALSE(TUnidadDAO::obtenerUnidad(1));
    esperado += entrada("ERROR --> obtenerUnidad: The database BD is not connected");
    EXPECT_TRUE(TConfiguracionDAO::obtenerDatoBasico(QStringLiteral("Marcas_VIN_Americano"), -1).isEmpty());
    esperado += entrada("ERROR --> obtenerDatoBasico: The database BD is not connected");

    // The log's own encoding: UTF-8.
    escribirLog(QString::fromUtf8("ATTENTION --> prueba: Código ñ"));
    esperado += entrada(QString::fromUtf8("ATTENTION --> prueba: Código ñ"));

    const QByteArray escrito = leer(inst.file("Log Files/korvexTruck.txt"));
    // Compared as text first to get a readable failure message. The byte comparison after it is
    // still needed, since decoding replaces invalid UTF-8 and could hide a difference.
    EXPECT_EQ(QString::fromUtf8(escrito).toStdString(), QString::fromUtf8(esperado).toStdString());
    EXPECT_EQ(escrito, esperado);
}
