/*
 * Answers whether a system has data sets and reads one record value from them. Both queries go
 * from the system reference to its row id in TDB28, since the data-set links store that id.
 */
#include "engine/queries/Unit_JuegoDatosDataComDao.h"

#include "engine/queries/LecturaDataCom.h"

namespace korvex {

bool TJuegoDatosDataComDao::tieneJuegoDatos(int32_t refSistema)
{
    try {
        TLecturaDataCom q(
            QStringLiteral("SELECT TDB175.FLD01 FROM TDB175 INNER JOIN TDB28 ON TDB28.FLD01 = TDB175.FLD02 "
                           "WHERE TDB28.FLD03 = ? LIMIT 1"));
        return q.conEntero(refSistema).ejecutar().siguiente();
    } catch (...) {
        return false;
    }
}

QString TJuegoDatosDataComDao::getValorJuegoDatos(int32_t refSistema, const QString& tabla,
                                                  const QString& registro)
{
    try {
        // Table and record names come from the runtime: bound, in their enciphered form.
        TLecturaDataCom q(QStringLiteral(
            "SELECT TDB177.FLD04 FROM TDB177 INNER JOIN TDB176 ON TDB176.FLD01 = TDB177.FLD02 "
            "INNER JOIN TDB175 ON TDB175.FLD03 = TDB176.FLD01 INNER JOIN TDB28 ON TDB28.FLD01 = TDB175.FLD02 "
            "WHERE TDB28.FLD03 = ? AND TDB176.FLD03 = ? AND TDB177.FLD03 = ? ORDER BY TDB177.FLD01"));
        q.conEntero(refSistema).conTextoCifrado(tabla).conTextoCifrado(registro).ejecutar();
        // A missing record answers "---" and a failure answers an empty text, so callers can tell
        // the two apart. The value is deciphered without term replacement.
        return q.siguiente() ? q.descifrado(0, false) : kSinValor;
    } catch (...) {
        return QString();
    }
}

} // namespace korvex
