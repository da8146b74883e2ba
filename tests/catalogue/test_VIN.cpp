// VIN decoding: the decoder wrapper over given value tables and over the decoder server with the demo
// data folder, and the local decoding from the VIN database; VINs that are not VINs fail without a read.
#include "catalogue/vin/Gestion_VINDecoder.h"
#include "catalogue/vin/Unit_VINDAO.h"
#include "common/InstalacionPrueba.h"
#include "foundation/settings/InicioConfiguracion.h"
#include "common/TestSupport.h"
#include "foundation/database/DataModule_BD.h"
#include "foundation/types/EKorvex.h"
#include "foundation/cipher/FicheroClaves.h"
#include "foundation/cipher/Unit_Encriptacion.h"
#include "platform/vin/CodigoAnio.h"
#include "platform/vin/VinPower.h"
#include "foundation/utils/Clock.h"
#include "tools/korvex-mkinstall/InstalacionVIN.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace korvex;

namespace {

// A decoder server that answers with a given table and status, and records the calls.
class ServidorFijo : public vin::IVinDecoder {
public:
    int32_t estado = 0;
    QString tabla;
    QString decodificados = QStringLiteral("summary");
    int32_t error = 0;
    QStringList llamadas;
    QString carpeta;
    int16_t interruptor = 0;

    int32_t DecodeVIN(const QString& vin, QString& DecodedValues) override
    {
        llamadas << vin;
        DecodedValues = decodificados;
        return estado;
    }
    QString Get_DecodeStatusMsg(int32_t n) const override { return QStringLiteral("status %1").arg(n); }
    QString GetAllValues(int32_t, bool) const override { return tabla; }
    int32_t errorNumber() const override { return error; }
    void setDataFolder(const QString& c) override { carpeta = c; }
    QString dataFolder() const override { return carpeta; }
    void setCheckDigit(int16_t v) override { interruptor = v; }
    int16_t checkDigit() const override { return interruptor; }
};

struct Decoder {
    ServidorFijo* servidor;
    std::unique_ptr<TGestion_VINDecoder> decoder;
};

Decoder conTabla(const QString& tabla, int32_t estado = 0)
{
    auto s = std::make_unique<ServidorFijo>();
    ServidorFijo* p = s.get();
    p->tabla = tabla;
    p->estado = estado;
    return {p, std::make_unique<TGestion_VINDecoder>(std::move(s), QStringLiteral("/inst/VinPOWER"))};
}

QString datosDemo()
{
    return test::sourceDir() + QStringLiteral("/data/demo/VinPOWER");
}

// VINs that are not VINs: wrong length, characters outside the VIN alphabet, quotes and SQL.
const QStringList kVINsMalos{
    QString(),
    QStringLiteral("YH1A5B2C7E123456"),
    QStringLiteral("YH1A5B2C7E12345678"),
    QStringLiteral("YH1A5B2C7E12345I7"),
    QStringLiteral("YH1A5B2C7E1234O67"),
    QStringLiteral("YH1A5B2C7E1234 67"),
    QStringLiteral("YH1A5B2C7E1234'67"),
    QStringLiteral("' OR '1'='1' --xx"),
    QStringLiteral("YH1';DROP TABLE W"),
    QStringLiteral("YH1A5B2C7E1234567'; DELETE FROM WMI; --"),
    QStringLiteral("YH1A5B2C7E12345\xe9"
                   "7"),
};

} // namespace

