/*
 * Reads the TDB20 end-of-line reports and turns their rows into records with display texts. The
 * two list operations share one row mapping, so both statements must deliver the same first six
 * columns, and both finish by filling customer and vehicle texts report by report. The display
 * list also drops rows that fail the file or permission test, while the export list keeps each
 * selected row. Existence, path update, delete and network id go to the helpers shared with the
 * other report tables. Both lists answer null on failure, not an empty list.
 */
#include "reports/records/InformeTestFinLineaDAO.h"

#include "foundation/utils/RutaInforme.h"
#include "reports/records/TablasInforme.h"

namespace korvex {

using guardados::kTDB20;
using registros::TSentencia;

namespace {

// Columns 0 to 5 must be id, code, path, vehicle, date and customer. The path comes in already
// deciphered, because the display list needs it earlier for the file test. The header starts with
// the date alone; completarTextos adds the rest.
TInformeTestFinLineaPtr informeDeFila(const TConsultaBD& q, const QString& ruta)
{
    auto i = std::make_shared<TInformeTestFinLinea>();
    i->setId(q.asInteger(0));
    i->setCodigo(guardados::descifrar(q.asString(1)));
    i->setNombreArchivo(ruta);
    i->setIdVehiculo(q.asInteger(3));
    i->setFecha(guardados::descifrar(q.asString(4)));
    i->setIdCliente(q.asInteger(5));
    auto cabecera = std::make_shared<TCabeceraInforme>();
    cabecera->setFecha(i->getFecha());
    i->setCabecera(cabecera);
    return i;
}

// The customer-only and vehicle texts of every listed report.
void completarTextos(const TLista& lista)
{
    for (int32_t k = 0; k < lista.numElementos(); ++k) {
        const auto i = lista.getElemento<TInformeTestFinLinea>(k);
        // Customer 5 with vehicle -1 runs the customer query. Customer 5 with vehicle 9 runs the
        // vehicle query, whose customer name comes from the vehicle's own customer, not from the
        // report's id. Customer 0 matches neither branch.
        if (i->getIdCliente() > 0 && i->getIdVehiculo() == -1)
            TInformeTestFinLineaDAO::completarDatosCliente(*i);
        else if (i->getIdCliente() > 0 && i->getIdVehiculo() > 0)
            TInformeTestFinLineaDAO::completarDatosVehiculo(*i);
    }
}

// Whether a customer or vehicle of owner `propietario` may be shown: own, or in a network its owner's
// permission row active (network state 1) and sharing customers (state 1 or more).
bool visible(const TConsultaBD& q, int32_t propietario, int32_t primera, int32_t idRed)
{
    // The network state is read at index primera and the sharing state right after it. For owner 7
    // in network 3, states 1 and 1 show the row while 1 and 0 hide it; with idRed 0 only owner 0
    // passes.
    return propietario == 0 || (idRed != 0 && q.asInteger(primera) == 1 && q.asInteger(primera + 1) >= 1);
}

} // namespace

TListaPtr TInformeTestFinLineaDAO::searchInforme(int32_t n, int32_t idCliente, int32_t idVehiculo)
{
    try {
        const int32_t idRed = registros::idRedActual();
        // The customer id is the single extra column and lands at index 5, which puts the
        // permission columns at 6, the index given to permisosFila below.
        const TConsultaBDPtr q = registros::leer(guardados::sentenciaLista(kTDB20, "TDB20.FLD06", {n, idCliente, idVehiculo}, idRed));
        auto lista = std::make_shared<TLista>();
        TConfinamientoInforme carpetas = guardados::carpetasInforme();
        for (; !q->eof(); q->next()) {
            const QString ruta = guardados::descifrar(q->asString(2));
            if (!guardados::ficheroInforme(kTDB20, q->asInteger(0), ruta, carpetas))
                continue;
            const int32_t permisos = guardados::permisosFila(*q, 6, idRed);
            if (permisos == 0)
                continue;
            TInformeTestFinLineaPtr i = informeDeFila(*q, ruta);
            i->setPermisos(permisos);
            lista->setElemento(i);
        }
        // Each text lookup catches its own exceptions, so a failed one leaves texts unset instead
        // of losing the list.
        completarTextos(*lista);
        return lista;
    } catch (const std::exception&) {
        guardados::avisarFallo("report list", kTDB20);
        return nullptr;
    }
}

bool TInformeTestFinLineaDAO::existenInformes(int32_t n, int32_t idCliente, int32_t idVehiculo)
{
    return guardados::existenInformes(kTDB20, {n, idCliente, idVehiculo});
}

TListaPtr TInformeTestFinLineaDAO::searchInformeImportacion(int32_t n, int32_t idCliente, int32_t idVehiculo)
{
    try {
        TSentencia s("SELECT FLD01, FLD02, FLD03, FLD04, FLD05, FLD06 FROM TDB20 WHERE FLD09 > 0");
        if (idCliente > 0)
            s.y("FLD06 = ?", idCliente);
        if (idVehiculo > 0)
            s.y("FLD04 = ?", idVehiculo);
        s.anadir(" ORDER BY FLD01 DESC");
        if (n > 0)
            s.anadir(" LIMIT ?", n);
        const TConsultaBDPtr q = registros::leer(s);
        auto lista = std::make_shared<TLista>();
        lista->reservar(q->recordCount());
        for (; !q->eof(); q->next())
            lista->setElemento(informeDeFila(*q, guardados::descifrar(q->asString(2))));
        completarTextos(*lista);
        return lista;
    } catch (const std::exception&) {
        guardados::avisarFallo("report export list", kTDB20);
        return nullptr;
    }
}

int32_t TInformeTestFinLineaDAO::actualizarRuta(const TInformeTestFinLinea& informe)
{
    return guardados::actualizarRuta(kTDB20, informe.getId(), informe.getNombreArchivo());
}

void TInformeTestFinLineaDAO::deleteInforme(int32_t idInforme)
{
    guardados::borrar(kTDB20, idInforme);
}

int32_t TInformeTestFinLineaDAO::obtenerIdRed(int32_t idInforme)
{
    return guardados::obtenerIdRed(kTDB20, idInforme);
}

void TInformeTestFinLineaDAO::completarDatosCliente(TInformeTestFinLinea& informe)
{
    // Created before the query, so the report has a header afterwards even when no customer is
    // found or the read fails.
    if (!informe.getCabecera())
        informe.setCabecera(std::make_shared<TCabeceraInforme>());
    try {
        const int32_t idRed = registros::idRedActual();
        // Without a network, constant zeros fill the two permission columns, so indexes 2 and 3
        // exist in both statements.
        TSentencia s(idRed == 0 ? "SELECT TDB01.FLD03, TDB01.FLD15, 0, 0 FROM TDB01"
                                : "SELECT TDB01.FLD03, TDB01.FLD15, TDB24.FLD04, TDB24.FLD05 FROM TDB01");
        // The join's placeholder precedes the WHERE one in the text, so its value has to be added
        // first.
        if (idRed != 0)
            s.anadir(" LEFT JOIN TDB24 ON TDB01.FLD15 = TDB24.FLD03 AND TDB24.FLD02 = ?", idRed);
        s.anadir(" WHERE TDB01.FLD01 = ?", informe.getIdCliente());
        s.anadir(" AND TDB01.FLD14 > 0");
        const TConsultaBDPtr q = registros::leer(s);
        if (!q->eof() && visible(*q, q->asInteger(1), 2, idRed))
            informe.getCabecera()->setNombreCliente(guardados::descifrar(q->asString(0)));
    } catch (const std::exception&) {
        registros::avisarFallo("end-of-line report customer text", "TDB01");
    }
}

void TInformeTestFinLineaDAO::completarDatosVehiculo(TInformeTestFinLinea& informe)
{
    if (!informe.getCabecera())
        informe.setCabecera(std::make_shared<TCabeceraInforme>());
    try {
        const int32_t idRed = registros::idRedActual();
        TSentencia s(idRed == 0 ? "SELECT TDB02.FLD02, TDB02.FLD03, TDB01.FLD03, TDB02.FLD13, TDB02.FLD10, "
                                  "TDB01.FLD14, 0, 0 FROM TDB02 LEFT JOIN TDB01 ON TDB02.FLD08 = TDB01.FLD01"
                                : "SELECT TDB02.FLD02, TDB02.FLD03, TDB01.FLD03, TDB02.FLD13, TDB02.FLD10, "
                                  "TDB01.FLD14, TDB24.FLD04, TDB24.FLD05 FROM TDB02 LEFT JOIN TDB01 ON "
                                  "TDB02.FLD08 = TDB01.FLD01");
        if (idRed != 0)
            s.anadir(" LEFT JOIN TDB24 ON TDB02.FLD13 = TDB24.FLD03 AND TDB24.FLD02 = ?", idRed);
        s.anadir(" WHERE TDB02.FLD01 = ?", informe.getIdVehiculo());
        const TConsultaBDPtr q = registros::leer(s);
        // Visibility follows the vehicle's owner in column 3; the customer's owner is not
        // consulted.
        if (q->eof() || !visible(*q, q->asInteger(3), 6, idRed))
            return;
        // Modified rows (state 2) give no texts here, unlike the other report lists.
        if (q->asInteger(4) == 1) {
            informe.getCabecera()->setMatriculaCliente(guardados::descifrar(q->asString(0)));
            informe.getCabecera()->setModelo(guardados::descifrar(q->asString(1)));
        }
        // Tested apart from the vehicle state: a vehicle in state 2 whose customer is in state 1
        // still gives the customer name.
        if (q->asInteger(5) == 1)
            informe.getCabecera()->setNombreCliente(guardados::descifrar(q->asString(2)));
    } catch (const std::exception&) {
        registros::avisarFallo("end-of-line report vehicle texts", "TDB02");
    }
}

void TInformeTestFinLineaDAO::updateInforme(const TInformeTestFinLinea&) {}

} // namespace korvex
