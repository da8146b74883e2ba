// The system's own windowless push and toggle button: a 3D button with a vertical band gradient and a flat
// middle band, a picture button whose background changes with the state (centred or stretched), or one
// tab of a row of tabs; a caption and a glyph chosen by state over it. Buttons of one parent with the same
// GroupIndex latch like speed buttons.
#pragma once

#include "controls/buttons/BotonPulsable.h"
#include "controls/buttons/Botones.h"
#include "foundation/widgets/TextoControl.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <cstdint>

namespace korvex::Unit_RoundButton {

using namespace korvex::botones;

enum TRoundButtonLayout : uint8_t { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
enum TRoundButtonStyle : uint8_t { rbButton3D, rbImagen, rbTab };
enum TRoundButtonBackgroundStyle : uint8_t { rbbsNormal, rbbsStretchHorz, rbbsStretchVert };

// Content insets (Left, Top, Right, Bottom) with one change notification per set.
using TRbIndent = vcl::TSangria;
using TRbMargins = vcl::TMargenes;

class TRoundButton : public TBotonPulsable, public ITextoControl {
    Q_OBJECT
    // The caption by name, for a host's scripted checks.
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
public:
    explicit TRoundButton(QWidget* AOwner = nullptr);
    ~TRoundButton() override;

    // --- Published.
    TAlignment Alignment() const { return FAlignment; }
    void setAlignment(TAlignment v) { FAlignment = v; repaint(); }
    QString Caption() const { return FCaption; }
    void setCaption(const QString& v) override
    {
        FCaption = v;
        update();
    }
    // The control text of kind 18 is its caption.
    int32_t tipoTextoControl() const override { return ttcRoundButton; }
    QString getCaption() const override { return FCaption; }
    TColor ColorWhenDown() const { return FColorWhenDown; }
    void setColorWhenDown(TColor v) { FColorWhenDown = v; repaint(); }
    TRoundButtonLayout Layout() const { return FLayout; }
    void setLayout(TRoundButtonLayout v) { FLayout = v; repaint(); }
    TColor LightColor() const { return FLightColor; }
    void setLightColor(TColor v) { FLightColor = v; repaint(); }
    TColor DarkColor() const { return FDarkColor; }
    void setDarkColor(TColor v) { FDarkColor = v; repaint(); }
    TColor SelectLightColor() const { return FSelectLightColor; }
    void setSelectLightColor(TColor v) { FSelectLightColor = v; repaint(); }
    TColor SelectColor() const { return FSelectColor; }
    void setSelectColor(TColor v) { FSelectColor = v; repaint(); }
    TColor SelectDarkColor() const { return FSelectDarkColor; }
    void setSelectDarkColor(TColor v) { FSelectDarkColor = v; repaint(); }
    TColor ShadowColor() const { return FShadowColor; }
    void setShadowColor(TColor v) { FShadowColor = v; repaint(); }
    int32_t Gradient() const { return FGradient; }
    void setGradient(int32_t v) { FGradient = v; repaint(); }
    int8_t Percent() const { return FPercent; }
    void setPercent(int8_t v) { FPercent = v; repaint(); }
    bool WordWrap() const { return FWordWrap; }
    void setWordWrap(bool v) { FWordWrap = v; repaint(); }
    const TFont& HotTrackFont() const { return FHTFont; }
    void setHotTrackFont(const TFont& v) { FHTFont = v; }
    const TRbMargins& InnerMargins() const { return FInnerMargins; }
    void setInnerMargins(const TRbMargins& v) { FInnerMargins.Assign(v); update(); }
    // Stored only (no repaint).
    TColor HotColor() const { return FHotColor; }
    void setHotColor(TColor v) { FHotColor = v; }
    TColor HotLightColor() const { return FHotLightColor; }
    void setHotLightColor(TColor v) { FHotLightColor = v; }
    TColor HotDarkColor() const { return FHotDarkColor; }
    void setHotDarkColor(TColor v) { FHotDarkColor = v; }
    TColor DownColor() const { return FDownColor; }
    void setDownColor(TColor v) { FDownColor = v; }
    TColor DownLightColor() const { return FDownLightColor; }
    void setDownLightColor(TColor v) { FDownLightColor = v; }
    TColor DownDarkColor() const { return FDownDarkColor; }
    void setDownDarkColor(TColor v) { FDownDarkColor = v; }
    TColor DisabledColor() const { return FDisabledColor; }
    void setDisabledColor(TColor v) { FDisabledColor = v; }
    TColor DisabledLightColor() const { return FDisabledLightColor; }
    void setDisabledLightColor(TColor v) { FDisabledLightColor = v; }
    TColor DisabledDarkColor() const { return FDisabledDarkColor; }
    void setDisabledDarkColor(TColor v) { FDisabledDarkColor = v; }
    TColor TabBorderColor() const { return FTabBorderColor; }
    void setTabBorderColor(TColor v) { FTabBorderColor = v; }
    TColor HotTrackColor() const { return FHotTrackColor; }
    void setHotTrackColor(TColor v) { FHotTrackColor = v; }
    TColor ColorDisabledFont() const { return FColorDisabledFont; }
    void setColorDisabledFont(TColor v) { FColorDisabledFont = v; }
    int32_t MarginHorzGlyph() const { return FMarginHorzGlyph; }
    void setMarginHorzGlyph(int32_t v) { FMarginHorzGlyph = v; }
    int32_t IndexTab() const { return FIndexTab; }
    void setIndexTab(int32_t v) { FIndexTab = v; }
    int32_t TotalTabs() const { return FTotalTabs; }
    void setTotalTabs(int32_t v) { FTotalTabs = v; }
    int32_t IndexActiveTab() const { return FIndexActiveTab; }
    bool UseHotTrackFont() const { return FUseHTFont; }
    int32_t HotTrackStep() const { return FHotTrackStep; }
    void setHotTrackStep(int32_t v) { FHotTrackStep = v; }
    void setUseHotTrackFont(bool v) { FUseHTFont = v; }
    bool WordPuntos() const { return FWordPuntos; }
    void setWordPuntos(bool v) { FWordPuntos = v; }
    bool Round() const { return FRound; }
    void setRound(bool v) { FRound = v; }
    bool Border() const { return FBorder; }
    void setBorder(bool v) { FBorder = v; }
    bool BackgroundTransparent() const { return FBackgroundTransparent; }
    void setBackgroundTransparent(bool v) { FBackgroundTransparent = v; }
    TRoundButtonStyle Style() const { return FStyle; }
    void setStyle(TRoundButtonStyle v) { FStyle = v; }
    TRoundButtonBackgroundStyle BackgroundStyle() const { return FBackgroundStyle; }
    void setBackgroundStyle(TRoundButtonBackgroundStyle v) { FBackgroundStyle = v; }
    const TFont& SelectedFont() const { return FSelectedFont; }
    void setSelectedFont(const TFont& v) { FSelectedFont = v; }
    const TFont& DownFont() const { return FDownFont; }
    void setDownFont(const TFont& v) { FDownFont = v; }
    // The platform control's Font and Color (Color default clBtnFace).
    const TFont& Font() const { return FFont; }
    void setFont(const TFont& v) { FFont = v; update(); }
    TColor Color() const { return FColor; }
    void setColor(TColor v) { FColor = v; update(); }
    bool PopupMenu() const { return FPopupMenu; }
    void setPopupMenu(bool v) { FPopupMenu = v; update(); }

