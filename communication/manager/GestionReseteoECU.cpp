#include "communication/manager/GestionReseteoECU.h"

#include <cstring>

namespace korvex {

TGestionReseteoECU::TGestionReseteoECU()
{
    valoresIniciales();
}

void TGestionReseteoECU::valoresIniciales()
{
    checkReActivacion = false;
    tipoSwitchOFF = 0;
    AutoEnvio = false;
    checkSWITCH_ON = -1;
    contSWITCH_ON = 0;
    checkAutoEnvioXELN = false;
}

void TGestionReseteoECU::iniciarReseteoECU()
{
    reseteoActivo = true;
    valoresIniciales();
}

void TGestionReseteoECU::terminarReseteoECU()
{
    if (terminarCualquierEspera)
        terminarCualquierEspera();
    reseteoActivo = false;
    valoresIniciales();
}

void TGestionReseteoECU::setTipoSwitchOFF(int32_t tipo)
{
    if (tipo == 1 && AutoEnvio)
        AutoEnvio = false;
    else
        tipoSwitchOFF = tipo;
}

void TGestionReseteoECU::ReEnviarTramaSWITCH_ON_XELN()
{
    tipoSwitchOFF = 2;
    AutoEnvio = true;
    checkAutoEnvioXELN = true;
}

int32_t TGestionReseteoECU::getTramaSWITCH_ON_XELN(uint8_t* p, int32_t& size, int32_t capacidad)
{
    if (p == nullptr || capacidad < static_cast<int32_t>(sizeof(kTramaSWITCH_ON)))
        return -1;
    std::memcpy(p, kTramaSWITCH_ON, sizeof(kTramaSWITCH_ON));
    size = static_cast<int32_t>(sizeof(kTramaSWITCH_ON));
    checkAutoEnvioXELN = false;
    return 1;
}

} // namespace korvex
