/*
 * Exercises the configuration hub, a TConfiguracion, against a demo installation that is set up
 * again for each test. The fixture starts TInicioConfiguracion on that installation and takes the
 * hub from it; the tests then query pictures, links, device data, units, parameter files and
 * restart behaviour. Many checks first change state through the hub, its settings file, its
 * template or an injected callback, and then read the effect back. Within a test the order of
 * statements therefore matters, because later expectations build on the language, template or
 * files set earlier.
 */
#include "foundation/settings/ConfiguracionDAO.h"
#include "foundation/database/DataModule_BD.h"
#include "foundation/records/FicheroParametros.h"
#include "foundation/settings/GestionCFG.h"
#include "foundation/units/GestionConversion.h"
#include "foundation/settings/InicioConfiguracion.h"
#include "foundation/units/Magnitud.h"
#include "foundation/types/MedidaDinamica.h"
#include "foundation/template/PlantillaXML.h"
#include "foundation/settings/Unit_Configuracion.h"

#include "common/InstalacionPrueba.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

using namespace korvex;

namespace {

// The ASSERT leaves just this helper when the file cannot be opened, so the calling test carries
// on. Old content is truncated, which lets a test rewrite the same file several times, and the
// QFile destructor closes it before the caller goes on.
void escribirFicheroHub(const QString& ruta, const QByteArray& bytes)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison in the caller.
QString leerTextoHub(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// GoogleTest builds a new fixture object per test, so changes to language, template or settings do
// not carry over. The member order matters: inst is declared first and so destroyed last, after
// the configuration that was started on its path. The hub pointer is obtained from inicio and is
// not deleted here.
class ServiciosHub : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A result of 1 means success. A fatal failure in SetUp keeps the test body from running,
        // so the tests may use hub without checking it for null.
        ASSERT_EQ(inicio.iniciar(inst.path(), 1, false), 1) << inicio.error().toStdString();
        hub = inicio.configuracion();
        ASSERT_NE(hub, nullptr);
    }

    test::InstalacionPrueba inst;
    TInicioConfiguracion inicio;
    TConfiguracion* hub = nullptr;
};

TEST_F(ServiciosHub, PicturesByNameWithTheirStateSuffixes)
{
    const struct {
        const char* sufijo;
        QRgb color;
    } estados[] = {{"", qRgb(0x10, 0x20, 0x30)},
                   {"Down", qRgb(0, 0, 255)},
                   {"Dis", qRgb(128, 128, 128)},
                   {"Sel", qRgb(0, 255, 0)},
                   {"Over", qRgb(255, 255, 0)}};
    for (const auto& e : estados) {
        const QString nombre = QStringLiteral("BtnContinuar") + QLatin1String(e.sufijo);
        ASSERT_NE(hub->obtenerPicture(nombre), nullptr) << e.sufijo;
        const QImage bitmap = hub->obtenerBitmap(nombre);
        ASSERT_FALSE(bitmap.isNull()) << e.sufijo;
        EXPECT_EQ(bitmap.size(), QSize(4, 4));
        // For the empty suffix the first character is the terminator, so the colour comparison is
        // made for the four state pictures.
        if (*e.sufijo) {
            // The mask drops the alpha byte and compares red, green and blue alone.
            EXPECT_EQ(bitmap.pixel(1, 1) & 0xFFFFFF, e.color & 0xFFFFFF) << e.sufijo;
        }
        // Each PNG view is a new image of its own.
        QImage png = hub->obtenerPNG(nombre);
        // Painting the returned image must not reach the stored picture. None of the listed
        // colours is pure red, so a shared image would show up in the next comparison.
        png.fill(Qt::red);
        EXPECT_EQ(hub->obtenerPNG(nombre).pixel(1, 1), bitmap.pixel(1, 1));
    }
    // Names are exact: another letter case or an unknown state is no picture, never an error.
    for (const char* nombre : {"btnContinuarDown", "BtnContinuarPressed", "BtnContinuardown", ""}) {
        EXPECT_EQ(hub->obtenerPicture(QString::fromLatin1(nombre)), nullptr) << nombre;
        EXPECT_TRUE(hub->obtenerBitmap(QString::fromLatin1(nombre)).isNull()) << nombre;
        EXPECT_TRUE(hub->obtenerPNG(QString::fromLatin1(nombre)).isNull()) << nombre;
        EXPECT_TRUE(hub->obtenerIcono(QString::fromLatin1(nombre)).isNull()) << nombre;
    }
}

