// The action tree of the selected system, built over fake action readers and a fake communication road:
// the unrecognised control unit, selection requests, blank names, treatment 6 and the erase group.
#include "ComunicacionFalsa.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "catalogue/queries/Unit_TipoAccion.h"

#include <gtest/gtest.h>

#include <QMap>

using namespace korvex;

namespace {

// The action's own id and its code are both set from codigo, while the system-action id is ten
// times larger: accion(20, ...) carries 20 and 200. The subacciones map is keyed by 20, so the
// fixture answers only when the tree asks for children by that number and not by 200.
TAccionPtr accion(int32_t codigo, const QString& nombre, int32_t tratamiento = 1, bool peticion = false,
                  bool borrado = false)
{
    auto a = std::make_shared<TAccion>(codigo, nombre);
    a->setCodigo(codigo);
    a->setIdSistemaAccion(codigo * 10);
    a->setIdTratamiento(tratamiento);
    a->setEsPeticionASeleccion(peticion);
    a->settingDiagnosis(false, false, borrado);
    return a;
}

// The name is built from the id, so type 5 prints as T5 in the expected trees. The parent id
// matters only to the grouped tree, which hangs types under it.
TTipoAccionPtr tipo(int32_t id, int32_t padre)
{
    auto t = std::make_shared<TTipoAccion>(id, QStringLiteral("T%1").arg(id));
    t->setIdTipoAccionPadre(padre);
    return t;
}

// Takes objects through their base pointer so that the same helper serves types and actions.
TListaPtr lista(const QList<TObjectPtr>& objetos)
{
    auto l = std::make_shared<TLista>();
    for (const auto& o : objetos)
        l->setElemento(o);
    return l;
}

// "T2[A, B[b1]]" for a tree: values by name, children in brackets.
QString texto(const TNodoPtr& nodo)
{
    QStringList hijos;
    for (int32_t i = 0; i < nodo->countChild(); ++i) {
        TNodoPtr h = nodo->getChild(i);
        // A missing child is printed as nil, so a hole in the tree shows up in the comparison
        // instead of being dereferenced.
        hijos << (h ? texto(h) : QStringLiteral("nil"));
    }
    QString r;
    // A value that is not a TOpcion adds no name. That is why the root shows as bare brackets, as
    // in [T2[READ]], and a root without children gives an empty string.
    if (auto o = std::dynamic_pointer_cast<TOpcion>(nodo->getValue()))
        r = o->getNombre();
    // A leaf gets no brackets, so a type kept without actions would read T5 and differ visibly
    // from one that was dropped.
    if (!hijos.isEmpty())
        r += QLatin1Char('[') + hijos.join(QStringLiteral(", ")) + QLatin1Char(']');
    return r;
}

// Runs a real TGestionSeleccion whose readers are replaced by lambdas over the fixture's
// containers. The lambdas look at those containers when called, so a test can refill them between
// two builds without setting anything up again.
class ArbolAcciones : public ::testing::Test {
protected:
    void SetUp() override
    {
        com = std::make_shared<test::ComunicacionFalsa>();
        establecerFComunicacion(com);
        gs = std::make_unique<TGestionSeleccion>(0);
        auto& f = gs->fuentes();
        f.tiposAccionSistema = [this](int32_t ref) {
            referencias << ref;
            QList<TObjectPtr> l;
            for (const auto& t : tipos)
                l << t;
            return lista(l);
        };
        // The system reference is ignored and the two variant ids are only recorded: they do not
        // filter the answer, so a test checks what was asked and not a selection by variant.
        f.searchAccion = [this](int32_t, int32_t idTipo, int32_t vc, int32_t vfw) {
            variantes << qMakePair(vc, vfw);
            QList<TObjectPtr> l;
            for (const auto& a : acciones.value(idTipo))
                l << a;
            return lista(l);
        };
        f.searchSubAccion = [this](int32_t, int32_t codigo, int32_t, int32_t) {
            QList<TObjectPtr> l;
            for (const auto& a : subacciones.value(codigo))
                l << a;
            return lista(l);
        };
        // Walks padres and not the requested ids, so the answer follows the order of padres and an
        // id asked twice, as in 30, 30, 31, still gives one type.
        f.tiposAccionByIds = [this](const QList<int32_t>& ids) {
            pedidos = ids;
            QList<TObjectPtr> l;
            for (const auto& t : padres)
                if (ids.contains(t->getId()))
                    l << t;
            return lista(l);
        };
        f.puertaTrasera = [this] { return avanzado; };
        // Whatever text is requested, the answer is this mixed-case one. The grouped tree expects
        // it in capitals, which shows that the conversion happens in the code under test.
        f.mensaje = [](const QString&) { return QStringLiteral("Borrado de averías"); };
        auto s = std::make_shared<TSistema>(1, QStringLiteral("S"));
        s->setReferencia(1221);
        s->setReferenciaQuorvin(1221);
        s->setSoft(true);
        gs->seleccionarSistema(s, true);
    }
    void TearDown() override
    {
        // The selection is destroyed while the fake road is still installed; only then is the
        // global pointer cleared.
        gs.reset();
        establecerFComunicacion(nullptr);
    }
    // Returns the word null when no tree was built, which keeps a failed build apart from an empty
    // tree, printed as an empty string.
    QString arbol()
    {
        auto a = gs->obtenerAcciones();
        return a ? texto(a->getRoot()) : QStringLiteral("null");
    }

