// The selection data facade: its set operations on id arrays, measurement lists and action trees, and the
// actions it finds for the connected system in the demo installation.
#include "engine/selection/Unit_GestionDatosSeleccionDATA_COM.h"

#include "MotorPrueba.h"

using namespace korvex;

namespace {

using G = TGestionDatosSeleccionDATA_COM;

// The id is all that the expectations here depend on, so the second argument stays a null string.
TVarianteDataComPtr varianteDatosSeleccion(int32_t id)
{
    return std::make_shared<TVarianteDataCom>(id, QString());
}

// By default the measurement has no unit object at all. Passing "" gives it a unit whose text is
// empty, because such a string is empty but not null, and the tests need both forms.
TMedidaDataComPtr medidaDatosSeleccion(int32_t idEtiqueta, bool estado = false, const QString& unidad = QString())
{
    auto m = std::make_shared<TMedidaDataCom>(std::make_shared<TEtiquetaDesarrollo>(idEtiqueta, QString()));
    m->setEsEstado(estado);
    if (!unidad.isNull())
        m->setUnidad(std::make_shared<TUnidad>(1, unidad));
    return m;
}

// The list holds the very pointers it is given, in the order given, so the tests can compare
// elements by identity.
TListaPtr listaDatosSeleccion(std::initializer_list<TMedidaDataComPtr> medidas)
{
    auto l = std::make_shared<TLista>();
    for (const auto& m : medidas)
        l->setElemento(m);
    return l;
}

// The id is ten times the code, so in the trees below no id equals a code that is searched for.
// Code 5 has id 50, and a search that compared ids by mistake would not find it.
TNodoPtr nodo(int32_t codigo, std::initializer_list<TNodoPtr> hijos = {})
{
    auto a = std::make_shared<TAccion>(codigo * 10, QString::number(codigo));
    a->setCodigo(codigo);
    auto n = std::make_shared<TNodo>(a);
    for (const auto& h : hijos)
        n->addChild(h);
    return n;
}

// The tree as text: each node's code, its children in brackets.
QString textoDatosSeleccion(const TNodoPtr& n)
{
    QString t;
    // A node without an action is written as "root". The trees built with nodo() carry an action
    // at the top too, so their text begins with its code 0.
    const auto a = n->getValue<TAccion>();
    t += a ? QString::number(a->getCodigo()) : QStringLiteral("root");
    // A leaf gets no brackets, which makes an emptied group visible: 200 holding 20 reads
    // "200[20]", and without its child it would read "200".
    if (n->countChild() > 0) {
        QStringList hijos;
        for (int32_t i = 0; i < n->countChild(); ++i)
            hijos << textoDatosSeleccion(n->getChild(i));
        t += "[" + hijos.join(' ') + "]";
    }
    return t;
}

} // namespace

// The result has two slots, with -1 for an absent one, and grows to three only when all three
// variants are given. A lone cont takes the first slot and a lone fw or ed the second. With fw and
// ed but no cont, fw moves to the first slot: 22 and 33 give {22, 33}.
TEST(GestionDatosSeleccion, VariantSlotsOfTheFaultReadingAndErasingSearches)
{
    const TVarianteDataComPtr c = varianteDatosSeleccion(11), f = varianteDatosSeleccion(22), e = varianteDatosSeleccion(33), no;
    const struct {
        TVarianteDataComPtr cont, fw, ed;
        std::vector<int32_t> ranuras;
    } casos[] = {
        {no, f, no, {-1, 22}}, {c, no, no, {11, -1}}, {c, f, no, {11, 22}}, {no, no, no, {-1, -1}},
        {no, no, e, {-1, 33}}, {c, no, e, {11, 33}},  {no, f, e, {22, 33}}, {c, f, e, {11, 22, 33}},
    };
    // The three flags in the message identify the failing row: 101 means cont and ed were given
    // and fw was not.
    for (const auto& k : casos)
        EXPECT_EQ(G::ranurasVariantes(k.cont, k.fw, k.ed), k.ranuras) << !!k.cont << !!k.fw << !!k.ed;
}

