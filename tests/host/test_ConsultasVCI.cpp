// The host's VCI queries and the adapter's VCI tests against korvex-vci-sim on a pseudo-terminal: the
// control's methods with the real communication facade, wait manager, central error handler and adapter;
// the clock is the facade fixture's manual clock, so the 15 s and 20 s bounds take no real time.
#include "host/Unit_AXKorvex_Truck.h"
#include "host/adapter/AdaptadorActiveX.h"

#include "foundation/settings/GestionCFG.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/template/PlantillaXML.h"
#include "foundation/types/Dispositivo.h"

#include "common/VentanaPrincipalGrabador.h"
#include "communication/FacadeSimulador.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::test;
using com::Variant;

namespace korvex::com {
// Readable failure messages.
void PrintTo(const Variant& v, std::ostream* os)
{
    *os << v.describe().toStdString();
}
} // namespace korvex::com


namespace {

std::string lineas(const QStringList& l)
{
    return l.join(QLatin1Char('\n')).toStdString();
}

// The VCI of the scenarios: its identification values (serial number, firmware, ARM firmware at the
// labels the control reads), its voltage and its Bluetooth address.
QByteArray escenario(const QString& vci, const QString& extra = QString())
{
    return QStringLiteral(R"({"vci": {"values": ["KVX200", "45-678-901", "3.21", "VL8", "2.05"], "voltage": "00 64"%1},
                               "systems": {"mac": "00:1A:7D:DA:71:13"}%2})")
        .arg(vci, extra)
        .toUtf8();
}

class ControlConSimulador {
public:
    explicit ControlConSimulador(const QByteArray& esc) : c_(esc)
    {
        QLocale::setDefault(QLocale::c());
        adaptador_ = std::make_shared<TAdaptadorActiveX>();
        establecerAdaptadorActiveXHost(adaptador_);
        control_ = std::make_unique<TAXKorvex_Truck>();
        control_->Initialize();
        control_->estadoMarco().checkStart = 1;
        control_->estadoMarco().herramientaFirmware = [] { return false; };
        TConfiguracion* hub = c_.sesion().hub();
        hub->setCanalCOM(3);
        hub->getDispositivo()->setMAC(QStringLiteral("(00:1A:7D:DA:71:13)"));
        hub->getDispositivo()->setVersionHardware(QStringLiteral("VL8"));
        // The application expects the VCI's own versions.
        TInforAplicacion info = hub->obtenerInforAplicacion();
        info.Version_FW_Fujitsu = QStringLiteral("3.21");
        info.Version_FW_ARM = QStringLiteral("2.05");
        hub->getPlantillaXML()->setInforAplicacion(info);
        c_.olvidar();
        inicioLog_ = tamanoLog();
    }
    ~ControlConSimulador()
    {
        control_.reset();
        establecerAdaptadorActiveXHost(nullptr);
        QLocale::setDefault(QLocale::system());
    }

    TAXKorvex_Truck& x() { return *control_; }
    TAdaptadorActiveX& a() { return *adaptador_; }
    FacadeConSimulador& c() { return c_; }
    TConfiguracion& hub() { return *c_.sesion().hub(); }