TEST_F(ServiciosHub, TemplatePropertiesControlsAndSkins)
{
    // The arguments are in the order top, left, width, height: 10 becomes Top and 20 becomes Left,
    // not the x, y order common elsewhere. The numbers are stored as text.
    TListaPtr p = TConfiguracion::obtenerPropiedadesControl(10, 20, 300, 40);
    ASSERT_EQ(p->numElementos(), 4);
    const char* claves[] = {"Top", "Left", "Width", "Height"};
    const char* valores[] = {"10", "20", "300", "40"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(p->getClave(i), claves[i]);
        // The name is held twice, as the key in the list and as the type inside the property, and
        // both must agree.
        auto prop = p->getElemento<TPropertyXML>(i);
        EXPECT_EQ(prop->getPropertyType(), claves[i]);
        EXPECT_EQ(prop->getValue(), valores[i]);
    }
    ASSERT_NE(hub->obtenerAppControl(QStringLiteral("PanelBotonera")), nullptr);
    EXPECT_EQ(hub->obtenerAppControl(QStringLiteral("PanelBotonera"))->getTipo(), 1);
    EXPECT_EQ(hub->obtenerAppControl(QStringLiteral("Nothing")), nullptr);
    ASSERT_NE(hub->obtenerSkins(), nullptr);
    EXPECT_EQ(hub->obtenerSkins()->getElemento<TOpcion>(0)->getNombre(), "Korvex");
    ASSERT_NE(hub->obtenerIconosTiposSistema(), nullptr);
    EXPECT_EQ(hub->obtenerIconosTiposSistema()->at(0)->getIdTipoSistema(), 25);
    // The application name belongs to the whole process, not to the fixture, so it is saved here
    // and put back for the tests that follow.
    const QString nombreAnterior = QCoreApplication::applicationName();
    hub->cambiarTituloAplicacion();
    EXPECT_EQ(QCoreApplication::applicationName(), "Korvex Truck");
    QCoreApplication::setApplicationName(nombreAnterior);
}

TEST_F(ServiciosHub, LinksFallBackToTheDefaultAndThenTheFirstLanguage)
{
    EXPECT_EQ(hub->getEnlaceBlog(), "https://blog.korvex.example/1");
    EXPECT_EQ(hub->getEnlaceGP(), "");
    EXPECT_EQ(hub->getEnlaceModoExp(), "https://expert.korvex.example/en");
    hub->setIdioma(3);
    EXPECT_EQ(hub->getEnlaceWeb(), "https://www.korvex.example/3");
    EXPECT_EQ(hub->getEnlaceModoExp(), "https://expert.korvex.example/en"); // language 1 is the default
    // Language 4 has no web link of its own, so the address of language 1 comes back.
    hub->setIdioma(4);
    EXPECT_EQ(hub->getEnlaceWeb(), "https://www.korvex.example/1");
    EXPECT_EQ(hub->getEnlaceFB(), "https://fb.example/korvex");
    EXPECT_EQ(hub->getEnlaceTT(), "https://tt.example/korvex");
    EXPECT_EQ(hub->getEnlaceIN(), "https://in.example/korvex");
    EXPECT_EQ(hub->getEnlaceYT(), "https://yt.example/korvex");
    // Neither the language nor the default: the first language of the map.
    auto redes = std::make_shared<TRedesSociales>();
    (*redes)[7][TTipoRedSocial::BLOG] = "seven";
    (*redes)[9][TTipoRedSocial::BLOG] = "nine";
    hub->getPlantillaXML()->setRedesSociales(redes);
    EXPECT_EQ(hub->getEnlaceBlog(), "seven");
    EXPECT_EQ(hub->getEnlaceWeb(), "");
    // An empty map and, below, a null address table must both end in an empty link, not in an
    // access to a missing entry.
    hub->getPlantillaXML()->setRedesSociales(std::make_shared<TRedesSociales>());
    EXPECT_EQ(hub->getEnlaceBlog(), "");
    hub->getPlantillaXML()->setUrlModoExp(nullptr);
    EXPECT_EQ(hub->getEnlaceModoExp(), "");
}

