// The rich-text writers: formatting codes and write modes, the inline markers, RTF content read by the
// bounded reader, documents of runs and pictures, and texts with markup shown as they are.
#include "ApoyoGrids.h"

#include "controls/richtext/LectorRTF.h"
#include "controls/richtext/Unit_FormatoTexto.h"
#include "controls/richtext/Unit_RxFormatoTexto.h"
#include "foundation/utils/Unit_Utils.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFragment>

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::test;

namespace {

// What the editor shows of one run: its text and effective format.
struct Tramo {
    QString texto;
    bool negrita = false, cursiva = false, subrayado = false;
    double puntos = 0;
    QString fuente;
    QRgb color = 0;
    bool imagen = false;
};

struct Linea {
    QString texto;
    Qt::Alignment alineacion;
    std::vector<Tramo> runs;
};

// The editor's paragraphs with their effective alignment and the effective formats of their runs (a
// format left unset takes the control's font, colour and alignment).
std::vector<Linea> leerEditor(const QTextEdit& e)
{
    std::vector<Linea> r;
    const QTextDocument* d = e.document();
    const QFont df = d->defaultFont();
    for (QTextBlock b = d->begin(); b.isValid(); b = b.next()) {
        Linea l;
        l.texto = b.text();
        const QTextBlockFormat bf = b.blockFormat();
        l.alineacion = bf.hasProperty(QTextFormat::BlockAlignment) ? bf.alignment() : d->defaultTextOption().alignment();
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat cf = f.charFormat();
            Tramo run;
            run.texto = f.text();
            run.imagen = cf.isImageFormat();
            run.negrita = cf.hasProperty(QTextFormat::FontWeight) ? cf.fontWeight() >= QFont::Bold : df.bold();
            run.cursiva = cf.hasProperty(QTextFormat::FontItalic) ? cf.fontItalic() : df.italic();
            run.subrayado = cf.hasProperty(QTextFormat::FontUnderline) || cf.hasProperty(QTextFormat::TextUnderlineStyle)
                                ? cf.fontUnderline()
                                : df.underline();
            run.puntos = cf.hasProperty(QTextFormat::FontPointSize) ? cf.fontPointSize() : df.pointSizeF();
            run.fuente = cf.hasProperty(QTextFormat::FontFamilies) ? cf.fontFamilies().toStringList().value(0)
                                                                    : df.families().value(0, df.family());
            run.color = (cf.hasProperty(QTextFormat::ForegroundBrush) ? cf.foreground().color()
                                                                      : e.palette().color(QPalette::Text))
                            .rgb();
            l.runs.push_back(run);
        }
        r.push_back(l);
    }
    return r;
}

QString textoEditor(const QTextEdit& e)
{
    return e.document()->toPlainText();
}

constexpr QRgb kRojo = 0xFFFF0000, kNegro = 0xFF000000, kBlanco = 0xFFFFFFFF;

} // namespace

TEST(FormatoTexto, NegritaYSubrayadoEnAmbosModos)
{
    for (int modo : {0, 1}) {
        SCOPED_TRACE(modo);
        QTextEdit e;
        TFormatoTexto f;
        f.establecerEditor(&e);
        f.escribirTexto("Aviso", "Arial", true, true, 4, 12, 3, modo);
        const auto l = leerEditor(e);
        ASSERT_EQ(l.size(), 1u);
        ASSERT_EQ(l[0].runs.size(), 1u);
        const Tramo& r = l[0].runs[0];
        EXPECT_EQ(r.texto, "Aviso");
        EXPECT_TRUE(r.negrita);
        EXPECT_TRUE(r.subrayado);
        EXPECT_FALSE(r.cursiva);
        EXPECT_EQ(r.puntos, 12);
        EXPECT_EQ(r.fuente, "Arial");
        EXPECT_EQ(r.color, kRojo);
    }
}

