/*
 * Reads units, formulas and unit configurations, and holds the query, decipher and log helpers
 * that the magnitude and group routines share. Every read goes through unidades_bd::consulta,
 * which also counts it. Errors travel in two ways: the single-unit, list and formula lookups log
 * them and return null or an empty text, while the routines that work on the user's selection or a
 * configuration let them reach the caller. The settings file holds only unit ids per group, so
 * aplicarConfiguracion checks them against the database and obtenerUnidadesSeleccionadas turns
 * them into units.
 */
#include "foundation/units/UnidadDAO.h"

#include "foundation/types/EKorvex.h"
#include "foundation/log/FicheroLog.h"
#include "foundation/settings/GestionCFG.h"
#include "foundation/units/UnidadesBD.h"
#include "foundation/cipher/Unit_Encriptacion.h"

#include <atomic>
#include <exception>

namespace korvex {

namespace unidades_bd {

namespace {
// Atomic, so concurrent queries would not lose counts.
std::atomic<int64_t> g_consultas{0};
}

// Throws when no database module exists, so callers need no null check of their own. The count
// goes up before the query runs, so a query that then fails is counted too, but a call without a
// module is not.
TConsultaBDPtr consulta(const QString& sql, const TParametrosBD& parametros)
{
    TDataModule_BD* bd = TDataModule_BD::instancia();
    if (!bd)
        throw EKorvex("No database module");
    g_consultas.fetch_add(1);
    return bd->realizar_ConsultaBD(sql, parametros);
}

// Unit names are read with filtro false and conversion formulas with true; a new caller must pass
// the flag that matches the kind of text.
QString descifrar(const QString& texto, bool filtro)
{
    return encriptacion().desencriptarBBDD(texto, filtro);
}

void registrarError(const QString& rutina, const QString& detalle)
{
    escribirLog(QStringLiteral("ERROR --> %1: %2").arg(rutina, detalle));
}

int64_t numeroConsultas()
{
    return g_consultas.load();
}

} // namespace unidades_bd

namespace TUnidadDAO {

namespace {

QString textoExcepcion(const std::exception& e)
{
    return QString::fromUtf8(e.what());
}

// Rows of (FLD01, FLD02 name, FLD04 graph flag) as units without a group.
TListaPtr leerUnidades(const QString& rutina, const QString& sql, const TParametrosBD& parametros)
{
    // An empty result gives an empty list, while null means the read failed. A failure part way,
    // even in deciphering one name, discards the units already read.
    try {
        TConsultaBDPtr q = unidades_bd::consulta(sql, parametros);
        auto lista = std::make_shared<TLista>();
        for (; !q->eof(); q->next()) {
            auto u =
                std::make_shared<TUnidad>(q->asInteger(0), unidades_bd::descifrar(q->asString(1), false));
            u->setGraficable(q->asInteger(2));
            lista->setElemento(u);
        }
        return lista;
    } catch (const std::exception& e) {
        unidades_bd::registrarError(rutina, textoExcepcion(e));
        return nullptr;
    }
}

// Ends inside the WHERE clause, so users append their own AND condition and ORDER BY. Its marker
// comes first, which makes the magnitude id the first parameter.
const QString kSelectUnidadesMagnitud = QStringLiteral(
    "SELECT DISTINCT TDB150.FLD01, TDB150.FLD02, TDB150.FLD04 FROM TDB148 INNER JOIN TDB150 ON "
    "TDB148.FLD01=TDB150.FLD03 WHERE TDB148.FLD01=?");

} // namespace

TUnidadPtr obtenerUnidad(int32_t idUnidad)
{
    try {
        TConsultaBDPtr q = unidades_bd::consulta(
            QStringLiteral("SELECT TDB150.FLD01, TDB150.FLD02, TDB150.FLD04, TDB150.FLD05 FROM TDB150 "
                           "WHERE TDB150.FLD01=?"),
            {idUnidad});
        // An unknown id returns null without a log line; a failed read returns null with one.
        if (q->eof())
            return nullptr;
        auto u = std::make_shared<TUnidad>(q->asInteger(0), unidades_bd::descifrar(q->asString(1), false));
        u->setGraficable(q->asInteger(2));
        u->setIdGrupoUnidad(q->asInteger(3));
        return u;
    } catch (const std::exception& e) {
        unidades_bd::registrarError(QStringLiteral("obtenerUnidad"), textoExcepcion(e));
        return nullptr;
    }
}

TListaPtr obtenerUnidadesConversion(int32_t idMagnitud)
{
    // A unit counts if it stands on either side of a conversion; the inner parentheses keep the OR
    // from escaping the magnitude condition.
    return leerUnidades(QStringLiteral("obtenerUnidadesConversion"),
                        kSelectUnidadesMagnitud +
                            QStringLiteral(" AND (TDB150.FLD01 IN (SELECT TDB152.FLD02 FROM TDB152) OR "
                                           "TDB150.FLD01 IN (SELECT TDB152.FLD03 FROM TDB152)) "
                                           "ORDER BY TDB150.FLD01"),
                        {idMagnitud});
}

TListaPtr obtenerUnidadesToConversion(int32_t idMagnitud, int32_t idUnidad)
{
    // Only the side the unit converts into is searched, so a pair stored solely in the opposite
    // direction does not appear.
    return leerUnidades(QStringLiteral("obtenerUnidadesToConversion"),
                        kSelectUnidadesMagnitud +
                            QStringLiteral(" AND (TDB150.FLD01 IN (SELECT TDB152.FLD03 FROM TDB152 WHERE "
                                           "TDB152.FLD02=?)) ORDER BY TDB150.FLD01"),
                        {idMagnitud, idUnidad});
}

TListaPtr obtenerUnidadesMagnitud(int32_t idMagnitud)
{
    // The cross product with TDB152 is kept: a reference database without conversions lists no units.
    return leerUnidades(
        QStringLiteral("obtenerUnidadesMagnitud"),
        QStringLiteral("SELECT DISTINCT TDB150.FLD01, TDB150.FLD02, TDB150.FLD04 FROM TDB152, "
                       "TDB148 INNER JOIN TDB150 ON TDB148.FLD01=TDB150.FLD03 WHERE "
                       "TDB148.FLD01=? ORDER BY TDB150.FLD01"),
        {idMagnitud});
}

QString obtenerFactorConversion(int32_t desde, int32_t hasta)
{
    try {
        TConsultaBDPtr q = unidades_bd::consulta(
            QStringLiteral("SELECT TDB152.FLD04 FROM TDB152 WHERE TDB152.FLD02=? AND TDB152.FLD03=?"),
            {desde, hasta});
        // Only the exact direction is looked up and no formula is inverted. The caller gets the
        // same empty text for a missing pair and for a failed read; just the failure is logged.
        if (q->eof())
            return QString();
        return unidades_bd::descifrar(q->asString(0), true);
    } catch (const std::exception& e) {
        unidades_bd::registrarError(QStringLiteral("obtenerFactorConversion"), textoExcepcion(e));
        return QString();
    }
}

TListaPtr obtenerUnidadesGrupo(int32_t idGrupo)
{
    TListaPtr lista =
        leerUnidades(QStringLiteral("obtenerUnidadesGrupo"),
                     QStringLiteral("SELECT TDB150.FLD01, TDB150.FLD02, TDB150.FLD04 FROM TDB150 "
                                    "WHERE TDB150.FLD05=? ORDER BY TDB150.FLD01"),
                     {idGrupo});
    // The query does not select the group column, since the group is the one asked for; it is
    // filled in here.
    if (lista) {
        for (const auto& e : lista->entradas())
            std::static_pointer_cast<TUnidad>(e.objeto)->setIdGrupoUnidad(idGrupo);
    }
    return lista;
}

TListaPtr obtenerUnidadesSeleccionadas(TGestionCFG& cfg)
{
    TParametrosBD ids;
    QStringList marcas;
    for (const QString& grupo : cfg.leer_GruposUnidad()) {
        bool ok = false;
        const int32_t idGrupo = grupo.toInt(&ok);
        // A key that is not a number is skipped, and its marker with it, so markers and ids stay
        // equal in number.
        if (!ok)
            continue;
        ids.append(cfg.leer_GrupoUnidad(idGrupo));
        marcas.append(QStringLiteral("?"));
    }
    // Without this exit the SQL would contain an empty IN list.
    if (ids.isEmpty())
        return nullptr;
    // Rows are matched by unit id alone. Keys 3 and 7 both holding unit 12 give two markers but
    // one row, and ids absent from the table give none.
    TConsultaBDPtr q = unidades_bd::consulta(
        QStringLiteral("SELECT TDB150.FLD01, TDB150.FLD02, TDB150.FLD05, TDB150.FLD04 FROM TDB150 WHERE "
                       "TDB150.FLD01 IN (%1) AND TDB150.FLD05 > 0 ORDER BY TDB150.FLD01")
            .arg(marcas.join(QLatin1Char(','))),
        ids);
    auto lista = std::make_shared<TLista>();
    for (; !q->eof(); q->next()) {
        auto u = std::make_shared<TUnidad>(q->asInteger(0), unidades_bd::descifrar(q->asString(1), false));
        // The group comes from the database, not from the settings key. Here it is column 2 and
        // the graph flag column 3, the reverse of obtenerUnidad.
        u->setIdGrupoUnidad(q->asInteger(2));
        u->setGraficable(q->asInteger(3));
        lista->setElemento(u);
    }
    return lista;
}

void guardarUnidadGrupo(TGestionCFG& cfg, int32_t idGrupo, int32_t idUnidad)
{
    cfg.escribir_GrupoUnidad(idGrupo, idUnidad);
}

void aplicarConfiguracion(TGestionCFG& cfg, int32_t idConfiguracion)
{
    struct Par {
        int32_t idGrupo;
        int32_t idUnidad;
    };
    // The pairs are read in full first, so the configuration query is finished with before the
    // checks and writes below start.
    std::vector<Par> pares;
    {
        TConsultaBDPtr q = unidades_bd::consulta(
            QStringLiteral("SELECT TDB193.FLD04, TDB193.FLD03 FROM TDB193 WHERE TDB193.FLD02=? "
                           "ORDER BY TDB193.FLD01"),
            {idConfiguracion});
        for (; !q->eof(); q->next())
            pares.push_back({q->asInteger(0), q->asInteger(1)});
    }
    for (const Par& par : pares) {
        const int32_t elegida = cfg.leer_GrupoUnidad(par.idGrupo);
        // 0 stands for no choice yet, so the configuration's unit is written without a check.
        if (elegida == 0) {
            cfg.escribir_GrupoUnidad(par.idGrupo, par.idUnidad);
            continue;
        }
        // Asks whether the chosen unit still belongs to this group. If group 3 holds unit 12 but
        // 12 is in group 5, no row returns and the configuration's unit replaces it.
        TConsultaBDPtr q = unidades_bd::consulta(
            QStringLiteral("SELECT TDB150.FLD01 FROM TDB150 WHERE TDB150.FLD05 = ? AND TDB150.FLD01 = ?"),
            {par.idGrupo, elegida});
        if (q->eof())
            cfg.escribir_GrupoUnidad(par.idGrupo, par.idUnidad);
    }
}

TListaPtr obtenerUnidadesConfiguracion(int32_t idConfiguracion)
{
    // The group is taken from the configuration row, not from the unit's own record. The inner
    // join drops rows whose unit does not exist.
    TConsultaBDPtr q = unidades_bd::consulta(
        QStringLiteral("SELECT TDB150.FLD01, TDB193.FLD04, TDB150.FLD04 FROM TDB193 INNER JOIN TDB150 ON "
                       "TDB193.FLD03=TDB150.FLD01 WHERE TDB193.FLD02=? ORDER BY TDB193.FLD04, TDB193.FLD01"),
        {idConfiguracion});
    auto lista = std::make_shared<TLista>();
    for (; !q->eof(); q->next()) {
        // Built from the id alone, as the query reads no name; use obtenerUnidad where the name is
        // needed.
        auto u = std::make_shared<TUnidad>(q->asInteger(0));
        u->setIdGrupoUnidad(q->asInteger(1));
        u->setGraficable(q->asInteger(2));
        lista->setElemento(u);
    }
    return lista;
}

int64_t consultasRealizadas()
{
    return unidades_bd::numeroConsultas();
}

} // namespace TUnidadDAO
} // namespace korvex