TEST_F(ServiciosHub, ChannelNamesAndTheBluetoothStack)
{
    // The port has to be set first, because the long name of channel 1 includes it.
    hub->setPuerto("/dev/ttyS3");
    const struct {
        int32_t canal;
        const char* corto;
        const char* ampliado;
    } casos[] = {{1, "RS-232", "RS-232 /dev/ttyS3"},
                 {2, "BLUETOOTH", "BLUETOOTH API -> NOT FOUND "},
                 {3, "USB", "USB"},
                 {4, "Quorvin Internal Bluetooth", "Quorvin Internal Bluetooth"},
                 {5, "Quorvin USB Bluetooth", "Quorvin USB Bluetooth"},
                 {0, "", ""},
                 {6, "", ""}};
    for (const auto& c : casos) {
        hub->setCanalCOM(c.canal);
        EXPECT_EQ(hub->obtenerNombreModoComunicacion(false), c.corto) << c.canal;
        EXPECT_EQ(hub->obtenerNombreModoComunicacion(true), c.ampliado) << c.canal;
    }

    // This platform has none of the stacks: the query answers valid with no flag set.
    EXPECT_EQ(hub->getPilaBluetooth(), "");
    struct Pila {
        uint8_t resultado, ms, hp, bs, ts;
        // The rows overlap on purpose to fix the precedence Microsoft, HP, Bluesoleil, Toshiba:
        // with both ms and hp set the answer is Microsoft, with hp and bs it is HP. No flag gives
        // an empty name. A result of 0 gives "---" even though ms is set, so the result is judged
        // before the flags.
        const char* nombre;
    } pilas[] = {{1, 1, 1, 0, 0, "Microsoft"}, {1, 0, 1, 1, 0, "HP"}, {1, 0, 0, 1, 1, "Bluesoleil"},
                 {1, 0, 0, 0, 1, "Toshiba"},   {1, 0, 0, 0, 0, ""},   {0, 1, 0, 0, 0, "---"}};
    for (const Pila& p : pilas) {
        hub->setConsultaPilaBluetooth([p](uint8_t* ms, uint8_t* hp, uint8_t* bs, uint8_t* ts) {
            *ms = p.ms, *hp = p.hp, *bs = p.bs, *ts = p.ts;
            return p.resultado;
        });
        EXPECT_EQ(hub->getPilaBluetooth(), p.nombre);
    }
    // An exception thrown by the query must stay inside the hub and look the same as a failed
    // query.
    hub->setConsultaPilaBluetooth(
        [](uint8_t*, uint8_t*, uint8_t*, uint8_t*) -> uint8_t { throw EKorvex("gone"); });
    EXPECT_EQ(hub->getPilaBluetooth(), "---");
}

