/*
 * Reads one action and one system's connection text, each with a single query whose first row is
 * the answer. Values are bound in the order of the question marks, then the query is run and read.
 * Exceptions end here, so callers see only nil or an empty text and cannot tell a failure from a
 * missing row.
 */
#include "engine/queries/Unit_AccionDataComDAO.h"

#include "engine/queries/LecturaDataCom.h"

namespace korvex {

TAccionPtr TAccionDataComDAO::getAccionByCodigo(int32_t codigo)
{
    try {
        TLecturaDataCom q(QStringLiteral(
            "SELECT TDB01.FLD01, TDB70.FLD02, TDB01.FLD03, TDB01.FLD04, TDB01.FLD05 FROM TDB01 "
            "INNER JOIN TDB70 ON TDB01.FLD06 = TDB70.FLD03 WHERE TDB01.FLD03 = ? AND TDB70.FLD04 = ? "
            "ORDER BY TDB01.FLD01"));
        q.conEntero(codigo).conIdioma().ejecutar();
        if (!q.siguiente())
            return nullptr;
        auto a = std::make_shared<TAccion>(q.entero(0), q.descifrado(1));
        a->setCodigo(q.entero(2));
        a->setIdTipoAccion(q.entero(3));
        a->setIdTratamiento(q.entero(4));
        return a;
    } catch (...) {
        return nullptr;
    }
}

QString TAccionDataComDAO::getCadenaConexion(int32_t refSistema)
{
    try {
        TLecturaDataCom q(
            QStringLiteral("SELECT TDB28.FLD36 FROM TDB28 WHERE TDB28.FLD03 = ? ORDER BY TDB28.FLD01"));
        q.conEntero(refSistema).ejecutar();
        // Read with texto, not descifrado: the caller receives the stored form and has to convert
        // it itself.
        return q.siguiente() ? q.texto(0) : QString();
    } catch (...) {
        return QString();
    }
}

} // namespace korvex
