/*
 * Reads model groups from TDB223, where each row ties one model to a group, and the path of a
 * group's picture from TDB86. A group is put together from all its rows, and its models are then
 * loaded one by one through TModeloDAO. Exceptions are turned into the same answer as a missing
 * row.
 */
#include "catalogue/queries/Unit_GrupoModeloDAO.h"

#include "catalogue/queries/ConsultaReferencia.h"
#include "catalogue/queries/Unit_ModeloDAO.h"

namespace korvex {

TGrupoModeloPtr TGrupoModeloDAO::getGrupoModelo(int32_t idGrupoModelo)
{
    try {
        TConsultaReferencia q(
            QStringLiteral("SELECT FLD03, FLD04, FLD05 FROM TDB223 WHERE FLD02 = ? ORDER BY FLD01"));
        q.conEntero(idGrupoModelo);
        q.ejecutar();
        if (!q.siguiente())
            return nullptr;
        // Help and picture ids are taken from the first row only, the one with the lowest FLD01;
        // later rows add just their model.
        auto grupo = std::make_shared<TGrupoModelo>(idGrupoModelo);
        grupo->setIdAyuda(q.entero(1));
        grupo->setIdImagen(q.entero(2));
        QList<int32_t> ids;
        // The first row is already current here, so it must be used before advancing; a plain
        // while loop would lose the first model.
        do {
            ids << q.entero(0);
        } while (q.siguiente());
        auto modelos = std::make_shared<TLista>();
        // getModeloById answers null for an id it cannot read, and that null is handed to the list
        // as it is.
        for (int32_t id : ids)
            modelos->setElemento(TModeloDAO::getModeloById(id));
        grupo->setModelos(modelos);
        return grupo;
    } catch (...) {
        return nullptr;
    }
}

QString TGrupoModeloDAO::getRutaImagenGrupoModelo(int32_t idImagen)
{
    try {
        TConsultaReferencia q(QStringLiteral("SELECT FLD03 FROM TDB86 WHERE FLD01 = ?"));
        q.conEntero(idImagen);
        q.ejecutar();
        return q.siguiente() ? q.descifrado(0, true) : QString();
    } catch (...) {
        return QString();
    }
}

// If a model has rows in several groups, the row with the lowest FLD01 decides.
int32_t TGrupoModeloDAO::getIdGrupoModelo(int32_t idModelo)
{
    try {
        TConsultaReferencia q(QStringLiteral("SELECT FLD02 FROM TDB223 WHERE FLD03 = ? ORDER BY FLD01"));
        q.conEntero(idModelo);
        q.ejecutar();
        return q.siguiente() ? q.entero(0) : -1;
    } catch (...) {
        return -1;
    }
}

} // namespace korvex
