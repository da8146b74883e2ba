// The state of an ECU reset (ignition off and on again) during a connection of the classic road: whether
// one runs, how the VCI behaves while the ignition is off, how often the user confirmed the switch-on, and
// whether the manager's next frame read is to return the switch-on frame it feeds itself. One instance,
// owned by the communication manager; user-interface thread only.
#pragma once

#include <cstdint>
#include <functional>

namespace korvex {

class TGestionComunicacion;
class TGestionPeticiones;

class TGestionReseteoECU {
public:
    // The switch-on frame: channel byte 0x00 and the information frame "I1583".
    static constexpr uint8_t kTramaSWITCH_ON[6] = {0x00, 'I', '1', '5', '8', '3'};

    TGestionReseteoECU();

    // Ends every wait the wait manager shows (installed by whoever builds the waits; until then nothing).
    std::function<void()> terminarCualquierEspera;

    void iniciarReseteoECU();
    // Ends every wait and leaves the reset.
    void terminarReseteoECU();
    bool estaActivoReseteoECU() const { return reseteoActivo; }

    // 1 right after the manager fed the switch-on frame only clears that mark; any other call stores the
    // value (0 not known, 1 the VCI asks for the switch-on itself, 2 the VCI went silent).
    void setTipoSwitchOFF(int32_t tipo);
    int32_t getTipoSwitchOFF() const { return tipoSwitchOFF; }
    bool seHaReactivadoComunicacion() const { return checkReActivacion; }
    int32_t getCheckSWITCH_ON() const { return checkSWITCH_ON; }
    int32_t getContSWITCH_ON() const { return contSWITCH_ON; }
    bool getAutoEnvioXELN() const { return checkAutoEnvioXELN; }

    // The VCI fell silent with the ignition off: the manager's next read returns the switch-on frame.
    void ReEnviarTramaSWITCH_ON_XELN();
    // 1 with the 6 bytes of the switch-on frame in `p` (room for `capacidad` bytes) and `size` 6, the mark
    // cleared; -1 when the buffer is smaller (nothing copied).
    int32_t getTramaSWITCH_ON_XELN(uint8_t* p, int32_t& size, int32_t capacidad);

    // The manager and the request builder the flow below works with; set by whoever creates both (the
    // communication facade). Until then the flow sends nothing and answers false.
    void establecerComunicacion(TGestionComunicacion* gestion, TGestionPeticiones* peticiones)
    {
        gestion_ = gestion;
        peticiones_ = peticiones;
    }

    // The user pressed Continue after switching the ignition on. After a pause of 500 ms: type 1 sends
    // "VAL", type 2 opens the connection again; true when that was done (the confirmation is counted),
    // false before the type is known or when the connection did not open.
    bool confirmarSWITCH_ON();
    // Opens the connection again on the configured channel (no service exchange) and sends the connection
    // request "INIT"; false when it did not open, or was still open in type 2.
    bool reActivarComunicacion();
    // After the switch-on: the action frame of the connection again (its last character "0").
    bool enviarPetConexion();
    // State ecINFOVARIANTES and the variants request, with the wait restarted.
    bool enviarPetVariantes();

    // The pause before a switch-on is confirmed.
    static constexpr int32_t kPausaConfirmacion = 500;

    // What the flow of a reset sets (confirmation and reactivation).
    void setCheckReActivacion(bool reactivada) { checkReActivacion = reactivada; }
    void anotarSWITCH_ONConfirmado()
    {
        checkSWITCH_ON = 1;
        ++contSWITCH_ON;
    }

private:
    void valoresIniciales();

    bool reseteoActivo = false;
    bool checkReActivacion = false;
    int32_t tipoSwitchOFF = 0;
    bool AutoEnvio = false;
    int32_t checkSWITCH_ON = -1;
    int32_t contSWITCH_ON = 0;
    bool checkAutoEnvioXELN = false;

    TGestionComunicacion* gestion_ = nullptr;
    TGestionPeticiones* peticiones_ = nullptr;
};

} // namespace korvex
