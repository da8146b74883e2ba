// Root class of every object that travels in a TLista or hangs in a TNodo.
#pragma once

#include <memory>

namespace korvex {

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = default;
    TObject& operator=(const TObject&) = default;
    virtual ~TObject() = default;
};

using TObjectPtr = std::shared_ptr<TObject>;

} // namespace korvex
