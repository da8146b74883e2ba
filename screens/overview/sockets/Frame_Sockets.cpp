/*
 * Shows the ways to connect to the vehicle, one per page, with location, pin-out and connector
 * pictures and the instructions. cargarFrame chooses between two modes: the connections of the
 * current selection, or the direct connections for the system types marked for the system
 * overview. Either loader fills listaConexiones_ and shows its first entry; Prev and Next move
 * index_ and mostrarPagina shows the entry with the type that systemOverview_ implies. In the
 * first mode each page also selects its multiplexer code in the selection manager. The view and
 * tab methods read conexionSel_, so it must be set before they run.
 */
#include "screens/overview/sockets/Frame_Sockets.h"

#include "mainwindow/form/RegistroFrames.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/services/VentanaDiagnosis.h"
#include "screens/selection/services/FramesVentanaSeleccion.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "controls/buttons/BotonPulsable.h"
#include "controls/buttons/Unit_ImageButton.h"
#include "controls/panels/HeaderPanel.h"
#include "controls/panels/Unit_RoundPanel.h"
#include "controls/richtext/Unit_RxFormatoTexto.h"
#include "foundation/cipher/Unit_Encriptacion.h"
#include "screens/overview/displaylib/ImagenFiles.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/Conector.h"
#include "foundation/types/ConexionDirecta.h"
#include "foundation/types/DenominacionComercial.h"
#include "foundation/types/ImagenInfo.h"
#include "foundation/types/Multipuntas.h"
#include "foundation/types/TipoSistema.h"
#include "foundation/utils/RutaContenido.h"
#include "foundation/utils/Unit_Utils.h"
#include "foundation/widgets/UtilsTexto.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "platform/widgets/Image32.h"

#include <QEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolTip>

#include <algorithm>

