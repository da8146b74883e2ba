// Values to a live-values screen (the live values, the graph, the system display).
#pragma once

#include "engine/entities/SystemDisplay.h"

#include "foundation/types/Lista.h"

#include <memory>

namespace korvex {

class ICV_DATA_COM {
public:
    virtual ~ICV_DATA_COM() = default;

    // New values of the measurements shown, and of the graph.
    virtual void consultarValores_DATA_COM(const TListaPtr& listaMedidas) = 0;
    virtual void consultarValoresGraficas_DATA_COM(const TListaPtr& listaMedidas) = 0;
    // Values of the available measurements after an RP1210 or basic live-data read.
    virtual void consultarValoresMedidasDisponiblesRP1210_DATA_COM(const TListaPtr& listaMedidas) = 0;
    virtual void consultarSystemDisplay_DATA_COM(const TSystemDisplayPtr& systemDisplay) = 0;
    // The runtime cancelled or accepted the measurements, the graph's, the system display's.
    virtual void cancelarMedidas_DATA_COM() = 0;
    virtual void aceptarMedidas_DATA_COM() = 0;
    virtual void cancelarMedidasGraficas_DATA_COM() = 0;
    virtual void aceptarMedidasGraficas_DATA_COM() = 0;
    // New values of the areas of the page shown.
    virtual void actualizarValoresPaginaSystemDisplay(const TListaPtr& listaAreas) = 0;
    virtual void aceptarMedidasDisplay_DATA_COM() = 0;
    // The system-display action has ended.
    virtual void terminarAccionSD() = 0;
};

using ICV_DATA_COMPtr = std::shared_ptr<ICV_DATA_COM>;

} // namespace korvex
