// A session of the control as a host runs it: the start-up on the demo installation through the
// automation method (its log block, the objects it creates and their order), the openings, closing and
// freeing, the VCI-sharing lock held by another process, the trace housekeeping and the adapter's
// selection and settings.
#include "host/Unit_AXKorvex_Truck.h"
#include "host/adapter/AdaptadorActiveX.h"
#include "host/com/ServidorKorvex_Truck.h"
#include "host/startup/InicioSesion.h"
#include "host/startup/LimpiezaTrazas.h"
#include "host/print/Unit_GestionImpresion.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "catalogue/vin/Gestion_VINDecoder.h"
#include "communication/facade/FComunicacion.h"
#include "foundation/cipher/Unit_Encriptacion.h"
#include "foundation/database/DataModule_BD.h"
#include "foundation/settings/GestionCFG.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/DenominacionComercial.h"
#include "foundation/types/TipoServicio.h"
#include "techinfo/data/Componente.h"
#include "techinfo/data/EsquemaElectrico.h"
#include "techinfo/data/TipoDatoTecnico.h"
#include "foundation/types/Modelo.h"
#include "foundation/types/TipoSistema.h"
#include "foundation/utils/Clock.h"
#include "platform/com/ServidorClases.h"
#include "techinfo/data/LineaAyuda.h"
#include "techinfo/services/GestionAyuda.h"
#include "platform/namedlock/NamedLock.h"
#include "reports/services/InformeGrafica.h"

#include "common/ControlHost.h"
#include "common/InstalacionPrueba.h"
#include "common/TestSupport.h"
#include "common/FramesHostGrabador.h"
#include "common/ServiciosInfoTecnicaGrabadores.h"
#include "common/VentanaPrincipalGrabador.h"
#include "host/SumideroGrabador.h"

#include <QBuffer>
#include <QDeadlineTimer>
#include <QImage>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include <utime.h>

using namespace korvex;
using namespace korvex::com;

namespace {

// Prefix of the informational lines that startKorvexTruck logs. inicio(), final() and the tests
// build their expected lines from it, while the ATTENTION, ERROR and RESULT lines are spelled out
// where they are needed.
const QString kI = QStringLiteral("INFO --> startKorvexTruck: ");

using test::nuevoControl;

// Calls a member the way an automation host does, by looking up its id from the name and then
// invoking the id. It hands back the HRESULT instead of checking it, so a test can also expect a
// refused call such as E_UNEXPECTED after freeKorvexTruck. Property reads and writes pass their
// own kind.
HRESULT llamarSesion(IControlLike& c, const QString& nombre, std::vector<Variant> args, Variant* r,
               InvokeKind kind = DISPATCH_METHOD)
{
    int32_t dispid = 0;
    const HRESULT hr = c.getIDOfName(nombre, &dispid);
    // An unknown name ends here, because the id would still be 0 and the invoke could reach some
    // unrelated member.
    if (hr != S_OK)
        return hr;
    return c.invoke(dispid, kind, args, r);
}

// A sparse file of `kb` kilobytes last written `dias` days before `ahora`.
void traza(const QString& ruta, int64_t kb, int dias, const QDateTime& ahora)
{
    // The ASSERT macros return only from this helper, not from the test that called it. Callers
    // therefore wrap the call in ASSERT_NO_FATAL_FAILURE, or they would carry on without the file.
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Resizing sets the length without writing data, so sizes such as 90000 KB stay cheap to
    // create.
    ASSERT_TRUE(f.resize(kb * 1024));
    // Closed before the time is set, so that no late flush through this handle can touch the
    // modification time again.
    f.close();
    // The extra minute puts the age clearly past the whole number of days. With dias 1 the file is
    // one day and one minute old, and with dias 0 it is one minute old and still in the past.
    const qint64 t = ahora.addDays(-dias).addSecs(-60).toSecsSinceEpoch();
    utimbuf u{static_cast<time_t>(t), static_cast<time_t>(t)};
    ASSERT_EQ(::utime(QFile::encodeName(ruta).constData(), &u), 0);
}

// The demo installation with trade names of the generic pseudo-models outside the generic type: two in
// model 690, one more of the same system in model 689 and one of another system in model 709.
const QString& instalacionGenerica()
{
    // Built on the first call and shared by the later ones in the same program. Tests must copy it
    // and start the control on the copy, since a start writes logs and settings into its
    // installation.
    static std::unique_ptr<test::TempFolder> carpeta; // removed with its contents when the program ends
    static QString ruta;
    if (!carpeta) {
        carpeta = std::make_unique<test::TempFolder>();
        mkinstall::TOpcionesInstalacion o;
        o.carpetaDatos = test::sourceDir() + "/data";
        o.destino = carpeta->path() + "inst";
        // Extra rows for the reference database of language 1. In each row the fourth value is the
        // system and the fifth the pseudo-model, so 50090 is system 3003 in model 690 and 50093 is
        // system 3004 in model 709.
        o.contenidoAdicional["x1Korvex1"]
            << "INSERT INTO TDB46 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07) VALUES "
               "(50090, 'ABS A', 'ABS-50090', 3003, 690, 0, 0), (50092, 'ABS B', 'ABS-50092', 3003, 690, 0, 0), "
               "(50091, 'ABS C', 'ABS-50091', 3003, 689, 0, 0), (50093, 'EBS', 'EBS-50093', 3004, 709, 0, 0);";
        korvex::test::construirInstalacionCompartida(o);
        ruta = carpeta->path() + "inst/";
    }
    // The path ends in a slash, because the code that receives an installation path appends file
    // names to it directly.
    return ruta;
}

// Gives each test its own demo installation, a private runtime folder, a recording main window and
// a control that is created but not yet started. The test makes the start call itself, so it can
// choose language, market and installation, or damage the files first.
class Sesion : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The runtime folder lies inside the test's temporary folder and is open to its owner
        // only, as the XDG rules ask of such a folder. Locks kept there cannot collide with those
        // of a real session.
        const QString runtime = carpeta.path() + "run";
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // Set before the control exists, and inherited by the child processes a test starts.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        ventana = std::make_shared<test::VentanaPrincipalGrabador>();
        // The recorder is in place before the control is created, so no call to the main window
        // can be missed.
        establecerVentanaPrincipal(ventana);
        control = nuevoControl();
        ASSERT_TRUE(control);
        // This pointer is borrowed from the current control. A test that replaces the control must
        // fetch it again, or it would use the form of a control that is gone.
        form = AXKorvex_Truck();
    }
    void TearDown() override
    {
        // The control goes first, while the main window it may still call is installed. Taking the
        // window away earlier would leave the shutdown without it.
        control.reset();
        establecerVentanaPrincipal(nullptr);
        qunsetenv("XDG_RUNTIME_DIR");
    }
    QString logFile() const { return demo.path() + "Log Files/korvexTruck.txt"; }
    // The blocks the log holds, each a list of lines without their date and time.
    QList<QStringList> bloques() const
    {
        QFile f(logFile());
        QList<QStringList> r;
        // A missing log gives an empty list, so a comparison with expected lines fails with a
        // readable message.
        if (!f.open(QIODevice::ReadOnly))
            return r;
        // Two empty lines end a block, which makes three line ends in a row. Empty parts are
        // skipped, so the separator after the last block adds no empty block.
        for (const QString& b : QString::fromUtf8(f.readAll()).split("\r\n\r\n\r\n", Qt::SkipEmptyParts)) {
            QStringList lineas;
            for (const QString& l : b.split("\r\n", Qt::SkipEmptyParts)) {
                // The time takes 19 characters, 10 for the date, 1 blank and 8 for the hour,
                // followed by one more blank at index 19. The text of the line therefore begins at
                // index 20, where the next statement cuts it.
                EXPECT_TRUE(QDateTime::fromString(l.left(19), "dd/MM/yyyy HH:mm:ss").isValid() && l.at(19) == u' ')
                    << l.toStdString();
                lineas << l.mid(20);
            }
            r << lineas;
        }
        return r;
    }
    // The log is read afresh on every call, so this gives the block of the latest automation call.
    // Check it before making another call.
    QStringList ultimoBloque() const
    {
        const auto b = bloques();
        return b.isEmpty() ? QStringList() : b.last();
    }
    // For calls the control must accept. A bad HRESULT marks the test as failed but does not stop
    // it, and the returned variant is then empty. Refusals such as -3 arrive as the result value
    // with S_OK, so they pass through here as well.
    Variant llamada(const QString& nombre, std::vector<Variant> args = {})
    {
        Variant r;
        EXPECT_EQ(llamarSesion(*control, nombre, std::move(args), &r), S_OK) << nombre.toStdString();
        return r;
    }
    // Starts on the fixture's own installation. Tests that use a copied or damaged one call
    // startKorvexTruck directly with their path.
    Variant start(int32_t idioma, int32_t nafta)
    {
        return llamada("startKorvexTruck", {Variant::bstr(demo.path()), Variant::i4(idioma), Variant::i4(nafta)});
    }
    // The five lines that open the log of a full start, up to the settings file. The language is
    // given as the log shows it, which can differ from the number passed: start(97, 0) is logged
    // as language 123. The first line alone also serves for a refused start.
    QStringList inicio(const QString& idioma, const QString& nafta) const
    {
        return {kI + "Path:" + demo.path() + ", Language:" + idioma + ", Nafta:" + nafta,
                kI + (nafta == "1" ? "Market: NAFTA" : "Market: ROW"), kI + "utilities properly instantiated",
                kI + "designtemplate has been initialized correctly", kI + "cfg has been initialized correctly"};
    }
    // The seven lines that close the log of a full start. What lies between inicio() and these
    // depends on market and language, so each test adds it itself.
    QStringList final(int32_t r) const
    {
        return {kI + "system configuration has been written correctly",
                kI + "communication classes has been initialized correctly",
                kI + "pc systems have been initialized correctly",
                kI + "frames have been created correctly",
                kI + "main frame and controls have been initialized correctly",
                kI + "configuration updated",
                "RESULT --> startKorvexTruck: " + QString::number(r)};
    }

    // The order of these members matters. The scoped clock is built from the manual one and so
    // must follow it, and destruction runs backwards, which removes the demo installation and the
    // clock before the temporary folder.
    test::TempFolder carpeta;
    std::shared_ptr<ManualClock> manual = std::make_shared<ManualClock>();
    ScopedClock reloj{manual};
    test::InstalacionDemo demo;
    std::shared_ptr<test::VentanaPrincipalGrabador> ventana;
    IControlLikePtr control;
    // Not owned, and valid only as long as the control it was fetched for.
    TAXKorvex_Truck* form = nullptr;
};

} // namespace

