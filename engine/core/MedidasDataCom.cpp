// The measurement lists an action offers (with those inherited from parent systems), the value requests
// of the live-value, graph, RP1210 and basic-live-data screens, and the ECU data of an action and of the
// connection. Database reads, the runtime's cached values and their interpretation run on workers.
#include "engine/core/InterpretacionValorDataCom.h"
#include "engine/core/Unit_GestionDATA_COM.h"

#include "engine/selection/Unit_GestionDatosSeleccionDATA_COM.h"

#include "foundation/log/GestionLog.h"
#include "foundation/utils/MessagePump.h"

#include <set>

namespace korvex {

namespace {

// The action whose measurement list reports the present measurements and fixes the detection.
constexpr int32_t kAccionMedidas = 1308;
// Id lists longer than this go to the trace in pieces.
constexpr qsizetype kLimiteTrazaIds = 230;

// Throws instead of returning null, so callers use the pointer without a check of their own.
TGestionDatosSeleccionDATA_COM* datosPtr()
{
    TGestionDatosSeleccionDATA_COM* s = gestionDatosSeleccionDATA_COM();
    if (!s)
        throw EKorvex("The selection data of the session are not started");
    return s;
}

// One id per list position: a null element or one without a label gives 0 instead of being
// skipped. Labels 12, none and 40 give {12, 0, 40}, so position i of a request stays element i of
// the list and getString(i) reads that element's value. A null list gives an empty vector.
std::vector<int32_t> idsMedidasMedidas(const TListaPtr& lista)
{
    std::vector<int32_t> ids;
    for (int32_t i = 0; lista && i < lista->numElementos(); ++i) {
        const TMedidaDataComPtr m = lista->getElemento<TMedidaDataCom>(i);
        ids.push_back(m && m->getEtiquetaDesarrollo() ? m->getEtiquetaDesarrollo()->getId() : 0);
    }
    return ids;
}

// A comma follows each id, the last one too: {12, 40} becomes "12,40,".
QString textoIds(const std::vector<int32_t>& ids)
{
    QString t;
    for (int32_t id : ids)
        t += QString::number(id) + QLatin1Char(',');
    return t;
}

// Without a session log the text is dropped.
void trazaMedida(const QString& texto)
{
    if (const TGestionLogPtr log = gestionLog())
        log->escribirMedida(texto.toLatin1());
}

// The measurements of the parents of `padre` (itself first) joined in front of `propias`; a reference met
// before ends the walk.
TListaPtr conHerencia(TGestionDatosSeleccionDATA_COM* s, int32_t padre, const TListaPtr& delPadre,
                      const std::function<TListaPtr(int32_t)>& deOtro, const TListaPtr& propias)
{
    // The result grows from the back: with padre 5 whose parent is 3, the list of 3 goes in front
    // of the list of 5, and `propias` is joined last. `delPadre` comes ready made because the
    // caller may read the direct parent with another query than its ancestors.
    TListaPtr h = delPadre;
    std::set<int32_t> vistas{padre};
    // Reference 0 means there is no further parent. The insertion fails for a reference already
    // seen, so a chain 5, 3, 5 stops after 3 instead of looping.
    for (int32_t p = s->obtenerReferenciaSistemaPadreMedidas(padre); p != 0 && vistas.insert(p).second;
         p = s->obtenerReferenciaSistemaPadreMedidas(p))
        h = TGestionDatosSeleccionDATA_COM::unionListadoMedidasPadre(deOtro(p), h);
    return TGestionDatosSeleccionDATA_COM::unionListadoMedidasPadre(h, propias);
}

} // namespace

// Traces the present measurements on the calling thread, builds the list on a worker and hands it
// to `medidas` back on the calling thread. The return value is 0 even after a failure: an
// exception ends in the log and `medidas` is then not called.
int32_t TGestionDATA_COM::obtenerMedidasDinamicas(int32_t idAccion, IMedidas_DATA_COMPtr medidas)
{
    try {
        TGestionDatosSeleccionDATA_COM* s = datosPtr();
        // Asked here, before the worker starts: the main form is a user-interface object.
        const int32_t tipoHerencia = iSeleccion ? iSeleccion->obtenerTipoHerencia() : 0;
        const std::vector<int32_t> presentes = s->getMedidasPresentesFinal();
        const QString p = textoIds(presentes);
        if (idAccion == kAccionMedidas) {
            // The limit counts characters of the text, not ids: 230 characters still go out as one
            // record, 231 go to tratarMedidasRTComDATA_COM.
            if (p.size() > kLimiteTrazaIds)
                s->tratarMedidasRTComDATA_COM(p, true);
            else
                trazaMedida(QStringLiteral("MEDIDAS DISPONIBLES: ") + p);
        }
        TGestionComunicacionXELNIndividual* x = gComunicacionXELNIndividual.get();
        // The detection is tried only for the measurement action and only until it has succeeded
        // once for this flag.
        const bool detectar = !deteccionMedidasRealizada && idAccion == kAccionMedidas;
        // The engine's fields are copied into locals so that the worker reads its own values and
        // not fields the calling thread may change.
        const int32_t padre = padreMedidas;
        const int32_t tipo = tipoSistema;
        const TVarianteDataComPtr fwV = varianteFW, contV = varianteContenido, edV = varianteEdicion;
        struct TResultado {
            TListaPtr lista;
            bool detectada = false;
        };
        const TResultado r = hilos_.ejecutar([s, x, idAccion, presentes, detectar, padre, tipo, fwV, contV, edV,
                                              tipoHerencia] {
            TResultado res;
            const int32_t n = x->getNumeroMedidasVCI();
            const int32_t* d = x->getMedidasVCI();
            // The runtime's array is copied at once; a null pointer counts as no measurements.
            const std::vector<int32_t> detectadas = d ? std::vector<int32_t>(d, d + n) : std::vector<int32_t>();
            if (detectar && x->getDeteccionMedidas() == 1) {
                s->obtenerDeteccionMedidasAmericano(s->refSistema, detectadas, tipo, fwV, contV, edV);
                res.detectada = true;
            }
            res.lista = s->obtenerMedidas2(idAccion, presentes);
            if (padre != 0) {
                // Inheritance types 0 and 1 filter the parents' measurements by what the VCI
                // reports, other types by the final present list. Without a selection interface
                // the type is 0, so the VCI's list applies. The system's own list above uses
                // `presentes` in both cases.
                const std::vector<int32_t> filtro = tipoHerencia == 0 || tipoHerencia == 1 ? detectadas : presentes;
                res.lista = conHerencia(
                    s, padre, s->obtenerMedidasPadre(padre, idAccion, false, filtro),
                    [&](int32_t ref) { return s->obtenerMedidasPadre(ref, idAccion, false, filtro); }, res.lista);
            }
            return res;
        });
        // Set only after the worker has returned: if it throws, the flag stays false and the next
        // request detects again.
        if (r.detectada)
            deteccionMedidasRealizada = true;
        if (medidas)
            medidas->mostrarMedidasDATA_COM(r.lista);
    } catch (const std::exception& e) {
        if (const TGestionLogPtr log = gestionLog())
            log->escribirComentario(QStringLiteral("Medidas: ") + QString::fromUtf8(e.what()));
    }
    return 0;
}

// Starts the request and returns without waiting for values. The parameters are moved into the
// fields first, so the ids must be taken from listaMedidas, as `lista` is empty by then.
int32_t TGestionDATA_COM::obtenerValoresMedidas(TListaPtr lista, ICV_DATA_COMPtr valoresNuevo)
{
    valores = std::move(valoresNuevo);
    listaMedidas = std::move(lista);
    const std::vector<int32_t> ids = idsMedidasMedidas(listaMedidas);
    gComunicacionXELNIndividual->getMultipleValues(static_cast<int32_t>(ids.size()), ids.data());
    // Raised last, when the receiver, the list and the request are all in place.
    actualizarMedidas = true;
    return 0;
}

// Same sequence as obtenerValoresMedidas with a receiver and a flag of its own. listaMedidas is
// shared, so a graph request replaces the list of a live-value request.
int32_t TGestionDATA_COM::obtenerValoresMedidasGraficas(TListaPtr lista, ICV_DATA_COMPtr valoresGraficasNuevo)
{
    valoresGraficas = std::move(valoresGraficasNuevo);
    listaMedidas = std::move(lista);
    const std::vector<int32_t> ids = idsMedidasMedidas(listaMedidas);
    gComunicacionXELNIndividual->getMultipleValues(static_cast<int32_t>(ids.size()), ids.data());
    actualizarMedidasGraficas = true;
    return 0;
}

// Answers within the call: it requests the values, waits a fixed time, reads them once and passes
// the list on. No update flag is raised here.
int32_t TGestionDATA_COM::obtenerValoresMedidasDisponiblesRP1210(TListaPtr lista, ICV_DATA_COMPtr valoresNuevo)
{
    valores = std::move(valoresNuevo);
    listaMedidas = std::move(lista);
    const std::vector<int32_t> ids = idsMedidasMedidas(listaMedidas);
    gComunicacionXELNIndividual->getMultipleValues(static_cast<int32_t>(ids.size()), ids.data());
    // The wait is the full kEsperaRP1210Ms, whatever arrives earlier;
    // obtenerValoresMedidasDisponiblesBasicLiveData is the variant that can stop sooner.
    MessagePump::esperar(kEsperaRP1210Ms);
    getValoresMedidas(false);
    if (valores)
        valores->consultarValoresMedidasDisponiblesRP1210_DATA_COM(listaMedidas);
    return 0;
}

// Like the RP1210 request, but the wait ends as soon as one of the last two measurements of the
// list has a value, with kEsperaBasicLiveDataMs as the limit.
int32_t TGestionDATA_COM::obtenerValoresMedidasDisponiblesBasicLiveData(TListaPtr lista, ICV_DATA_COMPtr valoresNuevo)
{
    valores = std::move(valoresNuevo);
    listaMedidas = std::move(lista);
    const std::vector<int32_t> ids = idsMedidasMedidas(listaMedidas);
    TGestionComunicacionXELNIndividual& x = *gComunicacionXELNIndividual;
    x.getMultipleValues(static_cast<int32_t>(ids.size()), ids.data());
    const bool demo = iSeleccion && iSeleccion->getDemoStatus();
    // A value has arrived when its interpretation (on a copy: nothing is shown yet) is not "---".
    const auto recibido = [&](int32_t i) {
        const TMedidaDataComPtr m = listaMedidas->getElemento<TMedidaDataCom>(i);
        if (!m)
            return false;
        // In demo mode a state, or a measurement with a visible range other than 0 to 0, counts as
        // received without looking at its text.
        if (demo && (m->getEsEstado() || m->getRangoVisInicial() != 0.0 || m->getRangoVisFinal() != 0.0))
            return true;
        // interpretarValorMedida writes into the measurement it is given, hence the copy while
        // waiting.
        TMedidaDataCom copia(*m);
        interpretarValorMedida(copia, x.getString(i), true);
        return copia.getValor() != QLatin1String("---");
    };
    // A null list gives 0, which also keeps `recibido` from touching it. With 5 elements positions
    // 3 and 4 are asked, with one element only position 0; with none the condition stays false and
    // the wait runs to its limit.
    const int32_t n = listaMedidas ? listaMedidas->numElementos() : 0;
    MessagePump::esperarHasta(
        [&] { return (n >= 2 && recibido(n - 2)) || (n >= 1 && recibido(n - 1)); }, kEsperaBasicLiveDataMs);
    // Runs after a timeout too, so the receiver gets the list with whatever values are there.
    getValoresMedidas(false);
    if (valores)
        valores->consultarValoresMedidasDisponiblesRP1210_DATA_COM(listaMedidas);
    return 0;
}

// Only places the request for cached values; the texts are read afterwards by position with
// getString, and listaMedidas is left alone.
void TGestionDATA_COM::obtenerValoresDatosECU(const TListaPtr& lista)
{
    const std::vector<int32_t> ids = idsMedidasMedidas(lista);
    gComunicacionXELNIndividual->getMultipleCacheValues(static_cast<int32_t>(ids.size()), ids.data());
}

// The worker builds the list, requests the cached values and interprets them, so the calling
// thread gets finished texts and only traces and shows them. `grupo` affects the trace, not the
// list. As in obtenerMedidasDinamicas, failures are logged and 0 is returned.
int32_t TGestionDATA_COM::obtenerDatosECU(int32_t idAccion, ICV_DATA_COMPtr valoresNuevo, bool grupo)
{
    try {
        TGestionDatosSeleccionDATA_COM* s = datosPtr();
        TGestionComunicacionXELNIndividual* x = gComunicacionXELNIndividual.get();
        const int32_t padre = padreMedidas;
        const std::vector<int32_t> presentes = s->getMedidasPresentesFinal();
        struct TResultado {
            TListaPtr lista;
            QString ids, valoresTexto, nombres;
        };
        const TResultado r = hilos_.ejecutar([s, x, idAccion, padre, presentes] {
            TResultado res;
            res.lista = s->obtenerDatosECU(idAccion, false);
            // The direct parent is read with obtenerDatosECUPadre, its ancestors with
            // obtenerMedidasPadre filtered by `presentes`.
            if (padre != 0)
                res.lista = conHerencia(
                    s, padre, s->obtenerDatosECUPadre(padre, idAccion, false),
                    [&](int32_t ref) { return s->obtenerMedidasPadre(ref, idAccion, false, presentes); }, res.lista);
            // Taken after the inherited elements are joined, since getString(i) below counts
            // positions in this final list.
            const std::vector<int32_t> ids = idsMedidasMedidas(res.lista);
            x->getMultipleCacheValues(static_cast<int32_t>(ids.size()), ids.data());
            for (int32_t i = 0; res.lista && i < res.lista->numElementos(); ++i) {
                const TMedidaDataComPtr m = res.lista->getElemento<TMedidaDataCom>(i);
                // A null element adds nothing to the texts but still uses up its index, so later
                // values do not shift.
                if (!m)
                    continue;
                res.ids += QString::number(m->getEtiquetaDesarrollo() ? m->getEtiquetaDesarrollo()->getId() : 0) +
                           QLatin1Char(',');
                // The call also stores the interpreted value in the measurement, which is what the
                // receiver shows later. With `false` only integers count as numeric for the
                // exceptions.
                res.valoresTexto += interpretarValorMedida(*m, x->getString(i), false) + QLatin1Char('|');
                res.nombres += m->getNombre();
                // A name "Speed" with unit "km/h" gives "Speed (km/h)|#|"; without a unit it is
                // "Speed|#|".
                const QString unidad = m->getUnidad() ? m->getUnidad()->getNombre() : QString();
                if (!unidad.isEmpty())
                    res.nombres += QStringLiteral(" (") + unidad + QLatin1Char(')');
                res.nombres += QStringLiteral("|#|");
            }
            return res;
        });
        // The shared list is replaced only once the worker has succeeded; a failure leaves the
        // previous one in place.
        listaMedidas = r.lista;
        if (r.ids.size() > kLimiteTrazaIds)
            s->tratarDatosECURTComDATA_COM(r.ids, true, grupo);
        else
            trazaMedida((grupo ? QStringLiteral("GRUPO DATOS ECU: ") : QStringLiteral("DATOS ECU: ")) + r.ids);
        if (const TGestionLogPtr log = gestionLog())
            log->escribirTramaA((r.nombres + QStringLiteral("4|1")).toLatin1(), 5);
        trazaMedida(r.valoresTexto);
        if (valoresNuevo)
            valoresNuevo->consultarValores_DATA_COM(listaMedidas);
    } catch (const std::exception& e) {
        if (const TGestionLogPtr log = gestionLog())
            log->escribirComentario(QStringLiteral("Datos ECU: ") + QString::fromUtf8(e.what()));
    }
    return 0;
}

// Composes the list as obtenerDatosECU does, with `true` passed to the queries, but on the thread
// of the caller and without requesting values. There is no try here, so an exception reaches the
// caller.
TListaPtr TGestionDATA_COM::obtenerDatosECUConexion(int32_t idAccion)
{
    TGestionDatosSeleccionDATA_COM* s = datosPtr();
    TListaPtr l = s->obtenerDatosECU(idAccion, true);
    if (padreMedidas != 0) {
        const std::vector<int32_t> presentes = s->getMedidasPresentesFinal();
        l = conHerencia(
            s, padreMedidas, s->obtenerDatosECUPadre(padreMedidas, idAccion, true),
            [&](int32_t ref) { return s->obtenerMedidasPadre(ref, idAccion, true, presentes); }, l);
    }
    listaMedidas = l;
    return l;
}

// Interprets the cached values straight into the measurements of listaDatosEcuConexion and logs
// ids and values as two records. A null list means there is nothing to read.
void TGestionDATA_COM::obtenerValoresDatosEcuConexion()
{
    if (!listaDatosEcuConexion)
        return;
    TGestionComunicacionXELNIndividual& x = *gComunicacionXELNIndividual;
    const std::vector<int32_t> ids = idsMedidasMedidas(listaDatosEcuConexion);
    x.getMultipleCacheValues(static_cast<int32_t>(ids.size()), ids.data());
    const TGestionLogPtr log = gestionLog();
    if (log)
        log->escribirInfoConexion(QStringLiteral("DATOS ECU DESTACADOS:"), textoIds(ids), 5);
    QString texto;
    // The index also counts null elements, which keeps it in step with the ids requested above.
    for (int32_t i = 0; i < listaDatosEcuConexion->numElementos(); ++i)
        if (const TMedidaDataComPtr m = listaDatosEcuConexion->getElemento<TMedidaDataCom>(i))
            texto += interpretarValorMedida(*m, x.getString(i), false) + QLatin1Char('|');
    if (log)
        log->escribirInfoConexion(QStringLiteral("VALORES DATOS ECU DESTACADOS:"), texto, 6);
}

} // namespace korvex
