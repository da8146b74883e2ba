// A vehicle model.
#pragma once

#include "foundation/types/Opcion.h"

#include <QString>
#include <cstdint>

namespace korvex {

class TModelo : public TOpcion {
public:
    TModelo(int32_t id, const QString& nombre) : TOpcion(id, nombre) {}

    int32_t getIdFamiliaModelo() const { return idFamiliaModelo_; }
    void setIdFamiliaModelo(int32_t idFamiliaModelo) { idFamiliaModelo_ = idFamiliaModelo; }
    // First year; 0 or less = unknown.
    int32_t getAnoInicio() const { return anoInicio_; }
    void setAnoInicio(int32_t anoInicio) { anoInicio_ = anoInicio; }
    // Last year; 0 or less = open.
    int32_t getAnoFin() const { return anoFin_; }
    void setAnoFin(int32_t anoFin) { anoFin_ = anoFin; }
    QString getMotor() const { return motor_; }
    void setMotor(const QString& motor) { motor_ = motor; }
    QString getModelType() const { return modelType_; }
    void setModelType(const QString& modelType) { modelType_ = modelType; }
    bool getMostrarDC() const { return mostrarDC_; }
    void setMostrarDC(bool mostrarDC) { mostrarDC_ = mostrarDC; }
    int32_t getOrden() const { return orden_; }
    void setOrden(int32_t orden) { orden_ = orden; }
    bool getModeloVIN() const { return modeloVIN_; }
    void setModeloVIN(bool modeloVIN) { modeloVIN_ = modeloVIN; }

    // Name, type in parentheses, years in brackets and engine, as shown to the user.
    QString getNombreCompleto() const;
    // The same text written to `destino`, which has room for longitudMaximaNombreCompleto() units; the
    // end of what was written (for lists that build the names of many models in one buffer).
    char16_t* escribirNombreCompleto(char16_t* destino) const;
    qsizetype longitudMaximaNombreCompleto() const;
    // The years part of a display name: " [ 2012 - ... ]", or empty when both years are unknown.
    static QString textoAnos(int32_t anoInicio, int32_t anoFin);

private:
    int32_t idFamiliaModelo_ = 0;
    int32_t anoInicio_ = 0;
    int32_t anoFin_ = 0;
    QString motor_;
    QString modelType_;
    bool mostrarDC_ = false;
    int32_t orden_ = 0;
    bool modeloVIN_ = false;
};

using TModeloPtr = std::shared_ptr<TModelo>;

} // namespace korvex
