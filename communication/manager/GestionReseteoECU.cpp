/*
 * Tracks one ignition-off and ignition-on cycle and brings the connection back afterwards. The
 * stored type decides what a confirmation does: 1 validates through the request builder, 2 reopens
 * the connection, other values fail. Starting and ending a reset both restore the initial values,
 * so results must be read before it ends.
 */
#include "communication/manager/GestionReseteoECU.h"

#include "communication/interface/GestionInterfaz.h"
#include "communication/manager/GestionComunicacion.h"
#include "communication/requests/GestionPeticiones.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/utils/Clock.h"

#include <cstring>

namespace korvex {

TGestionReseteoECU::TGestionReseteoECU()
{
    valoresIniciales();
}

void TGestionReseteoECU::valoresIniciales()
{
    // Leaves reseteoActivo, the wait callback and the two pointers alone, since the callers set
    // the first and the others outlive a reset.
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
    // Calling an empty std::function throws, hence the test before the callback is installed.
    if (terminarCualquierEspera)
        terminarCualquierEspera();
    reseteoActivo = false;
    valoresIniciales();
}

void TGestionReseteoECU::setTipoSwitchOFF(int32_t tipo)
{
    // After the fed frame the type is 2 and AutoEnvio is set: a first call with 1 keeps 2 and
    // clears the mark, a second stores 1.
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
    // AutoEnvio stays set for the next setTipoSwitchOFF(1). A failed call returns earlier and
    // leaves this mark pending.
    checkAutoEnvioXELN = false;
    return 1;
}

bool TGestionReseteoECU::confirmarSWITCH_ON()
{
    Clock::current()->sleepMs(kPausaConfirmacion);
    switch (tipoSwitchOFF) {
    case 1:
        if (!peticiones_)
            return false;
        peticiones_->validar();
        anotarSWITCH_ONConfirmado();
        return true;
    case 2:
        if (!reActivarComunicacion())
            return false;
        anotarSWITCH_ONConfirmado();
        return true;
    default:
        return false;
    }
}

bool TGestionReseteoECU::reActivarComunicacion()
{
    if (!gestion_ || !peticiones_)
        return false;
    TConfiguracion* hub = TConfiguracion::instancia();
    const QString texto = hub ? hub->obtenerMensaje(QStringLiteral("Mensaje_IdentificandoInterface")) : QString();
    gestionInterfaz().mostrarProgresoConexion(6, texto, true);
    const int32_t r = gestion_->iniciarConexion(hub ? hub->getCanalCOM() : 0, false);
    // A result of 2 fails only for type 2, before anything is sent or checkReActivacion is set.
    if (r <= 0 || (r == 2 && tipoSwitchOFF == 2))
        return false;
    peticiones_->reActivarComunicacionSWITCHOFF();
    checkReActivacion = true;
    return true;
}

bool TGestionReseteoECU::enviarPetConexion()
{
    if (peticiones_)
        peticiones_->reEnviarPetConexionSWITCHOFF();
    return true;
}

bool TGestionReseteoECU::enviarPetVariantes()
{
    if (gestion_)
        gestion_->setEstadoCOM(ecINFOVARIANTES, -1, QString(), QString(), QString());
    if (peticiones_)
        peticiones_->enviarVariantes(true);
    return true;
}

} // namespace korvex
