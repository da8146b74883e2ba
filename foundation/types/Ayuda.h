// A help text: its lines, its images and a title.
#pragma once

#include "foundation/types/Lista.h"
#include "foundation/types/Opcion.h"

#include <QString>

namespace korvex {

class TAyuda : public TOpcion {
public:
    explicit TAyuda(int32_t id) : TOpcion(id, QString()) {}

    // The lines of the text (created empty).
    TListaPtr getLineas() const { return lineas_; }
    void setLineas(TListaPtr lineas) { lineas_ = std::move(lineas); }
    // A list of TImagenInfo (created empty).
    TListaPtr getImagenes() const { return imagenes_; }
    void setImagenes(TListaPtr imagenes) { imagenes_ = std::move(imagenes); }
    QString getTitulo() const { return titulo_; }
    void setTitulo(const QString& titulo) { titulo_ = titulo; }

private:
    TListaPtr lineas_ = std::make_shared<TLista>();
    TListaPtr imagenes_ = std::make_shared<TLista>();
    QString titulo_;
};

using TAyudaPtr = std::shared_ptr<TAyuda>;

} // namespace korvex
