// A tree node: a payload object and an ordered list of child nodes, both shared, never copied.
#pragma once

#include "foundation/types/Lista.h"
#include "foundation/types/Opcion.h"

namespace korvex {

class TNodo;
using TNodoPtr = std::shared_ptr<TNodo>;

class TNodo : public TOpcion {
public:
    explicit TNodo(TObjectPtr value = nullptr) : value_(std::move(value)) {}

    TObjectPtr getValue() const { return value_; }
    void setValue(TObjectPtr value) { value_ = std::move(value); }
    // The value as a given class: null stays null, another class throws "Invalid class typecast".
    template <class T> std::shared_ptr<T> getValue() const { return TLista::comoClase<T>(value_); }

    // Appends at the end / inserts at the front. A null child is a valid (empty) entry.
    void addChild(TNodoPtr child);
    void insertChild(TNodoPtr child);
    // The child at a position: a bad position throws the list's index error, an entry that is not a
    // node throws "Invalid class typecast".
    TNodoPtr getChild(int32_t index) const;
    // Puts `child` in place of the child at `index` and returns it; null and no change when `index` is
    // at or beyond the count.
    TNodoPtr replaceChild(int32_t index, TNodoPtr child);
    void moveChild(int32_t curIndex, int32_t newIndex);
    // Removes the child at `index`; no change when `index` is at or beyond the count.
    void deleteChild(int32_t index);
    int32_t countChild() const { return childList_.numElementos(); }
    int32_t countNilChild() const;
    // Removes every null child entry; 1, or -1 on failure.
    int32_t clearNilChild();

    // Sort the children by their values' TOpcion name or id, or TAccion order. A child whose value is
    // null or of another class ends the sort of its range without an error.
    void sortByName();
    void sortById();
    void sortByOrden();

    TLista& getChildList() { return childList_; }
    const TLista& getChildList() const { return childList_; }

private:
    template <class Clave> void ordenarHijos(Clave&& clave);

    TObjectPtr value_;
    TLista childList_;
};

} // namespace korvex
