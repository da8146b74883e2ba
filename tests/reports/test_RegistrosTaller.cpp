// The workshop's vehicles, customers and contacts read from the user database of a started installation
// (real SQLite, real cipher): what each reader lists, the workshop-network visibility rule, bad filters and
// damaged rows, and failures.
#include "common/InstalacionPrueba.h"

#include "foundation/cipher/Unit_Encriptacion.h"
#include "foundation/database/DataModule_BD.h"
#include "foundation/settings/InicioConfiguracion.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/EKorvex.h"
#include "reports/records/AccesoRegistros.h"
#include "reports/records/ClienteDAO.h"
#include "reports/records/GestionCliente.h"
#include "reports/records/VehiculoDAO.h"

#include <gtest/gtest.h>

#include <array>
#include <thread>

namespace korvex {
namespace registros_taller {

// One line per vehicle with every field the readers fill.
QString texto(const TVehiculo& v)
{
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9|%10|%11|%12")
        .arg(v.getId())
        .arg(v.getNombre(), v.getMatricula())
        .arg(v.getIdTipoVehiculo())
        .arg(v.getIdMarca())
        .arg(v.getIdModelo())
        .arg(v.getVIN())
        .arg(v.getIdHztMarca())
        .arg(v.getIdHztModelo())
        .arg(v.getIdVentaMarca())
        .arg(v.getIdMotorizacion())
        .arg(v.getNombreMotorizacion());
}

QStringList ids(const TListaPtr& l)
{
    QStringList r;
    if (!l)
        return {"<none>"};
    for (int32_t i = 0; i < l->numElementos(); ++i)
        r << QString::number(l->getElemento<TOpcion>(i)->getId());
    return r;
}

QStringList vehiculos(const TListaPtr& l)
{
    QStringList r;
    if (!l)
        return {"<none>"};
    for (int32_t i = 0; i < l->numElementos(); ++i)
        r << texto(*l->getElemento<TVehiculo>(i));
    return r;
}

// id, name and permisos of each listed customer.
QStringList clientes(const TListaPtr& l)
{
    QStringList r;
    if (!l)
        return {"<none>"};
    for (int32_t i = 0; i < l->numElementos(); ++i) {
        const auto c = l->getElemento<TCliente>(i);
        r << QStringLiteral("%1 %2 %3").arg(c->getId()).arg(c->getNombre()).arg(c->getPermisos());
    }
    return r;
}

// A started test installation whose workshop tables hold the rows below instead of the demo's.
class RegistrosTaller : public ::testing::Test {
protected:
    void SetUp() override
    {
        inicio.setTrazaSesion(false);
        ASSERT_EQ(inicio.iniciar(inst.path(), 1, false), 1) << inicio.error().toStdString();
        for (const char* t : {"TDB01", "TDB02", "TDB04", "TDB11", "TDB12", "TDB24"})
            sql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // Customers of this installation (owner 0), a deleted one, and customers of devices 11 to 14.
        cliente(1, "K-100", "Zeta Fleet", 1, 0);
        cliente(2, "K-200", "Alpha Cargo", 1, 0);
        cliente(3, "K-300", "Mid Transport", -1, 0);
        cliente(11, "N-11", "Net Eleven", 1, 11);
        cliente(12, "N-12", "Net Twelve", 1, 12);
        cliente(13, "N-13", "Net Thirteen", 2, 13);
        cliente(14, "N-14", "Other Network", 1, 14);
        // Contacts of customer 2, one of them deleted, and one of customer 1.
        contacto(1, "Eve", "Buyer", "111", 2, 1);
        contacto(2, "Dan", "Driver", "222", 1, 1);
        contacto(3, "Ann", "Gone", "333", 2, -1);
        contacto(4, "Bob", "Boss", "444", 2, 1);
        // Vehicles: id, customer, state, FLD11, owner, make, model, network make, network model, make owner.
        vehiculo(1, 1, 1, 1, 0, 101, 1001, 0, 0, 0);
        vehiculo(2, 1, -1, 0, 0, 101, 1001, 0, 0, 0);
        vehiculo(3, 2, 1, 0, 0, 102, 1002, 0, 0, 0);
        vehiculo(4, 0, 1, 0, 0, 103, 1003, 0, 0, 0);
        vehiculo(5, 2, 1, 1, 0, 1000050, 10000099, 7, 0, 0);
        vehiculo(6, 2, 1, 1, 0, 1000060, 10000098, 7, 3, 21);
        vehiculo(7, 2, 1, 1, 0, 999999, 10000097, 8, 4, 0);
        vehiculo(11, 11, 1, 0, 11, 101, 1001, 0, 0, 0);
        vehiculo(12, 12, 1, 0, 12, 101, 1001, 0, 0, 0);
        vehiculo(13, 13, 1, 0, 13, 101, 1001, 0, 0, 0);
        // User-defined make and model of network ids 8 and 4 of this installation; a model of network id 3
        // of device 22 (not the vehicle's make owner).
        sql("INSERT INTO TDB11 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES (1000001, 'Own', 2, 8, 1, "
            "0)");
        sql("INSERT INTO TDB12 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD07) VALUES (10000001, 'M', 1000001, 4, "
            "1, 0)");
        sql("INSERT INTO TDB12 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD07) VALUES (10000002, 'N', 1000001, 3, "
            "1, 22)");
        // Permission rows: network 5 with this installation (sale id 0), device 11 sharing its customers
        // (state 3), device 12 not sharing them (0), device 13 inactive (network state 2); device 14 in
        // network 6.
        for (const auto& [red, venta, estadoRed, estadoClientes] : std::initializer_list<std::array<int, 4>>{
                 {5, 0, 1, 1}, {5, 11, 1, 3}, {5, 12, 1, 0}, {5, 13, 2, 3}, {6, 14, 1, 1}})
            sql("INSERT INTO TDB24 (FLD02, FLD03, FLD04, FLD05, FLD06, FLD07) VALUES (?, ?, ?, ?, 0, 0)",
                {red, venta, estadoRed, estadoClientes});
    }

