// A vehicle identification number and its make.
#pragma once

#include "foundation/types/Marca.h"
#include "foundation/types/Opcion.h"

#include <QString>

namespace korvex {

// The number is kept apart from the inherited name, so setting one leaves the other alone.
class TVIN : public TOpcion {
public:
    using TOpcion::TOpcion;

    QString getVIN() const { return VIN_; }
    // Stored as given, with no check of length or characters.
    void setVIN(const QString& VIN) { VIN_ = VIN; }
    TMarcaPtr getMarca() const { return marca_; }
    void setMarca(TMarcaPtr marca) { marca_ = std::move(marca); }

private:
    QString VIN_;
    // Null until setMarca() is called.
    TMarcaPtr marca_;
};

using TVINPtr = std::shared_ptr<TVIN>;

} // namespace korvex
