/*
 * Checks an INI reader and writer on real files, comparing the exact bytes on disk as well as the
 * values read back. A typical test puts starting bytes at the fixture's path, acts through one or
 * more IniFile objects and reads the file again. The file has to be there before the first write,
 * because a write to a missing one is refused. The later tests go beyond one object: two threads,
 * changes made behind the object's back, a limit on file size that makes writes fail, and a child
 * process killed while writing.
 */
#include "platform/ini/IniFile.h"

#include "common/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <thread>

#include <csignal>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using korvex::IniFile;
using korvex::test::TempFolder;

namespace {

// Bytes of a literal, embedded NULs included.
template <size_t N> QByteArray bytes(const char (&s)[N])
{
    // N counts the closing NUL, hence N - 1. Building the array from a plain pointer would stop at
    // the first NUL inside the data.
    return QByteArray(s, N - 1);
}

// Truncates and rewrites in place, so an existing file keeps its inode; the test of outside
// changes relies on that. ASSERT needs a function returning void, and a failure ends only this
// helper, not the test that called it.
void escribirBytes(const QString& fichero, const QByteArray& datos)
{
    QFile f(fichero);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(datos);
}

// A file that cannot be opened reads as empty, so on its own this does not tell a missing file
// from an empty one.
QByteArray leerBytes(const QString& fichero)
{
    QFile f(fichero);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class IniFileTest : public ::testing::Test {
protected:
    TempFolder carpeta;
    // Has to stay below `carpeta`: members are initialised in the order they are declared, and
    // this one uses the folder.
    QString ruta = carpeta.file("cfg");
};

} // namespace

TEST_F(IniFileTest, MissingFileReadsEmptyAndIsNeverCreated)
{
    IniFile ini(ruta);
    EXPECT_FALSE(ini.exists());
    EXPECT_EQ(ini.readString("S", "K"), QString());
    EXPECT_TRUE(ini.readSection("S").isEmpty());
    EXPECT_FALSE(ini.writeString("S", "K", "v"));
    EXPECT_TRUE(ini.errorString().startsWith("Unable to write to " + ruta))
        << ini.errorString().toStdString();
    // Deleting from a missing file succeeds, as there is nothing to remove, while the write above
    // fails.
    EXPECT_TRUE(ini.deleteKey("S", "K"));
    EXPECT_FALSE(QFileInfo::exists(ruta));
}

TEST_F(IniFileTest, WritesAddAndReplaceWithNamesComparedWithoutCase)
{
    // An empty file is enough for writes to be accepted.
    escribirBytes(ruta, "");
    IniFile ini(ruta);
    ASSERT_TRUE(ini.writeString("Alpha", "one", "1"));
    ASSERT_TRUE(ini.writeString("Beta", "two", "2"));
    ASSERT_TRUE(ini.writeString("ALPHA", "Three", "3")); // joins the existing section
    ASSERT_TRUE(ini.writeString("alpha", "ONE", "uno")); // replaces, keeps the stored spelling
    // An empty file has no line ends to copy, so the new lines get CR LF. `Three` goes to the end
    // of its own section, before [Beta], not to the end of the file.
    EXPECT_EQ(leerBytes(ruta), "[Alpha]\r\none=uno\r\nThree=3\r\n[Beta]\r\ntwo=2\r\n");
    EXPECT_EQ(ini.readString("aLpHa", "oNe"), "uno");
    EXPECT_EQ(ini.readString("beta", "TWO"), "2");
    EXPECT_EQ(ini.readString("Beta", "one"), QString());
    EXPECT_EQ(ini.readSection("alpha"), QStringList({"one", "Three"}));
    EXPECT_EQ(ini.readSections(), QStringList({"Alpha", "Beta"}));
}

TEST_F(IniFileTest, WriteKeepsEveryUnrelatedLineByteForByte)
{
    const QByteArray antes = bytes("; comment line\n"
                                   "[A]\n"
                                   "a1 = spaced value \n"
                                   "line without equals sign\n"
                                   "\xff\xfe\x01 binary\x00 bytes=\x80\x81\n"
                                   "\n"
                                   "[B]\n"
                                   "b1=x\n"
                                   "[A]\n"
                                   "late=duplicate section");
    escribirBytes(ruta, antes);
    IniFile ini(ruta);
    EXPECT_EQ(ini.readString("A", "a1"), "spaced value");
    // The first [A] has no such key, so the search has to go on into the second one.
    EXPECT_EQ(ini.readString("A", "late"), "duplicate section"); // later section of the same name
    // Goes into the first [A], after its last line with text and before the blank line that
    // separates it from [B].
    ASSERT_TRUE(ini.writeString("A", "new", "n"));
    ASSERT_TRUE(ini.writeString("B", "b1", "y"));
    // The file ends without a line end, so one is added before [C]; it is LF, like the rest of
    // this file.
    ASSERT_TRUE(ini.writeString("C", "c1", "z"));
    const QByteArray despues = bytes("; comment line\n"
                                     "[A]\n"
                                     "a1 = spaced value \n"
                                     "line without equals sign\n"
                                     "\xff\xfe\x01 binary\x00 bytes=\x80\x81\n"
                                     "new=n\n"
                                     "\n"
                                     "[B]\n"
                                     "b1=y\n"
                                     "[A]\n"
                                     "late=duplicate section\n"
                                     "[C]\n"
                                     "c1=z\n");
    EXPECT_EQ(leerBytes(ruta), despues);
}

TEST_F(IniFileTest, ReadsAreCutAt2047CharactersWritesAreNot)
{
    escribirBytes(ruta, "[S]\n");
    IniFile ini(ruta);
    const QString largo = QString(5000, u'7');
    ASSERT_TRUE(ini.writeString("S", "K", largo));
    // Only the value returned is cut, at 2047 of its 5000 characters; the next check finds the
    // whole text on disk.
    EXPECT_EQ(ini.readString("S", "K"), largo.left(2047));
    EXPECT_TRUE(leerBytes(ruta).contains(largo.toLatin1()));
}

TEST_F(IniFileTest, DamagedFilesReadWithoutFault)
{
    const QByteArray casos[] = {
        bytes("[S]\nK=12"),                     // truncated, no line end
        bytes("[S"),                            // truncated section header
        bytes("[S]\nK"),                        // key without "="
        bytes("\x00\x01\x02[S]\x00\nK=\xff\n"), // binary garbage
        bytes("\xEF\xBB\xBF[S]\r\nK=bom\r\n"),  // byte-order mark
    };
    for (const QByteArray& datos : casos) {
        escribirBytes(ruta, datos);
        IniFile ini(ruta);
        (void)ini.readString("S", "K");
        (void)ini.readSection("S");
        // Whatever the damage, the file must still take a new key and give it back.
        ASSERT_TRUE(ini.writeString("S", "Other", "1"));
        EXPECT_EQ(ini.readString("S", "Other"), "1");
    }
    // The file still holds the last case. Finding K there shows that the byte-order mark does not
    // hide the [S] header right behind it.
    EXPECT_EQ(IniFile(ruta).readString("S", "K"), "bom");
}

TEST_F(IniFileTest, UnterminatedLastLineGetsTheFilesLineEndBeforeNewLines)
{
    escribirBytes(ruta, "[S]\r\nA=1");
    IniFile ini(ruta);
    ASSERT_TRUE(ini.writeString("T", "B", "2"));
    EXPECT_EQ(leerBytes(ruta), "[S]\r\nA=1\r\n[T]\r\nB=2\r\n");
}

TEST_F(IniFileTest, RefusesWhatCannotBeStoredOnOneLine)
{
    escribirBytes(ruta, "[S]\nK=old\n");
    IniFile ini(ruta);
    // Stored as it is, this value would spill over into a new header and a second K line.
    EXPECT_FALSE(ini.writeString("S", "K", "a\n[S]\nK=injected"));
    // The line would be K=x=v, which reads back as key K with the value x=v.
    EXPECT_FALSE(ini.writeString("S", "K=x", "v"));
    EXPECT_FALSE(ini.writeString("S]", "K", "v"));
    EXPECT_FALSE(ini.writeString("S", "", "v"));
    EXPECT_EQ(leerBytes(ruta), "[S]\nK=old\n");
}

TEST_F(IniFileTest, DeleteRemovesEveryOccurrenceAndKeepsTheRest)
{
    escribirBytes(ruta, "[S]\nK=1\nL=2\n[s]\nk=3\n[T]\nK=4\n");
    IniFile ini(ruta);
    ASSERT_TRUE(ini.deleteKey("S", "K"));
    // K goes from both [S] and [s], but not from [T]. The header of [s] stays even though its
    // section is now empty.
    EXPECT_EQ(leerBytes(ruta), "[S]\nL=2\n[s]\n[T]\nK=4\n");
    ASSERT_TRUE(ini.deleteKey("S", "absent"));
    EXPECT_EQ(leerBytes(ruta), "[S]\nL=2\n[s]\n[T]\nK=4\n");
}

TEST_F(IniFileTest, WriteKeepsPermissionsAndFollowsSymbolicLinks)
{
    const QString real = carpeta.file("real");
    escribirBytes(real, "[S]\n");
    // Owner-only rights are likely to differ from those a newly created file would get, so a
    // replacement that forgot to copy them would show up.
    QFile::setPermissions(real, QFile::ReadOwner | QFile::WriteOwner);
    const QFile::Permissions antes = QFile::permissions(real);
    ASSERT_TRUE(QFile::link(real, ruta));
    IniFile ini(ruta);
    ASSERT_TRUE(ini.writeString("S", "K", "v"));
    // A rename onto the link's own name would turn the link into a plain file and leave the real
    // one out of date.
    EXPECT_TRUE(QFileInfo(ruta).isSymLink());
    EXPECT_EQ(leerBytes(real), "[S]\nK=v\n");
    EXPECT_EQ(QFile::permissions(real), antes);
}

TEST_F(IniFileTest, ReadOnlyFileRefusesTheWriteAndStaysAsItWas)
{
    escribirBytes(ruta, "[S]\nK=1\n");
    // Replacing a file by renaming another over it needs rights on the folder, not on the file, so
    // the refusal cannot be left to the rename.
    QFile::setPermissions(ruta, QFile::ReadOwner);
    IniFile ini(ruta);
    EXPECT_FALSE(ini.writeString("S", "K", "2"));
    EXPECT_EQ(ini.errorString(), "Unable to write to " + ruta);
    EXPECT_EQ(ini.readString("S", "K"), "1");
}

TEST_F(IniFileTest, ConcurrentWritersLoseNoKey)
{
    escribirBytes(ruta, "[S]\n");
    constexpr int kPorHilo = 40;
    // Each thread has its own object, so nothing in memory is shared between them. Every write
    // reads the file, changes it and stores it again; unless the whole sequence excludes the other
    // writer, one thread would store a copy that lacks the key the other has just added.
    auto escritor = [&](const QString& prefijo) {
        IniFile ini(ruta);
        for (int i = 0; i < kPorHilo; ++i)
            ASSERT_TRUE(ini.writeString("S", prefijo + QString::number(i), QString::number(i)));
    };
    std::thread a(escritor, QStringLiteral("a")), b(escritor, QStringLiteral("b"));
    a.join();
    b.join();
    IniFile ini(ruta);
    // 40 keys from each thread, 80 in all; the prefixes a and b keep them from overwriting each
    // other.
    EXPECT_EQ(ini.readSection("S").size(), 2 * kPorHilo);
    for (int i = 0; i < kPorHilo; ++i) {
        EXPECT_EQ(ini.readString("S", "a" + QString::number(i)), QString::number(i));
        EXPECT_EQ(ini.readString("S", "b" + QString::number(i)), QString::number(i));
    }
}

TEST_F(IniFileTest, RandomBytesNeverBreakReadsOrWrites)
{
    uint32_t semilla = 12345;
    auto aleatorio = [&semilla] {
        // A small generator with a fixed seed, so each run tries the same 200 files. The upper
        // half is used because the low bits of such a generator repeat after a short cycle.
        semilla = semilla * 1103515245u + 12345u;
        return semilla >> 16;
    };
    const char alfabeto[] = "[]=;\r\n \x00\xff\x80Sk";
    for (int vuelta = 0; vuelta < 200; ++vuelta) {
        QByteArray datos;
        const int largo = int(aleatorio() % 200);
        // Odd rounds take any byte. Even rounds draw from the alphabet, where brackets, equals
        // signs and line ends are frequent enough to form headers and keys. The alphabet holds a
        // NUL, so its length comes from sizeof, less the closing one.
        for (int i = 0; i < largo; ++i)
            datos += vuelta % 2 ? char(aleatorio() & 0xFF) : alfabeto[aleatorio() % (sizeof alfabeto - 1)];
        escribirBytes(ruta, datos);
        IniFile ini(ruta);
        (void)ini.readString("S", "k");
        (void)ini.readSections();
        if (vuelta % 10 != 0)
            continue; // a write on every tenth file is enough to catch a broken rewrite
        ASSERT_TRUE(ini.writeString("Nueva", "clave", "valor"));
        EXPECT_EQ(ini.readString("NUEVA", "CLAVE"), "valor");
        // At most 24 bytes more: [Nueva] with CR LF is 9, clave=valor with CR LF is 13, and 2 more
        // may be needed to end an unterminated last line.
        EXPECT_LE(leerBytes(ruta).size(), datos.size() + 24);
    }
}

// The parsed file is kept between reads only while it is unchanged: every kind of change by another
// program is seen by the next read.
TEST_F(IniFileTest, EveryChangeOfTheFileIsSeenByTheNextRead)
{
    escribirBytes(ruta, "[S]\r\nK=uno\r\n");
    IniFile ini(ruta);
    ASSERT_EQ(ini.readString("S", "K"), "uno");
    EXPECT_EQ(ini.readString("S", "K"), "uno");

    // Rewritten in place with the same size, the modification time put back as it was.
    struct stat antes {};
    // Taken before the rewrite, to put the times back afterwards.
    ASSERT_EQ(::stat(QFile::encodeName(ruta).constData(), &antes), 0);
    escribirBytes(ruta, "[S]\r\nK=dos\r\n");
    const struct timespec tiempos[2] = {antes.st_atim, antes.st_mtim};
    // Size, inode and modification time now all match the old file. What still differs is the
    // status change time, which utimensat cannot set and itself updates, so a cache that checked
    // only the other three would return "uno".
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(ruta).constData(), tiempos, 0), 0);
    EXPECT_EQ(ini.readString("S", "K"), "dos");

    // Replaced by another file (another inode).
    escribirBytes(ruta + ".nuevo", "[S]\r\nK=tres\r\nL=x\r\n");
    ASSERT_EQ(::rename(QFile::encodeName(ruta + ".nuevo").constData(), QFile::encodeName(ruta).constData()), 0);
    EXPECT_EQ(ini.readString("S", "K"), "tres");
    EXPECT_EQ(ini.readSection("S"), (QStringList{"K", "L"}));

    // Another object's write, and this object's own.
    IniFile otro(ruta);
    ASSERT_TRUE(otro.writeString("S", "K", "cuatro"));
    // `ini` still has the earlier contents parsed, so it must notice a write that went through
    // `otro`; two lines below, the roles are swapped.
    EXPECT_EQ(ini.readString("S", "K"), "cuatro");
    ASSERT_TRUE(ini.writeString("S", "K", "cinco"));
    EXPECT_EQ(otro.readString("S", "K"), "cinco");

    // Gone, then a FIFO under its name: empty, without blocking.
    ASSERT_TRUE(QFile::remove(ruta));
    EXPECT_EQ(ini.readString("S", "K"), QString());
    // Opening a FIFO to read normally waits for a writer, and there is none here, so a plain open
    // would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(ruta).constData(), 0644), 0);
    EXPECT_EQ(ini.readString("S", "K"), QString());
    EXPECT_FALSE(ini.valueExists("S", "K"));
    EXPECT_FALSE(ini.writeString("S", "K", "seis"));
}