TEST(FormatoTexto, AnadirUnaLineaPorLlamadaConSuFormato)
{
    QTextEdit e;
    TFormatoTexto f;
    f.establecerEditor(&e);
    f.escribirTexto("uno", "Arial", true, false, 1, 14, 3, 1);
    f.escribirTexto("dos", "Arial", false, true, 2, 10, 2, 1);
    f.escribirTexto("tres", "Arial", false, false, 4, 10, 0, 1);
    const auto l = leerEditor(e);
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0].texto, "uno");
    EXPECT_TRUE(l[0].runs[0].negrita);
    EXPECT_FALSE(l[0].runs[0].subrayado);
    EXPECT_EQ(l[0].runs[0].puntos, 14);
    EXPECT_EQ(l[0].runs[0].color, kRojo);
    EXPECT_EQ(l[0].alineacion, Qt::AlignHCenter);
    EXPECT_EQ(l[1].texto, "dos");
    EXPECT_FALSE(l[1].runs[0].negrita);
    EXPECT_TRUE(l[1].runs[0].subrayado);
    EXPECT_EQ(l[1].runs[0].color, kNegro);
    EXPECT_EQ(l[1].alineacion, Qt::AlignRight);
    // Colour code 0 and alignment code 4 keep what was there: black, and the alignment of the line
    // before (a new line takes over the paragraph format).
    EXPECT_EQ(l[2].runs[0].color, kNegro);
    EXPECT_EQ(l[2].alineacion, Qt::AlignRight);
}

TEST(FormatoTexto, ReemplazarReformateaTodo)
{
    QTextEdit e;
    TFormatoTexto f;
    f.establecerEditor(&e);
    f.escribirTexto("uno", "Arial", false, false, 3, 10, 2, 1);
    f.escribirTexto("dos", "Arial", false, false, 3, 10, 2, 1);
    f.escribirTexto("nuevo\r\ntexto", "Tahoma", true, false, 1, 16, 3, 0);
    const auto l = leerEditor(e);
    ASSERT_EQ(l.size(), 2u);
    for (const Linea& x : l) {
        EXPECT_EQ(x.alineacion, Qt::AlignHCenter);
        ASSERT_EQ(x.runs.size(), 1u);
        EXPECT_TRUE(x.runs[0].negrita);
        EXPECT_EQ(x.runs[0].puntos, 16);
        EXPECT_EQ(x.runs[0].fuente, "Tahoma");
        EXPECT_EQ(x.runs[0].color, kRojo);
    }
    EXPECT_EQ(textoEditor(e), "nuevo\ntexto");
    EXPECT_EQ(f.getFormaEscribir(), 0);
}

TEST(FormatoTexto, CodigosDeColorYAlineacion)
{
    struct Caso {
        int codigoColor;
        QRgb color;
        int codigoAlineacion;
        Qt::Alignment alineacion;
    };
    // Before each case: red and right-aligned; codes outside 1..3 / 1..4 keep them.
    const std::vector<Caso> casos = {
        {1, 0xFF332211, 1, Qt::AlignHCenter}, {2, kNegro, 2, Qt::AlignRight}, {3, kRojo, 3, Qt::AlignLeft},
        {4, kBlanco, 4, Qt::AlignRight},      {0, kRojo, 0, Qt::AlignRight},  {5, kRojo, 5, Qt::AlignRight},
        {-1, kRojo, 9, Qt::AlignRight},
    };
    for (int modo : {0, 1})
        for (const Caso& k : casos) {
            SCOPED_TRACE(testing::Message() << "modo " << modo << " color " << k.codigoColor << " alineacion "
                                            << k.codigoAlineacion);
            QTextEdit e;
            TFormatoTexto f;
            f.establecerEditor(&e);
            f.setColorFuente(0x00112233);
            f.escribirTexto("antes", "Arial", false, false, 2, 10, 3, modo);
            f.escribirTexto("texto", "Arial", false, false, k.codigoAlineacion, 10, k.codigoColor, modo);
            const auto l = leerEditor(e);
            EXPECT_EQ(l.back().texto, "texto");
            EXPECT_EQ(l.back().runs[0].color, k.color);
            EXPECT_EQ(l.back().alineacion, k.alineacion);
        }
}

TEST(FormatoTexto, EscribirTextoColorTomaElColor)
{
    QTextEdit e;
    TFormatoTexto f;
    f.establecerEditor(&e);
    f.escribirTextoColor("azul", "Arial", false, false, 3, 10, 0x00FF0000, 1);
    EXPECT_EQ(leerEditor(e)[0].runs[0].color, 0xFF0000FFu);
}

