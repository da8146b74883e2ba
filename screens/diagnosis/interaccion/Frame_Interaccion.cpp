/*
 * Runs the full-screen interaction on two roads: the classic one reads the labels of the last
 * reply and calls the communication facade, the DATA_COM one reads a step object and calls the
 * interaction engine. The layout kept in tipoGrafico_ decides what a loader shows, so it has to be
 * set before loading. A load resets the frame, the first delivery then builds the value panels and
 * later ones refresh them in place. While a graph page is open, DATA_COM deliveries go to
 * graficaPaso_ and the value panels are gone until it closes.
 */
#include "screens/diagnosis/interaccion/Frame_Interaccion.h"

#include "screens/diagnosis/consultarvalores/Frame_ConsultarValores.h"
#include "screens/diagnosis/graficapaso/GraficaPaso.h"
#include "screens/overview/displaylib/grafica/Unit_PanelMedidaGrafica.h"
#include "screens/diagnosis/interaccion/MotorInteraccion.h"
#include "screens/diagnosis/medirvalores/TextoHost.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "communication/errors/ErrorComunicacion.h"
#include "communication/facade/FComunicacion.h"
#include "communication/wait/GestionEspera.h"
#include "controls/buttons/Unit_ImageButton.h"
#include "controls/grids/Unit_AdvListGrid.h"
#include "controls/panels/HeaderPanel.h"
#include "controls/panels/Unit_RoundPanel.h"
#include "engine/entities/Coleccion.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/FComunicacion.h"
#include "foundation/widgets/UtilsTexto.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "mainwindow/form/RegistroFrames.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/services/FormularioPrincipal.h"
#include "techinfo/services/GestionAyuda.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <exception>

