// The contact person record of a workshop customer (TDB04).
#pragma once

#include "foundation/types/Opcion.h"

#include <QString>

#include <cstdint>

namespace korvex {

// One contact person of a customer: id = row id, nombre = contact name.
class TContacto : public TOpcion {
public:
    TContacto(int32_t id, const QString& nombre) : TOpcion(id, nombre) {}

    const QString& getCargo() const { return cargo_; }
    void setCargo(const QString& v) { cargo_ = v; }
    const QString& getTelefono() const { return telefono_; }
    void setTelefono(const QString& v) { telefono_ = v; }
    int32_t getIdCliente() const { return idCliente_; }
    void setIdCliente(int32_t v) { idCliente_ = v; }

private:
    QString cargo_, telefono_;
    int32_t idCliente_ = 0;
};
using TContactoPtr = std::shared_ptr<TContacto>;

} // namespace korvex
