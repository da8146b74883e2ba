/*
 * Scales a picture to fit a box, on a worker thread or, through ajustarSinMensajes, on the
 * caller's. Execute computes the size, draws into tmp_, turns the result if asked and finally sets
 * the done flag, even after a failure or a stop. That flag is what makes tmp_ readable from
 * another thread: it is stored with release order and read with acquire order. Setting it also
 * wakes a thread blocked in esperarTerminado and the event loop of the creating thread.
 */
#include "foundation/utils/HiloReSample.h"

#include "foundation/utils/MessagePump.h"

#include <QAbstractEventDispatcher>

#include <chrono>
#include <cmath>

namespace korvex {

using graphics32::TKernelMode;
using graphics32::TResampler;

namespace {
constexpr int kTablaKernel = 32;
}

THiloReSample::THiloReSample(bool CreateSuspended, TBitmap32* imagen, int32_t width, int32_t height,
                             int32_t rotate, TKernelMode modo)
    : imagen_(imagen), width_(width), height_(height), rotate_(rotate), modo_(modo),
      despachador_(QAbstractEventDispatcher::instance())
{
    if (!CreateSuspended)
        Start();
}

THiloReSample::THiloReSample(bool CreateSuspended, TBitmap32& imagen, int32_t width, int32_t height)
    : THiloReSample(CreateSuspended, &imagen, width, height, 0, TKernelMode::kmTableLinear)
{
}

THiloReSample::THiloReSample(bool CreateSuspended, TBitmap32& imagen, int32_t width, int32_t height,
                             int32_t rotate)
    : THiloReSample(CreateSuspended, &imagen, width, height, rotate, TKernelMode::kmTableNearest)
{
}

THiloReSample::THiloReSample(bool CreateSuspended, const QImage& imagen, int32_t width, int32_t height)
    : THiloReSample(true, &propia_, width, height, 0, TKernelMode::kmTableLinear)
{
    // The delegated constructor was told not to start, since the thread must not run before
    // propia_ holds the picture.
    propia_ = TBitmap32(imagen);
    if (!CreateSuspended)
        Start();
}

THiloReSample::THiloReSample(bool CreateSuspended, const QImage& imagen, int32_t width, int32_t height,
                             int32_t rotate)
    : THiloReSample(true, &propia_, width, height, rotate, TKernelMode::kmTableNearest)
{
    propia_ = TBitmap32(imagen);
    if (!CreateSuspended)
        Start();
}

THiloReSample::~THiloReSample()
{
    requestInterruption();
    // Without the join the thread would go on using destroyed members, and destroying a joinable
    // std::thread ends the program.
    if (hilo_.joinable())
        hilo_.join();
}

void THiloReSample::Start()
{
    // A worker runs once: a second Start, or one after Execute has finished, does nothing.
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
    // The larger ratio makes both sides fit: 400 x 300 in a box of 200 x 200 gives 2 and 1.5,
    // hence 200 x 150. A smaller picture is enlarged by the same rule.
    const float s = sx >= sy ? sx : sy;
    nuevoW = int32_t(std::nearbyint(float(w) / s));
    nuevoH = int32_t(std::nearbyint(float(h) / s));
}

void THiloReSample::Execute()
{
    try {
        tmp_ = TBitmap32();
        const TResampler lanczos = TResampler::lanczos(modo_, kTablaKernel);
        tmp_.setResampler(lanczos);
        imagen_->setResampler(lanczos);
        int32_t w = 0;
        int32_t h = 0;
        tamanoAjustado(imagen_->Width(), imagen_->Height(), width_, height_, w, h);
        // A very thin picture can round to nothing (1000 x 1 in 100 x 100 gives 100 x 0); the
        // result then stays empty.
        if (w > 0 && h > 0) {
            // The box applies before the turn, so a 200 x 150 result turned a quarter ends as 150
            // x 200.
            tmp_.SetSizeDraw(w, h, *imagen_, &parar_);
            if (isInterruptionRequested())
                tmp_.SetSize(0, 0);
            else if (rotate_ > 0)
                tmp_ = rotate_ == 90 ? tmp_.Rotate90() : tmp_.Rotate270();
        }
    } catch (...) {
        // An exception that left the thread's function would end the program, so it becomes an
        // empty result.
        tmp_ = TBitmap32();
    }
    marcarTerminado();
}

void THiloReSample::marcarTerminado()
{
    {
        // Under the mutex, the store cannot fall between a waiter's test of the flag and its
        // sleep, where the notification would be lost.
        std::lock_guard<std::mutex> lock(mutex_);
        terminado_.store(true, std::memory_order_release);
    }
    cv_.notify_all();
    if (despachador_ != nullptr)
        despachador_->wakeUp();
}

bool THiloReSample::esperarTerminado(int64_t ms)
{
    std::unique_lock<std::mutex> lock(mutex_);
    return cv_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return getTerminated(); });
}

QImage THiloReSample::ajustarProcesandoMensajes(const QImage& imagen, int32_t width, int32_t height)
{
    THiloReSample hilo(false, imagen, width, height);
    if (!esperarHiloReSample(hilo))
        return QImage(); // the destructor still waits for the thread before anything goes away
    return hilo.getTmp().convertToFormat(QImage::Format_ARGB32);
}

QImage THiloReSample::ajustarSinMensajes(const QImage& imagen, int32_t width, int32_t height)
{
    // A caller that only blocks gains nothing from a second thread: the worker's body runs here, so
    // that the result does not wait for the thread to be scheduled.
    THiloReSample hilo(true, imagen, width, height);
    hilo.Execute();
    return hilo.getTmp().convertToFormat(QImage::Format_ARGB32);
}

} // namespace korvex
