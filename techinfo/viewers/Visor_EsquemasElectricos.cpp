/*
 * Shows a page picture scaled by fitting or zooming, lays one layer over it for each area, and
 * turns mouse actions on those layers into selections and signals. The original bitmap and the
 * areas are kept; fitting and zooming first resize the image widget, then scale the original to
 * that size in a worker and rebuild the layers. Calls to load, fit or zoom that arrive while a
 * worker exists are stored by kind and run after it is gone. The selection survives a rebuild
 * because its id is remembered and applied again.
 */
#include "techinfo/viewers/Visor_EsquemasElectricos.h"

#include "foundation/utils/Clock.h"
#include "foundation/utils/MessagePump.h"

#include <QApplication>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace korvex {

using graphics32::TBitmap32;
using graphics32::TResampler;

namespace {

// Keys of the deferred actions. Zooming in and out share one key, so a later zoom replaces one
// still waiting.
enum Aplazada { kCarga, kZoom, kAjuste, kTamano };

// Pages above this many pixels are refused before they are decoded.
constexpr int64_t kPixelesMaximos = 10000LL * 10000LL;

// Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int32_t redondear(double v)
{
    return int32_t(std::nearbyint(v));
}

// Pixels written straight into the image skip the painter's conversion, so the colour is scaled by
// its alpha here: 0x80FF0000 becomes 0x80800000.
QRgb premultiplicado(uint32_t argb)
{
    return qPremultiply(QRgb(argb));
}

// Overwrites pixels instead of blending them. The rectangle is clipped to the image first, which
// keeps the row pointers in range; an empty intersection runs no rows.
void rellenar(QImage& img, const QRect& r, uint32_t argb)
{
    const QRect c = r.intersected(img.rect());
    const QRgb p = premultiplicado(argb);
    for (int y = c.top(); y <= c.bottom(); ++y) {
        auto* fila = reinterpret_cast<QRgb*>(img.scanLine(y));
        std::fill(fila + c.left(), fila + c.left() + c.width(), p);
    }
}

void marco(QImage& img, const QRect& r, uint32_t argb)
{
    // A layer 2 pixels wide asks for an inner frame of width 0, which must draw nothing.
    if (r.isEmpty())
        return;
    rellenar(img, QRect(r.left(), r.top(), r.width(), 1), argb);
    rellenar(img, QRect(r.left(), r.bottom(), r.width(), 1), argb);
    rellenar(img, QRect(r.left(), r.top(), 1, r.height()), argb);
    rellenar(img, QRect(r.right(), r.top(), 1, r.height()), argb);
}

} // namespace

bool TBitmapLayer_ComponenteEsquema::tieneComponente(int32_t id) const
{
    return std::any_of(componentes_.begin(), componentes_.end(), [id](const auto& c) { return c && c->getId() == id; });
}

// Null components yield -1, so the list keeps the length and order of the layer's components.
QList<int32_t> TBitmapLayer_ComponenteEsquema::idsComponentes() const
{
    QList<int32_t> ids;
    for (const auto& c : componentes_)
        ids << (c ? c->getId() : -1);
    return ids;
}

TImagenEsquemaWidget::TImagenEsquemaWidget(TVisor_EsquemasElectricos* visor) : QWidget(nullptr), visor_(visor)
{
    // Without tracking, moves would arrive just while a button is held, and hovering could not
    // report an area.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

// Top left of the bitmap, centred in the widget; (0, 0) when both have the same size. Painting,
// hit tests and scrolling to a layer must all use this offset to agree.
QPoint TImagenEsquemaWidget::origen() const
{
    return QPoint((width() - bitmap.Width()) / 2, (height() - bitmap.Height()) / 2);
}

void TImagenEsquemaWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    if (bitmap.Empty())
        return;
    const QPoint o = origen();
    p.drawImage(o, bitmap.imagen());
    for (const auto& capa : visor_->capas()) {
        // Type 0 is the background entry; its picture has just been drawn from the widget's
        // bitmap.
        if (capa->tipo == 0 || !capa->visible || capa->bitmap.Empty() || capa->rect.isEmpty())
            continue;
        // A blended layer with a masterAlpha of 90 is drawn at 90 / 255, about 35 percent; the
        // others rely on their pixels' own alpha.
        p.setOpacity(capa->drawMode == TBitmapLayer_ComponenteEsquema::TDrawMode::dmBlend ? capa->masterAlpha / 255.0 : 1.0);
        p.drawImage(o + capa->rect.topLeft(), capa->bitmap.imagen());
    }
}

