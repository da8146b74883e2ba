// The symbols of the wiring diagrams as the symbol legend lists them: a symbol with its name in the
// current language, the file name of its picture below the content folder, its help (above 0 when it has
// one) and its group; and the groups the legend filters by (the pseudo group -1 stands for all symbols).
#pragma once

#include "foundation/types/Opcion.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace korvex {

class TSimbolos : public TOpcion {
public:
    TSimbolos(int32_t id, const QString& nombre, const QString& imagen, int32_t ayuda, int32_t grupo)
        : TOpcion(id, nombre), imagen_(imagen), ayuda_(ayuda), grupo_(grupo)
    {
    }

    QString getImagen() const { return imagen_; }
    void setImagen(const QString& imagen) { imagen_ = imagen; }
    int32_t getAyuda() const { return ayuda_; }
    void setAyuda(int32_t ayuda) { ayuda_ = ayuda; }
    int32_t getGrupo() const { return grupo_; }
    void setGrupo(int32_t grupo) { grupo_ = grupo; }

private:
    QString imagen_;
    int32_t ayuda_ = 0;
    int32_t grupo_ = 0;
};
using TSimbolosPtr = std::shared_ptr<TSimbolos>;

class TGrupoSimbolos : public TOpcion {
public:
    using TOpcion::TOpcion;
};
using TGrupoSimbolosPtr = std::shared_ptr<TGrupoSimbolos>;

} // namespace korvex
