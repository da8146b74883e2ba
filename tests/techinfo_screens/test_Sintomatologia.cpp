// The symptom selection on a started control with the demo installation: the list's order from the
// model, system-type and system trees, the accent-free search, Continue and the bulletin button, and
// names that look like mark-up shown as written.
#include "tests/techinfo_screens/FramesFalsos.h"

#include "techinfo/screens/SINTOMATOLOGIA/Frame_Sintomatologia.h"

#include "common/ControlHost.h"
#include "common/InstalacionPrueba.h"
#include "common/TestSupport.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "foundation/types/Arbol.h"
#include "foundation/types/Nodo.h"
#include "mainwindow/flow/FlujoPantallas.h"
#include "mainwindow/flow/PasosAtras.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "techinfo/data/Sintomatologia.h"
#include "techinfo/data/Unit_SintomatologiaDAO.h"

#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace korvex;

namespace {

// Loads symptom trees into the symptom selection and compares the rows, the selected symptom and
// the state of the buttons. hoja(), grupo() and arbol() build such trees from the inside out: a
// leaf carries a symptom with a short and a full name, a group carries an option and its children.
// abrir() has to run first, since it starts the control and sets v. cargarFrame() then fills the
// list and filas() reads it back; the last test takes its tree from the demo database instead.
TNodoPtr hoja(int32_t id, const QString& nombre, const QString& completo)
{
    auto s = std::make_shared<TSintomatologia>(id, nombre);
    s->setNombreCompleto(completo);
    return std::make_shared<TNodo>(s);
}

// Children are added in the order written, which is the order the row checks rely on. The groups
// share the id -1, so only name and place tell them apart.
TNodoPtr grupo(const QString& nombre, std::initializer_list<TNodoPtr> hijos)
{
    auto n = std::make_shared<TNodo>(std::make_shared<TOpcion>(-1, nombre));
    for (const TNodoPtr& h : hijos)
        n->addChild(h);
    return n;
}

// Hangs the nodes directly under the root the tree already has; an empty list gives a tree with a
// bare root.
std::shared_ptr<TArbol> arbol(std::initializer_list<TNodoPtr> hijos)
{
    auto a = std::make_shared<TArbol>();
    for (const TNodoPtr& h : hijos)
        a->getRoot()->addChild(h);
    return a;
}

class ControlSintomatologia : public ::testing::Test {
protected:
    void SetUp() override { test::carpetaEjecucionPropia(carpeta.path()); }
    void TearDown() override
    {
        // Released before the variable is unset and before the fixture's members, the demo
        // installation among them, are destroyed.
        control.reset();
        qunsetenv("XDG_RUNTIME_DIR");
    }
    TFrame_Sintomatologia* abrir()
    {
        // Registered before the start, so that the frame is known by the time the window is asked
        // for it below.
        registrarFrame_Sintomatologia();
        v = test::arrancarDemo(control, demo.path());
        EXPECT_NE(v, nullptr);
        return v ? v->frameComo<TFrame_Sintomatologia>(fSintomatologia) : nullptr;
    }
    static QStringList filas(const TFrame_Sintomatologia& f)
    {
        QStringList r;
        for (int32_t i = 0; i < f.lista()->countObjetos(); ++i)
            r << f.lista()->getObjeto(f.lista()->FixedRows() + i)->textos.value(0);
        return r;
    }
    // Setting the text is not the search: the button's handler runs it, and the rows are read
    // right after.
    static QStringList buscar(TFrame_Sintomatologia& f, const QString& texto)
    {
        f.editSearch()->setText(texto);
        f.RoundButton_SearchClick();
        return filas(f);
    }
    bool habilitado(const char* boton) const { return v->componenteHabilitado(QLatin1String(boton)); }

    QTemporaryDir carpeta;
    test::InstalacionDemo demo;
    com::IControlLikePtr control;
    TVentanaPrincipal* v = nullptr;
};

} // namespace

TEST_F(ControlSintomatologia, EachLevelListsItsSymptomsInTreeOrderWhateverTheirNames)
{
    TFrame_Sintomatologia* f = abrir();
    ASSERT_NE(f, nullptr);
    // A model tree: a system type with its own symptom and a system; the model's own symptom last in
    // the tree still comes first, the system's last.
    const auto modelo = arbol({grupo("Brakes", {hoja(3, "Alpha", "Brakes, Alpha"),
                                                grupo("ABS", {hoja(4, "Aaa", "ABS, Aaa")})}),
                               hoja(1, "Zeta", "Zeta")});
    struct Caso {
        // Decides how the tree is read: 1 for a model, 2 for a system type, 3 for a system. Level
        // 4 lists nothing even from a filled tree.
        int32_t nivel;
        std::shared_ptr<TArbol> arbol;
        QStringList filas;
    };
    // In the first case Zeta hangs on the root and comes first under its short name, Alpha lies
    // one group down and Aaa two, both under their full names. Nothing is sorted: B stays before A
    // in the level 3 case.
    const Caso casos[] = {
        {1, modelo, {"Zeta", "Brakes, Alpha", "ABS, Aaa"}},
        // A system-type tree: the type's own symptom bare, a system's with its trade name.
        {2, arbol({hoja(5, "Own", "Brakes, Own"), grupo("EBS", {hoja(6, "Lamp", "EBS, Lamp")})}), {"Own", "EBS, Lamp"}},
        {3, arbol({hoja(7, "B", "ABS, B"), hoja(8, "A", "ABS, A")}), {"ABS, B", "ABS, A"}},
        {3, arbol({}), {}},
        {4, modelo, {}},
    };
    for (const Caso& c : casos) {
        // The same frame takes the cases in turn, so rows left from an earlier one would show up.
        // The result is 1 for an empty list too; it does not tell whether rows were found.
        EXPECT_EQ(f->cargarFrame(c.nivel, c.arbol), 1);
        EXPECT_EQ(filas(*f), c.filas) << c.nivel;
        EXPECT_EQ(f->sintomatologias()->numElementos(), c.filas.size());
        EXPECT_EQ(habilitado("RoundButton_Continue"), !c.filas.isEmpty()) << c.nivel;
        // The first row is selected.
        if (!c.filas.isEmpty()) {
            // The outer getObjeto() gives the grid row, the inner one the symptom it holds; it
            // must be the very object of the frame's list, not an equal one.
            EXPECT_EQ(f->lista()->getObjeto(f->lista()->ItemIndex())->getObjeto(), f->sintomatologias()->getElemento(0));
        }
    }
}

