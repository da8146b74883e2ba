// The channel's queue of received frames: whole frames, oldest first. A read hands over the oldest frame
// that fits the reader's buffer; a frame longer than the buffer is dropped (never cut, which would hand
// the reader a different frame) and counted. The queue holds at most kMaxTramas frames: past it the
// oldest is dropped and counted, so that a VCI that floods the line cannot grow it without end. Not
// locked: the channel holds its critical section around every call. How many frames are queued can also be read without the lock (cuenta), so that a reader
// that polls an empty queue need not take the lock the delivering thread needs.
#pragma once

#include <QByteArray>

#include <atomic>
#include <cstdint>
#include <deque>
#include <vector>

namespace korvex {

class TColaTramas {
public:
    void agregar(const uint8_t* datos, int32_t cantidad);
    // 1 with the oldest fitting frame copied to `datos` and its length in `longitud`; -1 when none is
    // queued, and for no buffer (`datos` and `longitud` untouched). Frames before it that do not fit
    // `capacidad` are dropped.
    int32_t leer(uint8_t* datos, int32_t& longitud, int32_t capacidad);
    void borrar()
    {
        cola_.clear();
        contar();
    }

    size_t size() const { return cola_.size(); }
    bool empty() const { return cola_.empty(); }
    // The number of queued frames as the last change under the lock left it; readable on any thread.
    size_t cuenta() const { return cuenta_.load(std::memory_order_acquire); }
    // Frames dropped because they did not fit the reader's buffer.
    uint64_t descartadas() const { return descartadas_; }
    // Frames dropped because the queue was full.
    uint64_t desbordadas() const { return desbordadas_; }

    // At one frame per receive tick of 80 ms, 40 s of replies.
    static constexpr size_t kMaxTramas = 512;

private:
    void contar() { cuenta_.store(cola_.size(), std::memory_order_release); }

    // Buffers of frames already read, kept for the next frames (at most kLibres, each of at most
    // kBytesLibre bytes): a steady stream of frames allocates nothing.
    static constexpr size_t kLibres = 8;
    static constexpr qsizetype kBytesLibre = 4096;

    std::deque<QByteArray> cola_;
    std::vector<QByteArray> libres_;
    std::atomic<size_t> cuenta_{0};
    uint64_t descartadas_ = 0;
    uint64_t desbordadas_ = 0;
};

} // namespace korvex