    TDataModule_BD& bd() { return *inicio.dataModule(); }
    TConfiguracion& hub() { return *inicio.configuracion(); }
    static QString enc(const QString& t) { return encriptacion().encriptarBBDD(t); }
    void sql(const QString& s, const TParametrosBD& p = {})
    {
        ASSERT_TRUE(bd().realizar_InsercionBDMant(s, p)) << s.toStdString();
    }
    void cliente(int id, const QString& codigo, const QString& nombre, int estado, int propietario)
    {
        sql("INSERT INTO TDB01 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11, "
            "FLD12, FLD14, FLD15) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {id, enc(codigo), enc(nombre), enc("CIF" + codigo), enc("Street " + codigo), enc("PC"),
             enc("Town"), enc("Prov"), enc("Land"), enc("Tel"), enc("Fax"), enc("mail@" + codigo), estado,
             propietario});
    }
    void contacto(int id, const QString& nombre, const QString& cargo, const QString& tel, int cliente,
                  int estado)
    {
        sql("INSERT INTO TDB04 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD07) VALUES (?, ?, ?, ?, ?, ?)",
            {id, enc(nombre), enc(cargo), enc(tel), cliente, estado});
    }
    void vehiculo(int id, int cliente, int estado, int fld11, int propietario, int marca, int modelo,
                  int hztMarca, int hztModelo, int ventaMarca)
    {
        sql("INSERT INTO TDB02 (FLD01, FLD02, FLD03, FLD04, FLD06, FLD07, FLD08, FLD10, FLD11, FLD12, FLD13, "
            "FLD14, FLD15, FLD16, FLD17, FLD18) VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {id, enc(QStringLiteral("P-%1").arg(id)), enc(QStringLiteral("Truck %1").arg(id)), marca, modelo,
             cliente, estado, fld11, enc(QStringLiteral("VIN%1").arg(id)), propietario, hztMarca, hztModelo,
             ventaMarca, 9000 + id, enc(QStringLiteral("Engine %1").arg(id))});
    }
    // Every row of a table as text, to show that a statement changed nothing.
    QString volcado(const char* tabla)
    {
        QStringList filas;
        const TConsultaBDPtr q = bd().realizar_ConsultaBDMant(
            QStringLiteral("SELECT * FROM %1 ORDER BY FLD01").arg(QLatin1String(tabla)));
        for (; !q->eof(); q->next()) {
            QStringList celdas;
            for (int32_t i = 0; i < q->fieldCount(); ++i)
                celdas << q->asString(i);
            filas << celdas.join('|');
        }
        return filas.join('\n');
    }

