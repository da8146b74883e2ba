/*
 * Exercises TLista, a list of shared objects with optional text keys, and the TNodo and TArbol
 * types that build trees on it. A node keeps its children in such a list and sorts them by what
 * their values hold, so the list's rules on order, nulls and classes show through in the node
 * tests. Bad positions and wrong classes raise EKorvex on direct access. The node sorts, in
 * contrast, swallow such failures and promise only that no child is lost. Small helpers turn lists
 * and children into vectors of ids, so that an order can be compared in one step.
 */
#include "foundation/types/Accion.h"
#include "foundation/types/Arbol.h"
#include "foundation/types/Lista.h"
#include "foundation/types/Nodo.h"
#include "foundation/types/Opcion.h"

#include <QStringList>
#include <functional>

#include <gtest/gtest.h>

using namespace korvex;

namespace {

// A fresh object on each call: two calls with the same id give equal contents but different
// identities, which the position lookups depend on.
TOpcionPtr op(int32_t id, const QString& nombre = QString())
{
    return std::make_shared<TOpcion>(id, nombre);
}

// Ids of the objects of a list, in position order (0 for a null entry).
std::vector<int32_t> ids(const TLista& l)
{
    std::vector<int32_t> r;
    for (int32_t i = 0; i < l.numElementos(); ++i) {
        auto o = l.getElemento<TOpcion>(i);
        r.push_back(o ? o->getId() : 0);
    }
    return r;
}

// A null child reads as 0. A child that is present must hold an option, because its value is used
// without a check.
std::vector<int32_t> childIds(const TNodo& n)
{
    std::vector<int32_t> r;
    for (int32_t i = 0; i < n.countChild(); ++i) {
        auto c = n.getChild(i);
        r.push_back(c ? c->getValue<TOpcion>()->getId() : 0);
    }
    return r;
}

TNodoPtr nodo(TObjectPtr value)
{
    return std::make_shared<TNodo>(std::move(value));
}

// A list accepts this object, but it is no TOpcion, so it sets off the class checks of typed
// access and of the sorts.
class Otro : public TObject {};

} // namespace

TEST(TLista, KeepsInsertionOrderUnderEmptyKeys)
{
    TLista l;
    l.setElemento(op(1));
    l.setElemento(op(2));
    l.setElemento(op(3));
    // Inserting at 1 pushes the old entries 2 and 3 one place up.
    l.insertElemento(1, op(9));
    EXPECT_EQ(ids(l), (std::vector<int32_t>{1, 9, 2, 3}));
    for (int32_t i = 0; i < l.numElementos(); ++i)
        EXPECT_TRUE(l.getClave(i).isEmpty());
    l.insertElemento(4, op(7)); // the count is a valid position: the end
    l.insertElemento(0, nullptr);
    // The leading 0 stands for the null entry just inserted; null is a legal element.
    EXPECT_EQ(ids(l), (std::vector<int32_t>{0, 1, 9, 2, 3, 7}));
}

TEST(TLista, IndexErrorsCarryThePositionAndChangeNothing)
{
    TLista l;
    l.setElemento(op(1));
    struct Caso {
        const char* que;
        std::function<void()> llamada;
        const char* texto;
    };
    // The calls capture the list by reference, so all of them work on the same one-element list.
    // Moving from 0 to 3 has a valid source and a bad destination: the element must still be there
    // after the error.
    const std::vector<Caso> casos = {
        {"get -1", [&] { l.getElemento(-1); }, "List index out of bounds (-1)"},
        {"get count", [&] { l.getElemento(1); }, "List index out of bounds (1)"},
        {"insert beyond end", [&] { l.insertElemento(2, op(5)); }, "List index out of bounds (2)"},
        {"insert negative", [&] { l.insertElemento(-1, op(5)); }, "List index out of bounds (-1)"},
        {"move to bad place", [&] { l.mover(0, 3); }, "List index out of bounds (3)"},
        {"remove bad place", [&] { l.eliminar(1); }, "List index out of bounds (1)"},
    };
    for (const auto& c : casos) {
        try {
            c.llamada();
            ADD_FAILURE() << c.que << ": no error";
        } catch (const EKorvex& e) {
            EXPECT_EQ(e.mensaje(), QString::fromLatin1(c.texto)) << c.que;
        }
        // Runs after each failed call, so a call that altered the list before raising is caught at
        // once and named.
        EXPECT_EQ(ids(l), std::vector<int32_t>{1}) << c.que;
    }
}

