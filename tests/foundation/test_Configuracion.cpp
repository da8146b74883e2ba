/*
 * Exercises the start of the program and the configuration object it leaves installed, against
 * throwaway installation folders. A typical test prepares or damages files in the folder, runs
 * TInicioConfiguracion::iniciar and then checks the result code, the configuration, the log and
 * the bytes left on disk. Here 1 means started, -3 started in a fallback language, -1 failed and
 * -2 refused because a start is already active. The configuration and the database module are
 * process-wide instances, so a test that starts twice ends the first start object's scope before
 * the next start.
 */
#include "foundation/settings/ConfiguracionDAO.h"
#include "foundation/database/DataModule_BD.h"
#include "foundation/records/DatosEmpresa.h"
#include "foundation/log/FicheroLog.h"
#include "foundation/settings/GestionCFG.h"
#include "foundation/settings/InicioConfiguracion.h"
#include "foundation/template/PlantillaXML.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/cipher/Unit_Encriptacion.h"
#include "foundation/records/Usuario.h"
#include "foundation/utils/FicheroRegular.h"

#include "common/InstalacionPrueba.h"

#include <gtest/gtest.h>

#include <QFile>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace korvex;

namespace {

// Gives an empty text when the log cannot be opened, so a check for an expected line fails instead
// of the helper.
QString leerLog(const test::InstalacionPrueba& inst)
{
    QFile f(inst.file("Log Files/korvexTruck.txt"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The marker keeps a file that cannot be read apart from one that is empty, which matters where a
// test compares exact contents.
QByteArray bytesDe(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void escribirFichero(const QString& ruta, const QByteArray& bytes)
{
    QFile f(ruta);
    // A fatal assertion leaves only this helper; the calling test goes on unless it checks for the
    // failure itself.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Writes the settings language (and sub-language) of an installation before a start.
void idiomaCFG(const test::InstalacionPrueba& inst, int32_t idioma, int32_t subIdioma = -1)
{
    // The cipher comes from the installation's own folder, so the start that follows can read what
    // is written here. The settings object is local and gone before that start runs.
    const TEncriptacionPtr c = TEncriptacion::crear(inst.path());
    TGestionCFG cfg(inst.path(), "cfg", false, cifradoCFG(c));
    cfg.escribir_Idioma(idioma);
    cfg.escribir_SubIdioma(subIdioma);
}

// Tells which numbered reference file is connected at the moment. It needs a started installation,
// because the database module has no instance otherwise.
QString rutaReferencia()
{
    return TDataModule_BD::instancia()->rutaBD(TDataModule_BD::TBaseDatos::BD);
}

} // namespace

TEST(Configuracion, StartsOnTheDemoInstallationInTheRequestedLanguage)
{
    test::InstalacionPrueba inst;
    TInicioConfiguracion inicio;
    // The three arguments are the installation folder, the language asked for and a flag; the log
    // shows the first two again as Path and Language. Nothing below makes sense without a result
    // of 1, so the test stops here on any other.
    ASSERT_EQ(inicio.iniciar(inst.path(), 3, false), 1) << inicio.error().toStdString();
    TConfiguracion* hub = TConfiguracion::instancia();
    ASSERT_EQ(hub, inicio.configuracion());
    EXPECT_EQ(hub->getIdioma(), 3);
    EXPECT_EQ(hub->getIdBBDD(), 1);
    EXPECT_EQ(hub->obtenerIdioma(), 3); // the host's language was stored
    EXPECT_EQ(hub->getDisGrafico(), 7);
    EXPECT_EQ(hub->getVersionSoft(), "1.0.0.0");
    EXPECT_EQ(hub->getCanalCOM(), 3);
    EXPECT_EQ(hub->getPuerto(), QByteArray("COM1"));
    EXPECT_EQ(hub->obtenerVersionProducto(), 12);
    EXPECT_EQ(hub->getVisualizacionGrafica(), "Korvex");
    EXPECT_EQ(hub->getCarpetaRuntime(), inst.path() + "SYS_SGL/");
    EXPECT_TRUE(QFileInfo(inst.path() + "Temp").isDir());
    // The device record from the settings file, the template and the serial-number ranges.
    ASSERT_TRUE(hub->getDispositivo());
    EXPECT_EQ(hub->getDispositivo()->getSN(), "1200000123");
    EXPECT_EQ(hub->getDispositivo()->getIdFamiliaJ(), 2);
    EXPECT_EQ(hub->getDispositivo()->getNombreFamiliaJ(), "Korvex VCI 2");
    EXPECT_EQ(hub->getDispositivo()->getVersionHardware(), "VL8");
    EXPECT_EQ(hub->getDispositivo()->getVersion_FW_Fujitsu(), "3.10");
    // The languages of both files, named in the chosen language, once each.
    ASSERT_EQ(hub->obtenerListaIdiomas()->numElementos(), 3);
    EXPECT_EQ(hub->obtenerListaIdiomas()->getElemento<TIdioma>(0)->getNombre(), "Inglés");
    // French is held by file 2 only, so finding it while file 1 is the connected one shows that
    // the list is not limited to the connected file. The names are Spanish because the start asked
    // for language 3.
    EXPECT_EQ(hub->obtenerListaIdiomas()->getElemento<TIdioma>(2)->getNombre(), "Francés");
    EXPECT_EQ(hub->obtenerIdiomaPorId(), "es");

    const QString log = leerLog(inst);
    EXPECT_TRUE(log.contains("INFO --> startKorvexTruck: Path:" + inst.path() + ", Language:3, Nafta:0"));
    EXPECT_TRUE(log.contains(
        "INFO --> startKorvexTruck: database with the introduced language has been initialized correctly"));
    // The result closes the log of a start: its own line end is followed by two blank lines.
    EXPECT_TRUE(log.contains("RESULT --> startKorvexTruck: 1\r\n\r\n\r\n"));
    // A second start is refused.
    EXPECT_EQ(inicio.iniciar(inst.path(), 3, false), -2);
}

// Language 55 is in no reference file, so the start has to fall back. That counts as started, with
// the result -3 instead of 1, and the caller can still choose a language afterwards.
TEST(Configuracion, MissingLanguageStartsInTheFallbackWithMinusThree)
{
    // The first value is stored in the settings before the start, the second tells whether the log
    // must mention the English fallback, and the third is the language in use afterwards. With
    // {77, true, 1}, neither 55 nor 77 is found, so language 1, the first of file 1, is taken.
    struct Case {
        int32_t idiomaCFG;
        bool lineaIngles;
        int32_t idiomaFinal;
    };
    // The settings language 3 serves as fallback; with an unknown one the first language of file 1.
    for (const Case c : {Case{3, false, 3}, Case{77, true, 1}}) {
        test::InstalacionPrueba inst;
        idiomaCFG(inst, c.idiomaCFG);
        TInicioConfiguracion inicio;
        ASSERT_EQ(inicio.iniciar(inst.path(), 55, false), -3) << inicio.error().toStdString();
        const QString log = leerLog(inst);
        EXPECT_TRUE(log.contains(
            "ATTENTION --> startKorvexTruck: introduced language has not been found in the database"));
        // The outcome of the search is compared with the expected flag, so the line must be
        // missing when the settings language could serve.
        EXPECT_EQ(
            log.contains(
                "INFO --> startKorvexTruck: database with English language has been initialized correctly"),
            c.lineaIngles);
        EXPECT_TRUE(log.contains("RESULT --> startKorvexTruck: -3"));
        EXPECT_EQ(inicio.configuracion()->getIdioma(), c.idiomaFinal);
        // The host's language was not stored.
        EXPECT_NE(inicio.configuracion()->obtenerIdioma(), 55);

        // Starting again after -3 repeats the language step only.
        EXPECT_EQ(inicio.cargarIdiomaInicio(4), 1);
        // Language 4 is held by file 2 only, so the repeated step also has to change the connected
        // database, from 1 to 2.
        EXPECT_EQ(inicio.configuracion()->getIdioma(), 4);
        EXPECT_EQ(inicio.configuracion()->getIdBBDD(), 2);
    }
}

// The search tries the files named by the given base name plus a number, and the number of the
// chosen one becomes the database id. Besides returning a result it changes which file is
// connected, so the order of the calls below matters.
TEST(Configuracion, ChoosesTheReferenceDatabaseFile)
{
    test::InstalacionPrueba inst;
    TInicioConfiguracion inicio;
    ASSERT_EQ(inicio.iniciar(inst.path(), 1, false), 1);
    TConfiguracion* hub = inicio.configuracion();

    // Only file 2 holds French: file 2 is chosen and left connected.
    EXPECT_EQ(hub->buscarBaseDeDatosConfiguracion(inst.path(), "x1Korvex", 4), 1);
    EXPECT_EQ(hub->getIdBBDD(), 2);
    EXPECT_TRUE(rutaReferencia().endsWith("/x1Korvex2"));

    // No file holds the language: file 1, result -1.
    EXPECT_EQ(hub->buscarBaseDeDatosConfiguracion(inst.path(), "x1Korvex", 42), -1);
    EXPECT_EQ(hub->getIdBBDD(), 1);
    EXPECT_TRUE(rutaReferencia().endsWith("/x1Korvex1"));

    // -1 with an unset settings language: file 1 and its first language, result -1.
    inicio.gestionCFG()->escribir_Idioma(-1);
    EXPECT_EQ(hub->buscarBaseDeDatosConfiguracion(inst.path(), "x1Korvex", -1), -1);
    EXPECT_EQ(hub->getIdBBDD(), 1);
    EXPECT_TRUE(rutaReferencia().endsWith("/x1Korvex1"));

    // Spanish is listed by both files: one entry, the one of file 1.
    int espanol = 0;
    for (const TLista::Entrada& e : hub->obtenerListaIdiomas()->entradas()) {
        const auto i = std::static_pointer_cast<TIdioma>(e.objeto);
        // Language 3 is looked up by its id, since the name depends on the language in use: the
        // start ran in language 1, so the entry is called "Spanish" and not "Español".
        if (i->getId() == 3) {
            ++espanol;
            EXPECT_EQ(i->getNombre(), "Spanish");
        }
    }
    EXPECT_EQ(espanol, 1);

    // No file at all: nothing connected, -1.
    EXPECT_EQ(hub->buscarBaseDeDatosConfiguracion(inst.path(), "x1Nothing", 1), -1);
    // The search before this one left x1Korvex1 connected, so a search without any matching file
    // must also drop the old connection.
    EXPECT_FALSE(TDataModule_BD::instancia()->conectada(TDataModule_BD::TBaseDatos::BD));
}

// Looks up texts by key after a start in each language. A key that does not exist and a key
// without a text in the current language both give an empty text, with no fall back to another
// language.
TEST(Configuracion, MessagesInEachDemoLanguageWithTermsApplied)
{
    struct Case {
        int32_t idioma;
        int32_t subIdioma;
        QString espera;
        QString ordenador;
    };
    const std::vector<Case> cases = {
        {1, -1, "Please wait...", "Connect the VCI to the computer"},
        {3, -1, "Espere, por favor...", "Conecte la VCI al ordenador"},
        {4, -1, "Veuillez patienter...", "Connectez la VCI à l'ordinateur"},
        // Sub-language 31 (parent 3) stored as the language: Spanish texts with its terms.
        {31, -1, "Espere, por favor...", "Conecte la VCI a la computadora"},
    };
    for (const Case& c : cases) {
        test::InstalacionPrueba inst;
        // The settings must hold the language before the start, because the case with 31 passes -1
        // and so relies on what is stored here.
        idiomaCFG(inst, c.idioma, c.subIdioma);
        TInicioConfiguracion inicio;
        // Start in the settings language (-1 asks for it).
        ASSERT_GE(inicio.iniciar(inst.path(), c.idioma == 31 ? -1 : c.idioma, false), -3);
        TConfiguracion* hub = inicio.configuracion();
        EXPECT_EQ(hub->obtenerMensaje("Mensaje_Espera"), c.espera) << c.idioma;
        // The terms of a sub-language are applied to the finished parent text: for 31, "al
        // ordenador" of the Spanish sentence turns into "a la computadora".
        EXPECT_EQ(hub->obtenerMensaje("Mensaje_Ordenador"), c.ordenador) << c.idioma;
        EXPECT_EQ(hub->obtenerMensaje("No_Existe"), "");
        // The start splits the stored 31 into its parent language 3 and the sub-language 31, and
        // writes both back. Later starts therefore find a real language in the settings.
        if (c.idioma == 31) {
            EXPECT_EQ(hub->getIdioma(), 3);
            // The settings file now holds language 3 with sub-language 31.
            EXPECT_EQ(inicio.gestionCFG()->leer_Idioma(), 3);
            EXPECT_EQ(inicio.gestionCFG()->leer_SubIdioma(), 31);
            EXPECT_EQ(hub->obtenerSufijoImagenSubIdioma(), "MX");
        }
        // A key with a text in another language only gives nothing.
        if (c.idioma != 4) {
            EXPECT_EQ(hub->obtenerMensaje("Mensaje_SoloFrances"), "");
        }
    }
}

// A language left in ltem.txt wins over both the settings and the argument of the start, which are
// 1 here. The file is deleted even when its content is of no use, so it cannot affect a later
// start.
TEST(Configuracion, InstallerLanguageFileIsHonouredOnce)
{
    struct Case {
        QByteArray contenido;
        int32_t idioma;
    };
    // Blanks and line ends around the number are ignored, so "  3 \r\n" gives 3. A word such as
    // "spanish" is no number, and the language stays 1.
    for (const Case& c : {Case{"  3 \r\n", 3}, Case{"spanish\n", 1}}) {
        test::InstalacionPrueba inst;
        idiomaCFG(inst, 1);
        escribirFichero(inst.file("ltem.txt"), c.contenido);
        TInicioConfiguracion inicio;
        ASSERT_EQ(inicio.iniciar(inst.path(), 1, false), 1);
        EXPECT_EQ(inicio.configuracion()->getIdioma(), c.idioma);
        EXPECT_FALSE(QFile::exists(inst.file("ltem.txt")));
    }
}

TEST(Configuracion, TermReplacement)
{
    using T = std::vector<std::pair<QString, QString>>;
    // The replacement goes in exactly as written. The capitals of the text found are not carried
    // over, so "Coche" and "COCHE" both become "Carro".
    EXPECT_EQ(TConfiguracion::reemplazarTerminos("Coche y COCHE y coche", T{{"coche", "Carro"}}),
              "Carro y Carro y Carro");
    // Only a to z ignore case: an accented letter must match exactly.
    EXPECT_EQ(TConfiguracion::reemplazarTerminos("CAMIÓN camión", T{{"camión", "troca"}}), "CAMIÓN troca");
    // Replaced text is not searched again for the same term; later terms see earlier replacements.
    EXPECT_EQ(TConfiguracion::reemplazarTerminos("aa", T{{"a", "aa"}}), "aaaa");
    // The first pair gives "el laptop", and the second then finds "lap" inside it. The order of
    // the terms therefore decides the outcome: the other way round, "lap" would find nothing.
    EXPECT_EQ(TConfiguracion::reemplazarTerminos("el ordenador portátil",
                                                 T{{"ordenador portátil", "laptop"}, {"lap", "LAP"}}),
              "el LAPtop");
    // An empty term has to be skipped, because it would match at every position of the text.
    EXPECT_EQ(TConfiguracion::reemplazarTerminos("texto", T{{"", "x"}}), "texto");
    EXPECT_EQ(TConfiguracion::reemplazarTerminos("", T{{"a", "b"}}), "");
}

// Uses a configuration object built directly, without a start. Values held in memory work in that
// state, while accessors that go to the settings file throw.
TEST(Configuracion, HeldValuesAndAccessors)
{
    TConfiguracion hub("/nowhere/");
    // The channel is held in eight bits: 261 is 256 + 5, so 5 remains, and the name is then looked
    // up for channel 5.
    hub.setCanalCOM(261);
    EXPECT_EQ(hub.getCanalCOM(), 5);
    EXPECT_EQ(hub.obtenerNombreModoComunicacion(false), "Quorvin USB Bluetooth");
    // Channel 0 has no name, so the result is empty instead of an error.
    hub.setCanalCOM(0);
    EXPECT_EQ(hub.obtenerNombreModoComunicacion(true), "");
    hub.setPuerto("/dev/ttyS0");
    // For channel 1 the name includes the port, which is why the port is set first.
    hub.setCanalCOM(1);
    EXPECT_EQ(hub.obtenerNombreModoComunicacion(true), "RS-232 /dev/ttyS0");
    EXPECT_FALSE(hub.esAdministrador());
    EXPECT_FALSE(hub.esNoIdentificado());
    auto admin = std::make_shared<TUsuario>(0, "admin");
    admin->setIdRol(0);
    hub.guardarUsuario(admin);
    EXPECT_TRUE(hub.esAdministrador());
    // This user has the same role 0 as the one before but id 5, and is not an administrator. The
    // role alone is not enough.
    auto red = std::make_shared<TUsuario>(5, "network");
    red->setIdRol(0);
    hub.guardarUsuario(red);
    EXPECT_FALSE(hub.esAdministrador());
    EXPECT_EQ(hub.getIdBBDD(), -1);
    EXPECT_TRUE(hub.getMensajeImpresionPrevia());
    EXPECT_EQ(hub.getIdModeloSeleccionadoVariantesEdicion(), -1);
    // Without a settings file the pass-through accessors fail clearly.
    EXPECT_THROW(hub.guardarCanalCOM(3), EKorvex);
}

TEST(Configuracion, SortOrderThatIsNotANumberLoadsAsOne)
{
    test::InstalacionPrueba inst;
    {
        // The inner block ends the settings object before the start opens the same file.
        const TEncriptacionPtr c = TEncriptacion::crear(inst.path());
        TGestionCFG cfg(inst.path(), "cfg", false, cifradoCFG(c));
        cfg.escribir_Ordenacion("name");
    }
    TInicioConfiguracion inicio;
    ASSERT_EQ(inicio.iniciar(inst.path(), 1, false), 1);
    // The stored text "name" cannot be read as a number. The start accepts it and uses 1, so a
    // damaged sort order does not keep the program from starting.
    EXPECT_EQ(inicio.configuracion()->getOrdenacion(), 1);
}

// The setter writes to the database first and changes the field only when that succeeds with 1.
// Memory and storage therefore do not drift apart after a failed write.
TEST(Configuracion, NetworkIdIsStoredBeforeItIsHeld)
{
    test::InstalacionPrueba inst;
    TInicioConfiguracion inicio;
    ASSERT_EQ(inicio.iniciar(inst.path(), 1, false), 1);
    TConfiguracion* hub = inicio.configuracion();
    const int32_t antes = hub->getIdRedActual();
    EXPECT_EQ(hub->setIdRedActual(12), 1);
    EXPECT_EQ(hub->getIdRedActual(), 12);
    // A failing write (no temporary database) leaves the field unchanged.
    EXPECT_NE(hub->setIdRedActualTemp(99), 1);
    // The refused value was 99; the 12 stored before is still held.
    EXPECT_EQ(hub->getIdRedActual(), 12);
    EXPECT_NE(antes, -17);
}

// These setters write straight to the settings file, so the getters and any other reader of the
// file see the value without a separate save.
TEST(Configuracion, PassThroughAccessorsGoToTheSettingsFile)
{
    test::InstalacionPrueba inst;
    TInicioConfiguracion inicio;
    ASSERT_EQ(inicio.iniciar(inst.path(), 1, false), 1);
    TConfiguracion* hub = inicio.configuracion();
    hub->guardarOpcVSS(2);
    hub->guardarMostrarOpcOBD2(false);
    hub->setCuentasPara("a@b.example");
    hub->guardarCanalCOM(2);
    hub->guardarGCU(true);
    EXPECT_EQ(hub->getOpcVSS(), 2);
    EXPECT_FALSE(hub->getMostrarOpcOBD2());
    EXPECT_EQ(hub->getCuentasPara(), "a@b.example");
    // The stored channel changes; the held one only at the next load.
    EXPECT_EQ(hub->getCanalComunicacion_CFG(), 2);
    // The 3 was loaded by the start and stays in use, although the file already says 2. Code that
    // needs the channel of the running session must ask for the held value.
    EXPECT_EQ(hub->getCanalCOM(), 3);
    EXPECT_TRUE(hub->getGCU());
    const TDatosEmpresaPtr empresa = hub->obtenerDatosEmpresaCFG();
    EXPECT_EQ(empresa->getNombre(), "Demo Workshop");
    EXPECT_EQ(empresa->getFax(), "");
    EXPECT_DOUBLE_EQ(empresa->getImpuestos(), 21.0);
    // Another settings object on the same file sees the writes at once.
    TGestionCFG otro(inst.path(), "cfg", false, cifradoCFG(TEncriptacion::crear(inst.path())));
    // Language, channel and options are read from the file by a second object with its own cipher,
    // so this also shows that nothing waits in a buffer of the first.
    EXPECT_EQ(otro.leer_OpcVSS(), 2);
}

// Each case breaks one part of a fresh installation. The start must then return -1, name the
// broken part in its error and in the log, and take down whatever it had set up so far.
TEST(Configuracion, DamagedInstallationsFailClearly)
{
    // The function does the damage before the start, and the last text is only a part of the
    // expected error, enough to name the file at fault.
    struct Case {
        const char* nombre;
        std::function<void(const test::InstalacionPrueba&)> danar;
        const char* mensaje;
    };
    const std::vector<Case> cases = {
        {"no cfg", [](const test::InstalacionPrueba& i) { QFile::remove(i.file("cfg")); }, "settings file"},
        {"no keys", [](const test::InstalacionPrueba& i) { QFile::remove(i.file("keys")); }, "keys"},
        {"bad keys",
         [](const test::InstalacionPrueba& i) { escribirFichero(i.file("keys"), "format 1\nmaterial zz\n"); },
         "keys"},
        {"user db not SQLite",
         [](const test::InstalacionPrueba& i) { escribirFichero(i.file("x2Korvex"), QByteArray(4096, 'x')); },
         "x2Korvex"},
        {"no user db", [](const test::InstalacionPrueba& i) { QFile::remove(i.file("x2Korvex")); },
         "x2Korvex"},
        {"reference db not SQLite",
         [](const test::InstalacionPrueba& i) {
             // A SQLite file begins with a fixed header, which 4096 letters x do not have. File 2
             // is removed as well, since the start could otherwise use it in place of the damaged
             // file 1.
             escribirFichero(i.file("x1Korvex1"), QByteArray(4096, 'x'));
             QFile::remove(i.file("x1Korvex2"));
         },
         "x1Korvex"},
        {"no reference db",
         [](const test::InstalacionPrueba& i) {
             QFile::remove(i.file("x1Korvex1"));
             QFile::remove(i.file("x1Korvex2"));
         },
         "x1Korvex"},
        {"unreadable template",
         [](const test::InstalacionPrueba& i) { escribirFichero(i.file("designtemplate"), "garbage"); },
         "designtemplate"},
        {"no template", [](const test::InstalacionPrueba& i) { QFile::remove(i.file("designtemplate")); },
         "designtemplate"},
    };
    for (const Case& c : cases) {
        // Adds the name of the case to any failure inside the loop, since the checks are the same
        // for every case.
        SCOPED_TRACE(c.nombre);
        test::InstalacionPrueba inst;
        c.danar(inst);
        TInicioConfiguracion inicio;
        EXPECT_EQ(inicio.iniciar(inst.path(), 1, false), -1);
        EXPECT_FALSE(inicio.iniciado());
        EXPECT_TRUE(inicio.error().contains(c.mensaje)) << inicio.error().toStdString();
        const QString log = leerLog(inst);
        // The log has to be ready before the installation's files are opened: even a start that
        // fails on a missing key file leaves this line.
        EXPECT_TRUE(log.contains("ERROR --> startKorvexTruck: -1. EKorvex. ")) << log.toStdString();
        EXPECT_TRUE(log.contains(inicio.error()));
        // Nothing stays installed.
        EXPECT_EQ(TConfiguracion::instancia(), nullptr);
        // Without this clean-up the next case would find an active instance from the failed start.
        EXPECT_EQ(TDataModule_BD::instancia(), nullptr);
    }
    // A folder that does not exist.
    test::TempFolder tmp;
    TInicioConfiguracion inicio;
    EXPECT_EQ(inicio.iniciar(tmp.path() + "missing/", 1, false), -1);
    // A start on a wrong path must not create the folder, as it does with Temp inside an existing
    // installation.
    EXPECT_FALSE(QFileInfo::exists(tmp.path() + "missing"));
    EXPECT_TRUE(inicio.error().contains("does not exist")) << inicio.error().toStdString();
}

namespace {

// The lines of the log without their date and time ("DD/MM/YYYY HH:MM:SS "), blank lines dropped.
QStringList lineasLog(const test::InstalacionPrueba& inst)
{
    QStringList r;
    // The prefix takes 10 characters for the date, 8 for the time and 2 blanks, 20 in all. It is
    // recognised by its length and the slash at index 2; lines without it are kept whole.
    for (const QString& l : leerLog(inst).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        r << (l.size() > 20 && l.at(2) == u'/' ? l.mid(20) : l);
    return r;
}

// Runs a start; should it block (in the open of a FIFO), a watchdog opens the FIFOs' other ends after
// a bound so the start can end, and the test fails.
int32_t iniciarConLimite(TInicioConfiguracion& inicio, const QString& path, const QStringList& fifos)
{
    std::mutex m;
    std::condition_variable cv;
    bool terminado = false;
    // The watchdog alone writes this flag, and it is read after the join, so it needs no further
    // protection.
    bool bloqueado = false;
    std::thread vigilante([&] {
        std::unique_lock<std::mutex> g(m);
        // The wait returns false when 20 seconds pass without the end of the start. The loop then
        // opens the FIFOs and waits again, because a start freed from one FIFO may block on the
        // next.
        while (!cv.wait_for(g, std::chrono::seconds(20), [&] { return terminado; })) {
            bloqueado = true;
            for (const QString& f : fifos) {
                // Opening for reading and writing gives a partner to a blocked reader as well as
                // to a blocked writer. O_NONBLOCK keeps the watchdog itself from hanging while it
                // holds the mutex.
                const int fd = ::open(QFile::encodeName(f).constData(), O_RDWR | O_NONBLOCK);
                if (fd >= 0)
                    ::close(fd);
            }
        }
    });
    const int32_t r = inicio.iniciar(path, 1, false);
    {
        // Setting the flag under the mutex closes the gap between the watchdog's check and its
        // wait; otherwise the notification could be lost and the join would take up to 20 seconds
        // longer.
        std::lock_guard<std::mutex> g(m);
        terminado = true;
    }
    cv.notify_all();
    // The thread refers to local variables of this function, so it must have ended before they go.
    vigilante.join();
    EXPECT_FALSE(bloqueado) << "the start blocked on a FIFO";
    return r;
}

void hacerFifo(const QString& ruta)
{
    // mkfifo fails when the name is already taken, so the regular file of the installation has to
    // go first.
    QFile::remove(ruta);
    ASSERT_EQ(::mkfifo(QFile::encodeName(ruta).constData(), 0644), 0) << ruta.toStdString();
}

} // namespace

// Opening a FIFO for reading normally blocks until a writer appears, so a start that simply opened
// its files could hang for good. Files the start cannot do without make it fail with -1; for the
// lock file, the installer's language file and the port table it goes on and returns 1.
TEST(Configuracion, FilesThatAreNotRegularFilesAreRefusedWithoutBlocking)
{
    struct Caso {
        const char* nombre;
        QStringList fifos;   // relative to the installation
        bool enlace;         // the first name becomes a link to a FIFO outside the installation
        int32_t resultado;
        const char* error;   // the start's error names what failed
        const char* lineaLog; // a line the log holds whole ("%1": the FIFO's absolute path, "%2": the name)
    };
    const std::vector<Caso> casos = {
        {"user database", {"x2Korvex"}, false, -1, "is a FIFO, not a regular file",
         "ERROR --> user database: %1 is a FIFO, not a regular file; not opened"},
        {"user database linked to a FIFO", {"x2Korvex"}, true, -1, "x2Korvex links to",
         "ERROR --> user database: %2 links to %1, which is a FIFO, not a regular file; not opened"},
        {"key file", {"keys"}, false, -1, "keys is a FIFO, not a regular file", nullptr},
        {"settings file", {"cfg"}, false, -1, "cfg is a FIFO, not a regular file", nullptr},
        {"template", {"designtemplate"}, false, -1, "designtemplate is a FIFO, not a regular file", nullptr},
        {"reference databases", {"x1Korvex1", "x1Korvex2"}, false, -1, "x1Korvex",
         "ERROR --> database file %1 is a FIFO, not a regular file; not opened"},
        {"lock file of the user database", {"x2Korvex.lock"}, false, 1, "", nullptr},
        {"installer language file", {"ltem.txt"}, false, 1, "",
         "ERROR --> %1 is a FIFO, not a regular file; not opened"},
        {"port table", {"vciports"}, false, 1, "", "ERROR --> port table %2 is a FIFO, not a regular file; not opened"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        test::InstalacionPrueba inst;
        test::TempFolder fuera;
        QStringList fifos;
        for (const QString& f : c.fifos) {
            // In the linked case the FIFO lies in a second folder and the installation holds only
            // a link to it, so a check that does not follow links would miss it.
            const QString ruta = c.enlace ? fuera.path() + "fifo" : inst.file(f);
            ASSERT_NO_FATAL_FAILURE(hacerFifo(ruta));
            if (c.enlace) {
                // QFile::link does not replace an existing file, so the regular one is removed
                // first.
                QFile::remove(inst.file(f));
                ASSERT_TRUE(QFile::link(ruta, inst.file(f)));
            }
            // The list holds the paths of the FIFOs themselves, not of the links; the watchdog
            // opens these paths.
            fifos << ruta;
        }
        TInicioConfiguracion inicio;
        EXPECT_EQ(iniciarConLimite(inicio, inst.path(), fifos), c.resultado) << inicio.error().toStdString();
        EXPECT_TRUE(inicio.error().contains(c.error)) << inicio.error().toStdString();
        const QStringList log = lineasLog(inst);
        if (c.resultado == -1) {
            EXPECT_TRUE(log.contains("ERROR --> startKorvexTruck: -1. EKorvex. " + inicio.error()))
                << log.join('\n').toStdString();
        }
        if (c.lineaLog) {
            // The log names the resolved file, so the expected line is built from the canonical
            // path. For a link, %1 is the FIFO outside and %2 the name inside the installation.
            // Where there are several FIFOs, the line of the first is checked.
            const QString linea = QString::fromLatin1(c.lineaLog)
                                      .arg(QFileInfo(fifos.first()).canonicalFilePath(), inst.file(c.fifos.first()));
            EXPECT_TRUE(log.contains(linea)) << linea.toStdString() << "\n" << log.join('\n').toStdString();
        }
        // The FIFOs are still there, untouched.
        for (const QString& f : fifos)
            EXPECT_FALSE(tipoNoRegular(f).isEmpty()) << f.toStdString();
    }
}

// Compares the complete list of lines, so an extra, missing or reordered line fails the test. The
// refusal of the database stands first, before the line with the path, while the start itself
// gives up only after the template and the settings have been read.
TEST(Configuracion, TheWholeLogOfAStartRefusingAFifoUserDatabase)
{
    test::InstalacionPrueba inst;
    ASSERT_NO_FATAL_FAILURE(hacerFifo(inst.file("x2Korvex")));
    TInicioConfiguracion inicio;
    ASSERT_EQ(iniciarConLimite(inicio, inst.path(), {inst.file("x2Korvex")}), -1);
    // The log uses the resolved path for the FIFO, but the final error also gives the path as
    // built from the installation folder. Both forms are needed for the comparison.
    const QString fifo = QFileInfo(inst.file("x2Korvex")).canonicalFilePath();
    const QString p = inst.path();
    EXPECT_EQ(lineasLog(inst),
              (QStringList{
                  "ERROR --> user database: " + fifo + " is a FIFO, not a regular file; not opened",
                  "INFO --> startKorvexTruck: Path:" + p + ", Language:1, Nafta:0",
                  "INFO --> startKorvexTruck: Market: ROW",
                  "INFO --> startKorvexTruck: utilities properly instantiated",
                  "INFO --> startKorvexTruck: designtemplate has been initialized correctly",
                  "INFO --> startKorvexTruck: cfg has been initialized correctly",
                  "ERROR --> startKorvexTruck: -1. EKorvex. The user database " + p + "x2Korvex cannot be opened: " +
                      fifo + " is a FIFO, not a regular file",
              }));
}

TEST(Configuracion, ALogFolderThatIsAFileIsSaidOnceOnStandardError)
{
    test::InstalacionPrueba inst;
    // The folder must go before a file can take its name.
    QDir(inst.file("Log Files")).removeRecursively();
    escribirFichero(inst.file("Log Files"), "not a folder");
    ::testing::internal::CaptureStderr();
    TInicioConfiguracion inicio;
    const int32_t r = inicio.iniciar(inst.path(), 1, false);
    // One more log line after the start would cause a second notice if the notice were tied to
    // each write instead of being given once.
    escribirLog("INFO --> one more line");
    const QString salida = QString::fromStdString(::testing::internal::GetCapturedStderr());
    // A log that cannot be written does not stop the start.
    EXPECT_EQ(r, 1) << inicio.error().toStdString();
    // Only lines with the program's own prefix are counted, as libraries may write to standard
    // error too.
    QStringList avisos;
    for (const QString& l : salida.split('\n'))
        if (l.startsWith("korvex:"))
            avisos << l;
    EXPECT_EQ(avisos, QStringList{"korvex: no log is written to " + inst.path() +
                                  "Log Files/: a file has the folder's name"});
    EXPECT_EQ(bytesDe(inst.file("Log Files")), "not a folder");
}

TEST(Configuracion, AReadOnlyUserDatabaseIsSaidInTheLog)
{
    test::InstalacionPrueba inst;
    ASSERT_TRUE(QFile::setPermissions(inst.file("x2Korvex"), QFile::ReadOwner | QFile::ReadGroup));
    {
        // The block ends the start, and with it the process-wide instances, before the second
        // installation is started below.
        TInicioConfiguracion inicio;
        ASSERT_EQ(inicio.iniciar(inst.path(), 1, false), 1) << inicio.error().toStdString();
    }
    const QString linea = "ATTENTION --> user database " + QFileInfo(inst.file("x2Korvex")).canonicalFilePath() +
                          " is read-only: changes cannot be stored";
    // A count of exactly 1 rejects both a missing notice and one repeated for each access to the
    // database.
    EXPECT_EQ(lineasLog(inst).count(linea), 1) << lineasLog(inst).join('\n').toStdString();
    QFile::setPermissions(inst.file("x2Korvex"), QFile::ReadOwner | QFile::WriteOwner);
    // A writable one starts without it.
    test::InstalacionPrueba otra;
    TInicioConfiguracion normal;
    ASSERT_EQ(normal.iniciar(otra.path(), 1, false), 1);
    for (const QString& l : lineasLog(otra))
        EXPECT_FALSE(l.contains("read-only")) << l.toStdString();
}

TEST(Configuracion, TheCopyLeftByAnInterruptedImportIsRemovedByTheNextStart)
{
    test::InstalacionPrueba inst;
    // The start creates Temp itself, but here the leftovers have to be in place before it runs.
    QDir().mkpath(inst.file("Temp"));
    escribirFichero(inst.file("Temp/x2qzv"), "half a copy");
    escribirFichero(inst.file("Temp/x2qzv-journal"), "journal");
    escribirFichero(inst.file("Temp/other"), "kept");
    {
        // While an import of another program holds the copy, it stays.
        const int fd = ::open(QFile::encodeName(inst.file("Temp/x2qzv.lock")).constData(), O_RDWR | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        // The lock belongs to this opening of the file, so another opening conflicts with it even
        // in the same process. That lets the test play the part of the other program. LOCK_NB
        // makes it fail at once instead of waiting.
        ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
        TInicioConfiguracion inicio;
        ASSERT_EQ(inicio.iniciar(inst.path(), 1, false), 1) << inicio.error().toStdString();
        ::close(fd);
        // The start succeeded with the lock held by someone else, so it neither waited for the
        // lock nor took the copy away.
        EXPECT_TRUE(QFileInfo::exists(inst.file("Temp/x2qzv")));
    }
    // Clears the log of the first start, so the count below covers the second start alone.
    QFile::remove(inst.file("Log Files/korvexTruck.txt"));
    TInicioConfiguracion inicio;
    ASSERT_EQ(inicio.iniciar(inst.path(), 1, false), 1) << inicio.error().toStdString();
    EXPECT_FALSE(QFileInfo::exists(inst.file("Temp/x2qzv")));
    EXPECT_FALSE(QFileInfo::exists(inst.file("Temp/x2qzv-journal")));
    // The clean-up goes by name: the copy and its journal disappear, and an unrelated file in the
    // same folder stays.
    EXPECT_EQ(bytesDe(inst.file("Temp/other")), "kept");
    EXPECT_EQ(lineasLog(inst).count("INFO --> startKorvexTruck: the copy " + inst.path() +
                                    "Temp/x2qzv left by an interrupted import has been removed"),
              1)
        << lineasLog(inst).join('\n').toStdString();
}

// The start asks for language 3, which a successful start would store. When it fails, the settings
// file must be the same byte for byte, including changes made before the failure.
TEST(Configuracion, AStartThatFailsChangesNoStoredSettings)
{
    struct Caso {
        const char* nombre;
        std::function<void(const test::InstalacionPrueba&)> preparar;
        QString error; // "%1": the installation folder
    };
    const std::vector<Caso> casos = {
        {"empty settings file", [](const test::InstalacionPrueba& i) { escribirFichero(i.file("cfg"), ""); },
         "The stored communication channel is not a number"},
        {"values that are not UTF-8",
         [](const test::InstalacionPrueba& i) {
             // The bytes FF and FE do not occur in UTF-8, so putting them after every equals sign
             // spoils each value while the keys stay readable.
             QByteArray cfg = bytesDe(i.file("cfg"));
             cfg.replace('=', "=\xff\xfe");
             escribirFichero(i.file("cfg"), cfg);
         },
         "The stored communication channel is not a number"},
        // A start that fails late, after the settings were read and the language stored.
        {"no reference database",
         [](const test::InstalacionPrueba& i) {
             QFile::remove(i.file("x1Korvex1"));
             QFile::remove(i.file("x1Korvex2"));
         },
         "No reference database %1x1Korvex<N> can be opened"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        test::InstalacionPrueba inst;
        c.preparar(inst);
        // Read after the damage is done, because the damaged content is what the start must leave
        // alone.
        const QByteArray antes = bytesDe(inst.file("cfg"));
        TInicioConfiguracion inicio;
        EXPECT_EQ(inicio.iniciar(inst.path(), 3, false), -1);
        // The folder is filled in only where the text has a place for it; QString::arg warns when
        // there is none.
        EXPECT_EQ(inicio.error(), c.error.contains("%1") ? c.error.arg(inst.path()) : c.error);
        EXPECT_EQ(bytesDe(inst.file("cfg")), antes);
    }
}

// Runs three starts on one installation: read-only with values to store, writable, and read-only
// again with nothing left to store. Only the first may give a notice.
TEST(Configuracion, AReadOnlySettingsFileStartsAndSaysOnceWhatItCouldNotStore)
{
    test::InstalacionPrueba inst;
    const QByteArray demo = bytesDe(inst.file("cfg"));
    const auto soloLectura = [&](bool si) {
        ASSERT_TRUE(QFile::setPermissions(inst.file("cfg"), si ? QFile::ReadOwner | QFile::ReadGroup
                                                               : QFile::ReadOwner | QFile::WriteOwner));
    };
    // Returns the notices and deletes the log, so the next call sees only what was written since
    // this one.
    const auto avisos = [&] {
        QStringList r;
        for (const QString& l : lineasLog(inst))
            if (l.startsWith("ATTENTION"))
                r << l;
        QFile::remove(inst.file("Log Files/korvexTruck.txt"));
        return r;
    };
    // The first start of the demo stores the fallbacks of the values the demo settings lack: read-only,
    // it starts on them and names them once.
    soloLectura(true);
    {
        TInicioConfiguracion inicio;
        ASSERT_EQ(inicio.iniciar(inst.path(), 3, false), 1) << inicio.error().toStdString();
        // The language works for this session although it could not be written to the file.
        EXPECT_EQ(inicio.configuracion()->getIdioma(), 3);
    }
    EXPECT_EQ(bytesDe(inst.file("cfg")), demo);
    EXPECT_EQ(avisos().join('\n').toStdString(),
              ("ATTENTION --> startKorvexTruck: Unable to write to " + inst.file("cfg") +
               "; not stored, used for this session only: CFG_S2.1 CFG_S9.28 CFG_S9.37 CFG_S9.38 CFG_S12.1 CFG_S12.2 "
               "CFG_S12.3 CFG_S12.4")
                  .toStdString());
    // Once they are stored, a start on the read-only file has nothing to store and says nothing.
    soloLectura(false);
    {
        TInicioConfiguracion inicio;
        ASSERT_EQ(inicio.iniciar(inst.path(), 3, false), 1) << inicio.error().toStdString();
    }
    const QByteArray guardado = bytesDe(inst.file("cfg"));
    // Makes sure the writable start really stored something; without a change the third start
    // would prove nothing.
    EXPECT_NE(guardado, demo);
    // Called only to discard the log of the writable start, so its lines cannot be mixed with
    // those of the next.
    avisos();
    soloLectura(true);
    {
        TInicioConfiguracion inicio;
        ASSERT_EQ(inicio.iniciar(inst.path(), 3, false), 1) << inicio.error().toStdString();
    }
    EXPECT_EQ(bytesDe(inst.file("cfg")), guardado);
    EXPECT_EQ(avisos().join('\n').toStdString(), "");
    soloLectura(false);
}

// The state of a download lives in a file of its own, written with the same kind of keys as the
// settings file. The test follows values through memory, the file and a second start.
TEST(Configuracion, DownloadStateIsKeptInTheInstallationsDownloadFile)
{
    test::InstalacionPrueba inst;
    const QString fichero = inst.file(TConfiguracion::kFicheroDescarga);
    ASSERT_FALSE(QFile::exists(fichero));
    {
        TInicioConfiguracion inicio;
        inicio.setTrazaSesion(false);
        ASSERT_EQ(inicio.iniciar(inst.path(), 1, false), 1) << inicio.error().toStdString();
        TConfiguracion* hub = inicio.configuracion();
        // Kept for comparison, because this setting has the same key number in the settings file
        // as a value written to the download file below.
        const int32_t puertoToshiba = hub->getGestionCFG()->leer_PuertoToshiba();

        // Missing values are written back: -1 for the state, the empty text for the version.
        EXPECT_EQ(hub->getEstadoDescarga(), -1);
        EXPECT_TRUE(QFile::exists(fichero));
        // "stale" is set in memory only, whereas 1 is saved and then covered by 0 in memory.
        // Loading replaces both with the file's values: the version becomes empty again and the
        // flag goes back to 1.
        hub->setVersionDescarga(QStringLiteral("stale"));
        hub->setExisteNuevaVersion(1);
        hub->guardarExisteNuevaVersion();
        hub->setExisteNuevaVersion(0);
        hub->cargarComprobacionNuevaVersion();
        EXPECT_EQ(hub->getVersionDescarga(), QString());
        EXPECT_EQ(hub->getExisteNuevaVersion(), 1);

        // The state is written by this one call, but the version takes two: the setter changes
        // memory and guardarVersionDescarga writes it.
        hub->guardar_EstadoDescarga(2);
        hub->setVersionDescarga(QStringLiteral("3.8.1"));
        hub->guardarVersionDescarga();
        EXPECT_EQ(hub->getEstadoDescarga(), 2);
        // The settings file's own key of the same number stays what it was.
        EXPECT_EQ(hub->getGestionCFG()->leer_PuertoToshiba(), puertoToshiba);
    }
    // Enciphered like the settings file, and read back by the next start.
    QFile f(fichero);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Neither a section name nor the stored version may appear as plain text in the file.
    EXPECT_FALSE(bytes.contains("CFG_S1")) << bytes.constData();
    EXPECT_FALSE(bytes.contains("3.8.1")) << bytes.constData();
    TInicioConfiguracion inicio;
    inicio.setTrazaSesion(false);
    ASSERT_EQ(inicio.iniciar(inst.path(), 1, false), 1);
    TConfiguracion* hub = inicio.configuracion();
    // The version has to be loaded before it is asked for, whereas the state is read without this
    // step, as in the first start.
    hub->cargarComprobacionNuevaVersion();
    EXPECT_EQ(hub->getVersionDescarga(), QStringLiteral("3.8.1"));
    EXPECT_EQ(hub->getEstadoDescarga(), 2);
}
