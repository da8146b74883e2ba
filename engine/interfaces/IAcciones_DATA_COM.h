// The action-type screen (and the basic-live-data screen): the action tree of the connected system,
// console texts of the runtime, actions started as if chosen by the user.
#pragma once

#include "foundation/types/Accion.h"
#include "foundation/types/Arbol.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>

namespace korvex {

class IAcciones_DATA_COM {
public:
    virtual ~IAcciones_DATA_COM() = default;

    virtual void mostrarArbolAcciones(const TArbolPtr& arbolAcciones) = 0;
    virtual void desconectarSistema_DATA_COM() = 0;
    virtual void realizarAccion_DATA_COM(const TAccionPtr& accion, int32_t codigoAccion) = 0;
    // A console text of the runtime.
    virtual void mostrarDisplay(int32_t tipoVisualizacion, const QByteArray& textos) = 0;
    virtual void establecerRutaAccion(const QString& rutaAccion) = 0;
    // Whether a special function has ended.
    virtual bool finalizarFuncionEspecial() = 0;
};

using IAcciones_DATA_COMPtr = std::shared_ptr<IAcciones_DATA_COM>;

} // namespace korvex
