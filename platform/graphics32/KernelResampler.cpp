#include "platform/graphics32/KernelResampler.h"

#include <emmintrin.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <numbers>
#include <thread>
#include <vector>

namespace korvex::graphics32 {

namespace {

constexpr double kRadio = 3.0;

class TablaKernel {
public:
    explicit TablaKernel(const TKernelResampler& r) : modo_(r.modo), paso_(std::max(1, r.tableSize))
    {
        const int n = int(kRadio) * paso_ + 2;
        valores_.resize(size_t(n));
        for (int i = 0; i < n; ++i)
            valores_[size_t(i)] = lanczos3(double(i) / paso_);
    }
    double operator()(double x) const
    {
        const double p = std::fabs(x) * paso_;
        const int i = int(p);
        if (i + 1 >= int(valores_.size()))
            return 0.0;
        if (modo_ == TKernelMode::kmTableNearest)
            return valores_[size_t(std::lround(p))];
        const double f = p - i;
        return valores_[size_t(i)] * (1.0 - f) + valores_[size_t(i + 1)] * f;
    }

private:
    TKernelMode modo_;
    int paso_;
    std::vector<double> valores_;
};

// Weights of every output position over a contiguous run of source positions. Positions beyond the
// border count as the border pixel, so their weights are added to it and the run stays contiguous.
struct Contribuciones {
    std::vector<int> inicio;
    std::vector<int> cuenta;
    std::vector<int> desplazamiento; // into pesos
    std::vector<float> pesos;
};

Contribuciones contribuciones(int origen, int destino, const TablaKernel& kernel)
{
    Contribuciones c;
    c.inicio.resize(size_t(destino));
    c.cuenta.resize(size_t(destino));
    c.desplazamiento.resize(size_t(destino));
    const double escala = double(destino) / origen;
    // Shrinking widens the kernel over the source, so that every source pixel counts.
    const double ancho = escala < 1.0 ? 1.0 / escala : 1.0;
    const double radio = kRadio * ancho;
    std::vector<double> pesos;
    for (int d = 0; d < destino; ++d) {
        const double centro = (d + 0.5) / escala - 0.5;
        const int desde = int(std::floor(centro - radio)) + 1;
        const int hasta = int(std::floor(centro + radio));
        const int primero = std::clamp(desde, 0, origen - 1);
        const int ultimo = std::clamp(hasta, 0, origen - 1);
        pesos.assign(size_t(ultimo - primero + 1), 0.0);
        double suma = 0.0;
        for (int s = desde; s <= hasta; ++s) {
            const double w = kernel((s - centro) / ancho);
            pesos[size_t(std::clamp(s, 0, origen - 1) - primero)] += w;
            suma += w;
        }
        if (std::fabs(suma) < 1e-12) {
            const int cerca = std::clamp(int(std::lround(centro)), primero, ultimo);
            std::fill(pesos.begin(), pesos.end(), 0.0);
            pesos[size_t(cerca - primero)] = 1.0;
            suma = 1.0;
        }
        c.inicio[size_t(d)] = primero;
        c.cuenta[size_t(d)] = int(pesos.size());
        c.desplazamiento[size_t(d)] = int(c.pesos.size());
        for (double w : pesos)
            c.pesos.push_back(float(w / suma));
    }
    return c;
}

constexpr int kUnoFijo = 1 << 14;

// The horizontal weights in 14-bit fixed point, as pairs of taps laid out for one multiply-add over two
// neighbouring pixels: (w0, w1) four times. A run of odd length gets a zero weight at its end, or at
// its start when its end is the row's last pixel; cuenta < 0 marks a run that cannot be padded.
struct alignas(16) Par {
    int16_t v[8];
};

struct PesosPares {
    std::vector<int> inicio;
    std::vector<int> cuenta; // pairs
    std::vector<int> desplazamiento;
    std::vector<Par> pesos;
};

PesosPares pesosPares(const Contribuciones& c, int origen)
{
    PesosPares r;
    const size_t n = c.inicio.size();
    r.inicio.resize(n);
    r.cuenta.resize(n);
    r.desplazamiento.resize(n);
    std::vector<int> fijos;
    for (size_t d = 0; d < n; ++d) {
        int inicio = c.inicio[d];
        const float* w = c.pesos.data() + c.desplazamiento[d];
        fijos.clear();
        // Rounded so that the weights still sum to one in fixed point: the rest goes to the largest.
        int suma = 0;
        size_t mayor = 0;
        for (int k = 0; k < c.cuenta[d]; ++k) {
            fijos.push_back(int(std::lround(w[k] * kUnoFijo)));
            suma += fijos.back();
            if (std::abs(fijos.back()) > std::abs(fijos[mayor]))
                mayor = size_t(k);
        }
        fijos[mayor] += kUnoFijo - suma;
        if (fijos.size() % 2 != 0) {
            if (inicio + int(fijos.size()) < origen) {
                fijos.push_back(0);
            } else if (inicio > 0) {
                fijos.insert(fijos.begin(), 0);
                --inicio;
            } else {
                r.cuenta[d] = -1;
                continue;
            }
        }
        r.inicio[d] = inicio;
        r.cuenta[d] = int(fijos.size() / 2);
        r.desplazamiento[d] = int(r.pesos.size());
        for (size_t k = 0; k < fijos.size(); k += 2) {
            const int16_t a = int16_t(fijos[k]);
            const int16_t b = int16_t(fijos[k + 1]);
            r.pesos.push_back(Par{{a, b, a, b, a, b, a, b}});
        }
    }
    return r;
}

inline __m128 aFloat(uint32_t p)
{
    const __m128i cero = _mm_setzero_si128();
    const __m128i v = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(int(p)), cero), cero);
    return _mm_cvtepi32_ps(v);
}

