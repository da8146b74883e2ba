/*
 * Extends a line edit with a strip at its left for a glyph and a preview, letter-case conversion,
 * typed reads and writes, and a hint for the empty text. Glyph, preview and size changes go
 * through UpdateMargins and UpdateEditInfo, which move the text clear of the strip, a child
 * widget. Text changes from typing or code meet in textoCambiado, which fixes the case before
 * OnChange runs. TAlignEdit paints in layers over QLineEdit's own output: inner border, custom
 * painting, coloured frame, hint.
 */
#include "controls/edits/AlignEdit.h"

#include "foundation/widgets/UtilsTexto.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QWheelEvent>

#include <cmath>

namespace korvex {

namespace {

constexpr int kAnchoPreview = 20;

// Vertical centring is part of each result because QLineEdit::setAlignment replaces both
// directions at once.
Qt::Alignment alineacionQt(vcl::TAlignment a)
{
    switch (a) {
    case vcl::taRightJustify: return Qt::AlignRight | Qt::AlignVCenter;
    case vcl::taCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// The locale's short date and time form with a four-digit year (a two-digit one would read back a
// century off).
QString formatoFecha()
{
    QString f = QLocale().dateTimeFormat(QLocale::ShortFormat);
    // The test comes first because replacing yy inside yyyy would give eight letters; dd/MM/yy
    // becomes dd/MM/yyyy.
    if (!f.contains(QLatin1String("yyyy")))
        f.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return f;
}

} // namespace

// --- Margins.

void TDiagnosisEditMargins::setLeft(int32_t v)
{
    FLeft = v;
    if (FOwner)
        FOwner->UpdateMargins();
}

void TDiagnosisEditMargins::setRight(int32_t v)
{
    FRight = v;
    if (FOwner)
        FOwner->UpdateMargins();
}

// --- Theme services.

namespace Theme {

bool ThemesEnabled()
{
    return false;
}

void DrawThemedBackground(QWidget*, QPainter&, const QRect&, int32_t, int32_t, const QString&) {}

} // namespace Theme

// --- Info area.

TDiagnosisEditInfo::TDiagnosisEditInfo(TCustomAlignEdit* owner) : QWidget(owner), FOwner(owner)
{
    setObjectName(QStringLiteral("EditInfo"));
    setCursor(Qt::ArrowCursor);
    setVisible(false);
}

void TDiagnosisEditInfo::mousePressEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    FOwner->GlyphMouseDown(e->button(), e->modifiers(), p.x(), p.y());
    // Accepted so that the press does not go on to the edit, which would select all its text for a
    // click this far left.
    e->accept();
}

void TDiagnosisEditInfo::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), vcl::qcolor(FOwner->Color()));
    int x = 0;
    const QImage& g = FOwner->Glyph();
    if (!g.isNull()) {
        // Centred by height: a 16-pixel glyph in a 20-pixel strip starts at row 2, and one taller
        // than the strip is cut at both ends.
        p.drawImage(0, int(std::lround(height() / 2.0 - g.height() / 2.0)), g);
        x = g.width() + 2;
    }
    if (FOwner->ShowPreview()) {
        QRect r(x, 0, kAnchoPreview, height());
        if (FOwner->PreviewBorder()) {
            p.setPen(QColor(0x80, 0x80, 0x80));
            p.setBrush(Qt::NoBrush);
            p.drawRect(r.adjusted(0, 0, -1, -1));
            r.adjust(1, 1, -1, -1);
        }
        FOwner->DrawPreview(p, r);
    }
}

// --- The edit.

TCustomAlignEdit::TCustomAlignEdit(QWidget* parent) : QLineEdit(parent), FEditMargins(this)
{
    // Created before anything else runs, since aplicarColor and the resize and change handlers use
    // the strip without a null check.
    FEditInfo = new TDiagnosisEditInfo(this);
    resize(121, 20);
    setFocusPolicy(Qt::StrongFocus);
    aplicarColor();
    QLineEdit::setAlignment(alineacionQt(FAlignment));
    connect(this, &QLineEdit::textChanged, this, [this] { textoCambiado(); });
}

