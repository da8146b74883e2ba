/*
 * Reads and updates one stored value, FLD02 of row 3 in TDB19, through the shared database module.
 */
#include "foundation/GestionDM.h"

#include "foundation/DataModule_BD.h"

namespace korvex {

int32_t TGestionDM::leerIdRed()
{
    try {
        TDataModule_BD* bd = TDataModule_BD::instancia();
        if (!bd)
            return kSinValor;
        const TConsultaBDPtr q =
            bd->realizar_ConsultaBDMant(QStringLiteral("SELECT FLD02 FROM TDB19 WHERE FLD01 = 3"));
        // An empty result gives the same -17 as a missing module or an exception, so callers
        // cannot tell them apart.
        return q->eof() ? kSinValor : q->asInteger(0);
    } catch (...) {
        return kSinValor;
    }
}

int32_t TGestionDM::escribirIdRed(int32_t id)
{
    TDataModule_BD* bd = TDataModule_BD::instancia();
    if (!bd)
        return -1;
    const TEjecucionBD r =
        bd->realizar_InsercionBDMant(QStringLiteral("UPDATE TDB19 SET FLD02 = ? WHERE FLD01 = 3"), {id});
    // An UPDATE that matches no row is not an error in SQL, so the affected count turns a missing
    // row 3 into -1.
    return (r.correcto && r.filasAfectadas > 0) ? 1 : -1;
}

int32_t TGestionDM::escribirIdRedTemp(int32_t id)
{
    TDataModule_BD* bd = TDataModule_BD::instancia();
    if (!bd)
        return -1;
    const TEjecucionBD r =
        bd->realizar_InsercionBDMantTemp(QStringLiteral("UPDATE TDB19 SET FLD02 = ? WHERE FLD01 = 3"), {id});
    return (r.correcto && r.filasAfectadas > 0) ? 1 : -1;
}

} // namespace korvex
