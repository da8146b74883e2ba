// What the graph summary screen uses of the reports to print: the graph report's builder, which turns a
// report of graph-report lines into a document stream for the document viewer. The reports subsystem
// installs it; while none is installed the screen offers no print.
#pragma once

#include "reports/informe/Informe.h"

#include <QByteArray>

#include <memory>
#include <optional>

namespace korvex {

class IInformeGrafica {
public:
    virtual ~IInformeGrafica() = default;
    // The document stream of a graph report; none when it cannot be built.
    virtual std::optional<QByteArray> obtenerInformeGraficaKorvex(const TInformePtr& informe) = 0;
};
using IInformeGraficaPtr = std::shared_ptr<IInformeGrafica>;

namespace detail {
inline IInformeGraficaPtr& informeGraficaPuesto()
{
    static IInformeGraficaPtr g;
    return g;
}
} // namespace detail

// The graph report builder of the running control; null while the reports subsystem installs none.
inline IInformeGraficaPtr informeGrafica() { return detail::informeGraficaPuesto(); }
inline void establecerInformeGrafica(IInformeGraficaPtr g) { detail::informeGraficaPuesto() = std::move(g); }

} // namespace korvex
