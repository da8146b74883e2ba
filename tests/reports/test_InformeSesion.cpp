// The report model and the storage of the session report in the user database of a started test
// installation (real SQLite, real cipher): what a new report holds, line values padded, refused and read
// back, the deletes, concurrent counters and values that must survive byte for byte.
#include "common/InstalacionPrueba.h"

#include "foundation/database/DataModule_BD.h"
#include "foundation/settings/InicioConfiguracion.h"
#include "reports/informe/Informe.h"
#include "reports/records/AccesoRegistros.h"
#include "reports/records/InformeDAO.h"
#include "reports/records/LineaInformeDAO.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

namespace korvex {
namespace informe_sesion {

// Exercises the report model in memory and then its storage in SQLite. The model tests look at
// which parts exist from the start and who keeps them alive. The storage tests start a complete
// installation, empty the session tables, insert a report to obtain its id, attach lines under
// that id and read them back through the DAO or by direct queries. Reports are rows of TDB22 and
// their lines rows of TDB23, so a line can only be inserted once its report has an id.
TLineaInformePtr linea(int32_t tipo, const QStringList& valores)
{
    auto l = std::make_shared<TLineaInforme>();
    l->setTipo(tipo);
    *l->getValores() = valores;
    return l;
}

// Every line of a list as "type:value|value|...".
QStringList texto(const TListaPtr& lineas)
{
    QStringList r;
    // A null list is treated like an empty one, so a search without result compares equal to an
    // empty QStringList in either form.
    for (int32_t i = 0; lineas && i < lineas->numElementos(); ++i) {
        const auto l = lineas->getElemento<TLineaInforme>(i);
        // Empty values stay visible as bars: Label, Value and three empty values of type 2 give
        // 2:Label|Value|||.
        r << QString::number(l->getTipo()) + ':' + l->getValores()->join('|');
    }
    return r;
}

// The parts of a report are null until somebody sets them, while the line list of a body and the
// VIN list exist from the start and are empty. Despite its name, setVINInformation appends: two
// calls give two elements, each holding a label and its value.
TEST(InformeModelo, NewPartsStartEmptyAndVINItemsAreAppendedInOrder)
{
    TInforme informe;
    EXPECT_EQ(informe.getCabecera(), nullptr);
    EXPECT_EQ(informe.getCabeceraAmericana(), nullptr);
    EXPECT_EQ(informe.getCuerpo(), nullptr);
    EXPECT_EQ(informe.getPie(), nullptr);
    EXPECT_EQ(TCuerpoInforme().getLineas()->numElementos(), 0);
    TLineaInforme l;
    EXPECT_EQ(l.getTipo(), 0);
    EXPECT_TRUE(l.getValores()->isEmpty());

    TCabeceraAmericana vin;
    EXPECT_EQ(vin.getVINInformation()->numElementos(), 0);
    EXPECT_EQ(vin.getDenComercialesDet(), nullptr);
    vin.setVINInformation("Make", "Rodar");
    vin.setVINInformation("Model Year", "2019");
    ASSERT_EQ(vin.getVINInformation()->numElementos(), 2);
    EXPECT_EQ(vin.getVINInformation()->getElemento<TStringList>(0)->getTextos(),
              QStringList({"Make", "Rodar"}));
    EXPECT_EQ(vin.getVINInformation()->getElemento<TStringList>(1)->getTextos(),
              QStringList({"Model Year", "2019"}));
}

// Parts are shared and not copied. The model id 6 set through the report is read from cabecera
// after the report is gone, and the line is compared by pointer, so it must be the very same
// object.
TEST(InformeModelo, ReleasingAReportLeavesThePartsItsAssemblerHolds)
{
    auto cabecera = std::make_shared<TCabeceraInforme>();
    auto cuerpo = std::make_shared<TCuerpoInforme>();
    auto l = linea(7, {"ABS"});
    cuerpo->getLineas()->setElemento(l);
    {
        auto informe = std::make_shared<TInformeHZT>();
        informe->setCabecera(cabecera);
        informe->setCuerpo(cuerpo);
        informe->getCabecera()->setIdHZTModelo(6);
        informe->setIdVehiculoTemp(2);
        EXPECT_EQ(informe->getIdVehiculoTemp(), 2);
    }
    EXPECT_EQ(cabecera->getIdHZTModelo(), 6);
    ASSERT_EQ(cuerpo->getLineas()->numElementos(), 1);
    EXPECT_EQ(cuerpo->getLineas()->getElemento<TLineaInforme>(0), l);
}

// Each test runs on its own started installation, with both session tables emptied so that exact
// row counts can be expected. If the start fails, the fatal assertion in SetUp keeps the test body
// from running.
class AlmacenSesion : public ::testing::Test {
protected:
    void SetUp() override
    {
        inicio.setTrazaSesion(false);
        ASSERT_EQ(inicio.iniciar(inst.path(), 1, false), 1) << inicio.error().toStdString();
        TInformeDAO::borrarInformesSesion();
    }
    // A table name cannot be bound as a parameter, so it is put into the statement text; callers
    // pass fixed names only.
    static int32_t filas(const char* tabla)
    {
        const auto q = TDataModule_BD::instalado().realizar_ConsultaBDMant(
            QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabla)));
        return q->asInteger(0);
    }

