// Named locks between processes and within one.
#include "platform/namedlock/NamedLock.h"

#include "common/TestSupport.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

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