    // The control's log lines since the last call, without their stamps, one per line.
    std::string lineas() { return lineasLista().join(QLatin1Char('\n')).toStdString(); }
    QStringList lineasLista()
    {
        QFile f(c_.sesion().instalacion().path() + "Log Files/korvexTruck.txt");
        QStringList r;
        if (f.open(QIODevice::ReadOnly)) {
            f.seek(inicioLog_);
            static const QRegularExpression sello(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d "));
            for (QString l : QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
                r << l.remove(sello);
        }
        inicioLog_ = tamanoLog();
        return r;
    }

    // Runs a method and gives its result; the clock time it took in `ms`.
    template <class F> Variant llamar(F f, int64_t* ms = nullptr)
    {
        Variant r;
        const int64_t antes = c_.reloj().ms();
        EXPECT_EQ(f(r), com::S_OK);
        if (ms)
            *ms = c_.reloj().ms() - antes;
        return r;
    }

private:
    qint64 tamanoLog()
    {
        return QFileInfo(c_.sesion().instalacion().path() + "Log Files/korvexTruck.txt").size();
    }

    FacadeConSimulador c_;
    std::shared_ptr<TAdaptadorActiveX> adaptador_;
    std::unique_ptr<TAXKorvex_Truck> control_;
    qint64 inicioLog_ = 0;
};

#define LLAMAR(k, metodo) (k).llamar([&](Variant& r) { return (k).x().metodo(&r); })
#define LLAMAR_T(k, metodo, ms) (k).llamar([&](Variant& r) { return (k).x().metodo(&r); }, ms)

} // namespace

TEST(ConsultasVCI, ValoresDelVCIConSusTipos)
{
    ControlConSimulador k(escenario(QString()));
    EXPECT_EQ(LLAMAR(k, testConnection), Variant::i4(1));
    EXPECT_EQ(k.lineas(), lineas(QStringList{"INFO --> testConnection: function starts", "RESULT --> testConnection: 1"}));

    EXPECT_EQ(LLAMAR(k, getVCI_SN), Variant::bstr("45678901"));
    EXPECT_EQ(k.lineas(), lineas(QStringList{"INFO --> getVCI_SN: function starts",
                                       "INFO --> getVCI_SN: obtained from the RXP device.",
                                       "RESULT --> getVCI_SN: 45678901"}));
    EXPECT_EQ(LLAMAR(k, getVCI_FW), Variant::bstr("3.21"));
    EXPECT_EQ(k.lineas(), lineas(QStringList{"INFO --> getVCI_FW: function starts",
                                       "INFO --> getVCI_FW: obtained from the RXP device.",
                                       "RESULT --> getVCI_FW: 3.21"}));
    // 00 64: x = 100 on VL8 hardware.
    EXPECT_EQ(LLAMAR(k, getVCI_Voltage), Variant::bstr("5.91"));
    EXPECT_EQ(k.lineas(), lineas(QStringList{"INFO --> getVCI_Voltage: function starts", "RESULT --> getVCI_Voltage: 5.91"}));
    EXPECT_EQ(LLAMAR(k, getVCI_MACBluetoothAddress), Variant::bstr("(00:1A:7D:DA:71:13)"));
    EXPECT_EQ(k.lineas(), lineas(QStringList{"INFO --> getVCI_MACBluetoothAddress: function starts",
                                       "RESULT --> getVCI_MACBluetoothAddress: (00:1A:7D:DA:71:13)"}));
    // The MAC read leaves the in-memory channel on USB.
    EXPECT_EQ(k.hub().getCanalCOM(), 3);

    EXPECT_EQ(LLAMAR(k, advancedTestConnection), Variant::i4(1));
    EXPECT_EQ(k.lineas(), lineas(QStringList{"INFO --> advancedTestConnection: function starts",
                                       "INFO --> Serial number obtained from the RXP device:45678901",
                                       "INFO --> Voltage obtained from the RXP device:5.91",
                                       "INFO --> Firmware obtained from the RXP device:3.21",
                                       "INFO --> Firmware ARM obtained from the RXP device:2.05",
                                       "RESULT --> AdvancedTestConnection: 1"}));
    EXPECT_EQ(LLAMAR(k, serialNumber), Variant::bstr("45678901"));
    EXPECT_EQ(LLAMAR(k, firmwareVersion), Variant::bstr("3.21"));
    EXPECT_EQ(LLAMAR(k, voltage), Variant::bstr("5.91"));
    EXPECT_EQ(k.lineas(), "");

    // The expected versions of the application against the VCI's.
    EXPECT_EQ(LLAMAR(k, getUpdateFirmwareComparision), Variant::i4(4));
    EXPECT_EQ(k.lineas(), "RESULT --> getVCI_FW_Comparision: 4");
    TInforAplicacion info = k.hub().obtenerInforAplicacion();
    info.Version_FW_ARM = QStringLiteral("2.06");
    k.hub().getPlantillaXML()->setInforAplicacion(info);
    EXPECT_EQ(LLAMAR(k, getUpdateFirmwareComparision), Variant::i4(0));
    info.Version_FW_Fujitsu = QStringLiteral("3.22");
    k.hub().getPlantillaXML()->setInforAplicacion(info);
    EXPECT_EQ(LLAMAR(k, getUpdateFirmwareComparision), Variant::i4(0));
    EXPECT_FALSE(k.x().ocultarError());
}

namespace {

// A VCI that fails the first request of a kind in the way named, then answers again.
QByteArray fallaUnaVez(const char* peticion, const char* modo)
{
    return escenario(QString(), QStringLiteral(R"(, "replies": [{"channel": 0, "request": "%1", "match": "prefix",
                                                  "times": 1, "mode": "%2"}])")
                                    .arg(QLatin1String(peticion), QLatin1String(modo)));
}