TCustomAlignEdit::~TCustomAlignEdit() = default;

void TCustomAlignEdit::setAlignment(vcl::TAlignment v)
{
    FAlignment = v;
    // The base call must stay qualified: the Qt::Alignment overload here comes back to this
    // method, and the two would call each other without end.
    QLineEdit::setAlignment(alineacionQt(v));
    update();
}

void TCustomAlignEdit::setAlignment(Qt::Alignment a)
{
    if (a & Qt::AlignRight)
        setAlignment(vcl::taRightJustify);
    else if (a & Qt::AlignHCenter)
        setAlignment(vcl::taCenter);
    else
        setAlignment(vcl::taLeftJustify);
}

void TCustomAlignEdit::setGlyph(const QImage& v)
{
    FGlyph = v;
    GlyphChanged();
}

void TCustomAlignEdit::GlyphChanged()
{
    if (!FGlyph.isNull()) {
        // The bottom-left pixel's colour is the transparent one.
        QImage g = FGlyph.convertToFormat(QImage::Format_ARGB32);
        // The key is compared without alpha, and matches become fully transparent. This expects a
        // fresh picture: in one already processed the corner reads as 0, so black pixels would
        // match as well.
        const QRgb clave = g.pixel(0, g.height() - 1);
        for (int y = 0; y < g.height(); ++y)
            for (int x = 0; x < g.width(); ++x)
                if ((g.pixel(x, y) & 0xFFFFFF) == (clave & 0xFFFFFF))
                    g.setPixel(x, y, 0);
        FGlyph = g;
    }
    UpdateMargins();
    UpdateEditInfo();
    update();
}

void TCustomAlignEdit::setPreviewBorder(bool v)
{
    FPreviewBorder = v;
    FEditInfo->update();
}

void TCustomAlignEdit::setShowPreview(bool v)
{
    FShowPreview = v;
    UpdateMargins();
    UpdateEditInfo();
    update();
}

void TCustomAlignEdit::setStyle(TStyleAlignEdit v)
{
    FStyle = v;
    // The two-colour frame is drawn in place of the standard border.
    setFrame(v != saeBorderColor);
    update();
}

void TCustomAlignEdit::setBorderColor(TColor v)
{
    FBorderColor = v;
    update();
}

void TCustomAlignEdit::setColor(TColor v)
{
    FColor = v;
    aplicarColor();
}

void TCustomAlignEdit::aplicarColor()
{
    QPalette pal = palette();
    pal.setColor(QPalette::Base, vcl::qcolor(FColor));
    pal.setColor(QPalette::Window, vcl::qcolor(FColor));
    setPalette(pal);
    // The strip fills itself from Color() and not from the palette, so it needs its own repaint.
    FEditInfo->update();
    update();
}

void TCustomAlignEdit::setEmptyTextFont(const QFont& v)
{
    FEmptyTextFont = v;
    update();
}

void TCustomAlignEdit::setEmptyText(const QString& v)
{
    FEmptyText = v;
    update();
}

void TCustomAlignEdit::setCharCase(TEditCharCase v)
{
    FCharCase = v;
    textoCambiado();
}

void TCustomAlignEdit::setBorderWidth(int32_t v)
{
    FBorderWidth = std::max(0, v);
    update();
}

void TCustomAlignEdit::textoCambiado()
{
    if (FCambiandoCaja)
        return;
    if (FCharCase != ecNormal) {
        const QString t = text();
        const QString c = FCharCase == ecUpperCase ? t.toUpper() : t.toLower();
        if (c != t) {
            // setText emits textChanged, which leads back here; the flag ends that inner call, so
            // OnChange runs once, with the converted text. setText also moves the cursor to the
            // end, hence the saved position: b typed into AC gives AbC with the cursor at 2, then
            // ABC, still at 2.
            FCambiandoCaja = true;
            const int cursor = cursorPosition();
            setText(c);
            setCursorPosition(cursor);
            FCambiandoCaja = false;
        }
    }
    if (OnChange)
        OnChange(this);
    // An empty edit shows its hint again.
    if (text().isEmpty())
        update();
}

