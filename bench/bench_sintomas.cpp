// The symptom selection's search over 10 000 symptoms, against a baseline in the same run:
// - one search keystroke (upper-casing and accent replacement of every name, the refill of the list with
//   the matching rows and one paint of the screen)
// - filling the same list grid with the same matching rows directly and painting it
// (goal at most 1.5). Prints the ratio at the end.
#include "bench/InformeTiempos.h"

#include "techinfo/screens/SINTOMATOLOGIA/Frame_Sintomatologia.h"

#include "controls/grids/Unit_ListGridSimple.h"
#include "foundation/types/Arbol.h"
#include "foundation/types/Nodo.h"
#include "techinfo/data/Sintomatologia.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace korvex;

namespace {

constexpr int kSintomas = 10000;

struct Sintomas {
    std::unique_ptr<TFrame_Sintomatologia> frame;
    std::shared_ptr<TArbol> arbol = std::make_shared<TArbol>();
    std::vector<TSintomatologiaPtr> coinciden;
    QImage img;

    Sintomas()
    {
        // One name in three holds the searched word, in varying case and accents.
        const QString palabras[] = {QStringLiteral("Pérdida"), QStringLiteral("PERDIDA"), QStringLiteral("perdida")};
        for (int i = 0; i < kSintomas; ++i) {
            const QString nombre = i % 3 == 0 ? QStringLiteral("Sistema %1, %2 de presión en el circuito").arg(i).arg(palabras[i % 9 / 3])
                                              : QStringLiteral("Sistema %1, Testigo encendido en marcha").arg(i);
            auto s = std::make_shared<TSintomatologia>(i + 1, nombre);
            s->setNombreCompleto(nombre);
            arbol->getRoot()->addChild(std::make_shared<TNodo>(s));
            if (i % 3 == 0)
                coinciden.push_back(s);
        }
        frame = std::make_unique<TFrame_Sintomatologia>(nullptr);
        frame->resize(788, 424);
        frame->cargarFrame(3, arbol);
        img = QImage(frame->size(), QImage::Format_ARGB32_Premultiplied);
    }
    void pintar()
    {
        QPainter p(&img);
        frame->render(&p);
    }
};

Sintomas& sintomas()
{
    static Sintomas s;
    return s;
}

void BM_TeclaBusqueda(benchmark::State& state)
{
    Sintomas& s = sintomas();
    bool palabra = true;
    for (auto _ : state) {
        // Alternating texts so every keystroke refills the list.
        s.frame->editSearch()->setText(palabra ? QStringLiteral("perdida") : QStringLiteral("pérdida de"));
        s.frame->RoundButton_SearchClick();
        s.pintar();
        palabra = !palabra;
    }
    state.counters["filas"] = double(s.frame->lista()->countObjetos());
}
BENCHMARK(BM_TeclaBusqueda)->Unit(benchmark::kMillisecond);

void BM_LlenarYPintarFilas(benchmark::State& state)
{
    Sintomas& s = sintomas();
    TListGridSimple* l = s.frame->lista();
    for (auto _ : state) {
        l->borrarObjetos();
        for (const TSintomatologiaPtr& o : s.coinciden) {
            auto fila = std::make_shared<TObjetoGridSimple>(o->getId(), o->getNombreCompleto());
            fila->setObjeto(o);
            l->anadirObjeto(fila, true, -1);
        }
        l->updateObjetos();
        l->setItemIndex(0);
        s.pintar();
    }
    state.counters["filas"] = double(l->countObjetos());
}
BENCHMARK(BM_LlenarYPintarFilas)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::InformeTiempos informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    benchmark::Shutdown();
    const double base = informe.tiempo("BM_LlenarYPintarFilas");
    const double tecla = informe.tiempo("BM_TeclaBusqueda");
    if (base > 0 && tecla > 0)
        std::printf("ratio search keystroke over %d symptoms (normalising, refill, paint) / filling and painting "
                    "the same rows: %.2f (goal <= 1.5)\n",
                    kSintomas, tecla / base);
    std::fflush(stdout);
    sintomas().frame.reset();
    return 0;
}
