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

// Weights of one output position over a run of source positions.
struct Contribucion {
    int inicio = 0;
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
        int primero = -1;
        for (int s = desde; s <= hasta; ++s) {
            const double w = kernel((s - centro) / ancho);
            if (w == 0.0 && primero < 0)
                continue;
            if (primero < 0)
                primero = s;
            pesos.push_back(w);
            suma += w;
        }
        if (primero < 0) {
            primero = std::clamp(int(std::lround(centro)), 0, origen - 1);
            pesos = {1.0};
            suma = 1.0;
        }
        c.inicio = primero;
        c.pesos.reserve(pesos.size());
        for (double w : pesos)
            c.pesos.push_back(float(w / suma));
    }
    return resultado;
}

inline uint8_t aByte(float v)
{
    return uint8_t(std::clamp(std::lround(v), 0L, 255L));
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

    // First pass: rows of the source to the new width, four float channels per pixel.
    std::vector<float> intermedio(size_t(ancho) * size_t(sh) * 4);
    for (int y = 0; y < sh; ++y) {
        const auto* fila = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        float* salida = intermedio.data() + size_t(y) * size_t(ancho) * 4;
        for (int x = 0; x < ancho; ++x) {
            const Contribucion& c = horizontal[size_t(x)];
            float a = 0, r = 0, g = 0, b = 0;
            for (size_t k = 0; k < c.pesos.size(); ++k) {
                const QRgb p = fila[std::clamp(c.inicio + int(k), 0, sw - 1)];
                const float w = c.pesos[k];
                a += w * qAlpha(p);
                r += w * qRed(p);
                g += w * qGreen(p);
                b += w * qBlue(p);
            }
            salida[x * 4 + 0] = a;
            salida[x * 4 + 1] = r;
            salida[x * 4 + 2] = g;
            salida[x * 4 + 3] = b;
        }
    }
    // Second pass: columns to the new height.
    QImage resultado(ancho, alto, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < alto; ++y) {
        const Contribucion& c = vertical[size_t(y)];
        auto* fila = reinterpret_cast<QRgb*>(resultado.scanLine(y));
        for (int x = 0; x < ancho; ++x) {
            float a = 0, r = 0, g = 0, b = 0;
            for (size_t k = 0; k < c.pesos.size(); ++k) {
                const int sy = std::clamp(c.inicio + int(k), 0, sh - 1);
                const float* p = intermedio.data() + (size_t(sy) * size_t(ancho) + size_t(x)) * 4;
                const float w = c.pesos[k];
                a += w * p[0];
                r += w * p[1];
                g += w * p[2];
                b += w * p[3];
            }
            const uint8_t aa = aByte(a);
            // Premultiplied channels never exceed alpha.
            fila[x] = qRgba(std::min(aByte(r), aa), std::min(aByte(g), aa), std::min(aByte(b), aa), aa);
        }
    }
    return resultado.convertToFormat(QImage::Format_ARGB32);
}

} // namespace korvex::graphics32
