// The round panel: a container with a vertical or horizontal two-part gradient (light to base, base to
// dark), a transparent or picture background, a border per side that may be rounded, a caption with an
// optional glyph or rising vertical text, and a hot colour set while the mouse is over it. What lies under
// a transparent panel shows through, as the panel paints on a transparent surface.
#pragma once

#include "controls/panels/PanelBase.h"
#include "controls/vcl/ControlesVcl.h"
#include "foundation/widgets/TextoControl.h"
#include "foundation/template/Picture.h"
#include "foundation/types/Object.h"

#include <QFont>
#include <QImage>
#include <QString>
#include <QWidget>

#include <cstdint>

namespace korvex {

enum TRoundPanelLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
enum TRoundPanelStyle { rpsGradientVertical, rpsGradientHorizontal, rpsTransparent, rpsImagen };
enum TRoundPanelBackgroundStyle { rpbsNormal, rpbsStretchHorz, rpbsStretchVert };
enum TPanelBorder { boBottom = 1, boLeft = 2, boRight = 4, boTop = 8 };
using TPanelBorders = int32_t; // set of TPanelBorder
inline constexpr TPanelBorders kTodosLosBordes = boBottom | boLeft | boRight | boTop;

enum TPenStyle { psSolid, psClear };

// A pen as the platform's: colour, width, solid or clear.
struct TPen {
    TColor Color = vcl::clBlack;
    int32_t Width = 1;
    TPenStyle Style = psSolid;
};

// Content insets (Left, Top, Right, Bottom) with one change notification per set.
using TRpIndent = vcl::TSangria;
using TRpMargins = vcl::TMargenes;

class TRoundPanel : public TPanelBase, public ITextoControl {
    Q_OBJECT
    // The caption by name, for a host's scripted checks.
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
public:
    explicit TRoundPanel(QWidget* AOwner = nullptr);
    ~TRoundPanel() override;

    TRoundPanelStyle Style() const { return FStyle; }
    void setStyle(TRoundPanelStyle v);
    TPanelBorders Borders() const { return FBorders; }
    void setBorders(TPanelBorders v);
    vcl::TAlignment Alignment() const { return FAlignment; }
    void setAlignment(vcl::TAlignment v);
    TColor LightColor() const { return FLightColor; }
    void setLightColor(TColor v);
    TColor DarkColor() const { return FDarkColor; }
    void setDarkColor(TColor v);
    TColor HotColor() const { return FHotColor; }
    void setHotColor(TColor v) { FHotColor = v; }
    TColor HotLightColor() const { return FHotLightColor; }
    void setHotLightColor(TColor v) { FHotLightColor = v; }
    TColor HotDarkColor() const { return FHotDarkColor; }
    void setHotDarkColor(TColor v) { FHotDarkColor = v; }
    bool UseHotColor() const { return FUseHotColor; }
    void setUseHotColor(bool v) { FUseHotColor = v; }
    bool IsRound() const { return FRound; }
    void setIsRound(bool v);
    const TPen& BorderPen() const { return FBorderPen; }
    void setBorderPen(const TPen& v);
    int32_t Gradient() const { return FGradient; }
    void setGradient(int32_t v);
    int8_t Percent() const { return FPercent; }
    void setPercent(int8_t v);
    const QImage& Glyph() const { return FGlyph; }
    void setGlyph(const QImage& v);
    const QImage& DisabledGlyph() const { return FDisabledGlyph; }
    void setDisabledGlyph(const QImage& v);
    bool WordWrap() const { return FWordWrap; }
    void setWordWrap(bool v);
    TRoundPanelLayout Layout() const { return FLayout; }
    void setLayout(TRoundPanelLayout v);
    int32_t NumGlyphs() const { return FNumGlyphs; }
    void setNumGlyphs(int32_t v);
    TRoundPanelBackgroundStyle BackgroundStyle() const { return FBackgroundStyle; }
    void setBackgroundStyle(TRoundPanelBackgroundStyle v) { FBackgroundStyle = v; }
    bool BackgroundTransparent() const { return FBackgroundTransparent; }
    void setBackgroundTransparent(bool v) { FBackgroundTransparent = v; }
    TColor ColorDisabledFont() const { return FColorDisabledFont; }
    void setColorDisabledFont(TColor v) { FColorDisabledFont = v; }
    bool VerticalText() const { return FVerticalText; }
    void setVerticalText(bool v) { FVerticalText = v; }
    TRpMargins& InnerMargins() { return FInnerMargins; }
    void setInnerMargins(const TRpMargins& v);
    QString Caption() const { return FCaption; }
    void setCaption(const QString& v) override;
    // The control texts of the language set the caption (their kind 20).
    int32_t tipoTextoControl() const override { return ttcRoundPanel; }
    QString getCaption() const override { return FCaption; }
    // Pictures of rpsImagen: shared with the caller, not copied.
    TPicturePtr Background() const { return FBackground; }
    void setBackground(TPicturePtr v);
    TPicturePtr BackgroundDisabled() const { return FBackgroundDisabled; }
    void setBackgroundDisabled(TPicturePtr v);
    // A free slot for the caller (not owned).
    TObject* Objeto() const { return FObject; }
    void setObjeto(TObject* v) { FObject = v; }
    vcl::TAlignment GetControlsAlignment() const { return FAlignment; }
    // The client rectangle: shrunk by the border width and each bevel that is not bvNone.
    QRect AdjustClientRect() const override;
    bool MouseInControl() const { return FMouseInControl; }

    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TNotifyEvent OnClick;

    // The platform's mouse enter and leave (the widget's enter and leave events lead here).
    void MouseEnter();
    void MouseLeave();

    // The panel's own painting on a transparent surface of its size.
    QImage pintar();

protected:
    virtual void Paint(QImage& lienzo);
    void paintEvent(QPaintEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void pintarYa();
    void fondoImagen(QPainter& p);
    void textoHorizontal(QPainter& p, const QImage& glyph);
    void textoVertical(QPainter& p);
    void dibujarGlyph(QPainter& p, const QImage& glyph, int32_t x, int32_t y, int32_t gw, int32_t gh);

    TPanelBorders FBorders = kTodosLosBordes;
    TObject* FObject = nullptr;
    bool FUseHotColor = false;
    bool FMouseInControl = false;
    TColor FHotColor = vcl::clBlack;
    TColor FHotLightColor = vcl::clBlack;
    TColor FHotDarkColor = vcl::clBlack;
    vcl::TAlignment FAlignment = vcl::taCenter;
    TRoundPanelStyle FStyle = rpsGradientVertical;
    TColor FLightColor = vcl::clWhite;
    TColor FDarkColor = vcl::clBlack;
    bool FRound = true;
    TPen FBorderPen;
    int32_t FGradient = 50;
    int8_t FPercent = 0;
    QImage FGlyph;
    QImage FDisabledGlyph;
    bool FWordWrap = false;
    TRoundPanelLayout FLayout = blGlyphLeft;
    TRoundPanelBackgroundStyle FBackgroundStyle = rpbsNormal;
    bool FBackgroundTransparent = false;
    TPicturePtr FBackground;
    TPicturePtr FBackgroundDisabled;
    TColor FColorDisabledFont = vcl::clGray;
    int32_t FNumGlyphs = 0;
    bool FVerticalText = false;
    TRpMargins FInnerMargins;
    QString FCaption;
};

} // namespace korvex