// --- Typed reads and writes.

bool TCustomAlignEdit::AsBoolean() const
{
    const QString t = text().trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    // Any other text must be a number in the locale's form: 0 is false, 2 is true, and an empty
    // text throws.
    bool ok = false;
    const double n = QLocale().toDouble(t, &ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid boolean value").arg(text()));
    return n != 0;
}

QDateTime TCustomAlignEdit::AsDateTime() const
{
    const QLocale l;
    const QString t = text().trimmed();
    // First the format setAsDateTime writes, so its output reads back with the full year; then the
    // locale's own forms, and last a date alone, taken as midnight.
    if (const QDateTime d = l.toDateTime(t, formatoFecha()); d.isValid())
        return d;
    for (const QLocale::FormatType f : {QLocale::ShortFormat, QLocale::LongFormat}) {
        const QDateTime d = l.toDateTime(t, f);
        if (d.isValid())
            return d;
    }
    for (const QLocale::FormatType f : {QLocale::ShortFormat, QLocale::LongFormat}) {
        const QDate d = l.toDate(t, f);
        if (d.isValid())
            return QDateTime(d, QTime(0, 0));
    }
    throw EConvertError(QStringLiteral("'%1' is not a valid date and time").arg(text()));
}

double TCustomAlignEdit::AsFloat() const
{
    bool ok = false;
    const double v = QLocale().toDouble(text().trimmed(), &ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text()));
    return v;
}

int32_t TCustomAlignEdit::AsInteger() const
{
    bool ok = false;
    // Plain decimal digits without the locale's group separators, the form setAsInteger writes.
    // 2147483648 is beyond 32 bits and throws, as does an empty text.
    const int32_t v = text().trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text()));
    return v;
}

void TCustomAlignEdit::setAsBoolean(bool v)
{
    setText(v ? QStringLiteral("True") : QStringLiteral("False"));
}

void TCustomAlignEdit::setAsDateTime(const QDateTime& v)
{
    setText(QLocale().toString(v, formatoFecha()));
}

void TCustomAlignEdit::setAsFloat(double v)
{
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 is written as 0.3 where the
    // decimal sign is a point. A value needing more digits does not read back exactly.
    setText(QLocale().toString(v, 'g', 15));
}

void TCustomAlignEdit::setAsInteger(int32_t v)
{
    setText(QString::number(v));
}

// --- Glyph, preview and margins.

void TCustomAlignEdit::GetPreviewRect(QRect& r) const
{
    r = rect();
    if (!FGlyph.isNull())
        r.setLeft(r.left() + FGlyph.width() + 4);
    r.setRight(r.left() + kAnchoPreview - 1);
}

void TCustomAlignEdit::GlyphMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int32_t x, int32_t y)
{
    if (FGlyph.isNull())
        return;
    // Strip coordinates double as glyph coordinates because the glyph is drawn at x 0. With a
    // 16-pixel glyph, columns 0 to 15 count as a hit, over the strip's full height; the gap and
    // the preview do not.
    if (x >= 0 && x < FGlyph.width() && y >= 0 && y < FEditInfo->height() && OnGlyphClick)
        OnGlyphClick(this);
}

void TCustomAlignEdit::DrawPreview(QPainter&, const QRect& r)
{
    if (OnCustomPreviewDraw)
        OnCustomPreviewDraw(this, r);
}

void TCustomAlignEdit::AdjustMargins(int32_t& left, int32_t&) const
{
    // The doubling must come before the glyph is added. Left 2 with a preview gives 29, and a
    // 16-pixel glyph makes it 49, clear of the 40-pixel strip.
    if (FShowPreview)
        left = 2 * left + 25;
    if (!FGlyph.isNull())
        left += FGlyph.width() + 4;
}

