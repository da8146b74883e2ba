#include "catalogue/queries/Unit_ModeloDAO.h"

#include "catalogue/queries/ConsultaReferencia.h"
#include "foundation/types/OrdenacionRapida.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace korvex {

namespace {

// The quicksort of detail::ordenacionRapida (the same partitions and swaps, so the same order) on elements
// that carry their keys, so that no comparison has to look a key up; comparar(x, y) < 0 when x's key sorts
// before y's.
template <class T, class Comparar>
void ordenarPor(std::vector<T>& a, int32_t low, int32_t high, const Comparar& comparar)
{
    int32_t i = low;
    int32_t j = high;
    const T pivote = a[static_cast<size_t>((low + high) / 2)];
    do {
        while (comparar(a[static_cast<size_t>(i)], pivote) < 0)
            ++i;
        while (comparar(a[static_cast<size_t>(j)], pivote) > 0)
            --j;
        if (i <= j) {
            std::swap(a[static_cast<size_t>(i)], a[static_cast<size_t>(j)]);
            ++i;
            --j;
        }
    } while (i <= j);
    if (j > low)
        ordenarPor(a, low, j, comparar);
    if (i < high)
        ordenarPor(a, i, high, comparar);
}

// The same on (key, model) pairs.
template <class K> void ordenarPares(std::vector<std::pair<K, TObjectPtr>>& a)
{
    if (!a.empty())
        ordenarPor(a, 0, static_cast<int32_t>(a.size()) - 1,
                   [](const std::pair<K, TObjectPtr>& x, const std::pair<K, TObjectPtr>& y) {
                       return x.first < y.first ? -1 : (y.first < x.first ? 1 : 0);
                   });
}

// A list with null entries: the general sort, which keeps every null where the sort leaves it.
template <class Clave> void ordenarConNulos(TLista& lista, Clave&& clave)
{
    using TipoClave = std::decay_t<decltype(clave(std::declval<const TModelo&>()))>;
    std::vector<TObjectPtr> objetos;
    std::unordered_map<const TObject*, TipoClave> claves;
    objetos.reserve(size_t(lista.numElementos()));
    for (int32_t i = 0; i < lista.numElementos(); ++i) {
        TObjectPtr o = lista.getElemento(i);
        if (auto m = TLista::comoClase<TModelo>(o))
            claves.emplace(o.get(), clave(*m));
        objetos.push_back(std::move(o));
    }
    detail::ordenarTodo(objetos, [&](const TObjectPtr& o) -> const TipoClave& {
        auto it = claves.find(o.get());
        if (it == claves.end())
            throw EKorvex("null model in list");
        return it->second;
    });
    for (int32_t i = 0; i < lista.numElementos(); ++i)
        lista.setObjeto(i, objetos[size_t(i)]);
}

// Each model's key is computed once, before the sort.
template <class Clave> void ordenarModelos(TLista& lista, Clave&& clave)
{
    using TipoClave = std::decay_t<decltype(clave(std::declval<const TModelo&>()))>;
    std::vector<std::pair<TipoClave, TObjectPtr>> pares;
    pares.reserve(size_t(lista.numElementos()));
    for (int32_t i = 0; i < lista.numElementos(); ++i) {
        TObjectPtr o = lista.getElemento(i);
        const auto m = TLista::comoClase<TModelo>(o);
        if (!m) {
            ordenarConNulos(lista, clave);
            return;
        }
        pares.emplace_back(clave(*m), std::move(o));
    }
    ordenarPares(pares);
    for (int32_t i = 0; i < lista.numElementos(); ++i)
        lista.setObjeto(i, std::move(pares[size_t(i)].second));
}

// Appends the models to the list in the order ordenarModelos gives them (no null model among them).
template <class Clave> void llenarOrdenada(TLista& lista, std::vector<TModeloPtr> modelos, Clave&& clave)
{
    using TipoClave = std::decay_t<decltype(clave(std::declval<const TModelo&>()))>;
    std::vector<std::pair<TipoClave, TObjectPtr>> pares;
    pares.reserve(modelos.size());
    for (TModeloPtr& m : modelos) {
        TipoClave k = clave(*m);
        pares.emplace_back(std::move(k), std::move(m));
    }
    ordenarPares(pares);
    lista.reservar(lista.numElementos() + static_cast<int32_t>(pares.size()));
    for (auto& p : pares)
        lista.setElemento(std::move(p.second));
}

// Two texts compared as QString compares them (UTF-16 units in order, then the length), four units at a
// time and without a call.
int compararTextos(const char16_t* a, size_t na, const char16_t* b, size_t nb)
{
    const size_t n = std::min(na, nb);
    size_t i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; i + 4 <= n; i += 4) {
            uint64_t x;
            uint64_t y;
            std::memcpy(&x, a + i, sizeof x);
            std::memcpy(&y, b + i, sizeof y);
            if (x != y) {
                const size_t k = i + size_t(std::countr_zero(x ^ y)) / 16; // the first unit that differs
                return int(a[k]) - int(b[k]);
            }
        }
    }
    for (; i < n; ++i)
        if (a[i] != b[i])
            return int(a[i]) - int(b[i]);
    return na < nb ? -1 : (na > nb ? 1 : 0);
}

