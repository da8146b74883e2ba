// The demo driver end to end: korvex-demo on a fresh installation starts korvex-vci-sim with the demo
// vehicle on a pseudo-terminal and drives both roads (the classic one, then the runtime one through the
// installation's runtime), and what it prints is compared whole.
#include "tools/korvex-mkinstall/ConstructorInstalacion.h"

#include "common/TestSupport.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

using namespace korvex;

TEST(Demo, ElVehiculoDeDemostracionDeExtremoAExtremo)
{
    test::TempFolder tmp;
    mkinstall::TOpcionesInstalacion o;
    o.carpetaDatos = test::sourceDir() + "/data";
    o.destino = tmp.path() + "inst";
    mkinstall::construirInstalacion(o);

    QProcess demo;
    // Named locks of its own (the VCI-sharing semaphore lives in the runtime folder).
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert("XDG_RUNTIME_DIR", tmp.path() + "run");
    QDir().mkpath(tmp.path() + "run");
    demo.setProcessEnvironment(entorno);
    demo.start(test::binDir() + "/korvex-demo",
               {o.destino, "--simulator", test::binDir() + "/korvex-vci-sim", "--scenario",
                test::sourceDir() + "/data/sim/demo.json"});
    ASSERT_TRUE(demo.waitForStarted(10000));
    // Every step waits at most a minute; the whole run takes about half a minute.
    ASSERT_TRUE(demo.waitForFinished(280000));
    const QString salida = QString::fromUtf8(demo.readAllStandardOutput());
    EXPECT_EQ(demo.exitCode(), 0) << demo.readAllStandardError().toStdString();
    QStringList lineas = salida.split('\n');
    ASSERT_FALSE(lineas.isEmpty());
    EXPECT_TRUE(lineas[0].startsWith("Simulated VCI on /dev/")) << lineas[0].toStdString();
    lineas[0] = "Simulated VCI on (device)";
    const QStringList esperadas = {
        "Simulated VCI on (device)",
        "VCI identification",
        "    firmware 3.10, ARM firmware 1.04",
        "Supply voltage: 26.18 V",
        "EMS, Engine control: connecting",
        "    ... Identifying the interface...",
        "    ... Waiting for the connection...",
        "    ... Connecting...",
        "    data set: Basic data set",
        "    ... Getting the data...",
        "    connected",
        "  READ FAULT CODES",
        "    ... Reading the fault codes...",
        "    1. Coolant temperature sensor: Short circuit to ground [PID:110 FMI:4], present",
        "    2. Oil pressure sensor: Signal above range 6.5 bar [PID:100 FMI:0], present",
        "  INJECTOR TEST, live values",
        "    INJECTOR 1 QUANTITY  12.5 mg",
        "    INJECTOR 1 QUANTITY  13.0 mg",
        "    INJECTOR 1 QUANTITY  13.5 mg",
        "    disconnected",
        "System overview (6 control units)",
        "    EMS, Engine control: 2 fault(s)",
        "        Coolant temperature sensor: Short circuit to ground [PID:110 FMI:4], present",
        "        Oil pressure sensor: Signal above range 6.5 bar [PID:100 FMI:0], present",
        "    TCU, Transmission control: no faults",
        "    ABS, ABS: no connection for the overview",
        "    BCM, Body controller: no faults",
        "    SCAN, System scan: a system scan, not a control unit",
        "    VSS, Vehicle system scan: a system scan, not a control unit",
        "EBS RT, Brake control RT: connecting (runtime)",
        "    ... Please wait...",
        "    data set: EBS 10",
        "    connected",
        "  READ FAULT CODES",
        "    1. Wheel speed sensor front right Voltage above normal [C0790 FMI:3], present, 3 occurrences",
        "    2. Wheel speed sensor front left Data erratic [789 FMI:2], stored, 1 occurrence",
        "  SYSTEM MEASUREMENTS, live values",
        "    BRAKE PRESSURE FRONT AXLE  6.5 bar",
        "    WHEEL SPEED FRONT LEFT  42 km/h",
        "    WHEEL SPEED FRONT RIGHT  41 km/h",
        "    BRAKE PAD WEAR  35",
        // The disconnection wait of the function screens shows its text (Mensaje_EsperaDesconexion).
        "    ... Disconnecting, please wait...",
        "    disconnected",
        "Demo finished.",
        ""};
    EXPECT_EQ(lineas.join('\n').toStdString(), esperadas.join('\n').toStdString());
}
