/*
 * Draws a step's measurements as a line or bar chart or as virtual instruments, beside a grid of
 * measured values. conmutar opens and closes the page by choosing the mode; while a mode is set,
 * the first mostrarGraficaPaso_DATA_COM builds the page and later calls feed it new samples. The
 * mode and the built flag steer the rest: layout is skipped until the page is built, and closing
 * resets both. The STOP and replay methods work on the chart's own state, which also decides
 * whether new samples are redrawn.
 */
#include "screens/diagnosis/graficapaso/GraficaPaso.h"

#include "screens/diagnosis/medirvalores/ApoyoDiagnosis.h"
#include "screens/overview/displaylib/Unit_PanelInstrumentosVirtuales.h"
#include "screens/overview/displaylib/grafica/Unit_PanelMedidaGrafica.h"

#include "controls/buttons/Unit_ImageButton.h"
#include "controls/grids/Unit_AdvListGrid.h"
#include "controls/panels/HeaderPanel.h"
#include "controls/panels/Unit_RoundPanel.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "platform/forms/FormasVcl.h"

#include <algorithm>

namespace korvex {

using grafica::TEstadoGrafica;
using Unit_ImageButton::TImageButton;

// The callbacks keep the getter, not the window, and ask for it at each call. With no window, a
// component reads as disabled, enabling does nothing and the button is null.
void TComponentesGraficaPaso::conVentana(std::function<TVentanaPrincipal*()> ventana)
{
    habilitado = [ventana](const QString& n) {
        TVentanaPrincipal* v = ventana();
        return v && v->componenteHabilitado(n);
    };
    setHabilitado = [ventana](const QString& n, bool e) {
        if (TVentanaPrincipal* v = ventana())
            v->setComponenteHabilitado(n, e);
    };
    botonInstrumentos = [ventana]() -> TImageButton* {
        TVentanaPrincipal* v = ventana();
        return v ? qobject_cast<TImageButton*>(v->componente(QStringLiteral("RoundButton_InstrumentosVirtuales"))) : nullptr;
    };
}

TGraficaPaso::TGraficaPaso(TComponentesGraficaPaso c) : c_(std::move(c))
{
    if (c_.headerGrafica)
        c_.headerGrafica->setDisplayStyle(dsPanelOnly);
    // The instruments stand on a white panel.
    if (TRoundPanel* r = c_.roundInstrumentos) {
        r->setStyle(rpsGradientHorizontal);
        r->setColor(0xFFFFFF);
        r->setLightColor(0xFFFFFF);
        r->setDarkColor(0xFFFFFF);
    }
}

TGraficaPaso::~TGraficaPaso()
{
    // An exception leaving a destructor would end the program, hence the wrapper. Unlike
    // liberarPagina, this leaves the grid and the panels untouched.
    diagnosis::sinExcepciones([&] {
        pagina_.liberar();
        for (auto it = instrumentos_.rbegin(); it != instrumentos_.rend(); ++it)
            delete *it;
        instrumentos_.clear();
    });
}

// The picture names are the base plus a suffix: "BTNInst" gives BTNInst, BTNInstDown and
// BTNInstDis.
void TGraficaPaso::ponerImagenesBotonIV(const QString& base)
{
    TImageButton* b = c_.botonInstrumentos ? c_.botonInstrumentos() : nullptr;
    if (!b)
        return;
    b->setBackground(diagnosis::imagen(base));
    b->setBackgroundDown(diagnosis::imagen(base + QStringLiteral("Down")));
    b->setBackgroundDisabled(diagnosis::imagen(base + QStringLiteral("Dis")));
    // The pictures' name, for the screens' checks.
    b->setProperty("imagenBase", base);
}

void TGraficaPaso::ponerImagenesSTOP(const QString& base)
{
    if (!c_.botonSTOP)
        return;
    c_.botonSTOP->setBackground(diagnosis::imagen(base));
    c_.botonSTOP->setBackgroundOver(diagnosis::imagen(base + QStringLiteral("Over")));
    c_.botonSTOP->setBackgroundDown(diagnosis::imagen(base + QStringLiteral("Down")));
    c_.botonSTOP->setBackgroundDisabled(diagnosis::imagen(base + QStringLiteral("Dis")));
}

bool TGraficaPaso::conBarra() const
{
    // isHidden tells whether the bar itself was hidden, so a bar whose parent is not on screen yet
    // still counts and its room is reserved.
    return c_.barraBotones && !c_.barraBotones->isHidden();
}

// True for a line chart with no unit for the X axis. The answer holds only after
// obtenerUnidadesEje has filled unidadX_; it decides on the replay buttons and the width kept for
// them.
bool TGraficaPaso::lineaConTiempo() const
{
    return modo_ == TTipoGraficaMedida::tgmGRAFICALINEAL && !unidadX_;
}

// Works as a toggle. With a mode set it restores the three buttons and closes the page; otherwise
// it takes the mode from the step's measurements and disables the buttons. The page itself is
// built by the next mostrarGraficaPaso_DATA_COM.
void TGraficaPaso::conmutar(const TPasoPtr& paso)
{
    const bool conVentana = c_.habilitado && c_.setHabilitado;
    if (modo_ != TTipoGraficaMedida::tgmNONE) {
        // The states saved on opening are put back here; cerrarGraficaPaso does not touch these
        // buttons.
        if (conVentana)
            for (size_t k = 0; k < 3; ++k)
                c_.setHabilitado(QLatin1String(kBotones[k]), estadoBotones_[k]);
        cerrarGraficaPaso();
        return;
    }
    // A step without a measurement for a curve, a bar or an instrument has no page: nothing changes.
    const TTipoGraficaMedida modo = grafica::tipoGraficaMedidas(paso ? paso->getMedidasPaso().get() : nullptr);
    if (modo == TTipoGraficaMedida::tgmNONE)
        return;
    ponerImagenesBotonIV(QStringLiteral("BTNDigi"));
    if (conVentana)
        for (size_t k = 0; k < 3; ++k) {
            // The state is read before the button is disabled; the other way round, each would be
            // saved as disabled and stay so after closing.
            estadoBotones_[k] = c_.habilitado(QLatin1String(kBotones[k]));
            c_.setHabilitado(QLatin1String(kBotones[k]), false);
        }
    modo_ = modo;
}

void TGraficaPaso::mostrarGraficaPaso_DATA_COM(const TPasoPtr& paso, const TListaPtr& medidas)
{
    if (modo_ == TTipoGraficaMedida::tgmNONE)
        return;
    if (!construida_)
        crearGraficaPaso_DATA_COM(paso, medidas);
    else
        actualizarGraficaPaso_DATA_COM(medidas);
}

void TGraficaPaso::crearGraficaPaso_DATA_COM(const TPasoPtr& paso, const TListaPtr& medidas)
{
    const QString titulo = paso ? paso->getTituloGrafica() : QString();
    alturaMinimaGrafica_ = titulo.isEmpty() ? kAltoSinTitulo : kAltoConTitulo;
    for (size_t k = 0; k < c_.panelesMensaje.size(); ++k)
        if (QWidget* w = c_.panelesMensaje[k]) {
            // Each panel's state is saved before it is hidden, for liberarPagina to restore.
            visiblesMensaje_[k] = !w->isHidden();
            w->setVisible(false);
        }
    unidadX_.reset();
    c_.panelGrafica->resize(c_.panelGrafica->width(), alturaMinimaGrafica_);
    c_.headerGrafica->setGeometry(0, 0, c_.panelGrafica->width(), c_.panelGrafica->height());
    const bool conModo = modo_ != TTipoGraficaMedida::tgmNONE;
    grafica::obtenerUnidadesEje(ejes_, unidadX_, conModo, medidas.get());
    if (!ejes_.empty()) {
        // With one axis, front and back are the same, so both scales take its range. With two, the
        // left scale takes the first and the right the second. From three on, the right scale
        // still takes the last axis's range. With no axes, the earlier limits stay.
        if (ejes_.size() <= 2) {
            maximoRVL_ = ejes_.front()->Max;
            minimoRVL_ = ejes_.front()->Min;
        } else {
            // Three axes or more share the left one in percent of their ranges.
            maximoRVL_ = conModo ? kMaximoPorcentaje : kMaximoSinModo;
            minimoRVL_ = 0;
        }
        maximoRVR_ = ejes_.back()->Max;
        minimoRVR_ = ejes_.back()->Min;
    }
    // Set before the parts are made: redimensionarGraficaPaso at the end returns at once without
    // it, and liberarPagina restores the message panels only when it is set.
    construida_ = true;
    if (modo_ == TTipoGraficaMedida::tgmINSTRUMENTOS) {
        c_.roundInstrumentos->setVisible(true);
        grafica::crearInstrumentosVirtuales_DATA_COM(medidas.get(), c_.gridMedidos, c_.roundInstrumentos,
                                                     instrumentos_);
        ajustarAlturaMedidos();
    } else {
        c_.panelGrafica->setVisible(true);
        c_.panelGrafica->raise();
        grafica::crearGrafica_DATA_COM(ejes_, unidadX_, titulo, modo_, c_.headerGrafica, c_.gridMedidos,
                                       c_.headerGrafica->height() - 1, pagina_, medidas.get());
        const bool botones = lineaConTiempo() && !ejes_.empty();
        for (TImageButton* b : {c_.botonREW, c_.botonFF, c_.botonSTOP})
            if (b) {
                b->setVisible(botones);
                b->raise();
            }
        c_.gridMedidos->updateObjetos();
        ajustarAlturaMedidos();
        // Rewind and forward start disabled because a new chart is playing; pulsarBotonSTOP
        // enables them when it stops the chart.
        if (c_.botonREW)
            c_.botonREW->setEnabled(false);
        if (c_.botonFF)
            c_.botonFF->setEnabled(false);
        if (c_.botonSTOP)
            c_.botonSTOP->setEnabled(true);
        forms::setAnchors(pagina_.grafica, forms::akLeft | forms::akTop | forms::akRight);
        redibujar();
        // Shown before the layout below, which gives the panel the fixed height kAltoSoloGrid when
        // the grid has rows and the chart is hidden.
        pagina_.grafica->show();
    }
    redimensionarGraficaPaso();
}

void TGraficaPaso::actualizarGraficaPaso_DATA_COM(const TListaPtr& medidas)
{
    grafica::actualizarMedidasGrafica_DATA_COM(modo_, medidas.get(), unidadX_, pagina_, c_.gridMedidos, instrumentos_);
    ajustarAlturaMedidos();
    // A stopped or replaying chart keeps its picture while the samples are still stored.
    if (pagina_.grafica && pagina_.grafica->getEstado() == grafica::egPLAY)
        redibujar();
}

void TGraficaPaso::redibujar()
{
    if (pagina_.grafica)
        pagina_.grafica->actualizarGrafica_DATA_COM(maximoRVL_, minimoRVL_, maximoRVR_, minimoRVR_,
                                                    modo_ == TTipoGraficaMedida::tgmNONE);
}

// Fits the values panel and its grid into the room left in the frame. The panel can only shrink
// here: with 499 pixels free, a height of 700 becomes 499 and one of 300 stays.
void TGraficaPaso::ajustarAlturaMedidos()
{
    if (!c_.frame || !c_.panelContValores || !c_.gridMedidos || !c_.headerValores)
        return;
    int32_t sitio = c_.frame->height() - c_.panelContValores->y() - 1;
    if (conBarra())
        sitio -= kReservaBarra;
    if (modo_ == TTipoGraficaMedida::tgmINSTRUMENTOS)
        sitio -= kReservaInstrumentos;
    c_.panelContValores->resize(c_.panelContValores->width(), std::max(0, std::min(c_.panelContValores->height(), sitio)));
    TAdvListGrid* g = c_.gridMedidos;
    // An empty grid is collapsed to height zero.
    if (g->countObjetos() == 0) {
        g->resize(g->width(), 0);
        return;
    }
    const int32_t total = g->getTotalHeight(c_.panelContValores->width());
    const int32_t limite = c_.headerValores->height() - g->y() - 1;
    // A grid one pixel over the limit keeps its full height. With a limit of 200, a total of 150
    // gives 150, 201 gives 201 and 202 gives 200.
    const int32_t alto = total == limite + 1 ? total : std::min(total, limite);
    g->resize(g->width(), std::max(0, alto));
    g->setVisible(true);
}

// Lays out the page from the frame's height: first the widths, then the chart or instruments
// panel, then the grid below it. It does nothing until the page is built.
void TGraficaPaso::redimensionarGraficaPaso()
{
    if (!c_.frame || !construida_)
        return;
    const int32_t H = c_.frame->height();
    TAdvListGrid* g = c_.gridMedidos;
    if (pagina_.grafica) {
        const bool recortado = pagina_.tipo == TTipoGraficaMedida::tgmGRAFICABARRAS || pagina_.conEjeX;
        const int32_t W = c_.headerGrafica->width() - (lineaConTiempo() ? grafica::kReservaBotones : 0);
        // The chart takes three quarters of the width. For W = 800, G is 600, the chart is 599
        // wide and the side panels get 200, or 188 for bars or a page with an X axis.
        const int32_t G = W * 75 / 100;
        pagina_.grafica->resize(std::max(0, G - 1), pagina_.grafica->height());
        for (TPanel_MedidaGrafica* p : pagina_.paneles)
            p->redimensionarPanel(W - G - (recortado ? 12 : 0), G);
    }
    if (c_.panelGrafica && !c_.panelGrafica->isHidden()) {
        int32_t alto = conBarra() ? H - 1 - kAltoBarra : H - 1;
        if (g && g->countObjetos() > 0) {
            const int32_t R = g->getTotalHeight(c_.headerValores ? c_.headerValores->width() : g->width()) + 5 +
                              (conBarra() ? kAltoBarra : 0);
            const bool conGrafica = pagina_.grafica && !pagina_.grafica->isHidden();
            // The grid's needs come first, but the chart keeps its minimum height. With H = 600,
            // no bar and a minimum of 200, say, a grid of 150 makes R 155 and the chart panel 445;
            // a grid of 500 makes R 505, and 705 exceeds 600, so the panel gets 200.
            alto = conGrafica ? (R + alturaMinimaGrafica_ > H ? alturaMinimaGrafica_ : H - R) : kAltoSoloGrid;
        }
        c_.panelGrafica->resize(c_.panelGrafica->width(), alto);
        c_.headerGrafica->setGeometry(0, 0, c_.panelGrafica->width(), alto);
        if (pagina_.grafica)
            pagina_.grafica->resize(pagina_.grafica->width(), std::max(0, c_.headerGrafica->height() - 2 - pagina_.grafica->y()));
        if (g && c_.headerValores) {
            // The header's top is converted to frame coordinates and subtracted to place the grid
            // just under the chart panel: a panel at 0 with height 445 and a header at 30 put the
            // grid at 415.
            const int32_t topValores = c_.headerValores->mapTo(c_.frame, QPoint(0, 0)).y();
            g->move(g->x(), c_.panelGrafica->y() + c_.panelGrafica->height() - topValores);
        }
    }
    if (modo_ == TTipoGraficaMedida::tgmINSTRUMENTOS && c_.roundInstrumentos) {
        // Integer arithmetic: H = 600 gives 547 / 2 = 273, plus 18, so 291. Each instrument then
        // gets a third of the width less 5 and a height of 289.
        c_.roundInstrumentos->resize(c_.roundInstrumentos->width(), (H - 53) / 2 + 18);
        if (g)
            g->move(g->x(), c_.roundInstrumentos->y() + c_.roundInstrumentos->height() + 1);
        const int32_t ancho = c_.panelContValores ? c_.panelContValores->contentsRect().width() : c_.roundInstrumentos->width();
        for (size_t i = 0; i < instrumentos_.size(); ++i)
            instrumentos_[i]->redimensionarPanel_DATA_COM(ancho / 3 - 5, H / 2 - 11, int32_t(i));
    }
    // Comes last because the grid's height limit is counted from its y, which has just been
    // changed.
    ajustarAlturaMedidos();
}

// Frees the page's contents and returns the screen to its state before the page. The mode is kept,
// so if it is still set the next mostrarGraficaPaso_DATA_COM builds the page anew.
void TGraficaPaso::liberarPagina()
{
    diagnosis::sinExcepciones([&] { pagina_.liberar(); });
    for (auto it = instrumentos_.rbegin(); it != instrumentos_.rend(); ++it)
        delete *it;
    instrumentos_.clear();
    if (c_.gridMedidos) {
        c_.gridMedidos->borrarObjetos();
        c_.gridMedidos->resize(c_.gridMedidos->width(), 0);
    }
    if (c_.roundInstrumentos)
        c_.roundInstrumentos->setVisible(false);
    if (c_.panelGrafica)
        c_.panelGrafica->setVisible(false);
    // The saved visibilities belong to a built page; without one, the message panels are left as
    // they are.
    if (construida_)
        for (size_t k = 0; k < c_.panelesMensaje.size(); ++k)
            if (QWidget* w = c_.panelesMensaje[k])
                w->setVisible(visiblesMensaje_[k]);
    construida_ = false;
    unidadX_.reset();
    ejes_.clear();
}

// The instruments button gets back the picture of the mode being closed, and is left alone if no
// page was open. The STOP picture returns to pause in either case, since the page may be closed
// while stopped.
void TGraficaPaso::cerrarGraficaPaso()
{
    const TTipoGraficaMedida modo = modo_;
    liberarPagina();
    if (modo != TTipoGraficaMedida::tgmNONE)
        ponerImagenesBotonIV(modo == TTipoGraficaMedida::tgmINSTRUMENTOS ? QStringLiteral("BTNInst")
                                                                       : QStringLiteral("BTNTimeProfile"));
    modo_ = TTipoGraficaMedida::tgmNONE;
    ponerImagenesSTOP(QStringLiteral("BTNPausa"));
}

// Stops a playing chart; from any other state, rewind and forward included, it goes back to
// playing. Only resuming redraws, so a stopped chart keeps its picture until a replay.
void TGraficaPaso::pulsarSTOP()
{
    if (!pagina_.grafica)
        return;
    const bool jugando = pagina_.grafica->getEstado() == grafica::egPLAY;
    pagina_.grafica->setEstado(jugando ? grafica::egSTOP : grafica::egPLAY);
    pagina_.grafica->reseteoGrafica();
    if (!jugando)
        redibujar();
}

void TGraficaPaso::replay(TEstadoGrafica estado)
{
    // Replay works only on a chart that has been stopped: while playing, the request is ignored.
    if (!pagina_.grafica || pagina_.grafica->getEstado() == grafica::egPLAY || pagina_.grafica->getEstado() == grafica::egNONE)
        return;
    pagina_.grafica->setEstado(estado);
    redibujar();
}

void TGraficaPaso::pulsarReplay(TEstadoGrafica estado)
{
    // The state is remembered so that tickReplay can repeat the same step.
    estadoReplay_ = estado;
    replay(estado);
}

void TGraficaPaso::tickReplay()
{
    replay(estadoReplay_);
}

void TGraficaPaso::pulsarBotonSTOP()
{
    if (!pagina_.grafica)
        return;
    // Read before pulsarSTOP changes it: the picture and the replay buttons depend on the state
    // before the press.
    const bool jugando = pagina_.grafica->getEstado() == grafica::egPLAY;
    pulsarSTOP();
    ponerImagenesSTOP(jugando ? QStringLiteral("BTNPlay") : QStringLiteral("BTNPausa"));
    for (TImageButton* b : {c_.botonREW, c_.botonFF})
        if (b)
            b->setEnabled(jugando);
}

// The remembered state is set to stop as well, so a later tickReplay no longer rewinds or
// forwards. A playing chart is not stopped.
void TGraficaPaso::soltarReplay()
{
    estadoReplay_ = grafica::egSTOP;
    if (pagina_.grafica && (pagina_.grafica->getEstado() == grafica::egREW || pagina_.grafica->getEstado() == grafica::egFF))
        pagina_.grafica->setEstado(grafica::egSTOP);
}

// Adds the five columns of the measured values grid in display order: name, information button,
// actual, minimum and maximum value.
void anadirColumnasMedidos(TAdvListGrid& g)
{
    const QFont cabecera = forms::fuentePuntos(QStringLiteral("Arial"), 13, true);
    // Returns the column after adding it, so that the calls below can go on to set its header
    // alignment or its button.
    auto col = [&](const QString& t, TAlineacionAdvListGrid a, TAdvTipoColumna k, int32_t margen, int32_t ancho,
                   bool linea) {
        auto c = std::make_shared<TAdvColumna>(t, a, k, margen, ancho, linea);
        c->SetFixedFont(cabecera);
        g.anadirColumna(c);
        return c;
    };
    // This column passes -1 instead of a width; the other four ask for 40 + 210 + 100 + 100 = 450
    // pixels.
    col(diagnosis::mensaje(QStringLiteral("Mensaje_DatosCliente3")), aalgIzquierda, tcalgAjustada, 5, -1, false)
        ->setAlineacionCabecera(aalgCentrar);
    const TAdvColumnaPtr boton = col(QString(), aalgIzquierda, tcalgBoton, 0, 40, true);
    boton->setButton(diagnosis::imagen(QStringLiteral("BTNInfo")));
    boton->setButtonCursor(Qt::ArrowCursor);
    col(diagnosis::mensaje(QStringLiteral("Etiqueta_ActualValue")), aalgCentrar, tcalgTamanoFijo, 5, 210, true);
    col(diagnosis::mensaje(QStringLiteral("Etiqueta_MinValue")), aalgCentrar, tcalgTamanoFijo, 5, 100, true);
    col(diagnosis::mensaje(QStringLiteral("Etiqueta_MaxValue")), aalgCentrar, tcalgTamanoFijo, 5, 100, true);
}

} // namespace korvex