TEST(FormatoTexto, MarcadoEnElTextoSeMuestraTalCual)
{
    const QStringList textos = {"<b>hola</b> &amp; <img src=\"x.png\">", "{\\rtf1\\ansi \\b negrita\\b0}",
                                "\\b no es negrita\\b0 ni \\ul subrayado", "<html><body>x</body></html>"};
    for (const QString& t : textos) {
        SCOPED_TRACE(t.toStdString());
        for (int modo : {0, 1}) {
            QTextEdit e;
            TFormatoTexto f;
            f.establecerEditor(&e);
            f.escribirTexto(t, "Arial", false, false, 3, 10, 2, modo);
            EXPECT_EQ(textoEditor(e), t);
            for (const Tramo& r : leerEditor(e)[0].runs)
                EXPECT_FALSE(r.negrita || r.subrayado || r.imagen);
            QTextEdit e2;
            f.establecerEditor(&e2);
            f.escribirTextoColor(t, "Arial", false, false, 3, 10, 0x000000, modo);
            EXPECT_EQ(textoEditor(e2), t);
            QTextEdit e3;
            TRxFormatoTexto rx([] { return std::optional<TColor>(0x00800000); });
            rx.establecerEditor(&e3);
            rx.escribirTexto(t, "Arial", false, false, 3, 10, 1, modo);
            EXPECT_EQ(textoEditor(e3), t);
            EXPECT_EQ(leerEditor(e3)[0].runs[0].color, 0xFF000080u); // colour code 1: the template's dark blue
        }
    }
}

TEST(FormatoTexto, MarcadoresEnTextoPlano)
{
    struct Caso {
        QString entrada;
        QString texto;
        std::vector<std::tuple<QString, bool, bool, bool>> runs; // text, bold, italic, underline
    };
    const std::vector<Caso> casos = {
        {"Pulse \\b F10\\b0  para seguir", "Pulse F10 para seguir",
         {{"Pulse ", false, false, false}, {"F10", true, false, false}, {" para seguir", false, false, false}}},
        {"\\i cursiva\\i0 y \\ul raya\\ulnone fin", "cursivay rayafin",
         {{"cursiva", false, true, false}, {"y ", false, false, false}, {"raya", false, false, true},
          {"fin", false, false, false}}},
        // Anything that is not one of the six markers is text.
        {"\\bold \\b1 \\par {x} \\", "\\bold \\b1 \\par {x} \\",
         {{"\\bold \\b1 \\par {x} \\", false, false, false}}},
        {"\\b,x\\b0.", ",x.", {{",x", true, false, false}, {".", false, false, false}}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.entrada.toStdString());
        QTextEdit e;
        TFormatoTexto f;
        f.establecerEditor(&e);
        f.escribirTextoRTFColor(k.entrada, "Arial", 11, 0x00008000);
        EXPECT_EQ(textoEditor(e), k.texto);
        const auto l = leerEditor(e);
        ASSERT_EQ(l.size(), 1u);
        ASSERT_EQ(l[0].runs.size(), k.runs.size());
        for (size_t i = 0; i < k.runs.size(); ++i) {
            const auto& [t, n, c, s] = k.runs[i];
            EXPECT_EQ(l[0].runs[i].texto, t);
            EXPECT_EQ(l[0].runs[i].negrita, n) << i;
            EXPECT_EQ(l[0].runs[i].cursiva, c) << i;
            EXPECT_EQ(l[0].runs[i].subrayado, s) << i;
            EXPECT_EQ(l[0].runs[i].color, 0xFF008000u);
            EXPECT_EQ(l[0].runs[i].puntos, 11);
        }
    }
    // The same through the help writer.
    QTextEdit e;
    TRxFormatoTexto rx([] { return std::nullopt; });
    rx.establecerEditor(&e);
    rx.escribirTextoRTFColor("a \\b b\\b0  c", "Arial", 11, 0x000000);
    EXPECT_EQ(textoEditor(e), "a b c");
    EXPECT_TRUE(leerEditor(e)[0].runs[1].negrita);
}

