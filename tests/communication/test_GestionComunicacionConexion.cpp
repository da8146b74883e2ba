// The connection set-up against korvex-vci-sim on a pseudo-terminal: the service exchange with its
// deadlines on a clock that only the test moves, the VCI in use by another service, a close during the
// set-up, sends and resends; and the channel's lock, which nothing holds while it waits for another thread.
#include "GestionPrueba.h"

#include "foundation/log/FicheroLog.h"
#include "foundation/utils/Clock.h"
#include "foundation/utils/MessagePump.h"

#include <QCoreApplication>
#include <QFile>
#include <QMetaObject>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

using namespace korvex;
using test::GestionConSimulador;

namespace {

// Time stands still unless the test sets it; a sleep lets a little real time pass without moving it. Every
// reading is counted, so the test knows when the set-up has looked at the time it set.
class RelojCongelado : public Clock {
public:
    int64_t ms() const override
    {
        ++lecturas_;
        std::function<void(int64_t&)> guia;
        {
            std::lock_guard<std::mutex> l(mGuia_);
            if (std::this_thread::get_id() == hiloGuiado_)
                guia = guia_;
        }
        if (guia) {
            int64_t t = ms_.load();
            guia(t);
            ms_.store(t);
        }
        return ms_.load();
    }
    QDateTime now() const override { return QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)); }
    void sleepMs(int32_t) override { std::this_thread::sleep_for(std::chrono::microseconds(200)); }

    void fijar(int64_t ms) { ms_.store(ms); }
    // Every reading made on thread `hilo` first runs `guia`, which may move the time: a test moves the
    // time from the readings of the thread that waits, never racing it.
    void guiar(std::thread::id hilo, std::function<void(int64_t&)> guia)
    {
        std::lock_guard<std::mutex> l(mGuia_);
        hiloGuiado_ = hilo;
        guia_ = std::move(guia);
    }
    // Sets the time and waits until it was read `n` more times (the set-up's loop went round with it).
    bool fijarYEsperar(int64_t ms, int n = 3)
    {
        fijar(ms);
        const int64_t antes = lecturas_.load();
        return test::esperarHasta([&] { return lecturas_.load() >= antes + n; });
    }

private:
    // Moved by a guide inside a reading, so mutable.
    mutable std::atomic<int64_t> ms_{0};
    mutable std::atomic<int64_t> lecturas_{0};
    mutable std::mutex mGuia_;
    std::thread::id hiloGuiado_;
    std::function<void(int64_t&)> guia_;
};

// The serial line with every write and close seen on the way: frames written (hexadecimal), closes, and
// an optional result in place of the write's.
class LineaVigilada : public vci::Implementacion {
public:
    explicit LineaVigilada(std::shared_ptr<vci::Implementacion> linea) : linea_(std::move(linea)) {}

    static std::shared_ptr<LineaVigilada> instalar()
    {
        vci::instalarImplementacion(nullptr);
        auto v = std::make_shared<LineaVigilada>(vci::implementacion());
        vci::instalarImplementacion(v);
        return v;
    }

    int8_t openConnectionEx(uint8_t canal, uint8_t puerto, const char* mac, uint8_t* toshiba, uint8_t typeCOM,
                            const char* pin, const int32_t* productos, int32_t n) override
    {
        if (alAbrir)
            if (const std::optional<int8_t> r = alAbrir())
                return *r;
        return linea_->openConnectionEx(canal, puerto, mac, toshiba, typeCOM, pin, productos, n);
    }
    int8_t closeConnection() override
    {
        ++cierres;
        return linea_->closeConnection();
    }
    int8_t writeData(const uint8_t* trama, int32_t longitud) override
    {
        const std::string t(reinterpret_cast<const char*>(trama), static_cast<size_t>(longitud));
        {
            std::lock_guard<std::mutex> l(m_);
            escritas_.push_back(t);
        }
        if (antesDeEscribir)
            antesDeEscribir(t);
        const int8_t r = linea_->writeData(trama, longitud);
        return resultadoEscritura ? *resultadoEscritura : r;
    }
    uint8_t directCommand(const uint8_t* c, int32_t n) override { return linea_->directCommand(c, n); }
    bool presentByUSBEx(const int32_t* p, int32_t n) override { return linea_->presentByUSBEx(p, n); }
    uint8_t getAPIBluetooth(uint8_t* a, uint8_t* b, uint8_t* c, uint8_t* d) override
    {
        return linea_->getAPIBluetooth(a, b, c, d);
    }
    uint8_t setStack(uint8_t s) override { return linea_->setStack(s); }

