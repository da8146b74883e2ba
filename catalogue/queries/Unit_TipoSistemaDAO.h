// System types, named per language.
#pragma once

#include "foundation/types/Lista.h"
#include "foundation/types/TipoSistema.h"

#include <QList>

namespace korvex {

class TTipoSistemaDAO {
public:
    static TTipoSistemaPtr getTipoSistemaById(int32_t id);
    // The types of the systems of the model's trade names, each once.
    static TListaPtr getTiposSistemasModelo(int32_t idModelo);
    // The named types among `ids`; an empty `ids` gives every type named in the current language.
    static TListaPtr getTiposSistemas(const QList<int32_t>& ids);
};

} // namespace korvex
