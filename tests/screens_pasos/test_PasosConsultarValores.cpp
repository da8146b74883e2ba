// The runtime steps on the live-values screen, in the control's window: the session engine's facade on
// the installation's runtime, korvex-vci-sim on a pseudo-terminal, the window's callbacks handing every
// step to the screen as the engine does. What the screen sends is read in the simulator's log.
#include "screens/diagnosis/consultarvalores/DialogosFichero.h"
#include "screens/diagnosis/consultarvalores/Frame_ConsultarValores.h"
#include "screens/diagnosis/consultarvalores/PasosConsultarValores.h"
#include "screens/diagnosis/consultarvalores/ServiceOverview.h"
#include "screens/diagnosis/interaccion/Frame_Interaccion.h"

#include "common/GestionInformeGrabadora.h"
#include "host/SumideroGrabador.h"
#include "engine/VehiculoPrueba.h"

#include "mainwindow/callbacks/CallbacksVentana.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/menus/MenusInformacionTecnica.h"
#include "mainwindow/panels/PanelesVentana.h"
#include "mainwindow/services/FormularioPrincipal.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "communication/errors/ErrorComunicacion.h"
#include "controls/buttons/Unit_ImageButton.h"
#include "controls/grids/Unit_AdvListGrid.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "controls/panels/HeaderPanel.h"
#include "engine/entities/Coleccion.h"
#include "engine/entities/MedidaDataCom.h"
#include "foundation/units/Unidad.h"
#include "foundation/cipher/Unit_Encriptacion.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/DenominacionComercial.h"
#include "foundation/types/Sistema.h"
#include "foundation/utils/Clock.h"
#include "foundation/widgets/UtilsTexto.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "host/events/BotonStore.h"

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextEdit>

#include <QTest>

#include <gtest/gtest.h>

using namespace korvex;
using korvex::test::VehiculoConSimulador;

namespace {

template <class I> std::shared_ptr<I> como(const TCallbacksVentanaPtr& c)
{
    return std::shared_ptr<I>(c, static_cast<I*>(c.get()));
}

class ErroresGrabados : public IGestionErrores {
public:
    void gestionarErrorComunicacion(int32_t codigo) override { codigos << codigo; }
    QList<int32_t> codigos;
};

struct Medida {
    QString nombre;
    QString valor;
    int32_t representacion = 0;
};

TListaPtr medidas(const std::vector<Medida>& m)
{
    auto l = std::make_shared<TLista>();
    for (size_t i = 0; i < m.size(); ++i) {
        auto x = std::make_shared<TMedidaDataCom>(std::make_shared<TEtiquetaDesarrollo>(600 + int32_t(i), QString()));
        x->setId(800 + int32_t(i));
        x->setNombre(m[i].nombre);
        x->setValor(m[i].valor);
        x->setIdRepresentacion(m[i].representacion);
        l->setElemento(x);
    }
    return l;
}

TPasoPtr paso(int32_t codigo, int32_t tipo, const QStringList& textos = {}, int32_t variables = 0,
              const std::vector<Medida>& valores = {})
{
    auto e = std::make_shared<TEtiquetaDesarrollo>(codigo * 10, QString());
    e->setTextoEtiquetas(textos);
    e->setNumeroSegInfo(int32_t(textos.size()));
    e->setNumeroVariables(variables);
    auto p = std::make_shared<TPaso>(e, codigo);
    p->setIdRepresentacion(tipo);
    if (!valores.empty())
        p->setMedidasPaso(medidas(valores));
    return p;
}

struct Elemento {
    QString codigo, nombre, unidad;
};

TColeccionPtr coleccion(const std::vector<Elemento>& elementos)
{
    auto c = std::make_shared<TColeccion>(1, QStringLiteral("c"));
    auto l = std::make_shared<TLista>();
    for (const Elemento& e : elementos) {
        auto x = std::make_shared<TElementoColeccion>(-1, e.nombre);
        x->setCodigo(e.codigo);
        x->setUnidad(e.unidad);
        l->setElemento(x);
    }
    c->setElementosColeccion(l);
    return c;
}

struct Celda {
    QString valor;
    int32_t estado = 0;
    int32_t formato = 0;
};

TListaPtr celdas(const std::vector<Celda>& c)
{
    auto l = std::make_shared<TLista>();
    for (const Celda& x : c) {
        auto d = std::make_shared<TDatosTabla>(-1, QString());
        d->setValor(x.valor);
        d->setCodigoEstado(x.estado);
        d->setFormato(x.formato);
        l->setElemento(d);
    }
    return l;
}

// A table step of its collections: rows, columns (names), cells.
TPasoPtr tabla(int32_t codigo, int32_t tipo, const std::vector<Elemento>& filas, const QStringList& columnas,
               const std::vector<Celda>& c = {}, const QStringList& botones = {})
{
    TPasoPtr p = paso(codigo, tipo);
    p->setTituloTabla(QStringLiteral("Service <report> & more"));
    p->setColeccionDependiente(coleccion(filas));
    std::vector<Elemento> cols;
    for (int i = 0; i < columnas.size(); ++i)
        cols.push_back({QStringLiteral("C%1").arg(i + 1), columnas.at(i), QString()});
    p->setColeccionIndependiente(coleccion(cols));
    p->setDatosTabla(celdas(c));
    p->getEtiquetaDesarrollo()->setNumeroBotones(int32_t(botones.size()));
    p->getEtiquetaDesarrollo()->setTextoBotones(botones);
    return p;
}

struct Ventana {
    explicit Ventana(VehiculoConSimulador& s) : s(s)
    {
        establecerGestionSeleccion(g);
        establecerGestionErrores(errores);
        form = std::make_unique<TAXKorvex_Truck>();
        form->resize(1024, 700);
        v = TVentanaPrincipal::de(form.get());
        // No modal panel of the window waits for an answer in these tests.
        v->paneles().cuadroDialogoVisible = true;
        c = TCallbacksVentana::de(*v);
        TFDiagDATA_COM::setISeleccion(como<ISeleccion_DATA_COM>(c));
    }
    ~Ventana()
    {
        TFDiagDATA_COM::setISeleccion(s.iSeleccion);
        form.reset();
        establecerGestionErrores(nullptr);
        establecerGestionSeleccion(nullptr);
    }
    void sistema(int32_t referencia, const QString& nombreComercial = QStringLiteral("Model 12/3"))
    {
        auto sis = std::make_shared<TSistema>(3003, QStringLiteral("EBS"));
        sis->setReferencia(referencia);
        sis->setReferenciaQuorvin(referencia);
        sis->setConexionVieja(false);
        g->seleccionarDenComercial(std::make_shared<TDenominacionComercial>(77, nombreComercial), 1, false);
        g->seleccionarSistema(sis, false);
    }
    int32_t conectar()
    {
        return s.facade().conectarSistema(test::kRefAbsVD, test::kRefAbsVD, 3003,
                                          std::make_shared<QStringList>(QStringList{"M1"}), s.acciones,
                                          como<IPasoConexion_DATA_COM>(c), como<IErrores_DATA_COM>(c),
                                          como<IAspectosGraficos_DATA_COM>(c), QStringLiteral("ABS"), 1,
                                          s.diagnosis, false, "", 0, "", "", -1, QStringLiteral("0A0B0"));
    }
    TFrame_ConsultarValores* cv() const
    {
        return dynamic_cast<TFrame_ConsultarValores*>(v->frameDe(fConsultarValores));
    }
    void mostrar(const TPasoPtr& p) { c->mostrarPaso_DATA_COM(p); }
    // A picture of the window as a host shows it, under build/screens/pasos/.
    void foto(const QString& nombre)
    {
        QWidget* ventana = form->window();
        ventana->show();
        const QString carpeta = QDir(test::binDir() + "/..").absolutePath() + "/screens/pasos/";
        QDir().mkpath(carpeta);
        // The live-values screen as its frame paints in the work panel.
        QWidget* pantalla = cv() ? static_cast<QWidget*>(cv()) : ventana;
        QImage imagen(pantalla->size(), QImage::Format_ARGB32_Premultiplied);
        imagen.fill(Qt::white);
        pantalla->render(&imagen);
        EXPECT_TRUE(imagen.save(carpeta + nombre + ".png", "PNG"));
    }
    QStringList eventos() { return s.lineas().filter(QRegularExpression(QStringLiteral("^RX EVT\\|"))); }
    bool esperarEvento(const QString& linea)
    {
        return s.esperar([&] { return eventos().contains(linea); });
    }

