// What the main window's validation mark reads of the system overview, system scan and basic live-data
// screens: whether their run has finished or is in progress, and the system references they keep (each
// followed by ","). The screens subsystem implements them on its frames; while a frame does not exist
// the window takes the run as neither finished nor in progress.
#pragma once

#include <QString>

#include <cstdint>

namespace korvex {

class IFrame_SystemOverviewMarca {
public:
    virtual ~IFrame_SystemOverviewMarca() = default;
    virtual bool systemOverviewTerminado() const = 0;
    virtual QString refIdentificadas() const = 0;
    virtual QString refDesconocidas() const = 0;
};

class IFrame_SystemScanMarca {
public:
    virtual ~IFrame_SystemScanMarca() = default;
    virtual bool systemScanTerminado() const = 0;
    virtual QString refDetectadas() const = 0;
};

class IFrame_BasicLiveDataMarca {
public:
    virtual ~IFrame_BasicLiveDataMarca() = default;
    virtual bool BLDEnProceso() const = 0;
    virtual int32_t idSistemaAccion() const = 0;
    virtual int32_t codAccion() const = 0;
};

} // namespace korvex
