/*
 * Builds the host's texts from the inside out: each field is escaped, the fields are joined into
 * an entry, and the entries are joined last.
 */
#include "screens/diagnosis/medirvalores/TextoHost.h"

#include "foundation/utils/Unit_Utils.h"

namespace korvex::diagnosis {

QString campoHost(const QString& campo)
{
    // Escaping comes first; done last, it would turn the & of "&#64;" into "&amp;".
    QString t = TUtils::escaparXML(campo);
    t.replace(QLatin1Char('@'), QStringLiteral("&#64;"));
    t.replace(QLatin1Char('|'), QStringLiteral("&#124;"));
    return t;
}

QString textoHost(const QList<QStringList>& entradas)
{
    QStringList partes;
    partes.reserve(entradas.size());
    for (const QStringList& e : entradas) {
        QStringList campos;
        campos.reserve(e.size());
        for (const QString& c : e)
            campos << campoHost(c);
        partes << campos.join(QLatin1Char('@'));
    }
    return partes.join(QLatin1Char('|'));
}

} // namespace korvex::diagnosis
