/*
 * Builds the display of one action of a system: its pages are read in order first, then each page
 * gets its areas from the area reader, which receives `padreMedidas` unchanged. An action without
 * pages gives a display with an empty list, while a failure caught here gives nil.
 */
#include "engine/queries/Unit_SystemDisplayDataComDAO.h"

#include "engine/queries/LecturaDataCom.h"
#include "engine/queries/Unit_AreaSystemDisplayDataComDAO.h"

#include <vector>

namespace korvex {

TSystemDisplayPtr TSystemDisplayDataComDAO::getSystemDisplay(int32_t refSistema, int32_t idAccion,
                                                             int32_t padreMedidas)
{
    try {
        auto display = std::make_shared<TSystemDisplay>(-1, QString());
        TLecturaDataCom q(QStringLiteral(
            "SELECT TDB214.FLD01, TDB214.FLD04, TDB214.FLD03 FROM TDB214 "
            "INNER JOIN TDB14 ON TDB214.FLD02 = TDB14.FLD01 WHERE TDB14.FLD03 = ? AND TDB14.FLD02 = ? "
            "ORDER BY TDB214.FLD03, TDB214.FLD01"));
        // The action is bound before the system because the WHERE clause names them in that order,
        // the reverse of the parameters.
        q.conEntero(idAccion).conEntero(refSistema).ejecutar();
        auto paginas = std::make_shared<TLista>();
        std::vector<TPaginaSystemDisplayPtr> leidas;
        while (q.siguiente()) {
            // A picture path: no term replacement.
            auto p = std::make_shared<TPaginaSystemDisplay>(q.entero(0), q.descifrado(1, false));
            p->setOrden(q.entero(2));
            leidas.push_back(p);
        }
        // Runs after the page rows are used up, so the area queries do not interleave with this
        // one.
        for (const auto& p : leidas) {
            p->setAreas(TAreaSystemDisplayDataComDAO::getAreasPagina(refSistema, p->getId(), padreMedidas));
            paginas->setElemento(p);
        }
        display->setPaginasSystemDisplay(paginas);
        return display;
    } catch (...) {
        return nullptr;
    }
}

} // namespace korvex
