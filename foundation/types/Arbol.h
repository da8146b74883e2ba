// A tree: it holds its root node and nothing else.
#pragma once

#include "foundation/types/Nodo.h"

namespace korvex {

class TArbol : public TObject {
public:
    explicit TArbol(TObjectPtr objecto = nullptr) : root_(std::make_shared<TNodo>(std::move(objecto))) {}

    TNodoPtr getRoot() const { return root_; }
    void setRoot(TNodoPtr root) { root_ = std::move(root); }

private:
    TNodoPtr root_;
};

using TArbolPtr = std::shared_ptr<TArbol>;

} // namespace korvex
