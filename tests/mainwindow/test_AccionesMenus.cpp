// The bar's handlers, the technical-information menus and Back from the help, fault and
// technical-information screens, on a real form with the demo texts: the handlers by click, by their
// function key through the host's key entry and by the host's pressButton; the tab look; the menus
// standing on the bar with their entries by the content flags and their width rule; the content checks
// against a recording technical information; the diagnosis and bar kept under technical information and
// given back; the symptom tree that cannot be read; Back's close of the communication, its bound, and the
// returns of the help, symptom steps, documents and model views. The popups are saved under
// build/screens/menu/ for review.
#include "common/VentanaPrueba.h"
#include "PasosGrabador.h"

#include "mainwindow/actions/AccionesBotonera.h"
#include "mainwindow/actions/FramesAcciones.h"
#include "mainwindow/flow/FramesAtras.h"
#include "mainwindow/flow/FramesFlujo.h"
#include "mainwindow/flow/FramesFlujoInformacion.h"
#include "mainwindow/form/MenusVentana.h"
#include "mainwindow/menus/MenusInformacionTecnica.h"
#include "screens/selection/services/FramesVentanaSeleccion.h"
#include "screens/selection/services/Frame_IdentificacionAutomatica.h"

#include "catalogue/queries/FabricanteSAE.h"
#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "communication/errors/ErrorComunicacion.h"
#include "communication/facade/FComunicacion.h"
#include "communication/wait/GestionEspera.h"
#include "mainwindow/panels/PanelesVentana.h"
#include "foundation/types/Accion.h"
#include "controls/buttons/Unit_RoundButton.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "foundation/settings/InicioConfiguracion.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/Arbol.h"
#include "foundation/types/DenominacionComercial.h"
#include "foundation/types/Motorizacion.h"
#include "foundation/types/Opcion.h"
#include "foundation/types/Sistema.h"
#include "foundation/utils/Clock.h"
#include "host/SumideroGrabador.h"
#include "host/com/IAXKorvex_TruckEvents.h"
#include "host/frame/MarcoMetodo.h"
#include "host/remote/ControlRemoto.h"
#include "host/remote/TeclasHost.h"
#include "platform/namedlock/NamedLock.h"
#include "techinfo/services/ExistenciaInformacionTecnica.h"
#include "techinfo/services/LecturasInformacionTecnicaVentana.h"

#include "common/InstalacionPrueba.h"
#include "common/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::test;

