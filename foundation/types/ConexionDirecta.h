// A direct connection.
#pragma once

#include "foundation/types/Conector.h"
#include "foundation/types/Object.h"

#include <QString>
#include <cstdint>

namespace korvex {

// Describes one direct connection, with each value stored as given. The connector is shared with
// its other holders and is null until set. The instructions are kept both as an id and as text;
// the setters do not keep the two in step, so a caller changing one updates the other.
class TConexionDirecta : public TObject {
public:
    explicit TConexionDirecta(int32_t id) : id_(id) {}

    int32_t getId() const { return id_; }
    void setId(int32_t id) { id_ = id; }
    int32_t getIdInstrucciones() const { return idInstrucciones_; }
    void setIdInstrucciones(int32_t idInstrucciones) { idInstrucciones_ = idInstrucciones; }
    QString getInstrucciones() const { return instrucciones_; }
    void setInstrucciones(const QString& instrucciones) { instrucciones_ = instrucciones; }
    TConectorPtr getConector() const { return conector_; }
    void setConector(TConectorPtr conector) { conector_ = std::move(conector); }
    // The multiplexer code.
    QString getCodMux() const { return codMux_; }
    void setCodMux(const QString& codMux) { codMux_ = codMux; }

private:
    int32_t id_ = 0;
    // Starts at 1, so a record whose setter was never called reports instructions id 1, not 0.
    int32_t idInstrucciones_ = 1;
    QString instrucciones_;
    TConectorPtr conector_;
    QString codMux_;
};

using TConexionDirectaPtr = std::shared_ptr<TConexionDirecta>;

} // namespace korvex
