// The symbols of the wiring diagrams and their groups in the reference database (TDB197, TDB196, names in
// TDB88 in the current language). Every read returns a new list of new objects, or none when the read
// fails; the database gives no order, the sorted reads order by name with an ordinal, case-sensitive
// comparison (upper-case initials before lower-case ones).
#pragma once

#include "foundation/types/Lista.h"

#include <cstdint>

namespace korvex {

class TSimbolosDAO {
public:
    // The group the legend never shows, neither in its group list nor among the symbols.
    static constexpr int32_t kGrupoOculto = 8;
    // The pseudo group of every symbol.
    static constexpr int32_t kGrupoTodos = -1;

    // TLista of TSimbolos in the database's order.
    static TListaPtr obtenerSimbolos();
    // The symbols of one group; -1 gives obtenerSimbolos.
    static TListaPtr obtenerSimbolosGrupo(int32_t idGrupo);
    // TLista of TGrupoSimbolos in the database's order.
    static TListaPtr obtenerGruposSimbolos();
    static TListaPtr obtenerSimbolosOrdenados();
    static TListaPtr obtenerSimbolosGrupoOrdenados(int32_t idGrupo);
    // The pseudo group (-1, the text of "Mensaje_Todos") first, then the groups sorted by name; a failed
    // group read leaves the pseudo group alone.
    static TListaPtr obtenerGruposSimbolosConTodos();
    // Sorts the list's objects (TOpcion) by name in place: ordinal, case-sensitive.
    static void ordenarPorNombre(const TListaPtr& lista);
};

} // namespace korvex
