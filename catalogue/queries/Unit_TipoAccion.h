// An action type: a named group of entries of a control unit's menu. Types form a two-level hierarchy:
// a type that holds actions directly is final; a type may name a parent type for the grouped menus.
#pragma once

#include "foundation/types/Opcion.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace korvex {

class TTipoAccion : public TOpcion {
public:
    TTipoAccion(int32_t id, const QString& nombre) : TOpcion(id, nombre) {}

    void setFinal(bool final) { final_ = final; }
    bool getFinal() const { return final_; }
    void setOrden(int32_t orden) { orden_ = orden; }
    int32_t getOrden() const { return orden_; }
    void setIdTipoAccionPadre(int32_t idTipoAccionPadre) { idTipoAccionPadre_ = idTipoAccionPadre; }
    int32_t getIdTipoAccionPadre() const { return idTipoAccionPadre_; }

private:
    bool final_ = false;
    int32_t orden_ = 0;
    int32_t idTipoAccionPadre_ = 0;
};

using TTipoAccionPtr = std::shared_ptr<TTipoAccion>;

} // namespace korvex
