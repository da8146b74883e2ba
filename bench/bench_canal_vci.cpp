// Frames through the VCI channel (the channel, our connection library, its reader thread and the line
// framing) against a bare write and read of the same bytes, in the same line form, on the same
// pseudo-terminal, whose far end sends every byte back. Two ways through the channel: the queue that
// leerTrama reads, waiting on it with esperarTrama (channel byte 0x00), and the response hook (channel
// byte 0x01). Each iteration is one frame out and back. The table shows each way alone; the ratios at the end come from a run in which
// the ways take turns in short rounds, so that a busy machine weighs on all of them alike.
#include "communication/channel/GestionCanalesCOM.h"
#include "foundation/cipher/FicheroClaves.h"
#include "foundation/cipher/Unit_Encriptacion.h"
#include "platform/maker/vci_connection/ConexionVCI.h"
#include "platform/maker/vci_connection/Slip.h"
#include "platform/maker/vci_connection/TablaPuertos.h"

#include "bench/InformeTiempos.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

using namespace korvex;

namespace {

using Reloj = std::chrono::steady_clock;

// A pseudo-terminal whose master end a thread of its own echoes. One for the whole run: the channel and
// the bare descriptor take turns on its device.
class PtyEco {
public:
    PtyEco()
    {
        maestro_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        ::grantpt(maestro_);
        ::unlockpt(maestro_);
        dispositivo_ = ::ptsname(maestro_);
        ::pipe2(parar_, O_CLOEXEC);
        hilo_ = std::thread([this] {
            char b[8192];
            for (;;) {
                pollfd f[2] = {{maestro_, POLLIN, 0}, {parar_[0], POLLIN, 0}};
                if (::poll(f, 2, -1) < 0 || f[1].revents)
                    return;
                if (f[0].revents & POLLHUP && !(f[0].revents & POLLIN)) {
                    ::poll(f + 1, 1, 1);
                    continue;
                }
                const ssize_t n = ::read(maestro_, b, sizeof b);
                for (ssize_t h = 0; n > 0 && h < n;) {
                    const ssize_t w = ::write(maestro_, b + h, static_cast<size_t>(n - h));
                    if (w <= 0)
                        break;
                    h += w;
                }
            }
        });
    }
    ~PtyEco()
    {
        [[maybe_unused]] const ssize_t r = ::write(parar_[1], "x", 1);
        hilo_.join();
        ::close(maestro_);
        ::close(parar_[0]);
        ::close(parar_[1]);
    }
    const std::string& dispositivo() const { return dispositivo_; }

private:
    int maestro_ = -1;
    int parar_[2] = {-1, -1};
    std::string dispositivo_;
    std::thread hilo_;
};

PtyEco& eco()
{
    static PtyEco e;
    return e;
}

// A frame of n bytes on the channel byte `canal`; its bytes take every value, 0xC0 and 0xDB included.
std::string trama(size_t n, uint8_t canal)
{
    std::string t(n, '\0');
    t[0] = static_cast<char>(canal);
    for (size_t i = 1; i < n; ++i)
        t[i] = static_cast<char>((i * 13) & 0xFF);
    return t;
}

// The channel open on the echoing pty for one benchmark run, closed again after it.
class CanalAbierto {
public:
    CanalAbierto()
    {
        static QTemporaryDir carpeta;
        static TGestionCanalesCOM* c = [] {
            establecerEncriptacion(std::make_shared<TEncriptacion>(TClavesInstalacion::generar()));
            const std::string tabla = (carpeta.path() + "/vciports").toStdString();
            vci::TablaPuertos::registrar(tabla, "USB", eco().dispositivo());
            vci::establecerTablaPuertos(tabla);
            return new TGestionCanalesCOM("1");
        }();
        canal = c;
        int32_t toshiba = 0;
        abierto = canal->openConnection(3, "", "", 0, toshiba, 1) == 1;
    }
    ~CanalAbierto() { canal->closeConnection(); }
    TGestionCanalesCOM* canal;
    bool abierto;
};

// One frame out and back through the channel's queue: frames of the VCI's own channels (0x00) are read
// with leerTrama as the communication manager reads them; while the queue is empty the reading thread
// waits on it (esperarTrama, woken when the library's thread queues the frame). The length that came
// back.
int32_t idaYVueltaCola(TGestionCanalesCOM& canal, const std::string& t, std::vector<uint8_t>& buffer)
{
    canal.escribirTrama(reinterpret_cast<const uint8_t*>(t.data()), static_cast<int32_t>(t.size()));
    int32_t n = 0;
    while (canal.leerTrama(buffer.data(), n, static_cast<int32_t>(buffer.size())) != 1)
        canal.esperarTrama(10);
    return n;
}

// One frame out and back through the response hook: frames of the runtime's channels are handed to the
// hook on the library's reader thread; the reading thread sleeps until the hook has the frame.
std::atomic<uint32_t> recibidas{0};
std::atomic<int32_t> longitudRecibida{0};
uint8_t recibida[8192];

void alResponder(const uint8_t* datos, int32_t cantidad)
{
    const int32_t n = std::min<int32_t>(cantidad, static_cast<int32_t>(sizeof recibida));
    std::memcpy(recibida, datos, static_cast<size_t>(n));
    longitudRecibida.store(cantidad, std::memory_order_relaxed);
    recibidas.fetch_add(1, std::memory_order_release);
    recibidas.notify_one();
}

int32_t idaYVueltaGancho(TGestionCanalesCOM& canal, const std::string& t)
{
    const uint32_t antes = recibidas.load(std::memory_order_acquire);
    canal.escribirTrama(reinterpret_cast<const uint8_t*>(t.data()), static_cast<int32_t>(t.size()));
    recibidas.wait(antes, std::memory_order_acquire);
    return longitudRecibida.load(std::memory_order_relaxed);
}

// The baseline: the same frame in the same line form on the same pty, written and read back by the
// calling thread itself on a bare descriptor in raw mode: framed (SLIP and CRC) before the write, the
// bytes read decoded until the whole frame is back.
class Desnudo {
public:
    Desnudo() : fd_(::open(eco().dispositivo().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC))
    {
        termios tio{};
        ::tcgetattr(fd_, &tio);
        ::cfmakeraw(&tio);
        ::tcsetattr(fd_, TCSANOW, &tio);
        ::tcflush(fd_, TCIFLUSH);
    }
    ~Desnudo() { ::close(fd_); }
    bool abierto() const { return fd_ >= 0; }

