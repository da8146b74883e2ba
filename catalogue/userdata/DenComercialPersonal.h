// A catalogue trade name assigned to a user-defined model, with the workshop's note and picture.
#pragma once

#include "foundation/types/DenominacionComercial.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace korvex {

class TDenComercialPersonal : public TDenominacionComercial {
public:
    TDenComercialPersonal(int32_t id, const QString& nombre) : TDenominacionComercial(id, nombre) {}

    QString getNota() const { return nota_; }
    void setNota(const QString& nota) { nota_ = nota; }
    QString getNombreImagen() const { return nombreImagen_; }
    void setNombreImagen(const QString& nombreImagen) { nombreImagen_ = nombreImagen; }
    // The picture's bytes; empty optional when there is no picture (a picture of 0 bytes is a picture).
    const std::optional<QByteArray>& getImagen() const { return imagen_; }
    void setImagen(std::optional<QByteArray> imagen) { imagen_ = std::move(imagen); }
    bool tieneImagen() const { return imagen_.has_value(); }
    int32_t getpermisos() const { return permisos_; }
    void setpermisos(int32_t permisos) { permisos_ = permisos; }

    // Two pictures are equal when both are missing, or both exist with the same bytes.
    static bool mismaImagen(const std::optional<QByteArray>& a, const std::optional<QByteArray>& b)
    {
        if (a.has_value() != b.has_value())
            return false;
        return !a.has_value() || *a == *b;
    }

private:
    QString nota_;
    QString nombreImagen_;
    std::optional<QByteArray> imagen_;
    int32_t permisos_ = 0;
};

using TDenComercialPersonalPtr = std::shared_ptr<TDenComercialPersonal>;

} // namespace korvex
