// The North-American screens on a control started in that market on the demo installation: the entry
// screen's layout, caption fonts and buttons, the vehicle-system-scan information, the last vehicles and
// the favourites with their roads on, their questions and deletions, and stored entries the catalogue no
// longer knows. The scans the screens start are recorded at the flow's steps; everything else runs as the
// control runs it.
#include "screens/selection/history/ApoyoNafta.h"
#include "screens/selection/history/Frame_Favoritos.h"
#include "screens/selection/history/Frame_UltimosVehiculos.h"
#include "screens/selection/nafta/Frame_InfoVSS.h"
#include "screens/selection/nafta/Frame_SeleccionNafta.h"
#include "screens/selection/system/Frame_SeleccionSistema.h"

#include "mainwindow/flow/FlujoPantallas.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/panels/PanelesVentana.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "catalogue/selection/Unit_Historial.h"
#include "catalogue/selection/Unit_HistorialDAO.h"
#include "catalogue/selection/Unit_FavoritoDAO.h"
#include "controls/buttons/Unit_BitBtnFunction.h"
#include "controls/grids/Unit_AdvListGrid.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "controls/panels/HeaderPanel.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/DenominacionComercial.h"
#include "foundation/types/Dispositivo.h"
#include "foundation/types/Modelo.h"
#include "foundation/types/TipoVehiculo.h"
#include "foundation/widgets/UtilsTexto.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "host/frame/MarcoMetodo.h"
#include "host/adapter/AdaptadorActiveX.h"
#include "platform/forms/FormasVcl.h"
#include "platform/namedlock/NamedLock.h"

#include "common/ControlHost.h"
#include "common/InstalacionPrueba.h"
#include "common/TestSupport.h"

#include <QLabel>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::com;
using Unit_BitBtnFunction::TBitBtnFunction;

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stand in the namespace of
// Qt's own types. The macros open that namespace when Qt is built with one and expand to nothing
// otherwise. An empty list and a list holding one empty string both print as {""}.
QT_BEGIN_NAMESPACE
// Lists print as their quoted items in failures.
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << "{\"" << l.join("\", \"").toStdString() << "\"}";
}
QT_END_NAMESPACE

namespace {

// The window's own steps, with the scans and the overview connection recorded instead of run.
class PasosGrabados : public IPasosPantalla {
public:
    // Keeps a reference only, so the window must outlive the recorder or be detached from it
    // first; TearDown does the latter.
    explicit PasosGrabados(TVentanaPrincipal& v) : v_(v) {}
    void configurarBotonera(TFrameActual p) override { v_.configurarBotonera(p); }
    void configurarOrdenTabulacion(TFrameActual p) override { v_.configurarOrdenTabulacion(p); }
    void cargarInformationArea(TFrameActual p) override { v_.cargarInformationArea(p); }
    TFrameBase* frameEnPrimerUso(TCampoFrame c) override { return v_.frameEnPrimerUso(c); }
    void cambiarFrame(TFrameActual p, TFrameBase* f) override { v_.cambiarFrame(p, f); }
    // Runs the load at once, inside the call, so a screen's contents can be read as soon as the
    // step that opened it returns.
    void cargaFrame(const QString&, const std::function<void()>& carga) override { carga(); }
    void asignarTeclasFuncion() override { v_.botonera().asignarTeclasFuncion(); }
    void redimensionarBotonera(TFrameActual p) override { v_.botonera().redimensionarBotonera(p); }
    void reseteoInicioAccion() override {}
    void menuInformacionTecnica(const QString&) override {}
    void obtenerSistemaSel() override
    {
        // With no adapter the step does nothing.
        if (TAdaptadorActiveX* a = adaptadorActiveXHost())
            a->obtenerSistemaSel(v_.formulario().FEvents);
    }
    void conectarAdaptador(bool botonView) override
    {
        if (TAdaptadorActiveX* a = adaptadorActiveXHost())
            a->conectar(v_.formulario().FEvents, botonView);
    }
    void mostrarMensajeInformacion(const QString& texto) override
    {
        v_.formularioPrincipal().mostrarMensajeInformacion(texto, false, false);
    }
    int32_t cargarFicheroPIC(const QString&, int32_t) override { return 0; }
    // Answers yes without showing a dialog, so no test waits for a user.
    bool preguntar(const QString&, const QString&) override { return true; }
    // Adds one entry for each call, an empty code included, so the size of the list is the number
    // of scans started.
    void iniciarVehicleSystemScan(const QByteArray& codMux) override { scans << QString::fromLatin1(codMux); }
    // Records the path and hands back the answer the test has set: 0 by default, which the flow
    // takes as success, or another value such as 5 to play a failed connection.
    int32_t conectarSystemOverview(const QString& ruta, const std::shared_ptr<IFormularioConexion>&) override
    {
        overviews << ruta;
        return respuestaOverview;
    }
    void forzarSalidaSystemOverview() override {}

