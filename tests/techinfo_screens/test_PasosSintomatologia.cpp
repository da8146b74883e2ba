// The troubleshooting steps screen on a started control with the demo installation: top steps and their
// children by parent id (an orphan never shown), the steps read once per symptom, step texts and titles
// holding mark-up characters shown as written through the viewer's translator, step links with their
// arrow back, symptom links with the back stack, and the components a selection shows.
#include "tests/techinfo_screens/FramesFalsos.h"

#include "techinfo/screens/PASOSSINTOMATOLOGIA/Frame_PasosSintomatologia.h"

#include "common/ControlHost.h"
#include "common/InstalacionPrueba.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "common/TestSupport.h"
#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "mainwindow/flow/FlujoPantallas.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "platform/tms/MiniHtml.h"
#include "foundation/types/ImagenInfo.h"
#include "techinfo/data/Componente.h"
#include "techinfo/data/HipervinculoSintoma.h"
#include "techinfo/data/LineaAyuda.h"
#include "techinfo/data/PasoSintomatologia.h"
#include "techinfo/data/Sintomatologia.h"
#include "techinfo/viewers/ListGrid_DatosTecnicos.h"
#include "techinfo/viewers/Visor_DatosTecnicos.h"

#include <QDir>
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace korvex;

namespace {

// Builds a step for a test list: padre 0 makes it a top step, any other value names the parent by
// id, so paso(12, 11, "A1", "Child") hangs under step 11. The description is set only when lines
// are passed, so a step built without them has no text paragraph and its child rows come from its
// other content alone.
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
    // Going through the same translator as the viewer and back to plain text drops real tags,
    // while characters that were escaped come out as written. Comparing the result with the stored
    // text therefore shows whether the escaping held.
    QTextDocument doc;
    TMiniHtml::prepararDocumento(doc, TMiniHtml::textoRenderer(marcado), -1, QFont(), nullptr);
    return doc.toPlainText();
}

// Fixture in which each test starts its own control on the demo installation, through abrir() for
// a bare screen or abrirSintoma() for one with a symptom's steps loaded. The helpers read the
// grid's rows and call its handlers directly, so no mouse events are needed.
class ControlPasos : public ::testing::Test {
protected:
    void SetUp() override { test::carpetaEjecucionPropia(carpeta.path()); }
    void TearDown() override
    {
        // The control is released here and not left to the member destructors, which run after
        // TearDown: it has to close while XDG_RUNTIME_DIR is still set.
        control.reset();
        qunsetenv("XDG_RUNTIME_DIR");
    }
    TFrame_PasosSintomatologia* abrir()
    {
        // The screen is registered before the start, so that the window can hand it out through
        // frameComo below.
        registrarFrame_PasosSintomatologia();
        v = test::arrancarDemo(control, demo.path());
        // An ASSERT can't be used in a function that returns a value, so a failed start is
        // recorded here and returned as null; callers check the pointer before going on.
        EXPECT_NE(v, nullptr);
        return v ? v->frameComo<TFrame_PasosSintomatologia>(fPasosSintomatologia) : nullptr;
    }
    static QStringList titulos(const TFrame_PasosSintomatologia& f)
    {
        // Rows without a parent are the step titles; the paragraphs under them are skipped. Each
        // entry is FIndiceTab spaces followed by the reference, so a child of a top step reads as
        // five spaces and "12", and a grandchild as ten spaces and "15".
        QStringList r;
        auto* g = f.visor()->ListGrid_DatosTecnicos();
        for (int32_t i = 0; i < g->countObjetos(); ++i)
            if (g->getObjeto(i)->getParent() == nullptr)
                r << QString(g->getObjeto(i)->FIndiceTab, QLatin1Char(' ')) + g->getObjeto(i)->FReference;
        return r;
    }

