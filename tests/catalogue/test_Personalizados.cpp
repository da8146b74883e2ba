// The user's own vehicles and measurement groups on a real user database: save, change, delete and
// import round trips, the id counters, and the user-data manager's composed operations.
#include "UsuarioTestSupport.h"

#include "catalogue/userdata/GestionPersonalizados.h"
#include "catalogue/userdata/TipoVehiculoFavorito.h"
#include "catalogue/userdata/Unit_DenComercialPersonalDAO.h"
#include "catalogue/userdata/Unit_GrupoMedidasPersonalDAO.h"
#include "catalogue/userdata/Unit_MarcaPersonalDAO.h"
#include "catalogue/userdata/Unit_ModeloPersonalDAO.h"
#include "catalogue/userdata/Unit_MotorizacionPersonalDAO.h"
#include "common/ListasPrueba.h"
#include "foundation/types/Motorizacion.h"
#include "foundation/settings/ServiciosPersonalizados.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/utils/InyeccionFallos.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

using namespace korvex;
using korvex::test::UsuarioTest;

namespace {

using G = TGestionPersonalizados;

// Names a user may type: quotes, percent signs, underscores, non-Latin letters.
const QString kNombreRaro = QStringLiteral("O'Brien ''x'' 100% _a_ Ёлка 東京 \"q\"");

// Makes a repeatable pattern of n bytes: byte i is i * 37 + semilla, cut to 8 bits, so semilla 3
// gives 3, 40, 77. As 37 is odd, any 256 bytes in a row hold each value once, zero included, which
// would show a picture cut off at a zero byte.
QByteArray bytes(int n, int semilla = 0)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = static_cast<char>((i * 37 + semilla) & 0xFF);
    return b;
}

// Builds a trade name as the user's screen would hand it over. No picture (nullopt) and a picture
// of 0 bytes are different cases, and only the first leaves the picture name empty. The trade
// name's own text is empty because reading fills it from the catalogue.
TDenComercialPersonalPtr den(int32_t id, const QString& nota, std::optional<QByteArray> imagen = std::nullopt)
{
    auto d = std::make_shared<TDenComercialPersonal>(id, QString());
    d->setNota(nota);
    d->setNombreImagen(imagen ? QStringLiteral("pic_%1.png").arg(id) : QString());
    // The picture is moved away here, so the test for its presence has to come before this line.
    d->setImagen(std::move(imagen));
    return d;
}

// Taking the base pointer lets one helper build lists of trade names, engines and measurements
// alike.
TListaPtr listaPersonalizados(std::initializer_list<TObjectPtr> objetos)
{
    auto l = std::make_shared<TLista>();
    for (const auto& o : objetos)
        l->setElemento(o);
    return l;
}

// The id is 0 until insertarModeloPersonal writes the new one into the object. Either list may be
// null, which means there is nothing to store for it.
TModeloPersonalPtr modelo(const QString& nombre, TListaPtr dens, TListaPtr motores)
{
    auto m = std::make_shared<TModeloPersonal>(0, nombre);
    m->setDenComerciales(std::move(dens));
    m->setMotorizaciones(std::move(motores));
    return m;
}

// An engine is assigned by id alone; its name and years come from the catalogue when it is read
// back.
TObjectPtr motor(int32_t id)
{
    return std::make_shared<TMotorizacion>(id, QString());
}

using test::ids;

using test::nombres;

class Personalizados : public UsuarioTest {
protected:
    // The make has to exist before any model can be read through it. It is inserted with the
    // default owner 0, this workstation, and with the fixed id 1000000 that the tests compare
    // with.
    void SetUp() override
    {
        TMarcaPersonal marca(0, QString::fromLatin1(G::kNombreMarcaPersonal));
        marca.setIdTipoVehiculo(G::kTipoVehiculoMarcaPersonal);
        ASSERT_EQ(G::insertarMarcaPersonal(marca, G::kIdMarcaPersonal), 1);
        crearMotores();
    }
};

} // namespace

