// What the foundation reads and writes of a stored report of the reports subsystem: its row id and the
// full path of its file. Each kind of report derives from it and adds its own fields.
#pragma once

#include "foundation/types/Object.h"

#include <QString>

#include <cstdint>

namespace korvex {

class TRegistroArchivoInforme : public TObject {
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

} // namespace korvex
