// korvex-vci-sim: a simulated VCI on a pseudo-terminal.
//   korvex-vci-sim --install DIR --scenario FILE [--log FILE] [--handled FILE]
// Enters its pseudo-terminal in the installation's port table under the scenario's port, prints the
// device path on the first line of its output, and serves the control until it is stopped (SIGTERM,
// SIGINT) or its scenario ends; the entry is taken out again when it stops. The control units and
// messages the scenario names are looked up in the installation's reference database, opened
// read-only. Exit status 0, or 2 with the reason on the error output when it cannot start.
#include "platform/maker/vci_connection/TablaPuertos.h"
#include "simulator/EnlacePty.h"
#include "simulator/ProcesoConexion.h"
#include "simulator/ProcesoCargaPIC.h"
#include "simulator/ProcesoDiagnosis.h"
#include "simulator/ProcesoEOBD.h"
#include "simulator/ProcesoOverview.h"
#include "simulator/ProcesoSistemas.h"
#include "simulator/ProcesoRuntime.h"
#include "simulator/ProcesoValoresRuntime.h"
#include "simulator/ProcesoVehiculo.h"
#include "simulator/ProcesoVCI.h"
#include "simulator/ProcesoValores.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <map>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

int tuboParar[2] = {-1, -1};

void alParar(int)
{
    const char c = 1;
    [[maybe_unused]] const ssize_t r = ::write(tuboParar[1], &c, 1);
}

int uso(const char* motivo)
{
    std::fprintf(stderr, "korvex-vci-sim: %s\nusage: korvex-vci-sim --install DIR --scenario FILE [--log FILE] [--handled FILE]\n",
                 motivo);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace korvex;
    QCoreApplication app(argc, argv); // the database driver and the key file's reader run on Qt
    std::string instalacion, escenario, log, atendidas;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "--install" || a == "--scenario" || a == "--log" || a == "--handled") && i + 1 < argc) {
            (a == "--install" ? instalacion : a == "--scenario" ? escenario : a == "--log" ? log : atendidas) = argv[++i];
        } else {
            return uso(("unknown argument \"" + a + "\"").c_str());
        }
    }
    if (instalacion.empty() || escenario.empty())
        return uso("--install and --scenario are needed");
    if (!QFileInfo(QString::fromLocal8Bit(instalacion.c_str())).isDir())
        return uso(("no installation folder " + instalacion).c_str());
    const std::string tabla =
        QDir(QString::fromLocal8Bit(instalacion.c_str())).absoluteFilePath(vci::TablaPuertos::kNombre).toLocal8Bit().toStdString();
    try {
        // The reference data the scenario names, read (read-only) when it first names something.
        std::map<QString, sim::DatosReferencia> referencia;
        const sim::FuenteReferencia fuente = [&](const QString& base) -> const sim::DatosReferencia& {
            auto it = referencia.find(base);
            if (it == referencia.end())
                it = referencia.emplace(base, sim::DatosReferencia::leer(QString::fromLocal8Bit(instalacion.c_str()), base))
                         .first;
            return it->second;
        };
        sim::Simulador simulador(sim::Escenario::leerFichero(QString::fromLocal8Bit(escenario.c_str()), fuente));
        if (auto p = sim::crearProcesoDiagnosis(simulador.escenario().documento))
            simulador.agregarProceso(std::move(p));
        if (auto p = sim::crearProcesoValores(simulador.escenario().documento))
            simulador.agregarProceso(std::move(p));
        if (auto p = sim::crearProcesoCargaPIC(simulador.escenario().documento))
            simulador.agregarProceso(std::move(p));
        if (auto p = sim::crearProcesoSistemas(simulador.escenario().documento))
            simulador.agregarProceso(std::move(p));
        if (auto p = sim::crearProcesoOverview(simulador.escenario().documento))
            simulador.agregarProceso(std::move(p));
        if (auto p = sim::crearProcesoEOBD(simulador.escenario().documento))
            simulador.agregarProceso(std::move(p));
        if (auto p = sim::crearProcesoConexion(simulador.escenario().documento))
            simulador.agregarProceso(std::move(p));
        if (auto p = sim::crearProcesoVCI(simulador.escenario().documento))
            simulador.agregarProceso(std::move(p));
        if (auto p = sim::crearProcesoVehiculo(simulador.escenario().documento))
            simulador.agregarProceso(std::move(p));
        simulador.agregarProceso(std::make_unique<sim::ProcesoRuntime>(simulador.escenario()));
        if (auto p = sim::crearProcesoValoresRuntime(simulador.escenario().documento))
            simulador.agregarProceso(std::move(p));
        sim::RegistroTramas registro(log);
        registro.contarAtendidas(atendidas);
        sim::EnlacePty enlace;

        if (::pipe2(tuboParar, O_CLOEXEC | O_NONBLOCK) != 0)
            throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
        struct sigaction sa {};
        sa.sa_handler = alParar;
        sigemptyset(&sa.sa_mask);
        ::sigaction(SIGTERM, &sa, nullptr);
        ::sigaction(SIGINT, &sa, nullptr);
        std::signal(SIGPIPE, SIG_IGN);

        std::string error;
        const std::string puerto = simulador.escenario().puerto;
        if (!vci::TablaPuertos::registrar(tabla, puerto, enlace.dispositivo(), &error))
            throw std::runtime_error("cannot enter the port in " + tabla + ": " + error);
        std::printf("%s\n", enlace.dispositivo().c_str());
        std::fflush(stdout);

        enlace.ejecutar(simulador, registro, tuboParar[0]);
        vci::TablaPuertos::quitar(tabla, puerto, enlace.dispositivo());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "korvex-vci-sim: %s\n", e.what());
        return 2;
    }
    return 0;
}
