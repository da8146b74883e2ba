// The interpretation of one runtime value text for a measurement, shared by the value readers and the
// ECU-data readings.
#pragma once

#include "engine/entities/MedidaDataCom.h"

#include <QString>

namespace korvex {

// Fills the measurement's value (its state's or exception's text where one applies) from the runtime's
// text `v`; `amplio`: decimals count as numeric for the exceptions, else only integers. The trace text:
// the value, or "ID@" + value + ":" + the applied text.
QString interpretarValorMedida(TMedidaDataCom& m, const QString& v, bool amplio);

// A runtime value text as it goes into a trace record: "%", "|", "@" and control characters (line breaks
// among them) as "%" and two hexadecimal digits, so that the value stays one field of one record.
QString textoTrazaValor(const QString& v);

} // namespace korvex
