// Writing a diagnosis report document of 300 lines of every line type (about 20 pages) through the
// report builder and the control's document writer, which measures every component before it places it,
// against bare QXmlStreamWriter calls writing the same elements, attributes and texts. Prints the ratio.
// Goal: at most 4.
#include "bench/ControlBench.h"
#include "bench/InformeTiempos.h"

#include "foundation/log/GestionLog.h"
#include "foundation/settings/InicioConfiguracion.h"
#include "reports/format/ArbolXML.h"
#include "reports/services/gfXML.h"
#include "reports/widgets/builder/GestionInforme.h"
#include "reports/widgets/writer/gfXML.h"
#include "tools/korvex-mkinstall/ConstructorInstalacion.h"

#include <QApplication>
#include <QBuffer>
#include <QTemporaryDir>
#include <QXmlStreamWriter>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>

using namespace korvex;

namespace {

// Times two ways of producing the same diagnosis XML and prints how many times slower the report
// builder is than a bare stream writer. The main function starts a demo installation in a
// temporary folder, fills one sample report and builds it once outside the timing. That first
// document is parsed into a tree, which the bare benchmark walks, so both sides write the same
// content. The benchmarks take no arguments of their own and read these globals, so main has to
// set them before it runs the benchmarks.
informes::TGestionInforme* builder = nullptr;
TInforme informe;
std::unique_ptr<TArbolXML> arbol;
int32_t paginas = 0;

// The body's line types, each with values that fill its components.
TInforme informeDePrueba()
{
    static const int32_t kTipos[] = {1,  2,  6,  8,  9,  10, 16, 7,  14, 15, 19, 20, 31,
                                     21, 27, 28, 29, 30, 32, 33, 38, 39, 40, 41, 0,  43};
    TInforme i;
    auto c = std::make_shared<TCabeceraInforme>();
    c->setFecha(QStringLiteral("05/03/2024"));
    c->setHora(QStringLiteral("10:22:31"));
    c->setNombreCliente(QStringLiteral("Alvarez Transportes"));
    c->setMatriculaCliente(QStringLiteral("1234-BCD"));
    c->setDistanciaRecorrida(QStringLiteral("182400"));
    c->setModelo(QStringLiteral("H500"));
    i.setCabecera(c);
    auto cuerpo = std::make_shared<TCuerpoInforme>();
    for (int n = 0; n < 300; ++n) {
        auto l = std::make_shared<TLineaInforme>();
        l->setTipo(kTipos[n % std::size(kTipos)]);
        const QString texto = QStringLiteral("Line %1: wheel speed sensor front left, signal implausible").arg(n);
        *l->getValores() = {QStringLiteral("Value %1").arg(n), texto, QStringLiteral("12.5 bar"),
                            QStringLiteral("8.0 bar"), QStringLiteral("14.0 bar")};
        cuerpo->getLineas()->setElemento(l);
    }
    i.setCuerpo(cuerpo);
    auto pie = std::make_shared<TPieInforme>();
    pie->setNombreEmpresa(QStringLiteral("Demo Workshop"));
    pie->setObservaciones(QStringLiteral("Sensor replaced."));
    pie->setHoras(QStringLiteral("1.5"));
    pie->setTasa(QStringLiteral("40"));
    i.setPie(pie);
    return i;
}

// Writes the element and then its children by recursion, depth first. Attributes come straight
// after the start tag because QXmlStreamWriter accepts them only before any content. An element's
// text goes out ahead of its children.
void escribirElemento(QXmlStreamWriter& w, const TElementoXML& e)
{
    w.writeStartElement(e.nombre());
    for (const auto& [nombre, valor] : e.atributos())
        w.writeAttribute(nombre, valor);
    if (!e.texto().isEmpty())
        w.writeCharacters(e.texto());
    for (int i = 0; i < e.numHijos(); ++i)
        escribirElemento(w, e.hijo(i));
    w.writeEndElement();
}

void BM_InformeDiagnosis(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(builder->obtenerInformeDiagnosis(informe, false));
}
BENCHMARK(BM_InformeDiagnosis)->Unit(benchmark::kMillisecond);

void BM_QXmlStreamWriter(benchmark::State& state)
{
    for (auto _ : state) {
        // A new array and buffer for each run, so every document starts empty and the growth of
        // its storage is part of the measured time.
        QByteArray xml;
        QBuffer b(&xml);
        b.open(QIODevice::WriteOnly);
        QXmlStreamWriter w(&b);
        w.writeStartDocument();
        escribirElemento(w, arbol->raiz());
        w.writeEndDocument();
        benchmark::DoNotOptimize(xml);
    }
}
BENCHMARK(BM_QXmlStreamWriter)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin when QApplication is constructed, so this has to come first. A
    // platform already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir carpeta;
    bench::carpetaEjecucion(carpeta.path());
    mkinstall::TOpcionesInstalacion o;
    o.carpetaDatos = QStringLiteral(KORVEX_SOURCE_DIR "/data");
    o.destino = carpeta.path() + "/inst/";
    mkinstall::construirInstalacion(o);
    TInicioConfiguracion inicio;
    inicio.setTrazaSesion(false);
    if (inicio.iniciar(o.destino, 1, false) != 1) {
        std::fprintf(stderr, "the demo installation does not start: %s\n", qPrintable(inicio.error()));
        return 1;
    }
    establecerGfXML(std::make_shared<TgfXML>());
    informes::TGestionInforme gestion(16777215, -16777194, -16777194, -16777194, -16777194);
    // The builder lives on main's stack, so this pointer is good only until main returns, which
    // covers every benchmark run.
    builder = &gestion;
    informe = informeDePrueba();
    const QByteArray documento = builder->obtenerInformeDiagnosis(informe, false);
    // Parsing happens here, once, so the bare benchmark is charged only for walking the tree and
    // writing it.
    arbol = std::make_unique<TArbolXML>(TArbolXML::analizar(documento));
    paginas = arbol->raiz().hijo(QStringLiteral("documento"))->numHijos();

    benchmark::Initialize(&argc, argv);
    bench::InformeTiempos tiempos;
    benchmark::RunSpecifiedBenchmarks(&tiempos);
    benchmark::Shutdown();

    // The names must match the registered functions. The ratio is printed only if both times are
    // positive, which also rules out a division by zero; 8 ms against 2 ms would print 4.00, just
    // within the goal.
    const double escritor = tiempos.tiempo("BM_InformeDiagnosis"), crudo = tiempos.tiempo("BM_QXmlStreamWriter");
    if (escritor > 0 && crudo > 0)
        std::printf("diagnosis report of 300 lines on %d pages: builder and writer / bare QXmlStreamWriter: %.2f "
                    "(goal at most 4; bare %.2f ms, builder %.2f ms)\n",
                    paginas, escritor / crudo, crudo, escritor);
    establecerGfXML(nullptr);
    return 0;
}
