#include "catalogue/queries/Unit_ModeloDAO.h"

#include "catalogue/queries/ConsultaReferencia.h"
#include "foundation/types/OrdenacionRapida.h"

#include <QStringView>

#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace korvex {

namespace {

// The quicksort of detail::ordenacionRapida (the same partitions and swaps, so the same order) on
// (key, model) pairs, so that no comparison has to look its keys up.
template <class K> void ordenarPares(std::vector<std::pair<K, TObjectPtr>>& a, int32_t low, int32_t high)
{
    int32_t i = low;
    int32_t j = high;
    const K pivote = a[static_cast<size_t>((low + high) / 2)].first;
    do {
        while (a[static_cast<size_t>(i)].first < pivote)
            ++i;
        while (a[static_cast<size_t>(j)].first > pivote)
            --j;
        if (i <= j) {
            std::swap(a[static_cast<size_t>(i)], a[static_cast<size_t>(j)]);
            ++i;
            --j;
        }
    } while (i <= j);
    if (j > low)
        ordenarPares(a, low, j);
    if (i < high)
        ordenarPares(a, i, high);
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
    if (pares.empty())
        return;
    ordenarPares(pares, 0, static_cast<int32_t>(pares.size()) - 1);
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
    if (!pares.empty())
        ordenarPares(pares, 0, static_cast<int32_t>(pares.size()) - 1);
    for (auto& p : pares)
        lista.setElemento(std::move(p.second));
}

// Appends the models to the list in the order ordenarModelosPorNombre gives them: the full names are
// written one after another into one buffer and compared there as QString compares them, so that no
// name has a string of its own.
void llenarPorNombre(TLista& lista, std::vector<TModeloPtr> modelos)
{
    qsizetype total = 0;
    for (const TModeloPtr& m : modelos)
        total += m->longitudMaximaNombreCompleto();
    std::vector<char16_t> nombres(static_cast<size_t>(total));
    std::vector<std::pair<qsizetype, qsizetype>> tramos; // start and length of each name
    tramos.reserve(modelos.size());
    char16_t* p = nombres.data();
    for (const TModeloPtr& m : modelos) {
        char16_t* const fin = m->escribirNombreCompleto(p);
        tramos.emplace_back(p - nombres.data(), fin - p);
        p = fin;
    }
    std::vector<std::pair<QStringView, TObjectPtr>> pares;
    pares.reserve(modelos.size());
    for (size_t i = 0; i < modelos.size(); ++i)
        pares.emplace_back(QStringView(nombres.data() + tramos[i].first, tramos[i].second), std::move(modelos[i]));
    if (!pares.empty())
        ordenarPares(pares, 0, static_cast<int32_t>(pares.size()) - 1);
    for (auto& par : pares)
        lista.setElemento(std::move(par.second));
}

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
        // Rows go straight into the models: the list is never held as cells as well.
        std::vector<TModeloPtr> modelos;
        q.recorrer([&] {
            auto m = std::make_shared<TModelo>(q.entero(0), q.descifrado(1));
            m->setIdFamiliaModelo(q.entero(2));
            m->setAnoInicio(q.entero(3));
            m->setAnoFin(q.entero(4));
            m->setMotor(q.descifrado(5));
            m->setModelType(q.descifrado(6));
            m->setMostrarDC(q.booleano(7));
            m->setOrden(q.entero(8));
            m->setModeloVIN(q.booleano(9));
            modelos.push_back(std::move(m));
        });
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
