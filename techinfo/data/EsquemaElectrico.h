// Wiring diagrams of a system: the diagram configurations and the pages of a diagram.
#pragma once

#include "foundation/types/ImagenInfo.h"
#include "foundation/types/Lista.h"
#include "foundation/types/Opcion.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <memory>

namespace korvex {

// A wiring-diagram configuration of a system.
class TConfiguracionSistema : public TOpcion {
public:
    using TOpcion::TOpcion;

    // The wiring diagram shown for this configuration and its kind.
    int32_t getIdEsquema() const { return idEsquema_; }
    void setIdEsquema(int32_t id) { idEsquema_ = id; }
    int32_t getTipoEsquema() const { return tipoEsquema_; }
    void setTipoEsquema(int32_t tipo) { tipoEsquema_ = tipo; }

private:
    int32_t idEsquema_ = 0;
    int32_t tipoEsquema_ = 0;
};
using TConfiguracionSistemaPtr = std::shared_ptr<TConfiguracionSistema>;

// A component as the wiring-diagram viewer knows it: its id (or the area's id on diagrams whose areas
// carry no components), the area it sits in, "code, name" and its type (3 is a comment).
class TComponenteEsquema : public TObject {
public:
    int32_t getId() const { return id_; }
    void setId(int32_t id) { id_ = id; }
    int32_t getIdArea() const { return idArea_; }
    void setIdArea(int32_t id) { idArea_ = id; }
    QString getNombre() const { return nombre_; }
    void setNombre(const QString& nombre) { nombre_ = nombre; }
    int32_t getTipo() const { return tipo_; }
    void setTipo(int32_t tipo) { tipo_ = tipo; }

private:
    int32_t id_ = 0;
    int32_t idArea_ = 0;
    QString nombre_;
    int32_t tipo_ = 0;
};
using TComponenteEsquemaPtr = std::shared_ptr<TComponenteEsquema>;

// One hot spot of a page: corners in ten-thousandths of the picture (x1, y1 top left, x2, y2 bottom
// right), code, names and the components it stands for, in the order they were added. Kind 3 marks a
// comment area.
class TAreaEsquema : public TObject {
public:
    explicit TAreaEsquema(int32_t id) : id_(id) {}

    int32_t getId() const { return id_; }
    int32_t getX1() const { return x1_; }
    void setX1(int32_t v) { x1_ = v; }
    int32_t getY1() const { return y1_; }
    void setY1(int32_t v) { y1_ = v; }
    int32_t getX2() const { return x2_; }
    void setX2(int32_t v) { x2_ = v; }
    int32_t getY2() const { return y2_; }
    void setY2(int32_t v) { y2_ = v; }
    QString getCode() const { return code_; }
    void setCode(const QString& code) { code_ = code; }
    QString getNombre() const { return nombre_; }
    void setNombre(const QString& nombre) { nombre_ = nombre; }
    int32_t getIdNombre() const { return idNombre_; }
    void setIdNombre(int32_t id) { idNombre_ = id; }
    int32_t getTipo() const { return tipo_; }
    void setTipo(int32_t tipo) { tipo_ = tipo; }
    void setComponente(TComponenteEsquemaPtr componente) { componentes_.append(std::move(componente)); }
    TComponenteEsquemaPtr getComponente(int32_t indice) const
    {
        return indice >= 0 && indice < componentes_.size() ? componentes_[indice] : nullptr;
    }
    int32_t numComponentes() const { return int32_t(componentes_.size()); }

private:
    int32_t id_;
    int32_t x1_ = 0;
    int32_t y1_ = 0;
    int32_t x2_ = 0;
    int32_t y2_ = 0;
    QString code_;
    int32_t idNombre_ = 0;
    QString nombre_;
    int32_t tipo_ = 0;
    QList<TComponenteEsquemaPtr> componentes_;
};
using TAreaEsquemaPtr = std::shared_ptr<TAreaEsquema>;
// The areas of a page, shared between the page record and the viewer that shows it.
using TAreas = QList<TAreaEsquemaPtr>;

// One page of a wiring diagram, with the picture's path relative to the content folder and its areas.
class TImagenEsquema : public TImagenInfo {
public:
    using TImagenInfo::TImagenInfo;
    TImagenEsquema(int32_t id, const QString& ruta) : TImagenInfo(ruta), id_(id) {}

    int32_t getId() const { return id_; }
    void setId(int32_t id) { id_ = id; }
    const TAreas& getAreas() const { return areas_; }
    void setAreas(const TAreas& areas) { areas_ = areas; }
    // True once the page's areas were read; only setLoadAreas changes it.
    bool getLoadAreas() const { return loadAreas_; }
    void setLoadAreas(bool valor) { loadAreas_ = valor; }

private:
    int32_t id_ = 0;
    TAreas areas_;
    bool loadAreas_ = false;
};
using TImagenEsquemaPtr = std::shared_ptr<TImagenEsquema>;

class TEsquemaElectrico : public TOpcion {
public:
    using TOpcion::TOpcion;

    // TLista of TImagenEsquema, one per page in page order (created empty).
    TListaPtr getImagenesEsquema() const { return imagenes_; }
    void setImagenesEsquema(TListaPtr imagenes) { imagenes_ = std::move(imagenes); }
    int32_t getTipo() const { return tipo_; }
    void setTipo(int32_t tipo) { tipo_ = tipo; }

private:
    TListaPtr imagenes_ = std::make_shared<TLista>();
    int32_t tipo_ = 0;
};
using TEsquemaElectricoPtr = std::shared_ptr<TEsquemaElectrico>;

} // namespace korvex
