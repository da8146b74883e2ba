// The live-values screen on the classic road at its real pace: the communication facade on its 80 ms
// receive timer against korvex-vci-sim on a pseudo-terminal (as bench_valores runs it), six values a
// cycle, the screen shown offscreen and loaded by the main form's loader rule (first reply: the build,
// every later reply: the refresh), once as grid rows, once as value panels (action type 4) and once as
// virtual instruments.
// - Per cycle, from the loader entered to the refreshed screen painted: the 99th percentile against one
//   receive tick (goal: at most 1).
// - End to end, from the simulator sending a cycle's last value (its value is the simulator's monotonic
//   time of sending, in microseconds) to the screen painted: the 99th percentile against the same
//   latency of a recording screen in the same run (goal: at most 1.1, painting never delays the next tick).
#include "screens/diagnosis/consultarvalores/Frame_ConsultarValores.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "communication/facade/FComunicacion.h"
#include "foundation/settings/InicioConfiguracion.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/Accion.h"
#include "platform/maker/vci_connection/ConexionVCI.h"
#include "tools/korvex-mkinstall/ConstructorInstalacion.h"

#include "bench/InformeTiempos.h"
#include "tests/common/FormularioPrincipalGrabador.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace korvex;
using korvex::bench::ahoraUs;
using korvex::bench::percentil;

namespace {

constexpr int32_t kAccion = 200;
constexpr int kValores = 6;
constexpr int kCiclos = 60;

// The main form: hands each cycle to the live-values screen (when one is given) and keeps the times.
class Formulario : public test::FormularioPrincipalGrabador {
public:
    IFrame_ConsultarValores* frame_ConsultarValores() override { return cv; }
    void cargarConsultarValores() override
    {
        const int64_t entrada = ahoraUs();
        qint64 enviado = 0;
        if (const comunicacion::TFComunicacionPtr f = comunicacion::fComunicacionClasica()) {
            // The last label is the cycle's last value with its unit: the time the simulator sent it.
            const QString v = f->getEtiqueta(f->getNumEtiquetas() - 1).section(QLatin1Char(' '), 0, 0);
            enviado = v.toLongLong();
        }
        if (cv) {
            if (!mostrada) {
                mostrada = true;
                cv->cargarFrame();
            } else {
                cv->mostrarInformacion();
            }
            cv->repaint();
        }
        const int64_t pintado = ahoraUs();
        if (midiendo && enviado > 0) {
            cicloUs.push_back(double(pintado - entrada));
            extremoUs.push_back(double(pintado - enviado));
        }
        ++ciclos;
        olvidar();
    }
    void cargarMedidasDinamicas(const TListaPtr& l) override { lista = l; }
    TFrame_ConsultarValores* cv = nullptr;
    bool mostrada = false;
    bool midiendo = false;
    int64_t ciclos = 0;
    std::vector<double> cicloUs, extremoUs;
    TListaPtr lista;
};

struct Entorno {
    QTemporaryDir carpeta;
    std::unique_ptr<TInicioConfiguracion> inicio;
    std::shared_ptr<Formulario> form = std::make_shared<Formulario>();
    std::unique_ptr<QProcess> sim;
    comunicacion::TFComunicacionPtr facade;
    std::unique_ptr<QWidget> ventana;
    TFrame_ConsultarValores* cv = nullptr;
    QString error;

    bool preparar()
    {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(carpeta.path()));
        const QString inst = carpeta.path() + QStringLiteral("/inst");
        mkinstall::TOpcionesInstalacion o;
        o.destino = inst;
        o.contenidoAdicional["x1Korvex1"]
            << "INSERT INTO TDB01 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES "
               "(2801, 'Valores del motor en tiempo real', 200, 5, 2, 2801);"
            << "INSERT INTO TDB70 (FLD02, FLD03, FLD04) VALUES ('Engine live values', 2801, 1), "
               "('Valores del motor en tiempo real', 2801, 3);";
        mkinstall::construirInstalacion(o);
        inicio = std::make_unique<TInicioConfiguracion>();
        if (inicio->iniciar(inst + QLatin1Char('/'), 3, false) != 1) {
            error = QStringLiteral("start: ") + inicio->error();
            return false;
        }
        inicio->configuracion()->setPuerto("COM1");
        iniciarGestionSeleccion(10);
        establecerFormularioPrincipal(form);

