// What the live-values screen asks of the session engine for its pages: the reading of a page of six
// measurements and of a system-display page, its stop, the confirmation of automatic measurements, and the
// events and flags of a display's action switches. By default the session facade answers (nothing happens
// while it is not started); tests put a recording engine in its place. User-interface thread only.
#pragma once

#include "engine/interfaces/ICV_DATA_COM.h"

#include "foundation/types/Lista.h"

#include <cstdint>
#include <memory>

namespace korvex::diagnosis {

class IMotorValores {
public:
    virtual ~IMotorValores() = default;
    virtual void mostrarMedidasSeleccionadas(const TListaPtr& listaMedidas, const ICV_DATA_COMPtr& valores) = 0;
    virtual void PararMedidas(const ICV_DATA_COMPtr& valores) = 0;
    virtual void mostrarMedidasSystemDisplay(int32_t codAccion, const TListaPtr& listaAreas,
                                             const ICV_DATA_COMPtr& valores) = 0;
    virtual void PararMedidasSystemDisplay() = 0;
    virtual void enviarValidMedidasAutomaticas() = 0;
    virtual void enviarEvento(int32_t evento) = 0;
    virtual void setflagSystemDisplay(int32_t estado) = 0;
    virtual void setFlagAccionSystemSisplay(bool esAccionSD) = 0;
};

using IMotorValoresPtr = std::shared_ptr<IMotorValores>;

// The engine of the screen: the one put in, else the session facade's.
IMotorValores& motorValores();
void establecerMotorValores(IMotorValoresPtr motor);

} // namespace korvex::diagnosis
