// The selection manager on the demo installation: level by level from the vehicle type down, the route,
// what each step clears, the copy of the record, the connection rules, the permissions and favourites.
#include "ComunicacionFalsa.h"
#include "common/ImpresionQt.h"

#include "catalogue/selection/EntornoCatalogo.h"
#include "catalogue/queries/FamiliaVCI.h"
#include "catalogue/queries/Unit_AccionDAO.h"
#include "catalogue/queries/Unit_FuncionDiagnosisDAO.h"
#include "catalogue/queries/Unit_ConexionDirectaSystemOverviewDAO.h"
#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "common/InstalacionPrueba.h"
#include "common/ListasPrueba.h"
#include "common/SingletonsPrueba.h"
#include "foundation/database/DataModule_BD.h"
#include "foundation/types/Favorito.h"
#include "foundation/cipher/Unit_Encriptacion.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace korvex;

namespace {

using test::nombres;

TConexionPtr conexion(int32_t id, const QString& codMux, const QString& codDirecta, int32_t idConector)
{
    auto c = std::make_shared<TConexion>(id);
    c->setCodMux(codMux);
    if (idConector != 0) {
        auto d = std::make_shared<TConexionDirecta>(id * 10);
        d->setCodMux(codDirecta);
        d->setConector(std::make_shared<TConector>(idConector, QStringLiteral("C%1").arg(idConector)));
        c->setConexionDirecta(d);
    }
    return c;
}

class SeleccionDemo : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests write the user database: each works on its own copy of the demo installation.
        singletons.encriptacion(TEncriptacion::crear(demo.path()));
        modulo.crear_ConexionBD(demo.path(), QStringLiteral("x1Korvex1"));
        ASSERT_EQ(modulo.crear_ConexionBDMant(demo.path(), QStringLiteral("x2Korvex")), 0);
        singletons.moduloBD(&modulo);
        TEntornoCatalogo::usarSistema([] { return 1; });
        singletons.alFinal([] { TEntornoCatalogo::usarSistema(); });
        com = std::make_shared<test::ComunicacionFalsa>();
        singletons.comunicacion(com);
        gs = std::make_unique<TGestionSeleccion>(0);
        gs->fuentes().mensaje = [](const QString& clave) {
            return QStringLiteral("<") + clave + QStringLiteral(">");
        };
        gs->fuentes().conexionesDenComercial = [this](int32_t id) { return conexiones.value(id); };
    }
    void TearDown() override
    {
        gs.reset();
    }
    // Marks the communication's current action so that a step that forgets it shows.
    void marcarAccion() { com->setAccion(std::make_shared<TAccion>(1, QStringLiteral("old"))); }

    test::InstalacionDemo demo;
    TDataModule_BD modulo;
    test::SingletonsPrueba singletons;
    std::shared_ptr<test::ComunicacionFalsa> com;
    std::unique_ptr<TGestionSeleccion> gs;
    QMap<int32_t, TListaPtr> conexiones;
};

} // namespace

TEST_F(SeleccionDemo, AlCrearNoHayNadaSeleccionado)
{
    const TSeleccion s = gs->obtenerSeleccion();
    EXPECT_FALSE(s.TipoVehiculoSel || s.AgrupacionSel || s.VINSel || s.MarcaSel || s.ModeloSel ||
                 s.ConectorModelo || s.DenComercialSel || s.SistemaSel || s.funcDiagnosisSel ||
                 s.Conexiones || s.ConectorConexion);
    ASSERT_TRUE(s.paramConexion);
    EXPECT_TRUE(s.paramConexion->isEmpty());
    EXPECT_EQ(s.IdFabricante, -1);
    EXPECT_FALSE(s.esMP);
    EXPECT_EQ(gs->getRuta(), QString());
    EXPECT_EQ(gs->obtenerModelos(-1), nullptr);
    EXPECT_EQ(gs->obtenerFuncionesDiagnosis(), nullptr);
    for (bool p : {gs->permitirConexiones(), gs->permitirConectar(), gs->permitirDiagnosis(),
                   gs->permitirDiagnosisManual(), gs->permitirInfo(), gs->esSistemaDeDeteccion()})
        EXPECT_FALSE(p);
}