namespace {

// The largest file this process may write, for as long as it lives (a write beyond it fails with EFBIG
// instead of raising SIGXFSZ).
class LimiteFichero {
public:
    // Saves the old limit and handler, then ignores the signal before lowering the limit; in the
    // other order, a write between the two steps could end the process. The limit applies to the
    // whole process, so an instance should live only around the call under test.
    explicit LimiteFichero(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &antes_);
        anterior_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit r = antes_;
        // Only the soft limit is lowered, which lets the destructor raise it again without special
        // rights.
        r.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &r);
    }
    ~LimiteFichero()
    {
        ::setrlimit(RLIMIT_FSIZE, &antes_);
        std::signal(SIGXFSZ, anterior_);
    }

private:
    rlimit antes_{};
    void (*anterior_)(int) = nullptr;
};

// A mix of cases in one batch: new sections, new keys in an existing section and, through nullopt,
// a removal. The two 200-character values make the new file much longer than the old one, giving
// many places to cut it.
const std::vector<IniFile::Change> kCambios = {
    {"CFG_S2", "CFG_S2.1", QString("003003")},  {"CFG_S9", "CFG_S9.28", QString("000")},
    {"CFG_S9", "CFG_S9.37", QString("000")},     {"CFG_S1", "CFG_S1.9", std::nullopt},
    {"CFG_S12", "CFG_S12.1", QString(200, 'x')}, {"CFG_S12", "CFG_S12.2", QString(200, 'y')},
};

} // namespace

