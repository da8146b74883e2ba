// The communication manager of the classic road. It opens and closes the VCI connection through the
// channel, sends request texts as frames (channel byte 0x00, 0x06 while a firmware file is loaded), and
// on every 80 ms tick of its receive timer takes one received frame, lets the reply keywords parse it into
// the shared record and hands the reply code to the active state object. It keeps the link alive with the
// tester frame "T" and drops it when the VCI falls silent. TThreadConexion runs the connection set-up
// (library open and service exchange) on a worker thread while the caller keeps the user interface alive.
//
// Threads: everything runs on the thread that created the manager (the user-interface thread) except the
// set-up on the connection thread. The connection state is read and written only under the channel's
// critical section (TBloqueoCanal), which is never held while anything waits for another thread: the
// tick, the sends and the state objects' handlers run without it, so a handler may pump messages and wait
// for frames that the library's reader thread delivers under that section.
//
// What the manager calls of the parts built around it goes through the hooks of TServiciosComunicacion
// (the central error handler, the wait manager, the requests) and through ITramasMensajes (the message,
// value and fault frames); each hook does nothing until its owner installs it.
#pragma once

#include "communication/channel/GestionCanalesCOM.h"
#include "communication/manager/DatosComunicacion.h"
#include "communication/manager/GestionReseteoECU.h"
#include "communication/manager/OperacionesEstados.h"
#include "communication/manager/RespuestasVCI.h"
#include "communication/wait/TimerReloj.h"
#include "foundation/types/EstadoComunicacion.h"
#include "foundation/types/Lista.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

class QObject;

namespace korvex {

// The connection state of the manager (its own namespace: the catalogue's connection entity is
// korvex::TConexion).
namespace comunicacion {
enum TConexion : int32_t { NO_CONECTADO = 0, CONECTANDO = 1, CONECTADO = 2 };
}
using comunicacion::CONECTADO;
using comunicacion::CONECTANDO;
using comunicacion::NO_CONECTADO;

// A state object with a synchronous caller: the caller waits until `mutex` changes. The manager writes -5
// into it when a frame cannot be written and -6 when the VCI fell silent.
class TEstadoComunicacionEspera : public TEstadoComunicacion {
public:
    int32_t mutex = 0;
};
using TEstadoComunicacionEsperaPtr = std::shared_ptr<TEstadoComunicacionEspera>;

// The services of other parts of the communication side that the manager calls. A hook left empty goes
// to the owner's installed instance: the central error handler (gestionarErrorComunicacion) and the wait
// of the classic road (esperaComunicacion); the requests have no default.
struct TServiciosComunicacion {
    // The central handler of the numbered communication errors (5: a frame could not be written; 6: the
    // VCI fell silent).
    std::function<void(int32_t codigo)> gestionarErrorComunicacion;
    // The wait manager: a frame arrived, the time-out of the wait shown restarts.
    std::function<void()> resetearTiempoEspera;
    // The wait manager: ends every wait (an ECU reset ends).
    std::function<void()> terminarCualquierEspera;
    // The requests: sends the connection request "INIT" with this kind again; its result (-1 while no
    // requests are installed).
    std::function<int32_t(int32_t tipoInit)> conectarConInterfaz;
};

class TGestionComunicacion {
public:
    // The receive timer's interval.
    static constexpr int32_t kIntervaloTimer = 80;
    // The reader's buffer.
    static constexpr int32_t kTamanoBuffer = 1000;
    // The service exchange of the set-up: its deadline, and the deadline after each "MF" (busy).
    static constexpr int32_t kPlazoServicio = 16000;
    static constexpr int32_t kPlazoOcupado = 4000;
    // Pause between two empty reads of the service exchange (clock service).
    static constexpr int32_t kPausaLectura = 10;
    // The pause after the Bluetooth-chip frame "BT41".
    static constexpr int32_t kPausaChipBluetooth = 1650;

    // Products: the VCI's product numbers separated by commas (the channel is created with them and
    // raises EKorvex for a piece that is not a number); proyecto: the project of the requests. One
    // instance exists: a second raises EKorvex.
    TGestionComunicacion(const QString& Products, const QString& proyecto, bool porcentajeConexionSistema);
    ~TGestionComunicacion();
    TGestionComunicacion(const TGestionComunicacion&) = delete;
    TGestionComunicacion& operator=(const TGestionComunicacion&) = delete;