TEST(FormatoTexto, RTFDelContenido)
{
    const QString rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f1\\fswiss "
                        "Tahoma;}}{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
                        "{\\*\\generator Riched20 10.0;}\\viewkind4\\uc1\\pard\\qc\\f0\\fs28 Hola \\b negrita\\b0  "
                        "\\cf1 rojo\\cf0\\par\r\n\\pard\\ql\\f1\\fs20\\i cursiva\\i0  \\'e9\\u8364?\\ul x\\ulnone\\par\n"
                        "{\\b grupo}fuera\\line otra\\tab t}";
    QTextEdit e;
    TFormatoTexto f;
    f.establecerEditor(&e);
    f.escribirTexto("antes", "Arial", false, false, 3, 10, 2, 0);
    f.escribirTextoRTF(rtf, "Arial", 10, 2);
    // Each line break of the content became a paragraph mark of its own: "\par" followed by CR LF or LF
    // gives an empty paragraph after it.
    const auto todo = leerEditor(e);
    ASSERT_EQ(todo.size(), 5u);
    EXPECT_EQ(todo[1].texto, "");
    EXPECT_EQ(todo[3].texto, "");
    const std::vector<Linea> l = {todo[0], todo[2], todo[4]};
    EXPECT_EQ(l[0].texto, "Hola negrita rojo");
    EXPECT_EQ(l[0].alineacion, Qt::AlignHCenter);
    ASSERT_EQ(l[0].runs.size(), 4u);
    EXPECT_EQ(l[0].runs[0].puntos, 14);
    EXPECT_FALSE(l[0].runs[0].negrita);
    EXPECT_TRUE(l[0].runs[1].negrita);
    EXPECT_EQ(l[0].runs[3].texto, "rojo");
    EXPECT_EQ(l[0].runs[3].color, kRojo);
    EXPECT_EQ(l[0].runs[3].fuente, "Arial");
    EXPECT_EQ(l[1].texto, QString::fromUtf8("cursiva é€x"));
    EXPECT_EQ(l[1].alineacion, Qt::AlignLeft);
    EXPECT_TRUE(l[1].runs[0].cursiva);
    EXPECT_EQ(l[1].runs[0].fuente, "Tahoma");
    EXPECT_EQ(l[1].runs[0].puntos, 10);
    EXPECT_TRUE(l[1].runs.back().subrayado);
    EXPECT_EQ(l[2].texto, QString("grupofuera") + QChar::LineSeparator + "otra\tt");
    EXPECT_TRUE(l[2].runs[0].negrita);
    EXPECT_FALSE(l[2].runs[1].negrita); // the group's bold ends with the group
    // The write mode is the one of the call before.
    EXPECT_EQ(f.getFormaEscribir(), 0);
}

TEST(FormatoTexto, RTFConImagen)
{
    QImage img(5, 3, QImage::Format_RGB32);
    img.fill(0xFF0000FF);
    img.setPixel(0, 0, 0xFFFF0000);
    QString hex = TUtils::bitmapARTF(img);
    // The writer's picture group: "{\pict\dibitmap " ... " BITMAPF}" without the end marker.
    hex.replace(" BITMAPF}", "}");
    const TDocumentoRTF d = TLectorRTF::leer("{\\rtf1 antes " + hex + " despues}");
    ASSERT_EQ(d.parrafos.size(), 1u);
    ASSERT_EQ(d.parrafos[0].tramos.size(), 3u);
    EXPECT_EQ(d.parrafos[0].tramos[0].texto, "antes ");
    const QImage& leida = d.parrafos[0].tramos[1].imagen;
    ASSERT_FALSE(leida.isNull());
    EXPECT_EQ(leida.size(), QSize(5, 3));
    EXPECT_EQ(leida.pixel(0, 0) | 0xFF000000u, 0xFFFF0000u);
    EXPECT_EQ(leida.pixel(4, 2) | 0xFF000000u, 0xFF0000FFu);
    EXPECT_EQ(d.parrafos[0].tramos[2].texto, " despues");
}