TEST_F(IniFileTest, SeveralChangesAreOneReplacementThatAFailingWriteLeavesWhollyUndone)
{
    const QByteArray viejo = bytes("[CFG_S1]\r\nCFG_S1.1=001\r\nCFG_S1.9=7\r\n[CFG_S9]\r\nCFG_S9.1=002\r\n");
    escribirBytes(ruta, viejo);
    // Run once without a limit to get the complete result that the limited runs are compared with.
    ASSERT_TRUE(IniFile(ruta).applyChanges(kCambios));
    const QByteArray nuevo = leerBytes(ruta);
    EXPECT_EQ(nuevo, bytes("[CFG_S1]\r\nCFG_S1.1=001\r\n[CFG_S9]\r\nCFG_S9.1=002\r\nCFG_S9.28=000\r\nCFG_S9.37=000\r\n"
                           "[CFG_S2]\r\nCFG_S2.1=003003\r\n[CFG_S12]\r\nCFG_S12.1=") +
                         QByteArray(200, 'x') + "\r\nCFG_S12.2=" + QByteArray(200, 'y') + "\r\n");
    // The write fails at every length the new file could be cut at: the file is the old one each time.
    for (qsizetype limite = 0; limite <= nuevo.size(); ++limite) {
        SCOPED_TRACE(limite);
        // Must come before the limit is set, or this helper's own write would be cut short too.
        escribirBytes(ruta, viejo);
        IniFile f(ruta);
        bool hecho = false;
        {
            // The inner braces lift the limit before the checks, so that reading back and any test
            // output run under normal conditions.
            LimiteFichero l(static_cast<rlim_t>(limite));
            hecho = f.applyChanges(kCambios);
        }
        // The limit allows a file of exactly that length, so only the last run, with 540,
        // succeeds.
        EXPECT_EQ(hecho, limite == nuevo.size());
        EXPECT_EQ(leerBytes(ruta), hecho ? nuevo : viejo);
        if (!hecho) {
            EXPECT_EQ(f.errorString(), "Unable to write to " + ruta);
        }
        // No half-written file is left beside it.
        EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files), QStringList{"cfg"});
    }
}

