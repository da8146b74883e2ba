/*
 * Shows the pages of an XML document in a scrolling viewer with selectable areas, and prints or
 * exports them. A loaded document is drawn page by page into original_, which stays at full size;
 * each fit or zoom first sizes the page control and then rescales original_ to that size,
 * rebuilding the layers. Layer 0 is the page and the others are its areas. The page control turns
 * mouse events into calls on the viewer, which drags the page, selects areas or prepares the
 * information panel that a timer shows later. Printing and page export use a drawing object of
 * their own.
 */
#include "reports/widgets/viewer/VisorFicheroXML.h"

#include "communication/interface/GestionInterfaz.h"
#include "controls/edits/AlignEdit.h"
#include "foundation/log/FicheroLog.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/EKorvex.h"
#include "foundation/utils/Clock.h"
#include "foundation/utils/HiloReSample.h"
#include "foundation/utils/MessagePump.h"
#include "foundation/widgets/UtilsTexto.h"
#include "reports/format/Base64Documento.h"
#include "foundation/widgets/ImpresoraDocumento.h"
#include "reports/widgets/render/LienzoPagina.h"
#include "reports/widgets/viewer/AjusteVisor.h"

#include <QApplication>
#include <QBuffer>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyleHints>
#include <QWheelEvent>

namespace korvex {

namespace {

constexpr int32_t kIntervaloPanel = 400;
constexpr int32_t kAnchoPanel = 197;
// Taken off the panel's width this leaves 197 - 22 = 175 pixels for the text.
constexpr int32_t kMargenTextoPanel = 22;
constexpr int32_t kAltoPanelCompleto = 138;
constexpr int32_t kAltoPanelImagen = 116;
constexpr int32_t kPasoRueda = 10;
// About 0.35, so the page stays readable through a filled area.
constexpr double kAlfaMaestro = 90.0 / 255.0;

// One source shared by all viewers, created at the first call; while it is empty the real cursor
// is read.
std::function<QPoint()>& fuenteCursor()
{
    static std::function<QPoint()> fuente;
    return fuente;
}

// The lines of a wrapped text as the panel draws them.
QString lineasPanel(const QString& texto)
{
    QString t = texto;
    // The panel splits its text at line feeds, so a carriage return left in place would end up in
    // the drawn line.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t;
}

// The first `n` lines of a text wrapped at a width, joined with blanks.
QString primerasLineas(const QFont& fuente, int32_t ancho, const QString& texto, int32_t n)
{
    // A text with fewer than n lines is returned whole, as mid stops at the end of the list.
    const QStringList lineas = TUtilsTexto::lineasTexto(TUtilsTexto::ajustarTextoAnchoInforme(fuente, ancho, texto));
    return QStringList(lineas.mid(0, n)).join(QLatin1Char(' '));
}

} // namespace

// ---------------------------------------------------------------------------------------------------
TImage_Componente::TImage_Componente(QWidget* parent) : QWidget(parent)
{
    // The panel lies over the page; without this attribute it would take the mouse moves that the
    // page control needs.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TImage_Componente::setBitmap(const QImage& bitmap)
{
    bitmap_ = bitmap;
    // The panel takes the bitmap's size, which moverArea reads back to place it.
    resize(bitmap.size());
    update();
}

void TImage_Componente::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, bitmap_);
}

// ---------------------------------------------------------------------------------------------------
TComunicadoTecnico::TComunicadoTecnico(TVisor_FicheroXML& visor, QWidget* parent) : QWidget(parent), visor_(visor)
{
    // Moves must arrive with no button held too, or the information panel would never be prepared.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

// The bitmap is centred in the control. Painting, hit testing and the release test all go through
// this origin, so an area is hit where it is drawn.
QPoint TComunicadoTecnico::origenBitmap() const
{
    return QPoint((width() - bitmap_.width()) / 2, (height() - bitmap_.height()) / 2);
}

// Searches from the last layer to the first, so the later of two overlapping areas wins and the
// page, layer 0, is found only where no area lies. Hidden layers are found as well. The result is
// null outside the bitmap, and the pointer belongs to layers_: it dies when the layers are
// rebuilt.
TBitmapLayer_Componente* TComunicadoTecnico::layerEn(QPoint p) const
{
    const QPoint b = p - origenBitmap();
    for (auto it = layers_.rbegin(); it != layers_.rend(); ++it) {
        const QRect& r = (*it)->location;
        if (b.x() >= r.left() && b.x() < r.left() + r.width() && b.y() >= r.top() && b.y() < r.top() + r.height())
            return it->get();
    }
    return nullptr;
}

void TComunicadoTecnico::pintar(QPainter& p) const
{
    const QPoint o = origenBitmap();
    p.drawImage(o, bitmap_);
    const QColor borde = QColor::fromRgba(visor_.getAreaBorderColor());
    const QColor relleno = QColor::fromRgba(visor_.getAreaColor());
    const bool opacidad = visor_.getAreaStyle() == TVisor_FicheroXML::asOpacidad;
    // Starts at 1 because layer 0 is the page, already drawn above.
    for (size_t i = 1; i < layers_.size(); ++i) {
        const TBitmapLayer_Componente& capa = *layers_[i];
        if (!capa.visible)
            continue;
        const QRect r = capa.location.translated(o);
        const int w = r.width(), h = r.height();
        p.save();
        p.translate(r.topLeft());
        p.setOpacity(opacidad ? kAlfaMaestro : 1.0);
        // The fill leaves out two pixels on each side, the room of the two border rings drawn
        // below, so the translucent colours do not overlap.
        if (opacidad && w > 4 && h > 4)
            p.fillRect(QRect(2, 2, w - 4, h - 4), relleno);
        p.setPen(QPen(borde, 0));
        p.setBrush(Qt::NoBrush);
        // A one-pixel pen covers one pixel more than the rectangle's size, hence w - 1 and h - 1;
        // the second ring lies one pixel further in.
        if (w > 0 && h > 0)
            p.drawRect(0, 0, w - 1, h - 1);
        if (w > 2 && h > 2)
            p.drawRect(1, 1, w - 3, h - 3);
        p.restore();
    }
}

// Gives the control's present look as an image, visible areas included, because it goes through
// the same pintar as the screen. White fills what the bitmap does not cover.
QImage TComunicadoTecnico::componer() const
{
    QImage imagen(size(), QImage::Format_ARGB32);
    imagen.fill(Qt::white);
    QPainter p(&imagen);
    pintar(p);
    return imagen;
}

void TComunicadoTecnico::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    pintar(p);
}

