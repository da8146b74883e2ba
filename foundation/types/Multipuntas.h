// A multi-pin cable.
#pragma once

#include "foundation/types/Conector.h"
#include "foundation/types/Object.h"

#include <QString>
#include <cstdint>

namespace korvex {

// Derives straight from TObject, not TOpcion: it has an id but no name, so TNodo's sorts by name
// or id cannot read it as a node value.
class TMultipuntas : public TObject {
public:
    explicit TMultipuntas(int32_t id) : id_(id) {}

    int32_t getId() const { return id_; }
    void setId(int32_t id) { id_ = id; }
    QString getInstrucciones() const { return instrucciones_; }
    void setInstrucciones(const QString& instrucciones) { instrucciones_ = instrucciones; }
    TConectorPtr getConector() const { return conector_; }
    void setConector(TConectorPtr conector) { conector_ = std::move(conector); }

private:
    int32_t id_ = 0;
    QString instrucciones_;
    // Null until setConector() is called; the connector is shared with its other holders.
    TConectorPtr conector_;
};

using TMultipuntasPtr = std::shared_ptr<TMultipuntas>;

} // namespace korvex
