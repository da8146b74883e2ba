// A fault kind of the reference database, as the technical information lists it.
#pragma once

#include "foundation/types/Opcion.h"

namespace korvex {

class TTipoErrorSistema : public TOpcion {
public:
    using TOpcion::TOpcion;

    // True when the kind can be chosen in the fault-kind choice.
    bool getSeleccionableDM() const { return seleccionableDM_; }
    void setSeleccionableDM(bool seleccionable) { seleccionableDM_ = seleccionable; }

private:
    bool seleccionableDM_ = false;
};

using TTipoErrorSistemaPtr = std::shared_ptr<TTipoErrorSistema>;

} // namespace korvex