TEST_F(IniFileTest, AWriterKilledInTheMiddleOfTheReplacementLeavesTheOldFile)
{
    const QByteArray viejo = bytes("[CFG_S1]\nCFG_S1.1=001\n");
    escribirBytes(ruta, viejo);
    const pid_t hijo = ::fork();
    ASSERT_GE(hijo, 0);
    // The child has to end inside this block. Leaving through _exit keeps it from running the rest
    // of the tests or the fixture's clean-up on files the parent still uses.
    if (hijo == 0) {
        // Killed the moment its write passes 40 bytes, halfway through the new file.
        std::signal(SIGXFSZ, [](int) { ::raise(SIGKILL); });
        rlimit r{};
        ::getrlimit(RLIMIT_FSIZE, &r);
        // The new file is over 400 bytes long, so the limit is certain to be reached. SIGKILL
        // cannot be caught, so no clean-up code of the writer gets to run.
        r.rlim_cur = 40;
        ::setrlimit(RLIMIT_FSIZE, &r);
        IniFile(ruta).applyChanges(kCambios);
        ::_exit(0);
    }
    int estado = 0;
    ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
    // If the child had finished normally, it would have left with status 0 and this check would
    // fail, so the test cannot pass without the kill having happened.
    ASSERT_TRUE(WIFSIGNALED(estado));
    EXPECT_EQ(WTERMSIG(estado), SIGKILL);
    EXPECT_EQ(leerBytes(ruta), viejo);
    // The next write is whole.
    ASSERT_TRUE(IniFile(ruta).applyChanges(kCambios));
    // Whatever the killed writer left behind, be it a lock or a partial file, must not get in the
    // way of the next one.
    EXPECT_EQ(IniFile(ruta).readString("CFG_S2", "CFG_S2.1"), "003003");
    EXPECT_FALSE(IniFile(ruta).valueExists("CFG_S1", "CFG_S1.9"));
}
