// System lookups: parents, id, runtime module name.
#include "engine/queries/Unit_PasoDataComDAO.h"

#include "engine/queries/LecturaDataCom.h"

namespace korvex {

namespace {

// The inner query reads the chosen parent column from the row with this reference; that value is
// matched against FLD01, and the answer is the parent's FLD03. If reference 500 holds 12 in the
// column and row 12 has FLD03 480, the result is 480. No parent and a failed read both give 0.
int32_t referenciaPadre(const char* columna, int32_t refSistema)
{
    try {
        // A column name cannot be a bound value, so it is put into the text. Pass only fixed
        // names, as both callers do.
        TLecturaDataCom q(
            QStringLiteral("SELECT TDB28.FLD03 FROM TDB28 WHERE TDB28.FLD01 IN "
                           "(SELECT TDB28.%1 FROM TDB28 WHERE TDB28.FLD03 = ?) ORDER BY TDB28.FLD01")
                .arg(QLatin1String(columna)));
        q.conEntero(refSistema).ejecutar();
        return q.siguiente() ? q.entero(0) : 0;
    } catch (...) {
        return 0;
    }
}

} // namespace

int32_t TPasoDataComDAO::getReferenciaSistemaPadre(int32_t refSistema)
{
    return referenciaPadre("FLD18", refSistema);
}

int32_t TPasoDataComDAO::getReferenciaSistemaPadreMedidas(int32_t refSistema)
{
    return referenciaPadre("FLD19", refSistema);
}

int32_t TPasoDataComDAO::getIdSistemaByReferencia(int32_t refSistema)
{
    try {
        TLecturaDataCom q(
            QStringLiteral("SELECT TDB28.FLD01 FROM TDB28 WHERE TDB28.FLD03 = ? ORDER BY TDB28.FLD01"));
        q.conEntero(refSistema).ejecutar();
        return q.siguiente() ? q.entero(0) : 0;
    } catch (...) {
        return 0;
    }
}

QString TPasoDataComDAO::getNombreDllBySistema(int32_t refSistema)
{
    try {
        TLecturaDataCom q(
            QStringLiteral("SELECT TDB28.FLD24 FROM TDB28 WHERE TDB28.FLD03 = ? ORDER BY TDB28.FLD01"));
        q.conEntero(refSistema).ejecutar();
        // The false switches off term replacement, so the module name comes back exactly as
        // deciphered.
        return q.siguiente() ? q.descifrado(0, false) : QString();
    } catch (...) {
        return QString();
    }
}

} // namespace korvex
