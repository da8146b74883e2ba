/*
 * Opens the pop-up menus of the button bar that lead to the technical information, paints and
 * measures their entries, and changes the screen when one is clicked. A bar button passes the
 * availability flags in v_.flujo to abrir; the information entries check their flag again on the
 * click, and those for a system may divert to the SAE choice. The PopupMenu3 entries reuse the
 * other menus' handlers with a null Sender, which makes pasosDIAG save the diagnosis screen and
 * bar before they are replaced. MenuItem_DiagnosisClick puts both back, so it depends on that save
 * having been made.
 */
#include "mainwindow/menus/MenusInformacionTecnica.h"

#include "mainwindow/actions/AccionesBotonera.h"
#include "mainwindow/actions/FramesAcciones.h"
#include "mainwindow/form/FormularioVentana.h"
#include "mainwindow/flow/FramesAtras.h"
#include "mainwindow/flow/FramesFlujo.h"
#include "mainwindow/flow/FramesFlujoInformacion.h"
#include "mainwindow/flow/PasosAtras.h"
#include "mainwindow/form/MenusVentana.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/scans/ScansVentana.h"
#include "screens/diagnosis/services/FramesVentana.h"
#include "screens/selection/services/FramesVentanaSeleccion.h"

#include "catalogue/queries/FabricanteSAE.h"
#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "communication/facade/FComunicacion.h"
#include "controls/buttons/BotonPulsable.h"
#include "controls/buttons/Unit_ImageButton.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/Arbol.h"
#include "foundation/types/Modelo.h"
#include "foundation/types/Sistema.h"
#include "foundation/utils/Unit_Utils.h"
#include "foundation/widgets/UtilsTexto.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "host/adapter/AdaptadorActiveX.h"
#include "platform/forms/FormasVcl.h"
#include "techinfo/data/Componente.h"
#include "techinfo/services/ExistenciaInformacionTecnica.h"
#include "techinfo/services/InformacionTecnicaImpresion.h"
#include "techinfo/services/LecturasInformacionTecnicaVentana.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QVariant>

