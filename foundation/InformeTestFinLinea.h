// A stored end-of-line test report of the companion program (TDB20).
// Only what the foundation reads and writes of it, its row id and the full path of its file.
#pragma once

#include "foundation/Object.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace korvex {

class TInformeTestFinLinea : public TObject {
public:
    int32_t getId() const { return id_; }
    void setId(int32_t id) { id_ = id; }
    // Full path of the report's file.
    QString getNombreArchivo() const { return nombreArchivo_; }
    void setNombreArchivo(const QString& nombre) { nombreArchivo_ = nombre; }

private:
    int32_t id_ = 0;
    QString nombreArchivo_;
};
using TInformeTestFinLineaPtr = std::shared_ptr<TInformeTestFinLinea>;

} // namespace korvex
