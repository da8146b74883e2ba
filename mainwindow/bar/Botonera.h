// The button bar of the main window (Panel_Buttons): which buttons each screen shows, Back's state and
// caption, the widths and pictures of the size rule, the tab order, the fitting of the captions, the
// equal-gap layout and the function keys. The bar keeps no state of its own beyond its buttons: each call
// reads the screen and the form's flags of that moment (TEstadoBotonera).
#pragma once

#include "mainwindow/services/FrameActual.h"

#include "controls/buttons/Unit_ImageButton.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace korvex {

// The bar buttons in the order of the controls of Panel_Buttons.
enum TBotonBarra : uint8_t {
    bSystemData, bSystemOverview, bContinue, bBack, bConnector, bMultiPin, bZoomMas, bZoomMenos, bZoomAjuste,
    bPrev, bNext, bImagenes, bInfo, bStore, bHelp, bDTCLookUp, bModelInfo, bPrint, bCrear, bModificar,
    bEliminar, bTimeProfile, bSimbolos, bInstrumentosVirtuales, bTroubleShooting, bComunicadoTrouble, bVin,
    bVSS, bManualSelectionVSS, bSwitch, kNumBotonesBarra
};

// One bar button of the form layout.
struct TBotonDiseno {
    const char* nombre;
    int16_t width, left, tabOrder;
    bool anclaDerecha;
    bool visible;
    bool habilitado;
    int8_t grupo;
    bool allowAllUp;
    bool selectedNegro; // the selected font stays black
    const char* captionDiseno;
};

std::span<const TBotonDiseno, kNumBotonesBarra> disenoBotonesBarra();

// What the conditions of the bar read of the form at the moment of the call.
struct TEstadoBotonera {
    int32_t idModelo = -1;         // the selected model, -1 when none
    bool sistemaClasico = false;   // the selected system is on the classic road
    int32_t idAccion = -1;         // the current action of the classic facade, -1 when none
    bool accesoFAVSS = false;
    bool modoInfo = false;         // technical information shown over a diagnosis
    bool esNotaTecnicaPlaca = false;
    bool esDocumentoPaso = false;
    bool mostrarStore = false;     // the action-type screen's Store rule (false without the frame)
    bool mostrarTimeProfile = false;
    bool showBotonIVInteraccion = false;
    bool showBotonIVConsultar = false;
    bool modoAutomatico = false;   // the live-value choice pages automatically
    TColor colorGray60 = 0x999999;
};

class TBotonera {
public:
    // The services the bar calls: message texts, template bitmaps, the form's flags.
    struct TServicios {
        std::function<QString(const QString&)> obtenerMensaje;
        std::function<QImage(const QString&)> obtenerBitmap;
        std::function<TEstadoBotonera()> estado;
    };

    // Creates the 30 buttons in Panel_Buttons with the form layout's widths, Lefts, tab order, anchors and
    // style; the overlays and page counter it also switches are looked up by name below `formulario`.
    TBotonera(QWidget* formulario, QWidget* panelButtons, TServicios servicios);

    TImageButton* boton(TBotonBarra b) const { return botones_[b]; }
    QWidget* panel() const { return panel_; }

    // configurarBotonera: the row of the screen, then the layout, the captions' fit and the keys.
    void configurarBotonera(TFrameActual pantalla);
    // configurarOrdenTabulacion: the screen's tab positions, then the layout.
    void configurarOrdenTabulacion(TFrameActual pantalla);
    // ajustarFuentesBotonera: 12 points; 10 with word wrap when a caption does not fit on one line; 8 with
    // the margins 10 pixels wider when it still does not.
    void ajustarFuentesBotonera();
    // redimensionarBotonera: the equal-gap layout of the screen's row.
    void redimensionarBotonera(TFrameActual pantalla);
    // asignarTeclasFuncion: "F2", "F3", ... to the visible buttons other than Back and Continue, from left
    // to right; `botones` lists them in that order.
    void asignarTeclasFuncion();
    const QStringList& botones() const { return botonesTeclas_; }

    // Panel_ButtonsResize.
    void alRedimensionar(TFrameActual pantalla);

    // The window's client width the right-edge rules use.
    int32_t anchoVentana() const;

    // --- Helpers of the rows (public for the row table).
    void mostrar(TBotonBarra b, bool visible);
    bool visible(TBotonBarra b) const;
    // "size W": Continue and Back to W unless Continue already has it.
    void tamano(int32_t w);
    // "to size W": width and pictures of that size.
    void aTamano(TBotonBarra b, int32_t w);
    void alBordeDerecho(TBotonBarra b);
    void setLeft(TBotonBarra b, int32_t left);
    int32_t left(TBotonBarra b) const;
    int32_t width(TBotonBarra b) const;
    void anclarDerecha(TBotonBarra b, bool derecha);
    void ocultarContador();
    void setCaptionBack(const char* clave);
    void backOSystemOverview(const TEstadoBotonera& e);
    const TServicios& servicios() const { return servicios_; }

    // The pictures of the set of a width on a button (background, down, disabled, selected).
    void configurarImagenes(TBotonBarra b, int32_t w);

private:
    // A slot of the equal-gap rule: the buttons that share it (all get its Left) and the width it counts.
    struct THueco {
        std::vector<TBotonBarra> botones;
        int32_t ancho;
    };
    // The equal-gap rule: the slots spread between the right edge of L and the Left of R with
    // gap := (R.Left - (L.Left + L.Width) - sum of the slot widths) div (slots + 1), truncated toward zero.
    void repartir(TBotonBarra l, TBotonBarra r, const std::vector<THueco>& huecos);
    void repartir(TBotonBarra l, TBotonBarra r, std::initializer_list<TBotonBarra> medio);
    THueco hueco(TBotonBarra b) const { return {{b}, width(b)}; }

    QWidget* formulario_;
    QWidget* panel_;
    TServicios servicios_;
    std::array<TImageButton*, kNumBotonesBarra> botones_{};
    QStringList botonesTeclas_;
};

// The component name of a bar button ("RoundButton_Continue", "ImageButton_Switch").
const char* nombreBotonBarra(TBotonBarra b);

} // namespace korvex
