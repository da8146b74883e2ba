/*
 * Loads one device's permissions in one network from TDB24 into a new record, using the given
 * module or else the installed one.
 */
#include "foundation/records/PermisosDAO.h"

#include "foundation/database/AvisoBD.h"
#include "foundation/database/DataModule_BD.h"

namespace korvex {

// Null covers both a missing row and a failed read; only the latter logs a warning. Among
// duplicates the lowest FLD01 wins.
TPermisosPtr TPermisosDAO::getPermisos(int32_t idRed, int32_t idVenta) const
{
    try {
        TDataModule_BD& m = modulo_ ? *modulo_ : TDataModule_BD::instalado();
        const TConsultaBDPtr q = m.realizar_ConsultaBDMant(
            QStringLiteral(
                "SELECT FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11 FROM TDB24 "
                "WHERE FLD02 = ? AND FLD03 = ? ORDER BY FLD01 LIMIT 1"),
            {idRed, idVenta});
        if (q->eof())
            return nullptr;
        // Columns 0 to 8 match the constructor's order; column 9 needs the separate setter.
        auto p = std::make_shared<TPermisos>(q->asInteger(0), q->asInteger(1), q->asInteger(2),
                                             q->asInteger(3), q->asInteger(4), q->asInteger(5),
                                             q->asInteger(6), q->asInteger(7), q->asInteger(8));
        p->setVisto(q->asInteger(9));
        return p;
    } catch (const std::exception&) {
        avisoBD() << "network permissions: read failed on TDB24";
        return nullptr;
    }
}

} // namespace korvex
