// The symbol legend on a started control with the demo installation, opened by the symbols button of
// the wiring-diagram screen: its groups and their order, the symbols by character code, group 8 never
// shown, a group without symbols, the help of a symbol by a double click, and a missing picture.
#include "tests/techinfo_screens/FramesFalsos.h"

#include "techinfo/screens/esquemaelectrico/Frame_EsquemaElectrico.h"
#include "techinfo/screens/simbologia/Frame_Simbologia.h"
#include "screens/selection/system/Frame_SeleccionSistema.h"

#include "common/ControlHost.h"
#include "common/InstalacionPrueba.h"
#include "common/TestSupport.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "controls/lists/Unit_ComboHintsBox.h"
#include "controls/panels/HeaderPanel.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "mainwindow/flow/FlujoPantallas.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "techinfo/Unit_GestionInformacionTecnica.h"
#include "techinfo/data/Simbolos.h"
#include "techinfo/data/Unit_SimbolosDAO.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::com;

namespace {

// Starts a control on the demo installation, loads a wiring diagram, opens the symbol legend with
// a mouse click on the diagram's button, and compares what the legend shows. abrir() has to run
// first: it sets v, which continuar() reads. The static helpers turn the symbol list and the group
// box into plain strings, so that content and order are compared together. After that the tests
// set an index and call the frame's own handler, as a user's choice would.
class ControlSimbologia : public ::testing::Test {
protected:
    void SetUp() override { test::carpetaEjecucionPropia(carpeta.path()); }
    void TearDown() override
    {
        // The control goes while its runtime folder and variable still exist; the fixture's
        // members are destroyed only after TearDown.
        control.reset();
        qunsetenv("XDG_RUNTIME_DIR");
    }
    // The control started, the ABS diagram shown and the symbols button clicked.
    TFrame_Simbologia* abrir()
    {
        v = test::arrancarDemo(control, demo.path());
        EXPECT_NE(v, nullptr);
        // An EXPECT does not leave the function, so null is returned by hand and the ASSERT_NE in
        // each test stops it there.
        if (!v)
            return nullptr;
        auto g = std::dynamic_pointer_cast<infotecnica::TGestionInformacionTecnica>(gestionInformacionTecnica());
        TFlujoPantallas::de(*v).cargarEsquemaElectrico(10101, 3003, g->obtenerConfiguracionSistemaById(3003, 5001, 10101, -1));
        EXPECT_EQ(v->frame_Actual, ESQUEMAELECTRICO);
        // No legend exists before the click, so the frame returned at the end was made by the
        // button.
        EXPECT_EQ(v->frameComo<TFrame_Simbologia>(fSimbologia), nullptr);
        QWidget* simbolos = v->componente(QStringLiteral("RoundButton_Simbolos"));
        EXPECT_TRUE(simbolos && simbolos->isVisible() && simbolos->isEnabled());
        QTest::mouseClick(simbolos, Qt::LeftButton, {}, QPoint(10, 10));
        EXPECT_EQ(v->frame_Actual, SIMBOLOGIA);
        return v->frameComo<TFrame_Simbologia>(fSimbologia);
    }
    Variant llamada(const QString& nombre, std::vector<Variant> args = {})
    {
        return test::llamarControl(control, nombre, std::move(args));
    }
    // One string for each listed symbol in list order, from text 1; a text 2 of "1" adds the mark,
    // which gives "Relay [help]".
    static QStringList nombres(const TFrame_Simbologia& f)
    {
        QStringList r;
        for (int32_t i = 0; i < f.lista()->countObjetos(); ++i) {
            // getObjeto() counts the fixed rows too, countObjetos() does not, hence the offset.
            const auto o = f.lista()->getObjeto(f.lista()->FixedRows() + i);
            r << o->textos.value(1) + (o->textos.value(2) == "1" ? " [help]" : "");
        }
        return r;
    }
    static QStringList grupos(const TFrame_Simbologia& f)
    {
        QStringList r;
        for (int i = 0; i < f.combo()->count(); ++i)
            r << f.combo()->itemText(i);
        return r;
    }
    // Sets the index and then calls the selection handler itself. The ASSERT leaves only this
    // helper: after an unknown name the calling test goes on with the old group.
    static void elegirGrupo(TFrame_Simbologia& f, const QString& nombre)
    {
        const int i = grupos(f).indexOf(nombre);
        ASSERT_GE(i, 0) << nombre.toStdString();
        f.combo()->setItemIndex(i);
        f.ComboBox_GrupoSimbolosSelect();
    }
    // Position counted from 0 without the fixed rows, as the tests pass it to setItemIndex(); -1
    // if the name is not listed. The name is compared without the "[help]" mark.
    static int32_t fila(const TFrame_Simbologia& f, const QString& nombre)
    {
        for (int32_t i = 0; i < f.lista()->countObjetos(); ++i)
            if (f.lista()->getObjeto(f.lista()->FixedRows() + i)->textos.value(1) == nombre)
                return i;
        return -1;
    }
    bool continuar() const { return v->componenteHabilitado(QStringLiteral("RoundButton_Continue")); }

    QTemporaryDir carpeta;
    test::InstalacionDemo demo;
    IControlLikePtr control;
    TVentanaPrincipal* v = nullptr;
};

} // namespace

