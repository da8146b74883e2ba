/*
 * Runs the database module against real SQLite files in a temporary folder and judges it by its
 * results, by the bytes on disk and by the state of the lock file. Tests that need a ready user
 * database get it from conectarNueva(); the reference, auxiliary and temporary databases are
 * connected by the tests themselves. Lock checks come in pairs where it matters: a probe of the
 * lock file, and a call from another thread, which a lock left behind in this process would stop.
 * Tests that shorten the lock wait raise it again before a statement that has to succeed.
 */
#include "BDTestSupport.h"

#include "foundation/types/EKorvex.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace korvex;
using namespace korvex::test;

namespace {

using DataModuleBD = BDFixture;

// True when nobody holds the cross-process lock of the database at ruta (probed with a descriptor of our
// own).
bool bloqueoLibre(const QString& ruta)
{
    // O_CREAT is left out on purpose: a lock file that does not exist answers false just as a held
    // lock does, so a true result also proves that the file is there.
    const int fd = ::open(QFile::encodeName(ruta + ".lock").constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // flock() locks belong to the open file description, so this new descriptor competes even with
    // one the module holds in this same process. LOCK_NB turns a conflict into an immediate
    // failure, and the close() below gives back a lock won here.
    const bool libre = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return libre;
}

// Runs fn on another thread and answers whether it could use the database within the wait bound.
template <typename F> bool otroHilo(F fn)
{
    // A plain bool is enough because join() orders the thread's write before the read. fn must not
    // throw: an exception that leaves a std::thread ends the program.
    bool ok = false;
    std::thread t([&] { ok = fn(); });
    t.join();
    return ok;
}

} // namespace

TEST_F(DataModuleBD, ConnectResultsForMissingFilesAndLinks)
{
    EXPECT_EQ(modulo.crear_ConexionBDMant(tmp.path(), "x2Korvex"), -1);
    EXPECT_FALSE(modulo.conectada(TDataModule_BD::TBaseDatos::BDMant));
    EXPECT_FALSE(QFile::exists(rutaBD())) << "a missing user database must not be created";

    // Three links that cannot lead to a database file: the target is absent, two links point at
    // each other, the target is a folder. They give -2, which keeps them apart from the -1 for no
    // entry at all.
    ASSERT_TRUE(QFile::link(tmp.file("nowhere"), tmp.file("dangling")));
    EXPECT_EQ(modulo.crear_ConexionBDMant(tmp.path(), "dangling"), -2);
    // QFile::link() takes the target first and the link name second, so this makes loopA point to
    // loopB, which does not exist until the next line.
    ASSERT_TRUE(QFile::link(tmp.file("loopB"), tmp.file("loopA")));
    ASSERT_TRUE(QFile::link(tmp.file("loopA"), tmp.file("loopB")));
    EXPECT_EQ(modulo.crear_ConexionBDMant(tmp.path(), "loopA"), -2);
    ASSERT_TRUE(QDir().mkdir(tmp.file("folder")));
    ASSERT_TRUE(QFile::link(tmp.file("folder"), tmp.file("toFolder")));
    EXPECT_EQ(modulo.crear_ConexionBDMant(tmp.path(), "toFolder"), -2);
    EXPECT_FALSE(modulo.conectada(TDataModule_BD::TBaseDatos::BDMant));

    // A link opens its target, which gets the schema.
    ASSERT_TRUE(QDir().mkdir(tmp.file("real")));
    crearFicheroVacio(tmp.file("real/x2Korvex"));
    ASSERT_TRUE(QFile::link(tmp.file("real/x2Korvex"), rutaBD()));
    ASSERT_EQ(modulo.crear_ConexionBDMant(tmp.path(), "x2Korvex"), 0);
    // The module reports the resolved target, not the path it was given. canonicalFilePath() also
    // resolves links in the path of the temporary folder, so both sides are in the same form.
    EXPECT_EQ(modulo.getBDMant(), QFileInfo(tmp.file("real/x2Korvex")).canonicalFilePath());
    EXPECT_TRUE(modulo.existeTablaBDMant("TDB30"));
    EXPECT_TRUE(QFileInfo(rutaBD()).isSymLink()) << "the link itself stays a link";
    // The target began empty, so a size above 0 shows that the schema was written through the
    // link.
    EXPECT_GT(leerFichero(tmp.file("real/x2Korvex")).size(), 0);
}

// An SQLite file starts with a fixed header that these 4096 bytes lack, so the connect throws
// instead of laying a schema over them. An empty file, by contrast, is accepted as a new database.
TEST_F(DataModuleBD, FileThatIsNoDatabaseIsAClearErrorAndStaysUntouched)
{
    QByteArray basura(4096, '\x5a');
    {
        // The inner block closes the file, which flushes its buffer before the module opens it.
        QFile f(rutaBD());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(basura);
    }
    EXPECT_THROW(modulo.crear_ConexionBDMant(tmp.path(), "x2Korvex"), EKorvex);
    EXPECT_EQ(leerFichero(rutaBD()), basura);
    EXPECT_TRUE(bloqueoLibre(rutaBD()));
}

TEST_F(DataModuleBD, FailuresReleaseTheLockAndAreReported)
{
    conectarNueva();
    // With this bound a lock left behind shows up as a failed call after 2000 ms and not as a long
    // hang.
    modulo.setEsperaMaximaBloqueo(2000);

    // A statement that fails (the column exists) reports the failure and holds nothing.
    EXPECT_FALSE(modulo.realizar_InsercionBDMant("ALTER TABLE TDB19 ADD FLD04 TEXT"));
    EXPECT_FALSE(modulo.realizar_BorradoBDMant("DELETE FROM NO_SUCH_TABLE"));
    EXPECT_TRUE(bloqueoLibre(rutaBD()));
    // This thread could enter again a lock it still held, so only a second thread proves the
    // release.
    EXPECT_TRUE(otroHilo(
        [&] { return static_cast<bool>(modulo.realizar_InsercionBDMant("UPDATE TDB19 SET FLD02=0")); }));

    // A read with a syntax error reaches the caller; the lock is released without any help from it.
    EXPECT_THROW(modulo.realizar_ConsultaBDMant("SELEC FLD01 FROM TDB19"), EKorvex);
    EXPECT_TRUE(bloqueoLibre(rutaBD()));
    // The 5 rows come with the new database; the UPDATE above changes values, not the number of
    // rows.
    EXPECT_TRUE(otroHilo([&] { return modulo.obtenerNumFilasTablaBDMant("TDB19") == 5; }));

    // Counts of a table that does not exist are 0, and hold nothing either.
    EXPECT_EQ(modulo.obtenerNumColumnasTablaBDMant("TDB99"), 0);
    EXPECT_EQ(modulo.obtenerNumFilasTablaBDMant("TDB99"), 0);
    // Taken as one table name this text matches nothing, so the count is 0. The next check shows
    // that the DROP inside it never ran.
    EXPECT_EQ(modulo.obtenerNumColumnasTablaBDMant("TDB19; DROP TABLE TDB19"), 0);
    EXPECT_TRUE(modulo.existeTablaBDMant("TDB19"));
    EXPECT_TRUE(bloqueoLibre(rutaBD()));
    EXPECT_TRUE(otroHilo([&] { return modulo.obtenerNumColumnasTablaBDMant("TDB19") == 4; }));
}

// SQLite matches table names without regard to case, so the exact comparison made by the module is
// a stricter rule: "tdb01" is reported as absent although a query on it would work.
TEST_F(DataModuleBD, TableChecksAreCaseSensitiveAndCountsZeroOnFailure)
{
    conectarNueva();
    EXPECT_TRUE(modulo.existeTablaBDMant("TDB01"));
    EXPECT_FALSE(modulo.existeTablaBDMant("tdb01"));
    EXPECT_FALSE(modulo.existeTablaBDMant("TDB01 "));
    EXPECT_FALSE(modulo.existeTablaBDMant("sqlite_sequence")) << "system tables are not listed";
    EXPECT_EQ(modulo.obtenerNumColumnasTablaBDMant("TDB01"), 15);
    EXPECT_EQ(modulo.obtenerNumFilasTablaBDMant("TDB00"), 3);

    // After the close, checks and counts answer as if nothing existed, a read throws and a write
    // gives a false result. A caller that looks only at a count cannot tell a closed database from
    // an empty table.
    modulo.cerrar_ConexionBDMant();
    EXPECT_FALSE(modulo.existeTablaBDMant("TDB01"));
    EXPECT_EQ(modulo.obtenerNumColumnasTablaBDMant("TDB01"), 0);
    EXPECT_EQ(modulo.obtenerNumFilasTablaBDMant("TDB00"), 0);
    EXPECT_THROW(modulo.realizar_ConsultaBDMant("SELECT 1"), EKorvex);
    EXPECT_FALSE(modulo.realizar_InsercionBDMant("DELETE FROM TDB00"));
}

TEST_F(DataModuleBD, ValuesSurviveARoundTripExactly)
{
    conectarNueva();
    // 1024 bytes are four full passes over 0 to 255. Handled as a C string the value would end at
    // its very first byte, which is 0.
    QByteArray blob;
    for (int i = 0; i < 1024; ++i)
        blob.append(static_cast<char>(i % 256)); // every byte value, zeros included
    // Treated as a number this text would lose its three leading zeros and come back as
    // 12345678901234.
    const QString vin = "00012345678901234";
    // The quotes, the semicolon and the comment mark would break or change a statement built by
    // pasting text together; as a bound value they are only characters.
    const QString nombre = QStringLiteral("O'Brien \"Ltd\"; DROP TABLE TDB11; -- ''x'' ñ");

    ASSERT_TRUE(modulo.realizar_InsercionBDMant("INSERT INTO TDB18 (FLD02, FLD08, FLD09) VALUES (?, ?, ?)",
                                                {1, vin, QStringLiteral("0000041")}));
    ASSERT_TRUE(modulo.realizar_InsercionBDMant(
        "INSERT INTO TDB13 (FLD02, FLD03, FLD04, FLD06) VALUES (?, ?, ?, ?)", {10000000, 5, nombre, blob}));
    // The caller supplies the id, so ultimoId has to repeat 1000001 and not a number chosen by the
    // database.
    const TEjecucionBD marca = modulo.realizar_InsercionBDMant(
        "INSERT INTO TDB11 (FLD01, FLD02, FLD03) VALUES (?, ?, ?)", {1000001, nombre, 1});
    ASSERT_TRUE(marca);
    EXPECT_EQ(marca.filasAfectadas, 1);
    EXPECT_EQ(marca.ultimoId.toLongLong(), 1000001);

    // The INSERT set neither FLD10 (index 2) nor FLD03 (index 3). Since the accessors turn a
    // missing value into an ordinary one, esNulo() is the way to tell a NULL from a stored empty
    // text.
    TConsultaBDPtr q = modulo.realizar_ConsultaBDMant("SELECT FLD08, FLD09, FLD10, FLD03, FLD01 FROM TDB18");
    ASSERT_FALSE(q->eof());
    EXPECT_EQ(q->asString(0), vin);
    EXPECT_EQ(q->asString(1), "0000041");
    EXPECT_EQ(q->asString(2), "") << "NULL reads as the empty text";
    EXPECT_EQ(q->asInteger(3), 0);
    EXPECT_FALSE(q->asBoolean(3));
    EXPECT_TRUE(q->esNulo(2));
    EXPECT_EQ(q->asInteger(4), 1) << "automatic ids are numbered from 1";

    // The awkward text is bound a second time, now in a WHERE clause; one matching row shows that
    // storing and comparing see the same characters.
    q = modulo.realizar_ConsultaBDMant("SELECT FLD06, FLD04, FLD08, FLD05 FROM TDB13 WHERE FLD04 = ?",
                                       {nombre});
    ASSERT_EQ(q->recordCount(), 1);
    EXPECT_EQ(q->asBlob(0), blob);
    EXPECT_EQ(q->asString(1), nombre);
    EXPECT_EQ(q->asInteger(2), 1) << "column default";
    EXPECT_TRUE(q->asBlob(3).isEmpty());

    q = modulo.realizar_ConsultaBDMant("SELECT FLD02 FROM TDB11 WHERE FLD01 = ?", {1000001});
    ASSERT_FALSE(q->eof());
    EXPECT_EQ(q->asString(0), nombre);
    EXPECT_TRUE(modulo.existeTablaBDMant("TDB11"));
    EXPECT_EQ(modulo.obtenerNumFilasTablaBDMant("TDB11"), 1);

    // The empty text is stored as a text, not as NULL.
    ASSERT_TRUE(modulo.realizar_InsercionBDMant("UPDATE TDB11 SET FLD02 = ?", {QString()}));
    q = modulo.realizar_ConsultaBDMant("SELECT FLD02 IS NULL, FLD02 FROM TDB11");
    EXPECT_EQ(q->asInteger(0), 0);
    EXPECT_EQ(q->asString(1), "");
}

TEST_F(DataModuleBD, ResultObjectsAreIndependent)
{
    conectarNueva();
    TConsultaBDPtr a = modulo.realizar_ConsultaBDMant("SELECT FLD01, FLD02 FROM TDB00 ORDER BY FLD01");
    TConsultaBDPtr b = modulo.realizar_ConsultaBDMant("SELECT FLD01 FROM TDB19 ORDER BY FLD01");
    EXPECT_EQ(a->fieldCount(), 2);
    // Columns are found by name without regard to case, unlike the tables checked by
    // existeTablaBDMant().
    EXPECT_EQ(a->indiceCampo("fld02"), 1);
    EXPECT_EQ(a->asInteger(0), 1);
    b->next();
    EXPECT_EQ(b->asInteger(0), 3);
    // From id 1 two steps reach id 3. The table starts with 3 rows, so the third step passes the
    // end: eof() turns true and reading a value throws until first() goes back.
    a->next();
    a->next();
    EXPECT_EQ(a->asInteger(0), 3);
    a->next();
    EXPECT_TRUE(a->eof());
    EXPECT_THROW(a->asInteger(0), EKorvex);
    a->first();
    EXPECT_EQ(a->asInt64(1), 999999);
    // Two columns were selected, so index 2 is out of range; it throws and does not read as an
    // empty text.
    EXPECT_THROW(a->asString(2), EKorvex);
    EXPECT_TRUE(bloqueoLibre(rutaBD())) << "no lock is held while results are open";
}

// A thread that already holds the critical section may enter it again, and the lock is freed when
// the outermost guard ends. One "nested use" message is expected, although a guard and a statement
// both run inside the outer guard.
TEST_F(DataModuleBD, NestedUseOnOneThreadIsReportedNotADeadlock)
{
    conectarNueva();
    modulo.setEsperaMaximaBloqueo(2000);
    // A Qt message handler is a plain function pointer, so the lambda cannot capture and needs a
    // static list. clear() drops what an earlier run of this test left in it.
    static QStringList avisos;
    avisos.clear();
    const QtMessageHandler anterior =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { avisos << m; });
    {
        TGuardaBDMant exterior = modulo.EntrarEnCriticalSection();
        EXPECT_FALSE(bloqueoLibre(rutaBD()));
        {
            TGuardaBDMant interior = modulo.EntrarEnCriticalSection();
            EXPECT_TRUE(
                modulo.realizar_InsercionBDMant("UPDATE TDB00 SET FLD02 = FLD02 + 1 WHERE FLD01 = 3"));
        }
        EXPECT_FALSE(bloqueoLibre(rutaBD())) << "the outer hold is still in force";
        // Another thread waits for the holder and gives up at the bound with a clear error.
        modulo.setEsperaMaximaBloqueo(50);
        // The other thread catches its own exception, since one that left the thread would end the
        // program. The flag stays false if the read succeeds or if the message lacks "in use".
        bool error = false;
        std::thread t([&] {
            try {
                modulo.realizar_ConsultaBDMant("SELECT 1");
            } catch (const EKorvex& e) {
                error = e.mensaje().contains("in use");
            }
        });
        t.join();
        EXPECT_TRUE(error);
        // The longer bound returns only after join(), when no other thread is waiting any more.
        modulo.setEsperaMaximaBloqueo(2000);
    }
    qInstallMessageHandler(anterior);
    EXPECT_TRUE(bloqueoLibre(rutaBD()));
    EXPECT_TRUE(avisos.filter("nested use").size() == 1) << avisos.join("\n").toStdString();
    // The nested UPDATE adds 1 to a value that starts at 0, so reading 1 shows that it took effect
    // exactly once.
    EXPECT_EQ(modulo.realizar_ConsultaBDMant("SELECT FLD02 FROM TDB00 WHERE FLD01 = 3")->asInteger(0), 1);
}

