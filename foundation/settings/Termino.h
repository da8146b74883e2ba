// One term replacement of a sub-language: the term of the parent language and its replacement.
#pragma once

#include "foundation/types/Object.h"

#include <QString>

#include <memory>

namespace korvex {

class TTermino : public TObject {
public:
    TTermino() = default;

    QString getTermino() const { return termino_; }
    void setTermino(const QString& termino) { termino_ = termino; }
    QString getTerminoTraducido() const { return terminoTraducido_; }
    void setTerminoTraducido(const QString& terminoTraducido) { terminoTraducido_ = terminoTraducido; }

private:
    QString termino_;
    QString terminoTraducido_;
};
using TTerminoPtr = std::shared_ptr<TTermino>;

} // namespace korvex