    std::vector<std::string> escritas() const
    {
        std::lock_guard<std::mutex> l(m_);
        return escritas_;
    }

    std::atomic<int> cierres{0};
    std::function<void(const std::string&)> antesDeEscribir;
    // Runs in place of the open; a result it gives is the open's (else the line is opened).
    std::function<std::optional<int8_t>()> alAbrir;
    std::optional<int8_t> resultadoEscritura;

private:
    std::shared_ptr<vci::Implementacion> linea_;
    mutable std::mutex m_;
    std::vector<std::string> escritas_;
};

const std::string kServicio("\x12\x00", 2);
// Far enough ahead that every deadline of the set-up has passed.
constexpr int64_t kLejos = int64_t(1) << 40;

int contar(const QByteArray& log, const QByteArray& linea)
{
    return static_cast<int>(log.count(linea));
}

// Runs `f` beside the set-up that the test thread runs through iniciarConexionThread. When `f` fails
// (false), the clock jumps far ahead, so that the set-up never waits for ever.
class Ayudante {
public:
    Ayudante(std::shared_ptr<RelojCongelado> reloj, std::function<bool()> f)
        : hilo_([reloj, f = std::move(f)] {
              if (!f()) {
                  ADD_FAILURE() << "the helper did not see what it waited for";
                  reloj->fijar(kLejos);
              }
          })
    {
    }
    ~Ayudante() { hilo_.join(); }

private:
    std::thread hilo_;
};

} // namespace

TEST(GestionComunicacionConexion, MFSendsTheRequestAgainAndTheDeadlineBecomes4000MsFromThen)
{
    GestionConSimulador c(R"({"setup": ["busy", "silence"], "tester": null})");
    auto reloj = std::make_shared<RelojCongelado>();
    ScopedClock sc(reloj);
    auto linea = LineaVigilada::instalar();
    // The first request goes out at 5000 ms; "MF" is read then.
    linea->antesDeEscribir = [&](const std::string& t) {
        if (t == kServicio && linea->escritas().size() == 1)
            reloj->fijar(5000);
    };
    std::atomic<int> estadoA8999{-1};
    int32_t r;
    {
        Ayudante a(reloj, [&] {
            if (!test::esperarHasta([&] { return contar(c.sim().log(), "RX 12 00\n") == 2; }) ||
                !reloj->fijarYEsperar(8999))
                return false;
            estadoA8999 = c.g().getEstado_Conexion();
            reloj->fijar(9000);
            return true;
        });
        r = c.g().iniciarConexionThread(3);
    }
    EXPECT_EQ(r, 1);
    EXPECT_EQ(estadoA8999.load(), CONECTANDO);
    EXPECT_EQ(c.g().getEstado_Conexion(), CONECTADO);
    EXPECT_EQ(c.sim().log().toStdString(), "RX 12 00\nTX 00 4D 46\nRX 12 00\n");
    EXPECT_EQ(linea->escritas(), (std::vector<std::string>{kServicio, kServicio}));
    EXPECT_TRUE(c.g().timerActivo());
    EXPECT_EQ(c.g().intervaloTimer(), 80);
    EXPECT_EQ(c.g().getCanalCOM(), 3);
}

