// Reading lists back in tests: the names and the ids of their entries, in order.
#pragma once

#include "foundation/types/Lista.h"
#include "foundation/types/Opcion.h"

#include <QList>
#include <QStringList>

#include <cstdint>

namespace korvex::test {

// The names of the entries (each a TOpcion); a null list has none.
inline QStringList nombres(const TListaPtr& lista)
{
    QStringList r;
    for (int32_t i = 0; lista && i < lista->numElementos(); ++i)
        r << lista->getElemento<TOpcion>(i)->getNombre();
    return r;
}

// The ids of the entries (each a TOpcion); a null list has none.
inline QList<int32_t> ids(const TListaPtr& lista)
{
    QList<int32_t> r;
    for (int32_t i = 0; lista && i < lista->numElementos(); ++i)
        r << lista->getElemento<TOpcion>(i)->getId();
    return r;
}

} // namespace korvex::test
