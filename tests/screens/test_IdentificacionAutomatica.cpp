// The automatic identification screen on a started control: the demo truck opened by the host with its
// vehicle system scan chosen, then the units a scan reported (as the selection manager hands them over:
// trade names of North-American systems with their addresses, buses, groupings and manufacturers) listed,
// grouped and named on the screen's tree grid, picked, and scanned again.
#include "screens/selection/identification/Frame_IdentificacionAutomatica.h"

#include "mainwindow/bar/Botonera.h"
#include "mainwindow/form/VentanaPrincipal.h"

#include "catalogue/queries/FabricanteSAE.h"
#include "foundation/types/Accion.h"
#include "catalogue/queries/Unit_AccionDAO.h"
#include "catalogue/selection/SistemaPresente.h"
#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "engine/entities/Unit_ErrorDiagnosisDataCom.h"
#include "foundation/utils/Unit_Utils.h"
#include "mainwindow/services/FramesHost.h"
#include "controls/buttons/Unit_ImageButton.h"
#include "controls/buttons/Unit_RoundButton.h"
#include "controls/panels/HeaderPanel.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "foundation/utils/Clock.h"
#include "foundation/units/GestionConversion.h"
#include "mainwindow/callbacks/MotorVentana.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "host/adapter/AdaptadorActiveX.h"
#include "host/frame/MarcoMetodo.h"
#include "platform/forms/FormasVcl.h"
#include "platform/namedlock/NamedLock.h"
#include "platform/widgets/AdvSmoothProgressBar.h"
#include "techinfo/services/InformacionTecnicaErrores.h"

#include "common/ControlHost.h"
#include "common/ServiciosInfoTecnicaGrabadores.h"
#include "techinfo/data/Componente.h"
#include "common/MotorVentanaGrabador.h"
#include "common/InstalacionPrueba.h"
#include "common/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QRegularExpression>
#include <QTextEdit>
#include <QTimer>
#include <QXmlStreamReader>

#include <cmath>

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::com;
using overview::TListGridSimpleOverviewSimple;

namespace {

// The screenshots of these tests, beside the walks' (build/screens/).
QString carpetaPantallas()
{
    const QString carpeta = QDir(test::binDir() + "/..").absolutePath() + "/screens/";
    QDir().mkpath(carpeta);
    return carpeta;
}

QString texto(const char* clave)
{
    return TConfiguracion::instancia()->obtenerMensaje(QLatin1String(clave));
}

// One unit as the scan reports it.
struct Unidad {
    int32_t id;
    QString nombre;      // the trade name's own name
    int32_t ident;       // identification kind
    QString sistema;     // the system's name
    int32_t tipo;        // system type
    QString sa, mid;
    int32_t idProtocolo;
    QString protocolo;
    int32_t agrupacion;
    QString fabricante;
    QString modelo;      // the system model the vehicle reported
    int32_t referencia;
};

TDenominacionComercialPtr unidad(const Unidad& u)
{
    auto s = std::make_shared<TSistemaAmericano>(u.id + 1000, u.sistema);
    s->setIdTipoSistema(u.tipo);
    s->setSA(u.sa);
    s->setMID(u.mid);
    s->setIdProtocolo(u.idProtocolo);
    s->setProtocolo(u.protocolo);
    s->setAgrupacion(u.agrupacion);
    s->setFabricante(u.fabricante);
    s->setModeloSistema(u.modelo);
    s->setReferencia(u.referencia);
    s->setReferenciaQuorvin(u.referencia);
    auto d = std::make_shared<TDenominacionComercial>(u.id, u.nombre);
    d->setSistema(s);
    d->setIdentificacion(u.ident);
    return d;
}

// A SAE manufacturer candidate with its trade names.
TFabricanteSAEPtr fabricante(int32_t id, const QString& nombre, const std::vector<TDenominacionComercialPtr>& dens)
{
    auto f = std::make_shared<TFabricanteSAE>(id, nombre);
    auto l = std::make_shared<TLista>();
    for (const auto& d : dens)
        l->setElemento(d);
    f->setDenComerciales(l);
    return f;
}

TDenominacionComercialPtr catalogo(int32_t id, const QString& nombre, int32_t tipo)
{
    auto d = std::make_shared<TDenominacionComercial>(id, nombre);
    auto s = std::make_shared<TSistemaAmericano>(id + 500, nombre);
    s->setIdTipoSistema(tipo);
    d->setSistema(s);
    d->setIdentificacion(1);
    return d;
}

// The North-American entry screen as far as this screen reads it.
class EntradaNafta : public TFrameBase, public IFrame_SeleccionNaftaIdentificacion {
public:
    explicit EntradaNafta(QWidget* owner) : TFrameBase(QStringLiteral("TFrame_SeleccionNafta"), owner) {}
    bool getIdentificacionAuto() const override { return automatica; }
    bool automatica = true;
};

class IdentificacionAutomatica : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString runtime = carpeta.path() + "run";
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        control = test::nuevoControl();
        ASSERT_TRUE(control);
        ASSERT_EQ(llamada("startKorvexTruck", {Variant::bstr(demo.path()), Variant::i4(1), Variant::i4(0)}),
                  Variant::i4(1));
        v = dynamic_cast<TVentanaPrincipal*>(ventanaPrincipal().get());
        ASSERT_NE(v, nullptr);
        frame = dynamic_cast<TFrame_IdentificacionAutomatica*>(v->frameDe(fIdentificacionAutomatica));
        ASSERT_NE(frame, nullptr);
        ASSERT_EQ(llamada("openKorvexTruck", {Variant::i4(-1), Variant::i4(10103), Variant::i4(4)}), Variant::ui1(1));
        // The vehicle system scan of the demo truck, over its connection parameter.
        gestionSeleccion()->seleccionarDenComercial(50018, -1);
        gestionSeleccion()->seleccionarConexiones({"V0001"});
        frame->motor().presentes = [this] { return presentes; };
        frame->motor().iniciarVehicleSystemScan = [this](const QByteArray& c) { escaneos << QString::fromLatin1(c); };
    }
    void TearDown() override
    {
        control.reset();
        qunsetenv("XDG_RUNTIME_DIR");
    }
    Variant llamada(const QString& nombre, std::vector<Variant> args = {})
    {
        int32_t dispid = 0;
        EXPECT_EQ(control->getIDOfName(nombre, &dispid), S_OK);
        Variant r;
        EXPECT_EQ(control->invoke(dispid, DISPATCH_METHOD, args, &r), S_OK) << nombre.toStdString();
        return r;
    }
    // The control's window on screen, for its pictures.
    void mostrar()
    {
        v->formulario().show();
        QApplication::processEvents();
    }
    // The end of a scan as the window shows it: its screen, then the frame's listing.
    void listar(const std::vector<TDenominacionComercialPtr>& dens)
    {
        presentes = std::make_shared<TLista>();
        for (const auto& d : dens)
            presentes->setElemento(d);
        v->configurarBotonera(IDENTIFICACIONAUTOMATICA);
        v->cambiarFrame(IDENTIFICACIONAUTOMATICA, frame);
        frame->cargarFrameSistemaVSS();
    }
    // Every shown row: level, column 0 and column 1.
    QStringList filas() const
    {
        QStringList r;
        TListGridSimpleOverviewSimple* g = frame->grid();
        for (int32_t i = 0; i < g->countObjetos(); ++i) {
            const auto o = g->getObjeto(i);
            r << QStringLiteral("%1|%2|%3").arg(o->nivel).arg(o->getValor(0), o->getValor(1));
        }
        return r;
    }
    QString cabecera() const { return frame->findChild<QLabel*>(QStringLiteral("Label_Cab"))->text(); }
    bool habilitado(const char* b) const { return v->componenteHabilitado(QLatin1String(b)); }
    bool visible(const char* c) const { return forms::visiblePropio(frame->componente(QLatin1String(c))); }
    void clic(int32_t fila)
    {
        frame->grid()->setItemIndex(fila);
        frame->ListBox_SistemaClick();
    }
    void habilitar(bool h)
    {
        for (const char* b : {"RoundButton_Back", "RoundButton_Store", "RoundButton_Continue"})
            v->setComponenteHabilitado(QLatin1String(b), h);
    }
    QString interaccion() const { return QStringLiteral(" [") + texto("Mensaje_InteraccionUsuario") + "]"; }

    // The demo scan: the engine on J1708 and J1939 (one grouping), a unit the catalogue does not know, and
    // a brake unit with two SAE manufacturers.
    std::vector<TDenominacionComercialPtr> escaneoDemo()
    {
        auto frenos = unidad({-3, "Brakes", 2, "ABS", 3, "", "136", 2, "J1708", 0, "Bendmark", "Model:BM-ABS6", 1418});
        frenos->setFabricantes(std::make_shared<TLista>());
        frenos->getFabricantes()->setElemento(fabricante(15701, "Bendmark Brakes", {catalogo(50077, "BM-ABS", 3)}));
        frenos->getFabricantes()->setElemento(fabricante(15702, "Alliston", {catalogo(50078, "AT-ABS", 3)}));
        return {unidad({-1, "CE-ENG", 1, "Cumberland engine", 1, "", "128", 2, "J1708", 7, "Cumberland", "", 1221}),
                unidad({-2, "CE-ENG", 1, "Cumberland engine", 1, "0", "", 3, "J1939", 7, "Cumberland", "", 1222}),
                unidad({-4, "Unit 140", 0, "Unknown unit", 4, "", "140", 2, "J1708", 0, "", "", 4711}), frenos};
    }

    test::TempFolder carpeta;
    test::InstalacionDemo demo;
    IControlLikePtr control;
    TVentanaPrincipal* v = nullptr;
    TFrame_IdentificacionAutomatica* frame = nullptr;
    TListaPtr presentes;
    QStringList escaneos;
};

} // namespace

