/*
 * Shows the live values of a diagnosis function and passes Continue and Back on to the
 * communication side. The constructor builds the panels once; a layout code then decides which are
 * hidden, and each reply either builds the values or refreshes them, as grid rows, value panels or
 * instruments. existenPaneles_ and the row count tell building from refreshing, and
 * resetearFrame() returns both to the start, so it must run before a different set of values is
 * loaded. Most actions split into a classic and a runtime road, decided anew by clasica().
 */
#include "screens/diagnosis/consultarvalores/Frame_ConsultarValores.h"

#include "screens/diagnosis/medirvalores/ApoyoDiagnosis.h"
#include "screens/overview/displaylib/Unit_PanelInstrumentosVirtuales.h"
#include "screens/overview/displaylib/Unit_PanelesValores.h"

#include "mainwindow/callbacks/CallbacksVentana.h"
#include "mainwindow/form/RegistroFrames.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/bar/Botonera.h"
#include "mainwindow/services/FormularioPrincipal.h"

#include "communication/errors/ErrorComunicacion.h"
#include "communication/facade/FComunicacion.h"
#include "communication/wait/GestionEspera.h"
#include "controls/buttons/Unit_ImageButton.h"
#include "controls/grids/Unit_AdvListGrid.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "controls/panels/HeaderPanel.h"
#include "controls/panels/Unit_RoundPanel.h"
#include "platform/widgets/Image32.h"
#include "engine/entities/Coleccion.h"
#include "engine/facade/Unit_FDiagDATA_COM.h"
#include "foundation/log/GestionLog.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/Sistema.h"
#include "foundation/widgets/UtilsTexto.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "mainwindow/panels/PanelesVentana.h"
#include "techinfo/services/GestionAyuda.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSaveFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>

#include <exception>

namespace korvex {

using Unit_ImageButton::TImageButton;
using namespace consultarvalores;

namespace {

// The order is fixed: bloquear() uses positions 0 and 1 as Continue and Back and 2 and 3 as Help
// and Switch, and estadoBotones_ follows the same positions.
constexpr const char* kBotonesBloqueoCV[] = {"RoundButton_Continue", "RoundButton_Back", "RoundButton_Help",
                                           "ImageButton_Switch"};

forms::TPanel* panelNuevoCV(QWidget* padre, const char* nombre, uint32_t color)
{
    auto* p = new forms::TPanel(padre);
    p->setObjectName(QLatin1String(nombre));
    p->setColor(color);
    return p;
}

THeaderPanel* headerNuevoCV(QWidget* padre, const char* nombre, const TInforAplicacion& info)
{
    auto* h = new THeaderPanel(padre);
    h->setObjectName(QLatin1String(nombre));
    h->setBorderColor(info.colorGray60);
    h->setHeaderColor(info.colorGray30);
    h->setIndent(5);
    h->setFont(forms::fuentePixeles(QStringLiteral("Arial"), 17));
    h->setHeaderFont(forms::fuentePixeles(QStringLiteral("Arial"), 17, true));
    forms::setAnchors(h, forms::akLeft | forms::akTop | forms::akRight | forms::akBottom);
    return h;
}

// A top section 114 pixels high: its panel, the header panel 5 pixels inside it and the content panel.
struct TSeccionCV {
    forms::TPanel* panel;
    THeaderPanel* header;
    forms::TPanel* contenido;
};

TSeccionCV seccionCV(QWidget* frame, const char* panel, const char* header, const char* contenido,
                     const TInforAplicacion& info)
{
    TSeccionCV r;
    r.panel = panelNuevoCV(frame, panel, uint32_t(info.color));
    r.panel->setGeometry(0, 0, frame->width(), TFrame_ConsultarValores::kAltoProcesando);
    forms::setAlign(r.panel, forms::alTop);
    r.header = headerNuevoCV(r.panel, header, info);
    // The heights follow from each other: 114 less 5 pixels above and below gives the header's
    // 104, and a line of 1 pixel on both sides leaves 102 for the content.
    r.header->setGeometry(5, 5, frame->width() - 10, 104);
    r.contenido = panelNuevoCV(r.header, contenido, uint32_t(info.colorGray20));
    r.contenido->setGeometry(1, 1, r.header->width() - 2, 102);
    forms::setAlign(r.contenido, forms::alClient);
    return r;
}

// A word-wrapped bold text of the screen, left-aligned and centred vertically, anchored left, top, right.
QLabel* textoCV(QWidget* padre, const char* nombre, const QRect& r)
{
    auto* l = new QLabel(padre);
    l->setObjectName(QLatin1String(nombre));
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    l->setFont(forms::fuentePixeles(QStringLiteral("Arial"), 17, true));
    l->setGeometry(r);
    forms::setAnchors(l, forms::akLeft | forms::akTop | forms::akRight);
    return l;
}

} // namespace

// Widgets are built before they are arranged, and the frame's own resize handler is connected
// last, because FrameResize() reads nearly all of them. The children belong to their Qt parents,
// so the pointers kept in members are not deleted by hand, except for the value panels that
// resetearFrame() replaces.
TFrame_ConsultarValores::TFrame_ConsultarValores(QWidget* owner) : TFrameBase(QLatin1String(kClase), owner)
{
    resize(784, 430);
    const TInforAplicacion info = diagnosis::inforAplicacion();
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, forms::colorVcl(uint32_t(info.color)));
    setPalette(pal);
    forms::setAlign(this, forms::alClient);

    // Top panels in their stacking order, then the values, the option buttons at the bottom.
    const TSeccionCV edicion = seccionCV(this, "Panel_Edicion", "NxHeaderPanel_Edicion", "Panel_ContEdicion", info);
    panelEdicion_ = edicion.panel;
    headerEdicion_ = edicion.header;
    panelContEdicion_ = edicion.contenido;
    labelTextoEdicion_ = textoCV(panelContEdicion_, "Label_TextoEdicion", QRect(6, 6, 760, 45));
    labelTextoEdicion_->setText(QStringLiteral("Insert a value and push Continue button"));
    panelEdit_ = panelNuevoCV(panelContEdicion_, "Panel_Edit", 0xFFFFFF);
    panelEdit_->setGeometry(11, 56, 750, 35);
    editEdicion_ = new QLineEdit(panelEdit_);
    editEdicion_->setObjectName(QStringLiteral("Edit_Edicion"));
    editEdicion_->setFrame(false);
    editEdicion_->setFont(forms::fuentePixeles(QStringLiteral("Arial"), 17));
    editEdicion_->setMaxLength(40);
    editEdicion_->setGeometry(5, 8, 740, 27);
    forms::gestionarDisposicion(panelContEdicion_);
    forms::gestionarDisposicion(headerEdicion_);
    forms::gestionarDisposicion(panelEdicion_);

    panelMensaje_ = panelNuevoCV(this, "Panel_MensajeInformativo", uint32_t(info.color));
    panelMensaje_->setGeometry(0, 0, width(), kAltoMensaje);
    forms::setAlign(panelMensaje_, forms::alTop);
    headerMensaje_ = headerNuevoCV(panelMensaje_, "NxHeaderPanel_Mensaje", info);
    headerMensaje_->setHeaderColor(12895428);
    headerMensaje_->setGeometry(5, 5, width() - 10, kAltoMensaje - 10);
    editAux_ = new QLineEdit(headerMensaje_);
    editAux_->setObjectName(QStringLiteral("Edit_Aux"));
    editAux_->setGeometry(8, 32, 121, 27);
    editAux_->setFocusPolicy(Qt::ClickFocus);
    richEdit_ = new QTextEdit(headerMensaje_);
    richEdit_->setObjectName(QStringLiteral("RichEdit_Mensaje"));
    richEdit_->setReadOnly(true);
    richEdit_->setAcceptRichText(false);
    richEdit_->setFrameShape(QFrame::NoFrame);
    richEdit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    richEdit_->setFocusPolicy(Qt::NoFocus);
    richEdit_->setGeometry(0, 0, headerMensaje_->width(), headerMensaje_->height());
    // The rectangle set before is just a start: with client alignment the text box takes the whole
    // header panel whenever it is arranged.
    forms::setAlign(richEdit_, forms::alClient);
    forms::gestionarDisposicion(headerMensaje_);
    forms::gestionarDisposicion(panelMensaje_);
    // The formatter writes into this text box; the methods that write a message set the same
    // editor again before using it.
    formato_.establecerEditor(richEdit_);

    panelTabla_ = panelNuevoCV(this, "Panel_Tabla", uint32_t(info.color));
    panelTabla_->setGeometry(0, 0, width(), 96);
    forms::setAlign(panelTabla_, forms::alTop);
    headerTabla_ = headerNuevoCV(panelTabla_, "NxHeaderPanel_Tabla", info);
    headerTabla_->setHeaderColor(12895428);
    headerTabla_->setGeometry(5, 5, width() - 10, 86);
    gridTabla_ = new TListGridSimple(headerTabla_);
    gridTabla_->setObjectName(QStringLiteral("ListGridSimple_Tabla"));
    gridTabla_->setDefaultRowHeight(30);
    gridTabla_->setColor(0xFFFFFF);
    gridTabla_->setColorOther(info.colorGray20);
    gridTabla_->setGridColor(info.colorGray20);
    gridTabla_->OnClick = [this](TDiagnosisCustomGrid*) { ListGridSimple_TablaClick(); };
    forms::setAlign(gridTabla_, forms::alClient);
    forms::gestionarDisposicion(headerTabla_);
    forms::gestionarDisposicion(panelTabla_);

    const TSeccionCV procesando = seccionCV(this, "Panel_Procesando", "NxHeaderPanel1", "Panel_ContProcesando", info);
    panelProcesando_ = procesando.panel;
    headerProcesando_ = procesando.header;
    panelContProcesando_ = procesando.contenido;
    labelProcesando_ = textoCV(panelContProcesando_, "Label_TextoProcesando", QRect(120, 6, 646, 90));
    animador_ = new QLabel(panelContProcesando_);
    animador_->setObjectName(QStringLiteral("RxGIFAnimator"));
    animador_->setGeometry(10, 1, 100, 100);
    animador_->setAlignment(Qt::AlignCenter);
    forms::gestionarDisposicion(panelContProcesando_);
    forms::gestionarDisposicion(headerProcesando_);
    forms::gestionarDisposicion(panelProcesando_);

