// The system selection on a started control: the demo vehicles opened by the host, the grids of system
// types and trade names, the ticks of the select-all row, the search above ten trade names, the trailer
// makers' order of model 123, the button rules and the favourites popup, and texts shown as they are.
#include "screens/selection/system/Frame_SeleccionSistema.h"

#include "mainwindow/form/VentanaPrincipal.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "controls/buttons/Unit_ImageButton.h"
#include "controls/panels/HeaderPanel.h"
#include "controls/panels/Unit_RoundPanel.h"
#include "foundation/types/DenominacionComercial.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "host/adapter/AdaptadorActiveX.h"
#include "techinfo/services/InfoTecnicaSeleccion.h"
#include "platform/forms/FormasVcl.h"
#include "platform/widgets/RxSplitter.h"

#include "common/ControlHost.h"
#include "common/FramesVentanaGrabadores.h"
#include "common/InstalacionPrueba.h"
#include "common/TestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include <algorithm>

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::com;

namespace {

class SeleccionSistema : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString runtime = carpeta.path() + "run";
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        control = test::nuevoControl();
        ASSERT_TRUE(control);
        ASSERT_EQ(llamada("startKorvexTruck", {Variant::bstr(instalacion()), Variant::i4(1), Variant::i4(0)}),
                  Variant::i4(1));
        v = dynamic_cast<TVentanaPrincipal*>(ventanaPrincipal().get());
        ASSERT_NE(v, nullptr);
        frame = dynamic_cast<TFrame_SeleccionSistema*>(v->frameDe(fSeleccionSistema));
        ASSERT_NE(frame, nullptr);
    }
    // The installation the control starts on: a copy of the demo.
    virtual QString instalacion() { return demo.path(); }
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
    void abrir(int32_t modelo, int32_t motor)
    {
        ASSERT_EQ(llamada("openKorvexTruck", {Variant::i4(-1), Variant::i4(modelo), Variant::i4(motor)}),
                  Variant::ui1(1));
        ASSERT_EQ(v->frame_Actual, SELECCION);
    }
    // The text of every row's column of a grid.
    static QStringList columna(TListGridSimple* g, int32_t c)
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
    static QList<bool> ticks(TListGridSimple* g)
    {
        QList<bool> r;
        for (int32_t i = 0; i < g->countObjetos(); ++i)
            r << g->getObjeto(g->FixedRows() + i)->seleccionado;
        return r;
    }
    // The user's click on a type row: its tick toggles and the click handler runs.
    void clicTipo(int32_t fila)
    {
        TListGridSimple* g = frame->gridTipos();
        g->setItemIndex(fila);
        g->SelectCheckItem(g->ItemIndex());
        frame->ListGridSimple_TipoSistemaClick();
    }
    void clicSistema(int32_t fila)
    {
        frame->gridSistemas()->setItemIndex(fila);
        frame->ListGridSimple_SistemaClick();
    }
    bool habilitado(const char* b) const { return v->componenteHabilitado(QLatin1String(b)); }
    bool visible(const char* c) const { return forms::visiblePropio(frame->componente(QLatin1String(c))); }

    test::TempFolder carpeta;
    test::InstalacionDemo demo;
    IControlLikePtr control;
    TVentanaPrincipal* v = nullptr;
    TFrame_SeleccionSistema* frame = nullptr;
};

} // namespace

