// The folders of the installation that hold stored report files, and the check that confines a report
// file's path to them. Stored paths come from database rows that may come from other devices or an
// imported database, so a path is only used when, once resolved, it lies inside one of these folders:
// both separators are accepted, symbolic links are followed and a ".." component is refused.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace korvex {

class TRutaInforme {
public:
    // The report folders, relative to the installation folder.
    static QStringList carpetas();

    // The path to use for `ruta` (absolute, "\" or "/" between folders) when it lies inside a report
    // folder of the installation at `instalacion`: its folder resolved, links followed. Nothing when it
    // is refused: empty, relative, holding "..", in no report folder, or a link leading out of them.
    static std::optional<QString> confinar(const QString& instalacion, const QString& ruta);
};

// The same check for many paths of one installation (a list of stored reports): the report folders are
// resolved once, and each folder of a path once. For the paths of one operation; not shared between
// threads.
class TConfinamientoInforme {
public:
    explicit TConfinamientoInforme(const QString& instalacion);
    std::optional<QString> confinar(const QString& ruta);

private:
    QStringList canonicas_;
    QHash<QString, QString> carpetas_; // a path's folder -> its resolved form (empty: it does not resolve)
};

} // namespace korvex