namespace {

// The window operations of Back and the resets, with the classic road's state the test sets.
class ReseteoInfo : public IPasosReseteo {
public:
    // Just the calls that the Back tests compare go into `r`: the resize, the end of the
    // connection and the release of the lock. The other operations are empty on purpose, so a
    // reset that makes them does not alter the expected lists.
    void redimensionarBotonera(TFrameActual p) override { r << "Resize " + nombrePantalla(p); }
    void habilitarBotonSwitch() override {}
    void memorizarEstadoBotones(bool) override {}
    void guardarRTComAvanzado() override {}
    void desconectarSilencioso() override {}
    void terminarConexion() override { r << "terminarConexion"; }
    void terminarEspera() override {}
    void cargarGruposMedidasUsuario(const QString&, const TAccionPtr&) override {}
    void cargarConsultarValoresEspecialParametros(int32_t) override {}
    void nuevoFicheroSnapshot() override {}
    int32_t verificarComunicacion() override
    {
        // The count goes up before the callback runs, so a callback that reads `preguntas` sees 1
        // on the first poll. `estado` is the answer only while `alPreguntar` is empty.
        ++preguntas;
        return alPreguntar ? alPreguntar() : estado;
    }
    void liberarMutex() override { r << "liberarMutex"; }
    QStringList r;
    // The tests use four answers: -2 for a request in progress, -1 for a busy communication that
    // is polled again, 1 for idle and 0 for no communication.
    int32_t estado = 0;
    int32_t preguntas = 0;
    std::function<int32_t()> alPreguntar;
};

// The technical information's checks and reads, recorded; each answers what the test sets.
class InfoTecnicaGrabadora : public IExistenciaInformacionTecnica, public ILecturasInformacionTecnicaVentana {
public:
    // The trade-name checks of data, diagrams and faults go through `den`, which records them. The
    // overloads with three ids answer false and leave no record, so a test sees just the
    // trade-name form of these checks.
    bool existenDatosTecnicos(const TDenominacionComercialPtr& d) override { return den("datos", d); }
    bool existenDatosTecnicos(int32_t, int32_t, int32_t) override { return false; }
    bool existenEsquemasElectricos(const TDenominacionComercialPtr& d) override { return den("esquemas", d); }
    bool existenEsquemasElectricos(int32_t, int32_t, int32_t) override { return false; }
    bool existenComponentes(const TDenominacionComercialPtr&) override { return false; }
    bool existenComponentes(int32_t, int32_t, int32_t) override { return false; }
    bool existenComunicadosTecnicosSistema(int32_t id) override
    {
        // The id is looked up in the same `con` list that `den` uses for trade names. With `con` =
        // {9002}, a question for 9002 is true and one for 9001 is false.
        r << QStringLiteral("comunicados %1").arg(id);
        return con.contains(id);
    }
    bool existeErroresDiagnosis(const TDenominacionComercialPtr& d) override { return den("errores", d); }
    bool existeErroresDiagnosis(int32_t) override { return false; }
    bool existeSintomatologiaSistema(int32_t m, int32_t s) override
    {
        r << QStringLiteral("sintomas %1 %2").arg(m).arg(s);
        return false;
    }
    bool existenDatosTecnicosMotorizaciones(int32_t) override { return false; }
    bool existenTipoServiciosMotorizaciones(int32_t) override { return false; }
    bool existenComunicadosTecnicosKorvex(int32_t, int32_t, int32_t) override { return false; }
    bool existeSintomatologiaModelo(int32_t) override { return false; }
    int32_t existeTroubleShooting(int32_t, int32_t, const QString&, int32_t) override { return 0; }
    int32_t obtenerSintomatologiaModelo(const TNodoPtr&, int32_t m) override
    {
        // The node passed in is left untouched. A result of 1 therefore stands for a tree that was
        // read but has no entries, which is enough to see whether the flow goes on to the symptom
        // screen.
        r << QStringLiteral("arbolModelo %1").arg(m);
        return resultadoArbol;
    }
    int32_t obtenerSintomatologiaSistema(const TNodoPtr&, int32_t m, int32_t s) override
    {
        r << QStringLiteral("arbolSistema %1 %2").arg(m).arg(s);
        return resultadoArbol;
    }
    std::shared_ptr<TConfiguracionSistema> obtenerConfiguracionSistemaById(int32_t, int32_t, int32_t, int32_t) override
    {
        return nullptr;
    }
    int32_t obtenerIdMotorizacionModelo(int32_t m, int32_t e) override
    {
        r << QStringLiteral("motorizacionModelo %1 %2").arg(m).arg(e);
        return 77;
    }
    bool den(const char* que, const TDenominacionComercialPtr& d)
    {
        // A null trade name is recorded with the id -1 and answered with false, so a flow that
        // asks without a selection shows up in the record instead of crashing the test.
        r << QStringLiteral("%1 %2").arg(QLatin1String(que)).arg(d ? d->getId() : -1);
        return d && con.contains(d->getId());
    }
    QStringList r;
    // Empty by default, so the recorded checks answer that there is no content until a test puts
    // an id in here. `limpiar` clears the record but leaves this list as it is.
    QList<int32_t> con;
    int32_t resultadoArbol = 1;
};

// A frame of a technical-information, help or function screen: every face records its calls.
class FrameInfo : public TFrameBase,
                  public IFrame_PaginasZoom,
                  public IFrame_EsquemaElectricoAcciones,
                  public IFrame_ConsultarValoresAcciones,
                  public IFrame_ConsultarValoresAtras,
                  public IFrame_BasicLiveDataAcciones,
                  public IFrame_MedidasDinamicasPaginas,
                  public IFrame_AyudaVista,
                  public IFrame_InfComponenteVista,
                  public IFrame_InstrumentosVirtuales,
                  public IFrame_ModelInfoAcciones,
                  public IFrame_ModelInfoFlujo,
                  public IFrame_SystemDataAcciones,
                  public IFrame_MotorizacionesDisponiblesAcciones,
                  public IFrame_SintomatologiaAcciones,
                  public IFrame_PasosSintomatologiaAtras,
                  public IFrame_NotaTecnicaAtras,
                  public IFrame_DiagnosisManualAcciones,
                  public IFrame_InfoVSSVentana,
                  public IFrame_ModelosSAEFlujo,
                  public IFrame_ConfiguracionModeloMotorizaciones,
                  public IFrame_IdentificacionAutomatica,
                  public IFrameCargaSimple {
public:
    // The list is held by reference and shared by the frames of a test, so the order of calls
    // across several frames can be compared. It must outlive the frame.
    FrameInfo(const QString& clase, QWidget* owner, QStringList& registro) : TFrameBase(clase, owner), r_(registro) {}
    // The object name is read at the moment of the call, so the prefix is the name the frame has
    // then. Two frames with the same name cannot be told apart in the record.
    void anota(const QString& s) { r_ << objectName() + "." + s; }
    void realizarZoom(int32_t t) override { anota(QStringLiteral("realizarZoom(%1)").arg(t)); }
    void siguientePagina() override { anota("siguientePagina"); }
    void anteriorPagina() override { anota("anteriorPagina"); }
    // The Continue state is kept as a plain value and not recorded, so reading or saving it does
    // not disturb the expected call lists.
    bool estadoBotonContinuar() const override { return continuarEsquema; }
    void setEstadoBotonContinuar(bool e) override { continuarEsquema = e; }
    void siguienteAutomatico(int32_t p) override { anota(QStringLiteral("siguienteAutomatico(%1)").arg(p)); }
    void anteriorAutomatico() override { anota("anteriorAutomatico"); }
    void visualizarInstrumentosVirtuales() override { anota("visualizarInstrumentosVirtuales"); }
    bool modoSystemDisplay() const override { return false; }
    void siguientesAutomatico() override { anota("siguientesAutomatico"); }
    int32_t getTotalPag() const override { return paginas; }
    int32_t getPagina() const override { return 1; }
    int32_t siguientesMedidas(int32_t) override { return 0; }
    int32_t anterioresMedidas() override { return 0; }
    void gestionarMedidasDisponibles(const TListaPtr&) override {}
    bool modoAutomatico() const override { return false; }
    TListaPtr medidasSeleccionadas() const override { return nullptr; }
    void visualizarAyuda(int32_t vista) override { anota(QStringLiteral("visualizarAyuda(%1)").arg(vista)); }
    void visualizarComponenteComunicado(int32_t vista) override
    {
        anota(QStringLiteral("visualizarComponenteComunicado(%1)").arg(vista));
    }
    void visualizarNotaTecnica() override { anota("visualizarNotaTecnica"); }
    int32_t cargarFrame(int32_t m, const TMotorizacionPtr& e, int32_t o) override
    {
        // The overloads of cargarFrame share one name and are told apart by the text they record:
        // three numbers here, four numbers, two numbers, or a count of engines or makers. A null
        // engine is written as -1. This one and the one with four numbers return `resultado`; the
        // others return 1.
        anota(QStringLiteral("cargarFrame(%1, %2, %3)").arg(m).arg(e ? e->getId() : -1).arg(o));
        return resultado;
    }
    int32_t cargarFrame(int32_t m, int32_t s, int32_t t, bool k, const std::shared_ptr<TComponente>&) override
    {
        anota(QStringLiteral("cargarFrame(%1, %2, %3, %4)").arg(m).arg(s).arg(t).arg(k));
        return resultado;
    }
    int32_t cargarFrame(const TListaPtr& l) override
    {
        // A null list and an empty one both give "0 engines", unlike the overload for makers,
        // which keeps the two cases apart.
        anota(QStringLiteral("cargarFrame(%1 engines)").arg(l ? l->numElementos() : 0));
        return 1;
    }
    int32_t cargarFrame(int32_t nivel, const std::shared_ptr<TArbol>&) override
    {
        anota(QStringLiteral("cargarFrame(%1, tree)").arg(nivel));
        return 1;
    }
    // volver_pilaVolver records its call but does not lower `pila`. A test that wants the stack to
    // be empty has to set it to 0 itself.
    int32_t tamanoPilaVolver() const override { return pila; }
    void volver_pilaVolver() override { anota("volver_pilaVolver"); }
    int32_t tipoPasos() const override { return tipo; }
    bool esDocumentoPaso() const override { return documentoPaso; }
    int32_t cargarFrame(int32_t m, const TDenominacionComercialPtr& d) override
    {
        anota(QStringLiteral("cargarFrame(%1, %2)").arg(m).arg(d ? d->getId() : -1));
        return 1;
    }
    void FrameResize() override { anota("FrameResize"); }
    // An empty optional means that there is no current row, which differs from a current row whose
    // value is 0. The manual diagnosis test uses both.
    std::optional<int32_t> valorFilaActual() const override { return valorFila; }
    void siguienteFrame() override { anota("siguienteFrame"); }
    int32_t info() const override { return 0; }
    bool botonView() const override { return false; }
    TDenominacionComercialPtr denComercialSeleccionada() const override { return nullptr; }
    TDenominacionComercialPtr sistemaGrid() const override { return nullptr; }
    int32_t cargarFrame(const TListaPtr& f, const TListaPtr& m, bool, int32_t info) override
    {
        // Null lists are written as -1 and empty ones as 0. "0 makers, 0 trade names" therefore
        // proves that the flow passed two real, empty lists.
        anota(QStringLiteral("cargarFrame(%1 makers, %2 trade names, info %3)")
                  .arg(f ? f->numElementos() : -1)
                  .arg(m ? m->numElementos() : -1)
                  .arg(info));
        return 1;
    }
    TListaPtr getMotorizacionesModelo() const override { return motores; }
    void restablecerFrame() override {}
    void mostrarMensaje(const QString& t, int32_t k) override { anota(QStringLiteral("mostrarMensaje(%1, %2)").arg(t).arg(k)); }
    int32_t cargarFrame() override
    {
        anota("cargarFrame");
        return 1;
    }
    void liberarFrame() override { anota("liberarFrame"); }

    bool continuarEsquema = false;
    int32_t paginas = 3;
    int32_t resultado = 1;
    int32_t pila = 0;
    int32_t tipo = 0;
    bool documentoPaso = false;
    std::optional<int32_t> valorFila;
    TListaPtr motores;

private:
    QStringList& r_;
};

// Runs the real window and flow, with recorders in place of the steps, the reset operations and
// the technical information. Screen changes made directly on `v` leave no record; those made by
// the flow do. A test usually registers frames, brings the window to a start screen with `en`,
// acts once and compares the lists. Whatever it sets on the window or in global services beyond
// that, it puts back itself.
class AccionesMenus : public VentanaTest {
protected:
    void SetUp() override
    {
        // The base runs first because `form` and `v`, used by the lines that follow, come from it.
        // The configuration is started next, since the texts of the controls are loaded from it.
        VentanaTest::SetUp();
        inicio = std::make_unique<TInicioConfiguracion>();
        ASSERT_EQ(inicio->iniciar(inst.path(), 1, false), 1) << inicio->error().toStdString();
        v->cargarTextosControles();
        TConfiguracion::instancia()->cargarTextoControl(form.get());
        form->resize(784, 513);
        form->show();
        QApplication::processEvents();
        // The flow gets a plain pointer to a member of this fixture, as it does for `reseteo`
        // below. TearDown must take both out again before the fixture goes away.
        flujo().setPasos(&pasos);
        flujo().setPasosReseteo(&reseteo);
        establecerExistenciaInformacionTecnica(info);
        establecerLecturasInformacionTecnicaVentana(info);
        establecerGestionSeleccion(std::make_shared<TGestionSeleccion>(10));
    }
    void TearDown() override
    {
        // The popups are hidden while the window still exists. A test that ends early on an ASSERT
        // may have left one open.
        for (const char* m : {"PopupMenu1", "PopupMenu2", "PopupMenu3"})
            v->menu(QLatin1String(m))->hide();
        // The global services and the flow's pointers are cleared before the base tears the window
        // down. `inicio` is released after it, so the configuration is still there while the
        // window closes.
        establecerGestionSeleccion(nullptr);
        establecerExistenciaInformacionTecnica(nullptr);
        establecerLecturasInformacionTecnicaVentana(nullptr);
        flujo().setPasos(nullptr);
        flujo().setPasosReseteo(nullptr);
        VentanaTest::TearDown();
        inicio.reset();
    }
    TFlujoPantallas& flujo() { return TFlujoPantallas::de(*v); }
    TMenusInformacionTecnica& menus() { return TMenusInformacionTecnica::de(*v); }
    TAccionesBotonera& acciones() { return TAccionesBotonera::de(*v); }
    FrameInfo* frame(TCampoFrame c)
    {
        // The form is given as the owner, so no test deletes a frame. Once set on the field,
        // v->frameDe(c) finds it; the returned pointer is for setting its answers. A second call
        // for the same field puts a new frame there, with default answers.
        auto* f = new FrameInfo(QLatin1String(infoCampoFrame(c).clase), form.get(), registro);
        v->establecerFrame(c, f);
        return f;
    }
    // The screen shown after `anterior`, nothing recorded yet.
    void en(TFrameActual anterior, TFrameActual actual)
    {
        mostrarTras(*v, anterior, actual);
        limpiar();
    }
    void limpiar()
    {
        // Only the four records are emptied. The answers a test has set, such as reseteo.estado,
        // info->con or resultadoArbol, stay in force, and so does the poll count `preguntas`.
        pasos.pasos.clear();
        reseteo.r.clear();
        registro.clear();
        info->r.clear();
    }
    bool habilitado(const char* b) const { return v->componenteHabilitado(QLatin1String(b)); }
    bool visible(const char* b) const { return v->componenteVisible(QLatin1String(b)); }
    void habilitar(const char* b, bool h) { v->setComponenteHabilitado(QLatin1String(b), h); }
    QString texto(const char* k) { return TConfiguracion::instancia()->obtenerMensaje(QLatin1String(k)); }
    QStringList visibles(const char* menu)
    {
        // The names come in the order of the menu's entries, so a comparison checks the order as
        // well as which entries are shown.
        QStringList n;
        for (QAction* a : v->menu(QLatin1String(menu))->actions())
            if (a->isVisible())
                n << a->objectName();
        return n;
    }
    int32_t topBarra() { return v->componente("Panel_Buttons")->mapToGlobal(QPoint(0, 0)).y(); }
    static QStringList completo(TFrameActual p, const QString& frame = {})
    {
        // The steps of a full screen change. `corto` is the same without "Tab", for changes that
        // leave the tab order alone. "Keys" and "cargarFrame" are in neither; each test adds them
        // where it expects them.
        const QString n = nombrePantalla(p);
        return {"Bar " + n, "Tab " + n, "Info " + n, "Change " + n + (frame.isEmpty() ? QString() : " " + frame)};
    }
    static QStringList corto(TFrameActual p, const QString& frame = {})
    {
        const QString n = nombrePantalla(p);
        return {"Bar " + n, "Info " + n, "Change " + n + (frame.isEmpty() ? QString() : " " + frame)};
    }
    // The selection of a trade name of a system of a model.
    void seleccionar(int32_t idDen, bool sae = false, TListaPtr fabricantes = nullptr)
    {
        // System 2 and model 10103 are fixed here and come back in the expected texts, for example
        // "arbolSistema 10103 2" or "cargarFrame(10103, 8101)". Changing them means changing those
        // lists too.
        auto sistema = std::make_shared<TSistema>(2, "ABS");
        sistema->setEsSAE(sae);
        auto den = std::make_shared<TDenominacionComercial>(idDen, "ABS H700");
        den->setSistema(sistema);
        den->setModelo(10103);
        if (fabricantes)
            den->setFabricantes(fabricantes);
        gestionSeleccion()->seleccionarDenComercial(den, -1, false);
    }
    // The text of the information panel the call shows, answered with OK from inside its wait.
    QString mensajeDe(const std::function<void()>& llamada)
    {
        // Stays "(none)" when no panel was visible as the timer ran, so a missing message fails
        // the comparison with a readable value.
        QString mostrado = QStringLiteral("(none)");
        // The timer has to be queued before the call, because the call does not return while its
        // panel waits for an answer. The panel's own wait runs the timer, which reads the text and
        // presses OK, and that lets the call return.
        QTimer::singleShot(0, [&] {
            if (!visible("Panel_Mensaje"))
                return;
            mostrado = qobject_cast<QLabel*>(v->componente("Label_Mensaje"))->text();
            v->paneles().RoundButton_AceptarMsjClick();
        });
        llamada();
        // When the call returned without waiting, the timer is still pending. It is run here,
        // while `mostrado` still exists, because the lambda holds it by reference.
        QApplication::processEvents();
        return mostrado;
    }
    // The window with its open popup, as the mechanic sees it.
    void guardarPopup(const char* menu, const QString& nombre)
    {
        TPopupMenu* m = v->menu(QLatin1String(menu));
        QApplication::processEvents();
        // The popup is not part of the form's picture, so it is grabbed separately and painted at
        // its distance from the form's corner. Both corners are taken in screen coordinates, since
        // the two widgets do not share a parent's coordinates.
        QImage img = form->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        QPainter p(&img);
        p.drawImage(m->mapToGlobal(QPoint(0, 0)) - form->mapToGlobal(QPoint(0, 0)), m->grab().toImage());
        // The painter must let go of the image before it is saved.
        p.end();
        const QString carpeta = binDir() + "/../screens/menu/";
        QDir().mkpath(carpeta);
        EXPECT_TRUE(img.save(carpeta + nombre + ".png"));
    }