void TImagenEsquemaWidget::mousePressEvent(QMouseEvent* e)
{
    // The local point serves the hit test. The global one serves dragging, since this widget moves
    // while the area scrolls.
    visor_->ratonPulsado(e->position().toPoint(), e->globalPosition().toPoint());
}

void TImagenEsquemaWidget::mouseMoveEvent(QMouseEvent* e)
{
    visor_->ratonMovido(e->position().toPoint(), e->globalPosition().toPoint());
}

void TImagenEsquemaWidget::mouseReleaseEvent(QMouseEvent* e)
{
    visor_->ratonSoltado(e->position().toPoint(), e->globalPosition().toPoint());
}

TVisor_EsquemasElectricos::TVisor_EsquemasElectricos(QWidget* owner) : QScrollArea(owner)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    contenedor_ = new QWidget;
    esquema_ = new TImagenEsquemaWidget(this);
    esquema_->setParent(contenedor_);
    esquema_->setObjectName(QStringLiteral("esquemaElectrico"));
    esquema_->resize(1, 1);
    esquema_->installEventFilter(this);
    // An edit of zero size that holds the keyboard focus for the viewer. Its events are filtered
    // too, so wheel turns sent to it still scroll the page.
    alignEdit_ = new QLineEdit(this);
    alignEdit_->setObjectName(QStringLiteral("FAlignEdit_Aux"));
    alignEdit_->setGeometry(0, 0, 0, 0);
    alignEdit_->installEventFilter(this);
    setWidget(contenedor_);
    viewport()->installEventFilter(this);
    contenedor_->setAutoFillBackground(false);
}

TVisor_EsquemasElectricos::~TVisor_EsquemasElectricos()
{
    // A running worker is asked to stop and waited for; its result goes with it.
    hiloRS_.reset();
}

int32_t TVisor_EsquemasElectricos::borde() const
{
    return frameShape() == QFrame::NoFrame ? 0 : 4;
}

void TVisor_EsquemasElectricos::setIconoComentario(const QByteArray& png)
{
    // Starting from an empty bitmap, an empty array leaves no icon, and construirCapas then builds
    // type 3 areas as ordinary ones. Layers already built keep their copy until the next rebuild.
    icono_ = TBitmap32();
    if (!png.isEmpty())
        icono_.LoadPNG(png);
}

// Answers true when the action was stored, and the caller must then return at once: original_ and
// the layers belong to the scaling in progress. A second action of the same kind overwrites the
// first.
bool TVisor_EsquemasElectricos::aplazar(int tipo, std::function<void()> accion)
{
    if (!hiloRS_)
        return false;
    pendientes_[tipo] = std::move(accion);
    return true;
}

int32_t TVisor_EsquemasElectricos::cargarEsquemaElectrico(QIODevice& imagen, const TAreas& areas)
{
    try {
        QImageReader lector(&imagen);
        // The size comes from the image's header, before decoding. If the format gives none, the
        // check on the decoded image in the other overload still applies.
        const QSize tam = lector.size();
        if (tam.isValid() && int64_t(tam.width()) * tam.height() > kPixelesMaximos) {
            cargarEsquemaElectrico(QImage(), areas);
            return -1;
        }
        return cargarEsquemaElectrico(lector.read(), areas);
    } catch (...) {
        ocultarImagen();
        return -1;
    }
}