// Runs the full start once per market, first on the fixture's control and then on a new one. The
// markets differ in the VIN decoder with its log line, the name of the user database and five
// extra frames, and everything else must come out the same.
TEST_F(Sesion, StartInEitherMarketLogsEveryStageInOneBlock)
{
    for (const int32_t nafta : {0, 1}) {
        SCOPED_TRACE(nafta);
        if (nafta == 1) {
            // The first control has to be gone before the next is created, since the session
            // objects are reached through global accessors. The recorded calls and the log are
            // cleared too, otherwise the second pass would count the 39 frames of the first and
            // find its blocks in the log.
            control.reset();
            ventana->llamadas.clear();
            QFile::remove(logFile());
            // Each start begins a trace file named by its second.
            manual->setNow(manual->now().addSecs(1));
            control = nuevoControl();
            form = AXKorvex_Truck();
        }
        EXPECT_EQ(start(1, nafta), Variant::i4(1));
        QStringList esperado = inicio("1", QString::number(nafta));
        // The decoder's line stands between the settings file and the user database, so the
        // expected block has 14 lines in the one market and 15 in the other.
        if (nafta == 1)
            esperado << kI + "vin power has been initialized correctly";
        esperado << kI + "customized database has been initialized correctly"
                 << kI + "database with the introduced language has been initialized correctly";
        esperado << final(1);
        // A start must write one single block. Split blocks would still leave a last block to
        // compare, and the check after this one would then report a confusing difference.
        ASSERT_EQ(bloques().size(), 1) << bloques().first().join("\n").toStdString();
        EXPECT_EQ(ultimoBloque(), esperado);
        EXPECT_EQ(form->checkStart(), 1);
        EXPECT_EQ(form->nafta, nafta == 1);
        EXPECT_EQ(form->nombreBDMant, nafta == 1 ? "x2KorvexNafta" : "x2Korvex");
        // The form's database name and the path in the data module are separate values. They must
        // agree, or the screens would work on the user data of the other market.
        EXPECT_EQ(TDataModule_BD::instancia()->rutaBD(TDataModule_BD::TBaseDatos::BDMant),
                  demo.path() + form->nombreBDMant);
        EXPECT_EQ(form->voltageVCI, Variant::bstr("--"));
        EXPECT_EQ(form->snVCI, Variant::bstr("--"));
        EXPECT_EQ(form->fwVCI, Variant::bstr("--"));

        // Every object of the start exists, created in the start order; the VIN decoder only here.
        QStringList orden{"TEncriptacion", "TRxFormatoTexto", "TFormatoTexto", "TGestionEspera", "TDataModule_BD",
                          "TConfiguracion", "TgfXML", "TgXML", "TGestionCFG"};
        // The position counts: the decoder is created after the settings and before the selection
        // manager, as the tenth of 18 objects. Without it the list has 17.
        if (nafta == 1)
            orden << "TGestion_VINDecoder";
        orden << "TGestionSeleccion" << "TGestionInformacionTecnica" << "TGestionLog" << "TFComunicacion"
              << "TGestionInforme" << "TGestionConversion" << "TFDiagDATA_COM" << "TAdaptadorActiveX";
        // Checked with ASSERT because the next line dereferences the session.
        ASSERT_TRUE(form->sesion());
        EXPECT_EQ(form->sesion()->creados(), orden);
        EXPECT_EQ(gestionVINDecoder() != nullptr, nafta == 1);
        EXPECT_TRUE(gestionSeleccion());
        // The report manager in use is the report builder: it writes the graph summary's report.
        EXPECT_NE(informeGrafica(), nullptr);
        // The help service reads the installation's helps (the demo's help of the coolant sensor picture).
        ASSERT_TRUE(gestionAyuda());
        // Reading a real help text proves that the service is connected to this installation's
        // database, which a check for a non-null pointer would not show.
        const TAyudaPtr ayuda = gestionAyuda()->obtenerAyudaSistema(5004);
        ASSERT_TRUE(ayuda);
        ASSERT_EQ(ayuda->getLineas()->numElementos(), 1);
        EXPECT_EQ(ayuda->getLineas()->getElemento<TLineaAyuda>(0)->getTexto(),
                  "The sensor sits in the thermostat housing.");
        EXPECT_TRUE(comunicacion::fComunicacionClasica());
        ASSERT_TRUE(adaptadorActiveXHost());
        EXPECT_EQ(adaptadorActiveXHost()->getFlagDemo(), 0);
        EXPECT_FALSE(comunicacion::fComunicacionClasica()->getModoDemo());
        // The North-American setup project is what the objects created after the catalogue see.
        EXPECT_EQ(gestionSeleccion()->getProyectoSetup() != 11, true);

        // The frames of the start, in order, through the main window; the five North-American ones only
        // in that market.
        QStringList frames;
        // The recorder keeps each call as text. Dropping the 11 characters of the call name with
        // its opening bracket, and the closing bracket at the end, leaves the frame's name.
        for (const QString& l : ventana->llamadas)
            if (l.startsWith("crearFrame("))
                frames << l.mid(11).chopped(1);
        EXPECT_EQ(frames, TInicioSesion::framesInicio(nafta == 1));
        // The line above compares with the list the start itself works from, so a frame lost from
        // that list would go unnoticed there. The fixed numbers, 39 and five more, catch it.
        EXPECT_EQ(frames.size(), nafta == 1 ? 44 : 39);
        EXPECT_FALSE(ventana->componenteVisible("Panel_Espera"));
        EXPECT_TRUE(ventana->llamadas.contains("cargarTextosControles()"));

        // A repeated start is refused and changes nothing.
        EXPECT_EQ(start(1, nafta), Variant::i1(-2));
        // A refused start still logs the call, so the block holds the first opening line and the
        // result and no stage line in between.
        EXPECT_EQ(ultimoBloque(), (QStringList{inicio("1", QString::number(nafta)).first(),
                                               "RESULT --> startKorvexTruck: -2. It has been activated previously "}));
        EXPECT_EQ(form->checkStart(), 1);
    }
}

