// Every vehicle of the demo catalogue, walked level by level down to every diagnosis function and every
// trade name with its action tree, in both demo languages: no step may fail.
#include "ComunicacionFalsa.h"

#include "catalogue/selection/EntornoCatalogo.h"
#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "catalogue/queries/Unit_GrupoModeloDAO.h"
#include "common/InstalacionPrueba.h"
#include "common/SingletonsPrueba.h"
#include "foundation/database/DataModule_BD.h"
#include "foundation/cipher/Unit_Encriptacion.h"

#include <gtest/gtest.h>

using namespace korvex;

namespace {

// Shared set-up of both tests. singletons is declared after modulo, so it is destroyed first,
// while the database module whose address it was given still exists. Keep that order when adding
// members.
class RecorridoDemo : public ::testing::Test {
protected:
    // The walk only reads: it shares the program's demo installation.
    void SetUp() override
    {
        const QString& demo = test::InstalacionDemo::ruta();
        singletons.encriptacion(TEncriptacion::crear(demo));
        modulo.crear_ConexionBD(demo, QStringLiteral("x1Korvex1"));
        singletons.moduloBD(&modulo);
        // The lambda reads idioma at the moment of each call, so a test changes language by
        // assigning the member, with no new set-up. It captures the fixture pointer and must not
        // outlive the fixture, hence the registered action that calls usarSistema() with no
        // argument.
        TEntornoCatalogo::usarSistema([this] { return idioma; });
        singletons.alFinal([] { TEntornoCatalogo::usarSistema(); });
        com = std::make_shared<test::ComunicacionFalsa>();
        singletons.comunicacion(com);
    }

    TDataModule_BD modulo;
    test::SingletonsPrueba singletons;
    std::shared_ptr<test::ComunicacionFalsa> com;
    int32_t idioma = 1;
};

// Counts the descendants of n without n itself: a leaf gives 0, and a root with two children, one
// of which has a child of its own, gives 3. n must not be null.
int32_t contarNodos(const TNodoPtr& n)
{
    int32_t r = 0;
    for (int32_t i = 0; i < n->countChild(); ++i)
        r += 1 + contarNodos(n->getChild(i));
    return r;
}

} // namespace