    QStringList scans;
    QStringList overviews;
    int32_t respuestaOverview = 0;

private:
    TVentanaPrincipal& v_;
};

// Each test gets its own demo installation, control and recorder. SetUp takes the window and its
// four screens as plain pointers that the fixture does not own; the helpers below use them, so
// they need a SetUp that ran to its end.
class NorteAmericana : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The screens are registered before the control starts and before frameDe is asked for
        // them further down.
        registrarFrame_SeleccionNafta();
        registrarFrame_InfoVSS();
        registrarFrame_UltimosVehiculos();
        registrarFrame_Favoritos();
        registrarFrame_SeleccionSistema();
        const QString runtime = carpeta.path() + "run";
        QDir().mkpath(runtime);
        // A runtime directory is expected to be open to its owner alone, hence these permissions.
        // It is set in the environment before the control is created, so whatever the control
        // looks up there stays in the test's own folder.
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        control = test::nuevoControl();
        ASSERT_TRUE(control);
        // The last argument, 1, starts the control in the North-American market, which the entry
        // screen checked at the end of SetUp depends on.
        ASSERT_EQ(llamada("startKorvexTruck", {Variant::bstr(demo.path()), Variant::i4(1), Variant::i4(1)}),
                  Variant::i4(1));
        v = dynamic_cast<TVentanaPrincipal*>(ventanaPrincipal().get());
        ASSERT_NE(v, nullptr);
        form = &v->formulario();
        // The message panels return at once (as while a dialog is open), so that each showing can be read.
        v->paneles().cuadroDialogoVisible = true;
        // The flow is given a plain pointer while the fixture keeps the ownership. The recorder is
        // in place before the control is opened, so no test can start a real scan through these
        // steps.
        pasos = std::make_unique<PasosGrabados>(*v);
        TFlujoPantallas::de(*v).setPasos(pasos.get());
        entrada = dynamic_cast<TFrame_SeleccionNafta*>(v->frameDe(fSeleccionNafta));
        ultimos = dynamic_cast<TFrame_UltimosVehiculos*>(v->frameDe(fUltimosVehiculos));
        favoritos = dynamic_cast<TFrame_Favoritos*>(v->frameDe(fFavoritos));
        info = dynamic_cast<TFrame_InfoVSS*>(v->frameDe(fInfoVSS));
        ASSERT_TRUE(entrada && ultimos && favoritos && info);
        ASSERT_EQ(llamada("openKorvexTruck", {Variant::i4(-1), Variant::i4(-1), Variant::i4(0)}), Variant::ui1(1));
        ASSERT_EQ(v->frame_Actual, SELECCIONNAFTA);
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even when an assertion in SetUp has failed, so the window may
        // still be null here. The recorder is taken off the flow before the control goes, because
        // the fixture destroys it only after TearDown.
        if (v)
            TFlujoPantallas::de(*v).setPasos(nullptr);
        control.reset();
        qunsetenv("XDG_RUNTIME_DIR");
    }
    // Calls a method of the control as an Automation host does: the name gives the dispatch id,
    // and the id is invoked. The checks are EXPECT because ASSERT cannot be used in a function
    // that returns a value, so after a failed lookup the call still goes on with id 0.
    Variant llamada(const QString& nombre, std::vector<Variant> args = {})
    {
        int32_t dispid = 0;
        EXPECT_EQ(control->getIDOfName(nombre, &dispid), S_OK);
        Variant r;
        EXPECT_EQ(control->invoke(dispid, DISPATCH_METHOD, args, &r), S_OK) << nombre.toStdString();
        return r;
    }
    bool habilitado(const char* b) const { return v->componenteHabilitado(QLatin1String(b)); }
    // The texts of data row i, counted from 0 without the heading. Column 0 holds the tick boxes
    // and is left out, so the text of column c stands at position c - 1 of the result.
    static QStringList fila(const TAdvListGrid* g, int32_t i)
    {
        QStringList r;
        for (int32_t c = 1; c < g->countColumnas(); ++c)
            r << g->textoCelda(c, i);
        return r;
    }
    // The user's click on a data row.
    static void clic(TAdvListGrid* g, int32_t i)
    {
        // The selection counts the heading rows, so they are added to the data row. The handler is
        // then called by hand, with the grid as its sender.
        g->setItemIndex(g->FixedRows() + i);
        if (g->OnClick)
            g->OnClick(g);
    }
    // The user's tick on a data row.
    static void marcar(TAdvListGrid* g, int32_t i)
    {
        // Sets the tick in column 0 and then reports it to the handler, as that is where the
        // screen learns of it. It can only tick, not untick.
        g->SetChecked(0, g->FixedRows() + i, true);
        if (g->OnClickCheck)
            g->OnClickCheck(g, nullptr, 0, g->FixedRows() + i, true);
    }
    static int32_t fila(const TAdvListGrid* g, const QString& modelo)
    {
        for (int32_t i = 0; i < g->countObjetos(); ++i)
            if (g->textoCelda(4, i) == modelo)
                return i;
        return -1;
    }
    // Asks for 40 entries, more than the 33 of the demo and the 30 the history is cut to, so the
    // number returned is the real total and not the limit of the query.
    TListaPtr historial() const { return gestionSeleccion()->obtenerHistorial(40); }
    // The history comes newest first. It must not be empty when this is called.
    THistorialPtr masNueva() const { return historial()->getElemento<THistorial>(0); }
    // Gives an empty text while the panel is hidden, so one comparison with the expected message
    // checks both that it shows and what it says.
    QString mensajeVisible() const
    {
        auto* l = ultimos->panelMensaje()->findChild<QLabel*>("Label_Mensaje");
        return forms::visiblePropio(ultimos->panelMensaje()) ? l->text() : QString();
    }
    // A failed assertion in here leaves only this helper; the calling test carries on.
    void abrirUltimos()
    {
        entrada->RoundButton_Last30Click();
        ASSERT_EQ(v->frame_Actual, ULTIMOSVEHICULOS);
    }

    // Members are destroyed in reverse order, so the folder and the installation declared first
    // outlast the control and the recorder.
    test::TempFolder carpeta;
    test::InstalacionDemo demo;
    IControlLikePtr control;
    TVentanaPrincipal* v = nullptr;
    TAXKorvex_Truck* form = nullptr;
    std::unique_ptr<PasosGrabados> pasos;
    TFrame_SeleccionNafta* entrada = nullptr;
    TFrame_UltimosVehiculos* ultimos = nullptr;
    TFrame_Favoritos* favoritos = nullptr;
    TFrame_InfoVSS* info = nullptr;
};

} // namespace

// --- The entry screen.

