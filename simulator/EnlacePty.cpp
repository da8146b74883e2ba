#include "simulator/EnlacePty.h"

#include "platform/maker/vci_connection/Escritura.h"
#include "platform/maker/vci_connection/Slip.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <random>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace korvex::sim {

namespace {

using Reloj = std::chrono::steady_clock;

// A write to the line waits at most this long for room.
constexpr int kLimiteEscrituraMs = 2000;
// While the control has the line closed, the simulator looks for it this often.
constexpr int kEsperaSinControlMs = 5;

std::string danada(const std::string& tipo)
{
    using namespace korvex::vci;
    std::string r(1, static_cast<char>(slip::END));
    if (tipo == "escape") {
        r += "\x00X";
        r += static_cast<char>(slip::ESC);
        r += 'A'; // not an escape
        r += "Y";
    } else if (tipo == "overlong") {
        r.append(kMaxTrama + 16, '\x55');
    } else {
        // Line noise, the same in every run.
        std::mt19937 g(2323);
        std::uniform_int_distribution<int> d(0, 255);
        while (r.size() < 65) {
            const auto b = static_cast<uint8_t>(d(g));
            if (b != slip::END)
                r += static_cast<char>(b);
        }
    }
    r += static_cast<char>(slip::END);
    return r;
}

} // namespace

RegistroTramas::RegistroTramas(const std::string& fichero)
{
    if (!fichero.empty()) {
        f_ = std::fopen(fichero.c_str(), "ae");
        if (!f_)
            throw std::runtime_error("cannot write the frame log " + fichero + ": " + std::strerror(errno));
    }
}

RegistroTramas::~RegistroTramas()
{
    if (f_)
        std::fclose(f_);
}

void RegistroTramas::linea(const std::string& texto)
{
    if (!f_)
        return;
    std::fputs(texto.c_str(), f_);
    std::fputc('\n', f_);
    std::fflush(f_);
}

void RegistroTramas::contarAtendidas(const std::string& fichero)
{
    ficheroAtendidas_ = fichero;
}

void RegistroTramas::atendida()
{
    ++atendidas_;
    if (ficheroAtendidas_.empty())
        return;
    // Written aside and renamed, so that a reader never sees a half-written number.
    const std::string aparte = ficheroAtendidas_ + ".new";
    if (std::FILE* f = std::fopen(aparte.c_str(), "we")) {
        std::fprintf(f, "%llu\n", static_cast<unsigned long long>(atendidas_));
        std::fclose(f);
        std::rename(aparte.c_str(), ficheroAtendidas_.c_str());
    }
}

