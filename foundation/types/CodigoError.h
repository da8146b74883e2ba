// The two printed forms of a fault code, shared by the fault records of both roads. The kind of the code
// number (0 to 7) chooses the kind name: "PID", "SID", "PPID", "PSID", "FMI", or the code-label message
// for kinds 1 and 7; kind 7 carries its failure mode inside the code, after each "-".
#pragma once

#include <QString>

#include <cstdint>

namespace korvex::codigoerror {

// The kind name; `textoCodigo` is the code-label message in the current language.
inline QString nombreTipo(int32_t nTipo, const QString& textoCodigo)
{
    switch (nTipo) {
    case 1:
    case 7:
        return textoCodigo;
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

// Long form: kind name, ":", the code and " FMI:" with the FMI when there is one; kind 0 gives nothing.
inline QString largo(int32_t nTipo, const QString& textoCodigo, QString codigo, const QString& fmi)
{
    if (nTipo == 0)
        return QString();
    const QString r = nombreTipo(nTipo, textoCodigo) + QLatin1Char(':');
    if (nTipo == 7)
        return r + codigo.replace(QLatin1Char('-'), QStringLiteral(" FMI:"));
    return r + codigo + (fmi.isEmpty() ? QString() : QStringLiteral(" FMI:") + fmi);
}

// Short form: as the long one, but kind 1 shows the bare code and kind 7 the code without its kind name.
inline QString simple(int32_t nTipo, const QString& textoCodigo, QString codigo, const QString& fmi)
{
    switch (nTipo) {
    case 0:
        return QString();
    case 7:
        return codigo.replace(QLatin1Char('-'), QStringLiteral(" FMI:"));
    case 1:
        break;
    default:
        codigo = nombreTipo(nTipo, textoCodigo) + QLatin1Char(':') + codigo;
        break;
    }
    return codigo + (fmi.isEmpty() ? QString() : QStringLiteral(" FMI:") + fmi);
}

} // namespace korvex::codigoerror