TEST(GestionComunicacionConexion, SilenceUntil16000MsBringsTheConnectionUpAnyway)
{
    GestionConSimulador c(R"({"setup": "silence", "tester": null})");
    auto reloj = std::make_shared<RelojCongelado>();
    ScopedClock sc(reloj);
    auto linea = LineaVigilada::instalar();
    // The set-up's own readings move the time, on its thread, so that nothing hangs on how the threads
    // are scheduled: its first reading after the request takes the deadline at 0; once the simulator has
    // the request the time is 15999; after the set-up went round at 15999, 16000.
    int lecturas = 0;
    int a15999 = 0;
    int estadoA15999 = -1;
    linea->antesDeEscribir = [&](const std::string& t) {
        if (t != kServicio)
            return;
        reloj->guiar(std::this_thread::get_id(), [&](int64_t& ahora) {
            if (++lecturas == 1)
                return;
            if (ahora == 0) {
                if (test::esperarHasta([&] { return contar(c.sim().log(), "RX 12 00\n") == 1; }, 60000)) {
                    ahora = 15999;
                } else {
                    ADD_FAILURE() << "the simulator did not get the request";
                    ahora = kLejos;
                }
            } else if (ahora == 15999 && ++a15999 == 2) {
                estadoA15999 = c.g().getEstado_Conexion();
                ahora = 16000;
            }
        });
    };
    EXPECT_EQ(c.g().iniciarConexionThread(3), 1);
    reloj->guiar({}, nullptr);
    EXPECT_EQ(estadoA15999, CONECTANDO);
    EXPECT_EQ(reloj->ms(), 16000);
    EXPECT_EQ(c.g().getEstado_Conexion(), CONECTADO);
    EXPECT_EQ(c.sim().log().toStdString(), "RX 12 00\n");
}

TEST(GestionComunicacionConexion, ThreeBusyRepliesSendTheRequestFourTimesAndTheAnswerEndsTheWaitAtOnce)
{
    GestionConSimulador c(R"({"setup": ["busy", "busy", "busy", "ok"], "tester": null})");
    auto reloj = std::make_shared<RelojCongelado>();
    ScopedClock sc(reloj);
    EXPECT_EQ(c.g().iniciarConexionThread(3), 1);
    EXPECT_EQ(c.sim().log().toStdString(), "RX 12 00\nTX 00 4D 46\nRX 12 00\nTX 00 4D 46\nRX 12 00\nTX 00 4D 46\n"
                                           "RX 12 00\nTX 00 12 00\n");
    EXPECT_EQ(c.g().getEstado_Conexion(), CONECTADO);
}

TEST(GestionComunicacionConexion, AVCIServingAnotherProgramGivesMinus101AndTheOpenedLinkIsClosed)
{
    GestionConSimulador c(R"({"setup": "refused", "tester": null})");
    auto reloj = std::make_shared<RelojCongelado>();
    ScopedClock sc(reloj);
    auto linea = LineaVigilada::instalar();
    EXPECT_EQ(c.g().iniciarConexionThread(3), -101);
    EXPECT_EQ(c.g().getEstado_Conexion(), NO_CONECTADO);
    EXPECT_EQ(linea->cierres.load(), 1);
    EXPECT_FALSE(c.g().timerActivo());
    // The line is closed: nothing more goes out.
    const uint8_t t[2] = {0x00, 'T'};
    EXPECT_EQ(c.g().canal().escribirTrama(t, 2), 0);
    EXPECT_EQ(c.sim().log().toStdString(), "RX 12 00\nTX 00 12 01\n");
}

TEST(GestionComunicacionConexion, ACloseArrivingDuringTheSetUpStopsItAndClosesTheLink)
{
    GestionConSimulador c(R"({"setup": "silence", "tester": null})");
    auto reloj = std::make_shared<RelojCongelado>();
    ScopedClock sc(reloj);
    auto linea = LineaVigilada::instalar();
    std::atomic<int32_t> cierre{-9};
    int32_t r;
    {
        Ayudante a(reloj, [&] {
            if (!test::esperarHasta([&] { return contar(c.sim().log(), "RX 12 00\n") == 1; }))
                return false;
            // The user closes: the call runs on the test thread, inside the set-up's message processing.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [&] { cierre = c.g().terminarConexion(false); }, Qt::QueuedConnection);
            return true;
        });
        r = c.g().iniciarConexionThread(3);
    }
    EXPECT_EQ(cierre.load(), 0);
    EXPECT_EQ(r, -1);
    EXPECT_EQ(c.g().getEstado_Conexion(), NO_CONECTADO);
    EXPECT_EQ(linea->cierres.load(), 1);
    EXPECT_FALSE(c.g().timerActivo());
}

