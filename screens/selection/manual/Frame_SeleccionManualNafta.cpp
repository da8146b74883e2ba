/*
 * Lets the user pick make, family and model in three linked lists and opens the chosen model.
 * Filling a list selects its first row and calls its click handler directly, so one choice runs
 * down from make to family to model and ends by deciding whether Continue is enabled. The handlers
 * share the selection manager, which must hold the make before families are asked for and the
 * model before its system types are. The VIN panel reads the number from the vehicle or shows a
 * decoded one, and for some makes it borrows the model selection while it reads. The layout sizes
 * the panes from the window and from the measured names.
 */
#include "screens/selection/manual/Frame_SeleccionManualNafta.h"

#include "mainwindow/form/ApoyoPantallas.h"

#include "mainwindow/flow/FlujoPantallas.h"
#include "mainwindow/form/RegistroFrames.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/panels/PanelesVentana.h"
#include "mainwindow/services/FormularioConexion.h"
#include "mainwindow/services/FormularioPrincipal.h"

#include "catalogue/queries/Unit_MotorizacionDAO.h"
#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "catalogue/vin/Gestion_VINDecoder.h"
#include "controls/buttons/Unit_ImageButton.h"
#include "controls/edits/AlignEdit.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "controls/panels/HeaderPanel.h"
#include "controls/panels/Unit_RoundPanel.h"
#include "engine/facade/Unit_FDiagDATA_COM.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/DenominacionComercial.h"
#include "foundation/types/FamiliaModelo.h"
#include "foundation/types/Favorito.h"
#include "foundation/types/Marca.h"
#include "foundation/types/Modelo.h"
#include "foundation/types/Sistema.h"
#include "foundation/types/TipoSistema.h"
#include "foundation/types/TipoVehiculo.h"
#include "foundation/utils/Clock.h"
#include "foundation/utils/Unit_Utils.h"
#include "platform/forms/PinturaCubierta.h"
#include "foundation/widgets/UtilsTexto.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "host/adapter/AdaptadorActiveX.h"
#include "foundation/types/Dispositivo.h"
#include "platform/widgets/RxSplitter.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QStyle>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

namespace korvex {

namespace {

constexpr int kAnchoDisenoManual = 784;
constexpr int kAltoDisenoManual = 419;
constexpr int kAnchoSplitterManual = 10;
constexpr int kAltoSearchManual = 60;
constexpr int kAltoCabeceraManual = 27;
// Asked for when the VIN is read from the vehicle, and left out in seleccionarModeloGrid, where a
// model with only this type does not count as one with systems to diagnose.
constexpr int kTipoSistemaLecturaVIN = 725;

// Matched by the whole name, case included. cargarMarcas holds these makes back and adds them
// after the others.
const QStringList& nombresPseudoMarcas()
{
    static const QStringList n = {QStringLiteral("GENERIC"), QStringLiteral("OBD"), QStringLiteral("GENERIC SAE")};
    return n;
}

// The horizontal separator above the VIN panel: its glyph centred both ways.
class TSeparadorVIN : public QWidget {
public:
    explicit TSeparadorVIN(QWidget* padre) : QWidget(padre), imagen_(pantallas::bitmap(QStringLiteral("SplitterH"))) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        // Half of the spare room goes on each side: a glyph 40 wide in a strip of 500 starts at
        // 230. Without an image only the white strip is drawn.
        if (!imagen_.isNull())
            p.drawImage((width() - imagen_.width()) / 2, (height() - imagen_.height()) / 2, imagen_);
    }

private:
    QImage imagen_;
};

// The engine's VIN reading: the VCI for the selection's route, then each attempt through the overview
// connection of the system.
class TLectorVINMotor : public ILectorVINVehiculo {
public:
    // The caller reads a VIN only when this returns 0. The -1 given without an engine therefore
    // skips the whole reading and leads straight to the disconnection.
    int32_t conectarVCI(const QString& ruta) override
    {
        // Without a session engine nothing is read.
        if (!TFDiagDATA_COM::instancia())
            return -1;
        const IFormularioConexionPtr c = formularioConexion();
        return TFDiagDATA_COM::conectarVCISystemOverview(ruta, c ? c->iErrores() : nullptr,
                                                         c ? c->iAspectosGraficos() : nullptr);
    }
    // The outcome is not returned; the caller polls it through estado(). Channel and device
    // address are configured first, and the unit's own times are set just before the connection
    // they belong to. When there is no connection form, the interfaces it would supply are passed
    // as null.
    void conectarSistema(const TDenominacionComercial& den, const QString& codigoMux) override
    {
        TConfiguracion* h = TConfiguracion::instancia();
        const QByteArray mac = h && h->getDispositivo() ? h->getDispositivo()->getMAC() : QByteArray();
        if (h)
            TFDiagDATA_COM::configurarDATA_COM(h->getCanalCOM(), mac);
        QCoreApplication::processEvents();
        const IFormularioConexionPtr c = formularioConexion();
        if (c)
            c->setCodigoPasoActual(0);
        TFDiagDATA_COM::startTimer();
        // Back to 0 before the attempt, because the caller waits for the state to leave 0. A 1 or
        // 2 left by the previous code would be taken for the answer to this one.
        TFDiagDATA_COM::setConectadoOverview(0);
        const TSistemaPtr s = den.getSistema();
        if (!s)
            return;
        TFDiagDATA_COM::setTiemposEspera(s->getTReset(), s->getTDiag(), s->getPulsoBajo());
        TFDiagDATA_COM::conectarSistemaByOverview(
            s->getReferencia(), s->getReferenciaReal(), s->getId(), codigoMux.toLatin1(),
            c ? c->accionesTipoAccion() : nullptr, c ? c->iPasoConexion() : nullptr, c ? c->iErrores() : nullptr,
            c ? c->iAspectosGraficos() : nullptr, den.getNombre(), s->getTipoSistemaNuevo(),
            c ? c->diagnosisFrame() : nullptr, s->getDllIndividual().toLatin1(), s->getTipoConexion(),
            s->getMID().toLatin1(), s->getSA().toLatin1(), -1, s->getCadenaConexion().toLatin1(), den.getId(), false);
    }
    // As the caller reads it, 0 is still waiting, 1 and 3 are connected and 2 is no connection.
    int32_t estado() override { return TFDiagDATA_COM::getConectadoOverview(); }
    QString VIN() override { return QString::fromLatin1(TFDiagDATA_COM::getVINAutomatico()); }
    void desconectarSistema() override
    {
        if (TFDiagDATA_COM::instancia())
            TFDiagDATA_COM::desconectarSistemaOverview();
    }
    void desconectarVCI() override
    {
        // The test is needed because the caller disconnects after a failed connection too,
        // including the case where conectarVCI found no engine.
        if (TFDiagDATA_COM::instancia())
            TFDiagDATA_COM::desconectarVCI();
    }
};

// This reader and the two after it give null both for a null row and for a row whose object is of
// another class, so a click handler needs a single test.
TMarcaPtr marcaDeFila(const TObjetoGridSimplePtr& f)
{
    return f ? std::dynamic_pointer_cast<TMarca>(f->getObjeto()) : nullptr;
}

TFamiliaModeloPtr familiaDeFila(const TObjetoGridSimplePtr& f)
{
    return f ? std::dynamic_pointer_cast<TFamiliaModelo>(f->getObjeto()) : nullptr;
}

TModeloPtr modeloDeFila(const TObjetoGridSimplePtr& f)
{
    return f ? std::dynamic_pointer_cast<TModelo>(f->getObjeto()) : nullptr;
}

// The current data row of a list; null when none.
TObjetoGridSimplePtr filaActual(TListGridSimple* g)
{
    // Valid indices run from FixedRows() up to, but not including, FixedRows() plus the number of
    // objects: 0 to 2 for 3 objects without fixed rows. An index of -1 gives null.
    const int32_t i = g->ItemIndex();
    if (i < g->FixedRows() || i >= g->FixedRows() + g->countObjetos())
        return nullptr;
    return g->getObjeto(i);
}

// Callers follow this with a direct call of the list's click handler, which is what loads the next
// list. An empty list gets no new index.
void primeraFila(TListGridSimple* g)
{
    g->updateObjetos();
    if (g->countObjetos() > 0)
        g->setItemIndex(0);
}

// The images of the four states share one base name: BTN130, then BTN130Down, BTN130Dis and
// BTN130Sel.
TImageButton* botonImagen(QWidget* padre, const char* nombre, const QString& base, int ancho, int alto)
{
    auto* b = new TImageButton(padre);
    b->setObjectName(QLatin1String(nombre));
    b->setStyle(Unit_ImageButton::rbImagen);
    b->setAlignment(vcl::taCenter);
    b->setBackground(pantallas::bitmap(base));
    b->setBackgroundDown(pantallas::bitmap(base + QStringLiteral("Down")));
    b->setBackgroundDisabled(pantallas::bitmap(base + QStringLiteral("Dis")));
    b->setBackgroundSelected(pantallas::bitmap(base + QStringLiteral("Sel")));
    b->resize(ancho, alto);
    return b;
}

} // namespace

