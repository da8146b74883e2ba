// The classic road as the control runs it, against korvex-vci-sim on a pseudo-terminal: the foundation
// started on a copy of the demo installation (session trace on), the communication facade installed
// with the state objects it creates and the central error handler that comes with it, the wait manager
// and the user-interface dispatch over a recording main form.
//
// Time is a manual clock. Every sleep lets the clock move in steps of 10 ms; before each step the test
// waits (in real time, bounded) until the simulated VCI has dealt with every frame the control wrote and
// every frame it sent is in the control's queue, and after each step on the user-interface thread the
// receive ticks and the wait ticks that fell due run. So a 60-second silence takes no real time, and a
// reply is never late for a tick whatever the machine's load.
#pragma once

#include "communication/channel/GestionCanalesCOM.h"
#include "communication/facade/FComunicacion.h"
#include "communication/wait/GestionEspera.h"
#include "foundation/log/GestionLog.h"
#include "foundation/utils/Clock.h"
#include "foundation/utils/MessagePump.h"
#include "platform/maker/trace/SessionTrace.h"
#include "platform/maker/vci_connection/ConexionVCI.h"

#include "CanalPrueba.h"
#include "RuntimePrueba.h"
#include "common/FormularioPrincipalGrabador.h"

#include <QDeadlineTimer>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <utility>
#include <vector>
#include <functional>
#include <memory>
#include <thread>

namespace korvex::test {

// A manual clock whose sleeps go in steps of 10 ms, each after `sincronizar` and followed, on the
// thread that made the clock, by `alPasar`.
class RelojFachada : public ManualClock {
public:
    RelojFachada() : ManualClock(100000, QDateTime(QDate(2026, 5, 6), QTime(7, 8, 9))) {}

    void sleepMs(int32_t ms) override
    {
        for (int32_t resto = ms; resto > 0;) {
            const int32_t paso = std::min(resto, 10);
            if (sincronizar)
                sincronizar();
            advance(paso);
            resto -= paso;
            if (std::this_thread::get_id() == hiloUI_ && alPasar)
                alPasar();
        }
    }

    std::function<void()> sincronizar;
    std::function<void()> alPasar;

private:
    std::thread::id hiloUI_ = std::this_thread::get_id();
};

// The serial line, counting the frames written to it and keeping the clock's time of each.
class LineaContadaFachada : public vci::Implementacion {
public:
    explicit LineaContadaFachada(std::shared_ptr<vci::Implementacion> linea) : linea_(std::move(linea)) {}
    int8_t openConnectionEx(uint8_t canal, uint8_t puerto, const char* mac, uint8_t* toshiba, uint8_t typeCOM,
                            const char* pin, const int32_t* productos, int32_t n) override
    {
        return linea_->openConnectionEx(canal, puerto, mac, toshiba, typeCOM, pin, productos, n);
    }
    int8_t closeConnection() override
    {
        const int8_t r = linea_->closeConnection();
        if (alCerrar)
            alCerrar();
        return r;
    }
    int8_t writeData(const uint8_t* trama, int32_t longitud) override
    {
        const int8_t r = linea_->writeData(trama, longitud);
        if (r == 1) {
            std::lock_guard<std::mutex> l(m_);
            momentos_.emplace_back(Clock::current()->ms(),
                                   std::string(reinterpret_cast<const char*>(trama), static_cast<size_t>(longitud)));
            ++escritas;
        }
        return r;
    }
    uint8_t directCommand(const uint8_t* c, int32_t n) override
    {
        const uint8_t r = linea_->directCommand(c, n);
        if (r == 1)
            ++escritas;
        return r;
    }
    bool presentByUSBEx(const int32_t* p, int32_t n) override { return linea_->presentByUSBEx(p, n); }
    uint8_t getAPIBluetooth(uint8_t* a, uint8_t* b, uint8_t* c, uint8_t* d) override
    {
        return linea_->getAPIBluetooth(a, b, c, d);
    }
    uint8_t setStack(uint8_t s) override { return linea_->setStack(s); }

    // The clock's time of each frame written, with the frame.
    std::vector<std::pair<int64_t, std::string>> momentos() const
    {
        std::lock_guard<std::mutex> l(m_);
        return momentos_;
    }

