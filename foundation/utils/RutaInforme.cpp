#include "foundation/utils/RutaInforme.h"

#include <QDir>
#include <QFileInfo>

namespace korvex {

namespace {

bool bajoCarpeta(const QString& ruta, const QString& carpeta)
{
    return ruta == carpeta || ruta.startsWith(carpeta + QLatin1Char('/'));
}

} // namespace

QStringList TRutaInforme::carpetas()
{
    return {QStringLiteral("Reports/"), QStringLiteral("Service Reports/"), QStringLiteral("LQT Reports/"),
            QStringLiteral("Repair Times Reports/"), QStringLiteral("Repair Orders/")};
}

std::optional<QString> TRutaInforme::confinar(const QString& instalacion, const QString& ruta)
{
    QString r = ruta;
    r.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (r.isEmpty() || instalacion.isEmpty() || !QDir::isAbsolutePath(r))
        return std::nullopt;
    if (r.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        return std::nullopt;
    const QFileInfo fichero(r);
    if (fichero.fileName().isEmpty())
        return std::nullopt;
    const QString carpetaFichero = QFileInfo(fichero.absolutePath()).canonicalFilePath();
    if (carpetaFichero.isEmpty())
        return std::nullopt;
    QString destino = carpetaFichero + QLatin1Char('/') + fichero.fileName();
    // A link is followed: its target must lie inside the folders too (a dangling link is refused).
    if (QFileInfo(destino).isSymLink()) {
        destino = QFileInfo(destino).canonicalFilePath();
        if (destino.isEmpty())
            return std::nullopt;
    }
    const QString base = QDir(instalacion).absolutePath() + QLatin1Char('/');
    for (const QString& carpeta : carpetas()) {
        const QString canonica = QFileInfo(base + carpeta).canonicalFilePath();
        if (!canonica.isEmpty() && bajoCarpeta(QFileInfo(destino).absolutePath(), canonica))
            return destino;
    }
    return std::nullopt;
}

} // namespace korvex
