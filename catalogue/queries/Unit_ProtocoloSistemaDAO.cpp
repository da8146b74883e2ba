/*
 * Reads the protocols linked to a system and the baud rates offered for each pair of system and
 * protocol. getProtocolosSistema first collects the protocols and then calls
 * getVelocidadesProtocolo for each one, while getIdProtocoloSistema answers with a single id.
 */
#include "catalogue/queries/Unit_ProtocoloSistemaDAO.h"

#include "catalogue/queries/ConsultaReferencia.h"

namespace korvex {

int32_t TProtocoloSistemaDAO::getIdProtocoloSistema(int32_t idSistema)
{
    try {
        // TDB169.FLD03 sets the order, so the first row is the system's first protocol. Unlike
        // getProtocolosSistema, this doesn't filter on TDB169.FLD04, so the id may belong to a
        // protocol that the list leaves out.
        TConsultaReferencia q(QStringLiteral("SELECT TDB168.FLD01, TDB168.FLD02 "
                                             "FROM TDB168 INNER JOIN TDB169 ON TDB168.FLD01 = TDB169.FLD02 "
                                             "WHERE TDB169.FLD01 = ? ORDER BY TDB169.FLD03"));
        q.conEntero(idSistema);
        q.ejecutar();
        return q.siguiente() ? q.entero(0) : -1;
    } catch (...) {
        return -1;
    }
}

TListaPtr TProtocoloSistemaDAO::getProtocolosSistema(int32_t idSistema)
{
    try {
        auto lista = std::make_shared<TLista>();
        {
            // The inner block ends this query's lifetime before the baud-rate queries start, so
            // they don't run while it is still open.
            TConsultaReferencia q(
                QStringLiteral("SELECT TDB168.FLD01, TDB168.FLD02, TDB168.FLD03 "
                               "FROM TDB168 INNER JOIN TDB169 ON TDB169.FLD02 = TDB168.FLD01 "
                               "WHERE TDB169.FLD01 = ? AND TDB169.FLD04 <> 0 ORDER BY TDB169.FLD03"));
            q.conEntero(idSistema);
            q.ejecutar();
            while (q.siguiente()) {
                auto p = std::make_shared<TProtocoloSistema>(q.entero(0), q.descifrado(1));
                p->setCodigo(q.descifrado(2));
                lista->setElemento(p);
            }
        }
        for (int32_t i = 0; i < lista->numElementos(); ++i) {
            auto p = lista->getElemento<TProtocoloSistema>(i);
            // A failed baud-rate lookup comes back as null and is stored as such; the protocol
            // stays in the list and the others are still filled. Code that reads the rates must
            // allow for null.
            p->setVelocidades(getVelocidadesProtocolo(idSistema, p->getId()));
        }
        return lista;
    } catch (...) {
        return nullptr;
    }
}

TListaPtr TProtocoloSistemaDAO::getVelocidadesProtocolo(int32_t idSistema, int32_t idProtocolo)
{
    try {
        TConsultaReferencia q(
            QStringLiteral("SELECT TDB198.FLD02 FROM TDB198 INNER JOIN TDB199 ON TDB199.FLD04 = TDB198.FLD01 "
                           "WHERE TDB199.FLD02 = ? AND TDB199.FLD03 = ? AND TDB199.FLD05 <> 0 "
                           "ORDER BY TDB199.FLD01"));
        q.conEntero(idSistema).conEntero(idProtocolo);
        q.ejecutar();
        auto lista = std::make_shared<TLista>();
        while (q.siguiente())
            lista->setElemento(q.descifrado(0), nullptr);
        return lista;
    } catch (...) {
        return nullptr;
    }
}

} // namespace korvex
