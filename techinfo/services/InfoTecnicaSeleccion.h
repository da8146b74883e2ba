// What the system selection asks of the technical information: whether a trade name, a system, an engine
// or a model has technical data, wiring diagrams, components, bulletins, symptoms or fault codes. The
// technical information implements it and installs the one instance; until it does, the accessor answers
// null and every check counts as "none".
#pragma once

#include "foundation/types/DenominacionComercial.h"

#include <cstdint>
#include <memory>
#include <mutex>

namespace korvex {

class IInfoTecnicaSeleccion {
public:
    virtual ~IInfoTecnicaSeleccion() = default;
    // Of a trade name.
    virtual bool existenDatosTecnicos(const TDenominacionComercialPtr& denComercial) = 0;
    virtual bool existenEsquemasElectricos(const TDenominacionComercialPtr& denComercial) = 0;
    virtual bool existenComunicadosTecnicosSistema(int32_t idDenComercial) = 0;
    virtual bool existeErroresDiagnosis(int32_t idDenComercial) = 0;
    // Of a system of a model, for a maker.
    virtual bool existenComponentes(int32_t idSistemaInfo, int32_t idModelo, int32_t idFabricante) = 0;
    virtual bool existeSintomatologiaSistema(int32_t idModelo, int32_t idSistema) = 0;
    // Of an engine and a model.
    virtual bool existenDatosTecnicosMotorizaciones(int32_t idMotorizacion) = 0;
    virtual bool existenTipoServiciosMotorizaciones(int32_t idMotorizacionModelo) = 0;
    virtual bool existenComunicadosTecnicosKorvex(int32_t idMarca, int32_t idFamiliaModelo, int32_t idModelo) = 0;
    virtual bool existeSintomatologiaModelo(int32_t idModelo) = 0;
};

using IInfoTecnicaSeleccionPtr = std::shared_ptr<IInfoTecnicaSeleccion>;

namespace detail {
inline std::mutex& cerrojoInfoTecnicaSeleccion()
{
    static std::mutex m;
    return m;
}
inline IInfoTecnicaSeleccionPtr& instanciaInfoTecnicaSeleccion()
{
    static IInfoTecnicaSeleccionPtr i;
    return i;
}
} // namespace detail

inline IInfoTecnicaSeleccionPtr infoTecnicaSeleccion()
{
    std::lock_guard<std::mutex> g(detail::cerrojoInfoTecnicaSeleccion());
    return detail::instanciaInfoTecnicaSeleccion();
}

inline void establecerInfoTecnicaSeleccion(IInfoTecnicaSeleccionPtr info)
{
    std::lock_guard<std::mutex> g(detail::cerrojoInfoTecnicaSeleccion());
    detail::instanciaInfoTecnicaSeleccion() = std::move(info);
}

} // namespace korvex
