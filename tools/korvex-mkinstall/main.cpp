// korvex-mkinstall DIR [--data DATA]: builds an installation folder from the plain sources in data/.
// korvex-mkinstall --start DIR [LANGUAGE]: starts the foundation on an installation folder and reports the
// start result, the language in use and a message text.
#include "tools/korvex-mkinstall/ConstructorInstalacion.h"

#include "foundation/types/EKorvex.h"
#include "foundation/settings/InicioConfiguracion.h"
#include "foundation/settings/Unit_Configuracion.h"

#include <QCoreApplication>
#include <QTextStream>

#include <exception>

// The first argument alone picks the mode: "--start" anywhere else is rejected as an unknown
// option. Exit codes are 2 for a bad command line, 1 for a failed start or build and 0 for
// success.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    QTextStream out(stdout);
    QStringList args = app.arguments().mid(1);

    if (!args.isEmpty() && args[0] == QLatin1String("--start")) {
        if (args.size() < 2 || args.size() > 3) {
            err << "usage: korvex-mkinstall --start DIR [LANGUAGE]\n";
            return 2;
        }
        korvex::TInicioConfiguracion inicio;
        // LANGUAGE defaults to 1 when omitted; toInt() yields 0 for text that is not a number, so
        // "abc" is passed on as 0.
        const int32_t resultado = inicio.iniciar(args[1], args.size() == 3 ? args[2].toInt() : 1, false);
        out << "Start result: " << resultado << "\n";
        for (const QString& l : inicio.lineas())
            out << "  " << l << "\n";
        // The configuration pointer can be null, so the language line is printed only when there
        // is one.
        if (korvex::TConfiguracion* hub = inicio.configuracion()) {
            out << "Language " << hub->getIdioma() << " (reference file " << hub->getIdBBDD() << "), "
                << "\"Mensaje_Espera\": " << hub->obtenerMensaje(QStringLiteral("Mensaje_Espera")) << "\n";
        }
        // Both 1 and -3 count as success for the calling shell; any other start result exits with
        // 1.
        return resultado == 1 || resultado == -3 ? 0 : 1;
    }

    korvex::mkinstall::TOpcionesInstalacion opciones;
    for (qsizetype i = 0; i < args.size(); ++i) {
        // The ++i consumes the value so that it is not read as DIR. A trailing "--data" without a
        // value fails this test and falls into the usage error below.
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
        const korvex::mkinstall::TInformeInstalacion informe =
            korvex::mkinstall::construirInstalacion(opciones);
        out << informe.texto();
        return 0;
    } catch (const korvex::EKorvex& e) {
        // EKorvex carries its text in mensaje(), hence its own handler; both handlers fall through
        // to the final return 1.
        err << "korvex-mkinstall: " << e.mensaje() << "\n";
    } catch (const std::exception& e) {
        err << "korvex-mkinstall: " << e.what() << "\n";
    }
    return 1;
}