TEST_F(DataModuleBD, ThreadsUseTheirOwnConnections)
{
    conectarNueva();
    std::vector<std::thread> hilos;
    // Atomic because several threads may add to it at once.
    std::atomic<int> fallos{0};
    // h is captured by value because the loop goes on changing it while the threads run.
    for (int h = 0; h < 4; ++h)
        hilos.emplace_back([&, h] {
            for (int i = 0; i < 10; ++i)
                if (!modulo.realizar_InsercionBDMant("INSERT INTO TDB21 (FLD02, FLD03) VALUES (?, ?)",
                                                     {h, i}))
                    ++fallos;
        });
    for (auto& t : hilos)
        t.join();
    EXPECT_EQ(fallos.load(), 0);
    // 4 threads with 10 inserts each give 40 rows; a smaller number would mean a lost write.
    EXPECT_EQ(modulo.obtenerNumFilasTablaBDMant("TDB21"), 40);
}

TEST_F(DataModuleBD, ASecondProcessHoldingTheLockMakesUsWait)
{
    conectarNueva();
    // Built next to the test program.
    const QString carpeta = binDir().isEmpty() ? QCoreApplication::applicationDirPath() : binDir();
    const QString programa = carpeta + "/korvex_test_bd_lock_holder";
    ASSERT_TRUE(QFileInfo(programa).isExecutable()) << programa.toStdString();

    // The line "locked" is the signal that the helper holds the lock. Without this handshake the
    // statements below could run before there is anything to wait for.
    auto arrancar = [&](QProcess& p) {
        p.start(programa, {tmp.path(), "x2Korvex"});
        ASSERT_TRUE(p.waitForStarted(10000));
        // Output may arrive in pieces, so the loop goes on until a whole line can be read; 30
        // seconds of silence fail with the helper's own error output.
        while (!p.canReadLine())
            ASSERT_TRUE(p.waitForReadyRead(30000)) << p.readAllStandardError().toStdString();
        ASSERT_EQ(p.readLine().trimmed(), "locked");
    };

    // Released by the holder: the waiting statement goes through once the holder lets go.
    {
        QProcess p;
        arrancar(p);
        EXPECT_FALSE(bloqueoLibre(rutaBD()));
        // hecho is read while the thread may still be writing it, so it is atomic; ok is read only
        // after join() and can stay plain.
        std::atomic<bool> hecho{false};
        bool ok = false;
        std::thread t([&] {
            ok = static_cast<bool>(
                modulo.realizar_InsercionBDMant("INSERT INTO TDB22 (FLD02) VALUES (?)", {7}));
            hecho = true;
        });
        // 300 ms is ample time for one INSERT that nothing holds back, so being unfinished after
        // it means that the statement is waiting.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_FALSE(hecho.load()) << "the statement ran while another process held the lock";
        // The newline asks the helper to let go and has to come before join(), which would
        // otherwise sit out the whole wait bound. waitForBytesWritten() pushes the byte out, as no
        // event loop runs here to do it.
        p.write("\n");
        EXPECT_TRUE(p.waitForBytesWritten(30000));
        t.join();
        EXPECT_TRUE(ok);
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0);
        EXPECT_EQ(modulo.obtenerNumFilasTablaBDMant("TDB22"), 1);
    }

    // A bounded wait ends with a clear error; a holder that dies releases the lock.
    {
        QProcess p;
        arrancar(p);
        // At the bound the two kinds of call fail in different ways: the write returns a false
        // result, the read throws a message that names the cause.
        modulo.setEsperaMaximaBloqueo(100);
        EXPECT_FALSE(modulo.realizar_InsercionBDMant("INSERT INTO TDB22 (FLD02) VALUES (?)", {8}));
        try {
            modulo.realizar_ConsultaBDMant("SELECT COUNT(*) FROM TDB22");
            ADD_FAILURE() << "the read did not wait for the holder";
        } catch (const EKorvex& e) {
            EXPECT_TRUE(e.mensaje().contains("locked by another process")) << e.what();
        }
        modulo.setEsperaMaximaBloqueo(30000);
        // kill() leaves the helper no chance to unlock. The kernel drops a flock() lock once its
        // last descriptor is closed, which the end of the process does, so the wait for that end
        // must precede the next insert.
        p.kill();
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_TRUE(modulo.realizar_InsercionBDMant("INSERT INTO TDB22 (FLD02) VALUES (?)", {9}));
        // The rows are the 7 from the first part and the 9 just written; the 8 refused at the
        // bound must not turn up later.
        EXPECT_EQ(modulo.obtenerNumFilasTablaBDMant("TDB22"), 2);
    }
}

