// korvex-host: a workshop host program for the control.
//   korvex-host [--register [LIBRARY]] [--unregister [LIBRARY]] [--progid PROGID] [--no-sink]
//               [--script steps.json] [--screens DIR] [--screenshot FILE] [--stay] [--quit]
// --register / --unregister load the library (by default libKorvex_Truck.so beside this program's lib
// folder) and call its registration entry point; then the control is created through the ProgID found
// in the registration file, its widget placed in the window and a sink connected that logs every event
// (a script can have it write values back into an event's by-reference arguments).
// With --script the steps run once the window shows (their screenshots go to DIR, by default the
// current folder); --screenshot writes the window as a PNG afterwards; --script, --screenshot or --quit
// end the program when done (exit code 1 when a step failed), unless --stay keeps the window open until
// the user closes it.
#include "apps/host/Guion.h"
#include "apps/host/VentanaHost.h"

#include "platform/com/Hresult.h"

#include <cstdlib>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

using namespace korvex;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTextStream salida(stdout);
    QTextStream err(stderr);
    QStringList args = app.arguments().mid(1);

    const QString bibliotecaPorDefecto =
        QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../lib")).absoluteFilePath(QStringLiteral("libKorvex_Truck.so"));
    QString progId = QStringLiteral("Korvex_Truck.AXKorvex_Truck");
    QString guion, captura, capturas = QDir::currentPath();
    bool sumidero = true, salir = false, soloRegistro = false, quedarse = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString a = args[i];
        auto siguienteRuta = [&]() -> QString {
            if (i + 1 < args.size() && !args[i + 1].startsWith(QLatin1String("--")))
                return args[++i];
            return QString();
        };
        if (a == QLatin1String("--register") || a == QLatin1String("--unregister")) {
            QString lib = siguienteRuta();
            if (lib.isEmpty())
                lib = bibliotecaPorDefecto;
            QString error;
            const com::HRESULT hr = host::registrarBiblioteca(lib, a == QLatin1String("--register"), &error);
            salida << a.mid(2) << " " << QFileInfo(lib).absoluteFilePath() << ": " << com::hresultName(hr) << "\n";
            if (hr != com::S_OK) {
                err << error << "\n";
                return 1;
            }
            soloRegistro = a == QLatin1String("--unregister");
        } else if (a == QLatin1String("--progid") && i + 1 < args.size()) {
            progId = args[++i];
        } else if (a == QLatin1String("--script") && i + 1 < args.size()) {
            guion = args[++i];
        } else if (a == QLatin1String("--screens") && i + 1 < args.size()) {
            capturas = args[++i];
        } else if (a == QLatin1String("--stay")) {
            quedarse = true;
        } else if (a == QLatin1String("--screenshot") && i + 1 < args.size()) {
            captura = args[++i];
        } else if (a == QLatin1String("--no-sink")) {
            sumidero = false;
        } else if (a == QLatin1String("--quit")) {
            salir = true;
        } else {
            err << "usage: korvex-host [--register [LIBRARY]] [--unregister [LIBRARY]] [--progid PROGID] "
                   "[--no-sink] [--script steps.json] [--screens DIR] [--screenshot FILE] [--stay] [--quit]\n";
            return 2;
        }
    }
    salida.flush();
    if (soloRegistro)
        return 0;

    host::VentanaHost ventana(salida);
    if (!ventana.crearControl(progId)) {
        err << "cannot create " << progId << ": " << ventana.error() << "\n";
        return 1;
    }
    if (sumidero)
        ventana.conectarSumidero(true);
    ventana.show();

    int codigo = 0;
    auto terminar = [&] {
        if (!captura.isEmpty()) {
            QApplication::processEvents();
            if (!ventana.grab().save(captura, "PNG")) {
                err << "cannot write " << captura << "\n";
                codigo = 1;
            } else {
                salida << "screenshot " << captura << "\n";
            }
        }
        salida.flush();
        err.flush();
        // The control is released once the event loop has returned: a step may end inside a wait the
        // control runs.
        if (!quedarse) {
            app.exit(codigo);
            // The script may end inside a wait of the control that runs a loop of its own and ends only
            // when its panel is answered: the host then leaves without unwinding it.
            QTimer::singleShot(10000, &app, [&] {
                err << "the script ended inside a wait of the control that did not end within 10 s\n";
                err.flush();
                std::_Exit(codigo ? codigo : 1);
            });
        }
    };
    host::EjecutorGuion ejecutor(ventana, salida, capturas, [&](const host::ResultadoGuion& r) {
        if (!r.error.isEmpty()) {
            err << r.error << "\n";
            codigo = 1;
        } else {
            salida << r.pasados << " passed, " << r.fallidos << " failed\n";
            if (r.fallidos > 0)
                codigo = 1;
        }
        terminar();
        if (r.atascado) {
            err << "the script ended inside a step whose wait no answer ended\n";
            err.flush();
            std::_Exit(1);
        }
    });
    if (!guion.isEmpty())
        QTimer::singleShot(0, &app, [&] { ejecutor.empezar(guion); });
    else if (!captura.isEmpty() || salir)
        QTimer::singleShot(0, &app, terminar);
    const int r = app.exec();
    ventana.liberar();
    return codigo ? codigo : r;
}