TEST(GestionComunicacionConexion, ASetUpWhileOneIsUpReturns2AndChangesNothing)
{
    GestionConSimulador c(R"({"tester": null})");
    auto linea = LineaVigilada::instalar();
    c.conectar();
    const size_t escritas = linea->escritas().size();
    EXPECT_EQ(c.g().iniciarConexionThread(3), 2);
    EXPECT_EQ(c.g().iniciarConexion(3, false), 2);
    EXPECT_EQ(c.g().getEstado_Conexion(), CONECTADO);
    EXPECT_EQ(linea->escritas().size(), escritas);
    EXPECT_EQ(linea->cierres.load(), 0);
    EXPECT_EQ(c.g().terminarConexion(false), 1);
    EXPECT_EQ(linea->cierres.load(), 1);
    EXPECT_EQ(c.g().terminarConexion(false), 2);
}

// An open that never returns holds the set-up: the wait for it ends at 120 s on the clock service, the
// connection counts as failed with a log line that says so, and once the held open ends, a new set-up in
// the same process connects.
TEST(GestionComunicacionConexion, ASetUpHeldBeyond120SCountsAsFailedAndANewOneConnects)
{
    GestionConSimulador c(R"({"tester": null})");
    auto reloj = std::make_shared<RelojCongelado>();
    ScopedClock sc(reloj);
    auto linea = LineaVigilada::instalar();
    std::mutex m;
    std::condition_variable cv;
    bool dentro = false;
    bool soltar = false;
    linea->alAbrir = [&]() -> std::optional<int8_t> {
        std::unique_lock<std::mutex> l(m);
        if (dentro)
            return std::nullopt; // the second open goes to the line
        dentro = true;
        cv.notify_all();
        cv.wait(l, [&] { return soltar; });
        return int8_t(0); // the held open fails in the end
    };
    const TFicheroLogPtr log = ficheroLog();
    ASSERT_TRUE(log);
    const QString ruta = log->rutaFichero();
    const auto tamano = [&] { return std::max<int64_t>(TFicheroLog::tamanoFicheros(ruta), 0); };
    const int64_t antes = tamano();
    std::atomic<int> estadoA119999{-1};
    int32_t r;
    {
        Ayudante a(reloj, [&] {
            {
                std::unique_lock<std::mutex> l(m);
                if (!cv.wait_for(l, std::chrono::seconds(30), [&] { return dentro; }))
                    return false;
            }
            if (!reloj->fijarYEsperar(TGestionComunicacion::kLimiteHiloConexionMs - 1))
                return false;
            estadoA119999 = c.g().getEstado_Conexion();
            reloj->fijar(TGestionComunicacion::kLimiteHiloConexionMs);
            return true;
        });
        r = c.g().iniciarConexionThread(3);
    }
    EXPECT_EQ(r, -1);
    EXPECT_EQ(estadoA119999.load(), CONECTANDO);
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        ASSERT_TRUE(f.seek(antes));
        EXPECT_EQ(f.readAll().toStdString(), "02/01/2026 03:04:05 ERROR --> the connection set-up did not end "
                                             "within 120 s; it counts as failed\r\n\r\n\r\n");
    }
    // The held open ends; its set-up gives the line back, and the next set-up connects.
    {
        std::lock_guard<std::mutex> l(m);
        soltar = true;
    }
    cv.notify_all();
    ASSERT_TRUE(test::esperarHasta([&] { return c.g().getEstado_Conexion() == NO_CONECTADO; }));
    EXPECT_EQ(c.g().iniciarConexionThread(3), 1);
    EXPECT_EQ(c.g().getEstado_Conexion(), CONECTADO);
    linea->alAbrir = nullptr;
}

