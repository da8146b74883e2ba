// The bit button with a function caption: the platform's owner-drawn push button with a glyph and a
// caption, which also shows in small grey letters in its upper right corner the key that triggers it
// ("F4", "ALT+F9"), and which takes its disabled glyph from a second picture instead of deriving it.
//
// What the platform's bit button does, as this unit builds it (everything the unit does not change):
//
// Face (classic drawing; the themed look of the platform is drawn the classic way here):
//   R = client rectangle. When IsFocused (the button has the focus, or it is the Default button and no
//   other button has the focus), a 1-pixel frame in clWindowFrame is drawn on R and R shrinks by 1.
//   Pressed (held down): a rectangle in clBtnShadow filled with clBtnFace on R, R shrinks by 1. Otherwise
//   the push-button frame: R filled with clBtnFace, outer edge clBtnHighlight on the top and left and
//   cl3DDkShadow on the bottom and right, inner edge cl3DLight (top, left) and clBtnShadow (bottom,
//   right). When IsFocused, R is then the client rectangle less 1 on each side (the glyph and caption
//   area). Pressed, R moves 1 pixel right and down. The glyph and caption are laid out in R (below).
//   When IsFocused and the button has the focus, a dotted focus rectangle 4 pixels inside the client
//   rectangle.
//
// Glyph cells: `Glyph` holds NumGlyphs (1 to 4) cells side by side, each Glyph.Width div NumGlyphs wide:
//   cell 0 up, cell 1 disabled, cell 2 down (pressed), cell 3 exclusive. A state whose cell is missing
//   uses cell 0 (down with fewer than 3 cells, exclusive with fewer than 4). Setting Glyph to a picture
//   whose width is a multiple of its height sets NumGlyphs to width div height (1 when that is above 4).
//   The transparent colour is the bottom-left pixel of the glyph picture at the time it is set (olive,
//   0x00008080, before any glyph): pixels of that colour are left out. Built cells are kept per state
//   and rebuilt after Glyph or NumGlyphs change. The disabled cell comes from GlyphDisabled (this unit's
//   change); without GlyphDisabled and with one cell it is derived as the platform derives it: every
//   glyph pixel that is neither the transparent colour nor white is drawn in clBtnHighlight moved 1 pixel
//   right and down, then in clBtnShadow in place; with more cells, cell 1 of Glyph.
//
// Layout in R with Layout, Margin and Spacing (CW, CH = R's size; GW, GH = cell size, 0 without a glyph;
//   TW, TH = the caption measured in R's width, on one line, or word-wrapped when WordWrap is set; 0 for
//   an empty caption):
//   - blGlyphLeft / blGlyphRight: glyph top = (CH - GH + 1) div 2, caption top = (CH - TH + 1) div 2;
//     blGlyphTop / blGlyphBottom: glyph left = (CW - GW + 1) div 2, caption left = (CW - TW + 1) div 2.
//   - Without a caption or without a glyph, Spacing counts as 0.
//   - Margin -1 (centred): with Spacing < 0, Margin = Spacing = (C - GW - TW) div 3 along the layout's
//     axis (C = CW for left/right, CH with GH and TH for top/bottom); with Spacing >= 0,
//     Margin = (C - (G + Spacing + T) + 1) div 2.
//     Margin >= 0 and Spacing < 0: Spacing = (C - (Margin + G) - T) div 2.
//   - blGlyphLeft: glyph left = Margin, caption left = Margin + GW + Spacing. blGlyphRight: glyph left =
//     CW - Margin - GW, caption left = glyph left - Spacing - TW. blGlyphTop: glyph top = Margin, caption
//     top = Margin + GH + Spacing. blGlyphBottom: glyph top = CH - Margin - GH, caption top = glyph top -
//     Spacing - TH. All positions are relative to R's top-left corner.
//   - The caption is drawn centred in its rectangle (TW x TH), without prefix processing; disabled, it is
//     drawn 1 pixel right and down in clBtnHighlight, then in place in clBtnShadow.
//
// Kinds: bkCustom to bkAll with their resource glyphs (two cells, drawn by this unit since the platform's
// pictures are not available), modal results, Default (bkOK, bkYes) and Cancel (bkCancel, bkNo). Kind
// reads bkCustom once the glyph, Default, Cancel or ModalResult no longer match the kind. A click sets
// the modal result of the dialog the button sits in (when not 0), bkClose closes its window, bkHelp asks
// the application's help for the first HelpContext found from the button up through its parents.
#pragma once

#include "controls/buttons/Botones.h"

#include <QImage>
#include <QPushButton>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