TEST_F(SeleccionSistema, TheScanRowStandsFirstAndTheSelectAllRowTicksEveryType)
{
    abrir(10103, 4);
    TListGridSimple* tipos = frame->gridTipos();
    EXPECT_EQ(columna(tipos, 1), (QStringList{"System scan", "All", "Body", "Brakes", "Engine", "Transmission",
                                              "Vehicle system scan"}));
    EXPECT_EQ(ids(tipos).front(), 25);
    // The row after the scan row is the preselected one: the select-all row, which ticks every type.
    EXPECT_EQ(tipos->ItemIndex(), tipos->FixedRows() + 1);
    EXPECT_EQ(ticks(tipos), QList<bool>(7, true));
    EXPECT_TRUE(frame->seleccionado());
    EXPECT_EQ(frame->numeroTipoSistemas(), 7);
    EXPECT_EQ(columna(frame->gridSistemas(), 0), (QStringList{"ABS", "Body controller", "Engine control",
                                                             "System scan", "Transmission control",
                                                             "Vehicle system scan"}));
    EXPECT_FALSE(visible("RoundPanel_Search"));
    EXPECT_FALSE(visible("RoundPanel_NoDenominaciones"));
    // Nothing chosen yet: no diagnosis, no system data; the model has a vehicle system scan: no overview.
    for (const char* b : {"RoundButton_Continue", "RoundButton_SystemData", "RoundButton_DTCLookUp",
                          "RoundButton_SystemOverview"}) {
        EXPECT_FALSE(habilitado(b)) << b;
    }
    EXPECT_FALSE(v->flujo.systemScanFirm);
    // The search button's caption comes from the language's control texts, its function key is F6.
    auto* buscar = qobject_cast<TImageButton*>(frame->componente("RoundButton_Search"));
    ASSERT_NE(buscar, nullptr);
    EXPECT_EQ(buscar->Caption(), "Search");
    EXPECT_EQ(buscar->FunctionCaption(), "F6");
}

TEST_F(SeleccionSistema, TheTicksFollowTheSelectAllRow)
{
    abrir(10103, 4);
    TListGridSimple* tipos = frame->gridTipos();
    // Unticking one type unticks the select-all row.
    clicTipo(2);
    EXPECT_EQ(ticks(tipos), (QList<bool>{true, false, false, true, true, true, true}));
    EXPECT_FALSE(frame->seleccionado());
    // The trade names are those of the clicked type.
    EXPECT_EQ(columna(frame->gridSistemas(), 0), QStringList{"Body controller"});
    // Ticking it again, every type is ticked: so is the select-all row.
    clicTipo(2);
    EXPECT_EQ(ticks(tipos), QList<bool>(7, true));
    EXPECT_TRUE(frame->seleccionado());
    // Unticking the select-all row unticks every type; the System Overview stays off.
    clicTipo(1);
    EXPECT_EQ(ticks(tipos), QList<bool>(7, false));
    EXPECT_FALSE(frame->seleccionado());
    EXPECT_FALSE(habilitado("RoundButton_SystemOverview"));
    EXPECT_EQ(frame->tiposSistemaMarcados()->numElementos(), 0);
    // The scan type sets the scan flag of the window.
    clicTipo(0);
    EXPECT_TRUE(v->flujo.systemScanFirm);
    EXPECT_FALSE(v->formulario().accesoPorVSS);
    clicTipo(6);
    EXPECT_FALSE(v->flujo.systemScanFirm);
    EXPECT_TRUE(v->formulario().accesoPorVSS);
}

TEST_F(SeleccionSistema, ATradeNameClickDecidesContinueAndAClickOnTheSameDoesNothing)
{
    abrir(10103, 4);
    clicSistema(2);
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    ASSERT_TRUE(sel.DenComercialSel);
    EXPECT_EQ(sel.DenComercialSel->getId(), 50013);
    EXPECT_TRUE(habilitado("RoundButton_Continue"));
    // No technical information is installed: no system data, no fault codes.
    EXPECT_FALSE(habilitado("RoundButton_SystemData"));
    EXPECT_FALSE(habilitado("RoundButton_DTCLookUp"));
    // The same trade name again: the selection stays and the buttons are not worked out again.
    v->setComponenteHabilitado("RoundButton_Continue", false);
    clicSistema(2);
    EXPECT_FALSE(habilitado("RoundButton_Continue"));
    // A trade name without connections allows no Continue; no current row disables it.
    clicSistema(3);
    EXPECT_FALSE(habilitado("RoundButton_Continue"));
    clicSistema(-1);
    EXPECT_FALSE(habilitado("RoundButton_Continue"));
    // The Continue transition reads the scan flags from the current row.
    clicSistema(3);
    frame->actualizarVariableSystemScan();
    EXPECT_TRUE(v->flujo.systemScanFirm);
}

