/*
 * Lays out nine buttons in four stacked panels and starts the way of choosing a vehicle that
 * belongs to the one pressed. The table kBotonesNafta creates the buttons, and their object names
 * then tie together handlers, captions and layout. The two automatic ways first take the VCI
 * mutex, clear the flow's flags and drop the old connection; the others hide their button while
 * the next screen loads. identificacionAuto and vinInfo record the way taken, and vinInfo decides
 * in siguienteFrameVIN whether a VIN is looked up afresh or completes the systems already found.
 */
#include "screens/selection/nafta/Frame_SeleccionNafta.h"

#include "screens/selection/history/ApoyoNafta.h"

#include "mainwindow/flow/FlujoPantallas.h"
#include "mainwindow/form/RegistroFrames.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/services/FormularioPrincipal.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "catalogue/vin/Gestion_VINDecoder.h"
#include "communication/wait/GestionEspera.h"
#include "controls/buttons/Unit_BitBtnFunction.h"
#include "controls/panels/HeaderPanel.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/DenominacionComercial.h"
#include "foundation/types/Dispositivo.h"
#include "foundation/types/VIN.h"
#include "foundation/widgets/UtilsTexto.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "host/adapter/AdaptadorActiveX.h"
#include "platform/forms/FormasVcl.h"

#include <QCoreApplication>
#include <QResizeEvent>

