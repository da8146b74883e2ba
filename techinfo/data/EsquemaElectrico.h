// Wiring diagrams of a system: the diagram configurations and the pages of a diagram.
#pragma once

#include "foundation/types/ImagenInfo.h"
#include "foundation/types/Lista.h"
#include "foundation/types/Opcion.h"

#include <cstdint>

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

// One page of a wiring diagram, with the picture's path relative to the content folder.
class TImagenEsquema : public TImagenInfo {
public:
    using TImagenInfo::TImagenInfo;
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
