// The vehicle-wide scans of the main window against korvex-vci-sim: the session engine's facade on the
// installation's runtime and the real channel, the window's callbacks in place of the screens' stand-ins.
#include "engine/VehiculoPrueba.h"

#include "mainwindow/callbacks/CallbacksVentana.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/panels/PanelesVentana.h"
#include "mainwindow/scans/ScansVentana.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "foundation/types/Conector.h"
#include "host/Unit_AXKorvex_Truck.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using namespace korvex;
using korvex::test::VehiculoConSimulador;

namespace {

template <class I> std::shared_ptr<I> como(const TCallbacksVentanaPtr& c)
{
    return std::shared_ptr<I>(c, static_cast<I*>(c.get()));
}

QJsonObject unidad(const char* mux, const char* direccion, const char* protocolo, const char* vin,
                   const char* fabricante, const char* modelo, const char* distancia)
{
    return QJsonObject{{"mux", mux},         {"address", direccion}, {"protocol", protocolo}, {"vin", vin},
                       {"make", fabricante}, {"model", modelo},      {"distance", distancia}};
}

} // namespace

TEST(ScansSimulador, AVehicleSystemScanEndsOnTheIdentificationScreenWithItsOdometerAndSystems)
{
    const QString largo(300, QLatin1Char('M'));
    const QJsonArray unidades{unidad("V1", "128", "J1708", "1KVXT4EX0RJ000128", "<b>ACME</b>", "RT", "no number"),
                              unidad("V2", "0", "J1939", "1KVXT4EX0RJ000011", "ACME", largo.toLatin1().constData(),
                                     "987.5"),
                              unidad("V3", "136", "J1708", "-", "ACME", "MODEL", "1020")};
    VehiculoConSimulador s(QJsonObject{{"vehicle", QJsonObject{{"units", unidades}}}});
    auto g = std::make_shared<TGestionSeleccion>(0);
    establecerGestionSeleccion(g);
    {
        TAXKorvex_Truck form;
        TVentanaPrincipal* v = TVentanaPrincipal::de(&form);
        ASSERT_NE(v, nullptr);
        v->paneles().cuadroDialogoVisible = true;
        g->seleccionarModelo(10103);
        TScansVentana& scans = TScansVentana::de(*v);
        scans.formatoNumeros = QLocale(QLocale::Spanish, QLocale::Spain);
        const TCallbacksVentanaPtr c = TCallbacksVentana::de(*v);
        TFDiagDATA_COM::setISeleccion(como<ISeleccion_DATA_COM>(c));
        const size_t desde = test::SesionMotor::registrosTraza();
        EXPECT_EQ(TFDiagDATA_COM::iniciarVehicleSystemScan("MVSS", como<IErrores_DATA_COM>(c),
                                                           como<IAspectosGraficos_DATA_COM>(c), true),
                  0);
        ASSERT_TRUE(s.esperar([&] { return v->frame_Actual == IDENTIFICACIONAUTOMATICA ||
                                           v->componenteVisible(QStringLiteral("Panel_Mensaje")); }));
        EXPECT_EQ(v->frame_Actual, IDENTIFICACIONAUTOMATICA);
        EXPECT_TRUE(form.accesoPorVSS);
        EXPECT_FALSE(v->flujo.systemScanFirm);
        EXPECT_EQ(scans.vinPantallaAnterior, 2);
        QStringList modo;
        for (const QString& t : test::SesionMotor::traza(desde))
            if (t.contains("Modo "))
                modo << t;
        // The engine asked the window for the demo state: a real session.
        EXPECT_EQ(modo.join("\n").toStdString(), "Comentario | 0,0,1 | Modo Real /  /  /  /  /  /  /  / ");
        // The first odometer text that is a number, with the process's decimal comma.
        EXPECT_EQ(scans.distTotalRecorrida, QStringLiteral("987,5"));
        // Every unit reached the present trade names, the vehicle's texts stored as they came.
        const TListaPtr presentes = g->obtenerDenominacionesComercialesPresentes(25);
        ASSERT_TRUE(presentes);
        QStringList filas;
        for (const TLista::Entrada& e : presentes->entradas())
            if (auto d = std::dynamic_pointer_cast<TDenominacionComercial>(e.objeto))
                filas << QStringLiteral("%1 %2 %3").arg(d->getId()).arg(d->getCodigo(), d->getNombre());
        EXPECT_EQ(filas.join("\n").toStdString(),
                  "-1 J1708 generic engine J1708 generic engine\n-2 J1939 generic engine J1939 generic engine\n-3 ABS ABS");
        TFDiagDATA_COM::setISeleccion(s.iSeleccion);
    }
    establecerGestionSeleccion(nullptr);
}

