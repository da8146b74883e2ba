// The classic road's live values at their real pace for the benchmarks: an installation with the engine
// control's live-values action, the foundation started on it, korvex-vci-sim with a scenario of live
// values on a pseudo-terminal, the communication facade connected to it on its own receive timer, and
// the main form the benchmark gives. Its event-loop runner waits on a condition with a bound.
#pragma once

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "communication/facade/FComunicacion.h"
#include "foundation/settings/InicioConfiguracion.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/Accion.h"
#include "mainwindow/services/FormularioPrincipal.h"
#include "platform/maker/vci_connection/ConexionVCI.h"
#include "tools/korvex-mkinstall/ConstructorInstalacion.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

namespace korvex::bench {

struct TEntornoValores {
    static constexpr int32_t kAccion = 200;

    QTemporaryDir carpeta;
    std::unique_ptr<TInicioConfiguracion> inicio;
    std::unique_ptr<QProcess> sim;
    comunicacion::TFComunicacionPtr facade;
    QString error;

    // escenario: the simulator's scenario (JSON text); formulario: the main form the road drives.
    bool preparar(const QByteArray& escenario, IFormularioPrincipalPtr formulario, const QStringList& filas = {})
    {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(carpeta.path()));
        const QString inst = carpeta.path() + QStringLiteral("/inst");
        mkinstall::TOpcionesInstalacion o;
        o.destino = inst;
        o.contenidoAdicional["x1Korvex1"]
            << "INSERT INTO TDB01 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES "
               "(2801, 'Valores del motor en tiempo real', 200, 5, 2, 2801);"
            << "INSERT INTO TDB70 (FLD02, FLD03, FLD04) VALUES ('Engine live values', 2801, 1), "
               "('Valores del motor en tiempo real', 2801, 3);";
        o.contenidoAdicional["x1Korvex1"] << filas;
        mkinstall::construirInstalacion(o);
        inicio = std::make_unique<TInicioConfiguracion>();
        if (inicio->iniciar(inst + QLatin1Char('/'), 3, false) != 1) {
            error = QStringLiteral("start: ") + inicio->error();
            return false;
        }
        inicio->configuracion()->setPuerto("COM1");
        iniciarGestionSeleccion(10);
        establecerFormularioPrincipal(std::move(formulario));

        const QString fichero = carpeta.path() + QStringLiteral("/valores.json");
        QFile f(fichero);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        f.write(escenario);
        f.close();
        sim = std::make_unique<QProcess>();
        sim->setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/korvex-vci-sim"));
        sim->setArguments({"--install", inst + QLatin1Char('/'), "--scenario", fichero});
        sim->start();
        if (!sim->waitForStarted(10000) || !sim->waitForReadyRead(10000) ||
            !sim->readLine().startsWith("/dev/")) {
            error = QStringLiteral("the simulator did not start: ") + QString::fromLocal8Bit(sim->readAllStandardError());
            return false;
        }

        vci::instalarImplementacion(nullptr);
        facade = std::make_shared<comunicacion::TFComunicacion>("1,2", "0A", false);
        comunicacion::establecerFComunicacionClasica(facade);
        TGestionComunicacion& g = facade->gestion();
        if (g.iniciarConexion(inicio->configuracion()->getCanalCOM(), false) != 1) {
            error = QStringLiteral("the connection did not open");
            return false;
        }
        g.setEstadoCOM(ecREPOSO, -1, QString(), QString(), QString());
        seleccionarAccion(0, 0);
        return true;
    }

    // The engine control's live-values action (or the one of the given id and code), of the given action
    // type and treatment.
    void seleccionarAccion(int32_t tipo, int32_t tratamiento, int32_t id = 2801, int32_t codigo = kAccion)
    {
        auto a = std::make_shared<TAccion>(id, QStringLiteral("Valores del motor en tiempo real"));
        a->setCodigo(codigo);
        a->setIdSistemaAccion(1004);
        a->setIdTipoAccion(tipo);
        a->setIdTratamiento(tratamiento);
        facade->setAccion(a);
    }

    ~TEntornoValores()
    {
        if (facade)
            facade->gestion().terminarConexion(false);
        comunicacion::establecerFComunicacionClasica(nullptr);
        facade.reset();
        if (sim) {
            sim->terminate();
            sim->waitForFinished(5000);
        }
        establecerFormularioPrincipal(nullptr);
        establecerGestionSeleccion(nullptr);
    }

    // Runs the event loop until `hecho` holds (looked at every 20 ms; never without one) or `ms` have
    // passed; true when it holds.
    static bool correr(const std::function<bool()>& hecho, int ms)
    {
        QEventLoop bucle;
        QTimer mira;
        if (hecho) {
            QObject::connect(&mira, &QTimer::timeout, &bucle, [&] {
                if (hecho())
                    bucle.quit();
            });
            mira.start(20);
        }
        QTimer::singleShot(ms, &bucle, &QEventLoop::quit);
        bucle.exec();
        return hecho && hecho();
    }

    // Continue of the live values: STOP and VAL, then idle again.
    void pararValores()
    {
        facade->pararValoresTpoReal();
        facade->validar();
        correr([&] { return facade->getEstadoCOM() == ecREPOSO; }, 10000);
    }
};

} // namespace korvex::bench