// The widgets are made first and placed by the FrameResize call at the end. That call reaches into
// all three lists, the search and the VIN panel, so a widget the layout uses has to exist before
// it.
TFrame_SeleccionManualNafta::TFrame_SeleccionManualNafta(QWidget* owner)
    : TFrameBase(QLatin1String(kClase), owner), lectorVIN_(std::make_shared<TLectorVINMotor>()),
      metricasModelo_(pantallas::fuenteLista())
{
    // A width of -1 means the letter has not been measured yet; anadirFilaModelo fills the table
    // as letters turn up.
    avanceLatin_.fill(-1);
    resize(kAnchoDisenoManual, kAltoDisenoManual);
    // The white ground is painted by paintEvent, only where the panels leave it uncovered.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    panelSup_ = new QWidget(this);
    panelSup_->setObjectName(QStringLiteral("Panel_Sup"));
    panelInf_ = new QWidget(this);
    panelInf_->setObjectName(QStringLiteral("Panel_Inf"));
    contenedor_ = new QWidget(this);
    contenedor_->setObjectName(QStringLiteral("Panel_Contenedor"));

    splitter1_ = new platform::TRxSplitter(contenedor_);
    splitter1_->setObjectName(QStringLiteral("RxSplitter1"));
    splitter1_->setHandleWidth(kAnchoSplitterManual);
    splitter1_->setImagen(pantallas::bitmap(QStringLiteral("Splitter")));

    panelMarca_ = new QWidget(splitter1_);
    panelMarca_->setObjectName(QStringLiteral("Panel_ContMarca"));
    cabeceraMarca_ = new THeaderPanel(panelMarca_);
    cabeceraMarca_->setObjectName(QStringLiteral("NxHeaderPanel_Marca"));
    cabeceraMarca_->setCaption(pantallas::mensaje(QStringLiteral("Mensaje_SeleccioneMarca")));
    gridMarca_ = pantallas::nuevaLista(cabeceraMarca_, "ListGridSimple_Marca");
    gridMarca_->anadirColumna(std::make_shared<TColumna>(QString(), acIzquierda, tcAjustada, 5, 0));
    gridMarca_->OnClick = [this](TDiagnosisCustomGrid*) { ListGridSimple_MarcaClick(); };

    panelFamMod_ = new QWidget(splitter1_);
    panelFamMod_->setObjectName(QStringLiteral("Panel_ContFamMod"));
    panelGridFamMod_ = new QWidget(panelFamMod_);
    panelGridFamMod_->setObjectName(QStringLiteral("Panel_ContGridFamMod"));
    splitter2_ = new platform::TRxSplitter(panelGridFamMod_);
    splitter2_->setObjectName(QStringLiteral("RxSplitter2"));
    splitter2_->setHandleWidth(kAnchoSplitterManual);
    splitter2_->setImagen(pantallas::bitmap(QStringLiteral("Splitter")));

    panelFamilia_ = new QWidget(splitter2_);
    panelFamilia_->setObjectName(QStringLiteral("Panel_ContFamilia"));
    cabeceraFamilia_ = new THeaderPanel(panelFamilia_);
    cabeceraFamilia_->setObjectName(QStringLiteral("NxHeaderPanel_Familia"));
    cabeceraFamilia_->setCaption(pantallas::mensaje(QStringLiteral("Mensaje_FamiliaModelo")));
    gridFamilia_ = pantallas::nuevaLista(cabeceraFamilia_, "ListGridSimple_Familia");
    gridFamilia_->anadirColumna(std::make_shared<TColumna>(QString(), acIzquierda, tcAjustada, 5, 0));
    gridFamilia_->OnClick = [this](TDiagnosisCustomGrid*) { ListGridSimple_FamiliaClick(); };

    panelModelo_ = new QWidget(splitter2_);
    panelModelo_->setObjectName(QStringLiteral("Panel_ContModelo"));
    cabeceraModelo_ = new THeaderPanel(panelModelo_);
    cabeceraModelo_->setObjectName(QStringLiteral("NxHeaderPanel_Modelo"));
    cabeceraModelo_->setCaption(pantallas::mensaje(QStringLiteral("Mensaje_SeleccionaModelo")));
    gridModelo_ = pantallas::nuevaLista(cabeceraModelo_, "ListGridSimple_Modelo");
    gridModelo_->anadirColumna(std::make_shared<TColumna>(QString(), acIzquierda, tcAjustada, 5, 0));
    const QImage favorito = pantallas::bitmap(QStringLiteral("Favorito"));
    // Shows value 1 of a model row, which is the text 1 for a favourite and empty otherwise. The
    // column is 6 pixels wider than its icon, and ajustarAnchoColumnas takes that width off the
    // room left for names.
    gridModelo_->anadirColumna(std::make_shared<TColumna>(QString(), acCentrar, tcBoton, 0, favorito.width() + 6, favorito));
    gridModelo_->OnClick = [this](TDiagnosisCustomGrid*) { ListGridSimple_ModeloClick(); };
    // A double click acts as Continue only while that button is enabled, so it cannot go further
    // than the button would.
    gridModelo_->OnDblClick = [this](TDiagnosisCustomGrid*) {
        if (pantallas::habilitado(this, "RoundButton_Continue"))
            if (TVentanaPrincipal* v = pantallas::ventana(this))
                v->RoundButton_ContinueClick();
    };
    gridModelo_->OnMouseUp = [this](TDiagnosisCustomGrid*, Qt::MouseButton b, Qt::KeyboardModifiers, int32_t x,
                                    int32_t y) { ListGridSimple_ModeloMouseUp(b, x, y); };
    // The order of the calls matters: setAnchoPrimero later sizes the first pane of each splitter,
    // the makes in one and the families in the other.
    splitter1_->addWidget(panelMarca_);
    splitter1_->addWidget(panelFamMod_);
    splitter2_->addWidget(panelFamilia_);
    splitter2_->addWidget(panelModelo_);

    panelSearch_ = new TRoundPanel(panelModelo_);
    panelSearch_->setObjectName(QStringLiteral("RoundPanel_Search"));
    panelSearch_->resize(300, kAltoSearchManual);
    panelSearch_->setLightColor(0xFFFFFF);
    panelSearch_->setVisible(false);
    editSearch_ = new TAlignEdit(panelSearch_);
    editSearch_->setObjectName(QStringLiteral("Edit_Search"));
    editSearch_->setFont(pantallas::fuenteLista());
    // Enter is blanked as a typed character here; the search itself is started by returnPressed
    // below.
    editSearch_->OnKeyPress = [this](TCustomAlignEdit*, QChar& k) {
        if (k == QChar(13))
            k = QChar();
    };
    connect(editSearch_, &QLineEdit::returnPressed, this, [this] { Edit_SearchKeyPress(QChar(13)); });
    botonSearch_ = botonImagen(panelSearch_, "RoundButton_Search", QStringLiteral("BTN130"), 130, 31);
    botonSearch_->setCaption(pantallas::mensaje(QStringLiteral("Etiqueta_Buscar")));
    botonSearch_->setFunctionCaption(QStringLiteral("F2"));
    botonSearch_->OnClick = [this](QObject*) { RoundButton_SearchClick(); };

    // The VIN panel under the family and model lists.
    separadorVIN_ = new TSeparadorVIN(panelFamMod_);
    separadorVIN_->setObjectName(QStringLiteral("JvxSplitter_SeparadorVIN"));
    separadorVIN_->setVisible(false);
    panelVIN_ = new QWidget(panelFamMod_);
    panelVIN_->setObjectName(QStringLiteral("Panel_VIN"));
    panelVIN_->setVisible(false);
    panelIntroducirVIN_ = new QWidget(panelVIN_);
    panelIntroducirVIN_->setObjectName(QStringLiteral("Panel_IntroducirVIN"));
    shapeIntroducirVIN_ = new QFrame(panelIntroducirVIN_);
    shapeIntroducirVIN_->setObjectName(QStringLiteral("Shape_IntroducirVIN"));
    shapeIntroducirVIN_->setFrameShape(QFrame::Box);
    labelInfoIntroducirVIN_ = new QLabel(panelIntroducirVIN_);
    labelInfoIntroducirVIN_->setObjectName(QStringLiteral("Label_InfoIntroducirVIN"));
    labelInfoIntroducirVIN_->setTextFormat(Qt::PlainText);
    labelInfoIntroducirVIN_->setWordWrap(true);
    labelInfoIntroducirVIN_->setFont(pantallas::fuenteLista());
    labelInfoIntroducirVIN_->setText(pantallas::mensaje(QStringLiteral("Mensaje_InfoIntroducirVIN")));
    botonEnterVIN_ = botonImagen(panelIntroducirVIN_, "RoundButton_EnterVIN", QStringLiteral("BTN168"), 168, 31);
    botonEnterVIN_->setCaption(pantallas::mensaje(QStringLiteral("Mensaje_IntroduzcaVIN")));
    botonEnterVIN_->setFunctionCaption(QStringLiteral("F3"));
    botonEnterVIN_->OnClick = [this](QObject*) { RoundButton_EnterVINClick(); };
    botonObtenerVIN_ = botonImagen(panelIntroducirVIN_, "RoundButton_ObtenerVIN", QStringLiteral("BTN168"), 168, 31);
    botonObtenerVIN_->setCaption(pantallas::mensaje(QStringLiteral("Mensaje_ObtenerVIN")));
    botonObtenerVIN_->setFunctionCaption(QStringLiteral("F4"));
    botonObtenerVIN_->OnClick = [this](QObject*) { RoundButton_ObtenerVINClick(); };

    panelInfoVIN_ = new QWidget(panelVIN_);
    panelInfoVIN_->setObjectName(QStringLiteral("Panel_InfoVIN"));
    panelInfoVIN_->setVisible(false);
    cabeceraInfoVIN_ = new THeaderPanel(panelInfoVIN_);
    cabeceraInfoVIN_->setObjectName(QStringLiteral("NxHeaderPanel_InfoVIN"));
    cabeceraInfoVIN_->setHeaderSize(32);
    gridVinInfo_ = pantallas::nuevaLista(cabeceraInfoVIN_, "ListGridSimple_VinInfo");
    // The name of each item takes a fixed 250 pixels and its value the rest. cargarVINCode fills
    // the two columns in pairs.
    gridVinInfo_->anadirColumna(std::make_shared<TColumna>(QString(), acIzquierda, tcTamanoFijo, 5, 250));
    gridVinInfo_->anadirColumna(std::make_shared<TColumna>(QString(), acIzquierda, tcAjustada, 5, 0));
    botonAtras_ = new TImageButton(cabeceraInfoVIN_);
    botonAtras_->setObjectName(QStringLiteral("RoundButton_Atras"));
    botonAtras_->setStyle(Unit_ImageButton::rbImagen);
    botonAtras_->setBackground(pantallas::bitmap(QStringLiteral("BTNFlechaBack")));
    botonAtras_->resize(50, 30);
    botonAtras_->OnClick = [this](QObject*) { RoundButton_AtrasClick(); };

    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("PopupMenu1"));
    menuFavorito_ = popup_->addAction(pantallas::mensaje(QStringLiteral("Mensaje_AddFavoritos")));
    menuFavorito_->setObjectName(QStringLiteral("Menu_AddToFavorito"));
    connect(menuFavorito_, &QAction::triggered, this, [this] { Menu_AddToFavoritoClick(); });

    TConfiguracion* h = TConfiguracion::instancia();
    const TInforAplicacion info = h ? h->obtenerInforAplicacion() : TInforAplicacion();
    // A configured colour of 0 counts as not set, and a mid grey is used instead.
    panelSearch_->setDarkColor(info.colorGray60 ? info.colorGray60 : 0xA0A0A0);
    for (THeaderPanel* c : {cabeceraMarca_, cabeceraFamilia_, cabeceraModelo_, cabeceraInfoVIN_})
        pantallas::vestirCabecera(c);
    gridVinInfo_->anadirEstiloPadre(
        std::make_shared<TParentStyle>(info.ColorFuente, info.ColorGrid1, info.ColorOtherGrid1, true, true));
    // Dragging a splitter resizes these panes without resizing the frame, so resizeEvent does not
    // run. eventFilter catches the panes' own resize events and places their contents again.
    for (QWidget* p : {panelMarca_, panelFamMod_, panelFamilia_, panelModelo_})
        p->installEventFilter(this);
    FrameResize();
}

