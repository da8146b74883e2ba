// The action types of the reference database, named in the current language.
#pragma once

#include "catalogue/queries/Unit_TipoAccion.h"
#include "foundation/types/Lista.h"

#include <QList>

namespace korvex {

class TTipoAccionDAO {
public:
    // Type 16 always comes first in a system's list.
    static constexpr int32_t kTipoPrimero = 16;

    // The offered types (TDB31.FLD07) of the actions of the system with that reference: type 16 first,
    // then by display order. nullptr on failure.
    static TListaPtr getTiposAccionSistema(int32_t referencia);
    // The types among `ids`, each once, by display order; nullptr on failure (an empty list included).
    static TListaPtr getTiposAccionByIds(const QList<int32_t>& ids);
    // The same from decimal ids joined by commas; a text that is not such a list fails (nullptr).
    static TListaPtr getTiposAccionByIds(const QString& ids);
};

} // namespace korvex
