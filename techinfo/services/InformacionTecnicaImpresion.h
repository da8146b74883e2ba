// What the print data read of the technical-information manager TGestionInformacionTecnica: the service
// plan of an engine, components read again for a model, and the technical data linked to a component.
// The technical information implements it on its manager.
#pragma once

#include "foundation/types/Lista.h"
#include "techinfo/data/Componente.h"

#include <QList>

#include <cstdint>
#include <memory>
#include <mutex>

namespace korvex {

class IInformacionTecnicaImpresion {
public:
    virtual ~IInformacionTecnicaImpresion() = default;

    // A new list of the TSeccionServicios of an engine-of-model for a service type and interval.
    virtual TListaPtr obtenerSeccionServiciosMotorizaciones(int32_t idMotorizacionModelo, int32_t idTipoServicio,
                                                            int32_t idIntervalo) = 0;
    // A new list of the TServicio of that section.
    virtual TListaPtr obtenerServiciosMotorizaciones(int32_t idMotorizacionModelo, int32_t idTipoServicio,
                                                     int32_t idIntervalo, int32_t idSeccionServicios) = 0;
    // A new component read for the model; idFabricante -1 for any maker.
    virtual TComponentePtr obtenerComponente(int32_t idComponente, int32_t idModelo, int32_t idFabricante) = 0;
    // True when the component has linked technical-data sections.
    virtual bool tieneSeccionesComponente(int32_t idComponente) = 0;
    // The TTipoDatoTecnico of a set of section ids, with their sections and items; null or an empty list
    // when there are none.
    virtual TListaPtr obtenerTiposDatosTecnicosSecciones(const QList<int32_t>& secciones) = 0;
};

using IInformacionTecnicaImpresionPtr = std::shared_ptr<IInformacionTecnicaImpresion>;

namespace detail {
inline std::mutex& cerrojoInformacionTecnicaImpresion()
{
    static std::mutex m;
    return m;
}
inline IInformacionTecnicaImpresionPtr& instanciaInformacionTecnicaImpresion()
{
    static IInformacionTecnicaImpresionPtr i;
    return i;
}
} // namespace detail

// What the running control's technical-information manager offers the print data; null while it
// offers nothing.
inline IInformacionTecnicaImpresionPtr informacionTecnicaImpresion()
{
    std::lock_guard<std::mutex> g(detail::cerrojoInformacionTecnicaImpresion());
    return detail::instanciaInformacionTecnicaImpresion();
}

inline void establecerInformacionTecnicaImpresion(IInformacionTecnicaImpresionPtr info)
{
    std::lock_guard<std::mutex> g(detail::cerrojoInformacionTecnicaImpresion());
    detail::instanciaInformacionTecnicaImpresion() = std::move(info);
}

} // namespace korvex
