#include "catalogue/queries/Unit_ConexionDirectaSystemOverviewDAO.h"

#include "catalogue/queries/ConsultaReferencia.h"
#include "foundation/types/DenominacionComercial.h"

#include <map>
#include <tuple>

namespace korvex {

namespace {

// Trade names per statement: the database layer binds placeholders one by one at a cost that grows with
// their number squared, and old SQLite builds refuse more than 999, so long lists are read in batches.
constexpr qsizetype kIdsPorLectura = 250;

// One group of the answer: connector, location picture, pin-out picture (absent pictures first, as the
// statement orders NULL first) and instructions.
using TClaveConexion = std::tuple<int32_t, bool, int32_t, bool, int32_t, int32_t>;

} // namespace

TListaPtr TConexionDirectaSystemOverviewDAO::getConexionesDirectasSystemOverview(
    const TLista& denComerciales, int32_t idFamiliaVCI,
    const std::function<TConectorPtr(int32_t)>& conectorById)
{
    if (denComerciales.vacia())
        return nullptr;
    try {
        QList<int32_t> ids;
        for (const auto& e : denComerciales.entradas()) {
            auto dc = TLista::comoClase<TDenominacionComercial>(e.objeto);
            if (!dc)
                return nullptr;
            ids << dc->getId();
        }
        // The group's texts follow from its ids (each is a key's own column), so the groups of the batches
        // merge into the groups of one statement over the whole list.
        std::map<TClaveConexion, TConexionDirectaSystemOverviewPtr> grupos;
        for (qsizetype desde = 0; desde < ids.size(); desde += kIdsPorLectura) {
            const QList<int32_t> lote = ids.mid(desde, kIdsPorLectura);
            TConsultaReferencia q(
                QStringLiteral(
                    "SELECT MIN(TDB58.FLD02), MIN(TDB57.FLD02), TDB06.FLD01, MIN(TDB06.FLD02), TDB58.FLD01, "
                    "TDB57.FLD01, TDB54.FLD06 FROM TDB52 INNER JOIN TDB54 ON TDB52.FLD01 = TDB54.FLD02 "
                    "INNER JOIN TDB53 ON TDB53.FLD03 = TDB52.FLD01 INNER JOIN TDB06 ON TDB54.FLD03 = TDB06.FLD01 "
                    "INNER JOIN TDB190 ON TDB52.FLD01 = TDB190.FLD02 LEFT JOIN TDB58 ON TDB190.FLD03 = "
                    "TDB58.FLD01 "
                    "LEFT JOIN TDB57 ON TDB52.FLD05 = TDB57.FLD01 WHERE TDB54.FLD04 = ? AND TDB53.FLD02 IN (") +
                TConsultaReferencia::marcadores(lote.size()) +
                QStringLiteral(") GROUP BY TDB06.FLD01, TDB58.FLD01, TDB57.FLD01, TDB54.FLD06"));
            q.conEntero(idFamiliaVCI).conEnteros(lote);
            q.ejecutar();
            while (q.siguiente()) {
                const TClaveConexion clave{q.entero(2), !q.nulo(4), q.nulo(4) ? 0 : q.entero(4), !q.nulo(5),
                                           q.nulo(5) ? 0 : q.entero(5), q.entero(6)};
                if (grupos.count(clave))
                    continue;
                auto c = std::make_shared<TConexionDirectaSystemOverview>();
                if (!q.texto(0).isEmpty())
                    c->setImgUbicacion(std::make_shared<TImagen>(
                        q.descifrado(0), QStringLiteral("UE") + QString::number(q.entero(4))));
                if (!q.texto(1).isEmpty())
                    c->setImgPin_out(std::make_shared<TImagen>(
                        q.descifrado(1), QStringLiteral("GF") + QString::number(q.entero(5))));
                c->setIdConector(q.entero(2));
                c->setNombreConector(q.descifrado(3));
                c->setIdInstrucciones(q.entero(6));
                grupos.emplace(clave, std::move(c));
            }
        }
        auto lista = std::make_shared<TLista>();
        int32_t posicion = 0;
        for (auto& [clave, c] : grupos) {
            c->setIdConexion(++posicion);
            c->setInstrucciones(getInstruccionesConexion(c->getIdInstrucciones()));
            if (conectorById)
                c->setConector(conectorById(c->getIdConector()));
            lista->setElemento(c);
        }
        return lista;
    } catch (...) {
        return nullptr;
    }
}

QString TConexionDirectaSystemOverviewDAO::getInstruccionesConexion(int32_t idInstrucciones)
{
    QString texto;
    try {
        TConsultaReferencia q(
            QStringLiteral("SELECT TDB227.FLD04 FROM TDB225 LEFT JOIN TDB227 ON TDB225.FLD02 = TDB227.FLD03 "
                           "WHERE TDB225.FLD03 = ? AND (TDB227.FLD02 = ? OR TDB227.FLD02 IS NULL) "
                           "ORDER BY TDB225.FLD04, TDB225.FLD01"));
        q.conEntero(idInstrucciones).conIdioma();
        q.ejecutar();
        while (q.siguiente())
            texto += q.descifrado(0);
    } catch (...) {
    }
    return texto;
}

QString TConexionDirectaSystemOverviewDAO::getImagenModuladoresFrenos(int32_t id)
{
    try {
        TConsultaReferencia q(QStringLiteral("SELECT TDB93.FLD03 FROM TDB93 WHERE TDB93.FLD01 = ?"));
        q.conEntero(id);
        q.ejecutar();
        return q.siguiente() ? q.descifrado(0) : QString();
    } catch (...) {
        return QString();
    }
}

} // namespace korvex
