// The selection manager on a started installation: the generic selection keeps model 690's own list
// whole, the system types while present systems are shown but none was found, and the readers of id
// lists given an empty list.
#include "ComunicacionFalsa.h"

#include "catalogue/queries/Unit_ConexionDirectaSystemOverviewDAO.h"
#include "catalogue/queries/Unit_DenominacionComercialDAO.h"
#include "catalogue/queries/Unit_FuncionDiagnosisDAO.h"
#include "catalogue/queries/Unit_TipoSistemaDAO.h"
#include "catalogue/selection/EntornoCatalogo.h"
#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "foundation/settings/InicioConfiguracion.h"
#include "foundation/types/DenominacionComercial.h"
#include "foundation/types/TipoSistema.h"

#include "common/InstalacionPrueba.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace korvex;

namespace {

// The demo installation with trade names of the pseudo-models outside the generic type 26: two of system
// 3003 in model 690, one more of that system in model 689 and one of system 3004 in model 709.
const QString& plantillaGenerica()
{
    static std::unique_ptr<test::TempFolder> carpeta; // removed with its contents when the program ends
    static QString ruta;
    if (!carpeta) {
        carpeta = std::make_unique<test::TempFolder>();
        mkinstall::TOpcionesInstalacion o;
        o.carpetaDatos = test::sourceDir() + "/data";
        o.destino = carpeta->path() + "inst";
        o.contenidoAdicional["x1Korvex1"]
            << "INSERT INTO TDB46 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07) VALUES "
               "(50090, 'ABS A', 'ABS-50090', 3003, 690, 0, 0), "
               "(50092, 'ABS B', 'ABS-50092', 3003, 690, 0, 0), "
               "(50091, 'ABS C', 'ABS-50091', 3003, 689, 0, 0), "
               "(50093, 'EBS', 'EBS-50093', 3004, 709, 0, 0);";
        korvex::test::construirInstalacionCompartida(o);
        ruta = carpeta->path() + "inst/";
    }
    return ruta;
}

class SeleccionArrancada : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::copiarCarpeta(plantillaGenerica(), carpeta.path() + "inst/");
        inicio.setTrazaSesion(false);
        ASSERT_EQ(inicio.iniciar(carpeta.path() + "inst/", 1, false), 1) << inicio.error().toStdString();
        TEntornoCatalogo::usarSistema();
        com = std::make_shared<test::ComunicacionFalsa>();
        establecerFComunicacion(com);
        gs = std::make_unique<TGestionSeleccion>(0);
    }
    void TearDown() override
    {
        gs.reset();
        establecerFComunicacion(nullptr);
    }

    test::TempFolder carpeta;
    TInicioConfiguracion inicio;
    std::shared_ptr<test::ComunicacionFalsa> com;
    std::unique_ptr<TGestionSeleccion> gs;
};

QList<int32_t> idsSeleccionGenericaDemo(const TListaPtr& l)
{
    QList<int32_t> r;
    if (l)
        for (const auto& e : l->entradas())
            r << std::dynamic_pointer_cast<TOpcion>(e.objeto)->getId();
    std::sort(r.begin(), r.end());
    return r;
}

} // namespace

TEST_F(SeleccionArrancada, TheGenericSelectionKeepsModel690Whole)
{
    ASSERT_EQ(gs->seleccionarModeloGeneric(690), 1);
    // Both trade names of system 3003 in model 690 stay; 689's trade name of that system is left out, 709's
    // of another system is added. The generic systems themselves (type 26) are not listed.
    EXPECT_EQ(idsSeleccionGenericaDemo(gs->obtenerDenominacionesComerciales(-1)), (QList<int32_t>{50090, 50092, 50093}));
}

TEST_F(SeleccionArrancada, PresentSystemsShownButNoneFoundListEveryType)
{
    ASSERT_EQ(gs->seleccionarModelo(10101), 1);
    gs->setSolicitudSistemasPresentes(1);
    gs->resetearDenComercialesPresentes();
    // System scan first, then the types of an empty id list: every type, by name.
    TListaPtr todos = TTipoSistemaDAO::getTiposSistemas({});
    ASSERT_TRUE(todos);
    ASSERT_GT(todos->numElementos(), 2);
    todos->ordenarOpcionesPorNombre();
    QStringList esperados{TTipoSistemaDAO::getTipoSistemaById(TGestionSeleccion::kTipoSistemaSystemScan)->getNombre()};
    for (const auto& e : todos->entradas())
        esperados << std::dynamic_pointer_cast<TOpcion>(e.objeto)->getNombre();
    auto nombres = [](const TListaPtr& l) {
        QStringList r;
        for (const auto& e : l->entradas())
            r << std::dynamic_pointer_cast<TOpcion>(e.objeto)->getNombre();
        return r;
    };
    EXPECT_EQ(nombres(gs->obtenerTiposSistemas(true)), esperados);
}

// Each reader of an id list given an empty list answers as its statement would: the statements that put
// the list in an IN (...) fail (null); the system types of an empty id list are every type.
TEST_F(SeleccionArrancada, ReadersOfIdListsGivenAnEmptyList)
{
    EXPECT_EQ(TDenominacionComercialDAO::getDenComercialesTiposSistema(10101, {}), nullptr);
    EXPECT_EQ(TDenominacionComercialDAO::getDenComercialesSinTiposSistema(10101, {}), nullptr);
    EXPECT_EQ(TFuncionDiagnosisDAO::getFuncionesDiagnosisDenComerciales(TLista()), nullptr);
    EXPECT_EQ(TConexionDirectaSystemOverviewDAO::getConexionesDirectasSystemOverview(
                  TLista(), 1, [](int32_t) { return TConectorPtr(); }),
              nullptr);
    const TListaPtr tipos = TTipoSistemaDAO::getTiposSistemas({});
    ASSERT_TRUE(tipos);
    EXPECT_EQ(idsSeleccionGenericaDemo(tipos), idsSeleccionGenericaDemo(TTipoSistemaDAO::getTiposSistemas(idsSeleccionGenericaDemo(tipos))));
    // With a list, the readers answer lists.
    EXPECT_TRUE(TDenominacionComercialDAO::getDenComercialesTiposSistema(10101, {25}));
    EXPECT_TRUE(TDenominacionComercialDAO::getDenComercialesSinTiposSistema(10101, {26}));
}