TEST_F(NorteAmericana, EntryPanelsShareTheHeightWithTruncatingDivisionsAndOverlapByOnePixel)
{
    entrada->resize(788, 420);
    entrada->FrameResize();
    EXPECT_EQ(entrada->contenedor()->height(), 420);
    const QList<int> alturas{entrada->panel(0)->height(), entrada->panel(1)->height(), entrada->panel(2)->height(),
                             entrada->panel(3)->height()};
    // 420 less the 200 of the first panel leaves 220, and 220 / 3 truncates to 73 for each of the
    // other three.
    EXPECT_EQ(alturas, (QList<int>{200, 73, 73, 73}));
    const QList<int> arriba{entrada->panel(0)->y(), entrada->panel(1)->y(), entrada->panel(2)->y(),
                            entrada->panel(3)->y()};
    // Each panel starts on the last pixel row of the one above: 200 - 1 = 199, 199 + 73 - 1 = 271,
    // 271 + 73 - 1 = 343. The last one ends at 416, so the truncation and the overlaps leave 4
    // pixels free at the bottom.
    EXPECT_EQ(arriba, (QList<int>{0, 199, 271, 343}));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(entrada->panel(i)->width(), 778);
    // The two scan buttons share the row's room in three equal gaps; the four type buttons in five.
    EXPECT_EQ(entrada->boton("BitBtn_VSS")->x(), (778 - 257 - 200) / 3);
    // The gap is (778 - 257 - 200) / 3 = 107, so the second button starts at 2 * 107 + 257 = 471
    // and ends at 671, again 107 before the edge.
    EXPECT_EQ(entrada->boton("BitBtnFunction_OBD2")->x(), 2 * ((778 - 257 - 200) / 3) + 257);
    // 778 - 728 = 50 pixels over five gaps give 10 each: the second button starts at 2 * 10 + 182
    // = 202 and the fourth at 4 * 10 + 3 * 182 = 586.
    const int g = (778 - 4 * 182) / 5;
    EXPECT_EQ(entrada->boton("BitBtn_Powertrain")->x(), 4 * g + 3 * 182);
    EXPECT_EQ(entrada->boton("BitBtn_Favourites")->x(), 2 * g + 182);
    // 73 - 27 - 37 leaves 9, whose half truncates to 4, so the button starts at 31.
    EXPECT_EQ(entrada->boton("BitBtn_Trucks")->y(), (73 - 27 - 37) / 2 + 27);
}

TEST_F(NorteAmericana, EntryShowsItsNineKeysAndCaptionsAndTheLast30ButtonFollowsTheHistory)
{
    const QList<QPair<QString, QString>> esperado{
        {"BitBtn_VSS", "F2"},       {"BitBtnFunction_OBD2", "F3"}, {"BitBtn_Trucks", "F4"},
        {"BitBtn_LightDuty", "F5"}, {"BitBtn_Trailers", "F6"},     {"BitBtn_Powertrain", "F7"},
        {"BitBtn_Last30", "F8"},    {"BitBtn_Favourites", "ALT+F9"}, {"BitBtn_InputVin", "F10"}};
    // The array made by toLatin1() lives until the end of the full expression, so its pointer is
    // valid for this call but must not be kept.
    for (const auto& [nombre, tecla] : esperado)
        EXPECT_EQ(entrada->boton(nombre.toLatin1().constData())->FunctionCaption(), tecla) << nombre.toStdString();
    EXPECT_EQ(entrada->boton("BitBtnFunction_OBD2")->Caption(), "Connect and detect\r\nOBD2 vehicles");
    EXPECT_EQ(entrada->boton("BitBtn_Trucks")->Caption(), "Trucks");
    EXPECT_EQ(entrada->panel(0)->Caption(), "Automatic identification");
    EXPECT_EQ(entrada->panel(2)->Caption(), "Fast access");
    EXPECT_TRUE(entrada->boton("BitBtn_Last30")->isEnabled());
    // An empty history: the information area of the screen disables the button.
    THistorialDAO::eliminarTodoHistorial();
    v->cargarInformationArea(SELECCIONNAFTA);
    EXPECT_FALSE(entrada->boton("BitBtn_Last30")->isEnabled());
}

TEST_F(NorteAmericana, CaptionsTakeThirteenTenOrEightPointsAsTheyFit)
{
    TBitBtnFunction* b = entrada->boton("BitBtn_Trucks");
    // Captions of growing length, measured as the screen measures them.
    auto noCabe = [&](const QString& texto, int puntos) {
        // Works on a copy of the button's font, so trying the sizes does not change the button
        // under test.
        QFont f = b->Font().font;
        f.setPointSize(puntos);
        const QString a = TUtilsTexto::ajustarTextoAncho(f, b->width(), texto);
        const int lineas = int(TUtilsTexto::lineasTexto(a).size());
        // Two conditions are needed: a text of several words is broken into lines, while a single
        // word too wide for the button may stay on one line and shows only by its width.
        return lineas >= 2 || TUtilsTexto::anchoTexto(f, texto) > b->width();
    };
    QString medio, largo;
    QString t = "Heavy";
    // Lengthens the caption word by word ("Heavy", "Heavy duty", "Heavy duty duty") until it has
    // one that fits at 10 points but not at 13, and one that does not fit even at 10. The texts
    // are searched for and not written down because their widths depend on the fonts of the
    // machine. The limit of 40 ends the search if there is none, and the assertions below then
    // report it.
    for (int i = 0; i < 40 && (medio.isEmpty() || largo.isEmpty()); ++i) {
        if (medio.isEmpty() && noCabe(t, 13) && !noCabe(t, 10))
            medio = t;
        if (largo.isEmpty() && noCabe(t, 10))
            largo = t;
        t += " duty";
    }
    ASSERT_FALSE(medio.isEmpty());
    ASSERT_FALSE(largo.isEmpty());
    struct Caso {
        QString caption;
        int puntos;
        bool ajuste;
    };
    // The short caption comes back at the end to check that the size also returns from 8 to 13 and
    // the wrapping is switched off again; a screen that only ever shrank the font would fail
    // there.
    for (const Caso& c : {Caso{"Trucks", 13, false}, Caso{medio, 10, true}, Caso{largo, 8, true},
                          Caso{"Trucks", 13, false}}) {
        SCOPED_TRACE(c.caption.toStdString());
        b->setCaption(c.caption);
        entrada->cargarFrame();
        EXPECT_EQ(b->Font().font.pointSize(), c.puntos);
        EXPECT_EQ(b->WordWrap(), c.ajuste);
    }
}

