/*
 * Reads vehicles, and the owner of one, from TDB02. Each operation builds a statement with bound
 * values, runs it through registros::leer and, for whole vehicles, turns rows into objects with
 * vehiculoDeFila. The list read filters in SQL, then by network visibility, and last replaces the
 * ids of shared user-defined makes. A std::exception ends in a notice and a failure value instead
 * of reaching the caller.
 */
#include "reports/records/VehiculoDAO.h"

#include "catalogue/userdata/GestionPersonalizados.h"
#include "reports/records/AccesoRegistros.h"

namespace korvex {

using registros::TSentencia;

namespace {

// The columns every vehicle read starts with, in the order vehiculoDeFila reads them.
#define KORVEX_COLUMNAS_VEHICULO                                                                             \
    "TDB02.FLD01, TDB02.FLD02, TDB02.FLD03, TDB02.FLD04, TDB02.FLD06, TDB02.FLD07, TDB02.FLD12, "            \
    "TDB02.FLD14, TDB02.FLD15, TDB02.FLD16, TDB02.FLD17, TDB02.FLD18"
// Must equal the number of columns in the macro: the list read finds its extra columns from here,
// FLD13 at 12, TDB24.FLD04 at 13 and TDB24.FLD05 at 14.
constexpr int kColumnasVehiculo = 12;

// Columns are taken by position, so the macro and these indexes must change together. The text
// columns (1, 2, 6 and 11) pass through descifrar, the others are read as integers. Callers test
// eof first, since a current row is needed.
TVehiculoPtr vehiculoDeFila(const TConsultaBD& q)
{
    auto v = std::make_shared<TVehiculo>(q.asInteger(0), registros::descifrar(q.asString(2)));
    v->setMatricula(registros::descifrar(q.asString(1)));
    v->setIdTipoVehiculo(q.asInteger(3));
    v->setIdMarca(q.asInteger(4));
    v->setIdModelo(q.asInteger(5));
    v->setVIN(registros::descifrar(q.asString(6)));
    v->setIdHztMarca(q.asInteger(7));
    v->setIdHztModelo(q.asInteger(8));
    v->setIdVentaMarca(q.asInteger(9));
    v->setIdMotorizacion(q.asInteger(10));
    v->setNombreMotorizacion(registros::descifrar(q.asString(11)));
    return v;
}

} // namespace

TVehiculoPtr TVehiculoDAO::getVehiculoById(int32_t idVehiculo)
{
    try {
        TSentencia s("SELECT " KORVEX_COLUMNAS_VEHICULO " FROM TDB02");
        s.anadir(" WHERE TDB02.FLD01 = ?", idVehiculo);
        const TConsultaBDPtr q = registros::leer(s);
        return q->eof() ? nullptr : vehiculoDeFila(*q);
    } catch (const std::exception&) {
        registros::avisarFallo("vehicle read", "TDB02");
        return nullptr;
    }
}

TListaPtr TVehiculoDAO::searchVehiculosCliente(int32_t idCliente)
{
    try {
        const int32_t idRed = registros::idRedActual();
        // Network id 0 reads TDB02 alone; any other id joins TDB24 for the visibility test below.
        // Both texts already hold a WHERE condition, so later conditions only extend it.
        TSentencia s(idRed == 0 ? "SELECT " KORVEX_COLUMNAS_VEHICULO " FROM TDB02 WHERE TDB02.FLD10 > 0"
                                : "SELECT " KORVEX_COLUMNAS_VEHICULO
                                  ", TDB02.FLD13, TDB24.FLD04, TDB24.FLD05 FROM TDB02, TDB24 WHERE "
                                  "TDB02.FLD10 > 0");
        if (idCliente != 0)
            s.y("TDB02.FLD08 = ?", idCliente);
        else
            s.y("TDB02.FLD11 = ?", 0);
        if (idRed == 0) {
            s.y("TDB02.FLD13 = ?", 0);
        } else {
            // The inner join keeps only vehicles whose FLD13 has a TDB24 row under this network
            // id.
            s.y("TDB24.FLD02 = ?", idRed);
            s.anadir(" AND TDB02.FLD13 = TDB24.FLD03");
        }
        s.anadir(" ORDER BY TDB02.FLD01");
        // All rows are read before the list is built: no lock is held, and no user-interface event
        // runs, while the list is made.
        const TConsultaBDPtr q = registros::leer(s);
        auto lista = std::make_shared<TLista>();
        lista->reservar(q->recordCount());
        for (; !q->eof(); q->next()) {
            if (idRed != 0) {
                const int32_t propietario = q->asInteger(kColumnasVehiculo);
                // Owner 0 passes whatever the flags say; another owner needs FLD04 equal to 1 and
                // FLD05 at least 1, so 1 and 0 hides the vehicle.
                const bool visible = propietario == 0 || (q->asInteger(kColumnasVehiculo + 1) == 1 &&
                                                          q->asInteger(kColumnasVehiculo + 2) >= 1);
                if (!visible)
                    continue;
            }
            lista->setElemento(vehiculoDeFila(*q));
        }
        // Vehicles of a user-defined make shared on the network name that make and model by their
        // network ids and the make owner's sale id: find this installation's ids of them.
        for (int32_t i = 0; i < lista->numElementos(); ++i) {
            const auto v = lista->getElemento<TVehiculo>(i);
            // Both network ids must be positive: make 999999 with network ids 12 and 0 keeps its
            // stored ids, with 12 and 40 both are looked up.
            if (v->getIdMarca() >= kPrimeraMarcaPersonal && v->getIdHztMarca() > 0 &&
                v->getIdHztModelo() > 0) {
                v->setIdMarca(
                    TGestionPersonalizados::buscarIdMarcaPersonal(v->getIdHztMarca(), v->getIdVentaMarca()));
                v->setIdModelo(TGestionPersonalizados::buscarIdModeloPersonal(v->getIdHztModelo(),
                                                                              v->getIdVentaMarca()));
            }
        }
        // An empty list means that nothing matched; null is kept for failure.
        return lista;
    } catch (const std::exception&) {
        registros::avisarFallo("vehicle list", "TDB02");
        return nullptr;
    }
}

int32_t TVehiculoDAO::getPropietarioVehiculo(int32_t idVehiculo)
{
    try {
        TSentencia s("SELECT TDB02.FLD13 FROM TDB02");
        s.anadir(" WHERE TDB02.FLD01 = ?", idVehiculo);
        const TConsultaBDPtr q = registros::leer(s);
        // 0 is a real owner value, so a missing row answers -1.
        return q->eof() ? -1 : q->asInteger(0);
    } catch (const std::exception&) {
        registros::avisarFallo("vehicle owner read", "TDB02");
        return -1;
    }
}

} // namespace korvex
