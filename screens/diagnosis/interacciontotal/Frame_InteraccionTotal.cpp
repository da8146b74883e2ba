/*
 * Shows one question over the whole frame, with a message, a stack of value panels and up to two
 * answer buttons, on the classic or the runtime road. A load clears the previous panels, disables
 * Continue and fills the areas. On the runtime road the layout number is set before the values are
 * shown, because the display switches on it. mostrarValores builds the panels at the first call
 * and refreshes them at later ones, until resetearFrame clears them. The click, Continue and Back
 * handlers ask rutaClasica() for their road; on the classic one opcSelect_ carries the clicked
 * answer to Continue.
 */
#include "screens/diagnosis/interacciontotal/Frame_InteraccionTotal.h"

#include "screens/diagnosis/interaccion/MotorInteraccion.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "communication/errors/ErrorComunicacion.h"
#include "communication/facade/FComunicacion.h"
#include "communication/wait/GestionEspera.h"
#include "controls/buttons/Unit_ImageButton.h"
#include "controls/panels/HeaderPanel.h"
#include "foundation/types/FComunicacion.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "mainwindow/form/RegistroFrames.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/services/FormularioPrincipal.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>

namespace korvex {

using Unit_ImageButton::TImageButton;


TFrame_InteraccionTotal::TFrame_InteraccionTotal(QWidget* owner)
    : TFrameInteraccionComun(QLatin1String(kClase), owner)
{
    const TInforAplicacion& info = info_;
    // The buttons are 168 wide, so option 1 covers 5 to 173 and option 2 starts 5 pixels further,
    // at 178. Panel_BotonesInteractivosResize moves option 2 once the panel has its width.
    opc1_ = diagnosis::crearBotonOpcion(panelBotones_, QStringLiteral("RoundButton_Opc1"), 5, info);
    opc2_ = diagnosis::crearBotonOpcion(panelBotones_, QStringLiteral("RoundButton_Opc2"), 178, info);
    opc1_->OnClick = [this](QObject*) { RoundButton_Opc1Click(); };
    opc2_->OnClick = [this](QObject*) { RoundButton_Opc2Click(); };
    forms::gestionarDisposicion(panelBotones_, [this] { Panel_BotonesInteractivosResize(); });

    crearAreas();
    // The timer is a child of the frame and goes with it, so a pending timeout can't reach a
    // deleted frame. A second click within the 400 ms restarts the pause instead of queuing
    // another reading.
    timerOpc2_ = new QTimer(this);
    timerOpc2_->setObjectName(QStringLiteral("Timer_Opc2"));
    timerOpc2_->setSingleShot(true);
    timerOpc2_->setInterval(kEsperaOpc2Ms);
    connect(timerOpc2_, &QTimer::timeout, this, [this] { Timer_Opc2Timer(); });

    terminarConstruccion([this] { FrameResize(); });
}

TFrame_InteraccionTotal::~TFrame_InteraccionTotal() = default;

// --- First display.

namespace {
// Takes Help and the switch button out of use together with Continue. A frame that lies in no
// window passes null, and nothing is done.
void continuarDeshabilitado(TVentanaPrincipal* v)
{
    if (!v)
        return;
    for (const char* b : {"RoundButton_Continue", "RoundButton_Help", "ImageButton_Switch"})
        v->setComponenteHabilitado(QLatin1String(b), false);
}
} // namespace

// Classic load. The old panels go before mostrarInformacion runs, because mostrarValores would
// otherwise refresh the panels of the previous question instead of building new ones.
int32_t TFrame_InteraccionTotal::cargarFrame()
{
    diagnosis::sinExcepciones([&] {
        forms::setVisiblePropio(opc1_, true);
        forms::setVisiblePropio(opc2_, true);
        resetearFrame();
        continuarDeshabilitado(ventana());
        mostrarInformacion();
    });
    return 1;
}

void TFrame_InteraccionTotal::cargarFrame_DATA_COM(const TPasoPtr& paso)
{
    diagnosis::sinExcepciones([&] {
        pasoActual_ = paso;
        forms::setVisiblePropio(opc1_, true);
        forms::setVisiblePropio(opc2_, true);
        resetearFrame();
        continuarDeshabilitado(ventana());
        const int32_t n = diagnosis::numeroBotonesPaso(paso);
        const QStringList textos = diagnosis::textosBotonesPaso(paso);
        // One text shows option 1 alone and two texts show both; with none, or with three or more,
        // both buttons are hidden. value() gives an empty caption when the list of texts is
        // shorter than the count.
        if (n == 1 || n == 2) {
            opc1_->setCaption(textos.value(0));
            if (n == 2)
                opc2_->setCaption(textos.value(1));
            forms::setVisiblePropio(opc2_, n == 2);
        } else {
            forms::setVisiblePropio(opc1_, false);
            forms::setVisiblePropio(opc2_, false);
        }
        // Runs after captions and visibility are settled, since the text size is chosen from the
        // buttons that are visible.
        diagnosis::ajustarTextoBotonesOpcion({opc1_, opc2_});
        mostrarInteraccion_DATA_COM(paso);
    });
}

// --- Layout and display.

void TFrame_InteraccionTotal::configurarTipoGrafico(int32_t tipoGrafico)
{
    // Stored before the range check: a number outside 1 to 4 leaves the layout as it is, but
    // mostrarInformacion_DATA_COM then finds no case for it and shows nothing new.
    tipoGrafico_ = tipoGrafico;
    if (tipoGrafico < 1 || tipoGrafico > 4)
        return;
    diagnosis::sinExcepciones([&] {
        if (IFormularioPrincipalPtr f = formularioPrincipal())
            f->habilitarAceptar_Cancelar(true, true);
        switch (tipoGrafico) {
        case 1:
        case 3:
            // Layouts 1 and 3 keep the message at the top, hidden in layout 1. The values panel
            // isn't shown here; mostrarValores does that once its container has a height.
            forms::setAlign(mensaje_.panel, forms::alTop);
            mensaje_.panel->resize(mensaje_.panel->width(), diagnosis::kAltoMensajeInteraccion);
            if (tipoGrafico == 1)
                forms::setVisiblePropio(mensaje_.panel, false);
            forms::setVisiblePropio(panelBotones_, true);
            break;
        case 2:
        case 4:
            // The message takes the whole client area, so the values panel has to give way.
            // Layouts 2 and 4 differ in the option buttons, which layout 4 shows.
            forms::setAlign(mensaje_.panel, forms::alClient);
            forms::setVisiblePropio(valores_.panel, false);
            forms::setVisiblePropio(panelBotones_, tipoGrafico == 4);
            break;
        default: break;
        }
        forms::realinear(this);
    });
}

void TFrame_InteraccionTotal::mostrarInformacion()
{
    mostrarInformacionClasica([this] { mostrarValores(true); });
}

void TFrame_InteraccionTotal::mostrarInteraccion_DATA_COM(const TPasoPtr& paso)
{
    if (!paso)
        return;
    const int32_t M = diagnosis::numeroElementos(paso->getMedidasPaso());
    const TEtiquetaDesarrolloPtr e = paso->getEtiquetaDesarrollo();
    const int32_t I = e ? e->getNumeroSegInfo() : 0;
    const int32_t B = diagnosis::numeroBotonesPaso(paso);
    // Without measurements, texts give layout 4 when the step has buttons and 2 when it has none.
    // With measurements, texts give 3 and no texts give 1. So 3 measurements and 1 text make 3,
    // while 2 texts and 2 buttons alone make 4. A step with neither measurements nor texts stays
    // at 0 and is not displayed.
    int32_t tipo = 0;
    if (M == 0 && I > 0)
        tipo = B > 0 ? 4 : 2;
    else if (M > 0)
        tipo = I > 0 ? 3 : 1;
    if (tipo == 0)
        return;
    configurarTipoGrafico(tipo);
    if (I > 0)
        escribirEstilo(diagnosis::textoEtiquetasPaso(paso));
    mostrarInformacion_DATA_COM(paso);
}

void TFrame_InteraccionTotal::mostrarInformacion_DATA_COM(const TPasoPtr& paso)
{
    diagnosis::conError101([&] {
        // Set first, because mostrarValores(false) reads the measurements from pasoActual_ and not
        // from the argument.
        pasoActual_ = paso;
        switch (tipoGrafico_) {
        case 1: mostrarValores(false); break;
        case 2:
        case 4: forms::setVisiblePropio(mensaje_.panel, true); break;
        case 3:
            mostrarValores(false);
            forms::setVisiblePropio(mensaje_.panel, true);
            break;
        default: break;
        }
        forms::realinear(this);
    });
}

void TFrame_InteraccionTotal::mostrarValores(bool clasica)
{
    // The widths used further down come from the laid-out panels, so the alignment and the scroll
    // area are brought up to date before any panel is built.
    forms::realinear(this);
    diagnosis::colocarAreaValores(valores_);
    if (clasica) {
        if (construidos_) {
            for (TPanel_Interaccion* p : paneles_)
                p->actualizarDato();
        } else {
            // With codes 1 to 3 the first two labels of the reply are the button captions and not
            // values. A missing label gives an empty caption.
            const int32_t codigo = diagnosis::interactividadClasica();
            int32_t usadas = 0;
            if (codigo >= 1 && codigo <= 3) {
                opc1_->setCaption(displaylib::etiquetaClasica(0).value_or(QString()));
                opc2_->setCaption(displaylib::etiquetaClasica(1).value_or(QString()));
                usadas = codigo == 3 ? 4 : 2;
                diagnosis::ajustarTextoBotonesOpcion({opc1_, opc2_});
            }
            // The panels start behind the labels already used: code 3 uses four, codes 1 and 2 use
            // two, other codes none, and layout 3 skips one more. Code 3 in layout 3 starts at
            // label 5, code 1 in layout 1 at label 2.
            construirPanelesClasicos(usadas + (tipoGrafico_ == 3 ? 1 : 0));
        }
    } else {
        const TListaPtr M = pasoActual_ ? pasoActual_->getMedidasPaso() : nullptr;
        const int32_t nM = diagnosis::numeroElementos(M);
        if (construidos_) {
            // Stops at the shorter of the two: with 5 panels and 3 measurements the first three
            // are refreshed and the others keep their values.
            for (size_t i = 0; i < paneles_.size() && int32_t(i) < nM; ++i)
                paneles_[i]->actualizarDato_DATA_COM(M->getElemento<TMedidaDataCom>(int32_t(i)).get());
        } else {
            valores_.scroll->verticalScrollBar()->setValue(0);
            // The height is set before the width is asked for, because anchoContenedor takes off
            // the scroll bar when the stack is taller than the box. Six rows give 6 * 102 = 612
            // pixels.
            valores_.cont->resize(valores_.cont->width(), nM * diagnosis::kAltoFilaInteraccion);
            const int32_t W = diagnosis::anchoContenedor(valores_);
            valores_.cont->resize(W, nM * diagnosis::kAltoFilaInteraccion);
            for (int32_t i = 0; i < nM; ++i) {
                TPanel_Interaccion* p = diagnosis::crearPanelInteraccion(valores_.cont, W, i);
                auto m = M->getElemento<TMedidaDataCom>(i);
                p->setObject(m);
                p->actualizarDato_DATA_COM(m.get());
                paneles_.push_back(p);
            }
            construidos_ = true;
            panelRaya_ = diagnosis::buscarPanelRaya(paneles_);
        }
    }
    // An empty stack leaves the panel hidden. isVisible() is also false while a parent is hidden,
    // so the call may repeat a visibility that is already set.
    if (!valores_.panel->isVisible() && valores_.cont->height() > 0)
        forms::setVisiblePropio(valores_.panel, true);
}

// --- Message box.

void TFrame_InteraccionTotal::escribirMensajeInformativo(const QString& texto, bool negrita, bool subrayado,
                                                         int32_t alineacion, int32_t tamLetra, int32_t colorLetra,
                                                         int32_t formaEscribir)
{
    diagnosis::sinExcepciones([&] {
        escribirEnMensaje(texto, negrita, subrayado, alineacion, tamLetra, colorLetra, formaEscribir);
        // QTextEdit paints in its viewport, so the repaint is requested there and not on the edit
        // itself.
        mensaje_.richEdit->viewport()->update();
    });
}

// The first display of a runtime step and the re-reading after option 2 both write through here,
// so the two texts look alike.
void TFrame_InteraccionTotal::escribirEstilo(const QString& texto)
{
    escribirMensajeInformativo(texto, false, false, 3, 13, 2, 2);
}

void TFrame_InteraccionTotal::bloquear(bool bloqueo)
{
    diagnosis::bloquearBotonesVentana(ventana(), bloqueo, estadoBotones_, false);
}

// --- Option buttons.

void TFrame_InteraccionTotal::RoundButton_Opc1Click()
{
    if (!rutaClasica()) {
        diagnosis::motorInteraccion().realizarInteraccion(3, QByteArray());
        return;
    }
    // Nothing is sent on the classic road yet: the choice is noted, its caption goes into the
    // panel with "_", and siguienteInteraccionTotal acts on it.
    opcSelect_ = 1;
    diagnosis::escribirPanelRaya(paneles_, panelRaya_, opc1_->Caption());
    if (TVentanaPrincipal* v = ventana())
        v->setComponenteHabilitado(QStringLiteral("RoundButton_Continue"), true);
}

void TFrame_InteraccionTotal::RoundButton_Opc2Click()
{
    if (!rutaClasica()) {
        diagnosis::motorInteraccion().realizarInteraccion(4, QByteArray());
        // The step is re-read once the engine had its time; events keep flowing meanwhile.
        timerOpc2_->start();
        return;
    }
    opcSelect_ = 2;
    diagnosis::escribirPanelRaya(paneles_, panelRaya_, opc2_->Caption());
    if (TVentanaPrincipal* v = ventana())
        v->setComponenteHabilitado(QStringLiteral("RoundButton_Continue"), true);
}

void TFrame_InteraccionTotal::Timer_Opc2Timer()
{
    timerOpc2_->stop();
    // The step goes to the engine through a local pointer and is stored back when the engine
    // reports a change. Without a step or a change the message stays.
    TPasoPtr paso = pasoActual_;
    if (paso && diagnosis::motorInteraccion().actualizarVariablesPasoConexion(paso)) {
        pasoActual_ = paso;
        escribirEstilo(diagnosis::textoEtiquetasPaso(paso));
    }
}

void TFrame_InteraccionTotal::Panel_BotonesInteractivosResize()
{
    const int32_t W = panelBotones_->width();
    // The free width is shared out in thirds and option 2 is placed one third to the right of
    // option 1. With a panel of 782, buttons of 168 and option 1 at 5: 782 - 336 - 173 - 173 =
    // 100, G is 33 and option 2 moves to 206.
    const int32_t G = (W - 2 * opc2_->width() - 173 - (opc1_->x() + opc1_->width())) / 3;
    opc2_->move(opc1_->x() + opc1_->width() + G, opc2_->y());
}

// --- Continue and Back.

int32_t TFrame_InteraccionTotal::siguienteInteraccionTotal()
{
    // The runtime road confirms the automatic measurements and returns -1, so a caller can't take
    // it for a classic confirmation.
    if (!rutaClasica()) {
        diagnosis::motorInteraccion().enviarValidMedidasAutomaticas();
        if (TVentanaPrincipal* v = ventana())
            v->setComponenteHabilitado(QStringLiteral("RoundButton_Continue"), false);
        // The panels of this step go at once; the next display builds its own.
        resetearFrame();
        return -1;
    }
    int32_t resultado = -1;
    diagnosis::esperaInteraccion();
    comunicacion::TFComunicacionPtr com = comunicacion::fComunicacionClasica();
    if (!com)
        return resultado;
    // While an ECU reset is active, Continue just tries to bring the communication back and
    // reports error 17 if that fails. Nothing is confirmed or disconnected, and the result stays
    // -1.
    if (com->estaActivoReseteoECU()) {
        if (!com->reActivarComunicacion())
            diagnosis::reportarErrorComunicacion(diagnosis::kErrorReactivarInteraccion);
        return resultado;
    }
    // The real-time values are stopped before the answer is given. Any opcSelect_ other than 1,
    // including the initial 0, leads to the disconnection.
    com->pararValoresTpoReal();
    if (opcSelect_ == 1) {
        com->validar();
        resultado = 1;
    } else {
        com->desconectar();
    }
    return resultado;
}

void TFrame_InteraccionTotal::anterior()
{
    if (!rutaClasica()) {
        diagnosis::motorInteraccion().realizarInteraccion(2, QByteArray());
        resetearFrame();
        return;
    }
    diagnosis::esperaInteraccion();
    if (comunicacion::TFComunicacionPtr com = comunicacion::fComunicacionClasica()) {
        com->pararValoresTpoReal();
        com->desconectar();
    }
}

void TFrame_InteraccionTotal::resetearFrame()
{
    diagnosis::sinExcepciones([&] { liberarPanelesValores(); });
}

void TFrame_InteraccionTotal::FrameResize()
{
    redimensionarValores();
    mensaje_.richEdit->viewport()->update();
    update();
}

// Can be called repeatedly: a class name already in the registry is left alone.
void registrarFrame_InteraccionTotal()
{
    if (!TRegistroFrames::registrada(QLatin1String(TFrame_InteraccionTotal::kClase)))
        TRegistroFrames::registrar(QLatin1String(TFrame_InteraccionTotal::kClase),
                                   [](QWidget* owner) -> TFrameBase* { return new TFrame_InteraccionTotal(owner); });
}

namespace {
// Registers the frame during static initialisation, so the registry can create it by name without
// a call from elsewhere.
const bool kRegistradoInteraccionTotal = [] {
    registrarFrame_InteraccionTotal();
    return true;
}();
} // namespace

} // namespace korvex