struct Fallo {
    const char* metodo;
    std::function<HRESULT(TAXKorvex_Truck&, Variant*)> llamada;
    const char* peticion; // the request that fails
    Variant esperado;
    int64_t minimoMs; // the clock time the call takes at least (its bound), and less than a second more
    Variant despues;  // the answer of the same call once the VCI answers again
};

// The three values of the last advanced test, read after an advanced test of their own.
std::function<HRESULT(TAXKorvex_Truck&, Variant*)> trasTestAvanzado(HRESULT (TAXKorvex_Truck::*valor)(Variant*))
{
    return [valor](TAXKorvex_Truck& x, Variant* r) {
        Variant test;
        EXPECT_EQ(x.advancedTestConnection(&test), com::S_OK);
        return (x.*valor)(r);
    };
}

// Runs the case on a VCI that fails its request once in the way named: the code within the bound, the
// error-hiding flag clear and the link closed afterwards; then the same call on a VCI that answers (after
// an unplugged line, the VCI plugged in again).
void comprobarFallo(const Fallo& f, const char* modo)
{
    SCOPED_TRACE(std::string(f.metodo) + " " + modo);
    ControlConSimulador k(fallaUnaVez(f.peticion, modo));
    int64_t ms = 0;
    EXPECT_EQ(k.llamar([&](Variant& r) { return f.llamada(k.x(), &r); }, &ms), f.esperado);
    EXPECT_GE(ms, f.minimoMs);
    EXPECT_LT(ms, std::max<int64_t>(f.minimoMs, 20000) + 1000);
    EXPECT_FALSE(k.x().ocultarError());
    EXPECT_EQ(k.c().g().getEstado_Conexion(), comunicacion::NO_CONECTADO);
    if (QLatin1String(modo) == QLatin1String("unplug")) {
        EXPECT_TRUE(k.c().sim().esperarFin());
        k.c().nuevoSimulador(escenario(QString()));
    }
    EXPECT_EQ(k.llamar([&](Variant& r) { return f.llamada(k.x(), &r); }), f.despues);
}

} // namespace