void TComunicadoTecnico::mousePressEvent(QMouseEvent* e)
{
    visor_.pulsarComunicado();
    // The layer under the press is held until the release, so a drag goes on reporting to it after
    // the cursor has left it.
    capturada_ = layerEn(e->position().toPoint());
    if (!capturada_)
        return;
    if (capturada_->id == 0)
        visor_.pulsarImagen();
    else
        visor_.pulsarArea(*capturada_);
}

void TComunicadoTecnico::mouseDoubleClickEvent(QMouseEvent* e)
{
    // The second press of a double click is a press like the first; the layer tells them apart.
    mousePressEvent(e);
}

void TComunicadoTecnico::mouseReleaseEvent(QMouseEvent* e)
{
    TBitmapLayer_Componente* capa = capturada_;
    // Emptied before the viewer is called, so that code started by the release finds no press
    // still held.
    capturada_ = nullptr;
    if (!capa)
        return;
    if (capa->id == 0) {
        visor_.soltarImagen();
    } else {
        const QPoint p = e->position().toPoint();
        visor_.soltarArea(*capa, p.x(), p.y());
    }
}

void TComunicadoTecnico::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    // A held layer goes before the one under the cursor; with neither, the cursor is beside the
    // bitmap and the move is dropped.
    TBitmapLayer_Componente* capa = capturada_ ? capturada_ : layerEn(p);
    if (!capa)
        return;
    if (capa->id == 0)
        visor_.moverImagen();
    else
        visor_.moverArea(*capa, p.x(), p.y());
}

// ---------------------------------------------------------------------------------------------------
void TVisor_FicheroXML::setPosicionCursor(std::function<QPoint()> fuente)
{
    fuenteCursor() = std::move(fuente);
}

// Screen coordinates. Dragging and the panel's timing both read the cursor here, so a replaced
// source governs them together.
QPoint TVisor_FicheroXML::posicionCursor()
{
    return fuenteCursor() ? fuenteCursor()() : QCursor::pos();
}

TVisor_FicheroXML::TVisor_FicheroXML(QWidget* parent)
    : QScrollArea(parent), contenido_(new QWidget), fuenteArea_(TLienzoPagina::fuenteDe(QStringLiteral("Tahoma"), 8, false, false, false))
{
    // colocarImagen sizes the content widget itself; a resizable one would be stretched by the
    // scroll area instead.
    setWidgetResizable(false);
    setWidget(contenido_);
    setFocusPolicy(Qt::StrongFocus);
    comunicadoTecnico_ = new TComunicadoTecnico(*this, contenido_);
    comunicadoTecnico_->setObjectName(QStringLiteral("comunicadoTecnico"));
    // A child of the viewport and not of the content, so it does not scroll with the page and its
    // position counts from the visible part.
    imageInformacion_ = new TImage_Componente(viewport());
    imageInformacion_->setObjectName(QStringLiteral("image_Informacion"));
    imageInformacion_->setBitmap(QImage(150, 30, QImage::Format_ARGB32));
    imageInformacion_->hide();
    // An edit of no size that holds the keyboard focus for the viewer; its wheel signals scroll
    // the page just as wheelEvent does.
    alignEditAux_ = new TAlignEdit(this);
    alignEditAux_->setObjectName(QStringLiteral("FAlignEdit_Aux"));
    alignEditAux_->setGeometry(0, 0, 0, 0);
    connect(alignEditAux_, &TAlignEdit::ruedaAbajo, this, [this] { ruedaAbajo(); });
    connect(alignEditAux_, &TAlignEdit::ruedaArriba, this, [this] { ruedaArriba(); });
    temporizador_.setInterval(kIntervaloPanel);
    connect(&temporizador_, &QTimer::timeout, this, [this] { temporizadorTimer(); });
    temporizador_.start();
}

TVisor_FicheroXML::~TVisor_FicheroXML()
{
    temporizador_.stop();
    layers().clear();
}

// Relative to the viewer, which stays still while the page scrolls under the cursor; drag
// distances measured on the page itself would be distorted by the scrolling.
QPoint TVisor_FicheroXML::clienteCursor() const
{
    return mapFromGlobal(posicionCursor());
}

// Only reads the document: nothing is drawn until obtenerPagina is called. Returns 1, or -1 for
// whatever the reading throws. The watermark is switched on again with each call.
int32_t TVisor_FicheroXML::cargarFicheroXML(const QByteArray& ficheroXmlStream)
{
    showMarcaAgua_ = true;
    try {
        gestionXMLcom_.cargarComunicado(ficheroXmlStream, idIdioma_);
        return 1;
    } catch (...) {
        return -1;
    }
}

