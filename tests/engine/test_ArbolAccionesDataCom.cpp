// The action tree of a connected system built from the demo reference database: the full tree of the
// demo ABS, and the tree pruned to what the unit offers, by variants, groups and measurements.
#include "MotorPrueba.h"

using namespace korvex;

namespace {

constexpr int32_t kRefAbs = 1418;
// The demo engine control: its injector test is a group without sub-actions, present through its item 651.
constexpr int32_t kRefMotor = 1221;

// The variant lists the runtime queries would give: the firmware variant allows the fault reading and
// erasing only.
class ConsultasVariantes : public IConsultasSesion_DATA_COM {
public:
    QStringList medidasLargas;
    bool tieneJuegoDatos() override { return false; }
    QString obtenerValorJuegoDatos(const QString&, const QString&) override { return {}; }
    TVarianteDataComPtr obtenerVarianteByValorSistema(const QString&, int32_t) override { return nullptr; }
    TVarianteDataComPtr obtenerVarianteByRangoSistema(const QString&, int32_t) override { return nullptr; }
    TVarianteDataComPtr obtenerVarianteBase() override { return nullptr; }
    std::vector<int32_t> obtenerAccionesDeVariantes(int32_t, const std::vector<int32_t>&) override
    {
        return {3, 1600, 31};
    }
    std::vector<int32_t> obtenerMedidasDeVariantes(int32_t, const std::vector<int32_t>&) override { return {651}; }
    int32_t obtenerReferenciaSistemaPadreMedidas(int32_t) override { return 0; }
    void tratarMedidasRTCom(const QString& texto) override { medidasLargas << texto; }
    TPasoPtr obtenerPaso(int32_t, int32_t) override { return nullptr; }
};

QString textoArbol(const TNodoPtr& nodo, int nivel = 0)
{
    QString t;
    for (int32_t i = 0; nodo && i < nodo->countChild(); ++i) {
        const TNodoPtr h = nodo->getChild(i);
        const TObjectPtr v = h ? h->getValue() : nullptr;
        t += QString(2 * nivel, ' ');
        if (const auto a = std::dynamic_pointer_cast<TAccion>(v))
            t += QStringLiteral("action %1\n").arg(a->getCodigo());
        else if (const auto o = std::dynamic_pointer_cast<TOpcion>(v))
            t += QStringLiteral("type %1\n").arg(o->getId());
        t += textoArbol(h, nivel + 1);
    }
    return t;
}

TVarianteDataComPtr varianteArbolAcciones(int32_t id, const QByteArray& codigo)
{
    auto v = std::make_shared<TVarianteDataCom>(id, QString());
    v->setCodigo(codigo);
    return v;
}

} // namespace

TEST(ArbolAccionesDataCom, TheFullTreeHoldsEveryTypeActionAndSubAction)
{
    test::SesionMotor s;
    // The demo ABS's live-value functions (74, 76; the type-4 action 75 has no type row of its own), its
    // special-parameters functions (25, 24) and its measure-value group (type 72 with its actions 72, 1320
    // and the live values 1321) come with the function screens' demo data.
    EXPECT_EQ(textoArbol(s.datos().obtenerArbol(kRefAbs)->getRoot()).toStdString(),
              "type 5\n  action 74\n  action 50\n    action 51\n  action 76\ntype 2\n  action 3\ntype 8\n  action 60\n"
              "type 10\n  action 25\n  action 24\ntype 22\n  action 1600\ntype 72\n  action 72\n  action 1320\n"
              "  action 1321\ntype 13900\n  action 61\n");
}

