// The connection instructions on a started control: the demo truck's engine control reached from the
// system choice with Continue, its pages (one per location picture, the cab socket first), what each page
// and the bar's connector and multi-pin buttons store in the selection, the page buttons and labels, the
// information button's hint time, and connection texts and picture names that stored data makes up.
#include "screens/overview/sockets/Frame_Sockets.h"
#include "screens/selection/system/Frame_SeleccionSistema.h"

#include "mainwindow/form/VentanaPrincipal.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "controls/buttons/Unit_ImageButton.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "foundation/types/Conector.h"
#include "foundation/types/ConexionDirecta.h"
#include "foundation/types/DenominacionComercial.h"
#include "foundation/types/Multipuntas.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "platform/forms/FormasVcl.h"
#include "platform/widgets/Image32.h"

#include "common/ControlHost.h"
#include "common/InstalacionPrueba.h"
#include "common/TestSupport.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolTip>

#include <gtest/gtest.h>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '{' << l.join(", ").toStdString() << '}'; }
QT_END_NAMESPACE

using namespace korvex;
using namespace korvex::com;
using korvex::Unit_ImageButton::TImageButton;

namespace {

class Sockets : public ::testing::Test {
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
        frame = dynamic_cast<TFrame_Sockets*>(v->frameDe(fSockets));
        ASSERT_NE(frame, nullptr);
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
    // The demo truck's engine control chosen on the system choice, then Continue.
    void alaConexion(const QString& denominacion = QStringLiteral("Engine control"))
    {
        ASSERT_EQ(llamada("openKorvexTruck", {Variant::i4(-1), Variant::i4(10103), Variant::i4(4)}),
                  Variant::ui1(1));
        ASSERT_EQ(v->frame_Actual, SELECCION);
        auto* sel = dynamic_cast<TFrame_SeleccionSistema*>(v->frameDe(fSeleccionSistema));
        ASSERT_NE(sel, nullptr);
        TListGridSimple* g = sel->gridSistemas();
        int32_t fila = -1;
        for (int32_t i = 0; i < g->countObjetos(); ++i)
            if (g->getObjeto(g->FixedRows() + i)->getValor(0) == denominacion)
                fila = i;
        ASSERT_GE(fila, 0);
        g->setItemIndex(fila);
        sel->ListGridSimple_SistemaClick();
        ASSERT_TRUE(v->componenteHabilitado("RoundButton_Continue"));
        ASSERT_TRUE(TVentanaPrincipal::seleccionActual().DenComercialSel);
        ASSERT_TRUE(TVentanaPrincipal::seleccionActual().Conexiones);
        v->pulsarBoton(TBotonVentana::RoundButton_Continue);
        ASSERT_EQ(v->frame_Actual, CONEXIONES);
    }
    QWidget* w(const char* nombre) const { return frame->componente(QLatin1String(nombre)); }
    bool visible(const char* nombre) const { return forms::visiblePropio(w(nombre)); }
    QString texto(const char* nombre) const { return qobject_cast<QLabel*>(w(nombre))->text(); }
    platform::TImage32* image(const char* nombre) const { return qobject_cast<platform::TImage32*>(w(nombre)); }
    static QString param()
    {
        const TSeleccion s = TVentanaPrincipal::seleccionActual();
        return s.paramConexion ? s.paramConexion->join('|') : QString("<none>");
    }
    static bool esMP() { return TVentanaPrincipal::seleccionActual().esMP; }
    // The page's connection id, connector id and location picture.
    QString pagina() const
    {
        const TConexionPtr c = frame->conexionSel();
        if (!c)
            return "none";
        const TConectorPtr k = c->getConexionDirecta() ? c->getConexionDirecta()->getConector() : nullptr;
        return QString("%1/%2/%3").arg(c->getId()).arg(k ? k->getId() : 0)
            .arg(c->getImgUbicacion() ? c->getImgUbicacion()->getNombre() : "-");
    }
    QList<int> tamanos() const
    {
        QList<int> r;
        for (QLabel* l : frame->etiquetasEstado())
            r << l->font().pixelSize();
        return r;
    }

    test::TempFolder carpeta;
    test::InstalacionDemo demo;
    IControlLikePtr control;
    TVentanaPrincipal* v = nullptr;
    TFrame_Sockets* frame = nullptr;
};

} // namespace

