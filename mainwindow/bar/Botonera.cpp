/*
 * Builds a bar of thirty image buttons once and then sets it up again for the screen in view,
 * driven by tables rather than by code per screen. configurarBotonera finds the screen's row, sets
 * visibility from bit masks, lets the row's rule adjust it from the application state, then
 * settles Back and the widths. Positions, fonts and function keys follow in that order, because
 * each step reads what the one before it left. The same button array serves all screens, so
 * whatever a row does not set carries over from the screen shown before.
 */
#include "mainwindow/bar/Botonera.h"

#include "foundation/widgets/UtilsTexto.h"
#include "foundation/utils/Unit_Utils.h"
#include "platform/forms/FormasVcl.h"

#include <algorithm>
#include <vector>

namespace korvex {

namespace {

// One bit per button, so a row of the bar table can name its buttons in a single 32-bit mask.
// Thirty buttons use bits 0 to 29; a 33rd would need a wider type here and in TFila.
constexpr uint32_t B(TBotonBarra b)
{
    return 1u << b;
}

// Indexed directly by TBotonBarra, so the rows must stay in the order of that enumeration: moving
// one gives a button another's name, width and mask bit. The order also breaks ties when function
// keys are handed out to buttons with the same left edge.
const TBotonDiseno kDiseno[kNumBotonesBarra] = {
    // name, width, left, tab, right anchor, visible, enabled, group, all-up, black selected font, caption
    {"RoundButton_SystemData", 130, 5, 4, false, true, true, 2, true, true, ""},
    {"RoundButton_SystemOverview", 130, 371, 10, false, true, true, 0, false, false, ""},
    {"RoundButton_Continue", 130, 641, 15, true, true, true, 0, false, false, ""},
    {"RoundButton_Back", 130, 5, 0, false, false, true, 0, false, false, ""},
    {"RoundButton_Connector", 168, 142, 1, false, false, true, 1, false, false, ""},
    {"RoundButton_MultiPin", 168, 414, 7, false, false, true, 1, false, false, ""},
    {"RoundButton_ZoomMas", 52, 550, 5, false, false, true, 0, false, false, ""},
    {"RoundButton_ZoomMenos", 52, 558, 6, false, false, true, 0, false, false, ""},
    {"RoundButton_ZoomAjuste", 75, 566, 8, false, false, true, 0, false, false, ""},
    {"RoundButton_Prev", 75, 574, 11, false, false, true, 0, false, false, ""},
    {"RoundButton_Next", 75, 582, 13, true, false, true, 0, false, false, ""},
    {"RoundButton_Imagenes", 168, 142, 3, false, false, true, 0, false, false, ""},
    {"RoundButton_Info", 168, 142, 2, false, false, true, 0, false, false, ""},
    {"RoundButton_Store", 168, 518, 9, true, true, true, 0, false, false, ""},
    {"RoundButton_Help", 168, 526, 12, true, true, false, 0, false, false, ""},
    {"RoundButton_DTCLookUp", 130, 493, 14, false, true, true, 0, false, false, ""},
    {"RoundButton_ModelInfo", 130, 117, 16, false, false, true, 2, true, true, ""},
    {"RoundButton_Print", 168, 220, 17, false, false, true, 0, false, false, ""},
    {"RoundButton_Crear", 130, 5, 18, false, false, true, 0, false, false, ""},
    {"RoundButton_Modificar", 130, 371, 19, false, false, true, 0, false, false, ""},
    {"RoundButton_Eliminar", 130, 493, 20, false, false, true, 0, false, false, ""},
    {"RoundButton_TimeProfile", 75, 501, 21, false, false, true, 0, false, false, ""},
    {"RoundButton_Simbolos", 75, 501, 22, false, false, true, 0, false, false, ""},
    {"RoundButton_InstrumentosVirtuales", 75, 641, 23, false, false, true, 0, false, false, ""},
    {"RoundButton_TroubleShooting", 168, 501, 24, false, true, true, 0, false, false, ""},
    {"RoundButton_ComunicadoTrouble", 168, 641, 25, true, true, true, 0, false, false, ""},
    {"RoundButton_Vin", 130, 509, 26, false, false, true, 0, false, false, "VIN Info"},
    {"RoundButton_VSS", 168, 408, 27, true, true, true, 0, false, false, ""},
    {"RoundButton_ManualSelectionVSS", 168, 610, 28, true, true, true, 0, false, false, ""},
    {"ImageButton_Switch", 75, 228, 29, false, false, true, 3, true, false, ""},
};

// Nada leaves Back's enabled state as the previous screen had it; the other two values force it.
enum class TBack : uint8_t { Habilitar, Deshabilitar, Nada };

using TRegla = void (*)(TBotonera&, TFrameActual, const TEstadoBotonera&);

// One row of the bar table: the screens, the shown buttons, those left as they are, and the rules.
struct TFila {
    std::vector<TFrameActual> pantallas;
    // A button whose bit is neither here nor in sinCambio is hidden, so a new row has to list what
    // it wants to keep on the bar.
    uint32_t mostrados;
    // Takes precedence over mostrados: a button in both masks is not touched by the general pass.
    uint32_t sinCambio = 0;
    bool ocultaContador = false;
    bool grisDeshabilitado = false;
    // Rows that leave this out enable Back even when they do not show it.
    TBack back = TBack::Habilitar;
    // A message key, not the text. Null keeps the present caption, which may be one set by an
    // earlier screen. It is applied after condiciones, so a row whose rule sets Back's caption
    // leaves this null.
    const char* captionBack = nullptr;
    // Common width of Continue and Back; 0 leaves both as they are. Ignored when the row has a
    // tamanos rule.
    int16_t tamano = 0;
    TRegla condiciones = nullptr; // before Back's state and caption
    TRegla tamanos = nullptr;     // in place of the plain size rule
};

// Shared by rows whose mask leaves bSwitch out: the general pass hides it first and this rule
// brings it back in information mode.
void siModoInfoSwitch(TBotonera& b, TFrameActual, const TEstadoBotonera& e)
{
    b.mostrar(bSwitch, e.modoInfo);
}

// The page buttons of the automatic live values at Top 36, and size 130.
void panelAutomaticosArriba(TBotonera& b)
{
    // The panel is searched from the top-level window because it is not assumed to lie inside the
    // button panel. A window without it only gets the size change.
    if (QWidget* a = b.panel()->window()->findChild<QWidget*>(QStringLiteral("Panel_BotonesAutomaticos")))
        a->move(a->x(), 36);
    b.tamano(130);
}

// Called from inside the row rules, since a row holds a single rule and several screens combine
// this with other conditions.
void reglaStore(TBotonera& b, const TEstadoBotonera& e)
{
    b.mostrar(bStore, e.mostrarStore);
}

// The table is built on the first call and kept for the life of the program. The row lambdas
// capture nothing, which is what lets them convert to the plain function pointers of TRegla;
// anything they need must come through the bar, the screen or the state.
const std::vector<TFila>& filas()
{
    static const std::vector<TFila> f = {
        {{INICIAL, SELECCION}, B(bSystemData) | B(bModelInfo) | B(bDTCLookUp) | B(bContinue), 0, false, true,
         TBack::Habilitar, "Etiqueta_Volver", 130,
         [](TBotonera& b, TFrameActual, const TEstadoBotonera& e) { b.backOSystemOverview(e); }},
        {{FUNCIONESAUXILIARES}, B(bSystemData) | B(bContinue), 0, true, true, TBack::Habilitar, "Etiqueta_Volver", 130,
         [](TBotonera& b, TFrameActual, const TEstadoBotonera& e) {
             // With accesoFAVSS the VIN button replaces the model, fault look-up, Back and
             // overview buttons. Otherwise the bar matches the one of INICIAL, with Back or the
             // overview chosen by model. Both branches set the same five buttons, so the result
             // does not depend on the mask.
             if (e.accesoFAVSS) {
                 b.mostrar(bVin, true);
                 for (TBotonBarra x : {bModelInfo, bDTCLookUp, bBack, bSystemOverview})
                     b.mostrar(x, false);
             } else {
                 b.mostrar(bModelInfo, true);
                 b.mostrar(bDTCLookUp, true);
                 b.backOSystemOverview(e);
                 b.mostrar(bVin, false);
             }
         }},
        {{SELECCIONNAFTA}, 0, 0, false, true, TBack::Deshabilitar},
        {{VININFO}, B(bBack) | B(bStore), 0, true, true, TBack::Deshabilitar},
        {{MENUSELECCIONOBD, GRUPOMODELO}, B(bContinue), 0, false, true, TBack::Nada, nullptr, 0,
         [](TBotonera& b, TFrameActual p, const TEstadoBotonera&) { b.mostrar(bInfo, p == GRUPOMODELO); }},
        {{CONEXIONES}, B(bSwitch) | B(bContinue) | B(bBack), 0, false, false, TBack::Habilitar, nullptr, 130},
        {{INSTRUCCIONES, TIPOACCION, ACCION}, B(bSwitch) | B(bContinue) | B(bBack), 0, false, false,
         TBack::Habilitar, "Etiqueta_Volver", 168},
        {{NUEVOGRUPOMEDIDAS}, B(bSwitch) | B(bContinue) | B(bBack), 0, false, false, TBack::Habilitar, nullptr, 168},
        {{DATOSSISTEMA, DATOSMODELO, MENUDENOMINACIONES, AYUDADENCOMERCIALES, SIMBOLOGIA, MANTENIMIENTOMODELO,
          MOTORIZACIONESDISPONIBLES, SELECCIONMODELO, INTRODUCIRVIN},
         B(bContinue) | B(bBack), 0, false, false, TBack::Habilitar, nullptr, 168, siModoInfoSwitch},
        {{CONEXIONESSYSTEMOVERVIEW, SINTOMATOLOGIA}, B(bContinue) | B(bBack), 0, false, false, TBack::Habilitar,
         nullptr, 168},
        {{DIAGNOSISMANUAL}, B(bTroubleShooting) | B(bContinue) | B(bBack), 0, false, false, TBack::Habilitar,
         nullptr, 168},
        {{IDENTIFICACIONAUTOMATICA}, B(bSystemData) | B(bContinue) | B(bBack) | B(bStore) | B(bVin), 0, true, false,
         TBack::Habilitar, nullptr, 130},
        {{BASICLIVEDATA}, B(bBack) | B(bStore) | B(bVin), 0, false, false, TBack::Habilitar, nullptr, 0, nullptr,
         [](TBotonera& b, TFrameActual, const TEstadoBotonera&) {
             // The width is tested first because aTamano fetches four bitmaps even when the size
             // stays the same.
             if (b.width(bBack) != 168)
                 b.aTamano(bBack, 168);
         }},
        {{DIAGNOSIS}, B(bSwitch) | B(bTroubleShooting) | B(bContinue) | B(bBack), 0, false, false, TBack::Habilitar,
         nullptr, 0,
         [](TBotonera& b, TFrameActual, const TEstadoBotonera& e) {
             // Store depends on mostrarStore only for a classic system; for the others it is shown
             // whatever that flag says.
             b.mostrar(bStore, e.sistemaClasico ? e.mostrarStore : true);
         },
         [](TBotonera& b, TFrameActual, const TEstadoBotonera&) {
             // This test has to come before tamano, which sets Continue to 130 and would make it
             // false at once.
             if (b.width(bContinue) != 130)
                 b.alBordeDerecho(bInstrumentosVirtuales);
             b.tamano(130);
         }},
        {{CONSULTARVALORES}, B(bSwitch) | B(bBack) | B(bHelp), 0, false, false, TBack::Habilitar, nullptr, 0,
         [](TBotonera& b, TFrameActual, const TEstadoBotonera& e) {
             // For this action the virtual instruments button takes the place of Continue. For the
             // others Continue is shown and the instruments button depends on its own flag, so
             // both can be on the bar together.
             if (e.idAccion == 1308) {
                 b.mostrar(bInstrumentosVirtuales, true);
                 b.mostrar(bContinue, false);
             } else {
                 b.mostrar(bContinue, true);
                 b.mostrar(bInstrumentosVirtuales, e.showBotonIVConsultar);
             }
             b.mostrar(bTimeProfile, e.mostrarTimeProfile);
             reglaStore(b, e);
             // Reads the visibility reglaStore has just set, so the two must stay in this order.
             // With Store shown, Back keeps the caption it already had.
             if (!b.visible(bStore))
                 b.setCaptionBack("Mensaje_CancelarMIN");
         },
         [](TBotonera& b, TFrameActual, const TEstadoBotonera&) {
             // Uses the button's own width: in a window 1024 wide and with a width of 75 it lands
             // at 1024 - 75 - 5 = 944.
             b.alBordeDerecho(bInstrumentosVirtuales);
             b.tamano(130);
             // Undoes the right anchor that the document screens give to Print, which would
             // otherwise still hold here.
             b.anclarDerecha(bPrint, false);
         }},
        {{CONSULTARVALORESSYSTEMDISPLAY}, B(bSwitch) | B(bBack) | B(bHelp), 0, false, false, TBack::Habilitar, nullptr,
         0,
         [](TBotonera& b, TFrameActual, const TEstadoBotonera& e) {
             // Unlike CONSULTARVALORES, the instruments button is not offered in exchange when
             // Continue is hidden.
             b.mostrar(bContinue, e.idAccion != 1308);
             reglaStore(b, e);
             b.mostrar(bTimeProfile, e.mostrarTimeProfile);
         },
         [](TBotonera& b, TFrameActual, const TEstadoBotonera&) {
             panelAutomaticosArriba(b);
             b.anclarDerecha(bPrint, false);
         }},
        {{CONSULTARVALORESAUTOMATICO}, B(bSwitch) | B(bBack) | B(bHelp) | B(bInstrumentosVirtuales), 0, false, false,
         TBack::Habilitar, nullptr, 0,
         [](TBotonera& b, TFrameActual, const TEstadoBotonera& e) {
             reglaStore(b, e);
             b.mostrar(bTimeProfile, e.mostrarTimeProfile);
         },
         [](TBotonera& b, TFrameActual, const TEstadoBotonera&) {
             panelAutomaticosArriba(b);
             // Help and bulletin screens leave the page buttons at 130 or 168, so the narrow width
             // is set again on entry. Only the size changes here; the left edges stay.
             b.aTamano(bNext, 75);
             b.aTamano(bPrev, 75);
             b.anclarDerecha(bPrint, false);
         }},
        {{MEDIRVALORES, INTERACCION, MENUSELECCION, INTERACCIONTOTAL, GRAFICA},
         B(bSwitch) | B(bContinue) | B(bBack) | B(bHelp), 0, false, false, TBack::Habilitar, nullptr, 130,
         [](TBotonera& b, TFrameActual p, const TEstadoBotonera& e) {
             // The five screens share one row and differ only through the screen passed in: Print
             // belongs to GRAFICA alone, and the instruments button to INTERACCION when its flag
             // is also set.
             b.mostrar(bPrint, p == GRAFICA);
             reglaStore(b, e);
             b.mostrar(bInstrumentosVirtuales, p == INTERACCION && e.showBotonIVInteraccion);
             if (p == INTERACCION || p == MENUSELECCION)
                 b.setCaptionBack("Mensaje_CancelarMIN");
         }},
        {{MEDIDASDINAMICAS}, B(bSwitch) | B(bContinue) | B(bBack) | B(bHelp), 0, false, false, TBack::Habilitar},
        {{ESQUEMAELECTRICO},
         B(bContinue) | B(bBack) | B(bZoomMas) | B(bZoomMenos) | B(bZoomAjuste) | B(bPrev) | B(bNext) | B(bSimbolos), 0,
         false, false, TBack::Habilitar, nullptr, 0, siModoInfoSwitch,
         [](TBotonera& b, TFrameActual, const TEstadoBotonera&) {
             // The page buttons go back to 75 because this screen also holds three zoom buttons
             // and the symbols button between Back and Continue.
             b.aTamano(bNext, 75);
             b.aTamano(bPrev, 75);
             b.tamano(130);
         }},
        {{NOTATECNICA, TROUBLESHOOTING},
         B(bBack) | B(bZoomMas) | B(bZoomMenos) | B(bZoomAjuste) | B(bPrev) | B(bNext), 0, false, false,
         TBack::Habilitar, nullptr, 0,
         [](TBotonera& b, TFrameActual, const TEstadoBotonera& e) {
             // Continue and Print depend on the same flag with opposite sense, so exactly one of
             // them is shown and the size rule can give the right edge to that one.
             b.mostrar(bSwitch, e.esNotaTecnicaPlaca || e.esDocumentoPaso);
             b.mostrar(bContinue, !e.esNotaTecnicaPlaca);
             b.mostrar(bPrint, e.esNotaTecnicaPlaca);
         },
         [](TBotonera& b, TFrameActual, const TEstadoBotonera&) {
             b.aTamano(bNext, 75);
             b.aTamano(bPrev, 75);
             // Print stands in for Continue here, so it gets the anchor, width and right edge that
             // Continue would have, and Back is sized by hand. tamano is not used in this branch
             // because it would resize the hidden Continue and skip Back whenever Continue already
             // had the width.
             if (b.visible(bPrint)) {
                 b.anclarDerecha(bPrint, true);
                 b.aTamano(bPrint, 168);
                 b.alBordeDerecho(bPrint);
                 b.aTamano(bBack, 168);
             } else {
                 b.tamano(168);
             }
         }},
        {{INFOCOMPONENTECOMUNICADO}, B(bBack), 0, false, false, TBack::Habilitar, nullptr, 0, nullptr,
         [](TBotonera& b, TFrameActual, const TEstadoBotonera&) {
             // Resize first, align second: alBordeDerecho computes the left edge from the current
             // width. At 168 in a window 1024 wide, Next starts at 1024 - 168 - 5 = 851.
             b.aTamano(bNext, 168);
             b.alBordeDerecho(bNext);
             b.aTamano(bPrev, 168);
         }},
        {{AYUDAACCION, AYUDAAGRUPACION}, B(bBack), 0, false, false, TBack::Habilitar, "Etiqueta_Volver", 0,
         siModoInfoSwitch,
         [](TBotonera& b, TFrameActual, const TEstadoBotonera&) {
             // Next needs both steps, since resizing keeps the left edge and would leave the
             // button short of or beyond the right margin. Prev is only resized.
             if (b.width(bNext) != 130) {
                 b.aTamano(bNext, 130);
                 b.alBordeDerecho(bNext);
             }
             if (b.width(bPrev) != 130)
                 b.aTamano(bPrev, 130);
         }},
        {{AYUDAERROR}, B(bContinue) | B(bBack), 0, false, false, TBack::Habilitar, nullptr, 0, nullptr,
         [](TBotonera& b, TFrameActual, const TEstadoBotonera&) {
             if (b.width(bNext) != 168) {
                 b.aTamano(bNext, 168);
                 b.alBordeDerecho(bNext);
             }
             if (b.width(bPrev) != 168)
                 b.aTamano(bPrev, 168);
             b.tamano(168);
         }},
        {{INFOCOMPONENTE, DATOSTECNICOSSISTEMA, DATOSTECNICOSMOTORIZACION, INFOCOMPONENTEERROR}, B(bBack), 0, false,
         false, TBack::Habilitar, nullptr, 0, siModoInfoSwitch},
        {{INFODATOTECNICOSISTEMA, INFODATOTECNICOMOTORIZACION, INFOTROUBLESHOOTING, INFOIMAGENCOMPONENTE,
          INFOIMAGENCOMPONENTEERROR, INFOIMAGENMODELOSSAE, INFOIMAGENIDENTIFICACION},
         B(bBack), 0, false, false, TBack::Habilitar, nullptr, 168, siModoInfoSwitch},
        {{INFOERROR, INFOERROROVERVIEW}, B(bBack) | B(bStore), 0, false, false, TBack::Habilitar, nullptr, 168,
         [](TBotonera& b, TFrameActual p, const TEstadoBotonera&) { b.mostrar(bSwitch, p == INFOERROR); }},
        {{SERVICIOS}, B(bContinue) | B(bBack) | B(bStore), 0, false, false, TBack::Habilitar, nullptr, 0, nullptr,
         [](TBotonera& b, TFrameActual, const TEstadoBotonera&) {
             // Sizes Continue alone, so Back keeps the width of the previous screen, unlike in
             // rows that use tamano.
             b.aTamano(bContinue, 168);
             b.alBordeDerecho(bContinue);
         }},
        {{MENUVARIANTES, MENUVARIANTESEDICION}, B(bSwitch) | B(bContinue) | B(bBack) | B(bInfo), B(bDTCLookUp), false,
         false, TBack::Habilitar},
        {{SYSTEMOVERVIEW, SYSTEMSCAN}, B(bSystemData) | B(bTroubleShooting) | B(bContinue) | B(bBack) | B(bStore), 0,
         false, false, TBack::Habilitar, nullptr, 0,
         [](TBotonera& b, TFrameActual p, const TEstadoBotonera&) {
             if (p == SYSTEMSCAN)
                 b.boton(bTroubleShooting)->setEnabled(false);
         },
         [](TBotonera& b, TFrameActual, const TEstadoBotonera&) {
             // Each button is checked by itself because other rows size Continue without Back; a
             // single call to tamano would skip Back when Continue is already 130.
             if (b.width(bContinue) != 130) {
                 b.aTamano(bContinue, 130);
                 b.alBordeDerecho(bContinue);
             }
             if (b.width(bBack) != 130)
                 b.aTamano(bBack, 130);
         }},
        {{GRUPOSMEDIDASUSUARIO}, B(bContinue) | B(bBack) | B(bCrear) | B(bModificar) | B(bEliminar), 0, false, false,
         TBack::Habilitar, nullptr, 130},
        {{CONFIGURACIONMODELO}, B(bContinue) | B(bCrear) | B(bModificar) | B(bEliminar), 0, false, false,
         TBack::Habilitar, nullptr, 130},
        {{PASOSSINTOMATOLOGIA}, B(bBack) | B(bComunicadoTrouble), B(bStore), false, false, TBack::Habilitar, nullptr, 0,
         nullptr,
         [](TBotonera& b, TFrameActual, const TEstadoBotonera&) {
             // Continue is not on this bar, so the troubleshooting document button takes the right
             // edge. It keeps its design width, and only its position is recomputed.
             b.aTamano(bBack, 168);
             b.alBordeDerecho(bComunicadoTrouble);
         }},
        {{MENUDISPLAY}, B(bSwitch) | B(bBack), B(bStore) | B(bDTCLookUp), false, false, TBack::Habilitar},
        {{SELECCIONMANUALNAFTA}, B(bContinue) | B(bBack), 0, false, false, TBack::Habilitar, nullptr, 0, nullptr,
         [](TBotonera& b, TFrameActual, const TEstadoBotonera&) {
             b.aTamano(bContinue, 168);
             b.alBordeDerecho(bContinue);
         }},
        {{ULTIMOSVEHICULOS, FAVORITOS}, B(bContinue) | B(bBack) | B(bEliminar), B(bVSS) | B(bManualSelectionVSS),
         false, false, TBack::Habilitar, nullptr, 0, nullptr,
         [](TBotonera& b, TFrameActual, const TEstadoBotonera&) {
             // The mask leaves the two VSS buttons as they were, so they appear here only if they
             // were already visible. VSS is still positioned, visible or not.
             b.aTamano(bContinue, 168);
             b.alBordeDerecho(bContinue);
             b.alBordeDerecho(bVSS);
         }},
        {{MODELOSSAE}, B(bContinue) | B(bBack), B(bVSS) | B(bManualSelectionVSS), false, false, TBack::Habilitar,
         nullptr, 0, nullptr,
         [](TBotonera& b, TFrameActual, const TEstadoBotonera&) {
             b.aTamano(bContinue, 168);
             b.alBordeDerecho(bContinue);
             b.alBordeDerecho(bVSS);
         }},
        {{INFOVSS}, B(bBack) | B(bVSS) | B(bManualSelectionVSS), B(bStore), false, false, TBack::Habilitar, nullptr, 0,
         nullptr,
         [](TBotonera& b, TFrameActual, const TEstadoBotonera&) {
             b.aTamano(bContinue, 168);
             b.alBordeDerecho(bContinue);
         }},
    };
    return f;
}

// Returns the first row that lists the screen, so a screen entered twice would follow the earlier
// row. Null means the screen has no row and its buttons stay as they are.
const TFila* filaDe(TFrameActual p)
{
    for (const TFila& f : filas())
        if (std::find(f.pantallas.begin(), f.pantallas.end(), p) != f.pantallas.end())
            return &f;
    return nullptr;
}

// The tab positions of configurarOrdenTabulacion.
struct TFilaTab {
    // Kept apart from the bar table because the screens group differently here, and some screens
    // of that table have no tab row at all.
    std::vector<TFrameActual> pantallas;
    // Only the listed buttons get a new position; the rest keep the one from the design table or
    // from an earlier screen.
    std::vector<std::pair<TBotonBarra, int16_t>> posiciones;
};

const std::vector<TFilaTab>& filasTab()
{
    static const std::vector<TFilaTab> f = {
        {{INICIAL, SELECCION, FUNCIONESAUXILIARES},
         {{bSystemData, 5}, {bModelInfo, 6}, {bSystemOverview, 8}, {bDTCLookUp, 9}, {bContinue, 10}}},
        {{CONEXIONES, SELECCIONMODELO}, {{bBack, 1}, {bContinue, 4}}},
        {{INSTRUCCIONES, TIPOACCION, ACCION, MENUDENOMINACIONES, DIAGNOSIS, CONSULTARVALORES, MEDIRVALORES,
          MENUSELECCION},
         {{bBack, 1}, {bHelp, 2}, {bStore, 3}, {bContinue, 4}}},
        {{CONSULTARVALORESAUTOMATICO, CONSULTARVALORESSYSTEMDISPLAY},
         {{bBack, 1}, {bHelp, 2}, {bStore, 3}, {bPrev, 4}, {bNext, 5}}},
        {{INTERACCION, VININFO}, {{bBack, 5}, {bHelp, 6}, {bStore, 7}, {bContinue, 8}}},
        {{MEDIDASDINAMICAS}, {{bBack, 1}, {bHelp, 2}, {bContinue, 3}}},
        {{DATOSSISTEMA, DATOSMODELO}, {{bBack, 1}, {bContinue, 2}}},
        {{ESQUEMAELECTRICO},
         {{bBack, 1}, {bZoomMas, 2}, {bZoomMenos, 3}, {bZoomAjuste, 4}, {bPrev, 5}, {bNext, 6}, {bContinue, 7}}},
        {{NOTATECNICA, TROUBLESHOOTING},
         {{bBack, 1}, {bZoomMas, 2}, {bZoomMenos, 3}, {bZoomAjuste, 4}, {bPrev, 5}, {bNext, 6}, {bPrint, 7}}},
        {{INFOCOMPONENTECOMUNICADO}, {{bBack, 1}, {bInfo, 4}, {bPrev, 5}, {bNext, 6}}},
        {{AYUDAACCION, AYUDAAGRUPACION, INFOCOMPONENTE, DATOSTECNICOSSISTEMA, DATOSTECNICOSMOTORIZACION,
          INFOCOMPONENTEERROR},
         {{bBack, 1}}},
        {{DIAGNOSISMANUAL}, {{bBack, 1}, {bHelp, 2}, {bContinue, 4}}},
        {{SYSTEMOVERVIEW, SYSTEMSCAN}, {{bBack, 1}, {bHelp, 2}, {bContinue, 3}}},
    };
    return f;
}

// Works on its own copy of the font, so family and style are kept and the button's font changes
// only when the result is set.
QFont conTamano(QFont f, double puntos)
{
    f.setPointSizeF(puntos);
    return f;
}

} // namespace

std::span<const TBotonDiseno, kNumBotonesBarra> disenoBotonesBarra()
{
    return std::span<const TBotonDiseno, kNumBotonesBarra>(kDiseno);
}

const char* nombreBotonBarra(TBotonBarra b)
{
    return kDiseno[b].nombre;
}

// The buttons are children of the panel, which deletes them, so the array holds plain pointers
// that must not outlive it. The services are optional: each is tested before it is called.
TBotonera::TBotonera(QWidget* formulario, QWidget* panelButtons, TServicios servicios)
    : formulario_(formulario), panel_(panelButtons), servicios_(std::move(servicios))
{
    for (int i = 0; i < kNumBotonesBarra; ++i) {
        const TBotonDiseno& d = kDiseno[i];
        auto* b = new TImageButton(panel_);
        b->setObjectName(QLatin1String(d.nombre));
        b->setGeometry(d.left, 3, d.width, 31);
        b->setStyle(Unit_ImageButton::rbImagen);
        b->setAlignment(vcl::taCenter);
        b->setColor(15461355);
        b->setColorWhenDown(13816530);
        b->setShadowColor(7617536);
        b->setBorderDisabled(12240841);
        b->setFont(botones::TFont(forms::fuentePixeles(QStringLiteral("Arial"), 16), vcl::clBlack));
        b->setSelectedFont(botones::TFont(forms::fuentePixeles(QStringLiteral("Arial"), 16),
                                 d.selectedNegro ? vcl::clBlack : vcl::clWhite));
        b->setFunctionFont(botones::TFont(forms::fuentePixeles(QStringLiteral("Arial"), 8), vcl::clGray));
        Unit_ImageButton::TRbMargins m(4, 0, 4, 0);
        b->setInnerMargins(m);
        // All-up first: joining a group hands the joining button's all-up to the others of the group.
        b->setAllowAllUp(d.allowAllUp);
        // Buttons with the same non-zero group number act together: the system and model data
        // buttons share group 2, and the switch is alone in group 3.
        b->setGroupIndex(d.grupo);
        b->setCaption(QLatin1String(d.captionDiseno));
        forms::setTabOrder(b, d.tabOrder);
        forms::setAnchors(b, d.anclaDerecha ? (forms::akTop | forms::akRight) : forms::kAnclasPorDefecto);
        b->setEnabled(d.habilitado);
        b->setVisible(d.visible);
        // Stored before the pictures are set, because configurarImagenes looks the button up in
        // this array.
        botones_[i] = b;
        configurarImagenes(TBotonBarra(i), d.width);
    }
    // These two keys are fixed. asignarTeclasFuncion skips both buttons and numbers the others
    // from F2.
    botones_[bBack]->setFunctionCaption(QStringLiteral("F11"));
    botones_[bContinue]->setFunctionCaption(QStringLiteral("F12"));
    forms::aplicarTabOrder(panel_);
}

int32_t TBotonera::anchoVentana() const
{
    return formulario_->width();
}

// The width is part of the bitmap name: 130 asks for BTN130, BTN130Down, BTN130Dis and BTN130Sel.
// A new width therefore needs its own set of four images. Without the bitmap service the button
// keeps the backgrounds it has.
void TBotonera::configurarImagenes(TBotonBarra b, int32_t w)
{
    if (!servicios_.obtenerBitmap)
        return;
    const QString base = QStringLiteral("BTN%1").arg(w);
    TImageButton* x = botones_[b];
    x->setBackground(servicios_.obtenerBitmap(base));
    x->setBackgroundDown(servicios_.obtenerBitmap(base + QStringLiteral("Down")));
    x->setBackgroundDisabled(servicios_.obtenerBitmap(base + QStringLiteral("Dis")));
    x->setBackgroundSelected(servicios_.obtenerBitmap(base + QStringLiteral("Sel")));
}

void TBotonera::mostrar(TBotonBarra b, bool v)
{
    botones_[b]->setVisible(v);
}

// Asks for the button's own flag instead of Qt's isVisible, which is false for a shown child while
// its parent is still hidden, as happens when the bar is set up before the window appears.
bool TBotonera::visible(TBotonBarra b) const
{
    return forms::visiblePropio(botones_[b]);
}

int32_t TBotonera::left(TBotonBarra b) const
{
    return botones_[b]->x();
}

int32_t TBotonera::width(TBotonBarra b) const
{
    return botones_[b]->width();
}

void TBotonera::setLeft(TBotonBarra b, int32_t l)
{
    if (botones_[b]->x() != l)
        botones_[b]->move(l, botones_[b]->y());
}

// Keeps the left edge and the height. A button that belongs at the right margin has to be placed
// again afterwards.
void TBotonera::aTamano(TBotonBarra b, int32_t w)
{
    botones_[b]->resize(w, botones_[b]->height());
    configurarImagenes(b, w);
}

void TBotonera::tamano(int32_t w)
{
    // Continue's width stands for both buttons: when it already matches, neither Back's width nor
    // Continue's position is touched. Code that needs Back at a given width must not rely on this
    // call alone.
    if (width(bContinue) == w)
        return;
    aTamano(bContinue, w);
    // Leaves a margin of 5 pixels: for 130 in a window 1024 wide, the left edge is 1024 - 130 - 5
    // = 889.
    setLeft(bContinue, anchoVentana() - w - 5);
    aTamano(bBack, w);
}

void TBotonera::alBordeDerecho(TBotonBarra b)
{
    setLeft(b, anchoVentana() - width(b) - 5);
}

void TBotonera::anclarDerecha(TBotonBarra b, bool derecha)
{
    forms::setAnchors(botones_[b], derecha ? (forms::akTop | forms::akRight) : (forms::akLeft | forms::akTop));
}

void TBotonera::ocultarContador()
{
    // The controls are looked up by object name on every call, and a form that lacks one of them
    // is simply left without that step. This only hides them; showing them again is up to other
    // code.
    for (const char* n : {"Label_NumPaginas", "Shape7", "Edit_PagActual"})
        if (QWidget* w = formulario_->findChild<QWidget*>(QLatin1String(n)))
            w->setVisible(false);
}

void TBotonera::setCaptionBack(const char* clave)
{
    const QString c = QLatin1String(clave);
    // Without a message service the caption becomes empty; the key itself is never shown.
    botones_[bBack]->setCaption(servicios_.obtenerMensaje ? servicios_.obtenerMensaje(c) : QString());
}

void TBotonera::backOSystemOverview(const TEstadoBotonera& e)
{
    // For these two model numbers Back is offered, for any other the system overview. Exactly one
    // of the two is visible afterwards.
    const bool generico = e.idModelo == 689 || e.idModelo == 690;
    mostrar(bBack, generico);
    mostrar(bSystemOverview, !generico);
}

void TBotonera::configurarBotonera(TFrameActual pantalla)
{
    const TFila* f = filaDe(pantalla);
    if (f) {
        // The state is read once per call, so all the rules of the row work on the same values.
        // Without a state service they get a default one.
        const TEstadoBotonera e = servicios_.estado ? servicios_.estado() : TEstadoBotonera{};
        // The general pass comes before the row's rule: the rule can then show or hide single
        // buttons, and its choice would be lost if the order were reversed.
        for (int i = 0; i < kNumBotonesBarra; ++i)
            if (!(f->sinCambio & B(TBotonBarra(i))))
                mostrar(TBotonBarra(i), (f->mostrados & B(TBotonBarra(i))) != 0);
        if (QWidget* a = formulario_->findChild<QWidget*>(QStringLiteral("Panel_BotonesAutomaticos")))
            a->setVisible(pantalla == CONSULTARVALORESAUTOMATICO || pantalla == CONSULTARVALORESSYSTEMDISPLAY);
        if (f->ocultaContador)
            ocultarContador();
        if (f->grisDeshabilitado)
            botones_[bContinue]->setColorDisabledFont(e.colorGray60);
        if (f->condiciones)
            f->condiciones(*this, pantalla, e);
        if (f->back == TBack::Habilitar)
            botones_[bBack]->setEnabled(true);
        else if (f->back == TBack::Deshabilitar)
            botones_[bBack]->setEnabled(false);
        if (f->captionBack)
            setCaptionBack(f->captionBack);
        // Runs after the visibility is final, because some size rules ask which buttons are shown.
        if (f->tamanos)
            f->tamanos(*this, pantalla, e);
        else if (f->tamano)
            tamano(f->tamano);
    }
    // These steps run even for a screen without a row. Fonts are fitted to the final widths, and
    // keys are numbered by the final left edges, so neither can move ahead of the sizing.
    redimensionarBotonera(pantalla);
    ajustarFuentesBotonera();
    asignarTeclasFuncion();
}

void TBotonera::configurarOrdenTabulacion(TFrameActual pantalla)
{
    for (const TFilaTab& f : filasTab())
        if (std::find(f.pantallas.begin(), f.pantallas.end(), pantalla) != f.pantallas.end()) {
            // The positions are only recorded in this loop; aplicarTabOrder then puts them into
            // effect for the whole panel, which is why it is called once at the end.
            for (const auto& [b, pos] : f.posiciones)
                forms::setTabOrder(botones_[b], pos);
            forms::aplicarTabOrder(panel_);
            break;
        }
    // Independent of the tab table, where this screen has no row.
    if (pantalla == SERVICIOS)
        mostrar(bBack, true);
    redimensionarBotonera(pantalla);
}

void TBotonera::ajustarFuentesBotonera()
{
    // The buttons are the controls of Panel_Buttons in their order.
    std::vector<TImageButton*> visibles;
    // Hidden buttons are left alone; they are fitted when a later configuration shows them.
    for (TImageButton* b : botones_)
        if (forms::visiblePropio(b))
            visibles.push_back(b);
    for (TImageButton* b : visibles) {
        const double t = forms::tamanoPuntos(b->Font().font);
        // These are the two reduced sizes the second pass sets. They are taken back to 12 first,
        // so that a button shortened for a narrow width or a long caption can return to full size
        // when there is room again.
        if (t == 8 || t == 10) {
            b->setFont(botones::TFont(conTamano(b->Font().font, 12), b->Font().Color));
            b->setWordWrap(false);
            // Takes back the 10 pixels per side that the 8 point step adds; otherwise the margins
            // would grow each time the screen is configured.
            Unit_ImageButton::TRbMargins m(4, b->InnerMargins().Top(), 4, b->InnerMargins().Bottom());
            b->setInnerMargins(m);
            b->setSelectedFont(botones::TFont(b->Font().font, b->SelectedFont().Color));
        }
    }
    for (TImageButton* b : visibles) {
        // Room for the text: a button 130 wide with margins of 4 and 4 has 122, less the picture
        // and its margin when there is one.
        int32_t hueco = b->width() - b->InnerMargins().Left() - b->InnerMargins().Right();
        if (b->Glyph() && !b->Glyph()->isNull())
            hueco -= b->Glyph()->width() + b->MarginHorzGlyph();
        const QString caption = b->Caption();
        // Both conditions must hold: the caption stays on one line when wrapped to the room, and
        // its measured width does not exceed it.
        auto cabe = [&](const QFont& f) {
            return TUtils::numeroLineas(TUtilsTexto::ajustarTextoAncho(f, hueco, caption)) <= 1 &&
                   TUtilsTexto::anchoTexto(f, caption) <= hueco;
        };
        if (cabe(b->Font().font))
            continue;
        // First reduction, to 10 points with wrapping allowed. The selected font is not changed
        // yet, as the size may still drop once more.
        b->setFont(botones::TFont(conTamano(b->Font().font, 10), b->Font().Color));
        b->setWordWrap(true);
        // Last reduction, with no further check: a caption that is still too long at 8 points
        // relies on wrapping. Starting from margins of 4, they become 14, so a button 130 wide has
        // 102 left for the text.
        if (!cabe(b->Font().font)) {
            b->setFont(botones::TFont(conTamano(b->Font().font, 8), b->Font().Color));
            Unit_ImageButton::TRbMargins m(b->InnerMargins().Left() + 10, b->InnerMargins().Top(), b->InnerMargins().Right() + 10,
                         b->InnerMargins().Bottom());
            b->setInnerMargins(m);
        }
        // Copies the size but keeps the selected colour, so the text does not change size when the
        // button is selected.
        b->setSelectedFont(botones::TFont(b->Font().font, b->SelectedFont().Color));
    }
}

void TBotonera::asignarTeclasFuncion()
{
    std::vector<TImageButton*> tomados;
    for (TImageButton* b : botones_)
        if (forms::visiblePropio(b) && b->objectName() != QLatin1String("RoundButton_Back") &&
            b->objectName() != QLatin1String("RoundButton_Continue"))
            tomados.push_back(b);
    // Keys follow the bar from left to right as the user sees it. The stable sort keeps the design
    // order for buttons with the same left edge, so the numbering is the same on every call.
    std::stable_sort(tomados.begin(), tomados.end(), [](const TImageButton* a, const TImageButton* b) {
        return a->x() < b->x();
    });
    // Rebuilt in full each time. The position in the list gives the key: entry 0 is F2, entry 1 is
    // F3.
    botonesTeclas_.clear();
    // Numbering from F2 leaves room for nine buttons, up to F10, before it reaches the F11 and F12
    // of Back and Continue.
    int n = 2;
    for (TImageButton* b : tomados) {
        // The button repaints at once on a new caption: only a change is set.
        const QString tecla = QStringLiteral("F%1").arg(n++);
        if (b->FunctionCaption() != tecla)
            b->setFunctionCaption(tecla);
        botonesTeclas_.append(b->objectName());
    }
}

// Moving buttons can change their order from left to right, so the keys are assigned again after
// the layout. Visibility and fonts are not recomputed on a resize.
void TBotonera::alRedimensionar(TFrameActual pantalla)
{
    redimensionarBotonera(pantalla);
    asignarTeclasFuncion();
}

} // namespace korvex
