/*
 * Looks for a running program by walking the numeric entries of /proc. For each process exists()
 * first compares the target of the exe link, then the first command-line argument, both reduced by
 * baseName(), and stops at the first match.
 */
#include "platform/procprobe/ProgramWindowProbe.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace korvex::platform {

QString ProgramWindowProbe::baseName(const QString& path)
{
    // lastIndexOf gives -1 for a missing separator, so the larger index is the last separator of
    // either kind, and -1 means the path is already a bare name.
    const qsizetype corte = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return corte < 0 ? path : path.mid(corte + 1);
}

bool ProgramWindowProbe::exists(const QString& executableName)
{
    if (executableName.isEmpty())
        return false;
    const QString propio = QString::number(::getpid());
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& pid : pids) {
        bool numero = false;
        pid.toLongLong(&numero);
        if (!numero || pid == propio)
            continue;
        const QString carpeta = QStringLiteral("/proc/") + pid;
        // Empty when the link cannot be read; the command line is still tried.
        const QString exe = QFileInfo(carpeta + QStringLiteral("/exe")).symLinkTarget();
        if (!exe.isEmpty()) {
            QString nombre = baseName(exe);
            // A replaced executable reads as "name (deleted)".
            if (nombre.endsWith(QLatin1String(" (deleted)")))
                nombre.chop(10);
            if (nombre == executableName)
                return true;
        }
        QFile cmd(carpeta + QStringLiteral("/cmdline"));
        if (!cmd.open(QIODevice::ReadOnly))
            continue;
        const QByteArray linea = cmd.read(4096);
        // Arguments are separated by zero bytes; without one, everything read counts as the first
        // argument.
        const qsizetype fin = linea.indexOf('\0');
        const QString arg0 = QString::fromLocal8Bit(fin < 0 ? linea : linea.left(fin));
        if (!arg0.isEmpty() && baseName(arg0) == executableName)
            return true;
    }
    return false;
}

} // namespace korvex::platform
