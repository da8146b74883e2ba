// The header panel: a container with a coloured header bar (flat, normal, section or glass look) above a
// body, a glyph and a caption in the header, and a width-driven collapse to a 33-pixel strip. Children sit
// in the client rectangle below the header, inside the border and the inner margins (the widget's contents
// margins carry it). The panel paints its whole surface into an image first, so that the glass highlight
// and the glyph blending can read back what lies under them.
#pragma once

#include "controls/panels/PanelBase.h"
#include "controls/vcl/ControlesVcl.h"
#include "foundation/widgets/TextoControl.h"

#include <QFont>
#include <QImage>
#include <QString>
#include <QWidget>

#include <cstdint>

namespace korvex {

enum TDirection { diLeftToRight, diRightToLeft };
enum TColorScheme { csDefault, csBlack, csBlue, csSilver };
enum TDisplayStyle { dsNormal, dsHeaderOnly, dsPanelOnly };
enum THeaderStyle { sFlat, sNormal, sSectionHeader, sVista };
enum TButtonStateFlag { btHover = 1, btDown = 2 };
using TButtonState = int32_t; // set of TButtonStateFlag

// Content insets (Left, Top, Right, Bottom) with one change notification per set.
using TDGIndent = vcl::TSangria;
using TDGMargins = vcl::TMargenes;

// Colour arithmetic and masked drawing of the header panel.
class TMaskProvider {
public:
    // Luminance (77 R + 151 G + 28 B) div 256, system colours resolved.
    static int32_t GetColorLevel(TColor C);
    // Per channel (c1 W1 + c2 (255 - W1)) div 256; W1 outside 0..255 raises EKorvex.
    static TColor MixColors(TColor C1, TColor C2, int32_t W1);
    static void GetRGB(TColor C, uint8_t& R, uint8_t& G, uint8_t& B);
    // Every pixel of the canvas area at (Left, Top) becomes MixColors(image, canvas, level of the mask);
    // raises EKorvex "Image and Mask size differ" for images of different sizes.
    static void DrawMaskedImage(QImage& Canvas, int32_t Left, int32_t Top, const QImage& Image, const QImage& Mask);
};

class THeaderPanel : public TPanelBase, public ITextoControl {
    Q_OBJECT
    // The caption by name, for a host's scripted checks.
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
public:
    explicit THeaderPanel(QWidget* AOwner = nullptr);
    ~THeaderPanel() override;

    // Size, as the platform's Width / Height / SetBounds: the size handling runs at once, shown or not.
    void setWidth(int32_t w);
    void setHeight(int32_t h);
    void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight);
    // While set, size changes leave the expand state alone (a panel being read from its layout).
    void setLoading(bool v) { FLoading = v; }

    TColor BorderColor() const { return FBorderColor; }
    void setBorderColor(TColor v) { FBorderColor = v; }
    QString Caption() const { return FCaption; }
    void setCaption(const QString& v) override;
    // The control text of kind 17 is its caption.
    int32_t tipoTextoControl() const override { return ttcHeaderPanel; }
    QString getCaption() const override { return FCaption; }
    TColorScheme ColorScheme() const { return FColorScheme; }
    void setColorScheme(TColorScheme v);
    TDisplayStyle DisplayStyle() const { return FDisplayStyle; }
    void setDisplayStyle(TDisplayStyle v);
    TDirection DrawDirection() const { return FDrawDirection; }
    void setDrawDirection(TDirection v);
    bool Expanded() const { return FExpanded; }
    void setExpanded(bool v);
    int32_t FullWidth() const { return FFullWidth; }
    void setFullWidth(int32_t v) { FFullWidth = v; }
    const QImage& Glyph() const { return FGlyph; }
    void setGlyph(const QImage& v);
    TColor HeaderColor() const { return FHeaderColor; }
    void setHeaderColor(TColor v);
    const QFont& HeaderFont() const { return FHeaderFont; }
    void setHeaderFont(const QFont& v);
    int32_t HeaderSize() const { return FHeaderSize; }
    void setHeaderSize(int32_t v);
    THeaderStyle HeaderStyle() const { return FHeaderStyle; }
    void setHeaderStyle(THeaderStyle v);
    int32_t Indent() const { return FIndent; }
    void setIndent(int32_t v);
    TDGMargins& InnerMargins() { return FInnerMargins; }
    void setInnerMargins(const TDGMargins& v) { FInnerMargins.Assign(v); }
    bool ParentHeaderFont() const { return FParentHeaderFont; }
    void setParentHeaderFont(bool v);
    const QImage& Picture() const { return FPicture; }
    void setPicture(const QImage& v);
    // The font's colour; the header font's follows it while ParentHeaderFont.
    void setFontColor(TColor v) override;
    TColor HeaderFontColor() const { return FHeaderFontColor; }
    void setHeaderFontColor(TColor v);
    TButtonState BtnState() const { return FBtnState; }

    TNotifyEvent OnChange;
    TNotifyEvent OnGlyphClick;
    TNotifyEvent OnHeaderClick;

    // The client rectangle: below the header (unless panel only), inside the border and the inner margins.
    QRect AdjustClientRect() const override;
    // The rectangles of the mouse handling.
    QRect HeaderRect() const;
    QRect ExpandButtonRect() const;
    QRect GlyphRect() const;

    // The mouse steps, as the platform calls them (the widget's mouse events lead here).
    virtual void MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int32_t X, int32_t Y);
    virtual void MouseMove(Qt::KeyboardModifiers Shift, int32_t X, int32_t Y);
    virtual void MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int32_t X, int32_t Y);
    void MouseLeave();

    // The whole surface as the panel paints it.
    QImage pintar();

protected:
    virtual void Paint(QImage& lienzo);
    virtual void DrawExpandButton(QImage& lienzo, const QRect& Rect);
    virtual void DrawButtonBackground(QImage& lienzo, const QRect& Rect);
    virtual void DrawFlatHeader(QImage& lienzo, const QRect& Rect);
    virtual void DrawNormalHeader(QImage& lienzo, const QRect& Rect);
    virtual void DrawSectionHeader(QImage& lienzo, const QRect& Rect);
    virtual void DrawVistaHeader(QImage& lienzo, const QRect& Rect);
    virtual void DoGlyphClick();
    virtual void DoHeaderClick();

    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void aspectoCambiado() override;

private:
    void tamanoCambiado();
    void cambiarBtnState(TButtonState nuevo);
    void dibujarGlyph(QImage& lienzo, int32_t x, int32_t y);
    TColor colorEsquema() const;

    TColor FBorderColor = vcl::clBlack;
    TButtonState FBtnState = 0;
    QString FCaption;
    TColorScheme FColorScheme = csDefault;
    TDisplayStyle FDisplayStyle = dsNormal;
    bool FExpanded = true;
    bool FExpanding = false;
    int32_t FFullWidth = 0;
    QImage FGlyph;
    TColor FHeaderColor = vcl::clActiveCaption;
    QFont FHeaderFont;
    bool FHeaderMouseDown = false;
    int32_t FHeaderSize = 27;
    THeaderStyle FHeaderStyle = sNormal;
    int32_t FIndent = 9;
    TDGMargins FInnerMargins;
    bool FParentHeaderFont = true;
    QImage FPicture;
    TDirection FDrawDirection = diLeftToRight;
    TColor FHeaderFontColor = TColor(0xFF000008);
    bool FLoading = false;
    QSize FTamanoTratado{-1, -1};
    // The face last painted; null when a property it shows changed since.
    QImage FCara;
};

} // namespace korvex
