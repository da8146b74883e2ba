/*
 * Stores, lists, updates and deletes the service, repair-times and diagnosis reports, and inserts
 * repair orders, on top of the table helpers in guardados. Each public operation supplies its
 * table description, column list and record type; the templates here do the shared work. A display
 * list runs in two passes: rows are filtered and turned into records, then the vehicle texts are
 * fetched together and copied in. An insert enciphers the texts, takes the owner from the vehicle
 * and gives the new id to the report only on success. Lists answer null and inserts -1 when an
 * exception is caught.
 */
#include "reports/records/InformesGuardadosDAO.h"

#include "reports/records/InformeDAO.h"
#include "reports/records/TablasInforme.h"

#include "foundation/utils/RutaInforme.h"

#include <algorithm>
#include <functional>

namespace korvex {

using guardados::TFiltroInforme;
using guardados::TTablaInforme;
using registros::TSentencia;

namespace guardados {

namespace {

// Counts the columns of a comma-separated list as its commas plus one: "TDB05.FLD12" gives 1, and
// the three diagnosis columns give 3. Entries must be plain column names, since a comma inside a
// function call would be counted too.
int32_t contarColumnas(const char* lista)
{
    // An empty list has no comma either, so without this test it would count as one column.
    if (!*lista)
        return 0;
    int32_t n = 1;
    for (const char* c = lista; *c; ++c)
        n += *c == ',' ? 1 : 0;
    return n;
}

} // namespace

// The list of diagnosis, service and repair-times reports: each row whose file is present and which may
// be shown becomes a record (`crear` reads id to date and the model columns), then the vehicle texts of
// every listed report with a vehicle are filled (`completar`).
template <class T>
TListaPtr listarInformes(const TTablaInforme& t, const char* modelos, const TFiltroInforme& f,
                         const std::function<std::shared_ptr<T>(const TConsultaBD&, const QString&)>& crear,
                         const std::function<void(T&, const TDatosVehiculo&)>& completar)
{
    // The try spans both passes, so an exception that reaches it from the text lookup also
    // discards the records already built, and the caller gets null.
    try {
        const int32_t idRed = registros::idRedActual();
        const TConsultaBDPtr q = registros::leer(sentenciaLista(t, modelos, f, idRed));
        // Five fixed columns, id to date, come first, then the model columns, then the permission
        // ones. With one model column the permission index is 6; with the three of the diagnosis
        // list it is 8. A wrong count would make permisosFila read a model id as a permission.
        const int32_t red = 5 + contarColumnas(modelos);
        auto lista = std::make_shared<TLista>();
        // Created once and handed to the file test of each row.
        TConfinamientoInforme carpetas = carpetasInforme();
        for (; !q->eof(); q->next()) {
            const QString ruta = guardados::descifrar(q->asString(2));
            // Rows are dropped after the statement has applied its limit, so a limit of 10 with 3
            // files absent lists at most 7 reports.
            if (!ficheroInforme(t, q->asInteger(0), ruta, carpetas))
                continue;
            const int32_t permisos = permisosFila(*q, red, idRed);
            // Permission 0 means the row may not be shown; other values travel with the record
            // through setPermisos.
            if (permisos == 0)
                continue;
            std::shared_ptr<T> informe = crear(*q, ruta);
            informe->setPermisos(permisos);
            lista->setElemento(informe);
        }
        // The vehicle texts of every listed report with a vehicle, read together.
        std::vector<int32_t> vehiculos;
        // Reports with vehicle id 0 or below are left out of the lookup and keep their texts
        // unset.
        for (int32_t i = 0; i < lista->numElementos(); ++i)
            if (const int32_t v = lista->getElemento<T>(i)->getIdVehiculo(); v > 0)
                vehiculos.push_back(v);
        // std::unique removes only neighbouring duplicates, so the sort must come first: 7, 3, 7
        // becomes 3, 7, 7 and then 3, 7. Several reports of one vehicle thus share one lookup
        // entry.
        std::sort(vehiculos.begin(), vehiculos.end());
        vehiculos.erase(std::unique(vehiculos.begin(), vehiculos.end()), vehiculos.end());
        const std::map<int32_t, TDatosVehiculo> textos = datosVehiculos(vehiculos);
        for (int32_t i = 0; i < lista->numElementos(); ++i) {
            const auto informe = lista->getElemento<T>(i);
            // A vehicle absent from the map is no error: its report stays in the list without
            // vehicle texts.
            if (const auto it = textos.find(informe->getIdVehiculo()); it != textos.end())
                completar(*informe, it->second);
        }
        return lista;
    } catch (const std::exception&) {
        avisarFallo("report list", t);
        return nullptr;
    }
}

} // namespace guardados

namespace {

// Fills id, number, path, vehicle and creation date of a service or repair-times report.
template <class T> std::shared_ptr<T> informeBasico(const TConsultaBD& q, const QString& ruta)
{
    // Relies on the statement giving id, number, path, vehicle and date at columns 0 to 4. The
    // path is passed in deciphered, so column 2 is not read here.
    auto i = std::make_shared<T>();
    i->setId(q.asInteger(0));
    i->setNumFactura(guardados::descifrar(q.asString(1)));
    i->setNombreArchivo(ruta);
    i->setIdVehiculo(q.asInteger(3));
    i->setFechaCreacion(guardados::descifrar(q.asString(4)));
    return i;
}

// For display lists with a single model column, which sentenciaLista places at index 5. The export
// statements select no such column and therefore use informeBasico.
template <class T> std::shared_ptr<T> informeConModelo(const TConsultaBD& q, const QString& ruta)
{
    auto i = informeBasico<T>(q, ruta);
    i->setIdModelo(q.asInteger(5));
    return i;
}

// The export list of service and repair-times reports.
template <class T> TListaPtr listarExportacion(const TTablaInforme& t, const TSentencia& s)
{
    // Applies neither the file test nor the permission rule and fills no vehicle texts, so rows
    // whose file is gone are exported as well. The statement is built by the caller, before this
    // try begins.
    try {
        const TConsultaBDPtr q = registros::leer(s);
        auto lista = std::make_shared<TLista>();
        lista->reservar(q->recordCount());
        for (; !q->eof(); q->next())
            lista->setElemento(informeBasico<T>(*q, guardados::descifrar(q->asString(2))));
        return lista;
    } catch (const std::exception&) {
        guardados::avisarFallo("report export list", t);
        return nullptr;
    }
}

// The plate setter is a parameter because the record types name it differently: setMatricule on
// service reports, setMatricula on repair-times reports. The other setters have the same names in
// both.
template <class T>
void ponerTextos(T& informe, const guardados::TDatosVehiculo& d, void (T::*matricula)(const QString&))
{
    (informe.*matricula)(d.matricula);
    informe.setModelo(d.modelo);
    informe.setNombreCliente(d.nombreCliente);
    informe.setCIF(d.CIF);
}

void ponerTextosMant(TInformeMantenimiento& i, const guardados::TDatosVehiculo& d)
{
    ponerTextos(i, d, &TInformeMantenimiento::setMatricule);
}

void ponerTextosTRep(TInformeTiemposReparacion& i, const guardados::TDatosVehiculo& d)
{
    ponerTextos(i, d, &TInformeTiemposReparacion::setMatricula);
}

// A diagnosis report keeps these texts in its header rather than in the record itself, so a header
// is created when there is none; writing through a null one would crash.
void ponerTextosDiagnosis(TInforme& i, const guardados::TDatosVehiculo& d)
{
    if (!i.getCabecera())
        i.setCabecera(std::make_shared<TCabeceraInforme>());
    i.getCabecera()->setMatriculaCliente(d.matricula);
    i.getCabecera()->setModelo(d.modelo);
    i.getCabecera()->setNombreCliente(d.nombreCliente);
    i.getCabecera()->setCIF(d.CIF);
}

// Shared insert of service and repair-times reports. The caller's sql must name six columns in the
// order number, path, vehicle, date, owner, model, because the values below are appended in that
// order and nothing here compares the two.
template <class T> int32_t insertarConModelo(const TTablaInforme& t, T& informe, const char* sql)
{
    try {
        TSentencia s(sql);
        // Number, path and date are stored enciphered, matching the descifrar calls in
        // informeBasico; ids stay plain so that SQL can filter and join on them.
        s.anadir(" VALUES (?", guardados::cifrar(informe.getNumFactura()));
        s.anadir(", ?", guardados::cifrar(informe.getNombreArchivo()));
        s.anadir(", ?", informe.getIdVehiculo());
        s.anadir(", ?", guardados::cifrar(informe.getFechaCreacion()));
        // The owner is derived from the vehicle at insert time, not taken from the report.
        s.anadir(", ?", guardados::propietarioVehiculo(informe.getIdVehiculo()));
        s.anadir(", ?)", informe.getIdModelo());
        const std::optional<int32_t> id = guardados::insertar(t, s);
        // No id means the insert gave no row; the report then keeps the id it had.
        if (!id)
            return -1;
        informe.setId(*id);
        return 1;
    } catch (const std::exception&) {
        guardados::avisarFallo("report insert", t);
        return -1;
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Service reports (TDB05)

std::optional<QString> TInformeMantenimientoDAO::obtenerCodigo()
{
    return guardados::siguienteNumero(guardados::kTDB05);
}

int32_t TInformeMantenimientoDAO::insertarInforme(TInformeMantenimiento& informe)
{
    return insertarConModelo(guardados::kTDB05, informe,
                             "INSERT INTO TDB05 (FLD02, FLD03, FLD04, FLD05, FLD11, FLD12)");
}

TListaPtr TInformeMantenimientoDAO::searchInforme(int32_t n, int32_t idCliente, int32_t idVehiculo)
{
    // The model column named here is what informeConModelo reads at index 5, so the two must
    // change together.
    return guardados::listarInformes<TInformeMantenimiento>(
        guardados::kTDB05, "TDB05.FLD12", {n, idCliente, idVehiculo}, informeConModelo<TInformeMantenimiento>,
        ponerTextosMant);
}

bool TInformeMantenimientoDAO::existenInformes(int32_t n, int32_t idCliente, int32_t idVehiculo)
{
    return guardados::existenInformes(guardados::kTDB05, {n, idCliente, idVehiculo});
}

TListaPtr TInformeMantenimientoDAO::searchInformeImportacion(int32_t n, int32_t idCliente, int32_t idVehiculo)
{
    // The join is made only for a customer filter, because the customer is known through the
    // vehicle row alone. Being an inner join, it drops reports whose vehicle row does not exist;
    // without the filter those reports are listed. WHERE 1 = 1 lets each optional condition be
    // added the same way.
    TSentencia s(idCliente > 0 ? "SELECT TDB05.FLD01, TDB05.FLD02, TDB05.FLD03, TDB05.FLD04, TDB05.FLD05 FROM "
                                 "TDB05 INNER JOIN TDB02 ON TDB05.FLD04 = TDB02.FLD01 WHERE 1 = 1"
                               : "SELECT TDB05.FLD01, TDB05.FLD02, TDB05.FLD03, TDB05.FLD04, TDB05.FLD05 FROM "
                                 "TDB05 WHERE 1 = 1");
    if (idCliente > 0)
        s.y("TDB02.FLD08 = ?", idCliente);
    if (idVehiculo > 0)
        s.y("TDB05.FLD04 = ?", idVehiculo);
    // Newest id first, so the limit below keeps the most recent reports.
    s.anadir(" ORDER BY TDB05.FLD01 DESC");
    if (n > 0)
        s.anadir(" LIMIT ?", n);
    return listarExportacion<TInformeMantenimiento>(guardados::kTDB05, s);
}

int32_t TInformeMantenimientoDAO::actualizarRuta(const TInformeMantenimiento& informe)
{
    return guardados::actualizarRuta(guardados::kTDB05, informe.getId(), informe.getNombreArchivo());
}

void TInformeMantenimientoDAO::deleteInforme(int32_t idInforme)
{
    guardados::borrar(guardados::kTDB05, idInforme);
}

int32_t TInformeMantenimientoDAO::obtenerIdRed(int32_t idInforme)
{
    return guardados::obtenerIdRed(guardados::kTDB05, idInforme);
}

int32_t TInformeMantenimientoDAO::marcarNoCompartido(const TInformeMantenimiento& informe)
{
    return guardados::marcarNoCompartido(guardados::kTDB05, informe.getId());
}

void TInformeMantenimientoDAO::completarDatosVehiculo(TInformeMantenimiento& informe)
{
    // When no data is found for the vehicle, the report keeps the texts it already had.
    if (const auto d = guardados::datosVehiculo(informe.getIdVehiculo()))
        ponerTextosMant(informe, *d);
}

int32_t TInformeMantenimientoDAO::updateInforme(const TInformeMantenimiento& informe)
{
    // Only the path and the vehicle are handed over; changes to number, date or model in the
    // record are not passed on.
    return guardados::actualizar(guardados::kTDB05, informe.getId(), informe.getNombreArchivo(),
                                 informe.getIdVehiculo());
}

// ---------------------------------------------------------------------------------------------------
// Repair-times reports (TDB28)

std::optional<QString> TInformeTiemposReparacionDAO::obtenerCodigo()
{
    return guardados::siguienteNumero(guardados::kTDB28);
}

int32_t TInformeTiemposReparacionDAO::insertarInforme(TInformeTiemposReparacion& informe)
{
    return insertarConModelo(guardados::kTDB28, informe,
                             "INSERT INTO TDB28 (FLD02, FLD03, FLD04, FLD05, FLD10, FLD11)");
}

TListaPtr TInformeTiemposReparacionDAO::searchInforme(int32_t idCliente, int32_t idVehiculo)
{
    // This list offers no row limit, so -1 is passed as the count; only values above 0 limit.
    return guardados::listarInformes<TInformeTiemposReparacion>(
        guardados::kTDB28, "TDB28.FLD11", {-1, idCliente, idVehiculo},
        informeConModelo<TInformeTiemposReparacion>,
        ponerTextosTRep);
}

bool TInformeTiemposReparacionDAO::existenInformes()
{
    return guardados::existenInformes(guardados::kTDB28, {});
}

TListaPtr TInformeTiemposReparacionDAO::searchInformeImportacion()
{
    // No filter and no limit: each row of the table is exported. The five columns follow the order
    // informeBasico expects.
    TSentencia s("SELECT FLD01, FLD02, FLD03, FLD04, FLD05 FROM TDB28 ORDER BY FLD01 DESC");
    return listarExportacion<TInformeTiemposReparacion>(guardados::kTDB28, s);
}

int32_t TInformeTiemposReparacionDAO::actualizarRuta(const TInformeTiemposReparacion& informe)
{
    return guardados::actualizarRuta(guardados::kTDB28, informe.getId(), informe.getNombreArchivo());
}

void TInformeTiemposReparacionDAO::deleteInforme(int32_t idInforme)
{
    guardados::borrar(guardados::kTDB28, idInforme);
}

int32_t TInformeTiemposReparacionDAO::obtenerIdRed(int32_t idInforme)
{
    return guardados::obtenerIdRed(guardados::kTDB28, idInforme);
}

int32_t TInformeTiemposReparacionDAO::marcarNoCompartido(const TInformeTiemposReparacion& informe)
{
    return guardados::marcarNoCompartido(guardados::kTDB28, informe.getId());
}

void TInformeTiemposReparacionDAO::completarDatosVehiculo(TInformeTiemposReparacion& informe)
{
    if (const auto d = guardados::datosVehiculo(informe.getIdVehiculo()))
        ponerTextosTRep(informe, *d);
}

int32_t TInformeTiemposReparacionDAO::updateInforme(const TInformeTiemposReparacion& informe)
{
    return guardados::actualizar(guardados::kTDB28, informe.getId(), informe.getNombreArchivo(),
                                 informe.getIdVehiculo());
}

// ---------------------------------------------------------------------------------------------------
// Repair orders (TDB34)

std::optional<QString> TInformeOrdenReparacionDAO::obtenerCodigo()
{
    return guardados::siguienteNumero(guardados::kTDB34);
}

// Written out instead of using insertarConModelo because repair orders have no model column: five
// values, with the owner last and closing the parenthesis. The value order must match the column
// list.
int32_t TInformeOrdenReparacionDAO::insertarInforme(TInformeOrdenReparacion& informe)
{
    try {
        TSentencia s("INSERT INTO TDB34 (FLD02, FLD03, FLD04, FLD05, FLD09)");
        s.anadir(" VALUES (?", guardados::cifrar(informe.getNumFactura()));
        s.anadir(", ?", guardados::cifrar(informe.getNombreArchivo()));
        s.anadir(", ?", informe.getIdVehiculo());
        s.anadir(", ?", guardados::cifrar(informe.getFechaCreacion()));
        s.anadir(", ?)", guardados::propietarioVehiculo(informe.getIdVehiculo()));
        const std::optional<int32_t> id = guardados::insertar(guardados::kTDB34, s);
        if (!id)
            return -1;
        informe.setId(*id);
        return 1;
    } catch (const std::exception&) {
        guardados::avisarFallo("report insert", guardados::kTDB34);
        return -1;
    }
}

int32_t TInformeOrdenReparacionDAO::marcarNoCompartido(const TInformeOrdenReparacion& informe)
{
    return guardados::marcarNoCompartido(guardados::kTDB34, informe.getId());
}

// ---------------------------------------------------------------------------------------------------
// Stored diagnosis reports (TDB03)

namespace {

// Base record shared by the display and export lists, reading columns 0 to 4. Its header is set
// here, so both callers can write to getCabecera() without a null test. The creation date goes
// into the header, not the record.
TInformePtr informeDiagnosis(const TConsultaBD& q, const QString& ruta)
{
    auto i = std::make_shared<TInforme>();
    auto cabecera = std::make_shared<TCabeceraInforme>();
    i->setId(q.asInteger(0));
    i->setNumFactura(guardados::descifrar(q.asString(1)));
    i->setNombreArchivo(ruta);
    i->setIdVehiculo(q.asInteger(3));
    cabecera->setFecha(guardados::descifrar(q.asString(4)));
    i->setCabecera(cabecera);
    return i;
}

} // namespace

// The session-report operations of this same class are implemented in InformeDAO.cpp.
std::optional<QString> TInformeDAO::obtenerCodigo()
{
    return guardados::siguienteNumero(guardados::kTDB03);
}

int32_t TInformeDAO::insertarInforme(TInforme& informe)
{
    try {
        // A report without a header is stored with the values of a default one. That header is
        // local to the insert and is not attached to the report.
        const TCabeceraInformePtr c = informe.getCabecera() ? informe.getCabecera()
                                                            : std::make_shared<TCabeceraInforme>();
        TSentencia s("INSERT INTO TDB03 (FLD02, FLD03, FLD04, FLD05, FLD11, FLD12, FLD13, FLD14)");
        s.anadir(" VALUES (?", guardados::cifrar(informe.getNumFactura()));
        s.anadir(", ?", guardados::cifrar(informe.getNombreArchivo()));
        s.anadir(", ?", informe.getIdVehiculo());
        // Date and end time share one column, joined by a space. The lists put the whole text back
        // into the header's date, so a listed report shows both there and its end time is not set
        // separately.
        s.anadir(", ?", guardados::cifrar(c->getFecha() + QLatin1Char(' ') + c->getHoraFin()));
        s.anadir(", ?", guardados::propietarioVehiculo(informe.getIdVehiculo()));
        // The three model ids go to FLD12, FLD13 and FLD14, the order in which searchInforme
        // selects them.
        s.anadir(", ?", c->getidModelo());
        s.anadir(", ?", c->getIdHZTModelo());
        s.anadir(", ?)", c->getIdVentaModelo());
        const std::optional<int32_t> id = guardados::insertar(guardados::kTDB03, s);
        if (!id)
            return -1;
        informe.setId(*id);
        return 1;
    } catch (const std::exception&) {
        guardados::avisarFallo("report insert", guardados::kTDB03);
        return -1;
    }
}

TListaPtr TInformeDAO::searchInforme(int32_t n, int32_t idCliente, int32_t idVehiculo)
{
    // The three model columns arrive at indexes 5, 6 and 7, which the lambda below reads, and they
    // move the permission columns to 8. Adding a column here means extending the lambda too.
    return guardados::listarInformes<TInforme>(
        guardados::kTDB03, "TDB03.FLD12, TDB03.FLD13, TDB03.FLD14", {n, idCliente, idVehiculo},
        [](const TConsultaBD& q, const QString& ruta) {
            TInformePtr i = informeDiagnosis(q, ruta);
            i->getCabecera()->setidModelo(q.asInteger(5));
            i->getCabecera()->setIdHZTModelo(q.asInteger(6));
            i->getCabecera()->setIdVentaModelo(q.asInteger(7));
            return i;
        },
        ponerTextosDiagnosis);
}

bool TInformeDAO::existenInformes(int32_t n, int32_t idCliente, int32_t idVehiculo)
{
    return guardados::existenInformes(guardados::kTDB03, {n, idCliente, idVehiculo});
}

TListaPtr TInformeDAO::searchInformeImportacion(int32_t n, int32_t idCliente, int32_t idVehiculo)
{
    try {
        // The left joins keep reports whose vehicle or customer row is missing. The texts come
        // from the same statement, at columns 5 to 7, so no second lookup is needed; the tax id is
        // not selected and stays unset.
        TSentencia s("SELECT TDB03.FLD01, TDB03.FLD02, TDB03.FLD03, TDB03.FLD04, TDB03.FLD05, TDB02.FLD02, "
                     "TDB02.FLD03, TDB01.FLD03 FROM TDB03 LEFT JOIN TDB02 ON TDB03.FLD04 = TDB02.FLD01 LEFT JOIN "
                     "TDB01 ON TDB02.FLD08 = TDB01.FLD01 WHERE 1 = 1");
        // This condition also removes reports without a vehicle row, since their joined customer
        // column is NULL and equals no id.
        if (idCliente > 0)
            s.y("TDB02.FLD08 = ?", idCliente);
        if (idVehiculo > 0)
            s.y("TDB03.FLD04 = ?", idVehiculo);
        s.anadir(" ORDER BY TDB03.FLD01 DESC");
        if (n > 0)
            s.anadir(" LIMIT ?", n);
        const TConsultaBDPtr q = registros::leer(s);
        auto lista = std::make_shared<TLista>();
        lista->reservar(q->recordCount());
        for (; !q->eof(); q->next()) {
            // The path is not checked against the disk, so a report whose file has gone still
            // appears.
            TInformePtr i = informeDiagnosis(*q, guardados::descifrar(q->asString(2)));
            i->getCabecera()->setMatriculaCliente(guardados::descifrar(q->asString(5)));
            i->getCabecera()->setModelo(guardados::descifrar(q->asString(6)));
            i->getCabecera()->setNombreCliente(guardados::descifrar(q->asString(7)));
            lista->setElemento(i);
        }
        return lista;
    } catch (const std::exception&) {
        guardados::avisarFallo("report export list", guardados::kTDB03);
        return nullptr;
    }
}

int32_t TInformeDAO::actualizarRuta(const TRegistroArchivoInforme& informe)
{
    return guardados::actualizarRuta(guardados::kTDB03, informe.getId(), informe.getNombreArchivo());
}

void TInformeDAO::deleteInforme(int32_t idInforme)
{
    guardados::borrar(guardados::kTDB03, idInforme);
}

int32_t TInformeDAO::obtenerIdRed(int32_t idInforme)
{
    return guardados::obtenerIdRed(guardados::kTDB03, idInforme);
}

int32_t TInformeDAO::marcarNoCompartido(const TRegistroArchivoInforme& informe)
{
    return guardados::marcarNoCompartido(guardados::kTDB03, informe.getId());
}

void TInformeDAO::completarDatosVehiculo(TInforme& informe)
{
    // Done before the lookup, so the caller can rely on a header even when the vehicle gives no
    // data.
    if (!informe.getCabecera())
        informe.setCabecera(std::make_shared<TCabeceraInforme>());
    if (const auto d = guardados::datosVehiculo(informe.getIdVehiculo()))
        ponerTextosDiagnosis(informe, *d);
}

int32_t TInformeDAO::updateInforme(const TInforme& informe)
{
    // Header changes are not stored by this call: only the path and the vehicle id are passed for
    // the row.
    return guardados::actualizar(guardados::kTDB03, informe.getId(), informe.getNombreArchivo(),
                                 informe.getIdVehiculo());
}

} // namespace korvex