TEST_F(ServiciosHub, DeviceRecordFromTheSettingsFileAndTheReferenceTables)
{
    TGestionCFG& cfg = *hub->getGestionCFG();
    cfg.escribir_PN(QStringLiteral("PN-77"));
    cfg.escribir_FW(QStringLiteral("3.10"));
    cfg.escribir_FWARM(QStringLiteral("2.4"));
    cfg.escribir_FWChipBT(QStringLiteral("1.1"));
    const struct {
        const char* sn;
        const char* version; // last nine characters
        int32_t familia;     // all but the first character
        const char* nombre;
    } casos[] = {
        {"1123456789", "VL7", 1, "Korvex VCI 1"}, // ten digits: the same nine everywhere
        {"J123456789", "VL7", 1, "Korvex VCI 1"},
        {"A1234567890", "VL8", 3, "Korvex VCI 3"}, // eleven: nine for the version, ten for the family
        {"12234567890", "VL8", -1, ""},            // "2234567890" is in no family range
        {"123456789", "VL7", -1, ""},              // nine: the family reads eight digits
        {"J12345678X", "", -1, ""},                // not a number
        {"", "", -1, ""},
        {"J999999999", "", -1, ""}, // in no range
    };
    for (const auto& c : casos) {
        cfg.escribir_SN(QString::fromLatin1(c.sn));
        // The device record is built from the settings, so the serial number must be written
        // before this call and the record fetched after it. A record is expected even for an empty
        // or invalid serial number.
        hub->cargarDispositivo();
        const TDispositivoPtr d = hub->getDispositivo();
        ASSERT_NE(d, nullptr) << c.sn;
        EXPECT_EQ(d->getSN(), c.sn);
        // QString::right returns the whole text when it is shorter than six characters, so the
        // empty serial number expects an empty value.
        EXPECT_EQ(d->getNI(), QString::fromLatin1(c.sn).right(6));
        EXPECT_EQ(d->getPN(), "PN-77");
        EXPECT_EQ(d->getFW(), "3.10");
        EXPECT_EQ(d->getFW_ARM(), "2.4");
        EXPECT_EQ(d->getFW_ChipBluetooth(), "1.1");
        EXPECT_EQ(d->getVersion_FW_Fujitsu(), hub->obtenerInforAplicacion().Version_FW_Fujitsu);
        EXPECT_EQ(d->getVersion_FW_ARM(), hub->obtenerInforAplicacion().Version_FW_ARM);
        EXPECT_EQ(d->getVersionHardware(), c.version) << c.sn;
        EXPECT_EQ(d->getIdFamiliaJ(), c.familia) << c.sn;
        EXPECT_EQ(d->getNombreFamiliaJ(), c.nombre) << c.sn;
        // Given the serial number directly, getFamiliaHW returns the hardware version text, not
        // the family number or name.
        EXPECT_EQ(hub->getFamiliaHW(QString::fromLatin1(c.sn)), c.version) << c.sn;
    }
}

TEST_F(ServiciosHub, VersionsUpdateProgramAndLQT)
{
    // The text before the second dot is kept, whatever the length of the parts: "10.20.3" gives
    // "10.20". Without a second dot, as in "1.2", the result is empty.
    EXPECT_EQ(TConfiguracion::getVersionOCXMant("1.2.3.4"), "1.2");
    EXPECT_EQ(TConfiguracion::getVersionOCXMant("10.20.3"), "10.20");
    EXPECT_EQ(TConfiguracion::getVersionOCXMant("1.2"), "");
    EXPECT_EQ(TConfiguracion::getVersionOCXMant(""), "");
    EXPECT_EQ(hub->getVersionBDReferencia(), 2026121);

    // Names are separated by a vertical bar and empty ones are dropped, wherever they stand.
    EXPECT_EQ(TConfiguracion::candidatosUpdate("a||b|"), (QStringList{"a", "b"}));
    EXPECT_EQ(TConfiguracion::candidatosUpdate("|a"), (QStringList{"a"}));
    EXPECT_EQ(TConfiguracion::candidatosUpdate("||"), QStringList());

    // The demo lists korvexUpdate|korvexUpdate2; only the second exists in the parent folder.
    EXPECT_EQ(hub->getManagerUpdateRealName(), "");
    hub->ejecutarUpdate(); // nothing to run
    const QString padre = QDir(inst.path() + "..").absolutePath() + "/";
    const QString salida = padre + "update-ran";
    // The script stands in for the update program: it writes its first argument and the number of
    // arguments to the output file. QString::arg replaces %1 with that path and leaves the %s of
    // printf alone.
    escribirFicheroHub(padre + "korvexUpdate2",
                    QStringLiteral("#!/bin/sh\nprintf '%s|%s' \"$1\" \"$#\" > '%1'\n").arg(salida).toUtf8());
    // The owner's execute permission is needed for the script to be started as a program.
    QFile(padre + "korvexUpdate2")
        .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(hub->getManagerUpdateRealName(), "korvexUpdate2");
    hub->setIdioma(3);
    hub->ejecutarUpdate();
    // The output is read straight after the call, so this check relies on ejecutarUpdate not
    // returning before the script has finished.
    EXPECT_EQ(leerTextoHub(salida), "3|1"); // one argument: the language
    // A name from the template that is a path is never taken.
    TInforAplicacion info = hub->getPlantillaXML()->getInforAplicacion();
    // The first candidate leads back to the script that was just found, so an empty answer here
    // shows that the form of the name is refused, not that the file is missing. The information is
    // a copy and takes effect when it is set on the template again.
    info.update = "../" + QDir(padre).dirName() + "/korvexUpdate2|/bin/sh";
    hub->getPlantillaXML()->setInforAplicacion(info);
    EXPECT_EQ(hub->getManagerUpdateRealName(), "");

    EXPECT_EQ(hub->getPathLQT(), "");
    // Only the first line counts, and neither the carriage return nor the line feed may remain in
    // the path. A line that begins with 0 gives "0", and other text such as "abc" gives an empty
    // path.
    escribirFicheroHub(inst.file("LQT.txt"), "/opt/lqt/companion\r\nsecond line");
    EXPECT_EQ(hub->getPathLQT(), "/opt/lqt/companion");
    escribirFicheroHub(inst.file("LQT.txt"), "0 disabled");
    EXPECT_EQ(hub->getPathLQT(), "0");
    escribirFicheroHub(inst.file("LQT.txt"), "abc");
    EXPECT_EQ(hub->getPathLQT(), "");
}