TEST_F(SeleccionDemo, ArranqueConElProyectoDeLaPlantilla)
{
    TGestionSeleccion* g = iniciarGestionSeleccion(10);
    ASSERT_TRUE(g);
    EXPECT_EQ(gestionSeleccion(), g);
    EXPECT_EQ(g->getProyectoSetup(), 10);
    ASSERT_TRUE(accionDAO()); // the one action reader, shared with the communication roads
    EXPECT_EQ(accionDAO()->getProyectoSetup(), 10);
    establecerGestionSeleccion(nullptr);
    EXPECT_EQ(gestionSeleccion(), nullptr);
}

TEST_F(SeleccionDemo, NivelPorNivelConRutaYNivelesInferioresBorrados)
{
    marcarAccion();
    ASSERT_EQ(gs->seleccionarTipoVehiculo(1), 1);
    EXPECT_EQ(com->getAccion(), nullptr);
    EXPECT_EQ(gs->getRuta(), QStringLiteral("\\ Trucks"));
    EXPECT_EQ(nombres(gs->obtenerMarcas(false)), (QStringList{"Brennmark", "Halvorsen", "Oakridge Motors"}));

    ASSERT_EQ(gs->seleccionarMarca(101), 1);
    EXPECT_EQ(gs->getRuta(), QStringLiteral("\\ Trucks\\ Halvorsen"));
    EXPECT_EQ(gs->obtenerModelos(-1), gs->obtenerModelos(-1)); // the manager's own list
    EXPECT_EQ(gs->obtenerModelos(-1)->numElementos(), 24);
    auto lSerie = gs->obtenerModelos(1012);
    EXPECT_NE(lSerie, gs->obtenerModelos(-1));
    EXPECT_EQ(nombres(lSerie), (QStringList{"L300"}));
    EXPECT_EQ(gs->obtenerModelos(999)->numElementos(), 0);
    EXPECT_EQ(nombres(gs->obtenerFamiliaModelos()), (QStringList{"<Mensaje_Todos>", "H-Series", "L-Series", "M-Series",
                                                                  "R-Series", "Vocational", "X-Series"}));

    ASSERT_EQ(gs->seleccionarModelo(10101), 1);
    // A model read by id carries no type text.
    const QString modelo = QStringLiteral("\\ H500 [ 2010 - 2016 ], engine: D13");
    EXPECT_EQ(gs->getRuta(), QStringLiteral("\\ Trucks\\ Halvorsen") + modelo);
    auto dcs = gs->obtenerDenominacionesComerciales(-1);
    ASSERT_TRUE(dcs);
    EXPECT_EQ(dcs, gs->obtenerDenominacionesComerciales(-1));
    QStringList esperadas = nombres(dcs);
    QStringList ordenadas = esperadas;
    std::sort(ordenadas.begin(), ordenadas.end());
    EXPECT_EQ(esperadas, ordenadas);
    EXPECT_EQ(esperadas.size(), 6);
    EXPECT_EQ(nombres(gs->obtenerDenominacionesComerciales(3)), (QStringList{"ABS, ABS"}));
    EXPECT_EQ(nombres(gs->obtenerTiposSistemas(true)).first(), QStringLiteral("<Mensaje_Todos>"));
    EXPECT_FALSE(nombres(gs->obtenerTiposSistemas(true)).contains(QStringLiteral("Generic")));
    EXPECT_EQ(nombres(gs->obtenerTiposSistemas(false)).last(), QStringLiteral("Generic"));

    marcarAccion();
    gs->seleccionarDenComercial(50003, -1);
    EXPECT_EQ(com->getAccion(), nullptr);
    EXPECT_EQ(gs->getRuta(),
              QStringLiteral("\\ Trucks\\ Halvorsen") + modelo + QStringLiteral("\\ ABS, ABS"));
    TSeleccion s = gs->obtenerSeleccion();
    ASSERT_TRUE(s.DenComercialSel && s.SistemaSel);
    EXPECT_EQ(s.DenComercialSel->getId(), 50003);
    EXPECT_EQ(s.SistemaSel->getId(), 3003);
    EXPECT_EQ(s.IdFabricante, -1);
    QString a, t, m, mo, si;
    gs->getRuta(a, t, m, mo, si);
    EXPECT_EQ(QStringList({a, t, m, mo, si}),
              (QStringList{"", "\\ Trucks", "\\ Halvorsen", modelo, "\\ ABS, ABS"}));
    EXPECT_EQ(gs->getRutaDesdeMarca(),
              QStringLiteral("\\ Halvorsen") + modelo + QStringLiteral("\\ ABS, ABS"));
    EXPECT_EQ(gs->getRutaHastaModelo(), QStringLiteral("\\ Trucks\\ Halvorsen"));

    // The copy is independent; what it reaches is the manager's own.
    s.MarcaSel.reset();
    s.IdFabricante = 9;
    EXPECT_TRUE(gs->obtenerSeleccion().MarcaSel);
    EXPECT_EQ(gs->obtenerSeleccion().IdFabricante, -1);
    EXPECT_EQ(s.paramConexion, gs->obtenerSeleccion().paramConexion);

    // Another make clears the model and everything below it.
    gs->seleccionarConexion(QStringLiteral("M1\nM2\n"));
    EXPECT_EQ(*gs->obtenerSeleccion().paramConexion, (QStringList{"M1", "M2"}));
    marcarAccion();
    ASSERT_EQ(gs->seleccionarMarca(102), 1);
    EXPECT_EQ(com->getAccion(), nullptr);
    EXPECT_EQ(gs->getRuta(), QStringLiteral("\\ Trucks\\ Brennmark"));
    s = gs->obtenerSeleccion();
    EXPECT_TRUE(s.TipoVehiculoSel && s.MarcaSel);
    EXPECT_FALSE(s.ModeloSel || s.DenComercialSel || s.SistemaSel || s.funcDiagnosisSel || s.Conexiones);
    EXPECT_TRUE(s.paramConexion->isEmpty());

    // A vehicle type that does not exist: -1, every lower level empty, the VIN too.
    auto vin = std::make_shared<TVIN>(0, QString());
    vin->setVIN(QStringLiteral("WBM1234567890123"));
    gs->seleccionarVIN(vin);
    EXPECT_EQ(vin->getMarca(), nullptr); // 16 characters: no make
    EXPECT_EQ(gs->seleccionarTipoVehiculo(99), -1);
    s = gs->obtenerSeleccion();
    EXPECT_FALSE(s.TipoVehiculoSel || s.VINSel || s.MarcaSel || s.ModeloSel);
    EXPECT_EQ(gs->getRuta(), QString());
    EXPECT_EQ(gs->obtenerMarcas(false), nullptr);
}

