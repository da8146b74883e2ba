// The form platform's control semantics on Qt widgets. Geometry is absolute (Left, Top, Width, Height)
// and the platform's Align and Anchors rules are applied when a container is resized; Visible and
// Enabled are the control's own flags, whatever its parents; fonts come in pixels or points; the tab
// order is an integer per control, and waits pump the message loop for a bounded time.
#pragma once

#include <QFont>
#include <QObject>
#include <QRect>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

namespace korvex::forms {

enum TAlign : uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };

enum TAnchorKind : uint8_t { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using TAnchors = uint8_t;
inline constexpr TAnchors kAnclasPorDefecto = akLeft | akTop;

// --- Own flags.
inline bool visiblePropio(const QWidget* w)
{
    return w && !w->isHidden();
}
inline bool habilitadoPropio(const QWidget* w)
{
    return w && !w->testAttribute(Qt::WA_ForceDisabled);
}
// Sets the flag; a visible control of a container whose Align is set makes the container re-align.
void setVisiblePropio(QWidget* w, bool visible);
inline void setHabilitadoPropio(QWidget* w, bool habilitado)
{
    w->setEnabled(habilitado);
}
// Whether the control and every parent up to `hasta` (excluded; the top-level when null) have their own
// Visible and Enabled flags on: what a user could reach.
bool alcanzable(const QWidget* w, const QWidget* hasta = nullptr);

// --- Align and anchors. Stored on the control; applied by the container's resize.
void setAlign(QWidget* w, TAlign align);
TAlign align(const QWidget* w);
void setAnchors(QWidget* w, TAnchors anchors);
TAnchors anchors(const QWidget* w);

// Makes `contenedor` apply Align and Anchors to its children whenever it is resized, then call
// `alRedimensionar` (its OnResize) when given. A second call replaces the handler.
void gestionarDisposicion(QWidget* contenedor, std::function<void()> alRedimensionar = {});
// Applies the Align rules of the children now (in creation order: top ones from the top, bottom ones from
// the bottom, then left, right, and the client ones in the room left). Hidden children take no room.
void realinear(QWidget* contenedor);

// --- Z-order.
inline void BringToFront(QWidget* w)
{
    w->raise();
}
inline void SendToBack(QWidget* w)
{
    w->lower();
}

// --- Fonts. "Arial" resolves to the metric-compatible family installed.
QFont fuentePixeles(const QString& familia, int32_t pixeles, bool negrita = false);
QFont fuentePuntos(const QString& familia, double puntos, bool negrita = false);
// The size in points at the platform's 96 pixels per inch (a pixel-sized font converted).
double tamanoPuntos(const QFont& f);

// --- Tab order: an integer per control; the focus chain of a container follows it (ties in creation
// order). Setting one control's position changes no other's.
void setTabOrder(QWidget* w, int32_t posicion);
int32_t tabOrder(const QWidget* w);
// Rebuilds the focus chain of the container's direct children from their positions.
void aplicarTabOrder(QWidget* contenedor);

// The order in which a builder made the control (0: not recorded); raise and lower do not change it.
void setOrdenCreacion(QWidget* w, int32_t orden);
int32_t ordenCreacion(const QWidget* w);

// --- Bounded message pump: runs the event loop until `condicion` holds or `ms` milliseconds have passed;
// whether the condition held.
bool pumpUntil(const std::function<bool()>& condicion, int32_t ms);

// The Delphi TColor ($00BBGGRR) as a Qt colour.
inline QColor colorVcl(uint32_t c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// The platform's panel: a plain container with a background colour, caption-less.
class TPanel : public QWidget {
    Q_OBJECT
public:
    explicit TPanel(QWidget* parent = nullptr);
    void setColor(uint32_t color);
    uint32_t Color() const { return color_; }
    // A one-pixel outline in `color` along the panel's edge, drawn with the fill (none by default).
    void setColorBorde(std::optional<uint32_t> color);
    std::optional<uint32_t> ColorBorde() const { return borde_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    // Its face is its colour alone: a change of Enabled (its own or a parent's) paints nothing.
    void changeEvent(QEvent* e) override;

private:
    uint32_t color_ = 0x00F0F0F0;
    std::optional<uint32_t> borde_;
};

} // namespace korvex::forms
