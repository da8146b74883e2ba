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

#include "common/InstalacionPrueba.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace korvex;

namespace {

QString leerLog(const test::InstalacionPrueba& inst)
{
    QFile f(inst.file("Log Files/korvexTruck.txt"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void escribirFichero(const QString& ruta, const QByteArray& bytes)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Writes the settings language (and sub-language) of an installation before a start.
void idiomaCFG(const test::InstalacionPrueba& inst, int32_t idioma, int32_t subIdioma = -1)
{
    const TEncriptacionPtr c = TEncriptacion::crear(inst.path());
    TGestionCFG cfg(inst.path(), "cfg", false, cifradoCFG(c));
    cfg.escribir_Idioma(idioma);
    cfg.escribir_SubIdioma(subIdioma);
}

QString rutaReferencia()
{
    return TDataModule_BD::instancia()->rutaBD(TDataModule_BD::TBaseDatos::BD);
}

} // namespace

TEST(Configuracion, StartsOnTheDemoInstallationInTheRequestedLanguage)
{
    test::InstalacionPrueba inst;
    TInicioConfiguracion inicio;
    ASSERT_EQ(inicio.iniciar(inst.path(), 3, false), 1) << inicio.error().toStdString();
    TConfiguracion* hub = TConfiguracion::instancia();
    ASSERT_EQ(hub, inicio.configuracion());
    EXPECT_EQ(hub->getIdioma(), 3);
    EXPECT_EQ(hub->getIdBBDD(), 1);
    EXPECT_EQ(hub->obtenerIdioma(), 3); // the host's language was stored
    EXPECT_EQ(hub->getDisGrafico(), 7);
    EXPECT_EQ(hub->getVersionSoft(), "1.0.0.0");
    EXPECT_EQ(hub->getCanalCOM(), 3);
    EXPECT_EQ(hub->getPuerto(), QByteArray("/dev/ttyUSB0"));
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
    EXPECT_EQ(hub->obtenerListaIdiomas()->getElemento<TIdioma>(2)->getNombre(), "Francés");
    EXPECT_EQ(hub->obtenerIdiomaPorId(), "es");

    const QString log = leerLog(inst);
    EXPECT_TRUE(log.contains("INFO --> startKorvexTruck: Path:" + inst.path() + ", Language:3, Nafta:0"));
    EXPECT_TRUE(log.contains(
        "INFO --> startKorvexTruck: database with the introduced language has been initialized correctly"));
    EXPECT_TRUE(log.contains("RESULT --> startKorvexTruck: 1\r\n\r\n\r\n"));
    // A second start is refused.
    EXPECT_EQ(inicio.iniciar(inst.path(), 3, false), -2);
}

TEST(Configuracion, MissingLanguageStartsInTheFallbackWithMinusThree)
{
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
        EXPECT_EQ(inicio.configuracion()->getIdioma(), 4);
        EXPECT_EQ(inicio.configuracion()->getIdBBDD(), 2);
    }
}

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
        if (i->getId() == 3) {
            ++espanol;
            EXPECT_EQ(i->getNombre(), "Spanish");
        }
    }
    EXPECT_EQ(espanol, 1);

    // No file at all: nothing connected, -1.
    EXPECT_EQ(hub->buscarBaseDeDatosConfiguracion(inst.path(), "x1Nothing", 1), -1);
    EXPECT_FALSE(TDataModule_BD::instancia()->conectada(TDataModule_BD::TBaseDatos::BD));
}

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
        idiomaCFG(inst, c.idioma, c.subIdioma);
        TInicioConfiguracion inicio;
        // Start in the settings language (-1 asks for it).
        ASSERT_GE(inicio.iniciar(inst.path(), c.idioma == 31 ? -1 : c.idioma, false), -3);
        TConfiguracion* hub = inicio.configuracion();
        EXPECT_EQ(hub->obtenerMensaje("Mensaje_Espera"), c.espera) << c.idioma;
        EXPECT_EQ(hub->obtenerMensaje("Mensaje_Ordenador"), c.ordenador) << c.idioma;
        EXPECT_EQ(hub->obtenerMensaje("No_Existe"), "");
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

TEST(Configuracion, InstallerLanguageFileIsHonouredOnce)
{
    struct Case {
        QByteArray contenido;
        int32_t idioma;
    };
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
    EXPECT_EQ(TConfiguracion::reemplazarTerminos("Coche y COCHE y coche", T{{"coche", "Carro"}}),
              "Carro y Carro y Carro");
    // Only a to z ignore case: an accented letter must match exactly.
    EXPECT_EQ(TConfiguracion::reemplazarTerminos("CAMIÓN camión", T{{"camión", "troca"}}), "CAMIÓN troca");
    // Replaced text is not searched again for the same term; later terms see earlier replacements.
    EXPECT_EQ(TConfiguracion::reemplazarTerminos("aa", T{{"a", "aa"}}), "aaaa");
    EXPECT_EQ(TConfiguracion::reemplazarTerminos("el ordenador portátil",
                                                 T{{"ordenador portátil", "laptop"}, {"lap", "LAP"}}),
              "el LAPtop");
    EXPECT_EQ(TConfiguracion::reemplazarTerminos("texto", T{{"", "x"}}), "texto");
    EXPECT_EQ(TConfiguracion::reemplazarTerminos("", T{{"a", "b"}}), "");
}

