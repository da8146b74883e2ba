// The services of the main window for the host interface (IVentanaPrincipal, IVentanaPantallas) and the
// communication side (IFormularioPrincipal, through TFormularioVentana), and the host's frame texts
// (IFramesHost). Members whose screens or panels come later answer as the callers get without a window.
#include "mainwindow/developer/DeveloperVentana.h"
#include "mainwindow/form/FormularioVentana.h"
#include "mainwindow/form/MenusVentana.h"
#include "mainwindow/flow/FlujoPantallas.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/panels/PanelesVentana.h"

#include "controls/buttons/Unit_RoundButton.h"
#include "controls/lists/Unit_PopUpListEx.h"
#include "foundation/utils/Unit_Utils.h"
#include "foundation/widgets/UtilsTexto.h"
#include "platform/widgets/AdvSmoothProgressBar.h"
#include "platform/widgets/AnimadorSprites.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "platform/forms/FormasVcl.h"
#include "screens/diagnosis/services/FramesComunicacion.h"
#include "screens/diagnosis/services/ValoresHostDiagnosis.h"
#include "screens/overview/services/ValoresHostOverview.h"
#include "screens/selection/services/Frame_IdentificacionAutomatica.h"
#include "screens/selection/services/ValoresHostSeleccion.h"
#include "techinfo/services/FrameService.h"
#include "techinfo/services/FrameServiceVentana.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>

#include <vector>
#include "controls/grids/Unit_ListGridSimple.h"