TEST(TLista, LooksUpByExactKeyFirstMatchAndByIdentity)
{
    TLista l;
    // Four separate objects; two of them will share the key "A" and the last is stored twice under
    // an empty key.
    auto a = op(1), A1 = op(2), A2 = op(3), dos = op(4);
    l.setElemento(QStringLiteral("a"), a);
    l.setElemento(QStringLiteral("A"), A1);
    l.setElemento(QStringLiteral("A"), A2);
    l.setElemento(dos);
    l.setElemento(dos);
    EXPECT_EQ(l.getElemento(QStringLiteral("A")), A1);
    EXPECT_EQ(l.getElemento(QStringLiteral("a")), a);
    EXPECT_EQ(l.getElemento(QStringLiteral("A ")), nullptr);
    EXPECT_EQ(l.getElemento(QStringLiteral("b")), nullptr);
    // The object sits at positions 3 and 4, and the first one is reported.
    EXPECT_EQ(l.getPosicion(dos), 3);
    EXPECT_EQ(l.getPosicion(op(4)), -1); // equal contents, another object
    // Null is looked up like any other pointer; it gives -1 here because this list holds no null
    // entry.
    EXPECT_EQ(l.getPosicion(nullptr), -1);
}

TEST(TLista, TypedAccessRejectsAnotherClass)
{
    TLista l;
    l.setElemento(std::make_shared<Otro>());
    l.setElemento(nullptr);
    EXPECT_THROW(l.getElemento<TOpcion>(0), EKorvex);
    // A null entry has no class to reject, so it comes back as null instead of raising.
    EXPECT_EQ(l.getElemento<TOpcion>(1), nullptr);
}

TEST(TLista, SortByNameIsOrdinalAndCaseSensitive)
{
    TLista l;
    for (const char* n : {"b", "B", "a", "", "ab", "a"})
        l.setElemento(op(0, QString::fromLatin1(n)));
    l.ordenarOpcionesPorNombre();
    QStringList nombres;
    for (int32_t i = 0; i < l.numElementos(); ++i)
        nombres << l.getElemento<TOpcion>(i)->getNombre();
    // Comparison goes by character code, which puts "B" (66) before "a" (97). The empty name comes
    // first, and "a" comes before the longer "ab".
    EXPECT_EQ(nombres, (QStringList{"", "B", "a", "a", "ab", "b"}));
}

TEST(TLista, SortMovesObjectsButKeysStayInPlace)
{
    TLista l;
    auto tres = op(3), uno = op(1);
    l.setElemento(QStringLiteral("x"), tres);
    l.setElemento(QStringLiteral("y"), uno);
    l.ordenarOpcionesPorId();
    EXPECT_EQ(l.getClave(0), QStringLiteral("x"));
    // The sort swaps objects between positions while the keys stay put, so afterwards key "x"
    // finds the object that was stored under "y". Code that looks up by key must not rely on its
    // keys after this sort.
    EXPECT_EQ(l.getElemento(QStringLiteral("x")), uno);
    EXPECT_EQ(l.getElemento(QStringLiteral("y")), tres);
}

TEST(TLista, SortByIdHandlesNegativesAndManyElements)
{
    TLista l;
    std::vector<int32_t> esperado;
    for (int32_t i = 0; i < 200; ++i) {
        // 211 is prime and does not divide 7919, so the 200 values are distinct and scattered
        // between -100 and 110: i = 0 gives -100, i = 1 gives 12. With no ties, the expected order
        // is unique.
        const int32_t v = (i * 7919) % 211 - 100;
        l.setElemento(op(v));
        esperado.push_back(v);
    }
    std::sort(esperado.begin(), esperado.end());
    l.ordenarOpcionesPorId();
    EXPECT_EQ(ids(l), esperado);
}

TEST(TLista, SortOfEmptyListOrWithNullNeverRaises)
{
    TLista vacia;
    EXPECT_NO_THROW(vacia.ordenarOpcionesPorNombre());
    EXPECT_NO_THROW(vacia.ordenarOpcionesPorId());
    EXPECT_EQ(vacia.numElementos(), 0);

    TLista l;
    auto a = op(5), b = op(2), c = op(9);
    l.setElemento(a);
    l.setElemento(nullptr);
    l.setElemento(b);
    l.setElemento(c);
    // Comparing against the null entry fails inside the sort, which ends quietly and may leave the
    // list partly ordered. Callers can't tell from the outside that this happened.
    EXPECT_NO_THROW(l.ordenarOpcionesPorId());
    // Nothing is lost or duplicated, whatever order the failed level left.
    ASSERT_EQ(l.numElementos(), 4);
    // Four entries and four different pointers found mean that each is present exactly once.
    EXPECT_NE(l.getPosicion(a), -1);
    EXPECT_NE(l.getPosicion(b), -1);
    EXPECT_NE(l.getPosicion(c), -1);
    EXPECT_NE(l.getPosicion(nullptr), -1);
}

