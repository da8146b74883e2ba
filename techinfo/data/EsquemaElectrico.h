// Wiring diagrams of a system: the diagram configurations and the pages of a diagram.
#pragma once

#include "foundation/types/ImagenInfo.h"
#include "foundation/types/Lista.h"
#include "foundation/types/Opcion.h"

namespace korvex {

// A wiring-diagram configuration of a system.
class TConfiguracionSistema : public TOpcion {
public:
    using TOpcion::TOpcion;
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

private:
    TListaPtr imagenes_ = std::make_shared<TLista>();
};
using TEsquemaElectricoPtr = std::shared_ptr<TEsquemaElectrico>;

} // namespace korvex
