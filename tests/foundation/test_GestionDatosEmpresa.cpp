/*
 * Checks how the company record in TDB30 is read, updated, inserted and deleted, and also the
 * permission reader and a new user record. The fixture connects a module to a fresh database whose
 * first company row comes from values set beforehand, and a TGestionDatosEmpresa works on that
 * module with a test cipher. Reading can return texts deciphered or as stored; updating with its
 * flag set enciphers them, while inserting stores them as held. A copy between rows or databases
 * therefore reads as stored and then inserts. One test uses the installed cipher and settings
 * instead, which must be in place before the module connects.
 */
#include "BDTestSupport.h"

#include "foundation/settings/GestionCFG.h"
#include "foundation/records/GestionDatosEmpresa.h"
#include "foundation/records/PermisosDAO.h"
#include "foundation/records/Usuario.h"
#include "foundation/cipher/Unit_Encriptacion.h"

using namespace korvex;
using namespace korvex::test;

namespace {

// The values in datosEmpresa end up in the row of sale id 0 that the first test reads back, so
// changing them here changes what the tests expect.
class GestionDatosEmpresa : public BDFixture {
protected:
    void SetUp() override
    {
        BDFixture::SetUp();
        // The record has to be complete before conectarNueva, because the first company row is
        // made from it. The apostrophe, semicolon and dashes in the name would break a statement
        // that had the text pasted into it.
        datosEmpresa = std::make_shared<TDatosEmpresa>("Taller 'Norte'; --", "976 000", "", "", "Av. 1", "",
                                                       "", "", "A0001");
        datosEmpresa->setMoneda("EUR");
        datosEmpresa->setTasa(40.25);
        datosEmpresa->setImpuestos(21.0);
        conectarNueva();
    }

    // Built together with the fixture, before SetUp connects the module. It therefore depends on
    // the connection the module has at the time of a call, which the failure test uses by closing
    // it.
    TGestionDatosEmpresa gestion{&modulo, cifradoDePrueba()};
};

// Gives 1000 bytes counting down from 255 and starting over after 0: index 0 is 255, index 255 is
// 0, index 256 is 255 again. Zero bytes and values above 127 would be cut or changed if the logo
// were handled as text.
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

    // The stored text is compared with a new encryption of the same name, which works because the
    // test cipher gives equal output for equal input.
    const TDatosEmpresaPtr crudo = gestion.obtenerDatosEmpresa(0, true);
    ASSERT_TRUE(crudo);
    EXPECT_EQ(crudo->getNombre(), cifradoDePrueba().encriptar("Taller 'Norte'; --"));
    // Sale id 7 has no row, which gives a null pointer and not an empty record.
    EXPECT_EQ(gestion.obtenerDatosEmpresa(7, false), nullptr);
}

TEST_F(GestionDatosEmpresa, CopiesAsStoredKeepTextsAndLogoExactly)
{
    TDatosEmpresa nuevo("N2", "T2", "F2", "CP2", "D2", "C2", "E2", "W2", "X2");
    nuevo.setLogo(logoDePrueba());
    nuevo.setMoneda("USD");
    ASSERT_EQ(gestion.actualizarDatosEmpresa(0, "SN-1", true, nuevo), 1);
    // An update that matches no row still answers 1: the result says that the statement ran, not
    // that a row changed.
    EXPECT_EQ(gestion.actualizarDatosEmpresa(99, "", true, nuevo), 1)
        << "no row for the sale id: nothing changes";

    // The import copies the stored form into another row and back.
    const TDatosEmpresaPtr almacenado = gestion.obtenerDatosEmpresa(0, true);
    ASSERT_TRUE(almacenado);
    // The record was read as stored, so its texts are already enciphered and the insert must not
    // encipher them again. Otherwise the deciphered read below would show ciphertext instead of C2
    // and W2.
    ASSERT_EQ(gestion.insertarDatosEmpresa(TDispositivoRed(5, "SN-5", almacenado, nullptr)), 1);
    const TDatosEmpresaPtr copia = gestion.obtenerDatosEmpresa(5, false);
    ASSERT_TRUE(copia);
    EXPECT_EQ(copia->getCiudad(), "C2");
    EXPECT_EQ(copia->getWeb(), "W2");
    EXPECT_EQ(copia->getMoneda(), "USD");
    EXPECT_EQ(copia->getLogo(), logoDePrueba());
    // The serial number is stored as plain text in FLD03, unlike the names and addresses.
    EXPECT_EQ(modulo.realizar_ConsultaBDMant("SELECT FLD03 FROM TDB30 WHERE FLD02 = 5")->asString(0), "SN-5");
    // One row made on connecting plus the one inserted for sale id 5; the update for sale id 99
    // added none.
    EXPECT_EQ(modulo.obtenerNumFilasTablaBDMant("TDB30"), 2);

    // A record without a logo stores NULL.
    ASSERT_EQ(gestion.actualizarDatosEmpresa(5, "", false, TDatosEmpresa()), 1);
    // Asks for NULL itself, since an empty blob would also have no bytes.
    EXPECT_TRUE(modulo.realizar_ConsultaBDMant("SELECT FLD13 FROM TDB30 WHERE FLD02 = 5")->esNulo(0));
    EXPECT_FALSE(gestion.obtenerDatosEmpresa(5, true)->tieneLogo());
}

