// The snapshot panel's buttons against the session engine on the installation's runtime and the real
// channel to korvex-vci-sim: the runtime records the link into the advanced trace while recording, stops
// on Pause and Stop, and Play after Stop starts a new file inside the trace folder with the session
// trace's name as its header; the disconnection reset then hands both trace paths to the host.
#include "engine/VehiculoPrueba.h"

#include "VentanaHerramientas.h"

#include "mainwindow/callbacks/CallbacksVentana.h"
#include "mainwindow/flow/FlujoPantallas.h"
#include "mainwindow/snapshot/SnapshotVentana.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "controls/panels/Unit_RoundPanel.h"
#include "host/SumideroGrabador.h"
#include "host/Unit_AXKorvex_Truck.h"

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QThread>
#include <QTimer>

using namespace korvex;
using korvex::test::VehiculoConSimulador;

namespace {

// Waits up to 20 s of real time for the simulator's log, whatever clock the control runs on (the manual
// clock below would end a wait on the clock service at once).
bool esperarReal(const std::function<bool()>& hecho)
{
    QDeadlineTimer limite(20000);
    while (!hecho()) {
        if (limite.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
    return true;
}

} // namespace

TEST(SnapshotSimulador, ThePanelsButtonsDriveTheRuntimesRecordingOnTheRealLink)
{
    VehiculoConSimulador s(QJsonObject{{"vehicle", QJsonObject{{"units", QJsonArray{}}}}});
    TConfiguracion* hub = TConfiguracion::instancia();
    hub->setFicheroRTComKorvex(true);
    TAXKorvex_Truck form;
    TVentanaPrincipal* v = TVentanaPrincipal::de(&form);
    ASSERT_NE(v, nullptr);
    v->paneles().cuadroDialogoVisible = true;
    const TCallbacksVentanaPtr c = TCallbacksVentana::de(*v);
    TFDiagDATA_COM::setISeleccion(std::shared_ptr<ISeleccion_DATA_COM>(c, static_cast<ISeleccion_DATA_COM*>(c.get())));
    TSnapshotVentana& snap = TSnapshotVentana::de(*v);
    auto* estado = qobject_cast<TRoundPanel*>(v->componente("RoundPanel_MensajeSnapshot"));
    const auto pulsar = [v](const char* n) { qobject_cast<TRoundButton*>(v->componente(QLatin1String(n)))->Click(); };
    const size_t desde = test::registrosTraza();

    // The VCI connection starts the advanced trace and shows the panel, recording.
    ASSERT_EQ(TFDiagDATA_COM::conectarVCISystemOverview(QStringLiteral("Overview"), s.errores, s.aspectos), 0);
    EXPECT_TRUE(v->componenteVisible("Panel_Snapshot"));
    EXPECT_EQ(estado->Caption(), hub->obtenerMensaje("Mensaje_Grabando"));
    const QString primero = TFDiagDATA_COM::getRutaRtComAvanzado().toString();
    const QString carpeta = QDir(hub->getPath()).absolutePath() + "/Log Files/comtraces/";
    EXPECT_TRUE(primero.startsWith(carpeta + "comtrace_VSS_")) << primero.toStdString();
    const auto contenido = [](const QString& ruta) {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("(missing)");
    };
    const std::string cabecera = "SNAPSHOT " + gestionLog()->getNombreRTCom().toStdString() + "\n";
    const std::string vci = "TX CIF%7CCOM1;00A\nRX CIF_R%7C0%7CKVX200%7C120000%7C000123%7C3.10%7C1.04%7C0\n";
    EXPECT_EQ(contenido(primero), cabecera + vci);

    // The runtime's commands each after its pause of 5 s, on a clock that does not make the test wait.
    auto reloj = std::make_shared<ManualClock>(0, QDateTime(QDate(2026, 3, 9), QTime(14, 6, 30)));
    ScopedClock instalado(reloj);
    TGestionComunicacionXELNIndividual& x = *s.motor().gComunicacionXELNIndividual;
    pulsar("RoundButton_PlayPause"); // pause
    EXPECT_EQ(estado->Caption(), hub->obtenerMensaje("Mensaje_EnPausa"));
    x.setMux("P"); // not recorded
    pulsar("RoundButton_PlayPause"); // continue
    x.setMux("Q");
    ASSERT_TRUE(esperarReal([&] { return s.lineas().contains("RX MUX|Q"); }));
    EXPECT_EQ(contenido(primero), cabecera + vci + "TX SNAP%7C2\nTX MUX%7CQ\n");
    pulsar("RoundButton_Stop");
    EXPECT_TRUE(snap.RecordingStop);
    x.setMux("R"); // stopped: not recorded
    ASSERT_TRUE(esperarReal([&] { return s.lineas().contains("RX MUX|R"); }));

    // Play after Stop: a new file at once, named by this moment, recording again.
    reloj->setNow(QDateTime(QDate(2026, 3, 9), QTime(14, 7, 45)));
    pulsar("RoundButton_PlayPause");
    const QString nuevo = carpeta + "comtrace_VSS_090326_140745";
    EXPECT_EQ(TFDiagDATA_COM::getRutaRtComAvanzado().toString(), nuevo);
    EXPECT_FALSE(TFDiagDATA_COM::getNuevoFicheroSnapshot());
    x.setMux("T");
    ASSERT_TRUE(esperarReal([&] { return s.lineas().contains("RX MUX|T"); }));
    EXPECT_EQ(contenido(nuevo), cabecera + "TX MUX%7CT\n");
    EXPECT_GE(reloj->ms(), 3 * 5000);
    EXPECT_EQ(test::registrosTraza(trace::RecordKind::Comentario, desde).filter("SNAPSHOT"),
              QStringList({"SNAPSHOT INICIADO--> COMMAND=0 /  /  /  /  /  /  /  / ",
                           "SNAPSHOT PAUSADO--> COMMAND=2 /  /  /  /  /  /  /  / ",
                           "CONTINUAR SNAPSHOT--> COMMAND=1 /  /  /  /  /  /  /  / ",
                           "SNAPSHOT STOP--> COMMAND=4 /  /  /  /  /  /  /  / ",
                           "SNAPSHOT INICIADO--> COMMAND=0 /  /  /  /  /  /  /  / "}));

    // The disconnection reset with the recorder on and the panel shown asks about the advanced trace;
    // Accept hands both paths to the host.
    auto sumidero = std::make_shared<test::SumideroGrabadorHost>();
    form.FEvents = std::make_shared<TEventosDespacho>(sumidero);
    v->paneles().cuadroDialogoVisible = false;
    QTimer::singleShot(0, v, [v] { qobject_cast<TImageButton*>(v->componente("RoundButton_Aceptar"))->Click(); });
    TFlujoPantallas::de(*v).resetearDesconexion();
    const QString estandar = gestionLog()->getRutaRTCom() + gestionLog()->getNombreRTCom() + ".vtrx";
    EXPECT_EQ(sumidero->eventos.filter("onAdvancedRtCom"),
              QStringList({"227 onAdvancedRtCom(VT_BSTR \"" + estandar + "\", VT_BSTR \"" + nuevo + "\")"}));
    EXPECT_FALSE(v->componenteVisible("Panel_Snapshot"));
    EXPECT_EQ(v->getConfiguracionSnapshot(), 1);
    EXPECT_TRUE(snap.RecordingStop);
    EXPECT_TRUE(TFDiagDATA_COM::getNuevoFicheroSnapshot());
    form.FEvents = nullptr;
    TFDiagDATA_COM::setISeleccion(s.iSeleccion);
}
