// What the main window asks of the user-defined models screens: the list screen (CONFIGURACIONMODELO)
// and the maintenance screen (MANTENIMIENTOMODELO) its Create, Modify and Delete buttons act on.
#pragma once

#include "foundation/types/Object.h"

#include <cstdint>

namespace korvex {

class IFrame_ConfiguracionModeloVentana {
public:
    virtual ~IFrame_ConfiguracionModeloVentana() = default;
    virtual int32_t cargarFrame(bool inicio) = 0;
    virtual void modificarModelo() = 0;
    virtual void eliminarModelo() = 0;
    virtual bool existenModelosPersonalizados() const = 0;
};

class IFrame_MantenimientoModeloVentana {
public:
    virtual ~IFrame_MantenimientoModeloVentana() = default;
    virtual void crearModelo() = 0;
    // `modelo` is a TModeloPersonal; it is changed in place while the user edits it.
    virtual void editarModelo(const TObjectPtr& modelo) = 0;
};

} // namespace korvex