int32_t TVisor_EsquemasElectricos::cargarEsquemaElectrico(const QImage& imagen, const TAreas& areas)
{
    // The lambda holds its own copies of the image and the areas, because the caller's may be gone
    // when it runs. The 1 returned here means accepted, not yet shown.
    if (aplazar(kCarga, [this, imagen, areas] { cargarEsquemaElectrico(imagen, areas); }))
        return 1;
    try {
        ocultarImagen();
        // The old page's selection must go before resampleImagen, which would otherwise apply its
        // ids to the new layers.
        idCapaSel_ = -1;
        idComponenteSel_ = -1;
        ultimaEntrada_ = -1;
        capas_.clear();
        original_ = TBitmap32(imagen);
        if (original_.Empty() || int64_t(imagen.width()) * imagen.height() > kPixelesMaximos) {
            original_ = TBitmap32();
            esquema_->bitmap = TBitmap32();
            return -1;
        }
        areas_ = areas;
        // Scales to the size the image widget has now, as loading does not fit the page; in a new
        // viewer that is 1 by 1 until Ajustar runs.
        resampleImagen();
        esquema_->show();
        return 1;
    } catch (...) {
        ocultarImagen();
        return -1;
    }
}

void TVisor_EsquemasElectricos::resampleImagen()
{
    // Handled messages may call back into the viewer, so the worker and the original are checked
    // after this, not before.
    MessagePump::procesarMensajes();
    if (hiloRS_ || original_.Empty())
        return;
    hiloRS_ = std::make_unique<THiloReSample>(false, original_, esquema_->width(), esquema_->height(), 0);
    // If the wait fails the previous bitmap stays. The layers are therefore built from the
    // bitmap's real size rather than the widget's.
    if (esperarHiloReSample(*hiloRS_))
        esquema_->bitmap.Assign(hiloRS_->tmp());
    // The worker's existence is the busy mark. It must be cleared before the stored actions run,
    // or aplazar would just store them again.
    hiloRS_.reset();
    construirCapas(esquema_->bitmap.Width(), esquema_->bitmap.Height());
    // Both select methods return early for the id already selected, so it is cleared first to make
    // them work on the new layers.
    if (idComponenteSel_ != -1) {
        const int32_t id = idComponenteSel_;
        idComponenteSel_ = -1;
        seleccionarComponente(id);
    } else if (idCapaSel_ != -1) {
        const int32_t indice = idCapaSel_;
        idCapaSel_ = -1;
        seleccionarCapa(indice);
    }
    esquema_->update();
    // What reached the viewer during the scaling, the latest of each kind.
    auto pendientes = std::move(pendientes_);
    // The actions run from a local table, because one of them may start another scaling that
    // stores new entries here.
    pendientes_.clear();
    for (auto& [tipo, accion] : pendientes)
        accion();
}

