// Resampling of 32-bit pictures as the picture kit does it: the kernel resampler with a Lanczos
// (windowed sinc) kernel of radius 3 read from a precomputed table, and the draft resampler (box
// average when shrinking, nearest pixel when enlarging) that the kit uses where speed counts more than
// quality. Works on the picture's pixels only (no painting), on any thread.
#pragma once

#include <QImage>

#include <atomic>

namespace korvex::graphics32 {

// How the kernel is read from its table: the nearest entry, or a linear blend of the two nearest.
enum class TKernelMode { kmTableNearest, kmTableLinear };

struct TKernelResampler {
    TKernelMode modo = TKernelMode::kmTableLinear;
    // Entries per unit of distance.
    int tableSize = 32;
};

// The Lanczos kernel of radius 3, exact (the table is filled from it).
double lanczos3(double x);

// The whole of `fuente` scaled to `ancho` x `alto` through the kernel resampler. The result is in
// premultiplied ARGB32 when the source is, else in straight ARGB32. A source of the target's size is
// copied as it is. A null source or a size below 1 gives a null picture; so does a raised `parar`
// (checked once per row), which stops the work early.
QImage remuestrear(const QImage& fuente, int ancho, int alto, const TKernelResampler& resampler = {},
                   const std::atomic<bool>* parar = nullptr);

// The same through the draft resampler.
QImage remuestrearDraft(const QImage& fuente, int ancho, int alto);

} // namespace korvex::graphics32
