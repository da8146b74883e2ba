// A variant of a system.
#pragma once

#include "foundation/types/Opcion.h"

#include <QString>
#include <cstdint>

namespace korvex {

// Holds its code both as text and as a number, in two independent fields.
class TVariante : public TOpcion {
public:
    TVariante(int32_t id, const QString& nombre) : TOpcion(id, nombre) {}

    // The address string.
    QString getCadenaDirecciones() const { return cadenaDirecciones_; }
    void setCadenaDirecciones(const QString& cadenaDirecciones) { cadenaDirecciones_ = cadenaDirecciones; }
    QString getCodigo() const { return codigo_; }
    // Does not touch codigoInt_; a caller that changes the code must also call setCodigoInt() to
    // keep both forms in step.
    void setCodigo(const QString& codigo) { codigo_ = codigo; }
    // The code as a number.
    int64_t getCodigoInt() const { return codigoInt_; }
    // 64 bits wide, so codes above the int32_t limit of 2147483647 fit.
    void setCodigoInt(int64_t codigoInt) { codigoInt_ = codigoInt; }
    int32_t getIdVariantePadre() const { return idVariantePadre_; }
    // The parent is given by id, not by pointer, so it must be looked up elsewhere; 0 until set.
    void setIdVariantePadre(int32_t idVariantePadre) { idVariantePadre_ = idVariantePadre; }

private:
    QString cadenaDirecciones_;
    QString codigo_;
    int64_t codigoInt_ = 0;
    int32_t idVariantePadre_ = 0;
};

using TVariantePtr = std::shared_ptr<TVariante>;

} // namespace korvex
