// A technical document: a bulletin or any other document of the technical information.
#pragma once

#include "foundation/types/Opcion.h"

#include <QString>
#include <cstdint>

namespace korvex {

class TDocumento : public TOpcion {
public:
    using TOpcion::TOpcion;

    // Path of the document's file.
    QString getRuta() const { return ruta_; }
    void setRuta(const QString& ruta) { ruta_ = ruta; }
    bool getNuevo() const { return nuevo_; }
    void setNuevo(bool nuevo) { nuevo_ = nuevo; }
    int32_t getTipoDocumento() const { return tipoDocumento_; }
    void setTipoDocumento(int32_t tipoDocumento) { tipoDocumento_ = tipoDocumento; }

private:
    QString ruta_;
    bool nuevo_ = false;
    int32_t tipoDocumento_ = 0;
};

using TDocumentoPtr = std::shared_ptr<TDocumento>;

} // namespace korvex