TEST(TLista, SortOfAnotherClassFailsBeforeAnyChange)
{
    TLista l;
    l.setElemento(op(2));
    l.setElemento(std::make_shared<Otro>());
    l.setElemento(op(1));
    // Unlike a null entry, an object of another class does raise. The check comes before the first
    // swap, so 2 and 1 keep their places.
    EXPECT_THROW(l.ordenarOpcionesPorId(), EKorvex);
    EXPECT_EQ(l.getElemento<TOpcion>(0)->getId(), 2);
    EXPECT_EQ(l.getElemento<TOpcion>(2)->getId(), 1);
}

TEST(TLista, OwnSortByKeyIgnoresCaseAndMovesKeyWithObject)
{
    TLista l;
    auto b = op(1), a = op(2), c = op(3);
    l.setElemento(QStringLiteral("b"), b);
    l.setElemento(QStringLiteral("C"), c);
    l.setElemento(QStringLiteral("A"), a);
    l.ordenarPorClave();
    // With case ignored the order is A, b, C; by character code "C" would come before "b". Here
    // the key travels with its object, the opposite of the option sorts.
    EXPECT_EQ(l.getClave(0), QStringLiteral("A"));
    EXPECT_EQ(l.getClave(2), QStringLiteral("C"));
    EXPECT_EQ(l.getElemento(QStringLiteral("b")), b);
    EXPECT_EQ(ids(l), (std::vector<int32_t>{2, 1, 3}));
}

TEST(TLista, MoveTakesOutAndPutsBack)
{
    TLista l;
    for (int32_t i = 1; i <= 4; ++i)
        l.setElemento(op(i));
    // The destination counts positions after the element is taken out: removing 1 leaves {2, 3,
    // 4}, and place 3 is then the end.
    l.mover(0, 3);
    EXPECT_EQ(ids(l), (std::vector<int32_t>{2, 3, 4, 1}));
    // Taking 1 from place 3 leaves {2, 3, 4}; putting it back at 1 gives {2, 1, 3, 4}.
    l.mover(3, 1);
    EXPECT_EQ(ids(l), (std::vector<int32_t>{2, 1, 3, 4}));
}

TEST(TLista, SharesObjectsWithoutCopying)
{
    auto o = op(1, QStringLiteral("x"));
    {
        TLista l;
        l.setElemento(o);
        l.getElemento<TOpcion>(0)->setNombre(QStringLiteral("y"));
    }
    EXPECT_EQ(o->getNombre(), QStringLiteral("y"));
    // The list held a share of the object and gave it up when it was destroyed, leaving this test
    // as sole owner.
    EXPECT_EQ(o.use_count(), 1);
}

// Gives each test a new root with five children whose values have ids 1 to 5. The vector keeps its
// own shares of the children, so a child taken out of the root can still be examined.
class TNodoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int32_t i = 1; i <= 5; ++i) {
            hijos.push_back(nodo(op(i)));
            raiz.addChild(hijos.back());
        }
    }
    TNodo raiz;
    std::vector<TNodoPtr> hijos;
};