    test::InstalacionPrueba inst;
    TInicioConfiguracion inicio;
};

TEST_F(RegistrosTaller, VehicleReads)
{
    // By id in any state, with every field deciphered.
    const TVehiculoPtr borrado = TGestionCliente::obtenerVehiculo(2);
    ASSERT_TRUE(borrado);
    EXPECT_EQ(texto(*borrado), "2|Truck 2|P-2|1|101|1001|VIN2|0|0|0|9002|Engine 2");
    EXPECT_EQ(TVehiculoDAO::getVehiculoById(404), nullptr);
    EXPECT_EQ(TVehiculoDAO::getPropietarioVehiculo(12), 12);
    EXPECT_EQ(TVehiculoDAO::getPropietarioVehiculo(404), -1);

    // Lists: live rows only; customer 0 lists the own vehicles whose FLD11 is 0, whatever their customer.
    struct Caso {
        int32_t cliente;
        QStringList ids;
    };
    for (const Caso& c :
         {Caso{1, {"1"}}, Caso{2, {"3", "5", "6", "7"}}, Caso{0, {"3", "4"}}, Caso{11, {}}, Caso{404, {}}})
        EXPECT_EQ(ids(TVehiculoDAO::searchVehiculosCliente(c.cliente)), c.ids) << c.cliente;

    // User-defined makes: network model 0 keeps the ids; make and model unknown for that owner give -1;
    // known ones give this installation's ids.
    EXPECT_EQ(vehiculos(TVehiculoDAO::searchVehiculosCliente(2)),
              QStringList({"3|Truck 3|P-3|1|102|1002|VIN3|0|0|0|9003|Engine 3",
                           "5|Truck 5|P-5|1|1000050|10000099|VIN5|7|0|0|9005|Engine 5",
                           "6|Truck 6|P-6|1|-1|-1|VIN6|7|3|21|9006|Engine 6",
                           "7|Truck 7|P-7|1|1000001|10000001|VIN7|8|4|0|9007|Engine 7"}));
}

