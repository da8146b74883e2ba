/*
 * Lists the function groups of the selected system in a grid and starts the function behind the
 * chosen one. The action tree reaches cargarTipoAcciones, directly or through
 * mostrarArbolAcciones; Continue on a row runs siguiente, which opens a deeper group page or ends
 * in realizarAccion. That method splits by the system's getConexionVieja: the classic road goes to
 * the communication facade, the other to the runtime engine. While a function runs, step summaries
 * and graphs collect in two lists kept here, and ofrecerGraficas hands them to the graph screen
 * and empties them. Starting another function clears both lists first, so the summaries of one do
 * not run into the next.
 */
#include "screens/diagnosis/tipoaccion/Frame_TipoAccion.h"

#include "screens/diagnosis/tipoaccion/ListaFunciones.h"

#include "mainwindow/callbacks/MotorVentana.h"
#include "mainwindow/form/RegistroFrames.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/services/FormularioConexion.h"
#include "mainwindow/services/FormularioPrincipal.h"

#include "catalogue/queries/Unit_TipoAccion.h"
#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "communication/facade/FComunicacion.h"
#include "communication/wait/GestionEspera.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "controls/panels/HeaderPanel.h"
#include "engine/selection/Unit_GestionDatosSeleccionDATA_COM.h"
#include "foundation/log/GestionLog.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/FComunicacion.h"
#include "foundation/types/Sistema.h"
#include "foundation/utils/GestionEspera.h"
#include "foundation/utils/Unit_Utils.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "host/adapter/AdaptadorActiveX.h"

#include <QCoreApplication>
#include <QPainter>

#include <exception>

