// The host events of the Store button, screen by screen (event, payload, disk picture and log block), its
// pause that runs what arrives meanwhile, and the selection events with the values the host writes back.
#include "host/events/BotonStore.h"
#include "host/events/EventosSeleccion.h"

#include "foundation/log/FicheroLog.h"
#include "foundation/types/EKorvex.h"
#include "foundation/utils/Clock.h"

#include "common/FramesHostGrabador.h"
#include "common/TestSupport.h"
#include "common/VentanaPrincipalGrabador.h"
#include "host/SumideroGrabador.h"

#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace korvex;

namespace {

// Builds one expected log line: a fixed stamp, the text and CRLF. The stamp is a literal, so an
// expectation holds only while the installed ManualClock gives that same second for the logged
// line; the Store table therefore installs a new clock for each row.
QString l(const QString& texto)
{
    return "02/01/2026 03:04:05 " + texto + "\r\n";
}

class AdaptadorServicios : public IImpresionServicios {
public:
    TMotorizacionPtr getMotorizacionSel() override { return motor; }
    QString infoPrintIntervalEngineType(const TMotorizacionPtr& m, const TTipoServicioPtr& t) override
    {
        return QStringLiteral("<one %1 %2/>").arg(m->getNombre(), t->getNombre());
    }
    QString infoPrintIntervalListEngineType(const TMotorizacionPtr& m, const TListaPtr& l) override
    {
        // The element count is a number, so it needs its own arg call; the multi-argument form
        // used above takes strings only. Chaining works because the name put in first holds no
        // percent marker of its own.
        return QStringLiteral("<list %1 %2/>").arg(m->getNombre()).arg(l->numElementos());
    }
    TMotorizacionPtr motor = std::make_shared<TMotorizacion>(7, "D13");
};

// Fixture that wires a Store environment to recording doubles. The environment holds plain
// pointers to the window, frames and adapter owned here, so replacing one of those objects means
// setting its pointer in the environment again.
class EventosHost : public ::testing::Test {
public:
    void SetUp() override
    {
        // The log goes to the temporary folder, which is where log() and borrarLog() look for it.
        establecerFicheroLog(std::make_shared<TFicheroLog>(carpeta.path()));
        entorno.ventana = &ventana;
        entorno.frames = fp.get();
        entorno.adaptador = &adaptador;
        entorno.FEvents = std::make_shared<TEventosDespacho>(sumidero);
        // A key other than the two known ones comes back with a question mark in front, so an
        // unexpected lookup shows up in the compared payload instead of passing as empty text.
        entorno.obtenerMensaje = [](const QString& clave) {
            return clave == "Mensaje_NoErrores" ? QString("No faults") : clave == "Mensaje_BLD" ? QString("BLD") : "?" + clave;
        };
        // The lambda reads the member when it is called, so a row can set the action after SetUp
        // has run.
        entorno.accionClasica = [this] { return accion; };
        // This route is the prefix of the live and measured value payloads, as in
        // "Engine>Values|Rpm@800".
        frames().tipoAccion.ruta = "Engine>Values";
    }
    // Detaches the log while the fixture members are still alive; the temporary folder is
    // destroyed only after TearDown.
    void TearDown() override { establecerFicheroLog(nullptr); }

