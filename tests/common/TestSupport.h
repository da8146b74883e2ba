// Helpers shared by the test programs.
#pragma once

#include <QString>
#include <QTemporaryDir>

namespace korvex::test {

// Root of the source tree (data/, tests/ fixtures); set by CTest, falls back to the compiled-in path.
QString sourceDir();

// Folder that holds the built programs (tools, helper processes of the tests).
QString binDir();

// A temporary folder removed at the end of the test; path() ends with "/".
class TempFolder {
public:
    TempFolder();
    QString path() const;
    QString file(const QString& name) const { return path() + name; }

private:
    QTemporaryDir dir_;
};

} // namespace korvex::test
