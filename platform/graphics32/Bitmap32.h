// The picture kit's 32-bit bitmap: a picture in premultiplied ARGB32 with the resampler that draws it
// when it is stretched, quarter turns, and the kit's PNG loading with its transparency rules.
#pragma once

#include "platform/graphics32/KernelResampler.h"

#include <QByteArray>
#include <QImage>
#include <QRect>

#include <atomic>

namespace korvex::graphics32 {

enum class TTipoResampler { Nearest, Draft, Kernel };

// The resampler a bitmap carries: the kit's nearest-pixel default, its draft resampler, or its kernel
// resampler (Lanczos kernel, table mode and size).
struct TResampler {
    TTipoResampler tipo = TTipoResampler::Nearest;
    TKernelResampler kernel{};

    static TResampler lanczos(TKernelMode modo, int tableSize) { return {TTipoResampler::Kernel, {modo, tableSize}}; }
    static TResampler draft() { return {TTipoResampler::Draft, {}}; }
    bool operator==(const TResampler& o) const
    {
        return tipo == o.tipo && (tipo != TTipoResampler::Kernel ||
                                  (kernel.modo == o.kernel.modo && kernel.tableSize == o.kernel.tableSize));
    }
};

class TBitmap32 {
public:
    TBitmap32() = default;
    // The picture's pixels, converted to premultiplied ARGB32.
    explicit TBitmap32(const QImage& imagen);

    int Width() const { return imagen_.width(); }
    int Height() const { return imagen_.height(); }
    bool Empty() const { return imagen_.isNull() || imagen_.width() < 1 || imagen_.height() < 1; }
    // Resizes to w x h, every pixel fully transparent; a side below 1 empties the bitmap.
    void SetSize(int w, int h);
    // Size and pixels of `otro` (the resampler stays).
    void Assign(const TBitmap32& otro) { imagen_ = otro.imagen_; }

    const QImage& imagen() const { return imagen_; }
    QImage& imagen() { return imagen_; }

    const TResampler& Resampler() const { return resampler_; }
    void setResampler(const TResampler& r) { resampler_ = r; }

    // Draws `origen` of `fuente` stretched into `destino` of this bitmap through the source's
    // resampler, the pixels replacing those under them. Rectangles are clipped to both bitmaps. A
    // raised `parar` stops the work early and leaves this bitmap as it was.
    void Draw(const QRect& destino, const QRect& origen, const TBitmap32& fuente,
              const std::atomic<bool>* parar = nullptr);

    // This bitmap becomes the whole of `fuente` stretched to w x h through the source's resampler: what
    // SetSize(w, h) followed by a Draw over both whole pictures gives, without first filling a
    // transparent picture that the Draw replaces (it is filled only when the Draw draws nothing).
    void SetSizeDraw(int w, int h, const TBitmap32& fuente, const std::atomic<bool>* parar = nullptr);

    // Quarter turns: clockwise and counter-clockwise copies (width and height swapped).
    TBitmap32 Rotate90() const;
    TBitmap32 Rotate270() const;

    // Reads a PNG: its colours, opaque; a PNG with one transparent colour has that colour fully
    // transparent; a PNG with an alpha channel (grey with alpha, colour with alpha) keeps its alpha.
    // False, with the bitmap emptied, when the bytes are not a PNG that can be read.
    bool LoadPNG(const QByteArray& datos);

private:
    // `parte` stretched to w x h through `resampler`, in premultiplied ARGB32 (null when stopped).
    static QImage escalar(const QImage& parte, const TResampler& resampler, int w, int h,
                          const std::atomic<bool>* parar);
    static QImage escalar(const TBitmap32& fuente, int w, int h, const std::atomic<bool>* parar);

    QImage imagen_;
    TResampler resampler_{};
};

} // namespace korvex::graphics32
