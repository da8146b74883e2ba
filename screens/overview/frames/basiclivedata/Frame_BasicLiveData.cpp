/*
 * Runs the basic live data screen: it connects through the diagnosis engine, picks the live-value
 * action and shows the measurements as pages of virtual instruments. Control passes back and forth
 * with the engine, which receives this frame as its callback interfaces: connecting brings the
 * action tree, the tree leads to the measurement list, the list is filtered, sorted and cut into
 * pages, and the values of the current page then create or refresh the panels. The connection
 * status, the page position and the panel list are shared by these steps. A missing panel list
 * means that the next delivery of values must build the page.
 */
#include "screens/overview/frames/basiclivedata/Frame_BasicLiveData.h"
#include "screens/overview/frames/ApoyoOverview.h"
#include "screens/overview/frames/funcionesauxiliares/Frame_FuncionesAuxiliares.h"

#include "screens/overview/displaylib/Unit_PanelInstrumentosVirtuales.h"
#include "screens/selection/services/Frame_IdentificacionAutomatica.h"

#include "catalogue/queries/Unit_TipoAccion.h"
#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "communication/facade/FComunicacion.h"
#include "communication/wait/GestionEspera.h"
#include "controls/panels/HeaderPanel.h"
#include "controls/panels/Unit_RoundPanel.h"
#include "engine/entities/MedidaDataCom.h"
#include "engine/facade/Unit_FDiagDATA_COM.h"
#include "foundation/log/GestionLog.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/Accion.h"
#include "foundation/types/Arbol.h"
#include "foundation/types/Nodo.h"
#include "foundation/types/Sistema.h"
#include "foundation/utils/MessagePump.h"
#include "foundation/utils/Unit_Utils.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "mainwindow/form/RegistroFrames.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/services/FormularioConexion.h"
#include "mainwindow/services/FormularioPrincipal.h"
#include "platform/forms/FormasVcl.h"

#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>

#include <algorithm>
#include <exception>

