// Reads of measurement units and their conversion formulas from the reference database (TDB150 units,
// TDB152 conversions, TDB193 unit configurations). Every routine returns new objects owned by the
// caller; unit names are deciphered as read.
#pragma once

#include "foundation/types/Lista.h"
#include "foundation/units/Unidad.h"

#include <QString>

#include <cstdint>

namespace korvex {

class TGestionCFG;

namespace TUnidadDAO {

// One unit with its name, graph flag and group; null when unknown or when the read fails.
TUnidadPtr obtenerUnidad(int32_t idUnidad);
// Units of the magnitude that are the source or the target of some conversion (name and graph flag).
TListaPtr obtenerUnidadesConversion(int32_t idMagnitud);
// Units of the magnitude into which the unit converts.
TListaPtr obtenerUnidadesToConversion(int32_t idMagnitud, int32_t idUnidad);
// The magnitude's units (only while the reference database holds some conversion at all).
TListaPtr obtenerUnidadesMagnitud(int32_t idMagnitud);
// The deciphered formula from one unit to another; empty when there is none or the read fails.
QString obtenerFactorConversion(int32_t desde, int32_t hasta);
// The group's units, each with idGrupoUnidad = grupo and its graph flag.
TListaPtr obtenerUnidadesGrupo(int32_t idGrupo);
// The unit chosen for each group that has a key in the settings file (name, group, graph flag); null
// when the file lists no group (no query is made then). A failing read throws.
TListaPtr obtenerUnidadesSeleccionadas(TGestionCFG& cfg);
// Stores the user's unit of a group in the settings file.
void guardarUnidadGrupo(TGestionCFG& cfg, int32_t idGrupo, int32_t idUnidad);
// For each group of the configuration: keeps the user's unit when it is a unit of that group, else
// writes the configuration's unit. A failing read throws.
void aplicarConfiguracion(TGestionCFG& cfg, int32_t idConfiguracion);
// The units the configuration names, in the order of their group ids (id, group, graph flag). A
// failing read throws.
TListaPtr obtenerUnidadesConfiguracion(int32_t idConfiguracion);

// Number of reference-database reads made by the unit, magnitude and group routines since the
// program started (diagnostics: shows which conversions are answered from the formula caches).
int64_t consultasRealizadas();

} // namespace TUnidadDAO
} // namespace korvex
