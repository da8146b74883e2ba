/*
 * Installs the VIN database and the decoder's data folder and records both in the installation
 * report. The database goes through the general reference-database builder, then is opened again
 * to count its rows; the decoder's files are copied as they are, without enciphering. Failures to
 * read, build or copy throw, while a failed count only yields 0.
 */
#include "tools/korvex-mkinstall/InstalacionVIN.h"

#include "foundation/types/EKorvex.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

namespace korvex::mkinstall {

namespace {

QString leer(const QString& fichero)
{
    QFile f(fichero);
    if (!f.open(QIODevice::ReadOnly))
        throw EKorvex(QStringLiteral("Cannot read %1: %2").arg(fichero, f.errorString()));
    return QString::fromUtf8(f.readAll());
}

// Counts the rows of WMI through a connection of its own, for the report only: if the file can't
// be opened or the query fails, the result is 0 and no error is raised.
int64_t filasWMI(const QString& fichero)
{
    // Qt connection names are global to the process, and adding one under a name in use replaces
    // the old one; the UUID prevents such a clash.
    const QString nombre =
        QStringLiteral("korvex-mkinstall-vin-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    // The inner block destroys the query and the database handle before removeDatabase runs; Qt
    // warns that the connection is still in use if either is alive then.
    int64_t n = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
        db.setDatabaseName(fichero);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT COUNT(*) FROM WMI")) && q.next())
                n = q.value(0).toLongLong();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(nombre);
    return n;
}

} // namespace

// The schema text is parsed here, so its "-- enc" marks decide which columns `cifrar` is applied
// to.
void construirBDVIN(const QString& fichero, const QString& esquema, const QStringList& contenidos,
                    const TCifrador& cifrar)
{
    construirBDReferencia(fichero, TEsquemaReferencia::leer(esquema), contenidos, cifrar);
}

QStringList copiarVinPOWER(const QString& origen, const QString& destino)
{
    const QDir dirOrigen(origen);
    if (!dirOrigen.exists())
        throw EKorvex(QStringLiteral("No VIN decoder data in %1").arg(origen));
    if (!QDir().mkpath(destino))
        throw EKorvex(QStringLiteral("Cannot create %1").arg(destino));
    QStringList copiados;
    for (const QFileInfo& f : dirOrigen.entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Name)) {
        const QString objetivo = QDir(destino).filePath(f.fileName());
        // QFile::copy never overwrites, so an earlier copy has to go first. If the removal fails,
        // the copy fails too and throws.
        QFile::remove(objetivo);
        if (!QFile::copy(f.absoluteFilePath(), objetivo))
            throw EKorvex(QStringLiteral("Cannot copy %1 to %2").arg(f.absoluteFilePath(), objetivo));
        copiados << f.fileName();
    }
    // A source folder without plain files counts as an error, just like a missing one, though
    // `destino` has been created by then.
    if (copiados.isEmpty())
        throw EKorvex(QStringLiteral("No VIN decoder data in %1").arg(origen));
    return copiados;
}

void instalarVIN(const QString& datos, const QString& destino, const TCifrador& cifrar,
                 TInformeInstalacion& informe)
{
    const QString fichero = destino + QLatin1String(kNombreBDVIN);
    construirBDVIN(fichero, leer(datos + QStringLiteral("schema/vin.sql")),
                   {leer(datos + QStringLiteral("demo/vin.sql"))}, cifrar);
    // The count has to follow the build, as it reads the finished file.
    informe.filasReferencia[QLatin1String(kNombreBDVIN)][QStringLiteral("WMI")] = filasWMI(fichero);
    informe.ficheros << QLatin1String(kNombreBDVIN);
    // Copied names come back bare, so the folder is put in front to make them relative to the
    // installation: "a.dat" is reported as "VinPOWER/a.dat".
    for (const QString& f :
         copiarVinPOWER(datos + QStringLiteral("demo/VinPOWER"), destino + QLatin1String(kCarpetaVinPOWER)))
        informe.ficheros << QLatin1String(kCarpetaVinPOWER) + QLatin1Char('/') + f;
}

} // namespace korvex::mkinstall