    panelValores_ = panelNuevoCV(this, "Panel_Valores", uint32_t(info.color));
    forms::setAlign(panelValores_, forms::alClient);
    headerValores_ = headerNuevoCV(panelValores_, "NxHeaderPanel_Valores", info);
    scrollValores_ = new QScrollArea(headerValores_);
    scrollValores_->setObjectName(QStringLiteral("ScrollBox_Valores"));
    scrollValores_->setFrameShape(QFrame::NoFrame);
    scrollValores_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area does not size its content, so the code must do it: anchoContenedor() gives
    // the width and the builders the height.
    scrollValores_->setWidgetResizable(false);
    // Created without a parent because setWidget() hands it to the scroll area, which owns it from
    // then on. Its starting height of 0 means that there is nothing to show, which valores() and
    // instrumentos() test before they make the values visible.
    panelContValores_ = panelNuevoCV(nullptr, "Panel_ContValores", uint32_t(info.color));
    panelContValores_->resize(700, 0);
    scrollValores_->setWidget(panelContValores_);
    // The grid and the scroll area share one rectangle inside the header, so a builder shows one
    // and hides the other.
    gridValores_ = new TAdvListGrid(headerValores_);
    gridValores_->setObjectName(QStringLiteral("AdvListGrid_Valores"));
    gridMedidos_ = new TAdvListGrid(headerValores_);
    gridMedidos_->setObjectName(QStringLiteral("AdvListGrid_Medidos"));
    gridMedidos_->setGeometry(1, 1, 772, 150);
    roundInstrumentos_ = new TRoundPanel(headerValores_);
    roundInstrumentos_->setObjectName(QStringLiteral("RoundPanel_Instrumentos"));
    roundInstrumentos_->setVisible(false);
    // Both grids get the same look and columns. The one fixed row holds the headings, and the data
    // rows are counted from 1 in the loops of this class.
    for (TAdvListGrid* g : {gridValores_, gridMedidos_}) {
        configurarEstiloGridValores(*g);
        g->setFixedRows(1);
        anadirColumnasMedidos(*g);
    }
    gridValores_->OnClickButton = [this](QObject*, TObject*, int32_t c, int32_t f) { AdvListGrid_ValoresClickButton(c, f); };
    gridValores_->setVisible(false);
    forms::gestionarDisposicion(headerValores_, [this] { NxHeaderPanel_ValoresResize(); });
    forms::gestionarDisposicion(panelValores_);

