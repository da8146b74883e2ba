/*
 * Stores parameter-file records through TFicheroParametrosDAO and checks them twice: as the DAO
 * lists them and as the raw, enciphered columns of table TDB06. The DAO calls are static, so they
 * depend on a cipher, a log and a data module installed for the whole process. The fixture
 * installs these before each test and withdraws them afterwards. One helper builds a record
 * together with its file on disk, and another reads a row past the DAO. The last test needs no
 * database and checks the start values and shared lists of the service records.
 */
#include "foundation/records/FicheroParametrosDAO.h"
#include "foundation/types/ImpresionDataCom.h"
#include "foundation/types/TipoServicio.h"

#include "BDTestSupport.h"
#include "foundation/cipher/FicheroClaves.h"
#include "foundation/log/FicheroLog.h"
#include "foundation/cipher/Unit_Encriptacion.h"

#include <QDir>

using namespace korvex;

namespace {

class FicheroParametrosTest : public test::BDFixture {
protected:
    void SetUp() override
    {
        BDFixture::SetUp();
        // The keys are new for each test, so cipher text differs from run to run. Tests have to
        // decipher a stored value before comparing it.
        establecerEncriptacion(std::make_shared<TEncriptacion>(TClavesInstalacion::generar()));
        establecerFicheroLog(std::make_shared<TFicheroLog>(tmp.path()));
        conectarNueva();
        // The static DAO calls find their database through this pointer. It has to be set after
        // conectarNueva() and cleared in TearDown, because it points to a member of the fixture.
        TDataModule_BD::setInstancia(&modulo);
    }
    void TearDown() override
    {
        TDataModule_BD::setInstancia(nullptr);
        establecerFicheroLog(nullptr);
        establecerEncriptacion(nullptr);
    }

    // A stored row whose file exists unless told otherwise.
    TFicheroParametros fichero(const QString& factura, int32_t vehiculo, bool existe = true)
    {
        TFicheroParametros f;
        f.setNumFactura(factura);
        f.setArchivo(tmp.file(QStringLiteral("sheet-%1.zcf").arg(factura)));
        f.setIdVehiculo(vehiculo);
        // The last two digits of the invoice number become the seconds: "0000007" gives 10:00:07,
        // which the listing test expects back.
        f.setFechaCreacion(QStringLiteral("16/12/2026  10:00:%1").arg(factura.right(2)));
        f.setArchivoBackUp(tmp.file(QStringLiteral("Trailer_Datasets/%1.zcf").arg(factura)));
        if (existe)
            test::crearFicheroVacio(f.getArchivo());
        return f;
    }

