/*
 * Shows an electrical wiring diagram page by page in a zooming viewer, with a panel on the left
 * that lists and searches its components. cargarFrame reads the diagram and its components through
 * the technical-information manager, shows page 0 and fits it; paging, search and selection then
 * work on that state until liberarFrame drops it. The selected component, idComponente_, is
 * shared: viewer areas and the list set it, a page step resets it to -1, and siguiente opens its
 * information. The main window's buttons and headline are reached by name and follow the
 * selection, page and zoom held here.
 */
#include "techinfo/screens/esquemaelectrico/Frame_EsquemaElectrico.h"

#include "catalogue/queries/ImagenContenido.h"
#include "controls/buttons/Unit_ImageButton.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "controls/panels/HeaderPanel.h"
#include "controls/tabs/Unit_AdvTabSheet.h"
#include "foundation/cipher/Unit_Encriptacion.h"
#include "foundation/log/FicheroLog.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/utils/MessagePump.h"
#include "foundation/utils/RutaContenido.h"
#include "foundation/utils/Unit_Utils.h"
#include "host/adapter/AdaptadorActiveX.h"
#include "mainwindow/flow/FlujoPantallas.h"
#include "mainwindow/flow/PasosAtras.h"
#include "mainwindow/form/ApoyoPantallas.h"
#include "mainwindow/form/RegistroFrames.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/print/ImpresionVentana.h"
#include "techinfo/Unit_GestionInformacionTecnica.h"
#include "techinfo/viewers/Visor_EsquemasElectricos.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QResizeEvent>

namespace korvex {

namespace {

// Gives null when there is no manager or it is of another type, so callers test the result before
// using it.
std::shared_ptr<infotecnica::TGestionInformacionTecnica> gestion()
{
    return std::dynamic_pointer_cast<infotecnica::TGestionInformacionTecnica>(gestionInformacionTecnica());
}

// Without a configuration instance the result is a default-constructed value, so callers can read
// its colours without a null test.
TInforAplicacion inforEsquema()
{
    TConfiguracion* h = TConfiguracion::instancia();
    return h ? h->obtenerInforAplicacion() : TInforAplicacion();
}

// Packs the colour as 0xAARRGGBB, the form in which the viewer's area colours are set.
uint32_t opaco(TColor c)
{
    return TUtils::aQColor(c).rgba();
}

// Starts from the widget's own palette so that only the Window role changes. The child widgets
// paint this colour because they also turn on autoFillBackground.
QPalette fondoEsquema(QWidget* w, TColor c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, TUtils::aQColor(c));
    return p;
}

QString nombreDenComercial()
{
    TAdaptadorActiveX* a = adaptadorActiveXHost();
    return a ? a->getNombreDenComercialSel() : QString();
}

// Enter in the search box runs the search.
class TFiltroEnter : public QObject {
public:
    // The parent owns the filter: installed with the edit box as parent, it is deleted together
    // with it.
    TFiltroEnter(QObject* padre, std::function<void()> accion) : QObject(padre), accion_(std::move(accion)) {}
    // Takes both the main Enter key and the keypad one. Returning true consumes the key press, so
    // the edit box never sees it; other events go on as usual.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                accion_();
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> accion_;
};

} // namespace