TEST_F(Personalizados, SavedModelReadsBackExactlyWithItsTradeNamesPicturesAndEngines)
{
    // With true, the make comes without its models and the list is null. With false, used near the
    // end of this test, the models are loaded too.
    EXPECT_EQ(G::getMarcaPersonal(G::kIdMarcaPersonal, true)->getModelos(), nullptr);
    // Pictures of exactly n bytes, 0 included; a trade name without picture keeps none.
    const QList<int> tamanos{0, 1, 255, 256, 70001};
    auto dens = listaPersonalizados({den(1004, kNombreRaro, bytes(70001, 3)), den(1005, QStringLiteral("it's 50%")),
                       den(1006, QStringLiteral("n"), bytes(0))});
    auto m = modelo(kNombreRaro, dens, listaPersonalizados({motor(9001), motor(9002)}));
    ASSERT_EQ(G::insertarModeloPersonal(G::kIdMarcaPersonal, *m), 1);
    // The first model id is 10000000. Row 2 of TDB00 keeps the last id given out, not the next
    // one, so both numbers are equal after the insert.
    EXPECT_EQ(m->getId(), 10000000);
    EXPECT_EQ(entero("SELECT FLD02 FROM TDB00 WHERE FLD01=2"), 10000000);
    EXPECT_EQ(texto("SELECT FLD02 FROM TDB12 WHERE FLD01=?", {m->getId()}), kNombreRaro);
    // Each of the three rows has owner 0 in FLD10 and state 1 in FLD08, the state of a row that
    // was inserted and not changed since.
    EXPECT_EQ(entero("SELECT COUNT(*) FROM TDB13 WHERE FLD02=? AND FLD10=0 AND FLD08=1", {m->getId()}), 3);
    EXPECT_EQ(entero("SELECT LENGTH(FLD06) FROM TDB13 WHERE FLD03=1004"), 70001);

    const TModeloPersonalPtr leido = G::obtenerModeloPersonal(m->getId(), false);
    ASSERT_TRUE(leido);
    EXPECT_EQ(leido->getNombre(), kNombreRaro);
    EXPECT_EQ(leido->getIdFamiliaModelo(), -1);
    EXPECT_EQ(ids(leido->getDenComerciales()), (QList<int32_t>{1004, 1005, 1006}));
    auto d0 = leido->getDenComerciales()->getElemento<TDenComercialPersonal>(0);
    // den() left the name empty, so this text can only come from the catalogue's trade name 1004.
    EXPECT_EQ(d0->getNombre(), QStringLiteral("DC-GW, Gateway"));
    EXPECT_EQ(d0->getNota(), kNombreRaro);
    EXPECT_EQ(d0->getNombreImagen(), QStringLiteral("pic_1004.png"));
    ASSERT_TRUE(d0->tieneImagen());
    EXPECT_EQ(*d0->getImagen(), bytes(70001, 3));
    EXPECT_EQ(d0->getpermisos(), 2);
    EXPECT_EQ(d0->getSistema()->getId(), 504);
    auto d1 = leido->getDenComerciales()->getElemento<TDenComercialPersonal>(1);
    EXPECT_EQ(d1->getNota(), QStringLiteral("it's 50%"));
    // Trade name 1005 was saved without a picture and 1006 with one of 0 bytes. The difference
    // must survive the database, as NULL against an empty blob.
    EXPECT_FALSE(d1->tieneImagen());
    auto d2 = leido->getDenComerciales()->getElemento<TDenComercialPersonal>(2);
    ASSERT_TRUE(d2->tieneImagen());
    EXPECT_EQ(d2->getImagen()->size(), 0);
    EXPECT_EQ(nombres(leido->getMotorizaciones()), (QStringList{"Zeta D13", "Alpha E6"}));
    EXPECT_EQ(leido->getMotorizaciones()->getElemento<TMotorizacion>(0)->getAgnoInicio(), 2010);

    // Every blob size survives a store and a read on its own.
    for (int n : tamanos) {
        SCOPED_TRACE(n);
        // The size is also the seed, so every picture has a pattern of its own and one read from
        // the wrong row would not match.
        auto mb = modelo(QStringLiteral("blob %1").arg(n), listaPersonalizados({den(1004, "", bytes(n, n))}), nullptr);
        ASSERT_EQ(G::insertarModeloPersonal(G::kIdMarcaPersonal, *mb), 1);
        const auto guardada = TDenComercialPersonalDAO::getDenComercialGuardada(mb->getId(), 1004);
        ASSERT_TRUE(guardada && guardada->tieneImagen());
        EXPECT_EQ(*guardada->getImagen(), bytes(n, n));
    }

    // The make's owner goes to the model and its assignments; a nil engine list writes no engine.
    sql("UPDATE TDB11 SET FLD06=4 WHERE FLD01=?", {G::kIdMarcaPersonal});
    auto ajeno = modelo(QStringLiteral("ajeno"), listaPersonalizados({den(1004, "a"), den(1005, "b")}), nullptr);
    ASSERT_EQ(G::insertarModeloPersonal(G::kIdMarcaPersonal, *ajeno), 1);
    // The first model took 10000000 and the five pictures took 10000001 to 10000005, so this one
    // gets 10000001 + 5 = 10000006.
    EXPECT_EQ(ajeno->getId(), 10000001 + static_cast<int32_t>(tamanos.size()));
    // The model did not state an owner. It takes 4 from the make's row, which was changed in the
    // database just before, so the owner is read at the time of the insert.
    EXPECT_EQ(G::getPropietarioModeloPersonal(ajeno->getId()), 4);
    EXPECT_EQ(entero("SELECT COUNT(*) FROM TDB13 WHERE FLD02=? AND FLD10=4", {ajeno->getId()}), 2);
    EXPECT_EQ(entero("SELECT COUNT(*) FROM TDB14 WHERE FLD02=?", {ajeno->getId()}), 0);

    // With models: the make lists its live models with detail.
    const auto marca = G::getMarcaPersonal(G::kIdMarcaPersonal, false);
    ASSERT_TRUE(marca && marca->getModelos());
    // The first model, the five with pictures and the one with the foreign owner make 7.
    EXPECT_EQ(marca->getModelos()->numElementos(), 2 + static_cast<int32_t>(tamanos.size()));
    EXPECT_EQ(marca->getNombre(), QStringLiteral("RAMEK"));
    EXPECT_EQ(marca->getModelos()->getElemento<TModeloPersonal>(0)->getDenComerciales()->numElementos(), 3);
}

