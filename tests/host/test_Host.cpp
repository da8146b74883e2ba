// The control's automation face: its type library against the published member and event tables,
// dispatch by name and by DISPID, the class server's exports and registration file, the method frame
// and the form events on a host's sink.
#include "host/Unit_AXKorvex_Truck.h"
#include "host/com/IAXKorvex_Truck.h"
#include "host/com/ServidorKorvex_Truck.h"
#include "host/frame/MarcoMetodo.h"

#include "foundation/log/FicheroLog.h"
#include "foundation/types/EKorvex.h"
#include "foundation/utils/Clock.h"
#include "platform/com/ServidorClases.h"
#include "platform/namedlock/NamedLock.h"
#include "platform/procprobe/ProgramWindowProbe.h"

#include "common/TestSupport.h"
#include "common/VentanaPrincipalGrabador.h"
#include "host/SumideroGrabador.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

// Declared by hand with C linkage, so the names match the library's exports. The linker does not
// compare parameter types for such names; a change to an export has to be repeated here.
extern "C" korvex::com::HRESULT DllGetClassObject(const korvex::com::Guid*, const korvex::com::Guid*, void**);
extern "C" korvex::com::HRESULT DllCanUnloadNow();
extern "C" korvex::com::HRESULT DllRegisterServer();
extern "C" korvex::com::HRESULT DllUnregisterServer();

using namespace korvex;
using namespace korvex::com;

namespace {

// Properties have unnamed values, so their text is the type alone; named parameters give "Key
// SmallInt&", the ampersand marking one passed by reference.
QString describirParam(const ParamInfo& p)
{
    return (p.name.isEmpty() ? QString() : p.name + QLatin1Char(' ')) + p.type + (p.byRef ? "&" : "");
}

// Turns a member into one line of the published table, such as "209 Active get () -> Boolean
// hidden", so that a difference shows up as readable text.
QString describirMiembro(const MemberInfo& m)
{
    QStringList k;
    // kinds is a set of bits, tested one by one: Font has three of them and gives
    // "get/put/putref". The fixed order of the tests keeps the text independent of how the set was
    // put together.
    if (m.kinds & DISPATCH_PROPERTYGET)
        k << "get";
    if (m.kinds & DISPATCH_PROPERTYPUT)
        k << "put";
    if (m.kinds & DISPATCH_PROPERTYPUTREF)
        k << "putref";
    if (m.kinds & DISPATCH_METHOD)
        k << "method";
    QStringList p;
    for (const auto& x : m.params)
        p << describirParam(x);
    // The DISPID goes in first and the five texts in a single call, which fills %2 to %6 in one
    // pass; a percent sign inside a name would not be taken for a place holder.
    return QStringLiteral("%1 %2 %3 (%4) -> %5%6")
        .arg(m.dispid)
        .arg(m.name, k.join("/"), p.join(", "), describirParam(m.result), m.hidden ? " hidden" : "");
}

// The HRESULT suffix separates the two groups of events: the form's own ones, 201 to 208, have
// none, and those from 209 on do.
QString describirEvento(const EventInfo& e)
{
    QStringList p;
    for (const auto& x : e.params)
        p << describirParam(x);
    return QStringLiteral("%1 %2 (%3)%4").arg(e.dispid).arg(e.name, p.join(", "), e.hresult ? " HRESULT" : "");
}

// Takes the way a host takes: class factory from the export, then an object asked for by its
// dispatch interface. The checks are EXPECT because the ASSERT macros cannot be used in a function
// that returns a value.
IControlLikePtr crearControl()
{
    void* pv = nullptr;
    const Guid clsid = libreriaKorvex_Truck().clsid;
    EXPECT_EQ(DllGetClassObject(&clsid, &IID_IClassFactory, &pv), S_OK);
    auto* fabrica = static_cast<IClassFactoryLike*>(pv);
    IControlLikePtr c;
    EXPECT_EQ(fabrica->createInstance(IID_IDispatch, &c), S_OK);
    return c;
}

// Late binding in two steps: the name gives the DISPID, and the DISPID is invoked. When the name
// is unknown its error is returned and the result variable stays untouched.
HRESULT llamar(IControlLike& c, const QString& nombre, std::vector<Variant> args, Variant* r,
               InvokeKind kind = DISPATCH_METHOD)
{
    int32_t dispid = 0;
    const HRESULT hr = c.getIDOfName(nombre, &dispid);
    if (hr != S_OK)
        return hr;
    return c.invoke(dispid, kind, args, r);
}

// Gives each test a control of its own, with configuration, log and clock set apart from the
// user's. control is what a host holds; form is the window behind it, for looking at state that
// the automation interface does not show.
class Control : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString runtime = carpeta.path() + "run";
        QDir().mkpath(runtime);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        // Moves the registration file into the scratch folder. Without it the registration tests
        // would change the real file of the user who runs them.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(carpeta.path() + "config"));
        // Log and environment are in place before the control is created, so that nothing it does
        // from the start can reach the real ones.
        establecerFicheroLog(std::make_shared<TFicheroLog>(carpeta.path()));
        control = crearControl();
        ASSERT_TRUE(control);
        // A plain pointer to the form of the control just created. It does not keep the form
        // alive, so a test that releases the control must not use it afterwards.
        form = AXKorvex_Truck();
        ASSERT_TRUE(form);
    }
    void TearDown() override
    {
        // The control goes first, while its log and its environment still exist; both are taken
        // away after it.
        control.reset();
        establecerFicheroLog(nullptr);
        qunsetenv("XDG_RUNTIME_DIR");
        qunsetenv("XDG_CONFIG_HOME");
    }
    // A missing file reads as empty text. A test that must tell the two apart asks whether the
    // file exists.
    QString log() const
    {
        QFile f(carpeta.path() + "Log Files/korvexTruck.txt");
        if (!f.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromUtf8(f.readAll());
    }
    // Tests that loop over methods call this before each one, so the text compared is the complete
    // log of that one call.
    void borrarLog() { QFile::remove(carpeta.path() + "Log Files/korvexTruck.txt"); }
    // Builds an expected log line. The time can be a constant because the fixture's manual clock
    // stands still; the line ends with CR LF as in the file.
    static QString l(const QString& texto) { return "02/01/2026 03:04:05 " + texto + "\r\n"; }

    test::TempFolder carpeta;
    ScopedClock reloj{std::make_shared<ManualClock>()};
    IControlLikePtr control;
    TAXKorvex_Truck* form = nullptr;
};

} // namespace

