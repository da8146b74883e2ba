// What the session engine's poll asks of the reference database and of the value reading while a system
// is connected: data-set values, the variant of an ECU reference with its actions and measurements, and
// the steps of an action. Answered by the selection data facade's queries; the engine holds one.
#pragma once

#include "engine/entities/Paso.h"
#include "engine/entities/VarianteDataCom.h"

#include "foundation/types/Arbol.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace korvex {

class IConsultasSesion_DATA_COM {
public:
    virtual ~IConsultasSesion_DATA_COM() = default;

    // The system of the session has data sets the runtime may ask for.
    virtual bool tieneJuegoDatos() = 0;
    // The value of one data set ("---" when there is none).
    virtual QString obtenerValorJuegoDatos(const QString& tabla, const QString& registro) = 0;
    // Variants of `tipo` of the selected system whose value, or whose range, holds the reference.
    virtual TVarianteDataComPtr obtenerVarianteByValorSistema(const QString& referencia, int32_t tipo) = 0;
    virtual TVarianteDataComPtr obtenerVarianteByRangoSistema(const QString& referencia, int32_t tipo) = 0;
    virtual TVarianteDataComPtr obtenerVarianteBase() = 0;
    // Action and measurement ids that one, two or three variants (ids in the order of their kind
    // combination) allow for a system reference.
    virtual std::vector<int32_t> obtenerAccionesDeVariantes(int32_t refSistema,
                                                            const std::vector<int32_t>& idsVariantes) = 0;
    virtual std::vector<int32_t> obtenerMedidasDeVariantes(int32_t refSistema,
                                                           const std::vector<int32_t>& idsVariantes) = 0;
    // The system whose measurements a system inherits, 0 when none.
    virtual int32_t obtenerReferenciaSistemaPadreMedidas(int32_t refSistema) = 0;
    // A measurement list text too long for one trace record, traced in pieces.
    virtual void tratarMedidasRTCom(const QString& texto) = 0;
    // A new step of an action as the database describes it, or none.
    virtual TPasoPtr obtenerPaso(int32_t idAccion, int32_t codPaso) = 0;
};

using IConsultasSesion_DATA_COMPtr = std::shared_ptr<IConsultasSesion_DATA_COM>;

} // namespace korvex
