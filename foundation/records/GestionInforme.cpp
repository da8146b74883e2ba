/*
 * Gives callers one access point to the report manager and supplies the neutral answers used until
 * a real one is installed. The kind-based searches choose the matching virtual method, so an
 * installed subclass answers them without overriding the dispatch itself. A mutex guards the
 * installed pointer while it is read or replaced, but not the manager's own work.
 */
#include "foundation/records/GestionInforme.h"

#include <mutex>

namespace korvex {

namespace {

std::mutex g_mutex;
TGestionInformePtr g_instalada;

} // namespace

// The returned reference carries no ownership, and setInstancia drops the hold on the previous
// manager, so do not keep the reference across a replacement.
TGestionInforme& TGestionInforme::instancia()
{
    // Built once, on the first call, and kept as the fallback for whenever nothing is installed.
    static const TGestionInformePtr propia = std::make_shared<TGestionInforme>();
    std::lock_guard<std::mutex> g(g_mutex);
    return g_instalada ? *g_instalada : *propia;
}

// Passing null uninstalls the current manager and brings the fallback back.
void TGestionInforme::setInstancia(std::shared_ptr<TGestionInforme> gestion)
{
    std::lock_guard<std::mutex> g(g_mutex);
    g_instalada = std::move(gestion);
}

// A subclass that leaves one of these without an override still compiles and silently answers with
// null or -1 for that operation.
TListaPtr TGestionInforme::searchInforme(int32_t, int32_t, int32_t) { return nullptr; }
TListaPtr TGestionInforme::searchInformeMant(int32_t, int32_t, int32_t) { return nullptr; }
TListaPtr TGestionInforme::searchInformeLQT(int32_t, int32_t, int32_t) { return nullptr; }
TListaPtr TGestionInforme::searchInformeTRep(int32_t, int32_t) { return nullptr; }
TListaPtr TGestionInforme::searchInformeImportacion(int32_t, int32_t, int32_t) { return nullptr; }
TListaPtr TGestionInforme::searchInformeMantImportacion(int32_t, int32_t, int32_t) { return nullptr; }
TListaPtr TGestionInforme::searchInformeLQTImportacion(int32_t, int32_t, int32_t) { return nullptr; }
TListaPtr TGestionInforme::searchInformeTRepImportacion() { return nullptr; }
int32_t TGestionInforme::actualizarRutaInforme(const TRegistroArchivoInforme&) { return -1; }
int32_t TGestionInforme::actualizarRutaInformeMant(const TInformeMantenimiento&) { return -1; }
int32_t TGestionInforme::actualizarRutaInformeLQT(const TInformeTestFinLinea&) { return -1; }
int32_t TGestionInforme::actualizarRutaInformeTRep(const TInformeTiemposReparacion&) { return -1; }
// Does not dispatch to the four typed updates as buscar does for searches; a subclass has to
// override it to match kind and record.
int32_t TGestionInforme::actualizarRuta(TTipoInforme, const TObjectPtr&) { return -1; }

// Passes -1 throughout, meaning no limit and no customer or vehicle filter.
TListaPtr TGestionInforme::buscar(TTipoInforme tipo)
{
    switch (tipo) {
    case TTipoInforme::Diagnosis:
        return searchInforme(-1, -1, -1);
    case TTipoInforme::Mantenimiento:
        return searchInformeMant(-1, -1, -1);
    case TTipoInforme::TestFinLinea:
        return searchInformeLQT(-1, -1, -1);
    case TTipoInforme::TiemposReparacion:
        return searchInformeTRep(-1, -1);
    }
    // Reached only by a value outside the enumerators. Having no default label lets compilers warn
    // when a new kind lacks its case.
    return nullptr;
}

TListaPtr TGestionInforme::buscarImportacion(TTipoInforme tipo)
{
    switch (tipo) {
    case TTipoInforme::Diagnosis:
        return searchInformeImportacion(-1, -1, -1);
    case TTipoInforme::Mantenimiento:
        return searchInformeMantImportacion(-1, -1, -1);
    case TTipoInforme::TestFinLinea:
        return searchInformeLQTImportacion(-1, -1, -1);
    case TTipoInforme::TiemposReparacion:
        return searchInformeTRepImportacion();
    }
    return nullptr;
}

// A null pointer or an object of another type gives an empty name, the same result as a report
// whose path is empty.
QString TGestionInforme::nombreArchivo(const TObjectPtr& informe)
{
    if (auto i = std::dynamic_pointer_cast<TRegistroArchivoInforme>(informe))
        return i->getNombreArchivo();
    return QString();
}

// Changes only the record in memory; the row keeps its old path until one of the update methods
// stores it. Other object types are ignored.
void TGestionInforme::setNombreArchivo(const TObjectPtr& informe, const QString& nombre)
{
    if (auto i = std::dynamic_pointer_cast<TRegistroArchivoInforme>(informe))
        i->setNombreArchivo(nombre);
}

} // namespace korvex
