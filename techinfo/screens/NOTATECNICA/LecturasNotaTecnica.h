// The manager's reads of the technical-document screen, kept apart from the document viewer: the
// manager's wiring-diagram classes and the viewer's document model share class names.
#pragma once

#include "techinfo/data/Documento.h"

#include <QString>

#include <cstdint>

namespace korvex::notatecnica {

TDocumentoPtr obtenerNotaTecnica(int32_t idNotaTecnica);
// The troubleshooting document of a kind: 1 model-specific, 2 generic, anything else none.
TDocumentoPtr obtenerTroubleShooting(int32_t tipo, int32_t idSistema, int32_t ntipoComponente,
                                     const QString& tipoComponente, int32_t idModelo);

} // namespace korvex::notatecnica