TEST(GestionComunicacionConexion, OpenFailuresMapToTheirResults)
{
    GestionConSimulador c(R"({"tester": null})");
    {
        test::CompanionLQT otro;
        EXPECT_EQ(c.g().iniciarConexion(3, false), -2);
    }
    EXPECT_EQ(c.g().getEstado_Conexion(), NO_CONECTADO);
    vci::establecerRechazoPila(true);
    EXPECT_EQ(c.g().iniciarConexion(2, false), -7);
    vci::establecerRechazoPila(false);
    c.sesion().hub()->setPuerto("COMx");
    EXPECT_EQ(c.g().iniciarConexion(3, false), -1);
    EXPECT_EQ(c.g().getEstado_Conexion(), NO_CONECTADO);
    c.sesion().hub()->setPuerto("COM1");
    EXPECT_EQ(c.g().iniciarConexion(3, false), 1);
}

TEST(GestionComunicacionConexion, SendsKeepTheLastRequestAndResendChoosesByTheRequestKind)
{
    GestionConSimulador c(R"({"tester": null})");
    c.conectar();
    EXPECT_EQ(c.g().enviarPeticion("VOLT"), 1);
    EXPECT_EQ(c.g().enviarTester("T"), 1);
    EXPECT_EQ(c.g().enviarPeticion("ST71"), 1);
    EXPECT_EQ(c.g().tramaEnviada, QByteArray("VOLT"));
    EXPECT_FALSE(c.g().rechazarTramaV);
    EXPECT_EQ(c.g().reenviarPeticion(), 1);
    EXPECT_EQ(c.g().enviarPeticion("STOP"), 1);
    EXPECT_TRUE(c.g().rechazarTramaV);
    c.g().rechazarTramaV = false;
    EXPECT_EQ(c.g().enviarPeticion("INIT10A"), 1);
    EXPECT_TRUE(c.g().rechazarTramaV);
    c.g().datos_Comunicacion.checkEnviar = 34;
    EXPECT_EQ(c.g().reenviarPeticion(), 1);
    EXPECT_EQ(c.servicios.conexionesInterfaz, std::vector<int32_t>{1});
    // An action frame sent after the INIT leaves its request kind in place: the frame itself goes again.
    EXPECT_EQ(c.g().enviarPeticion("000000003000000000"), 1);
    EXPECT_EQ(c.g().reenviarPeticion(), 1);
    EXPECT_EQ(c.servicios.conexionesInterfaz, std::vector<int32_t>{1});
    EXPECT_EQ(c.logHasta("X1"), "RX 00 56 4F 4C 54\nRX 00 54\nRX 00 53 54 37 31\nRX 00 56 4F 4C 54\n"
                                "RX 00 53 54 4F 50\nRX 00 49 4E 49 54 31 30 41\n"
                                "RX 00 30 30 30 30 30 30 30 30 33 30 30 30 30 30 30 30 30 30\n"
                                "RX 00 30 30 30 30 30 30 30 30 33 30 30 30 30 30 30 30 30 30\nRX 00 58 31\n");
}

TEST(GestionComunicacionConexion, AWriteThatFailsRaisesError5AndSetsMinus5ExceptDuringAnECUReset)
{
    GestionConSimulador c(R"({"tester": null})");
    auto linea = LineaVigilada::instalar();
    c.conectar();
    auto identificacion = c.estado(ecIDENTIFICACION);
    auto reposo = std::make_shared<test::EstadoSimpleGrabador>();
    c.g().registrarEstado(ecREPOSO, reposo);
    linea->resultadoEscritura = -1;
    EXPECT_EQ(c.g().enviarTester("T"), -1);
    EXPECT_EQ(c.g().enviarPeticion("VOLT"), 1);
    EXPECT_EQ(c.servicios.errores, (std::vector<int32_t>{5, 5}));
    EXPECT_EQ(identificacion->mutex, -5);
    identificacion->mutex = 0;
    c.g().reseteoECU().iniciarReseteoECU();
    EXPECT_EQ(c.g().enviarTester("T"), -1);
    EXPECT_EQ(c.servicios.errores, (std::vector<int32_t>{5, 5}));
    EXPECT_EQ(identificacion->mutex, 0);
    // A write that does not go out on our line (result 0) is not an error the send reports.
    linea->resultadoEscritura = 0;
    c.g().reseteoECU().terminarReseteoECU();
    EXPECT_EQ(c.g().enviarTester("T"), 0);
    EXPECT_EQ(c.servicios.errores, (std::vector<int32_t>{5, 5}));
    EXPECT_EQ(c.servicios.finesEspera, 1);
}