// A model's place in the name sort: its full name in the shared buffer, and the four units that follow the
// start all names share, the first in the highest bits (0 past a name's end), so that most comparisons
// end on one number. Equal numbers compare the names themselves.
struct NombreOrden {
    uint64_t prefijo = 0;
    size_t inicio = 0;
    uint32_t longitud = 0;
    uint32_t modelo = 0;
};

// Appends the models to the list in the order ordenarModelosPorNombre gives them: the full names are
// written one after another into one buffer and compared there, so that no name has a string of its own.
void llenarPorNombre(TLista& lista, std::vector<TModeloPtr> modelos)
{
    if (modelos.empty())
        return;
    qsizetype total = 0;
    for (const TModeloPtr& m : modelos)
        total += m->longitudMaximaNombreCompleto();
    // Not cleared first: every unit read is written before.
    const auto buffer = std::make_unique_for_overwrite<char16_t[]>(static_cast<size_t>(total));
    char16_t* const nombres = buffer.get();
    std::vector<NombreOrden> orden;
    orden.reserve(modelos.size());
    char16_t* p = nombres;
    for (const TModeloPtr& m : modelos) {
        char16_t* const fin = m->escribirNombreCompleto(p);
        orden.push_back({0, size_t(p - nombres), uint32_t(fin - p), uint32_t(orden.size())});
        p = fin;
    }
    // The start every name shares.
    const char16_t* const primero = nombres + orden[0].inicio;
    size_t comun = orden[0].longitud;
    for (const NombreOrden& o : orden) {
        const char16_t* const t = nombres + o.inicio;
        size_t k = 0;
        const size_t n = std::min<size_t>(comun, o.longitud);
        while (k < n && t[k] == primero[k])
            ++k;
        comun = k;
    }
    for (NombreOrden& o : orden) {
        const char16_t* const t = nombres + o.inicio;
        for (size_t k = 0; k < 4; ++k)
            o.prefijo = (o.prefijo << 16) | (comun + k < o.longitud ? uint64_t(t[comun + k]) : 0);
    }
    const char16_t* const base = nombres + comun;
    ordenarPor(orden, 0, static_cast<int32_t>(orden.size()) - 1,
               [base, comun](const NombreOrden& x, const NombreOrden& y) {
                   if (x.prefijo != y.prefijo)
                       return x.prefijo < y.prefijo ? -1 : 1;
                   return compararTextos(base + x.inicio, x.longitud - comun, base + y.inicio,
                                         y.longitud - comun);
               });
    lista.reservar(lista.numElementos() + static_cast<int32_t>(orden.size()));
    for (const NombreOrden& o : orden)
        lista.setElemento(std::move(modelos[o.modelo]));
}

// The models of a long list are made in blocks: one allocation per block instead of one per model, and a
// list's models lie side by side in memory, in the order they are read. Each model's pointer shares the
// ownership of its block, so a block (at most kModelosBloque models) lives while any of its models is held.
class TBloquesModelos {
public:
    static constexpr size_t kModelosBloque = 256;

    TModeloPtr nuevo(int32_t id, const QString& nombre)
    {
        if (!bloque_ || bloque_->size() == bloque_->capacity()) {
            bloque_ = std::make_shared<std::vector<TModelo>>();
            bloque_->reserve(kModelosBloque);
        }
        // Within the reserved capacity: no model already handed out moves.
        bloque_->emplace_back(id, nombre);
        return TModeloPtr(bloque_, &bloque_->back());
    }

private:
    std::shared_ptr<std::vector<TModelo>> bloque_;
};

// Model names deciphered per batch.
constexpr size_t kNombresLote = 64;

} // namespace