TFrame_SeleccionManualNafta::~TFrame_SeleccionManualNafta() = default;

// A null reader brings back the engine's own. lectorVIN_ is thus set after construction and after
// this call, and the reading code uses it without a test.
void TFrame_SeleccionManualNafta::setLectorVIN(std::shared_ptr<ILectorVINVehiculo> lector)
{
    lectorVIN_ = lector ? std::move(lector) : std::make_shared<TLectorVINMotor>();
}

int32_t TFrame_SeleccionManualNafta::anchoScroll() const
{
    return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

void TFrame_SeleccionManualNafta::mostrarEspera()
{
    if (const IFormularioPrincipalPtr f = formularioPrincipal())
        f->mostrarEspera(pantallas::mensaje(QStringLiteral("Mensaje_Espera")), false);
}

void TFrame_SeleccionManualNafta::cerrarEspera()
{
    if (const IFormularioPrincipalPtr f = formularioPrincipal())
        f->cerrarEspera();
}

// --- Loading.

int32_t TFrame_SeleccionManualNafta::cargarFrame()
{
    // Gives 1, or -1 if anything was thrown on the way. Updates are off while the lists fill, so
    // the catch block has to turn them on again and close the wait panel; otherwise the frame
    // would stay frozen behind it.
    try {
        for (QWidget* w : {panelMarca_, panelFamMod_, panelVIN_, separadorVIN_})
            w->setVisible(false);
        mostrarBusqueda(false);
        mostrarEspera();
        QCoreApplication::processEvents();
        setUpdatesEnabled(false);
        gridMarca_->borrarObjetos();
        gridFamilia_->borrarObjetos();
        vaciarModelos();
        pantallas::habilitar(this, "RoundButton_Continue", false);
        // One call fills all three lists, since each click handler loads the next, and leaves the
        // first make, family and model selected. The trailer case below needs this done before it
        // presses Continue.
        cargarMarcas();
        cerrarEspera();
        const TSeleccion sel = TVentanaPrincipal::seleccionActual();
        panelMarca_->setVisible(true);
        panelFamMod_->setVisible(true);
        if (sel.TipoVehiculoSel && sel.TipoVehiculoSel->getId() == 2) {
            // Trailers continue by themselves with the first make, family and model.
            if (TVentanaPrincipal* v = pantallas::ventana(this))
                v->RoundButton_ContinueClick();
        } else {
            gridMarca_->setFocus(Qt::OtherFocusReason);
        }
        setUpdatesEnabled(true);
        FrameResize();
        return 1;
    } catch (...) {
        setUpdatesEnabled(true);
        cerrarEspera();
        return -1;
    }
}

void TFrame_SeleccionManualNafta::resetearFrame()
{
    gridMarca_->borrarObjetos();
    gridFamilia_->borrarObjetos();
    vaciarModelos();
    mostrarBusqueda(false);
}

void TFrame_SeleccionManualNafta::cargarMarcas()
{
    TGestionSeleccion* s = gestionSeleccion();
    const TListaPtr marcas = s ? s->obtenerMarcas(false) : nullptr;
    widthMax_ = 0;
    conScroll_ = false;
    const QFont f = gridMarca_->font();
    std::vector<TMarcaPtr> apartadas;
    for (int32_t i = 0; marcas && i < marcas->numElementos(); ++i) {
        const auto m = marcas->getElemento<TMarca>(i);
        if (!m)
            continue;
        const QString nombre = m->getNombre();
        widthMax_ = std::max(widthMax_, TUtilsTexto::anchoTexto(f, nombre));
        if (nombre == QLatin1String("SYSTEM MANUFACTURERS"))
            continue;
        if (nombresPseudoMarcas().contains(nombre)) {
            apartadas.push_back(m);
            continue;
        }
        auto fila = std::make_shared<TObjetoGridSimple>(m->getId(), nombre);
        fila->setObjeto(m);
        gridMarca_->anadirObjeto(fila);
    }
    // Added in the order they were found: makes A, OBD, B, GENERIC end up as A, B, OBD, GENERIC.
    for (const TMarcaPtr& m : apartadas) {
        auto fila = std::make_shared<TObjetoGridSimple>(m->getId(), m->getNombre());
        fila->setObjeto(m);
        gridMarca_->anadirObjeto(fila);
    }
    primeraFila(gridMarca_);
    ListGridSimple_MarcaClick();
    widthMax_ += 12;
    if (kAltoFila * gridMarca_->countObjetos() > gridMarca_->height()) {
        widthMax_ += anchoScroll();
        conScroll_ = true;
    }
    ajustarAnchoColumnas();
}

// --- Make, family, model.

void TFrame_SeleccionManualNafta::ListGridSimple_MarcaClick()
{
    // The make is recorded in the selection manager before the families are loaded, because
    // obtenerFamiliaModelos takes no make and goes by the selection. The lists below and both
    // model flags are cleared first, so nothing of the previous make's model is left. Without a
    // current make row everything stays as it was.
    const TMarcaPtr marca = marcaDeFila(filaActual(gridMarca_));
    if (!marca)
        return;
    tieneDenComercialesModelo_ = false;
    tieneVSSModelo_ = false;
    gridFamilia_->borrarObjetos();
    vaciarModelos();
    idMarcaSelecccionada_ = marca->getId();
    if (TGestionSeleccion* s = gestionSeleccion())
        s->seleccionarMarca(idMarcaSelecccionada_);
    bool espera = false;
    TAXKorvex_Truck* form = pantallas::formulario(this);
    if (form && form->nafta) {
        TConfiguracion* h = TConfiguracion::instancia();
        // A comma-separated list of make ids, compared as text. Trimming lets make 34 match in a
        // list written as 12, 34 with a blank after the comma.
        const QStringList marcasVIN =
            h ? h->getDatoBasico(QStringLiteral("Marcas_VIN_Americano"), QChar(','), -1) : QStringList();
        QStringList limpias;
        for (const QString& m : marcasVIN)
            limpias << m.trimmed();
        if (limpias.contains(QString::number(idMarcaSelecccionada_))) {
            // The wait panel opens only when the VIN panel is about to appear or disappear, and
            // espera makes this method close just the one it opened. isHidden reads the widget's
            // own flag, so the test also holds while the frame itself is not on screen.
            if (panelVIN_->isHidden()) {
                mostrarEspera();
                espera = true;
            }
            panelVIN_->setVisible(true);
            panelIntroducirVIN_->setVisible(true);
            panelInfoVIN_->setVisible(false);
            separadorVIN_->setVisible(true);
            // Has to follow the visibility changes, because Panel_ContFamModResize makes room for
            // the VIN panel according to whether the separator is hidden.
            FrameResize();
        } else {
            if (!panelVIN_->isHidden()) {
                mostrarEspera();
                espera = true;
            }
            panelVIN_->setVisible(false);
            separadorVIN_->setVisible(false);
            FrameResize();
        }
    }
    cargarFamilias();
    if (espera)
        cerrarEspera();
}

void TFrame_SeleccionManualNafta::cargarFamilias()
{
    widthMaxFam_ = 0;
    conScrollFam_ = false;
    TGestionSeleccion* s = gestionSeleccion();
    const TListaPtr familias = s ? s->obtenerFamiliaModelos() : nullptr;
    const QFont f = gridFamilia_->font();
    for (int32_t i = 0; familias && i < familias->numElementos(); ++i) {
        const auto fam = familias->getElemento<TFamiliaModelo>(i);
        if (!fam)
            continue;
        auto fila = std::make_shared<TObjetoGridSimple>(fam->getId(), fam->getNombre());
        fila->setObjeto(fam);
        gridFamilia_->anadirObjeto(fila);
        widthMaxFam_ = std::max(widthMaxFam_, TUtilsTexto::anchoTexto(f, fam->getNombre()));
    }
    primeraFila(gridFamilia_);
    // Opens the first family at once, which fills the models. With no families the handler finds
    // no current row and only sets the VIN button and clears the search text.
    ListGridSimple_FamiliaClick();
    widthMaxFam_ += 12;
    if (kAltoFila * gridFamilia_->countObjetos() > gridFamilia_->height()) {
        widthMaxFam_ += anchoScroll();
        conScrollFam_ = true;
    }
}

// The model list is 60 pixels shorter while the search is open, so every change needs a new
// layout.
void TFrame_SeleccionManualNafta::mostrarBusqueda(bool mostrar)
{
    panelSearch_->setVisible(mostrar);
    colocar();
}

bool TFrame_SeleccionManualNafta::esModeloFavorito(int32_t idModelo) const
{
    return modelosFavoritos_.contains(idModelo);
}

void TFrame_SeleccionManualNafta::leerFavoritos(TGestionSeleccion* s)
{
    // The favourites' models, looked up for every row the list adds.
    modelosFavoritos_.clear();
    const TListaPtr favoritos = s ? s->obtenerFavoritos() : nullptr;
    for (int32_t i = 0; favoritos && i < favoritos->numElementos(); ++i)
        if (const auto f = favoritos->getElemento<TFavorito>(i))
            modelosFavoritos_.insert(f->getIdModelo());
}

// The widest-name measures go with the rows. If they were kept, the columns would be sized for
// names no longer listed, and shorter new names would not be measured at all.
void TFrame_SeleccionManualNafta::vaciarModelos()
{
    gridModelo_->borrarObjetos();
    anchoModeloMax_ = 0;
    estimadoModeloMax_ = 0;
}

// indice is the model's place in the family's list, and filasSinFiltro_ must already be that long.
// The first call for a place makes its row or takes one back from the previous family; later
// searches reuse that row and refresh only its favourite mark and selection.
void TFrame_SeleccionManualNafta::anadirFilaModelo(int32_t indice, const TModeloPtr& m, const QString& nombre)
{
    TFilaModelo& f = filasSinFiltro_[size_t(indice)];
    const QString favorito = esModeloFavorito(m->getId()) ? QStringLiteral("1") : QString();
    if (!f.fila) {
        // The row the previous family had at this place, when no one else holds it, is taken back; with
        // the same name it keeps its measures too (the same family loaded again).
        TFilaModelo* anterior = size_t(indice) < filasAnteriores_.size() ? &filasAnteriores_[size_t(indice)] : nullptr;
        // A use count of 1 means filasAnteriores_ is the only holder. A row held elsewhere is not
        // rewritten, since its other holder would see it turn into a different model.
        if (anterior && anterior->fila && anterior->fila.use_count() == 1) {
            const QStringList& textos = anterior->fila->textos;
            // Compared before reiniciar puts the new name in the row. With another name the three
            // measures stay at their unmeasured values and are worked out below.
            if (!textos.isEmpty() && textos.constFirst() == nombre) {
                f.estimado = anterior->estimado;
                f.ancho = anterior->ancho;
                f.ascii = anterior->ascii;
            }
            f.fila = std::move(anterior->fila);
            f.fila->reiniciar(m->getId(), nombre, {favorito});
        } else {
            f.fila = std::make_shared<TObjetoGridSimple>(m->getId(), nombre);
            f.fila->addValor(favorito);
        }
        f.fila->setObjeto(m);
    } else {
        // A row listed again shows the favourites as they are now, unselected.
        f.fila->setValor(1, favorito);
        f.fila->seleccionado = false;
    }
    // Each name is measured once, when its row is first added; the column layout reads the widest. The
    // sum of the letters' advances (kept per letter) finds the widest name; only a name that passes the
    // widest so far is measured whole, which spares shaping thousands of names. The same pass notes
    // whether the name is of ASCII letters, for the search.
    if (f.estimado < 0) {
        int32_t estimado = 0;
        char16_t letras = 0;
        int32_t* const latin = avanceLatin_.data();
        const char16_t* p = reinterpret_cast<const char16_t*>(nombre.constData());
        for (qsizetype k = 0, n = nombre.size(); k < n; ++k) {
            const char16_t u = p[k];
            // Joining the units with OR shows whether any of them reaches 0x80: 0x41 and 0xE9 give
            // 0xE9, so the name is not ASCII. An empty name gives 0 and counts as ASCII.
            letras |= u;
            if (u < kLetrasLatin) {
                // Low code units are looked up in a plain array and the rest in a hash. Either way
                // a letter is measured the first time it turns up and then read from the table.
                int32_t a = latin[u];
                if (a < 0)
                    a = latin[u] = metricasModelo_.horizontalAdvance(QChar(u));
                estimado += a;
                continue;
            }
            auto it = avanceLetra_.constFind(QChar(u));
            if (it == avanceLetra_.constEnd())
                it = avanceLetra_.insert(QChar(u), metricasModelo_.horizontalAdvance(QChar(u)));
            estimado += *it;
        }
        f.estimado = estimado;
        f.ascii = letras < 0x80 ? 1 : 0;
    }
    // Estimates of 120, 90 and 150 lead to two full measurements, for the first name and the
    // third. A name already measured in an earlier listing keeps its width and is only compared.
    if (f.estimado > estimadoModeloMax_) {
        estimadoModeloMax_ = f.estimado;
        if (f.ancho < 0)
            f.ancho = metricasModelo_.horizontalAdvance(nombre);
        anchoModeloMax_ = std::max(anchoModeloMax_, f.ancho);
    }
    gridModelo_->anadirObjeto(f.fila);
}

// Keeps three lists in step by index: the models, their full names and their rows. The search
// reaches a model's name and row through that shared place, so whatever adds to one has to add to
// the others. The models are reloaded only when a family row is current.
void TFrame_SeleccionManualNafta::ListGridSimple_FamiliaClick()
{
    bool conModeloVIN = false;
    if (const TFamiliaModeloPtr fam = familiaDeFila(filaActual(gridFamilia_))) {
        vaciarModelos();
        TGestionSeleccion* s = gestionSeleccion();
        if (s)
            s->seleccionarModelo(TModeloPtr());
        idFamiliaSeleccionada_ = fam->getId();
        const TListaPtr modelos = s ? s->obtenerModelos(idFamiliaSeleccionada_) : nullptr;
        // Ten models go without the search and eleven bring it up. The count is that of the whole
        // list, including models that get no row below.
        mostrarBusqueda(modelos && modelos->numElementos() > 10);
        listaSinFiltro_ = modelos;
        // Each full name is written once per family: the row shows it, and every search keystroke reads
        // it (kept for every model, those read for the VIN included).
        nombresSinFiltro_.clear();
        nombresSinFiltro_.reserve(modelos ? modelos->numElementos() : 0);
        // The previous family's rows, taken back place by place for this family's models.
        filasAnteriores_.swap(filasSinFiltro_);
        filasSinFiltro_.assign(size_t(modelos ? modelos->numElementos() : 0), TFilaModelo());
        leerFavoritos(s);
        for (int32_t i = 0; modelos && i < modelos->numElementos(); ++i) {
            const auto m = modelos->getElemento<TModelo>(i);
            if (!m) {
                // An empty name holds the place of a null entry. Skipping it would shift every
                // later name against its model and row.
                nombresSinFiltro_ << QString();
                continue;
            }
            const QString nombre = m->getNombreCompleto();
            nombresSinFiltro_ << nombre;
            // A model flagged this way gets no row here. It tells that this family's VIN can be
            // read from the vehicle, and that decides whether the read button is shown.
            if (m->getModeloVIN()) {
                conModeloVIN = true;
                continue;
            }
            anadirFilaModelo(i, m, nombre);
        }
        // Rows left over from a longer family, or not taken back, are let go.
        filasAnteriores_.clear();
        primeraFila(gridModelo_);
        if (gridModelo_->countObjetos() > 0)
            ListGridSimple_ModeloClick();
        else
            pantallas::habilitar(this, "RoundButton_Continue", false);
        ajustarAnchoColumnas();
    }
    if (!panelVIN_->isHidden())
        botonObtenerVIN_->setVisible(conModeloVIN);
    editSearch_->clear();
}

void TFrame_SeleccionManualNafta::ListGridSimple_ModeloClick()
{
    const TModeloPtr m = modeloDeFila(filaActual(gridModelo_));
    if (!m)
        return;
    idModeloSeleccionado_ = m->getId();
    // siguiente() tests whether this list is empty to choose the engine value it opens the model
    // with, so the list must be the one of the model just chosen.
    if (TEstadoFlujo* e = pantallas::flujo(this))
        e->listaMotorizacionesNafta = TMotorizacionDAO::getMotorizacionesModeloConDatoTecnico(idModeloSeleccionado_);
    seleccionarModeloGrid();
}

void TFrame_SeleccionManualNafta::seleccionarModeloGrid()
{
    // When no row is current the first one stands in, which matters after a VIN reading, when the
    // list's model has to be selected again. With an empty list the selection is left alone.
    TObjetoGridSimplePtr fila = filaActual(gridModelo_);
    if (!fila && gridModelo_->countObjetos() > 0)
        fila = gridModelo_->getObjeto(gridModelo_->FixedRows());
    TGestionSeleccion* s = gestionSeleccion();
    if (!s || !fila)
        return;
    s->seleccionarModelo(modeloDeFila(fila));
    // Both flags are worked out anew for every model: one left from the model chosen before would open a
    // model that has only scan systems, or none.
    tieneDenComercialesModelo_ = false;
    tieneVSSModelo_ = false;
    const TListaPtr tipos = s->obtenerTiposSistemas(true);
    // The first entry is not looked at as a type (the loop below starts at 1), so a list with one
    // entry counts as having none. Such a model keeps both flags false, brings up the message and
    // can continue only if the form has accesoManufacturers set.
    if (!tipos || tipos->numElementos() < 2) {
        TAXKorvex_Truck* form = pantallas::formulario(this);
        pantallas::habilitar(this, "RoundButton_Continue", form && form->accesoManufacturers);
        if (const IFormularioPrincipalPtr f = formularioPrincipal())
            f->mostrarMensajeInformacion(pantallas::mensaje(QStringLiteral("Mensaje_DiagnosisNoDisponible")), false, false);
        return;
    }
    const TListaPtr vss = s->obtenerDenominacionesComerciales(TGestionSeleccion::kTipoSistemaVehicleSystemScan);
    tieneVSSModelo_ = vss && !vss->vacia();
    pantallas::habilitar(this, "RoundButton_Continue", false);
    for (int32_t i = 1; i < tipos->numElementos(); ++i) {
        const auto t = tipos->getElemento<TTipoSistema>(i);
        if (!t)
            continue;
        const int32_t id = t->getId();
        // One type outside these three is enough. If the entries after the first are 25 and 725
        // only, tieneDenComercialesModelo_ stays false.
        if (id != 25 && id != 27 && id != kTipoSistemaLecturaVIN) {
            tieneDenComercialesModelo_ = true;
            if (pantallas::visibleEnVentana(this, "RoundButton_Continue"))
                pantallas::habilitar(this, "RoundButton_Continue", true);
            break;
        }
    }
    // Either kind of system is enough to continue. siguiente() picks the route from the same two
    // flags.
    if (tieneVSSModelo_ || tieneDenComercialesModelo_)
        pantallas::habilitar(this, "RoundButton_Continue", true);
    s->seleccionarDenComercial(TDenominacionComercialPtr(), -1, true);
    s->seleccionarVehicleSystemScan();
}

// --- Search.

void TFrame_SeleccionManualNafta::RoundButton_SearchClick()
{
    // The list is emptied and Continue disabled before the search, so a text without a match ends
    // with an empty list and nothing to continue with.
    vaciarModelos();
    pantallas::habilitar(this, "RoundButton_Continue", false);
    if (!listaSinFiltro_)
        return;
    const QString texto = editSearch_->text();
    TListaPtr resultado;
    // The place in the family's list of each model listed, to reach its row and name once the result is
    // sorted.
    std::vector<std::pair<const TObject*, int32_t>> lugares;
    if (!texto.isEmpty()) {
        resultado = std::make_shared<TLista>();
        // Converted once for the whole search; as names are compared in upper case too, ab finds
        // Cab 12.
        const QString buscado = TUtils::mayusculas(texto);
        const bool buscadoAscii = TUtils::esAscii(buscado);
        for (int32_t i = 0; i < listaSinFiltro_->numElementos(); ++i) {
            const auto m = listaSinFiltro_->getElemento<TModelo>(i);
            if (!m || i >= nombresSinFiltro_.size() || size_t(i) >= filasSinFiltro_.size())
                continue;
            const QString& nombre = nombresSinFiltro_[i];
            // A reference, so the answer is stored for the next keystroke: below 0 is not known
            // yet, 0 is no and 1 is yes. It is still unknown for a model that has had no row.
            int8_t& ascii = filasSinFiltro_[size_t(i)].ascii;
            if (ascii < 0)
                ascii = TUtils::esAscii(nombre) ? 1 : 0;
            // The search compares upper cases: an ASCII name with an ASCII text in place, any other
            // through toUpper.
            if (buscadoAscii && ascii ? TUtils::contieneMayusculasAscii(nombre, buscado)
                                      : nombre.toUpper().contains(buscado)) {
                resultado->setElemento(m);
                lugares.emplace_back(m.get(), i);
            }
        }
    } else {
        // An empty text lists the whole family again, from a new list. The sort below must not
        // touch listaSinFiltro_, because its order is what ties each model to its name and row.
        resultado = std::make_shared<TLista>();
        lugares.reserve(size_t(listaSinFiltro_->numElementos()));
        for (int32_t i = 0; i < listaSinFiltro_->numElementos(); ++i) {
            const TObjectPtr m = listaSinFiltro_->getElemento(i);
            resultado->setElemento(m);
            lugares.emplace_back(m.get(), i);
        }
    }
    if (resultado->vacia())
        return;
    resultado->ordenarOpcionesPorNombre();
    // A model the list holds twice is reached at its last place.
    std::sort(lugares.begin(), lugares.end());
    // The favourites read with the family (kept current by the favourites menu) mark the rows.
    for (int32_t i = 0; i < resultado->numElementos(); ++i)
        if (const auto m = resultado->getElemento<TModelo>(i)) {
            // The key pairs the model with the largest integer, so the bound falls just past its
            // last entry and the entry before it is the one wanted. With places 2 and 7 for the
            // same model, it gives 7. A model without an entry is passed over.
            const auto it = std::upper_bound(lugares.begin(), lugares.end(),
                                             std::pair<const TObject*, int32_t>(m.get(), INT32_MAX));
            if (it == lugares.begin() || std::prev(it)->first != m.get())
                continue;
            const int32_t indice = std::prev(it)->second;
            if (size_t(indice) >= filasSinFiltro_.size())
                continue;
            const TFilaModelo& f = filasSinFiltro_[size_t(indice)];
            // The row is null for a model that got none when the family was loaded. Its name then
            // comes from the model, and anadirFilaModelo makes the row now.
            anadirFilaModelo(indice, m, f.fila ? f.fila->textos.at(0) : m->getNombreCompleto());
        }
    primeraFila(gridModelo_);
    ListGridSimple_ModeloClick();
}

void TFrame_SeleccionManualNafta::Edit_SearchKeyPress(QChar tecla)
{
    if (tecla == QChar(13))
        RoundButton_SearchClick();
}

// --- Favourites.

void TFrame_SeleccionManualNafta::ListGridSimple_ModeloMouseUp(Qt::MouseButton boton, int32_t x, int32_t y)
{
    if (boton != Qt::RightButton)
        return;
    int32_t col = 0, fila = 0;
    gridModelo_->MouseToCell(x, y, col, fila);
    const TObjetoGridSimplePtr o = fila >= gridModelo_->FixedRows() ? gridModelo_->getObjeto(fila) : nullptr;
    // The menu opens only over the row that is already current, because insertarSeleccionFavorito
    // takes no model and stores the current selection. A row marked as a favourite gets no menu.
    if (!o || o->getValor(1) == QLatin1String("1") || !filaActual(gridModelo_) || gridModelo_->ItemIndex() != fila)
        return;
    // Kept for Menu_AddToFavoritoClick, which runs after the menu closes and has to mark this same
    // row.
    indiceSeleccionado_ = fila;
    popup_->popup(gridModelo_->mapToGlobal(QPoint(x, y)));
}

void TFrame_SeleccionManualNafta::Menu_AddToFavoritoClick()
{
    if (TGestionSeleccion* s = gestionSeleccion()) {
        s->insertarSeleccionFavorito();
        // Read again so that later searches list the model with its mark. The row on screen is not
        // listed again, so it is marked directly below.
        leerFavoritos(s);
    }
    if (const TObjetoGridSimplePtr o = gridModelo_->getObjeto(indiceSeleccionado_))
        o->setValor(1, QStringLiteral("1"));
    gridModelo_->update();
}

// --- Continue.

void TFrame_SeleccionManualNafta::siguiente()
{
    QCoreApplication::processEvents();
    if (const IFormularioPrincipalPtr f = formularioPrincipal())
        f->mostrarEspera(pantallas::mensaje(QStringLiteral("Mensaje_Espera")), true);
    TAXKorvex_Truck* form = pantallas::formulario(this);
    TVentanaPrincipal* v = pantallas::ventana(this);
    TGestionSeleccion* s = gestionSeleccion();
    TAdaptadorActiveX* a = adaptadorActiveXHost();
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    // Vehicle type 2 is the trailer. Its models are not entered in the history on the routes
    // below.
    const bool remolque = sel.TipoVehiculoSel && sel.TipoVehiculoSel->getId() == 2;
    const TEstadoFlujo* e = pantallas::flujo(this);
    const bool conMotores = e && e->listaMotorizacionesNafta && !e->listaMotorizacionesNafta->vacia();
    // Enables Back, tells the host adapter the model and gives the engine value for abrirKorvex:
    // -3 when the model's engine list has entries, 0 when it is empty or missing. It is called
    // first on the routes that open the model, so the host hears of the vehicle before the model
    // opens.
    auto abrir = [&] {
        pantallas::habilitar(this, "RoundButton_Back", true);
        if (a)
            a->seleccionarVehiculo(idModeloSeleccionado_);
        return conMotores ? -3 : 0;
    };
    if (form && form->nafta) {
        // The flags set by seleccionarModeloGrid choose the route. Ordinary systems alone open the
        // model, scan systems alone lead to the connections, and both together, or neither, lead
        // to the screen loaded by cargarInfoVSS.
        if (tieneDenComercialesModelo_ && !tieneVSSModelo_) {
            const int32_t motor = abrir();
            if (!remolque && s)
                s->insertarSeleccionHistorialKorvex(30);
            form->abrirKorvex(idModeloSeleccionado_, motor, false);
        } else if (!tieneDenComercialesModelo_ && tieneVSSModelo_) {
            if (!remolque && s)
                s->insertarSeleccionHistorialKorvex(30);
            if (v)
                TFlujoPantallas::de(*v).cargarConexionesNafta();
        } else {
            pantallas::habilitar(this, "RoundButton_Back", true);
            pantallas::cargarPantalla(this, "cargarInfoVSS");
        }
    } else if (form) {
        // With nafta off the two flags are not consulted: the model is opened directly and no
        // history entry is made here.
        const int32_t motor = abrir();
        form->abrirKorvex(idModeloSeleccionado_, motor, false);
    }
    cerrarEspera();
}

// --- VIN panel.

void TFrame_SeleccionManualNafta::RoundButton_EnterVINClick()
{
    QCoreApplication::processEvents();
    TVentanaPrincipal* v = pantallas::ventana(this);
    if (!v)
        return;
    v->flujo.vinPantallaAnterior = 3;
    if (auto* n = v->frameComo<IFrame_SeleccionNaftaVIN>(fSeleccionNafta))
        n->setVinInfo(false);
    pantallas::cargarPantalla(this, "cargarFrameIntroducirVIN");
}

// Drops the connection in use, connects the VCI, tries the units of type 725 with their
// multiplexer codes, and shows the VIN or an error. Whatever the connection gave, the VCI is
// released at the end and the list's model is selected again if it was swapped.
void TFrame_SeleccionManualNafta::RoundButton_ObtenerVINClick()
{
    const IFormularioPrincipalPtr f = formularioPrincipal();
    const QString leyendo = pantallas::mensaje(QStringLiteral("Mensaje_LeyendoVin"));
    if (f)
        f->mostrarEspera(leyendo, false);
    QCoreApplication::processEvents();
    TGestionSeleccion* s = gestionSeleccion();
    // Two makes are read through a model of their own: 5558 for make 24 and 5559 for make 146.
    // Other makes use the model already selected. The flag remembers the swap so that it can be
    // undone after the reading.
    const bool conModeloLectura = s && (idMarcaSelecccionada_ == 24 || idMarcaSelecccionada_ == 146);
    if (s && idMarcaSelecccionada_ == 24)
        s->seleccionarModelo(5558);
    else if (s && idMarcaSelecccionada_ == 146)
        s->seleccionarModelo(5559);
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    if (sel.ModeloSel)
        modelosLecturaVIN_ << sel.ModeloSel->getId();
    if (TVentanaPrincipal* v = pantallas::ventana(this))
        v->desconectarSilencioso();
    const int32_t r = lectorVIN_->conectarVCI(s ? s->getRuta() : QString());
    // The wait panel may have been closed during the connection; it is opened again only in that
    // case.
    if (f && !f->panelEsperaVisible())
        f->mostrarEspera(leyendo, false);
    if (r == 0) {
        QString VIN;
        bool leido = false;
        const TListaPtr dens = s ? s->obtenerDenominacionesComerciales(kTipoSistemaLecturaVIN) : nullptr;
        for (int32_t i = 0; dens && i < dens->numElementos() && !leido; ++i) {
            const auto den = dens->getElemento<TDenominacionComercial>(i);
            if (!den)
                continue;
            const std::shared_ptr<QStringList> codigos = s->obtenerCodMultiplexorDenominacionComercial(den->getId());
            // A missing code list counts as an empty one, so the unit is passed over. s needs no
            // test here, because dens is null without it.
            for (const QString& codigo : codigos ? *codigos : QStringList()) {
                lectorVIN_->conectarSistema(*den, codigo);
                // The attempt is waited on up to the connection wait's limit; a state still 0 then counts
                // as a failed attempt.
                const std::shared_ptr<Clock> reloj = Clock::current();
                const uint32_t inicio = reloj->tickCount();
                int32_t estado = lectorVIN_->estado();
                // The state is polled about every 10 ms while pending events run, so the window
                // keeps responding. The loop ends when the state leaves 0 or the limit is reached.
                while (estado == 0 && Clock::ticksElapsed(inicio, reloj->tickCount()) < kLimiteIntentoVIN) {
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
                    reloj->sleepMs(10);
                    estado = lectorVIN_->estado();
                }
                if (estado == 2) {
                    lectorVIN_->desconectarSistema();
                } else if (estado == 1 || estado == 3) {
                    // The VIN is fetched while the unit is still connected. An empty one does not
                    // count as read, so the search goes on.
                    VIN = lectorVIN_->VIN();
                    lectorVIN_->desconectarSistema();
                    leido = !VIN.isEmpty();
                } else if (estado == 0) {
                    lectorVIN_->desconectarSistema();
                }
            }
        }
        // Called even when no unit answered: the empty VIN then brings up the error message.
        mostrarVINLeido(VIN);
    }
    lectorVIN_->desconectarVCI();
    // The reading selected the make's VIN-reading model; the model of the list is selected again, so that
    // Continue, the host's vehicle event and the history of last vehicles speak of the model chosen.
    if (conModeloLectura && gridModelo_->countObjetos() > 0)
        seleccionarModeloGrid();
    cerrarEspera();
}

// A VIN is shown only if it is not empty and the decoder returns 1; otherwise the wait panel is
// closed before the message appears. VINAuto_ records that the number came from the vehicle, which
// makes RoundButton_AtrasClick go back to the panel with the two buttons instead of the entry
// screen.
void TFrame_SeleccionManualNafta::mostrarVINLeido(const QString& vin)
{
    VINAuto_ = true;
    TGestion_VINDecoder* d = gestionVINDecoder();
    QStringList pares;
    if (d && !vin.isEmpty() && d->obtenerVINDATA(vin, pares) == 1) {
        cargarVINCode(vin);
        return;
    }
    cerrarEspera();
    if (TVentanaPrincipal* v = pantallas::ventana(this))
        v->paneles().mostrarMensaje(pantallas::mensaje(QStringLiteral("Etiqueta_Informacion")),
                                    pantallas::mensaje(QStringLiteral("mensaje_ErrorVIN2")), false);
}

void TFrame_SeleccionManualNafta::cargarVINCode(const QString& vin)
{
    TGestion_VINDecoder* d = gestionVINDecoder();
    QStringList pares;
    const int32_t r = d ? d->obtenerVINDATA(vin, pares) : -1;
    gridVinInfo_->setVisible(true);
    cabeceraInfoVIN_->setCaption(pantallas::mensaje(QStringLiteral("Etiqueta_VIN")) + QStringLiteral(": ") + vin);
    gridVinInfo_->borrarObjetos();
    if (r == 1) {
        // The decoder's list alternates names and values, so 6 texts give rows 0, 1 and 2. Testing
        // i + 1 leaves out a last name that has no value.
        for (int i = 0; i + 1 < pares.size(); i += 2) {
            auto fila = std::make_shared<TObjetoGridSimple>(i / 2, pares[i]);
            fila->addValor(pares[i + 1]);
            gridVinInfo_->anadirObjeto(fila);
        }
    } else {
        // Without decoded data the list is hidden and only the heading with the VIN remains. The
        // next call shows the list again before it decodes.
        gridVinInfo_->setVisible(false);
    }
    gridVinInfo_->updateObjetos();
    panelInfoVIN_->setVisible(true);
    panelIntroducirVIN_->setVisible(false);
    JvxSplitter_SeparadorVINPosChanged();
}

void TFrame_SeleccionManualNafta::cargarVINInfoSeleccionManualNafta(const QString& VIN)
{
    TGestion_VINDecoder* d = gestionVINDecoder();
    QStringList pares;
    TVentanaPrincipal* v = pantallas::ventana(this);
    if (!v)
        return;
    // Decoded before any change of screen, so a VIN that fails leaves the user where they were,
    // with the message.
    if (!d || d->obtenerVINDATA(VIN, pares) != 1) {
        v->paneles().mostrarMensaje(pantallas::mensaje(QStringLiteral("Etiqueta_Informacion")),
                                    pantallas::mensaje(QStringLiteral("mensaje_ErrorVIN2")), false);
        return;
    }
    v->configurarBotonera(SELECCIONMANUALNAFTA);
    v->cargarInformationArea(SELECCIONMANUALNAFTA);
    v->cambiarFrame(SELECCIONMANUALNAFTA, this);
    // Marks the VIN as typed in: from here the back button opens the entry screen again.
    VINAuto_ = false;
    cargarVINCode(VIN);
}

void TFrame_SeleccionManualNafta::RoundButton_AtrasClick()
{
    QCoreApplication::processEvents();
    if (VINAuto_) {
        panelInfoVIN_->setVisible(false);
        panelIntroducirVIN_->setVisible(true);
        JvxSplitter_SeparadorVINPosChanged();
        return;
    }
    RoundButton_EnterVINClick();
}

// --- Layout.

void TFrame_SeleccionManualNafta::JvxSplitter_SeparadorVINPosChanged()
{
    const int w = std::max(0, panelVIN_->width() - 5);
    const int h = std::max(0, panelVIN_->height() - 1);
    panelIntroducirVIN_->setGeometry(0, 0, panelVIN_->width(), panelVIN_->height());
    panelInfoVIN_->setGeometry(0, 0, panelVIN_->width(), panelVIN_->height());
    cabeceraInfoVIN_->setGeometry(0, 0, w, h);
    shapeIntroducirVIN_->setGeometry(0, 0, w, h);
    // The list starts right under the heading. With the height of 32 set in the constructor, the
    // back button, 30 high, sits 1 pixel from the top.
    const int s = cabeceraInfoVIN_->HeaderSize();
    gridVinInfo_->setGeometry(1, s, std::max(0, w - 2), std::max(0, h - s - 1));
    botonAtras_->move(std::max(0, w - botonAtras_->width() - 4), (s - botonAtras_->height()) / 2);
    // The enter and read buttons side by side under the explanation.
    labelInfoIntroducirVIN_->setGeometry(12, 10, std::max(0, w - 24), std::max(0, h - 31 - 30));
    // Leaves 14 pixels under buttons that are 31 high. The second button starts at 192: a margin
    // of 12, the first button's 168 and a gap of 12.
    const int yb = std::max(0, h - 31 - 14);
    botonEnterVIN_->move(12, yb);
    botonObtenerVIN_->move(12 + 168 + 12, yb);
}

void TFrame_SeleccionManualNafta::Panel_ContFamModResize()
{
    const int W = panelFamMod_->width();
    const int H = panelFamMod_->height();
    int altoGrids = H;
    // The VIN panel has a fixed height and the lists take what is left, down to 0 in a very low
    // window. With the separator hidden they get the full height.
    if (!separadorVIN_->isHidden()) {
        altoGrids = std::max(0, H - kAltoPanelVIN - kAnchoSplitterManual);
        separadorVIN_->setGeometry(0, altoGrids, W, kAnchoSplitterManual);
        panelVIN_->setGeometry(0, altoGrids + kAnchoSplitterManual, W, kAltoPanelVIN);
        JvxSplitter_SeparadorVINPosChanged();
    }
    panelGridFamMod_->setGeometry(0, 0, W, altoGrids);
    splitter2_->setGeometry(0, 0, W, altoGrids);
}

void TFrame_SeleccionManualNafta::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    for (const QRect& r : forms::regionSinHijosOpacos(*this, e->region()))
        p.fillRect(r, palette().brush(QPalette::Window));
}

