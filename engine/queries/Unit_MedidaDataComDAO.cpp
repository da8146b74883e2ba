/*
 * Builds the measurements of an action, or a single one by item id, from one wide joined row each,
 * then completes them with reference ranges, states and exceptions from further queries. The
 * column list, the grouping and the row reader depend on one another by position, and the bound
 * values depend on the order of the SQL pieces. A last method collects the magnitudes behind the
 * units of a list of measurements.
 */
#include "engine/queries/Unit_MedidaDataComDAO.h"

#include "engine/queries/EtiquetaDataCom.h"
#include "engine/queries/LecturaDataCom.h"
#include "engine/queries/Unit_EstadoDataComDAO.h"
#include "engine/queries/Unit_ExcepcionDataComDAO.h"
#include "foundation/units/Magnitud.h"

#include <algorithm>

namespace korvex {

namespace {

// The measurement that is never listed by the action and item readers.
constexpr int32_t kMedidaExcluida = 50399;

// Accion groups the rows, counts images, drops the excluded measurement and loads reference
// ranges; DatosECU does none of these.
enum class TLector { Accion, DatosECU, PorId };

// Columns of the measurement row, in reading order; the three texts are aggregated where grouped.
QString columnas(bool agrupado, bool conImagenes)
{
    // The three texts are not in the grouping, so a grouped query has to aggregate them; MIN picks
    // one text for each group.
    const auto texto = [agrupado](const char* c) {
        return agrupado ? QStringLiteral("MIN(%1)").arg(QLatin1String(c)) : QString::fromLatin1(c);
    };
    // leerMedida reads these columns by position, from 0 to 25, with the image count as 26. Add
    // new columns at the matching place in both.
    return QStringLiteral("TDB22.FLD01, ") + texto("TDB59.FLD02") + QStringLiteral(", ") +
           texto("TDB154.FLD02") +
           QStringLiteral(", TDB22.FLD04, TDB22.FLD05, TDB22.FLD06, TDB141.FLD05, TDB150.FLD01, ") +
           texto("TDB150.FLD02") +
           QStringLiteral(
               ", TDB150.FLD05, TDB150.FLD04, TDB150.FLD06, TDB141.FLD08, TDB141.FLD09, TDB153.FLD02, "
               "TDB141.FLD11, TDB141.FLD12, TDB141.FLD04, TDB141.FLD13, TDB141.FLD14, TDB141.FLD15, "
               "TDB141.FLD16, TDB141.FLD01, TDB141.FLD17, TDB141.FLD20, TDB141.FLD21") +
           (conImagenes ? QStringLiteral(", COUNT(TDB216.FLD01)") : QString());
}

// Holds every plain column of the SELECT. A column added to columnas without an aggregate belongs
// here too.
const QString kAgrupacion = QStringLiteral(
    " GROUP BY TDB22.FLD01, TDB22.FLD04, TDB22.FLD05, TDB22.FLD06, TDB141.FLD05, TDB150.FLD01, TDB150.FLD05, "
    "TDB150.FLD04, TDB150.FLD06, TDB141.FLD08, TDB141.FLD09, TDB153.FLD02, TDB141.FLD11, TDB141.FLD12, "
    "TDB141.FLD04, TDB141.FLD13, TDB141.FLD14, TDB141.FLD15, TDB141.FLD16, TDB141.FLD01, TDB141.FLD17, "
    "TDB141.FLD20, TDB141.FLD21");

// The joins; the label text of an item counts only in the current language or for every language (a
// label text in another language leaves the measurement's name).
QString uniones(bool conImagenes)
{
    // The language test sits in the join and not in WHERE, so an item without a label text is
    // kept. Its marker is the first one in the whole statement, which is why each reader binds the
    // language before anything else.
    return QStringLiteral(
               " FROM TDB141 INNER JOIN TDB22 ON TDB22.FLD01 = TDB141.FLD03 "
               "INNER JOIN TDB59 ON TDB59.FLD03 = TDB22.FLD01 INNER JOIN TDB14 ON TDB141.FLD02 = TDB14.FLD01 "
               "LEFT JOIN TDB153 ON TDB153.FLD01 = TDB141.FLD10 "
               "LEFT JOIN TDB154 ON TDB141.FLD06 = TDB154.FLD03 AND (TDB154.FLD04 = ? OR TDB154.FLD04 IS "
               "NULL) "
               "LEFT JOIN TDB150 ON TDB141.FLD07 = TDB150.FLD01") +
           (conImagenes ? QStringLiteral(" LEFT JOIN TDB216 ON TDB141.FLD01 = TDB216.FLD02 "
                                         "LEFT JOIN TDB86 ON TDB216.FLD03 = TDB86.FLD01")
                        : QString());
}

TMedidaDataComPtr leerMedida(const TLecturaDataCom& q, bool conImagenes)
{
    // Columns 0 to 5 belong to the label; the fields read below start at 6. Header and menu are
    // switched off before the label is read.
    TColumnasEtiqueta c;
    c.conCabecera = false;
    c.conMenu = false;
    auto m = medidaConNombre(leerEtiqueta(q, c));
    m->setOrdenVisualizacion(q.entero(6));
    m->setUnidad(leerUnidad(q, 7, 8, 9, 10, 11));
    m->setRangoInicial(q.real(12));
    m->setRangoFinal(q.real(13));
    m->setIdResolucion(q.real(14));
    m->setEsEstado(q.booleano(15));
    m->setIdRepresentacion(q.entero(16));
    m->setIdAyuda(q.entero(17));
    m->setSoloAplicaPaso(q.booleano(18));
    m->setRangoVisInicial(q.real(19));
    m->setRangoVisFinal(q.real(20));
    m->setStep(q.real(21));
    // This is the item id (TDB141.FLD01), not the measurement id in column 0. Reference ranges are
    // looked up by the item id, states and exceptions by the measurement id.
    m->setId(q.entero(22));
    m->setTieneExcepciones(q.booleano(23));
    m->setCodigoDefecto(q.texto(24));
    m->setTratamientoResolucion(q.entero(25));
    // Column 26 exists only when the query was built with images, so the flag must be the same one
    // given to columnas. COUNT skips nulls: an item with three images gives 3, one with none gives
    // 0.
    if (conImagenes)
        m->setTieneImagenes(q.entero(26) > 0);
    return m;
}

// Has no handler of its own, so a failed read passes through completar and makes the caller return
// nil for the whole result.
TListaPtr rangosReferencia(int32_t idItem)
{
    TLecturaDataCom q(QStringLiteral("SELECT TDB173.FLD03, TDB173.FLD04, TDB173.FLD05 FROM TDB173 "
                                     "WHERE TDB173.FLD02 = ? ORDER BY TDB173.FLD01"));
    q.conEntero(idItem).ejecutar();
    auto lista = std::make_shared<TLista>();
    while (q.siguiente()) {
        auto r = std::make_shared<TRangoReferenciaDataCom>();
        r->setInicio(q.real(0));
        r->setFin(q.real(1));
        r->setColor(q.entero(2));
        lista->setElemento(r);
    }
    return lista;
}

void completar(const TMedidaDataComPtr& m, int32_t refSistema, bool conRangos)
{
    const int32_t idEtiqueta = m->getEtiquetaDesarrollo()->getId();
    // Only representations 1 and 2 get reference ranges, and only when the caller asks for them.
    if (conRangos && (m->getIdRepresentacion() == 1 || m->getIdRepresentacion() == 2))
        m->setRangosReferencia(rangosReferencia(m->getId()));
    // The state and exception readers turn their own failures into nil, so the measurement
    // survives without them.
    if (m->getEsEstado())
        m->setEstados(TEstadoDataComDAO::getEstadosMedida(refSistema, idEtiqueta));
    if (m->getTieneExcepciones())
        m->setExcepciones(TExcepcionDataComDAO::getExcepcionesMedida(refSistema, idEtiqueta));
}

TListaPtr lista(TLector lector, int32_t refSistema, int32_t idAccion, bool relevante,
                const std::vector<int32_t>& ids)
{
    try {
        // Grouping and image count go together: the image join repeats an item once for each
        // image, and the grouping folds those rows back into one.
        const bool agrupado = lector == TLector::Accion;
        QString sql = QStringLiteral("SELECT ") + columnas(agrupado, agrupado) + uniones(agrupado) +
                      QStringLiteral(" WHERE TDB14.FLD02 = ? AND TDB14.FLD03 = ?");
        if (relevante)
            sql += QStringLiteral(" AND TDB141.FLD18 <> 0");
        // An empty id list means no restriction. With ids 4 and 9, two markers are added and two
        // values are bound later at the same place.
        if (!ids.empty())
            sql += QStringLiteral(" AND TDB141.FLD03 IN (") +
                   TLecturaDataCom::marcadores(qsizetype(ids.size())) + QStringLiteral(")");
        sql += QStringLiteral(" AND TDB59.FLD04 = ?");
        // The exclusion is the last condition because the grouping text has to follow the whole
        // WHERE clause and precede ORDER BY.
        if (lector == TLector::Accion)
            sql += QStringLiteral(" AND TDB141.FLD03 <> ?") + kAgrupacion;
        sql += QStringLiteral(" ORDER BY TDB141.FLD05, TDB141.FLD01");

        TLecturaDataCom q(sql);
        // The binding order is label language, system, action, ids, name language and, for Accion,
        // the excluded measurement. The language appears twice because the label and the
        // measurement name are filtered separately.
        q.conIdioma().conEntero(refSistema).conEntero(idAccion);
        q.conEnteros(QList<int32_t>(ids.begin(), ids.end())).conIdioma();
        if (lector == TLector::Accion)
            q.conEntero(kMedidaExcluida);
        q.ejecutar();
        std::vector<TMedidaDataComPtr> leidas;
        while (q.siguiente())
            leidas.push_back(leerMedida(q, agrupado));
        auto resultado = std::make_shared<TLista>();
        // All rows are read before the further queries start. Items marked as applying only to the
        // step are completed too, but then left out of the result.
        for (const auto& m : leidas) {
            completar(m, refSistema, lector == TLector::Accion);
            if (!m->getSoloAplicaPaso())
                resultado->setElemento(m);
        }
        return resultado;
    } catch (...) {
        return nullptr;
    }
}

} // namespace

TListaPtr TMedidaDataComDAO::getMedidasAccion(int32_t refSistema, int32_t idAccion, bool relevante,
                                              const std::vector<int32_t>& ids)
{
    return lista(TLector::Accion, refSistema, idAccion, relevante, ids);
}

TListaPtr TMedidaDataComDAO::getDatosECU(int32_t refSistema, int32_t idAccion, bool relevante,
                                         const std::vector<int32_t>& ids)
{
    return lista(TLector::DatosECU, refSistema, idAccion, relevante, ids);
}

// Despite its name, idMedida is matched against the item id TDB141.FLD01. The result may be an
// item that applies only to the step, which the list readers would drop, and it carries no
// reference ranges.
TMedidaDataComPtr TMedidaDataComDAO::getMedidaById(int32_t refSistema, int32_t idMedida)
{
    try {
        TLecturaDataCom q(QStringLiteral("SELECT ") + columnas(true, true) + uniones(true) +
                          QStringLiteral(" WHERE TDB14.FLD02 = ? AND TDB141.FLD01 = ? AND TDB59.FLD04 = ? "
                                         "AND TDB141.FLD03 <> ?") +
                          kAgrupacion);
        q.conIdioma()
            .conEntero(refSistema)
            .conEntero(idMedida)
            .conIdioma()
            .conEntero(kMedidaExcluida)
            .ejecutar();
        if (!q.siguiente())
            return nullptr;
        TMedidaDataComPtr m = leerMedida(q, true);
        completar(m, refSistema, false);
        return m;
    } catch (...) {
        return nullptr;
    }
}

TListaPtr TMedidaDataComDAO::getMagnitudesMedidas(const TListaPtr& medidas)
{
    try {
        // An empty input gives nil here, so the IN list below has at least one marker.
        if (!medidas || medidas->vacia())
            return nullptr;
        QList<int32_t> unidades;
        for (int32_t i = 0; i < medidas->numElementos(); ++i) {
            const auto m = medidas->getElemento<TMedidaDataCom>(i);
            // A measurement without a unit counts as unit 0. Units 3, 3 and none give the list 3,
            // 0, so repeated units are bound once.
            const int32_t id = m && m->getUnidad() ? m->getUnidad()->getId() : 0;
            if (!unidades.contains(id))
                unidades.append(id);
        }
        // Several units can share a magnitude; the grouping returns it once, with MIN choosing one
        // name.
        TLecturaDataCom q(QStringLiteral("SELECT TDB148.FLD01, MIN(TDB60.FLD02) FROM TDB148 "
                                         "INNER JOIN TDB150 ON TDB148.FLD01 = TDB150.FLD03 "
                                         "INNER JOIN TDB60 ON TDB60.FLD03 = TDB148.FLD03 "
                                         "WHERE TDB60.FLD04 = ? AND TDB150.FLD01 IN (") +
                          TLecturaDataCom::marcadores(unidades.size()) +
                          QStringLiteral(") GROUP BY TDB148.FLD01 ORDER BY TDB148.FLD01"));
        q.conIdioma().conEnteros(unidades).ejecutar();
        auto lista = std::make_shared<TLista>();
        while (q.siguiente())
            lista->setElemento(std::make_shared<TMagnitud>(q.entero(0), q.texto(1)));
        return lista;
    } catch (...) {
        return nullptr;
    }
}

} // namespace korvex
