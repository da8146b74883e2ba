/*
 * Brings the trace folder back under a size limit by renaming, starting with the oldest files. The
 * folder is listed again for each pass, so files already renamed no longer match the pattern.
 */
#include "host/startup/LimpiezaTrazas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace korvex {

int32_t TLimpiezaTrazas::siguienteLimite(int32_t limite)
{
    if (limite == 2)
        return 1;
    if (limite == 1)
        return 0;
    if (limite <= 0)
        return -1;
    return limite - 2;
}

QStringList TLimpiezaTrazas::limpiar(const QString& carpeta, const QDateTime& ahora)
{
    QStringList renombrados;
    const QDir dir(carpeta);
    auto trazas = [&] {
        return dir.entryInfoList({QStringLiteral("*.vtrx")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    };
    // Whole kilobytes, rounded down: a file of 1023 bytes counts as 0.
    auto kb = [](const QFileInfo& f) { return f.size() / 1024; };
    int64_t total = 0;
    for (const QFileInfo& f : trazas())
        total += kb(f);
    int64_t movido = 0;
    // The size is tested between passes only, so a pass that has begun renames each file old
    // enough, even once the rest would fit.
    for (int32_t limite = kPrimerLimiteDias; limite >= 0 && total - movido > kLimiteKB;
         limite = siguienteLimite(limite)) {
        for (const QFileInfo& f : trazas()) {
            // Whole days between the last write and now.
            const int64_t dias = f.lastModified().secsTo(ahora) / 86400;
            if (dias < limite)
                continue;
            const QString destino = f.absoluteFilePath() + QStringLiteral("_log");
            if (QFileInfo::exists(destino) || !QFile::rename(f.absoluteFilePath(), destino))
                continue;
            movido += kb(f);
            renombrados << f.fileName();
        }
    }
    return renombrados;
}

} // namespace korvex
