// The basic live data screen on the control as a host starts it (the demo installation, the demo truck
// H700 opened, the control's own engine facade): the engine's deliveries as it makes them (the available
// measurements, the page's values), the paging through the window's page controls, the host text, the
// error rules and the ends without measurements; connected to korvex-vci-sim, the screen started again while
// connected and after the engine dropped the connection.
#include "screens/overview/frames/basiclivedata/Frame_BasicLiveData.h"

#include "screens/overview/displaylib/Unit_PanelInstrumentosVirtuales.h"

#include "catalogue/queries/Unit_TipoAccion.h"
#include "controls/buttons/Unit_ImageButton.h"
#include "communication/wait/GestionEspera.h"
#include "engine/facade/Unit_FDiagDATA_COM.h"
#include "foundation/types/Accion.h"
#include "foundation/types/Arbol.h"
#include "foundation/types/Nodo.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "mainwindow/form/VentanaPrincipal.h"

#include "common/ControlHost.h"
#include "foundation/utils/MessagePump.h"
#include "foundation/utils/Unit_Utils.h"
#include "common/InstalacionPrueba.h"
#include "common/SimuladorVCI.h"
#include "common/TestSupport.h"
#include "screens_overview/CamionDemo.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::com;

namespace {

TMedidaDataComPtr medida(int32_t id, const QString& nombre, const QString& valor, int32_t orden)
{
    auto m = std::make_shared<TMedidaDataCom>(nullptr);
    m->setId(id);
    m->setNombre(nombre);
    m->setValor(valor);
    m->setOrdenVisualizacion(orden);
    m->setIdRepresentacion(0);
    return m;
}

// An action tree whose root holds `grupo` with one action of treatment `tratamiento`.
TArbolPtr arbol(int32_t grupo, int32_t tratamiento)
{
    auto a = std::make_shared<TArbol>();
    auto g = std::make_shared<TNodo>(std::make_shared<TTipoAccion>(grupo, QStringLiteral("Measurements")));
    auto accion = std::make_shared<TAccion>(1308, QStringLiteral("Basic live data"));
    accion->setIdTratamiento(tratamiento);
    accion->setIdSistemaAccion(4242);
    g->addChild(std::make_shared<TNodo>(accion));
    a->getRoot()->addChild(g);
    return a;
}

class BasicLiveData : public ::testing::Test {
protected:
    void SetUp() override
    {
        v = test::abrirCamionDemo(control, carpeta.path(), instalacion());
        ASSERT_NE(v, nullptr);
        frame = dynamic_cast<TFrame_BasicLiveData*>(v->frameDe(fBasicLiveData));
        ASSERT_NE(frame, nullptr);
        frame->resize(784, 430);
    }
    void TearDown() override
    {
        control.reset();
        qunsetenv("XDG_RUNTIME_DIR");
    }

    // The engine's read of the available measurements: `n` with values, and one the vehicle does not
    // deliver; then the first page's values.
    void disponibles(int n)
    {
        auto l = std::make_shared<TLista>();
        for (int i = 1; i <= n; ++i)
            l->setElemento(medida(i, QStringLiteral("Value %1").arg(i), QString::number(i * 10), i));
        l->setElemento(medida(99, QStringLiteral("Not delivered"), QStringLiteral("---"), 0));
        frame->consultarValoresMedidasDisponiblesRP1210_DATA_COM(l);
        entregar();
    }
    // The engine's polling of the page shown.
    void entregar()
    {
        auto pagina = std::make_shared<TLista>();
        const TListaPtr& todas = frame->getListaMedidas();
        for (int32_t i = frame->getPosicion(); todas && i < todas->numElementos() && pagina->numElementos() < 6; ++i)
            pagina->setElemento(todas->getElemento(i));
        frame->consultarValores_DATA_COM(pagina);
    }
    QStringList nombres() const
    {
        QStringList r;
        for (TPanel_InstrumentosVirtuales* p : frame->instrumentos())
            r << p->getNombre();
        return r;
    }
    QString texto(const char* nombre) const
    {
        QWidget* w = v->componente(QLatin1String(nombre));
        if (auto* l = qobject_cast<QLabel*>(w))
            return l->text();
        if (auto* e = qobject_cast<QLineEdit*>(w))
            return e->text();
        return {};
    }

    // Answers every message panel the window opens (its wait is modal) and records its text.
    void responderPaneles()
    {
        auto* t = new QTimer(frame);
        QObject::connect(t, &QTimer::timeout, frame, [this] {
            if (!v->componenteVisible(QStringLiteral("Panel_Mensaje")))
                return;
            mensajes << texto("Label_Mensaje");
            if (auto* b = qobject_cast<Unit_ImageButton::TImageButton*>(v->componente(QStringLiteral("RoundButton_AceptarMsj"))))
                b->OnClick(b);
        });
        t->start(5);
    }