    InstalacionPrueba inst;
    std::unique_ptr<TInicioConfiguracion> inicio;
    // Built without a window, so "Bar" steps are recorded but do not change the real bar. Most
    // tests set `ventanaSinPasos` first, so that the screen changes do reach the window.
    PasosGrabador pasos{nullptr};
    ReseteoInfo reseteo;
    QStringList registro;
    std::shared_ptr<InfoTecnicaGrabadora> info = std::make_shared<InfoTecnicaGrabadora>();
};

} // namespace

// --- The bar's handlers.

TEST_F(AccionesMenus, EachHandlerRunsOnAClickOnItsFunctionKeyAndOnTheHostsPressButton)
{
    pasos.ventanaSinPasos = v;
    for (TCampoFrame c : {fEsquemaElectrico, fNotaTecnica, fConsultarValores, fAyuda, fModelInfo, fInfComponente,
                          fInteraccion, fInfoVSS})
        frame(c);
    struct Caso {
        TBotonBarra boton;
        TFrameActual pantalla;
        QStringList llamadas;
    };
    // The host's key entry presses the bar buttons of its button list (the virtual instruments and the
    // manual selection are not on it).
    auto conTecla = [](TBotonBarra b) { return b != bInstrumentosVirtuales && b != bManualSelectionVSS; };
    // An empty list means that the press must reach no frame at all. The zoom buttons pass 0, 1
    // and 2 to the same method. NOTATECNICA and TROUBLESHOOTING both end in Frame_NotaTecnica,
    // while AYUDAACCION and AYUDAAGRUPACION share Frame_Ayuda.
    const Caso casos[] = {
        {bZoomMas, ESQUEMAELECTRICO, {"Frame_EsquemaElectrico.realizarZoom(0)"}},
        {bZoomMenos, NOTATECNICA, {"Frame_NotaTecnica.realizarZoom(1)"}},
        {bZoomAjuste, TROUBLESHOOTING, {"Frame_NotaTecnica.realizarZoom(2)"}},
        {bNext, ESQUEMAELECTRICO, {"Frame_EsquemaElectrico.siguientePagina"}},
        {bPrev, TROUBLESHOOTING, {"Frame_NotaTecnica.anteriorPagina"}},
        {bNext, CONSULTARVALORES, {"Frame_ConsultarValores.siguienteAutomatico(0)"}},
        {bPrev, CONSULTARVALORES, {"Frame_ConsultarValores.anteriorAutomatico"}},
        // Next outside the diagram, the live values and the documents does nothing.
        {bNext, SELECCION, {}},
        {bNext, DATOSSISTEMA, {}},
        {bPrev, INFOCOMPONENTE, {}},
        {bImagenes, AYUDAACCION, {"Frame_Ayuda.visualizarAyuda(1)"}},
        {bImagenes, INFOCOMPONENTECOMUNICADO, {"Frame_InfComponente.visualizarComponenteComunicado(1)"}},
        {bInfo, DATOSMODELO, {"Frame_ModelInfo.visualizarNotaTecnica"}},
        {bInfo, AYUDAAGRUPACION, {"Frame_Ayuda.visualizarAyuda(0)"}},
        {bInstrumentosVirtuales, INTERACCION, {"Frame_Interaccion.visualizarInstrumentosVirtuales"}},
        {bInstrumentosVirtuales, CONSULTARVALORES, {"Frame_ConsultarValores.visualizarInstrumentosVirtuales"}},
        {bManualSelectionVSS, INFOVSS, {"Frame_InfoVSS.siguienteFrame"}},
    };
    TImageButton* b = nullptr;
    for (const Caso& c : casos) {
        b = boton(c.boton);
        SCOPED_TRACE(b->objectName().toStdString() + " on " + nombrePantalla(c.pantalla).toStdString());
        // Each case starts from its own screen with empty records, because the handlers choose the
        // frame by the screen that is shown.
        en(INICIAL, c.pantalla);
        b->Click();
        EXPECT_EQ(registro, c.llamadas) << "click";
        if (!conTecla(c.boton))
            continue;
        // Shown on the bar with its function key, the host's key entry presses it (F2 is 2^24 + 11 in
        // the host's key codes).
        en(INICIAL, c.pantalla);
        // Leaves the button of the case as the one shown, apart from Back and Continue, which are
        // not touched. The keys given out below then put F2 on it, and the same key code serves
        // every case.
        for (TBotonBarra o = TBotonBarra(0); o < kNumBotonesBarra; o = TBotonBarra(o + 1))
            if (o != bBack && o != bContinue)
                forms::setVisiblePropio(boton(o), o == c.boton);
        // `en` changes the screen but does not configure the bar, so the button may still be
        // disabled from before. It is enabled by hand before the keys are assigned and pressed.
        b->setEnabled(true);
        v->botonera().asignarTeclasFuncion();
        const QString tecla = b->FunctionCaption();
        ASSERT_EQ(tecla, "F2");
        EXPECT_EQ(gestionarTecla(0, 16777227, 0, *v, *v), 1);
        EXPECT_EQ(registro, c.llamadas) << "key " << tecla.toStdString();
    }
    // The host's pressButton reaches the handlers of the buttons its table has on a screen.
    frame(fEsquemaElectrico);
    v->configurarBotonera(ESQUEMAELECTRICO);
    const auto tabla = botonesPantalla(ESQUEMAELECTRICO);
    ASSERT_TRUE(tabla.has_value());
    int32_t pulsados = 0;
    for (int32_t n = 1; n <= 7; ++n) {
        // The host counts buttons from 1 and the table from 0. The zoom button is looked up in the
        // table instead of being pressed by a fixed number, so a different order of the buttons
        // does not break the test.
        const std::optional<TBotonVentana> bv = (*tabla)[size_t(n - 1)];
        if (!bv || *bv != TBotonVentana::RoundButton_ZoomMas)
            continue;
        en(INICIAL, ESQUEMAELECTRICO);
        // The press needs the bar of this screen as well as the screen itself, and `en` brings
        // only the screen.
        v->configurarBotonera(ESQUEMAELECTRICO);
        EXPECT_EQ(pulsarBoton(n, *v, *v), 1);
        EXPECT_EQ(registro, QStringList{"Frame_EsquemaElectrico.realizarZoom(0)"});
        ++pulsados;
    }
    // Without this count the loop would pass with nothing checked if the table had no zoom button.
    EXPECT_EQ(pulsados, 1);
}

