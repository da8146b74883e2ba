// The system overview of twenty control units against korvex-vci-sim on a pseudo-terminal, on the real
// clock, measured against the time the road itself needs: one receive tick (80 ms) per frame the
// simulated VCI sent, its scripted delays, and the pauses of the overview (each system's diagnosis time,
// the reset time after each disconnect). Prints the ratio of the two; the goal is at most 1.1. Then the
// same twenty units visited by the overview screen itself (offscreen: its runs over the ticked types,
// grid rows, wait panel, progress and animation), against the road's time computed the same way; the goal
// of that "screen-level ratio" is at most 1.15.
#include "screens/overview/frames/systemoverview/Frame_SystemOverview.h"

#include "catalogue/queries/Unit_DenominacionComercialDAO.h"
#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "communication/facade/FComunicacion.h"
#include "communication/wait/GestionEspera.h"
#include "foundation/settings/InicioConfiguracion.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/DenominacionComercial.h"
#include "foundation/types/Sistema.h"
#include "platform/maker/vci_connection/ConexionVCI.h"
#include "tools/korvex-mkinstall/ConstructorInstalacion.h"

#include "bench/InformeTiempos.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <vector>

using namespace korvex;

namespace {

// Diagnosis and reset times of every system in this installation (ms), and the delay of each answer of
// the units that have one.
constexpr int32_t kTDiag = 150;
constexpr int32_t kTReset = 100;
constexpr int32_t kRetardo = 20;
constexpr int kUnidades = 20;

const char* kEscenario = R"({"port": "USB", "setup": "ok", "tester": "TOK", "overview": {
  "units": [
    { "reference": 1221, "parameters": {"00003": "ok"}, "ecuReference": "EC-1002-A",
      "faults": [ {"component": 20101, "type": 21001, "code": "110", "fmi": "4"},
                  {"component": 20103, "type": 21002, "code": "100", "fmi": "0", "values": ["6.5"]} ] },
    { "reference": 1408, "parameters": {"00001": "error", "00002": "ok"}, "delayMs": 20 },
    { "reference": 1418, "parameters": {"00004": "ok"},
      "faults": [ {"component": 20201, "type": 21101, "code": "1", "fmi": "2"} ] },
    { "reference": 1446, "parameters": {"00005": "ok"}, "delayMs": 20 },
    { "reference": 1512, "parameters": {"00006": "ok"},
      "faults": [ {"component": 20202, "type": 21102, "code": "2", "fmi": "5", "values": ["4"]} ] } ] }})";

struct Sistema {
    int32_t denComercial;
    QStringList parametros;
    bool conRetardo;
};
const Sistema kSistemas[] = {{50001, {"00003"}, false},
                             {50002, {"00001", "00002"}, true},
                             {50003, {"00004"}, false},
                             {50004, {"00005"}, true},
                             {50061, {"00006"}, false}};