TEST(ScansSimulador, ASystemScanReadsTheBusAddressesWithTheirFaultCountsAndShowsTheScanScreen)
{
    // The unit of code 0A answers; the VCI reports two addresses with their fault counts. The scan ends
    // with the first code that read a list: 0B is never connected.
    VehiculoConSimulador s(QJsonObject{
        {"runtime", QJsonObject{{"ecu", QJsonObject{{"rc", 0}, {"addresses", QJsonArray{128, 136}},
                                                    {"errors", QJsonArray{2, 0}}}}}},
        {"vehicle", QJsonObject{{"units", QJsonArray{unidad("0A", "130", "J1708", "-", "ACME", "RT", "1"),
                                                     unidad("0B", "128", "J1708", "-", "ACME", "RT", "1")}}}}});
    auto g = std::make_shared<TGestionSeleccion>(0);
    establecerGestionSeleccion(g);
    {
        TAXKorvex_Truck form;
        TVentanaPrincipal* v = TVentanaPrincipal::de(&form);
        ASSERT_NE(v, nullptr);
        v->paneles().cuadroDialogoVisible = true;
        g->seleccionarModelo(10103);
        g->seleccionarDenComercial(50017, -1);
        g->seleccionarConexiones({"0A", "0B"});
        // The scan road as the system selection leaves it: the disconnection at the scan's end keeps the
        // scan's screen.
        v->flujo.systemScanFirm = true;
        const TCallbacksVentanaPtr c = TCallbacksVentana::de(*v);
        TFDiagDATA_COM::setISeleccion(como<ISeleccion_DATA_COM>(c));
        const size_t desde = test::SesionMotor::registrosTraza();
        const int32_t r = TScansVentana::de(*v).realizarSystemScan();
        QStringList info;
        for (const QString& t : test::SesionMotor::traza(desde))
            if (t.contains("Presentes"))
                info << t;
        EXPECT_EQ(info.join("\n").toStdString(),
                  "InfoConexion | 0,0,3 | MID Presentes->  / 128 E: 2, 136 E: 0,  /  /  /  /  /  /  / ");
        EXPECT_EQ(s.lineas().filter(QRegularExpression("^RX MUX")).join(" ").toStdString(), "RX MUX|0A");
        EXPECT_EQ(r, 0);
        EXPECT_EQ(v->frame_Actual, SYSTEMSCAN);
        EXPECT_FALSE(v->componenteVisible(QStringLiteral("Panel_Mensaje")));
        TFDiagDATA_COM::setISeleccion(s.iSeleccion);
    }
    establecerGestionSeleccion(nullptr);
}

TEST(ScansSimulador, AConnectionStepAndAnErrorOfTheRuntimeReachTheWindow)
{
    // A progress step, then the runtime's error 8 while connecting: shown by the window's connection wait,
    // then its numbered message after the session was taken down.
    VehiculoConSimulador s(QJsonObject{
        {"runtime", QJsonObject{{"connection", QJsonArray{QJsonArray{QJsonObject{{"step", 1000}}, "event",
                                                                   QJsonObject{{"error", 8}}}}}}}});
    s.consultas->pasos = {{1000, 2}};
    auto g = std::make_shared<TGestionSeleccion>(0);
    establecerGestionSeleccion(g);
    {
        TAXKorvex_Truck form;
        TVentanaPrincipal* v = TVentanaPrincipal::de(&form);
        ASSERT_NE(v, nullptr);
        v->paneles().cuadroDialogoVisible = true;
        const TCallbacksVentanaPtr c = TCallbacksVentana::de(*v);
        TFDiagDATA_COM::setISeleccion(como<ISeleccion_DATA_COM>(c));
        ASSERT_EQ(s.facade().conectarSistema(test::kRefAbsVD, test::kRefAbsVD, 3003,
                                             std::make_shared<QStringList>(QStringList{"M1"}), s.acciones,
                                             como<IPasoConexion_DATA_COM>(c), como<IErrores_DATA_COM>(c),
                                             como<IAspectosGraficos_DATA_COM>(c), QStringLiteral("ABS"), 1,
                                             s.diagnosis, false, "", 0, "", "", -1, QStringLiteral("0A0B0")),
                  0);
        ASSERT_TRUE(s.esperar([&] { return v->codigoPasoActual == 1000; }));
        EXPECT_TRUE(v->componenteVisible(QStringLiteral("Panel_EsperaConexion")));
        TFDiagDATA_COM::enviarEvento(1);
        ASSERT_TRUE(s.esperar([&] { return v->componenteVisible(QStringLiteral("Panel_Mensaje")); }));
        auto* l = v->componente(QStringLiteral("Label_Mensaje"));
        ASSERT_NE(l, nullptr);
        // The runtime's error 8 is the engine's 4, shown with its number.
        EXPECT_EQ(l->property("text").toString().toStdString(),
                  "(004): El sistema ha informado de un error de comunicación.");
        TFDiagDATA_COM::setISeleccion(s.iSeleccion);
    }
    establecerGestionSeleccion(nullptr);
}

