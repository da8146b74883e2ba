// The picture resampling worker: scales a 32-bit picture on a thread of its own to the largest size
// with the picture's aspect ratio that fits a box, with a Lanczos kernel read from a table of 32
// entries, optionally turned a quarter. The wiring-diagram viewer, the live-value display and the
// document viewer and reader all scale through it.
#pragma once

#include <QImage>

#include <atomic>
#include <cstdint>
#include <thread>

namespace korvex {

class THiloReSample {
public:
    // Longest wait for a result, in milliseconds: a worker that has not reported by then is given up
    // (its result stays empty).
    static constexpr int64_t kEsperaMaximaMs = 60000;

    // Stores the picture (shared, read only) and the box; started at once unless `CreateSuspended`.
    // rotate: 0 none, 90 a clockwise quarter turn, any other positive value a counter-clockwise one.
    THiloReSample(bool CreateSuspended, const QImage& imagen, int32_t width, int32_t height, int32_t rotate = 0);
    // Waits for the thread to end.
    ~THiloReSample();
    THiloReSample(const THiloReSample&) = delete;
    THiloReSample& operator=(const THiloReSample&) = delete;

    void Start();
    // True once the result is complete (also after a failure, with an empty result).
    bool getTerminated() const { return terminado_.load(std::memory_order_acquire); }
    // The result; read it only after getTerminated.
    const QImage& getTmp() const { return tmp_; }

    // The size a picture of w x h gets in a box of width x height: both sides divided by the larger of
    // the two ratios (in single precision), rounded half to even. 0 x 0 when there is no valid scale.
    static void tamanoAjustado(int32_t w, int32_t h, int32_t width, int32_t height, int32_t& nuevoW,
                               int32_t& nuevoH);

    // The whole course for a caller that may let the user interface run: start, pump messages until
    // done (bounded by kEsperaMaximaMs), take the result.
    static QImage ajustarProcesandoMensajes(const QImage& imagen, int32_t width, int32_t height);
    // The same for a caller that must not re-enter the user interface: it blocks until done (the
    // worker's body then runs on the caller's thread).
    static QImage ajustarSinMensajes(const QImage& imagen, int32_t width, int32_t height);

private:
    void Execute();

    QImage imagen_;
    int32_t width_;
    int32_t height_;
    int32_t rotate_;
    QImage tmp_;
    std::atomic<bool> terminado_{false};
    std::thread hilo_;
};

} // namespace korvex
