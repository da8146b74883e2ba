#include "platform/graphics32/KernelResampler.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace korvex::graphics32 {

namespace {

constexpr double kRadio = 3.0;

double lanczos(double x)
{
    x = std::fabs(x);
    if (x < 1e-9)
        return 1.0;
    if (x >= kRadio)
        return 0.0;
    const double px = std::numbers::pi * x;
    return kRadio * std::sin(px) * std::sin(px / kRadio) / (px * px);
}

class TablaKernel {
public:
    explicit TablaKernel(const TKernelResampler& r) : modo_(r.modo), paso_(std::max(1, r.tableSize))
    {
        const int n = int(kRadio) * paso_ + 2;
        valores_.resize(size_t(n));
        for (int i = 0; i < n; ++i)
            valores_[size_t(i)] = lanczos(double(i) / paso_);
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

// Weights of one output position over source positions (edge positions repeated at the borders).
struct Contribucion {
    std::vector<int> indices;
    std::vector<float> pesos;
};

std::vector<Contribucion> contribuciones(int origen, int destino, const TablaKernel& kernel)
{
    std::vector<Contribucion> resultado(static_cast<size_t>(destino));
    const double escala = double(destino) / origen;
    // Shrinking widens the kernel over the source, so that every source pixel counts.
    const double ancho = escala < 1.0 ? 1.0 / escala : 1.0;
    const double radio = kRadio * ancho;
    for (int d = 0; d < destino; ++d) {
        const double centro = (d + 0.5) / escala - 0.5;
        const int desde = int(std::floor(centro - radio)) + 1;
        const int hasta = int(std::floor(centro + radio));
        Contribucion& c = resultado[size_t(d)];
        std::vector<double> pesos;
        double suma = 0.0;
        for (int s = desde; s <= hasta; ++s) {
            const double w = kernel((s - centro) / ancho);
            if (w == 0.0)
                continue;
            c.indices.push_back(std::clamp(s, 0, origen - 1));
            pesos.push_back(w);
            suma += w;
        }
        if (c.indices.empty() || std::fabs(suma) < 1e-12) {
            c.indices = {std::clamp(int(std::lround(centro)), 0, origen - 1)};
            pesos = {1.0};
            suma = 1.0;
        }
        c.pesos.reserve(pesos.size());
        for (double w : pesos)
            c.pesos.push_back(float(w / suma));
    }
    return resultado;
}

inline uint32_t aByte(float v)
{
    return v <= 0.0f ? 0u : v >= 255.0f ? 255u : uint32_t(v + 0.5f);
}

} // namespace

QImage remuestrear(const QImage& fuente, int ancho, int alto, const TKernelResampler& resampler)
{
    if (fuente.isNull() || fuente.width() < 1 || fuente.height() < 1 || ancho < 1 || alto < 1)
        return QImage();
    // Filtering runs on premultiplied channels, so that transparent pixels lend no colour.
    const QImage src = fuente.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int sw = src.width();
    const int sh = src.height();
    const TablaKernel kernel(resampler);
    const auto horizontal = contribuciones(sw, ancho, kernel);
    const auto vertical = contribuciones(sh, alto, kernel);

    // First pass: every source row to the new width, four float channels per pixel.
    const size_t paso = size_t(ancho) * 4;
    std::vector<float> intermedio(paso * size_t(sh));
    for (int y = 0; y < sh; ++y) {
        const auto* fila = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        float* salida = intermedio.data() + size_t(y) * paso;
        for (int x = 0; x < ancho; ++x) {
            const Contribucion& c = horizontal[size_t(x)];
            float a = 0, r = 0, g = 0, b = 0;
            for (size_t k = 0; k < c.pesos.size(); ++k) {
                const QRgb p = fila[c.indices[k]];
                const float w = c.pesos[k];
                a += w * float(qAlpha(p));
                r += w * float(qRed(p));
                g += w * float(qGreen(p));
                b += w * float(qBlue(p));
            }
            float* o = salida + size_t(x) * 4;
            o[0] = a;
            o[1] = r;
            o[2] = g;
            o[3] = b;
        }
    }
    // Second pass: each output row is the weighted sum of whole intermediate rows.
    QImage resultado(ancho, alto, QImage::Format_ARGB32_Premultiplied);
    std::vector<float> acumulado(paso);
    for (int y = 0; y < alto; ++y) {
        const Contribucion& c = vertical[size_t(y)];
        std::fill(acumulado.begin(), acumulado.end(), 0.0f);
        for (size_t k = 0; k < c.pesos.size(); ++k) {
            const float* fila = intermedio.data() + size_t(c.indices[k]) * paso;
            const float w = c.pesos[k];
            for (size_t i = 0; i < paso; ++i)
                acumulado[i] += w * fila[i];
        }
        auto* salida = reinterpret_cast<QRgb*>(resultado.scanLine(y));
        for (int x = 0; x < ancho; ++x) {
            const float* p = acumulado.data() + size_t(x) * 4;
            const uint32_t aa = aByte(p[0]);
            // Premultiplied channels never exceed alpha.
            salida[x] = (aa << 24) | (std::min(aByte(p[1]), aa) << 16) | (std::min(aByte(p[2]), aa) << 8) |
                        std::min(aByte(p[3]), aa);
        }
    }
    return resultado.convertToFormat(QImage::Format_ARGB32);
}

} // namespace korvex::graphics32