namespace korvex {

namespace {

// Name of the dynamic property in which the window keeps its one instance of this class; de()
// reads and writes it.
constexpr const char* kPropiedadMenus = "korvexMenusInformacionTecnica";

// The bar controls saved with the diagnosis, in this order (Back is 1 and Continue 4).
constexpr std::array<const char*, 32> kBotonesGuardados = {
    "ImageButton_Switch", "RoundButton_Back", "RoundButton_ComunicadoTrouble", "RoundButton_Connector",
    "RoundButton_Continue", "RoundButton_Crear", "RoundButton_DTCLookUp", "RoundButton_Eliminar", "RoundButton_Help",
    "RoundButton_Imagenes", "RoundButton_Info", "RoundButton_InstrumentosVirtuales", "RoundButton_ManualSelectionVSS",
    "RoundButton_ModelInfo", "RoundButton_Modificar", "RoundButton_MultiPin", "RoundButton_Next", "RoundButton_Prev",
    "RoundButton_Print", "RoundButton_Simbolos", "RoundButton_Store", "RoundButton_SystemData",
    "RoundButton_SystemOverview", "RoundButton_TimeProfile", "RoundButton_TroubleShooting", "RoundButton_Vin",
    "RoundButton_VSS", "RoundButton_ZoomAjuste", "RoundButton_ZoomMas", "RoundButton_ZoomMenos",
    "RoundButton_PrevAutomatico", "RoundButton_NextAutomatico"};
// Slots of estadobotonVisible that follow the 32 controls of kBotonesGuardados (0 to 31), so a
// control added to the list must also move these three. They hold visibility only;
// estadobotonEnabled is filled just for the list.
constexpr size_t kNumPaginas = 32, kHeadLine = 33, kBotonesAutomaticos = 34;

// The entries that measure 12 pixels wider and draw the online picture after their caption.
bool conIcono(const QString& nombre)
{
    return nombre == QLatin1String("Menu_ComunicadosTecnicos") || nombre == QLatin1String("Menu_ComunicadosTecnicosSistema") ||
           nombre == QLatin1String("Menu_Sintomatologia") || nombre == QLatin1String("Menu_SintomatologiaSistema");
}

// Gives -1 when no model is selected, so callers can pass the result on without testing the
// selection first.
int32_t idModeloSel(const TSeleccion& sel)
{
    return sel.ModeloSel ? sel.ModeloSel->getId() : -1;
}

// Takes the model from the commercial denomination and not from ModeloSel, with -1 when there is
// no denomination. The system screens use this one, the model screens idModeloSel.
int32_t modeloDen(const TSeleccion& sel)
{
    return sel.DenComercialSel ? sel.DenComercialSel->getModelo() : -1;
}

// A content check of the installed technical information; false without it.
template <class F> bool existe(F consulta)
{
    return existeInformacionTecnica([&](IExistenciaInformacionTecnica& e) { return consulta(e); });
}

} // namespace

// The window is the QObject parent, so it destroys this object, and the raw captures of this in
// the handlers rely on the two living together. The constructor does all the wiring and must
// therefore run once per window; de() sees to that.
TMenusInformacionTecnica::TMenusInformacionTecnica(TVentanaPrincipal& v) : QObject(&v), v_(v)
{
    setObjectName(QStringLiteral("MenusInformacionTecnica"));
    // The same face and size that dibujarEntrada paints with. medirEntrada measures with this
    // font, so a change in only one place would make the widths disagree with the drawn text.
    fuentePopUp = QFont(QStringLiteral("Arial"));
    fuentePopUp.setPointSize(12);
    using Clic = void (TMenusInformacionTecnica::*)(QObject*);
    // Pairs each entry's object name with its handler. The loop below gives them all the same
    // drawing, measuring and click wiring, so a new entry needs only a line here and its handler.
    const std::pair<const char*, Clic> entradas[] = {
        {"Menu_DatosTecnicos", &TMenusInformacionTecnica::Menu_DatosTecnicosClick},
        {"Menu_Servicios", &TMenusInformacionTecnica::Menu_ServiciosClick},
        {"Menu_ComunicadosTecnicos", &TMenusInformacionTecnica::Menu_ComunicadosTecnicosClick},
        {"Menu_Sintomatologia", &TMenusInformacionTecnica::Menu_SintomatologiaClick},
        {"Menu_EsquemaElectrico", &TMenusInformacionTecnica::Menu_EsquemaElectricoClick},
        {"Menu_DatosTecnicosSistema", &TMenusInformacionTecnica::Menu_DatosTecnicosSistemaClick},
        {"Menu_ComunicadosTecnicosSistema", &TMenusInformacionTecnica::Menu_ComunicadosTecnicosSistemaClick},
        {"Menu_SintomatologiaSistema", &TMenusInformacionTecnica::Menu_SintomatologiaSistemaClick},
        {"Menu_DiagnosisManual", &TMenusInformacionTecnica::Menu_DiagnosisManualClick},
        {"MenuItem_Diagnosis", &TMenusInformacionTecnica::MenuItem_DiagnosisClick},
        {"Menu_EsquemaElectricoDIAG", &TMenusInformacionTecnica::Menu_EsquemaElectricoDIAGClick},
        {"Menu_DatosTecnicosMotoDIAG", &TMenusInformacionTecnica::Menu_DatosTecnicosMotoDIAGClick},
        {"Menu_DatosTecnicosSistemaDIAG", &TMenusInformacionTecnica::Menu_DatosTecnicosSistemaDIAGClick},
    };
    for (const auto& [nombre, clic] : entradas) {
        // An entry that the window does not have is skipped, and the rest are still wired.
        TMenuItem* e = v_.entradaMenu(QLatin1String(nombre));
        if (!e)
            continue;
        e->OnDrawItem = [this](TMenuItem* s, QPainter& c, const QRect& r, bool sel) { dibujarEntrada(s, c, r, sel); };
        e->OnMeasureItem = [this](TMenuItem* s, QPainter&, int& w, int& h) { medirEntrada(s, w, h); };
        // The handler receives the entry itself as Sender, never null on this path. That matters:
        // pasosDIAG reads a non-null Sender as a normal click and a null one as a call from
        // PopupMenu3. The init capture of clic is there because a structured binding could not be
        // captured directly before C++20.
        connect(e, &QAction::triggered, this, [this, e, clic = clic] { (this->*clic)(e); });
    }
    // The menus close with the buttons that opened them released.
    for (const char* m : {"PopupMenu1", "PopupMenu2", "PopupMenu3"})
        if (TPopupMenu* p = v_.menu(QLatin1String(m)))
            connect(p, &QMenu::aboutToHide, this, [this] { v_.CM_ExitMenuLoop(); });
    TBotonera& b = v_.botonera();
    b.boton(bSystemData)->OnClick = [this](QObject* s) { RoundButton_SystemDataClick(s); };
    b.boton(bModelInfo)->OnClick = [this](QObject* s) { RoundButton_ModelInfoClick(s); };
    b.boton(bSwitch)->OnClick = [this](QObject* s) { ImageButton_SwitchClick(s); };
}

// Returns the window's instance, building it on the first call. On that call the property is
// unset, the cast gives null, and the new object is stored as a QObject* so that the next call
// finds it. A second instance would connect every entry twice, and one click would then run its
// handler twice.
TMenusInformacionTecnica& TMenusInformacionTecnica::de(TVentanaPrincipal& v)
{
    if (auto* m = qobject_cast<TMenusInformacionTecnica*>(v.property(kPropiedadMenus).value<QObject*>()))
        return *m;
    auto* m = new TMenusInformacionTecnica(v);
    v.setProperty(kPropiedadMenus, QVariant::fromValue(static_cast<QObject*>(m)));
    return *m;
}

// --- Opening.

void TMenusInformacionTecnica::abrir(TPopupMenu* menu, const char* boton,
                                     const std::initializer_list<std::pair<const char*, bool>>& entradas)
{
    // Each opening starts again from the minimum width of 160; without this a menu would keep the
    // width of the widest caption measured in an earlier one.
    maxWidthPopUp = 160;
    QWidget* b = v_.componente(QLatin1String(boton));
    // The button stays pressed while its menu is open; the aboutToHide connection made in the
    // constructor releases it.
    if (auto* p = dynamic_cast<botones::TBotonPulsable*>(b))
        p->setDown(true);
    if (!menu || !b)
        return;
    menu->TrackButton = Qt::LeftButton;
    int32_t n = 0;
    // The caller gives the visibility of each entry it lists, and n counts the visible ones for
    // the height. With three visible entries the height is 25 + 26 * 2 = 77.
    for (const auto& [nombre, visible] : entradas) {
        if (TMenuItem* e = menu->entrada(QLatin1String(nombre)))
            e->setVisible(visible);
        n += visible ? 1 : 0;
    }
    // The menu stands on the bar: its height is 25 for the first entry and 26 for each further one.
    ultimaAltura_ = n > 0 ? 25 + 26 * (n - 1) : 0;
    QWidget* barra = v_.componente(QStringLiteral("Panel_Buttons"));
    // The left edge comes from the button but the bottom edge from the panel, so menus opened from
    // different buttons all end at the top of the bar. With a panel top at y = 700 and a height of
    // 77, the menu opens at y = 623.
    ultimaPosicion_ = QPoint(b->mapToGlobal(QPoint(0, 0)).x(), barra->mapToGlobal(QPoint(0, 0)).y() - ultimaAltura_);
    menu->Popup(ultimaPosicion_.x(), ultimaPosicion_.y());
}

// Shows only the system entries whose information was found for the current selection; the flags
// are read at the click, so the menu follows the latest selection.
void TMenusInformacionTecnica::RoundButton_SystemDataClick(QObject*)
{
    const TEstadoFlujo& e = v_.flujo;
    abrir(v_.menu(QStringLiteral("PopupMenu2")), "RoundButton_SystemData",
          {{"Menu_EsquemaElectrico", e.tieneEsquemaElectrico},
           {"Menu_DatosTecnicosSistema", e.tieneDatosTecnicosSistema},
           {"Menu_ComunicadosTecnicosSistema", e.tieneComunicadosTecnicosSistema},
           {"Menu_SintomatologiaSistema", e.tieneSintomatologiaSistema},
           {"Menu_DiagnosisManual", e.tieneDiagnosisManual}});
}

void TMenusInformacionTecnica::RoundButton_ModelInfoClick(QObject*)
{
    // Opening the model menu from the selection screen drops the systemScanFirm state; on other
    // screens it is left as it is.
    if (v_.frame_Actual == SELECCION)
        v_.flujo.systemScanFirm = false;
    const TEstadoFlujo& e = v_.flujo;
    abrir(v_.menu(QStringLiteral("PopupMenu1")), "RoundButton_ModelInfo",
          {{"Menu_DatosTecnicos", e.tieneDatosTecnicos},
           {"Menu_Servicios", e.tieneServicios},
           {"Menu_ComunicadosTecnicos", e.tieneComunicadosTecnicos},
           {"Menu_Sintomatologia", e.tieneSintomatologia}});
}

// Builds the menu that switches between the diagnosis and the information during a diagnosis. The
// value says what is on show: 0 none, 1 model data, 2 wiring diagram, 3 system data, as pasosDIAG
// sets it. The entry of what is already on show is hidden, and the return to the diagnosis appears
// from 1 up. With value 2 and all three flags set, the menu offers the diagnosis, the model data
// and the system data.
void TMenusInformacionTecnica::ImageButton_SwitchClick(QObject*)
{
    const TEstadoFlujo& e = v_.flujo;
    const uint8_t valor = v_.formulario().mostrarInfoTecnicaMientrasDiagnosis;
    abrir(v_.menu(QStringLiteral("PopupMenu3")), "ImageButton_Switch",
          {{"MenuItem_Diagnosis", valor >= 1},
           {"Menu_EsquemaElectricoDIAG", e.tieneEsquemaElectrico && valor != 2},
           {"Menu_DatosTecnicosMotoDIAG", e.tieneDatosTecnicos && valor != 1},
           {"Menu_DatosTecnicosSistemaDIAG", e.tieneDatosTecnicosSistema && valor != 3}});
}

// Enables the button when at least one of the three kinds of information listed in PopupMenu3
// exists. A new information entry in that menu needs its flag here too, or the button could stay
// disabled with that entry available.
void TMenusInformacionTecnica::habilitarBotonSwitch()
{
    const TEstadoFlujo& e = v_.flujo;
    v_.setComponenteHabilitado(QStringLiteral("ImageButton_Switch"),
                               e.tieneEsquemaElectrico || e.tieneDatosTecnicos || e.tieneDatosTecnicosSistema);
}

// --- Drawing and measuring.

void TMenusInformacionTecnica::dibujarEntrada(TMenuItem* Sender, QPainter& ACanvas, const QRect& ARect, bool)
{
    if (!Sender)
        return;
    // The painter belongs to the menu, so the font and pen set below are undone by the restore at
    // the end.
    ACanvas.save();
    // Fills from x = 0 and not from the left of ARect, so the margin before the caption turns
    // white as well. QRect::right() is left + width - 1, hence the + 1 to reach the last column.
    // The selected flag is ignored, so a highlighted entry looks like the others.
    ACanvas.fillRect(QRect(0, ARect.top(), ARect.right() + 1, ARect.height()), Qt::white);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(12);
    ACanvas.setFont(f);
    ACanvas.setPen(Qt::black);
    const QString texto = TVentanaPrincipal::textoItemMenu(Sender->Caption());
    ACanvas.drawText(ARect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, texto);
    // The picture goes 5 pixels after the measured end of the caption, and is simply left out if
    // the settings or the picture are not available.
    if (conIcono(Sender->objectName()))
        if (TConfiguracion* h = TConfiguracion::instancia())
            if (const TPicturePtr icono = h->obtenerPicture(QStringLiteral("iconoOnlineNegro")))
                ACanvas.drawImage(QPoint(ARect.left() + TUtilsTexto::anchoTexto(f, texto) + 5, ARect.top()),
                                  icono->getBitmap());
    ACanvas.restore();
}

// Keeps a running maximum across the entries of one opening, started at 160 by abrir. A caption of
// 200 pixels raises it to 200, and an entry with the picture then reports 212; a later caption of
// 90 without it still reports 200. The height of 25 agrees with the one abrir counts for the first
// entry.
void TMenusInformacionTecnica::medirEntrada(TMenuItem* Sender, int& Width, int& Height)
{
    if (!Sender)
        return;
    widthActual = TUtilsTexto::anchoTexto(fuentePopUp, TVentanaPrincipal::textoItemMenu(Sender->Caption()));
    maxWidthPopUp = std::max(maxWidthPopUp, widthActual);
    Width = maxWidthPopUp + (conIcono(Sender->objectName()) ? 12 : 0);
    Height = 25;
}

// --- Shared steps of the entries.

void TMenusInformacionTecnica::mensajeFalta(const char* clave)
{
    v_.mensajeInformacion(textoMensaje(clave), false);
}

// Settles whether the information opens on its own or over a diagnosis. A non-null Sender is a
// click in PopupMenu1 or PopupMenu2 and sets the mode to 0. A null one comes from PopupMenu3 and
// sets the mode to valor. Callers must run it before they change the screen, because it saves the
// frame that is current at that moment.
void TMenusInformacionTecnica::pasosDIAG(QObject* Sender, uint8_t valor)
{
    TAXKorvex_Truck& f = v_.formulario();
    if (Sender) {
        f.mostrarInfoTecnicaMientrasDiagnosis = 0;
        return;
    }
    // The save happens only on leaving the diagnosis. Going from one kind of information to
    // another, say from 1 to 3, keeps the first save; saving again would make the return lead to
    // an information screen.
    if (f.mostrarInfoTecnicaMientrasDiagnosis == 0) {
        v_.frameDIAG = v_.frame_Actual;
        v_.frameDIAGOculto = v_.frame_Ocultado;
        v_.frameDIAGObj = v_.frameMostrado();
        memorizarEstadoBotones(true);
    }
    f.mostrarInfoTecnicaMientrasDiagnosis = valor;
    // While information covers the diagnosis, the Back button carries the caption for returning.
    v_.botonera().boton(bBack)->setCaption(textoMensaje("Etiqueta_Volver"));
}

// For an SAE system with manufacturers, opens the screen to choose among those that have the
// requested information and returns true, so the caller must stop there. In every other case it
// returns false without touching the screen and the caller goes on.
bool TMenusInformacionTecnica::eleccionSAE(int32_t info)
{
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    const TDenominacionComercialPtr den = sel.DenComercialSel;
    const TListaPtr fabricantes = den ? den->getFabricantes() : nullptr;
    if (!sel.SistemaSel || !sel.SistemaSel->getEsSAE() || !fabricantes || fabricantes->vacia())
        return false;
    // The code info picks the check: 1 wiring diagrams, 2 diagnosis errors, 3 technical data, 4
    // bulletins, and the default, reached with 5, symptoms. These codes are separate from the
    // modes of pasosDIAG and the types of sistemaData.
    auto tiene = [info](const TDenominacionComercialPtr& d) {
        return existe([&](IExistenciaInformacionTecnica& e) {
            switch (info) {
            case 1: return e.existenEsquemasElectricos(d);
            case 2: return e.existeErroresDiagnosis(d);
            case 3: return e.existenDatosTecnicos(d);
            case 4: return e.existenComunicadosTecnicosSistema(d->getId());
            default: return e.existeSintomatologiaSistema(d->getModelo(), d->getSistema() ? d->getSistema()->getId() : -1);
            }
        });
    };
    auto conContenido = std::make_shared<TLista>();
    auto denominaciones = std::make_shared<TLista>();
    // Collects two lists at once: each denomination with content, and its manufacturer once
    // however many of them qualify. A manufacturer with three denominations, two of them with
    // content, adds two entries to denominaciones and one to conContenido.
    for (int32_t i = 0; i < fabricantes->numElementos(); ++i) {
        const auto fab = fabricantes->getElemento<TFabricanteSAE>(i);
        const TListaPtr dens = fab ? fab->getDenComerciales() : nullptr;
        bool alguna = false;
        for (int32_t j = 0; dens && j < dens->numElementos(); ++j) {
            const auto d = dens->getElemento<TDenominacionComercial>(j);
            if (d && tiene(d)) {
                denominaciones->setElemento(d);
                alguna = true;
            }
        }
        if (alguna)
            conContenido->setElemento(fab);
    }
    TPasosAtras a(TFlujoPantallas::de(v_));
    a.corto(MODELOSSAE, fModelosSAE);
    if (auto* m = a.como<IFrame_ModelosSAEFlujo>(fModelosSAE))
        a.pasos.cargaFrame(QStringLiteral("cargarFrame"), [&] { m->cargarFrame(conContenido, denominaciones, false, info); });
    return true;
}

// --- PopupMenu1.

void TMenusInformacionTecnica::Menu_DatosTecnicosClick(QObject* Sender)
{
    if (!v_.flujo.tieneDatosTecnicos) {
        mensajeFalta("Mensaje_NoDatosTecnicosModelo");
        return;
    }
    // Has to come before the screen changes below, since it may save the current frame.
    pasosDIAG(Sender, 1);
    TAXKorvex_Truck& f = v_.formulario();
    TPasosAtras a(TFlujoPantallas::de(v_));
    TListaPtr motores;
    if (f.modeloPersonalizado) {
        if (auto* c = a.como<IFrame_ConfiguracionModeloMotorizaciones>(fConfiguracionModelo))
            motores = c->getMotorizacionesModelo();
    } else if (f.modeloMarca) {
        if (auto* s = a.como<IFrame_SeleccionModeloVentana>(fSeleccionModelo))
            motores = s->getListaMotorizaciones();
    } else if (f.nafta || f.accesoManufacturers) {
        motores = TFlujoPantallas::de(v_).getListadoMotorizacionesNafta();
    }
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    TAdaptadorActiveX* ad = adaptadorActiveXHost();
    // With several engines nothing is selected yet; the choice screen receives the list and this
    // handler ends.
    if (motores && motores->numElementos() > 1) {
        a.corto(MOTORIZACIONESDISPONIBLES, fMotorizacionesDisponibles);
        if (auto* m = a.como<IFrame_MotorizacionesDisponiblesAcciones>(fMotorizacionesDisponibles))
            a.pasos.cargaFrame(QStringLiteral("cargarFrame"), [&] { m->cargarFrame(motores); });
        return;
    }
    if (motores && motores->numElementos() == 1)
        if (const auto m = motores->getElemento<TMotorizacion>(0)) {
            // The engine's id within the model comes from the readings and is -1 when they are not
            // available. The selection has to be made before the screen loads, because the lambda
            // below asks the adapter for the selected engine.
            const ILecturasInformacionTecnicaVentanaPtr l = lecturasInformacionTecnicaVentana();
            const int32_t idMotorizacionModelo = l ? l->obtenerIdMotorizacionModelo(idModeloSel(sel), m->getId()) : -1;
            if (ad)
                ad->seleccionarMotorizacion(m->getId(), idMotorizacionModelo);
        }
    a.corto(DATOSMODELO, fModelInfo);
    // ModelInfo serves three entries, told apart by the last argument: 0 technical data, 1
    // services, 2 bulletins.
    if (auto* m = a.como<IFrame_ModelInfoFlujo>(fModelInfo))
        a.pasos.cargaFrame(QStringLiteral("cargarFrame"),
                           [&] { m->cargarFrame(idModeloSel(sel), ad ? ad->getMotorizacionSel() : nullptr, 0); });
    a.pasos.asignarTeclasFuncion();
}

// Loads the same screen as the technical data but with type 1. It does not go through pasosDIAG,
// as PopupMenu3 has no entry for services.
void TMenusInformacionTecnica::Menu_ServiciosClick(QObject*)
{
    if (!v_.flujo.tieneServicios) {
        mensajeFalta("Mensaje_NoServiciosModelo");
        return;
    }
    TPasosAtras a(TFlujoPantallas::de(v_));
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    TAdaptadorActiveX* ad = adaptadorActiveXHost();
    a.corto(DATOSMODELO, fModelInfo);
    if (auto* m = a.como<IFrame_ModelInfoFlujo>(fModelInfo))
        a.pasos.cargaFrame(QStringLiteral("cargarFrame"),
                           [&] { m->cargarFrame(idModeloSel(sel), ad ? ad->getMotorizacionSel() : nullptr, 1); });
    a.pasos.asignarTeclasFuncion();
}

void TMenusInformacionTecnica::Menu_ComunicadosTecnicosClick(QObject*)
{
    if (!v_.flujo.tieneComunicadosTecnicos) {
        mensajeFalta("Mensaje_NoComunicadosModelo");
        return;
    }
    if (TGestionSeleccion* s = gestionSeleccion())
        s->setModuloInfoSel(QStringLiteral("CT"));
    TPasosAtras a(TFlujoPantallas::de(v_));
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    TAdaptadorActiveX* ad = adaptadorActiveXHost();
    a.corto(DATOSMODELO, fModelInfo);
    // The value 1 means loaded. The lambda writes r by reference and r is tested right after, so
    // cargaFrame has to run it before returning.
    int32_t r = 1;
    if (auto* m = a.como<IFrame_ModelInfoFlujo>(fModelInfo))
        a.pasos.cargaFrame(QStringLiteral("cargarFrame"),
                           [&] { r = m->cargarFrame(idModeloSel(sel), ad ? ad->getMotorizacionSel() : nullptr, 2); });
    a.pasos.asignarTeclasFuncion();
    // A bulletin list that does not load goes back (a screen not built yet shows its bar and stays).
    if (r != 1)
        v_.anteriorFrame();
}

// Shared by the model and system symptoms: it reads the tree first and changes the screen only if
// the reading returns 1. With no readings, or no model or system selected, r stays 0 and the
// current screen remains.
void TMenusInformacionTecnica::sintomas(bool sistema)
{
    if (TGestionSeleccion* s = gestionSeleccion())
        s->setModuloInfoSel(QStringLiteral("GC"));
    // The bar is disabled before the events are processed; otherwise a click waiting in the queue
    // could start another entry in the middle of this one.
    v_.setComponenteHabilitado(QStringLiteral("Panel_Buttons"), false);
    v_.mostrarMensajeEspera(1, textoMensaje("Mensaje_Espera"));
    // Lets the wait message be painted before the reading blocks the interface thread.
    if (!sistema)
        QCoreApplication::processEvents();
    v_.troubleshootingErrores = false;
    auto arbol = std::make_shared<TArbol>();
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    const ILecturasInformacionTecnicaVentanaPtr l = lecturasInformacionTecnicaVentana();
    int32_t r = 0;
    if (l && !sistema && sel.ModeloSel)
        r = l->obtenerSintomatologiaModelo(arbol->getRoot(), sel.ModeloSel->getId());
    if (l && sistema && sel.DenComercialSel && sel.DenComercialSel->getSistema())
        r = l->obtenerSintomatologiaSistema(arbol->getRoot(), sel.DenComercialSel->getModelo(),
                                            sel.DenComercialSel->getSistema()->getId());
    if (r == 1) {
        TPasosAtras a(TFlujoPantallas::de(v_));
        a.completo(SINTOMATOLOGIA, fSintomatologia);
        // The first argument tells the screen where the tree comes from: 3 for the system, 1 for
        // the model.
        if (auto* s = a.como<IFrame_SintomatologiaAcciones>(fSintomatologia))
            a.pasos.cargaFrame(QStringLiteral("cargarFrame"), [&] { s->cargarFrame(sistema ? 3 : 1, arbol); });
        a.pasos.asignarTeclasFuncion();
    }
    // Read or not, the wait closes and the bar takes clicks again; an unread tree changes no screen.
    v_.cerrarEspera();
    v_.cerrarEsperaConexion();
    v_.setComponenteHabilitado(QStringLiteral("Panel_Buttons"), true);
}

void TMenusInformacionTecnica::Menu_SintomatologiaClick(QObject*)
{
    if (!v_.flujo.tieneSintomatologia) {
        mensajeFalta("Mensaje_NoSintomasModelo");
        return;
    }
    sintomas(false);
}

// --- PopupMenu2.

void TMenusInformacionTecnica::sistemaData(int32_t tipoVisualizacion)
{
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    v_.setComponenteHabilitado(QStringLiteral("Panel_Buttons"), false);
    // The diagram is reached here from the system menu and not from a component or a symptom, so
    // both marks left by accederEsquema are cleared.
    estado.esquemaComponente = false;
    estado.esquemaSintomatologia = false;
    TPasosAtras a(TFlujoPantallas::de(v_));
    a.corto(DATOSSISTEMA, fSystemData);
    int32_t r = 1;
    if (auto* s = a.como<IFrame_SystemDataAcciones>(fSystemData)) {
        // Bulletins are looked up by the system's own id, the other two types by its information
        // id; -1 stands for no system selected.
        const int32_t idSistema = !sel.SistemaSel          ? -1
                                  : tipoVisualizacion == 2 ? sel.SistemaSel->getId()
                                                           : sel.SistemaSel->getIdSistemaInfo();
        const bool kelvaro = tipoVisualizacion == 2 && TScansVentana::de(v_).sistemaKelvaro(-1);
        a.pasos.cargaFrame(QStringLiteral("cargarFrame"),
                           [&] { r = s->cargarFrame(modeloDen(sel), idSistema, tipoVisualizacion, kelvaro, nullptr); });
    }
    a.pasos.asignarTeclasFuncion();
    v_.setComponenteHabilitado(QStringLiteral("Panel_Buttons"), true);
    // Only a bulletin list that fails to load goes back; the other types stay on the screen
    // whatever r says.
    if (tipoVisualizacion == 2 && r != 1)
        v_.anteriorFrame();
}

// The order counts: the flag first, then the SAE choice, and pasosDIAG only when the diagram will
// open directly. The diagram is 1 for the SAE choice, 2 as a mode and 0 for sistemaData.
void TMenusInformacionTecnica::Menu_EsquemaElectricoClick(QObject* Sender)
{
    if (!v_.flujo.tieneEsquemaElectrico) {
        mensajeFalta("Mensaje_NoEsquemaSistema");
        return;
    }
    if (eleccionSAE(1))
        return;
    pasosDIAG(Sender, 2);
    sistemaData(0);
}

// Same steps as the wiring diagram, with 3 for both the SAE choice and the mode, and 1 for
// sistemaData.
void TMenusInformacionTecnica::Menu_DatosTecnicosSistemaClick(QObject* Sender)
{
    if (!v_.flujo.tieneDatosTecnicosSistema) {
        mensajeFalta("Mensaje_NoDatosTecnicosSistema");
        return;
    }
    if (eleccionSAE(3))
        return;
    pasosDIAG(Sender, 3);
    sistemaData(1);
}

void TMenusInformacionTecnica::Menu_ComunicadosTecnicosSistemaClick(QObject*)
{
    if (!v_.flujo.tieneComunicadosTecnicosSistema) {
        mensajeFalta("Mensaje_NoComunicadosSistema");
        return;
    }
    if (eleccionSAE(4))
        return;
    // Marked only after the SAE choice has been ruled out, so diverting to that screen leaves the
    // selected module unchanged.
    if (TGestionSeleccion* s = gestionSeleccion())
        s->setModuloInfoSel(QStringLiteral("CT"));
    sistemaData(2);
}

void TMenusInformacionTecnica::Menu_SintomatologiaSistemaClick(QObject*)
{
    if (!v_.flujo.tieneSintomatologiaSistema) {
        mensajeFalta("Mensaje_NoSintomasSistema");
        return;
    }
    if (eleccionSAE(5))
        return;
    sintomas(true);
}

void TMenusInformacionTecnica::Menu_DiagnosisManualClick(QObject*)
{
    if (!v_.flujo.tieneDiagnosisManual) {
        mensajeFalta("Mensaje_NoEsquemaSistema");
        return;
    }
    if (eleccionSAE(2))
        return;
    v_.diagManual = true;
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    TPasosAtras a(TFlujoPantallas::de(v_));
    a.completo(DIAGNOSISMANUAL, fDiagnosisManual);
    if (auto* d = a.como<IFrame_DiagnosisManualAcciones>(fDiagnosisManual))
        a.pasos.cargaFrame(QStringLiteral("cargarFrame"), [&] {
            // The resize follows the load, so the layout is worked out with the content already in
            // place.
            d->cargarFrame(modeloDen(sel), sel.DenComercialSel);
            d->FrameResize();
        });
    a.pasos.asignarTeclasFuncion();
}

// --- PopupMenu3.

void TMenusInformacionTecnica::Menu_EsquemaElectricoDIAGClick(QObject*)
{
    // The null Sender is what tells pasosDIAG to save the diagnosis and enter mode 2; passing the
    // entry itself would set the mode to 0 and lose the way back.
    Menu_EsquemaElectricoClick(nullptr);
}

void TMenusInformacionTecnica::Menu_DatosTecnicosMotoDIAGClick(QObject*)
{
    Menu_DatosTecnicosClick(nullptr);
}

void TMenusInformacionTecnica::Menu_DatosTecnicosSistemaDIAGClick(QObject*)
{
    Menu_DatosTecnicosSistemaClick(nullptr);
}

// Returns from the information to the diagnosis that pasosDIAG saved. The frame is rebuilt from
// frameDIAG and frameDIAGObj, the mode goes back to 0 so that the next visit saves afresh, and the
// bar is restored last.
void TMenusInformacionTecnica::MenuItem_DiagnosisClick(QObject*)
{
    v_.mostrarEspera(textoMensaje("Mensaje_Espera"), false);
    TPasosAtras a(TFlujoPantallas::de(v_));
    // With -2 the screen cannot change yet: the request is noted in cerrarInfoTecnica and the wait
    // stays open. From then on visualizandoInfoTecnica answers false.
    if (a.reseteo.verificarComunicacion() == -2) {
        // The return completes when the request in progress has ended (the disconnection reset).
        v_.formulario().cerrarInfoTecnica = true;
        return;
    }
    v_.cerrarEspera();
    v_.cerrarEsperaConexion();
    a.pasos.configurarBotonera(v_.frameDIAG);
    // Store is not part of every values screen, so the screen itself is asked, and the bar is laid
    // out again to make room for the button.
    if (v_.frameDIAG == CONSULTARVALORES && !v_.componenteVisible(QStringLiteral("RoundButton_Store"))) {
        auto* cv = a.como<IFrame_ConsultarValoresAcciones>(fConsultarValores);
        if (cv && cv->mostrarStore()) {
            v_.setComponenteVisible(QStringLiteral("RoundButton_Store"), true);
            a.reseteo.redimensionarBotonera(CONSULTARVALORES);
        }
    }
    a.pasos.cargarInformationArea(v_.frameDIAG);
    a.pasos.cambiarFrame(v_.frameDIAG, v_.frameDIAGObj);
    v_.frame_Ocultado = v_.frameDIAGOculto;
    v_.formulario().mostrarInfoTecnicaMientrasDiagnosis = 0;
    // Must come after the bar has been configured, as it overwrites the standard state of the
    // buttons with the one they had when the diagnosis was left.
    memorizarEstadoBotones(false);
}

// --- The bar saved and restored.

void TMenusInformacionTecnica::memorizarEstadoBotones(bool guardar)
{
    auto* numPaginas = qobject_cast<QLabel*>(v_.componente(QStringLiteral("Label_NumPaginas")));
    auto* headLine = qobject_cast<QLabel*>(v_.componente(QStringLiteral("Label_HeadLine")));
    if (guardar) {
        for (size_t i = 0; i < kBotonesGuardados.size(); ++i) {
            v_.estadobotonVisible[i] = v_.componenteVisible(QLatin1String(kBotonesGuardados[i]));
            v_.estadobotonEnabled[i] = v_.componenteHabilitado(QLatin1String(kBotonesGuardados[i]));
        }
        v_.estadobotonVisible[kNumPaginas] = v_.componenteVisible(QStringLiteral("Label_NumPaginas"));
        textosLabels[0] = numPaginas ? numPaginas->text() : QString();
        v_.estadobotonVisible[kHeadLine] = v_.componenteVisible(QStringLiteral("Label_HeadLine"));
        textosLabels[1] = headLine ? headLine->text() : QString();
        v_.estadobotonVisible[kBotonesAutomaticos] = v_.componenteVisible(QStringLiteral("Panel_BotonesAutomaticos"));
        return;
    }
    for (size_t i = 0; i < kBotonesGuardados.size(); ++i) {
        v_.setComponenteVisible(QLatin1String(kBotonesGuardados[i]), v_.estadobotonVisible[i]);
        v_.setComponenteHabilitado(QLatin1String(kBotonesGuardados[i]), v_.estadobotonEnabled[i]);
    }
    v_.setComponenteVisible(QStringLiteral("Label_NumPaginas"), v_.estadobotonVisible[kNumPaginas]);
    if (numPaginas)
        numPaginas->setText(textosLabels[0]);
    v_.setComponenteVisible(QStringLiteral("Label_HeadLine"), v_.estadobotonVisible[kHeadLine]);
    if (headLine)
        headLine->setText(textosLabels[1]);
    v_.setComponenteVisible(QStringLiteral("Panel_BotonesAutomaticos"), v_.estadobotonVisible[kBotonesAutomaticos]);
    auto* cv = v_.frameComo<IFrame_ConsultarValoresAtras>(fConsultarValores);
    // The page box and its shape are not saved but derived: they show when the page count label
    // was visible, unless the values screen is in system display mode.
    const bool contador = !(cv && cv->modoSystemDisplay()) && v_.estadobotonVisible[kNumPaginas];
    v_.setComponenteVisible(QStringLiteral("Edit_PagActual"), contador);
    v_.setComponenteVisible(QStringLiteral("Shape7"), contador);
}

// True when the current screen is one of the information screens listed and no closing is pending.
// A new information screen must be added to the cases, or it will count as not being information.
bool TMenusInformacionTecnica::visualizandoInfoTecnica() const
{
    switch (v_.frame_Actual) {
    case DATOSSISTEMA:
    case ESQUEMAELECTRICO:
    case INFOCOMPONENTE:
    case DATOSTECNICOSSISTEMA:
    case INFODATOTECNICOSISTEMA:
    case DATOSMODELO:
    case DATOSTECNICOSMOTORIZACION:
    case INFODATOTECNICOMOTORIZACION:
    case SERVICIOS:
    case AYUDAACCION:
    case AYUDAERROR:
    case INFOCOMPONENTEERROR:
    case DIAGNOSISMANUAL:
    case NOTATECNICA:
    case INFOCOMPONENTECOMUNICADO:
    case TROUBLESHOOTING:
    case SINTOMATOLOGIA:
    case PASOSSINTOMATOLOGIA:
    case INFOIMAGENCOMPONENTE:
    case INFOIMAGENCOMPONENTEERROR:
    case INFOIMAGENMODELOSSAE:
    case AYUDAAGRUPACION:
    case INFOIMAGENIDENTIFICACION: return !v_.formulario().cerrarInfoTecnica;
    default: return false;
    }
}

// --- The wiring diagram at a component.

void TMenusInformacionTecnica::accederEsquema(bool desdeSintoma, int32_t idModelo, int32_t idSistemaInfo,
                                              int32_t idFabricante, int32_t idConfig,
                                              const std::shared_ptr<TComponente>& componente)
{
    // Exactly one of the two marks is set, recording whether the diagram was opened from a symptom
    // or from a component.
    estado.esquemaComponente = !desdeSintoma;
    estado.esquemaSintomatologia = desdeSintoma;
    v_.mostrarMensajeEspera(1, textoMensaje("Mensaje_Espera"));
    QCoreApplication::processEvents();
    const ILecturasInformacionTecnicaVentanaPtr l = lecturasInformacionTecnicaVentana();
    const auto configuracion = l ? l->obtenerConfiguracionSistemaById(idSistemaInfo, idConfig, idModelo, idFabricante)
                                 : nullptr;
    TFlujoPantallas::de(v_).cargarEsquemaElectrico(idModelo, idSistemaInfo, configuracion);
    auto* e = v_.frameComo<IFrame_EsquemaElectricoAcciones>(fEsquemaElectrico);
    if (e && componente) {
        const int32_t id = componente->getId();
        // Looks for the component on the diagram page already on show, and only then on the
        // others, which avoids reloading a page that already has it. A result of -1 means no page
        // has it and the user is asked to choose another configuration; any other result is the
        // page to load before the component is selected.
        if (!e->buscarComponenteEnImagenSelec(id)) {
            const int32_t pagina = e->buscarComponenteEnImagenes(id);
            if (pagina == -1)
                v_.mostrarMensajeInformacion(textoMensaje("Mensaje_ElijaOtraConfiguracion"), false);
            else
                e->cargarImagenEsquema(pagina);
        }
        e->seleccionarComponente(id);
    }
    // Continue leads on from the component, so it is enabled only if there is more to see. From a
    // symptom that means a note, images or locations with elements; from a component, its info,
    // its location or printable sections. Without a component it stays disabled.
    bool masInformacion = false;
    if (componente) {
        if (desdeSintoma) {
            auto conElementos = [](const TListaPtr& lista) { return lista && !lista->vacia(); };
            masInformacion = conElementos(componente->getNota()) || conElementos(componente->getComponenteImagenes()) ||
                             conElementos(componente->getComponenteUbicaciones());
        } else {
            const IInformacionTecnicaImpresionPtr i = informacionTecnicaImpresion();
            masInformacion = componente->getInfo() || componente->getLocalizacion() ||
                             (i && i->tieneSeccionesComponente(componente->getId()));
        }
    }
    v_.setComponenteHabilitado(QStringLiteral("RoundButton_Continue"), masInformacion);
    v_.cerrarEspera();
}

void TMenusInformacionTecnica::accederAEsquemasElectricosComponente(int32_t idModelo, int32_t idSistemaInfo,
                                                                    int32_t idFabricante, int32_t idConfig,
                                                                    const std::shared_ptr<TComponente>& componente)
{
    accederEsquema(false, idModelo, idSistemaInfo, idFabricante, idConfig, componente);
}

// The two unnamed flags of the signature have no effect here; only the origin of the request
// differs from the component version.
void TMenusInformacionTecnica::accederAEsquemasElectricosSintomatologia(bool, int32_t idModelo, int32_t idSistemaInfo,
                                                                        int32_t idFabricante, int32_t idConfig, bool,
                                                                        const std::shared_ptr<TComponente>& componente)
{
    accederEsquema(true, idModelo, idSistemaInfo, idFabricante, idConfig, componente);
}

// Leaves whatever covers a running measurement. Help opened over the values screen is released and
// that screen set up again; otherwise, if information covers the diagnosis, the normal return is
// used. In any other situation nothing changes.
void TMenusInformacionTecnica::reseteoAyudaMedidaRunning()
{
    TPasosAtras a(TFlujoPantallas::de(v_));
    // When the dynamic measures are in automatic mode, their bar and tab order replace those just
    // configured, so this has to run after the configuration for the plain values screen.
    auto automatico = [&] {
        auto* m = v_.frameComo<IFrame_MedidasDinamicasVentana>(fMedidasDinamicas);
        if (m && m->modoAutomatico()) {
            a.pasos.configurarBotonera(CONSULTARVALORESAUTOMATICO);
            a.pasos.configurarOrdenTabulacion(CONSULTARVALORESAUTOMATICO);
        }
    };
    if (v_.frame_Actual == AYUDAACCION && v_.frame_Ocultado == CONSULTARVALORES) {
        if (TFrameBase* f = a.frame(fAyuda))
            f->liberarFrame();
        a.pasos.configurarBotonera(CONSULTARVALORES);
        a.reseteo.redimensionarBotonera(CONSULTARVALORES);
        a.pasos.cargarInformationArea(CONSULTARVALORES);
        automatico();
        a.pasos.cambiarFrame(CONSULTARVALORES, a.frame(fConsultarValores));
    } else if (v_.formulario().mostrarInfoTecnicaMientrasDiagnosis > 0) {
        MenuItem_DiagnosisClick(nullptr);
        automatico();
    }
}

// --- The communication side's face.

void TFormularioVentana::habilitarBotonSwitch()
{
    TMenusInformacionTecnica::de(v_).habilitarBotonSwitch();
}

bool TFormularioVentana::visualizandoInfoTecnica() const
{
    return TMenusInformacionTecnica::de(v_).visualizandoInfoTecnica();
}

void TFormularioVentana::RoundButton_VinClick()
{
    TAccionesBotonera::de(v_).RoundButton_VinClick();
}

} // namespace korvex
