/*
 * Reads makes from TDB21, singly by different keys or as lists for a vehicle type, and finds make
 * ids through models and trade names. The single readers share a column list and a row reader, and
 * the id readers share another helper; the two lists build their makes themselves because they
 * select other columns. Each method catches its own exceptions and answers null, -1 or false, so a
 * failure of a single or id lookup looks the same as no match.
 */
#include "catalogue/queries/Unit_MarcaDAO.h"

#include "catalogue/queries/ConsultaReferencia.h"

namespace korvex {

namespace {

// leerMarca reads these columns by position, so the order here and the indexes there must change
// together. The trailing blank lets the FROM clause follow.
const QString kColumnasMarca = QStringLiteral("SELECT TDB21.FLD01, TDB21.FLD02, TDB21.FLD03, TDB21.FLD05 ");

// Runs the bound query and uses its first row only, so where several rows can match, the
// statement's ORDER BY picks the make.
TMarcaPtr leerMarca(TConsultaReferencia& q)
{
    q.ejecutar();
    if (!q.siguiente())
        return nullptr;
    auto m = std::make_shared<TMarca>(q.entero(0), q.descifrado(1));
    m->setIdTipoVehiculo(q.entero(2));
    m->setRedireccionVIN(q.booleano(3));
    return m;
}

// Takes the first column of the first row; -1 stands for no row.
int32_t leerId(TConsultaReferencia& q)
{
    q.ejecutar();
    return q.siguiente() ? q.entero(0) : -1;
}

} // namespace

TMarcaPtr TMarcaDAO::getMarcaById(int32_t id)
{
    try {
        TConsultaReferencia q(kColumnasMarca + QStringLiteral("FROM TDB21 WHERE TDB21.FLD01 = ?"));
        q.conEntero(id);
        return leerMarca(q);
    } catch (...) {
        return nullptr;
    }
}

TMarcaPtr TMarcaDAO::getMarcaByWMI(const QString& wmi)
{
    try {
        TConsultaReferencia q(kColumnasMarca +
                              QStringLiteral("FROM TDB21 INNER JOIN TDB182 ON TDB21.FLD01 = TDB182.FLD02 "
                                             "WHERE TDB182.FLD03 = ? ORDER BY TDB182.FLD01"));
        // The column holds enciphered text, so the code is enciphered too and the two are compared
        // in that form. With several matching rows, the lowest TDB182.FLD01 wins.
        q.conTextoCifrado(wmi);
        return leerMarca(q);
    } catch (...) {
        return nullptr;
    }
}

TMarcaPtr TMarcaDAO::getMarcaDeModelo(int32_t idModelo)
{
    try {
        TConsultaReferencia q(
            kColumnasMarca +
            QStringLiteral("FROM TDB21, TDB23 WHERE TDB23.FLD01 = ? AND TDB23.FLD04 = TDB21.FLD01"));
        q.conEntero(idModelo);
        return leerMarca(q);
    } catch (...) {
        return nullptr;
    }
}

TListaPtr TMarcaDAO::getMarcas(int32_t idTipoVehiculo)
{
    try {
        // Column 2 here is FLD05, not the vehicle type as in kColumnasMarca: the type is already
        // known from the argument, and FLD06 is added for the model ordering flag.
        TConsultaReferencia q(
            QStringLiteral("SELECT TDB21.FLD01, TDB21.FLD02, TDB21.FLD05, TDB21.FLD06 FROM TDB21 "
                           "WHERE TDB21.FLD03 = ? AND TDB21.FLD04 = 0 ORDER BY TDB21.FLD01"));
        q.conEntero(idTipoVehiculo);
        q.ejecutar();
        auto lista = std::make_shared<TLista>();
        while (q.siguiente()) {
            auto m = std::make_shared<TMarca>(q.entero(0), q.descifrado(1));
            m->setIdTipoVehiculo(idTipoVehiculo);
            m->setRedireccionVIN(q.booleano(2));
            m->setOrdenarModelos(q.booleano(3));
            lista->setElemento(m);
        }
        return lista;
    } catch (...) {
        return nullptr;
    }
}

bool TMarcaDAO::existenMarcasTipoVehiculo(int32_t idTipoVehiculo)
{
    try {
        // One row is enough to answer, hence the limit. A failed statement also answers false.
        TConsultaReferencia q(QStringLiteral("SELECT TDB21.FLD01 FROM TDB21 WHERE TDB21.FLD03 = ? LIMIT 1"));
        q.conEntero(idTipoVehiculo);
        q.ejecutar();
        return q.siguiente();
    } catch (...) {
        return false;
    }
}

int32_t TMarcaDAO::getIdMarcaDeModelo(int32_t idModelo)
{
    try {
        TConsultaReferencia q(QStringLiteral("SELECT TDB23.FLD04 FROM TDB23 WHERE TDB23.FLD01 = ?"));
        q.conEntero(idModelo);
        return leerId(q);
    } catch (...) {
        return -1;
    }
}

int32_t TMarcaDAO::getIdMarcaByReferenciaDenComercial(const QString& referencia)
{
    try {
        // When several trade names carry the same reference, the one with the lowest TDB46.FLD01
        // decides the make.
        TConsultaReferencia q(
            QStringLiteral("SELECT TDB23.FLD04 FROM TDB23 INNER JOIN TDB46 ON TDB23.FLD01 = TDB46.FLD05 "
                           "WHERE TDB46.FLD03 = ? ORDER BY TDB46.FLD01"));
        q.conTextoCifrado(referencia);
        return leerId(q);
    } catch (...) {
        return -1;
    }
}

TListaPtr TMarcaDAO::getMarcasConTiemposReparacion(int32_t idTipoVehiculo)
{
    try {
        // The joins repeat a make for every repair time row of its models, and the grouping folds
        // them into one. As FLD02 is itself grouped, MIN returns the make's name unchanged. There
        // is no FLD04 condition, so makes that getMarcas leaves out can appear here.
        TConsultaReferencia q(
            QStringLiteral("SELECT TDB21.FLD01, MIN(TDB21.FLD02) "
                           "FROM (TDB21 INNER JOIN TDB23 ON TDB23.FLD04 = TDB21.FLD01) INNER JOIN TDB209 ON "
                           "TDB23.FLD01 = TDB209.FLD02 "
                           "WHERE TDB21.FLD03 = ? GROUP BY TDB21.FLD01, TDB21.FLD02 ORDER BY TDB21.FLD01"));
        q.conEntero(idTipoVehiculo);
        q.ejecutar();
        auto lista = std::make_shared<TLista>();
        while (q.siguiente()) {
            // Only id, name and vehicle type are set; the VIN redirection and model ordering flags
            // keep the values the constructor gives them.
            auto m = std::make_shared<TMarca>(q.entero(0), q.descifrado(1));
            m->setIdTipoVehiculo(idTipoVehiculo);
            lista->setElemento(m);
        }
        return lista;
    } catch (...) {
        return nullptr;
    }
}

} // namespace korvex
