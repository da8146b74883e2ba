// What the main window reads of the diagnosis function screens when it sets up its button bar and resets
// the screen shown. The screens subsystem implements them on its frames; while a frame does not exist the
// window answers as if the rule were false.
#pragma once

namespace korvex {

class IFrame_TipoAccionVentana {
public:
    virtual ~IFrame_TipoAccionVentana() = default;
    // Whether the Store button is offered for the current action.
    virtual bool mostrarStore() = 0;
    // Whether the current action is the time-profile action (id 1308).
    virtual bool mostrarTimeProfile() = 0;
    // Adds the summary of the step shown to the report.
    virtual void obtenerValoresDiagnosisInforme() = 0;
};

// The live-values and actuator screens: they offer virtual instruments.
class IFrame_BotonIVVentana {
public:
    virtual ~IFrame_BotonIVVentana() = default;
    virtual bool showBotonIV() const = 0;
};

class IFrame_MedidasDinamicasVentana {
public:
    virtual ~IFrame_MedidasDinamicasVentana() = default;
    // The chosen live values page through automatically.
    virtual bool modoAutomatico() const = 0;
};

} // namespace korvex

namespace korvex {

// The screens whose graph or instruments page the window's instruments button opens and closes.
class IFrame_InstrumentosVirtualesVentana {
public:
    virtual ~IFrame_InstrumentosVirtualesVentana() = default;
    virtual void visualizarInstrumentosVirtuales() = 0;
};

} // namespace korvex