// The walked array decides both the order and the repeats of the result. {4, 4, 1} against {4, 7}
// walks the first and gives {4, 4}, while {4, 4} against {4, 7} is a tie, so the second is walked
// and 4 appears once.
TEST(GestionDatosSeleccion, IntersectionWalksTheLongerArray)
{
    const struct {
        TIntArray a, b, resultado;
    } casos[] = {
        {{1, 2, 3}, {3, 1}, {1, 3}},
        {{2, 2}, {2}, {2, 2}},
        {{}, {}, {}},
        // Same length: b is walked, in its order.
        {{1, 2}, {2, 1}, {2, 1}},
        {{3, 1}, {1, 2, 3}, {1, 3}},
        {{5}, {}, {}},
        {{4, 4}, {4, 7}, {4}},
        {{4, 4, 1}, {4, 7}, {4, 4}},
    };
    for (const auto& k : casos)
        EXPECT_EQ(G::comprobarExistenciaAcciones(k.a, k.b), k.resultado);
}

// Elements of b are taken as they come, repeats included, so {3} with {3, 3} stays {3, 3}. An
// element of a is added only if the result does not hold it yet, so {1, 1, 2} with an empty b
// gives {1, 2}. Zeros are dropped from both sides.
TEST(GestionDatosSeleccion, UnionIsBThenTheNewElementsOfAWithoutZeros)
{
    const struct {
        TIntArray a, b, resultado;
    } casos[] = {
        {{5, 0, 7}, {7, 8}, {7, 8, 5}}, {{}, {0, 4}, {4}}, {{}, {}, {}},          {{1, 1, 2}, {}, {1, 2}},
        {{3}, {3, 3}, {3, 3}},          {{0}, {}, {}},     {{9, 4}, {4}, {4, 9}},
    };
    for (const auto& k : casos)
        EXPECT_EQ(G::unionVectoresEnteros(k.a, k.b), k.resultado);
}

TEST(GestionDatosSeleccion, MeasurementUnionKeepsTheSecondListsMeasurementOfALabel)
{
    // propia and heredada share label 5 but are different objects, so comparing pointers shows
    // which of the two survived.
    const auto propia = medidaDatosSeleccion(5), heredada = medidaDatosSeleccion(5), otra = medidaDatosSeleccion(6), segunda = medidaDatosSeleccion(7);
    const TListaPtr u = G::unionListadoMedidasPadre(listaDatosSeleccion({propia, otra}), listaDatosSeleccion({heredada, segunda}));
    // A fatal check, because the lines after it index the list and mean nothing if it is shorter.
    ASSERT_EQ(u->numElementos(), 3);
    EXPECT_EQ(u->getElemento(0), heredada);
    EXPECT_EQ(u->getElemento(1), segunda);
    EXPECT_EQ(u->getElemento(2), otra);
    // Shared, not copied; absent lists count as empty.
    EXPECT_EQ(G::unionListadoMedidasPadre(nullptr, listaDatosSeleccion({otra}))->getElemento(0), otra);
    EXPECT_EQ(G::unionListadoMedidasPadre(nullptr, nullptr)->numElementos(), 0);
}

// The two filters do not split the list between them: a measurement that is no state but has a
// unit text, such as the "rpm" one, is in neither result. A state counts as one with or without a
// unit, and the list order is kept.
TEST(GestionDatosSeleccion, StateAndOtherMeasurements)
{
    const auto estado = medidaDatosSeleccion(1, true, "bar"), sinUnidad = medidaDatosSeleccion(2), unidadVacia = medidaDatosSeleccion(3, false, ""),
               conUnidad = medidaDatosSeleccion(4, false, "rpm"), estado2 = medidaDatosSeleccion(5, true);
    const TListaPtr l = listaDatosSeleccion({estado, sinUnidad, unidadVacia, conUnidad, estado2});
    const TListaPtr estados = G::obtenerMedidasEstado(l);
    ASSERT_EQ(estados->numElementos(), 2);
    EXPECT_EQ(estados->getElemento(0), estado);
    EXPECT_EQ(estados->getElemento(1), estado2);
    const TListaPtr otras = G::obtenerOtrasMedidas(l);
    // A missing unit and a unit with empty text count alike here.
    ASSERT_EQ(otras->numElementos(), 2);
    EXPECT_EQ(otras->getElemento(0), sinUnidad);
    EXPECT_EQ(otras->getElemento(1), unidadVacia);
}

