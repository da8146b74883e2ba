/*
 * Builds the printed forms of a fault from its component kind, code and failure mode, leaving the
 * formatting to codigoerror. Only kinds 1 and 7 need the translated label, so only they pay for
 * the configuration lookup.
 */
#include "engine/entities/Unit_ErrorDiagnosisDataCom.h"

#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/CodigoError.h"

namespace korvex {

namespace {

// The code-label message of the current language, looked up only for the kinds that show it.
QString textoCodigo(int32_t nTipo)
{
    return nTipo == 1 || nTipo == 7 ? TErrorDiagnosis_DataCom::textoMensajeCodigo() : QString();
}

} // namespace

QString TErrorDiagnosis_DataCom::obtenerNTipoDeComponente() const
{
    return codigoerror::nombreTipo(nTipoDeComponente_, textoCodigo(nTipoDeComponente_));
}

QString TErrorDiagnosis_DataCom::getCodigoError() const
{
    return codigoerror::largo(nTipoDeComponente_, textoCodigo(nTipoDeComponente_), codComponente_, codFMI_);
}

QString TErrorDiagnosis_DataCom::getCodigoError(const QString& textoMensajeCodigo) const
{
    // Drops the given label for other kinds: kind 2 passes an empty label even when the caller
    // supplies one.
    const bool conTexto = nTipoDeComponente_ == 1 || nTipoDeComponente_ == 7;
    return codigoerror::largo(nTipoDeComponente_, conTexto ? textoMensajeCodigo : QString(), codComponente_, codFMI_);
}

QString TErrorDiagnosis_DataCom::textoMensajeCodigo()
{
    TConfiguracion* hub = TConfiguracion::instancia();
    // Without a configuration instance the label is empty and no error is raised.
    return hub ? hub->obtenerMensaje(QStringLiteral("Mensaje_Codigo")) : QString();
}

QString TErrorDiagnosis_DataCom::getCodigoErrorSIMPLE() const
{
    return codigoerror::simple(nTipoDeComponente_, textoCodigo(nTipoDeComponente_), codComponente_, codFMI_);
}

} // namespace korvex
