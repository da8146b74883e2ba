/*
 * Reads how a trade name's connections are plugged in, together with their pictures and
 * multiplexer codes. The full list is built in two passes: the connection rows first, then the
 * parts of each one through TConexionDirectaDAO, TMultipuntasDAO and the location picture query.
 * Where a model's connector is involved, trade names that TDB189 excludes for it are left out. The
 * methods that return a TLista turn a failure into null, while the two that return codes let it
 * through.
 */
#include "catalogue/queries/Unit_ConexionDAO.h"

#include "catalogue/queries/ConsultaReferencia.h"
#include "catalogue/queries/FamiliaVCI.h"
#include "catalogue/queries/Unit_ConexionDirectaDAO.h"
#include "catalogue/queries/Unit_MultipuntasDAO.h"

namespace korvex {

namespace {

// The signature is the prefix followed by the row id, such as "UE12". Detail, pin-out and location
// pictures have ids from different tables, so the prefix keeps ED7 and GF7 apart when the numbers
// coincide.
TImagenPtr imagen(const QString& nombre, const char* prefijo, int32_t id)
{
    return std::make_shared<TImagen>(nombre, QLatin1String(prefijo) + QString::number(id));
}

// The codes of the rows (direct code, connection code): the direct connection's own code, else the
// connection's.
QStringList codigos(TConsultaReferencia& q)
{
    // The query is executed here, so the caller must have bound all its values before. Each row
    // adds one entry; repeated codes are kept, and so is an empty one when both columns are empty.
    QStringList codigos;
    q.ejecutar();
    while (q.siguiente()) {
        const QString directo = q.descifrado(0);
        codigos << (directo.isEmpty() ? q.descifrado(1) : directo);
    }
    return codigos;
}

// Ends after the family condition, with a space, so that another AND can be inserted before
// kOrdenCodigos. Values are bound as trade name, family, then those of the inserted condition.
const QString kCodigos = QStringLiteral(
    "SELECT TDB54.FLD05, TDB52.FLD02 FROM (TDB52 INNER JOIN TDB53 ON TDB52.FLD01 = TDB53.FLD03) "
    "INNER JOIN TDB54 ON TDB52.FLD01 = TDB54.FLD02 WHERE TDB53.FLD02 = ? AND TDB54.FLD04 = ? ");
const QString kOrdenCodigos = QStringLiteral(" ORDER BY TDB53.FLD04, TDB53.FLD01, TDB54.FLD01");

} // namespace

TListaPtr TConexionDAO::getConexionesDenComercial(int32_t idDenComercial)
{
    try {
        TConsultaReferencia q(QStringLiteral("SELECT TDB52.FLD01, TDB52.FLD02, TDB56.FLD02, TDB57.FLD02, "
                                             "TDB53.FLD02, TDB56.FLD01, TDB57.FLD01 "
                                             "FROM (((TDB52 INNER JOIN TDB53 ON TDB52.FLD01 = TDB53.FLD03) "
                                             "LEFT JOIN TDB56 ON TDB52.FLD03 = TDB56.FLD01) "
                                             "LEFT JOIN TDB58 ON TDB52.FLD04 = TDB58.FLD01) "
                                             "LEFT JOIN TDB57 ON TDB52.FLD05 = TDB57.FLD01 "
                                             "WHERE TDB53.FLD02 = ? ORDER BY TDB53.FLD04, TDB53.FLD01"));
        q.conEntero(idDenComercial);
        q.ejecutar();
        std::vector<TConexionPtr> leidas;
        while (q.siguiente()) {
            auto c = std::make_shared<TConexion>(q.entero(0));
            c->setCodMux(q.descifrado(1));
            // The LEFT JOINs keep connections that have no picture row; an empty file name leaves
            // the picture unset.
            const QString detalle = q.descifrado(2);
            if (!detalle.isEmpty())
                c->setImgDetalle(imagen(detalle, "ED", q.entero(5)));
            const QString pinOut = q.descifrado(3);
            if (!pinOut.isEmpty())
                c->setImgPin_out(imagen(pinOut, "GF", q.entero(6)));
            leidas.push_back(c);
        }
        auto lista = std::make_shared<TLista>();
        // The lookups per connection start once the rows have been read to the end. A failed
        // direct connection lookup also gives null, so that connection stays only if it has a
        // multi-pin cable. Missing location pictures do not drop a connection.
        for (const TConexionPtr& c : leidas) {
            c->setConexionDirecta(TConexionDirectaDAO::getConexionDirectaConexion(c->getId()));
            c->setMultipuntas(TMultipuntasDAO::getMultipuntasConexion(c->getId()));
            c->setImagenesUbicacion(getImagenesUbicacionConexion(c->getId()));
            if (c->getConexionDirecta() || c->getMultipuntas())
                lista->setElemento(c);
        }
        return lista;
    } catch (...) {
        return nullptr;
    }
}

TListaPtr TConexionDAO::getImagenesUbicacionConexion(int32_t idConexion)
{
    try {
        TConsultaReferencia q(QStringLiteral("SELECT TDB58.FLD01, TDB58.FLD02, TDB190.FLD04 "
                                             "FROM (TDB58 INNER JOIN TDB190 ON TDB58.FLD01 = TDB190.FLD03) "
                                             "INNER JOIN TDB52 ON TDB52.FLD01 = TDB190.FLD02 "
                                             "WHERE TDB52.FLD01 = ? ORDER BY TDB190.FLD05, TDB190.FLD01"));
        q.conEntero(idConexion);
        q.ejecutar();
        auto lista = std::make_shared<TLista>();
        while (q.siguiente()) {
            TImagenPtr img = imagen(q.descifrado(1), "UE", q.entero(0));
            img->setDescripcion(q.descifrado(2));
            lista->setElemento(img);
        }
        return lista;
    } catch (...) {
        return nullptr;
    }
}

// MIN(TDB190.FLD05) is never read, but it decides the description: SQLite takes the plain columns
// of a group from the row that holds the minimum. Of two location rows with FLD05 4 and 2, the
// second supplies the text. Without the MIN, the row would be arbitrary.
TListaPtr TConexionDAO::getImagenesConectorModelo(int32_t idModelo, int32_t idConector)
{
    try {
        // One picture per location picture id: its file and the description of its first location row.
        TConsultaReferencia q(QStringLiteral(
            "SELECT TDB58.FLD01, TDB58.FLD02, TDB190.FLD04, MIN(TDB190.FLD05) "
            "FROM (((TDB46 INNER JOIN TDB53 ON TDB46.FLD01 = TDB53.FLD02) "
            "INNER JOIN TDB54 ON TDB53.FLD03 = TDB54.FLD02) "
            "INNER JOIN TDB190 ON TDB54.FLD02 = TDB190.FLD02) "
            "INNER JOIN TDB58 ON TDB190.FLD03 = TDB58.FLD01 "
            "WHERE TDB46.FLD05 = ? AND TDB54.FLD03 = ? AND TDB54.FLD04 = ? AND TDB46.FLD01 NOT IN "
            "(SELECT TDB189.FLD02 FROM TDB189 INNER JOIN TDB184 ON TDB189.FLD03 = TDB184.FLD01 "
            "WHERE TDB184.FLD02 = ? AND TDB184.FLD03 = ? AND TDB184.FLD04 = ?) "
            "GROUP BY TDB58.FLD01 ORDER BY TDB58.FLD01"));
        // Read once, so that the outer statement and its subquery filter on the same family.
        const int32_t familia = TFamiliaVCI::actual();
        q.conEntero(idModelo).conEntero(idConector).conEntero(familia);
        // The subquery expects family before connector, the reverse of the outer condition. All
        // are plain integers, so a swap would go unnoticed and exclude the wrong trade names.
        q.conEntero(idModelo).conEntero(familia).conEntero(idConector);
        q.ejecutar();
        auto lista = std::make_shared<TLista>();
        while (q.siguiente()) {
            TImagenPtr img = imagen(q.descifrado(1), "UE", q.entero(0));
            img->setDescripcion(q.descifrado(2));
            lista->setElemento(img);
        }
        return lista;
    } catch (...) {
        return nullptr;
    }
}

QStringList TConexionDAO::getCodMuxSystemOverview(int32_t idModelo, int32_t idDenComercial,
                                                  int32_t idConector)
{
    const int32_t familia = TFamiliaVCI::actual();
    {
        // A row here means that the connector is excluded for this trade name. No row also covers
        // a connector not assigned to the model at all, in which case the codes depend on TDB54
        // alone.
        TConsultaReferencia noAlcanza(QStringLiteral(
            "SELECT TDB189.FLD01 FROM TDB189 INNER JOIN TDB184 ON TDB189.FLD03 = TDB184.FLD01 "
            "WHERE TDB184.FLD02 = ? AND TDB184.FLD03 = ? AND TDB184.FLD04 = ? AND TDB189.FLD02 = ? LIMIT 1"));
        noAlcanza.conEntero(idModelo).conEntero(familia).conEntero(idConector).conEntero(idDenComercial);
        noAlcanza.ejecutar();
        if (noAlcanza.siguiente())
            return {};
    }
    TConsultaReferencia q(kCodigos + QStringLiteral("AND TDB54.FLD03 = ?") + kOrdenCodigos);
    q.conEntero(idDenComercial).conEntero(familia).conEntero(idConector);
    return codigos(q);
}

// Unlike getCodMuxSystemOverview, this neither filters by connector nor checks the exclusions, so
// codes from different connectors appear in one list.
QStringList TConexionDAO::getCodMuxDenComercial(int32_t idDenComercial)
{
    TConsultaReferencia q(kCodigos + kOrdenCodigos);
    q.conEntero(idDenComercial).conEntero(TFamiliaVCI::actual());
    return codigos(q);
}

} // namespace korvex