TEST(ScansSimulador, TheObd2ScanGoesOnToTheNextBusOnlyWhenTheLastOneDidNotEndWithoutAddresses)
{
    struct Caso {
        const char* nombre;
        QJsonArray conexiones;    // the runtime's script of each unit connection, in turn (the last repeats)
        QJsonArray direcciones;   // the addresses the VCI reports of a linked bus
        bool resultado;
        const char* multiplexores;
        const char* presentes;
        // The model selected with no connector chosen (-1: the frame socket chosen by hand instead) and
        // the connector the scan connected through (-1: none).
        int32_t modelo = -1;
        int32_t conector = 1;
    };
    const Caso casos[] = {
        // The J1708 unit's connection fails (the runtime's error 8, the overview's state 2): the scan goes on
        // to J1939 and UDS, whose units answer with an address.
        {"J1708 fails",
         QJsonArray{QJsonArray{QJsonObject{{"error", 8}}}, QJsonArray{QJsonObject{{"step", 255}}}}, QJsonArray{0}, true, "RX MUX|1A RX MUX|1A RX MUX|1A",
         "InfoConexion | 0,0,3 | SA Presentes->  / 0,  /  /  /  /  /  /  / \n"
         "InfoConexion | 0,0,3 | UDS Presentes->  / 0,  /  /  /  /  /  /  / "},
        // J1708 connects but reports no address: the scan ends after J1708.
        {"J1708 without addresses", QJsonArray{QJsonArray{QJsonObject{{"step", 255}}}}, QJsonArray{}, false, "RX MUX|1A", ""},
        // The OBD2 road chooses no socket: the model's one system-overview connector gives the codes...
        {"the model's one overview connector", QJsonArray{QJsonArray{QJsonObject{{"step", 255}}}}, QJsonArray{0}, true,
         "RX MUX|1A RX MUX|1A RX MUX|1A",
         "InfoConexion | 0,0,3 | MID Presentes->  / 0,  /  /  /  /  /  /  / \n"
         "InfoConexion | 0,0,3 | SA Presentes->  / 0,  /  /  /  /  /  /  / \n"
         "InfoConexion | 0,0,3 | UDS Presentes->  / 0,  /  /  /  /  /  /  / ",
         10105, 1},
        // ...and a model without any has no code to connect with.
        {"a model without overview connectors", QJsonArray{QJsonArray{QJsonObject{{"step", 255}}}}, QJsonArray{0}, false,
         "", "", 10103, -1},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        VehiculoConSimulador s(QJsonObject{
            {"runtime", QJsonObject{{"connection", k.conexiones},
                                    {"ecu", QJsonObject{{"rc", 0}, {"addresses", k.direcciones}}}}}});
        auto g = std::make_shared<TGestionSeleccion>(0);
        establecerGestionSeleccion(g);
        {
            TAXKorvex_Truck form;
            TVentanaPrincipal* v = TVentanaPrincipal::de(&form);
            ASSERT_NE(v, nullptr);
            v->paneles().cuadroDialogoVisible = true;
            // The frame socket chosen by hand, or only the model: each bus unit is tried on the connection
            // code of the connector.
            if (k.modelo < 0)
                g->seleccionarConectorModelo(std::make_shared<TConector>(1, QStringLiteral("Frame socket")));
            else
                g->seleccionarModelo(k.modelo);
            const TCallbacksVentanaPtr c = TCallbacksVentana::de(*v);
            TFDiagDATA_COM::setISeleccion(como<ISeleccion_DATA_COM>(c));
            const size_t desde = test::SesionMotor::registrosTraza();
            // The VCI is connected first, as the screen that starts the scan does.
            ASSERT_EQ(TFDiagDATA_COM::conectarVCISystemOverview(g->getRuta(), como<IErrores_DATA_COM>(c),
                                                                como<IAspectosGraficos_DATA_COM>(c)),
                      0);
            EXPECT_EQ(TScansVentana::de(*v).systemScanOBD2(), k.resultado);
            QStringList info;
            for (const QString& t : test::SesionMotor::traza(desde))
                if (t.contains("Presentes"))
                    info << t;
            EXPECT_EQ(info.join("\n").toStdString(), k.presentes);
            EXPECT_EQ(s.lineas().filter(QRegularExpression("^RX MUX")).join(" ").toStdString(), k.multiplexores);
            const TConectorPtr conector = g->obtenerSeleccion().ConectorModelo;
            EXPECT_EQ(conector ? conector->getId() : -1, k.conector);
            TFDiagDATA_COM::setISeleccion(s.iSeleccion);
        }
        establecerGestionSeleccion(nullptr);
    }
}
