/*
 * Tells regular files from other things in two ways: by path, for callers that open the file
 * themselves, and on an open descriptor. The path check can go stale before the open, while
 * abrirFicheroRegular judges the very object it then reads. Both turn the file mode into text
 * through tipoDe, where an empty string means a regular file.
 */
#include "foundation/utils/FicheroRegular.h"

#include "foundation/log/FicheroLog.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvex {

namespace {

QString tipoDe(mode_t modo)
{
    if (S_ISREG(modo))
        return QString();
    if (S_ISFIFO(modo))
        return QStringLiteral("a FIFO");
    if (S_ISDIR(modo))
        return QStringLiteral("a folder");
    if (S_ISCHR(modo) || S_ISBLK(modo))
        return QStringLiteral("a device");
    if (S_ISSOCK(modo))
        return QStringLiteral("a socket");
    return QStringLiteral("not a regular file");
}

} // namespace

QString tipoNoRegular(const QString& ruta)
{
    struct stat st {};
    // A failed stat counts as no objection, so the caller's own open must still handle the
    // failure.
    if (::stat(QFile::encodeName(ruta).constData(), &st) != 0)
        return QString();
    return tipoDe(st.st_mode);
}

QString motivoNoRegular(const QString& ruta, const QString& tipo)
{
    return QStringLiteral("%1 is %2, not a regular file").arg(ruta, tipo);
}

bool admitirFichero(const QString& ruta, const QString& que)
{
    const QString tipo = tipoNoRegular(ruta);
    if (tipo.isEmpty())
        return true;
    escribirLog(QStringLiteral("ERROR --> %1 %2; not opened").arg(que, motivoNoRegular(ruta, tipo)));
    return false;
}

bool abrirFicheroRegular(QFile& f, const QString& ruta, QString& error)
{
    // O_NONBLOCK lets the open of a FIFO without a writer return instead of hanging; O_CLOEXEC
    // keeps the descriptor out of programs executed later.
    const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = motivoNoRegular(ruta, tipoDe(st.st_mode));
        ::close(fd);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        error = f.errorString();
        return false;
    }
    return true;
}

} // namespace korvex
