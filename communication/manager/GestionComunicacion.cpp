#include "communication/manager/GestionComunicacion.h"

#include "catalogue/queries/Unit_AccionDAO.h"
#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "communication/errors/ErrorComunicacion.h"
#include "communication/lookups/ConsultasMedidasCOM.h"
#include "communication/states/EstadoClasico.h"
#include "communication/wait/GestionEspera.h"
#include "communication/wait/TimerReloj.h"
#include "foundation/log/FicheroLog.h"
#include "foundation/log/GestionLog.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/Dispositivo.h"
#include "foundation/types/EKorvex.h"
#include "foundation/utils/Clock.h"
#include "foundation/utils/MessagePump.h"
#include "techinfo/data/TipoErrorSistema.h"

#include <QMetaObject>
#include <QObject>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <mutex>

namespace korvex {

namespace {

// The pause between two empty reads of the set-up exchange. On the real clock it ends as soon as the
// library's thread queues a frame; a manual clock (tests) only moves on, as every wait of the clock
// service does.
void pausaLectura(Clock& reloj, TGestionCanalesCOM& canal, int32_t ms)
{
    if (dynamic_cast<SystemClock*>(&reloj))
        canal.esperarTrama(ms);
    else
        reloj.sleepMs(ms);
}

std::mutex mutexInstancia;
TGestionComunicacion* gInstancia = nullptr;

const QByteArray kTester = QByteArrayLiteral("T");
const QByteArray kRespuestaMODO2 = QByteArrayLiteral("ST71");

// The identification's silence limit in receive ticks; also the bound of a request of the states below
// that the VCI leaves unanswered while it answers the tester frame.
constexpr int16_t kLimiteSilencioIdentificacion = 200;

// The states that wait for the answer to each request they send with no bound of their own, each with
// the rows of the reply table its state object reacts to (with the value frames of the messages and the
// fault records): a frame of another row (the firmware loader's reply, the voltage, a list of another
// process) answers no request there, nor does "MF" where the state does not send the request again (the
// present actions, the EOBD session). Rows: 2 OKDESCON, 4 AP, 5 SPCD, 6 SPC, 7 SPV, 8 I, 10 V, 12 MF,
// 13 MODO2 (the VCI's mode of long silences), 14 M, 15 C, 25 Y, 26 REF, 27 R, 28 L, 29 S, 31 P, 34 JDS.
struct RespuestasEstado {
    TEstadoCOM estado;
    std::initializer_list<int32_t> filas;
};
const RespuestasEstado kRespuestasEstado[] = {
    {ecCONEXION, {2, 8, 10, 12, 13, 14, 25, 26, 27, 29}},
    {ecDIAGNOSIS, {2, 8, 10, 12, 13, 14, 15, 27, 28, 29, 34}},
    {ecSISTEMASPRESENTES, {2, 5, 6, 7, 8, 10, 12, 13, 27}},
    {ecACCIONESPRESENTES, {4, 8, 10, 13, 14}},
    {ecEOBD, {2, 4, 8, 10, 13, 14, 15, 31}},
};

const RespuestasEstado* respuestasDe(TEstadoCOM estado)
{
    for (const RespuestasEstado& r : kRespuestasEstado)
        if (r.estado == estado)
            return &r;
    return nullptr;
}

// Whether a frame of row `fila` answers a request in state `estado` (any keyword row outside those states).
bool respondeEnEstado(TEstadoCOM estado, int32_t fila)
{
    const RespuestasEstado* r = respuestasDe(estado);
    return r ? std::find(r->filas.begin(), r->filas.end(), fila) != r->filas.end() : fila != 0;
}

} // namespace

TGestionComunicacion::TGestionComunicacion(const QString& Products, const QString& proyecto,
                                           bool porcentajeConexionSistema)
    : hiloPrincipal_(std::this_thread::get_id())
{
    {
        std::lock_guard<std::mutex> l(mutexInstancia);
        if (gInstancia != nullptr)
            throw EKorvex(QStringLiteral("the communication manager exists already"));
        gInstancia = this;
    }
    try {
        contexto_ = std::make_unique<QObject>();
        timerCOM = std::make_unique<TTimerReloj>(kIntervaloTimer, [this] { timerCOMTimer(); });
        // A tick that handles a reply may pump messages for a while; the ticks missed meanwhile are not
        // made up afterwards.
        timerCOM->setAgrupar(true);
        gReseteoECU = std::make_unique<TGestionReseteoECU>();
        gReseteoECU->terminarCualquierEspera = [this] { terminarCualquierEspera(); };
        proyecto_ = proyecto;
        canal_ = std::make_unique<TGestionCanalesCOM>(Products);
    } catch (...) {
        std::lock_guard<std::mutex> l(mutexInstancia);
        gInstancia = nullptr;
        throw;
    }
    datos_Comunicacion.peticionEnCurso = false;
    datos_Comunicacion.checkDiagDirecta = false;
    datos_Comunicacion.modoDemo = false;
    datos_Comunicacion.accionSel = nullptr;
    datos_Comunicacion.numSistemasPresentes = 0;
    FEstadoComunicacion = nullptr;
    PorcentajeConexionSistema = porcentajeConexionSistema;
}

TGestionComunicacion::~TGestionComunicacion()
{
    timerCOM->setEnabled(false);
    if (getEstado_Conexion() != NO_CONECTADO)
        canal_->closeConnection();
    canal_.reset();
    std::lock_guard<std::mutex> l(mutexInstancia);
    if (gInstancia == this)
        gInstancia = nullptr;
}

TGestionComunicacion* TGestionComunicacion::instancia()
{
    std::lock_guard<std::mutex> l(mutexInstancia);
    return gInstancia;
}

// --- Connection state

comunicacion::TConexion TGestionComunicacion::getEstado_Conexion() const
{
    TBloqueoCanal bloqueo;
    return static_cast<comunicacion::TConexion>(FEstado_Conexion);
}

void TGestionComunicacion::setEstado_Conexion(comunicacion::TConexion estado)
{
    TBloqueoCanal bloqueo;
    FEstado_Conexion = estado;
}

void TGestionComunicacion::enHiloPrincipal(std::function<void()> f)
{
    if (std::this_thread::get_id() == hiloPrincipal_)
        f();
    else
        QMetaObject::invokeMethod(contexto_.get(), std::move(f), Qt::QueuedConnection);
}

// --- Set-up

int32_t TGestionComunicacion::iniciarConexion(int32_t canal, bool usarServicio)
{
    try {
        MessagePump::procesarMensajes();
        {
            // Test and change in one step, so that two set-ups never both start.
            TBloqueoCanal bloqueo;
            if (FEstado_Conexion != NO_CONECTADO)
                return 2;
            FEstado_Conexion = CONECTANDO;
        }
        canalCOM = canal;
    } catch (...) {
        return -1;
    }
    // A library link opened here is closed again on every way out that does not bring the connection up.
    bool abierta = false;
    auto fallo = [&](int32_t resultado) {
        if (abierta)
            canal_->closeConnection();
        {
            TBloqueoCanal bloqueo;
            if (FEstado_Conexion == CONECTANDO)
                FEstado_Conexion = NO_CONECTADO;
        }
        return resultado;
    };
    try {
        TConfiguracion* cfg = TConfiguracion::instancia();
        if (cfg == nullptr)
            throw EKorvex(QStringLiteral("no settings hub"));
        int32_t toshiba = cfg->getPuertoToshiba();
        const TDispositivoPtr dispositivo = cfg->getDispositivo();
        const QByteArray mac = dispositivo ? dispositivo->getMAC() : QByteArray();
        const QByteArray puerto = cfg->getPuerto();
        const int32_t r = canal_->openConnection(static_cast<uint8_t>(canal & 0xFF), puerto.constData(),
                                                 mac.constData(), 0, toshiba, 1);
        abierta = r >= 1;
        cfg->setPuertoToshiba(toshiba);
        if (getEstado_Conexion() == NO_CONECTADO)
            return fallo(-1); // closed while the library opened
        if (r < 1)
            return fallo(r == -100 ? -2 : r == -7 ? -7 : -1);

        if (usarServicio) {
            static const uint8_t kServicio[2] = {0x12, 0x00};
            if (canal_->escribirTrama(kServicio, 2) == 1) {
                const std::shared_ptr<Clock> reloj = Clock::current();
                int64_t plazo = reloj->ms() + kPlazoServicio;
                while (reloj->ms() < plazo) {
                    if (getEstado_Conexion() != CONECTANDO)
                        return fallo(-1); // closed during the exchange
                    const QByteArray texto = leerTrama();
                    if (texto.isEmpty()) {
                        pausaLectura(*reloj, *canal_, kPausaLectura);
                        continue;
                    }
                    if (texto == "MF") {
                        // Busy: the deadline moves before the request goes out again.
                        plazo = reloj->ms() + kPlazoOcupado;
                        canal_->escribirTrama(kServicio, 2);
                    } else if (static_cast<uint8_t>(texto.at(0)) == 0x12) {
                        if (texto.size() > 1 && static_cast<uint8_t>(texto.at(1)) == 0x01) {
                            // The VCI serves another program: the link opened above is closed again.
                            terminarConexion(false);
                            return fallo(-101);
                        }
                        break;
                    }
                }
            }
        }

        canal_->borrarBuffer();
        {
            TBloqueoCanal bloqueo;
            if (FEstado_Conexion != CONECTANDO)
                return fallo(-1);
            FEstado_Conexion = CONECTADO;
        }
        enHiloPrincipal([this] { conexionEstablecida(); });
        return 1;
    } catch (...) {
        return fallo(-1);
    }
}

void TGestionComunicacion::conexionEstablecida()
{
    if (getEstado_Conexion() != CONECTADO)
        return;
    CONTADOR_CONEXION = 0;
    CONTADOR_IDENTIFICACION = 0;
    CONTADOR_RESPUESTA = 0;
    peticionSinRespuesta = false;
    CONTADOR_TESTER = 0;
    CONTADOR_LECTURAERROR = 0;
    reiniciarDescartes();
    timerCOM->setEnabled(true);
    resetDatosComunicacion();
}

int32_t TGestionComunicacion::iniciarConexionThread(int32_t canal)
{
    TThreadConexion hilo(true);
    hilo.setCanalCOM(canal);
    hilo.Start(*this);
    // The set-up's own waits end it well within this; a set-up held beyond it (a call that never
    // returns) is left to end on its own and the connection counts as failed. The bound is on the clock
    // service, like the set-up's own deadlines; the wait itself lets real time pass, so that it never
    // moves a clock the set-up reads.
    const std::shared_ptr<Clock> reloj = Clock::current();
    const int64_t limite = reloj->ms() + kLimiteHiloConexionMs;
    while (!hilo.getTerminated()) {
        if (reloj->ms() >= limite) {
            hilo.abandonar();
            if (const TGestionLogPtr log = gestionLog())
                log->escribirThread(1, QStringLiteral("Conexión"),
                                    QStringLiteral("Establecimiento de la Conexión: sin fin en %1 s")
                                        .arg(kLimiteHiloConexionMs / 1000));
            escribirLog(QStringLiteral("ERROR --> the connection set-up did not end within %1 s; it counts as failed")
                            .arg(kLimiteHiloConexionMs / 1000));
            return -1;
        }
        MessagePump::procesarMensajes();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    hilo.WaitFor();
    // What the set-up left for this thread (the timer start) runs before the result is handed back.
    MessagePump::procesarMensajes();
    return hilo.getCheckConexion();
}

int32_t TGestionComunicacion::terminarConexion(bool estadoInicial)
{
    try {
        MessagePump::procesarMensajes();
        switch (getEstado_Conexion()) {
        case CONECTADO:
            canal_->closeConnection();
            setEstado_Conexion(NO_CONECTADO);
            enHiloPrincipal([this] {
                timerCOM->setEnabled(false);
                resetDatosComunicacion();
            });
            return 1;
        case NO_CONECTADO:
            if (estadoInicial)
                enHiloPrincipal([this] { resetDatosComunicacion(); });
            return 2;
        case CONECTANDO:
            setEstado_Conexion(NO_CONECTADO);
            return 0;
        }
        return -1;
    } catch (...) {
        return -1;
    }
}

// --- Services

void TGestionComunicacion::errorComunicacion(int32_t codigo)
{
    if (servicios_.gestionarErrorComunicacion)
        servicios_.gestionarErrorComunicacion(codigo);
    else
        ::korvex::gestionarErrorComunicacion(codigo);
}

void TGestionComunicacion::resetearTiempoEspera()
{
    if (servicios_.resetearTiempoEspera)
        servicios_.resetearTiempoEspera();
    else if (const comunicacion::TGestionEsperaPtr espera = comunicacion::esperaComunicacion())
        espera->resetearTiempoEspera();
}

void TGestionComunicacion::terminarCualquierEspera()
{
    if (servicios_.terminarCualquierEspera)
        servicios_.terminarCualquierEspera();
    else if (const comunicacion::TGestionEsperaPtr espera = comunicacion::esperaComunicacion())
        espera->terminarCualquierEspera();
}

// --- Sending

void TGestionComunicacion::ponerMutex(int32_t valor)
{
    for (const TEstadoComunicacionEsperaPtr& e :
         {gIdentificacion, gDiagnosis, gCValores, gMValores, gInteraccion, gAccionesPresentes, gSystemOverview,
          gInfoSistema})
        if (e)
            e->mutex = valor;
}

int32_t TGestionComunicacion::enviar(const QByteArray& texto)
{
    int32_t r = -1;
    try {
        // Nothing goes out on a link that is not up: the write fails as a failed write does, and the
        // trace shows no frame sent.
        if (getEstado_Conexion() != CONECTADO) {
            if (!gReseteoECU->estaActivoReseteoECU()) {
                errorComunicacion(5);
                ponerMutex(-5);
            }
            return -1;
        }
        QByteArray trama;
        trama.reserve(texto.size() + 1);
        trama.append(static_cast<char>(FEstadoCOM == ecFICHEROPIC ? 0x06 : 0x00));
        trama.append(texto);
        r = canal_->escribirTrama(reinterpret_cast<const uint8_t*>(trama.constData()),
                                  static_cast<int32_t>(trama.size()));
        if (const TGestionLogPtr log = gestionLog())
            log->escribirTramaA(texto, 2);
        // The tester frame asks for nothing, and "ST71" only acknowledges "MODO2", after which the VCI
        // may stay silent up to the silence limit of that mode.
        if (texto != kTester && texto != kRespuestaMODO2) {
            peticionSinRespuesta = true;
            CONTADOR_RESPUESTA = 0;
        }
        if (r < 0 && !gReseteoECU->estaActivoReseteoECU()) {
            errorComunicacion(5);
            ponerMutex(-5);
        }
    } catch (...) {
        errorComunicacion(5);
        ponerMutex(-5);
    }
    return r;
}

int32_t TGestionComunicacion::enviarPeticion(const QByteArray& valorAEnviar)
{
    try {
        MessagePump::procesarMensajes();
        if (valorAEnviar == "STOP" || valorAEnviar.startsWith("INIT"))
            rechazarTramaV = true;
        const bool conectado = getEstado_Conexion() == CONECTADO;
        enviar(valorAEnviar);
        if (valorAEnviar != kTester && valorAEnviar != kRespuestaMODO2)
            tramaEnviada = valorAEnviar;
        return conectado ? 1 : -1;
    } catch (...) {
        return -1;
    }
}

int32_t TGestionComunicacion::enviarTester(const QByteArray& valorAEnviar)
{
    try {
        MessagePump::procesarMensajes();
        if (valorAEnviar == "STOP" || valorAEnviar.startsWith("INIT"))
            rechazarTramaV = true;
        const int32_t r = enviar(valorAEnviar);
        if (valorAEnviar != kTester && valorAEnviar != kRespuestaMODO2)
            tramaEnviada = valorAEnviar;
        return r;
    } catch (...) {
        return -1;
    }
}

int32_t TGestionComunicacion::reenviarPeticion()
{
    // The set-up's INIT goes again through the interface connection; any other request as it was sent.
    // An action frame leaves the request kind of the INIT before it in place, so the kind alone would
    // answer a busy VCI's "MF" to a connection request with a new INIT.
    if (datos_Comunicacion.checkEnviar == 34 && tramaEnviada.startsWith("INIT")) {
        try {
            const int32_t tipoInit = TLectorCampos::numero(TLectorCampos::copiar(QString::fromLatin1(tramaEnviada), 5, 1));
            return servicios_.conectarConInterfaz ? servicios_.conectarConInterfaz(tipoInit) : -1;
        } catch (...) {
            return -1;
        }
    }
    return enviarPeticion(tramaEnviada);
}

void TGestionComunicacion::activarChipBluetooth()
{
    static const uint8_t kTrama[5] = {0x00, 'B', 'T', '4', '1'};
    canal_->escribirTrama(kTrama, 5);
    Clock::current()->sleepMs(kPausaChipBluetooth);
}

void TGestionComunicacion::desactivarChipBluetooth()
{
    static const uint8_t kTrama[5] = {0x00, 'B', 'T', '4', '0'};
    canal_->escribirTrama(kTrama, 5);
}

void TGestionComunicacion::borrarBuffer()
{
    canal_->borrarBuffer();
}

bool TGestionComunicacion::presenciaUSBVCI()
{
    return canal_->presenciaUSBVCI();
}

// --- Receiving

QByteArray TGestionComunicacion::leerTrama()
{
    MessagePump::procesarMensajes();
    uint8_t buffer[kTamanoBuffer];
    int32_t longitud = 0;
    int32_t r;
    if (gReseteoECU->estaActivoReseteoECU() && gReseteoECU->getAutoEnvioXELN())
        r = gReseteoECU->getTramaSWITCH_ON_XELN(buffer, longitud, kTamanoBuffer);
    else
        r = canal_->leerTrama(buffer, longitud, kTamanoBuffer);
    if (r != 1 || longitud <= 1)
        return QByteArray();
    QByteArray texto(reinterpret_cast<const char*>(buffer) + 1, longitud - 1);
    if (const TGestionLogPtr log = gestionLog())
        log->escribirTramaA(texto, 1);
    return texto;
}

int32_t TGestionComunicacion::gestionarTramasRecibidas()
{
    try {
        const QByteArray texto = leerTrama();
        if (texto.isEmpty())
            return 0;
        const int32_t fila = TRespuestasVCI::filaRespuesta(QString::fromLatin1(texto));
        if (fila != 0)
            CONTADOR_IDENTIFICACION = 0;
        if (respondeEnEstado(FEstadoCOM, fila)) {
            peticionSinRespuesta = false;
            CONTADOR_RESPUESTA = 0;
        }
        const bool registroEnCurso = datos_Comunicacion.leyendoErrorDiagnosis && (fila == 15 || (fila == 10 && estado_Valor == 1));
        if (TRespuestasVCI::despachar(*this, texto) == 1)
            return 1;
        descartarTrama(Descarte::CampoNoValido);
        if (!registroEnCurso || pos_Errores < 0 || pos_Errores >= static_cast<int32_t>(datos_Comunicacion.errores_Diagnosis.size()))
            return -1;
        // A malformed record of a running fault read, or a value frame of it: the record begun is
        // dropped, and the read's watch makes it "not available" as it does for a record that never
        // comes; the read goes on with the next record.
        t_error.reset();
        tratarOcurrencia = 0;
        datos_Comunicacion.numVariables = 0;
        return 1;
    } catch (const ETramaNoValida&) {
        descartarTrama(Descarte::CampoNoValido);
        return -1;
    } catch (const std::exception& e) {
        if (const TGestionLogPtr log = gestionLog())
            log->escribirComentario(QStringLiteral("ERROR AL TRATAR LA TRAMA: ") + QString::fromUtf8(e.what()));
        return -2;
    } catch (...) {
        if (const TGestionLogPtr log = gestionLog())
            log->escribirComentario(QStringLiteral("ERROR AL TRATAR LA TRAMA"));
        return -2;
    }
}

namespace {

const char* textoDescarte(TGestionComunicacion::Descarte motivo)
{
    using D = TGestionComunicacion::Descarte;
    switch (motivo) {
    case D::CampoNoValido: return "CAMPO NO VÁLIDO";
    case D::FueraDeLectura: return "FUERA DE UNA LECTURA DE ERRORES";
    case D::VoltajeIncompleto: return "VOLTAJE INCOMPLETO";
    case D::Danada: return "DAÑADAS EN LA LÍNEA";
    case D::Larga: return "DEMASIADO LARGAS";
    case D::ColaLlena: return "COLA LLENA";
    }
    return "";
}

} // namespace

void TGestionComunicacion::descartarTrama(Descarte motivo, uint64_t cuantas)
{
    uint64_t& n = descartes_[static_cast<size_t>(motivo)];
    n += cuantas;
    if (const TGestionLogPtr log = gestionLog())
        log->escribirComentario(QStringLiteral("TRAMAS DESCARTADAS (%1): %2").arg(QString::fromUtf8(textoDescarte(motivo))).arg(n));
}

void TGestionComunicacion::reiniciarDescartes()
{
    descartes_.fill(0);
    vistasDanadas_ = TGestionCanalesCOM::tramasDanadas();
    vistasLargas_ = canal_->tramasDescartadas();
    vistasColaLlena_ = canal_->tramasDesbordadas();
}

void TGestionComunicacion::contarDescartesCanal()
{
    const std::pair<Descarte, uint64_t*> vistas[] = {
        {Descarte::Danada, &vistasDanadas_}, {Descarte::Larga, &vistasLargas_}, {Descarte::ColaLlena, &vistasColaLlena_}};
    const uint64_t ahora[] = {TGestionCanalesCOM::tramasDanadas(), canal_->tramasDescartadas(), canal_->tramasDesbordadas()};
    for (size_t i = 0; i < std::size(vistas); ++i) {
        if (ahora[i] > *vistas[i].second)
            descartarTrama(vistas[i].first, ahora[i] - *vistas[i].second);
        *vistas[i].second = ahora[i];
    }
}

void TGestionComunicacion::perderConexion()
{
    terminarConexion(false);
    CONTADOR_CONEXION = 0;
    CONTADOR_TESTER = 0;
    CONTADOR_LECTURAERROR = 0;
    CONTADOR_IDENTIFICACION = 0;
    CONTADOR_RESPUESTA = 0;
    if (!gReseteoECU->estaActivoReseteoECU()) {
        errorComunicacion(6);
        ponerMutex(-6);
    }
}

void TGestionComunicacion::aplicarLimites()
{
    int16_t e = 25, r = 50;
    if (datos_Comunicacion.checkRecibir == 58) {
        e = 200;
        r = 400;
    } else if (FEstadoCOM == ecIDENTIFICACION ||
               (gReseteoECU->estaActivoReseteoECU() && gReseteoECU->seHaReactivadoComunicacion())) {
        e = 100;
        r = kLimiteSilencioIdentificacion;
    }
    if (e != maxE || r != maxR) {
        maxE = e;
        maxR = r;
        CONTADOR_TESTER = 0;
    }
}

void TGestionComunicacion::timerCOMTimer()
{
    if (getEstado_Conexion() != CONECTADO)
        return;
    aplicarLimites();
    contarDescartesCanal();

    if (FEstadoCOM != ecCONFIGURACIONMAC && FEstadoCOM != ecFICHEROPIC) {
        ++CONTADOR_TESTER;
        if (CONTADOR_TESTER == maxE) {
            CONTADOR_TESTER = 0;
            if (datos_Comunicacion.checkRecibir != 58 && enviarTester(kTester) != 1)
                return;
        }
    }

    if (datos_Comunicacion.leyendoErrorDiagnosis) {
        if (CONTADOR_LECTURAERROR == 60) {
            CONTADOR_LECTURAERROR = 0;
            if (tramas_)
                tramas_->tiempoEsperaLecturaErrores(*this);
        } else {
            ++CONTADOR_LECTURAERROR;
        }
    }

    // An identification the VCI never answers while it still answers the tester frame (a VCI whose
    // firmware hangs, a reply the identification does not know) ends as a silence would: the tester's
    // neutral answer keeps the link alive but is no reply, so only frames that match a reply keyword
    // count, and the limit is the identification's silence limit. While the wait on an "R" text runs (the
    // VCI announced work), that wait's own bound ends the identification and the count stands still.
    const comunicacion::TGestionEsperaPtr espera = comunicacion::esperaComunicacion();
    const bool esperaTextos =
        espera && espera->mostrandoEspera() && espera->getTpoMax() == TEstadoClasico::kLimiteEsperaTextos;
    if (FEstadoCOM == ecIDENTIFICACION && !esperaTextos)
        ++CONTADOR_IDENTIFICACION;
    else if (FEstadoCOM == ecIDENTIFICACION)
        CONTADOR_IDENTIFICACION = 0;
    else
        CONTADOR_IDENTIFICACION = 0;
    // A request of the connection, the fault diagnosis, the present systems and actions or the EOBD
    // session that the VCI leaves unanswered (a reply of another process in its place, a firmware that hangs) ends in the
    // same way at the identification's silence limit. The count stands still while a wait with its own bound runs (the wait on an "R"
    // text, the 120 s of a fault read) and while a stalled fault record is waited for.
    const bool esperaAcotada = espera && espera->mostrandoEspera() && espera->getTpoMax() > 0;
    if (peticionSinRespuesta && respuestasDe(FEstadoCOM) && !esperaAcotada &&
        !datos_Comunicacion.leyendoErrorDiagnosis)
        ++CONTADOR_RESPUESTA;
    else
        CONTADOR_RESPUESTA = 0;
    const int32_t r = gestionarTramasRecibidas();
    if (r == -1 && FEstadoCOM != ecFICHEROPIC) {
        // A malformed reply: the process it would answer cannot go on. It ends as a lost link does, and
        // every wait it started ends with it. (The firmware loader bounds each of its requests itself: there
        // the reply is only dropped, as one it does not know.)
        perderConexion();
        terminarCualquierEspera();
        return;
    }
    const bool sinIdentificacion = CONTADOR_IDENTIFICACION >= maxR && FEstadoCOM == ecIDENTIFICACION;
    // After "MODO2" the request's bound is that mode's silence limit.
    const bool sinRespuesta =
        CONTADOR_RESPUESTA >= std::max(kLimiteSilencioIdentificacion, maxR) && respuestasDe(FEstadoCOM);
    if ((sinIdentificacion || sinRespuesta) && !gReseteoECU->estaActivoReseteoECU()) {
        perderConexion();
        return;
    }
    if (r == 1 || r == -2) {
        resetearTiempoEspera();
        CONTADOR_CONEXION = 0;
    } else if (r == 0) {
        ++CONTADOR_CONEXION;
        // At the limit, and on every silent tick after it while the silence was tolerated: a silence that
        // outlasts the tolerance (the voltage request answered late or never) is still detected.
        if (CONTADOR_CONEXION >= maxR) {
            if (gReseteoECU->estaActivoReseteoECU() && gReseteoECU->getTipoSwitchOFF() == 0) {
                gReseteoECU->ReEnviarTramaSWITCH_ON_XELN();
            } else if (FEstadoCOM != ecFICHEROPIC && datos_Comunicacion.checkEnviar != 49) {
                perderConexion();
            }
        }
    }
}

void TGestionComunicacion::enabledTimer(bool enabled)
{
    enHiloPrincipal([this, enabled] {
        timerCOM->setEnabled(enabled);
    });
}

bool TGestionComunicacion::timerActivo() const
{
    return timerCOM->isEnabled();
}

int32_t TGestionComunicacion::intervaloTimer() const
{
    return timerCOM->intervalo();
}

// --- States

void TGestionComunicacion::registrarEstado(TEstadoCOM estado, TEstadoComunicacionPtr objeto)
{
    auto espera = [&](TEstadoComunicacionEsperaPtr& campo) {
        TEstadoComunicacionEsperaPtr e = std::dynamic_pointer_cast<TEstadoComunicacionEspera>(objeto);
        if (objeto && !e)
            throw EKorvex(QStringLiteral("the state object of state %1 needs a mutex").arg(estado));
        campo = std::move(e);
    };
    switch (estado) {
    case ecCONEXION: gConexion = std::move(objeto); break;
    case ecCONSULTAVALORES: espera(gCValores); break;
    case ecMEDIRVALORES: espera(gMValores); break;
    case ecDIAGNOSIS: espera(gDiagnosis); break;
    case ecINTERACCION: espera(gInteraccion); break;
    case ecSISTEMASPRESENTES: gSistemasPresentes = std::move(objeto); break;
    case ecACCIONESPRESENTES: espera(gAccionesPresentes); break;
    case ecIDENTIFICACION: espera(gIdentificacion); break;
    case ecEOBD: gEOBDSilentMode = std::move(objeto); break;
    case ecREPOSO: gReposo = std::move(objeto); break;
    case ecINFOVARIANTES: gInfoVariantes = std::move(objeto); break;
    case ecCONFIGURACIONMAC: gConfiguracionMAC = std::move(objeto); break;
    case ecFICHEROPIC: gCargaPIC = std::move(objeto); break;
    case ecSYSTEM_OVERVIEW: espera(gSystemOverview); break;
    case ecSYSTEM_INFO: espera(gInfoSistema); break;
    default: throw EKorvex(QStringLiteral("state %1 has no state object").arg(estado));
    }
    if (estado == FEstadoCOM)
        FEstadoComunicacion = objetoEstado(estado);
}

TEstadoComunicacionPtr TGestionComunicacion::objetoEstado(TEstadoCOM estado) const
{
    switch (estado) {
    case ecCONEXION: return gConexion;
    case ecCONSULTAVALORES: return gCValores;
    case ecMEDIRVALORES: return gMValores;
    case ecDIAGNOSIS: return gDiagnosis;
    case ecINTERACCION: return gInteraccion;
    case ecSISTEMASPRESENTES: return gSistemasPresentes;
    case ecACCIONESPRESENTES: return gAccionesPresentes;
    case ecIDENTIFICACION: return gIdentificacion;
    case ecEOBD: return gEOBDSilentMode;
    case ecREPOSO: return gReposo;
    case ecINFOVARIANTES: return gInfoVariantes;
    case ecCONFIGURACIONMAC: return gConfiguracionMAC;
    case ecFICHEROPIC: return gCargaPIC;
    case ecSYSTEM_OVERVIEW: return gSystemOverview;
    case ecSYSTEM_INFO: return gInfoSistema;
    default: return nullptr;
    }
}

void TGestionComunicacion::setEstadoCOM(TEstadoCOM estadoCOM, int32_t idAccion, const QString& nombreAccion,
                                        const QString& nombreAccionSPA, const QString& tipoAccion)
{
    FEstadoCOM = estadoCOM;
    FEstadoComunicacion = objetoEstado(estadoCOM);
    if (const TGestionLogPtr log = gestionLog())
        log->escribirEstado(estadoCOM, idAccion, nombreAccion, nombreAccionSPA, tipoAccion);
}

void TGestionComunicacion::setProcesoCOM(TProcesoCOM procesoCOM, const QByteArray& rutaSeleccion, bool sistemaNuevo,
                                         int32_t idModelo, int32_t refSistema)
{
    FProcesoCOM = procesoCOM;
    if (const TGestionLogPtr log = gestionLog())
        log->escribirProceso(procesoCOM, rutaSeleccion, sistemaNuevo, idModelo, refSistema, false);
}

void TGestionComunicacion::gestionarEstado()
{
    // A copy: the handler may select another state object while it runs.
    if (const TEstadoComunicacionPtr estado = FEstadoComunicacion)
        estado->gestionar(datos_Comunicacion.checkRecibir);
}

// --- Forwards to the state objects

int32_t TGestionComunicacion::iniciarPIC(bool silent, bool onlyPIC)
{
    auto* carga = dynamic_cast<IGestionCargaPIC*>(gCargaPIC.get());
    const int32_t r = carga ? carga->iniciarPIC(silent, onlyPIC) : -1;
    enHiloPrincipal([this] { timerCOM->setEnabled(false); });
    resetDatosComunicacion();
    return r;
}

void TGestionComunicacion::comenzarAccionEOBD()
{
    if (auto* eobd = dynamic_cast<IGestionEOBDSilentMode*>(gEOBDSilentMode.get()))
        eobd->comenzarAccion();
}

int32_t TGestionComunicacion::accionesPresentes(const QByteArray& valor)
{
    auto* acciones = dynamic_cast<IGestionAccionesPresentes*>(gAccionesPresentes.get());
    return acciones ? acciones->accionesPresentes(valor) : -1;
}

int32_t TGestionComunicacion::obtenerVoltaje(uint8_t& volt1, uint8_t& volt2)
{
    auto* reposo = dynamic_cast<IGestionReposo*>(gReposo.get());
    return reposo ? reposo->obtenerVoltaje(volt1, volt2) : -1;
}

int32_t TGestionComunicacion::systemOverview(const TDenominacionComercialPtr& denComercial,
                                             const QStringList& paramConexion, TListaPtr& listaErrores,
                                             bool& varianteContenido)
{
    canal_->borrarBuffer();
    setEstado_Conexion(CONECTADO);
    CONTADOR_CONEXION = 0;
    CONTADOR_TESTER = 0;
    CONTADOR_LECTURAERROR = 0;
    reiniciarDescartes();
    timerCOM->setEnabled(true);
    resetDatosComunicacion();
    const TSistemaPtr sistema = denComercial ? denComercial->getSistema() : nullptr;
    setProcesoCOM(pcSYSTEM_OVERVIEW, denComercial ? denComercial->getNombre().toLatin1() : QByteArray(),
                  !(sistema && sistema->getConexionVieja()), denComercial ? denComercial->getId() : 0,
                  sistema ? sistema->getReferencia() : 0);
    int32_t r = -1;
    try {
        if (auto* overview = dynamic_cast<IGestionSystemOverview*>(gSystemOverview.get()))
            r = overview->systemOverview(denComercial, paramConexion, listaErrores, varianteContenido);
    } catch (...) {
        r = -1;
    }
    setEstado_Conexion(NO_CONECTADO);
    timerCOM->setEnabled(false);
    resetDatosComunicacion();
    return r;
}

int32_t TGestionComunicacion::obtenerErrores(const QString& referenciaQuorvin, int32_t idSistema,
                                             const QString& paramConexion, TListaPtr& listaErrores)
{
    TAccionPtr accion;
    try {
        int32_t idVC = -1, idVFW = -1;
        if (TGestionSeleccion* seleccion = gestionSeleccion())
            seleccion->obtenerIdentificadoresVariantes(idVC, idVFW);
        TConfiguracion* cfg = TConfiguracion::instancia();
        const TAccionDAO dao(cfg ? cfg->obtenerInforAplicacion().ProyectoSetup : 0);
        accion = dao.searchAccionDiagnosis(TLectorCampos::numero(referenciaQuorvin), idVC, idVFW);
    } catch (...) {
        return -1;
    }
    if (!accion)
        return -1;
    setEstadoCOM(ecSYSTEM_INFO, -1, QString(), QString(), QString());
    idSistemaSO = idSistema;
    datos_Comunicacion.accionSel = accion;
    int32_t r = -1;
    try {
        if (auto* info = dynamic_cast<IGestionInfoSistema*>(gInfoSistema.get()))
            r = info->obtenerErrores(referenciaQuorvin, paramConexion, listaErrores);
    } catch (...) {
        r = -1;
    }
    datos_Comunicacion.accionSel = nullptr;
    idSistemaSO = 0;
    return r;
}

TListaPtr TGestionComunicacion::obtenerTipoErrorSistemaSeleccionables() const
{
    const TListaPtr todos = consultasMedidasCOM().obtenerTiposErrorSistema();
    auto seleccionables = std::make_shared<TLista>();
    for (int32_t i = 0; i < todos->numElementos(); ++i) {
        auto tipo = std::dynamic_pointer_cast<TTipoErrorSistema>(todos->getElemento(i));
        if (tipo && tipo->getSeleccionableDM())
            seleccionables->setElemento(tipo);
    }
    return seleccionables;
}

// --- The shared record

void TGestionComunicacion::resetDatosComunicacion()
{
    if (!gReseteoECU->estaActivoReseteoECU() && FEstadoCOM != ecINICIAL)
        setEstadoCOM(ecINICIAL, -1, QString(), QString(), QString());
    datos_Comunicacion.checkRecibir = 0;
    datos_Comunicacion.checkEnviar = 0;
    datos_Comunicacion.error004 = 0;
    datos_Comunicacion.leyendoErrorDiagnosis = false;
    datos_Comunicacion.checkFalloLecturaErrores = false;
    datos_Comunicacion.errores_Diagnosis.clear();
}

void TGestionComunicacion::resetNumErroresDiagnosis()
{
    datos_Comunicacion.errores_Diagnosis.clear();
}

void TGestionComunicacion::liberarCache()
{
    for (int32_t i = cacheWord.numElementos() - 1; i >= 0; --i)
        cacheWord.eliminar(i);
}

// --- TThreadConexion

TThreadConexion::TThreadConexion(bool) {}

TThreadConexion::~TThreadConexion()
{
    WaitFor();
}

void TThreadConexion::Start(TGestionComunicacion& gestion)
{
    if (hilo_.joinable() || estado_->terminado.load())
        return;
    // The thread keeps its own state: one that is abandoned may outlive this object.
    hilo_ = std::thread([estado = estado_, canal = canalCOM, &gestion] { Execute(gestion, canal, *estado); });
}

void TThreadConexion::WaitFor()
{
    if (hilo_.joinable())
        hilo_.join();
}

void TThreadConexion::abandonar()
{
    if (hilo_.joinable())
        hilo_.detach();
}

void TThreadConexion::Execute(TGestionComunicacion& gestion, int32_t canal, Estado& estado)
{
    const int32_t r = gestion.iniciarConexion(canal, true);
    estado.checkConexion.store(r, std::memory_order_release);
    if (const TGestionLogPtr log = gestionLog())
        log->escribirThread(1, QStringLiteral("Conexión"), QStringLiteral("Establecimiento de la Conexión:") + QString::number(r));
    estado.terminado.store(true, std::memory_order_release);
}

} // namespace korvex