TEST_F(Personalizados, ChangingAModelDeletesMarksUpdatesAndInsertsOnlyWhatDiffers)
{
    auto m = modelo(QStringLiteral("M"), listaPersonalizados({den(1004, "same", bytes(10)), den(1005, "B", bytes(5))}),
                    listaPersonalizados({motor(9001), motor(9002)}));
    ASSERT_EQ(G::insertarModeloPersonal(G::kIdMarcaPersonal, *m), 1);
    const int32_t id = m->getId();
    // Trade name B and engine E2 were shared over the workshop network.
    sql("UPDATE TDB13 SET FLD07=5 WHERE FLD02=? AND FLD03=1005", {id});
    // A number other than 0 in this column means that the row is known on the network. Such a row
    // may not simply vanish: a delete has to leave it behind, marked with state -1.
    sql("UPDATE TDB14 SET FLD04=6 WHERE FLD02=? AND FLD03=9002", {id});

    // A and B into A (unchanged) and C; engines {E1, E2} into {E3}; same name.
    auto cambio = modelo(QStringLiteral("M"), listaPersonalizados({den(1004, "same", bytes(10)), den(1006, "C's 100%")}),
                         listaPersonalizados({motor(9003)}));
    // The id ties the new object to the stored model. The change is found by comparing the
    // object's lists with the stored rows, so the object must hold the whole wanted state and not
    // just the additions.
    cambio->setId(id);
    ASSERT_EQ(G::modificarModeloPersonal(*cambio), 1);
    // The states used in these tables are 1 for inserted, 2 for changed and -1 for deleted but
    // kept. A 1 here proves that the row was not written again.
    EXPECT_EQ(entero("SELECT FLD05 FROM TDB12 WHERE FLD01=?", {id}), 1) << "unchanged name wrote";
    EXPECT_EQ(entero("SELECT FLD08 FROM TDB13 WHERE FLD02=? AND FLD03=1004", {id}), 1) << "unchanged A wrote";
    EXPECT_EQ(entero("SELECT FLD08 FROM TDB13 WHERE FLD02=? AND FLD03=1005", {id}), -1);
    // The marked row loses its picture, so what remains is a small note of the deletion.
    EXPECT_EQ(entero("SELECT COUNT(*) FROM TDB13 WHERE FLD02=? AND FLD03=1005 AND FLD06 IS NULL", {id}), 1);
    EXPECT_EQ(texto("SELECT FLD04 FROM TDB13 WHERE FLD02=? AND FLD03=1006", {id}),
              QStringLiteral("C's 100%"));
    // Engine 9001 was never shared, so its row is removed. Engine 9002 was shared and stays with
    // state -1, although both were dropped by the same change.
    EXPECT_EQ(entero("SELECT COUNT(*) FROM TDB14 WHERE FLD02=? AND FLD03=9001", {id}), 0) << "never shared";
    EXPECT_EQ(entero("SELECT FLD05 FROM TDB14 WHERE FLD02=? AND FLD03=9002", {id}), -1);
    // The lists leave out marked rows, so 1005 and 9002 are gone for the user while they are still
    // in the tables.
    EXPECT_EQ(ids(G::obtenerDenComercialesModeloPersonal(id)), (QList<int32_t>{1004, 1006}));
    EXPECT_EQ(ids(G::obtenerMotorizacionesModeloPersonal(id)), (QList<int32_t>{9003}));

    // A marked engine blocks a new assignment of the same engine.
    EXPECT_EQ(TMotorizacionPersonalDAO::insertarMotorizacion(id, 9002, 0), 0);
    // An engine that is already assigned and not marked gives the same 0, so 0 means "nothing
    // inserted" and not an error, for which the model functions use -1.
    EXPECT_EQ(TMotorizacionPersonalDAO::insertarMotorizacion(id, 9003, 0), 0);

    // A new picture, a new name with quotes: both written, state 2, bytes exact.
    cambio->setNombre(kNombreRaro);
    cambio->getDenComerciales()->getElemento<TDenComercialPersonal>(0)->setImagen(bytes(4097, 9));
    // The same object goes in again. Its lists match the stored rows except for the picture of
    // 1004, so the step touches that row and the model's name.
    ASSERT_EQ(G::modificarModeloPersonal(*cambio), 1);
    EXPECT_EQ(texto("SELECT FLD02 FROM TDB12 WHERE FLD01=?", {id}), kNombreRaro);
    EXPECT_EQ(entero("SELECT FLD05 FROM TDB12 WHERE FLD01=?", {id}), 2);
    EXPECT_EQ(entero("SELECT FLD08 FROM TDB13 WHERE FLD02=? AND FLD03=1004", {id}), 2);
    EXPECT_EQ(*TDenComercialPersonalDAO::getDenComercialGuardada(id, 1004)->getImagen(), bytes(4097, 9));
    // Removing the picture is a change too.
    cambio->getDenComerciales()->getElemento<TDenComercialPersonal>(0)->setImagen(std::nullopt);
    ASSERT_EQ(G::modificarModeloPersonal(*cambio), 1);
    // Comparing only picture sizes or names would not be enough: the picture's name is still set
    // in the object, and just the bytes are gone.
    EXPECT_FALSE(TDenComercialPersonalDAO::getDenComercialGuardada(id, 1004)->tieneImagen());

    // A model that is no longer stored cannot be changed.
    auto perdido = modelo(QStringLiteral("x"), nullptr, nullptr);
    perdido->setId(12345678);
    EXPECT_EQ(G::modificarModeloPersonal(*perdido), -1);
}

TEST_F(Personalizados, DeletingRemovesNeverSharedRowsAndMarksSharedOnes)
{
    auto a =
        modelo(QStringLiteral("A"), listaPersonalizados({den(1004, "x", bytes(3)), den(1005, "y")}), listaPersonalizados({motor(9001)}));
    auto b = modelo(QStringLiteral("B"), listaPersonalizados({den(1004, "z")}), listaPersonalizados({motor(9002)}));
    ASSERT_EQ(G::insertarModeloPersonal(G::kIdMarcaPersonal, *a), 1);
    ASSERT_EQ(G::insertarModeloPersonal(G::kIdMarcaPersonal, *b), 1);

    // The object passed in lists only 1004 and 9001: trade name 1005 stays.
    auto parcial = modelo(QStringLiteral("A"), listaPersonalizados({den(1004, "")}), listaPersonalizados({motor(9001)}));
    // With its id set, this second object stands for model A but knows only a part of its rows.
    parcial->setId(a->getId());
    // The delete walks the lists of the object it is given, not the stored rows. A caller who
    // wants the model gone completely has to load it completely first.
    G::eliminarModeloPersonal(*parcial);
    EXPECT_EQ(entero("SELECT COUNT(*) FROM TDB12 WHERE FLD01=?", {a->getId()}), 0);
    // The query finds a single remaining row, 1005, which now has no model row above it.
    EXPECT_EQ(entero("SELECT FLD03 FROM TDB13 WHERE FLD02=?", {a->getId()}), 1005);
    EXPECT_EQ(entero("SELECT COUNT(*) FROM TDB14 WHERE FLD02=?", {a->getId()}), 0);

    // B was shared (network id 7): it stays with state -1 and is no longer listed or found.
    sql("UPDATE TDB12 SET FLD04=7 WHERE FLD01=?", {b->getId()});
    sql("UPDATE TDB13 SET FLD07=8 WHERE FLD02=?", {b->getId()});
    G::eliminarModeloPersonal(*b);
    EXPECT_EQ(entero("SELECT FLD05 FROM TDB12 WHERE FLD01=?", {b->getId()}), -1);
    EXPECT_EQ(entero("SELECT FLD08 FROM TDB13 WHERE FLD02=?", {b->getId()}), -1);
    // Each row is judged by its own network id: the engine of B was never shared, so it is removed
    // even though its model is only marked.
    EXPECT_EQ(entero("SELECT COUNT(*) FROM TDB14 WHERE FLD02=?", {b->getId()}), 0);
    EXPECT_TRUE(G::obtenerModelosPersonales(G::kIdMarcaPersonal)->vacia());
    // A marked model cannot be read as a model any more, but its network id, and its id by way of
    // that network id and owner, can still be looked up.
    EXPECT_EQ(G::obtenerModeloPersonal(b->getId(), true), nullptr);
    EXPECT_EQ(G::getFLD04ModeloPersonal(b->getId()), 7);
    EXPECT_EQ(G::buscarIdModeloPersonal(7, 0), b->getId());
    EXPECT_EQ(G::buscarIdModeloPersonal(70, 0), -1);
}

