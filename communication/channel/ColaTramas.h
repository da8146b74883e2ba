// The channel's queue of received frames: whole frames, oldest first. A read hands over the oldest frame
// that fits the reader's buffer; a frame longer than the buffer is dropped (never cut, which would hand
// the reader a different frame) and counted. Not locked: the channel holds its critical section around
// every call.
#pragma once

#include <QByteArray>

#include <cstdint>
#include <deque>

namespace korvex {

class TColaTramas {
public:
    void agregar(const uint8_t* datos, int32_t cantidad);
    // 1 with the oldest fitting frame copied to `datos` and its length in `longitud`; -1 when none is
    // queued, and for no buffer (`datos` and `longitud` untouched). Frames before it that do not fit
    // `capacidad` are dropped.
    int32_t leer(uint8_t* datos, int32_t& longitud, int32_t capacidad);
    void borrar() { cola_.clear(); }

    size_t size() const { return cola_.size(); }
    bool empty() const { return cola_.empty(); }
    // Frames dropped because they did not fit the reader's buffer.
    uint64_t descartadas() const { return descartadas_; }

private:
    std::deque<QByteArray> cola_;
    uint64_t descartadas_ = 0;
};

} // namespace korvex
