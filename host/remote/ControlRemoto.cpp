/*
 * Carries out list selections and button presses requested by number from outside the control.
 * Both entry points first refuse when the control is not started or not visible, then fetch the
 * main window and its screens, and then translate the numbers through a per-screen table. The
 * answer is 1 when done, -20 while the window is busy, -4 when the list, row or button is not
 * available, and -5 when the screen has no entry in the table. A missing window or frame is raised
 * as EKorvex instead of being given a code.
 */
#include "host/remote/ControlRemoto.h"

#include "foundation/types/EKorvex.h"

namespace korvex {

namespace {

using F = TFramePantalla;
using M = TManejoFila;
using B = TBotonVentana;

// For places where the current screen implies that the frame exists; its absence is an error with
// the frame's name, not an answer code.
IFramePantalla& frameExistente(IVentanaPantallas& pantallas, TFramePantalla frame)
{
    IFramePantalla* f = pantallas.frame(frame);
    if (!f)
        throw EKorvex(QStringLiteral("%1 does not exist").arg(QLatin1String(nombreFramePantalla(frame))));
    return *f;
}

bool panelEsperaVisible(IVentanaPrincipal& ventana)
{
    return ventana.componenteVisible(QStringLiteral("Panel_Espera"));
}

// On the function-group screen the list panel is hidden while the screen shows something else.
bool tipoAccionOcupado(IVentanaPrincipal& ventana, IVentanaPantallas& pantallas)
{
    // The screen is compared first, so frame_TipoAccion is looked up, and can raise, only while
    // TIPOACCION is showing.
    return ventana.getFrameActual() == TIPOACCION &&
           !frameExistente(pantallas, F::frame_TipoAccion).visible(QStringLiteral("Panel_TipoAcciones"));
}

} // namespace

// A row is found by screen and list number together; SELECCION is the one screen with two lists.
// The DIAGNOSIS row has no grid name because its handling goes through the error panel, so code
// must check manejo before using grid.
const std::vector<TFilaSeleccion>& tablaSeleccion()
{
    static const std::vector<TFilaSeleccion> tabla = {
        {SELECCION, 1, F::frame_SeleccionSistema, "ListGridSimple_TipoSistema", M::Click},
        {SELECCION, 2, F::frame_SeleccionSistema, "ListGridSimple_Sistema", M::Click},
        {DATOSSISTEMA, 1, F::frame_SystemData, "ListGridSimple_SystemData", M::Click},
        {ESQUEMAELECTRICO, 1, F::frame_EsquemaElectrico, "ListGridSimple_Componentes", M::Click},
        {DATOSTECNICOSSISTEMA, 1, F::frame_TechnicalData, "ListGridSimple_Secciones", M::Click},
        {DATOSTECNICOSMOTORIZACION, 1, F::frame_TechnicalData, "ListGridSimple_Secciones", M::Click},
        {SERVICIOS, 1, F::frame_Service, "ListGridSimpleServices_Service", M::SoloFila},
        {TIPOACCION, 1, F::frame_TipoAccion, "ListGridSimple_TipoAccion", M::Click},
        {DIAGNOSIS, 1, F::frame_Diagnosis, nullptr, M::PanelError},
        {MENUSELECCION, 1, F::frame_MenuSeleccion, "ListGridSimple_Menu", M::Click},
        // The measurement grid has no row handler: the row is made current, so that the answer 1 is true.
        {MEDIDASDINAMICAS, 1, F::frame_MedidasDinamicas, "AdvListGrid_Medidas", M::SoloFila},
        {AYUDAERROR, 1, F::frame_AyudaError, "ListGridSimple_Componentes", M::Click},
    };
    return tabla;
}

// Button number n is slot n - 1. Slots left out at the end of a row are empty, so on CONEXIONES
// numbers 1 to 4 have a button and 5 to 7 do not. An empty slot and an unlisted screen are
// different answers for the caller: -4 and -5.
std::optional<std::array<std::optional<TBotonVentana>, 7>> botonesPantalla(TFrameActual pantalla)
{
    using Fila = std::array<std::optional<TBotonVentana>, 7>;
    switch (pantalla) {
    case SELECCION:
        // The two empty slots keep the numbering: 2 and 3 are refused, while 4 stays
        // RoundButton_SystemOverview and 5 stays RoundButton_Continue.
        return Fila{B::RoundButton_SystemData, std::nullopt, std::nullopt, B::RoundButton_SystemOverview,
                    B::RoundButton_Continue};
    case CONEXIONES:
        return Fila{B::RoundButton_Back, B::RoundButton_Connector, B::RoundButton_MultiPin, B::RoundButton_Continue};
    case INSTRUCCIONES:
    case DATOSSISTEMA:
    case DATOSTECNICOSSISTEMA:
    case DATOSTECNICOSMOTORIZACION:
    case TIPOACCION:
    case ACCION:
    case AYUDAERROR:
        return Fila{B::RoundButton_Back, B::RoundButton_Continue};
    case ESQUEMAELECTRICO:
        return Fila{B::RoundButton_Back, B::RoundButton_ZoomMas, B::RoundButton_ZoomMenos, B::RoundButton_ZoomAjuste,
                    B::RoundButton_Prev, B::RoundButton_Next, B::RoundButton_Continue};
    case INFOCOMPONENTE:
    case INFOCOMPONENTEERROR:
        return Fila{B::RoundButton_Back, B::RoundButton_Imagenes, B::RoundButton_Info, B::RoundButton_Prev,
                    B::RoundButton_Next, B::RoundButton_Continue};
    case INFODATOTECNICOSISTEMA:
    case INFODATOTECNICOMOTORIZACION:
    case SERVICIOS:
    case INFOERROR:
        return Fila{B::RoundButton_Back};
    case DIAGNOSIS:
    case CONSULTARVALORES:
    case MEDIRVALORES:
    case INTERACCION:
    case MENUSELECCION:
    case MEDIDASDINAMICAS:
        return Fila{B::RoundButton_Back, B::RoundButton_Help, B::RoundButton_Store, B::RoundButton_Continue};
    case AYUDAACCION:
        return Fila{B::RoundButton_Back, B::RoundButton_Info, B::RoundButton_Prev, B::RoundButton_Next,
                    B::RoundButton_Continue};
    default:
        return std::nullopt;
    }
}

// Busy states are answered before list and item are looked at, so -20 says nothing about whether
// the numbers were valid.
int32_t seleccionarElemento(int32_t list, int32_t item, IVentanaPrincipal& ventana, IVentanaPantallas& pantallas)
{
    if (panelEsperaVisible(ventana))
        return -20;
    const TFrameActual pantalla = ventana.getFrameActual();
    // These screens have no row in the table and would otherwise fall through to -5; they are
    // given their own answers here.
    switch (pantalla) {
    case CONEXIONES:
    case INSTRUCCIONES:
    case INFODATOTECNICOSISTEMA:
        return -4;
    case ACCION:
        return 0;
    default:
        break;
    }
    if (tipoAccionOcupado(ventana, pantallas))
        return -20;
    // Remembers that the screen has lists at all, to tell a wrong list number from a screen
    // without lists.
    bool conFilas = false;
    for (const auto& fila : tablaSeleccion()) {
        if (fila.pantalla != pantalla)
            continue;
        conFilas = true;
        if (fila.lista != list)
            continue;
        // Must come before the grid code below, since this row's grid name is null.
        if (fila.manejo == M::PanelError) {
            IFrame_DiagnosisPantalla* d = pantallas.frame_Diagnosis();
            if (!d)
                throw EKorvex(QStringLiteral("frame_Diagnosis does not exist"));
            // Items count from the first row after the fixed ones: with 6 rows of which 1 is
            // fixed, 4 is the last item accepted and 5 gives -4.
            if (!(item < d->rowCountErrores() - d->fixedRowsErrores()))
                return -4;
            d->SeleccionarPanelError(item);
            return 1;
        }
        IFramePantalla& f = frameExistente(pantallas, fila.frame);
        const QString grid = QLatin1String(fila.grid);
        // Signed and only the upper bound: a negative item leaves no current row.
        if (!(item < f.rowCount(grid)))
            return -4;
        // The row is made current before the click, so the list's click handler finds the new
        // selection. SoloFila rows stop after this step.
        f.setItemIndex(grid, item);
        if (fila.manejo == M::Click)
            f.clickLista(grid);
        return 1;
    }
    // List 3 on SELECCION gives -4, because the screen has rows but not that list; any list on
    // CONSULTARVALORES gives -5.
    return conFilas ? -4 : -5;
}

// Makes the same busy checks as seleccionarElemento, then presses the button only if the window
// shows it and has it enabled.
int32_t pulsarBoton(int32_t button, IVentanaPrincipal& ventana, IVentanaPantallas& pantallas)
{
    if (panelEsperaVisible(ventana))
        return -20;
    if (tipoAccionOcupado(ventana, pantallas))
        return -20;
    const auto fila = botonesPantalla(ventana.getFrameActual());
    if (!fila)
        return -5;
    // The range is tested before the slot is read; without it, button 0 would index before the
    // array and 8 past its end.
    if (button < 1 || button > static_cast<int32_t>(fila->size()) || !(*fila)[button - 1])
        return -4;
    const TBotonVentana boton = *(*fila)[button - 1];
    const QString nombre = QLatin1String(nombreBotonVentana(boton));
    if (!ventana.componenteHabilitado(nombre) || !ventana.componenteVisible(nombre))
        return -4;
    ventana.pulsarBoton(boton);
    return 1;
}

// The screens are obtained from the window, so the window is fetched first; one check then covers
// both, and a returned value has neither pointer null.
TVentanaRemota ventanaRemota()
{
    TVentanaRemota r{ventanaPrincipal(), nullptr};
    r.pantallas = ventanaPantallas(r.ventana);
    if (!r.ventana || !r.pantallas)
        throw EKorvex(QStringLiteral("the main window is not available"));
    return r;
}

// An empty result means that the request may go on. The started state is tested first, so a
// control that is neither started nor visible answers -2, not -3.
std::optional<com::Variant> rechazoRemoto(const TEstadoMarco& estado)
{
    if (!estado.iniciado())
        return com::Variant::fixedCode(-2);
    if (!estado.checkVisible)
        return com::Variant::fixedCode(-3);
    return std::nullopt;
}

com::Variant select(const TEstadoMarco& estado, int32_t list, int32_t item)
{
    // Tested before the window is fetched: a control that is not started gets its code instead of
    // the exception for a missing window.
    if (auto r = rechazoRemoto(estado))
        return *r;
    const TVentanaRemota v = ventanaRemota();
    return com::Variant::i4(seleccionarElemento(list, item, *v.ventana, *v.pantallas));
}

com::Variant pressButton(const TEstadoMarco& estado, int32_t button)
{
    // Same order as in select: the refusal codes take precedence over the exception from
    // ventanaRemota.
    if (auto r = rechazoRemoto(estado))
        return *r;
    const TVentanaRemota v = ventanaRemota();
    return com::Variant::i4(pulsarBoton(button, *v.ventana, *v.pantallas));
}

} // namespace korvex