void TVisor_EsquemasElectricos::construirCapas(int32_t w, int32_t h)
{
    capas_.clear();
    auto fondo = std::make_shared<TBitmapLayer_ComponenteEsquema>();
    fondo->tipo = 0;
    fondo->rect = QRect(0, 0, w, h);
    capas_.append(fondo);
    // ratonSoltado passes a layer's id to seleccionarCapa as a position in capas_, so ids have to
    // run in step with the list, from 1 after the background at 0.
    int32_t contador = 1;
    for (const TAreaEsquemaPtr& area : areas_) {
        if (!area)
            continue;
        auto capa = std::make_shared<TBitmapLayer_ComponenteEsquema>();
        try {
            // Area coordinates are ten-thousandths of the picture: 2500 on a width of 800 gives
            // 200. The product is taken in 64 bits to avoid overflow, and the division truncates.
            const int32_t L = int32_t(int64_t(area->getX1()) * w / 10000);
            const int32_t T = int32_t(int64_t(area->getY1()) * h / 10000);
            const int32_t R = int32_t(int64_t(area->getX2()) * w / 10000);
            const int32_t B = int32_t(int64_t(area->getY2()) * h / 10000);
            for (int32_t i = 0; i < area->numComponentes(); ++i)
                capa->setComponente(area->getComponente(i));
            capa->setId(contador++);
            if (area->getTipo() == 3 && icono_.Width() >= 1) {
                capa->tipo = 2;
                capa->bitmap.Assign(icono_);
                capa->drawMode = TBitmapLayer_ComponenteEsquema::TDrawMode::dmBlend;
                // The icon stands on the area's top right corner: with R 200, T 100 and a 16 by 16
                // icon it starts at (200, 84).
                capa->rect = QRect(R, T - icono_.Height(), icono_.Width(), icono_.Height());
                capa->visible = true;
            } else {
                capa->tipo = 1;
                // Corners outside the picture are clipped to it; reversed corners give an empty layer.
                capa->rect = R > L && B > T ? QRect(L, T, R - L, B - T).intersected(QRect(0, 0, w, h)) : QRect();
                capa->bitmap.setResampler(TResampler::draft());
                const int32_t cw = capa->rect.width();
                const int32_t ch = capa->rect.height();
                if (!capa->rect.isEmpty()) {
                    capa->bitmap.SetSize(cw, ch);
                    QImage& img = capa->bitmap.imagen();
                    if (AreaStyle == TAreaStyle::asOpacidad) {
                        capa->drawMode = TBitmapLayer_ComponenteEsquema::TDrawMode::dmBlend;
                        capa->masterAlpha = 90;
                        // Corner points are inclusive, so a width of 20 fills columns 2 to 17 and
                        // leaves two on each side for the frames. Sizes up to 4 have no inside to
                        // fill.
                        if (cw > 4 && ch > 4)
                            rellenar(img, QRect(QPoint(2, 2), QPoint(cw - 3, ch - 3)), AreaColor);
                    } else {
                        capa->drawMode = TBitmapLayer_ComponenteEsquema::TDrawMode::dmTransparent;
                    }
                    marco(img, QRect(0, 0, cw, ch), AreaBorderColor);
                    marco(img, QRect(1, 1, cw - 2, ch - 2), AreaBorderColor);
                }
                const auto primero = capa->getComponente(0);
                capa->visible = primero && primero->getId() == idComponenteSel_;
            }
        } catch (...) {
            // The layer stays as far as it got.
        }
        capas_.append(capa);
    }
}

void TVisor_EsquemasElectricos::ocultarImagen()
{
    esquema_->hide();
}

// Drops the scaled picture and the layers but keeps original_ and areas_, so a later Ajustar can
// show the page again.
void TVisor_EsquemasElectricos::limpiarComponente()
{
    ocultarImagen();
    capas_.clear();
    esquema_->bitmap = TBitmap32();
    esquema_->resize(1, 1);
    colocar();
}

void TVisor_EsquemasElectricos::SetFocus()
{
    setFocus();
    alignEdit_->setFocus();
}

void TVisor_EsquemasElectricos::colocar()
{
    esquema_->move(left_, top_);
    // The container is never smaller than the viewport, which gives a centred picture its margins;
    // a larger picture stretches it and so brings up the scroll bars.
    contenedor_->resize(std::max(left_ + esquema_->width(), viewport()->width()),
                        std::max(top_ + esquema_->height(), viewport()->height()));
}

void TVisor_EsquemasElectricos::centrarImagen()
{
    const int32_t b = borde();
    const int32_t aw = width() - b;
    const int32_t ah = height() - b;
    const int32_t pw = esquema_->width();
    const int32_t ph = esquema_->height();
    const int32_t sobra = aw - pw;
    const bool cabeAlto = ph <= ah;
    const bool cabeAncho = pw <= aw;
    top_ = cabeAlto ? redondear((ah - ph) / 2.0) : 0;
    // A picture too tall for the view is centred sideways just when 18 pixels or more are spare.
    // In a view 800 wide, a width of 700 starts at 50 but one of 790 starts at 0.
    if (cabeAncho)
        left_ = cabeAlto || sobra >= 18 ? redondear(sobra / 2.0) : 0;
    else
        left_ = 0;
    colocar();
}