namespace korvex {

namespace {

constexpr int32_t kTopBotonesAutomaticos = 46;
constexpr int32_t kErrorIgnorado17 = 17;
constexpr int32_t kErrorIgnorado18 = 18;
constexpr int32_t kErrorIgnorado118 = 118;

// The window's own paging components, hidden together. They belong to the main window and not to
// this frame, so they must be hidden explicitly when the instruments go.
const char* const kPaginacion[] = {"Label_NumPaginas", "Shape7", "Edit_PagActual", "Panel_BotonesAutomaticos"};

bool hayMotorBLD() { return TFDiagDATA_COM::instancia() != nullptr; }

} // namespace

TFrame_BasicLiveData::TFrame_BasicLiveData(QWidget* owner) : TFrameBase(QLatin1String(kClase), owner)
{
    resize(784, 430);
    const TInforAplicacion info = apoyoOverview::informacion();
    apoyoOverview::colorear(this, 0xFFFFFF);
    cabecera_ = apoyoOverview::vestirPantalla(this, "NxHeaderPanel_Valores", 0);
    // The shared look has just painted the frame in the template's colour, so white has to be
    // applied again after it.
    apoyoOverview::colorear(this, 0xFFFFFF);
    roundInstrumentos_ = new TRoundPanel(cabecera_);
    roundInstrumentos_->setObjectName(QStringLiteral("RoundPanel_Instrumentos"));
    roundInstrumentos_->setStyle(rpsGradientHorizontal);
    roundInstrumentos_->setIsRound(false);
    roundInstrumentos_->setColor(0xFFFFFF);
    roundInstrumentos_->setLightColor(0xFFFFFF);
    roundInstrumentos_->setDarkColor(0xFFFFFF);
    roundInstrumentos_->setBorders(kTodosLosBordes);
    TPen p = roundInstrumentos_->BorderPen();
    p.Style = psClear;
    roundInstrumentos_->setBorderPen(p);
    (void)info;
}

TFrame_BasicLiveData::~TFrame_BasicLiveData()
{
    // The paging controls are left alone here, since they belong to the window and the frame is
    // going away.
    liberarInstrumentos(false);
}

void TFrame_BasicLiveData::resizeEvent(QResizeEvent* e)
{
    TFrameBase::resizeEvent(e);
    // At 784 by 430 the header gets 774 by 405 and the round panel inside it 772 by 403. The lower
    // bound of 0 keeps a very small frame from producing negative sizes.
    cabecera_->setGeometry(5, 20, std::max(0, width() - 10), std::max(0, height() - 25));
    roundInstrumentos_->setGeometry(1, 1, std::max(0, cabecera_->width() - 2), std::max(0, cabecera_->height() - 2));
    redimensionarInstrumentos();
}

void TFrame_BasicLiveData::redimensionarInstrumentos()
{
    if (!panelesValores_)
        return;
    // The page is a grid three panels wide and two high, with 5 pixels taken off each panel. A
    // round panel 403 high gives 403 / 2 - 5 = 196 per instrument. The same formula is used when
    // the panels are created, so both places must change together.
    const int32_t W = roundInstrumentos_->contentsRect().width() / 3 - 5;
    const int32_t H = roundInstrumentos_->height() / 2 - 5;
    for (int32_t i = int32_t(panelesValores_->size()) - 1; i >= 0; --i)
        (*panelesValores_)[size_t(i)]->redimensionarPanel_DATA_COM(W, H, i);
}

std::vector<TPanel_InstrumentosVirtuales*> TFrame_BasicLiveData::instrumentos() const
{
    return panelesValores_ ? *panelesValores_ : std::vector<TPanel_InstrumentosVirtuales*>();
}

bool TFrame_BasicLiveData::BLDEnProceso() const
{
    // The local status alone is not enough: the engine must exist and report itself connected too,
    // as the link can end without this screen having reset its status.
    return status_ == sbConectado && hayMotorBLD() && TFDiagDATA_COM::consultarVariableConectado();
}

// --- Start.

void TFrame_BasicLiveData::visualizarBasicLiveData()
{
    // Both busy flags are cleared on entry, because a page request is refused while either of them
    // is set.
    procesando_ = false;
    if (TAXKorvex_Truck* f = pantallas::formulario(this))
        f->processingEvent = false;
    // Coming back to a session that is still connected only restores the paging controls; the
    // engine is not connected a second time.
    if (status_ != sbInicial && hayMotorBLD() && TFDiagDATA_COM::consultarVariableConectado()) {
        mostrarPaginacion();
        return;
    }
    TGestionSeleccion* s = gestionSeleccion();
    const IFormularioPrincipalPtr f = formularioPrincipal();
    const TDenominacionComercialPtr den = s ? s->obtenerDenComercialByReferencia(QLatin1String(kReferenciaBLD)) : nullptr;
    if (!s || !den || !den->getSistema()) {
        // A reference database without the basic-live-data trade name: the screen cannot run.
        status_ = sbInicial;
        liberarInstrumentos(true);
        if (f) {
            f->resetearDesconexion();
            f->mostrarMensajeInformacion(apoyoOverview::mensaje("Mensaje_NOBLD"), false, false);
        }
        return;
    }
    // The trade name is selected before the connections, which are the union of its direct
    // connection codes and the codes found by the automatic identification, if that frame exists.
    s->seleccionarDenComercial(den, -1, true);
    TVentanaPrincipal* v = pantallas::ventana(this);
    auto* identificacion = v ? v->frameComo<IFrame_IdentificacionAutomatica>(fIdentificacionAutomatica) : nullptr;
    const QStringList codigos = identificacion ? identificacion->obtenerCodMux() : QStringList();
    s->seleccionarConexiones(
        TFrame_FuncionesAuxiliares::unirConexiones(s->obtenerCodMuxConexionesDirectas(den->getId()), codigos));
    // Instruments of an earlier session are removed first, so the first values of the new one
    // build their panels afresh.
    liberarInstrumentos(true);
    if (f)
        f->mostrarMensajeEspera(1, apoyoOverview::mensaje("Mensaje_ConectarBLD"));
    // The classic communication's connection is ended before the engine is configured and starts
    // its own.
    if (const comunicacion::TFComunicacionPtr c = comunicacion::fComunicacionClasica())
        c->terminarConexion(true);
    TFDiagDATA_COM* motor = TFDiagDATA_COM::instancia();
    // The selection's system has priority; the trade name's own system is used only when the
    // selection holds none.
    const TSistemaPtr sistema = s->obtenerSeleccion().SistemaSel ? s->obtenerSeleccion().SistemaSel : den->getSistema();
    if (!motor || !sistema) {
        if (f)
            f->cerrarEspera();
        return;
    }
    TConfiguracion* h = TConfiguracion::instancia();
    // Channel, device address, dynamic tree and wait times are set before connecting. Without a
    // configuration the channel is 0 and the address is empty.
    TFDiagDATA_COM::configurarDATA_COM(h ? h->getCanalCOM() : 0,
                                       h && h->getDispositivo() ? h->getDispositivo()->getMAC() : QByteArray());
    MessagePump::procesarMensajes();
    TFDiagDATA_COM::habilitarArbolDinamico();
    TFDiagDATA_COM::setTiemposEspera(sistema->getTReset(), sistema->getTDiag(), sistema->getPulsoBajo());
    if (const comunicacion::TFComunicacionPtr c = comunicacion::fComunicacionClasica())
        c->setAccion(TFDiagDATA_COM::obtenerAccion(kCodAccionConexion, sistema->getReferencia()));
    // The frame passes itself in four roles: actions, connection steps, errors and graphic
    // aspects. The engine answers through these, so the frame's methods can be entered before this
    // call returns.
    motor->conectarSistema(sistema->getReferencia(), sistema->getReferenciaReal(), sistema->getId(),
                           std::make_shared<QStringList>(s->obtenerCodMux()), yo<IAcciones_DATA_COM>(),
                           yo<IPasoConexion_DATA_COM>(), yo<IErrores_DATA_COM>(), yo<IAspectosGraficos_DATA_COM>(),
                           s->getRuta(), sistema->getTipoSistemaNuevo(), nullptr, false, sistema->getDllIndividual(),
                           sistema->getTipoConexion(), sistema->getMID(), sistema->getSA(), -1,
                           sistema->getCadenaConexion());
    // Off while connecting; it is turned on once there are measurements to show.
    if (h)
        h->setInstrumentosVirtuales(false);
    MessagePump::procesarMensajes();
    // The engine may have delivered the whole connection while it ran; only a running one is "connecting".
    if (status_ == sbInicial)
        status_ = sbConectando;
}

// --- The engine's deliveries.

void TFrame_BasicLiveData::mostrarArbolAcciones(const TArbolPtr& arbolAcciones)
{
    // The status changes before anything else, so that the start routine, if still running, does
    // not set it back to connecting.
    status_ = sbConectado;
    // -1 marks that no action has been found. The search below looks only in groups whose type id
    // is 3, for an action with treatment 6; if several match, the last one stays.
    idSistemaAccion_ = -1;
    codAccion_ = kCodAccionBLD;
    const TNodoPtr raiz = arbolAcciones ? arbolAcciones->getRoot() : nullptr;
    for (int32_t i = 0; raiz && i < raiz->countChild(); ++i) {
        const TNodoPtr grupo = raiz->getChild(i);
        const auto tipo = grupo ? grupo->getValue<TTipoAccion>() : nullptr;
        if (!tipo || tipo->getId() != 3)
            continue;
        for (int32_t k = 0; k < grupo->countChild(); ++k) {
            const TNodoPtr n = grupo->getChild(k);
            const auto accion = n ? n->getValue<TAccion>() : nullptr;
            if (accion && accion->getIdTratamiento() == 6)
                idSistemaAccion_ = accion->getIdSistemaAccion();
        }
    }
    if (idSistemaAccion_ == -1) {
        // No live-value action: the wait is closed and basic live data ends with its message, so no
        // wait is left open on a screen without instruments.
        if (TFDiagDATA_COM* motor = TFDiagDATA_COM::instancia())
            motor->desconectarSistema(yo<IAcciones_DATA_COM>(), true, true);
        finalizarSinMedidas();
        return;
    }
    if (const TGestionLogPtr log = gestionLog())
        log->escribirAccion(5, kIdAccionBLD, QStringLiteral("BASIC LIVE DATA"), QStringLiteral("BASIC LIVE DATA"),
                            idSistemaAccion_, codAccion_);
    // The measurements requested here arrive later through the measurement interface, which this
    // frame also implements.
    if (TFDiagDATA_COM* motor = TFDiagDATA_COM::instancia())
        motor->realizarMedidasDinamicas(kIdAccionBLD, yo<IMedidas_DATA_COM>());
}

// Common ending for a session with nothing to show, reached from a tree without the action, an
// empty measurement list, or a list left empty by the filter. The callers disconnect the engine
// first; here the screen returns to its initial state and the wait is closed before the message is
// shown.
void TFrame_BasicLiveData::finalizarSinMedidas()
{
    status_ = sbInicial;
    liberarInstrumentos(true);
    if (const IFormularioPrincipalPtr f = formularioPrincipal()) {
        f->cerrarEspera();
        f->resetearDesconexion();
        f->mostrarMensajeInformacion(apoyoOverview::mensaje("Mensaje_NOBLD"), false, false);
    }
}

void TFrame_BasicLiveData::mostrarMedidasDATA_COM(const TListaPtr& listaMedidas)
{
    if (!listaMedidas || listaMedidas->numElementos() < 1) {
        if (TFDiagDATA_COM* motor = TFDiagDATA_COM::instancia())
            motor->desconectarSistema(yo<IAcciones_DATA_COM>(), true, true);
        finalizarSinMedidas();
        return;
    }
    // The list is not shown yet: the engine first reads which measurements are available, and the
    // answer decides what remains.
    TFDiagDATA_COM::obtenerMedidasDisponiblesBasicLiveData(listaMedidas, yo<ICV_DATA_COM>());
}

void TFrame_BasicLiveData::consultarValoresMedidasDisponiblesRP1210_DATA_COM(const TListaPtr& listaMedidas)
{
    // Measurements without a value, marked by three dashes, are dropped. Going from the last to
    // the first keeps the remaining indexes valid after each removal. Null entries go too, which
    // the sort below relies on, as it dereferences every element.
    if (listaMedidas)
        for (int32_t i = listaMedidas->numElementos() - 1; i >= 0; --i) {
            const auto m = listaMedidas->getElemento<TMedidaDataCom>(i);
            if (!m || m->getValor() == QLatin1String("---"))
                listaMedidas->eliminar(i);
        }
    TFDiagDATA_COM::enviarValidMedidasAutomaticas();
    listaMedidas_ = listaMedidas;
    if (!listaMedidas_ || listaMedidas_->numElementos() == 0) {
        if (TFDiagDATA_COM* motor = TFDiagDATA_COM::instancia())
            motor->desconectarSistema(yo<IAcciones_DATA_COM>(), true, true);
        finalizarSinMedidas();
        return;
    }
    // The pointers are copied out so that the measurements stay alive while the list is emptied
    // and refilled. The same list object is kept, now in display order; the order among equal
    // display positions is not guaranteed.
    std::vector<TMedidaDataComPtr> orden;
    for (int32_t i = 0; i < listaMedidas_->numElementos(); ++i)
        orden.push_back(listaMedidas_->getElemento<TMedidaDataCom>(i));
    std::sort(orden.begin(), orden.end(), [](const TMedidaDataComPtr& a, const TMedidaDataComPtr& b) {
        return a->getOrdenVisualizacion() < b->getOrdenVisualizacion();
    });
    listaMedidas_->vaciar();
    for (const TMedidaDataComPtr& m : orden)
        listaMedidas_->setElemento(m);
    if (TConfiguracion* h = TConfiguracion::instancia())
        h->setInstrumentosVirtuales(true);
    maxMedidas_ = kMedidasPagina;
    posicion_ = 0;
    const int32_t n = listaMedidas_->numElementos();
    // Division rounded up: with 6 per page, 14 measurements give 14 / 6 = 2 full pages, plus 1 for
    // the remaining 2, so 3 pages.
    totalPags_ = n / maxMedidas_ + (n % maxMedidas_ > 0 ? 1 : 0);
    const TListaPtr pagina = listaPagina();
    trazarPagina(*pagina);
    if (TFDiagDATA_COM* motor = TFDiagDATA_COM::instancia())
        motor->mostrarMedidasSeleccionadas(pagina, yo<ICV_DATA_COM>());
    if (const IFormularioPrincipalPtr f = formularioPrincipal())
        f->cerrarEspera();
}

// Copies up to one page of elements starting at the current position. The result is never null:
// past the end, or without a measurement list, it is an empty list.
TListaPtr TFrame_BasicLiveData::listaPagina() const
{
    auto pagina = std::make_shared<TLista>();
    for (int32_t i = posicion_; listaMedidas_ && i < listaMedidas_->numElementos() && pagina->numElementos() < maxMedidas_;
         ++i)
        pagina->setElemento(listaMedidas_->getElemento(i));
    return pagina;
}

void TFrame_BasicLiveData::trazarPagina(const TLista& pagina) const
{
    const TGestionLogPtr log = gestionLog();
    if (!log)
        return;
    // Two log texts are built in parallel. Two measurements with label ids 12 and 15 give " 2
    // MEDIDAS SELECCIONADAS: 12, 15, " in the first, and names such as "Rpm (1/min)|#|Temp|#|4|1"
    // in the second. A missing label is written as 0 and a missing unit leaves out the brackets.
    QString medidas = QStringLiteral(" ") + QString::number(pagina.numElementos()) + QStringLiteral(" MEDIDAS SELECCIONADAS: ");
    QString trama;
    for (int32_t i = 0; i < pagina.numElementos(); ++i) {
        const auto m = pagina.getElemento<TMedidaDataCom>(i);
        if (!m)
            continue;
        medidas += QString::number(m->getEtiquetaDesarrollo() ? m->getEtiquetaDesarrollo()->getId() : 0) +
                   QStringLiteral(", ");
        trama += m->getNombre();
        const QString unidad = m->getUnidad() ? m->getUnidad()->getNombre() : QString();
        if (!unidad.isEmpty())
            trama += QStringLiteral(" (") + unidad + QLatin1Char(')');
        trama += QStringLiteral("|#|");
    }
    trama += QStringLiteral("4|1");
    log->escribirMedida(medidas.toLatin1());
    log->escribirTramaA(trama.toLatin1(), 5);
}

void TFrame_BasicLiveData::consultarValores_DATA_COM(const TListaPtr& listaMedidas)
{
    // Called for each delivery of values. Existing panels just refresh from the measurement they
    // were given; only the first delivery after the panels were released builds them.
    if (panelesValores_) {
        for (TPanel_InstrumentosVirtuales* p : *panelesValores_)
            p->actualizarDato_DATA_COM();
    } else {
        mostrarPaginacion();
        panelesValores_ = std::make_unique<std::vector<TPanel_InstrumentosVirtuales*>>();
        // Painting is held back until all panels are in place, so the page appears at once. It
        // must be turned on again below.
        setUpdatesEnabled(false);
        // A single measurement with help or pictures is enough for every panel of the page to
        // receive its help data; otherwise all of them get -1 and no pictures.
        bool conAyuda = false;
        for (int32_t i = 0; listaMedidas && i < listaMedidas->numElementos(); ++i)
            if (const auto m = listaMedidas->getElemento<TMedidaDataCom>(i); m && (m->getIdAyuda() > 0 || m->getTieneImagenes()))
                conAyuda = true;
        const int32_t W = roundInstrumentos_->contentsRect().width() / 3 - 5;
        const int32_t H = roundInstrumentos_->height() / 2 - 5;
        for (int32_t i = 0; listaMedidas && i < listaMedidas->numElementos(); ++i) {
            const auto m = listaMedidas->getElemento<TMedidaDataCom>(i);
            if (!m)
                continue;
            auto* iv = conAyuda ? new TPanel_InstrumentosVirtuales(roundInstrumentos_, m->getIdAyuda(), m->getId(),
                                                                   m->getTieneImagenes())
                                : new TPanel_InstrumentosVirtuales(roundInstrumentos_, -1, -1, false);
            iv->setObjectName(QStringLiteral("Panel_Instrumento%1").arg(i + 1));
            // The grid position is the number of panels built so far, not the loop index, so a
            // skipped null measurement leaves no gap.
            iv->establecerDimensiones(W, H, int32_t(panelesValores_->size()));
            iv->establecerCaracteristicas();
            iv->establecerComponentes_DATA_COM(m->getIdRepresentacion(), m);
            iv->actualizarDato_DATA_COM();
            iv->show();
            // The panel is created as a child of the round panel, and the vector keeps a plain
            // pointer for refreshing, resizing and deleting it.
            panelesValores_->push_back(iv);
        }
        roundInstrumentos_->show();
        setUpdatesEnabled(true);
    }
    if (!roundInstrumentos_->isVisible())
        roundInstrumentos_->show();
}

// --- Paging.

void TFrame_BasicLiveData::mostrarPaginacion()
{
    TVentanaPrincipal* v = pantallas::ventana(this);
    if (!v)
        return;
    // With one page or none there is nothing to turn, so the controls are hidden instead.
    if (totalPags_ < 2) {
        ocultarPaginacion();
        return;
    }
    for (const char* c : {"Label_NumPaginas", "Shape7", "Edit_PagActual"})
        v->setComponenteVisible(QLatin1String(c), true);
    // The position is the index of the page's first measurement: with 6 per page, position 6 gives
    // 6 / 6 + 1 = page 2. Of 3 pages, that leaves both the previous and the next button enabled.
    const int32_t P = posicion_ / maxMedidas_ + 1;
    if (auto* e = qobject_cast<QLineEdit*>(v->componente(QStringLiteral("Edit_PagActual"))))
        e->setText(QString::number(P));
    if (auto* l = qobject_cast<QLabel*>(v->componente(QStringLiteral("Label_NumPaginas"))))
        l->setText(QStringLiteral("/") + QString::number(totalPags_));
    if (QWidget* b = v->componente(QStringLiteral("Panel_BotonesAutomaticos")))
        b->move(b->x(), kTopBotonesAutomaticos);
    v->setComponenteVisible(QStringLiteral("Panel_BotonesAutomaticos"), true);
    v->setComponenteHabilitado(QStringLiteral("RoundButton_PrevAutomatico"), P >= 2);
    v->setComponenteHabilitado(QStringLiteral("RoundButton_NextAutomatico"), P < totalPags_);
}

void TFrame_BasicLiveData::ocultarPaginacion()
{
    if (TVentanaPrincipal* v = pantallas::ventana(this))
        for (const char* c : kPaginacion)
            v->setComponenteVisible(QLatin1String(c), false);
}

// Resetting the list, not just deleting its panels, is what makes the next delivery build a new
// page. When only the page changes, `ocultar` is false and the paging controls stay in view.
// Exceptions are held here because the destructor also calls this.
void TFrame_BasicLiveData::liberarInstrumentos(bool ocultar)
{
    try {
        if (panelesValores_) {
            for (auto it = panelesValores_->rbegin(); it != panelesValores_->rend(); ++it)
                delete *it;
            panelesValores_.reset();
        }
        if (ocultar)
            ocultarPaginacion();
    } catch (const std::exception&) {
    }
}

// Every page change passes through here, with the index of the first measurement wanted. The
// request is dropped while another one runs, the form is handling an event or a communication wait
// is showing.
void TFrame_BasicLiveData::pedirPagina(int32_t primero)
{
    TAXKorvex_Truck* form = pantallas::formulario(this);
    const comunicacion::TGestionEsperaPtr espera = comunicacion::esperaComunicacion();
    if (procesando_ || (form && form->processingEvent) || (espera && espera->mostrandoEspera()))
        return;
    procesando_ = true;
    if (form)
        form->processingEvent = true;
    // Clears both flags on every way out, including the early return below. They have to stay set
    // while messages are pumped, or a second click could start another page change in the middle
    // of this one.
    struct TFin {
        TFrame_BasicLiveData* f;
        TAXKorvex_Truck* form;
        ~TFin()
        {
            f->procesando_ = false;
            if (form)
                form->processingEvent = false;
        }
    } fin{this, form};
    TFDiagDATA_COM* motor = TFDiagDATA_COM::instancia();
    // The engine stops reading the old page before its panels are deleted.
    if (motor)
        motor->PararMedidas(yo<ICV_DATA_COM>());
    if (!listaMedidas_ || listaMedidas_->numElementos() <= maxMedidas_)
        return;
    posicion_ = primero;
    const TListaPtr pagina = listaPagina();
    TFDiagDATA_COM::enviarValidMedidasAutomaticas();
    trazarPagina(*pagina);
    // The panels go before the new page is requested, so the values that arrive next find no list,
    // build the new instruments and update the page number.
    liberarInstrumentos(false);
    const IFormularioPrincipalPtr f = formularioPrincipal();
    if (f)
        f->mostrarMensajeEspera(1, apoyoOverview::mensaje("Mensaje_Espera"));
    MessagePump::procesarMensajes();
    if (motor)
        motor->mostrarMedidasSeleccionadas(pagina, yo<ICV_DATA_COM>());
    if (f)
        f->cerrarEspera();
}

void TFrame_BasicLiveData::anteriorAutomatico()
{
    // On the first page the position stays as it is: with 6 per page, 6 goes to 0 and 0 remains 0.
    pedirPagina(posicion_ - maxMedidas_ >= 0 ? posicion_ - maxMedidas_ : posicion_);
}

void TFrame_BasicLiveData::siguientesAutomatico()
{
    const int32_t n = listaMedidas_ ? listaMedidas_->numElementos() : 0;
    pedirPagina(posicion_ + maxMedidas_ < n ? posicion_ + maxMedidas_ : posicion_);
}

void TFrame_BasicLiveData::siguienteAutomatico(int32_t pagina)
{
    if (pagina < 1 || pagina > totalPags_)
        return;
    // Pages count from 1: with 6 per page, page 3 starts at (3 - 1) * 6 = 12.
    pedirPagina((pagina - 1) * maxMedidas_);
}

// --- Host text.

QString TFrame_BasicLiveData::obtenerValores()
{
    // Each panel becomes name@value@minimum@maximum and the panels are joined with a bar, for
    // example "Rpm@800@0@3000|Temp@85@0@120". The value is trimmed and escaped for XML. Without
    // panels the text is empty.
    QStringList entradas;
    try {
        if (!panelesValores_)
            return {};
        for (TPanel_InstrumentosVirtuales* p : *panelesValores_)
            entradas << p->getNombre() + QLatin1Char('@') + TUtils::escaparXML(p->getValor().trimmed()) +
                            QLatin1Char('@') + p->getValorMinimo() + QLatin1Char('@') + p->getValorMaximo();
    } catch (const std::exception&) {
    }
    return entradas.join(QLatin1Char('|'));
}

// --- Errors.

void TFrame_BasicLiveData::terminarPorError(bool vci, bool conMensaje, bool volverConectores, int32_t idError)
{
    // A fault of the VCI stops the engine's timer and disconnects the VCI itself; other faults ask
    // the engine to disconnect the system. In both cases the screen is reset, even when no message
    // is wanted.
    if (vci) {
        TFDiagDATA_COM::stopTimer();
        TFDiagDATA_COM::desconectarVCI();
    } else if (TFDiagDATA_COM* motor = TFDiagDATA_COM::instancia()) {
        motor->desconectarSistema(yo<IAcciones_DATA_COM>(), true, true);
    }
    status_ = sbInicial;
    liberarInstrumentos(true);
    if (!conMensaje)
        return;
    // The wait is closed and the disconnection state reset before the error message is shown.
    // Returning to the connectors screen is left to the caller's choice.
    if (const IFormularioConexionPtr c = formularioConexion())
        if (const IAspectosGraficos_DATA_COMPtr g = c->iAspectosGraficos()) {
            g->cerrarFormularioEspera();
            g->resetearDesconexionParcial_DATA_COM();
            if (volverConectores)
                g->volverFrameConectores_DATA_COM();
        }
    if (const TGestionLogPtr log = gestionLog())
        log->escribirError(idError, QStringLiteral("ERROR EN LA CONEXIÓN"), QStringLiteral("BASIC LIVE DATA"));
    if (const IFormularioPrincipalPtr f = formularioPrincipal())
        f->mostrarMensajeError(apoyoOverview::mensaje("Mensaje_Error2"),
                               apoyoOverview::mensaje("Mensaje_ErrorComunicacion") + QLatin1Char(' ') +
                                   apoyoOverview::mensaje("Mensaje_IntenteloDeNuevo"),
                               false);
}

void TFrame_BasicLiveData::mostrarError_DATA_COM(int32_t idError)
{
    // These ids leave the session running: nothing is disconnected, logged or shown.
    if (idError == kErrorIgnorado17 || idError == kErrorIgnorado18 || idError == kErrorIgnorado118)
        return;
    TVentanaPrincipal* v = pantallas::ventana(this);
    const TFrameActual a = v ? v->frame_Actual : INICIAL;
    // The session ends on any screen, but the message and the log entry appear only while one of
    // these three is current. Without a window the current frame counts as INICIAL, so it ends
    // silently.
    terminarPorError(false, a == BASICLIVEDATA || a == AYUDAACCION || a == VININFO, true, idError);
}

void TFrame_BasicLiveData::mostrarErrorVCI_DATA_COM(int32_t idError)
{
    // Unlike the system errors, id 17 is not ignored here and ends the session.
    if (idError == kErrorIgnorado18 || idError == kErrorIgnorado118)
        return;
    TVentanaPrincipal* v = pantallas::ventana(this);
    const TFrameActual a = v ? v->frame_Actual : INICIAL;
    terminarPorError(true, a == BASICLIVEDATA || a == AYUDAACCION, false, idError);
}

void registrarFrame_BasicLiveData()
{
    // The check makes repeated calls harmless, so it can be called explicitly as well as by the
    // initialiser below.
    if (!TRegistroFrames::registrada(QLatin1String(TFrame_BasicLiveData::kClase)))
        TRegistroFrames::registrar(QLatin1String(TFrame_BasicLiveData::kClase),
                                   [](QWidget* owner) -> TFrameBase* { return new TFrame_BasicLiveData(owner); });
}

namespace {
// Initialising this constant registers the screen's factory during static initialisation, with no
// call needed from elsewhere.
const bool kRegistradoBasicLiveData = [] {
    registrarFrame_BasicLiveData();
    return true;
}();
} // namespace

} // namespace korvex
