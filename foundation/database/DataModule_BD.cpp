/*
 * Runs SQL on five SQLite files, each behind a TConexion that holds the file's path and opens one
 * Qt SQL connection per calling thread. A read goes from consulta through the lock its database
 * needs to consultaSinBloqueo, which runs a statement obtained by TSentenciaLectura and copies the
 * rows into a TConsultaBD; recorrerSinBloqueo hands the rows to a callback one at a time instead.
 * Writes go through ejecutar and report failure in their result, whereas a failed read raises
 * EKorvex. The user database is guarded by a re-entrant mutex plus a lock file shared between
 * processes, the reference database by a plain timed mutex. The crear_ call of a database has to
 * come first, because it sets the path from which the connections are opened.
 */
#include "foundation/database/DataModule_BD.h"

#include "foundation/database/ActualizacionBDMant.h"
#include "foundation/database/AvisoBD.h"
#include "foundation/log/FicheroLog.h"
#include "foundation/types/EKorvex.h"
#include "foundation/utils/FicheroRegular.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

#include <chrono>
#include <cmath>
#include <memory>
#include <set>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcBD, "korvex.bd")

namespace korvex {

// The line is written when the temporary returned by avisoBD() dies, at the end of the full
// statement, so a whole chain of << reaches both logs as one line.
TAvisoBD::~TAvisoBD()
{
    flujo_.reset(); // flushes the text
    // QDebug puts a space after each streamed item; trimming drops the one left at the end.
    const QString texto = texto_.trimmed();
    qCWarning(lcBD).noquote() << texto;
    escribirLog(QStringLiteral("ERROR --> ") + texto);
}

namespace {

// Borrowed, not owned: setInstancia stores it, and the module's destructor clears it if it still
// points to that module.
TDataModule_BD* g_instancia = nullptr;
// Shared by the five pairs. Each establecer takes the next number into its connection names, so a
// name is not reused after a pair is pointed at another file.
std::atomic<uint64_t> g_generacion{0};

const char* nombrePar(TDataModule_BD::TBaseDatos bd)
{
    switch (bd) {
    case TDataModule_BD::TBaseDatos::BD:
        return "BD";
    case TDataModule_BD::TBaseDatos::BDMant:
        return "BDMant";
    case TDataModule_BD::TBaseDatos::BDVIN:
        return "BDVIN";
    case TDataModule_BD::TBaseDatos::BDMantAux:
        return "BDMantAux";
    case TDataModule_BD::TBaseDatos::BDMantTemp:
        return "BDMantTemp";
    }
    // Reached only by a value outside the enumeration.
    return "?";
}

// Kind and table of a statement, for log lines: never the statement's values.
QString describirSentencia(const QString& sql)
{
    static const QRegularExpression tipo(QStringLiteral("^\\s*(\\w+)"));
    // Takes the first table named after one of these words and skips an IF NOT EXISTS in between:
    // "CREATE TABLE IF NOT EXISTS TDB30 (...)" is described as "CREATE on TDB30".
    static const QRegularExpression tabla(
        QStringLiteral(
            "\\b(?:FROM|INTO|UPDATE|TABLE)\\s+(?:IF\\s+(?:NOT\\s+)?EXISTS\\s+)?([A-Za-z_][A-Za-z0-9_]*)"),
        QRegularExpression::CaseInsensitiveOption);
    QString texto = tipo.match(sql).captured(1).toUpper();
    const QString nombreTabla = tabla.match(sql).captured(1);
    if (!nombreTabla.isEmpty())
        texto += QStringLiteral(" on ") + nombreTabla;
    return texto.isEmpty() ? QStringLiteral("statement") : texto;
}

// "BDMant: INSERT on TDB19 failed (SQLite error 19)"
QString fallo(TDataModule_BD::TBaseDatos bd, const QString& sql, const QString& codigo)
{
    return QStringLiteral("%1: %2 failed (SQLite error %3)")
        .arg(QString::fromLatin1(nombrePar(bd)), describirSentencia(sql), codigo);
}

// Table names reach statement texts only when they are plain identifiers.
bool esIdentificador(const QString& nombre)
{
    // SQL cannot bind a table name as a parameter, so numColumnas and numFilas paste it into the
    // text. A name with a space, a quote or a leading digit fails here, and they answer 0 without
    // running anything.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(nombre).hasMatch();
}

// Binds by position: the values must stand in the order of the question marks in the statement.
void enlazar(QSqlQuery& q, const TParametrosBD& parametros)
{
    for (const QVariant& v : parametros) {
        // Qt would bind a null QString as NULL, which "column = ?" never matches and a NOT NULL
        // column rejects. A caller that wants NULL passes a QVariant holding nullptr or an invalid
        // one.
        if (v.typeId() == QMetaType::QString && v.toString().isNull())
            q.addBindValue(QString(QLatin1String(""))); // a null QString is the empty text, not NULL
        else if (v.typeId() == QMetaType::Nullptr)
            q.addBindValue(QVariant());
        else
            q.addBindValue(v);
    }
}

// A read statement prepared on one thread's connection to a read-only pair (the reference and VIN
// databases), kept by its text for the next read of the same text: preparing is most of the cost of a short
// read. A kept statement is reset after each use, so it holds no lock on the file between two reads. The
// user-database files change their tables while connected (upgrades, imports), which a kept statement of
// Qt SQL does not survive: their reads prepare every statement anew.
struct TSentenciaGuardada {
    explicit TSentenciaGuardada(const QSqlDatabase& db) : consulta(db) {}
    QSqlQuery consulta;
    qsizetype parametros = -1; // values of the run that prepared it; -1 while not prepared
    // Set while a TSentenciaLectura holds the statement. Running it again in that time would throw
    // away the rows an outer walk is still reading.
    bool enUso = false;
};
using TSentenciaGuardadaPtr = std::shared_ptr<TSentenciaGuardada>;
using TSentenciasConexion = QHash<QString, TSentenciaGuardadaPtr>;

// Statements kept per connection; a connection that gathers more drops those not in use.
constexpr qsizetype kMaxSentenciasGuardadas = 256;

// Connections of the threads that end are dropped by the thread itself (Qt SQL connections are per thread),
// after the statements kept on them.
struct LimpiezaHilo {
    // May still list connections that cerrar has removed since, hence the contains check before
    // each removal.
    std::vector<QString> nombres;
    QHash<QString, TSentenciasConexion> sentencias; // by connection name
    ~LimpiezaHilo()
    {
        // Statements go before their connections: Qt warns about a connection removed while
        // queries on it are alive, and those queries stop working.
        sentencias.clear();
        for (const QString& n : nombres)
            if (QSqlDatabase::contains(n))
                QSqlDatabase::removeDatabase(n);
    }
};
// One per thread, so the kept statements need no lock; a thread cannot see or forget those of
// another.
thread_local LimpiezaHilo t_limpieza;

// The statement of one read: the kept one for its text on the calling thread's connection, or one of its
// own when nothing is kept for the pair, while the kept one is in use (a read run from inside a walk of the
// same text) or when the values differ in number from those it was prepared with (so that such a call
// fails as a fresh statement would).
class TSentenciaLectura {
public:
    TSentenciaLectura(const QSqlDatabase& db, TDataModule_BD::TBaseDatos bd, const QString& conexion,
                      const QString& sql, qsizetype parametros)
    {
        // Statements on the writable pairs live only as long as this object. conexion_ and sql_
        // stay empty then, which is fine because descartar needs them only for a kept statement.
        if (bd != TDataModule_BD::TBaseDatos::BD && bd != TDataModule_BD::TBaseDatos::BDVIN) {
            propia_ = std::make_shared<TSentenciaGuardada>(db);
            return;
        }
        TSentenciasConexion& guardadas = t_limpieza.sentencias[conexion];
        auto it = guardadas.find(sql);
        if (it == guardadas.end()) {
            // A full map drops its idle statements all at once. Those in use survive, so nested
            // reads can take the map past the limit for a while. The iterator is taken anew from
            // insert, as removing entries invalidates the old one.
            if (guardadas.size() >= kMaxSentenciasGuardadas)
                guardadas.removeIf([](const auto& e) { return !e.value()->enUso; });
            it = guardadas.insert(sql, std::make_shared<TSentenciaGuardada>(db));
        }
        // A negative count means the entry is new and not yet prepared. A text prepared with 2
        // values and now called with 3 gets a statement of its own, and the kept one stays as it
        // is for later calls with 2.
        if (!(*it)->enUso && ((*it)->parametros < 0 || (*it)->parametros == parametros)) {
            guardada_ = *it;
            guardada_->enUso = true;
        } else {
            propia_ = std::make_shared<TSentenciaGuardada>(db);
        }
        conexion_ = conexion;
        sql_ = sql;
    }
    // Runs also when a row callback throws, so the kept statement is free again for the next read.
    // finish() ends the run but leaves the statement prepared.
    ~TSentenciaLectura()
    {
        if (guardada_) {
            guardada_->consulta.finish();
            guardada_->enUso = false;
        }
    }
    // A copy would finish the statement and clear enUso while the other holder is still reading
    // from it.
    TSentenciaLectura(const TSentenciaLectura&) = delete;
    TSentenciaLectura& operator=(const TSentenciaLectura&) = delete;