    VehiculoConSimulador& s;
    std::shared_ptr<TGestionSeleccion> g = std::make_shared<TGestionSeleccion>(0);
    std::shared_ptr<ErroresGrabados> errores = std::make_shared<ErroresGrabados>();
    std::unique_ptr<TAXKorvex_Truck> form;
    TVentanaPrincipal* v = nullptr;
    TCallbacksVentanaPtr c;
};

QJsonObject escenarioConexion()
{
    const QJsonArray pasos{QJsonObject{{"step", 1000}}, QStringLiteral("event")};
    return QJsonObject{{"runtime", QJsonObject{{"connection", QJsonArray{pasos}}}}};
}

class DialogosGrabados : public IFileDialogs {
public:
    std::optional<QString> guardar(QWidget*, const QString& sufijo, const QString& filtro) override
    {
        llamadas << QStringLiteral("guardar(%1, %2) dialogo=%3").arg(sufijo, filtro).arg(visible());
        return respuesta;
    }
    std::optional<QString> abrir(QWidget*, const QString& carpeta, const QString& filtro) override
    {
        llamadas << QStringLiteral("abrir(%1, %2) dialogo=%3").arg(carpeta, filtro).arg(visible());
        return respuesta;
    }
    int visible() const { return v && v->paneles().cuadroDialogoVisible ? 1 : 0; }
    TVentanaPrincipal* v = nullptr;
    std::optional<QString> respuesta;
    QStringList llamadas;
};

} // namespace

// The kinds table as data: which kinds record the step's code.
TEST(PasosConsultarValores, TheKindsTableRecordsTheCodeOfEveryShownKind)
{
    using consultarvalores::tipoPaso;
    for (int id : {1, 2, 3, 4, 5, 8, 9, 10, 12, 13, 16, 17, 18, 20, 21, 22, 23, 25, 26})
        EXPECT_TRUE(tipoPaso(id).registra) << id;
    for (int id : {0, 6, 7, 11, 14, 15, 19, 24, 27, 99})
        EXPECT_FALSE(tipoPaso(id).registra) << id;
    EXPECT_EQ(tipoPaso(7).manejo, consultarvalores::TManejoPaso::Error);
    EXPECT_EQ(tipoPaso(27).manejo, consultarvalores::TManejoPaso::Ninguno);
}

// The information box's extra height by layout and line count (h = 10).
TEST(PasosConsultarValores, TheInformationBoxGrowsByItsLayoutsTable)
{
    struct Caso {
        int tipo, lineas, extra;
        bool aplica;
    } casos[] = {{3, 3, 0, true},  {3, 4, 10, true},  {3, 9, 60, true},  {3, 10, 70, true},  {3, 30, 70, true},
                 {10, 5, 20, true}, {10, 6, 30, true}, {11, 12, 90, true}, {11, 13, 100, true}, {16, 7, 30, true},
                 {17, 2, 0, true},  {1, 12, 0, false}, {12, 12, 0, false}};
    for (const Caso& k : casos) {
        const auto a = consultarvalores::alturaMensaje(k.tipo, k.lineas, 10);
        EXPECT_EQ(a.aplica, k.aplica) << k.tipo << " " << k.lineas;
        EXPECT_EQ(a.extra, k.extra) << k.tipo << " " << k.lineas;
    }
}

