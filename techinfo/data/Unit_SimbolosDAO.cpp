/*
 * Reads diagram symbols and their groups with names in the current language and, for the sorted
 * variants, orders them in memory. The symbol reads share one SQL text and one row reader, and the
 * group filter is appended to that text. Sorting works on indices into a copy of the names, after
 * which the list is emptied and refilled. A failed read gives null, which the sort lets through
 * unchanged.
 */
#include "techinfo/data/Unit_SimbolosDAO.h"

#include "catalogue/queries/ConsultaReferencia.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "techinfo/data/Simbolos.h"

#include <vector>

namespace korvex {

namespace {

// leerSimbolos reads these columns by position, 5 being the name, so their order must not change.
// The text has to end in its WHERE clause because the group condition is appended to it.
const QString kSimbolos = QStringLiteral(
    "SELECT TDB197.FLD01, TDB197.FLD02, TDB197.FLD03, TDB197.FLD04, TDB197.FLD05, TDB88.FLD02, TDB88.FLD03, "
    "TDB88.FLD04 FROM TDB197 INNER JOIN TDB88 ON TDB197.FLD02 = TDB88.FLD04 WHERE TDB88.FLD03 = ?");

TListaPtr leerSimbolos(const QString& sql, const std::function<void(TConsultaReferencia&)>& valores)
{
    try {
        auto lista = std::make_shared<TLista>();
        TConsultaReferencia q(sql);
        // The caller's function binds the values, in placeholder order, before the rows are read.
        valores(q);
        q.recorrer([&] {
            lista->setElemento(std::make_shared<TSimbolos>(q.entero(0), q.descifrado(5), q.descifrado(2), q.entero(3),
                                                           q.entero(4)));
        });
        return lista;
    } catch (...) {
        return nullptr;
    }
}

// The quicksort of the legend: middle element as pivot, ordinal comparison of the names.
void ordenar(const std::vector<QString>& nombres, std::vector<size_t>& indices,
             int64_t izquierda, int64_t derecha)
{
    // Sorts the inclusive range by swapping indices, not names. With b, c, a the pivot is c: i
    // stops at c, j at a, and the swap gives b, a, c; the left part b, a is then sorted to a, b.
    // Equal names may change their relative order.
    int64_t i = izquierda;
    int64_t j = derecha;
    const QString pivote = nombres[indices[size_t((izquierda + derecha) / 2)]];
    do {
        // Neither scan needs a bounds check: the pivot, or an element already swapped, stops it
        // inside the range.
        while (QString::compare(nombres[indices[size_t(i)]], pivote, Qt::CaseSensitive) < 0)
            ++i;
        while (QString::compare(nombres[indices[size_t(j)]], pivote, Qt::CaseSensitive) > 0)
            --j;
        if (i <= j) {
            std::swap(indices[size_t(i)], indices[size_t(j)]);
            ++i;
            --j;
        }
    } while (i <= j);
    if (izquierda < j)
        ordenar(nombres, indices, izquierda, j);
    if (i < derecha)
        ordenar(nombres, indices, i, derecha);
}

} // namespace

TListaPtr TSimbolosDAO::obtenerSimbolos()
{
    return leerSimbolos(kSimbolos, [](TConsultaReferencia& q) { q.conIdioma(); });
}

TListaPtr TSimbolosDAO::obtenerSimbolosGrupo(int32_t idGrupo)
{
    if (idGrupo == kGrupoTodos)
        return obtenerSimbolos();
    return leerSimbolos(kSimbolos + QStringLiteral(" AND TDB197.FLD05 = ?"),
                        [idGrupo](TConsultaReferencia& q) { q.conIdioma().conEntero(idGrupo); });
}

TListaPtr TSimbolosDAO::obtenerGruposSimbolos()
{
    try {
        auto lista = std::make_shared<TLista>();
        TConsultaReferencia q(QStringLiteral("SELECT TDB196.FLD01, TDB196.FLD02, TDB88.FLD02, TDB88.FLD03, TDB88.FLD04 "
                                             "FROM TDB196 INNER JOIN TDB88 ON TDB196.FLD02 = TDB88.FLD04 "
                                             "WHERE TDB88.FLD03 = ?"));
        q.conIdioma();
        q.recorrer([&] { lista->setElemento(std::make_shared<TGrupoSimbolos>(q.entero(0), q.descifrado(2))); });
        return lista;
    } catch (...) {
        return nullptr;
    }
}

void TSimbolosDAO::ordenarPorNombre(const TListaPtr& lista)
{
    // Also lets a null list from a failed read pass.
    if (!lista || lista->numElementos() < 2)
        return;
    std::vector<TObjectPtr> v;
    std::vector<QString> nombres;
    std::vector<size_t> indices;
    for (int32_t i = 0; i < lista->numElementos(); ++i) {
        v.push_back(lista->getElemento(i));
        // An object that is no TOpcion counts as having an empty name and so sorts to the front.
        const auto o = std::dynamic_pointer_cast<TOpcion>(v.back());
        nombres.push_back(o ? o->getNombre() : QString());
        indices.push_back(size_t(i));
    }
    ordenar(nombres, indices, 0, int64_t(v.size()) - 1);
    // `v` holds the objects while the list is empty, so they survive until they are put back.
    lista->vaciar();
    for (size_t k : indices)
        lista->setElemento(v[k]);
}

TListaPtr TSimbolosDAO::obtenerSimbolosOrdenados()
{
    TListaPtr l = obtenerSimbolos();
    ordenarPorNombre(l);
    return l;
}

TListaPtr TSimbolosDAO::obtenerSimbolosGrupoOrdenados(int32_t idGrupo)
{
    TListaPtr l = obtenerSimbolosGrupo(idGrupo);
    ordenarPorNombre(l);
    return l;
}

TListaPtr TSimbolosDAO::obtenerGruposSimbolosConTodos()
{
    auto lista = std::make_shared<TLista>();
    TConfiguracion* h = TConfiguracion::instancia();
    lista->setElemento(
        std::make_shared<TGrupoSimbolos>(kGrupoTodos, h ? h->obtenerMensaje(QStringLiteral("Mensaje_Todos")) : QString()));
    const TListaPtr grupos = obtenerGruposSimbolos();
    // The groups are sorted before they are appended, which keeps the pseudo group first whatever
    // its text is.
    ordenarPorNombre(grupos);
    for (int32_t i = 0; grupos && i < grupos->numElementos(); ++i)
        lista->setElemento(grupos->getElemento(i));
    return lista;
}

} // namespace korvex