TEST_F(Sockets, OnePagePerLocationPictureWithTheCabSocketFirstAndThePageControls)
{
    alaConexion();
    // Connection 1 has two location pictures, 7202 three; 7201 goes through connector 122, so it leads.
    QStringList paginas;
    for (int32_t i = 0; i < frame->numeroPaginas(); ++i) {
        paginas << pagina();
        frame->RoundButton_NextClick();
    }
    EXPECT_EQ(paginas.join(" ").toStdString(), (QStringList{"7201/122/-", "1/1/connections\\location_dash.png",
                                    "1/1/connections\\location_frame.png", "7202/2/connections\\location_cab.png",
                                    "7202/2/connections\\location_step.png",
                                    "7202/2/connections\\location_rear.png"}).join(" ").toStdString());
    // After the last page Next wraps round to the first; Prev from the first goes to the last.
    EXPECT_EQ(frame->index(), 0);
    EXPECT_EQ(texto("Label_Descripcion"), "Choose the connection and plug the VCI in:");
    for (const char* c : {"RoundPanel_EstadoActual", "RoundButton_Prev", "RoundButton_Next"})
        EXPECT_TRUE(visible(c)) << c;
    QStringList numeros;
    for (QLabel* l : frame->etiquetasEstado())
        numeros << l->objectName() + "=" + l->text();
    EXPECT_EQ(numeros, (QStringList{"Label0=1", "Label1=2", "Label2=3", "Label3=4", "Label4=5", "Label5=6"}));
    EXPECT_EQ(tamanos(), (QList<int>{20, 11, 11, 11, 11, 11}));
    EXPECT_FALSE(w("RoundButton_Prev")->isEnabled());
    EXPECT_TRUE(w("RoundButton_Next")->isEnabled());
    EXPECT_EQ(qobject_cast<TImageButton*>(w("RoundButton_Next"))->FunctionCaption(), "F6");
    frame->RoundButton_PrevClick();
    EXPECT_EQ(frame->index(), 5);
    EXPECT_EQ(tamanos(), (QList<int>{11, 11, 11, 11, 11, 20}));
    EXPECT_TRUE(w("RoundButton_Prev")->isEnabled());
    EXPECT_FALSE(w("RoundButton_Next")->isEnabled());

    // The three pages of one connection: the same instructions and the same selection values.
    QStringList vistas;
    for (int32_t i : {3, 4, 5}) {
        while (frame->index() != i)
            frame->RoundButton_NextClick();
        vistas << frame->informacion()->toPlainText() + "|" + param() + "|" + (esMP() ? "MP" : "directo") + "|" +
                      w("RoundButton_Info")->toolTip();
        EXPECT_FALSE(image("Image32_Imagen")->Empty()) << i;
    }
    EXPECT_EQ(vistas[0], "9-pin round socket\n\nThe multi-pin cable can be used as well.|1C|directo|"
                         "Open the left side cover of the cab. Plug the VCI cable into the socket and switch the "
                         "ignition on. ");
    EXPECT_EQ(vistas[1], vistas[0]);
    EXPECT_EQ(vistas[2], vistas[0]);
    // The pin-out and connector pictures are fitted to their 284 x 213 controls.
    EXPECT_EQ(image("Image32_ConectorDirecto")->rectanguloDibujo(), QRect(35, 0, 213, 213));
    EXPECT_EQ(image("Image32_ConectorDirecto")->Bitmap().Resampler(),
              graphics32::TResampler::lanczos(graphics32::TKernelMode::kmTableNearest, 16));
}

TEST_F(Sockets, WhatEachViewStoresInTheSelection)
{
    alaConexion();
    // The cab socket's direct connection has an empty multiplexer code: no cable, no parameter; the scan
    // text keeps the connection's own code.
    ASSERT_EQ(frame->index(), 0);
    EXPECT_FALSE(esMP());
    EXPECT_EQ(param(), "");
    EXPECT_EQ(v->getParamMultiplxSystemScan(), "0D\r\n");
    EXPECT_EQ(frame->informacion()->toPlainText(), "6-pin cab socket");
    // The bar offers only the connector here.
    EXPECT_TRUE(v->componenteVisible("RoundButton_Connector"));
    EXPECT_TRUE(v->componenteHabilitado("RoundButton_Connector"));
    EXPECT_FALSE(v->componenteHabilitado("RoundButton_MultiPin"));
    EXPECT_FALSE(visible("Image32_Imagen"));
    EXPECT_EQ(texto("Label_NoImagen"), "No picture of the socket location is available.\r\n"
                                       "Use the pin-out and the instructions.");

    // A connection with both kinds: the multi-pin button shows the adapter's detail with the location tab
    // disabled and stores the cable with the connection's own code; the connector button goes back.
    frame->RoundButton_PrevClick();
    ASSERT_EQ(pagina(), "7202/2/connections\\location_rear.png");
    EXPECT_TRUE(v->componenteHabilitado("RoundButton_MultiPin"));
    v->pulsarBoton(TBotonVentana::RoundButton_MultiPin);
    EXPECT_TRUE(esMP());
    EXPECT_EQ(param(), "0C");
    EXPECT_TRUE(visible("RoundButton_UniAdapter"));
    EXPECT_TRUE(visible("RoundButton_Connector"));
    EXPECT_FALSE(w("RoundButton_Connector")->isEnabled());
    EXPECT_TRUE(qobject_cast<TImageButton*>(w("RoundButton_UniAdapter"))->Down());
    EXPECT_TRUE(visible("Image32_InfoConector"));
    EXPECT_EQ(image("Image32_InfoConector")->Bitmap().imagen().size(),
              TFrame_Sockets::leerImagen(QStringLiteral("connections\\detail_cable.png")).size());
    EXPECT_EQ(frame->informacion()->toPlainText(),
              "Plug the universal cable into the 9-pin socket behind the cab and turn the ignition on.");
    EXPECT_FALSE(visible("RoundButton_Info"));
    v->pulsarBoton(TBotonVentana::RoundButton_Connector);
    EXPECT_FALSE(esMP());
    EXPECT_EQ(param(), "1C");
    EXPECT_FALSE(visible("Image32_InfoConector"));
}

