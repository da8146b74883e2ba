// The grid base: model, geometry and the drawing pass (input and scrolling are in DiagnosisGridsInput.cpp).
#include "controls/grids/DiagnosisGrids.h"

#include "foundation/utils/Unit_Utils.h"
#include "foundation/widgets/UtilsTexto.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>
#include <cmath>

namespace korvex {

namespace {

// These five texts go out with EInvalidGridOperation. The checks that throw them run before the
// table or count they guard is changed, except in ResizeExtents, where ChangeSize puts the old
// counts back.
const char* const kIndiceFuera = "Grid index out of range";
const char* const kFijasColumnas = "Fixed column count must be less than column count";
const char* const kFijasFilas = "Fixed row count must be less than row count";
const char* const kDemasiadoGrande = "Grid too large for operation";
const char* const kDemasiadasBorradas = "Too many rows or columns deleted";
// ResizeExtents refuses a column or row count that reaches this value, so 134217725 is the largest
// count accepted.
constexpr int32_t kMaxExtents = 0x7FFFFFE;

// RGB <-> HLS on the 0..240 scale of the platform's colour routines.
constexpr int kHLSMax = 240;

// Splits a colour, red in its lowest byte, into hue, luminance and saturation using integers only;
// each division adds half its divisor to round. Pure red, 0x0000FF, gives l = (255 * 240 + 255) /
// 510 = 120, s = 240 and h = 40 - 40 = 0.
void rgbAHls(TColor c, int& h, int& l, int& s)
{
    const int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
    const int cMax = std::max({r, g, b}), cMin = std::min({r, g, b});
    l = ((cMax + cMin) * kHLSMax + 255) / (2 * 255);
    // Greys leave here because dif would be 0 and the divisions below divide by it.
    if (cMax == cMin) {
        s = 0;
        h = 160; // undefined hue
        return;
    }
    // Saturation is the spread of the channels relative to the widest spread possible at this
    // luminance, hence one divisor for the dark half and another for the light half. Neither can
    // be 0, since cMax and cMin differ at this point.
    const int suma = cMax + cMin, dif = cMax - cMin;
    if (l <= kHLSMax / 2)
        s = (dif * kHLSMax + suma / 2) / suma;
    else
        s = (dif * kHLSMax + (2 * 255 - suma) / 2) / (2 * 255 - suma);
    // Each delta says how far a channel lies below the greatest one, on a scale of 0 to 40, a
    // sixth of the hue circle.
    const int rDelta = ((cMax - r) * (kHLSMax / 6) + dif / 2) / dif;
    const int gDelta = ((cMax - g) * (kHLSMax / 6) + dif / 2) / dif;
    const int bDelta = ((cMax - b) * (kHLSMax / 6) + dif / 2) / dif;
    // The greatest channel picks the third of the circle, starting at 0 for red, 80 for green and
    // 160 for blue, and the other two shift the hue around that start.
    if (r == cMax)
        h = bDelta - gDelta;
    else if (g == cMax)
        h = kHLSMax / 3 + rDelta - bDelta;
    else
        h = 2 * kHLSMax / 3 + gDelta - rDelta;
    // Hues just below red come out negative and wrap round: r = 255, g = 0, b = 128 gives 20 - 40
    // = -20, stored as 220.
    if (h < 0)
        h += kHLSMax;
    if (h > kHLSMax)
        h -= kHLSMax;
}

// Level of one colour channel at hue h, between the low level n1 and the high level n2. It climbs
// over hues 0 to 40, stays at n2 up to 120, falls until 160 and rests at n1 for the remaining
// third.
int matiz(int n1, int n2, int h)
{
    // hlsARgb passes hues moved by a third of the circle either way, so h can arrive from -80 to
    // 320; one turn is enough to bring it back.
    if (h < 0)
        h += kHLSMax;
    if (h > kHLSMax)
        h -= kHLSMax;
    if (h < kHLSMax / 6)
        return n1 + ((n2 - n1) * h + kHLSMax / 12) / (kHLSMax / 6);
    if (h < kHLSMax / 2)
        return n2;
    if (h < kHLSMax * 2 / 3)
        return n1 + ((n2 - n1) * (kHLSMax * 2 / 3 - h) + kHLSMax / 12) / (kHLSMax / 6);
    return n1;
}

// The inverse of rgbAHls: m1 and m2 are the lowest and highest channel levels for this luminance
// and saturation, and the three channels read the same curve a third of a circle apart. For h = 0,
// l = 120, s = 240 they are 0 and 240, which gives 255, 0, 0 again.
TColor hlsARgb(int h, int l, int s)
{
    int r, g, b;
    // Without saturation the hue has no meaning, so the placeholder 160 set by rgbAHls is never
    // used.
    if (s == 0) {
        r = g = b = (l * 255) / kHLSMax;
    } else {
        const int m2 = l <= kHLSMax / 2 ? (l * (kHLSMax + s) + kHLSMax / 2) / kHLSMax
                                        : l + s - (l * s + kHLSMax / 2) / kHLSMax;
        const int m1 = 2 * l - m2;
        r = (matiz(m1, m2, h + kHLSMax / 3) * 255 + kHLSMax / 2) / kHLSMax;
        g = (matiz(m1, m2, h) * 255 + kHLSMax / 2) / kHLSMax;
        b = (matiz(m1, m2, h - kHLSMax / 3) * 255 + kHLSMax / 2) / kHLSMax;
    }
    // A channel outside 0 to 255 would spill into its neighbour's byte when shifted.
    auto c = [](int v) { return std::clamp(v, 0, 255); };
    return TColor(c(r) | (c(g) << 8) | (c(b) << 16));
}

// Changes only the luminance; hue and saturation pass through as they were. The grey 0xF0F0F0 has
// l = 226, so a shift of -25 gives 201, and 201 * 255 / 240 = 213, the grey 0xD5D5D5.
TColor desplazarLuminancia(TColor color, int32_t luminancia)
{
    int h, l, s;
    rgbAHls(TUtils::colorARGB(color), h, l, s);
    // Shifts past either end stop at black or white instead of wrapping round.
    l = std::clamp(l + luminancia, 0, kHLSMax);
    return hlsARgb(h, l, s);
}

// A vertical gradient, one line per pixel row.
void degradadoVertical(QPainter& p, const QRect& r, TColor desde, TColor hasta)
{
    TUtilsTexto::dibujarDegradadoLineas(p, r, desde, hasta);
}

// The platform's focus rectangle: every other pixel of the outline inverted.
void rectanguloFoco(QPainter& p, const QRect& r)
{
    if (r.width() <= 0 || r.height() <= 0)
        return;
    p.save();
    // XOR with white inverts what is already there, so the outline shows on light and dark cells
    // alike. The mode has to be restored afterwards, or later drawing with this painter would
    // invert too.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    const QColor blanco(255, 255, 255);
    for (int x = r.left(); x <= r.right(); ++x) {
        // The parity is counted from the rectangle's own edge, so the dots start at the corner
        // wherever the cell lies.
        if (((x - r.left()) & 1) == 0) {
            p.fillRect(x, r.top(), 1, 1, blanco);
            p.fillRect(x, r.bottom(), 1, 1, blanco);
        }
    }
    // The vertical sides leave out the first and last rows because the loop above has already
    // treated the corners; inverting a pixel twice would give back its old colour.
    for (int y = r.top() + 1; y < r.bottom(); ++y) {
        if (((y - r.top()) & 1) == 0) {
            p.fillRect(r.left(), y, 1, 1, blanco);
            p.fillRect(r.right(), y, 1, 1, blanco);
        }
    }
    p.restore();
}

} // namespace

// Does the same as colorResaltado; the sign of the shift decides the direction. The callers here
// pass negative values to this one to darken and positive values to the other to lighten.
TColor colorSombra(TColor color, int32_t luminancia)
{
    return desplazarLuminancia(color, luminancia);
}

TColor colorResaltado(TColor color, int32_t luminancia)
{
    return desplazarLuminancia(color, luminancia);
}

void TExtents::mover(int32_t desde, int32_t hasta)
{
    // Without a table there are no individual values, and a move among equal defaults changes
    // nothing.
    if (!valores_)
        return;
    auto& v = *valores_;
    if (desde < 0 || hasta < 0 || desde >= int32_t(v.size()) || hasta >= int32_t(v.size()))
        return;
    const int32_t valor = v[size_t(desde)];
    // The value is taken out before it is put back, so hasta is its index in the finished order:
    // moving 0 to 2 in 10, 20, 30, 40 gives 20, 30, 10, 40.
    v.erase(v.begin() + desde);
    v.insert(v.begin() + hasta, valor);
}

// Does not make the table longer: it brings the last n values forward to posicion and pushes the
// others back, so the table must have been enlarged first. With a, b, c, x, y, position 1 and n =
// 2, the result is a, x, y, b, c.
void TExtents::insertar(int32_t posicion, int32_t n)
{
    if (!valores_ || n <= 0)
        return;
    auto& v = *valores_;
    // Keeps posicion at or before the block of the last n values, which std::rotate needs for its
    // three iterators to be in order.
    if (posicion < 0 || size_t(posicion) + size_t(n) > v.size())
        return;
    std::rotate(v.begin() + posicion, v.end() - n, v.end());
}

namespace {

// A grid's scroll bar that keeps its last face. A list is repainted whole with every change of its rows,
// and the style fills a tall groove with a gradient split over worker threads each time: the face is
// painted once per state of the bar (size, range, position, state, palette, style) and copied after.
// Only an opaque face is kept (copying one with see-through pixels onto what lies under it would round
// differently from painting it there), and while the pointer is over the bar or a button is held on it
// the bar paints as Qt paints it, since it then shows the part under the pointer.
class TBarraGrid : public QScrollBar {
public:
    TBarraGrid(Qt::Orientation o, QWidget* padre) : QScrollBar(o, padre) {}

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        // Set before the base class handles the press, so a repaint made during that call already
        // takes the uncached path. It also covers presses on the arrows and the groove, where
        // isSliderDown is false.
        pulsada_ = true;
        QScrollBar::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        QScrollBar::mouseReleaseEvent(e);
        pulsada_ = false;
    }
    void paintEvent(QPaintEvent* e) override
    {
        if (pulsada_ || isSliderDown() || underMouse()) {
            // Dropping the face here makes the first paint after the pointer leaves build a new
            // one.
            cara_ = QImage();
            QScrollBar::paintEvent(e);
            return;
        }
        QStyleOptionSlider o;
        initStyleOption(&o);
        // The option asks for all the parts and highlights none, which is the look of a bar at
        // rest, the only state that reaches this point.
        o.subControls = QStyle::SC_All;
        o.activeSubControls = QStyle::SC_None;
        const qreal dpr = devicePixelRatioF();
        // Rebuilt when the image is missing or anything that shaped it has changed; a resize shows
        // up through the rect of the option.
        if (cara_.isNull() || !igual(o, opcion_) || style() != estilo_ || dpr != dpr_) {
            opcion_ = o;
            estilo_ = style();
            dpr_ = dpr;
            // The image is sized in device pixels and then told the ratio, so the style draws in
            // the widget's logical coordinates and the copy stays sharp on scaled screens.
            cara_ = QImage((QSizeF(size()) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
            cara_.setDevicePixelRatio(dpr);
            // A new QImage holds undefined pixels. Clearing it to transparent also lets opaca
            // notice any pixel the style did not cover.
            cara_.fill(Qt::transparent);
            {
                // As a painter on the widget starts: its foreground pen, background and font.
                QPainter p(&cara_);
                p.setPen(QPen(palette().brush(foregroundRole()), 1));
                p.setBackground(palette().brush(backgroundRole()));
                p.setFont(font());
                style()->drawComplexControl(QStyle::CC_ScrollBar, &o, &p, this);
            }
            // A face with see-through pixels is thrown away, so such a style is tried again on
            // each paint and the base class does the visible drawing.
            if (!opaca(cara_))
                cara_ = QImage();
        }
        if (cara_.isNull()) {
            QScrollBar::paintEvent(e);
            return;
        }
        QPainter p(this);
        p.drawImage(0, 0, cara_);
    }

private:
    static bool igual(const QStyleOptionSlider& a, const QStyleOptionSlider& b)
    {
        // Compares the option field by field, since QStyleOptionSlider has no equality of its own.
        // A field that affects the look and is left out here would let an outdated face stay on
        // screen.
        return a.rect == b.rect && a.state == b.state && a.direction == b.direction && a.palette == b.palette &&
               a.subControls == b.subControls && a.activeSubControls == b.activeSubControls &&
               a.orientation == b.orientation && a.minimum == b.minimum && a.maximum == b.maximum &&
               a.sliderPosition == b.sliderPosition && a.sliderValue == b.sliderValue &&
               a.singleStep == b.singleStep && a.pageStep == b.pageStep && a.upsideDown == b.upsideDown &&
               a.tickPosition == b.tickPosition && a.tickInterval == b.tickInterval &&
               a.notchTarget == b.notchTarget && a.dialWrapping == b.dialWrapping &&
               a.keyboardModifiers == b.keyboardModifiers;
    }
    static bool opaca(const QImage& img)
    {
        for (int y = 0; y < img.height(); ++y) {
            // The premultiplied format keeps alpha in the top byte, as QRgb does, so qAlpha can
            // read its pixels directly.
            const auto* fila = reinterpret_cast<const QRgb*>(img.constScanLine(y));
            for (int x = 0; x < img.width(); ++x)
                if (qAlpha(fila[x]) != 255)
                    return false;
        }
        return true;
    }

    QStyleOptionSlider opcion_;
    // Kept only to be compared with the current style; it is not dereferenced, so it does not
    // matter if that style has since been destroyed.
    const QStyle* estilo_ = nullptr;
    qreal dpr_ = 0;
    QImage cara_;
    bool pulsada_ = false;
};

} // namespace

// ---- Construction

TDiagnosisCustomGrid::TDiagnosisCustomGrid(QWidget* owner) : QAbstractScrollArea(owner)
{
    // The end colour of the fixed cells' gradient is derived from a light grey, 25 luminance steps
    // darker.
    FGradientEndColor = colorSombra(0xF0F0F0, -25);
    FOptions = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect;
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    setFocusPolicy(Qt::StrongFocus);
    // Qt will not clear the background before a paint, so Paint has to cover the whole viewport
    // itself: line slots, cells and the empty area beyond the last column and row.
    setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // Delivers mouse moves with no button held, which Qt otherwise suppresses.
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    // The bars are replaced before the connections below are made, because Qt deletes the old bars
    // and connections made to them would go with them.
    setVerticalScrollBar(new TBarraGrid(Qt::Vertical, this));
    setHorizontalScrollBar(new TBarraGrid(Qt::Horizontal, this));
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    resize(5 * 64, 5 * 24);
    FTimer.setInterval(60);
    connect(&FTimer, &QTimer::timeout, this, [this] { TimerTick(); });
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this,
            [this](int a) { ScrollAction(TScrollBarKind::Vertical, a); });
    connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this,
            [this](int a) { ScrollAction(TScrollBarKind::Horizontal, a); });
    // The end of a drag is reported as ThumbPosition with the slider's last position, after which
    // the bar is set again from the grid. FAjustandoBarras holds the report back while the grid
    // itself is adjusting the bars.
    connect(verticalScrollBar(), &QScrollBar::sliderReleased, this, [this] {
        if (!FAjustandoBarras)
            ModifyScrollBar(TScrollBarKind::Vertical, TScrollCode::ThumbPosition, verticalScrollBar()->sliderPosition());
        UpdateScrollPos();
    });
    connect(horizontalScrollBar(), &QScrollBar::sliderReleased, this, [this] {
        if (!FAjustandoBarras)
            ModifyScrollBar(TScrollBarKind::Horizontal, TScrollCode::ThumbPosition,
                            horizontalScrollBar()->sliderPosition());
        UpdateScrollPos();
    });
    // The signal is application-wide, so it is reduced to whether focus is in the grid or one of
    // its children. Moving between the grid and its in-place editor leaves that answer unchanged
    // and raises neither DoEnter nor DoExit.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* ahora) {
        const bool dentro = ahora && (ahora == this || isAncestorOf(ahora));
        if (dentro == FEditorTienefoco)
            return;
        FEditorTienefoco = dentro;
        if (dentro)
            DoEnter();
        else
            DoExit();
    });
    FInternalDrawingStyle = TGridDrawingStyle::gdsClassic; // no visual styles: themed is drawn classic
    SetScrollBarsInternal();
}