// Builds the child widgets once, with the component panel and splitter hidden. No diagram is read
// here; that waits for cargarFrame. Colours are taken from the configuration at this moment.
TFrame_EsquemaElectrico::TFrame_EsquemaElectrico(QWidget* owner) : TFrameBase(QLatin1String(kClase), owner)
{
    resize(782, 421);
    const TInforAplicacion info = inforEsquema();
    setAutoFillBackground(true);
    setPalette(fondoEsquema(this, info.color));

    visor_ = new TVisor_EsquemasElectricos(this);
    visor_->setObjectName(QStringLiteral("Visor_EsquemasElectricos"));
    visor_->setFrameShape(QFrame::NoFrame);
    visor_->AreaStyle = TAreaStyle::asOpacidad;
    visor_->AreaColor = opaco(info.colorAzulClaro);
    visor_->AreaBorderColor = opaco(info.colorAzulOscuro);
    // The viewer takes the comment icon as encoded PNG bytes, so the image is saved into a memory
    // buffer, which must be open for writing before save. With no configuration or a null icon the
    // viewer keeps its own setting.
    if (TConfiguracion* h = TConfiguracion::instancia()) {
        const QImage icono = h->obtenerPNG(QStringLiteral("ComentarioEsquemas"));
        if (!icono.isNull()) {
            QByteArray png;
            QBuffer b(&png);
            b.open(QIODevice::WriteOnly);
            icono.save(&b, "PNG");
            visor_->setIconoComentario(png);
        }
    }
    // Passing this as the context object ends these connections when the frame is destroyed, so
    // the lambdas cannot run on a dead frame.
    connect(visor_, &TVisor_EsquemasElectricos::OnAreaSelected, this,
            [this](const QList<int32_t>& c) { areaSeleccionada(c); });
    connect(visor_, &TVisor_EsquemasElectricos::OnAreaEnter, this,
            [this](const QList<TComponenteEsquemaPtr>& c) { areaEntrada(c); });
    connect(visor_, &TVisor_EsquemasElectricos::OnDblClickComponent, this,
            [this](const QList<int32_t>& c) { dobleClickComponente(c); });
    connect(visor_, &TVisor_EsquemasElectricos::OnClick, this, [this] { ocultarPanelComponentes(); });

    panel_ = new QWidget(this);
    panel_->setObjectName(QStringLiteral("Panel_Componentes"));
    panel_->setAutoFillBackground(true);
    panel_->setPalette(fondoEsquema(panel_, info.color));
    panel_->hide();

    buscar_ = new Unit_ImageButton::TImageButton(panel_);
    buscar_->setObjectName(QStringLiteral("RoundButton_Search"));
    buscar_->setStyle(Unit_ImageButton::rbImagen);
    buscar_->setGeometry(5, 5, 130, 25);
    buscar_->setColorDisabledFont(info.colorGray60);
    buscar_->setBackground(pantallas::bitmap(QStringLiteral("BTN130H25")));
    buscar_->setBackgroundDown(pantallas::bitmap(QStringLiteral("BTN130H25Down")));
    buscar_->setBackgroundDisabled(pantallas::bitmap(QStringLiteral("BTN130H25Dis")));
    buscar_->setBackgroundSelected(pantallas::bitmap(QStringLiteral("BTN130H25Sel")));
    buscar_->OnClick = [this](QObject*) { buscarComponente(); };

    shape1_ = new QFrame(panel_);
    shape1_->setObjectName(QStringLiteral("Shape1"));
    shape1_->setGeometry(140, 5, 55, 25);
    shape1_->setFrameShape(QFrame::Box);
    edit_ = new QLineEdit(panel_);
    edit_->setObjectName(QStringLiteral("Edit_Componente"));
    edit_->setGeometry(143, 8, 49, 20);
    edit_->setFrame(false);
    edit_->installEventFilter(new TFiltroEnter(edit_, [this] { buscarComponente(); }));

    cabecera_ = new THeaderPanel(panel_);
    cabecera_->setObjectName(QStringLiteral("NxHeaderPanel_Componentes"));
    cabecera_->setGeometry(5, 35, 190, 380);
    cabecera_->setHeaderColor(info.colorGray30);
    cabecera_->setBorderColor(info.colorGray60);
    QFont negrita = cabecera_->font();
    negrita.setBold(true);
    cabecera_->setHeaderFont(negrita);
    lista_ = crearListaPlantilla(cabecera_, QStringLiteral("ListGridSimple_Componentes"), 27);
    lista_->setFocusColor(info.colorAzul75);
    lista_->setGridColor(info.colorGray60);
    lista_->setDrawRectFocus(false);
    lista_->anadirColumna(std::make_shared<TColumna>(QString(), acIzquierda, tcAjustada, 5, -1));
    lista_->OnClick = [this](TDiagnosisCustomGrid*) { ListGridSimple_ComponentesClick(); };

    splitter_ = new QFrame(this);
    splitter_->setObjectName(QStringLiteral("RxSplitter1"));
    splitter_->setAutoFillBackground(true);
    splitter_->setPalette(fondoEsquema(splitter_, info.color));
    splitter_->setCursor(Qt::SplitHCursor);
    splitter_->hide();

    tab_ = new TAdvTabSheet(this);
    tab_->setObjectName(QStringLiteral("AdvTabSheet_Comp"));
    tab_->setStyle(atssTab);
    tab_->setTabWidth(100);
    tab_->setTabHeight(25);
    tab_->OnClick = [this](QObject*) { AdvTabSheet_CompClick(); };
    // Must come last: the layout dereferences the panel, header, list, splitter, tab and viewer,
    // so all of them have to exist.
    colocar();
}

