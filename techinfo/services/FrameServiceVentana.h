// What the main window reads of the maintenance-services screen for the print export: the tick and the
// comment of a service row. The technical-information screens implement it on their frame.
#pragma once

#include <QString>

#include <cstdint>

namespace korvex {

class IFrame_ServiceVentana {
public:
    virtual ~IFrame_ServiceVentana() = default;
    // "YES" when the service row with that id is ticked, else "NO".
    virtual QString estaChequeado(int32_t idServicio) const = 0;
    // The comment typed in the service row with that id.
    virtual QString getComentarios(int32_t idServicio) const = 0;
};

} // namespace korvex
