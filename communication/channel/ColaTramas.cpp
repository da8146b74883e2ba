#include "communication/channel/ColaTramas.h"

#include <cstring>

namespace korvex {

void TColaTramas::agregar(const uint8_t* datos, int32_t cantidad)
{
    if (cantidad < 0 || (cantidad > 0 && !datos))
        return;
    cola_.emplace_back(reinterpret_cast<const char*>(datos), cantidad);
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
        cola_.pop_front();
        contar();
        return 1;
    }
    return -1;
}

} // namespace korvex
