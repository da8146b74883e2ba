// The demo installation's actions, action types, variants and VIN data: the menus of the demo systems
// read in both demo languages, the VIN database and the VIN decoder's data folder decode demo VINs.
#include "catalogue/selection/EntornoCatalogo.h"
#include "catalogue/vin/Gestion_VINDecoder.h"
#include "catalogue/queries/Unit_AccionDAO.h"
#include "catalogue/queries/Unit_TipoAccionDAO.h"
#include "catalogue/vin/Unit_VINDAO.h"
#include "common/InstalacionPrueba.h"
#include "common/ListasPrueba.h"
#include "common/SingletonsPrueba.h"
#include "foundation/database/DataModule_BD.h"
#include "foundation/cipher/Unit_Encriptacion.h"

#include <QFileInfo>

#include "foundation/utils/Clock.h"

#include <gtest/gtest.h>

using namespace korvex;

namespace {

using test::ids;
using test::nombres;

} // namespace

TEST(AccionesDemo, MenusYVINDeLaInstalacionDeDemostracion)
{
    // The report of the program's one build of the demo installation; the test opens the VIN data on a
    // copy of its own.
    const mkinstall::TInformeInstalacion& informe = test::InstalacionDemo::plantilla().informe;
    test::InstalacionDemo demo;
    const QString destino = demo.path();
    EXPECT_TRUE(informe.ficheros.contains(QLatin1String(TVINDAO::kNombreBDVIN)));
    EXPECT_TRUE(informe.ficheros.contains(QStringLiteral("VinPOWER/models.txt")));
    EXPECT_GT(informe.filasReferencia.value(QStringLiteral("x1Korvex1")).value(QStringLiteral("TDB14")), 0);
    EXPECT_GT(informe.filasReferencia.value(QStringLiteral("x1KorvexNafta1")).value(QStringLiteral("TDB01")),
              0);

    TDataModule_BD modulo;
    test::SingletonsPrueba singletons;
    singletons.encriptacion(TEncriptacion::crear(destino));
    modulo.crear_ConexionBD(destino, QStringLiteral("x1Korvex1"));
    singletons.moduloBD(&modulo);
    int32_t idioma = 1;
    TEntornoCatalogo::usarSistema([&idioma] { return idioma; });
    singletons.alFinal([] { TEntornoCatalogo::instancia() = TEntornoCatalogo{}; });

    // Every action type of every demo system is named, 16 first when the system has it; every
    // top-level action of each type is named and in upper case.
    TAccionDAO dao(10);
    for (int32_t lang : {1, 3}) {
        idioma = lang;
        SCOPED_TRACE(lang);
        for (int32_t ref : {1221, 1408, 1418, 1425, 1446, 1512, 1100, 1101, 1102}) {
            SCOPED_TRACE(ref);
            auto tipos = TTipoAccionDAO::getTiposAccionSistema(ref);
            ASSERT_TRUE(tipos);
            ASSERT_GT(tipos->numElementos(), 0);
            int32_t acciones = 0;
            for (int32_t t = 0; t < tipos->numElementos(); ++t) {
                auto tipo = tipos->getElemento<TTipoAccion>(t);
                EXPECT_FALSE(tipo->getNombre().isEmpty());
                auto lista = dao.searchAccion(ref, tipo->getId(), -1, -1);
                ASSERT_TRUE(lista);
                for (const QString& n : nombres(lista)) {
                    EXPECT_FALSE(n.isEmpty());
                    EXPECT_EQ(n, n.toUpper());
                }
                acciones += lista->numElementos();
            }
            EXPECT_GT(acciones, 0);
            EXPECT_TRUE(dao.searchAccionDiagnosis(ref, -1, -1));
        }
    }
    idioma = 1;
    EXPECT_EQ(ids(TTipoAccionDAO::getTiposAccionSistema(1221)), (QList<int32_t>{16, 5, 2, 8, 10, 22}));
    // The factory-only type is not offered.
    EXPECT_EQ(ids(TTipoAccionDAO::getTiposAccionSistema(1446)), (QList<int32_t>{5, 2}));

    // Engine control: the injector test only with content variant 4; the modulator test of the ABS only
    // with variant 7; master mode under project 10.
    EXPECT_EQ(nombres(dao.searchAccion(1221, 8, -1, -1)), (QStringList{"FAN TEST", "INJECTOR TEST"}));
    EXPECT_EQ(nombres(dao.searchAccion(1221, 8, 5, 2)), (QStringList{"FAN TEST"}));
    EXPECT_EQ(nombres(dao.searchAccion(1221, 8, 4, 2)), (QStringList{"FAN TEST", "INJECTOR TEST"}));
    EXPECT_EQ(dao.searchAccionDiagnosisTipo8(1221, 4, 2, 3)->getIdSistemaAccion(), 1001);
    EXPECT_EQ(nombres(dao.searchAccion(1418, 8, 6, -1)), QStringList());
    EXPECT_EQ(nombres(dao.searchAccion(1418, 8, 7, -1)), (QStringList{"MODULATOR TEST"}));
    // The ABS's live-values type (final: its menu entry starts the first function) with the variant the
    // ABS reports at its connection.
    EXPECT_EQ(nombres(dao.searchAccion(1418, 5, 6, -1)), (QStringList{"ABS LIVE VALUES", "BRAKE VALUES"}));
    auto ajustes = dao.searchAccion(1221, 10, 5, -1);
    ASSERT_TRUE(ajustes);
    ASSERT_EQ(ajustes->numElementos(), 1);
    EXPECT_TRUE(ajustes->getElemento<TAccion>(0)->getModoMaestro());
    EXPECT_FALSE(TAccionDAO(11).searchAccion(1221, 10, -1, -1)->getElemento<TAccion>(0)->getModoMaestro());
    // Children of the engine values group, in Spanish.
    idioma = 3;
    auto valores = dao.searchSubAccion(1004, 20, -1, -1);
    ASSERT_TRUE(valores);
    EXPECT_EQ(nombres(valores),
              (QStringList{"RÉGIMEN DEL MOTOR", "TEMPERATURA DEL REFRIGERANTE", "PRESIÓN DE ACEITE"}));
    EXPECT_EQ(dao.getAccionByIdAccionSistema(1503)->getNombre(),
              QStringLiteral("VALORES DE FRENOS DEL REMOLQUE"));
    idioma = 1;
    EXPECT_EQ(dao.getSistemaPresente(QStringLiteral("128"), QStringLiteral("J1708")), QStringLiteral("1100"));
    EXPECT_EQ(dao.searchIdAccionesGrupoPresentes(1221, {110, 651}),
              (TIntArray{31})); // 110 belongs to a parent group
    EXPECT_EQ(dao.searchIdAccionesSystemDisplayPresentes(1446, {520}), (TIntArray{80}));

    // VIN: the local decoding from the VIN database, and the decoder on the installation's data folder;
    // both read the model year of the same VIN alike.
    ScopedClock reloj(std::make_shared<ManualClock>(0, QDateTime(QDate(2026, 12, 17), QTime(9, 0))));
    ASSERT_TRUE(TVINDAO::abrirBDVIN(modulo, destino));
    EXPECT_EQ(TVINDAO::obtenerSeleccionLigth(QStringLiteral("WBMT42AB8G0011223")),
              QStringLiteral("Brennmark [2016]"));
    EXPECT_EQ(TVINDAO::obtenerSeleccionLigth(QStringLiteral("1XKAD49X0E5123456")),
              QStringLiteral("Cumberland Trucks [2014]"));
    TGestion_VINDecoder* decoder = iniciarGestionVINDecoder(true, destino);
    ASSERT_TRUE(decoder);
    EXPECT_EQ(decoder->obtenerSeleccion(QStringLiteral("WBMT42AB8G0011223")),
              QStringLiteral("Brennmark Titan 4x2, engine:MX-13"));
    EXPECT_EQ(decoder->getYearVIN(), QStringLiteral("2016"));
    establecerGestionVINDecoder(nullptr);
}
