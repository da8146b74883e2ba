// Stateless reads of the control texts and message texts of the reference database (TDB29 text slots
// joined with TDB60 texts) in one language.
#pragma once

#include "foundation/types/Lista.h"

#include <QString>

#include <cstdint>

namespace korvex {

class TAppControlDAO {
public:
    // Every control text of display layout disGrafico in language idIdioma, one TAppControl per row in
    // slot order, the texts with the sub-language terms applied. A row that cannot be read throws.
    static TListaPtr obtenerControles(int32_t disGrafico, int32_t idIdioma);
    // The text of a message key (compared enciphered) in language idIdioma with the terms applied; empty
    // when there is none. A failing read throws.
    static QString obtenerTextoMensaje(const QString& clave, int32_t idIdioma);
    // The help-icon entries (project 0, kind 24) sorted by owner, ordinal and case-sensitive.
    static TListaPtr obtenerControlesAyudaIcono(int32_t idIdioma);
};

} // namespace korvex
