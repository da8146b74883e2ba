// A link from a paragraph of a troubleshooting step's text to another step of the same symptom or to
// another symptom.
#pragma once

#include "foundation/types/Opcion.h"

#include <QString>

#include <cstdint>

namespace korvex {

class THipervinculoSintoma : public TOpcion {
public:
    using TOpcion::TOpcion;

    // The step whose text holds the link.
    int32_t getIdPasoOrigen() const { return idPasoOrigen_; }
    void setIdPasoOrigen(int32_t id) { idPasoOrigen_ = id; }
    // The target step within the symptom; 0 or less for a link to another symptom.
    int32_t getIdPasoDestino() const { return idPasoDestino_; }
    void setIdPasoDestino(int32_t id) { idPasoDestino_ = id; }
    QString getCodigoPasoDestino() const { return codigoPasoDestino_; }
    void setCodigoPasoDestino(const QString& codigo) { codigoPasoDestino_ = codigo; }
    // The target symptom; 0 or less when the link stays within the symptom.
    int32_t getIdSintomatologiaDestino() const { return idSintomatologiaDestino_; }
    void setIdSintomatologiaDestino(int32_t id) { idSintomatologiaDestino_ = id; }
    // The help-composition row of the paragraph that carries the link.
    int32_t getidLineaAyuda() const { return idLineaAyuda_; }
    void setIdLineaAyuda(int32_t id) { idLineaAyuda_ = id; }
    QString getNombreSintomatologiaDestino() const { return nombreSintomatologiaDestino_; }
    void setNombreSintomatologiaDestino(const QString& nombre) { nombreSintomatologiaDestino_ = nombre; }

private:
    int32_t idPasoOrigen_ = 0;
    int32_t idPasoDestino_ = 0;
    QString codigoPasoDestino_;
    int32_t idSintomatologiaDestino_ = 0;
    int32_t idLineaAyuda_ = 0;
    QString nombreSintomatologiaDestino_;
};
using THipervinculoSintomaPtr = std::shared_ptr<THipervinculoSintoma>;

} // namespace korvex
