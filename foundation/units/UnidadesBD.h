// Shared by the unit, magnitude and group reads: one reference-database read (counted) and the
// deciphering of stored texts.
#pragma once

#include "foundation/database/DataModule_BD.h"

#include <QString>

namespace korvex::unidades_bd {

// Runs a read on the reference database through the installed database module; throws EKorvex when
// none is installed or the read fails.
TConsultaBDPtr consulta(const QString& sql, const TParametrosBD& parametros = {});
QString descifrar(const QString& texto, bool filtro);
int64_t numeroConsultas();
// Writes one "ERROR --> " line to the plain-text log.
void registrarError(const QString& rutina, const QString& detalle);

} // namespace korvex::unidades_bd
