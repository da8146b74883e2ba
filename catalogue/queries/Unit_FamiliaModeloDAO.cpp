/*
 * Reads model families from TDB45, one by id or all those of a make, deciphering each name as its
 * row is read. Failures come back as null; a make without families gives an empty list.
 */
#include "catalogue/queries/Unit_FamiliaModeloDAO.h"

#include "catalogue/queries/ConsultaReferencia.h"

namespace korvex {

TFamiliaModeloPtr TFamiliaModeloDAO::getFamiliaModeloById(int32_t id)
{
    try {
        TConsultaReferencia q(
            QStringLiteral("SELECT TDB45.FLD01, TDB45.FLD02 FROM TDB45 WHERE TDB45.FLD01 = ?"));
        q.conEntero(id);
        q.ejecutar();
        return q.siguiente() ? std::make_shared<TFamiliaModelo>(q.entero(0), q.descifrado(1)) : nullptr;
    } catch (...) {
        return nullptr;
    }
}

TListaPtr TFamiliaModeloDAO::getFamiliasModelos(int32_t idMarca)
{
    try {
        // Both statements select id and name in that order, as the rows are read by position. The
        // list keeps id order, with no sort by name afterwards.
        TConsultaReferencia q(QStringLiteral(
            "SELECT TDB45.FLD01, TDB45.FLD02 FROM TDB45 WHERE TDB45.FLD03 = ? ORDER BY TDB45.FLD01"));
        q.conEntero(idMarca);
        q.ejecutar();
        auto lista = std::make_shared<TLista>();
        while (q.siguiente())
            lista->setElemento(std::make_shared<TFamiliaModelo>(q.entero(0), q.descifrado(1)));
        return lista;
    } catch (...) {
        return nullptr;
    }
}

} // namespace korvex
