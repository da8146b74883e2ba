// The user interface while an import of 2 000 user-defined models merges on its worker thread, on a
// control started as the host starts it: the median interval of a 10 ms user-interface timer during the
// import against the same timer with the window idle, measured in the same run (goal at most 2).
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/services/VentanaPrincipal.h"
#include "mainwindow/userdata/ExportacionImportacion.h"

#include "bench/InformeTiempos.h"
#include "catalogue/userdata/DenComercialPersonal.h"
#include "catalogue/userdata/GestionPersonalizados.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "host/com/IAXKorvex_Truck.h"
#include "platform/com/ServidorClases.h"
#include "tools/korvex-mkinstall/ConstructorInstalacion.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <vector>

// Measures how far a long import disturbs the user-interface thread. `main` builds an installation
// and copies it, starts the control on the first to store and export the models, then restarts it
// on the copy. There `intervalos` samples a timer twice, over an idle event loop and over the
// import, and the ratio of the two medians is printed. The control is driven through its class
// factory and dispatch interface, and only the import itself is called directly on the window's
// service.
extern "C" korvex::com::HRESULT DllGetClassObject(const korvex::com::Guid*, const korvex::com::Guid*, void**);

using namespace korvex;
using namespace korvex::com;

namespace {

constexpr int kModelos = 2000;

Variant llamada(IControlLikePtr& control, const QString& nombre, std::vector<Variant> args)
{
    // Late binding: the name is resolved to a dispatch id on each call, and the method's result
    // comes back in `r`.
    int32_t dispid = 0;
    control->getIDOfName(nombre, &dispid);
    Variant r;
    control->invoke(dispid, DISPATCH_METHOD, args, &r);
    return r;
}

// The intervals of a 10 ms timer while `mientras` runs (it returns when its work is done).
std::vector<double> intervalos(const std::function<void()>& mientras)
{
    // `mientras` has to run this thread's event loop, or the timer cannot fire. Ticks at 10, 20
    // and 45 ms give 10, 10 and 25.
    std::vector<double> r;
    QElapsedTimer reloj;
    reloj.start();
    qint64 ultimo = reloj.nsecsElapsed();
    QTimer t;
    // Qt's default coarse timers may drift by about 5 %, which would blur the comparison.
    t.setTimerType(Qt::PreciseTimer);
    t.setInterval(10);
    QObject::connect(&t, &QTimer::timeout, [&] {
        // Measured from the previous tick, not from an ideal schedule: a 100 ms stall appears as
        // one long interval, not as ten late ones.
        const qint64 ahora = reloj.nsecsElapsed();
        r.push_back(double(ahora - ultimo) / 1e6);
        ultimo = ahora;
    });
    t.start();
    mientras();
    t.stop();
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    // Must precede `QApplication`, which picks its platform plugin when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir carpeta;
    const QString runtime = carpeta.path() + "/run";
    QDir().mkpath(runtime);
    // A runtime directory is expected to be accessible to its owner only. It is set before the
    // control starts.
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    IControlLikePtr control;
    // Both installations are one build (one set of keys): a copy of it imports what the other exported.
    mkinstall::TOpcionesInstalacion o;
    o.carpetaDatos = QStringLiteral(KORVEX_SOURCE_DIR "/data");
    o.destino = carpeta.path() + "/a/";
    mkinstall::construirInstalacion(o);
    // A `std::function` because the lambda calls itself by name. Hidden entries are copied too.
    std::function<void(const QString&, const QString&)> copiar = [&](const QString& de, const QString& a) {
        QDir().mkpath(a);
        for (const QFileInfo& fi : QDir(de).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
            if (fi.isDir())
                copiar(fi.filePath(), a + "/" + fi.fileName());
            else
                QFile::copy(fi.filePath(), a + "/" + fi.fileName());
        }
    };
    // Copied before the first start, so the second installation holds none of the models stored in
    // the first.
    copiar(carpeta.path() + "/a", carpeta.path() + "/b");
    // The previous control is released before the next is created. The returned pointer is not
    // owned, and is null if the main window is of another type; `main` then exits with 1.
    auto arrancar = [&](const QString& destino) {
        control.reset();
        void* pv = nullptr;
        const Guid clsid = libreriaKorvex_Truck().clsid;
        DllGetClassObject(&clsid, &IID_IClassFactory, &pv);
        static_cast<IClassFactoryLike*>(pv)->createInstance(IID_IDispatch, &control);
        llamada(control, "startKorvexTruck", {Variant::bstr(destino), Variant::i4(1), Variant::i4(0)});
        llamada(control, "openKorvexTruck", {Variant::i4(-1), Variant::i4(99999999), Variant::i4(0)});
        return dynamic_cast<TVentanaPrincipal*>(ventanaPrincipal().get());
    };
    // The first installation stores and exports 2 000 models; the second imports them.
    TVentanaPrincipal* v = arrancar(carpeta.path() + "/a/");
    if (!v)
        return 1;
    // Every model has its own name, one commercial denomination and an empty list of engines.
    for (int i = 0; i < kModelos; ++i) {
        auto m = std::make_shared<TModeloPersonal>(0, QStringLiteral("Model %1").arg(i));
        auto dens = std::make_shared<TLista>();
        dens->setElemento(std::make_shared<TDenComercialPersonal>(50013, QString()));
        m->setDenComerciales(dens);
        m->setMotorizaciones(std::make_shared<TLista>());
        TGestionPersonalizados::insertarModeloPersonal(TGestionPersonalizados::kIdMarcaPersonal, *m);
    }
    const QString usb = carpeta.path() + "/usb";
    QDir().mkpath(usb);
    TConfiguracion::instancia()->exportarBDMantKorvex(usb, QLatin1String(TExportImportUsuario::kExportModelos),
                                                     TExportImportUsuario::de(*v).nombreBDMant());
    // `v` now points to the second window; nothing obtained from the first may be used after this.
    v = arrancar(carpeta.path() + "/b/");
    if (!v)
        return 1;
    TExportImportUsuario& e = TExportImportUsuario::de(*v);
    QString mensaje;
    // The dialogues are replaced so that the import runs unattended: the message is kept for
    // printing, and the file chosen is the one just exported.
    e.dialogos().informar = [&](const QString& t) { mensaje = t; };
    e.dialogos().elegirFichero = [&] { return usb + "/" + TExportImportUsuario::kExportModelos; };

    // One second of an otherwise empty event loop, about 100 intervals as the baseline.
    const std::vector<double> idle = intervalos([] {
        QEventLoop bucle;
        QTimer::singleShot(1000, &bucle, &QEventLoop::quit);
        bucle.exec();
    });
    QElapsedTimer duracion;
    duracion.start();
    // The call must return only once the merge is finished, as the timer stops right after it.
    const std::vector<double> importando = intervalos([&] { e.realizarImportacionModelos(); });
    const double ms = double(duracion.elapsed());
    const double a = bench::percentil(idle, 0.5);
    const double b = bench::percentil(importando, 0.5);
    // The tick count shows how much the median rests on: an import of 3000 ms should give close to
    // 300 ticks.
    std::printf("import of %d models: %.0f ms, %zu timer ticks, result \"%s\"\n", kModelos, ms, importando.size(),
                mensaje.toUtf8().constData());
    // For example, 12.5 ms against 10 ms prints 1.25. Without a baseline the ratio is printed as
    // 0.
    std::printf("ratio median 10 ms timer interval during the import / idle: %.2f (goal <= 2)\n", a > 0 ? b / a : 0.0);
    std::fflush(stdout);
    // Released explicitly, because `control` is declared before `usb` and `mensaje` and would
    // otherwise outlive the locals that the dialogue callbacks refer to.
    control.reset();
    return 0;
}
