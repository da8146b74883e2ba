// The picture resampling worker: scales a 32-bit picture on a thread of its own to the largest size
// with the picture's aspect ratio that fits a box, with a Lanczos kernel read from a table of 32
// entries, optionally turned a quarter. The wiring-diagram viewer, the live-value display and the
// document viewer and reader all scale through it.
#pragma once

#include "platform/graphics32/Bitmap32.h"

#include <QImage>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

class QAbstractEventDispatcher;

namespace korvex {

using graphics32::TBitmap32;

class THiloReSample {
public:
    // The document viewer's form: the kernel table read with linear blending, no turn. The source is
    // the caller's: it must stay unchanged until getTerminated, and keeps the Lanczos resampler after.
    THiloReSample(bool CreateSuspended, TBitmap32& imagen, int32_t width, int32_t height);
    // The diagram viewer's form: the kernel table read at its nearest entry, then the quarter turn
    // `rotate` (0 none, 90 clockwise, any other positive value counter-clockwise; negative none).
    THiloReSample(bool CreateSuspended, TBitmap32& imagen, int32_t width, int32_t height, int32_t rotate);
    // The same two forms over a picture of the worker's own (a copy that shares the pixels).
    THiloReSample(bool CreateSuspended, const QImage& imagen, int32_t width, int32_t height);
    THiloReSample(bool CreateSuspended, const QImage& imagen, int32_t width, int32_t height, int32_t rotate);
    // Asks a running worker to stop and waits for its thread to end.
    ~THiloReSample();
    THiloReSample(const THiloReSample&) = delete;
    THiloReSample& operator=(const THiloReSample&) = delete;

    void Start();
    // True once the result is complete (also after a failure or a stop, with an empty result).
    bool getTerminated() const { return terminado_.load(std::memory_order_acquire); }
    // The result; read it only after getTerminated.
    const TBitmap32& tmp() const { return tmp_; }
    const QImage& getTmp() const { return tmp_.imagen(); }

    // Asks the worker to stop at its next row; it then reports done with an empty result.
    void requestInterruption() { parar_.store(true, std::memory_order_relaxed); }
    bool isInterruptionRequested() const { return parar_.load(std::memory_order_relaxed); }

    // Blocks up to `ms` milliseconds of real time for the done flag, without handling events.
    bool esperarTerminado(int64_t ms);

    // The size a picture of w x h gets in a box of width x height: both sides divided by the larger of
    // the two ratios (in single precision), rounded half to even. 0 x 0 when there is no valid scale.
    static void tamanoAjustado(int32_t w, int32_t h, int32_t width, int32_t height, int32_t& nuevoW,
                               int32_t& nuevoH);

    // The document viewer's whole course for a caller that may let the user interface run: start,
    // wait with esperarHiloReSample, take the result (empty when the wait was given up).
    static QImage ajustarProcesandoMensajes(const QImage& imagen, int32_t width, int32_t height);
    // The same for a caller that must not re-enter the user interface: it blocks until done (the
    // worker's body then runs on the caller's thread).
    static QImage ajustarSinMensajes(const QImage& imagen, int32_t width, int32_t height);

private:
    THiloReSample(bool CreateSuspended, TBitmap32* imagen, int32_t width, int32_t height, int32_t rotate,
                  graphics32::TKernelMode modo);
    void Execute();
    void marcarTerminado();

    TBitmap32 propia_;
    TBitmap32* imagen_;
    int32_t width_;
    int32_t height_;
    int32_t rotate_;
    graphics32::TKernelMode modo_;
    TBitmap32 tmp_;
    std::atomic<bool> terminado_{false};
    std::atomic<bool> parar_{false};
    // The creating thread's event dispatcher, woken when the result is complete so that a pump that
    // waits for events returns at once.
    QAbstractEventDispatcher* despachador_ = nullptr;
    std::mutex mutex_;
    std::condition_variable cv_;
    std::thread hilo_;
};

} // namespace korvex
