/*
 * Shows, sizes and closes the window's floating panels: messages, accept/cancel questions, the two
 * wait panels and the VIN prompt, and answers their buttons. The panels are looked up by component
 * name, so nearly every step tolerates one that is absent. A message or question disables the bars
 * and then spins a nested event loop until a button handler hides its panel; waits and the VIN
 * prompt return at once, the waits animated by a timer. The opening call leaves its context in
 * checkVAL, error18 and ResultMensaje2, which the handlers and the returning question read, so
 * these must be set before the panel is shown or hidden. The last button leads back to the model
 * selection that fits how the user arrived.
 */
#include "mainwindow/panels/PanelesVentana.h"

#include "mainwindow/form/RegistroFrames.h"
#include "mainwindow/form/VentanaPrincipal.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "controls/buttons/Unit_ImageButton.h"
#include "controls/buttons/Unit_RoundButton.h"
#include "communication/facade/FComunicacion.h"
#include "communication/wait/GestionEspera.h"
#include "engine/facade/Unit_FDiagDATA_COM.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/Sistema.h"
#include "foundation/types/TipoVehiculo.h"
#include "foundation/types/Marca.h"
#include "foundation/widgets/UtilsTexto.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "host/com/IAXKorvex_TruckEvents.h"
#include "platform/forms/FormasVcl.h"
#include "platform/widgets/AdvSmoothProgressBar.h"
#include "platform/widgets/AnimadorSprites.h"
#include "screens/selection/services/Frame_IdentificacionAutomatica.h"
#include "techinfo/services/GestionAyuda.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStyle>

