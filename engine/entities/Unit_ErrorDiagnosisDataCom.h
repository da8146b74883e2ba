// One fault read through the diagnosis runtime, with what the reference database adds to it, and its
// code in the long and the short printed form.
#pragma once

#include "engine/entities/Propiedad.h"

#include "foundation/types/Lista.h"
#include "foundation/types/Object.h"

#include <QString>

#include <cstdint>

namespace korvex {

class TErrorDiagnosis_DataCom : public TObject {
public:
    TErrorDiagnosis_DataCom() = default;

    // The name of the component kind: "PID", "SID", "PPID", "PSID", "FMI", the "Mensaje_Codigo" text of
    // the current language for kinds 1 and 7, otherwise empty.
    QString obtenerNTipoDeComponente() const;
    // Such as "PID:110 FMI:3"; kind 7 shows "<code label>:520 FMI:4" for the code "520-4".
    QString getCodigoError() const;
    // The same with the "Mensaje_Codigo" text given (read once by a caller that prints many faults).
    QString getCodigoError(const QString& textoMensajeCodigo) const;
    static QString textoMensajeCodigo();
    // As the long form, but kind 1 and kind 7 without the kind name.
    QString getCodigoErrorSIMPLE() const;
    bool getTroubleShooting() const
    {
        return tipoTroubleShootingError_ != 0 || tipoTroubleShootingErrorFmi_ != 0;
    }
    bool getSintomatologiaYTroubleShooting() const { return idSintomatologia_ > 0 || getTroubleShooting(); }

    KX_PROPIEDAD(int32_t, numError_, getNumError, setNumError)
    KX_PROPIEDAD(int32_t, nTipoDeComponente_, getNTipoDeComponente, setNTipoDeComponente)
    // Present or stored.
    KX_PROPIEDAD(int32_t, Presencia_, getPresencia, setPresencia)
    KX_PROPIEDAD(QString, codigoAlternativo_, getCodigoAlternativo, setCodigoAlternativo)
    KX_PROPIEDAD(int32_t, Ocurrencia_, getOcurrencia, setOcurrencia)
    // The component code shown, and the failure mode identifier.
    KX_PROPIEDAD(QString, codComponente_, getCodComponente, setCodComponente)
    KX_PROPIEDAD(QString, codFMI_, getCodFMI, setCodFMI)
    KX_PROPIEDAD(QString, textoComponente_, getTextoComponente, setTextoComponente)
    KX_PROPIEDAD(QString, textoFMI_, getTextoFMI, setTextoFMI)
    KX_PROPIEDAD(int32_t, paresInfo_, getParesInformacion, setParesInformacion)
    // TInfoAdicionalDataCom items; absent until stored.
    KX_PROPIEDAD(TListaPtr, infoAdicional_, getInfoAdicional, setInfoAdicional)
    // Troubleshooting kinds of the component code and of the failure mode; 0 none.
    KX_PROPIEDAD(int32_t, tipoTroubleShootingError_, getTipoTroubleShootingError, setTipoTroubleShootingError)
    KX_PROPIEDAD(int32_t, tipoTroubleShootingErrorFmi_, getTipoTroubleShootingFmi, setTipoTroubleShootingFmi)
    // Parent systems the component code and the failure mode belong to.
    KX_PROPIEDAD(int32_t, idSistema_, getSistemaAscendenteError, setSistemaAscendenteError)
    KX_PROPIEDAD(int32_t, idSistemaFmi_, getSistemaAscendenteErrorFmi, setSistemaAscendenteErrorFmi)
    // The fault is tied to a system variant.
    KX_PROPIEDAD(bool, relacion_, getRelacionVarianteErrorSistema, setRelacionVarianteErrorSistema)
    KX_PROPIEDAD(int32_t, idVarianteCont_, getIdVarianteContenido, setIdVarianteContenido)
    KX_PROPIEDAD(int32_t, idVarianteFW_, getidVarianteFW, setIdVarianteFW)
    KX_PROPIEDAD(int32_t, idVarianteEdicion_, getidVarianteEdicion, setIdVarianteEdicion)
    // 0 or less: no symptom.
    KX_PROPIEDAD(int32_t, idSintomatologia_, getIdSintomatologia, setIdSintomatologia)
    // A sample fault of the demo mode.
    KX_PROPIEDAD(bool, demo_, getDemo, setDemo)
    // Internal codes used for the database lookups.
    KX_PROPIEDAD(QString, codigoNoVisibleError_, getCodigoNoVisibleError, setCodigoNoVisibleError)
    KX_PROPIEDAD(QString, codigoNoVisibleFMI_, getCodigoNoVisibleFMI, setCodigoNoVisibleFMI)
    // Further faults grouped under this one; absent until stored.
    KX_PROPIEDAD(TListaPtr, erroresMultiples_, getListaErroresMultiples, setListaErroresMultiples)
    KX_PROPIEDAD(bool, largaDuracion_, getLargaDuracion, setLargaDuracion)
};

using TErrorDiagnosis_DataComPtr = std::shared_ptr<TErrorDiagnosis_DataCom>;

} // namespace korvex
