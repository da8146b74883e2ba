// VIN decoding: the decoder wrapper over given value tables and over the decoder server with the demo
// data folder, and the local decoding from the VIN database; VINs that are not VINs fail without a read.
#include "catalogue/vin/Gestion_VINDecoder.h"
#include "catalogue/vin/Unit_VINDAO.h"
#include "common/TestSupport.h"
#include "foundation/database/DataModule_BD.h"
#include "foundation/types/EKorvex.h"
#include "foundation/cipher/FicheroClaves.h"
#include "foundation/cipher/Unit_Encriptacion.h"
#include "platform/vin/VinPower.h"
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
    EXPECT_EQ(vin::VinPower::anioModelo(QLatin1Char('A'), 2026), 2010);
    EXPECT_EQ(vin::VinPower::anioModelo(QLatin1Char('T'), 2026), 2026);
    EXPECT_EQ(vin::VinPower::anioModelo(QLatin1Char('W'), 2026), 1998);
    EXPECT_EQ(vin::VinPower::anioModelo(QLatin1Char('9'), 2026), 2009);
    EXPECT_EQ(vin::VinPower::anioModelo(QLatin1Char('U'), 2026), 0);
    EXPECT_EQ(vin::VinPower::anioModelo(QLatin1Char('0'), 2026), 0);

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

    // The tenth character by the 1985 to 2014 cycle; no maker for ZZZ.
    struct Caso {
        QChar decimo;
        QString anio;
    };
    for (const Caso& c :
         {Caso{'A', "2010"}, Caso{'E', "2014"}, Caso{'F', "1985"}, Caso{'Y', "2000"}, Caso{'1', "2001"},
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
    modulo.cerrar_ConexionBDVIN();
    EXPECT_EQ(TVINDAO::getFabricanteWMI(QStringLiteral("WBM")), QString());
    QStringList info;
    EXPECT_EQ(TVINDAO::obtenerVINDATALigth(QStringLiteral("WBMT42AB8G0011223"), info), 1);
    EXPECT_EQ(info, (QStringList{"Model Year", "1986"}));

    test::TempFolder otra;
    EXPECT_FALSE(TVINDAO::abrirBDVIN(modulo, otra.path()));
}
