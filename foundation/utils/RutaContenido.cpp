/*
 * Turns a stored file name into the canonical path of an existing file inside a folder, or into a
 * state with its reason. nombreAceptable first refuses names by their text alone; resolver then
 * walks the components down from the canonical folder, matching each one on disk. Links are
 * resolved at the end, and the outcome is compared with the folder.
 */
#include "foundation/utils/RutaContenido.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace korvex {

namespace {

QStringList componentes(const QString& nombre)
{
    QString n = nombre;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return n.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

bool esAbsoluto(const QString& nombre)
{
    if (nombre.startsWith(QLatin1Char('/')) || nombre.startsWith(QLatin1Char('\\')))
        return true;
    // "C:..." names a drive; a colon has no place in a stored relative name either.
    return nombre.contains(QLatin1Char(':'));
}

bool dentroDe(const QString& canonica, const QString& base)
{
    // The separator keeps a sibling out: /data/img2 starts with /data/img but does not lie in it.
    return canonica == base || canonica.startsWith(base + QLatin1Char('/'));
}

} // namespace

bool TRutaContenido::nombreAceptable(const QString& nombre)
{
    if (nombre.trimmed().isEmpty() || esAbsoluto(nombre) || nombre.contains(QChar(0)))
        return false;
    // Components are compared trimmed as well, so ".. " is refused too, while a name such as
    // "a..b" passes.
    for (const QString& c : componentes(nombre))
        if (c == QLatin1String("..") || c.trimmed() == QLatin1String(".."))
            return false;
    return !componentes(nombre).isEmpty();
}

TRutaContenido TRutaContenido::resolver(const QString& carpeta, const QString& nombre)
{
    if (!nombreAceptable(nombre))
        return {Estado::Rechazada, QString(), QStringLiteral("refused file name \"%1\"").arg(nombre)};
    const QString base = QFileInfo(carpeta).canonicalFilePath();
    if (base.isEmpty())
        return {Estado::NoEncontrada, QString(), QStringLiteral("folder %1 not found").arg(carpeta)};

    QString actual = base;
    const QStringList partes = componentes(nombre);
    for (qsizetype i = 0; i < partes.size(); ++i) {
        const QString& parte = partes[i];
        // A name that is just "." ends at the folder itself and is turned down below as not a
        // file.
        if (parte == QLatin1String("."))
            continue;
        QString siguiente = actual + QLatin1Char('/') + parte;
        if (!QFileInfo::exists(siguiente)) {
            // With Img/Foto.PNG on disk, the name "img\foto.png" finds both of its parts here; the
            // first matching entry wins.
            const QStringList entradas =
                QDir(actual).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
            siguiente.clear();
            for (const QString& e : entradas) {
                if (e.compare(parte, Qt::CaseInsensitive) == 0) {
                    siguiente = actual + QLatin1Char('/') + e;
                    break;
                }
            }
            if (siguiente.isEmpty())
                return {Estado::NoEncontrada, QString(), QStringLiteral("file \"%1\" not found").arg(nombre)};
        }
        actual = siguiente;
    }
    const QFileInfo info(actual);
    // The walk may have passed through links, so only the canonical path shows where the file
    // really lies; it is empty when the target does not exist.
    const QString canonica = info.canonicalFilePath();
    if (canonica.isEmpty() || !dentroDe(canonica, base))
        return {Estado::Rechazada, QString(),
                QStringLiteral("file \"%1\" lies outside %2").arg(nombre, carpeta)};
    if (!info.isFile())
        return {Estado::NoEncontrada, QString(), QStringLiteral("\"%1\" is not a file").arg(nombre)};
    return {Estado::Encontrada, canonica, QString()};
}

} // namespace korvex
