/*
 * Builds the printed texts of a fault record: its kind label, both code forms and the description.
 * The code forms come from codigoerror, fed with a label message from a source that all records
 * share.
 */
#include "foundation/types/ErrorDiagnosis.h"

#include "foundation/types/CodigoError.h"

namespace korvex {

namespace {

TErrorDiagnosis::FuenteMensajes& fuenteMensajes()
{
    // Created on first use, so it is ready however early setFuenteMensajes is called.
    static TErrorDiagnosis::FuenteMensajes fuente;
    return fuente;
}

QString mensaje(const QString& nombre)
{
    const auto& fuente = fuenteMensajes();
    // Calling an empty std::function would throw, hence the test.
    return fuente ? fuente(nombre) : QString();
}

// Removes leading and trailing characters up to the blank (blanks and control characters).
QString recortar(const QString& s)
{
    // For " \tOK\n" the two ends stop at 2 and 4, giving "OK"; an all-blank text makes them meet
    // and gives an empty one.
    qsizetype inicio = 0;
    qsizetype fin = s.size();
    while (inicio < fin && s.at(inicio).unicode() <= 0x20)
        ++inicio;
    while (fin > inicio && s.at(fin - 1).unicode() <= 0x20)
        --fin;
    return s.mid(inicio, fin - inicio);
}

// The code-label message, looked up only for the kinds that show it.
QString textoCodigo(int32_t nTipo)
{
    return nTipo == 1 || nTipo == 7 ? mensaje(QStringLiteral("Mensaje_Codigo")) : QString();
}

} // namespace

void TErrorDiagnosis::setFuenteMensajes(FuenteMensajes fuente)
{
    fuenteMensajes() = std::move(fuente);
}

void TErrorDiagnosis::setOcurrencia(const QString& ocurrencia)
{
    ocurrencia_ = recortar(ocurrencia);
}

QString TErrorDiagnosis::obtenerNTipoDeComponente() const
{
    return codigoerror::nombreTipo(nTipoDeComponente_, textoCodigo(nTipoDeComponente_));
}

QString TErrorDiagnosis::getCodigoError() const
{
    // Kind 7 with code "100-3" prints the label and ":100 FMI:3"; FMI_ is then ignored.
    return codigoerror::largo(nTipoDeComponente_, textoCodigo(nTipoDeComponente_), tipoDeComponente_, FMI_);
}

QString TErrorDiagnosis::getCodigoErrorSIMPLE() const
{
    return codigoerror::simple(nTipoDeComponente_, textoCodigo(nTipoDeComponente_), tipoDeComponente_, FMI_);
}

QString TErrorDiagnosis::getText() const
{
    QString r;
    if (componente_Error_) {
        for (const auto& t : componente_Error_->getEtiquetas())
            r += QLatin1Char(' ') + t;
    }
    // The separator appears only when both parts exist.
    if (tipo_Error_ && componente_Error_)
        r += QStringLiteral(" - ");
    if (tipo_Error_) {
        for (const auto& t : tipo_Error_->getEtiquetas())
            r += QLatin1Char(' ') + t;
    }
    return r;
}

} // namespace korvex
