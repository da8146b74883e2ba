// What the rest of the control uses of the report builder without depending on the reports' widgets: the
// session start's creation of the builder, and the graph report the graph summary screen prints. The
// builder (reports/widgets/builder) implements both; the graph report is reached through the report
// manager in use, so it is there exactly while the builder is installed.
#pragma once

#include <QByteArray>

#include <memory>

namespace korvex {

class TInforme;
class TGestionInforme;

class IInformeGrafica {
public:
    virtual ~IInformeGrafica() = default;
    // The graph report of a live-data session's summary as the XML text of a kind-2 document. The report
    // is not changed. Throws on failure (no document writer, a report without header or body).
    virtual QByteArray obtenerInformeGraficaKorvex(const TInforme& informe) const = 0;
};

// The graph-report builder of the running control: the report manager in use when it writes graph
// reports; null otherwise (before the session start installs the builder, after the control is freed).
IInformeGrafica* informeGrafica();

// The session start's step: creates the report builder with the control's colours and installs it as the
// report manager in use, and the parameter sheets (with the builder's header colour) as the live-values
// screen's template builder. Defined by the reports' widgets library, which every started control links.
std::shared_ptr<TGestionInforme> crearGestionInformeSesion();

} // namespace korvex
