// A live-value label of the reference database.
#pragma once

#include "foundation/types/Object.h"

#include <QString>
#include <cstdint>

namespace korvex {

// Both the id and the text can change after construction. A TMedidaDinamica that has already
// derived its display name from the text does not follow a later setNombre.
class TEtiqueta : public TObject {
public:
    TEtiqueta(int32_t id, const QString& nombre) : id_(id), nombre_(nombre) {}

    int32_t getId() const { return id_; }
    void setId(int32_t id) { id_ = id; }
    QString getNombre() const { return nombre_; }
    void setNombre(const QString& nombre) { nombre_ = nombre; }

private:
    int32_t id_ = 0;
    QString nombre_;
};

using TEtiquetaPtr = std::shared_ptr<TEtiqueta>;

} // namespace korvex