TEST(TypeLibrary, MembersAsPublished)
{
    // The negative DISPIDs are the standard ones of automation controls, such as -518 for Caption.
    // The gaps among the positive numbers are part of the contract as well and are tried further
    // down.
    const QStringList esperado = {
        "201 Visible get/put (Boolean) -> Boolean hidden",
        "202 AutoScroll get/put (Boolean) -> Boolean",
        "203 AutoSize get/put (Boolean) -> Boolean",
        "204 AxBorderStyle get/put (TxActiveFormBorderStyle) -> TxActiveFormBorderStyle",
        "-518 Caption get/put (BSTR) -> BSTR",
        "-501 Color get/put (OLE_COLOR) -> OLE_COLOR",
        "-512 Font get/put/putref (IFontDisp) -> IFontDisp",
        "205 KeyPreview get/put (Boolean) -> Boolean",
        "206 PixelsPerInch get/put (Integer) -> Integer",
        "207 PrintScale get/put (TxPrintScale) -> TxPrintScale",
        "208 Scaled get/put (Boolean) -> Boolean",
        "209 Active get () -> Boolean hidden",
        "210 DropTarget get/put (Boolean) -> Boolean hidden",
        "211 HelpFile get/put (BSTR) -> BSTR hidden",
        "212 ScreenSnap get/put (Boolean) -> Boolean hidden",
        "213 SnapBuffer get/put (Integer) -> Integer hidden",
        "214 DoubleBuffered get/put (Boolean) -> Boolean hidden",
        "215 AlignDisabled get () -> Boolean hidden",
        "216 VisibleDockClientCount get () -> Integer hidden",
        "-514 Enabled get/put (Boolean) -> Boolean hidden",
        "217 startKorvexTruck method (path BSTR, language Integer, nafta Integer) -> result VARIANT",
        "218 openKorvexTruck method (idBrand Integer, idModel Integer, idEngineType Integer) -> result VARIANT",
        "219 closeKorvexTruck method () -> result VARIANT",
        "220 connectionType get/put (Integer) -> Integer",
        "221 version get () -> VARIANT",
        "222 getPrintInformation method () -> result VARIANT",
        "223 MACaddress get/put (VARIANT) -> VARIANT",
        "224 testConnection method () -> result VARIANT",
        "225 activateSimulationMode method () -> result VARIANT",
        "227 getHelpContext method () -> result VARIANT",
        "228 getVCI_SN method () -> result VARIANT",
        "229 getVCI_FW method () -> result VARIANT",
        "233 select method (list Integer, item Integer) -> result VARIANT",
        "234 pressButton method (button Integer) -> result VARIANT",
        "237 versionFW get () -> VARIANT",
        "239 flagDemo get/put (Integer) -> Integer",
        "241 manageKey method (character Integer, keyCode Integer, stateMask Integer) -> result VARIANT",
        "245 getUpdateFirmwareComparision method () -> result VARIANT",
        "246 startUnits method (sequenceUnits BSTR) -> result VARIANT",
        "248 getVCI_Voltage method () -> result VARIANT",
        "249 freeVCI method () -> result VARIANT",
        "250 truckVCIbusy method () -> result VARIANT",
        "251 getVCI_MACBluetoothAddress method () -> result VARIANT",
        "252 advancedTestConnection method () -> resullt VARIANT",
        "253 voltage method () -> result VARIANT",
        "254 serialNumber method () -> result VARIANT",
        "255 firmwareVersion method () -> result VARIANT",
        "256 freeKorvexTruck method () -> result VARIANT",
    };
    QStringList real;
    for (const auto& m : libreriaKorvex_Truck().members)
        real << describirMiembro(m);
    // The comparison covers order, spelling and number of members, so a member added, moved or
    // renamed in the table needs its line here.
    EXPECT_EQ(real, esperado);
}

TEST(TypeLibrary, EventsAsPublished)
{
    // The spelling differs between events, some with On and some with on, and the numbers jump
    // from 211 to 214. Hosts connect by these names and numbers, so they are held as they stand.
    const QStringList esperado = {
        "201 OnActivate ()", "202 OnClick ()", "203 OnCreate ()", "204 OnDblClick ()", "205 OnDestroy ()",
        "206 OnDeactivate ()", "207 OnKeyPress (Key SmallInt&)", "208 OnPaint ()",
        "209 OnSystemSelected (id VARIANT&, name VARIANT&, code VARIANT&) HRESULT",
        "210 OnActualValuesSaved (actualValues VARIANT&) HRESULT",
        "211 OnErrorsMemorySaved (errorsMemory VARIANT&) HRESULT",
        "214 OnIdentSaved (identValues VARIANT&) HRESULT",
        "215 OnPleaseProcessMessages () HRESULT",
        "216 OnServicesSaved (maintenanceSchedules VARIANT&) HRESULT",
        "217 OnErrorsSystemOverviewSaved (errors VARIANT&) HRESULT",
        "218 OnUpdateFirmwareError18 () HRESULT",
        "219 OnTimeProfileStart (actualValues VARIANT&) HRESULT",
        "220 OnTimeProfileEnd () HRESULT",
        "221 onErrorsSystemScanSaved (errors VARIANT&) HRESULT",
        "222 onModelSelected (idModel VARIANT&, nameModel VARIANT&, nameBrand VARIANT&) HRESULT",
        "223 onServiceOverviewSaved (serviceOverview VARIANT&) HRESULT",
        "224 onVehicleInformationNumberSaved (vin VARIANT&) HRESULT",
        "225 onVehicleSystemScanSaved (scan VARIANT&) HRESULT",
        "226 onVehicleNaftaSelected (vehicleType VARIANT&, make VARIANT&, modelYear VARIANT&, vin VARIANT&) HRESULT",
        "227 onAdvancedRtCom (standardPath VARIANT&, advancedPath VARIANT&) HRESULT",
        "228 onErrorsEnvironmentalData (data VARIANT&) HRESULT",
    };
    QStringList real;
    for (const auto& e : libreriaKorvex_Truck().events)
        real << describirEvento(e);
    EXPECT_EQ(real, esperado);
}