TEST_F(AccionesMenus, TheSelectedTabDoesNothingTheOtherOpensItsScreenAndTheFirstComesBack)
{
    pasos.ventanaSinPasos = v;
    frame(fSeleccionSistema);
    // Starts from the generic start of the window, and the next line makes sure that the Diagnosis
    // tab is the selected one. Otherwise the first click below would not be a click on the
    // selected tab.
    v->cargarFrameGeneric();
    ASSERT_TRUE(acciones().seleccionada("RoundButton_Diagnosis"));
    limpiar();
    qobject_cast<TRoundButton*>(v->componente("RoundButton_Diagnosis"))->Click();
    EXPECT_TRUE(pasos.pasos.isEmpty());
    EXPECT_EQ(v->frame_Actual, SELECCION);
    qobject_cast<TRoundButton*>(v->componente("RoundButton_FuncionesAux"))->Click();
    // The change carries no frame name here, while the way back names Frame_SeleccionSistema,
    // which was registered above. The direct-access flag goes on with this tab and off again with
    // the other.
    EXPECT_EQ(pasos.pasos, (completo(FUNCIONESAUXILIARES) + QStringList{"Keys"}));
    EXPECT_TRUE(acciones().seleccionada("RoundButton_FuncionesAux"));
    EXPECT_FALSE(acciones().seleccionada("RoundButton_Diagnosis"));
    EXPECT_TRUE(v->funcionesAccesoDirecto);
    EXPECT_FALSE(habilitado("RoundButton_SystemOverview"));
    limpiar();
    qobject_cast<TRoundButton*>(v->componente("RoundButton_Diagnosis"))->Click();
    EXPECT_EQ(pasos.pasos, (completo(SELECCION, "Frame_SeleccionSistema") + QStringList{"Keys"}));
    EXPECT_FALSE(v->funcionesAccesoDirecto);
    EXPECT_TRUE(acciones().seleccionada("RoundButton_Diagnosis"));
}

TEST_F(AccionesMenus, TheAutomaticPagesEndARunningProfileAndThePageEntryTakesOnlyEnterAndAPage)
{
    auto sumidero = std::make_shared<SumideroGrabadorHost>();
    form->FEvents = std::make_shared<TEventosDespacho>(sumidero);
    auto* cv = frame(fConsultarValores);
    frame(fMedidasDinamicas)->paginas = 3;
    auto* bld = frame(fBasicLiveData);
    bld->paginas = 2;
    const QString perfil = TConfiguracion::instancia()->getPath() + "Temp/timeProfile.txt";
    QDir().mkpath(TConfiguracion::instancia()->getPath() + "Temp");
    // Both directions end the profile in the same way: one end event, the flag cleared and the
    // file removed. The file and the flag are made anew in each round because the round before
    // used them up.
    for (bool siguiente : {true, false}) {
        QFile f(perfil);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        form->profileStart = true;
        en(INICIAL, CONSULTARVALORES);
        // The events have a list of their own that `limpiar` does not empty, so it is cleared
        // after the screen change and before the press.
        sumidero->eventos.clear();
        if (siguiente)
            acciones().RoundButton_NextAutomaticoClick();
        else
            acciones().RoundButton_PrevAutomaticoClick();
        EXPECT_EQ(sumidero->eventos, QStringList{"220 OnTimeProfileEnd()"});
        EXPECT_FALSE(form->profileStart);
        EXPECT_FALSE(QFileInfo::exists(perfil));
        EXPECT_EQ(registro, QStringList{siguiente ? "Frame_ConsultarValores.siguienteAutomatico(0)"
                                                  : "Frame_ConsultarValores.anteriorAutomatico"});
    }
    en(INICIAL, BASICLIVEDATA);
    acciones().RoundButton_NextAutomaticoClick();
    // With no page given, this screen gets siguientesAutomatico, a different method from the
    // siguienteAutomatico that its page entry calls further down.
    EXPECT_EQ(registro, QStringList{"Frame_BasicLiveData.siguientesAutomatico"});
    form->FEvents.reset();
    (void)cv;

    auto* edit = qobject_cast<QLineEdit*>(v->componente("Edit_PagActual"));
    struct Caso {
        TFrameActual pantalla;
        QString texto;
        QChar tecla;
        QStringList llamadas;
    };
    // A page counts from 1 to the total: 3 pages for the live values and 2 for the basic live
    // data. So "3" is taken on the first screen and refused on the second, while "0", "4" and "x"
    // are refused. With "2" in the editor, a key other than Enter still does nothing.
    const Caso casos[] = {
        {CONSULTARVALORES, "2", QChar(13), {"Frame_ConsultarValores.siguienteAutomatico(2)"}},
        {CONSULTARVALORES, "3", QChar(13), {"Frame_ConsultarValores.siguienteAutomatico(3)"}},
        {CONSULTARVALORES, "0", QChar(13), {}},
        {CONSULTARVALORES, "4", QChar(13), {}},
        {CONSULTARVALORES, "x", QChar(13), {}},
        {CONSULTARVALORES, "2", QChar('2'), {}},
        {BASICLIVEDATA, "2", QChar(13), {"Frame_BasicLiveData.siguienteAutomatico(2)"}},
        {BASICLIVEDATA, "3", QChar(13), {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(nombrePantalla(c.pantalla).toStdString() + " " + c.texto.toStdString());
        en(INICIAL, c.pantalla);
        edit->setText(c.texto);
        acciones().Edit_PagActualKeyPress(c.tecla);
        EXPECT_EQ(registro, c.llamadas);
    }
    // A real Enter on the editor.
    en(INICIAL, CONSULTARVALORES);
    edit->setText("1");
    // Goes through the editor's own key handling, so it checks that the editor is connected to the
    // handler, which the direct calls above do not show.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(edit, &enter);
    EXPECT_EQ(registro, QStringList{"Frame_ConsultarValores.siguienteAutomatico(1)"});
}

TEST_F(AccionesMenus, ManualDiagnosisWithTheVCIHeldElsewhereAndAVINThatDoesNotDecodeStay)
{
    pasos.ventanaSinPasos = v;
    const TempFolder runtime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    frame(fDiagnosisManual);
    {
        // A second lock of the same name plays the other program that holds the VCI. It lives in
        // this block only, so it is released at the closing brace and the next part finds the VCI
        // free.
        platform::NamedLock otro(TMarcoMetodo::kNombreMutex);
        ASSERT_TRUE(otro.tryLock());
        en(INICIAL, SELECCION);
        // The press waits on its message panel, so it has to run inside `mensajeDe`. After OK no
        // step may have been made, and the manual mode must still be off.
        EXPECT_EQ(mensajeDe([&] { acciones().RoundButton_DTCLookUpClick(); }), texto("Mensaje_DispositivoEnUso2"));
        EXPECT_TRUE(pasos.pasos.isEmpty());
        EXPECT_EQ(v->frame_Actual, SELECCION);
        EXPECT_FALSE(v->diagManual);
    }
    // Free: the manual diagnosis with its load and resize.
    seleccionar(8101);
    en(INICIAL, SELECCION);
    acciones().RoundButton_DTCLookUpClick();
    EXPECT_EQ(pasos.pasos, (completo(DIAGNOSISMANUAL, "Frame_DiagnosisManual") + QStringList{"cargarFrame", "Keys"}));
    const QStringList cargaManual = {"Frame_DiagnosisManual.cargarFrame(10103, 8101)", "Frame_DiagnosisManual.FrameResize"};
    EXPECT_EQ(registro, cargaManual);
    EXPECT_TRUE(v->diagManual);
    // Undoes the successful entry by hand: the lock is released and the manual mode switched off,
    // so the VIN part below does not start inside a manual diagnosis.
    form->liberarMutexNew();
    v->diagManual = false;

    // No VIN decoder (or a VIN that does not decode) on the identification: its message there, no change.
    frame(fIdentificacionAutomatica);
    en(INICIAL, IDENTIFICACIONAUTOMATICA);
    acciones().RoundButton_VinClick();
    // The message goes to the identification frame itself, with 2 as its second argument, and not
    // to the information panel. That is why it is read from the frame's record and not with
    // `mensajeDe`.
    EXPECT_EQ(registro,
              QStringList{"Frame_IdentificacionAutomatica.mostrarMensaje(" + texto("Mensaje_ErrorVIN4") + ", 2)"});
    EXPECT_TRUE(pasos.pasos.isEmpty());
    EXPECT_EQ(v->frame_Actual, IDENTIFICACIONAUTOMATICA);
}

TEST_F(AccionesMenus, TheTroubleshootingDocumentWithoutItsScreenGoesBack)
{
    pasos.ventanaSinPasos = v;
    // Kind 1 is the kind of steps that belongs to the symptom tree. It is not touched here by the
    // Back of this test, which goes from the document to the steps and not past them.
    frame(fPasosSintomatologia)->tipo = 1;
    frame(fSintomatologia);
    // cargarTroubleShooting answers -1 (no document screen built): Back from the document it opened
    // returns to the symptom steps.
    en(SINTOMATOLOGIA, PASOSSINTOMATOLOGIA);
    acciones().RoundButton_ComunicadoTroubleClick();
    // One press gives two changes in a row. The opening has no frame name, because no document
    // frame is registered, and no "Info" step. The return is a short change to the symptom steps,
    // and "Keys" comes once, at the end.
    EXPECT_EQ(pasos.pasos, (QStringList{"Bar TROUBLESHOOTING", "Tab TROUBLESHOOTING", "Change TROUBLESHOOTING",
                                        "Bar PASOSSINTOMATOLOGIA", "Info PASOSSINTOMATOLOGIA",
                                        "Change PASOSSINTOMATOLOGIA Frame_PasosSintomatologia", "Keys"}));
    EXPECT_EQ(v->frame_Actual, PASOSSINTOMATOLOGIA);
    EXPECT_EQ(gestionSeleccion()->getModuloInfoSel(), "CT");
}

// --- The menus.

TEST_F(AccionesMenus, TheMenusStandOnTheBarWithTheEntriesTheSelectionHasContentFor)
{
    struct Caso {
        const char* boton;
        const char* menu;
        std::function<void()> flags;
        QStringList entradas;
        int32_t altura;
    };
    TEstadoFlujo& e = v->flujo;
    // The heights follow from the number of entries, at 26 for each less 1: three entries give 3 x
    // 26 - 1 = 77 and four give 103. No entries give 0. The switch menu also depends on the screen
    // value: with 2, the entry back to the diagnosis takes the place of the diagram's own.
    const Caso casos[] = {
        {"RoundButton_SystemData", "PopupMenu2",
         [&] {
             e.tieneEsquemaElectrico = true;
             e.tieneDatosTecnicosSistema = true;
             e.tieneDiagnosisManual = true;
         },
         {"Menu_EsquemaElectrico", "Menu_DatosTecnicosSistema", "Menu_DiagnosisManual"}, 77},
        {"RoundButton_SystemData", "PopupMenu2", [] {}, {}, 0},
        {"RoundButton_ModelInfo", "PopupMenu1",
         [&] {
             e.tieneDatosTecnicos = e.tieneServicios = e.tieneComunicadosTecnicos = e.tieneSintomatologia = true;
         },
         {"Menu_DatosTecnicos", "Menu_Servicios", "Menu_ComunicadosTecnicos", "Menu_Sintomatologia"}, 103},
        // Without technical information shown: only the content entries.
        {"ImageButton_Switch", "PopupMenu3",
         [&] {
             e.tieneEsquemaElectrico = e.tieneDatosTecnicos = e.tieneDatosTecnicosSistema = true;
             form->mostrarInfoTecnicaMientrasDiagnosis = 0;
         },
         {"Menu_EsquemaElectricoDIAG", "Menu_DatosTecnicosMotoDIAG", "Menu_DatosTecnicosSistemaDIAG"}, 77},
        // The wiring diagram shown over the diagnosis: back to it and the two technical-data entries.
        {"ImageButton_Switch", "PopupMenu3",
         [&] {
             e.tieneEsquemaElectrico = e.tieneDatosTecnicos = e.tieneDatosTecnicosSistema = true;
             form->mostrarInfoTecnicaMientrasDiagnosis = 2;
         },
         {"MenuItem_Diagnosis", "Menu_DatosTecnicosMotoDIAG", "Menu_DatosTecnicosSistemaDIAG"}, 77},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.menu) + " " + std::to_string(c.altura));
        // The functions of the cases only switch flags on, so the flags of the case before must be
        // cleared first. The case with no entries depends on it.
        e = TEstadoFlujo{};
        c.flags();
        auto* b = qobject_cast<TImageButton*>(v->componente(QLatin1String(c.boton)));
        // The button may be hidden or disabled on the bar that is shown now, so it is prepared by
        // hand before the click.
        forms::setVisiblePropio(b, true);
        b->setEnabled(true);
        b->Click();
        EXPECT_EQ(visibles(c.menu), c.entradas);
        EXPECT_EQ(menus().ultimaAltura(), c.altura);
        // The menu stands above the bar, its left edge on the button's and its lower edge on the
        // top of the bar. Its top is therefore the bar's top less the height.
        EXPECT_EQ(menus().ultimaPosicion(), QPoint(b->mapToGlobal(QPoint(0, 0)).x(), topBarra() - c.altura));
        EXPECT_TRUE(b->Down());
        TPopupMenu* m = v->menu(QLatin1String(c.menu));
        // With no entries the button still goes down, but nothing is claimed about the menu being
        // visible.
        if (c.altura > 0) {
            EXPECT_TRUE(m->isVisible());
        }
        m->hide();
        // The button is checked after pending events have run, because its release follows from
        // the menu closing.
        QApplication::processEvents();
        // Its close releases the button.
        EXPECT_FALSE(b->Down());
    }
    form->mostrarInfoTecnicaMientrasDiagnosis = 0;
    e = TEstadoFlujo{};
}