TEST_F(ServiciosHub, BasicDataExpertModesAndContent)
{
    // This form returns the stored text unchanged, including the blank before 709. The form with a
    // delimiter splits it and loses that blank.
    EXPECT_EQ(hub->getDatoBasico("Modelos_Excluidos_SystemOverview", -1), "690,689, 709");
    EXPECT_EQ(hub->getDatoBasico("Modelos_Excluidos_SystemOverview", ',', -1),
              (QStringList{"690", "689", "709"}));
    EXPECT_EQ(hub->getDatoBasico("Marcas_VIN_Americano", ',', -1), (QStringList{"157"}));
    // The same name with 3 instead of -1 finds nothing, so the last argument takes part in the
    // lookup.
    EXPECT_EQ(hub->getDatoBasico("Marcas_VIN_Americano", 3), "");
    // The quotes must be taken as part of the name; if they changed the query's condition, a value
    // could come back.
    EXPECT_EQ(hub->getDatoBasico("x' OR '1'='1", -1), "");
    EXPECT_EQ(hub->getDatoBasico("Nothing", ',', -1), QStringList());
    // Delimited text: blanks also separate, double quotes group, a final delimiter adds an empty part.
    EXPECT_EQ(TConfiguracion::separarTextoDelimitado(" a b,\"c d\",,\"e\"\"f\",", QLatin1Char(',')),
              (QStringList{"a", "b", "c d", "", "e\"f", ""}));

    EXPECT_EQ(hub->obtenerModoExpertoArray(), (std::vector<int32_t>{3, 7, 12}));
    EXPECT_TRUE(hub->esModoExpertoNuevoArray());
    EXPECT_EQ(hub->obtenerNumeroModosExpertos(), 3);
    TInforAplicacion info = hub->getPlantillaXML()->getInforAplicacion();
    // The expert modes depend on the content version. With 99 there are none, and the count is
    // then -1, not 0. The content list still has its three elements.
    info.VersionContenido = 99;
    hub->getPlantillaXML()->setInforAplicacion(info);
    EXPECT_TRUE(hub->obtenerModoExpertoArray().empty());
    EXPECT_FALSE(hub->esModoExpertoNuevoArray());
    EXPECT_EQ(hub->obtenerNumeroModosExpertos(), -1);
    ASSERT_NE(hub->obtenerListaContenido(), nullptr);
    EXPECT_EQ(hub->obtenerListaContenido()->numElementos(), 3);
}