TEST(FormatoTexto, LoQueElLectorNoConoceEsTexto)
{
    struct Caso {
        QString entrada;
        QString texto;
    };
    const std::vector<Caso> casos = {
        {"{\\rtf1 a\\objdata b}", "a\\objdata b"},
        {"{\\rtf1 {\\object\\objemb x}}", "\\object\\objemb x"},
        {"hola {\\b x} \\par", "hola {\\b x} \\par"}, // not RTF: plain text
        {"{\\rtf1 uno} dos", "uno dos"},             // after the document's group: text
        {"{\\rtf1 a}}", "a}"},
        {"{\\rtf1 \\'zz\\'4", "\\'zz\\'4"},
        {"{\\rtf1 x\\", "x\\"},
        {"{\\rtf1 \\b12345678901 y}", "\\b12345678901 y"},
        {"{\\rtf1 \\" + QString(40, u'a') + " z}", "\\" + QString(40, u'a') + " z"},
        {"{\\rtf1 \\u-4064?\\u55357?\\u0?k}", QString(QChar(0xF020)) + QChar(0xFFFD) + QChar(0xFFFD) + "k"},
        {"{\\rtf1 {\\*\\unknown secreto}visible}", "visible"},
        {"{\\rtf1 {\\pict\\wmetafile8 0102ab}ok}", "ok"},
        {"{\\rtf1 {\\pict\\dibitmap0 28000000ffff}ok}", "ok"},
        {"{\\rtf1 {\\pict\\pngblip 89504e47}ok}", "ok"},
        {"{\\rtf1 \\fs99999 grande\\fs-4 n}", "granden"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.entrada.toStdString());
        EXPECT_EQ(TLectorRTF::leer(k.entrada).textoPlano(), k.texto);
    }
}

TEST(FormatoTexto, RTFHostilTerminaEnTexto)
{
    // Deep nesting: formats of the groups past the limit are those of the deepest kept group.
    QString hondo = "{\\rtf1 ";
    for (int i = 0; i < 100000; ++i)
        hondo += "{\\b ";
    hondo += "x";
    hondo += QString(100000, u'}');
    hondo += "}";
    const TDocumentoRTF d = TLectorRTF::leer(hondo);
    EXPECT_EQ(d.textoPlano(), "x");
    EXPECT_TRUE(d.parrafos[0].tramos[0].formato.negrita);
    // Many paragraph marks, colour and font tables beyond their limits, an unterminated picture.
    QString muchos = "{\\rtf1 {\\colortbl ";
    for (int i = 0; i < 1000; ++i)
        muchos += "\\red1\\green2\\blue3;";
    muchos += "}{\\fonttbl ";
    for (int i = 0; i < 1000; ++i)
        muchos += QString("{\\f%1 F%1;}").arg(i);
    muchos += "}\\cf999\\f999 a\\cf255 b\\f300 \\f0 c{\\pict\\dibitmap0 " + QString(10000, u'f');
    const TDocumentoRTF m = TLectorRTF::leer(muchos);
    EXPECT_EQ(m.textoPlano(), "abc");
    EXPECT_FALSE(m.parrafos[0].tramos[0].formato.color.has_value());
    EXPECT_EQ(m.parrafos[0].tramos[1].formato.color, TColor(0x030201));
    ASSERT_EQ(m.parrafos[0].tramos.size(), 3u);
    EXPECT_FALSE(m.parrafos[0].tramos[1].formato.fuente.has_value()); // font 300 is past the table
    EXPECT_EQ(m.parrafos[0].tramos[2].formato.fuente, QString("F0"));
    // A picture header that claims a giant bitmap decodes to nothing.
    const QString gigante = "{\\rtf1 {\\pict\\dibitmap0 28000000" "ffff0000" "ffff0000" "01001800" +
                            QString(64, u'0') + "}z}";
    EXPECT_EQ(TLectorRTF::leer(gigante).textoPlano(), "z");
    // Writing it into an editor keeps the editor usable.
    QTextEdit e;
    TFormatoTexto f;
    f.establecerEditor(&e);
    f.escribirTextoRTF(muchos, "Arial", 10, 2);
    EXPECT_EQ(textoEditor(e), "abc");
}

