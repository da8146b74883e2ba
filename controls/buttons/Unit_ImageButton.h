// The system's own focusable push and toggle button: a background picture chosen by state, a 3D band
// gradient or a themed push button, with a caption, a glyph chosen by state and a second caption (the
// function key) in its own font. Buttons of one parent with the same GroupIndex latch like speed buttons.
#pragma once

#include "controls/buttons/BotonPulsable.h"
#include "controls/buttons/Botones.h"
#include "foundation/widgets/TextoControl.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <cstdint>

namespace korvex::Unit_ImageButton {

using namespace korvex::botones;

enum TRoundButtonLayout : uint8_t { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
enum TRoundButtonStyle : uint8_t { rbButton3D, rbImagen, rbThemed };

// Content insets (Left, Top, Right, Bottom) with one change notification per set.
using TRbIndent = vcl::TSangria;
using TRbMargins = vcl::TMargenes;

class TImageButton : public TBotonPulsable, public ITextoControl {
    Q_OBJECT
    // The captions by name, for a host's scripted checks.
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(QString FunctionCaption READ FunctionCaption WRITE setFunctionCaption)
public:
    explicit TImageButton(QWidget* AOwner = nullptr);
    ~TImageButton() override;

    // --- Published properties.
    TAlignment Alignment() const { return FAlignment; }
    void setAlignment(TAlignment v);
    QString Caption() const { return FCaption; }
    void setCaption(const QString& v) override;
    // The control text of kind 21 is its caption.
    int32_t tipoTextoControl() const override { return ttcImageButton; }
    QString getCaption() const override { return FCaption; }
    QString FunctionCaption() const { return FFunctionCaption; }
    void setFunctionCaption(const QString& v);
    TColor ColorWhenDown() const { return FColorWhenDown; }
    void setColorWhenDown(TColor v);
    int32_t MarginHorzGlyph() const { return FMarginHorzGlyph; }
    void setMarginHorzGlyph(int32_t v) { FMarginHorzGlyph = v; }
    TColor HotTrackColor() const { return FHotTrackColor; }
    void setHotTrackColor(TColor v) { FHotTrackColor = v; }
    const TFont& HotTrackFont() const { return FHTFont; }
    void setHotTrackFont(const TFont& v) { FHTFont = v; }
    const TFont& FunctionFont() const { return FFunctionFont; }
    void setFunctionFont(const TFont& v) { FFunctionFont = v; }
    const TRbMargins& InnerMargins() const { return FInnerMargins; }
    void setInnerMargins(const TRbMargins& v);
    TRoundButtonLayout Layout() const { return FLayout; }
    void setLayout(TRoundButtonLayout v);
    TColor LightColor() const { return FLightColor; }
    void setLightColor(TColor v);
    TColor DarkColor() const { return FDarkColor; }
    void setDarkColor(TColor v);
    TColor SelectLightColor() const { return FSelectLightColor; }
    void setSelectLightColor(TColor v);
    TColor SelectDarkColor() const { return FSelectDarkColor; }
    void setSelectDarkColor(TColor v);
    int32_t Gradient() const { return FGradient; }
    void setGradient(int32_t v);
    TColor ShadowColor() const { return FShadowColor; }
    void setShadowColor(TColor v);
    bool UseHotTrackFont() const { return FUseHTFont; }
    int32_t HotTrackStep() const { return FHotTrackStep; }
    void setHotTrackStep(int32_t v) { FHotTrackStep = v; }
    void setUseHotTrackFont(bool v) { FUseHTFont = v; }
    bool WordWrap() const { return FWordWrap; }
    void setWordWrap(bool v);
    TColor ColorDisabledFont() const { return FColorDisabledFont; }
    void setColorDisabledFont(TColor v) { FColorDisabledFont = v; }
    TRoundButtonStyle Style() const { return FStyle; }
    void setStyle(TRoundButtonStyle v) { FStyle = v; }
    bool BackgroundTransparent() const { return FBackgroundTransparent; }
    void setBackgroundTransparent(bool v) { FBackgroundTransparent = v; }
    // Background pictures are owned: a given picture is copied in; a null picture leaves it unchanged.
    const QImage& Background() const { return FBackground; }
    void setBackground(const QImage& v) { asignarFondo(FBackground, v); }
    const QImage& BackgroundDown() const { return FBackgroundDown; }
    void setBackgroundDown(const QImage& v) { asignarFondo(FBackgroundDown, v); }
    const QImage& BackgroundDisabled() const { return FBackgroundDisabled; }
    void setBackgroundDisabled(const QImage& v) { asignarFondo(FBackgroundDisabled, v); }
    const QImage& BackgroundOver() const { return FBackgroundOver; }
    void setBackgroundOver(const QImage& v) { asignarFondo(FBackgroundOver, v); }
    const QImage& BackgroundSelected() const { return FBackgroundSelected; }
    void setBackgroundSelected(const QImage& v) { asignarFondo(FBackgroundSelected, v); }
    const TFont& SelectedFont() const { return FSelectedFont; }
    void setSelectedFont(const TFont& v) { FSelectedFont = v; }
    TColor BorderDisabled() const { return FBorderDisabled; }
    void setBorderDisabled(TColor v) { FBorderDisabled = v; }
    // Font and Color of the platform control (Color default clWindow).
    const TFont& Font() const { return FFont; }
    void setFont(const TFont& v);
    TColor Color() const { return FColor; }
    void setColor(TColor v);
    // Enabled as the control's own flag (whatever its parents).
    void setEnabled(bool v);
    // A popup menu is assigned: the button draws the small arrow marker.
    bool PopupMenu() const { return FPopupMenu; }
    void setPopupMenu(bool v);

