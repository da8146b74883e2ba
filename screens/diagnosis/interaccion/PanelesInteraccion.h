// What the actuator-test screen and the full-screen interaction share: their message area, their values
// area with its stack of interaction panels, their option buttons, the classic panels built from the
// label pairs of the last reply, the panel that shows the chosen option ("_" in its value) and the
// information text of a runtime step.
#pragma once

#include "screens/diagnosis/medirvalores/ApoyoDiagnosis.h"
#include "screens/overview/displaylib/Unit_PanelInteraccion.h"

#include "controls/richtext/Unit_FormatoTexto.h"
#include "engine/entities/Paso.h"
#include "foundation/template/InforAplicacion.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class QLineEdit;
class QScrollArea;
class QTextEdit;

namespace korvex {

class THeaderPanel;
class TVentanaPrincipal;

namespace Unit_ImageButton {
class TImageButton;
}

namespace diagnosis {

inline constexpr int32_t kAltoFilaInteraccion = 102;
inline constexpr int32_t kAltoMensajeInteraccion = 96;
inline constexpr int32_t kAltoBotonesInteraccion = 40;
inline constexpr int32_t kTamBotonOpcion = 12;

// The template's colours; white without a template, as designed.
TInforAplicacion inforInteraccion();
QString mensajeInteraccion(const QString& clave);

struct TAreaMensaje {
    forms::TPanel* panel = nullptr;
    THeaderPanel* header = nullptr;
    QLineEdit* editAux = nullptr;
    QTextEdit* richEdit = nullptr;
};
// Panel_MensajeInformativo (top-aligned, 96 high) with NxHeaderPanel_Mensaje, Edit_Aux and RichEdit_Mensaje.
TAreaMensaje crearAreaMensaje(QWidget* frame, const TInforAplicacion& info);

struct TAreaValores {
    forms::TPanel* panel = nullptr;
    THeaderPanel* header = nullptr;
    QScrollArea* scroll = nullptr;
    forms::TPanel* cont = nullptr;
};
// Panel_Valores (client-aligned) with NxHeaderPanel_Valores, ScrollBox_Valores and Panel_ContValores.
TAreaValores crearAreaValores(QWidget* frame, const TInforAplicacion& info);
// Lays the header and the scroll box into Panel_Valores (5-pixel inset).
void colocarAreaValores(const TAreaValores& a);
// The client width of the scroll box (less its bar when the stack is taller than the box).
int32_t anchoContenedor(const TAreaValores& a);

// An option button: 168 x 31 at top 4, "BTN168" pictures, the screens' font colours.
Unit_ImageButton::TImageButton* crearBotonOpcion(QWidget* padre, const QString& nombre, int32_t left,
                                                 const TInforAplicacion& info);

// The visible option buttons' captions at 12 points, or all of them at 10 points wrapped, or at 8 points
// with wider margins when one does not fit; a caption longer than two lines is cut, its full text the hint.
void ajustarTextoBotonesOpcion(const std::vector<Unit_ImageButton::TImageButton*>& botones);

// One interaction panel of the stack at row `fila`.
TPanel_Interaccion* crearPanelInteraccion(forms::TPanel* cont, int32_t ancho, int32_t fila, int32_t idAyuda = -1,
                                          int32_t idMedida = -1);
// The classic panels: label pairs (name, value) from `primera` of the last reply. The stack counts whole
// pairs; a trailing single label gets no panel.
std::vector<TPanel_Interaccion*> construirPanelesClasicos(const TAreaValores& a, int32_t primera);
// Frees the panels, last first.
void liberarPaneles(std::vector<TPanel_Interaccion*>& paneles);
// The first panel whose value line holds "_"; -1 for none.
int32_t buscarPanelRaya(const std::vector<TPanel_Interaccion*>& paneles);
void escribirPanelRaya(const std::vector<TPanel_Interaccion*>& paneles, int32_t panelRaya, const QString& texto);

// Every information text of the step's development label, each followed by CR LF.
QString textoEtiquetasPaso(const TPasoPtr& paso);
int32_t numeroBotonesPaso(const TPasoPtr& paso);
QStringList textosBotonesPaso(const TPasoPtr& paso);
int32_t numeroElementos(const TListaPtr& lista);

// The interactivity code of the last classic reply (0 without the classic road).
int32_t interactividadClasica();
// The road of the selected system: classic when its old-connection flag is set.
bool rutaClasicaInteraccion();
// The main window a frame lies in; none outside a window.
TVentanaPrincipal* ventanaDe(const QObject* frame);
// The communication wait of Continue and Back on the classic road: "Mensaje_Espera", 250 ticks, error 15.
void esperaInteraccion();
// Codes of the central communication error handler.
inline constexpr int32_t kErrorReactivarInteraccion = 17;
void reportarErrorComunicacion(int32_t codigo);


// A failure inside a delivery goes to the central communication error handler (code 101) and no further.
template <class F> void conError101(F&& f)
{
    try {
        f();
    } catch (...) {
        reportarErrorComunicacion(101);
    }
}

// Locks or unlocks the window's Continue, Back, Help and switch buttons, keeping their states in `estado`.
void bloquearBotonesVentana(TVentanaPrincipal* v, bool bloqueo, std::array<bool, 4>& estado, bool conAyuda);

} // namespace diagnosis
} // namespace korvex