int32_t TVisor_FicheroXML::nrPaginas() const
{
    const TListaPtr paginas = gestionXMLcom_.getListaPaginas();
    return paginas ? paginas->numElementos() : 0;
}

// Hands the viewer's settings to dibujo_ before each drawing, so a changed setting shows with the
// next page drawn and not on the one displayed.
void TVisor_FicheroXML::prepararDibujo()
{
    dibujo_.setGeometria(geometria_);
    dibujo_.setShowMarcaAgua(showMarcaAgua_);
    dibujo_.setMarcaAgua(marcaAgua_);
    dibujo_.setMarcaAguaInteractiva(marcaAguaInteractiva_);
    dibujo_.setInfoGrafic(gestionXMLcom_.getInfoGrafic());
}

// The index must be within the page list; obtenerPagina checks it. The interactive flag is lowered
// before the drawing and read back after it, and only an interactive page decides anew whether its
// areas start visible.
QImage TVisor_FicheroXML::dibujar(int32_t indice)
{
    prepararDibujo();
    dibujo_.setEsPagInteractiva(false);
    const QImage pagina = dibujo_.dibujarPaginaOpaca(*gestionXMLcom_.getListaPaginas()->getElemento<TPaginaXML>(indice), nrPaginas());
    esPagInteractiva_ = dibujo_.getEsPagInteractiva();
    if (esPagInteractiva_)
        mostrarLayers_ = dibujo_.getMostrarLayers();
    return pagina;
}

bool TVisor_FicheroXML::obtenerPagina(int32_t indice)
{
    // Rescaling a page runs pending events, and a handler among them may ask for another page;
    // that nested request is refused with false.
    if (ocupado_)
        return false;
    ocupado_ = true;
    // Cleared on every way out, a render that raises included.
    struct TLibera {
        bool& ocupado;
        ~TLibera() { ocupado = false; }
    } libera{ocupado_};
    esPagInteractiva_ = false;
    // An index out of range leaves the displayed page as it is and still returns true: the result
    // tells that the viewer was free, not that a page was drawn.
    if (indice >= 0 && indice < nrPaginas())
        cargarPagina(dibujar(indice), true);
    return true;
}

// Accepts BMP data only. The old page is hidden and its layers dropped before decoding, so
// unreadable data returns -1 with nothing on display.
int32_t TVisor_FicheroXML::cargarComunicado(const QByteArray& imagen)
{
    comunicadoTecnico_->hide();
    idCapaSel_ = -1;
    idComponenteSel_ = -1;
    imageInformacion_->setId(-1);
    temporizador_.start();
    layers().clear();
    QImage bitmap;
    if (!bitmap.loadFromData(imagen, "BMP") || bitmap.isNull())
        return -1;
    return cargarComunicado(bitmap);
}

int32_t TVisor_FicheroXML::cargarComunicado(QImage imagen)
{
    // Passed as not known to be opaque, so cargarPagina converts the picture first.
    return cargarPagina(std::move(imagen), false);
}

int32_t TVisor_FicheroXML::cargarPagina(QImage imagen, bool opaca)
{
    comunicadoTecnico_->hide();
    // The ids belong to the page being replaced; left in place, resampleImagen would apply them to
    // the areas of the new one.
    idCapaSel_ = -1;
    idComponenteSel_ = -1;
    // Area ids start again at 1 on each page. Without the reset, area 1 of the new page would show
    // the panel drawn for area 1 of the old one.
    imageInformacion_->setId(-1);
    temporizador_.start();
    layers().clear();
    try {
        // Thrown only to reach the handler below, so an empty picture ends like any other failure:
        // hidden, no layers, -1.
        if (imagen.isNull())
            throw EKorvex("The page holds no picture");
        // Shown opaque, as printed: pixels the renderer left transparent show their colour. An opaque
        // picture's pixels are the same in the premultiplied format the rescale works in, so the page is
        // converted once (in place when the caller handed it over) and then only named so. A page of
        // the viewer's own renderer comes opaque already.
        if (!opaca) {
            imagen.convertTo(QImage::Format_RGB32);
            imagen.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
        }
        // Kept at full size. Each zoom scales from this picture and not from the last result, so
        // repeated zooming does not add up losses.
        original_ = std::move(imagen);
        // The page is scaled to the size the control already has, so the next page keeps the
        // current zoom. After limpiarComponente that size is 1 x 1 until a fit sets another.
        resampleImagen();
        comunicadoTecnico_->show();
        return 1;
    } catch (...) {
        comunicadoTecnico_->hide();
        layers().clear();
        return -1;
    }
}

void TVisor_FicheroXML::limpiarComponente()
{
    comunicadoTecnico_->hide();
    comunicadoTecnico_->setBitmap(QImage());
    layers().clear();
    // Shrinking the page also shrinks the content widget, so the scroll bars do not keep the range
    // of the removed page.
    colocarImagen(QSize(1, 1));
    // With no original the fits and zooms skip their work, as they test its width first.
    original_ = QImage();
}

void TVisor_FicheroXML::ocultarImagen()
{
    comunicadoTecnico_->hide();
}

