// The live graph under a long run, offscreen: a time-line page of six curves built by the page builder,
// fed 100 000 deliveries (each: the six values set, the page fed, the chart redrawn; every 20th also
// painted into an image and timed from the feed to the end of the paint), and an X-Y page fed 100 000
// deliveries. Prints the 99th percentile of a painted delivery against one receive tick (80 ms) and one
// poll (100 ms), the resident memory after the run against after the first 2 000 deliveries, and the
// points the series hold. Last, the live-values screen's step graph page of six curves, 2 000 deliveries
// of a step each painted: the 99th percentile from the delivery to the painted screen against one poll.
// An optional argument sets the number of deliveries of the first two runs.
#include "bench/InformeTiempos.h"

#include "screens/diagnosis/consultarvalores/Frame_ConsultarValores.h"
#include "screens/overview/displaylib/grafica/GraficasDataCom.h"

#include "controls/grids/Unit_AdvListGrid.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLineSeries>
#include <QWidget>

#include <cmath>
#include <malloc.h>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace korvex;
using namespace korvex::grafica;

namespace {

constexpr int kCurvas = 6;
constexpr int kPintarCada = 20;
constexpr int kArranque = 2000;

// The process's resident memory in kB (VmRSS).
long residenteKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("VmRSS:"))
            return l.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

TMedidaDataComPtr medida(int k, const QString& eje)
{
    auto m = std::make_shared<TMedidaDataCom>(nullptr);
    m->setNombre(QStringLiteral("Curve %1").arg(k));
    auto u = std::make_shared<TUnidad>(1 + k % 2, k % 2 ? QStringLiteral("bar") : QStringLiteral("V"));
    u->setGraficable(1);
    u->setOrdenGraficacion(1 + k % 2);
    m->setUnidad(u);
    m->setIdRepresentacion(4);
    m->setEje(eje);
    m->setRangoVisInicial(0);
    m->setRangoVisFinal(100);
    m->setValor(QStringLiteral("0"));
    return m;
}

struct Pagina {
    QWidget contenedor;
    TAdvListGrid grid{nullptr};
    TListaPtr medidas = std::make_shared<TLista>();
    std::vector<TMedidaDataComPtr> lista;
    std::vector<TUnidadEjePtr> ejes;
    TUnidadEjePtr unidadX;
    TPaginaGrafica pagina;
    std::vector<TPanel_InstrumentosVirtuales*> instrumentos;

    explicit Pagina(bool xy)
    {
        contenedor.resize(784, 300);
        for (int k = 0; k < kCurvas; ++k) {
            lista.push_back(medida(k, xy && k == 0 ? QStringLiteral("X") : QStringLiteral("Y")));
            medidas->setElemento(lista.back());
        }
        obtenerUnidadesEje(ejes, unidadX, true, medidas.get());
        crearGrafica_DATA_COM(ejes, unidadX, QString(), TTipoGraficaMedida::tgmGRAFICALINEAL, &contenedor, &grid, 299,
                              pagina, medidas.get());
        pagina.grafica->show();
        contenedor.show();
    }
    ~Pagina() { pagina.liberar(); }
    void entregar(int n)
    {
        for (int k = 0; k < kCurvas; ++k)
            lista[size_t(k)]->setValor(QString::number(50 + 40 * std::sin(n / 30.0 + k), 'f', 2));
        actualizarMedidasGrafica_DATA_COM(TTipoGraficaMedida::tgmGRAFICALINEAL, medidas.get(), unidadX, pagina, &grid,
                                          instrumentos);
        if (pagina.grafica->getEstado() == egPLAY)
            pagina.grafica->actualizarGrafica_DATA_COM(100, 0, 100, 0, false);
    }
    int puntos() const
    {
        int r = 0;
        for (TLineaGrafica* l : pagina.grafica->getLineasGraficas())
            r = std::max(r, int(l->serie()->count()));
        return r;
    }
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::max(kArranque + 1, std::atoi(argv[1])) : 100000;

