// What the main window's Print, Time-profile and validation-mark tools read of the diagnosis function
// screens: the live-values text it prints, the values of a time profile, and the graph screen's report.
// The screens subsystem implements them on its frames; while a frame does not exist the window prints
// nothing and hands nothing over.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace korvex {

class IFrame_ConsultarValoresImpresion {
public:
    virtual ~IFrame_ConsultarValoresImpresion() = default;
    // The text of the values shown (mensajeParametros), printed by the window's Print button.
    virtual QString mensajeParametros() const = 0;
    // The values recorded for a time profile: fields joined by "@", groups by "|"; empty when none.
    virtual QString obtenerValoresTimeProfile() = 0;
    // The screen has measurements that can be graphed.
    virtual bool medidasGraficables() const = 0;
};

// The graph screen: its Print writes the graph summary as a report.
class IFrame_GraficaImpresion {
public:
    virtual ~IFrame_GraficaImpresion() = default;
    virtual void cargarInforme() = 0;
};

// The dynamic-measurements screen: the measurements chosen on it (ids in order).
class IFrame_MedidasDinamicasSeleccion {
public:
    virtual ~IFrame_MedidasDinamicasSeleccion() = default;
    virtual std::vector<int32_t> idsMedidasSeleccionadas() const = 0;
};

} // namespace korvex