TDiagnosisCustomGrid::~TDiagnosisCustomGrid() = default;

void TDiagnosisCustomGrid::SetScrollBarsInternal()
{
    setFrameShape(FBorderStyle == TBorderStyle::bsSingle ? QFrame::Box : QFrame::NoFrame);
    // Only ssNone sets the policies here; the other styles leave them as they are and go on to
    // UpdateScrollRange.
    if (FScrollBars == TScrollStyle::ssNone) {
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    UpdateScrollRange();
}

// ---- Counts, fixed parts and extents

void TDiagnosisCustomGrid::InitializeGrid()
{
    // Scrolls back to the first cell that is not fixed and puts the cursor on it, so the previous
    // position and selection are lost.
    FTopLeft = {FFixedCols, FFixedRows};
    FCurrent = FTopLeft;
    FAnchor = FCurrent;
    // Selection spans from the anchor to the cursor, so an anchor in the last column makes it
    // cover the row: with 5 columns and 1 fixed it runs from 1 to 4.
    if (FOptions & goRowSelect)
        FAnchor.X = FColCount - 1;
}

void TDiagnosisCustomGrid::setColCount(int32_t value)
{
    if (FColCount == value)
        return;
    // A grid keeps at least one column; 0 or a negative count becomes 1.
    if (value < 1)
        value = 1;
    // The fixed columns shrink first, while FColCount still has the old value that setFixedCols
    // checks against. Going from 5 columns with 2 fixed to 2 columns first leaves 1 fixed. This
    // route also resets the cursor through InitializeGrid.
    if (value <= FFixedCols)
        setFixedCols(value - 1);
    ChangeSize(value, FRowCount);
    // ChangeSize brings the anchor to the cursor, which would reduce the selected row to one cell,
    // so the anchor goes back to the new last column.
    if (FOptions & goRowSelect) {
        FAnchor.X = FColCount - 1;
        InvalidateGrid();
    }
}

void TDiagnosisCustomGrid::setRowCount(int32_t value)
{
    if (FRowCount == value)
        return;
    if (value < 1)
        value = 1;
    // As with the columns, the fixed rows give way before the count changes: 4 rows with 3 fixed,
    // set to 2, first become 1 fixed row.
    if (value <= FFixedRows)
        setFixedRows(value - 1);
    ChangeSize(FColCount, value);
}

// Ignores its arguments and works from the counts ChangeSize has just stored. Both checks come
// before the tables are touched, so a refused size leaves widths, tab stops and heights alone.
void TDiagnosisCustomGrid::ResizeExtents(int32_t, int32_t)
{
    if (FColCount < 0 || FRowCount < 0)
        throw EInvalidGridOperation(kDemasiadasBorradas);
    if (FColCount >= kMaxExtents || FRowCount >= kMaxExtents)
        throw EInvalidGridOperation(kDemasiadoGrande);
    FColWidths.redimensionar(FColCount, FDefaultColWidth);
    // The default of 1 makes new columns tab stops.
    FTabStops.redimensionar(FColCount, 1);
    FRowHeights.redimensionar(FRowCount, FDefaultRowHeight);
}

void TDiagnosisCustomGrid::ChangeSize(int32_t NewColCount, int32_t NewRowCount)
{
    const int32_t oldCols = FColCount, oldRows = FRowCount;
    const TGridCoord oldTopLeft = FTopLeft;
    // Brings everything that depends on the counts into line with them. It is a lambda because it
    // runs a second time, with the old counts, when the first run throws.
    auto hacer = [&] {
        ResizeExtents(oldCols, oldRows);
        // A cursor beyond the new last column or row is pulled back onto it: column 7 in a grid
        // cut to 5 columns becomes 4.
        TGridCoord nuevo = FCurrent;
        if (nuevo.X >= FColCount)
            nuevo.X = FColCount - 1;
        if (nuevo.Y >= FRowCount)
            nuevo.Y = FRowCount - 1;
        if (!(nuevo == FCurrent))
            MoveCurrent(nuevo.X, nuevo.Y, true, true);
        if (!(FAnchor == nuevo))
            MoveAnchor(nuevo);
        if (!(FTopLeft == oldTopLeft))
            InvalidateGrid();
        else
            requestRepaint();
        UpdateScrollRange();
    };
    try {
        FColCount = NewColCount;
        FRowCount = NewRowCount;
        if (FFixedCols > NewColCount)
            FFixedCols = NewColCount - 1;
        if (FFixedRows > NewRowCount)
            FFixedRows = NewRowCount - 1;
        try {
            hacer();
        } catch (...) {
            // The old counts must be back before hacer runs again, since it sizes the tables from
            // them; the original exception then goes on to the caller.
            FColCount = oldCols;
            FRowCount = oldRows;
            hacer();
            InvalidateGrid();
            throw;
        }
    } catch (...) {
        // SizeChanged is called on failure as well as on success, so an override hears of the
        // attempt either way and has to read the current counts rather than assume the change took
        // place.
        SizeChanged(oldCols, oldRows);
        throw;
    }
    SizeChanged(oldCols, oldRows);
}

void TDiagnosisCustomGrid::setFixedCols(int32_t value)
{
    if (FFixedCols == value)
        return;
    if (value < 0)
        throw EInvalidGridOperation(kIndiceFuera);
    // At least one column has to remain that is not fixed, because InitializeGrid puts the cursor
    // on the column with index FFixedCols.
    if (value >= FColCount)
        throw EInvalidGridOperation(kFijasColumnas);
    FFixedCols = value;
    InitializeGrid();
    InvalidateGrid();
}

void TDiagnosisCustomGrid::setFixedRows(int32_t value)
{
    if (FFixedRows == value)
        return;
    if (value < 0)
        throw EInvalidGridOperation(kIndiceFuera);
    if (value >= FRowCount)
        throw EInvalidGridOperation(kFijasFilas);
    FFixedRows = value;
    InitializeGrid();
    InvalidateGrid();
}

void TDiagnosisCustomGrid::setColWidths(int32_t index, int32_t value)
{
    if (index < 0 || index >= FColCount)
        throw EInvalidGridOperation(kIndiceFuera);
    // The table exists only once a column has been given a width of its own; until then the
    // columns share the default. It is created full of that default so the others keep their
    // width.
    if (!FColWidths.existe())
        FColWidths.crear(FColCount, FDefaultColWidth);
    if (FColWidths.leer(index, FDefaultColWidth) != value) {
        FColWidths.escribir(index, value);
        ColWidthsChanged();
    }
}

// Writes one height and announces it. Code that changes many rows can call escribirAltoFila for
// each and RowHeightsChanged once at the end.
void TDiagnosisCustomGrid::setRowHeights(int32_t index, int32_t value)
{
    if (index < 0 || index >= FRowCount)
        throw EInvalidGridOperation(kIndiceFuera);
    if (escribirAltoFila(index, value))
        RowHeightsChanged();
}

// Stores the height without updating the scroll range, the editor or the screen. The result tells
// the caller whether anything changed and RowHeightsChanged is due.
bool TDiagnosisCustomGrid::escribirAltoFila(int32_t index, int32_t value)
{
    if (index < 0 || index >= FRowCount)
        throw EInvalidGridOperation(kIndiceFuera);
    // Compared before the table is created, so writing the default height to a grid without
    // individual heights allocates nothing.
    if (FRowHeights.leer(index, FDefaultRowHeight) == value)
        return false;
    if (!FRowHeights.existe())
        FRowHeights.crear(FRowCount, FDefaultRowHeight);
    FRowHeights.escribir(index, value);
    return true;
}

void TDiagnosisCustomGrid::setTabStops(int32_t index, bool value)
{
    if (index < 0 || index >= FColCount)
        throw EInvalidGridOperation(kIndiceFuera);
    if (!FTabStops.existe())
        FTabStops.crear(FColCount, 1);
    FTabStops.escribir(index, value ? 1 : 0);
}

void TDiagnosisCustomGrid::setDefaultColWidth(int32_t value)
{
    // Removing the table drops the widths set for single columns, so the default has to be set
    // before them, not after. The row version does the same to heights.
    FColWidths.quitar();
    FDefaultColWidth = value;
    ColWidthsChanged();
    InvalidateGrid();
}

void TDiagnosisCustomGrid::setDefaultRowHeight(int32_t value)
{
    FRowHeights.quitar();
    FDefaultRowHeight = value;
    RowHeightsChanged();
    InvalidateGrid();
}

void TDiagnosisCustomGrid::ColWidthsChanged()
{
    // New widths change how far the grid can scroll and where the edited cell lies, so both the
    // range and the editor follow.
    UpdateScrollRange();
    UpdateEdit();
    requestRepaint();
}

void TDiagnosisCustomGrid::RowHeightsChanged()
{
    UpdateScrollRange();
    UpdateEdit();
    requestRepaint();
}

void TDiagnosisCustomGrid::setCol(int32_t value)
{
    if (FCurrent.X != value)
        FocusCell(value, FCurrent.Y, true);
}

void TDiagnosisCustomGrid::setRow(int32_t value)
{
    if (FCurrent.Y != value)
        FocusCell(FCurrent.X, value, true);
}

void TDiagnosisCustomGrid::setLeftCol(int32_t value)
{
    if (FTopLeft.X != value)
        MoveTopLeft(value, FTopLeft.Y);
}

void TDiagnosisCustomGrid::setTopRow(int32_t value)
{
    if (FTopLeft.Y != value)
        MoveTopLeft(FTopLeft.X, value);
}

// The anchor may lie on any side of the cursor, so each edge is picked by comparison: anchor (4,
// 2) and cursor (1, 5) give columns 1 to 4 and rows 2 to 5.
TGridRect TDiagnosisCustomGrid::Selection() const
{
    return {std::min(FAnchor.X, FCurrent.X), std::min(FAnchor.Y, FCurrent.Y), std::max(FAnchor.X, FCurrent.X),
            std::max(FAnchor.Y, FCurrent.Y)};
}

// Writes anchor and cursor directly, without SelectCell, a range check or scrolling, so the caller
// must pass cells that exist. The cursor ends at the bottom right corner.
void TDiagnosisCustomGrid::setSelection(const TGridRect& value)
{
    FAnchor = value.TopLeft();
    FCurrent = value.BottomRight();
    requestRepaint();
}

// Counts only the columns that fit entirely, without the fixed ones. If not even the first fits,
// calcAxis still reports it as the last one and the answer is 1.
int32_t TDiagnosisCustomGrid::VisibleColCount() const
{
    TGridDrawInfo di;
    CalcDrawInfo(di);
    return di.Horz.LastFullVisibleCell - FTopLeft.X + 1;
}

int32_t TDiagnosisCustomGrid::VisibleRowCount() const
{
    TGridDrawInfo di;
    CalcDrawInfo(di);
    return di.Vert.LastFullVisibleCell - FTopLeft.Y + 1;
}

void TDiagnosisCustomGrid::setOptions(TGridOptions value)
{
    if (FOptions == value)
        return;
    // Selecting whole rows and an editor that is always open exclude each other; row selection
    // wins and the editor flag is dropped before the options are stored.
    if (value & goRowSelect)
        value &= ~TGridOptions(goAlwaysShowEditor);
    FOptions = value;
    if (!FEditorMode) {
        if (value & goAlwaysShowEditor)
            ShowEditor();
        else
            HideEditor();
    }
    if (value & goRowSelect)
        MoveCurrent(FCurrent.X, FCurrent.Y, true, false);
    InvalidateGrid();
}

void TDiagnosisCustomGrid::setDrawingStyle(TGridDrawingStyle value)
{
    FDrawingStyle = value;
    // The requested style is kept as given, while the drawing code reads FInternalDrawingStyle, in
    // which themed has become classic.
    FInternalDrawingStyle = value == TGridDrawingStyle::gdsThemed ? TGridDrawingStyle::gdsClassic : value;
    requestRepaint();
}

void TDiagnosisCustomGrid::setFixedColor(TColor value)
{
    FFixedColor = value;
    InvalidateGrid();
}

void TDiagnosisCustomGrid::setGradientStartColor(TColor value)
{
    FGradientStartColor = value;
    InvalidateGrid();
}

void TDiagnosisCustomGrid::setGradientEndColor(TColor value)
{
    FGradientEndColor = value;
    InvalidateGrid();
}

void TDiagnosisCustomGrid::setGridLineWidth(int32_t value)
{
    FGridLineWidth = value;
    // The line slot is part of the space each cell takes, so a new width changes how much fits.
    UpdateScrollRange();
    InvalidateGrid();
}

void TDiagnosisCustomGrid::setBorderStyle(TBorderStyle value)
{
    FBorderStyle = value;
    SetScrollBarsInternal();
}

void TDiagnosisCustomGrid::setScrollBars(TScrollStyle value)
{
    FScrollBars = value;
    SetScrollBarsInternal();
}

void TDiagnosisCustomGrid::setDefaultDrawing(bool value)
{
    FDefaultDrawing = value;
    requestRepaint();
}

void TDiagnosisCustomGrid::setColor(TColor value)
{
    FColor = value;
    requestRepaint();
}

void TDiagnosisCustomGrid::setFocusColor(TColor value)
{
    FFocusColor = value;
    requestRepaint();
}

void TDiagnosisCustomGrid::setFocusFontColor(TColor value)
{
    FFocusFontColor = value;
    requestRepaint();
}

void TDiagnosisCustomGrid::setDrawFocus(bool value)
{
    FDrawFocus = value;
    requestRepaint();
}

void TDiagnosisCustomGrid::setFont(const QFont& f)
{
    QAbstractScrollArea::setFont(f);
    // The in-place editor is given the font explicitly so that text keeps its look when a cell
    // goes into editing.
    if (FInplaceEdit)
        FInplaceEdit->setFont(f);
    requestRepaint();
}

// The right edge of the columns now on screen, cut off at the client width; it is not the total
// width of all columns.
int32_t TDiagnosisCustomGrid::GridWidth() const
{
    TGridDrawInfo di;
    CalcDrawInfo(di);
    return di.Horz.GridBoundary;
}

int32_t TDiagnosisCustomGrid::GridHeight() const
{
    TGridDrawInfo di;
    CalcDrawInfo(di);
    return di.Vert.GridBoundary;
}

// Worked out from the frame and the bar's policy rather than from the viewport. A vertical bar
// takes its thickness from the width, and a very small grid answers 0 instead of a negative size.
int32_t TDiagnosisCustomGrid::ClientWidth() const
{
    int32_t w = contentsRect().width();
    if (verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        w -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return std::max(0, w);
}

int32_t TDiagnosisCustomGrid::ClientHeight() const
{
    int32_t h = contentsRect().height();
    if (horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        h -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return std::max(0, h);
}

// The column is moved to the end and then cut off by the lower count, so the others keep their own
// widths and tab stops: 10, 20, 30, 40 without column 1 passes through 10, 30, 40, 20. A grid's
// only column stays, since setColCount goes no lower than 1.
void TDiagnosisCustomGrid::DeleteColumn(int32_t ACol)
{
    MoveColumn(ACol, FColCount - 1);
    setColCount(FColCount - 1);
}

void TDiagnosisCustomGrid::DeleteRow(int32_t ARow)
{
    MoveRow(ARow, FRowCount - 1);
    setRowCount(FRowCount - 1);
}

void TDiagnosisCustomGrid::MoveColumn(int32_t FromIndex, int32_t ToIndex)
{
    if (FromIndex == ToIndex)
        return;
    if (FromIndex < 0 || ToIndex < 0 || FromIndex >= FColCount || ToIndex >= FColCount)
        throw EInvalidGridOperation(kIndiceFuera);
    // Widths and tab stops move together so that each stays with its column, and ColumnMoved runs
    // once both are in the new order.
    FColWidths.mover(FromIndex, ToIndex);
    FTabStops.mover(FromIndex, ToIndex);
    ColumnMoved(FromIndex, ToIndex);
    InvalidateGrid();
    UpdateScrollRange();
}

void TDiagnosisCustomGrid::MoveRow(int32_t FromIndex, int32_t ToIndex)
{
    if (FromIndex == ToIndex)
        return;
    if (FromIndex < 0 || ToIndex < 0 || FromIndex >= FRowCount || ToIndex >= FRowCount)
        throw EInvalidGridOperation(kIndiceFuera);
    FRowHeights.mover(FromIndex, ToIndex);
    RowMoved(FromIndex, ToIndex);
    InvalidateGrid();
    UpdateScrollRange();
}

// ---- Geometry

void TDiagnosisCustomGrid::CalcFixedInfo(TGridDrawInfo& di) const
{
    // Fills in what one axis needs before the client size is considered; both axes share it.
    // GetExtent captures the grid, so a TGridDrawInfo must not outlive it.
    auto fijo = [this](TGridAxisDrawInfo& a, TGridOptions lineas, int32_t fijas, int32_t primera, int32_t cuenta,
                       std::function<int32_t(int32_t)> extent) {
        // Fixed and scrolling cells share one slot width: it is there if either kind of line is
        // on, and Paint fills the slots of the kind that is off with the area's background colour.
        a.EffectiveLineWidth = (FOptions & lineas) ? FGridLineWidth : 0;
        a.GetExtent = std::move(extent);
        a.FixedBoundary = 0;
        for (int32_t i = 0; i < fijas; ++i)
            a.FixedBoundary += a.GetExtent(i) + a.EffectiveLineWidth;
        a.FixedCellCount = fijas;
        a.FirstGridCell = primera;
        a.GridCellCount = cuenta;
    };
    fijo(di.Horz, goFixedVertLine | goVertLine, FFixedCols, FTopLeft.X, FColCount,
         [this](int32_t i) { return ColWidths(i); });
    fijo(di.Vert, goFixedHorzLine | goHorzLine, FFixedRows, FTopLeft.Y, FRowCount,
         [this](int32_t i) { return RowHeights(i); });
}

namespace {
// Walks from the first scrolled cell until the client area is full. With 100 pixels, a fixed part
// of 31, cells of 30 and lines of 1, the ends are 62, 93 and 124; the third does not fit, so
// GridBoundary is 100, FullVisBoundary 93 and the second cell is the last whole one.
void calcAxis(TGridAxisDrawInfo& a, int32_t extent)
{
    a.GridExtent = extent;
    a.GridBoundary = a.FixedBoundary;
    a.FullVisBoundary = a.FixedBoundary;
    a.LastFullVisibleCell = a.FirstGridCell;
    for (int32_t i = a.FirstGridCell; i < a.GridCellCount; ++i) {
        a.GridBoundary += a.GetExtent(i) + a.EffectiveLineWidth;
        // The allowance of one line width lets a cell count as fully visible when only its closing
        // line falls outside.
        if (a.GridBoundary > a.GridExtent + a.EffectiveLineWidth) {
            a.GridBoundary = a.GridExtent;
            break;
        }
        a.LastFullVisibleCell = i;
        a.FullVisBoundary = a.GridBoundary;
    }
}

// Finds the furthest back the view can start with cell start still whole, walking backwards and
// using up the space. With 100 pixels, a fixed part of 31, cells of 30, lines of 1 and start 5,
// the rest goes 70, 39, 8; 8 is below 31, so the answer is 4.
int32_t calcMaxCell(const TGridAxisDrawInfo& a, int32_t start)
{
    int32_t result = start;
    int32_t line = a.GridExtent + a.EffectiveLineWidth;
    for (int32_t i = start; i >= a.FixedCellCount; --i) {
        const int32_t extent = a.GetExtent(i);
        // Cells without extent are passed over and are not chosen as the first one shown.
        if (extent > 0) {
            line -= extent + a.EffectiveLineWidth;
            if (line < a.FixedBoundary) {
                // When start itself has no extent, the first visible cell before it is taken even
                // though it does not fit.
                if (result == start && a.GetExtent(start) <= 0)
                    result = i;
                break;
            }
            result = i;
        }
    }
    return result;
}

// Pixel at which a cell begins. It is 0 for cell 0, but also for a cell scrolled out before the
// first one or lying past the client area, so callers have to tell these cases apart.
int32_t linePos(const TGridAxisDrawInfo& a, int32_t line)
{
    int32_t result = 0;
    int32_t start;
    if (line < a.FixedCellCount) {
        start = 0;
    } else {
        if (line >= a.FirstGridCell)
            result = a.FixedBoundary;
        start = a.FirstGridCell;
    }
    for (int32_t i = start; i < line; ++i) {
        result += a.GetExtent(i) + a.EffectiveLineWidth;
        if (result > a.GridExtent)
            return 0;
    }
    return result;
}

// Turns a range of cells into the pixels it covers, with sMax exclusive, and returns false when
// the whole range is scrolled out behind the fixed part.
bool screenAxis(const TGridAxisDrawInfo& a, int32_t minimo, int32_t maximo, int32_t& sMin, int32_t& sMax)
{
    // A range that begins among the scrolled-out cells is shortened to start at the first one
    // shown.
    if (minimo >= a.FixedCellCount && minimo < a.FirstGridCell) {
        if (maximo < a.FirstGridCell)
            return false;
        minimo = a.FirstGridCell;
    }
    // The end is limited to the last whole cell plus the partly visible one after it; if that one
    // would begin outside the client area, the step is taken back.
    if (maximo > a.LastFullVisibleCell) {
        maximo = a.LastFullVisibleCell;
        if (maximo < a.GridCellCount - 1)
            ++maximo;
        if (linePos(a, maximo) == 0)
            --maximo;
    }
    sMin = linePos(a, minimo);
    sMax = linePos(a, maximo);
    // A 0 here means that the last cell begins at pixel 0 or is not on screen, so the range ends
    // with its first cell.
    if (sMax == 0)
        sMax = sMin + a.GetExtent(minimo);
    else
        sMax += a.GetExtent(maximo);
    // A partly visible cell ends at the client edge: one that begins at 93 and is 30 wide in 100
    // pixels covers 93 to 100.
    if (sMax > a.GridExtent)
        sMax = a.GridExtent;
    return true;
}

// Finds the cell under a pixel, or -1 before the grid, past its last cell or beyond the client
// area. The line after a cell belongs to it: with a fixed part of 31, cells of 30 and lines of 1,
// pixel 61 is still in the first scrolled cell and 62 in the next.
int32_t coordDesdePunto(const TGridAxisDrawInfo& a, int32_t n)
{
    if (n < 0)
        return -1;
    int32_t start, linea;
    if (n < a.FixedBoundary) {
        start = 0;
        linea = 0;
    } else {
        linea = a.FixedBoundary;
        start = a.FirstGridCell;
    }
    for (int32_t i = start; i < a.GridCellCount; ++i) {
        linea += a.GetExtent(i) + a.EffectiveLineWidth;
        if (n < linea)
            return i;
        if (linea > a.GridExtent)
            return -1;
    }
    return -1;
}
} // namespace

void TDiagnosisCustomGrid::CalcDrawInfo(TGridDrawInfo& di) const
{
    // Has to come first, because calcAxis starts from the fixed boundary, the first cell and the
    // line width set here.
    CalcFixedInfo(di);
    calcAxis(di.Horz, ClientWidth());
    calcAxis(di.Vert, ClientHeight());
}

TGridCoord TDiagnosisCustomGrid::CalcMaxTopLeft(const TGridCoord& Coord, const TGridDrawInfo& di) const
{
    return {calcMaxCell(di.Horz, Coord.X), calcMaxCell(di.Vert, Coord.Y)};
}

QRect TDiagnosisCustomGrid::CellRect(int32_t ACol, int32_t ARow) const
{
    TGridDrawInfo di;
    CalcDrawInfo(di);
    // One cell past the last whole one is let through, since it may be partly visible.
    if (ACol > di.Horz.LastFullVisibleCell + 1 || ARow > di.Vert.LastFullVisibleCell + 1)
        return {};
    int32_t l, r, t, b;
    if (!screenAxis(di.Horz, ACol, ACol, l, r) || !screenAxis(di.Vert, ARow, ARow, t, b))
        return {};
    // FColOffset slides the scrolling columns left by pixels, while the fixed ones stay put.
    // MouseCoord adds the same amount back, and the two must agree.
    if (ACol >= FFixedCols && FColOffset > 0) {
        l -= FColOffset;
        r -= FColOffset;
    }
    return QRect(QPoint(l, t), QPoint(r - 1, b - 1));
}

void TDiagnosisCustomGrid::MouseToCell(int32_t X, int32_t Y, int32_t& ACol, int32_t& ARow) const
{
    const TGridCoord c = MouseCoord(X, Y);
    ACol = c.X;
    ARow = c.Y;
}

TGridCoord TDiagnosisCustomGrid::MouseCoord(int32_t X, int32_t Y) const
{
    TGridDrawInfo di;
    CalcDrawInfo(di);
    if (FColOffset > 0 && X >= di.Horz.FixedBoundary)
        X += FColOffset;
    TGridCoord c{coordDesdePunto(di.Horz, X), coordDesdePunto(di.Vert, Y)};
    // A point counts only if it hits both a column and a row, so callers can test either
    // coordinate for -1.
    if (c.X < 0 || c.Y < 0)
        return {-1, -1};
    return c;
}

// The cell, row and column versions ignore their arguments and request the same repaint as
// InvalidateGrid.
void TDiagnosisCustomGrid::InvalidateCell(int32_t, int32_t)
{
    requestRepaint();
}

void TDiagnosisCustomGrid::InvalidateRow(int32_t)
{
    requestRepaint();
}

void TDiagnosisCustomGrid::InvalidateCol(int32_t)
{
    requestRepaint();
}

void TDiagnosisCustomGrid::InvalidateGrid()
{
    requestRepaint();
}

bool TDiagnosisCustomGrid::hasFocusGrid() const
{
    // Asks the window which widget holds its focus, so the answer stays true while another window
    // is active; the open in-place editor counts as the grid.
    QWidget* foco = window() ? window()->focusWidget() : nullptr;
    return foco && (foco == this || foco == FInplaceEdit);
}

// ---- Drawing

bool TDiagnosisCustomGrid::viewportEvent(QEvent* e)
{
    // Painting is handled here and reported as done, so the base class does not process the event
    // again.
    if (e->type() == QEvent::Paint) {
        pintarViewport(static_cast<QPaintEvent*>(e));
        return true;
    }
    if (viewportEventInput(e))
        return true;
    return QAbstractScrollArea::viewportEvent(e);
}

void TDiagnosisCustomGrid::pintarViewport(QPaintEvent* e)
{
    QPainter painter(viewport());
    Paint(painter, e->rect());
}

void TDiagnosisCustomGrid::Paint(QPainter& painter, const QRect& region)
{
    // The canvas lives only for this call, and FCanvas points to it so that the cell drawing
    // methods can reach it. They must not run outside Paint.
    TLienzo lienzo(painter);
    lienzo.setFont(font());
    lienzo.setFontColor(FFontColor);
    TLienzo* anterior = FCanvas;
    FCanvas = &lienzo;
    // The destructor puts the previous canvas back on every way out, including an exception from a
    // cell handler, so FCanvas is not left pointing to a destroyed object.
    struct Restaurar {
        TDiagnosisCustomGrid* g;
        TLienzo* a;
        ~Restaurar() { g->FCanvas = a; }
    } restaurar{this, anterior};

    TColor lineaCelda, lineaFija, colorFijo;
    switch (FInternalDrawingStyle) {
    case TGridDrawingStyle::gdsGradient:
        lineaCelda = 0xF0F0F0;
        lineaFija = colorSombra(0xF0F0F0, -45);
        colorFijo = FColor;
        FInternalColor = FColor;
        break;
    default:
        lineaCelda = 0xC0C0C0;
        lineaFija = clBlack;
        colorFijo = FFixedColor;
        FInternalColor = FColor;
        break;
    }
    // Cells with the same grey as the normal lines would hide them, so a darker grey is used.
    if (TUtils::colorARGB(FInternalColor) == 0xC0C0C0)
        lineaCelda = 0x808080;

    TGridDrawInfo di;
    CalcDrawInfo(di);
    const int32_t lwH = di.Horz.EffectiveLineWidth; // vertical line slots
    const int32_t lwV = di.Vert.EffectiveLineWidth; // horizontal line slots
    const int32_t off = FColOffset;

    // Line slots of one area: after each column (row) of the area, across the area.
    auto lineas = [&](int32_t col0, int32_t row0, int32_t x0, int32_t y0, int32_t x1, int32_t y1, bool vert,
                      bool horz, TColor sinLinea, TColor conLinea) {
        if (lwH > 0) {
            int32_t x = x0;
            for (int32_t c = col0; c < FColCount && x < x1; ++c) {
                x += ColWidths(c);
                lienzo.fillRect(QRect(x, y0, lwH, y1 - y0), vert ? conLinea : sinLinea);
                x += lwH;
            }
        }
        if (lwV > 0) {
            int32_t y = y0;
            for (int32_t r = row0; r < FRowCount && y < y1; ++r) {
                y += RowHeights(r);
                lienzo.fillRect(QRect(x0, y, x1 - x0, lwV), horz ? conLinea : sinLinea);
                y += lwV;
            }
        }
    };
    // The four areas are the corner, the fixed rows, the fixed columns and the scrolling cells.
    // Both line options switched off together leave no slots at all.
    if (lwH > 0 || lwV > 0) {
        const bool fv = FOptions & goFixedVertLine, fh = FOptions & goFixedHorzLine;
        lineas(0, 0, 0, 0, di.Horz.FixedBoundary, di.Vert.FixedBoundary, fv, fh, colorFijo, lineaFija);
        lineas(FTopLeft.X, 0, di.Horz.FixedBoundary - off, 0, di.Horz.GridBoundary, di.Vert.FixedBoundary, fv, fh,
               colorFijo, lineaFija);
        lineas(0, FTopLeft.Y, 0, di.Vert.FixedBoundary, di.Horz.FixedBoundary, di.Vert.GridBoundary, fv, fh,
               colorFijo, lineaFija);
        lineas(FTopLeft.X, FTopLeft.Y, di.Horz.FixedBoundary - off, di.Vert.FixedBoundary, di.Horz.GridBoundary,
               di.Vert.GridBoundary, bool(FOptions & goVertLine), bool(FOptions & goHorzLine), FInternalColor,
               lineaCelda);
    }

    const TGridRect sel = Selection();
    const bool activo = hasFocusGrid();
    // Draws the cells of one area row by row. Background, content, raised edge and focus rectangle
    // follow in this order, each lying over the one before.
    auto celdas = [&](int32_t acol, int32_t arow, int32_t startX, int32_t startY, int32_t stopX, int32_t stopY,
                      TColor color, TGridDrawState estadoArea) {
        int32_t fila = arow;
        QRect where;
        int32_t top = startY;
        while (top < stopY && fila < FRowCount) {
            int32_t col = acol;
            int32_t left = startX;
            const int32_t bottom = top + RowHeights(fila);
            while (left < stopX && col < FColCount) {
                const int32_t right = left + ColWidths(col);
                where = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
                // Hidden columns have no width, and cells outside the repainted region are left
                // alone.
                if (right > left && where.intersects(region)) {
                    TGridDrawState estado = estadoArea;
                    const bool enfocada = activo && col == FCurrent.X && fila == FCurrent.Y;
                    if (FHotTrackCell.Coord.X == col && FHotTrackCell.Coord.Y == fila) {
                        if (FOptions & goFixedHotTrack)
                            estado |= gdHotTrack;
                        if (FHotTrackCell.Pressed)
                            estado |= gdPressed;
                    }
                    if (enfocada)
                        estado |= gdFocused;
                    if (sel.contiene(col, fila))
                        estado |= gdSelected;
                    const bool editorEncima =
                        (estado & gdFocused) && (FOptions & goEditing) && FEditorMode && FInplaceEdit &&
                        FInplaceEdit->Visible();
                    // The visible editor covers its cell, so nothing is drawn beneath it.
                    if (!editorEncima) {
                        if (FDefaultDrawing) {
                            // Set again for each cell, because the drawing of the one before may
                            // have changed the font or its colour.
                            lienzo.setFont(font());
                            lienzo.setFontColor(FFontColor);
                            // The focused cell keeps its normal background within a selection, so
                            // that it stands out, unless one of the two options asks for it to be
                            // highlighted as well.
                            if ((estado & gdSelected) &&
                                (!(estado & gdFocused) || (FOptions & (goDrawFocusSelected | goRowSelect))))
                                DrawCellHighlight(where, estado, col, fila);
                            else
                                DrawCellBackground(where, color, estado, col, fila);
                        }
                        // The content of a pressed cell moves one pixel down and right, while its
                        // background and edges stay in place.
                        QRect r = where;
                        if (estado & gdPressed)
                            r.translate(1, 1);
                        DrawCell(col, fila, r, estado);
                        if (FDefaultDrawing && (estado & gdFixed) &&
                            FInternalDrawingStyle == TGridDrawingStyle::gdsClassic && !(estado & gdPressed)) {
                            // Raised inner edge of a classic fixed cell.
                            const bool v = FOptions & goFixedVertLine, h = FOptions & goFixedHorzLine;
                            if (v || h) {
                                QRect e = where;
                                // With only one kind of line switched on, the rectangle grows over
                                // the slots without lines, so the edge runs on from cell to cell
                                // without gaps.
                                if (!v)
                                    e.setRight(e.right() + lwH);
                                else if (!h)
                                    e.setBottom(e.bottom() + lwV);
                                const QColor claro(255, 255, 255), oscuro = TUtils::aQColor(0xA0A0A0);
                                if (v) {
                                    painter.fillRect(e.left(), e.top(), 1, e.height(), claro);
                                    painter.fillRect(e.right(), e.top(), 1, e.height(), oscuro);
                                }
                                if (h) {
                                    painter.fillRect(e.left(), e.top(), e.width(), 1, claro);
                                    painter.fillRect(e.left(), e.bottom(), e.width(), 1, oscuro);
                                }
                            }
                        }
                        // An editor that is always open shows the position by itself, and with row
                        // selection a single rectangle is drawn around the selection further down.
                        if (FDefaultDrawing && (estado & gdFocused) &&
                            !((FOptions & goEditing) && (FOptions & goAlwaysShowEditor)) &&
                            !(FOptions & goRowSelect)) {
                            lienzo.setBrushClear(false);
                            if (FDrawFocus)
                                rectanguloFoco(painter, where);
                        }
                    }
                }
                left = right + lwH;
                ++col;
            }
            top = bottom + lwV;
            ++fila;
        }
    };
    celdas(0, 0, 0, 0, di.Horz.FixedBoundary, di.Vert.FixedBoundary, colorFijo, gdFixed);
    celdas(FTopLeft.X, 0, di.Horz.FixedBoundary - off, 0, di.Horz.GridBoundary, di.Vert.FixedBoundary, colorFijo,
           gdFixed);
    celdas(0, FTopLeft.Y, 0, di.Vert.FixedBoundary, di.Horz.FixedBoundary, di.Vert.GridBoundary, colorFijo, gdFixed);
    celdas(FTopLeft.X, FTopLeft.Y, di.Horz.FixedBoundary - off, di.Vert.FixedBoundary, di.Horz.GridBoundary,
           di.Vert.GridBoundary, FInternalColor, {});

    // Uses hasFocus, unlike the cells above, so this rectangle goes away when the editor or
    // another window takes the focus.
    if ((FOptions & goRowSelect) && FDefaultDrawing && hasFocus() && FDrawFocus) {
        const TGridRect s = Selection();
        int32_t l, r, t, b;
        if (screenAxis(di.Horz, s.Left, s.Right, l, r) && screenAxis(di.Vert, s.Top, s.Bottom, t, b))
            rectanguloFoco(painter, QRect(QPoint(l, t), QPoint(r - 1, b - 1)));
    }

    // The area right of the last column and below the last row.
    const int32_t w = viewport()->width(), h = viewport()->height();
    // These strips belong to no cell and would keep old pixels otherwise. The lower one stops at
    // the last column because the right one already spans the full height.
    if (di.Horz.GridBoundary < w)
        lienzo.fillRect(QRect(di.Horz.GridBoundary, 0, w - di.Horz.GridBoundary, h), FInternalColor);
    if (di.Vert.GridBoundary < h)
        lienzo.fillRect(QRect(0, di.Vert.GridBoundary, di.Horz.GridBoundary, h - di.Vert.GridBoundary),
                        FInternalColor);
    // The sizing line inverts what lies under it, so the cells must be finished first; the overlay
    // then goes on top of everything.
    drawSizingLine(painter);
    PaintOverlay(lienzo);
}

void TDiagnosisCustomGrid::drawSizingLine(QPainter& painter)
{
    // Outside a column or row resize there is no line to show.
    if (FGridState != TGridState::gsColSizing && FGridState != TGridState::gsRowSizing)
        return;
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    if (FGridState == TGridState::gsColSizing)
        painter.fillRect(FSizingPos, 0, 1, ClientHeight(), Qt::white);
    else
        painter.fillRect(0, FSizingPos, ClientWidth(), 1, Qt::white);
    painter.restore();
}

void TDiagnosisCustomGrid::DrawCellHighlight(const QRect& ARect, TGridDrawState AState, int32_t ACol, int32_t)
{
    // FCanvas is set only while Paint runs, so this method and DrawCellBackground depend on being
    // called from there.
    TLienzo& c = *FCanvas;
    if (FOptions & goRowSelect)
        AState |= gdRowSelected;
    if (FInternalDrawingStyle == TGridDrawingStyle::gdsGradient) {
        c.setBrushColor(FFocusColor);
        c.setPenColor(FFocusColor);
        c.setBrushClear(true);
        c.rectangle(ARect.left(), ARect.top(), ARect.right() + 1, ARect.bottom() + 1);
        QRect interior = ARect.adjusted(1, 1, -1, -1);
        // In a selected row the fill reaches one pixel beyond each cell, so the neighbours join
        // without a border between them; the outer ends are drawn back by two to leave the frame
        // visible. A cell from 10 to 39 is filled from 9 to 40, starting at 11 in the first column
        // and ending at 38 in the last.
        if (AState & gdRowSelected) {
            interior = ARect.adjusted(-1, 1, 1, -1);
            if (ACol == FFixedCols)
                interior.setLeft(interior.left() + 2);
            if (ACol == FColCount - 1)
                interior.setRight(interior.right() - 2);
        }
        degradadoVertical(c.painter(), interior, colorResaltado(FFocusColor, 45), colorResaltado(FFocusColor, 10));
        c.setFontColor(FFocusFontColor);
        c.setBrushClear(true);
        return;
    }
    c.setBrushColor(FFocusColor);
    c.setFontColor(FFocusFontColor);
    c.fillRect(ARect);
}

void TDiagnosisCustomGrid::DrawCellBackground(const QRect& ARect, TColor AColor, TGridDrawState AState, int32_t,
                                              int32_t)
{
    TLienzo& c = *FCanvas;
    if ((AState & gdFixed) && FInternalDrawingStyle == TGridDrawingStyle::gdsGradient) {
        TColor desde = FGradientStartColor, hasta = FGradientEndColor;
        // A pressed cell reverses its gradient to look sunk, and this takes precedence over the
        // lighter tones under the pointer.
        if (AState & gdPressed)
            std::swap(desde, hasta);
        else if (AState & gdHotTrack) {
            desde = colorResaltado(desde, 19);
            hasta = colorResaltado(hasta, 19);
        }
        QRect r = ARect;
        // Where fixed lines are off, the gradient grows by one pixel into the slot, so adjoining
        // cells look continuous.
        if (!(FOptions & goFixedVertLine))
            r.adjust(0, 0, 1, 0);
        if (!(FOptions & goFixedHorzLine))
            r.adjust(0, 0, 0, 1);
        degradadoVertical(c.painter(), r, desde, hasta);
        c.setBrushClear(true);
        return;
    }
    c.setBrushColor(AColor);
    c.fillRect(ARect);
    // Dark edges above and left with light ones below and right make the cell look sunk, the
    // reverse of the raised edge that Paint draws on cells that are not pressed.
    if (AState & gdPressed) {
        const QRect e = ARect.adjusted(0, 0, -1, -1);
        const QColor oscuro = TUtils::aQColor(0xA0A0A0), claro(255, 255, 255);
        c.painter().fillRect(e.left(), e.top(), e.width(), 1, oscuro);
        c.painter().fillRect(e.left(), e.top(), 1, e.height(), oscuro);
        c.painter().fillRect(e.left(), e.bottom(), e.width(), 1, claro);
        c.painter().fillRect(e.right(), e.top(), 1, e.height(), claro);
    }
}

// The base grid accepts any cell; the draw grid overrides this to put the question to
// OnSelectCell.
bool TDiagnosisCustomGrid::SelectCell(int32_t, int32_t)
{
    return true;
}

void TDiagnosisCustomGrid::FixedCellClick(int32_t ACol, int32_t ARow)
{
    if (OnFixedCellClick)
        OnFixedCellClick(this, ACol, ARow);
}

// ---- Draw grid

void TDiagnosisCustomDrawGrid::ColumnMoved(int32_t FromIndex, int32_t ToIndex)
{
    if (OnColumnMoved)
        OnColumnMoved(this, FromIndex, ToIndex);
}

QString TDiagnosisCustomDrawGrid::GetEditMask(int32_t ACol, int32_t ARow)
{
    // Without a handler the mask stays an empty string; GetEditText answers in the same way.
    QString v;
    if (OnGetEditMask)
        OnGetEditMask(this, ACol, ARow, v);
    return v;
}

QString TDiagnosisCustomDrawGrid::GetEditText(int32_t ACol, int32_t ARow)
{
    QString v;
    if (OnGetEditText)
        OnGetEditText(this, ACol, ARow, v);
    return v;
}

void TDiagnosisCustomDrawGrid::RowMoved(int32_t FromIndex, int32_t ToIndex)
{
    if (OnRowMoved)
        OnRowMoved(this, FromIndex, ToIndex);
}

void TDiagnosisCustomDrawGrid::SetEditText(int32_t ACol, int32_t ARow, const QString& Value)
{
    if (OnSetEditText)
        OnSetEditText(this, ACol, ARow, Value);
}

void TDiagnosisCustomDrawGrid::TopLeftChanged()
{
    // The base class reacts first, so the handler runs after the grid has dealt with the scroll
    // itself.
    TDiagnosisCustomGrid::TopLeftChanged();
    if (OnTopLeftChanged)
        OnTopLeftChanged(this);
}

void TDiagnosisCustomDrawGrid::DrawCell(int32_t ACol, int32_t ARow, QRect ARect, TGridDrawState AState)
{
    // Paint has already drawn the background if FDefaultDrawing is on, and the handler gets the
    // rectangle already shifted for a pressed cell. Without a handler the cell has no content.
    if (OnDrawCell)
        OnDrawCell(this, ACol, ARow, ARect, AState);
}

bool TDiagnosisCustomDrawGrid::SelectCell(int32_t ACol, int32_t ARow)
{
    // Starts as true, so without a handler any cell can be selected.
    bool puede = true;
    if (OnSelectCell)
        OnSelectCell(this, ACol, ARow, puede);
    return puede;
}

} // namespace korvex
