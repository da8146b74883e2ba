// What the requests read of the selection manager, answered in a unit of its own: the selection's
// headers and the communication manager's both name a TConexion (the connection entity, the connection
// state), so no unit includes both. Every answer is empty (null, -1, false) while no selection manager
// is installed.
#pragma once

#include "foundation/types/Arbol.h"
#include "foundation/types/Sistema.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace korvex::seleccion_peticiones {

// The selected system; null when none.
TSistemaPtr sistema();
int32_t idModelo();
QString ruta();
QString nombreAccionEsp(int32_t idAccion);
bool existenVariantesFW();
QStringList codMux();
// The action tree of the selected system; null when none.
TArbolPtr acciones();
// Marks the selected system as consulted when it is a present system.
void marcarConsultado();

} // namespace korvex::seleccion_peticiones