    size_t idaYVuelta(const std::string& t)
    {
        linea_.clear();
        vci::codificarSlip(reinterpret_cast<const uint8_t*>(t.data()), t.size(), linea_);
        for (size_t h = 0; h < linea_.size();) {
            const ssize_t w = ::write(fd_, linea_.data() + h, linea_.size() - h);
            if (w <= 0)
                return 0;
            h += static_cast<size_t>(w);
        }
        size_t n = 0;
        bool entera = false;
        while (!entera) {
            const ssize_t r = ::read(fd_, buffer_, sizeof buffer_);
            if (r <= 0)
                return 0;
            decodificador_.alimentar(
                buffer_, static_cast<size_t>(r),
                [&](const uint8_t* p, size_t k) {
                    std::memcpy(trama_, p, std::min(k, sizeof trama_));
                    n = k;
                    entera = true;
                },
                [](vci::Perdida) {});
        }
        return n;
    }

private:
    int fd_;
    std::string linea_;
    vci::DecodificadorSlip decodificador_;
    uint8_t buffer_[8192];
    uint8_t trama_[8192];
};

double microsegundos(Reloj::time_point desde)
{
    return std::chrono::duration<double, std::micro>(Reloj::now() - desde).count();
}

void BM_Canal(benchmark::State& state)
{
    CanalAbierto c;
    if (!c.abierto) {
        state.SkipWithError("the channel did not open");
        return;
    }
    const std::string t = trama(static_cast<size_t>(state.range(0)), 0x00);
    std::vector<uint8_t> buffer(8192);
    for (auto _ : state)
        if (idaYVueltaCola(*c.canal, t, buffer) != static_cast<int32_t>(t.size()))
            state.SkipWithError("a frame came back with another length");
    state.SetItemsProcessed(state.iterations());
}

void BM_CanalRespuesta(benchmark::State& state)
{
    CanalAbierto c;
    if (!c.abierto) {
        state.SkipWithError("the channel did not open");
        return;
    }
    TGestionCanalesCOM::setCallbackReadData(&alResponder);
    const std::string t = trama(static_cast<size_t>(state.range(0)), 0x01);
    for (auto _ : state)
        if (idaYVueltaGancho(*c.canal, t) != static_cast<int32_t>(t.size()))
            state.SkipWithError("a frame came back with another length");
    TGestionCanalesCOM::setCallbackReadData(nullptr);
    state.SetItemsProcessed(state.iterations());
}

void BM_PtyDesnudo(benchmark::State& state)
{
    Desnudo d;
    if (!d.abierto()) {
        state.SkipWithError("the pty did not open");
        return;
    }
    const std::string t = trama(static_cast<size_t>(state.range(0)), 0x00);
    for (auto _ : state)
        if (d.idaYVuelta(t) != t.size())
            state.SkipWithError("a frame came back with another length");
    state.SetItemsProcessed(state.iterations());
}

// The ratios come from a run of their own in which the three ways take turns on the pty in short rounds
// (a round: kPorRonda frames each), so that all three meet the same load of the machine. Per way: frames
// per second over all its rounds, and the median round trip of its frames.
struct Medida {
    std::vector<double> us;
    double total = 0;
    void anotar(double t)
    {
        us.push_back(t);
        total += t;
    }
    double porSegundo() const { return total > 0 ? 1e6 * double(us.size()) / total : 0; }
    double mediana()
    {
        if (us.empty())
            return 0;
        std::nth_element(us.begin(), us.begin() + static_cast<std::ptrdiff_t>(us.size() / 2), us.end());
        return us[us.size() / 2];
    }
};

constexpr int kRondas = 40;
constexpr int kPorRonda = 250;

bool medirPorTurnos(size_t bytes, Medida& desnudo, Medida& cola, Medida& gancho)
{
    const std::string t0 = trama(bytes, 0x00);
    const std::string t1 = trama(bytes, 0x01);
    std::vector<uint8_t> buffer(8192);
    for (int r = 0; r < kRondas; ++r) {
        {
            Desnudo d;
            if (!d.abierto())
                return false;
            for (int i = 0; i < kPorRonda; ++i) {
                const auto inicio = Reloj::now();
                if (d.idaYVuelta(t0) != bytes)
                    return false;
                desnudo.anotar(microsegundos(inicio));
            }
        }
        CanalAbierto c;
        if (!c.abierto)
            return false;
        for (int i = 0; i < kPorRonda; ++i) {
            const auto inicio = Reloj::now();
            if (idaYVueltaCola(*c.canal, t0, buffer) != static_cast<int32_t>(bytes))
                return false;
            cola.anotar(microsegundos(inicio));
        }
        TGestionCanalesCOM::setCallbackReadData(&alResponder);
        for (int i = 0; i < kPorRonda; ++i) {
            const auto inicio = Reloj::now();
            if (idaYVueltaGancho(*c.canal, t1) != static_cast<int32_t>(bytes))
                return false;
            gancho.anotar(microsegundos(inicio));
        }
        TGestionCanalesCOM::setCallbackReadData(nullptr);
    }
    return true;
}

BENCHMARK(BM_PtyDesnudo)->Arg(64)->Arg(1000)->MinTime(1.0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Canal)->Arg(64)->Arg(1000)->MinTime(1.0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CanalRespuesta)->Arg(64)->Arg(1000)->MinTime(1.0)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::InformeTiempos informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    for (const size_t bytes : {size_t(64), size_t(1000)}) {
        Medida desnudo, cola, gancho;
        if (!medirPorTurnos(bytes, desnudo, cola, gancho)) {
            std::fprintf(stderr, "bench: a frame of %zu bytes did not come back whole\n", bytes);
            continue;
        }
        const double mb = desnudo.mediana();
        for (auto [camino, m] : {std::pair{"channel (queue, leerTrama)", &cola},
                                 std::pair{"channel (response hook)", &gancho}})
            std::printf("%zu-byte frames, %s: %.0f frames/s, bare pty %.0f frames/s, ratio %.2f (goal 0.80); "
                        "median round trip %.1f us, bare pty %.1f us, ratio %.2f\n",
                        bytes, camino, m->porSegundo(), desnudo.porSegundo(),
                        m->porSegundo() / desnudo.porSegundo(), m->mediana(), mb, mb / m->mediana());
    }
    benchmark::Shutdown();
    return 0;
}
