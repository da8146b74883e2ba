// A trade name: one system as fitted to vehicles.
#pragma once

#include "foundation/types/Lista.h"
#include "foundation/types/Opcion.h"
#include "foundation/types/Sistema.h"

#include <QString>
#include <cstdint>

namespace korvex {

// Ties a trade name to its system, its related trade names and its manufacturers, which are held
// by pointer and stay null until set. Construction fixes the id and code, and the setters fill in
// the rest. The setters store values unchecked; the one derived answer is the id used for
// connections, which falls back to the record's own.
class TDenominacionComercial : public TOpcion {
public:
    // The same text becomes both the option's name and codigo_; codigo_ has no setter, so it keeps
    // this value.
    TDenominacionComercial(int32_t id, const QString& codigo) : TOpcion(id, codigo), codigo_(codigo) {}

    QString getCodigo() const { return codigo_; }
    QString getReferencia() const { return referencia_; }
    void setReferencia(const QString& referencia) { referencia_ = referencia; }
    TSistemaPtr getSistema() const { return sistema_; }
    void setSistema(TSistemaPtr sistema) { sistema_ = std::move(sistema); }
    TListaPtr getDenComerciales() const { return denComerciales_; }
    void setDenComerciales(TListaPtr denComerciales) { denComerciales_ = std::move(denComerciales); }
    TListaPtr getFabricantes() const { return fabricantes_; }
    void setFabricantes(TListaPtr fabricantes) { fabricantes_ = std::move(fabricantes); }
    int32_t getDiagnosisManual() const { return diagnosisManual_; }
    void setDiagnosisManual(int32_t diagnosisManual) { diagnosisManual_ = diagnosisManual; }
    // -1 = no model.
    int32_t getModelo() const { return idModelo_; }
    void setModelo(int32_t idModelo) { idModelo_ = idModelo; }
    int32_t getIdentificacion() const { return identificacion_; }
    void setIdentificacion(int32_t identificacion) { identificacion_ = identificacion; }
    // Another trade name whose connections serve this one; -1 = its own.
    void setIdDenParaConexiones(int32_t idDenParaConexiones) { idDenParaConexiones_ = idDenParaConexiones; }
    QString getParametroMultiplexorOverview() const { return paramMultiplexor_; }
    void setParametroMultiplexorOverview(const QString& paramMultiplexor)
    {
        paramMultiplexor_ = paramMultiplexor;
    }
    int32_t getIdImagenInfo() const { return idImagenInfo_; }
    void setIdImagenInfo(int32_t idImagenInfo) { idImagenInfo_ = idImagenInfo; }

    // The stored id, or the trade name's own id while none is stored.
    int32_t getIdDenParaConexiones() const { return idDenParaConexiones_ != -1 ? idDenParaConexiones_ : id_; }

private:
    QString codigo_;
    QString referencia_;
    TSistemaPtr sistema_;
    TListaPtr denComerciales_;
    TListaPtr fabricantes_;
    int32_t diagnosisManual_ = 0;
    int32_t idModelo_ = -1;
    int32_t identificacion_ = 0;
    // Marks "none stored", which getIdDenParaConexiones swaps for id_: record 40 answers 40, then
    // 12 after setIdDenParaConexiones(12), and 40 again after -1 is stored. A stored 0 counts as a
    // real id and is returned as it is.
    int32_t idDenParaConexiones_ = -1;
    QString paramMultiplexor_;
    int32_t idImagenInfo_ = 0;
};

using TDenominacionComercialPtr = std::shared_ptr<TDenominacionComercial>;

} // namespace korvex