namespace korvex::Unit_BitBtnFunction {

using namespace korvex::botones;

enum TButtonLayout : uint8_t { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
enum TButtonState : uint8_t { bsUp, bsDisabled, bsDown, bsExclusive };
enum TButtonStyle : uint8_t { bsAutoDetect, bsWin31, bsNew };
enum TBitBtnKind : uint8_t { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };

// The glyph of the button: the picture with its cells, the disabled picture, the built cells per state.
class TButtonGlyph {
public:
    TButtonGlyph();
    const QImage& Glyph() const { return FOriginal; }
    void setGlyph(const QImage& v);
    const QImage& GlyphDisabled() const { return FOriginalDisabled; }
    // Copies the picture; an already built disabled cell stays until Glyph or NumGlyphs change.
    void setGlyphDisabled(const QImage& v);
    int32_t NumGlyphs() const { return FNumGlyphs; }
    void setNumGlyphs(int32_t v);
    TColor TransparentColor() const { return FTransparentColor; }
    // The cell of a state, built once (transparent pixels have alpha 0); empty without a glyph.
    QImage celda(TButtonState State);
    QSize tamanoCelda() const;
    TNotifyEvent OnChange;

private:
    void invalidar();
    QImage FOriginal;
    QImage FOriginalDisabled;
    std::array<QImage, 4> FIndexs; // built cells; null = not built
    std::array<bool, 4> FConstruido{};
    TColor FTransparentColor = clOlive;
    int32_t FNumGlyphs = 1;
};

class TBitBtnFunction : public QPushButton {
    Q_OBJECT
    // The captions by name, for a host's scripted checks.
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(QString FunctionCaption READ FunctionCaption WRITE setFunctionCaption)
public:
    explicit TBitBtnFunction(QWidget* AOwner = nullptr);
    ~TBitBtnFunction() override;

    // --- The platform's bit button.
    QString Caption() const { return text(); }
    void setCaption(const QString& v);
    const QImage& Glyph() const { return FGlyph.Glyph(); }
    void setGlyph(const QImage& v);
    int32_t NumGlyphs() const { return FGlyph.NumGlyphs(); }
    void setNumGlyphs(int32_t v);
    TBitBtnKind Kind();
    void setKind(TBitBtnKind v);
    TButtonLayout Layout() const { return FLayout; }
    void setLayout(TButtonLayout v);
    int32_t Margin() const { return FMargin; }
    void setMargin(int32_t v);
    int32_t Spacing() const { return FSpacing; }
    void setSpacing(int32_t v);
    TButtonStyle Style() const { return FStyle; }
    void setStyle(TButtonStyle v) { FStyle = v; }
    bool WordWrap() const { return FWordWrap; }
    void setWordWrap(bool v);
    int32_t ModalResult() const { return FModalResult; }
    void setModalResult(int32_t v) { FModalResult = v; }
    bool Default() const { return FDefault; }
    void setDefault(bool v);
    bool Cancel() const { return FCancel; }
    void setCancel(bool v) { FCancel = v; }
    int32_t HelpContext() const { return FHelpContext; }
    void setHelpContext(int32_t v) { FHelpContext = v; }
    const TFont& Font() const { return FFont; }
    void setFont(const TFont& v);
    bool Enabled() const { return !testAttribute(Qt::WA_ForceDisabled); }

    // --- Added by this unit.
    QString FunctionCaption() const { return FFunctionCaption; }
    void setFunctionCaption(const QString& v);
    const TFont& FunctionFont() const { return FFunctionFont; }
    void setFunctionFont(const TFont& v) { FFunctionFont = v; }
    const QImage& GlyphDisabled() const { return FGlyph.GlyphDisabled(); }
    void setGlyphDisabled(const QImage& v);

    TNotifyEvent OnClick;

    virtual void Click();

    // The application's help, asked with a help context by a bkHelp button (none: the click goes to
    // OnClick instead).
    static std::function<void(int32_t)>& ayudaAplicacion();
    // The glyph picture of a standard kind (two cells, olive background); empty for bkCustom.
    static const QImage& glyphDeClase(TBitBtnKind kind);

    // The face as the button draws it, into an image of its size.
    QImage pintar();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void pintarEn(QImage& img);
    bool activo() const;

    QString FFunctionCaption;
    TFont FFunctionFont;
    TButtonGlyph FGlyph;
    TButtonStyle FStyle = bsAutoDetect;
    TBitBtnKind FKind = bkCustom;
    TButtonLayout FLayout = blGlyphLeft;
    int32_t FSpacing = 4;
    int32_t FMargin = -1;
    bool FModifiedGlyph = false;
    bool FWordWrap = false;
    int32_t FModalResult = 0;
    bool FDefault = false;
    bool FCancel = false;
    int32_t FHelpContext = 0;
    TFont FFont;
};

} // namespace korvex::Unit_BitBtnFunction

namespace korvex {
using Unit_BitBtnFunction::TBitBtnFunction;
}
