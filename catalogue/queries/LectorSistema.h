// The columns of a system row (TDB28) and how they fill a TSistema; shared by every system and
// trade-name reader of the catalogue.
#pragma once

#include "catalogue/queries/ConsultaReferencia.h"
#include "foundation/types/Sistema.h"

namespace korvex::lector {

// TDB28 columns in the order lecturaSistema reads them, starting at a caller-chosen position.
const QString& columnasSistema();
constexpr int kNumColumnasSistema = 32;

// Fields a statement does not read keep their start values.
enum Omitir : unsigned {
    kNada = 0,
    kFabricanteScanInfo = 1u << 0, // FLD05, FLD16, FLD20
    kOrdenTDT = 1u << 1,           // FLD39
};

// Fills every TSistema field from the block that starts at column `base`.
void leerSistema(const TConsultaReferencia& q, int base, TSistema& s, unsigned omitir = kNada);
// The grouping column (TDB28.FLD22) of the block.
int32_t agrupacion(const TConsultaReferencia& q, int base);

// The language filter of system names: binds the current language.
const QString& filtroIdioma();

} // namespace korvex::lector