TEST_F(SeleccionSistema, TheSearchShowsAboveTenTradeNamesAndMatchesInTheMiddleWhateverTheCase)
{
    struct Caso {
        int32_t modelo;
        int32_t filas;
        bool busqueda;
    };
    for (const Caso& c : {Caso{10106, 10, false}, Caso{10105, 11, true}}) {
        SCOPED_TRACE(c.modelo);
        abrir(c.modelo, 0);
        EXPECT_EQ(frame->gridSistemas()->countObjetos(), c.filas);
        EXPECT_EQ(visible("RoundPanel_Search"), c.busqueda);
        // The trade-name grid leaves room for the search panel.
        const int alto = frame->gridTipos()->height() - (c.busqueda ? 60 : 0);
        EXPECT_EQ(frame->gridSistemas()->height(), alto);
    }
    auto* edit = qobject_cast<QLineEdit*>(frame->componente("Edit_Search"));
    ASSERT_NE(edit, nullptr);
    edit->setText("tcu");
    frame->RoundButton_SearchClick();
    // In name order: "TCU B, ..." sorts before "TCU, ...".
    EXPECT_EQ(ids(frame->gridSistemas()), (QList<int32_t>{50104, 50103}));
    EXPECT_FALSE(habilitado("RoundButton_Continue"));
    // One hit is selected at once.
    edit->setText("u b, trans");
    frame->RoundButton_SearchClick();
    EXPECT_EQ(ids(frame->gridSistemas()), QList<int32_t>{50104});
    ASSERT_TRUE(TVentanaPrincipal::seleccionActual().DenComercialSel);
    EXPECT_EQ(TVentanaPrincipal::seleccionActual().DenComercialSel->getId(), 50104);
    // No hit leaves the grid empty; an empty search gives the whole list back.
    edit->setText("nothing like it");
    frame->RoundButton_SearchClick();
    EXPECT_EQ(frame->gridSistemas()->countObjetos(), 0);
    EXPECT_FALSE(TVentanaPrincipal::seleccionActual().DenComercialSel);
    edit->clear();
    frame->RoundButton_SearchClick();
    EXPECT_EQ(frame->gridSistemas()->countObjetos(), 11);
}

TEST_F(SeleccionSistema, NamesWithMarkupAndLongNamesAreShownAsTheyAre)
{
    abrir(10106, 0);
    const QStringList nombres = columna(frame->gridSistemas(), 0);
    EXPECT_TRUE(nombres.contains("Lights & <Signals>"));
    const auto largo = std::find_if(nombres.begin(), nombres.end(), [](const QString& n) { return n.size() == 300; });
    ASSERT_NE(largo, nombres.end());
    // The long name does not fit: the type pane gives the trade names room, within the splitter's limits.
    platform::TRxSplitter* s = frame->splitter();
    EXPECT_GE(s->anchoPrimero(), s->minimo());
    EXPECT_LE(s->anchoPrimero(), s->maximo());
    EXPECT_EQ(s->minimo(), frame->widthMax() + 5);
    EXPECT_TRUE(columna(frame->gridSistemas(), 1).contains("LIGHTS & <b>"));
}

TEST_F(SeleccionSistema, Model123ListsTheTrailerMakersInTheTemplatesOrderThenByName)
{
    abrir(123, 0);
    // Template order 3, 1, 2 (Cedarline, Alder, Birchwood), then the others by name.
    EXPECT_EQ(ids(frame->gridSistemas()), (QList<int32_t>{50143, 50141, 50142, 50144, 50145}));
}

TEST_F(SeleccionSistema, TheGenericRoadWithoutTheGenericTypeListsNoTypes)
{
    abrir(10103, 4);
    frame->cargarFrameGenerico(TMotorizacionPtr());
    EXPECT_EQ(frame->gridTipos()->countObjetos(), 0);
    EXPECT_EQ(frame->numeroTipoSistemas(), gestionSeleccion()->obtenerTiposSistemasGeneric()->numElementos());
    EXPECT_TRUE(visible("RoundPanel_Search"));
}

TEST_F(SeleccionSistema, TheFavouritesPopupOpensOnlyForNorthAmericanTrailers)
{
    abrir(10103, 4);
    TListGridSimple* g = frame->gridSistemas();
    const QRect celda = g->CellRect(0, g->FixedRows());
    frame->ListGridSimple_SistemaMouseUp(Qt::RightButton, celda.center().x(), celda.center().y());
    EXPECT_FALSE(frame->popup()->isVisible());
    EXPECT_EQ(frame->indiceSeleccionado(), -1);
}