    // The demo symptom of that id chosen on the symptom list, its steps shown.
    TFrame_PasosSintomatologia* abrirSintoma(int32_t id, const char* nombre, int32_t denComercial = 50003)
    {
        TFrame_PasosSintomatologia* f = abrir();
        if (!f)
            return nullptr;
        // The selection is made before the load because the components listed under a step depend
        // on it. A denComercial of 0 or less leaves the model without a chosen system.
        gestionSeleccion()->seleccionarModelo(10101);
        if (denComercial > 0)
            gestionSeleccion()->seleccionarDenComercial(denComercial, -1);
        auto s = std::make_shared<TSintomatologia>(id, QString::fromUtf8(nombre));
        s->setNombreCompleto(s->getNombre());
        auto fila = std::make_shared<TObjetoGridSimple>(id, s->getNombre());
        // The screen takes the symptom from the object inside the selected row, so the row is
        // filled and handed over before cargarFrame() runs.
        fila->setObjeto(s);
        f->setObjetoSeleccionado(fila);
        v->cambiarFrame(PASOSSINTOMATOLOGIA, f);
        EXPECT_EQ(f->cargarFrame(), 1);
        return f;
    }
    static TObjetoDatosTecnicos* titulo(const TFrame_PasosSintomatologia& f, const QString& referencia)
    {
        // Looks among the titles only and gives null when none has the reference. Tests call it
        // again after each load or click instead of keeping the earlier row.
        auto* g = f.visor()->ListGrid_DatosTecnicos();
        for (int32_t i = 0; i < g->countObjetos(); ++i)
            if (g->getObjeto(i)->getParent() == nullptr && g->getObjeto(i)->FReference == referencia)
                return g->getObjeto(i);
        return nullptr;
    }
    // The step's text paragraph and the target of its link (as the mark-up holds it).
    static std::pair<TObjetoDatosTecnicos*, QString> enlace(const TFrame_PasosSintomatologia& f, const QString& paso,
                                                            int32_t n = 0)
    {
        TObjetoDatosTecnicos* t = titulo(f, paso);
        if (!t || t->objetosHijos().empty())
            return {nullptr, QString()};
        TObjetoDatosTecnicos* texto = t->objetosHijos().front().get();
        // Each round finds the next opening of a link and adds 9, the length of that opening, so
        // desde stands on the first character of the target. For <a href="#5703"> at position 0,
        // desde is 9, the closing quote is at 14 and the 5 characters between are "#5703". The
        // text must hold more than n links, since a search that finds nothing returns -1.
        qsizetype desde = 0;
        for (int32_t i = 0; i <= n; ++i)
            desde = texto->texto().indexOf(QLatin1String("<a href=\""), desde) + 9;
        return {texto, texto->texto().mid(desde, texto->texto().indexOf(QLatin1Char('"'), desde) - desde)};
    }
    // A click on a link, as the grid hands it on: a "#" target scrolls first.
    static void seguir(TFrame_PasosSintomatologia& f, TObjetoDatosTecnicos* fila, const QString& href)
    {
        auto* g = f.visor()->ListGrid_DatosTecnicos();
        if (href.startsWith(QLatin1Char('#')))
            f.visor()->goToReference(href.mid(1));
        // The handler gets the row's own object, component and system, as well as the target with
        // its "#" still on; only goToReference above takes it without.
        g->OnClickHipervinculo(g, fila, fila->FObjeto, 0, fila->FIdComponente, fila->FIdSistema, href);
    }
    static QStringList hijos(const TObjetoDatosTecnicos& t)
    {
        // Each child becomes its paragraph type as a number, a space and its drawn text, so a test
        // can check kind and wording in one string, such as "2 TB-0104 ABS sensor cable routing".
        QStringList r;
        for (const auto& h : t.objetosHijos())
            r << QString::number(h->FTipoParrafo) + QLatin1Char(' ') + dibujado(h->texto());
        return r;
    }

    QTemporaryDir carpeta;
    test::InstalacionDemo demo;
    com::IControlLikePtr control;
    // Not owned here and set anew by each abrir(); it must not be used between control.reset() and
    // the next start.
    TVentanaPrincipal* v = nullptr;
};

} // namespace