TEST_F(NorteAmericana, F2ScansWithC0000WhateverTheSelectionAndOnlyWithTheVCIFree)
{
    // Another program holds the VCI: its message, no scan, nothing chosen.
    {
        // A second lock object of the same name plays the other program. It is released at the end
        // of the block, which the successful scan further down needs.
        platform::NamedLock otro(TMarcoMetodo::kNombreMutex);
        ASSERT_TRUE(otro.tryLock());
        entrada->Button1Click();
        EXPECT_TRUE(pasos->scans.isEmpty());
        EXPECT_FALSE(entrada->identificacionAuto);
        EXPECT_TRUE(v->componenteVisible("Panel_Mensaje"));
        EXPECT_FALSE(form->Mutex()->locked());
    }
    v->paneles().RoundButton_AceptarMsjClick();
    // A model with connection codes of its own is selected: the scan still asks "C0000".
    ASSERT_EQ(adaptadorActiveXHost()->seleccionarVehiculo(10103), 1);
    gestionSeleccion()->seleccionarDenComercial(50013, -1);
    // Set beforehand so that the scan can be seen to clear it.
    v->flujo.tieneDatosTecnicos = true;
    entrada->Button1Click();
    EXPECT_EQ(pasos->scans, QStringList{"C0000"});
    EXPECT_TRUE(entrada->identificacionAuto);
    EXPECT_FALSE(v->flujo.tieneDatosTecnicos);
    // The recorder starts no real scan and nothing ends this one, so the state during a scan stays
    // readable: work area disabled, waiting panel shown and the VCI's lock held by the control.
    EXPECT_FALSE(habilitado("Panel_Work"));
    EXPECT_TRUE(v->componenteVisible("Panel_EsperaConexion"));
    EXPECT_TRUE(form->Mutex()->locked());
}

TEST_F(NorteAmericana, F3SelectsTheGenericOBD2ModelOnlyWithTheVL8AndWritesTheHistory)
{
    TConfiguracion* h = TConfiguracion::instancia();
    ASSERT_TRUE(h->getDispositivo());
    // With this hardware the button is refused before anything happens: no overview connection and
    // no automatic identification.
    h->getDispositivo()->setVersionHardware("VL6");
    entrada->BitBtnFunction_OBD2Click();
    EXPECT_TRUE(pasos->overviews.isEmpty());
    EXPECT_FALSE(entrada->identificacionAuto);

    h->getDispositivo()->setVersionHardware("VL8");
    const int32_t antes = historial()->numElementos();
    entrada->BitBtnFunction_OBD2Click();
    EXPECT_EQ(pasos->overviews.size(), 1);
    EXPECT_TRUE(entrada->identificacionAuto);
    const TSeleccion sel = gestionSeleccion()->obtenerSeleccion();
    ASSERT_TRUE(sel.ModeloSel && sel.TipoVehiculoSel && sel.MarcaSel);
    EXPECT_EQ(sel.TipoVehiculoSel->getId(), 1);
    EXPECT_EQ(sel.MarcaSel->getId(), 306);
    EXPECT_EQ(sel.ModeloSel->getId(), 5282);
    // No system was found (the scan reports none): the selection is still written to the history, where
    // the generic OBD2 entry already stood, so it moves to the front; the history keeps its newest 30.
    EXPECT_EQ(antes, 33);
    EXPECT_EQ(historial()->numElementos(), 30);
    EXPECT_EQ(masNueva()->getIdModelo(), 5282);
    // F3 goes through the system overview connection and not through the vehicle system scan, so
    // that list stays empty.
    EXPECT_TRUE(pasos->scans.isEmpty());

    // A failed overview connection selects nothing and writes nothing.
    THistorialDAO::eliminarTodoHistorial();
    // A null vehicle type clears the selection left by the successful call. Without this the old
    // model would still be there and the check after the failure would prove nothing.
    gestionSeleccion()->seleccionarTipoVehiculo(TTipoVehiculoPtr());
    pasos->respuestaOverview = 5;
    entrada->BitBtnFunction_OBD2Click();
    EXPECT_FALSE(gestionSeleccion()->obtenerSeleccion().ModeloSel);
    EXPECT_EQ(historial()->numElementos(), 0);
}

TEST_F(NorteAmericana, OnlyTheScansChooseTheAutomaticIdentificationAndTheVINButtonLeavesIt)
{
    // F3 does nothing with other hardware, and its row in the table expects the flag to change.
    TConfiguracion::instancia()->getDispositivo()->setVersionHardware("VL8");
    // One press of a button: the identification flag before and after it, and the screen that is
    // current afterwards.
    struct Caso {
        const char* boton;
        std::function<void()> pulsar;
        bool antes;
        bool despues;
        TFrameActual pantalla;
    };
    // The rows form a chain: each one's flag before is the flag the previous one left, and the
    // scans keep the screen of the row above. That is why F2 stands before F7, F8 and ALT+F9,
    // where it sets the flag those buttons must clear. A row added, removed or moved means
    // adapting its neighbours.
    const std::vector<Caso> casos{
        {"F2", [&] { entrada->Button1Click(); }, false, true, SELECCIONNAFTA},
        {"F4", [&] { entrada->RoundButton_TruckClick(); }, true, false, SELECCIONMANUALNAFTA},
        {"F3", [&] { entrada->BitBtnFunction_OBD2Click(); }, false, true, SELECCIONMANUALNAFTA},
        {"F5", [&] { entrada->RoundButton_LightDutyClick(); }, true, false, SELECCIONMANUALNAFTA},
        {"F10 keeps false", [&] { entrada->Roundbutton_InputVinClick(); }, false, false, INTRODUCIRVIN},
        {"F2 again", [&] { entrada->Button1Click(); }, false, true, INTRODUCIRVIN},
        {"F10 keeps true", [&] { entrada->Roundbutton_InputVinClick(); }, true, true, INTRODUCIRVIN},
        // The manual selection of trailers goes on by itself with the first make, family and model.
        {"F6", [&] { entrada->RoundButton_TrailersClick(); }, true, false, SELECCION},
        {"F2 before F7", [&] { entrada->Button1Click(); }, false, true, SELECCION},
        {"F7", [&] { entrada->RoundButton_PowertrainClick(); }, true, false, SELECCIONMANUALNAFTA},
        {"F2 before F8", [&] { entrada->Button1Click(); }, false, true, SELECCIONMANUALNAFTA},
        {"F8", [&] { entrada->RoundButton_Last30Click(); }, true, false, ULTIMOSVEHICULOS},
        {"F2 before ALT+F9", [&] { entrada->Button1Click(); }, false, true, ULTIMOSVEHICULOS},
        {"ALT+F9", [&] { entrada->RoundButton_FavouritesClick(); }, true, false, FAVORITOS},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.boton);
        // Stops the test here when the chain is broken, as the rows after it would only report the
        // same mistake again.
        ASSERT_EQ(entrada->identificacionAuto, c.antes);
        c.pulsar();
        EXPECT_EQ(entrada->identificacionAuto, c.despues);
        EXPECT_EQ(v->frame_Actual, c.pantalla);
    }
    EXPECT_TRUE(entrada->vinInfo);
    EXPECT_EQ(v->flujo.vinPantallaAnterior, 1);
    // The type buttons choose the vehicle type of the manual selection; each is shown again afterwards.
    entrada->RoundButton_TrailersClick();
    EXPECT_EQ(gestionSeleccion()->obtenerSeleccion().TipoVehiculoSel->getId(), 2);
    EXPECT_TRUE(forms::visiblePropio(entrada->boton("BitBtn_Trailers")));
}

