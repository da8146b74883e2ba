/*
 * Keeps Align, Anchors, tab position and creation number for widgets in one table keyed by object,
 * and lays containers out from it. gestionarDisposicion attaches a TDisposicion event filter to a
 * container; on a resize it shifts anchored children, places aligned ones with realinear and then
 * calls the handler. setAlign and setVisiblePropio call realinear themselves, while setAnchors and
 * setTabOrder just store: anchors act at the next size change and the focus chain follows when
 * aplicarTabOrder runs. The rest covers fonts, a bounded event pump and the panel's painting.
 */
#include "platform/forms/FormasVcl.h"

#include "platform/forms/PinturaCubierta.h"

#include <QEvent>
#include <QEventLoop>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QHash>

#include <algorithm>
#include <vector>

namespace korvex::forms {

namespace {

// What the platform keeps per control beside Qt's own state, by object (a lookup by pointer: the layout
// reads it on every resize). An entry goes with its object.
struct TDatosVcl {
    TAlign align = alNone;
    TAnchors anchors = kAnclasPorDefecto;
    int32_t tabOrder = -1;
    int32_t orden = 0;
};

QHash<const QObject*, TDatosVcl>& tablaDatos()
{
    static QHash<const QObject*, TDatosVcl> t;
    return t;
}

// Write access: makes the entry on first use. Use the reference at once, since a later insertion
// can rehash the table and leave it dangling.
TDatosVcl& datos(QObject* o)
{
    auto& t = tablaDatos();
    auto it = t.find(o);
    if (it == t.end()) {
        // Connected once per entry, at insertion. Without the removal, a new object at the same
        // address would inherit the old one's settings.
        QObject::connect(o, &QObject::destroyed, [](QObject* d) { tablaDatos().remove(d); });
        it = t.insert(o, TDatosVcl{});
    }
    return *it;
}

// Read access: an object without an entry gets the shared defaults, and the table does not grow.
const TDatosVcl& datosDe(const QObject* o)
{
    static const TDatosVcl porDefecto;
    const auto& t = tablaDatos();
    const auto it = t.constFind(o);
    return it == t.constEnd() ? porDefecto : *it;
}

// Applies Align and Anchors on every resize of its container, then the container's OnResize.
class TDisposicion : public QObject {
public:
    // The container owns the filter as its child. The size taken here is the baseline for the
    // first anchor shift.
    TDisposicion(QWidget* contenedor, std::function<void()> alRedimensionar)
        : QObject(contenedor), contenedor_(contenedor), alRedimensionar_(std::move(alRedimensionar)),
          tamano_(contenedor->size())
    {
        contenedor->installEventFilter(this);
    }
    void setHandler(std::function<void()> h) { alRedimensionar_ = std::move(h); }

    bool eventFilter(QObject* obj, QEvent* e) override
    {
        if (obj == contenedor_ && e->type() == QEvent::Resize) {
            anclar();
            realinear(contenedor_);
            if (alRedimensionar_)
                alRedimensionar_();
        }
        // False lets the container handle the resize event itself as well.
        return false;
    }

private:
    // Anchors: the change of the container's size since the last resize moves or stretches the children
    // that are anchored to the right or bottom edge.
    void anclar()
    {
        const QSize antes = tamano_;
        const QSize ahora = contenedor_->size();
        // Stored before any early return, so the next change is measured from this size.
        tamano_ = ahora;
        if (!antes.isValid())
            return;
        const int dw = ahora.width() - antes.width();
        const int dh = ahora.height() - antes.height();
        if (dw == 0 && dh == 0)
            return;
        for (QObject* o : contenedor_->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            // Aligned children are left to realinear, which sets their geometry next.
            if (!w || w->isWindow() || align(w) != alNone)
                continue;
            const TAnchors a = anchors(w);
            QRect g = w->geometry();
            // When the container grows from 200 to 260, dw is 60: a child anchored left and right
            // widens by 60, one anchored right moves by 60, one with neither moves by 30, and one
            // anchored left stays. The vertical rules below work alike.
            if ((a & akRight) && (a & akLeft))
                g.setWidth(std::max(0, g.width() + dw));
            else if (a & akRight)
                g.moveLeft(g.left() + dw);
            else if (!(a & akLeft))
                g.moveLeft(g.left() + dw / 2);
            if ((a & akBottom) && (a & akTop))
                g.setHeight(std::max(0, g.height() + dh));
            else if (a & akBottom)
                g.moveTop(g.top() + dh);
            else if (!(a & akTop))
                g.moveTop(g.top() + dh / 2);
            if (g != w->geometry())
                w->setGeometry(g);
        }
    }