TEST_F(AccionesMenus, TheWidestCaptionSetsTheWidthOfTheLaterEntriesUntilTheNextOpening)
{
    TMenuItem* corta = v->entradaMenu("Menu_Servicios");
    TMenuItem* larga = v->entradaMenu("Menu_DatosTecnicos");
    TMenuItem* conIcono = v->entradaMenu("Menu_Sintomatologia");
    corta->setCaption("Svc");
    larga->setCaption(QString(40, 'W'));
    int w = 0, h = 0;
    // Sets the starting width that the measures below build on. The short entry gives 160, the
    // long one raises the width, and the short one measured again gets the raised width. An entry
    // with an icon adds 12 to it. The order of the calls matters, since a later entry depends on
    // the earlier ones.
    menus().maxWidthPopUp = 160;
    menus().medirEntrada(corta, w, h);
    EXPECT_EQ(w, 160);
    EXPECT_EQ(h, 25);
    menus().medirEntrada(larga, w, h);
    const int ancha = menus().widthActual;
    // Stops the test if forty letters do not exceed 160 in the font in use, since the checks that
    // follow would then show nothing.
    ASSERT_GT(ancha, 160);
    EXPECT_EQ(w, ancha);
    menus().medirEntrada(corta, w, h);
    EXPECT_EQ(w, ancha);
    menus().medirEntrada(conIcono, w, h);
    EXPECT_EQ(w, ancha + 12);
    // Opening a menu sets it back.
    menus().RoundButton_ModelInfoClick(nullptr);
    EXPECT_EQ(menus().maxWidthPopUp, 160);
    v->menu("PopupMenu1")->hide();
}

TEST_F(AccionesMenus, EntriesCheckTheirContentAndOpenTheirScreenOrTheirMessage)
{
    pasos.ventanaSinPasos = v;
    frame(fSystemData);
    frame(fModelInfo);
    frame(fDiagnosisManual);
    seleccionar(8101);
    // Made directly on the window, so the start screen leaves no step in the record.
    v->cambiarFrame(SELECCION, nullptr);
    TEstadoFlujo& e = v->flujo;
    e = TEstadoFlujo{};
    // Missing content: its message, no screen change.
    struct Falta {
        const char* entrada;
        const char* clave;
    };
    // With the flags all off, each entry must show its own message and leave the screen alone. The
    // manual diagnosis uses the same text as the wiring diagram.
    for (const Falta& f : {Falta{"Menu_EsquemaElectrico", "Mensaje_NoEsquemaSistema"},
                           Falta{"Menu_DatosTecnicosSistema", "Mensaje_NoDatosTecnicosSistema"},
                           Falta{"Menu_DiagnosisManual", "Mensaje_NoEsquemaSistema"},
                           Falta{"Menu_Servicios", "Mensaje_NoServiciosModelo"},
                           Falta{"Menu_SintomatologiaSistema", "Mensaje_NoSintomasSistema"}}) {
        SCOPED_TRACE(f.entrada);
        limpiar();
        EXPECT_EQ(mensajeDe([&] { v->entradaMenu(QLatin1String(f.entrada))->trigger(); }), texto(f.clave));
        EXPECT_TRUE(pasos.pasos.isEmpty());
    }
    // With the content: the wiring diagram's system data.
    e.tieneEsquemaElectrico = true;
    limpiar();
    v->entradaMenu("Menu_EsquemaElectrico")->trigger();
    // A short change followed by the load and the keys. Opened from the selection and not over a
    // diagnosis, it leaves the technical-information value at 0, as checked below.
    EXPECT_EQ(pasos.pasos, (corto(DATOSSISTEMA, "Frame_SystemData") + QStringList{"cargarFrame", "Keys"}));
    EXPECT_EQ(registro, QStringList{"Frame_SystemData.cargarFrame(10103, 0, 0, 0)"});
    EXPECT_TRUE(habilitado("Panel_Buttons"));
    EXPECT_EQ(form->mostrarInfoTecnicaMientrasDiagnosis, 0);

    // A user-defined model with two engines opens the engine list instead of the model information.
    frame(fMotorizacionesDisponibles);
    auto* modelos = frame(fConfiguracionModelo);
    // The two engines, together with the flag for a user-defined model set below, lead to the
    // engine list. The count comes back in the text "2 engines".
    modelos->motores = std::make_shared<TLista>();
    modelos->motores->setElemento(std::make_shared<TMotorizacion>(1, "D13"));
    modelos->motores->setElemento(std::make_shared<TMotorizacion>(2, "D16"));
    form->modeloPersonalizado = true;
    e.tieneDatosTecnicos = true;
    v->cambiarFrame(SELECCION, nullptr);
    limpiar();
    v->entradaMenu("Menu_DatosTecnicos")->trigger();
    const QString motores = v->frameDe(fMotorizacionesDisponibles)->objectName();
    // Unlike the wiring diagram above, this opening is not followed by "Keys".
    EXPECT_EQ(pasos.pasos, (corto(MOTORIZACIONESDISPONIBLES, motores) + QStringList{"cargarFrame"}));
    EXPECT_EQ(registro, QStringList{motores + ".cargarFrame(2 engines)"});
    form->modeloPersonalizado = false;
    e = TEstadoFlujo{};
}