// A silent VCI: each query ends at its bound with the code the host gets, and the next call works.
TEST(ConsultasVCI, VCISilenciosoHastaElLimiteYLaSiguienteLlamadaFunciona)
{
    const Fallo casos[] = {
        {"testConnection", &TAXKorvex_Truck::testConnection, "INIT", Variant::i4(-6), 15000, Variant::i4(1)},
        {"getVCI_SN", &TAXKorvex_Truck::getVCI_SN, "INIT", Variant::i4(-6), 15000, Variant::bstr("45678901")},
        {"getVCI_FW", &TAXKorvex_Truck::getVCI_FW, "INIT", Variant::i4(-6), 15000, Variant::bstr("3.21")},
        {"advancedTestConnection", &TAXKorvex_Truck::advancedTestConnection, "INIT", Variant::i4(-6), 15000,
         Variant::i4(1)},
        // The voltage read's silence is the classic road's own 60 s bound (its tests show it); here its
        // identification is silent.
        {"getVCI_Voltage", &TAXKorvex_Truck::getVCI_Voltage, "INIT", Variant::bstr("5.91"), 15000, Variant::bstr("5.91")},
        // A silent address request: no tester frames go out while the address is awaited, so after 50
        // silent receive ticks (4 s) the communication side finds the connection lost (error 6) and writes
        // -6 into the slot before the adapter's 20 s bound.
        {"getVCI_MACBluetoothAddress", &TAXKorvex_Truck::getVCI_MACBluetoothAddress, "BT1", Variant::i4(-6), 4000,
         Variant::bstr("(00:1A:7D:DA:71:13)")},
        {"getUpdateFirmwareComparision", &TAXKorvex_Truck::getUpdateFirmwareComparision, "INIT", Variant::i4(0),
         15000, Variant::i4(4)},
        // The values of an advanced test that got no answer.
        {"voltage", trasTestAvanzado(&TAXKorvex_Truck::voltage), "INIT", Variant::bstr("--"), 15000, Variant::bstr("5.91")},
        {"serialNumber", trasTestAvanzado(&TAXKorvex_Truck::serialNumber), "INIT", Variant::bstr("--"), 15000,
         Variant::bstr("45678901")},
        {"firmwareVersion", trasTestAvanzado(&TAXKorvex_Truck::firmwareVersion), "INIT", Variant::bstr("--"), 15000,
         Variant::bstr("3.21")},
    };
    for (const Fallo& f : casos)
        comprobarFallo(f, "silence");
}

// A busy VCI (it answers "MF" once) and one that goes away in the middle of its reply, at the request
// that decides each query: busy, the communication side asks again and the query gives the VCI's value;
// unplugged, the communication side reports the lost line and the query gives the code it writes.
TEST(ConsultasVCI, VCIOcupadoODesenchufadoYLaSiguienteLlamadaFunciona)
{
    const Variant sn = Variant::bstr("45678901");
    const Variant fw = Variant::bstr("3.21");
    const Variant volt = Variant::bstr("5.91");
    const Variant mac = Variant::bstr("(00:1A:7D:DA:71:13)");
    const Variant nada = Variant::bstr("--");
    const Fallo ocupado[] = {
        {"testConnection", &TAXKorvex_Truck::testConnection, "INIT", Variant::i4(1), 0, Variant::i4(1)},
        {"advancedTestConnection", &TAXKorvex_Truck::advancedTestConnection, "INIT", Variant::i4(1), 0, Variant::i4(1)},
        {"getVCI_SN", &TAXKorvex_Truck::getVCI_SN, "INIT", sn, 0, sn},
        {"getVCI_FW", &TAXKorvex_Truck::getVCI_FW, "INIT", fw, 0, fw},
        {"getVCI_Voltage", &TAXKorvex_Truck::getVCI_Voltage, "VOLT", volt, 0, volt},
        // The address state takes no busy answer: the link falls silent and the communication side drops
        // it (error 6), which writes -6.
        {"getVCI_MACBluetoothAddress", &TAXKorvex_Truck::getVCI_MACBluetoothAddress, "BT1", Variant::i4(-6), 0, mac},
        {"voltage", trasTestAvanzado(&TAXKorvex_Truck::voltage), "VOLT", volt, 0, volt},
        {"serialNumber", trasTestAvanzado(&TAXKorvex_Truck::serialNumber), "INIT", sn, 0, sn},
        {"firmwareVersion", trasTestAvanzado(&TAXKorvex_Truck::firmwareVersion), "INIT", fw, 0, fw},
        {"getUpdateFirmwareComparision", &TAXKorvex_Truck::getUpdateFirmwareComparision, "INIT", Variant::i4(4), 0,
         Variant::i4(4)},
    };
    for (const Fallo& f : ocupado)
        comprobarFallo(f, "busy");

    // A line gone in the middle of the identification's answer: nothing more arrives, and the adapter's
    // 15 s bound ends the wait before the communication side's silence limit does.
    const Fallo desenchufado[] = {
        {"testConnection", &TAXKorvex_Truck::testConnection, "INIT", Variant::i4(-6), 15000, Variant::i4(1)},
        {"advancedTestConnection", &TAXKorvex_Truck::advancedTestConnection, "INIT", Variant::i4(-6), 15000, Variant::i4(1)},
        {"getVCI_SN", &TAXKorvex_Truck::getVCI_SN, "INIT", Variant::i4(-6), 15000, sn},
        {"getVCI_FW", &TAXKorvex_Truck::getVCI_FW, "INIT", Variant::i4(-6), 15000, fw},
        // The classic road tolerates silence while the voltage is asked for: its own 60 s bound ends the read.
        {"getVCI_Voltage", &TAXKorvex_Truck::getVCI_Voltage, "VOLT", Variant::i4(-6), 60000, volt},
        // No tester frames while the address is awaited: the communication side's silence limit ends it.
        {"getVCI_MACBluetoothAddress", &TAXKorvex_Truck::getVCI_MACBluetoothAddress, "BT1", Variant::i4(-6), 4000, mac},
        {"voltage", trasTestAvanzado(&TAXKorvex_Truck::voltage), "INIT", nada, 15000, volt},
        {"serialNumber", trasTestAvanzado(&TAXKorvex_Truck::serialNumber), "INIT", nada, 15000, sn},
        {"firmwareVersion", trasTestAvanzado(&TAXKorvex_Truck::firmwareVersion), "INIT", nada, 15000, fw},
        {"getUpdateFirmwareComparision", &TAXKorvex_Truck::getUpdateFirmwareComparision, "INIT", Variant::i4(0), 15000,
         Variant::i4(4)},
    };
    for (const Fallo& f : desenchufado)
        comprobarFallo(f, "unplug");
}

