// A live value of the runtime road prepared for printing: the label id, the value as shown and, for a
// state value, the code of the current state (-1 for any other value; 0 until the screen sets it).
#pragma once

#include "foundation/types/Opcion.h"

#include <cstdint>

namespace korvex {

class TImpresionDataCom : public TOpcion {
public:
    TImpresionDataCom(int32_t id, const QString& nombre) : TOpcion(id, nombre) {}

    int32_t getCodEstado() const { return codEstado_; }
    void setCodEstado(int32_t codEstado) { codEstado_ = codEstado; }

private:
    int32_t codEstado_ = 0;
};

using TImpresionDataComPtr = std::shared_ptr<TImpresionDataCom>;

} // namespace korvex