TEST(GestionDatosSeleccion, SearchingAnActionLooksBelowTheNodeOnly)
{
    // Code 5 lies three levels below the top, so finding it needs a search through the whole depth
    // and not just the direct children.
    const TNodoPtr raiz = nodo(1, {nodo(2), nodo(3, {nodo(4, {nodo(5)})})});
    EXPECT_TRUE(G::buscarAccion(raiz, 5));
    EXPECT_TRUE(G::buscarAccion(raiz, 2));
    EXPECT_FALSE(G::buscarAccion(raiz, 1));
    EXPECT_FALSE(G::buscarAccion(raiz, 6));
    // The node handed in is not compared, so a lone node with the wanted code gives false, as a
    // null one does.
    EXPECT_FALSE(G::buscarAccion(nodo(5), 5));
    EXPECT_FALSE(G::buscarAccion(nullptr, 5));
}

TEST(GestionDatosSeleccion, RemovingAnActionTakesEmptiedGroupsAndTopNodes)
{
    const struct {
        // A function instead of a finished tree, because the removal changes the tree it is given
        // and each row has to start from its own.
        std::function<TNodoPtr()> arbol;
        int32_t codigo;
        QString resultado;
    } casos[] = {
        // A leaf that is its group's only child: the group goes, and the top node left empty.
        {[] {
             return nodo(0, {nodo(100, {nodo(10, {nodo(7)})}), nodo(200, {nodo(20)})});
         },
         7, "0[200[20]]"},
        // A sibling keeps the group.
        {[] {
             return nodo(0, {nodo(100, {nodo(10, {nodo(7), nodo(8)})})});
         },
         7, "0[100[10[8]]]"},
        // A node with the code goes with its whole subtree, wherever it is.
        {[] {
             return nodo(0, {nodo(100, {nodo(7, {nodo(1), nodo(2)}), nodo(11)}), nodo(200, {nodo(7)})});
         },
         7, "0[100[11]]"},
        // A top-level node without children goes whatever the code; the top node's own code is not compared.
        {[] {
             return nodo(0, {nodo(100), nodo(7, {nodo(30)})});
         },
         7, "0[7[30]]"},
        {[] { return nodo(0, {nodo(100, {nodo(10)})}); }, 99, "0[100[10]]"},
    };
    for (const auto& k : casos) {
        auto arbol = std::make_shared<TArbol>();
        arbol->setRoot(k.arbol());
        const TArbolPtr r = G::eliminarAccionArbol(k.codigo, arbol);
        // The same tree object comes back, so a caller's own pointer sees the removal as well.
        EXPECT_EQ(r, arbol);
        EXPECT_EQ(textoDatosSeleccion(r->getRoot()), k.resultado);
    }
}

TEST(GestionDatosSeleccion, LifecycleAndArrays)
{
    G g;
    EXPECT_EQ(g.idSistema, 0);
    EXPECT_FALSE(g.tieneAccionBorrado);
    g.idSistema = 3001;
    g.refSistema = 1221;
    g.idDenComercial = 12;
    g.tieneAccionBorrado = true;
    g.encontradoMixto = true;
    g.medidasPresentesFinal = {4, 5};
    // The reset clears the system's identity and the erase flag only. The mixed-type mark and the
    // arrays of present measurements survive it, so a caller that needs them empty must clear them
    // itself.
    g.inicializarGestionSeleccion();
    EXPECT_EQ(g.idSistema, 0);
    EXPECT_EQ(g.refSistema, 0);
    EXPECT_EQ(g.idDenComercial, 0);
    EXPECT_FALSE(g.tieneAccionBorrado);
    EXPECT_TRUE(g.getEncontradoCodigoTipoMixto());
    EXPECT_EQ(g.getMedidasPresentesFinal(), (TIntArray{4, 5}));

    std::vector<int32_t> ids = {1, 2};
    g.setMedidasPresentes(ids);
    // Changing the caller's vector afterwards must not reach the facade, which holds its own copy.
    ids[0] = 9;
    EXPECT_EQ(g.medidasPresentesEcu, (std::vector<int32_t>{1, 2}));
}