TEST_F(Personalizados, IdCountersMendThemselvesAndAFailedInsertAnswersMinusOne)
{
    auto m1 = modelo(QStringLiteral("uno"), nullptr, nullptr);
    ASSERT_EQ(G::insertarModeloPersonal(G::kIdMarcaPersonal, *m1), 1);
    // A missing counter row is recreated above the ids in use: nothing is dropped, no id repeats.
    sql("DELETE FROM TDB00 WHERE FLD01=2");
    auto m2 = modelo(QStringLiteral("dos"), nullptr, nullptr);
    auto m3 = modelo(QStringLiteral("tres"), nullptr, nullptr);
    ASSERT_EQ(G::insertarModeloPersonal(G::kIdMarcaPersonal, *m2), 1);
    ASSERT_EQ(G::insertarModeloPersonal(G::kIdMarcaPersonal, *m3), 1);
    // With the counter row gone, the highest id in the table, 10000000, takes its place, and the
    // next model gets 10000001. Starting again at the first id would run into the stored model.
    EXPECT_EQ((QList<int32_t>{m1->getId(), m2->getId(), m3->getId()}),
              (QList<int32_t>{10000000, 10000001, 10000002}));
    EXPECT_EQ(entero("SELECT FLD02 FROM TDB00 WHERE FLD01=2"), 10000002);
    EXPECT_EQ(entero("SELECT COUNT(*) FROM TDB12"), 3);
    // A counter behind the table moves on past the table.
    sql("UPDATE TDB00 SET FLD02=9999999 WHERE FLD01=2");
    // The counter alone would give 9999999 + 1 = 10000000, which is taken. The highest stored id
    // is 10000002, so the answer is 10000003, and the call also stores it in the counter.
    EXPECT_EQ(TModeloPersonalDAO::siguienteIdModelo(), 10000003);

    // A refused row: -1, the id not handed out, no trade name written for it.
    sql("CREATE TRIGGER no_tdb12 BEFORE INSERT ON TDB12 BEGIN SELECT RAISE(ABORT, 'refused'); END");
    auto rechazado = modelo(QStringLiteral("rechazado"), listaPersonalizados({den(1004, "x")}), listaPersonalizados({motor(9001)}));
    EXPECT_EQ(G::insertarModeloPersonal(G::kIdMarcaPersonal, *rechazado), -1);
    EXPECT_EQ(rechazado->getId(), 0);
    // The counter still shows the 10000003 from the direct call above. The refused insert had to
    // put its own step back, as otherwise 10000004 would stand here.
    EXPECT_EQ(entero("SELECT FLD02 FROM TDB00 WHERE FLD01=2"), 10000003);
    EXPECT_EQ(entero("SELECT COUNT(*) FROM TDB13"), 0);
    sql("DROP TRIGGER no_tdb12");

    // The counter of measurement groups: first id 1, a missing row mended the same way.
    TGrupoMedidasPersonal g1(0, QStringLiteral("g1"));
    g1.setRefSistema(QStringLiteral("2468"));
    ASSERT_EQ(G::insertarGrupoMedidasPersonal(g1), 1);
    // Groups have their own counter in row 3 of TDB00, independent of the models' row 2, and start
    // at 1.
    EXPECT_EQ(g1.getId(), 1);
    EXPECT_EQ(entero("SELECT FLD02 FROM TDB00 WHERE FLD01=3"), 1);
    sql("DELETE FROM TDB00 WHERE FLD01=3");
    TGrupoMedidasPersonal g2(0, QStringLiteral("g2"));
    ASSERT_EQ(G::insertarGrupoMedidasPersonal(g2), 1);
    // Group 1 is still in the table, so the recreated counter must go on with 2.
    EXPECT_EQ(g2.getId(), 2);
    EXPECT_EQ(entero("SELECT COUNT(*) FROM TDB15"), 2);

    // A make that is refused (its id is taken) answers -1.
    TMarcaPersonal otra(0, QStringLiteral("Otra"));
    // Makes get their id from the caller and not from a counter, so a taken id is a normal way for
    // this insert to fail.
    EXPECT_EQ(G::insertarMarcaPersonal(otra, G::kIdMarcaPersonal), -1);
}

namespace {

// What the user-defined models are in the user database: rows, assignments and the counter, as one text.
QString estadoModelos()
{
    QStringList filas;
    // Four kinds of row are joined in one query: M for models, D for trade names, E for engines
    // and C for the counter. Pictures go in as hex, so a changed byte shows. The ORDER BY fixes
    // the order, so two texts are equal exactly when these columns are. The arg() call with four
    // values fills them in one pass, so a percent sign in a name does no harm.
    for (auto c = TDataModule_BD::instancia()->realizar_ConsultaBDMant(
             "SELECT 'M', FLD01, FLD02, FLD05 FROM TDB12 UNION ALL SELECT 'D', FLD02, FLD03 || '/' || FLD04 || '/' "
             "|| hex(FLD06), FLD08 FROM TDB13 UNION ALL SELECT 'E', FLD02, FLD03, FLD05 FROM TDB14 UNION ALL "
             "SELECT 'C', FLD01, FLD02, 0 FROM TDB00 WHERE FLD01=2 ORDER BY 1, 2, 3");
         !c->eof(); c->next())
        filas << QStringLiteral("%1 %2 %3 %4").arg(c->asString(0), c->asString(1), c->asString(2), c->asString(3));
    return filas.join('\n');
}

// Adds the means to refuse one chosen write, so that a save can be tried with a failure at each of
// its steps in turn.
class FallosGuardado : public Personalizados {
protected:
    // The injected function refers to local variables of conFallo. Clearing it here too covers the
    // case where the step leaves conFallo early by an exception.
    void TearDown() override { establecerInyeccionFallos({}); }

    // Runs `paso` with the n-th write statement refused (from 1; 0 refuses none); answers its result
    // and the number of write statements it asked for.
    template <class F> std::pair<int32_t, int> conFallo(int n, F paso)
    {
        // Counting goes on after the refusal, so the second answer is the number of writes asked
        // for. With n = 3, the calls answer false, false, true, false. If the count is below n,
        // nothing was refused and the step ran undisturbed.
        int visto = 0;
        establecerInyeccionFallos([&](const QString&) { return ++visto == n; });
        const int32_t r = paso();
        establecerInyeccionFallos({});
        return {r, visto};
    }
};

} // namespace

