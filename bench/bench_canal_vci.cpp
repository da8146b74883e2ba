// Frames through the VCI channel (the channel, our connection library, its reader thread and the line
// framing) against a bare write and read of the same bytes, both on one pseudo-terminal whose far end
// sends every byte back. Each iteration is one frame out and back; prints frames per second and the
// median round trip of both, and their ratios, at the end.
#include "communication/channel/GestionCanalesCOM.h"
#include "foundation/cipher/FicheroClaves.h"
#include "foundation/cipher/Unit_Encriptacion.h"
#include "platform/maker/vci_connection/ConexionVCI.h"
#include "platform/maker/vci_connection/TablaPuertos.h"

#include "bench/InformeTiempos.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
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

// A pseudo-terminal whose master end a thread of its own echoes.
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

std::string trama(size_t n)
{
    std::string t(n, '\0');
    for (size_t i = 1; i < n; ++i)
        t[i] = static_cast<char>((i * 13) & 0xFF); // every value, 0xC0 and 0xDB included
    return t;
}

std::map<std::string, double> medianas; // benchmark name -> median round trip in microseconds

void guardarMediana(const benchmark::State& state, std::vector<double>& us, const std::string& nombre)
{
    if (us.empty())
        return;
    std::nth_element(us.begin(), us.begin() + static_cast<std::ptrdiff_t>(us.size() / 2), us.end());
    medianas[nombre + "/" + std::to_string(state.range(0))] = us[us.size() / 2];
}

void BM_Canal(benchmark::State& state)
{
    static PtyEco eco;
    static QTemporaryDir carpeta;
    static TGestionCanalesCOM* canal = [] {
        establecerEncriptacion(std::make_shared<TEncriptacion>(TClavesInstalacion::generar()));
        const std::string tabla = (carpeta.path() + "/vciports").toStdString();
        vci::TablaPuertos::registrar(tabla, "USB", eco.dispositivo());
        vci::establecerTablaPuertos(tabla);
        auto* c = new TGestionCanalesCOM("1");
        int32_t toshiba = 0;
        if (c->openConnection(3, "", "", 0, toshiba, 1) != 1)
            std::fprintf(stderr, "bench: the channel did not open\n");
        return c;
    }();
    const std::string t = trama(static_cast<size_t>(state.range(0)));
    std::vector<uint8_t> buffer(8192);
    std::vector<double> us;
    for (auto _ : state) {
        const auto inicio = Reloj::now();
        canal->escribirTrama(reinterpret_cast<const uint8_t*>(t.data()), static_cast<int32_t>(t.size()));
        int32_t n = 0;
        while (canal->leerTrama(buffer.data(), n, static_cast<int32_t>(buffer.size())) != 1) {
        }
        us.push_back(std::chrono::duration<double, std::micro>(Reloj::now() - inicio).count());
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations());
    guardarMediana(state, us, "BM_Canal");
}

void BM_PtyDesnudo(benchmark::State& state)
{
    static PtyEco eco;
    static const int fd = [] {
        const int f = ::open(eco.dispositivo().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        termios t{};
        ::tcgetattr(f, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(f, TCSANOW, &t);
        return f;
    }();
    const std::string t = trama(static_cast<size_t>(state.range(0)));
    std::vector<char> buffer(8192);
    std::vector<double> us;
    for (auto _ : state) {
        const auto inicio = Reloj::now();
        for (size_t h = 0; h < t.size();) {
            const ssize_t w = ::write(fd, t.data() + h, t.size() - h);
            if (w <= 0)
                break;
            h += static_cast<size_t>(w);
        }
        for (size_t leidos = 0; leidos < t.size();) {
            const ssize_t r = ::read(fd, buffer.data(), buffer.size());
            if (r <= 0)
                break;
            leidos += static_cast<size_t>(r);
        }
        us.push_back(std::chrono::duration<double, std::micro>(Reloj::now() - inicio).count());
    }
    state.SetItemsProcessed(state.iterations());
    guardarMediana(state, us, "BM_PtyDesnudo");
}

BENCHMARK(BM_Canal)->Arg(64)->Arg(1000)->MinTime(1.0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PtyDesnudo)->Arg(64)->Arg(1000)->MinTime(1.0)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::InformeTiempos informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    for (const char* bytes : {"64", "1000"}) {
        const double c = informe.tiempo(std::string("BM_Canal/") + bytes + "/min_time:1.000");
        const double b = informe.tiempo(std::string("BM_PtyDesnudo/") + bytes + "/min_time:1.000");
        const double mc = medianas[std::string("BM_Canal/") + bytes];
        const double mb = medianas[std::string("BM_PtyDesnudo/") + bytes];
        if (c <= 0 || b <= 0 || mc <= 0 || mb <= 0)
            continue;
        std::printf("%s-byte frames: channel %.0f frames/s, bare pty %.0f frames/s, ratio %.2f (goal 0.80); "
                    "median round trip channel %.1f us, bare pty %.1f us, ratio %.2f\n",
                    bytes, 1e6 / c, 1e6 / b, b / c, mc, mb, mb / mc);
    }
    benchmark::Shutdown();
    return 0;
}