TEST_F(SeleccionSistema, AStoredTradeNameOfTheLastVehiclesIsCurrentAfterLoading)
{
    abrir(10103, 4);
    auto* ultimos = new test::FrameUltimosVehiculosGrabador(&v->formulario());
    v->establecerFrame(fUltimosVehiculos, ultimos);
    TAXKorvex_Truck& form = v->formulario();
    form.nafta = true;
    form.esUltimosVehiculos = true;
    for (const int32_t id : {50015, -1}) {
        SCOPED_TRACE(id);
        gestionSeleccion()->seleccionarDenComercial(-1, -1);
        ultimos->idDenComercial = id;
        frame->cargarFrame(TMotorizacionPtr());
        const TSeleccion sel = TVentanaPrincipal::seleccionActual();
        if (id == -1) {
            EXPECT_FALSE(sel.DenComercialSel);
        } else {
            ASSERT_TRUE(sel.DenComercialSel);
            EXPECT_EQ(sel.DenComercialSel->getId(), id);
        }
    }
    // From the favourites; a last-vehicles entry without a trade name leaves the favourite's to be taken.
    struct FrameFavoritos : TFrameBase, IFrame_FavoritosVentana {
        explicit FrameFavoritos(QWidget* owner) : TFrameBase("TFrame_Favoritos", owner) {}
        int32_t getIdDenComercial() const override { return id; }
        int32_t id = 50016;
    };
    auto* favoritos = new FrameFavoritos(&v->formulario());
    v->establecerFrame(fFavoritos, favoritos);
    v->flujo.esFavoritos = true;
    for (const bool ultimos : {false, true}) {
        SCOPED_TRACE(ultimos);
        form.esUltimosVehiculos = ultimos;
        gestionSeleccion()->seleccionarDenComercial(-1, -1);
        frame->cargarFrame(TMotorizacionPtr());
        const TSeleccion sel = TVentanaPrincipal::seleccionActual();
        ASSERT_TRUE(sel.DenComercialSel);
        EXPECT_EQ(sel.DenComercialSel->getId(), 50016);
        EXPECT_EQ(frame->gridSistemas()->ItemIndex(), frame->gridSistemas()->FixedRows() + 1);
    }
    v->flujo.esFavoritos = false;
    form.esUltimosVehiculos = false;
    form.nafta = false;
}

TEST_F(SeleccionSistema, TheOnlyTradeNameOfATypeIsSelectedAtOnceUnderTheLoadingWait)
{
    abrir(10103, 4);
    auto* espera = v->formulario().findChild<QLabel*>("Label_Espera");
    ASSERT_NE(espera, nullptr);
    espera->clear();
    // The Engine type has the engine control only.
    clicTipo(4);
    EXPECT_EQ(columna(frame->gridSistemas(), 0), QStringList{"Engine control"});
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    ASSERT_TRUE(sel.DenComercialSel);
    EXPECT_EQ(sel.DenComercialSel->getId(), 50013);
    EXPECT_TRUE(habilitado("RoundButton_Continue"));
    EXPECT_EQ(espera->text(), "Loading the system information...");
    // The wait is closed again.
    auto* panel = v->formulario().findChild<QWidget*>("Panel_Espera");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isHidden());
}

// The demo with one more model that has no system at all.
class SeleccionSinSistemas : public SeleccionSistema {
protected:
    QString instalacion() override
    {
        mkinstall::TOpcionesInstalacion o;
        o.carpetaDatos = test::sourceDir() + "/data";
        o.destino = carpeta.path() + "sin/";
        o.contenidoAdicional["x1Korvex1"]
            << "INSERT INTO TDB23 (FLD01, FLD02, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11, FLD12) "
               "VALUES (10107, 'L200', 101, 1012, 2019, 0, NULL, 'Chassis only', -1, 0, 0);";
        korvex::test::construirInstalacionCompartida(o);
        return o.destino;
    }
};

