// What the host interface reads of the diagnosis function screens: the result texts a screen hands over
// for a host event and the state the Store button relies on. The screens subsystem implements them on its
// frames; the main window hands the frames out (IFramesHost).
#pragma once

#include <QString>

#include <cstdint>

namespace korvex {

class IFrame_DiagnosisHost {
public:
    virtual ~IFrame_DiagnosisHost() = default;
    // The fault list as the host text (fields joined by "@"); without faults "--@--@", the text of
    // "Mensaje_NoErrores" and "@--@--".
    virtual QString obtenerValores() = 0;
};

class IFrame_ConsultarValoresHost {
public:
    virtual ~IFrame_ConsultarValoresHost() = default;
    // One entry per value panel: name "@" value, for an instrument "@" minimum "@" maximum; joined by "|".
    virtual QString obtenerValores() = 0;
    // The service-overview table of the screen as XML text.
    virtual QString obtenerValoresTablas() = 0;
    // Panel_Tabla's own Visible flag: the screen shows a table instead of value panels.
    virtual bool panelTablaVisible() const = 0;
};

class IFrame_MedirValoresHost {
public:
    virtual ~IFrame_MedirValoresHost() = default;
    // Name "@" value; without a value the name followed by "@n/a@n/a".
    virtual QString obtenerValores() = 0;
};

class IFrame_InteraccionHost {
public:
    virtual ~IFrame_InteraccionHost() = default;
    // The actuator screen's values, fields joined by "@".
    virtual QString obtenerValores() = 0;
};

class IFrame_TipoAccionHost {
public:
    virtual ~IFrame_TipoAccionHost() = default;
    // The id of the function group of the current row of the group list.
    virtual int32_t getAgrupacion() const = 0;
    // The route text of the diagnosis function in progress.
    virtual QString seleccionAccion() const = 0;
};

class IFrame_InfError {
public:
    virtual ~IFrame_InfError() = default;
    // The faults shown with their environmental data as the XML text "truck_errorsEnvironmentalData".
    virtual QString obtenerValores() = 0;
};

} // namespace korvex