    // The one instance, or nullptr.
    static TGestionComunicacion* instancia();

    // --- Connection
    // Runs iniciarConexion(canalCOM, true) on a TThreadConexion while this thread processes messages;
    // -1 (with a log line) when the set-up has not ended within kLimiteHiloConexionMs.
    static constexpr int32_t kLimiteHiloConexionMs = 120000;
    int32_t iniciarConexionThread(int32_t canalCOM);
    // 1 connected; 2 a connection was already open or opening; -2 another program holds the VCI; -7 the
    // Bluetooth stack could not be set; -101 the VCI is in use by another service; -1 any other failure
    // (also a close that arrived during the set-up).
    int32_t iniciarConexion(int32_t canalCOM, bool usarServicio);
    // 1 closed; 2 nothing was open (with estadoInicial the shared record is reset all the same); 0 a
    // set-up was running and stops; -1 on an exception.
    int32_t terminarConexion(bool estadoInicial);
    comunicacion::TConexion getEstado_Conexion() const;
    void setEstado_Conexion(comunicacion::TConexion estado);
    int32_t getCanalCOM() const { return canalCOM; }

    // --- Sending
    // 1; -1 on an exception, and when the link is not up (nothing is written or traced as sent, and the
    // failed write's error 5 is raised). "STOP" and "INIT..." make value frames ignored until the next
    // message frame.
    int32_t enviarPeticion(const QByteArray& valorAEnviar);
    // As enviarPeticion, but the write's result (1 when the frame went out; -1 when the link is not up).
    int32_t enviarTester(const QByteArray& valorAEnviar);
    // The last request again: "INIT" through the requests (checkEnviar 34), any other as it was sent.
    int32_t reenviarPeticion();
    // The frames 0x00 "BT41" (then a pause of 1650 ms) and 0x00 "BT40", written without trace.
    void activarChipBluetooth();
    void desactivarChipBluetooth();
    void borrarBuffer();
    bool presenciaUSBVCI();

    // --- Receiving
    // 1 a frame was taken and dispatched (also a malformed fault record or value frame of a running fault
    // read: it is dropped, and the read's watch makes the record "not available"); 0 none waiting; -1 a
    // malformed reply (a number field that is not a number) that ends the running process; -2 the
    // handling of a well-formed reply failed (a database or settings error: traced, the link stays).
    // Every frame dropped is traced as a comment and counted.
    int32_t gestionarTramasRecibidas();

    // Why a received frame was dropped. The first three: by the manager; the others: by the channel or the
    // serial line, found on the next receive tick.
    enum class Descarte {
        CampoNoValido,     // a number field that is not a number
        FueraDeLectura,    // a fault record or a fault's value frame while no fault read waits for one
        VoltajeIncompleto, // "VOLT" without its two bytes
        Danada,            // a bad SLIP escape or CRC on the serial line
        Larga,             // longer than the reader's buffer
        ColaLlena,         // the oldest of a full queue
    };
    static constexpr int kNumDescartes = 6;
    // Counts a dropped frame and writes "TRAMAS DESCARTADAS (<reason>): <count>" to the trace, the count
    // of that reason since the connection came up.
    void descartarTrama(Descarte motivo, uint64_t cuantas = 1);
    uint64_t tramasDescartadas(Descarte motivo) const { return descartes_[static_cast<size_t>(motivo)]; }
    // The receive tick (the timer's handler, every 80 ms while connected).
    void timerCOMTimer();
    // Runs the receive ticks that are due by the clock service (the timer calls it every 80 ms; a test
    // on a manual clock calls it after moving the clock).
    void procesarTimerCOM() { timerCOM->procesar(); }
    void enabledTimer(bool enabled);
    // Whether the receive timer runs, and its interval.
    bool timerActivo() const;
    int32_t intervaloTimer() const;

