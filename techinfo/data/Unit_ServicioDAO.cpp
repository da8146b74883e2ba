/*
 * Reads the maintenance plan in TDB105 level by level: service types of an engine, intervals,
 * sections, services and finally a service's note. Each level narrows the plan by the ids chosen
 * above it, and the items of the first three lists carry those ids so that the next level can be
 * asked from them. These three lists share leerNombrados, which looks names up in the current
 * language; the services use a join of their own. The objects hold no state, so one constant
 * instance of each serves all callers.
 */
#include "techinfo/data/Unit_ServicioDAO.h"

#include "catalogue/queries/ConsultaReferencia.h"

#include <QVariant>

#include <exception>

namespace korvex {

namespace {

// The named items of a name table whose ids are among the plan column's values for the given plan
// conditions (values bound after the language), each made by `crear` from id and name.
template <class Crear>
TListaPtr leerNombrados(const QString& tabla, const QString& columnaPlan, const QString& condiciones,
                        const QList<QVariant>& valores, bool filtro, Crear&& crear)
{
    // Builds the query from the table, the plan column and the conditions. For intervals of engine
    // 7 and type 2 it selects the TDB111 rows whose FLD04 occurs as TDB105.FLD04 where FLD02 = 7
    // and FLD03 = 2. Because the plan is searched with IN and not joined, an item used by several
    // plan rows is not repeated for them.
    try {
        TConsultaReferencia q(QStringLiteral("SELECT %1.FLD04, %1.FLD02 FROM %1 WHERE %1.FLD03 = ? AND %1.FLD04 IN "
                                             "(SELECT TDB105.%2 FROM TDB105 WHERE %3) ORDER BY %1.FLD04, %1.FLD01")
                                  .arg(tabla, columnaPlan, condiciones));
        // The language goes first because its placeholder stands before those of the subquery; the
        // order of `valores` must match the order in `condiciones`.
        QList<QVariant> v{TConsultaReferencia::idiomaActual()};
        v += valores;
        q.conValores(v);
        auto lista = std::make_shared<TLista>();
        q.recorrer([&] { lista->setElemento(crear(q.entero(0), q.descifrado(1, filtro))); });
        return lista;
    } catch (const std::exception&) {
        // Null means the read failed; a plan without matching items gives an empty list instead.
        return nullptr;
    }
}

} // namespace

TTipoServicioPtr TTipoServicioDAO::obtenerTipoServicio(int32_t idTipoServicio) const
{
    // There is no catch here, unlike in the other reads of this class, so the caller must be ready
    // for an exception.
    TConsultaReferencia q(QStringLiteral("SELECT TDB110.FLD04, TDB110.FLD02 FROM TDB110 WHERE TDB110.FLD03 = ? AND "
                                         "TDB110.FLD04 = ? ORDER BY TDB110.FLD01 LIMIT 1"));
    q.conIdioma().conEntero(idTipoServicio);
    TTipoServicioPtr tipo;
    // LIMIT 1 lets this run at most once; without a row the pointer stays null.
    q.recorrer([&] { tipo = std::make_shared<TTipoServicio>(q.entero(0), q.descifrado(1, true)); });
    return tipo;
}

bool TTipoServicioDAO::existenTiposServicioMotorizacion(int32_t idMotorizacionModelo) const
{
    try {
        // Looks at the plan alone and not at names, so it can answer true where the list of types
        // comes out empty for lack of a name in the language.
        TConsultaReferencia q(QStringLiteral("SELECT TDB105.FLD01 FROM TDB105 WHERE TDB105.FLD02 = ? LIMIT 1"));
        q.conEntero(idMotorizacionModelo);
        bool fila = false;
        q.recorrer([&] { fila = true; });
        return fila;
    } catch (const std::exception&) {
        return false;
    }
}

TListaPtr TTipoServicioDAO::obtenerTiposServicioMotorizacion(int32_t idMotorizacionModelo) const
{
    return leerNombrados(QStringLiteral("TDB110"), QStringLiteral("FLD03"), QStringLiteral("TDB105.FLD02 = ?"),
                         {idMotorizacionModelo}, true, [&](int32_t id, const QString& nombre) {
                             // The engine id is stored on the item because the name table's row
                             // does not hold it and the interval query needs it.
                             auto t = std::make_shared<TTipoServicio>(id, nombre);
                             t->setIdMotorizacion(idMotorizacionModelo);
                             return t;
                         });
}

TListaPtr TIntervaloDAO::obtenerIntervalosMotorizacion(int32_t idMotorizacionModelo, int32_t idTipoServicio) const
{
    // The interval is the plan's FLD04, narrowed by engine and type; both ids are copied to each
    // item for the section query.
    return leerNombrados(QStringLiteral("TDB111"), QStringLiteral("FLD04"),
                         QStringLiteral("TDB105.FLD02 = ? AND TDB105.FLD03 = ?"), {idMotorizacionModelo, idTipoServicio},
                         false, [&](int32_t id, const QString& nombre) {
                             auto i = std::make_shared<TIntervalo>(id, nombre);
                             i->setIdMotorizacion(idMotorizacionModelo);
                             i->setIdTipoServicio(idTipoServicio);
                             return i;
                         });
}

TListaPtr TSeccionServiciosDAO::obtenerSeccionesServiciosMotorizacion(int32_t idMotorizacionModelo,
                                                                      int32_t idTipoServicio, int32_t idIntervalo) const
{
    // Three conditions take three values in the same order: engine, type, interval. A change to
    // one list needs the same change in the other.
    return leerNombrados(QStringLiteral("TDB112"), QStringLiteral("FLD05"),
                         QStringLiteral("TDB105.FLD02 = ? AND TDB105.FLD03 = ? AND TDB105.FLD04 = ?"),
                         {idMotorizacionModelo, idTipoServicio, idIntervalo}, false,
                         [&](int32_t id, const QString& nombre) {
                             auto s = std::make_shared<TSeccionServicios>(id, nombre);
                             s->setIdMotorizacion(idMotorizacionModelo);
                             s->setIdTipoServicio(idTipoServicio);
                             s->setIdIntervalo(idIntervalo);
                             return s;
                         });
}

TListaPtr TServicioDAO::obtenerServiciosMotorizacion(int32_t idMotorizacionModelo, int32_t idTipoServicio,
                                                     int32_t idIntervalo, int32_t idSeccionServicios) const
{
    try {
        // Joins plan and names directly, so each matching plan row gives its own entry. The
        // language placeholder comes last in this statement, hence the last place in the values,
        // the reverse of leerNombrados.
        TConsultaReferencia q(QStringLiteral(
            "SELECT TDB105.FLD06, TDB113.FLD02 FROM TDB105 INNER JOIN TDB113 ON TDB105.FLD06 = TDB113.FLD04 "
            "WHERE TDB105.FLD02 = ? AND TDB105.FLD03 = ? AND TDB105.FLD04 = ? AND TDB105.FLD05 = ? AND TDB113.FLD03 = ? "
            "ORDER BY TDB105.FLD06, TDB105.FLD01"));
        q.conValores({idMotorizacionModelo, idTipoServicio, idIntervalo, idSeccionServicios,
                      TConsultaReferencia::idiomaActual()});
        auto lista = std::make_shared<TLista>();
        q.recorrer([&] { lista->setElemento(std::make_shared<TServicio>(q.entero(0), q.descifrado(1, true))); });
        return lista;
    } catch (const std::exception&) {
        return nullptr;
    }
}

int32_t TServicioDAO::obtenerNotaTecnicaServicio(int32_t idMotorizacionModelo, int32_t idTipoServicio,
                                                 int32_t idIntervalo, int32_t idSeccionServicios,
                                                 int32_t idServicio) const
{
    try {
        // All five ids together pick the plan row; if several rows match, the one with the lowest
        // FLD01 supplies the note.
        TConsultaReferencia q(QStringLiteral(
            "SELECT TDB105.FLD07 FROM TDB105 WHERE TDB105.FLD02 = ? AND TDB105.FLD03 = ? AND TDB105.FLD04 = ? "
            "AND TDB105.FLD05 = ? AND TDB105.FLD06 = ? ORDER BY TDB105.FLD01 LIMIT 1"));
        q.conValores({idMotorizacionModelo, idTipoServicio, idIntervalo, idSeccionServicios, idServicio});
        // Stays 0 when no row is found, so a caller cannot tell that case from a row without a
        // note.
        int32_t nota = 0;
        q.recorrer([&] { nota = q.entero(0); });
        return nota;
    } catch (const std::exception&) {
        return 0;
    }
}

const TTipoServicioDAO& tipoServicioDAO()
{
    // Built on the first call, and C++ makes that initialisation thread-safe; the three accessors
    // below work the same way.
    static const TTipoServicioDAO i;
    return i;
}
const TIntervaloDAO& intervaloDAO()
{
    static const TIntervaloDAO i;
    return i;
}
const TSeccionServiciosDAO& seccionServiciosDAO()
{
    static const TSeccionServiciosDAO i;
    return i;
}
const TServicioDAO& servicioDAO()
{
    static const TServicioDAO i;
    return i;
}

} // namespace korvex
