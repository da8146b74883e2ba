// The request builder of the classic road: every request text sent to the VCI, with the reply it
// expects recorded in checkEnviar of the shared record before it is sent, and the process requests that
// open the connection, set the process and the state and send "INIT". A process request that finds
// another request in progress is parked for the request timer (2000 ms on the clock service), which runs
// it once the request in progress is over. One instance, beside the communication manager;
// user-interface thread only.
#pragma once

#include "communication/wait/TimerReloj.h"
#include "foundation/types/Accion.h"
#include "foundation/types/EstadoComunicacion.h"
#include "foundation/types/Lista.h"
#include "foundation/types/MedidaDinamica.h"
#include "foundation/types/Nodo.h"
#include "foundation/types/Variante.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace korvex {

class TGestionComunicacion;

// What the requests hand to the state objects and the look-ups of other parts; each hook answers -1
// (nothing done) until its owner installs it.
struct TServiciosPeticiones {
    // The present-actions state: sends the action frame and waits for the present actions (1 success).
    std::function<int32_t(const QByteArray& trama)> accionesPresentes;
    // The silent EOBD mode: prepares the start of an action.
    std::function<void()> comenzarAccionEOBD;
    // The firmware-file loading: its result.
    std::function<int32_t(bool silent, bool onlyPIC)> iniciarPIC;
    // The idle state's voltage read into the two bytes: its result.
    std::function<int32_t(uint8_t& volt1, uint8_t& volt2)> obtenerVoltaje;
    // The firmware-file kind of a system (-1 when the look-up fails).
    std::function<int32_t(int32_t idSistema)> tipoFicheroPIC;
};

class TGestionPeticiones {
public:
    static constexpr int32_t kIntervaloPeticiones = 2000;
    static constexpr int32_t kPausaSTOP = 1000;
    static constexpr int32_t kPausaEDIT = 500;
    // Status of the requests: a request waits for its reply.
    static constexpr int32_t kPeticionEnCurso = 254;
    // The cipher table of the closing field of "INIT".
    static constexpr int32_t kSelectorINIT = 17;

    // proyecto: the setup project as two hexadecimal digits.
    TGestionPeticiones(TGestionComunicacion& gestion, const QString& proyecto);
    TGestionPeticiones(const TGestionPeticiones&) = delete;
    TGestionPeticiones& operator=(const TGestionPeticiones&) = delete;

    TServiciosPeticiones& servicios() { return servicios_; }

    // --- Simple requests: each sets checkEnviar and returns enviarPeticion's result.
    int32_t validar();
    int32_t cancelar();
    // Then a pause of 1000 ms.
    int32_t pararValoresTpoReal();
    int32_t siguienteErrorDiagnosis();
    int32_t desconectar();
    // With no link open: the record reset to its initial state, nothing sent, -1.
    int32_t forzarDesconectar();
    int32_t cambiarEje();
    // Options 1 to 4; -2 and nothing sent for any other.
    int32_t inicioOpcInteractiva(int32_t nOpcion);
    int32_t finOpcInteractiva(int32_t nOpcion);
    int32_t indicarOpcMenuSeleccion(const QString& nOpcion);
    // "EDIT", the length with at least two digits, the text; 500 ms; then validar, whose result it returns.
    int32_t enviarTextoEDIT(const QString& texto);
    int32_t enviarPetProtocolo();
    int32_t enviarPeticionObtenerMAC();
    int32_t peticionEnvioValorElemento(const QString& valorElemento);
    int32_t finEOBDSilentMode();
    int32_t reEnviarPetConexionSWITCHOFF();

    // --- Connection request.
    int32_t conectarConInterfaz(int32_t tipoInit);
    int32_t reActivarComunicacionSWITCHOFF() { return conectarConInterfaz(0); }

