// korvex-mkinstall DIR [--data DATA]: builds an installation folder from the plain sources in data/.
#include "tools/korvex-mkinstall/ConstructorInstalacion.h"

#include "foundation/EKorvex.h"

#include <QCoreApplication>
#include <QTextStream>

#include <exception>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    QTextStream out(stdout);
    QStringList args = app.arguments().mid(1);

    korvex::mkinstall::TOpcionesInstalacion opciones;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--data") && i + 1 < args.size()) {
            opciones.carpetaDatos = args[++i];
        } else if (args[i].startsWith(QLatin1String("-"))) {
            err << "usage: korvex-mkinstall DIR [--data DATA]\n";
            return 2;
        } else if (opciones.destino.isEmpty()) {
            opciones.destino = args[i];
        } else {
            err << "usage: korvex-mkinstall DIR [--data DATA]\n";
            return 2;
        }
    }
    if (opciones.destino.isEmpty()) {
        err << "usage: korvex-mkinstall DIR [--data DATA]\n";
        return 2;
    }
    try {
        const korvex::mkinstall::TInformeInstalacion informe = korvex::mkinstall::construirInstalacion(opciones);
        out << informe.texto();
        return 0;
    } catch (const korvex::EKorvex& e) {
        err << "korvex-mkinstall: " << e.mensaje() << "\n";
    } catch (const std::exception& e) {
        err << "korvex-mkinstall: " << e.what() << "\n";
    }
    return 1;
}