    std::atomic<uint64_t> escritas{0};
    // Called after each close of the line.
    std::function<void()> alCerrar;

private:
    std::shared_ptr<vci::Implementacion> linea_;
    mutable std::mutex m_;
    std::vector<std::pair<int64_t, std::string>> momentos_;
};

class FacadeConSimulador {
public:
    // `porcentaje`: the connection's progress panel stands for the waits of a connection.
    explicit FacadeConSimulador(const QByteArray& escenario, bool porcentaje = false)
        : reloj_(std::make_shared<RelojFachada>()), guardaReloj_(reloj_),
          sim_(std::make_unique<SimuladorVCI>(sesion_.instalacion().path(), escenario)),
          espera_(std::make_shared<comunicacion::TGestionEspera>())
    {
        vci::instalarImplementacion(nullptr);
        linea_ = std::make_shared<LineaContadaFachada>(vci::implementacion());
        vci::instalarImplementacion(linea_);
        // The recording form stays; its recording error handler gives way to the control's own.
        establecerGestionErrores(nullptr);
        comunicacion::establecerEsperaComunicacion(espera_);
        facade_ = std::make_shared<comunicacion::TFComunicacion>("1,2", "0A", porcentaje);
        comunicacion::establecerFComunicacionClasica(facade_);
        linea_->alCerrar = [this] { contarPerdidas(); };
        reloj_->sincronizar = [this] { sincronizar(); };
        reloj_->alPasar = [this] { ticks(); };
    }
    ~FacadeConSimulador()
    {
        reloj_->sincronizar = nullptr;
        reloj_->alPasar = nullptr;
        linea_->alCerrar = nullptr;
        facade_->terminarConexion(true);
        comunicacion::establecerFComunicacionClasica(nullptr);
        facade_.reset();
        comunicacion::establecerEsperaComunicacion(nullptr);
        vci::instalarImplementacion(nullptr);
        sim_.reset();
    }
    FacadeConSimulador(const FacadeConSimulador&) = delete;
    FacadeConSimulador& operator=(const FacadeConSimulador&) = delete;

    comunicacion::TFComunicacion& f() { return *facade_; }
    TGestionComunicacion& g() { return facade_->gestion(); }
    TDatos_Comunicacion& d() { return facade_->gestion().datos_Comunicacion; }
    SimuladorVCI& sim() { return *sim_; }
    SesionRuntime& sesion() { return sesion_; }
    comunicacion::TGestionEspera& espera() { return *espera_; }
    RelojFachada& reloj() { return *reloj_; }
    QStringList llamadas() const { return ui_.llamadas(); }
    FormularioPrincipalGrabador& formulario() { return *ui_.formulario; }
    // The clock's times of the frames written that begin with `texto` (channel byte left out).
    std::vector<int64_t> momentosDe(const QByteArray& texto) const
    {
        std::vector<int64_t> r;
        for (const auto& [ms, t] : linea_->momentos())
            if (t.size() > 1 && QByteArray::fromStdString(t.substr(1)).startsWith(texto))
                r.push_back(ms);
        return r;
    }
    void olvidar() { ui_.olvidar(); }

    bool desconectado() const
    {
        return facade_->gestion().getEstado_Conexion() == comunicacion::NO_CONECTADO;
    }
    // The numbered error shown last since the calls were forgotten (0: none).
    int32_t errorMostrado() const
    {
        static const QRegularExpression re(QStringLiteral("^mensajeError\\(.*,(\\d+),(true|false)\\)$"));
        int32_t r = 0;
        for (const QString& l : llamadas())
            if (const auto m = re.match(l); m.hasMatch())
                r = m.captured(1).toInt();
        return r;
    }
    // The system connected with the multiplexer code `mux` and idle, within `limiteMs` of the clock.
    bool conectarSistema(const QString& mux, int64_t limiteMs = 60000)
    {
        if (facade_->conectar(false, nullptr, {mux}) != 1)
            return false;
        TGestionComunicacion& g = facade_->gestion();
        return hasta([&] { return g.getEstadoCOM() == ecREPOSO || desconectado() || errorMostrado() != 0; }, limiteMs) &&
               g.getEstadoCOM() == ecREPOSO && !desconectado();
    }

    // The VCI plugged in again after it went away: a new simulator with `escenario` enters its line in
    // the installation's port table. Call it with the link closed.
    void nuevoSimulador(const QByteArray& escenario)
    {
        std::lock_guard<std::mutex> l(mutexSinc_);
        sim_ = std::make_unique<SimuladorVCI>(sesion_.instalacion().path(), escenario);
        TGestionCanalesCOM* canal = TGestionCanalesCOM::instancia();
        recibidasBase_ = canal ? canal->tramasRecibidas() : 0;
        escritasBase_ = linea_->escritas.load();
        perdidas_ = 0;
    }

    // Lets `ms` of the clock pass with messages pumped, as the control idles.
    void pasar(int64_t ms) { MessagePump::esperar(ms); }
    // Pumps until `hecho` or `limiteMs` of the clock.
    bool hasta(const std::function<bool()>& hecho, int64_t limiteMs = 60000)
    {
        return MessagePump::esperarHasta(hecho, limiteMs);
    }