    // Members are destroyed in reverse order, so inicio goes first, while the installation it was
    // started on still exists.
    test::InstalacionPrueba inst;
    TInicioConfiguracion inicio;
};

// Four values are refused with -1 and store nothing; of six, the last is dropped. Line breaks
// inside a value and empty values at either end must survive.
TEST_F(AlmacenSesion, LinesNeedFiveValuesKeepTheirFirstFiveAndReadBackWithExactlyFive)
{
    TInforme informe;
    ASSERT_EQ(TInformeDAO::insertarInformeSesion(informe, 4711), 1);
    EXPECT_GT(informe.getId(), 0);
    EXPECT_EQ(TInformeDAO::obtenerIdInformeSesion(), informe.getId());

    EXPECT_EQ(TLineaInformeDAO::insertarLineaInforme(*linea(2, {"a", "b", "c", "d"}), informe.getId()), -1);
    EXPECT_EQ(TLineaInformeDAO::insertarLineaInforme(*linea(2, {"Label", "Value", "", "", "", "sixth"}),
                                                     informe.getId()),
              1);
    EXPECT_EQ(TLineaInformeDAO::insertarLineaInforme(*linea(9, {"", "Line 1\r\nLine 2", "x", "y", "z"}),
                                                     informe.getId()),
              1);
    // Values are stored enciphered: the first as the UTF-8 of its cipher text in the blob column.
    const auto q = TDataModule_BD::instalado().realizar_ConsultaBDMant(
        QStringLiteral("SELECT FLD02, FLD04, FLD05 FROM TDB23 ORDER BY FLD01"));
    EXPECT_EQ(q->asInteger(0), informe.getId());
    // Comparing with a fresh cifrar call works only while equal text gives equal cipher text; a
    // cipher with a random part would need this check to decipher instead.
    EXPECT_EQ(q->asBlob(1), registros::cifrar("Label").toUtf8());
    EXPECT_EQ(q->asString(2), registros::cifrar("Value"));

    EXPECT_EQ(texto(TLineaInformeDAO::searchLineasInforme(informe.getId())),
              QStringList({"2:Label|Value|||", "9:|Line 1\r\nLine 2|x|y|z"}));
    EXPECT_EQ(texto(TLineaInformeDAO::searchLineasInforme(informe.getId() + 1)), QStringList());
    EXPECT_EQ(filas("TDB22"), 1);
}

// The delete takes no report id, so two reports with a line each must both disappear. Without a
// report the id query answers -1, before as well as after.
TEST_F(AlmacenSesion, DeletingEmptiesBothTablesWhateverReportsTheyHold)
{
    EXPECT_EQ(TInformeDAO::obtenerIdInformeSesion(), -1);
    TInforme a, b;
    ASSERT_EQ(TInformeDAO::insertarInformeSesion(a, 1), 1);
    ASSERT_EQ(TInformeDAO::insertarInformeSesion(b, 2), 1);
    EXPECT_EQ(b.getId(), a.getId() + 1);
    for (const TInforme* i : {&a, &b})
        ASSERT_EQ(TLineaInformeDAO::insertarLineaInforme(*linea(7, {"ABS", "", "", "", ""}), i->getId()), 1);
    ASSERT_EQ(filas("TDB23"), 2);
    TInformeDAO::borrarInformesSesion();
    EXPECT_EQ(filas("TDB22"), 0);
    EXPECT_EQ(filas("TDB23"), 0);
    EXPECT_EQ(TInformeDAO::obtenerIdInformeSesion(), -1);
}