// The MAC read's own bound: a reply whose address is malformed stores nothing and leaves the outcome
// pending, so the read ends at 20 s of the clock with -6 and the link closed; the next read works.
TEST(ConsultasVCI, LecturaMACSinDireccionTerminaEnSuLimite)
{
    ControlConSimulador k(escenario(QString(), QStringLiteral(R"(, "replies": [{"channel": 0, "request": "BT1",
                                                  "times": 1, "reply": ["BT10100:1A:7D:DA:71:1"]}])")));
    k.hub().getDispositivo()->setMAC(QStringLiteral("(00:00:00:00:00:00)"));
    int64_t ms = 0;
    EXPECT_EQ(LLAMAR_T(k, getVCI_MACBluetoothAddress, &ms), Variant::i4(-6));
    EXPECT_GE(ms, TAdaptadorActiveX::kLimiteMACMs);
    EXPECT_LT(ms, TAdaptadorActiveX::kLimiteMACMs + 100);
    EXPECT_EQ(k.a().getMutex(), -6);
    EXPECT_EQ(k.hub().getDispositivo()->getMAC(), QByteArray("(00:00:00:00:00:00)"));
    EXPECT_EQ(k.c().g().getEstado_Conexion(), comunicacion::NO_CONECTADO);
    EXPECT_EQ(k.lineas(), lineas(QStringList{"INFO --> getVCI_MACBluetoothAddress: function starts",
                                              "RESULT --> getVCI_MACBluetoothAddress: -6"}));
    EXPECT_EQ(LLAMAR(k, getVCI_MACBluetoothAddress), Variant::bstr("(00:1A:7D:DA:71:13)"));
}