TEST_F(DataModuleBD, TheLockFileIsTheOwnersOnlyAndAHolderOfItIsNamed)
{
    // A lock file an earlier version left readable by others becomes the owner's only.
    const QString lock = rutaBD() + ".lock";
    ::close(::open(QFile::encodeName(lock).constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644));
    // The umask may remove bits from the mode given to open(), so chmod() sets 0644 for certain. A
    // file that started out private would prove nothing here.
    ASSERT_EQ(::chmod(QFile::encodeName(lock).constData(), 0644), 0);
    conectarNueva();
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(lock).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);

    // Another process holds it through a read-only descriptor (what anybody who may read the file could
    // do): the bounded wait ends with a log line that names the file and why.
    int listo[2];
    int soltar[2];
    // listo carries the child's one-byte report to the parent, soltar the parent's order to finish
    // to the child.
    ASSERT_EQ(::pipe(listo), 0);
    ASSERT_EQ(::pipe(soltar), 0);
    const pid_t hijo = ::fork();
    ASSERT_GE(hijo, 0);
    // The child makes only a few system calls and leaves through _exit(), so it runs neither exit
    // handlers nor destructors on its copies of the parent's objects.
    if (hijo == 0) {
        const int fd = ::open(QFile::encodeName(lock).constData(), O_RDONLY);
        const char c = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 'L' : 'E';
        [[maybe_unused]] ssize_t n = ::write(listo[1], &c, 1);
        char x;
        // Blocks until the parent writes a byte, which keeps fd open and with it the lock.
        n = ::read(soltar[0], &x, 1);
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(listo[0], &c, 1), 1);
    ASSERT_EQ(c, 'L');
    static QStringList avisos;
    avisos.clear();
    const QtMessageHandler anterior =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { avisos << m; });
    modulo.setEsperaMaximaBloqueo(100);
    EXPECT_FALSE(modulo.realizar_InsercionBDMant("INSERT INTO TDB22 (FLD02) VALUES (?)", {8}));
    qInstallMessageHandler(anterior);
    // filter() leaves unrelated messages out, so the comparison asks for exactly one matching
    // line, with the path and the bound of 100 ms.
    EXPECT_EQ(avisos.filter("locked for more than"),
              QStringList{"user database: another process kept " + lock + " locked for more than 100 ms"});
    const char x = 1;
    EXPECT_EQ(::write(soltar[1], &x, 1), 1);
    int estado = 0;
    // The child's lock ends with the child, so it has to be gone before the insert below.
    ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
    for (int fd : {listo[0], listo[1], soltar[0], soltar[1]})
        ::close(fd);
    modulo.setEsperaMaximaBloqueo(30000);
    EXPECT_TRUE(modulo.realizar_InsercionBDMant("INSERT INTO TDB22 (FLD02) VALUES (?)", {9}));
}