// --- The vehicle-system-scan information.

TEST_F(NorteAmericana, InfoVSSWritesItsThreeParagraphsOnceAfterAnEmptyLine)
{
    // Loaded twice on purpose: the second load must replace the text and not append the paragraphs
    // again.
    info->cargarFrame();
    info->cargarFrame();
    const QString esperado =
        "\nThis vehicle can be identified automatically by a vehicle system scan: every control unit of the vehicle "
        "is asked for its identification.\nPress \"Vehicle system scan\" to connect the VCI and start the "
        "scan.\nPress \"Manual selection\" to go on with the vehicle chosen, without a scan.";
    EXPECT_EQ(info->RichEdit_Mensaje()->toPlainText(), esperado);
    EXPECT_TRUE(info->RichEdit_Mensaje()->isReadOnly());
    EXPECT_EQ(info->RichEdit_Mensaje()->font().family(), "Arial");
    auto* cabecera = info->findChild<THeaderPanel*>("NxHeaderPanel_Mensaje");
    EXPECT_EQ(cabecera->Caption(), "Information");
    // The text box lies over the edit that keeps the focus, which takes the focus the box is given.
    EXPECT_EQ(info->childAt(20, 40), info->RichEdit_Mensaje()->viewport());
    // The edit covers x 8 to 128 and y 32 to 58, so the point (20, 40) asked for above lies inside
    // it, and getting the text box's viewport there proves that the box is on top.
    EXPECT_EQ(info->Edit_Aux()->geometry(), QRect(8, 32, 121, 27));
}

TEST_F(NorteAmericana, InfoVSSOpensTheModelAndWritesTheHistoryButForTrailers)
{
    // Emptied so that the counts below show exactly what each opening writes: 0 after the trailer,
    // 1 after the truck.
    THistorialDAO::eliminarTodoHistorial();
    ASSERT_EQ(adaptadorActiveXHost()->seleccionarVehiculo(20101), 1);
    v->flujo.listaMotorizacionesNafta.reset();
    info->siguienteFrame();
    EXPECT_EQ(historial()->numElementos(), 0);
    EXPECT_EQ(v->frame_Actual, SELECCION);
    EXPECT_EQ(gestionSeleccion()->obtenerSeleccion().ModeloSel->getId(), 20101);
    EXPECT_TRUE(habilitado("RoundButton_Back"));

    ASSERT_EQ(adaptadorActiveXHost()->seleccionarVehiculo(10103), 1);
    v->flujo.listaMotorizacionesNafta = nafta::motorizacionesConDatoTecnico(10103);
    ASSERT_FALSE(v->flujo.listaMotorizacionesNafta->vacia());
    // The value follows the engine list held by the flow: -3 while it has entries and 0 once it is
    // replaced by an empty list at the end of the test.
    EXPECT_EQ(nafta::motorizacionApertura(v), -3);
    info->siguienteFrame();
    ASSERT_EQ(historial()->numElementos(), 1);
    EXPECT_EQ(masNueva()->getIdModelo(), 10103);
    EXPECT_EQ(v->frame_Actual, SELECCION);
    v->flujo.listaMotorizacionesNafta = std::make_shared<TLista>();
    EXPECT_EQ(nafta::motorizacionApertura(v), 0);
}

// --- The last vehicles.