TEST_F(SeleccionDemo, ATypeMissingFromTheModelsTradeNamesIsLookedUpOnlyWhereTheListIsNotTheModelsWholeRead)
{
    int32_t lecturasVSS = 0;
    modulo.setObservadorSentencias([&](TDataModule_BD::TBaseDatos, const QString& sql, const TParametrosBD&) {
        lecturasVSS += sql.contains(QStringLiteral("TDB28.FLD06 = 27"));
    });
    ASSERT_EQ(gs->seleccionarTipoVehiculo(1), 1);
    // A model with a vehicle-system-scan trade name: found in the model's list.
    ASSERT_EQ(gs->seleccionarModelo(10101), 1);
    EXPECT_TRUE(gs->seleccionarVehicleSystemScan());
    ASSERT_TRUE(gs->obtenerSeleccion().DenComercialSel);
    ASSERT_TRUE(gs->obtenerSeleccion().DenComercialSel->getSistema());
    EXPECT_EQ(gs->obtenerSeleccion().DenComercialSel->getSistema()->getIdTipoSistema(),
              TGestionSeleccion::kTipoSistemaVehicleSystemScan);
    // A model without one: its list, read whole, answers without a read of its own.
    ASSERT_EQ(gs->seleccionarModelo(123), 1);
    EXPECT_FALSE(gs->seleccionarVehicleSystemScan());
    EXPECT_FALSE(gs->obtenerSeleccion().DenComercialSel);
    EXPECT_EQ(lecturasVSS, 0);
    // The generic selection's list gathers other models' trade names: the model is read for the type.
    gs->seleccionarModeloGeneric(689);
    gs->seleccionarVehicleSystemScan();
    EXPECT_EQ(lecturasVSS, 1);
    modulo.setObservadorSentencias({});
}

