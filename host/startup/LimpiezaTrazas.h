// Housekeeping of the session traces at start-up: while the "*.vtrx" files of the trace folder hold more
// than 40000 KB, the oldest of them get the suffix "_log" in place (so they no longer count), in passes
// of 20, 18, 16 ... 4, 2, 1 and 0 days of age. Nothing is deleted.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace korvex {

class TLimpiezaTrazas {
public:
    static constexpr int64_t kLimiteKB = 40000;
    static constexpr int32_t kPrimerLimiteDias = 20;

    // Runs the passes on `carpeta` (ending with a separator) at `ahora`; returns the names renamed, in
    // the order of renaming. A file that cannot be renamed keeps its name and counts as remaining.
    static QStringList limpiar(const QString& carpeta, const QDateTime& ahora);
    // The age limit after `limite`: 2 less, then 1 and 0; -1 after 0 (no further pass).
    static int32_t siguienteLimite(int32_t limite);
};

} // namespace korvex