EnlacePty::EnlacePty()
{
    maestro_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (maestro_ < 0 || ::grantpt(maestro_) != 0 || ::unlockpt(maestro_) != 0)
        throw std::runtime_error(std::string("cannot open a pseudo-terminal: ") + std::strerror(errno));
    char nombre[256] = {};
    if (::ptsname_r(maestro_, nombre, sizeof nombre) != 0)
        throw std::runtime_error(std::string("cannot name the pseudo-terminal: ") + std::strerror(errno));
    dispositivo_ = nombre;
    // Raw from the start; the settings stay with the line while the control closes and reopens it.
    const int esclavo = ::open(nombre, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (esclavo < 0)
        throw std::runtime_error("cannot open " + dispositivo_ + ": " + std::strerror(errno));
    termios t{};
    if (::tcgetattr(esclavo, &t) == 0) {
        ::cfmakeraw(&t);
        ::tcsetattr(esclavo, TCSANOW, &t);
    }
    ::close(esclavo);
    ::fcntl(maestro_, F_SETFL, ::fcntl(maestro_, F_GETFL) | O_NONBLOCK);
}

EnlacePty::~EnlacePty()
{
    cerrar();
}

void EnlacePty::cerrar()
{
    if (maestro_ >= 0)
        ::close(maestro_);
    maestro_ = -1;
}

// While the control has the line open and does not read, the write waits for it; when nobody has the line
// open the bytes are lost once the line is full, as on a cable nobody listens to.
bool EnlacePty::enviar(const std::string& bytes, RegistroTramas& registro)
{
    if (vci::escribirTodo(maestro_, bytes.data(), bytes.size(), kLimiteEscrituraMs))
        return true;
    registro.linea("TX! lost");
    return false;
}

void EnlacePty::ejecutar(Simulador& simulador, RegistroTramas& registro, int fdParar)
{
    vci::DecodificadorSlip decodificador;
    std::deque<Salida> pendientes;
    Reloj::time_point noAntes = Reloj::now();
    bool fin = false;
    std::string linea;
    // Does what is due, in order; a delay holds back what follows it.
    auto hacerPendientes = [&] {
        while (!fin && !pendientes.empty() && Reloj::now() >= noAntes) {
            Salida s = std::move(pendientes.front());
            pendientes.pop_front();
            switch (s.tipo) {
            case Salida::Tipo::Trama:
                registro.tx(s.bytes);
                linea.clear();
                vci::codificarSlip(reinterpret_cast<const uint8_t*>(s.bytes.data()), s.bytes.size(), linea);
                enviar(linea, registro);
                break;
            case Salida::Tipo::Retardo:
                noAntes = Reloj::now() + std::chrono::milliseconds(s.ms);
                break;
            case Salida::Tipo::Corrupta:
                registro.linea("TX! " + s.corrupcion);
                enviar(danada(s.corrupcion), registro);
                break;
            case Salida::Tipo::Desenchufar: {
                const std::string entera =
                    vci::codificarSlip(reinterpret_cast<const uint8_t*>(s.bytes.data()), s.bytes.size());
                enviar(entera.substr(0, entera.size() / 2), registro);
                registro.linea("UNPLUG");
                cerrar();
                fin = true;
                break;
            }
            case Salida::Tipo::Terminar:
                registro.linea("END");
                fin = true;
                break;
            }
        }
    };
    uint8_t buffer[8192];
    while (!fin) {
        hacerPendientes();
        if (fin)
            return;
        int espera = -1;
        if (!pendientes.empty())
            espera = static_cast<int>(std::max<int64_t>(
                0, std::chrono::duration_cast<std::chrono::milliseconds>(noAntes - Reloj::now()).count() + 1));
        // What the processes send on their own waits behind what is pending.
        const std::optional<Proceso::Instante> programado = pendientes.empty() ? simulador.proximoEnvio() : std::nullopt;
        if (programado) {
            const auto ahora = Reloj::now();
            if (*programado <= ahora) {
                noAntes = ahora;
                for (Salida& s : simulador.enviarProgramados(ahora))
                    pendientes.push_back(std::move(s));
                continue;
            }
            espera = static_cast<int>(
                std::chrono::ceil<std::chrono::milliseconds>(*programado - ahora).count());
        }
        pollfd fds[2] = {{maestro_, POLLIN, 0}, {fdParar, POLLIN, 0}};
        const int r = ::poll(fds, 2, espera);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (fds[1].revents)
            return;
        if (!(fds[0].revents & POLLIN)) {
            // Nobody has the line open: look again shortly, without spinning on the hang-up.
            if (fds[0].revents & POLLHUP) {
                pollfd parar{fdParar, POLLIN, 0};
                ::poll(&parar, 1, espera < 0 ? kEsperaSinControlMs : std::min(espera, kEsperaSinControlMs));
            }
            continue;
        }
        const ssize_t n = ::read(maestro_, buffer, sizeof buffer);
        if (n <= 0) {
            if (n < 0 && errno == EIO) {
                pollfd parar{fdParar, POLLIN, 0};
                ::poll(&parar, 1, kEsperaSinControlMs);
            }
            continue;
        }
        // Each frame is answered before the next one is looked at, as a VCI works through its input.
        decodificador.alimentar(
            buffer, static_cast<size_t>(n),
            [&](const uint8_t* p, size_t m) {
                if (fin)
                    return;
                const std::string trama(reinterpret_cast<const char*>(p), m);
                registro.rx(trama);
                if (pendientes.empty())
                    noAntes = Reloj::now();
                for (Salida& s : simulador.recibir(trama))
                    pendientes.push_back(std::move(s));
                hacerPendientes();
                registro.atendida();
            },
            [&](vci::Perdida motivo) {
                if (!fin)
                    registro.linea(std::string("RX! ") + vci::nombrePerdida(motivo));
            });
    }
}

} // namespace korvex::sim