TEST_F(AccionesMenus, AnSAESystemWhoseTradeNamesHaveNoDiagramOpensTheManufacturersWithTwoEmptyLists)
{
    pasos.ventanaSinPasos = v;
    frame(fModelosSAE);
    auto fabricantes = std::make_shared<TLista>();
    // Each maker gets a list of its own with one trade name: 9001 for the first and 9002 for the
    // second. The selected trade name, 8101, belongs to neither.
    for (int32_t i : {1, 2}) {
        auto fab = std::make_shared<TFabricanteSAE>(i, QStringLiteral("Maker %1").arg(i));
        auto dens = std::make_shared<TLista>();
        auto d = std::make_shared<TDenominacionComercial>(9000 + i, "ABS");
        dens->setElemento(d);
        fab->setDenComerciales(dens);
        fabricantes->setElemento(fab);
    }
    seleccionar(8101, true, fabricantes);
    v->flujo.tieneEsquemaElectrico = true;
    v->cambiarFrame(SELECCION, nullptr);
    limpiar();
    v->entradaMenu("Menu_EsquemaElectrico")->trigger();
    // The makers' trade names are asked one after the other, and the selected one is not asked.
    // Since `con` is empty, both answers are no.
    EXPECT_EQ(info->r, (QStringList{"esquemas 9001", "esquemas 9002"}));
    EXPECT_EQ(pasos.pasos, (corto(MODELOSSAE, "Frame_ModelosSAE") + QStringList{"cargarFrame"}));
    // Zero and not -1: the screen is opened even when nothing was found, and it gets two empty
    // lists instead of null ones.
    EXPECT_EQ(registro, QStringList{"Frame_ModelosSAE.cargarFrame(0 makers, 0 trade names, info 1)"});
    // One maker's trade name with bulletins: that maker and that trade name.
    info->con = {9002};
    v->flujo.tieneComunicadosTecnicosSistema = true;
    v->cambiarFrame(SELECCION, nullptr);
    limpiar();
    v->entradaMenu("Menu_ComunicadosTecnicosSistema")->trigger();
    // Only 9002 is in `con`, so the first maker drops out and the second stays with its trade
    // name. The last number tells the screen which content was asked for: 1 for the diagram above,
    // 4 for the bulletins here.
    EXPECT_EQ(registro, QStringList{"Frame_ModelosSAE.cargarFrame(1 makers, 1 trade names, info 4)"});
    v->flujo = TEstadoFlujo{};
}

TEST_F(AccionesMenus, TwoDIAGEntriesAndThenBackToTheDiagnosisRestoreTheScreenAndBarOfTheFirst)
{
    pasos.ventanaSinPasos = v;
    frame(fSystemData);
    frame(fModelInfo);
    auto* diag = frame(fDiagnosis);
    seleccionar(8101);
    v->flujo.tieneEsquemaElectrico = v->flujo.tieneDatosTecnicosSistema = true;
    // Called on the window and not through the flow, because the recorder would not change the
    // real bar, and this test compares the bar before and after.
    v->configurarBotonera(DIAGNOSIS);
    en(TIPOACCION, DIAGNOSIS);
    // Continue and Back get different states, so a return that simply enabled or disabled both
    // would be noticed.
    habilitar("RoundButton_Continue", false);
    habilitar("RoundButton_Back", true);
    const QStringList barraAntes = v->botones();
    auto* head = qobject_cast<QLabel*>(v->componente("Label_HeadLine"));
    head->setText("ABS H700 - Fault codes");
    v->entradaMenu("Menu_EsquemaElectricoDIAG")->trigger();
    // The value tells which technical information is shown over the diagnosis: 2 for the wiring
    // diagram, 3 for the system's technical data and 0 for none. The diagnosis screen, the one
    // before it and its frame are kept in the frameDIAG fields for the return.
    EXPECT_EQ(form->mostrarInfoTecnicaMientrasDiagnosis, 2);
    EXPECT_EQ(v->frameDIAG, DIAGNOSIS);
    EXPECT_EQ(v->frameDIAGOculto, TIPOACCION);
    EXPECT_EQ(v->frameDIAGObj.data(), diag);
    EXPECT_EQ(boton(bBack)->Caption(), texto("Etiqueta_Volver"));
    EXPECT_EQ(v->frame_Actual, DATOSSISTEMA);
    // The technical information's own bar: other buttons, other labels.
    const bool zoomAntes = visible("RoundButton_ZoomMas");
    const bool ayudaAntes = habilitado("RoundButton_Help");
    // The visibility and the enabled state are set to the opposite of what they are now, so the
    // checks after the return cannot pass by chance.
    v->setComponenteVisible("RoundButton_ZoomMas", !zoomAntes);
    habilitar("RoundButton_Help", !ayudaAntes);
    habilitar("RoundButton_Continue", true);
    auto* paginas = qobject_cast<QLabel*>(v->componente("Label_NumPaginas"));
    const QString paginasAntes = paginas->text();
    paginas->setText("1/9");
    // The second entry keeps what the first saved.
    head->setText("System data");
    v->entradaMenu("Menu_DatosTecnicosSistemaDIAG")->trigger();
    EXPECT_EQ(form->mostrarInfoTecnicaMientrasDiagnosis, 3);
    // Still the diagnosis and not DATOSSISTEMA, the screen from which the second entry was chosen.
    // If each entry saved anew, the return would end in the technical information, with "System
    // data" as its headline.
    EXPECT_EQ(v->frameDIAG, DIAGNOSIS);
    limpiar();
    v->entradaMenu("MenuItem_Diagnosis")->trigger();
    // The return makes neither a "Tab" nor a "Keys" step. The frame comes from what was saved, and
    // the load of the diagnosis does not run again.
    EXPECT_EQ(pasos.pasos, (QStringList{"Bar DIAGNOSIS", "Info DIAGNOSIS", "Change DIAGNOSIS Frame_Diagnosis"}));
    EXPECT_EQ(v->frame_Actual, DIAGNOSIS);
    EXPECT_EQ(v->frame_Ocultado, TIPOACCION);
    EXPECT_EQ(form->mostrarInfoTecnicaMientrasDiagnosis, 0);
    EXPECT_FALSE(habilitado("RoundButton_Continue"));
    EXPECT_TRUE(habilitado("RoundButton_Back"));
    EXPECT_EQ(head->text(), "ABS H700 - Fault codes");
    EXPECT_EQ(visible("RoundButton_ZoomMas"), zoomAntes);
    EXPECT_EQ(habilitado("RoundButton_Help"), ayudaAntes);
    EXPECT_EQ(paginas->text(), paginasAntes);
    EXPECT_EQ(v->botones(), barraAntes);
    // A classic request in progress: the return waits for it.
    v->entradaMenu("Menu_EsquemaElectricoDIAG")->trigger();
    // With a request in progress the return is put off: the flag is set, the wait panel shown and
    // the technical information stays. The test then closes the wait and resets the flag by hand.
    reseteo.estado = -2;
    v->entradaMenu("MenuItem_Diagnosis")->trigger();
    EXPECT_TRUE(form->cerrarInfoTecnica);
    EXPECT_EQ(v->frame_Actual, DATOSSISTEMA);
    EXPECT_TRUE(visible("Panel_Espera"));
    v->cerrarEspera();
    form->cerrarInfoTecnica = false;
    form->mostrarInfoTecnicaMientrasDiagnosis = 0;
    v->flujo = TEstadoFlujo{};
}