TEST_F(GestionDatosEmpresa, FailuresAnswerMinusOne)
{
    EXPECT_EQ(gestion.borrarDatosEmpresa(), -1) << "no temporary database connected";
    // The two rows have different sale ids, 0 and 3, so a delete limited to one id would leave a
    // row behind and fail the count.
    sqlDirecto(tmp.file("tmpdb"), {"CREATE TABLE TDB30 (FLD01 INTEGER PRIMARY KEY, FLD02 INTEGER)",
                                   "INSERT INTO TDB30 VALUES (1, 0)", "INSERT INTO TDB30 VALUES (2, 3)"});
    modulo.crear_ConexionBDMantTemp(tmp.path(), "tmpdb");
    EXPECT_EQ(gestion.borrarDatosEmpresa(), 1);
    EXPECT_EQ(modulo.realizar_ConsultaBDMantTemp("SELECT COUNT(*) FROM TDB30")->asInteger(0), 0);
    EXPECT_EQ(modulo.obtenerNumFilasTablaBDMant("TDB30"), 1) << "the user database is not touched";

    // The connection is still open here, so the -1 comes from the missing company record.
    EXPECT_EQ(gestion.insertarDatosEmpresa(TDispositivoRed(1, "", nullptr, nullptr)), -1);
    modulo.cerrar_ConexionBDMant();
    EXPECT_EQ(gestion.obtenerDatosEmpresa(0, false), nullptr);
    EXPECT_EQ(gestion.actualizarDatosEmpresa(0, "", true, TDatosEmpresa()), -1);
}

TEST(GestionDatosEmpresaCifrado, UsesTheCipherFrontEndAndTheSettingsFileByDefault)
{
    // The order matters: cipher first, because the settings need it, then the settings with their
    // values, then the connection, which fills the company row from them.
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
        // The block ends the module before the settings and cipher it worked with are uninstalled.
        TDataModule_BD modulo;
        crearFicheroVacio(tmp.file("x2Korvex"));
        ASSERT_EQ(modulo.crear_ConexionBDMant(tmp.path(), "x2Korvex"), 0);
        const QString almacenado = modulo.realizar_ConsultaBDMant("SELECT FLD04 FROM TDB30")->asString(0);
        EXPECT_EQ(almacenado, frontal->encriptarBBDD("Acme 'Trucks'"));
        EXPECT_NE(almacenado, "Acme 'Trucks'");
        // No cipher is passed, so the installed front end has to decipher the row.
        const TDatosEmpresaPtr leido = TGestionDatosEmpresa(&modulo).obtenerDatosEmpresa(0, false);
        ASSERT_TRUE(leido);
        EXPECT_EQ(leido->getNombre(), "Acme 'Trucks'");
        EXPECT_EQ(leido->getTelefono(), "0049 1");
        EXPECT_EQ(leido->getMoneda(), "EUR");
        EXPECT_DOUBLE_EQ(leido->getTasa(), 52.5);
        // No CIF was written to the settings, so it arrives as an empty text.
        EXPECT_EQ(leido->getCIF(), "");
    }
    // Both are shared by the whole program. A cipher left installed would change the tests that
    // expect none, such as the one that asserts so at its start in the trace tests.
    establecerGestionCFG(nullptr);
    establecerEncriptacion(nullptr);
}

