/*
 * Lists magnitudes with their names in one language, each public routine choosing them by a
 * different condition on their units. The routines supply only SQL and parameters; leerMagnitudes
 * runs the query, builds the objects and turns a failure into a log line and null. Every query
 * joins the name table with an inner join, so a magnitude without a name in the language is absent
 * from the result.
 */
#include "foundation/units/MagnitudDAO.h"

#include "foundation/types/EKorvex.h"
#include "foundation/units/Magnitud.h"
#include "foundation/types/MedidaDinamica.h"
#include "foundation/units/UnidadesBD.h"

#include <exception>

namespace korvex::TMagnitudDAO {

namespace {

// Expects the magnitude id in column 0 and its name in column 1. No rows gives an empty list, so
// null means failure only.
TListaPtr leerMagnitudes(const QString& rutina, const QString& sql, const TParametrosBD& parametros)
{
    try {
        TConsultaBDPtr q = unidades_bd::consulta(sql, parametros);
        auto lista = std::make_shared<TLista>();
        for (; !q->eof(); q->next())
            lista->setElemento(std::make_shared<TMagnitud>(q->asInteger(0), q->asString(1)));
        return lista;
    } catch (const std::exception& e) {
        unidades_bd::registrarError(rutina, QString::fromUtf8(e.what()));
        return nullptr;
    }
}

} // namespace

TListaPtr obtenerMagnitudesConversion(int32_t idIdioma)
{
    // The joins repeat a magnitude for each unit and conversion; GROUP BY folds these into one
    // row, and MIN settles on one name.
    return leerMagnitudes(
        QStringLiteral("obtenerMagnitudesConversion"),
        QStringLiteral(
            "SELECT TDB148.FLD01, MIN(TDB60.FLD02) FROM TDB60 INNER JOIN (TDB152 INNER JOIN (TDB150 "
            "INNER JOIN TDB148 ON TDB150.FLD03=TDB148.FLD01) ON TDB152.FLD02=TDB150.FLD01) ON "
            "TDB60.FLD03=TDB148.FLD03 WHERE (TDB60.FLD04=?) GROUP BY TDB148.FLD01"),
        {idIdioma});
}

TListaPtr obtenerMagnitudesMedidas(const TLista* listaMedidas, int32_t idIdioma)
{
    const QString rutina = QStringLiteral("obtenerMagnitudesMedidas");
    if (!listaMedidas || listaMedidas->vacia())
        return nullptr;
    // The language goes first because its marker precedes the IN list in the SQL.
    TParametrosBD parametros{idIdioma};
    QStringList marcas;
    try {
        for (int32_t i = 0; i < listaMedidas->numElementos(); ++i) {
            auto medida = listaMedidas->getElemento<TMedidaDinamica>(i);
            if (!medida || !medida->getUnidad())
                throw EKorvex("A live value without a unit");
            // Repeated units are not filtered: units 5, 5, 9 give three markers, and GROUP BY
            // still returns each magnitude once.
            parametros.append(medida->getUnidad()->getId());
            marcas.append(QStringLiteral("?"));
        }
    } catch (const std::exception& e) {
        unidades_bd::registrarError(rutina, QString::fromUtf8(e.what()));
        return nullptr;
    }
    return leerMagnitudes(
        rutina,
        QStringLiteral(
            "SELECT TDB148.FLD01, MIN(TDB60.FLD02) FROM (TDB60 INNER JOIN (TDB148 INNER JOIN TDB150 "
            "ON TDB148.FLD01=TDB150.FLD03) ON TDB60.FLD03=TDB148.FLD03) WHERE TDB60.FLD04=? AND "
            "TDB150.FLD01 IN (%1) GROUP BY TDB148.FLD01")
            .arg(marcas.join(QLatin1Char(','))),
        parametros);
}

TListaPtr obtenerMagnitudesGrupos(int32_t idIdioma)
{
    return leerMagnitudes(
        QStringLiteral("obtenerMagnitudesGrupos"),
        QStringLiteral(
            "SELECT TDB148.FLD01, MIN(TDB60.FLD02) FROM TDB60 INNER JOIN (TDB150 INNER JOIN TDB148 ON "
            "TDB150.FLD03 = TDB148.FLD01) ON TDB60.FLD03 = TDB148.FLD03 WHERE (TDB60.FLD04=?) AND "
            "TDB150.FLD05 > 0 GROUP BY TDB148.FLD01"),
        {idIdioma});
}

} // namespace korvex::TMagnitudDAO
