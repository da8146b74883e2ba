// Faults of the session shown to the user: `idError` is a communication error code, `subError` a
// sub-code of the runtime. Implemented by the main form and the basic-live-data screen; called on the
// user-interface thread only.
#pragma once

#include <cstdint>
#include <memory>

namespace korvex {

class IErrores_DATA_COM {
public:
    virtual ~IErrores_DATA_COM() = default;

    virtual void mostrarError_DATA_COM(int32_t idError) = 0;
    virtual void mostrarErrorVCI_DATA_COM(int32_t idError) = 0;
    virtual void mostrarErrorOverview_DATA_COM(int32_t idError) = 0;
    virtual void mostrarErrorVSS_DATA_COM(int32_t idError) = 0;
    virtual void mostrarErrorOverviewVCI_DATA_COM(int32_t idError) = 0;
    virtual void mostrarErrorRP1210_DATA_COM(int32_t idError, int32_t subError) = 0;
    virtual void mostrarErrorRP1210VSS_DATA_COM(int32_t idError, int32_t subError) = 0;
    // Asked after the VCI's firmware check failed; 0 to 3 select what the engine does next.
    virtual int32_t tratamientoError18() = 0;
};

using IErrores_DATA_COMPtr = std::shared_ptr<IErrores_DATA_COM>;

} // namespace korvex