// A malformed reply ends the process it would answer as a lost link: closed, error 6, every state's
// mutex -6 and every wait ended; the frame is dropped and counted. A failure of a state's own handling of
// a well-formed reply (a database or settings error) keeps the link.
TEST(GestionComunicacionConexion, AMalformedReplyEndsTheProcessAsALostLinkAndAHandlerFailureKeepsTheLink)
{
    GestionConSimulador c(R"({"tester": null, "replies": [{"request": "PIDE", "reply": ["APxy0101"]},
                                                        {"request": "OTRA", "reply": ["AP010101"]}]})");
    c.conectar();
    auto acciones = c.estado(ecACCIONESPRESENTES);
    acciones->alGestionar = [](int32_t) { throw EKorvex("the reference database cannot be read"); };
    ASSERT_EQ(c.g().enviarPeticion("OTRA"), 1);
    ASSERT_TRUE(c.esperarCola(1));
    c.ticks(1);
    EXPECT_EQ(c.g().getEstado_Conexion(), CONECTADO);
    EXPECT_EQ(acciones->codigos, std::vector<int32_t>{14});
    EXPECT_TRUE(c.servicios.errores.empty());
    EXPECT_EQ(c.servicios.reseteosEspera, 1);

    acciones->codigos.clear();
    ASSERT_EQ(c.g().enviarPeticion("PIDE"), 1);
    ASSERT_TRUE(c.esperarCola(1));
    c.ticks(1);
    EXPECT_EQ(c.g().getEstado_Conexion(), NO_CONECTADO);
    EXPECT_FALSE(c.g().timerActivo());
    EXPECT_TRUE(acciones->codigos.empty());
    EXPECT_EQ(c.servicios.errores, std::vector<int32_t>{6});
    EXPECT_EQ(acciones->mutex, -6);
    EXPECT_EQ(c.servicios.finesEspera, 1);
    EXPECT_EQ(c.g().tramasDescartadas(TGestionComunicacion::Descarte::CampoNoValido), 1u);
    EXPECT_EQ(c.g().getEstadoCOM(), ecINICIAL);
}

// A write while the link is not up fails as a failed write does (error 5, mutex -5, a negative result)
// and nothing goes out.
TEST(GestionComunicacionConexion, AWriteWhileTheLinkIsNotUpFailsWithError5AndNothingGoesOut)
{
    GestionConSimulador c(R"({"tester": null})");
    c.conectar();
    auto diagnosis = c.estado(ecDIAGNOSIS);
    ASSERT_EQ(c.g().terminarConexion(false), 1);
    c.g().setEstadoCOM(ecDIAGNOSIS, -1, QString(), QString(), QString());
    EXPECT_EQ(c.g().enviarPeticion("NEXT"), -1);
    EXPECT_EQ(c.g().enviarTester("T"), -1);
    EXPECT_EQ(c.servicios.errores, (std::vector<int32_t>{5, 5}));
    EXPECT_EQ(diagnosis->mutex, -5);
    c.conectar();
    EXPECT_EQ(c.logHasta("X1"), "RX 00 58 31\n");
}

TEST(GestionComunicacionConexion, TheBluetoothChipFramesGoOutAndTheSwitchOnWaitsOnTheClock)
{
    GestionConSimulador c(R"({"tester": null})");
    c.conectar();
    auto reloj = std::make_shared<ManualClock>(1000);
    ScopedClock sc(reloj);
    c.g().activarChipBluetooth();
    EXPECT_EQ(reloj->ms(), 2650);
    c.g().desactivarChipBluetooth();
    EXPECT_EQ(c.logHasta("X1"), "RX 00 42 54 34 31\nRX 00 42 54 34 30\nRX 00 58 31\n");
}

