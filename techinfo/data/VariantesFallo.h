// The variant condition of the fault reads: one join of TDB164 per given ECU variant id, so a fault row
// counts only when it is linked to every variant given.
#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <initializer_list>

namespace korvex {

// The joins of TDB164 (aliases TDB164, TDB164_1, TDB164_2 in turn) on TDB117.FLD01 for each variant id
// that is not -1; their ids, to bind first, are appended to `valores`.
inline QString joinsVariantesFallo(std::initializer_list<int32_t> variantes, QList<int32_t>& valores)
{
    QString sql;
    int n = 0;
    for (int32_t v : variantes) {
        if (v == -1)
            continue;
        const QString alias = n == 0 ? QStringLiteral("TDB164") : QStringLiteral("TDB164_%1").arg(n);
        sql += QStringLiteral("INNER JOIN TDB164 AS %1 ON %1.FLD03 = TDB117.FLD01 AND %1.FLD02 = ? ").arg(alias);
        valores.append(v);
        ++n;
    }
    return sql;
}

} // namespace korvex
