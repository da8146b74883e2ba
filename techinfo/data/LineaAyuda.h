// One paragraph of a help text (TAyuda.getLineas). Types: 0 plain, 1 bold heading, 2 bold and underlined
// heading (the help screen only), any other not shown; a text of exactly CR LF is a paragraph break.
#pragma once

#include "foundation/types/Object.h"
#include "techinfo/data/HipervinculoSintoma.h"

#include <QString>

#include <cstdint>

namespace korvex {

class TLineaAyuda : public TObject {
public:
    explicit TLineaAyuda(const QString& texto = QString()) : texto_(texto) {}
    TLineaAyuda(int32_t tipo, const QString& texto) : texto_(texto), tipo_(tipo) {}

    QString getTexto() const { return texto_; }
    void setTexto(const QString& texto) { texto_ = texto; }
    int32_t getTipo() const { return tipo_; }
    void setTipo(int32_t tipo) { tipo_ = tipo; }
    // The help-composition row of the paragraph; 0 unless the troubleshooting-step read sets it.
    int32_t getId() const { return id_; }
    void setId(int32_t id) { id_ = id; }
    // The link from this paragraph to another troubleshooting step; null by default.
    THipervinculoSintomaPtr getHipervinculoSintoma() const { return hipervinculo_; }
    void setHipervinculoSintoma(THipervinculoSintomaPtr hipervinculo) { hipervinculo_ = std::move(hipervinculo); }

private:
    QString texto_;
    int32_t tipo_ = 0;
    int32_t id_ = 0;
    THipervinculoSintomaPtr hipervinculo_;
};
using TLineaAyudaPtr = std::shared_ptr<TLineaAyuda>;

} // namespace korvex
