// Colours as documents carry them: the decimal text of a 32-bit colour value $00BBGGRR (or a system
// colour with the top byte $FF), or hexadecimal after "$". The empty text means no colour.
#pragma once

#include "foundation/template/InforAplicacion.h"

#include <QString>

#include <optional>

namespace korvex {

// The colour of a colour text; nullopt for the empty text. A text that is no 32-bit integer raises
// EKorvex ("'<text>' is not a valid integer value").
std::optional<TColor> leerColorTexto(const QString& texto);

} // namespace korvex