// Information, running and edit steps as the engine delivers them, new and repeated.
TEST(PasosConsultarValores, InformationRunningAndEditStepsBuildOnceAndRefreshOnRepetition)
{
    VehiculoConSimulador s(QJsonObject{});
    Ventana w(s);
    w.sistema(1418);

    // Information with two texts and no variables: written when new only.
    w.mostrar(paso(10, 1, {"Open the valve", "then press Continue"}));
    TFrame_ConsultarValores* f = w.cv();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(w.v->frame_Actual, CONSULTARVALORES);
    EXPECT_EQ(w.v->codigoPasoActual, 10);
    EXPECT_EQ(f->tipoGrafico(), 2);
    EXPECT_EQ(f->richEditMensaje()->toPlainText().toStdString(), "Open the valve\nthen press Continue");
    w.mostrar(paso(10, 1, {"Changed", "text"}));
    EXPECT_EQ(f->richEditMensaje()->toPlainText().toStdString(), "Open the valve\nthen press Continue");
    // With variables: rewritten at every repetition.
    w.mostrar(paso(11, 1, {"Pressure 5 bar"}, 1));
    w.mostrar(paso(11, 1, {"Pressure 6 bar"}, 1));
    EXPECT_EQ(f->richEditMensaje()->toPlainText().toStdString(), "Pressure 6 bar");
    // No texts and no values: layout 1, the box hidden.
    w.mostrar(paso(12, 1));
    EXPECT_EQ(f->tipoGrafico(), 1);
    EXPECT_TRUE(f->panel("Panel_MensajeInformativo")->isHidden());

    // Texts from the runtime are plain text; 30 lines grow the box to its cap (layout 3: 96 + 7 lines).
    QStringList treinta;
    for (int i = 0; i < 30; ++i)
        treinta << (i == 0 ? QStringLiteral("<b>bold</b> & co") : QStringLiteral("line %1").arg(i));
    w.mostrar(paso(13, 1, treinta, 0, {{"Speed", "12"}}));
    EXPECT_EQ(f->tipoGrafico(), 3);
    EXPECT_TRUE(f->richEditMensaje()->toPlainText().startsWith(QStringLiteral("<b>bold</b> & co\n")));
    EXPECT_EQ(f->panel("Panel_MensajeInformativo")->height(), 96 + 7 * f->altoLineaMensaje());
    // A text of 200 characters with markup characters shows whole, as plain text.
    const QString dosCientos = QString(98, QLatin1Char('x')) + QStringLiteral(" <i>&</i> ") + QString(92, QLatin1Char('y'));
    ASSERT_EQ(dosCientos.size(), 200);
    w.mostrar(paso(15, 1, {dosCientos}));
    EXPECT_EQ(f->richEditMensaje()->toPlainText().toStdString(), dosCientos.toStdString());
    QStringList doce = treinta.mid(1, 12);
    w.mostrar(paso(14, 1, doce, 0, {{"Speed", "12"}}));
    EXPECT_EQ(f->panel("Panel_MensajeInformativo")->height(), 96 + 7 * f->altoLineaMensaje());
    EXPECT_EQ(f->textosValoresPaso(), QStringList{"SPEED=12"});
    w.foto("CONSULTARVALORES-Info");

    // A running step with values: built once (layout 4, rows), refreshed in place at the repetition.
    w.mostrar(paso(20, 2, {"Bleeding the circuit"}, 0, {{"Pressure", "5"}, {"Speed", "0"}}));
    EXPECT_EQ(f->tipoGrafico(), 4);
    EXPECT_EQ(f->pasoRunning()->getCodPaso(), 20);
    const TAdvObjetoGridPtr fila = f->gridValores()->getObjeto(1);
    EXPECT_EQ(f->textosValoresPaso(), (QStringList{"PRESSURE=5", "SPEED=0"}));
    const TPasoPtr repetido = paso(20, 2, {"Bleeding the circuit"}, 0, {{"Pressure", "7"}, {"Speed", "3"}});
    w.mostrar(repetido);
    EXPECT_EQ(f->gridValores()->getObjeto(1), fila);
    EXPECT_EQ(f->textosValoresPaso(), (QStringList{"PRESSURE=7", "SPEED=3"}));
    w.foto("CONSULTARVALORES-Running");
    // mostrarMenuRunning ran once: the running step kept is the first delivery's.
    EXPECT_NE(f->pasoRunning(), repetido);

    // A running step with three texts and no values: the third ends in the window's wait panel.
    w.mostrar(paso(21, 2, {"First", "Second", "Third"}));
    EXPECT_EQ(f->textRunning().toStdString(), "Third");
    EXPECT_TRUE(formularioPrincipal()->panelEsperaVisible());

    // Kind 7 and an id above 26 change nothing and record nothing.
    const int32_t antes = f->tipoGrafico();
    for (int tipo : {7, 27}) {
        w.mostrar(paso(30 + tipo, tipo, {"x"}));
        EXPECT_EQ(w.v->codigoPasoActual, 21);
        EXPECT_EQ(f->tipoGrafico(), antes);
    }

    // Edit: the caption is the texts joined; kind 12 with one text has an empty caption and no error 101.
    w.mostrar(paso(40, 4, {"Type the ", "axle load"}));
    EXPECT_EQ(f->tipoGrafico(), 5);
    EXPECT_EQ(f->findChild<QLabel*>("Label_TextoEdicion")->text().toStdString(), "Type the axle load");
    EXPECT_FALSE(f->panel("Panel_Edicion")->isHidden());
    w.foto("CONSULTARVALORES-Edit");
    w.mostrar(paso(41, 12, {"Only one text"}));
    EXPECT_EQ(f->findChild<QLabel*>("Label_TextoEdicion")->text().toStdString(), "");
    w.mostrar(paso(42, 16, {}));
    w.mostrar(paso(43, 17, {"One"}));
    EXPECT_EQ(f->labelTextoProcesando()->text().toStdString(), "");
    EXPECT_TRUE(w.errores->codigos.isEmpty());
    EXPECT_EQ(w.v->codigoPasoActual, 43);
}