    // Reads one row without the DAO, so the stored text is seen before deciphering. The order is
    // invoice number, file, vehicle, creation date, backup file. An unknown id gives an empty
    // list, which callers notice by checking for five values.
    QVariantList filaCruda(int32_t id)
    {
        TConsultaBDPtr q = modulo.realizar_ConsultaBDMant(
            QStringLiteral("SELECT FLD02, FLD03, FLD04, FLD05, FLD06 FROM TDB06 WHERE FLD01=?"), {id});
        QVariantList fila;
        if (!q->eof())
            for (int32_t c = 0; c < 5; ++c)
                fila << q->valor(c);
        return fila;
    }
};

TEST_F(FicheroParametrosTest, InvoiceNumbers)
{
    // An empty table starts at seven digits. The failure value further down has six, so the two
    // can be told apart.
    EXPECT_EQ(TFicheroParametrosDAO::obtenerCodigoFicheroParametros(), "0000001");
    struct Caso {
        const char* ultimo;
        const char* siguiente;
    } casos[] = {{"0000041", "0000042"}, {"0999999", "1000000"}, {"12345678", "12345679"}};
    // The rows pile up in one table in rising order, so each inserted number is both the newest
    // and the largest. Numbers are padded to seven digits, the carry from 0999999 fills them, and
    // an eight-digit number keeps its length.
    for (const Caso& c : casos) {
        ASSERT_EQ(TFicheroParametrosDAO::insertarDatosFicheroParametros(fichero(c.ultimo, 1)), 1);
        EXPECT_EQ(TFicheroParametrosDAO::obtenerCodigoFicheroParametros(), c.siguiente) << c.ultimo;
    }
    // A row without an invoice number does not count.
    ASSERT_EQ(TFicheroParametrosDAO::insertarDatosFicheroParametros(fichero(QString(), 1)), 1);
    EXPECT_EQ(TFicheroParametrosDAO::obtenerCodigoFicheroParametros(), "12345679");
    // A stored number that is not one gives the six-digit fallback, and the failure is logged.
    ASSERT_EQ(TFicheroParametrosDAO::insertarDatosFicheroParametros(fichero(QStringLiteral("A-17"), 1)), 1);
    EXPECT_EQ(TFicheroParametrosDAO::obtenerCodigoFicheroParametros(), "000001");
    EXPECT_TRUE(test::leerFichero(tmp.path() + "Log Files/korvexTruck.txt")
                    .contains("obtenerCodigoFicheroParametros"));
}

TEST_F(FicheroParametrosTest, RowsAreStoredEnciphered)
{
    const TFicheroParametros f = fichero(QStringLiteral("0000007"), 12);
    ASSERT_EQ(TFicheroParametrosDAO::insertarDatosFicheroParametros(f), 1);
    // The table starts empty in each test, so the first insertion has id 1.
    const QVariantList fila = filaCruda(1);
    ASSERT_EQ(fila.size(), 5);
    EXPECT_NE(fila[0].toString(), f.getNumFactura());
    EXPECT_EQ(encriptacion().desencriptarBBDD(fila[0].toString(), false), f.getNumFactura());
    EXPECT_EQ(encriptacion().desencriptarBBDD(fila[1].toString(), false), f.getArchivo());
    // The vehicle id is stored as a plain integer, unlike the four texts around it.
    EXPECT_EQ(fila[2].toInt(), 12);
    EXPECT_EQ(encriptacion().desencriptarBBDD(fila[3].toString(), false), f.getFechaCreacion());
    EXPECT_EQ(encriptacion().desencriptarBBDD(fila[4].toString(), false), f.getArchivoBackUp());
    // Texts with quotes are values, not statement text.
    TFicheroParametros raro = fichero(QStringLiteral("0000008"), 12);
    raro.setArchivoBackUp(QStringLiteral("it's'); DROP TABLE TDB06; --"));
    EXPECT_EQ(TFicheroParametrosDAO::insertarDatosFicheroParametros(raro), 1);
    EXPECT_TRUE(modulo.existeTablaBDMant(QStringLiteral("TDB06")));
}

TEST_F(FicheroParametrosTest, ListingNewestFirstWithoutMissingFiles)
{
    // Rows 1..7: vehicle 5 except row 3 (vehicle 6); the file of row 6 is gone.
    for (int i = 1; i <= 7; ++i)
        ASSERT_EQ(TFicheroParametrosDAO::insertarDatosFicheroParametros(
                      fichero(QStringLiteral("000000%1").arg(i), i == 3 ? 6 : 5, i != 6)),
                  1);
    // A null list gives no ids, so a failed listing shows up as a mismatch instead of a crash.
    auto ids = [](const TListaPtr& l) {
        QList<int32_t> r;
        for (int32_t i = 0; l && i < l->numElementos(); ++i)
            r << l->getElemento<TFicheroParametros>(i)->getId();
        return r;
    };
    // The arguments are the row limit, the customer and the vehicle, and 0 leaves that restriction
    // out. With a limit of five, rows 7, 6, 5, 4 and 3 are read and row 6 is then dropped, which
    // leaves four.
    EXPECT_EQ(ids(TFicheroParametrosDAO::obtenerFicherosParametros(0, 0, 0)),
              (QList<int32_t>{7, 5, 4, 3, 2, 1}));
    // At most five rows are read; the one whose file is gone counts among them.
    EXPECT_EQ(ids(TFicheroParametrosDAO::obtenerFicherosParametros(5, 0, 0)), (QList<int32_t>{7, 5, 4, 3}));
    EXPECT_EQ(ids(TFicheroParametrosDAO::obtenerFicherosParametros(0, 0, 6)), (QList<int32_t>{3}));

    // A limit of -1 means no limit, as 0 does. Vehicle 5 has the six rows 1, 2, 4, 5, 6 and 7, and
    // losing row 6 leaves five.
    TListaPtr todos = TFicheroParametrosDAO::obtenerFicherosParametros(-1, 0, 5);
    ASSERT_EQ(todos->numElementos(), 5);
    auto f = todos->getElemento<TFicheroParametros>(0);
    EXPECT_EQ(f->getNumFactura(), "0000007");
    EXPECT_EQ(f->getArchivo(), tmp.file("sheet-0000007.zcf"));
    EXPECT_EQ(f->getIdVehiculo(), 5);
    EXPECT_EQ(f->getFechaCreacion(), "16/12/2026  10:00:07");
    EXPECT_EQ(f->getArchivoBackUp(), ""); // not read by the listing
    // The row of the missing file stays in the table.
    EXPECT_EQ(filaCruda(6).size(), 5);

    // Customer 40 owns vehicle 6 only.
    ASSERT_TRUE(modulo.realizar_InsercionBDMant(
        QStringLiteral("INSERT INTO TDB02 (FLD01, FLD08) VALUES (5, 41), (6, 40)")));
    // The customer is matched through the vehicle table: customer 40 leads to vehicle 6, and that
    // vehicle to row 3.
    EXPECT_EQ(ids(TFicheroParametrosDAO::obtenerFicherosParametros(0, 40, 0)), (QList<int32_t>{3}));
    EXPECT_EQ(ids(TFicheroParametrosDAO::obtenerFicherosParametros(0, 41, 0)),
              (QList<int32_t>{7, 5, 4, 2, 1}));
}

// The DAO does not throw here: a failed listing is a null pointer, a failed insertion is -1 and a
// failed numbering is "000001". Both a missing data module and a missing table are tried.
TEST_F(FicheroParametrosTest, FailuresAreReportedByValue)
{
    TDataModule_BD::setInstancia(nullptr);
    EXPECT_EQ(TFicheroParametrosDAO::obtenerFicherosParametros(0, 0, 0), nullptr);
    EXPECT_EQ(TFicheroParametrosDAO::insertarDatosFicheroParametros(fichero(QStringLiteral("1"), 1)), -1);
    EXPECT_EQ(TFicheroParametrosDAO::obtenerCodigoFicheroParametros(), "000001");
    TDataModule_BD::setInstancia(&modulo);
    ASSERT_TRUE(modulo.realizar_BorradoBDMant(QStringLiteral("DROP TABLE TDB06")));
    EXPECT_EQ(TFicheroParametrosDAO::obtenerFicherosParametros(0, 0, 0), nullptr);
    EXPECT_EQ(TFicheroParametrosDAO::insertarDatosFicheroParametros(fichero(QStringLiteral("2"), 1)), -1);
    // The lock was given back every time: another operation runs at once.
    EXPECT_TRUE(modulo.realizar_InsercionBDMant(QStringLiteral("INSERT INTO TDB02 (FLD01) VALUES (1)")));
}

TEST(RegistrosServicio, RecordsStartEmptyAndShareTheirLists)
{
    TFicheroParametros f;
    EXPECT_EQ(f.getId(), 0);
    EXPECT_EQ(f.getIdVehiculo(), 0);
    EXPECT_TRUE(f.getNumFactura().isEmpty() && f.getNombreCliente().isEmpty() &&
                f.getArchivoBackUp().isEmpty());

    auto intervalos = std::make_shared<TLista>();
    auto intervalo = std::make_shared<TIntervalo>(3, QStringLiteral("30000 km"));
    intervalos->setElemento(intervalo);
    {
        // The service type dies at the end of this block while the list lives on, which shows that
        // setIntervalos shares the list and does not take it over.
        auto tipo = std::make_shared<TTipoServicio>(1, QStringLiteral("Oil"));
        EXPECT_EQ(tipo->getIntervalos(), nullptr);
        EXPECT_EQ(tipo->getIdMotorizacion(), 0);
        tipo->setIntervalos(intervalos);
    }
    // Freeing the service type leaves its intervals to their owner.
    EXPECT_EQ(intervalos->numElementos(), 1);
    EXPECT_EQ(intervalos->getElemento<TIntervalo>(0)->getNombre(), "30000 km");

    TSeccionServicios seccion(4, QStringLiteral("Engine"));
    // A list that was never set is null, not empty, so callers must test the pointer before
    // counting elements.
    EXPECT_EQ(seccion.getListaServicios(), nullptr);
    EXPECT_EQ(seccion.getListaServiciosRealizados(), nullptr);
    TServicio servicio(5, QStringLiteral("Filter"));
    servicio.setNotaTecnica(77);
    EXPECT_EQ(servicio.getNotaTecnica(), 77);
    TImpresionDataCom valor(8, QStringLiteral("12.5 bar"));
    EXPECT_EQ(valor.getCodEstado(), 0);
}

} // namespace