// Places the page and makes the content end at its right and bottom edges. A viewer of 804 x 604
// with a page of 400 x 300 gives the corner (200, 150) and a content of 600 x 450.
void TVisor_FicheroXML::colocarImagen(QSize tamano)
{
    const QPoint esquina = visor::centrar(size(), tamano);
    comunicadoTecnico_->setGeometry(QRect(esquina, tamano));
    contenido_->resize(esquina.x() + tamano.width(), esquina.y() + tamano.height());
}

// Only the corner is worked out again; the size stays, so no rescale is needed.
void TVisor_FicheroXML::centrarImagen()
{
    colocarImagen(comunicadoTecnico_->size());
}

// Scales original_ to the page control's size and rebuilds all layers for it. Callers that change
// the size have to call colocarImagen first, since the target is read from the control.
void TVisor_FicheroXML::resampleImagen()
{
    if (imageInformacion_->isVisible())
        imageInformacion_->hide();
    MessagePump::procesarMensajes();
    // Read after the pending events have run, so a size change made by one of them counts.
    const QSize caja = comunicadoTecnico_->size();
    // Handlers run while the rescale waits; one of them may close the viewer.
    const QPointer<TVisor_FicheroXML> vivo(this);
    QImage mostrado;
    if (!original_.isNull()) {
        // The page is opaque, so the worker's premultiplied result holds the same pixels as straight
        // ARGB32: it is shown as it comes, with no further copy, in the format painting draws fastest.
        THiloReSample hilo(false, original_, caja.width(), caja.height());
        // When the wait fails, mostrado stays empty; the layers are still rebuilt, but with empty
        // rectangles that no click can hit.
        if (esperarHiloReSample(hilo))
            mostrado = hilo.getTmp();
    }
    if (!vivo)
        return;
    comunicadoTecnico_->setBitmap(mostrado);
    auto& capas = layers();
    capas.clear();
    const int32_t w = mostrado.width();
    const int32_t h = mostrado.height();
    auto base = std::make_unique<TBitmapLayer_Componente>();
    base->location = QRect(0, 0, w, h);
    capas.push_back(std::move(base));
    const TLista& areas = dibujo_.getAreas();
    for (int32_t i = 0; i < areas.numElementos(); ++i) {
        try {
            const auto area = areas.getElemento<TArea>(i);
            auto capa = std::make_unique<TBitmapLayer_Componente>();
            // Areas count from 1 because the mouse handlers take id 0 for the page.
            capa->id = i + 1;
            for (int32_t c = 0; c < area->numComponentes(); ++c)
                capa->setComponente(area->getComponente(c));
            // Areas are stored relative to the page, so their pixel rectangles have to be worked
            // out again for each size.
            capa->location = visor::rectArea(area->getX1(), area->getY1(), area->getX2(), area->getY2(), w, h);
            capa->visible = !capa->listaComponentes.empty() && capa->listaComponentes.front() &&
                            capa->listaComponentes.front()->getId() == idComponenteSel_;
            capas.push_back(std::move(capa));
        } catch (...) {
            // This area only is left out.
        }
    }
    if (idComponenteSel_ != -1) {
        const int32_t id = idComponenteSel_;
        // Emptied first, because seleccionarComponente returns at once for the id already selected
        // and would not mark the new layers.
        idComponenteSel_ = -1;
        seleccionarComponente(id);
    } else if (idCapaSel_ != -1) {
        const int32_t capa = idCapaSel_;
        // seleccionarCapa sets the index again only if it succeeds, so an index that no longer
        // exists is forgotten.
        idCapaSel_ = -1;
        seleccionarCapa(capa);
    }
    // mostrarTodasLasCapas inverts the flag, so it is inverted here beforehand: true becomes false
    // and then true again, and the area layers take that value.
    mostrarLayers_ = !mostrarLayers_;
    mostrarTodasLasCapas();
    comunicadoTecnico_->update();
}

// Fits by the proportions of the loaded picture, whereas the horizontal and vertical fits use the
// page geometry. The control is hidden during the change so that no half-finished state shows;
// when no size is found the page keeps its own.
void TVisor_FicheroXML::Ajustar()
{
    comunicadoTecnico_->hide();
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    if (original_.width() > 0) {
        if (const std::optional<QSize> t = visor::ajustar(size(), original_.size())) {
            colocarImagen(*t);
            resampleImagen();
        }
    }
    comunicadoTecnico_->show();
}

// The bars go to 0 before the new size is set, so the page is shown from its top left corner.
void TVisor_FicheroXML::AjusteHorizontal()
{
    comunicadoTecnico_->hide();
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    if (original_.width() > 0) {
        colocarImagen(visor::ajusteHorizontal(size(), geometria_.anchuraPagina, geometria_.alturaPagina));
        resampleImagen();
    }
    comunicadoTecnico_->show();
}

void TVisor_FicheroXML::AjusteVertical()
{
    comunicadoTecnico_->hide();
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    if (original_.width() > 0) {
        colocarImagen(visor::ajusteVertical(size(), geometria_.anchuraPagina, geometria_.alturaPagina));
        resampleImagen();
    }
    comunicadoTecnico_->show();
}

// The limit is the width of the full-size picture. The test comes before the step, so the last
// step can pass it: with an original 1000 wide, a page 990 wide may still grow.
bool TVisor_FicheroXML::canZoomMas() const
{
    return visor::canZoomMas(comunicadoTecnico_->width(), original_.width());
}

bool TVisor_FicheroXML::canZoomMenos() const
{
    return visor::canZoomMenos(comunicadoTecnico_->width());
}

