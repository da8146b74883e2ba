/*
 * Finds the folders the tests read data from and start programs from, where a non-empty
 * environment variable wins over the built-in choice, and makes the scratch folder.
 */
#include "common/TestSupport.h"

#include <QCoreApplication>
#include <QDir>

namespace korvex::test {

QString sourceDir()
{
    const QByteArray env = qgetenv("KORVEX_SOURCE_DIR");
#ifdef KORVEX_SOURCE_DIR_DEFAULT
    if (env.isEmpty())
        return QStringLiteral(KORVEX_SOURCE_DIR_DEFAULT);
#endif
    return env.isEmpty() ? QString() : QString::fromLocal8Bit(env);
}

QString binDir()
{
    const QByteArray env = qgetenv("KORVEX_BIN_DIR");
    // Test programs and tools are built into the same folder.
    return env.isEmpty() ? QCoreApplication::applicationDirPath() : QString::fromLocal8Bit(env);
}

TempFolder::TempFolder() : dir_(QDir::tempPath() + "/korvex-test-XXXXXX") {}

QString TempFolder::path() const
{
    // QTemporaryDir gives its path without a closing slash, and file() appends the name directly
    // to this result.
    return dir_.path() + "/";
}

} // namespace korvex::test