void TVisor_EsquemasElectricos::Ajustar()
{
    if (aplazar(kAjuste, [this] { Ajustar(); }))
        return;
    ocultarImagen();
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    if (!original_.Empty()) {
        const int32_t b = borde();
        const double fw = original_.Width();
        const double fh = original_.Height();
        // Height the page would have at full width, to a hundredth of a pixel. In a frameless 800
        // by 600 view a 1000 by 500 page gives 400 and becomes 800 by 400; a 500 by 1000 page
        // gives 1600, so the full height is used and it becomes 300 by 600.
        const double h = redondear((width() - b) * 100.0 / fw * fh) / 100.0;
        if (height() >= h) {
            const int32_t pw = width() - b;
            esquema_->resize(pw, redondear(fh * (pw * 100.0 / fw) / 100.0));
            // Size and position are settled first, because resampleImagen scales to the widget's
            // current size.
            centrarImagen();
            resampleImagen();
        } else {
            const double w = redondear((height() - b) * 100.0 / fh * fw) / 100.0;
            if (width() >= w) {
                const int32_t ph = height() - b;
                esquema_->resize(redondear(fw * (ph * 100.0 / fh) / 100.0), ph);
                centrarImagen();
                resampleImagen();
            }
        }
    }
    esquema_->show();
}

bool TVisor_EsquemasElectricos::canZoomMas() const
{
    return esquema_->height() < original_.Height();
}

bool TVisor_EsquemasElectricos::canZoomMenos() const
{
    return esquema_->height() > 300;
}

void TVisor_EsquemasElectricos::ZoomMas()
{
    if (aplazar(kZoom, [this] { ZoomMas(); }))
        return;
    if (!canZoomMas() || original_.Width() <= 0)
        return;
    // Read before the resize, which can change the bars' ranges and clamp their values.
    const int32_t oldH = horizontalScrollBar()->value();
    const int32_t oldV = verticalScrollBar()->value();
    const int32_t oldW = esquema_->width();
    ocultarImagen();
    // Grows by 150 pixels but not past the original: 1400 becomes 1500 when the original has 1500.
    // The width is derived from the original's proportions, so rounding does not build up over
    // several zooms.
    const int32_t ph = std::min(esquema_->height() + 150, original_.Height());
    const int32_t pw = int32_t(int64_t(ph) * original_.Width() / original_.Height());
    esquema_->resize(pw, ph);
    centrarImagen();
    resampleImagen();
    esquema_->show();
    // Half of the 150 pixel step, which keeps the middle of the view roughly in place. Sideways
    // the bar moves two fifths of the growth: 203 pixels more give 203 / 5 * 2 = 80.
    verticalScrollBar()->setValue(oldV + 75);
    horizontalScrollBar()->setValue(oldH + ((pw - oldW) / 5) * 2);
}

void TVisor_EsquemasElectricos::ZoomMenos()
{
    if (aplazar(kZoom, [this] { ZoomMenos(); }))
        return;
    if (!canZoomMenos() || original_.Width() <= 0)
        return;
    const int32_t oldH = horizontalScrollBar()->value();
    const int32_t oldV = verticalScrollBar()->value();
    const int32_t oldW = esquema_->width();
    ocultarImagen();
    // The last step is shortened to stop at 300: a height of 400 becomes 300, not 250.
    const int32_t ph = std::max(esquema_->height() - 150, 300);
    const int32_t pw = int32_t(int64_t(ph) * original_.Width() / original_.Height());
    esquema_->resize(pw, ph);
    centrarImagen();
    resampleImagen();
    esquema_->show();
    verticalScrollBar()->setValue(oldV - 75);
    horizontalScrollBar()->setValue(oldH - ((oldW - pw) / 5) * 2);
}

