// What the diagnosis and connection screens ask of the main window beyond IFormularioPrincipal: the
// connection text the system scan reuses and the help screen for a text. The main window implements it;
// a screen reaches it through the window it is placed on. Everything is called on the user-interface
// thread.
#pragma once

#include <QString>

namespace korvex {

class IVentanaDiagnosis {
public:
    virtual ~IVentanaDiagnosis() = default;

    // The multiplexer codes of the connection shown on the connection instructions, one per line, each
    // followed by a line break.
    virtual QString getParamMultiplxSystemScan() const = 0;
    virtual void setParamMultiplxSystemScan(const QString& param) = 0;
    // Shows a text (a connection's instructions) on the window's information panel.
    virtual void cargarInfo(const QString& informacion) = 0;
};

} // namespace korvex