TEST(VINDecoder, CreacionYContarFilas)
{
    auto s = std::make_unique<ServidorFijo>();
    ServidorFijo* p = s.get();
    p->error = 53;
    p->tabla = QStringLiteral("Object Error...");
    TGestion_VINDecoder d(std::move(s), QStringLiteral("/inst/VinPOWER"));
    // Data folder given on error 53, switch on, one decode of the empty VIN.
    EXPECT_EQ(p->carpeta, QStringLiteral("/inst/VinPOWER"));
    EXPECT_EQ(p->interruptor, -1);
    EXPECT_EQ(p->llamadas, QStringList{QString()});

    auto s2 = std::make_unique<ServidorFijo>();
    ServidorFijo* p2 = s2.get();
    TGestion_VINDecoder d2(std::move(s2), QStringLiteral("/inst/VinPOWER"));
    EXPECT_EQ(p2->carpeta, QString()); // found its data itself

    EXPECT_EQ(TGestion_VINDecoder::contarFilas(QString()), 1);
    EXPECT_EQ(TGestion_VINDecoder::contarFilas(QStringLiteral("a\tb")), 1);
    EXPECT_EQ(TGestion_VINDecoder::contarFilas(QStringLiteral("a\tb\r\n")), 2);
    EXPECT_EQ(TGestion_VINDecoder::contarFilas(QStringLiteral("a\tb\r\nc\td\r\n\r\n")), 4);
}

