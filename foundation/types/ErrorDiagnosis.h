// One fault code read from a system: its number, its component and type parts and what the reference
// database adds (troubleshooting, variants, symptom).
#pragma once

#include "foundation/types/Lista.h"
#include "foundation/types/Object.h"
#include "foundation/types/OpcionError.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace korvex {

class TErrorDiagnosis : public TObject {
public:
    // Looks a message text up by key in the current language (empty when there is none). The start-up
    // points it at the settings hub; until then every message reads as empty.
    using FuenteMensajes = std::function<QString(const QString& nombreMensaje)>;
    static void setFuenteMensajes(FuenteMensajes fuente);

    TErrorDiagnosis() = default;

    int32_t getNumError() const { return numError_; }
    void setNumError(int32_t numError) { numError_ = numError; }
    TOpcionErrorPtr getTipo() const { return tipo_Error_; }
    void setTipo(TOpcionErrorPtr tipo) { tipo_Error_ = std::move(tipo); }
    TOpcionErrorPtr getComponente() const { return componente_Error_; }
    void setComponente(TOpcionErrorPtr componente) { componente_Error_ = std::move(componente); }
    int32_t getPresencia() const { return presencia_; }
    void setPresencia(int32_t presencia) { presencia_ = presencia; }
    QString getOcurrencia() const { return ocurrencia_; }
    // Stores the text without leading and trailing blanks and control characters.
    void setOcurrencia(const QString& ocurrencia);
    // Kind of the fault-code number, 0 to 7.
    int32_t getNTipoDeComponente() const { return nTipoDeComponente_; }
    void setNTipoDeComponente(int32_t nTipoDeComponente) { nTipoDeComponente_ = nTipoDeComponente; }
    // The fault-code number as text.
    QString getTipoDeComponente() const { return tipoDeComponente_; }
    void setTipoDeComponente(const QString& tipoDeComponente) { tipoDeComponente_ = tipoDeComponente; }
    // The failure mode identifier; empty = none.
    QString getFMI() const { return FMI_; }
    void setFMI(const QString& FMI) { FMI_ = FMI; }
    TListaPtr getInfoAdicional() const { return infoAdicional_; }
    void setInfoAdicional(TListaPtr infoAdicional) { infoAdicional_ = std::move(infoAdicional); }
    int32_t getTipoTroubleShootingError() const { return tipoTroubleShootingError_; }
    void setTipoTroubleShootingError(int32_t tipo) { tipoTroubleShootingError_ = tipo; }
    int32_t getTipoTroubleShootingFmi() const { return tipoTroubleShootingErrorFmi_; }
    void setTipoTroubleShootingFmi(int32_t tipo) { tipoTroubleShootingErrorFmi_ = tipo; }
    // -1 = none.
    int32_t getIdVarianteContenido() const { return idVarianteCont_; }
    void setIdVarianteContenido(int32_t id) { idVarianteCont_ = id; }
    int32_t getidVarianteFW() const { return idVarianteFW_; }
    void setIdVarianteFW(int32_t id) { idVarianteFW_ = id; }
    // 0 = none.
    int32_t getIdSintomatologia() const { return idSintomatologia_; }
    void setIdSintomatologia(int32_t idSintomatologia) { idSintomatologia_ = idSintomatologia; }
    bool getLargaDuracion() const { return largaDuracion_; }
    void setLargaDuracion(bool largaDuracion) { largaDuracion_ = largaDuracion; }

    // The label of the number's kind: "PID", "SID", ..., the code message, or empty.
    QString obtenerNTipoDeComponente() const;
    // The fault code as shown in lists and reports, such as "SID:254 FMI:2".
    QString getCodigoError() const;
    // The short fault code.
    QString getCodigoErrorSIMPLE() const;
    // The description: the component texts, " - ", the type texts.
    QString getText() const;
    bool getInformacionAdicional() const { return infoAdicional_ && infoAdicional_->numElementos() > 0; }
    bool getTroubleShooting() const
    {
        return tipoTroubleShootingError_ != 0 || tipoTroubleShootingErrorFmi_ != 0;
    }
    bool getSintomatologiaYTroubleShooting() const { return idSintomatologia_ > 0 || getTroubleShooting(); }

private:
    int32_t numError_ = 0;
    TOpcionErrorPtr tipo_Error_;
    TOpcionErrorPtr componente_Error_;
    int32_t presencia_ = 0;
    QString ocurrencia_;
    int32_t nTipoDeComponente_ = 0;
    QString tipoDeComponente_;
    QString FMI_;
    TListaPtr infoAdicional_;
    int32_t tipoTroubleShootingError_ = 0;
    int32_t tipoTroubleShootingErrorFmi_ = 0;
    int32_t idVarianteCont_ = -1;
    int32_t idVarianteFW_ = -1;
    int32_t idSintomatologia_ = 0;
    bool largaDuracion_ = false;
};

using TErrorDiagnosisPtr = std::shared_ptr<TErrorDiagnosis>;

} // namespace korvex