// The instruments button follows the first graphable measurement, not on an interaction step.
// A step's values are rows of the live values' own routine: the value with its unit, the display range
// and the unit's column, as the live grid shows them; refreshed in place.
TEST(PasosConsultarValores, StepValuesShowAsLiveValueRows)
{
    VehiculoConSimulador s(QJsonObject{});
    Ventana w(s);
    w.sistema(1418);
    const auto conUnidad = [](const TPasoPtr& p, const QString& valor) {
        const auto m = p->getMedidasPaso()->getElemento<TMedidaDataCom>(0);
        auto bar = std::make_shared<TUnidad>(1, QStringLiteral("bar"));
        m->setUnidad(bar);
        m->setRangoVisInicial(0);
        m->setRangoVisFinal(10);
        m->setValor(valor);
        return p;
    };
    w.mostrar(conUnidad(paso(20, 2, {"Bleeding the circuit"}, 0, {{"Pressure", "5"}, {"Speed", "0"}}), "5"));
    TFrame_ConsultarValores* f = w.cv();
    ASSERT_NE(f, nullptr);
    const TAdvObjetoGridPtr fila = f->gridValores()->getObjeto(1);
    ASSERT_NE(fila, nullptr);
    const auto textos = [](const TAdvObjetoGridPtr& r) {
        QStringList t;
        for (int32_t c = 0; c <= 6; ++c)
            t << r->getValor(c);
        return t;
    };
    EXPECT_EQ(textos(fila), (QStringList{"PRESSURE", "0", "5 bar", "0", "10", "5", "bar"}));
    EXPECT_EQ(textos(f->gridValores()->getObjeto(2)), (QStringList{"SPEED", "0", "0", "n/a", "n/a", "0", ""}));
    w.mostrar(conUnidad(paso(20, 2, {"Bleeding the circuit"}, 0, {{"Pressure", "7"}, {"Speed", "3"}}), "7"));
    EXPECT_EQ(f->gridValores()->getObjeto(1), fila);
    EXPECT_EQ(textos(fila), (QStringList{"PRESSURE", "0", "7 bar", "0", "10", "7", "bar"}));
}

TEST(PasosConsultarValores, TheInstrumentsButtonFollowsTheStepsFirstGraphableMeasurement)
{
    VehiculoConSimulador s(QJsonObject{});
    Ventana w(s);
    w.sistema(1418);
    w.mostrar(paso(10, 1, {}, 0, {{"Speed", "1", 0}, {"Pressure", "2", 6}}));
    TFrame_ConsultarValores* f = w.cv();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->showBotonIV());
    EXPECT_FALSE(w.v->componente("RoundButton_InstrumentosVirtuales")->isHidden());
    auto* interaccion = dynamic_cast<TFrame_Interaccion*>(w.v->frameEnPrimerUso(fInteraccion));
    ASSERT_NE(interaccion, nullptr);
    w.mostrar(paso(11, 3, {"Press"}, 0, {{"Pressure", "2", 6}}));
    EXPECT_FALSE(f->showBotonIV());
    EXPECT_TRUE(interaccion->showBotonIV());
    EXPECT_EQ(w.v->codigoPasoActual, 11);
    // An option menu goes to the window's option-menu screen, once per new step.
    TPasoPtr menu = paso(12, 5);
    menu->getEtiquetaDesarrollo()->setTextoCabecera(QStringLiteral("Choose"));
    menu->getEtiquetaDesarrollo()->setTextosMenu({"One", "Two"});
    menu->getEtiquetaDesarrollo()->setNumeroOpcMenu(2);
    w.v->frame_Actual = CONSULTARVALORES;
    f->mostrarInformacionPaso_DATA_COM(menu);
    EXPECT_EQ(w.v->frame_Actual, MENUSELECCION);
    EXPECT_EQ(w.v->codigoPasoActual, 12);
}

// The preview waits 2 000 ms per check while every value is "---" and asks for the sheet once one came;
// without a sheet the engine is told to go on.
// A bulletin step (kind 19): recorded by its handler, not by the kinds table, once per new step; it marks the
// bulletin as the model's (not a service note) and asks the window for it; a step without a bulletin
// document shows nothing and reports no error.
TEST(PasosConsultarValores, ABulletinStepRecordsItsCodeOnceAndMarksTheBulletinAsTheModels)
{
    VehiculoConSimulador s(QJsonObject{});
    Ventana w(s);
    w.sistema(2301);
    w.mostrar(paso(1, 1, {"Before the bulletin"}));
    TMenusInformacionTecnica::de(*w.v).estado.notaTecnicaServicio = true;
    w.form->comunicadoModelo = false;
    w.mostrar(paso(7, 19, {"OK", "Technical bulletin"}));
    EXPECT_EQ(w.v->codigoPasoActual, 7);
    EXPECT_TRUE(w.form->comunicadoModelo);
    EXPECT_FALSE(TMenusInformacionTecnica::de(*w.v).estado.notaTecnicaServicio);
    // The same step again is a repetition: nothing is asked again.
    w.form->comunicadoModelo = false;
    w.mostrar(paso(7, 19, {"OK", "Technical bulletin"}));
    EXPECT_FALSE(w.form->comunicadoModelo);
    EXPECT_TRUE(w.errores->codigos.isEmpty());
}

