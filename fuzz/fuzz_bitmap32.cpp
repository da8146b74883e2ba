// Wiring-diagram pages and component pictures reach the picture kit as PNG bytes from content files:
// reading them, and scaling what was read with the kernel and draft resamplers, never crashes or hangs.
#include "FuzzSupport.h"
#include "platform/graphics32/Bitmap32.h"

#include <QImage>

#include <algorithm>

using namespace korvex;
using namespace korvex::graphics32;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::initQt(argc, argv);
    // KORVEX_FUZZ_SEEDS=<folder>: write small PNGs (opaque, with alpha, palette) as seeds, then run on.
    const QString semillas = qEnvironmentVariable("KORVEX_FUZZ_SEEDS");
    if (!semillas.isEmpty()) {
        QImage opaca(9, 5, QImage::Format_RGB32);
        opaca.fill(Qt::darkCyan);
        opaca.setPixel(4, 2, 0xffff0000);
        opaca.save(semillas + "/opaque.png", "PNG");
        QImage alfa(6, 6, QImage::Format_ARGB32);
        alfa.fill(0x80204f7d);
        alfa.save(semillas + "/alpha.png", "PNG");
        opaca.convertToFormat(QImage::Format_Indexed8).save(semillas + "/palette.png", "PNG");
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TBitmap32 pagina;
    if (!pagina.LoadPNG(fuzz::bytes(data, size)) || pagina.Empty())
        return 0;
    // Scaled down and up through the kernel resampler, and through the draft one, into small targets.
    const int w = pagina.Width();
    const int h = pagina.Height();
    if (static_cast<int64_t>(w) * h > 512 * 512)
        return 0;
    for (const TResampler& r : {TResampler::lanczos(TKernelMode::kmTableLinear, 32),
                                TResampler::lanczos(TKernelMode::kmTableNearest, 16),
                                TResampler::draft()}) {
        pagina.setResampler(r);
        for (const QSize destino : {QSize(std::max(1, w / 3), std::max(1, h / 3)), QSize(std::min(64, w * 2), std::min(64, h * 2))}) {
            TBitmap32 salida;
            salida.SetSize(destino.width(), destino.height());
            salida.Draw(QRect(QPoint(0, 0), destino), QRect(0, 0, w, h), pagina);
        }
    }
    (void)pagina.Rotate90();
    (void)pagina.Rotate270();
    return 0;
}
