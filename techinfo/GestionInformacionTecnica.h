// What the host interface reads of the technical information: the engines of a vehicle. The technical
// information implements it and installs the one instance at start-up; until it does, the accessor
// answers null.
#pragma once

#include "foundation/types/Lista.h"
#include "foundation/types/Motorizacion.h"

#include <cstdint>
#include <memory>
#include <mutex>

namespace korvex {

class TGestionInformacionTecnica {
public:
    virtual ~TGestionInformacionTecnica() = default;
    // A new engine object read by id; null when there is none.
    virtual TMotorizacionPtr obtenerMotorizacion(int32_t idMotorizacion) = 0;
    // The engine-of-model id of an engine of a model, -1 when the model has no such engine.
    virtual int32_t obtenerIdMotorizacionModelo(int32_t idModelo, int32_t idMotorizacion) = 0;
    // The engines of a model that have technical data (TMotorizacion); a manager that reads no engine
    // technical data answers an empty list.
    virtual TListaPtr obtenerMotorizacionesConDatoTecnico(int32_t idModelo)
    {
        (void)idModelo;
        return std::make_shared<TLista>();
    }
};

using TGestionInformacionTecnicaPtr = std::shared_ptr<TGestionInformacionTecnica>;

namespace detail {
inline std::mutex& cerrojoInformacionTecnica()
{
    static std::mutex m;
    return m;
}
inline TGestionInformacionTecnicaPtr& instanciaInformacionTecnica()
{
    static TGestionInformacionTecnicaPtr i;
    return i;
}
} // namespace detail

// The technical-information manager of the running control (a shared reference).
inline TGestionInformacionTecnicaPtr gestionInformacionTecnica()
{
    std::lock_guard<std::mutex> g(detail::cerrojoInformacionTecnica());
    return detail::instanciaInformacionTecnica();
}

inline void establecerGestionInformacionTecnica(TGestionInformacionTecnicaPtr gestion)
{
    std::lock_guard<std::mutex> g(detail::cerrojoInformacionTecnica());
    detail::instanciaInformacionTecnica() = std::move(gestion);
}

} // namespace korvex
