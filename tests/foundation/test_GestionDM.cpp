// Configuration rows of the user database and the preparation of an imported copy.
#include "BDTestSupport.h"

#include "foundation/database/GestionDM.h"

using namespace korvex;
using namespace korvex::test;

namespace {

// A user database with the current layout, connected as the temporary copy being prepared.
class PreparacionImportacion : public BDFixture {
protected:
    // The TGestionDM calls take no module argument, so the fixture's module has to be registered
    // as the shared instance first. The user connection is closed before x2Korvex is opened as the
    // temporary copy, so the tests reach that database through the Temp calls alone.
    void SetUp() override
    {
        BDFixture::SetUp();
        TDataModule_BD::setInstancia(&modulo);
        conectarNueva();
        modulo.cerrar_ConexionBDMant();
        modulo.crear_ConexionBDMantTemp(tmp.path(), QStringLiteral("x2Korvex"));
    }
    // The shared instance is cleared so that a later test can't reach the module of a finished
    // one. RowFourAndUsersOfTheUserDatabase has already closed the temporary connection, so there
    // the close runs a second time.
    void TearDown() override
    {
        modulo.cerrar_ConexionBDMantTemp();
        TDataModule_BD::setInstancia(nullptr);
    }
    // ASSERT_TRUE returns from this helper at the first failing statement and skips the rest of
    // the list, but the calling test goes on after it.
    void sql(const QStringList& s)
    {
        for (const QString& x : s)
            ASSERT_TRUE(modulo.realizar_InsercionBDMantTemp(x)) << x.toStdString();
    }
    // Returns the first column of the result only. Tests that compare several fields join them
    // with ':' in the query, and a NULL field would make the whole joined text NULL.
    QStringList col(const QString& consulta)
    {
        QStringList r;
        for (auto c = modulo.realizar_ConsultaBDMantTemp(consulta); !c->eof(); c->next())
            r << c->asString(0);
        return r;
    }
    // Customers in every state, one linked to the network, and a row waiting for synchronisation.
    void datosDeRed(bool conRed)
    {
        // In TDB01, FLD14 decides what survives: 1 stays, 2 stays and becomes 1, 0 and -1 are
        // removed. The 9 in FLD15 removes 'linked' only when the copy belongs to a network. Row 1
        // of TDB19 gets FLD02 = 1 because the clean-up of these tables depends on it.
        sql({"UPDATE TDB19 SET FLD02 = 1, FLD03 = 7, FLD04 = 'marker' WHERE FLD01 = 1",
             "UPDATE TDB19 SET FLD02 = 57 WHERE FLD01 = 3",
             "INSERT INTO TDB01 (FLD01, FLD02, FLD13, FLD14, FLD15) VALUES (1, 'live', 0, 1, 0), "
             "(2, 'deleted', 0, -1, 0), (3, 'state 0', 0, 0, 0), (4, 'linked', 0, 1, 9), (5, 'waiting', 3, "
             "2, 0)",
             "INSERT INTO TDB24 (FLD02) VALUES (57)",
             "INSERT INTO TDB03 (FLD01, FLD04, FLD11) VALUES (1, 1, 44)"});
        // This row carries the same 57 as row 3 of TDB19 and is the one difference between the two
        // cases: with it TDB24 is emptied and linked customers go, without it both stay.
        if (conRed)
            sql({"INSERT INTO TDB27 (FLD02) VALUES (57)"});
    }
};

} // namespace

TEST_F(PreparacionImportacion, ACopyOfANetworkMemberLosesItsNetworkRowsAndReferences)
{
    datosDeRed(true);
    ASSERT_EQ(TGestionDM::prepararImportacion(tmp.path(), "x2Korvex"), 1);
    // 'waiting' goes in as 3:2 and must come out as 0:1, so the copy holds nothing that still
    // waits for synchronisation.
    EXPECT_EQ(col("SELECT FLD02 || ':' || FLD13 || ':' || FLD14 FROM TDB01 ORDER BY FLD01"),
              (QStringList{"live:0:1", "waiting:0:1"}));
    // Row 1 went in as 1:7:marker and is reset as part of the same call.
    EXPECT_EQ(col("SELECT FLD02 || ':' || FLD03 || ':' || FLD04 FROM TDB19 WHERE FLD01 = 1"),
              QStringList{"0:0:"});
    EXPECT_EQ(col("SELECT FLD02 FROM TDB19 WHERE FLD01 IN (3, 5) ORDER BY FLD01"), (QStringList{"0", "3"}));
    EXPECT_TRUE(col("SELECT FLD01 FROM TDB24").isEmpty());
    EXPECT_TRUE(col("SELECT FLD01 FROM TDB27").isEmpty());
    // The row went in as 1:44. FLD04 is reset to -1 and not to 0, unlike FLD11.
    EXPECT_EQ(col("SELECT FLD04 || ':' || FLD11 FROM TDB03"), QStringList{"-1:0"});
}