    // --- Public: the ten picture references (stored, never copied or freed; the setter invalidates).
    const QImage* Glyph() const { return FGlyph; }
    void setGlyph(const QImage* v) { FGlyph = v; update(); }
    const QImage* GlyphDown() const { return FGlyphDown; }
    void setGlyphDown(const QImage* v) { FGlyphDown = v; update(); }
    const QImage* GlyphDisabled() const { return FGlyphDisabled; }
    void setGlyphDisabled(const QImage* v) { FGlyphDisabled = v; update(); }
    const QImage* GlyphOver() const { return FGlyphOver; }
    void setGlyphOver(const QImage* v) { FGlyphOver = v; update(); }
    const QImage* GlyphSelected() const { return FGlyphSelected; }
    void setGlyphSelected(const QImage* v) { FGlyphSelected = v; update(); }
    const QImage* Background() const { return FBackground; }
    void setBackground(const QImage* v) { FBackground = v; update(); }
    const QImage* BackgroundDown() const { return FBackgroundDown; }
    void setBackgroundDown(const QImage* v) { FBackgroundDown = v; update(); }
    const QImage* BackgroundDisabled() const { return FBackgroundDisabled; }
    void setBackgroundDisabled(const QImage* v) { FBackgroundDisabled = v; update(); }
    const QImage* BackgroundOver() const { return FBackgroundOver; }
    void setBackgroundOver(const QImage* v) { FBackgroundOver = v; update(); }
    const QImage* BackgroundSelected() const { return FBackgroundSelected; }
    void setBackgroundSelected(const QImage* v) { FBackgroundSelected = v; update(); }
    void* Value() const { return FObject; }
    void setValue(void* v) { FObject = v; }

