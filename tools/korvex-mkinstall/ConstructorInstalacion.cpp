/*
 * Builds a demo installation folder from plain source data: folders, runtime library, keys,
 * databases, content files, templates and settings. construirInstalacion drives the sequence, and
 * its order matters: the key file is written first, the cipher is created from the destination
 * folder, and the later steps encipher through that one object. Reference databases are loaded as
 * plain SQL and then enciphered column by column, guided by "-- enc" marks in the schema text,
 * while the user databases get their tables from TDataModule_BD and a fixed column list. A
 * TInformeInstalacion travels through the steps and collects what was written. Failures are raised
 * as EKorvex and end the build at that point. construirBDUsuario repeats only the user database
 * step on a folder that already holds its key file.
 */
#include "tools/korvex-mkinstall/ConstructorInstalacion.h"
#include "tools/korvex-mkinstall/InformesDemo.h"
#include "tools/korvex-mkinstall/InstalacionVIN.h"

#include "foundation/database/ActualizacionBDMant.h"
#include "foundation/database/DataModule_BD.h"
#include "foundation/records/DatosEmpresa.h"
#include "foundation/records/GestionDatosEmpresa.h"
#include "foundation/types/EKorvex.h"
#include "foundation/cipher/FicheroClaves.h"
#include "foundation/settings/GestionCFG.h"
#include "foundation/cipher/Unit_Encriptacion.h"
#include "foundation/template/gXML.h"
#include "platform/maker/vci_connection/TablaPuertos.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>
#include <QUuid>

#include <map>