    // The frames of the simulator's log: "RX ..." and "TX ..." lines, the tester frame and its answer
    // left out.
    QStringList tramas() const
    {
        QStringList r;
        for (const QString& l : QString::fromLatin1(sim_->log()).split('\n', Qt::SkipEmptyParts))
            if (l != QLatin1String("RX 00 54") && l != QLatin1String("TX 00 54 4F 4B"))
                r << l;
        return r;
    }
    // "RX"/"TX" and the frame as text (channel byte left out), as the simulator's log shows it.
    static QString rx(const QByteArray& texto) { return "RX 00 " + QString::fromLatin1(texto.toHex(' ').toUpper()); }
    static QString tx(const QByteArray& texto) { return "TX 00 " + QString::fromLatin1(texto.toHex(' ').toUpper()); }

    // The session trace read back with korvex-trace: one line per record, without its leading number.
    QStringList traza() const
    {
        ProgramaPrueba p;
        EXPECT_TRUE(p.iniciar(binDir() + "/korvex-trace",
                              {"--install", sesion_.instalacion().path(), trace::currentTraceFile()}));
        EXPECT_TRUE(p.esperarFin(30000));
        EXPECT_EQ(p.codigoSalida(), 0) << p.errores().toStdString();
        QStringList r;
        for (const QString& l : QString::fromUtf8(p.salida()).split('\n', Qt::SkipEmptyParts))
            r << l.section(' ', 1);
        return r;
    }

private:
    // The frames the simulator has sent on its line and those the channel has received since it started.
    uint64_t enviadas() const
    {
        uint64_t n = 0;
        for (const QByteArray& l : sim_->log().split('\n'))
            if (l.startsWith("TX 00") || l.startsWith("TX 06"))
                ++n;
        return n;
    }
    uint64_t recibidas() const
    {
        TGestionCanalesCOM* canal = TGestionCanalesCOM::instancia();
        const uint64_t total = canal ? canal->tramasRecibidas() : 0;
        return total >= recibidasBase_ ? total - recibidasBase_ : total;
    }
    // The line was closed: the answers to frames written just before it (the tester frame of the tick
    // that closed it) come after it and are lost. Once the simulated VCI has dealt with every frame
    // written (or has gone away), what it sent and the channel did not receive is counted as lost, so
    // that the next connection does not wait for those frames.
    void contarPerdidas()
    {
        esperarHasta([this] { return sim_->atendidas() >= linea_->escritas.load() - escritasBase_ || !sim_->enMarcha(); },
                     20000);
        const uint64_t e = enviadas(), r = recibidas();
        perdidas_ = e > r ? e - r : 0;
    }
    // The simulated VCI has dealt with every frame written and its frames are all queued (those it sent
    // while the line was closed are lost and counted as such).
    bool quieto()
    {
        if (sim_->atendidas() < linea_->escritas.load() - escritasBase_)
            return false;
        const uint64_t e = enviadas(), r = recibidas();
        if (!facade_ || facade_->gestion().getEstado_Conexion() == comunicacion::NO_CONECTADO) {
            perdidas_ = e > r ? e - r : 0;
            return true;
        }
        return r + perdidas_ >= e;
    }
    void sincronizar()
    {
        std::lock_guard<std::mutex> l(mutexSinc_);
        if (!esperarHasta([this] { return quieto(); }, 20000) && !avisado_) {
            avisado_ = true;
            ADD_FAILURE() << "the simulated VCI did not catch up with the control";
        }
    }
    // The receive tick and the wait ticks that are due. A handler that pumps messages (the 1500 ms pause
    // of a connection retry) gets nested receive ticks, as the running control's timer gives them.
    void ticks()
    {
        if (!facade_)
            return;
        facade_->gestion().procesarTimerCOM();
        if (!enEspera_) {
            enEspera_ = true;
            espera_->Timer_EsperaTimer();
            enEspera_ = false;
        }
    }

    CarpetaCerrojos cerrojos_;
    std::shared_ptr<RelojFachada> reloj_;
    ScopedClock guardaReloj_;
    SesionRuntime sesion_;
    InterfazGrabadora ui_;
    std::unique_ptr<SimuladorVCI> sim_;
    std::shared_ptr<LineaContadaFachada> linea_;
    comunicacion::TGestionEsperaPtr espera_;
    comunicacion::TFComunicacionPtr facade_;
    std::mutex mutexSinc_;
    std::atomic<uint64_t> perdidas_{0};
    // What the line and the channel had counted when the present simulator started.
    uint64_t recibidasBase_ = 0;
    uint64_t escritasBase_ = 0;
    bool avisado_ = false;
    bool enEspera_ = false;
};

} // namespace korvex::test