TEST(TypeLibrary, IdentityOfTheLibrary)
{
    const TypeLibInfo& t = libreriaKorvex_Truck();
    EXPECT_EQ(t.name, "Korvex_Truck");
    EXPECT_EQ(t.majorVersion, 1);
    EXPECT_EQ(t.minorVersion, 0);
    EXPECT_EQ(t.lcid, 0x409u);
    EXPECT_EQ(t.progId(), "Korvex_Truck.AXKorvex_Truck");
    EXPECT_EQ(t.interfaceName, "IAXKorvex_Truck");
    EXPECT_EQ(t.eventsName, "IAXKorvex_TruckEvents");
    // The same number must come back from the registration file, where another test reads it.
    EXPECT_EQ(kMiscStatusAXKorvex_Truck, 73728u);
    // Checked with ASSERT because the next lines index the three enumerations. Looking at the last
    // value of each also pins the count, as long as numbering starts at 0 and has no gaps.
    ASSERT_EQ(t.enums.size(), 3u);
    EXPECT_EQ(t.enums[0].values.back(), std::make_pair(QString("afbRaised"), 3));
    EXPECT_EQ(t.enums[1].values.back(), std::make_pair(QString("poPrintToFit"), 2));
    EXPECT_EQ(t.enums[2].values.back(), std::make_pair(QString("mbMiddle"), 2));
    // Every identifier is distinct.
    QSet<QString> ids{t.libid.toString(), t.iid.toString(), t.eventsIid.toString(), t.clsid.toString()};
    for (const auto& e : t.enums)
        ids << e.guid.toString();
    // Four identifiers of the library and one for each of the three enumerations make 7. The set
    // folds equal ones, so a repeated identifier would give a smaller count.
    EXPECT_EQ(ids.size(), 7);
}

TEST_F(Control, ByNameAndByDispidAgree)
{
    for (const auto& m : libreriaKorvex_Truck().members) {
        int32_t dispid = 0;
        // Names are asked for in capitals because automation names are looked up without regard to
        // case.
        ASSERT_EQ(control->getIDOfName(m.name.toUpper(), &dispid), S_OK) << m.name.toStdString();
        EXPECT_EQ(dispid, m.dispid);
        // Only readable properties are invoked in this loop. Methods would act on the control, so
        // one of them is tried separately at the end.
        if (!(m.kinds & DISPATCH_PROPERTYGET))
            continue;
        Variant porNombre, porId;
        const HRESULT a = llamar(*control, m.name, {}, &porNombre, DISPATCH_PROPERTYGET);
        const HRESULT b = control->invoke(m.dispid, DISPATCH_PROPERTYGET, {}, &porId);
        EXPECT_EQ(a, b) << m.name.toStdString();
        EXPECT_EQ(porNombre, porId) << m.name.toStdString();
    }
    // A property written by name reads back by DISPID, and the typed accessor sees it.
    std::vector<Variant> args{Variant::bstr("Taller")};
    ASSERT_EQ(llamar(*control, "Caption", args, nullptr, DISPATCH_PROPERTYPUT), S_OK);
    Variant c;
    ASSERT_EQ(control->invoke(-518, DISPATCH_PROPERTYGET, {}, &c), S_OK);
    EXPECT_EQ(c, Variant::bstr("Taller"));
    QString typed;
    form->Get_Caption(&typed);
    EXPECT_EQ(typed, "Taller");
    // Methods: the same HRESULT and result both ways.
    Variant r1, r2;
    // The two calls may run in either order, which does not matter: the control has not been
    // started, so both are turned away with -2 and change nothing.
    EXPECT_EQ(llamar(*control, "closeKorvexTruck", {}, &r1), control->invoke(219, DISPATCH_METHOD, {}, &r2));
    EXPECT_EQ(r1, r2);
    // fixedCode() picks the small type by the value: -2 equals an i1 here, and elsewhere in these
    // tests a 1 becomes a ui1.
    EXPECT_EQ(r1, Variant::fixedCode(-2));
}