TEST_F(RegistrosTaller, CustomerFilterMatchesExactlyAndDetailsAreReadOnRequest)
{
    struct Caso {
        int32_t id;
        QString codigo, nombre;
        QStringList ids;
    };
    const QString largo(10000, QLatin1Char('K'));
    const QString antes = volcado("TDB01");
    for (const Caso& c :
         {Caso{0, "K-100", "", {"1"}}, Caso{0, "k-100", "", {}}, Caso{0, "K-100 ", "", {}},
          Caso{0, "", "Alpha Cargo", {"2"}}, Caso{0, "K-100", "Alpha Cargo", {}}, Caso{2, "", "", {"2"}},
          Caso{3, "", "", {}}, Caso{0, "K-300", "", {}}, Caso{0, "' OR 1=1 --", "", {}},
          Caso{0, "", "' OR 1=1 --", {}}, Caso{0, "%", "%", {}}, Caso{0, "_", "", {}}, Caso{0, "", "_", {}},
          Caso{0, largo, largo, {}}}) {
        TCliente filtro(c.id, c.nombre);
        filtro.setCodigo(c.codigo);
        EXPECT_EQ(ids(TClienteDAO::searchClientes(&filtro, true)), c.ids) << c.codigo.left(20).toStdString();
    }
    EXPECT_EQ(volcado("TDB01"), antes);

    // Without a filter: the live own customers sorted by name, all their fields deciphered.
    const TListaPtr sin = TGestionCliente::obtenerClientes(nullptr, true);
    EXPECT_EQ(clientes(sin), QStringList({"2 Alpha Cargo 2", "1 Zeta Fleet 2"}));
    const auto zeta = sin->getElemento<TCliente>(1);
    EXPECT_EQ(QStringList({zeta->getCodigo(), zeta->getCIF(), zeta->getDireccion(), zeta->getCP(),
                           zeta->getLocalidad(), zeta->getProvincia(), zeta->getPais(), zeta->getTelefono(),
                           zeta->getFax(), zeta->getEmail()}),
              QStringList({"K-100", "CIFK-100", "Street K-100", "PC", "Town", "Prov", "Land", "Tel", "Fax",
                           "mail@K-100"}));
    EXPECT_EQ(zeta->getContactos(), nullptr);
    EXPECT_EQ(zeta->getVehiculos(), nullptr);

    // With details: live contacts in table order and the live vehicles.
    const TListaPtr con = TGestionCliente::obtenerClientes(nullptr, false);
    const auto alpha = con->getElemento<TCliente>(0);
    ASSERT_TRUE(alpha->getContactos());
    QStringList contactos;
    for (int32_t i = 0; i < alpha->getContactos()->numElementos(); ++i) {
        const auto k = alpha->getContactos()->getElemento<TContacto>(i);
        contactos << QStringLiteral("%1 %2 %3 %4")
                         .arg(k->getId())
                         .arg(k->getNombre(), k->getCargo(), k->getTelefono());
    }
    EXPECT_EQ(contactos, QStringList({"1 Eve Buyer 111", "4 Bob Boss 444"}));
    EXPECT_EQ(ids(alpha->getVehiculos()), QStringList({"3", "5", "6", "7"}));
    EXPECT_EQ(ids(con->getElemento<TCliente>(1)->getVehiculos()), QStringList({"1"}));
}

TEST_F(RegistrosTaller, InANetworkRowsOfOtherDevicesFollowTheirPermissions)
{
    EXPECT_EQ(clientes(TClienteDAO::searchClientes(nullptr, true)),
              QStringList({"2 Alpha Cargo 2", "1 Zeta Fleet 2"}));
    EXPECT_EQ(ids(TVehiculoDAO::searchVehiculosCliente(0)), QStringList({"3", "4"}));

    ASSERT_EQ(hub().setIdRedActual(5), 1);
    // Own rows with permisos 2; device 11 (active, customers state 3) with 3; devices 12 (customers
    // state 0) and 13 (network state 2) and 14 (another network) not at all.
    EXPECT_EQ(clientes(TClienteDAO::searchClientes(nullptr, true)),
              QStringList({"2 Alpha Cargo 2", "11 Net Eleven 3", "1 Zeta Fleet 2"}));
    EXPECT_EQ(ids(TVehiculoDAO::searchVehiculosCliente(0)), QStringList({"3", "4", "11"}));
    EXPECT_EQ(ids(TVehiculoDAO::searchVehiculosCliente(12)), QStringList());
    EXPECT_EQ(ids(TVehiculoDAO::searchVehiculosCliente(13)), QStringList());
    TCliente filtro(12, QString());
    EXPECT_EQ(ids(TClienteDAO::searchClientes(&filtro, true)), QStringList());
}