TEST_F(SeleccionDemo, VINAntesYDespuesDelModelo)
{
    gs->seleccionarTipoVehiculo(1);
    auto vin = std::make_shared<TVIN>(0, QStringLiteral("Titan 4x2 2016"));
    vin->setVIN(QStringLiteral("WBM12345678901234"));
    gs->seleccionarVIN(vin);
    ASSERT_TRUE(vin->getMarca());
    EXPECT_EQ(vin->getMarca()->getNombre(), QStringLiteral("Brennmark"));
    EXPECT_EQ(gs->getRuta(), QStringLiteral("\\ Trucks\\ WBM12345678901234 - Titan 4x2 2016"));

    gs->seleccionarMarca(102);
    gs->seleccionarModelo(10201);
    gs->seleccionarDenComercial(50025, -1);
    gs->seleccionarVIN(vin);
    const TSeleccion s = gs->obtenerSeleccion();
    EXPECT_TRUE(s.ModeloSel && s.DenComercialSel); // a VIN after a model keeps it
    QString a, t, m, mo, si;
    gs->getRuta(a, t, m, mo, si);
    EXPECT_EQ(mo, QStringLiteral("\\ WBM12345678901234 - Titan 4x2 [ 2015 - ... ], engine: MX-13"));
    EXPECT_EQ(si, QString()); // a lower route level is emptied with the level it sets
}

TEST_F(SeleccionDemo, TrenMotrizSinFuncionesYModeloGenerico)
{
    gs->seleccionarTipoVehiculo(7);
    gs->seleccionarMarca(701);
    ASSERT_EQ(gs->seleccionarModelo(70101), 1);
    ASSERT_TRUE(gs->obtenerFuncionesDiagnosis());
    EXPECT_EQ(gs->obtenerFuncionesDiagnosis()->numElementos(), 0);
    // The same model with no vehicle type selected gets its functions, named after trade name and text.
    TGestionSeleccion sinTipo(0);
    ASSERT_EQ(sinTipo.seleccionarModelo(70101), 1);
    auto funciones = nombres(sinTipo.obtenerFuncionesDiagnosis());
    ASSERT_FALSE(funciones.isEmpty());
    EXPECT_TRUE(funciones.contains(QStringLiteral("EMS - Fault memory")))
        << funciones.join(";").toStdString();
    QStringList ordenadas = funciones;
    std::sort(ordenadas.begin(), ordenadas.end());
    EXPECT_EQ(funciones, ordenadas);
    EXPECT_EQ(gs->seleccionarModelo(123456), -1);
    EXPECT_EQ(gs->obtenerDenominacionesComerciales(-1)->numElementos(), 0);

    // The generic selection: the trade names of the three pseudo-models, one per system.
    ASSERT_EQ(gs->seleccionarModeloGeneric(690), 1);
    QList<int32_t> sistemas;
    for (const auto& e : gs->obtenerDenominacionesComerciales(-1)->entradas()) {
        const int32_t id = std::dynamic_pointer_cast<TDenominacionComercial>(e.objeto)->getSistema()->getId();
        EXPECT_FALSE(sistemas.contains(id));
        sistemas << id;
    }
    auto tipos = nombres(gs->obtenerTiposSistemasGeneric());
    EXPECT_EQ(tipos.first(), QStringLiteral("<Mensaje_Todos>"));
    EXPECT_FALSE(tipos.contains(QStringLiteral("Generic")));
}