TEST_F(AccionesMenus, ASymptomTreeThatCannotBeReadLeavesNoWaitAndAnEnabledBar)
{
    pasos.ventanaSinPasos = v;
    frame(fSintomatologia);
    seleccionar(8101);
    v->flujo.tieneSintomatologiaSistema = true;
    // Both 0 and -1 stand for a tree that could not be read, and the screen stays on the
    // selection. Only 1 opens the symptom screen. The wait must be gone and the bar enabled in all
    // three cases.
    for (int32_t resultado : {0, -1, 1}) {
        SCOPED_TRACE(resultado);
        info->resultadoArbol = resultado;
        en(INICIAL, SELECCION);
        v->entradaMenu("Menu_SintomatologiaSistema")->trigger();
        EXPECT_EQ(info->r, QStringList{"arbolSistema 10103 2"});
        EXPECT_FALSE(visible("Panel_Espera"));
        EXPECT_TRUE(habilitado("Panel_Buttons"));
        // The module is set even when the tree could not be read, so it says what was asked for
        // and not what is shown.
        EXPECT_EQ(gestionSeleccion()->getModuloInfoSel(), "GC");
        EXPECT_EQ(v->frame_Actual, resultado == 1 ? SINTOMATOLOGIA : SELECCION);
    }
    // No model selected: nothing read, nothing changed, nothing left disabled.
    v->flujo.tieneSintomatologia = true;
    // A null trade name leaves the selection without a model. The entry must then stop before it
    // reads the tree, although its content flag is on.
    gestionSeleccion()->seleccionarDenComercial(TDenominacionComercialPtr(), -1, false);
    en(INICIAL, SELECCION);
    v->entradaMenu("Menu_Sintomatologia")->trigger();
    EXPECT_TRUE(info->r.isEmpty());
    EXPECT_EQ(v->frame_Actual, SELECCION);
    EXPECT_TRUE(habilitado("Panel_Buttons"));
    EXPECT_FALSE(visible("Panel_Espera"));
    v->flujo = TEstadoFlujo{};
}

TEST_F(AccionesMenus, ThePopupsOnTheWindow)
{
    v->cargarFrameGeneric();
    TEstadoFlujo& e = v->flujo;
    e.tieneDatosTecnicos = e.tieneServicios = e.tieneComunicadosTecnicos = e.tieneSintomatologia = true;
    e.tieneEsquemaElectrico = e.tieneDatosTecnicosSistema = e.tieneComunicadosTecnicosSistema = true;
    e.tieneSintomatologiaSistema = e.tieneDiagnosisManual = true;
    for (const char* n : {"RoundButton_SystemData", "RoundButton_ModelInfo"})
        habilitar(n, true);
    // The handlers are called directly with no sender. This test is about the look of the menus;
    // the click on the button is covered by the test of the entries.
    menus().RoundButton_ModelInfoClick(nullptr);
    guardarPopup("PopupMenu1", "PopupMenu1");
    v->menu("PopupMenu1")->hide();
    menus().RoundButton_SystemDataClick(nullptr);
    TPopupMenu* m2 = v->menu("PopupMenu2");
    // The entries are drawn in white with black captions.
    const QImage dibujo = m2->grab().toImage();
    // The point lies near the right edge, 8 pixels in, and within the first entry, which is 25
    // high, so it shows the background and not the caption.
    EXPECT_EQ(QColor(dibujo.pixel(dibujo.width() - 8, 12)), QColor(Qt::white));
    guardarPopup("PopupMenu2", "PopupMenu2");
    m2->hide();
    form->mostrarInfoTecnicaMientrasDiagnosis = 2;
    v->configurarBotonera(MENUDISPLAY);
    menus().ImageButton_SwitchClick(nullptr);
    guardarPopup("PopupMenu3", "PopupMenu3");
    v->menu("PopupMenu3")->hide();
    form->mostrarInfoTecnicaMientrasDiagnosis = 0;
    e = TEstadoFlujo{};
}

// --- Back.