// A start in a language the installation lacks still completes, but returns -3 and falls back to
// another language. A later start may then ask for a language that is present, and only that step
// is repeated.
TEST_F(Sesion, FallbackLanguagesThenAStartInAPresentLanguage)
{
    struct Caso {
        int32_t idiomaCFG;
        bool lineaIngles;
    };
    // The language in the settings file decides the fallback. With 3, which the demo has, no
    // further line is logged. With 77, which it lacks, the start goes on to English and says so.
    for (const Caso c : {Caso{3, false}, Caso{77, true}}) {
        SCOPED_TRACE(c.idiomaCFG);
        // The previous control goes before the settings file is rewritten, so that it cannot work
        // on the file at the same time. In the first pass this is the fixture's control, which was
        // never started.
        control.reset();
        QFile::remove(logFile());
        manual->setNow(manual->now().addSecs(1));
        {
            // The block destroys this settings manager before the new control opens the same file.
            // It needs the installation's own cipher, or the start could not read what is written
            // here.
            TGestionCFG cfg(demo.path(), "cfg", false, cifradoCFG(TEncriptacion::crear(demo.path())));
            cfg.escribir_Idioma(c.idiomaCFG);
        }
        control = nuevoControl();
        form = AXKorvex_Truck();
        // 97 is the language 123, which the demo does not have.
        EXPECT_EQ(start(97, 0), Variant::i4(-3));
        QStringList esperado = inicio("123", "0");
        esperado << kI + "customized database has been initialized correctly"
                 << "ATTENTION --> startKorvexTruck: introduced language has not been found in the database";
        if (c.lineaIngles)
            esperado << kI + "database with English language has been initialized correctly";
        // All closing stages run although the language was missing, and the -3 shows only in the
        // result. The control can be used afterwards.
        esperado << final(-3);
        EXPECT_EQ(ultimoBloque(), esperado);
        // The remembered -3 is what lets the second start through. After a stored 1 the same call
        // would be refused with -2.
        EXPECT_EQ(form->checkStart(), -3);

        // The language step alone: the objects of the first start stay.
        const TAdaptadorActiveX* adaptador = adaptadorActiveXHost();
        // Only the call, the language line and the result are logged this time, which shows that
        // no other stage ran again.
        EXPECT_EQ(start(3, 0), Variant::i4(1));
        EXPECT_EQ(ultimoBloque(),
                  (QStringList{kI + "Path:" + demo.path() + ", Language:3, Nafta:0",
                               kI + "database with the introduced language has been initialized correctly",
                               "RESULT --> startKorvexTruck: 1"}));
        // The same address as before means the adapter was not rebuilt, so references a host holds
        // to it stay good.
        EXPECT_EQ(adaptadorActiveXHost(), adaptador);
        EXPECT_EQ(TConfiguracion::instancia()->getIdioma(), 3);
        EXPECT_EQ(form->checkStart(), 1);
    }
}

