// A step table's rows, columns and cells filled into a bare TListGridSimple and painted, the way the
// live-values screen lays out a table of fixed columns: the baseline of the table benchmarks.
#pragma once

#include "controls/grids/Unit_ListGridSimple.h"
#include "engine/entities/Coleccion.h"
#include "engine/entities/Paso.h"

#include <QStringList>

#include <memory>

namespace korvex::bench {

// unidades: each row's unit, or empty for a table without a unit column.
inline void llenarTablaDesnuda(TListGridSimple& g, const QStringList& filas, const QStringList& unidades,
                               const QStringList& columnas, const TListaPtr& datos)
{
    const bool conUnidad = !unidades.isEmpty();
    g.borrarObjetos();
    g.borrarColumnas();
    g.anadirColumna(std::make_shared<TColumna>(QString(), acIzquierda, tcTamanoFijo, 5, 120));
    for (const QString& c : columnas)
        g.anadirColumna(std::make_shared<TColumna>(c, acCentrar, tcTamanoFijo, 5, 150));
    if (conUnidad)
        g.anadirColumna(std::make_shared<TColumna>(QString(), acIzquierda, tcTamanoFijo, 5, 90));
    g.setFixedCols(1);
    g.setFixedRows(1);
    const int n = int(columnas.size());
    for (int r = 0; r < filas.size(); ++r) {
        auto fila = std::make_shared<TObjetoGridSimple>(r, filas.at(r));
        for (int c = 0; c < n; ++c) {
            const auto d = datos->getElemento<TDatosTabla>(r * n + c);
            fila->addValor(d ? d->getValor() : QString());
            fila->setValorSecundario(c + 1, QString::number(d ? d->getCodigoEstado() : 0));
        }
        if (conUnidad)
            fila->addValor(unidades.value(r));
        g.anadirObjeto(fila, true, -1);
    }
    g.updateObjetos();
    g.repaint();
}

} // namespace korvex::bench
