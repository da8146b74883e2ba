// The four workshop documents on the demo installation as the control's start-up leaves it: the cipher,
// the user database, the unit converter, the document writer and the report builder installed by the
// session start, the demo truck selected. Each document is written from demo data (the service plan and
// the repair times of the H500's D13, a workshop vehicle, a session report of three lines previewed),
// shown page by page in the document viewer (pictures under build/screens/reports/), stored enciphered
// under the installation's "Reports/" folder and opened again as the same tree.
#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "foundation/records/Usuario.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/TipoServicio.h"
#include "foundation/utils/Clock.h"
#include "reports/format/ArbolXML.h"
#include "reports/format/EscritorXML.h"
#include "reports/services/gfXML.h"
#include "reports/widgets/builder/GestionInforme.h"
#include "reports/widgets/render/DibujoPagina.h"
#include "reports/widgets/viewer/VisorFicheroXML.h"
#include "reports/widgets/writer/gfXML.h"
#include "techinfo/Unit_GestionInformacionTecnica.h"
#include "techinfo/data/Unit_SintomatologiaDAO.h"
#include "common/ControlHost.h"
#include "common/InstalacionPrueba.h"
#include "common/TestSupport.h"
#include "common/VentanaPrincipalGrabador.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::com;

namespace {

class InformesTallerInstalados : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::carpetaEjecucionPropia(carpeta.path());
        ventana = std::make_shared<test::VentanaPrincipalGrabador>();
        establecerVentanaPrincipal(ventana);
        control = test::nuevoControl();
        ASSERT_TRUE(control);
        ASSERT_EQ(test::llamarControl(control, "startKorvexTruck",
                                      {Variant::bstr(demo.path()), Variant::i4(1), Variant::i4(0)}),
                  Variant::i4(1));
        builder = informes::gestionInforme();
        ASSERT_NE(builder, nullptr);
        ASSERT_NE(gfXML(), nullptr);
        TGestionSeleccion& sel = *gestionSeleccion();
        ASSERT_EQ(sel.seleccionarTipoVehiculo(1), 1);
        ASSERT_EQ(sel.seleccionarMarca(101), 1);
        ASSERT_EQ(sel.seleccionarModelo(10101), 1);
        sel.seleccionarDenComercial(50003, -1);
        auto usuario = std::make_shared<TUsuario>(0, QStringLiteral("Marta"));
        usuario->setApellidos(QStringLiteral("Lindqvist Ortega"));
        usuario->setIdRol(0);
        TConfiguracion::instancia()->guardarUsuario(usuario);
    }
    void TearDown() override
    {
        control.reset();
        establecerVentanaPrincipal(nullptr);
        qunsetenv("XDG_RUNTIME_DIR");
    }

    // Shows every page in a viewer and saves it; stores the document enciphered, opens it again and
    // compares the opened tree with the one written.
    void mostrarYGuardar(const QByteArray& documento, const QString& nombre)
    {
        SCOPED_TRACE(nombre.toStdString());
        TVisor_FicheroXML visor;
        visor.setGeometria({1653, 2339, 100, 100, 200, 150});
        ASSERT_EQ(visor.cargarFicheroXML(documento), 1);
        ASSERT_GE(visor.nrPaginas(), 1);
        const QString capturas = QDir(test::binDir() + "/..").absolutePath() + "/screens/reports/";
        QDir().mkpath(capturas);
        for (int32_t p = 0; p < visor.nrPaginas(); ++p) {
            ASSERT_TRUE(visor.obtenerPagina(p));
            EXPECT_EQ(visor.getOriginal().size(), QSize(1653, 2339));
            EXPECT_TRUE(visor.getOriginal().save(capturas + QStringLiteral("demo-%1-%2.png").arg(nombre).arg(p + 1)));
        }
        TgfXML& escritor = *gfXML();
        const QString ruta = demo.path() + QStringLiteral("Reports/") + nombre + QStringLiteral(".xml");
        ASSERT_TRUE(QDir().mkpath(demo.path() + QStringLiteral("Reports")));
        ASSERT_TRUE(escritor.saveXML(ruta));
        QFile guardado(ruta);
        ASSERT_TRUE(guardado.open(QIODevice::ReadOnly));
        EXPECT_FALSE(guardado.readAll().contains("<CT>")) << "stored in the clear";
        ASSERT_EQ(escritor.abrirXML_Informe(ruta), 1);
        ASSERT_NE(escritor.xmlDoc_Informe(), nullptr);
        // The tree written, read as any document is read (XML reading turns CR LF into LF and drops texts
        // of blanks only), is the tree opened from the enciphered file.
        EXPECT_EQ(serializarXML(*escritor.XMLDoc()), documento);
        EXPECT_EQ(serializarXML(*escritor.xmlDoc_Informe()), serializarXML(TArbolXML::analizar(documento).raiz()));
        EXPECT_EQ(escritor.terminarInforme(), 1);
    }

    test::TempFolder carpeta;
    std::shared_ptr<ManualClock> manual =
        std::make_shared<ManualClock>(0, QDateTime(QDate(2026, 3, 4), QTime(9, 8, 7)));
    ScopedClock reloj{manual};
    test::InstalacionDemo demo;
    std::shared_ptr<test::VentanaPrincipalGrabador> ventana;
    IControlLikePtr control;
    informes::TGestionInforme* builder = nullptr;
};

