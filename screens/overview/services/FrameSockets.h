// What the main window calls on the connection instructions: its bar's connector and multi-pin buttons,
// Back into the screen, and Continue before the system overview.
#pragma once

#include <cstdint>

namespace korvex {

class IFrame_SocketsVentana {
public:
    virtual ~IFrame_SocketsVentana() = default;
    // Each answers 1, or -1 when the page shown offers no such view.
    virtual int32_t cargarConector() = 0;
    virtual int32_t cargarMultiPin() = 0;
    virtual int32_t cargarBotonesConexion() = 0;
    // The connector id of the system-overview page shown; -1 when none is shown.
    virtual int32_t getIdConectorSystemOverview() const = 0;
};

} // namespace korvex