TEST_F(FallosGuardado, ASaveThatFailsAtAnyStatementStoresNothingAndAnswersMinusOne)
{
    // A new object for each attempt, because a successful insert writes its id into the object it
    // is given.
    auto nuevo = [] {
        return modelo(QStringLiteral("nuevo"), listaPersonalizados({den(1004, "a", bytes(7)), den(1005, "b"), den(1006, "c")}),
                      listaPersonalizados({motor(9001), motor(9002)}));
    };
    const QString antes = estadoModelos();
    // The first run refuses nothing and serves to count the writes. The loop below then takes each
    // of them as the failing one.
    const auto [bien, total] = conFallo(0, [&] {
        auto m = nuevo();
        return G::insertarModeloPersonal(G::kIdMarcaPersonal, *m);
    });
    ASSERT_EQ(bien, 1);
    const QString guardado = estadoModelos();
    // Guards against an empty proof: if the hook were not called, total would be 0 and the loop
    // would check nothing.
    ASSERT_GE(total, 8);
    for (int n = 1; n <= total; ++n) {
        sql("DELETE FROM TDB12");
        sql("DELETE FROM TDB13");
        sql("DELETE FROM TDB14");
        sql("UPDATE TDB00 SET FLD02=9999999 WHERE FLD01=2");
        // The resets must give back the starting state exactly, the counter's 9999999 included. If
        // they did not, the comparison after the failure would be made against a wrong base.
        ASSERT_EQ(estadoModelos(), antes);
        auto m = nuevo();
        const auto [r, vistos] = conFallo(n, [&] { return G::insertarModeloPersonal(G::kIdMarcaPersonal, *m); });
        EXPECT_EQ(r, -1) << "statement " << n << " refused";
        // The object too must look unsaved, as a leftover id would make the caller believe that
        // the model exists.
        EXPECT_EQ(m->getId(), 0) << "statement " << n;
        EXPECT_EQ(estadoModelos(), antes) << "statement " << n << " refused";
        (void)vistos;
    }
    // After the failures the same save stores the whole model once more, under the same id.
    auto m = nuevo();
    ASSERT_EQ(G::insertarModeloPersonal(G::kIdMarcaPersonal, *m), 1);
    // The texts include the ids, so this also shows that the failed attempts used up no number:
    // the model gets 10000000 as in the first run.
    EXPECT_EQ(estadoModelos(), guardado);
}

TEST_F(FallosGuardado, AChangeThatFailsAtAnyStatementLeavesTheStoredModelAsItWas)
{
    auto m = modelo(QStringLiteral("M"), listaPersonalizados({den(1004, "a", bytes(10)), den(1005, "b")}),
                    listaPersonalizados({motor(9001), motor(9002)}));
    ASSERT_EQ(G::insertarModeloPersonal(G::kIdMarcaPersonal, *m), 1);
    const QString antes = estadoModelos();
    // Every kind of step: a new name, a changed, a removed and a new trade name, a removed and a new engine.
    auto cambio = modelo(QStringLiteral("M2"), listaPersonalizados({den(1004, "a2", bytes(3)), den(1006, "c")}),
                         listaPersonalizados({motor(9001), motor(9003)}));
    cambio->setId(m->getId());
    int total = 0;
    // The number of writes is not known beforehand, so n grows until a run asks for fewer than n.
    // No reset is needed between rounds, since each failed change must leave the stored model as
    // it was.
    for (int n = 1; total == 0 || n <= total; ++n) {
        const auto [r, vistos] = conFallo(n, [&] { return G::modificarModeloPersonal(*cambio); });
        if (vistos < n) { // no statement was refused: the change is done
            EXPECT_EQ(r, 1);
            // The undisturbed run happens at n = writes + 1, so n - 1 is the number of writes that
            // were refused in turn.
            total = n - 1;
            break;
        }
        EXPECT_EQ(r, -1) << "statement " << n << " refused";
        // This one is an ASSERT because the next round starts from the state left here; after a
        // partial change the later rounds would mean nothing.
        ASSERT_EQ(estadoModelos(), antes) << "statement " << n << " refused";
    }
    // The change has at least six parts to write: a name, a changed, a removed and a new trade
    // name, and a removed and a new engine.
    ASSERT_GE(total, 6);
    EXPECT_EQ(texto("SELECT FLD02 FROM TDB12 WHERE FLD01=?", {m->getId()}), QStringLiteral("M2"));
    EXPECT_EQ(ids(G::obtenerDenComercialesModeloPersonal(m->getId())), (QList<int32_t>{1004, 1006}));
    EXPECT_EQ(ids(G::obtenerMotorizacionesModeloPersonal(m->getId())), (QList<int32_t>{9001, 9003}));
}

TEST_F(FallosGuardado, AMeasurementGroupIsSavedWholeOrNotAtAll)
{
    // Builds a fresh group with three measurements for each round, since a successful save sets
    // its id.
    auto grupo = [] {
        auto g = std::make_shared<TGrupoMedidasPersonal>(0, QStringLiteral("g"));
        g->setRefSistema(QStringLiteral("2468"));
        auto l = std::make_shared<TLista>();
        for (int32_t id : {57, 58, 59})
            l->setElemento(std::make_shared<TMedidaPersonal>(id));
        g->setMedidas(l);
        return g;
    };
    // There is no upper limit: the loop ends with the first round in which n is larger than the
    // number of writes, and that round must store the group with its three measurements.
    for (int n = 1;; ++n) {
        auto g = grupo();
        const auto [r, vistos] = conFallo(n, [&] { return G::insertarGrupoMedidasPersonal(*g); });
        if (vistos < n) {
            EXPECT_EQ(r, 1);
            EXPECT_EQ(entero("SELECT COUNT(*) FROM TDB16 WHERE FLD02=?", {g->getId()}), 3);
            break;
        }
        EXPECT_EQ(r, -1) << "statement " << n;
        EXPECT_EQ(g->getId(), 0);
        // No group exists at the start of the test, so after a refused write both tables must be
        // empty again, not just without the last row.
        EXPECT_EQ(entero("SELECT COUNT(*) FROM TDB15"), 0) << "statement " << n;
        EXPECT_EQ(entero("SELECT COUNT(*) FROM TDB16"), 0) << "statement " << n;
    }
}

