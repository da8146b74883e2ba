/*
 * Looks up additional information by its code, which is bound enciphered because the table stores
 * it that way. The normal lookup requires a link to the system and reads unit and resolution; the
 * demo lookup needs neither. The two state methods answer whether the value is a state and which
 * text a given state number has. When several rows match, the one with the lowest id is used.
 */
#include "engine/queries/Unit_InfoAdicionalDataComDao.h"

#include "engine/queries/EtiquetaDataCom.h"
#include "engine/queries/LecturaDataCom.h"

namespace korvex {

TInfoAdicionalDataComPtr TInfoAdicionalDataComDao::getInfoAdicional(const QString& codigo, int32_t idSistema)
{
    try {
        // Unit and resolution are left joined so that an item without them is still found, while
        // the text and the link to the system are required.
        TLecturaDataCom q(QStringLiteral(
            "SELECT TDB171.FLD01, TDB154.FLD02, TDB171.FLD02, TDB171.FLD04, TDB153.FLD02, TDB150.FLD02, "
            "TDB150.FLD01, TDB150.FLD05, TDB150.FLD04, TDB150.FLD06, TDB171.FLD07 FROM TDB171 "
            "LEFT JOIN TDB150 ON TDB171.FLD06 = TDB150.FLD01 LEFT JOIN TDB153 ON TDB171.FLD05 = TDB153.FLD01 "
            "INNER JOIN TDB154 ON TDB154.FLD03 = TDB171.FLD03 INNER JOIN TDB195 ON TDB171.FLD01 = "
            "TDB195.FLD03 "
            "WHERE TDB195.FLD02 = ? AND TDB171.FLD02 = ? AND TDB154.FLD04 = ? ORDER BY TDB171.FLD01"));
        q.conEntero(idSistema).conTextoCifrado(codigo).conIdioma().ejecutar();
        if (!q.siguiente())
            return nullptr;
        auto i = std::make_shared<TInfoAdicionalDataCom>(q.entero(0), q.descifrado(1));
        // The code is read without term replacement so that it remains the code, whereas the name
        // goes through the default reading.
        i->setCodigo(q.descifrado(2, false));
        i->setEstado(q.booleano(3));
        i->setResolucion(q.real(4));
        i->setAyuda(q.entero(10));
        // The arguments are column positions, with the unit id (6) before its name (5), the
        // reverse of the SELECT. A column inserted in the query shifts them.
        i->setUnidad(leerUnidad(q, 6, 5, 7, 8, 9));
        return i;
    } catch (...) {
        return nullptr;
    }
}

TInfoAdicionalDataComPtr TInfoAdicionalDataComDao::getInfoAdicionalModoDemo(const QString& codigo)
{
    try {
        TLecturaDataCom q(QStringLiteral(
            "SELECT TDB171.FLD01, TDB154.FLD02, TDB171.FLD02, TDB171.FLD04, TDB171.FLD07 FROM TDB154 "
            "INNER JOIN TDB171 ON TDB154.FLD03 = TDB171.FLD03 WHERE TDB171.FLD02 = ? AND TDB154.FLD04 = ? "
            "ORDER BY TDB171.FLD01"));
        q.conTextoCifrado(codigo).conIdioma().ejecutar();
        if (!q.siguiente())
            return nullptr;
        auto i = std::make_shared<TInfoAdicionalDataCom>(q.entero(0), q.descifrado(1));
        i->setCodigo(q.descifrado(2, false));
        i->setEstado(q.booleano(3));
        i->setAyuda(q.entero(4));
        i->setUnidad(std::make_shared<TUnidad>(-1, QString()));
        return i;
    } catch (...) {
        return nullptr;
    }
}

bool TInfoAdicionalDataComDao::esValorEstadoInfoAdicional(const QString& codigo)
{
    try {
        TLecturaDataCom q(
            QStringLiteral("SELECT TDB171.FLD04 FROM TDB171 WHERE TDB171.FLD02 = ? ORDER BY TDB171.FLD01"));
        q.conTextoCifrado(codigo).ejecutar();
        // The row must be fetched before its value is read; with no row the test stops there and
        // an unknown code counts as not being a state.
        return q.siguiente() && q.booleano(0);
    } catch (...) {
        return false;
    }
}

QString TInfoAdicionalDataComDao::getValorEstadoInfoAdicional(const QString& codigo, int32_t tipo)
{
    try {
        TLecturaDataCom q(QStringLiteral(
            "SELECT TDB154.FLD02 FROM TDB154 INNER JOIN TDB172 ON TDB154.FLD03 = TDB172.FLD04 "
            "WHERE TDB172.FLD03 = ? AND TDB154.FLD04 = ? AND TDB172.FLD02 = ? ORDER BY TDB172.FLD01"));
        // Here the type and the language come before the code, following the WHERE clause and not
        // the parameter list.
        q.conEntero(tipo).conIdioma().conTextoCifrado(codigo).ejecutar();
        return q.siguiente() ? q.descifrado(0) : QString();
    } catch (...) {
        return QString();
    }
}

} // namespace korvex
