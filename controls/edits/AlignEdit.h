// The system's single-line edit: an alignment of its text, three border styles (the desktop's themed
// frame, a two-colour frame, the standard border), a hint with a font of its own while it is empty, a
// glyph and a preview box at its left edge with their own margins, and typed reads and writes of its
// text. The document viewer also places one of zero width as an invisible holder of the keyboard focus,
// which passes the mouse-wheel steps it receives on.
#pragma once

#include "controls/vcl/ControlesVcl.h"
#include "foundation/types/EKorvex.h"

#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QLineEdit>

#include <functional>

namespace korvex {

class TCustomAlignEdit;

// The conversion error of the typed reads: the text is not a value of the asked kind.
class EConvertError : public EKorvex {
public:
    using EKorvex::EKorvex;
};

// How the edit draws its border: the desktop's themed frame, a frame in BorderColor with a ring in the
// edit's colour inside it, or only the standard border.
enum TStyleAlignEdit : uint8_t { saeOS = 0, saeBorderColor = 1, saeDraw = 2 };

enum TEditCharCase : uint8_t { ecNormal, ecUpperCase, ecLowerCase };

// The left and right text margins; a change applies them to the edit at once.
class TDiagnosisEditMargins {
public:
    explicit TDiagnosisEditMargins(TCustomAlignEdit* owner) : FOwner(owner) {}
    int32_t Left() const { return FLeft; }
    void setLeft(int32_t v);
    int32_t Right() const { return FRight; }
    void setRight(int32_t v);

private:
    TCustomAlignEdit* FOwner;
    int32_t FLeft = 0;
    int32_t FRight = 0;
};

// The info area: a child at the edit's left edge showing the glyph and the preview box.
class TDiagnosisEditInfo : public QWidget {
    Q_OBJECT
public:
    explicit TDiagnosisEditInfo(TCustomAlignEdit* owner);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    TCustomAlignEdit* FOwner;
};

// The painting of the themed frame. Linux offers no theme services of the kind: ThemesEnabled answers
// false, so the themed style falls back to the standard border.
namespace Theme {
bool ThemesEnabled();
void DrawThemedBackground(QWidget* ventana, QPainter& p, const QRect& r, int32_t parte, int32_t estado,
                          const QString& clases);
} // namespace Theme

class TCustomAlignEdit : public QLineEdit {
    Q_OBJECT
public:
    using TCustomPreviewDrawEvent = std::function<void(TCustomAlignEdit* Sender, const QRect& PreviewRect)>;
    // The character before it reaches the edit; a null character swallows it.
    using TKeyPressEvent = std::function<void(TCustomAlignEdit* Sender, QChar& Key)>;

    explicit TCustomAlignEdit(QWidget* parent = nullptr);
    ~TCustomAlignEdit() override;

    // --- Properties.
    vcl::TAlignment Alignment() const { return FAlignment; }
    void setAlignment(vcl::TAlignment v);
    void setAlignment(Qt::Alignment a);
    TDiagnosisEditMargins& EditMargins() { return FEditMargins; }
    const QImage& Glyph() const { return FGlyph; }
    void setGlyph(const QImage& v);
    bool PreviewBorder() const { return FPreviewBorder; }
    void setPreviewBorder(bool v);
    bool ShowPreview() const { return FShowPreview; }
    void setShowPreview(bool v);
    bool WantTabs() const { return FWantTabs; }
    void setWantTabs(bool v) { FWantTabs = v; }
    TStyleAlignEdit Style() const { return FStyle; }
    void setStyle(TStyleAlignEdit v);
    TColor BorderColor() const { return FBorderColor; }
    void setBorderColor(TColor v);
    // The edit's own colour (its background).
    TColor Color() const { return FColor; }
    void setColor(TColor v);
    const QFont& EmptyTextFont() const { return FEmptyTextFont; }
    void setEmptyTextFont(const QFont& v);
    QString EmptyText() const { return FEmptyText; }
    void setEmptyText(const QString& v);
    TEditCharCase CharCase() const { return FCharCase; }
    void setCharCase(TEditCharCase v);
    int32_t BorderWidth() const { return FBorderWidth; }
    void setBorderWidth(int32_t v);
    bool AutoSelect() const { return FAutoSelect; }
    void setAutoSelect(bool v) { FAutoSelect = v; }
    TDiagnosisEditInfo* EditInfo() const { return FEditInfo; }

