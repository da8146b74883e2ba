#include "platform/graphics32/KernelResampler.h"

#include <immintrin.h>
#if defined(__linux__)
#include <sched.h>
#endif

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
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


// The horizontal weights again, every output pixel with the same even number of pairs (at least as
// many as any pixel has): a run that is shorter gets zero weights around it and starts earlier where
// it would pass the row's end. A pixel's pairs follow each other, so that one 256-bit multiply-add
// covers four taps. An odd last pixel is followed by a phantom one with zero weights. Not built
// (pares == 0) when the source is narrower than the common run or a run could not be padded.
struct PesosUniformes {
    int pares = 0;
    std::vector<int> inicio; // per output pixel
    std::vector<Par> pesos;  // [x * pares + k]
};

PesosUniformes pesosUniformes(const PesosPares& p, int origen)
{
    PesosUniformes u;
    const int n = int(p.inicio.size());
    int pares = 0;
    for (int x = 0; x < n; ++x) {
        if (p.cuenta[size_t(x)] < 0)
            return u;
        pares = std::max(pares, p.cuenta[size_t(x)]);
    }
    pares += pares & 1;
    if (pares == 0 || 2 * pares > origen)
        return u;
    const int pixeles = n + (n & 1);
    u.pares = pares;
    u.inicio.resize(size_t(pixeles));
    u.pesos.assign(size_t(pixeles) * size_t(pares), Par{});
    for (int x = 0; x < pixeles; ++x) {
        // The phantom pixel after an odd last one reads the last one's run with zero weights.
        const int de = std::min(x, n - 1);
        const int inicio = p.inicio[size_t(de)];
        const int desde = std::min(inicio, origen - 2 * pares);
        u.inicio[size_t(x)] = desde;
        if (x >= n)
            continue;
        std::vector<int16_t> tomas(size_t(2 * pares), 0);
        const Par* w = p.pesos.data() + p.desplazamiento[size_t(x)];
        for (int k = 0; k < p.cuenta[size_t(x)]; ++k) {
            tomas[size_t(inicio - desde + 2 * k)] = w[k].v[0];
            tomas[size_t(inicio - desde + 2 * k + 1)] = w[k].v[1];
        }
        for (int k = 0; k < pares; ++k) {
            const int16_t a = tomas[size_t(2 * k)];
            const int16_t b = tomas[size_t(2 * k + 1)];
            u.pesos[size_t(x) * size_t(pares) + size_t(k)] = Par{{a, b, a, b, a, b, a, b}};
        }
    }
    return u;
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

namespace {

// The processors this process may run on (its affinity), at least one.
int procesadoresDisponibles()
{
#if defined(__linux__)
    cpu_set_t conjunto;
    CPU_ZERO(&conjunto);
    if (sched_getaffinity(0, sizeof(conjunto), &conjunto) == 0)
        return std::max(1, CPU_COUNT(&conjunto));
#endif
    return std::max(1, int(std::thread::hardware_concurrency()));
}

// Runs `franja` over the rows [0, filas) split in bands, one band on each of a few threads (the calling
// thread takes the first), no more threads than processors the process may use. Every output row
// depends on its own inputs alone, so the result is the same for any split.
template <class F> void enFranjas(int filas, F&& franja)
{
    constexpr int kFilasMinimas = 64;
    static const int hilos = std::clamp(procesadoresDisponibles(), 1, 4);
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

const Par kUno{{int16_t(kUnoFijo), 0, int16_t(kUnoFijo), 0, int16_t(kUnoFijo), 0, int16_t(kUnoFijo), 0}};

// The weights of one axis, in both layouts (the common-run one only where the AVX2 passes use it).
struct Eje {
    PesosPares pares;
    PesosUniformes uniformes;
};

// The weights of an axis from `origen` to `destino` pixels. The last few are kept: page after page is
// shown at the same size, so the weights are worked out once for them.
std::shared_ptr<const Eje> pesosDelEje(int origen, int destino, const TKernelResampler& r, bool uniformes)
{
    struct Clave {
        int origen, destino;
        TKernelMode modo;
        int tableSize;
        bool uniformes;
        bool operator==(const Clave&) const = default;
    };
    static std::mutex mutex;
    static std::vector<std::pair<Clave, std::shared_ptr<const Eje>>> guardados;
    const Clave clave{origen, destino, r.modo, r.tableSize, uniformes};
    {
        const std::lock_guard<std::mutex> lock(mutex);
        for (const auto& g : guardados)
            if (g.first == clave)
                return g.second;
    }
    auto eje = std::make_shared<Eje>();
    eje->pares = pesosPares(contribuciones(origen, destino, TablaKernel(r)), origen);
    if (uniformes)
        eje->uniformes = pesosUniformes(eje->pares, origen);
    constexpr size_t kGuardados = 8;
    const std::lock_guard<std::mutex> lock(mutex);
    if (guardados.size() >= kGuardados)
        guardados.erase(guardados.begin());
    guardados.emplace_back(clave, eje);
    return eje;
}

// What both passes read: the source, the weights of both axes and the result's rows.
struct Trabajo {
    const uchar* bitsFuente;
    qsizetype bytesFilaFuente;
    int sw;
    int ancho;
    std::shared_ptr<const Eje> vertical;
    std::shared_ptr<const Eje> horizontal;
    uchar* bitsResultado;
    qsizetype bytesFilaResultado;
    bool avx2;

    const uint32_t* filaFuente(int y) const
    {
        return reinterpret_cast<const uint32_t*>(bitsFuente + bytesFilaFuente * y);
    }
    uint32_t* filaResultado(int y) const { return reinterpret_cast<uint32_t*>(bitsResultado + bytesFilaResultado * y); }
};

// The source rows of output row y in pairs, with their weights: a source one row high gives that
// row twice, weights one and zero.
int filasDe(const Trabajo& t, int y, const uint32_t** filas, const Par*& w)
{
    const int n = t.vertical->pares.cuenta[size_t(y)];
    if (n < 0) {
        filas[0] = filas[1] = t.filaFuente(0);
        w = &kUno;
        return 1;
    }
    w = t.vertical->pares.pesos.data() + t.vertical->pares.desplazamiento[size_t(y)];
    for (int k = 0; k < 2 * n; ++k)
        filas[k] = t.filaFuente(t.vertical->pares.inicio[size_t(y)] + k);
    return n;
}

inline __m128i a16(__m128i v)
{
    return _mm_srai_epi32(_mm_add_epi32(v, _mm_set1_epi32(1 << 7)), 8);
}

// First pass, down the columns, for pixels [x, sw) of one output row: each from the source rows its
// weights reach, two rows per multiply-add and four pixels at a time, weights in 14-bit fixed point.
// The intermediate row keeps the source's width with four 16-bit channels per pixel and 6 fraction
// bits (room for the kernel's overshoot on either side).
void verticalSse2(const Trabajo& t, const uint32_t* const* filas, const Par* w, int n, int x, int16_t* salida)
{
    const __m128i cero = _mm_setzero_si128();
    const int sw = t.sw;
    for (; x + 4 <= sw; x += 4) {
        __m128i a0 = cero, a1 = cero, a2 = cero, a3 = cero;
        for (int k = 0; k < n; ++k) {
            const __m128i f0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(filas[2 * k] + x));
            const __m128i f1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(filas[2 * k + 1] + x));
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
            const __m128i f0 = _mm_cvtsi32_si128(int(filas[2 * k][x]));
            const __m128i f1 = _mm_cvtsi32_si128(int(filas[2 * k + 1][x]));
            a0 = _mm_add_epi32(a0, _mm_madd_epi16(_mm_unpacklo_epi8(_mm_unpacklo_epi8(f0, f1), cero),
                                                  _mm_load_si128(reinterpret_cast<const __m128i*>(w + k))));
        }
        const __m128i v = _mm_packs_epi32(a16(a0), a16(a0));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(salida + size_t(x) * 4), v);
    }
}

