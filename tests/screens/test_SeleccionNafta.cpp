// The North-American screens on a control started in North-American mode on the demo: the manual selection
// (makes with the pseudo makes last, the search above ten models, favourites, the Continue roads, the VIN
// panel and the VIN read from the vehicle within its bound), the VIN keyboard and the VIN information, and
// texts shown as they are.
#include "screens/selection/manual/Frame_SeleccionManualNafta.h"
#include "screens/selection/vin/Frame_IntroducirVIN.h"
#include "screens/selection/vin/Frame_VinInfo.h"

#include "mainwindow/flow/FlujoPantallas.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/panels/PanelesVentana.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "controls/buttons/Unit_ImageButton.h"
#include "controls/edits/AlignEdit.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "controls/panels/HeaderPanel.h"
#include "controls/panels/Unit_RoundPanel.h"
#include "foundation/types/DenominacionComercial.h"
#include "foundation/types/Favorito.h"
#include "foundation/types/Marca.h"
#include "foundation/types/Modelo.h"
#include "foundation/utils/Clock.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "platform/forms/FormasVcl.h"

#include "common/ControlHost.h"
#include "common/InstalacionPrueba.h"
#include "common/TestSupport.h"

#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QSet>
#include <QTimer>

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::com;

namespace {

// The whole VIN typed on the keyboard and the ones the decoder knows.
const QString kVINAlliston = QStringLiteral("1FUJGALB4KLA12345");
const QString kVINCumberland = QStringLiteral("1XKAD49X9JJ123456");
const QString kVINSignos = QStringLiteral("1XKAZ49X9JJ654321");

// A reader of the vehicle's VIN that never gets past state 0, or answers a VIN at once.
class LectorPrueba : public ILectorVINVehiculo {
public:
    int32_t resultadoVCI = 0;
    int32_t estadoFijo = 0;
    QString vin;
    int intentos = 0;
    int desconexionesSistema = 0;
    int desconexionesVCI = 0;
    QList<uint32_t> duraciones;
    uint32_t inicio = 0;
    int32_t conectarVCI(const QString&) override { return resultadoVCI; }
    void conectarSistema(const TDenominacionComercial&, const QString&) override
    {
        ++intentos;
        inicio = Clock::current()->tickCount();
    }
    int32_t estado() override { return estadoFijo; }
    QString VIN() override { return vin; }
    void desconectarSistema() override
    {
        duraciones << Clock::ticksElapsed(inicio, Clock::current()->tickCount());
        ++desconexionesSistema;
    }
    void desconectarVCI() override { ++desconexionesVCI; }
};

class SeleccionNafta : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString runtime = carpeta.path() + "run";
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        control = test::nuevoControl();
        ASSERT_TRUE(control);
        ASSERT_EQ(llamada("startKorvexTruck", {Variant::bstr(demo.path()), Variant::i4(1), Variant::i4(nafta())}),
                  Variant::i4(1));
        v = dynamic_cast<TVentanaPrincipal*>(ventanaPrincipal().get());
        ASSERT_NE(v, nullptr);
        ASSERT_EQ(llamada("openKorvexTruck", {Variant::i4(-1), Variant::i4(10103), Variant::i4(0)}), Variant::ui1(1));
        manual = dynamic_cast<TFrame_SeleccionManualNafta*>(v->frameDe(fSeleccionManualNafta));
        ASSERT_NE(manual, nullptr);
        // Shown as the host shows the control: the screens lay out and paint as a mechanic sees them.
        v->formulario().window()->show();
        QCoreApplication::processEvents();
        contestador.setInterval(5);
        QObject::connect(&contestador, &QTimer::timeout, [this] { contestar(); });
        contestador.start();
    }
    virtual int nafta() const { return 1; }
    void TearDown() override
    {
        contestador.stop();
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
    // The message panel answered as the mechanic does, its header and text noted.
    void contestar()
    {
        QWidget* panel = v ? v->componente(QStringLiteral("Panel_Mensaje")) : nullptr;
        if (!panel || !forms::visiblePropio(panel))
            return;
        auto texto = [&](const char* n) {
            auto* l = qobject_cast<QLabel*>(v->componente(QLatin1String(n)));
            return l ? l->text() : QString();
        };
        mensajes << texto("Label_CabMensaje") + QStringLiteral(" / ") + texto("Label_Mensaje");
        v->paneles().RoundButton_AceptarMsjClick();
    }
    // The manual selection for a vehicle type, loaded as the entry screen's vehicle-type buttons do.
    void abrirManual(int32_t tipoVehiculo)
    {
        gestionSeleccion()->seleccionarTipoVehiculo(tipoVehiculo);
        TFlujoPantallas::de(*v).cargar("cargarFrameSeleccionManual", [](TFrameBase* f) {
            if (auto* c = dynamic_cast<IFrameCargaSimple*>(f))
                c->cargarFrame();
        });
    }
    static QStringList columna(TListGridSimple* g, int32_t c = 0)
    {
        QStringList r;
        for (int32_t i = 0; i < g->countObjetos(); ++i)
            r << g->getObjeto(g->FixedRows() + i)->getValor(c);
        return r;
    }
    static QList<int32_t> ids(TListGridSimple* g)
    {
        QList<int32_t> r;
        for (int32_t i = 0; i < g->countObjetos(); ++i)
            r << g->getObjeto(g->FixedRows() + i)->getId();
        return r;
    }
    // The data row (0 first) of the row with that id; -1 when none.
    static int32_t fila(TListGridSimple* g, int32_t id)
    {
        for (int32_t i = 0; i < g->countObjetos(); ++i)
            if (g->getObjeto(g->FixedRows() + i)->getId() == id)
                return i;
        return -1;
    }
    static TObjetoGridSimplePtr objeto(TListGridSimple* g, int32_t id)
    {
        const int32_t f = fila(g, id);
        return f >= 0 ? g->getObjeto(g->FixedRows() + f) : nullptr;
    }
    void marca(int32_t id)
    {
        const int32_t f = fila(manual->gridMarcas(), id);
        ASSERT_GE(f, 0) << id;
        manual->gridMarcas()->setItemIndex(f);
        manual->ListGridSimple_MarcaClick();
    }
    void familia(int32_t id)
    {
        const int32_t f = fila(manual->gridFamilias(), id);
        ASSERT_GE(f, 0) << id;
        manual->gridFamilias()->setItemIndex(f);
        manual->ListGridSimple_FamiliaClick();
    }
    void modelo(int32_t id)
    {
        const int32_t f = fila(manual->gridModelos(), id);
        ASSERT_GE(f, 0) << id;
        manual->gridModelos()->setItemIndex(f);
        manual->ListGridSimple_ModeloClick();
    }
    bool habilitado(const char* b) const { return v->componenteHabilitado(QLatin1String(b)); }
    bool visible(TFrameBase* f, const char* c) const { return forms::visiblePropio(f->componente(QLatin1String(c))); }
    static void guardar(QWidget* w, const QString& nombre)
    {
        const QString fichero = test::binDir() + "/../screens/" + nombre + ".png";
        QDir().mkpath(QFileInfo(fichero).absolutePath());
        // Shown as the host shows the control: a button paints only while its parent is visible.
        w->window()->show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(w->grab().save(fichero)) << fichero.toStdString();
    }

    test::TempFolder carpeta;
    test::InstalacionDemo demo;
    IControlLikePtr control;
    TVentanaPrincipal* v = nullptr;
    TFrame_SeleccionManualNafta* manual = nullptr;
    QTimer contestador;
    QStringList mensajes;
};

} // namespace