TEST_F(ControlPasos, TopStepsThenChildrenByParentAndAnOrphanNeverShown)
{
    TFrame_PasosSintomatologia* f = abrir();
    ASSERT_NE(f, nullptr);
    auto lista = std::make_shared<TLista>();
    // Step 13 names a parent that isn't in the list and step 16 names itself, so neither can be
    // reached from a step with parent 0. Step 15 stands after 14 in the list although its parent
    // is 12, which shows that the order comes from the tree.
    for (const auto& p : {paso(11, 0, "A", "First"), paso(12, 11, "A1", "Child"), paso(13, 99, "X", "Orphan"),
                          paso(14, 0, "B", "Second"), paso(15, 12, "A11", "Grandchild"), paso(16, 16, "S", "Self")})
        lista->setElemento(p);
    // Through the window's loader, as the technical-data screen's procedure link opens it.
    TFlujoPantallas::de(*v).cargarPasosSintomatologia(lista, 4);
    EXPECT_EQ(v->frame_Actual, PASOSSINTOMATOLOGIA);
    EXPECT_EQ(f->tipoPasos(), 4);
    // Depth first: 11, its child 12, that child's child 15, and only then the next top step 14.
    EXPECT_EQ(titulos(*f), (QStringList{"11", "     12", "          15", "14"}));
    EXPECT_EQ(f->tamanoPilaVolver(), 0);
    // The window is drawn to a file for viewing by eye; no check depends on it.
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
    // The steps that were read are stored in the symptom itself, which the next load relies on.
    ASSERT_TRUE(s->getListaPasos());
    EXPECT_GT(f->visor()->ListGrid_DatosTecnicos()->countObjetos(), 0);
    f->resetearFrame();
    ASSERT_EQ(f->cargarFrame(), 1);
    // The second load shows rows again while the counter stays at 1, so they came from the list in
    // the symptom and not from another read.
    EXPECT_EQ(f->lecturas(), 1);
    EXPECT_GT(f->visor()->ListGrid_DatosTecnicos()->countObjetos(), 0);
}

// Needs no control, because the mark-up is built by a static method from the description alone.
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
    // A step target becomes "#" and the id, a symptom target the id, "_" and the name. The name is
    // escaped both in the target and in the shown text: a bare double quote would end the href
    // early. The quotes set around the shown name are not part of it and stay plain.
    EXPECT_EQ(m, "<a href=\"#5703\">Go to C</>  <img src=\"BTNFlechaDown\"></a>"
                 "<a href=\"5704_Lamp &quot;ABS&quot; &lt;b&gt;\">See \"Lamp &quot;ABS&quot; &lt;b&gt;\"</>  "
                 "<img src=\"ImagenHipervinculo\"></a>");

    for (const QString& t : {QStringLiteral("<b>"), QStringLiteral("<img src=\"x\">"), QStringLiteral("&amp;"),
                             QStringLiteral("</>")}) {
        auto a = std::make_shared<TAyuda>(-1);
        a->getLineas()->setElemento(std::make_shared<TLineaAyuda>(0, t));
        const QString marcado = TFrame_PasosSintomatologia::marcadoDescripcion(a);
        EXPECT_TRUE(TMiniHtml::separarMarcado(marcado).etiquetas.empty()) << t.toStdString();
        // The tag check above can't catch an entity, since "&amp;" holds no tag; only the
        // comparison of the drawn text shows that it wasn't turned into "&".
        EXPECT_EQ(dibujado(marcado), t) << t.toStdString();
    }
}

TEST_F(ControlPasos, AStepLinkAddsOneArrowBackToItsTargetAndTheArrowsClickRemovesIt)
{
    TFrame_PasosSintomatologia* f = abrirSintoma(13601, "Pérdida de presión en el circuito");
    ASSERT_NE(f, nullptr);
    // The orphan step 13604 is reached from no top step.
    EXPECT_EQ(titulos(*f), (QStringList{"13601", "13602", "     13603"}));
    const auto [textoA, destinoA] = enlace(*f, "13601");
    const auto [textoB, destinoB] = enlace(*f, "13602");
    ASSERT_TRUE(textoA && textoB);
    EXPECT_EQ(destinoA, "#13603");
    EXPECT_EQ(destinoB, "#13603");
    // Kept as the base for the later comparisons, as the arrow is appended to this same title
    // text.
    const QString antes = titulo(*f, "13603")->texto();
    EXPECT_EQ(antes, "Step B1: Check the air dryer");
    for (int i = 0; i < 3; ++i)
        seguir(*f, textoA, destinoA);
    seguir(*f, textoB, destinoB);
    TObjetoDatosTecnicos* destino = titulo(*f, "13603");
    // Three clicks from 13601 and one from 13602 leave a single arrow, and it points to 13601, the
    // first step that linked here.
    EXPECT_EQ(destino->texto(), antes + "<a href=\"#13601\">  <img src=\"BTNFlechaUP\"></a>");
    // The mark-up names the arrow picture, so the picture must also be in the screen's container;
    // an index below 0 would mean it isn't there.
    EXPECT_GE(f->contenedorImagenes().indice("BTNFlechaUP"), 0);
    // The arrow on the title clicked: the arrow goes, the title stays.
    seguir(*f, destino, "#13601");
    EXPECT_EQ(titulo(*f, "13603")->texto(), antes);
    // Jumps between steps of one symptom are undone by the arrow and put nothing on the back
    // stack.
    EXPECT_EQ(f->tamanoPilaVolver(), 0);
    EXPECT_EQ(f->lecturas(), 1);
}