TEST_F(SeleccionDemo, AModelsDiagnosisFunctionsAreReadWhenFirstAskedForAndOnlyThen)
{
    QList<int32_t> lecturas; // the model of each read of a model's functions
    modulo.setObservadorSentencias([&](TDataModule_BD::TBaseDatos, const QString& sql, const TParametrosBD& p) {
        if (sql.contains(QStringLiteral("TDB46.FLD05 = ?) INNER JOIN TDB72")) && !p.isEmpty())
            lecturas << p.constFirst().toInt();
    });
    TGestionSeleccion g(0);
    // Choosing reads no functions; a model chosen over another unasked leaves nothing to read.
    ASSERT_EQ(g.seleccionarModelo(10101), 1);
    ASSERT_EQ(g.seleccionarModelo(70101), 1);
    EXPECT_TRUE(lecturas.isEmpty());
    // The first question reads them, sorted by name as the reference database has them; the next ones
    // answer the same list.
    const TListaPtr funciones = g.obtenerFuncionesDiagnosis();
    EXPECT_EQ(lecturas, QList<int32_t>{70101});
    TListaPtr esperadas = TFuncionDiagnosisDAO::getFuncionesDiagnosisModelo(70101);
    ASSERT_TRUE(esperadas);
    esperadas->ordenarOpcionesPorNombre();
    EXPECT_EQ(nombres(funciones), nombres(esperadas));
    EXPECT_FALSE(nombres(funciones).isEmpty());
    EXPECT_EQ(g.obtenerFuncionesDiagnosis(), funciones);
    EXPECT_EQ(lecturas, (QList<int32_t>{70101, 70101})); // the second is the comparison's own read
    // A model that does not exist, or none: an empty list, with no read.
    EXPECT_EQ(g.seleccionarModelo(123456), -1);
    ASSERT_TRUE(g.obtenerFuncionesDiagnosis());
    EXPECT_EQ(g.obtenerFuncionesDiagnosis()->numElementos(), 0);
    EXPECT_EQ(lecturas.size(), 2);
    modulo.setObservadorSentencias({});
}