class Entorno {
public:
    Entorno()
    {
        mkinstall::TOpcionesInstalacion o;
        o.destino = tmp_.path() + QStringLiteral("/inst");
        // Every system on the classic road, so that the screen visits them as the facade-level run does.
        o.contenidoAdicional["x1Korvex1"]
            << QStringLiteral("UPDATE TDB28 SET FLD29 = %1, FLD30 = %2, FLD11 = -1;").arg(kTReset).arg(kTDiag);
        mkinstall::construirInstalacion(o);
        instalacion_ = o.destino + QLatin1Char('/');
        QFile f(tmp_.path() + QStringLiteral("/escenario.json"));
        f.open(QIODevice::WriteOnly);
        f.write(kEscenario);
        f.close();
        log_ = tmp_.path() + QStringLiteral("/sim.log");
        sim_.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/korvex-vci-sim"));
        sim_.setArguments({"--install", instalacion_, "--scenario", f.fileName(), "--log", log_});
        sim_.start();
        sim_.waitForStarted(10000);
        QDeadlineTimer plazo(10000);
        while (!sim_.canReadLine() && !plazo.hasExpired() && sim_.state() == QProcess::Running)
            sim_.waitForReadyRead(100);
        sim_.readLine();
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(tmp_.path()));
        ok_ = inicio_.iniciar(instalacion_, 3, false) == 1;
        vci::instalarImplementacion(nullptr);
        inicio_.configuracion()->setCanalCOM(3);
        inicio_.configuracion()->setPuerto("COM1");
        espera_ = std::make_shared<comunicacion::TGestionEspera>();
        comunicacion::establecerEsperaComunicacion(espera_);
        facade_ = std::make_shared<comunicacion::TFComunicacion>("1,2", "0A", false);
        comunicacion::establecerFComunicacionClasica(facade_);
        iniciarGestionSeleccion(10);
        ok_ = ok_ && facade_->gestion().iniciarConexion(3, false) == 1;
    }
    ~Entorno()
    {
        establecerGestionSeleccion(nullptr);
        comunicacion::establecerFComunicacionClasica(nullptr);
        facade_.reset();
        comunicacion::establecerEsperaComunicacion(nullptr);
        sim_.terminate();
        sim_.waitForFinished(10000);
    }
    bool ok() const { return ok_; }
    comunicacion::TFComunicacion& f() { return *facade_; }
    // The frames the simulator sent so far, and the requests it answered (the tester frame aside).
    int64_t tramasEnviadas() const { return contar([](const QByteArray& l) { return l.startsWith("TX "); }); }
    int64_t desconexiones() const
    {
        return contar([](const QByteArray& l) { return l.startsWith("RX 00 44 49 53 43 4F 4E 4E 45 43 54"); });
    }
    int64_t peticionesAtendidas() const
    {
        return contar([](const QByteArray& l) { return l.startsWith("RX 00 ") && l != "RX 00 54"; });
    }

private:
    template <class F> int64_t contar(F es) const
    {
        QFile f(log_);
        if (!f.open(QIODevice::ReadOnly))
            return 0;
        int64_t n = 0;
        for (const QByteArray& l : f.readAll().split('\n'))
            if (es(l))
                ++n;
        return n;
    }

    QTemporaryDir tmp_;
    QString instalacion_;
    QString log_;
    QProcess sim_;
    TInicioConfiguracion inicio_;
    comunicacion::TGestionEsperaPtr espera_;
    comunicacion::TFComunicacionPtr facade_;
    bool ok_ = false;
};

Entorno* entorno = nullptr;
double tiempoCamino = 0;
double tiempoMedido = 0;

void BM_SystemOverview(benchmark::State& state)
{
    if (!entorno->ok()) {
        state.SkipWithError("the installation, the simulator or the link could not be set up");
        return;
    }
    // The trade names, read before the clock starts (the overview screen holds them already).
    std::vector<TDenominacionComercialPtr> denominaciones;
    for (const Sistema& s : kSistemas)
        denominaciones.push_back(TDenominacionComercialDAO::getDenComercialById(s.denComercial));
    for (auto _ : state) {
        const int64_t antes = entorno->tramasEnviadas();
        const int64_t desconexionesAntes = entorno->desconexiones();
        int64_t retardos = 0;
        const auto inicio = std::chrono::steady_clock::now();
        for (int i = 0; i < kUnidades; ++i) {
            const Sistema& s = kSistemas[i % std::size(kSistemas)];
            const TDenominacionComercialPtr& dc = denominaciones[i % std::size(kSistemas)];
            const int64_t peticiones = entorno->peticionesAtendidas();
            TListaPtr errores;
            bool varianteContenido = false;
            const int32_t r = entorno->f().systemOverview(dc, s.parametros, errores, varianteContenido);
            if (r < 1) {
                state.SkipWithError("a system of the overview failed");
                return;
            }
            // Every answer of a delayed unit waits: its connection requests, the fault query and the
            // records, and the disconnects.
            if (s.conRetardo)
                retardos += kRetardo * (entorno->peticionesAtendidas() - peticiones);
        }
        tiempoMedido = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
        const int64_t tramas = entorno->tramasEnviadas() - antes;
        // Each system connected waits its diagnosis time, each disconnect its reset time.
        const int64_t desconexiones = entorno->desconexiones() - desconexionesAntes;
        tiempoCamino = double(tramas) * TGestionComunicacion::kIntervaloTimer + double(kUnidades) * kTDiag +
                       double(desconexiones) * kTReset + double(retardos);
        state.counters["frames"] = double(tramas);
    }
}
BENCHMARK(BM_SystemOverview)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

