// A repair task of a repair order: its name, description, the time worked on it and its states. The
// settings hub can hold one as the current task (it keeps the reference, it does not own the task).
#pragma once

#include "foundation/types/Opcion.h"
#include "reports/informe/CamposRegistro.h"

#include <memory>

namespace korvex {

class TTareaReparacion : public TOpcion {
public:
    TTareaReparacion(int32_t id, const QString& nombre) : TOpcion(id, nombre) {}

    KORVEX_REGISTRO_TEXTO(Descripcion, descripcion_)
    KORVEX_REGISTRO_ENTERO(IdOrdenRep, idOrdenRep_)
    KORVEX_REGISTRO_ENTERO(IdUsuario, idUsuario_)
    KORVEX_REGISTRO_TEXTO(TiempoEstim, tiempoEstimado_)
    // Hours worked so far.
    double getTiempoAcum() const { return tiempoAcumulado_; }
    void setTiempoAcum(double v) { tiempoAcumulado_ = v; }
    KORVEX_REGISTRO_ENTERO(Estado, estado_)
    // Days since 30 December 1899.
    double getFechaCreacion() const { return fechaCreacion_; }
    void setFechaCreacion(double v) { fechaCreacion_ = v; }
    // A tick count of the system clock.
    uint32_t getTickInicio() const { return tickInicio_; }
    void setTickInicio(uint32_t v) { tickInicio_ = v; }
    KORVEX_REGISTRO_ENTERO(IdHZT, idHZT_)
    KORVEX_REGISTRO_ENTERO(EstadoHZT, estadoHZT_)
    KORVEX_REGISTRO_ENTERO(IdUsuarioTemp, idUsuarioTemp_)
    KORVEX_REGISTRO_ENTERO(IdOrdenTemp, idOrdenTemp_)

private:
    QString descripcion_;
    int32_t idOrdenRep_ = 0;
    int32_t idUsuario_ = 0;
    QString tiempoEstimado_;
    double tiempoAcumulado_ = 0;
    int32_t estado_ = 0;
    double fechaCreacion_ = 0;
    uint32_t tickInicio_ = 0;
    int32_t idHZT_ = 0;
    int32_t estadoHZT_ = 0;
    int32_t idUsuarioTemp_ = 0;
    int32_t idOrdenTemp_ = 0;
};
using TTareaReparacionPtr = std::shared_ptr<TTareaReparacion>;

} // namespace korvex
