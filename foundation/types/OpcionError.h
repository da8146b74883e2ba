// The component part or the type part of a fault code.
#pragma once

#include "foundation/types/Object.h"

#include <QStringList>
#include <cstdint>

namespace korvex {

class TOpcionError : public TObject {
public:
    explicit TOpcionError(int32_t id) : id_(id) {}

    int32_t getId() const { return id_; }
    void setId(int32_t id) { id_ = id; }
    // The part's descriptive texts, in order.
    QStringList getEtiquetas() const { return etiquetas_; }
    void setEtiquetas(const QStringList& etiquetas) { etiquetas_ = etiquetas; }
    void agregarEtiqueta(const QString& etiqueta) { etiquetas_.append(etiqueta); }

    // The texts joined with one blank between consecutive texts.
    QString construirTextoOpcion() const { return etiquetas_.join(QLatin1Char(' ')); }

private:
    int32_t id_ = 0;
    QStringList etiquetas_;
};

using TOpcionErrorPtr = std::shared_ptr<TOpcionError>;

} // namespace korvex
