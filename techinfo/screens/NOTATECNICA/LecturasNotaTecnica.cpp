/*
 * Fetches technical notes and troubleshooting documents through the information manager, which
 * each call asks for afresh; without a manager the answer is null, the same as for an unknown kind
 * of troubleshooting document.
 */
#include "techinfo/screens/NOTATECNICA/LecturasNotaTecnica.h"

#include "techinfo/screens/ApoyoInformacionTecnica.h"

namespace korvex::notatecnica {

TDocumentoPtr obtenerNotaTecnica(int32_t idNotaTecnica)
{
    const auto g = pantallas::gestorInformacionTecnica();
    return g ? g->obtenerNotaTecnica(idNotaTecnica) : nullptr;
}

TDocumentoPtr obtenerTroubleShooting(int32_t tipo, int32_t idSistema, int32_t ntipoComponente,
                                     const QString& tipoComponente, int32_t idModelo)
{
    const auto g = pantallas::gestorInformacionTecnica();
    if (!g)
        return nullptr;
    if (tipo == 1)
        return g->obtenerTroubleShootingEspecifico(idSistema, ntipoComponente, tipoComponente, idModelo);
    // The generic query takes no model, so idModelo has no effect on this kind.
    if (tipo == 2)
        return g->obtenerTroubleShootingGenerico(idSistema, ntipoComponente, tipoComponente);
    return nullptr;
}

} // namespace korvex::notatecnica
