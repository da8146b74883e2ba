// The workshop records of the demo installation as korvex-mkinstall builds it, read after the real
// start-up, and again after a customer-portfolio export (on a worker thread) and an import into a fresh
// installation.
#include "common/InstalacionPrueba.h"

#include "foundation/database/DataModule_BD.h"
#include "foundation/records/GestionDatosEmpresa.h"
#include "foundation/settings/CarteraClientes.h"
#include "foundation/settings/InicioConfiguracion.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "reports/records/Contacto.h"
#include "reports/records/GestionCliente.h"
#include "reports/widgets/builder/GestionInforme.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <thread>

namespace korvex {
namespace registros_demo {

// The customers with their contacts and vehicles, one line each.
QStringList cartera(const TListaPtr& l)
{
    // A null list becomes a marker line, so a query that gives no list cannot pass for one with no
    // customers, which yields an empty QStringList.
    if (!l)
        return {"<none>"};
    QStringList r;
    for (int32_t i = 0; i < l->numElementos(); ++i) {
        const auto c = l->getElemento<TCliente>(i);
        // Each arg() call fills the lowest-numbered markers still left, so the calls must keep the
        // order %1, then %2 to %6 together, then %7.
        r << QStringLiteral("customer %1 %2 [%3] %4 %5 %6 %7")
                 .arg(c->getId())
                 .arg(c->getNombre(), c->getCodigo(), c->getCIF(), c->getLocalidad(), c->getEmail())
                 .arg(c->getPermisos());
        // The list pointer is tested in the loop condition, so a customer without a contact list
        // adds no lines; vehicles are handled alike.
        for (int32_t k = 0; c->getContactos() && k < c->getContactos()->numElementos(); ++k) {
            const auto p = c->getContactos()->getElemento<TContacto>(k);
            r << QStringLiteral("  contact %1 (%2) %3").arg(p->getNombre(), p->getCargo(), p->getTelefono());
        }
        for (int32_t k = 0; c->getVehiculos() && k < c->getVehiculos()->numElementos(); ++k) {
            const auto v = c->getVehiculos()->getElemento<TVehiculo>(k);
            r << QStringLiteral("  vehicle %1 %2 %3 make %4 model %5 %6")
                     .arg(v->getId())
                     .arg(v->getMatricula(), v->getNombre())
                     .arg(v->getIdMarca())
                     .arg(v->getIdModelo())
                     .arg(v->getVIN());
        }
    }
    return r;
}

// The installation folder is declared before the start-up object, so it exists first and is
// destroyed last. The destructor body runs before either goes, taking the global report builder
// away while the installation still stands.
struct Arranque {
    Arranque()
    {
        inicio.setTrazaSesion(false);
        // A constructor cannot use the ASSERT macros, which return from the function; a failed
        // start is therefore recorded with its error text and construction goes on.
        EXPECT_EQ(inicio.iniciar(demo.path(), 1, false), 1) << inicio.error().toStdString();
        // The session start's step: the report builder answers the portfolio's report searches.
        informes::iniciarGestionInforme();
    }
    ~Arranque() { korvex::TGestionInforme::setInstancia(nullptr); }
    test::InstalacionDemo demo;
    TInicioConfiguracion inicio;
};

// Both order and ids are compared. The customers run 3, 2, 1, which is also the alphabetical order
// of their names, so these rows do not tell the two sortings apart. Vehicles 3 and 4 are absent
// here and are looked up by id in the test.
const QStringList kCarteraDemo{
    "customer 3 Alvarez Transportes [C-003] B12345678 Zaragoza alvarez@transportes.example 2",
    "  vehicle 1 1234-BCD Halvorsen tractor make 101 model 1001 YV2RT40A5GB123456",
    "customer 2 Bergmann Logistik [C-002] DE811111111 Hamburg dispo@bergmann.example 2",
    "  contact Jonas Bergmann (Fleet manager) +49 170 555 0001",
    "  contact Petra Wolff (Workshop planner) +49 170 555 0002",
    "  vehicle 2 HH-BL 220 Lowloader trailer make 1000001 model 10000001 WSM00000003123456",
    "customer 1 O'Neill & Sons Haulage [C-001] IE1234567T Dublin office@oneill-haulage.example 2",
    "  contact Sean O'Neill (Owner) +353 87 555 0003",
    "  vehicle 5 08-D-12345 Halvorsen rigid make 101 model 1001 YV2RT40A5GB555555",
};

TEST(RegistrosDemo, TheDemoCustomersTravelWithThePortfolio)
{
    // Declared outside the block so that the exported folder outlives the first installation and
    // can be read by the second.
    test::TempFolder destino;
    {
        Arranque a;
        EXPECT_EQ(cartera(TGestionCliente::obtenerClientes(nullptr, false)), kCarteraDemo);
        // The vehicle of customer 0, the deleted one by its id, and the company row with its logo.
        const TVehiculoPtr cortesia = TGestionCliente::obtenerVehiculo(4);
        ASSERT_TRUE(cortesia);
        EXPECT_EQ(cortesia->getNombre(), "Workshop courtesy truck");
        // Vehicle 3 is still found by its id although the customer's list leaves it out.
        const TVehiculoPtr borrado = TGestionCliente::obtenerVehiculo(3);
        ASSERT_TRUE(borrado);
        EXPECT_EQ(borrado->getMatricula(), "HH-BL 119");
        const TDatosEmpresaPtr empresa = TGestionDatosEmpresa().obtenerDatosEmpresa(0, false);
        ASSERT_TRUE(empresa);
        EXPECT_EQ(empresa->getNombre(), "Demo Workshop");
        QFile logo(test::sourceDir() + "/data/demo/workshop_logo.bmp");
        ASSERT_TRUE(logo.open(QIODevice::ReadOnly));
        // The whole file is compared byte for byte, so the logo has to be stored without
        // conversion.
        EXPECT_EQ(empresa->getLogo(), logo.readAll());

        int32_t exportado = 0;
        // The lambda writes exportado by reference, so the result may be read only after join().
        // The starting 0 differs from the success value 1, so an export that never ran would fail
        // the check.
        std::thread hilo(
            [&] { exportado = a.inicio.configuracion()->exportarCarteraClientes(false, destino.path()); });
        hilo.join();
        ASSERT_EQ(exportado, 1);
    }
    // The export picks the name of its own subfolder, so the test searches by prefix and insists
    // on exactly one match before using it.
    const QStringList d = QDir(destino.path()).entryList({"BackUp_*"}, QDir::Dirs);
    ASSERT_EQ(d.size(), 1);

    // A fresh installation without workshop rows takes the portfolio in.
    Arranque b;
    // The second installation starts with the same demo rows; left in place, they would satisfy
    // the final comparison without any import.
    for (const char* t : {"TDB01", "TDB02", "TDB04"})
        ASSERT_TRUE(b.inicio.dataModule()->realizar_BorradoBDMant(
            QStringLiteral("DELETE FROM %1").arg(QLatin1String(t))));
    EXPECT_EQ(cartera(TGestionCliente::obtenerClientes(nullptr, false)), QStringList());
    const TResultadoCartera r = b.inicio.configuracion()->importarCartera(destino.path() + d.first() + "/");
    ASSERT_TRUE(r.correcto()) << r.mensaje.toStdString();
    // Comparing with the same constant shows that ids, contacts and the vehicles' owners come
    // through unchanged.
    EXPECT_EQ(cartera(TGestionCliente::obtenerClientes(nullptr, false)), kCarteraDemo);
}

} // namespace registros_demo
} // namespace korvex
