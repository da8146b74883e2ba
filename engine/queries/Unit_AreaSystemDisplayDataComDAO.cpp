/*
 * Loads the areas of a display page in two passes: the rows are first copied into area objects,
 * then each area gets its measurement or its action through further queries. The measurement
 * search starts in the system itself and climbs the measurement parents until one of them has the
 * item. An area whose target is not found still goes into the list.
 */
#include "engine/queries/Unit_AreaSystemDisplayDataComDAO.h"

#include "engine/entities/SystemDisplay.h"
#include "engine/queries/LecturaDataCom.h"
#include "engine/queries/Unit_MedidaDataComDAO.h"
#include "engine/queries/Unit_PasoDataComDAO.h"

#include "catalogue/queries/Unit_AccionDAO.h"

#include <set>
#include <vector>

namespace korvex {

namespace {

// The measurement in the system, else in padreMedidas and up its chain of measurement parents. A
// reference met twice ends the walk, so a cycle in the data cannot keep it going.
TMedidaDataComPtr buscarMedida(int32_t refSistema, int32_t idMedida, int32_t padreMedidas)
{
    // Starting with the system itself stops a chain that leads back to it: with system 10, parent
    // 20 and 10 as the parent of 20, the walk tries 10 and 20 and then ends.
    std::set<int32_t> vistos{refSistema};
    if (TMedidaDataComPtr m = TMedidaDataComDAO::getMedidaById(refSistema, idMedida))
        return m;
    int32_t ref = padreMedidas;
    // A reference of 0 means no further parent, or that reading it failed.
    while (ref != 0 && vistos.insert(ref).second) {
        if (TMedidaDataComPtr m = TMedidaDataComDAO::getMedidaById(ref, idMedida))
            return m;
        ref = TPasoDataComDAO::getReferenciaSistemaPadreMedidas(ref);
    }
    return nullptr;
}

} // namespace

TListaPtr TAreaSystemDisplayDataComDAO::getAreasPagina(int32_t refSistema, int32_t idPagina,
                                                       int32_t padreMedidas)
{
    try {
        TLecturaDataCom q(QStringLiteral(
            "SELECT TDB215.FLD01, TDB215.FLD03, TDB215.FLD04, TDB215.FLD05, TDB215.FLD06, TDB215.FLD07, "
            "TDB215.FLD08, TDB215.FLD09 FROM TDB215 WHERE TDB215.FLD02 = ? ORDER BY TDB215.FLD01"));
        q.conEntero(idPagina).ejecutar();
        std::vector<TAreaSystemDisplayDataComPtr> areas;
        while (q.siguiente()) {
            auto a = std::make_shared<TAreaSystemDisplayDataCom>(q.entero(0), QByteArray());
            a->setIdMedida(q.entero(1));
            a->setX1(q.entero(2));
            a->setY1(q.entero(3));
            a->setX2(q.entero(4));
            a->setY2(q.entero(5));
            a->setTipoRepresentacion(q.entero(6));
            a->setIdAccion(q.entero(7));
            areas.push_back(a);
        }
        auto lista = std::make_shared<TLista>();
        for (const auto& a : areas) {
            // Only an area with an action and measurement 0 starts an action. With action 5 and
            // measurement 7 the measurement wins and the action id is merely kept.
            if (a->getIdAccion() > 0 && a->getIdMedida() == 0) {
                if (const TAccionDAO* dao = accionDAO())
                    a->setAccionArea(dao->getAccionByIdAccionSistema(a->getIdAccion()));
            } else {
                a->setMedidaArea(buscarMedida(refSistema, a->getIdMedida(), padreMedidas));
            }
            lista->setElemento(a);
        }
        return lista;
    } catch (...) {
        return nullptr;
    }
}

} // namespace korvex