// Returns 1 when a layer holds the component, -2 when it is already selected or no layer has it,
// and -1 on an exception.
int32_t TVisor_EsquemasElectricos::seleccionarComponente(int32_t id)
{
    try {
        idCapaSel_ = -1;
        if (id == idComponenteSel_)
            return -2;
        bool alguna = false;
        const QPoint o = esquema_->origen();
        for (int32_t i = 1; i < capas_.size(); ++i) {
            const auto& capa = capas_[i];
            const bool tiene = capa->tieneComponente(id);
            if (tiene) {
                alguna = true;
                const int32_t V = viewport()->height();
                // Subtracting top_ turns the bar's value into a position inside the image widget,
                // the system in which the layer's edges are measured.
                const int32_t t = verticalScrollBar()->value() - top_;
                const int32_t arriba = o.y() + capa->rect.top();
                const int32_t abajo = o.y() + capa->rect.top() + capa->rect.height();
                if (arriba <= t || arriba >= V + t)
                    verticalScrollBar()->setValue(arriba);
                // A lower edge out of view also brings the layer's top to the top of the view.
                // When several layers hold the component, each is tested against the bar as the
                // previous one left it.
                if (abajo <= t || abajo >= V + t)
                    verticalScrollBar()->setValue(arriba);
                const int32_t H = viewport()->width();
                const int32_t l = horizontalScrollBar()->value() - left_;
                const int32_t izq = o.x() + capa->rect.left();
                const int32_t der = o.x() + capa->rect.left() + capa->rect.width();
                if (izq <= l || izq >= H + l)
                    horizontalScrollBar()->setValue(izq);
                if (der <= l || der >= H + l)
                    horizontalScrollBar()->setValue(izq);
            }
            // Icon layers stay visible whatever is selected.
            capa->visible = capa->tipo == 2 || tiene;
        }
        esquema_->update();
        if (!alguna)
            return -2;
        idComponenteSel_ = id;
        return 1;
    } catch (...) {
        return -1;
    }
}

void TVisor_EsquemasElectricos::seleccionarCapa(int32_t indice)
{
    // Layer and component selection exclude each other, so this is cleared even when the layer
    // turns out to be selected already.
    idComponenteSel_ = -1;
    if (indice == idCapaSel_ || indice < 0 || indice >= capas_.size())
        return;
    for (int32_t i = 1; i < capas_.size(); ++i) {
        if (capas_[i]->tipo == 1)
            capas_[i]->visible = false;
    }
    // Lights each layer that shares a component with the chosen one, so a component drawn in three
    // places shows in all three. A null component ends the inner loop at once.
    for (const auto& c : capas_[indice]->componentes()) {
        for (int32_t i = 1; c && i < capas_.size(); ++i) {
            if (capas_[i]->tieneComponente(c->getId()))
                capas_[i]->visible = true;
        }
    }
    idCapaSel_ = indice;
    esquema_->update();
}

std::shared_ptr<TBitmapLayer_ComponenteEsquema> TVisor_EsquemasElectricos::capaEn(const QPoint& p) const
{
    const QPoint q = p - esquema_->origen();
    // Topmost first; hidden layers take the mouse too.
    for (auto it = capas_.rbegin(); it != capas_.rend(); ++it) {
        if ((*it)->tipo != 0 && !(*it)->rect.isEmpty() && (*it)->rect.contains(q))
            return *it;
    }
    // A miss yields the background layer, so null means there are no layers at all.
    return capas_.isEmpty() ? nullptr : capas_.front();
}

