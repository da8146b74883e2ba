// Technical data of the technical information: a type of technical data groups sections, a section
// groups items, an item has a value, an explanatory text and possibly a picture.
#pragma once

#include "foundation/types/ImagenInfo.h"
#include "foundation/types/Lista.h"
#include "foundation/types/Opcion.h"

#include <QString>

namespace korvex {

// One technical-data item.
class TDatoTecnico : public TOpcion {
public:
    using TOpcion::TOpcion;

    QString getValor() const { return valor_; }
    void setValor(const QString& valor) { valor_ = valor; }
    QString getInfoDatoTecnico() const { return info_; }
    void setInfoDatoTecnico(const QString& info) { info_ = info; }
    // The item's picture; its path is empty when the item has none.
    TImagenInfoPtr getImagenDatoTecnico() const { return imagen_; }
    void setImagenDatoTecnico(TImagenInfoPtr imagen) { imagen_ = std::move(imagen); }

private:
    QString valor_;
    QString info_;
    TImagenInfoPtr imagen_ = std::make_shared<TImagenInfo>(QString());
};
using TDatoTecnicoPtr = std::shared_ptr<TDatoTecnico>;

// A section of a technical-data type.
class TSeccion : public TOpcion {
public:
    using TOpcion::TOpcion;

    // TLista of TDatoTecnico (created empty).
    TListaPtr getDatosTecnicos() const { return datos_; }
    void setDatosTecnicos(TListaPtr datos) { datos_ = std::move(datos); }

private:
    TListaPtr datos_ = std::make_shared<TLista>();
};
using TSeccionPtr = std::shared_ptr<TSeccion>;

// A type of technical data.
class TTipoDatoTecnico : public TOpcion {
public:
    using TOpcion::TOpcion;

    // TLista of TSeccion (created empty).
    TListaPtr getSecciones() const { return secciones_; }
    void setSecciones(TListaPtr secciones) { secciones_ = std::move(secciones); }

private:
    TListaPtr secciones_ = std::make_shared<TLista>();
};
using TTipoDatoTecnicoPtr = std::shared_ptr<TTipoDatoTecnico>;

} // namespace korvex