// The id a thread gets back must belong to its own insert. If it were read from the newest row
// instead, one thread could pick up the id of a row the other had just added.
TEST_F(AlmacenSesion, TwoThreadsInsertingCountersEachGetTheirOwnRow)
{
    constexpr int kPorHilo = 40;
    std::vector<int32_t> ids[2];
    auto insertar = [](std::vector<int32_t>& destino) {
        for (int k = 0; k < kPorHilo; ++k) {
            TInforme informe;
            // A value that no inserted row has, so an id left unset would not pass for a real one.
            informe.setId(-1);
            // A failed insert is simply not recorded; it shows after the join as a list shorter
            // than 40. Each thread fills its own vector, so no lock is needed.
            if (TInformeDAO::insertarInformeSesion(informe, k) == 1)
                destino.push_back(informe.getId());
        }
    };
    std::thread h1(insertar, std::ref(ids[0]));
    std::thread h2(insertar, std::ref(ids[1]));
    h1.join();
    h2.join();
    // Fatal on purpose: the loops below index both lists up to 39.
    ASSERT_EQ(ids[0].size(), size_t(kPorHilo));
    ASSERT_EQ(ids[1].size(), size_t(kPorHilo));
    std::set<int32_t> todos(ids[0].begin(), ids[0].end());
    todos.insert(ids[1].begin(), ids[1].end());
    EXPECT_EQ(todos.size(), size_t(2 * kPorHilo));
    // Each id is the row that thread inserted: its model id is the thread's own counter.
    for (const auto& lista : ids) {
        // The k-th id of each thread must lead to a row whose FLD02 is k. Had a thread at counter
        // 3 received the id of the other's row for 5, the query would give 5. Swaps at equal
        // counters stay hidden here.
        for (int k = 0; k < kPorHilo; ++k) {
            const auto q = TDataModule_BD::instalado().realizar_ConsultaBDMant(
                QStringLiteral("SELECT FLD02 FROM TDB22 WHERE FLD01 = ?"), {lista[size_t(k)]});
            EXPECT_EQ(q->asInteger(0), k);
        }
    }
}

TEST_F(AlmacenSesion, UnusualValuesAreStoredAndReadBackByteForByte)
{
    TInforme informe;
    ASSERT_EQ(TInformeDAO::insertarInformeSesion(informe, 1), 1);
    // Twelve characters with a zero in the middle; handling it as a C string anywhere on the way
    // would cut it to before. It is used first and last because the first value goes into a blob
    // column, unlike the second.
    const QString nul = QString("before") + QChar(0) + QString("after");
    const QString largo(100000, QChar('w'));
    // Quotes and a statement inside the value must remain plain data. The row count at the end
    // also shows that TDB23 still exists.
    const QString comillas = QStringLiteral("O'Brien \"&\" '); DROP TABLE TDB23; --");
    const QStringList valores{nul, largo, comillas, QStringLiteral("Ñandú ✓"), nul};
    ASSERT_EQ(TLineaInformeDAO::insertarLineaInforme(*linea(10, valores), informe.getId()), 1);
    const TListaPtr leidas = TLineaInformeDAO::searchLineasInforme(informe.getId());
    ASSERT_TRUE(leidas);
    ASSERT_EQ(leidas->numElementos(), 1);
    const QStringList leidos = *leidas->getElemento<TLineaInforme>(0)->getValores();
    // Checked fatally before the loop, which indexes five values.
    ASSERT_EQ(leidos.size(), 5);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(leidos[k], valores[k]) << k;
    EXPECT_EQ(filas("TDB23"), 1);
}

} // namespace informe_sesion
} // namespace korvex