    // --- States
    void setEstadoCOM(TEstadoCOM estadoCOM, int32_t idAccion, const QString& nombreAccion,
                      const QString& nombreAccionSPA, const QString& tipoAccion);
    TEstadoCOM getEstadoCOM() const { return FEstadoCOM; }
    void setProcesoCOM(TProcesoCOM procesoCOM, const QByteArray& rutaSeleccion, bool sistemaNuevo, int32_t idModelo,
                       int32_t refSistema);
    TProcesoCOM getProcesoCOM() const { return FProcesoCOM; }
    // The state object of a state (nullptr for a state without one). The eight states whose callers wait
    // (identification, diagnosis, live values, measurement, interaction, present actions, system overview,
    // system information) take only a TEstadoComunicacionEspera; another object raises EKorvex, as does a
    // state that has no state object.
    void registrarEstado(TEstadoCOM estado, TEstadoComunicacionPtr objeto);
    TEstadoComunicacionPtr objetoEstado(TEstadoCOM estado) const;
    // The active state object; nullptr when the state has none.
    TEstadoComunicacionPtr getEstadoComunicacion() const { return FEstadoComunicacion; }
    // Hands checkRecibir to the active state object, when there is one.
    void gestionarEstado();

    // --- Forwards to the state objects (OperacionesEstados.h); -1 when the state's object does not offer
    // the operation.
    // The firmware-file loading; afterwards the timer stops and the record is reset.
    int32_t iniciarPIC(bool silent, bool onlyPIC);
    void comenzarAccionEOBD();
    int32_t accionesPresentes(const QByteArray& valor);
    int32_t obtenerVoltaje(uint8_t& volt1, uint8_t& volt2);
    // The faults of one system of the system overview, on a link the overview opened: the connection
    // counts as up (timer running) only for the call.
    int32_t systemOverview(const TDenominacionComercialPtr& denComercial, const QStringList& paramConexion,
                           TListaPtr& listaErrores, bool& varianteContenido);
    // The fault query of one system of the overview: its diagnosis action from the selection's variants
    // (-1 when there is none, or the reference is not a number), state ecSYSTEM_INFO.
    int32_t obtenerErrores(const QString& referenciaQuorvin, int32_t idSistema, const QString& paramConexion,
                           TListaPtr& listaErrores);
    // The fault kinds (TTipoErrorSistema, by id) that can be chosen for a fault entered by hand, a new list.
    TListaPtr obtenerTipoErrorSistemaSeleccionables() const;

    // --- The shared record
    void resetDatosComunicacion();
    void resetNumErroresDiagnosis();
    void liberarCache();

    TServiciosComunicacion& servicios() { return servicios_; }
    // The message, value and fault frames; nullptr until their owner installs them.
    void setTramasMensajes(std::shared_ptr<ITramasMensajes> tramas) { tramas_ = std::move(tramas); }
    ITramasMensajes* tramasMensajes() const { return tramas_.get(); }
    TGestionReseteoECU& reseteoECU() { return *gReseteoECU; }
    const QString& getProyecto() const { return proyecto_; }
    bool getPorcentajeConexionSistema() const { return PorcentajeConexionSistema; }
    TGestionCanalesCOM& canal() { return *canal_; }

    // --- Fields the reply parsers, the frame sequences and the state objects work on
    TDatos_Comunicacion datos_Comunicacion;
    int32_t pos_Errores = 0;
    TErrorDiagnosisPtr t_error;
    int32_t estado_Valor = 0;
    std::vector<int32_t> posVariables;
    std::vector<int32_t> longVariables;
    bool totalVarRecibidas = false;
    int32_t indVariableMedida = -1;
    bool rechazarTramaV = false;
    int32_t tratarOcurrencia = 0;
    int32_t CONTADOR_CONEXION = 0;
    // Ticks in the identification state since the last frame that matched a reply keyword.
    int32_t CONTADOR_IDENTIFICACION = 0;
    // Ticks in the states that wait for each answer with no bound of their own (the connection, the
    // fault diagnosis, the present systems and actions, the EOBD session) since a request went out that
    // no reply of the state has answered yet.
    int32_t CONTADOR_RESPUESTA = 0;
    bool peticionSinRespuesta = false;
    int32_t CONTADOR_TESTER = 0;
    int32_t CONTADOR_LECTURAERROR = 0;
    int16_t maxE = 0;
    int16_t maxR = 0;
    TLista cacheWord;
    QByteArray tramaEnviada;
    int32_t idSistemaSO = 0;

private:
    int32_t enviar(const QByteArray& texto);
    void errorComunicacion(int32_t codigo);
    void resetearTiempoEspera();
    void terminarCualquierEspera();
    // One received frame without its channel byte (written to the trace); empty when none was waiting.
    QByteArray leerTrama();
    void ponerMutex(int32_t valor);
    void aplicarLimites();
    // Runs `f` on the manager's thread: at once when called there, otherwise queued to it.
    void enHiloPrincipal(std::function<void()> f);
    void conexionEstablecida();
    // The link lost: closed, the counters reset and, unless an ECU reset runs, error 6 with every state's
    // mutex -6.
    void perderConexion();
    // The frames the channel and the line dropped since the last tick, traced and counted.
    void contarDescartesCanal();
    void reiniciarDescartes();