    // The installation the control starts on: the demo's own.
    virtual QString instalacion() { return demo.path(); }

    QStringList mensajes;
    QTemporaryDir carpeta;
    test::InstalacionDemo demo;
    IControlLikePtr control;
    TVentanaPrincipal* v = nullptr;
    TFrame_BasicLiveData* frame = nullptr;
};

TEST_F(BasicLiveData, ThirteenMeasurementsPageBySixAndTheEditPicksAPage)
{
    disponibles(13);
    EXPECT_EQ(frame->getListaMedidas()->numElementos(), 13);
    EXPECT_EQ(frame->getTotalPag(), 3);
    EXPECT_EQ(nombres(), QStringList({"VALUE 1", "VALUE 2", "VALUE 3", "VALUE 4", "VALUE 5", "VALUE 6"}));
    EXPECT_EQ(texto("Label_NumPaginas"), QStringLiteral("/3"));
    EXPECT_EQ(texto("Edit_PagActual"), QStringLiteral("1"));
    EXPECT_TRUE(v->componenteVisible(QStringLiteral("Panel_BotonesAutomaticos")));
    EXPECT_FALSE(v->componenteHabilitado(QStringLiteral("RoundButton_PrevAutomatico")));
    EXPECT_TRUE(v->componenteHabilitado(QStringLiteral("RoundButton_NextAutomatico")));

    // Previous on page 1 asks page 1 again.
    frame->anteriorAutomatico();
    entregar();
    EXPECT_EQ(frame->getPosicion(), 0);
    EXPECT_EQ(nombres().size(), 6);

    frame->siguientesAutomatico();
    entregar();
    frame->siguientesAutomatico();
    entregar();
    EXPECT_EQ(nombres(), QStringList({"VALUE 13"}));
    EXPECT_EQ(texto("Edit_PagActual"), QStringLiteral("3"));
    EXPECT_TRUE(v->componenteHabilitado(QStringLiteral("RoundButton_PrevAutomatico")));
    EXPECT_FALSE(v->componenteHabilitado(QStringLiteral("RoundButton_NextAutomatico")));
    // Next on the last page asks it again.
    frame->siguientesAutomatico();
    entregar();
    EXPECT_EQ(frame->getPosicion(), 12);

    // The page edit: 0 and 4 do nothing, 2 shows measurements 7 to 12.
    for (int pagina : {0, 4}) {
        frame->siguienteAutomatico(pagina);
        EXPECT_EQ(frame->getPosicion(), 12) << pagina;
    }
    frame->siguienteAutomatico(2);
    entregar();
    EXPECT_EQ(nombres(), QStringList({"VALUE 7", "VALUE 8", "VALUE 9", "VALUE 10", "VALUE 11", "VALUE 12"}));
    const QString dir = QDir(test::binDir() + "/..").absolutePath() + "/screens/";
    QDir().mkpath(dir);
    frame->show();
    EXPECT_TRUE(frame->grab().save(dir + "BASICLIVEDATA-page2.png", "PNG"));
}

TEST_F(BasicLiveData, SixMeasurementsHideThePagingAndTheHostTextEscapesOnlyTheValue)
{
    auto l = std::make_shared<TLista>();
    l->setElemento(medida(1, QStringLiteral("Oil <t>&"), QStringLiteral(" 7 < 9 & 3 "), 2));
    l->setElemento(medida(2, QStringLiteral("Speed"), QString(), 1));
    frame->consultarValoresMedidasDisponiblesRP1210_DATA_COM(l);
    entregar();
    EXPECT_EQ(frame->getTotalPag(), 1);
    EXPECT_FALSE(v->componenteVisible(QStringLiteral("Panel_BotonesAutomaticos")));
    EXPECT_FALSE(v->componenteVisible(QStringLiteral("Edit_PagActual")));
    // An empty value is shown; the display order puts Speed first.
    ASSERT_EQ(nombres().size(), 2);
    // Only the value is escaped and trimmed; an empty value stays empty; no minimum or maximum seen yet.
    EXPECT_EQ(frame->obtenerValores().toStdString(), "SPEED@@@|OIL <T>&@7 &lt; 9 &amp; 3@@");

    // Exactly six: one page, no paging.
    auto seis = std::make_shared<TLista>();
    for (int i = 1; i <= 6; ++i)
        seis->setElemento(medida(i, QStringLiteral("V%1").arg(i), QStringLiteral("1"), i));
    frame->consultarValoresMedidasDisponiblesRP1210_DATA_COM(seis);
    EXPECT_EQ(frame->getTotalPag(), 1);
}

TEST_F(BasicLiveData, ErrorsEndItExceptTheIgnoredOnes)
{
    disponibles(13);
    ASSERT_EQ(nombres().size(), 6);
    for (int e : {17, 18, 118})
        frame->mostrarError_DATA_COM(e);
    EXPECT_EQ(nombres().size(), 6);
    frame->mostrarErrorVCI_DATA_COM(18);
    EXPECT_EQ(nombres().size(), 6);
    // Error 17 through the VCI's route ends basic live data.
    frame->mostrarErrorVCI_DATA_COM(17);
    EXPECT_EQ(frame->getStatus(), sbInicial);
    EXPECT_TRUE(nombres().isEmpty());
    EXPECT_EQ(frame->obtenerValores(), QString());
    EXPECT_FALSE(v->componenteVisible(QStringLiteral("Panel_BotonesAutomaticos")));
}

TEST_F(BasicLiveData, AnErrorShowsTheMessageOnlyOnItsOwnScreensAndTheHelp)
{
    responderPaneles();
    const QString aviso = QStringLiteral("The communication with the interface failed. Please try again.");
    struct Caso {
        TFrameActual pantalla;
        bool vci;
        bool mensaje;
    } casos[] = {
        {BASICLIVEDATA, true, true},  {AYUDAACCION, true, true}, {VININFO, true, false}, {SELECCION, true, false},
        {BASICLIVEDATA, false, true}, {AYUDAACCION, false, true}, {VININFO, false, true}, {SELECCION, false, false},
    };
    for (const Caso& c : casos) {
        disponibles(7);
        ASSERT_EQ(nombres().size(), 6);
        mensajes.clear();
        v->frame_Actual = c.pantalla;
        if (c.vci)
            frame->mostrarErrorVCI_DATA_COM(7);
        else
            frame->mostrarError_DATA_COM(7);
        v->frame_Actual = SELECCION;
        EXPECT_EQ(frame->getStatus(), sbInicial);
        EXPECT_TRUE(nombres().isEmpty());
        EXPECT_EQ(mensajes, c.mensaje ? QStringList({aviso}) : QStringList()) << int(c.pantalla) << " " << c.vci;
    }
}

// The demo installation without its basic-live-data trade name.
class BasicLiveDataSinDenominacion : public BasicLiveData {
protected:
    QString instalacion() override
    {
        mkinstall::TOpcionesInstalacion o;
        o.carpetaDatos = test::sourceDir() + "/data";
        o.destino = otra.path() + "inst/";
        o.contenidoAdicional["x1Korvex1"] << "DELETE FROM TDB46 WHERE FLD01 = 13750;";
        korvex::test::construirInstalacionCompartida(o);
        return o.destino;
    }
    test::TempFolder otra;
};

TEST_F(BasicLiveDataSinDenominacion, AReferenceDatabaseWithoutItsTradeNameEndsWithTheMessage)
{
    responderPaneles();
    frame->visualizarBasicLiveData();
    EXPECT_EQ(frame->getStatus(), sbInicial);
    EXPECT_EQ(mensajes, QStringList({"The vehicle delivers no basic live data."}));
    const comunicacion::TGestionEsperaPtr espera = comunicacion::esperaComunicacion();
    EXPECT_FALSE(espera && espera->mostrandoEspera());
    EXPECT_TRUE(frame->instrumentos().empty());
}

TEST_F(BasicLiveData, WithoutItsLiveValueActionOrMeasurementsItEndsWithTheMessageAndNoOpenWait)
{
    responderPaneles();
    // An action tree without a group 3 action of treatment 6.
    for (const TArbolPtr& a : {arbol(3, 5), arbol(2, 6), std::make_shared<TArbol>()}) {
        frame->mostrarArbolAcciones(a);
        EXPECT_EQ(frame->getStatus(), sbInicial);
        EXPECT_EQ(frame->idSistemaAccion(), -1);
        const comunicacion::TGestionEsperaPtr espera = comunicacion::esperaComunicacion();
        EXPECT_FALSE(espera && espera->mostrandoEspera());
        EXPECT_FALSE(v->componenteVisible(QStringLiteral("Panel_Espera")));
    }
    // An empty measurement list, and one of "---" only, end it the same way.
    frame->mostrarMedidasDATA_COM(std::make_shared<TLista>());
    EXPECT_EQ(frame->getStatus(), sbInicial);
    EXPECT_EQ(mensajes.size(), 4);
    auto nada = std::make_shared<TLista>();
    nada->setElemento(medida(1, QStringLiteral("X"), QStringLiteral("---"), 1));
    frame->consultarValoresMedidasDisponiblesRP1210_DATA_COM(nada);
    EXPECT_EQ(frame->getTotalPag(), 0);
    EXPECT_TRUE(nombres().isEmpty());
    EXPECT_EQ(mensajes.size(), 5);
    EXPECT_EQ(mensajes.last(), QStringLiteral("The vehicle delivers no basic live data."));
}


// Connected through the control's own engine to korvex-vci-sim with the demo truck's basic live data
// (the scenario of the basic-live-data walk: twelve of its thirteen measurements delivered).
class BasicLiveDataConectada : public BasicLiveData {
protected:
    void SetUp() override
    {
        BasicLiveData::SetUp();
        ASSERT_NE(frame, nullptr);
        QFile f(test::sourceDir() + "/tests/walks/scenarios/overview_10_basic_live_data.json");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        TConfiguracion::instancia()->setPuerto("COM1");
        sim = std::make_unique<test::SimuladorVCI>(demo.path(), f.readAll());
    }
    void TearDown() override
    {
        if (TFDiagDATA_COM* motor = TFDiagDATA_COM::instancia())
            motor->PararMedidas(std::shared_ptr<ICV_DATA_COM>(std::shared_ptr<void>(), frame));
        sim.reset();
        BasicLiveData::TearDown();
    }
    // The frames of one kind the simulator received: "SYSCONN", "GET" ...
    int recibidas(const QByteArray& verbo) const
    {
        int n = 0;
        for (const QByteArray& l : sim->log().split('\n'))
            if (l.startsWith("RX ") && QByteArray::fromHex(l.mid(3)).startsWith("\x01" + verbo + "|"))
                ++n;
        return n;
    }
    bool paginaMostrada(int32_t posicion)
    {
        // The engine's poll runs on the event loop: the wait pumps it.
        return MessagePump::esperarHasta(
            [&] { return frame->getPosicion() == posicion && frame->instrumentos().size() == 6; }, 20000);
    }
    std::unique_ptr<test::SimuladorVCI> sim;
};

TEST_F(BasicLiveDataConectada, StartedAgainWhileConnectedOnlyTheCounterIsRenewedAfterADropItConnectsAgain)
{
    responderPaneles();
    frame->visualizarBasicLiveData();
    ASSERT_TRUE(paginaMostrada(0)) << int(frame->getStatus()) << " " << mensajes.join("; ").toStdString();
    ASSERT_TRUE(frame->BLDEnProceso());
    frame->siguientesAutomatico();
    ASSERT_TRUE(paginaMostrada(6));
    ASSERT_EQ(recibidas("SYSCONN"), 1);

    // The button (or Back to the screen) again: connected, only the page counter; after the engine
    // dropped the connection, a new connection and the first page.
    struct Caso {
        const char* nombre;
        bool caida;
        int conexiones;
        int32_t posicion;
        const char* pagina;
    } casos[] = {{"connected", false, 1, 6, "2"}, {"dropped", true, 2, 0, "1"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::vector<TPanel_InstrumentosVirtuales*> antes = frame->instrumentos();
        const int lecturas = recibidas("GET");
        if (c.caida) {
            TFDiagDATA_COM::instancia()->desconectarSistema(
                std::shared_ptr<IAcciones_DATA_COM>(std::shared_ptr<void>(), frame), true, true);
            ASSERT_FALSE(TFDiagDATA_COM::consultarVariableConectado());
        }
        v->setComponenteVisible(QStringLiteral("Edit_PagActual"), false);
        frame->visualizarBasicLiveData();
        if (!c.caida) {
            EXPECT_EQ(frame->instrumentos(), antes);
            EXPECT_EQ(recibidas("GET"), lecturas);
            EXPECT_FALSE(v->componenteVisible(QStringLiteral("Panel_Espera")));
        } else {
            ASSERT_TRUE(paginaMostrada(0));
            EXPECT_GT(recibidas("GET"), lecturas);
        }
        EXPECT_EQ(recibidas("SYSCONN"), c.conexiones);
        EXPECT_EQ(frame->getPosicion(), c.posicion);
        EXPECT_TRUE(v->componenteVisible(QStringLiteral("Edit_PagActual")));
        EXPECT_EQ(texto("Edit_PagActual"), QLatin1String(c.pagina));
        EXPECT_EQ(texto("Label_NumPaginas"), QStringLiteral("/2"));
        EXPECT_TRUE(frame->BLDEnProceso());
        EXPECT_TRUE(mensajes.isEmpty()) << mensajes.join("; ").toStdString();
    }
}

} // namespace