namespace {

// Every company row of a module's user database as text, the logo as its size and checksum.
QStringList filasEmpresa(TDataModule_BD& m)
{
    QStringList filas;
    const TConsultaBDPtr q = m.realizar_ConsultaBDMant(
        "SELECT FLD01, FLD02, FLD03, FLD04, FLD05, FLD13, FLD14, FLD15, FLD16 FROM TDB30 ORDER BY FLD01");
    // Successive arg calls fill the lowest place markers left, so they must follow the column
    // order; the four texts go in one call and fill %3 to %6. A float with no fraction prints
    // without one, so a rate of 10 reads "10". A missing logo reads "NULL", apart from a size of
    // 0.
    for (; !q->eof(); q->next())
        filas << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                     .arg(q->asInteger(0))
                     .arg(q->asInteger(1))
                     .arg(q->asString(2), q->asString(3), q->asString(4),
                          q->esNulo(5) ? QStringLiteral("NULL") : QString::number(q->asBlob(5).size()))
                     .arg(q->asFloat(6))
                     .arg(q->asString(7))
                     .arg(q->asFloat(8));
    return filas;
}

} // namespace

TEST_F(GestionDatosEmpresa, RowsSharingASaleIdAndUpdatesWithoutARow)
{
    const TCifradoBD c = cifradoDePrueba();
    // Inserted directly to get a second row of sale id 0. The texts are enciphered by hand because
    // the reader will decipher them.
    ASSERT_TRUE(modulo.realizar_InsercionBDMant(
        "INSERT INTO TDB30 (FLD02, FLD03, FLD04, FLD05, FLD14, FLD15, FLD16) VALUES (0, 'SN-2', ?, ?, 1.5, ?, 4)",
        {c.encriptar("Second"), c.encriptar("555"), c.encriptar("GBP")}));
    EXPECT_EQ(gestion.obtenerDatosEmpresa(0, false)->getNombre(), "Taller 'Norte'; --") << "the first row";

    // Taken before the update so that the rows can be compared whole afterwards.
    const QStringList antes = filasEmpresa(modulo);
    EXPECT_EQ(gestion.actualizarDatosEmpresa(3, "SN-3", true, TDatosEmpresa("X", "", "", "", "", "", "", "", "")), 1);
    EXPECT_EQ(filasEmpresa(modulo), antes) << "no row of sale id 3: nothing changed";

    TDatosEmpresa nuevo("Both", "T", "", "", "", "", "", "", "");
    nuevo.setMoneda("CHF");
    nuevo.setTasa(10);
    ASSERT_EQ(gestion.actualizarDatosEmpresa(0, "SN-0", true, nuevo), 1);
    const QString both = c.encriptar("Both"), t = c.encriptar("T"), chf = c.encriptar("CHF");
    // The update goes by sale id, so both rows change, and the 1.5 and 4 of the second give way to
    // 10 and 0. The keys 1 and 2 stay, which shows that the rows were updated in place.
    EXPECT_EQ(filasEmpresa(modulo), QStringList({"1|0|SN-0|" + both + "|" + t + "|NULL|10|" + chf + "|0",
                                                 "2|0|SN-0|" + both + "|" + t + "|NULL|10|" + chf + "|0"}));
}