// Nothing to delete by hand: the widgets have Qt parents inside this frame, which destroy them.
TFrame_EsquemaElectrico::~TFrame_EsquemaElectrico() = default;

// --- Layout: the panel and its splitter on the left when open, the tab beside them, the viewer behind.

void TFrame_EsquemaElectrico::colocar()
{
    // isVisibleTo tells whether the panel would show if the frame did. isVisible would be false
    // while the frame itself is hidden, and the panel would then be laid out as closed.
    const bool abierto = panel_->isVisibleTo(this);
    int32_t x = 0;
    if (abierto) {
        panel_->setGeometry(0, 0, kAnchoPanel, height());
        // The heights are kept from going negative in a very low frame. At the initial height of
        // 421 the header panel gets 380 and the list inside it 380 - 28 = 352.
        cabecera_->setGeometry(5, 35, 190, std::max(0, height() - 41));
        lista_->setGeometry(1, 27, 188, std::max(0, cabecera_->height() - 28));
        x = kAnchoPanel;
        splitter_->setGeometry(x, 0, 3, height());
        x += 3;
    }
    tab_->setGeometry(x, 0, 26, height());
    // The viewer starts at the same x as the tab, so the 26-pixel tab covers its left edge;
    // raising the tab keeps it on top and clickable.
    visor_->setGeometry(x, 0, std::max(0, width() - x), height());
    tab_->raise();
}

void TFrame_EsquemaElectrico::resizeEvent(QResizeEvent* e)
{
    TFrameBase::resizeEvent(e);
    // The layout comes before the fit, because the page has to be fitted to the viewer's new size.
    colocar();
    // Every resize fits the page again. The bar's zoom buttons belong to the screen shown: a hidden
    // frame laid out again leaves them as they are.
    if (!isVisible()) {
        // Fits through the viewer directly, since realizarZoom would also change the bar's buttons
        // and the focus. A failure is dropped so that no exception leaves the Qt event handler.
        try {
            visor_->Ajustar();
        } catch (...) {
        }
        return;
    }
    realizarZoom(tzAjuste);
}

// --- The window's pieces.

void TFrame_EsquemaElectrico::titular(const QString& nombre)
{
    // Does nothing when the window is not found or the headline is not a QLabel.
    if (TVentanaPrincipal* v = pantallas::ventana(this))
        if (auto* l = qobject_cast<QLabel*>(v->componente(QStringLiteral("Label_HeadLine"))))
            l->setText(nombreDenComercial() + QLatin1Char(' ') + nombre);
}

void TFrame_EsquemaElectrico::continuarHabilitado(bool habilitado)
{
    pantallas::habilitar(this, "RoundButton_Continue", habilitado);
}

bool TFrame_EsquemaElectrico::continuarHabilitado() const
{
    return pantallas::habilitado(this, "RoundButton_Continue");
}

TComponentePtr TFrame_EsquemaElectrico::leerComponente(int32_t id) const
{
    const auto g = gestion();
    return g ? g->obtenerComponente(id, idModelo_, -1) : nullptr;
}

// The component's own two flags are tested first, so the manager is asked about sections only when
// both are unset. A null component has no information.
bool TFrame_EsquemaElectrico::conInformacion(const TComponentePtr& c) const
{
    if (!c)
        return false;
    if (c->getInfo() || c->getLocalizacion())
        return true;
    const auto g = gestion();
    return g && g->tieneSeccionesComponente(c->getId());
}

// Gives 0 when no diagram is loaded, so the range checks in the page steps also hold before
// cargarFrame and after liberarFrame.
int32_t TFrame_EsquemaElectrico::numPaginas() const
{
    const TListaPtr p = esquemaElectrico_ ? esquemaElectrico_->getImagenesEsquema() : nullptr;
    return p ? p->numElementos() : 0;
}

// --- Loading.