    std::shared_ptr<test::ComunicacionFalsa> com;
    std::unique_ptr<TGestionSeleccion> gs;
    // Types 2 and 5 share parent 30 and type 8 has parent 31, so grouping has one parent with two
    // types and one with a single type. Parent 22 belongs to none of them and is used only by the
    // erase group.
    QList<TTipoAccionPtr> tipos{tipo(2, 30), tipo(5, 30), tipo(8, 31)};
    QList<TTipoAccionPtr> padres{tipo(30, 0), tipo(31, 0), tipo(22, 0)};
    QMap<int32_t, QList<TAccionPtr>> acciones;
    QMap<int32_t, QList<TAccionPtr>> subacciones;
    // Grows with each build and is never cleared here, so an exact comparison holds only after a
    // single build. The variants list behaves the same way, while pedidos is overwritten by each
    // request.
    QList<int32_t> referencias;
    QList<QPair<int32_t, int32_t>> variantes;
    QList<int32_t> pedidos;
    bool avanzado = false;
};

} // namespace

TEST_F(ArbolAcciones, TiposAccionesYSubacciones)
{
    acciones[2] = {accion(3, "READ")};
    acciones[5] = {accion(20, "VALUES"), accion(30, "SPEED")};
    subacciones[20] = {accion(21, "RPM"), accion(22, "TEMP")};
    // Type 8 was offered but has no actions, so it is absent from the tree.
    EXPECT_EQ(arbol(), QStringLiteral("[T2[READ], T5[VALUES[RPM, TEMP], SPEED]]"));
    EXPECT_EQ(referencias, QList<int32_t>{1221});
    EXPECT_EQ(variantes.first(), qMakePair(-1, -1)); // no variants detected

    // Content variant with parent 0: its own id; firmware variant with parent 7: 7.
    auto vc = std::make_shared<TVariante>(12211, QStringLiteral("vc"));
    auto vfw = std::make_shared<TVariante>(12221, QStringLiteral("fw"));
    vfw->setIdVariantePadre(7);
    com->varianteContenido = vc;
    com->varianteFirmware = vfw;
    // Both start at 0, a value neither expectation accepts, so the call must really write them.
    int32_t idVC = 0;
    int32_t idVFW = 0;
    gs->obtenerIdentificadoresVariantes(idVC, idVFW);
    EXPECT_EQ(idVC, 12211);
    EXPECT_EQ(idVFW, 7);
}

TEST_F(ArbolAcciones, UnidadDeControlDesconocida)
{
    acciones[2] = {accion(3, "READ")};
    acciones[5] = {accion(30, "SPEED")};
    acciones[8] = {accion(40, "FAN")};
    com->ecuDesconocida = true;
    EXPECT_EQ(arbol(), QStringLiteral("[T2[READ]]")); // only types 2 and 4
    // The control unit is still unknown; the back-door flag alone brings types 5 and 8 back.
    avanzado = true;
    EXPECT_EQ(arbol(), QStringLiteral("[T2[READ], T5[SPEED], T8[FAN]]"));
}

