// The value-text rule of live values: a measured value, already in its display unit, cut or rounded to its
// resolution. One pure core serves every panel, instrument and graph of the display library; the two
// entries of the runtime road differ only in how the raw text reaches the core (converted into the user's
// unit, or with its separators replaced and no conversion).
//
// Texts are read and written with the decimal separator given (the process's, as the callers pass it):
// a number is written in the shortest general form with at most 15 significant digits. A value that holds
// the separator but cannot be read as a number under the rounding treatments answers kSinValor.
#pragma once

#include "engine/entities/MedidaDataCom.h"

#include <QChar>
#include <QString>

#include <cstdint>
#include <optional>

namespace korvex::displaylib {

// What a panel shows for a value that cannot be shown.
inline constexpr const char* kSinValor = "-----";

// A number as text, shortest general form, at most 15 significant digits, with `separador`
// ("12.5", "0.01", "1E-5").
QString textoNumero(double valor, QChar separador);
// A text read as a number written with `separador` (blanks around it allowed); none when it is not one.
std::optional<double> leerNumero(const QString& texto, QChar separador);

// The core: `texto` is the value in its display unit with `separador` as decimal separator; `convertido`
// says that it was converted into another unit (then only three decimals are kept and the resolution is
// not applied). A part from the first ":" on is kept as it came. Treatments: 1 and 3 cut to the
// resolution, 2 rounds to it (ties to even), 4 cuts and adds one step; any other leaves the text.
QString aplicarResolucion(const QString& texto, double resolucion, int32_t tratamiento, bool convertido,
                          QChar separador);

// The value text of a runtime measurement: its own value converted into the display unit, then the core
// (the value panels' and instruments' rule).
QString obtenerValorResolucion_DATA_COM(const TMedidaDataCom& medida, QChar separador);

// The runtime display text of `valor` for `medida`; with `convertir` the text is converted into the
// display unit first, without it its "." and "," become the separator and no unit changes.
QString obtenerValorResolucionMedida_DATA_COM(const TMedidaDataCom& medida, const QString& valor, bool convertir,
                                              QChar separador);
QString obtenerValorMedidaActual_DATA_COM(const TMedidaDataCom& medida, bool convertir, QChar separador);
// The live-values screen's display text of a measurement's own value: as above, always cut to the
// resolution whatever its treatment.
QString obtenerValorTextoMedida_DATA_COM(const TMedidaDataCom& medida, bool convertir, QChar separador);

// A display text read back as a number for bar heights: blanks removed, "." and "," as the separator; a
// text that is no number gives 0.
double convertirTextoValor(const QString& texto, QChar separador);

// The process's decimal separator.
QChar separadorDecimal();

} // namespace korvex::displaylib