TEST_F(NorteAmericana, LastVehiclesListTheNewest30WithDashesWhereTheCatalogueHasNothing)
{
    ASSERT_EQ(historial()->numElementos(), 33);
    abrirUltimos();
    TAdvListGrid* g = ultimos->grid();
    ASSERT_EQ(g->countObjetos(), 30);
    // The tick column and five columns of text, which is why the rows below are compared with five
    // texts each.
    EXPECT_EQ(g->countColumnas(), 6);
    EXPECT_EQ(g->getColumna(0)->tipoCabecera, atccCheckedAll);
    EXPECT_EQ(g->getColumna(1)->cabecera, "Vehicle type");
    EXPECT_EQ(g->getColumna(4)->cabecera, "Model/system");
    EXPECT_EQ(g->getColumna(5)->width, 180);
    EXPECT_EQ(fila(g, 0), (QStringList{"Trailers", "-", "Curtain-sider", "TEBS, Trailer EBS", "-"}));
    // An entry stored by VIN shows the texts stored with it, so its type reads "Truck" where the
    // entries resolved through the catalogue read "Trucks".
    EXPECT_EQ(fila(g, 1), (QStringList{"Truck", "Cumberland", "-", "Cumberland 579", "1XKAD49X0EJ391234"}));
    EXPECT_EQ(fila(g, 2), (QStringList{"Trucks", "Halvorsen", "H-Series", gestionSeleccion()->getModelo(10103)->getNombreCompleto(), "-"}));
    EXPECT_EQ(fila(g, 3).mid(0, 2), (QStringList{"Trucks", "OBD2 Vehicles"}));
    // The oldest three entries are past the newest 30.
    EXPECT_EQ(fila(g, 29), (QStringList{"Trucks", "Halvorsen", "H-Series",
                                        gestionSeleccion()->getModelo(10101)->getNombreCompleto(), "-"}));
    EXPECT_FALSE(habilitado("RoundButton_Eliminar"));

    // Entries whose model, make or trade name left the catalogue, and VINs as they were stored.
    THistorialDAO::eliminarTodoHistorial();
    // Of the four entries stored here two are listed. The unknown model 99999 and the unknown make
    // 999 drop their entries altogether, while the unknown trade name 99999 only puts a dash in
    // its column. The VIN without further texts stays with four dashes and comes first, being the
    // newest.
    ASSERT_EQ(THistorialDAO::insertarHistorialDenComercial(1, 101, 99999, 1011, 50013, 30), 1);
    ASSERT_EQ(THistorialDAO::insertarHistorialDenComercial(1, 999, 10103, 1011, 50013, 30), 1);
    ASSERT_EQ(THistorialDAO::insertarHistorialDenComercial(2, 201, 20102, 2011, 99999, 30), 1);
    ASSERT_EQ(THistorialDAO::insertarHistorialVIN("1xkad 49x0ej391234", "", "", "", 30), 1);
    ultimos->cargarFrame();
    ASSERT_EQ(g->countObjetos(), 2);
    EXPECT_EQ(fila(g, 0), (QStringList{"-", "-", "-", "-", "1xkad 49x0ej391234"}));
    EXPECT_EQ(fila(g, 1), (QStringList{"Trailers", "-", "Curtain-sider", "-", "-"}));
    // No row has been clicked: loading the screen takes the first one, and its VIN keeps the lower
    // case and the blank it was stored with.
    EXPECT_EQ(ultimos->VINSel(), "1xkad 49x0ej391234");
}

TEST_F(NorteAmericana, ATrailerEntryContinuesToTheSystemSelectionWithItsTradeName)
{
    abrirUltimos();
    TAdvListGrid* g = ultimos->grid();
    // Row 0 is the trailer. It has trade names but no vehicle system scan, so Continue goes
    // straight to the system selection and not to the scan information.
    clic(g, 0);
    EXPECT_TRUE(ultimos->tieneDenComercialesModelo());
    EXPECT_FALSE(ultimos->tieneVSSModelo());
    EXPECT_TRUE(habilitado("RoundButton_Continue"));
    EXPECT_EQ(ultimos->getIdDenComercial(), 50061);
    v->RoundButton_ContinueClick();
    ASSERT_EQ(v->frame_Actual, SELECCION);
    EXPECT_TRUE(form->esUltimosVehiculos);
    auto* sistema = dynamic_cast<TFrame_SeleccionSistema*>(v->frameDe(fSeleccionSistema));
    ASSERT_TRUE(sistema);
    const TSeleccion sel = gestionSeleccion()->obtenerSeleccion();
    ASSERT_TRUE(sel.DenComercialSel);
    EXPECT_EQ(sel.DenComercialSel->getId(), 50061);
    const TListGridSimple* sg = sistema->gridSistemas();
    EXPECT_EQ(sg->getObjeto(sg->ItemIndex())->getId(), 50061);
    // The trailer went to the front of the history once more.
    EXPECT_EQ(masNueva()->getIdDenComercial(), 50061);
}

TEST_F(NorteAmericana, AVINOnlyEntryStartsAVehicleSystemScanAndItsWarningGoesOnOrBack)
{
    abrirUltimos();
    TAdvListGrid* g = ultimos->grid();
    // Row 1 has a VIN and no catalogue model, so the scan is its only road on.
    clic(g, 1);
    EXPECT_TRUE(ultimos->tieneVSSVIN());
    EXPECT_TRUE(ultimos->tieneVSSModelo());
    EXPECT_FALSE(ultimos->tieneDenComercialesModelo());
    EXPECT_EQ(ultimos->VINSel(), "1XKAD49X0EJ391234");
    EXPECT_TRUE(habilitado("RoundButton_Continue"));
    const TSeleccion sel = gestionSeleccion()->obtenerSeleccion();
    ASSERT_TRUE(sel.VINSel);
    EXPECT_EQ(sel.VINSel->getVIN(), "1XKAD49X0EJ391234");

    // Another program holds the VCI: told, and no scan.
    {
        // The lock lasts for this block only; the Continue after it must find the VCI free.
        platform::NamedLock otro(TMarcoMetodo::kNombreMutex);
        ASSERT_TRUE(otro.tryLock());
        v->RoundButton_ContinueClick();
        EXPECT_TRUE(pasos->scans.isEmpty());
        EXPECT_TRUE(v->componenteVisible("Panel_Mensaje"));
    }
    v->paneles().RoundButton_AceptarMsjClick();
    v->RoundButton_ContinueClick();
    // The selection was cleared from the vehicle type down: the scan has no connection codes.
    EXPECT_EQ(pasos->scans, QStringList{""});
    EXPECT_TRUE(form->esUltimosVehiculos);
    EXPECT_FALSE(ultimos->diferenteVIN());

    // The scan read another VIN: the warning. Cancel clears the flag and takes the row again.
    ultimos->mostrarMensajeVIN();
    // Type 0 is the VIN warning and type 1 the deletion question. Both share one panel and its two
    // buttons, so the type decides what Accept and Cancel do.
    EXPECT_EQ(ultimos->tipoMensaje(), 0);
    EXPECT_EQ(mensajeVisible(), "The VIN read from the vehicle differs from the VIN stored for it. Continue with "
                                "this vehicle?");
    EXPECT_FALSE(g->isEnabled());
    // Set by hand first, as otherwise Cancel would have nothing to clear and the check would pass
    // in either case.
    ultimos->setDiferenteVIN(true);
    ultimos->RoundButton_CancelarClick();
    EXPECT_FALSE(ultimos->diferenteVIN());
    EXPECT_TRUE(g->isEnabled());
    EXPECT_EQ(gestionSeleccion()->obtenerSeleccion().VINSel->getVIN(), "1XKAD49X0EJ391234");
    // Accepting goes on with the flag set: Continue again, a second scan.
    ultimos->mostrarMensajeVIN();
    ultimos->RoundButton_AceptarClick();
    EXPECT_TRUE(ultimos->diferenteVIN());
    // One scan came from the Continue button and one from accepting the warning; the attempt made
    // while the VCI was held added none.
    EXPECT_EQ(pasos->scans.size(), 2);
    EXPECT_FALSE(forms::visiblePropio(ultimos->panelMensaje()));
}