TEST(VINDecoder, TablaDeValores)
{
    struct Caso {
        const char* nombre;
        QString tabla;
        QStringList lineas;
        QString descripcion;
    };
    const Caso casos[] = {
        {"three rows",
         QStringLiteral("Make\tM\r\nModel\tT\r\nEngine Type\tE"),
         {"Make", "M", "Model", "T", "Engine Type", "E"},
         QStringLiteral("M T, engine:E")},
        {"trailing CR LF",
         QStringLiteral("Make\tM\r\nModel\tT\r\n"),
         {"Make", "M", "Model", "T", "", ""},
         QStringLiteral("M T")},
        {"table order",
         QStringLiteral("Engine Type\tE\r\nModel\tT\r\nMake\tM\r\n"),
         {"Engine Type", "E", "Model", "T", "Make", "M", "", ""},
         QStringLiteral(", engine:E T M")},
        {"lone CR at the end", QStringLiteral("Make\tM\r"), {"Make", "M"}, QStringLiteral("M")},
        {"missing value", QStringLiteral("Make"), {"Make", ""}, QString()},
        {"empty", QString(), {"", ""}, QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Decoder d = conTabla(c.tabla);
        QStringList info{QStringLiteral("old")};
        EXPECT_EQ(d.decoder->obtenerVINDATA(QStringLiteral("VIN"), info), 1);
        EXPECT_EQ(info, c.lineas);
        EXPECT_EQ(d.decoder->obtenerSeleccion(QStringLiteral("VIN")), c.descripcion);
    }
}

TEST(VINDecoder, TablaDeError)
{
    Decoder d = conTabla(QStringLiteral("Object Error..."), 5);
    QStringList info;
    EXPECT_EQ(d.decoder->obtenerVINDATA(QStringLiteral("BAD"), info), -1);
    EXPECT_EQ(info, (QStringList{"Object Error...", "status 5"}));
    // A decoded status with the error table shows the decoded values text.
    d.servidor->estado = 12;
    EXPECT_EQ(d.decoder->obtenerVINDATA(QStringLiteral("BAD"), info), -1);
    EXPECT_EQ(info, (QStringList{"Object Error...", "summary"}));
    // Another status with a real table is not an error by itself.
    d.servidor->estado = 7;
    d.servidor->tabla = QStringLiteral("Make\tM");
    EXPECT_EQ(d.decoder->obtenerVINDATA(QStringLiteral("X"), info), 1);
    EXPECT_EQ(info, (QStringList{"Make", "M"}));
}

TEST(VINDecoder, LosCamposSeVacianEnCadaLlamada)
{
    Decoder d = conTabla(QStringLiteral(
        "Make\tM\r\nModel\tT\r\nVehicle Type\tTruck\r\nModel Year\t2014\r\nEngine Type\tE\r\n"));
    EXPECT_EQ(d.decoder->obtenerSeleccion(QStringLiteral("A")), QStringLiteral("M T, engine:E"));
    EXPECT_EQ(d.decoder->getMarcaVIN(), QStringLiteral("M"));
    EXPECT_EQ(d.decoder->getModeloVIN(), QStringLiteral("T"));
    EXPECT_EQ(d.decoder->getTipoVehiculoVIN(), QStringLiteral("Truck"));
    EXPECT_EQ(d.decoder->getYearVIN(), QStringLiteral("2014"));

    // A later VIN whose table lacks rows does not keep the earlier VIN's values.
    d.servidor->tabla = QStringLiteral("Make\tN\r\n");
    EXPECT_EQ(d.decoder->obtenerSeleccion(QStringLiteral("B")), QStringLiteral("N"));
    EXPECT_EQ(d.decoder->getMarcaVIN(), QStringLiteral("N"));
    EXPECT_EQ(d.decoder->getModeloVIN(), QString());
    EXPECT_EQ(d.decoder->getTipoVehiculoVIN(), QString());
    EXPECT_EQ(d.decoder->getYearVIN(), QString());

    d.servidor->tabla = QStringLiteral("Object Error...");
    EXPECT_EQ(d.decoder->obtenerSeleccion(QStringLiteral("C")), QString());
    EXPECT_EQ(d.decoder->getMarcaVIN(), QString());
}

TEST(VINDecoder, ServidorConLosDatosDeDemostracion)
{
    ScopedClock reloj(std::make_shared<ManualClock>(0, QDateTime(QDate(2026, 12, 17), QTime(9, 0))));
    TGestion_VINDecoder d(datosDemo());
    EXPECT_EQ(d.servidor().errorNumber(), 0);
    EXPECT_EQ(d.servidor().checkDigit(), -1);

    QStringList info;
    ASSERT_EQ(d.obtenerVINDATA(QStringLiteral("YH1A5B2C7E1234567"), info), 1);
    EXPECT_EQ(info, (QStringList{"VIN",
                                 "YH1A5B2C7E1234567",
                                 "Make",
                                 "Halvorsen",
                                 "Manufacturer",
                                 "Halvorsen Trucks AB",
                                 "Model Year",
                                 "2014",
                                 "Model",
                                 "H500",
                                 "Series",
                                 "H-Series",
                                 "Engine Type",
                                 "D13",
                                 "Body Type",
                                 "Tractor",
                                 "GVWR",
                                 "Class 8",
                                 "Vehicle Type",
                                 "Truck",
                                 "Plant Country",
                                 "Sweden",
                                 "Check Digit",
                                 "Valid",
                                 "",
                                 ""}));
    EXPECT_EQ(d.obtenerSeleccion(QStringLiteral("YH1A5B2C7E1234567")),
              QStringLiteral("Halvorsen H500, engine:D13"));
    EXPECT_EQ(d.getMarcaVIN(), QStringLiteral("Halvorsen"));
    EXPECT_EQ(d.getModeloVIN(), QStringLiteral("H500"));
    EXPECT_EQ(d.getTipoVehiculoVIN(), QStringLiteral("Truck"));
    EXPECT_EQ(d.getYearVIN(), QStringLiteral("2014"));

    // The model year picks the pattern; small letters decode as well.
    EXPECT_EQ(d.obtenerSeleccion(QStringLiteral("yh1a5b2c0l1234567")),
              QStringLiteral("Halvorsen H500, engine:D13 Euro 6"));
    EXPECT_EQ(d.getYearVIN(), QStringLiteral("2020"));
    EXPECT_EQ(d.obtenerSeleccion(QStringLiteral("1FUJGA5D35P012345")),
              QStringLiteral("Alliston Longhaul, engine:DD15"));
    EXPECT_EQ(d.getYearVIN(), QStringLiteral("2005"));

    // Decoded in part (no model pattern): the model fields stay empty.
    QString resumen;
    EXPECT_EQ(d.servidor().DecodeVIN(QStringLiteral("VNTAB12C1F0000001"), resumen), vin::VinPower::kParcial);
    EXPECT_EQ(resumen, QStringLiteral("2015 Vantage"));
    EXPECT_EQ(d.obtenerSeleccion(QStringLiteral("VNTAB12C1F0000001")), QStringLiteral("Vantage"));
    EXPECT_EQ(d.getModeloVIN(), QString());
    EXPECT_EQ(d.getTipoVehiculoVIN(), QStringLiteral("Light duty"));

    // A wrong check digit still decodes (status 12) and says so.
    EXPECT_EQ(d.servidor().DecodeVIN(QStringLiteral("YH1A5B2C1E1234567"), resumen),
              vin::VinPower::kDigitoControl);
    ASSERT_EQ(d.obtenerVINDATA(QStringLiteral("YH1A5B2C1E1234567"), info), 1);
    EXPECT_EQ(info.mid(info.size() - 4), (QStringList{"Check Digit", "Not valid", "", ""}));

    // An unknown manufacturer is the server's error row with its message.
    EXPECT_EQ(d.obtenerVINDATA(QStringLiteral("ZZZAB12C1F0000001"), info), -1);
    EXPECT_EQ(info, (QStringList{"Object Error...", "Unknown world manufacturer identifier"}));
}

TEST(VINDecoder, VINsMalosDanElError)
{
    TGestion_VINDecoder d(datosDemo());
    d.obtenerSeleccion(QStringLiteral("YH1A5B2C7E1234567"));
    for (const QString& vin : kVINsMalos) {
        SCOPED_TRACE(vin.toStdString());
        QStringList info{QStringLiteral("old")};
        EXPECT_EQ(d.obtenerVINDATA(vin, info), -1);
        ASSERT_EQ(info.size(), 2);
        EXPECT_EQ(info[0], QStringLiteral("Object Error..."));
        EXPECT_TRUE(info[1] == QStringLiteral("A VIN has 17 characters") ||
                    info[1] == QStringLiteral("The VIN holds characters outside the VIN alphabet"))
            << info[1].toStdString();
        EXPECT_EQ(d.obtenerSeleccion(vin), QString());
        EXPECT_EQ(d.getMarcaVIN(), QString());
        EXPECT_EQ(d.getYearVIN(), QString());
    }
}

TEST(VINDecoder, SinDatosYArranque)
{
    test::TempFolder vacia;
    TGestion_VINDecoder d(vacia.path() + QStringLiteral("VinPOWER"));
    EXPECT_EQ(d.servidor().errorNumber(), 53);
    QStringList info;
    EXPECT_EQ(d.obtenerVINDATA(QStringLiteral("YH1A5B2C7E1234567"), info), -1);
    EXPECT_EQ(info, (QStringList{"Object Error...", "The VIN decoder data were not found"}));

    // Created only in North-American mode, on the folder under the installation path.
    EXPECT_EQ(iniciarGestionVINDecoder(false, vacia.path()), nullptr);
    EXPECT_EQ(gestionVINDecoder(), nullptr);
    TGestion_VINDecoder* nafta = iniciarGestionVINDecoder(true, vacia.path());
    ASSERT_NE(nafta, nullptr);
    EXPECT_EQ(nafta->servidor().dataFolder(), vacia.path() + QStringLiteral("VinPOWER"));
    EXPECT_EQ(gestionVINDecoder(), nafta);
    // The selection's description: the decoder when the template asks for it and there is one.
    EXPECT_TRUE(descripcionVIN(true, false));
    EXPECT_EQ(descripcionVIN(true, false)(QStringLiteral("YH1A5B2C7E1234567")), QString());
    EXPECT_EQ(iniciarGestionVINDecoder(false, vacia.path()), nullptr);
    EXPECT_FALSE(descripcionVIN(true, false));
    EXPECT_FALSE(descripcionVIN(false, false));
    ASSERT_TRUE(descripcionVIN(true, true));
    // Without a VIN database the local decoding still gives the model year.
    EXPECT_EQ(descripcionVIN(false, true)(QStringLiteral("YH1A5B2C7E1234567")), QStringLiteral("[2014]"));
}

TEST(VINDecoder, DigitoDeControlYAnio)
{
    EXPECT_EQ(vin::VinPower::digitoControl(QStringLiteral("1M8GDM9AXKP042788")), QLatin1Char('X'));
    EXPECT_EQ(vin::VinPower::digitoControl(QStringLiteral("YH1A5B2C7E1234567")), QLatin1Char('7'));
    EXPECT_EQ(vin::VinPower::digitoControl(QStringLiteral("YH1A5B2C7E12345I7")), QChar());
    // The two years of a code, and the choice without a vehicle type: the later unless after next year.
    struct Caso {
        char codigo;
        int32_t anterior;
        int32_t en2026;
        int32_t en1995;
    };
    for (const Caso& c : {Caso{'A', 1980, 2010, 1980}, Caso{'H', 1987, 2017, 1987}, Caso{'T', 1996, 2026, 1996},
                          Caso{'V', 1997, 2027, 1997}, Caso{'W', 1998, 1998, 1998}, Caso{'Y', 2000, 2000, 2000},
                          Caso{'1', 2001, 2001, 2001}, Caso{'9', 2009, 2009, 2009}, Caso{'U', 0, 0, 0},
                          Caso{'0', 0, 0, 0}, Caso{'a', 0, 0, 0}}) {
        SCOPED_TRACE(c.codigo);
        const vin::TCandidatosAnio candidatos = vin::candidatosAnio(QLatin1Char(c.codigo));
        EXPECT_EQ(candidatos.anterior, c.anterior);
        EXPECT_EQ(candidatos.posterior, c.anterior ? c.anterior + 30 : 0);
        EXPECT_EQ(vin::anioModeloPorReloj(QLatin1Char(c.codigo), 2026), c.en2026);
        EXPECT_EQ(vin::anioModeloPorReloj(QLatin1Char(c.codigo), 1995), c.en1995);
    }

    vin::VinPower v;
    v.setDataFolder(datosDemo());
    QString resumen;
    // A trailer pattern has no engine: hidden unless every name is asked for.
    ASSERT_EQ(v.DecodeVIN(QStringLiteral("YT9C3XX249A000001"), resumen), vin::VinPower::kDecodificado);
    EXPECT_FALSE(v.GetAllValues(0, false).contains(QStringLiteral("Engine Type")));
    EXPECT_TRUE(v.GetAllValues(0, true).contains(QStringLiteral("Engine Type\t\r\n")));
    EXPECT_TRUE(v.GetAllValues(1, false).startsWith(QStringLiteral("VIN: YT9C3XX249A000001\r\n")));
}

namespace {

// A VIN database built from the demo sources and opened through a database module; every read on it is
// recorded.
class BDVIN : public ::testing::Test {
protected:
    void SetUp() override
    {
        cifrado = std::make_shared<TEncriptacion>(TClavesInstalacion::generar());
        establecerEncriptacion(cifrado);
        const QString datos = test::sourceDir() + QStringLiteral("/data/");
        QFile esquema(datos + QStringLiteral("schema/vin.sql"));
        QFile filas(datos + QStringLiteral("demo/vin.sql"));
        ASSERT_TRUE(esquema.open(QIODevice::ReadOnly) && filas.open(QIODevice::ReadOnly));
        mkinstall::construirBDVIN(carpeta.file(QLatin1String(TVINDAO::kNombreBDVIN)),
                                  QString::fromUtf8(esquema.readAll()), {QString::fromUtf8(filas.readAll())},
                                  [this](const QString& t) { return cifrado->encriptarBBDD(t); });
        TDataModule_BD::setInstancia(&modulo);
        ASSERT_TRUE(TVINDAO::abrirBDVIN(modulo, carpeta.path()));
        TVINDAO::setConsultaVIN([this](const QString& sql, const TParametrosBD& p) {
            lecturas << sql;
            valores << p;
            return modulo.realizar_ConsultaBDVIN(sql, p);
        });
    }
    void TearDown() override
    {
        TVINDAO::setConsultaVIN(nullptr);
        TDataModule_BD::setInstancia(nullptr);
        establecerEncriptacion(nullptr);
    }
    int32_t filasWMI()
    {
        return modulo.realizar_ConsultaBDVIN(QStringLiteral("SELECT COUNT(*) FROM WMI"))->asInteger(0);
    }

    test::TempFolder carpeta;
    std::shared_ptr<TEncriptacion> cifrado;
    TDataModule_BD modulo;
    QStringList lecturas;
    QList<TParametrosBD> valores;
};

} // namespace

TEST_F(BDVIN, DecodificacionLocal)
{
    EXPECT_EQ(TVINDAO::getFabricanteWMI(QStringLiteral("WBM")), QStringLiteral("Brennmark"));
    EXPECT_EQ(TVINDAO::getFabricanteWMI(QStringLiteral("ZZZ")), QString());
    ASSERT_EQ(valores.size(), 2);
    // The WMI is looked up in its enciphered form.
    EXPECT_EQ(valores[0], TParametrosBD{cifrado->encriptarBBDD(QStringLiteral("WBM"))});

    QStringList info;
    EXPECT_EQ(TVINDAO::obtenerVINDATALigth(QStringLiteral("YH1A5B2C7E1234567"), info), 1);
    EXPECT_EQ(info, (QStringList{"Make", "Halvorsen", "Model Year", "2014"}));
    EXPECT_EQ(TVINDAO::obtenerSeleccionLigth(QStringLiteral("YH1A5B2C7E1234567")),
              QStringLiteral("Halvorsen [2014]"));
    EXPECT_EQ(TVINDAO::obtenerSeleccionLigth(QStringLiteral("1FUJGA5D35P012345")),
              QStringLiteral("Alliston Heavy Duty [2005]"));

    // The tenth character on a clock in 2026: the later year unless it lies after 2027; no maker for ZZZ.
    ScopedClock reloj(std::make_shared<ManualClock>(0, QDateTime(QDate(2026, 12, 17), QTime(9, 0))));
    struct Caso {
        QChar decimo;
        QString anio;
    };
    for (const Caso& c :
         {Caso{'A', "2010"}, Caso{'E', "2014"}, Caso{'F', "2015"}, Caso{'V', "2027"}, Caso{'W', "1998"},
          Caso{'Y', "2000"}, Caso{'1', "2001"},
          Caso{'9', "2009"}, Caso{'0', ""}, Caso{'U', ""}, Caso{'Z', ""}, Caso{'a', ""}}) {
        SCOPED_TRACE(QString(c.decimo).toStdString());
        QString vin = QStringLiteral("ZZZAB12C1F0000001");
        vin[9] = c.decimo;
        const int32_t r = TVINDAO::obtenerVINDATALigth(vin, info);
        if (c.anio.isEmpty()) {
            EXPECT_EQ(r, -1);
            EXPECT_TRUE(info.isEmpty());
            EXPECT_EQ(TVINDAO::obtenerSeleccionLigth(vin), QString());
        } else {
            EXPECT_EQ(r, 1);
            EXPECT_EQ(info, (QStringList{"Model Year", c.anio}));
            EXPECT_EQ(TVINDAO::obtenerSeleccionLigth(vin), QStringLiteral("[") + c.anio + QLatin1Char(']'));
        }
    }
    // Every read is the one statement with its value bound.
    lecturas.removeDuplicates();
    EXPECT_EQ(lecturas, QStringList{QStringLiteral("SELECT MFG FROM WMI WHERE WMI.WMI = ?")});
}

TEST_F(BDVIN, VINsMalosNoLeenNada)
{
    const int32_t antes = filasWMI();
    for (const QString& vin : kVINsMalos) {
        SCOPED_TRACE(vin.toStdString());
        QStringList info{QStringLiteral("old")};
        EXPECT_EQ(TVINDAO::obtenerVINDATALigth(vin, info), -1);
        EXPECT_TRUE(info.isEmpty());
        EXPECT_EQ(TVINDAO::obtenerSeleccionLigth(vin), QString());
    }
    EXPECT_TRUE(lecturas.isEmpty());

    // A quote in a WMI asked for directly is only a value.
    EXPECT_EQ(TVINDAO::getFabricanteWMI(QStringLiteral("' OR '1'='1")), QString());
    EXPECT_EQ(TVINDAO::getFabricanteWMI(QStringLiteral("1'; DELETE FROM WMI; --")), QString());
    EXPECT_EQ(lecturas, QStringList(2, QStringLiteral("SELECT MFG FROM WMI WHERE WMI.WMI = ?")));
    EXPECT_EQ(filasWMI(), antes);
    EXPECT_GT(antes, 0);
}

TEST_F(BDVIN, SinBaseDeDatosQuedaElAnio)
{
    ScopedClock reloj(std::make_shared<ManualClock>(0, QDateTime(QDate(2026, 12, 17), QTime(9, 0))));
    modulo.cerrar_ConexionBDVIN();
    EXPECT_EQ(TVINDAO::getFabricanteWMI(QStringLiteral("WBM")), QString());
    QStringList info;
    EXPECT_EQ(TVINDAO::obtenerVINDATALigth(QStringLiteral("WBMT42AB8G0011223"), info), 1);
    EXPECT_EQ(info, (QStringList{"Model Year", "2016"}));

    test::TempFolder otra;
    EXPECT_FALSE(TVINDAO::abrirBDVIN(modulo, otra.path()));
}

namespace {

struct VINReal {
    const char* vin;
    int32_t anio;
};

// Public VINs of light vehicles (passenger cars, multipurpose vehicles, light trucks) of several makers,
// with the model years their makers gave them.
const VINReal kLigeros[] = {
    {"JH4KA2635HC013743", 1987}, {"1FMCU14T3JU402061", 1988}, {"JH4DA3344KS007957", 1989},
    {"JH4DB1576LS806648", 1990}, {"JH4KA7536MC014019", 1991}, {"1N6SD16S6NC347945", 1992},
    {"1G1JC1440PZ215164", 1993}, {"JH4DC4340RS003205", 1994}, {"2GCEC19Z0S1245490", 1995},
    {"1B4GP54RXVB379372", 1997}, {"W06VR52R6WR227722", 1998}, {"1G8ZH1278XZ108219", 1999},
    {"1J4FA29P3YP729948", 2000}, {"4JGAB54E11A277331", 2001}, {"1HGCM82633A004352", 2003},
    {"JM1FE173540134610", 2004}, {"5FNRL38297B007384", 2007}, {"4T1BE46K19U856421", 2009},
    {"3FAHP0JA0AR281181", 2010}, {"WBSPM9C52BE209978", 2011}, {"1C4GJWAG3DL544796", 2013},
    {"JM3KE4BY6G0636881", 2016}, {"5FNYF5H59HB011946", 2017},
};

// Public VINs of heavy vehicles: a truck of 2015 and a coach of 1989.
const VINReal kPesados[] = {{"4V4NC9EH5FN182424", 2015}, {"1M8GDM9AXKP042788", 1989}};

} // namespace

// The decoder on the demo installation's data folder, as the start-up creates it, on a set clock: real VINs
// pass the check digit and get the model year their makers gave them, light vehicles by character 7
// whatever the clock says, heavy ones by the clock.
TEST(VINDecoder, RealVINsGetTheirModelYears)
{
    test::InstalacionPrueba inst;
    auto reloj = std::make_shared<ManualClock>(0, QDateTime(QDate(2026, 12, 17), QTime(9, 0)));
    ScopedClock instalado(reloj);
    TGestion_VINDecoder d(inst.path() + "VinPOWER");
    ASSERT_EQ(d.servidor().errorNumber(), 0);
    for (const VINReal& v : kLigeros) {
        SCOPED_TRACE(v.vin);
        EXPECT_EQ(vin::VinPower::digitoControl(QLatin1String(v.vin)), QLatin1Char(v.vin[8]));
        QStringList info;
        ASSERT_EQ(d.obtenerVINDATA(QLatin1String(v.vin), info), 1);
        const qsizetype i = info.indexOf(QStringLiteral("Check Digit"));
        ASSERT_GE(i, 0);
        EXPECT_EQ(info[i + 1], QStringLiteral("Valid"));
        d.obtenerSeleccion(QLatin1String(v.vin));
        EXPECT_EQ(d.getYearVIN(), QString::number(v.anio));
    }
    // The clock does not move the light vehicles; the heavy ones take the later year unless it lies after
    // next year.
    struct Reloj {
        int32_t anio;
        int32_t camion2015;
        int32_t autocar1989;
    };
    for (const Reloj& r : {Reloj{2026, 2015, 2019}, Reloj{2013, 1985, 1989}, Reloj{1995, 1985, 1989}}) {
        SCOPED_TRACE(r.anio);
        reloj->setNow(QDateTime(QDate(r.anio, 6, 1), QTime(9, 0)));
        d.obtenerSeleccion(QLatin1String(kLigeros[0].vin));
        EXPECT_EQ(d.getYearVIN(), QStringLiteral("1987"));
        d.obtenerSeleccion(QLatin1String(kLigeros[22].vin));
        EXPECT_EQ(d.getYearVIN(), QStringLiteral("2017"));
        for (const VINReal& v : kPesados)
            EXPECT_EQ(vin::VinPower::digitoControl(QLatin1String(v.vin)), QLatin1Char(v.vin[8])) << v.vin;
        d.obtenerSeleccion(QLatin1String(kPesados[0].vin));
        EXPECT_EQ(d.getYearVIN(), QString::number(r.camion2015));
        d.obtenerSeleccion(QLatin1String(kPesados[1].vin));
        EXPECT_EQ(d.getYearVIN(), QString::number(r.autocar1989));
    }
}

// The local decoding knows no vehicle type: the later year unless it lies after the clock's next year. On a
// clock of December 2026 the vehicles of 1998 to 2027 read right; a light vehicle of 1987 or 1997 reads
// thirty years late, as the year code alone cannot tell.
TEST(VINDecoder, LocalDecodingOfRealVINsOnASetClock)
{
    ScopedClock reloj(std::make_shared<ManualClock>(0, QDateTime(QDate(2026, 12, 17), QTime(9, 0))));
    test::InstalacionPrueba inst;
    TInicioConfiguracion inicio;
    inicio.setTrazaSesion(false);
    ASSERT_EQ(inicio.iniciar(inst.path(), 1, false), 1) << inicio.error().toStdString();
    ASSERT_TRUE(TVINDAO::abrirBDVIN(*inicio.dataModule(), inst.path()));
    const VINReal casos[] = {{"JH4KA2635HC013743", 2017}, {"1B4GP54RXVB379372", 2027},
                             {"W06VR52R6WR227722", 1998}, {"1HGCM82633A004352", 2003},
                             {"3FAHP0JA0AR281181", 2010}, {"5FNYF5H59HB011946", 2017},
                             {"4V4NC9EH5FN182424", 2015}, {"1M8GDM9AXKP042788", 2019}};
    for (const VINReal& v : casos) {
        SCOPED_TRACE(v.vin);
        QStringList info;
        ASSERT_EQ(TVINDAO::obtenerVINDATALigth(QLatin1String(v.vin), info), 1);
        EXPECT_EQ(info.mid(info.size() - 2), (QStringList{"Model Year", QString::number(v.anio)}));
    }
}
