/*
 * Answers the current VCI family from a replaceable source function, or from the settings hub's
 * device record when that function is empty. Nothing is cached, so a changed device shows at the
 * next call.
 */
#include "catalogue/queries/FamiliaVCI.h"

#include "foundation/settings/Unit_Configuracion.h"

namespace korvex {

namespace {

std::function<int32_t()>& fuente()
{
    static std::function<int32_t()> f;
    return f;
}

} // namespace

int32_t TFamiliaVCI::actual()
{
    if (fuente())
        return fuente()();
    const TConfiguracion* hub = TConfiguracion::instancia();
    if (!hub)
        return -1;
    const TDispositivoPtr dispositivo = hub->getDispositivo();
    return dispositivo ? dispositivo->getIdFamiliaJ() : -1;
}

void TFamiliaVCI::setFuente(std::function<int32_t()> f)
{
    fuente() = std::move(f);
}

} // namespace korvex