void TCustomAlignEdit::UpdateMargins()
{
    // Worked out on copies: written back into FEditMargins, the additions would pile up at every
    // resize.
    int32_t izq = FEditMargins.Left();
    int32_t der = FEditMargins.Right();
    AdjustMargins(izq, der);
    setTextMargins(izq, 0, der, 0);
}

void TCustomAlignEdit::UpdateEditInfo()
{
    const int ancho = (FGlyph.isNull() ? 0 : FGlyph.width() + 4) + (FShowPreview ? kAnchoPreview : 0);
    FEditInfo->setGeometry(0, 0, ancho, height());
    FEditInfo->setVisible(FShowPreview || !FGlyph.isNull());
    FEditInfo->raise();
}

int32_t TCustomAlignEdit::bordeInfo() const
{
    return FEditInfo->isVisible() ? FEditInfo->x() + FEditInfo->width() : 0;
}

void TCustomAlignEdit::PressKey(QChar Key)
{
    // The key code is 0, so keyPressEvent goes by the text alone. sendEvent returns after
    // delivery, so the events can live on the stack.
    QKeyEvent pulsa(QEvent::KeyPress, 0, Qt::NoModifier, QString(Key));
    QCoreApplication::sendEvent(this, &pulsa);
    QKeyEvent suelta(QEvent::KeyRelease, 0, Qt::NoModifier, QString(Key));
    QCoreApplication::sendEvent(this, &suelta);
}

// --- Events.

void TCustomAlignEdit::keyPressEvent(QKeyEvent* e)
{
    QChar tecla;
    if (e->key() == Qt::Key_Backspace)
        tecla = QChar(8);
    else if (!e->text().isEmpty() && e->text().at(0).isPrint())
        tecla = e->text().at(0);
    if (!tecla.isNull() && OnKeyPress) {
        // A handler that clears the character swallows the key; another character put in its place
        // does not change what is typed, since the base class gets the original event.
        OnKeyPress(this, tecla);
        if (tecla.isNull()) {
            e->accept();
            return;
        }
    }
    // With every character taken, a typed one replaces the text (the edit's AutoSelect on entry).
    if (!tecla.isNull() && tecla != QChar(8) && maxLength() > 0 && text().size() >= maxLength() &&
        !hasSelectedText())
        selectAll();
    QLineEdit::keyPressEvent(e);
}

void TCustomAlignEdit::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    // Done after the base handler, which deals with the selection itself when the focus comes by
    // Tab.
    if (FAutoSelect)
        selectAll();
    if (FEditInfo->isVisible())
        FEditInfo->update();
    if (OnEnter)
        OnEnter(this);
    update();
}

void TCustomAlignEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    if (FEditInfo->isVisible())
        FEditInfo->update();
    update();
}

void TCustomAlignEdit::resizeEvent(QResizeEvent* e)
{
    QLineEdit::resizeEvent(e);
    UpdateMargins();
    UpdateEditInfo();
}

void TCustomAlignEdit::changeEvent(QEvent* e)
{
    QLineEdit::changeEvent(e);
    if (e->type() == QEvent::FontChange)
        UpdateMargins();
    if (e->type() == QEvent::EnabledChange)
        FEditInfo->update();
}

void TCustomAlignEdit::mousePressEvent(QMouseEvent* e)
{
    QLineEdit::mousePressEvent(e);
    // Runs after the base press handling, which places the cursor and would drop a selection made
    // earlier.
    if (e->position().x() <= bordeInfo() + 2)
        selectAll();
}

void TCustomAlignEdit::mouseMoveEvent(QMouseEvent* e)
{
    // The strip at the left edge shows the arrow (no reversed arrow is supplied).
    setCursor(e->position().x() <= bordeInfo() + 2 ? Qt::ArrowCursor : Qt::IBeamCursor);
    QLineEdit::mouseMoveEvent(e);
}

