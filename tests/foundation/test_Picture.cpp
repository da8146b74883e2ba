// Pictures from content files, the template and database blobs all decode through TPicture: pictures
// whose header claims more than the bound are refused before any pixel is decoded.
#include "foundation/template/Picture.h"

#include "common/TestSupport.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>

using namespace korvex;

namespace {

QByteArray leer(const QString& nombre)
{
    QFile f(test::sourceDir() + "/fuzz/corpus/image/" + nombre);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray codificar(const QImage& imagen, const char* formato)
{
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    imagen.save(&b, formato);
    return bytes;
}

// A PNG of w x h pixels of one colour: a few kilobytes that decode into w * h * 4 bytes.
QByteArray pngLiso(int w, int h)
{
    QImage imagen(w, h, QImage::Format_RGB32);
    imagen.fill(Qt::darkGreen);
    return codificar(imagen, "PNG");
}

} // namespace

TEST(Picture, HeadersClaimingHugePicturesAreRefusedBeforeDecoding)
{
    struct Caso {
        const char* nombre;
        QByteArray bytes;
    };
    const std::vector<Caso> casos = {
        // 54 bytes claiming 1788 x 9984 pixels (71 MB).
        {"bitmap of 54 bytes", leer("bmp-54B-71MB")},
        // 119 bytes that took 622 MB to decode.
        {"picture of 119 bytes", leer("gif-119B-622MB")},
        // A real PNG of 4097 x 4097 pixels: small to store, over the area bound.
        {"PNG over the area bound", pngLiso(4097, 4097)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ASSERT_FALSE(c.bytes.isEmpty());
        TPicture p;
        EXPECT_FALSE(p.cargar(c.bytes, true));
        EXPECT_TRUE(p.vacia());
        EXPECT_TRUE(p.datos().isEmpty());
    }
    EXPECT_EQ(leer("bmp-54B-71MB").size(), 54);
    EXPECT_EQ(leer("gif-119B-622MB").size(), 119);
}

TEST(Picture, PicturesWithinTheBoundStillLoad)
{
    // The largest area accepted, and a long thin strip.
    for (const QSize tamano : {QSize(4096, 4096), QSize(32767, 2), QSize(1, 1)}) {
        TPicture p;
        ASSERT_TRUE(p.cargar(pngLiso(tamano.width(), tamano.height()), true)) << tamano.width();
        EXPECT_EQ(p.getBitmap().size(), tamano);
    }
    // More bytes than a picture may have: refused without decoding.
    QByteArray grande = pngLiso(8, 8);
    grande.append(QByteArray(TPicture::kBytesMaximos, '\0'));
    TPicture p;
    EXPECT_FALSE(p.cargar(grande, true));
}