int32_t TFrame_EsquemaElectrico::cargarFrame(int32_t idModelo, int32_t idSistema,
                                             const TConfiguracionSistemaPtr& configuracion)
{
    // Returns 1 once the diagram is shown and -1 when the manager, the configuration or the pages
    // are lacking, or when something throws.
    try {
        // This reset is needed before loading: cargarImagenEsquema returns at once for the page
        // number already selected, so a second diagram would otherwise keep the first one's page 0
        // on screen.
        numImagenSel_ = -1;
        idComponente_ = -1;
        imagenEsquemaSel_.reset();
        continuarHabilitado(false);
        QPalette p = shape1_->palette();
        p.setColor(QPalette::WindowText, TUtils::aQColor(inforEsquema().colorGray60));
        shape1_->setPalette(p);
        idModelo_ = idModelo;
        idSistema_ = idSistema;
        configuracionSistema_ = configuracion;
        const auto g = gestion();
        if (!g || !configuracion)
            return -1;
        esquemaElectrico_ = g->obtenerEsquemaElectrico(idSistema, configuracion->getIdEsquema(), idModelo, -1);
        // A diagram without pages has nothing to show.
        if (numPaginas() == 0)
            return -1;
        cargarImagenEsquema(0);
        edit_->clear();
        // The full list is kept in the member, so a search can filter it and a blank search can
        // bring it back without reading again.
        listaComponentes_ = g->obtenerComponentesEsquemaElectrico(configuracion->getIdEsquema(), idModelo, -1);
        cargarListaComponentes(listaComponentes_, false, -1);
        realizarZoom(tzAjuste);
        buscar_->setFunctionCaption(QStringLiteral("F8"));
        if (TVentanaPrincipal* v = pantallas::ventana(this))
            if (QWidget* atras = v->componente(QStringLiteral("RoundButton_Back")))
                if (atras->isVisible() && atras->isEnabled())
                    atras->setFocus();
        return 1;
    } catch (...) {
        return -1;
    }
}

// --- The sheet of a page.

QImage TFrame_EsquemaElectrico::cargarImagenFichero(const QString& ruta)
{
    // The result is a full sheet of kAnchoHoja by kAltoHoja with the watermark, and the page laid
    // over it from the top left corner. When the page cannot be read, the watermarked sheet alone
    // is returned and the reason is logged.
    const TConfiguracion* h = TConfiguracion::instancia();
    // The watermark sheet is the same for every page of an installation's session: drawn once.
    static QString instalacionHoja;
    static QImage hojaMarcaAgua;
    const QString instalacion = h ? h->getPath() : QString();
    // The null test covers the first use; a different installation path makes the cached sheet be
    // drawn again.
    if (hojaMarcaAgua.isNull() || instalacion != instalacionHoja) {
        hojaMarcaAgua = QImage(kAnchoHoja, kAltoHoja, QImage::Format_ARGB32_Premultiplied);
        hojaMarcaAgua.fill(Qt::white);
        QPainter m(&hojaMarcaAgua);
        TImpresionVentana::insertarMarcaAguaHojaESQ(m, kAnchoHoja, kAltoHoja);
        instalacionHoja = instalacion;
    }
    // A deep copy, so that drawing the page does not mark the cached sheet shared by later pages.
    QImage hoja = hojaMarcaAgua.copy();
    QPainter p(&hoja);
    const QString nombre = QStringLiteral("files/") + ruta;
    const TRutaContenido r = TImagenContenido::ruta(h ? h->getPath() : QString(), ruta);
    QImage pagina;
    if (r.encontrada()) {
        try {
            // An empty optional leaves the page null, just as an exception does, and both end in
            // the log message below.
            std::optional<QByteArray> bytes = encriptacion().desencriptarArchivo(r.ruta());
            if (bytes)
                pagina = TUtils::streamABitmap(*bytes, true);
        } catch (...) {
            pagina = QImage();
        }
    }
    if (pagina.isNull()) {
        escribirLog(QStringLiteral("Wiring-diagram page not shown: ") + nombre +
                    (r.encontrada() ? QStringLiteral(" (not a picture)") : QStringLiteral(" (") + r.motivo() + ')'));
        return hoja;
    }
    // The colour of the picture's bottom-left pixel lets the sheet show through.
    // Only the part on the sheet is looked at: a larger picture is cut at its edges.
    const QRgb clave = pagina.pixel(0, pagina.height() - 1);
    // A page smaller than the sheet leaves the watermark visible to its right and below it.
    const int32_t ancho = std::min(pagina.width(), kAnchoHoja);
    const int32_t alto = std::min(pagina.height(), kAltoHoja);
    if (pagina.hasAlphaChannel()) {
        // ARGB32 holds colours not multiplied by alpha, as pixel() returns them, so the comparison
        // with the key colour is exact. Matching pixels become 0, fully transparent, and drawImage
        // then blends the rest over the sheet, partial alpha included.
        QImage transparente = pagina.copy(0, 0, ancho, alto).convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < alto; ++y) {
            auto* fila = reinterpret_cast<QRgb*>(transparente.scanLine(y));
            for (int x = 0; x < ancho; ++x)
                if (fila[x] == clave)
                    fila[x] = 0;
        }
        p.drawImage(0, 0, transparente);
        return hoja;
    }
    // An opaque picture: its pixels replace the sheet's, except those of the transparent colour.
    p.end();
    // In RGB32 each pixel is a QRgb with alpha 0xFF, directly comparable with the key. With a
    // white key, 0xFFFFFFFF keeps the sheet's pixel, while 0xFFFEFFFF differs and replaces it.
    const QImage opaca = pagina.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < alto; ++y) {
        const auto* origen = reinterpret_cast<const QRgb*>(opaca.constScanLine(y));
        auto* destino = reinterpret_cast<QRgb*>(hoja.scanLine(y));
        // The sheet's format is premultiplied; with alpha forced to 0xFF premultiplied and plain
        // values are the same, so the colour can be stored without conversion.
        for (int x = 0; x < ancho; ++x)
            if (origen[x] != clave)
                destino[x] = origen[x] | 0xFF000000u;
    }
    return hoja;
}

