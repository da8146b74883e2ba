// The aligned edit: its text's alignment and its three border styles on the picture it paints, the hint
// while it is empty and unfocused in its own font, the glyph's click, the margins widened by the glyph and
// the preview box, and the typed reads and writes under a comma-decimal locale.
#include "controls/edits/AlignEdit.h"

#include "foundation/widgets/UtilsTexto.h"

#include <QLocale>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

using namespace korvex;

namespace {

// Fills the image with white before rendering, since a new QImage holds undefined pixels and
// whatever the widget leaves unpainted must compare equal between two pictures. The checks on
// alignment, borders and hint all work on the image returned here, either by reading single pixels
// or by comparing whole pictures. The typed reads, margins and key presses are checked through the
// edit's own methods instead.
QImage pintar(QWidget& w)
{
    QImage img(w.size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    w.render(&img);
    return img;
}

// The columns holding dark (text) pixels, rows 3 to height - 4.
std::pair<int, int> columnasOscuras(const QImage& img)
{
    // These start values make an image without dark pixels return its width and -1, a reversed
    // pair that the caller can tell from a real range.
    int minimo = img.width(), maximo = -1;
    // Skipping three pixels on each side keeps a dark border from being counted as text.
    for (int y = 3; y < img.height() - 3; ++y)
        for (int x = 3; x < img.width() - 3; ++x)
            if (qGray(img.pixel(x, y)) < 100) {
                minimo = std::min(minimo, x);
                maximo = std::max(maximo, x);
            }
    return {minimo, maximo};
}

// The result is a TColor, which has red in its low byte: a red pixel gives 0x0000FF and a yellow
// one 0x00FFFF.
TColor colorEn(const QImage& img, int x, int y)
{
    return vcl::colorDe(img.pixel(x, y));
}

} // namespace

TEST(AlignEdit, TheTextStandsWhereTheAlignmentSays)
{
    struct Caso {
        vcl::TAlignment alineacion;
        const char* nombre;
    };
    for (const Caso c : {Caso{vcl::taLeftJustify, "left"}, Caso{vcl::taRightJustify, "right"},
                         Caso{vcl::taCenter, "centre"}}) {
        TAlignEdit e;
        e.resize(240, 24);
        e.setColor(vcl::clWhite);
        e.setText(QStringLiteral("MMMM"));
        e.setAlignment(c.alineacion);
        const auto [izq, der] = columnasOscuras(pintar(e));
        // Fails when no text was painted, because the empty range comes back as 240 and -1. The
        // positions below would mean nothing then.
        ASSERT_GE(der, izq) << c.nombre;
        const int centro = (izq + der) / 2;
        switch (c.alineacion) {
        // The limits leave room for border, padding and font differences: text on the left starts
        // before column 12, on the right it ends after 228, and centred its middle lies between
        // 114 and 126.
        case vcl::taLeftJustify: EXPECT_LT(izq, 12) << c.nombre; break;
        case vcl::taRightJustify: EXPECT_GT(der, 240 - 12) << c.nombre; break;
        default: EXPECT_NEAR(centro, 120, 6) << c.nombre; break;
        }
    }
}

TEST(AlignEdit, TheThreeBorderStyles)
{
    // Each call builds a new edit that differs in its style alone, so a difference between two
    // pictures comes from the style.
    auto dibujo = [](TStyleAlignEdit estilo) {
        TAlignEdit e;
        e.resize(60, 24);
        e.setColor(0x00FFFF); // yellow
        e.setBorderColor(0x0000FF); // red
        e.setStyle(estilo);
        return pintar(e);
    };
    const QImage marco = dibujo(saeBorderColor);
    // The outer ring in the border colour, the ring inside it in the edit's colour.
    for (const QPoint p : {QPoint(0, 0), QPoint(59, 0), QPoint(0, 23), QPoint(59, 23), QPoint(30, 0), QPoint(0, 12)})
        EXPECT_EQ(colorEn(marco, p.x(), p.y()), TColor(0x0000FF)) << p.x() << "," << p.y();
    for (const QPoint p : {QPoint(1, 1), QPoint(58, 22), QPoint(30, 1), QPoint(1, 12)})
        EXPECT_EQ(colorEn(marco, p.x(), p.y()), TColor(0x00FFFF)) << p.x() << "," << p.y();
    // Without theme services the themed style is the standard border, the same as the plain style's, and
    // neither paints the border colour.
    const QImage os = dibujo(saeOS);
    const QImage plano = dibujo(saeDraw);
    EXPECT_EQ(os, plano);
    EXPECT_NE(colorEn(os, 0, 0), TColor(0x0000FF));
    EXPECT_NE(os, marco);
    // The equality of the themed and plain pictures above is expected for this state, with themes
    // off.
    EXPECT_FALSE(Theme::ThemesEnabled());
}

TEST(AlignEdit, TheHintShowsOnlyWhileEmptyAndUnfocusedInItsOwnFont)
{
    QWidget ventana;
    ventana.resize(300, 80);
    auto* e = new TAlignEdit(&ventana);
    // A second edit is needed to take the focus away from the first. Both belong to the window,
    // which deletes them.
    auto* otro = new TAlignEdit(&ventana);
    e->setGeometry(10, 10, 200, 30);
    otro->setGeometry(10, 45, 200, 30);
    e->setColor(vcl::clWhite);
    QFont grande(QStringLiteral("Arial"));
    grande.setPixelSize(20);
    grande.setItalic(true);
    e->setEmptyTextFont(grande);
    e->setEmptyText(QStringLiteral("Search"));
    ventana.show();
    ventana.activateWindow();
    // Keyboard focus needs an active window, so the test stops here if the window does not become
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    otro->setFocus();
    QCoreApplication::processEvents();

    const int alto = TUtilsTexto::altoTexto(grande);
    EXPECT_TRUE(e->muestraHint());
    // QRect built from two points includes both corners: columns 3 to 196 are 194 pixels, the
    // edit's 200 less 6. A text height of 22, for example, would put the top at (30 - 22) / 2 - 1
    // = 3.
    EXPECT_EQ(e->rectanguloHint(), QRect(QPoint(3, (30 - alto) / 2 - 1), QPoint(196, 29)));
    const QImage conHint = pintar(*e);
    // Focus and text stay as they were, so the two pictures can differ by the hint alone.
    e->setEmptyText(QString());
    const QImage sinHint = pintar(*e);
    EXPECT_NE(conHint, sinHint);
    e->setEmptyText(QStringLiteral("Search"));

    e->setText(QStringLiteral("x"));
    EXPECT_FALSE(e->muestraHint());
    e->clear();
    EXPECT_TRUE(e->muestraHint());
    e->setFocus();
    QCoreApplication::processEvents();
    // Without real focus the next expectation would fail for a reason unrelated to the hint.
    ASSERT_TRUE(e->hasFocus());
    EXPECT_FALSE(e->muestraHint());
    otro->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(e->muestraHint());

    // A hint wider than the edit less 6 pixels is cut with "...", in the hint's font.
    e->setEmptyText(QString(60, QLatin1Char('W')));
    const QString cortado = e->textoHint();
    EXPECT_TRUE(cortado.endsWith(QLatin1String("..."))) << cortado.toStdString();
    EXPECT_LE(TUtilsTexto::anchoTexto(grande, cortado), 194);
    EXPECT_EQ(cortado, TUtilsTexto::recortarTextoAncho(grande, 194, QString(60, QLatin1Char('W'))));
}

TEST(AlignEdit, OneGlyphClickPerPressOnTheGlyphAndNoneBesideIt)
{
    TAlignEdit e;
    e.resize(150, 24);
    QImage glifo(16, 16, QImage::Format_RGB32);
    glifo.fill(Qt::blue);
    e.setGlyph(glifo);
    e.setShowPreview(true);
    int clics = 0;
    e.OnGlyphClick = [&](QObject* s) {
        // The sender is the edit, although the press lands on its inner info widget.
        EXPECT_EQ(s, &e);
        ++clics;
    };
    int previews = 0;
    QRect preview;
    e.OnCustomPreviewDraw = [&](TCustomAlignEdit*, const QRect& r) {
        ++previews;
        preview = r;
    };
    TDiagnosisEditInfo* info = e.EditInfo();
    // The edit is never shown, so isVisible() would be false here; isVisibleTo() tells whether the
    // child would appear along with its parent.
    ASSERT_TRUE(info->isVisibleTo(&e));
    // The width of 40 is 20 for the glyph plus 20 for the preview box.
    EXPECT_EQ(info->geometry(), QRect(0, 0, 40, 24));
    QTest::mousePress(info, Qt::LeftButton, {}, QPoint(4, 8));
    EXPECT_EQ(clics, 1);
    QTest::mousePress(info, Qt::LeftButton, {}, QPoint(15, 20));
    EXPECT_EQ(clics, 2);
    // In the preview box, beside the glyph.
    QTest::mousePress(info, Qt::LeftButton, {}, QPoint(25, 8));
    EXPECT_EQ(clics, 2);
    // The preview box is drawn with its inner rectangle (framed in grey).
    pintar(e);
    // How often the box is repainted is left open; one call is enough to deliver the rectangle.
    EXPECT_GE(previews, 1);
    EXPECT_EQ(preview, QRect(19, 1, 18, 22));

    // Without a glyph a press raises nothing.
    TAlignEdit vacio;
    int ninguno = 0;
    vacio.OnGlyphClick = [&](QObject*) { ++ninguno; };
    // The preview keeps the info widget in use, so the missing glyph is what stops the click.
    vacio.setShowPreview(true);
    QTest::mousePress(vacio.EditInfo(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(ninguno, 0);
}

TEST(AlignEdit, TheLeftMarginWidensForTheGlyphAndThePreviewBox)
{
    QImage glifo(16, 16, QImage::Format_RGB32);
    glifo.fill(Qt::red);
    struct Caso {
        bool preview;
        int margen;
        bool conGlifo;
        int izquierdo;
        int anchoInfo;
        bool infoVisible;
    };
    // The glyph adds 20 to the left margin. The preview adds 25 plus the margin once more: with
    // margin 10 the result is 10 + 25 + 10 = 45, not 35. The info widget is 20 wide for each of
    // the two that is present.
    for (const Caso c : {Caso{false, 0, false, 0, 0, false}, Caso{true, 0, false, 25, 20, true},
                         Caso{true, 10, false, 45, 20, true}, Caso{false, 0, true, 20, 20, true},
                         Caso{false, 7, true, 27, 20, true}, Caso{true, 0, true, 45, 40, true}}) {
        TAlignEdit e;
        e.resize(150, 24);
        e.EditMargins().setLeft(c.margen);
        e.EditMargins().setRight(3);
        e.setShowPreview(c.preview);
        if (c.conGlifo)
            e.setGlyph(glifo);
        // Names the failing case as preview/margin/glyph, for example "1/10/0".
        const std::string caso = std::to_string(c.preview) + "/" + std::to_string(c.margen) + "/" +
                                 std::to_string(c.conGlifo);
        EXPECT_EQ(e.margenIzquierdo(), c.izquierdo) << caso;
        EXPECT_EQ(e.margenDerecho(), 3) << caso;
        EXPECT_EQ(e.EditInfo()->width(), c.anchoInfo) << caso;
        EXPECT_EQ(e.EditInfo()->isVisibleTo(&e), c.infoVisible) << caso;
    }
}

TEST(AlignEdit, TypedReadsAndWritesUnderTheLocale)
{
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    // The default locale is shared by the whole process, so a destructor puts it back even if an
    // exception ends the test early; otherwise later tests would run with the decimal comma.
    struct Restaurar {
        QLocale l;
        ~Restaurar() { QLocale::setDefault(l); }
    } restaurar{antes};

    TAlignEdit e;
    e.setText(QStringLiteral("1,5"));
    EXPECT_DOUBLE_EQ(e.AsFloat(), 1.5);
    e.setAsFloat(2.25);
    EXPECT_EQ(e.text(), QStringLiteral("2,25"));
    e.setAsInteger(42);
    EXPECT_EQ(e.text(), QStringLiteral("42"));
    EXPECT_EQ(e.AsInteger(), 42);
    e.setAsBoolean(true);
    EXPECT_EQ(e.text(), QStringLiteral("True"));
    EXPECT_TRUE(e.AsBoolean());
    e.setText(QStringLiteral("0"));
    EXPECT_FALSE(e.AsBoolean());
    const QDateTime momento(QDate(2026, 3, 14), QTime(9, 26));
    e.setAsDateTime(momento);
    // Checks the round trip, not the format: the text in between is printed on failure but not
    // compared.
    EXPECT_EQ(e.AsDateTime(), momento) << e.text().toStdString();

    // A text of another kind raises the conversion error and stays as it was.
    struct Lectura {
        const char* texto;
        std::function<void()> leer;
    };
    // The lambdas hold the edit by reference and read it when called, after the loop has set the
    // text. "1,5" appears as an integer read because it is a valid float in this locale and must
    // still be refused there.
    for (const Lectura& l : {Lectura{"1.5x", [&] { (void)e.AsFloat(); }}, Lectura{"abc", [&] { (void)e.AsInteger(); }},
                             Lectura{"1,5", [&] { (void)e.AsInteger(); }}, Lectura{"maybe", [&] { (void)e.AsBoolean(); }},
                             Lectura{"not a date", [&] { (void)e.AsDateTime(); }}}) {
        e.setText(QLatin1String(l.texto));
        EXPECT_THROW(l.leer(), EConvertError) << l.texto;
        EXPECT_EQ(e.text(), QLatin1String(l.texto));
    }
}

TEST(AlignEdit, UpperCaseOneCharacterBoxAndPressKey)
{
    TAlignEdit e;
    e.setCharCase(ecUpperCase);
    e.setMaxLength(1);
    QList<QChar> vistas;
    // The character comes by reference, so the handler can replace it; setting it to a null QChar
    // swallows the key. It is recorded before that change, so '#' is in the list too.
    e.OnKeyPress = [&](TCustomAlignEdit*, QChar& k) {
        vistas << k;
        if (k == QLatin1Char('#'))
            k = QChar();
    };
    e.PressKey(QLatin1Char('a'));
    EXPECT_EQ(e.text(), QStringLiteral("A"));
    // A further character replaces the one held.
    e.PressKey(QLatin1Char('b'));
    EXPECT_EQ(e.text(), QStringLiteral("B"));
    // A swallowed character never reaches the text.
    e.PressKey(QLatin1Char('#'));
    EXPECT_EQ(e.text(), QStringLiteral("B"));
    // The handler sees the characters as typed: 'a' arrives in lower case although the text ends
    // up as "A".
    EXPECT_EQ(vistas, (QList<QChar>{QLatin1Char('a'), QLatin1Char('b'), QLatin1Char('#')}));
}
