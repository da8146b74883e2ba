#include "FuzzSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

namespace korvex::fuzz {

void initQt(int*, char***)
{
    // The application object lives until the process ends: libFuzzer leaves through exit(), after
    // its own arguments are gone, so it keeps arguments of its own and is never destroyed.
    static int argc = 1;
    static char name[] = "korvex-fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = nullptr;
    if (!app) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // The code under test logs every refused input; at millions of inputs that only slows the run.
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        app = new QCoreApplication(argc, argv);
    }
}

QString scratchFolder()
{
    static QTemporaryDir dir(QDir::tempPath() + "/korvex-fuzz-XXXXXX");
    return dir.path() + "/";
}

} // namespace korvex::fuzz

#include "foundation/cipher/FicheroClaves.h"
#include "foundation/cipher/Unit_Encriptacion.h"

namespace korvex::fuzz {

const TClavesInstalacion& clavesFijas()
{
    static const TClavesInstalacion claves = [] {
        TClavesInstalacion c;
        for (size_t i = 0; i < c.material.size(); ++i)
            c.material[i] = static_cast<uint8_t>(i * 37 + 11);
        for (size_t i = 0; i < c.tablaCFG.size(); ++i)
            c.tablaCFG[i] = static_cast<uint16_t>((i * 71 + 5) % 768);
        for (int32_t sel : {17, 18, 19}) {
            QByteArray t;
            for (int i = 0; i < 19; ++i)
                t.append(static_cast<char>((i * 7 + sel) % 16));
            c.comunicacion[sel] = t;
        }
        c.pinBluetooth = QStringLiteral("7359");
        return c;
    }();
    return claves;
}

void instalarEncriptacion()
{
    if (!hayEncriptacion())
        establecerEncriptacion(std::make_shared<TEncriptacion>(clavesFijas()));
}

} // namespace korvex::fuzz
