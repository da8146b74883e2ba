// The loaders of the technical-information, document, help, fault-information, action and entry screens:
// each takes the steps of its row of the flow's table, then hands its arguments to the frame's load.
#include "mainwindow/flow/FlujoPantallas.h"

#include "mainwindow/flow/FramesFlujo.h"
#include "mainwindow/flow/FramesFlujoInformacion.h"
#include "mainwindow/form/VentanaPrincipal.h"

#include "techinfo/data/Componente.h"

namespace korvex {

namespace {

// Adapts the differently typed loads of the screens to the one callback shape that cargar takes, a
// function over TFrameBase. The wrapper casts the frame to the wanted interface and does nothing
// if the frame is null or lacks it. Callers' lambdas capture arguments and locals by reference, so
// they are valid only while the calling loader is still running. Document loads first prepare the
// window's document flags, while the service plan and the model configuration run the steps by
// hand.
template <class I, class F> std::function<void(TFrameBase*)> con(F llamada)
{
    // The callable is copied into the returned function because the parameter ends with this call;
    // what the callable itself refers to still belongs to the loader.
    return [llamada](TFrameBase* f) {
        if (auto* i = dynamic_cast<I*>(f))
            llamada(*i);
    };
}

// For screens whose load takes no arguments: the function already has the callback's shape, so it
// goes to cargar without con.
void cargarSimpleFrame(TFrameBase* f)
{
    if (auto* c = dynamic_cast<IFrameCargaSimple*>(f))
        c->cargarFrame();
}

} // namespace

// --- Technical information and documents.

void TFlujoPantallas::cargarTipoDatoTecnicoSistema(const std::shared_ptr<TTipoDatoTecnico>& tipo, int32_t idSeccion)
{
    cargar("cargarTipoDatoTecnicoSistema",
           con<IFrame_TechnicalDataFlujo>([&](IFrame_TechnicalDataFlujo& f) { f.cargarFrame(tipo, idSeccion); }));
}

void TFlujoPantallas::cargarComponente(const TListaPtr& listaComponentes, int32_t idComponente)
{
    cargar("cargarComponente", con<IFrame_TechnicalDataFlujo>([&](IFrame_TechnicalDataFlujo& f) {
               // The last argument is false here and from the wiring diagram, and true only on the
               // fault road of cargarInfoComponente.
               f.cargarFrameComponentes(listaComponentes, idComponente, false);
           }));
}

void TFlujoPantallas::cargarEsquemaElectrico(int32_t idModelo, int32_t idSistema,
                                             const std::shared_ptr<TConfiguracionSistema>& configuracion)
{
    // Starts at 1 so that a load that never reaches a diagram frame is not taken for the -1 that
    // sends the user back.
    int32_t r = 1;
    cargar("cargarEsquemaElectrico", con<IFrame_EsquemaElectricoFlujo>([&](IFrame_EsquemaElectricoFlujo& f) {
               r = f.cargarFrame(idModelo, idSistema, configuracion);
           }));
    // A diagram that cannot be shown (no pages) leaves the screen it was asked from.
    if (r == -1 && v_.frame_Actual == ESQUEMAELECTRICO)
        v_.anteriorFrame();
}

void TFlujoPantallas::cargarInfoComponente(const TListaPtr& listaComponentes, const std::shared_ptr<TComponente>& componente)
{
    // Without a component the id is -1, and the list loads below receive that value instead of
    // reading through a null pointer.
    const int32_t id = componente ? componente->getId() : -1;
    // From the wiring diagram: the component's own information, or the list; from a fault: the list.
    if (v_.frame_Actual == ESQUEMAELECTRICO) {
        cargar("cargarInfoComponente", con<IFrame_TechnicalDataFlujo>([&](IFrame_TechnicalDataFlujo& f) {
                   // A null list, not an empty one, selects the single component. With component
                   // 42 and no list, cargarInformacion gets the component; with a list, even an
                   // empty one, cargarFrameComponentes gets the list and 42.
                   if (!listaComponentes)
                       f.cargarInformacion(componente);
                   else
                       f.cargarFrameComponentes(listaComponentes, id, false);
               }));
        // Ends the diagram's road here: going on would take the fault's row as well and load the
        // list a second time with true.
        return;
    }
    // The row's name differs from the method's name, so a change to either row leaves the other
    // road as it is.
    cargar("cargarInfoComponenteError", con<IFrame_TechnicalDataFlujo>([&](IFrame_TechnicalDataFlujo& f) {
               f.cargarFrameComponentes(listaComponentes, id, true);
           }));
}

void TFlujoPantallas::cargarInfoComponenteComunicadoTecnico(const std::shared_ptr<TComponenteComunicado>& componente)
{
    cargar("cargarInfoComponenteComunicadoTecnico",
           con<IFrame_InfComponenteFlujo>([&](IFrame_InfComponenteFlujo& f) { f.cargarFrame(componente); }));
}

namespace {

// The document screen's page buttons are set before its bar.
void prepararDocumento(TVentanaPrincipal& v, bool placa, bool documentoPaso)
{
    // If there is no document frame yet the buttons are skipped, but both flags below are still
    // written.
    if (auto* n = v.frameComo<IFrame_NotaTecnicaFlujo>(fNotaTecnica))
        n->configEstadoBotonesPagina();
    // Both flags are written on every call, so a document opened after a plate does not inherit
    // the plate's mark. Only cargarPlaca passes true for placa.
    v.esNotaTecnicaPlaca = placa;
    v.esDocumentoPaso = documentoPaso;
}

} // namespace

void TFlujoPantallas::cargarNotaTecnica(int32_t idNotaTecnica)
{
    prepararDocumento(v_, false, false);
    cargar("cargarNotaTecnica",
           con<IFrame_NotaTecnicaFlujo>([&](IFrame_NotaTecnicaFlujo& f) { f.cargarFrame(idNotaTecnica); }));
}

void TFlujoPantallas::cargarComunicadoTecnico(const std::shared_ptr<TDocumento>& comunicadoTecnico, bool esDocumentoPaso)
{
    // The step mark goes two ways: to the window, before the row's steps, and to the frame with
    // the document itself.
    prepararDocumento(v_, false, esDocumentoPaso);
    cargar("cargarComunicadoTecnico", con<IFrame_NotaTecnicaFlujo>([&](IFrame_NotaTecnicaFlujo& f) {
               f.cargarFrame(comunicadoTecnico, esDocumentoPaso);
           }));
}

int32_t TFlujoPantallas::cargarTroubleShooting(const TObjectPtr& error)
{
    prepararDocumento(v_, false, false);
    // Stays -1 when the load does not reach a document frame; otherwise the frame's own result is
    // copied in through the reference and returned.
    int32_t resultado = -1;
    cargar("cargarTroubleShooting", con<IFrame_NotaTecnicaFlujo>([&](IFrame_NotaTecnicaFlujo& f) {
               resultado = f.cargarFrameTroubleShooting(error);
           }));
    return resultado;
}

void TFlujoPantallas::cargarPlaca(const QByteArray& placa, const QString& nombre)
{
    prepararDocumento(v_, true, false);
    cargar("cargarPlaca",
           con<IFrame_NotaTecnicaFlujo>([&](IFrame_NotaTecnicaFlujo& f) { f.cargarFramePlaca(placa, nombre); }));
}

void TFlujoPantallas::cargarTipoDatoTecnicoMotorizacion(const std::shared_ptr<TTipoDatoTecnico>& tipo, int32_t idSeccion)
{
    // The load is the same as for the system's data; only the row, and so the steps taken around
    // it, differs.
    cargar("cargarTipoDatoTecnicoMotorizacion",
           con<IFrame_TechnicalDataFlujo>([&](IFrame_TechnicalDataFlujo& f) { f.cargarFrame(tipo, idSeccion); }));
}

void TFlujoPantallas::cargarServicio(const std::shared_ptr<TMotorizacion>& motorizacion,
                                     const std::shared_ptr<TIntervalo>& intervalo)
{
    cargar("cargarServicio", con<IFrame_ServiceCargaFlujo>([&](IFrame_ServiceCargaFlujo& f) {
               f.cargarFrame(motorizacion, intervalo);
           }));
}

void TFlujoPantallas::cargarServicioNew(const std::shared_ptr<TMotorizacion>& motorizacion,
                                        const std::shared_ptr<TTipoServicio>& tipoServicio,
                                        const TListaPtr& listaIntervalos)
{
    // The plan is loaded before the screen changes; its grid is refilled and focused after.
    TFrameBase* frame = v_.frameDe(fService);
    // Null when the frame is missing or of another type: both loads are then skipped, but the bar,
    // information area and frame steps still run.
    auto* s = dynamic_cast<IFrame_ServiceCargaFlujo*>(frame);
    if (s)
        pasos_->cargaFrame(QStringLiteral("cargarFrame"), [&] { s->cargarFrame(motorizacion, tipoServicio, listaIntervalos); });
    pasos_->configurarBotonera(SERVICIOS);
    pasos_->cargarInformationArea(SERVICIOS);
    pasos_->cambiarFrame(SERVICIOS, frame);
    // The same pointer is tested again after the change, so the refill goes to the very frame that
    // received the plan.
    if (s)
        pasos_->cargaFrame(QStringLiteral("actualizarServicios"), [&] { s->actualizarServicios(); });
}

void TFlujoPantallas::cargarPasosSintomatologia(const TListaPtr& listaPasos, int32_t tipoPasos)
{
    // An existing frame is reset before the new steps are loaded; on a first use there is nothing
    // to reset yet.
    if (TFrameBase* f = v_.frameDe(fPasosSintomatologia))
        f->resetearFrame();
    cargar("cargarPasosSintomatologia", con<IFrame_PasosSintomatologiaFlujo>([&](IFrame_PasosSintomatologiaFlujo& f) {
               f.cargarFrame(listaPasos, tipoPasos);
           }));
}

// --- Help and fault information.

void TFlujoPantallas::cargarAyudaAgrupacionModelo(int32_t idAyuda)
{
    cargar("cargarAyudaAgrupacionModelo",
           con<IFrame_AyudaInfoFlujo>([&](IFrame_AyudaInfoFlujo& f) { f.cargarImagenAgrupacionModelo(idAyuda); }));
}

void TFlujoPantallas::cargarInfo(const QString& info)
{
    // Set before cargar, so the mark already holds while the row's steps run.
    v_.anteriorBack = true;
    cargar("cargarInfo", con<IFrame_AyudaInfoFlujo>([&](IFrame_AyudaInfoFlujo& f) { f.visualizarInfo(info); }));
}

void TFlujoPantallas::cargarAyudaError(int32_t idModelo, int32_t idSistema, int32_t NTipoDeComponente,
                                       const QString& TipoDeComponente, const QString& FMI, const QString& codigoError,
                                       const TObjectPtr& error)
{
    // Only this entry clears the mark. A caller that has set ayudaOverview must use
    // cargarAyudaErrorSO, which leaves it untouched.
    v_.ayudaOverview = 0;
    cargarAyudaErrorSO(idModelo, idSistema, NTipoDeComponente, TipoDeComponente, FMI, codigoError, error);
}

void TFlujoPantallas::cargarAyudaErrorSO(int32_t idModelo, int32_t idSistema, int32_t NTipoDeComponente,
                                         const QString& TipoDeComponente, const QString& FMI,
                                         const QString& codigoError, const TObjectPtr& error)
{
    // Both entries share the row cargarAyudaError; there is no separate row name for the SO entry.
    cargar("cargarAyudaError", con<IFrame_AyudaErrorFlujo>([&](IFrame_AyudaErrorFlujo& f) {
               f.cargarFrame(idModelo, idSistema, NTipoDeComponente, TipoDeComponente, FMI, codigoError, error);
           }));
}

void TFlujoPantallas::cargarInfoError(const std::shared_ptr<TErrorDiagnosis>& errorDiagnosis)
{
    cargar("cargarInfoError",
           con<IFrame_InfErrorFlujo>([&](IFrame_InfErrorFlujo& f) { f.cargarFrame(errorDiagnosis); }));
}

void TFlujoPantallas::cargarInfoError_DATA_COM(const std::shared_ptr<TErrorDiagnosis_DataCom>& errorDiagnosis)
{
    // The four fault-information loads share one frame interface. The fault's type and the
    // presence of a trade name decide the row and the frame method, so a change to one must be
    // checked against the other three.
    cargar("cargarInfoError_DATA_COM",
           con<IFrame_InfErrorFlujo>([&](IFrame_InfErrorFlujo& f) { f.cargarFrame_DATA_COM(errorDiagnosis); }));
}

void TFlujoPantallas::cargarInfoErrorSO(const std::shared_ptr<TErrorDiagnosis>& errorDiagnosis,
                                        const std::shared_ptr<TDenominacionComercial>& denComercial)
{
    cargar("cargarInfoErrorSO", con<IFrame_InfErrorFlujo>([&](IFrame_InfErrorFlujo& f) {
               f.cargarFrameSO(errorDiagnosis, denComercial);
           }));
}

void TFlujoPantallas::cargarInfoErrorSO_DATA_COM(const std::shared_ptr<TErrorDiagnosis_DataCom>& errorDiagnosis,
                                                 const std::shared_ptr<TDenominacionComercial>& denComercial)
{
    cargar("cargarInfoErrorSO_DATA_COM", con<IFrame_InfErrorFlujo>([&](IFrame_InfErrorFlujo& f) {
               f.cargarFrameSO_DATA_COM(errorDiagnosis, denComercial);
           }));
}

// --- Actions and measurement groups.

void TFlujoPantallas::cargarAgrupacionAccion(const std::shared_ptr<TNodo>& nodoAgrupacion)
{
    // Continue is turned off before the load rather than after it, so that a load which enables it
    // has the last word.
    v_.setComponenteHabilitado(QStringLiteral("RoundButton_Continue"), false);
    cargar("cargarAgrupacionAccion",
           con<IFrame_AccionFlujo>([&](IFrame_AccionFlujo& f) { f.cargarFrame(nodoAgrupacion); }));
}

void TFlujoPantallas::cargarGruposMedidasUsuario(const QString& textoAccion, const std::shared_ptr<TAccion>& accion)
{
    cargar("cargarGruposMedidasUsuario",
           con<IFrame_GruposMedidasUsuarioCargaFlujo>(
               [&](IFrame_GruposMedidasUsuarioCargaFlujo& f) { f.cargarFrame(textoAccion, accion); }));
}

// --- The North-American and user-defined model screens: the bar row is shown again first.

void TFlujoPantallas::cargarFrameIntroducirVIN()
{
    v_.setComponenteVisible(QStringLiteral("Panel_Buttons"), true);
    cargar("cargarFrameIntroducirVIN", cargarSimpleFrame);
}

void TFlujoPantallas::cargarFrameSeleccionManual()
{
    v_.setComponenteVisible(QStringLiteral("Panel_Buttons"), true);
    cargar("cargarFrameSeleccionManual", cargarSimpleFrame);
}

void TFlujoPantallas::cargarFrameUltimosVehiculos()
{
    v_.setComponenteVisible(QStringLiteral("Panel_Buttons"), true);
    cargar("cargarFrameUltimosVehiculos", cargarSimpleFrame);
}

void TFlujoPantallas::cargarFrameFavoritos()
{
    v_.setComponenteVisible(QStringLiteral("Panel_Buttons"), true);
    cargar("cargarFrameFavoritos", cargarSimpleFrame);
}

void TFlujoPantallas::cargarFrameConfiguracionModelos()
{
    // Information area, tab order and bar in this order.
    pasos_->cargarInformationArea(CONFIGURACIONMODELO);
    pasos_->configurarOrdenTabulacion(CONFIGURACIONMODELO);
    pasos_->configurarBotonera(CONFIGURACIONMODELO);
    // The frame is looked up once, and the same pointer serves the change of screen and the load.
    TFrameBase* f = v_.frameDe(fConfiguracionModelo);
    pasos_->cambiarFrame(CONFIGURACIONMODELO, f);
    // The load follows the change of screen; without the configuration interface the screen
    // changes and nothing is loaded.
    if (auto* c = dynamic_cast<IFrame_ConfiguracionModeloFlujo*>(f))
        pasos_->cargaFrame(QStringLiteral("cargarFrame"), [&] { c->cargarFrame(false); });
}

TListaPtr TFlujoPantallas::getListadoMotorizacionesNafta() const
{
    // Read from the window's flow state, so the result is whatever the model choice last left
    // there; nothing is built here.
    return v_.flujo.listaMotorizacionesNafta;
}

} // namespace korvex