void TFrame_SeleccionManualNafta::resizeEvent(QResizeEvent* e)
{
    TFrameBase::resizeEvent(e);
    FrameResize();
}

void TFrame_SeleccionManualNafta::FrameResize()
{
    ajustarAnchoColumnas();
    colocar();
}

bool TFrame_SeleccionManualNafta::eventFilter(QObject* o, QEvent* e)
{
    // A pane the splitters resized lays its header, list and search out again.
    if (e->type() == QEvent::Resize && !colocando_) {
        // colocar can resize the watched panes, and their events would come back here; the flag
        // stops that from running the layout inside itself.
        colocando_ = true;
        colocar();
        colocando_ = false;
    }
    return TFrameBase::eventFilter(o, e);
}

// Places the contents from the current sizes without changing the column widths, so it can be
// repeated after every change. A make pane of 300 by 409 gets a heading of 295 by 407 and, at 1,
// 27, a list of 293 by 380. The model list gives up another 60 in height while the search is open.
void TFrame_SeleccionManualNafta::colocar()
{
    panelSup_->setGeometry(0, 0, width(), 5);
    panelInf_->setGeometry(0, height() - 5, width(), 5);
    contenedor_->setGeometry(0, 5, width(), std::max(0, height() - 10));
    splitter1_->setGeometry(0, 0, contenedor_->width(), contenedor_->height());
    // Comes before the family and model panes are laid out, because it sets the height of
    // panelGridFamMod_ that they are measured by.
    Panel_ContFamModResize();
    auto panel = [](QWidget* p, THeaderPanel* c, TListGridSimple* g, int alto, int altoGrid) {
        c->setGeometry(0, 0, std::max(0, p->width() - 5), std::max(0, alto - 2));
        g->setGeometry(1, kAltoCabeceraManual, std::max(0, p->width() - 7), std::max(0, altoGrid));
    };
    const int altoMarca = contenedor_->height();
    panel(panelMarca_, cabeceraMarca_, gridMarca_, altoMarca, altoMarca - kAltoCabeceraManual - 2);
    const int altoFam = panelGridFamMod_->height();
    const int altoGridFam = altoFam - kAltoCabeceraManual - 2;
    panel(panelFamilia_, cabeceraFamilia_, gridFamilia_, altoFam, altoGridFam);
    panel(panelModelo_, cabeceraModelo_, gridModelo_, altoFam,
          panelSearch_->isHidden() ? altoGridFam : altoGridFam - kAltoSearchManual);
    const int ws = std::max(0, panelModelo_->width() - 5);
    panelSearch_->setGeometry(0, std::max(0, altoFam - kAltoSearchManual - 2), ws, kAltoSearchManual);
    botonSearch_->move(std::max(0, ws - 140), (kAltoSearchManual - 31) / 2);
    editSearch_->setGeometry(10, (kAltoSearchManual - 28) / 2, std::max(0, ws - 160), 28);
}

