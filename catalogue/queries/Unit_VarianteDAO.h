// Variants of a system: the default variant, the content and firmware variants sorted by code value,
// whether a system has firmware variants, and the variant that a control unit's identification text
// names.
#pragma once

#include "foundation/types/Lista.h"
#include "foundation/types/Variante.h"

#include <QString>
#include <cstdint>

namespace korvex {

class TVarianteDAO {
public:
    // The first variant of the system flagged as default; codigoInt not set. Null when none or on failure.
    static TVariantePtr getVarianteDefecto(int32_t idSistema);
    // Content (kind 2) and firmware (kind 1) variants named in the current language, sorted by code value.
    // Null on failure, including a code that is not a 64-bit whole number.
    static TListaPtr getVariantesContenido(int32_t idSistema);
    static TListaPtr getVariantesFirmware(int32_t idSistema);
    // True when the system has a firmware variant, named or not. False on failure.
    static bool existenVariantesFirmware(int32_t idSistema);
    // The first variant of the system with an identification equal to `identificacion`; codigoInt not set.
    // Null when none or on failure.
    static TVariantePtr getVarianteByIdentificacion(const QString& identificacion, int32_t idSistema);
    // Sorts the list's variants ascending by codigoInt as signed 64-bit values (keys stay empty).
    static void ordenarVariantesPorCodigo(TLista& lista);
};

} // namespace korvex