    TNotifyEvent OnGlyphClick;
    TCustomPreviewDrawEvent OnCustomPreviewDraw;
    TKeyPressEvent OnKeyPress;
    TNotifyEvent OnChange;
    TNotifyEvent OnEnter;

    // --- Typed reads and writes; a read of a text of another kind raises EConvertError.
    virtual bool AsBoolean() const;
    virtual QDateTime AsDateTime() const;
    virtual double AsFloat() const;
    virtual int32_t AsInteger() const;
    virtual QString AsWideString() const { return text(); }
    virtual void setAsBoolean(bool v);
    virtual void setAsDateTime(const QDateTime& v);
    virtual void setAsFloat(double v);
    virtual void setAsInteger(int32_t v);
    virtual void setAsWideString(const QString& v) { setText(v); }

    // --- Hooks.
    virtual bool DefaultPaint() { return true; }
    // The client rectangle with its left edge after the glyph and its right edge 20 further.
    virtual void GetPreviewRect(QRect& r) const;
    virtual void GlyphMouseDown(Qt::MouseButton boton, Qt::KeyboardModifiers shift, int32_t x, int32_t y);
    virtual void CustomPaint(QPainter&) {}
    virtual void DrawPreview(QPainter& canvas, const QRect& r);
    // Twice the configured left margin plus 25 with the preview box, plus the glyph's width and 4.
    virtual void AdjustMargins(int32_t& left, int32_t& right) const;
    virtual void ApplyEditing() {}
    virtual void BeginEditing() {}
    virtual void EndEditing() {}

    // Sends the character to the edit as if typed.
    void PressKey(QChar Key);
    void SetInplaceEditor(bool v) { FInplaceEditor = v; }
    void SetEditorUpdating(bool v) { FEditorUpdating = v; }

    // Applies the margins (also on resize, font change, preview and glyph changes).
    void UpdateMargins();
    // Places the info area and shows or hides it.
    void UpdateEditInfo();
    // The margins last applied.
    int32_t margenIzquierdo() const { return textMargins().left(); }
    int32_t margenDerecho() const { return textMargins().right(); }

signals:
    // One wheel step down (toward the end of a document) or up.
    void ruedaAbajo();
    void ruedaArriba();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* event) override;
    bool event(QEvent* e) override;
    // The right edge of the info area while it shows, else 0.
    int32_t bordeInfo() const;
    void aplicarColor();
    void GlyphChanged();

    vcl::TAlignment FAlignment = vcl::taLeftJustify;
    TDiagnosisEditInfo* FEditInfo = nullptr;
    bool FEditing = false;
    TDiagnosisEditMargins FEditMargins;
    bool FEditorUpdating = false;
    QImage FGlyph;
    bool FInplaceEditor = false;
    bool FPreviewBorder = true;
    bool FShowPreview = false;
    bool FWantTabs = false;
    TStyleAlignEdit FStyle = saeOS;
    TColor FBorderColor = vcl::clBlack;
    QFont FEmptyTextFont;
    QString FEmptyText;
    TColor FColor = vcl::clWindow;
    TEditCharCase FCharCase = ecNormal;
    int32_t FBorderWidth = 0;
    bool FAutoSelect = true;
    bool FCambiandoCaja = false;

private:
    void textoCambiado();
};

class TAlignEdit : public TCustomAlignEdit {
    Q_OBJECT
public:
    explicit TAlignEdit(QWidget* parent = nullptr);

    void setAsWideString(const QString& v) override { setText(v); }
    // The caret after the last character.
    void BeginEditing() override { end(false); }
    // The two-colour frame (and, where the desktop has themes, the themed ring).
    void DrawBorder(QPainter& p);
    // The hint's rectangle and its text as drawn (for the hint's owner and tests).
    QRect rectanguloHint() const;
    QString textoHint() const;
    bool muestraHint() const;

protected:
    void paintEvent(QPaintEvent* e) override;
};

} // namespace korvex
