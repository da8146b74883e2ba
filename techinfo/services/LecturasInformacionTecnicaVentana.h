// What the main window's technical-information menus read beyond the existence checks: the symptom trees
// of a model and of one of its systems, the wiring-diagram configuration to open at a component, and the
// engine-of-model id of an engine. The technical-information manager implements it and installs the one
// instance; until then the accessor answers null and the menus read nothing (a symptom tree counts as
// not read).
#pragma once

#include "foundation/types/Nodo.h"

#include <cstdint>
#include <memory>
#include <mutex>

namespace korvex {

class TConfiguracionSistema;

class ILecturasInformacionTecnicaVentana {
public:
    virtual ~ILecturasInformacionTecnicaVentana() = default;
    // Fill the tree below the node; 1 when read.
    virtual int32_t obtenerSintomatologiaModelo(const TNodoPtr& nodo, int32_t idModelo) = 0;
    virtual int32_t obtenerSintomatologiaSistema(const TNodoPtr& nodo, int32_t idModelo, int32_t idSistema) = 0;
    virtual std::shared_ptr<TConfiguracionSistema> obtenerConfiguracionSistemaById(int32_t idSistema, int32_t idConfig,
                                                                                 int32_t idModelo,
                                                                                 int32_t idFabricante) = 0;
    // -1 when the engine does not belong to the model.
    virtual int32_t obtenerIdMotorizacionModelo(int32_t idModelo, int32_t idMotorizacion) = 0;
};

using ILecturasInformacionTecnicaVentanaPtr = std::shared_ptr<ILecturasInformacionTecnicaVentana>;

namespace detail {
inline std::mutex& cerrojoLecturasInformacionTecnicaVentana()
{
    static std::mutex m;
    return m;
}
inline ILecturasInformacionTecnicaVentanaPtr& instanciaLecturasInformacionTecnicaVentana()
{
    static ILecturasInformacionTecnicaVentanaPtr i;
    return i;
}
} // namespace detail

inline ILecturasInformacionTecnicaVentanaPtr lecturasInformacionTecnicaVentana()
{
    std::lock_guard<std::mutex> g(detail::cerrojoLecturasInformacionTecnicaVentana());
    return detail::instanciaLecturasInformacionTecnicaVentana();
}

inline void establecerLecturasInformacionTecnicaVentana(ILecturasInformacionTecnicaVentanaPtr l)
{
    std::lock_guard<std::mutex> g(detail::cerrojoLecturasInformacionTecnicaVentana());
    detail::instanciaLecturasInformacionTecnicaVentana() = std::move(l);
}

} // namespace korvex