TEST_F(SeleccionNafta, ThePseudoMakesStandAfterEveryRealMakeAndSystemManufacturersNever)
{
    abrirManual(1);
    ASSERT_EQ(v->frame_Actual, SELECCIONMANUALNAFTA);
    QStringList reales, pseudo;
    const TListaPtr catalogo = gestionSeleccion()->obtenerMarcas(false);
    for (int32_t i = 0; i < catalogo->numElementos(); ++i) {
        const QString n = catalogo->getElemento<TMarca>(i)->getNombre();
        if (n == "GENERIC" || n == "OBD" || n == "GENERIC SAE")
            pseudo << n;
        else if (n != "SYSTEM MANUFACTURERS")
            reales << n;
    }
    ASSERT_EQ(pseudo.size(), 3);
    EXPECT_TRUE(reales.contains("Alliston"));
    EXPECT_EQ(columna(manual->gridMarcas()), reales + pseudo);
    EXPECT_FALSE(columna(manual->gridMarcas()).contains("SYSTEM MANUFACTURERS"));
    // The first make, its 'all' family and its first listed model are chosen in cascade.
    EXPECT_EQ(manual->idMarcaSelecccionada(), ids(manual->gridMarcas()).front());
    EXPECT_EQ(manual->idFamiliaSeleccionada(), -1);
}

