// The quicksort shared by the list and node sorts.
//
// Each invocation catches every failure raised while it reads keys or partitions and returns normally:
// a bad element (null, or of the wrong class) ends that level only, the elements keep the order reached
// so far and the caller sees no error. The sort is not stable.
#pragma once

#include "foundation/types/Object.h"

#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

namespace korvex::detail {

template <class Clave>
void ordenacionRapida(std::vector<TObjectPtr>& a, int32_t low, int32_t high, Clave&& clave)
{
    try {
        int32_t i = low;
        int32_t j = high;
        const auto pivote = clave(a.at(static_cast<size_t>((low + high) / 2)));
        do {
            while (clave(a.at(static_cast<size_t>(i))) < pivote)
                ++i;
            while (clave(a.at(static_cast<size_t>(j))) > pivote)
                --j;
            if (i <= j) {
                std::swap(a[static_cast<size_t>(i)], a[static_cast<size_t>(j)]);
                ++i;
                --j;
            }
        } while (i <= j);
        if (j > low)
            ordenacionRapida(a, low, j, clave);
        if (i < high)
            ordenacionRapida(a, i, high, clave);
    } catch (const std::exception&) {
        // Ends this level only.
    }
}

template <class Clave> void ordenarTodo(std::vector<TObjectPtr>& a, Clave&& clave)
{
    if (!a.empty())
        ordenacionRapida(a, 0, static_cast<int32_t>(a.size()) - 1, clave);
}

} // namespace korvex::detail
