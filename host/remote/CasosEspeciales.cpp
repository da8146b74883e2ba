/*
 * Turns a function key into a click or a timed hold on a button of the current screen. The key
 * first goes to the question panel if that is open; otherwise an ordered table is scanned for rows
 * matching key and screen, and each candidate's conditions are tested on its frame. Click rows
 * finish at once, while hold rows run press, wait and release with the window's cont flag set.
 * Rows marked sinCont are skipped while that flag is up, so a key arriving during a hold cannot
 * start another action of the actuator screen.
 */
#include "host/remote/CasosEspeciales.h"

#include "foundation/utils/Clock.h"

#include <algorithm>

namespace korvex {

namespace {

using F = TFramePantalla;
using C = TCondicionBoton;
using A = TAccionEspecial;

// V asks for visibility alone, so a visible but disabled button still passes; VH also needs it
// enabled.
constexpr C V = C::Visible;
constexpr C VH = C::VisibleHabilitado;

// Tests one condition against the frame as it is at the time of the key press; nothing is cached
// between keys.
bool cumple(const IFramePantalla& f, const TRequisitoBoton& r)
{
    const QString n = QLatin1String(r.componente);
    switch (r.condicion) {
    case C::Visible: return f.visible(n);
    case C::Oculto: return !f.visible(n);
    case C::VisibleHabilitado: return f.visible(n) && f.habilitado(n);
    }
    // Reached only by a value outside the three enumerators; the row then counts as not fulfilled
    // and its button is left alone.
    return false;
}

} // namespace

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid. Where two rows share a screen and key, one needs a component visible and the other needs
// the same one hidden, so at most one can hold. For F7 on INTERACCION, a visible RoundButton_Opc3
// is held down; with it hidden, a visible RoundButton_CambiarEje is clicked. Keep that exclusion
// when adding a row for a key already taken, or the earlier row wins.
const std::vector<TFilaEspecial>& tablaCasosEspeciales()
{
    // The axis-change button has no mouse handlers: its keys press its click (the axis change) instead of
    // a hold that would do nothing.
    static const std::vector<TFilaEspecial> tabla = {
        {{INTERACCION}, "F5", F::frame_Interaccion, {}, true, "RoundButton_Opc1", A::Mantener},
        {{INTERACCION}, "F6", F::frame_Interaccion, {}, true, "RoundButton_Opc2", A::Mantener},
        {{INTERACCION}, "F7", F::frame_Interaccion, {{"RoundButton_Opc3", V}}, true, "RoundButton_Opc3", A::Mantener},
        {{INTERACCION}, "F7", F::frame_Interaccion, {{"RoundButton_Opc3", C::Oculto}, {"RoundButton_CambiarEje", V}},
         true, "RoundButton_CambiarEje", A::Pulsar},
        {{INTERACCION}, "F8", F::frame_Interaccion, {}, true, "RoundButton_Opc4", A::Mantener},
        {{INTERACCION}, "F9", F::frame_Interaccion, {{"RoundButton_CambiarEje", V}}, true, "RoundButton_CambiarEje",
         A::Pulsar},
        {{DIAGNOSISMANUAL}, "F3", F::frame_DiagnosisManual, {{"RoundButton_Prev", VH}, {"NxHeaderPanel_ImagenAyuda", V}},
         false, "RoundButton_Prev", A::Pulsar},
        {{DIAGNOSISMANUAL}, "F3", F::frame_DiagnosisManual,
         {{"RoundButton_Buscador", VH}, {"NxHeaderPanel_ImagenAyuda", C::Oculto}}, false, "RoundButton_Buscador",
         A::Pulsar},
        {{DIAGNOSISMANUAL}, "F4", F::frame_DiagnosisManual, {{"RoundButton_Next", VH}}, false, "RoundButton_Next", A::Pulsar},
        {{DIAGNOSISMANUAL}, "F5", F::frame_DiagnosisManual, {{"RoundButton_Buscador", VH}}, false, "RoundButton_Buscador",
         A::Pulsar},
        {{AYUDAACCION, AYUDAAGRUPACION}, "F3", F::frame_Ayuda, {{"RoundButton_Prev", VH}}, false, "RoundButton_Prev", A::Pulsar},
        {{AYUDAACCION, AYUDAAGRUPACION}, "F4", F::frame_Ayuda, {{"RoundButton_Next", VH}}, false, "RoundButton_Next", A::Pulsar},
        {{INFOCOMPONENTECOMUNICADO}, "F3", F::frame_InfComponente, {{"RoundButton_Prev", VH}}, false, "RoundButton_Prev",
         A::Pulsar},
        {{INFOCOMPONENTECOMUNICADO}, "F4", F::frame_InfComponente, {{"RoundButton_Next", VH}}, false, "RoundButton_Next",
         A::Pulsar},
        {{ESQUEMAELECTRICO}, "F8", F::frame_EsquemaElectrico, {{"RoundButton_Search", VH}}, false, "RoundButton_Search",
         A::Pulsar},
        {{DATOSTECNICOSSISTEMA, DATOSTECNICOSMOTORIZACION}, "F8", F::frame_TechnicalData, {{"RoundButton_Search", V}},
         false, "RoundButton_Search", A::Pulsar},
        {{NOTATECNICA}, "F7", F::frame_EsquemaElectrico, {{"RoundButton_Search", VH}}, false, "RoundButton_Search",
         A::Pulsar},
        {{SELECCION}, "F6", F::frame_SeleccionSistema, {{"RoundPanel_Search", V}, {"RoundButton_Search", V}}, false,
         "RoundButton_Search", A::Pulsar},
        {{SELECCION}, "F7", F::frame_SeleccionSistema, {{"Panel_Mensaje", V}, {"RoundButton_CancelarMensaje", V}}, false,
         "RoundButton_CancelarMensaje", A::Pulsar},
        {{SELECCION}, "F8", F::frame_SeleccionSistema, {{"Panel_Mensaje", V}, {"RoundButton_AceptarMsj", V}}, false,
         "RoundButton_AceptarMsj", A::Pulsar},
        {{SELECCIONMANUALNAFTA}, "F2", F::frame_SeleccionManualNafta, {{"RoundPanel_Search", V}, {"RoundButton_Search", V}},
         false, "RoundButton_Search", A::Pulsar},
        {{SELECCIONMANUALNAFTA}, "F3", F::frame_SeleccionManualNafta, {{"Panel_VIN", V}, {"Panel_IntroducirVIN", V}},
         false, "RoundButton_EnterVIN", A::Pulsar},
        {{SELECCIONMANUALNAFTA}, "F4", F::frame_SeleccionManualNafta,
         {{"Panel_VIN", V}, {"Panel_IntroducirVIN", V}, {"RoundButton_ObtenerVIN", V}}, false, "RoundButton_ObtenerVIN",
         A::Pulsar},
        {{SINTOMATOLOGIA}, "F3", F::frame_Sintomatologia, {{"RoundButton_Search", V}}, false, "RoundButton_Search",
         A::Pulsar},
        {{SELECCIONNAFTA}, "F2", F::frame_SeleccionNafta, {{"BitBtn_VSS", VH}}, false, "BitBtn_VSS", A::Pulsar},
        {{SELECCIONNAFTA}, "F3", F::frame_SeleccionNafta, {{"BitBtnFunction_OBD2", VH}}, false, "BitBtnFunction_OBD2",
         A::Pulsar},
        {{SELECCIONNAFTA}, "F4", F::frame_SeleccionNafta, {{"BitBtn_Trucks", VH}}, false, "BitBtn_Trucks", A::Pulsar},
        {{SELECCIONNAFTA}, "F5", F::frame_SeleccionNafta, {{"BitBtn_LightDuty", VH}}, false, "BitBtn_LightDuty", A::Pulsar},
        {{SELECCIONNAFTA}, "F6", F::frame_SeleccionNafta, {{"BitBtn_Trailers", VH}}, false, "BitBtn_Trailers", A::Pulsar},
        {{SELECCIONNAFTA}, "F7", F::frame_SeleccionNafta, {{"BitBtn_Powertrain", VH}}, false, "BitBtn_Powertrain",
         A::Pulsar},
        {{SELECCIONNAFTA}, "F8", F::frame_SeleccionNafta, {{"BitBtn_Last30", VH}}, false, "BitBtn_Last30", A::Pulsar},
        {{SELECCIONNAFTA}, "ALT+F9", F::frame_SeleccionNafta, {{"BitBtn_Favourites", VH}}, false, "BitBtn_Favourites",
         A::Pulsar},
        {{SELECCIONNAFTA}, "F10", F::frame_SeleccionNafta, {{"BitBtn_InputVin", VH}}, false, "BitBtn_InputVin", A::Pulsar},
        {{FAVORITOS}, "F3", F::frame_Favoritos, {{"RoundButton_Cancelar", VH}}, false, "RoundButton_Cancelar", A::Pulsar},
        {{FAVORITOS}, "F4", F::frame_Favoritos, {{"RoundButton_Aceptar", VH}}, false, "RoundButton_Aceptar", A::Pulsar},
        {{ULTIMOSVEHICULOS}, "F3", F::frame_UltimosVehiculos, {{"RoundButton_Cancelar", VH}}, false,
         "RoundButton_Cancelar", A::Pulsar},
        {{ULTIMOSVEHICULOS}, "F4", F::frame_UltimosVehiculos, {{"RoundButton_Aceptar", VH}}, false, "RoundButton_Aceptar",
         A::Pulsar},
        {{CONEXIONES, CONEXIONESSYSTEMOVERVIEW}, "F5", F::frame_Sockets, {{"RoundButton_Prev", VH}}, false,
         "RoundButton_Prev", A::Pulsar},
        {{CONEXIONES, CONEXIONESSYSTEMOVERVIEW}, "F6", F::frame_Sockets, {{"RoundButton_Next", VH}}, false,
         "RoundButton_Next", A::Pulsar},
    };
    return tabla;
}

// Blocks the caller until waitInteractivos returns. Both callbacks run on the calling thread
// before this returns, so they may capture the caller's locals by reference.
void mantenerPulsado(IVentanaPrincipal& ventana, const std::function<void()>& mouseDown,
                     const std::function<void()>& mouseUp)
{
    try {
        mouseDown();
        // Stored after mouse-down has returned, so time spent in that handler lies before the
        // recorded start; it has to be set before the wait begins.
        ventana.setFechaInteractivos(Clock::current()->tickCount());
        ventana.waitInteractivos();
    } catch (...) {
        // The actuation may have started: stop it before the error goes on; a second error is the first's.
        try {
            mouseUp();
        } catch (...) {
        }
        // The inner handler has ended by now, so the bare throw passes on the first error, not the
        // one from mouse-up.
        throw;
    }
    // Kept outside the try block: an error raised by this mouse-up reaches the caller directly and
    // does not cause a second mouse-up.
    mouseUp();
}

// The caller must read the answer as handled or not: 1 comes only after the button's handler has
// returned without an exception, and 2 means that nothing was pressed.
int32_t comprobarVisibilidadCasosEspeciales(const QString& specialKey, IVentanaPrincipal& ventana,
                                            IVentanaPantallas& pantallas)
{
    // The question panel takes only its two keys, whatever the screen.
    if (ventana.componenteVisible(QStringLiteral("Panel_Mensaje2"))) {
        // The panel overrides the screen's own use of a key: ALT+F9 on SELECCIONNAFTA normally
        // clicks BitBtn_Favourites, but here it cancels the question.
        if (specialKey == QLatin1String("ALT+F9") && ventana.componenteVisible(QStringLiteral("RoundButton_Cancelar"))) {
            ventana.pulsarBoton(TBotonVentana::RoundButton_Cancelar);
            return 1;
        }
        if (specialKey == QLatin1String("F10") && ventana.componenteVisible(QStringLiteral("RoundButton_Aceptar"))) {
            ventana.pulsarBoton(TBotonVentana::RoundButton_Aceptar);
            return 1;
        }
        // Leaves before the table is looked at, so the buttons of the screen behind the panel
        // cannot be reached while the question is open.
        return 2;
    }
    const TFrameActual pantalla = ventana.getFrameActual();
    for (const auto& fila : tablaCasosEspeciales()) {
        // Key and screen are compared before the frame is fetched, so frames of other screens are
        // not asked for.
        if (specialKey != QLatin1String(fila.tecla) ||
            std::find(fila.pantallas.begin(), fila.pantallas.end(), pantalla) == fila.pantallas.end())
            continue;
        // A frame that does not exist only rules out its row; the scan goes on and no error is
        // raised.
        IFramePantalla* f = pantallas.frame(fila.frame);
        // The null test must come first, because cumple dereferences the frame. An empty
        // requirement list passes, since all_of is true for an empty range: F5 on INTERACCION
        // depends only on cont being false. With cont true, both F7 rows of that screen are
        // skipped and the answer is 2.
        if (!f || (fila.sinCont && ventana.getCont()) ||
            !std::all_of(fila.requisitos.begin(), fila.requisitos.end(),
                         [f](const TRequisitoBoton& r) { return cumple(*f, r); }))
            continue;
        // Both hold callbacks capture this string by reference, so it has to outlive the call to
        // mantenerPulsado.
        const QString boton = QLatin1String(fila.boton);
        if (fila.accion == TAccionEspecial::Pulsar) {
            f->click(boton);
            return 1;
        }
        // A hold: `cont` keeps a second hold from starting while this one pumps, and is cleared on every
        // way out so that the option keys do not stay dead after an error.
        ventana.setCont(true);
        // Setting the focus is inside the try as well: if the button cannot take it, cont is still
        // cleared, and mouse-up is not sent because mouse-down never ran.
        try {
            f->setFocus(boton);
            mantenerPulsado(ventana, [f, &boton] { f->mouseDown(boton); }, [f, &boton] { f->mouseUp(boton); });
        } catch (...) {
            ventana.setCont(false);
            throw;
        }
        // Cleared only after mouse-up has returned, so the release is still covered by the flag.
        ventana.setCont(false);
        return 1;
    }
    // Either no row names this key and screen, or each one that does was ruled out by its frame,
    // cont or a requirement.
    return 2;
}

} // namespace korvex