TEST_F(SeleccionNafta, TheSearchShowsAboveTenModelsAndFindsAnyPartInAnyCase)
{
    abrirManual(1);
    marca(24);
    // The VIN panel of a VIN make, with the read button: the make has a VIN-reading model.
    EXPECT_TRUE(visible(manual, "Panel_VIN"));
    EXPECT_TRUE(visible(manual, "Panel_IntroducirVIN"));
    EXPECT_TRUE(visible(manual, "RoundButton_ObtenerVIN"));
    familia(2401);
    EXPECT_EQ(manual->gridModelos()->countObjetos(), 10);
    EXPECT_FALSE(visible(manual, "RoundPanel_Search"));
    EXPECT_FALSE(visible(manual, "RoundButton_ObtenerVIN"));
    familia(2402);
    EXPECT_EQ(manual->listaSinFiltro()->numElementos(), 11);
    EXPECT_EQ(manual->gridModelos()->countObjetos(), 10); // the VIN-reading model is not listed
    EXPECT_TRUE(visible(manual, "RoundPanel_Search"));
    EXPECT_TRUE(visible(manual, "RoundButton_ObtenerVIN"));

    // Typed by real keys, Enter searching.
    manual->editSearch()->setFocus();
    QTest::keyClicks(manual->editSearch(), "vx");
    QTest::keyClick(manual->editSearch(), Qt::Key_Return);
    const QStringList hallados = columna(manual->gridModelos());
    EXPECT_EQ(ids(manual->gridModelos()).size(), 4);
    for (const QString& n : hallados)
        EXPECT_TRUE(n.contains("vx", Qt::CaseInsensitive)) << n.toStdString();
    QStringList ordenados = hallados;
    std::sort(ordenados.begin(), ordenados.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(hallados.size(), 4);
    EXPECT_TRUE(habilitado("RoundButton_Continue"));
    // A part in the middle of a name.
    manual->editSearch()->setText("LOADER");
    manual->RoundButton_SearchClick();
    EXPECT_EQ(ids(manual->gridModelos()), (QList<int32_t>{680205, 680206}));
    // No match: an empty list and no Continue.
    manual->editSearch()->setText("zzz");
    manual->RoundButton_SearchClick();
    EXPECT_EQ(manual->gridModelos()->countObjetos(), 0);
    EXPECT_FALSE(habilitado("RoundButton_Continue"));
    // An empty search lists the family's models, the VIN-reading one too.
    manual->editSearch()->clear();
    manual->RoundButton_SearchClick();
    EXPECT_EQ(manual->gridModelos()->countObjetos(), 11);
    EXPECT_GE(fila(manual->gridModelos(), 5558), 0);
    // Names with the separators of the host texts and markup stand as they are.
    EXPECT_TRUE(columna(manual->gridModelos()).filter("Tow & <Recovery>").size() == 1);
    EXPECT_TRUE(columna(manual->gridModelos()).filter("Plow@Winter|Kit").size() == 1);
    QCoreApplication::processEvents();
    guardar(&v->formulario(), "nafta/SELECCIONMANUALNAFTA-search");
}

TEST_F(SeleccionNafta, AFamilyListedAgainShowsItsModelsAsNewAndARowSomeoneHoldsStaysAsItWas)
{
    abrirManual(1);
    marca(24);
    familia(2402);
    TListGridSimple* g = manual->gridModelos();
    const QStringList nombres = columna(g), marcas = columna(g, 1);
    const QList<int32_t> primeros = ids(g);
    const int32_t ancho = g->ColWidths(0);
    // A row held outside the list while other families are listed.
    const TObjetoGridSimplePtr tenida = g->getObjeto(g->FixedRows() + 2);
    const QString textoTenida = tenida->getValor(0);
    const TObjectPtr modeloTenida = tenida->getObjeto();
    familia(2401);
    EXPECT_EQ(g->countObjetos(), 10);
    EXPECT_NE(columna(g), nombres);
    familia(2402);
    EXPECT_EQ(columna(g), nombres);
    EXPECT_EQ(columna(g, 1), marcas);
    EXPECT_EQ(ids(g), primeros);
    EXPECT_EQ(g->ColWidths(0), ancho);
    // Every row shows the model read now, unselected, with one "0" per text.
    QSet<const TObject*> leidos;
    for (int32_t i = 0; i < manual->listaSinFiltro()->numElementos(); ++i)
        leidos.insert(manual->listaSinFiltro()->getElemento(i).get());
    for (int32_t i = 0; i < g->countObjetos(); ++i) {
        const TObjetoGridSimplePtr r = g->getObjeto(g->FixedRows() + i);
        EXPECT_TRUE(leidos.contains(r->getObjeto().get())) << i;
        EXPECT_EQ(r->getNombre(), r->getValor(0));
        EXPECT_EQ(r->colores, (QStringList{"0", "0"}));
        EXPECT_EQ(r->textosSecundarios, (QStringList{"0", "0"}));
        EXPECT_FALSE(r->seleccionado) << i;
        EXPECT_NE(r, tenida);
    }
    EXPECT_EQ(tenida->getValor(0), textoTenida);
    EXPECT_EQ(tenida->getObjeto(), modeloTenida);
    // The search reads the names of the family listed now.
    manual->editSearch()->setText("vx");
    manual->RoundButton_SearchClick();
    EXPECT_EQ(g->countObjetos(), 4);
}

TEST_F(SeleccionNafta, AFamilyWithoutModelsLeavesTheListEmptyAndContinueOff)
{
    abrirManual(1);
    marca(24);
    familia(2403);
    EXPECT_EQ(manual->gridModelos()->countObjetos(), 0);
    EXPECT_FALSE(habilitado("RoundButton_Continue"));
    EXPECT_TRUE(mensajes.isEmpty());
}

TEST_F(SeleccionNafta, TheFavouritesMenuOpensOnlyOnTheCurrentRowThatIsNoFavouriteYet)
{
    abrirManual(1);
    marca(24);
    familia(2401);
    TListGridSimple* g = manual->gridModelos();
    g->resize(400, 300);
    const int alto = TFrame_SeleccionManualNafta::kAltoFila;
    // Row 2 is not the current one (row 1 is).
    modelo(680101);
    manual->ListGridSimple_ModeloMouseUp(Qt::RightButton, 20, alto + 5);
    EXPECT_FALSE(manual->popup()->isVisible());
    // The current row, not a favourite: the menu opens; its entry stores the favourite.
    manual->ListGridSimple_ModeloMouseUp(Qt::RightButton, 20, 5);
    EXPECT_TRUE(manual->popup()->isVisible());
    manual->popup()->hide();
    EXPECT_EQ(manual->indiceSeleccionado(), g->FixedRows());
    const TListaPtr antes = gestionSeleccion()->obtenerFavoritos();
    const int32_t previos = antes ? antes->numElementos() : 0;
    manual->Menu_AddToFavoritoClick();
    EXPECT_EQ(g->getObjeto(g->FixedRows())->getValor(1), "1");
    const TListaPtr favoritos = gestionSeleccion()->obtenerFavoritos();
    ASSERT_TRUE(favoritos && favoritos->numElementos() == previos + 1);
    bool guardado = false;
    for (int32_t i = 0; i < favoritos->numElementos(); ++i)
        guardado = guardado || favoritos->getElemento<TFavorito>(i)->getIdModelo() == 680101;
    EXPECT_TRUE(guardado);
    // Already a favourite: no menu; the mark stays when the family is listed again.
    manual->ListGridSimple_ModeloMouseUp(Qt::RightButton, 20, 5);
    EXPECT_FALSE(manual->popup()->isVisible());
    familia(2401);
    EXPECT_EQ(objeto(g, 680101)->getValor(1), "1");
    EXPECT_EQ(objeto(g, 680102)->getValor(1), "");
    // Searches list the family's rows again, each with its name and mark, as often as they run.
    const QStringList nombres = columna(g);
    for (int i = 0; i < 2; ++i) {
        manual->editSearch()->clear();
        manual->RoundButton_SearchClick();
        EXPECT_EQ(columna(g), nombres);
        EXPECT_EQ(objeto(g, 680101)->getValor(1), "1");
        EXPECT_EQ(objeto(g, 680102)->getValor(1), "");
    }
}

TEST_F(SeleccionNafta, TheContinueRoads)
{
    // A model whose only systems are a system scan: Continue stays off.
    abrirManual(1);
    marca(146);
    modelo(680302);
    EXPECT_FALSE(habilitado("RoundButton_Continue"));
    EXPECT_FALSE(manual->tieneVSSModelo());
    // Real systems, no vehicle system scan: the model opens with the history written.
    modelo(680301);
    EXPECT_TRUE(habilitado("RoundButton_Continue"));
    EXPECT_TRUE(manual->tieneDenComercialesModelo());
    v->RoundButton_ContinueClick();
    EXPECT_EQ(v->frame_Actual, SELECCION);
    EXPECT_EQ(TVentanaPrincipal::seleccionActual().ModeloSel->getId(), 680301);
    const TListaPtr historial = gestionSeleccion()->obtenerHistorial(30);
    ASSERT_TRUE(historial && historial->numElementos() >= 1);

    // Real systems and a vehicle system scan: the VSS information.
    abrirManual(1);
    marca(24);
    familia(2402);
    modelo(680201);
    EXPECT_TRUE(manual->tieneVSSModelo());
    EXPECT_TRUE(manual->tieneDenComercialesModelo());
    v->RoundButton_ContinueClick();
    EXPECT_EQ(v->frame_Actual, INFOVSS);
}

TEST_F(SeleccionNafta, WithTheSystemManufacturersAModelWithoutSystemsContinuesToTheVSSInformation)
{
    abrirManual(1);
    marca(146);
    // Without the system manufacturers' road: no Continue and the notice.
    modelo(680303);
    EXPECT_FALSE(habilitado("RoundButton_Continue"));
    ASSERT_EQ(mensajes.size(), 1);
    EXPECT_TRUE(mensajes.front().endsWith("No diagnosis is available for this vehicle.")) << mensajes.front().toStdString();
    v->formulario().accesoManufacturers = true;
    modelo(680301);
    EXPECT_TRUE(manual->tieneDenComercialesModelo());
    modelo(680303);
    EXPECT_TRUE(habilitado("RoundButton_Continue"));
    // Both system flags clear (the model chosen before does not count): the VSS information.
    EXPECT_FALSE(manual->tieneDenComercialesModelo());
    EXPECT_FALSE(manual->tieneVSSModelo());
    v->RoundButton_ContinueClick();
    EXPECT_EQ(v->frame_Actual, INFOVSS);
}

TEST_F(SeleccionNafta, TrailersContinueByThemselvesWithTheFirstMakeFamilyAndModel)
{
    abrirManual(2);
    EXPECT_EQ(manual->idMarcaSelecccionada(), ids(manual->gridMarcas()).front());
    EXPECT_EQ(manual->idFamiliaSeleccionada(), -1);
    EXPECT_EQ(manual->idModeloSeleccionado(), ids(manual->gridModelos()).front());
    EXPECT_EQ(v->frame_Actual, SELECCION);
    EXPECT_EQ(TVentanaPrincipal::seleccionActual().ModeloSel->getId(), manual->idModeloSeleccionado());
}

TEST_F(SeleccionNafta, TheVINIsReadThroughTheMakesOwnModelAndEachAttemptEndsAtItsBound)
{
    auto lector = std::make_shared<LectorPrueba>();
    manual->setLectorVIN(lector);
    abrirManual(1);
    // A VCI that does not connect: no attempt, the VCI let go all the same.
    lector->resultadoVCI = -1;
    marca(24);
    manual->RoundButton_ObtenerVINClick();
    marca(146);
    manual->RoundButton_ObtenerVINClick();
    EXPECT_EQ(manual->modelosLecturaVIN(), (QList<int32_t>{5558, 5559}));
    EXPECT_EQ(lector->intentos, 0);
    EXPECT_EQ(lector->desconexionesVCI, 2);
    EXPECT_TRUE(mensajes.isEmpty());

    // Attempts that never leave state 0 end at the bound, one per multiplexer code, and the empty VIN
    // ends in the decoder's message.
    auto reloj = std::make_shared<ManualClock>();
    ScopedClock guarda(reloj);
    lector->resultadoVCI = 0;
    lector->estadoFijo = 0;
    manual->RoundButton_ObtenerVINClick();
    ASSERT_GE(lector->intentos, 1);
    ASSERT_EQ(lector->duraciones.size(), qsizetype(lector->intentos));
    const int previos = lector->intentos;
    for (uint32_t d : lector->duraciones) {
        EXPECT_GE(d, TFrame_SeleccionManualNafta::kLimiteIntentoVIN);
        EXPECT_LT(d, TFrame_SeleccionManualNafta::kLimiteIntentoVIN + 50);
    }
    ASSERT_EQ(mensajes.size(), 1);
    EXPECT_EQ(mensajes.front(), "Information / The VIN could not be decoded.");
    EXPECT_TRUE(visible(manual, "Panel_IntroducirVIN"));

    // A read VIN shows its pairs; the back button returns to the enter and read buttons.
    lector->estadoFijo = 1;
    lector->vin = kVINCumberland;
    manual->RoundButton_ObtenerVINClick();
    EXPECT_EQ(lector->intentos, previos + 1); // the first code read it
    EXPECT_TRUE(manual->VINAuto());
    EXPECT_TRUE(visible(manual, "Panel_InfoVIN"));
    EXPECT_FALSE(visible(manual, "Panel_IntroducirVIN"));
    EXPECT_TRUE(columna(manual->gridVinInfo(), 1).contains(kVINCumberland));
    EXPECT_TRUE(columna(manual->gridVinInfo(), 1).contains("Cumberland 579"));
    // The reading went through the make's VIN-reading model; the model of the list is selected again, the
    // one Continue, the host's vehicle event and the history then speak of.
    const TSeleccion trasLectura = gestionSeleccion()->obtenerSeleccion();
    ASSERT_TRUE(trasLectura.ModeloSel);
    EXPECT_EQ(trasLectura.ModeloSel->getId(), manual->idModeloSeleccionado());
    EXPECT_NE(trasLectura.ModeloSel->getId(), 5559);
    manual->RoundButton_AtrasClick();
    EXPECT_TRUE(visible(manual, "Panel_IntroducirVIN"));
    EXPECT_FALSE(visible(manual, "Panel_InfoVIN"));
    EXPECT_EQ(v->frame_Actual, SELECCIONMANUALNAFTA);
}

TEST_F(SeleccionNafta, ATypedVINComesBackToThePanelAndItsBackButtonReturnsToTheKeyboard)
{
    abrirManual(1);
    marca(24);
    manual->RoundButton_EnterVINClick();
    EXPECT_EQ(v->frame_Actual, INTRODUCIRVIN);
    EXPECT_EQ(v->flujo.vinPantallaAnterior, 3);
    auto* teclado = dynamic_cast<TFrame_IntroducirVIN*>(v->frameDe(fIntroducirVIN));
    ASSERT_NE(teclado, nullptr);
    for (int i = 0; i < 17; ++i)
        teclado->listaEdit()[i]->setText(kVINSignos.mid(i, 1));
    teclado->siguiente();
    EXPECT_EQ(v->frame_Actual, SELECCIONMANUALNAFTA);
    EXPECT_FALSE(manual->VINAuto());
    EXPECT_TRUE(visible(manual, "Panel_InfoVIN"));
    auto* cab = qobject_cast<THeaderPanel*>(manual->componente("NxHeaderPanel_InfoVIN"));
    EXPECT_EQ(cab->Caption(), "VIN: " + kVINSignos);
    // Decoded values with the host texts' separators and markup are shown as they are.
    EXPECT_TRUE(columna(manual->gridVinInfo(), 1).contains("579 <Day> & Sleeper"));
    EXPECT_TRUE(columna(manual->gridVinInfo(), 1).contains("A|B@C"));
    QCoreApplication::processEvents();
    guardar(&v->formulario(), "nafta/SELECCIONMANUALNAFTA-VIN");
    manual->RoundButton_AtrasClick();
    EXPECT_EQ(v->frame_Actual, INTRODUCIRVIN);
    EXPECT_TRUE(mensajes.isEmpty());
}

// --- The VIN keyboard.

class TecladoVIN : public SeleccionNafta {
protected:
    void SetUp() override
    {
        SeleccionNafta::SetUp();
        abrirManual(1);
        marca(24);
        manual->RoundButton_EnterVINClick();
        teclado = dynamic_cast<TFrame_IntroducirVIN*>(v->frameDe(fIntroducirVIN));
        ASSERT_NE(teclado, nullptr);
    }
    TAlignEdit* caja(int n) const { return teclado->listaEdit()[n - 1]; }
    // A key typed into box n, as the box gets it from the keyboard.
    void teclear(int n, QChar c)
    {
        teclado->EditEnter(caja(n));
        caja(n)->PressKey(c);
    }
    TFrame_IntroducirVIN* teclado = nullptr;
};

TEST_F(TecladoVIN, TypedCharacters)
{
    struct Caso {
        int caja;
        QChar tecla;
        const char* texto;
        int siguiente;
    };
    for (const Caso c : {Caso{3, QLatin1Char('i'), "", 3}, Caso{3, QLatin1Char('o'), "", 3},
                         Caso{3, QLatin1Char('q'), "", 3}, Caso{3, QLatin1Char('I'), "", 3},
                         Caso{3, QLatin1Char(' '), "", 4}, Caso{3, QLatin1Char('a'), "A", 4},
                         Caso{3, QLatin1Char('7'), "7", 4}, Caso{3, QLatin1Char('-'), "", 3},
                         Caso{17, QLatin1Char('b'), "B", 17}}) {
        teclado->cargarFrame();
        teclear(c.caja, c.tecla);
        const std::string caso = std::to_string(c.caja) + " '" + QString(c.tecla).toStdString() + "'";
        EXPECT_EQ(caja(c.caja)->text(), QLatin1String(c.texto)) << caso;
        EXPECT_EQ(teclado->editActual(), caja(c.siguiente)) << caso;
    }
    // Typing in the last box clears its highlight.
    EXPECT_EQ(caja(17)->Color(), vcl::clWhite);
    EXPECT_EQ(teclado->listaPanelContEdit()[16]->Color(), vcl::clWhite);
}

TEST_F(TecladoVIN, OnScreenKeysDeleteAndBackspace)
{
    teclado->cargarFrame();
    EXPECT_EQ(teclado->editActual(), caja(1));
    EXPECT_EQ(caja(1)->Color(), TFrame_IntroducirVIN::kColorResalte);
    auto* q = qobject_cast<TImageButton*>(teclado->componente("Button_Q"));
    auto* i = qobject_cast<TImageButton*>(teclado->componente("Button_I"));
    auto* o = qobject_cast<TImageButton*>(teclado->componente("Button_O"));
    EXPECT_FALSE(q->isEnabled() || i->isEnabled() || o->isEnabled());
    teclado->ButtonClick(qobject_cast<TImageButton*>(teclado->componente("Button_W")));
    EXPECT_EQ(caja(1)->text(), "W");
    EXPECT_EQ(teclado->editActual(), caja(2));
    EXPECT_EQ(caja(1)->Color(), vcl::clWhite);
    teclado->ButtonClick(qobject_cast<TImageButton*>(teclado->componente("Button_Espacio")));
    EXPECT_EQ(caja(2)->text(), "");
    EXPECT_EQ(teclado->editActual(), caja(3));
    // Delete on an empty box erases the box before it.
    teclado->EditEnter(caja(2));
    caja(2)->setText("5");
    teclado->EditEnter(caja(3));
    teclado->Button_BorrarClick();
    EXPECT_EQ(caja(2)->text(), "");
    EXPECT_EQ(teclado->editActual(), caja(2));
    // Delete in the first box empties only that box.
    caja(2)->setText("6");
    teclado->EditEnter(caja(1));
    teclado->Button_BorrarClick();
    EXPECT_EQ(caja(1)->text(), "");
    EXPECT_EQ(caja(2)->text(), "6");
    EXPECT_EQ(teclado->editActual(), caja(1));
    // Backspace acts as the delete key.
    caja(4)->setText("8");
    teclado->EditEnter(caja(5));
    QTest::keyClick(caja(5), Qt::Key_Backspace);
    EXPECT_EQ(caja(4)->text(), "");
    EXPECT_EQ(teclado->editActual(), caja(4));
}

TEST_F(TecladoVIN, EmptyBoxesShortenTheVINAndTheDecoderRejectsIt)
{
    teclado->cargarFrame();
    for (int n = 1; n <= 17; ++n)
        if (n != 5 && n != 6)
            caja(n)->setText(kVINAlliston.mid(n - 1, 1));
    EXPECT_EQ(teclado->vin(), kVINAlliston.left(4) + kVINAlliston.mid(6));
    EXPECT_EQ(teclado->vin().size(), 15);
    teclado->siguiente();
    ASSERT_EQ(mensajes.size(), 1);
    EXPECT_EQ(mensajes.front(), "Information / The VIN could not be decoded.");
    EXPECT_EQ(v->frame_Actual, INTRODUCIRVIN);
}

TEST_F(TecladoVIN, TheLayoutFollowsTheWidth)
{
    teclado->resize(1010, 432);
    teclado->FrameResize();
    EXPECT_EQ(teclado->cabecera()->width(), 1000);
    for (TRoundPanel* p : teclado->listaPanelContEdit())
        EXPECT_EQ(p->width(), 49);
    for (const auto& filaTeclas : teclado->filas())
        for (TImageButton* b : filaTeclas)
            EXPECT_EQ(b->width(), 70) << b->objectName().toStdString();
    // Groups of 3, 8 and 6 boxes; neighbours overlap by one pixel.
    const auto& c = teclado->listaPanelContEdit();
    EXPECT_EQ(c[0]->x(), 65);
    EXPECT_EQ(c[1]->x(), 65 + 48);
    EXPECT_EQ(c[3]->x(), c[2]->x() + 48 + 20);
    EXPECT_EQ(c[11]->x(), c[10]->x() + 48 + 20);
    // Rows 3 and 4 start under the second key of rows 1 and 2.
    EXPECT_EQ(teclado->filas()[0][0]->x(), 80);
    EXPECT_EQ(teclado->filas()[1][0]->x(), 70 / 2 + 80);
    EXPECT_EQ(teclado->filas()[2][0]->x(), teclado->filas()[0][1]->x());
    EXPECT_EQ(teclado->filas()[3][0]->x(), teclado->filas()[1][1]->x());
}

TEST_F(TecladoVIN, TheKeyboardScreenIsSavedForReview)
{
    teclado->cargarFrame();
    for (int n = 1; n <= 8; ++n)
        caja(n)->setText(kVINAlliston.mid(n - 1, 1));
    teclado->EditEnter(caja(9));
    QCoreApplication::processEvents();
    guardar(&v->formulario(), "INTRODUCIRVIN");
}

// --- The VIN information.

TEST_F(SeleccionNafta, TheVINInformationAndItsStoreText)
{
    auto* info = dynamic_cast<TFrame_VinInfo*>(v->frameDe(fVinInfo));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->obtenerValores(), "");
    auto vin = std::make_shared<TVIN>(1, kVINSignos);
    vin->setVIN(kVINSignos);
    gestionSeleccion()->seleccionarVIN(vin);
    // A VIN and no pairs: "VIN@" and the VIN only.
    EXPECT_EQ(info->obtenerValores(), "VIN@" + kVINSignos);
    v->configurarBotonera(VININFO);
    v->cargarInformationArea(VININFO);
    v->cambiarFrame(VININFO, info);
    ASSERT_EQ(info->cargarFrame(), 1);
    EXPECT_EQ(info->cabecera()->Caption(), "VIN: " + kVINSignos);
    // The decoder's pairs in order, the values with the separators as they are (the host splits the
    // text at the first "@" of each pair).
    QString esperado = "VIN@" + kVINSignos;
    TListGridSimple* g = info->lista();
    ASSERT_GT(g->countObjetos(), 4);
    for (int32_t i = 0; i < g->countObjetos(); ++i)
        esperado += "|" + g->getObjeto(g->FixedRows() + i)->getValor(0) + "@" + g->getObjeto(g->FixedRows() + i)->getValor(1);
    EXPECT_EQ(info->obtenerValores(), esperado);
    EXPECT_TRUE(esperado.startsWith("VIN@" + kVINSignos + "|VIN@" + kVINSignos + "|Make@Cumberland|"))
        << esperado.toStdString();
    EXPECT_TRUE(esperado.contains("|Model@579 <Day> & Sleeper|Series@A|B@C|")) << esperado.toStdString();
    EXPECT_TRUE(habilitado("RoundButton_Back"));
    QCoreApplication::processEvents();
    guardar(&v->formulario(), "VININFO");
}
