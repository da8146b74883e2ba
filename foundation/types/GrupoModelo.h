// A group of models shown together.
#pragma once

#include "foundation/types/Lista.h"
#include "foundation/types/Object.h"

#include <cstdint>

namespace korvex {

// The constructor sets only the group id; the help and image ids stay 0 until their setters run.
class TGrupoModelo : public TObject {
public:
    explicit TGrupoModelo(int32_t idGrupo) : idGrupo_(idGrupo) {}

    int32_t getIdGrupo() const { return idGrupo_; }
    void setIdGrupo(int32_t idGrupo) { idGrupo_ = idGrupo; }
    // A list of TModelo.
    TListaPtr getModelos() const { return modelos_; }
    // The list is shared, not copied: models that another holder adds to it later appear in this
    // group too.
    void setModelos(TListaPtr modelos) { modelos_ = std::move(modelos); }
    int32_t getIdAyuda() const { return idAyuda_; }
    void setIdAyuda(int32_t idAyuda) { idAyuda_ = idAyuda; }
    int32_t getidImagen() const { return idImagen_; }
    void setIdImagen(int32_t idImagen) { idImagen_ = idImagen; }

private:
    int32_t idGrupo_ = 0;
    // Null, not an empty list, until setModelos runs.
    TListaPtr modelos_;
    int32_t idAyuda_ = 0;
    int32_t idImagen_ = 0;
};

using TGrupoModeloPtr = std::shared_ptr<TGrupoModelo>;

} // namespace korvex