TEST(PasosConsultarValores, ThePreviewWaitsForAValueAndAsksForTheSheetOnce)
{
    auto reloj = std::make_shared<ManualClock>();
    VehiculoConSimulador s(QJsonObject{});
    ScopedClock guarda(reloj);
    Ventana w(s);
    w.sistema(1418);
    auto informes = std::make_shared<test::GestionInformeGrabadora>();
    establecerGestionInforme(informes);
    w.mostrar(paso(50, 18, {}, 0, {{"Pressure", "---"}, {"Speed", "---"}}));
    TFrame_ConsultarValores* f = w.cv();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->esperandoPrevisualizacion());
    reloj->advance(1999);
    f->Timer_PrevisualizacionTimer();
    EXPECT_TRUE(f->esperandoPrevisualizacion());
    reloj->advance(1);
    f->Timer_PrevisualizacionTimer();
    // Still "---": waiting again, nothing asked.
    EXPECT_TRUE(f->esperandoPrevisualizacion());
    EXPECT_TRUE(informes->llamadas.isEmpty());
    w.mostrar(paso(50, 18, {}, 0, {{"Pressure", "6.5"}, {"Speed", "---"}}));
    reloj->advance(2000);
    f->Timer_PrevisualizacionTimer();
    // The value is seen at this check; the sheet is asked after its 2 000 ms.
    EXPECT_TRUE(f->impresion());
    EXPECT_TRUE(informes->llamadas.isEmpty());
    reloj->advance(2000);
    f->Timer_PrevisualizacionTimer();
    EXPECT_EQ(informes->llamadas.join('\n').toStdString(), "obtenerPlantilla([600:6.5:-1,601:---:-1], 1418, Model 12/3, false)");
    w.mostrar(paso(50, 18, {}, 0, {{"Pressure", "7"}, {"Speed", "1"}}));
    EXPECT_FALSE(f->esperandoPrevisualizacion());
    EXPECT_EQ(informes->llamadas.size(), 1);
    establecerGestionInforme(nullptr);
}

// Tables: the column variant and sizes, cells, option buttons and the Store rule.
TEST(PasosConsultarValores, TablesChooseTheirColumnsFillTheirCellsAndPlaceTheirButtons)
{
    VehiculoConSimulador s(QJsonObject{});
    Ventana w(s);
    w.sistema(1349);
    w.mostrar(paso(1, 1));
    TFrame_ConsultarValores* f = w.cv();
    ASSERT_NE(f, nullptr);
    const QString nombre = QStringLiteral("Front axle");
    const int32_t anchoNombre = TUtilsTexto::anchoTexto(f->gridTabla()->font(), nombre) + 10;
    // The screen is wider than the name column and four columns, narrower than with a fifth.
    ASSERT_GT(f->width(), anchoNombre + 4 * 150);
    ASSERT_LT(f->width(), anchoNombre + 5 * 150);
    const QStringList cuatro{"Oil", "Filter", "Brakes", "Tyres"};
    w.mostrar(tabla(60, 13, {{"F", nombre, ""}, {"R", "Rear axle", ""}}, cuatro));
    EXPECT_EQ(f->tipoGrafico(), 12);
    EXPECT_EQ(f->tipoColumnaTabla(), 1);
    EXPECT_FALSE(f->tieneUnidadTabla());
    EXPECT_EQ(f->gridTabla()->ColumnasCount(), 5);
    EXPECT_EQ(f->gridTabla()->getColumna(0)->width, anchoNombre);
    EXPECT_EQ(f->gridTabla()->getColumna(1)->width, -1);
    EXPECT_EQ(f->findChild<THeaderPanel*>("NxHeaderPanel_Tabla")->Caption().toStdString(), "Service <report> & more");
    // The table's first showing keeps its header inside the frame (adjusted columns fill the frame, no more).
    EXPECT_EQ(f->findChild<THeaderPanel*>("NxHeaderPanel_Tabla")->width(), f->width() - 10);
    EXPECT_FALSE(w.v->componente("RoundButton_Store")->isHidden());
    EXPECT_TRUE(f->mostrarStore());
    // A fifth column: fixed columns, the table wider than the frame, room for the horizontal bar.
    w.mostrar(tabla(61, 13, {{"F", nombre, ""}, {"R", "Rear axle", ""}}, cuatro + QStringList{"Lights"}));
    EXPECT_EQ(f->tipoColumnaTabla(), 2);
    EXPECT_EQ(f->anchuraTabla(), 5 * 150 + anchoNombre + 2);
    EXPECT_GT(f->scrollHeight(), 0);
    EXPECT_EQ(f->gridTabla()->getColumna(1)->width, 150);
    // A name wider than 390 px: a 400 px name column; units add the unit column.
    const QString largo = QString(120, QLatin1Char('W'));
    w.mostrar(tabla(62, 13, {{"F", largo, "km"}, {"R", "Rear axle", ""}}, {"Oil"},
                    {{"5000", 1, 0}, {"ok & <fine>", 0, 1}, {"x", 0, 0}, {"overflow", 0, 0}}));
    EXPECT_EQ(f->gridTabla()->getColumna(0)->width, 400);
    EXPECT_TRUE(f->tieneUnidadTabla());
    ASSERT_EQ(f->gridTabla()->ColumnasCount(), 3);
    EXPECT_EQ(f->gridTabla()->getColumna(2)->width, 90);
    // Cells: value, state code, colour flag; format 1 in the last column colours the empty unit cell;
    // cells beyond rows x columns are left out.
    const TObjetoGridSimplePtr r0 = f->gridTabla()->getObjeto(1);
    const TObjetoGridSimplePtr r1 = f->gridTabla()->getObjeto(2);
    EXPECT_EQ(r0->getValor(1).toStdString(), "5000");
    EXPECT_EQ(r0->getValorSecundario(1).toStdString(), "1");
    EXPECT_EQ(r0->getValor(2).toStdString(), "km");
    EXPECT_EQ(r0->getValorColorCelda(2).toStdString(), "0");
    EXPECT_EQ(r1->getValor(1).toStdString(), "ok & <fine>");
    EXPECT_EQ(r1->getValorColorCelda(1).toStdString(), "1");
    EXPECT_EQ(r1->getValorColorCelda(2).toStdString(), "1");
    EXPECT_EQ(r1->getValorColorCelda(0).toStdString(), "1");

    // Store for 1349 only, not 1350.
    w.sistema(1350);
    w.mostrar(tabla(63, 13, {{"F", nombre, ""}}, {"Oil"}));
    EXPECT_TRUE(w.v->componente("RoundButton_Store")->isHidden());
    EXPECT_FALSE(f->mostrarStore());

    // Kind 23 with three button texts: Opc1 to Opc3 below the table, Opc4 hidden, 12 points.
    w.mostrar(tabla(64, 23, {{"F", nombre, "l/h"}, {"R", "Rear axle", "l/h"}}, {"Trim", "Flow"},
                    {{"1.02", 0, 0}, {"5.1", 0, 1}, {"0.98", 0, 0}, {"4.9", 0, 0}}, {"Reset", "Keep & go", "Skip"}));
    EXPECT_FALSE(f->panel("Panel_BotonesInteractivos")->isHidden());
    for (int k = 0; k < 3; ++k)
        EXPECT_FALSE(f->botonOpcion(k)->isHidden()) << k;
    EXPECT_TRUE(f->botonOpcion(3)->isHidden());
    EXPECT_EQ(f->botonOpcion(1)->Caption().toStdString(), "Keep && go");
    EXPECT_EQ(f->botonOpcion(0)->Font().font.pointSize(), 12);
    EXPECT_GE(f->panel("Panel_BotonesInteractivos")->y(), f->panel("Panel_Tabla")->geometry().bottom());
    // Equal gaps between the buttons.
    const int g12 = f->botonOpcion(1)->x() - f->botonOpcion(0)->geometry().right();
    const int g23 = f->botonOpcion(2)->x() - f->botonOpcion(1)->geometry().right();
    EXPECT_LE(std::abs(g12 - g23), 1);
    w.foto("CONSULTARVALORES-Tabla");
    // A caption that needs two lines at 10 points turns every button to 8 points, margins 14, with a hint.
    const QString muyLargo = QStringLiteral("Reset the service interval of the front axle brakes now");
    w.mostrar(tabla(65, 23, {{"F", nombre, ""}}, {"Oil"}, {}, {"Reset", muyLargo}));
    w.foto("CONSULTARVALORES-Tabla-8pt");
    EXPECT_EQ(f->botonOpcion(0)->Font().font.pointSize(), 8);
    EXPECT_EQ(f->botonOpcion(1)->InnerMargins().Left(), 14);
    EXPECT_TRUE(f->botonOpcion(2)->isHidden());
    EXPECT_EQ(f->botonOpcion(1)->toolTip().toStdString(), muyLargo.toStdString());
    EXPECT_EQ(f->botonOpcion(0)->toolTip().toStdString(), "");
    // A caption of 200 characters from the runtime: plain text with "&" doubled, the whole text as hint.
    const QString caption = QString(100, QLatin1Char('a')) + QStringLiteral("&<b>") + QString(96, QLatin1Char('b'));
    ASSERT_EQ(caption.size(), 200);
    w.mostrar(tabla(66, 23, {{"F", nombre, ""}}, {"Oil"}, {}, {"Reset", caption}));
    EXPECT_EQ(f->botonOpcion(1)->Caption().toStdString(),
              (QString(100, QLatin1Char('a')) + QStringLiteral("&&<b>") + QString(96, QLatin1Char('b'))).toStdString());
    EXPECT_EQ(f->botonOpcion(1)->toolTip().toStdString(), caption.toStdString());
    EXPECT_EQ(f->botonOpcion(0)->Font().font.pointSize(), 8);
    // A table without rows and columns keeps its name column alone, and no error.
    w.mostrar(tabla(67, 13, {}, {}));
    EXPECT_EQ(f->gridTabla()->ColumnasCount(), 1);
    EXPECT_EQ(f->gridTabla()->countObjetos(), 0);
    EXPECT_TRUE(w.errores->codigos.isEmpty());
}

