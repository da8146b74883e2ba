// A troubleshooting procedure, as attached to a technical-data item: its steps and its full title.
#pragma once

#include "foundation/types/Lista.h"
#include "foundation/types/Opcion.h"

#include <QString>

namespace korvex {

class TSintomatologia : public TOpcion {
public:
    using TOpcion::TOpcion;

    // TLista of TPasoSintomatologia; null until a read sets it.
    TListaPtr getListaPasos() const { return listaPasos_; }
    void setListaPasos(TListaPtr pasos) { listaPasos_ = std::move(pasos); }
    QString getNombreCompleto() const { return nombreCompleto_; }
    void setNombreCompleto(const QString& nombre) { nombreCompleto_ = nombre; }

private:
    TListaPtr listaPasos_;
    QString nombreCompleto_;
};
using TSintomatologiaPtr = std::shared_ptr<TSintomatologia>;

} // namespace korvex
