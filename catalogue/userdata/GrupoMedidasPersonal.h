// A named group of live-value measurements saved by the user for one system reference.
#pragma once

#include "foundation/types/Lista.h"
#include "foundation/types/Object.h"
#include "foundation/types/Opcion.h"

#include <QString>
#include <cstdint>

namespace korvex {

// One measurement of a group: the id of its label.
class TMedidaPersonal : public TObject {
public:
    explicit TMedidaPersonal(int32_t id) : id_(id) {}

    int32_t getId() const { return id_; }
    void setId(int32_t id) { id_ = id; }

private:
    int32_t id_;
};

using TMedidaPersonalPtr = std::shared_ptr<TMedidaPersonal>;

class TGrupoMedidasPersonal : public TOpcion {
public:
    TGrupoMedidasPersonal(int32_t id, const QString& nombre) : TOpcion(id, nombre) {}

    // The system reference as text.
    QString getRefSistema() const { return refSistema_; }
    void setRefSistema(const QString& refSistema) { refSistema_ = refSistema; }
    // TMedidaPersonal objects.
    TListaPtr getMedidas() const { return medidas_; }
    void setMedidas(TListaPtr medidas) { medidas_ = std::move(medidas); }

private:
    QString refSistema_;
    TListaPtr medidas_;
};

using TGrupoMedidasPersonalPtr = std::shared_ptr<TGrupoMedidasPersonal>;

} // namespace korvex