    // --- Action requests.
    int32_t realizarAccion(int32_t codigoAccion);
    int32_t enviarPeticionConexion();
    int32_t realizarFuncDiagnosis();
    int32_t terminarAccionDiagnosis();
    int32_t peticionAccionesPresentes(const TAccionPtr& accion, const TNodoPtr& nodoAccion);
    int32_t enviarPeticionSistPre();
    int32_t activarEOBDSilentMode();
    int32_t realizarAccionEOBDSilentMode(int32_t codAccion);
    int32_t pedirAccionesPresentesEOBDSilentMode(int32_t codigoAccion);
    int32_t enviarPetConexionEOBDSilentMode();

    // --- Measurement requests.
    int32_t peticionSDM(const TListaPtr& listaMedidas, int32_t modoVisualizacion);
    int32_t peticionOtrasMedidas(const TListaPtr& listaMedidas);

    // --- Variants.
    int32_t establecerVarianteContenido(const TVariantePtr& vContenido);
    int32_t establecerVarianteFirmware();
    int32_t enviarVariantes(bool mostrarEspera);

    // --- Process requests.
    int32_t identificarDispositivo();
    // The identification of the host's connection tests: 1 the request was sent, 3 a connection is open
    // and idle, -2 a request is running or the connection is busy, -1 the connection did not open (the
    // central handler reported why).
    int32_t iniciarIdentificacionTest();
    int32_t detectarSistemasPresentes(const QStringList& codmux);
    int32_t conectar(bool diagDirecta, const TAccionPtr& accion, const QStringList& codMux);
    int32_t peticionObtenerMAC(bool mostrarEspera);
    int32_t peticionCargaFicheroPIC(bool silent, const QString& pathFicheroPIC);
    int32_t peticionCargaFicheroPIC(bool silent, const QString& pathFicheroPIC, int32_t idSistema);
    int32_t obtenerVoltaje(uint8_t& volt1, uint8_t& volt2);

    // --- Other.
    // 254 while a request is in progress; else 0 no connection, 1 idle, 2 any other state.
    int32_t obtenerEstadoPeticion() const;
    int32_t verificarComunicacion() const;
    int32_t TryPeticionActivarLQT();
    void terminarPeticiones();

    // The request timer's handler (the timer calls it; tests too).
    void timerPeticionesTimer() { timerPeticiones.procesar(); }
    bool timerPeticionesActivo() const { return timerPeticiones.isEnabled(); }
    TPeticion getPeticion() const { return peticion; }
    const QByteArray& getPetConexion() const { return petConexion; }
    bool getOtrasMedidas() const { return otrasMedidas; }

    // --- The texts (tested as a table).
    // Reference (4), multiplexer code (5), action (4), parent (4), demo flag (1); a longer value is kept.
    static QByteArray tramaAccion(int32_t referencia, const QString& codMux, int32_t codigoAccion,
                                  int32_t codAccionPadre, bool modoDemo);
    static QByteArray textoEDIT(const QString& texto);
    static QByteArray textoJDS(const QString& valorElemento);
    static QByteArray textoMDS(const TLista& listaMedidas);
    static QByteArray textoVRT(const TVariantePtr& varianteCont, const TVariantePtr& varianteFW);
    // "INIT", the kind, the project unless the hardware is "USD", and the enciphered date and time.
    static QByteArray textoINIT(int32_t tipoInit, const QString& proyecto, bool hardwareUSD, const QDateTime& ahora);

private:
    int32_t enviar(int32_t checkEnviar, const QByteArray& texto);
    int32_t enviarConColaVacia(int32_t checkEnviar, const QByteArray& texto);
    void tickPeticiones();
    int32_t aparcar(TPeticion tipo);
    // The connection set-up of the process requests: 1 open; -1 after a listed failure (central error
    // shown unless silent, parked request dropped); 0 any other result.
    int32_t abrirConexion(bool mostrarError = true);
    void limpiarVariantes();
    QByteArray tramaAccionSeleccion(int32_t codigoAccion, int32_t indiceMux);
    void procesoComunicacionSistema();

    TGestionComunicacion& gestion_;
    TServiciosPeticiones servicios_;
    bool otrasMedidas = false;
    TPeticion peticion = pNONE;
    TTimerReloj timerPeticiones;
    QByteArray petConexion;
    QString proyecto;
};

} // namespace korvex
