// An image reference: file name, description and signature.
#pragma once

#include "foundation/types/Object.h"

#include <QString>

namespace korvex {

// A plain carrier of strings: nothing here opens the file or compares the signature with its
// content, so that is left to the code that uses the reference. The description is empty after
// construction, because the constructor takes only name and signature.
class TImagen : public TObject {
public:
    TImagen(const QString& nombre, const QString& firma) : nombre_(nombre), firma_(firma) {}

    // The file name.
    QString getNombre() const { return nombre_; }
    void setNombre(const QString& nombre) { nombre_ = nombre; }
    QString getDescripcion() const { return descripcion_; }
    void setDescripcion(const QString& descripcion) { descripcion_ = descripcion; }
    QString getFirma() const { return firma_; }
    void setFirma(const QString& firma) { firma_ = firma; }

private:
    QString nombre_;
    QString descripcion_;
    QString firma_;
};

using TImagenPtr = std::shared_ptr<TImagen>;

} // namespace korvex
