/*
 * Searches the workshop customers and their contacts in the user database and builds deciphered
 * objects from the rows. searchClientes composes one statement from the network setting and the
 * optional filter, reads the customers, then fetches the contacts and vehicles of each one unless
 * sinDetalle is set. Both searches here answer null when the read fails and an empty list when
 * nothing matches, so callers must tell the two apart.
 */
#include "reports/records/ClienteDAO.h"

#include "reports/records/AccesoRegistros.h"
#include "reports/records/VehiculoDAO.h"

namespace korvex {

using registros::TSentencia;

namespace {

#define KORVEX_COLUMNAS_CLIENTE                                                                              \
    "TDB01.FLD01, TDB01.FLD02, TDB01.FLD03, TDB01.FLD04, TDB01.FLD05, TDB01.FLD06, TDB01.FLD07, "            \
    "TDB01.FLD08, TDB01.FLD09, TDB01.FLD10, TDB01.FLD11, TDB01.FLD12"
constexpr int kColumnasCliente = 12;

// Indexes follow the macro's order from 0. The id is the only column taken without deciphering.
TClientePtr clienteDeFila(const TConsultaBD& q)
{
    auto c = std::make_shared<TCliente>(q.asInteger(0), registros::descifrar(q.asString(2)));
    c->setCodigo(registros::descifrar(q.asString(1)));
    c->setCIF(registros::descifrar(q.asString(3)));
    c->setDireccion(registros::descifrar(q.asString(4)));
    c->setCP(registros::descifrar(q.asString(5)));
    c->setLocalidad(registros::descifrar(q.asString(6)));
    c->setProvincia(registros::descifrar(q.asString(7)));
    c->setPais(registros::descifrar(q.asString(8)));
    c->setTelefono(registros::descifrar(q.asString(9)));
    c->setFax(registros::descifrar(q.asString(10)));
    c->setEmail(registros::descifrar(q.asString(11)));
    return c;
}

} // namespace

TListaPtr TClienteDAO::searchClientes(const TCliente* filtro, bool sinDetalle)
{
    TListaPtr lista;
    try {
        const int32_t idRed = registros::idRedActual();
        TSentencia s(idRed == 0 ? "SELECT " KORVEX_COLUMNAS_CLIENTE " FROM TDB01 WHERE TDB01.FLD14 > 0"
                                : "SELECT " KORVEX_COLUMNAS_CLIENTE
                                  ", TDB01.FLD15, TDB24.FLD04, TDB24.FLD05 FROM TDB01, TDB24 WHERE "
                                  "TDB01.FLD14 > 0");
        if (filtro) {
            if (filtro->getId() > 0)
                s.y("TDB01.FLD01 = ?", filtro->getId());
            // The cipher is deterministic: the same text always gives the same cipher text, so an exact
            // match is an equality of cipher texts.
            if (!filtro->getCodigo().isEmpty())
                s.y("TDB01.FLD02 = ?", registros::cifrar(filtro->getCodigo()));
            if (!filtro->getNombre().isEmpty())
                s.y("TDB01.FLD03 = ?", registros::cifrar(filtro->getNombre()));
        }
        if (idRed == 0) {
            s.y("TDB01.FLD15 = ?", 0);
        } else {
            // The join condition carries no value, so it goes through anadir with its own " AND ";
            // y would refuse a piece without a "?".
            s.y("TDB24.FLD02 = ?", idRed);
            s.anadir(" AND TDB01.FLD15 = TDB24.FLD03");
        }
        s.anadir(" ORDER BY TDB01.FLD01");
        const TConsultaBDPtr q = registros::leer(s);
        lista = std::make_shared<TLista>();
        lista->reservar(q->recordCount());
        for (; !q->eof(); q->next()) {
            int32_t permisos = TCliente::kPermisosPropios;
            // Testing idRed first matters, as column 12 is not selected without a network. With
            // FLD15 = 7, FLD04 = 1 and FLD05 = 1 the customer gets permisos 1; with FLD05 = 0 it
            // is skipped; with FLD15 = 0 it keeps 2.
            if (idRed != 0 && q->asInteger(kColumnasCliente) != 0) {
                const int32_t estadoClientes = q->asInteger(kColumnasCliente + 2);
                if (q->asInteger(kColumnasCliente + 1) != 1 || estadoClientes < 1)
                    continue; // a device that does not share its customers
                permisos = estadoClientes;
            }
            const TClientePtr c = clienteDeFila(*q);
            c->setPermisos(permisos);
            lista->setElemento(c);
        }
    } catch (const std::exception&) {
        registros::avisarFallo("customer list", "TDB01");
        return nullptr;
    }
    // Each detail read is a statement of its own, run after the customers' rows were read.
    if (!sinDetalle) {
        // Costs two searches per customer. A failed contact search leaves that customer's contact
        // list null and the customer in the result.
        for (int32_t i = 0; i < lista->numElementos(); ++i) {
            const auto c = lista->getElemento<TCliente>(i);
            c->setContactos(TContactoDAO::searchContactosCliente(c->getId()));
            c->setVehiculos(TVehiculoDAO::searchVehiculosCliente(c->getId()));
        }
    }
    // Sorted here because the database holds names enciphered and could not order them
    // alphabetically.
    lista->ordenarOpcionesPorNombre();
    return lista;
}

TListaPtr TContactoDAO::searchContactosCliente(int32_t idCliente)
{
    try {
        TSentencia s("SELECT TDB04.FLD01, TDB04.FLD02, TDB04.FLD03, TDB04.FLD04, TDB04.FLD05 FROM TDB04");
        s.anadir(" WHERE TDB04.FLD05 = ?", idCliente).y("TDB04.FLD07 > ?", 0);
        s.anadir(" ORDER BY TDB04.FLD01");
        const TConsultaBDPtr q = registros::leer(s);
        auto lista = std::make_shared<TLista>();
        lista->reservar(q->recordCount());
        for (; !q->eof(); q->next()) {
            auto c = std::make_shared<TContacto>(q->asInteger(0), registros::descifrar(q->asString(1)));
            c->setCargo(registros::descifrar(q->asString(2)));
            c->setTelefono(registros::descifrar(q->asString(3)));
            lista->setElemento(c);
        }
        return lista;
    } catch (const std::exception&) {
        registros::avisarFallo("contact list", "TDB04");
        return nullptr;
    }
}

} // namespace korvex
