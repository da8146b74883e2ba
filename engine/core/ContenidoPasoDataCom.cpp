// What a step shows at run time, read from the runtime's step block: the label's variable values, the
// collections, the measurements (with those the step adds), table cells, selection items and the rows
// and columns of a dynamic table. The first call for a step code also tells the runtime what the step
// needs; later calls for the same code only read the values again.
#include "engine/core/Unit_GestionDATA_COM.h"

#include "engine/entities/MedidaDataCom.h"
#include "engine/queries/Unit_VarianteDataComDAO.h"
#include "engine/selection/Unit_GestionDatosSeleccionDATA_COM.h"

#include "foundation/log/GestionLog.h"

#include <set>

namespace korvex {

namespace {

// Groups step representations by the content they read, so that obtenerMedidasVariablesPaso
// branches on five cases instead of on raw numbers.
enum class TGrupo { General, Tabla, Seleccion, TablaDinamica, Ninguno };

// A representation that is not listed falls into Ninguno, and its step is then returned without
// any runtime call. A new representation has to be added here before its content is read.
TGrupo grupo(int32_t representacion)
{
    switch (representacion) {
    case 1: case 2: case 3: case 4: case 5: case 8: case 12: case 16: case 17: case 18: case 20:
        return TGrupo::General;
    case 13: case 23:
        return TGrupo::Tabla;
    case 21: case 22:
        return TGrupo::Seleccion;
    case 25: case 26:
        return TGrupo::TablaDinamica;
    default:
        return TGrupo::Ninguno;
    }
}

// Throws instead of returning null, so callers can use the reference at once. It is asked for at
// the point of use, so a step that needs no database query also works without selection data.
TGestionDatosSeleccionDATA_COM& datos()
{
    TGestionDatosSeleccionDATA_COM* s = gestionDatosSeleccionDATA_COM();
    if (!s)
        throw EKorvex("The selection data of the session are not started");
    return *s;
}

// The runtime ids of a measurement list: the ids of their labels, in list order.
std::vector<int32_t> idsMedidas(const TListaPtr& lista)
{
    // A missing measurement or label gives the id 0 instead of being skipped, so the ids keep the
    // positions of the list and their count equals its length.
    std::vector<int32_t> ids;
    for (int32_t i = 0; lista && i < lista->numElementos(); ++i) {
        const TMedidaDataComPtr m = lista->getElemento<TMedidaDataCom>(i);
        ids.push_back(m && m->getEtiquetaDesarrollo() ? m->getEtiquetaDesarrollo()->getId() : 0);
    }
    return ids;
}

// Unlike idsMedidas, this drops entries that do not come back as a T, so the result can be shorter
// than the list. Counts sent with codes must come from this result. A null list gives an empty
// vector.
template <class T> std::vector<std::shared_ptr<T>> elementos(const TListaPtr& lista)
{
    std::vector<std::shared_ptr<T>> r;
    for (int32_t i = 0; lista && i < lista->numElementos(); ++i)
        if (auto e = lista->getElemento<T>(i))
            r.push_back(e);
    return r;
}

} // namespace

// Works in two parts: for a new step code it sends the set-up to the runtime, and on each call it
// reads the values and stores them in the step. Lists pass to the getValores methods through
// members (listaColecciones, listaMedidas, listaDatosTabla), so each member is set before its read
// and put back into the step after it.
TPasoPtr TGestionDATA_COM::obtenerMedidasVariablesPaso(const TPasoPtr& paso)
{
    if (!paso)
        return paso;
    TGestionComunicacionXELNIndividual& x = *gComunicacionXELNIndividual;
    const int32_t codPaso = paso->getCodPaso();
    // The comparison uses the step code alone. To have the set-up sent again for the same code,
    // codigoActual must first hold another value.
    const bool nuevo = codPaso != codigoActual;
    const TGrupo g = grupo(paso->getIdRepresentacion());

    // Measurements the runtime adds to the step, found in the system or up its measurement parents.
    const auto medidasAdicionales = [&] {
        // Later calls stop here, so the added measurements are not asked for twice. They stay in
        // the step's own list, which means the same step object has to be passed again to keep
        // them.
        if (!paso->getMedidasAdicionales() || !nuevo || x.hasMeasureStep() != 1)
            return;
        const int32_t n = x.getNumeroMeasuresStep();
        const int32_t* p = x.getMeasuresStep();
        const std::vector<int32_t> ids = p ? std::vector<int32_t>(p, p + n) : std::vector<int32_t>();
        if (ids.empty())
            return;
        TGestionDatosSeleccionDATA_COM& s = datos();
        TListaPtr nuevas = s.obtenerNuevasMedidasPaso(ids);
        std::set<int32_t> vistas;
        // Climbs from padreMedidas until a system yields measurements, the reference is 0 or a
        // reference comes up again. The set stops circular data: with 40 inheriting from 12 and 12
        // from 40, the loop asks 40, then 12, and ends at the second 40.
        for (int32_t ref = padreMedidas; ref != 0 && (!nuevas || nuevas->vacia()) && vistas.insert(ref).second;
             ref = s.obtenerReferenciaSistemaPadreMedidas(ref))
            nuevas = s.obtenerNuevasMedidasPasoHerencia(ref, ids);
        if (!nuevas || nuevas->vacia())
            return;
        // The new measurements join the list the step already has. A step without one gets it
        // here, so this must run before the caller tests whether the measurement list is empty.
        TListaPtr medidas = paso->getMedidasPaso();
        if (!medidas) {
            medidas = std::make_shared<TLista>();
            paso->setMedidasPaso(medidas);
        }
        for (const auto& e : nuevas->entradas())
            medidas->setElemento(e.objeto);
    };
    // Values of a measurement list; the set-up for a new step.
    const auto leerMedidas = [&](const TListaPtr& lista, bool noDemo) {
        listaMedidas = lista;
        if (nuevo) {
            const std::vector<int32_t> ids = idsMedidas(lista);
            // The ids go to the runtime before the values are read, in the same order as
            // listaMedidas.
            x.setMeasuresToAction(codAccion, static_cast<int32_t>(ids.size()), ids.data());
        }
        getValoresMedidas(noDemo);
    };

    switch (g) {
    case TGrupo::General: {
        // The label's "#" places filled with the step's variables, as for a connection step.
        TPasoPtr conVariables = paso;
        actualizarVariablesPasoConexion(conVariables);
        // The collections are handled before the measurements, and both parts are optional: a step
        // with neither just gets its label filled.
        listaColecciones = paso->getColeccionesPaso();
        if (listaColecciones && !listaColecciones->vacia()) {
            if (nuevo) {
                std::vector<int32_t> codigos;
                for (const auto& c : elementos<TColeccion>(listaColecciones))
                    codigos.push_back(c->getCodigo());
                x.setCollectionToAction(codPaso, codAccion, static_cast<int32_t>(codigos.size()), codigos.data());
            }
            getValoresColecciones();
            paso->setColeccionesPaso(listaColecciones);
        }
        medidasAdicionales();
        if (paso->getMedidasPaso() && !paso->getMedidasPaso()->vacia()) {
            // Representation 18 is the one case that passes true for noDemo; the other measurement
            // reads in this method pass false.
            leerMedidas(paso->getMedidasPaso(), paso->getIdRepresentacion() == 18);
            paso->setMedidasPaso(listaMedidas);
        }
        break;
    }
    case TGrupo::Tabla: {
        // A fresh list for each call, so cells of an earlier poll do not mix with the new ones and
        // a list already handed to a step is not changed.
        listaDatosTabla = std::make_shared<TLista>();
        const TColeccionPtr dep = paso->getColeccionDependiente();
        const TColeccionPtr indep = paso->getColeccionIndependiente();
        const auto filas = elementos<TElementoColeccion>(dep ? dep->getElementosColeccion() : nullptr);
        const auto columnas = elementos<TElementoColeccion>(indep ? indep->getElementosColeccion() : nullptr);
        if (nuevo) {
            // Each code is closed by a semicolon, the last one included: rows A and B become
            // "A;B;". The counts sent below come from the same filtered vectors, so they match the
            // number of codes.
            QByteArray textoFilas, textoColumnas;
            for (const auto& e : filas)
                textoFilas += e->getCodigo().toLatin1() + ';';
            for (const auto& e : columnas)
                textoColumnas += e->getCodigo().toLatin1() + ';';
            x.setTableToActuation(static_cast<int32_t>(filas.size()), textoFilas.constData(),
                                  static_cast<int32_t>(columnas.size()), textoColumnas.constData());
        }
        // The number of cells is rows times columns: 3 rows and 4 columns read 12 cells. A missing
        // collection leaves its side empty and the product is 0.
        getValoresTablas(static_cast<int32_t>(filas.size() * columnas.size()));
        paso->setDatosTabla(listaDatosTabla);
        if (paso->getMedidasPasoTabla() && !paso->getMedidasPasoTabla()->vacia()) {
            leerMedidas(paso->getMedidasPasoTabla(), false);
            paso->setMedidasPasoTabla(listaMedidas);
        }
        break;
    }
    case TGrupo::Seleccion: {
        // The items are fetched once per new step code and kept in the step as its table data;
        // later calls leave them as they are and read just the measurements.
        if (nuevo) {
            QStringList items;
            const int32_t n = x.getVariableSelectionStepSize();
            for (int32_t i = 0; i < n; ++i)
                items << x.getVariableSelectionStepItems(i);
            paso->setDatosTabla(datos().obtenerElementosColecciones(x.getVariableSelectionStepCollectionCode(), items));
        }
        medidasAdicionales();
        if (paso->getMedidasPaso() && !paso->getMedidasPaso()->vacia()) {
            leerMedidas(paso->getMedidasPaso(), false);
            paso->setMedidasPaso(listaMedidas);
        }
        break;
    }
    case TGrupo::TablaDinamica: {
        listaDatosTabla = std::make_shared<TLista>();
        if (nuevo) {
            TListaPtr filas, columnas;
            QByteArray textoFilas, textoColumnas;
            // Fills both lists, which are never null afterwards. Rows and columns are local, so
            // later calls rely on dimensionTablaDatos alone for the number of cells.
            obtenerDatosTablasDinamicas(paso, filas, columnas);
            // Elements made for codes without a collection carry their own text: the code, or its
            // position when the code is empty.
            const bool filasSueltas = x.getdynamicTableStepRowCollectionCode() == 0;
            const bool columnasSueltas = x.getdynamicTableStepColumnCollectionCode() == 0;
            const auto texto = [](const TListaPtr& l, bool sueltas, bool posicionSiVacio) {
                QByteArray t;
                const auto es = elementos<TElementoColeccion>(l);
                for (size_t i = 0; i < es.size(); ++i) {
                    const QString c = es[i]->getCodigo();
                    t += (sueltas && posicionSiVacio && c.isEmpty() ? QByteArray::number(qulonglong(i + 1))
                                                                    : c.toLatin1()) +
                         ';';
                }
                return t;
            };
            // Rows without a collection get their position when the code is empty: "R1", "", "R3"
            // become "R1;2;R3;". Columns pass false, so an empty column code stays empty: "A", ""
            // become "A;;".
            textoFilas = texto(filas, filasSueltas, true);
            textoColumnas = texto(columnas, columnasSueltas, false);
            const int32_t nf = filas ? filas->numElementos() : 0;
            const int32_t nc = columnas ? columnas->numElementos() : 0;
            x.setTableToActuation(nf, textoFilas.constData(), nc, textoColumnas.constData());
            // Kept in a member because the row and column codes are not asked for again: 2 rows
            // and 5 columns give 10, and each later poll of this step reads 10 cells.
            dimensionTablaDatos = nf * nc;
        }
        getValoresTablas(dimensionTablaDatos);
        paso->setDatosTabla(listaDatosTabla);
        if (paso->getMedidasPasoTabla() && !paso->getMedidasPasoTabla()->vacia()) {
            leerMedidas(paso->getMedidasPasoTabla(), false);
            paso->setMedidasPasoTabla(listaMedidas);
        }
        break;
    }
    case TGrupo::Ninguno:
        // Leaves before codigoActual is updated, so a step without run-time content does not
        // replace the last step that was set up.
        return paso;
    }
    // Marked as set up only at the end. If something above throws, the code still counts as new
    // and the next call sends the whole set-up again.
    if (nuevo)
        codigoActual = codPaso;
    return paso;
}

// Fills the rows from the row codes and the step's dependent collection, and the columns from the
// column codes and the independent one. The result is 0 in each case; the outcome is in the two
// lists, which are empty for a null step.
int32_t TGestionDATA_COM::obtenerDatosTablasDinamicas(const TPasoPtr& paso, TListaPtr& listaElementosFila,
                                                      TListaPtr& listaElementosColumna)
{
    listaElementosFila = std::make_shared<TLista>();
    listaElementosColumna = std::make_shared<TLista>();
    if (!paso)
        return 0;
    TGestionComunicacionXELNIndividual& x = *gComunicacionXELNIndividual;
    // One side: elements made from the codes when the runtime names no collection, else the elements of
    // the step's collection whose code the runtime's collection also has (once per match).
    const auto lado = [&](const TListaPtr& destino, int32_t coleccion, int32_t n, auto codigo,
                          const TColeccionPtr& delPaso) {
        QStringList codigos;
        for (int32_t i = 0; i < n; ++i)
            codigos << codigo(i);
        if (coleccion == 0) {
            // The code serves as both text and code of the element, and its index as the first
            // constructor argument. The order is that of the runtime's codes and empty codes are
            // kept, which the position rule of the caller needs.
            for (int32_t i = 0; i < n; ++i) {
                auto e = std::make_shared<TElementoColeccion>(i, codigos[i]);
                e->setCodigo(codigos[i]);
                destino->setElemento(e);
            }
            return;
        }
        const auto encontrados = elementos<TElementoColeccion>(datos().obtenerElementosColecciones(coleccion, codigos));
        // The step's own elements are stored, in the order of its collection and not in that of
        // the runtime. With A, B, C in the step and C, A found, the result is A, C. A step without
        // that collection gives an empty side.
        for (const auto& e : elementos<TElementoColeccion>(delPaso ? delPaso->getElementosColeccion() : nullptr))
            for (const auto& f : encontrados)
                if (e->getCodigo() == f->getCodigo())
                    destino->setElemento(e);
    };
    lado(listaElementosFila, x.getdynamicTableStepRowCollectionCode(), x.getdynamicTableStepRowCodesSize(),
         [&x](int32_t i) { return x.getDynamicTableStepRowCodes(i); }, paso->getColeccionDependiente());
    lado(listaElementosColumna, x.getdynamicTableStepColumnCollectionCode(),
         x.getdynamicTableStepColumnCodesSize(), [&x](int32_t i) { return x.getDynamicTableStepColumnCodes(i); },
         paso->getColeccionIndependiente());
    return 0;
}

} // namespace korvex