void TFrame_EsquemaElectrico::cargarImagenEsquema(int32_t numImagen)
{
    // The page already shown is not decoded again. A number without a page also returns early,
    // leaving the current page and its state as they were.
    if (numImagen == numImagenSel_)
        return;
    const TListaPtr paginas = esquemaElectrico_ ? esquemaElectrico_->getImagenesEsquema() : nullptr;
    const auto pagina = paginas ? paginas->getElemento<TImagenEsquema>(numImagen) : nullptr;
    if (!pagina)
        return;
    visor_->ocultarImagen();
    // The number and page are stored before the button update, which works out Prev and Next from
    // numImagenSel_.
    numImagenSel_ = numImagen;
    imagenEsquemaSel_ = pagina;
    visor_->cargarEsquemaElectrico(cargarImagenFichero(pagina->getRuta()), pagina->getAreas());
    configEstadoBotonesPagina();
}

void TFrame_EsquemaElectrico::configEstadoBotonesPagina()
{
    const int32_t n = numPaginas();
    // Counts from 1. With three pages, index 0 gives k = 1: Prev off, Next on; index 2 gives k =
    // 3: Prev on, Next off. A single page turns both off.
    const int32_t k = numImagenSel_ + 1;
    pantallas::habilitar(this, "RoundButton_Prev", n >= 2 && k > 1);
    pantallas::habilitar(this, "RoundButton_Next", n >= 2 && k < n);
}

// Looks through the areas of the page on screen only; the list click uses it to avoid leaving a
// page that already shows the component.
bool TFrame_EsquemaElectrico::buscarComponenteEnImagenSelec(int32_t idComponente)
{
    if (!imagenEsquemaSel_)
        return false;
    for (const TAreaEsquemaPtr& a : imagenEsquemaSel_->getAreas())
        for (int32_t i = 0; a && i < a->numComponentes(); ++i)
            if (a->getComponente(i) && a->getComponente(i)->getId() == idComponente)
                return true;
    return false;
}

// Returns the zero-based number of the first page with an area holding the component, or -1 when
// none has it.
int32_t TFrame_EsquemaElectrico::buscarComponenteEnImagenes(int32_t idComponente)
{
    const TListaPtr paginas = esquemaElectrico_ ? esquemaElectrico_->getImagenesEsquema() : nullptr;
    for (int32_t n = 0; paginas && n < paginas->numElementos(); ++n) {
        const auto pagina = paginas->getElemento<TImagenEsquema>(n);
        for (const TAreaEsquemaPtr& a : pagina ? pagina->getAreas() : TAreas())
            for (int32_t i = 0; a && i < a->numComponentes(); ++i)
                if (a->getComponente(i) && a->getComponente(i)->getId() == idComponente)
                    return n;
    }
    return -1;
}

// Changes the selection only: neither the page nor the Continue button follows, unlike a click in
// the list.
void TFrame_EsquemaElectrico::seleccionarComponente(int32_t idComponente)
{
    idComponente_ = idComponente;
    visor_->seleccionarComponente(idComponente);
}

// --- Page steps.