TEST_F(DataModuleBD, ReferenceDatabaseIsReadOnly)
{
    const QString ref = tmp.file("x1Korvex1");
    EXPECT_THROW(modulo.crear_ConexionBD(tmp.path(), "x1Korvex1"), EKorvex);
    EXPECT_FALSE(QFile::exists(ref));
    sqlDirecto(ref, {"CREATE TABLE TDB47 (FLD01 INTEGER PRIMARY KEY, FLD03 TEXT)",
                     "INSERT INTO TDB47 VALUES (1, 'Es')"});
    // Taken after the file is built and before the module opens it, so the comparison at the end
    // covers the connect, the reads, the refused INSERT and the close.
    const QByteArray antes = leerFichero(ref);
    modulo.crear_ConexionBD(tmp.path(), "x1Korvex1");
    TConsultaBDPtr q = modulo.realizar_ConsultaBD("SELECT FLD03 FROM TDB47 WHERE FLD01 = ?", {1});
    ASSERT_FALSE(q->eof());
    EXPECT_EQ(q->asString(0), "Es");
    EXPECT_FALSE(modulo.realizar_InsercionBD("INSERT INTO TDB47 VALUES (2, 'En')"));
    EXPECT_TRUE(otroHilo(
        [&] { return modulo.realizar_ConsultaBD("SELECT COUNT(*) FROM TDB47")->asInteger(0) == 1; }));
    modulo.cerrar_ConexionBD();
    EXPECT_EQ(leerFichero(ref), antes);
}

