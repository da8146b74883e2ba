/*
 * Keeps the stored reports of several kinds: it passes their records to the matching DAO, saves
 * their documents and reads or changes field values inside a saved document. The record methods
 * mostly forward to the DAO, while the save methods share guardarDocumento, which also marks large
 * files as not to be shared. The value methods work on one document writer obtained from gfXML:
 * they open the file in it, find fields by their "ident" number on a page, and close it with
 * terminarInforme, also after a failure. Problems are mostly logged and reported through the
 * return value, not thrown.
 */
#include "reports/widgets/builder/GestionInformesGuardados.h"

#include "foundation/log/FicheroLog.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/EKorvex.h"
#include "foundation/utils/InyeccionFallos.h"
#include "foundation/utils/RutaInforme.h"
#include "reports/format/FormatoXML.h"
#include "reports/records/GestionCliente.h"
#include "reports/records/InformeDAO.h"
#include "reports/records/InformeTestFinLineaDAO.h"
#include "reports/records/InformesGuardadosDAO.h"
#include "reports/services/gfXML.h"
#include "reports/widgets/writer/gfXML.h"

#include <QFile>
#include <QFileInfo>

namespace korvex::informes {

namespace {

// The first n entries of a list (all when n is below 0); a missing list counts as empty.
TListaPtr primeros(const TListaPtr& lista, int32_t n)
{
    if (!lista)
        return std::make_shared<TLista>();
    // The list itself comes back here, not a copy, so a caller that changes the result changes the
    // source. Just a real cut builds a new list: 2 of 5 entries gives the entries 0 and 1, and 0
    // gives an empty list.
    if (n < 0 || n >= lista->numElementos())
        return lista;
    auto r = std::make_shared<TLista>();
    for (int32_t i = 0; i < n; ++i)
        r->setElemento(lista->getElemento(i));
    return r;
}

// Every customer's reports of `buscar`, customer after customer.
TListaPtr porCliente(const std::function<TListaPtr(int32_t)>& buscar)
{
    auto r = std::make_shared<TLista>();
    // Without a customer list the result is empty, not null, so callers can go through it without
    // a test.
    const TListaPtr clientes = TGestionCliente::obtenerClientes(nullptr, true);
    if (!clientes)
        return r;
    for (int32_t i = 0; i < clientes->numElementos(); ++i) {
        const TListaPtr informes = buscar(clientes->getElemento<TOpcion>(i)->getId());
        // A customer whose search returns null is passed over and the others still count. The
        // customers' order is kept, and within each the order of the search.
        for (int32_t k = 0; informes && k < informes->numElementos(); ++k)
            r->setElemento(informes->getElemento(k));
    }
    return r;
}

std::optional<QString> rutaConfinada(const QString& ruta)
{
    // Resolves the path against the configured base path. The result is empty without a
    // configuration or when the path is not accepted, and callers have to test it before use.
    TConfiguracion* hub = TConfiguracion::instancia();
    return hub ? TRutaInforme::confinar(hub->getPath(), ruta) : std::nullopt;
}

const QString kIdent = QStringLiteral("ident");

// The components of a page carrying the field identifier.
std::vector<TElementoXML*> componentes(TElementoXML* pagina, int32_t ident)
{
    std::vector<TElementoXML*> r;
    if (!pagina)
        return r;
    // The attribute is compared as text, so 3 matches "3" but not "03". The pointers returned lead
    // into the page itself and must not be used after the document is closed.
    const QString texto = QString::number(ident);
    for (int i = 0; i < pagina->numHijos(); ++i) {
        TElementoXML& c = pagina->hijo(i);
        const QString* a = c.atributo(kIdent);
        if (a && *a == texto)
            r.push_back(&c);
    }
    return r;
}

// The value element (first child) of a qualifying component; a component without one is a fault of the
// document.
TElementoXML& valor(TElementoXML& componente)
{
    if (!componente.tieneHijos())
        throw EKorvex(QStringLiteral("A field component without its text"));
    return componente.hijo(0);
}

// Reads the last component's value of the identifier into `campo`; true when there was one.
bool leer(TElementoXML* pagina, int32_t ident, QString& campo)
{
    // When an identifier occurs twice, the later component wins. Without a match `campo` keeps its
    // old value, which is why obtenerValoresInforme clears the record before reading.
    const std::vector<TElementoXML*> c = componentes(pagina, ident);
    for (TElementoXML* e : c)
        campo = valor(*e).texto();
    return !c.empty();
}

void escribir(TElementoXML* pagina, int32_t ident, const QString& campo)
{
    // Each component with the identifier gets the text, so repeated fields stay equal. If the page
    // is null or has no such field, nothing is written and no error is raised.
    for (TElementoXML* e : componentes(pagina, ident))
        valor(*e).establecerTexto(campo);
}

// The pages of the opened stored report; throws without "CT" or "documento".
TElementoXML& documento(TgfXML& writer)
{
    // The root has to be "CT" and the pages are the children of its "documento". The exceptions
    // thrown here are caught by the two value methods, which log them and close the document.
    TElementoXML* raiz = writer.xmlDoc_Informe();
    if (!raiz || raiz->nombre() != QLatin1String("CT"))
        throw EKorvex(QStringLiteral("The stored report has no \"CT\""));
    TElementoXML* d = raiz->hijo(formato::kDocumento);
    if (!d)
        throw EKorvex(QStringLiteral("The stored report has no \"documento\""));
    return *d;
}

void vaciar(REdicionInforme& e)
{
    // The customer's name and CIF are not in this list: obtenerValoresInforme does not read them,
    // so what the caller put there stays.
    for (QString* c : {&e.matricula, &e.distRecorrida, &e.VIN, &e.comentarios, &e.horas, &e.tasa, &e.precioNeto,
                       &e.impuestos, &e.costeTotal})
        c->clear();
    e.existeNodoVIN = false;
}

void avisar(const char* operacion, const QString& motivo)
{
    // The log line names the operation, for example "ERROR --> TGestionInforme.guardarInforme: no
    // document writer".
    escribirLog(QStringLiteral("ERROR --> TGestionInforme.%1: %2").arg(QLatin1String(operacion), motivo));
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Diagnosis reports

std::optional<QString> TGestionInformesGuardados::obtenerCodigo() { return TInformeDAO::obtenerCodigo(); }

int32_t TGestionInformesGuardados::insertarDatosInforme(TInforme& informe)
{
    // The record is passed as non-const, so the insert can write into the caller's object.
    return TInformeDAO::insertarInforme(informe);
}

int32_t TGestionInformesGuardados::actualizarRutaInforme(const TRegistroArchivoInforme& informe)
{
    return TInformeDAO::actualizarRuta(informe);
}

TListaPtr TGestionInformesGuardados::searchInforme(int32_t n, int32_t idCliente, int32_t idVehiculo)
{
    return TInformeDAO::searchInforme(n, idCliente, idVehiculo);
}

bool TGestionInformesGuardados::exsitenInformes(int32_t n, int32_t idCliente, int32_t idVehiculo)
{
    return TInformeDAO::existenInformes(n, idCliente, idVehiculo);
}

TListaPtr TGestionInformesGuardados::searchInformeImportacion(int32_t n, int32_t idCliente, int32_t idVehiculo)
{
    return TInformeDAO::searchInformeImportacion(n, idCliente, idVehiculo);
}

bool TGestionInformesGuardados::guardarInformeDiagnosis(const TInforme& informe)
{
    // The lambda runs inside guardarDocumento, after the file has been saved and just for a large
    // one, so the record is marked for a file that exists.
    return guardarDocumento(informe.getNombreArchivo(), [&] { return TInformeDAO::marcarNoCompartido(informe); });
}

void TGestionInformesGuardados::deleteInformeDiagnosis(int32_t idInforme) { TInformeDAO::deleteInforme(idInforme); }

int32_t TGestionInformesGuardados::updateInforme(const TInforme& informe) { return TInformeDAO::updateInforme(informe); }

TListaPtr TGestionInformesGuardados::obtenerInformesClientes()
{
    // Goes through this class's own search with -1 for both the count and the vehicle, leaving the
    // customer as the one filter.
    return porCliente([this](int32_t id) { return searchInforme(-1, id, -1); });
}

// ---------------------------------------------------------------------------------------------------
// Service reports

std::optional<QString> TGestionInformesGuardados::obtenerCodigoMant()
{
    return TInformeMantenimientoDAO::obtenerCodigo();
}

int32_t TGestionInformesGuardados::insertarDatosInformeMant(TInformeMantenimiento& informe)
{
    return TInformeMantenimientoDAO::insertarInforme(informe);
}

int32_t TGestionInformesGuardados::actualizarRutaInformeMant(const TInformeMantenimiento& informe)
{
    return TInformeMantenimientoDAO::actualizarRuta(informe);
}

TListaPtr TGestionInformesGuardados::searchInformeMant(int32_t n, int32_t idCliente, int32_t idVehiculo)
{
    // The DAO is asked with -1 and the limit n is applied here, so n = 3 gives the first three in
    // the DAO's order. A null answer becomes an empty list, unlike in searchInforme, which passes
    // the DAO's answer on unchanged.
    return primeros(TInformeMantenimientoDAO::searchInforme(-1, idCliente, idVehiculo), n);
}

bool TGestionInformesGuardados::existenInformesMant(int32_t n, int32_t idCliente, int32_t idVehiculo)
{
    return TInformeMantenimientoDAO::existenInformes(n, idCliente, idVehiculo);
}

TListaPtr TGestionInformesGuardados::searchInformeMantImportacion(int32_t n, int32_t idCliente, int32_t idVehiculo)
{
    return TInformeMantenimientoDAO::searchInformeImportacion(n, idCliente, idVehiculo);
}

bool TGestionInformesGuardados::guardarinformeMantenimiento(const TInformeMantenimiento& informe)
{
    return guardarDocumento(informe.getNombreArchivo(),
                            [&] { return TInformeMantenimientoDAO::marcarNoCompartido(informe); });
}

void TGestionInformesGuardados::deleteInformeMantenimiento(int32_t idInforme)
{
    TInformeMantenimientoDAO::deleteInforme(idInforme);
}

int32_t TGestionInformesGuardados::updateInformeMant(const TInformeMantenimiento& informe)
{
    return TInformeMantenimientoDAO::updateInforme(informe);
}

TListaPtr TGestionInformesGuardados::obtenerInformesClientesMant()
{
    // Uses searchInformeMant and not the DAO directly, so each customer's result is a list, empty
    // at worst.
    return porCliente([this](int32_t id) { return searchInformeMant(-1, id, -1); });
}

// ---------------------------------------------------------------------------------------------------
// Repair-times reports

std::optional<QString> TGestionInformesGuardados::obtenerCodigoTReparacion()
{
    return TInformeTiemposReparacionDAO::obtenerCodigo();
}

int32_t TGestionInformesGuardados::insertarDatosInformeTiemposReparacion(TInformeTiemposReparacion& informe)
{
    return TInformeTiemposReparacionDAO::insertarInforme(informe);
}

int32_t TGestionInformesGuardados::actualizarRutaInformeTRep(const TInformeTiemposReparacion& informe)
{
    return TInformeTiemposReparacionDAO::actualizarRuta(informe);
}

TListaPtr TGestionInformesGuardados::searchInformeTRep(int32_t idCliente, int32_t idVehiculo)
{
    // There is no count for this kind of report; the DAO's answer goes back uncut.
    return TInformeTiemposReparacionDAO::searchInforme(idCliente, idVehiculo);
}

TListaPtr TGestionInformesGuardados::searchInformeTRepImportacion()
{
    return TInformeTiemposReparacionDAO::searchInformeImportacion();
}

bool TGestionInformesGuardados::existenInformesTiemposReparacion()
{
    return TInformeTiemposReparacionDAO::existenInformes();
}

bool TGestionInformesGuardados::guardarInformeTiemposReparacion(const TInformeTiemposReparacion& informe)
{
    return guardarDocumento(informe.getNombreArchivo(),
                            [&] { return TInformeTiemposReparacionDAO::marcarNoCompartido(informe); });
}

void TGestionInformesGuardados::deleteInformeTiemposReparacion(int32_t idInforme)
{
    TInformeTiemposReparacionDAO::deleteInforme(idInforme);
}

int32_t TGestionInformesGuardados::updateInformeTRep(const TInformeTiemposReparacion& informe)
{
    return TInformeTiemposReparacionDAO::updateInforme(informe);
}

// ---------------------------------------------------------------------------------------------------
// Repair orders

std::optional<QString> TGestionInformesGuardados::obtenerCodigoOrdenReparacion()
{
    return TInformeOrdenReparacionDAO::obtenerCodigo();
}

int32_t TGestionInformesGuardados::insertarDatosInformeOrdenReparacion(TInformeOrdenReparacion& informe)
{
    return TInformeOrdenReparacionDAO::insertarInforme(informe);
}

bool TGestionInformesGuardados::guardarInformeOrdenReparacion(const TInformeOrdenReparacion& informe)
{
    // Same sequence as for the other kinds: the file name decides where the document goes, and the
    // record is touched afterwards, if at all.
    return guardarDocumento(informe.getNombreArchivo(),
                            [&] { return TInformeOrdenReparacionDAO::marcarNoCompartido(informe); });
}

// ---------------------------------------------------------------------------------------------------
// End-of-line test reports

int32_t TGestionInformesGuardados::actualizarRutaInformeLQT(const TInformeTestFinLinea& informe)
{
    return TInformeTestFinLineaDAO::actualizarRuta(informe);
}

TListaPtr TGestionInformesGuardados::searchInformeLQT(int32_t n, int32_t idCliente, int32_t idVehiculo)
{
    // As with the service reports, the cut to n entries happens here and a null answer turns into
    // an empty list.
    return primeros(TInformeTestFinLineaDAO::searchInforme(-1, idCliente, idVehiculo), n);
}

bool TGestionInformesGuardados::existenInformesLQT(int32_t n, int32_t idCliente, int32_t idVehiculo)
{
    return TInformeTestFinLineaDAO::existenInformes(n, idCliente, idVehiculo);
}

TListaPtr TGestionInformesGuardados::searchInformeLQTImportacion(int32_t n, int32_t idCliente, int32_t idVehiculo)
{
    return TInformeTestFinLineaDAO::searchInformeImportacion(n, idCliente, idVehiculo);
}

void TGestionInformesGuardados::deleteInformeLQT(int32_t idInforme) { TInformeTestFinLineaDAO::deleteInforme(idInforme); }

void TGestionInformesGuardados::updateInformeLQT(const TInformeTestFinLinea& informe)
{
    TInformeTestFinLineaDAO::updateInforme(informe);
}

int32_t TGestionInformesGuardados::actualizarRuta(TTipoInforme tipo, const TObjectPtr& informe)
{
    // The object must be of the class that belongs to `tipo`. A diagnosis type with a service
    // report, or a null object, fails the cast, leaves the switch and gives -1 without touching a
    // record. A new report kind needs its own case here.
    switch (tipo) {
    case TTipoInforme::Diagnosis:
        if (auto i = std::dynamic_pointer_cast<TInforme>(informe))
            return actualizarRutaInforme(*i);
        break;
    case TTipoInforme::Mantenimiento:
        if (auto i = std::dynamic_pointer_cast<TInformeMantenimiento>(informe))
            return actualizarRutaInformeMant(*i);
        break;
    case TTipoInforme::TestFinLinea:
        if (auto i = std::dynamic_pointer_cast<TInformeTestFinLinea>(informe))
            return actualizarRutaInformeLQT(*i);
        break;
    case TTipoInforme::TiemposReparacion:
        if (auto i = std::dynamic_pointer_cast<TInformeTiemposReparacion>(informe))
            return actualizarRutaInformeTRep(*i);
        break;
    }
    return -1;
}

// ---------------------------------------------------------------------------------------------------
// Saving

bool TGestionInformesGuardados::superaTamanoCompartido(const QString& fichero)
{
    // A file of exactly kTamanoNoCompartido bytes already counts as too large. A missing file or a
    // folder gives false.
    const QFileInfo f(fichero);
    return f.isFile() && f.size() >= kTamanoNoCompartido;
}

bool TGestionInformesGuardados::guardarDocumento(const QString& nombreArchivo, const std::function<int32_t()>& marcar)
{
    // Saves whatever document the writer holds at this moment, so the report must have been
    // written there before this is called.
    TgfXML* writer = gfXML();
    if (!writer) {
        avisar("guardarInforme", QStringLiteral("no document writer"));
        return false;
    }
    if (!writer->saveXML(nombreArchivo))
        return false;
    // The writer saved under the confined path; a file it cannot measure is left unmarked.
    const std::optional<QString> ruta = rutaConfinada(nombreArchivo);
    // marcar runs only for a large file and has to return 1. A failed mark is logged but does not
    // change the result, because the document itself has been saved.
    if (ruta && superaTamanoCompartido(*ruta) && marcar() != 1)
        avisar("guardarInforme", QStringLiteral("the large report could not be marked as not to be shared"));
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Values of a stored report

void TGestionInformesGuardados::obtenerValoresInforme(const QString& path, PREdicionInforme e)
{
    if (!e)
        return;
    // Cleared before the file is opened, so a report that cannot be opened gives empty fields and
    // not those of the report shown before.
    vaciar(*e);
    TgfXML* writer = gfXML();
    if (!writer || writer->abrirXML_Informe(path) != 1) {
        // A failed opening is closed as well, so the writer is not left with a half-opened report.
        if (writer)
            writer->terminarInforme();
        return;
    }
    try {
        TElementoXML& d = documento(*writer);
        // The vehicle fields are looked for on the first page, the costs and comments on the last.
        // In a report of one page both pointers lead to the same page, and in one without pages
        // the reads find nothing.
        TElementoXML* primera = d.tieneHijos() ? &d.hijo(0) : nullptr;
        TElementoXML* ultima = d.ultimoHijo();
        leer(primera, 3, e->matricula);
        leer(primera, 4, e->distRecorrida);
        // Records whether the field exists at all, which an empty VIN text alone would not tell.
        e->existeNodoVIN = leer(primera, 5, e->VIN);
        const bool comentario = leer(ultima, 6, e->comentarios);
        leer(ultima, 7, e->horas);
        leer(ultima, 8, e->tasa);
        leer(ultima, 9, e->precioNeto);
        leer(ultima, 10, e->impuestos);
        leer(ultima, 11, e->costeTotal);
        // When the last page has no comments field, the page before it is tried: with three pages
        // that is index 1. A field that is there but empty counts as found and ends the search.
        if (!comentario && d.numHijos() > 1)
            leer(&d.hijo(d.numHijos() - 2), 6, e->comentarios);
    } catch (const std::exception& ex) {
        avisar("obtenerValoresInforme", QString::fromUtf8(ex.what()));
        // Drops what was read before the fault, so the caller gets either a full reading or empty
        // fields, never a mixture.
        vaciar(*e);
    }
    writer->terminarInforme();
}

int32_t TGestionInformesGuardados::modificarValoresInforme(const QString& path, const QString& pathNew,
                                                           PREdicionInforme e)
{
    TgfXML* writer = gfXML();
    // Both paths are resolved before anything is opened, and from here on just the resolved forms
    // are used. Equal results mean that the report is changed in place.
    const std::optional<QString> origen = rutaConfinada(path);
    const std::optional<QString> destino = rutaConfinada(pathNew);
    if (!writer || !e || !origen || !destino) {
        avisar("modificarValoresInforme", QStringLiteral("a path lies outside the report folders"));
        return -1;
    }
    const bool mover = *origen != *destino;
    // Checked before the document is changed, so a target that is already taken leaves the stored
    // report as it was.
    if (mover && QFileInfo::exists(*destino)) {
        avisar("modificarValoresInforme", QStringLiteral("the new file already exists; nothing written"));
        return -1;
    }
    if (writer->abrirXML_Informe(*origen) != 1) {
        writer->terminarInforme();
        return -1;
    }
    try {
        TElementoXML& d = documento(*writer);
        TElementoXML* primera = d.tieneHijos() ? &d.hijo(0) : nullptr;
        TElementoXML* ultima = d.ultimoHijo();
        // Fields 1 to 5 go to the first page and 7 to 11 to the last. Field 6, the comments, is
        // not written here and keeps its stored text.
        escribir(primera, 1, e->nombreCliente);
        escribir(primera, 2, e->CIF);
        escribir(primera, 3, e->matricula);
        escribir(primera, 4, e->distRecorrida);
        escribir(primera, 5, e->VIN);
        escribir(ultima, 7, e->horas);
        escribir(ultima, 8, e->tasa);
        escribir(ultima, 9, e->precioNeto);
        escribir(ultima, 10, e->impuestos);
        escribir(ultima, 11, e->costeTotal);
    } catch (const std::exception& ex) {
        avisar("modificarValoresInforme", QString::fromUtf8(ex.what()));
        // Leaves before the save, so the changes made so far exist only in the writer and the file
        // on disk keeps its old content.
        writer->terminarInforme();
        return -1;
    }
    // The new values are saved under the old path first and the file is moved afterwards. If the
    // move fails, the result is -1 although the file already holds the new values.
    const bool guardado = writer->saveXML_Informe(*origen);
    // Closed before the result is tested, so one call serves both outcomes and the document is no
    // longer open when the file is renamed.
    writer->terminarInforme();
    if (!guardado)
        return -1;
    // When pasoFallido answers true, the rename is not tried and the step counts as failed.
    // QFile::rename does not overwrite, so a target that appeared since the check above also ends
    // here.
    if (mover && (pasoFallido(QStringLiteral("stored report move")) || !QFile::rename(*origen, *destino))) {
        avisar("modificarValoresInforme", QStringLiteral("the file could not be moved; it stays under its path"));
        return -1;
    }
    return 1;
}

void TGestionInformesGuardados::modificarValorExportacion(const QString& path, const QString& newValue)
{
    TgfXML* writer = gfXML();
    if (!writer)
        return;
    // Here too a report that does not open is closed again and the method ends without a message
    // or a result.
    if (writer->abrirXML_Informe(path) != 1) {
        writer->terminarInforme();
        return;
    }
    if (TElementoXML* raiz = writer->xmlDoc_Informe()) {
        TElementoXML* adicional = raiz->hijo(QStringLiteral("ADDINF"));
        // The value is replaced only where the attribute already exists; a report without "ADDINF"
        // or "value18" does not get one added.
        if (adicional && adicional->tieneAtributo(QStringLiteral("value18")))
            adicional->establecerAtributo(QStringLiteral("value18"), newValue);
    }
    // The document is written back under the same path whether or not the attribute was found, and
    // then closed.
    writer->saveXML_Informe(path);
    writer->terminarInforme();
}

} // namespace korvex::informes
