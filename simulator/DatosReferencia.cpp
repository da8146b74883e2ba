/*
 * Loads an installation's control units and messages from its SQLite reference database into maps
 * keyed by name, then answers lookups from memory. leer checks the file name, sets up the cipher
 * from the key file, opens a connection of its own and copies the rows, deciphering the names on
 * the way. The connection ends with leer, so unidad and mensaje need no database. A missing unit
 * table stops the load; a missing message table is remembered and reported only when a message is
 * asked for.
 */
#include "simulator/DatosReferencia.h"

#include "foundation/cipher/Unit_Encriptacion.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <exception>
#include <stdexcept>

namespace korvex::sim {

namespace {

[[noreturn]] void error(const QString& texto)
{
    throw std::runtime_error(texto.toStdString());
}

// One read-only connection of its own, removed again however the read ends.
class ConexionLectura {
public:
    // Qt keeps connections in a process-wide registry by name, and adding a name again replaces
    // the earlier connection; the UUID keeps two reads apart.
    explicit ConexionLectura(const QString& ruta)
        : nombre_(QStringLiteral("korvex-vci-sim-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        QSqlDatabase bd = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre_);
        bd.setDatabaseName(ruta);
        bd.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=10000"));
        if (!bd.open())
            error(QStringLiteral("cannot open the reference database %1: %2").arg(ruta, bd.lastError().text()));
    }
    ~ConexionLectura()
    {
        {
            // The inner block ends this handle before removeDatabase, which expects no handle of
            // the connection to be left. The false keeps database() from opening a closed
            // connection.
            QSqlDatabase bd = QSqlDatabase::database(nombre_, false);
            bd.close();
        }
        QSqlDatabase::removeDatabase(nombre_);
    }
    QSqlDatabase bd() const { return QSqlDatabase::database(nombre_, false); }

private:
    QString nombre_;
};

// A query that fails counts as a missing table.
bool hayTabla(const QSqlDatabase& bd, const QString& tabla)
{
    QSqlQuery q(bd);
    q.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"));
    q.addBindValue(tabla);
    return q.exec() && q.next();
}

QSqlQuery consultar(const QSqlDatabase& bd, const QString& sql, const QString& base)
{
    QSqlQuery q(bd);
    q.setForwardOnly(true);
    if (!q.exec(sql))
        error(QStringLiteral("cannot read the reference database %1: %2").arg(base, q.lastError().text()));
    return q;
}

} // namespace

DatosReferencia DatosReferencia::leer(const QString& instalacion, const QString& base)
{
    // With separators and the dot names refused, the path built below stays directly in the
    // installation folder: "x1Korvex1" passes, "sub/x1Korvex1" does not.
    if (base.isEmpty() || base.contains(u'/') || base.contains(u'\\') || base == QLatin1String(".") ||
        base == QLatin1String(".."))
        error(QStringLiteral("\"%1\" is not a file name of the installation").arg(base));
    const QString ruta = QDir(instalacion).absoluteFilePath(base);
    if (!QFileInfo(ruta).isFile())
        error(QStringLiteral("no reference database %1").arg(ruta));
    std::shared_ptr<TEncriptacion> cifrado;
    try {
        cifrado = TEncriptacion::crear(QDir(instalacion).absolutePath() + QLatin1Char('/'));
    } catch (const std::exception& e) {
        error(QStringLiteral("cannot read the installation's key file: %1").arg(QString::fromUtf8(e.what())));
    }

    DatosReferencia d;
    d.base_ = base;
    // Declared before the handle and the queries, so it is destroyed after them, also when error()
    // throws midway.
    ConexionLectura conexion(ruta);
    const QSqlDatabase bd = conexion.bd();
    if (!hayTabla(bd, QStringLiteral("TDB28")))
        error(QStringLiteral("the reference database %1 has no control units (TDB28)").arg(base));
    {
        // Rows come in FLD01 order and emplace does not overwrite: if ids 3 and 8 decipher to the
        // same name, 3 is kept. A NULL number reads as 0.
        QSqlQuery q = consultar(bd, QStringLiteral("SELECT FLD01, FLD02, FLD03 FROM TDB28 ORDER BY FLD01"), base);
        while (q.next()) {
            UnidadControl u;
            u.id = q.value(0).toInt();
            u.nombre = cifrado->desencriptarBBDD(q.value(1).toString(), false).toStdString();
            u.referencia = q.value(2).toInt();
            d.unidades_.emplace(u.nombre, u); // the first of two alike names stands
        }
    }
    if (hayTabla(bd, QStringLiteral("TDB22"))) {
        // Engaged even when the table has no rows, so mensaje then returns nullptr instead of
        // throwing.
        d.mensajes_.emplace();
        QSqlQuery q = consultar(bd, QStringLiteral("SELECT FLD01, FLD02, FLD06 FROM TDB22 ORDER BY FLD01"), base);
        while (q.next()) {
            MensajeReferencia m;
            m.id = q.value(0).toInt();
            m.identificador = cifrado->desencriptarBBDD(q.value(1).toString(), false).toStdString();
            m.variables = q.value(2).toInt();
            d.mensajes_->emplace(m.identificador, m);
        }
    }
    return d;
}

// The pointer leads into the map, so it must not outlive the data held here.
const UnidadControl* DatosReferencia::unidad(const std::string& nombre) const
{
    const auto it = unidades_.find(nombre);
    return it == unidades_.end() ? nullptr : &it->second;
}

const MensajeReferencia* DatosReferencia::mensaje(const std::string& identificador) const
{
    if (!mensajes_)
        error(QStringLiteral("the reference database %1 has no messages (TDB22)").arg(base_));
    const auto it = mensajes_->find(identificador);
    return it == mensajes_->end() ? nullptr : &it->second;
}

} // namespace korvex::sim
