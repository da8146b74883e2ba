/*
 * Reads the groups of a magnitude first, then fills each one with its units from TUnidadDAO and
 * looks up the unit the configuration names for it. The result is all or nothing. An exception at
 * any step is logged and drops the groups built so far.
 */
#include "foundation/units/GrupoUnidadDAO.h"

#include "foundation/types/EKorvex.h"
#include "foundation/units/GrupoUnidad.h"
#include "foundation/units/Unidad.h"
#include "foundation/units/UnidadDAO.h"
#include "foundation/units/UnidadesBD.h"

#include <exception>

namespace korvex::TGrupoUnidadDAO {

TListaPtr obtenerGruposUnidades(int32_t idMagnitud, int32_t idConfiguracion)
{
    try {
        auto grupos = std::make_shared<TLista>();
        {
            // One row per group, however many units of the magnitude share it; units whose group
            // id is not above 0 bring in no group.
            TConsultaBDPtr q = unidades_bd::consulta(
                QStringLiteral("SELECT TDB150.FLD05 FROM TDB150 WHERE TDB150.FLD03=? AND TDB150.FLD05 > 0 "
                               "GROUP BY TDB150.FLD05"),
                {idMagnitud});
            for (; !q->eof(); q->next())
                grupos->setElemento(std::make_shared<TGrupoUnidad>(q->asInteger(0)));
        }
        for (const auto& e : grupos->entradas()) {
            auto grupo = std::static_pointer_cast<TGrupoUnidad>(e.objeto);
            TListaPtr unidades = TUnidadDAO::obtenerUnidadesGrupo(grupo->getId());
            // A failed read comes back as null, already logged there; throwing takes it to the
            // common exit.
            if (!unidades)
                throw EKorvex("The units of a group could not be read");
            // Sorting must come before the move below, or it would undo the front place.
            unidades->ordenarOpcionesPorNombre();
            TConsultaBDPtr q = unidades_bd::consulta(
                QStringLiteral("SELECT TDB193.FLD03 FROM TDB193 WHERE TDB193.FLD02=? and TDB193.FLD04=?"),
                {idConfiguracion, grupo->getId()});
            if (!q->eof()) {
                const int32_t idUnidadConfiguracion = q->asInteger(0);
                // With bar, kPa, psi and psi configured, i stops at 2 and the order becomes psi,
                // bar, kPa. Without a match the name order stays.
                for (int32_t i = 0; i < unidades->numElementos(); ++i) {
                    if (unidades->getElemento<TUnidad>(i)->getId() == idUnidadConfiguracion) {
                        // The objects move, each position keeps its key (all keys are empty here).
                        TObjectPtr u = unidades->getElemento(i);
                        unidades->eliminar(i);
                        unidades->insertElemento(0, u);
                        break;
                    }
                }
            }
            grupo->setUnidades(unidades);
        }
        return grupos;
    } catch (const std::exception& e) {
        unidades_bd::registrarError(QStringLiteral("obtenerGruposUnidades"), QString::fromUtf8(e.what()));
        return nullptr;
    }
}

} // namespace korvex::TGrupoUnidadDAO
