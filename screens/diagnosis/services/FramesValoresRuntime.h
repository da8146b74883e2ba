// What the main window's runtime display callbacks ask of the live-values screen: the first build of a
// measurement list on a newly shown screen, every later delivery, and the load of a system display.
#pragma once

#include "engine/entities/SystemDisplay.h"

#include "foundation/types/Lista.h"

namespace korvex {

class IFrame_ConsultarValoresRuntime {
public:
    virtual ~IFrame_ConsultarValoresRuntime() = default;
    virtual void configurarTipoGrafico(int32_t tipoGrafico) = 0;
    virtual void cargarFrame_DATA_COM(const TListaPtr& listaMedidas) = 0;
    virtual void mostrarInformacion_DATA_COM(const TListaPtr& listaMedidas) = 0;
    virtual void cargarFrameSystemDisplay_DATA_COM(const TSystemDisplayPtr& systemDisplay) = 0;
};

} // namespace korvex