int32_t TFrame_EsquemaElectrico::pasoPagina(int32_t paso)
{
    // Returns 1 when the page was changed, -1 on an exception and -2 when there is no such page.
    // On the last of four pages, index 3, a step of 1 gives 4, which is not below 4, so the result
    // is -2 and nothing changes.
    const int32_t destino = numImagenSel_ + paso;
    if (!esquemaElectrico_ || destino < 0 || destino >= numPaginas())
        return -2;
    try {
        TVentanaPrincipal* v = pantallas::ventana(this);
        if (v)
            v->mostrarMensajeEspera(1, pantallas::mensaje(QStringLiteral("Mensaje_Espera")));
        // Lets the wait message be painted before the page load blocks the event loop.
        QCoreApplication::processEvents();
        // The selection belonged to the page being left. With -1, siguiente does nothing until a
        // component is chosen again.
        idComponente_ = -1;
        continuarHabilitado(false);
        cargarImagenEsquema(destino);
        if (v)
            v->cerrarEspera();
        return 1;
    } catch (...) {
        return -1;
    }
}

int32_t TFrame_EsquemaElectrico::siguientePaginaEsquema()
{
    return pasoPagina(1);
}

int32_t TFrame_EsquemaElectrico::anteriorPaginaEsquema()
{
    return pasoPagina(-1);
}

// --- Zoom.

void TFrame_EsquemaElectrico::deshabilitarBotonesZoom()
{
    // Touches only the buttons that are enabled now; habilitarBotonesZoom decides their state
    // again after the zoom.
    for (const char* b : {"RoundButton_ZoomAjuste", "RoundButton_ZoomMenos", "RoundButton_ZoomMas"})
        if (pantallas::habilitado(this, b))
            pantallas::habilitar(this, b, false);
}

void TFrame_EsquemaElectrico::habilitarBotonesZoom(int32_t tipoZoom)
{
    TVentanaPrincipal* v = pantallas::ventana(this);
    if (!v)
        return;
    v->setComponenteHabilitado(QStringLiteral("Panel_Buttons"), true);
    v->setComponenteHabilitado(QStringLiteral("RoundButton_ZoomAjuste"), true);
    // Asked after the zoom has been done, so the answers reflect the new scale and its limits.
    const bool menos = visor_->canZoomMenos();
    const bool mas = visor_->canZoomMas();
    v->setComponenteHabilitado(QStringLiteral("RoundButton_ZoomMenos"), menos);
    v->setComponenteHabilitado(QStringLiteral("RoundButton_ZoomMas"), mas);
    // Focus stays on the button just used while it can be used again. Zooming in up to the limit
    // moves it to the minus button; zooming out down to the limit moves it to the fit button.
    const char* foco = "RoundButton_ZoomAjuste";
    if (tipoZoom == tzMas)
        foco = mas ? "RoundButton_ZoomMas" : "RoundButton_ZoomMenos";
    else if (tipoZoom == tzMenos)
        foco = menos ? "RoundButton_ZoomMenos" : "RoundButton_ZoomAjuste";
    QWidget* w = v->componente(QLatin1String(foco));
    if (w && w->isVisible() && w->isEnabled())
        w->setFocus();
}

void TFrame_EsquemaElectrico::realizarZoom(int32_t tipoZoom)
{
    try {
        // The order matters: the buttons go off, the viewer changes scale, and only then are they
        // set from what the viewer can still do. A type other than tzMas or tzMenos fits the page.
        deshabilitarBotonesZoom();
        if (tipoZoom == tzMas)
            visor_->ZoomMas();
        else if (tipoZoom == tzMenos)
            visor_->ZoomMenos();
        else
            visor_->Ajustar();
        habilitarBotonesZoom(tipoZoom);
    } catch (...) {
    }
}

// --- The component list and its search.

void TFrame_EsquemaElectrico::cargarListaComponentes(const TListaPtr& lista, bool seleccionarPrimero,
                                                     int32_t idSeleccion)
{
    // Refills the grid from the given list. Null entries are skipped, so a row's position can
    // differ from its id, which is the index in the list: for A, null, B the row of B has id 2 but
    // position 1, and position is what the selection uses.
    lista_->borrarObjetos();
    int32_t actual = -1;
    for (int32_t i = 0; lista && i < lista->numElementos(); ++i) {
        const auto c = lista->getElemento<TComponente>(i);
        if (!c)
            continue;
        auto fila = std::make_shared<TObjetoGridSimple>(i, c->getNombreTotal());
        fila->setObjeto(c);
        lista_->anadirObjeto(fila);
        if (c->getId() == idSeleccion)
            actual = lista_->countObjetos() - 1;
    }
    lista_->updateObjetos();
    // Takes precedence over idSeleccion when both are given.
    if (seleccionarPrimero && lista_->countObjetos() > 0)
        actual = 0;
    // Without a selection the index goes below every row: -1 with no fixed rows, -2 with one.
    lista_->setItemIndex(actual < 0 ? -1 - lista_->FixedRows() : actual);
}

