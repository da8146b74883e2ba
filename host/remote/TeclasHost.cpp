/*
 * Turns a key event from the host into an action number and plays that action on the current
 * screen. manageKey refuses or drops the event first; gestionarTecla then looks the number up with
 * accionTecla and hands it to realizarAccionTecla, which reads the window's state into
 * TEstadoTeclas and branches by key. Buttons of the main window are pressed through
 * IVentanaPrincipal, those inside a frame through IVentanaPantallas. The time of the last accepted
 * key is kept in the main window, so only constant tables outlast a call here.
 */
#include "host/remote/TeclasHost.h"

#include "host/remote/CasosEspeciales.h"
#include "host/remote/ControlRemoto.h"

#include "foundation/types/EKorvex.h"
#include "foundation/utils/Clock.h"

#include <optional>

namespace korvex {

namespace {

using F = TFramePantalla;
using B = TBotonVentana;

constexpr int32_t kAlt = 65536;

// The main window's state the key actions read.
struct TEstadoTeclas {
    IVentanaPrincipal& v;
    IVentanaPantallas& p;
    // W, B and V are copied when the struct is built, so a press that changes the panels does not
    // alter them during the same action; the member functions below ask the window afresh each
    // time.
    bool W; // Panel_Work enabled
    bool B; // Panel_Buttons enabled
    bool V; // the main window visible

