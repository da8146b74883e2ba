/*
 * Loads a system by id or by reference, or finds the generic system that matches a given one by
 * protocol and address. The three lookups share the column list and the row reader of `lector`,
 * whose columns start at position 2 in each query, after the id and the name.
 */
#include "catalogue/queries/Unit_SistemaDAO.h"

#include "catalogue/queries/LectorSistema.h"

namespace korvex {

namespace {

// `where` goes into the SQL as text, so it must be a fixed condition with exactly one placeholder,
// for `valor`. With `conId` the id comes from the row, as a search by reference needs; otherwise
// `idPedido` is used. The lowest id wins if several rows match.
TSistemaPtr leerSistema(const QString& where, int32_t valor, bool conId, int32_t idPedido)
{
    TConsultaReferencia q(QStringLiteral("SELECT TDB28.FLD01, TDB28.FLD02, ") + lector::columnasSistema() +
                          QStringLiteral(" FROM TDB28 WHERE ") + where +
                          QStringLiteral(" ORDER BY TDB28.FLD01"));
    q.conEntero(valor);
    q.ejecutar();
    if (!q.siguiente())
        return nullptr;
    auto s = std::make_shared<TSistema>(conId ? q.entero(0) : idPedido, q.descifrado(1));
    lector::leerSistema(q, 2, *s, lector::kFabricanteScanInfo);
    return s;
}

} // namespace

TSistemaPtr TSistemaDAO::getSistemaById(int32_t id)
{
    try {
        return leerSistema(QStringLiteral("TDB28.FLD01 = ?"), id, false, id);
    } catch (...) {
        return nullptr;
    }
}

TSistemaPtr TSistemaDAO::getSistemaByReferencia(int32_t referencia)
{
    try {
        return leerSistema(QStringLiteral("TDB28.FLD03 = ?"), referencia, true, 0);
    } catch (...) {
        return nullptr;
    }
}

// Has no handler of its own, so an exception from either query reaches the caller. Null means no
// address, no protocol or no matching system.
TSistemaPtr TSistemaDAO::getSistemaGenerico(const TSistema& sistema)
{
    QString direccion;
    QString valorDireccion;
    // MID takes precedence, and SA is used only when MID is empty. The fragment's outer spaces
    // keep it apart from the SQL on both sides.
    if (!sistema.getMID().isEmpty()) {
        direccion = QStringLiteral(" AND TDB28.FLD25 = ? ");
        valorDireccion = sistema.getMID();
    } else if (!sistema.getSA().isEmpty()) {
        direccion = QStringLiteral(" AND TDB28.FLD28 = ? ");
        valorDireccion = sistema.getSA();
    } else {
        return nullptr;
    }

    TConsultaReferencia p(
        QStringLiteral("SELECT TDB169.FLD02 FROM TDB169 WHERE TDB169.FLD01 = ? ORDER BY TDB169.FLD03"));
    p.conEntero(sistema.getId());
    p.ejecutar();
    if (!p.siguiente())
        return nullptr;
    // Only the system's first protocol by TDB169.FLD03 is compared; later ones are ignored.
    const int32_t protocolo = p.entero(0);

    TConsultaReferencia q(QStringLiteral("SELECT TDB50.FLD02, TDB28.FLD01, ") + lector::columnasSistema() +
                          QStringLiteral(" FROM (TDB28 LEFT JOIN TDB50 ON TDB28.FLD15 = TDB50.FLD03) "
                                         "INNER JOIN TDB169 ON TDB28.FLD01 = TDB169.FLD01 "
                                         "WHERE TDB169.FLD02 = ? AND TDB28.FLD13 <> 0") +
                          direccion + QStringLiteral("AND ") + lector::filtroIdioma() +
                          QStringLiteral(" ORDER BY TDB28.FLD01, TDB50.FLD01"));
    // The order must match the SQL: protocol, address, then the language for the condition from
    // filtroIdioma.
    q.conEntero(protocolo).conTextoCifrado(valorDireccion).conIdioma();
    q.ejecutar();
    if (!q.siguiente())
        return nullptr;
    // Here the name is column 0 and the id column 1, the reverse of leerSistema above.
    auto s = std::make_shared<TSistema>(q.entero(1), q.descifrado(0));
    lector::leerSistema(q, 2, *s, lector::kOrdenTDT);
    return s;
}

} // namespace korvex
