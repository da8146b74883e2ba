// Technical data of the technical information: a type of technical data groups sections, a section
// groups items, an item has a value, an explanatory text, possibly a picture and a procedure, and the
// formats its texts are drawn with.
#pragma once

#include "foundation/types/ImagenInfo.h"
#include "foundation/types/Lista.h"
#include "foundation/types/Opcion.h"
#include "techinfo/data/Formato.h"
#include "techinfo/data/Sintomatologia.h"

#include <QString>

#include <cstdint>

namespace korvex {

// One technical-data item.
class TDatoTecnico : public TOpcion {
public:
    using TOpcion::TOpcion;
    TDatoTecnico(int32_t id, const QString& nombre, const QString& valor, const QString& infoDatoTecnico,
                 TImagenInfoPtr imagenDatoTecnico)
        : TOpcion(id, nombre), valor_(valor), info_(infoDatoTecnico), imagen_(std::move(imagenDatoTecnico))
    {
    }

    QString getValor() const { return valor_; }
    void setValor(const QString& valor) { valor_ = valor; }
    QString getInfoDatoTecnico() const { return info_; }
    void setInfoDatoTecnico(const QString& info) { info_ = info; }
    // The item's picture; its path is empty when the item has none.
    TImagenInfoPtr getImagenDatoTecnico() const { return imagen_; }
    void setImagenDatoTecnico(TImagenInfoPtr imagen) { imagen_ = std::move(imagen); }
    // True for a heading line.
    bool getCabecera() const { return cabecera_; }
    void setCabecera(bool cabecera) { cabecera_ = cabecera; }
    int32_t getOrden() const { return orden_; }
    void setOrden(int32_t orden) { orden_ = orden; }
    bool getDestacado() const { return destacado_; }
    void setDestacado(bool destacado) { destacado_ = destacado; }
    TSintomatologiaPtr getProcedimiento() const { return procedimiento_; }
    void setProcedimiento(TSintomatologiaPtr procedimiento) { procedimiento_ = std::move(procedimiento); }
    int32_t getIdInfoCompuesta() const { return idInfoCompuesta_; }
    void setIdInfoCompuesta(int32_t id) { idInfoCompuesta_ = id; }
    // The parent item when items are nested; 0 for none.
    int32_t getIdPadre() const { return idPadre_; }
    void setIdPadre(int32_t id) { idPadre_ = id; }
    TFormatoPtr getFormatoDT() const { return formatoDT_; }
    void setFormatoDT(TFormatoPtr formato) { formatoDT_ = std::move(formato); }
    TFormatoPtr getFormatoInfoDT() const { return formatoInfoDT_; }
    void setFormatoInfoDT(TFormatoPtr formato) { formatoInfoDT_ = std::move(formato); }
    TFormatoPtr getFormatoProcedimientoDT() const { return formatoProcedimientoDT_; }
    void setFormatoProcedimientoDT(TFormatoPtr formato) { formatoProcedimientoDT_ = std::move(formato); }

private:
    QString valor_;
    QString info_;
    TImagenInfoPtr imagen_ = std::make_shared<TImagenInfo>(QString());
    bool cabecera_ = false;
    int32_t orden_ = 0;
    bool destacado_ = false;
    TSintomatologiaPtr procedimiento_;
    int32_t idInfoCompuesta_ = 0;
    int32_t idPadre_ = 0;
    TFormatoPtr formatoDT_;
    TFormatoPtr formatoInfoDT_;
    TFormatoPtr formatoProcedimientoDT_;
};
using TDatoTecnicoPtr = std::shared_ptr<TDatoTecnico>;

// A section of a technical-data type.
class TSeccion : public TOpcion {
public:
    using TOpcion::TOpcion;
    // Keeps the given list itself: items added through getDatosTecnicos reach the caller's list.
    TSeccion(int32_t id, const QString& nombre, TListaPtr datosTecnicos)
        : TOpcion(id, nombre), datos_(std::move(datosTecnicos))
    {
    }

    int32_t getID() const { return id_; }
    void setID(int32_t id) { id_ = id; }
    // TLista of TDatoTecnico (created empty unless a list is given).
    TListaPtr getDatosTecnicos() const { return datos_; }
    void setDatosTecnicos(TListaPtr datos) { datos_ = std::move(datos); }
    int32_t getOrden() const { return orden_; }
    void setOrden(int32_t orden) { orden_ = orden; }

private:
    TListaPtr datos_ = std::make_shared<TLista>();
    int32_t orden_ = 0;
};
using TSeccionPtr = std::shared_ptr<TSeccion>;

// A type of technical data of a system or an engine. Its id is that of the record attaching the type to
// the system or engine; idTipoDatoTecnico is the type's own.
class TTipoDatoTecnico : public TOpcion {
public:
    using TOpcion::TOpcion;

    // TLista of TSeccion (created empty).
    TListaPtr getSecciones() const { return secciones_; }
    void setSecciones(TListaPtr secciones) { secciones_ = std::move(secciones); }
    int32_t getIdTipoDatoTecnico() const { return idTipoDatoTecnico_; }
    void setIdTipoDatoTecnico(int32_t id) { idTipoDatoTecnico_ = id; }
    bool getVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    bool getRelevante() const { return relevante_; }
    void setRelevante(bool relevante) { relevante_ = relevante; }
    int32_t getOrden() const { return orden_; }
    void setOrden(int32_t orden) { orden_ = orden; }

private:
    TListaPtr secciones_ = std::make_shared<TLista>();
    int32_t idTipoDatoTecnico_ = 0;
    bool visible_ = false;
    bool relevante_ = false;
    int32_t orden_ = 0;
};
using TTipoDatoTecnicoPtr = std::shared_ptr<TTipoDatoTecnico>;

} // namespace korvex