    panelBotones_ = panelNuevoCV(this, "Panel_BotonesInteractivos", uint32_t(info.color));
    panelBotones_->setGeometry(0, 0, width(), 40);
    forms::setAlign(panelBotones_, forms::alBottom);
    const int32_t lefts[] = {5, 142, 278, 611};
    for (int k = 0; k < 4; ++k) {
        auto* b = new TImageButton(panelBotones_);
        b->setObjectName(QStringLiteral("RoundButton_Opc%1").arg(k + 1));
        b->setStyle(Unit_ImageButton::rbImagen);
        b->setCaption(QStringLiteral("Opc%1").arg(k + 1));
        b->setGeometry(lefts[k], 4, 168, 31);
        b->setBackground(diagnosis::imagen(QStringLiteral("BTN168")));
        b->setBackgroundDown(diagnosis::imagen(QStringLiteral("BTN168Down")));
        b->setBackgroundDisabled(diagnosis::imagen(QStringLiteral("BTN168Dis")));
        if (k == 3)
            forms::setAnchors(b, forms::akTop | forms::akRight);
        // The position is captured by value, since the loop variable changes; positions 0 to 3
        // arrive as buttons 1 to 4.
        b->OnMouseUp = [this, k](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { RoundButton_OpcMouseUp(k + 1); };
        opciones_[size_t(k)] = b;
    }
    forms::gestionarDisposicion(panelBotones_);
    panelBotones_->setVisible(false);

    roundSystemDisplay_ = new TRoundPanel(this);
    roundSystemDisplay_->setObjectName(QStringLiteral("RoundPanel_SystemDisplay"));
    forms::setAlign(roundSystemDisplay_, forms::alClient);
    auto* shape2 = new QFrame(roundSystemDisplay_);
    shape2->setObjectName(QStringLiteral("Shape2"));
    shape2->setGeometry(0, 0, width(), 5);
    imagenSD_ = new platform::TImage32(roundSystemDisplay_);
    imagenSD_->setObjectName(QStringLiteral("ImageSystemDisplay"));
    imagenSD_->setGeometry(0, 5, width(), height() - 5);
    // The picture fills the display panel below its 5-pixel line, and its areas follow it.
    forms::gestionarDisposicion(roundSystemDisplay_, [this] {
        // The picture loses the 5 pixels of the line above it: a display of 430 gives 425. The
        // lower bound of 0 keeps the height from going negative while the panel is still flat.
        imagenSD_->setGeometry(0, 5, roundSystemDisplay_->width(), std::max(0, roundSystemDisplay_->height() - 5));
        redimensionarPanelesSystemDisplay();
    });
    roundSystemDisplay_->setVisible(false);

    panelGrafica_ = panelNuevoCV(this, "Panel_Grafica", uint32_t(info.color));
    panelGrafica_->setGeometry(0, 0, 784, 266);
    forms::setAnchors(panelGrafica_, forms::akLeft | forms::akTop | forms::akRight | forms::akBottom);
    headerGrafica_ = headerNuevoCV(panelGrafica_, "HeaderPanel_Grafica", info);
    headerGrafica_->setGeometry(0, 0, 784, 266);
    // The three replay buttons share size, left position and right anchor and differ in name and
    // height on the panel.
    auto reproductor = [&](const char* nombre, int32_t top) {
        auto* b = new TImageButton(headerGrafica_);
        b->setObjectName(QLatin1String(nombre));
        b->setStyle(Unit_ImageButton::rbImagen);
        b->setGeometry(729, top, 40, 40);
        forms::setAnchors(b, forms::akRight);
        return b;
    };
    botonFF_ = reproductor("ImageButton_FF", 73);
    botonSTOP_ = reproductor("ImageButton_STOP", 113);
    botonREW_ = reproductor("ImageButton_REW", 154);
    // FF shows the rewind pictures and REW the forward ones, as the layout has them.
    ponerImagenesBoton(botonFF_, "BTNRW", true);
    ponerImagenesBoton(botonREW_, "BTNFF", true);
    ponerImagenesBoton(botonSTOP_, "BTNPausa", true);
    botonFF_->OnMouseDown = [this](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { ImageButton_FFMouseDown(); };
    botonFF_->OnMouseUp = [this](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { ImageButton_FFMouseUp(); };
    botonREW_->OnMouseDown = [this](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { ImageButton_REWMouseDown(); };
    botonREW_->OnMouseUp = [this](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { ImageButton_REWMouseUp(); };
    botonSTOP_->OnClick = [this](QObject*) { ImageButton_STOPClick(); };
    forms::gestionarDisposicion(headerGrafica_, [this] { NxHeaderPanel_ValoresResize(); });
    forms::gestionarDisposicion(panelGrafica_);
    panelGrafica_->setVisible(false);

    // At 100 ms a frame, the ten frames take one second to come round.
    timerCambio_.setInterval(100);
    connect(&timerCambio_, &QTimer::timeout, this, [this] { Timer_CambioTimer(); });
    timerCambio_.start();
    // Not started here: this timer runs while a replay button is held down and stops on its
    // release.
    timerGrafica_.setInterval(100);
    connect(&timerGrafica_, &QTimer::timeout, this, [this] { Timer_GraficaTimer(); });

    // The folder of the automatic parameter backups.
    if (TConfiguracion* h = TConfiguracion::instancia(); h && !h->getPath().isEmpty())
        QDir().mkpath(QDir(h->getPath()).filePath(QStringLiteral("Trailer_Datasets")));

    // Layout 1 until the communication side says otherwise.
    for (QWidget* w : std::initializer_list<QWidget*>{panelEdicion_, panelMensaje_, panelTabla_, panelProcesando_})
        w->setVisible(false);
    // The step graph works on this frame's own widgets through plain pointers, so they have to
    // exist already and must outlive it.
    TComponentesGraficaPaso partes;
    partes.frame = this;
    partes.panelGrafica = panelGrafica_;
    partes.headerGrafica = headerGrafica_;
    partes.botonREW = botonREW_;
    partes.botonFF = botonFF_;
    partes.botonSTOP = botonSTOP_;
    partes.gridMedidos = gridMedidos_;
    partes.roundInstrumentos = roundInstrumentos_;
    partes.panelContValores = panelContValores_;
    partes.headerValores = headerValores_;
    partes.panelesMensaje = {panelMensaje_, panelProcesando_, panelEdicion_};
    // The window is handed over as a function and looked up when it is needed, because the frame's
    // place below the control may not be settled during construction.
    partes.conVentana([this] { return ventana(); });
    graficaPaso_ = std::make_unique<TGraficaPaso>(std::move(partes));
    forms::gestionarDisposicion(this, [this] { FrameResize(); });
    mostrarFrameAnimacion();
    forms::realinear(this);
}

TFrame_ConsultarValores::~TFrame_ConsultarValores() = default;

// The picture names follow one pattern: "BTNPausa" also loads "BTNPausaOver", "BTNPausaDown" and
// "BTNPausaDis". Without over, the selected picture stays as it was.
void TFrame_ConsultarValores::ponerImagenesBoton(TImageButton* b, const char* base, bool over)
{
    const QString n = QLatin1String(base);
    b->setBackground(diagnosis::imagen(n));
    if (over)
        b->setBackgroundSelected(diagnosis::imagen(n + QStringLiteral("Over")));
    b->setBackgroundDown(diagnosis::imagen(n + QStringLiteral("Down")));
    b->setBackgroundDisabled(diagnosis::imagen(n + QStringLiteral("Dis")));
    b->update();
}

// Climbs the parents, starting above this frame, to the first one that is the control. It gives
// null when the frame hangs outside one, and callers have to allow for that.
TAXKorvex_Truck* TFrame_ConsultarValores::formulario() const
{
    for (QObject* o = parent(); o; o = o->parent())
        if (auto* f = dynamic_cast<TAXKorvex_Truck*>(o))
            return f;
    return nullptr;
}

TVentanaPrincipal* TFrame_ConsultarValores::ventana() const { return TVentanaPrincipal::de(formulario()); }

// No selected system counts as classic. The selection is read on each call, so the answer can
// change between two calls and a method that needs one answer throughout keeps it, as arreglar()
// does.
bool TFrame_ConsultarValores::clasica() const
{
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    return !sel.SistemaSel || sel.SistemaSel->getConexionVieja();
}

QWidget* TFrame_ConsultarValores::panel(const char* nombre) const
{
    return findChild<QWidget*>(QLatin1String(nombre));
}

// isHidden() reads the panel's own flag. isVisible() would also be false while the frame or the
// window around it is not shown, and would give the wrong answer during loading.
bool TFrame_ConsultarValores::panelTablaVisible() const { return !panelTabla_->isHidden(); }

// Built on the first call and kept, so the runtime receives the same pointer each time. Its
// deleter does nothing, which means that the holders do not keep the frame alive.
ICV_DATA_COMPtr TFrame_ConsultarValores::icv()
{
    // The frame lives as long as the window: the callbacks hold it without owning it.
    if (!icv_)
        icv_ = std::shared_ptr<ICV_DATA_COM>(static_cast<ICV_DATA_COM*>(this), [](ICV_DATA_COM*) {});
    return icv_;
}

// Without communication or without an action the result is -1, which matches none of the
// treatments compared in this class. tipoAccion() and idAccion() follow the same rule.
int32_t TFrame_ConsultarValores::tratamiento() const
{
    TFComunicacionPtr c = fComunicacion();
    TAccionPtr a = c ? c->getAccion() : nullptr;
    return a ? a->getIdTratamiento() : -1;
}

int32_t TFrame_ConsultarValores::tipoAccion() const
{
    TFComunicacionPtr c = fComunicacion();
    TAccionPtr a = c ? c->getAccion() : nullptr;
    return a ? a->getIdTipoAccion() : -1;
}

int32_t TFrame_ConsultarValores::idAccion() const
{
    TFComunicacionPtr c = fComunicacion();
    TAccionPtr a = c ? c->getAccion() : nullptr;
    return a ? a->getId() : -1;
}

// The position in the list matters: measurement k belongs to the label pair k of the reply. An
// entry can be null, so users test it, and without classic communication the list is empty.
std::vector<TMedidaDinamicaPtr> TFrame_ConsultarValores::medidasElegidas() const
{
    std::vector<TMedidaDinamicaPtr> v;
    if (comunicacion::TFComunicacionPtr c = comunicacion::fComunicacionClasica())
        for (int32_t k = 0; k < c->getNumMedidasDinamicasSel(); ++k)
            v.push_back(c->getMedidaDinamicaSel(k));
    return v;
}

// --- Layouts.

void TFrame_ConsultarValores::pararAnimacion()
{
    checkProcesando_ = false;
    timerCambio_.stop();
}

// Does nothing while the animation is already on; starting a running timer again would restart its
// interval with each repeated layout.
void TFrame_ConsultarValores::iniciarAnimacion()
{
    if (checkProcesando_)
        return;
    checkProcesando_ = true;
    timerCambio_.start();
}

// The code is stored before the arrangement, so it also stands for codes without a layout, such as
// 8 and 99, which obtenerValoresPaso() still tells apart.
void TFrame_ConsultarValores::configurarTipoGrafico(int32_t tipoGrafico)
{
    tipoGrafico_ = tipoGrafico;
    diagnosis::sinExcepciones([&] { arreglar(tipoGrafico); });
}

// Applies a layout without storing its code, which lets the parameter page borrow layout 2. Panels
// are hidden here and not shown; making the right ones visible is up to mostrarInformacion() and
// the other methods that load content.
void TFrame_ConsultarValores::arreglar(int32_t codigo)
{
    const bool esClasica = clasica();
    const std::optional<TDisposicionCV> d = disposicion(codigo, esClasica);
    if (!d)
        return;
    TVentanaPrincipal* v = ventana();
    IFormularioPrincipalPtr f = formularioPrincipal();
    // Turns a table entry into on or off. "As it was" asks the window for the present state, and
    // without a window that counts as off.
    auto estado = [&](TBotonCV b, const char* boton) {
        switch (b) {
        case TBotonCV::Habilitado: return true;
        case TBotonCV::Deshabilitado: return false;
        case TBotonCV::Regla240: return atrasRegla240(codigoPasoSwitchOff_);
        case TBotonCV::SinCambio: return v && v->componenteHabilitado(QLatin1String(boton));
        }
        return true;
    };
    bool continuar = estado(d->continuar, "RoundButton_Continue");
    bool atras = estado(d->atras, "RoundButton_Back");
    // Layout 4 overrides the table: both buttons are on together or off together, and off when no
    // step is running.
    if (d->segunPasoRunning)
        continuar = atras = pasoRunning_ && pasoRunning_->getIdRepresentacion() == 8;
    // When both buttons are to stay as they were the call is skipped, so the classic layout 11
    // leaves them alone.
    if (f && !(d->continuar == TBotonCV::SinCambio && d->atras == TBotonCV::SinCambio))
        f->habilitarAceptar_Cancelar(continuar, atras);
    if (d->segunPasoRunning) {
        if (v) {
            v->setComponenteHabilitado(QStringLiteral("RoundButton_Help"), false);
            v->setComponenteHabilitado(QStringLiteral("ImageButton_Switch"), false);
        }
    } else {
        // Leaving layout 4 brings Help back, but just for an action that has help, as found by the
        // last first load.
        if (ayudaAccion_ && v)
            v->setComponenteHabilitado(QStringLiteral("RoundButton_Help"), true);
        if (f)
            f->habilitarBotonSwitch();
    }
    if (d->animacion)
        iniciarAnimacion();
    else
        pararAnimacion();
    // This step sets the position. The layouts that use Oculto (4, 5, 7 and 12) also carry
    // pMensaje in their mask, so the loop below does the hiding for them.
    switch (d->mensaje) {
    case TMensajeCV::ArribaOculto:
        forms::setAlign(panelMensaje_, forms::alTop);
        panelMensaje_->resize(panelMensaje_->width(), kAltoMensaje);
        panelMensaje_->setVisible(false);
        break;
    case TMensajeCV::Cliente: forms::setAlign(panelMensaje_, forms::alClient); break;
    // The alignment has to be set before the box is fitted to its text, since the height is worked
    // out for a box at the top.
    case TMensajeCV::Arriba:
        forms::setAlign(panelMensaje_, forms::alTop);
        ajustarMensajeInformativo();
        break;
    case TMensajeCV::Oculto: break;
    }
    const struct {
        TPanelCV p;
        QWidget* w;
    } paneles[] = {{pValores, panelValores_},   {pProcesando, panelProcesando_}, {pEdicion, panelEdicion_},
                   {pInstrumentos, roundInstrumentos_}, {pTabla, panelTabla_}, {pBotones, panelBotones_},
                   {pGrafica, panelGrafica_},   {pSystemDisplay, roundSystemDisplay_}, {pMensaje, panelMensaje_}};
    for (const auto& p : paneles)
        if (d->ocultos & p.p)
            p.w->setVisible(false);
    // Emptied before the entry is shown again, because siguiente() sends whatever the field holds
    // and a value from an earlier step would go out with it.
    if (d->edicion) {
        editEdicion_->clear();
        panelEdicion_->move(panelEdicion_->x(), 2);
    }
    forms::realinear(this);
}

// A text equal to the one shown, apart from outer blanks, is not written again, so repeated
// replies leave the box alone. That holds even if the style, size or colour asked for is
// different.
void TFrame_ConsultarValores::escribirMensajeInformativo(const QString& texto, bool negrita, bool subrayado,
                                                         int32_t alineacion, int32_t tamLetra, int32_t colorLetra,
                                                         int32_t formaEscribir)
{
    diagnosis::sinExcepciones([&] {
        if (texto.trimmed() == richEdit_->toPlainText().trimmed())
            return;
        formato_.establecerEditor(richEdit_);
        formato_.escribirTexto(texto.trimmed(), QStringLiteral("Arial"), negrita, subrayado, alineacion, tamLetra,
                               colorLetra, formaEscribir);
        // A box at the top takes its height from the text; one that fills the screen keeps its
        // size.
        if (forms::align(panelMensaje_) == forms::alTop)
            ajustarMensajeInformativo();
        richEdit_->viewport()->update();
    });
}

// The waiting panel grows with its text. Up to 5 wrapped lines fit the standard height, 6 to 14
// add one line height for each line above 5, and longer texts add ten. With 20 pixels a line, 8
// lines add 60, so a panel of 114 becomes 174 and its header 164.
void TFrame_ConsultarValores::escribirMensajeProcesando(const QString& texto)
{
    diagnosis::sinExcepciones([&] {
        const QString t = texto.trimmed();
        const int32_t n = TUtilsTexto::numeroLineasAjustado(labelProcesando_->font(), labelProcesando_->width(), t);
        const int32_t h = TUtilsTexto::altoTexto(labelProcesando_->font());
        const int32_t extra = n <= 5 ? 0 : (n <= 14 ? (n - 5) * h : 10 * h);
        panelProcesando_->resize(panelProcesando_->width(), kAltoProcesando + extra);
        headerProcesando_->resize(headerProcesando_->width(), 104 + extra);
        // The content panel has to take its new height here, because the animation and the label
        // are placed from it below. At the standard 102 pixels the 100-pixel picture sits at 1.
        forms::realinear(headerProcesando_);
        labelProcesando_->setText(t);
        animador_->move(animador_->x(), (panelContProcesando_->height() - animador_->height()) / 2);
        labelProcesando_->resize(labelProcesando_->width(), panelContProcesando_->height() - 10);
        forms::realinear(this);
    });
}

// Locks and unlocks go in pairs. A second lock in a row would record the buttons already turned
// off, and the unlock would then leave them off.
void TFrame_ConsultarValores::bloquear(bool bloqueo)
{
    TVentanaPrincipal* v = ventana();
    IFormularioPrincipalPtr f = formularioPrincipal();
    if (bloqueo) {
        // The states are saved before anything is disabled. Without a window they are saved as
        // off.
        for (size_t k = 0; k < 4; ++k)
            estadoBotones_[k] = v && v->componenteHabilitado(QLatin1String(kBotonesBloqueoCV[k]));
        if (f)
            f->habilitarAceptar_Cancelar(false, false);
        if (v) {
            v->setComponenteHabilitado(QLatin1String(kBotonesBloqueoCV[2]), false);
            v->setComponenteHabilitado(QLatin1String(kBotonesBloqueoCV[3]), false);
        }
    } else {
        // Restores what the lock saved and not a fixed state, so a button that was off before the
        // lock stays off.
        if (f)
            f->habilitarAceptar_Cancelar(estadoBotones_[0], estadoBotones_[1]);
        if (v) {
            v->setComponenteHabilitado(QLatin1String(kBotonesBloqueoCV[2]), estadoBotones_[2]);
            v->setComponenteHabilitado(QLatin1String(kBotonesBloqueoCV[3]), estadoBotones_[3]);
        }
    }
}

// --- Animation.

void TFrame_ConsultarValores::mostrarFrameAnimacion()
{
    // The template's wait animation is one strip of ten frames side by side; a missing picture shows the
    // panel without one.
    if (tiraAnimacion_.isNull())
        tiraAnimacion_ = diagnosis::imagen(QStringLiteral("AnimacionEspera"));
    // The frame width comes from the strip itself: 1000 pixels give 100 a frame. A missing strip,
    // or one narrower than the number of frames, gives 0 and the label is emptied.
    const int32_t ancho = tiraAnimacion_.width() / kFramesAnimacion;
    if (ancho <= 0) {
        animador_->setPixmap(QPixmap());
        return;
    }
    // Cuts the present frame out of the strip: frame 3 at 100 pixels a frame starts at 300.
    animador_->setPixmap(
        QPixmap::fromImage(tiraAnimacion_.copy(frameAnimacion_ * ancho, 0, ancho, tiraAnimacion_.height())));
}

void TFrame_ConsultarValores::Timer_CambioTimer()
{
    // The counter runs from 0 to kFramesAnimacion - 1 and wraps, so the copy stays inside the
    // strip. It also advances while the panel is hidden.
    frameAnimacion_ = frameAnimacion_ >= kFramesAnimacion - 1 ? 0 : frameAnimacion_ + 1;
    // The timer runs from the start; the picture changes only while someone can see it.
    if (!panelProcesando_->isHidden() && isVisible())
        mostrarFrameAnimacion();
}

// --- Classic loads.

// The start of a first load on either road: the screen emptied, the help and switch buttons as the
// function has them, the animation at its first frame and stopped.
void TFrame_ConsultarValores::primeraCarga()
{
    // The screen is emptied first because the values are rebuilt only when neither panels nor rows
    // are left.
    resetearFrame();
    IGestionAyudaPtr ayuda = gestionAyuda();
    // Kept for later layouts: arreglar() gives Help back according to this flag without asking
    // again.
    ayudaAccion_ = ayuda && ayuda->existeAyudaAccion();
    if (TVentanaPrincipal* v = ventana())
        v->setComponenteHabilitado(QStringLiteral("RoundButton_Help"), ayudaAccion_);
    if (IFormularioPrincipalPtr f = formularioPrincipal())
        f->habilitarBotonSwitch();
    frameAnimacion_ = 0;
    mostrarFrameAnimacion();
    pararAnimacion();
}

// Loads a classic function from an empty screen, using the layout code already stored. The order
// counts: primeraCarga() removes the old values so that mostrarInformacion() builds new ones, and
// the focus goes to Continue after the content is there. The result is the constant 1.
int32_t TFrame_ConsultarValores::cargarFrame()
{
    diagnosis::sinExcepciones([&] {
        TVentanaPrincipal* v = ventana();
        if (v)
            v->setComponenteVisible(QStringLiteral("RoundButton_Print"), false);
        // Cleared so that Continue and Back act on the running step and not on a parameter page
        // shown earlier.
        parametros_ = false;
        primeraCarga();
        mostrarInformacion();
        enfocarContinuar();
        if (v)
            v->paneles().cuadroDialogoVisible = false;
        modoSystemDisplay_ = false;
    });
    return 1;
}

// The frame is arranged again even if the panel was already visible, since its height or the
// panels around it may have changed.
void TFrame_ConsultarValores::mostrarPanel(QWidget* p)
{
    if (!p->isVisible())
        p->setVisible(true);
    forms::realinear(this);
}

// Runs on the first load and can be repeated: the message, waiting and entry panels are simply
// shown, while valores() and instrumentos() decide for themselves between building and refreshing.
void TFrame_ConsultarValores::mostrarInformacion()
{
    diagnosis::sinExcepciones([&] {
        if (TVentanaPrincipal* v = ventana())
            v->setComponenteVisible(QStringLiteral("RoundButton_Print"), false);
        parametros_ = false;
        switch (tipoGrafico_) {
        case 1: valores(0); break;
        case 2: mostrarPanel(panelMensaje_); break;
        case 3:
            // The name and value pairs start at label 1 here, where layout 1 starts at 0. With
            // five labels this reads (1,2) and (3,4), and layout 1 reads (0,1) and (2,3) and skips
            // the last.
            valores(1);
            mostrarPanel(panelMensaje_);
            break;
        case 4:
            valores(1);
            mostrarPanel(panelProcesando_);
            break;
        case 5: mostrarPanel(panelEdicion_); break;
        case 7: instrumentos(); break;
        default: break;
        }
    });
}

// Works only in treatment 6 with the measurement pages in automatic mode. A page frame found
// implies a window, so the window is used below without another test.
void TFrame_ConsultarValores::ponerControlesPagina()
{
    TVentanaPrincipal* v = ventana();
    auto* m = v ? v->frameComo<IFrame_MedidasDinamicasPaginas>(fMedidasDinamicas) : nullptr;
    if (tratamiento() != 6 || !m || !m->modoAutomatico())
        return;
    const int32_t P = m->getPagina(), T = m->getTotalPag();
    // On page 1 of 3 Previous is off and Next on; on page 3 it is the reverse, and with a single
    // page both are off.
    v->setComponenteHabilitado(QStringLiteral("RoundButton_PrevAutomatico"), P > 1);
    v->setComponenteHabilitado(QStringLiteral("RoundButton_NextAutomatico"), P < T);
    for (const char* c : {"Label_NumPaginas", "Shape7", "Edit_PagActual"})
        v->setComponenteVisible(QLatin1String(c), true);
    if (auto* e = qobject_cast<QLineEdit*>(v->componente(QStringLiteral("Edit_PagActual"))))
        e->setText(QString::number(P));
    if (auto* l = qobject_cast<QLabel*>(v->componente(QStringLiteral("Label_NumPaginas"))))
        l->setText(QStringLiteral("/") + QString::number(T));
}

// The first call builds and later ones refresh, until resetearFrame() clears the panels and the
// rows. inicio counts only for building: rows and panels remember their label numbers.
void TFrame_ConsultarValores::valores(int32_t inicio)
{
    if (!existenPaneles_ && gridValores_->countObjetos() == 0) {
        construirValores(inicio);
        // The time-profile text starts empty with each new set of values; refreshes add to it.
        valorMedida_.clear();
    } else {
        refrescarValores();
        // The profile file is written on refreshes while the host has the profile started, so the
        // reply that builds the values is not recorded.
        if (idAccion() == kAccionTimeProfile)
            if (TAXKorvex_Truck* f = formulario(); f && f->profileStart)
                escribirFicheroTexto();
    }
    // The container's height serves as the sign that there is content. In the grid case it is set
    // to 1 for this test alone.
    if (panelValores_->isHidden() && panelContValores_->height() > 0)
        mostrarPanel(panelValores_);
}

// The frame is arranged first because the widths below are read from the scroll box. Action types
// 4 and 17 get one panel for each name and value pair, and the other types get grid rows.
void TFrame_ConsultarValores::construirValores(int32_t inicio)
{
    forms::realinear(this);
    NxHeaderPanel_ValoresResize();
    ponerControlesPagina();
    const std::vector<TMedidaDinamicaPtr> elegidas = medidasElegidas();
    const int32_t trat = tratamiento();
    bool ayuda = false;
    // One measurement with help is enough to turn the help marks on; each row then decides for
    // itself. Outside treatment 6 no row has one.
    if (trat == 6)
        for (const TMedidaDinamicaPtr& m : elegidas)
            ayuda = ayuda || (m && m->getIdAyuda() > 0);
    // From here on valores() takes the refreshing path, even if the reply holds no complete pair,
    // until resetearFrame() clears the flag.
    existenPaneles_ = true;
    panelesValores_.clear();
    scrollValores_->verticalScrollBar()->setValue(0);
    TFComunicacionPtr com = fComunicacion();
    const int32_t n = com ? com->getNumEtiquetas() : 0;
    const int32_t tipo = tipoAccion();
    if (tipo == 4 || tipo == 17) {
        // Integer division counts complete pairs: 7 labels from 1 on give 3 panels, and 4 labels
        // from 1 on give 1. The bound of 0 covers a reply with fewer labels than inicio.
        const int32_t alto = (std::max(0, n - inicio) / 2) * kAltoPanelClasico;
        // The width depends on the height, because a tall list brings in the scroll bar, so the
        // height has to be worked out first.
        const int32_t W = anchoContenedor(alto);
        panelContValores_->resize(W, alto);
        if (alto <= 0) {
            panelValores_->setVisible(false);
            return;
        }
        gridValores_->setVisible(false);
        scrollValores_->setVisible(true);
        // A trailing name without its value is skipped: no panel reaches past the list.
        for (int32_t i = inicio; i + 1 < n; i += 2) {
            auto* p = new TPanel_ConsultaValores(panelContValores_, -1, -1);
            // Panels are stacked by pair: with inicio 1 the pair starting at label 5 is the third
            // and lies two panel heights down.
            p->establecerDimensiones(W, kAltoPanelClasico, 0, ((i - inicio) / 2) * kAltoPanelClasico);
            p->establecerCaracteristicas();
            p->establecerComponentes();
            // The panel keeps the label numbers, not the texts, and reads the labels again on each
            // update. They have to be set before the first actualizarDato().
            p->setDato(i, i + 1);
            p->actualizarDato();
            p->show();
            panelesValores_.push_back(p);
        }
        return;
    }
    scrollValores_->setVisible(false);
    gridValores_->setVisible(n > 0);
    gridValores_->borrarObjetos();
    int32_t k = 0;
    for (int32_t i = inicio; i + 1 < n; i += 2, ++k) {
        // Row and measurement are matched by position. Without a measurement the value stays as
        // received and the limits read "n/a".
        const TMedidaDinamica* m = trat == 6 && k < int32_t(elegidas.size()) ? elegidas[size_t(k)].get() : nullptr;
        auto fila = std::make_shared<TAdvObjetoGrid>(-1, QString(), true);
        const bool conAyuda = ayuda && k < int32_t(elegidas.size()) && elegidas[size_t(k)] &&
                              elegidas[size_t(k)]->getIdAyuda() > 0;
        fila->addValor(conAyuda ? QStringLiteral("1") : QStringLiteral("0"));
        // These blanks create the columns 2 to 6, which must exist before the row methods below
        // set them; the help mark added before them is column 1.
        for (int c = 0; c < 5; ++c)
            fila->addValor(QString());
        // The object in place 0 marks the row as a classic one and tells which labels it reads;
        // refrescarValores() and actualizarFilaValor() leave rows without it alone.
        fila->setObjeto(std::make_shared<TDatoObject>(i, i + 1), 0);
        actualizarFilaValor(*fila, m);
        // The limits are written once, here, since they depend on the measurement and not on the
        // reply. Refreshing rewrites the name and the value.
        actualizarMinimoFila(*fila, m);
        actualizarMaximoFila(*fila, m);
        gridValores_->anadirObjeto(fila);
    }
    gridValores_->updateObjetos();
    // The container is not on view in the grid case. Its height only tells valores() whether rows
    // exist: 1 with rows, 0 without.
    panelContValores_->resize(panelContValores_->width(), gridValores_->countObjetos() ? 1 : 0);
}

// Updates what exists without adding or removing a row or panel, so it relies on the labels
// keeping their order since the build.
void TFrame_ConsultarValores::refrescarValores()
{
    if (tipoGrafico_ == 7) {
        for (QWidget* w : panelesValores_)
            if (auto* iv = qobject_cast<TPanel_InstrumentosVirtuales*>(w))
                iv->actualizarDato();
        return;
    }
    // Value panels follow every reply (the function group 20 refreshes only the values).
    bool grupo20 = false;
    if (TVentanaPrincipal* v = ventana())
        if (auto* t = v->frameComo<IFrame_TipoAccionHost>(fTipoAccion))
            grupo20 = t->getAgrupacion() == 20;
    for (QWidget* w : panelesValores_)
        if (auto* p = qobject_cast<TPanel_ConsultaValores*>(w)) {
            if (grupo20)
                p->actualizarDatoValorNew();
            else
                p->actualizarDato();
        }
    const std::vector<TMedidaDinamicaPtr> elegidas = medidasElegidas();
    const bool trat6 = tratamiento() == 6;
    for (int32_t r = 1; r <= gridValores_->countObjetos(); ++r) {
        const TAdvObjetoGridPtr fila = gridValores_->getObjeto(r);
        // Rows that carry a runtime measurement instead of label numbers are passed over.
        if (!fila || !std::dynamic_pointer_cast<TDatoObject>(fila->getObjeto(0)))
            continue;
        // Rows count from 1 and the chosen measurements from 0: row 3 takes measurement 2.
        const size_t k = size_t(r - 1);
        actualizarFilaValor(*fila, trat6 && k < elegidas.size() ? elegidas[k].get() : nullptr);
    }
    gridValores_->update();
}

// The instrument counterpart of valores(): it builds one gauge for each name and value pair on the
// first call and refreshes afterwards. The pairs start at label 0.
void TFrame_ConsultarValores::instrumentos()
{
    if (!existenPaneles_) {
        ponerControlesPagina();
        const std::vector<TMedidaDinamicaPtr> elegidas = medidasElegidas();
        bool ayuda = false;
        if (tratamiento() == 6)
            for (const TMedidaDinamicaPtr& m : elegidas)
                ayuda = ayuda || (m && m->getIdAyuda() > 0);
        existenPaneles_ = true;
        panelesValores_.clear();
        valorMedida_.clear();
        forms::realinear(this);
        NxHeaderPanel_ValoresResize();
        // Painting is held back while the instruments are created one by one. It has to be
        // switched on again at the end of this branch, or the frame would stay frozen.
        setUpdatesEnabled(false);
        gridValores_->setVisible(false);
        scrollValores_->setVisible(true);
        TFComunicacionPtr com = fComunicacion();
        const int32_t numEtiquetas = com ? com->getNumEtiquetas() : 0;
        const int32_t n = numEtiquetas / 2;
        const int32_t H = height();
        // With 7 or 8 instruments a third row is needed and the container becomes taller than the
        // frame: a height of 430 gives 430 + 215 - 19 = 626. Other counts give 430 - 16 = 414.
        // FrameResize() repeats this rule, so both have to change together.
        const int32_t alto = (n > 6 && n < 9) ? H + H / 2 - 19 : H - 16;
        panelContValores_->resize(anchoContenedor(alto), alto);
        const int32_t W = panelContValores_->width();
        int32_t k = 0;
        for (int32_t i = 0; i + 1 < numEtiquetas; i += 2, ++k) {
            const TMedidaDinamicaPtr m = k < int32_t(elegidas.size()) ? elegidas[size_t(k)] : nullptr;
            // A help number of -1 is passed when none of the chosen measurements has help or this
            // position has no measurement.
            auto* iv = new TPanel_InstrumentosVirtuales(panelContValores_, ayuda && m ? m->getIdAyuda() : -1, -1, false);
            // Three instruments share a row and two rows share the frame's height: 772 by 430
            // gives 252 by 204 each. The position k tells the panel its place.
            iv->establecerDimensiones(W / 3 - 5, H / 2 - 11, k);
            iv->establecerCaracteristicas();
            iv->establecerComponentes(m);
            iv->setDato(i, i + 1);
            iv->actualizarDato();
            iv->show();
            panelesValores_.push_back(iv);
        }
        setUpdatesEnabled(true);
    } else {
        refrescarValores();
        // As with the values, the time profile gains its lines on refreshes and not on the build.
        if (idAccion() == kAccionTimeProfile)
            if (TAXKorvex_Truck* f = formulario(); f && f->profileStart)
                escribirFicheroTexto();
    }
    if (panelValores_->isHidden() && panelContValores_->height() > 0)
        mostrarPanel(panelValores_);
}

// --- Classic row texts.

void TFrame_ConsultarValores::actualizarFilaValor(TAdvObjetoGrid& fila, const TMedidaDinamica* medida)
{
    const auto dato = std::dynamic_pointer_cast<TDatoObject>(fila.getObjeto(0));
    if (!dato)
        return;
    const std::optional<QString> nombreTexto = displaylib::etiquetaClasica(dato->getIndiceNombre());
    // Four dashes mark a name whose label is absent from the reply; an absent value becomes an
    // empty text instead.
    fila.setValor(0, nombreTexto ? nombreTexto->toUpper() : QStringLiteral("----"));
    const QString v = displaylib::etiquetaClasica(dato->getIndiceValor()).value_or(QString()).trimmed();
    // Column 5 gets the number found in the raw text first, so that the time profile has one even
    // if no conversion follows.
    fila.setValor(5, comunicacion::TFComunicacion::obtenerValorNumericoMedida(v));
    // The received text is shown unchanged when there is no measurement or no unit, when the
    // unit's number is 0 and when the measurement is a state. The unit column is then left as it
    // is.
    if (!medida || !medida->getUnidad() || medida->getUnidad()->getId() == 0 || medida->getEsEstado()) {
        fila.setValor(2, v);
    } else {
        const displaylib::TValorClasico c = displaylib::valorClasico(v, medida);
        fila.setValor(2, c.texto);
        // Five dashes mean that the conversion produced no number, and the one taken from the raw
        // text is kept.
        if (c.numero != QLatin1String("-----"))
            fila.setValor(5, c.numero);
        fila.setValor(6, c.unidad);
    }
    gridValores_->update();
}

// The last argument of textoLimite() picks the limit: false for the minimum here, true for the
// maximum in actualizarMaximoFila(). The measurement is optional, as in treatments other than 6.
void TFrame_ConsultarValores::actualizarMinimoFila(TAdvObjetoGrid& fila, const TMedidaDinamica* medida)
{
    fila.setValor(3, medida ? displaylib::textoLimite(medida->getRangoVisInicial(), medida->getRangoVisFinal(),
                                                      medida->getEsEstado(), medida->getUnidad(), false)
                            : QStringLiteral("n/a"));
}

void TFrame_ConsultarValores::actualizarMaximoFila(TAdvObjetoGrid& fila, const TMedidaDinamica* medida)
{
    fila.setValor(4, medida ? displaylib::textoLimite(medida->getRangoVisInicial(), medida->getRangoVisFinal(),
                                                      medida->getEsEstado(), medida->getUnidad(), true)
                            : QStringLiteral("n/a"));
}

// Opens the help of one row. Clicks outside column 1 and on rows without an object are dropped
// before the road is looked at.
void TFrame_ConsultarValores::AdvListGrid_ValoresClickButton(int32_t columna, int32_t fila)
{
    const TAdvObjetoGridPtr o = gridValores_->getObjeto(fila);
    if (columna != 1 || !o || !o->getObjeto(0))
        return;
    IFormularioPrincipalPtr f = formularioPrincipal();
    if (!f)
        return;
    if (clasica()) {
        comunicacion::TFComunicacionPtr c = comunicacion::fComunicacionClasica();
        // The grid row counts from 1 and the selection from 0, so a click on row 3 asks for
        // measurement 2.
        const TMedidaDinamicaPtr m = c ? c->getMedidaDinamicaSel(fila - 1) : nullptr;
        if (m && m->getIdAyuda() >= 0)
            f->cargarAyuda(m->getIdAyuda(), true, -1, nullptr);
    } else if (const auto m = std::dynamic_pointer_cast<TMedidaDataCom>(o->getObjeto(0))) {
        // The runtime road also passes the measurement's own number, and a help number below 1
        // becomes -1. The classic road passes the help number alone, and only from 0 up.
        f->cargarAyuda(m->getIdAyuda() >= 1 ? m->getIdAyuda() : -1, true, m->getId(), nullptr);
    }
}

// Adds one block of lines to valorMedida_ and writes the whole text again, so the file holds every
// reading since the text was last cleared. The line number starts over at 1 in each block.
void TFrame_ConsultarValores::escribirFicheroTexto()
{
    // An error writing the file is logged; it never reaches the reply that refreshed the values.
    try {
        int32_t r = 1;
        auto linea = [&](QString v) {
            if (v == QLatin1String("---") || v == QLatin1String("-----"))
                v.clear();
            v.remove(QLatin1Char('+'));
            valorMedida_ += QString::number(r++) + QLatin1Char('@') + v + QStringLiteral("|\r\n");
        };
        // The source follows the instruments setting, in line with what the builders put on the
        // screen.
        if (TConfiguracion* h = TConfiguracion::instancia(); h && h->getInstrumentosVirtuales()) {
            for (QWidget* w : panelesValores_)
                if (auto* iv = qobject_cast<TPanel_InstrumentosVirtuales*>(w))
                    linea(iv->getValorSinUnidad());
        } else {
            for (int32_t f = 1; f <= gridValores_->countObjetos(); ++f)
                linea(gridValores_->getObjeto(f)->getValor(5));
        }
        TConfiguracion* h = TConfiguracion::instancia();
        if (!h)
            return;
        const QString carpeta = QDir(h->getPath()).filePath(QStringLiteral("Temp"));
        QDir().mkpath(carpeta);
        // QSaveFile writes beside the target and puts the result in its place on commit(), so a
        // reader finds the former file or the complete new one, and a failed write leaves the
        // former in place.
        QSaveFile fichero(QDir(carpeta).filePath(QStringLiteral("timeProfile.txt")));
        // The tests run in this order and stop at the first failure, so commit() is reached only
        // after a successful write.
        if (!fichero.open(QIODevice::WriteOnly) || fichero.write(valorMedida_.toUtf8()) < 0 || !fichero.commit())
            if (TGestionLogPtr log = gestionLog())
                log->escribirComentario("Time profile not written: " + fichero.errorString().toUtf8());
    } catch (const std::exception& e) {
        if (TGestionLogPtr log = gestionLog())
            log->escribirComentario(QByteArray("Time profile not written: ") + e.what());
    }
}

void TFrame_ConsultarValores::configurarEstiloGridValores(TAdvListGrid& g)
{
    const TInforAplicacion info = diagnosis::inforAplicacion();
    g.setColor(0xFFFFFF);
    g.setColorOther(0xFFFFFF);
    g.setDefaultRowHeight(58);
    g.setFocusFontColor(0xFFFFFF);
    // The colours of the lines, the headings and the focused row come from the application's
    // settings, while the heights are fixed: 40 for the headings and at least 58 for a row, which
    // can grow with its text.
    g.setFocusColor(info.colorAzul75);
    g.setMultiline(3);
    g.setFixedRowHeight(40);
    g.setAdjustRowHeigh(true);
    g.setAdjustRowHeightMin(58);
    g.setMarginVertical(4);
    g.setFixedVerticalLineColor(info.colorGray60);
    g.setFixedHorizontalLineColor(info.colorGray60);
    g.setGridVerticalLineColor(info.colorGray60);
    g.setGridHorizontalLineColor(info.colorGray60);
    g.setHorzLineFinal(info.colorGray60);
    g.setFixedColor(info.colorGray30);
    g.setFixedFontColor(0);
    g.setOptions(TGridOptions(goFixedVertLine) | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect);
}

// --- Special parameters.

void TFrame_ConsultarValores::cargarFrameEspecialParametros(int32_t tipo)
{
    diagnosis::sinExcepciones([&] {
        // Marks the page as a parameter page, which gives Continue and Back another meaning in the
        // classic road until one of them clears the flag.
        parametros_ = true;
        resetearFrame();
        // Cleared before layout 2 is applied, because arreglar() would otherwise switch Help on
        // again from the flag of the previous function.
        ayudaAccion_ = false;
        TVentanaPrincipal* v = ventana();
        if (v) {
            v->setComponenteHabilitado(QStringLiteral("RoundButton_Help"), false);
            v->setComponenteHabilitado(QStringLiteral("ImageButton_Switch"), false);
        }
        frameAnimacion_ = 0;
        mostrarFrameAnimacion();
        pararAnimacion();
        mostrarInformacionEspecialParametros(tipo);
        if (v) {
            v->setComponenteHabilitado(QStringLiteral("Panel_Buttons"), true);
            // The focus goes to Continue only when the window shows it, after the buttons' panel
            // has been enabled.
            if (v->componenteVisible(QStringLiteral("RoundButton_Continue")))
                if (QWidget* c = v->componente(QStringLiteral("RoundButton_Continue")))
                    c->setFocus(Qt::OtherFocusReason);
        }
    });
}

// Writes the instructions of a parameter copy twice: formatted into the message box, and as plain
// lines into mensajeParametros_. Type 1 gives the first page and the other types the closing one.
// The editor is cleared after layout 2 is applied, so the new text replaces what was there.
void TFrame_ConsultarValores::mostrarInformacionEspecialParametros(int32_t tipo)
{
    tipoParametros_ = tipo;
    parametros_ = true;
    panelMensaje_->setVisible(true);
    // Arranged as layout 2 (the message fills the screen); the layout code stays.
    arreglar(2);
    richEdit_->document()->setDocumentMargin(10);
    formato_.establecerEditor(richEdit_);
    formato_.limpiarEditor();
    const QString CRLF = QStringLiteral("\r\n");
    const QChar TAB = QLatin1Char('\t');
    auto M = [](const char* c) { return diagnosis::mensaje(QLatin1String(c)); };
    // One call writes one block in a single style. Weight and colour are what changes between
    // blocks; font, size and alignment stay the same.
    auto parrafo = [&](const QString& t, bool negrita, int32_t color) {
        formato_.escribirTexto(t, QStringLiteral("Arial"), negrita, false, 3, 13, color, 1);
    };
    // The same steps without tabs or formatting, gathered while the box is written so that both
    // texts keep the same numbering.
    QStringList lineas;
    if (tipo == 1) {
        parrafo(M("Mensaje_ImpParamPC1") + CRLF + M("Mensaje_ImpParamPC2") + CRLF + CRLF, true, 3);
        const char* claves[] = {"Mensaje_PulsaContinue", "Mensaje_ExitSystem", "Mensaje_SelectAgain", "Mensaje_RightClick",
                                "Mensaje_SelectName"};
        QString b;
        // Numbers steps 1 to 5 in the order of the keys; the recommended step is written apart
        // below as number 6, so adding a key here means renumbering it.
        for (int i = 0; i < 5; ++i) {
            b += TAB + QString::number(i + 1) + QStringLiteral(". ") + M(claves[i]) + CRLF;
            lineas << QString::number(i + 1) + QStringLiteral(". ") + M(claves[i]);
        }
        parrafo(b, false, 2);
        parrafo(TAB + M("Mensaje_Recomendado") + QStringLiteral(":") + CRLF, true, 2);
        parrafo(TAB + QStringLiteral("6. ") + M("Mensaje_BorraParametros") + CRLF + CRLF + M("Mensaje_AbortaParametros"),
                false, 2);
        lineas << QString() << M("Mensaje_Recomendado") + QStringLiteral(":")
               << QStringLiteral("6. ") + M("Mensaje_BorraParametros");
    } else {
        parrafo(M("Mensaje_FinalizaCopia") + CRLF, true, 2);
        parrafo(M("Mensaje_ImpParamPC3") + CRLF + M("Mensaje_ImpParamPC2") + CRLF + CRLF, true, 3);
        const char* claves[] = {"Mensaje_ExitSystem",  "Mensaje_SelectAgain",      "Mensaje_RightClick2",
                                "Mensaje_SelectDataset", "Mensaje_WarningParametros", "Mensaje_InstParametros"};
        QString c;
        for (int i = 0; i < 6; ++i) {
            // The last of the six lines gets no line break, so the message does not end in an
            // empty line.
            c += TAB + QString::number(i + 1) + QStringLiteral(". ") + M(claves[i]) + (i < 5 ? CRLF : QString());
            lineas << QString::number(i + 1) + QStringLiteral(". ") + M(claves[i]);
        }
        parrafo(c, false, 2);
    }
    // Emptied first because the lines are appended, and showing the page again would otherwise
    // repeat them.
    mensajeParametros_.clear();
    for (const QString& l : lineas)
        mensajeParametros_ += l + CRLF;
    // Print joins the bar's middle buttons: the bar is laid out again with it.
    if (TVentanaPrincipal* v = ventana()) {
        v->setComponenteVisible(QStringLiteral("RoundButton_Print"), true);
        v->botonera().redimensionarBotonera(CONSULTARVALORES);
    }
}

// --- Continue and Back.

void TFrame_ConsultarValores::reiniciarEspera()
{
    // Ends the wait in course before starting the next, so the time allowed for the reply counts
    // from the button press.
    if (comunicacion::TGestionEsperaPtr e = comunicacion::esperaComunicacion()) {
        e->terminarEspera();
        e->comenzarEspera(kTicksEspera, 1, kErrorEspera, false, diagnosis::mensaje(QStringLiteral("Mensaje_Espera")));
    }
}

// Continue has two separate roads. The classic one ends a parameter page, sends the entry,
// confirms the switch-on or validates the step, in that order of precedence. The runtime one first
// asks whether the system is connected and then looks at the panel shown.
void TFrame_ConsultarValores::siguiente()
{
    showBotonIV_ = false;
    if (clasica()) {
        comunicacion::TFComunicacionPtr com = comunicacion::fComunicacionClasica();
        // On a parameter page of type 1 Continue closes the function; on the others it runs the
        // present action again by its code. Either way the page is over and the flag is cleared.
        if (parametros_) {
            if (tipoParametros_ == 1) {
                if (IFormularioPrincipalPtr f = formularioPrincipal())
                    f->reseteoFinalAccion();
            } else if (com && com->getAccion()) {
                com->realizarAccion(com->getAccion()->getCodigo());
            }
            parametros_ = false;
            return;
        }
        // The wait starts before anything is sent, so that it already runs when the reply arrives.
        reiniciarEspera();
        if (!com)
            return;
        // Layout 5 answers with the typed text, and that takes the place of validating the step.
        if (tipoGrafico_ == 5) {
            com->enviarEDIT(editEdicion_->text());
            return;
        }
        // While an ECU reset waits for the switch-on, Continue confirms it and does not validate.
        // An unsuccessful confirmation is reported as a communication error.
        if (com->estaActivoReseteoECU() && com->getCheckSWITCH_ON() == -1) {
            if (!com->confirmarSWITCH_ON())
                if (IGestionErroresPtr e = gestionErrores())
                    e->gestionarErrorComunicacion(kErrorSwitchOn);
            return;
        }
        // The real-time reading is stopped before the step is validated.
        com->pararValoresTpoReal();
        com->validar();
        return;
    }
    TFDiagDATA_COM* diag = TFDiagDATA_COM::instancia();
    if (!diag)
        return;
    TVentanaPrincipal* v = ventana();
    const IExtraTest_DATA_COMPtr extra = v ? TCallbacksVentana::de(*v) : nullptr;
    if (TFDiagDATA_COM::consultarVariableConectado()) {
        // A visible entry field comes first. Otherwise Continue ends a running reading, and only
        // if the treatment has none does it validate the step.
        if (!panelEdicion_->isHidden()) {
            diag->realizarEdit(editEdicion_->text().toUtf8(), extra);
            return;
        }
        if (!terminarMedidasRuntime(true))
            diag->validarPaso(extra);
        return;
    }
    // Without a connection the two tests are independent: the automatic measurements are confirmed
    // if the table is shown, and the entry is sent as well if its panel is.
    if (!panelTabla_->isHidden())
        TFDiagDATA_COM::enviarValidMedidasAutomaticas();
    if (!panelEdicion_->isHidden())
        diag->realizarEdit(editEdicion_->text().toUtf8(), extra);
}

// Back mirrors siguiente(), but the parameter page closes the function whatever its type, and in
// the runtime road a missing action means disconnecting.
void TFrame_ConsultarValores::anterior()
{
    showBotonIV_ = false;
    if (clasica()) {
        if (parametros_) {
            if (IFormularioPrincipalPtr f = formularioPrincipal())
                f->reseteoFinalAccion();
            parametros_ = false;
            return;
        }
        reiniciarEspera();
        if (comunicacion::TFComunicacionPtr com = comunicacion::fComunicacionClasica()) {
            com->pararValoresTpoReal();
            com->cancelar();
        }
        return;
    }
    TFDiagDATA_COM* diag = TFDiagDATA_COM::instancia();
    if (!diag)
        return;
    TFComunicacionPtr com = fComunicacion();
    // With no action there is no step or reading to cancel, so the system itself is disconnected.
    if (!com || !com->getAccion()) {
        diag->desconectarSistema(nullptr, true, true);
        return;
    }
    if (terminarMedidasRuntime(false))
        return;
    // A direct system scan is left by disconnecting too, after which both waiting windows are
    // closed, the general one and the one of the connection.
    if (TFDiagDATA_COM::getDiagDirectaSystemScan()) {
        if (TGestionLogPtr log = gestionLog())
            log->escribirThread(2, QStringLiteral("Desconexión"), QStringLiteral("Terminación de la Conexión: 0"));
        diag->desconectarSistema(nullptr, true, true);
        if (IFormularioPrincipalPtr f = formularioPrincipal()) {
            f->cerrarEspera();
            f->cerrarEsperaConexion();
        }
        return;
    }
    TVentanaPrincipal* v = ventana();
    // Reached when no reading was ended above: the step itself is cancelled, without callbacks if
    // there is no window.
    diag->cancelarPaso(v ? TCallbacksVentana::de(*v) : nullptr);
}

// The runtime's end of a reading of live values (treatments 6 and 7), ECU data (9 and 10) or a system
// display (11) by Continue or Back; false for the other treatments, whose step the caller ends.
bool TFrame_ConsultarValores::terminarMedidasRuntime(bool continuar)
{
    // Used below without a test, so callers check the instance first, as siguiente() and
    // anterior() do.
    TFDiagDATA_COM* diag = TFDiagDATA_COM::instancia();
    TVentanaPrincipal* v = ventana();
    const int32_t t = tratamiento();
    // A special function is running when its action is not -1; a reading then ends by
    // disconnecting instead of by the usual validation or cancel.
    const bool especial = TFDiagDATA_COM::getAccionFuncionEspecial() != -1;
    // Collects the shown values for the report. It runs before the reading is stopped or the frame
    // closed, while the values are still on the screen.
    auto informe = [&] {
        if (auto* tipoAccion = v ? v->frameComo<IFrame_TipoAccionVentana>(fTipoAccion) : nullptr)
            tipoAccion->obtenerValoresDiagnosisInforme();
    };
    if (t == 6 || t == 7) {
        // Treatments 6 and 7 collect the values on Continue alone, whereas 9, 10 and 11 do so on
        // Back as well.
        if (continuar)
            informe();
        if (especial) {
            diag->desconectarSistema(nullptr, true, true);
        } else {
            // The reading is stopped first, and Continue or Back then chooses between validating
            // and cancelling it.
            diag->PararMedidas(icv());
            if (continuar)
                diag->validarMedidas(icv());
            else
                diag->cancelarMedidas(icv());
        }
        return true;
    }
    if (t == 9 || t == 10) {
        informe();
        if (especial)
            diag->desconectarSistema(nullptr, true, true);
        else if (continuar)
            aceptarMedidas_DATA_COM();
        else
            cancelarMedidas_DATA_COM();
        return true;
    }
    if (t == 11) {
        informe();
        if (v)
            v->setComponenteVisible(QStringLiteral("Label_NumPaginas"), false);
        if (especial) {
            diag->desconectarSistema(nullptr, true, true);
        } else if (!roundSystemDisplay_->isHidden()) {
            TFDiagDATA_COM::PararMedidasSystemDisplay();
            TFDiagDATA_COM::validarMedidasDisplay(icv());
            // Continue leaves the page; Back keeps it shown.
            if (continuar)
                roundSystemDisplay_->setVisible(false);
        }
        // True even if no display was shown, because the treatment is dealt with here and the
        // caller must not end the step a second time.
        return true;
    }
    return false;
}

// --- The runtime's end of a reading.

void TFrame_ConsultarValores::consultarValoresMedidasDisponiblesRP1210_DATA_COM(const TListaPtr& listaMedidas)
{
    // Needs the page frame of the measurements to exist in the window; otherwise the list goes no
    // further.
    if (TVentanaPrincipal* v = ventana())
        if (auto* m = v->frameComo<IFrame_MedidasDinamicasPaginas>(fMedidasDinamicas))
            m->gestionarMedidasDisponibles(listaMedidas);
}

// The frame shown by the communication is closed before the action is reset.
void TFrame_ConsultarValores::cancelarMedidas_DATA_COM()
{
    if (IFormularioPrincipalPtr f = formularioPrincipal()) {
        f->cerrarFrameMostradoComunicacion(true);
        f->reseteoFinalAccion();
    }
}

// Accepting ends in the same way as cancelling. What sets Continue apart, such as collecting
// values for the report, happens earlier.
void TFrame_ConsultarValores::aceptarMedidas_DATA_COM() { cancelarMedidas_DATA_COM(); }

// Resets the action without closing the frame, unlike the two methods above.
void TFrame_ConsultarValores::aceptarMedidasDisplay_DATA_COM()
{
    if (IFormularioPrincipalPtr f = formularioPrincipal())
        f->reseteoFinalAccion();
}

// --- Reset and resize.

void TFrame_ConsultarValores::resetearFrame()
{
    diagnosis::sinExcepciones([&] {
        pasoActual_.reset();
        // The panels are deleted from last to first and the list is emptied right after, so no
        // pointer to a deleted panel is left for a refresh or a resize.
        for (auto it = panelesValores_.rbegin(); it != panelesValores_.rend(); ++it)
            delete *it;
        panelesValores_.clear();
        // Together with the emptied grid, this makes the next valores() or instrumentos() build
        // instead of refresh.
        existenPaneles_ = false;
        if (gridValores_->countObjetos()) {
            gridValores_->borrarObjetos();
            gridValores_->setVisible(false);
        }
        gridMedidos_->borrarObjetos();
        gridMedidos_->resize(gridMedidos_->width(), 0);
        ponerImagenesBoton(botonSTOP_, "BTNPausa", true);
        roundInstrumentos_->setVisible(false);
        panelGrafica_->setVisible(false);
        timerCambio_.stop();
        panelTabla_->setVisible(false);
        panelBotones_->setVisible(false);
        grafica_ = nullptr;
        limpiarSystemDisplay();
        // A step graph is closed only if one is in use, and the pointer is tested before its mode
        // is read.
        if (graficaPaso_ && graficaPaso_->modo() != TTipoGraficaMedida::tgmNONE)
            graficaPaso_->cerrarGraficaPaso();
    });
    richEdit_->clear();
    botonREW_->setVisible(true);
    botonFF_->setVisible(true);
    botonSTOP_->setVisible(true);
    // Height 0 again means no content, so the values panel is not brought up until something has
    // been built.
    panelContValores_->resize(panelContValores_->width(), 0);
}

int32_t TFrame_ConsultarValores::anchoContenedor(int32_t alto) const
{
    // The scroll box's client width: less its vertical bar when the content is taller than the box.
    int32_t w = scrollValores_->width();
    // With a box of 772 by 418 and a bar 16 wide, content 626 high gets 756 and content 414 high
    // gets the full 772.
    if (alto > scrollValores_->height())
        w -= scrollValores_->verticalScrollBar()->sizeHint().width();
    return std::max(0, w);
}

// The sizes are taken from outside in: a values panel of 784 by 430 gives a header of 774 by 420
// and 772 by 418 inside its border. The bounds of 0 matter while the panel has no size yet.
void TFrame_ConsultarValores::NxHeaderPanel_ValoresResize()
{
    headerValores_->setGeometry(5, 5, std::max(0, panelValores_->width() - 10), std::max(0, panelValores_->height() - 10));
    const QRect r(1, 1, std::max(0, headerValores_->width() - 2), std::max(0, headerValores_->height() - 2));
    scrollValores_->setGeometry(r);
    gridValores_->setGeometry(r);
    roundInstrumentos_->resize(std::max(0, headerValores_->width() - 2), roundInstrumentos_->height());
    gridMedidos_->resize(std::max(0, headerValores_->width() - 2), gridMedidos_->height());
}

// Brings the content to a new frame size. The outer panels are arranged first and the header's
// contents next, because the panel sizes below are worked out from the scroll box.
void TFrame_ConsultarValores::FrameResize()
{
    forms::realinear(this);
    // The entry section keeps its fixed heights, whatever the arrangement just made of them.
    panelEdicion_->resize(panelEdicion_->width(), kAltoProcesando);
    headerEdicion_->resize(headerEdicion_->width(), 104);
    panelContEdicion_->resize(panelContEdicion_->width(), 102);
    NxHeaderPanel_ValoresResize();
    const int32_t W = anchoContenedor(panelContValores_->height());
    panelContValores_->resize(W, panelContValores_->height());
    const int32_t H = height();
    const int32_t n = int32_t(panelesValores_.size());
    for (auto it = panelesValores_.rbegin(); it != panelesValores_.rend(); ++it) {
        if (auto* iv = qobject_cast<TPanel_InstrumentosVirtuales*>(*it)) {
            // The same heights as in instrumentos(), with a third row for 7 or 8 panels.
            panelContValores_->resize(W, (n == 7 || n == 8) ? H + H / 2 - 19 : H - 16);
            // The list is walked backwards, so the place is recovered from the distance to the
            // end: with three panels the first one visited is 3 - 1 = 2, the last in order.
            iv->redimensionarPanel_DATA_COM(W / 3 - 5, H / 2 - 11, int32_t(std::distance(it, panelesValores_.rend())) - 1);
        } else if (auto* p = qobject_cast<TPanel_ConsultaValores*>(*it)) {
            // A value panel follows the width and keeps its height, so its place in the stack
            // stays right.
            p->resize(W, p->height());
        }
    }
    if (!roundSystemDisplay_->isHidden())
        redimensionarPanelesSystemDisplay();
    if (!panelTabla_->isHidden())
        ajustarPanelesTabla();
    richEdit_->viewport()->update();
    // A box that fills the screen needs no fitting, and for a hidden one the work is spared.
    if (forms::align(panelMensaje_) == forms::alTop && !panelMensaje_->isHidden())
        ajustarMensajeInformativo();
    if (graficaPaso_)
        graficaPaso_->redimensionarGraficaPaso();
    update();
}

// --- Playback, options and the step table.

void TFrame_ConsultarValores::redibujarGrafica()
{
    // A held replay button moves the step graph's snapshot; without a graph there is nothing to draw.
    if (graficaPaso_)
        graficaPaso_->replay(estadoGrafica_);
}

void TFrame_ConsultarValores::mostrarGraficaPaso_DATA_COM(const TPasoPtr& paso, const TListaPtr& listaMedidas)
{
    diagnosis::sinExcepciones([&] {
        // Asked before the call below, which may build the graph. The state is taken over just
        // once, from a new graph, so later replies do not overwrite what the replay buttons have
        // set.
        const bool nueva = !graficaPaso_->construida();
        graficaPaso_->mostrarGraficaPaso_DATA_COM(paso, listaMedidas);
        if (nueva && graficaPaso_->grafica())
            estadoGrafica_ = graficaPaso_->grafica()->getEstado();
    });
}

// Moves backwards, in keeping with the rewind picture on this button. The first movement comes at
// once and the timer repeats it every 100 ms while the button is held.
void TFrame_ConsultarValores::ImageButton_FFMouseDown()
{
    estadoGrafica_ = egREW;
    redibujarGrafica();
    timerGrafica_.start();
}

// The timer is stopped first, so no further movement is drawn once the state is back at rest and
// the graph has been released.
void TFrame_ConsultarValores::ImageButton_FFMouseUp()
{
    timerGrafica_.stop();
    estadoGrafica_ = egSTOP;
    graficaPaso_->soltarReplay();
}

// The counterpart that moves forwards, with the same immediate movement and the same repetition.
void TFrame_ConsultarValores::ImageButton_REWMouseDown()
{
    estadoGrafica_ = egFF;
    redibujarGrafica();
    timerGrafica_.start();
}

void TFrame_ConsultarValores::ImageButton_REWMouseUp()
{
    timerGrafica_.stop();
    estadoGrafica_ = egSTOP;
    graficaPaso_->soltarReplay();
}

void TFrame_ConsultarValores::Timer_GraficaTimer() { redibujarGrafica(); }

// Switches between running and halted. While the graph runs, the pause picture is shown and the
// two replay buttons are off; once halted, the play picture appears and they can be used.
void TFrame_ConsultarValores::ImageButton_STOPClick()
{
    if (graficaPaso_->grafica()) {
        // Read before the press is passed to the graph, so the buttons change from the state that
        // the user saw.
        estadoGrafica_ = graficaPaso_->grafica()->getEstado();
        graficaPaso_->pulsarSTOP();
    }
    if (estadoGrafica_ == egPLAY) {
        estadoGrafica_ = egSTOP;
        ponerImagenesBoton(botonSTOP_, "BTNPlay", true);
        botonREW_->setEnabled(true);
        botonFF_->setEnabled(true);
    } else {
        estadoGrafica_ = egPLAY;
        ponerImagenesBoton(botonSTOP_, "BTNPausa", true);
        botonREW_->setEnabled(false);
        botonFF_->setEnabled(false);
    }
}

// Buttons 1 to 4 are sent as interactions 3 to 6, together with the table row chosen last, which
// is empty if none was.
void TFrame_ConsultarValores::RoundButton_OpcMouseUp(int32_t boton)
{
    if (TFDiagDATA_COM::instancia())
        TFDiagDATA_COM::realizarInteraccion(boton + 2, filaSeleccionadaTabla_);
}

// Only the steps of representations 23 and 26 take a row choice. The text built here is kept until
// RoundButton_OpcMouseUp() sends it.
void TFrame_ConsultarValores::ListGridSimple_TablaClick()
{
    if (!pasoActual_ || (pasoActual_->getIdRepresentacion() != 23 && pasoActual_->getIdRepresentacion() != 26))
        return;
    filaSeleccionadaTabla_.clear();
    const TObjetoGridSimplePtr fila = gridTabla_->getObjeto(gridTabla_->ItemIndex());
    const auto elemento = fila ? std::dynamic_pointer_cast<TElementoColeccion>(fila->getObjeto()) : nullptr;
    // A row without an element gives an empty code, and the text is still built with its
    // separators.
    const QByteArray R = elemento ? elemento->getCodigo().toUtf8() : QByteArray();
    // The table's columns as it was built (the engine's for a dynamic table), else the step's collection.
    const TColeccionPtr independiente = pasoActual_->getColeccionIndependiente();
    const TListaPtr elementos = elementosColeccionColumnas_ ? elementosColeccionColumnas_
                                : independiente           ? independiente->getElementosColeccion()
                                                          : nullptr;
    for (int32_t i = 0; elementos && i < elementos->numElementos(); ++i) {
        const auto e = std::dynamic_pointer_cast<TElementoColeccion>(elementos->getElemento(i));
        // The row's code is repeated before each column's code: row "A" with columns "1" and "2"
        // gives "A,1|A,2". A column of another type adds an empty code, which keeps the number of
        // pairs.
        filaSeleccionadaTabla_ += R + ',' + (e ? e->getCodigo().toUtf8() : QByteArray());
        if (i + 1 < elementos->numElementos())
            filaSeleccionadaTabla_ += '|';
    }
}

// --- The instruments button and the automatic pages.

void TFrame_ConsultarValores::habilitarBotonesAutomaticos_DATA_COM()
{
    habilitarAutomatico(true, true);
    habilitarAutomatico(false, false);
}

// Switches between figures and instruments. The setting is stored before the screen is emptied and
// rebuilt, so that whatever is built next follows the new mode.
void TFrame_ConsultarValores::visualizarInstrumentosVirtuales()
{
    // A runtime step with measurements switches its graph or instruments page.
    if (idAccion() != kAccionTimeProfile && pasoActual_ && pasoActual_->getMedidasPaso()) {
        diagnosis::sinExcepciones([&] { graficaPaso_->conmutar(pasoActual_); });
        return;
    }
    TConfiguracion* h = TConfiguracion::instancia();
    if (!h)
        return;
    TVentanaPrincipal* v = ventana();
    auto* b = v ? qobject_cast<TImageButton*>(v->componente(QStringLiteral("RoundButton_InstrumentosVirtuales"))) : nullptr;
    const bool encender = !h->getInstrumentosVirtuales();
    if (b) {
        // The button shows what the next press will bring: the digital picture while the
        // instruments are on, and the reverse.
        const QString base = encender ? QStringLiteral("BTNDigi") : QStringLiteral("BTNInst");
        b->setBackground(diagnosis::imagen(base));
        b->setBackgroundDown(diagnosis::imagen(base + QStringLiteral("Down")));
        b->setBackgroundDisabled(diagnosis::imagen(base + QStringLiteral("Dis")));
    }
    h->setInstrumentosVirtuales(encender);
    resetearFrame();
    if (clasica()) {
        // The classic communication is told 2 for instruments and 1 for figures. The screen is
        // left empty here, for a later load to fill.
        if (comunicacion::TFComunicacionPtr com = comunicacion::fComunicacionClasica())
            com->setModoVisualizacion(encender ? 2 : 1);
        return;
    }
    // The runtime page shown is built again from the measurements chosen, six from the page's first.
    IFrame_MedidasDinamicasPaginas* m = paginasMedidas();
    // Without a page frame there is no selection, and the page handed over below is empty.
    const TListaPtr seleccionadas = m ? m->medidasSeleccionadas() : nullptr;
    auto pagina = std::make_shared<TLista>();
    for (int32_t i = std::max(0, posicionCursorMedidas_); seleccionadas && i < seleccionadas->numElementos() &&
                                                         pagina->numElementos() < 6;
         ++i)
        pagina->setElemento(seleccionadas->getElemento(i));
    crearPanelesValores_DATA_COM(pagina);
}

// Registers how the window creates this frame by its class name. The test makes a second call
// harmless, so it can be called directly besides the static initializer below.
void registrarFrame_ConsultarValores()
{
    if (!TRegistroFrames::registrada(QLatin1String(TFrame_ConsultarValores::kClase)))
        TRegistroFrames::registrar(QLatin1String(TFrame_ConsultarValores::kClase),
                                   [](QWidget* owner) -> TFrameBase* { return new TFrame_ConsultarValores(owner); });
}

namespace {
// Runs the registration when the program's statics are initialized; the constant exists for that
// effect and its value is not read.
const bool kRegistradoConsultarValores = [] {
    registrarFrame_ConsultarValores();
    return true;
}();
} // namespace

} // namespace korvex