TEST_F(Control, UnassignedDispidsAndWrongCalls)
{
    Variant r;
    // 226 and 230 to 232 are gaps inside the table, 257 lies just past its end, and 0 and -1 are
    // values that the table does not give to any member.
    for (int32_t d : {226, 230, 231, 232, 0, 257, -1})
        EXPECT_EQ(control->invoke(d, DISPATCH_METHOD, {}, &r), DISP_E_MEMBERNOTFOUND) << d;
    int32_t d = 0;
    EXPECT_EQ(control->getIDOfName("noSuchMember", &d), DISP_E_UNKNOWNNAME);
    // A read-only property cannot be written; a method needs its arguments with their types.
    std::vector<Variant> uno{Variant::boolean(true)};
    // 209 is Active, which can only be read. Writing it is answered as if the member did not exist
    // for that kind of call.
    EXPECT_EQ(control->invoke(209, DISPATCH_PROPERTYPUT, uno, nullptr), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(control->invoke(217, DISPATCH_METHOD, uno, &r), DISP_E_BADPARAMCOUNT);
    // The number of arguments is right this time, but language wants an integer and "uno" cannot
    // be converted to one.
    std::vector<Variant> malos{Variant::bstr("/x/"), Variant::bstr("uno"), Variant::i4(0)};
    EXPECT_EQ(control->invoke(217, DISPATCH_METHOD, malos, &r), DISP_E_TYPEMISMATCH);
}

TEST_F(Control, CallsFromAnotherThreadAreRefused)
{
    // Both start as S_OK so that the expected refusals can only come from the calls made in the
    // thread.
    HRESULT hr = S_OK, hrSink = S_OK;
    std::thread t([&] {
        Variant r;
        hr = control->invoke(219, DISPATCH_METHOD, {}, &r);
        hrSink = control->eventSinkChanged(nullptr);
    });
    // The results are read after the join; reading them earlier would race with the thread that
    // writes them.
    t.join();
    EXPECT_EQ(hr, RPC_E_WRONG_THREAD);
    EXPECT_EQ(hrSink, RPC_E_WRONG_THREAD);
    // closeKorvexTruck normally logs that it starts. The empty log shows that the thread is
    // checked before the method's frame is entered.
    EXPECT_TRUE(log().isEmpty());
}

TEST_F(Control, CanUnloadCountsLiveObjectsAndLocks)
{
    EXPECT_EQ(DllCanUnloadNow(), S_FALSE);
    // A second control keeps the library in use after the first one has been released, so the
    // answer depends on a count and not on a single flag.
    IControlLikePtr segundo = crearControl();
    control.reset();
    EXPECT_EQ(DllCanUnloadNow(), S_FALSE);
    segundo.reset();
    // With no control left the library may be unloaded. The later reset in TearDown() then finds
    // an empty pointer and does nothing.
    EXPECT_EQ(DllCanUnloadNow(), S_OK);
    void* pv = nullptr;
    const Guid clsid = libreriaKorvex_Truck().clsid;
    ASSERT_EQ(DllGetClassObject(&clsid, &IID_IClassFactory, &pv), S_OK);
    auto* fabrica = static_cast<IClassFactoryLike*>(pv);
    // A lock taken on the factory holds the library by itself, although no object is alive at this
    // point.
    fabrica->lockServer(true);
    EXPECT_EQ(DllCanUnloadNow(), S_FALSE);
    fabrica->lockServer(false);
    EXPECT_EQ(DllCanUnloadNow(), S_OK);
    // Another class or interface is not served.
    const Guid otro{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    EXPECT_EQ(DllGetClassObject(&otro, &IID_IClassFactory, &pv), CLASS_E_CLASSNOTAVAILABLE);
    // The class is the right one and the interface is not, which has an error code different from
    // that of an unknown class.
    EXPECT_EQ(DllGetClassObject(&clsid, &otro, &pv), E_NOINTERFACE);
    IControlLikePtr c;
    EXPECT_EQ(fabrica->createInstance(otro, &c), E_NOINTERFACE);
    EXPECT_FALSE(c);
}

TEST_F(Control, RegisterThenUnregisterLeavesTheFileAsBefore)
{
    const QString fichero = ServidorClases::ficheroRegistro();
    // The path follows XDG_CONFIG_HOME as the fixture set it, which proves that the registration
    // stays inside the scratch folder.
    EXPECT_EQ(fichero, carpeta.path() + "config/korvex/registry.ini");
    // No file before: none after.
    ASSERT_EQ(DllRegisterServer(), S_OK);
    ClaseRegistrada clase;
    QString error;
    ASSERT_TRUE(resolverProgId("Korvex_Truck.AXKorvex_Truck", &clase, &error)) << error.toStdString();
    EXPECT_EQ(clase.clsid, libreriaKorvex_Truck().clsid);
    EXPECT_TRUE(QDir::isAbsolutePath(clase.libraryPath));
    EXPECT_EQ(clase.threadingModel, "Apartment");
    EXPECT_EQ(clase.miscStatus, 73728u);
    ASSERT_EQ(DllUnregisterServer(), S_OK);
    // Removing the only entries must remove the file as well, instead of leaving an empty one
    // behind.
    EXPECT_FALSE(QFile::exists(fichero));
    EXPECT_FALSE(resolverProgId("Korvex_Truck.AXKorvex_Truck", nullptr, &error));

    // A file with another server's entries: byte for byte as before, even after registering twice.
    const QByteArray antes = "; servers of this user\n[CLSID/{11111111-2222-3333-4444-555555555555}]\n"
                             "InprocServer=/opt/other/libother.so\n\n[ProgID/Other.Control]\n"
                             "CLSID={11111111-2222-3333-4444-555555555555}\n";
    QDir().mkpath(carpeta.path() + "config/korvex");
    {
        QFile f(fichero);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(antes);
    }
    ASSERT_EQ(DllRegisterServer(), S_OK);
    // Registering again has to replace the entries. If it appended a second copy, the single
    // unregistration below would leave one of them behind.
    ASSERT_EQ(DllRegisterServer(), S_OK);
    ASSERT_TRUE(resolverProgId("Korvex_Truck.AXKorvex_Truck", &clase, &error));
    ASSERT_EQ(DllUnregisterServer(), S_OK);
    QFile f(fichero);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The comment line, the blank line and the order of the other server's entries must survive,
    // so the file cannot simply be parsed and written out anew.
    EXPECT_EQ(f.readAll(), antes);
}

TEST_F(Control, TheRegistrationIsTheUsersAloneAndWhatOthersCouldChangeIsNeverLoaded)
{
    const QString fichero = ServidorClases::ficheroRegistro();
    const QString carpetaReg = QFileInfo(fichero).absolutePath();
    ASSERT_EQ(DllRegisterServer(), S_OK);
    // Gives the permission bits alone. If the file cannot be examined the answer is 0xFFFF, which
    // lies above the largest possible mode 07777 and so matches no expected value.
    const auto modo = [](const QString& r) {
        struct stat st {};
        return ::stat(QFile::encodeName(r).constData(), &st) == 0 ? st.st_mode & 07777 : 0xFFFFu;
    };
    EXPECT_EQ(modo(carpetaReg), 0700u);
    EXPECT_EQ(modo(fichero), 0600u);
    ClaseRegistrada clase;
    QString error;
    ASSERT_TRUE(resolverProgId("Korvex_Truck.AXKorvex_Truck", &clase, &error)) << error.toStdString();
    const QString biblioteca = clase.libraryPath;
    QFile f(fichero);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The good text is kept once, and nombrar() starts from it, so a library named by one case
    // does not carry over into the next.
    const QByteArray registrado = f.readAll();
    f.close();
    // A library in a scratch folder, named by the registration in place of the real one.
    const QString copia = carpeta.path() + "lib/libKorvex_Truck.so";
    QDir().mkpath(carpeta.path() + "lib");
    // The cases change permissions, which must not happen to the library that this very test is
    // running from.
    ASSERT_TRUE(QFile::copy(biblioteca, copia));
    // Puts another library path into the registration. Truncating an existing file keeps its mode,
    // so the file itself stays private and the case is refused for the library alone.
    const auto nombrar = [&](const QString& lib) {
        QFile g(fichero);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly | QIODevice::Truncate));
        g.write(QByteArray(registrado).replace(QFile::encodeName(biblioteca), QFile::encodeName(lib)));
    };
    const auto chmod = [](const QString& r, mode_t m) { return ::chmod(QFile::encodeName(r).constData(), m) == 0; };
    // One way of spoiling the registration, with the exact message expected for it.
    struct Caso {
        const char* nombre;
        std::function<bool()> preparar; // false: this user cannot make the case
        QString error;
    };
    const QString uid = QString::number(::geteuid());
    // The cases spoil one link of the chain each: the file, its folder, its owner, the library,
    // the library's folder and the form of the path. The first three say "not used", since the
    // registration is already refused before a library comes into question.
    const std::vector<Caso> casos = {
        {"registration file writable by others", [&] { return chmod(fichero, 0666); },
         "the registration file " + fichero + " is writable by others (mode 0666); not used"},
        {"registration folder writable by others", [&] { return chmod(carpetaReg, 0777); },
         "the registration folder " + carpetaReg + " is writable by others (mode 0777); not used"},
        {"registration file of another user",
         [&] { return ::geteuid() == 0 && ::chown(QFile::encodeName(fichero).constData(), 65534, 65534) == 0; },
         "the registration file " + fichero + " belongs to user 65534, not to this user (" + uid + "); not used"},
        {"library writable by others", [&] { nombrar(copia); return chmod(copia, 0666); },
         "the library " + copia + " is writable by others (mode 0666); not loaded"},
        {"library folder writable by others", [&] { nombrar(copia); return chmod(carpeta.path() + "lib", 0777); },
         "the library folder " + carpeta.path() + "lib is writable by others (mode 0777); not loaded"},
        {"library path not absolute", [&] { nombrar("lib/libKorvex_Truck.so"); return true; },
         "class " + libreriaKorvex_Truck().clsid.toString() + " names no absolute library path"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The case before may have opened any of these to others. Permissions are put right first,
        // and registering again then names the real library in place of the copy.
        ASSERT_TRUE(chmod(carpeta.path() + "lib", 0755) && chmod(copia, 0755) && chmod(carpetaReg, 0700));
        ASSERT_EQ(DllRegisterServer(), S_OK);
        // A case this user cannot make (another user's file, for anyone but the superuser) is left out.
        if (!c.preparar())
            continue;
        // Cleared so that a message left by an earlier case cannot pass for this one's.
        error.clear();
        EXPECT_FALSE(resolverProgId("Korvex_Truck.AXKorvex_Truck", &clase, &error));
        EXPECT_EQ(error.toStdString(), c.error.toStdString());
        ::chown(QFile::encodeName(fichero).constData(), ::geteuid(), ::getegid());
        // The next round resets the folders and the library but not this file, so its mode is
        // restored here.
        chmod(fichero, 0600);
    }
    ASSERT_TRUE(chmod(carpetaReg, 0700));
    ASSERT_EQ(DllUnregisterServer(), S_OK);
}

TEST_F(Control, BeforeStartTheStartGuardAnswersMinusTwoWithItsThreeLines)
{
    // These methods share the start guard and write a call line, so one expected text fits them
    // all; just the name in it changes.
    for (const char* metodo : {"closeKorvexTruck", "freeVCI", "getPrintInformation", "getHelpContext",
                               "testConnection", "getVCI_Voltage", "getVCI_MACBluetoothAddress", "startUnits"}) {
        SCOPED_TRACE(metodo);
        borrarLog();
        Variant r;
        std::vector<Variant> args;
        // startUnits is the one in this list that takes an argument; called without it, the
        // dispatch would refuse the call before the guard is reached.
        if (QLatin1String(metodo) == QLatin1String("startUnits"))
            args.push_back(Variant::bstr("0000"));
        // The refusal is no automation error: the call succeeds and the code -2 travels in the
        // result.
        ASSERT_EQ(llamar(*control, metodo, args, &r), S_OK);
        EXPECT_EQ(r, Variant::i1(-2));
        const QString n = metodo;
        EXPECT_EQ(log(), l("INFO --> " + n + ": function starts") +
                             l("INFO --> " + n + ": startKorvexTruck function has not been called previously") +
                             l("RESULT --> " + n + ": -2") + "\r\n\r\n");
    }
    // Without a call line or a not-started line of its own: the result line alone.
    borrarLog();
    Variant r;
    ASSERT_EQ(llamar(*control, "getUpdateFirmwareComparision", {}, &r), S_OK);
    EXPECT_EQ(r, Variant::i1(-2));
    EXPECT_EQ(log(), l("RESULT --> getVCI_FW_Comparision: -2") + "\r\n\r\n");
    // Calls that were turned away must not count as a start.
    EXPECT_EQ(form->checkStart(), 0);
}

TEST_F(Control, FirmwareToolRunningGivesMinusTenAndNoLog)
{
    // The probe looks at every process of the machine: a stand-in named like the tool itself would turn
    // away the controls of every other test running on the machine meanwhile. The guard asks the same
    // probe about a stand-in whose name is this run's own.
    const QString nombre = QStringLiteral("doridudezizo-%1.exe").arg(::getpid());
    // The real name is held here because the guard's question is replaced below and would not
    // notice a change of it.
    EXPECT_STREQ(TMarcoMetodo::kHerramientaFirmware, "doridudezizo.exe");
    EXPECT_FALSE(platform::ProgramWindowProbe::exists(nombre));
    // The name is captured by value because the function is stored in the control's state and
    // called later.
    form->estadoMarco().herramientaFirmware = [nombre] { return platform::ProgramWindowProbe::exists(nombre); };
    const QString herramienta = carpeta.path() + nombre;
    // Any program that stays alive will do: the probe goes by the name of the executable, so a
    // copy of sleep under the wanted name is enough.
    ASSERT_TRUE(QFile::copy("/bin/sleep", herramienta));
    QFile::setPermissions(herramienta, QFileDevice::ExeOwner | QFileDevice::ReadOwner);
    QProcess proceso;
    proceso.start(herramienta, {"300"});
    ASSERT_TRUE(proceso.waitForStarted());
    // Marks the control as started so that the start guard lets the calls pass and the -10 comes
    // from the firmware guard.
    form->estadoMarco().checkStart = 1;
    for (const char* metodo : {"openKorvexTruck", "testConnection", "advancedTestConnection", "getVCI_SN",
                               "getVCI_FW", "getVCI_Voltage", "getVCI_MACBluetoothAddress", "startUnits"}) {
        SCOPED_TRACE(metodo);
        int32_t dispid = 0;
        ASSERT_EQ(control->getIDOfName(metodo, &dispid), S_OK);
        std::vector<Variant> args;
        // The arguments are made from the type library's own description, an empty text or a 0 as
        // the type asks, so the checks on number and type are met and the guard is reached.
        for (const auto& p : libreriaKorvex_Truck().member(dispid)->params)
            args.push_back(p.vt == VT_BSTR ? Variant::bstr("") : Variant::i4(0));
        Variant r;
        ASSERT_EQ(control->invoke(dispid, DISPATCH_METHOD, args, &r), S_OK);
        EXPECT_EQ(r, Variant::i1(-10));
    }
    // Most of these rows write a call line, yet not even the file may exist: this refusal leaves
    // no trace in the log.
    EXPECT_FALSE(QFile::exists(carpeta.path() + "Log Files/korvexTruck.txt"));
    proceso.kill();
    // The probe must not find the process any more, so its end is waited for and not just
    // requested.
    proceso.waitForFinished();
    // Gone again: the guard lets the call through.
    Variant r;
    ASSERT_EQ(llamar(*control, "startUnits", {Variant::bstr("")}, &r), S_OK);
    // Whatever the method answers now is left open; what counts is that it is no longer the
    // firmware guard's code.
    EXPECT_NE(r, Variant::i1(-10));
}

namespace {

// Writes a row of the frame table as text: method, name in the log, name in the result line, steps
// and exception policy. The steps appear in a fixed order, and "guards without lines" marks a row
// whose refusals are not explained in the log.
QString pasos(const TFilaMarco& f)
{
    QStringList s;
    if (f.lineaLlamada)
        s << "call";
    if (f.fw)
        s << "fw";
    if (f.start)
        s << "start";
    if (f.open)
        s << "open";
    if (f.mutex)
        s << "mutex";
    if (f.consultaVCI)
        s << "vci";
    if (f.lineaResultado)
        s << "result";
    if (!f.lineasGuardas)
        s << "guards without lines";
    // Indexed by the numeric value of the policy, so the texts must stand in the order in which
    // the enumeration declares them.
    static const char* politicas[] = {"catches", "catches without error line", "catches without log", "platform"};
    return QStringLiteral("%1 | %2 | %3 | %4 | %5")
        .arg(f.metodo, f.nombreLog, f.nombreResultado, s.join(","),
             QLatin1String(politicas[static_cast<int>(f.excepciones)]));
}

} // namespace

TEST(MethodFrame, RowsAsPublished)
{
    // The names can differ within a row: getUpdateFirmwareComparision logs as
    // getVCI_FW_Comparision, and advancedTestConnection starts its result line with a capital.
    // Rows with empty names write nothing to the log.
    const QStringList esperado = {
        "startKorvexTruck | startKorvexTruck | startKorvexTruck |  | catches",
        "openKorvexTruck | openKorvexTruck | openKorvexTruck | fw,result | catches",
        "closeKorvexTruck | closeKorvexTruck | closeKorvexTruck | call,start,result | catches",
        "freeVCI | freeVCI | freeVCI | call,start,result | catches",
        "freeKorvexTruck | freeKorvexTruck | freeKorvexTruck |  | catches without error line",
        "truckVCIbusy | truckVCIbusy | truckVCIbusy | result | platform",
        "getPrintInformation | getPrintInformation | getPrintInformation | call,start,open,result | catches",
        "getHelpContext | getHelpContext | getHelpContext | call,start,result | catches without error line",
        "testConnection | testConnection | testConnection | call,fw,start,mutex,vci,result | catches",
        "advancedTestConnection | advancedTestConnection | AdvancedTestConnection | call,fw,vci,result | platform",
        "getVCI_SN | getVCI_SN | getVCI_SN | call,fw,vci,result | platform",
        "getVCI_FW | getVCI_FW | getVCI_FW | call,fw,vci,result | platform",
        "getVCI_Voltage | getVCI_Voltage | getVCI_Voltage | call,fw,start,mutex,vci,result | platform",
        "getVCI_MACBluetoothAddress | getVCI_MACBluetoothAddress | getVCI_MACBluetoothAddress | "
        "call,fw,start,mutex,vci,result | platform",
        "getUpdateFirmwareComparision | getVCI_FW_Comparision | getVCI_FW_Comparision | "
        "start,mutex,vci,result,guards without lines | "
        "catches without error line",
        "startUnits | startUnits | startUnits | call,fw,start,result | catches",
        "Get_connectionType | Get_connectionType | Get_connectionType | result | platform",
        "Set_connectionType | Set_connectionType | Set_connectionType | result | platform",
        "Get_MACaddress | Get_MACaddress | Get_MACaddress | result | platform",
        "Set_MACaddress | Set_MACaddress | Set_MACaddress | result | platform",
        "Get_version | Get_version | Get_version | result | platform",
        "Get_versionFW | Get_versionFW | Get_versionFW | result | platform",
        "Get_flagDemo | Get_flagDemo | Get_flagDemo | result | platform",
        "Set_flagDemo | Set_flagDemo | Set_flagDemo | result | platform",
        "activateSimulationMode |  |  |  | platform",
        "firmwareVersion |  |  |  | platform",
        "serialNumber |  |  |  | platform",
        "voltage |  |  |  | platform",
        "select |  |  |  | catches without log",
        "pressButton |  |  |  | catches without log",
        "manageKey |  |  |  | catches without log",
    };
    QStringList real;
    for (const auto& f : tablaMarcos())
        real << pasos(f);
    EXPECT_EQ(real, esperado);
}

TEST_F(Control, AnExceptionEndsEachMethodAsItsPolicySays)
{
    TEstadoMarco& e = form->estadoMarco();
    // Started, visible and without the firmware tool running: the guards let each row through, so
    // the exception thrown below is what ends the method.
    e.checkStart = 1;
    e.checkVisible = true;
    e.herramientaFirmware = [] { return false; };
    for (const auto& f : tablaMarcos()) {
        SCOPED_TRACE(f.metodo.toStdString());
        borrarLog();
        // Filled beforehand to show that the frame overwrites an old result, also when it ends
        // with an error.
        Variant r = Variant::bstr("previous");
        TMarcoMetodo m(f, e, &r);
        bool oculto = false;
        const HRESULT hr = m.ejecutar([&](TMarcoMetodo&) {
            // The flag is read inside the work because it is set just while a query to the VCI
            // runs. Afterwards it must be off again and the named lock free, although the work
            // threw.
            oculto = e.ocultarError;
            throw EKorvex("the work failed");
        });
        EXPECT_EQ(oculto, f.consultaVCI);
        EXPECT_FALSE(e.ocultarError);
        EXPECT_FALSE(platform::NamedLock::isHeld(TMarcoMetodo::kNombreMutex));
        const QString llamada = f.lineaLlamada ? l("INFO --> " + f.nombreLog + ": function starts") : QString();
        switch (f.excepciones) {
        case TPoliticaExcepcion::Captura:
            EXPECT_EQ(hr, S_OK);
            EXPECT_EQ(r, Variant::i1(-1));
            // The error line takes the place of the result line: a row that has a result step
            // writes none after an exception.
            EXPECT_EQ(log(), llamada + l("ERROR --> " + f.nombreLog + ": -1. EKorvex. the work failed") + "\r\n\r\n");
            break;
        case TPoliticaExcepcion::CapturaSinLinea:
            EXPECT_EQ(hr, S_OK);
            EXPECT_EQ(r, Variant::i1(-1));
            // The closing blank lines belong to a log entry. freeKorvexTruck has no call line and
            // leaves the log empty; getHelpContext leaves its call line followed by the blank
            // lines.
            EXPECT_EQ(log(), llamada.isEmpty() ? QString() : llamada + "\r\n\r\n");
            break;
        case TPoliticaExcepcion::CapturaSinLog:
            EXPECT_EQ(hr, S_OK);
            // Some rows give -1 as a 32-bit integer and others as the small type. A host can see
            // the difference, so the row states which one applies.
            EXPECT_EQ(r, f.menosUnoCalculado ? Variant::i4(-1) : Variant::i1(-1));
            EXPECT_EQ(log(), QString());
            break;
        case TPoliticaExcepcion::Plataforma:
            EXPECT_EQ(hr, E_UNEXPECTED);
            EXPECT_EQ(r, Variant());
            // Rows such as getVCI_SN have a call line, and still nothing is logged: under this
            // policy the lines of a failed call are dropped.
            EXPECT_EQ(log(), QString());
            break;
        }
    }
}

TEST_F(Control, FrameGuardsAndResultTypes)
{
    TEstadoMarco& e = form->estadoMarco();
    e.checkStart = -3; // started with a fallback language counts as started
    e.herramientaFirmware = [] { return false; };
    // trabajo is what the work would answer and esperado is what the host gets. They differ when a
    // guard ends the call first, as with -3 for a hidden window and -11 for a lock held elsewhere.
    struct Caso {
        const char* metodo;
        bool visible;
        bool mutexAjeno;
        Variant trabajo;
        Variant esperado;
        QStringList lineas;
    } casos[] = {
        {"getPrintInformation", false, false, Variant::fixedCode(1), Variant::i1(-3),
         {"INFO --> getPrintInformation: function starts",
          "INFO --> getPrintInformation: it is not possible to print in this frame.",
          "RESULT --> getPrintInformation: -3"}},
        {"getPrintInformation", true, false, Variant::fixedCode(1), Variant::ui1(1),
         {"INFO --> getPrintInformation: function starts", "RESULT --> getPrintInformation: 1"}},
        {"testConnection", false, true, Variant::fixedCode(1), Variant::i1(-11),
         {"INFO --> testConnection: function starts",
          "INFO --> testConnection: this function can be called because Fleetwide mutex is busy.",
          "RESULT --> testConnection: -11"}},
        {"getVCI_SN", false, false, Variant::bstr("ABC123"), Variant::bstr("ABC123"),
         {"INFO --> getVCI_SN: function starts", "RESULT --> getVCI_SN: ABC123"}},
        {"advancedTestConnection", false, false, Variant::i4(-33), Variant::i4(-33),
         {"INFO --> advancedTestConnection: function starts", "RESULT --> AdvancedTestConnection: -33"}},
        {"Set_flagDemo", false, false, Variant::i4(1), Variant::i4(1), {"RESULT --> Set_flagDemo: 1"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.metodo);
        borrarLog();
        e.checkVisible = c.visible;
        // A second lock object under the same name stands for another program. It is created anew
        // in each round and releases the lock when the round ends.
        platform::NamedLock ajeno(TMarcoMetodo::kNombreMutex);
        if (c.mutexAjeno) {
            ASSERT_TRUE(ajeno.tryLock());
        }
        Variant r;
        // Stays false when a guard keeps the work from running, which is what the check after the
        // call expects when the lock belongs to someone else.
        bool mutexDuranteTrabajo = false;
        TMarcoMetodo m(filaMarco(c.metodo), e, &r);
        ASSERT_EQ(m.ejecutar([&](TMarcoMetodo& mm) {
            mutexDuranteTrabajo = e.mutexVCI->locked();
            mm.resultado() = c.trabajo;
        }), S_OK);
        // The frame passes the work's answer on with its type: 1 arrives as ui1, -33 as i4 and the
        // serial number as text.
        EXPECT_EQ(r, c.esperado);
        EXPECT_EQ(mutexDuranteTrabajo, filaMarco(c.metodo).mutex && !c.mutexAjeno);
        QString esperado;
        for (const auto& x : c.lineas)
            esperado += l(x);
        EXPECT_EQ(log(), esperado + "\r\n\r\n");
    }
    EXPECT_FALSE(e.mutexVCI->locked());
}

TEST_F(Control, SimulationModeAnswersEmptyWithoutLog)
{
    // Starts with a value so that the empty result must have been written by the call and is not
    // just the untouched default.
    Variant r = Variant::i4(7);
    ASSERT_EQ(llamar(*control, "activateSimulationMode", {}, &r), S_OK);
    EXPECT_EQ(r, Variant());
    EXPECT_TRUE(log().isEmpty());
}

TEST_F(Control, StandardPropertiesTravelAsTheirVariantTypes)
{
    Variant v;
    ASSERT_EQ(control->invoke(201, DISPATCH_PROPERTYGET, {}, &v), S_OK);
    EXPECT_EQ(v, Variant::boolean(false)); // a created form is hidden until the host shows it
    std::vector<Variant> verdadero{Variant::i2(5)}; // any non-zero value is true
    ASSERT_EQ(control->invoke(205, DISPATCH_PROPERTYPUT, verdadero, nullptr), S_OK);
    ASSERT_EQ(control->invoke(205, DISPATCH_PROPERTYGET, {}, &v), S_OK);
    EXPECT_EQ(v, Variant::boolean(true));
    // True is -1 in a VARIANT, with all bits set. A host that compares with 1 would go wrong, so
    // the number itself is checked.
    EXPECT_EQ(v.toInt64(), -1);
    // OLE_COLOR: plain colours as 0x00BBGGRR, system colours 0x800000nn (the form holds 0xFF0000nn).
    ASSERT_EQ(control->invoke(-501, DISPATCH_PROPERTYGET, {}, &v), S_OK);
    // A system colour, index 0x0F. The value read is the automation form of it, not the one the
    // form keeps.
    EXPECT_EQ(v, Variant::ui4(0x8000000Fu));
    std::vector<Variant> rojo{Variant::ui4(0x000000FFu)};
    ASSERT_EQ(control->invoke(-501, DISPATCH_PROPERTYPUT, rojo, nullptr), S_OK);
    EXPECT_EQ(form->colorForm(), 0x000000FFu);
    // The red part sits in the lowest byte, so 0x000000FF is pure red and not blue.
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(255, 0, 0));
    std::vector<Variant> sistema{Variant::ui4(0x80000005u)};
    ASSERT_EQ(control->invoke(-501, DISPATCH_PROPERTYPUT, sistema, nullptr), S_OK);
    // Only the top byte is changed on the way in: 0x80000005 is kept as 0xFF000005, with index 5
    // untouched.
    EXPECT_EQ(form->colorForm(), 0xFF000005u);
}

TEST_F(Control, FontIsCopiedByPutAndPutref)
{
    auto host = std::make_shared<FontDisp>();
    host->name = "Liberation Sans";
    host->size = 14;
    host->bold = true;
    // Setting by reference usually means that the object itself is kept. Here both kinds must
    // copy, so the same steps run for each.
    for (InvokeKind k : {DISPATCH_PROPERTYPUT, DISPATCH_PROPERTYPUTREF}) {
        std::vector<Variant> arg{Variant::font(host)};
        ASSERT_EQ(control->invoke(-512, k, arg, nullptr), S_OK);
        host->size = 30; // a later change of the host's object does not reach the form
        Variant v;
        ASSERT_EQ(control->invoke(-512, DISPATCH_PROPERTYGET, {}, &v), S_OK);
        ASSERT_TRUE(v.toFont());
        EXPECT_EQ(v.toFont()->size, 14);
        EXPECT_TRUE(v.toFont()->bold);
        EXPECT_EQ(form->font().pointSizeF(), 14);
        // Back to the first size, since the second round sets the font from this same object and
        // expects 14 again.
        host->size = 14;
    }
}

TEST_F(Control, FormEventsReachTheSinkAndNeedNoStart)
{
    // Without a sink nothing fails.
    QApplication::sendEvent(form, new QEvent(QEvent::WindowActivate));
    QTest::mouseClick(form, Qt::LeftButton);
    auto sumidero = std::make_shared<test::SumideroGrabadorHost>();
    // Connecting the sink is what delivers OnCreate, which is why it heads the expected list
    // although the form was created earlier.
    ASSERT_EQ(control->eventSinkChanged(sumidero), S_OK);
    // Gives the form a size that contains the point (10, 10) used for the clicks.
    form->resize(200, 100);
    QEvent activar(QEvent::WindowActivate), desactivar(QEvent::WindowDeactivate);
    QApplication::sendEvent(form, &activar);
    QTest::mouseClick(form, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseDClick(form, Qt::LeftButton, {}, QPoint(10, 10));
    QApplication::sendEvent(form, &desactivar);
    // Sent directly, so the paint event arrives without the window having to be shown.
    QPaintEvent pintar(QRect(0, 0, 10, 10));
    QApplication::sendEvent(form, &pintar);
    // The double click's own press and release make no click of their own.
    const QStringList esperado = {"203 OnCreate()",  "201 OnActivate()",   "202 OnClick()",
                                  "204 OnDblClick()", "206 OnDeactivate()", "208 OnPaint()"};
    EXPECT_EQ(sumidero->eventos, esperado);
    // Events work on a control that was never started, and they do not start it either.
    EXPECT_EQ(form->checkStart(), 0);

    // Disconnected: no more events; connected again: OnCreate is not repeated.
    ASSERT_EQ(control->eventSinkChanged(nullptr), S_OK);
    sumidero->eventos.clear();
    QApplication::sendEvent(form, &activar);
    EXPECT_TRUE(sumidero->eventos.isEmpty());
    ASSERT_EQ(control->eventSinkChanged(sumidero), S_OK);
    EXPECT_TRUE(sumidero->eventos.isEmpty());
    // Releasing the last reference destroys the form while the sink is still connected, so
    // OnDestroy can reach the host.
    control.reset();
    EXPECT_EQ(sumidero->eventos, QStringList{"205 OnDestroy()"});
}

TEST_F(Control, TheHostMayChangeOrSuppressAPressedKey)
{
    auto sumidero = std::make_shared<test::SumideroGrabadorHost>();
    // Plays a host that answers by writing into the argument: 'a' becomes 'b', 'x' becomes 0,
    // which means no key, and other keys are left alone.
    sumidero->respuesta = [](int32_t dispid, std::span<Variant> args) {
        if (dispid == 207 && args[0] == Variant::i2('a'))
            args[0] = Variant::i2('b');
        else if (dispid == 207 && args[0] == Variant::i2('x'))
            args[0] = Variant::i2(0);
    };
    ASSERT_EQ(control->eventSinkChanged(sumidero), S_OK);
    auto* edit = new QLineEdit(form);
    std::vector<Variant> si{Variant::boolean(true)};
    // With KeyPreview on, the form sees keys meant for the edit field before the field does; the
    // event depends on it.
    ASSERT_EQ(control->invoke(205, DISPATCH_PROPERTYPUT, si, nullptr), S_OK); // KeyPreview
    sumidero->eventos.clear();
    QTest::keyClicks(edit, "axc");
    // From "axc" the a arrives as b, the x is swallowed and the c passes unchanged.
    EXPECT_EQ(edit->text(), "bc");
    // The sink notes the keys as they came, 97, 120 and 99, before its answer changes them.
    EXPECT_EQ(sumidero->eventos, (QStringList{"207 OnKeyPress(VT_I2 97)", "207 OnKeyPress(VT_I2 120)",
                                              "207 OnKeyPress(VT_I2 99)"}));
}

TEST(EventSink, ArgumentsAreByReference)
{
    auto sumidero = std::make_shared<test::SumideroGrabadorHost>();
    // Changes the second argument alone, so the test can show that this one travels back to the
    // caller's variable and the number keeps its value.
    sumidero->respuesta = [](int32_t, std::span<Variant> args) { args[1] = Variant::bstr("changed by the host"); };
    TEventosDespacho eventos(sumidero);
    Variant id = Variant::i4(12), nombre = Variant::bstr("Model"), marca = Variant::bstr("Make");
    EXPECT_EQ(eventos.onModelSelected(id, nombre, marca), S_OK);
    EXPECT_EQ(sumidero->eventos,
              QStringList{"222 onModelSelected(VT_I4 12, VT_BSTR \"Model\", VT_BSTR \"Make\")"});
    EXPECT_EQ(nombre, Variant::bstr("changed by the host"));
    EXPECT_EQ(id, Variant::i4(12));
    // No sink: nothing happens.
    TEventosDespacho sinSumidero(nullptr);
    EXPECT_EQ(sinSumidero.OnPleaseProcessMessages(), S_OK);
}

TEST(MainWindowServices, ButtonNamesAndTheRecordingStandIn)
{
    // The names are compared as text because the recorder builds its entries from them, as with
    // "RoundButton_Store.Click()" below.
    EXPECT_STREQ(nombreBotonVentana(TBotonVentana::RoundButton_Back), "RoundButton_Back");
    EXPECT_STREQ(nombreBotonVentana(TBotonVentana::RoundButton_Info), "RoundButton_Info");
    EXPECT_STREQ(nombreBotonVentana(TBotonVentana::RoundButton_CancelarMarcaVal), "RoundButton_CancelarMarcaVal");
    EXPECT_STREQ(nombreBotonVentana(TBotonVentana::RoundButton_MenuInfoAdicional), "RoundButton_MenuInfoAdicional");
    auto v = std::make_shared<test::VentanaPrincipalGrabador>();
    // The window is held globally; it is taken out again at the end so that later tests do not
    // find this recorder.
    establecerVentanaPrincipal(v);
    ASSERT_EQ(ventanaPrincipal(), v);
    ventanaPrincipal()->cambiarFrame(DIAGNOSIS);
    ventanaPrincipal()->pulsarBoton(TBotonVentana::RoundButton_Store);
    EXPECT_EQ(ventanaPrincipal()->getFrameActual(), DIAGNOSIS);
    // The frame is recorded by its number, 15 for DIAGNOSIS, so a shift in that enumeration would
    // show here.
    EXPECT_EQ(v->llamadas, (QStringList{"cambiarFrame(15)", "RoundButton_Store.Click()"}));
    establecerVentanaPrincipal(nullptr);
    EXPECT_FALSE(ventanaPrincipal());
}
