// The value object with an id and a name from which entities and row objects descend.
#pragma once

#include "foundation/types/Object.h"

#include <QString>
#include <cstdint>

namespace korvex {

class TOpcion : public TObject {
public:
    explicit TOpcion(int32_t id = 0, const QString& nombre = QString()) : id_(id), nombre_(nombre) {}

    int32_t getId() const { return id_; }
    void setId(int32_t id) { id_ = id; }
    QString getNombre() const { return nombre_; }
    void setNombre(const QString& nombre) { nombre_ = nombre; }

protected:
    int32_t id_;
    QString nombre_;
};

using TOpcionPtr = std::shared_ptr<TOpcion>;

} // namespace korvex