// Store's service-overview text: the definition chooses the columns and rows; every text escaped.
TEST(PasosConsultarValores, TheServiceOverviewTextFollowsTheDefinitionAndEscapesEveryText)
{
    VehiculoConSimulador s(QJsonObject{});
    Ventana w(s);
    w.sistema(1349);
    w.mostrar(paso(1, 1));
    TFrame_ConsultarValores* f = w.cv();
    ASSERT_NE(f, nullptr);
    const QByteArray def = "<root><S1349 columnaService=\"%1\"><a>1</a><b>0</b><c>1</c></S1349>"
                           "<S1350 columnaService=\"0\"></S1350></root>";
    auto definicion = [&](int columna) { return consultarvalores::leerServiceOverview(QString::fromLatin1(def).arg(columna).toLatin1(), 1349); };
    EXPECT_EQ(consultarvalores::leerServiceOverview(def, 1350), nullptr);
    EXPECT_EQ(consultarvalores::leerServiceOverview("<broken", 1349), nullptr);

    // Header only.
    w.mostrar(tabla(70, 13, {}, {"Oil", "Note", "Due"}));
    EXPECT_EQ(consultarvalores::textoServiceOverview(*f->gridTabla(), definicion(0).get()).toStdString(),
              "<truckServiceOverview></truckServiceOverview>");
    // Three services: state codes 1, 0 and 10 in the first cell; "&" and "<" in names, headers and values.
    w.mostrar(tabla(71, 13, {{"A", "Oil & <filter>", ""}, {"B", "Brakes", ""}, {"C", "Tyres", ""}},
                    {"Due <km>", "Note", "Left"},
                    {{"5000 & more", 1}, {"n", 0}, {"<1>", 0}, {"x", 0}, {"y", 0}, {"z", 0}, {"p", 10}, {"q", 0}, {"r", 0}}));
    EXPECT_EQ(consultarvalores::textoServiceOverview(*f->gridTabla(), definicion(1).get()).toStdString(),
              "<truckServiceOverview><service><name>Oil &amp; &lt;filter&gt;</name><attributtes>"
              "<attributte><name>Due &lt;km&gt;</name><value>5000 &amp; more</value></attributte>"
              "<attributte><name>Left</name><value>&lt;1&gt;</value></attributte>"
              "</attributtes></service></truckServiceOverview>");
    EXPECT_EQ(consultarvalores::textoServiceOverview(*f->gridTabla(), definicion(0).get()).toStdString(),
              "<truckServiceOverview>"
              "<service><name>Oil &amp; &lt;filter&gt;</name><attributtes>"
              "<attributte><name>Due &lt;km&gt;</name><value>5000 &amp; more</value></attributte>"
              "<attributte><name>Left</name><value>&lt;1&gt;</value></attributte></attributtes></service>"
              "<service><name>Brakes</name><attributtes>"
              "<attributte><name>Due &lt;km&gt;</name><value>x</value></attributte>"
              "<attributte><name>Left</name><value>z</value></attributte></attributtes></service>"
              "<service><name>Tyres</name><attributtes>"
              "<attributte><name>Due &lt;km&gt;</name><value>p</value></attributte>"
              "<attributte><name>Left</name><value>r</value></attributte></attributtes></service>"
              "</truckServiceOverview>");
    // A definition without attribute columns, or shorter than the table: the columns it lacks are left out.
    const auto corta = consultarvalores::leerServiceOverview("<r><S1349 columnaService=\"0\"><a>0</a></S1349></r>", 1349);
    EXPECT_EQ(consultarvalores::textoServiceOverview(*f->gridTabla(), corta.get()).toStdString(),
              "<truckServiceOverview><service><name>Oil &amp; &lt;filter&gt;</name><attributtes></attributtes></service>"
              "<service><name>Brakes</name><attributtes></attributtes></service>"
              "<service><name>Tyres</name><attributtes></attributtes></service></truckServiceOverview>");

    // The installation's file: missing or undecipherable gives an empty text; enciphered, the whole text.
    const QString ruta = QDir(TConfiguracion::instancia()->getPath()).filePath("swtemplate");
    QFile::remove(ruta);
    EXPECT_EQ(f->obtenerValoresTablas(), QString());
    {
        QFile x(ruta);
        ASSERT_TRUE(x.open(QIODevice::WriteOnly));
        x.write("not enciphered");
    }
    EXPECT_EQ(f->obtenerValoresTablas(), QString());
    QFile::remove(ruta);
    ASSERT_NE(encriptacion().encriptarArchivo(QString::fromLatin1(def).arg(1).toLatin1(), ruta), -1);
    EXPECT_EQ(f->obtenerValoresTablas(), consultarvalores::textoServiceOverview(*f->gridTabla(), definicion(1).get()));
    EXPECT_TRUE(f->obtenerValoresTablas().startsWith(QStringLiteral("<truckServiceOverview><service>")));

    // Store on the table fires the host's event with the text; without the definition no event.
    auto sumidero = std::make_shared<test::SumideroGrabadorHost>();
    TEntornoStore entorno;
    entorno.ventana = w.v;
    entorno.frames = &w.v->framesHost();
    entorno.FEvents = std::make_shared<TEventosDespacho>(sumidero);
    entorno.obtenerMensaje = [](const QString& clave) { return clave; };
    TBotonStore::RoundButton_StoreClick(entorno);
    EXPECT_EQ(sumidero->eventos.join('\n').toStdString(),
              "223 onServiceOverviewSaved(VT_BSTR \"<truckServiceOverview><service><name>Oil &amp; &lt;filter&gt;</name>"
              "<attributtes><attributte><name>Due &lt;km&gt;</name><value>5000 &amp; more</value></attributte>"
              "<attributte><name>Left</name><value>&lt;1&gt;</value></attributte></attributtes></service>"
              "</truckServiceOverview>\")");
    QFile::remove(ruta);
    sumidero->eventos.clear();
    TBotonStore::RoundButton_StoreClick(entorno);
    EXPECT_TRUE(sumidero->eventos.isEmpty());
}