namespace korvex {

using Unit_ImageButton::TImageButton;

TFrame_Interaccion::TFrame_Interaccion(QWidget* owner) : TFrameInteraccionComun(QLatin1String(kClase), owner)
{
    const TInforAplicacion& info = info_;
    const int32_t derecha = width() - 5 - 168;
    // At the designed width of 788 the left edges are 5, 200, 395 and 788 - 5 - 168 = 615. With
    // buttons 168 wide that leaves gaps of 27, 27 and 52, which Panel_BotonesInteractivosResize
    // evens out.
    const int32_t lefts[4] = {5, 5 + 168 + 27, 5 + 2 * (168 + 27), derecha};
    for (int32_t i = 0; i < 4; ++i) {
        TImageButton* b = diagnosis::crearBotonOpcion(panelBotones_, QStringLiteral("RoundButton_Opc%1").arg(i + 1), lefts[i], info);
        const int32_t n = i + 1;
        // Press and release are handled apart because a classic option runs from one to the other.
        // n is captured by value, as the loop variable is gone when the handler runs.
        b->OnMouseDown = [this, n](QObject*, Qt::MouseButton boton, Qt::KeyboardModifiers, int, int) {
            if (boton == Qt::LeftButton)
                RoundButton_OpcMouseDown(n);
        };
        b->OnMouseUp = [this, n](QObject*, Qt::MouseButton boton, Qt::KeyboardModifiers, int, int) {
            if (boton == Qt::LeftButton)
                RoundButton_OpcMouseUp(n);
        };
        opc_[size_t(i)] = b;
    }
    forms::setAnchors(opc_[3], forms::akTop | forms::akRight);
    // Starts at the same left edge as the fourth option, so the two must not show together.
    // disponer keeps to this: it shows this button for code 2 only, where options 3 and 4 are
    // hidden.
    botonEje_ = diagnosis::crearBotonOpcion(panelBotones_, QStringLiteral("RoundButton_CambiarEje"), derecha, info);
    forms::setAnchors(botonEje_, forms::akTop | forms::akRight);
    botonEje_->OnClick = [this](QObject*) { RoundButton_CambiarEjeClick(); };
    botonEje_->setCaption(diagnosis::mensajeInteraccion(QStringLiteral("Etiqueta_CambiarEje")));
    forms::gestionarDisposicion(panelBotones_, [this] { Panel_BotonesInteractivosResize(); });
    forms::setVisiblePropio(panelBotones_, false);

    crearAreas();
    // The page's grid of the measured values that are not drawn and the instruments' panel, in the values'
    // header; both hidden until a page is built.
    gridMedidos_ = new TAdvListGrid(valores_.header);
    gridMedidos_->setObjectName(QStringLiteral("AdvListGrid_Medidos"));
    gridMedidos_->setGeometry(1, 1, width() - 16, 0);
    TFrame_ConsultarValores::configurarEstiloGridValores(*gridMedidos_);
    gridMedidos_->setFixedRowHeight(56);
    gridMedidos_->setFixedRows(1);
    anadirColumnasMedidos(*gridMedidos_);
    gridMedidos_->setVisible(false);
    roundInstrumentos_ = new TRoundPanel(valores_.header);
    roundInstrumentos_->setObjectName(QStringLiteral("RoundPanel_Instrumentos"));
    roundInstrumentos_->setGeometry(1, 1, width() - 16, 0);
    roundInstrumentos_->setVisible(false);

    // The graph page lies over the screen; hidden until a page is built.
    panelGrafica_ = new forms::TPanel(this);
    panelGrafica_->setObjectName(QStringLiteral("Panel_Grafica"));
    panelGrafica_->setColor(uint32_t(info.color));
    panelGrafica_->setGeometry(0, 0, width(), kAltoGraficaSinTitulo);
    forms::setAnchors(panelGrafica_, forms::akLeft | forms::akTop | forms::akRight);
    headerGrafica_ = new THeaderPanel(panelGrafica_);
    headerGrafica_->setObjectName(QStringLiteral("HeaderPanel_Grafica"));
    headerGrafica_->setBorderColor(info.colorGray60);
    headerGrafica_->setGeometry(0, 0, width(), kAltoGraficaSinTitulo);
    // One base name gives the four pictures of a button: "BTNRW" loads BTNRW, BTNRWOver, BTNRWDown
    // and BTNRWDis. The buttons sit 59 pixels from the right edge and start hidden.
    auto reproductor = [&](const char* nombre, int32_t top, const QString& base) {
        auto* b = new TImageButton(headerGrafica_);
        b->setObjectName(QLatin1String(nombre));
        b->setStyle(Unit_ImageButton::rbImagen);
        b->setGeometry(width() - 59, top, 40, 40);
        forms::setAnchors(b, forms::akRight);
        b->setBackground(diagnosis::imagen(base));
        b->setBackgroundOver(diagnosis::imagen(base + QStringLiteral("Over")));
        b->setBackgroundDown(diagnosis::imagen(base + QStringLiteral("Down")));
        b->setBackgroundDisabled(diagnosis::imagen(base + QStringLiteral("Dis")));
        b->setVisible(false);
        return b;
    };
    // FF shows the rewind pictures and replays backwards, REW the forward ones, as the layout has them.
    botonFF_ = reproductor("ImageButton_FF", 73, QStringLiteral("BTNRW"));
    botonSTOP_ = reproductor("ImageButton_STOP", 113, QStringLiteral("BTNPausa"));
    botonREW_ = reproductor("ImageButton_REW", 154, QStringLiteral("BTNFF"));
    timerGrafica_ = new QTimer(this);
    timerGrafica_->setObjectName(QStringLiteral("Timer_Grafica"));
    timerGrafica_->setInterval(100);
    connect(timerGrafica_, &QTimer::timeout, this, [this] { graficaPaso_->tickReplay(); });
    // Replay lasts as long as the button is held: the press sets the direction and starts the 100
    // ms timer, whose ticks call tickReplay. The release stops the timer before soltarReplay, so
    // no tick follows the end of the replay.
    auto replay = [this](TImageButton* b, grafica::TEstadoGrafica estado) {
        b->OnMouseDown = [this, estado](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
            graficaPaso_->pulsarReplay(estado);
            timerGrafica_->start();
        };
        b->OnMouseUp = [this](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
            timerGrafica_->stop();
            graficaPaso_->soltarReplay();
        };
    };
    replay(botonFF_, grafica::egREW);
    replay(botonREW_, grafica::egFF);
    botonSTOP_->OnClick = [this](QObject*) { graficaPaso_->pulsarBotonSTOP(); };
    forms::gestionarDisposicion(headerGrafica_);
    forms::gestionarDisposicion(panelGrafica_);
    panelGrafica_->setVisible(false);

    // The page object works on widgets this frame has made, so it is created after them. The
    // window is passed as a function, which lets it be looked up when needed instead of being
    // fixed during construction.
    TComponentesGraficaPaso partes;
    partes.frame = this;
    partes.panelGrafica = panelGrafica_;
    partes.headerGrafica = headerGrafica_;
    partes.botonREW = botonREW_;
    partes.botonFF = botonFF_;
    partes.botonSTOP = botonSTOP_;
    partes.gridMedidos = gridMedidos_;
    partes.roundInstrumentos = roundInstrumentos_;
    partes.panelContValores = valores_.cont;
    partes.headerValores = valores_.header;
    partes.panelesMensaje = {mensaje_.panel, nullptr, nullptr};
    partes.barraBotones = panelBotones_;
    partes.conVentana([this] { return ventana(); });
    graficaPaso_ = std::make_unique<TGraficaPaso>(std::move(partes));

    forms::setVisiblePropio(mensaje_.panel, false);
    // Has to come last: FrameResize, hooked up here, touches the message, the values, the grid,
    // the instruments and the graph page, so they must exist by then.
    terminarConstruccion([this] { FrameResize(); });
}

TFrame_Interaccion::~TFrame_Interaccion() = default;

// Options count from 1 and opc_ from 0: 1 gives opc_[0], 4 gives opc_[3], while 0 or 5 gives null.
TImageButton* TFrame_Interaccion::botonOpc(int32_t n) const
{
    return n >= 1 && n <= 4 ? opc_[size_t(n - 1)] : nullptr;
}

// --- First display.

void TFrame_Interaccion::ponerTeclasFuncion()
{
    static const char* const kTeclas[] = {"F5", "F6", "F7", "F8"};
    for (size_t i = 0; i < 4; ++i)
        opc_[i]->setFunctionCaption(QLatin1String(kTeclas[i]));
    // Asks isHidden and not isVisible, because isVisible is also false while a parent is hidden,
    // and the bar or the frame may not be showing yet. With options 3 and 4 in use F7 and F8 are
    // taken, so the extra button gets F9; otherwise it takes over F7.
    const bool cuatro = !opc_[2]->isHidden() && !opc_[3]->isHidden();
    botonEje_->setFunctionCaption(cuatro ? QStringLiteral("F9") : QStringLiteral("F7"));
}

// Brings the frame back to its starting state before either loader shows anything. ayudaAccion_ is
// remembered because disponerPantalla needs it later to enable the help button again. Setting sem_
// to 0 drops a press left over from the step before, which would otherwise block that option.
void TFrame_Interaccion::prepararCarga()
{
    resetearFrame();
    IGestionAyudaPtr ayuda = gestionAyuda();
    ayudaAccion_ = ayuda && ayuda->existeAyudaAccion();
    if (TVentanaPrincipal* v = ventana())
        v->setComponenteHabilitado(QStringLiteral("RoundButton_Help"), ayudaAccion_);
    if (IFormularioPrincipalPtr f = formularioPrincipal())
        f->habilitarBotonSwitch();
    for (TImageButton* b : opc_)
        b->UpButton();
    botonEje_->UpButton();
    sem_.fill(0);
}

void TFrame_Interaccion::enfocarContinuar()
{
    if (TVentanaPrincipal* v = ventana())
        if (QWidget* c = v->componente(QStringLiteral("RoundButton_Continue")); c && c->isEnabled() && c->isVisible())
            c->setFocus();
}

// The function keys are set after mostrarInformacion, since that call settles which option buttons
// are visible and the captions depend on it. The result is 1 whatever happened inside, so it does
// not tell a caller whether values were shown.
int32_t TFrame_Interaccion::cargarFrame()
{
    diagnosis::sinExcepciones([&] {
        prepararCarga();
        mostrarInformacion();
        ponerTeclasFuncion();
        enfocarContinuar();
    });
    return 1;
}

void TFrame_Interaccion::cargarFrame_DATA_COM(const TPasoPtr& paso)
{
    diagnosis::sinExcepciones([&] {
        prepararCarga();
        // Forces mostrarMensajePaso to write the text, even when the window already holds this
        // step's code as the current one. It must be set before the display call, which reads it.
        codigoPasoMostrado_ = -1;
        mostrarInformacion_DATA_COM(paso);
        ponerTeclasFuncion();
        if (opc_[0]->isVisible())
            opc_[0]->setFocus();
        else
            enfocarContinuar();
    });
}

// --- Layout.

void TFrame_Interaccion::disponerPantalla()
{
    if (IFormularioPrincipalPtr f = formularioPrincipal())
        f->habilitarAceptar_Cancelar(true, true);
    if (ayudaAccion_)
        if (TVentanaPrincipal* v = ventana())
            v->setComponenteHabilitado(QStringLiteral("RoundButton_Help"), true);
    if (IFormularioPrincipalPtr f = formularioPrincipal())
        f->habilitarBotonSwitch();
}

// Arranges the areas and buttons for a layout without filling in values. tipoGrafico_ is stored
// before the range check, so an unknown layout is kept too, and the display switches then show
// nothing for it. paso is read only on the DATA_COM road; the classic caller passes null.
void TFrame_Interaccion::disponer(int32_t tipoGrafico, bool clasica, const TPasoPtr& paso)
{
    tipoGrafico_ = tipoGrafico;
    if (tipoGrafico < 1 || tipoGrafico > 3)
        return;
    diagnosis::sinExcepciones([&] {
        disponerPantalla();
        // A page built for the step before goes; an open mode builds it again at the next delivery.
        graficaPaso_->liberarPagina();
        // Layout 2 is the message alone: it takes the whole client area, and the early return
        // leaves the option buttons as they were, hidden with their bar.
        if (tipoGrafico == 2) {
            forms::setAlign(mensaje_.panel, forms::alClient);
            forms::setVisiblePropio(valores_.panel, false);
            forms::setVisiblePropio(panelBotones_, false);
            forms::realinear(this);
            return;
        }
        forms::setAlign(mensaje_.panel, forms::alTop);
        // Layout 1 also undoes the extra height that a long message in layout 3 may have given the
        // panel, so the next message starts from the standard height.
        if (tipoGrafico == 1) {
            mensaje_.panel->resize(mensaje_.panel->width(), diagnosis::kAltoMensajeInteraccion);
            forms::setVisiblePropio(mensaje_.panel, false);
        }
        if (clasica) {
            // The classic road's buttons by the reply's interactivity code.
            if (const int32_t codigo = diagnosis::interactividadClasica(); codigo >= 1 && codigo <= 3) {
                // Code 1 leaves options 1 and 2, code 2 adds botonEje_ to them, and code 3 shows
                // the four options without it. Any other code changes no button here.
                forms::setVisiblePropio(opc_[2], codigo == 3);
                forms::setVisiblePropio(opc_[3], codigo == 3);
                forms::setVisiblePropio(botonEje_, codigo == 2);
            }
        } else if (const int32_t botones = diagnosis::numeroBotonesPaso(paso); botones == 2 || botones == 4) {
            forms::setVisiblePropio(opc_[2], botones == 4);
            forms::setVisiblePropio(opc_[3], botones == 4);
            forms::setVisiblePropio(botonEje_, false);
        }
        forms::setVisiblePropio(panelBotones_, true);
        forms::realinear(this);
    });
}

void TFrame_Interaccion::configurarTipoGrafico(int32_t tipoGrafico)
{
    disponer(tipoGrafico, true, nullptr);
}

void TFrame_Interaccion::configurarTipoGrafico_DATA_COM(int32_t tipoGrafico, const TPasoPtr& paso)
{
    disponer(tipoGrafico, false, paso);
}

// --- Showing a delivery.

void TFrame_Interaccion::mostrarInformacion()
{
    mostrarInformacionClasica([this] { mostrarValores(nullptr); });
}

void TFrame_Interaccion::mostrarInformacion_DATA_COM(const TPasoPtr& paso)
{
    diagnosis::conError101([&] {
        pasoActual_ = paso;
        // An open graph page takes the delivery over completely. pasoActual_ is set before this,
        // so closing the page or reading its values works with the newest step;
        // codigoPasoMostrado_ stays as it was, because no message is written on this path.
        if (graficaPaso_->modo() != TTipoGraficaMedida::tgmNONE) {
            mostrarValoresMedidos_DATA_COM(paso, paso ? paso->getMedidasPaso() : nullptr);
            return;
        }
        switch (tipoGrafico_) {
        case 1: mostrarValores(paso); break;
        case 2:
        case 3:
            mostrarValores(paso);
            mostrarMensajePaso(paso);
            forms::setVisiblePropio(mensaje_.panel, true);
            break;
        default: break;
        }
        // Noted only after the message was handled: mostrarMensajePaso compares against the value
        // from the delivery before.
        if (paso)
            codigoPasoMostrado_ = paso->getCodPaso();
        forms::realinear(this);
    });
}

// A null step means the classic road here, so a DATA_COM delivery without a step is also treated
// as classic. construidos_ chooses between building the stack and refreshing it; whatever calls
// liberarPanelesValores therefore causes a rebuild at the next delivery.
void TFrame_Interaccion::mostrarValores(const TPasoPtr& paso)
{
    const bool clasica = !paso;
    forms::realinear(this);
    diagnosis::colocarAreaValores(valores_);
    if (construidos_)
        clasica ? actualizarInformacion() : actualizarInformacion_DATA_COM(paso);
    else
        clasica ? cargarInformacion() : cargarInformacion_DATA_COM(paso);
    // An empty stack has height 0 and stays hidden, which leaves its room to the message.
    if (!valores_.panel->isVisible() && valores_.cont->height() > 0)
        forms::setVisiblePropio(valores_.panel, true);
}

void TFrame_Interaccion::mostrarMensajePaso(const TPasoPtr& paso)
{
    if (!paso)
        return;
    TVentanaPrincipal* v = ventana();
    const int32_t codigoActual = v ? v->codigoPasoActual : codigoPasoMostrado_;
    // The text is written for a new step or on the first display after a load. On repeated
    // deliveries of the same step it is rewritten only if its label has variables, since then the
    // text can change while the step stays the same. Without a window the code shown last is
    // compared instead.
    const bool nuevo = paso->getCodPaso() != codigoActual || codigoPasoMostrado_ == -1;
    const TEtiquetaDesarrolloPtr e = paso->getEtiquetaDesarrollo();
    if (nuevo || (e && e->getNumeroVariables() >= 1))
        escribirMensajeInformativo(diagnosis::textoEtiquetasPaso(paso), false, false, 3, 13, 2, 2);
}

void TFrame_Interaccion::sinPanelesMensajeCompleto()
{
    forms::setAlign(mensaje_.panel, forms::alClient);
    forms::setVisiblePropio(valores_.panel, false);
}

void TFrame_Interaccion::cargarInformacion()
{
    const int32_t usadas = configurarBotonesInteractivos();
    // The first labels are button captions, and layout 3 skips one more before the values. With
    // code 3 in layout 3 labels 0 to 3 go to the buttons, label 4 is skipped and the panels start
    // at label 5; with code 1 in layout 1 they start at label 2.
    const int32_t primera = usadas + (tipoGrafico_ == 3 ? 1 : 0);
    construirPanelesClasicos(primera);
    if (paneles_.empty())
        sinPanelesMensajeCompleto();
}

void TFrame_Interaccion::actualizarInformacion()
{
    // The panel of the chosen option keeps the caption of the button pressed.
    for (size_t i = 0; i < paneles_.size(); ++i)
        if (int32_t(i) != panelRaya_)
            paneles_[i]->actualizarDato();
}

void TFrame_Interaccion::cargarInformacion_DATA_COM(const TPasoPtr& paso)
{
    const TListaPtr M = paso ? paso->getMedidasPaso() : nullptr;
    const TListaPtr C = paso ? paso->getColeccionesPaso() : nullptr;
    const int32_t nM = diagnosis::numeroElementos(M);
    const int32_t nC = diagnosis::numeroElementos(C);
    // A single measurement with help is enough to switch the whole list to the panel form that
    // takes a help id, so rows with and without help are built the same way.
    bool ayuda = false;
    for (int32_t i = 0; i < nM; ++i)
        if (auto m = M->getElemento<TMedidaDataCom>(i); m && m->getIdAyuda() > 0)
            ayuda = true;
    configurarBotonesInteractivos_DATA_COM(paso);
    valores_.scroll->verticalScrollBar()->setValue(0);
    valores_.cont->resize(valores_.cont->width(), (nM + nC) * diagnosis::kAltoFilaInteraccion);
    const int32_t W = diagnosis::anchoContenedor(valores_);
    valores_.cont->resize(W, (nM + nC) * diagnosis::kAltoFilaInteraccion);
    // Collections come first and measurements follow. With 2 collections and 3 measurements the
    // stack is 5 rows high: rows 0 and 1 hold the collections, rows 2 to 4 the measurements.
    // actualizarInformacion_DATA_COM relies on this order to find the element of a panel.
    for (int32_t r = 0; r < nC; ++r) {
        TPanel_Interaccion* p = diagnosis::crearPanelInteraccion(valores_.cont, W, r);
        auto c = C->getElemento<TColeccion>(r);
        p->setObject(c);
        p->actualizarDatoColeccion_DATA_COM(c.get());
        paneles_.push_back(p);
    }
    for (int32_t i = 0; i < nM; ++i) {
        auto m = M->getElemento<TMedidaDataCom>(i);
        // m is tested as well as ayuda because its ids are read here; a null element gets the
        // plain panel, so the row numbers after it stay right.
        TPanel_Interaccion* p = ayuda && m ? diagnosis::crearPanelInteraccion(valores_.cont, W, nC + i, m->getIdAyuda(), m->getId())
                                           : diagnosis::crearPanelInteraccion(valores_.cont, W, nC + i);
        p->setObject(m);
        p->actualizarDato_DATA_COM(m.get());
        paneles_.push_back(p);
    }
    construidos_ = true;
    if (nM == 0) {
        // Collections without measurements: the message takes the top at its height and the panels the
        // rest; with nothing at all the message fills the screen.
        if (nC == 0) {
            sinPanelesMensajeCompleto();
        } else {
            forms::setAlign(mensaje_.panel, forms::alTop);
            forms::setVisiblePropio(valores_.panel, true);
        }
    }
    panelRaya_ = diagnosis::buscarPanelRaya(paneles_);
}

void TFrame_Interaccion::actualizarInformacion_DATA_COM(const TPasoPtr& paso)
{
    const TListaPtr M = paso ? paso->getMedidasPaso() : nullptr;
    const TListaPtr C = paso ? paso->getColeccionesPaso() : nullptr;
    const int32_t nM = diagnosis::numeroElementos(M);
    const int32_t nC = diagnosis::numeroElementos(C);
    // A delivery without elements leaves the last values on the screen instead of clearing them.
    if (nM == 0 && nC == 0)
        return;
    // Walks the panels that exist and adds none: elements beyond them are not shown, and panels
    // beyond the lists keep their old value. With nC = 2, panel 1 takes collection 1 and panel 3
    // takes measurement 3 - 2 = 1. The object is set again because each delivery may bring new
    // ones.
    for (size_t i = 0; i < paneles_.size(); ++i) {
        const int32_t k = int32_t(i);
        if (k < nC) {
            auto c = C->getElemento<TColeccion>(k);
            paneles_[i]->setObject(c);
            paneles_[i]->actualizarDatoColeccion_DATA_COM(c.get());
        } else if (nM > 0 && k - nC < nM) {
            auto m = M->getElemento<TMedidaDataCom>(k - nC);
            paneles_[i]->setObject(m);
            paneles_[i]->actualizarDato_DATA_COM(m.get());
        }
    }
}

// --- Option buttons.

int32_t TFrame_Interaccion::configurarBotonesInteractivos()
{
    // The return value is the number of labels used up as captions (2, 4 or 0), from which
    // cargarInformacion works out the first value label. Codes 1 and 2 are alike here; the button
    // that tells them apart is handled in disponer. A missing label gives an empty caption.
    const int32_t codigo = diagnosis::interactividadClasica();
    auto etiqueta = [&](int32_t i) { return displaylib::etiquetaClasica(i).value_or(QString()); };
    if (codigo == 1 || codigo == 2) {
        opc_[0]->setCaption(etiqueta(0));
        opc_[1]->setCaption(etiqueta(1));
        forms::setVisiblePropio(opc_[0], true);
        forms::setVisiblePropio(opc_[1], true);
        forms::setVisiblePropio(opc_[2], false);
        forms::setVisiblePropio(opc_[3], false);
        ajustarTextoBotonesInteractivos();
        return 2;
    }
    if (codigo == 3) {
        for (int32_t i = 0; i < 4; ++i) {
            opc_[size_t(i)]->setCaption(etiqueta(i));
            forms::setVisiblePropio(opc_[size_t(i)], true);
        }
        ajustarTextoBotonesInteractivos();
        return 4;
    }
    return 0;
}

void TFrame_Interaccion::configurarBotonesInteractivos_DATA_COM(const TPasoPtr& paso)
{
    forms::setVisiblePropio(botonEje_, false);
    const int32_t n = diagnosis::numeroBotonesPaso(paso);
    const QStringList textos = diagnosis::textosBotonesPaso(paso);
    if (n < 1 || n > 4)
        return;
    // value(i) yields an empty string when there are fewer texts than buttons, where at(i) would
    // go out of range.
    for (int32_t i = 0; i < n; ++i)
        opc_[size_t(i)]->setCaption(textos.value(i));
    // Starts at 1, so the visibility of the first option is not touched. With n = 3 options 2 and
    // 3 show and option 4 hides, a count that disponer leaves alone, as it deals only with 2 and
    // 4.
    for (int32_t i = 1; i < 4; ++i)
        forms::setVisiblePropio(opc_[size_t(i)], i < n);
    ajustarTextoBotonesInteractivos();
}

void TFrame_Interaccion::ajustarTextoBotonesInteractivos()
{
    diagnosis::ajustarTextoBotonesOpcion({opc_.begin(), opc_.end()});
}

void TFrame_Interaccion::Panel_BotonesInteractivosResize()
{
    const int32_t W = panelBotones_->width();
    TImageButton* o1 = opc_[0];
    TImageButton* o2 = opc_[1];
    TImageButton* o3 = opc_[2];
    TImageButton* o4 = opc_[3];
    // Spreads options 2 and 3 evenly between the outer two, whose places stay fixed; option 4's
    // width stands in for option 1's. For W = 788, widths of 168 and edges at 5 and 615, the sum
    // is 5 + 168 + 173 + 168 + 168 = 682, so G = 106 / 3 = 35. Option 2 then moves to 208 and
    // option 3 to 411, and the rounding leaves 36 before option 4.
    const int32_t G = (W - (o1->x() + o4->width() + W - o4->x() + o2->width() + o3->width())) / 3;
    o2->move(o1->x() + o4->width() + G, o2->y());
    o3->move(o2->x() + o2->width() + G, o3->y());
}

void TFrame_Interaccion::RoundButton_OpcMouseDown(int32_t n)
{
    if (n < 1 || n > 4)
        return;
    if (!rutaClasica()) {
        // The engine's interaction number is the option number plus 2, so options 1 to 4 send 3 to
        // 6. The press is the whole action on this road; the release handler returns without doing
        // anything.
        diagnosis::motorInteraccion().realizarInteraccion(n + 2, QByteArray());
        return;
    }
    // sem_ holds the state of each option: 0 idle, 1 start request running, 2 started, 3 ended, 4
    // released during the start request, 5 end request running. A normal press and release goes 0,
    // 1, 2, 5, 3. A new press counts only from 0 or 3, so a start is not sent twice without an end
    // between. s is a reference because the release handler can change the same entry while the
    // start call is still running.
    int32_t& s = sem_[size_t(n - 1)];
    if (s != 0 && s != 3)
        return;
    s = 1;
    if (comunicacion::TFComunicacionPtr com = comunicacion::fComunicacionClasica())
        com->inicioOpcInteractiva(n);
    diagnosis::escribirPanelRaya(paneles_, panelRaya_, opc_[size_t(n - 1)]->Caption());
    if (s == 4) {
        // Released while the start request was on its way: the release is handled now.
        s = 2;
        RoundButton_OpcMouseUp(n);
    } else {
        s = 2;
    }
}

void TFrame_Interaccion::RoundButton_OpcMouseUp(int32_t n)
{
    if (n < 1 || n > 4 || !rutaClasica())
        return;
    int32_t& s = sem_[size_t(n - 1)];
    // Sends the end only for an option whose start has finished. During state 1 the release is
    // just noted as 4, and the press handler calls back here once its request returns, so the end
    // request always follows the start. In other states the release is ignored.
    if (s == 2) {
        s = 5;
        if (comunicacion::TFComunicacionPtr com = comunicacion::fComunicacionClasica())
            com->finOpcInteractiva(n);
        s = 3;
    } else if (s == 1) {
        s = 4;
    }
}

void TFrame_Interaccion::RoundButton_CambiarEjeClick()
{
    if (comunicacion::TFComunicacionPtr com = comunicacion::fComunicacionClasica())
        com->cambiarEje();
}

void TFrame_Interaccion::setBotonHabilitado(TBotonInteraccion boton, bool habilitado)
{
    TImageButton* b = nullptr;
    switch (boton) {
    case TBotonInteraccion::RoundButton_Opc1: b = opc_[0]; break;
    case TBotonInteraccion::RoundButton_Opc2: b = opc_[1]; break;
    case TBotonInteraccion::RoundButton_Opc3: b = opc_[2]; break;
    case TBotonInteraccion::RoundButton_Opc4: b = opc_[3]; break;
    case TBotonInteraccion::RoundButton_CambiarEje: b = botonEje_; break;
    }
    if (b)
        b->setEnabled(habilitado);
}

// --- Message box.

void TFrame_Interaccion::escribirMensajeInformativo(const QString& texto, bool negrita, bool subrayado,
                                                    int32_t alineacion, int32_t tamLetra, int32_t colorLetra,
                                                    int32_t formaEscribir)
{
    diagnosis::sinExcepciones([&] {
        escribirEnMensaje(texto.trimmed(), negrita, subrayado, alineacion, tamLetra, colorLetra, formaEscribir);
        // The height depends on the text just written, so this has to follow the write.
        ajustarMensajeInformativo();
        mensaje_.richEdit->viewport()->update();
    });
}

void TFrame_Interaccion::ajustarMensajeInformativo()
{
    if (tipoGrafico_ != 3)
        return;
    const int32_t n = mensaje_.richEdit->document()->lineCount();
    const int32_t h = TUtilsTexto::altoTexto(mensaje_.richEdit->font());
    // Adds one text height for each line from the fourth on and stops at seven, so a long text
    // cannot push the values off the screen. Up to 3 lines add nothing, 6 lines add 3 * h, 9 lines
    // add 6 * h, and 10 or more add 7 * h.
    const int32_t e = n < 4 ? 0 : (n >= 10 ? 7 * h : (n - 3) * h);
    mensaje_.panel->resize(mensaje_.panel->width(), diagnosis::kAltoMensajeInteraccion + e);
    forms::realinear(this);
}

// --- Lock, Continue and Back.

void TFrame_Interaccion::bloquear(bool bloqueo)
{
    diagnosis::bloquearBotonesVentana(ventana(), bloqueo, estadoBotones_, true);
}

// Continue. The DATA_COM road passes the decision to the engine; the classic one waits for a
// running interaction before it talks to the facade, and does nothing without one.
void TFrame_Interaccion::siguiente()
{
    if (!rutaClasica()) {
        diagnosis::motorInteraccion().validarPaso(diagnosis::extraTestVentana());
        return;
    }
    diagnosis::esperaInteraccion();
    comunicacion::TFComunicacionPtr com = comunicacion::fComunicacionClasica();
    if (!com)
        return;
    // While an ECU reset is active and the check gives -1, Continue serves to confirm the
    // switch-on and not to validate. It returns whether or not the confirmation worked, so the
    // step is left only by a later Continue.
    if (com->estaActivoReseteoECU() && com->getCheckSWITCH_ON() == -1) {
        if (!com->confirmarSWITCH_ON())
            diagnosis::reportarErrorComunicacion(diagnosis::kErrorReactivarInteraccion);
        return;
    }
    // The real-time values are stopped before the step is validated, as anterior also does before
    // it cancels.
    com->pararValoresTpoReal();
    com->validar();
}

void TFrame_Interaccion::anterior()
{
    if (!rutaClasica()) {
        diagnosis::motorInteraccion().cancelarPaso(diagnosis::extraTestVentana());
        return;
    }
    diagnosis::esperaInteraccion();
    if (comunicacion::TFComunicacionPtr com = comunicacion::fComunicacionClasica()) {
        com->pararValoresTpoReal();
        com->cancelar();
    }
}

// --- Graph page.

TTipoGraficaMedida TFrame_Interaccion::tipoGraficaMedida() const
{
    return graficaPaso_->modo();
}

void TFrame_Interaccion::visualizarInstrumentosVirtuales()
{
    // Opens the mode of the step's first measurement meant for a curve, a bar or an instrument (a step
    // without one changes nothing), or closes the open page, giving Continue, Back and Switch back.
    if (graficaPaso_->modo() != TTipoGraficaMedida::tgmNONE)
        timerGrafica_->stop();
    // conmutar both opens and closes, so the mode is read again afterwards to learn which it was.
    // The replay timer is stopped beforehand, as its ticks work on the page that is about to go.
    diagnosis::sinExcepciones([&] { graficaPaso_->conmutar(pasoActual_); });
    if (graficaPaso_->modo() == TTipoGraficaMedida::tgmNONE)
        forms::realinear(this);
}

// Freeing the panels clears construidos_, which is what makes mostrarValores build them again once
// the mode is back to none. It is done only before the page is built; later deliveries just
// refresh the page.
void TFrame_Interaccion::mostrarValoresMedidos_DATA_COM(const TPasoPtr& paso, const TListaPtr& listaMedidas)
{
    // The page takes the values' room: the value panels go, and come back at the first delivery after it.
    if (!graficaPaso_->construida())
        liberarPanelesValores();
    graficaPaso_->mostrarGraficaPaso_DATA_COM(paso, listaMedidas);
}

// --- Reset, resize and the host texts.

void TFrame_Interaccion::resetearFrame()
{
    diagnosis::sinExcepciones([&] {
        liberarPanelesValores();
        // Stopped before the page is freed, so that a replay button still held down cannot tick on
        // a page that is gone.
        timerGrafica_->stop();
        graficaPaso_->liberarPagina();
    });
}

void TFrame_Interaccion::FrameResize()
{
    // Runs first because the grid and the instruments take their width from the values' header,
    // which this call lays out.
    redimensionarValores();
    if (graficaPaso_) {
        // The page's grid and instruments as wide as the values' header.
        const int32_t ancho = std::max(0, valores_.header->width() - 2);
        gridMedidos_->resize(ancho, gridMedidos_->height());
        roundInstrumentos_->resize(ancho, roundInstrumentos_->height());
        panelGrafica_->resize(width(), panelGrafica_->height());
        graficaPaso_->redimensionarGraficaPaso();
    }
    // Comes after the new width is in place, since the message may need another height then.
    ajustarMensajeInformativo();
    mensaje_.richEdit->viewport()->update();
    update();
}

QString TFrame_Interaccion::obtenerValores()
{
    // Layout 2 shows no values, so the host gets an empty string. While a graph page is open the
    // value panels are freed, and the list built from them is empty too.
    if (tipoGrafico_ != 1 && tipoGrafico_ != 3)
        return QString();
    QList<QStringList> entradas;
    for (TPanel_Interaccion* p : paneles_)
        entradas << QStringList{p->getNombre(), p->getValor().trimmed()};
    return diagnosis::textoHost(entradas);
}

void TFrame_Interaccion::obtenerValoresPaso(const TPasoResumenPtr& paso)
{
    if (!paso)
        return;
    diagnosis::sinExcepciones([&] {
        paso->setStyle(TPasoStyle::psPaneles);
        if (tipoGrafico_ < 1 || tipoGrafico_ > 3)
            return;
        // Layouts 2 and 3 have a message. It goes into the summary with its header caption, and a
        // blank one is left out so that no caption stands without text.
        if (tipoGrafico_ != 1)
            if (const QString t = mensaje_.richEdit->toPlainText(); !t.trimmed().isEmpty()) {
                paso->setCabText(mensaje_.header->Caption());
                paso->setText(t);
            }
        const bool conGrafica = paso->getGrafica() != nullptr;
        const TListaPtr M = pasoActual_ ? pasoActual_->getMedidasPaso() : nullptr;
        for (size_t i = 0; i < paneles_.size(); ++i) {
            if (conGrafica && int32_t(i) < diagnosis::numeroElementos(M))
                if (auto m = M->getElemento<TMedidaDataCom>(int32_t(i))) {
                    const int32_t r = m->getIdRepresentacion();
                    if (r == 4 || r == 5)
                        continue;
                }
            paso->addMedida(paneles_[i]->getNombre(), paneles_[i]->getValor(), QString(), QString());
        }
        // With the page open paneles_ is empty, so the values come from the page's own panels.
        // They are left out when the summary already carries the graph.
        if (!conGrafica)
            for (TPanel_MedidaGrafica* p : graficaPaso_->pagina().paneles)
                paso->addMedida(p->getNombre(), p->getValor(), QString(), QString());
    });
}

// --- Registration.

void registrarFrame_Interaccion()
{
    // The check allows repeated calls: the static initialiser below and an explicit call from
    // elsewhere may both run, and the class is still registered once.
    if (!TRegistroFrames::registrada(QLatin1String(TFrame_Interaccion::kClase)))
        TRegistroFrames::registrar(QLatin1String(TFrame_Interaccion::kClase),
                                   [](QWidget* owner) -> TFrameBase* { return new TFrame_Interaccion(owner); });
}

namespace {
// Registers the frame while the program's static objects are set up. The constant exists only to
// run the lambda; its value is not read.
const bool kRegistradoInteraccion = [] {
    registrarFrame_Interaccion();
    return true;
}();
} // namespace

} // namespace korvex
