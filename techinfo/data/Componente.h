// A component of a system as the technical information describes it: code, name in the current language,
// note lines, location pictures, pictures, the ids of the technical-data sections linked to it and the
// wiring-diagram configurations that hold it.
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
    TComponente(int32_t id, const QString& codigo, const QString& nombre) : TOpcion(id, nombre), codigo_(codigo) {}

    // The code, a comma, a blank and the name; the bare name when the component has no code.
    QString getNombreTotal() const { return codigo_.isEmpty() ? nombre_ : codigo_ + QStringLiteral(", ") + nombre_; }

    QString getCodigo() const { return codigo_; }
    void setCodigo(const QString& codigo) { codigo_ = codigo; }
    // TLista of TOpcion, one per note line (created empty).
    TListaPtr getNota() const { return nota_; }
    void setNota(TListaPtr nota) { nota_ = std::move(nota); }
    int32_t getIdNota() const { return idNota_; }
    void setIdNota(int32_t idNota) { idNota_ = idNota; }
    // TLista of TImagenInfo; null until a read sets it.
    TListaPtr getComponenteUbicaciones() const { return ubicaciones_; }
    void setComponenteUbicaciones(TListaPtr ubicaciones) { ubicaciones_ = std::move(ubicaciones); }
    TListaPtr getComponenteImagenes() const { return imagenes_; }
    void setComponenteImagenes(TListaPtr imagenes) { imagenes_ = std::move(imagenes); }
    // True when the component has pictures or notes to show.
    bool getInfo() const { return info_; }
    void setInfo(bool info) { info_ = info; }
    // True when the component has location pictures.
    bool getLocalizacion() const { return localizacion_; }
    void setLocalizacion(bool localizacion) { localizacion_ = localizacion; }
    QList<int32_t> getSecciones() const { return secciones_; }
    void setSecciones(const QList<int32_t>& listadoSecciones) { secciones_ = listadoSecciones; }
    // TLista of TConfiguracionSistema; null until a read sets it.
    TListaPtr getConfiguraciones() const { return configuraciones_; }
    void setConfiguraciones(TListaPtr configuraciones) { configuraciones_ = std::move(configuraciones); }
    int32_t getIdSistema() const { return idSistema_; }
    void setIdSistema(int32_t idSistema) { idSistema_ = idSistema; }
    // The component kind: 3 a comment placed on a diagram, 2 counted by the fault check without a place.
    int32_t getTipo() const { return tipo_; }
    void setTipo(int32_t tipo) { tipo_ = tipo; }
    TListaPtr getListaTiposDatosTecnicos() const { return tiposDatosTecnicos_; }
    void setListaTiposDatostecnicos(TListaPtr lista) { tiposDatosTecnicos_ = std::move(lista); }

private:
    QString codigo_;
    TListaPtr nota_ = std::make_shared<TLista>();
    int32_t idNota_ = 0;
    TListaPtr ubicaciones_;
    TListaPtr imagenes_;
    bool info_ = false;
    bool localizacion_ = false;
    QList<int32_t> secciones_;
    TListaPtr configuraciones_;
    int32_t idSistema_ = 0;
    int32_t tipo_ = 0;
    TListaPtr tiposDatosTecnicos_;
};
using TComponentePtr = std::shared_ptr<TComponente>;

} // namespace korvex
