// What the main window's Continue handler and generic-model road use of the selection screens. The
// selection screens implement them on their frames.
#pragma once

#include "foundation/types/Motorizacion.h"

namespace korvex {

class IFrame_UltimosVehiculosVentana {
public:
    virtual ~IFrame_UltimosVehiculosVentana() = default;
    // The chosen entry is flagged as a make whose selection fires no vehicle event from Continue.
    virtual bool esVolvoMack() const = 0;
    // The click handler of AdvListGrid_UltimosVehiculos with no sender: its current row becomes the
    // selection.
    virtual void AdvListGrid_UltimosVehiculosClick() = 0;
};

class IFrame_SeleccionSistemaVentana {
public:
    virtual ~IFrame_SeleccionSistemaVentana() = default;
    virtual void cargarFrameGeneric(const TMotorizacionPtr& motorizacion) = 0;
};

} // namespace korvex
