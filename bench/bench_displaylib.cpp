// The display library's refresh of six values on screen: six value panels fed from a classic label list,
// six from runtime measurements, six interaction panels of the actuator tests fed both ways, and six
// instruments of each kind, each over a run of deliveries timed
// from the refresh call to the end of the painted frame (offscreen). Prints the 99th percentile against
// one receive tick (80 ms) and one poll (100 ms), and the mean refresh against painting the same texts
// into bare QLabels.
#include "bench/InformeTiempos.h"

#include "screens/overview/displaylib/Unit_PanelInstrumentosVirtuales.h"
#include "screens/overview/displaylib/Unit_PanelInteraccion.h"
#include "screens/overview/displaylib/Unit_PanelesValores.h"

#include "foundation/types/FComunicacion.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <numeric>
#include <vector>

using namespace korvex;

namespace {

constexpr int kValores = 6;

class Etiquetas : public TFComunicacion {
public:
    void setAccion(TAccionPtr) override {}
    TAccionPtr getAccion() const override { return nullptr; }
    TVariantePtr getVarianteContenido() const override { return nullptr; }
    TVariantePtr getVarianteFirmware() const override { return nullptr; }
    QString getEtiqueta(int32_t i) override { return etiquetas.value(i); }
    int32_t getNumEtiquetas() override { return int32_t(etiquetas.size()); }
    bool esECUDesconocida() const override { return false; }
    int32_t peticionAccionesPresentes(const TAccionPtr&, TNodoPtr&) override { return 1; }
    QStringList etiquetas;
};

struct Resultado {
    double p99Ms = 0;
    double mediaMs = 0;
};

// Runs `n` deliveries: `refrescar(k)`, then the page painted into an image.
Resultado medir(QWidget& pagina, int n, const std::function<void(int)>& refrescar)
{
    QImage imagen(pagina.size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> tiempos;
    tiempos.reserve(size_t(n));
    for (int k = 0; k < n; ++k) {
        const int64_t t0 = bench::ahoraUs();
        refrescar(k);
        pagina.render(&imagen);
        tiempos.push_back(double(bench::ahoraUs() - t0) / 1000.0);
    }
    return {bench::percentil(tiempos, 0.99), std::accumulate(tiempos.begin(), tiempos.end(), 0.0) / n};
}

TMedidaDataComPtr medida(int k)
{
    auto m = std::make_shared<TMedidaDataCom>(nullptr);
    m->setNombre(QStringLiteral("Measured value %1").arg(k));
    m->setUnidad(std::make_shared<TUnidad>(0, QStringLiteral("bar")));
    m->setIdResolucion(0.01);
    m->setTratamientoResolucion(2);
    m->setRangoVisInicial(0);
    m->setRangoVisFinal(100);
    m->setStep(10);
    m->setValor(QStringLiteral("0"));
    return m;
}

// The bare-label ratio has its goal for the value panels, which paint the same texts; an instrument
// paints a scale, a bar or a list beside them, so its ratio is printed for information.
void informe(const char* que, const Resultado& r, const Resultado& base, bool metaEtiquetas)
{
    std::printf("%-34s p99 %7.3f ms  ratio p99/tick(80 ms) %.4f  ratio p99/poll(100 ms) %.4f (goals at most 1)  "
                "ratio mean/bare-labels %.2f%s\n",
                que, r.p99Ms, r.p99Ms / 80.0, r.p99Ms / 100.0, r.mediaMs / base.mediaMs,
                metaEtiquetas ? " (goal at most 3)" : " (no goal)");
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    auto com = std::make_shared<Etiquetas>();
    establecerFComunicacion(com);
    auto textoValor = [](int k, int i) { return QString::number(10.0 + (k % 97) * 0.37 + i, 'f', 2); };

    // Baseline: the same six names and values painted into bare labels.
    QWidget paginaBase;
    paginaBase.resize(780, 6 * 92);
    std::vector<QLabel*> nombres, valores;
    for (int i = 0; i < kValores; ++i) {
        nombres.push_back(new QLabel(&paginaBase));
        nombres.back()->setGeometry(6, i * 92 + 6, 768, 42);
        valores.push_back(new QLabel(&paginaBase));
        valores.back()->setGeometry(16, i * 92 + 53, 748, 38);
    }
    const Resultado base = medir(paginaBase, n, [&](int k) {
        for (int i = 0; i < kValores; ++i) {
            nombres[size_t(i)]->setText(QStringLiteral("MEASURED VALUE %1").arg(i));
            valores[size_t(i)]->setText(textoValor(k, i) + QStringLiteral(" bar"));
        }
    });

    // Value panels from the classic label list.
    QWidget paginaPaneles;
    paginaPaneles.resize(780, 6 * 92);
    std::vector<std::unique_ptr<TPanel_ConsultaValores>> paneles;
    for (int i = 0; i < kValores; ++i) {
        auto p = std::make_unique<TPanel_ConsultaValores>(&paginaPaneles, -1, -1);
        p->establecerDimensiones(780, 92, 0, i * 92);
        p->establecerCaracteristicas();
        p->establecerComponentes();
        p->setDato(2 * i, 2 * i + 1);
        paneles.push_back(std::move(p));
    }
    const Resultado clasico = medir(paginaPaneles, n, [&](int k) {
        com->etiquetas.clear();
        for (int i = 0; i < kValores; ++i)
            com->etiquetas << QStringLiteral("measured value %1").arg(i) << textoValor(k, i) + QStringLiteral(" bar");
        for (auto& p : paneles)
            p->actualizarDato();
    });
    std::vector<TMedidaDataComPtr> medidas;
    for (int i = 0; i < kValores; ++i)
        medidas.push_back(medida(i));
    const Resultado runtime = medir(paginaPaneles, n, [&](int k) {
        for (int i = 0; i < kValores; ++i) {
            medidas[size_t(i)]->setValor(textoValor(k, i) + QStringLiteral("123"));
            paneles[size_t(i)]->actualizarDato_DATACOM(medidas[size_t(i)].get());
        }
    });
    informe("value panels, classic labels", clasico, base, true);
    informe("value panels, runtime measurements", runtime, base, true);

    // The actuator tests' interaction panels, stacked at 102 pixels, fed the same way.
    QWidget paginaInteraccion;
    paginaInteraccion.resize(780, 6 * 102);
    std::vector<std::unique_ptr<TPanel_Interaccion>> interaccion;
    for (int i = 0; i < kValores; ++i) {
        auto p = std::make_unique<TPanel_Interaccion>(&paginaInteraccion, -1, -1);
        p->establecerDimensiones(780, 102, 0, i * 102);
        p->establecerCaracteristicas();
        p->establecerComponentes();
        p->setDato(2 * i, 2 * i + 1);
        interaccion.push_back(std::move(p));
    }
    const Resultado interaccionClasica = medir(paginaInteraccion, n, [&](int k) {
        com->etiquetas.clear();
        for (int i = 0; i < kValores; ++i)
            com->etiquetas << QStringLiteral("measured value %1").arg(i) << textoValor(k, i) + QStringLiteral(" bar");
        for (auto& p : interaccion)
            p->actualizarDato();
    });
    const Resultado interaccionRuntime = medir(paginaInteraccion, n, [&](int k) {
        for (int i = 0; i < kValores; ++i) {
            medidas[size_t(i)]->setValor(textoValor(k, i) + QStringLiteral("123"));
            interaccion[size_t(i)]->actualizarDato_DATA_COM(medidas[size_t(i)].get());
        }
    });
    informe("interaction panels, classic labels", interaccionClasica, base, true);
    informe("interaction panels, runtime", interaccionRuntime, base, true);

    // Six instruments of each kind.
    const struct {
        const char* nombre;
        int32_t representacion;
        bool estado;
    } tipos[] = {{"instruments, gauge", 2, false},
                 {"instruments, track bar", 1, false},
                 {"instruments, label", 3, false},
                 {"instruments, state list", 0, true}};
    for (const auto& t : tipos) {
        QWidget pagina;
        pagina.resize(3 * 265, 2 * 205);
        std::vector<std::unique_ptr<TPanel_InstrumentosVirtuales>> ivs;
        std::vector<TMedidaDataComPtr> ms;
        for (int i = 0; i < kValores; ++i) {
            TMedidaDataComPtr m = medida(i);
            if (t.estado) {
                m->setEsEstado(true);
                m->setEstados(std::make_shared<TLista>());
                for (int s = 0; s < 3; ++s) {
                    auto e = std::make_shared<TEstadoDataCom>(s);
                    e->setTextoEstado(QStringLiteral("State %1").arg(s));
                    m->getEstados()->setElemento(e);
                }
            }
            auto iv = std::make_unique<TPanel_InstrumentosVirtuales>(&pagina, -1, i, false);
            iv->establecerDimensiones(260, 200, i);
            iv->establecerCaracteristicas();
            iv->establecerComponentes_DATA_COM(t.representacion, m);
            ivs.push_back(std::move(iv));
            ms.push_back(m);
        }
        const Resultado r = medir(pagina, n, [&](int k) {
            for (int i = 0; i < kValores; ++i) {
                ms[size_t(i)]->setValor(t.estado ? QStringLiteral("State %1").arg((k + i) % 3) : textoValor(k, i));
                ivs[size_t(i)]->actualizarDato_DATA_COM();
            }
        });
        informe(t.nombre, r, base, false);
    }
    establecerFComunicacion(nullptr);
    return 0;
}