TEST_F(AccionesMenus, BackFromTechnicalInformationOfTheSelectionClosesTheCommunicationOrDefersIt)
{
    pasos.ventanaSinPasos = v;
    frame(fSeleccionSistema);
    for (TCampoFrame c : {fSystemData, fModelInfo, fSintomatologia, fMotorizacionesDisponibles, fDiagnosisManual})
        frame(c);
    struct Caso {
        TFrameActual pantalla;
        QStringList vuelta;
    };
    const QStringList a2 = {"Bar SELECCION", "Tab SELECCION", "Info SELECCION", "Change SELECCION Frame_SeleccionSistema"};
    // Four of the screens return with a full change. The engine list returns with the information
    // area first, then the bar, and without a "Tab" step, so its order is written out.
    const Caso casos[] = {
        {DATOSSISTEMA, a2},
        {DATOSMODELO, a2},
        {SINTOMATOLOGIA, a2},
        {MOTORIZACIONESDISPONIBLES, {"Info SELECCION", "Bar SELECCION", "Change SELECCION Frame_SeleccionSistema"}},
        {DIAGNOSISMANUAL, a2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(nombrePantalla(c.pantalla).toStdString());
        // A request in progress: the wait, the deferred close, no screen change.
        reseteo.estado = -2;
        en(SELECCION, c.pantalla);
        flujo().anteriorFrame();
        EXPECT_TRUE(form->cerrarInfoTecnica);
        EXPECT_TRUE(visible("Panel_Espera"));
        EXPECT_EQ(v->frame_Actual, c.pantalla);
        EXPECT_TRUE(reseteo.r.isEmpty());
        // Closes the wait left by the deferred Back, so that the panel check of the rounds below
        // concerns only their own Back.
        v->cerrarEspera();
        // Idle or no communication: closed, the lock released, the waits closed and the screen shown.
        for (int32_t estado : {1, 0}) {
            reseteo.estado = estado;
            // Set to true before each Back, because three of the screens must clear it and the
            // other two must leave it. Without this, the check at the end of the round would not
            // tell the two groups apart.
            v->systemOverviewInProcess = true;
            en(SELECCION, c.pantalla);
            flujo().anteriorFrame();
            EXPECT_FALSE(form->cerrarInfoTecnica);
            // The connection ends before the lock is released. The order is part of the check,
            // because the lock is what lets another program use the device.
            EXPECT_EQ(reseteo.r, (QStringList{"terminarConexion", "liberarMutex"}));
            EXPECT_FALSE(visible("Panel_Espera"));
            QStringList esperado = c.vuelta;
            if (c.pantalla == DIAGNOSISMANUAL)
                esperado.prepend("Frame_DiagnosisManual.liberarFrame");
            EXPECT_EQ(pasos.pasos, c.vuelta + QStringList{"Keys"});
            EXPECT_EQ(v->frame_Actual, SELECCION);
            const bool limpia = c.pantalla == DATOSSISTEMA || c.pantalla == DATOSMODELO || c.pantalla == SINTOMATOLOGIA;
            EXPECT_EQ(v->systemOverviewInProcess, !limpia);
        }
    }
    // Over a running diagnosis: back to it, no wait, the connection untouched.
    frame(fDiagnosis);
    for (TFrameActual p : {DATOSSISTEMA, DATOSMODELO, MOTORIZACIONESDISPONIBLES}) {
        SCOPED_TRACE(nombrePantalla(p).toStdString());
        reseteo.estado = 1;
        // The state that an entry chosen during a diagnosis would leave is put in place by hand.
        // The frameDIAG fields must be set as well, because the return takes the screen, the one
        // before it and the frame from them.
        form->mostrarInfoTecnicaMientrasDiagnosis = 1;
        v->frameDIAG = DIAGNOSIS;
        v->frameDIAGOculto = TIPOACCION;
        v->frameDIAGObj = v->frameDe(fDiagnosis);
        en(DIAGNOSIS, p);
        flujo().anteriorFrame();
        EXPECT_EQ(v->frame_Actual, DIAGNOSIS);
        EXPECT_TRUE(reseteo.r.isEmpty());
        EXPECT_FALSE(visible("Panel_Espera"));
        EXPECT_EQ(form->mostrarInfoTecnicaMientrasDiagnosis, 0);
    }
    reseteo.estado = 0;
    v->systemOverviewInProcess = false;
}

TEST_F(AccionesMenus, StepCsWaitForABusyCommunicationEndsAtItsBound)
{
    pasos.ventanaSinPasos = v;
    frame(fSeleccionSistema);
    frame(fSystemData);
    // The clock moves only when the test moves it, so the long wait takes no real time and always
    // ends at the same poll.
    auto reloj = std::make_shared<ManualClock>();
    ScopedClock instalado(reloj);
    auto espera = std::make_shared<comunicacion::TGestionEspera>();
    comunicacion::establecerEsperaComunicacion(espera);
    // Always busy: each poll lets one tick of the general wait pass.
    reseteo.preguntas = 0;
    // Each poll advances the clock by one interval and then runs the wait's timer by hand, so
    // polls and ticks go in step. The answer stays -1, which leaves the wait's own bound as the
    // only way out.
    reseteo.alPreguntar = [&] {
        reloj->advance(comunicacion::TGestionEspera::kIntervaloMs);
        espera->Timer_EsperaTimer();
        return -1;
    };
    en(SELECCION, DATOSSISTEMA);
    flujo().anteriorFrame();
    EXPECT_FALSE(espera->mostrandoEspera());
    // The number of polls made up to the bound. After it the wait is gone, but nothing was closed
    // and the screen stays, since the communication never became idle.
    EXPECT_EQ(reseteo.preguntas, 5001);
    EXPECT_EQ(v->frame_Actual, DATOSSISTEMA);
    EXPECT_TRUE(reseteo.r.isEmpty());
    // Busy a few times, then idle: closed and returned.
    reseteo.preguntas = 0;
    // The count is raised before this runs, so polls 1, 2 and 3 answer busy and poll 4 answers
    // idle.
    reseteo.alPreguntar = [&] { return reseteo.preguntas < 4 ? -1 : 1; };
    v->cerrarEspera();
    en(SELECCION, DATOSSISTEMA);
    flujo().anteriorFrame();
    EXPECT_EQ(v->frame_Actual, SELECCION);
    EXPECT_EQ(reseteo.r, (QStringList{"terminarConexion", "liberarMutex"}));
    // The first callback captured locals of this test by reference, and `reseteo` outlives them.
    // No callback may stay behind when the test ends.
    reseteo.alPreguntar = nullptr;
    comunicacion::establecerEsperaComunicacion(nullptr);
}

TEST_F(AccionesMenus, BackFromTheHelpRestoresBackAndLeavesTheAttentionPanelOnTop)
{
    pasos.ventanaSinPasos = v;
    frame(fAyuda);
    frame(fDiagnosis);
    auto* cv = frame(fConsultarValores);
    frame(fMedidasDinamicas);
    for (bool antes : {true, false}) {
        en(DIAGNOSIS, AYUDAACCION);
        // The state Back had before the help was opened. The button is enabled by hand next, so in
        // the second round the return really has to disable it.
        v->anteriorBack = antes;
        habilitar("RoundButton_Back", true);
        flujo().anteriorFrame();
        EXPECT_EQ(registro, QStringList{"Frame_Ayuda.liberarFrame"});
        EXPECT_EQ(pasos.pasos, (QStringList{"Bar DIAGNOSIS", "Info DIAGNOSIS", "Change DIAGNOSIS Frame_Diagnosis", "Keys"}));
        // The resize arrives through the reset operations and not through the screen steps, so it
        // is found in the other list.
        EXPECT_EQ(reseteo.r, QStringList{"Resize DIAGNOSIS"});
        EXPECT_EQ(v->frame_Actual, DIAGNOSIS);
        EXPECT_EQ(habilitado("RoundButton_Back"), antes);
    }
    // The attention panel of the session engine stays modal over the restored screen.
    v->setComponenteVisible("Panel_MsjAtencionDataCom", true);
    en(DIAGNOSIS, AYUDAACCION);
    v->anteriorBack = true;
    flujo().anteriorFrame();
    EXPECT_TRUE(visible("Panel_MsjAtencionDataCom"));
    // The panel keeps the bar and the work area disabled although the screen below has been
    // restored. The test enables both again by hand once the panel is hidden.
    EXPECT_FALSE(habilitado("Panel_Buttons"));
    EXPECT_FALSE(habilitado("Panel_Work"));
    v->setComponenteVisible("Panel_MsjAtencionDataCom", false);
    habilitar("Panel_Buttons", true);
    habilitar("Panel_Work", true);
    // The help of the time profile's live values makes the measurement choice the previous screen.
    auto facade = std::make_shared<comunicacion::TFComunicacion>("1,2", "0A", false);
    // The flow reads the current action from this global facade, so it is set before Back and
    // taken out at the end of the test.
    comunicacion::establecerFComunicacionClasica(facade);
    facade->setAccion(std::make_shared<TAccion>(1308, "Time profile"));
    en(CONSULTARVALORES, AYUDAACCION);
    flujo().anteriorFrame();
    EXPECT_EQ(v->frame_Actual, CONSULTARVALORES);
    // The help was opened from the live values, yet the screen behind them is now the measurement
    // choice. A further Back would otherwise lead to the help again.
    EXPECT_EQ(v->frame_Ocultado, MEDIDASDINAMICAS);
    comunicacion::establecerFComunicacionClasica(nullptr);
    (void)cv;
}

TEST_F(AccionesMenus, BackOnSymptomStepsDocumentsAndModelViews)
{
    pasos.ventanaSinPasos = v;
    auto* p = frame(fPasosSintomatologia);
    frame(fSintomatologia);
    frame(fTechnicalData);
    frame(fDiagnosis);
    // A non-empty back stack: the previous symptom, the screen stays.
    p->pila = 2;
    en(SINTOMATOLOGIA, PASOSSINTOMATOLOGIA);
    flujo().anteriorFrame();
    EXPECT_EQ(registro, QStringList{"Frame_PasosSintomatologia.volver_pilaVolver"});
    EXPECT_EQ(v->frame_Actual, PASOSSINTOMATOLOGIA);
    // An empty one: by the kind of the steps; an unknown kind does nothing.
    p->pila = 0;
    struct Caso {
        int32_t tipo;
        TFrameActual vuelta;
    };
    // The kinds 1 to 4 each have a screen to return to. Kind 7 has none, so the steps stay on the
    // screen and "Keys" is the only step recorded.
    for (const Caso& c : {Caso{1, SINTOMATOLOGIA}, Caso{2, DIAGNOSIS}, Caso{3, DATOSTECNICOSMOTORIZACION},
                          Caso{4, DATOSTECNICOSSISTEMA}, Caso{7, PASOSSINTOMATOLOGIA}}) {
        SCOPED_TRACE(c.tipo);
        p->tipo = c.tipo;
        en(SINTOMATOLOGIA, PASOSSINTOMATOLOGIA);
        flujo().anteriorFrame();
        EXPECT_EQ(v->frame_Actual, c.vuelta);
        if (c.tipo == 7) {
            EXPECT_EQ(pasos.pasos, QStringList{"Keys"});
        }
    }
    // A document of a runtime step: the step is cancelled (here no runtime), the screen stays.
    auto* nota = frame(fNotaTecnica);
    nota->documentoPaso = true;
    en(TIPOACCION, NOTATECNICA);
    flujo().anteriorFrame();
    EXPECT_EQ(v->frame_Actual, NOTATECNICA);
    // The document's frame is released even though the screen does not change. The flow leaves the
    // document to the step that opened it.
    EXPECT_EQ(registro, QStringList{"Frame_NotaTecnica.liberarFrame"});
    EXPECT_EQ(pasos.pasos, QStringList{"Keys"});
    nota->documentoPaso = false;

    // The model views: Continue only on a current row whose id is not 5 or 6.
    auto* mi = frame(fModelInfo);
    auto* grid = new TListGridSimple(mi);
    // The flow gets no pointer to this grid, so it can only be reached as a named child of the
    // model information frame. The name has to match.
    grid->setObjectName("ListGridSimple_ModelInfo");
    grid->setFixedRows(1);
    grid->anadirColumna(std::make_shared<TColumna>(QString(), acIzquierda, tcAjustada, 5, 0));
    frame(fService);
    struct Fila {
        int32_t id; // 0: no row
        bool continuar;
    };
    for (const Fila& f : {Fila{3, true}, Fila{5, false}, Fila{6, false}, Fila{0, false}}) {
        for (TFrameActual vista : {SERVICIOS, NOTATECNICA}) {
            SCOPED_TRACE(std::to_string(f.id) + " " + nombrePantalla(vista).toStdString());
            grid->borrarObjetos();
            if (f.id) {
                auto o = std::make_shared<TObjetoGridSimple>(f.id, "Option");
                o->setObjeto(std::make_shared<TOpcion>(f.id, "Option"));
                grid->anadirObjeto(o);
                // Adding the row is not enough: it must also be the current one, because Continue
                // depends on the current row. With id 0 the grid stays empty and has no current
                // row.
                grid->setItemIndex(0);
            }
            // Marks the document as one opened from the model information. It is set for the
            // document view and cleared for the services view.
            form->comunicadoModelo = vista == NOTATECNICA;
            en(DATOSMODELO, vista);
            // Continue starts in the opposite state of the expected one, so each case passes only
            // if Back really sets it.
            habilitar("RoundButton_Continue", !f.continuar);
            flujo().anteriorFrame();
            EXPECT_EQ(v->frame_Actual, DATOSMODELO);
            EXPECT_EQ(habilitado("RoundButton_Continue"), f.continuar);
        }
    }
    form->comunicadoModelo = false;
}

TEST_F(AccionesMenus, StepFWithoutACurrentFaultRowLeavesContinueDisabled)
{
    pasos.ventanaSinPasos = v;
    auto* manual = frame(fDiagnosisManual);
    frame(fNotaTecnica);
    v->diagManual = true;
    // No current row, a row with the value 0 and a row with the value 4. Only the last one leaves
    // Continue enabled, so an absent row and a zero count the same here.
    const std::optional<int32_t> valores[] = {std::nullopt, 0, 4};
    for (const std::optional<int32_t>& valor : valores) {
        manual->valorFila = valor;
        en(DIAGNOSISMANUAL, TROUBLESHOOTING);
        // Enabled first, so that the two cases without a usable row show that Back disables it.
        habilitar("RoundButton_Continue", true);
        flujo().anteriorFrame();
        EXPECT_EQ(v->frame_Actual, DIAGNOSISMANUAL);
        EXPECT_EQ(habilitado("RoundButton_Continue"), valor.has_value() && *valor != 0);
    }
    v->diagManual = false;
}
