// What the VCI sends about the next step (the measurements it adds, selection items, the rows and columns
// of a dynamic table, value slots such as a fault list), kept until that step is posted and then written
// into the blocks with it; and the value lines the VCI sends while values are shown, written at once.
#pragma once

#include "platform/runtime/BloquesRuntime.h"

#include <functional>
#include <string>
#include <vector>

namespace korvex::runtime {

// True when the line is one of the step's contents (kept for the next step).
bool esContenidoPaso(const std::string& verbo);
// Kept for the next step; called by the machine's thread only.
void guardarContenidoPaso(const std::vector<std::string>& campos);
// Written into the blocks before the step's code and status (a step without contents has none); the
// value slots only when the VCI sent some. Machine thread only.
void aplicarContenidoPaso(TBloqueCom* com, TBloqueDataProvider* dp);
// Runs `escribir`, which writes value slots and their count, with the block's value sequence odd: one
// writer at a time, whatever thread it runs on.
void escribirSlotsValores(TBloqueDataProvider* dp, const std::function<void()>& escribir);
// The control has told which `n` measurements the step shows: until the unit sends their values, their
// slots hold "---" (not arrived), never the values of the measurements shown before. Values the step
// itself brought stay.
void valoresPendientesPaso(TBloqueDataProvider* dp, int32_t n);
// "VALS|n|v...", "COLLVALS|c...", "TABLEVALS|s...": written into their slots at once. False for other lines.
bool escribirValoresVCI(const std::vector<std::string>& campos, TBloqueDataProvider* dp);

} // namespace korvex::runtime