TEST_F(ControlPasos, SymptomLinksAndBackReturnAlongTheVisitedSymptoms)
{
    TFrame_PasosSintomatologia* f = abrirSintoma(13601, "Pérdida de presión en el circuito");
    ASSERT_NE(f, nullptr);
    // Index 1 takes the second link of step 13601; the first leads to step 13603 of the same
    // symptom.
    const auto [texto, destino] = enlace(*f, "13601", 1);
    ASSERT_TRUE(texto);
    // The name's double quote passes through the target as an entity and shows in the header.
    EXPECT_EQ(destino, "13602_Lamp &quot;STOP&quot; lit while driving");
    seguir(*f, texto, destino);
    const QString cabecera2 = "Step A: Lamp \"STOP\" lit while driving";
    EXPECT_EQ(f->nombreSintomaPaso(), cabecera2);
    EXPECT_EQ(f->findChild<QLabel*>("RoundPanel_CabSintoma")->text(), cabecera2);
    EXPECT_EQ(titulos(*f), QStringList{"13605"});
    EXPECT_EQ(f->lecturas(), 2);
    const auto [texto2, destino2] = enlace(*f, "13605");
    ASSERT_TRUE(texto2);
    seguir(*f, texto2, destino2);
    EXPECT_EQ(f->nombreSintomaPaso(), "Step A: PERDIDA de PRESION al frenar");
    EXPECT_EQ(titulos(*f), QStringList{"13606"});
    // Each entry starts with the step that held the link. The first has nothing after it, as that
    // symptom was opened from the list; the second adds symptom id 13602 and its header, which are
    // needed to load it again on the way back.
    EXPECT_EQ(f->pilaVolver(), (QStringList{"#13601_", "#13605_13602_" + cabecera2}));
    EXPECT_EQ(f->lecturas(), 3);

    // Back through the window: the intermediate symptom read again, then the first from the list it
    // was opened with, scrolled to the step that held the link.
    v->anteriorFrame();
    EXPECT_EQ(v->frame_Actual, PASOSSINTOMATOLOGIA);
    EXPECT_EQ(titulos(*f), QStringList{"13605"});
    EXPECT_EQ(f->nombreSintomaPaso(), cabecera2);
    // Going back to the middle symptom costs a fourth read, because it was reached by a link. The
    // next step back leaves the counter at 4, as the first symptom still holds its steps.
    EXPECT_EQ(f->lecturas(), 4);
    v->anteriorFrame();
    EXPECT_EQ(v->frame_Actual, PASOSSINTOMATOLOGIA);
    EXPECT_EQ(titulos(*f), (QStringList{"13601", "13602", "     13603"}));
    EXPECT_EQ(f->lecturas(), 4);
    EXPECT_EQ(f->nombreSintomaPaso(), "");
    EXPECT_FALSE(f->findChild<QLabel*>("RoundPanel_CabSintoma")->isVisible());
    // Shown closed again, then the linking step opened and brought into view.
    EXPECT_TRUE(titulo(*f, "13601")->nodoAbierto);
    EXPECT_FALSE(titulo(*f, "13602")->nodoAbierto);
    EXPECT_EQ(f->tamanoPilaVolver(), 0);
    // With the stack empty, Back leaves for the symptom list.
    v->anteriorFrame();
    EXPECT_EQ(v->frame_Actual, SINTOMATOLOGIA);
}