TEST_F(RegistrosTaller, AFieldThatDoesNotDecipherIsEmptyAndItsRowStaysListed)
{
    // A cipher text of the right form whose middle character was changed does not authenticate.
    QString roto = enc("Broken Name Ltd");
    const qsizetype medio = roto.size() / 2;
    roto[medio] = roto[medio] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    sql("UPDATE TDB01 SET FLD03 = ? WHERE FLD01 = 1", {roto});

    static QStringList avisos;
    avisos.clear();
    const QtMessageHandler anterior =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { avisos << m; });
    const TListaPtr l = TClienteDAO::searchClientes(nullptr, true);
    qInstallMessageHandler(anterior);
    EXPECT_EQ(clientes(l), QStringList({"1  2", "2 Alpha Cargo 2"}));
    EXPECT_EQ(l->getElemento<TCliente>(0)->getCodigo(), "K-100");
    EXPECT_EQ(avisos.filter("does not decipher").size(), 1) << avisos.join('\n').toStdString();
    EXPECT_EQ(avisos.filter("Broken").size(), 0);
}

TEST_F(RegistrosTaller, FailuresAnswerNoneOrMinusOne)
{
    // A table the reads need is gone: every reader answers its failure value and the lock is free again.
    sql("DROP TABLE TDB24");
    ASSERT_EQ(hub().setIdRedActual(5), 1);
    EXPECT_EQ(TClienteDAO::searchClientes(nullptr, true), nullptr);
    EXPECT_EQ(TVehiculoDAO::searchVehiculosCliente(1), nullptr);
    sql("DROP TABLE TDB04");
    ASSERT_EQ(hub().setIdRedActual(0), 1);
    const TListaPtr l = TClienteDAO::searchClientes(nullptr, false);
    ASSERT_TRUE(l) << "a customer whose contacts fail keeps no contact list";
    EXPECT_EQ(l->getElemento<TCliente>(0)->getContactos(), nullptr);
    EXPECT_EQ(ids(l->getElemento<TCliente>(0)->getVehiculos()), QStringList({"3", "5", "6", "7"}));
    EXPECT_EQ(TContactoDAO::searchContactosCliente(2), nullptr);
    sql("DROP TABLE TDB02");
    EXPECT_EQ(TVehiculoDAO::getVehiculoById(1), nullptr);
    EXPECT_EQ(TVehiculoDAO::getPropietarioVehiculo(1), -1);
    // The lock was released each time: another thread gets it at once.
    bd().setEsperaMaximaBloqueo(100);
    bool libre = false;
    std::thread t([&] {
        try {
            auto g = bd().EntrarEnCriticalSection();
            libre = true;
        } catch (const EKorvex&) {
        }
    });
    t.join();
    EXPECT_TRUE(libre);
}

TEST(VehiculoHZT, KeepsItsNetworkFieldsBesideTheVehicleOnes)
{
    TVehiculoHZT vehiculo(9, QStringLiteral("Truck"));
    vehiculo.setIdVentaMarca(3);
    EXPECT_EQ(vehiculo.getIdVentaMarca(), 3);
    EXPECT_EQ(vehiculo.getIdHZT(), 0);
    vehiculo.setIdHZTMarca(7);
    EXPECT_EQ(vehiculo.getIdHztMarca(), 7);
    EXPECT_EQ(vehiculo.getIdMotorizacion(), -1);
}

TEST(SentenciaRegistros, PiecesWithValuesHoldOnePlaceholderEach)
{
    registros::TSentencia s("SELECT FLD01 FROM TDB01 WHERE FLD14 > 0");
    s.y("FLD02 = ?", QStringLiteral("x")).anadir(" ORDER BY FLD01");
    EXPECT_EQ(s.sql(), "SELECT FLD01 FROM TDB01 WHERE FLD14 > 0 AND FLD02 = ? ORDER BY FLD01");
    EXPECT_EQ(s.parametros(), TParametrosBD({QStringLiteral("x")}));
    EXPECT_THROW(s.anadir(" AND FLD03 = ?"), EKorvex);
    EXPECT_THROW(s.y("FLD03 = 1", 5), EKorvex);
    EXPECT_THROW(s.y("FLD03 = ? OR ?", 5), EKorvex);
}

} // namespace registros_taller
} // namespace korvex