void TVisor_FicheroXML::ZoomMas()
{
    // Position and width are read before colocarImagen changes them, as the new scroll position is
    // derived from both.
    const QPoint hv(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const int32_t w0 = comunicadoTecnico_->width();
    comunicadoTecnico_->hide();
    if (canZoomMas() && original_.width() > 0) {
        colocarImagen(visor::pasoZoom(comunicadoTecnico_->size(), true, geometria_.anchuraPagina, geometria_.alturaPagina));
        resampleImagen();
        const QPoint nuevo = visor::scrollTrasZoom(hv, w0, comunicadoTecnico_->width(), true);
        // Set after the resize, because a scroll bar limits its value to its range and the range
        // follows the content's size.
        verticalScrollBar()->setValue(nuevo.y());
        horizontalScrollBar()->setValue(nuevo.x());
    }
    comunicadoTecnico_->show();
}

// Mirrors ZoomMas: at the minimum width nothing is rescaled and the page is only shown again.
void TVisor_FicheroXML::ZoomMenos()
{
    const QPoint hv(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const int32_t w0 = comunicadoTecnico_->width();
    comunicadoTecnico_->hide();
    if (canZoomMenos() && original_.width() > 0) {
        colocarImagen(visor::pasoZoom(comunicadoTecnico_->size(), false, geometria_.anchuraPagina, geometria_.alturaPagina));
        resampleImagen();
        const QPoint nuevo = visor::scrollTrasZoom(hv, w0, comunicadoTecnico_->width(), false);
        verticalScrollBar()->setValue(nuevo.y());
        horizontalScrollBar()->setValue(nuevo.x());
    }
    comunicadoTecnico_->show();
}

// Makes visible the areas that hold the component and hides the rest. Returns 1 when an area was
// found, -2 when none was or the component is already selected, and -1 on an exception. A
// selection by component replaces one by layer.
int32_t TVisor_FicheroXML::seleccionarComponente(int32_t idComponente)
{
    try {
        int32_t resultado = -2;
        idCapaSel_ = -1;
        if (idComponenteSel_ == idComponente)
            return resultado;
        auto& capas = layers();
        // The page's corner seen from the viewer; it turns negative as the page is scrolled.
        const QPoint pos = comunicadoTecnico_->mapTo(this, QPoint(0, 0));
        for (size_t i = 1; i < capas.size(); ++i) {
            TBitmapLayer_Componente& capa = *capas[i];
            bool tiene = false;
            for (const TComponenteComunicadoPtr& c : capa.listaComponentes)
                if (c && c->getId() == idComponente)
                    tiene = true;
            capa.visible = tiene;
            if (!tiene)
                continue;
            resultado = 1;
            const int32_t t = capa.location.top();
            const int32_t l = capa.location.left();
            // Scrolls only if the area's top lies outside the visible part. With the page at -300,
            // a top of 350 is in view and stays, while one of 250 moves the bar to 250.
            if (!(t > -pos.y() && t < height() - visor::kMarco - pos.y()))
                verticalScrollBar()->setValue(t);
            if (!(l > -pos.x() && l < width() - visor::kMarco - pos.x()))
                horizontalScrollBar()->setValue(l);
        }
        if (resultado == 1)
            idComponenteSel_ = idComponente;
        comunicadoTecnico_->update();
        return resultado;
    } catch (...) {
        return -1;
    }
}

// Selects a layer together with each area that shares a component id with it, so one part drawn in
// several places lights up in all of them. Returns -2 on success and -1 for an index without a
// layer; the areas are already hidden by then.
int32_t TVisor_FicheroXML::seleccionarCapa(int32_t indice)
{
    try {
        idComponenteSel_ = -1;
        auto& capas = layers();
        for (size_t i = 1; i < capas.size(); ++i)
            capas[i]->visible = false;
        if (indice < 0 || size_t(indice) >= capas.size())
            throw EKorvex("List index out of bounds");
        for (const TComponenteComunicadoPtr& c : capas[size_t(indice)]->listaComponentes) {
            for (size_t i = 1; i < capas.size(); ++i)
                for (const TComponenteComunicadoPtr& otro : capas[i]->listaComponentes)
                    if (c && otro && otro->getId() == c->getId())
                        capas[i]->visible = true;
        }
        idCapaSel_ = indice;
        comunicadoTecnico_->update();
        return -2;
    } catch (...) {
        return -1;
    }
}

void TVisor_FicheroXML::mostrarTodasLasCapas()
{
    auto& capas = layers();
    // The flag holds the present state, so each call turns all areas on or off in turn.
    const bool mostrar = !mostrarLayers_;
    for (size_t i = 1; i < capas.size(); ++i)
        capas[i]->visible = mostrar;
    mostrarLayers_ = mostrar;
    comunicadoTecnico_->update();
}

void TVisor_FicheroXML::SetFocus()
{
    setFocus();
    alignEditAux_->setFocus();
}

// --- Mouse, wheel and the information panel.

void TVisor_FicheroXML::pulsarComunicado()
{
    alignEditAux_->setFocus();
}

void TVisor_FicheroXML::mousePressEvent(QMouseEvent* e)
{
    alignEditAux_->setFocus();
    QScrollArea::mousePressEvent(e);
}

void TVisor_FicheroXML::wheelEvent(QWheelEvent* e)
{
    // A wheel notch counts 120: a delta of 240 gives two steps up, 20 pixels in all, and -120 one
    // step down.
    const int pasos = e->angleDelta().y() / 120;
    for (int i = 0; i < -pasos; ++i)
        ruedaAbajo();
    for (int i = 0; i < pasos; ++i)
        ruedaArriba();
    e->accept();
}

void TVisor_FicheroXML::ruedaAbajo()
{
    // Scrolling moves another part of the page under a resting cursor. Forgetting the cursor's
    // position keeps the timer from showing the old area's panel until the mouse moves again.
    ratonX_ = -1;
    ratonY_ = -1;
    verticalScrollBar()->setValue(verticalScrollBar()->value() + kPasoRueda);
}

void TVisor_FicheroXML::ruedaArriba()
{
    ratonX_ = -1;
    ratonY_ = -1;
    verticalScrollBar()->setValue(verticalScrollBar()->value() - kPasoRueda);
}

void TVisor_FicheroXML::pulsarImagen()
{
    // The starting point of a possible drag; arrastrar measures from it.
    theSpot_ = clienteCursor();
    pulsadoBoton_ = true;
}

void TVisor_FicheroXML::soltarImagen()
{
    pulsadoBoton_ = false;
    comunicadoTecnico_->unsetCursor();
}

// Moves the bars against the cursor so that the page follows it: from 200 to 170 with the bar at
// 50 gives 80. The spot is renewed at the end, so each move adds only the distance since the last
// one.
void TVisor_FicheroXML::arrastrar()
{
    comunicadoTecnico_->setCursor(Qt::SizeAllCursor);
    if (imageInformacion_->isVisible())
        imageInformacion_->hide();
    QPoint p = clienteCursor();
    horizontalScrollBar()->setValue(theSpot_.x() - p.x() + horizontalScrollBar()->value());
    p = clienteCursor();
    verticalScrollBar()->setValue(theSpot_.y() - p.y() + verticalScrollBar()->value());
    theSpot_ = clienteCursor();
}

void TVisor_FicheroXML::moverImagen()
{
    if (imageInformacion_->isVisible())
        imageInformacion_->hide();
    if (pulsadoBoton_)
        arrastrar();
}

// Decides what the panel shows and where; temporizadorTimer makes it visible once the cursor
// rests. While a button is held the move is a drag and the panel is left out.
void TVisor_FicheroXML::moverArea(TBitmapLayer_Componente& capa, int32_t x, int32_t y)
{
    if (pulsadoBoton_) {
        arrastrar();
        return;
    }
    const QPoint cursor = posicionCursor();
    // An event without real movement is dropped; it would otherwise hide the panel just shown.
    if (cursor == QPoint(ratonX_, ratonY_))
        return;
    ratonX_ = cursor.x();
    ratonY_ = cursor.y();
    if (!showHintArea_) {
        if (imageInformacion_->getId() != capa.id)
            imageInformacion_->setId(capa.id);
        return;
    }
    if (imageInformacion_->isVisible())
        imageInformacion_->hide();
    // The panel is drawn again only when the cursor enters another area; within one area only its
    // position changes.
    if (imageInformacion_->getId() != capa.id) {
        if (!capa.listaComponentes.empty() && capa.listaComponentes.front())
            prepararPanel(*capa.listaComponentes.front());
        imageInformacion_->setId(capa.id);
    }
    const int32_t alto = imageInformacion_->height();
    const int32_t ancho = imageInformacion_->width();
    // The page control's corner in the visible part of the viewer.
    const QPoint esquina = comunicadoTecnico_->mapTo(viewport(), QPoint(0, 0));
    // Placed 10 pixels above the cursor. If that lies above the page's unscrolled top, adding the
    // height and 35 puts it 25 pixels below the cursor instead.
    posPanelY_ = y - alto - 10 + esquina.y();
    if (verticalScrollBar()->value() + esquina.y() > posPanelY_)
        posPanelY_ += alto + 35;
    posPanelX_ = esquina.x() + x;
    int32_t limite = esquina.x() <= 0 ? esquina.x() + width() + horizontalScrollBar()->value() : width();
    if (horizontalScrollBar()->isVisible())
        limite -= 25;
    // A panel that would pass the right limit goes to the left of the cursor: at 700 with a width
    // of 197 and a limit of 800 it starts at 503.
    if (posPanelX_ + ancho > limite)
        posPanelX_ -= ancho;
}

// Draws the panel in one of three layouts: picture with text, picture alone, or text alone. The
// first two have fixed heights; the third grows with its lines.
void TVisor_FicheroXML::prepararPanel(const TComponenteComunicado& c)
{
    const int32_t anchoTexto = kAnchoPanel - kMargenTextoPanel;
    const int32_t altoLinea = TUtilsTexto::altoTexto(fuenteArea_);
    int32_t ancho = kAnchoPanel;
    int32_t alto = 0;
    QString texto = c.getTexto();
    QRect rectTexto;
    const bool imagenes = c.getListaImagenes().has_value();
    if (imagenes && !texto.isEmpty()) {
        alto = kAltoPanelCompleto;
        if (TUtilsTexto::numeroLineasAjustadoInforme(fuenteArea_, anchoTexto, texto) > 1)
            texto = TUtilsTexto::recortarTextoAncho(fuenteArea_, anchoTexto, primerasLineas(fuenteArea_, anchoTexto, texto, 2));
        // The second point is inclusive, hence the extra - 1: columns 11 to 185 of a panel 197
        // wide make the 175 pixels used for wrapping.
        rectTexto = QRect(QPoint(11, 8), QPoint(ancho - 11 - 1, alto - 2 - 1));
    } else if (imagenes) {
        alto = kAltoPanelImagen;
        texto.clear();
    } else {
        const int32_t n = TUtilsTexto::numeroLineasAjustadoInforme(fuenteArea_, anchoTexto, texto);
        // A single line narrows the panel to its text; two to nine lines are shown in full, and
        // longer texts are cut down from their first three lines. Four lines of 13 pixels give a
        // height of 68.
        if (n == 1) {
            ancho = TUtilsTexto::anchoTexto(fuenteArea_, texto) + kMargenTextoPanel;
            alto = altoLinea + 16;
        } else if (n > 9) {
            texto = TUtilsTexto::recortarTextoAncho(fuenteArea_, anchoTexto, primerasLineas(fuenteArea_, anchoTexto, texto, 3));
            alto = TUtilsTexto::numeroLineasAjustadoInforme(fuenteArea_, anchoTexto, texto) * altoLinea + 16;
        } else {
            alto = n * altoLinea + 16;
            texto = TUtilsTexto::ajustarTextoAnchoInforme(fuenteArea_, anchoTexto, texto);
        }
        rectTexto = QRect(QPoint(10, 8), QPoint(ancho - 10 - 1, alto - 2 - 1));
    }
    QImage bitmap(ancho, alto, QImage::Format_ARGB32);
    bitmap.fill(informacionColor_);
    QPainter p(&bitmap);
    p.setPen(QPen(bevelInformacionColor_, 0));
    p.setBrush(informacionColor_);
    p.drawRect(0, 0, ancho - 1, alto - 1);
    if (!texto.isEmpty()) {
        p.setFont(fuenteArea_);
        p.setPen(Qt::black);
        // Keeps text that does not fit from running over the panel's border.
        p.setClipRect(rectTexto);
        const QStringList lineas = lineasPanel(texto).split(QLatin1Char('\n'));
        for (int i = 0; i < lineas.size(); ++i)
            p.drawText(QRect(rectTexto.left(), rectTexto.top() + i * altoLinea, rectTexto.width(), altoLinea),
                       Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, lineas.at(i));
        p.setClipping(false);
    }
    const QImage& imagen = c.getImagen();
    if (imagenes && !imagen.isNull()) {
        const int32_t x = (ancho - imagen.width()) / 2;
        // Below the text, or centred in the height when there is none: a picture 80 high starts at
        // 18.
        const int32_t y = texto.isEmpty() ? (kAltoPanelImagen - imagen.height()) / 2 : 30;
        p.drawImage(x, y, imagen);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(bevelInformacionColor_, 0));
        p.drawRect(x, y, imagen.width() - 1, imagen.height() - 1);
    }
    p.end();
    imageInformacion_->setBitmap(bitmap);
}

void TVisor_FicheroXML::pulsarArea(TBitmapLayer_Componente& capa)
{
    theSpot_ = clienteCursor();
    pulsadoBoton_ = true;
    const uint32_t ahora = Clock::current()->tickCount();
    // The time of the last press is kept per layer, so quick presses on two different areas are
    // not a double click. The flag is only set here; soltarArea acts on it.
    capa.dobleClick = Clock::ticksElapsed(capa.ultimoClick, ahora) <
                      uint32_t(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    capa.ultimoClick = ahora;
}

void TVisor_FicheroXML::soltarArea(TBitmapLayer_Componente& capa, int32_t x, int32_t y)
{
    pulsadoBoton_ = false;
    comunicadoTecnico_->unsetCursor();
    const QPoint b = QPoint(x, y) - comunicadoTecnico_->origenBitmap();
    const QRect& r = capa.location;
    // Letting go outside the area cancels the click: nothing is selected and no handler is called.
    if (b.x() < r.left() || b.x() > r.left() + r.width() || b.y() < r.top() || b.y() > r.top() + r.height())
        return;
    // This changes visibility only and does not rebuild the layers, so capa stays valid for the
    // code below.
    seleccionarCapa(capa.id);
    // Builds a new list for each handler call, so a handler can keep it after the layers are gone.
    const auto lista = [&capa] {
        auto l = std::make_shared<TLista>();
        for (const TComponenteComunicadoPtr& c : capa.listaComponentes)
            l->setElemento(c);
        return l;
    };
    if (capa.dobleClick) {
        // Reset before the handler runs, because a handler that loads another page destroys capa.
        capa.dobleClick = false;
        if (onDblClickComponent_)
            onDblClickComponent_(*this, lista());
    } else if (showPopupMenu_ && capa.listaComponentes.size() > 1) {
        // With several components and the popup menu enabled, the area is selected but
        // onAreaSelected_ is not called.
        return;
    } else if (onAreaSelected_) {
        onAreaSelected_(*this, lista());
    }
}

void TVisor_FicheroXML::temporizadorTimer()
{
    // The cursor rests when it still stands where moverArea last recorded it. The position was
    // worked out there, so the panel only has to be moved and raised.
    if (showHintArea_ && !imageInformacion_->isVisible() && posicionCursor() == QPoint(ratonX_, ratonY_)) {
        imageInformacion_->move(posPanelX_, posPanelY_);
        imageInformacion_->raise();
        imageInformacion_->show();
    }
}

// --- Printing and export.

void TVisor_FicheroXML::imprimirComunicadoTecnico(const QString& tituloDocumento, QPageLayout::Orientation orientacion)
{
    const int32_t n = nrPaginas();
    const std::shared_ptr<IImpresoraDocumento> impresora = impresora_ ? impresora_ : IImpresoraDocumento::sistema();
    // Without a printer, with the range question declined or with no copies asked for, the method
    // ends without a message.
    if (!impresora->hayImpresora())
        return;
    IImpresoraDocumento::TRango rango;
    if (!impresora->preguntarRango(n, rango))
        return;
    if (rango.copias <= 0)
        return;
    // A separate drawing object leaves the areas in dibujo_, which belong to the page on display,
    // untouched.
    TDibujoPagina dibujo;
    dibujo.setGeometria(geometria_);
    dibujo.setShowMarcaAgua(showMarcaAgua_);
    dibujo.setMarcaAgua(marcaAgua_);
    dibujo.setMarcaAguaInteractiva(marcaAguaInteractiva_);
    dibujo.setInfoGrafic(gestionXMLcom_.getInfoGrafic());
    bool comenzado = false;
    QString etapa;
    try {
        for (int32_t p = rango.desde; p <= rango.hasta; ++p) {
            // The job starts with the first page inside the loop, so an empty range opens no job
            // and needs no end.
            if (!comenzado) {
                etapa = QStringLiteral("start of the job");
                impresora->comenzar(tituloDocumento, orientacion, rango.copias);
                comenzado = true;
            } else {
                etapa = QStringLiteral("new page %1").arg(p);
                impresora->nuevaPagina();
            }
            etapa = QStringLiteral("page %1").arg(p);
            // The range counts pages from 1, the list from 0.
            const QImage pagina =
                dibujo.dibujarPagina(*gestionXMLcom_.getListaPaginas()->getElemento<TPaginaXML>(p - 1), n);
            impresora->dibujarPagina(pagina.convertToFormat(QImage::Format_RGB32));
        }
        if (comenzado) {
            etapa = QStringLiteral("end of the job");
            impresora->terminar();
        }
    } catch (const std::exception& e) {
        // comenzado is set after comenzar returns, so a job that failed to start is not aborted.
        if (comenzado)
            impresora->abortar();
        escribirLog(QStringLiteral("Printing \"%1\" failed at %2: %3").arg(tituloDocumento, etapa, QString::fromStdString(e.what())));
        const QString clave = QStringLiteral("Mensaje_ErrorImpresion");
        // A handler set by the owner replaces the error panel and receives the message key, not
        // its text.
        if (alFallarImpresion_) {
            alFallarImpresion_(clave);
        } else {
            // The running control: the main window's error panel with the key's text.
            TConfiguracion* hub = TConfiguracion::instancia();
            gestionInterfaz().mostrarMensajeError(hub ? hub->obtenerMensaje(QStringLiteral("Cabecera_ErrorImpresion")) : QString(),
                                                  hub ? hub->obtenerMensaje(clave) : clave, false);
        }
    }
}

std::vector<QByteArray> TVisor_FicheroXML::obtenerListaPaginas()
{
    // Each page is drawn afresh at full size, whatever the zoom. One page that cannot be saved
    // throws, and the pages already done are lost with it.
    std::vector<QByteArray> lista;
    const int32_t n = nrPaginas();
    TDibujoPagina dibujo;
    dibujo.setGeometria(geometria_);
    dibujo.setShowMarcaAgua(showMarcaAgua_);
    dibujo.setMarcaAgua(marcaAgua_);
    dibujo.setMarcaAguaInteractiva(marcaAguaInteractiva_);
    dibujo.setInfoGrafic(gestionXMLcom_.getInfoGrafic());
    for (int32_t i = 0; i < n; ++i) {
        const QImage pagina = dibujo.dibujarPagina(*gestionXMLcom_.getListaPaginas()->getElemento<TPaginaXML>(i), n);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!pagina.convertToFormat(QImage::Format_RGB32).save(&buffer, "BMP"))
            throw EKorvex("A page does not save as a bitmap");
        lista.push_back(bytes);
    }
    return lista;
}

TListaPtr TVisor_FicheroXML::obtenerListaTextos() const
{
    // Collects the texts of all pages in document order; without a document the list is empty, not
    // null.
    auto lista = std::make_shared<TLista>();
    const TListaPtr paginas = gestionXMLcom_.getListaPaginas();
    if (!paginas)
        return lista;
    for (const TLista::Entrada& pagina : paginas->entradas()) {
        const TListaPtr elementos = std::dynamic_pointer_cast<TPaginaXML>(pagina.objeto)->getPaginas();
        if (!elementos)
            continue;
        for (const TLista::Entrada& e : elementos->entradas()) {
            if (const auto* texto = dynamic_cast<const TTextoXML*>(e.objeto.get()))
                lista->setElemento(texto->getTexto(), nullptr);
            else if (dynamic_cast<const TEspaciadoXML*>(e.objeto.get()))
                lista->setElemento(QStringLiteral(" "), nullptr);
        }
    }
    return lista;
}

// Returns the pictures in document order as the bytes decoded from their Base64 text, without
// converting them to another format.
std::vector<QByteArray> TVisor_FicheroXML::obtenerListaImagenes() const
{
    std::vector<QByteArray> lista;
    const TListaPtr paginas = gestionXMLcom_.getListaPaginas();
    if (!paginas)
        return lista;
    for (const TLista::Entrada& pagina : paginas->entradas()) {
        const TListaPtr elementos = std::dynamic_pointer_cast<TPaginaXML>(pagina.objeto)->getPaginas();
        if (!elementos)
            continue;
        for (const TLista::Entrada& e : elementos->entradas())
            if (const auto* imagen = dynamic_cast<const TImagenXML*>(e.objeto.get()))
                lista.push_back(cadenaToStream(decodificarBase64(imagen->getImage())));
    }
    return lista;
}

} // namespace korvex