    QWidget* contenedor_;
    std::function<void()> alRedimensionar_;
    QSize tamano_;
};

TDisposicion* disposicionDe(QWidget* contenedor)
{
    // dynamic_cast is needed because TDisposicion has no Q_OBJECT, which qobject_cast requires.
    for (QObject* o : contenedor->children())
        if (auto* d = dynamic_cast<TDisposicion*>(o))
            return d;
    return nullptr;
}

} // namespace

void setVisiblePropio(QWidget* w, bool visible)
{
    if (!w || visiblePropio(w) == visible)
        return;
    // The flag must change before realinear runs, because realinear skips hidden children.
    w->setVisible(visible);
    if (align(w) != alNone && w->parentWidget())
        realinear(w->parentWidget());
}

// The walk ends at `hasta`, which is not tested, or after the first window, which is. A null `w`
// gives false.
bool alcanzable(const QWidget* w, const QWidget* hasta)
{
    for (const QWidget* p = w; p && p != hasta; p = p->parentWidget()) {
        if (!visiblePropio(p) || !habilitadoPropio(p))
            return false;
        if (p->isWindow())
            break;
    }
    return w != nullptr;
}

void setAlign(QWidget* w, TAlign a)
{
    datos(w).align = a;
    if (w->parentWidget())
        realinear(w->parentWidget());
}

TAlign align(const QWidget* w)
{
    return datosDe(w).align;
}

void setAnchors(QWidget* w, TAnchors a)
{
    datos(w).anchors = a;
}

TAnchors anchors(const QWidget* w)
{
    return datosDe(w).anchors;
}

void gestionarDisposicion(QWidget* contenedor, std::function<void()> alRedimensionar)
{
    if (TDisposicion* d = disposicionDe(contenedor))
        d->setHandler(std::move(alRedimensionar));
    else
        new TDisposicion(contenedor, std::move(alRedimensionar));
}

// Each placed child cuts its strip off `libre`. In a 200 by 100 container, a top child 20 high
// takes rows 0 to 19, a bottom child 10 high rows 90 to 99, and a client child gets the 70 rows
// between.
void realinear(QWidget* contenedor)
{
    QRect libre = contenedor->rect();
    // One list per TAlign value, indexed by it; a new enumerator needs a larger array.
    std::vector<QWidget*> hijos[6];
    for (QObject* o : contenedor->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow() && visiblePropio(w) && align(w) != alNone)
            hijos[align(w)].push_back(w);
    for (QWidget* w : hijos[alTop]) {
        w->setGeometry(libre.left(), libre.top(), libre.width(), w->height());
        libre.setTop(libre.top() + w->height());
    }
    for (QWidget* w : hijos[alBottom]) {
        // QRect's bottom() is the last row inside, hence the + 1: 99 + 1 - 10 puts the child at
        // 90. The right side does the same with right().
        w->setGeometry(libre.left(), libre.bottom() + 1 - w->height(), libre.width(), w->height());
        libre.setBottom(libre.bottom() - w->height());
    }
    // Side strips come after top and bottom ones, so they span just the height left between them.
    for (QWidget* w : hijos[alLeft]) {
        w->setGeometry(libre.left(), libre.top(), w->width(), std::max(0, libre.height()));
        libre.setLeft(libre.left() + w->width());
    }
    for (QWidget* w : hijos[alRight]) {
        w->setGeometry(libre.right() + 1 - w->width(), libre.top(), w->width(), std::max(0, libre.height()));
        libre.setRight(libre.right() - w->width());
    }
    // Client children do not reduce `libre`; several of them get the same rectangle and overlap.
    for (QWidget* w : hijos[alClient])
        w->setGeometry(libre.left(), libre.top(), std::max(0, libre.width()), std::max(0, libre.height()));
}

QFont fuentePixeles(const QString& familia, int32_t pixeles, bool negrita)
{
    QFont f(familia);
    f.setPixelSize(pixeles);
    f.setBold(negrita);
    return f;
}

QFont fuentePuntos(const QString& familia, double puntos, bool negrita)
{
    QFont f(familia);
    f.setPointSizeF(puntos);
    f.setBold(negrita);
    return f;
}

// Qt reports a point size of -1 for a font set in pixels, which is then converted: 16 pixels give
// 12 points.
double tamanoPuntos(const QFont& f)
{
    if (f.pointSizeF() > 0)
        return f.pointSizeF();
    return f.pixelSize() * 72.0 / 96.0;
}

void setTabOrder(QWidget* w, int32_t posicion)
{
    datos(w).tabOrder = posicion;
}

int32_t tabOrder(const QWidget* w)
{
    return datosDe(w).tabOrder;
}

// Children with a negative position, the default, are left out. The stable sort keeps equal
// positions in the order of the child list.
void aplicarTabOrder(QWidget* contenedor)
{
    std::vector<QWidget*> orden;
    for (QObject* o : contenedor->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && tabOrder(w) >= 0)
            orden.push_back(w);
    std::stable_sort(orden.begin(), orden.end(),
                     [](const QWidget* a, const QWidget* b) { return tabOrder(a) < tabOrder(b); });
    for (size_t i = 1; i < orden.size(); ++i)
        QWidget::setTabOrder(orden[i - 1], orden[i]);
}

void setOrdenCreacion(QWidget* w, int32_t orden)
{
    datos(w).orden = orden;
}

int32_t ordenCreacion(const QWidget* w)
{
    return datosDe(w).orden;
}

// The condition is tested at once, about every 5 ms while events run, and once more at the end, so
// it must bear repeated calls. Handlers run inside this call and can change or delete what the
// caller holds.
bool pumpUntil(const std::function<bool()>& condicion, int32_t ms)
{
    if (condicion())
        return true;
    QEventLoop bucle;
    QTimer sondeo;
    sondeo.setInterval(5);
    QObject::connect(&sondeo, &QTimer::timeout, &bucle, [&] {
        if (condicion())
            bucle.quit();
    });
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(&limite, &QTimer::timeout, &bucle, &QEventLoop::quit);
    sondeo.start();
    // A negative time counts as 0, so the loop still ends.
    limite.start(std::max(0, ms));
    bucle.exec();
    return condicion();
}

TPanel::TPanel(QWidget* parent) : QWidget(parent)
{
    // The colour fills every pixel: what lies below the panel is not painted under it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPanel::setColor(uint32_t color)
{
    color_ = color;
    update();
}

void TPanel::setColorBorde(std::optional<uint32_t> color)
{
    borde_ = color;
    update();
}

void TPanel::paintEvent(QPaintEvent* e)
{
    // Only where the children do not paint over the panel.
    const QRegion libre = regionSinHijosOpacos(*this, e->region());
    if (libre.isEmpty())
        return;
    QPainter p(this);
    p.setClipRegion(libre);
    const QRect r = rect();
    // Below 3 pixels a side there is no inside left to fill, so the outline colour covers the
    // whole panel; without an outline the fill colour does.
    if (!borde_ || r.width() < 3 || r.height() < 3) {
        p.fillRect(r, colorVcl(borde_.value_or(color_)));
        return;
    }
    // Four solid strips and the inner fill: plain span fills, no stroked rectangle.
    const QColor b = colorVcl(*borde_);
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), b);
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), b);
    // The side strips leave out the corner rows, already painted: a panel 10 by 6 gets sides 4
    // high and an inner fill of 8 by 4.
    p.fillRect(QRect(r.left(), r.top() + 1, 1, r.height() - 2), b);
    p.fillRect(QRect(r.right(), r.top() + 1, 1, r.height() - 2), b);
    p.fillRect(r.adjusted(1, 1, -1, -1), colorVcl(color_));
}

void TPanel::changeEvent(QEvent* e)
{
    // QWidget's own handler would schedule a repaint on this event; other changes still reach it.
    if (e->type() != QEvent::EnabledChange)
        QWidget::changeEvent(e);
}

} // namespace korvex::forms