// Four premultiplied channels of 20 fraction bits back to one pixel: rounded, clamped to 0..255 and
// never above alpha.
inline uint32_t terminar(__m128i p0)
{
    const __m128i cero = _mm_setzero_si128();
    p0 = _mm_srai_epi32(_mm_add_epi32(p0, _mm_set1_epi32(1 << 19)), 20);
    __m128i v = _mm_min_epi16(_mm_max_epi16(_mm_packs_epi32(p0, p0), cero), _mm_set1_epi16(255));
    v = _mm_min_epi16(v, _mm_shufflelo_epi16(v, _MM_SHUFFLE(3, 3, 3, 3)));
    return uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(v, v)));
}

// Second pass, along the row, for output pixels [x, ancho): each from the intermediate pixels its
// weights reach, two pixels per multiply-add.
void horizontalSse2(const Trabajo& t, const int16_t* fila, int x, uint32_t* salida)
{
    const __m128i cero = _mm_setzero_si128();
    for (; x < t.ancho; ++x) {
        const int n = t.horizontal->pares.cuenta[size_t(x)];
        __m128i acc = cero;
        if (n < 0) {
            // A source one pixel wide: that pixel, weight one.
            const __m128i v = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(fila));
            acc = _mm_madd_epi16(_mm_unpacklo_epi16(v, cero), _mm_load_si128(reinterpret_cast<const __m128i*>(&kUno)));
        } else {
            const int16_t* p = fila + size_t(t.horizontal->pares.inicio[size_t(x)]) * 4;
            const Par* w = t.horizontal->pares.pesos.data() + t.horizontal->pares.desplazamiento[size_t(x)];
            for (int k = 0; k < n; ++k) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8 * k));
                acc = _mm_add_epi32(acc, _mm_madd_epi16(_mm_unpacklo_epi16(v, _mm_srli_si128(v, 8)),
                                                        _mm_load_si128(reinterpret_cast<const __m128i*>(w + k))));
            }
        }
        salida[x] = terminar(acc);
    }
}