TEST_F(ControlPasos, PicturesComponentsBulletinsAndSectionsOfAStep)
{
    struct Caso {
        int32_t denComercial;
        QStringList componentes;
    };
    // With the ABS chosen only its own components; with no system only those with a configuration.
    for (const Caso& c : {Caso{50003, {"A12, ABS control unit"}}, Caso{-1, {"A12, ABS control unit"}}}) {
        SCOPED_TRACE(c.denComercial);
        // The previous round's control is released before abrir() starts another one in the same
        // member.
        control.reset();
        TFrame_PasosSintomatologia* f = abrirSintoma(13601, "Pérdida de presión en el circuito", c.denComercial);
        ASSERT_NE(f, nullptr);
        QStringList nombres;
        // A child row counts as a component's name only when its object is a component and its
        // font is underlined, which leaves the other paragraphs of the step out of the comparison.
        for (const auto& h : titulo(*f, "13602")->objetosHijos())
            if (std::dynamic_pointer_cast<TComponente>(h->FObjeto) && h->FFuente && h->FFuente->fuente.underline())
                nombres << dibujado(h->texto());
        EXPECT_EQ(nombres, c.componentes);
    }
    // The control of the last round is still running, so the checks from here on see the steps as
    // loaded with no system chosen.
    TFrame_PasosSintomatologia* f = v->frameComo<TFrame_PasosSintomatologia>(fPasosSintomatologia);
    const QStringList b = hijos(*titulo(*f, "13602"));
    EXPECT_TRUE(b.contains("2 TB-0104 ABS sensor cable routing")) << b.join('\n').toStdString();
    EXPECT_TRUE(b.contains("0 Configurations: ")) << b.join('\n').toStdString();
    EXPECT_TRUE(std::any_of(b.begin(), b.end(), [](const QString& t) { return t.startsWith("3 "); }));
    const QStringList b1 = hijos(*titulo(*f, "13603"));
    EXPECT_TRUE(b1.contains("0 Wheel speed sensors")) << b1.join('\n').toStdString();
    EXPECT_TRUE(b1.contains("0 Air gap: 0.7 mm at most")) << b1.join('\n').toStdString();
    // Step A's picture, drawn to fit 435 x 381; its click opens the framed picture with its own help.
    TObjetoDatosTecnicos* a = titulo(*f, "13601");
    // Checked first because the next line indexes the second child; the first is the step's text.
    ASSERT_GE(a->objetosHijos().size(), 2u);
    TObjetoDatosTecnicos* imagen = a->objetosHijos()[1].get();
    ASSERT_EQ(imagen->FTipoParrafo, tpImagen);
    ASSERT_FALSE(imagen->FImagen.isNull());
    EXPECT_LE(imagen->FImagen.width(), 435);
    EXPECT_LE(imagen->FImagen.height(), 381);
    auto* g = f->visor()->ListGrid_DatosTecnicos();
    g->OnClickImagen(g, imagen->FObjeto, 0, 0, 0);
    EXPECT_EQ(v->frame_Actual, INFOTROUBLESHOOTING);
    v->anteriorFrame();
    EXPECT_EQ(v->frame_Actual, PASOSSINTOMATOLOGIA);

    // A missing picture and one outside the content folder: their rows stay, without a picture.
    auto conImagenes = paso(21, 0, "P", "Pictures");
    auto imagenes = std::make_shared<TLista>();
    for (const char* ruta : {"techinfo/missing.png", "../../etc/passwd"})
        imagenes->setElemento(std::make_shared<TImagenInfo>(QLatin1String(ruta)));
    conImagenes->setListaImagenes(imagenes);
    auto lista = std::make_shared<TLista>();
    lista->setElemento(conImagenes);
    TFlujoPantallas::de(*v).cargarPasosSintomatologia(lista, 4);
    TObjetoDatosTecnicos* p = titulo(*f, "21");
    ASSERT_TRUE(p);
    ASSERT_EQ(p->objetosHijos().size(), 2u);
    // The rows keep the picture paragraph type even though nothing was loaded, so a picture that
    // can't be shown doesn't remove its place in the step.
    for (const auto& h : p->objetosHijos()) {
        EXPECT_EQ(h->FTipoParrafo, tpImagen);
        EXPECT_TRUE(h->FImagen.isNull());
    }
}

TEST_F(ControlPasos, MarkupCharactersInNamesCodesAndTextsShowAsStored)
{
    TFrame_PasosSintomatologia* f = abrirSintoma(13604, "Noise <b> & \"knock\" at the axle </>");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->findChild<QLabel*>("Panel_Cabecera")->text(), "Noise <b> & \"knock\" at the axle </>");
    TObjetoDatosTecnicos* t = titulo(*f, "13607");
    ASSERT_TRUE(t);
    // The title is built from the step's code and name, here "<i>" and a name ending in "<b>". No
    // tag may be found in it, and the drawn text below must still show both.
    EXPECT_TRUE(TMiniHtml::separarMarcado(t->texto()).etiquetas.empty());
    EXPECT_EQ(dibujado(t->texto()), "Step <i>: Listen to the axle <b>");
    EXPECT_EQ(hijos(*t), QStringList{"0 Listen for a noise <b> & check \"the\" bearing </>"});
}