// The customer and the demo truck of every workshop report here.
void cabecera(TInformeTaller& r, const QString& numero)
{
    r.setFechaCreacion(QStringLiteral("04/03/2026 09:08:07"));
    r.setNombreCliente(QStringLiteral("Alvarez Transportes"));
    r.setCIF(QStringLiteral("B12345678"));
    r.setNumFactura(numero);
    r.setDistanciaRecorrida(QStringLiteral("182400"));
    r.setVIN(QStringLiteral("YV2RT40A5GB123456"));
}

} // namespace

TEST_F(InformesTallerInstalados, EachDocumentFromDemoDataIsShownStoredAndOpenedAgain)
{
    // The maintenance report of the oil service of the H500's D13 (engine-of-model link 1): the first
    // service of every section done with a comment, the others not done.
    const auto tecnica = std::dynamic_pointer_cast<infotecnica::TGestionInformacionTecnica>(gestionInformacionTecnica());
    ASSERT_NE(tecnica, nullptr);
    auto tipo = std::make_shared<TTipoServicio>(5201, QStringLiteral("Oil service"));
    tipo->setIntervalos(tecnica->obtenerIntervalosMotorizaciones(1, 5201));
    ASSERT_GT(tipo->getIntervalos()->numElementos(), 0);
    int32_t servicios = 0;
    for (int32_t i = 0; i < tipo->getIntervalos()->numElementos(); ++i) {
        const auto intervalo = tipo->getIntervalos()->getElemento<TIntervalo>(i);
        intervalo->setSeccionesServicio(tecnica->obtenerSeccionServiciosMotorizaciones(1, 5201, intervalo->getId()));
        for (int32_t s = 0; s < intervalo->getSeccionesServicio()->numElementos(); ++s) {
            const auto seccion = intervalo->getSeccionesServicio()->getElemento<TSeccionServicios>(s);
            const TListaPtr todos =
                tecnica->obtenerServiciosMotorizaciones(1, 5201, intervalo->getId(), seccion->getId());
            auto hechos = std::make_shared<TLista>();
            auto pendientes = std::make_shared<TLista>();
            for (int32_t k = 0; todos && k < todos->numElementos(); ++k, ++servicios) {
                const auto servicio = todos->getElemento<TServicio>(k);
                if (k == 0) {
                    servicio->setComentario(QStringLiteral("Done at 182 400 km"));
                    hechos->setElemento(servicio);
                } else {
                    if (k == 1)
                        servicio->setComentario(QStringLiteral("Next visit"));
                    pendientes->setElemento(servicio);
                }
            }
            seccion->setListaServiciosRealizados(hechos);
            seccion->setListaServicios(pendientes);
        }
    }
    ASSERT_GT(servicios, 2);
    TInformeMantenimiento mantenimiento;
    cabecera(mantenimiento, QStringLiteral("0000001"));
    mantenimiento.setMatricule(QStringLiteral("1234-BCD"));
    mantenimiento.setMotorizacion(QStringLiteral("D13 420 hp"));
    mantenimiento.setCabeceraTipoServicio(QStringLiteral("Service type"));
    mantenimiento.setCabeceraIntervalo(QStringLiteral("Interval"));
    mantenimiento.setListaTiposServicios(std::make_shared<TLista>());
    mantenimiento.getListaTiposServicios()->setElemento(tipo);
    mantenimiento.setComentarios(QStringLiteral("Oil from the customer's own stock."));
    mostrarYGuardar(builder->obtenerInformeMantenimiento(mantenimiento), QStringLiteral("maintenance"));

    // The repair times of the H500 with the D13.
    TInformeTiemposReparacion tiempos;
    cabecera(tiempos, QStringLiteral("0000002"));
    tiempos.setMatricula(QStringLiteral("1234-BCD"));
    tiempos.setModelo(QStringLiteral("H500"));
    tiempos.setMotorizacion(QStringLiteral("D13"));
    tiempos.setListaTiemposReparacion(TTiempoReparacionDAO::obtenerTiemposReparacion(10101, 1));
    ASSERT_GT(tiempos.getListaTiemposReparacion()->numElementos(), 0);
    tiempos.setTiempoTotal(QStringLiteral("4.5"));
    mostrarYGuardar(builder->obtenerInformeTiemposReparacion(tiempos, QStringLiteral("Halvorsen")),
                    QStringLiteral("repair-times"));

    // The repair order of the demo's workshop vehicle 1.
    TInformeOrdenReparacion orden;
    cabecera(orden, QStringLiteral("0000003"));
    orden.setIdVehiculo(1);
    orden.setMatricula(QStringLiteral("1234-BCD"));
    auto tareas = std::make_shared<TLista>();
    auto tarea = std::make_shared<TTareaReparacion>(1, QStringLiteral("Replace brake pads"));
    tarea->setTiempoAcum(1.75);
    tarea->setDescripcion(QStringLiteral("Front axle"));
    tareas->setElemento(tarea);
    orden.setlistaTareasReparacion(tareas);
    orden.setTiempoTotal(QStringLiteral("1.8"));
    orden.setHoras(QStringLiteral("1.8"));
    orden.setTasa(QStringLiteral("40"));
    orden.setPrecioNeto(QStringLiteral("72"));
    orden.setPrecioImpuestos(QStringLiteral("15.12"));
    orden.setPrecioTotal(QStringLiteral("87.12"));
    const QByteArray documentoOrden = builder->obtenerInformeOrdenReparacion(orden);
    EXPECT_TRUE(documentoOrden.contains("Halvorsen, Halvorsen tractor, Zeta D13"));
    mostrarYGuardar(documentoOrden, QStringLiteral("repair-order"));

    // The diagnosis report: the preview of a session report of three lines; the session stays open and
    // its stored lines stay, the footer and the lines read back are let go.
    for (const QStringList& valores : {QStringList{"Part number", "4461350360"}, QStringList{"Software", "v3.2"},
                                       QStringList{"Supply voltage", "24.1 V"}}) {
        auto linea = std::make_shared<TLineaInforme>();
        linea->setTipo(2);
        *linea->getValores() = valores;
        builder->insertarLineaInforme(linea);
    }
    ASSERT_TRUE(builder->getSession());
    const std::optional<QByteArray> vista = builder->previsualizarInformeDiagnosis();
    ASSERT_TRUE(vista.has_value());
    EXPECT_TRUE(vista->contains("24.1 V"));
    EXPECT_TRUE(builder->getSession());
    EXPECT_EQ(builder->getInforme()->getPie(), nullptr);
    EXPECT_EQ(builder->getInforme()->getCuerpo()->getLineas()->numElementos(), 0);
    mostrarYGuardar(*vista, QStringLiteral("diagnosis"));
    // A second preview reads the same stored lines again.
    const std::optional<QByteArray> otra = builder->previsualizarInformeDiagnosis();
    ASSERT_TRUE(otra.has_value());
    EXPECT_EQ(*otra, *vista);
}
