// The technical-information manager on an installation built by the installation builder: its own
// decisions (the maker in the model's place, the user's engines as fall-back, the walk over the makers of
// a shared system, the bulletin level, the engine types by class text, the manual-diagnosis value), seen
// through what it answers and through the statements the database module runs, and its installation.
#include "FixtureInfoTecnica.h"

#include "foundation/types/ErrorDiagnosis.h"
#include "catalogue/queries/FabricanteSAE.h"
#include "techinfo/Unit_GestionInformacionTecnica.h"
#include "techinfo/data/PasoSintomatologia.h"
#include "techinfo/data/Unit_ComponenteDAO.h"

#include <gtest/gtest.h>

using namespace korvex;
using Gestion = infotecnica::TGestionInformacionTecnica;

namespace {

// A system 9970 of its own technical information (info id 9970) with one technical-data type, linked to
// no model; component 7 of the ABS; the engine types 1 and 2 of classes 1 and 2.
const char* const kFilasGestion = R"SQL(
INSERT INTO TDB74 (FLD01, FLD03, FLD04, FLD05) VALUES (9970, 0, -1, 0);
INSERT INTO TDB75 (FLD02, FLD03, FLD04) VALUES ('Own data', 1, 9970);
INSERT INTO TDB73 (FLD01, FLD02, FLD03, FLD04) VALUES (9970, 9970, 9970, 1);
INSERT INTO TDB87 (FLD01, FLD02, FLD03, FLD05, FLD06, FLD07, FLD08) VALUES (7, 'K7', 3003, 9977, 0, 0, 0);
INSERT INTO TDB88 (FLD02, FLD03, FLD04) VALUES ('Component seven', 1, 9977);
UPDATE TDB74 SET FLD03 = FLD01 WHERE FLD01 IN (1, 2);
)SQL";

// One statement as the observer saw it. Only integer values are kept, in binding order, so a typed
// text code or a name never shows up in valores.
struct Sentencia {
    TDataModule_BD::TBaseDatos bd;
    QString sql;
    QList<int32_t> valores; // the integer values bound
};

// The fixture records the statements the database module runs while a test body is executing.
// Members are constructed before SetUp, so whatever building the installation runs is not in the
// list, and each test starts with an empty one.
class GestionInformacionTecnica : public ::testing::Test {
protected:
    // The observer captures this and is held by the installed module, not by the test object.
    // TearDown must therefore replace it before the test object is destroyed, or the next
    // statement would write into a dead list.
    void SetUp() override
    {
        TDataModule_BD::instalado().setObservadorSentencias(
            [this](TDataModule_BD::TBaseDatos bd, const QString& sql, const TParametrosBD& p) {
                Sentencia s{bd, sql, {}};
                // Int and LongLong are both accepted because an id may be bound with either type,
                // and both are narrowed to 32 bits to compare with the ids of the tests. Values of
                // other types are skipped without leaving a gap, so valores[0] is the first
                // integer bound, not necessarily the first parameter.
                for (const QVariant& v : p)
                    if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
                        s.valores << v.toInt();
                sentencias.append(s);
            });
    }
    void TearDown() override { TDataModule_BD::instalado().setObservadorSentencias({}); }

    // Every integer value bound since the last call.
    QList<int32_t> valores()
    {
        QList<int32_t> r;
        for (const Sentencia& s : sentencias)
            r << s.valores;
        // Emptying the list makes each call cover only what ran since the one before. A test can
        // thus call valores() once just to discard earlier statements.
        sentencias.clear();
        return r;
    }

    // Counts the recorded statements that went to one database. Unlike valores(), it leaves the
    // list as it is, so the caller clears sentencias before the call it wants to measure.
    int32_t contar(TDataModule_BD::TBaseDatos bd) const
    {
        int32_t n = 0;
        for (const Sentencia& s : sentencias)
            n += s.bd == bd ? 1 : 0;
        return n;
    }

    // The declaration order matters: the installation with the extra rows is built before the
    // manager, and on destruction the manager goes first.
    test::FixtureInfoTecnica fixture{QString::fromUtf8(kFilasGestion)};
    Gestion gestion;
    QList<Sentencia> sentencias;
};