TEST_F(SeleccionSinSistemas, AModelWithoutSystemsShowsThatNoDiagnosisIsAvailable)
{
    abrir(10107, 0);
    // Only the select-all row.
    EXPECT_EQ(columna(frame->gridTipos(), 1), QStringList{"All"});
    EXPECT_EQ(frame->gridSistemas()->countObjetos(), 0);
    EXPECT_TRUE(visible("RoundPanel_NoDenominaciones"));
    auto* aviso = qobject_cast<TRoundPanel*>(frame->componente("RoundPanel_NoDenominaciones"));
    ASSERT_NE(aviso, nullptr);
    EXPECT_EQ(aviso->Caption(), "No diagnosis is available for this vehicle.");
    for (const char* b : {"RoundButton_Continue", "RoundButton_SystemOverview"}) {
        EXPECT_FALSE(habilitado(b)) << b;
    }
    // A model with systems afterwards hides it again.
    abrir(10103, 4);
    EXPECT_FALSE(visible("RoundPanel_NoDenominaciones"));
}

namespace {

// The technical information's existence checks: services for the engines-of-model listed, nothing else.
class InfoTecnicaServicios : public IInfoTecnicaSeleccion {
public:
    bool existenDatosTecnicos(const TDenominacionComercialPtr&) override { return false; }
    bool existenEsquemasElectricos(const TDenominacionComercialPtr&) override { return false; }
    bool existenComunicadosTecnicosSistema(int32_t) override { return false; }
    bool existeErroresDiagnosis(int32_t) override { return false; }
    bool existenComponentes(int32_t, int32_t, int32_t) override { return false; }
    bool existeSintomatologiaSistema(int32_t, int32_t) override { return false; }
    bool existenDatosTecnicosMotorizaciones(int32_t idMotorizacion) override { return conDatos.contains(idMotorizacion); }
    bool existenTipoServiciosMotorizaciones(int32_t idMotorizacionModelo) override
    {
        preguntas << idMotorizacionModelo;
        return conServicios.contains(idMotorizacionModelo);
    }
    bool existenComunicadosTecnicosKorvex(int32_t, int32_t, int32_t) override { return false; }
    bool existeSintomatologiaModelo(int32_t) override { return false; }
    QList<int32_t> conServicios;
    QList<int32_t> conDatos;
    QList<int32_t> preguntas;
};

} // namespace

TEST_F(SeleccionSistema, TheHeadersTakeTheirControlTexts)
{
    abrir(10103, 4);
    for (const auto& [nombre, texto] : {std::pair{"NxHeaderPanel_TipoSistema", "System types"},
                                        std::pair{"NxHeaderPanel_Sistema", "Systems"}}) {
        auto* cabecera = qobject_cast<THeaderPanel*>(frame->componente(QLatin1String(nombre)));
        ASSERT_NE(cabecera, nullptr) << nombre;
        EXPECT_EQ(cabecera->Caption().toStdString(), texto);
    }
}

TEST_F(SeleccionSistema, WithoutAnEngineTheFirstEngineOfTheModelWithServicesBecomesTheAdaptersEngine)
{
    auto info = std::make_shared<InfoTecnicaServicios>();
    establecerInfoTecnicaSeleccion(info);
    TAdaptadorActiveX* a = adaptadorActiveXHost();
    ASSERT_NE(a, nullptr);
    // Model 10102 (chosen in the selection, loaded without an engine) has engines 6 (engine of model 2)
    // and 1 (engine of model 3); only 3 has services.
    abrir(10103, 4);
    auto cargar10102 = [&] {
        info->preguntas.clear();
        ASSERT_EQ(gestionSeleccion()->seleccionarModelo(10102), 1);
        a->setMotorizacionSel(nullptr);
        ASSERT_EQ(frame->cargarFrame(TMotorizacionPtr()), 1);
    };
    info->conServicios = {3};
    cargar10102();
    std::sort(info->preguntas.begin(), info->preguntas.end());
    EXPECT_EQ(info->preguntas, (QList<int32_t>{2, 3}));
    EXPECT_TRUE(v->flujo.tieneServicios);
    EXPECT_FALSE(v->flujo.tieneDatosTecnicos);
    EXPECT_TRUE(habilitado("RoundButton_ModelInfo"));
    ASSERT_TRUE(a->getMotorizacionSel());
    EXPECT_EQ(a->getMotorizacionSel()->getId(), 1);
    EXPECT_EQ(a->getMotorizacionSel()->getIdMotorizacionModelo(), 3);
    // No engine of the model has services: none is chosen and Model Info goes off.
    info->conServicios.clear();
    cargar10102();
    EXPECT_EQ(info->preguntas.size(), 2);
    EXPECT_FALSE(v->flujo.tieneServicios);
    EXPECT_FALSE(a->getMotorizacionSel());
    EXPECT_FALSE(habilitado("RoundButton_ModelInfo"));
    establecerInfoTecnicaSeleccion(nullptr);
}