namespace korvex {

namespace {

// The control with the input focus, as the host's remote control reads it.
class TControlActivo : public IControlActivo {
public:
    explicit TControlActivo(QWidget* w) : w_(w) {}
    // qobject_cast also accepts subclasses and gives null for a null widget, so a focus widget
    // that has since been destroyed is reported as Otro, just like any control that is neither of
    // the two classes.
    TClaseControl clase() const override
    {
        if (qobject_cast<TImageButton*>(w_))
            return TClaseControl::ImageButton;
        if (qobject_cast<TListGridSimple*>(w_))
            return TClaseControl::ListGridSimple;
        return TClaseControl::Otro;
    }
    QString nombre() const override { return w_ ? w_->objectName() : QString(); }
    // Presses the control through its own Click(), trying the two button classes in turn. Any
    // other control, a list grid included, ignores the call.
    void click() override
    {
        if (auto* b = qobject_cast<TImageButton*>(w_))
            b->Click();
        else if (auto* r = qobject_cast<TRoundButton*>(w_))
            r->Click();
    }
    void mouseDown() override { raton(true); }
    void mouseUp() override { raton(false); }

private:
    // Calls the image button's handler directly, with the left button, no modifiers and position
    // 0,0. No Qt mouse event is sent, so only code attached to OnMouseDown or OnMouseUp reacts. A
    // button without a handler, or a control of another class, does nothing.
    void raton(bool abajo)
    {
        if (auto* b = qobject_cast<TImageButton*>(w_)) {
            const botones::TMouseEvent& h = abajo ? b->OnMouseDown : b->OnMouseUp;
            if (h)
                h(b, Qt::LeftButton, Qt::NoModifier, 0, 0);
        }
    }
    // A QPointer becomes null when Qt destroys the widget. The caller may hold this object longer
    // than the screen lives, and then gets Otro, an empty name and clicks without effect instead
    // of a dangling pointer.
    QPointer<QWidget> w_;
};

} // namespace

// --- Components.

bool TVentanaPrincipal::componenteVisible(const QString& nombre) const
{
    return forms::visiblePropio(componente(nombre));
}

bool TVentanaPrincipal::componenteHabilitado(const QString& nombre) const
{
    return forms::habilitadoPropio(componente(nombre));
}

void TVentanaPrincipal::setComponenteVisible(const QString& nombre, bool visible)
{
    // A name that componente() cannot resolve is ignored without a report, so a misspelt name
    // shows up only as a control that does not change.
    if (QWidget* w = componente(nombre))
        forms::setVisiblePropio(w, visible);
}

void TVentanaPrincipal::setComponenteHabilitado(const QString& nombre, bool habilitado)
{
    if (QWidget* w = componente(nombre))
        forms::setHabilitadoPropio(w, habilitado);
}

// Goes from the enum value to the component's name and from there to the widget. The result is a
// plain QWidget and can be null, so callers cast it with qobject_cast, which accepts null.
QWidget* TVentanaPrincipal::botonVentana(TBotonVentana b) const
{
    return componente(QLatin1String(nombreBotonVentana(b)));
}

// Has the same effect as TControlActivo::click(), but finds the button by its enum value instead
// of by focus. When the widget is missing or of another class both casts fail and nothing happens.
void TVentanaPrincipal::pulsarBoton(TBotonVentana boton)
{
    QWidget* w = botonVentana(boton);
    if (auto* b = qobject_cast<TImageButton*>(w))
        b->Click();
    else if (auto* r = qobject_cast<TRoundButton*>(w))
        r->Click();
}

// Takes the button from the button bar by its index, not by component name as botonVentana() does.
// A value outside the three cases falls through the switch and gives nullptr.
TImageButton* TVentanaPrincipal::botonPrincipal(TBotonPrincipal b) const
{
    switch (b) {
    case TBotonPrincipal::RoundButton_Continue:
        return botonera_->boton(bContinue);
    case TBotonPrincipal::RoundButton_Back:
        return botonera_->boton(bBack);
    case TBotonPrincipal::ImageButton_Switch:
        return botonera_->boton(bSwitch);
    }
    return nullptr;
}

// --- IVentanaPantallas.

IFramePantalla* TVentanaPrincipal::frame(TFramePantalla f)
{
    // The two enums are matched by field name, not by number, so their values may be in a
    // different order. The names in both tables must stay identical: a renamed field finds no
    // match and the method returns nullptr.
    const QLatin1String campo(nombreFramePantalla(f));
    for (int i = 0; i < kNumCamposFrame; ++i)
        if (campo == QLatin1String(infoCampoFrame(TCampoFrame(i)).campo))
            return frameDe(TCampoFrame(i));
    return nullptr;
}

IFrame_DiagnosisPantalla* TVentanaPrincipal::frame_Diagnosis()
{
    return frameComo<IFrame_DiagnosisPantalla>(fDiagnosis);
}

bool TVentanaPrincipal::ventanaVisible() const
{
    return forms::visiblePropio(form_);
}

bool TVentanaPrincipal::componenteEnfocado(const QString& nombre) const
{
    // Asks about the component itself: focus on a child inside it does not count, except where the
    // component hands its focus to that child as its focus proxy.
    const QWidget* w = componente(nombre);
    return w && w->hasFocus();
}

QString TVentanaPrincipal::functionCaption(TBotonVentana boton) const
{
    // Only image buttons carry a function caption. Any other kind of button, or a missing one,
    // gives an empty string.
    auto* b = qobject_cast<TImageButton*>(botonVentana(boton));
    return b ? b->FunctionCaption() : QString();
}

// Qt's focus widget belongs to the whole application, so it is accepted only if it is the form or
// lies inside it. isAncestorOf() stays within one window: focus in a separate dialog gives
// nullptr, even when the form is that dialog's parent. Each call makes a new wrapper around the
// widget that has the focus at that moment.
IControlActivoPtr TVentanaPrincipal::controlActivo() const
{
    QWidget* w = QApplication::focusWidget();
    if (!w || (w != form_ && !form_->isAncestorOf(w)))
        return nullptr;
    return std::make_shared<TControlActivo>(w);
}

// --- Members whose panels and screens come later.

void TVentanaPrincipal::cargarTextosControles()
{
    // The state down to the print dialog is set on every call, before the configuration is looked
    // up, so the flags, the menu close hook and the dialog do not depend on it.
    frame_Actual = INICIAL;
    // The wait and snapshot panels need no double buffering of their own: Qt paints every widget into a
    // back buffer.
    // The flags, and the slow animation of the connection bar.
    form_->cerrarInfoTecnica = false;
    esDocumentoPaso = false;
    esNotaTecnicaPlaca = false;
    copyRXP = false;
    copyECU = false;
    form_->mostrarInfoTecnicaMientrasDiagnosis = 0;
    if (auto* barra = qobject_cast<TAdvSmoothProgressBar*>(componente(QStringLiteral("AdvSmoothProgressBar1"))))
        barra->SetAdaptacionTiempos(true);
    // The popup menus' close releases the buttons that opened them.
    setOnCloseGlobal([this] { CM_ExitMenuLoop(); });
    // The print dialog of the screens' printing, a window of its own (no owner).
    PrintDialog_Impresion = std::make_unique<QPrintDialog>();

    // Everything below needs the configuration. Without an instance the method ends here, and the
    // controls keep the colours, pictures and captions they already have.
    TConfiguracion* h = TConfiguracion::instancia();
    if (!h)
        return;
    // Developer mode comes from the installation's developer settings only.
    TDeveloperVentana::de(*this).cargarModoDesarrollador();
    // Read once and used for the whole method: the panel colour, the light blue of the header
    // strips and the two greys of the button captions all come from this one value.
    const TInforAplicacion info = h->obtenerInforAplicacion();

    // Panel colours, through the one TColor conversion of the panels.
    for (const char* n : {"Panel_Superior", "Panel_Buttons", "Panel_Espera", "Panel_EsperaConexion", "Panel_Mensaje",
                          "Panel_Mensaje2", "Panel_MensajeVIN", "Panel_MensajeMarcaVal", "Panel_MsjAtencionDataCom",
                          "Panel_DeveloperMode", "Panel_Snapshot", "RoundPanel_MensajeSnapshot"})
        if (auto* p = qobject_cast<forms::TPanel*>(componente(QLatin1String(n))))
            p->setColor(info.color);
    // Header strips in the light blue of the template.
    for (const char* n : {"Image_FondoCabMensaje", "Image_FondoCabMensaje2", "Image_FondoCabEspera",
                          "Image_FondoCabEsperaConexion", "Image_FondoCabMensajeVIN", "Image_FondoCabMensajeMarcaVal",
                          "Image_FondoCabMensajeMsjAtencion", "Image_FondoCabeceraSnapshot", "Image_CabeceraDeveloper"})
        if (auto* l = qobject_cast<QLabel*>(componente(QLatin1String(n)))) {
            // Each strip is 32 px high and 476 px wide, except the one of the MarcaVal panel,
            // which is 526 px wide. A new QPixmap has undefined contents, so it has to be filled
            // before the label gets it.
            QPixmap p(QLatin1String(n) == QLatin1String("Image_FondoCabMensajeMarcaVal") ? 526 : 476, 32);
            p.fill(TUtils::aQColor(info.colorAzulClaro));
            l->setPixmap(p);
        }

    // One row is a family of pictures and the buttons that wear it. Picture names are put together
    // as set, state and size mark: an image button in the first row asks for "BTN130",
    // "BTN130Down", "BTN130Dis" and "BTN130SelWhite". A new button needs only its component name
    // in the fitting row.
    struct TSet {
        const char* set;
        const char* sel; // null: the selected state keeps no picture
        std::vector<const char*> botones;
        const char* marca = ""; // a size mark after the state
    };
    // A set may appear in several rows when its buttons differ in the selected state or the size
    // mark, as BTN75 does. The table is built on the first call and holds only pointers to string
    // literals, so nothing in it depends on the window.
    static const TSet sets[] = {
        {"BTN130", "SelWhite", {"RoundButton_SystemData", "RoundButton_ModelInfo", "RoundButton_Vin"}},
        {"BTNSwitch", "SelWhite", {"ImageButton_Switch"}},
        {"BTN130", "Sel",
         {"RoundButton_SystemOverview", "RoundButton_DTCLookUp", "RoundButton_Continue", "RoundButton_Back",
          "RoundButton_Crear", "RoundButton_Modificar", "RoundButton_Eliminar", "RoundButton_AceptarMsj",
          "RoundButton_InfoConexion", "RoundButton_Aceptar", "RoundButton_Cancelar", "RoundButton_AceptarDev",
          "RoundButton_AceptarVIN", "RoundButton_CancelarVIN", "RoundButton_AceptarMarcaVal",
          "RoundButton_CancelarMarcaVal", "RoundButton_AceptarMsjAtencion", "RoundButton_InfoMsjAtencion"}},
        {"BTN168", "Sel",
         {"RoundButton_VSS", "RoundButton_ManualSelectionVSS", "RoundButton_TroubleShooting",
          "RoundButton_ComunicadoTrouble", "RoundButton_Connector", "RoundButton_MultiPin", "RoundButton_Imagenes",
          "RoundButton_Info", "RoundButton_Store", "RoundButton_Help", "RoundButton_Print"}},
        {"BTN75", "Sel", {"RoundButton_ZoomAjuste", "RoundButton_Prev", "RoundButton_Next", "RoundButton_Simbolos"}},
        {"BTN52", "Sel", {"RoundButton_ZoomMas", "RoundButton_ZoomMenos"}},
        {"BTNTimeProfile", nullptr, {"RoundButton_TimeProfile"}},
        {"BTNInst", nullptr, {"RoundButton_InstrumentosVirtuales"}},
        {"BTN75", nullptr, {"RoundButton_PrevAutomatico", "RoundButton_NextAutomatico"}, "_Peq"},
        {"BTN75", "Sel", {"RoundButton_PlayPause", "RoundButton_Stop", "RoundButton_Reset"}},
    };
    // A row does not say which class its buttons have. The widget decides: image buttons are
    // dressed here, round buttons in estadosRoundButton(), and a name without a widget matches
    // neither cast and is skipped.
    for (const TSet& s : sets) {
        const QString base = QLatin1String(s.set);
        const QString marca = QLatin1String(s.marca);
        for (const char* n : s.botones) {
            QWidget* w = componente(QLatin1String(n));
            if (auto* b = qobject_cast<TImageButton*>(w)) {
                b->setColorDisabledFont(info.colorGray60);
                // The font is read, changed and written back, so only the colour becomes the grey;
                // the face and size of the function caption stay as they were. Changing the local
                // copy alone would have no effect on the button.
                botones::TFont f = b->FunctionFont();
                f.Color = info.colorGray150;
                b->setFunctionFont(f);
                b->setBackground(h->obtenerBitmap(base + marca));
                b->setBackgroundDown(h->obtenerBitmap(base + QStringLiteral("Down") + marca));
                b->setBackgroundDisabled(h->obtenerBitmap(base + QStringLiteral("Dis") + marca));
                // Without this test a null would turn into an empty suffix, and the button would
                // get the normal picture, "BTNInst" for example, as its selected one. The size
                // mark is not added to this name.
                if (s.sel)
                    b->setBackgroundSelected(h->obtenerBitmap(base + QLatin1String(s.sel)));
            } else if (auto* r = qobject_cast<TRoundButton*>(w)) {
                r->setColorDisabledFont(info.colorGray60);
                // Only the fact that there is a selected state is passed on, not its suffix:
                // estadosRoundButton() always appends "Sel". A round button moved into a
                // "SelWhite" row would therefore ask for "BTN130Sel".
                estadosRoundButton(r, base, marca, s.sel != nullptr);
            }
        }
    }
    // This button is in no row of the table: it gets just the normal background, and its pressed,
    // disabled and selected states are not touched here.
    if (auto* r = qobject_cast<TRoundButton*>(componente(QStringLiteral("RoundButton_AvailableModels"))))
        fondoRoundButton(r, QStringLiteral("BTNFlechaBack"));
    // The glyphs: right of the caption, one for every state but the disabled one.
    for (const char* n : {"RoundButton_TroubleShooting", "RoundButton_ComunicadoTrouble"})
        if (auto* b = qobject_cast<TImageButton*>(componente(QLatin1String(n)))) {
            b->setLayout(Unit_ImageButton::blGlyphRight);
            // Fetched once per button and shared by three states, because each call of
            // retenerImagen() that finds a picture adds an entry to the window's list.
            const QImage* negro = retenerImagen(QStringLiteral("iconoOnlineNegro"));
            b->setGlyph(negro);
            b->setGlyphDown(negro);
            b->setGlyphSelected(negro);
            b->setGlyphDisabled(retenerImagen(QStringLiteral("iconoOnlineGrisClaro")));
        }
    for (const auto& [n, glifo] : {std::pair{"RoundButton_PlayPause", "IconoPause"}, std::pair{"RoundButton_Stop", "IconoStop"},
                                    std::pair{"RoundButton_Reset", "IconoReset"}})
        if (auto* r = qobject_cast<TRoundButton*>(componente(QLatin1String(n))))
            r->setGlyph(retenerImagen(QLatin1String(glifo)));
    // Image controls and the wait animations.
    if (auto* l = qobject_cast<QLabel*>(componente(QStringLiteral("Image_Disquete"))))
        l->setPixmap(QPixmap::fromImage(h->obtenerBitmap(QStringLiteral("BTNDiskette"))));
    if (auto* l = qobject_cast<QLabel*>(componente(QStringLiteral("Image_Warning"))))
        l->setPixmap(QPixmap::fromImage(h->obtenerBitmap(QStringLiteral("Warning"))));
    for (const char* n : {"RxGIFAnimator_Espera", "RxGIFAnimator_EsperaConexion"})
        if (auto* a = qobject_cast<TAnimadorSprites*>(componente(QLatin1String(n))))
            a->setImagen(h->obtenerBitmap(QStringLiteral("AnimacionEspera")), TPanelesVentana::kFramesAnimacion);

    // The captions the form sets itself; the language's control texts come after and win.
    const auto caption = [this](const char* n, const QString& texto) {
        // ITextoControl is tried first, so a control with its own setCaption() is never set
        // through Qt's plain setText(). Labels and Qt buttons follow, and an unknown name or
        // another kind of widget is ignored.
        QWidget* w = componente(QLatin1String(n));
        if (auto* t = dynamic_cast<ITextoControl*>(w))
            t->setCaption(texto);
        else if (auto* l = qobject_cast<QLabel*>(w))
            l->setText(texto);
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            b->setText(texto);
    };
    const auto m = [h](const char* k) { return h->obtenerMensaje(QLatin1String(k)); };
    caption("RoundButton_ModelInfo", m("Mensaje_ModelInfo"));
    caption("Label_CabeceraDeveloper", m("Cabecera_ConfiguracionAvanzada"));
    caption("CheckBox_ControlVariantes", m("Mensaje_ActivarControlVariantes"));
    caption("CheckBox_RtComAvanzado", m("Mensaje_ActivarGrabadora"));
    caption("RoundButton_AceptarDev", m("Mensaje_Aceptar"));
    caption("Label_CabMensajeVIN", m("Etiqueta_Informacion_Mayus"));
    caption("RoundButton_AceptarVIN", m("Mensaje_Aceptar"));
    caption("RoundButton_CancelarVIN", m("Mensaje_OMITIR"));
    caption("RoundButton_AceptarMarcaVal", m("Mensaje_Aceptar"));
    caption("RoundButton_CancelarMarcaVal", m("Mensaje_Cancelar"));
    caption("Label_CabMensajeMsjAtencion", m("Etiqueta_AtencionMAY"));
    caption("RoundButton_AceptarMsjAtencion", m("Mensaje_Aceptar"));
    caption("RoundButton_InfoMsjAtencion", m("Etiqueta_Info"));
    caption("Label_CabeceraSnapshot", m("Etiqueta_GrabadoraRTCOM"));
    caption("RoundButton_BLD", m("Mensaje_BLD"));
    // The automatic pages' buttons keep their design captions.
    caption("RoundButton_PrevAutomatico", QStringLiteral("<"));
    caption("RoundButton_NextAutomatico", QStringLiteral(">"));
    // This caption has limited room, so it does not go through the caption helper, which would set
    // the text whole whatever its width.
    if (auto* r = qobject_cast<QAbstractButton*>(componente(QStringLiteral("RadioButton_Indef"))))
        ajustarTextoIndefinido(r, m("Mensaje_Indefinido"));
    // The popup menus' entries.
    const auto entrada = [this](const char* n, const QString& texto) {
        // An entry that entradaMenu() does not find is skipped, so the list below may name entries
        // that a menu lacks.
        if (TMenuItem* e = entradaMenu(QLatin1String(n)))
            e->setCaption(texto);
    };
    entrada("Menu_DatosTecnicos", m("Etiqueta_Datos_Tecnicos"));
    entrada("Menu_Servicios", m("Etiqueta_Datos_Mantenimiento"));
    entrada("Menu_ComunicadosTecnicos", m("Etiqueta_Comunicados_Tecnicos"));
    entrada("Menu_Sintomatologia", m("Mensaje_TroubleshootingSintoma"));
    entrada("Menu_EsquemaElectrico", m("Etiqueta_Esquema_Electrico"));
    // The entries of the system menu use the same message keys as their counterparts above, so
    // changing one of these messages changes both menus.
    entrada("Menu_DatosTecnicosSistema", m("Etiqueta_Datos_Tecnicos"));
    entrada("Menu_ComunicadosTecnicosSistema", m("Etiqueta_Comunicados_Tecnicos"));
    entrada("Menu_SintomatologiaSistema", m("Mensaje_TroubleshootingSintoma"));
    entrada("Menu_DiagnosisManual", QStringLiteral("DTC Lookup"));
    entrada("Menu_EsquemaElectricoDIAG", m("Etiqueta_Esquema_Electrico"));
    // This entry and the next start with the same text, and the word in brackets tells them apart.
    // With the texts "Data", "Model" and "System" they read "Data [Model]" and "Data [System]".
    entrada("Menu_DatosTecnicosMotoDIAG",
            m("Etiqueta_Datos_Tecnicos") + QStringLiteral(" [") + m("Mensaje_Modelo") + QStringLiteral("]"));
    entrada("Menu_DatosTecnicosSistemaDIAG",
            m("Etiqueta_Datos_Tecnicos") + QStringLiteral(" [") + m("Etiqueta_Sistema_Minus") + QStringLiteral("]"));
    entrada("MenuItem_Diagnosis", m("Etiqueta_Diagnosis"));
}

// Measures with the button's present font, so the font must be set before this call; a later
// change of font does not cut the text again. The limit itself still fits: a text of 100 px is set
// whole, one of 101 px is cut.
void TVentanaPrincipal::ajustarTextoIndefinido(QAbstractButton* boton, const QString& texto)
{
    // Wider than 100 px: cut with "..." and the whole text in the hint.
    if (TUtilsTexto::anchoTexto(boton->font(), texto) > 100) {
        boton->setText(TUtilsTexto::recortarTextoAncho(boton->font(), 100, texto));
        boton->setToolTip(texto);
    } else {
        boton->setText(texto);
        // Clears the hint that an earlier, longer text may have left, which would otherwise go on
        // showing the old wording.
        boton->setToolTip(QString());
    }
}

// Returns a pointer into a picture that the window holds, for controls that store only the
// address. The result is nullptr without a configuration or when the name gives no picture. A name
// asked for twice is also stored twice, so this suits setup code rather than code that runs on
// every repaint.
const QImage* TVentanaPrincipal::retenerImagen(const QString& nombre)
{
    TConfiguracion* h = TConfiguracion::instancia();
    const TPicturePtr p = h ? h->obtenerPicture(nombre) : TPicturePtr();
    if (!p)
        return nullptr;
    // The buttons only refer to their pictures: the window keeps them alive.
    imagenes_.push_back(p);
    // The address stays good after the local pointer goes out of scope because imagenes_ now
    // shares the picture. Removing entries from that list while buttons still use them would leave
    // the buttons with dangling pointers.
    return &p->getBitmap();
}

void TVentanaPrincipal::fondoRoundButton(TRoundButton* r, const QString& nombre)
{
    // If the picture is missing, the button keeps the background it has instead of being given a
    // null one.
    if (const QImage* i = retenerImagen(nombre))
        r->setBackground(i);
}

// Round buttons take pointers, so each state goes through retenerImagen(). The size mark comes
// after the state: base "BTN75" with mark "_Peq" gives "BTN75_Peq", "BTN75Down_Peq" and
// "BTN75Dis_Peq". Each state is looked up on its own, and a missing picture leaves only that state
// unchanged.
void TVentanaPrincipal::estadosRoundButton(TRoundButton* r, const QString& base, const QString& marca, bool sel)
{
    fondoRoundButton(r, base + marca);
    if (const QImage* i = retenerImagen(base + QStringLiteral("Down") + marca))
        r->setBackgroundDown(i);
    if (const QImage* i = retenerImagen(base + QStringLiteral("Dis") + marca))
        r->setBackgroundDisabled(i);
    // The selected name carries no size mark. The one row that has a mark has no selected state,
    // so the two do not meet in the present table.
    if (sel)
        if (const QImage* i = retenerImagen(base + QStringLiteral("Sel")))
            r->setBackgroundSelected(i);
}

// Runs from the global close hook set in cargarTextosControles(). The hook does not say which menu
// closed, so all three buttons are released each time; for a button that is already up this
// changes nothing. The cast to the pressable base covers both button classes.
void TVentanaPrincipal::CM_ExitMenuLoop()
{
    for (const char* n : {"RoundButton_SystemData", "RoundButton_ModelInfo", "ImageButton_Switch"})
        if (auto* b = dynamic_cast<botones::TBotonPulsable*>(componente(QLatin1String(n))))
            b->setDown(false);
}

// Removes the first ampersand, the mark of the shortcut letter: "&Data" becomes "Data" and "A &&
// B" becomes "A & B". Further ampersands stay in the text.
QString TVentanaPrincipal::textoItemMenu(const QString& caption)
{
    QString t = caption;
    const qsizetype i = t.indexOf(QLatin1Char('&'));
    if (i >= 0)
        t.remove(i, 1);
    return t;
}

// Only stores the font and the menu; no item changes until CambiarFuentesPopUp() is called. The
// draw handlers read the stored font when they paint, so storing another font also affects the
// items that were hooked earlier, whatever menu they belong to.
void TVentanaPrincipal::CrearFuentesPopUp(TMenuItem* ItemMenu, const botones::TFont& Letra)
{
    PVLetra = Letra;
    PVMenu = ItemMenu;
}

// Works on the menu stored last, so CrearFuentesPopUp() has to come first. With no menu stored the
// walk ends at once.
void TVentanaPrincipal::CambiarFuentesPopUp()
{
    CambiarFontMenus(PVMenu, 0);
}

void TVentanaPrincipal::CambiarFontMenus(TMenuItem* vMenu, int32_t)
{
    // Also ends the walk for a null child, so the recursion below needs no test of its own.
    if (!vMenu)
        return;
    // A root keeps its own handler; every item below it draws its caption in the kept font.
    if (vMenu->MenuIndex() >= 0)
        vMenu->OnDrawItem = [this](TMenuItem* Sender, QPainter& ACanvas, const QRect& ARect, bool Selected) {
            // The handler captures the window, not the font, so the window must live for as long
            // as the items can be drawn.
            CambiarFuenteTMenu(Sender, ACanvas, ARect, Selected);
        };
    // Goes down through every level of submenus. An item added after this walk has no handler
    // until the walk is run again.
    for (int i = 0; i < vMenu->Count(); ++i)
        CambiarFontMenus(vMenu->Items(i), 0);
}

// Draws only the caption, in the stored font and colour. The selected flag is not used, so a
// selected item gets the same text colour, and no background is painted here.
void TVentanaPrincipal::CambiarFuenteTMenu(TMenuItem* Sender, QPainter& ACanvas, const QRect& ARect, bool)
{
    if (!Sender)
        return;
    // The painter belongs to the caller, so its font, pen and clip are put back at the end. The
    // early return stands before the save, which keeps save and restore paired.
    ACanvas.save();
    ACanvas.setFont(PVLetra.font);
    ACanvas.setPen(TUtils::aQColor(PVLetra.Color));
    ACanvas.setClipRect(ARect);
    // Without the mnemonic flag Qt would draw the ampersand as a character, which is why the
    // caption is stripped first.
    ACanvas.drawText(ARect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, textoItemMenu(Sender->Caption()));
    ACanvas.restore();
}

// The message and wait calls keep no state in the window: they go on to the panels object.
// TFormularioVentana's calls of the same names come through here too, so both interfaces act on
// the same panels.
void TVentanaPrincipal::mostrarMensajeEspera(int32_t configEspera, const QString& sms)
{
    paneles_->mostrarMensajeEspera(configEspera, sms);
}

void TVentanaPrincipal::mensajeInformacion(const QString& sms, bool checkVAL)
{
    paneles_->mensajeInformacion(sms, checkVAL);
}

void TVentanaPrincipal::mensajeError(const QString& cabecera, const QString& texto, int32_t codError, bool checkVAL)
{
    paneles_->mensajeError(cabecera, texto, codError, checkVAL);
}

void TVentanaPrincipal::mostrarMensajeError(const QString& cabecera, const QString& texto, bool checkVAL)
{
    paneles_->mostrarMensajeError(cabecera, texto, checkVAL);
}

void TVentanaPrincipal::mostrarMensajeInformacion(const QString& sms, bool checkVAL)
{
    paneles_->mostrarMensajeInformacion(sms, checkVAL);
}

bool TVentanaPrincipal::mostrarMensajeInformativo(const QString& cabecera, const QString& texto,
                                                  const QString& aceptar, const QString& cancelar)
{
    return paneles_->mostrarMensajeInformativo(cabecera, texto, aceptar, cancelar);
}

void TVentanaPrincipal::mostrarEspera(const QString& sms, bool reiniciarEspera)
{
    paneles_->mostrarEspera(sms, reiniciarEspera);
}

void TVentanaPrincipal::actualizarMensajeEspera(const QString& sms)
{
    paneles_->actualizarMensajeEspera(sms);
}
void TVentanaPrincipal::mostrarMensajeDeveloperMode(bool showCheckControlVariante)
{
    TDeveloperVentana::de(*this).mostrarMensajeDeveloperMode(showCheckControlVariante);
}

void TVentanaPrincipal::mostrarPanelMarcaValidacion()
{
    TDeveloperVentana::de(*this).mostrarPanelMarcaValidacion();
}
void TVentanaPrincipal::mostrarMensajeError_DATA_COM(int32_t) {}

void TVentanaPrincipal::cerrarEspera()
{
    paneles_->cerrarEspera();
}

void TVentanaPrincipal::cerrarEsperaConexion()
{
    paneles_->cerrarEsperaConexion();
}

// The answer is text, not a bool. When there is no service screen the result is "NO", so the
// caller gets an ordinary answer instead of a failure.
QString TVentanaPrincipal::estaCheckeadoServicio(int32_t idServicio) const
{
    const IFrame_ServiceVentana* s = frameComo<IFrame_ServiceVentana>(fService);
    return s ? s->estaChequeado(idServicio) : QStringLiteral("NO");
}

// Without a service screen the comment is empty, which the caller cannot tell from a service whose
// comment was left blank.
QString TVentanaPrincipal::obtenerComentarios(int32_t idServicio) const
{
    const IFrame_ServiceVentana* s = frameComo<IFrame_ServiceVentana>(fService);
    return s ? s->getComentarios(idServicio) : QString();
}

// --- IFormularioPrincipal.

void TFormularioVentana::setBotonHabilitado(TBotonPrincipal boton, bool habilitado)
{
    v_.botonPrincipal(boton)->setEnabled(habilitado);
}

void TFormularioVentana::enfocarBoton(TBotonPrincipal boton)
{
    TImageButton* b = v_.botonPrincipal(boton);
    // A button that the check turns down leaves the focus where it was.
    if (forms::alcanzable(b))
        b->setFocus(Qt::OtherFocusReason);
}

bool TFormularioVentana::panelEsperaVisible() const
{
    return v_.componenteVisible(QStringLiteral("Panel_Espera"));
}

bool TFormularioVentana::panelEsperaConexionVisible() const
{
    return v_.componenteVisible(QStringLiteral("Panel_EsperaConexion"));
}

TFrameActual TFormularioVentana::getFrameActual() const
{
    return v_.frame_Actual;
}

bool TFormularioVentana::getOcultarError() const
{
    return v_.ocultarError;
}

void TFormularioVentana::setOcultarError(bool ocultar)
{
    v_.ocultarError = ocultar;
}

// This flag lives in the form, not in the window object, and cargarTextosControles() sets it back
// to false.
bool TFormularioVentana::getCerrarInfoTecnica() const
{
    return v_.formulario().cerrarInfoTecnica;
}

IAXKorvex_TruckEventsPtr TFormularioVentana::getFEvents() const
{
    return v_.formulario().FEvents;
}

IFrame_TipoAccion* TFormularioVentana::frame_TipoAccion()
{
    return v_.frameComo<IFrame_TipoAccion>(fTipoAccion);
}

// The same screen slot is handed out through several interfaces: this one,
// IFrame_DiagnosisPantalla for the screens, IFrame_DiagnosisHost for the host and
// IDiagnosis_DATA_COM for the connection. A replacement for the screen class has to implement all
// of them.
IFrame_Diagnosis* TFormularioVentana::frame_Diagnosis()
{
    return v_.frameComo<IFrame_Diagnosis>(fDiagnosis);
}

IFrame_ConsultarValores* TFormularioVentana::frame_ConsultarValores()
{
    return v_.frameComo<IFrame_ConsultarValores>(fConsultarValores);
}

void TFormularioVentana::cargarAyuda(int32_t idAyuda, bool switchVisible, int32_t idMedida, const TAyudaPtr& ayuda)
{
    TFlujoPantallas::de(v_).cargarAyuda(idAyuda, switchVisible, idMedida, ayuda);
}

// The window frees the measure-value screen at the end of every function, so the classic side's layout
// and message for a function's first reply go to a frame made here on first use, which the loader then shows.
IFrame_MedirValores* TFormularioVentana::frame_MedirValores()
{
    // The cast gives nullptr if no frame could be had or if it lacks this interface.
    return dynamic_cast<IFrame_MedirValores*>(v_.frameEnPrimerUso(fMedirValores));
}

IFrame_Interaccion* TFormularioVentana::frame_Interaccion()
{
    return v_.frameComo<IFrame_Interaccion>(fInteraccion);
}

IFrame_InteraccionTotal* TFormularioVentana::frame_InteraccionTotal()
{
    return v_.frameComo<IFrame_InteraccionTotal>(fInteraccionTotal);
}

IFrame_IdentificacionAutomatica* TFormularioVentana::frame_IdentificacionAutomatica()
{
    return v_.frameComo<IFrame_IdentificacionAutomatica>(fIdentificacionAutomatica);
}

void TFormularioVentana::mensajeError(const QString& cabecera, const QString& texto, int32_t codError, bool checkVAL)
{
    v_.mensajeError(cabecera, texto, codError, checkVAL);
}
void TFormularioVentana::mensajeInformacion(const QString& sms, bool checkVAL)
{
    v_.mensajeInformacion(sms, checkVAL);
}
void TFormularioVentana::mostrarMensajeError(const QString& cabecera, const QString& texto, bool checkVAL)
{
    v_.mostrarMensajeError(cabecera, texto, checkVAL);
}
// The last argument is dropped, because the window's method of this name has no counterpart for
// it.
void TFormularioVentana::mostrarMensajeInformacion(const QString& sms, bool checkVAL, bool)
{
    v_.mostrarMensajeInformacion(sms, checkVAL);
}
bool TFormularioVentana::mostrarMensajeInformativo(const QString& cabecera, const QString& texto,
                                                   const QString& aceptar, const QString& cancelar)
{
    return v_.mostrarMensajeInformativo(cabecera, texto, aceptar, cancelar);
}
void TFormularioVentana::mostrarEspera(const QString& sms, bool reiniciarEspera)
{
    v_.mostrarEspera(sms, reiniciarEspera);
}
void TFormularioVentana::actualizarMensajeEspera(const QString& sms)
{
    v_.actualizarMensajeEspera(sms);
}
void TFormularioVentana::cerrarEspera()
{
    v_.cerrarEspera();
}
void TFormularioVentana::mostrarMensajeEspera(int32_t configEspera, const QString& sms)
{
    v_.mostrarMensajeEspera(configEspera, sms);
}
void TFormularioVentana::actualizarBarraProgresoConexion(int32_t posicion)
{
    v_.actualizarBarraProgresoConexion(posicion);
}
void TFormularioVentana::cerrarEsperaConexion()
{
    v_.cerrarEsperaConexion();
}

void TFormularioVentana::anteriorFrame()
{
    v_.anteriorFrame();
}

void TFormularioVentana::resetearFrameMostrado(bool obtenerValores)
{
    v_.resetearFrameMostrado(obtenerValores);
}

void TFormularioVentana::habilitarAceptar_Cancelar(bool aceptar, bool cancelar)
{
    v_.habilitarAceptar_Cancelar(aceptar, cancelar);
}

void TFormularioVentana::bloquear(bool bloqueo)
{
    v_.bloquear(bloqueo);
}

// --- IFormularioConexion.

void TFormularioConexionVentana::setCodigoPasoActual(int32_t codigo)
{
    v_.codigoPasoActual = codigo;
}

void TFormularioConexionVentana::setConfiguracionSnapshot(int32_t configuracion)
{
    v_.setConfiguracionSnapshot(configuracion);
}

IAcciones_DATA_COMPtr TFormularioConexionVentana::accionesTipoAccion()
{
    TFrameBase* f = v_.frameDe(fTipoAccion);
    // The frame is owned by the form: the reference shares no ownership.
    auto* a = dynamic_cast<IAcciones_DATA_COM*>(f);
    // Built on an empty shared_ptr, the result points to the frame but has no reference count and
    // deletes nothing. It does not keep the frame alive either, so the caller must not hold it
    // after the form has freed the screen. A missing frame, or one without the interface, gives a
    // true null that can be tested.
    return a ? IAcciones_DATA_COMPtr(std::shared_ptr<void>(), a) : nullptr;
}

IDiagnosis_DATA_COMPtr TFormularioConexionVentana::diagnosisFrame()
{
    auto* d = dynamic_cast<IDiagnosis_DATA_COM*>(v_.frameDe(fDiagnosis));
    // Follows the same rule as accionesTipoAccion(): a reference without ownership, to be fetched
    // again after the screen changes rather than stored.
    return d ? IDiagnosis_DATA_COMPtr(std::shared_ptr<void>(), d) : nullptr;
}

// --- IFramesHost.

IFrame_DiagnosisHost* TFramesHostVentana::frame_Diagnosis()
{
    // The accessors of this class look the screen up on each call and store nothing, so the host
    // sees the present screen as long as it asks again instead of keeping the pointer.
    return v_.frameComo<IFrame_DiagnosisHost>(fDiagnosis);
}
IFrame_ConsultarValoresHost* TFramesHostVentana::frame_ConsultarValores()
{
    return v_.frameComo<IFrame_ConsultarValoresHost>(fConsultarValores);
}
IFrame_MedirValoresHost* TFramesHostVentana::frame_MedirValores()
{
    // Uses the plain lookup, not frameEnPrimerUso() as the communication side does, so a question
    // from the host is not meant to create the screen.
    return v_.frameComo<IFrame_MedirValoresHost>(fMedirValores);
}
IFrame_InteraccionHost* TFramesHostVentana::frame_Interaccion()
{
    return v_.frameComo<IFrame_InteraccionHost>(fInteraccion);
}
IFrame_TipoAccionHost* TFramesHostVentana::frame_TipoAccion()
{
    return v_.frameComo<IFrame_TipoAccionHost>(fTipoAccion);
}
IFrame_Service* TFramesHostVentana::frame_Service()
{
    // The same slot serves estaCheckeadoServicio() and obtenerComentarios(), which reach the
    // screen through IFrame_ServiceVentana.
    return v_.frameComo<IFrame_Service>(fService);
}
IFrame_SystemOverview* TFramesHostVentana::frame_SystemOverview()
{
    return v_.frameComo<IFrame_SystemOverview>(fSystemOverview);
}
IFrame_SystemScan* TFramesHostVentana::frame_SystemScan()
{
    return v_.frameComo<IFrame_SystemScan>(fSystemScan);
}
IFrame_IdentificacionAutomaticaHost* TFramesHostVentana::frame_IdentificacionAutomatica()
{
    return v_.frameComo<IFrame_IdentificacionAutomaticaHost>(fIdentificacionAutomatica);
}
IFrame_VinInfo* TFramesHostVentana::frame_VinInfo()
{
    return v_.frameComo<IFrame_VinInfo>(fVinInfo);
}
IFrame_InfError* TFramesHostVentana::frame_InfError()
{
    return v_.frameComo<IFrame_InfError>(fInfError);
}
IFrame_BasicLiveData* TFramesHostVentana::frame_BasicLiveData()
{
    return v_.frameComo<IFrame_BasicLiveData>(fBasicLiveData);
}
IFrame_EsquemaElectrico* TFramesHostVentana::frame_EsquemaElectrico()
{
    return v_.frameComo<IFrame_EsquemaElectrico>(fEsquemaElectrico);
}
IFrame_TechnicalData* TFramesHostVentana::frame_TechnicalData()
{
    return v_.frameComo<IFrame_TechnicalData>(fTechnicalData);
}
IFrame_NotaTecnica* TFramesHostVentana::frame_NotaTecnica()
{
    return v_.frameComo<IFrame_NotaTecnica>(fNotaTecnica);
}
IFrame_InfComponenteComunicado* TFramesHostVentana::frame_InfComponenteComunicado()
{
    return v_.frameComo<IFrame_InfComponenteComunicado>(fInfComponente);
}

} // namespace korvex
