// What the graph tests build their pages from: units with a graph order, runtime measurements with a
// representation, a display range and an axis, and a history's window.
#pragma once

#include "screens/overview/displaylib/grafica/DatoGrafica.h"

#include "engine/entities/MedidaDataCom.h"
#include "foundation/units/Unidad.h"

#include <vector>

namespace korvex::test {

inline TUnidadPtr unidadGrafica(int32_t id, const QString& nombre, int32_t orden)
{
    auto u = std::make_shared<TUnidad>(id, nombre);
    u->setOrdenGraficacion(orden);
    u->setGraficable(1);
    return u;
}

inline TMedidaDataComPtr medidaGrafica(const QString& nombre, const TUnidadPtr& u, int32_t representacion, double ini,
                                       double fin, const QString& eje = QStringLiteral("Y"),
                                       const QString& valor = QStringLiteral("0"))
{
    auto m = std::make_shared<TMedidaDataCom>(nullptr);
    m->setNombre(nombre);
    m->setUnidad(u);
    m->setIdRepresentacion(representacion);
    m->setRepresentacionIVirtualPaso(2);
    m->setRangoVisInicial(ini);
    m->setRangoVisFinal(fin);
    m->setEje(eje);
    m->setTratamientoResolucion(0);
    m->setValor(valor);
    return m;
}

// The samples a history's curve shows while playing.
inline std::vector<double> ventanaHistoria(const grafica::TDatoGrafica& d)
{
    std::vector<double> v;
    for (int32_t i = d.getIndMinimoVal(); i <= d.getIndMaximoVal(); ++i)
        v.push_back(d.getValor(i));
    return v;
}

} // namespace korvex::test
