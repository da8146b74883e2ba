// The troubleshooting steps screen on a started control with the demo installation: top steps and their
// children by parent id (an orphan never shown), the steps read once per symptom, and step texts and
// titles holding mark-up characters shown as written through the viewer's translator.
#include "tests/techinfo_screens/FramesFalsos.h"

#include "techinfo/screens/PASOSSINTOMATOLOGIA/Frame_PasosSintomatologia.h"

#include "common/ControlHost.h"
#include "common/InstalacionPrueba.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "common/TestSupport.h"
#include "mainwindow/flow/FlujoPantallas.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "platform/tms/MiniHtml.h"
#include "techinfo/data/HipervinculoSintoma.h"
#include "techinfo/data/LineaAyuda.h"
#include "techinfo/data/PasoSintomatologia.h"
#include "techinfo/data/Sintomatologia.h"
#include "techinfo/viewers/ListGrid_DatosTecnicos.h"
#include "techinfo/viewers/Visor_DatosTecnicos.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace korvex;

namespace {

std::shared_ptr<TPasoSintomatologia> paso(int32_t id, int32_t padre, const QString& codigo, const QString& nombre,
                                          std::initializer_list<TLineaAyudaPtr> lineas = {})
{
    auto p = std::make_shared<TPasoSintomatologia>(id, nombre);
    p->setCodigo(codigo);
    p->setIdPasoPadre(padre);
    if (lineas.size() > 0) {
        auto d = std::make_shared<TAyuda>(-1);
        for (const auto& l : lineas)
            d->getLineas()->setElemento(l);
        p->setDescripcion(d);
    }
    return p;
}

// What the viewer draws of a mark-up text: its plain text after the translator.
QString dibujado(const QString& marcado)
{
    QTextDocument doc;
    TMiniHtml::prepararDocumento(doc, TMiniHtml::textoRenderer(marcado), -1, QFont(), nullptr);
    return doc.toPlainText();
}

class ControlPasos : public ::testing::Test {
protected:
    void SetUp() override { test::carpetaEjecucionPropia(carpeta.path()); }
    void TearDown() override
    {
        control.reset();
        qunsetenv("XDG_RUNTIME_DIR");
    }
    TFrame_PasosSintomatologia* abrir()
    {
        registrarFrame_PasosSintomatologia();
        v = test::arrancarDemo(control, demo.path());
        EXPECT_NE(v, nullptr);
        return v ? v->frameComo<TFrame_PasosSintomatologia>(fPasosSintomatologia) : nullptr;
    }
    static QStringList titulos(const TFrame_PasosSintomatologia& f)
    {
        QStringList r;
        auto* g = f.visor()->ListGrid_DatosTecnicos();
        for (int32_t i = 0; i < g->countObjetos(); ++i)
            if (g->getObjeto(i)->getParent() == nullptr)
                r << QString(g->getObjeto(i)->FIndiceTab, QLatin1Char(' ')) + g->getObjeto(i)->FReference;
        return r;
    }

    QTemporaryDir carpeta;
    test::InstalacionDemo demo;
    com::IControlLikePtr control;
    TVentanaPrincipal* v = nullptr;
};

} // namespace

TEST_F(ControlPasos, TopStepsThenChildrenByParentAndAnOrphanNeverShown)
{
    TFrame_PasosSintomatologia* f = abrir();
    ASSERT_NE(f, nullptr);
    auto lista = std::make_shared<TLista>();
    for (const auto& p : {paso(11, 0, "A", "First"), paso(12, 11, "A1", "Child"), paso(13, 99, "X", "Orphan"),
                          paso(14, 0, "B", "Second"), paso(15, 12, "A11", "Grandchild"), paso(16, 16, "S", "Self")})
        lista->setElemento(p);
    // Through the window's loader, as the technical-data screen's procedure link opens it.
    TFlujoPantallas::de(*v).cargarPasosSintomatologia(lista, 4);
    EXPECT_EQ(v->frame_Actual, PASOSSINTOMATOLOGIA);
    EXPECT_EQ(f->tipoPasos(), 4);
    EXPECT_EQ(titulos(*f), (QStringList{"11", "     12", "          15", "14"}));
    EXPECT_EQ(f->tamanoPilaVolver(), 0);
    QWidget* ventana = f->window();
    QImage imagen(ventana->size(), QImage::Format_ARGB32_Premultiplied);
    ventana->render(&imagen);
    imagen.save(QDir(test::binDir() + "/..").absolutePath() + "/screens/PASOSSINTOMATOLOGIA-test.png", "PNG");
}

