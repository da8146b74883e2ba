// The upper area of the main window per screen (head line, information strip, the row of large buttons)
// as one data row per screen, and the connection wait's progress bar driven by the connection steps.
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/flow/FlujoPantallas.h"
#include "mainwindow/panels/PanelesVentana.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/Marca.h"
#include "foundation/types/Modelo.h"
#include "foundation/types/Motorizacion.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "host/adapter/AdaptadorActiveX.h"
#include "platform/forms/FormasVcl.h"
#include "platform/widgets/AdvSmoothProgressBar.h"

#include <QAbstractButton>
#include <QLabel>

#include <functional>
#include <vector>

namespace korvex {

namespace {

// Gives an empty text without settings, so the rows can put the result into a label unchecked.
QString textoArea(const char* clave)
{
    TConfiguracion* h = TConfiguracion::instancia();
    return h ? h->obtenerMensaje(QLatin1String(clave)) : QString();
}

// The name comes from the host's adapter, not from the current selection that other rows read; it
// is empty without an adapter.
QString denComercial()
{
    TAdaptadorActiveX* a = adaptadorActiveXHost();
    return a ? a->getNombreDenComercialSel() : QString();
}

// A missing selection manager, a null list and an empty list all count as no functions.
bool tieneFuncionesDiagnosis()
{
    TGestionSeleccion* g = gestionSeleccion();
    const TListaPtr l = g ? g->obtenerFuncionesDiagnosis() : nullptr;
    return l && l->numElementos() > 0;
}

// The mode picks the common steps that cargarInformationArea runs before the row's own ones.
// Ninguno skips them all, including the hiding of the three upper panels, so its rows must hide
// what they don't want.
enum class TModo : uint8_t {
    Ninguno,           // the head line and the strip stay as they are
    Informacion,       // head line 10, strip 36 shown, label reset, 18-pixel count label
    InformacionTension,// as Informacion with the tension reset and no font step
    InformacionSinReset,// strip shown with the text, then the heights (no label reset)
    Titulo,            // head line 46, strip hidden, head line text
    TituloConReset,    // Titulo, with the label reset and the 18-pixel count label
};

// One row may serve several screens. Its extra function runs last, so it can show again a panel
// that the common steps have just hidden.
struct TFilaArea {
    std::vector<TFrameActual> pantallas;
    TModo modo;
    // The text of the row; null keeps the text.
    std::function<QString(TVentanaPrincipal&)> texto;
    // The row's other settings, after the mode's steps.
    std::function<void(TVentanaPrincipal&)> extra;
    // The information and title modes hide the three upper panels unless the row says otherwise.
    bool ocultarPaneles = true;
};

void visibleArea(TVentanaPrincipal& v, const char* nombre, bool valor)
{
    v.setComponenteVisible(QLatin1String(nombre), valor);
}

void ocultarContador(TVentanaPrincipal& v)
{
    for (const char* n : {"Label_NumPaginas", "Shape7", "Edit_PagActual"})
        visibleArea(v, n, false);
}

QString claveArea(const char* k)
{
    return textoArea(k);
}

// The row panel with its two large tab buttons in the colours of the selection screens.
void pestanasSeleccion(TVentanaPrincipal& v, bool funcionesHabilitadas)
{
    // Only the height in the parent changes; the horizontal place is kept. filaError moves the
    // same panel to 34, so each user of the row has to set its own position.
    QWidget* fila = v.componente(QStringLiteral("Panel_BotonesSuperior"));
    if (fila)
        fila->move(fila->x(), 46);
    visibleArea(v, "Panel_BotonesSuperior", true);
    visibleArea(v, "RoundButton_Diagnosis", true);
    visibleArea(v, "RoundButton_FuncionesAux", true);
    v.setComponenteHabilitado(QStringLiteral("RoundButton_Diagnosis"), true);
    v.setComponenteHabilitado(QStringLiteral("RoundButton_FuncionesAux"), funcionesHabilitadas);
}

// Shared by the system selection and the auxiliary functions. It runs after the three upper panels
// were hidden, and so decides afresh which of them appear.
void filaSeleccion(TVentanaPrincipal& v, bool esSeleccion)
{
    TAXKorvex_Truck& f = v.formulario();
    visibleArea(v, "RoundButton_BLD", f.accesoFAVSS);
    const bool conFunciones = tieneFuncionesDiagnosis();
    if (conFunciones) {
        pestanasSeleccion(v, true);
    } else {
        // Marked visible, so that they show as soon as the row is shown again.
        visibleArea(v, "RoundButton_Diagnosis", true);
        visibleArea(v, "RoundButton_FuncionesAux", true);
        // Without diagnosis functions there is nothing to switch between, so the whole row goes.
        visibleArea(v, "Panel_BotonesSuperior", false);
    }
    visibleArea(v, "RoundButton_MenuTroubleShooting", false);
    visibleArea(v, "RoundButton_MenuInfoError", false);
    // Read back from the window after the branch above, because both the tab colours and the place
    // of the models panel depend on what is really shown.
    const bool filaVisible = v.componenteVisible(QStringLiteral("Panel_BotonesSuperior"));
    // The auxiliary functions pass false here, which keeps their tab colours and the
    // funcionesAccesoDirecto flag as they were.
    if (esSeleccion && filaVisible) {
        v.pestanaSeleccion();
    }
    // The form must offer the available models and must not be in accesoFAVSS, the same flag that
    // shows RoundButton_BLD above; the panel and that button therefore exclude each other here.
    const bool modelos = f.habilitarModelosDisponibles && !f.accesoFAVSS;
    visibleArea(v, "Panel_AvailableModels", modelos);
    // The panel stands to the right of the tabs, at x 329, when their row is shown, and takes the
    // left edge, at x 5, when it is not.
    if (modelos)
        if (QWidget* p = v.componente(QStringLiteral("Panel_AvailableModels")))
            p->move(filaVisible ? 329 : 5, 46);
    ocultarContador(v);
    visibleArea(v, "Label_MedidasSeleccionadas", false);
    visibleArea(v, "Panel_ExportImport", false);
}

void contadorYMedidas(TVentanaPrincipal& v)
{
    ocultarContador(v);
    visibleArea(v, "Label_MedidasSeleccionadas", false);
}

// The first name found wins: motorisation, then model, then trade name, then the text already in
// the label. With modeloMarca set the result is empty, which clears the head line.
QString nombreSeleccionado(TVentanaPrincipal& v, QLabel* actual)
{
    if (v.formulario().modeloMarca)
        return QString();
    TAdaptadorActiveX* a = adaptadorActiveXHost();
    if (a && a->getMotorizacionSel())
        return a->getMotorizacionSel()->getNombre();
    const TSeleccion s = TVentanaPrincipal::seleccionActual();
    if (s.ModeloSel)
        return s.ModeloSel->getNombre();
    if (s.DenComercialSel)
        return s.DenComercialSel->getNombre();
    // Returning the current text makes the later setText leave the head line as it was.
    return actual ? actual->text() : QString();
}

// Swaps the selection tabs for the two fault tabs. Its callers are rows of mode Ninguno, for which
// no panel was hidden beforehand, so it also hides the models and export panels itself.
void filaError(TVentanaPrincipal& v)
{
    QWidget* fila = v.componente(QStringLiteral("Panel_BotonesSuperior"));
    if (fila)
        fila->move(fila->x(), 34);
    visibleArea(v, "Panel_BotonesSuperior", true);
    visibleArea(v, "RoundButton_MenuTroubleShooting", true);
    visibleArea(v, "RoundButton_MenuInfoError", true);
    for (const char* n : {"RoundButton_Diagnosis", "RoundButton_FuncionesAux", "RoundButton_BLD",
                          "Panel_AvailableModels", "Panel_ExportImport"})
        visibleArea(v, n, false);
}

void tresPaneles(TVentanaPrincipal& v)
{
    for (const char* n : {"Panel_BotonesSuperior", "Panel_AvailableModels", "Panel_ExportImport"})
        visibleArea(v, n, false);
}

// Built once, on the first call, and kept for the life of the program. The functions capture
// nothing and receive the window as an argument, and the texts are looked up at each screen
// change, so nothing from an earlier window or language is held in the table.
const std::vector<TFilaArea>& filasArea()
{
    static const std::vector<TFilaArea> filas = {
        {{SELECCION}, TModo::Informacion, [](TVentanaPrincipal&) { return claveArea("Mensaje_DarContacto"); },
         [](TVentanaPrincipal& v) { filaSeleccion(v, true); }},
        {{FUNCIONESAUXILIARES}, TModo::Informacion, [](TVentanaPrincipal&) { return claveArea("Mensaje_DarContacto"); },
         [](TVentanaPrincipal& v) { filaSeleccion(v, false); }},
        {{MENUSELECCIONOBD, GRUPOMODELO}, TModo::Informacion,
         [](TVentanaPrincipal&) { return claveArea("Mensaje_DarContacto"); }, contadorYMedidas},
        {{CONFIGURACIONMODELO}, TModo::Informacion, [](TVentanaPrincipal&) { return claveArea("Mensaje_DarContacto"); },
         [](TVentanaPrincipal& v) {
             contadorYMedidas(v);
             // Must come after the common steps, which have just hidden this panel together with
             // the other two.
             visibleArea(v, "Panel_ExportImport", true);
         }},
        {{SELECCIONNAFTA}, TModo::Informacion,
         [](TVentanaPrincipal&) { return claveArea("Mensaje_IdentificacionVehiculo"); },
         [](TVentanaPrincipal& v) {
             contadorYMedidas(v);
             // The entry screen's last-30 button, while its frame exists.
             if (TFrameBase* f = v.frameDe(fSeleccionNafta))
                 if (auto* b = f->findChild<QWidget*>(QStringLiteral("BitBtn_Last30"))) {
                     // Asks for up to 30 history entries and enables the button when there is at
                     // least one.
                     TGestionSeleccion* g = gestionSeleccion();
                     const TListaPtr h = g ? g->obtenerHistorial(30) : nullptr;
                     b->setEnabled(h && h->numElementos() > 0);
                 }
             // Coming to this screen ends accesoFAVSS. The next system selection then hides
             // RoundButton_BLD and may offer the available models, unless the flag has been set
             // again.
             v.formulario().accesoFAVSS = false;
         }},
        {{INTRODUCIRVIN}, TModo::Informacion, [](TVentanaPrincipal&) { return claveArea("Mensaje_InfoVehiculos"); },
         contadorYMedidas},
        {{SELECCIONMODELO}, TModo::Informacion,
         [](TVentanaPrincipal&) {
             // Without a selected brand the text is empty and the strip is shown blank.
             const TSeleccion s = TVentanaPrincipal::seleccionActual();
             return s.MarcaSel ? s.MarcaSel->getNombre() : QString();
         },
         nullptr},
        {{SELECCIONMANUALNAFTA, ULTIMOSVEHICULOS, FAVORITOS}, TModo::InformacionSinReset,
         [](TVentanaPrincipal&) { return claveArea("Mensaje_IdentificacionVehiculo"); }, nullptr},
        {{INSTRUCCIONES}, TModo::InformacionTension,
         [](TVentanaPrincipal&) { return claveArea("Mensaje_AceptarIntrucciones"); }, nullptr},
        {{MEDIDASDINAMICAS}, TModo::InformacionTension, [](TVentanaPrincipal&) { return denComercial(); }, nullptr},
        {{IDENTIFICACIONAUTOMATICA}, TModo::TituloConReset,
         [](TVentanaPrincipal&) { return claveArea("mensaje_SystemOverview"); },
         [](TVentanaPrincipal& v) {
             // Unlike filaSeleccion, the row is shown here even without diagnosis functions; only
             // the auxiliary functions tab is disabled then.
             pestanasSeleccion(v, tieneFuncionesDiagnosis());
             v.pestanaSeleccion();
             visibleArea(v, "RoundButton_MenuTroubleShooting", false);
             visibleArea(v, "RoundButton_MenuInfoError", false);
             visibleArea(v, "Panel_AvailableModels", false);
             const TSeleccion s = TVentanaPrincipal::seleccionActual();
             // Only the model with id 5282 hides the button; with no model selected it is shown.
             const bool obd2 = s.ModeloSel && s.ModeloSel->getId() == 5282;
             visibleArea(v, "RoundButton_BLD", !obd2);
             v.setComponenteHabilitado(QStringLiteral("RoundButton_BLD"), true);
             // Comes after pestanaSeleccion, which sets the other two tabs but does not touch this
             // one.
             v.pestanaBLD();
         }},
        {{BASICLIVEDATA}, TModo::TituloConReset, [](TVentanaPrincipal&) { return claveArea("mensaje_SystemOverview"); },
         [](TVentanaPrincipal& v) {
             // Without functions nothing is done, and the row stays hidden by the common steps.
             if (tieneFuncionesDiagnosis()) {
                 if (QWidget* fila = v.componente(QStringLiteral("Panel_BotonesSuperior")))
                     fila->move(fila->x(), 46);
                 visibleArea(v, "Panel_BotonesSuperior", true);
             }
             visibleArea(v, "RoundButton_MenuTroubleShooting", false);
             visibleArea(v, "RoundButton_MenuInfoError", false);
         }},
        {{VININFO}, TModo::TituloConReset, [](TVentanaPrincipal&) { return claveArea("Mensaje_Vin"); }, nullptr},
        {{SYSTEMOVERVIEW}, TModo::Titulo,
         [](TVentanaPrincipal& v) {
             // The title repeats the caption of the button with this name; it is empty if that
             // component is missing or of another class.
             auto* b = qobject_cast<TImageButton*>(v.componente(QStringLiteral("RoundButton_SystemOverview")));
             return b ? b->Caption() : QString();
         },
         nullptr},
        {{CONEXIONES, CONEXIONESSYSTEMOVERVIEW, TIPOACCION, ACCION}, TModo::Titulo,
         [](TVentanaPrincipal&) { return denComercial(); }, nullptr},
        {{GRUPOSMEDIDASUSUARIO}, TModo::Titulo, [](TVentanaPrincipal&) { return denComercial(); },
         [](TVentanaPrincipal& v) { visibleArea(v, "Panel_ExportImport", true); }},
        {{MENUSELECCION, MENUDENOMINACIONES, MENUDISPLAY}, TModo::Titulo,
         [](TVentanaPrincipal& v) {
             // Fills the head line only when it is empty, so a title set by an earlier screen
             // survives the menus.
             auto* l = qobject_cast<QLabel*>(v.componente(QStringLiteral("Label_HeadLine")));
             return l && l->text().isEmpty() ? denComercial() : (l ? l->text() : QString());
         },
         nullptr},
        {{DATOSSISTEMA, ESQUEMAELECTRICO, DATOSTECNICOSSISTEMA, DIAGNOSISMANUAL}, TModo::Titulo,
         [](TVentanaPrincipal&) { return denComercial(); }, ocultarContador},
        {{DATOSMODELO, DATOSTECNICOSMOTORIZACION, SERVICIOS, NOTATECNICA}, TModo::Titulo,
         [](TVentanaPrincipal& v) {
             // The label is passed along so that its present text can serve as the last choice.
             return nombreSeleccionado(v, qobject_cast<QLabel*>(v.componente(QStringLiteral("Label_HeadLine"))));
         },
         ocultarContador},
        {{DIAGNOSIS, CONSULTARVALORES, MEDIRVALORES, INTERACCION, GRAFICA, INFOCOMPONENTE, INFOCOMPONENTECOMUNICADO},
         TModo::Titulo, nullptr, nullptr},
        {{AYUDAACCION}, TModo::Titulo, nullptr, ocultarContador},
        {{AYUDAAGRUPACION}, TModo::Titulo,
         [](TVentanaPrincipal& v) {
             auto* b = qobject_cast<TImageButton*>(v.componente(QStringLiteral("RoundButton_Info")));
             return b ? b->Caption() : QString();
         },
         ocultarContador},
        {{SINTOMATOLOGIA, PASOSSINTOMATOLOGIA}, TModo::Titulo,
         [](TVentanaPrincipal& v) {
             // One flag steers both the title and the row of buttons: with troubleshootingErrores
             // the fault title appears and the row is shown again, without it the symptom title
             // appears and the row stays hidden.
             return v.troubleshootingErrores ? claveArea("mensaje_Troubleshooting") : claveArea("Mensaje_TroubleshootingSintoma");
         },
         [](TVentanaPrincipal& v) { visibleArea(v, "Panel_BotonesSuperior", v.troubleshootingErrores); }},
        {{AYUDAERROR}, TModo::Ninguno, nullptr,
         [](TVentanaPrincipal& v) {
             // In manual diagnosis the upper area is left exactly as the previous screen had it.
             if (!v.diagManual)
                 filaError(v);
         }},
        {{INFOERROROVERVIEW}, TModo::Ninguno, nullptr, filaError},
        {{INFOCOMPONENTEERROR}, TModo::Ninguno, nullptr, tresPaneles},
        {{MOTORIZACIONESDISPONIBLES}, TModo::Ninguno, nullptr,
         [](TVentanaPrincipal& v) {
             // Mode Ninguno hides no panels, so this row does it here.
             tresPaneles(v);
             ocultarContador(v);
         }},
        {{INFOVSS}, TModo::Titulo,
         [](TVentanaPrincipal&) {
             const TSeleccion s = TVentanaPrincipal::seleccionActual();
             return s.ModeloSel ? s.ModeloSel->getNombre() : QString();
         },
         nullptr},
        {{MODELOSSAE, INFOIMAGENIDENTIFICACION}, TModo::Ninguno, nullptr,
         [](TVentanaPrincipal& v) { visibleArea(v, "Panel_BotonesSuperior", false); }},
    };
    return filas;
}

} // namespace

// Sets the two tabs as a pair with opposite pictures and colours. It also clears
// funcionesAccesoDirecto, so it is more than a repaint.
void TVentanaPrincipal::pestanaSeleccion()
{
    pestanaRoundButton("RoundButton_FuncionesAux", 0x7D4F20, QStringLiteral("BTNMostrarErroresBig"));
    funcionesAccesoDirecto = false;
    pestanaRoundButton("RoundButton_Diagnosis", 0xFFFFFF, QStringLiteral("BTNOcultarErroresBig"));
}

// Gives the button the same colour and picture that pestanaSeleccion gives to the auxiliary
// functions tab.
void TVentanaPrincipal::pestanaBLD()
{
    pestanaRoundButton("RoundButton_BLD", 0x7D4F20, QStringLiteral("BTNMostrarErroresBig"));
}

// The callers use 10 with the strip and 46 without it. Both make the upper panel 46 high, 10 + 36
// or 46 + 0, so the screens below don't jump when the mode changes. A new pair of heights should
// keep that sum.
void TVentanaPrincipal::alturasAreaSuperior(int32_t altoHeadLine, bool conInformacion)
{
    QWidget* superior = componentes_[QStringLiteral("Panel_Superior")];
    QWidget* head = componentes_[QStringLiteral("Panel_HeadLine")];
    QWidget* info = componentes_[QStringLiteral("Panel_Information")];
    // With one of the panels missing nothing is resized, so the parts can't end up with heights
    // that don't add up.
    if (!superior || !head || !info)
        return;
    head->resize(head->width(), altoHeadLine);
    if (conInformacion)
        info->resize(info->width(), 36);
    forms::setVisiblePropio(info, conInformacion);
    superior->resize(superior->width(), altoHeadLine + (conInformacion ? 36 : 0));
    // The inner panels are placed first and the form after them; both need the new heights set
    // above.
    forms::realinear(superior);
    forms::realinear(form_);
}

// Finds the screen's row, then runs the mode's steps, hides the upper panels and calls the row's
// extra function, in that order. A screen without a row leaves the area untouched.
void TVentanaPrincipal::cargarInformationArea(TFrameActual pantalla)
{
    const TFilaArea* fila = nullptr;
    // The search doesn't stop at a match, so a screen listed in two rows would get the later one.
    // Keep each screen in a single row.
    for (const TFilaArea& f : filasArea())
        for (TFrameActual p : f.pantallas)
            if (p == pantalla)
                fila = &f;
    if (!fila)
        return;
    auto* info = qobject_cast<QLabel*>(componentes_[QStringLiteral("Label_Informacion")]);
    auto* head = qobject_cast<QLabel*>(componentes_[QStringLiteral("Label_HeadLine")]);
    auto* medidas = qobject_cast<QLabel*>(componentes_[QStringLiteral("Label_MedidasSeleccionadas")]);
    // Sets 18 pixels and a width of 200 but keeps the font's family, weight and height of the
    // label. Does nothing without the label.
    const auto medidasGrandes = [&] {
        if (!medidas)
            return;
        medidas->setFont(forms::fuentePixeles(medidas->font().family(), 18, medidas->font().bold()));
        medidas->resize(200, medidas->height());
    };
    switch (fila->modo) {
    case TModo::Ninguno:
        break;
    case TModo::Informacion:
    case TModo::InformacionTension:
        alturasAreaSuperior(10, true);
        if (fila->modo == TModo::Informacion) {
            resetearLabel_Informacion();
            medidasGrandes();
        } else {
            resetearLabel_InformacionTension();
        }
        // The text goes in after the label's reset, so the row's text is the last thing written. A
        // row without a text function leaves the label as the reset left it.
        if (info && fila->texto)
            info->setText(fila->texto(*this));
        break;
    case TModo::InformacionSinReset:
        if (info && fila->texto)
            info->setText(fila->texto(*this));
        alturasAreaSuperior(10, true);
        break;
    case TModo::Titulo:
    case TModo::TituloConReset:
        alturasAreaSuperior(46, false);
        if (fila->modo == TModo::TituloConReset) {
            resetearLabel_Informacion();
            medidasGrandes();
        }
        // Rows without a text function, such as the one for DIAGNOSIS, keep the title of the
        // screen before.
        if (head && fila->texto)
            head->setText(fila->texto(*this));
        break;
    }
    // Has to stay before the extra function: CONFIGURACIONMODELO, for example, shows
    // Panel_ExportImport there, and hiding afterwards would undo it.
    if (fila->modo != TModo::Ninguno && fila->ocultarPaneles)
        tresPaneles(*this);
    if (fila->extra)
        fila->extra(*this);
}

// --- Connection progress.

void TVentanaPrincipal::actualizarBarraProgresoConexion(int32_t posicion)
{
    // While the wait panel is hidden the step is dropped and not remembered, so the same step
    // still takes effect once the panel is shown.
    if (componenteVisible(QStringLiteral("Panel_EsperaConexion")))
        moverBarraProgresoConexion(posicion);
}

// Turns a connection step into a bar movement. The steps 1, 3, 4 run 0 to 20, 20 to 93 and 93 to
// 99; the steps 7 and 8 run 20 to 98 and 98 to 99. A number outside 0 to 9 is remembered but moves
// nothing.
void TVentanaPrincipal::moverBarraProgresoConexion(int32_t posicion)
{
    // A repeated step would throw the bar back to the start of its run.
    if (posicion == posicionProgressBar)
        return;
    // Stored before the bar is moved, because the handler of its position changes reads this value
    // to decide whether to show a message.
    posicionProgressBar = posicion;
    auto* barra = qobject_cast<TAdvSmoothProgressBar*>(componentes_[QStringLiteral("AdvSmoothProgressBar1")]);
    if (!barra)
        return;
    // Two values in a row make the bar run from the first to the second.
    const auto correr = [barra](double desde, double hasta) {
        barra->setPosition(desde);
        barra->setPosition(hasta);
    };
    // Taken before the switch moves the bar, so it describes where the previous step left it.
    const bool enCero = barra->Position() == 0;
    switch (posicion) {
    case 0:
        barra->setPosition(0);
        break;
    case 1:
        correr(0, 20);
        break;
    case 2:
        // Makes the same run as step 3, but only from a bar at 0; a bar that has already advanced
        // is left alone.
        if (enCero)
            correr(20, 93);
        break;
    case 3:
        correr(20, 93);
        break;
    case 4:
        correr(93, 99);
        break;
    case 5:
        barra->setPosition(99);
        break;
    case 6:
    case 9:
        // Goes through 0 first, so that the bar makes the whole run up to 99 instead of continuing
        // from where it stood.
        if (!enCero)
            barra->setPosition(0);
        barra->setPosition(99);
        break;
    case 7:
        correr(20, 98);
        break;
    case 8:
        correr(98, 99);
        break;
    default:
        break;
    }
}

// Adds the stage of the request to the wait message while the bar makes the run of step 3, from 20
// to 93, which crosses all three windows. A value of 51.5 gives the waiting text; 30 lies in no
// window and sends no message. Step 2 moves the bar over the same range without messages.
void TVentanaPrincipal::AdvSmoothProgressBar1PositionChanged(QObject*, double valor)
{
    if (posicionProgressBar != 3)
        return;
    const char* paso = nullptr;
    // The bounds are exclusive, so the starting value 20 itself gives no message. Several
    // positions inside one window send the same message again.
    if (valor > 20 && valor < 22)
        paso = "Mensaje_EnviandoPeticion";
    else if (valor > 51 && valor < 52)
        paso = "Mensaje_EsperandoRespuesta";
    else if (valor > 81 && valor < 82)
        paso = "Mensaje_RespuestaRecibida";
    // Joins the connecting text and the stage in brackets, both in the current language.
    if (paso)
        mostrarMensajeEspera(3, textoArea("Mensaje_Conectando") + QStringLiteral(" (") + textoArea(paso) +
                                    QStringLiteral(")"));
}

// The information step: passed to the live values when they are shown, else the live values shown for it
// after the start of an action (the screen flow's steps).
void TVentanaPrincipal::mostrarInformacionPasoConexion(const std::shared_ptr<TPaso>& paso)
{
    TFlujoPantallas::de(*this).mostrarInformacionPasoConexion(paso);
}

} // namespace korvex
