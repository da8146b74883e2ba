#include "BDTestSupport.h"

#include "foundation/settings/GestionCFG.h"
#include "foundation/records/GestionDatosEmpresa.h"
#include "foundation/cipher/Unit_Encriptacion.h"

using namespace korvex;
using namespace korvex::test;

namespace {

class GestionDatosEmpresa : public BDFixture {
protected:
    void SetUp() override
    {
        BDFixture::SetUp();
        datosEmpresa = std::make_shared<TDatosEmpresa>("Taller 'Norte'; --", "976 000", "", "", "Av. 1", "",
                                                       "", "", "A0001");
        datosEmpresa->setMoneda("EUR");
        datosEmpresa->setTasa(40.25);
        datosEmpresa->setImpuestos(21.0);
        conectarNueva();
    }

    TGestionDatosEmpresa gestion{&modulo, cifradoDePrueba()};
};

QByteArray logoDePrueba()
{
    QByteArray b;
    for (int i = 0; i < 1000; ++i)
        b.append(static_cast<char>(255 - i % 256));
    return b;
}

} // namespace

TEST_F(GestionDatosEmpresa, ReadsTheRowDecipheredOrAsStored)
{
    const TDatosEmpresaPtr d = gestion.obtenerDatosEmpresa(0, false);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->getNombre(), "Taller 'Norte'; --");
    EXPECT_EQ(d->getTelefono(), "976 000");
    EXPECT_EQ(d->getDireccion(), "Av. 1");
    EXPECT_EQ(d->getCIF(), "A0001");
    EXPECT_EQ(d->getFax(), "");
    EXPECT_EQ(d->getMoneda(), "EUR");
    EXPECT_DOUBLE_EQ(d->getTasa(), 40.25);
    EXPECT_DOUBLE_EQ(d->getImpuestos(), 21.0);
    EXPECT_FALSE(d->tieneLogo());
    EXPECT_EQ(d->getNombreLogo(), "");

    const TDatosEmpresaPtr crudo = gestion.obtenerDatosEmpresa(0, true);
    ASSERT_TRUE(crudo);
    EXPECT_EQ(crudo->getNombre(), cifradoDePrueba().encriptar("Taller 'Norte'; --"));
    EXPECT_EQ(gestion.obtenerDatosEmpresa(7, false), nullptr);
}

TEST_F(GestionDatosEmpresa, CopiesAsStoredKeepTextsAndLogoExactly)
{
    TDatosEmpresa nuevo("N2", "T2", "F2", "CP2", "D2", "C2", "E2", "W2", "X2");
    nuevo.setLogo(logoDePrueba());
    nuevo.setMoneda("USD");
    ASSERT_EQ(gestion.actualizarDatosEmpresa(0, "SN-1", true, nuevo), 1);
    EXPECT_EQ(gestion.actualizarDatosEmpresa(99, "", true, nuevo), 1)
        << "no row for the sale id: nothing changes";

    // The import copies the stored form into another row and back.
    const TDatosEmpresaPtr almacenado = gestion.obtenerDatosEmpresa(0, true);
    ASSERT_TRUE(almacenado);
    ASSERT_EQ(gestion.insertarDatosEmpresa(TDispositivoRed(5, "SN-5", almacenado, nullptr)), 1);
    const TDatosEmpresaPtr copia = gestion.obtenerDatosEmpresa(5, false);
    ASSERT_TRUE(copia);
    EXPECT_EQ(copia->getCiudad(), "C2");
    EXPECT_EQ(copia->getWeb(), "W2");
    EXPECT_EQ(copia->getMoneda(), "USD");
    EXPECT_EQ(copia->getLogo(), logoDePrueba());
    EXPECT_EQ(modulo.realizar_ConsultaBDMant("SELECT FLD03 FROM TDB30 WHERE FLD02 = 5")->asString(0), "SN-5");
    EXPECT_EQ(modulo.obtenerNumFilasTablaBDMant("TDB30"), 2);

    // A record without a logo stores NULL.
    ASSERT_EQ(gestion.actualizarDatosEmpresa(5, "", false, TDatosEmpresa()), 1);
    EXPECT_TRUE(modulo.realizar_ConsultaBDMant("SELECT FLD13 FROM TDB30 WHERE FLD02 = 5")->esNulo(0));
    EXPECT_FALSE(gestion.obtenerDatosEmpresa(5, true)->tieneLogo());
}

TEST_F(GestionDatosEmpresa, FailuresAnswerMinusOne)
{
    EXPECT_EQ(gestion.borrarDatosEmpresa(), -1) << "no temporary database connected";
    sqlDirecto(tmp.file("tmpdb"), {"CREATE TABLE TDB30 (FLD01 INTEGER PRIMARY KEY, FLD02 INTEGER)",
                                   "INSERT INTO TDB30 VALUES (1, 0)", "INSERT INTO TDB30 VALUES (2, 3)"});
    modulo.crear_ConexionBDMantTemp(tmp.path(), "tmpdb");
    EXPECT_EQ(gestion.borrarDatosEmpresa(), 1);
    EXPECT_EQ(modulo.realizar_ConsultaBDMantTemp("SELECT COUNT(*) FROM TDB30")->asInteger(0), 0);
    EXPECT_EQ(modulo.obtenerNumFilasTablaBDMant("TDB30"), 1) << "the user database is not touched";

    EXPECT_EQ(gestion.insertarDatosEmpresa(TDispositivoRed(1, "", nullptr, nullptr)), -1);
    modulo.cerrar_ConexionBDMant();
    EXPECT_EQ(gestion.obtenerDatosEmpresa(0, false), nullptr);
    EXPECT_EQ(gestion.actualizarDatosEmpresa(0, "", true, TDatosEmpresa()), -1);
}

TEST(GestionDatosEmpresaCifrado, UsesTheCipherFrontEndAndTheSettingsFileByDefault)
{
    TempFolder tmp;
    const auto frontal = std::make_shared<TEncriptacion>(TClavesInstalacion::generar());
    establecerEncriptacion(frontal);
    crearFicheroVacio(tmp.file("cfg"));
    const auto cfg = std::make_shared<TGestionCFG>(tmp.path(), "cfg", false, cifradoCFG(frontal));
    cfg->escribir_NombreEmpresa("Acme 'Trucks'");
    cfg->escribir_TelefonoEmpresa("0049 1");
    cfg->escribir_TasaEmpresa(52.5);
    cfg->escribir_MonedaEmpresa("EUR");
    establecerGestionCFG(cfg);
    {
        TDataModule_BD modulo;
        crearFicheroVacio(tmp.file("x2Korvex"));
        ASSERT_EQ(modulo.crear_ConexionBDMant(tmp.path(), "x2Korvex"), 0);
        const QString almacenado = modulo.realizar_ConsultaBDMant("SELECT FLD04 FROM TDB30")->asString(0);
        EXPECT_EQ(almacenado, frontal->encriptarBBDD("Acme 'Trucks'"));
        EXPECT_NE(almacenado, "Acme 'Trucks'");
        const TDatosEmpresaPtr leido = TGestionDatosEmpresa(&modulo).obtenerDatosEmpresa(0, false);
        ASSERT_TRUE(leido);
        EXPECT_EQ(leido->getNombre(), "Acme 'Trucks'");
        EXPECT_EQ(leido->getTelefono(), "0049 1");
        EXPECT_EQ(leido->getMoneda(), "EUR");
        EXPECT_DOUBLE_EQ(leido->getTasa(), 52.5);
        EXPECT_EQ(leido->getCIF(), "");
    }
    establecerGestionCFG(nullptr);
    establecerEncriptacion(nullptr);
}
