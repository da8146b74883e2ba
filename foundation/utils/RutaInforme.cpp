/*
 * Turns a stored report path into one that may be opened, or refuses it. The constructor resolves
 * the report folders of an installation once; confinar then normalises a path, resolves its folder
 * through a cache, follows a link at its end and compares the result with those folders. The
 * static confinar builds such an object for a single path.
 */
#include "foundation/utils/RutaInforme.h"

#include <QDir>
#include <QFileInfo>

namespace korvex {

namespace {

// The slash keeps a sibling out: /k/Reports2 starts with /k/Reports but is not inside it.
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
    return TConfinamientoInforme(instalacion).confinar(ruta);
}

TConfinamientoInforme::TConfinamientoInforme(const QString& instalacion)
{
    if (instalacion.isEmpty())
        return;
    const QString base = QDir(instalacion).absolutePath() + QLatin1Char('/');
    for (const QString& carpeta : TRutaInforme::carpetas()) {
        // A folder that does not exist resolves to an empty text and is left out; with none left,
        // confinar refuses whatever it gets.
        const QString canonica = QFileInfo(base + carpeta).canonicalFilePath();
        if (!canonica.isEmpty())
            canonicas_ << canonica;
    }
}

std::optional<QString> TConfinamientoInforme::confinar(const QString& ruta)
{
    QString r = ruta;
    r.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (r.isEmpty() || canonicas_.isEmpty() || !QDir::isAbsolutePath(r))
        return std::nullopt;
    // Compared by whole component, so a name such as a..b passes.
    if (r.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        return std::nullopt;
    const QFileInfo fichero(r);
    if (fichero.fileName().isEmpty())
        return std::nullopt;
    const QString carpeta = fichero.absolutePath();
    auto it = carpetas_.constFind(carpeta);
    // Failed lookups are cached too, as an empty text.
    if (it == carpetas_.constEnd())
        it = carpetas_.insert(carpeta, QFileInfo(carpeta).canonicalFilePath());
    if (it->isEmpty())
        return std::nullopt;
    QString destino = *it + QLatin1Char('/') + fichero.fileName();
    // A link is followed: its target must lie inside the folders too (a dangling link is refused).
    const QFileInfo info(destino);
    if (info.isSymLink()) {
        destino = info.canonicalFilePath();
        if (destino.isEmpty())
            return std::nullopt;
    }
    const QString carpetaDestino = QFileInfo(destino).absolutePath();
    for (const QString& canonica : canonicas_)
        if (bajoCarpeta(carpetaDestino, canonica))
            return destino;
    return std::nullopt;
}

} // namespace korvex