TEST_F(SeleccionSistema, ModelsOpenedByMakeOrUserDefinedTakeTheEnginesTheirScreensHold)
{
    auto info = std::make_shared<InfoTecnicaServicios>();
    establecerInfoTecnicaSeleccion(info);
    // Of model 10102, engine 1 (engine of model 3) has services and engine 6 technical data.
    info->conServicios = {3};
    info->conDatos = {6};
    abrir(10103, 4);
    TAdaptadorActiveX* a = adaptadorActiveXHost();
    ASSERT_NE(a, nullptr);
    auto motores = [](std::initializer_list<int32_t> ids) {
        auto l = std::make_shared<TLista>();
        for (int32_t id : ids)
            l->setElemento(std::make_shared<TMotorizacion>(id, QStringLiteral("Engine %1").arg(id)));
        return l;
    };
    struct FrameModelo : TFrameBase, IFrame_SeleccionModeloVentana {
        explicit FrameModelo(QWidget* owner) : TFrameBase("TFrame_SeleccionModelo", owner) {}
        TListaPtr getListaMotorizaciones() const override { return lista; }
        TListaPtr lista;
    };
    struct FrameConfiguracion : TFrameBase, IFrame_ConfiguracionModeloMotorizaciones {
        explicit FrameConfiguracion(QWidget* owner) : TFrameBase("TFrame_ConfiguracionModelo", owner) {}
        TListaPtr getMotorizacionesModelo() const override { return lista; }
        TListaPtr lista;
    };
    auto* modelo = new FrameModelo(&v->formulario());
    v->establecerFrame(fSeleccionModelo, modelo);
    auto* configuracion = new FrameConfiguracion(&v->formulario());
    v->establecerFrame(fConfiguracionModelo, configuracion);
    TAXKorvex_Truck& form = v->formulario();
    struct Caso {
        const char* nombre;
        bool personalizado;
        bool marca;
        bool nafta;
        TListaPtr seleccion, norteamericanas, personal;
        bool servicios;
        bool datos;
        int32_t motor; // the adapter's engine afterwards, -1 for none
    };
    const Caso casos[] = {
        {"by make: the model selection's engines", false, true, false, motores({6, 1}), motores({6}), nullptr, true,
         true, 1},
        {"by make in the North-American market: its engine list", false, true, true, motores({6, 1}), motores({6}),
         nullptr, false, true, -1},
        {"user-defined: an engine without technical data", true, false, false, motores({6}), motores({6}), motores({1}),
         false, false, -1},
        {"user-defined: an engine with technical data", true, false, false, nullptr, nullptr, motores({1, 6}), false,
         true, -1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        form.modeloPersonalizado = c.personalizado;
        form.modeloMarca = c.marca;
        form.nafta = c.nafta;
        modelo->lista = c.seleccion;
        v->flujo.listaMotorizacionesNafta = c.norteamericanas;
        configuracion->lista = c.personal;
        ASSERT_EQ(gestionSeleccion()->seleccionarModelo(10102), 1);
        a->setMotorizacionSel(nullptr);
        ASSERT_EQ(frame->cargarFrame(TMotorizacionPtr()), 1);
        EXPECT_EQ(v->flujo.tieneServicios, c.servicios);
        EXPECT_EQ(v->flujo.tieneDatosTecnicos, c.datos);
        EXPECT_EQ(a->getMotorizacionSel() ? a->getMotorizacionSel()->getId() : -1, c.motor);
        EXPECT_EQ(habilitado("RoundButton_ModelInfo"), c.servicios || c.datos);
    }
    form.modeloPersonalizado = false;
    form.modeloMarca = false;
    form.nafta = false;
    establecerInfoTecnicaSeleccion(nullptr);
}
