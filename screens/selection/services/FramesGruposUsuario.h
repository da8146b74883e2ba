// What the main window and the live-measurement screens ask of the user measurement-group screens
// (GRUPOSMEDIDASUSUARIO, NUEVOGRUPOMEDIDAS), and the runner of the live-measurement action that the
// groups screen hands its work to.
#pragma once

#include "foundation/types/Accion.h"

#include <QString>

#include <cstdint>

namespace korvex {

class IFrame_GruposMedidasUsuarioVentana {
public:
    virtual ~IFrame_GruposMedidasUsuarioVentana() = default;
    virtual int32_t cargarFrame(const QString& textoAccion, const TAccionPtr& accion) = 0;
    virtual void crearGrupo() = 0;
    virtual void modificarGrupo() = 0;
    virtual void eliminarGrupo() = 0;
    virtual void setEstado(int32_t estado) = 0;
    virtual QString textoAccion() const = 0;
    virtual TAccionPtr accion() const = 0;
};

// The live-measurement action of the diagnosis function screens (the action type frame offers it):
// runs the action, which connects and reads the system's measurement list; ends it after a group was
// saved (the classic road cancels it, the runtime road resets the screens to the groups screen).
class IEjecutorAccionMedidas {
public:
    virtual ~IEjecutorAccionMedidas() = default;
    virtual void realizarAccion(const QString& textoAccion, const TAccionPtr& accion) = 0;
    virtual void terminarAccion(bool conexionVieja) = 0;
};

} // namespace korvex