namespace korvex::mkinstall {

namespace {

// Paths relative to the installation folder. The library path must stay inside kRuntime, because
// construirInstalacion creates only that folder before copying the library into it.
struct TCarpetas {
    static constexpr const char* kRuntime = "SYS_SGL";
    static constexpr const char* kBibliotecaRuntime = "SYS_SGL/libXELN_X0S_SGL.so";
};

// Decodes the whole file as UTF-8. The file is opened without text translation, so a carriage
// return before each newline survives; the line-based readers below remove it by trimming.
QString leerTexto(const QString& fichero)
{
    QFile f(fichero);
    if (!f.open(QIODevice::ReadOnly))
        throw EKorvex(QStringLiteral("Cannot read %1: %2").arg(fichero, f.errorString()));
    return QString::fromUtf8(f.readAll());
}

// Returns the content undecoded, for images, XML and files that must be copied or enciphered byte
// for byte.
QByteArray leerBytes(const QString& fichero)
{
    QFile f(fichero);
    if (!f.open(QIODevice::ReadOnly))
        throw EKorvex(QStringLiteral("Cannot read %1: %2").arg(fichero, f.errorString()));
    return f.readAll();
}

// Lets callers append a relative name directly: "data" becomes "data/", and "data/" stays as it
// is. An empty path becomes "/", the root folder, so callers have to rule out an empty path first
// if that matters.
QString conBarra(QString ruta)
{
    if (!ruta.endsWith(QLatin1Char('/')))
        ruta += QLatin1Char('/');
    return ruta;
}

// One SQLite connection of its own for the builder, closed and removed on scope exit.
class ConexionPropia {
public:
    // Qt registers connections in a process-wide table by name, and adding a second one under the
    // same name replaces the first. The random UUID keeps simultaneous or successive instances
    // apart.
    explicit ConexionPropia(const QString& fichero)
        : nombre_(QStringLiteral("korvex-mkinstall-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre_);
        db.setDatabaseName(fichero);
        if (!db.open())
            throw EKorvex(QStringLiteral("Cannot create %1: %2").arg(fichero, db.lastError().text()));
    }
    ~ConexionPropia()
    {
        {
            // The inner block destroys this handle before removeDatabase runs, since Qt warns and
            // leaves queries unusable if a connection is removed while a QSqlDatabase still refers
            // to it. The false argument keeps the lookup from reopening the connection just to
            // close it.
            QSqlDatabase db = QSqlDatabase::database(nombre_, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(nombre_);
    }
    // Handles returned here share the one connection. They, and the queries made from them, must
    // be declared after the ConexionPropia object so that they are destroyed before it.
    QSqlDatabase db() const { return QSqlDatabase::database(nombre_, false); }

private:
    QString nombre_;
};

// Runs one statement and turns a failure into an exception naming the origin. The statement is cut
// to 200 characters so that a long INSERT does not swamp the message.
void ejecutar(QSqlDatabase& db, const QString& sentencia, const QString& origen)
{
    QSqlQuery q(db);
    if (!q.exec(sentencia))
        throw EKorvex(QStringLiteral("%1: %2 in: %3").arg(origen, q.lastError().text(), sentencia.left(200)));
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Schema

TEsquemaReferencia TEsquemaReferencia::leer(const QString& sql)
{
    // Reads the schema line by line with one piece of state: actual is null outside a table and
    // points to the current table inside one. The full text is kept too, because
    // construirBDReferencia executes it, while the parsed tables only tell it what to encipher.
    TEsquemaReferencia esquema;
    esquema.sql_ = sql;
    // The opening parenthesis has to be on the same line as CREATE TABLE and directly after the
    // name. "CREATE TABLE IF NOT EXISTS T (" does not match, and its columns would go unnoticed.
    static const QRegularExpression inicio(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+([A-Za-z0-9_]+)\\s*\\("),
                                           QRegularExpression::CaseInsensitiveOption);
    // A column is recognised by two leading words, name and type. From "FLD02 VARCHAR(20)" it
    // captures FLD02 and VARCHAR.
    static const QRegularExpression columna(QStringLiteral("^\\s*([A-Za-z0-9_]+)\\s+([A-Za-z]+)"));
    // Points into esquema.tablas_. Adding a table could move the stored ones, but push_back runs
    // only while this pointer is null, so it is not left dangling.
    Tabla* actual = nullptr;
    for (const QString& linea : sql.split(QLatin1Char('\n'))) {
        if (!actual) {
            const QRegularExpressionMatch m = inicio.match(linea);
            if (m.hasMatch()) {
                esquema.tablas_.push_back(Tabla{m.captured(1), {}, {}});
                actual = &esquema.tablas_.back();
            }
            // The rest of the opening line is ignored, so columns must start on the following line
            // to be seen.
            continue;
        }
        // The line is split at the first "--": the part before it is parsed as code and the part
        // after it is the mark. "FLD02 TEXT, -- enc" gives the code "FLD02 TEXT, " and the comment
        // "enc".
        const QString codigo = linea.section(QStringLiteral("--"), 0, 0);
        const QString comentario = linea.contains(QStringLiteral("--"))
                                       ? linea.section(QStringLiteral("--"), 1).trimmed()
                                       : QString();
        const QRegularExpressionMatch m = columna.match(codigo);
        // "PRIMARY KEY (FLD01)" has the same two-word shape as a column definition, so table
        // constraints are excluded by their first word.
        if (m.hasMatch() && m.captured(1).compare(QLatin1String("PRIMARY"), Qt::CaseInsensitive) != 0 &&
            m.captured(1).compare(QLatin1String("UNIQUE"), Qt::CaseInsensitive) != 0) {
            const QString tipo = m.captured(2).toUpper();
            // Only columns declared exactly TEXT, in any case, are recorded.
            if (tipo == QLatin1String("TEXT")) {
                actual->columnasTexto << m.captured(1);
                // The comment must consist of "enc" alone, in any case. Something like "enc,
                // customer name" leaves the column plain.
                if (comentario.compare(QLatin1String("enc"), Qt::CaseInsensitive) == 0)
                    actual->cifradas.insert(m.captured(1));
            } else if (comentario.compare(QLatin1String("enc"), Qt::CaseInsensitive) == 0) {
                // Enciphering writes text back into the column, so a mark on another type is
                // rejected here instead of storing text in, say, an INTEGER column.
                throw EKorvex(QStringLiteral("Column %1.%2 is marked enciphered but is not TEXT")
                                  .arg(actual->nombre, m.captured(1)));
            }
        }
        // A table ends at a line that begins with a closing parenthesis. If the parenthesis
        // follows the last column on the same line, the parser stays inside the table and takes
        // the following lines for its columns.
        if (codigo.trimmed().startsWith(QLatin1Char(')')))
            actual = nullptr;
    }
    return esquema;
}

TEsquemaReferencia TEsquemaReferencia::leerFichero(const QString& fichero)
{
    return leer(leerTexto(fichero));
}

// The pointer refers to an element of this schema, so it is valid only while the schema exists
// unchanged. An unknown name gives null. Case is ignored because SQLite ignores it in table names.
const TEsquemaReferencia::Tabla* TEsquemaReferencia::tabla(const QString& nombre) const
{
    for (const Tabla& t : tablas_) {
        if (t.nombre.compare(nombre, Qt::CaseInsensitive) == 0)
            return &t;
    }
    return nullptr;
}

// False covers three cases alike: an unknown table, an unknown column and a known column that is
// not marked. The set is scanned instead of looked up because it keeps names as written in the
// schema, while the comparison ignores case.
bool TEsquemaReferencia::cifrada(const QString& nombreTabla, const QString& columna) const
{
    const Tabla* t = tabla(nombreTabla);
    if (!t)
        return false;
    for (const QString& c : t->cifradas) {
        if (c.compare(columna, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Splits a script because Qt's SQLite driver executes one statement per call. Only a semicolon
// outside quotes and comments separates: "INSERT INTO T VALUES('a;b'); -- x;y" followed by "DELETE
// FROM T" on the next line gives two statements. Nested blocks are not recognised, so a trigger
// body would be cut at its inner semicolons.
QStringList separarSentencias(const QString& sql)
{
    QStringList sentencias;
    QString actual;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A quoted text or name; a doubled quote stays inside it.
            actual += c;
            // Copies up to the matching quote and leaves i on it, so the outer loop continues just
            // after it. For 'O''Neil' the first inner quote is followed by another, both are
            // copied, and the scan goes on to the last one. An unclosed quote takes in the rest of
            // the text.
            for (++i; i < n; ++i) {
                actual += sql[i];
                if (sql[i] == c) {
                    if (i + 1 < n && sql[i + 1] == c) {
                        actual += sql[++i];
                        continue;
                    }
                    break;
                }
            }
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            // Stops on the newline itself, which the outer loop then skips. A newline is added in
            // its place so that the words before and after the comment do not run together.
            while (i < n && sql[i] != QLatin1Char('\n'))
                ++i;
            actual += QLatin1Char('\n');
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            i += 2;
            while (i + 1 < n && !(sql[i] == QLatin1Char('*') && sql[i + 1] == QLatin1Char('/')))
                ++i;
            ++i;
            actual += QLatin1Char(' ');
        } else if (c == QLatin1Char(';')) {
            // Empty pieces, as in ";;" or after a comment standing alone, are dropped, because
            // they hold nothing to execute.
            if (!actual.trimmed().isEmpty())
                sentencias << actual.trimmed();
            actual.clear();
        } else {
            actual += c;
        }
    }
    // The last statement may lack its semicolon.
    if (!actual.trimmed().isEmpty())
        sentencias << actual.trimmed();
    return sentencias;
}

// ---------------------------------------------------------------------------------------------------
// Reference databases

void construirBDReferencia(const QString& fichero, const TEsquemaReferencia& esquema,
                           const QStringList& contenidos, const TCifrador& cifrar)
{
    // Checked before the old file is removed, so a call without a cipher leaves an existing
    // database untouched.
    if (!cifrar)
        throw EKorvex("No database cipher to build the reference database with");
    // The schema statements create their tables from nothing and would fail on a file that already
    // has them. A file that does not exist is fine here, so the result is not examined.
    QFile::remove(fichero);
    ConexionPropia conexion(fichero);
    QSqlDatabase db = conexion.db();
    const QString origen = QFileInfo(fichero).fileName();
    // Schema, content and enciphering form one transaction, so the plain rows are never committed
    // on their own. If anything below throws, the connection closes without a commit and SQLite
    // discards the changes. One transaction is also much faster than one per row.
    if (!db.transaction())
        throw EKorvex(QStringLiteral("%1: %2").arg(origen, db.lastError().text()));
    for (const QString& s : separarSentencias(esquema.sql()))
        ejecutar(db, s, origen + QStringLiteral(" (schema)"));
    // The scripts run in the order given, so a later one may build on rows of an earlier one.
    for (const QString& contenido : contenidos) {
        for (const QString& s : separarSentencias(contenido))
            ejecutar(db, s, origen);
    }
    // Every marked column, row by row: the plain text is replaced by its cipher text.
    for (const TEsquemaReferencia::Tabla& t : esquema.tablas()) {
        // Rows are addressed by rowid, which works whatever the table's key is, but a table with
        // marked columns must not be declared WITHOUT ROWID.
        for (const QString& columna : t.cifradas) {
            QSqlQuery leer(db);
            if (!leer.exec(
                    QStringLiteral("SELECT rowid, %1 FROM %2 WHERE %1 IS NOT NULL").arg(columna, t.nombre)))
                throw EKorvex(QStringLiteral("%1: %2").arg(origen, leer.lastError().text()));
            // All rows are collected and the query finished before the first UPDATE. SQLite leaves
            // open whether a running SELECT sees rows changed under it, so updating while reading
            // could pass a value through the cipher twice.
            std::vector<std::pair<qlonglong, QString>> filas;
            while (leer.next())
                filas.emplace_back(leer.value(0).toLongLong(), leer.value(1).toString());
            leer.finish();
            QSqlQuery escribir(db);
            // The markers are filled by number, not by position: %2 is the table and %1 the
            // column. Values are bound in the order of the question marks, first the cipher text
            // and then the rowid.
            escribir.prepare(QStringLiteral("UPDATE %2 SET %1 = ? WHERE rowid = ?").arg(columna, t.nombre));
            for (const auto& [rowid, texto] : filas) {
                // An empty text stays empty, just as the NULL values left out by the SELECT stay
                // NULL.
                if (texto.isEmpty())
                    continue;
                const QString cifrado = cifrar(texto);
                // A cipher that hands back its input would otherwise produce a database with
                // readable text and no error at all.
                if (cifrado == texto)
                    throw EKorvex(
                        QStringLiteral("%1: the cipher left %2.%3 plain").arg(origen, t.nombre, columna));
                escribir.addBindValue(cifrado);
                escribir.addBindValue(rowid);
                if (!escribir.exec())
                    throw EKorvex(QStringLiteral("%1: %2").arg(origen, escribir.lastError().text()));
            }
        }
    }
    if (!db.commit())
        throw EKorvex(QStringLiteral("%1: %2").arg(origen, db.lastError().text()));
}

namespace {

QMap<QString, int64_t> contarFilas(const QString& fichero)
{
    // Opens its own connection, so it must be called after construirBDReferencia has returned and
    // committed. A table whose count fails is missing from the result and is not reported as 0.
    QMap<QString, int64_t> filas;
    ConexionPropia conexion(fichero);
    QSqlDatabase db = conexion.db();
    for (const QString& t : db.tables()) {
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t)) && q.next())
            filas[t] = q.value(0).toLongLong();
    }
    return filas;
}

// The manifest: "<file>: <sql> <sql> ..." per line; "#" starts a comment.
QList<QPair<QString, QStringList>> leerManifiesto(const QString& fichero)
{
    // "refs: a.sql b.sql # note" becomes the pair "refs" with the list a.sql, b.sql. A name with
    // no scripts is accepted and gives an empty list. Entries keep file order, and a repeated name
    // would make construirInstalacion rebuild that file from its last line.
    QList<QPair<QString, QStringList>> entradas;
    for (QString linea : leerTexto(fichero).split(QLatin1Char('\n'))) {
        linea = linea.section(QLatin1Char('#'), 0, 0).trimmed();
        if (linea.isEmpty())
            continue;
        const qsizetype dos = linea.indexOf(QLatin1Char(':'));
        // Covers both a missing colon (-1) and a missing name (0).
        if (dos <= 0)
            throw EKorvex(QStringLiteral("Malformed manifest line: %1").arg(linea));
        const QString nombre = linea.left(dos).trimmed();
        static const QRegularExpression valido(QStringLiteral("^[A-Za-z0-9_]+$"));
        // The name becomes a file directly under the installation folder, so dots, slashes and
        // spaces are refused.
        if (!valido.match(nombre).hasMatch())
            throw EKorvex(QStringLiteral("Not a database file name in the manifest: %1").arg(nombre));
        entradas.append({nombre, linea.mid(dos + 1).split(QRegularExpression(QStringLiteral("\\s+")),
                                                          Qt::SkipEmptyParts)});
    }
    return entradas;
}

// The demo settings: "<key name>=<value>" per line; "#" starts a comment line.
QList<QPair<QString, QString>> leerAjustes(const QString& fichero)
{
    // Unlike the manifest, "#" counts only at the start of a line, so a value may contain it.
    // Repeated keys are kept: ajuste returns the first, while construirInstalacion hands them all
    // to escribirAjuste in file order.
    QList<QPair<QString, QString>> ajustes;
    for (const QString& bruta : leerTexto(fichero).split(QLatin1Char('\n'))) {
        const QString linea = bruta.trimmed();
        if (linea.isEmpty() || linea.startsWith(QLatin1Char('#')))
            continue;
        // Only the first equals sign separates, so "A=b=c" gives the value "b=c". An empty value
        // is accepted, an empty name is not.
        const qsizetype igual = linea.indexOf(QLatin1Char('='));
        if (igual <= 0)
            throw EKorvex(QStringLiteral("Malformed settings line: %1").arg(linea));
        ajustes.append({linea.left(igual).trimmed(), linea.mid(igual + 1).trimmed()});
    }
    return ajustes;
}

// Key names are compared with case. A missing key and a key with an empty value both give an empty
// string.
QString ajuste(const QList<QPair<QString, QString>>& ajustes, const char* nombre)
{
    for (const auto& [clave, valor] : ajustes)
        if (clave == QLatin1String(nombre))
            return valor;
    return QString();
}

TDatosEmpresaPtr datosEmpresa(const QList<QPair<QString, QString>>& a)
{
    auto d = std::make_shared<TDatosEmpresa>(ajuste(a, "NombreEmpresa"), ajuste(a, "TelefonoEmpresa"),
                                             QString(), QString(), ajuste(a, "DireccionEmpresa"), QString(),
                                             QString(), QString(), ajuste(a, "CIFEmpresa"));
    d->setNombreLogo(ajuste(a, "LogoEmpresa"));
    // A missing or malformed number becomes 0 here without an error. In construirInstalacion a
    // malformed one has already been refused by escribirAjuste, which runs earlier over the same
    // settings; construirBDUsuario has no such earlier check.
    d->setTasa(ajuste(a, "TasaEmpresa").toDouble());
    d->setMoneda(ajuste(a, "MonedaEmpresa"));
    d->setImpuestos(ajuste(a, "ImpuestosEmpresa").toDouble());
    return d;
}

// Writes one demo setting through the settings file's own writer of that key.
void escribirAjuste(TGestionCFG& cfg, const QString& nombre, const QString& valor)
{
    using Escritor = void (*)(TGestionCFG&, const QString&, const QString&);
    // Refuses an empty value, a fraction such as "1.5" and anything outside the 32-bit range,
    // naming the setting so that the line can be found.
    static const auto entero = [](const QString& n, const QString& v) {
        bool ok = false;
        const int32_t r = v.toInt(&ok);
        if (!ok)
            throw EKorvex(QStringLiteral("Setting %1: %2 is not a whole number").arg(n, v));
        return r;
    };
    // Expects a decimal point whatever the system language: "21.5" is accepted, "21,5" is refused.
    static const auto real = [](const QString& n, const QString& v) {
        bool ok = false;
        const double r = v.toDouble(&ok);
        if (!ok)
            throw EKorvex(QStringLiteral("Setting %1: %2 is not a number").arg(n, v));
        return r;
    };
    // Maps each key name to the TGestionCFG writer for it, built once on first use. The entries
    // are plain function pointers, so their lambdas cannot capture; that is why entero and real
    // are static. Yes/no settings go through entero and a comparison with 0, so "2" counts as true
    // and "true" is refused. Puerto is passed as Latin-1 bytes. A new setting needs an entry here
    // before it can appear in the settings source.
    static const std::map<QString, Escritor> escritores = {
        {"Modo", [](TGestionCFG& c, const QString& n, const QString& v) { Q_UNUSED(n); c.escribir_Modo(v); }},
        {"PN", [](TGestionCFG& c, const QString& n, const QString& v) { Q_UNUSED(n); c.escribir_PN(v); }},
        {"FW", [](TGestionCFG& c, const QString& n, const QString& v) { Q_UNUSED(n); c.escribir_FW(v); }},
        {"SN", [](TGestionCFG& c, const QString& n, const QString& v) { Q_UNUSED(n); c.escribir_SN(v); }},
        {"NI", [](TGestionCFG& c, const QString& n, const QString& v) { Q_UNUSED(n); c.escribir_NI(v); }},
        {"MAC_Dispositivo", [](TGestionCFG& c, const QString& n, const QString& v) { Q_UNUSED(n); c.escribir_MAC_Dispositivo(v); }},
        {"FWChipBT", [](TGestionCFG& c, const QString& n, const QString& v) { Q_UNUSED(n); c.escribir_FWChipBT(v); }},
        {"FWARM", [](TGestionCFG& c, const QString& n, const QString& v) { Q_UNUSED(n); c.escribir_FWARM(v); }},
        {"Ordenacion", [](TGestionCFG& c, const QString& n, const QString& v) { Q_UNUSED(n); c.escribir_Ordenacion(v); }},
        {"visualizacionGrafica", [](TGestionCFG& c, const QString& n, const QString& v) { Q_UNUSED(n); c.escribir_visualizacionGrafica(v); }},
        {"MostrarMensaje_GrupoMedidas", [](TGestionCFG& c, const QString& n, const QString& v) { Q_UNUSED(n); c.escribir_MostrarMensaje_GrupoMedidas(v); }},
        {"MostrarMensaje_VehicleConfiguration", [](TGestionCFG& c, const QString& n, const QString& v) { Q_UNUSED(n); c.escribir_MostrarMensaje_VehicleConfiguration(v); }},
        {"MostrarMensajeBluetooth", [](TGestionCFG& c, const QString& n, const QString& v) { Q_UNUSED(n); c.escribir_MostrarMensajeBluetooth(v); }},
        {"NombreEmpresa", [](TGestionCFG& c, const QString& n, const QString& v) { Q_UNUSED(n); c.escribir_NombreEmpresa(v); }},
        {"DireccionEmpresa", [](TGestionCFG& c, const QString& n, const QString& v) { Q_UNUSED(n); c.escribir_DireccionEmpresa(v); }},
        {"CIFEmpresa", [](TGestionCFG& c, const QString& n, const QString& v) { Q_UNUSED(n); c.escribir_CIFEmpresa(v); }},
        {"TelefonoEmpresa", [](TGestionCFG& c, const QString& n, const QString& v) { Q_UNUSED(n); c.escribir_TelefonoEmpresa(v); }},
        {"LogoEmpresa", [](TGestionCFG& c, const QString& n, const QString& v) { Q_UNUSED(n); c.escribir_LogoEmpresa(v); }},
        {"MonedaEmpresa", [](TGestionCFG& c, const QString& n, const QString& v) { Q_UNUSED(n); c.escribir_MonedaEmpresa(v); }},
        {"NombreContactoFeedback", [](TGestionCFG& c, const QString& n, const QString& v) { Q_UNUSED(n); c.escribir_NombreContactoFeedback(v); }},
        {"EmailContactoFeedback", [](TGestionCFG& c, const QString& n, const QString& v) { Q_UNUSED(n); c.escribir_EmailContactoFeedback(v); }},
        {"TlfnContactoFeedback", [](TGestionCFG& c, const QString& n, const QString& v) { Q_UNUSED(n); c.escribir_TlfnContactoFeedback(v); }},
        {"CuentasPara", [](TGestionCFG& c, const QString& n, const QString& v) { Q_UNUSED(n); c.escribir_CuentasPara(v); }},
        {"CuentasCC", [](TGestionCFG& c, const QString& n, const QString& v) { Q_UNUSED(n); c.escribir_CuentasCC(v); }},
        {"PuertoToshiba", [](TGestionCFG& c, const QString& n, const QString& v) { Q_UNUSED(n); c.escribir_PuertoToshiba(entero(n, v)); }},
        {"ModoDemo", [](TGestionCFG& c, const QString& n, const QString& v) { Q_UNUSED(n); c.escribir_ModoDemo(entero(n, v)); }},
        {"Idioma", [](TGestionCFG& c, const QString& n, const QString& v) { Q_UNUSED(n); c.escribir_Idioma(entero(n, v)); }},
        {"SubIdioma", [](TGestionCFG& c, const QString& n, const QString& v) { Q_UNUSED(n); c.escribir_SubIdioma(entero(n, v)); }},
        {"IncluirCliente", [](TGestionCFG& c, const QString& n, const QString& v) { Q_UNUSED(n); c.escribir_IncluirCliente(entero(n, v)); }},
        {"IncluirCoste", [](TGestionCFG& c, const QString& n, const QString& v) { Q_UNUSED(n); c.escribir_IncluirCoste(entero(n, v)); }},
        {"TiempoAuto", [](TGestionCFG& c, const QString& n, const QString& v) { Q_UNUSED(n); c.escribir_TiempoAuto(entero(n, v)); }},
        {"TasaAuto", [](TGestionCFG& c, const QString& n, const QString& v) { Q_UNUSED(n); c.escribir_TasaAuto(entero(n, v)); }},
        {"ConversionMedidas", [](TGestionCFG& c, const QString& n, const QString& v) { Q_UNUSED(n); c.escribir_ConversionMedidas(entero(n, v)); }},
        {"IncluirClienteMant", [](TGestionCFG& c, const QString& n, const QString& v) { Q_UNUSED(n); c.escribir_IncluirClienteMant(entero(n, v)); }},
        {"AsignClienteFicheroParametros", [](TGestionCFG& c, const QString& n, const QString& v) { Q_UNUSED(n); c.escribir_AsignClienteFicheroParametros(entero(n, v)); }},
        {"ExisteNuevaVersion", [](TGestionCFG& c, const QString& n, const QString& v) { Q_UNUSED(n); c.escribir_ExisteNuevaVersion(entero(n, v)); }},
        {"visualizacionAcciones", [](TGestionCFG& c, const QString& n, const QString& v) { Q_UNUSED(n); c.escribir_visualizacionAcciones(entero(n, v)); }},
        {"SistemaUnidadesMedidas", [](TGestionCFG& c, const QString& n, const QString& v) { Q_UNUSED(n); c.escribir_SistemaUnidadesMedidas(entero(n, v)); }},
        {"MostrarOpcionesDatosTecnicos", [](TGestionCFG& c, const QString& n, const QString& v) { Q_UNUSED(n); c.escribir_MostrarOpcionesDatosTecnicos(entero(n, v)); }},
        {"OpcVSS", [](TGestionCFG& c, const QString& n, const QString& v) { Q_UNUSED(n); c.escribir_OpcVSS(entero(n, v)); }},
        {"OpcOBD2", [](TGestionCFG& c, const QString& n, const QString& v) { Q_UNUSED(n); c.escribir_OpcOBD2(entero(n, v)); }},
        {"MantenerModoDemo", [](TGestionCFG& c, const QString& n, const QString& v) { Q_UNUSED(n); c.escribir_MantenerModoDemo(entero(n, v)); }},
        {"IncluirClienteTReparacion", [](TGestionCFG& c, const QString& n, const QString& v) { Q_UNUSED(n); c.escribir_IncluirClienteTReparacion(entero(n, v)); }},
        {"OBD2_TipoDeteccion", [](TGestionCFG& c, const QString& n, const QString& v) { Q_UNUSED(n); c.escribir_OBD2_TipoDeteccion(entero(n, v)); }},
        {"TasaAutoOrdenRep", [](TGestionCFG& c, const QString& n, const QString& v) { Q_UNUSED(n); c.escribir_TasaAutoOrdenRep(entero(n, v)); }},
        {"IncluirCosteOrdenRep", [](TGestionCFG& c, const QString& n, const QString& v) { Q_UNUSED(n); c.escribir_IncluirCosteOrdenRep(entero(n, v)); }},
        {"GeneracionInformes", [](TGestionCFG& c, const QString& n, const QString& v) { Q_UNUSED(n); c.escribir_GeneracionInformes(entero(n, v) != 0); }},
        {"VINEU", [](TGestionCFG& c, const QString& n, const QString& v) { Q_UNUSED(n); c.escribir_VINEU(entero(n, v) != 0); }},
        {"HZTSynchro", [](TGestionCFG& c, const QString& n, const QString& v) { Q_UNUSED(n); c.escribir_HZTSynchro(entero(n, v) != 0); }},
        {"MostrarOpcVSS", [](TGestionCFG& c, const QString& n, const QString& v) { Q_UNUSED(n); c.escribir_MostrarOpcVSS(entero(n, v) != 0); }},
        {"MostrarOpcOBD2", [](TGestionCFG& c, const QString& n, const QString& v) { Q_UNUSED(n); c.escribir_MostrarOpcOBD2(entero(n, v) != 0); }},
        {"GCU", [](TGestionCFG& c, const QString& n, const QString& v) { Q_UNUSED(n); c.escribir_GCU(entero(n, v) != 0); }},
        {"DeshabilitarGCU", [](TGestionCFG& c, const QString& n, const QString& v) { Q_UNUSED(n); c.escribir_DeshabilitarGCU(entero(n, v) != 0); }},
        {"EnvioPersonalizado", [](TGestionCFG& c, const QString& n, const QString& v) { Q_UNUSED(n); c.escribir_EnvioPersonalizado(entero(n, v) != 0); }},
        {"TasaEmpresa", [](TGestionCFG& c, const QString& n, const QString& v) { Q_UNUSED(n); c.escribir_TasaEmpresa(real(n, v)); }},
        {"ImpuestosEmpresa", [](TGestionCFG& c, const QString& n, const QString& v) { Q_UNUSED(n); c.escribir_ImpuestosEmpresa(real(n, v)); }},
        {"Puerto", [](TGestionCFG& c, const QString&, const QString& v) { c.escribir_Puerto(v.toLatin1()); }},
    };
    const auto it = escritores.find(nombre);
    // Names are matched with case, so "idioma" is not "Idioma". An unknown name ends the build,
    // which exposes a misspelt key that would otherwise be dropped without notice.
    if (it == escritores.end())
        throw EKorvex(QStringLiteral("Unknown setting %1").arg(nombre));
    it->second(cfg, nombre, valor);
}

} // namespace

// Lays the collected names out as readable text: one line per reference database with its row
// counts, one per user database, then all files on a single line in the order they were recorded.
// The counts come from a QMap, so tables appear sorted by name.
QString TInformeInstalacion::texto() const
{
    QString t;
    QTextStream s(&t);
    s << "Installation folder: " << destino << "\n";
    for (auto it = filasReferencia.cbegin(); it != filasReferencia.cend(); ++it) {
        s << "  reference database " << it.key() << ":";
        for (auto f = it.value().cbegin(); f != it.value().cend(); ++f)
            s << " " << f.key() << "=" << f.value();
        s << "\n";
    }
    for (const QString& u : bdUsuario)
        s << "  user database " << u << "\n";
    s << "  files:";
    for (const QString& f : ficheros)
        s << " " << f;
    s << "\n";
    return t;
}

namespace {

// The workshop records of the demo (customers, contacts, vehicles, a user-defined make, users) from their plain
// source, with the text columns then enciphered as the control stores them, and the company logo written
// through the company-data manager.
void escribirTallerDemo(TDataModule_BD& modulo, const TCifradoBD& cifrado, const QString& datos)
{
    // The rows go in as plain text first and are enciphered in place below, so the SQL source
    // stays readable and editable.
    for (const QString& s : separarSentencias(leerTexto(datos + QStringLiteral("demo/workshop.sql"))))
        if (!modulo.realizar_InsercionBDMant(s))
            throw EKorvex(QStringLiteral("Cannot write the demo workshop records: %1").arg(s.left(60)));
    // These columns are listed by hand because the user database does not come from the schema
    // text with "-- enc" marks. The list has to follow any change in which columns are stored
    // enciphered. All rows of these tables are processed with no test for earlier enciphering, so
    // a second run would encipher cipher text again.
    static const std::pair<const char*, QStringList> kCifradas[] = {
        {"TDB01", {"FLD02", "FLD03", "FLD04", "FLD05", "FLD06", "FLD07", "FLD08", "FLD09", "FLD10", "FLD11",
                   "FLD12"}},
        {"TDB02", {"FLD02", "FLD03", "FLD12", "FLD18"}},
        {"TDB04", {"FLD02", "FLD03", "FLD04"}},
        {"TDB29", {"FLD02", "FLD03", "FLD04", "FLD05", "FLD09"}}};
    for (const auto& [tabla, columnas] : kCifradas) {
        const QString t = QLatin1String(tabla);
        // FLD01 is put first as the row key, so it is result column 0 and the enciphered columns
        // start at 1. It is read back as an integer and must identify a single row.
        const TConsultaBDPtr q =
            modulo.realizar_ConsultaBDMant(QStringLiteral("SELECT FLD01, %1 FROM %2").arg(columnas.join(", "), t));
        // For TDB04 this produces "UPDATE TDB04 SET FLD02 = ?, FLD03 = ?, FLD04 = ? WHERE FLD01 =
        // ?".
        QStringList asignaciones;
        for (const QString& c : columnas)
            asignaciones << c + QStringLiteral(" = ?");
        const QString actualizar =
            QStringLiteral("UPDATE %1 SET %2 WHERE FLD01 = ?").arg(t, asignaciones.join(", "));
        for (; !q->eof(); q->next()) {
            TParametrosBD valores;
            // The values must follow the order of the question marks: the listed columns first,
            // the key last. Unlike in the reference databases, empty values are not skipped but
            // pass through the cipher too.
            for (int32_t i = 1; i <= columnas.size(); ++i)
                valores << cifrado.encriptar(q->asString(i));
            valores << q->asInteger(0);
            if (!modulo.realizar_InsercionBDMant(actualizar, valores))
                throw EKorvex(QStringLiteral("Cannot encipher the demo rows of %1").arg(t));
        }
    }
    // The company record is read, given its logo and written back whole, so the other fields
    // return as they were read. Both calls use the same first argument, 0, to address the same
    // record.
    TGestionDatosEmpresa empresa(&modulo, cifrado);
    const TDatosEmpresaPtr d = empresa.obtenerDatosEmpresa(0, false);
    if (!d)
        throw EKorvex(QStringLiteral("The demo user database has no company row"));
    d->setLogo(leerBytes(datos + QStringLiteral("demo/workshop_logo.bmp")));
    if (empresa.actualizarDatosEmpresa(0, QString(), true, *d) != 1)
        throw EKorvex(QStringLiteral("Cannot write the demo company logo"));
}

// The North-American user data of the demo: its history of last vehicles and its favourites.
void escribirUsuarioNaftaDemo(TDataModule_BD& modulo, const QString& datos)
{
    // These statements are stored as written; no column is enciphered afterwards, unlike in the
    // workshop tables.
    for (const QString& s : separarSentencias(leerTexto(datos + QStringLiteral("demo/userdata-nafta.sql"))))
        if (!modulo.realizar_InsercionBDMant(s))
            throw EKorvex(QStringLiteral("Cannot write the North-American demo user data: %1").arg(s.left(60)));
}

// The user databases, created by the system's own schema code on an empty file (an earlier one is
// replaced), with the demo's workshop, users and stored reports.
void escribirBDUsuario(const QString& datos, const QString& destino, const TEncriptacionPtr& cifrado,
                       const TDatosEmpresaPtr& empresa, TInformeInstalacion& informe)
{
    for (const char* nombre : {"x2Korvex", "x2KorvexNafta"}) {
        const QString fichero = destino + QLatin1String(nombre);
        {
            // Opening for writing cuts an existing file to zero length, and SQLite treats a
            // zero-length file as a new, empty database. The block closes the file before the
            // module opens it.
            QFile vacio(fichero);
            if (!vacio.open(QIODevice::WriteOnly))
                throw EKorvex(QStringLiteral("Cannot create %1: %2").arg(fichero, vacio.errorString()));
        }
        TDataModule_BD modulo;
        TDependenciasActualizacionBDMant dependencias;
        // The callbacks capture the cipher pointer by value, so they do not depend on this
        // function's parameter.
        dependencias.cifrado.encriptar = [cifrado](const QString& t) { return cifrado->encriptarBBDD(t); };
        dependencias.cifrado.desencriptar = [cifrado](const QString& t) {
            return cifrado->desencriptarBBDD(t, false);
        };
        // Each call returns a fresh copy, so a change made by the receiver cannot reach the record
        // that the other database is built from.
        dependencias.obtenerDatosEmpresaCFG = [empresa] { return std::make_shared<TDatosEmpresa>(*empresa); };
        dependencias.rutaInstalacion = destino;
        // Has to come before crear_ConexionBDMant, since the tables are created on the empty file
        // during that call.
        modulo.setDependenciasActualizacion(dependencias);
        const int8_t r = modulo.crear_ConexionBDMant(destino, QLatin1String(nombre));
        if (r != 0)
            throw EKorvex(QStringLiteral("Cannot create the user database %1 (%2)").arg(fichero).arg(r));
        // The return code alone is not relied on: the tables are looked up by name before the demo
        // rows are written, so an incomplete schema is reported here with the name of the table.
        for (const char* tabla : {"TDB19", "TDB29", "TDB30"})
            if (!modulo.existeTablaBDMant(QLatin1String(tabla)))
                throw EKorvex(
                    QStringLiteral("The user database %1 lacks %2").arg(fichero, QLatin1String(tabla)));
        // Workshop records and stored reports go only into x2Korvex. The report writer also
        // receives the list of files and the file cipher, because it works on the installation
        // folder as well as on the database.
        if (QLatin1String(nombre) == QLatin1String("x2Korvex")) {
            escribirTallerDemo(modulo, dependencias.cifrado, datos);
            escribirInformesDemo(
                modulo, dependencias.cifrado,
                [cifrado](const QByteArray& xml, const QString& f) { return cifrado->encriptarArchivo(xml, f); },
                datos, destino, informe.ficheros);
        } else
            escribirUsuarioNaftaDemo(modulo, datos);
        // The connection is closed before its ".lock" file is deleted, as the module may use that
        // file while the database is open. The lock file is not listed in the report.
        modulo.cerrar_ConexionBDMant();
        QFile::remove(fichero + QStringLiteral(".lock"));
        informe.bdUsuario << QLatin1String(nombre);
        informe.ficheros << QLatin1String(nombre);
    }
}

} // namespace

TInformeInstalacion construirInstalacion(const TOpcionesInstalacion& opciones)
{
    if (opciones.destino.isEmpty())
        throw EKorvex("No installation folder given");
    // Only the destination is made absolute; the data folder may stay relative to the working
    // directory.
    const QString datos = conBarra(opciones.carpetaDatos);
    const QString destino = conBarra(QDir(opciones.destino).absolutePath());
    QDir dir(destino);
    // A folder that does not exist is accepted and created below. Hidden entries count as content
    // as well, so a folder left over from a build that threw has to be emptied before the next
    // attempt.
    if (dir.exists() && !dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty())
        throw EKorvex(QStringLiteral("The installation folder %1 is not empty").arg(destino));
    if (!QDir().mkpath(destino))
        throw EKorvex(QStringLiteral("Cannot create the installation folder %1").arg(destino));

    TInformeInstalacion informe;
    informe.destino = destino;

    // Folders the control expects.
    for (const char* carpeta : {"Log Files", "Temp", "Files RXP", TCarpetas::kRuntime})
        if (!QDir().mkpath(destino + QLatin1String(carpeta)))
            throw EKorvex(QStringLiteral("Cannot create %1%2").arg(destino, QLatin1String(carpeta)));

    // The diagnosis runtime, loaded by the control from this folder by its absolute path.
    {
        const QString fichero = destino + QLatin1String(TCarpetas::kBibliotecaRuntime);
        // QFile::copy does not create folders and does not overwrite, so it depends on the folder
        // loop above and on the destination having been empty.
        if (!QFile::copy(opciones.bibliotecaRuntime, fichero))
            throw EKorvex(QStringLiteral("Cannot copy the diagnosis runtime %1 to %2")
                              .arg(opciones.bibliotecaRuntime, fichero));
        // A copy takes over the permissions of its source, whatever they are. This sets them to
        // 755: everyone may read and execute, only the owner may write.
        QFile::setPermissions(fichero, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                           QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                           QFileDevice::ReadOther | QFileDevice::ExeOther);
        informe.ficheros << QLatin1String(TCarpetas::kBibliotecaRuntime);
    }

    // The port table of the connection library: no ports yet (the VCI simulator enters its own).
    {
        // Both the name and the initial text come from TablaPuertos, so the file keeps to the
        // format of the class that defines it.
        QFile tabla(destino + QLatin1String(vci::TablaPuertos::kNombre));
        if (!tabla.open(QIODevice::WriteOnly) ||
            tabla.write(QByteArray::fromStdString(vci::TablaPuertos::textoInicial())) < 0)
            throw EKorvex(QStringLiteral("Cannot write %1: %2").arg(tabla.fileName(), tabla.errorString()));
        informe.ficheros << QLatin1String(vci::TablaPuertos::kNombre);
    }

    // The key file first: every cipher of the installation is made from it.
    TFicheroClaves::escribir(TFicheroClaves::rutaEnInstalacion(destino), TClavesInstalacion::generar());
    informe.ficheros << QLatin1String(TFicheroClaves::kNombre);
    // crear is given only the folder, so the key file must already be in place when it is called.
    const TEncriptacionPtr cifrado = TEncriptacion::crear(destino);

    // Reference databases.
    const TEsquemaReferencia esquema =
        TEsquemaReferencia::leerFichero(datos + QStringLiteral("schema/reference.sql"));
    // Every database in the manifest gets the complete schema, and only the rows differ. A table
    // without rows in the scripts still exists and is counted as 0.
    for (const auto& [nombre, scripts] : leerManifiesto(datos + QStringLiteral("demo/reference.manifest"))) {
        QStringList contenidos;
        for (const QString& script : scripts)
            contenidos << leerTexto(datos + QStringLiteral("demo/") + script);
        // Additional content runs after the demo scripts and before the enciphering, so it must be
        // plain text like them. A database without any gets an empty entry, which yields no
        // statements. Content under a name that is not in the manifest is not used.
        contenidos << opciones.contenidoAdicional.value(nombre);
        construirBDReferencia(destino + nombre, esquema, contenidos,
                              [&](const QString& t) { return cifrado->encriptarBBDD(t); });
        informe.filasReferencia[nombre] = contarFilas(destino + nombre);
        informe.ficheros << nombre;
    }

    // The VIN database and the VIN decoder's data folder.
    instalarVIN(datos, destino, [&](const QString& t) { return cifrado->encriptarBBDD(t); }, informe);

    // Content files (pictures of connectors and connections under "Files", technical documents under
    // "DFilesB"): every file below demo/<folder>/ is enciphered by the file cipher into the
    // installation's folder of that name under the same relative name.
    for (const QString& carpeta : {QStringLiteral("Files"), QStringLiteral("DFilesB")}) {
        const QString origen = datos + QStringLiteral("demo/") + carpeta;
        // Walks the subfolders as well. If the source folder does not exist the iterator yields
        // nothing, so either folder may be absent from the data.
        QDirIterator it(origen, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        QStringList relativos;
        while (it.hasNext())
            relativos << QDir(origen).relativeFilePath(it.next());
        // The order of a directory walk depends on the file system. Sorting makes the writing
        // order and the report the same on every machine.
        relativos.sort();
        for (const QString& relativo : relativos) {
            // The subfolder is kept: "demo/Files/a/b.bmp" gives the relative name "a/b.bmp" and is
            // written to "Files/a/b.bmp" in the installation. The folder has to be made first,
            // because the cipher is handed only the final path.
            const QString nombre = carpeta + QLatin1Char('/') + relativo;
            const QString fichero = destino + nombre;
            if (!QDir().mkpath(QFileInfo(fichero).absolutePath()))
                throw EKorvex(QStringLiteral("Cannot create the folder of %1").arg(fichero));
            if (cifrado->encriptarArchivo(leerBytes(origen + QLatin1Char('/') + relativo), fichero) != 1)
                throw EKorvex(QStringLiteral("Cannot write %1").arg(fichero));
            informe.ficheros << nombre;
        }
    }

    // The dosing-system list: plain text, copied as it is.
    {
        const QString origen = datos + QStringLiteral("demo/KLVA Files/docs");
        // This list is optional; without it in the data, neither the folder nor the file is
        // created.
        if (QFileInfo::exists(origen)) {
            const QString nombre = QStringLiteral("KLVA Files/docs");
            if (!QDir().mkpath(destino + QStringLiteral("KLVA Files")))
                throw EKorvex(QStringLiteral("Cannot create the folder of %1").arg(destino + nombre));
            QFile f(destino + nombre);
            if (!f.open(QIODevice::WriteOnly) || f.write(leerBytes(origen)) < 0)
                throw EKorvex(QStringLiteral("Cannot write %1").arg(destino + nombre));
            informe.ficheros << nombre;
        }
    }

    // Application template: checked by the template reader's parser, enciphered by the file cipher, then
    // read back whole by the reader.
    {
        const QByteArray xml = leerBytes(datos + QStringLiteral("demo/designtemplate.xml"));
        // Parsed before it is enciphered, since a mistake in the XML is far easier to trace in the
        // plain source than in the written file.
        TgXML::analizarXML(xml, QStringLiteral("designtemplate"));
        if (cifrado->encriptarArchivo(xml, destino + QStringLiteral("designtemplate")) != 1)
            throw EKorvex(QStringLiteral("Cannot write %1designtemplate").arg(destino));
        // The reader gets a decipher function working on the written file, not the bytes in
        // memory, so this step exercises the file together with the installed keys.
        TgXML lector(destino, [cifrado](const QString& ruta) { return cifrado->desencriptarArchivo(ruta); });
        lector.iniciar(QStringLiteral("designtemplate"), QString(), QString());
        informe.ficheros << QStringLiteral("designtemplate");
    }

    // The service-overview definition of the step tables: checked by the parser, enciphered by the file
    // cipher.
    if (QFileInfo::exists(datos + QStringLiteral("demo/swtemplate.xml"))) {
        // Optional, unlike designtemplate, whose absence makes leerBytes throw. It is also not
        // read back after writing.
        const QByteArray xml = leerBytes(datos + QStringLiteral("demo/swtemplate.xml"));
        TgXML::analizarXML(xml, QStringLiteral("swtemplate"));
        if (cifrado->encriptarArchivo(xml, destino + QStringLiteral("swtemplate")) != 1)
            throw EKorvex(QStringLiteral("Cannot write %1swtemplate").arg(destino));
        informe.ficheros << QStringLiteral("swtemplate");
    }

    // Settings of the demo.
    const QList<QPair<QString, QString>> ajustes = leerAjustes(datos + QStringLiteral("demo/settings.ini"));

    // The settings file: created empty (the settings object never creates it), then every demo setting
    // written through its writer.
    {
        const QString fichero = destino + QStringLiteral("cfg");
        {
            // The block closes the empty file before the settings object opens it.
            QFile vacio(fichero);
            if (!vacio.open(QIODevice::WriteOnly))
                throw EKorvex(QStringLiteral("Cannot create %1: %2").arg(fichero, vacio.errorString()));
        }
        TGestionCFG cfg(destino, QStringLiteral("cfg"), false, cifradoCFG(cifrado));
        if (cfg.abrirCFG() != 1)
            throw EKorvex(QStringLiteral("Cannot open %1").arg(fichero));
        // Written in source order, so an unknown name or a malformed number throws with the
        // earlier settings already in the file.
        for (const auto& [nombre, valor] : ajustes)
            escribirAjuste(cfg, nombre, valor);
        informe.ficheros << QStringLiteral("cfg");
    }

    // The developer settings: developer mode off. Only a later write of this file turns it on.
    {
        const QString fichero = destino + QStringLiteral("developer.ini");
        QFile f(fichero);
        // Written as plain text, without the cipher that the cfg file is given.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write("[Developer]\nMode=0\n") < 0)
            throw EKorvex(QStringLiteral("Cannot create %1: %2").arg(fichero, f.errorString()));
        informe.ficheros << QStringLiteral("developer.ini");
    }

    // Uses the same parsed settings as the cfg file, so the company record offered to the user
    // databases matches what was written there.
    escribirBDUsuario(datos, destino, cifrado, datosEmpresa(ajustes), informe);
    return informe;
}

// Replaces both user databases in an existing installation. No keys are generated: the cipher is
// created from the folder as it stands, so the new databases match the files already enciphered
// there. The folder is not checked for being empty, and names are appended to the report passed in
// without clearing it.
void construirBDUsuario(const TOpcionesInstalacion& opciones, TInformeInstalacion& informe)
{
    const QString datos = conBarra(opciones.carpetaDatos);
    const QString destino = conBarra(QDir(opciones.destino).absolutePath());
    escribirBDUsuario(datos, destino, TEncriptacion::crear(destino),
                      datosEmpresa(leerAjustes(datos + QStringLiteral("demo/settings.ini"))), informe);
}

} // namespace korvex::mkinstall