    // --- Public: glyph references (not owned, never freed by the button) and the caller's object.
    const QImage* Glyph() const { return FGlyph; }
    void setGlyph(const QImage* v) { asignarGlyph(FGlyph, v); }
    const QImage* GlyphDown() const { return FGlyphDown; }
    void setGlyphDown(const QImage* v) { asignarGlyph(FGlyphDown, v); }
    const QImage* GlyphDisabled() const { return FGlyphDisabled; }
    void setGlyphDisabled(const QImage* v) { asignarGlyph(FGlyphDisabled, v); }
    const QImage* GlyphOver() const { return FGlyphOver; }
    void setGlyphOver(const QImage* v) { asignarGlyph(FGlyphOver, v); }
    const QImage* GlyphSelected() const { return FGlyphSelected; }
    void setGlyphSelected(const QImage* v) { asignarGlyph(FGlyphSelected, v); }
    void* Value() const { return FObject; }
    void setValue(void* v) { FObject = v; }

    // Whether the button drew itself focused, for the screens and tests.
    bool Foco() const { return FFoco; }

    // The face as Paint draws it, into an image of the button's size (transparent where nothing is drawn).
    QImage pintar();

protected:
    // The platform's operations.
    // A left press takes the focus; handlers and the button's own steps run with their exceptions dropped;
    // state changes repaint at once.
    void MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) override;
    void avisar(const std::function<void()>& f) override { sinExcepciones(f); }
    void refrescar() override { repaint(); }
    bool companero(const QObject* o) const override;

    void paintEvent(QPaintEvent*) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void asignarFondo(QImage& campo, const QImage& v);
    void asignarGlyph(const QImage*& campo, const QImage* v);
    void pintarEn(QImage& img);

    bool FFoco = false;
    // The own Enabled flag the last EnabledChange saw.
    bool FHabilitadoPintado = true;
    QString FFunctionCaption;
    const QImage* FGlyph = nullptr;
    const QImage* FGlyphDown = nullptr;
    const QImage* FGlyphDisabled = nullptr;
    const QImage* FGlyphOver = nullptr;
    const QImage* FGlyphSelected = nullptr;
    TRoundButtonLayout FLayout = blGlyphLeft;
    TAlignment FAlignment = taLeftJustify;
    TColor FColorDisabledFont = clGray;
    TColor FColorWhenDown = clNone;
    TRoundButtonStyle FStyle = rbButton3D;
    bool FWordWrap = false;
    int32_t FGradient = 50;
    TColor FHotTrackColor = clNone;
    TFont FHTFont;
    TFont FFunctionFont;
    TColor FLightColor = clWhite;
    TColor FDarkColor = clBlack;
    TColor FSelectLightColor = clWhite;
    TColor FSelectDarkColor = clBlack;
    TColor FShadowColor = clBlack;
    bool FUseHTFont = false;
    int32_t FHotTrackStep = 0;
    void* FObject = nullptr;
    bool FBackgroundTransparent = false;
    QImage FBackground, FBackgroundDown, FBackgroundDisabled, FBackgroundOver, FBackgroundSelected;
    TFont FSelectedFont;
    TRbMargins FInnerMargins{4, 0, 4, 0};
    TColor FBorderDisabled = TColor(0x00BAC7C9);
    int32_t FMarginHorzGlyph = 14;

    QString FCaption;
    TFont FFont;
    TColor FColor = clWindow;
    bool FPopupMenu = false;
};

} // namespace korvex::Unit_ImageButton

namespace korvex {
using Unit_ImageButton::TImageButton;
}