TEST_F(NorteAmericana, ATruckWithAScanAndOrdinarySystemsGoesToTheScanInformation)
{
    abrirUltimos();
    // Row 2 is a truck that offers both a scan and trade names. The click also fills the flow's
    // engine list, which the scan information uses when it goes on.
    clic(ultimos->grid(), 2);
    EXPECT_TRUE(ultimos->tieneVSSModelo());
    EXPECT_TRUE(ultimos->tieneDenComercialesModelo());
    EXPECT_FALSE(v->flujo.listaMotorizacionesNafta->vacia());
    v->RoundButton_ContinueClick();
    EXPECT_EQ(v->frame_Actual, INFOVSS);
    EXPECT_FALSE(info->RichEdit_Mensaje()->toPlainText().isEmpty());
    // The generic OBD2 entry is the make whose Continue connects for an OBD2 overview.
    abrirUltimos();
    clic(ultimos->grid(), 3);
    EXPECT_TRUE(ultimos->esVolvoMack());
    EXPECT_TRUE(habilitado("RoundButton_Continue"));
}

TEST_F(NorteAmericana, DeletingNeedsATickAndTakesOnlyTheTickedEntries)
{
    // A second VIN-only entry (the newest; the history keeps 30): deleting one VIN entry keeps the other.
    ASSERT_EQ(THistorialDAO::insertarHistorialVIN("1FUJGA0019LN12345", "Truck", "Alliston", "Longhaul", 30), 1);
    // The demo's 33 entries and the new one are cut to 30 by the limit given to the insertion.
    ASSERT_EQ(historial()->numElementos(), 30);
    abrirUltimos();
    TAdvListGrid* g = ultimos->grid();
    ASSERT_EQ(fila(g, 0).last(), "1FUJGA0019LN12345");
    EXPECT_FALSE(habilitado("RoundButton_Eliminar"));
    // The older VIN entry.
    ASSERT_EQ(fila(g, 2).last(), "1XKAD49X0EJ391234");
    // The new entry has moved the others down by one: the trailer is now row 1 and the older VIN
    // row 2.
    marcar(g, 2);
    EXPECT_TRUE(habilitado("RoundButton_Eliminar"));
    // The question, cancelled: nothing deleted, Delete as the ticks say.
    ultimos->mostrarMensajeEliminar();
    EXPECT_EQ(ultimos->tipoMensaje(), 1);
    EXPECT_EQ(mensajeVisible(), "Delete the ticked vehicles from the list?");
    ultimos->RoundButton_CancelarClick();
    EXPECT_TRUE(habilitado("RoundButton_Eliminar"));
    EXPECT_EQ(g->countObjetos(), 30);
    // And the trailer.
    marcar(g, 1);
    // Two rows are ticked by now, as the cancelled question kept the first tick: 30 - 2 leaves the
    // 28 entries checked below.
    ultimos->mostrarMensajeEliminar();
    ultimos->RoundButton_AceptarClick();
    QStringList vins;
    for (int32_t i = 0; i < historial()->numElementos(); ++i)
        if (const auto h = historial()->getElemento<THistorial>(i); !h->getVIN().isEmpty())
            vins << h->getVIN();
    EXPECT_EQ(vins, QStringList{"1FUJGA0019LN12345"});
    EXPECT_EQ(historial()->numElementos(), 28);
    EXPECT_EQ(fila(g, 0).last(), "1FUJGA0019LN12345");
    // With the trailer and the older VIN gone, the truck that was row 3 moves up to row 1.
    EXPECT_EQ(fila(g, 1).mid(0, 2), (QStringList{"Trucks", "Halvorsen"}));
    EXPECT_FALSE(habilitado("RoundButton_Eliminar"));
    EXPECT_TRUE(forms::visiblePropio(g));
}

// --- The favourites.

TEST_F(NorteAmericana, FavouritesListTheStoredVehiclesAndATrailerPreselectsItsTradeName)
{
    entrada->RoundButton_FavouritesClick();
    ASSERT_EQ(v->frame_Actual, FAVORITOS);
    TAdvListGrid* g = favoritos->grid();
    ASSERT_EQ(g->countObjetos(), 2);
    // One column fewer than the last vehicles, as the favourites have no VIN.
    EXPECT_EQ(g->countColumnas(), 5);
    EXPECT_EQ(g->getColumna(1)->width, 160);
    EXPECT_EQ(fila(g, 0), (QStringList{"Trailers", "-", "Curtain-sider", "TEBS, Trailer EBS"}));
    EXPECT_EQ(fila(g, 1).mid(0, 3), (QStringList{"Trucks", "Halvorsen", "H-Series"}));
    EXPECT_FALSE(forms::visiblePropio(favoritos->panelMensajeInformativo()));
    // Enabled without a click, because loading the screen already takes the first row.
    EXPECT_TRUE(habilitado("RoundButton_Continue"));
    EXPECT_FALSE(habilitado("RoundButton_Eliminar"));
    const int32_t antes = historial()->numElementos();
    v->RoundButton_ContinueClick();
    ASSERT_EQ(v->frame_Actual, SELECCION);
    EXPECT_TRUE(v->flujo.esFavoritos);
    EXPECT_FALSE(form->esUltimosVehiculos);
    // The trailer in the history shows the same four texts but has trade name 50061, so only the
    // id proves that the favourite's own trade name was selected.
    EXPECT_EQ(gestionSeleccion()->obtenerSeleccion().DenComercialSel->getId(), 50063);
    // The favourites write no history entry.
    EXPECT_EQ(historial()->numElementos(), antes);
}