    bool visible(const char* n) const { return v.componenteVisible(QLatin1String(n)); }
    bool visibleHabilitado(TBotonVentana b) const
    {
        const QString n = QLatin1String(nombreBotonVentana(b));
        return v.componenteVisible(n) && v.componenteHabilitado(n);
    }
    // A frame's panel and button both visible; false when the frame does not exist.
    bool panelFrame(TFramePantalla frame, const char* panel, const char* boton) const
    {
        const IFramePantalla* f = p.frame(frame);
        return f && f->visible(QLatin1String(panel)) && f->visible(QLatin1String(boton));
    }
};

// The remote button of a bar button's name; none for a bar button the remote control does not press
// (the switch), which a function key then passes over.
std::optional<TBotonVentana> botonDeNombre(const QString& nombre)
{
    // Walks the enum by number, so the values must stay contiguous from 0 and
    // RoundButton_MenuInfoAdicional must stay the last one; a button added after it would not be
    // found.
    for (int i = 0; i <= static_cast<int>(B::RoundButton_MenuInfoAdicional); ++i)
        if (nombre == QLatin1String(nombreBotonVentana(static_cast<B>(i))))
            return static_cast<B>(i);
    return std::nullopt;
}

// The first enabled bar button that carries the key's caption; else the screen's special case.
int32_t buscarBotonBarra(const QString& tecla, const TEstadoTeclas& e)
{
    // The order of botones() decides between buttons with the same caption. A disabled one does
    // not end the search, so a later enabled button with that caption can still take the key.
    for (const QString& nombre : e.v.botones()) {
        const std::optional<TBotonVentana> b = botonDeNombre(nombre);
        if (b && e.p.functionCaption(*b) == tecla && e.v.componenteHabilitado(nombre)) {
            e.v.pulsarBoton(*b);
            return 1;
        }
    }
    return comprobarVisibilidadCasosEspeciales(tecla, e.v, e.p);
}

bool esBotonOpcion(const QString& nombre)
{
    return nombre == QLatin1String("RoundButton_Opc1") || nombre == QLatin1String("RoundButton_Opc2") ||
           nombre == QLatin1String("RoundButton_Opc3") || nombre == QLatin1String("RoundButton_Opc4");
}

int32_t enter(const TEstadoTeclas& e)
{
    // A focused text field keeps Enter for itself: the answer is 2 before any button is looked at.
    if (!(e.W && e.B) || edicionConFoco(e.p))
        return 2;
    if (const IControlActivoPtr c = e.p.controlActivo(); c && c->clase() == TClaseControl::ImageButton) {
        // An option button of the actuator screen is held down; any other image button, the axis-change
        // button included (it has no mouse handlers), is pressed.
        if (esBotonOpcion(c->nombre()))
            mantenerPulsado(e.v, [&c] { c->mouseDown(); }, [&c] { c->mouseUp(); });
        else
            c->click();
        return 1;
    }
    // Reached only when the active control is not an image button; a focused image button
    // therefore wins over Continue.
    if (e.V && e.visibleHabilitado(B::RoundButton_Continue)) {
        e.v.pulsarBoton(B::RoundButton_Continue);
        return 1;
    }
    return 2;
}

// F11 is Back while both panels are enabled. With either one disabled it cancels an open message
// inside a frame instead, and a press inside a frame answers 0 where a press on the bar answers 1.
int32_t f11(const TEstadoTeclas& e)
{
    if (e.W && e.B) {
        if (!e.V)
            return 0;
        if (!e.visibleHabilitado(B::RoundButton_Back))
            return 2;
        e.v.pulsarBoton(B::RoundButton_Back);
        return 1;
    }
    if (e.panelFrame(F::frame_SystemOverview, "Panel_Mensaje", "RoundButton_CancelarMsj")) {
        e.p.frame(F::frame_SystemOverview)->click(QStringLiteral("RoundButton_CancelarMsj"));
        return 0;
    }
    if (e.panelFrame(F::frame_IdentificacionAutomatica, "Panel_MensajeWarning", "RoundButton_CancelarMsj")) {
        e.p.frame(F::frame_IdentificacionAutomatica)->click(QStringLiteral("RoundButton_CancelarMsj"));
        return 0;
    }
    return 2;
}

// At most one button is pressed per key: the main window's message comes first, then the frames'
// panels, then the Panel_MensajeMarcaVal panel. Main window buttons answer 1, frame buttons 0, and
// 2 means nothing was open to close.
int32_t esc(const TEstadoTeclas& e)
{
    if (!e.V)
        return 0;
    if (e.visible("Panel_Mensaje") && e.visible("RoundButton_AceptarMsj")) {
        e.v.pulsarBoton(B::RoundButton_AceptarMsj);
        return 1;
    }
    struct Panel {
        TFramePantalla frame;
        const char* panel;
        const char* boton;
    };
    // Searched top down, so when two panels show at once the earlier row takes the key: on the
    // system overview the waiting panel goes before the message.
    static const Panel paneles[] = {
        {F::frame_SystemOverview, "Panel_Espera", "RoundButton_Cancelar"},
        {F::frame_SystemOverview, "Panel_Mensaje", "RoundButton_AceptarMsj"},
        {F::frame_IdentificacionAutomatica, "Panel_Espera", "RoundButton_Cancel"},
        {F::frame_IdentificacionAutomatica, "Panel_Seleccion", "RoundButton_OK"},
        {F::frame_IdentificacionAutomatica, "Panel_MensajeWarning", "RoundButton_AceptarMsj"},
    };
    for (const auto& x : paneles)
        if (e.panelFrame(x.frame, x.panel, x.boton)) {
            e.p.frame(x.frame)->click(QLatin1String(x.boton));
            return 0;
        }
    if (e.visible("Panel_MensajeMarcaVal") && e.visible("RoundButton_CancelarMarcaVal")) {
        e.v.pulsarBoton(B::RoundButton_CancelarMarcaVal);
        return 1;
    }
    return 2;
}

// Back or Continue while the panels are enabled and the window is visible.
int32_t barra(const TEstadoTeclas& e, TBotonVentana boton)
{
    // W and B are not tested here; the F12 and backspace cases check them before calling.
    if (!e.V)
        return 0;
    if (!e.visibleHabilitado(boton))
        return 2;
    e.v.pulsarBoton(boton);
    return 1;
}

} // namespace

const std::vector<TFilaTecla>& tablaTeclas()
{
    // Key codes count from 2^24 = 16777216: F2 is 16777216 + 11 = 16777227. F9 and Alt+F9 share
    // 16777234 and differ only in the mask, giving actions 20 and 22. No two rows agree in all
    // three values, so their order does not affect the result.
    static const std::vector<TFilaTecla> tabla = {
        {2, 0, 16777227, 0},  {3, 0, 16777228, 0},  {4, 0, 16777229, 0},       {5, 0, 16777230, 0},
        {6, 0, 16777231, 0},  {7, 0, 16777232, 0},  {8, 0, 16777233, 0},       {20, 0, 16777234, 0},
        {21, 0, 16777235, 0}, {11, 0, 16777236, 0}, {12, 0, 16777237, 0},      {9, 0, 32, 0},
        {10, 0, 8, 0},        {13, 0, 27, 0},       {1, 0, 13, 0},             {14, 25, 0, 0},
        {15, 24, 0, 0},       {16, 2, 16777266, 0}, {17, 4, 16777268, 0},      {18, 6, 16777270, 0},
        {19, 8, 16777272, 0}, {0, 0, 9, 0},         {22, 0, 16777234, kAlt},
    };
    return tabla;
}

int32_t accionTecla(int32_t character, int32_t keyCode, int32_t stateMask)
{
    // The match is exact, mask included: F2 with Alt held (0, 16777227, 65536) fits no row and
    // gives -1.
    for (const auto& f : tablaTeclas())
        if (f.character == character && f.keyCode == keyCode && f.stateMask == stateMask)
            return f.accion;
    return -1;
}

bool edicionConFoco(IVentanaPantallas& pantallas)
{
    struct Campos {
        TFramePantalla frame;
        std::vector<const char*> controles;
    };
    // frame_Service has no fields to check but must stay listed, since the test of its grid's
    // options in the loop runs only for listed frames.
    static const std::vector<Campos> campos = {
        {F::frame_DiagnosisManual, {"Edit_CodDiagManual", "Edit_CodFMI", "ComboBox_NTipoComponente"}},
        {F::frame_ConsultarValores, {"Edit_Edicion"}},
        {F::frame_EsquemaElectrico, {"Edit_Componente"}},
        {F::frame_SeleccionSistema, {"Edit_Search"}},
        {F::frame_NuevoGrupoMedidas, {"Edit_NombreGrupo"}},
        {F::frame_MantenimientoModelo, {"Edit_NombreModelo"}},
        {F::frame_Service, {}},
        {F::frame_IntroducirVIN, {"Edit_1", "Edit_2", "Edit_3", "Edit_4", "Edit_5", "Edit_6", "Edit_7", "Edit_8",
                                  "Edit_9", "Edit_10", "Edit_11", "Edit_12", "Edit_13", "Edit_14", "Edit_15",
                                  "Edit_16", "Edit_17"}},
        {F::frame_TechnicalData, {"Edit_Seccion"}},
        {F::frame_MedidasDinamicas, {"Edit_Buscador"}},
        {F::frame_SeleccionManualNafta, {"Edit_Search"}},
        {F::frame_Sintomatologia, {"Edit_Search"}},
        {F::frame_MenuVariantesEdicion, {"Edit_Edicion"}},
    };
    // The services grid counts, focused or not, while it edits comments; the main window's page number
    // counts as well.
    const TGridOptions edicionComentarios =
        TGridOptions(goFixedVertLine) | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect | goEditing;
    for (const auto& c : campos) {
        const IFramePantalla* f = pantallas.frame(c.frame);
        if (!f)
            continue;
        // Compares the whole option set, not single flags: one option more or less and the grid no
        // longer counts as editing.
        if (c.frame == F::frame_Service &&
            f->opciones(QStringLiteral("ListGridSimpleServices_Service")) == edicionComentarios)
            return true;
        for (const char* n : c.controles)
            if (f->enfocado(QLatin1String(n)))
                return true;
    }
    return pantallas.componenteEnfocado(QStringLiteral("Edit_PagActual"));
}

int32_t realizarAccionTecla(int32_t accion, IVentanaPrincipal& ventana, IVentanaPantallas& pantallas)
{
    // Tested before the screen, so an unknown key answers -5 even on the initial screen, where
    // known keys answer 0.
    if (accion == -1)
        return -5;
    if (ventana.getFrameActual() == INICIAL)
        return 0;
    const TEstadoTeclas e{ventana, pantallas, ventana.componenteHabilitado(QStringLiteral("Panel_Work")),
                          ventana.componenteHabilitado(QStringLiteral("Panel_Buttons")), pantallas.ventanaVisible()};
    const auto fTexto = [](int32_t n) { return QStringLiteral("F%1").arg(n); };
    switch (accion) {
    case 0: // Tab
        return 1;
    case 1: // Enter
        return enter(e);
    case 2: // F2, F7, F9
    case 7:
    case 20:
        if (!e.V)
            return 0;
        // Actions 2 and 7 equal their function key's number; action 20 has to be mapped to 9 to
        // search for the caption "F9". The panels' state is not consulted for these three keys.
        return buscarBotonBarra(fTexto(accion == 20 ? 9 : accion), e);
    case 3: // F3 to F6
    case 4:
    case 5:
    case 6:
        // Checked before the window's visibility: with a disabled panel and a hidden window the
        // answer is 2, not 0.
        if (!(e.W && e.B))
            return 2;
        if (!e.V)
            return 0;
        return buscarBotonBarra(fTexto(accion), e);
    case 8: // F8
        if (!e.V)
            return 0;
        // An open Panel_MensajeMarcaVal panel takes F8 ahead of any bar button captioned F8.
        if (e.visible("Panel_MensajeMarcaVal") && e.visible("RoundButton_AceptarMarcaVal")) {
            ventana.pulsarBoton(B::RoundButton_AceptarMarcaVal);
            return 1;
        }
        return buscarBotonBarra(QStringLiteral("F8"), e);
    case 21: // F10
        // Developer mode alone is not enough: if a panel is disabled, F10 falls through to the
        // ordinary bar search.
        if (e.W && e.B && e.V && ventana.getDeveloperMode()) {
            ventana.mostrarPanelMarcaValidacion();
            return 1;
        }
        if (!e.V)
            return 0;
        return buscarBotonBarra(QStringLiteral("F10"), e);
    case 22: // Alt+F9
        if (!e.V)
            return 0;
        // Goes straight to the special cases; the bar captions are not searched for Alt+F9.
        return comprobarVisibilidadCasosEspeciales(QStringLiteral("ALT+F9"), ventana, pantallas);
    case 11: // F11
        return f11(e);
    case 12: // F12
        return e.W && e.B ? barra(e, B::RoundButton_Continue) : 2;
    case 9: // space
        if (!(e.W && e.B))
            return 2;
        if (!e.V)
            return 0;
        // Only reports that a list has the focus; nothing is clicked or selected here.
        if (const IControlActivoPtr c = pantallas.controlActivo(); c && c->clase() == TClaseControl::ListGridSimple)
            return 1;
        return 2;
    case 10: // backspace
        // The focus test keeps a backspace typed into a text field from also pressing Back.
        return e.W && e.B && !edicionConFoco(pantallas) ? barra(e, B::RoundButton_Back) : 2;
    case 13: // Esc
        return esc(e);
    case 14: // characters 25 and 24, keypad 2 and 8
    case 15:
    case 16:
    case 19:
        return e.W && e.B ? (e.V ? 1 : 0) : 2;
    case 17: // keypad 4 and 6
    case 18:
        return 0;
    default:
        return 0;
    }
}

int32_t gestionarTecla(int32_t character, int32_t keyCode, int32_t stateMask, IVentanaPrincipal& ventana,
                       IVentanaPantallas& pantallas)
{
    try {
        return realizarAccionTecla(accionTecla(character, keyCode, stateMask), ventana, pantallas);
    } catch (...) {
        // An unknown key does not end here, because realizarAccionTecla turns its -1 into -5. From
        // this function -1 therefore means an exception.
        return -1;
    }
}

com::Variant manageKey(const TEstadoMarco& estado, int32_t character, int32_t keyCode, int32_t stateMask)
{
    // Has to come before ventanaRemota, which raises when no main window is installed. That
    // exception would leave manageKey, as it lies outside the try of gestionarTecla.
    if (auto r = rechazoRemoto(estado))
        return *r;
    const TVentanaRemota v = ventanaRemota();
    // Unsigned difference: the wrap of the tick count does no harm.
    const uint32_t ahora = Clock::current()->tickCount();
    // The limit itself is still dropped: after a key accepted at tick 1000, one at 1320 is refused
    // and one at 1321 passes. A dropped key does not move the stored time, so with a repeat every
    // 100 ms each fourth event gets through.
    if (Clock::ticksElapsed(v.ventana->getFecha(), ahora) <= kPausaTeclasMs)
        return com::Variant::fixedCode(-1);
    // Stored before the action runs, so the time the action takes counts towards the pause.
    // Unknown keys that end in -5 start a new pause too.
    v.ventana->setFecha(ahora);
    return com::Variant::i4(gestionarTecla(character, keyCode, stateMask, *v.ventana, *v.pantallas));
}

} // namespace korvex