TEST_F(DataModuleBD, AuxiliaryAndTemporaryDatabases)
{
    EXPECT_EQ(modulo.crear_ConexionBDMantAux(tmp.path(), "x2qzv"), -1);
    crearFicheroVacio(tmp.file("x2qzv"));
    // Success is 1 here, where the user database gives 0. The file was empty, so TDB000 comes from
    // the connect itself.
    ASSERT_EQ(modulo.crear_ConexionBDMantAux(tmp.path(), "x2qzv"), 1);
    EXPECT_TRUE(modulo.existeTablaBDMantAux("TDB000"));
    EXPECT_TRUE(
        modulo.realizar_InsercionBDMantAux("INSERT INTO TDB000 (FLD01, FLD02) VALUES (1, ?)", {"0012"}));
    EXPECT_EQ(modulo.realizar_ConsultaBDMantAux("SELECT FLD02 FROM TDB000")->asString(0), "0012");
    ASSERT_EQ(modulo.crear_ConexionBDMantAux(tmp.path(), "x2qzv"), 1) << "a second connect keeps the table";

    // A missing temporary database is reported by an exception, whereas the auxiliary one gives
    // -1.
    EXPECT_THROW(modulo.crear_ConexionBDMantTemp(tmp.path(), "missing"), EKorvex);
    sqlDirecto(tmp.file("tmpdb"),
               {"CREATE TABLE TDB30 (FLD01 INTEGER PRIMARY KEY, FLD02 INTEGER, FLD03 TEXT)"});
    modulo.crear_ConexionBDMantTemp(tmp.path(), "tmpdb");
    EXPECT_TRUE(modulo.existeTablaBDMantTemp("TDB30"));
    EXPECT_FALSE(modulo.existeTablaBDMantTemp("tdb30"));
    EXPECT_EQ(modulo.obtenerNumColumnasTablaBDTemp("TDB30"), 3);
    EXPECT_EQ(modulo.obtenerNumColumnasTablaBDTemp("TDB31"), 0);
    EXPECT_TRUE(modulo.realizar_BorradoBDMantTemp("DELETE FROM TDB30"));
    modulo.cerrar_ConexionBDMantTemp();
    EXPECT_FALSE(modulo.existeTablaBDMantTemp("TDB30"));
}