void TFrame_EsquemaElectrico::buscarComponente()
{
    const QString texto = edit_->text();
    // Trimming serves only this test; in a text with other characters, leading and trailing spaces
    // take part in the search.
    if (texto.trimmed().isEmpty()) {
        cargarListaComponentes(listaComponentes_, false, -1);
        return;
    }
    // Both the pattern and the names are put in upper case by the same locale, which makes the
    // search ignore case. It runs over the full list, not the rows left by an earlier search.
    const QString patron = QLocale().toUpper(texto);
    auto encontrados = std::make_shared<TLista>();
    for (int32_t i = 0; listaComponentes_ && i < listaComponentes_->numElementos(); ++i) {
        const auto c = listaComponentes_->getElemento<TComponente>(i);
        if (c && TUtils::contieneTexto(QLocale().toUpper(c->getNombreTotal()), patron))
            encontrados->setElemento(c);
    }
    // No match leaves the list as it is.
    if (encontrados->numElementos() > 0)
        cargarListaComponentes(encontrados, false, -1);
}

void TFrame_EsquemaElectrico::ListGridSimple_ComponentesClick()
{
    // Valid indexes start after the fixed rows: with one fixed row and three components they run
    // from 1 to 3. Clicks on a heading or outside the rows are ignored.
    const int32_t i = lista_->ItemIndex();
    if (i < lista_->FixedRows() || i >= lista_->FixedRows() + lista_->countObjetos())
        return;
    const TObjetoGridSimplePtr fila = lista_->getObjeto(i);
    const auto c = fila ? std::dynamic_pointer_cast<TComponente>(fila->getObjeto()) : nullptr;
    if (!c)
        return;
    idComponente_ = c->getId();
    titular(c->getNombreTotal());
    if (!buscarComponenteEnImagenSelec(idComponente_)) {
        const int32_t pagina = buscarComponenteEnImagenes(idComponente_);
        if (pagina != -1)
            cargarImagenEsquema(pagina);
    }
    // Comes after any page change, so that the component is selected among the areas of the page
    // now loaded.
    visor_->seleccionarComponente(idComponente_);
    continuarHabilitado(conInformacion(c));
    // A choice closes the panel; colocar then gives its width back to the viewer.
    splitter_->hide();
    panel_->hide();
    tab_->setEstadoTab(stCerrado);
    colocar();
}

void TFrame_EsquemaElectrico::ocultarPanelComponentes()
{
    // Makes a click in the viewer harmless while the tab is not open; without this test the
    // toggles below would show a closed panel.
    if (tab_->EstadoTab() != stAbierto)
        return;
    splitter_->setVisible(!splitter_->isVisibleTo(this));
    panel_->setVisible(!panel_->isVisibleTo(this));
    tab_->setEstadoTab(stCerrado);
    colocar();
}

void TFrame_EsquemaElectrico::AdvTabSheet_CompClick()
{
    // The panel's own visibility decides, not the tab's state, and the splitter follows it so that
    // the two stay together.
    const bool mostrar = !panel_->isVisibleTo(this);
    splitter_->setVisible(mostrar);
    panel_->setVisible(mostrar);
    colocar();
    if (mostrar)
        edit_->setFocus();
}

// --- The viewer's events.

void TFrame_EsquemaElectrico::areaEntrada(const QList<TComponenteEsquemaPtr>& componentes)
{
    // Entering an area only changes the headline; the selection and Continue stay as they are.
    if (!componentes.isEmpty() && componentes.first())
        titular(componentes.first()->getNombre());
}

