#include "foundation/log/FicheroLog.h"

#include "foundation/utils/Clock.h"
#include "foundation/utils/FicheroRegular.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

#include <dirent.h>

#include <mutex>

namespace korvex {

namespace {

QString withSlash(QString path)
{
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

} // namespace

TFicheroLog::TFicheroLog(std::function<QString()> ruta) : ruta_(std::move(ruta)) {}

TFicheroLog::TFicheroLog(const QString& ruta) : TFicheroLog(std::function<QString()>([ruta] { return ruta; }))
{
}

QString TFicheroLog::carpeta() const
{
    QString base;
    try {
        base = ruta_ ? ruta_() : QString();
    } catch (...) {
        base.clear();
    }
    return withSlash(base) + QLatin1String(kCarpeta);
}

QString TFicheroLog::rutaFichero() const
{
    return carpeta() + QLatin1String(kFichero);
}

QString TFicheroLog::formatearEntrada(const QString& mensaje)
{
    const QDateTime ahora = Clock::current()->now();
    return ahora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QLatin1Char(' ') + mensaje +
           QStringLiteral("\r\n");
}

bool TFicheroLog::escribir(const QString& mensaje) noexcept
{
    try {
        return escribirLogFile(formatearEntrada(mensaje));
    } catch (...) {
        return false;
    }
}

int64_t TFicheroLog::tamanoFicheros(const QString& sFileToExamine)
{
    const QFileInfo info(sFileToExamine);
    if (!info.exists() || info.isDir())
        return -1;
    return info.size();
}

QStringList TFicheroLog::archivosDirectorio(const QString& ruta)
{
    // The file system's own order, as the directory search of the platform gave it.
    QStringList nombres;
    const QByteArray dir = QFile::encodeName(ruta);
    DIR* d = ::opendir(dir.constData());
    if (d == nullptr)
        return nombres;
    while (dirent* e = ::readdir(d)) {
        const QString nombre = QFile::decodeName(e->d_name);
        if (nombre == QLatin1String(".") || nombre == QLatin1String(".."))
            continue;
        if (QFileInfo(withSlash(ruta) + nombre).isFile())
            nombres << nombre;
    }
    ::closedir(d);
    return nombres;
}

namespace {

// Nowhere else to say it: once per place on standard error, then the entries are dropped quietly.
// Called with the writers' mutex held.
void avisarSinLog(const QString& donde, const char* motivo)
{
    static QStringList dichos;
    if (dichos.contains(donde))
        return;
    dichos << donde;
    std::fprintf(stderr, "korvex: no log is written to %s: %s\n", QFile::encodeName(donde).constData(), motivo);
}

} // namespace

bool TFicheroLog::escribirLogFile(const QString& valor) noexcept
{
    try {
        // One writer at a time inside the process, so two archivings never race.
        static std::mutex mutex;
        std::lock_guard<std::mutex> lock(mutex);

        // Only the log folder itself is made: an installation folder that does not exist is not created.
        const QString dir = carpeta();
        if (!QFileInfo(dir).isDir() && !QDir().mkdir(dir)) {
            avisarSinLog(dir, QFileInfo::exists(QDir::cleanPath(dir)) ? "a file has the folder's name"
                                                                      : "the folder cannot be created");
            return false;
        }
        const QString actual = dir + QLatin1String(kFichero);
        // Opening a FIFO for appending would block until a reader comes.
        if (!tipoNoRegular(actual).isEmpty()) {
            avisarSinLog(actual, "it is not a regular file");
            return false;
        }

        if (tamanoFicheros(actual) >= kTamanoMaximo) {
            const QStringList nombres = archivosDirectorio(dir);
            int32_t n = 1;
            while (nombres.contains(QStringLiteral("korvexTruck%1.txt").arg(n)))
                ++n;
            // A failed rename keeps the full file: the entry is appended to it and archiving is tried
            // again at the next entry.
            QFile::rename(actual, dir + QStringLiteral("korvexTruck%1.txt").arg(n));
        }

        QFile f(actual);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
            return false;
        const QByteArray bytes = (valor + QStringLiteral("\r\n\r\n")).toUtf8();
        const bool ok = f.write(bytes) == bytes.size();
        f.close();
        return ok && f.error() == QFileDevice::NoError;
    } catch (...) {
        return false;
    }
}

namespace {

std::mutex& logMutex()
{
    static std::mutex m;
    return m;
}

TFicheroLogPtr& installedLog()
{
    static TFicheroLogPtr log;
    return log;
}

} // namespace

TFicheroLogPtr ficheroLog()
{
    std::lock_guard<std::mutex> lock(logMutex());
    return installedLog();
}

void establecerFicheroLog(TFicheroLogPtr log)
{
    std::lock_guard<std::mutex> lock(logMutex());
    installedLog() = std::move(log);
}

bool escribirLog(const QString& mensaje) noexcept
{
    try {
        const TFicheroLogPtr log = ficheroLog();
        return log ? log->escribir(mensaje) : false;
    } catch (...) {
        return false;
    }
}

} // namespace korvex
