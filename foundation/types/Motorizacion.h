// An engine of a model.
#pragma once

#include "foundation/types/Opcion.h"

#include <cstdint>

namespace korvex {

// Adds plain engine data to the id and name of TOpcion. The setters store what they get without
// checks, so a start year later than the end year is accepted.
class TMotorizacion : public TOpcion {
public:
    TMotorizacion(int32_t id, const QString& nombre) : TOpcion(id, nombre) {}

    // Separate from the inherited getId(); setting one leaves the other unchanged.
    int32_t getIdMotorizacionModelo() const { return idMotorizacionModelo_; }
    void setIdMotorizacionModelo(int32_t idMotorizacionModelo)
    {
        idMotorizacionModelo_ = idMotorizacionModelo;
    }
    int32_t getAgnoInicio() const { return anoInicio_; }
    void setAgnoInicio(int32_t anoInicio) { anoInicio_ = anoInicio; }
    int32_t getAgnoFin() const { return anoFin_; }
    void setAgnoFin(int32_t anoFin) { anoFin_ = anoFin; }
    int32_t getIdNotaTecnica() const { return idNotaTecnica_; }
    void setIdNotaTecnica(int32_t idNotaTecnica) { idNotaTecnica_ = idNotaTecnica; }
    bool getOrdenarTDTySecciones() const { return ordenarTDTySecciones_; }
    void setOrdenarTDTySecciones(bool ordenarTDTySecciones) { ordenarTDTySecciones_ = ordenarTDTySecciones; }

    // Name and years in brackets, as shown to the user.
    QString getNombreCompleto() const;

private:
    int32_t idMotorizacionModelo_ = 0;
    // Both years go to TModelo::textoAnos exactly as stored, including the 0 they hold until set.
    int32_t anoInicio_ = 0;
    int32_t anoFin_ = 0;
    int32_t idNotaTecnica_ = 0;
    bool ordenarTDTySecciones_ = false;
};

using TMotorizacionPtr = std::shared_ptr<TMotorizacion>;

} // namespace korvex
