/*
 * Implements the list over one vector of key and object pairs, where a position is simply the
 * vector index. Positions are checked before the vector is touched, so a bad one throws and
 * changes nothing. Lookups by key or by object are linear scans that stop at the first match.
 * There are two kinds of sort: ordenarPorClave moves whole entries, while the option sorts
 * rearrange only the objects beneath fixed keys.
 */
#include "foundation/types/Lista.h"

#include "foundation/types/Opcion.h"
#include "foundation/types/OrdenacionRapida.h"

#include <QCollator>
#include <algorithm>

namespace korvex {

EKorvex TLista::errorIndice(int32_t indice)
{
    return EKorvex(QStringLiteral("List index out of bounds (%1)").arg(indice));
}

EKorvex TLista::errorConversion()
{
    return EKorvex("Invalid class typecast");
}

void TLista::comprobarIndice(int32_t indice) const
{
    if (indice < 0 || indice >= numElementos())
        throw errorIndice(indice);
}

void TLista::setElemento(TObjectPtr elemento)
{
    entradas_.push_back({QString(), std::move(elemento)});
}

void TLista::setElemento(const QString& nombre, TObjectPtr elemento)
{
    entradas_.push_back({nombre, std::move(elemento)});
}

void TLista::insertElemento(int32_t index, TObjectPtr elemento)
{
    // Has its own check because comprobarIndice would reject index == numElementos(), which is
    // valid here and appends.
    if (index < 0 || index > numElementos())
        throw errorIndice(index);
    entradas_.insert(entradas_.begin() + index, Entrada{QString(), std::move(elemento)});
}

TObjectPtr TLista::getElemento(int32_t indice) const
{
    comprobarIndice(indice);
    return entradas_[static_cast<size_t>(indice)].objeto;
}

TObjectPtr TLista::getElemento(const QString& nombre) const
{
    // An empty name matches the first entry with an empty key. A null result can mean either that
    // no key matched or that the matching entry holds null.
    for (const auto& e : entradas_) {
        if (e.clave == nombre)
            return e.objeto;
    }
    return nullptr;
}

int32_t TLista::getPosicion(const TObject* elemento) const
{
    // Compares addresses, so an equal but separate object is not found, and a null argument finds
    // the first entry whose object is null.
    for (size_t i = 0; i < entradas_.size(); ++i) {
        if (entradas_[i].objeto.get() == elemento)
            return static_cast<int32_t>(i);
    }
    return -1;
}

QString TLista::getClave(int32_t indice) const
{
    comprobarIndice(indice);
    return entradas_[static_cast<size_t>(indice)].clave;
}

void TLista::setClave(int32_t indice, const QString& clave)
{
    comprobarIndice(indice);
    entradas_[static_cast<size_t>(indice)].clave = clave;
}

void TLista::setObjeto(int32_t indice, TObjectPtr elemento)
{
    comprobarIndice(indice);
    entradas_[static_cast<size_t>(indice)].objeto = std::move(elemento);
}

void TLista::eliminar(int32_t indice)
{
    comprobarIndice(indice);
    entradas_.erase(entradas_.begin() + indice);
}

void TLista::mover(int32_t indiceActual, int32_t indiceNuevo)
{
    if (indiceActual == indiceNuevo)
        return;
    // Both positions are checked first, so a failing move leaves the list as it was.
    comprobarIndice(indiceActual);
    comprobarIndice(indiceNuevo);
    Entrada e = std::move(entradas_[static_cast<size_t>(indiceActual)]);
    entradas_.erase(entradas_.begin() + indiceActual);
    // The new position counts in the list after the removal, so the entry ends exactly at
    // indiceNuevo. With A B C D, mover(0, 2) first leaves B C D and then gives B C A D; moving to
    // the last position inserts at the end.
    entradas_.insert(entradas_.begin() + indiceNuevo, std::move(e));
}

void TLista::ordenarPorClave()
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Stable, so entries whose keys compare equal, such as "abc" and "ABC", keep their relative
    // order.
    std::stable_sort(entradas_.begin(), entradas_.end(), [&collator](const Entrada& a, const Entrada& b) {
        return collator.compare(a.clave, b.clave) < 0;
    });
}

namespace {

// Copies the objects in position order, each checked to be a TOpcion (null passes), sorts them and
// writes them back position by position; the keys stay where they are.
template <class Clave> void ordenarOpciones(std::vector<TLista::Entrada>& entradas, Clave&& clave)
{
    if (entradas.empty())
        return;
    std::vector<TObjectPtr> objetos;
    objetos.reserve(entradas.size());
    for (const auto& e : entradas) {
        // The result is dropped: the call is there for its exception, and the static_cast in
        // opcionDe relies on this check.
        TLista::comoClase<TOpcion>(e.objeto);
        objetos.push_back(e.objeto);
    }
    // Sorts the copy, so an exception from the key function, as for a null entry, leaves the list
    // unchanged.
    detail::ordenarTodo(objetos, clave);
    for (size_t i = 0; i < entradas.size(); ++i)
        entradas[i].objeto = std::move(objetos[i]);
}

const TOpcion& opcionDe(const TObjectPtr& objeto)
{
    if (!objeto)
        throw EKorvex("Access violation: null element");
    // Checked to be a TOpcion before sorting.
    return static_cast<const TOpcion&>(*objeto);
}

} // namespace

void TLista::ordenarOpcionesPorNombre()
{
    ordenarOpciones(entradas_, [](const TObjectPtr& o) { return opcionDe(o).getNombre(); });
}

void TLista::ordenarOpcionesPorId()
{
    ordenarOpciones(entradas_, [](const TObjectPtr& o) { return opcionDe(o).getId(); });
}

} // namespace korvex
