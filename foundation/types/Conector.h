// A diagnostic connector.
#pragma once

#include "foundation/types/Imagen.h"
#include "foundation/types/Opcion.h"

namespace korvex {

// Adds one picture to an option's id and name. The picture is null until setImagen is called, so
// readers test it first.
class TConector : public TOpcion {
public:
    TConector(int32_t id, const QString& nombre) : TOpcion(id, nombre) {}

    TImagenPtr getImagen() const { return imagen_; }
    void setImagen(TImagenPtr imagen) { imagen_ = std::move(imagen); }

private:
    TImagenPtr imagen_;
};

using TConectorPtr = std::shared_ptr<TConector>;

} // namespace korvex