TEST_F(Sockets, OnePageNoPageAndMadeUpTextsAndPictureNames)
{
    TGestionSeleccion* gs = gestionSeleccion();
    ASSERT_NE(gs, nullptr);
    const QString largo(300, QChar('x'));
    struct Caso {
        const char* nombre;
        int paginas;
    };
    // Connections that stored data could hold: one with made-up texts and a picture name that leaves the
    // installation, and none at all.
    auto una = [largo] {
        auto c = std::make_shared<TConexion>(9001);
        c->setCodMux("0E");
        c->setImgPin_out(std::make_shared<TImagen>("../x.png", ""));
        auto d = std::make_shared<TConexionDirecta>(9001);
        auto k = std::make_shared<TConector>(9001, "A & B <b>bold</b> " + largo);
        k->setImagen(std::make_shared<TImagen>("/etc/passwd", ""));
        d->setConector(k);
        d->setCodMux("2E");
        d->setInstrucciones("<b>Turn</b> & plug");
        c->setConexionDirecta(d);
        auto l = std::make_shared<TLista>();
        l->setElemento(c);
        return l;
    };
    gs->fuentes().conexionesDenComercial = [una](int32_t) { return una(); };
    alaConexion();
    EXPECT_EQ(frame->numeroPaginas(), 1);
    EXPECT_EQ(texto("Label_Descripcion"), "Plug the VCI into this socket:");
    for (const char* c : {"RoundPanel_EstadoActual", "RoundButton_Prev", "RoundButton_Next"})
        EXPECT_FALSE(visible(c)) << c;
    EXPECT_TRUE(frame->etiquetasEstado().empty());
    EXPECT_TRUE(v->componenteHabilitado("Panel_Buttons"));
    EXPECT_EQ(param(), "2E");
    // Texts show as they stand; pictures outside the installation read as no picture.
    EXPECT_EQ(frame->informacion()->toPlainText(), "A & B <b>bold</b> " + largo);
    EXPECT_EQ(w("RoundButton_Info")->toolTip(), "<b>Turn</b> & plug");
    EXPECT_TRUE(TFrame_Sockets::leerImagen(QStringLiteral("../x.png")).isNull());
    EXPECT_TRUE(TFrame_Sockets::leerImagen(QStringLiteral("..\\Files\\connections\\detail_cable.png")).isNull());
    EXPECT_TRUE(TFrame_Sockets::leerImagen(QStringLiteral("/etc/passwd")).isNull());
    EXPECT_FALSE(TFrame_Sockets::leerImagen(QStringLiteral("connections/detail_cable.png")).isNull());
    EXPECT_TRUE(image("Image32_PinOut")->Empty());
    EXPECT_EQ(texto("Label_NoPinOut"), "No picture available");
    EXPECT_EQ(texto("Label_NoConectorDirecto"), "No picture available");

    // No connection: nothing shown or stored, no page controls, -1; no system-overview page either.
    gs->fuentes().conexionesDenComercial = [](int32_t) { return std::make_shared<TLista>(); };
    gs->seleccionarSistema(TVentanaPrincipal::seleccionActual().SistemaSel, false);
    gs->seleccionarConexion("77");
    EXPECT_EQ(frame->cargarFrame(false), -1);
    EXPECT_EQ(frame->numeroPaginas(), 0);
    EXPECT_EQ(param(), "77");
    EXPECT_FALSE(frame->conexionSel());
    for (const char* c : {"RoundPanel_EstadoActual", "RoundButton_Prev", "RoundButton_Next"})
        EXPECT_FALSE(visible(c)) << c;
    EXPECT_EQ(frame->getIdConectorSystemOverview(), -1);
    frame->RoundButton_NextClick();
    EXPECT_EQ(frame->index(), 0);
}