// The caption is measured again only if its text or font has changed, since the column layout asks
// for it on every resize. A negative ancho means nothing has been measured yet.
int32_t TFrame_SeleccionManualNafta::TAnchoCabecera::de(const QFont& f, const QString& t)
{
    if (ancho < 0 || t != texto || f != fuente) {
        fuente = f;
        texto = t;
        ancho = TUtilsTexto::anchoTexto(f, t);
    }
    return ancho;
}

// Starts from three even columns and checks whether the widest model name fits. If not, the make
// column shrinks to its names, and then the family column too if that was not enough. Each check
// reads widths that the colocar before it has set, so the steps cannot change places.
void TFrame_SeleccionManualNafta::ajustarAnchoColumnas()
{
    const int W = contenedor_->width();
    const int scroll = anchoScroll();
    // Make column.
    const bool desborda = kAltoFila * gridMarca_->countObjetos() > gridMarca_->height();
    // The scroll bar's width is added or taken off only when the overflow starts or ends, so
    // repeated calls of this routine do not pile it up.
    if (!desborda && conScroll_) {
        widthMax_ -= scroll;
        conScroll_ = false;
    } else if (desborda && !conScroll_) {
        widthMax_ += scroll;
        conScroll_ = true;
    }
    // At most about two thirds of the width: with W at 784, 754 / 3 is 251 in whole numbers, twice
    // that is 502, and 15 more makes 517. The heading's caption then sets a minimum, which wins
    // over this limit.
    int w = std::min(widthMax_, (W - 30) / 3 * 2 + 15);
    w = std::max(w, anchoCabeceraMarca_.de(cabeceraMarca_->HeaderFont(), cabeceraMarca_->Caption()) + 10 +
                        2 * cabeceraMarca_->Indent());
    // With W at 784 both columns come to 254: 764 divided by 3 in whole numbers.
    int anchoMarca = (W - kAnchoSplitterManual - 10) / 3;
    const int anchoFamiliaDefecto = (W - kAnchoSplitterManual - 10) / 3;
    // The names are measured against the model column of the even layout: measured against a column
    // this routine widened before, they would fit and the layout would swing back on every call.
    splitter1_->setLimites(0, W);
    splitter1_->setAnchoPrimero(anchoMarca);
    splitter2_->setLimites(0, W);
    colocar();
    splitter2_->setAnchoPrimero(anchoFamiliaDefecto);
    colocar();
    // A model name wider than its column widens the model side: the make side shrinks to its names.
    // The name column: the list less the favourite column and, while the rows overflow, the scroll bar.
    auto anchoColumnaModelo = [&] {
        const TColumnaPtr favorito = gridModelo_->getColumna(1);
        const bool barra = kAltoFila * gridModelo_->countObjetos() > gridModelo_->height();
        return gridModelo_->width() - (favorito ? favorito->width : 0) - (barra ? scroll : 0) - 10;
    };
    const int anchoCol = anchoColumnaModelo();
    const int anchoNombre = anchoModeloMax_;
    const bool noCabe = anchoNombre > anchoCol;
    // In a narrow window two thirds of the width can be less than w + 5; the upper limit is then
    // raised to it, so it does not fall below the lower one.
    splitter1_->setLimites(w + 5, std::max(w + 5, (W - 30) / 3 * 2 + 15));
    if (noCabe)
        anchoMarca = w + 5;
    splitter1_->setAnchoPrimero(anchoMarca);
    // Family column.
    const bool desbordaFam = kAltoFila * gridFamilia_->countObjetos() > gridFamilia_->height();
    if (!desbordaFam && conScrollFam_) {
        widthMaxFam_ -= scroll;
        conScrollFam_ = false;
    } else if (desbordaFam && !conScrollFam_) {
        widthMaxFam_ += scroll;
        conScrollFam_ = true;
    }
    int wf = std::min(widthMaxFam_, (W - 30) / 3);
    wf = std::max(wf, anchoCabeceraFamilia_.de(cabeceraFamilia_->HeaderFont(), cabeceraFamilia_->Caption()) + 10 +
                          2 * cabeceraFamilia_->Indent());
    splitter2_->setLimites(wf + 5, std::max(wf + 5, (W - 30) / 3));
    int anchoFamilia = anchoFamiliaDefecto;
    colocar();
    // Checked again because the narrower make column may already have given the names enough room.
    // The family column shrinks only if it did not.
    if (noCabe && anchoColumnaModelo() < anchoNombre)
        anchoFamilia = wf + 5;

    splitter2_->setAnchoPrimero(anchoFamilia);
    colocar();
}

// --- Registration.

void registrarFrame_SeleccionManualNafta()
{
    // May be called more than once: a class that is already registered is left as it is.
    if (!TRegistroFrames::registrada(QLatin1String(TFrame_SeleccionManualNafta::kClase)))
        TRegistroFrames::registrar(QLatin1String(TFrame_SeleccionManualNafta::kClase), [](QWidget* owner) -> TFrameBase* {
            return new TFrame_SeleccionManualNafta(owner);
        });
}

namespace {
// Registers the frame while the program's static objects are initialised. The constant's value
// carries nothing; it exists so that its initialiser runs.
const bool kRegistrado_manual_nafta = [] {
    registrarFrame_SeleccionManualNafta();
    return true;
}();
} // namespace

} // namespace korvex