TEST_F(ControlSimbologia, GroupsAndSymbolsByCharacterCodeWithoutGroup8)
{
    TFrame_Simbologia* f = abrir();
    ASSERT_NE(f, nullptr);
    // The first entry's text is taken from the program's messages, while the other group names
    // come from the demo data.
    const QString todos = TConfiguracion::instancia()->obtenerMensaje(QStringLiteral("Mensaje_Todos"));
    EXPECT_EQ(grupos(*f), (QStringList{todos, "Connections", "Protection and supply", "Switching"}));
    EXPECT_EQ(f->cabeceraSimbolos()->Caption(), todos);
    // Upper-case initials before lower-case ones; the symbol of group 8 is not listed.
    EXPECT_EQ(nombres(*f), (QStringList{"Fuse", "Lamp", "Relay [help]", "ground", "relay contact"}));
    // Pictures run parallel to the listed symbols, so the symbol left out has no picture here
    // either.
    EXPECT_EQ(f->imagenes().size(), 5);
    for (const QImage& i : f->imagenes())
        EXPECT_EQ(i.size(), QSize(200, 100));
    // No row has been clicked yet, and a click on a symbol with a help is what enables Continue.
    EXPECT_FALSE(continuar());
    QWidget* ventana = f->window();
    QImage imagen(ventana->size(), QImage::Format_ARGB32_Premultiplied);
    ventana->render(&imagen);
    // Saved for looking at only; no check depends on the file.
    imagen.save(QDir(test::binDir() + "/..").absolutePath() + "/screens/SIMBOLOGIA-test.png", "PNG");

    elegirGrupo(*f, "Switching");
    EXPECT_EQ(nombres(*f), (QStringList{"Relay [help]", "relay contact"}));
    EXPECT_EQ(f->cabeceraSimbolos()->Caption(), "Switching");
    elegirGrupo(*f, todos);
    EXPECT_EQ(nombres(*f), (QStringList{"Fuse", "Lamp", "Relay [help]", "ground", "relay contact"}));

    // The reads themselves: group 8 is a group of the database, its symbol one of the symbols.
    EXPECT_EQ(TSimbolosDAO::obtenerSimbolos()->numElementos(), 6);
    // Six symbols are read and five listed: the screen drops this one, not the query.
    EXPECT_EQ(TSimbolosDAO::obtenerSimbolosGrupo(8)->numElementos(), 1);
}

TEST_F(ControlSimbologia, AGroupWithoutSymbolsLeavesTheListEmptyAndContinueAsItWas)
{
    TFrame_Simbologia* f = abrir();
    ASSERT_NE(f, nullptr);
    f->lista()->setItemIndex(fila(*f, "Relay"));
    // Continue has to be on before the empty group is chosen; otherwise "left as it was" could not
    // be told from "switched off".
    f->ListGridSimple_SimbolosClick();
    ASSERT_TRUE(continuar());
    elegirGrupo(*f, "Connections");
    EXPECT_EQ(f->lista()->countObjetos(), 0);
    EXPECT_TRUE(continuar());
    // The header keeps the text of the last group that had symbols.
    EXPECT_NE(f->cabeceraSimbolos()->Caption(), "Connections");
}

TEST_F(ControlSimbologia, ADoubleClickOpensTheHelpOfASymbolThatHasOne)
{
    TFrame_Simbologia* f = abrir();
    ASSERT_NE(f, nullptr);
    // Without a help: nothing opens and Continue stays off.
    f->lista()->setItemIndex(fila(*f, "ground"));
    f->ListGridSimple_SimbolosClick();
    EXPECT_FALSE(continuar());
    f->ListGridSimple_SimbolosDblClick();
    EXPECT_EQ(v->frame_Actual, SIMBOLOGIA);
    // With a help: the help screen with the symbol's help.
    f->lista()->setItemIndex(fila(*f, "Relay"));
    f->ListGridSimple_SimbolosClick();
    EXPECT_TRUE(continuar());
    f->ListGridSimple_SimbolosDblClick();
    EXPECT_EQ(v->frame_Actual, AYUDAACCION);
    auto* ayuda = v->frameComo<test::TFrameAyudaGrabador>(fAyuda);
    ASSERT_NE(ayuda, nullptr);
    // The whole list of recorded calls is compared, so a second load of the help would fail too.
    EXPECT_EQ(ayuda->llamadas, QStringList{"cargarFrame(8701, -1)"});
}

TEST_F(ControlSimbologia, AMissingPictureLeavesItsRowListedWithAnEmptyPicture)
{
    // Both files are spoiled before the control starts, so neither picture can have been read
    // intact.
    ASSERT_TRUE(QFile::remove(demo.path() + "Files/techinfo/simbolos/lamp.png"));
    QFile cortada(demo.path() + "Files/techinfo/simbolos/fuse.png");
    ASSERT_TRUE(cortada.open(QIODevice::ReadWrite));
    // Half a PNG still exists and opens but cannot be decoded in full; it has to end like the
    // missing file.
    cortada.resize(cortada.size() / 2);
    cortada.close();
    TFrame_Simbologia* f = abrir();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(nombres(*f), (QStringList{"Fuse", "Lamp", "Relay [help]", "ground", "relay contact"}));
    ASSERT_EQ(f->imagenes().size(), 5);
    // Index 0 is Fuse with the cut file, 1 is Lamp with the removed one, and 2 is Relay, whose
    // picture must not move up.
    EXPECT_TRUE(f->imagenes().at(0).isNull());
    EXPECT_TRUE(f->imagenes().at(1).isNull());
    EXPECT_FALSE(f->imagenes().at(2).isNull());
}