TEST_F(Personalizados, MeasurementGroupsRoundTrip)
{
    auto medidas = [](std::initializer_list<int32_t> ids) {
        auto l = std::make_shared<TLista>();
        for (int32_t id : ids)
            l->setElemento(std::make_shared<TMedidaPersonal>(id));
        return l;
    };
    // Expects a list that is not null, unlike the conversions that test the pointer in their loop.
    auto idsMedidas = [](const TListaPtr& l) {
        QList<int32_t> r;
        for (int32_t i = 0; i < l->numElementos(); ++i)
            r << l->getElemento<TMedidaPersonal>(i)->getId();
        return r;
    };
    QList<TGrupoMedidasPersonalPtr> grupos;
    for (const QString& nombre : {kNombreRaro, QStringLiteral("b"), QStringLiteral("c")}) {
        auto g = std::make_shared<TGrupoMedidasPersonal>(0, nombre);
        g->setRefSistema(nombre == "c" ? QStringLiteral("1357") : QStringLiteral("2468"));
        // The groups get the ids 1, 2 and 3 in this order. The first two belong to system 2468 and
        // the third to 1357, which the queries by system below depend on.
        g->setMedidas(medidas({57, 58, 57}));
        ASSERT_EQ(G::insertarGrupoMedidasPersonal(*g), 1);
        grupos << g;
    }
    // The repeated 57 was written once.
    EXPECT_EQ(entero("SELECT COUNT(*) FROM TDB16 WHERE FLD02=1"), 2);
    EXPECT_EQ(TMedidaPersonalDAO::insertarMedida(1, 57), 0);

    // The reference is stored in the group as text and asked for here as a number.
    TListaPtr leidos = G::obtenerGruposMedidasPersonalesSistema(2468);
    ASSERT_TRUE(leidos);
    EXPECT_EQ(ids(leidos), (QList<int32_t>{1, 2}));
    auto g1 = leidos->getElemento<TGrupoMedidasPersonal>(0);
    EXPECT_EQ(g1->getNombre(), kNombreRaro);
    EXPECT_EQ(g1->getRefSistema(), QStringLiteral("2468"));
    EXPECT_EQ(idsMedidas(g1->getMedidas()), (QList<int32_t>{57, 58}));
    // With -1 the groups of any system are listed. With true, groups without measurements are
    // included as well.
    EXPECT_EQ(ids(TGrupoMedidasPersonalDAO::getGruposMedidas(-1, true)), (QList<int32_t>{1, 2, 3}));

    // Change: 57 shared, then the group keeps 58 and gets 60; the name is written (state 2) always.
    sql("UPDATE TDB16 SET FLD04=3 WHERE FLD02=1 AND FLD03=57");
    // Measured against the stored 57 and 58, this list drops 57, keeps 58 and adds 60.
    grupos[0]->setMedidas(medidas({58, 60}));
    ASSERT_EQ(G::modificarGrupoMedidasPersonal(*grupos[0]), 1);
    // Unlike a model's row, the group's row goes to state 2 although its name is the same as
    // before.
    EXPECT_EQ(entero("SELECT FLD05 FROM TDB15 WHERE FLD01=1"), 2);
    EXPECT_EQ(texto("SELECT FLD02 FROM TDB15 WHERE FLD01=1"), kNombreRaro);
    EXPECT_EQ(entero("SELECT FLD05 FROM TDB16 WHERE FLD02=1 AND FLD03=57"), -1);
    EXPECT_EQ(idsMedidas(TMedidaPersonalDAO::getMedidasGrupo(1)), (QList<int32_t>{58, 60}));
    // The marked measurement blocks a new insert of it.
    EXPECT_EQ(TMedidaPersonalDAO::insertarMedida(1, 57), 0);

    // A group whose measurements are all deleted is not listed with measurements, only without.
    for (int32_t id : {57, 58})
        TMedidaPersonalDAO::eliminarMedida(2, id);
    // Group 2 still has its own row but no measurement left, so this query passes over it while
    // getGruposMedidas with true still finds it.
    EXPECT_EQ(ids(G::obtenerGruposMedidasPersonalesSistema(2468)), (QList<int32_t>{1}));
    EXPECT_EQ(ids(TGrupoMedidasPersonalDAO::getGruposMedidas(2468, true)), (QList<int32_t>{1, 2}));

    // Delete: never shared goes, shared is marked.
    sql("UPDATE TDB15 SET FLD04=9 WHERE FLD01=3");
    G::eliminarGrupoMedidasPersonal(*grupos[1]);
    G::eliminarGrupoMedidasPersonal(*grupos[2]);
    EXPECT_EQ(entero("SELECT COUNT(*) FROM TDB15 WHERE FLD01=2"), 0);
    // Group 3 has a network id and is kept as a marked row. Its measurements were never shared, so
    // they are removed from TDB16.
    EXPECT_EQ(entero("SELECT FLD05 FROM TDB15 WHERE FLD01=3"), -1);
    EXPECT_EQ(entero("SELECT COUNT(*) FROM TDB16 WHERE FLD02=3"), 0);
    EXPECT_EQ(ids(TGrupoMedidasPersonalDAO::getGruposMedidas(-1, true)), (QList<int32_t>{1}));
}