#if defined(__x86_64__) || defined(__i386__)
#define KORVEX_AVX2 1

// The same passes eight (first) and two (second) pixels at a time on processors that have AVX2: the
// same integer operations lane by lane, so the pixels are the same as those of the passes above.
__attribute__((target("avx2"))) void verticalAvx2(const Trabajo& t, const uint32_t* const* filas, const Par* w,
                                                  int n, int16_t* salida)
{
    const __m256i cero = _mm256_setzero_si256();
    const __m256i redondeo = _mm256_set1_epi32(1 << 7);
    const int sw = t.sw;
    int x = 0;
    for (; x + 8 <= sw; x += 8) {
        __m256i a0 = cero, a1 = cero, a2 = cero, a3 = cero;
        for (int k = 0; k < n; ++k) {
            const __m256i f0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(filas[2 * k] + x));
            const __m256i f1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(filas[2 * k + 1] + x));
            const __m256i peso = _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(w + k)));
            const __m256i lo = _mm256_unpacklo_epi8(f0, f1);
            const __m256i hi = _mm256_unpackhi_epi8(f0, f1);
            a0 = _mm256_add_epi32(a0, _mm256_madd_epi16(_mm256_unpacklo_epi8(lo, cero), peso));
            a1 = _mm256_add_epi32(a1, _mm256_madd_epi16(_mm256_unpackhi_epi8(lo, cero), peso));
            a2 = _mm256_add_epi32(a2, _mm256_madd_epi16(_mm256_unpacklo_epi8(hi, cero), peso));
            a3 = _mm256_add_epi32(a3, _mm256_madd_epi16(_mm256_unpackhi_epi8(hi, cero), peso));
        }
        a0 = _mm256_srai_epi32(_mm256_add_epi32(a0, redondeo), 8);
        a1 = _mm256_srai_epi32(_mm256_add_epi32(a1, redondeo), 8);
        a2 = _mm256_srai_epi32(_mm256_add_epi32(a2, redondeo), 8);
        a3 = _mm256_srai_epi32(_mm256_add_epi32(a3, redondeo), 8);
        // Lane by lane: pixels 0, 1 | 4, 5 and 2, 3 | 6, 7.
        const __m256i p01 = _mm256_packs_epi32(a0, a1);
        const __m256i p23 = _mm256_packs_epi32(a2, a3);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(salida + size_t(x) * 4), _mm256_permute2x128_si256(p01, p23, 0x20));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(salida + size_t(x) * 4 + 16), _mm256_permute2x128_si256(p01, p23, 0x31));
    }
    verticalSse2(t, filas, w, n, x, salida);
}

