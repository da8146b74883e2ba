// An image of a help text.
#pragma once

#include "foundation/types/Ayuda.h"
#include "foundation/types/Object.h"

#include <QString>
#include <cstdint>

namespace korvex {

// The help is held both as an id and as an object. setIdAyuda does not load the object and
// setAyudaImagen does not update the id, so whoever fills one decides whether the other must
// follow.
class TImagenInfo : public TObject {
public:
    explicit TImagenInfo(const QString& ruta) : ruta_(ruta) {}

    int32_t getOrden() const { return orden_; }
    void setOrden(int32_t orden) { orden_ = orden; }
    // The path of the image.
    QString getRuta() const { return ruta_; }
    // Replacing the path leaves the signature as it was, so set both when the image changes.
    void setRuta(const QString& ruta) { ruta_ = ruta; }
    QString getFirma() const { return firma_; }
    void setFirma(const QString& firma) { firma_ = firma; }
    int32_t getIdAyuda() const { return idAyuda_; }
    void setIdAyuda(int32_t idAyuda) { idAyuda_ = idAyuda; }
    TAyudaPtr getAyudaImagen() const { return ayudaImagen_; }
    void setAyudaImagen(TAyudaPtr ayudaImagen) { ayudaImagen_ = std::move(ayudaImagen); }

private:
    int32_t orden_ = 0;
    QString ruta_;
    QString firma_;
    int32_t idAyuda_ = 0;
    TAyudaPtr ayudaImagen_;
};

using TImagenInfoPtr = std::shared_ptr<TImagenInfo>;

} // namespace korvex