namespace korvex {

using Unit_BitBtnFunction::TBitBtnFunction;

namespace {

constexpr int kAnchoDisenoNafta = 788;
constexpr int kAltoDisenoNafta = 420;
constexpr int32_t kTipoSistemaScanNafta = 25;
// Make and model put into the selection once the OBD2 connection is made, together with vehicle
// type 1.
constexpr int32_t kMarcaOBD2Nafta = 306;
constexpr int32_t kModeloOBD2Nafta = 5282;

// One name for each entry of paneles_, in the same order; FrameResize stacks the panels from top
// to bottom in this order.
const char* const kPanelesNafta[] = {"NxHeaderPanel_AutomaticIdent", "NxHeaderPanel_AlternativeIdent",
                                "NxHeaderPanel_FastAccess", "NxHeaderPanel_VehInfo"};

// The buttons: panel, name, size and key.
struct TBotonNaftaNafta {
    // Index into paneles_ and kPanelesNafta; panel 0 also gets a different button layout in the
    // constructor.
    int panel;
    const char* nombre;
    int ancho;
    int alto;
    // Only the text shown on the button: nothing here ties the key itself to the click.
    const char* tecla;
};
const TBotonNaftaNafta kBotonesNafta[] = {
    {0, "BitBtn_VSS", 257, 113, "F2"},          {0, "BitBtnFunction_OBD2", 200, 113, "F3"},
    {1, "BitBtn_Trucks", 182, 37, "F4"},        {1, "BitBtn_LightDuty", 182, 37, "F5"},
    {1, "BitBtn_Trailers", 182, 37, "F6"},      {1, "BitBtn_Powertrain", 182, 37, "F7"},
    {2, "BitBtn_Last30", 182, 37, "F8"},        {2, "BitBtn_Favourites", 182, 37, "ALT+F9"},
    {3, "BitBtn_InputVin", 182, 37, "F10"},
};

// Gives pending repaints a chance before a long step. Other events are handled too, so handlers
// may run inside this call.
void procesarMensajesNafta()
{
    QCoreApplication::processEvents();
}

QString crlfNafta()
{
    return QStringLiteral("\r\n");
}

// Whether the caption needs more room than the button has in the button's font.
bool noCabeNafta(const TBitBtnFunction& b)
{
    const QFont& f = b.Font().font;
    // The caption is wrapped at the button's width, and two or more lines count as not fitting. A
    // single line is measured as well, since a text that stays in one piece can still be too wide.
    // An empty caption fits.
    const QString ajustado = TUtilsTexto::ajustarTextoAncho(f, b.width(), b.Caption());
    const int32_t lineas = int32_t(TUtilsTexto::lineasTexto(ajustado).size());
    return lineas >= 2 || (lineas == 1 && TUtilsTexto::anchoTexto(f, b.Caption()) > b.width());
}

void tamanoNafta(TBitBtnFunction& b, int puntos, bool ajuste)
{
    // Font() is copied, changed and set again, so the family and colour stay and only the size
    // differs.
    botones::TFont f = b.Font();
    f.font.setPointSize(puntos);
    b.setFont(f);
    b.setWordWrap(ajuste);
}

} // namespace

TFrame_SeleccionNafta::TFrame_SeleccionNafta(QWidget* owner) : TFrameBase(QLatin1String(kClase), owner)
{
    resize(kAnchoDisenoNafta, kAltoDisenoNafta);
    setAutoFillBackground(true);
    TConfiguracion* h = TConfiguracion::instancia();
    const TInforAplicacion info = h ? h->obtenerInforAplicacion() : TInforAplicacion();
    QPalette pal = palette();
    // A colour of 0 counts as not set and gives white, so a configured black that is stored as 0
    // cannot be told from it.
    pal.setColor(QPalette::Window, info.color ? forms::colorVcl(info.color) : QColor(Qt::white));
    setPalette(pal);

    contenedor_ = new QWidget(this);
    contenedor_->setObjectName(QStringLiteral("Panel_Contenedor"));
    contenedor_->setAutoFillBackground(true);
    QPalette blanco = contenedor_->palette();
    blanco.setColor(QPalette::Window, Qt::white);
    contenedor_->setPalette(blanco);
    // The panels are made before the buttons, which need them as parents.
    for (size_t i = 0; i < paneles_.size(); ++i) {
        paneles_[i] = new THeaderPanel(contenedor_);
        paneles_[i]->setObjectName(QLatin1String(kPanelesNafta[i]));
        nafta::configurarCabecera(*paneles_[i]);
    }
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPixelSize(9);
    for (const TBotonNaftaNafta& d : kBotonesNafta) {
        auto* b = new TBitBtnFunction(paneles_[size_t(d.panel)]);
        b->setObjectName(QLatin1String(d.nombre));
        b->resize(d.ancho, d.alto);
        b->setFunctionCaption(QLatin1String(d.tecla));
        b->setFunctionFont(botones::TFont(tahoma, vcl::clGray));
        botones::TFont f = b->Font();
        f.font = QFont(QStringLiteral("Arial"));
        // The caption font is set in points because ajustarFuentesBotones compares pointSize(),
        // which is -1 for a font sized in pixels, like the one of the key text above.
        f.font.setPointSize(13);
        b->setFont(f);
        if (d.panel == 0)
            b->setLayout(Unit_BitBtnFunction::blGlyphBottom);
    }
    // The handlers are attached by name, so this has to follow the loop that creates the buttons.
    boton("BitBtn_VSS")->OnClick = [this](QObject*) { Button1Click(); };
    boton("BitBtnFunction_OBD2")->OnClick = [this](QObject*) { BitBtnFunction_OBD2Click(); };
    boton("BitBtn_Trucks")->OnClick = [this](QObject*) { RoundButton_TruckClick(); };
    boton("BitBtn_LightDuty")->OnClick = [this](QObject*) { RoundButton_LightDutyClick(); };
    boton("BitBtn_Trailers")->OnClick = [this](QObject*) { RoundButton_TrailersClick(); };
    boton("BitBtn_Powertrain")->OnClick = [this](QObject*) { RoundButton_PowertrainClick(); };
    boton("BitBtn_Last30")->OnClick = [this](QObject*) { RoundButton_Last30Click(); };
    boton("BitBtn_Favourites")->OnClick = [this](QObject*) { RoundButton_FavouritesClick(); };
    boton("BitBtn_InputVin")->OnClick = [this](QObject*) { Roundbutton_InputVinClick(); };
    FrameResize();
}

// Searches the whole tree below the frame, as the buttons are children of the panels. The name
// must be one from kBotonesNafta: callers use the result without a null check, so a renamed button
// has to be renamed in each of these calls.
TBitBtnFunction* TFrame_SeleccionNafta::boton(const char* nombre) const
{
    return findChild<TBitBtnFunction*>(QLatin1String(nombre));
}

// --- Loading.

int32_t TFrame_SeleccionNafta::cargarFrame()
{
    // The caption is set before ajustarFuentesBotones runs, because the fitting measures it.
    boton("BitBtnFunction_OBD2")
        ->setCaption(nafta::mensaje(QStringLiteral("Mensaje_ConectaYDetecta")) + crlfNafta() +
                     nafta::mensaje(QStringLiteral("Mensaje_VolvoMack")));
    // Last30 and Favourites are not in this list: a load leaves them enabled or disabled as they
    // were.
    for (const char* n : {"BitBtn_VSS", "BitBtnFunction_OBD2", "BitBtn_Trucks", "BitBtn_LightDuty", "BitBtn_Trailers",
                          "BitBtn_Powertrain", "BitBtn_InputVin"})
        boton(n)->setEnabled(true);
    ajustarFuentesBotones();
    return 1;
}

// Picks a font size for each button on its own, from 13 through 10 to 8 points, stopping at the
// first that fits. 8 is the last step and is kept whether or not the caption fits.
void TFrame_SeleccionNafta::ajustarFuentesBotones()
{
    std::vector<TBitBtnFunction*> botones{boton("BitBtn_VSS"), boton("BitBtnFunction_OBD2")};
    for (int i = 1; i < 4; ++i)
        for (QObject* o : paneles_[size_t(i)]->children())
            if (auto* b = qobject_cast<TBitBtnFunction*>(o))
                botones.push_back(b);
    // A second load starts again from the large size.
    for (TBitBtnFunction* b : botones) {
        // 8 and 10 are the sizes set further down, and 13 is the one from the constructor. Without
        // this reset a caption that became shorter would keep its small font.
        const int p = b->Font().font.pointSize();
        if (p == 8 || p == 10)
            tamanoNafta(*b, 13, false);
    }
    for (TBitBtnFunction* b : botones) {
        if (!noCabeNafta(*b))
            continue;
        // Word wrap goes on with the smaller font, but noCabeNafta does not take it into account:
        // a caption that still needs two lines at 10 points goes on to 8.
        tamanoNafta(*b, 10, true);
        if (noCabeNafta(*b))
            tamanoNafta(*b, 8, true);
    }
}

void TFrame_SeleccionNafta::resizeEvent(QResizeEvent* e)
{
    TFrameBase::resizeEvent(e);
    FrameResize();
}

// Places everything from the container's size, panels first, because the button positions are
// computed from the panel sizes.
void TFrame_SeleccionNafta::FrameResize()
{
    contenedor_->setGeometry(0, 0, width(), height());
    const int W = contenedor_->width() - 10;
    const int H = contenedor_->height();
    THeaderPanel* automatica = paneles_[0];
    // At 788 by 420 the top panel is 420 / 3 + 420 / 7 = 200 high, and the three others share the
    // rest with 220 / 3 = 73 each.
    automatica->SetBounds(5, 0, W, H / 3 + H / 7);
    const int h = (H - automatica->height()) / 3;
    // Each panel starts one pixel before the previous one ends, so that their borders fall
    // together: with the sizes above, at 199, 271 and 343.
    int top = automatica->y() + automatica->height() - 1;
    for (int i = 1; i < 4; ++i) {
        paneles_[size_t(i)]->SetBounds(5, top, W, h);
        top = paneles_[size_t(i)]->y() + paneles_[size_t(i)]->height() - 1;
    }
    TBitBtnFunction* vss = boton("BitBtn_VSS");
    TBitBtnFunction* obd2 = boton("BitBtnFunction_OBD2");
    // The free width is split into three equal gaps: (778 - 257 - 200) / 3 = 107 puts the buttons
    // at x = 107 and x = 471.
    const int hueco = (automatica->width() - vss->width() - obd2->width()) / 3;
    const int arriba = (automatica->height() - automatica->HeaderSize() - vss->height()) / 2 + automatica->HeaderSize();
    vss->move(hueco, arriba);
    obd2->move(vss->x() + vss->width() + hueco, arriba);

    THeaderPanel* alternativa = paneles_[1];
    TBitBtnFunction* trucks = boton("BitBtn_Trucks");
    // Four buttons leave five gaps: (778 - 4 * 182) / 5 = 10, so they stand at 10, 202, 394 and
    // 586. The gap and the height are computed for this panel and used for the two below as well,
    // whose shorter rows then line up with the first columns.
    const int g = (alternativa->width() - 4 * trucks->width()) / 5;
    const int fila = (h - alternativa->HeaderSize() - trucks->height()) / 2 + alternativa->HeaderSize();
    auto enFila = [&](std::initializer_list<const char*> nombres) {
        int x = g;
        for (const char* n : nombres) {
            TBitBtnFunction* b = boton(n);
            b->move(x, fila);
            x += b->width() + g;
        }
    };
    enFila({"BitBtn_Trucks", "BitBtn_LightDuty", "BitBtn_Trailers", "BitBtn_Powertrain"});
    enFila({"BitBtn_Last30", "BitBtn_Favourites"});
    enFila({"BitBtn_InputVin"});
}

// --- Automatic identification.

void TFrame_SeleccionNafta::Button1Click()
{
    // Both are needed for the scan, and they are checked before the mutex is asked for, so an
    // early return here has taken nothing.
    TVentanaPrincipal* v = nafta::ventana(this);
    TFlujoPantallas* fl = nafta::flujo(this);
    if (!v || !fl)
        return;
    // The scan needs the VCI: another program's use of it is told before anything starts.
    if (!fl->tomarMutexVCI()) {
        if (const IFormularioPrincipalPtr f = formularioPrincipal())
            f->mostrarMensajeInformacion(nafta::mensaje(QStringLiteral("Mensaje_DispositivoEnUso2")), false, false);
        return;
    }
    // The flags are cleared only once the mutex is held: a refused scan leaves the flow as it was.
    v->flujo.tieneDatosTecnicos = false;
    v->flujo.tieneServicios = false;
    identificacionAuto = true;
    if (const comunicacion::TGestionEsperaPtr e = comunicacion::esperaComunicacion())
        e->terminarEspera();
    // The work panel is disabled before events are processed below, so that no second click in it
    // can start something else meanwhile.
    v->setComponenteHabilitado(QStringLiteral("Panel_Work"), false);
    v->mostrarMensajeEspera(3, nafta::mensaje(QStringLiteral("Mensaje_Conectando")) + QStringLiteral(".."));
    v->actualizarBarraProgresoConexion(1);
    // Lets the message and the progress bar be painted before the disconnection and the scan run.
    procesarMensajesNafta();
    // The scan makes its own connection, so the present one is dropped first, without telling the
    // user.
    v->desconectarSilencioso();
    fl->iniciarVehicleSystemScan(QByteArray(kCodigoVSS));
}

void TFrame_SeleccionNafta::BitBtnFunction_OBD2Click()
{
    // Goes on only when the configured device reports the hardware version kVersionOBD2; with any
    // other device, or none, the click has no effect.
    TConfiguracion* h = TConfiguracion::instancia();
    const TDispositivoPtr vci = h ? h->getDispositivo() : nullptr;
    if (!vci || vci->getVersionHardware() != QLatin1String(kVersionOBD2))
        return;
    TVentanaPrincipal* v = nafta::ventana(this);
    TFlujoPantallas* fl = nafta::flujo(this);
    TAXKorvex_Truck* form = nafta::formulario(this);
    const IFormularioPrincipalPtr f = formularioPrincipal();
    if (!v || !fl || !form)
        return;
    if (!fl->tomarMutexVCI()) {
        if (f)
            f->mostrarMensajeInformacion(nafta::mensaje(QStringLiteral("Mensaje_DispositivoEnUso2")), false, false);
        return;
    }
    v->flujo.tieneDatosTecnicos = false;
    v->flujo.tieneServicios = false;
    v->setComponenteHabilitado(QStringLiteral("Panel_Work"), false);
    identificacionAuto = true;
    if (const comunicacion::TGestionEsperaPtr e = comunicacion::esperaComunicacion()) {
        // A wait still running is ended before the one for this connection begins.
        e->terminarEspera();
        e->comenzarEspera(5000, 1, 2, false, nafta::mensaje(QStringLiteral("Mensaje_EsperaConexion")));
    }
    v->desconectarSilencioso();
    TGestionSeleccion* s = gestionSeleccion();
    // 0 means connected. Any other result ends the handler here, with no vehicle selected and no
    // history entry.
    if (fl->conectarSystemOverview(s ? s->getRuta() : QString()) != 0)
        return;
    if (s) {
        // The vehicle is selected after the connection has succeeded and before the scan, so the
        // query for present systems below works with this selection.
        s->seleccionarTipoVehiculo(1);
        s->seleccionarMarca(kMarcaOBD2Nafta);
        s->seleccionarModelo(kModeloOBD2Nafta);
    }
    if (f && f->systemScanOBD2()) {
        // The scan's success alone is not enough: at least one system must be present for the
        // systems to be loaded. Otherwise the mutex is released and both waits are closed before
        // the user is told, so that the message does not come up over a running wait.
        const TListaPtr presentes = s ? s->obtenerDenominacionesComercialesPresentes(kTipoSistemaScanNafta) : nullptr;
        if (presentes && !presentes->vacia()) {
            f->cargarSistemasOBD2();
        } else {
            form->liberarMutexNew();
            v->cerrarEspera();
            v->cerrarEsperaConexion();
            sinSistemasPresentes();
        }
    }
    // Written whenever the connection was made, whether or not the scan found a system.
    if (s)
        s->insertarSeleccionHistorialKorvex(kNumeroRegistros);
}

// Shared by the OBD2 button and the way on after a VIN. It shows the message through the host
// adapter and then resets the automatic identification frame; each step is left out when its
// object is missing.
void TFrame_SeleccionNafta::sinSistemasPresentes()
{
    const QString texto = nafta::mensaje(QStringLiteral("Mensaje_SistemasPresentes0")) + crlfNafta() + crlfNafta() +
                          nafta::mensaje(QStringLiteral("mensaje_ErrorVIN3"));
    if (TAdaptadorActiveX* a = adaptadorActiveXHost())
        a->mostrarMensajeInformacion_DATA_COM(texto);
    if (const IFormularioPrincipalPtr f = formularioPrincipal())
        if (IFrame_IdentificacionAutomatica* i = f->frame_IdentificacionAutomatica())
            i->restablecerFrame();
}

// --- Manual selection, fast access and VIN.

void TFrame_SeleccionNafta::conBotonOculto(TBitBtnFunction* b, const std::function<void()>& accion)
{
    // The events are processed between hiding and acting, so that the button is seen to disappear
    // before the next screen loads. The button is used again after the action, which therefore
    // must not destroy this frame. The action runs before this method returns, so the callers'
    // lambdas may capture by reference.
    b->setVisible(false);
    procesarMensajesNafta();
    accion();
    b->setVisible(true);
}

// Marks the choice as manual and selects the vehicle type before the manual selection screen is
// loaded, so that the screen finds the type already set.
void TFrame_SeleccionNafta::porTipo(TBitBtnFunction* b, int32_t idTipoVehiculo)
{
    conBotonOculto(b, [&] {
        identificacionAuto = false;
        if (TGestionSeleccion* s = gestionSeleccion())
            s->seleccionarTipoVehiculo(idTipoVehiculo);
        nafta::cargarPantalla(this, "cargarFrameSeleccionManual");
    });
}

// The numbers are vehicle type ids and do not follow the order of the buttons. Type 1 is also the
// one the OBD2 button selects, and type 2 is the one TFrame_InfoVSS keeps out of its history
// entry.
void TFrame_SeleccionNafta::RoundButton_TruckClick() { porTipo(boton("BitBtn_Trucks"), 1); }
void TFrame_SeleccionNafta::RoundButton_LightDutyClick() { porTipo(boton("BitBtn_LightDuty"), 4); }
void TFrame_SeleccionNafta::RoundButton_TrailersClick() { porTipo(boton("BitBtn_Trailers"), 2); }
void TFrame_SeleccionNafta::RoundButton_PowertrainClick() { porTipo(boton("BitBtn_Powertrain"), 7); }

void TFrame_SeleccionNafta::RoundButton_Last30Click()
{
    // No vehicle type is selected here, unlike in porTipo: the selection stays as it is when the
    // list opens.
    conBotonOculto(boton("BitBtn_Last30"), [&] {
        identificacionAuto = false;
        nafta::cargarPantalla(this, "cargarFrameUltimosVehiculos");
    });
}

void TFrame_SeleccionNafta::RoundButton_FavouritesClick()
{
    conBotonOculto(boton("BitBtn_Favourites"), [&] {
        identificacionAuto = false;
        nafta::cargarPantalla(this, "cargarFrameFavoritos");
    });
}

void TFrame_SeleccionNafta::Roundbutton_InputVinClick()
{
    conBotonOculto(boton("BitBtn_InputVin"), [&] {
        if (TVentanaPrincipal* v = nafta::ventana(this))
            v->flujo.vinPantallaAnterior = 1;
        // Set before the VIN screen loads, so that siguienteFrameVIN later takes the full lookup.
        // identificacionAuto is left unchanged on this way.
        vinInfo = true;
        nafta::cargarPantalla(this, "cargarFrameIntroducirVIN");
    });
}

// --- After the VIN entry.

void TFrame_SeleccionNafta::siguienteFrameVIN(const QString& vin)
{
    // Stored before the branch because continuarRegla97PatternLink takes the VIN from this member,
    // not from a parameter.
    VINSelStr = vin;
    if (!vinInfo) {
        continuarRegla97PatternLink();
        return;
    }
    TGestion_VINDecoder* decoder = gestionVINDecoder();
    TGestionSeleccion* s = gestionSeleccion();
    // The VIN enters the selection before its data is looked up, so it stays there even when the
    // lookup below fails. Without a decoder its name is empty.
    auto seleccionado = std::make_shared<TVIN>(1, decoder ? decoder->obtenerSeleccion(VINSelStr) : QString());
    seleccionado->setVIN(VINSelStr);
    if (s)
        s->seleccionarVIN(seleccionado);
    QStringList datos;
    const int32_t r = decoder ? decoder->obtenerVINDATA(seleccionado->getVIN(), datos) : 0;
    const IFormularioPrincipalPtr f = formularioPrincipal();
    // Only 1 counts as found. A missing decoder gives 0 and so ends in the same error message,
    // before the host or the history hears of the VIN.
    if (r != 1) {
        if (TVentanaPrincipal* v = nafta::ventana(this))
            v->mostrarMensajeError(nafta::mensaje(QStringLiteral("Etiqueta_Informacion")),
                                   nafta::mensaje(QStringLiteral("mensaje_ErrorVIN2")), false);
        return;
    }
    TAXKorvex_Truck* form = nafta::formulario(this);
    // The host is told of the vehicle before the main form goes on, and the history entry comes
    // last. Without a host form the adapter is called with null events.
    if (TAdaptadorActiveX* a = adaptadorActiveXHost())
        a->obtenerVehiculoSelNafta(form ? form->FEvents : nullptr, false);
    if (f)
        f->RoundButton_VinClick();
    if (s)
        s->insertarSeleccionHistorialKorvex(VINSelStr, kNumeroRegistros);
}

void TFrame_SeleccionNafta::continuarRegla97PatternLink()
{
    TGestionSeleccion* s = gestionSeleccion();
    const TSeleccion sel = s ? s->obtenerSeleccion() : TSeleccion();
    const TListaPtr presentes = s ? s->obtenerDenominacionesComercialesPresentes(kTipoSistemaScanNafta) : nullptr;
    // Stops only when a model is selected and no system is present. Without a model it goes on
    // even with nothing found, and the loop below then has nothing to do.
    if (sel.ModeloSel && (!presentes || presentes->vacia())) {
        sinSistemasPresentes();
        return;
    }
    TGestion_VINDecoder* decoder = gestionVINDecoder();
    // With an empty VIN the decoder is not asked, but a TVIN without a name is still selected.
    const QString nombre = VINSelStr.isEmpty() || !decoder ? QString() : decoder->obtenerSeleccion(VINSelStr);
    auto seleccionado = std::make_shared<TVIN>(1, nombre);
    seleccionado->setVIN(VINSelStr);
    if (s) {
        s->seleccionarVIN(seleccionado);
        for (int32_t i = 0; presentes && i < presentes->numElementos(); ++i) {
            TDenominacionComercialPtr den = presentes->getElemento<TDenominacionComercial>(i);
            // Systems whose identification is already 1 keep it; the rest are identified by the
            // VIN. Of three systems with 1, 0 and 1, only the second is changed.
            if (den && den->getIdentificacion() != 1)
                s->identificarDenComercialByVIN(den, VINSelStr);
        }
    }
    // Comes last, so that the systems are loaded after the VIN has been applied to them.
    if (const IFormularioPrincipalPtr f = formularioPrincipal())
        f->cargarSistemasVSS();
}

// --- Registration.

void registrarFrame_SeleccionNafta()
{
    // Keeps a second call, for instance one made after the static initialiser below, from
    // registering the class again.
    if (!TRegistroFrames::registrada(QLatin1String(TFrame_SeleccionNafta::kClase)))
        TRegistroFrames::registrar(QLatin1String(TFrame_SeleccionNafta::kClase),
                                   [](QWidget* owner) -> TFrameBase* { return new TFrame_SeleccionNafta(owner); });
}

namespace {
// The constant exists only for its initialiser, which registers the screen before any code has to
// ask for it by name.
const bool kRegistradoNafta = [] {
    registrarFrame_SeleccionNafta();
    return true;
}();
} // namespace

} // namespace korvex