TEST_F(DataModuleBD, AReferenceReadWalkedRowByRowGivesTheRowsOfTheWholeRead)
{
    sqlDirecto(tmp.file("x1Korvex1"), {"CREATE TABLE TDB47 (FLD01 INTEGER PRIMARY KEY, FLD03 TEXT, FLD04 REAL)",
                                       "INSERT INTO TDB47 VALUES (1, 'Es', 1.5), (2, NULL, NULL), (3, '', -2)"});
    modulo.crear_ConexionBD(tmp.path(), "x1Korvex1");
    const QString sql = "SELECT FLD01, FLD03, FLD04 FROM TDB47 WHERE FLD01 >= ? ORDER BY FLD01";
    // NULL is written out by name to keep it apart from an empty text. asFloat() reads a NULL as
    // 0, so the second row becomes "2", "NULL", "0".
    auto fila = [](const TConsultaBD& q) {
        EXPECT_EQ(q.nombresCampos(), (QStringList{"FLD01", "FLD03", "FLD04"}));
        return QStringList{QString::number(q.asInteger(0)), q.esNulo(1) ? "NULL" : q.asString(1),
                           QString::number(q.asFloat(2))};
    };
    QList<QStringList> entera;
    for (TConsultaBDPtr q = modulo.realizar_ConsultaBD(sql, {1}); !q->eof(); q->next())
        entera << fila(*q);
    QList<QStringList> recorrida;
    modulo.recorrer_ConsultaBD(sql, {1}, [&](const TConsultaBD& q) {
        EXPECT_EQ(q.recordCount(), 1); // the row alone
        recorrida << fila(q);
    });
    EXPECT_EQ(recorrida, entera);
    // Fixed values are compared as well, because the two reads could agree with each other and
    // both be wrong.
    EXPECT_EQ(recorrida, (QList<QStringList>{{"1", "Es", "1.5"}, {"2", "NULL", "0"}, {"3", "", "-2"}}));

    // A statement that fails, and a row function that throws, reach the caller and leave the reference
    // database free for the next reader (here another thread).
    int llamadas = 0;
    EXPECT_THROW(modulo.recorrer_ConsultaBD("SELEC FLD01 FROM TDB47", {}, [&](const TConsultaBD&) { ++llamadas; }),
                 EKorvex);
    EXPECT_THROW(modulo.recorrer_ConsultaBD(sql, {1},
                                            [&](const TConsultaBD&) {
                                                ++llamadas;
                                                throw EKorvex("stop");
                                            }),
                 EKorvex);
    // The misspelt statement never reached its row function, and the exception ended the second
    // walk at the first of its three rows, which makes one call.
    EXPECT_EQ(llamadas, 1);
    EXPECT_TRUE(otroHilo([&] {
        int filas = 0;
        modulo.recorrer_ConsultaBD(sql, {2}, [&](const TConsultaBD&) { ++filas; });
        return filas == 2;
    }));
}

