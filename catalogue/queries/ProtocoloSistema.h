// A communication protocol offered by a system, with its baud rates.
#pragma once

#include "foundation/types/Lista.h"
#include "foundation/types/Opcion.h"

namespace korvex {

class TProtocoloSistema : public TOpcion {
public:
    TProtocoloSistema(int32_t id, const QString& nombre) : TOpcion(id, nombre) {}

    // Baud-rate texts, each an entry key without an object.
    TListaPtr getVelocidades() const { return velocidades_; }
    void setVelocidades(TListaPtr velocidades) { velocidades_ = std::move(velocidades); }
    QString getCodigo() const { return codigo_; }
    void setCodigo(const QString& codigo) { codigo_ = codigo; }

private:
    TListaPtr velocidades_;
    QString codigo_;
};

using TProtocoloSistemaPtr = std::shared_ptr<TProtocoloSistema>;

} // namespace korvex