TEST_F(IdentificacionAutomatica, TheDemoScanIsListedGroupedAndNamed)
{
    listar(escaneoDemo());
    // Three systems: the engine seen on both buses is one row, one per type; type rows carry their names.
    EXPECT_EQ(frame->getNumSistemas(), 3);
    EXPECT_EQ(cabecera(), texto("Mensaje_SistemasDetectados") + ": 3");
    EXPECT_EQ(filas().join("\n").toStdString(), QStringList({"0|Engine|", "1|SA 0 / MID 128, Cumberland, Cumberland engine" + interaccion() + "|J1708 / J1939",
                                    "0|Body|", "1|MID 140, Unknown unit" + interaccion() + "|J1708", "0|Brakes|",
                                    "1|MID 136, Bendmark, Model:BM-ABS6, ABS" + interaccion() + "|J1708"})
                                       .join("\n")
                                       .toStdString());
    EXPECT_EQ(frame->findChild<QLabel*>(QStringLiteral("Label_InfoVSS"))->text(),
              QStringLiteral("(Double click on a system below to diagnose)"));
    // The merged row's trade name is the engine's grouping of both (kind 11), its name written to it; its one
    // manufacturer lists both units, so the mechanic still chooses.
    const auto fila = frame->grid()->getObjeto(1);
    const auto den = std::dynamic_pointer_cast<TDenominacionComercial>(fila->getObjeto());
    ASSERT_TRUE(den);
    EXPECT_EQ(den->getIdentificacion(), 11);
    EXPECT_EQ(den->getNombre(), QStringLiteral("SA 0 / MID 128, Cumberland, Cumberland engine"));
    EXPECT_EQ(frame->getRefIdentificadas(), QStringLiteral("1221,1418,"));
    EXPECT_EQ(frame->getRefNoIdentificadas(), QStringLiteral("4711,"));
    // Listed: the first system selected, Reset and read-faults shown, Store on, the screen finished.
    EXPECT_EQ(frame->grid()->ItemIndex(), 1);
    EXPECT_TRUE(visible("RoundButton_Reset"));
    EXPECT_TRUE(visible("RoundButton_LecturaErrores"));
    EXPECT_TRUE(habilitado("RoundButton_Store"));
    EXPECT_TRUE(habilitado("RoundButton_Back"));
    EXPECT_TRUE(frame->VSSTerminado());
    EXPECT_EQ(frame->getMutexSystemOverviewInProccess(), 0);
    // The screen as the mechanic sees it.
    mostrar();
    ASSERT_TRUE(v->formulario().grab().save(carpetaPantallas() + "IDENTIFICACIONAUTOMATICA.png"));
}

TEST_F(IdentificacionAutomatica, APickWritesTheSelectionAndDecidesContinue)
{
    listar(escaneoDemo());
    TGestionSeleccion* s = gestionSeleccion();
    // The merged engine is picked first: the selection holds its grouped trade name, Continue as allowed.
    TSeleccion sel = s->obtenerSeleccion();
    ASSERT_TRUE(sel.DenComercialSel);
    EXPECT_EQ(sel.DenComercialSel->getIdentificacion(), 11);
    // The end of the listing enables Continue on the selected row.
    EXPECT_TRUE(habilitado("RoundButton_Continue"));
    // The brake unit with two SAE manufacturers stays itself; a unit with one manufacturer listing one
    // trade name is replaced by that trade name.
    clic(5);
    sel = s->obtenerSeleccion();
    ASSERT_TRUE(sel.DenComercialSel);
    EXPECT_EQ(sel.DenComercialSel->getId(), -3);
    EXPECT_EQ(frame->getIndiceSistemaSeleccionado(), 5);
    // A scanned trade name without a catalogue id connects over the scan's code alone.
    ASSERT_TRUE(sel.paramConexion);
    EXPECT_EQ(*sel.paramConexion, QStringList{"V0001"});
    auto frenos = std::dynamic_pointer_cast<TDenominacionComercial>(frame->grid()->getObjeto(5)->getObjeto());
    frenos->getFabricantes()->eliminar(1);
    clic(1);
    clic(5);
    sel = s->obtenerSeleccion();
    ASSERT_TRUE(sel.DenComercialSel);
    EXPECT_EQ(sel.DenComercialSel->getId(), 50077);
    // A unit the catalogue does not know cannot be diagnosed.
    clic(3);
    EXPECT_FALSE(habilitado("RoundButton_Continue"));
    EXPECT_TRUE(habilitado("RoundButton_Back"));
    EXPECT_TRUE(habilitado("RoundButton_Store"));
    // Clicking the selected system again only asks Continue again: nothing else is touched.
    frame->grid()->setItemIndex(3);
    habilitar(false);
    frame->ListBox_SistemaClick();
    EXPECT_FALSE(habilitado("RoundButton_Store"));
    EXPECT_EQ(frame->getIndiceSistemaSeleccionado(), 3);
    // A type row is nothing to diagnose: the selection's trade name goes.
    clic(2);
    EXPECT_FALSE(s->obtenerSeleccion().DenComercialSel);
    EXPECT_FALSE(habilitado("RoundButton_Continue"));
    EXPECT_FALSE(habilitado("RoundButton_SystemData"));
}

TEST_F(IdentificacionAutomatica, OneUnitIsSelectedAtOnceWithItsConnections)
{
    listar({unidad({50013, "EMS", 1, "Engine control", 1, "0", "128", 2, "J1708", 0, "Cumberland", "", 1221})});
    EXPECT_EQ(frame->getNumSistemas(), 1);
    EXPECT_EQ(frame->grid()->ItemIndex(), 1);
    const TSeleccion sel = gestionSeleccion()->obtenerSeleccion();
    ASSERT_TRUE(sel.DenComercialSel);
    EXPECT_EQ(sel.DenComercialSel->getId(), 50013);
    // The grouping selects it again with its own connections (the demo engine control's: two multiplexed
    // ones and a direct one without a code); with those, the click after the listing picks it anew and the
    // scan's code joins them.
    ASSERT_TRUE(sel.paramConexion);
    EXPECT_EQ(*sel.paramConexion, (QStringList{"1A", "", "1C", "V0001"}));
    // Picked anew, the scan's code joins its direct-connection codes.
    gestionSeleccion()->seleccionarDenComercial(nullptr, -1, true);
    frame->ListBox_SistemaClick();
    EXPECT_EQ(*gestionSeleccion()->obtenerSeleccion().paramConexion, (QStringList{"1A", "", "1C", "V0001"}));
    EXPECT_EQ(frame->getCodMuxVSS(), QStringLiteral("V0001\r\n"));
    EXPECT_EQ(frame->obtenerCodMux(), QStringList{"V0001"});
}

