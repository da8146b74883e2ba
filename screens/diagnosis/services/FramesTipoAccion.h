// What the diagnosis screens ask of the function-groups screen while a function runs: every function is
// started through it (on the road of the selected system), and the step screens hand it their step
// summaries and summary graphs. The function-groups frame implements it; the window hands the frame out.
#pragma once

#include "screens/overview/displaylib/resumen/PasoResumen.h"

#include "foundation/types/Accion.h"

#include <QString>

#include <memory>

namespace korvex {

class TPaso;

class IFrame_TipoAccionFunciones {
public:
    virtual ~IFrame_TipoAccionFunciones() = default;
    // Starts a function under a text (shown upper-cased as the function in progress).
    virtual void realizarAccion(const QString& textoAccion, const TAccionPtr& accion) = 0;
    // A runtime step opens a summary graph (nuevo) or none.
    virtual void setPasoGraficable(bool nuevo, const std::shared_ptr<TPaso>& paso) = 0;
    // Adds the summary of the step shown to the report.
    virtual void obtenerValoresDiagnosisInforme() = 0;
};

// The live-values, actuator and option-menu screens fill the summary of the step they show.
class IFramePasoResumen {
public:
    virtual ~IFramePasoResumen() = default;
    virtual void obtenerValoresPaso(const TPasoResumenPtr& paso) = 0;
};

} // namespace korvex
