// A measurement of the runtime road with its states, reference ranges and exception values.
#pragma once

#include "engine/entities/Paso.h"
#include "engine/entities/Propiedad.h"

#include "foundation/types/Lista.h"
#include "foundation/types/Object.h"
#include "foundation/units/Unidad.h"

#include <QString>

#include <cstdint>

namespace korvex {

class TEstadoDataCom : public TObject {
public:
    explicit TEstadoDataCom(int32_t codEstado) : codEstado_(codEstado) {}

    KX_PROPIEDAD(int32_t, codEstado_, getCodEstado, setCodEstado)
    KX_PROPIEDAD(QString, textoEstado_, getTextoEstado, setTextoEstado)
    // Name of the colour picture.
    KX_PROPIEDAD(QString, imagenColor_, getImagenColor, setImagenColor)
    KX_PROPIEDAD(QString, intervalo_, getIntervalo, setIntervalo)
};

using TEstadoDataComPtr = std::shared_ptr<TEstadoDataCom>;

class TRangoReferenciaDataCom : public TObject {
public:
    TRangoReferenciaDataCom() = default;

    KX_PROPIEDAD(double, inicio_, getInicio, setInicio)
    KX_PROPIEDAD(double, fin_, getFin, setFin)
    KX_PROPIEDAD(int32_t, color_, getColor, setColor)
};

using TRangoReferenciaDataComPtr = std::shared_ptr<TRangoReferenciaDataCom>;

class TExcepcionDataCom : public TObject {
public:
    explicit TExcepcionDataCom(const QString& codExcepcion) : codExcepcion_(codExcepcion) {}

    // The value that counts as an exception, and the text shown instead.
    KX_PROPIEDAD(QString, codExcepcion_, getCodExcepcion, setCodExcepcion)
    KX_PROPIEDAD(QString, textoExcepcion_, getTextoExcepcion, setTextoExcepcion)
    KX_PROPIEDAD(QString, intervalo_, getIntervalo, setIntervalo)
};

using TExcepcionDataComPtr = std::shared_ptr<TExcepcionDataCom>;

class TMedidaDataCom : public TObject {
public:
    explicit TMedidaDataCom(TEtiquetaDesarrolloPtr etiquetaDesarrollo)
        : etiquetaDesarollo_(std::move(etiquetaDesarrollo))
    {
    }

    // Stores the name without one trailing colon, then without one trailing full stop.
    void setNombre(const QString& nombre);
    // The stored name in upper case.
    QString getNombre() const { return nombre_.toUpper(); }

    KX_PROPIEDAD(int32_t, id_, getId, setId)
    KX_PROPIEDAD(QString, valor_, getValor, setValor)
    KX_PROPIEDAD(TEtiquetaDesarrolloPtr, etiquetaDesarollo_, getEtiquetaDesarrollo, setEtiquetaDesarrollo)
    KX_PROPIEDAD(int32_t, ordenVisualizacion_, getOrdenVisualizacion, setOrdenVisualizacion)
    KX_PROPIEDAD(int32_t, idAyuda_, getIdAyuda, setIdAyuda)
    KX_PROPIEDAD(int32_t, idTipoMedida_, getIdTipoMedida, setIdTipoMedida)
    KX_PROPIEDAD(TUnidadPtr, unidad_, getUnidad, setUnidad)
    // Measuring range.
    KX_PROPIEDAD(double, rangoInicial_, getRangoInicial, setRangoInicial)
    KX_PROPIEDAD(double, rangoFinal_, getRangoFinal, setRangoFinal)
    KX_PROPIEDAD(double, idResolucion_, getIdResolucion, setIdResolucion)
    // The value is a state code shown as a state text.
    KX_PROPIEDAD(bool, esEstado_, getEsEstado, setEsEstado)
    // Instrument kind.
    KX_PROPIEDAD(int32_t, idRepresentacion_, getIdRepresentacion, setIdRepresentacion)
    // TEstadoDataCom, TRangoReferenciaDataCom and TExcepcionDataCom items; absent until stored.
    KX_PROPIEDAD(TListaPtr, estados_, getEstados, setEstados)
    KX_PROPIEDAD(bool, soloPaso_, getSoloAplicaPaso, setSoloAplicaPaso)
    // Display range and increment.
    KX_PROPIEDAD(double, rangoVisInicial_, getRangoVisInicial, setRangoVisInicial)
    KX_PROPIEDAD(double, rangoVisFinal_, getRangoVisFinal, setRangoVisFinal)
    KX_PROPIEDAD(double, step_, getStep, setStep)
    KX_PROPIEDAD(TListaPtr, rangosReferencia_, getRangosReferencia, setRangosReferencia)
    KX_PROPIEDAD(TListaPtr, excepciones_, getExcepciones, setExcepciones)
    KX_PROPIEDAD(bool, tieneExcepciones_, getTieneExcepciones, setTieneExcepciones)
    // Code of the state that the current value selects.
    KX_PROPIEDAD(int32_t, codigoEstadoActual_, getCodigoEstadoActual, setCodigoEstadoActual)
    KX_PROPIEDAD(QString, codigoDefecto_, getCodigoDefecto, setCodigoDefecto)
    // Representation when shown as a virtual instrument of a step.
    KX_PROPIEDAD(int32_t, idReprIVP_, getRepresentacionIVirtualPaso, setRepresentacionIVirtualPaso)
    KX_PROPIEDAD(QString, eje_, getEje, setEje)
    KX_PROPIEDAD(bool, esLimite_, getEsLimite, setEsLimite)
    // How the resolution is applied.
    KX_PROPIEDAD(int32_t, idTratamResol_, getTratamientoResolucion, setTratamientoResolucion)
    KX_PROPIEDAD(bool, valorExcepcion_, getValorEsExcepcion, setValorEsExcepcion)
    KX_PROPIEDAD(bool, tieneImagenes_, getTieneImagenes, setTieneImagenes)

private:
    QString nombre_;
};

using TMedidaDataComPtr = std::shared_ptr<TMedidaDataCom>;

} // namespace korvex