TEST_F(GestionDatosEmpresa, ALogoKeepsItsBytesFromDatabaseToDatabase)
{
    // Three user databases; the logo goes from the first to the second and from there to the third, each
    // time read as stored and inserted as held, as the portfolio import copies it.
    TempFolder otra1, otra2;
    TDataModule_BD m1, m2;
    for (auto& [m, carpeta] : {std::pair<TDataModule_BD*, TempFolder*>{&m1, &otra1}, {&m2, &otra2}}) {
        m->setDependenciasActualizacion(modulo.getDependenciasActualizacion());
        crearFicheroVacio(carpeta->file("x2Korvex"));
        ASSERT_EQ(m->crear_ConexionBDMant(carpeta->path(), "x2Korvex"), 0);
        // Removes the company row made on connecting. It also has sale id 0, and a read returns
        // the first match, so it would hide the copied record.
        ASSERT_TRUE(m->realizar_BorradoBDMant("DELETE FROM TDB30"));
    }
    TDatosEmpresa conLogo("Logo Co", "", "", "", "", "", "", "", "");
    conLogo.setLogo(logoDePrueba());
    ASSERT_EQ(gestion.actualizarDatosEmpresa(0, "", true, conLogo), 1);

    // The source moves along after each copy: modulo to m1, then m1 to m2. The second copy thus
    // starts from what the first one stored, and a change to the bytes in either step reaches the
    // end.
    TDataModule_BD* origen = &modulo;
    for (TDataModule_BD* destino : {&m1, &m2}) {
        const TDatosEmpresaPtr leido = TGestionDatosEmpresa(origen, cifradoDePrueba()).obtenerDatosEmpresa(0, true);
        ASSERT_TRUE(leido);
        ASSERT_EQ(TGestionDatosEmpresa(destino, cifradoDePrueba())
                      .insertarDatosEmpresa(TDispositivoRed(0, "", leido, nullptr)),
                  1);
        origen = destino;
    }
    const TDatosEmpresaPtr final = TGestionDatosEmpresa(&m2, cifradoDePrueba()).obtenerDatosEmpresa(0, false);
    ASSERT_TRUE(final);
    EXPECT_EQ(final->getNombre(), "Logo Co");
    EXPECT_EQ(final->getLogo().size(), 1000);
    EXPECT_EQ(final->getLogo(), logoDePrueba());
    // Measures the stored value itself. A copy cut at the first zero byte would have 255 bytes,
    // since index 255 of the logo is 0.
    EXPECT_EQ(m2.realizar_ConsultaBDMant("SELECT LENGTH(FLD13) FROM TDB30")->asInteger(0), 1000);

    // A record without a logo inserts NULL and reads back without one.
    ASSERT_EQ(TGestionDatosEmpresa(&m1, cifradoDePrueba())
                  .insertarDatosEmpresa(TDispositivoRed(4, "", std::make_shared<TDatosEmpresa>(), nullptr)),
              1);
    EXPECT_TRUE(m1.realizar_ConsultaBDMant("SELECT FLD13 FROM TDB30 WHERE FLD02 = 4")->esNulo(0));
    EXPECT_FALSE(TGestionDatosEmpresa(&m1, cifradoDePrueba()).obtenerDatosEmpresa(4, false)->tieneLogo());
}

TEST_F(GestionDatosEmpresa, PermissionsOfADeviceInANetwork)
{
    // The first row's values come back in column order, FLD02 to FLD11. The second row shares 11
    // in FLD03 but differs elsewhere, so a lookup by that column alone could pick the wrong one.
    ASSERT_TRUE(modulo.realizar_InsercionBDMant(
        "INSERT INTO TDB24 (FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11) VALUES "
        "(5, 11, 1, 3, 2, 1, 1, 0, 1, 1), (6, 11, 2, 0, 0, 0, 0, 0, 0, 0)"));
    const TPermisosPtr p = TPermisosDAO(&modulo).getPermisos(5, 11);
    ASSERT_TRUE(p);
    EXPECT_EQ((std::vector<int32_t>{p->getIdRed(), p->getIdVenta(), p->getEstadoRed(), p->getEstadoClientes(),
                                    p->getEstadoMarcas(), p->getEstadoInformes(), p->getPermiteClientes(),
                                    p->getPermiteMarcas(), p->getPermiteInformes(), p->getVisto()}),
              (std::vector<int32_t>{5, 11, 1, 3, 2, 1, 1, 0, 1, 1}));
    // Both keys must match: 5 and 12 agree with a row in the first key alone, 7 and 11 in the
    // second alone.
    EXPECT_EQ(TPermisosDAO(&modulo).getPermisos(5, 12), nullptr);
    EXPECT_EQ(TPermisosDAO(&modulo).getPermisos(7, 11), nullptr);
    modulo.cerrar_ConexionBDMant();
    EXPECT_EQ(TPermisosDAO(&modulo).getPermisos(5, 11), nullptr);
}

TEST(Usuario, ANewRecordHasNoRoleNoStateAndTheGivenNetworkIdAndName)
{
    // An unset role is -1, which keeps it apart from role 0, while state and id start at 0.
    const TUsuario u(7, "Ana");
    EXPECT_EQ(u.getIdRol(), -1);
    EXPECT_EQ(u.getEstado(), 0);
    EXPECT_EQ(u.getIdHZT(), 7);
    EXPECT_EQ(u.getNombre(), "Ana");
    EXPECT_EQ(QStringList({u.getApellidos(), u.getUsuario(), u.getPassword(), u.getEmail()}),
              QStringList({"", "", "", ""}));
    EXPECT_EQ(u.getId(), 0);
}
