// The fault-code screen: shows the faults of a step and formats their additional information.
#pragma once

#include "engine/entities/InfoAdicionalDataCom.h"
#include "engine/entities/Paso.h"

#include <QString>

#include <memory>

namespace korvex {

class IDiagnosis_DATA_COM {
public:
    virtual ~IDiagnosis_DATA_COM() = default;

    virtual void mostrarErroresDiagnosis_DATA_COM(const TPasoPtr& paso) = 0;
    // The value and the unit of an additional-information item as the screen shows them.
    virtual QString getValorInfoAdicional(const TInfoAdicionalDataComPtr& info) = 0;
    virtual QString getUnidadInfoAdicional(const TInfoAdicionalDataComPtr& info) = 0;
};

using IDiagnosis_DATA_COMPtr = std::shared_ptr<IDiagnosis_DATA_COM>;

} // namespace korvex