TEST_F(ServiciosHub, UnitDataAndLiveValueLists)
{
    hub->setIdioma(3);
    TListaPtr m = hub->obtenerMagnitudesConversion();
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->numElementos(), 4);
    EXPECT_EQ(m->getElemento<TMagnitud>(0)->getNombre(), QString::fromUtf8("Presión"));
    EXPECT_EQ(hub->obtenerUnidadesConversion(1)->numElementos(), 3);
    EXPECT_EQ(hub->obtenerUnidadesToConversion(2, 4)->numElementos(), 2);
    EXPECT_EQ(hub->obtenerUnidadesMagnitud(3)->numElementos(), 2);
    // The factor is a formula kept as text, not a number. A pair of units without a conversion
    // gives an empty string.
    EXPECT_EQ(hub->obtenerFactorConversion(4, 5), "X$1.8$*32$+");
    EXPECT_EQ(hub->obtenerFactorConversion(4, 7), "");

    // Builds three kinds of value: a null unit text leaves the unit unset, an empty one sets a
    // unit without a name, and other text sets a named unit.
    auto medida = [](bool estado, const char* unidad) {
        auto md = std::make_shared<TMedidaDinamica>(nullptr, 0);
        md->setEsEstado(estado);
        if (unidad)
            md->setUnidad(std::make_shared<TUnidad>(unidad[0] ? 1 : 11, QString::fromUtf8(unidad)));
        return md;
    };
    TLista medidas;
    // The state flag alone decides the first list, so a and d are in it with or without a unit
    // name. The second list takes values that are not states and have no unit name: b with an
    // empty name and e with no unit at all. Value c has a unit and is in neither list.
    const auto a = medida(true, "bar"), b = medida(false, ""), c = medida(false, "bar"), d = medida(true, ""),
               e = medida(false, nullptr);
    for (const auto& x : {a, b, c, d, e})
        medidas.setElemento(x);
    TListaPtr estados = TConfiguracion::obtenerMedidasEstado(&medidas);
    ASSERT_EQ(estados->numElementos(), 2);
    EXPECT_EQ(estados->getElemento(0), a);
    EXPECT_EQ(estados->getElemento(1), d);
    TListaPtr otras = TConfiguracion::obtenerOtrasMedidas(&medidas);
    ASSERT_EQ(otras->numElementos(), 2);
    EXPECT_EQ(otras->getElemento(0), b);
    EXPECT_EQ(otras->getElemento(1), e);
    medidas.vaciar(); // the new lists share the values, they do not depend on the old list
    EXPECT_EQ(estados->numElementos(), 2);

    TLista conUnidad;
    conUnidad.setElemento(c);
    TListaPtr mm = hub->obtenerMagnitudesMedidas(&conUnidad);
    ASSERT_NE(mm, nullptr);
    EXPECT_EQ(mm->getElemento<TMagnitud>(0)->getNombre(), QString::fromUtf8("Presión"));
}

TEST_F(ServiciosHub, ConverterStartsOnTheInstallationsUnitSystem)
{
    // The settings file names no unit system: the template's (2, imperial) is used and written back.
    TGestionCFG& cfg = *hub->getGestionCFG();
    // The flag is cleared first so that the 1 read back below can only come from starting the
    // converter.
    cfg.escribir_ConversionMedidas(0);
    const TGestionConversionPtr conv = TGestionConversion::iniciar(&cfg);
    ASSERT_EQ(gestionConversion(), conv);
    EXPECT_EQ(conv->getIdConfiguracionUnidades(), 2);
    EXPECT_EQ(cfg.leer_SistemaUnidadesMedidas(), 2);
    EXPECT_TRUE(conv->getConversionMedidas());
    EXPECT_EQ(cfg.leer_ConversionMedidas(), 1);
    auto bar = std::make_shared<TUnidad>(1, QStringLiteral("bar"));
    bar->setIdGrupoUnidad(1);
    QString texto;
    TUnidadPtr hacia;
    // The target unit and the converted text are output parameters. One bar is 14.5037738 psi, so
    // 2 bar gives 29.0075476.
    EXPECT_TRUE(conv->conversion(bar, QStringLiteral("2"), hacia, texto));
    EXPECT_EQ(hacia->getNombre(), "psi");
    EXPECT_EQ(texto, "29.0075476");
    // Magnitude names follow the hub's language.
    hub->setIdioma(3);
    EXPECT_EQ(conv->getMagnitudesConversion()->getElemento<TMagnitud>(0)->getNombre(),
              QString::fromUtf8("Presión"));
    // The converter is reachable from the whole process and was started on this fixture's
    // settings, so it is removed before the fixture is destroyed.
    establecerGestionConversion(nullptr);
}

