// What the main window asks of the technical information before it offers a menu entry or a button:
// whether a vehicle, engine or system has technical data, wiring diagrams, components, bulletins,
// manual-diagnosis fault codes, symptoms or a troubleshooting document. The technical information
// implements it and installs the one instance; until it does, the accessor answers null and every
// check of the window answers "none" (existeInformacionTecnica below).
#pragma once

#include "foundation/types/DenominacionComercial.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

namespace korvex {

class IExistenciaInformacionTecnica {
public:
    virtual ~IExistenciaInformacionTecnica() = default;

    // The trade name's system has technical data.
    virtual bool existenDatosTecnicos(const TDenominacionComercialPtr& denComercial) = 0;
    virtual bool existenDatosTecnicos(int32_t idSistemaInfo, int32_t idModelo, int32_t idFabricante) = 0;
    // Wiring diagrams.
    virtual bool existenEsquemasElectricos(const TDenominacionComercialPtr& denComercial) = 0;
    virtual bool existenEsquemasElectricos(int32_t idSistemaInfo, int32_t idModelo, int32_t idFabricante) = 0;
    // Components of the system for that model and maker.
    virtual bool existenComponentes(const TDenominacionComercialPtr& denComercial) = 0;
    virtual bool existenComponentes(int32_t idSistemaInfo, int32_t idModelo, int32_t idFabricante) = 0;
    // Bulletins of the trade name.
    virtual bool existenComunicadosTecnicosSistema(int32_t idDenComercial) = 0;
    // Manual-diagnosis fault codes.
    virtual bool existeErroresDiagnosis(const TDenominacionComercialPtr& denComercial) = 0;
    virtual bool existeErroresDiagnosis(int32_t idDenComercial) = 0;
    // Symptoms of one system of the model.
    virtual bool existeSintomatologiaSistema(int32_t idModelo, int32_t idSistema) = 0;
    // The engine has technical data; the engine of the model has maintenance services.
    virtual bool existenDatosTecnicosMotorizaciones(int32_t idMotorizacion) = 0;
    virtual bool existenTipoServiciosMotorizaciones(int32_t idMotorizacionModelo) = 0;
    // Bulletins for the make, family or model.
    virtual bool existenComunicadosTecnicosKorvex(int32_t idMarca, int32_t idFamiliaModelo, int32_t idModelo) = 0;
    // Symptoms of the model.
    virtual bool existeSintomatologiaModelo(int32_t idModelo) = 0;
    // The kind of troubleshooting document of a fault code; 0 when none.
    virtual int32_t existeTroubleShooting(int32_t idSistema, int32_t ntipoComponente, const QString& tipoComponente,
                                          int32_t idModelo) = 0;
};

using IExistenciaInformacionTecnicaPtr = std::shared_ptr<IExistenciaInformacionTecnica>;

namespace detail {
inline std::mutex& cerrojoExistenciaInformacionTecnica()
{
    static std::mutex m;
    return m;
}
inline IExistenciaInformacionTecnicaPtr& instanciaExistenciaInformacionTecnica()
{
    static IExistenciaInformacionTecnicaPtr i;
    return i;
}
} // namespace detail

inline IExistenciaInformacionTecnicaPtr existenciaInformacionTecnica()
{
    std::lock_guard<std::mutex> g(detail::cerrojoExistenciaInformacionTecnica());
    return detail::instanciaExistenciaInformacionTecnica();
}

inline void establecerExistenciaInformacionTecnica(IExistenciaInformacionTecnicaPtr e)
{
    std::lock_guard<std::mutex> g(detail::cerrojoExistenciaInformacionTecnica());
    detail::instanciaExistenciaInformacionTecnica() = std::move(e);
}

// One check on the installed service; false ("none") while there is none.
inline bool existeInformacionTecnica(const std::function<bool(IExistenciaInformacionTecnica&)>& consulta)
{
    const IExistenciaInformacionTecnicaPtr e = existenciaInformacionTecnica();
    return e && consulta(*e);
}

} // namespace korvex
