// Helpers shared by the test programs.
#pragma once

#include <QString>
#include <QTemporaryDir>

#include <chrono>
#include <thread>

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

// Waits for a condition that another thread or process makes true, at most `limiteMs` of real time.
template <typename F> bool esperarHasta(F condicion, int limiteMs = 10000)
{
    const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(limiteMs);
    while (!condicion()) {
        if (std::chrono::steady_clock::now() > fin)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace korvex::test
