// What the host interface reads of the technical information: the engines of a vehicle, and the reader of
// technical bulletins that the session engine's bulletin steps use. The technical information implements
// it on its manager; the start-up makes the one instance through the creation hook below and installs it;
// until then the accessor answers null.
#pragma once

#include "foundation/types/Lista.h"
#include "foundation/types/Motorizacion.h"
#include "techinfo/data/DocumentoDAO.h"

#include <cstdint>
#include <functional>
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
    // The manager's reader of technical documents; null when it has none.
    virtual TDocumentoDAOPtr getDocumentoDAO() const { return nullptr; }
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

// The creation hook: the technical-information library fills it when it is loaded. `crear` makes the
// manager and installs beside it what the screens and the print data ask of it; `retirar` takes those
// away again while they are still the manager's. Without the library nothing is made.
struct TCreacionInformacionTecnica {
    std::function<TGestionInformacionTecnicaPtr()> crear;
    std::function<void(const TGestionInformacionTecnicaPtr&)> retirar;
};

namespace detail {
inline TCreacionInformacionTecnica& creacionInformacionTecnica()
{
    static TCreacionInformacionTecnica c;
    return c;
}
} // namespace detail

inline void establecerCreacionInformacionTecnica(TCreacionInformacionTecnica creacion)
{
    std::lock_guard<std::mutex> g(detail::cerrojoInformacionTecnica());
    detail::creacionInformacionTecnica() = std::move(creacion);
}

// A new manager with its faces installed; null when no technical-information library is linked.
inline TGestionInformacionTecnicaPtr crearGestionInformacionTecnica()
{
    std::function<TGestionInformacionTecnicaPtr()> crear;
    {
        std::lock_guard<std::mutex> g(detail::cerrojoInformacionTecnica());
        crear = detail::creacionInformacionTecnica().crear;
    }
    return crear ? crear() : nullptr;
}

inline void retirarGestionInformacionTecnica(const TGestionInformacionTecnicaPtr& gestion)
{
    std::function<void(const TGestionInformacionTecnicaPtr&)> retirar;
    {
        std::lock_guard<std::mutex> g(detail::cerrojoInformacionTecnica());
        retirar = detail::creacionInformacionTecnica().retirar;
    }
    if (retirar && gestion)
        retirar(gestion);
}

} // namespace korvex