TEST_F(ServiciosHub, ParameterFiles)
{
    EXPECT_EQ(hub->obtenerCodigoFicheroParametros(), "0000001");
    for (int i = 1; i <= 3; ++i) {
        TFicheroParametros f;
        // The code is the next free number, padded to seven digits. It moves on once a record is
        // inserted, so each pass must ask for it again: 0000001, 0000002, 0000003.
        f.setNumFactura(hub->obtenerCodigoFicheroParametros());
        f.setArchivo(inst.file(QStringLiteral("sheet%1.zcf").arg(i)));
        escribirFicheroHub(f.getArchivo(), "x");
        f.setIdVehiculo(4);
        EXPECT_EQ(hub->insertarDatosFicheroParametros(f), 1);
    }
    EXPECT_EQ(hub->obtenerCodigoFicheroParametros(), "0000004");
    // The first argument limits the number of records: -1 means no limit and 0 means none. The
    // last one selects the vehicle, with 0 standing for any vehicle.
    EXPECT_EQ(hub->obtenerFicherosParametros(-1, 0, 0)->numElementos(), 3);
    EXPECT_EQ(hub->obtenerFicherosParametros(0, 0, 0)->numElementos(), 0);
    // With a limit of 2 the newest records come first, so the list starts at 0000003 and leaves
    // out 0000001.
    TListaPtr dos = hub->obtenerFicherosParametros(2, 0, 4);
    ASSERT_EQ(dos->numElementos(), 2);
    EXPECT_EQ(dos->getElemento<TFicheroParametros>(0)->getNumFactura(), "0000003");
    EXPECT_EQ(hub->obtenerFicherosParametros(10, 0, 4)->numElementos(), 3);
    EXPECT_EQ(hub->obtenerFicherosParametros(-1, 0, 5)->numElementos(), 0);
}

TEST_F(ServiciosHub, RestartStartsThisProgramWithAnArgumentList)
{
    QString programa;
    QStringList argumentos;
    int ocultadas = 0, terminadas = 0;
    bool arranca = true;
    // The three actions start the program, hide the running one and end it, which lets the test
    // observe a restart without leaving the process. They capture by reference, so changing
    // arranca later changes what the start action reports.
    hub->setAccionesReinicio({[&](const QString& p, const QStringList& a) {
                                  programa = p;
                                  argumentos = a;
                                  return arranca;
                              },
                              [&] { ++ocultadas; }, [&] { ++terminadas; }});
    // A value other than zero is set so that its reset by the restart can be seen.
    hub->setControlador(42);
    EXPECT_TRUE(hub->reiniciarAplicacion("RTCom16122026101010", 4, 2));
    EXPECT_EQ(programa, QCoreApplication::applicationFilePath());
    // The extension is added to the trace name, and each number is passed as a separate argument,
    // in the order given.
    EXPECT_EQ(argumentos, (QStringList{"RTCom16122026101010.vtrx", "4", "2"}));
    EXPECT_EQ(hub->getControlador(), 0u);
    EXPECT_EQ(ocultadas, 1);
    EXPECT_EQ(terminadas, 1);
    // A trace name that is no bare file name starts nothing.
    programa.clear();
    EXPECT_FALSE(hub->reiniciarAplicacion("../elsewhere/RTCom1", 0, 0));
    EXPECT_TRUE(programa.isEmpty());
    // A program that cannot be started does not end the running one.
    arranca = false;
    EXPECT_FALSE(hub->reiniciarAplicacion("RTCom1", 0, 0));
    // The count is still 1 from the successful restart above, so the failed start did not call the
    // ending action.
    EXPECT_EQ(terminadas, 1);
}

} // namespace
