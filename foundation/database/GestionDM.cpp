/*
 * Turns a temporary copy of a user database into one that can be imported, and reads and writes
 * the numbered rows of TDB19 and the user list. prepararImportacion drives the work: it checks the
 * copy, takes each shared table through prepararTablaTemp (purge, reset, cut), then resets the
 * TDB19 rows and empties the network, user, company and favourites tables. The small helpers at
 * the top carry most statements to the installed TDataModule_BD and turn its exceptions into
 * result codes. Nothing is kept here between calls; all state lives in the two databases. Steps
 * finished before a failure are not undone here.
 */
#include "foundation/database/GestionDM.h"

#include "foundation/settings/Unit_Configuracion.h"

#include "foundation/database/AvisoBD.h"
#include "foundation/cipher/CifradoBD.h"
#include "foundation/database/DataModule_BD.h"
#include "foundation/types/EKorvex.h"
#include "foundation/records/GestionDatosEmpresa.h"
#include "foundation/utils/InyeccionFallos.h"
#include "foundation/settings/ServiciosPersonalizados.h"

#include <QStringList>

#include <optional>

namespace korvex {

namespace {

using TBD = TDataModule_BD::TBaseDatos;

// One statement without rows: 1 when it ran, -1 otherwise.
int32_t sentencia(TBD bd, const QString& sql, const TParametrosBD& p = {})
{
    // The 1 says that the statement ran, not that it changed something: an UPDATE matching no row
    // also answers 1. Callers that need a changed row look at filasAfectadas themselves, as
    // escribirIdRed does.
    try {
        // A refused step looks to the caller exactly like a failed statement; nothing reaches the
        // database.
        if (pasoFallido(sql))
            return -1;
        return TDataModule_BD::instalado().ejecutar(bd, sql, p) ? 1 : -1;
    } catch (const EKorvex&) {
        return -1;
    }
}

TConsultaBDPtr leer(TBD bd, const QString& sql, const TParametrosBD& p = {})
{
    // Throws instead of returning null, so callers handle a refused read and a failed read in one
    // catch and may use the result unchecked.
    if (pasoFallido(sql))
        throw EKorvex(QStringLiteral("Step refused"));
    return TDataModule_BD::instalado().consulta(bd, sql, p);
}

// TDB19 reads: the first column of the row, -17 when missing; none when the read fails.
std::optional<int32_t> leerFilaSiPuede(TBD bd, int32_t fila)
{
    // Keeps two cases apart that leerFila merges: a row that is not there gives kSinValor, a read
    // that failed gives nullopt. A NULL in the column reads as 0, so it counts as a value.
    try {
        const TConsultaBDPtr q = leer(bd, QStringLiteral("SELECT FLD02 FROM TDB19 WHERE FLD01=?"), {fila});
        return q->eof() ? TGestionDM::kSinValor : q->asInteger(0);
    } catch (const EKorvex&) {
        return std::nullopt;
    }
}

// For callers that need no difference between a missing row and a failed read: both come back as
// kSinValor.
int32_t leerFila(TBD bd, int32_t fila)
{
    return leerFilaSiPuede(bd, fila).value_or(TGestionDM::kSinValor);
}

int32_t escribirFila(TBD bd, const char* columna, int32_t fila, const QVariant& valor)
{
    // A column name cannot be bound to a placeholder, so it is put into the text; callers pass
    // fixed literals. The values bind in order: first the new value, then the row number.
    const QString sql = QStringLiteral("UPDATE TDB19 SET %1=? WHERE FLD01=?").arg(QLatin1String(columna));
    // Failure is kSinValor here, not the -1 of sentencia, so callers that report -1 must convert
    // it.
    return sentencia(bd, sql, {valor, fila}) == 1 ? 1 : TGestionDM::kSinValor;
}

// A table of the temporary copy that exists and has at least one row; none when that cannot be read.
std::optional<bool> tieneFilasTempSiPuede(const char* tabla)
{
    try {
        const QString t = QLatin1String(tabla);
        // Asked first because a SELECT on an absent table would fail and end as "cannot be read",
        // while an absent table is a plain "no rows".
        if (!TDataModule_BD::instalado().existeTablaBDMantTemp(t))
            return false;
        return !leer(TBD::BDMantTemp, QStringLiteral("SELECT * FROM %1 LIMIT 1").arg(t))->eof();
    } catch (const EKorvex&) {
        return std::nullopt;
    }
}

// Treats an unreadable table as empty. prepararImportacion uses the SiPuede form instead, where
// that difference decides whether it goes on.
bool tieneFilasTemp(const char* tabla)
{
    return tieneFilasTempSiPuede(tabla).value_or(false);
}

// Row 1 of the copy is active; none when that cannot be read.
std::optional<bool> fila1ActivaSiPuede()
{
    try {
        if (!TDataModule_BD::instalado().existeTablaBDMantTemp(QStringLiteral("TDB19")))
            return false;
    } catch (const EKorvex&) {
        return std::nullopt;
    }
    const std::optional<int32_t> v = leerFilaSiPuede(TBD::BDMantTemp, 1);
    if (!v)
        return std::nullopt;
    // Examples: 1 is active, 0 is not, and a missing row (kSinValor, -17) is not.
    return *v != TGestionDM::kSinValor && *v >= 1;
}

// Synchronisation columns of a shared table: state, synchronisation mark, network link (may be empty).
struct TColumnasSync {
    // Exact table name; the strings here go straight into SQL text, so they must stay fixed
    // literals.
    const char* tabla;
    const char* estado;
    const char* marca;
    // Empty when the table has no such column; purgarTablaTemp then leaves the network condition
    // out.
    const char* red;
};

// A table absent from this list is refused with -1 by purgarTablaTemp and resetearTablaTemp, so a
// new shared table must be entered here before prepararImportacion can name it.
constexpr TColumnasSync kTablasSync[] = {
    {"TDB01", "FLD14", "FLD13", "FLD15"}, {"TDB02", "FLD10", "FLD09", "FLD13"},
    {"TDB03", "FLD08", "FLD07", "FLD10"}, {"TDB04", "FLD07", "FLD06", "FLD09"},
    {"TDB05", "FLD08", "FLD07", "FLD10"}, {"TDB11", "FLD05", "FLD04", "FLD06"},
    {"TDB12", "FLD05", "FLD04", "FLD07"}, {"TDB13", "FLD08", "FLD07", "FLD10"},
    {"TDB14", "FLD05", "FLD04", "FLD07"}, {"TDB15", "FLD05", "FLD04", ""},
    {"TDB16", "FLD05", "FLD04", ""},      {"TDB20", "FLD09", "FLD08", "FLD12"},
    {"TDB28", "FLD07", "FLD06", "FLD09"},
};

// Exact, case-sensitive match. The pointer refers to the constant table, so it stays valid and is
// not to be freed; nullptr means the table is not a shared one.
const TColumnasSync* columnasSync(const QString& tabla)
{
    for (const TColumnasSync& c : kTablasSync)
        if (tabla == QLatin1String(c.tabla))
            return &c;
    return nullptr;
}

// Personal makes and models of the vehicles get the ids they have in the copy.
int32_t reenlazarVehiculos()
{
    try {
        // The result holds all rows before the loop starts, so the updates of TDB02 below cannot
        // disturb the walk.
        const TConsultaBDPtr q =
            leer(TBD::BDMantTemp, QStringLiteral("SELECT FLD01,FLD03,FLD14,FLD15 FROM TDB02 WHERE "
                                                 "FLD06>=999999 AND FLD14>0 ORDER BY FLD01"));
        const IServiciosPersonalizadosPtr servicios = serviciosPersonalizados();
        for (; !q->eof(); q->next()) {
            // Positions follow the SELECT: 2 is FLD14 and 3 is FLD15, the old references; 0 is
            // FLD01, the key of the row.
            const int32_t marca = servicios->buscarIdMarcaPersonalTemp(q->asInteger(2), 0);
            const int32_t modelo = servicios->buscarIdModeloPersonalTemp(q->asInteger(3), 0);
            // Zeroing FLD14 takes the row out of the SELECT's condition, so a relinked row is not
            // picked up again. The first failed update stops the loop and leaves earlier rows
            // relinked.
            if (sentencia(TBD::BDMantTemp,
                          QStringLiteral("UPDATE TDB02 SET FLD06=?,FLD07=?,FLD14=0,FLD15=0 WHERE FLD01=?"),
                          {marca, modelo, q->asInteger(0)}) != 1)
                return -1;
        }
        return 1;
    } catch (const EKorvex&) {
        return -1;
    }
}

// The counterpart of reenlazarVehiculos for TDB03: only a model is looked up, from FLD13, and the
// threshold on FLD12 is 9999999, one digit longer than the one for vehicles.
int32_t reenlazarInformes()
{
    try {
        const TConsultaBDPtr q =
            leer(TBD::BDMantTemp,
                 QStringLiteral(
                     "SELECT FLD01,FLD13,FLD14 FROM TDB03 WHERE FLD12>=9999999 AND FLD13>0 ORDER BY FLD01"));
        const IServiciosPersonalizadosPtr servicios = serviciosPersonalizados();
        for (; !q->eof(); q->next()) {
            const int32_t modelo = servicios->buscarIdModeloPersonalTemp(q->asInteger(1), 0);
            if (sentencia(TBD::BDMantTemp, QStringLiteral("UPDATE TDB03 SET FLD12=?,FLD13=0 WHERE FLD01=?"),
                          {modelo, q->asInteger(0)}) != 1)
                return -1;
        }
        return 1;
    } catch (const EKorvex&) {
        return -1;
    }
}

} // namespace

// --- Configuration rows ----------------------------------------------------------------------------

int32_t TGestionDM::leerFila1Temp()
{
    return leerFila(TBD::BDMantTemp, 1);
}

int32_t TGestionDM::escribirFila1Temp(int32_t valor)
{
    return escribirFila(TBD::BDMantTemp, "FLD02", 1, valor);
}

int32_t TGestionDM::escribirTextoFila1Temp(const QString& texto)
{
    return escribirFila(TBD::BDMantTemp, "FLD04", 1, texto);
}

int32_t TGestionDM::escribirNumeroFila1Temp(int32_t valor)
{
    return escribirFila(TBD::BDMantTemp, "FLD03", 1, valor);
}

int32_t TGestionDM::leerIdRed()
{
    return leerFila(TBD::BDMant, 3);
}

int32_t TGestionDM::escribirIdRed(int32_t id)
{
    try {
        const TEjecucionBD r = TDataModule_BD::instalado().realizar_InsercionBDMant(
            QStringLiteral("UPDATE TDB19 SET FLD02 = ? WHERE FLD01 = 3"), {id});
        // Stricter than escribirFila: when row 3 does not exist the update runs but affects 0
        // rows, and the answer is -1.
        return (r.correcto && r.filasAfectadas > 0) ? 1 : -1;
    } catch (const EKorvex&) {
        return -1;
    }
}

int32_t TGestionDM::escribirIdRedTemp(int32_t id)
{
    // This write does not pass through sentencia, so it asks pasoFallido itself, with a label in
    // place of the SQL text.
    if (pasoFallido(QStringLiteral("UPDATE TDB19 row 3")))
        return -1;
    try {
        const TEjecucionBD r = TDataModule_BD::instalado().realizar_InsercionBDMantTemp(
            QStringLiteral("UPDATE TDB19 SET FLD02 = ? WHERE FLD01 = 3"), {id});
        return (r.correcto && r.filasAfectadas > 0) ? 1 : -1;
    } catch (const EKorvex&) {
        return -1;
    }
}

int32_t TGestionDM::leerFila4()
{
    const int32_t v = leerFila(TBD::BDMant, 4);
    // A stored 0 (or NULL, which reads as 0) is reported as 1; kSinValor passes through unchanged.
    return v == 0 ? 1 : v;
}

int32_t TGestionDM::escribirFila4(int32_t valor)
{
    return escribirFila(TBD::BDMant, "FLD02", 4, valor);
}

int32_t TGestionDM::escribirFila4Temp(int32_t valor)
{
    return escribirFila(TBD::BDMantTemp, "FLD02", 4, valor);
}

int32_t TGestionDM::escribirFila5Temp(int32_t valor)
{
    return escribirFila(TBD::BDMantTemp, "FLD02", 5, valor);
}

// --- Checks ----------------------------------------------------------------------------------------

bool TGestionDM::esFila1ActivaTemp()
{
    return fila1ActivaSiPuede().value_or(false);
}

bool TGestionDM::tieneRedTemp()
{
    return tieneFilasTemp("TDB27");
}

bool TGestionDM::tieneDatosEmpresaTemp()
{
    return tieneFilasTemp("TDB30");
}

bool TGestionDM::tieneUsuariosTemp()
{
    return tieneFilasTemp("TDB29");
}

bool TGestionDM::tieneFavoritosTemp()
{
    return tieneFilasTemp("TDB35");
}

bool TGestionDM::existeTDB28Temp()
{
    try {
        return TDataModule_BD::instalado().existeTablaBDMantTemp(QStringLiteral("TDB28"));
    } catch (const EKorvex&) {
        return false;
    }
}

bool TGestionDM::tablaVehiculosAmpliadaTemp()
{
    try {
        // FLD14, FLD15 and FLD16 of TDB02 may be named in a statement only when this holds; on a
        // narrower table such a statement would fail.
        return TDataModule_BD::instalado().obtenerNumColumnasTablaBDTemp(QStringLiteral("TDB02")) >= 16;
    } catch (const EKorvex&) {
        return false;
    }
}

bool TGestionDM::tablaInformesAmpliadaTemp()
{
    try {
        // The same guard for FLD12, FLD13 and FLD14 of TDB03.
        return TDataModule_BD::instalado().obtenerNumColumnasTablaBDTemp(QStringLiteral("TDB03")) >= 14;
    } catch (const EKorvex&) {
        return false;
    }
}

// --- Users -----------------------------------------------------------------------------------------

TListaUsuariosPtr TGestionDM::obtenerUsuarios(bool sinDescifrar)
{
    // A null result means the list could not be read; an empty list means no row has FLD07 above
    // 0. Callers must check for null first.
    try {
        const TCifradoBD cifrado =
            TCifradoBD::oDeEncriptacion(TDataModule_BD::instalado().getDependenciasActualizacion().cifrado);
        // Checked before the read, so encrypted text is never handed out as if it were plain. With
        // sinDescifrar no cipher is needed and the texts come back as stored.
        if (!sinDescifrar && !cifrado.disponible())
            throw EKorvex(QStringLiteral("No database cipher"));
        const TConsultaBDPtr q =
            leer(TBD::BDMant,
                 QStringLiteral("SELECT FLD02, FLD03, FLD04, FLD05, FLD06, FLD08, FLD07, FLD09, FLD01 "
                                "FROM TDB29 WHERE FLD07 > 0 ORDER BY FLD01"));
        // Reads the row q stands on at the moment of the call, so it must be used before
        // q->next().
        auto texto = [&](int i) {
            return sinDescifrar ? q->asString(i) : cifrado.desencriptar(q->asString(i));
        };
        auto lista = std::make_shared<std::vector<TUsuarioPtr>>();
        for (; !q->eof(); q->next()) {
            // The SELECT lists FLD08 before FLD07: position 5 is FLD08, position 6 the state in
            // FLD07, and position 8 the row's own id, FLD01.
            auto u = std::make_shared<TUsuario>(q->asInteger(5), texto(0));
            u->setApellidos(texto(1));
            u->setUsuario(texto(2));
            u->setPassword(texto(3));
            u->setIdRol(static_cast<int8_t>(q->asInteger(4)));
            u->setEstado(q->asInteger(6));
            u->setEmail(texto(7));
            u->setId(q->asInteger(8));
            lista->push_back(std::move(u));
        }
        return lista;
    } catch (const EKorvex&) {
        avisoBD() << "users: the list of the user database cannot be read";
        return nullptr;
    }
}

int32_t TGestionDM::insertarUsuario(const TUsuario& u)
{
    // The texts are stored as given, without encryption, whereas obtenerUsuarios decrypts them by
    // default. FLD01 is not supplied. FLD07 takes the state and FLD08 the HZT id, the reverse of
    // the order in that SELECT.
    return sentencia(
        TBD::BDMant,
        QStringLiteral("INSERT INTO TDB29 (FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        {u.getNombre(), u.getApellidos(), u.getUsuario(), u.getPassword(), static_cast<int32_t>(u.getIdRol()),
         u.getEstado(), u.getIdHZT(), u.getEmail()});
}

int32_t TGestionDM::borrarUsuariosTemp()
{
    return sentencia(TBD::BDMantTemp, QStringLiteral("DELETE FROM TDB29"));
}

int32_t TGestionDM::borrarTablaRedTemp(const QString& tabla)
{
    static const QStringList kRed = {QStringLiteral("TDB24"), QStringLiteral("TDB25"),
                                     QStringLiteral("TDB26"), QStringLiteral("TDB27")};
    // The name is put into the DELETE text, so only these four tables are let through.
    if (!kRed.contains(tabla))
        return -1;
    return sentencia(TBD::BDMantTemp, QStringLiteral("DELETE FROM %1").arg(tabla));
}

// --- Shared tables ---------------------------------------------------------------------------------

int32_t TGestionDM::purgarTablaTemp(const QString& tabla, bool red)
{
    const TColumnasSync* c = columnasSync(tabla);
    if (!c)
        return -1;
    const QString estado = QLatin1String(c->estado);
    // For TDB04 with red the text becomes "DELETE FROM TDB04 WHERE FLD07=0 or FLD07=-1 or
    // FLD09>0"; without red the last condition is missing.
    QString sql = QStringLiteral("DELETE FROM %1 WHERE %2=0 or %2=-1").arg(tabla, estado);
    if (red && *c->red) {
        sql += QStringLiteral(" or %1>0").arg(QLatin1String(c->red));
        if (tabla == QLatin1String("TDB02") && tablaVehiculosAmpliadaTemp())
            sql += QStringLiteral(" or (FLD16>0 and FLD14>0)");
    }
    return sentencia(TBD::BDMantTemp, sql);
}

int32_t TGestionDM::resetearTablaTemp(const QString& tabla)
{
    const TColumnasSync* c = columnasSync(tabla);
    if (!c)
        return -1;
    const QString marca = QLatin1String(c->marca);
    // For TDB01 this sets FLD13=0 and FLD14=1 in rows where FLD13>0. Rows whose mark is already 0
    // keep their state.
    int32_t r = sentencia(
        TBD::BDMantTemp,
        QStringLiteral("UPDATE %1 SET %2=0,%3=1 WHERE %2>0").arg(tabla, marca, QLatin1String(c->estado)));
    if (r != 1)
        return r;
    // Relinking is tried only on tables wide enough to have the old reference columns; a narrower
    // copy is done after the reset.
    if (tabla == QLatin1String("TDB02") && tablaVehiculosAmpliadaTemp())
        r = reenlazarVehiculos();
    else if (tabla == QLatin1String("TDB03") && tablaInformesAmpliadaTemp())
        r = reenlazarInformes();
    return r;
}

// A table with nothing to cut answers 1, unlike the -1 of the purge and the reset for an unknown
// table, so prepararTablaTemp can call this for every table.
int32_t TGestionDM::cortarTablaTemp(const QString& tabla)
{
    QString sql;
    if (tabla == QLatin1String("TDB03"))
        sql = QStringLiteral("UPDATE TDB03 SET FLD11=0,FLD04=-1 WHERE FLD11>0");
    else if (tabla == QLatin1String("TDB05"))
        sql = QStringLiteral("UPDATE TDB05 SET FLD11=0,FLD04=-1 WHERE FLD11>0");
    else if (tabla == QLatin1String("TDB20"))
        sql = QStringLiteral("UPDATE TDB20 SET FLD13=0,FLD04=-1,FLD06=-1 WHERE FLD13>0");
    else if (tabla == QLatin1String("TDB28"))
        sql = QStringLiteral("UPDATE TDB28 SET FLD10=0,FLD04=-1 WHERE FLD10>0");
    else
        return 1;
    return sentencia(TBD::BDMantTemp, sql);
}

int32_t TGestionDM::prepararTablaTemp(const QString& tabla, bool red)
{
    // The purge must come first. The reset sets the state to 1, which would save marked rows in
    // state 0 or -1 from deletion, and relinking zeroes FLD14 of TDB02, which the purge tests.
    int32_t r = purgarTablaTemp(tabla, red);
    // Done before the reset so that reenlazarInformes, which needs FLD13>0, skips these rows.
    if (r == 1 && red && tabla == QLatin1String("TDB03") && tablaInformesAmpliadaTemp())
        r = sentencia(TBD::BDMantTemp,
                      QStringLiteral("UPDATE TDB03 SET FLD12=0,FLD13=0,FLD14=0 WHERE FLD14>0"));
    if (r == 1)
        r = resetearTablaTemp(tabla);
    if (r == 1 && red)
        r = cortarTablaTemp(tabla);
    return r;
}

// Both parameters are ignored; the work is done on the temporary copy already connected. Answers 1
// when all needed steps succeeded, also when no check asked for work.
int32_t TGestionDM::prepararImportacion(const QString& /*path*/, const QString& /*nombreBD*/)
{
    try {
        // A check that cannot be read ends the preparation: guessing would import a half-prepared copy.
        auto exigir = [](const std::optional<bool>& v) {
            if (!v)
                throw EKorvex(QStringLiteral("A check of the copy cannot be read"));
            return *v;
        };
        int32_t r = 1;
        if (exigir(fila1ActivaSiPuede())) {
            // Read before any change, because TDB27 itself is emptied further down.
            const bool red = exigir(tieneFilasTempSiPuede("TDB27"));
            QStringList tablas = {QStringLiteral("TDB01"), QStringLiteral("TDB02"), QStringLiteral("TDB04"),
                                  QStringLiteral("TDB03"), QStringLiteral("TDB05"), QStringLiteral("TDB20")};
            if (existeTDB28Temp())
                tablas << QStringLiteral("TDB28");
            tablas << QStringLiteral("TDB11") << QStringLiteral("TDB12") << QStringLiteral("TDB13")
                   << QStringLiteral("TDB14") << QStringLiteral("TDB15") << QStringLiteral("TDB16");
            for (const QString& t : tablas) {
                // TDB15 and TDB16 have no network column, so they are prepared without the network
                // steps.
                r = prepararTablaTemp(t, red && t != QLatin1String("TDB15") && t != QLatin1String("TDB16"));
                if (r != 1)
                    return r;
            }
            // Brings the row writers to this method's own failure code: -17 becomes -1, 1 stays 1.
            auto fila = [](int32_t v) { return v == kSinValor ? -1 : v; };
            // Row 1 is cleared only after every table is prepared. Once it is 0, another call
            // finds the copy inactive and skips this whole block.
            r = fila(escribirFila1Temp(0));
            if (r == 1)
                r = fila(escribirTextoFila1Temp(QString(QLatin1String(""))));
            if (r == 1)
                r = fila(escribirNumeroFila1Temp(0));
            if (r == 1)
                r = fila(escribirFila5Temp(3));
            if (r == 1 && red) {
                for (const char* t : {"TDB24", "TDB26", "TDB25", "TDB27"}) {
                    r = borrarTablaRedTemp(QLatin1String(t));
                    if (r != 1)
                        break;
                }
                // The copy leaves its network: its network id and the hub's become 0.
                if (r == 1) {
                    TConfiguracion* hub = TConfiguracion::instancia();
                    r = hub ? hub->setIdRedActualTemp(0) : escribirIdRedTemp(0);
                }
            }
            if (r != 1)
                return r;
        }
        // Users, company data and favourites are handled whether or not row 1 was active.
        if (exigir(tieneFilasTempSiPuede("TDB29"))) {
            r = borrarUsuariosTemp();
            if (r == 1)
                r = escribirFila4Temp(0) == 1 ? 1 : -1;
            if (r != 1)
                return r;
        }
        if (exigir(tieneFilasTempSiPuede("TDB30"))) {
            r = pasoFallido(QStringLiteral("DELETE FROM TDB30"))
                    ? -1
                    : TGestionDatosEmpresa().borrarDatosEmpresa();
            if (r != 1)
                return r;
        }
        if (exigir(tieneFilasTempSiPuede("TDB35"))) {
            r = serviciosPersonalizados()->eliminarTiposVehiculoFavoritos();
            if (r != 1)
                return r;
        }
        return r;
    } catch (const std::exception&) {
        // Catches more than EKorvex, so any standard exception from the services called above also
        // ends as -1.
        return -1;
    }
}

} // namespace korvex
