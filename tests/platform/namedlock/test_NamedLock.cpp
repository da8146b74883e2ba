// Named locks between processes and within one.
#include "platform/namedlock/NamedLock.h"

#include "common/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using korvex::platform::NamedLock;

namespace {

class NamedLocks : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString p = carpeta.path();
        p.chop(1);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(p));
    }
    void TearDown() override { qunsetenv("XDG_RUNTIME_DIR"); }
    korvex::test::TempFolder carpeta;
};

} // namespace

TEST_F(NamedLocks, TwoHoldersExcludeEachOtherEvenInOneProcess)
{
    NamedLock a("LQT");
    NamedLock b("LQT");
    EXPECT_FALSE(NamedLock::isHeld("LQT"));
    ASSERT_TRUE(a.tryLock());
    EXPECT_TRUE(a.locked());
    EXPECT_FALSE(b.tryLock());
    EXPECT_TRUE(NamedLock::isHeld("LQT"));
    // Another name is another lock.
    EXPECT_FALSE(NamedLock::isHeld("BBDD"));
    a.unlock();
    EXPECT_FALSE(NamedLock::isHeld("LQT"));
    EXPECT_TRUE(b.tryLock());
    EXPECT_TRUE(NamedLock::isHeld("LQT"));
}

TEST_F(NamedLocks, TheLockFilesLiveInTheUsersRuntimeFolder)
{
    NamedLock a("BRENVIK_WORKFLOW_MUTEX");
    ASSERT_TRUE(a.tryLock());
    const QString carpetaLocks = carpeta.path() + "korvex";
    EXPECT_EQ(QString::fromStdString(NamedLock::folder()), carpetaLocks);
    EXPECT_TRUE(QFile::exists(carpetaLocks + "/BRENVIK_WORKFLOW_MUTEX.lock"));
    EXPECT_EQ(QFileInfo(carpetaLocks).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
}

TEST_F(NamedLocks, ANameThatIsNoFileNameCanNeverBeTaken)
{
    for (const char* nombre : {"", "../LQT", "a/b", "LQT.lock", "with space"}) {
        NamedLock l(nombre);
        EXPECT_FALSE(l.tryLock()) << nombre;
        EXPECT_TRUE(NamedLock::isHeld(nombre)) << nombre;
    }
}

namespace {

std::vector<std::string>& avisos()
{
    static std::vector<std::string> a;
    return a;
}

// Without a runtime folder the locks live under the home folder, here a scratch one; the log lines
// are collected.
class NamedLocksSinRuntime : public ::testing::Test {
protected:
    void SetUp() override
    {
        antes_ = qgetenv("HOME");
        QString p = inicio.path();
        p.chop(1);
        qputenv("HOME", QFile::encodeName(p));
        qunsetenv("XDG_RUNTIME_DIR");
        avisos().clear();
        NamedLock::setAviso([](const std::string& l) { avisos().push_back(l); });
    }
    void TearDown() override
    {
        NamedLock::setAviso(nullptr);
        qputenv("HOME", antes_);
    }
    std::string carpeta() const { return inicio.file(".korvex-locks").toStdString(); }
    korvex::test::TempFolder inicio;
    QByteArray antes_;
};

} // namespace

TEST_F(NamedLocksSinRuntime, TheFolderIsTheUsersOwnUnderTheHomeFolder)
{
    NamedLock a("LQT");
    ASSERT_TRUE(a.tryLock());
    EXPECT_EQ(NamedLock::folder(), carpeta());
    struct stat st {};
    ASSERT_EQ(::lstat(carpeta().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    EXPECT_EQ(st.st_uid, ::geteuid());
    // A lock that reads as held says so.
    EXPECT_TRUE(NamedLock::isHeld("LQT"));
    EXPECT_EQ(avisos(), std::vector<std::string>{"INFO --> named lock " + carpeta() + "/LQT.lock is held by another holder"});
}

TEST_F(NamedLocksSinRuntime, AFolderSomeoneElseCouldHaveMadeIsRefused)
{
    struct Caso {
        const char* nombre;
        std::function<bool(const std::string&)> preparar; // false: this user cannot make the case
        std::string motivo;
    };
    const std::vector<Caso> casos = {
        {"another user's folder",
         [](const std::string& c) {
             // Only the superuser can give a folder away.
             return ::geteuid() == 0 && ::mkdir(c.c_str(), 0700) == 0 && ::chown(c.c_str(), 65534, 65534) == 0;
         },
         "belongs to user 65534, not to this user (" + std::to_string(::geteuid()) + ")"},
        {"open to others", [](const std::string& c) { return ::mkdir(c.c_str(), 0700) == 0 && ::chmod(c.c_str(), 0777) == 0; },
         "is open to other users (mode 0777, not 0700)"},
        {"a link to a folder", [](const std::string& c) { return ::symlink("/tmp", c.c_str()) == 0; },
         "is a link, not a folder"},
        {"a file", [](const std::string& c) { return ::close(::open(c.c_str(), O_CREAT | O_WRONLY, 0600)) == 0; },
         "is not a folder"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A link is removed as a link first: removing it recursively would empty the folder it points to.
        QFile::remove(QString::fromStdString(carpeta()));
        QDir(QString::fromStdString(carpeta())).removeRecursively();
        // A case this user cannot make (another user's folder, for anyone but the superuser) is left out.
        if (!c.preparar(carpeta()))
            continue;
        avisos().clear();
        NamedLock a("LQT");
        EXPECT_FALSE(a.tryLock());
        // Nobody may assume the lock is free.
        EXPECT_TRUE(NamedLock::isHeld("LQT"));
        const std::string linea = "ERROR --> named locks: the folder " + carpeta() + " " + c.motivo + "; no lock is taken there";
        EXPECT_EQ(avisos(), (std::vector<std::string>{linea, linea}));
        // Nothing was made inside it.
        EXPECT_FALSE(QFile::exists(QString::fromStdString(carpeta() + "/LQT.lock")));
    }
}