void TFrame_EsquemaElectrico::areaSeleccionada(const QList<int32_t>& componentes)
{
    ocultarPanelComponentes();
    if (componentes.isEmpty())
        return;
    // An area may hold several components; the first one is taken. It is read again through the
    // manager, as the viewer passes only ids.
    idComponente_ = componentes.first();
    const TComponentePtr c = leerComponente(idComponente_);
    const auto noVacia = [](const TListaPtr& l) { return l && l->numElementos() > 0; };
    const bool algo = c && (noVacia(c->getNota()) || noVacia(c->getComponenteImagenes()) ||
                            noVacia(c->getComponenteUbicaciones()) || !c->getSecciones().isEmpty());
    // Type 3 counts as having something to open even when it is empty, because siguiente gives it
    // a note.
    if (c && (algo || c->getTipo() == 3)) {
        continuarHabilitado(true);
        // A comment opens at once.
        if (c->getTipo() == 3)
            if (TVentanaPrincipal* v = pantallas::ventana(this))
                v->RoundButton_ContinueClick();
    } else {
        continuarHabilitado(false);
    }
}

void TFrame_EsquemaElectrico::dobleClickComponente(const QList<int32_t>& componentes)
{
    if (componentes.isEmpty())
        return;
    // No test for information is needed here: siguiente opens nothing for a component that has
    // none.
    idComponente_ = componentes.first();
    siguiente();
}

// --- Continue and release.

void TFrame_EsquemaElectrico::siguiente()
{
    if (idComponente_ == -1)
        return;
    TVentanaPrincipal* v = pantallas::ventana(this);
    // Keeps the state of the Continue button as it was before the information screen is opened.
    estadoBotonContinuar_ = continuarHabilitado();
    const TComponentePtr c = leerComponente(idComponente_);
    if (!c || !v)
        return;
    TFlujoPantallas& flujo = TFlujoPantallas::de(*v);
    const auto noVacia = [](const TListaPtr& l) { return l && l->numElementos() > 0; };
    if (c->getTipo() == 3) {
        // A component of type 3 without a note gets one made from its own name, so the information
        // screen has a text to show.
        if (!noVacia(c->getNota())) {
            auto nota = std::make_shared<TLista>();
            nota->setElemento(std::make_shared<TOpcion>(-1, c->getNombreTotal()));
            c->setNota(nota);
        }
        // The null list means that no other components go along with this one, unlike the branch
        // below.
        flujo.cargarInfoComponente(nullptr, c);
    } else if (noVacia(c->getNota()) || noVacia(c->getComponenteImagenes()) ||
               noVacia(c->getComponenteUbicaciones()) || !c->getSecciones().isEmpty()) {
        titular(c->getNombreTotal());
        v->mostrarMensajeEspera(1, pantallas::mensaje(QStringLiteral("Mensaje_Espera")));
        QCoreApplication::processEvents();
        // Collects, in list order, the diagram's components that have information and passes them
        // with the chosen one. Each check may ask the manager, so the wait message is already on
        // screen.
        auto conInfo = std::make_shared<TLista>();
        for (int32_t i = 0; listaComponentes_ && i < listaComponentes_->numElementos(); ++i) {
            const auto o = listaComponentes_->getElemento<TComponente>(i);
            if (conInformacion(o))
                conInfo->setElemento(o);
        }
        flujo.cargarInfoComponente(conInfo, c);
        v->cerrarEspera();
    }
    TPasosAtras(flujo).pasos.asignarTeclasFuncion();
}

void TFrame_EsquemaElectrico::liberarFrame()
{
    // Drops the loaded data and returns the widgets to their closed state without destroying them,
    // so cargarFrame can be called again on the same frame.
    esquemaElectrico_.reset();
    imagenEsquemaSel_.reset();
    numImagenSel_ = -1;
    idComponente_ = -1;
    visor_->limpiarComponente();
    lista_->borrarObjetos();
    lista_->updateObjetos();
    listaComponentes_.reset();
    splitter_->hide();
    panel_->hide();
    tab_->setEstadoTab(stCerrado);
    colocar();
}

// --- Registration.

void registrarFrame_EsquemaElectrico()
{
    // The test lets this be called more than once: the initializer below runs it at start-up, and
    // a later explicit call then changes nothing.
    if (!TRegistroFrames::registrada(QLatin1String(TFrame_EsquemaElectrico::kClase)))
        TRegistroFrames::registrar(QLatin1String(TFrame_EsquemaElectrico::kClase),
                                   [](QWidget* owner) -> TFrameBase* { return new TFrame_EsquemaElectrico(owner); });
}

namespace {
// Its initializer registers the frame during static initialization; the value itself carries no
// information.
const bool kRegistradoEsquemaElectrico = [] {
    registrarFrame_EsquemaElectrico();
    return true;
}();
} // namespace

} // namespace korvex