TEST_F(IdentificacionAutomatica, TheScanCodeJoinsTheDirectCodesOnlyWhenMissing)
{
    struct Caso {
        QStringList directas;
        QStringList esperado;
    } casos[] = {
        {{}, {}},
        {{"C0001"}, {"C0001", "V0001"}},
        {{"V0001", "C0001"}, {"V0001", "C0001"}},
        {{"C0001", "C0002"}, {"C0001", "C0002", "V0001"}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TFrame_IdentificacionAutomatica::codigosConexion(c.directas, "V0001"), c.esperado)
            << c.directas.join(",").toStdString();
}

TEST_F(IdentificacionAutomatica, ADoubleClickPressesContinueOrTroubleshooting)
{
    listar(escaneoDemo());
    int continuar = 0, trouble = 0;
    v->botonera().boton(bContinue)->OnClick = [&](QObject*) { ++continuar; };
    v->botonera().boton(bTroubleShooting)->OnClick = [&](QObject*) { ++trouble; };
    v->setComponenteVisible("RoundButton_Continue", true);
    v->setComponenteHabilitado("RoundButton_Continue", true);
    frame->AdvListGrid_SADblClick();
    EXPECT_EQ(continuar, 1);
    EXPECT_EQ(trouble, 0);
    v->setComponenteHabilitado("RoundButton_Continue", false);
    v->setComponenteVisible("RoundButton_TroubleShooting", true);
    v->setComponenteHabilitado("RoundButton_TroubleShooting", true);
    frame->AdvListGrid_SADblClick();
    EXPECT_EQ(trouble, 1);
    // Neither can be pressed: nothing happens.
    v->setComponenteVisible("RoundButton_TroubleShooting", false);
    frame->AdvListGrid_SADblClick();
    EXPECT_EQ(trouble, 1);
    EXPECT_EQ(continuar, 1);
}

TEST_F(IdentificacionAutomatica, ResetScansAgainUnlessAnotherProgramHoldsTheVci)
{
    listar(escaneoDemo());
    {
        platform::NamedLock otro(TMarcoMetodo::kNombreMutex);
        ASSERT_TRUE(otro.tryLock());
        // The window's message is modal: it is read and answered as the mechanic would.
        QStringList avisos;
        QTimer respuesta;
        QObject::connect(&respuesta, &QTimer::timeout, [&] {
            QWidget* p = v->componente("Panel_Mensaje");
            if (!p || !forms::visiblePropio(p))
                return;
            avisos << p->findChild<QLabel*>("Label_Mensaje")->text();
            v->pulsarBoton(TBotonVentana::RoundButton_AceptarMsj);
        });
        respuesta.start(10);
        frame->RoundButton_ResetClick();
        EXPECT_EQ(escaneos, QStringList());
        EXPECT_EQ(frame->getNumSistemas(), 3);
        frame->RoundButton_ReintentarClick();
        EXPECT_EQ(escaneos, QStringList());
        EXPECT_EQ(avisos, QStringList(2, texto("Mensaje_DispositivoEnUso2")));
    }
    frame->RoundButton_ResetClick();
    EXPECT_EQ(escaneos, QStringList{"V0001\r\n"});
    EXPECT_EQ(frame->grid()->countObjetos(), 0);
    EXPECT_EQ(frame->getIndiceSistemaSeleccionado(), -1);
    EXPECT_EQ(cabecera(), texto("Mensaje_SistemasDetectados") + ": -");
    EXPECT_FALSE(visible("RoundButton_Reset"));
    EXPECT_FALSE(habilitado("RoundButton_Continue"));
    frame->RoundButton_ReintentarClick();
    EXPECT_EQ(escaneos, (QStringList{"V0001\r\n", "C0000"}));
}

TEST_F(IdentificacionAutomatica, AnEmptyScanShowsNoListAndAnEnabledReset)
{
    listar({});
    EXPECT_EQ(cabecera(), texto("Mensaje_SistemasDetectados") + ": 0");
    EXPECT_FALSE(visible("AdvListGrid_SA"));
    EXPECT_TRUE(visible("RoundButton_Reset"));
    EXPECT_TRUE(frame->componente("RoundButton_Reset")->isEnabled());
    EXPECT_FALSE(visible("RoundButton_LecturaErrores"));
    EXPECT_FALSE(habilitado("RoundButton_Store"));
    EXPECT_FALSE(frame->VSSTerminado());
}

TEST_F(IdentificacionAutomatica, TextsFromTheVehicleAreShownAsTheyAre)
{
    const QString largo = QString(300, QLatin1Char('W'));
    listar({unidad({-1, "X", 2, "<b>Unit</b> & co", 4, "", "140", 2, "J1708", 0, "A&B <i>\x01\x07", largo, 11})});
    const QString nombre = "MID 140, A&B <i>\x01\x07, " + largo + ", <b>Unit</b> & co";
    EXPECT_EQ(frame->grid()->getObjeto(1)->getValor(0), nombre);
    EXPECT_EQ(frame->grid()->textoCelda(0, 1), nombre);
    mostrar();
    ASSERT_TRUE(frame->grab().save(carpetaPantallas() + "IDENTIFICACIONAUTOMATICA-texts.png"));
}

TEST_F(IdentificacionAutomatica, ExpandAndCollapseShowAndHideTheSystemRows)
{
    listar(escaneoDemo());
    mostrar();
    TListGridSimpleOverviewSimple* g = frame->grid();
    EXPECT_EQ(g->countObjetos(), 6);
    // A type row closes over its systems and opens again; the merged unit stays one row.
    g->cambiarEstadoObjectoSeleccionadoNew(0);
    EXPECT_EQ(g->countObjetos(), 5);
    EXPECT_EQ(g->getObjeto(1)->getValor(0), QStringLiteral("Body"));
    const QImage cerrado = frame->grid()->grab().toImage();
    g->cambiarEstadoObjectoSeleccionadoNew(0);
    EXPECT_EQ(g->countObjetos(), 6);
    EXPECT_EQ(g->getObjeto(1)->getValor(1), QStringLiteral("J1708 / J1939"));
    const QImage abierto = frame->grid()->grab().toImage();
    EXPECT_NE(cerrado, abierto);
    // The show-all button follows the grid's state.
    auto* todo = frame->findChild<TRoundButton*>("RoundButton_ShowAll");
    EXPECT_EQ(todo->Caption(), texto("Mensaje_OcultarTodosErrores"));
    frame->RoundButton_ShowAllClick();
    EXPECT_EQ(todo->Caption(), texto("Mensaje_MostrarTodosErrores"));
    EXPECT_EQ(g->countObjetos(), 6);
    frame->RoundButton_ShowAllClick();
    EXPECT_EQ(todo->Caption(), texto("Mensaje_OcultarTodosErrores"));
    ASSERT_TRUE(abierto.save(carpetaPantallas() + "IDENTIFICACIONAUTOMATICA-grid.png"));
    ASSERT_TRUE(cerrado.save(carpetaPantallas() + "IDENTIFICACIONAUTOMATICA-grid-closed.png"));
}

TEST_F(IdentificacionAutomatica, TheObd2WarningIsBuiltInItsOrder)
{
    const QString crlf = "\r\n";
    EXPECT_EQ(frame->getMensaje1(), "1) " + texto("Mensaje_WarningOverviewTitulo1") + crlf + crlf + "2) " +
                                        texto("Mensaje_WarningOverviewTitulo2") + ":" + crlf);
    QString dos;
    for (const char* k : {"Mensaje_WarningOverview1", "Mensaje_WarningOverview2", "Mensaje_WarningOverview3",
                          "Mensaje_WarningOverview5"})
        dos += "\t- " + texto(k) + "," + crlf + crlf;
    dos += "\t- " + texto("Mensaje_WarningOverview4") + ".";
    EXPECT_EQ(frame->getMensaje2(), dos);
    v->configurarBotonera(IDENTIFICACIONAUTOMATICA);
    v->cambiarFrame(IDENTIFICACIONAUTOMATICA, frame);
    frame->cargarFrameSistemaOBD2();
    mostrar();
    EXPECT_TRUE(visible("Panel_MensajeWarning"));
    EXPECT_FALSE(habilitado("Panel_Buttons"));
    EXPECT_FALSE(frame->VSSTerminado());
    EXPECT_TRUE(frame->richEditInformacion()->toPlainText().contains(texto("Mensaje_WarningOverview5")));
    QWidget* panel = frame->componente("Panel_MensajeWarning");
    ASSERT_TRUE(panel->grab().save(carpetaPantallas() + "IDENTIFICACIONAUTOMATICA-Panel_MensajeWarning.png"));
    ASSERT_TRUE(v->formulario().grab().save(carpetaPantallas() + "IDENTIFICACIONAUTOMATICA-obd2.png"));
}

TEST_F(IdentificacionAutomatica, TheCodeOfTheScanInNorthAmericanIdentification)
{
    listar(escaneoDemo());
    EXPECT_EQ(frame->obtenerCodMux(), QStringList{"V0001"});
    // Without the entry screen's automatic identification the market alone changes nothing.
    v->formulario().nafta = true;
    EXPECT_EQ(frame->obtenerCodMux(), QStringList{"V0001"});
    // The entry screen used for automatic identification: exactly the code of that road.
    auto* entrada = new EntradaNafta(&v->formulario());
    v->establecerFrame(fSeleccionNafta, entrada);
    EXPECT_EQ(frame->obtenerCodMux(), QStringList{"C0000"});
    entrada->automatica = false;
    EXPECT_EQ(frame->obtenerCodMux(), QStringList{"V0001"});
    entrada->automatica = true;
    v->formulario().nafta = false;
    EXPECT_EQ(frame->obtenerCodMux(), QStringList{"V0001"});
}

TEST_F(IdentificacionAutomatica, TheDemoTrucksScanThroughTheCatalogue)
{
    // The units of the demo truck's scan as the session engine reads them (the system present at each
    // address, "-" for no text), handed to the selection manager as the window does with each found unit.
    QFile f(test::sourceDir() + "/data/sim/demo.json");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QJsonArray unidades = QJsonDocument::fromJson(f.readAll()).object()["vehicle"].toObject()["units"].toArray();
    ASSERT_EQ(unidades.size(), 4);
    const TAccionDAO acciones(gestionSeleccion()->getProyectoSetup());
    auto campo = [](const QJsonValue& v) { return v.toString() == "-" ? QString() : v.toString(); };
    for (const QJsonValue& u : unidades) {
        const QString sistema = acciones.getSistemaPresente(u["address"].toString(), u["protocol"].toString());
        TDenominacionComercialPtr den;
        gestionSeleccion()->establecerSistemaPresenteSAE(sistema, "0", campo(u["make"]), campo(u["model"]), QString(),
                                                         den);
        ASSERT_TRUE(den) << u["address"].toString().toStdString();
    }
    frame->motor().presentes = [] { return gestionSeleccion()->obtenerDenominacionesComercialesPresentes(25); };
    listar({});
    EXPECT_EQ(cabecera(), texto("Mensaje_SistemasDetectados") + ": 3");
    EXPECT_EQ(filas().join("\n").toStdString(),
              QStringList({"0|Transmission|",
                           "1|SA 61 / MID 142, Voxar, Model:VX-R2 Hardware:VX-R2, Voxar retarder" + interaccion() +
                               "|J1708 / J1939",
                           "0|Body|", "1|MID 150, Unidentified control unit" + interaccion() + "|J1708", "0|Brakes|",
                           "1|MID 172, Kestrel, Model:KB-7, Brake control" + interaccion() + "|J1708"})
                  .join("\n")
                  .toStdString());
    // The brake control's maker stands under two SAE manufacturers.
    const auto frenos = std::dynamic_pointer_cast<TDenominacionComercial>(frame->grid()->getObjeto(5)->getObjeto());
    ASSERT_TRUE(frenos && frenos->getFabricantes());
    EXPECT_EQ(frenos->getFabricantes()->numElementos(), 2);
    EXPECT_EQ(frame->getRefNoIdentificadas(), QStringLiteral("1655,"));
    mostrar();
    ASSERT_TRUE(v->formulario().grab().save(carpetaPantallas() + "IDENTIFICACIONAUTOMATICA-demo.png"));
}

namespace {

// A fault as the runtime reads it.
TErrorDiagnosis_DataComPtr falta(int32_t id, const QString& componente, const QString& fmi, const QString& texto,
                                 int32_t presencia, int32_t veces)
{
    auto e = std::make_shared<TErrorDiagnosis_DataCom>();
    e->setNumError(id);
    e->setNTipoDeComponente(1);
    e->setCodComponente(componente);
    e->setCodFMI(fmi);
    e->setTextoComponente(texto);
    e->setPresencia(presencia);
    e->setOcurrencia(veces);
    return e;
}

// Well-formed XML: read to its end without an error.
bool xmlBienFormado(const QString& x)
{
    QXmlStreamReader r(x);
    while (!r.atEnd())
        r.readNext();
    return !r.hasError();
}

} // namespace

TEST_F(IdentificacionAutomatica, TheScanIsStoredAsTheHostReadsIt)
{
    listar(escaneoDemo());
    frame->motor().distTotalRecorrida = [] { return QStringLiteral("48213.6"); };
    IFrame_IdentificacionAutomaticaHost* host = v->framesHost().frame_IdentificacionAutomatica();
    ASSERT_EQ(host, static_cast<IFrame_IdentificacionAutomaticaHost*>(frame));
    EXPECT_FALSE(host->vistaOverview());
    // The VCI reports kilometres (unit 36); the demo shows distances in miles: 48213.6 km is 29958.2 mi, cut
    // to its whole miles.
    const std::string esperado =
        "<truck_onVehicleSystemScanSaved><odometer>29958</odometer><systemTypes>"
        "<systemType><name>Engine</name><systems><system><name>SA 0 / MID 128, Cumberland, Cumberland engine</name>"
        "</system></systems></systemType>"
        "<systemType><name>Body</name><systems><system><name>MID 140, Unknown unit [choose the system]</name></system>"
        "</systems></systemType>"
        "<systemType><name>Brakes</name><systems><system><name>MID 136, Bendmark, Model:BM-ABS6, ABS</name></system>"
        "</systems></systemType></systemTypes></truck_onVehicleSystemScanSaved>";
    EXPECT_EQ(host->obtenerValores().toStdString(), esperado);
    // A collapsed type still hands over its systems.
    frame->grid()->cambiarEstadoObjectoSeleccionadoNew(0);
    EXPECT_EQ(host->obtenerValores().toStdString(), esperado);
    struct Caso {
        const char* distancia;
        const char* odometro;
    } casos[] = {{"48213.6", "29958"}, {"---", "---"}, {"", "---"}, {"12a", "---"}, {"1.6", "0"}, {"1.7", "1"}};
    for (const Caso& c : casos)
        EXPECT_EQ(TFrame_IdentificacionAutomatica::textoOdometro(c.distancia), QString(c.odometro)) << c.distancia;
    // A number whose conversion gives no number: an empty odometer. Without a conversion to the user's
    // unit the value stands as the vehicle reported it, cut to its whole part.
    EXPECT_EQ(TFrame_IdentificacionAutomatica::textoOdometro("inf").toStdString(), "");
    const TGestionConversionPtr conversion = gestionConversion();
    establecerGestionConversion(nullptr);
    EXPECT_EQ(TFrame_IdentificacionAutomatica::textoOdometro("48213.6").toStdString(), "48213");
    establecerGestionConversion(conversion);
}

TEST_F(IdentificacionAutomatica, TheFaultsReadAreStoredWholeAndEscaped)
{
    listar(escaneoDemo());
    TListGridSimpleOverviewSimple* g = frame->grid();
    // The engine's faults: a grouping fault of three codes (its code rows under it) and a fault whose text
    // holds "&" and "<".
    auto grupo = falta(7, "520", "4", "", 1, 2);
    grupo->setListaErroresMultiples(std::make_shared<TLista>());
    for (int i = 1; i <= 3; ++i)
        grupo->getListaErroresMultiples()->setElemento(falta(70 + i, QString::number(600 + i), "2", QStringLiteral("Valve %1").arg(i), 1, 1));
    auto simple = falta(8, "110", "3", "  Coolant & <temp>  ", 0, 5);
    const auto sistema = g->getObjeto(1);
    sistema->setValor(2, "2");
    for (const auto& e : {grupo, simple}) {
        auto fila = std::make_shared<overview::TObjetoGridSimple>(3, e->getCodigoError());
        fila->addValor(e->getTextoComponente());
        fila->setObjeto(e);
        sistema->addChild(fila);
        g->cambiarEstadoObjectoSeleccionadoNewDinamico(1, fila, false);
        if (e == grupo)
            for (int32_t k = 0; k < 3; ++k) {
                auto codigo = std::make_shared<overview::TObjetoGridSimple>(100, QString());
                codigo->setObjeto(grupo->getListaErroresMultiples()->getElemento(k));
                fila->addChild(codigo);
            }
    }
    frame->setVistaOverview(true);
    IFrame_IdentificacionAutomaticaHost* host = v->framesHost().frame_IdentificacionAutomatica();
    EXPECT_TRUE(host->vistaOverview());
    auto codigo = [&](int k) {
        return TUtils::escaparXML(grupo->getListaErroresMultiples()->getElemento<TErrorDiagnosis_DataCom>(k)->getCodigoError());
    };
    const std::string esperado =
        ("<truck_onErrorsSystemOverviewSaved><systemTypes><systemType><name>Engine</name><systems>"
         "<system><name>SA 0 / MID 128, Cumberland, Cumberland engine</name><numberOfErrors>2</numberOfErrors><errors>"
         "<error><id>7</id><code></code><textualInfo>" + texto("Mensaje_VariosCodError") +
         "</textualInfo><state>1</state><numberTimes>2</numberTimes></error>" +
         "<error><id></id><code>" + codigo(0) + "</code><textualInfo>Valve 1</textualInfo><state></state><numberTimes>"
         "</numberTimes></error>" +
         "<error><id></id><code>" + codigo(1) + "</code><textualInfo>Valve 2</textualInfo><state>"
         "</state><numberTimes></numberTimes></error>" +
         "<error><id></id><code>" + codigo(2) + "</code><textualInfo>Valve 3</textualInfo><state>"
         "</state><numberTimes></numberTimes></error>" +
         "<error><id>8</id><code>" + TUtils::escaparXML(simple->getCodigoError()) +
         "</code><textualInfo>Coolant &amp; &lt;temp&gt;</textualInfo><state>0</state><numberTimes>5</numberTimes>"
         "</error></errors></system></systems></systemType>"
         "<systemType><name>Body</name><systems><system><name>MID 140, Unknown unit [choose the system]</name>"
         "<numberOfErrors>0</numberOfErrors><errors></errors></system></systems></systemType>"
         "<systemType><name>Brakes</name><systems><system><name>MID 136, Bendmark, Model:BM-ABS6, ABS</name>"
         "<numberOfErrors>0</numberOfErrors><errors></errors></system></systems></systemType>"
         "</systemTypes></truck_onErrorsSystemOverviewSaved>")
            .toStdString();
    EXPECT_EQ(host->obtenerValoresSystemOverview().toStdString(), esperado);
    // The engine collapsed on the screen: its faults are stored all the same.
    g->cambiarEstadoObjectoSeleccionadoNew(1);
    EXPECT_EQ(host->obtenerValoresSystemOverview().toStdString(), esperado);
    EXPECT_TRUE(xmlBienFormado(host->obtenerValoresSystemOverview()));
}

TEST_F(IdentificacionAutomatica, NamesFromTheVehicleMakeWellFormedPayloads)
{
    listar({unidad({-1, "X", 2, "<b>Unit</b> & \"co\"", 4, "", "140", 2, "J1708", 0, "A&B <i>\x01\x07'", " M ", 11})});
    const QString x = frame->obtenerValores();
    EXPECT_TRUE(xmlBienFormado(x)) << x.toStdString();
    // Escaped, blanks kept, the control characters XML cannot hold left out.
    EXPECT_EQ(x.toStdString(),
              "<truck_onVehicleSystemScanSaved><odometer>---</odometer><systemTypes><systemType><name>Body</name>"
              "<systems><system><name>MID 140, A&amp;B &lt;i&gt;&apos;,  M , &lt;b&gt;Unit&lt;/b&gt; &amp; &quot;co&quot;"
              "</name></system></systems></systemType></systemTypes></truck_onVehicleSystemScanSaved>");
    EXPECT_TRUE(xmlBienFormado(frame->obtenerValoresSystemOverview()));
    EXPECT_EQ(TFrame_IdentificacionAutomatica::textoXML(" a&b ", true), QStringLiteral("a&amp;b"));
    EXPECT_EQ(TFrame_IdentificacionAutomatica::textoXML(" a&b ", false), QStringLiteral(" a&amp;b "));
}

TEST_F(IdentificacionAutomatica, TheFaultsReadAreListedUnderTheirSystems)
{
    listar(escaneoDemo());
    TListGridSimpleOverviewSimple* g = frame->grid();
    auto accion = std::make_shared<TAccion>(3, QStringLiteral("Faults"));
    accion->settingDiagnosis(true, true, false);
    auto grupo = falta(7, "520", "4", "", 1, 2);
    grupo->setListaErroresMultiples(std::make_shared<TLista>());
    for (int i = 1; i <= 3; ++i)
        grupo->getListaErroresMultiples()->setElemento(
            falta(70 + i, QString::number(600 + i), "2", QStringLiteral("Valve %1").arg(i), 1, 1));
    auto simple = falta(8, "110", "3", "Coolant & <temp>", 0, 0);
    auto resultado = [&](int fila, int ident, const std::vector<TErrorDiagnosis_DataComPtr>& errores) {
        auto r = std::make_shared<TDenOverview>();
        r->ident = ident;
        r->denComercial = std::dynamic_pointer_cast<TDenominacionComercial>(g->getObjeto(fila)->getObjeto());
        r->accionDiagnosis = accion;
        r->borrado = 253;
        r->errores = std::make_shared<TLista>();
        for (const auto& e : errores)
            r->errores->setElemento(e);
        return r;
    };
    // An identified answer of a type hides the type's others; one row per fault, the grouping fault's
    // codes under it (collapsed), counted once.
    frame->mostrarResultadosTipoSistema({resultado(1, 1, {grupo, simple}), resultado(5, 3, {simple})});
    EXPECT_EQ(frame->getNumErrores(), 2);
    EXPECT_TRUE(frame->getVistaOverview());
    EXPECT_EQ(g->getObjeto(1)->getValor(2), QStringLiteral("2"));
    EXPECT_EQ(g->getObjeto(1)->getValor(4), QStringLiteral("-1"));
    auto fila = [&](int i) {
        const auto o = g->getObjeto(i);
        return QStringLiteral("%1|%2|%3|%4|%5").arg(o->getValor(0), o->getValor(1), o->getValor(2), o->getValor(3),
                                                     o->getValor(4));
    };
    EXPECT_EQ(fila(2), "|" + (texto("Mensaje_VariosCodError") + " " + grupo->getCodigoErrorSIMPLE()).trimmed() +
                           "|1|2|0");
    EXPECT_EQ(fila(3), simple->getCodigoError() + "|Coolant & <temp>|0|--|0");
    EXPECT_EQ(g->getObjeto(2)->objetosHijos.size(), 3u);
    EXPECT_EQ(g->getObjeto(4)->getValor(0), QStringLiteral("Body"));
    // A unit that did not answer, and one whose memory is empty.
    frame->mostrarResultadosTipoSistema({resultado(7, 2, {})});
    frame->mostrarResultadosTipoSistema({resultado(5, 3, {})});
    QStringList mensajes;
    for (int32_t i = 0; i < g->countObjetos(); ++i)
        if (g->getObjeto(i)->nivel == 2 && !g->getObjeto(i)->getObjeto())
            mensajes << g->getObjeto(i)->getValor(0);
    EXPECT_EQ(mensajes, (QStringList{texto("Mensaje_NoErrores"), texto("Mensaje_ErrorDesconocidoOverview")}));
    EXPECT_EQ(frame->getNumErrores(), 2);
    EXPECT_TRUE(xmlBienFormado(frame->obtenerValoresSystemOverview()));
    // Read again: the fault rows go, the systems stay.
    frame->limpiarErrores();
    EXPECT_EQ(g->countObjetos(), 6);
    mostrar();
    frame->mostrarResultadosTipoSistema({resultado(1, 1, {grupo, simple})});
    ASSERT_TRUE(v->formulario().grab().save(carpetaPantallas() + "IDENTIFICACIONAUTOMATICA-faults.png"));
}

// --- The reading and erasing runs over a recording engine: the connection states, the faults read and
// the erase results are the test's.
namespace {

class LecturaIdentificacion : public IdentificacionAutomatica {
protected:
    void SetUp() override
    {
        IdentificacionAutomatica::SetUp();
        if (HasFatalFailure())
            return;
        motor = std::make_shared<test::MotorGrabador>();
        establecerMotorVentana(motor);
        accion = std::make_shared<TAccion>(3, QStringLiteral("Faults"));
        accion->settingDiagnosis(true, true, true);
    }
    void TearDown() override
    {
        establecerMotorVentana(nullptr);
        Clock::install(nullptr);
        IdentificacionAutomatica::TearDown();
    }
    // Listed, then the run's engine: the overview's VCI connects, each reading answers the next list.
    void preparar(const std::vector<TDenominacionComercialPtr>& dens)
    {
        listar(dens);
        frame->motor().conectarVCISystemOverview = [this](const QString&) {
            motor->llamadas << "conectarVCI";
            return 0;
        };
        frame->motor().desconectarVCI = [this] { motor->llamadas << "desconectarVCI"; };
        frame->motor().realizarDiagnosisOverview = [this](TAccionPtr& a) {
            a = accion;
            motor->llamadas << "leer";
            const size_t n = lecturas++;
            return n < listas.size() ? listas[n] : std::make_shared<TLista>();
        };
        frame->motor().realizarBorradoErroresOverview = [this] {
            motor->llamadas << "borrar";
            const size_t n = borrados_++;
            return n < borrados.size() ? borrados[n] : static_cast<uint8_t>(1);
        };
        frame->motor().obtenerAccionDiagnosis = [this] { return accion; };
        frame->motor().datosConexion = [](TDenOverview&) {};
        motor->llamadas.clear();
    }
    static TListaPtr lista(const std::vector<TErrorDiagnosis_DataComPtr>& es)
    {
        auto l = std::make_shared<TLista>();
        for (const auto& e : es)
            l->setElemento(e);
        return l;
    }
    // Every shown row's column 0 under its level.
    QStringList arbol() const
    {
        QStringList r;
        for (int32_t i = 0; i < frame->grid()->countObjetos(); ++i) {
            const auto o = frame->grid()->getObjeto(i);
            r << QString(o->nivel * 2, ' ') + o->getValor(0);
        }
        return r;
    }
    int conexiones() const { return static_cast<int>(motor->llamadas.filter(QRegularExpression("^conectar ")).size()); }

    std::shared_ptr<test::MotorGrabador> motor;
    TAccionPtr accion;
    std::vector<TListaPtr> listas;
    std::vector<uint8_t> borrados;
    size_t lecturas = 0;
    size_t borrados_ = 0;
};

} // namespace

TEST_F(LecturaIdentificacion, AReadingWithoutAmbiguousUnitsStartsAtOnceAndListsTheFaultsUnderEachUnit)
{
    auto motorUnidad = unidad({-1, "CE-ENG", 1, "Cumberland engine", 1, "", "128", 2, "J1708", 0, "Cumberland", "", 1221});
    auto frenos = unidad({-3, "BM-ABS", 1, "ABS", 3, "", "136", 2, "J1708", 0, "Bendmark", "", 1418});
    preparar({motorUnidad, frenos});
    auto grupo = falta(7, "520", "4", "", 1, 2);
    grupo->setListaErroresMultiples(lista({falta(71, "601", "2", "Valve 1", 1, 1), falta(72, "602", "2", "Valve 2", 1, 1),
                                           falta(73, "603", "2", "Valve 3", 1, 1)}));
    listas = {lista({grupo, falta(8, "110", "3", " Coolant & <temp> ", 0, 5)}), lista({})};
    motor->estados = {1};
    // The wait panel as the mechanic sees it while the first unit is read.
    mostrar();
    const auto leer = frame->motor().realizarDiagnosisOverview;
    QStringList espera;
    frame->motor().realizarDiagnosisOverview = [&](TAccionPtr& a) {
        if (espera.isEmpty()) {
            for (const char* n : {"Label_Espera", "Label_TipoSistema", "Label_SistemaDetectado", "Label_ContadorSistemas"})
                espera << frame->findChild<QLabel*>(n)->text();
            QApplication::processEvents();
            EXPECT_TRUE(v->formulario().grab().save(carpetaPantallas() + "IDENTIFICACIONAUTOMATICA-Panel_Espera-frame.png"));
        }
        return leer(a);
    };
    frame->RoundButton_LecturaErroresClick();
    EXPECT_EQ(espera, (QStringList{texto("Mensaje_Espera"), "Engine", "MID 128, Cumberland, CE-ENG", "1/1"}));
    EXPECT_FALSE(visible("Panel_Seleccion"));
    EXPECT_FALSE(visible("Panel_Espera"));
    // One VCI connection for the run, each unit connected over the scan's code, read, and disconnected.
    EXPECT_EQ(motor->llamadas.join(",").toStdString(),
              "conectarVCI,conectar V0001,leer,desconectarSistemaOverview,conectar V0001,leer,"
              "desconectarSistemaOverview,desconectarVCI");
    EXPECT_EQ(motor->denComerciales, (std::vector<int32_t>{-1, -3}));
    EXPECT_EQ(arbol().join("\n").toStdString(),
              QStringList({"Engine", "  MID 128, Cumberland, CE-ENG", "    ", "    " + falta(8, "110", "3", "", 0, 0)->getCodigoError(),
                           "Brakes", "  MID 136, Bendmark, BM-ABS", "    " + texto("Mensaje_NoErrores")})
                  .join("\n")
                  .toStdString());
    // The grouping fault counts once; erase and show-all are offered; the run is over.
    EXPECT_EQ(frame->getNumErrores(), 2);
    EXPECT_TRUE(visible("RoundButton_BorrarErrores"));
    EXPECT_TRUE(visible("RoundButton_ShowAll"));
    EXPECT_EQ(frame->getMutexSystemOverviewInProccess(), 0);
    EXPECT_TRUE(habilitado("RoundButton_Store"));
    EXPECT_TRUE(habilitado("RoundButton_Back"));
    EXPECT_TRUE(frame->getVistaOverview());
    // The host's Store: the whole tree, the grouping fault as one error with its three codes after it.
    const QString codigo = TUtils::escaparXML(falta(8, "110", "3", "", 0, 0)->getCodigoError());
    auto sub = [](int k) { return TUtils::escaparXML(falta(0, QString::number(600 + k), "2", "", 0, 0)->getCodigoError()); };
    const QString esperado =
        "<truck_onErrorsSystemOverviewSaved><systemTypes><systemType><name>Engine</name><systems>"
        "<system><name>MID 128, Cumberland, CE-ENG</name><numberOfErrors>2</numberOfErrors><errors>"
        "<error><id>7</id><code></code><textualInfo>" + texto("Mensaje_VariosCodError") +
        "</textualInfo><state>1</state><numberTimes>2</numberTimes></error>"
        "<error><id></id><code>" + sub(1) + "</code><textualInfo>Valve 1</textualInfo><state></state><numberTimes></numberTimes></error>"
        "<error><id></id><code>" + sub(2) + "</code><textualInfo>Valve 2</textualInfo><state></state><numberTimes></numberTimes></error>"
        "<error><id></id><code>" + sub(3) + "</code><textualInfo>Valve 3</textualInfo><state></state><numberTimes></numberTimes></error>"
        "<error><id>8</id><code>" + codigo + "</code><textualInfo>Coolant &amp; &lt;temp&gt;</textualInfo><state>0</state>"
        "<numberTimes>5</numberTimes></error></errors></system></systems></systemType>"
        "<systemType><name>Brakes</name><systems><system><name>MID 136, Bendmark, BM-ABS</name><numberOfErrors>0"
        "</numberOfErrors><errors></errors></system></systems></systemType></systemTypes></truck_onErrorsSystemOverviewSaved>";
    EXPECT_EQ(v->framesHost().frame_IdentificacionAutomatica()->obtenerValoresSystemOverview().toStdString(),
              esperado.toStdString());
}

TEST_F(LecturaIdentificacion, AnAmbiguousUnitIsAskedOnceAndTheChosenTradeNameIsConnectedAgainWhenErasing)
{
    auto frenos = unidad({-3, "Brakes", 2, "ABS", 3, "", "136", 2, "J1708", 0, "Bendmark", "Model:BM-ABS6", 1418});
    frenos->setFabricantes(std::make_shared<TLista>());
    frenos->getFabricantes()->setElemento(fabricante(15701, "Bendmark Brakes", {catalogo(50077, "BM-ABS", 3)}));
    frenos->getFabricantes()->setElemento(fabricante(15702, "Alliston", {catalogo(50078, "AT-ABS", 3)}));
    preparar({frenos});
    listas = {lista({falta(8, "110", "3", "Coolant", 1, 1)}), lista({falta(9, "111", "3", "Left", 1, 1)})};
    motor->estados = {1};
    frame->RoundButton_LecturaErroresClick();
    // The choice panel: the unit's manufacturers with their trade names; nothing connected yet.
    ASSERT_TRUE(visible("Panel_Seleccion"));
    EXPECT_EQ(frame->findChild<QLabel*>("Label_NombreSistema")->text(), frenos->getNombre());
    TListGridSimple* g = frame->gridSeleccion();
    QStringList opciones;
    for (int32_t i = 0; i < g->countObjetos(); ++i)
        opciones << g->getObjeto(g->FixedRows() + i)->getValor(0);
    EXPECT_EQ(opciones, (QStringList{"Bendmark Brakes", "BM-ABS", "Alliston", "AT-ABS"}));
    EXPECT_EQ(conexiones(), 0);
    mostrar();
    ASSERT_TRUE(v->formulario().grab().save(carpetaPantallas() + "IDENTIFICACIONAUTOMATICA-Panel_Seleccion.png"));
    auto* ok = frame->findChild<Unit_ImageButton::TImageButton*>("RoundButton_OK");
    g->setItemIndex(2);
    frame->ListGridSimple_SistemasClick();
    EXPECT_FALSE(ok->isEnabled());
    g->setItemIndex(3);
    frame->ListGridSimple_SistemasClick();
    ASSERT_TRUE(ok->isEnabled());
    ok->Click();
    EXPECT_FALSE(visible("Panel_Seleccion"));
    // The chosen trade name is connected, and named in the unit's first child row.
    EXPECT_EQ(motor->denComerciales, std::vector<int32_t>{50078});
    EXPECT_EQ(arbol().mid(2, 2), (QStringList{"    * " + texto("Mensaje_ErroresObtenidos") + " AT-ABS",
                                              "    " + falta(8, "110", "3", "", 0, 0)->getCodigoError()}));
    // Erasing connects the same trade name without asking, erases, reads again and lists what is left.
    motor->llamadas.clear();
    frame->realizarBorradoErrores();
    EXPECT_FALSE(visible("Panel_Seleccion"));
    EXPECT_EQ(motor->denComerciales, (std::vector<int32_t>{50078, 50078}));
    EXPECT_EQ(motor->llamadas.join(",").toStdString(),
              "conectarVCI,conectar V0001,borrar,leer,desconectarSistemaOverview,desconectarVCI");
    EXPECT_EQ(arbol().mid(3, 1), QStringList{"    " + falta(9, "111", "3", "", 0, 0)->getCodigoError()});
}

TEST_F(LecturaIdentificacion, EraseOutcomesAndTheListingRule)
{
    // Three units of one type: the first answers with a reference that differs (3), the second did not
    // answer (2), the third identified (1): only the identified one is listed.
    auto a = unidad({-1, "A", 1, "Unit A", 1, "", "128", 2, "J1708", 0, "X", "", 1});
    auto b = unidad({-2, "B", 1, "Unit B", 1, "", "129", 2, "J1708", 0, "X", "", 2});
    auto c = unidad({-3, "C", 1, "Unit C", 1, "", "130", 2, "J1708", 0, "X", "", 3});
    preparar({a, b, c});
    motor->estados = {3, 2, 1};
    listas = {lista({falta(1, "1", "1", "a", 1, 1)}), lista({falta(3, "3", "1", "c", 1, 1)})};
    frame->RoundButton_LecturaErroresClick();
    EXPECT_EQ(arbol().join("|").toStdString(),
              QStringList({"Engine", "  MID 128, X, A", "  MID 129, X, B", "  MID 130, X, C",
                           "    " + falta(3, "3", "1", "", 0, 0)->getCodigoError()})
                  .join("|")
                  .toStdString());
    // Erasing: refused by the first unit (0: only the message row), done by the second (read again); the
    // engine's -1 (255) keeps the faults read before the erase, which an erase-only run has none of.
    auto d = unidad({-4, "D", 1, "Unit D", 1, "", "131", 2, "J1708", 0, "X", "", 4});
    a = unidad({-1, "A", 1, "Unit A", 1, "", "128", 2, "J1708", 0, "X", "", 1});
    c = unidad({-3, "C", 1, "Unit C", 1, "", "130", 2, "J1708", 0, "X", "", 3});
    preparar({a, c, d});
    motor->conexion = 0;
    motor->estados = {1};
    lecturas = 0;
    borrados = {0, 1, static_cast<uint8_t>(-1)};
    listas = {lista({falta(5, "5", "1", "after", 1, 1)})};
    frame->realizarBorradoErrores();
    EXPECT_EQ(motor->llamadas.filter("borrar").size(), 3);
    EXPECT_EQ(arbol().join("|").toStdString(),
              QStringList({"Engine", "  MID 128, X, A", "    " + texto("Mensaje_ErrorDesconocidoOverview2"),
                           "  MID 130, X, C", "    " + falta(5, "5", "1", "", 0, 0)->getCodigoError(), "  MID 131, X, D",
                           "    " + texto("Mensaje_ErrorDesconocidoOverview2")})
                  .join("|")
                  .toStdString());
}

TEST_F(LecturaIdentificacion, CancelEndsTheRunAfterTheAttemptAndAnAttemptThatNeverEndsIsBounded)
{
    // The first unit connects by connection type 2 (first pass), the second by another (second pass).
    auto a = unidad({-1, "A", 1, "Unit A", 1, "", "128", 2, "J1708", 0, "X", "", 1});
    a->getSistema()->setTipoConexion(2);
    auto b = unidad({-2, "B", 1, "Unit B", 3, "", "129", 2, "J1708", 0, "X", "", 2});
    preparar({a, b});
    motor->estados = {1};
    QStringList espera;
    frame->motor().realizarDiagnosisOverview = [&](TAccionPtr& r) {
        r = accion;
        motor->llamadas << "leer";
        espera << frame->findChild<QLabel*>("Label_SistemaDetectado")->text()
               << frame->findChild<QLabel*>("Label_ContadorSistemas")->text();
        EXPECT_TRUE(visible("Panel_Espera"));
        frame->RoundButton_CancelClick();
        return lista({});
    };
    frame->RoundButton_LecturaErroresClick();
    EXPECT_EQ(espera, (QStringList{"MID 128, X, A", "1/1"}));
    EXPECT_EQ(motor->denComerciales, std::vector<int32_t>{-1});
    EXPECT_EQ(frame->getMutexSystemOverviewInProccess(), 0);
    EXPECT_FALSE(visible("Panel_Espera"));
    EXPECT_TRUE(motor->llamadas.contains("desconectarVCI"));

    // An engine that never leaves "still connecting": the attempt ends at the connection wait's limit as
    // a unit that did not answer.
    auto reloj = std::make_shared<ManualClock>();
    Clock::install(reloj);
    preparar({b});
    motor->conexion = 0;
    motor->denComerciales.clear();
    motor->estados = {0};
    const int64_t antes = reloj->ms();
    frame->RoundButton_LecturaErroresClick();
    EXPECT_GE(reloj->ms() - antes, TFrame_IdentificacionAutomatica::kLimiteConexionMs);
    EXPECT_EQ(arbol().last(), "    " + texto("Mensaje_ErrorDesconocidoOverview"));
    EXPECT_EQ(frame->getMutexSystemOverviewInProccess(), 0);
}

// --- The OBD2 system overview after the warning is accepted: the present units per type come from the
// test, the connection states from the recording engine.
TEST_F(LecturaIdentificacion, TheObd2OverviewConnectsByDetectionGroupAndStandsAGenericTradeNameForItsType)
{
    auto sistema = [](int32_t id, const QString& nombre, int32_t tipo, int32_t grupo, bool scan = false) {
        auto d = unidad({id, nombre, 1, nombre, tipo, "", QString::number(100 + id), 2, "J1708", 0, "X", "", id});
        d->getSistema()->setidTipoSistemaAutodeteccion(grupo);
        d->getSistema()->setSystemScan(scan);
        return d;
    };
    struct Caso {
        const char* nombre;
        std::vector<TDenominacionComercialPtr> motores;  // present units of the engine type (1)
        bool generica;
        std::vector<int32_t> estados;
        std::vector<int32_t> conectadas;  // trade-name ids connected, in order
        QStringList filasMotor;           // the engine type's rows
        QString contador;
    };
    const Caso casos[] = {
        {"a generic trade name: the first unit that answers stands for the type, no faults read",
         {sistema(61, "E1", 1, 5), sistema(62, "E2", 1, 5), sistema(63, "E3", 1, 6)}, true, {2, 2, 1}, {61, 61, 62},
         {"Engine", "  Generic engine", "    " + texto("Mensaje_ErrorDesconocidoOverview2")}, "1/1"},
        {"one detection group answering 1 and 3: only the identified unit is listed",
         {sistema(61, "E1", 1, 5), sistema(62, "E2", 1, 5)}, false, {1, 3}, {61, 62},
         {"Engine", "  E1", "    " + texto("Mensaje_NoErrores")}, "2/2"},
        {"a system-scan unit is never connected; a type without an answer gets its message row",
         {sistema(61, "E1", 1, 5, true), sistema(62, "E2", 1, 5)}, false, {2, 2}, {62, 62},
         {"Engine", "  " + texto("Mensaje_NoSistema")}, "1/1"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        preparar({});
        motor->conexion = 0;
        motor->denComerciales.clear();
        motor->estados = k.estados;
        lecturas = 0;
        auto generica = sistema(70, "Generic engine", 26, 0);
        generica->getSistema()->setTipoSistemaAListar(1);
        if (k.generica)
            frame->motor().genericas = [generica] {
                auto l = std::make_shared<TLista>();
                l->setElemento(generica);
                return TListaPtr(l);
            };
        else
            frame->motor().genericas = [] { return TListaPtr(); };
        frame->motor().presentesTipo = [&](int32_t tipo) {
            auto l = std::make_shared<TLista>();
            if (tipo == 1)
                for (const auto& d : k.motores)
                    l->setElemento(d);
            return TListaPtr(l);
        };
        frame->motor().codigosOBD2 = [](const TDenominacionComercial&) { return QStringList{"O1", "O2"}; };
        frame->cargarFrameSistemaOBD2();
        ASSERT_TRUE(visible("Panel_MensajeWarning"));
        frame->findChild<Unit_ImageButton::TImageButton*>("RoundButton_AceptarMsj")->Click();
        EXPECT_FALSE(visible("Panel_MensajeWarning"));
        EXPECT_EQ(motor->denComerciales, k.conectadas);
        EXPECT_FALSE(motor->llamadas.contains("leer") && k.generica);
        const QStringList a = arbol();
        const int desde = static_cast<int>(a.indexOf("Engine"));
        ASSERT_GE(desde, 0) << a.join("|").toStdString();
        EXPECT_EQ(a.mid(desde, k.filasMotor.size()), k.filasMotor);
        EXPECT_EQ(frame->findChild<QLabel*>("Label_ContadorSistemas")->text(), k.contador);
        // Without faults: Continue, erase and show-all are not offered; Store when a unit was listed.
        EXPECT_FALSE(habilitado("RoundButton_Continue"));
        EXPECT_FALSE(visible("RoundButton_BorrarErrores"));
        EXPECT_FALSE(visible("RoundButton_ShowAll"));
        EXPECT_EQ(habilitado("RoundButton_Store"), frame->getNumSistemas() > 0);
        EXPECT_TRUE(frame->getVistaOverview());
        EXPECT_EQ(frame->getMutexSystemOverviewInProccess(), 0);
        EXPECT_TRUE(xmlBienFormado(frame->obtenerValoresSystemOverview()));
    }
}

TEST_F(LecturaIdentificacion, AFaultRowGivesWayToTroubleshootingWithItsUnitSelected)
{
    auto a = unidad({-1, "A", 1, "Unit A", 1, "", "128", 2, "J1708", 0, "X", "", 1});
    preparar({a});
    auto conInfo = falta(8, "110", "3", "Coolant", 1, 1);
    conInfo->setInfoAdicional(lista({falta(0, "1", "1", "x", 0, 0)}));
    listas = {lista({falta(7, "100", "3", "Oil", 1, 1), conInfo})};
    motor->estados = {1};
    frame->RoundButton_LecturaErroresClick();
    const QStringList a0 = arbol();
    ASSERT_EQ(a0.size(), 4) << a0.join("|").toStdString();
    v->setComponenteVisible("RoundButton_Continue", true);
    // A fault without help, symptoms or additional information: troubleshooting shown but disabled.
    clic(2);
    EXPECT_FALSE(v->componenteVisible("RoundButton_Continue"));
    EXPECT_TRUE(v->componenteVisible("RoundButton_TroubleShooting"));
    EXPECT_FALSE(habilitado("RoundButton_TroubleShooting"));
    EXPECT_EQ(frame->getTipoAyudaError(), 0);
    ASSERT_TRUE(gestionSeleccion()->obtenerSeleccion().DenComercialSel);
    EXPECT_EQ(gestionSeleccion()->obtenerSeleccion().DenComercialSel->getId(), -1);
    // With additional information it can be pressed.
    clic(3);
    EXPECT_TRUE(frame->getTieneInfoAdicional());
    EXPECT_TRUE(habilitado("RoundButton_TroubleShooting"));
    // Back on the unit's row: Continue again.
    clic(1);
    EXPECT_TRUE(v->componenteVisible("RoundButton_Continue"));
    EXPECT_FALSE(v->componenteVisible("RoundButton_TroubleShooting"));
}

TEST_F(LecturaIdentificacion, InDemoModeThePresenceIsMinus99AndTheStoredStateMinus1)
{
    TAdaptadorActiveX* a = adaptadorActiveXHost();
    ASSERT_NE(a, nullptr);
    const int32_t antes = a->getFlagDemo();
    a->setFlagDemo(1);
    preparar({unidad({-1, "A", 1, "Unit A", 1, "", "128", 2, "J1708", 0, "X", "", 1})});
    listas = {lista({falta(7, "100", "3", "Oil", 1, 4)})};
    motor->estados = {1};
    frame->RoundButton_LecturaErroresClick();
    const auto fila = frame->grid()->getObjeto(2);
    ASSERT_TRUE(fila);
    EXPECT_EQ(fila->getValor(2), QStringLiteral("-99"));
    EXPECT_EQ(frame->obtenerValoresSystemOverview().toStdString(),
              ("<truck_onErrorsSystemOverviewSaved><systemTypes><systemType><name>Engine</name><systems><system><name>"
               "MID 128, X, A</name><numberOfErrors>1</numberOfErrors><errors><error><id>7</id><code>" +
               TUtils::escaparXML(falta(7, "100", "3", "", 0, 0)->getCodigoError()) +
               "</code><textualInfo>Oil</textualInfo><state>-1</state><numberTimes>4</numberTimes></error></errors>"
               "</system></systems></systemType></systemTypes></truck_onErrorsSystemOverviewSaved>")
                  .toStdString());
    a->setFlagDemo(antes);
}

TEST_F(LecturaIdentificacion, AFaultRowJumpsToItsHelpItsDetailsAndItsSymptomStepsOrFallsBack)
{
    auto info = std::make_shared<test::InformacionTecnicaErroresGrabador>();
    info->idSintomatologia = 5701;
    establecerInformacionTecnicaErrores(info);
    auto a = unidad({-1, "A", 1, "Unit A", 1, "", "128", 2, "J1708", 0, "X", "", 1});
    a->setModelo(10103);
    preparar({a});
    auto aceite = falta(7, "100", "3", "Oil", 1, 1);
    listas = {lista({aceite})};
    motor->estados = {1};
    frame->RoundButton_LecturaErroresClick();
    clic(2);
    ASSERT_EQ(frame->errorActual(), aceite);
    EXPECT_TRUE(frame->tieneSintomatologia());
    EXPECT_EQ(frame->tipoAyudaError(), 2);

    // The help of the fault and its additional information open their screens.
    frame->mostrarAyudaError();
    EXPECT_EQ(v->getFrameActual(), AYUDAERROR);
    frame->mostrarInfoAdicional();
    EXPECT_EQ(v->getFrameActual(), INFOERROROVERVIEW);

    // Kinds other than 1 and 2 do nothing.
    frame->SintomatologiaTroubleShooting(3);
    EXPECT_EQ(v->getFrameActual(), INFOERROROVERVIEW);
    // The symptom steps are read for the selected trade name's model; without steps the jump falls back
    // to the window's fault tabs.
    info->llamadas.clear();
    frame->SintomatologiaTroubleShooting(1);
    EXPECT_EQ(info->llamadas, QStringList{"obtenerPasosSintomatologia(5701, 10103, true)"});
    EXPECT_EQ(gestionSeleccion()->getModuloInfoSel(), QStringLiteral("GC"));
    establecerInformacionTecnicaErrores(nullptr);
}

TEST_F(LecturaIdentificacion, InDemoStatusASystemWithoutDemoFaultsMarksHelpWhenItHasMainComponents)
{
    auto info = std::make_shared<test::InformacionTecnicaErroresGrabador>();
    establecerInformacionTecnicaErrores(info);
    auto a = unidad({-1, "A", 1, "Unit A", 1, "", "128", 2, "J1708", 0, "X", "", 1});
    a->setModelo(10103);
    preparar({a});
    QList<int32_t> preguntados;
    bool sinErroresDemo = true;
    frame->motor().demoSinErroresAsignados = [&](int32_t id) {
        preguntados << id;
        return sinErroresDemo;
    };
    const auto marca = [&](bool conComponentes) {
        info->principales = std::make_shared<TLista>();
        if (conComponentes)
            info->principales->setElemento(std::make_shared<TComponente>(8801, "X1", "Plug"));
        listas = {lista({falta(7, "100", "3", "Oil", 1, 1)})};
        lecturas = 0;
        motor->estados = {1};
        frame->RoundButton_LecturaErroresClick();
        const auto fila = frame->grid()->getObjeto(2);
        return fila ? fila->getValor(4) : QStringLiteral("no row");
    };
    EXPECT_EQ(marca(true), QStringLiteral("1"));
    EXPECT_EQ(preguntados, QList<int32_t>{999});
    EXPECT_EQ(marca(false), QStringLiteral("0"));
    sinErroresDemo = false;
    EXPECT_EQ(marca(true), QStringLiteral("0"));
    establecerInformacionTecnicaErrores(nullptr);
}

TEST_F(LecturaIdentificacion, TheProgressBarStandsAtEachUnitsShareAndRunsToItsEndOnEveryRun)
{
    // Three units: a third of the bar each. A unit's reading starts with the bar at (n - 1) thirds and
    // runs it to n thirds less 1; the erase run after the reading starts again from 0, not from where
    // the reading left the bar.
    auto a = unidad({-1, "A", 1, "Unit A", 1, "", "128", 2, "J1708", 0, "X", "", 1});
    auto b = unidad({-2, "B", 1, "Unit B", 1, "", "129", 2, "J1708", 0, "X", "", 2});
    auto c = unidad({-3, "C", 1, "Unit C", 1, "", "130", 2, "J1708", 0, "X", "", 3});
    preparar({a, b, c});
    motor->estados = {1};
    auto* barra = frame->findChild<TAdvSmoothProgressBar*>("AdvSmoothProgressBar1");
    ASSERT_NE(barra, nullptr);
    // The values the bar is put at without animating (a change above one animation step), and where its
    // animation ends while each unit is read.
    QStringList saltos, finales;
    double anterior = barra->posicionMostrada();
    barra->OnPositionChanged = [&](QObject*, double v) {
        if (std::abs(v - anterior) > 100 * TAdvSmoothProgressBar::kPasoAnimacion + 1e-9)
            saltos << QString::number(v, 'f', 2);
        anterior = v;
    };
    const auto leer = frame->motor().realizarDiagnosisOverview;
    mostrar();
    frame->motor().realizarDiagnosisOverview = [&](TAccionPtr& x) {
        while (barra->animando())
            barra->pasoAnimacion();
        finales << QString::number(barra->posicionMostrada(), 'f', 2);
        // The wait panel while the second unit is read, its bar run to two thirds.
        if (finales.size() == 2 && saltos.size() == 1) {
            QApplication::processEvents();
            EXPECT_TRUE(v->formulario().grab().save(carpetaPantallas() + "IDENTIFICACIONAUTOMATICA-Panel_Espera-progress.png"));
        }
        return leer(x);
    };
    frame->RoundButton_LecturaErroresClick();
    EXPECT_EQ(saltos.join(" ").toStdString(), "33.33 66.67");
    EXPECT_EQ(finales.join(" ").toStdString(), "32.33 65.67 99.00");
    EXPECT_EQ(barra->texto().toStdString(), "99%");

    saltos.clear();
    finales.clear();
    frame->realizarBorradoErrores();
    EXPECT_EQ(saltos.join(" ").toStdString(), "0.00 33.33 66.67");
    EXPECT_EQ(finales.join(" ").toStdString(), "32.33 65.67 99.00");
}
