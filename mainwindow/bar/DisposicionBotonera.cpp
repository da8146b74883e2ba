// The equal-gap layout of the bar per screen: an anchor button at each end, the middle buttons spread
// between them. Only Left changes; widths and visibility stay as configurarBotonera left them.
#include "mainwindow/bar/Botonera.h"

namespace korvex {

// Places each slot after the previous one with the same gap before, between and after them. With L
// at 5 and 100 wide, R at 605 and two slots of 100, the gap is (605 - 105 - 200) / 3 = 100, so the
// slots start at 205 and 405. L and R are only read, so a caller that wants an anchor elsewhere
// must move it before calling.
void TBotonera::repartir(TBotonBarra l, TBotonBarra r, const std::vector<THueco>& huecos)
{
    const int32_t inicio = left(l) + width(l);
    int32_t suma = 0;
    for (const THueco& h : huecos)
        suma += h.ancho;
    // Integer division truncating toward zero, as the original's div: a negative gap stays negative and
    // the buttons overlap; none is hidden for it.
    const int32_t hueco = (left(r) - inicio - suma) / int32_t(huecos.size() + 1);
    // The int32_t cast in the divisor above keeps the division signed. With the vector's unsigned
    // size, a negative numerator would turn into a huge gap instead of an overlap.
    int32_t x = inicio + hueco;
    for (const THueco& h : huecos) {
        // The buttons of one slot are stacked at the same Left, and x then advances once by the
        // slot's counted width, whatever the widths of the buttons in it.
        for (TBotonBarra b : h.botones)
            setLeft(b, x);
        x += h.ancho + hueco;
    }
}

// Gives each listed button a slot of its own, counted with its width at this moment. Visibility is
// not tested: a listed button takes part in the rule even when hidden, so the caller's list must
// match what the screen shows.
void TBotonera::repartir(TBotonBarra l, TBotonBarra r, std::initializer_list<TBotonBarra> medio)
{
    std::vector<THueco> h;
    for (TBotonBarra b : medio)
        h.push_back(hueco(b));
    repartir(l, r, h);
}

void TBotonera::redimensionarBotonera(TFrameActual pantalla)
{
    // Without the state service the defaults apply, so accesoFAVSS and modoAutomatico count as
    // false and the ordinary rows are laid out.
    const TEstadoBotonera e = servicios_.estado ? servicios_.estado() : TEstadoBotonera{};
    switch (pantalla) {
    case INICIAL:
    case SELECCION:
    case FUNCIONESAUXILIARES:
        // SystemData takes over Back's Left and serves as the left anchor, with Vin alone in the
        // middle. Its Left must be set first, because repartir measures from it.
        if (pantalla == FUNCIONESAUXILIARES && e.accesoFAVSS) {
            setLeft(bSystemData, left(bBack));
            repartir(bSystemData, bContinue, {bVin});
        } else if (visible(bSystemOverview)) {
            // With SystemOverview shown, the row starts at SystemData instead of Back, and
            // SystemOverview takes the middle slot of three.
            setLeft(bSystemData, 5);
            alBordeDerecho(bContinue);
            repartir(bSystemData, bContinue, {bModelInfo, bSystemOverview, bDTCLookUp});
        } else {
            alBordeDerecho(bContinue);
            repartir(bBack, bContinue, {bSystemData, bModelInfo, bDTCLookUp});
        }
        break;
    case SELECCIONMODELO:
    case MENUSELECCIONOBD:
        alBordeDerecho(bContinue);
        break;
    case IDENTIFICACIONAUTOMATICA:
        // The right anchor is Continue when it is shown and TroubleShooting otherwise. The three
        // middle buttons are the same either way, but their gaps follow the Left of the anchor in
        // use.
        if (visible(bContinue)) {
            alBordeDerecho(bContinue);
            repartir(bBack, bContinue, {bSystemData, bVin, bStore});
        } else {
            alBordeDerecho(bTroubleShooting);
            repartir(bBack, bTroubleShooting, {bSystemData, bVin, bStore});
        }
        break;
    case BASICLIVEDATA:
        alBordeDerecho(bStore);
        repartir(bBack, bStore, {bVin});
        break;
    case CONEXIONES:
        repartir(bBack, bContinue, {bConnector, bMultiPin, bSwitch});
        break;
    case INSTRUCCIONES:
    case INFOCOMPONENTE:
    case DATOSTECNICOSSISTEMA:
    case INFODATOTECNICOSISTEMA:
    case DATOSTECNICOSMOTORIZACION:
    case INFODATOTECNICOMOTORIZACION:
    case TIPOACCION:
    case ACCION:
    case INFOCOMPONENTEERROR:
    case NUEVOGRUPOMEDIDAS:
    case SIMBOLOGIA:
    case INFOTROUBLESHOOTING:
    case MOTORIZACIONESDISPONIBLES:
    case MENUDISPLAY:
    case INFOIMAGENCOMPONENTE:
    case INFOIMAGENCOMPONENTEERROR:
    case INFOIMAGENMODELOSSAE:
    case INFOIMAGENIDENTIFICACION:
        repartir(bBack, bContinue, {bSwitch});
        break;
    case ESQUEMAELECTRICO:
        // Switch adds a slot only when it is shown: seven slots divide the free space by 8, six
        // divide it by 7. Listing it while hidden would leave a hole in the row.
        if (visible(bSwitch))
            repartir(bBack, bContinue, {bZoomMas, bZoomMenos, bZoomAjuste, bSwitch, bPrev, bNext, bSimbolos});
        else
            repartir(bBack, bContinue, {bZoomMas, bZoomMenos, bZoomAjuste, bPrev, bNext, bSimbolos});
        break;
    case NOTATECNICA:
    case TROUBLESHOOTING: {
        // Print, when shown, is the right anchor, and Continue is neither moved nor measured.
        const TBotonBarra r = visible(bPrint) ? bPrint : bContinue;
        if (visible(bSwitch))
            repartir(bBack, r, {bZoomMas, bZoomMenos, bZoomAjuste, bSwitch, bPrev, bNext});
        else
            repartir(bBack, r, {bZoomMas, bZoomMenos, bZoomAjuste, bPrev, bNext});
        break;
    }
    case AYUDAACCION:
    case INFOCOMPONENTECOMUNICADO:
    case AYUDAAGRUPACION: {
        // Imagenes and Info share one slot and get the same Left. The slot counts the width of
        // Imagenes alone, so Info is expected to fit that width.
        const THueco imagenesInfo{{bImagenes, bInfo}, width(bImagenes)};
        // Next is the right anchor on these screens. With Switch shown but Imagenes hidden, Switch
        // is spread alone, and Prev and the shared slot keep the Left they had.
        if (visible(bSwitch) && visible(bImagenes))
            repartir(bBack, bNext, {imagenesInfo, hueco(bSwitch), hueco(bPrev)});
        else if (visible(bSwitch))
            repartir(bBack, bNext, {bSwitch});
        else
            repartir(bBack, bNext, {imagenesInfo, hueco(bPrev)});
        break;
    }
    case DATOSSISTEMA:
    case DATOSMODELO:
    case GRUPOMODELO:
        alBordeDerecho(bContinue);
        if (visible(bInfo) && visible(bSwitch)) {
            repartir(bBack, bContinue, {bSwitch, bInfo});
        } else {
            // At most one of Info and Switch is shown here, so both go to one slot counted with
            // the visible one's width. With Back ending at 105, Continue at 605 and a button of
            // 100, the gap is (500 - 100) / 2 = 200 and the Left is 305. With neither shown the
            // width is 0.
            const int32_t ancho = visible(bInfo) ? width(bInfo) : visible(bSwitch) ? width(bSwitch) : 0;
            repartir(bBack, bContinue, {THueco{{bInfo, bSwitch}, ancho}});
        }
        break;
    case INFOVSS:
        // ManualSelectionVSS is put exactly where Continue is, so the right end of the row is the
        // same with either of them.
        setLeft(bManualSelectionVSS, left(bContinue));
        repartir(bBack, bContinue, {bVSS});
        break;
    case ULTIMOSVEHICULOS:
    case FAVORITOS:
        repartir(bBack, bContinue, {bEliminar});
        break;
    case SERVICIOS:
    case INFOERROROVERVIEW:
        repartir(bBack, bContinue, {bStore});
        break;
    case INFOERROR:
        repartir(bBack, bContinue, {bSwitch, bStore});
        break;
    case SYSTEMOVERVIEW:
    case SYSTEMSCAN:
        repartir(bBack, bContinue, {bSystemData, bTroubleShooting, bStore});
        break;
    case INTERACCION:
    case MENUSELECCION:
    case INTERACCIONTOTAL:
        // Only INTERACCION looks at Store and InstrumentosVirtuales. MENUSELECCION and
        // INTERACCIONTOTAL always fall through to the row with Help and Switch, even if one of
        // those buttons is visible.
        if (pantalla == INTERACCION && visible(bInstrumentosVirtuales) && visible(bStore))
            repartir(bBack, bContinue, {bHelp, bSwitch, bStore, bInstrumentosVirtuales});
        else if (pantalla == INTERACCION && visible(bInstrumentosVirtuales))
            repartir(bBack, bContinue, {bHelp, bSwitch, bInstrumentosVirtuales});
        else if (pantalla == INTERACCION && visible(bStore))
            repartir(bBack, bContinue, {bHelp, bSwitch, bStore});
        else
            repartir(bBack, bContinue, {bHelp, bSwitch});
        break;
    case GRAFICA:
        repartir(bBack, bContinue, {bHelp, bSwitch, bPrint});
        break;
    case MEDIRVALORES:
        repartir(bBack, bContinue, {bHelp, bSwitch, bStore});
        break;
    case DIAGNOSIS:
        if (visible(bPrint))
            repartir(bBack, bContinue, {bTroubleShooting, bSwitch, bPrint});
        else
            repartir(bBack, bContinue, {bTroubleShooting, bSwitch, bStore});
        break;
    case CONSULTARVALORES:
        // The order of these tests is the priority: automatic paging wins over everything, then
        // Print, then Store, then InstrumentosVirtuales. The first branch repeats the layout of
        // CONSULTARVALORESAUTOMATICO, with InstrumentosVirtuales as the right anchor, so a change
        // to one belongs in the other as well.
        if (e.modoAutomatico || (!visible(bPrint) && visible(bTimeProfile))) {
            alBordeDerecho(bInstrumentosVirtuales);
            repartir(bBack, bInstrumentosVirtuales, {bHelp, bSwitch, bStore, bTimeProfile});
        } else if (visible(bPrint)) {
            repartir(bBack, bContinue, {bHelp, bSwitch, bPrint});
        } else if (visible(bStore)) {
            repartir(bBack, bContinue, {bHelp, bSwitch, bStore});
        } else if (visible(bInstrumentosVirtuales)) {
            repartir(bBack, bContinue, {bHelp, bSwitch, bInstrumentosVirtuales});
        } else {
            repartir(bBack, bContinue, {bHelp, bSwitch});
        }
        break;
    case CONSULTARVALORESAUTOMATICO:
        alBordeDerecho(bInstrumentosVirtuales);
        repartir(bBack, bInstrumentosVirtuales, {bHelp, bSwitch, bStore, bTimeProfile});
        break;
    case MEDIDASDINAMICAS:
    case CONSULTARVALORESSYSTEMDISPLAY:
        repartir(bBack, bContinue, {bHelp, bSwitch});
        break;
    case DIAGNOSISMANUAL:
        repartir(bBack, bContinue, {bTroubleShooting});
        break;
    case AYUDAERROR:
        repartir(bBack, bContinue, {bHelp});
        break;
    case GRUPOSMEDIDASUSUARIO:
        alBordeDerecho(bContinue);
        repartir(bBack, bContinue, {bCrear, bModificar, bEliminar});
        break;
    case CONFIGURACIONMODELO:
        // Crear is the left anchor here in place of Back, so it is fixed at 5 before the gaps are
        // worked out.
        setLeft(bCrear, 5);
        alBordeDerecho(bContinue);
        repartir(bCrear, bContinue, {bModificar, bEliminar});
        break;
    case PASOSSINTOMATOLOGIA:
        repartir(bBack, bComunicadoTrouble, {bPrint});
        break;
    case MENUVARIANTES:
    case MENUVARIANTESEDICION:
        alBordeDerecho(bContinue);
        // DTCLookUp keeps the visibility of the screen before (the system choice, when a runtime
        // connection went back through it); shown, it takes a gap of its own instead of covering Switch.
        if (visible(bDTCLookUp))
            repartir(bBack, bContinue, {bInfo, bSwitch, bDTCLookUp});
        else
            repartir(bBack, bContinue, {bInfo, bSwitch});
        break;
    case VININFO: {
        const int32_t finBack = left(bBack) + width(bBack);
        // Store gets the first place of a row of two equal slots, although only Store is moved.
        // With Back ending at 105, Continue at 605 and Store 100 wide, the gap is (500 - 200) / 3
        // = 100 and Store goes to 205.
        setLeft(bStore, finBack + (left(bContinue) - finBack - 2 * width(bStore)) / 3);
        break;
    }
    default:
        // 25, 29, 31, 34, 35, 44, 47, 54, 56, 57, 60: no change.
        break;
    }
}

} // namespace korvex