// A host call that arrives while a query pumps messages runs nested: the methods with the VCI-sharing
// guard find the lock taken and answer -11 with the lock line; the outer query then ends normally.
TEST(ConsultasVCI, LlamadaAnidadaDuranteLaEsperaRecibeMenosOnce)
{
    ControlConSimulador k(fallaUnaVez("INIT", "silence"));
    QList<Variant> anidadas;
    std::string lineasAnidadas;
    // The calls come while the connection test waits for the identification, from a step of the clock.
    const std::function<void()> ticks = k.c().reloj().alPasar;
    k.c().reloj().alPasar = [&] {
        ticks();
        if (!anidadas.isEmpty() || !k.a().hayActivacionEnProceso())
            return;
        for (auto m : {&TAXKorvex_Truck::getVCI_Voltage, &TAXKorvex_Truck::getVCI_MACBluetoothAddress,
                       &TAXKorvex_Truck::testConnection, &TAXKorvex_Truck::getUpdateFirmwareComparision}) {
            Variant r;
            EXPECT_EQ((k.x().*m)(&r), com::S_OK);
            anidadas << r;
        }
        lineasAnidadas = k.lineas();
    };
    EXPECT_EQ(LLAMAR(k, testConnection), Variant::i4(-6));
    EXPECT_EQ(anidadas, (QList<Variant>{Variant::i1(-11), Variant::i1(-11), Variant::i1(-11), Variant::i1(-11)}));
    const auto bloque = [](const QString& n) {
        return QStringList{"INFO --> " + n + ": function starts",
                           "INFO --> " + n + ": this function can be called because Fleetwide mutex is busy.",
                           "RESULT --> " + n + ": -11"};
    };
    // The firmware comparison answers without a lock line of its own.
    EXPECT_EQ(lineasAnidadas, lineas(bloque("getVCI_Voltage") + bloque("getVCI_MACBluetoothAddress") +
                                     bloque("testConnection") + QStringList{"RESULT --> getVCI_FW_Comparision: -11"}));
    EXPECT_EQ(k.lineas(), lineas(QStringList{"INFO --> testConnection: function starts", "RESULT --> testConnection: -6"}));
    // The lock is free again.
    k.c().reloj().alPasar = ticks;
    EXPECT_EQ(LLAMAR(k, testConnection), Variant::i4(1));
}

// The print data by screen: -3 while the control is closed, -4 on a screen without print data, each
// with its line; getHelpContext gives the screen's number.
TEST(ConsultasVCI, ImpresionYAyudaPorPantalla)
{
    ControlConSimulador k(escenario(QString()));
    auto ventana = std::make_shared<VentanaPrincipalGrabador>();
    establecerVentanaPrincipal(ventana);
    const std::string sinImpresion = "INFO --> getPrintInformation: it is not possible to print in this frame.";
    EXPECT_EQ(LLAMAR(k, getPrintInformation), Variant::i1(-3));
    EXPECT_EQ(k.lineas(), lineas(QStringList{"INFO --> getPrintInformation: function starts",
                                              QString::fromStdString(sinImpresion),
                                              "RESULT --> getPrintInformation: -3"}));
    k.x().estadoMarco().checkVisible = true;
    for (const TFrameActual f : {INICIAL, DIAGNOSIS, SELECCION}) {
        ventana->frameActual = f;
        EXPECT_EQ(LLAMAR(k, getPrintInformation), Variant::i1(-4)) << int(f);
        EXPECT_EQ(k.lineas(), lineas(QStringList{"INFO --> getPrintInformation: function starts",
                                                  QString::fromStdString(sinImpresion),
                                                  "RESULT --> getPrintInformation: -4"}));
    }
    ventana->frameActual = DIAGNOSIS;
    EXPECT_EQ(LLAMAR(k, getHelpContext), Variant::ui1(15));
    EXPECT_EQ(k.lineas(), lineas(QStringList{"INFO --> getHelpContext: function starts",
                                              "RESULT --> getHelpContext: 15"}));
    establecerVentanaPrincipal(nullptr);
}