// Removes or spoils one file of the installation per case. Each time the start must answer -1,
// name the file in its last log line and leave no session object behind.
TEST_F(Sesion, EachDamagedInstallationGivesItsResultAndLogLine)
{
    // danar receives the installation path with its closing slash, and mensaje is a part of the
    // error text that tells this cause from the others.
    struct Caso {
        const char* nombre;
        std::function<void(const QString&)> danar;
        const char* mensaje;
    };
    const std::vector<Caso> casos = {
        {"no cfg", [](const QString& p) { QFile::remove(p + "cfg"); }, "settings file"},
        {"no keys", [](const QString& p) { QFile::remove(p + "keys"); }, "keys"},
        {"no user db", [](const QString& p) { QFile::remove(p + "x2Korvex"); }, "x2Korvex"},
        {"user db not SQLite",
         [](const QString& p) {
             // The file exists and can be opened but lacks the SQLite header, so this case fails
             // on its contents where the one before fails on its absence.
             QFile f(p + "x2Korvex");
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write(QByteArray(4096, 'x'));
         },
         "x2Korvex"},
        {"no reference db",
         [](const QString& p) {
             // Both language files go, because with one of them left the start could fall back to
             // it and return -3 instead.
             QFile::remove(p + "x1Korvex1");
             QFile::remove(p + "x1Korvex2");
         },
         "x1Korvex"},
        {"no template", [](const QString& p) { QFile::remove(p + "designtemplate"); }, "designtemplate"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        control.reset();
        // A fresh installation for each case keeps the damage of one from causing the failure of
        // the next.
        test::InstalacionDemo otra;
        c.danar(otra.path());
        control = nuevoControl();
        form = AXKorvex_Truck();
        Variant r;
        // Called directly because start() would use the undamaged installation. The HRESULT stays
        // S_OK even here, and the host learns of the failure from the value -1.
        ASSERT_EQ(llamarSesion(*control, "startKorvexTruck", {Variant::bstr(otra.path()), Variant::i4(1), Variant::i4(0)}, &r),
                  S_OK);
        EXPECT_EQ(r, Variant::i1(-1));
        // After a failed start the state is 0, unlike the -3 of a missing language, so nothing
        // counts as started.
        EXPECT_EQ(form->checkStart(), 0);
        QFile f(otra.path() + "Log Files/korvexTruck.txt");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QStringList lineas = QString::fromUtf8(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
        // The log must exist even when the settings or the databases cannot be read, since it is
        // where the cause is told.
        ASSERT_FALSE(lineas.isEmpty());
        EXPECT_TRUE(lineas.last().mid(20).startsWith("ERROR --> startKorvexTruck: -1. EKorvex. "));
        EXPECT_TRUE(lineas.last().contains(c.mensaje)) << lineas.last().toStdString();
        // Nothing of the failed start stays installed.
        EXPECT_EQ(TConfiguracion::instancia(), nullptr);
        EXPECT_EQ(adaptadorActiveXHost(), nullptr);
        EXPECT_EQ(gestionSeleccion(), nullptr);
        EXPECT_EQ(gestionAyuda(), nullptr);
    }
}

// Walks one control through its whole life. The steps build on each other: several checks depend
// on the selection or the visibility that an earlier call left, so their order must be kept.
TEST_F(Sesion, OpenCloseFreeAndStartAgain)
{
    ASSERT_EQ(start(1, 0), Variant::i4(1));
    // By make.
    EXPECT_EQ(llamada("openKorvexTruck", {Variant::i4(101), Variant::i4(0), Variant::i4(0)}), Variant::ui1(1));
    // The arguments are make, model and engine. A make with model 0 opens by brand, while a make
    // of -1 with a model opens on that model.
    EXPECT_EQ(ultimoBloque(), (QStringList{"INFO --> openKorvexTruck: idBrand:101, idModel:0, engineType:0",
                                           "INFO --> openKorvexTruck: application is openned by brand selection",
                                           "RESULT --> openKorvexTruck: 1"}));
    EXPECT_TRUE(form->checkVisible());
    EXPECT_TRUE(form->accesoPorMarca);
    EXPECT_EQ(gestionSeleccion()->obtenerSeleccion().MarcaSel->getId(), 101);
    EXPECT_TRUE(ventana->componenteVisible("Panel_Work"));
    EXPECT_TRUE(ventana->llamadas.contains("siguienteFrame()"));

    // By model and engine: the engine of the model is selected with its engine-of-model id.
    EXPECT_EQ(llamada("openKorvexTruck", {Variant::i4(-1), Variant::i4(10103), Variant::i4(4)}), Variant::ui1(1));
    EXPECT_EQ(ultimoBloque(), (QStringList{"INFO --> openKorvexTruck: idBrand:-1, idModel:10103, engineType:4",
                                           "INFO --> openKorvexTruck: application is openned in ROW format",
                                           "RESULT --> openKorvexTruck: 1"}));
    ASSERT_TRUE(adaptadorActiveXHost()->getMotorizacionSel());
    EXPECT_EQ(adaptadorActiveXHost()->getMotorizacionSel()->getId(), 4);
    // The engine's id and the id of its link to the model are different numbers that happen to be
    // equal here. For model 10102 with engine 6 the link is 2, as the adapter test checks.
    EXPECT_EQ(adaptadorActiveXHost()->getMotorizacionSel()->getIdMotorizacionModelo(), 4);
    EXPECT_EQ(gestionSeleccion()->obtenerSeleccion().ModeloSel->getId(), 10103);
    // -1 stands for a model that belongs to no group, the counterpart of the 1 that the next
    // opening sets.
    EXPECT_EQ(form->agrupacionModelo, -1);
    // A model of a model group keeps the engine for the group's screen; the adapter is not asked.
    EXPECT_EQ(llamada("openKorvexTruck", {Variant::i4(-1), Variant::i4(10101), Variant::i4(1)}), Variant::ui1(1));
    EXPECT_EQ(form->agrupacionModelo, 1);
    EXPECT_EQ(form->idEngineAgrupacion, 1);
    // Still the model of the opening before, because for a grouped model the choice is left to the
    // group's screen.
    EXPECT_EQ(gestionSeleccion()->obtenerSeleccion().ModeloSel->getId(), 10103);

    // A model without that engine is refused: only the call and result lines.
    EXPECT_EQ(llamada("openKorvexTruck", {Variant::i4(-1), Variant::i4(10104), Variant::i4(7)}), Variant::i4(-3));
    EXPECT_EQ(ultimoBloque(), (QStringList{"INFO --> openKorvexTruck: idBrand:-1, idModel:10104, engineType:7",
                                           "RESULT --> openKorvexTruck: -3"}));
    // The user-defined model opens without the adapter.
    EXPECT_EQ(llamada("openKorvexTruck", {Variant::i4(-1), Variant::i4(99999999), Variant::i4(99999)}),
              Variant::ui1(1));
    EXPECT_TRUE(form->modeloCustomizado);

    // Close, and close again.
    EXPECT_EQ(llamada("closeKorvexTruck"), Variant::ui1(1));
    EXPECT_EQ(ultimoBloque(), (QStringList{"INFO --> closeKorvexTruck: function starts",
                                           "INFO --> closeKorvexTruck: firmware communication has been finished properly.",
                                           "INFO --> closeKorvexTruck: frames and panels has been reset correctly.",
                                           "RESULT --> closeKorvexTruck: 1"}));
    EXPECT_FALSE(form->checkVisible());
    EXPECT_FALSE(ventana->componenteVisible("Panel_Work"));
    EXPECT_EQ(ventana->llamadas.last(), "cambiarFrame(0)");
    // The control is no longer visible, so there is nothing to close and the answer is -3. freeVCI
    // follows the same rule below.
    EXPECT_EQ(llamada("closeKorvexTruck"), Variant::i1(-3));
    EXPECT_EQ(ultimoBloque(), (QStringList{"INFO --> closeKorvexTruck: function starts",
                                           "INFO --> closeKorvexTruck: it is not possible to close.",
                                           "RESULT --> closeKorvexTruck: -3"}));
    EXPECT_EQ(llamada("freeVCI"), Variant::i1(-3));
    EXPECT_EQ(ultimoBloque(), (QStringList{"INFO --> freeVCI: function starts",
                                           "INFO --> freeVCI: it is not possible to close.",
                                           "RESULT --> freeVCI: -3"}));

    // freeVCI on an open control: on the model-maintenance screen back to the model configuration.
    EXPECT_EQ(llamada("openKorvexTruck", {Variant::i4(101), Variant::i4(0), Variant::i4(0)}), Variant::ui1(1));
    // Set by hand in the recorder, since no real screen is shown. freeVCI chooses the frame to go
    // to from this value.
    ventana->frameActual = MANTENIMIENTOMODELO;
    EXPECT_EQ(llamada("freeVCI"), Variant::ui1(1));
    EXPECT_EQ(ultimoBloque(), (QStringList{"INFO --> freeVCI: function starts",
                                           "INFO --> freeVCI: communication has been finished properly.",
                                           "RESULT --> freeVCI: 1"}));
    EXPECT_EQ(ventana->llamadas.last(), "cambiarFrame(46)");
    // Unlike closeKorvexTruck, freeVCI ends only the communication and leaves the control open.
    EXPECT_TRUE(form->checkVisible());

    // Free: one line, the session's objects go; later calls are refused.
    EXPECT_EQ(llamada("freeKorvexTruck"), Variant::ui1(1));
    // No result line is written for this call, so the block is a single line.
    EXPECT_EQ(ultimoBloque(), QStringList{"INFO --> freeKorvexTruck: function called"});
    EXPECT_EQ(adaptadorActiveXHost(), nullptr);
    EXPECT_EQ(TConfiguracion::instancia(), nullptr);
    Variant r;
    // Here the HRESULT itself reports the refusal, so llamada(), which expects S_OK, cannot be
    // used.
    EXPECT_EQ(llamarSesion(*control, "closeKorvexTruck", {}, &r), E_UNEXPECTED);

    // A new control in the same process starts again.
    control.reset();
    manual->setNow(manual->now().addSecs(1));
    control = nuevoControl();
    form = AXKorvex_Truck();
    EXPECT_EQ(start(1, 0), Variant::i4(1));
    // The log of the earlier control is kept and the new one adds to it, which is why only the
    // last block is looked at.
    EXPECT_EQ(ultimoBloque().last(), "RESULT --> startKorvexTruck: 1");
    EXPECT_EQ(llamada("openKorvexTruck", {Variant::i4(101), Variant::i4(0), Variant::i4(0)}), Variant::ui1(1));
}

// Checks the three states of the sharing lock: free, held by another process and held by this
// control. The result is 1 for busy and -1 for free, so a host must not read it as a plain yes or
// no.
TEST_F(Sesion, VciIsBusyWhileAnotherProcessHoldsTheSharingLock)
{
    ASSERT_EQ(start(1, 0), Variant::i4(1));
    EXPECT_EQ(llamada("truckVCIbusy"), Variant::i1(-1));
    EXPECT_EQ(ultimoBloque(), (QStringList{"INFO --> truckVCIbusy: vci is free", "RESULT --> truckVCIbusy: -1"}));
    // Asking must not keep the lock. Otherwise the query itself would make the interface look busy
    // to the other programs.
    EXPECT_FALSE(platform::NamedLock::isHeld(TMarcoMetodo::kNombreMutex));

    // Another program of the workflow holds the lock (flock on the same lock file) until it is killed.
    const QString fichero = QString::fromStdString(platform::NamedLock::folder()) + "/BRENVIK_WORKFLOW_MUTEX.lock";
    QProcess otro;
    // The process that takes the lock is the one killed below (exec keeps its pid and the descriptor).
    otro.start("bash", {"-c", "exec 9>\"$1\" && flock -x 9 && exec sleep 300", "holder", fichero});
    ASSERT_TRUE(otro.waitForStarted());
    QDeadlineTimer limite(20000);
    // waitForStarted tells only that the shell runs, not that it has the lock. The loop waits for
    // the lock itself, for 20 seconds at most, and the ASSERT after it turns a timeout into a
    // clear failure.
    while (!platform::NamedLock::isHeld(TMarcoMetodo::kNombreMutex) && !limite.hasExpired())
        QThread::msleep(5);
    ASSERT_TRUE(platform::NamedLock::isHeld(TMarcoMetodo::kNombreMutex));
    EXPECT_EQ(llamada("truckVCIbusy"), Variant::ui1(1));
    EXPECT_EQ(ultimoBloque(), (QStringList{"INFO --> truckVCIbusy: vci is busy", "RESULT --> truckVCIbusy: 1"}));
    // The process dies without letting go: the system releases its lock.
    otro.kill();
    // Also collects the ended process, so the fixture does not have to wait for it.
    ASSERT_TRUE(otro.waitForFinished());
    // The system drops a dead process's lock as it closes its files, just after the process ends.
    QDeadlineTimer cierre(20000);
    while (platform::NamedLock::isHeld(TMarcoMetodo::kNombreMutex) && !cierre.hasExpired())
        QThread::msleep(5);
    EXPECT_EQ(llamada("truckVCIbusy"), Variant::i1(-1));
    // The form's own lock object must be free too after the queries, or its next attempt to take
    // the lock would find it taken.
    EXPECT_FALSE(form->Mutex()->locked());

    // While this control holds the lock itself the answer is busy too.
    ASSERT_TRUE(form->comprobarEstadoMutexNew());
    EXPECT_FALSE(form->comprobarEstadoMutexNew());
    EXPECT_EQ(llamada("truckVCIbusy"), Variant::ui1(1));
    // Without this release the last query would still answer busy.
    form->liberarMutexNew();
    EXPECT_EQ(llamada("truckVCIbusy"), Variant::i1(-1));
}

// Trace files are renamed, oldest first, until those that still count come to 40000 KB or less.
// The age limit starts at 20 days and drops pass by pass, and the cases cover a stop at different
// limits.
TEST(LimpiezaTrazas, RenamesInPassesOfAgeUntilTheRestFits)
{
    const QDateTime ahora(QDate(2026, 1, 2), QTime(3, 4, 5));
    // kb is the size and dias the age in days, both handed on to traza().
    struct Fichero {
        const char* nombre;
        int64_t kb;
        int dias;
    };
    struct Caso {
        const char* nombre;
        std::vector<Fichero> ficheros;
        QStringList renombrados;
    };
    // The first case holds exactly 40000 KB, so files of 30 and 25 days stay: age alone renames
    // nothing. In the case that goes down to today, 60000 KB shrink to 55000 and 50000, and only
    // the pass of 0 days takes the large file that is one minute old.
    const std::vector<Caso> casos = {
        {"fits already", {{"a.vtrx", 20000, 30}, {"b.vtrx", 20000, 25}}, {}},
        // 75000 KB: the 20-day pass leaves 60000, the 18-day pass 45000, the 10-day pass 30000.
        {"passes of two days",
         {{"a.vtrx", 15000, 30}, {"b.vtrx", 15000, 19}, {"c.vtrx", 15000, 10}, {"d.vtrx", 15000, 1},
          {"e.vtrx", 15000, 0}},
         {"a.vtrx", "b.vtrx", "c.vtrx"}},
        // All young: 40100 KB stay after the 2-day pass, 30100 after the 1-day pass.
        {"a day short", {{"a.vtrx", 10000, 2}, {"b.vtrx", 10000, 1}, {"c.vtrx", 30000, 0}, {"d.vtrx", 100, 0}},
         {"a.vtrx", "b.vtrx"}},
        // The passes of 2, 1 and 0 days.
        {"down to today", {{"a.vtrx", 5000, 2}, {"b.vtrx", 5000, 1}, {"c.vtrx", 50000, 0}},
         {"a.vtrx", "b.vtrx", "c.vtrx"}},
        // Other names and whole kilobytes per file: 40000 KB plus 1023 bytes of a second file is no more.
        {"other names do not count", {{"a.trace", 90000, 30}, {"b.vtrx_log", 90000, 30}, {"c.vtrx", 40000, 30}}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        test::TempFolder carpeta;
        for (const Fichero& f : c.ficheros)
            ASSERT_NO_FATAL_FAILURE(traza(carpeta.path() + f.nombre, f.kb, f.dias, ahora));
        // A folder whose name matches the trace pattern. It must be neither counted nor renamed,
        // which the last check of the loop confirms.
        QDir().mkpath(carpeta.path() + "dir.vtrx");
        // The order is compared as well, and it follows the passes from the oldest files to the
        // youngest.
        EXPECT_EQ(TLimpiezaTrazas::limpiar(carpeta.path(), ahora), c.renombrados);
        // Nothing is deleted: every file is there, under its name or with the suffix.
        for (const Fichero& f : c.ficheros) {
            const bool renombrado = c.renombrados.contains(f.nombre);
            EXPECT_EQ(QFileInfo::exists(carpeta.path() + f.nombre), !renombrado) << f.nombre;
            // The size of a file that does not exist is 0, so this one check covers both outcomes:
            // a renamed file keeps its full length under the new name, and for the others no such
            // name has appeared.
            EXPECT_EQ(QFileInfo(carpeta.path() + f.nombre + "_log").size(), renombrado ? f.kb * 1024 : 0) << f.nombre;
        }
        EXPECT_TRUE(QFileInfo(carpeta.path() + "dir.vtrx").isDir());
    }
    // The limit falls by two days at a time down to 2 and then by one. The -1 that follows 0 ends
    // the passes, since no file can be younger than today.
    EXPECT_EQ(TLimpiezaTrazas::siguienteLimite(20), 18);
    EXPECT_EQ(TLimpiezaTrazas::siguienteLimite(4), 2);
    EXPECT_EQ(TLimpiezaTrazas::siguienteLimite(2), 1);
    EXPECT_EQ(TLimpiezaTrazas::siguienteLimite(1), 0);
    EXPECT_EQ(TLimpiezaTrazas::siguienteLimite(0), -1);
}

// Shows that the start runs the clean-up on its own log folder. The two files make 60000 KB, the
// pass of 20 days takes the one of 25 days, and the remaining 30000 KB fit, so the file of 3 days
// keeps its name.
TEST_F(Sesion, TheStartTidiesTheTraceFolder)
{
    // Ages must be counted from the same clock the start reads, which is the fixture's manual one.
    // With the system time they would come out wrong.
    const QDateTime ahora = Clock::current()->now();
    // The folder must exist already, because traza() opens its file without creating the path.
    QDir().mkpath(demo.path() + "Log Files");
    ASSERT_NO_FATAL_FAILURE(traza(demo.path() + "Log Files/old.vtrx", 30000, 25, ahora));
    ASSERT_NO_FATAL_FAILURE(traza(demo.path() + "Log Files/new.vtrx", 30000, 3, ahora));
    ASSERT_EQ(start(1, 0), Variant::i4(1));
    EXPECT_TRUE(QFileInfo::exists(demo.path() + "Log Files/old.vtrx_log"));
    EXPECT_TRUE(QFileInfo::exists(demo.path() + "Log Files/new.vtrx"));
}

// Drives the adapter directly and through the control's properties, on a copy of the installation
// with the extra trade names. The parts share one adapter, so the selection left by one is the
// starting point of the next.
TEST_F(Sesion, AdapterSelectionAndSettings)
{
    test::TempFolder otra;
    test::copiarCarpeta(instalacionGenerica(), otra.path() + "inst/");
    ASSERT_EQ(llamada("startKorvexTruck", {Variant::bstr(otra.path() + "inst/"), Variant::i4(1), Variant::i4(0)}),
              Variant::i4(1));
    // Both references belong to the session and are good only until the control is freed.
    TAdaptadorActiveX& a = *adaptadorActiveXHost();
    TGestionSeleccion& s = *gestionSeleccion();
    // The ids of the trade names the selection offers.
    auto ofrecidas = [&] {
        QList<int32_t> r;
        if (const TListaPtr l = s.obtenerDenominacionesComerciales(-1))
            for (const auto& e : l->entradas())
                r << std::dynamic_pointer_cast<TOpcion>(e.objeto)->getId();
        std::sort(r.begin(), r.end());
        return r;
    };
    // Models 689 and 690 take the generic path: the same trade names as the manager's own generic
    // selection, which differ from model 689's own.
    for (const int32_t modelo : {689, 690}) {
        SCOPED_TRACE(modelo);
        ASSERT_EQ(a.abrirActiveX(modelo, 0), 1);
        EXPECT_EQ(s.obtenerSeleccion().ModeloSel->getId(), modelo);
        // Engine 0 means that none was asked for, so the adapter keeps no engine.
        EXPECT_EQ(a.getMotorizacionSel(), nullptr);
        // Taken before the manager's own generic selection below replaces the list, as the two are
        // compared.
        const QList<int32_t> adaptador = ofrecidas();
        // The two names of model 690 and the one of system 3004 in model 709. The 50091 of model
        // 689 is missing, even when 689 itself was opened.
        EXPECT_EQ(adaptador, (QList<int32_t>{50090, 50092, 50093}));
        ASSERT_EQ(s.seleccionarModeloGeneric(modelo), 1);
        EXPECT_EQ(adaptador, ofrecidas());
        // The plain selection of model 689 offers just its own 50091. This shows that the adapter
        // took a different path, as otherwise the comparison above could succeed by accident.
        ASSERT_EQ(s.seleccionarModelo(689), 1);
        EXPECT_EQ(ofrecidas(), QList<int32_t>{50091});
    }

    struct Caso {
        const char* nombre;
        std::function<int32_t()> llamada;
        int32_t esperado;
    };
    // The rows run in this order on the same adapter. The last opening, model 10102 with engine 6,
    // leaves the engine that is checked after the loop, and the close that follows it returns 0
    // without clearing that engine.
    const std::vector<Caso> casos = {
        {"make", [&] { return a.abrirActiveX(102); }, 1},
        {"unknown make", [&] { return a.abrirActiveX(999); }, -3},
        {"model without engine-of-model, engine 0", [&] { return a.abrirActiveX(10104, 0); }, 1},
        {"model without engine-of-model, engine 7", [&] { return a.abrirActiveX(10104, 7); }, -3},
        {"unknown model", [&] { return a.abrirActiveX(4242, 0); }, -3},
        {"model and engine", [&] { return a.abrirActiveX(10102, 6); }, 1},
        {"nothing connected", [&] { return a.cerrarActiveX(); }, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(c.llamada(), c.esperado);
    }
    ASSERT_TRUE(a.getMotorizacionSel());
    EXPECT_EQ(a.getMotorizacionSel()->getIdMotorizacionModelo(), 2);
    // A refused make leaves the engine as it was.
    const TMotorizacionPtr antes = a.getMotorizacionSel();
    EXPECT_EQ(a.abrirActiveX(999), -3);
    EXPECT_EQ(a.getMotorizacionSel(), antes);
    a.seleccionarMotorizacionModeloMarca(4, 4);
    ASSERT_TRUE(a.getMotorizacionModeloMarcaSel());
    EXPECT_EQ(a.getMotorizacionModeloMarcaSel()->getId(), 4);

    // Settings through the automation properties: the log line holds the value the host passed.
    Variant r;
    // 0x0103 is 259, that is 1 times 256 plus 3. The log and the settings file keep the full 259,
    // while the adapter reports 3, the low byte.
    ASSERT_EQ(llamarSesion(*control, "connectionType", {Variant::i4(0x0103)}, &r, DISPATCH_PROPERTYPUT), S_OK);
    // bloques() reads the log of the fixture's demo installation, but this control runs on the
    // copy, so the last line is fetched from there.
    auto ultimaLinea = [&] {
        QFile f(otra.path() + "inst/Log Files/korvexTruck.txt");
        const QStringList l = f.open(QIODevice::ReadOnly)
                                  ? QString::fromUtf8(f.readAll()).split("\r\n", Qt::SkipEmptyParts)
                                  : QStringList();
        return l.isEmpty() ? QString() : l.last().mid(20);
    };
    EXPECT_EQ(ultimaLinea(), "RESULT --> Set_connectionType: 259");
    EXPECT_EQ(a.getConnectionType(), 3);
    EXPECT_EQ(gestionCFG()->leer_Modo(), "259");
    ASSERT_EQ(llamarSesion(*control, "connectionType", {}, &r, DISPATCH_PROPERTYGET), S_OK);
    // Compared as a number, so the check does not depend on the integer type the property returns.
    EXPECT_EQ(r.toInt64(), 3);
    EXPECT_EQ(ultimaLinea(), "RESULT --> Get_connectionType: 3");

    ASSERT_EQ(llamarSesion(*control, "flagDemo", {Variant::i4(2)}, &r, DISPATCH_PROPERTYPUT), S_OK);
    // The value 2 is stored and can be read back, but it does not switch the communication to demo
    // mode. Only the 1 set below does.
    EXPECT_FALSE(comunicacion::fComunicacionClasica()->getModoDemo());
    ASSERT_EQ(llamarSesion(*control, "flagDemo", {}, &r, DISPATCH_PROPERTYGET), S_OK);
    EXPECT_EQ(r.toInt64(), 2);
    ASSERT_EQ(llamarSesion(*control, "flagDemo", {Variant::i4(1)}, &r, DISPATCH_PROPERTYPUT), S_OK);
    EXPECT_TRUE(comunicacion::fComunicacionClasica()->getModoDemo());
    EXPECT_EQ(ultimaLinea(), "RESULT --> Set_flagDemo: 1");

    const QString mac = "(00:11:22:33:44:55)";
    ASSERT_EQ(llamarSesion(*control, "MACaddress", {Variant::bstr(mac)}, &r, DISPATCH_PROPERTYPUT), S_OK);
    ASSERT_EQ(llamarSesion(*control, "MACaddress", {}, &r, DISPATCH_PROPERTYGET), S_OK);
    // The text must come back exactly as the host passed it, brackets included.
    EXPECT_EQ(r, Variant::bstr(mac));
    EXPECT_EQ(ultimaLinea(), "RESULT --> Get_MACaddress: " + mac);

    // The outcome slots.
    EXPECT_EQ(a.getEstadoActivacion(), 1);
    EXPECT_FALSE(a.hayActivacionEnProceso());
    // Activation state 0 means that one is still running, and hayActivacionEnProceso() follows
    // from it. The 1 left by the earlier calls means done.
    a.setEstadoActivacion(0);
    EXPECT_TRUE(a.hayActivacionEnProceso());
    a.setMutex(-6);
    EXPECT_EQ(a.mutex, -6);
    // The interface accessor and the host accessor must lead to the same adapter, or state set
    // through one would be invisible through the other.
    EXPECT_EQ(adaptadorActiveX().get(), &a);
}

// The adapter of a started control builds the print-data builder on the installation and fires the
// selection events from the selection manager's record.
TEST_F(Sesion, TheStartedAdapterFiresTheSelectionEventsOfTheCurrentSelection)
{
    test::TempFolder otra;
    test::copiarCarpeta(instalacionGenerica(), otra.path() + "inst/");
    ASSERT_EQ(llamada("startKorvexTruck", {Variant::bstr(otra.path() + "inst/"), Variant::i4(1), Variant::i4(0)}),
              Variant::i4(1));
    EXPECT_TRUE(gestionImpresion());
    // The start has to create this folder, since the printed documents refer to page pictures
    // stored in it.
    EXPECT_TRUE(QFileInfo(otra.path() + "inst/Temp").isDir());
    TAdaptadorActiveX& a = *adaptadorActiveXHost();
    // The sink turns every event into a line of text with its number, its name and its typed
    // arguments. The dispatch wrapper around it lets the adapter fire events as it would to a real
    // host.
    auto sumidero = std::make_shared<test::SumideroGrabadorHost>();
    const IAXKorvex_TruckEventsPtr eventos = std::make_shared<TEventosDespacho>(sumidero);

    // No trade name selected: id -1 and an empty name.
    a.obtenerSistemaSel(eventos);
    // A manual selection of make and model: the selected vehicle type, make and model.
    ASSERT_EQ(a.abrirActiveX(10102, 6), 1);
    // The expected names are taken from the selection record, so the test holds whatever the demo
    // data calls them. For the model the event carries the full name, not the short one.
    const TSeleccion sel = gestionSeleccion()->obtenerSeleccion();
    a.obtenerVehiculoSelNafta(eventos, false);
    // All events are compared as one text, which fixes their order and shows that no other event
    // was fired.
    EXPECT_EQ(sumidero->eventos.join("\n").toStdString(),
              ("209 OnSystemSelected(VT_I4 -1, VT_BSTR \"\", VT_BSTR \"\")\n"
               "226 onVehicleNaftaSelected(VT_BSTR \"" + sel.TipoVehiculoSel->getNombre() + "\", VT_BSTR \"" +
               sel.MarcaSel->getNombre() + "\", VT_BSTR \"" + sel.ModeloSel->getNombreCompleto() + "\", VT_BSTR \"\")")
                  .toStdString());
}

// The program path is derived from the installation path alone, with no look at the disk. A
// closing slash does not count as a level: two levels above /opt/workshop/korvex/inst/ is
// /opt/workshop, and above /opt/workshop/inst it is /opt.
TEST(ServiceRequestTool, FolderTwoLevelsAboveTheInstallationOrNone)
{
    struct Caso {
        const char* path;
        const char* programa;
    } casos[] = {
        {"/opt/workshop/korvex/inst/", "/opt/workshop/CaseRelay/caserelay.exe"},
        {"/opt/workshop/inst", "/opt/CaseRelay/caserelay.exe"},
        // Too few levels, or a relative path: no program is derived (nothing is started).
        {"/inst/", ""},
        {"/", ""},
        {"inst/", ""},
        {"", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(TAXKorvex_Truck::programaCaseRelay(c.path), QString(c.programa));
    }
}

TEST_F(Sesion, TheServiceRequestToolGetsTheDataSetAsOneArgument)
{
    // The installation two levels below a folder that holds the tool: a script that writes its arguments.
    test::TempFolder raiz;
    // Two levels above inst is the folder a, which is why the tool is placed below a and not
    // beside the installation.
    const QString inst = raiz.path() + "a/b/inst/";
    test::copiarCarpeta(demo.path(), inst);
    QDir().mkpath(raiz.path() + "a/CaseRelay");
    const QString herramienta = raiz.path() + "a/CaseRelay/caserelay.exe";
    {
        // The inner block closes the file before it is run. Linux refuses to execute a file that
        // is still open for writing, and the text might not be fully written yet.
        QFile f(herramienta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The script writes the number of its arguments and then each on a line of its own. It
        // writes to a temporary name and renames the file at the end, so the wait below can never
        // see half of it.
        f.write("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$(dirname \"$0\")/args.txt.tmp\" && mv \"$(dirname \"$0\")/args.txt.tmp\" \"$(dirname \"$0\")/args.txt\"\n");
    }
    // Without the execute right the script could not be started as a program.
    QFile::setPermissions(herramienta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_EQ(llamada("startKorvexTruck", {Variant::bstr(inst), Variant::i4(1), Variant::i4(0)}), Variant::i4(1));
    // A data-set path with a blank, quotes and a semicolon stays one argument: no shell reads it.
    form->guargarGenericPath(inst + "Trailer_Datasets/ABS \"x\"; rm -rf y");
    ASSERT_TRUE(form->showKorvexticketWindow());
    const QString salida = raiz.path() + "a/CaseRelay/args.txt";
    QDeadlineTimer limite(20000);
    // The tool runs as a process of its own and showKorvexticketWindow() does not wait for its
    // output, so the test polls for the file, for 20 seconds at most.
    while (!QFileInfo::exists(salida) && !limite.hasExpired())
        QThread::msleep(5);
    QFile f(salida);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The leading 1 is the argument count, which would be higher if the blank had split the path.
    // The control adds the LogPath= prefix and the .zcf ending itself.
    EXPECT_EQ(QString::fromUtf8(f.readAll()),
              "1\nLogPath=" + inst + "Trailer_Datasets/ABS \"x\"; rm -rf y.zcf\n");
}

// getPrintInformation on every print screen of the started control, through its automation member: the
// document the screen's frame gives, as one text compared whole (the first also in its result line);
// -4 while the screen's frame is not there, and on the plate and on every other screen.
TEST_F(Sesion, ImpresionDeCadaPantallaPorElMiembroDelHost)
{
    ASSERT_EQ(start(1, 0), Variant::i4(1));
    // Opened by model and engine, so that the adapter holds an engine. The documents of the engine
    // screens need it.
    ASSERT_EQ(llamada("openKorvexTruck", {Variant::i4(-1), Variant::i4(10103), Variant::i4(4)}), Variant::ui1(1));
    gestionSeleccion()->seleccionarDenComercial(50013, -1);
    const TSeleccion s = gestionSeleccion()->obtenerSeleccion();
    ASSERT_TRUE(s.DenComercialSel && s.ModeloSel);
    const TMotorizacionPtr motor = adaptadorActiveXHost()->getMotorizacionSel();
    ASSERT_TRUE(motor);
    auto frames = std::make_shared<test::FramesHostGrabador>();
    establecerFramesHost(frames);
    auto info = std::make_shared<test::InformacionTecnicaImpresionGrabador>();
    // Replaces the technical-information service that the start installed, so the documents depend
    // on the values below and not on the demo database.
    establecerInformacionTecnicaImpresion(info);
    test::VisorFicheroXMLGrabador visor;
    // A tiny picture is enough, since the documents carry only the path of a page and not its
    // contents.
    QImage pagina(2, 2, QImage::Format_RGB32);
    pagina.fill(qRgb(10, 20, 30));
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    pagina.save(&b, "PNG");
    visor.paginas = {png};

    // The screens' contents.
    auto lista = [](std::initializer_list<TObjectPtr> o) {
        auto l = std::make_shared<TLista>();
        for (const auto& x : o)
            l->setElemento(x);
        return l;
    };
    auto componente = std::make_shared<TComponente>(33, "Bare");
    componente->setCodigo("B3");
    info->componentes[33] = componente;
    frames->esquema.configuracion = std::make_shared<TConfiguracionSistema>(1, "Config 1");
    frames->esquema.esquema = std::make_shared<TEsquemaElectrico>(2, "D");
    frames->datosTecnicos.componente = componente;
    auto aceite = std::make_shared<TTipoDatoTecnico>(4, "Oil");
    auto servicio = std::make_shared<TTipoServicio>(5, "Service A");
    servicio->setIntervalos(lista({std::make_shared<TIntervalo>(6, "500 h")}));
    auto seccion = std::make_shared<TSeccionServicios>(3, "Engine");
    // The service data is linked by ids: interval 6 leads to section 3, and section 3 to service
    // 1. The tick and the comment set on the main window use the service id, and changing one of
    // these ids breaks the chain.
    info->secciones[6] = lista({seccion});
    info->servicios[3] = lista({std::make_shared<TServicio>(1, "Oil & filter")});
    ventana->serviciosMarcados = {1};
    ventana->comentarios[1] = "top up";
    // A plain pointer to a local object. The recorder does not own the viewer, so no print call
    // may come after this test has ended.
    frames->nota.visorDocumento = &visor;
    auto comunicado = std::make_shared<TComponenteComunicado>(12, "Valve");
    comunicado->setTexto("check");
    frames->componenteComunicado.componente = comunicado;

    const QString decl = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
    const QString temp = demo.path() + "Temp/";
    const TDenominacionComercialPtr dc = s.DenComercialSel;
    const QString sistema = QStringLiteral("<system><id>%1</id><name>%2</name><code>%3</code></system>")
                                .arg(dc->getId()).arg(dc->getNombre(), dc->getCodigo());
    // The technical documents name the system without its code, unlike the wiring, component and
    // technical-data documents, which use the form above.
    const QString sistemaDoc = QStringLiteral("<system><id>%1</id><name>%2</name></system>").arg(dc->getId()).arg(dc->getNombre());
    const QString modelo = QStringLiteral("<model><id>%1</id><name>%2</name></model>").arg(s.ModeloSel->getId()).arg(s.ModeloSel->getNombre());
    const QString motorXml = QStringLiteral("<engineType><id>%1</id><name>%2</name></engineType>").arg(motor->getId()).arg(motor->getNombre());
    // Lists without entries still appear as empty elements, as this component without pictures or
    // technical data shows.
    const QString xmlComponente = "<component><code>B3</code><name>Bare</name><text></text><pictures></pictures>"
                                  "<technicalData></technicalData></component>";
    const QString xmlAceite = "<type><name>Oil</name><sections></sections></type>";
    // The ampersand of the service name must come out escaped, or the document would not be valid
    // XML.
    const QString xmlServicio = "<types><type><name>Service A</name><intervals><interval><name>500 h</name><sections>"
                                "<section><name>Engine</name><services><service><name>Oil &amp; filter</name>"
                                "<checked>YES</checked><comments>top up</comments></service></services></section>"
                                "</sections></interval></intervals></type></types>";
    // A page is named after the number of its note or bulletin, or tr for troubleshooting, plus
    // its position. Note 57 thus gives 57_1.bmp in the installation's Temp folder.
    auto paginas = [&](const QString& prefijo) {
        return "<technicalDocument><pictures><picture>" + temp + prefijo + "_1.bmp</picture></pictures></technicalDocument>";
    };

    struct Caso {
        const char* nombre;
        TFrameActual pantalla;
        std::function<void()> preparar;
        QString documento; // empty: -4
    };
    // The rows run in order on the same recorders, and each changes only what it needs. A value
    // set by one row stays for the later ones until it is set again, so moving a row can change
    // what the others print.
    const std::vector<Caso> casos = {
        {"wiring diagram", ESQUEMAELECTRICO,
         [&] { frames->esquema.componentes = lista({componente}); },
         decl + "<truck_wiringDiagram_components>" + sistema + "<configuration>Config 1</configuration><wiringDiagram>"
                "<pictures></pictures></wiringDiagram><components>" + xmlComponente +
             "</components></truck_wiringDiagram_components>"},
        {"component", INFOCOMPONENTE, [] {},
         decl + "<truck_component>" + sistema + "<configuration>Config 1</configuration>" + xmlComponente + "</truck_component>"},
        {"component of a fault", INFOCOMPONENTEERROR, [] {},
         decl + "<truck_component>" + sistema + "<configuration>Config 1</configuration>" + xmlComponente + "</truck_component>"},
        {"system's technical data", DATOSTECNICOSSISTEMA, [&] { frames->datosTecnicos.tipo = aceite; },
         decl + "<truck_technicalDataSystem>" + sistema + "<types>" + xmlAceite + "</types></truck_technicalDataSystem>"},
        {"system's technical data, no type", DATOSTECNICOSSISTEMA, [&] { frames->datosTecnicos.tipo = nullptr; },
         decl + "<truck_component>" + sistema + "<configuration></configuration>" + xmlComponente + "</truck_component>"},
        {"engine's technical data", DATOSTECNICOSMOTORIZACION, [&] { frames->datosTecnicos.tipo = aceite; },
         decl + "<truck_technicalDataEngineType>" + motorXml + "<types>" + xmlAceite + "</types></truck_technicalDataEngineType>"},
        {"service type", SERVICIOS, [&] { frames->service.tipo = servicio; },
         decl + "<truck_ServiceDataEngineType>" + motorXml + xmlServicio + "</truck_ServiceDataEngineType>"},
        {"service list", SERVICIOS,
         [&] {
             // With no single type chosen the screen's whole list is printed. It holds the same
             // one type here, so the document equals that of the row before.
             frames->service.tipo = nullptr;
             frames->service.tipos = lista({servicio});
         },
         decl + "<truck_ServiceDataEngineType>" + motorXml + xmlServicio + "</truck_ServiceDataEngineType>"},
        // A technical note names no system.
        {"technical note", NOTATECNICA, [&] { frames->nota.nota = 57; },
         decl + "<truck_technicalDocuments>" + modelo + "<system><id></id><name></name></system>" + paginas("57") +
             "</truck_technicalDocuments>"},
        {"plate", NOTATECNICA,
         [&] {
             frames->nota.nota = 0;
             frames->nota.placa = true;
         },
         QString()},
        {"system's bulletin", NOTATECNICA,
         [&] {
             // The plate must be switched off again, because it would otherwise keep the printing
             // refused for the bulletins that follow.
             frames->nota.placa = false;
             frames->nota.comunicado = 60;
         },
         decl + "<truck_technicalDocuments>" + modelo + sistemaDoc + paginas("60") + "</truck_technicalDocuments>"},
        {"model's bulletin", NOTATECNICA,
         [&] {
             frames->nota.comunicado = 61;
             // This flag leaves the system out of a bulletin's document. It stays set for the rows
             // below, whose documents name the system all the same.
             form->comunicadoModelo = true;
         },
         decl + "<truck_technicalDocuments>" + modelo + "<system><id></id><name></name></system>" + paginas("61") +
             "</truck_technicalDocuments>"},
        {"bulletin's component", INFOCOMPONENTECOMUNICADO, [] {},
         decl + "<truck_technicalDocument_component>" + modelo + sistemaDoc +
             "<component><name>Valve</name><text>check</text><pictures></pictures></component>"
             "</truck_technicalDocument_component>"},
        {"troubleshooting", TROUBLESHOOTING, [] {},
         decl + "<truck_technicalDocuments>" + modelo + sistemaDoc + paginas("tr") + "</truck_technicalDocuments>"},
        {"fault memory", DIAGNOSIS, [] {}, QString()},
    };
    // The same three lines are expected in both refusals, the one for a frame that is not there
    // and the one for a screen that cannot be printed.
    const QStringList sinImpresion = {"INFO --> getPrintInformation: function starts",
                                      "INFO --> getPrintInformation: it is not possible to print in this frame.",
                                      "RESULT --> getPrintInformation: -4"};
    bool primero = true;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ventana->frameActual = c.pantalla;
        // Before the screen's frame is there.
        frames->framesImpresion = false;
        if (c.pantalla != SERVICIOS) {
            EXPECT_EQ(llamada("getPrintInformation"), Variant::i1(-4));
            EXPECT_EQ(ultimoBloque(), sinImpresion);
        }
        frames->framesImpresion = true;
        // Runs only after the check without a frame, so that the refusal is seen to come from the
        // missing frame and not from the contents.
        c.preparar();
        // An empty document marks the screens that are refused even with their frame present, here
        // the plate and the fault memory.
        if (c.documento.isEmpty()) {
            EXPECT_EQ(llamada("getPrintInformation"), Variant::i1(-4));
            EXPECT_EQ(ultimoBloque(), sinImpresion);
            continue;
        }
        EXPECT_EQ(llamada("getPrintInformation"), Variant::bstr(c.documento));
        if (primero) {
            EXPECT_EQ(ultimoBloque(), (QStringList{"INFO --> getPrintInformation: function starts",
                                                   "RESULT --> getPrintInformation: " + c.documento}));
        }
        primero = false;
    }
    // The recorders are taken out before the locals they refer to are destroyed, and before
    // TearDown frees the control, which is still running.
    establecerInformacionTecnicaImpresion(nullptr);
    establecerFramesHost(nullptr);
}
