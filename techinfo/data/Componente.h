// A component of a system as the technical information describes it: code, name in the current language,
// note lines, location pictures, pictures and the ids of the technical-data sections linked to it.
#pragma once

#include "foundation/types/Lista.h"
#include "foundation/types/Opcion.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace korvex {

class TComponente : public TOpcion {
public:
    using TOpcion::TOpcion;

    QString getCodigo() const { return codigo_; }
    void setCodigo(const QString& codigo) { codigo_ = codigo; }
    // TLista of TOpcion, one per note line; may be null.
    TListaPtr getNota() const { return nota_; }
    void setNota(TListaPtr nota) { nota_ = std::move(nota); }
    // TLista of TImagenInfo; may be null.
    TListaPtr getComponenteUbicaciones() const { return ubicaciones_; }
    void setComponenteUbicaciones(TListaPtr ubicaciones) { ubicaciones_ = std::move(ubicaciones); }
    TListaPtr getComponenteImagenes() const { return imagenes_; }
    void setComponenteImagenes(TListaPtr imagenes) { imagenes_ = std::move(imagenes); }
    QList<int32_t> getSecciones() const { return secciones_; }
    void setSecciones(const QList<int32_t>& secciones) { secciones_ = secciones; }

private:
    QString codigo_;
    TListaPtr nota_;
    TListaPtr ubicaciones_;
    TListaPtr imagenes_;
    QList<int32_t> secciones_;
};
using TComponentePtr = std::shared_ptr<TComponente>;

} // namespace korvex