    long kbArranque = 0;
    bool ventanaFija = true;
    // The timings are written into storage taken and touched before the first memory reading, so that
    // the bench's own bookkeeping does not count as growth of the page.
    std::vector<double> tiempos(size_t((n + kPintarCada - 1) / kPintarCada));
    std::vector<double> xy(static_cast<size_t>(n));
    {
        Pagina p(false);
        QImage imagen(p.contenedor.size(), QImage::Format_ARGB32_Premultiplied);
        for (int k = 0; k < n; ++k) {
            const bool pintar = k % kPintarCada == 0;
            const int64_t t0 = bench::ahoraUs();
            p.entregar(k);
            if (pintar) {
                p.contenedor.render(&imagen);
                tiempos[size_t(k / kPintarCada)] = double(bench::ahoraUs() - t0) / 1000.0;
            }
            if (k + 1 == kArranque)
                kbArranque = residenteKb();
            ventanaFija = ventanaFija && p.puntos() == kNumValoresTiempo;
        }
        const long kbFin = residenteKb();
        const double p99 = bench::percentil(tiempos, 0.99);
        std::printf("time line, %d curves, %d deliveries: painted delivery p99 %.3f ms  ratio p99/tick(80 ms) %.4f  "
                    "ratio p99/poll(100 ms) %.4f (goals at most 1)\n",
                    kCurvas, n, p99, p99 / 80.0, p99 / 100.0);
        std::printf("time line memory: %ld kB after %d, %ld kB after %d deliveries: ratio %.4f (goal at most 1.01); "
                    "series at %d points throughout: %s; history %d values each\n",
                    kbArranque, kArranque, kbFin, n, double(kbFin) / double(std::max(1L, kbArranque)), kNumValoresTiempo,
                    ventanaFija ? "yes" : "NO", kLongitudHistoria);
    }
    {
        Pagina p(true);
        long kbXY = 0;
        for (int k = 0; k < n; ++k) {
            const int64_t t0 = bench::ahoraUs();
            p.entregar(k);
            xy[size_t(k)] = double(bench::ahoraUs() - t0) / 1000.0;
            if (k + 1 == kArranque)
                kbXY = residenteKb();
        }
        const long kbFin = residenteKb();
        const double p99 = bench::percentil(xy, 0.99);
        std::printf("X-Y page, %d curves: delivery p99 %.3f ms  ratio p99/poll(100 ms) %.4f (no goal)\n", kCurvas - 1, p99,
                    p99 / 100.0);
        std::printf("X-Y page, %d curves, %d deliveries: memory %ld kB after %d, %ld kB after: ratio %.4f (goal at most "
                    "1.01); series at %d points (cap %d)\n",
                    kCurvas - 1, n, kbXY, kArranque, kbFin, double(kbFin) / double(std::max(1L, kbXY)), p.puntos(),
                    kMaximoPuntosXY);
        // What of the growth is freed memory the allocator keeps, rather than memory still in use.
        malloc_trim(0);
        const long kbRecortado = residenteKb();
        std::printf("X-Y page: %ld kB once the allocator returned its free memory: ratio %.4f (for information)\n",
                    kbRecortado, double(kbRecortado) / double(std::max(1L, kbXY)));
    }
    {
        // The screen's own page: the instruments button on the step shown, then the step's deliveries.
        QWidget ventana;
        ventana.resize(784, 430);
        auto* cv = new TFrame_ConsultarValores(&ventana);
        cv->resize(784, 430);
        cv->show();
        ventana.show();
        Pagina datos(false);
        auto paso = std::make_shared<TPaso>(nullptr, 1);
        paso->setMedidasPaso(datos.medidas);
        cv->setPasoActual(paso);
        cv->visualizarInstrumentosVirtuales();
        QImage imagen(ventana.size(), QImage::Format_ARGB32_Premultiplied);
        std::vector<double> pantalla;
        for (int k = 0; k < kArranque; ++k) {
            for (int i = 0; i < kCurvas; ++i)
                datos.lista[size_t(i)]->setValor(QString::number(50 + 40 * std::sin(k / 30.0 + i), 'f', 2));
            const int64_t t0 = bench::ahoraUs();
            cv->mostrarGraficaPaso_DATA_COM(paso, paso->getMedidasPaso());
            ventana.render(&imagen);
            pantalla.push_back(double(bench::ahoraUs() - t0) / 1000.0);
        }
        const double p99 = bench::percentil(pantalla, 0.99);
        std::printf("live-values step graph page, %d curves, %d deliveries: delivery to painted p99 %.3f ms  ratio "
                    "p99/poll(100 ms) %.4f (goal at most 1); chart built: %s\n",
                    kCurvas, kArranque, p99, p99 / 100.0, cv->graficaPaso().grafica() ? "yes" : "NO");
    }
    return 0;
}
