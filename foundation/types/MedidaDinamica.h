// A live value of a system as the reference database describes it.
#pragma once

#include "foundation/types/Etiqueta.h"
#include "foundation/types/Lista.h"
#include "foundation/types/Object.h"
#include "foundation/units/Unidad.h"

#include <QString>
#include <cstdint>

namespace korvex {

// Describes a value but holds no reading. The display name is a stored copy, computed from the
// label in the constructor and in setEtiqueta, so renaming the shared TEtiqueta afterwards does
// not change it. The label, unit and lists are shared with whoever else holds them.
class TMedidaDinamica : public TObject {
public:
    // A null label is accepted and gives an empty display name. The remaining fields start at 0,
    // false or null and are filled through the setters.
    TMedidaDinamica(TEtiquetaPtr etiqueta, int32_t ordenComunicacion);

    int32_t getId() const { return id_; }
    void setId(int32_t id) { id_ = id; }
    TEtiquetaPtr getEtiqueta() const { return etiqueta_; }
    // Also recomputes the display name from the label.
    void setEtiqueta(TEtiquetaPtr etiqueta);
    int32_t getIdAyuda() const { return idAyuda_; }
    void setIdAyuda(int32_t idAyuda) { idAyuda_ = idAyuda; }
    // The display name: the label's text up to the first ":" or "|", without one final ".", upper case.
    QString getNombre() const { return nombre_; }
    // Replaces the derived name only until the next setEtiqueta, which overwrites it; call
    // setEtiqueta first when both are needed.
    void setNombre(const QString& nombre) { nombre_ = nombre; }
    int32_t getOrdenComunicacion() const { return ordenComunicacion_; }
    void setOrdenComunicacion(int32_t orden) { ordenComunicacion_ = orden; }
    int32_t getOrdenVisualizacion() const { return ordenVisualizacion_; }
    // Independent of the communication order, so values can be shown in another sequence than the
    // one they are communicated in.
    void setOrdenVisualizacion(int32_t orden) { ordenVisualizacion_ = orden; }
    int32_t getIdRepresentacion() const { return idRepresentacion_; }
    void setIdRepresentacion(int32_t idRepresentacion) { idRepresentacion_ = idRepresentacion; }
    TUnidadPtr getUnidad() const { return unidad_; }
    void setUnidad(TUnidadPtr unidad) { unidad_ = std::move(unidad); }
    double getRangoEspInicial() const { return rangoEspInicial_; }
    // The two ends of a range are stored as given, without being compared or ordered, and are set
    // one at a time.
    void setRangoEspInicial(double v) { rangoEspInicial_ = v; }
    double getRangoEspFinal() const { return rangoEspFinal_; }
    void setRangoEspFinal(double v) { rangoEspFinal_ = v; }
    double getResolucion() const { return resolucion_; }
    void setResolucion(double v) { resolucion_ = v; }
    // True when the value is a state; its states are then in getEstados.
    bool getEsEstado() const { return esEstado_; }
    // Does not touch the list of states: code that describes a state value sets both, and
    // getEstados can still be null while this flag is true.
    void setEsEstado(bool esEstado) { esEstado_ = esEstado; }
    TListaPtr getEstados() const { return estados_; }
    void setEstados(TListaPtr estados) { estados_ = std::move(estados); }
    double getRangoVisInicial() const { return rangoVisInicial_; }
    void setRangoVisInicial(double v) { rangoVisInicial_ = v; }
    double getRangoVisFinal() const { return rangoVisFinal_; }
    void setRangoVisFinal(double v) { rangoVisFinal_ = v; }
    double getSaltoVisualizacion() const { return saltoVisualizacion_; }
    void setSaltoVisualizacion(double v) { saltoVisualizacion_ = v; }
    TListaPtr getRangosReferencia() const { return rangosReferencia_; }
    void setRangosReferencia(TListaPtr rangos) { rangosReferencia_ = std::move(rangos); }

    // Static, and takes a plain pointer, because it only reads the label during the call and keeps
    // no reference to it. Null gives an empty string.
    static QString nombreDeEtiqueta(const TEtiqueta* etiqueta);

private:
    int32_t id_ = 0;
    TEtiquetaPtr etiqueta_;
    int32_t idAyuda_ = 0;
    QString nombre_;
    // Has no default here, unlike the other numbers, because the constructor requires a value for
    // it.
    int32_t ordenComunicacion_;
    int32_t ordenVisualizacion_ = 0;
    int32_t idRepresentacion_ = 0;
    // Null until setUnidad runs, so test it before use.
    TUnidadPtr unidad_;
    double rangoEspInicial_ = 0.0;
    double rangoEspFinal_ = 0.0;
    double resolucion_ = 0.0;
    bool esEstado_ = false;
    TListaPtr estados_;
    double rangoVisInicial_ = 0.0;
    double rangoVisFinal_ = 0.0;
    double saltoVisualizacion_ = 0.0;
    // Null, not an empty list, until setRangosReferencia runs.
    TListaPtr rangosReferencia_;
};

using TMedidaDinamicaPtr = std::shared_ptr<TMedidaDinamica>;

} // namespace korvex
