/*
 * Reads rows of TDB23 as manufacturers, one by id or a list by make and system type. Both
 * statements select the same six columns in the same order, because one helper reads them by
 * position. Exceptions end here as null, so for the list null means failure and an empty list
 * means no match.
 */
#include "catalogue/queries/Unit_FabricanteSAEDAO.h"

#include "catalogue/queries/ConsultaReferencia.h"

namespace korvex {

namespace {

// Needs a current row, so siguiente() must have returned true first. Columns 1 and 5 hold
// enciphered text.
TFabricanteSAEPtr leerFabricante(const TConsultaReferencia& q)
{
    auto f = std::make_shared<TFabricanteSAE>(q.entero(0), q.descifrado(1));
    f->setIdFamiliaModelo(q.entero(2));
    f->setAnoInicio(q.entero(3));
    f->setAnoFin(q.entero(4));
    f->setMotor(q.descifrado(5));
    return f;
}

} // namespace

TFabricanteSAEPtr TFabricanteSAEDAO::getFabricanteSAEById(int32_t id)
{
    try {
        TConsultaReferencia q(
            QStringLiteral("SELECT TDB23.FLD01, TDB23.FLD02, TDB23.FLD05, TDB23.FLD06, TDB23.FLD07, "
                           "TDB23.FLD08 FROM TDB23 WHERE TDB23.FLD01 = ?"));
        q.conEntero(id);
        q.ejecutar();
        return q.siguiente() ? leerFabricante(q) : nullptr;
    } catch (...) {
        return nullptr;
    }
}

TListaPtr TFabricanteSAEDAO::getFabricantesSAE(int32_t idMarca, int32_t idTipoSistema)
{
    try {
        // The join gives one row per matching trade name; DISTINCT keeps a model with several of
        // them from being listed twice.
        TConsultaReferencia q(QStringLiteral(
            "SELECT DISTINCT TDB23.FLD01, TDB23.FLD02, TDB23.FLD05, TDB23.FLD06, TDB23.FLD07, TDB23.FLD08 "
            "FROM (TDB23 INNER JOIN TDB46 ON TDB23.FLD01 = TDB46.FLD05) INNER JOIN TDB28 ON TDB46.FLD04 = "
            "TDB28.FLD01 "
            "WHERE TDB23.FLD04 = ? AND TDB28.FLD06 = ? ORDER BY TDB23.FLD01"));
        q.conEntero(idMarca).conEntero(idTipoSistema);
        q.ejecutar();
        auto lista = std::make_shared<TLista>();
        while (q.siguiente())
            lista->setElemento(leerFabricante(q));
        // Names are deciphered only on reading, so the statement cannot order by them.
        lista->ordenarOpcionesPorNombre();
        return lista;
    } catch (...) {
        return nullptr;
    }
}

} // namespace korvex
