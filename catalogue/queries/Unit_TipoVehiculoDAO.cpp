/*
 * Reads vehicle types and their groupings from the reference database, and finds the type behind a
 * catalogue or user-defined model. The queries built on kCabecera share one column layout, which
 * leerTipoVehiculo reads by position. List and object methods turn any exception into nullptr, and
 * the two model lookups turn it into -1. The user-defined lookup is the one that goes through
 * TEntornoCatalogo to the user database instead of TConsultaReferencia.
 */
#include "catalogue/queries/Unit_TipoVehiculoDAO.h"

#include "catalogue/queries/ConsultaReferencia.h"
#include "catalogue/selection/EntornoCatalogo.h"

namespace korvex {

namespace {

// Column 4 counts the types whose grouping is this type.
const QString kCabecera =
    QStringLiteral("SELECT TDB35.FLD01, TDB48.FLD02, TDB35.FLD03, "
                   "(SELECT COUNT(TDB35_1.FLD01) FROM TDB35 AS TDB35_1 WHERE TDB35.FLD01 = TDB35_1.FLD03) "
                   "FROM TDB35 INNER JOIN TDB48 ON TDB35.FLD01 = TDB48.FLD03 WHERE ");

TTipoVehiculoPtr leerTipoVehiculo(const TConsultaReferencia& q)
{
    auto t = std::make_shared<TTipoVehiculo>(q.entero(0), q.descifrado(1, true));
    t->setAgrupacionPadre(q.entero(2));
    // Being a grouping is not stored but derived: if types 8 and 9 name type 5 as their grouping,
    // the count for 5 is 2 and it is a grouping; a type that no other names has count 0 and is
    // not.
    t->setEsAgrupacion(q.entero(3) > 0);
    return t;
}

TListaPtr leerTiposVehiculo(TConsultaReferencia& q)
{
    q.ejecutar();
    auto lista = std::make_shared<TLista>();
    while (q.siguiente())
        lista->setElemento(leerTipoVehiculo(q));
    return lista;
}

} // namespace

TTipoVehiculoPtr TTipoVehiculoDAO::getTipoVehiculoById(int32_t id)
{
    try {
        TConsultaReferencia q(kCabecera +
                              QStringLiteral("TDB35.FLD01 = ? AND TDB48.FLD04 = ? ORDER BY TDB48.FLD01"));
        // The id mark precedes the language mark in the text appended to kCabecera, so the values
        // are bound in that order.
        q.conEntero(id).conIdioma();
        q.ejecutar();
        return q.siguiente() ? leerTipoVehiculo(q) : nullptr;
    } catch (...) {
        return nullptr;
    }
}

TListaPtr TTipoVehiculoDAO::getTiposVehiculos()
{
    try {
        TConsultaReferencia q(kCabecera +
                              QStringLiteral("TDB48.FLD04 = ? ORDER BY TDB35.FLD01, TDB48.FLD01"));
        q.conIdioma();
        return leerTiposVehiculo(q);
    } catch (...) {
        return nullptr;
    }
}

TListaPtr TTipoVehiculoDAO::getTiposVehiculosPersonales()
{
    try {
        // The order of the numbers in the IN list has no effect on the result; ORDER BY returns 6,
        // 7, 11 in that sequence.
        TConsultaReferencia q(kCabecera +
                              QStringLiteral("TDB48.FLD03 IN (1,2,3,4,6,11,12,13,7) AND TDB48.FLD04 = ? "
                                             "ORDER BY TDB35.FLD01, TDB48.FLD01"));
        q.conIdioma();
        return leerTiposVehiculo(q);
    } catch (...) {
        return nullptr;
    }
}

TListaPtr TTipoVehiculoDAO::getTiposVehiculosAgrupacion(int32_t idAgrupacion)
{
    try {
        TConsultaReferencia q(QStringLiteral("SELECT TDB35.FLD01, TDB48.FLD02 "
                                             "FROM TDB35 INNER JOIN TDB48 ON TDB35.FLD01 = TDB48.FLD03 "
                                             "WHERE TDB35.FLD03 = ? AND TDB48.FLD04 = ? "
                                             "ORDER BY TDB35.FLD01, TDB48.FLD01"));
        q.conEntero(idAgrupacion).conIdioma();
        q.ejecutar();
        auto lista = std::make_shared<TLista>();
        while (q.siguiente()) {
            // These rows have neither the grouping nor the count column, so leerTipoVehiculo
            // cannot read them. The grouping comes from the argument and the flag is set to false.
            auto t = std::make_shared<TTipoVehiculo>(q.entero(0), q.descifrado(1, true));
            t->setAgrupacionPadre(idAgrupacion);
            t->setEsAgrupacion(false);
            lista->setElemento(t);
        }
        return lista;
    } catch (...) {
        return nullptr;
    }
}

int32_t TTipoVehiculoDAO::getIdTipoVehiculoDeModelo(int32_t idModelo)
{
    try {
        TConsultaReferencia q(
            QStringLiteral("SELECT TDB21.FLD03 FROM TDB21 INNER JOIN TDB23 ON TDB21.FLD01 = TDB23.FLD04 "
                           "WHERE TDB23.FLD01 = ?"));
        // No name is read here, so no language is bound and the result does not depend on it.
        q.conEntero(idModelo);
        q.ejecutar();
        return q.siguiente() ? q.entero(0) : -1;
    } catch (...) {
        return -1;
    }
}

int32_t TTipoVehiculoDAO::getIdTipoVehiculoDeModeloPersonal(int32_t idModelo)
{
    try {
        const auto& entorno = TEntornoCatalogo::instancia();
        if (!entorno.consultaUsuario)
            return -1;
        // The module takes and gives back the user-database lock around the read.
        const TConsultaBDPtr filas = entorno.consultaUsuario(
            QStringLiteral("SELECT TDB11.FLD03 FROM TDB11 INNER JOIN TDB12 ON TDB11.FLD01 = TDB12.FLD03 "
                           "WHERE TDB12.FLD01 = ?"),
            {QVariant(idModelo)});
        // The order of the tests matters: the result must exist before eof is asked, and a row
        // must exist before its column is tested for null.
        if (!filas || filas->eof() || filas->esNulo(0))
            return -1;
        bool ok = false;
        // A value that does not convert to a 32-bit integer gives -1 instead of the 0 that toInt
        // returns on failure.
        const int32_t id = filas->valor(0).toInt(&ok);
        return ok ? id : -1;
    } catch (...) {
        return -1;
    }
}

} // namespace korvex