TEST_F(Sockets, TheInformationHintStaysLongWhileThePointerIsOverIt)
{
    alaConexion();
    QWidget* info = w("RoundButton_Info");
    const int antes = info->toolTipDuration();
    QEvent entrar(QEvent::Enter);
    QApplication::sendEvent(info, &entrar);
    EXPECT_EQ(info->toolTipDuration(), TFrame_Sockets::kTiempoHintInfo);
    frame->RoundButton_InfoMouseMove();
    EXPECT_EQ(info->toolTipDuration(), TFrame_Sockets::kTiempoHintInfo);
    QEvent salir(QEvent::Leave);
    QApplication::sendEvent(info, &salir);
    EXPECT_EQ(info->toolTipDuration(), antes);
}

TEST_F(Sockets, TheOverviewsConnectionHandsItsConnectorToTheWindow)
{
    // The Ridge L4 has no system-scan trade name: the system choice offers System overview, which opens
    // the connection instructions of the ticked types; the connector of the page shown is what the
    // window hands the overview run.
    ASSERT_EQ(llamada("openKorvexTruck", {Variant::i4(-1), Variant::i4(10105), Variant::i4(0)}), Variant::ui1(1));
    ASSERT_EQ(v->frame_Actual, SELECCION);
    ASSERT_TRUE(v->componenteHabilitado("RoundButton_SystemOverview"));
    v->pulsarBoton(TBotonVentana::RoundButton_SystemOverview);
    ASSERT_EQ(v->frame_Actual, CONEXIONESSYSTEMOVERVIEW);
    const auto* conector = v->frameComo<IFrame_SocketsSystemOverviewFlujo>(fSockets);
    ASSERT_NE(conector, nullptr);
    EXPECT_EQ(conector->getIdConectorSystemOverview(), 1);
    EXPECT_EQ(frame->getIdConectorSystemOverview(), 1);
}

TEST_F(Sockets, LongConnectorNamesAndInstructionsWrapAndShowAsTheyStand)
{
    TGestionSeleccion* gs = gestionSeleccion();
    ASSERT_NE(gs, nullptr);
    // 300 characters each: a name with no blank to break at, instructions of words with markup signs.
    const QString nombre = "A&<b>" + QString(295, QChar('x'));
    QString instrucciones;
    while (instrucciones.size() < 300)
        instrucciones += "Plug <b>the</b> cable & turn ";
    instrucciones.truncate(300);
    gs->fuentes().conexionesDenComercial = [nombre, instrucciones](int32_t) {
        auto c = std::make_shared<TConexion>(9002);
        auto d = std::make_shared<TConexionDirecta>(9002);
        d->setConector(std::make_shared<TConector>(9002, nombre));
        d->setCodMux("2F");
        d->setInstrucciones(instrucciones);
        c->setConexionDirecta(d);
        auto l = std::make_shared<TLista>();
        l->setElemento(c);
        return l;
    };
    QWidget* ventana = control->widget()->window();
    ventana->resize(1024, 740);
    ventana->show();
    alaConexion();

    // The name is wrapped inside the information box, whole and literal; the rest is reached by scrolling.
    QTextEdit* info = frame->informacion();
    EXPECT_EQ(info->toPlainText(), nombre);
    QApplication::processEvents();
    EXPECT_EQ(info->horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(info->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(info->verticalScrollBar()->value(), 0);
    EXPECT_GT(info->document()->documentLayout()->documentSize().height(), 3 * info->fontMetrics().height());
    test::guardarPantalla(ventana, "CONEXIONES-LongTexts");

    // The instructions are the information button's hint: shown as they stand, wrapped within the screen,
    // and kept up for the long hint time.
    QWidget* boton = w("RoundButton_Info");
    EXPECT_EQ(boton->toolTip(), instrucciones);
    const QPoint centro = boton->rect().center();
    QHelpEvent pista(QEvent::ToolTip, centro, boton->mapToGlobal(centro));
    QApplication::sendEvent(boton, &pista);
    QLabel* etiqueta = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->objectName() == "qtooltip_label" && t->isVisible())
            etiqueta = qobject_cast<QLabel*>(t);
    ASSERT_NE(etiqueta, nullptr);
    QTextDocument mostrado;
    mostrado.setHtml(etiqueta->text());
    EXPECT_EQ(mostrado.toPlainText(), instrucciones.simplified());
    EXPECT_TRUE(etiqueta->wordWrap());
    EXPECT_LE(etiqueta->width(), boton->screen()->geometry().width());
    EXPECT_EQ(boton->toolTipDuration(), TFrame_Sockets::kTiempoHintInfo);
    QToolTip::hideText();
}