TEST_F(ControlSintomatologia, SearchIgnoresCaseAndAccentsAndAnEmptyTextRestoresTheList)
{
    TFrame_Sintomatologia* f = abrir();
    ASSERT_NE(f, nullptr);
    // The first two differ in case and accent within the same word; the last has characters that
    // mark-up would swallow.
    const QStringList todos{"PÉRDIDA de presión", "Perdida de aire", "Presión baja", "Lámpara <b>ABS</b> & \"x\""};
    auto a = std::make_shared<TArbol>();
    // Ids run from 1, so the row at index 2 has id 3.
    for (int i = 0; i < todos.size(); ++i)
        a->getRoot()->addChild(hoja(i + 1, todos[i], todos[i]));
    ASSERT_EQ(f->cargarFrame(3, a), 1);
    EXPECT_EQ(filas(*f), todos);

    struct Caso {
        QString buscado;
        QStringList filas;
    };
    // Matches may lie anywhere in a row: "presión" finds the end of the first and the start of the
    // third. Signs such as "<b>" are compared as plain characters.
    const Caso casos[] = {
        {"perdida", {"PÉRDIDA de presión", "Perdida de aire"}},
        {"PÉRDIDA", {"PÉRDIDA de presión", "Perdida de aire"}},
        {"PERDIDA", {"PÉRDIDA de presión", "Perdida de aire"}},
        {"presión", {"PÉRDIDA de presión", "Presión baja"}},
        {"<b>", {"Lámpara <b>ABS</b> & \"x\""}},
        {"& \"", {"Lámpara <b>ABS</b> & \"x\""}},
        {"xyz", {}},
        {"", todos},
    };
    for (const Caso& c : casos) {
        // The bulletin button is disabled by every selection, a search's own among them.
        v->setComponenteHabilitado(QStringLiteral("RoundButton_ComunicadoTrouble"), true);
        EXPECT_EQ(buscar(*f, c.buscado), c.filas) << c.buscado.toStdString();
        EXPECT_EQ(habilitado("RoundButton_Continue"), !c.filas.isEmpty()) << c.buscado.toStdString();
        // Without a hit nothing is selected, so the button keeps the state set above: "xyz" leaves
        // it enabled, "perdida" disables it.
        EXPECT_EQ(habilitado("RoundButton_ComunicadoTrouble"), c.filas.isEmpty()) << c.buscado.toStdString();
    }
    // The last case searched for an empty text, so all four rows are back and index 2 is "Presión
    // baja".
    f->lista()->setItemIndex(2);
    v->setComponenteHabilitado(QStringLiteral("RoundButton_ComunicadoTrouble"), true);
    f->ListGridSimple_SintomatologiaClick();
    EXPECT_FALSE(habilitado("RoundButton_ComunicadoTrouble"));
    EXPECT_EQ(f->sintomatologiaActual()->getId(), 3);
    // A new load empties the search field.
    f->editSearch()->setText(QStringLiteral("abc"));
    f->cargarFrame(3, a);
    EXPECT_EQ(f->editSearch()->text(), QString());
}

TEST_F(ControlSintomatologia, TheDemoModelTreeReadFromTheDatabase)
{
    TFrame_Sintomatologia* f = abrir();
    ASSERT_NE(f, nullptr);
    auto a = std::make_shared<TArbol>();
    ASSERT_EQ(TSintomatologiaDAO::obtenerSintomatologiaModelo(a->getRoot(), 10101), 1);
    // Shown as the symptom menu entries show it, with the tree of the demo tractor.
    TPasosAtras pasos(TFlujoPantallas::de(*v));
    pasos.completo(SINTOMATOLOGIA, fSintomatologia);
    ASSERT_EQ(f->cargarFrame(1, a), 1);
    pasos.pasos.asignarTeclasFuncion();
    EXPECT_EQ(v->frame_Actual, SINTOMATOLOGIA);
    EXPECT_TRUE(habilitado("RoundButton_Continue"));
    const QStringList r = filas(*f);
    // Only a lower bound, so the demo data may gain symptoms without breaking this test.
    ASSERT_GE(r.size(), 3);
    EXPECT_TRUE(r.contains("Engine cranks but does not start"));
    EXPECT_TRUE(r.contains("ABS, ABS lamp flashes while driving")) << r.join(" | ").toStdString();
    // Written in lower case and without the comma, it matches only the part after the system's
    // prefix, and in this one row.
    EXPECT_EQ(buscar(*f, "abs lamp"), QStringList{"ABS, ABS lamp flashes while driving"});
    QWidget* ventana = f->window();
    QImage imagen(ventana->size(), QImage::Format_ARGB32_Premultiplied);
    ventana->render(&imagen);
    // Kept for viewing; the result of saving is not checked.
    imagen.save(QDir(test::binDir() + "/..").absolutePath() + "/screens/SINTOMATOLOGIA-test.png", "PNG");
}
