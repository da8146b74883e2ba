// What the host interface reads of the vehicle identification screens: the result texts they hand over
// for a host event. The screens subsystem implements them on its frames.
#pragma once

#include <QString>

namespace korvex {

class IFrame_VinInfo {
public:
    virtual ~IFrame_VinInfo() = default;
    // "VIN@" and the VIN, then per decoded pair "|", name, "@", value.
    virtual QString obtenerValores() = 0;
};

class IFrame_IdentificacionAutomaticaHost {
public:
    virtual ~IFrame_IdentificacionAutomaticaHost() = default;
    // The vehicle system scan as the XML text "truck_onVehicleSystemScanSaved".
    virtual QString obtenerValores() = 0;
    // The fault overview as the XML text "truck_onErrorsSystemOverviewSaved".
    virtual QString obtenerValoresSystemOverview() = 0;
    // True while the screen shows the fault overview after reading the fault memories.
    virtual bool vistaOverview() const = 0;
};

} // namespace korvex
