#include "foundation/types/ErrorDiagnosis.h"

namespace korvex {

namespace {

TErrorDiagnosis::FuenteMensajes& fuenteMensajes()
{
    static TErrorDiagnosis::FuenteMensajes fuente;
    return fuente;
}

QString mensaje(const QString& nombre)
{
    const auto& fuente = fuenteMensajes();
    return fuente ? fuente(nombre) : QString();
}

// Removes leading and trailing characters up to the blank (blanks and control characters).
QString recortar(const QString& s)
{
    qsizetype inicio = 0;
    qsizetype fin = s.size();
    while (inicio < fin && s.at(inicio).unicode() <= 0x20)
        ++inicio;
    while (fin > inicio && s.at(fin - 1).unicode() <= 0x20)
        --fin;
    return s.mid(inicio, fin - inicio);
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
    switch (nTipoDeComponente_) {
    case 1:
    case 7:
        return mensaje(QStringLiteral("Mensaje_Codigo"));
    case 2:
        return QStringLiteral("PID");
    case 3:
        return QStringLiteral("SID");
    case 4:
        return QStringLiteral("PPID");
    case 5:
        return QStringLiteral("PSID");
    case 6:
        return QStringLiteral("FMI");
    default:
        return QString();
    }
}

QString TErrorDiagnosis::getCodigoError() const
{
    if (nTipoDeComponente_ == 0)
        return QString();
    QString numero = tipoDeComponente_;
    QString r = obtenerNTipoDeComponente() + QLatin1Char(':');
    if (nTipoDeComponente_ == 7)
        return r + numero.replace(QLatin1Char('-'), QStringLiteral(" FMI:"));
    r += numero;
    if (!FMI_.isEmpty())
        r += QStringLiteral(" FMI:") + FMI_;
    return r;
}

QString TErrorDiagnosis::getCodigoErrorSIMPLE() const
{
    QString numero = tipoDeComponente_;
    switch (nTipoDeComponente_) {
    case 0:
        return QString();
    case 7:
        return numero.replace(QLatin1Char('-'), QStringLiteral(" FMI:"));
    case 1:
        break;
    default:
        numero = obtenerNTipoDeComponente() + QLatin1Char(':') + numero;
        break;
    }
    if (!FMI_.isEmpty())
        numero += QStringLiteral(" FMI:") + FMI_;
    return numero;
}

QString TErrorDiagnosis::getText() const
{
    QString r;
    if (componente_Error_) {
        for (const auto& t : componente_Error_->getEtiquetas())
            r += QLatin1Char(' ') + t;
    }
    if (tipo_Error_ && componente_Error_)
        r += QStringLiteral(" - ");
    if (tipo_Error_) {
        for (const auto& t : tipo_Error_->getEtiquetas())
            r += QLatin1Char(' ') + t;
    }
    return r;
}

} // namespace korvex