TEST_F(Personalizados, ImportCopiesModelsAndGroupsOfTheOtherFileUnderNewIds)
{
    // The copies lie beside the user database in the test's folder, where the two extra
    // connections open them.
    const QString carpeta = QFileInfo(bd.getBDMant()).absolutePath() + QLatin1Char('/');
    // The import target: an empty user database whose counters are already further on.
    ASSERT_TRUE(QFile::copy(bd.getBDMant(), carpeta + "x2Temp"));
    // The target was copied before this line, so it holds the make from SetUp but no model. What
    // is inserted from here on exists only in the user database and in the second copy.
    auto m = modelo(kNombreRaro, listaPersonalizados({den(1004, kNombreRaro, bytes(300, 1)), den(1005, "sin")}),
                    listaPersonalizados({motor(9001), motor(9003)}));
    ASSERT_EQ(G::insertarModeloPersonal(G::kIdMarcaPersonal, *m), 1);
    auto sinMotores = modelo(QStringLiteral("solo"), nullptr, nullptr);
    ASSERT_EQ(G::insertarModeloPersonal(G::kIdMarcaPersonal, *sinMotores), 1);
    auto deOtraMarca = modelo(QStringLiteral("otra marca"), nullptr, nullptr);
    // This model hangs on make 1000001 and is there to be left out: the import takes only the
    // models of the user's own make 1000000.
    ASSERT_EQ(G::insertarModeloPersonal(1000001, *deOtraMarca), 1);
    TGrupoMedidasPersonal vacio(0, QStringLiteral("vacío 'x'"));
    vacio.setRefSistema("2468");
    // A group without measurements has to be imported too, although the list by system would not
    // show it.
    ASSERT_EQ(G::insertarGrupoMedidasPersonal(vacio), 1);
    auto conMedidas = std::make_shared<TGrupoMedidasPersonal>(0, QStringLiteral("con"));
    conMedidas->setRefSistema("1357");
    conMedidas->setMedidas(
        listaPersonalizados({std::make_shared<TMedidaPersonal>(7), std::make_shared<TMedidaPersonal>(8)}));
    ASSERT_EQ(G::insertarGrupoMedidasPersonal(*conMedidas), 1);
    // The copy is taken after the inserts and serves as the source of the import.
    ASSERT_TRUE(QFile::copy(bd.getBDMant(), carpeta + "x2Aux"));

    ASSERT_EQ(bd.crear_ConexionBDMantAux(carpeta, "x2Aux"), 1);
    bd.crear_ConexionBDMantTemp(carpeta, "x2Temp");
    ASSERT_TRUE(bd.realizar_InsercionBDMantTemp("UPDATE TDB00 SET FLD02=10000040 WHERE FLD01=2"));
    // The target's counters stand at 10000040 and 20, so imported models must start at 10000041
    // and groups at 21. Ids taken over from the source would begin at 10000000 and 1 and would be
    // noticed.
    ASSERT_TRUE(bd.realizar_InsercionBDMantTemp("UPDATE TDB00 SET FLD02=20 WHERE FLD01=3"));

    // Through the foundation's services, as the customer-portfolio import calls them.
    G::registrarServicios();
    EXPECT_TRUE(serviciosPersonalizados()->importarModelosPersonales());
    EXPECT_TRUE(serviciosPersonalizados()->importarGruposMedidasPersonales());
    G::registrarServicios(false);
    // Once the services are withdrawn, the same call answers false, so a caller without this
    // module gets a refusal and not a crash.
    EXPECT_FALSE(serviciosPersonalizados()->importarModelosPersonales());

    // Turns each row of a query on the target into one text, with its columns joined by a bar.
    auto temp = [&](const QString& s) {
        const TConsultaBDPtr c = bd.realizar_ConsultaBDMantTemp(s);
        QStringList r;
        for (; !c->eof(); c->next()) {
            QStringList f;
            for (int i = 0; i < c->fieldCount(); ++i)
                f << c->asString(i);
            r << f.join('|');
        }
        return r;
    };
    // The copies count as new rows of this workstation: network id 0, state 1 and owner 0. The
    // model of the other make is missing.
    EXPECT_EQ(temp("SELECT FLD01, FLD02, FLD03, FLD04, FLD05, FLD07 FROM TDB12 ORDER BY FLD01"),
              (QStringList{"10000041|" + kNombreRaro + "|1000000|0|1|0", "10000042|solo|1000000|0|1|0"}));
    // The trade names must follow their model to its new id 10000041. With the old id they would
    // belong to no model in the target.
    EXPECT_EQ(temp("SELECT FLD02, FLD03, FLD04, FLD10 FROM TDB13 ORDER BY FLD03"),
              (QStringList{"10000041|1004|" + kNombreRaro + "|0", "10000041|1005|sin|0"}));
    const TConsultaBDPtr foto = bd.realizar_ConsultaBDMantTemp("SELECT FLD06 FROM TDB13 WHERE FLD03=1004");
    // The picture is read as a blob and compared apart from the rest, since its zero bytes would
    // not survive the conversion to text.
    EXPECT_EQ(foto->asBlob(0), bytes(300, 1));
    EXPECT_EQ(temp("SELECT FLD02, FLD03 FROM TDB14 ORDER BY FLD03"),
              (QStringList{"10000041|9001", "10000041|9003"}));
    EXPECT_EQ(temp("SELECT FLD01, FLD02, FLD03 FROM TDB15 ORDER BY FLD01"),
              (QStringList{"21|vacío 'x'|2468", "22|con|1357"}));
    // Both measurements belong to the second group, now 22; group 21 has none.
    EXPECT_EQ(temp("SELECT FLD02, FLD03 FROM TDB16 ORDER BY FLD03"), (QStringList{"22|7", "22|8"}));
    // The user database itself is untouched by the import.
    EXPECT_EQ(entero("SELECT COUNT(*) FROM TDB12"), 3);

    // Favourite vehicle types: stored and listed in order; the temporary database's emptied.
    EXPECT_EQ(G::insertarTipoVehiculoFavorito(4), 1);
    EXPECT_EQ(G::insertarTipoVehiculoFavorito(1), 1);
    const TListaPtr favoritos = G::obtenerTiposVehiculoFavoritos();
    ASSERT_TRUE(favoritos);
    ASSERT_EQ(favoritos->numElementos(), 2);
    // Type 4 was saved before type 1 and comes first, so the list follows the order of saving and
    // not the ids.
    EXPECT_EQ(favoritos->getElemento<TTipoVehiculoFavorito>(0)->getIdTipoVehiculo(), 4);
    ASSERT_TRUE(bd.realizar_InsercionBDMantTemp("INSERT INTO TDB35 (FLD02) VALUES (2)"));
    EXPECT_EQ(G::eliminarTiposVehiculoFavoritos(), 1);
    EXPECT_TRUE(temp("SELECT FLD02 FROM TDB35").isEmpty());
    // The delete works on the temporary database alone. The two favourites of the user database
    // are still there, so this call cannot be used to clear them.
    EXPECT_EQ(G::obtenerTiposVehiculoFavoritos()->numElementos(), 2);
}

TEST_F(Personalizados, MakesPermissionsAndNetworkLookups)
{
    // A make received from device 3 of the workshop network: not listed without a network, still found.
    TMarcaPersonal ajena(0, QStringLiteral("Ajena"));
    ajena.setIdTipoVehiculo(2);
    ASSERT_EQ(G::insertarMarcaPersonal(ajena, 1000005), 1);
    sql("UPDATE TDB11 SET FLD04=11, FLD06=3 WHERE FLD01=1000005");
    // Make 1000005 belongs to device 3, and without a network the list keeps to makes of owner 0.
    // Asking for type 2 gives an empty list for the same reason, although the make has that type.
    EXPECT_EQ(ids(G::obtenerMarcasPersonales(-1)), (QList<int32_t>{1000000}));
    EXPECT_TRUE(G::obtenerMarcasPersonales(2)->vacia());
    const auto encontrada = G::getMarcaPersonal(1000005, true);
    ASSERT_TRUE(encontrada);
    // Without a network the permission is 2 even for a foreign make; the test with a network shows
    // where smaller values come from.
    EXPECT_EQ(encontrada->getPermisos(), 2);
    EXPECT_EQ(encontrada->getIdTipoVehiculo(), 2);
    EXPECT_EQ(G::obtenerPropietarioMarcaPersonal(1000005), 3);
    EXPECT_EQ(G::obtenerPropietarioMarcaPersonal(1000000), 0);
    // Owner 0 is a real answer, this workstation, so an unknown make has to be told apart by -1.
    EXPECT_EQ(G::obtenerPropietarioMarcaPersonal(4242), -1);
    EXPECT_EQ(G::buscarIdMarcaPersonal(11, 3), 1000005);
    // Network id and owner must both match. Owner 3 alone is not enough, as a number is given per
    // device.
    EXPECT_EQ(G::buscarIdMarcaPersonal(12, 3), -1);
    EXPECT_EQ(G::getMarcaPersonal(4242, false), nullptr);
}