TModeloPtr TModeloDAO::getModeloById(int32_t id)
{
    try {
        TConsultaReferencia q(
            QStringLiteral("SELECT TDB23.FLD01, TDB23.FLD02, TDB23.FLD05, TDB23.FLD06, TDB23.FLD07, "
                           "TDB23.FLD08, TDB23.FLD10 FROM TDB23 WHERE TDB23.FLD01 = ?"));
        q.conEntero(id);
        q.ejecutar();
        if (!q.siguiente())
            return nullptr;
        auto m = std::make_shared<TModelo>(q.entero(0), q.descifrado(1));
        m->setIdFamiliaModelo(q.entero(2));
        m->setAnoInicio(q.entero(3));
        m->setAnoFin(q.entero(4));
        m->setMotor(q.descifrado(5));
        m->setMostrarDC(q.booleano(6));
        return m;
    } catch (...) {
        return nullptr;
    }
}

TListaPtr TModeloDAO::getModelos(int32_t idMarca, bool ordenarModelos)
{
    try {
        TConsultaReferencia q(
            QStringLiteral("SELECT TDB23.FLD01, TDB23.FLD02, TDB23.FLD05, TDB23.FLD06, TDB23.FLD07, "
                           "TDB23.FLD08, TDB23.FLD09, TDB23.FLD10, TDB23.FLD11, TDB23.FLD12 "
                           "FROM TDB23 WHERE TDB23.FLD04 = ? ORDER BY TDB23.FLD01"));
        q.conEntero(idMarca);
        // Rows go straight into the models: the list is never held as cells as well. The names are
        // deciphered a batch of rows at a time.
        std::vector<TModeloPtr> modelos;
        TBloquesModelos bloques;
        std::vector<QString> nombres;
        nombres.reserve(kNombresLote);
        auto ponerNombres = [&] {
            TConsultaReferencia::descifrarVarios(nombres);
            const size_t primero = modelos.size() - nombres.size();
            for (size_t i = 0; i < nombres.size(); ++i)
                modelos[primero + i]->setNombre(nombres[i]);
            nombres.clear();
        };
        q.recorrer([&] {
            TModeloPtr m = bloques.nuevo(q.entero(0), QString());
            nombres.push_back(q.cifrado(1));
            m->setIdFamiliaModelo(q.entero(2));
            m->setAnoInicio(q.entero(3));
            m->setAnoFin(q.entero(4));
            m->setMotor(q.descifrado(5));
            m->setModelType(q.descifrado(6));
            m->setMostrarDC(q.booleano(7));
            m->setOrden(q.entero(8));
            m->setModeloVIN(q.booleano(9));
            modelos.push_back(std::move(m));
            if (nombres.size() == kNombresLote)
                ponerNombres();
        });
        ponerNombres();
        // Sorted before they go into the list (the same order ordenarModelosPorOrden / PorNombre give).
        auto lista = std::make_shared<TLista>();
        if (ordenarModelos)
            llenarOrdenada(*lista, std::move(modelos), [](const TModelo& m) { return m.getOrden(); });
        else
            llenarPorNombre(*lista, std::move(modelos));
        return lista;
    } catch (...) {
        return nullptr;
    }
}

int32_t TModeloDAO::getIdModeloByReferenciaDenComercial(const QString& referencia)
{
    try {
        TConsultaReferencia q(
            QStringLiteral("SELECT TDB46.FLD05 FROM TDB46 WHERE TDB46.FLD03 = ? ORDER BY TDB46.FLD01"));
        q.conTextoCifrado(referencia);
        q.ejecutar();
        return q.siguiente() ? q.entero(0) : -1;
    } catch (...) {
        return -1;
    }
}

TListaPtr TModeloDAO::getModelosConTiemposReparacion(int32_t idMarca)
{
    try {
        TConsultaReferencia q(
            QStringLiteral("SELECT TDB23.FLD01, MIN(TDB23.FLD02) "
                           "FROM TDB23 INNER JOIN TDB209 ON TDB23.FLD01 = TDB209.FLD02 "
                           "WHERE TDB23.FLD04 = ? GROUP BY TDB23.FLD01, TDB23.FLD02 ORDER BY TDB23.FLD01"));
        q.conEntero(idMarca);
        q.ejecutar();
        auto lista = std::make_shared<TLista>();
        while (q.siguiente())
            lista->setElemento(std::make_shared<TModelo>(q.entero(0), q.descifrado(1)));
        return lista;
    } catch (...) {
        return nullptr;
    }
}

void TModeloDAO::ordenarModelosPorNombre(TLista& lista)
{
    ordenarModelos(lista, [](const TModelo& m) { return m.getNombreCompleto(); });
}

void TModeloDAO::ordenarModelosPorOrden(TLista& lista)
{
    ordenarModelos(lista, [](const TModelo& m) { return m.getOrden(); });
}

} // namespace korvex
