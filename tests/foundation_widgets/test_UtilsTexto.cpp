// Text layout and image helpers, measured with a fixed font (Liberation Sans, which "Arial" resolves to).
#include "foundation/utils/Unit_Utils.h"
#include "common/ImpresionQt.h"
#include "foundation/widgets/UtilsTexto.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>

using namespace korvex;

namespace {

QFont fuenteFija()
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(14);
    return f;
}

int w(const QString& texto)
{
    return TUtilsTexto::anchoTexto(fuenteFija(), texto);
}

QByteArray bytesImagen(const char* formato, QSize tamano = QSize(3, 2))
{
    QImage imagen(tamano, QImage::Format_RGB32);
    imagen.fill(QColor(10, 20, 30));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    imagen.save(&buffer, formato);
    return bytes;
}

// The smallest GIF: one transparent pixel.
const QByteArray kGif = QByteArray::fromHex(
    "47494638396101000100800000000000FFFFFF21F90401000000002C00000000010001000002024401003B");

} // namespace

TEST(UtilsTexto, FontIsTheMetricCompatibleOne)
{
    EXPECT_EQ(QFontInfo(fuenteFija()).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(TUtilsTexto::altoTexto(fuenteFija()), QFontMetrics(fuenteFija()).height());
    EXPECT_GT(TUtilsTexto::altoTexto(fuenteFija()), 10);
    // The helpers are reached through the utility routines too.
    EXPECT_EQ(TUtilsTexto::anchoTexto(fuenteFija(), "abc"), QFontMetrics(fuenteFija()).horizontalAdvance("abc"));
}

TEST(UtilsTexto, MeasuringEmptyAndMultiLineTexts)
{
    const QFont f = fuenteFija();
    EXPECT_EQ(TUtilsTexto::anchoTexto(f, ""), 0);
    EXPECT_EQ(TUtilsTexto::anchoMaximoLineas(f, ""), 0);
    EXPECT_EQ(TUtilsTexto::anchoMaximoLineas(f, "ab\r\na wider line\nx"), w("a wider line"));
    EXPECT_EQ(TUtilsTexto::ajustarTextoAncho(f, 100, ""), "");
    EXPECT_EQ(TUtilsTexto::ajustarTextoAnchoInforme(f, 100, ""), "");
    EXPECT_EQ(TUtilsTexto::numeroLineasAjustado(f, 100, ""), 0);
    EXPECT_EQ(TUtilsTexto::recortarTextoAncho(f, 5, ""), "");
    EXPECT_EQ(TUtilsTexto::lineasTexto("a\r\r\nb\n"), (QStringList{"a", "", "b"}));
}

TEST(UtilsTexto, WrapBreaksAtBlanksAndAtLineBreaks)
{
    const QFont f = fuenteFija();
    const int ancho = w("uno") + w(" dos"); // "uno dos" exactly fills the line
    EXPECT_EQ(TUtilsTexto::ajustarTextoAncho(f, ancho, "uno dos tres"), "uno dos\r\ntres");
    EXPECT_EQ(TUtilsTexto::numeroLineasAjustado(f, ancho, "uno dos tres"), 2);
    // The report wrap moves a word that reaches the width, and always opens its line with CR LF.
    ASSERT_LT(w("dos") + w(" ab"), ancho);
    EXPECT_EQ(TUtilsTexto::ajustarTextoAncho(f, ancho, "uno dos ab"), "uno dos\r\nab");
    EXPECT_EQ(TUtilsTexto::ajustarTextoAnchoInforme(f, ancho, "uno dos ab"), "uno\r\ndos ab");
    EXPECT_EQ(TUtilsTexto::ajustarTextoAnchoInforme(f, w("uno"), "uno dos"), "\r\nuno\r\ndos");

    // A single word wider than the width stays whole on its line.
    EXPECT_EQ(TUtilsTexto::ajustarTextoAncho(f, 10, "Supercalifragilistic"), "Supercalifragilistic");
    EXPECT_EQ(TUtilsTexto::ajustarTextoAncho(f, 10, "a Supercalifragilistic"), "a\r\nSupercalifragilistic");

    // CR LF, LF or CR inside a word end the line there; the next word starts a line of width 0.
    const int amplio = 1000;
    EXPECT_EQ(TUtilsTexto::ajustarTextoAncho(f, amplio, "uno\r\ndos tres"), "uno\r\ndos tres");
    EXPECT_EQ(TUtilsTexto::ajustarTextoAncho(f, amplio, "uno\ndos"), "uno\r\ndos");
    EXPECT_EQ(TUtilsTexto::ajustarTextoAncho(f, amplio, "uno\rdos"), "uno\r\ndos");
    EXPECT_EQ(TUtilsTexto::numeroLineasAjustado(f, amplio, "uno\r\ndos tres"), 2);
    // After the forced break "dos tres" fits the width again because the line restarted at 0.
    EXPECT_EQ(TUtilsTexto::ajustarTextoAncho(f, w("uno") + w(" dos"), "uno dos\r\ndos tres"),
              "uno dos\r\ndos\r\ntres");
    EXPECT_EQ(TUtilsTexto::ajustarTextoAncho(f, w("dos") + w(" tres"), "uno\r\ndos tres"), "uno\r\ndos tres");

    // The report wrap turns every LF into CR LF first, so an existing CR LF becomes CR CR LF.
    EXPECT_EQ(TUtilsTexto::ajustarTextoAnchoInforme(f, amplio, "uno\r\ndos"), "uno\r\r\ndos");
    EXPECT_EQ(TUtilsTexto::ajustarTextoAnchoInforme(f, amplio, "uno\ndos"), "uno\r\ndos");
    EXPECT_EQ(TUtilsTexto::numeroLineasAjustadoInforme(f, amplio, "uno\r\ndos"), 3);
}

// A text measured once and wrapped at one width after another (as the advanced grid does when its columns
// change) wraps as a fresh measure at each width, and counts the lines of that wrap.
TEST(UtilsTexto, MeasuredTextWrapsAtEveryWidthAsAFreshOne)
{
    const QFont f = fuenteFija();
    const QStringList textos = {
        "uno dos tres cuatro cinco seis siete",
        "uno  dos   tres ",
        " uno dos",
        "uno\r\ndos tres\ncuatro\rcinco seis",
        "uno dos\r\n",
        "a\nb\r\nc d",          // an LF before the CR LF stays in the word
        "a\rb\nc d e",           // a CR before the LF likewise
        "Supercalifragilistic a b",
        "",
    };
    for (const QString& t : textos) {
        const TTextoMedido medido(f, t);
        for (int ancho : {400, 10, w("uno dos"), w("uno"), 0, w("uno") + w(" dos"), 60, 400}) {
            SCOPED_TRACE(QStringLiteral("%1 at %2").arg(t).arg(ancho).toStdString());
            const QString fresco = TTextoMedido(f, t).ajustar(ancho);
            EXPECT_EQ(medido.ajustar(ancho), fresco);
            EXPECT_EQ(medido.lineas(ancho), TUtilsTexto::lineasTexto(fresco).size());
            EXPECT_EQ(TUtilsTexto::ajustarTextoAncho(f, ancho, t), fresco);
        }
    }
}

TEST(UtilsTexto, CutToWidthEndsWithDots)
{
    const QFont f = fuenteFija();
    EXPECT_EQ(TUtilsTexto::recortarTextoAncho(f, w("fits"), "fits"), "fits");

    // Something fits with "...": the longest prefix that does.
    const QString largo = QStringLiteral("A rather long caption text");
    const int ancho = w("A rather l");
    const QString cortado = TUtilsTexto::recortarTextoAncho(f, ancho, largo);
    ASSERT_TRUE(cortado.endsWith("..."));
    const qsizetype k = cortado.size() - 3;
    EXPECT_EQ(cortado.left(k), largo.left(k));
    EXPECT_LE(w(cortado), ancho);
    EXPECT_GT(w(largo.left(k + 1) + "..."), ancho);

    // Nothing fits with "...": the fitting prefix with its last three characters replaced.
    const int estrecho = w("iiiii");
    ASSERT_GT(w("iii..."), estrecho);
    ASSERT_GT(w("iiiiii"), estrecho);
    EXPECT_EQ(TUtilsTexto::recortarTextoAncho(f, estrecho, "iiiiiiiiii"), "ii...");
    // Three characters or fewer fit: the prefix unchanged.
    ASSERT_GT(w("i..."), w("ii"));
    EXPECT_EQ(TUtilsTexto::recortarTextoAncho(f, w("ii"), "iiiiiiiiii"), "ii");
    EXPECT_EQ(TUtilsTexto::recortarTextoAncho(f, 0, "abc"), "");
}

TEST(UtilsTexto, WrapKeptToAMaximumOfLines)
{
    const QFont f = fuenteFija();
    const int ancho = w("uno") + w(" dos") + 2;
    const QString texto = QStringLiteral("uno dos tres cuatro cinco");
    ASSERT_EQ(TUtilsTexto::ajustarTextoAncho(f, ancho, texto), "uno dos\r\ntres\r\ncuatro\r\ncinco");

    EXPECT_EQ(TUtilsTexto::ajustarTextoLineas(f, ancho, 4, texto), "uno dos\r\ntres\r\ncuatro\r\ncinco");
    EXPECT_EQ(TUtilsTexto::ajustarTextoLineas(f, ancho, 2, texto),
              "uno dos\r\n" + TUtilsTexto::recortarTextoAncho(f, ancho, "tres..."));
    EXPECT_EQ(TUtilsTexto::ajustarTextoLineas(f, ancho, 2, texto), "uno dos\r\ntres...");

    bool recortado = true;
    EXPECT_EQ(TUtilsTexto::ajustarTextoLineasRecortado(f, ancho, recortado, 4, texto),
              "uno dos\r\ntres\r\ncuatro\r\ncinco");
    EXPECT_FALSE(recortado);
    EXPECT_EQ(TUtilsTexto::ajustarTextoLineasRecortado(f, ancho, recortado, 2, texto), "uno dos\r\ntres ...");
    EXPECT_TRUE(recortado);
    // Exactly as many lines as allowed, the last one too wide: it is cut.
    const QString palabra = QStringLiteral("Supercalifragilistic");
    recortado = false;
    const QString una = TUtilsTexto::ajustarTextoLineasRecortado(f, ancho, recortado, 1, palabra);
    EXPECT_TRUE(recortado);
    EXPECT_EQ(una, TUtilsTexto::recortarTextoAncho(f, ancho, palabra));
    EXPECT_TRUE(una.endsWith("..."));
    // A blank-only text trims to nothing.
    EXPECT_EQ(TUtilsTexto::ajustarTextoLineas(f, ancho, 3, "   "), "");
}

TEST(UtilsTexto, ImageKindByFirstByte)
{
    const std::pair<QByteArray, TTipoImagen> casos[] = {
        {QByteArray("\x89garbage"), TTipoImagen::tiPNG}, {QByteArray("\xFF\xD8"), TTipoImagen::tiJPEG},
        {QByteArray("BM"), TTipoImagen::tiBitmap},       {QByteArray(1, '\0'), TTipoImagen::tiIcono},
        {QByteArray("GIF89a"), TTipoImagen::tiGIF},      {QByteArray("XYZ"), TTipoImagen::tiDesconocido},
        {QByteArray(), TTipoImagen::tiDesconocido},
    };
    for (const auto& [bytes, tipo] : casos)
        EXPECT_EQ(TUtils::tipoImagenStream(bytes), tipo) << bytes.toHex().toStdString();
}

TEST(UtilsTexto, PicturesFromStreams)
{
    for (const char* formato : {"PNG", "BMP", "JPEG"}) {
        QByteArray stream = bytesImagen(formato);
        const QImage bitmap = TUtils::streamABitmap(stream, false);
        EXPECT_EQ(bitmap.size(), QSize(3, 2)) << formato;
        EXPECT_FALSE(stream.isEmpty());
        const TPicturePtr picture = TUtils::streamANuevaPicture(stream, true);
        EXPECT_FALSE(picture->vacia()) << formato;
        EXPECT_TRUE(stream.isEmpty()) << "liberar empties the stream";
    }
    // Icons and GIFs make pictures but no bitmap; unknown kinds and broken data make nothing.
    QByteArray gif = kGif;
    EXPECT_TRUE(TUtils::streamABitmap(gif, false).isNull());
    EXPECT_EQ(TUtils::streamANuevaPicture(gif, false)->tipo(), TTipoImagen::tiGIF);
    EXPECT_FALSE(TUtils::streamANuevaPicture(gif, false)->vacia());
    QByteArray ico = bytesImagen("ICO", QSize(16, 16));
    ASSERT_EQ(TUtils::tipoImagenStream(ico), TTipoImagen::tiIcono);
    const TPicturePtr icono = TUtils::streamANuevaPicture(ico, false);
    EXPECT_FALSE(icono->vacia());
    EXPECT_FALSE(icono->getIcono().isNull());

    TPicture picture;
    QByteArray png = bytesImagen("PNG");
    TUtils::streamAPicture(png, picture, false);
    EXPECT_FALSE(picture.vacia());
    QByteArray desconocido("not an image");
    TUtils::streamAPicture(desconocido, picture, false);
    EXPECT_TRUE(picture.vacia());
    QByteArray roto("\x89PNG broken");
    EXPECT_TRUE(TUtils::streamANuevaPicture(roto, false)->vacia());

    // A 64-byte bitmap whose header claims 4194311 x 5 pixels (found by fuzzing) is refused, not
    // decoded into an image no surface can draw.
    QByteArray ancho = bytesImagen("BMP", QSize(7, 5));
    ancho[18] = 0x07;
    ancho[19] = 0x00;
    ancho[20] = 0x40;
    ancho[21] = 0x00;
    EXPECT_TRUE(TUtils::streamANuevaPicture(ancho, false)->vacia());
}

TEST(UtilsTexto, BitmapAsRichTextPicture)
{
    QImage imagen(2, 2, QImage::Format_RGB32);
    imagen.fill(Qt::white);
    const QString rtf = TUtils::bitmapARTF(imagen);
    EXPECT_TRUE(rtf.startsWith("{\\pict\\dibitmap 28000000")); // the 40-byte info header comes first
    EXPECT_TRUE(rtf.endsWith(" BITMAPF}"));
    EXPECT_EQ(TUtils::bitmapARTF(QImage()), "");
}

TEST(UtilsTexto, ColourBlendsAndGradients)
{
    EXPECT_EQ(TUtils::mezclarColores(0x000000, 0xFFFFFF, 0.5), 0x808080); // 127.5 rounds to even
    EXPECT_EQ(TUtils::mezclarColores(0x0000FF, 0xFF0000, 0.0), 0x0000FF);
    EXPECT_EQ(TUtils::mezclarColores(0x0000FF, 0xFF0000, 1.0), 0xFF0000);
    const TColor clBtnFace = TColor(0xFF00000F);
    EXPECT_EQ(TUtils::mezclarColores(clBtnFace, 0, 0.0), 0xF0F0F0);

    QImage lienzo(4, 62, QImage::Format_RGB32);
    lienzo.fill(Qt::black);
    const TColor rojo = 0x0000FF; // $00BBGGRR
    const TColor azul = 0xFF0000;
    {
        QPainter p(&lienzo);
        const QPen lapiz(Qt::green);
        p.setPen(lapiz);
        TUtilsTexto::dibujarDegradadoLineas(p, lienzo.rect(), rojo, azul);
        EXPECT_EQ(p.pen(), lapiz);
    }
    EXPECT_EQ(lienzo.pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(lienzo.pixelColor(3, 61), QColor(0, 0, 255));

    {
        QPainter p(&lienzo);
        const QPen lapiz(Qt::green);
        p.setPen(lapiz);
        TUtilsTexto::dibujarDegradadoBandas(p, lienzo.rect(), rojo, azul);
        EXPECT_EQ(p.pen(), lapiz);
    }
    // Height 62: bands of 62 div 31 + 1 = 3 rows, each channel stepping by a 31st.
    EXPECT_EQ(lienzo.pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(lienzo.pixelColor(0, 2), QColor(255, 0, 0));
    EXPECT_EQ(lienzo.pixelColor(0, 3), QColor(255 - 255 / 31, 0, 255 / 31));
    EXPECT_EQ(lienzo.pixelColor(0, 61), QColor(255 - 255 * 20 / 31, 0, 255 * 20 / 31)); // band 20, clipped

    {
        QPainter p(&lienzo);
        TUtilsTexto::dibujarDegradadoBandasInverso(p, lienzo.rect(), rojo, azul);
    }
    // From the bottom up, starting with the second colour.
    EXPECT_EQ(lienzo.pixelColor(0, 61), QColor(0, 0, 255));
    EXPECT_EQ(lienzo.pixelColor(0, 58), QColor(255 / 31, 0, 255 - 255 / 31));
}