// Four premultiplied channels back to one pixel: clamped to 0..255 and never above alpha.
inline uint32_t aPixel(__m128 v)
{
    v = _mm_max_ps(v, _mm_setzero_ps());
    const __m128 alfa = _mm_min_ps(_mm_shuffle_ps(v, v, _MM_SHUFFLE(3, 3, 3, 3)), _mm_set1_ps(255.0f));
    v = _mm_min_ps(v, alfa);
    __m128i i = _mm_cvtps_epi32(v);
    i = _mm_packs_epi32(i, i);
    i = _mm_packus_epi16(i, i);
    return uint32_t(_mm_cvtsi128_si32(i));
}

bool parado(const std::atomic<bool>* parar)
{
    return parar != nullptr && parar->load(std::memory_order_relaxed);
}

QImage formatoDeSalida(QImage imagen, QImage::Format origen)
{
    return origen == QImage::Format_ARGB32_Premultiplied ? imagen
                                                           : imagen.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// Runs `franja` over the rows [0, filas) split in bands, one band on each of a few threads (the calling
// thread takes the first). Every output row depends on its own inputs alone, so the result is the same
// for any split.
template <class F> void enFranjas(int filas, F&& franja)
{
    constexpr int kFilasMinimas = 64;
    const int hilos = std::clamp(int(std::thread::hardware_concurrency()), 1, 4);
    const int bandas = std::clamp(filas / kFilasMinimas, 1, hilos);
    if (bandas == 1) {
        franja(0, filas);
        return;
    }
    std::vector<std::thread> otros;
    otros.reserve(size_t(bandas - 1));
    for (int b = 1; b < bandas; ++b)
        otros.emplace_back([&franja, b, bandas, filas] { franja(filas * b / bandas, filas * (b + 1) / bandas); });
    franja(0, filas / bandas);
    for (std::thread& t : otros)
        t.join();
}

double lanczos3(double x)
{
    x = std::fabs(x);
    if (x < 1e-9)
        return 1.0;
    if (x >= kRadio)
        return 0.0;
    const double px = std::numbers::pi * x;
    return kRadio * std::sin(px) * std::sin(px / kRadio) / (px * px);
}

QImage remuestrear(const QImage& fuente, int ancho, int alto, const TKernelResampler& resampler,
                   const std::atomic<bool>* parar)
{
    if (fuente.isNull() || fuente.width() < 1 || fuente.height() < 1 || ancho < 1 || alto < 1)
        return QImage();
    const QImage::Format formato =
        fuente.format() == QImage::Format_ARGB32_Premultiplied ? fuente.format() : QImage::Format_ARGB32;
    if (fuente.width() == ancho && fuente.height() == alto)
        return fuente.convertToFormat(formato);
    // Filtering runs on premultiplied channels, so that transparent pixels lend no colour.
    const QImage src = fuente.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int sw = src.width();
    const int sh = src.height();
    const TablaKernel kernel(resampler);
    const Contribuciones horizontal = contribuciones(sw, ancho, kernel);
    const Contribuciones vertical = contribuciones(sh, alto, kernel);

    // First pass, down the columns: each output row from the source rows its weights reach, two rows
    // per multiply-add and four pixels at a time, weights in 14-bit fixed point. The intermediate rows
    // keep the source's width with four 16-bit channels per pixel and 6 fraction bits (room for the
    // kernel's overshoot on either side).
    const PesosPares paresV = pesosPares(vertical, sh);
    const PesosPares paresH = pesosPares(horizontal, sw);
    static const Par kUno{{int16_t(kUnoFijo), 0, int16_t(kUnoFijo), 0, int16_t(kUnoFijo), 0, int16_t(kUnoFijo), 0}};
    const size_t paso = size_t(sw) * 4;
    const __m128i cero = _mm_setzero_si128();
    const __m128i redondeo1 = _mm_set1_epi32(1 << 7);
    auto a16 = [&](__m128i v) { return _mm_srai_epi32(_mm_add_epi32(v, redondeo1), 8); };
    std::atomic<bool> cortado{false};
    // The intermediate row of output row y, into `salida` (the source's width, four channels).
    auto primeraPasada = [&](int y, int16_t* salida, std::vector<const uint32_t*>& filas) {
        int n = paresV.cuenta[size_t(y)];
        const Par* w = paresV.pesos.data() + paresV.desplazamiento[size_t(y)];
        filas.clear();
        if (n < 0) {
            // A source one row high: that row, weight one.
            n = 1;
            w = &kUno;
            filas.push_back(reinterpret_cast<const uint32_t*>(src.constScanLine(0)));
            filas.push_back(filas.back());
        } else {
            for (int k = 0; k < 2 * n; ++k)
                filas.push_back(reinterpret_cast<const uint32_t*>(src.constScanLine(paresV.inicio[size_t(y)] + k)));
        }
        int x = 0;
        for (; x + 4 <= sw; x += 4) {
            __m128i a0 = cero, a1 = cero, a2 = cero, a3 = cero;
            for (int k = 0; k < n; ++k) {
                const __m128i f0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(filas[size_t(2 * k)] + x));
                const __m128i f1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(filas[size_t(2 * k + 1)] + x));
                const __m128i peso = _mm_load_si128(reinterpret_cast<const __m128i*>(w + k));
                const __m128i lo = _mm_unpacklo_epi8(f0, f1);
                const __m128i hi = _mm_unpackhi_epi8(f0, f1);
                a0 = _mm_add_epi32(a0, _mm_madd_epi16(_mm_unpacklo_epi8(lo, cero), peso));
                a1 = _mm_add_epi32(a1, _mm_madd_epi16(_mm_unpackhi_epi8(lo, cero), peso));
                a2 = _mm_add_epi32(a2, _mm_madd_epi16(_mm_unpacklo_epi8(hi, cero), peso));
                a3 = _mm_add_epi32(a3, _mm_madd_epi16(_mm_unpackhi_epi8(hi, cero), peso));
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(salida + size_t(x) * 4), _mm_packs_epi32(a16(a0), a16(a1)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(salida + size_t(x) * 4 + 8), _mm_packs_epi32(a16(a2), a16(a3)));
        }
        for (; x < sw; ++x) {
            __m128i a0 = cero;
            for (int k = 0; k < n; ++k) {
                const __m128i f0 = _mm_cvtsi32_si128(int(filas[size_t(2 * k)][x]));
                const __m128i f1 = _mm_cvtsi32_si128(int(filas[size_t(2 * k + 1)][x]));
                a0 = _mm_add_epi32(a0, _mm_madd_epi16(_mm_unpacklo_epi8(_mm_unpacklo_epi8(f0, f1), cero),
                                                      _mm_load_si128(reinterpret_cast<const __m128i*>(w + k))));
            }
            const __m128i v = _mm_packs_epi32(a16(a0), a16(a0));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(salida + size_t(x) * 4), v);
        }
    };
    // Second pass, along the rows: each output pixel from the intermediate pixels its weights reach,
    // two pixels per multiply-add.
    QImage resultado(ancho, alto, QImage::Format_ARGB32_Premultiplied);
    const __m128i redondeo2 = _mm_set1_epi32(1 << 19);
    const __m128i tope = _mm_set1_epi16(255);
    auto terminar = [&](__m128i p0) {
        p0 = _mm_srai_epi32(_mm_add_epi32(p0, redondeo2), 20);
        __m128i v = _mm_min_epi16(_mm_max_epi16(_mm_packs_epi32(p0, p0), cero), tope);
        v = _mm_min_epi16(v, _mm_shufflelo_epi16(v, _MM_SHUFFLE(3, 3, 3, 3)));
        return uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(v, v)));
    };
    // The rows are written from several threads: their addresses are taken once, before.
    uchar* const bitsResultado = resultado.bits();
    const qsizetype bytesFila = resultado.bytesPerLine();
    auto segundaPasada = [&](int y, const int16_t* fila) {
        auto* salida = reinterpret_cast<uint32_t*>(bitsResultado + bytesFila * y);
        for (int x = 0; x < ancho; ++x) {
            int n = paresH.cuenta[size_t(x)];
            __m128i acc = cero;
            if (n < 0) {
                // A source one pixel wide: that pixel, weight one.
                const __m128i v = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(fila));
                acc = _mm_madd_epi16(_mm_unpacklo_epi16(v, cero), _mm_load_si128(reinterpret_cast<const __m128i*>(&kUno)));
            } else {
                const int16_t* p = fila + size_t(paresH.inicio[size_t(x)]) * 4;
                const Par* w = paresH.pesos.data() + paresH.desplazamiento[size_t(x)];
                for (int k = 0; k < n; ++k) {
                    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8 * k));
                    acc = _mm_add_epi32(acc, _mm_madd_epi16(_mm_unpacklo_epi16(v, _mm_srli_si128(v, 8)),
                                                            _mm_load_si128(reinterpret_cast<const __m128i*>(w + k))));
                }
            }
            salida[x] = terminar(acc);
        }
    };
    // Both passes row by row in each band: the intermediate row is read back while it is still in the
    // cache, instead of a whole intermediate picture going through memory between the passes.
    auto franja = [&](int desde, int hasta) {
        std::vector<int16_t> intermedio(paso);
        std::vector<const uint32_t*> filas;
        for (int y = desde; y < hasta; ++y) {
            if (parado(parar) || cortado.load(std::memory_order_relaxed)) {
                cortado.store(true, std::memory_order_relaxed);
                return;
            }
            primeraPasada(y, intermedio.data(), filas);
            segundaPasada(y, intermedio.data());
        }
    };
    enFranjas(alto, franja);
    if (cortado.load())
        return QImage();
    return formatoDeSalida(resultado, formato);
}