// The information flag and the information id are set independently, so a test can build a system
// that has an information id but declares no technical information, such as sistema(3003, false,
// false, 3003).
TSistemaPtr sistema(int32_t id, bool sae, bool info, int32_t idInfo)
{
    auto s = std::make_shared<TSistema>(id, QStringLiteral("S%1").arg(id));
    s->setEsSAE(sae);
    s->setInfo(info);
    s->setIdSistemaInfo(idInfo);
    return s;
}

// An idModelo of -1 makes a trade name without a model, as used for those hung under a maker. The
// manual-diagnosis value is not set here; the tests that depend on it set it themselves.
TDenominacionComercialPtr den(int32_t id, TSistemaPtr s, int32_t idModelo)
{
    auto d = std::make_shared<TDenominacionComercial>(id, QStringLiteral("D%1").arg(id));
    d->setSistema(std::move(s));
    d->setModelo(idModelo);
    return d;
}

// A maker of an SAE system with one trade name.
TFabricanteSAEPtr fabricante(int32_t id, TDenominacionComercialPtr d)
{
    auto f = std::make_shared<TFabricanteSAE>(id, QStringLiteral("F%1").arg(id));
    // The makers carry their trade names as a list, so even a single one has to be wrapped.
    auto dens = std::make_shared<TLista>();
    dens->setElemento(std::move(d));
    f->setDenComerciales(dens);
    return f;
}

TListaPtr lista(std::initializer_list<TObjectPtr> elementos)
{
    auto l = std::make_shared<TLista>();
    for (const TObjectPtr& e : elementos)
        l->setElemento(e);
    return l;
}

// Flattens a tree depth first into names, without the root's own. Each recursion puts two more
// spaces before the names it received, so a grandchild of the root reads "  L300" under
// "L-Series". A child whose value is not a TOpcion adds no name itself, but its descendants are
// still listed one step further in.
QStringList nombres(const TNodoPtr& nodo)
{
    QStringList r;
    for (int32_t i = 0; i < nodo->countChild(); ++i) {
        const TNodoPtr hijo = nodo->getChild(i);
        if (auto o = std::dynamic_pointer_cast<TOpcion>(hijo->getValue()))
            r << o->getNombre();
        for (const QString& n : nombres(hijo))
            r << QStringLiteral("  ") + n;
    }
    return r;
}

} // namespace

// Which id reached the database is judged from the bound integers, not from the answers, so most
// of the table needs no matching rows. The checks after the loop then confirm the same rule
// through results from the demo data.
TEST_F(GestionInformacionTecnica, ElFabricanteOcupaElLugarDelModelo)
{
    // The same read with the model, or with the maker in the model's place; the ids 120 and 33 are
    // bound as the read's model value, never both.
    const struct {
        const char* caso;
        std::function<void()> llamada;
        // The id that must be among the bound values, and the one that must not be. With model 120
        // and maker -1, 120 is expected; with maker 33 given, 33 is expected and 120 must be gone.
        int32_t esperado, ausente;
    } casos[] = {
        {"obtenerComponente(7, 120, -1)", [&] { gestion.obtenerComponente(7, 120, -1); }, 120, 33},
        {"obtenerComponente(7, 120, 33)", [&] { gestion.obtenerComponente(7, 120, 33); }, 33, 120},
        {"obtenerComponentes(3003, 120, 33)", [&] { gestion.obtenerComponentes(3003, 120, 33); }, 33, 120},
        {"existenEsquemasElectricos(3003, 120, 33)", [&] { gestion.existenEsquemasElectricos(3003, 120, 33); }, 33, 120},
        {"obtenerConfiguracionSistema(3003, 120, -1)", [&] { gestion.obtenerConfiguracionSistema(3003, 120, -1); }, 120,
         33},
        {"obtenerComponentesEsquemaElectrico(5001, 120, 33)",
         [&] { gestion.obtenerComponentesEsquemaElectrico(5001, 120, 33); }, 33, 120},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Discards what earlier cases recorded; otherwise an id bound by the previous case could
        // satisfy or break the checks of this one.
        valores();
        c.llamada();
        const QList<int32_t> v = valores();
        EXPECT_TRUE(v.contains(c.esperado));
        EXPECT_FALSE(v.contains(c.ausente));
    }
    // What the demo holds for the H500 is found for a maker of id 10101 and not for model 10101 under
    // another maker.
    ASSERT_NE(gestion.obtenerComponente(5001, 999, 10101), nullptr);
    EXPECT_EQ(gestion.obtenerComponente(5001, 999, 10101)->getCodigo(), "A12");
    EXPECT_TRUE(gestion.existenEsquemasElectricos(3003, 999, 10101));
    EXPECT_FALSE(gestion.existenEsquemasElectricos(3003, 10101, 999));
    EXPECT_TRUE(gestion.existenComponentes(3003, 10101, -1));
}