TEST(FormatoTexto, DocumentoDeTramosEImagen)
{
    QTextEdit e;
    TRxFormatoTexto rx([] { return std::nullopt; });
    rx.establecerEditor(&e);
    QImage img(4, 3, QImage::Format_RGB32);
    img.fill(0xFF00FF00);
    rx.iniciarDocRTF();
    rx.insertarTextoDocRTF("Uno", true, false, "28");
    rx.insertarImagenDocRTF(img);
    rx.insertarTextoDocRTF("Dos\r\ny tres", true, true, "20");
    rx.insertarTextoDocRTF("{\\b literal}", false, false, "x");
    rx.escribirDocRTF();
    const auto l = leerEditor(e);
    ASSERT_EQ(l.size(), 6u);
    // Bold runs carry one blank after them; each run and picture ends its paragraph.
    EXPECT_EQ(l[0].texto, "Uno ");
    EXPECT_TRUE(l[0].runs[0].negrita);
    EXPECT_FALSE(l[0].runs[0].subrayado);
    EXPECT_EQ(l[0].runs[0].puntos, 14);
    ASSERT_EQ(l[1].runs.size(), 1u);
    EXPECT_TRUE(l[1].runs[0].imagen);
    EXPECT_EQ(l[2].texto, "Dos");
    EXPECT_EQ(l[3].texto, "y tres ");
    for (int i : {2, 3}) {
        EXPECT_TRUE(l[i].runs[0].negrita);
        EXPECT_TRUE(l[i].runs[0].subrayado);
        EXPECT_EQ(l[i].runs[0].puntos, 10);
    }
    // A size that is not a number keeps the size before; the text is shown as it is.
    EXPECT_EQ(l[4].texto, "{\\b literal}");
    EXPECT_FALSE(l[4].runs[0].negrita);
    EXPECT_EQ(l[4].runs[0].puntos, 10);
    EXPECT_EQ(l[5].texto, "");
    // The picture is a resource of the document, never an address to load.
    const QTextImageFormat fi = e.document()->findBlockByNumber(1).begin().fragment().charFormat().toImageFormat();
    const QImage recurso = e.document()->resource(QTextDocument::ImageResource, QUrl(fi.name())).value<QImage>();
    ASSERT_FALSE(recurso.isNull());
    EXPECT_EQ(recurso.size(), QSize(4, 3));
    EXPECT_TRUE(fi.name().startsWith("korvex-imagen:"));
    // The document stays as it was: writing it again shows the same.
    const QString antes = textoEditor(e);
    rx.escribirDocRTF();
    EXPECT_EQ(textoEditor(e), antes);
    rx.iniciarDocRTF();
    rx.escribirDocRTF();
    EXPECT_EQ(textoEditor(e), "");
}

TEST(FormatoTexto, LimpiarEditorYSinEditor)
{
    QTextEdit e;
    TFormatoTexto f;
    // Without an editor the writer does nothing.
    f.escribirTexto("x", "Arial", false, false, 1, 10, 2, 1);
    f.escribirTextoRTF("{\\rtf1 x}", "Arial", 10, 2);
    f.establecerEditor(&e);
    f.escribirTexto("x", "Arial", false, false, 1, 10, 2, 1);
    f.limpiarEditor();
    EXPECT_EQ(textoEditor(e), "");
    EXPECT_EQ(f.getColorFuente(), 0);
}

TEST(FormatoTexto, NegritaDelControlYFormatosDelContenido)
{
    // The control's font is bold (an earlier replace-mode write).
    QTextEdit e;
    TFormatoTexto f;
    f.establecerEditor(&e);
    f.escribirTexto("antes", "Arial", true, false, 1, 10, 2, 0);
    // RTF content carries its own formats: its plain text is not bold, and \pard means left.
    f.escribirTextoRTF("{\\rtf1 uno \\b dos\\b0\\par\\pard tres}", "Arial", 10, 2);
    auto l = leerEditor(e);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_FALSE(l[0].runs[0].negrita);
    EXPECT_TRUE(l[0].runs[1].negrita);
    EXPECT_EQ(l[0].alineacion, Qt::AlignHCenter); // before any paragraph word: the control's alignment
    EXPECT_EQ(l[1].alineacion, Qt::AlignLeft);
    // Plain text with markers starts in the bold of the control; "\b0" ends it.
    f.escribirTextoRTFColor("uno \\b0 dos", "Arial", 10, 0x000000);
    l = leerEditor(e);
    ASSERT_EQ(l[0].runs.size(), 2u);
    EXPECT_TRUE(l[0].runs[0].negrita);
    EXPECT_FALSE(l[0].runs[1].negrita);
}