TEST_F(TNodoTest, StartsEmptyAndAddsAtEitherEnd)
{
    TNodo n(op(7));
    // A node's id and name are its own and are not taken from its value, whose id is 7.
    EXPECT_EQ(n.getId(), 0);
    EXPECT_TRUE(n.getNombre().isEmpty());
    EXPECT_EQ(n.countChild(), 0);
    raiz.insertChild(nodo(op(0)));
    EXPECT_EQ(childIds(raiz), (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(raiz.getChildList().getClave(0).isEmpty());
}

TEST_F(TNodoTest, ReplaceChildInRangeAndBeyond)
{
    auto nuevo = nodo(op(9));
    // Position 5 equals the count. Replacing there neither appends nor raises: it returns null and
    // leaves the children alone.
    EXPECT_EQ(raiz.replaceChild(5, nuevo), nullptr);
    EXPECT_EQ(childIds(raiz), (std::vector<int32_t>{1, 2, 3, 4, 5}));
    // The result is the new child, not the one it displaced.
    EXPECT_EQ(raiz.replaceChild(0, nuevo), nuevo);
    EXPECT_EQ(childIds(raiz), (std::vector<int32_t>{9, 2, 3, 4, 5}));
    EXPECT_EQ(hijos[0]->getValue<TOpcion>()->getId(), 1); // the old child lives on
    // The same node may sit in two places of one parent; nothing removes it from position 0.
    EXPECT_EQ(raiz.replaceChild(4, nuevo), nuevo);
    EXPECT_EQ(childIds(raiz), (std::vector<int32_t>{9, 2, 3, 4, 9}));
}

TEST_F(TNodoTest, DeleteMoveAndGetChild)
{
    // Deleting out of range is ignored, while reading out of range raises, as checked below.
    raiz.deleteChild(5); // the count: nothing
    EXPECT_EQ(raiz.countChild(), 5);
    raiz.deleteChild(1);
    EXPECT_EQ(childIds(raiz), (std::vector<int32_t>{1, 3, 4, 5}));
    // From {1, 3, 4, 5}, the last child is taken out and put in front.
    raiz.moveChild(3, 0);
    EXPECT_EQ(childIds(raiz), (std::vector<int32_t>{5, 1, 3, 4}));
    EXPECT_THROW(raiz.getChild(4), EKorvex);
    // getChildList gives the live list, so this bypasses the node's own methods. Position 4 now
    // exists, and the error that follows comes from the class of the entry, not from the index.
    raiz.getChildList().setElemento(op(1));
    EXPECT_THROW(raiz.getChild(4), EKorvex); // not a node
}

TEST(TNodo, ClearNilChildKeepsTheOthersInOrder)
{
    TNodo n;
    n.addChild(nodo(op(1)));
    n.addChild(nullptr);
    n.addChild(nullptr);
    n.addChild(nodo(op(2)));
    EXPECT_EQ(n.countChild(), 4);
    EXPECT_EQ(n.countNilChild(), 2);
    // Two null children go but the result is 1, so it must not be read as the number removed.
    EXPECT_EQ(n.clearNilChild(), 1);
    EXPECT_EQ(childIds(n), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(n.countNilChild(), 0);
}

TEST(TNodo, SortsChildrenByTheirValues)
{
    TNodo n;
    // The ids, names and order numbers rank the three actions differently by id than by the other
    // two, so a sort by the wrong field can be seen.
    auto accion = [](int32_t id, const char* nombre, int32_t orden) {
        auto a = std::make_shared<TAccion>(id, QString::fromLatin1(nombre));
        a->setOrden(orden);
        return nodo(a);
    };
    n.addChild(accion(3, "b", 20));
    n.addChild(accion(1, "c", 30));
    n.addChild(accion(2, "a", 10));
    n.sortById();
    EXPECT_EQ(childIds(n), (std::vector<int32_t>{1, 2, 3}));
    n.sortByName();
    EXPECT_EQ(childIds(n), (std::vector<int32_t>{2, 3, 1}));
    n.sortByOrden();
    EXPECT_EQ(childIds(n), (std::vector<int32_t>{2, 3, 1}));
    // Names and order numbers lead to the same sequence, so the check above starts from an order
    // that is already right. Going back to id order first forces sortByOrden to move something.
    n.sortById();
    n.sortByOrden();
    EXPECT_EQ(childIds(n), (std::vector<int32_t>{2, 3, 1}));
}

TEST(TNodo, SortWithBadValuesNeverRaisesAndLosesNothing)
{
    TNodo vacio;
    EXPECT_NO_THROW(vacio.sortByName());

    TNodo n;
    n.addChild(nodo(op(3)));   // not an action: sortByOrden fails inside
    n.addChild(nodo(nullptr)); // null value
    n.addChild(nullptr);       // null child
    n.addChild(nodo(op(1)));
    // The children are an option, an empty node, a null and another option, so the comparisons
    // fail in different ways. The sorts have to hide all of it, and the order they leave is not
    // part of the promise.
    EXPECT_NO_THROW(n.sortByOrden());
    EXPECT_NO_THROW(n.sortById());
    EXPECT_NO_THROW(n.sortByName());
    EXPECT_EQ(n.countChild(), 4);
    // The null child survives sorting; clearNilChild is what removes it.
    EXPECT_EQ(n.countNilChild(), 1);
}

TEST(TArbol, HoldsItsRoot)
{
    auto valor = op(1);
    TArbol arbol(valor);
    ASSERT_NE(arbol.getRoot(), nullptr);
    EXPECT_EQ(arbol.getRoot()->getValue(), valor);
    // Holds a share of the first root, so the checks after setRoot can show that replacing it
    // leaves the old node and its value intact.
    auto viejo = arbol.getRoot();
    auto otro = nodo(op(2));
    arbol.setRoot(otro);
    EXPECT_EQ(arbol.getRoot(), otro);
    EXPECT_EQ(viejo->getValue(), valor);
}