// Covers both the answer and whether the user's database was consulted to reach it. The engine
// rows of both models are alike, so the different answers for the two makes come from the make id
// alone.
TEST_F(GestionInformacionTecnica, MotoresDelUsuarioSoloParaSusMarcasYModelos)
{
    // User-defined models 10000001 of make 999998 and 10000002 of make 999999, both with engine 1 of the
    // catalogue, which has technical data.
    TDataModule_BD& modulo = TDataModule_BD::instalado();
    ASSERT_EQ(modulo.crear_ConexionBDMant(fixture.ruta(), QStringLiteral("x2Korvex")), 0);
    // An ASSERT that fails returns from the test at once. The destructor of this local closes the
    // user's database on that path too, and it runs before the fixture is torn down.
    struct Cierre {
        ~Cierre() { TDataModule_BD::instalado().cerrar_ConexionBDMant(); }
    } cierre;
    // INSERT OR REPLACE lets the rows go in even when the database already holds one with the same
    // key.
    for (const char* sql : {"INSERT OR REPLACE INTO TDB12 (FLD01, FLD02, FLD03) VALUES (10000001, 'U1', 999998)",
                            "INSERT OR REPLACE INTO TDB12 (FLD01, FLD02, FLD03) VALUES (10000002, 'U2', 999999)",
                            "INSERT OR REPLACE INTO TDB14 (FLD01, FLD02, FLD03, FLD05) VALUES (9001, 10000001, 1, 1)",
                            "INSERT OR REPLACE INTO TDB14 (FLD01, FLD02, FLD03, FLD05) VALUES (9002, 10000002, 1, 1)"})
        ASSERT_TRUE(modulo.realizar_InsercionBDMant(QLatin1String(sql))) << sql;

    const struct {
        const char* caso;
        std::function<bool()> llamada;
        bool esperado;
        // Whether at least one statement must go to the user's database. Make 999998 has a user
        // model with an engine and still answers false without a question, while 999999 is asked
        // and answers true; catalogue make 101 is answered without the user's database.
        bool preguntaAlUsuario;
    } casos[] = {
        {"make 999998", [&] { return gestion.existenMotorizacionesMarcasConDatoTecnico(999998); }, false, false},
        {"make 999999", [&] { return gestion.existenMotorizacionesMarcasConDatoTecnico(999999); }, true, true},
        {"catalogue make 101", [&] { return gestion.existenMotorizacionesMarcasConDatoTecnico(101); }, true, false},
        {"model 9999998", [&] { return gestion.existenMotorizacionesConDatoTecnico(9999998); }, false, false},
        {"model 10000002", [&] { return gestion.existenMotorizacionesConDatoTecnico(10000002); }, true, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        sentencias.clear();
        EXPECT_EQ(c.llamada(), c.esperado);
        EXPECT_EQ(contar(TDataModule_BD::TBaseDatos::BDMant) > 0, c.preguntaAlUsuario);
    }
    // The lists fall back on the user's engines only when the catalogue has none.
    const TListaPtr personales = gestion.obtenerMotorizacionesMarcaConDatoTecnico(999999);
    ASSERT_NE(personales, nullptr);
    ASSERT_EQ(personales->numElementos(), 1);
    EXPECT_EQ(personales->getElemento<TOpcion>(0)->getId(), 1);
    // Drops the statements of the fall-back just made, so the zero count further down speaks only
    // for the two reads of catalogue make 101.
    sentencias.clear();
    ASSERT_NE(gestion.obtenerMotorizacionesMarcaConDatoTecnico(101), nullptr);
    EXPECT_GT(gestion.obtenerMotorizacionesMarcaConDatoTecnico(101)->numElementos(), 0);
    EXPECT_EQ(contar(TDataModule_BD::TBaseDatos::BDMant), 0);
    ASSERT_NE(gestion.obtenerMotorizacionesModelo(10000002), nullptr);
    EXPECT_EQ(gestion.obtenerMotorizacionesModelo(10000002)->numElementos(), 1);
}

// Each case asks the same three questions of one trade name. The systems are chosen so that a true
// answer shows which system, and which id in the model's place, it came from.
TEST_F(GestionInformacionTecnica, SistemaCompartidoPorVariosFabricantes)
{
    // The ABS (info id 3003) has technical data, diagrams for the H500 and components; 9970 has its
    // own technical data only; 4242 has nothing.
    const TSistemaPtr abs = sistema(3003, false, true, 3003);
    const TSistemaPtr propio = sistema(9970, false, true, 9970);
    const TSistemaPtr nada = sistema(4242, false, true, 4242);
    // The same system and information id as abs but with the flag off. The cases using it show
    // that the flag holds back technical data and components, while the electrical diagrams are
    // still found.
    const TSistemaPtr sinInfo = sistema(3003, false, false, 3003);
    const struct {
        const char* caso;
        TDenominacionComercialPtr d;
        bool datos, esquemas, componentes;
    } casos[] = {
        {"no trade name", nullptr, false, false, false},
        {"own system", den(1, abs, 10101), true, true, true},
        {"own system without technical information", den(2, sinInfo, 10101), false, true, false},
        {"SAE, empty maker list: its own system", [&] {
             // The maker list can only be set on a finished trade name, so the case builds its
             // value in a lambda that is called on the spot.
             auto d = den(3, sistema(3003, true, true, 3003), 10101);
             d->setFabricantes(std::make_shared<TLista>());
             return d;
         }(),
         true, true, true},
        {"SAE, a maker without anything: false, its own system not asked", [&] {
             // The trade name's own system is 3003 with model 10101, which answers true three
             // times when asked directly. Three false answers here therefore prove that a
             // non-empty maker list replaces it.
             auto d = den(4, sistema(3003, true, true, 3003), 10101);
             d->setFabricantes(lista({fabricante(555, den(41, nada, -1))}));
             return d;
         }(),
         false, false, false},
        {"SAE, the second maker's trade name decides, by the maker's id", [&] {
             // The own system 4242 has nothing and the model is -1, so neither can produce an
             // answer. The first maker's 9970 has data but no diagrams or components, so those two
             // can only come from the second maker, whose id 10101 stands where the model would. A
             // walk that stopped at the first maker would fail.
             auto d = den(5, sistema(4242, true, true, 4242), -1);
             d->setFabricantes(lista({fabricante(555, den(51, propio, -1)), fabricante(10101, den(52, abs, -1))}));
             return d;
         }(),
         true, true, true},
        {"SAE, a maker's trade name without technical information: its diagrams by the maker", [&] {
             // The own system has nothing, so the diagrams found must come from system 3003 read
             // with maker id 10101. Data and components stay false because that maker's system has
             // the information flag off.
             auto d = den(6, sistema(4242, true, true, 4242), -1);
             d->setFabricantes(lista({fabricante(10101, den(61, sinInfo, -1))}));
             return d;
         }(),
         false, true, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(gestion.existenDatosTecnicos(c.d), c.datos);
        EXPECT_EQ(gestion.existenEsquemasElectricos(c.d), c.esquemas);
        EXPECT_EQ(gestion.existenComponentes(c.d), c.componentes);
    }
}

// The expected trees are read straight from a separate document reader, one per level, and the
// manager's tree is compared with them. The test thus checks which level is chosen, not the
// wording of the bulletins.
TEST_F(GestionInformacionTecnica, NivelDeLosBoletines)
{
    TDocumentoDAOPtr dao = TDocumentoDAO::crear();
    auto arbolDe = [&](const std::function<void(const TNodoPtr&)>& leer) {
        auto n = std::make_shared<TNodo>();
        leer(n);
        return nombres(n);
    };
    const QStringList familia = arbolDe([&](const TNodoPtr& n) { dao->searchComunicadoTecnicoFamiliaModelo(n, 1011, false); });
    const QStringList modelo = arbolDe([&](const TNodoPtr& n) { dao->searchComunicadoTecnicoModelo(n, 10101, false); });
    const QStringList marca = arbolDe([&](const TNodoPtr& n) { dao->searchComunicadoTecnicoMarca(n, 101, false); });
    const QStringList denominacion =
        arbolDe([&](const TNodoPtr& n) { dao->searchComunicadoTecnicoDenComercial(n, 50003); });
    // If the family's tree equalled the model's or the make's, the cases below could not tell
    // which of the levels had been read.
    ASSERT_NE(familia, modelo);
    ASSERT_NE(familia, marca);
    const struct {
        const char* caso;
        int32_t marca, familia, modelo, den;
        QStringList esperado;
    } casos[] = {
        {"make first", 101, 1011, 10101, 50003, marca},
        {"family when the make is -1, the model given too", -1, 1011, 10101, 50003, familia},
        {"model", -1, -1, 10101, 50003, modelo},
        {"trade name", -1, -1, -1, 50003, denominacion},
        {"nothing", -1, -1, -1, -1, {}},
        {"a make without bulletins", 4242, -1, -1, -1, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // A fresh root per case, so that the names compared belong to this call alone.
        auto raiz = std::make_shared<TNodo>();
        sentencias.clear();
        // The result is 1 in each case, also when nothing is found or no id is given, so a caller
        // cannot use it to learn whether the tree has entries.
        EXPECT_EQ(gestion.obtenerComunicadosTecnicos(raiz, c.marca, c.familia, c.modelo, c.den), 1);
        EXPECT_EQ(nombres(raiz), c.esperado);
        // Holds only for the case with all four ids at -1, which must return without touching a
        // database. Make 4242 also ends with an empty tree, but it does run a read and is left out
        // here.
        if (c.den == -1 && c.marca == -1) {
            EXPECT_TRUE(sentencias.isEmpty());
        }
    }
}

// As the cases show, the position in the text, counted from 1, is the class, and the character '0'
// is what selects it. "1010" reads classes 2 and 4; "1111" and the empty text read none; in "x0 0"
// the letter and the space select nothing but still take up a position.
TEST_F(GestionInformacionTecnica, TiposDelMotorPorTextoDeClases)
{
    // Engine 1 of the demo has the types 1 and 2, here of classes 1 and 2.
    const struct {
        QString texto;
        QList<int32_t> clasesLeidas;
        QStringList tipos;
        // The two cases that read class 4, for which the engine has no types, end with -3,
        // although the types of class 2 are still returned. Reading no class at all gives 1, so an
        // empty list alone does not mean -3.
        int32_t res;
    } casos[] = {
        {"1010", {2, 4}, {"Tightening torques"}, -3},
        {"0", {1}, {"Capacities"}, 1},
        {"00", {1, 2}, {"Capacities", "Tightening torques"}, 1},
        {"1111", {}, {}, 1},
        {"", {}, {}, 1},
        {"x0 0", {2, 4}, {"Tightening torques"}, -3},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        sentencias.clear();
        // 99 is none of the expected results, so a call that left the output parameter unset would
        // be noticed.
        int32_t res = 99;
        const TListaPtr tipos = gestion.obtenerDatosTecnicosMotorizacion(1, c.texto, true, res);
        ASSERT_NE(tipos, nullptr);
        QStringList t;
        for (int32_t i = 0; i < tipos->numElementos(); ++i)
            t << tipos->getElemento<TOpcion>(i)->getNombre();
        EXPECT_EQ(t, c.tipos);
        EXPECT_EQ(res, c.res);
        QList<int32_t> clases;
        // The first integer bound by each read is its class. The list comparison therefore also
        // fixes that there is one statement per selected class, in ascending order; a statement
        // with no integer would appear as 0 and fail.
        for (const Sentencia& s : sentencias)
            clases << s.valores.value(0);
        EXPECT_EQ(clases, c.clasesLeidas);
    }
}

// The trade name's manual-diagnosis value acts as a gate before the database: with 1 the codes are
// looked up, with 0 or less the answer is false at once. The overload that takes only the id has
// no such value to look at and finds the same codes.
TEST_F(GestionInformacionTecnica, CodigosManualesSegunLaDenominacion)
{
    auto abs = den(50003, sistema(3003, false, true, 3003), 10101);
    abs->setDiagnosisManual(1);
    EXPECT_TRUE(gestion.existeErroresDiagnosis(abs));
    EXPECT_TRUE(gestion.existeErroresDiagnosis(50003));

    // The typed code reaches the read unchanged; hostile texts find nothing.
    const TListaPtr fallos = gestion.obtenerErroresDiagnosis(50003, "12", "4", -1);
    ASSERT_NE(fallos, nullptr);
    EXPECT_EQ(fallos->numElementos(), 3);
    for (const QString& malo : {QStringLiteral("'"), QStringLiteral("%"), QStringLiteral("' OR 1=1 --"),
                                QString(10000, QLatin1Char('1'))}) {
        // Both text arguments get the same input, including one of 10000 digits. The result must
        // be a list with no elements, not a null pointer.
        const TListaPtr r = gestion.obtenerErroresDiagnosis(50003, malo, malo, -1);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->numElementos(), 0);
    }

    // A manual-diagnosis value of 0 (or below), or no trade name, answers false without asking: the
    // reference database is closed under it.
    TDataModule_BD::instalado().cerrar_ConexionBD();
    // Cleared so that the final check covers only the calls below; an empty list shows that no
    // read was even attempted.
    sentencias.clear();
    for (int32_t valor : {0, -1}) {
        abs->setDiagnosisManual(valor);
        EXPECT_FALSE(gestion.existeErroresDiagnosis(abs));
    }
    EXPECT_FALSE(gestion.existeErroresDiagnosis(TDenominacionComercialPtr()));
    EXPECT_TRUE(sentencias.isEmpty());
}

TEST_F(GestionInformacionTecnica, PasosDeUnSintomaConYSinAviso)
{
    // Turns each step into one line of code, name and number of bulletins. A count of -1 stands
    // for a step without a document list, which differs from 0 for an empty one; a null list of
    // steps gives no lines.
    auto resumen = [](const TListaPtr& pasos) {
        QStringList r;
        for (int32_t i = 0; pasos && i < pasos->numElementos(); ++i) {
            auto p = pasos->getElemento<TPasoSintomatologia>(i);
            r << p->getCodigo() + QLatin1Char(' ') + p->getNombre() +
                     QStringLiteral(" bulletins %1").arg(p->getListaDocumentos() ? p->getListaDocumentos()->numElementos() : -1);
        }
        return r;
    };
    const QStringList esperado{"A Check the battery voltage bulletins -1", "B Check the fuel supply bulletins 1",
                               "C Check the wheel speed sensors bulletins -1", "D Read the fault codes bulletins 1"};
    // The three calls differ only in the last argument, left out, true and false, and must give
    // the same steps in the same order.
    EXPECT_EQ(resumen(gestion.obtenerPasosSintomatologia(5702, 10101)), esperado);
    EXPECT_EQ(resumen(gestion.obtenerPasosSintomatologia(5702, 10101, true)), esperado);
    EXPECT_EQ(resumen(gestion.obtenerPasosSintomatologia(5702, 10101, false)), esperado);
}

// A pass over the demo data, calling through the interface references so that each face is shown
// to reach the manager's own implementation. Argument order varies between the calls:
// existeSintomatologiaSistema takes the model before the system, while existenDatosTecnicos takes
// the system first.
TEST_F(GestionInformacionTecnica, ComprobacionesYLecturasDeLaDemo)
{
    // Through the faces the screens, the selection and the print data hold.
    IExistenciaInformacionTecnica& ventana = gestion;
    IInfoTecnicaSeleccion& seleccion = gestion;
    IInformacionTecnicaImpresion& impresion = gestion;
    auto abs = den(50003, sistema(3003, false, true, 3003), 10101);
    abs->setDiagnosisManual(1);
    EXPECT_TRUE(ventana.existenDatosTecnicos(abs));
    EXPECT_TRUE(ventana.existenDatosTecnicos(3003, 10101, -1));
    EXPECT_TRUE(ventana.existenComunicadosTecnicosSistema(50003));
    EXPECT_TRUE(ventana.existeErroresDiagnosis(abs));
    EXPECT_TRUE(ventana.existeSintomatologiaSistema(10101, 3003));
    EXPECT_TRUE(ventana.existeSintomatologiaModelo(10101));
    EXPECT_FALSE(ventana.existeSintomatologiaModelo(10104));
    EXPECT_TRUE(ventana.existenComunicadosTecnicosKorvex(101, 1011, 10101));
    EXPECT_TRUE(ventana.existenDatosTecnicosMotorizaciones(1));
    EXPECT_TRUE(ventana.existenTipoServiciosMotorizaciones(1));
    // The answer has three values, so it must not be treated as a plain yes or no. For the same
    // system and code it is 1 with model 10101, which has a document of its own, and 2 with model
    // 10102; the unknown code 1002 gives 0.
    EXPECT_EQ(ventana.existeTroubleShooting(3003, 1, "1001", 10101), 1);
    EXPECT_EQ(ventana.existeTroubleShooting(3003, 1, "1001", 10102), 2);
    EXPECT_EQ(ventana.existeTroubleShooting(3003, 1, "1002", 10101), 0);
    EXPECT_TRUE(seleccion.existenEsquemasElectricos(abs));
    EXPECT_TRUE(seleccion.existenComponentes(3003, 10101, -1));
    // Maker 4242 takes the place of model 10101, so the components found one line above are no
    // longer found.
    EXPECT_FALSE(seleccion.existenComponentes(3003, 10101, 4242));

    const TListaPtr secciones = impresion.obtenerSeccionServiciosMotorizaciones(1, 5201, 5301);
    ASSERT_NE(secciones, nullptr);
    EXPECT_EQ(secciones->numElementos(), 2);
    const TListaPtr servicios = impresion.obtenerServiciosMotorizaciones(1, 5201, 5301, 5401);
    ASSERT_NE(servicios, nullptr);
    EXPECT_EQ(servicios->numElementos(), 2);
    // The note is returned as an id, not as a document; the same 8410 is then handed to
    // obtenerNotaTecnica to get its title.
    EXPECT_EQ(gestion.obtenerNotaTecnicaServiciosMotorizacion(1, 5201, 5301, 5401, 5102), 8410);
    EXPECT_TRUE(impresion.tieneSeccionesComponente(5003));
    ASSERT_NE(impresion.obtenerComponente(5003, 10101, -1), nullptr);
    const TListaPtr tipos = impresion.obtenerTiposDatosTecnicosSecciones({5811});
    ASSERT_NE(tipos, nullptr);
    EXPECT_EQ(tipos->numElementos(), 1);
    ASSERT_NE(gestion.obtenerNotaTecnica(8410), nullptr);
    EXPECT_EQ(gestion.obtenerNotaTecnica(8410)->getNombre(), "Oil filter with bypass valve");
    EXPECT_EQ(gestion.obtenerMotorizacion(1)->getId(), 1);
    EXPECT_EQ(gestion.getDocumentoDAO()->getComunicadoTecnicoById(1)->getNombre(),
              "TB-0001 Air brake modulator: warning lamp at rest");
}

// Runs without the fixture, since only the installed pointers matter. They are process-wide, so
// the test needs them empty at the start and empties them again at the end.
TEST(InstalacionGestionInformacionTecnica, ElGanchoInstalaYRetiraCadaCara)
{
    ASSERT_EQ(gestionInformacionTecnica(), nullptr);
    const korvex::TGestionInformacionTecnicaPtr g = crearGestionInformacionTecnica();
    ASSERT_NE(g, nullptr);
    // Each face is a different base of the concrete class and may lie at a different address. The
    // concrete pointer is needed to cast to each base before comparing with what is installed.
    auto propia = std::dynamic_pointer_cast<Gestion>(g);
    ASSERT_NE(propia, nullptr);
    EXPECT_EQ(gestionInformacionTecnica(), g);
    EXPECT_EQ(existenciaInformacionTecnica().get(), static_cast<IExistenciaInformacionTecnica*>(propia.get()));
    EXPECT_EQ(infoTecnicaSeleccion().get(), static_cast<IInfoTecnicaSeleccion*>(propia.get()));
    EXPECT_EQ(informacionTecnicaImpresion().get(), static_cast<IInformacionTecnicaImpresion*>(propia.get()));
    EXPECT_NE(g->getDocumentoDAO(), nullptr);

    // Another print face installed in between is not taken away.
    auto otra = std::make_shared<Gestion>();
    establecerInformacionTecnicaImpresion(otra);
    // Withdrawal removes a face only while it still belongs to the manager being withdrawn: the
    // first two become null, while the print face keeps otra.
    retirarGestionInformacionTecnica(g);
    EXPECT_EQ(existenciaInformacionTecnica(), nullptr);
    EXPECT_EQ(infoTecnicaSeleccion(), nullptr);
    EXPECT_EQ(informacionTecnicaImpresion().get(), static_cast<IInformacionTecnicaImpresion*>(otra.get()));
    // Leaving otra installed would keep it alive beyond this test and carry it into later ones.
    establecerInformacionTecnicaImpresion(nullptr);
    establecerGestionInformacionTecnica(nullptr);
}

// The flag is state inside the manager: existenComunicadosTecnicos receives it, and
// obtenerComunicadosTecnicos, which has no such argument, obeys the last value given. The order of
// the calls below is therefore part of what is tested.
TEST_F(GestionInformacionTecnica, LaDosificacionDeLaDemoSigueAlIndicadorDelGestor)
{
    // The L300's SCR dosing system (reference 2009) shows its document entry ("Mensaje_Kelva2") in make
    // 101's tree, under the L300's family, while the manager's reader has the dosing flag: set by one
    // check, kept for every tree after it, cleared by a check without it.
    auto arbol = [&] {
        auto raiz = std::make_shared<TNodo>();
        gestion.obtenerComunicadosTecnicos(raiz, 101, -1, -1, -1);
        return nombres(raiz);
    };
    const QStringList sin = arbol();
    EXPECT_TRUE(gestion.existenComunicadosTecnicos(101, -1, -1, -1, true));
    const QStringList con = arbol();
    // A second tree without another check in between, to show that reading does not use up the
    // flag.
    EXPECT_EQ(arbol(), con);
    QStringList esperado = sin;
    // The dosing entry comes after the existing ones, four levels deep, with the two spaces per
    // level that nombres adds.
    esperado << "L-Series" << "  L300" << "    SCR, SCR dosing" << "      Dosing system manual";
    EXPECT_EQ(con, esperado) << con.join(QLatin1Char('|')).toStdString();
    // The check answers true with and without the flag, so its effect can be seen only in the tree
    // read afterwards.
    EXPECT_TRUE(gestion.existenComunicadosTecnicos(101, -1, -1, -1, false));
    EXPECT_EQ(arbol(), sin);
}

// Follows each document from its database entry to its file: the read gives id, title and path,
// and the decrypted file must contain that same title in the language the read used.
TEST_F(GestionInformacionTecnica, CadaDocumentoDelH500TieneSuFicheroConSuTitulo)
{
    // Every document of the H500 opens from a file of its own whose first text carries its title.
    const TDocumentoDAOPtr dao = gestion.getDocumentoDAO();
    QStringList rutas;
    for (int32_t id = 8401; id <= 8410; ++id) {
        SCOPED_TRACE(id);
        // Document 8405 is read in language 2 and the others in language 1. It is set on each
        // pass, so the change for 8405 does not carry over to 8406.
        fixture.idioma = id == 8405 ? 2 : 1;
        // Ids 8406 to 8410 each go through the manager's read for their kind, which finds the
        // document by trade name, fault code or note id. The rest, 8401 to 8405, are read by id
        // from the document reader.
        TDocumentoPtr d = id == 8410 ? gestion.obtenerNotaTecnica(id)
                          : id == 8406 ? gestion.obtenerAyudaDiagnosisManual(50003)
                          : id == 8407 ? gestion.obtenerAyudaDiagnosisManualKorvex(50003)
                          : id == 8408 ? gestion.obtenerTroubleShootingGenerico(3003, 1, "1001")
                          : id == 8409 ? gestion.obtenerTroubleShootingEspecifico(3003, 1, "1001", 10101)
                                       : dao->getComunicadoTecnicoById(id);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->getId(), id);
        rutas << d->getRuta();
        // The path stored with the document is relative to the DFilesB folder of the installation.
        // An empty optional means the file could not be decrypted, and the test stops there
        // instead of reading it.
        const std::optional<QByteArray> xml = encriptacion().desencriptarArchivo(fixture.ruta() + "DFilesB/" + d->getRuta());
        ASSERT_TRUE(xml.has_value()) << d->getRuta().toStdString();
        const QString texto = QString::fromUtf8(*xml);
        EXPECT_TRUE(texto.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CT>"));
        EXPECT_TRUE(texto.contains(QStringLiteral("<idioma id=\"%1\">%2</idioma>").arg(fixture.idioma).arg(d->getNombre())))
            << d->getNombre().toStdString();
    }
    // The paths were gathered in id order, so this ties each id to its file and shows that no two
    // documents share one.
    EXPECT_EQ(rutas, QStringList({"TB-0101.xml", "TB-0102.xml", "TB-0103.xml", "TB-0104.xml", "TB-0105.xml",
                                  "DM-0106.xml", "DM-0107.xml", "TS-0108.xml", "TS-0109.xml", "NT-0110.xml"}));
}
