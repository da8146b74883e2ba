// What the actuator-test and full-screen interaction screens ask of the session engine on the runtime
// road: the interaction events of their buttons, Continue and Back of a step, the re-read of a connection
// step's variables and the confirmation of automatic measurements. By default the session facade answers
// (nothing happens while it is not started); tests put a recording engine in its place. User-interface
// thread only.
#pragma once

#include "engine/entities/Paso.h"
#include "engine/interfaces/IExtraTest_DATA_COM.h"

#include <QByteArray>

#include <cstdint>
#include <memory>

namespace korvex::diagnosis {

class IMotorInteraccion {
public:
    virtual ~IMotorInteraccion() = default;
    // Events: 2 cancel, 3 to 6 the option buttons 1 to 4.
    virtual void realizarInteraccion(int32_t evento, const QByteArray& cadena) = 0;
    virtual int32_t validarPaso(IExtraTest_DATA_COMPtr extraTest) = 0;
    virtual int32_t cancelarPaso(IExtraTest_DATA_COMPtr extraTest) = 0;
    // True when the engine updated the step's variables.
    virtual bool actualizarVariablesPasoConexion(TPasoPtr& paso) = 0;
    virtual int32_t enviarValidMedidasAutomaticas() = 0;
};

using IMotorInteraccionPtr = std::shared_ptr<IMotorInteraccion>;

// The engine of the screens: the one put in, else the session facade's.
IMotorInteraccion& motorInteraccion();
void establecerMotorInteraccion(IMotorInteraccionPtr motor);

// The main window as the engine's step receiver (none without a window).
IExtraTest_DATA_COMPtr extraTestVentana();

} // namespace korvex::diagnosis