// The backup copy's name, the creation text, the open filters and the save path's check.
TEST(PasosConsultarValores, TheSavedFilesBackupNameAndTheOpenFiltersFollowTheirRules)
{
    const QDateTime momento(QDate(2026, 3, 7), QTime(9, 5, 4));
    EXPECT_EQ(consultarvalores::rutaBackUp("/inst/", "Model 12/3", momento).toStdString(),
              "/inst/Trailer_Datasets/Model 12_3_07032026-090504.zcf");
    EXPECT_EQ(consultarvalores::rutaBackUp("/inst", "  Model  ", momento).toStdString(),
              "/inst/Trailer_Datasets/Model_07032026-090504.zcf");
    EXPECT_EQ(consultarvalores::textoCreacion(momento).toStdString(), "07/03/2026  09:05:04");
    struct Caso {
        const char* extension;
        bool existe, carpeta;
        const char* filtro;
    } casos[] = {{".zcf", true, true, "*.zcf (*.zcf)"},   {".trm", true, false, "*.trm (*.trm)"},
                 {".s19;.cfg", true, false, "*.s19;*.cfg (*.s19 *.cfg)"}, {".ecu", true, false, "*.ecu (*.ecu)"},
                 {".ZCF", false, false, ""},               {".bin", false, false, ""}};
    for (const Caso& k : casos) {
        const auto a = consultarvalores::aperturaFichero(QLatin1String(k.extension));
        ASSERT_EQ(a.has_value(), k.existe) << k.extension;
        if (a) {
            EXPECT_EQ(a->carpetaParametros, k.carpeta) << k.extension;
            EXPECT_EQ(a->filtro.toStdString(), k.filtro) << k.extension;
        }
    }
    QTemporaryDir d;
    EXPECT_FALSE(consultarvalores::rutaGuardadoValida(QStringLiteral("  /a.zcf ")));
    EXPECT_TRUE(consultarvalores::rutaGuardadoValida(d.filePath("abc.zcf")));
    EXPECT_FALSE(consultarvalores::rutaGuardadoValida(d.filePath("missing/abc.zcf")));
}