TEST(GestionComunicacionConexion, CloseWithNothingOpenReturns2AndResetsTheRecordOnlyWhenAsked)
{
    GestionConSimulador c(R"({"tester": null})");
    c.estado(ecDIAGNOSIS);
    c.g().datos_Comunicacion.checkRecibir = 7;
    c.g().datos_Comunicacion.checkEnviar = 5;
    c.g().datos_Comunicacion.leyendoErrorDiagnosis = true;
    c.g().datos_Comunicacion.errores_Diagnosis.resize(3);
    EXPECT_EQ(c.g().terminarConexion(false), 2);
    EXPECT_EQ(c.g().datos_Comunicacion.checkRecibir, 7);
    EXPECT_EQ(c.g().getEstadoCOM(), ecDIAGNOSIS);
    EXPECT_EQ(c.g().terminarConexion(true), 2);
    EXPECT_EQ(c.g().datos_Comunicacion.checkRecibir, 0);
    EXPECT_EQ(c.g().datos_Comunicacion.checkEnviar, 0);
    EXPECT_FALSE(c.g().datos_Comunicacion.leyendoErrorDiagnosis);
    EXPECT_TRUE(c.g().datos_Comunicacion.errores_Diagnosis.empty());
    EXPECT_EQ(c.g().getEstadoCOM(), ecINICIAL);
    EXPECT_EQ(c.g().getEstadoComunicacion(), nullptr);
    // During an ECU reset the state stays.
    c.estado(ecDIAGNOSIS);
    c.g().reseteoECU().iniciarReseteoECU();
    EXPECT_EQ(c.g().terminarConexion(true), 2);
    EXPECT_EQ(c.g().getEstadoCOM(), ecDIAGNOSIS);
}

// The channel's lock: the tick and the state objects' handlers run without it, so a handler that waits
// for the VCI's reply (delivered by the library's reader thread under the lock) or for a worker that reads
// the connection state finishes; if anything held the lock while waiting, these waits would never end.
TEST(GestionComunicacionConexion, AHandlerWaitingForTheReaderThreadOrAWorkerInsideTheTickFinishes)
{
    GestionConSimulador c(R"({"tester": null, "replies": [{"request": "PIDE", "reply": ["OK"]},
                                                          {"request": "VOLT", "reply": [{"hex": "00 56 4F 4C 54 0C 35"}]}]})");
    c.conectar();
    auto estado = c.estado(ecIDENTIFICACION);
    bool respuestaEnCola = false, trabajadorTermino = false;
    // Shared with the worker, which outlives the test if the lock is held.
    struct Visto {
        std::atomic<bool> listo{false};
        std::atomic<int32_t> estado{-1};
    };
    auto visto = std::make_shared<Visto>();
    estado->alGestionar = [&](int32_t codigo) {
        if (codigo != 50)
            return;
        // Inside the tick: ask for the voltage and wait for the reply to be queued by the reader thread.
        c.g().enviarPeticion("VOLT");
        respuestaEnCola = test::esperarHasta([&] { return c.g().canal().tramasEnCola() == 1; });
        // A nested tick dispatches it.
        c.g().timerCOMTimer();
        // A worker that reads and writes the connection state, waited for here.
        TGestionComunicacion* g = &c.g();
        std::thread trabajador([visto, g] {
            visto->estado = g->getEstado_Conexion();
            g->setEstado_Conexion(CONECTADO);
            visto->listo = true;
        });
        trabajadorTermino = test::esperarHasta([&] {
            MessagePump::procesarMensajes();
            return visto->listo.load();
        });
        if (trabajadorTermino)
            trabajador.join();
        else
            trabajador.detach();
    };
    ASSERT_EQ(c.g().enviarPeticion("PIDE"), 1);
    ASSERT_TRUE(c.esperarCola(1));
    c.ticks(1);
    EXPECT_TRUE(respuestaEnCola);
    EXPECT_TRUE(trabajadorTermino);
    EXPECT_EQ(visto->estado.load(), CONECTADO);
    EXPECT_EQ(estado->codigos, (std::vector<int32_t>{50, 66}));
    EXPECT_EQ(c.g().datos_Comunicacion.volt1, 12);
    EXPECT_EQ(c.g().datos_Comunicacion.volt2, 53);
    EXPECT_EQ(c.g().CONTADOR_CONEXION, 0);
}
