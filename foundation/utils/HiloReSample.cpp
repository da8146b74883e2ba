#include "foundation/utils/HiloReSample.h"

#include "foundation/utils/MessagePump.h"
#include "platform/graphics32/KernelResampler.h"

#include <QTransform>

#include <cmath>

namespace korvex {

THiloReSample::THiloReSample(bool CreateSuspended, const QImage& imagen, int32_t width, int32_t height,
                             int32_t rotate)
    : imagen_(imagen), width_(width), height_(height), rotate_(rotate)
{
    if (!CreateSuspended)
        Start();
}

THiloReSample::~THiloReSample()
{
    if (hilo_.joinable())
        hilo_.join();
}

void THiloReSample::Start()
{
    if (!hilo_.joinable() && !getTerminated())
        hilo_ = std::thread([this] { Execute(); });
}

void THiloReSample::tamanoAjustado(int32_t w, int32_t h, int32_t width, int32_t height, int32_t& nuevoW,
                                   int32_t& nuevoH)
{
    nuevoW = 0;
    nuevoH = 0;
    if (w <= 0 || h <= 0 || width <= 0 || height <= 0)
        return;
    const float sx = float(w) / float(width);
    const float sy = float(h) / float(height);
    const float s = sx >= sy ? sx : sy;
    nuevoW = int32_t(std::nearbyint(float(w) / s));
    nuevoH = int32_t(std::nearbyint(float(h) / s));
}

void THiloReSample::Execute()
{
    try {
        int32_t w = 0;
        int32_t h = 0;
        tamanoAjustado(imagen_.width(), imagen_.height(), width_, height_, w, h);
        if (w > 0 && h > 0) {
            QImage resultado = graphics32::remuestrear(
                imagen_, w, h, graphics32::TKernelResampler{graphics32::TKernelMode::kmTableNearest, 32});
            if (rotate_ > 0)
                resultado = resultado.transformed(QTransform().rotate(rotate_ == 90 ? 90 : -90));
            tmp_ = resultado;
        }
    } catch (...) {
        tmp_ = QImage();
    }
    terminado_.store(true, std::memory_order_release);
}

QImage THiloReSample::ajustarProcesandoMensajes(const QImage& imagen, int32_t width, int32_t height)
{
    THiloReSample hilo(false, imagen, width, height);
    if (!MessagePump::esperarHasta([&hilo] { return hilo.getTerminated(); }, kEsperaMaximaMs, 1))
        return QImage(); // the destructor still waits for the thread before anything goes away
    return hilo.getTmp();
}

QImage THiloReSample::ajustarSinMensajes(const QImage& imagen, int32_t width, int32_t height)
{
    // A caller that only blocks gains nothing from a second thread: the worker's body runs here, so
    // that the result does not wait for the thread to be scheduled.
    THiloReSample hilo(true, imagen, width, height);
    hilo.Execute();
    return hilo.getTmp();
}

} // namespace korvex
