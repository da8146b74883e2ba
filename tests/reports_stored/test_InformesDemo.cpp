// The demo's stored reports on the control as a host starts it: the report builder the start installs
// lists every kind with its vehicle and customer texts; a stored diagnosis report is corrected, its row
// re-pointed and its first page drawn; then the customer portfolio is exported and imported into a fresh
// installation, whose lists name the same reports with their files inside its own folders.
#include "common/ControlHost.h"
#include "common/ImpresionQt.h"
#include "common/InstalacionPrueba.h"
#include "common/TestSupport.h"

#include "foundation/cipher/Unit_Encriptacion.h"
#include "foundation/settings/InicioConfiguracion.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "reports/reader/gXMLcom.h"
#include "reports/widgets/builder/GestionInforme.h"
#include "reports/widgets/render/DibujoPagina.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace korvex {
namespace informes_demo {

// Each kind's list as "kind id number file vehicle | texts", the file relative to `instalacion` and
// marked "(missing)" when it is not there.
QStringList listas(informes::TGestionInforme& g, const QString& instalacion)
{
    QStringList r;
    auto fichero = [&](const QString& ruta) {
        QString rel = ruta.startsWith(instalacion) ? ruta.mid(instalacion.size()) : "<outside> " + ruta;
        return QFileInfo(ruta).isFile() ? rel : rel + " (missing)";
    };
    const TListaPtr d = g.searchInforme(-1, -1, -1);
    for (int32_t i = 0; d && i < d->numElementos(); ++i) {
        const auto x = d->getElemento<TInforme>(i);
        const auto c = x->getCabecera();
        r << QStringLiteral("diagnosis %1 %2 %3 %4 | %5 | %6 | %7 | %8")
                 .arg(x->getId())
                 .arg(x->getNumFactura(), fichero(x->getNombreArchivo()))
                 .arg(x->getIdVehiculo())
                 .arg(c->getFecha(), c->getMatriculaCliente(), c->getModelo(), c->getNombreCliente());
    }
    const TListaPtr m = g.searchInformeMant(-1, -1, -1);
    for (int32_t i = 0; m && i < m->numElementos(); ++i) {
        const auto x = m->getElemento<TInformeMantenimiento>(i);
        r << QStringLiteral("service %1 %2 %3 %4 | %5 | %6 | %7 | %8")
                 .arg(x->getId())
                 .arg(x->getNumFactura(), fichero(x->getNombreArchivo()))
                 .arg(x->getIdVehiculo())
                 .arg(x->getFechaCreacion(), x->getMatricula(), x->getModelo(), x->getNombreCliente());
    }
    const TListaPtr t = g.searchInformeTRep(-1, -1);
    for (int32_t i = 0; t && i < t->numElementos(); ++i) {
        const auto x = t->getElemento<TInformeTiemposReparacion>(i);
        r << QStringLiteral("repair times %1 %2 %3 %4 | %5 | %6 | %7 | %8")
                 .arg(x->getId())
                 .arg(x->getNumFactura(), fichero(x->getNombreArchivo()))
                 .arg(x->getIdVehiculo())
                 .arg(x->getFechaCreacion(), x->getMatricula(), x->getModelo(), x->getNombreCliente());
    }
    const TListaPtr e = g.searchInformeLQTImportacion(-1, -1, -1);
    for (int32_t i = 0; e && i < e->numElementos(); ++i) {
        const auto x = e->getElemento<TInformeTestFinLinea>(i);
        r << QStringLiteral("end of line %1 %2 %3 %4 | %5 | %6")
                 .arg(x->getId())
                 .arg(x->getCodigo(), fichero(x->getNombreArchivo()))
                 .arg(x->getIdVehiculo())
                 .arg(x->getFecha(), x->getCabecera()->getNombreCliente());
    }
    r << "end-of-line reports with files: " + QString::number(g.searchInformeLQT(-1, -1, -1)->numElementos());
    r << "next repair order: " + g.obtenerCodigoOrdenReparacion().value_or("<error>");
    return r;
}

TEST(InformesDemo, TheDemosStoredReportsAreListedCorrectedAndCarriedByThePortfolio)
{
    test::TempFolder carpeta;
    test::TempFolder destino;
    const QString demo = test::InstalacionDemo::ruta();
    const QStringList esperadas = {
        "diagnosis 1 0000001 Reports/0000001.xml 1 | 18/12/2026 10:42:10 | 1234-BCD | Halvorsen tractor | "
        "Alvarez Transportes",
        "service 1 0000001 Service Reports/0000001.xml 2 | 18/12/2026 11:05:00 | HH-BL 220 | Lowloader trailer | "
        "Bergmann Logistik",
        "repair times 1 0000001 Repair Times Reports/0000001.xml 5 | 18/12/2026 12:30:00 | 08-D-12345 | Halvorsen "
        "rigid | O'Neill & Sons Haulage",
        "end of line 1002 LQT-1002 LQT Reports/LQT-1002.xml (missing) 5 | 17/12/2026 | O'Neill & Sons Haulage",
        "end of line 1001 LQT-1001 LQT Reports/LQT-1001.xml -1 | 17/12/2026 | Bergmann Logistik",
        "end-of-line reports with files: 1",
        "next repair order: 0000002"};
    QString cartera;
    QStringList corregidas;
    {
        using com::Variant;
        test::carpetaEjecucionPropia(carpeta.path());
        com::IControlLikePtr control = test::nuevoControl();
        ASSERT_TRUE(control);
        ASSERT_EQ(test::llamarControl(control, "startKorvexTruck", {Variant::bstr(demo), Variant::i4(1), Variant::i4(0)}),
                  Variant::i4(1));
        informes::TGestionInforme* g = informes::gestionInforme();
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(listas(*g, demo), esperadas);

        // The customer's name of the stored diagnosis report is corrected into a new file, and the row
        // follows it.
        const auto informe = g->searchInforme(-1, -1, -1)->getElemento<TInforme>(0);
        REdicionInforme e;
        e.nombreCliente = "Alvarez Transportes S.L.";
        e.CIF = "B12345678";
        g->obtenerValoresInforme(informe->getNombreArchivo(), &e);
        EXPECT_EQ(QStringList({e.matricula, e.distRecorrida, e.VIN, e.comentarios, e.costeTotal}),
                  QStringList({"1234-BCD", "412 300 km", "YV2RT40A5GB123456", "Modulator replaced", "108.90"}));
        const QString nueva = demo + "Reports/0000001-corrected.xml";
        ASSERT_EQ(g->modificarValoresInforme(informe->getNombreArchivo(), nueva, &e), 1);
        informe->setNombreArchivo(nueva);
        ASSERT_EQ(g->actualizarRutaInforme(*informe), 1);
        corregidas = esperadas;
        corregidas[0].replace("Reports/0000001.xml", "Reports/0000001-corrected.xml");
        EXPECT_EQ(listas(*g, demo), corregidas);

        // Its first page as the viewer draws it shows the new name.
        const std::optional<QByteArray> xml = encriptacion().desencriptarArchivo(nueva);
        ASSERT_TRUE(xml);
        TgXMLcom lector;
        lector.cargarComunicado(*xml, 1);
        ASSERT_EQ(lector.getListaPaginas()->numElementos(), 1);
        EXPECT_TRUE(xml->contains("<texto>Alvarez Transportes S.L.</texto>"));
        EXPECT_FALSE(xml->contains("<texto>Alvarez Transportes</texto>"));
        TDibujoPagina dibujo;
        dibujo.setInfoGrafic(lector.getInfoGrafic());
        dibujo.setGeometria({1653, 2339, 100, 100, 200, 150});
        const QImage pagina = dibujo.dibujarPagina(*lector.getListaPaginas()->getElemento<TPaginaXML>(0), 1);
        const QString capturas = QDir(test::binDir() + "/..").absolutePath() + "/screens/reports/";
        QDir().mkpath(capturas);
        ASSERT_TRUE(pagina.save(capturas + "stored-corrected-1.png"));

        // The portfolio export (on its worker thread) copies every listed report's file.
        ASSERT_EQ(TConfiguracion::instancia()->exportarCarteraClientes(true, destino.path()), 1);
        const QStringList d = QDir(destino.path()).entryList({"BackUp_*"}, QDir::Dirs);
        ASSERT_EQ(d.size(), 1);
        cartera = destino.path() + d.first() + "/";
        control.reset();
        qunsetenv("XDG_RUNTIME_DIR");
    }

    // A fresh installation imports the portfolio through the report builder of its own start.
    test::InstalacionDemo fresca;
    TInicioConfiguracion inicio;
    inicio.setTrazaSesion(false);
    ASSERT_EQ(inicio.iniciar(fresca.path(), 1, false), 1) << inicio.error().toStdString();
    const informes::TGestionInformePtr g = informes::iniciarGestionInforme();
    const TResultadoCartera r = inicio.configuracion()->importarCartera(cartera);
    ASSERT_TRUE(r.correcto()) << r.mensaje.toStdString();
    EXPECT_EQ(listas(*g, fresca.path()), corregidas);
    korvex::TGestionInforme::setInstancia(nullptr);
}

} // namespace informes_demo
} // namespace korvex
