// Runtime faults as the session engine hands them to the fault-code screen, and a runtime step with them.
#pragma once

#include "engine/entities/Paso.h"
#include "engine/entities/Unit_ErrorDiagnosisDataCom.h"

#include <QString>

#include <memory>
#include <vector>

namespace korvex::test {

// A fault of component kind 2 with its component and failure-mode codes and texts.
inline TErrorDiagnosis_DataComPtr errorDataCom(int32_t num, const QString& componente, const QString& fmi,
                                               const QString& texto, int32_t presencia, int32_t ocurrencia,
                                               const QString& textoFmi = QString())
{
    auto e = std::make_shared<TErrorDiagnosis_DataCom>();
    e->setNumError(num);
    e->setNTipoDeComponente(2);
    e->setCodComponente(componente);
    e->setCodFMI(fmi);
    e->setTextoComponente(texto);
    e->setTextoFMI(textoFmi);
    e->setPresencia(presencia);
    e->setOcurrencia(ocurrencia);
    return e;
}

inline TPasoPtr pasoConErrores(const std::vector<TErrorDiagnosis_DataComPtr>& errores)
{
    auto paso = std::make_shared<TPaso>(nullptr, 1);
    auto lista = std::make_shared<TLista>();
    for (const auto& e : errores)
        lista->setElemento(e);
    paso->setErroresPaso(lista);
    return paso;
}

} // namespace korvex::test