TEST_F(DataModuleBD, TheStatementObserverSeesEveryStatementWithItsValuesBeforeItRuns)
{
    sqlDirecto(tmp.file("x1Korvex1"), {"CREATE TABLE TDB47 (FLD01 INTEGER PRIMARY KEY, FLD03 TEXT)",
                                       "INSERT INTO TDB47 VALUES (1, 'Es')"});
    modulo.crear_ConexionBD(tmp.path(), "x1Korvex1");
    QStringList vistas;
    // Each call becomes one line of text, so a single comparison of lists checks order, database,
    // SQL and values together.
    modulo.setObservadorSentencias([&](TDataModule_BD::TBaseDatos bd, const QString& sql, const TParametrosBD& p) {
        QStringList valores;
        for (const QVariant& v : p)
            valores << v.toString();
        vistas << QString::number(int(bd)) + " " + sql + " [" + valores.join(",") + "]";
    });
    modulo.realizar_ConsultaBD("SELECT FLD03 FROM TDB47 WHERE FLD01 = ?", {1});
    modulo.recorrer_ConsultaBD("SELECT FLD01 FROM TDB47 WHERE FLD03 = ?", {"Es"}, [](const TConsultaBD&) {});
    // A statement that fails is seen too (the reference database is read-only).
    EXPECT_FALSE(modulo.realizar_InsercionBD("INSERT INTO TDB47 (FLD03) VALUES (?)", {"x"}));
    EXPECT_THROW(modulo.realizar_ConsultaBD("SELEC 1"), EKorvex);
    EXPECT_EQ(vistas, (QStringList{"0 SELECT FLD03 FROM TDB47 WHERE FLD01 = ? [1]",
                                   "0 SELECT FLD01 FROM TDB47 WHERE FLD03 = ? [Es]",
                                   "0 INSERT INTO TDB47 (FLD03) VALUES (?) [x]", "0 SELEC 1 []"}));
    // An empty function removes the observer: the next read still runs, but the list stays at 4
    // entries.
    modulo.setObservadorSentencias({});
    modulo.realizar_ConsultaBD("SELECT 1");
    EXPECT_EQ(vistas.size(), 4);
}

