// What the host interface reads of the system overview, system scan and basic live-data screens: the
// result texts they hand over for a host event. The screens subsystem implements them on its frames.
#pragma once

#include <QString>

namespace korvex {

class IFrame_SystemOverview {
public:
    virtual ~IFrame_SystemOverview() = default;
    // The overview result as the XML text "truck_onErrorsSystemOverviewSaved".
    virtual QString obtenerValores() = 0;
};

class IFrame_SystemScan {
public:
    virtual ~IFrame_SystemScan() = default;
    // The scan result as the XML text "systemTypes".
    virtual QString obtenerValores() = 0;
};

class IFrame_BasicLiveData {
public:
    virtual ~IFrame_BasicLiveData() = default;
    // The instruments shown as "@"-separated text (name, value, minimum, maximum).
    virtual QString obtenerValores() = 0;
};

} // namespace korvex
