// One line of a help text (TAyuda.getLineas).
#pragma once

#include "foundation/types/Object.h"

#include <QString>

namespace korvex {

class TLineaAyuda : public TObject {
public:
    explicit TLineaAyuda(const QString& texto = QString()) : texto_(texto) {}

    QString getTexto() const { return texto_; }
    void setTexto(const QString& texto) { texto_ = texto; }

private:
    QString texto_;
};
using TLineaAyudaPtr = std::shared_ptr<TLineaAyuda>;

} // namespace korvex
