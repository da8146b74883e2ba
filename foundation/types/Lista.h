// Ordered list of (key, object) pairs: the collection every data-access routine returns.
//
// Entries keep the order in which they were appended or inserted, keys may repeat or be empty, and an
// entry's object may be null. The list shares its objects (std::shared_ptr) and never copies them.
#pragma once

#include "foundation/types/EKorvex.h"
#include "foundation/types/Object.h"

#include <QString>
#include <algorithm>
#include <cstdint>
#include <vector>

namespace korvex {

class TLista : public TObject {
public:
    struct Entrada {
        QString clave;
        TObjectPtr objeto;
    };

    TLista() = default;

    // Appends under an empty key, or under the key `nombre`.
    void setElemento(TObjectPtr elemento);
    void setElemento(const QString& nombre, TObjectPtr elemento);
    // Inserts under an empty key at `index` (0 = front, numElementos() = end).
    void insertElemento(int32_t index, TObjectPtr elemento);

    // The object at a position; a position outside the list throws "List index out of bounds (%d)".
    TObjectPtr getElemento(int32_t indice) const;
    // The object of the first entry whose key equals `nombre` exactly; null when none does.
    TObjectPtr getElemento(const QString& nombre) const;

    // Typed forms: null stays null, an object of another class throws "Invalid class typecast".
    template <class T> std::shared_ptr<T> getElemento(int32_t indice) const
    {
        return comoClase<T>(getElemento(indice));
    }
    template <class T> std::shared_ptr<T> getElemento(const QString& nombre) const
    {
        return comoClase<T>(getElemento(nombre));
    }

    int32_t numElementos() const { return static_cast<int32_t>(entradas_.size()); }
    // Room for n entries: appending up to n moves none.
    void reservar(int32_t n) { entradas_.reserve(static_cast<size_t>(std::max(n, 0))); }
    bool vacia() const { return entradas_.empty(); }

    // Position of the first entry holding this very object (identity), -1 when none.
    int32_t getPosicion(const TObject* elemento) const;
    int32_t getPosicion(const TObjectPtr& elemento) const { return getPosicion(elemento.get()); }

    // Sort the objects by TOpcion name (ordinal, case-sensitive) or id. Only the objects move: each
    // position keeps its key. An object that is not a TOpcion throws before anything changes.
    void ordenarOpcionesPorNombre();
    void ordenarOpcionesPorId();

    // The list's own operations. None of them frees an object.
    QString getClave(int32_t indice) const;
    void setClave(int32_t indice, const QString& clave);
    void setObjeto(int32_t indice, TObjectPtr elemento);
    void eliminar(int32_t indice);
    void mover(int32_t indiceActual, int32_t indiceNuevo);
    void vaciar() { entradas_.clear(); }
    // Sorts the entries by key, case-insensitively in the user's locale; each key moves with its object.
    void ordenarPorClave();

    const std::vector<Entrada>& entradas() const { return entradas_; }

    template <class T> static std::shared_ptr<T> comoClase(const TObjectPtr& objeto)
    {
        if (!objeto)
            return nullptr;
        auto resultado = std::dynamic_pointer_cast<T>(objeto);
        if (!resultado)
            throw errorConversion();
        return resultado;
    }

    static EKorvex errorIndice(int32_t indice);
    static EKorvex errorConversion();

private:
    void comprobarIndice(int32_t indice) const;

    std::vector<Entrada> entradas_;
};

using TListaPtr = std::shared_ptr<TLista>;

} // namespace korvex
