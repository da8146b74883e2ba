/*
 * Edits and sorts the ordered child list of a tree node. The edits go straight to childList_. The
 * sorts copy the child pointers to a vector, order it with the shared quicksort by a key read from
 * each child's value, and write the pointers back. A key that cannot be read throws, and the
 * quicksort absorbs that, so a sort may return with the children only partly ordered.
 */
#include "foundation/types/Nodo.h"

#include "foundation/types/Accion.h"
#include "foundation/types/OrdenacionRapida.h"

namespace korvex {

void TNodo::addChild(TNodoPtr child)
{
    childList_.setElemento(std::move(child));
}

void TNodo::insertChild(TNodoPtr child)
{
    childList_.insertElemento(0, std::move(child));
}

TNodoPtr TNodo::getChild(int32_t index) const
{
    return childList_.getElemento<TNodo>(index);
}

TNodoPtr TNodo::replaceChild(int32_t index, TNodoPtr child)
{
    if (index >= countChild())
        return nullptr;
    // Inserting first pushes the old child one place up, which is why index + 1 is removed:
    // replacing at 2 moves the old child to 3.
    childList_.insertElemento(index, std::move(child));
    childList_.eliminar(index + 1);
    return getChild(index);
}

void TNodo::moveChild(int32_t curIndex, int32_t newIndex)
{
    childList_.mover(curIndex, newIndex);
}

void TNodo::deleteChild(int32_t index)
{
    if (index < countChild())
        childList_.eliminar(index);
}

int32_t TNodo::countNilChild() const
{
    int32_t n = 0;
    for (const auto& e : childList_.entradas()) {
        if (!e.objeto)
            ++n;
    }
    return n;
}

int32_t TNodo::clearNilChild()
{
    try {
        // Runs from the end, so a removal shifts only entries that were already checked.
        for (int32_t i = countChild() - 1; i >= 0; --i) {
            if (!childList_.getElemento(i))
                childList_.eliminar(i);
        }
        return 1;
    } catch (const std::exception&) {
        return -1;
    }
}

template <class Clave> void TNodo::ordenarHijos(Clave&& clave)
{
    const int32_t n = countChild();
    if (n == 0)
        return;
    std::vector<TObjectPtr> hijos;
    hijos.reserve(static_cast<size_t>(n));
    // An entry that is not a node throws here, outside the quicksort's catch: the caller sees the
    // error and the list is still untouched.
    for (int32_t i = 0; i < n; ++i)
        hijos.push_back(getChild(i));
    detail::ordenarTodo(hijos, [&clave](const TObjectPtr& hijo) {
        if (!hijo)
            throw EKorvex("Access violation: null child");
        return clave(static_cast<const TNodo&>(*hijo).getValue());
    });
    // Runs even after a sort that ended early; swaps only reorder the vector, so no child is lost
    // or doubled.
    for (int32_t i = 0; i < n; ++i)
        childList_.setObjeto(i, std::move(hijos[static_cast<size_t>(i)]));
}

namespace {

template <class T> std::shared_ptr<T> valorComo(const TObjectPtr& value)
{
    auto v = TLista::comoClase<T>(value);
    // The cast lets null through, and the key functions dereference the result at once, so null
    // must become an exception here.
    if (!v)
        throw EKorvex("Access violation: null value");
    return v;
}

} // namespace

void TNodo::sortByName()
{
    ordenarHijos([](const TObjectPtr& v) { return valorComo<TOpcion>(v)->getNombre(); });
}

void TNodo::sortById()
{
    ordenarHijos([](const TObjectPtr& v) { return valorComo<TOpcion>(v)->getId(); });
}

void TNodo::sortByOrden()
{
    ordenarHijos([](const TObjectPtr& v) { return valorComo<TAccion>(v)->getOrden(); });
}

} // namespace korvex
