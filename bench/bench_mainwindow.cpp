// The main window's resize against its repaint: 1000 resizes of the form (the bar's equal-gap layout and
// function keys, the work area's re-centring of a shown overlay, the repaint) against 1000 repaints of
// the same form. Prints the ratio of the two; the goal is at most 1.5. Also 1000 showings and paintings of
// a message panel against 1000 paintings of the form (goal 1.5), and the median interval of the host's
// OnPleaseProcessMessages during a modal wait against its 10 ms (goal 1.2), and 20 renderings of the
// printed live-values sheet against the same texts drawn with bare QPainter calls on the same picture
// (goal 1.5).
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/panels/PanelesVentana.h"
#include "mainwindow/callbacks/CallbacksVentana.h"
#include "mainwindow/print/ImpresionVentana.h"

#include "foundation/widgets/UtilsTexto.h"

#include "controls/buttons/Unit_ImageButton.h"
#include "host/com/IAXKorvex_TruckEvents.h"
#include "platform/forms/FormasVcl.h"

#include "host/Unit_AXKorvex_Truck.h"

#include "bench/InformeTiempos.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

using namespace korvex;

namespace {

constexpr int kVeces = 1000;
// Each run is repeated and its median taken, so that a moment of load on a shared machine moves no ratio.
constexpr int kRepeticiones = 5;

struct Formulario {
    Formulario()
    {
        // The form sits in a host's window, as a host places it.
        host.resize(1024, 768);
        form = std::make_unique<TAXKorvex_Truck>(&host);
        v = TVentanaPrincipal::de(form.get());
        for (const char* n : {"Panel_Superior", "Panel_Work", "Panel_Buttons", "Panel_Espera"})
            v->setComponenteVisible(QLatin1String(n), true);
        v->setComponenteVisible(QStringLiteral("Label_Nombre"), false);
        v->configurarBotonera(ESQUEMAELECTRICO);
        form->resize(800, 600);
        host.show();
        QApplication::processEvents();
        img = QImage(form->size() + QSize(40, 40), QImage::Format_ARGB32_Premultiplied);
    }
    QWidget host;
    std::unique_ptr<TAXKorvex_Truck> form;
    TVentanaPrincipal* v = nullptr;
    QImage img;
};

// Made on first use and freed before the application ends.
std::unique_ptr<Formulario>& instancia()
{
    static std::unique_ptr<Formulario> f;
    return f;
}

Formulario& formulario()
{
    if (!instancia())
        instancia() = std::make_unique<Formulario>();
    return *instancia();
}

void BM_RedimensionarFormulario(benchmark::State& state)
{
    Formulario& f = formulario();
    for (auto _ : state) {
        for (int i = 0; i < kVeces; ++i) {
            f.form->resize(i % 2 ? QSize(800, 600) : QSize(820, 620));
            f.form->render(&f.img);
        }
        benchmark::DoNotOptimize(f.img.bits());
    }
}
BENCHMARK(BM_RedimensionarFormulario)->Unit(benchmark::kMillisecond)->Repetitions(kRepeticiones);

void BM_RepintarFormulario(benchmark::State& state)
{
    Formulario& f = formulario();
    f.form->resize(800, 600);
    for (auto _ : state) {
        for (int i = 0; i < kVeces; ++i)
            f.form->render(&f.img);
        benchmark::DoNotOptimize(f.img.bits());
    }
}
BENCHMARK(BM_RepintarFormulario)->Unit(benchmark::kMillisecond)->Repetitions(kRepeticiones);

// One showing of the message panel with one of two texts, the form painted with it when asked, the panel
// closed, and the events the showing posts handled as the event loop would between two showings.
void rondaMensaje(Formulario& f, QWidget* panel, int i, bool pintar)
{
    TPanelesVentana& p = f.v->paneles();
    p.mostrarMensaje(QStringLiteral("Information"),
                     i % 2 ? QStringLiteral("The interface is busy.") : QStringLiteral("The connection was lost."),
                     false);
    if (pintar)
        f.form->render(&f.img);
    forms::setVisiblePropio(panel, false);
    p.habilitarBarras(true);
    QCoreApplication::sendPostedEvents();
}

void BM_MostrarYPintarMensaje(benchmark::State& state)
{
    Formulario& f = formulario();
    f.form->resize(800, 600);
    TPanelesVentana& p = f.v->paneles();
    // The showing returns at once while a dialog is open; each round shows, paints and closes it.
    p.cuadroDialogoVisible = true;
    QWidget* panel = f.v->componente(QStringLiteral("Panel_Mensaje"));
    for (auto _ : state) {
        for (int i = 0; i < kVeces; ++i)
            rondaMensaje(f, panel, i, true);
        benchmark::DoNotOptimize(f.img.bits());
    }
    p.cuadroDialogoVisible = false;
}
BENCHMARK(BM_MostrarYPintarMensaje)->Unit(benchmark::kMillisecond)->Repetitions(kRepeticiones);

// The parts of the run above, one by one (for reading where the time goes): the form painted with the
// panel shown, and the panel shown and closed without a paint.
void BM_PintarConMensaje(benchmark::State& state)
{
    Formulario& f = formulario();
    f.form->resize(800, 600);
    TPanelesVentana& p = f.v->paneles();
    p.cuadroDialogoVisible = true;
    QWidget* panel = f.v->componente(QStringLiteral("Panel_Mensaje"));
    p.mostrarMensaje(QStringLiteral("Information"), QStringLiteral("The interface is busy."), false);
    QCoreApplication::sendPostedEvents();
    for (auto _ : state) {
        for (int i = 0; i < kVeces; ++i)
            f.form->render(&f.img);
        benchmark::DoNotOptimize(f.img.bits());
    }
    forms::setVisiblePropio(panel, false);
    p.habilitarBarras(true);
    QCoreApplication::sendPostedEvents();
    p.cuadroDialogoVisible = false;
}
BENCHMARK(BM_PintarConMensaje)->Unit(benchmark::kMillisecond)->Repetitions(kRepeticiones);

void BM_MostrarYCerrarMensaje(benchmark::State& state)
{
    Formulario& f = formulario();
    f.form->resize(800, 600);
    TPanelesVentana& p = f.v->paneles();
    p.cuadroDialogoVisible = true;
    QWidget* panel = f.v->componente(QStringLiteral("Panel_Mensaje"));
    for (auto _ : state)
        for (int i = 0; i < kVeces; ++i)
            rondaMensaje(f, panel, i, false);
    p.cuadroDialogoVisible = false;
}
BENCHMARK(BM_MostrarYCerrarMensaje)->Unit(benchmark::kMillisecond)->Repetitions(kRepeticiones);

// Finer parts of the showing and closing: the bars disabled and enabled again; the panel shown and hidden
// alone, without and with the repaint of the window's area it leaves (the posted update handled each time);
// and the message label painted alone into a picture of its size with one of the two texts, so that each
// painting lays out and draws a text it did not draw the time before.
void BM_BarrasDeshabilitadasYHabilitadas(benchmark::State& state)
{
    TPanelesVentana& p = formulario().v->paneles();
    for (auto _ : state)
        for (int i = 0; i < kVeces; ++i) {
            p.habilitarBarras(false);
            p.habilitarBarras(true);
        }
}
BENCHMARK(BM_BarrasDeshabilitadasYHabilitadas)->Unit(benchmark::kMillisecond)->Repetitions(kRepeticiones);

void mostrarYOcultarPanel(benchmark::State& state, bool repintar)
{
    Formulario& f = formulario();
    f.form->resize(800, 600);
    TPanelesVentana& p = f.v->paneles();
    QWidget* panel = f.v->componente(QStringLiteral("Panel_Mensaje"));
    // One showing first puts the panel where the showings above put it.
    p.cuadroDialogoVisible = true;
    rondaMensaje(f, panel, 0, false);
    p.cuadroDialogoVisible = false;
    for (auto _ : state) {
        for (int i = 0; i < kVeces; ++i) {
            forms::setVisiblePropio(panel, true);
            forms::setVisiblePropio(panel, false);
            if (repintar)
                QCoreApplication::sendPostedEvents();
        }
        QCoreApplication::sendPostedEvents();
    }
}

void BM_PanelMostradoYOcultado(benchmark::State& state)
{
    mostrarYOcultarPanel(state, false);
}
BENCHMARK(BM_PanelMostradoYOcultado)->Unit(benchmark::kMillisecond)->Repetitions(kRepeticiones);

void BM_PanelMostradoYOcultadoConRepintado(benchmark::State& state)
{
    mostrarYOcultarPanel(state, true);
}
BENCHMARK(BM_PanelMostradoYOcultadoConRepintado)->Unit(benchmark::kMillisecond)->Repetitions(kRepeticiones);

void BM_TextoNuevoPintado(benchmark::State& state)
{
    auto* etiqueta = qobject_cast<QLabel*>(formulario().v->componente(QStringLiteral("Label_Mensaje")));
    QImage img(etiqueta->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        for (int i = 0; i < kVeces; ++i) {
            etiqueta->setText(i % 2 ? QStringLiteral("The interface is busy.") : QStringLiteral("The connection was lost."));
            etiqueta->render(&img);
        }
        benchmark::DoNotOptimize(img.bits());
    }
}
BENCHMARK(BM_TextoNuevoPintado)->Unit(benchmark::kMillisecond)->Repetitions(kRepeticiones);

// A host sink that keeps the time of each OnPleaseProcessMessages and answers the panel after 100.
class SumideroIntervalos : public IAXKorvex_TruckEvents {
public:
    HRESULT OnPleaseProcessMessages() override
    {
        tiempos.push_back(std::chrono::steady_clock::now());
        if (tiempos.size() == 101 && alTerminar)
            alTerminar();
        return com::S_OK;
    }
    std::vector<std::chrono::steady_clock::time_point> tiempos;
    std::function<void()> alTerminar;
};

double medianaIntervaloModal()
{
    Formulario& f = formulario();
    auto s = std::make_shared<SumideroIntervalos>();
    s->alTerminar = [&f] { qobject_cast<TImageButton*>(f.v->componente(QStringLiteral("RoundButton_AceptarMsj")))->Click(); };
    f.form->FEvents = s;
    f.v->paneles().mostrarMensaje(QStringLiteral("Information"), QStringLiteral("Waiting"), false);
    f.form->FEvents = nullptr;
    std::vector<double> ms;
    for (size_t i = 1; i < s->tiempos.size(); ++i)
        ms.push_back(std::chrono::duration<double, std::milli>(s->tiempos[i] - s->tiempos[i - 1]).count());
    if (ms.empty())
        return 0;
    std::nth_element(ms.begin(), ms.begin() + static_cast<std::ptrdiff_t>(ms.size() / 2), ms.end());
    return ms[ms.size() / 2];
}

// From the engine's step callback to the painted connection-wait text: 200 connection steps of kind 2,
// each a new code with its own text, each followed by a paint of the form; the 99th percentile in ms.
double percentil99PasoConexion()
{
    Formulario& f = formulario();
    f.form->resize(800, 600);
    const TCallbacksVentanaPtr c = TCallbacksVentana::de(*f.v);
    std::vector<double> ms;
    for (int i = 0; i < 200; ++i) {
        auto e = std::make_shared<TEtiquetaDesarrollo>(i + 1, QString());
        e->setTextoEtiquetas({QStringLiteral("Step %1").arg(i), QStringLiteral("Reading block %1 of the unit").arg(i)});
        auto paso = std::make_shared<TPaso>(e, i + 1);
        paso->setIdRepresentacion(2);
        const auto t0 = std::chrono::steady_clock::now();
        c->mostrarPasoConexion_DATA_COM(paso);
        f.form->render(&f.img);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    f.v->cerrarEsperaConexion();
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() * 99 / 100];
}

// The texts of a printed sheet of live values: a headline, the title and 40 value lines.
struct TextosHoja {
    QString cabecera = QStringLiteral("Live values (EBS RT) 1/2");
    QString titulo = QStringLiteral("Information");
    QString valores;
    TextosHoja()
    {
        for (int i = 0; i < 40; ++i)
            valores += QStringLiteral("Wheel speed sensor %1 front axle left side: %2 km/h\n").arg(i).arg(i * 1.5);
    }
};

void BM_HojaValores(benchmark::State& state)
{
    const TextosHoja t;
    for (auto _ : state) {
        for (int i = 0; i < 20; ++i) {
            QImage hoja = TImpresionVentana::hojaValores(t.cabecera, t.titulo, t.valores);
            benchmark::DoNotOptimize(hoja.bits());
        }
    }
}
BENCHMARK(BM_HojaValores)->Unit(benchmark::kMillisecond)->Repetitions(kRepeticiones);

void BM_HojaQPainter(benchmark::State& state)
{
    // The same texts in the same fonts and rectangles, already wrapped, with no clipping.
    const TextosHoja t;
    const QFont fc = TImpresionVentana::fuenteHoja(30, true);
    const QFont ft = TImpresionVentana::fuenteHoja(24, true, true);
    const QFont fv = TImpresionVentana::fuenteHoja(22, false);
    const QString envuelto = TUtilsTexto::ajustarTextoAncho(fv, TImpresionVentana::kAnchoAjusteValores, t.valores);
    for (auto _ : state) {
        for (int i = 0; i < 20; ++i) {
            QImage hoja(TImpresionVentana::kAnchoHoja, TImpresionVentana::kAltoHoja, QImage::Format_RGB32);
            hoja.fill(Qt::white);
            QPainter p(&hoja);
            p.setPen(Qt::black);
            p.setFont(fc);
            p.drawText(TImpresionVentana::rectCabecera(), Qt::AlignLeft | Qt::AlignTop, t.cabecera);
            p.setFont(ft);
            p.drawText(TImpresionVentana::rectTitulo(), Qt::AlignLeft | Qt::AlignTop, t.titulo);
            p.setFont(fv);
            p.drawText(TImpresionVentana::rectValores(), Qt::AlignLeft | Qt::AlignTop, envuelto);
            p.end();
            benchmark::DoNotOptimize(hoja.bits());
        }
    }
}
BENCHMARK(BM_HojaQPainter)->Unit(benchmark::kMillisecond)->Repetitions(kRepeticiones);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::InformeTiempos informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    benchmark::Shutdown();
    const double a = informe.mediana("BM_RedimensionarFormulario");
    const double b = informe.mediana("BM_RepintarFormulario");
    if (a > 0 && b > 0)
        std::printf("ratio 1000 form resizes (bar layout, re-centring, repaint) / 1000 repaints: %.2f (goal <= 1.5)\n",
                    a / b);
    const double c = informe.mediana("BM_MostrarYPintarMensaje");
    if (c > 0 && b > 0)
        std::printf("ratio 1000 message panels shown and painted / 1000 repaints: %.2f (goal <= 1.5)\n", c / b);
    const double mediana = medianaIntervaloModal();
    std::printf("ratio median OnPleaseProcessMessages interval in a modal wait / 10 ms: %.2f (goal <= 1.2)\n",
                mediana / 10.0);
    std::printf("ratio p99 step callback to painted connection-wait text / 100 ms engine poll: %.2f (goal <= 1)\n",
                percentil99PasoConexion() / 100.0);
    const double h = informe.mediana("BM_HojaValores");
    const double q = informe.mediana("BM_HojaQPainter");
    if (h > 0 && q > 0)
        std::printf("ratio 20 live-values sheets rendered / the same texts with bare QPainter calls: %.2f (goal <= 1.5)\n",
                    h / q);
    std::fflush(stdout);
    instancia().reset();
    return 0;
}