    // The face as Paint draws it, into an image of the button's size (transparent where nothing is drawn).
    QImage pintar();

protected:
    // A left press neither takes the focus nor guards the handlers; state changes wait for the next paint.
    void MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) override;
    void refrescar() override { update(); }
    bool companero(const QObject* o) const override;
    // The group also follows the active tab: the sender's IndexTab.
    void CMButtonPressed(int32_t grupo, TBotonPulsable* Sender) override;

    void paintEvent(QPaintEvent*) override;
    // The face follows the button's own Enabled flag: a change of its own flag repaints it; a parent
    // disabled or enabled (a modal panel over the bar) leaves the face as it is and paints nothing.
    void changeEvent(QEvent* e) override;

private:
    void pintarEn(QImage& img);
    void DrawButton(QImage& img, const QString& caption, const TFont& fuente, const QImage* glyph, bool down,
                    bool popup);
    void DrawTab(QPainter& p, bool down, int32_t indexTab, int32_t totalTabs);

    bool FRound = true;
    bool FBorder = true;
    // The own Enabled flag the last EnabledChange saw.
    bool FHabilitadoPintado = true;
    const QImage* FGlyph = nullptr;
    const QImage* FGlyphDown = nullptr;
    const QImage* FGlyphDisabled = nullptr;
    const QImage* FGlyphOver = nullptr;
    const QImage* FGlyphSelected = nullptr;
    TRoundButtonLayout FLayout = blGlyphLeft;
    bool FWordPuntos = false;
    TAlignment FAlignment = taLeftJustify;
    TColor FColorDisabledFont = clGray;
    TColor FColorWhenDown = clNone;
    TRoundButtonStyle FStyle = rbButton3D;
    bool FWordWrap = false;
    int32_t FGradient = 50;
    int8_t FPercent = 0;
    TColor FHotTrackColor = clNone;
    TFont FHTFont;
    TColor FLightColor = clWhite, FDarkColor = clBlack;
    TColor FHotColor = clBlack, FHotLightColor = clBlack, FHotDarkColor = clBlack;
    TColor FDownColor = clBlack, FDownLightColor = clBlack, FDownDarkColor = clBlack;
    TColor FDisabledColor = clBlack, FDisabledLightColor = clBlack, FDisabledDarkColor = clBlack;
    TColor FSelectLightColor = clWhite, FSelectColor = clBlack, FSelectDarkColor = clBlack;
    TColor FShadowColor = clBlack;
    bool FUseHTFont = false;
    int32_t FHotTrackStep = 0;
    void* FObject = nullptr;
    TRoundButtonBackgroundStyle FBackgroundStyle = rbbsNormal;
    bool FBackgroundTransparent = false;
    const QImage* FBackground = nullptr;
    const QImage* FBackgroundDown = nullptr;
    const QImage* FBackgroundDisabled = nullptr;
    const QImage* FBackgroundOver = nullptr;
    const QImage* FBackgroundSelected = nullptr;
    TFont FSelectedFont;
    TFont FDownFont;
    TRbMargins FInnerMargins{4, 0, 4, 0};
    TColor FTabBorderColor = clBlack;
    int32_t FIndexTab = 0;
    int32_t FTotalTabs = 0;
    int32_t FIndexActiveTab = 1;
    int32_t FMarginHorzGlyph = 4;

    QString FCaption;
    TFont FFont;
    TColor FColor = clBtnFace;
    bool FPopupMenu = false;
};

} // namespace korvex::Unit_RoundButton

namespace korvex {
using Unit_RoundButton::TRoundButton;
}
