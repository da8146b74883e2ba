// The history of last vehicles on a real user database.
#include "UsuarioTestSupport.h"

#include "catalogue/userdata/GestionPersonalizados.h"
#include "catalogue/selection/Unit_HistorialDAO.h"

using namespace korvex;
using korvex::test::UsuarioTest;

namespace {

using H = THistorialDAO;

// "type/make/model/family/trade name/VIN" of each entry, newest first.
QStringList entradas(const TListaPtr& l)
{
    // A null list gives an empty QStringList, since the loop tests l before it asks for the size.
    // A query that answers null therefore shows up as a failed comparison and not as a crash.
    QStringList r;
    for (int32_t i = 0; l && i < l->numElementos(); ++i) {
        const auto h = l->getElemento<THistorial>(i);
        // The VIN goes in as the last argument on purpose. Each arg() call scans the text built so
        // far for markers, so a percent sign inside a VIN put in earlier could be taken for a
        // placeholder.
        r << QStringLiteral("%1/%2/%3/%4/%5/%6")
                 .arg(h->getIdTipoVehiculo())
                 .arg(h->getIdMarca())
                 .arg(h->getIdModelo())
                 .arg(h->getIdFamiliaModelo())
                 .arg(h->getIdDenComercial())
                 .arg(h->getVIN());
    }
    return r;
}

using Historial = UsuarioTest;

} // namespace

TEST_F(Historial, EachSelectionIsRecordedOnceNewestFirst)
{
    // An empty history is a list with no elements, not null; the -> here relies on that.
    EXPECT_TRUE(H::getHistorial(30)->vacia());
    EXPECT_EQ(H::insertarHistorialModelo(1, 10, 1001, 30), 1);
    EXPECT_EQ(H::insertarHistorialDenComercial(1, 10, 1002, 1, -1, 30), 1);
    EXPECT_EQ(H::insertarHistorialDenComercial(1, 10, 1002, 1, 12, 30), 1);
    EXPECT_EQ(H::insertarHistorialVIN("1FUJ'A6CK 50%", "Truck", "Mäkë 'x'", "Модель", 30), 1);
    // A model entry reads back with 0 for family and trade name, while the trade-name entry saved
    // without one keeps its -1. A VIN entry has -1 in all five ids, and its apostrophe and percent
    // sign must come back unchanged.
    EXPECT_EQ(entradas(H::getHistorial(30)), (QStringList{"-1/-1/-1/-1/-1/1FUJ'A6CK 50%", "1/10/1002/1/12/",
                                                          "1/10/1002/1/-1/", "1/10/1001/0/0/"}));
    // With a bound of 1 only the newest entry comes back, here the VIN. Its id is 0: this listing
    // gives no row id, unlike getHistorialTiposVehiculo, whose ids are used for updates further
    // down.
    const auto vin = H::getHistorial(1)->getElemento<THistorial>(0);
    EXPECT_EQ(vin->getMarcaVIN(), QStringLiteral("Mäkë 'x'"));
    EXPECT_EQ(vin->getModeloVIN(), QStringLiteral("Модель"));
    EXPECT_EQ(vin->getId(), 0);

    // Choosing again moves the entry to the top; a trade-name entry never removes a model entry.
    EXPECT_EQ(H::insertarHistorialDenComercial(1, 10, 1002, 1, -1, 30), 1);
    // Saved through the trade-name call with 0 and 0, this entry reads exactly like the model
    // entry for 1001. That is why "1/10/1001/0/0/" appears twice in the list below.
    EXPECT_EQ(H::insertarHistorialDenComercial(1, 10, 1001, 0, 0, 30), 1);
    // A VIN already present is replaced, whatever its texts and the case of its letters.
    EXPECT_EQ(H::insertarHistorialVIN("1fuj'a6ck 50%", "Bus", "", "", 30), 1);
    EXPECT_EQ(entradas(H::getHistorial(30)),
              (QStringList{"-1/-1/-1/-1/-1/1fuj'a6ck 50%", "1/10/1001/0/0/", "1/10/1002/1/-1/",
                           "1/10/1002/1/12/", "1/10/1001/0/0/"}));
    // Four entries were stored before. The repeated 1002 and the repeated VIN replaced their rows
    // and 1001 added one, so 4 + 1 = 5.
    EXPECT_EQ(entero("SELECT COUNT(*) FROM TDB18 WHERE FLD03=-1"), 5);

    // Single deletes.
    H::eliminarHistorialVIN("1FUJ'A6CK 50%");
    H::eliminarHistorialDenComercial(1, 10, 1002, 1, 12);
    // The VIN was stored last in lower case and is deleted here by its upper-case spelling, so the
    // delete ignores case as the insert does.
    EXPECT_EQ(entradas(H::getHistorial(30)),
              (QStringList{"1/10/1001/0/0/", "1/10/1002/1/-1/", "1/10/1001/0/0/"}));
    H::eliminarTodoHistorial();
    EXPECT_TRUE(H::getHistorial(30)->vacia());
}

