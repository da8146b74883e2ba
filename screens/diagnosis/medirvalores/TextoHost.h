// The texts the diagnosis screens hand to the host: fields joined by "@", entries by "|". Every field is
// XML-escaped, and its own "@" and "|" are written as "&#64;" and "&#124;" (character references the host's
// unescaping reads back), so a name or value from the control unit can never split a field or an entry.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace korvex::diagnosis {

// One field as it goes into a host text.
QString campoHost(const QString& campo);
// Entries of fields, joined.
QString textoHost(const QList<QStringList>& entradas);

} // namespace korvex::diagnosis
