// Whether a program runs, found by its executable's file name: a process matches when the base name of
// its executable (/proc/<pid>/exe) or of its first argument (/proc/<pid>/cmdline, cut at "/" and "\",
// so that a Windows program under a compatibility layer matches too) equals the name exactly. The
// 15-character /proc/<pid>/comm is never used. Processes that cannot be read are skipped.
#pragma once

#include <QString>

namespace korvex::platform {

class ProgramWindowProbe {
public:
    // Searches every process but this one.
    static bool exists(const QString& executableName);
    // The base name as the probe compares it ("C:\\x\\tool.exe" -> "tool.exe").
    static QString baseName(const QString& path);
};

} // namespace korvex::platform
