// The service plan of an engine of a model read from an installation built by the installation
// builder: types, intervals, sections, services and technical notes.
#include "FixtureInfoTecnica.h"

#include "techinfo/data/Unit_ServicioDAO.h"

#include <gtest/gtest.h>

using namespace korvex;

namespace {

// Engine-of-model 99301: types 991 (Oil) and 992 (Inspection), interval 995 (Every 500 h) in both, 996
// only in type 991 and unnamed in English; sections 997 and 998 of type 991 interval 995; services 9901
// (twice in section 997; with note 99808 in interval 996), 9902 and 9903 (unnamed in English).
const char* const kFilasPlan = R"SQL(
INSERT INTO TDB105 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07) VALUES
    (99101, 99301, 991, 995, 997, 9901, 0), (99102, 99301, 991, 995, 997, 9901, 99808),
    (99103, 99301, 991, 995, 998, 9902, 0), (99104, 99301, 991, 996, 997, 9901, 99808),
    (99105, 99301, 992, 995, 997, 9903, 0);
INSERT INTO TDB110 (FLD02, FLD03, FLD04) VALUES ('Oil', 1, 991), ('Aceite', 3, 991), ('Inspection', 1, 992);
INSERT INTO TDB111 (FLD02, FLD03, FLD04) VALUES ('Every 500 h', 1, 995), ('Cada 1000 h', 3, 996);
INSERT INTO TDB112 (FLD02, FLD03, FLD04) VALUES ('Engine', 1, 997), ('Cab', 1, 998);
INSERT INTO TDB113 (FLD02, FLD03, FLD04) VALUES ('Change oil', 1, 9901), ('Check belts', 1, 9902), ('Sólo', 3, 9903);
)SQL";

QStringList nombres(const TListaPtr& lista)
{
    QStringList r;
    for (int32_t i = 0; lista && i < lista->numElementos(); ++i) {
        auto o = lista->getElemento<TOpcion>(i);
        r << QString::number(o->getId()) + " " + o->getNombre();
    }
    return r;
}

class PlanServicios : public ::testing::Test {
protected:
    test::FixtureInfoTecnica fixture{QString::fromUtf8(kFilasPlan)};
};

} // namespace

TEST_F(PlanServicios, ListasDelPlan)
{
    EXPECT_TRUE(tipoServicioDAO().existenTiposServicioMotorizacion(99301));
    TListaPtr tipos = tipoServicioDAO().obtenerTiposServicioMotorizacion(99301);
    EXPECT_EQ(nombres(tipos), QStringList({"991 Oil", "992 Inspection"}));
    EXPECT_EQ(tipos->getElemento<TTipoServicio>(0)->getIdMotorizacion(), 99301);

    // The shared interval once per type asked; the one unnamed in English absent.
    TListaPtr intervalos = intervaloDAO().obtenerIntervalosMotorizacion(99301, 991);
    EXPECT_EQ(nombres(intervalos), QStringList({"995 Every 500 h"}));
    EXPECT_EQ(intervalos->getElemento<TIntervalo>(0)->getIdTipoServicio(), 991);
    EXPECT_EQ(nombres(intervaloDAO().obtenerIntervalosMotorizacion(99301, 992)), QStringList({"995 Every 500 h"}));

    TListaPtr secciones = seccionServiciosDAO().obtenerSeccionesServiciosMotorizacion(99301, 991, 995);
    EXPECT_EQ(nombres(secciones), QStringList({"997 Engine", "998 Cab"}));
    EXPECT_EQ(secciones->getElemento<TSeccionServicios>(1)->getIdIntervalo(), 995);

    // A service of two plan rows is listed twice; one unnamed in English is absent.
    EXPECT_EQ(nombres(servicioDAO().obtenerServiciosMotorizacion(99301, 991, 995, 997)),
              QStringList({"9901 Change oil", "9901 Change oil"}));
    EXPECT_EQ(nombres(servicioDAO().obtenerServiciosMotorizacion(99301, 992, 995, 997)), QStringList());

    EXPECT_EQ(servicioDAO().obtenerNotaTecnicaServicio(99301, 991, 995, 998, 9902), 0);
    EXPECT_EQ(servicioDAO().obtenerNotaTecnicaServicio(99301, 991, 995, 998, 9901), 0);
    EXPECT_EQ(servicioDAO().obtenerNotaTecnicaServicio(99301, 991, 996, 997, 9901), 99808);

    auto tipo = tipoServicioDAO().obtenerTipoServicio(991);
    ASSERT_NE(tipo, nullptr);
    EXPECT_EQ(tipo->getNombre(), "Oil");
    EXPECT_EQ(tipoServicioDAO().obtenerTipoServicio(999), nullptr);
}

TEST_F(PlanServicios, MotorSinPlan)
{
    EXPECT_FALSE(tipoServicioDAO().existenTiposServicioMotorizacion(99302));
    for (const TListaPtr& l :
         {tipoServicioDAO().obtenerTiposServicioMotorizacion(99302), intervaloDAO().obtenerIntervalosMotorizacion(99302, 991),
          seccionServiciosDAO().obtenerSeccionesServiciosMotorizacion(99302, 991, 995),
          servicioDAO().obtenerServiciosMotorizacion(99302, 991, 995, 997)}) {
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->numElementos(), 0);
    }
}