QImage remuestrearDraft(const QImage& fuente, int ancho, int alto)
{
    if (fuente.isNull() || fuente.width() < 1 || fuente.height() < 1 || ancho < 1 || alto < 1)
        return QImage();
    const QImage::Format formato =
        fuente.format() == QImage::Format_ARGB32_Premultiplied ? fuente.format() : QImage::Format_ARGB32;
    if (fuente.width() == ancho && fuente.height() == alto)
        return fuente.convertToFormat(formato);
    const QImage src = fuente.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int sw = src.width();
    const int sh = src.height();
    QImage resultado(ancho, alto, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < alto; ++y) {
        // The source span of this output row: at least one row (nearest when enlarging).
        int y0 = int(int64_t(y) * sh / alto);
        int y1 = std::max(y0 + 1, int(int64_t(y + 1) * sh / alto));
        auto* salida = reinterpret_cast<uint32_t*>(resultado.scanLine(y));
        for (int x = 0; x < ancho; ++x) {
            const int x0 = int(int64_t(x) * sw / ancho);
            const int x1 = std::max(x0 + 1, int(int64_t(x + 1) * sw / ancho));
            __m128 acc = _mm_setzero_ps();
            for (int sy = y0; sy < y1; ++sy) {
                const auto* fila = reinterpret_cast<const uint32_t*>(src.constScanLine(sy));
                for (int sx = x0; sx < x1; ++sx)
                    acc = _mm_add_ps(acc, aFloat(fila[sx]));
            }
            salida[x] = aPixel(_mm_mul_ps(acc, _mm_set1_ps(1.0f / float((y1 - y0) * (x1 - x0)))));
        }
    }
    return formatoDeSalida(resultado, formato);
}

} // namespace korvex::graphics32
