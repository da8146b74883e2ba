/*
 * Gives the user-data classes their reads, writes, lock and savepoints on top of the installed
 * database module. Reads throw EKorvex on failure while writes answer false, so code that mixes
 * them has to handle both. A composed operation holds the lock through TOperacion, opens a
 * TTransaccion, runs its steps and ends with confirmar(); leaving earlier rolls back. The
 * per-thread counter t_operaciones tells the steps' own bloquear() calls that the lock is already
 * held.
 */
#include "catalogue/userdata/AccesoUsuario.h"

#include "foundation/database/AvisoBD.h"
#include "foundation/types/EKorvex.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/utils/InyeccionFallos.h"

#include <atomic>

namespace korvex::usuario {

TDataModule_BD& modulo()
{
    return TDataModule_BD::instalado();
}

bool conectada(TBD bd)
{
    TDataModule_BD* m = TDataModule_BD::instancia();
    return m && m->conectada(bd);
}

int32_t idRedActual()
{
    TConfiguracion* hub = TConfiguracion::instancia();
    return hub ? hub->getIdRedActual() : 0;
}

TConsultaBDPtr leer(TBD bd, const QString& sql, const TParametrosBD& parametros)
{
    TConsultaBDPtr c = modulo().consulta(bd, sql, parametros);
    if (!c)
        throw EKorvex("user data: the database gave no result");
    return c;
}

bool escribir(TBD bd, const QString& sql, const TParametrosBD& parametros)
{
    TDataModule_BD* m = TDataModule_BD::instancia();
    // When pasoFallido answers true the statement counts as failed without reaching the database,
    // so callers take their normal failure path.
    if (!m || pasoFallido(sql))
        return false;
    return static_cast<bool>(m->ejecutar(bd, sql, parametros));
}

int32_t valorUnico(TBD bd, const QString& sql, const TParametrosBD& parametros)
{
    try {
        const TConsultaBDPtr c = leer(bd, sql, parametros);
        return c->eof() ? -1 : c->asInteger(0);
    } catch (const EKorvex&) {
        return -1;
    }
}

namespace {
thread_local int t_operaciones = 0;
}

std::optional<TGuardaBDMant> bloquear(TBD bd)
{
    std::optional<TGuardaBDMant> guarda;
    if (bd == TBD::BDMant && t_operaciones == 0)
        guarda.emplace(modulo().EntrarEnCriticalSection());
    return guarda;
}

TOperacion::TOperacion() : guarda_(bloquear(TBD::BDMant))
{
    // Raised after guarda_ is built, so the outermost operation still sees 0 and takes the lock;
    // if that throws, the counter stays untouched. A nested operation sees 1, takes nothing and
    // raises it to 2.
    ++t_operaciones;
}

TOperacion::~TOperacion()
{
    --t_operaciones;
}

namespace {
std::atomic<uint32_t> g_savepoints{0};
}

TTransaccion::TTransaccion(TBD bd) : bd_(bd), nombre_(QStringLiteral("korvex_%1").arg(++g_savepoints))
{
    iniciada_ = escribir(bd_, QStringLiteral("SAVEPOINT ") + nombre_);
}

TTransaccion::~TTransaccion()
{
    if (!iniciada_)
        return;
    // In SQLite, ROLLBACK TO undoes the writes but leaves the savepoint open; the RELEASE after it
    // removes it.
    escribir(bd_, QStringLiteral("ROLLBACK TO ") + nombre_);
    escribir(bd_, QStringLiteral("RELEASE ") + nombre_);
}

bool TTransaccion::confirmar()
{
    if (!iniciada_)
        return false;
    if (!escribir(bd_, QStringLiteral("RELEASE ") + nombre_))
        return false; // the destructor undoes the writes
    iniciada_ = false;
    return true;
}

int32_t avanzarContador(TBD bd, const TContador& contador)
{
    try {
        const QString tabla = QString::fromLatin1(contador.tabla);
        const TConsultaBDPtr fila =
            leer(bd, QStringLiteral("SELECT TDB00.FLD02 FROM TDB00 WHERE TDB00.FLD01=?"), {contador.clave});
        const bool existe = !fila->eof();
        const int64_t guardado = existe ? fila->asInt64(0) : contador.semilla;
        const TConsultaBDPtr maximo = leer(bd, QStringLiteral("SELECT MAX(FLD01) FROM %1").arg(tabla));
        // MAX over an empty table gives one row holding NULL, so the seed stands in: without a
        // stored row either, the first model id is 10000000 and the first group id is 1.
        const int64_t mayor = maximo->eof() || maximo->esNulo(0) ? contador.semilla : maximo->asInt64(0);
        // Stored 12 and highest 15 give 16; stored 15 and highest 12 give 16 too, so the id of a
        // deleted newest row is not reused. The 64-bit sum cannot wrap before the range check.
        const int64_t nuevo = std::max(guardado, mayor) + 1;
        if (nuevo > INT32_MAX) {
            avisoBD() << "user data: the id counter" << contador.clave << "is exhausted";
            return -1;
        }
        if (!existe)
            avisoBD() << "user data: id counter" << contador.clave << "was missing in TDB00; recreated";
        else if (mayor > guardado)
            avisoBD() << "user data: id counter" << contador.clave << "was behind" << tabla << "; moved on";
        const bool escrito =
            existe ? escribir(bd, QStringLiteral("UPDATE TDB00 SET FLD02=? WHERE FLD01=?"),
                              {QVariant::fromValue<qint64>(nuevo), contador.clave})
                   : escribir(bd, QStringLiteral("INSERT INTO TDB00 (FLD01, FLD02) VALUES (?, ?)"),
                              {contador.clave, QVariant::fromValue<qint64>(nuevo)});
        return escrito ? static_cast<int32_t>(nuevo) : -1;
    } catch (const EKorvex& e) {
        avisoBD() << "user data: id counter" << contador.clave << "cannot be read:" << e.mensaje();
        return -1;
    }
}

int32_t siguienteId(TBD bd, const TContador& contador)
{
    try {
        // Declared before the transaction and so destroyed after it: the savepoint is closed while
        // the lock is still held.
        auto guarda = bloquear(bd);
        TTransaccion t(bd);
        if (!t.iniciada())
            return -1;
        const int32_t id = avanzarContador(bd, contador);
        if (id < 0 || !t.confirmar())
            return -1;
        return id;
    } catch (const EKorvex&) {
        return -1;
    }
}

} // namespace korvex::usuario