void TVisor_EsquemasElectricos::pan(const QPoint& global)
{
    setCursor(Qt::SizeAllCursor);
    const QPoint actual = mapFromGlobal(global);
    // The bar moves against the pointer: going from x 300 to 280 adds 20. Viewer coordinates are
    // used because they stay still while the content scrolls.
    horizontalScrollBar()->setValue(theSpot_.x() - actual.x() + horizontalScrollBar()->value());
    verticalScrollBar()->setValue(theSpot_.y() - actual.y() + verticalScrollBar()->value());
    theSpot_ = actual;
}

void TVisor_EsquemasElectricos::ratonPulsado(const QPoint& p, const QPoint& global)
{
    // The shared pointer keeps the pressed layer alive until the release, even if capas_ is
    // rebuilt in between.
    capaPulsada_ = capaEn(p);
    theSpot_ = mapFromGlobal(global);
    pulsadoBoton_ = true;
    if (capaPulsada_ && capaPulsada_->tipo != 0) {
        const int64_t ahora = Clock::current()->ms();
        // A negative ultimoClick does not count as an earlier click. The time is stored in the
        // layer, so a rebuild of the layers starts the count afresh.
        capaPulsada_->dobleClick =
            capaPulsada_->ultimoClick >= 0 && ahora - capaPulsada_->ultimoClick < QApplication::doubleClickInterval();
        capaPulsada_->ultimoClick = ahora;
    }
}

void TVisor_EsquemasElectricos::ratonMovido(const QPoint& p, const QPoint& global)
{
    if (pulsadoBoton_) {
        pan(global);
        return;
    }
    const auto capa = capaEn(p);
    if (!capa || capa->tipo == 0)
        return;
    // A repeated event at the same screen point is ignored. The wheel handler resets raton_, so
    // after scrolling the next move is looked at again.
    if (global == raton_)
        return;
    raton_ = global;
    // Emits once on entering a layer. Crossing the background leaves ultimaEntrada_ as it is, so
    // returning to the same layer emits nothing.
    if (capa->getId() != ultimaEntrada_) {
        ultimaEntrada_ = capa->getId();
        emit OnAreaEnter(capa->componentes());
    }
}

void TVisor_EsquemasElectricos::ratonSoltado(const QPoint& p, const QPoint& /*global*/)
{
    pulsadoBoton_ = false;
    unsetCursor();
    // Held locally, because a slot called below may load another page and drop the layers.
    const auto capa = std::move(capaPulsada_);
    capaPulsada_.reset();
    if (!capa || capa->tipo == 0) {
        alignEdit_->setFocus();
        emit OnClick();
        return;
    }
    const QPoint q = p - esquema_->origen();
    const QRect& r = capa->rect;
    // A release away from the pressed layer selects nothing and emits nothing.
    if (q.x() < r.left() || q.x() > r.left() + r.width() || q.y() < r.top() || q.y() > r.top() + r.height())
        return;
    // The selection is made before the signals, so slots already find the new state.
    seleccionarCapa(capa->getId());
    if (capa->dobleClick) {
        capa->dobleClick = false;
        emit OnDblClickComponent(capa->idsComponentes());
    } else {
        emit OnAreaSelected(capa->idsComponentes());
    }
}

void TVisor_EsquemasElectricos::resizeEvent(QResizeEvent* e)
{
    QScrollArea::resizeEvent(e);
    // Resizing just places the picture again at its current scale; fitting it to the new size
    // takes a call to Ajustar.
    colocar();
}

bool TVisor_EsquemasElectricos::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::Wheel && (o == alignEdit_ || o == viewport() || o == esquema_)) {
        const auto* w = static_cast<QWheelEvent*>(e);
        // Moves 10 pixels per event, however large the turn. Returning true keeps the scroll area
        // from scrolling a second time.
        verticalScrollBar()->setValue(verticalScrollBar()->value() + (w->angleDelta().y() < 0 ? 10 : -10));
        raton_ = QPoint(-1, -1);
        return true;
    }
    if (o == esquema_ && e->type() == QEvent::MouseButtonPress)
        alignEdit_->setFocus();
    return QScrollArea::eventFilter(o, e);
}

} // namespace korvex
