/*
 * Fills the demo's stored reports in two passes, rows first and documents second. The SQL script
 * inserts its rows in plain text through the database module, and the same rows are then read back
 * and rewritten enciphered. After that the document tree is walked and each file goes through the
 * caller's file cipher to the same relative place below the installation. Any step that fails
 * throws, and what was already written stays.
 */
#include "tools/korvex-mkinstall/InformesDemo.h"

#include "foundation/types/EKorvex.h"
#include "tools/korvex-mkinstall/ConstructorInstalacion.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace korvex::mkinstall {

namespace {

// Reads the whole file as raw bytes, so documents reach the cipher unchanged; an empty file gives
// an empty array, not an error.
QByteArray leer(const QString& fichero)
{
    QFile f(fichero);
    if (!f.open(QIODevice::ReadOnly))
        throw EKorvex(QStringLiteral("Cannot read %1: %2").arg(fichero, f.errorString()));
    return f.readAll();
}

} // namespace

// Both `datos` and `destino` must end with a separator, since names are appended directly:
// "/inst/" and "a/b.txt" give "/inst/a/b.txt".
void escribirInformesDemo(TDataModule_BD& modulo, const TCifradoBD& cifrado,
                          const std::function<int32_t(const QByteArray&, const QString&)>& cifrarFichero,
                          const QString& datos, const QString& destino, QStringList& ficheros)
{
    const QString sql = QString::fromUtf8(leer(datos + QStringLiteral("demo/stored-reports.sql")))
                            .replace(QStringLiteral("%INSTALL%"), destino);
    for (const QString& s : separarSentencias(sql))
        if (!modulo.realizar_InsercionBDMant(s))
            throw EKorvex(QStringLiteral("Cannot write the demo stored reports: %1").arg(s.left(60)));
    // The SELECT has no filter, so every row of these tables is enciphered. They must hold only
    // plain rows here; a second run over the same rows would encipher them twice.
    for (const char* tabla : {"TDB03", "TDB05", "TDB20", "TDB28", "TDB34"}) {
        const QString t = QLatin1String(tabla);
        const TConsultaBDPtr q = modulo.realizar_ConsultaBDMant(QStringLiteral("SELECT FLD01, FLD02, FLD03, FLD05 FROM %1").arg(t));
        if (!q)
            throw EKorvex(QStringLiteral("Cannot read the demo rows of %1").arg(t));
        // The query's columns 1 to 3 are the texts and column 0 the key, which is bound last to
        // match the WHERE placeholder.
        for (; !q->eof(); q->next())
            if (!modulo.realizar_InsercionBDMant(
                    QStringLiteral("UPDATE %1 SET FLD02 = ?, FLD03 = ?, FLD05 = ? WHERE FLD01 = ?").arg(t),
                    {cifrado.encriptar(q->asString(1)), cifrado.encriptar(q->asString(2)),
                     cifrado.encriptar(q->asString(3)), q->asInteger(0)}))
                throw EKorvex(QStringLiteral("Cannot encipher the demo rows of %1").arg(t));
    }
    const QString origen = datos + QStringLiteral("demo/stored-reports");
    QDirIterator it(origen, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    QStringList relativos;
    while (it.hasNext())
        relativos << QDir(origen).relativeFilePath(it.next());
    // QDirIterator promises no order; sorting keeps the order of writing and of the report the
    // same on each run.
    relativos.sort();
    for (const QString& relativo : relativos) {
        const QString fichero = destino + relativo;
        // mkpath also succeeds when the folder already exists, so several documents can share one.
        if (!QDir().mkpath(QFileInfo(fichero).absolutePath()))
            throw EKorvex(QStringLiteral("Cannot create the folder of %1").arg(fichero));
        if (cifrarFichero(leer(origen + QLatin1Char('/') + relativo), fichero) != 1)
            throw EKorvex(QStringLiteral("Cannot write %1").arg(fichero));
        ficheros << relativo;
    }
}

} // namespace korvex::mkinstall
