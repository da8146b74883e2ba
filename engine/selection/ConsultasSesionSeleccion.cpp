/*
 * Answers the database questions of a running session by passing them to the selection facade,
 * held here by reference. Questions that carry no system reference, such as the base variant or a
 * step, are answered for the system set in the facade at that moment. Nothing is cached, so a
 * change of system there shows in the next answer. The two list questions pick a query by the
 * number of variant ids.
 */
#include "engine/selection/ConsultasSesionSeleccion.h"

#include "engine/selection/Unit_GestionDatosSeleccionDATA_COM.h"

namespace korvex {

bool TConsultasSesionSeleccion::tieneJuegoDatos()
{
    return datos_.tieneJuegoDatos();
}

QString TConsultasSesionSeleccion::obtenerValorJuegoDatos(const QString& tabla, const QString& registro)
{
    return datos_.obtenerValorJuegoDatos(tabla, registro);
}

TVarianteDataComPtr TConsultasSesionSeleccion::obtenerVarianteByValorSistema(const QString& referencia, int32_t tipo)
{
    return datos_.obtenerVarianteByValorSistema(referencia, tipo);
}

TVarianteDataComPtr TConsultasSesionSeleccion::obtenerVarianteByRangoSistema(const QString& referencia, int32_t tipo)
{
    return datos_.obtenerVarianteByRangoSistema(referencia, tipo);
}

TVarianteDataComPtr TConsultasSesionSeleccion::obtenerVarianteBase()
{
    return datos_.obtenerVarianteBase();
}

std::vector<int32_t> TConsultasSesionSeleccion::obtenerAccionesDeVariantes(int32_t refSistema,
                                                                           const std::vector<int32_t>& ids)
{
    // Ids go on by position, so the caller's order decides which parameter each one lands in: {7,
    // 9} sends 7 as idVarianteFW and 9 as idVarianteCont.
    switch (ids.size()) {
    case 1:
        return datos_.obtenerAccionesDeVariantes(refSistema, ids[0]);
    case 2:
        return datos_.obtenerAccionesDeVariantesTipo4(refSistema, ids[0], ids[1]);
    case 3:
        return datos_.obtenerAccionesDeVariantesTipo8(refSistema, ids[0], ids[1], ids[2]);
    default:
        return {};
    }
}

std::vector<int32_t> TConsultasSesionSeleccion::obtenerMedidasDeVariantes(int32_t refSistema,
                                                                          const std::vector<int32_t>& ids)
{
    // Same choice by count as for the actions. An empty result can also mean a count outside 1 to
    // 3, where no query runs.
    switch (ids.size()) {
    case 1:
        return datos_.obtenerMedidasDeVariantes(refSistema, ids[0]);
    case 2:
        return datos_.obtenerMedidasDeVariantesTipo4(refSistema, ids[0], ids[1]);
    case 3:
        return datos_.obtenerMedidasDeVariantesTipo8(refSistema, ids[0], ids[1], ids[2]);
    default:
        return {};
    }
}

int32_t TConsultasSesionSeleccion::obtenerReferenciaSistemaPadreMedidas(int32_t refSistema)
{
    return datos_.obtenerReferenciaSistemaPadreMedidas(refSistema);
}

void TConsultasSesionSeleccion::tratarMedidasRTCom(const QString& texto)
{
    // The fixed true marks the text as a first piece, so it gets the prefix and the 230-character
    // limit.
    datos_.tratarMedidasRTComDATA_COM(texto, true);
}

TPasoPtr TConsultasSesionSeleccion::obtenerPaso(int32_t idAccion, int32_t codPaso)
{
    return datos_.obtenerPaso(idAccion, codPaso);
}

} // namespace korvex