    // Exactly one of the two pointers is set: the constructor fills one, and descartar moves the
    // kept statement over to propia_.
    TSentenciaGuardada& sentencia() { return guardada_ ? *guardada_ : *propia_; }
    QSqlQuery& consulta() { return sentencia().consulta; }
    // A statement that failed is not kept: the next read of its text prepares it anew.
    void descartar()
    {
        if (!guardada_)
            return;
        guardada_->enUso = false;
        auto c = t_limpieza.sentencias.find(conexion_);
        if (c != t_limpieza.sentencias.end()) {
            auto it = c->find(sql_);
            // Erases this very statement only, not another one that has been kept under the same
            // text since.
            if (it != c->end() && *it == guardada_)
                c->erase(it);
        }
        // Keeps the statement alive until this object dies, because ejecutarLectura still holds
        // references into it. With guardada_ empty the destructor has nothing left to release.
        propia_ = std::move(guardada_);
    }

private:
    TSentenciaGuardadaPtr guardada_;
    TSentenciaGuardadaPtr propia_;
    QString conexion_;
    QString sql_;
};

// Forgets the statements the calling thread keeps on a connection that closes.
void olvidarSentencias(const QString& conexion)
{
    // Has to run before removeDatabase on the same name, so that no kept query outlives its
    // connection.
    t_limpieza.sentencias.remove(conexion);
}

// Prepares (unless kept prepared) and runs a read; a failure is logged and raised as EKorvex.
void ejecutarLectura(TSentenciaLectura& s, TDataModule_BD::TBaseDatos bd, const QString& sql,
                     const TParametrosBD& parametros)
{
    TSentenciaGuardada& g = s.sentencia();
    QSqlQuery& q = g.consulta;
    bool preparada = g.parametros >= 0;
    if (!preparada) {
        // Must be set before the statement runs. Rows are then read forward only and Qt keeps no
        // cache of those already passed, which suits the single pass both readers make.
        q.setForwardOnly(true);
        preparada = q.prepare(sql);
    }
    // The comma operator binds the values and then runs the statement; both are skipped when
    // preparing failed. Qt starts positional binding from the first placeholder again after each
    // run, so a kept statement simply takes the new values.
    if (!preparada || (enlazar(q, parametros), !q.exec())) {
        // Copied before descartar touches the statement. The log line gets only SQLite's error
        // code, while the exception also carries its message.
        const QSqlError error = q.lastError();
        s.descartar();
        avisoBD() << fallo(bd, sql, error.nativeErrorCode());
        throw EKorvex(
            QStringLiteral("Database read failed (%1, %2): %3")
                .arg(QString::fromLatin1(nombrePar(bd)), describirSentencia(sql), error.databaseText()));
    }
    // Set only after a successful run, which is what marks the statement as prepared for the next
    // read of its text.
    g.parametros = parametros.size();
}

QStringList nombresCampos(const QSqlQuery& q)
{
    // The record describes the columns even when no row came back; numColumnas relies on this with
    // its LIMIT 0 query.
    const QSqlRecord registro = q.record();
    QStringList nombres;
    nombres.reserve(registro.count());
    for (int i = 0; i < registro.count(); ++i)
        nombres << registro.fieldName(i);
    return nombres;
}

// After the last row: a read that stopped on an error is logged and raised as EKorvex.
void comprobarLectura(const QSqlQuery& q, TDataModule_BD::TBaseDatos bd, const QString& sql)
{
    // next() answers false both at the end of the rows and on an error, so only lastError tells a
    // complete result from one cut short.
    if (q.lastError().isValid()) {
        avisoBD() << fallo(bd, sql, q.lastError().nativeErrorCode());
        throw EKorvex(QStringLiteral("Database read failed (%1, %2): %3")
                          .arg(QString::fromLatin1(nombrePar(bd)), describirSentencia(sql),
                               q.lastError().databaseText()));
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// TConsultaBD

TConsultaBD::TConsultaBD(QStringList nombresCampos, std::vector<QVariant> celdas)
    : nombres_(std::move(nombresCampos)), celdas_(std::move(celdas)),
      filas_(nombres_.isEmpty() ? 0 : celdas_.size() / static_cast<size_t>(nombres_.size()))
{
}

// A single row of empty cells that recorrerSinBloqueo refills for each row it visits, so that a
// callback reads it with the same accessors as a full result.
TConsultaBD::TConsultaBD(QStringList nombresCampos)
    : nombres_(std::move(nombresCampos)), celdas_(static_cast<size_t>(nombres_.size())),
      filas_(nombres_.isEmpty() ? 0 : 1)
{
}

void TConsultaBD::next()
{
    // Stops one past the last row, so further calls stay at eof() instead of running on.
    if (actual_ < filas_)
        ++actual_;
}

// Ignores case, as SQLite does for column names. With duplicate names, as in a join of two tables
// that both have FLD01, the first one wins. The -1 for an unknown name makes the accessors throw
// if it is passed on.
int32_t TConsultaBD::indiceCampo(const QString& nombre) const
{
    for (int32_t i = 0; i < nombres_.size(); ++i)
        if (nombres_[i].compare(nombre, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// All typed accessors read through here, so each of them throws EKorvex past the last row or for a
// field out of range. The reference is good only while the result exists and, inside a walk, until
// the next row overwrites the cell.
const QVariant& TConsultaBD::celda(int32_t campo) const
{
    if (eof())
        throw EKorvex(QStringLiteral("Field read past the end of the rows"));
    if (campo < 0 || campo >= fieldCount())
        throw EKorvex(
            QStringLiteral("Field %1 out of range (the result has %2 fields)").arg(campo).arg(fieldCount()));
    // The cells lie row after row in one vector: with 3 columns, field 1 of the row at index 2 is
    // cell 2 * 3 + 1 = 7.
    return celdas_[actual_ * static_cast<size_t>(nombres_.size()) + static_cast<size_t>(campo)];
}

QVariant TConsultaBD::valor(int32_t campo) const
{
    return celda(campo);
}

bool TConsultaBD::esNulo(int32_t campo) const
{
    return celda(campo).isNull();
}

// NULL gives an empty string that is not null, so it cannot be told from stored empty text; esNulo
// can. A blob is read as UTF-8.
QString TConsultaBD::asString(int32_t campo) const
{
    const QVariant& v = celda(campo);
    if (v.isNull())
        return QString(QLatin1String(""));
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    return v.toString();
}

// NULL and text that is not a number give 0. Whole numbers, also as text, are taken exactly. Only
// when that fails is the text read as a decimal and rounded, so "12.7" gives 13.
int64_t TConsultaBD::asInt64(int32_t campo) const
{
    const QVariant& v = celda(campo);
    if (v.isNull())
        return 0;
    // nearbyint rounds halves to the even neighbour in the default rounding mode: 2.5 gives 2 and
    // 3.5 gives 4.
    if (v.typeId() == QMetaType::Double)
        return static_cast<int64_t>(std::nearbyint(v.toDouble()));
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    if (ok)
        return n;
    const double d = v.toString().trimmed().toDouble(&ok);
    return ok ? static_cast<int64_t>(std::nearbyint(d)) : 0;
}

// Keeps only the low 32 bits: 4294967297 reads as 1. Columns that can hold larger values need
// asInt64.
int32_t TConsultaBD::asInteger(int32_t campo) const
{
    return static_cast<int32_t>(asInt64(campo));
}

// NULL and unreadable text both give 0.0, so a caller that must tell them from a stored zero asks
// esNulo first.
double TConsultaBD::asFloat(int32_t campo) const
{
    const QVariant& v = celda(campo);
    if (v.isNull())
        return 0.0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : 0.0;
}

bool TConsultaBD::asBoolean(int32_t campo) const
{
    const QVariant& v = celda(campo);
    if (v.isNull())
        return false;
    // Text is judged here because QVariant's own conversion takes almost any non-empty text as
    // true. Here "TRUE" and "2" are true, while "0", "yes" and the empty text are false.
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
        bool ok = false;
        const double d = s.toDouble(&ok);
        return ok && d != 0.0;
    }
    return v.toDouble() != 0.0;
}

// The counterpart of asString: text comes back as its UTF-8 bytes, and NULL as an empty array.
QByteArray TConsultaBD::asBlob(int32_t campo) const
{
    const QVariant& v = celda(campo);
    if (v.isNull())
        return QByteArray();
    if (v.typeId() == QMetaType::QString)
        return v.toString().toUtf8();
    return v.toByteArray();
}

// ---------------------------------------------------------------------------------------------------
// One connection pair: the file and its per-thread Qt SQL connections.

class TDataModule_BD::TConexion {
public:
    TConexion(const char* etiqueta, bool soloLectura)
        : etiqueta_(QString::fromLatin1(etiqueta)), soloLectura_(soloLectura)
    {
    }
    ~TConexion() { cerrar(); }

    // How long a statement waits for a lock another connection holds on the file before it fails;
    // taken by the connections opened from now on.
    void setEsperaOcupado(int32_t milisegundos) { esperaOcupado_.store(milisegundos); }

    void establecer(const QString& ruta)
    {
        // Before the lock below, since cerrar takes m_ itself and a std::mutex cannot be locked
        // twice by one thread.
        cerrar();
        std::lock_guard<std::mutex> g(m_);
        ruta_ = ruta;
        // Threads build their connection name from this number, so after a change of file they
        // open a new connection instead of finding the one to the old file.
        generacion_ = ++g_generacion;
    }

    // Opens the calling thread's connection and checks that the file is a database.
    void abrir()
    {
        bool correcto = false;
        QString error;
        {
            // The inner block ends the query and the connection handle before cerrar removes the
            // connection further down.
            QSqlDatabase bd = baseDatos();
            QSqlQuery q(bd);
            // SQLite does not read a file when it opens it, so a file that is no database would
            // open without complaint. Reading the schema table forces the check of its header.
            correcto = q.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
            if (!correcto)
                error = q.lastError().text();
        }
        if (!correcto) {
            // Read before cerrar, which clears the path. A failed abrir thus leaves the pair
            // unconnected, and later use reports that instead of trying the file again.
            const QString ruta = rutaActual();
            cerrar();
            throw EKorvex(QStringLiteral("Cannot open the database %1: %2").arg(ruta, error));
        }
    }

    // Tells whether a path is set, not whether the calling thread already has an open connection.
    bool conectada() const
    {
        std::lock_guard<std::mutex> g(m_);
        return !ruta_.isEmpty();
    }

    QString rutaActual() const
    {
        std::lock_guard<std::mutex> g(m_);
        return ruta_;
    }

    // The calling thread's connection, opened on first use; nombreConexion receives its Qt SQL name.
    QSqlDatabase baseDatos(QString* nombreConexion = nullptr)
    {
        QString ruta;
        uint64_t generacion = 0;
        {
            // Path and number are copied together, so they belong to the same establecer. The lock
            // is not held while the file is opened, which may take long.
            std::lock_guard<std::mutex> g(m_);
            ruta = ruta_;
            generacion = generacion_;
        }
        if (ruta.isEmpty())
            throw EKorvex(QStringLiteral("The database %1 is not connected").arg(etiqueta_));
        // Qt SQL allows a connection only on the thread that created it, so the thread id is part
        // of the name; the third establecer of the process, if made for BDMant, gives
        // "korvex_BDMant_3_" and that id.
        const QString nombre = QStringLiteral("korvex_%1_%2_%3")
                                   .arg(etiqueta_)
                                   .arg(generacion)
                                   .arg(reinterpret_cast<quintptr>(QThread::currentThreadId()));
        if (nombreConexion)
            *nombreConexion = nombre;
        if (QSqlDatabase::contains(nombre)) {
            // The false keeps Qt from reopening a closed connection by itself; a closed one is
            // dropped with its statements and set up anew below.
            QSqlDatabase bd = QSqlDatabase::database(nombre, false);
            if (bd.isOpen())
                return bd;
            olvidarSentencias(nombre);
            QSqlDatabase::removeDatabase(nombre);
        }
        // SQLite's open of a FIFO blocks for ever: only a regular file is handed to it.
        if (const QString tipo = tipoNoRegular(ruta); !tipo.isEmpty()) {
            avisoBD() << QStringLiteral("database %1: %2; not opened").arg(etiqueta_, motivoNoRegular(ruta, tipo));
            throw EKorvex(QStringLiteral("Cannot open the database %1").arg(motivoNoRegular(ruta, tipo)));
        }
        QSqlDatabase bd = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
        bd.setDatabaseName(ruta);
        // The options count only at open(), so a later setEsperaOcupado does not change
        // connections that are already open.
        QString opciones = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(esperaOcupado_.load());
        if (soloLectura_)
            opciones += QStringLiteral(";QSQLITE_OPEN_READONLY");
        bd.setConnectOptions(opciones);
        if (!bd.open()) {
            const QString error = bd.lastError().text();
            // Lets go of the handle first, because Qt complains when a connection is removed while
            // a copy of it is still held.
            bd = QSqlDatabase();
            QSqlDatabase::removeDatabase(nombre);
            throw EKorvex(QStringLiteral("Cannot open the database %1: %2").arg(ruta, error));
        }
        {
            std::lock_guard<std::mutex> g(m_);
            // Recorded twice: here for cerrar, which may run on another thread, and in t_limpieza
            // for the end of this thread.
            nombres_.insert(nombre);
        }
        t_limpieza.nombres.push_back(nombre);
        return bd;
    }

    // Can be called again at no cost. The path is cleared together with the list of names, so a
    // baseDatos call that starts afterwards throws instead of opening the old file.
    void cerrar()
    {
        std::set<QString> nombres;
        {
            std::lock_guard<std::mutex> g(m_);
            // The names are taken out under the lock, and the connections are removed after it is
            // released.
            nombres.swap(nombres_);
            ruta_.clear();
        }
        for (const QString& n : nombres) {
            olvidarSentencias(n);
            if (QSqlDatabase::contains(n))
                QSqlDatabase::removeDatabase(n);
        }
    }

    const QString& etiqueta() const { return etiqueta_; }

private:
    const QString etiqueta_;
    const bool soloLectura_;
    // Milliseconds. Atomic because it may be set while other threads are opening connections.
    std::atomic<int32_t> esperaOcupado_{10000};
    // Guards ruta_, generacion_ and nombres_. It is held only for short copies, never during SQL.
    mutable std::mutex m_;
    QString ruta_;
    uint64_t generacion_ = 0;
    std::set<QString> nombres_;
};

// ---------------------------------------------------------------------------------------------------
// Lock guard

TGuardaBDMant::~TGuardaBDMant()
{
    liberar();
}

void TGuardaBDMant::liberar()
{
    // Clearing the pointer makes a second call do nothing, so a guard released by hand does not
    // leave the lock again in its destructor.
    if (modulo_) {
        modulo_->salirBDMant();
        modulo_ = nullptr;
    }
}

// ---------------------------------------------------------------------------------------------------
// TDataModule_BD

TDataModule_BD::TDataModule_BD()
{
    // conexion() uses the TBaseDatos value as the index here, so the slots must keep the order of
    // the enumeration. The flag opens BD and BDVIN read-only, the same two pairs whose statements
    // are kept prepared.
    conexiones_[0] = std::make_unique<TConexion>("BD", true);
    conexiones_[1] = std::make_unique<TConexion>("BDMant", false);
    conexiones_[2] = std::make_unique<TConexion>("BDVIN", true);
    conexiones_[3] = std::make_unique<TConexion>("BDMantAux", false);
    conexiones_[4] = std::make_unique<TConexion>("BDMantTemp", false);
}

void TDataModule_BD::setEsperaOcupadoSQLite(int32_t milisegundos)
{
    for (auto& c : conexiones_)
        c->setEsperaOcupado(milisegundos);
}

TDataModule_BD::~TDataModule_BD()
{
    for (auto& c : conexiones_)
        c->cerrar();
    // Closing the descriptor also gives up the file lock if it is still held.
    if (descriptorBloqueo_ >= 0)
        ::close(descriptorBloqueo_);
    // A module installed in the meantime in place of this one stays installed.
    if (g_instancia == this)
        g_instancia = nullptr;
}

TDataModule_BD* TDataModule_BD::instancia()
{
    return g_instancia;
}

// For callers that cannot go on without the module: throws where instancia() would return null.
TDataModule_BD& TDataModule_BD::instalado()
{
    if (!g_instancia)
        throw EKorvex(QStringLiteral("The database module has not been created"));
    return *g_instancia;
}

// Takes no ownership; the caller keeps the module alive for as long as it is installed.
void TDataModule_BD::setInstancia(TDataModule_BD* modulo)
{
    g_instancia = modulo;
}

TDataModule_BD::TConexion& TDataModule_BD::conexion(TBaseDatos bd) const
{
    return *conexiones_[static_cast<int>(bd)];
}

bool TDataModule_BD::conectada(TBaseDatos bd) const
{
    return conexion(bd).conectada();
}

QString TDataModule_BD::rutaBD(TBaseDatos bd) const
{
    return conexion(bd).rutaActual();
}

// --- The user-database lock ------------------------------------------------------------------------

void TDataModule_BD::entrarBDMant(bool avisarAnidado)
{
    const auto espera = std::chrono::milliseconds(esperaMaxima_.load());
    // One deadline for both waits: with a bound of 10 s, 3 s spent on the mutex leave 7 s for the
    // file lock.
    const auto limite = std::chrono::steady_clock::now() + espera;
    if (!cs1_.try_lock_for(espera)) {
        avisoBD() << "user database: another thread of this process kept the lock for more than"
                  << espera.count() << "ms";
        throw EKorvex(QStringLiteral("The user database is in use by another thread (waited %1 ms)")
                          .arg(espera.count()));
    }
    // Read only with cs1_ held, which the owning thread can lock again. A depth above 0 therefore
    // means that this same thread entered before and already has the file lock.
    if (profundidad_ > 0) {
        // The thread already holds the user database: go on re-entrantly instead of waiting for itself.
        if (avisarAnidado)
            avisoBD() << "user database: nested use on one thread detected; continuing within the "
                         "lock already held";
        ++profundidad_;
        return;
    }
    if (descriptorBloqueo_ >= 0) {
        // Poll every millisecond, as the lock may be held by another process.
        while (::flock(descriptorBloqueo_, LOCK_EX | LOCK_NB) != 0) {
            // EWOULDBLOCK means another holder, and EINTR a signal, so both try again. After any
            // other error, waiting would not help: the thread goes on with the mutex alone.
            if (errno != EWOULDBLOCK && errno != EINTR) {
                avisoBD() << "user database: the lock file cannot be locked, errno" << errno;
                break;
            }
            if (std::chrono::steady_clock::now() >= limite) {
                // No guard exists yet at this point, so the mutex must be released by hand before
                // throwing, or no other thread could enter again.
                cs1_.unlock();
                avisoBD() << "user database: another process kept" << rutaBloqueo_ << "locked for more than"
                          << espera.count() << "ms";
                throw EKorvex(
                    QStringLiteral("The user database is locked by another process (waited %1 ms on %2)")
                        .arg(espera.count())
                        .arg(rutaBloqueo_));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    profundidad_ = 1;
}

// Each successful entrarBDMant needs exactly one call, on the same thread; TGuardaBDMant sees to
// that. Only the outermost exit, when the depth falls from 1 to 0, gives up the file lock.
void TDataModule_BD::salirBDMant() noexcept
{
    // The file lock goes before the mutex. The threads share one descriptor, so an unlock after
    // the mutex is free could take away the lock the next thread has just obtained.
    if (--profundidad_ == 0 && descriptorBloqueo_ >= 0)
        ::flock(descriptorBloqueo_, LOCK_UN);
    cs1_.unlock();
}

// Holds the user database across several statements until the returned guard goes. Statements run
// meanwhile on this thread enter re-entrantly without a warning; a second call of this method
// while the lock is held is logged as nested use.
TGuardaBDMant TDataModule_BD::EntrarEnCriticalSection()
{
    entrarBDMant(true);
    return TGuardaBDMant(this);
}

// --- Generic operations ----------------------------------------------------------------------------

TConsultaBDPtr TDataModule_BD::consultaSinBloqueo(TBaseDatos bd, const QString& sql,
                                                  const TParametrosBD& parametros)
{
    // Sees the statement and its values before it runs, so also those that fail afterwards.
    if (observador_)
        observador_(bd, sql, parametros);
    QString nombreConexion;
    const QSqlDatabase db = conexion(bd).baseDatos(&nombreConexion);
    TSentenciaLectura s(db, bd, nombreConexion, sql, parametros.size());
    ejecutarLectura(s, bd, sql, parametros);
    QSqlQuery& q = s.consulta();
    QStringList nombres = nombresCampos(q);
    const int columnas = static_cast<int>(nombres.size());
    // Row after row, the layout TConsultaBD::celda expects. The copied rows do not depend on the
    // connection, so the result can be read after the lock is released and the statement is used
    // again.
    std::vector<QVariant> celdas;
    while (q.next())
        for (int i = 0; i < columnas; ++i)
            celdas.push_back(q.value(i)); // moved in: a text cell is not copied again
    // Throws before a result is built, so a caller never receives only part of the rows.
    comprobarLectura(q, bd, sql);
    return std::make_shared<TConsultaBD>(std::move(nombres), std::move(celdas));
}

TEjecucionBD TDataModule_BD::ejecutarSinBloqueo(TBaseDatos bd, const QString& sql,
                                                const TParametrosBD& parametros)
{
    TEjecucionBD resultado;
    if (observador_)
        observador_(bd, sql, parametros);
    // baseDatos throws when the pair is not connected or the file cannot be opened. For a write
    // this becomes a logged, unsuccessful result, so callers check the result instead of catching.
    try {
        QSqlDatabase db = conexion(bd).baseDatos();
        QSqlQuery q(db);
        if (!q.prepare(sql) || (enlazar(q, parametros), !q.exec())) {
            avisoBD() << fallo(bd, sql, q.lastError().nativeErrorCode());
            return resultado;
        }
        resultado.correcto = true;
        resultado.filasAfectadas = q.numRowsAffected();
        resultado.ultimoId = q.lastInsertId();
    } catch (const EKorvex& e) {
        avisoBD() << QStringLiteral("%1: %2 not run: %3")
                         .arg(QString::fromLatin1(nombrePar(bd)), describirSentencia(sql), e.mensaje());
    }
    return resultado;
}

// Runs leer with lecturaBD_ held and passes on its result. The mutex is not re-entrant, so leer
// and the row callbacks under it must not start another read of the reference database on the same
// thread.
template <class F> auto TDataModule_BD::comoLectorBD(F&& leer)
{
    // One reader of the reference database at a time, whichever thread asks: a worker's read and a read
    // of the user-interface thread never run together.
    const auto espera = std::chrono::milliseconds(esperaMaxima_.load());
    std::unique_lock<std::timed_mutex> bloqueo(lecturaBD_, std::defer_lock);
    if (!bloqueo.try_lock_for(espera)) {
        avisoBD() << "reference database: another thread kept reading for more than" << espera.count()
                  << "ms";
        throw EKorvex(QStringLiteral("The reference database is in use by another thread (waited %1 ms)")
                          .arg(espera.count()));
    }
    const int32_t lectores = ++lectoresBD_;
    int32_t maximo = maxLectoresBD_.load();
    // Raises the recorded maximum to the present count. A failed exchange loads the value another
    // thread has stored, and the loop ends once that is at least as high.
    while (lectores > maximo && !maxLectoresBD_.compare_exchange_weak(maximo, lectores)) {
    }
    // Lowers the count also when the read throws. Declared after bloqueo, it is destroyed first,
    // so the count falls while the mutex is still held.
    struct Salida {
        std::atomic<int32_t>& n;
        ~Salida() { --n; }
    } salida{lectoresBD_};
    return leer();
}

TConsultaBDPtr TDataModule_BD::consultaBD(const QString& sql, const TParametrosBD& parametros)
{
    return comoLectorBD([&] { return consultaSinBloqueo(TBaseDatos::BD, sql, parametros); });
}

void TDataModule_BD::recorrerSinBloqueo(TBaseDatos bd, const QString& sql, const TParametrosBD& parametros,
                                        const std::function<void(const TConsultaBD&)>& fila)
{
    if (observador_)
        observador_(bd, sql, parametros);
    QString nombreConexion;
    const QSqlDatabase db = conexion(bd).baseDatos(&nombreConexion);
    TSentenciaLectura s(db, bd, nombreConexion, sql, parametros.size());
    ejecutarLectura(s, bd, sql, parametros);
    QSqlQuery& q = s.consulta();
    // One row buffer serves the whole walk, so memory does not grow with the number of rows. A
    // callback must copy what it wants to keep, as the next row overwrites the cells.
    TConsultaBD actual(nombresCampos(q));
    const int columnas = actual.fieldCount();
    while (q.next()) {
        for (int i = 0; i < columnas; ++i)
            actual.celdas_[static_cast<size_t>(i)] = q.value(i);
        // Runs with the statement still open; a nested read of the same text therefore gets a
        // statement of its own. An exception from the callback ends the walk and reaches the
        // caller.
        fila(actual);
    }
    comprobarLectura(q, bd, sql);
}

void TDataModule_BD::recorrer_ConsultaBD(const QString& c, const TParametrosBD& p,
                                         const std::function<void(const TConsultaBD&)>& fila)
{
    // The mutex is held for the whole walk, callbacks included, so a slow callback makes other
    // readers wait and possibly run into their time limit.
    comoLectorBD([&] { recorrerSinBloqueo(TBaseDatos::BD, c, p, fila); });
}

// Chooses the locking: the reader mutex for BD, the user-database lock for BDMant, and none for
// the other three pairs.
TConsultaBDPtr TDataModule_BD::consulta(TBaseDatos bd, const QString& sql, const TParametrosBD& parametros)
{
    if (bd == TBaseDatos::BD)
        return consultaBD(sql, parametros);
    if (bd != TBaseDatos::BDMant)
        return consultaSinBloqueo(bd, sql, parametros);
    // The guard is made only after entering has succeeded, so a timeout throws with nothing to
    // release. The false leaves out the nested-use warning, since reads within a lock already held
    // are normal.
    entrarBDMant(false);
    TGuardaBDMant guarda(this);
    return consultaSinBloqueo(bd, sql, parametros);
}

TEjecucionBD TDataModule_BD::ejecutar(TBaseDatos bd, const QString& sql, const TParametrosBD& parametros)
{
    if (bd != TBaseDatos::BDMant)
        return ejecutarSinBloqueo(bd, sql, parametros);
    // A timeout of the lock becomes an unsuccessful result like any other failed write, whereas
    // consulta lets the same exception through.
    try {
        entrarBDMant(false);
    } catch (const EKorvex&) {
        return TEjecucionBD(); // the wait bound passed; already logged
    }
    TGuardaBDMant guarda(this);
    return ejecutarSinBloqueo(bd, sql, parametros);
}

bool TDataModule_BD::existeTabla(TBaseDatos bd, const QString& tabla)
{
    try {
        // A bare underscore in LIKE matches any character, so it is escaped to mean itself; this
        // leaves out SQLite's own tables, such as sqlite_sequence.
        const TConsultaBDPtr c =
            consultaSinBloqueo(bd,
                               QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name "
                                              "NOT LIKE 'sqlite\\_%' ESCAPE '\\'"),
                               {});
        // Compared here with exact case: "tdb30" does not find TDB30, although SQLite would accept
        // either in a statement.
        for (c->first(); !c->eof(); c->next())
            if (c->asString(0) == tabla)
                return true;
    } catch (const EKorvex&) {
    }
    // Also the answer when the read failed, so false does not prove that the table is missing.
    return false;
}

int32_t TDataModule_BD::numColumnas(TBaseDatos bd, const QString& tabla)
{
    if (!esIdentificador(tabla))
        return 0;
    try {
        // LIMIT 0 fetches no rows, but the result still carries the column names. A missing table
        // makes the read fail and gives 0, after a log line.
        return consulta(bd, QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(tabla))->fieldCount();
    } catch (const EKorvex&) {
        return 0;
    }
}

int32_t TDataModule_BD::numFilas(TBaseDatos bd, const QString& tabla)
{
    if (!esIdentificador(tabla))
        return 0;
    try {
        // COUNT of a column skips rows where it is NULL, so only rows with a value in FLD01 are
        // counted. A table without that column gives 0 through the catch.
        const TConsultaBDPtr c = consulta(bd, QStringLiteral("SELECT COUNT(%1.FLD01) FROM %1").arg(tabla));
        return c->eof() ? 0 : c->asInteger(0);
    } catch (const EKorvex&) {
        return 0;
    }
}

// --- Reference database ----------------------------------------------------------------------------

namespace {

// A database file that must exist (SQLite would otherwise create an empty one).
void exigirFichero(const QString& ruta)
{
    if (const QString tipo = tipoNoRegular(ruta); !tipo.isEmpty()) {
        avisoBD() << QStringLiteral("database file %1; not opened").arg(motivoNoRegular(ruta, tipo));
        throw EKorvex(QStringLiteral("Database file refused: %1").arg(motivoNoRegular(ruta, tipo)));
    }
    if (!QFileInfo(ruta).isFile())
        throw EKorvex(QStringLiteral("Database file not found: %1").arg(ruta));
}

} // namespace

void TDataModule_BD::crear_ConexionBD(const QString& path, const QString& nombreBD)
{
    // The two parts are joined as they are, so path must end with a separator.
    const QString ruta = path + nombreBD;
    // Checked before establecer, so a missing or refused file leaves the present connection
    // untouched.
    exigirFichero(ruta);
    conexion(TBaseDatos::BD).establecer(ruta);
    conexion(TBaseDatos::BD).abrir();
}

void TDataModule_BD::abrir_ConexionBD()
{
    // Optional after crear_ConexionBD, as baseDatos opens a thread's connection on first use;
    // calling it brings an error out early.
    conexion(TBaseDatos::BD).abrir();
}

TConsultaBDPtr TDataModule_BD::realizar_ConsultaBD(const QString& c, const TParametrosBD& p)
{
    return consulta(TBaseDatos::BD, c, p);
}

TEjecucionBD TDataModule_BD::realizar_BorradoBD(const QString& s, const TParametrosBD& p)
{
    // The pair is opened read-only, so SQLite refuses a statement that changes data and the caller
    // gets an unsuccessful result.
    return ejecutar(TBaseDatos::BD, s, p);
}

TEjecucionBD TDataModule_BD::realizar_InsercionBD(const QString& s, const TParametrosBD& p)
{
    return ejecutar(TBaseDatos::BD, s, p);
}

void TDataModule_BD::cerrar_ConexionBD()
{
    conexion(TBaseDatos::BD).cerrar();
}

// --- User database ---------------------------------------------------------------------------------

int8_t TDataModule_BD::crear_ConexionBDMant(const QString& path, const QString& nombreBD)
{
    const QString ruta = path + nombreBD;
    struct stat st {};
    // lstat looks at the link itself: -1 means that nothing has this name, -2 that a link leads to
    // no readable regular file. Other failures throw, and 0 is success.
    if (::lstat(QFile::encodeName(ruta).constData(), &st) != 0)
        return -1;
    QString destino = ruta;
    if (S_ISLNK(st.st_mode)) {
        // From here on the real path is used, for the lock file too, so programs that reach one
        // database through different links share one lock.
        destino = QFileInfo(ruta).canonicalFilePath(); // empty for a dangling link or a loop
        if (!destino.isEmpty() && !tipoNoRegular(destino).isEmpty())
            avisoBD() << QStringLiteral("user database: %1 links to %2, which is %3, not a regular file; not opened")
                             .arg(ruta, destino, tipoNoRegular(destino));
        if (destino.isEmpty() || !QFileInfo(destino).isFile() ||
            ::access(QFile::encodeName(destino).constData(), R_OK) != 0)
            return -2;
    }
    // Refused before the lock is taken: SQLite's open of a FIFO would block with the lock held.
    if (const QString tipo = tipoNoRegular(destino); !tipo.isEmpty()) {
        avisoBD() << QStringLiteral("user database: %1; not opened").arg(motivoNoRegular(destino, tipo));
        throw EKorvex(motivoNoRegular(destino, tipo));
    }

    // The old connection is closed while the old lock file is still in place, so its closing is
    // guarded by the lock its statements used.
    cerrar_ConexionBDMant();
    {
        // No thread can be inside entrarBDMant or salirBDMant while the descriptor changes. The
        // mutex is taken directly because the old lock file is about to be closed, which also
        // drops any lock on it.
        std::lock_guard<std::recursive_timed_mutex> g(cs1_);
        if (descriptorBloqueo_ >= 0)
            ::close(descriptorBloqueo_);
        rutaBloqueo_ = destino + QStringLiteral(".lock");
        const QByteArray rutaLock = QFile::encodeName(rutaBloqueo_);
        // Never blocks, also when a FIFO stands under the lock file's name.
        // Owner only: a lock file others may open could be held by another user, stopping every start.
        descriptorBloqueo_ = ::open(rutaLock.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0600);
        struct stat st {};
        // Tightens only a file this user owns: 0644 & 077 is 044, not zero, so it becomes 0600; a
        // file already at 0600 is left alone.
        if (descriptorBloqueo_ >= 0 && ::fstat(descriptorBloqueo_, &st) == 0 && st.st_uid == ::geteuid() &&
            (st.st_mode & 077) != 0)
            ::fchmod(descriptorBloqueo_, 0600);
        // flock works on a descriptor opened for reading too, so a lock file this user may read
        // but not write still serves.
        if (descriptorBloqueo_ < 0)
            descriptorBloqueo_ = ::open(rutaLock.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        // A negative descriptor makes entrarBDMant and salirBDMant skip the file lock; threads of
        // this process still exclude each other through cs1_.
        if (descriptorBloqueo_ < 0)
            avisoBD() << "user database: lock file cannot be opened, errno" << errno
                      << "; going on without the cross-process lock";
    }
    conexion(TBaseDatos::BDMant).establecer(destino);
    {
        entrarBDMant(false);
        TGuardaBDMant guarda(this);
        conexion(TBaseDatos::BDMant).abrir();
    }
    // A read-only file (or folder, where SQLite keeps its journal) opens, but no change can be stored.
    // A file without its owner's write permission counts as read-only whoever runs the program.
    // So does a journal SQLite could not write (a rollback journal left behind that is not writable).
    const auto sinEscritura = [](const QString& r) {
        struct stat modo {};
        // access alone would not do: for the superuser it grants writing whatever the mode. The
        // second test looks at the owner's bit, so a file of mode 0444 counts as read-only for
        // every user.
        return ::access(QFile::encodeName(r).constData(), W_OK) != 0 ||
               (::stat(QFile::encodeName(r).constData(), &modo) == 0 && !(modo.st_mode & S_IWUSR));
    };
    const QString diario = destino + QStringLiteral("-journal");
    soloLecturaBDMant_ = sinEscritura(destino) ||
                         ::access(QFile::encodeName(QFileInfo(destino).absolutePath()).constData(), W_OK) != 0 ||
                         (QFileInfo::exists(diario) && sinEscritura(diario));
    if (soloLecturaBDMant_)
        escribirLog(QStringLiteral("ATTENTION --> user database %1 is read-only: changes cannot be stored")
                        .arg(destino));
    // Comes after the connect because the upgrade works through this module. It runs for a
    // read-only file as well, where the statements that write fail and are logged.
    TActualizacionBDMant(*this).ejecutar();
    return 0;
}

void TDataModule_BD::abrir_ConexionBDMant()
{
    entrarBDMant(false);
    TGuardaBDMant guarda(this);
    conexion(TBaseDatos::BDMant).abrir();
}

TConsultaBDPtr TDataModule_BD::realizar_ConsultaBDMant(const QString& c, const TParametrosBD& p)
{
    return consulta(TBaseDatos::BDMant, c, p);
}

TEjecucionBD TDataModule_BD::realizar_BorradoBDMant(const QString& s, const TParametrosBD& p)
{
    return ejecutar(TBaseDatos::BDMant, s, p);
}

TEjecucionBD TDataModule_BD::realizar_InsercionBDMant(const QString& s, const TParametrosBD& p)
{
    return ejecutar(TBaseDatos::BDMant, s, p);
}

void TDataModule_BD::cerrar_ConexionBDMant()
{
    // Without a connection there is nothing to protect, so the lock is not waited for.
    if (!conexion(TBaseDatos::BDMant).conectada())
        return;
    try {
        // Waits until no other thread or process is in the middle of using the user database.
        entrarBDMant(false);
    } catch (const EKorvex&) {
        conexion(TBaseDatos::BDMant).cerrar(); // closing must not fail; this thread's statements are done
        return;
    }
    TGuardaBDMant guarda(this);
    conexion(TBaseDatos::BDMant).cerrar();
}

QString TDataModule_BD::getBDMant() const
{
    // The resolved file, not the link passed to crear_ConexionBDMant; empty while not connected.
    return conexion(TBaseDatos::BDMant).rutaActual();
}

bool TDataModule_BD::existeTablaBDMant(const QString& tabla)
{
    return existeTabla(TBaseDatos::BDMant, tabla);
}

int32_t TDataModule_BD::obtenerNumColumnasTablaBDMant(const QString& tabla)
{
    return numColumnas(TBaseDatos::BDMant, tabla);
}

int32_t TDataModule_BD::obtenerNumFilasTablaBDMant(const QString& tabla)
{
    return numFilas(TBaseDatos::BDMant, tabla);
}

// --- VIN database ----------------------------------------------------------------------------------

void TDataModule_BD::crear_ConexionBDVIN(const QString& path, const QString& nombreBD)
{
    const QString ruta = path + nombreBD;
    exigirFichero(ruta);
    // Opened read-only like the reference database, but without a reader mutex: threads may read
    // it at the same time, each on its own connection.
    conexion(TBaseDatos::BDVIN).establecer(ruta);
    conexion(TBaseDatos::BDVIN).abrir();
}

void TDataModule_BD::abrir_ConexionBDVIN()
{
    conexion(TBaseDatos::BDVIN).abrir();
}

TConsultaBDPtr TDataModule_BD::realizar_ConsultaBDVIN(const QString& c, const TParametrosBD& p)
{
    return consulta(TBaseDatos::BDVIN, c, p);
}

void TDataModule_BD::cerrar_ConexionBDVIN()
{
    conexion(TBaseDatos::BDVIN).cerrar();
}

// --- Auxiliary user-database file ------------------------------------------------------------------

int32_t TDataModule_BD::crear_ConexionBDMantAux(const QString& path, const QString& nombreBD)
{
    // Unlike the other crear_ methods, this one reports every EKorvex as -1 after logging it, and
    // success as 1, not 0.
    try {
        const QString ruta = path + nombreBD;
        exigirFichero(ruta);
        conexion(TBaseDatos::BDMantAux).establecer(ruta);
        conexion(TBaseDatos::BDMantAux).abrir();
        // A failed look-up also answers false; the CREATE is then tried and, if it fails too, the
        // connect returns -1.
        if (!existeTablaBDMantAux(QStringLiteral("TDB000"))) {
            if (!ejecutar(TBaseDatos::BDMantAux,
                          QStringLiteral("CREATE TABLE TDB000 (FLD01 INTEGER PRIMARY KEY, FLD02 TEXT)")))
                return -1;
        }
        return 1;
    } catch (const EKorvex& e) {
        avisoBD() << "BDMantAux: connect failed:" << e.mensaje();
        return -1;
    }
}

void TDataModule_BD::abrir_ConexionBDMantAux()
{
    conexion(TBaseDatos::BDMantAux).abrir();
}

TConsultaBDPtr TDataModule_BD::realizar_ConsultaBDMantAux(const QString& c, const TParametrosBD& p)
{
    return consulta(TBaseDatos::BDMantAux, c, p);
}

TEjecucionBD TDataModule_BD::realizar_BorradoBDMantAux(const QString& s, const TParametrosBD& p)
{
    // Takes no lock of this module; a wait for another connection's lock on the file is left to
    // SQLite's busy timeout.
    return ejecutar(TBaseDatos::BDMantAux, s, p);
}

TEjecucionBD TDataModule_BD::realizar_InsercionBDMantAux(const QString& s, const TParametrosBD& p)
{
    return ejecutar(TBaseDatos::BDMantAux, s, p);
}

void TDataModule_BD::cerrar_ConexionBDMantAux()
{
    conexion(TBaseDatos::BDMantAux).cerrar();
}

bool TDataModule_BD::existeTablaBDMantAux(const QString& tabla)
{
    return existeTabla(TBaseDatos::BDMantAux, tabla);
}

// --- Temporary copy of an imported user database ---------------------------------------------------

void TDataModule_BD::crear_ConexionBDMantTemp(const QString& path, const QString& nombreBD)
{
    const QString ruta = path + nombreBD;
    exigirFichero(ruta);
    // Opened for writing, unlike the reference and VIN databases, and its statements are prepared
    // anew for each run.
    conexion(TBaseDatos::BDMantTemp).establecer(ruta);
    conexion(TBaseDatos::BDMantTemp).abrir();
}

void TDataModule_BD::abrir_ConexionBDMantTemp()
{
    conexion(TBaseDatos::BDMantTemp).abrir();
}

TConsultaBDPtr TDataModule_BD::realizar_ConsultaBDMantTemp(const QString& c, const TParametrosBD& p)
{
    return consulta(TBaseDatos::BDMantTemp, c, p);
}

TEjecucionBD TDataModule_BD::realizar_BorradoBDMantTemp(const QString& s, const TParametrosBD& p)
{
    return ejecutar(TBaseDatos::BDMantTemp, s, p);
}

TEjecucionBD TDataModule_BD::realizar_InsercionBDMantTemp(const QString& s, const TParametrosBD& p)
{
    return ejecutar(TBaseDatos::BDMantTemp, s, p);
}

void TDataModule_BD::cerrar_ConexionBDMantTemp()
{
    // Forgets the path as well: reads then throw and writes return an unsuccessful result until
    // crear_ConexionBDMantTemp is called again.
    conexion(TBaseDatos::BDMantTemp).cerrar();
}

bool TDataModule_BD::existeTablaBDMantTemp(const QString& tabla)
{
    return existeTabla(TBaseDatos::BDMantTemp, tabla);
}

int32_t TDataModule_BD::obtenerNumColumnasTablaBDTemp(const QString& tabla)
{
    // Gives 0 for a table the imported copy does not have, so one call tells both its presence and
    // its layout.
    return numColumnas(TBaseDatos::BDMantTemp, tabla);
}

} // namespace korvex