TEST(Configuracion, HeldValuesAndAccessors)
{
    TConfiguracion hub("/nowhere/");
    hub.setCanalCOM(261);
    EXPECT_EQ(hub.getCanalCOM(), 5);
    EXPECT_EQ(hub.obtenerNombreModoComunicacion(false), "Quorvin USB Bluetooth");
    hub.setCanalCOM(0);
    EXPECT_EQ(hub.obtenerNombreModoComunicacion(true), "");
    hub.setPuerto("/dev/ttyS0");
    hub.setCanalCOM(1);
    EXPECT_EQ(hub.obtenerNombreModoComunicacion(true), "RS-232 /dev/ttyS0");
    EXPECT_FALSE(hub.esAdministrador());
    EXPECT_FALSE(hub.esNoIdentificado());
    auto admin = std::make_shared<TUsuario>(0, "admin");
    admin->setIdRol(0);
    hub.guardarUsuario(admin);
    EXPECT_TRUE(hub.esAdministrador());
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
        const TEncriptacionPtr c = TEncriptacion::crear(inst.path());
        TGestionCFG cfg(inst.path(), "cfg", false, cifradoCFG(c));
        cfg.escribir_Ordenacion("name");
    }
    TInicioConfiguracion inicio;
    ASSERT_EQ(inicio.iniciar(inst.path(), 1, false), 1);
    EXPECT_EQ(inicio.configuracion()->getOrdenacion(), 1);
}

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
    EXPECT_EQ(hub->getIdRedActual(), 12);
    EXPECT_NE(antes, -17);
}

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
    EXPECT_EQ(hub->getCanalCOM(), 3);
    EXPECT_TRUE(hub->getGCU());
    const TDatosEmpresaPtr empresa = hub->obtenerDatosEmpresaCFG();
    EXPECT_EQ(empresa->getNombre(), "Demo Workshop");
    EXPECT_EQ(empresa->getFax(), "");
    EXPECT_DOUBLE_EQ(empresa->getImpuestos(), 21.0);
    // Another settings object on the same file sees the writes at once.
    TGestionCFG otro(inst.path(), "cfg", false, cifradoCFG(TEncriptacion::crear(inst.path())));
    EXPECT_EQ(otro.leer_OpcVSS(), 2);
}

TEST(Configuracion, DamagedInstallationsFailClearly)
{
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
        SCOPED_TRACE(c.nombre);
        test::InstalacionPrueba inst;
        c.danar(inst);
        TInicioConfiguracion inicio;
        EXPECT_EQ(inicio.iniciar(inst.path(), 1, false), -1);
        EXPECT_FALSE(inicio.iniciado());
        EXPECT_TRUE(inicio.error().contains(c.mensaje)) << inicio.error().toStdString();
        const QString log = leerLog(inst);
        EXPECT_TRUE(log.contains("ERROR --> startKorvexTruck: -1. EKorvex. ")) << log.toStdString();
        EXPECT_TRUE(log.contains(inicio.error()));
        // Nothing stays installed.
        EXPECT_EQ(TConfiguracion::instancia(), nullptr);
        EXPECT_EQ(TDataModule_BD::instancia(), nullptr);
    }
    // A folder that does not exist.
    test::TempFolder tmp;
    TInicioConfiguracion inicio;
    EXPECT_EQ(inicio.iniciar(tmp.path() + "missing/", 1, false), -1);
    EXPECT_FALSE(QFileInfo::exists(tmp.path() + "missing"));
    EXPECT_TRUE(inicio.error().contains("does not exist")) << inicio.error().toStdString();
}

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
        const int32_t puertoToshiba = hub->getGestionCFG()->leer_PuertoToshiba();

        // Missing values are written back: -1 for the state, the empty text for the version.
        EXPECT_EQ(hub->getEstadoDescarga(), -1);
        EXPECT_TRUE(QFile::exists(fichero));
        hub->setVersionDescarga(QStringLiteral("stale"));
        hub->setExisteNuevaVersion(1);
        hub->guardarExisteNuevaVersion();
        hub->setExisteNuevaVersion(0);
        hub->cargarComprobacionNuevaVersion();
        EXPECT_EQ(hub->getVersionDescarga(), QString());
        EXPECT_EQ(hub->getExisteNuevaVersion(), 1);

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
    EXPECT_FALSE(bytes.contains("CFG_S1")) << bytes.constData();
    EXPECT_FALSE(bytes.contains("3.8.1")) << bytes.constData();
    TInicioConfiguracion inicio;
    inicio.setTrazaSesion(false);
    ASSERT_EQ(inicio.iniciar(inst.path(), 1, false), 1);
    TConfiguracion* hub = inicio.configuracion();
    hub->cargarComprobacionNuevaVersion();
    EXPECT_EQ(hub->getVersionDescarga(), QStringLiteral("3.8.1"));
    EXPECT_EQ(hub->getEstadoDescarga(), 2);
}