TEST_F(RecorridoDemo, CadaVehiculoHastaCadaFuncion)
{
    for (int32_t lang : {1, 3}) {
        // Set before the manager is created, so that the whole walk, construction included, runs
        // in this language.
        idioma = lang;
        SCOPED_TRACE(lang);
        TGestionSeleccion gs(10);
        // The counters start again for each language, so the minimums at the end must be met by
        // each language separately.
        int32_t funciones = 0;
        int32_t sistemas = 0;
        int32_t nodos = 0;
        auto tipos = gs.obtenerTiposVehiculos();
        ASSERT_TRUE(tipos);
        for (const auto& et : tipos->entradas()) {
            auto tipo = std::dynamic_pointer_cast<TTipoVehiculo>(et.objeto);
            // The ASSERT macros return from the whole test body, so a failed selection ends the
            // walk instead of going on with a stale selection; the traces tell which language and
            // model it had reached.
            ASSERT_EQ(gs.seleccionarTipoVehiculo(tipo), 1);
            auto marcas = gs.obtenerMarcas(true);
            ASSERT_TRUE(marcas);
            for (const auto& em : marcas->entradas()) {
                auto marca = std::dynamic_pointer_cast<TMarca>(em.objeto);
                ASSERT_EQ(gs.seleccionarMarca(marca), 1);
                auto modelos = gs.obtenerModelos(-1);
                ASSERT_TRUE(modelos);
                ASSERT_GT(modelos->numElementos(), 0) << marca->getNombre().toStdString();
                for (const auto& eo : modelos->entradas()) {
                    auto modelo = std::dynamic_pointer_cast<TModelo>(eo.objeto);
                    SCOPED_TRACE(modelo->getId());
                    ASSERT_EQ(gs.seleccionarModelo(modelo), 1);
                    auto dcs = gs.obtenerDenominacionesComerciales(-1);
                    ASSERT_TRUE(dcs);
                    ASSERT_GT(dcs->numElementos(), 0);
                    auto fs = gs.obtenerFuncionesDiagnosis();
                    ASSERT_TRUE(fs);
                    // A powertrain type may have models with no diagnosis functions, so an empty
                    // list passes there; a null list has already failed above.
                    if (tipo->getId() != TGestionSeleccion::kTipoVehiculoPowertrain) {
                        EXPECT_GT(fs->numElementos(), 0);
                    }
                    // Length of the path with only the model selected. Taken once, it also proves
                    // that each function replaces the previous one in the path: if names piled up,
                    // mid() would return two of them for the second function.
                    const qsizetype nivelModelo = gs.getRuta().size();
                    for (const auto& ef : fs->entradas()) {
                        auto f = std::dynamic_pointer_cast<TFuncionDiagnosis>(ef.objeto);
                        // Only the function is passed in. The manager must work out its trade name
                        // and system by itself, which the next checks confirm.
                        gs.seleccionarFuncDiagnosis(f);
                        const TSeleccion s = gs.obtenerSeleccion();
                        // Compares pointers: the selection must hold the very object taken from
                        // the list, not an equal copy.
                        ASSERT_EQ(s.funcDiagnosisSel, f);
                        ASSERT_TRUE(s.DenComercialSel);
                        ASSERT_TRUE(s.SistemaSel);
                        EXPECT_EQ(s.DenComercialSel->getId(), f->getIdDenComercial());
                        ASSERT_TRUE(f->getAccion()) << f->getNombre().toStdString();
                        EXPECT_EQ(f->getAccion()->getIdSistemaAccion(), f->getId());
                        EXPECT_EQ(gs.getRuta().mid(nivelModelo), QStringLiteral("\\ ") + f->getNombre());
                        EXPECT_TRUE(gs.permitirDiagnosis() || gs.permitirDiagnosisManual());
                        ++funciones;
                    }
                    // Runs after the function loop, so where the model has functions, the first
                    // trade name is chosen while a function is still selected.
                    for (const auto& ed : dcs->entradas()) {
                        auto dc = std::dynamic_pointer_cast<TDenominacionComercial>(ed.objeto);
                        gs.seleccionarDenComercial(dc->getId(), -1);
                        // Selected by id, yet the result must be the same object that the list
                        // obtained earlier holds.
                        ASSERT_EQ(gs.obtenerSeleccion().DenComercialSel, dc);
                        ASSERT_TRUE(gs.obtenerSeleccion().SistemaSel);
                        auto arbol = gs.obtenerAcciones();
                        ASSERT_TRUE(arbol) << dc->getNombre().toStdString();
                        auto agrupado = gs.obtenerAccionesAgrupadas();
                        ASSERT_TRUE(agrupado);
                        // Only the ungrouped tree is counted; the grouped one just has to exist.
                        nodos += contarNodos(arbol->getRoot());
                        ++sistemas;
                    }
                }
            }
        }
        // Loops over empty lists check nothing and would pass, so these minimums make sure that
        // the walk really visited the catalogue.
        EXPECT_GT(funciones, 40);
        EXPECT_GT(sistemas, 40);
        EXPECT_GT(nodos, 100);
    }
}

TEST_F(RecorridoDemo, GruposDeModelosYModuladores)
{
    TGestionSeleccion gs(10);
    EXPECT_EQ(gs.searchIdGrupoModelo(10102), 1);
    // A model that belongs to no group gives -1, while an unknown group id, further down, gives
    // null.
    EXPECT_EQ(gs.searchIdGrupoModelo(10201), -1);
    auto grupo = gs.getGrupoModeloById(1);
    ASSERT_TRUE(grupo);
    EXPECT_EQ(grupo->getIdAyuda(), 501);
    ASSERT_TRUE(grupo->getModelos());
    ASSERT_EQ(grupo->getModelos()->numElementos(), 2);
    // Positions start at 0, so this is the second of the two models, the same one that led to
    // group 1 above.
    EXPECT_EQ(grupo->getModelos()->getElemento<TModelo>(1)->getId(), 10102);
    EXPECT_EQ(gs.getGrupoModeloById(2), nullptr);
    // Group images come back with their folder, the modulator images below as a bare file name;
    // both give an empty string for an id without image.
    EXPECT_EQ(gs.getRutaImagenGrupoModeloById(grupo->getidImagen()), QStringLiteral("Files/groups/h500.png"));
    EXPECT_EQ(gs.getRutaImagenGrupoModeloById(77), QString());
    EXPECT_EQ(gs.obtenerImagenModuladoresFrenos(2), QStringLiteral("modulator_trailer.png"));
    EXPECT_EQ(gs.obtenerImagenModuladoresFrenos(3), QString());
}