namespace korvex {

namespace {

// Gives an empty string when there is no configuration instance, so callers can use the result
// without a check.
QString textoPanel(const QString& clave)
{
    TConfiguracion* h = TConfiguracion::instancia();
    return h ? h->obtenerMensaje(clave) : QString();
}

QString textoPanel(const char* clave)
{
    return textoPanel(QLatin1String(clave));
}

// A new size whose consequences hold at once, also on a hidden panel (where the platform would deliver the
// resize only when the panel is shown): the anchored children follow and a scroll box sees its text.
void tamanoPanel(QWidget* w, int ancho, int alto)
{
    if (!w)
        return;
    const QSize antes = w->size();
    w->resize(ancho, alto);
    // The event is sent by hand only when the platform has postponed it and the size really
    // changed. The pending mark is cleared first so that showing the panel later does not deliver
    // the same resize again.
    if (w->testAttribute(Qt::WA_PendingResizeEvent) && w->size() != antes) {
        w->setAttribute(Qt::WA_PendingResizeEvent, false);
        QResizeEvent e(w->size(), antes);
        QCoreApplication::sendEvent(w, &e);
    }
}

void altoPanel(QWidget* w, int h)
{
    if (w)
        tamanoPanel(w, w->width(), h);
}

void moverPanel(QWidget* w, int left, int top)
{
    if (w)
        w->move(left, top);
}

} // namespace

// The wiring and styling below look each component up once, here, so the named components must
// already exist in the window when this object is built.
TPanelesVentana::TPanelesVentana(TVentanaPrincipal& ventana) : QObject(&ventana), v_(ventana)
{
    setObjectName(QStringLiteral("PanelesVentana"));
    // Both timers only get their interval here; animacion starts them and the closing of each wait
    // stops them.
    Timer_Cambio.setInterval(kIntervaloAnimacion);
    Timer_CambioConexion.setInterval(kIntervaloAnimacion);
    connect(&Timer_Cambio, &QTimer::timeout, this, [this] { Timer_CambioTimer(); });
    connect(&Timer_CambioConexion, &QTimer::timeout, this, [this] { Timer_CambioTimerConexion(); });

    // A button may be of either class, and both have their own OnClick, hence the two casts. A
    // name that is not found, or belongs to another class, is left without a handler and raises no
    // error.
    auto alPulsar = [this](const char* nombre, void (TPanelesVentana::*h)()) {
        QWidget* b = w(nombre);
        if (auto* i = qobject_cast<TImageButton*>(b))
            i->OnClick = [this, h](QObject*) { (this->*h)(); };
        else if (auto* r = qobject_cast<TRoundButton*>(b))
            r->OnClick = [this, h](QObject*) { (this->*h)(); };
    };
    alPulsar("RoundButton_AceptarMsj", &TPanelesVentana::RoundButton_AceptarMsjClick);
    alPulsar("RoundButton_InfoConexion", &TPanelesVentana::RoundButton_InfoConexionClick);
    alPulsar("RoundButton_Aceptar", &TPanelesVentana::RoundButton_AceptarClick);
    alPulsar("RoundButton_Cancelar", &TPanelesVentana::RoundButton_CancelarClick);
    alPulsar("RoundButton_AceptarMsjAtencion", &TPanelesVentana::RoundButton_AceptarMsjAtencionClick);
    alPulsar("RoundButton_InfoMsjAtencion", &TPanelesVentana::RoundButton_InfoMsjAtencionClick);
    alPulsar("RoundButton_CancelarMarcaVal", &TPanelesVentana::RoundButton_CancelarMarcaValClick);
    alPulsar("RoundButton_AceptarVIN", &TPanelesVentana::RoundButton_AceptarVINClick);
    alPulsar("RoundButton_CancelarVIN", &TPanelesVentana::RoundButton_CancelarVINClick);
    alPulsar("RoundButton_AvailableModels", &TPanelesVentana::RoundButton_AvailableModelsClick);

    // The panels' buttons in the look of the bar's buttons.
    for (const char* n : {"RoundButton_AceptarMsj", "RoundButton_InfoConexion", "RoundButton_Aceptar",
                          "RoundButton_Cancelar", "RoundButton_AceptarVIN", "RoundButton_CancelarVIN",
                          "RoundButton_AceptarMsjAtencion", "RoundButton_InfoMsjAtencion"})
        if (auto* b = qobject_cast<TImageButton*>(w(n))) {
            // The cast limits this look to TImageButton; a listed button that is a TRoundButton
            // keeps its own.
            b->setStyle(Unit_ImageButton::rbImagen);
            b->setAlignment(vcl::taCenter);
            b->setColor(15461355);
            b->setColorWhenDown(13816530);
            b->setShadowColor(7617536);
            b->setBorderDisabled(12240841);
            b->setFont(botones::TFont(forms::fuentePixeles(QStringLiteral("Arial"), 16), vcl::clBlack));
            b->setFunctionFont(botones::TFont(forms::fuentePixeles(QStringLiteral("Arial"), 8), vcl::clGray));
        }
    // Texts are shown as they stand, word-wrapped.
    for (const char* n : {"Label_CabEspera", "Label_Espera", "Label_EsperaConexion", "Label_CabMensaje",
                          "Label_Mensaje", "Label_CabMensaje2", "Label_Mensaje2", "Label_CabMensajeVIN",
                          "Label_MensajeVIN", "Label_CabMensajeMsjAtencion", "Label_MensajeMsjAtencion"})
        if (QLabel* l = label(n)) {
            l->setWordWrap(true);
            l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        }
    for (const char* n : {"Panel_Espera", "Panel_EsperaConexion", "Panel_Mensaje", "Panel_Mensaje2",
                          "Panel_MensajeVIN", "Panel_MsjAtencionDataCom"})
        if (auto* p = qobject_cast<forms::TPanel*>(w(n))) {
            p->setColor(0xFFFFFF);
            // The one-pixel outline, painted with the panel's fill.
            p->setColorBorde(0x7F7F7F);
        }
    if (auto* barra = qobject_cast<TAdvSmoothProgressBar*>(w("AdvSmoothProgressBar1"))) {
        barra->setValueFont(forms::fuentePixeles(QStringLiteral("Arial"), 16, true));
        barra->setValueFormat(QStringLiteral("%.0f%%"));
    }
}

// Looks a component up by name and remembers it. Only successful lookups are stored, so a
// component that does not exist yet is searched for again on the next call.
QWidget* TPanelesVentana::w(const char* nombre) const
{
    const std::string_view n(nombre);
    // A stored entry that has become null is not returned; the search runs again and
    // insert_or_assign replaces it.
    if (const auto i = encontrados_.find(n); i != encontrados_.end() && i->second)
        return i->second;
    QWidget* c = v_.componente(QLatin1String(nombre));
    if (c)
        encontrados_.insert_or_assign(std::string(n), c);
    return c;
}

QLabel* TPanelesVentana::label(const char* nombre) const
{
    return qobject_cast<QLabel*>(w(nombre));
}

// The text width left once a vertical scroll bar of the current style takes its share. Long texts
// are measured and laid out with it, so that the bar does not cover the ends of the lines.
int TPanelesVentana::anchoEstrecho() const
{
    return kAnchoTexto - QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

// Zero lines for a missing label sends the callers down their short-text branch, where the resize
// helpers ignore the null label.
int TPanelesVentana::lineas(const QLabel* l, int ancho, const QString& texto) const
{
    return l ? TUtilsTexto::numeroLineasAjustado(l->font(), ancho, texto) : 0;
}

// --- Common rules.

void TPanelesVentana::centrarLeft(QWidget* panel) const
{
    // Uses the form's width: a 400 pixel panel on a 1000 pixel form goes to left 300. The top is
    // kept.
    if (panel)
        panel->move((v_.formulario().width() - panel->width()) / 2, panel->y());
}

void TPanelesVentana::centrarTop(QWidget* panel) const
{
    if (!panel)
        return;
    QWidget* work = v_.panelWork();
    QWidget* info = w("Panel_Information");
    // Centres over the work area and then adds the height of the information panel above it. With
    // a work area of 600, a panel of 200 and an information panel of 50, the top is 200 + 50 =
    // 250. The result depends on the panel's present height, so a later change of height needs a
    // new call.
    panel->move(panel->x(), (work->height() - panel->height()) / 2 + (info ? info->height() : 0));
}

// Covers three panels only. Panel_AvailableModels and Panel_BotonesAutomaticos, which
// mostrarEspera also disables, are given back by cerrarEspera and not by this method.
void TPanelesVentana::habilitarBarras(bool habilitar)
{
    for (const char* n : {"Panel_Work", "Panel_Buttons", "Panel_BotonesSuperior"})
        if (QWidget* p = w(n))
            forms::setHabilitadoPropio(p, habilitar);
}

void TPanelesVentana::esperaModal(QWidget* panel)
{
    // The panel must already be visible, otherwise there would be nothing to wait for and the call
    // returns at once. It also returns at once while cuadroDialogoVisible is set, leaving the
    // panel up without blocking the caller.
    if (!panel || cuadroDialogoVisible || !forms::visiblePropio(panel))
        return;
    // The loop ends when its own panel hides; the timer also passes the host its turn to process messages.
    QEventLoop bucle;
    QTimer pulso;
    pulso.setInterval(kIntervaloModal);
    TAXKorvex_Truck& f = v_.formulario();
    // Visibility is tested on both sides of the host call: before it, so the host is not called
    // for a panel already closed, and after it, because messages processed by the host may have
    // closed the panel. Without the second test the loop would end one tick later.
    QObject::connect(&pulso, &QTimer::timeout, &bucle, [&] {
        if (!forms::visiblePropio(panel)) {
            bucle.quit();
            return;
        }
        if (const IAXKorvex_TruckEventsPtr e = f.FEvents)
            e->OnPleaseProcessMessages();
        if (!forms::visiblePropio(panel))
            bucle.quit();
    });
    pulso.start();
    // A counter and not a flag, since a message can open while another is still waiting. The outer
    // loop cannot return to its caller until the inner one has ended.
    ++esperasModales_;
    bucle.exec();
    --esperasModales_;
}

// Showing comes before waiting because esperaModal returns immediately for a hidden panel. The
// bars are disabled here but enabled again by the button handlers, so any new way of closing such
// a panel must call habilitarBarras(true) itself.
void TPanelesVentana::mostrarModal(QWidget* panel, bool alFrente)
{
    forms::setVisiblePropio(panel, true);
    habilitarBarras(false);
    if (alFrente)
        forms::BringToFront(panel);
    esperaModal(panel);
}

// --- Messages.

void TPanelesVentana::prepararMensaje(const QString& cabecera, const QString& texto, bool check)
{
    // Fills and lays out the message panel without showing it, and leaves error18 alone; the
    // callers decide on that flag.
    QWidget* panel = w("Panel_Mensaje");
    centrarTop(panel);
    centrarLeft(panel);
    checkVAL = check;
    if (QLabel* c = label("Label_CabMensaje"))
        c->setText(cabecera);
    QLabel* l = label("Label_Mensaje");
    if (l)
        l->setText(texto);
    // Up to six lines fit the fixed height at full width.
    if (lineas(l, kAnchoTexto, texto) < 7) {
        tamanoPanel(l, kAnchoTexto, 113);
    } else {
        // From seven lines on, the scroll bar narrows the text, which can wrap it into more lines,
        // so it is counted again at the narrow width. Eight lines then give a label 160 pixels
        // high.
        const int n = lineas(l, anchoEstrecho(), texto);
        tamanoPanel(l, anchoEstrecho(), 20 * n);
    }
    // mostrarMensajeInformacion may have left the information button visible and the accept button
    // moved aside, so the single-button layout is restored for each message.
    forms::setVisiblePropio(w("RoundButton_InfoConexion"), false);
    if (QWidget* ok = w("RoundButton_AceptarMsj"))
        ok->move(175, ok->y());
}

void TPanelesVentana::mostrarMensaje(const QString& cabecera, const QString& texto, bool check)
{
    // Cleared so that accepting this message does not report a firmware error 18 left over from an
    // earlier one.
    error18 = false;
    prepararMensaje(cabecera, texto, check);
    mostrarModal(w("Panel_Mensaje"), false);
}

// Unlike mostrarMensaje it does not clear error18: mensajeError reaches it after textoError may
// have set the flag, and clearing it here would lose the notice sent on accept.
void TPanelesVentana::mostrarMensajeError(const QString& cabecera, const QString& texto, bool check)
{
    prepararMensaje(cabecera, texto, check);
    mostrarModal(w("Panel_Mensaje"), true);
}

// Builds the numbered text of an error and, for codes 18 and 118, sets error18 as a side effect
// for RoundButton_AceptarMsjClick.
QString TPanelesVentana::textoError(const QString& texto, int32_t codError)
{
    QString t = texto;
    int32_t codigo = codError;
    if (codigo == 18) {
        error18 = true;
    } else if (codigo == 118) {
        // Code 118 is a variant of 18: it is shown to the user as 18, with its own text in place
        // of the caller's.
        error18 = true;
        codigo = 18;
        t = textoPanel("SubMensaje_Informativo3");
    }
    // The long advice for error 6 is given once per request: the flag is cleared as it is used,
    // and the next error 6 shows the caller's text unless the flag is set again.
    if (codigo == 6 && v_.error6Ampliado) {
        v_.error6Ampliado = false;
        const QChar b = QLatin1Char(' ');
        t = textoPanel("Mensaje_ErrorComunicacion") + b + textoPanel("Mensaje_DesconecteYConecte") + b +
            textoPanel("Mensaje_Espere30seg") + b + textoPanel("Mensaje_RangoBluetooth") + b + textoPanel("Mensaje_ActualiceFW") +
            QStringLiteral(": \"") + textoPanel("Mensaje_MenuPrincipal") + QStringLiteral(" >> ") +
            textoPanel("Mensaje_AjustesHW") + QStringLiteral(" >> RXP Truck >> ") + textoPanel("Mensaje_ActualizacionFW") +
            QStringLiteral("\".");
    } else if (codigo == 4) {
        // Error 4 has a special text for one system reference only; with no system selected the
        // caller's text stands.
        const TSistemaPtr s = TVentanaPrincipal::seleccionActual().SistemaSel;
        if (s && s->getReferencia() == 2877)
            t = textoPanel("Mensaje_Error004OBD");
    }
    // The zeros are a fixed prefix, so code 4 reads "(004): " followed by the text.
    return QStringLiteral("(00") + QString::number(codigo) + QStringLiteral("): ") + t;
}

void TPanelesVentana::mensajeError(const QString& cabecera, const QString& texto, int32_t codError, bool check)
{
    // The flag has to be cleared before textoError runs, as that call may set it for this very
    // message.
    error18 = false;
    // The communication wait is ended first because the message below can hold this call until the
    // user closes it.
    if (const comunicacion::TGestionEsperaPtr e = comunicacion::esperaComunicacion())
        e->terminarEspera();
    const QString t = textoError(texto, codError);
    mostrarMensajeError(cabecera, t, check);
}

void TPanelesVentana::mostrarMensajeInformacion(const QString& sms, bool check)
{
    error18 = false;
    QWidget* panel = w("Panel_Mensaje");
    centrarTop(panel);
    centrarLeft(panel);
    checkVAL = check;
    if (QLabel* c = label("Label_CabMensaje"))
        c->setText(textoPanel("Mensaje_Informativo1"));
    QLabel* l = label("Label_Mensaje");
    if (l)
        l->setText(sms);
    QWidget* caja = w("ScrollBox1");
    // Here the panel and its scroll box change height with the text, while prepararMensaje changes
    // only the label. The short branch sets all three heights, so a tall layout left by an earlier
    // message does not remain.
    if (lineas(l, kAnchoTexto, sms) < 7) {
        tamanoPanel(l, kAnchoTexto, 113);
        altoPanel(panel, 189);
        altoPanel(caja, 114);
    } else {
        // At 23 pixels a line, ten lines give a label of 230, a panel of 315 and a scroll box of
        // 231, one pixel more than the label it holds.
        const int n = lineas(l, anchoEstrecho(), sms);
        tamanoPanel(l, anchoEstrecho(), 23 * n);
        altoPanel(panel, 23 * n + 85);
        altoPanel(caja, 23 * n + 1);
    }
    QWidget* info = w("RoundButton_InfoConexion");
    QWidget* ok = w("RoundButton_AceptarMsj");
    forms::setVisiblePropio(info, false);
    // The argument is evaluated before moverPanel can test its pointer, so a missing button has to
    // be handled here as well.
    moverPanel(ok, 175, ok ? ok->y() : 0);
    const TSistemaPtr s = TVentanaPrincipal::seleccionActual().SistemaSel;
    const comunicacion::TFComunicacionPtr fc = comunicacion::fComunicacionClasica();
    const TAccionPtr accion = fc ? fc->getAccion() : nullptr;
    const IGestionAyudaPtr ayuda = gestionAyuda();
    // Help is offered only for a system not on the old connection, while action 1523 is the
    // current one and help for the action exists. The two buttons then stand at 55 and 295 instead
    // of one at 175.
    if (s && !s->getConexionVieja() && accion && accion->getCodigo() == 1523 && ayuda && ayuda->existeAyudaAccion()) {
        if (auto* b = qobject_cast<TImageButton*>(info))
            b->setCaption(textoPanel("Etiqueta_Info"));
        moverPanel(info, 55, info ? info->y() : 0);
        forms::setVisiblePropio(info, true);
        moverPanel(ok, 295, ok ? ok->y() : 0);
    }
    mostrarModal(panel, false);
}

// Same message, but the communication wait is ended first; mostrarMensajeInformacion alone leaves
// it running.
void TPanelesVentana::mensajeInformacion(const QString& sms, bool check)
{
    if (const comunicacion::TGestionEsperaPtr e = comunicacion::esperaComunicacion())
        e->terminarEspera();
    mostrarMensajeInformacion(sms, check);
}

bool TPanelesVentana::mostrarMensajeInformativo(const QString&, const QString& texto, const QString& aceptar,
                                                const QString& cancelar)
{
    // Starts as a refusal: only RoundButton_AceptarClick turns it true, so every other way out,
    // including a wait that returns at once, answers false.
    ResultMensaje2 = false;
    QWidget* panel = w("Panel_Mensaje2");
    forms::BringToFront(panel);
    centrarTop(panel);
    centrarLeft(panel);
    // Every question shows the same header, whatever the caller passes.
    if (QLabel* c = label("Label_CabMensaje2"))
        c->setText(textoPanel("Mensaje_Informativo1"));
    QLabel* l = label("Label_Mensaje2");
    if (l)
        l->setText(texto);
    if (auto* b = qobject_cast<TImageButton*>(w("RoundButton_Aceptar")))
        b->setCaption(aceptar);
    if (auto* b = qobject_cast<TImageButton*>(w("RoundButton_Cancelar")))
        b->setCaption(cancelar);
    // Six lines or more are counted again at the narrower width. The label's height then follows
    // its font's line height, and the panel itself keeps its size.
    int n = lineas(l, kAnchoTexto, texto);
    int ancho = kAnchoTexto;
    if (n >= 6) {
        ancho = anchoEstrecho();
        n = lineas(l, ancho, texto);
    }
    if (l)
        tamanoPanel(l, ancho, TUtilsTexto::altoTexto(l->font()) * n);
    forms::setVisiblePropio(panel, true);
    habilitarBarras(false);
    esperaModal(panel);
    return ResultMensaje2;
}

// --- Waits.

void TPanelesVentana::animacion(QTimer& timer, const char* animador, bool reiniciar)
{
    // The sequence goes back to its first frame when it was stopped or when a restart is asked
    // for. A running timer is not started again, so repeated calls do not disturb its rhythm.
    if (!timer.isActive() || reiniciar)
        if (auto* a = qobject_cast<TAnimadorSprites*>(w(animador)))
            a->setFrameIndex(0);
    if (!timer.isActive())
        timer.start();
}

void TPanelesVentana::dimensionarEspera(const QString& sms)
{
    QWidget* panel = w("Panel_Espera");
    QLabel* l = label("Label_Espera");
    if (!panel || !l)
        return;
    l->setText(sms);
    // The label measures with the message label's font (both are Arial 17 px).
    const QLabel* medida = label("Label_Mensaje") ? label("Label_Mensaje") : l;
    // Three layouts by line count: up to two lines the small panel, three to five a height
    // computed from the contents, and more than five the large panel. The fixed ones are applied
    // only when the panel has another height, which spares needless resizing as the text is
    // updated.
    const int n = lineas(medida, kAnchoTexto, sms);
    if (n <= 2) {
        if (panel->height() != 193) {
            altoPanel(panel, 193);
            altoPanel(l, 38);
        }
    } else if (n <= 5) {
        const int h = TUtilsTexto::altoTexto(medida->font()) * n;
        QWidget* cab = w("Image_FondoCabEspera");
        QWidget* anim = w("RxGIFAnimator_Espera");
        altoPanel(l, h);
        // Header, gap, text, gap, animation and margin are added up. With four lines of 20 pixels
        // and the fallback sizes this is 32 + 8 + 80 + 6 + 100 + 8 = 234.
        altoPanel(panel, (cab ? cab->height() : 32) + 8 + h + 6 + (anim ? anim->height() : 100) + 8);
    } else if (panel->height() != 300) {
        altoPanel(panel, 300);
        altoPanel(l, 141);
    }
}

// Does not block: it returns with the panel shown and the caller goes on working. The five panels
// stay disabled until cerrarEspera, so each wait needs its closing call.
void TPanelesVentana::mostrarEspera(const QString& sms, bool reiniciarEspera)
{
    for (const char* n : {"Panel_Work", "Panel_Buttons", "Panel_AvailableModels", "Panel_BotonesSuperior",
                          "Panel_BotonesAutomaticos"})
        if (QWidget* p = w(n))
            forms::setHabilitadoPropio(p, false);
    QWidget* panel = w("Panel_Espera");
    centrarLeft(panel);
    dimensionarEspera(sms);
    forms::setVisiblePropio(panel, true);
    // Vertical centring follows dimensionarEspera because that call may change the panel's height.
    centrarTop(panel);
    animacion(Timer_Cambio, "RxGIFAnimator_Espera", reiniciarEspera);
}

void TPanelesVentana::actualizarMensajeEspera(const QString& sms)
{
    dimensionarEspera(sms);
}

void TPanelesVentana::cerrarEspera()
{
    for (const char* n : {"Panel_Work", "Panel_Buttons", "Panel_AvailableModels", "Panel_BotonesSuperior",
                          "Panel_BotonesAutomaticos"})
        if (QWidget* p = w(n))
            forms::setHabilitadoPropio(p, true);
    Timer_Cambio.stop();
    forms::setVisiblePropio(w("Panel_Espera"), false);
}

void TPanelesVentana::dimensionarEsperaConexion(const QString& sms, int topBarraCorta)
{
    QWidget* panel = w("Panel_EsperaConexion");
    QLabel* l = label("Label_EsperaConexion");
    QWidget* barra = w("AdvSmoothProgressBar1");
    if (!panel || !l)
        return;
    l->setText(sms);
    const QLabel* medida = label("Label_Mensaje") ? label("Label_Mensaje") : l;
    // Only two layouts here, unlike dimensionarEspera: three lines or more go straight to the tall
    // panel. The progress bar is moved, and the panel centred again, only when the height changes;
    // topBarraCorta therefore has no effect on a panel that is already short.
    const int n = lineas(medida, kAnchoTexto, sms);
    if (n <= 2) {
        if (panel->height() != 193) {
            altoPanel(panel, 193);
            altoPanel(l, 38);
            moverPanel(barra, 216, topBarraCorta);
            centrarTop(panel);
        }
    } else if (panel->height() != 300) {
        altoPanel(panel, 300);
        altoPanel(l, 141);
        // In the tall layout the bar is placed relative to the animation, so it follows that
        // component wherever the form puts it.
        if (QWidget* anim = w("RxGIFAnimator_EsperaConexion"))
            moverPanel(barra, anim->x() + 26, anim->y() + 36);
        centrarTop(panel);
    }
}

void TPanelesVentana::mostrarEsperaConexion(const QString& sms, bool reiniciarEspera)
{
    QWidget* panel = w("Panel_EsperaConexion");
    centrarTop(panel);
    centrarLeft(panel);
    dimensionarEsperaConexion(sms, 120);
    forms::setVisiblePropio(panel, true);
    forms::BringToFront(panel);
    animacion(Timer_CambioConexion, "RxGIFAnimator_EsperaConexion", reiniciarEspera);
}

void TPanelesVentana::actualizarMensajeEsperaConexion(const QString& sms)
{
    dimensionarEsperaConexion(sms, 84);
}

void TPanelesVentana::cerrarEsperaConexion()
{
    Timer_CambioConexion.stop();
    forms::setVisiblePropio(w("Panel_EsperaConexion"), false);
    v_.moverBarraProgresoConexion(0);
    habilitarBarras(true);
}

// Chooses the wait by number: 1 is the plain panel, 3 the connection panel, and other values do
// nothing. The other wait is closed first so the two are not shown together. If the wanted one is
// already up, only its text changes and the animation runs on.
void TPanelesVentana::mostrarMensajeEspera(int32_t configEspera, const QString& sms)
{
    if (configEspera == 1) {
        if (forms::visiblePropio(w("Panel_EsperaConexion")))
            cerrarEsperaConexion();
        if (!forms::visiblePropio(w("Panel_Espera")))
            mostrarEspera(sms, true);
        else
            actualizarMensajeEspera(sms);
    } else if (configEspera == 3) {
        if (forms::visiblePropio(w("Panel_Espera")))
            cerrarEspera();
        if (!forms::visiblePropio(w("Panel_EsperaConexion")))
            mostrarEsperaConexion(sms, true);
        else
            actualizarMensajeEsperaConexion(sms);
    }
}

void TPanelesVentana::cerrarFormularioEspera()
{
    // Each wait is closed only if shown, because closing enables the bars again; doing so for a
    // hidden wait would free them beneath an open message.
    if (forms::visiblePropio(w("Panel_Espera")))
        cerrarEspera();
    if (forms::visiblePropio(w("Panel_EsperaConexion")))
        cerrarEsperaConexion();
    if (const comunicacion::TGestionEsperaPtr e = comunicacion::esperaComunicacion())
        e->terminarEspera();
}

void TPanelesVentana::mostrarMensajeVIN(const QString& texto)
{
    // Only the work area is disabled, and there is no nested loop. Both VIN buttons enable it
    // again.
    forms::setHabilitadoPropio(v_.panelWork(), false);
    QWidget* panel = w("Panel_MensajeVIN");
    centrarTop(panel);
    centrarLeft(panel);
    if (QLabel* l = label("Label_MensajeVIN"))
        l->setText(texto);
    forms::setVisiblePropio(panel, true);
}

void TPanelesVentana::Timer_CambioTimer()
{
    // Advances one frame and returns to 0 after frame kFramesAnimacion - 1.
    if (auto* a = qobject_cast<TAnimadorSprites*>(w("RxGIFAnimator_Espera")))
        a->setFrameIndex(a->FrameIndex() < kFramesAnimacion - 1 ? a->FrameIndex() + 1 : 0);
}

void TPanelesVentana::Timer_CambioTimerConexion()
{
    if (auto* a = qobject_cast<TAnimadorSprites*>(w("RxGIFAnimator_EsperaConexion")))
        a->setFrameIndex(a->FrameIndex() < kFramesAnimacion - 1 ? a->FrameIndex() + 1 : 0);
}

// --- Buttons.

void TPanelesVentana::RoundButton_AceptarMsjClick()
{
    const TSistemaPtr s = TVentanaPrincipal::seleccionActual().SistemaSel;
    // Accepting validates only when the message was opened with its check argument true and a
    // system is selected. The old connection validates through the classic communication object,
    // the other through TFDiagDATA_COM.
    if (s && checkVAL) {
        if (s->getConexionVieja()) {
            // The validation of the running action, with the 10 s validation wait (error 15 at its end).
            if (const comunicacion::TGestionEsperaPtr e = comunicacion::esperaComunicacion()) {
                e->terminarEspera();
                e->comenzarEspera(250, 1, 15, false, textoPanel("Mensaje_Espera"));
            }
            if (const comunicacion::TFComunicacionPtr f = comunicacion::fComunicacionClasica()) {
                f->pararValoresTpoReal();
                f->validar();
            }
        } else {
            TFDiagDATA_COM::enviarValidMedidasAutomaticas();
        }
    }
    habilitarBarras(true);
    // Hiding the panel is what ends the wait in esperaModal, at the next tick of its timer.
    forms::setVisiblePropio(w("Panel_Mensaje"), false);
    // Error 18 is announced twice, to the host through its events and inside the program through
    // the signal. The flag is not cleared here but by the next message that starts afresh.
    if (error18) {
        if (const IAXKorvex_TruckEventsPtr e = v_.formulario().FEvents)
            e->OnUpdateFirmwareError18();
        emit firmwareError18();
    }
    // Accepting any message over the automatic identification screen also resets that screen.
    if (v_.frame_Actual == IDENTIFICACIONAUTOMATICA)
        if (auto* i = v_.frameComo<IFrame_IdentificacionAutomatica>(fIdentificacionAutomatica))
            i->restablecerFrame();
}

// Closes the message in favour of the help without sending the validation, even if checkVAL is
// set. With no cargarAyuda callback installed the message just closes.
void TPanelesVentana::RoundButton_InfoConexionClick()
{
    forms::setVisiblePropio(w("Panel_Mensaje"), false);
    habilitarBarras(true);
    if (cargarAyuda)
        cargarAyuda(false);
    v_.formulario().processingEvent = false;
}

void TPanelesVentana::RoundButton_AceptarClick()
{
    // Set before the panel is hidden, because mostrarMensajeInformativo reads it as soon as its
    // wait ends.
    ResultMensaje2 = true;
    forms::setVisiblePropio(w("Panel_Mensaje2"), false);
    // The screen's own work after an accepted question (erasing the faults of the overview and the
    // identification screens, the export and import of user data) comes with those screens.
    habilitarBarras(true);
}

void TPanelesVentana::RoundButton_CancelarClick()
{
    // ResultMensaje2 is left as the question set it at its start, false.
    forms::setVisiblePropio(w("Panel_Mensaje2"), false);
    habilitarBarras(true);
}

void TPanelesVentana::RoundButton_AceptarMsjAtencionClick()
{
    forms::setVisiblePropio(w("Panel_MsjAtencionDataCom"), false);
    habilitarBarras(true);
    // This panel's acceptance sends the validation unconditionally; checkVAL belongs to
    // Panel_Mensaje.
    TFDiagDATA_COM::enviarValidMedidasAutomaticas();
}

void TPanelesVentana::RoundButton_InfoMsjAtencionClick()
{
    // The bars are enabled although the panel remains visible, since the user moves on to the help
    // screen.
    habilitarBarras(true);
    // It stays up behind the help screen.
    if (QWidget* p = w("Panel_MsjAtencionDataCom"))
        forms::SendToBack(p);
    if (cargarAyuda)
        cargarAyuda(true);
}

void TPanelesVentana::RoundButton_CancelarMarcaValClick()
{
    forms::setVisiblePropio(w("Panel_MensajeMarcaVal"), false);
    habilitarBarras(true);
}

void TPanelesVentana::RoundButton_AceptarVINClick()
{
    // The work area is enabled before the callback, so the screen it loads does not start out
    // disabled.
    forms::setHabilitadoPropio(v_.panelWork(), true);
    forms::setVisiblePropio(w("Panel_MensajeVIN"), false);
    if (cargarFrameIntroducirVIN)
        cargarFrameIntroducirVIN();
}

void TPanelesVentana::RoundButton_CancelarVINClick()
{
    forms::setHabilitadoPropio(v_.panelWork(), true);
    forms::setVisiblePropio(w("Panel_MensajeVIN"), false);
}

// Button bar and information area are set up for the new screen before the frame is changed.
void TPanelesVentana::mostrarPantalla(TFrameActual pantalla, int campo)
{
    v_.configurarBotonera(pantalla);
    v_.cargarInformationArea(pantalla);
    v_.cambiarFrame(pantalla, v_.frameDe(TCampoFrame(campo)));
}

// The way in is found by testing flags in a fixed order, and the first match wins: nafta goes
// before everything else, and within it the recent vehicles go before the favourites. Those two
// flags are cleared as they are used, so the next press does not return to the same list.
void TPanelesVentana::RoundButton_AvailableModelsClick()
{
    TAXKorvex_Truck& f = v_.formulario();
    TImageButton* continuar = v_.botonPrincipal(TBotonPrincipal::RoundButton_Continue);
    if (f.nafta) {
        f.modeloMarca = false;
        const TSeleccion sel = TVentanaPrincipal::seleccionActual();
        if (f.esUltimosVehiculos) {
            f.esUltimosVehiculos = false;
            mostrarPantalla(ULTIMOSVEHICULOS, fUltimosVehiculos);
        } else if (v_.esFavoritos) {
            v_.esFavoritos = false;
            mostrarPantalla(FAVORITOS, fFavoritos);
        } else if (sel.TipoVehiculoSel && sel.TipoVehiculoSel->getId() == 2) {
            // The vehicle type is deselected before going back, so that the selection screen opens
            // without the previous choice.
            if (TGestionSeleccion* g = gestionSeleccion())
                g->seleccionarTipoVehiculo(TTipoVehiculoPtr());
            mostrarPantalla(SELECCIONNAFTA, fSeleccionNafta);
        } else {
            mostrarPantalla(SELECCIONMANUALNAFTA, fSeleccionManualNafta);
        }
        continuar->setEnabled(true);
        return;
    }
    if (f.accesoManufacturers) {
        mostrarPantalla(SELECCIONMANUALNAFTA, fSeleccionManualNafta);
        continuar->setEnabled(true);
    } else if (f.modeloPersonalizado) {
        mostrarEspera(textoPanel("Mensaje_Espera"), true);
        // Lets the wait panel be painted before the call below occupies this thread.
        QCoreApplication::processEvents();
        com::Variant r;
        f.openKorvexTruck(-1, 99999999, 0, &r);
    } else if (f.accesoPorAgrupacionModelo) {
        // Written out instead of using mostrarPantalla because the tab order must also be set,
        // between the button bar and the information area.
        v_.configurarBotonera(GRUPOMODELO);
        v_.configurarOrdenTabulacion(GRUPOMODELO);
        v_.cargarInformationArea(GRUPOMODELO);
        v_.cambiarFrame(GRUPOMODELO, v_.frameDe(fMenuSeleccionOBD));
        continuar->setEnabled(true);
    } else {
        mostrarEspera(textoPanel("Mensaje_Espera"), true);
        QCoreApplication::processEvents();
        const TSeleccion sel = TVentanaPrincipal::seleccionActual();
        com::Variant r;
        // With no make selected, -1 is passed in place of its identifier. The wait shown above is
        // closed once the call returns.
        f.openKorvexTruck(sel.MarcaSel ? sel.MarcaSel->getId() : -1, -1, -1, &r);
        cerrarFormularioEspera();
    }
}

} // namespace korvex
