/*
 * Loads the direct connection of a connection for the VCI family in use and fills in its connector
 * and instruction text. The row's own values are read first; the connector then comes from
 * TConectorDAO and the text from getTextoInstrucciones. Both handle their own failures, so a
 * direct connection can come back with a null connector or incomplete text.
 */
#include "catalogue/queries/Unit_ConexionDirectaDAO.h"

#include "catalogue/queries/ConsultaReferencia.h"
#include "catalogue/queries/FamiliaVCI.h"
#include "catalogue/queries/Unit_ConectorDAO.h"

namespace korvex {

TConexionDirectaPtr TConexionDirectaDAO::getConexionDirectaConexion(int32_t idConexion)
{
    try {
        TConsultaReferencia q(
            QStringLiteral("SELECT TDB54.FLD01, TDB54.FLD03, TDB54.FLD05, TDB54.FLD06 FROM TDB54 "
                           "WHERE TDB54.FLD02 = ? AND TDB54.FLD04 = ? "
                           "ORDER BY TDB54.FLD01 LIMIT 1"));
        // If several rows match, the lowest TDB54.FLD01 wins through ORDER BY and LIMIT 1.
        q.conEntero(idConexion).conEntero(TFamiliaVCI::actual());
        q.ejecutar();
        if (!q.siguiente())
            return nullptr;
        auto d = std::make_shared<TConexionDirecta>(q.entero(0));
        const int32_t idConector = q.entero(1);
        d->setCodMux(q.descifrado(2));
        d->setIdInstrucciones(q.entero(3));
        d->setConector(TConectorDAO::getConectorById(idConector));
        d->setInstrucciones(getTextoInstrucciones(d->getIdInstrucciones()));
        return d;
    } catch (...) {
        return nullptr;
    }
}

QString TConexionDirectaDAO::getTextoInstrucciones(int32_t idInstrucciones)
{
    QString texto;
    try {
        TConsultaReferencia q(
            QStringLiteral("SELECT TDB227.FLD04 FROM TDB225 LEFT JOIN TDB227 "
                           "ON TDB225.FLD02 = TDB227.FLD03 "
                           "WHERE TDB225.FLD03 = ? AND (TDB227.FLD02 = ? OR TDB227.FLD02 IS NULL) "
                           "ORDER BY TDB225.FLD04, TDB225.FLD01, TDB227.FLD01"));
        // A step whose texts are all in other languages drops out, while one with both a
        // current-language and a null-language text adds both, ordered by TDB227.FLD01.
        q.conEntero(idInstrucciones).conIdioma();
        q.ejecutar();
        while (q.siguiente())
            texto += q.descifrado(0);
    } catch (...) {
        // The text joined so far.
    }
    return texto;
}

} // namespace korvex
