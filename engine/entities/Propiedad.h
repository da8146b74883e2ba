// One field of a plain data holder with its get and set operation. The data holders of the runtime road
// have one accessor pair per field; the pair's names are given with the field because several differ
// from the field's own name.
#pragma once

#include <utility>

#define KX_PROPIEDAD(Tipo, campo, Get, Set)                                                                  \
public:                                                                                                      \
    const Tipo& Get() const                                                                                  \
    {                                                                                                        \
        return campo;                                                                                        \
    }                                                                                                        \
    void Set(Tipo valor)                                                                                     \
    {                                                                                                        \
        campo = std::move(valor);                                                                            \
    }                                                                                                        \
                                                                                                             \
private:                                                                                                     \
    Tipo campo{};