TEST(GestionDatosSeleccion, PresentSystemWithoutMidOrProtocolIsZeroWithoutAQuery)
{
    // No catalogue is started: a query would fail.
    G g;
    EXPECT_EQ(g.obtenerSistemaPresente("", "J1708"), "0");
    EXPECT_EQ(g.obtenerSistemaPresente("128", ""), "0");
    // With both arguments given the query is attempted and throws for want of a catalogue. This
    // proves that the two calls above returned before reaching the database.
    EXPECT_THROW(g.obtenerSistemaPresente("128", "J1708"), EKorvex);
}

TEST(GestionDatosSeleccion, FaultActionsOfTheConnectedSystemFollowItsVariants)
{
    test::SesionMotor s;
    G& g = s.datos();
    // Before a system is set the searches are asked for reference 0 and find nothing.
    EXPECT_FALSE(g.checkExisteDiagnosis(nullptr, nullptr, nullptr));

    // The engine control's fault reading is tied to its variants 1 to 5, the ABS's to 6 and 7.
    g.refSistema = 1221;
    // A single foreign variant is enough to lose the action: 1, 2 and 3 find it, but 1, 2 and 6 do
    // not, although 1 and 2 belong to this system. The position does not matter for a lone
    // variant, as the rows with 1, 2 and 3 show.
    const struct {
        TVarianteDataComPtr cont, fw, ed;
        bool diagnosis;
    } casos[] = {
        {varianteDatosSeleccion(1), nullptr, nullptr, true},          {nullptr, varianteDatosSeleccion(2), nullptr, true},
        {varianteDatosSeleccion(1), varianteDatosSeleccion(4), nullptr, true},      {varianteDatosSeleccion(6), nullptr, nullptr, false},
        {nullptr, nullptr, varianteDatosSeleccion(3), true},          {varianteDatosSeleccion(1), varianteDatosSeleccion(2), varianteDatosSeleccion(3), true},
        {varianteDatosSeleccion(1), varianteDatosSeleccion(2), varianteDatosSeleccion(6), false},
    };
    for (const auto& k : casos) {
        const TAccionPtr a = g.checkExisteDiagnosis(k.cont, k.fw, k.ed);
        // Fatal on a mismatch, with the given variants in the message, so the later rows are not
        // run after a wrong answer.
        ASSERT_EQ(!!a, k.diagnosis) << !!k.cont << !!k.fw << !!k.ed;
        if (a) {
            EXPECT_EQ(a->getCodigo(), 3);
            EXPECT_EQ(a->getId(), 1);
        }
    }
    const TAccionPtr borrado = g.checkExisteBorradoErrores(varianteDatosSeleccion(5), nullptr, nullptr);
    ASSERT_TRUE(borrado);
    EXPECT_EQ(borrado->getCodigo(), 1600);
    // The same facade now answers for the other system: variant 7 finds a fault reading and
    // variant 1, which matched before, no longer does.
    g.refSistema = 1418;
    EXPECT_TRUE(g.checkExisteDiagnosis(varianteDatosSeleccion(7), nullptr, nullptr));
    EXPECT_FALSE(g.checkExisteDiagnosis(varianteDatosSeleccion(1), nullptr, nullptr));

    // Presence and occurrence flags of the fault reading, and actions by code.
    EXPECT_TRUE(TFDiagDATA_COM::existePresencia(1221));
    EXPECT_TRUE(TFDiagDATA_COM::existeOcurrencia(1221));
    // The two flags are independent: this system has presence without occurrence.
    EXPECT_TRUE(TFDiagDATA_COM::existePresencia(1408));
    EXPECT_FALSE(TFDiagDATA_COM::existeOcurrencia(1408));
    const TAccionPtr accion = TFDiagDATA_COM::obtenerAccion(1600, 1221);
    ASSERT_TRUE(accion);
    EXPECT_EQ(accion->getId(), 2);
    // A code that exists elsewhere is not enough; under an unknown system reference the result is
    // null.
    EXPECT_FALSE(TFDiagDATA_COM::obtenerAccion(1600, 9999));
    // The expert-mode question is asked by code alone, so the system is first set back from 1418.
    g.refSistema = 1221;
    EXPECT_TRUE(g.esAccionModoExperto(9));
    EXPECT_FALSE(g.esAccionModoExperto(8));
}