        const QString escenario = carpeta.path() + QStringLiteral("/valores.json");
        QFile f(escenario);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        f.write(R"({"tester": "TOK", "values": {"frameMs": 74, "actions": [
            {"action": 200, "measures": [190], "series": [{"clock": true}]}]}})");
        f.close();
        sim = std::make_unique<QProcess>();
        sim->setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/korvex-vci-sim"));
        sim->setArguments({"--install", inst + QLatin1Char('/'), "--scenario", escenario});
        sim->start();
        if (!sim->waitForStarted(10000) || !sim->waitForReadyRead(10000) ||
            !sim->readLine().startsWith("/dev/")) {
            error = QStringLiteral("the simulator did not start: ") + QString::fromLocal8Bit(sim->readAllStandardError());
            return false;
        }
        vci::instalarImplementacion(nullptr);
        facade = std::make_shared<comunicacion::TFComunicacion>("1,2", "0A", false);
        comunicacion::establecerFComunicacionClasica(facade);
        TGestionComunicacion& g = facade->gestion();
        if (g.iniciarConexion(inicio->configuracion()->getCanalCOM(), false) != 1) {
            error = QStringLiteral("the connection did not open");
            return false;
        }
        g.setEstadoCOM(ecREPOSO, -1, QString(), QString(), QString());
        ventana = std::make_unique<QWidget>();
        ventana->resize(784, 430);
        cv = new TFrame_ConsultarValores(ventana.get());
        cv->resize(784, 430);
        ventana->show();
        return true;
    }

    ~Entorno()
    {
        if (facade)
            facade->gestion().terminarConexion(false);
        comunicacion::establecerFComunicacionClasica(nullptr);
        facade.reset();
        if (sim) {
            sim->terminate();
            sim->waitForFinished(5000);
        }
        ventana.reset();
        establecerFormularioPrincipal(nullptr);
        establecerGestionSeleccion(nullptr);
    }

    static bool correr(const std::function<bool()>& hecho, int ms)
    {
        QEventLoop bucle;
        QTimer mira;
        QObject::connect(&mira, &QTimer::timeout, &bucle, [&] {
            if (hecho())
                bucle.quit();
        });
        mira.start(20);
        QTimer::singleShot(ms, &bucle, &QEventLoop::quit);
        bucle.exec();
        return hecho();
    }

    // One run of kCiclos cycles of six values: with the screen (action type `tipo`, display mode `modo`)
    // or with the recording form alone; the per-cycle and end-to-end 99th percentiles in microseconds.
    bool medir(bool conPantalla, int32_t tipo, int32_t modo, double& p99Ciclo, double& p99Extremo)
    {
        auto a = std::make_shared<TAccion>(2801, QStringLiteral("Valores del motor en tiempo real"));
        a->setCodigo(kAccion);
        a->setIdSistemaAccion(1004);
        a->setIdTipoAccion(tipo);
        a->setIdTratamiento(2);
        facade->setAccion(a);
        cv->resetearFrame();
        form->cv = conPantalla ? cv : nullptr;
        form->mostrada = false;
        form->lista.reset();
        if (facade->realizarAccion(kAccion) != 1 || !correr([&] { return bool(form->lista); }, 10000) ||
            form->lista->numElementos() < 1) {
            std::fprintf(stderr, "the action did not offer its measures\n");
            return false;
        }
        auto sel = std::make_shared<TLista>();
        for (int i = 0; i < kValores; ++i)
            sel->setElemento(form->lista->getElemento(0));
        form->ciclos = 0;
        if (facade->mostrarSeleccionMedidas(sel, modo) != 1) {
            std::fprintf(stderr, "the choice was not sent\n");
            return false;
        }
        correr([&] { return form->ciclos >= 5; }, 10000);
        form->cicloUs.clear();
        form->extremoUs.clear();
        form->midiendo = true;
        correr([&] { return form->cicloUs.size() >= size_t(kCiclos); }, kCiclos * 2000);
        form->midiendo = false;
        p99Ciclo = percentil(form->cicloUs, 0.99);
        p99Extremo = percentil(form->extremoUs, 0.99);
        facade->pararValoresTpoReal();
        facade->validar();
        correr([&] { return facade->getEstadoCOM() == ecREPOSO; }, 10000);
        if (form->cicloUs.size() < size_t(kCiclos))
            std::fprintf(stderr, "%zu cycles of %lld measured\n", form->cicloUs.size(), (long long)form->ciclos);
        return form->cicloUs.size() >= size_t(kCiclos);
    }
};

Entorno* g_entorno = nullptr;
struct Resultado {
    const char* nombre;
    double ciclo = -1, extremo = -1, referencia = -1;
};
std::vector<Resultado> g_resultados;

void medirForma(benchmark::State& state, const char* nombre, int32_t tipo, int32_t modo)
{
    Resultado r{nombre};
    for (auto _ : state) {
        double ciclo = 0, extremo = 0, refCiclo = 0, refExtremo = 0;
        // The road's own figure first, then the screen, in the same run.
        if (!g_entorno->medir(false, tipo, modo, refCiclo, refExtremo) ||
            !g_entorno->medir(true, tipo, modo, ciclo, extremo)) {
            state.SkipWithError("the live values did not run");
            return;
        }
        r.ciclo = ciclo;
        r.extremo = extremo;
        r.referencia = refExtremo;
    }
    state.counters["p99_cycle_ms"] = r.ciclo / 1000;
    state.counters["p99_end_ms"] = r.extremo / 1000;
    g_resultados.push_back(r);
}

void BM_Filas(benchmark::State& s) { medirForma(s, "grid rows", 5, 1); }
void BM_Paneles(benchmark::State& s) { medirForma(s, "value panels", 4, 1); }
void BM_Instrumentos(benchmark::State& s) { medirForma(s, "instruments", 5, 2); }

BENCHMARK(BM_Filas)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_Paneles)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_Instrumentos)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Entorno entorno;
    if (!entorno.preparar()) {
        std::fprintf(stderr, "bench_live_screen: %s\n", entorno.error.toLocal8Bit().constData());
        return 1;
    }
    g_entorno = &entorno;
    benchmark::RunSpecifiedBenchmarks();
    const double tick = TGestionComunicacion::kIntervaloTimer * 1000.0;
    for (const Resultado& r : g_resultados)
        std::printf("%s, %d values: loader to painted, 99th percentile %.2f ms, against one tick (%d ms) %.3f (goal: at "
                    "most 1); send to painted, 99th percentile %.1f ms, against the road's own %.1f ms %.2f (goal: at most "
                    "1.1)\n",
                    r.nombre, kValores, r.ciclo / 1000, TGestionComunicacion::kIntervaloTimer, r.ciclo / tick,
                    r.extremo / 1000, r.referencia / 1000, r.referencia > 0 ? r.extremo / r.referencia : 0.0);
    g_entorno = nullptr;
    benchmark::Shutdown();
    return 0;
}