TEST_F(DataModuleBD, AReadOfTheSameTextRunsAgainWithItsOwnValuesAndHoldsNoLockBetweenRuns)
{
    const QString ruta = tmp.file("x1Korvex1");
    sqlDirecto(ruta, {"CREATE TABLE TDB97 (FLD01 INTEGER PRIMARY KEY, FLD02 TEXT)",
                      "INSERT INTO TDB97 VALUES (1, 'a'), (2, ''), (3, NULL)"});
    modulo.crear_ConexionBD(tmp.path(), "x1Korvex1");
    // "IS ?" lets a bound NULL find the row whose FLD02 is NULL; with "= ?" a NULL would match
    // nothing.
    const QString sql = "SELECT FLD01 FROM TDB97 WHERE FLD01 >= ? AND FLD02 IS ? ORDER BY FLD01";
    auto filas = [&](const TParametrosBD& p) {
        QStringList r;
        for (TConsultaBDPtr q = modulo.realizar_ConsultaBD(sql, p); !q->eof(); q->next())
            r << q->asString(0);
        return r.join(",");
    };
    // Each run binds its own values: a text, the empty text of a null QString, NULL.
    const struct {
        TParametrosBD valores;
        QString filas;
    } casos[] = {{{1, "a"}, "1"}, {{1, QString()}, "2"}, {{1, QVariant()}, "3"}, {{3, "a"}, ""}, {{1, "a"}, "1"}};
    // The last case repeats the first, so values left over from the runs between them would show
    // up as a wrong answer.
    for (const auto& c : casos)
        EXPECT_EQ(filas(c.valores), c.filas);
    // Values of another number fail as they do on a statement prepared anew; the text reads again after.
    EXPECT_THROW(modulo.realizar_ConsultaBD(sql, {1}), EKorvex);
    EXPECT_EQ(filas({1, "a"}), "1");

    // Between two runs the file is free: another connection writes it, and the next run sees the row.
    sqlDirecto(ruta, {"INSERT INTO TDB97 VALUES (4, 'a')"});
    EXPECT_EQ(filas({1, "a"}), "1,4");
    QStringList vistas;
    const QString walk = "SELECT FLD01 FROM TDB97 WHERE FLD01 >= ? ORDER BY FLD01";
    for (int desde : {3, 1})
        modulo.recorrer_ConsultaBD(walk, {desde}, [&](const TConsultaBD& f) { vistas << f.asString(0); });
    sqlDirecto(ruta, {"DELETE FROM TDB97 WHERE FLD01 = 4"});
    modulo.recorrer_ConsultaBD(walk, {2}, [&](const TConsultaBD& f) { vistas << f.asString(0); });
    // From 3 the walk gives 3, 4; from 1 it gives 1, 2, 3, 4; once row 4 is deleted, from 2 it
    // gives 2, 3.
    EXPECT_EQ(vistas, (QStringList{"3", "4", "1", "2", "3", "4", "2", "3"}));

    // A closed connection keeps nothing: the same text reads the file connected next.
    modulo.cerrar_ConexionBD();
    // This table has the same name but a single row, 7. A statement kept from the first file would
    // give 1, 2, 3.
    sqlDirecto(tmp.file("x1Korvex2"), {"CREATE TABLE TDB97 (FLD01 INTEGER PRIMARY KEY)", "INSERT INTO TDB97 VALUES (7)"});
    modulo.crear_ConexionBD(tmp.path(), "x1Korvex2");
    vistas.clear();
    modulo.recorrer_ConsultaBD(walk, {1}, [&](const TConsultaBD& f) { vistas << f.asString(0); });
    EXPECT_EQ(vistas, QStringList{"7"});

    // The user database, whose tables change while it is connected, reads every change of columns.
    conectarNueva();
    ASSERT_TRUE(modulo.realizar_InsercionBDMant("CREATE TABLE TDB97 (FLD01 INTEGER PRIMARY KEY, FLD02 TEXT)"));
    ASSERT_TRUE(modulo.realizar_InsercionBDMant("INSERT INTO TDB97 VALUES (1, 'a')"));
    EXPECT_EQ(modulo.realizar_ConsultaBDMant("SELECT * FROM TDB97")->nombresCampos(), (QStringList{"FLD01", "FLD02"}));
    // "SELECT *" is the sharp case, as a statement kept from before could still carry the old
    // column list. The row that already existed has to show the default 'x' in the new column.
    ASSERT_TRUE(modulo.realizar_InsercionBDMant("ALTER TABLE TDB97 ADD FLD03 TEXT DEFAULT 'x'"));
    const TConsultaBDPtr q = modulo.realizar_ConsultaBDMant("SELECT * FROM TDB97");
    EXPECT_EQ(q->nombresCampos(), (QStringList{"FLD01", "FLD02", "FLD03"}));
    EXPECT_EQ(q->asString(2), "x");
}
