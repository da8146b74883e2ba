/*
 * Copies frames from a caller's bytes into the queue and out again into a reader's buffer,
 * recycling the storage of read frames through a small free list; both ways republish the count
 * after changing the queue.
 */
#include "communication/channel/ColaTramas.h"

#include <cstring>

namespace korvex {

void TColaTramas::agregar(const uint8_t* datos, int32_t cantidad)
{
    if (cantidad < 0 || (cantidad > 0 && !datos))
        return;
    while (cola_.size() >= kMaxTramas) {
        cola_.pop_front();
        ++desbordadas_;
    }
    // Only the last free buffer is tried: if it holds 50 bytes, a frame of 100 allocates anew even
    // when another free one is larger.
    if (!libres_.empty() && cantidad <= libres_.back().capacity()) {
        QByteArray t = std::move(libres_.back());
        libres_.pop_back();
        t.resize(cantidad);
        if (cantidad > 0)
            std::memcpy(t.data(), datos, static_cast<size_t>(cantidad));
        cola_.push_back(std::move(t));
    } else {
        cola_.emplace_back(reinterpret_cast<const char*>(datos), cantidad);
    }
    contar();
}

int32_t TColaTramas::leer(uint8_t* datos, int32_t& longitud, int32_t capacidad)
{
    if (!datos || capacidad < 0)
        return -1;
    while (!cola_.empty()) {
        const QByteArray& t = cola_.front();
        if (t.size() > capacidad) {
            ++descartadas_;
            cola_.pop_front();
            contar();
            continue;
        }
        if (!t.isEmpty())
            std::memcpy(datos, t.constData(), static_cast<size_t>(t.size()));
        longitud = static_cast<int32_t>(t.size());
        // The length must be taken before this move, because t refers to the frame being emptied;
        // pop_front then removes what is left.
        if (libres_.size() < kLibres && t.capacity() > 0 && t.capacity() <= kBytesLibre)
            libres_.push_back(std::move(cola_.front()));
        cola_.pop_front();
        contar();
        return 1;
    }
    return -1;
}

} // namespace korvex