TEST_F(SeleccionDemo, ReglasDeConexion)
{
    gs->seleccionarTipoVehiculo(1);
    gs->seleccionarMarca(101);
    gs->seleccionarModelo(10101);
    auto una = std::make_shared<TLista>();
    una->setElemento(conexion(1, QStringLiteral("MP1"), QStringLiteral("D1"), 7));
    auto sinCodigo = std::make_shared<TLista>();
    sinCodigo->setElemento(conexion(2, QStringLiteral("MP2"), QString(), 8));
    auto dos = std::make_shared<TLista>();
    dos->setElemento(conexion(3, QStringLiteral("MP3"), QStringLiteral("D3"), 7));
    dos->setElemento(conexion(4, QStringLiteral("MP4"), QStringLiteral("D4"), 8));
    conexiones = {{50001, una}, {50002, sinCodigo}, {50003, dos}, {50004, dos}};

    // One connection whose direct connection has a code: that code, no multi-pin cable, its connector.
    gs->seleccionarDenComercial(50001, -1);
    TSeleccion s = gs->obtenerSeleccion();
    EXPECT_EQ(*s.paramConexion, QStringList{"D1"});
    EXPECT_FALSE(s.esMP);
    ASSERT_TRUE(s.ConectorConexion);
    EXPECT_EQ(s.ConectorConexion->getId(), 7);
    EXPECT_TRUE(gs->permitirConexiones());
    EXPECT_TRUE(gs->permitirConectar());

    // Without a code on the direct connection: the multi-pin cable with the connection's own code.
    gs->seleccionarDenComercial(50002, -1);
    s = gs->obtenerSeleccion();
    EXPECT_EQ(*s.paramConexion, QStringList{"MP2"});
    EXPECT_TRUE(s.esMP);

    // Two connections: the user chooses; a model connector that matches neither cannot connect.
    gs->seleccionarDenComercial(50003, -1);
    EXPECT_TRUE(gs->obtenerSeleccion().paramConexion->isEmpty());
    EXPECT_TRUE(gs->permitirConexiones());
    gs->seleccionarConectorModelo(std::make_shared<TConector>(9, QStringLiteral("C9")));
    EXPECT_FALSE(gs->permitirConectar());
    gs->seleccionarConectorModelo(std::make_shared<TConector>(8, QStringLiteral("C8")));
    EXPECT_TRUE(gs->permitirConectar());
    EXPECT_EQ(gs->obtenerCodMux(), QStringList{"D4"});

    // The same trade name again keeps the chosen parameters; another connection id empties them,
    // unless a manufacturer is given.
    gs->seleccionarConexion(QStringLiteral("CHOSEN"));
    gs->seleccionarDenComercial(50003, -1);
    EXPECT_EQ(*gs->obtenerSeleccion().paramConexion, QStringList{"CHOSEN"});
    EXPECT_EQ(gs->obtenerCodMux(), QStringList{"CHOSEN"});
    gs->seleccionarDenComercial(50004, 5);
    EXPECT_EQ(*gs->obtenerSeleccion().paramConexion, QStringList{"CHOSEN"});
    EXPECT_EQ(gs->obtenerSeleccion().IdFabricante, 5);
    gs->seleccionarDenComercial(50003, -1);
    EXPECT_TRUE(gs->obtenerSeleccion().paramConexion->isEmpty());

    // Parameters chosen on the connection screen allow connecting but no further connection choice.
    gs->seleccionarConexiones({QStringLiteral("X1"), QStringLiteral("X2")});
    EXPECT_FALSE(gs->permitirConexiones());
    EXPECT_TRUE(gs->permitirConectar());

    // No trade name: level 5 empty, manufacturer -1, no system.
    gs->seleccionarDenComercial(-1, 5);
    s = gs->obtenerSeleccion();
    EXPECT_FALSE(s.DenComercialSel || s.SistemaSel || s.Conexiones);
    EXPECT_EQ(s.IdFabricante, -1);
    EXPECT_FALSE(gs->getRuta().contains(QStringLiteral("ABS")));
    EXPECT_EQ(gs->obtenerConexiones(), nullptr);
}

TEST_F(SeleccionDemo, LosSeisPermisos)
{
    struct Caso {
        bool soft;
        bool fantasma;
        bool info;
        int32_t aListar;
        bool diagnosis, manual, infoEsperada, deteccion;
    };
    const Caso casos[] = {
        {true, false, false, 0, true, false, false, false},
        {false, false, true, 0, false, true, true, false},
        {false, true, true, 0, true, false, true, false},
        {false, false, false, 2, false, false, false, true},
    };
    for (const Caso& c : casos) {
        auto sistema = std::make_shared<TSistema>(1, QStringLiteral("S"));
        sistema->setSoft(c.soft);
        sistema->setReferencia(100);
        sistema->setReferenciaQuorvin(c.fantasma ? 200 : 100);
        sistema->setInfo(c.info);
        sistema->setTipoSistemaAListar(c.aListar);
        gs->seleccionarSistema(sistema, true);
        SCOPED_TRACE(c.aListar * 100 + c.soft * 10 + c.fantasma);
        EXPECT_EQ(gs->permitirDiagnosis(), c.diagnosis);
        EXPECT_EQ(gs->permitirDiagnosisManual(), c.manual);
        EXPECT_EQ(gs->permitirInfo(), c.infoEsperada);
        EXPECT_EQ(gs->esSistemaDeDeteccion(), c.deteccion);
        EXPECT_FALSE(gs->permitirConexiones()); // no trade name, no connections
        EXPECT_FALSE(gs->permitirConectar());
    }
    // Lines left in the parameters allow connecting even with nothing selected.
    gs->seleccionarConexion(QStringLiteral("M"));
    gs->seleccionarSistema(nullptr, false);
    EXPECT_TRUE(gs->permitirConectar());
    EXPECT_FALSE(gs->permitirDiagnosis());
}