TEST_F(ArbolAcciones, PeticionesDeSeleccion)
{
    acciones[5] = {accion(50, "ASK", 1, true), accion(30, "SPEED")};
    acciones[8] = {accion(60, "ASK EMPTY", 1, true)};
    com->presentes[50] = {accion(51, "PRESENT")};
    EXPECT_EQ(arbol(), QStringLiteral("[T5[ASK[PRESENT], SPEED]]"));
    // Both requests were sent, in tree order. Action 60 got no present actions, so it was dropped
    // and type 8 with it.
    EXPECT_EQ(com->peticiones, (QList<int32_t>{50, 60}));
    ASSERT_TRUE(com->getAccion()); // the last action asked stays current
    EXPECT_EQ(com->getAccion()->getCodigo(), 60);

    // A request the control unit cannot answer ends the whole build.
    com->respuesta = -2;
    EXPECT_EQ(arbol(), QStringLiteral("null"));
    EXPECT_EQ(gs->obtenerAccionesAgrupadas(), nullptr);
}

TEST_F(ArbolAcciones, NombresEnBlancoYTratamiento6)
{
    // A blank name goes with its sub-actions; its siblings of treatment 6 go too, at every level.
    acciones[2] = {accion(3, "READ")};
    acciones[5] = {accion(20, "GROUP"), accion(70, "  "), accion(71, "SIX", 6)};
    subacciones[20] = {accion(21, "KEEP"), accion(22, " "), accion(23, "SIX TOO", 6)};
    subacciones[70] = {accion(72, "LOST CHILD")};
    // SIX goes because its sibling 70 was blank, and SIX TOO because 22 was; GROUP survives
    // through KEEP.
    EXPECT_EQ(arbol(), QStringLiteral("[T2[READ], T5[GROUP[KEEP]]]"));

    // A node whose children all went is removed, and a type left without actions is dropped.
    acciones[5] = {accion(20, "GROUP")};
    // The blank 22 takes 23 along, which leaves GROUP childless, and removing GROUP then empties
    // type 5.
    subacciones[20] = {accion(22, ""), accion(23, "SIX", 6)};
    EXPECT_EQ(arbol(), QStringLiteral("[T2[READ]]"));

    // Treatment 6 alone, with nothing removed, stays.
    acciones[5] = {accion(71, "SIX", 6)};
    EXPECT_EQ(arbol(), QStringLiteral("[T2[READ], T5[SIX]]"));
}

TEST_F(ArbolAcciones, GrupoDeBorradoEnElArbolAgrupado)
{
    acciones[2] = {accion(3, "READ"), accion(1600, "ERASE", 4, false, true)};
    acciones[5] = {accion(30, "SPEED")};
    acciones[8] = {accion(40, "FAN")};
    auto agrupado = gs->obtenerAccionesAgrupadas();
    ASSERT_TRUE(agrupado);
    // One parent id per type, duplicates included: 2 and 5 give 30, 8 gives 31. The erase group
    // adds 22 at the end.
    EXPECT_EQ(pedidos, (QList<int32_t>{30, 30, 31, 22}));
    // The erasing action stays under T2 as well; the group under T22 is an addition made of a new
    // type and a new action with the same text.
    EXPECT_EQ(texto(agrupado->getRoot()), QStringLiteral("[T30[T2[READ, ERASE], T5[SPEED]], T31[T8[FAN]], "
                                                         "T22[BORRADO DE AVERÍAS[BORRADO DE AVERÍAS]]]"));
    // Child 2 of the root is T22, and its only child is the added type.
    auto grupo = agrupado->getRoot()->getChild(2)->getChild(0);
    auto t = grupo->getValue<TTipoAccion>();
    EXPECT_EQ(t->getId(), -1);
    EXPECT_TRUE(t->getFinal());
    auto a = grupo->getChild(0)->getValue<TAccion>();
    EXPECT_EQ(a->getId(), -6);
    EXPECT_EQ(a->getCodigo(), 6);

    // Without a fault-erasing action there is no erase group; a parent without types stays, empty.
    acciones[2] = {accion(3, "READ")};
    agrupado = gs->obtenerAccionesAgrupadas();
    EXPECT_EQ(pedidos, (QList<int32_t>{30, 30, 31}));
    EXPECT_EQ(texto(agrupado->getRoot()), QStringLiteral("[T30[T2[READ], T5[SPEED]], T31[T8[FAN]]]"));
}
