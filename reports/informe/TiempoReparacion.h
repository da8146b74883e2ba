// A repair time of a model: an operation's name, its time as text, its note pieces and a comment.
// Header-only, so the technical information, which reads repair times, links nothing of the reports.
#pragma once

#include "foundation/types/Lista.h"
#include "foundation/types/Opcion.h"
#include "foundation/utils/Unit_Utils.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace korvex {

class TTiempoReparacion : public TOpcion {
public:
    TTiempoReparacion(int32_t id, const QString& nombre) : TOpcion(id, nombre), nota_(std::make_shared<TLista>()) {}

    // A decimal number of hours; "," or the locale's separator may stand as decimal mark.
    QString getTiempo() const { return tiempo_; }
    void setTiempo(const QString& tiempo) { tiempo_ = tiempo; }
    // TLista of TOpcion, each name a piece of the note text; an entry of exactly CR LF a line break.
    TListaPtr getNota() const { return nota_; }
    void setNota(TListaPtr nota) { nota_ = std::move(nota); }
    QString getComentario() const { return comentario_; }
    void setComentario(const QString& comentario) { comentario_ = comentario; }

    // The notes as one text: CR LF for a line-break entry, every other entry trimmed, nothing between.
    static QString unirNotas(const TListaPtr& notas)
    {
        QString texto;
        if (!notas)
            return texto;
        for (int32_t i = 0; i < notas->numElementos(); ++i) {
            const QString nombre = notas->getElemento<TOpcion>(i)->getNombre();
            texto += TUtils::esSaltoLinea(nombre) ? QStringLiteral("\r\n") : nombre.trimmed();
        }
        return texto;
    }

    // An equality test, not an order (never sort with it): -1 when the notes, the time, the comment or
    // (after the ids) the name differ; the id difference when only the ids differ; 0 when all agree.
    static int32_t Compare(const TTiempoReparacion& left, const TTiempoReparacion& right)
    {
        if (unirNotas(left.nota_) != unirNotas(right.nota_))
            return -1;
        if (left.tiempo_ != right.tiempo_)
            return -1;
        if (left.comentario_ != right.comentario_)
            return -1;
        if (left.getId() != right.getId())
            return left.getId() - right.getId();
        return left.getNombre() == right.getNombre() ? 0 : -1;
    }

private:
    QString tiempo_;
    TListaPtr nota_;
    QString comentario_;
};

using TTiempoReparacionPtr = std::shared_ptr<TTiempoReparacion>;

} // namespace korvex