TEST_F(NorteAmericana, FavouritesWithoutEntriesShowTheNoticeAndDeletingAllLeavesIt)
{
    entrada->RoundButton_FavouritesClick();
    TAdvListGrid* g = favoritos->grid();
    // Both favourites of the demo are ticked, so accepting the question leaves none.
    marcar(g, 0);
    marcar(g, 1);
    EXPECT_TRUE(habilitado("RoundButton_Eliminar"));
    favoritos->eliminarFavorito();
    EXPECT_EQ(favoritos->panelMensaje()->findChild<QLabel*>("Label_Mensaje")->text(),
              "Delete the ticked vehicles from the list?");
    favoritos->RoundButton_AceptarClick();
    EXPECT_TRUE(gestionSeleccion()->obtenerFavoritos()->vacia());
    EXPECT_EQ(g->countObjetos(), 0);
    EXPECT_FALSE(forms::visiblePropio(g));
    EXPECT_TRUE(forms::visiblePropio(favoritos->panelMensajeInformativo()));
    EXPECT_FALSE(habilitado("RoundButton_Continue"));
    EXPECT_FALSE(habilitado("RoundButton_Eliminar"));
    // Loaded again with none stored: the notice with its text, both buttons disabled.
    favoritos->cargarFrame();
    EXPECT_TRUE(forms::visiblePropio(favoritos->panelMensajeInformativo()));
    EXPECT_EQ(favoritos->RichEdit_Mensaje()->toPlainText(),
              "No favourite vehicles have been stored yet. A vehicle is added to the favourites from the system "
              "selection.");
    EXPECT_FALSE(habilitado("RoundButton_Continue"));
    EXPECT_FALSE(habilitado("RoundButton_Eliminar"));
}

TEST_F(NorteAmericana, AFavouriteWithoutDiagnosisKeepsContinueOffAlsoAfterACancelledQuestion)
{
    // Stored before the screen is opened. As the newest favourite it becomes row 0, which the load
    // takes by itself, so the message about the missing diagnosis appears without a click.
    ASSERT_EQ(TFavoritoDAO::insertarFavorito(1, 301, 30101, -1), 1);
    entrada->RoundButton_FavouritesClick();
    TAdvListGrid* g = favoritos->grid();
    ASSERT_EQ(g->countObjetos(), 3);
    EXPECT_EQ(fila(g, 0).mid(0, 3), (QStringList{"Trucks", "Prairieline", "Prairie Classic"}));
    // The model offers no diagnosis: its message, and Continue stays off.
    EXPECT_TRUE(v->componenteVisible("Panel_Mensaje"));
    EXPECT_FALSE(habilitado("RoundButton_Continue"));
    v->paneles().RoundButton_AceptarMsjClick();
    // The deletion question with nothing ticked, cancelled: Delete and Continue stay off.
    favoritos->eliminarFavorito();
    favoritos->RoundButton_CancelarClick();
    v->paneles().RoundButton_AceptarMsjClick();
    EXPECT_FALSE(habilitado("RoundButton_Eliminar"));
    EXPECT_FALSE(habilitado("RoundButton_Continue"));
    // The question must leave the screen usable: cancelling it gives back the grid and the Back
    // button even though Continue stays off.
    EXPECT_TRUE(habilitado("RoundButton_Back"));
    EXPECT_TRUE(g->isEnabled());
    // A row that offers diagnosis enables Continue again.
    clic(g, 1);
    v->paneles().RoundButton_AceptarMsjClick();
    EXPECT_TRUE(habilitado("RoundButton_Continue"));
}

TEST_F(NorteAmericana, AnEnteredVINIsSelectedForItsInformationOrMatchedToTheDetectedSystems)
{
    // The VIN information road: the VIN selected by its decoded name and written to the history.
    entrada->vinInfo = true;
    // With vinInfo set the VIN is looked up for its own information, so neither a model nor a
    // detected system is needed.
    entrada->siguienteFrameVIN("1XKAD49X0EJ391234");
    EXPECT_EQ(entrada->VINSelStr, "1XKAD49X0EJ391234");
    const TSeleccion sel = gestionSeleccion()->obtenerSeleccion();
    ASSERT_TRUE(sel.VINSel);
    EXPECT_EQ(sel.VINSel->getVIN(), "1XKAD49X0EJ391234");
    EXPECT_EQ(sel.VINSel->getId(), 1);
    EXPECT_EQ(masNueva()->getVIN(), "1XKAD49X0EJ391234");
    EXPECT_EQ(historial()->numElementos(), 30);

    // The scan road with a model chosen and no system detected: told, and the VIN is not selected.
    entrada->vinInfo = false;
    ASSERT_EQ(adaptadorActiveXHost()->seleccionarVehiculo(10103), 1);
    // Empties the list of systems found present, which is what makes this the case of a vehicle
    // that has not answered.
    gestionSeleccion()->resetearDenComercialesPresentes();
    entrada->siguienteFrameVIN("1FUJGA0019LN12345");
    EXPECT_EQ(entrada->VINSelStr, "1FUJGA0019LN12345");
    EXPECT_TRUE(v->componenteVisible("Panel_Mensaje"));
    EXPECT_EQ(qobject_cast<QLabel*>(v->componente("Label_Mensaje"))->text(),
              "No system of the vehicle has answered.\r\n\r\nCheck the connection to the vehicle and try again, or "
              "choose the vehicle manually.");
    const TSeleccion despues = gestionSeleccion()->obtenerSeleccion();
    // Holds when no VIN is selected as well as when another one still is. The text the user
    // entered is kept in VINSelStr in either case, so that field alone does not tell whether a VIN
    // was accepted.
    EXPECT_FALSE(despues.VINSel && despues.VINSel->getVIN() == "1FUJGA0019LN12345");
    // The refused VIN has not reached the history either: its newest entry is still the one from
    // the first half.
    EXPECT_EQ(masNueva()->getVIN(), "1XKAD49X0EJ391234");
}