    // Reads the whole log as UTF-8. The file is opened without text mode, so the CRLF pairs stay
    // as written and can be compared. A missing file gives a null string, which compares equal to
    // an empty one. The folder and file name are joined without a separator, so path() has to end
    // in one.
    QString log() const
    {
        QFile f(carpeta.path() + "Log Files/korvexTruck.txt");
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    void borrarLog() { QFile::remove(carpeta.path() + "Log Files/korvexTruck.txt"); }

    test::TempFolder carpeta;
    // Declared before the scoped clock because members are initialised in declaration order and
    // that one takes this pointer.
    std::shared_ptr<ManualClock> manual = std::make_shared<ManualClock>();
    ScopedClock reloj{manual};
    test::VentanaPrincipalGrabador ventana;
    // Held by pointer so that each table row can start with a newly built set of frames.
    std::unique_ptr<test::FramesHostGrabador> fp = std::make_unique<test::FramesHostGrabador>();
    test::FramesHostGrabador& frames() { return *fp; }
    AdaptadorServicios adaptador;
    // Shared with the event dispatcher, so the tests can still read the recorded events and set
    // the reply after handing it over.
    std::shared_ptr<test::SumideroGrabadorHost> sumidero = std::make_shared<test::SumideroGrabadorHost>();
    TEntornoStore entorno;
    TAccionPtr accion;
};

// First line of each Store block, expected even when the screen then fires no event.
const QString kPrimera = "INFO --> store button clicked: one event should be triggered.";
// Window calls of a run that fires an event, joined in order: the picture is shown, then hidden. A
// run without an event is expected to make no calls at all.
const QString kDisco = "Image_Disquete.Visible(true)|Image_Disquete.Visible(false)";

} // namespace

// Runs each row from a reset state and compares the recorded event, the log block, the window
// calls and the elapsed time. For the value screens the group decides the event: 23 gives 210, 20
// gives 214, and group 7 gives only the frame line with no event and no pause.
TEST_F(EventosHost, StoreButtonScreenRules)
{
    struct Caso {
        const char* nombre;
        TFrameActual pantalla;
        // Receives the fixture because rows change the frames, the environment, the action or the
        // sink's reply. It runs after the reset, so what it sets is what the Store run sees.
        std::function<void(EventosHost&)> preparar;
        QString evento;           // as the host's sink records it; empty: none
        QStringList lineas;       // the log block after the first line
        bool disco;               // the disk picture shown for the pause
    };
    const QString ev = " event is triggered with this information: ";
    const std::vector<Caso> casos = {
        {"fault memory", DIAGNOSIS, [](EventosHost& t) { t.frames().diagnosis.valores = "P0100@Open@1"; },
         "211 OnErrorsMemorySaved(VT_BSTR \"P0100@Open@1\")",
         {"INFO --> Read Error Memory frame", "INFO --> onErrorsMemorySaved" + ev + "P0100@Open@1"}, true},
        {"fault memory without a sink", DIAGNOSIS,
         [](EventosHost& t) { t.frames().diagnosis.valores = "P0100"; t.entorno.FEvents = nullptr; }, "", {}, false},
        {"fault memory with an empty payload", DIAGNOSIS, [](EventosHost&) {}, "", {}, false},
        {"values screen reached by the fault action", CONSULTARVALORES,
         [](EventosHost& t) {
             // The values "ignored" with group 23 would by themselves give event 210, as in the
             // live values row. Expecting 211 with the "No faults" text shows that the fault
             // action is looked at before the group.
             t.accion = std::make_shared<TAccion>(1, "read faults");
             t.accion->setCodigo(3);
             t.frames().consultar.valores = "ignored";
             t.frames().tipoAccion.agrupacion = 23;
         },
         "211 OnErrorsMemorySaved(VT_BSTR \"--@--@No faults@--@--\")",
         {"INFO --> Read Error Memory frame", "INFO --> onErrorsMemorySaved" + ev + "--@--@No faults@--@--"}, true},
        {"service-overview table before the group", CONSULTARVALORES,
         [](EventosHost& t) {
             // The table flag has to win over group 20, so the event is 223 and carries the table
             // text without the route prefix.
             t.frames().consultar.tabla = true;
             t.frames().consultar.tablas = "<table/>";
             t.frames().tipoAccion.agrupacion = 20;
         },
         "223 onServiceOverviewSaved(VT_BSTR \"<table/>\")",
         {"INFO --> Values frame", "INFO --> onServiceOverviewSaved" + ev + "<table/>"}, true},
        {"live values of group 23", CONSULTARVALORES,
         [](EventosHost& t) { t.frames().consultar.valores = "Rpm@800"; t.frames().tipoAccion.agrupacion = 23; },
         "210 OnActualValuesSaved(VT_BSTR \"Engine>Values|Rpm@800\")",
         {"INFO --> Values frame", "INFO --> OnActualValuesSaved" + ev + "Engine>Values|Rpm@800"}, true},
        {"measured value of group 20", MEDIRVALORES,
         [](EventosHost& t) { t.frames().medir.valores = "U@24"; t.frames().tipoAccion.agrupacion = 20; },
         "214 OnIdentSaved(VT_BSTR \"Engine>Values|U@24\")",
         {"INFO --> Values frame", "INFO --> OnIdentSaved" + ev + "Engine>Values|U@24"}, true},
        {"measured value of another group", MEDIRVALORES,
         [](EventosHost& t) { t.frames().medir.valores = "U@n/a@n/a"; t.frames().tipoAccion.agrupacion = 7; }, "",
         {"INFO --> Values frame"}, false},
        {"actuator values", INTERACCION,
         [](EventosHost& t) { t.frames().interaccion.valores = "Valve@On"; t.frames().tipoAccion.agrupacion = 23; },
         "210 OnActualValuesSaved(VT_BSTR \"Engine>Values|Valve@On\")",
         {"INFO --> Interactive Values frame", "INFO --> OnActualValuesSaved" + ev + "Engine>Values|Valve@On"}, true},
        {"services of the chosen type", SERVICIOS,
         [](EventosHost& t) { t.frames().service.tipo = std::make_shared<TTipoServicio>(2, "Oil"); },
         "216 OnServicesSaved(VT_BSTR \"<one D13 Oil/>\")",
         {"INFO --> Services frame", "INFO --> OnServicesSaved" + ev + "<one D13 Oil/>"}, true},
        {"services of the listed types", SERVICIOS,
         [](EventosHost& t) { t.frames().service.tipos->setElemento(std::make_shared<TTipoServicio>(2, "Oil")); },
         "216 OnServicesSaved(VT_BSTR \"<list D13 1/>\")",
         {"INFO --> Services frame", "INFO --> OnServicesSaved" + ev + "<list D13 1/>"}, true},
        {"system overview", SYSTEMOVERVIEW, [](EventosHost& t) { t.frames().overview.valores = "<ov/>"; },
         "217 OnErrorsSystemOverviewSaved(VT_BSTR \"<ov/>\")",
         {"INFO --> System Overview frame", "INFO --> OnErrorsSystemOverviewSaved" + ev + "<ov/>"}, true},
        {"system scan", SYSTEMSCAN, [](EventosHost& t) { t.frames().scan.valores = "<systemTypes/>"; },
         "221 onErrorsSystemScanSaved(VT_BSTR \"<systemTypes/>\")",
         {"INFO --> System Scan frame", "INFO --> onErrorsSystemScanSaved" + ev + "<systemTypes/>"}, true},
        {"vehicle system scan", IDENTIFICACIONAUTOMATICA,
         [](EventosHost& t) { t.frames().identificacion.scan = "<vss/>"; t.frames().identificacion.overview = "<x/>"; },
         "225 onVehicleSystemScanSaved(VT_BSTR \"<vss/>\")",
         {"INFO --> Vehicle System Scan frame", "INFO --> onVehicleSystemScanSaved" + ev + "<vss/>"}, true},
        {"vehicle system scan after reading faults", IDENTIFICACIONAUTOMATICA,
         [](EventosHost& t) { t.frames().identificacion.vista = true; t.frames().identificacion.overview = "<ov/>"; },
         "217 OnErrorsSystemOverviewSaved(VT_BSTR \"<ov/>\")",
         {"INFO --> Vehicle System Scan frame after Reading errors memory",
          "INFO --> OnErrorsSystemOverviewSaved event is triggered with this information (into Vehicle System Scan): <ov/>"},
         true},
        {"VIN information", VININFO, [](EventosHost& t) { t.frames().vin.valores = "VIN@1FUJA6@|Make@Korv"; },
         "224 onVehicleInformationNumberSaved(VT_BSTR \"VIN@1FUJA6@|Make@Korv\")",
         {"INFO --> Vehicle Information Number (VIN) frame",
          "INFO --> onVehicleInformationNumberSaved" + ev + "VIN@1FUJA6@|Make@Korv"}, true},
        {"environmental data", INFOERROR, [](EventosHost& t) { t.frames().infError.valores = "<env/>"; },
         "228 onErrorsEnvironmentalData(VT_BSTR \"<env/>\")",
         {"INFO --> Environmental Data", "INFO --> onErrorsEnvironmentalData" + ev + "<env/>"}, true},
        {"environmental data of the overview", INFOERROROVERVIEW, [](EventosHost& t) { t.frames().infError.valores = "<e2/>"; },
         "228 onErrorsEnvironmentalData(VT_BSTR \"<e2/>\")",
         {"INFO --> Environmental Data", "INFO --> onErrorsEnvironmentalData" + ev + "<e2/>"}, true},
        {"basic live data", BASICLIVEDATA, [](EventosHost& t) { t.frames().bld.valores = "Speed@0@0@120"; },
         "210 OnActualValuesSaved(VT_BSTR \"BLD|Speed@0@0@120\")",
         {"INFO --> Basic Live Data frame", "INFO --> OnActualValuesSaved" + ev + "BLD|Speed@0@0@120"}, true},
        {"a screen without a rule", SELECCION, [](EventosHost& t) { t.frames().diagnosis.valores = "x"; }, "", {}, false},
        {"a value the host writes back", DIAGNOSIS,
         [](EventosHost& t) {
             t.frames().diagnosis.valores = "P0100";
             // The sink records the arguments before this reply changes them, so the event still
             // shows "P0100". The log line is built from the argument after the call, so it shows
             // "stored #4".
             t.sumidero->respuesta = [](int32_t, std::span<com::Variant> a) { a[0] = com::Variant::bstr("stored #4"); };
         },
         "211 OnErrorsMemorySaved(VT_BSTR \"P0100\")",
         {"INFO --> Read Error Memory frame", "INFO --> onErrorsMemorySaved" + ev + "stored #4"}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        fp = std::make_unique<test::FramesHostGrabador>();
        // The assignment above destroyed the previous frames, so the environment's pointer must be
        // moved to the new ones before anything uses it.
        entorno.frames = fp.get();
        // The new frames have lost the route given in SetUp.
        frames().tipoAccion.ruta = "Engine>Values";
        ventana.llamadas.clear();
        sumidero->eventos.clear();
        // Without this, a reply set by one row would go on changing the arguments of the rows
        // after it.
        sumidero->respuesta = nullptr;
        // One row clears the dispatcher to test a run without a sink, so it is rebuilt for each
        // row.
        entorno.FEvents = std::make_shared<TEventosDespacho>(sumidero);
        accion = nullptr;
        // The log stamps of every case start at the same time.
        manual = std::make_shared<ManualClock>();
        // Replaces the clock installed by the fixture. The member is assigned as well, so the
        // elapsed time below is read from the clock the Store run uses.
        Clock::install(manual);
        borrarLog();
        ventana.frameActual = c.pantalla;
        c.preparar(*this);
        const int64_t antes = manual->ms();

        TBotonStore::RoundButton_StoreClick(entorno);

        // Joining with a newline also checks the count: a second event would add a line, and a row
        // with no event compares as empty text.
        EXPECT_EQ(sumidero->eventos.join("\n").toStdString(), c.evento.toStdString());
        QString bloque = l(kPrimera);
        for (const QString& linea : c.lineas)
            bloque += l(linea);
        // A block ends with two empty lines. For the screen without a rule, the whole log is the
        // first line followed by those two.
        EXPECT_EQ(log().toStdString(), (bloque + "\r\n\r\n").toStdString());
        EXPECT_EQ(ventana.llamadas.join("|"), c.disco ? kDisco : QString());
        // Compares two booleans, so it checks both directions: a row with the picture must last at
        // least the pause, and a row without it must end sooner.
        EXPECT_EQ(manual->ms() - antes >= TBotonStore::kPausaMs, c.disco);
        // The picture must be hidden at the end; this also holds when it was never shown.
        EXPECT_FALSE(ventana.visibles.value("Image_Disquete"));
    }
}

// Nests one Store run inside the pause of another and checks that the events come in firing order
// while the log blocks come in the order in which the runs finish.
TEST_F(EventosHost, StorePauseRunsWhatArrivesMeanwhile)
{
    // A host call that arrives during the second of the disk picture runs inside it: here a second Store
    // run on the system scan, whose own block is written first.
    ventana.frameActual = DIAGNOSIS;
    frames().diagnosis.valores = "P1";
    frames().scan.valores = "<s/>";
    bool discoDuranteLlamada = false;
    // A negative start value lets the later check tell a callback that never ran from one that ran
    // at 0 ms.
    int64_t msLlamada = -1;
    const int64_t inicio = manual->ms();
    sumidero->respuesta = [&](int32_t dispid, std::span<com::Variant>) {
        // The nested run fires 221 through this same reply. Returning here keeps it from
        // scheduling another run.
        if (dispid != 211)
            return;
        // A zero timer does not run at once but when events are next processed, which is after
        // this reply has returned and while the outer run is in its pause. The captured locals are
        // still alive then, because the outer click has not returned.
        QTimer::singleShot(0, [&] {
            discoDuranteLlamada = ventana.visibles.value("Image_Disquete");
            msLlamada = manual->ms() - inicio;
            ventana.frameActual = SYSTEMSCAN;
            TBotonStore::RoundButton_StoreClick(entorno);
            // Puts the screen back so that the outer run resumes with the one it started on.
            ventana.frameActual = DIAGNOSIS;
        });
    };
    TBotonStore::RoundButton_StoreClick(entorno);

    EXPECT_TRUE(discoDuranteLlamada);
    EXPECT_GE(msLlamada, 0);
    // Together with the check above, this places the call inside the pause: at 0 ms or later, and
    // before kPausaMs has passed.
    EXPECT_LT(msLlamada, TBotonStore::kPausaMs);
    EXPECT_EQ(sumidero->eventos, QStringList({"211 OnErrorsMemorySaved(VT_BSTR \"P1\")",
                                              "221 onErrorsSystemScanSaved(VT_BSTR \"<s/>\")"}));
    // The outer event is fired first, yet its block comes second: a run writes its block as a
    // whole after its pause, so the lines of the two runs do not mix.
    EXPECT_EQ(log(), l(kPrimera) + l("INFO --> System Scan frame") +
                         l("INFO --> onErrorsSystemScanSaved event is triggered with this information: <s/>") +
                         "\r\n\r\n" + l(kPrimera) + l("INFO --> Read Error Memory frame") +
                         l("INFO --> onErrorsMemorySaved event is triggered with this information: P1") + "\r\n\r\n");
}

// An exception from the host's handler must reach the caller of the click. Even the first line is
// missing from the log, since the block is written only at the end of a run, and the picture must
// not stay visible.
TEST_F(EventosHost, StoreRunEndsOnAnExceptionWithoutLog)
{
    ventana.frameActual = DIAGNOSIS;
    frames().diagnosis.valores = "P1";
    sumidero->respuesta = [](int32_t, std::span<com::Variant>) { throw EKorvex("host handler failed"); };
    EXPECT_THROW(TBotonStore::RoundButton_StoreClick(entorno), EKorvex);
    EXPECT_EQ(log(), QString());
    EXPECT_FALSE(ventana.visibles.value("Image_Disquete"));
}

// Checks the system, vehicle and trailer selection events. Each operation writes a line naming the
// selection and a line with the values, the latter built from the arguments after the sink has
// returned.
TEST_F(EventosHost, SelectionEvents)
{
    // The two texts of this object are kept different on purpose: the trailer event sends
    // "TRL-EBS" as the model, while the system event sends the name set below.
    auto den = std::make_shared<TDenominacionComercial>(41, "TRL-EBS");
    den->setNombre("Trailer EBS");
    auto tipo = std::make_shared<TTipoVehiculo>(1, "Truck");
    auto marca = std::make_shared<TMarca>(2, "Korv");
    auto modelo = std::make_shared<TModelo>(3, "K500");
    // One object serves several rows. Each row sets its text in the selection step, which runs
    // just before the operation, so no row sees the VIN of another.
    auto vin = std::make_shared<TVIN>(0, QString());
    // Model and year are joined with a space: "K500" and "2021" become "K500 2021", and two empty
    // fields become a single space.
    const TDatosVINDecoder decodificado{"Tractor", "Korv", "K500", "2021"};
    const QString nafta = "INFO --> OnVehicleNaftaSelected event is triggered with this information: vehicle type: ";
    const QString escaneo = "INFO --> OnVehicleNaftaSelected: vehicle system scan of the main screen (big button)";
    // The apostrophe is the typographic U+2019, written as an escape so that it does not depend on
    // the source encoding. It also checks that the log is written as UTF-8.
    const QString ilegible = QString::fromUtf16(u"COULDN\u2019T READ VIN");

    struct Caso {
        const char* nombre;
        std::function<void(TSeleccion&)> seleccion;
        std::function<void(const IAXKorvex_TruckEventsPtr&, const TSeleccion&)> operacion;
        QString evento;
        QStringList lineas;
    };
    // Builds the operation of a vehicle row. The inner lambda copies the flag and the decoded data
    // because both are parameters that no longer exist when the loop calls it. "UNKNOWN" is the
    // VIN text that counts as not decoded.
    const auto naftaSel = [&](bool scan, TDatosVINDecoder d = {}) {
        return [=](const IAXKorvex_TruckEventsPtr& s, const TSeleccion& sel) {
            TEventosSeleccion::obtenerVehiculoSelNafta(s, scan, sel, d, "UNKNOWN");
        };
    };
    // An empty VIN, or one equal to "UNKNOWN", makes the event drop the decoded data and send "NOT
    // AVAILABLE" three times. A readable VIN sends the decoder fields even when they are empty.
    // With the scan flag off, the row without a vehicle type still takes the scan path, while the
    // row with type, brand and model is logged as a manual selection.
    const std::vector<Caso> casos = {
        {"system, name changed by the host", [&](TSeleccion& s) { s.DenComercialSel = den; },
         [](const IAXKorvex_TruckEventsPtr& s, const TSeleccion& sel) { TEventosSeleccion::obtenerSistemaSel(s, sel); },
         "209 OnSystemSelected(VT_I4 41, VT_BSTR \"Trailer EBS\", VT_BSTR \"\")",
         {"INFO --> OnSystemSelected: a system has been selected.",
          "INFO --> OnSystemSelected event is triggered with this information: id: 41,name: Host name,code: "}},
        {"scanned vehicle with a decoded VIN",
         [&](TSeleccion& s) { vin->setVIN("1FUJA6CK"); s.VINSel = vin; s.TipoVehiculoSel = tipo; },
         naftaSel(true, decodificado),
         "226 onVehicleNaftaSelected(VT_BSTR \"Tractor\", VT_BSTR \"Korv\", VT_BSTR \"K500 2021\", VT_BSTR \"1FUJA6CK\")",
         {escaneo, nafta + "Tractor,brand: Korv,model/year: K500 2021,vin: 1FUJA6CK"}},
        {"decoder fields empty", [&](TSeleccion& s) { vin->setVIN("1FUJA6CK"); s.VINSel = vin; }, naftaSel(true),
         "226 onVehicleNaftaSelected(VT_BSTR \"\", VT_BSTR \"\", VT_BSTR \" \", VT_BSTR \"1FUJA6CK\")",
         {escaneo, nafta + ",brand: ,model/year:  ,vin: 1FUJA6CK"}},
        {"empty VIN", [&](TSeleccion& s) { vin->setVIN(""); s.VINSel = vin; }, naftaSel(true, decodificado),
         "226 onVehicleNaftaSelected(VT_BSTR \"NOT AVAILABLE\", VT_BSTR \"NOT AVAILABLE\", VT_BSTR \"NOT AVAILABLE\", "
         "VT_BSTR \"" + ilegible + "\")",
         {escaneo, nafta + "NOT AVAILABLE,brand: NOT AVAILABLE,model/year: NOT AVAILABLE,vin: " + ilegible}},
        {"a VIN the decoder does not know, no vehicle type: the scan path",
         [&](TSeleccion& s) { vin->setVIN("UNKNOWN"); s.VINSel = vin; s.MarcaSel = marca; }, naftaSel(false, decodificado),
         "226 onVehicleNaftaSelected(VT_BSTR \"NOT AVAILABLE\", VT_BSTR \"NOT AVAILABLE\", VT_BSTR \"NOT AVAILABLE\", "
         "VT_BSTR \"" + ilegible + "\")",
         {escaneo, nafta + "NOT AVAILABLE,brand: NOT AVAILABLE,model/year: NOT AVAILABLE,vin: " + ilegible}},
        {"manual selection",
         [&](TSeleccion& s) { s.TipoVehiculoSel = tipo; s.MarcaSel = marca; s.ModeloSel = modelo; }, naftaSel(false, decodificado),
         "226 onVehicleNaftaSelected(VT_BSTR \"Truck\", VT_BSTR \"Korv\", VT_BSTR \"" + modelo->getNombreCompleto() +
             "\", VT_BSTR \"\")",
         {"INFO --> OnVehicleNaftaSelected: vehicle system scan of a manual selection",
          nafta + "Truck,brand: Korv,model/year: " + modelo->getNombreCompleto() + ",vin: "}},
        {"trailer", [&](TSeleccion& s) { s.TipoVehiculoSel = tipo; s.MarcaSel = marca; s.DenComercialSel = den; },
         [](const IAXKorvex_TruckEventsPtr& s, const TSeleccion& sel) { TEventosSeleccion::obtenerVehiculoSelTrailerNafta(s, sel); },
         "226 onVehicleNaftaSelected(VT_BSTR \"Truck\", VT_BSTR \"Korv\", VT_BSTR \"TRL-EBS\", VT_BSTR \"\")",
         {"INFO --> OnVehicleNaftaSelected: a trailer has been selected into NAFTA market",
          nafta + "Truck,brand: Korv,model/year: TRL-EBS,vin: "}},
    };
    sumidero->respuesta = [](int32_t dispid, std::span<com::Variant> a) {
        // Only the system event gets a changed name, so its log line says "Host name" while the
        // recorded event keeps "Trailer EBS". The 226 rows must log exactly what was sent.
        if (dispid == 209)
            a[1] = com::Variant::bstr("Host name");
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        sumidero->eventos.clear();
        borrarLog();
        // A new selection for each row, so the fields a row leaves out stay at their defaults.
        TSeleccion sel;
        c.seleccion(sel);
        c.operacion(entorno.FEvents, sel);
        EXPECT_EQ(sumidero->eventos.join("\n").toStdString(), c.evento.toStdString());
        // Both entries are read by index, so each row must list two lines.
        EXPECT_EQ(log().toStdString(), (l(c.lineas[0]) + l(c.lineas[1]) + "\r\n\r\n").toStdString());
    }

    // Without a sink nothing is fired; both lines are still written, with the values as sent.
    sumidero->eventos.clear();
    borrarLog();
    TSeleccion sel;
    sel.DenComercialSel = den;
    // The reply that renames the system is still installed on the sink, but with a null event
    // pointer nothing reaches it, so the log keeps "Trailer EBS".
    TEventosSeleccion::obtenerSistemaSel(nullptr, sel);
    EXPECT_TRUE(sumidero->eventos.isEmpty());
    EXPECT_EQ(log(), l("INFO --> OnSystemSelected: a system has been selected.") +
                         l("INFO --> OnSystemSelected event is triggered with this information: id: 41,name: Trailer EBS,code: ") +
                         "\r\n\r\n");
}