TEST_F(Personalizados, CatalogueListsOfTheMaintenanceScreen)
{
    // Engines of a model, and of a whole make (models, families and the make itself), sorted by name.
    EXPECT_EQ(nombres(G::obtenerMotorizacionesMarcaModelo(10, 1001)), (QStringList{"Zeta D13"}));
    // With -1 for the model, the make's own engines and those of its families are added to those
    // of its models.
    EXPECT_EQ(nombres(G::obtenerMotorizacionesMarcaModelo(10, -1)),
              (QStringList{"Alpha E6", "Mid X", "Zeta D13"}));
    // Generic system types never offered.
    const TListaPtr dens = G::obtenerDenComercialesModeloSinGenericos(100);
    ASSERT_TRUE(dens);
    for (int32_t i = 0; i < dens->numElementos(); ++i) {
        const int32_t tipo = dens->getElemento<TDenominacionComercial>(i)->getSistema()->getIdTipoSistema();
        EXPECT_NE(tipo, 25);
        EXPECT_NE(tipo, 26);
    }
    // Without this check an empty list would pass the loop above without testing a single type.
    EXPECT_FALSE(dens->vacia());
    const QStringList n = nombres(dens);
    QStringList ordenados = n;
    std::sort(ordenados.begin(), ordenados.end());
    // The list is compared with a sorted copy of itself. std::sort on QString compares character
    // codes, so the expected order is a plain one and not that of a language.
    EXPECT_EQ(n, ordenados);

    // Technical data of the engines assigned to user-defined models.
    auto m = modelo(QStringLiteral("td"), nullptr, listaPersonalizados({motor(9001)}));
    ASSERT_EQ(G::insertarModeloPersonal(G::kIdMarcaPersonal, *m), 1);
    // Engine 9001 has no technical data, so a model with just this engine answers false. Adding
    // 9002, which has some, turns the answer for the model and for its make to true.
    EXPECT_FALSE(TMotorizacionPersonalDAO::existenMotorizacionesPersonalesModeloConDatoTecnico(m->getId()));
    EXPECT_EQ(TMotorizacionPersonalDAO::insertarMotorizacion(m->getId(), 9002, 0), 1);
    EXPECT_TRUE(TMotorizacionPersonalDAO::existenMotorizacionesPersonalesModeloConDatoTecnico(m->getId()));
    EXPECT_TRUE(
        TMotorizacionPersonalDAO::existenMotorizacionesPersonalesMarcaConDatoTecnico(G::kIdMarcaPersonal));
    // The list leaves out 9001, which is assigned to the same model but has no technical data.
    EXPECT_EQ(
        ids(TMotorizacionPersonalDAO::getMotorizacionesPersonalesMarcaConDatoTecnico(G::kIdMarcaPersonal)),
        (QList<int32_t>{9002}));
    EXPECT_EQ(ids(TMotorizacionPersonalDAO::getMotorizacionesModeloPersonal(m->getId())),
              (QList<int32_t>{9001, 9002}));
}

TEST_F(Personalizados, WithAWorkshopNetworkPermissionsComeFromTheOwningDevice)
{
    test::TempFolder carpeta;
    TConfiguracion hub(carpeta.path());
    // The global pointer now refers to a local object. It has to be set back before the end of the
    // test, or later code would use a configuration that is gone.
    TConfiguracion::setInstancia(&hub);
    ASSERT_EQ(hub.setIdRedActual(5), 1);
    // Device 0 (this workstation) and device 3 share; device 4 is not active in the network.
    sql("INSERT INTO TDB24 (FLD02, FLD03, FLD04, FLD06) VALUES (5, 0, 1, 2), (5, 3, 1, 1), (5, 4, 0, 2), "
        "(6, 3, 1, 2)");
    // In the rows above, the columns are network, device, active and permission. Device 3 has
    // permission 1 in network 5 and 2 in network 6, and device 4 has 2 but is not active, so a
    // query that ignored the network or the active flag would give other numbers below.
    for (const auto& [id, propietario] : QList<QPair<int32_t, int32_t>>{{1000003, 3}, {1000004, 4}}) {
        TMarcaPersonal m(0, QStringLiteral("M%1").arg(id));
        ASSERT_EQ(G::insertarMarcaPersonal(m, id), 1);
        sql("UPDATE TDB11 SET FLD06=? WHERE FLD01=?", {propietario, id});
    }
    // The make of device 4 is left out of the list but can still be found by id, then with
    // permission 0.
    EXPECT_EQ(ids(G::obtenerMarcasPersonales(-1)), (QList<int32_t>{1000000, 1000003}));
    EXPECT_EQ(G::getMarcaPersonal(1000003, true)->getPermisos(), 1);
    EXPECT_EQ(G::getMarcaPersonal(1000004, true)->getPermisos(), 0);
    EXPECT_EQ(G::getMarcaPersonal(1000000, true)->getPermisos(), 2);

    // Trade names of a model of device 3 carry that device's permission.
    auto m = modelo(QStringLiteral("red"), listaPersonalizados({den(1004, "a"), den(1005, "b")}), nullptr);
    ASSERT_EQ(G::insertarModeloPersonal(1000003, *m), 1);
    const TListaPtr dens = G::obtenerDenComercialesModeloPersonal(m->getId());
    EXPECT_EQ(ids(dens), (QList<int32_t>{1004, 1005}));
    // The 1 is the permission of device 3 in network 5. Without a network, the trade names of a
    // model read back with 2.
    EXPECT_EQ(dens->getElemento<TDenComercialPersonal>(1)->getpermisos(), 1);
    // Without a row of the owner in the current network nothing is read.
    sql("DELETE FROM TDB24 WHERE FLD02=5 AND FLD03=3");
    // Device 3 still has its row for network 6, which must not stand in for the missing one in the
    // current network 5.
    EXPECT_TRUE(G::obtenerDenComercialesModeloPersonal(m->getId())->vacia());
    TConfiguracion::setInstancia(nullptr);
}