TEST_F(SeleccionDemo, FavoritosLoMasNuevoPrimero)
{
    gs->seleccionarTipoVehiculo(1);
    gs->seleccionarMarca(101);
    gs->seleccionarModelo(10101);
    gs->insertarSeleccionFavorito(); // without a trade name: -1
    gs->seleccionarDenComercial(50001, -1);
    gs->insertarSeleccionFavorito();
    gs->seleccionarMarca(102);
    gs->seleccionarModelo(10201);
    gs->insertarSeleccionFavorito();
    gs->seleccionarMarca(101);
    gs->seleccionarModelo(10101);
    gs->seleccionarDenComercial(50001, -1);
    gs->insertarSeleccionFavorito(); // again: moves to the newest place, one row only

    auto clave = [](const TListaPtr& l) {
        QStringList r;
        for (const auto& e : l->entradas()) {
            auto f = std::dynamic_pointer_cast<TFavorito>(e.objeto);
            r << QStringLiteral("%1/%2/%3/%4")
                     .arg(f->getIdTipoVehiculo())
                     .arg(f->getIdMarca())
                     .arg(f->getIdModelo())
                     .arg(f->getIdDenComercial());
            EXPECT_EQ(f->getIdFamiliaModelo(), 0);
        }
        return r;
    };
    auto favoritos = gs->obtenerFavoritos();
    ASSERT_TRUE(favoritos);
    EXPECT_EQ(clave(favoritos), (QStringList{"1/101/10101/50001", "1/102/10201/-1", "1/101/10101/-1"}));

    gs->eliminarFavorito(1, 101, 10101, 50001);
    gs->eliminarFavorito(1, 101, 10101, 0); // -1 only deletes with -1
    EXPECT_EQ(clave(gs->obtenerFavoritos()), (QStringList{"1/102/10201/-1", "1/101/10101/-1"}));
    gs->eliminarFavorito(1, 101, 10101, -1);
    EXPECT_EQ(clave(gs->obtenerFavoritos()), (QStringList{"1/102/10201/-1"}));

    // Nothing is stored without a model.
    gs->seleccionarTipoVehiculo(2);
    gs->insertarSeleccionFavorito();
    EXPECT_EQ(gs->obtenerFavoritos()->numElementos(), 1);
}

TEST_F(SeleccionDemo, ConexionesDeLaInstalacionSegunLaFamiliaVCI)
{
    gs->fuentes() = TFuentesSeleccion::delCatalogo();
    int32_t familia = 2;
    TFamiliaVCI::setFuente([&familia] { return familia; });
    gs->seleccionarTipoVehiculo(1);
    gs->seleccionarMarca(101);
    gs->seleccionarModelo(10101);

    // Family 2 plugs the engine control straight into the 16-pin socket with code 1A.
    gs->seleccionarDenComercial(50001, -1);
    TSeleccion s = gs->obtenerSeleccion();
    EXPECT_EQ(*s.paramConexion, QStringList{"1A"});
    EXPECT_FALSE(s.esMP);
    ASSERT_TRUE(s.ConectorConexion);
    EXPECT_EQ(s.ConectorConexion->getId(), 1);
    EXPECT_TRUE(gs->permitirConexiones() && gs->permitirConectar());

    // Family 1's direct connection has no code of its own: the connection's code on a multi-pin cable.
    familia = 1;
    gs->seleccionarDenComercial(50004, -1);
    EXPECT_TRUE(gs->obtenerSeleccion().paramConexion->isEmpty()); // two connections: the user chooses
    gs->seleccionarDenComercial(50001, -1);
    s = gs->obtenerSeleccion();
    EXPECT_EQ(*s.paramConexion, QStringList{"0A"});
    EXPECT_TRUE(s.esMP);
    EXPECT_EQ(gs->obtenerCodMuxConexionesDirectas(50004), (QStringList{"", "1B"}));

    EXPECT_TRUE(gs->existeConectoresSystemOverview(-1));
    ASSERT_TRUE(gs->obtenerConectoresSystemOverview(-1));
    EXPECT_GT(gs->obtenerConectoresSystemOverview(-1)->numElementos(), 0);
    TFamiliaVCI::setFuente({});
}

