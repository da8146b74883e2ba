// Failure injection for the tests of multi-step operations (the customer-portfolio import and its
// preparation): before each statement or step, the operation asks pasoFallido with a short description
// of it; a test hook that answers true makes that step fail as a database or file error would. Without a
// hook every step runs.
#pragma once

#include <QString>

#include <functional>

namespace korvex {

using TInyeccionFallos = std::function<bool(const QString& paso)>;

// Installs (or, with an empty function, removes) the hook. Safe to call from any thread.
void establecerInyeccionFallos(TInyeccionFallos hook);
// True when the installed hook wants this step to fail.
bool pasoFallido(const QString& paso);

} // namespace korvex