TEST_F(PreparacionImportacion, WithoutNetworkLinkedRowsStayAndWithRowOneInactiveOnlyUsersAndCompanyGo)
{
    datosDeRed(false);
    ASSERT_EQ(TGestionDM::prepararImportacion(tmp.path(), "x2Korvex"), 1);
    // Without the TDB27 row just 'deleted' and 'state 0' go, by their FLD14 of -1 and 0.
    EXPECT_EQ(col("SELECT FLD02 FROM TDB01 ORDER BY FLD01"), (QStringList{"live", "linked", "waiting"}));
    EXPECT_EQ(col("SELECT FLD01 FROM TDB24").size(), 1);
    EXPECT_EQ(col("SELECT FLD02 FROM TDB19 WHERE FLD01 = 3"), QStringList{"57"});

    // Row 1 inactive: the shared tables stay as they are; users, company data and favourites go.
    sql({"UPDATE TDB19 SET FLD02 = 0 WHERE FLD01 = 1", "INSERT INTO TDB01 (FLD02, FLD14) VALUES ('kept', -1)",
         "INSERT INTO TDB29 (FLD02) VALUES ('someone')", "UPDATE TDB19 SET FLD02 = 9 WHERE FLD01 = 4",
         "INSERT INTO TDB30 (FLD02) VALUES (0)",
         "CREATE TABLE IF NOT EXISTS TDB35 (FLD01 INTEGER PRIMARY KEY, FLD02 INTEGER)",
         "INSERT INTO TDB35 (FLD02) VALUES (4)"});
    ASSERT_EQ(TGestionDM::prepararImportacion(tmp.path(), "x2Korvex"), 1);
    EXPECT_TRUE(col("SELECT FLD02 FROM TDB01 WHERE FLD02 = 'kept'").size() == 1);
    EXPECT_TRUE(col("SELECT FLD01 FROM TDB29").isEmpty());
    EXPECT_TRUE(col("SELECT FLD01 FROM TDB30").isEmpty());
    EXPECT_TRUE(col("SELECT FLD01 FROM TDB35").isEmpty());
    EXPECT_EQ(col("SELECT FLD02 FROM TDB19 WHERE FLD01 = 4"), QStringList{"0"});
}

TEST_F(PreparacionImportacion, VehiclesOfPersonalMakesAreRelinkedByNetworkId)
{
    // The make has network id 70 and the model 80. Vehicle 1 holds 999999 in FLD06, so 70 and 80
    // are looked up, giving 1000004 and 10000008, and the network ids drop to 0. Vehicle 2 has the
    // same network ids but 999998, and must stay untouched. The TDB03 row does the same for a
    // model alone, starting from 9999999.
    sql({"UPDATE TDB19 SET FLD02 = 1 WHERE FLD01 = 1",
         "INSERT INTO TDB11 (FLD01, FLD02, FLD04, FLD06) VALUES (1000004, 'make', 70, 0)",
         "INSERT INTO TDB12 (FLD01, FLD02, FLD03, FLD04, FLD07) VALUES (10000008, 'model', 1000004, 80, 0)",
         "INSERT INTO TDB02 (FLD01, FLD06, FLD07, FLD14, FLD15) VALUES (1, 999999, 5, 70, 80), (2, 999998, "
         "5, 70, 80)",
         "INSERT INTO TDB03 (FLD01, FLD12, FLD13) VALUES (1, 9999999, 80)"});
    ASSERT_EQ(TGestionDM::prepararImportacion(tmp.path(), "x2Korvex"), 1);
    EXPECT_EQ(col("SELECT FLD06 || ':' || FLD07 || ':' || FLD14 || ':' || FLD15 FROM TDB02 ORDER BY FLD01"),
              (QStringList{"1000004:10000008:0:0", "999998:5:70:80"}));
    EXPECT_EQ(col("SELECT FLD12 || ':' || FLD13 FROM TDB03"), QStringList{"10000008:0"});
}

TEST_F(PreparacionImportacion, RowFourAndUsersOfTheUserDatabase)
{
    // SetUp left x2Korvex open as the temporary copy; it is closed before the same database is
    // opened as the user one. Connecting answers 0 on success, while the writes below answer 1.
    modulo.cerrar_ConexionBDMantTemp();
    ASSERT_EQ(modulo.crear_ConexionBDMant(tmp.path(), "x2Korvex"), 0);
    EXPECT_EQ(TGestionDM::leerFila4(), 1); // a stored 0 reads as 1
    ASSERT_EQ(TGestionDM::escribirFila4(6), 1);
    EXPECT_EQ(TGestionDM::leerFila4(), 6);

    // The apostrophes in name, surname and password would end an SQL text literal if they were
    // pasted in unescaped. The password must come back exactly as given.
    TUsuario u(12, "Zo'e");
    u.setApellidos("O'Neill");
    u.setUsuario("zoe");
    u.setPassword("E1stored'cipher");
    u.setIdRol(TUsuario::ROL_ADMINISTRADOR);
    u.setEstado(1);
    u.setEmail("z@x");
    ASSERT_EQ(TGestionDM::insertarUsuario(u), 1);
    const TListaUsuariosPtr l = TGestionDM::obtenerUsuarios(true);
    ASSERT_TRUE(l);
    ASSERT_EQ(l->size(), 1u);
    EXPECT_EQ(l->front()->getNombre(), "Zo'e");
    EXPECT_EQ(l->front()->getApellidos(), "O'Neill");
    EXPECT_EQ(l->front()->getPassword(), "E1stored'cipher");
    EXPECT_EQ(l->front()->getIdHZT(), 12);
    EXPECT_EQ(l->front()->getIdRol(), 0);

    // With no connection the readers answer a marker, kSinValor or a null list, which a caller can
    // tell apart from a stored value or an empty list.
    modulo.cerrar_ConexionBDMant();
    EXPECT_EQ(TGestionDM::leerFila4(), TGestionDM::kSinValor);
    EXPECT_FALSE(TGestionDM::obtenerUsuarios(true));
}
