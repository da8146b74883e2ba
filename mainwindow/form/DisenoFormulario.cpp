// The layout of the main form at its design size 784 x 513: the head line and information strip, the
// work panel, the button bar's panel (its buttons come from the bar's own table), the upper rows and the
// hidden overlay panels. Captions come from the language's control texts, not from here.
#include "mainwindow/form/DisenoFormulario.h"

namespace korvex {

namespace {

using CD = TClaseDiseno;
using namespace forms;

// For controls that keep their width and follow the right edge. Panel_BotonesSuperior starts at
// 292 and is 488 wide, so it ends at 780 and leaves 4 pixels on a form 784 wide; on a form 884
// wide it moves to 392 and still leaves 4. Adding akLeft would stretch the control instead of
// moving it.
constexpr TAnchors kDerecha = akTop | akRight;
// For controls that grow with their container's width and keep their height. Both side gaps stay
// fixed: Label_HeadLine runs from 12 to 772 in a panel 784 wide, a gap of 12 on each side, so in a
// panel 884 wide it becomes 860 wide. The header images and header labels of the message panels
// use it to span a panel that is made wider.
constexpr TAnchors kAncho = akLeft | akTop | akRight;
// For controls that take up all the growth of their container, in width and in height. ScrollBox1
// lies at 6, 40 with 468 x 114 in a panel of 480 x 189, which leaves 6 pixels on the right and 35
// below for the button row. If the panel grows to a height of 249, the box becomes 174 high and
// those 35 pixels remain, so the text area gets the extra room and does not run into the buttons.
constexpr TAnchors kTodas = akLeft | akTop | akRight | akBottom;
// For buttons that keep their size and their distance to the lower right corner.
// RoundButton_Aceptar at 275, 146 with 130 x 31 leaves 75 pixels on the right and 12 below in a
// panel of 480 x 189; in a panel of 580 x 249 it moves to 375, 206. RoundButton_Cancelar moves by
// the same amount, so the 70 pixels between the two stay as they are.
constexpr TAnchors kBoton = akRight | akBottom;
// The overlay panels' header label and text labels.
constexpr TFuenteDiseno kCabecera = {"Arial", 17, true};
// The size is positive and therefore in pixels, the same 17 as the header font, so that headers
// differ from body text by weight alone. Check boxes, radio buttons and the memo of the overlay
// panels use it too. A row that names no font gets size 0 and keeps the one it inherits.
constexpr TFuenteDiseno kTexto = {"Arial", 17, false};
// The large tab buttons of the upper row.
constexpr TFuenteDiseno kPestana = {"Arial", 16, true};
// The snapshot panel's buttons.
constexpr TFuenteDiseno kBotonSnapshot = {"Arial", 16, true};

// Row order carries meaning. A parent must precede its children, and among overlapping siblings
// the later row lies on top, which is why each background image comes before its label. The
// heights of the stacked areas add up to the form: 56 + 417 + 40 = 513. A hidden panel hides its
// children whatever their own flag says, so most children of the overlays stay marked visible and
// appear with their panel. The buttons of Panel_BotonesSuperior are hidden one by one instead,
// because two sets share the same places: RoundButton_Diagnosis and
// RoundButton_MenuTroubleShooting both start at 5.
const TElementoDiseno kFormulario[] = {
    // The head line and the information strip.
    {"Panel_Superior", CD::Panel, "", 0, 0, 784, 56, alTop, kAnclasPorDefecto, false},
    {"Panel_HeadLine", CD::Panel, "Panel_Superior", 0, 0, 784, 28, alTop},
    {"Image_HeadFondo", CD::Image, "Panel_HeadLine", 0, 0, 784, 28, alClient},
    {"Label_HeadLine", CD::Label, "Panel_HeadLine", 12, 3, 760, 22, alNone, kAncho, true, {"Arial", 17, false}},
    {"Shape7", CD::Shape, "Panel_HeadLine", 640, 3, 120, 22, alNone, kDerecha, false},
    {"Label_NumPaginas", CD::Label, "Panel_HeadLine", 700, 6, 56, 17, alNone, kDerecha, false, {"Arial", 14}},
    {"Edit_PagActual", CD::Edit, "Panel_HeadLine", 648, 5, 44, 18, alNone, kDerecha, false, {"Arial", 14}},
    {"Image_Disquete", CD::Image, "Panel_HeadLine", 760, 4, 20, 20, alNone, kDerecha, false},
    {"Panel_Information", CD::Panel, "Panel_Superior", 0, 28, 784, 28, alClient},
    {"Image_InfoFondo", CD::Image, "Panel_Information", 0, 0, 784, 28, alClient},
    {"Label_Informacion", CD::Label, "Panel_Information", 10, 0, 764, 28, alNone, kTodas, true, {"Arial", 17}},
    {"Label_MedidasSeleccionadas", CD::Label, "Panel_Information", 776, 6, 0, 17, alNone, kDerecha, true,
     {"Arial", 14}},
    // The bar at the bottom, then the work panel in the room left.
    {"Panel_Buttons", CD::Panel, "", 0, 473, 784, 40, alBottom},
    {"Panel_Work", CD::Panel, "", 0, 56, 784, 417, alClient, kAnclasPorDefecto, false},
    // The name of the control, shown while the main panels are hidden.
    {"Label_Nombre", CD::Label, "", 0, 230, 784, 40, alNone, kAncho, true, {"Arial", 24, true}},
    // Upper rows.
    {"Panel_BotonesSuperior", CD::Panel, "", 292, 46, 488, 30, alNone, kDerecha, false},
    {"RoundButton_Diagnosis", CD::RoundButton, "Panel_BotonesSuperior", 5, 0, 157, 30, alNone, kAnclasPorDefecto,
     false, kPestana},
    {"RoundButton_FuncionesAux", CD::RoundButton, "Panel_BotonesSuperior", 167, 0, 157, 30, alNone, kAnclasPorDefecto,
     false, kPestana},
    {"RoundButton_BLD", CD::RoundButton, "Panel_BotonesSuperior", 329, 0, 157, 30, alNone, kAnclasPorDefecto, false,
     kPestana},
    {"RoundButton_MenuTroubleShooting", CD::RoundButton, "Panel_BotonesSuperior", 5, 0, 157, 30, alNone,
     kAnclasPorDefecto, false, kPestana},
    {"RoundButton_MenuInfoError", CD::RoundButton, "Panel_BotonesSuperior", 167, 0, 157, 30, alNone,
     kAnclasPorDefecto, false, kPestana},
    {"RoundButton_MenuInfoAdicional", CD::RoundButton, "Panel_BotonesSuperior", 330, 0, 157, 30, alNone,
     kAnclasPorDefecto, false, kPestana},
    {"Panel_BotonesAutomaticos", CD::Panel, "", 624, 36, 155, 25, alNone, kDerecha, false},
    {"RoundButton_PrevAutomatico", CD::RoundButton, "Panel_BotonesAutomaticos", 1, 1, 75, 23},
    {"RoundButton_NextAutomatico", CD::RoundButton, "Panel_BotonesAutomaticos", 79, 1, 75, 23},
    {"Panel_AvailableModels", CD::Panel, "", 329, 34, 50, 30, alNone, kAnclasPorDefecto, false},
    {"RoundButton_AvailableModels", CD::RoundButton, "Panel_AvailableModels", 0, 0, 50, 30},
    {"Panel_ExportImport", CD::Panel, "", 560, 30, 219, 25, alNone, kDerecha, false},
    {"JvComboBox_ExportImport", CD::ComboBox, "Panel_ExportImport", 0, 0, 219, 25},
    // Wait panels.
    {"Panel_Espera", CD::Panel, "", 152, 168, 480, 193, alNone, kAnclasPorDefecto, false},
    {"Image_FondoCabEspera", CD::Image, "Panel_Espera", 2, 2, 476, 32, alNone, kAncho},
    {"Label_CabEspera", CD::Label, "Panel_Espera", 6, 8, 468, 19, alNone, kAncho, true, kCabecera},
    {"Label_Espera", CD::Label, "Panel_Espera", 6, 40, 468, 38, alNone, kAncho, true, kTexto},
    {"RxGIFAnimator_Espera", CD::GifAnimator, "Panel_Espera", 190, 84, 100, 100, alNone, akBottom},
    {"Panel_EsperaConexion", CD::Panel, "", 152, 168, 480, 193, alNone, kAnclasPorDefecto, false},
    {"Image_FondoCabEsperaConexion", CD::Image, "Panel_EsperaConexion", 2, 2, 476, 32, alNone, kAncho},
    {"Label_EsperaConexion", CD::Label, "Panel_EsperaConexion", 6, 40, 462, 38, alNone, kAncho, true, kTexto},
    {"RxGIFAnimator_EsperaConexion", CD::GifAnimator, "Panel_EsperaConexion", 190, 84, 100, 100, alNone, akBottom},
    {"AdvSmoothProgressBar1", CD::ProgressBar, "Panel_EsperaConexion", 216, 120, 51, 30},
    // Message panels; their buttons keep their distance to the lower right corner.
    {"Panel_Mensaje", CD::Panel, "", 152, 170, 480, 189, alNone, kAnclasPorDefecto, false},
    {"Image_FondoCabMensaje", CD::Image, "Panel_Mensaje", 2, 2, 476, 32, alNone, kAncho},
    {"Label_CabMensaje", CD::Label, "Panel_Mensaje", 6, 8, 468, 19, alNone, kAncho, true, kCabecera},
    {"ScrollBox1", CD::ScrollBox, "Panel_Mensaje", 6, 40, 468, 114, alNone, kTodas},
    {"Label_Mensaje", CD::Label, "ScrollBox1", 0, 0, 468, 113, alNone, kAnclasPorDefecto, true, kTexto},
    {"RoundButton_AceptarMsj", CD::ImageButton, "Panel_Mensaje", 175, 154, 130, 31, alNone, kBoton},
    {"RoundButton_InfoConexion", CD::ImageButton, "Panel_Mensaje", 183, 154, 130, 31, alNone, kBoton, false},
    {"Panel_Mensaje2", CD::Panel, "", 152, 170, 480, 189, alNone, kAnclasPorDefecto, false},
    {"Image_FondoCabMensaje2", CD::Image, "Panel_Mensaje2", 2, 2, 476, 32, alNone, kAncho},
    {"Label_CabMensaje2", CD::Label, "Panel_Mensaje2", 6, 8, 468, 19, alNone, kAncho, true, kCabecera},
    {"ScrollBox2", CD::ScrollBox, "Panel_Mensaje2", 6, 40, 468, 100, alNone, kTodas},
    {"Label_Mensaje2", CD::Label, "ScrollBox2", 0, 0, 468, 97, alNone, kAnclasPorDefecto, true, kTexto},
    {"RoundButton_Aceptar", CD::ImageButton, "Panel_Mensaje2", 275, 146, 130, 31, alNone, kBoton},
    {"RoundButton_Cancelar", CD::ImageButton, "Panel_Mensaje2", 75, 146, 130, 31, alNone, kBoton},
    {"Panel_MensajeVIN", CD::Panel, "", 152, 170, 480, 189, alNone, kAnclasPorDefecto, false},
    {"Image_FondoCabMensajeVIN", CD::Image, "Panel_MensajeVIN", 2, 2, 476, 32, alNone, kAncho},
    {"Label_CabMensajeVIN", CD::Label, "Panel_MensajeVIN", 6, 8, 468, 19, alNone, kAncho, true, kCabecera},
    {"ScrollBox1VIN", CD::ScrollBox, "Panel_MensajeVIN", 6, 40, 468, 75, alNone, kTodas},
    {"Label_MensajeVIN", CD::Label, "ScrollBox1VIN", 0, 0, 468, 75, alNone, kAnclasPorDefecto, true, kTexto},
    {"RoundButton_AceptarVIN", CD::ImageButton, "Panel_MensajeVIN", 275, 146, 130, 31, alNone, kBoton},
    {"RoundButton_CancelarVIN", CD::ImageButton, "Panel_MensajeVIN", 75, 146, 130, 31, alNone, kBoton},
    {"Panel_MsjAtencionDataCom", CD::Panel, "", 152, 170, 480, 189, alNone, kAnclasPorDefecto, false},
    {"Image_FondoCabMensajeMsjAtencion", CD::Image, "Panel_MsjAtencionDataCom", 2, 2, 476, 32, alNone, kAncho},
    {"Label_CabMensajeMsjAtencion", CD::Label, "Panel_MsjAtencionDataCom", 6, 8, 468, 19, alNone, kAncho, true,
     kCabecera},
    {"Image_Warning", CD::Image, "Panel_MsjAtencionDataCom", 7, 39, 70, 75},
    {"ScrollBox3", CD::ScrollBox, "Panel_MsjAtencionDataCom", 83, 40, 390, 95, alNone, kTodas},
    {"Label_MensajeMsjAtencion", CD::Label, "ScrollBox3", 0, 0, 390, 95, alNone, kAnclasPorDefecto, true, kTexto},
    {"RoundButton_AceptarMsjAtencion", CD::ImageButton, "Panel_MsjAtencionDataCom", 275, 146, 130, 31, alNone,
     kBoton},
    {"RoundButton_InfoMsjAtencion", CD::ImageButton, "Panel_MsjAtencionDataCom", 75, 146, 130, 31, alNone, kBoton},
    // Snapshot, developer options and validation mark.
    {"Panel_Snapshot", CD::Panel, "", 152, 366, 480, 107, alNone, kAnclasPorDefecto, false},
    {"Panel_CabeceraSnapshot", CD::Panel, "Panel_Snapshot", 2, 2, 476, 32},
    {"Image_FondoCabeceraSnapshot", CD::Image, "Panel_CabeceraSnapshot", 0, 0, 476, 32, alClient},
    {"Label_CabeceraSnapshot", CD::Label, "Panel_CabeceraSnapshot", 10, 6, 456, 20, alNone, kAnclasPorDefecto, true, kCabecera},
    {"RoundButton_PlayPause", CD::RoundButton, "Panel_Snapshot", 10, 54, 75, 31, alNone, kAnclasPorDefecto, true, kBotonSnapshot},
    {"RoundButton_Stop", CD::RoundButton, "Panel_Snapshot", 95, 54, 75, 31, alNone, kAnclasPorDefecto, true, kBotonSnapshot},
    {"RoundButton_Reset", CD::RoundButton, "Panel_Snapshot", 180, 54, 75, 31, alNone, kAnclasPorDefecto, true, kBotonSnapshot},
    {"RoundPanel_MensajeSnapshot", CD::RoundPanel, "Panel_Snapshot", 265, 54, 203, 31},
    {"Panel_DeveloperMode", CD::Panel, "", 152, 170, 480, 189, alNone, kAnclasPorDefecto, false},
    {"Panel_CabeceraDeveloper", CD::Panel, "Panel_DeveloperMode", 2, 2, 476, 32},
    {"Image_CabeceraDeveloper", CD::Image, "Panel_CabeceraDeveloper", 0, 0, 476, 32, alClient},
    {"Label_CabeceraDeveloper", CD::Label, "Panel_CabeceraDeveloper", 10, 6, 456, 20, alNone, kAnclasPorDefecto, true, kCabecera},
    {"CheckBox_ControlVariantes", CD::CheckBox, "Panel_DeveloperMode", 30, 40, 411, 46, alNone, kAnclasPorDefecto, true, kTexto},
    {"CheckBox_RtComAvanzado", CD::CheckBox, "Panel_DeveloperMode", 30, 92, 411, 46, alNone, kAnclasPorDefecto, true, kTexto},
    {"RoundButton_AceptarDev", CD::RoundButton, "Panel_DeveloperMode", 166, 148, 130, 31},
    {"Panel_MensajeMarcaVal", CD::Panel, "", 127, 170, 530, 189, alNone, kAnclasPorDefecto, false},
    {"Panel_CabMensajeMarcaVal", CD::Panel, "Panel_MensajeMarcaVal", 2, 2, 526, 32},
    {"Image_FondoCabMensajeMarcaVal", CD::Image, "Panel_CabMensajeMarcaVal", 0, 0, 526, 32, alClient},
    {"Label_CabMensajeMarcaVal", CD::Label, "Panel_CabMensajeMarcaVal", 10, 6, 506, 20, alNone, kAnclasPorDefecto, true, kCabecera},
    {"Label_CabSelMarca", CD::Label, "Panel_MensajeMarcaVal", 15, 43, 240, 20, alNone, kAnclasPorDefecto, true, kTexto},
    {"RadioButton_OK", CD::RadioButton, "Panel_MensajeMarcaVal", 260, 45, 55, 20, alNone, kAnclasPorDefecto, true, kTexto},
    {"RadioButton_NOOK", CD::RadioButton, "Panel_MensajeMarcaVal", 317, 45, 82, 20, alNone, kAnclasPorDefecto, true, kTexto},
    {"RadioButton_Indef", CD::RadioButton, "Panel_MensajeMarcaVal", 401, 45, 125, 20, alNone, kAnclasPorDefecto, true, kTexto},
    {"Label_CabComentarioMarcaVal", CD::Label, "Panel_MensajeMarcaVal", 15, 75, 110, 20, alNone, kAnclasPorDefecto, true, kTexto},
    {"Memo_ComentarioMarcaVal", CD::Memo, "Panel_MensajeMarcaVal", 127, 78, 380, 58, alNone, kAnclasPorDefecto, true, kTexto},
    {"RoundButton_CancelarMarcaVal", CD::RoundButton, "Panel_MensajeMarcaVal", 125, 146, 130, 31},
    {"RoundButton_AceptarMarcaVal", CD::RoundButton, "Panel_MensajeMarcaVal", 325, 146, 130, 31},
};

} // namespace

// Hands out a view of the static table, not a copy. The rows and the string literals they point to
// live as long as the program, so a caller may keep the span. The names in it become object names
// and lookup keys once construirDiseno has run, so they must be unique within the table, and
// renaming a row means changing its children's parent field and any code that looks the component
// up by that name.
std::span<const TElementoDiseno> disenoFormulario()
{
    // The span takes its length from the array type, so rows can be added or removed without
    // keeping a count anywhere. This works only while kFormulario is a true array; a bare pointer
    // would lose the length.
    return kFormulario;
}

} // namespace korvex