TEST_F(SeleccionDemo, ConexionesDirectasDeLaVistaDeSistemasEInstrucciones)
{
    gs->fuentes() = TFuentesSeleccion::delCatalogo();
    TFamiliaVCI::setFuente([] { return 1; });
    // The instructions are found: the steps of the language and those of every language, in step order.
    EXPECT_EQ(
        gs->getInstruccionesConexionDirecta(1),
        QStringLiteral("Switch the ignition off. Plug the VCI cable into the socket and switch the ignition "
                       "on. [16-pin]"));
    EXPECT_EQ(gs->getInstruccionesConexionDirecta(99), QString());

    TLista dcs;
    for (int32_t id : {50001, 50002, 50003})
        dcs.setElemento(gs->obtenerDenComercialById(id));
    auto filas = gs->obtenerConexionesDirectasSystemOverview(dcs);
    ASSERT_TRUE(filas);
    // The engine and transmission controls share connection 1 (two location pictures): two rows for both,
    // one more for the ABS on the 9-pin socket.
    ASSERT_EQ(filas->numElementos(), 3);
    QStringList resumen;
    for (int32_t i = 0; i < filas->numElementos(); ++i) {
        auto f = filas->getElemento<TConexionDirectaSystemOverview>(i);
        EXPECT_EQ(f->getIdConexion(), i + 1);
        ASSERT_TRUE(f->getConector());
        EXPECT_EQ(f->getConector()->getId(), f->getIdConector());
        EXPECT_FALSE(f->getInstrucciones().isEmpty());
        resumen << QStringLiteral("%1 %2 %3 %4")
                       .arg(f->getNombreConector(),
                            f->getImgUbicacion() ? f->getImgUbicacion()->getFirma() : "-",
                            f->getImgPin_out() ? f->getImgPin_out()->getFirma() : "-")
                       .arg(f->getIdInstrucciones());
    }
    EXPECT_EQ(resumen, (QStringList{"16-pin diagnostic socket UE1 GF1 1",
                                    "16-pin diagnostic socket UE2 GF1 1", "9-pin round socket UE2 GF2 2"}));
    EXPECT_EQ(filas->getElemento<TConexionDirectaSystemOverview>(0)->getImgUbicacion()->getNombre(),
              QStringLiteral("connections\\location_dash.png"));
    EXPECT_EQ(gs->obtenerConexionesDirectasSystemOverview(TLista()), nullptr);

    // A long list is read in batches: the three trade names spread over several batches, among 700 without
    // connections and one of them twice, give the same rows in the same order.
    TLista larga;
    for (int32_t i = 0; i < 700; ++i) {
        if (i == 1 || i == 260 || i == 699)
            larga.setElemento(gs->obtenerDenComercialById(i == 1 ? 50003 : i == 260 ? 50001 : 50002));
        larga.setElemento(std::make_shared<TDenominacionComercial>(900000 + i, QStringLiteral("X")));
    }
    larga.setElemento(gs->obtenerDenComercialById(50001));
    auto filasLargas = gs->obtenerConexionesDirectasSystemOverview(larga);
    ASSERT_TRUE(filasLargas);
    QStringList resumenLargo;
    for (int32_t i = 0; i < filasLargas->numElementos(); ++i) {
        auto f = filasLargas->getElemento<TConexionDirectaSystemOverview>(i);
        resumenLargo << QStringLiteral("%1 %2 %3 %4 %5")
                            .arg(f->getIdConexion())
                            .arg(f->getNombreConector(),
                                 f->getImgUbicacion() ? f->getImgUbicacion()->getFirma() : "-",
                                 f->getImgPin_out() ? f->getImgPin_out()->getFirma() : "-")
                            .arg(f->getIdInstrucciones());
    }
    EXPECT_EQ(resumenLargo, (QStringList{"1 16-pin diagnostic socket UE1 GF1 1", "2 16-pin diagnostic socket UE2 GF1 1",
                                         "3 9-pin round socket UE2 GF2 2"}));
    TFamiliaVCI::setFuente({});
}
