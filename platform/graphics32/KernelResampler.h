// Kernel resampling of 32-bit pictures with a Lanczos (windowed sinc) kernel of radius 3, read from a
// precomputed table: the picture kit's kernel resampler with its Lanczos kernel. Works on the picture's
// pixels only (no painting), on any thread.
#pragma once

#include <QImage>

namespace korvex::graphics32 {

// How the kernel is read from its table: the nearest entry, or a linear blend of the two nearest.
enum class TKernelMode { kmTableNearest, kmTableLinear };

struct TKernelResampler {
    TKernelMode modo = TKernelMode::kmTableLinear;
    // Entries per unit of distance.
    int tableSize = 32;
};

// The whole of `fuente` scaled to `ancho` x `alto` (ARGB32, straight alpha). A null source or a size
// below 1 gives a null picture.
QImage remuestrear(const QImage& fuente, int ancho, int alto, const TKernelResampler& resampler = {});

} // namespace korvex::graphics32