namespace korvex {

namespace {

constexpr int kAnchoTipoAccion = 784;
constexpr int kAltoTipoAccion = 424;
constexpr int kMargenCabecera = 5;

QString mensajeTipoAccion(const QString& clave)
{
    TConfiguracion* h = TConfiguracion::instancia();
    return h ? h->obtenerMensaje(clave) : QString();
}

// False both for a runtime system and when no system is selected.
bool sistemaClasico()
{
    const TSistemaPtr s = TVentanaPrincipal::seleccionActual().SistemaSel;
    return s && s->getConexionVieja();
}

// Not the negation of sistemaClasico(): without a selected system both are false. realizarAccion
// tests only the classic road, so there a missing system counts as runtime.
bool sistemaDataCom()
{
    const TSistemaPtr s = TVentanaPrincipal::seleccionActual().SistemaSel;
    return s && !s->getConexionVieja();
}

// The open and closed root icons of the tree rows: a small triangle pointing down or right.
QImage iconoRaiz(bool abierto)
{
    QImage img(11, 11, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels; without this fill the area around the triangle would
    // show whatever was in memory.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x60, 0x60, 0x60));
    const QPointF abajo[3] = {{1, 3}, {10, 3}, {5.5, 9}};
    const QPointF derecha[3] = {{3, 1}, {3, 10}, {9, 5.5}};
    p.drawPolygon(abierto ? abajo : derecha, 3);
    return img;
}

// After the treatment id come the diagnosis type, the trace type for the log and the engine call.
// A diagnosis type of -1 leaves the window's current one as it is. Ids not listed here get the
// default of tratamiento().
const TFrame_TipoAccion::TTratamiento kTratamientos[] = {
    {4, 0, 2, TFrame_TipoAccion::TLlamadaMotor::Diagnosis},
    {6, -1, 5, TFrame_TipoAccion::TLlamadaMotor::MedidasDinamicas},
    {7, -1, 6, TFrame_TipoAccion::TLlamadaMotor::MedidasDinamicas},
    {9, -1, 3, TFrame_TipoAccion::TLlamadaMotor::DatosECU},
    {10, -1, 4, TFrame_TipoAccion::TLlamadaMotor::DatosECUGrupo},
    {11, -1, 8, TFrame_TipoAccion::TLlamadaMotor::SystemDisplay},
};

// Clears a flag on every way out.
struct TBandera {
    // The guard keeps a reference, so the flag has to outlive it. The destructor also runs when an
    // exception leaves the block.
    explicit TBandera(bool& b) : b_(b) { b_ = true; }
    ~TBandera() { b_ = false; }
    bool& b_;
};

} // namespace

// Searches the table and turns an unknown id into the general case instead of an error: id 5 gives
// diagnosis type 1, trace type 7 and the ExtraTest call.
TFrame_TipoAccion::TTratamiento TFrame_TipoAccion::tratamiento(int32_t idTratamiento)
{
    for (const TTratamiento& t : kTratamientos)
        if (t.idTratamiento == idTratamiento)
            return t;
    return {idTratamiento, 1, 7, TLlamadaMotor::ExtraTest};
}

TFrame_TipoAccion::TFrame_TipoAccion(QWidget* owner) : TFrameBase(QLatin1String(kClase), owner)
{
    resize(kAnchoTipoAccion, kAltoTipoAccion);
    TConfiguracion* h = TConfiguracion::instancia();
    const TInforAplicacion info = h ? h->obtenerInforAplicacion() : TInforAplicacion();
    setAutoFillBackground(true);
    QPalette pal = palette();
    // A configured colour of 0 counts as not set and becomes white, so black cannot be chosen as
    // background.
    pal.setColor(QPalette::Window, TUtils::aQColor(info.color ? info.color : 0xFFFFFF));
    setPalette(pal);

    panel_ = new QWidget(this);
    panel_->setObjectName(QStringLiteral("Panel_TipoAcciones"));
    panel_->setAutoFillBackground(true);
    panel_->setPalette(pal);
    // Stays hidden until cargarTipoAcciones has filled the grid.
    panel_->setVisible(false);
    const TListaFunciones lista =
        crearListaFunciones(panel_, "NxHeaderPanel_TipoAccion", "ListGridSimple_TipoAccion", 27, info);
    cabecera_ = lista.cabecera;
    grid_ = lista.grid;
    grid_->setLineasArbol(false);
    grid_->setShowIconRoot(true);
    const QImage abierto = iconoRaiz(true);
    const QImage cerrado = iconoRaiz(false);
    grid_->setIconRootOpen(&abierto);
    grid_->setIconRootClose(&cerrado);
    grid_->setOpenRootSimpleClick(true);
    for (int i = 0; i < 2; ++i)
        grid_->anadirEstiloPadre(std::make_shared<TParentStyle>(grid_->FontColor(), info.color, info.color, true, true));
    grid_->OnClick = [this](TDiagnosisCustomGrid*) { ListGridSimple_TipoAccionClick(); };
    grid_->OnDblClick = [this](TDiagnosisCustomGrid*) { ListGridSimple_TipoAccionDblClick(); };
    // The size was set before the panel, header and grid existed, so they get their first geometry
    // here; later changes come through resizeEvent.
    colocar();
}

TFrame_TipoAccion::~TFrame_TipoAccion() = default;

// Walks up the parents on each call until it meets the form. The result is null for a frame that
// does not sit under one, so callers test it before use.
TVentanaPrincipal* TFrame_TipoAccion::ventana() const
{
    for (QObject* o = parent(); o; o = o->parent())
        if (auto* f = dynamic_cast<TAXKorvex_Truck*>(o))
            return TVentanaPrincipal::de(f);
    return nullptr;
}

// The grid takes its rectangle from the header, which therefore has to be sized first. At 784 by
// 424 the header lies at 5,5 and measures 774 by 414; below 10 pixels the size stops at 0 instead
// of going negative.
void TFrame_TipoAccion::colocar()
{
    panel_->setGeometry(0, 0, width(), height());
    cabecera_->setGeometry(kMargenCabecera, kMargenCabecera, std::max(0, width() - 2 * kMargenCabecera),
                           std::max(0, height() - 2 * kMargenCabecera));
    grid_->setGeometry(cabecera_->AdjustClientRect());
}

void TFrame_TipoAccion::resizeEvent(QResizeEvent* e)
{
    TFrameBase::resizeEvent(e);
    colocar();
}

// The flag is reset together with the lists because it says that the last graph in
// graficasResumen_ belongs to the current step.
void TFrame_TipoAccion::vaciarResumenes()
{
    graficasResumen_.clear();
    pasosResumen_.clear();
    pasoGraficable_ = false;
}

// --- Screen protocol.

int32_t TFrame_TipoAccion::cargarFrame()
{
    // Leaves the screen empty and hidden; the rows come later from cargarTipoAcciones. The kept
    // tree is not touched.
    vaciarResumenes();
    seleccionAccion_.clear();
    panel_->setVisible(false);
    grid_->borrarObjetos();
    return 1;
}

// Builds one row for each child of the root whose value is a TTipoAccion. The row carries its
// node, which nodoSeleccionado reads back later. A null tree gives an empty but visible list.
// Returns 1, or -1 when a standard exception is thrown, in which case rows already added stay.
int32_t TFrame_TipoAccion::cargarTipoAcciones(const TArbolPtr& arbolAcciones)
{
    TVentanaPrincipal* v = ventana();
    try {
        if (v)
            v->setError6Ampliado(false);
        // The frame keeps the tree it is handed; the previous one goes with this reference.
        arbolAcciones_ = arbolAcciones;
        grid_->borrarObjetos();
        int32_t fila21 = -1;
        const TNodoPtr raiz = arbolAcciones ? arbolAcciones->getRoot() : nullptr;
        for (int32_t i = 0; raiz && i < raiz->countChild(); ++i) {
            const TNodoPtr nodo = raiz->getChild(i);
            const auto grupo = nodo ? nodo->getValue<TTipoAccion>() : nullptr;
            if (!grupo)
                continue;
            auto fila = std::make_shared<TObjetoGridSimple>(grupo->getId(), grupo->getNombre());
            fila->addValor(grupo->getNombre());
            fila->setObjeto(nodo);
            grid_->anadirObjeto(fila, true, -1);
            // The row number is taken from the grid and not from i, since skipped children make
            // the two differ: if child 0 has no group, child 1 becomes row 0. It stays -1 when the
            // group is absent.
            if (grupo->getId() == kGrupoDiagnosisDirecta)
                fila21 = grid_->countObjetos() - 1;
        }
        grid_->updateObjetos();
        panel_->setVisible(true);
        if (const IFormularioPrincipalPtr f = formularioPrincipal(); f && v && f->panelEsperaConexionVisible())
            v->habilitarPanelesTrabajo();
        // isVisibleTo asks whether the grid would show once its window does, so focus can be set
        // even before the window itself is visible.
        if (grid_->isVisibleTo(window()) && grid_->focusPolicy() != Qt::NoFocus)
            grid_->setFocus();
        if (sistemaClasico()) {
            const comunicacion::TFComunicacionPtr c = comunicacion::fComunicacionClasica();
            // On the classic road a pending direct diagnosis picks its group and continues without
            // a click. This happens inside the try block, so an exception from starting the
            // function also ends in -1.
            if (c && c->hayDiagnosisDirecta() && fila21 >= 0) {
                grid_->SelectItem(fila21);
                siguiente();
            }
        }
        return 1;
    } catch (const std::exception&) {
        return -1;
    }
}

// The index is checked against the row count before use. No current row, an empty row or an object
// that is not a node all give null, which callers read as nothing chosen.
TNodoPtr TFrame_TipoAccion::nodoSeleccionado() const
{
    const int32_t i = grid_->ItemIndex();
    if (i < 0 || i >= grid_->countObjetos())
        return nullptr;
    const TObjetoGridSimplePtr fila = grid_->getObjeto(i);
    return fila ? std::dynamic_pointer_cast<TNodo>(fila->getObjeto()) : nullptr;
}

namespace {

// False for a missing node and for a value of another type, so siguiente treats a single child of
// that kind as a further level to open.
bool tipoFinal(const TNodoPtr& nodo)
{
    const auto tipo = nodo ? std::dynamic_pointer_cast<TTipoAccion>(nodo->getValue()) : nullptr;
    return tipo && tipo->getFinal();
}

} // namespace

// The children of the chosen node decide. Two or more, or a single one that is not final, open a
// page for the node; a single final type starts a function. Of that type only the first function
// is taken: a group whose one final type holds three functions starts the first.
void TFrame_TipoAccion::siguiente()
{
    const TNodoPtr nodo = nodoSeleccionado();
    if (!nodo)
        return;
    const int32_t hijos = nodo->countChild();
    if (hijos >= 2 || (hijos == 1 && !tipoFinal(nodo->getChild(0)))) {
        if (TVentanaPrincipal* v = ventana())
            v->cargarAgrupacionAccion(nodo);
        return;
    }
    // A group without a function type, or a type without a function, starts nothing.
    const TNodoPtr tipo = hijos == 1 ? nodo->getChild(0) : nullptr;
    if (!tipo || tipo->countChild() == 0)
        return;
    const TNodoPtr funcion = tipo->getChild(0);
    const auto accion = funcion ? std::dynamic_pointer_cast<TAccion>(funcion->getValue()) : nullptr;
    const auto grupo = std::dynamic_pointer_cast<TTipoAccion>(nodo->getValue());
    // The running function is shown under the name of the group, not under its own.
    if (accion)
        realizarAccion(grupo ? grupo->getNombre() : QString(), accion);
}

// The guard matters on the runtime road, where realizarAccionDataCom lets pending events run and a
// second click could arrive in the middle of a start. Such a call is dropped before it clears the
// summaries or changes the text. With a null action the text and lists are still reset, but
// nothing starts.
void TFrame_TipoAccion::realizarAccion(const QString& textoAccion, const TAccionPtr& accion)
{
    if (iniciando_)
        return;
    vaciarResumenes();
    seleccionAccion_ = textoAccion.toUpper();
    if (!accion)
        return;
    if (sistemaClasico())
        realizarAccionClasica(accion);
    else
        realizarAccionDataCom(accion);
}

// The road comes from the caller here, not from the selected system as in realizarAccion.
void TFrame_TipoAccion::terminarAccion(bool conexionVieja)
{
    // The classic road cancels the running action, whose end brings the groups screen back; the runtime
    // road resets the screens at once.
    if (conexionVieja) {
        if (const comunicacion::TFComunicacionPtr c = comunicacion::fComunicacionClasica())
            c->cancelar();
        return;
    }
    if (const IFormularioPrincipalPtr f = formularioPrincipal())
        f->reseteoFinalAccion();
}

// The wait begins before it is known whether anything will be sent. Each branch that returns early
// therefore has to end it; only the last path leaves it running for the answer. A new early return
// must do the same.
void TFrame_TipoAccion::realizarAccionClasica(const TAccionPtr& accion)
{
    TVentanaPrincipal* v = ventana();
    const comunicacion::TGestionEsperaPtr espera = comunicacion::esperaComunicacion();
    // A wait still open from before is closed first, so the new one starts with its own time limit
    // and text.
    if (espera) {
        espera->terminarEspera();
        espera->comenzarEspera(kTicksEsperaAccion, 1, kErrorEsperaAccion, false,
                               mensajeTipoAccion(QStringLiteral("Mensaje_Espera")));
    }
    if (accion->getEsPeticionASeleccion()) {
        // Nothing is sent: the wait just started ends here, as nothing will answer it.
        if (espera)
            espera->terminarEspera();
        if (const IFormularioPrincipalPtr f = formularioPrincipal())
            f->reseteoFinalAccion();
        return;
    }
    const comunicacion::TFComunicacionPtr c = comunicacion::fComunicacionClasica();
    if (c)
        c->setAccion(accion);
    if (v)
        v->setCopyRXP(false);
    // The first start with this code sends nothing: it sets the copy flag and opens the
    // special-parameters screen. While the flag stays set, another start with the same code passes
    // this test and reaches realizarAccion on the facade.
    if (accion->getCodigo() == kCodigoParametrosECU && v && !v->getCopyECU()) {
        if (espera)
            espera->terminarEspera();
        v->setCopyECU(true);
        v->cargarConsultarValoresEspecialParametros(2);
        return;
    }
    if (c)
        c->realizarAccion(accion->getCodigo());
}

// The flag covers the whole start, the event processing and the engine call included. The action
// is stored before the engine call because mostrarStore and mostrarTimeProfile read it back from
// fComunicacion().
void TFrame_TipoAccion::realizarAccionDataCom(const TAccionPtr& accion)
{
    TBandera enCurso(iniciando_);
    TVentanaPrincipal* v = ventana();
    const IFormularioPrincipalPtr f = formularioPrincipal();
    // Ends the communication wait before the form shows its own, so that the two do not overlap.
    if (const comunicacion::TGestionEsperaPtr espera = comunicacion::esperaComunicacion())
        espera->terminarEspera();
    if (const TFComunicacionPtr c = fComunicacion())
        c->setAccion(accion);
    if (v)
        v->setCodigoPasoActual(0);
    if (f)
        f->mostrarEspera(mensajeTipoAccion(QStringLiteral("Mensaje_Espera")), true);
    // The wait panel is painted before the engine call.
    QCoreApplication::processEvents();

    // For example, treatment 6 keeps the window's diagnosis type, is traced as type 5 and calls
    // realizarMedidasDinamicas, while treatment 4 sets type 0 and calls realizarDiagnosis.
    const TTratamiento t = tratamiento(accion->getIdTratamiento());
    if (v && t.tipoDiagnosis >= 0)
        v->setTipoDiagnosis(t.tipoDiagnosis);
    if (const TGestionLogPtr log = gestionLog()) {
        TGestionSeleccion* s = gestionSeleccion();
        // These three calls are logged under the text shown on screen, already upper-cased; the
        // others under the action's own name.
        const bool porRuta = t.llamada == TLlamadaMotor::DatosECU || t.llamada == TLlamadaMotor::DatosECUGrupo ||
                             t.llamada == TLlamadaMotor::SystemDisplay;
        log->escribirAccion(t.tipoTraza, accion->getId(), porRuta ? seleccionAccion_ : accion->getNombre(),
                            s ? s->obtenerNombreAccionEsp(accion->getId()) : QString(), accion->getIdSistemaAccion(),
                            accion->getCodigo());
    }
    // Without a connection form or window the engine calls below get null callbacks instead of
    // being skipped.
    const IFormularioConexionPtr c = formularioConexion();
    IMotorVentana& motor = motorVentana();
    switch (t.llamada) {
    case TLlamadaMotor::Diagnosis:
        motor.realizarDiagnosis(accion->getId(), accion->getCodigo(), c ? c->diagnosisFrame() : nullptr,
                                c ? c->iExtraTest() : nullptr);
        break;
    case TLlamadaMotor::MedidasDinamicas:
        motor.realizarMedidasDinamicas(accion->getId(), c ? c->iMedidas() : nullptr);
        break;
    case TLlamadaMotor::DatosECU:
    case TLlamadaMotor::DatosECUGrupo:
        motor.realizarDatosECU(accion->getId(), v ? v->consultarValoresCV() : nullptr,
                               t.llamada == TLlamadaMotor::DatosECUGrupo);
        break;
    case TLlamadaMotor::SystemDisplay:
        motor.realizarSystemDisplay(accion->getId(), v ? v->consultarValoresCV() : nullptr);
        break;
    case TLlamadaMotor::ExtraTest:
        motor.realizarAccionExtraTest(accion->getId(), accion->getCodigo(), c ? c->iExtraTest() : nullptr);
        break;
    }
    if (f) {
        f->cerrarEspera();
        f->cerrarEsperaConexion();
    }
}

// Leaves the system. The classic road opens a disconnection wait, stops the real-time values and
// only then disconnects; it returns with that wait still running. The runtime road closes its
// waits itself once the engine has been asked to disconnect.
void TFrame_TipoAccion::anterior()
{
    const IFormularioPrincipalPtr f = formularioPrincipal();
    if (sistemaClasico()) {
        if (const comunicacion::TGestionEsperaPtr espera = comunicacion::esperaComunicacion()) {
            espera->terminarEspera();
            espera->comenzarEspera(kTicksEsperaDesconexion, 1, kErrorEsperaDesconexion, false,
                                   mensajeTipoAccion(QStringLiteral("Mensaje_EsperaDesconexion")));
        }
        if (const comunicacion::TFComunicacionPtr c = comunicacion::fComunicacionClasica()) {
            c->pararValoresTpoReal();
            c->desconectar();
        }
        return;
    }
    IMotorVentana& motor = motorVentana();
    // While the engine reports threads at work, Back does nothing: no message is shown and the
    // screen stays.
    if (motor.hilosEnProceso())
        return;
    if (const TGestionLogPtr log = gestionLog())
        log->escribirThread(2, QStringLiteral("Desconexión"), QStringLiteral("Terminación de la Conexión: 0"));
    // The frame belongs to the form: the reference shares no ownership.
    motor.desconectarSistema(IAcciones_DATA_COMPtr(std::shared_ptr<void>(), static_cast<IAcciones_DATA_COM*>(this)),
                             true, true);
    if (TConfiguracion* h = TConfiguracion::instancia(); h && h->getFicheroRTComKorvex())
        motor.sendCommandSnapshot(2);
    if (f) {
        f->cerrarEspera();
        f->cerrarEsperaConexion();
    }
}

QString TFrame_TipoAccion::getSeleccionAccion() const
{
    // Before a function is chosen (a question or menu of the connection) the head line names the trade
    // name alone, without a dangling " - ".
    TAdaptadorActiveX* a = adaptadorActiveXHost();
    const QString denominacion = a ? a->getNombreDenComercialSel() : QString();
    if (seleccionAccion_.isEmpty())
        return denominacion;
    // A function under "LIVE VALUES" on a system named "ABC" reads "LIVE VALUES - ABC".
    return seleccionAccion_ + QStringLiteral(" - ") + denominacion;
}

// Tells beforehand what siguiente would do: -2 no row chosen, -1 a deeper page opens, 1 otherwise.
// The value 1 also covers a group without children, for which siguiente starts nothing. The test
// is the same as in siguiente, and the two have to change together.
int32_t TFrame_TipoAccion::AgrupacionSelIsFinal() const
{
    const TNodoPtr nodo = nodoSeleccionado();
    if (!nodo)
        return -2;
    const int32_t hijos = nodo->countChild();
    if (hijos >= 2 || (hijos == 1 && !tipoFinal(nodo->getChild(0))))
        return -1;
    return 1;
}

// The row id is the group id set in cargarTipoAcciones; -1 means no current row.
int32_t TFrame_TipoAccion::getAgrupacion() const
{
    const int32_t i = grid_->ItemIndex();
    const TObjetoGridSimplePtr fila = i >= 0 && i < grid_->countObjetos() ? grid_->getObjeto(i) : nullptr;
    return fila ? fila->getId() : -1;
}

// A direct-diagnosis scan on the runtime road offers Store without a chosen row. Otherwise the
// classic road decides by the group alone, while the runtime road also needs a stored action that
// fits the group: in kGrupoDatosECU treatment 9 gives true and treatment 6 false.
bool TFrame_TipoAccion::mostrarStore()
{
    if (sistemaDataCom() && motorVentana().getDiagDirectaSystemScan())
        return true;
    if (!nodoSeleccionado())
        return false;
    const int32_t grupo = getAgrupacion();
    if (sistemaClasico())
        return grupo == kGrupoDatosECU || grupo == kGrupoDiagnosisDirecta || grupo == kGrupoValores;
    const TFComunicacionPtr c = fComunicacion();
    const TAccionPtr accion = c ? c->getAccion() : nullptr;
    if (!accion)
        return false;
    const int32_t t = accion->getIdTratamiento();
    TVentanaPrincipal* v = ventana();
    if (grupo == kGrupoDatosECU)
        return t == 9 || t == 10;
    // Here the fault screen must be the one shown, and the action must not be the kCodigoBorrado
    // one.
    if (grupo == kGrupoDiagnosisDirecta)
        return v && v->frame_Actual == DIAGNOSIS && accion->getCodigo() != kCodigoBorrado;
    if (grupo == kGrupoValores)
        return t == 6 || t == 7;
    return false;
}

// Compares the stored action and not the group row, so the answer also holds for a function
// started from another page.
bool TFrame_TipoAccion::mostrarTimeProfile()
{
    const TFComunicacionPtr c = fComunicacion();
    const TAccionPtr accion = c ? c->getAccion() : nullptr;
    return accion && accion->getId() == kAccionTimeProfile;
}

// A row without a node leaves Continue as it was, since siguiente could do nothing with it.
void TFrame_TipoAccion::ListGridSimple_TipoAccionClick()
{
    if (nodoSeleccionado())
        if (TVentanaPrincipal* v = ventana())
            v->setComponenteHabilitado(QStringLiteral("RoundButton_Continue"), true);
}

// Goes through the window's Continue button instead of calling siguiente, so a disabled button
// blocks the double click as well.
void TFrame_TipoAccion::ListGridSimple_TipoAccionDblClick()
{
    TVentanaPrincipal* v = ventana();
    if (v && v->componenteHabilitado(QStringLiteral("RoundButton_Continue")))
        v->RoundButton_ContinueClick();
}

// --- IAcciones_DATA_COM.

void TFrame_TipoAccion::mostrarArbolAcciones(const TArbolPtr& arbolAcciones)
{
    // During a direct-diagnosis scan the tree is dropped and the screen in place stays; the waits
    // are not closed here either.
    if (sistemaDataCom() && motorVentana().getDiagDirectaSystemScan())
        return;
    const IFormularioPrincipalPtr f = formularioPrincipal();
    TVentanaPrincipal* v = ventana();
    if (f) {
        f->habilitarBotonSwitch();
        f->cargarTipoAccion();
    }
    if (v) {
        TAdaptadorActiveX* a = adaptadorActiveXHost();
        v->setHeadLine(a ? a->getNombreDenComercialSel() : QString());
    }
    TGestionDatosSeleccionDATA_COM* g = gestionDatosSeleccionDATA_COM();
    // Without the selection data the tree is shown as the engine delivered it, not regrouped.
    cargarTipoAcciones(g ? g->obtenerAgrupaciones(arbolAcciones) : arbolAcciones);
    // The connection wait closes after the load on purpose: cargarTipoAcciones calls
    // habilitarPanelesTrabajo only while that wait is visible.
    if (f) {
        f->cerrarEspera();
        if (f->panelEsperaConexionVisible())
            f->cerrarEsperaConexion();
    }
}

// The second half of Back on the runtime road: anterior hands this frame to the engine as its
// IAcciones_DATA_COM, and the screens are reset here and not in anterior.
void TFrame_TipoAccion::desconectarSistema_DATA_COM()
{
    if (const IFormularioPrincipalPtr f = formularioPrincipal()) {
        f->cerrarFrameMostradoComunicacion(true);
        f->resetearDesconexion();
    }
}

void TFrame_TipoAccion::realizarAccion_DATA_COM(const TAccionPtr& accion, int32_t codigoAccion)
{
    if (codigoAccion == kCodigoBorrado)
        seleccionAccion_ = mensajeTipoAccion(QStringLiteral("Cabecera_BorradoErrores"));
    // The member is passed by reference to a method that assigns to it. This works because
    // realizarAccion reads the text before anything changes it; clearing seleccionAccion_ earlier
    // in there would lose the text. For other codes the text of the previous function is kept.
    realizarAccion(seleccionAccion_, accion);
}

void TFrame_TipoAccion::mostrarDisplay(int32_t tipoVisualizacion, const QByteArray& textos)
{
    if (TVentanaPrincipal* v = ventana())
        v->mostrarMenuDisplay(tipoVisualizacion, textos);
    // The wait shown since the connection ends with the display's first output, whoever showed it: the
    // communication wait closes the window's wait panel.
    if (const comunicacion::TGestionEsperaPtr espera = comunicacion::esperaComunicacion())
        espera->terminarEspera();
    else
        gestionEspera().terminarEspera();
}

bool TFrame_TipoAccion::finalizarFuncionEspecial()
{
    return ofrecerGraficas(true);
}

bool TFrame_TipoAccion::mostarGraficasResume()
{
    return ofrecerGraficas(false);
}

// The result has opposite senses for the two callers. With no graphs, or when the offer is
// declined, finalizarFuncionEspecial returns true and mostarGraficasResume false; once graphs are
// shown it is the other way round. In each case the summaries are gone afterwards, so the offer is
// made once.
bool TFrame_TipoAccion::ofrecerGraficas(bool especial)
{
    bool mostradas = false;
    if (!graficasResumen_.empty()) {
        const IFormularioPrincipalPtr f = formularioPrincipal();
        // Acceptance implies that f is not null, which the calls on f further down rely on.
        const bool aceptado =
            f && f->mostrarMensajeInformativo(mensajeTipoAccion(QStringLiteral("Etiqueta_AtencionMAY")),
                                              mensajeTipoAccion(QStringLiteral("Mensaje_VerGraficas")),
                                              mensajeTipoAccion(QStringLiteral("Estado_Bloqueo1")),
                                              mensajeTipoAccion(QStringLiteral("Estado_Bloqueo2")));
        if (aceptado) {
            // The graphs and steps are put into new lists because the members are emptied at the
            // end; the elements themselves are shared, not duplicated.
            auto graficas = std::make_shared<TLista>();
            for (const TGraficaResumenPtr& g : graficasResumen_)
                graficas->setElemento(g);
            auto pasos = std::make_shared<TLista>();
            for (const TPasoResumenPtr& p : pasosResumen_)
                pasos->setElemento(p);
            if (TVentanaPrincipal* v = ventana())
                v->cargarGraficas(graficas, pasos, especial);
            if (especial) {
                f->cerrarEspera();
                f->cerrarEsperaConexion();
            }
            mostradas = true;
        }
    }
    // The graph screen holds what it was handed; the rest goes with the lists.
    vaciarResumenes();
    return especial ? !mostradas : mostradas;
}

// --- Step summaries.

void TFrame_TipoAccion::setPasoGraficable(bool nuevo, const TPasoPtr& paso)
{
    // A step without a graph only lowers the flag. Graphs of earlier steps stay in the list for
    // the final offer, but no longer receive values.
    pasoGraficable_ = nuevo;
    if (!nuevo)
        return;
    auto grafica = std::make_shared<TGraficaResumen>();
    const TListaPtr medidas = paso ? paso->getMedidasPaso() : nullptr;
    for (int32_t i = 0; medidas && i < medidas->numElementos(); ++i) {
        const auto m = std::dynamic_pointer_cast<TMedidaDataCom>(medidas->getElemento(i));
        // Measurements with another representation are left out; the graph is added to the list
        // even if none remain.
        if (m && (m->getIdRepresentacion() == 4 || m->getIdRepresentacion() == 5))
            grafica->medidas().push_back(std::make_shared<TMedidaGrafica>(m));
    }
    // The first measurement kept decides for the whole graph: representations 3, 4, 5 drop the 3
    // and give a line graph, while 5, 4 gives bars, as does an empty graph.
    const bool lineal = !grafica->medidas().empty() && grafica->medidas().front()->idRepresentacion() == 4;
    grafica->setTipoGrafica(lineal ? TTipoGraficaMedida::tgmGRAFICALINEAL : TTipoGraficaMedida::tgmGRAFICABARRAS);
    grafica->setTitulo(paso ? paso->getTituloGrafica() : QString());
    graficasResumen_.push_back(grafica);
}

// Only the newest graph takes values, and only while the current step owns it; otherwise a step
// without a graph would write into the one before.
void TFrame_TipoAccion::obtenerValoresGrafica()
{
    if (pasoGraficable_ && !graficasResumen_.empty())
        graficasResumen_.back()->obtenerValoresMedidas();
}

void TFrame_TipoAccion::obtenerValoresDiagnosisInforme()
{
    TVentanaPrincipal* v = ventana();
    if (!v)
        return;
    switch (v->frame_Actual) {
    case CONSULTARVALORES:
    case INTERACCION: {
        auto paso = std::make_shared<TPasoResumen>();
        // The summary shares the graph object with graficasResumen_, so values that
        // obtenerValoresGrafica adds later appear in both.
        if (pasoGraficable_ && !graficasResumen_.empty())
            paso->setGrafica(graficasResumen_.back());
        if (auto* p = v->frameComo<IFramePasoResumen>(v->frame_Actual == INTERACCION ? fInteraccion
                                                                                     : fConsultarValores))
            p->obtenerValoresPaso(paso);
        pasosResumen_.push_back(paso);
        break;
    }
    case MENUSELECCION: {
        auto paso = std::make_shared<TPasoResumen>();
        if (auto* p = v->frameComo<IFramePasoResumen>(fMenuSeleccion))
            p->obtenerValoresPaso(paso);
        // A menu that left no text adds no summary, unlike the value and actuator screens, which
        // add one each time.
        if (!paso->getText().isEmpty())
            pasosResumen_.push_back(paso);
        break;
    }
    default: break;
    }
}

// --- Registration.

void registrarFrame_TipoAccion()
{
    // The check makes repeated calls harmless, so this can run from the initialiser below as well
    // as by an explicit call.
    if (!TRegistroFrames::registrada(QLatin1String(TFrame_TipoAccion::kClase)))
        TRegistroFrames::registrar(QLatin1String(TFrame_TipoAccion::kClase),
                                   [](QWidget* owner) -> TFrameBase* { return new TFrame_TipoAccion(owner); });
}

namespace {
// Runs during static initialisation, when the application object may not exist yet; no frame is
// created until the registered function is called.
const bool kRegistradoTipoAccion = [] {
    registrarFrame_TipoAccion();
    return true;
}();
} // namespace

} // namespace korvex