TEST_F(Historial, OnlyTheNewestEntriesAreKept)
{
    // Models 2001 to 2035 go in under a bound of 30, so the five oldest, 2001 to 2005, must be
    // dropped. Index 0 then holds 2035 and index 29 holds 2006.
    for (int i = 1; i <= 35; ++i)
        ASSERT_EQ(H::insertarHistorialDenComercial(1, 10, 2000 + i, 1, -1, 30), 1);
    TListaPtr l = H::getHistorial(30);
    ASSERT_EQ(l->numElementos(), 30);
    EXPECT_EQ(entero("SELECT COUNT(*) FROM TDB18"), 30);
    for (int32_t i = 0; i < 30; ++i)
        EXPECT_EQ(l->getElemento<THistorial>(i)->getIdModelo(), 2035 - i);
    EXPECT_EQ(H::getHistorial(3)->numElementos(), 3);
    // A smaller bound trims the table to it.
    ASSERT_EQ(H::insertarHistorialModelo(1, 10, 3000, 5), 1);
    EXPECT_EQ(entero("SELECT COUNT(*) FROM TDB18"), 5);
    EXPECT_EQ(entradas(H::getHistorial(30)).first(), QStringLiteral("1/10/3000/0/0/"));
}

TEST_F(Historial, VehiclesOfTypesLeaveOutMakesOfOtherDevices)
{
    TMarcaPersonal propia(0, QStringLiteral("RAMEK"));
    ASSERT_EQ(TGestionPersonalizados::insertarMarcaPersonal(propia, 1000000), 1);
    TMarcaPersonal ajena(0, QStringLiteral("Ajena"));
    ASSERT_EQ(TGestionPersonalizados::insertarMarcaPersonal(ajena, 1000003), 1);
    // FLD06 is the make's owner. Owner 3 is another device, so make 1000003 must disappear from
    // the lists by type even though its history row stays.
    sql("UPDATE TDB11 SET FLD06=3 WHERE FLD01=1000003");
    ASSERT_EQ(H::insertarHistorialModelo(1, 10, 1001, 30), 1);
    ASSERT_EQ(H::insertarHistorialDenComercial(1, 1000000, 10000000, -1, 1004, 30), 1);
    ASSERT_EQ(H::insertarHistorialDenComercial(1, 1000003, 10000001, -1, 1004, 30), 1);
    ASSERT_EQ(H::insertarHistorialDenComercial(4, 13, 100, 0, -1, 30), 1);
    // A user-defined make that no longer exists (owner -1) stays.
    ASSERT_EQ(H::insertarHistorialDenComercial(1, 1000009, 10000009, -1, -1, 30), 1);

    auto marcas = [](const TListaPtr& l) {
        QList<int32_t> r;
        for (int32_t i = 0; l && i < l->numElementos(); ++i)
            r << l->getElemento<THistorial>(i)->getIdMarca();
        return r;
    };
    // These lists come in the order of insertion, oldest first, the reverse of getHistorial.
    EXPECT_EQ(marcas(H::getHistorialTiposVehiculo(QList<int32_t>{1})),
              (QList<int32_t>{10, 1000000, 1000009}));
    EXPECT_EQ(marcas(H::getHistorialTiposVehiculo(QStringLiteral("1, 4"))),
              (QList<int32_t>{10, 1000000, 13, 1000009}));
    // No types, or a text that is not a plain list of numbers, gives null and not an empty list,
    // so callers must test the pointer.
    EXPECT_EQ(H::getHistorialTiposVehiculo(QList<int32_t>{}), nullptr);
    EXPECT_EQ(H::getHistorialTiposVehiculo(QStringLiteral("")), nullptr);
    EXPECT_EQ(H::getHistorialTiposVehiculo(QStringLiteral("1) OR (1=1")), nullptr);

    // The entry's vehicle type and make are moved by id.
    const auto primera = H::getHistorialTiposVehiculo(QList<int32_t>{4})->getElemento<THistorial>(0);
    // One query checks both columns: type 7 and make 14 give 7 * 100 + 14 = 714.
    H::actualizarHistorialTipoVehiculoMarca(primera->getId(), 7, 14);
    EXPECT_EQ(entero("SELECT FLD02 * 100 + FLD04 FROM TDB18 WHERE FLD01=?", {primera->getId()}), 714);
}

TEST_F(Historial, AFailingStepAnswersMinusOneAndChangesNothing)
{
    ASSERT_EQ(H::insertarHistorialModelo(1, 10, 1001, 30), 1);
    sql("CREATE TRIGGER no_tdb18 BEFORE INSERT ON TDB18 BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // Saving an equal entry deletes the old row and then inserts the new one. The trigger refuses
    // the insert, so the delete has to be rolled back with it.
    EXPECT_EQ(H::insertarHistorialModelo(1, 10, 1001, 30), -1);
    // The equal entry removed by the first step is back.
    EXPECT_EQ(entradas(H::getHistorial(30)), (QStringList{"1/10/1001/0/0/"}));
}