    int32_t FEstado_Conexion = NO_CONECTADO; // guarded by the channel's critical section
    // The receive timer, on the clock service; queued calls to the manager's thread go to contexto_.
    std::unique_ptr<TTimerReloj> timerCOM;
    std::unique_ptr<QObject> contexto_;
    int32_t canalCOM = 0;
    TEstadoCOM FEstadoCOM = ecINICIAL;
    TProcesoCOM FProcesoCOM = pcNULO;
    TEstadoComunicacionPtr FEstadoComunicacion;

    TEstadoComunicacionPtr gConexion;
    TEstadoComunicacionEsperaPtr gCValores;
    TEstadoComunicacionEsperaPtr gMValores;
    TEstadoComunicacionEsperaPtr gDiagnosis;
    TEstadoComunicacionEsperaPtr gInteraccion;
    TEstadoComunicacionPtr gSistemasPresentes;
    TEstadoComunicacionEsperaPtr gAccionesPresentes;
    TEstadoComunicacionEsperaPtr gIdentificacion;
    TEstadoComunicacionPtr gEOBDSilentMode;
    TEstadoComunicacionPtr gReposo;
    TEstadoComunicacionPtr gInfoVariantes;
    TEstadoComunicacionPtr gConfiguracionMAC;
    TEstadoComunicacionPtr gCargaPIC;
    TEstadoComunicacionEsperaPtr gSystemOverview;
    TEstadoComunicacionEsperaPtr gInfoSistema;

    std::unique_ptr<TGestionReseteoECU> gReseteoECU;
    QString proyecto_;
    bool PorcentajeConexionSistema = false;
    std::unique_ptr<TGestionCanalesCOM> canal_;
    TServiciosComunicacion servicios_;
    std::shared_ptr<ITramasMensajes> tramas_;
    std::thread::id hiloPrincipal_;
    std::array<uint64_t, kNumDescartes> descartes_{};
    // The channel's and the line's drop counters as last seen.
    uint64_t vistasDanadas_ = 0;
    uint64_t vistasLargas_ = 0;
    uint64_t vistasColaLlena_ = 0;
};

// The connection set-up on a worker thread.
class TThreadConexion {
public:
    explicit TThreadConexion(bool CreateSuspended = true);
    ~TThreadConexion();
    TThreadConexion(const TThreadConexion&) = delete;
    TThreadConexion& operator=(const TThreadConexion&) = delete;

    void setCanalCOM(int32_t canal) { canalCOM = canal; }
    // Starts the thread on the manager (once).
    void Start(TGestionComunicacion& gestion);
    int32_t getCheckConexion() const { return estado_->checkConexion.load(std::memory_order_acquire); }
    bool getTerminated() const { return estado_->terminado.load(std::memory_order_acquire); }
    // Waits for the thread to end.
    void WaitFor();
    // Lets a thread that does not end run on by itself (its result is no longer awaited).
    void abandonar();

private:
    struct Estado {
        std::atomic<int32_t> checkConexion{0};
        std::atomic<bool> terminado{false};
    };
    static void Execute(TGestionComunicacion& gestion, int32_t canal, Estado& estado);

    int32_t canalCOM = 0;
    std::shared_ptr<Estado> estado_ = std::make_shared<Estado>();
    std::thread hilo_;
};

} // namespace korvex