__attribute__((target("avx2"))) void horizontalAvx2(const Trabajo& t, const int16_t* fila, uint32_t* salida)
{
    const PesosUniformes& u = t.horizontal->uniformes;
    const int grupos = u.pares / 2;
    const __m256i cero = _mm256_setzero_si256();
    const __m256i redondeo = _mm256_set1_epi32(1 << 19);
    const __m256i tope = _mm256_set1_epi16(255);
    // Two neighbouring pixels' channels interleaved, lane by lane: a0 b0 a1 b1 a2 b2 a3 b3.
    const __m256i mezcla = _mm256_setr_epi8(0, 1, 8, 9, 2, 3, 10, 11, 4, 5, 12, 13, 6, 7, 14, 15,
                                            0, 1, 8, 9, 2, 3, 10, 11, 4, 5, 12, 13, 6, 7, 14, 15);
    const int pares = t.ancho & ~1;
    for (int x = 0; x < pares; x += 2) {
        const int16_t* p0 = fila + size_t(u.inicio[size_t(x)]) * 4;
        const int16_t* p1 = fila + size_t(u.inicio[size_t(x) + 1]) * 4;
        const Par* w0 = u.pesos.data() + size_t(x) * size_t(u.pares);
        const Par* w1 = w0 + u.pares;
        // Each lane of an accumulator sums two of every four taps.
        __m256i acc0 = cero;
        __m256i acc1 = cero;
        for (int g = 0; g < grupos; ++g) {
            const __m256i v0 = _mm256_shuffle_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p0 + 16 * g)), mezcla);
            const __m256i v1 = _mm256_shuffle_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p1 + 16 * g)), mezcla);
            acc0 = _mm256_add_epi32(acc0, _mm256_madd_epi16(v0, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(w0 + 2 * g))));
            acc1 = _mm256_add_epi32(acc1, _mm256_madd_epi16(v1, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(w1 + 2 * g))));
        }
        // Pixel x in the low lane, x + 1 in the high one.
        __m256i acc = _mm256_add_epi32(_mm256_permute2x128_si256(acc0, acc1, 0x20), _mm256_permute2x128_si256(acc0, acc1, 0x31));
        acc = _mm256_srai_epi32(_mm256_add_epi32(acc, redondeo), 20);
        __m256i v = _mm256_min_epi16(_mm256_max_epi16(_mm256_packs_epi32(acc, acc), cero), tope);
        v = _mm256_min_epi16(v, _mm256_shufflelo_epi16(v, _MM_SHUFFLE(3, 3, 3, 3)));
        v = _mm256_packus_epi16(v, v);
        salida[x] = uint32_t(_mm_cvtsi128_si32(_mm256_castsi256_si128(v)));
        salida[x + 1] = uint32_t(_mm_cvtsi128_si32(_mm256_extracti128_si256(v, 1)));
    }
    horizontalSse2(t, fila, pares, salida);
}
#endif

// The intermediate rows of each thread, kept from call to call.
std::vector<int16_t>& intermedioDelHilo(size_t tamano)
{
    thread_local std::vector<int16_t> intermedio;
    if (intermedio.size() < tamano)
        intermedio.resize(tamano);
    return intermedio;
}

} // namespace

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
    QImage resultado(ancho, alto, QImage::Format_ARGB32_Premultiplied);
    if (resultado.isNull())
        return QImage();
    bool avx2 = false;
#ifdef KORVEX_AVX2
    avx2 = __builtin_cpu_supports("avx2");
#endif
    const Trabajo t{src.constBits(), src.bytesPerLine(), sw, ancho,
                    pesosDelEje(sh, alto, resampler, false), pesosDelEje(sw, ancho, resampler, avx2),
                    resultado.bits(), resultado.bytesPerLine(), avx2};
    int maxFilas = 2;
    for (int c : t.vertical->pares.cuenta)
        maxFilas = std::max(maxFilas, 2 * c);
    std::atomic<bool> cortado{false};
    // Both passes row by row in each band: the intermediate row is read back while it is still in the
    // cache, instead of a whole intermediate picture going through memory between the passes.
    auto franja = [&](int desde, int hasta) {
        int16_t* intermedio = intermedioDelHilo(size_t(sw) * 4).data();
        std::vector<const uint32_t*> filas(static_cast<size_t>(maxFilas));
        for (int y = desde; y < hasta; ++y) {
            if (parado(parar) || cortado.load(std::memory_order_relaxed)) {
                cortado.store(true, std::memory_order_relaxed);
                return;
            }
            const Par* w = nullptr;
            const int n = filasDe(t, y, filas.data(), w);
            uint32_t* salida = t.filaResultado(y);
#ifdef KORVEX_AVX2
            if (t.avx2) {
                verticalAvx2(t, filas.data(), w, n, intermedio);
                if (t.horizontal->uniformes.pares > 0)
                    horizontalAvx2(t, intermedio, salida);
                else
                    horizontalSse2(t, intermedio, 0, salida);
                continue;
            }
#endif
            verticalSse2(t, filas.data(), w, n, 0, intermedio);
            horizontalSse2(t, intermedio, 0, salida);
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