TEST(ArbolAccionesDataCom, ThePrunedTreeKeepsWhatTheUnitOffersAndItsVariantsAllow)
{
    struct Caso {
        const char* nombre;
        int32_t tipoSistema;
        TIntArray acciones, medidas, padres;
        std::string arbol;
        // The connection records of the trace: the variant's (when any), the actions, the measurements.
        std::string traza;
    };
    const TIntArray todas = {3, 1600, 10, 21, 22, 23, 30, 31, 40};
    const char* completo = "type 16\n  action 10\ntype 5\n  action 20\n    action 21\n    action 22\n    action 23\n"
                           "type 2\n  action 3\ntype 8\n  action 30\n  action 31\ntype 10\n  action 40\ntype 22\n"
                           "  action 1600\n";
    const char* sinInyectores = "type 16\n  action 10\ntype 5\n  action 20\n    action 21\n    action 22\n"
                                "    action 23\ntype 2\n  action 3\ntype 8\n  action 30\ntype 10\n  action 40\n"
                                "type 22\n  action 1600\n";
    const std::string acciones =
        "InfoConexion | 0,0,3 | A->  / 3, 1600, 10, 21, 22, 23, 30, 31, 40,  /  /  /  /  /  /  / \n";
    const std::string conItem = acciones + "Medida | 0,0,0 | 651,  /  /  /  /  /  /  /  / ";
    const std::string sinItem = acciones + "Medida | 0,0,0 |  /  /  /  /  /  /  /  / ";
    const std::vector<Caso> casos = {
        // The injector test is a group: without its item it goes, although the unit lists it.
        {"no measures", 1, todas, {}, {}, sinInyectores, sinItem},
        {"group item present", 1, todas, {651}, {}, completo, conItem},
        // Present through a parent system's group actions, without a measurement of its own.
        {"parent group", 1, todas, {}, {31}, completo, sinItem},
        // The firmware variant allows fault reading, erasing and the injector test only; the engine values
        // group goes with its sub-actions, and its type with it.
        {"firmware variant", 2, todas, {651, 652}, {}, "type 2\n  action 3\ntype 8\n  action 31\ntype 22\n  action 1600\n",
         "InfoConexion | 0,0,2 | CONEXIÓN POR VARIANTE FIRMWARE:  / F1 /  /  /  /  /  /  / \n"
         "InfoConexion | 0,0,3 | A->  / 3, 1600, 31,  /  /  /  /  /  /  / \n"
         "Medida | 0,0,0 | 651,  /  /  /  /  /  /  /  / "},
    };
    test::SesionMotor s;
    auto consultas = std::make_shared<ConsultasVariantes>();
    for (const Caso& c : casos) {
        TGestionDatosSeleccionDATA_COM& d = s.datos();
        const size_t desde = test::SesionMotor::registrosTraza();
        const TArbolPtr arbol = d.obtenerArbolFinal(consultas.get(), kRefMotor, c.acciones, c.medidas, c.tipoSistema,
                                                    varianteArbolAcciones(1, "F1"), nullptr, nullptr, c.padres);
        ASSERT_TRUE(arbol) << c.nombre;
        EXPECT_EQ(textoArbol(arbol->getRoot()).toStdString(), c.arbol) << c.nombre;
        EXPECT_EQ(test::SesionMotor::traza(desde).join("\n").toStdString(), c.traza) << c.nombre;
        EXPECT_EQ(d.getMedidasPresentesLink(), c.medidas) << c.nombre;
    }
}

TEST(ArbolAccionesDataCom, TheErasingFlagStaysAndTheDynamicTreeIsNothingWhileTheGroupsStay)
{
    test::SesionMotor s;
    auto consultas = std::make_shared<ConsultasVariantes>();
    TGestionDatosSeleccionDATA_COM& d = s.datos();
    ASSERT_TRUE(d.obtenerArbolFinal(consultas.get(), kRefMotor, {3, 1600}, {651}, 1, nullptr, nullptr, nullptr, {}));
    EXPECT_TRUE(d.tieneAccionBorrado);
    ASSERT_TRUE(d.obtenerArbolFinal(consultas.get(), kRefMotor, {3}, {651}, 1, nullptr, nullptr, nullptr, {}));
    EXPECT_TRUE(d.tieneAccionBorrado);
    EXPECT_EQ(d.listaAccionesGrupoPresentes, TIntArray{31});
    for (int i = 0; i < 2; ++i)
        EXPECT_FALSE(
            d.obtenerArbolFinalDinamico(consultas.get(), kRefMotor, {3}, {651}, 1, nullptr, nullptr, nullptr, {}));
    // The group's item gone: a new tree, and the stored group list is left as it was.
    const TArbolPtr sinGrupo =
        d.obtenerArbolFinalDinamico(consultas.get(), kRefMotor, {3}, {}, 1, nullptr, nullptr, nullptr, {});
    ASSERT_TRUE(sinGrupo);
    EXPECT_EQ(textoArbol(sinGrupo->getRoot()).toStdString(), "type 2\n  action 3\n");
    EXPECT_EQ(d.listaAccionesGrupoPresentes, TIntArray{31});
}

TEST(ArbolAccionesDataCom, AMeasurementListLongerThan230CharactersGoesToTheChunkedWriter)
{
    test::SesionMotor s;
    auto consultas = std::make_shared<ConsultasVariantes>();
    // 32 five-digit ids and one of four digits: exactly 230 characters; one more five-digit id: 237.
    TIntArray medidas(32, 10000);
    medidas.push_back(1000);
    const size_t desde = test::SesionMotor::registrosTraza();
    s.datos().obtenerArbolFinal(consultas.get(), kRefAbs, {3}, medidas, 1, nullptr, nullptr, nullptr, {});
    const QStringList traza = test::SesionMotor::traza(desde);
    ASSERT_GE(traza.size(), 2);
    EXPECT_EQ(traza[1].section(" | ", 2).section(" / ", 0, 0).size(), 230);
    EXPECT_TRUE(consultas->medidasLargas.isEmpty());
    medidas.push_back(10000);
    s.datos().obtenerArbolFinal(consultas.get(), kRefAbs, {3}, medidas, 1, nullptr, nullptr, nullptr, {});
    ASSERT_EQ(consultas->medidasLargas.size(), 1);
    EXPECT_EQ(consultas->medidasLargas[0].size(), 237);
}
