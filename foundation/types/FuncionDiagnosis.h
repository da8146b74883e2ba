// A diagnosis function offered for a trade name.
#pragma once

#include "foundation/types/Accion.h"
#include "foundation/types/DenominacionComercial.h"
#include "foundation/types/Opcion.h"

#include <cstdint>

namespace korvex {

// The trade name is held both as an id and as an object, and neither setter updates the other, so
// a caller that changes one must keep the other in step.
class TFuncionDiagnosis : public TOpcion {
public:
    TFuncionDiagnosis(int32_t id, const QString& nombre) : TOpcion(id, nombre) {}

    int32_t getIdDenComercial() const { return idDenComercial_; }
    void setIdDenComercial(int32_t idDenComercial) { idDenComercial_ = idDenComercial; }
    TDenominacionComercialPtr getDenComercial() const { return denComercial_; }
    // Taken by value and moved in: the object is shared with the caller, and passing null drops
    // the link.
    void setDenComercial(TDenominacionComercialPtr denComercial) { denComercial_ = std::move(denComercial); }
    TAccionPtr getAccion() const { return accion_; }
    void setAccion(TAccionPtr accion) { accion_ = std::move(accion); }
    int32_t getIdTipoSistema() const { return idTipoSistema_; }
    void setIdTipoSistema(int32_t idTipoSistema) { idTipoSistema_ = idTipoSistema; }

private:
    int32_t idDenComercial_ = 0;
    TDenominacionComercialPtr denComercial_;
    // Null until setAccion runs, so test it before use.
    TAccionPtr accion_;
    int32_t idTipoSistema_ = 0;
};

using TFuncionDiagnosisPtr = std::shared_ptr<TFuncionDiagnosis>;

} // namespace korvex