double tiempoCaminoPantalla = 0;
double tiempoPantalla = 0;

// The screen's runs: the four system types of the H500 (its trade names 50001 to 50004) ticked, five runs
// of four units each.
void BM_SystemOverviewPantalla(benchmark::State& state)
{
    if (!entorno->ok() || gestionSeleccion()->seleccionarModelo(10101) < 0) {
        state.SkipWithError("the installation, the simulator or the link could not be set up");
        return;
    }
    constexpr int kPasadas = kUnidades / 4;
    TFrame_SystemOverview frame(nullptr);
    frame.resize(782, 422);
    // The trade names' parameters of this scenario (each run ends the link at its start and end and opens
    // it again for its classic units, as in the control).
    frame.operaciones.codigosMux = [](const TDenominacionComercial& d, int32_t) {
        for (const Sistema& s : kSistemas)
            if (s.denComercial == d.getId())
                return s.parametros;
        return QStringList();
    };
    int64_t retardos = 0;
    int32_t visitados = 0;
    bool fallo = false;
    const auto clasico = frame.operaciones.systemOverviewClasico;
    frame.operaciones.systemOverviewClasico = [&](const TDenominacionComercialPtr& d, const QStringList& c, TListaPtr& e) {
        const int64_t peticiones = entorno->peticionesAtendidas();
        const int32_t r = clasico(d, c, e);
        fallo = fallo || r < 1;
        ++visitados;
        for (const Sistema& s : kSistemas)
            if (s.denComercial == d->getId() && s.conRetardo)
                retardos += kRetardo * (entorno->peticionesAtendidas() - peticiones);
        return r;
    };
    auto tipos = std::make_shared<TLista>();
    for (int32_t id : {1, 2, 3, 4})
        tipos->setElemento(std::make_shared<TTipoSistema>(id, QStringLiteral("type %1").arg(id)));
    for (auto _ : state) {
        const int64_t antes = entorno->tramasEnviadas();
        const int64_t desconexionesAntes = entorno->desconexiones();
        const auto inicio = std::chrono::steady_clock::now();
        for (int i = 0; i < kPasadas; ++i) {
            frame.cargarFrame(-1, 0, tipos);
            frame.RoundButton_AceptarMsjClick();
        }
        tiempoPantalla = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
        if (fallo || visitados != kUnidades) {
            state.SkipWithError("a system of the overview failed");
            return;
        }
        const int64_t tramas = entorno->tramasEnviadas() - antes;
        const int64_t desconexiones = entorno->desconexiones() - desconexionesAntes;
        tiempoCaminoPantalla = double(tramas) * TGestionComunicacion::kIntervaloTimer + double(kUnidades) * kTDiag +
                               double(desconexiones) * kTReset + double(retardos);
        state.counters["frames"] = double(tramas);
        state.counters["rows"] = double(frame.grid()->countObjetos());
    }
}
BENCHMARK(BM_SystemOverviewPantalla)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Entorno e;
    entorno = &e;
    bench::InformeTiempos informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    if (tiempoCamino > 0)
        std::printf("system overview of %d units: %.0f ms, the road itself %.0f ms, ratio %.3f (goal <= 1.1)\n",
                    kUnidades, tiempoMedido, tiempoCamino, tiempoMedido / tiempoCamino);
    if (tiempoCaminoPantalla > 0) {
        std::printf("system overview screen of %d units: %.0f ms, the road itself %.0f ms\n", kUnidades, tiempoPantalla,
                    tiempoCaminoPantalla);
        std::printf("screen-level ratio %.3f\n", tiempoPantalla / tiempoCaminoPantalla);
    }
    entorno = nullptr;
    benchmark::Shutdown();
    return 0;
}