namespace korvex {

using Unit_ImageButton::TImageButton;
using platform::TImage32;

namespace {

// Pixel measures of the layout the constructor builds. The frame size only sets the starting size
// and the width of the description; the panels have their own fixed bounds.
constexpr int kAncho = 788;
constexpr int kAlto = 421;
constexpr int kAnchoTab = 155;
constexpr int kAltoTab = 28;
constexpr int kLadoPagina = 80;
constexpr int kAltoCabecera = 27;

// Gives an empty text while there is no configuration, so the frame can be built and loaded
// without one.
QString mensaje(const char* clave)
{
    TConfiguracion* h = TConfiguracion::instancia();
    return h ? h->obtenerMensaje(QLatin1String(clave)) : QString();
}

// Gives a null picture while there is no configuration, in step with mensaje.
QImage bitmap(const char* nombre)
{
    TConfiguracion* h = TConfiguracion::instancia();
    return h ? h->obtenerBitmap(QLatin1String(nombre)) : QImage();
}

// Sized in pixels, not points, because the boxes the text must fit are laid out in fixed pixels.
QFont arial(int tam, bool negrita)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(tam);
    f.setBold(negrita);
    return f;
}

// A caption shown as it stands: "&" is no mnemonic on a button.
QString literal(const QString& texto)
{
    QString r = texto;
    // "A & B" becomes "A && B", which a button draws as "A & B".
    return r.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QLabel* nuevaEtiqueta(QWidget* padre, const char* nombre)
{
    auto* l = new QLabel(padre);
    l->setObjectName(QLatin1String(nombre));
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// With ajustar the picture is resized through a Lanczos resampler, as the small pin-out and
// connector boxes need; without it the control keeps its default scale mode.
TImage32* nuevaImagen(QWidget* padre, const char* nombre, bool ajustar)
{
    auto* i = new TImage32(padre);
    i->setObjectName(QLatin1String(nombre));
    if (ajustar) {
        i->setScaleMode(TImage32::TScaleMode::smResize);
        i->setResampler(graphics32::TResampler::lanczos(graphics32::TKernelMode::kmTableNearest, 16));
    }
    return i;
}

// Null when the connection, its direct connection or the connector is missing, so callers need
// only one test.
TConectorPtr conectorDirecto(const TConexionPtr& c)
{
    const TConexionDirectaPtr d = c ? c->getConexionDirecta() : nullptr;
    return d ? d->getConector() : nullptr;
}

} // namespace

// Builds the fixed widgets once; the loaders later fill, show and hide them. Only the page number
// labels are created and deleted with each load.
TFrame_Sockets::TFrame_Sockets(QWidget* owner) : TFrameBase(QLatin1String(kClase), owner)
{
    resize(kAncho, kAlto);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    labelDescripcion_ = new QLabel(this);
    labelDescripcion_->setObjectName(QStringLiteral("Label_Descripcion"));
    labelDescripcion_->setTextFormat(Qt::PlainText);
    labelDescripcion_->setFont(arial(14, true));
    labelDescripcion_->setGeometry(8, 4, kAncho - 16, 22);

    // The information box with the rich text, the focus sink and the instructions button.
    panelInformacion_ = new THeaderPanel(this);
    panelInformacion_->setObjectName(QStringLiteral("NxHeaderPanel_Informacion"));
    panelInformacion_->SetBounds(8, 30, 309, 114);
    rxInformacion_ = new QTextEdit(panelInformacion_);
    rxInformacion_->setObjectName(QStringLiteral("RxRichEdit_Informacion"));
    // The box is for reading only: no typing, no text selection, no keyboard focus. The scroll bar
    // is kept on permanently as the way to reach a long text.
    rxInformacion_->setReadOnly(true);
    rxInformacion_->setAcceptRichText(false);
    rxInformacion_->setFrameShape(QFrame::NoFrame);
    rxInformacion_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    rxInformacion_->setFocusPolicy(Qt::NoFocus);
    rxInformacion_->setTextInteractionFlags(Qt::NoTextInteraction);
    rxInformacion_->setFont(arial(13, false));
    // Inside the 309 x 114 panel this leaves 305 x 85 below the 27 pixel caption.
    rxInformacion_->setGeometry(2, kAltoCabecera, 309 - 4, 114 - kAltoCabecera - 2);
    editAux_ = new QLineEdit(panelInformacion_);
    editAux_->setObjectName(QStringLiteral("Edit_Aux"));
    editAux_->setGeometry(0, 0, 0, 0);
    botonInfo_ = new TImageButton(panelInformacion_);
    botonInfo_->setObjectName(QStringLiteral("RoundButton_Info"));
    botonInfo_->setStyle(Unit_ImageButton::rbImagen);
    botonInfo_->setBackground(bitmap("BTNInfo"));
    botonInfo_->resize(26, 26);
    botonInfo_->move(309 - 26 - 4, 0);
    botonInfo_->OnClick = [this](QObject*) { RoundButton_InfoClick(); };
    botonInfo_->OnMouseMove = [this](QObject*, Qt::KeyboardModifiers, int, int) { RoundButton_InfoMouseMove(); };
    botonInfo_->OnMouseLeave = [this](QObject*) { RoundButton_InfoMouseLeave(); };
    // The filter lets eventFilter draw the tooltip itself and adjust its duration.
    botonInfo_->installEventFilter(this);
    formato_ = std::make_unique<TRxFormatoTexto>();

    // The lower left box: pin-out and connector pictures behind two tabs.
    panelPinOut_ = new THeaderPanel(this);
    panelPinOut_->setObjectName(QStringLiteral("NxHeaderPanel_PinOut"));
    panelPinOut_->SetBounds(8, 150, 309, 242);
    botonPinOut_ = nuevoBotonTab(panelPinOut_, "RoundButton_PinOut");
    botonPinOut_->move(0, 0);
    botonPinOut_->OnClick = [this](QObject*) { RoundButton_PinOutClick(); };
    botonConectorDirecto_ = nuevoBotonTab(panelPinOut_, "RoundButton_ConectorDirecto");
    // One pixel less than the tab width, so neighbouring tabs share a border: the second starts at
    // 154.
    botonConectorDirecto_->move(kAnchoTab - 1, 0);
    botonConectorDirecto_->OnClick = [this](QObject*) { RoundButton_ConectorDirectoClick(); };
    labelNoPinOut_ = nuevaEtiqueta(panelPinOut_, "Label_NoPinOut");
    imagePinOut_ = nuevaImagen(panelPinOut_, "Image32_PinOut", true);
    labelNoConectorDirecto_ = nuevaEtiqueta(panelPinOut_, "Label_NoConectorDirecto");
    imageConectorDirecto_ = nuevaImagen(panelPinOut_, "Image32_ConectorDirecto", true);
    // All four share one rectangle, at (12, 29) and 284 x 213, so the tab handlers decide by
    // stacking order and visibility which one is seen.
    for (QWidget* w : std::initializer_list<QWidget*>{labelNoPinOut_, imagePinOut_, labelNoConectorDirecto_,
                                                      imageConectorDirecto_})
        w->setGeometry((309 - 284) / 2, kAltoTab + 1, 284, 213);

    // The picture tabs above the picture area, and the strip shown in their place.
    botonConnector_ = nuevoBotonTab(this, "RoundButton_Connector");
    botonConnector_->OnClick = [this](QObject*) { RoundButton_ConnectorClick(); };
    botonUniAdapter_ = nuevoBotonTab(this, "RoundButton_UniAdapter");
    botonUniAdapter_->OnClick = [this](QObject*) { RoundButton_UniAdapterClick(); };
    botonSystemImage_ = nuevoBotonTab(this, "RoundButton_SystemImage");
    botonSystemImage_->OnClick = [this](QObject*) { RoundButton_SystemImageClick(); };
    // Hidden until cargarConector or cargarMultiPin decides which tabs the connection needs.
    for (TImageButton* b : {botonConnector_, botonUniAdapter_, botonSystemImage_})
        b->setVisible(false);
    // Layout captions of the location and trade-name tabs; the adapter tab's comes from control texts.
    botonConnector_->setCaption(QStringLiteral("Connection Image"));
    botonSystemImage_->setCaption(QStringLiteral("System Image"));
    panelImagen_ = new THeaderPanel(this);
    panelImagen_->setObjectName(QStringLiteral("NxHeaderPanel_Imagen"));
    panelImagen_->SetBounds(325, 30, 460, kAltoCabecera);

    // The picture area: the location picture, the picture of the pressed tab over it, the page buttons.
    panelContImagen_ = new THeaderPanel(this);
    panelContImagen_->setObjectName(QStringLiteral("NxHeaderPanel_ContImagen"));
    // Starts at 56, one pixel inside the strip above it (30 to 57), so the two borders coincide.
    panelContImagen_->SetBounds(325, 30 + kAltoCabecera - 1, 460, 339);
    labelNoImagen_ = nuevaEtiqueta(panelContImagen_, "Label_NoImagen");
    // Keeps the width of a page button free on both sides: 460 - 160 leaves 300 pixels for the
    // text.
    labelNoImagen_->setGeometry(kLadoPagina, 0, 460 - 2 * kLadoPagina, 339);
    imageImagen_ = nuevaImagen(panelContImagen_, "Image32_Imagen", false);
    // A location picture covers the text for a missing one.
    imageImagen_->setAutoFillBackground(true);
    imageImagen_->setPalette(pal);
    imageImagen_->setGeometry(1, 1, 458, 337);
    imageInfoConector_ = nuevaImagen(panelContImagen_, "Image32_InfoConector", false);
    // The picture of the pressed tab covers the location picture.
    imageInfoConector_->setAutoFillBackground(true);
    imageInfoConector_->setPalette(pal);
    imageInfoConector_->setGeometry(1, 1, 458, 337);
    imageInfoConector_->setVisible(false);
    // Builds a page button with its normal, pressed and disabled pictures. It starts hidden, since
    // mostrarPaginas shows it only for more than one page.
    auto pagina = [this](const char* nombre, const char* n, const char* d, const char* dis) {
        auto* b = new TImageButton(panelContImagen_);
        b->setObjectName(QLatin1String(nombre));
        b->setStyle(Unit_ImageButton::rbImagen);
        b->setBackground(bitmap(n));
        b->setBackgroundDown(bitmap(d));
        b->setBackgroundDisabled(bitmap(dis));
        b->resize(kLadoPagina, kLadoPagina);
        b->setVisible(false);
        return b;
    };
    // Created after the two pictures, so Qt stacks the page buttons above them and they stay
    // reachable over a full-size picture.
    botonPrev_ = pagina("RoundButton_Prev", "BTN80Prev", "BTN80DownPrev", "BTN80DisPrev");
    botonPrev_->OnClick = [this](QObject*) { RoundButton_PrevClick(); };
    botonNext_ = pagina("RoundButton_Next", "BTN80Next", "BTN80DownNext", "BTN80DisNext");
    botonNext_->OnClick = [this](QObject*) { RoundButton_NextClick(); };

    panelEstado_ = new TRoundPanel(this);
    panelEstado_->setObjectName(QStringLiteral("RoundPanel_EstadoActual"));
    panelEstado_->setGeometry(325, 30 + kAltoCabecera + 339, 460, 30);
    panelEstado_->setVisible(false);
    // The page buttons have no position yet; this places them from the size of the picture area.
    FrameResize();
}

// Defined here, where the formatter's header is included, so that the owned object is destroyed
// with its full type known.
TFrame_Sockets::~TFrame_Sockets() = default;

// Gives the common look, size and group of a tab. The caller sets position and OnClick, since each
// tab shows a different picture.
TImageButton* TFrame_Sockets::nuevoBotonTab(QWidget* padre, const char* nombre)
{
    auto* b = new TImageButton(padre);
    b->setObjectName(QLatin1String(nombre));
    b->setStyle(Unit_ImageButton::rbImagen);
    b->setBackground(bitmap("BTN155H28"));
    b->setBackgroundDown(bitmap("BTN155H28Down"));
    b->setBackgroundDisabled(bitmap("BTN155H28Dis"));
    b->setBackgroundSelected(bitmap("BTN155H28Sel"));
    b->setGroupIndex(1);
    b->resize(kAnchoTab, kAltoTab);
    return b;
}

// --- The window.

TAXKorvex_Truck* TFrame_Sockets::formulario() const
{
    // Climbs the whole parent chain, because the form need not be the direct parent. Null when the
    // frame does not stand under one.
    for (QObject* o = parent(); o; o = o->parent())
        if (auto* f = dynamic_cast<TAXKorvex_Truck*>(o))
            return f;
    return nullptr;
}

TVentanaPrincipal* TFrame_Sockets::ventana() const
{
    return TVentanaPrincipal::de(formulario());
}

// Null when there is no window, no component of that name, or one that is no push button; the
// callers then leave out pressing it.
botones::TBotonPulsable* TFrame_Sockets::botonVentana(const char* nombre) const
{
    TVentanaPrincipal* v = ventana();
    return v ? dynamic_cast<botones::TBotonPulsable*>(v->componente(QLatin1String(nombre))) : nullptr;
}

// --- Loading.

void TFrame_Sockets::vaciar()
{
    // Both selected connections must go. If the overview one stayed, mostrarConexionSystemOverview
    // would take an equal first page for the one already shown and return without drawing it. The
    // list becomes a new empty one, not null, so the loaders can count it.
    conexionSel_.reset();
    conexionSystemOverviewSel_.reset();
    listaConexiones_ = std::make_shared<TLista>();
    index_ = 0;
}

// Answers 1, or -1 when there is nothing to show or something throws; no exception leaves this
// method.
int32_t TFrame_Sockets::cargarFrame(bool systemOverview)
{
    try {
        botonNext_->setCaption(QString());
        labelNoImagen_->setText(mensaje("Mensaje_ConectorNoDisponible") + QStringLiteral(".\r\n") +
                                mensaje("Mensaje_DescripcionPinConector") + QLatin1Char('.'));
        // Stored before loading, since mostrarPagina later uses it to choose the element type of
        // the list.
        systemOverview_ = systemOverview;
        const int32_t r = systemOverview ? cargarConexionesSystemOverview() : cargarConexiones();
        // Runs after either loader, even when that found nothing, so the tabs have captions in
        // each case.
        ajustarBotonesImagen();
        return r;
    } catch (...) {
        return -1;
    }
}

// Turns each connection into one page per location picture. A connection with three pictures gives
// three copies with the same id and codes but a different picture each; with one or none it gives
// a single copy. Work is done on copies, so the connections received keep their own location
// picture. A null list gives an empty one, and null entries are skipped.
TListaPtr TFrame_Sockets::desglosarConexiones(const TListaPtr& conexiones) const
{
    auto lista = std::make_shared<TLista>();
    if (!conexiones)
        return lista;
    for (int32_t i = 0; i < conexiones->numElementos(); ++i) {
        const TConexionPtr c = conexiones->getElemento<TConexion>(i);
        if (!c)
            continue;
        auto copia = [&c](const TImagenPtr& ubicacion) {
            auto n = std::make_shared<TConexion>(c->getId());
            n->setCodMux(c->getCodMux());
            n->setImgDetalle(c->getImgDetalle());
            n->setImgPin_out(c->getImgPin_out());
            n->setImgUbicacion(ubicacion);
            n->setConexionDirecta(c->getConexionDirecta());
            n->setMultipuntas(c->getMultipuntas());
            n->setImagenesUbicacion(c->getImagenesUbicacion());
            return n;
        };
        const TListaPtr ubicaciones = c->getImagenesUbicacion();
        const int32_t n = ubicaciones ? ubicaciones->numElementos() : 0;
        // With no location picture the copy gets a null one, so the connection still has its page
        // and shows the text for a missing picture.
        if (n < 2)
            lista->setElemento(copia(n == 1 ? ubicaciones->getElemento<TImagen>(0) : TImagenPtr()));
        else
            for (int32_t k = 0; k < n; ++k)
                lista->setElemento(copia(ubicaciones->getElemento<TImagen>(k)));
    }
    return lista;
}

// Moves connections with the priority connector to the front in two passes over the list, which
// keeps the given order within both groups. With P for the priority id, 5, P, 7 becomes P, 5, 7. A
// connection without a direct connector counts as not priority. The list must not be null.
TListaPtr TFrame_Sockets::ordenarConexiones(const TListaPtr& lista)
{
    auto r = std::make_shared<TLista>();
    for (bool primero : {true, false})
        for (int32_t i = 0; i < lista->numElementos(); ++i) {
            const TConectorPtr k = conectorDirecto(lista->getElemento<TConexion>(i));
            if ((k && k->getId() == kIdConectorPrioritario) == primero)
                r->setElemento(lista->getElemento(i));
        }
    return r;
}

// The same two passes for the overview's entries, except that an entry of another type fails the
// cast in both passes and is dropped.
TListaPtr TFrame_Sockets::ordenarConexionesSystemOverview(const TListaPtr& lista)
{
    auto r = std::make_shared<TLista>();
    for (bool primero : {true, false})
        for (int32_t i = 0; i < lista->numElementos(); ++i) {
            const auto d = lista->getElemento<TConexionDirectaSystemOverview>(i);
            if (d && (d->getIdConector() == kIdConectorPrioritario) == primero)
                r->setElemento(d);
        }
    return r;
}

// Sets up the controls around the pages for the number given. The loaders call it before showing
// the first page, because that page marks one of the labels created here.
void TFrame_Sockets::mostrarPaginas(int32_t paginas)
{
    if (paginas > 1) {
        labelDescripcion_->setText(mensaje("Mensaje_SeleccioneConector"));
        panelEstado_->setVisible(true);
        crearEtiquetasEstado();
        botonPrev_->setVisible(true);
        botonNext_->setVisible(true);
        botonPrev_->setFunctionCaption(QStringLiteral("F5"));
        botonNext_->setFunctionCaption(QStringLiteral("F6"));
    } else {
        labelDescripcion_->setText(mensaje("Mensaje_ConecteConector"));
        panelEstado_->setVisible(false);
        crearEtiquetasEstado();
        botonPrev_->setVisible(false);
        botonNext_->setVisible(false);
        // With one page or none there is nothing to choose, so the window's button panel is
        // enabled and Continue takes the focus.
        if (TVentanaPrincipal* v = ventana()) {
            v->setComponenteHabilitado(QStringLiteral("Panel_Buttons"), true);
            if (QWidget* c = v->componente(QStringLiteral("RoundButton_Continue")))
                c->setFocus(Qt::OtherFocusReason);
        }
    }
}

int32_t TFrame_Sockets::cargarConexiones()
{
    vaciar();
    TGestionSeleccion* s = gestionSeleccion();
    // Expanded before sorting, so each location page takes part in the order. Without a selection
    // manager the result is an empty list and the answer is -1 below.
    listaConexiones_ = ordenarConexiones(desglosarConexiones(s ? s->obtenerConexiones() : nullptr));
    // No connection offered: nothing is shown or stored, and the page controls stay hidden.
    if (listaConexiones_->numElementos() == 0) {
        mostrarPaginas(0);
        labelDescripcion_->setText(QString());
        return -1;
    }
    // The labels must exist before mostrarConexion, which highlights the one of the current page.
    mostrarPaginas(listaConexiones_->numElementos());
    index_ = 0;
    mostrarConexion(listaConexiones_->getElemento<TConexion>(0));
    return 1;
}

// Gathers the trade names of the marked system types and asks for the direct connections that
// serve them.
int32_t TFrame_Sockets::cargarConexionesSystemOverview()
{
    vaciar();
    TGestionSeleccion* s = gestionSeleccion();
    if (!s)
        return -1;
    TLista denominaciones;
    TVentanaPrincipal* v = ventana();
    auto* sel = v ? v->frameComo<IFrame_SeleccionSistemaVentana>(fSeleccionSistema) : nullptr;
    const TListaPtr tipos = sel ? sel->tiposSistemaMarcados() : nullptr;
    bool todos = false;
    for (int32_t i = 0; tipos && i < tipos->numElementos() && !todos; ++i) {
        const TTipoSistemaPtr t = tipos->getElemento<TTipoSistema>(i);
        if (!t)
            continue;
        // A type with id -1 stands for the whole list: names gathered so far are dropped, its own
        // are taken, and the loop ends. With 3, -1, 7 marked, the names of 3 are discarded and 7
        // is not read.
        todos = t->getId() == -1;
        if (todos)
            denominaciones = TLista();
        if (const TListaPtr dens = s->obtenerDenominacionesComerciales(t->getId()))
            for (int32_t k = 0; k < dens->numElementos(); ++k)
                denominaciones.setElemento(dens->getElemento(k));
    }
    const TListaPtr directas = s->obtenerConexionesDirectasSystemOverview(denominaciones);
    // A null answer becomes an empty list, as the sort reads its argument without a test.
    listaConexiones_ = ordenarConexionesSystemOverview(directas ? directas : std::make_shared<TLista>());
    if (listaConexiones_->numElementos() == 0) {
        mostrarPaginas(0);
        labelDescripcion_->setText(QString());
        return -1;
    }
    mostrarPaginas(listaConexiones_->numElementos());
    index_ = 0;
    mostrarConexionSystemOverview(listaConexiones_->getElemento<TConexionDirectaSystemOverview>(0));
    // This mode pages through direct connections only, so the multi-pin choice is switched off.
    s->seleccionarMultipuntas(false);
    return 1;
}

// --- Pages.

void TFrame_Sockets::mostrarConexion(const TConexionPtr& c)
{
    if (!c)
        return;
    // Set first, because the view, button and picture methods called below read the connection
    // from here.
    conexionSel_ = c;
    TGestionSeleccion* s = gestionSeleccion();
    const TConexionDirectaPtr d = c->getConexionDirecta();
    if (s) {
        // A direct connection with a code of its own takes precedence; otherwise the connection's
        // code is selected together with multi-pin.
        if (d && !d->getCodMux().isEmpty()) {
            s->seleccionarMultipuntas(false);
            s->seleccionarConexion(d->getCodMux());
        } else {
            s->seleccionarMultipuntas(true);
            s->seleccionarConexion(c->getCodMux());
        }
        // Read after the code above was selected, so that the parameters belong to this page. The
        // lines "A" and "B" give "A\r\nB\r\n"; with no parameters the window receives an empty
        // text.
        QString param;
        const TSeleccion sel = s->obtenerSeleccion();
        if (sel.paramConexion)
            for (const QString& linea : *sel.paramConexion)
                param += linea + QStringLiteral("\r\n");
        if (auto* vd = dynamic_cast<IVentanaDiagnosis*>(ventana()))
            vd->setParamMultiplxSystemScan(param);
    }
    // A page that offers both opens in the connector view; the multi-pin view opens by itself only
    // when there is no direct connection.
    if (d)
        cargarConector();
    else if (c->getMultipuntas())
        cargarMultiPin();
    cargarBotonesConexion();
    mostrarUbicacion(c->getImgUbicacion());
    mostrarImagenPinOut();
    mostrarImagenConector();
    // The view methods already pressed a lower tab, but before this page's pictures were loaded.
    // The tab handlers show or hide by whether a picture is empty, so the pressed tab is run again
    // here.
    mostrarTabInferior();
    if (numeroPaginas() > 1)
        marcarEtiquetaEstado();
}

// The lower left picture of the pressed tab in front, drawn with the page's picture.
void TFrame_Sockets::mostrarTabInferior()
{
    if (botonPinOut_->Down())
        RoundButton_PinOutClick();
    else
        RoundButton_ConectorDirectoClick();
}

void TFrame_Sockets::mostrarUbicacion(const TImagenPtr& imagen)
{
    // An unreadable or missing picture hides the control, which uncovers the label with the text
    // for a missing one.
    const QImage img = leerImagen(imagen);
    imageImagen_->setImagen(img);
    imageImagen_->setVisible(!img.isNull());
}

void TFrame_Sockets::mostrarConexionSystemOverview(const TConexionDirectaSystemOverviewPtr& d)
{
    // Nothing is redrawn for a null entry or for the connection already on show; vaciar clears the
    // remembered one so that a new load draws its first page.
    if (!d || (conexionSystemOverviewSel_ && conexionSystemOverviewSel_->getIdConexion() == d->getIdConexion()))
        return;
    conexionSystemOverviewSel_ = d;
    cargarConectorSystemOverview(d);
    mostrarUbicacion(d->getImgUbicacion());
    // Pictures are passed directly, because mostrarImagenPinOut and mostrarImagenConector read
    // conexionSel_, which vaciar left empty for this mode.
    mostrarImagen(imagePinOut_, labelNoPinOut_, d->getImgPin_out());
    mostrarImagen(imageConectorDirecto_, labelNoConectorDirecto_, d->getConector() ? d->getConector()->getImagen()
                                                                                    : TImagenPtr());
    mostrarTabInferior();
    if (numeroPaginas() > 1)
        marcarEtiquetaEstado();
}

void TFrame_Sockets::cargarConectorSystemOverview(const TConexionDirectaSystemOverviewPtr& d)
{
    // The handlers of these tabs read conexionSel_, which is empty in this mode, so the plain
    // strip takes their place.
    for (TImageButton* b : {botonConnector_, botonUniAdapter_, botonSystemImage_})
        b->setVisible(false);
    panelImagen_->setVisible(true);
    panelInformacion_->setCaption(mensaje("Etiqueta_Conector"));
    // The tooltip also serves as the store of the instructions: RoundButton_InfoClick reads them
    // back from it.
    botonInfo_->setToolTip(d->getInstrucciones());
    botonInfo_->setVisible(true);
    escribirInformacion(d->getNombreConector() + QStringLiteral("\r\n"));
    imageInfoConector_->setVisible(false);
    RoundButton_ConectorDirectoClick();
}

void TFrame_Sockets::mostrarPagina()
{
    // The paging buttons can be called without a loaded list, hence the test before index_ is
    // used.
    if (!listaConexiones_ || listaConexiones_->numElementos() == 0)
        return;
    if (systemOverview_)
        mostrarConexionSystemOverview(listaConexiones_->getElemento<TConexionDirectaSystemOverview>(index_));
    else
        mostrarConexion(listaConexiones_->getElemento<TConexion>(index_));
}

void TFrame_Sockets::RoundButton_NextClick()
{
    const int32_t n = numeroPaginas();
    if (n == 0)
        return;
    // Wraps from the last page to the first: with 3 pages, index 2 goes to 0. marcarEtiquetaEstado
    // disables the button on the last page, so the wrap matters to a direct call of this method.
    index_ = index_ + 1 < n ? index_ + 1 : 0;
    mostrarPagina();
}

void TFrame_Sockets::RoundButton_PrevClick()
{
    const int32_t n = numeroPaginas();
    if (n == 0)
        return;
    // The mirror of Next: with 3 pages, index 0 goes to 2.
    index_ = index_ > 0 ? index_ - 1 : n - 1;
    mostrarPagina();
}

int32_t TFrame_Sockets::getIdConectorSystemOverview() const
{
    return conexionSystemOverviewSel_ ? conexionSystemOverviewSel_->getIdConector() : -1;
}

// --- Connector and multi-pin views.

void TFrame_Sockets::escribirInformacion(const QString& texto)
{
    // The editor is emptied before writing, so the previous page's text does not remain above the
    // new one.
    formato_->establecerEditor(rxInformacion_);
    formato_->limpiarEditor();
    formato_->escribirTexto(texto, QStringLiteral("Arial"), false, false, 3, 13, 2, 1);
    // A text longer than the box is read from its beginning; the scroll bar reaches the rest.
    rxInformacion_->moveCursor(QTextCursor::Start);
    rxInformacion_->verticalScrollBar()->setValue(0);
}

bool TFrame_Sockets::tieneImagenInfoDenComercial() const
{
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    // An image id of 0 means that the trade name has no system picture.
    return sel.DenComercialSel && sel.DenComercialSel->getIdImagenInfo() != 0;
}

void TFrame_Sockets::pulsar(TImageButton* b)
{
    b->setDown(true);
}

// Shows the direct connection of the current page. It runs both while a page is drawn and when the
// window's connector button asks for it, so it selects the code itself. Answers -1 and leaves the
// view as it was when the page has no direct connection.
int32_t TFrame_Sockets::cargarConector()
{
    try {
        const TConexionPtr c = conexionSel_;
        const TConexionDirectaPtr d = c ? c->getConexionDirecta() : nullptr;
        if (!d)
            return -1;
        botonUniAdapter_->setVisible(false);
        // With a system picture there are two pictures to choose from, so tabs are shown; without
        // one only the location remains and the strip replaces the tabs.
        if (tieneImagenInfoDenComercial()) {
            botonConnector_->setVisible(true);
            botonConnector_->setEnabled(true);
            pulsar(botonConnector_);
            botonSystemImage_->setVisible(true);
            panelImagen_->setVisible(false);
        } else {
            botonConnector_->setVisible(false);
            botonSystemImage_->setVisible(false);
            panelImagen_->setVisible(true);
        }
        // Must follow the visibility changes above, since the place of the system tab depends on
        // whether the adapter tab is shown.
        colocarBotonesImagen();
        panelInformacion_->setCaption(mensaje("Etiqueta_Conector"));
        botonInfo_->setToolTip(d->getInstrucciones());
        botonInfo_->setVisible(true);
        QString texto = d->getConector() ? d->getConector()->getNombre() : QString();
        // The page can also be connected by multi-pin, so a note about it follows the connector
        // name after an empty line.
        if (c->getMultipuntas())
            texto += QStringLiteral("\r\n\r\n") + mensaje("Mensaje_InformacionMultipuntas");
        escribirInformacion(texto);
        if (botones::TBotonPulsable* b = botonVentana("RoundButton_Connector"))
            b->setDown(true);
        // Takes away the picture of the pressed tab and so uncovers the location picture beneath
        // it.
        imageInfoConector_->setVisible(false);
        // Selected again because the user may come back from the multi-pin view of the same page,
        // which selected the other code.
        if (TGestionSeleccion* s = gestionSeleccion()) {
            s->seleccionarMultipuntas(false);
            s->seleccionarConexion(d->getCodMux());
        }
        RoundButton_ConectorDirectoClick();
        return 1;
    } catch (...) {
        return -1;
    }
}

// The counterpart of cargarConector for the multi-pin adapter, with the connection's own code in
// place of the direct one. Answers -1 without changing anything when the page has no multi-pin
// data.
int32_t TFrame_Sockets::cargarMultiPin()
{
    try {
        const TConexionPtr c = conexionSel_;
        if (!c || !c->getMultipuntas())
            return -1;
        panelInformacion_->setCaption(mensaje("Etiqueta_UNIAdapter"));
        // The adapter's instructions are written in the box itself, so the button for them is not
        // needed.
        botonInfo_->setVisible(false);
        escribirInformacion(c->getMultipuntas()->getInstrucciones());
        if (botones::TBotonPulsable* b = botonVentana("RoundButton_MultiPin"))
            b->setDown(true);
        imageInfoConector_->setImagen(leerImagen(c->getImgDetalle()));
        imageInfoConector_->setVisible(true);
        if (TGestionSeleccion* s = gestionSeleccion()) {
            s->seleccionarMultipuntas(true);
            s->seleccionarConexion(c->getCodMux());
        }
        botonConnector_->setVisible(true);
        botonUniAdapter_->setVisible(true);
        panelImagen_->setVisible(false);
        // Without a direct connection the location tab is the way to see where to connect: it is
        // enabled, pressed, and its picture replaces the detail picture set above. With a direct
        // connection, or with no location picture, the adapter tab is pressed and the location tab
        // disabled.
        if (!c->getConexionDirecta() && c->getImgUbicacion()) {
            botonConnector_->setEnabled(true);
            pulsar(botonConnector_);
            imageInfoConector_->setImagen(leerImagen(c->getImgUbicacion()));
        } else {
            botonConnector_->setEnabled(false);
            pulsar(botonUniAdapter_);
        }
        // Set before colocarBotonesImagen, in keeping with the order in cargarConector.
        botonSystemImage_->setVisible(tieneImagenInfoDenComercial());
        colocarBotonesImagen();
        RoundButton_PinOutClick();
        return 1;
    } catch (...) {
        return -1;
    }
}

// The window's two buttons appear or vanish together and are enabled one by one. A page with
// multi-pin only shows both, with the connector button disabled. Answers -1 only when there is no
// window.
int32_t TFrame_Sockets::cargarBotonesConexion()
{
    TVentanaPrincipal* v = ventana();
    if (!v)
        return -1;
    const TConexionPtr c = conexionSel_;
    const bool directa = c && c->getConexionDirecta();
    const bool multi = c && c->getMultipuntas();
    const bool alguna = directa || multi;
    v->setComponenteVisible(QStringLiteral("RoundButton_Connector"), alguna);
    v->setComponenteVisible(QStringLiteral("RoundButton_MultiPin"), alguna);
    if (alguna) {
        v->setComponenteHabilitado(QStringLiteral("RoundButton_Connector"), directa);
        v->setComponenteHabilitado(QStringLiteral("RoundButton_MultiPin"), multi);
    }
    return 1;
}

// --- Pictures.

QImage TFrame_Sockets::leerImagen(const QString& nombre)
{
    // The stored name is resolved inside the installation's "Files" folder; a name that leaves it reads
    // as no picture.
    return displaylib::leerImagenFiles(nombre);
}

int32_t TFrame_Sockets::mostrarImagen(TImage32* control, QLabel* etiqueta, const TImagenPtr& imagen)
{
    try {
        // The text is set whenever there is no picture, but the answer is -1 only when one was
        // named and could not be read; a null reference is a normal case and answers 1.
        const QImage img = leerImagen(imagen);
        control->setImagen(img);
        if (!img.isNull()) {
            etiqueta->setText(QString());
        } else {
            etiqueta->setText(mensaje("Mensaje_Informativo_NoInfo3"));
        }
        return imagen && img.isNull() ? -1 : 1;
    } catch (...) {
        return -1;
    }
}

// Null without a current connection, in which case the control is emptied and the text appears.
int32_t TFrame_Sockets::mostrarImagenPinOut()
{
    return mostrarImagen(imagePinOut_, labelNoPinOut_, conexionSel_ ? conexionSel_->getImgPin_out() : nullptr);
}

int32_t TFrame_Sockets::mostrarImagenConector()
{
    // The connector picture belongs to the direct connection, so a page with multi-pin only gets
    // the text instead.
    const TConectorPtr k = conectorDirecto(conexionSel_);
    return mostrarImagen(imageConectorDirecto_, labelNoConectorDirecto_, k ? k->getImagen() : nullptr);
}

// --- Tabs.

void TFrame_Sockets::RoundButton_ConnectorClick()
{
    const TImagenPtr u = conexionSel_ ? conexionSel_->getImgUbicacion() : nullptr;
    const QImage img = leerImagen(u);
    imageInfoConector_->setImagen(img);
    // When the location cannot be read the covering picture is hidden, so that an earlier tab's
    // picture does not stay under this tab's name.
    imageInfoConector_->setVisible(!img.isNull());
    pulsar(botonConnector_);
}

void TFrame_Sockets::RoundButton_UniAdapterClick()
{
    const QImage img = leerImagen(conexionSel_ ? conexionSel_->getImgDetalle() : nullptr);
    // A detail picture that is named but unreadable leaves the previous tab and picture in place.
    // When none is named, the covering picture is hidden and the tab is pressed all the same.
    if (img.isNull() && conexionSel_ && conexionSel_->getImgDetalle())
        return;
    imageInfoConector_->setImagen(img);
    imageInfoConector_->setVisible(!img.isNull());
    pulsar(botonUniAdapter_);
}

void TFrame_Sockets::RoundButton_SystemImageClick()
{
    // The selection is read at the moment of the click. The tab is pressed only once its picture
    // has been read; at each earlier exit the former tab and picture stay.
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    TGestionSeleccion* s = gestionSeleccion();
    if (!s || !sel.DenComercialSel)
        return;
    const TImagenInfoPtr info = s->obtenerImagenInfoDenominacionComercial(sel.DenComercialSel->getIdImagenInfo());
    const QImage img = info ? leerImagen(info->getRuta()) : QImage();
    if (img.isNull())
        return;
    imageInfoConector_->setImagen(img);
    imageInfoConector_->setVisible(true);
    pulsar(botonSystemImage_);
}

void TFrame_Sockets::RoundButton_PinOutClick()
{
    // The label is raised first and the picture over it, so the picture covers the text when there
    // is one. The connector's pair shares the same rectangle and is hidden.
    labelNoPinOut_->raise();
    if (!imagePinOut_->Empty())
        imagePinOut_->raise();
    imagePinOut_->setVisible(!imagePinOut_->Empty());
    labelNoPinOut_->setVisible(true);
    imageConectorDirecto_->setVisible(false);
    labelNoConectorDirecto_->setVisible(false);
    pulsar(botonPinOut_);
}

void TFrame_Sockets::RoundButton_ConectorDirectoClick()
{
    // Same order as in RoundButton_PinOutClick, with the two pairs exchanged.
    labelNoConectorDirecto_->raise();
    if (!imageConectorDirecto_->Empty())
        imageConectorDirecto_->raise();
    imageConectorDirecto_->setVisible(!imageConectorDirecto_->Empty());
    labelNoConectorDirecto_->setVisible(true);
    imagePinOut_->setVisible(false);
    labelNoPinOut_->setVisible(false);
    pulsar(botonConectorDirecto_);
}

// --- Information button.

void TFrame_Sockets::RoundButton_InfoClick()
{
    // The tooltip holds the instructions of the current page, as set by the connector views.
    if (auto* vd = dynamic_cast<IVentanaDiagnosis*>(ventana()))
        vd->cargarInfo(botonInfo_->toolTip());
}

void TFrame_Sockets::RoundButton_InfoMouseMove()
{
    // Mouse moves arrive repeatedly; only the first saves the normal duration. Without the flag
    // the second move would save kTiempoHintInfo as the value to restore.
    if (!sobreInfo_) {
        sobreInfo_ = true;
        timeHint_ = botonInfo_->toolTipDuration();
        botonInfo_->setToolTipDuration(kTiempoHintInfo);
    }
}

void TFrame_Sockets::RoundButton_InfoMouseLeave()
{
    // Restores the duration only if it was replaced, so a leave without an earlier enter does not
    // write an unset value.
    if (sobreInfo_) {
        sobreInfo_ = false;
        botonInfo_->setToolTipDuration(timeHint_);
    }
}

bool TFrame_Sockets::eventFilter(QObject* o, QEvent* e)
{
    if (o == botonInfo_) {
        // The tooltip event is treated like a move so that the longer-lived duration is already
        // set when showText reads it below.
        if (e->type() == QEvent::Enter || e->type() == QEvent::ToolTip)
            RoundButton_InfoMouseMove();
        else if (e->type() == QEvent::Leave)
            RoundButton_InfoMouseLeave();
        // The instructions come from stored data: shown as plain text, wrapped, never read as markup.
        if (e->type() == QEvent::ToolTip && !botonInfo_->toolTip().isEmpty()) {
            QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(),
                               Qt::convertFromPlainText(botonInfo_->toolTip(), Qt::WhiteSpaceNormal), botonInfo_,
                               QRect(), botonInfo_->toolTipDuration());
            // Ends the event here; otherwise Qt would go on to show its own tooltip for the
            // button.
            return true;
        }
    }
    return TFrameBase::eventFilter(o, e);
}

// --- Layout.

void TFrame_Sockets::ajustarBotonesImagen()
{
    QFont fuente = botonConnector_->Font().font;
    bool ajuste = botonConnector_->WordWrap();
    // Qt answers -1 for the pixel size of a font given in points; 13 is then the starting size.
    int tam = fuente.pixelSize() > 0 ? fuente.pixelSize() : 13;
    // Captions are set before measuring, as the loop below reads them back from the buttons.
    botonPinOut_->setCaption(literal(mensaje("Descripcion_ImgPin_Out")));
    botonConectorDirecto_->setCaption(literal(mensaje("mensaje_ConectorDirecto")));
    botonUniAdapter_->setCaption(literal(mensaje("Descripcion_ImgPin_Out") + QLatin1Char(' ') +
                                         mensaje("Etiqueta_UNIAdapter")));
    for (TImageButton* b : {botonUniAdapter_, botonConnector_, botonSystemImage_}) {
        const auto& m = b->InnerMargins();
        const int ancho = b->width() - m.Left() - m.Right();
        const int alto = b->height() - m.Top() - m.Bottom();
        const QString texto = b->Caption();
        // Shrinks until the widest line and the wrapped height fit inside the margins, or the
        // minimum size is reached. tam carries over from button to button and only falls: if the
        // first needs 11 and the next would fit at 12, all three get 11. One step down also turns
        // on word wrap for all.
        for (;;) {
            fuente.setPixelSize(tam);
            const bool cabe = TUtilsTexto::anchoMaximoLineas(fuente, texto) <= ancho &&
                              TUtilsTexto::numeroLineasAjustado(fuente, std::max(1, ancho), texto) *
                                      TUtilsTexto::altoTexto(fuente) <= alto;
            if (cabe || tam <= kTamanoMinimoAjuste)
                break;
            --tam;
            ajuste = true;
        }
    }
    fuente.setPixelSize(tam);
    // The selected font gets the same size as the normal one, so a caption does not change size
    // when its tab is pressed.
    for (TImageButton* b : {botonUniAdapter_, botonConnector_, botonSystemImage_}) {
        Unit_ImageButton::TFont f = b->Font();
        f.font = fuente;
        b->setFont(f);
        Unit_ImageButton::TFont s = b->SelectedFont();
        s.font = fuente;
        b->setSelectedFont(s);
        b->setWordWrap(ajuste);
    }
}

void TFrame_Sockets::colocarBotonesImagen()
{
    const int top = panelInformacion_->y();
    const int left = panelContImagen_->x();
    botonConnector_->move(left, top);
    int siguiente = left + kAnchoTab - 1;
    // isVisibleTo asks whether the tab would show with the frame, so the layout is also right
    // while the frame itself is hidden. From x = 325 the tabs stand at 325, 479 and 633; without
    // the adapter tab the system tab moves up to 479.
    if (botonUniAdapter_->isVisibleTo(this)) {
        botonUniAdapter_->move(siguiente, top);
        siguiente += kAnchoTab - 1;
    }
    botonSystemImage_->move(siguiente, top);
}

void TFrame_Sockets::crearEtiquetasEstado()
{
    // Old labels go first: the new ones reuse the names "Label0", "Label1" and so on, by which
    // etiquetasEstado finds them.
    for (QLabel* l : etiquetasEstado())
        delete l;
    // A single page needs no numbers, so it creates no labels.
    const int32_t n = numeroPaginas() > 1 ? numeroPaginas() : 0;
    for (int32_t i = 0; i < n; ++i) {
        auto* l = new QLabel(panelEstado_);
        l->setObjectName(QStringLiteral("Label%1").arg(i));
        l->setTextFormat(Qt::PlainText);
        l->setFont(arial(12, true));
        l->setAlignment(Qt::AlignCenter);
        l->setText(QString::number(i + 1));
        l->setStyleSheet(QStringLiteral("color: black"));
        // Qt does not show a child added to a parent that is already visible, hence the explicit
        // call.
        l->show();
    }
    colocarEtiquetasEstado();
}

std::vector<QLabel*> TFrame_Sockets::etiquetasEstado() const
{
    std::vector<QLabel*> r;
    // Stops at the first missing number, so the names must run from 0 without a gap. The order of
    // the result is the page order.
    for (int32_t i = 0;; ++i) {
        auto* l = panelEstado_->findChild<QLabel*>(QStringLiteral("Label%1").arg(i), Qt::FindDirectChildrenOnly);
        if (!l)
            break;
        r.push_back(l);
    }
    return r;
}

void TFrame_Sockets::colocarEtiquetasEstado()
{
    panelEstado_->resize(panelContImagen_->width(), panelEstado_->height());
    const std::vector<QLabel*> etiquetas = etiquetasEstado();
    const int n = int(etiquetas.size());
    // Centres n labels of 19 pixels with gaps of 9, which gives the step of 28 below. Three labels
    // in 460 pixels take 75, so they start at 192, 220 and 248.
    int left = (panelEstado_->width() - 19 * n - 9 * (n - 1)) / 2;
    for (QLabel* l : etiquetas) {
        l->setGeometry(left, 0, 19, 30);
        left += 28;
    }
}

// Enlarges the number of the current page and shrinks the others. Called for each new page when
// there is more than one.
void TFrame_Sockets::marcarEtiquetaEstado()
{
    const std::vector<QLabel*> etiquetas = etiquetasEstado();
    for (int i = 0; i < int(etiquetas.size()); ++i) {
        QFont f = etiquetas[size_t(i)]->font();
        f.setPixelSize(i == index_ ? 20 : 11);
        etiquetas[size_t(i)]->setFont(f);
        etiquetas[size_t(i)]->resize(i == index_ ? 24 : 19, 30);
    }
    colocarEtiquetasEstado();
    // Marks the ends of the list: on the first of three pages Prev is disabled and Next enabled,
    // on the last the reverse.
    botonPrev_->setEnabled(index_ > 0);
    botonNext_->setEnabled(index_ + 1 < numeroPaginas());
}

void TFrame_Sockets::FrameResize()
{
    // Centres the page buttons vertically at the two edges of the picture area: at 460 x 339 they
    // stand at y = 129, with Next at x = 380.
    const int top = (panelContImagen_->height() - kLadoPagina) / 2;
    botonNext_->move(panelContImagen_->width() - kLadoPagina, top);
    botonPrev_->move(0, top);
    colocarEtiquetasEstado();
}

void TFrame_Sockets::resizeEvent(QResizeEvent* e)
{
    // Only the page buttons and number labels are placed again, from the size of the picture area;
    // the panels keep their bounds.
    TFrameBase::resizeEvent(e);
    FrameResize();
}

// --- Registration.

void registrarFrame_Sockets()
{
    // Registers the class only if it is not yet known, so the function may be called more than
    // once.
    if (!TRegistroFrames::registrada(QLatin1String(TFrame_Sockets::kClase)))
        TRegistroFrames::registrar(QLatin1String(TFrame_Sockets::kClase),
                                   [](QWidget* owner) -> TFrameBase* { return new TFrame_Sockets(owner); });
}

namespace {
// Runs the registration during static initialisation, before any explicit call is needed.
const bool kRegistrado = [] {
    registrarFrame_Sockets();
    return true;
}();
} // namespace

} // namespace korvex
