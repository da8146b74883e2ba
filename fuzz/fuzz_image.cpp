// Pictures come from the template, from content files and from database blobs.
#include "FuzzSupport.h"
#include "foundation/template/Picture.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

using namespace korvex;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::initQt(argc, argv);
    // KORVEX_FUZZ_SEEDS=<folder>: write one small picture of every kind as seeds, then run on.
    const QString semillas = qEnvironmentVariable("KORVEX_FUZZ_SEEDS");
    if (!semillas.isEmpty()) {
        QImage img(7, 5, QImage::Format_RGB32);
        img.fill(Qt::darkCyan);
        img.setPixel(3, 2, 0xffff0000);
        for (const char* formato : {"PNG", "JPG", "BMP", "ICO"})
            img.save(semillas + "/seed." + QString::fromLatin1(formato).toLower(), formato);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::bytes(data, size);
    tipoImagenDatos(bytes);
    TPicture imagen;
    if (imagen.cargar(bytes, true)) {
        (void)imagen.getBitmap();
        (void)imagen.nuevaPNG();
    }
    return 0;
}
