// What the step screens of a runtime function ask of a screen that shows a step's graph or instruments
// page: whether a page mode is active, and the delivery of the step's values to the page.
#pragma once

#include "screens/overview/displaylib/resumen/PasoResumen.h"

#include "engine/entities/Paso.h"
#include "foundation/types/Lista.h"

namespace korvex {

class IFrame_GraficaPaso {
public:
    virtual ~IFrame_GraficaPaso() = default;
    // tgmNONE while the ordinary value display is shown.
    virtual TTipoGraficaMedida graficandoMedidasPaso() const = 0;
    // Builds the page at the first delivery of an active mode and feeds it afterwards.
    virtual void mostrarGraficaPaso_DATA_COM(const TPasoPtr& paso, const TListaPtr& listaMedidas) = 0;
    // Removes the page and leaves the mode.
    virtual void cerrarGraficaPaso() = 0;
};

} // namespace korvex