void TCustomAlignEdit::wheelEvent(QWheelEvent* event)
{
    // One notch is 120 units: 240 sends ruedaArriba twice, -120 sends ruedaAbajo once. Smaller
    // steps divide to 0 and are not added up, and the event is accepted all the same, so a
    // scrolling parent does not move.
    const int pasos = event->angleDelta().y() / 120;
    for (int i = 0; i < -pasos; ++i)
        emit ruedaAbajo();
    for (int i = 0; i < pasos; ++i)
        emit ruedaArriba();
    event->accept();
}

bool TCustomAlignEdit::event(QEvent* e)
{
    // The tab key stays in the edit when it wants tabs.
    if (e->type() == QEvent::KeyPress && FWantTabs) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
            // Taken before QWidget's handling moves the focus. The key ends here: keyPressEvent
            // and OnKeyPress do not see it.
            e->accept();
            return true;
        }
    }
    return QLineEdit::event(e);
}

// --- TAlignEdit.

TAlignEdit::TAlignEdit(QWidget* parent) : TCustomAlignEdit(parent) {}

bool TAlignEdit::muestraHint() const
{
    return text().isEmpty() && !FEmptyText.isEmpty() && !hasFocus();
}

QRect TAlignEdit::rectanguloHint() const
{
    const int alto = TUtilsTexto::altoTexto(FEmptyTextFont);
    // Both corners are inclusive: an edit 121 wide and 20 high with a text height of 14 gives
    // columns 3 to 117 from row 2 down.
    return QRect(QPoint(3, (height() - alto) / 2 - 1), QPoint(width() - 3 - 1, height() - 1));
}

QString TAlignEdit::textoHint() const
{
    return TUtilsTexto::recortarTextoAncho(FEmptyTextFont, rectanguloHint().width(), FEmptyText);
}

void TAlignEdit::DrawBorder(QPainter& p)
{
    if (FStyle == saeOS && Theme::ThemesEnabled()) {
        Theme::DrawThemedBackground(this, p, rect(), 1, 0, QStringLiteral("edit"));
        return;
    }
    if (FStyle == saeBorderColor) {
        p.setBrush(Qt::NoBrush);
        p.setPen(vcl::qcolor(FBorderColor));
        p.drawRect(QRect(0, 0, width(), height()).adjusted(0, 0, -1, -1));
        p.setPen(vcl::qcolor(FColor));
        p.drawRect(QRect(1, 1, width() - 2, height() - 2).adjusted(0, 0, -1, -1));
    }
}

void TAlignEdit::paintEvent(QPaintEvent* e)
{
    // The standard painting first: its frame is the standard border of the themed and plain styles.
    QLineEdit::paintEvent(e);
    QPainter p(this);
    if (FBorderWidth > 0) {
        QRect r = rect().adjusted(1, 1, -1, -1);
        p.setBrush(Qt::NoBrush);
        p.setPen(vcl::qcolor(FColor));
        for (int i = 0; i < FBorderWidth; ++i) {
            // Rings start two pixels in: a width of 2 covers the pixels at offsets 2 and 3 from
            // each edge, painted over what QLineEdit drew there.
            r.adjust(1, 1, -1, -1);
            p.drawRect(r.adjusted(0, 0, -1, -1));
        }
    }
    if (!DefaultPaint())
        CustomPaint(p);
    if (FStyle == saeBorderColor)
        DrawBorder(p);
    if (muestraHint()) {
        const QRect r = rectanguloHint();
        p.setFont(FEmptyTextFont);
        p.setPen(palette().color(QPalette::PlaceholderText));
        const QString t = textoHint();
        switch (FAlignment) {
        case vcl::taRightJustify:
            p.drawText(QRect(r.left(), r.top(), width() - 4 - r.left(), r.height()), Qt::AlignRight | Qt::AlignTop, t);
            break;
        case vcl::taCenter: p.drawText(r, Qt::AlignHCenter | Qt::AlignTop, t); break;
        default: p.drawText(QRect(4, r.top(), r.right() - 4 + 1, r.height()), Qt::AlignLeft | Qt::AlignTop, t); break;
        }
    }
}

} // namespace korvex