TEST_F(ControlPasos, TheChosenSymptomsStepsAreReadOnceAndKeptInTheSymptom)
{
    TFrame_PasosSintomatologia* f = abrir();
    ASSERT_NE(f, nullptr);
    auto s = std::make_shared<TSintomatologia>(5702, QStringLiteral("Engine cranks but does not start"));
    s->setNombreCompleto(s->getNombre());
    auto fila = std::make_shared<TObjetoGridSimple>(5702, s->getNombre());
    fila->setObjeto(s);
    f->setObjetoSeleccionado(fila);
    ASSERT_EQ(f->cargarFrame(), 1);
    EXPECT_EQ(f->tipoPasos(), 1);
    EXPECT_EQ(f->lecturas(), 1);
    EXPECT_EQ(f->nombreSintomaSel(), "Engine cranks but does not start");
    ASSERT_TRUE(s->getListaPasos());
    EXPECT_GT(f->visor()->ListGrid_DatosTecnicos()->countObjetos(), 0);
    f->resetearFrame();
    ASSERT_EQ(f->cargarFrame(), 1);
    EXPECT_EQ(f->lecturas(), 1);
    EXPECT_GT(f->visor()->ListGrid_DatosTecnicos()->countObjetos(), 0);
}

TEST(MarcadoPasos, LinkFormsAndMarkupCharactersShownAsWritten)
{
    auto enlacePaso = std::make_shared<TLineaAyuda>(0, QStringLiteral("Go to"));
    auto hp = std::make_shared<THipervinculoSintoma>();
    hp->setIdPasoDestino(5703);
    hp->setCodigoPasoDestino(QStringLiteral("C"));
    enlacePaso->setHipervinculoSintoma(hp);
    auto enlaceSintoma = std::make_shared<TLineaAyuda>(0, QStringLiteral("See"));
    auto hs = std::make_shared<THipervinculoSintoma>();
    hs->setIdSintomatologiaDestino(5704);
    hs->setNombreSintomatologiaDestino(QStringLiteral("Lamp \"ABS\" <b>"));
    enlaceSintoma->setHipervinculoSintoma(hs);
    auto d = std::make_shared<TAyuda>(-1);
    d->getLineas()->setElemento(enlacePaso);
    d->getLineas()->setElemento(enlaceSintoma);
    const QString m = TFrame_PasosSintomatologia::marcadoDescripcion(d);
    EXPECT_EQ(m, "<a href=\"#5703\">Go to C</>  <img src=\"BTNFlechaDown\"></a>"
                 "<a href=\"5704_Lamp &quot;ABS&quot; &lt;b&gt;\">See \"Lamp &quot;ABS&quot; &lt;b&gt;\"</>  "
                 "<img src=\"ImagenHipervinculo\"></a>");

    for (const QString& t : {QStringLiteral("<b>"), QStringLiteral("<img src=\"x\">"), QStringLiteral("&amp;"),
                             QStringLiteral("</>")}) {
        auto a = std::make_shared<TAyuda>(-1);
        a->getLineas()->setElemento(std::make_shared<TLineaAyuda>(0, t));
        const QString marcado = TFrame_PasosSintomatologia::marcadoDescripcion(a);
        EXPECT_TRUE(TMiniHtml::separarMarcado(marcado).etiquetas.empty()) << t.toStdString();
        EXPECT_EQ(dibujado(marcado), t) << t.toStdString();
    }
}
