// A repair time of a model: its name, the time as text, its note lines and a comment. Header-only, so
// the technical information, which reads repair times, links nothing of the reports.
#pragma once

#include "foundation/types/Lista.h"
#include "foundation/types/Opcion.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace korvex {

class TTiempoReparacion : public TOpcion {
public:
    TTiempoReparacion(int32_t id, const QString& nombre) : TOpcion(id, nombre), nota_(std::make_shared<TLista>()) {}

    QString getTiempo() const { return tiempo_; }
    void setTiempo(const QString& tiempo) { tiempo_ = tiempo; }
    // TLista of TOpcion, one per note line; never null.
    TListaPtr getNota() const { return nota_; }
    QString getComentario() const { return comentario_; }
    void setComentario(const QString& comentario) { comentario_ = comentario; }

private:
    QString tiempo_;
    TListaPtr nota_;
    QString comentario_;
};

using TTiempoReparacionPtr = std::shared_ptr<TTiempoReparacion>;

} // namespace korvex