// Save and open steps against the runtime: the paths reach it as UTF-8, a cancelled or unusable choice
// cancels the step once, an unknown extension keeps the previous filter.
TEST(PasosConsultarValores, SaveAndOpenStepsHandTheRuntimeTheirPathsOrCancelOnce)
{
    auto reloj = std::make_shared<ManualClock>(0, QDateTime(QDate(2026, 3, 7), QTime(9, 5, 4)));
    VehiculoConSimulador s(escenarioConexion(), QStringLiteral(KORVEX_RUNTIME_GRABADORA_LIB));
    s.consultas->pasos = {{1000, 5}};
    Ventana w(s);
    w.sistema(1349, QStringLiteral(" Model 12/3 "));
    auto dialogos = std::make_shared<DialogosGrabados>();
    dialogos->v = w.v;
    establecerDialogosFichero(dialogos);
    ASSERT_EQ(w.conectar(), 0);
    ASSERT_TRUE(s.esperar([&] { return w.v->codigoPasoActual == 1000; }));
    const QString instalacion = TConfiguracion::instancia()->getPath();
    QTemporaryDir d;
    const QString ruta = d.filePath(QStringLiteral("Réglage.zcf"));
    dialogos->respuesta = ruta;
    {
        ScopedClock guarda(reloj);
        w.mostrar(paso(90, 9));
    }
    EXPECT_EQ(dialogos->llamadas, QStringList{"guardar(zcf, *.zcf (*.zcf)) dialogo=1"});
    EXPECT_FALSE(w.v->paneles().cuadroDialogoVisible);
    // The repetition opens nothing.
    w.mostrar(paso(90, 9));
    EXPECT_EQ(dialogos->llamadas.size(), 1);
    const QString backUp = consultarvalores::rutaBackUp(instalacion, QStringLiteral("Model 12/3"), reloj->now());
    EXPECT_TRUE(backUp.endsWith(QStringLiteral("/Trailer_Datasets/Model 12_3_07032026-090504.zcf")));
    // A 7-character path and a cancelled dialog each cancel their step.
    dialogos->respuesta = QStringLiteral("/tmp/ab");
    w.mostrar(paso(91, 9));
    dialogos->respuesta.reset();
    w.mostrar(paso(92, 10));
    // Open: ".zcf" starts in "Files Parameters"; an unknown extension keeps the filter.
    dialogos->respuesta = ruta;
    TPasoPtr abrir = paso(93, 10);
    abrir->setExtensionFicheroOpenDialog(QStringLiteral(".zcf"));
    w.mostrar(abrir);
    abrir = paso(94, 10);
    abrir->setExtensionFicheroOpenDialog(QStringLiteral(".bin"));
    w.mostrar(abrir);
    EXPECT_EQ(dialogos->llamadas.mid(1),
              (QStringList{"guardar(zcf, *.zcf (*.zcf)) dialogo=1", "abrir(, ) dialogo=1",
                           "abrir(" + QDir(instalacion).filePath("Files Parameters") + ", *.zcf (*.zcf)) dialogo=1",
                           "abrir(, *.zcf (*.zcf)) dialogo=1"}));
    // What the runtime received, in order: the paths as UTF-8 with their byte lengths ("é" is two
    // bytes), each step validated (event 1) or cancelled (event 2) once.
    const QString n = QString::number(ruta.toUtf8().size());
    const QString b = QString::number(backUp.toUtf8().size());
    EXPECT_EQ(ruta.toUtf8().size(), ruta.size() + 1);
    EXPECT_EQ(s.grabacion().filter(QRegularExpression(QStringLiteral("^(setSavePath|setOpenPath|sendEvent)\\|"))),
              (QStringList{"setSavePath|" + ruta + "|" + n + "|" + backUp + "|" + b, "sendEvent|1|0|(null)",
                           "sendEvent|2|0|(null)", "sendEvent|2|0|(null)", "setOpenPath|" + ruta + "|" + n,
                           "sendEvent|1|0|(null)", "setOpenPath|" + ruta + "|" + n, "sendEvent|1|0|(null)"}));
    establecerDialogosFichero(nullptr);
}

// The table's option buttons and the edit box answer the runtime as the mechanic uses them.
TEST(PasosConsultarValores, OptionButtonsAndTheEditBoxReachTheRuntime)
{
    VehiculoConSimulador s(escenarioConexion());
    s.consultas->pasos = {{1000, 5}};
    Ventana w(s);
    w.sistema(1418);
    ASSERT_EQ(w.conectar(), 0);
    ASSERT_TRUE(s.esperar([&] { return w.v->codigoPasoActual == 1000; }));
    w.mostrar(tabla(80, 23, {{"R1", "Injector 1", ""}, {"R2", "Injector 2", ""}}, {"Trim", "Flow"}, {}, {"Code", "Reset"}));
    TFrame_ConsultarValores* f = w.cv();
    ASSERT_NE(f, nullptr);
    f->gridTabla()->setItemIndex(1);
    f->ListGridSimple_TablaClick();
    f->RoundButton_OpcMouseUp(2);
    ASSERT_TRUE(w.esperarEvento(QStringLiteral("RX EVT|4|R2,C1%7CR2,C2"))) << w.eventos().join('\n').toStdString();

    // An edit step: the typed value reaches the runtime with Continue.
    w.mostrar(paso(81, 4, {"Injector code"}));
    ASSERT_FALSE(f->panel("Panel_Edicion")->isHidden());
    QTest::keyClicks(f->editEdicion(), QStringLiteral("A7-42"));
    w.v->RoundButton_ContinueClick();
    ASSERT_TRUE(w.esperarEvento(QStringLiteral("RX EVT|1|A7-42"))) << w.eventos().join('\n').toStdString();
}
