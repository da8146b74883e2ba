/*
 * Lists the stored history of vehicles and resumes work with the one chosen. Entries come in two
 * kinds: those with a VIN show the texts stored with them, the others take their texts from the
 * catalogue through their ids. A row click prepares the selection, fills the member flags and
 * settles the Continue button; siguiente then follows those flags to an OBD2 connection, the
 * opened model, a vehicle system scan or the VSS information. One question panel serves two
 * questions, and tipoMensaje_ remembers which one is being answered. Deleting ends in a fresh load
 * of the history.
 */
#include "screens/selection/history/Frame_UltimosVehiculos.h"

#include "screens/selection/history/ApoyoNafta.h"
#include "mainwindow/form/ApoyoPantallas.h"

#include "mainwindow/flow/FlujoPantallas.h"
#include "mainwindow/form/RegistroFrames.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/services/FormularioPrincipal.h"
#include "techinfo/services/InfoTecnicaSeleccion.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "catalogue/selection/Unit_Historial.h"
#include "catalogue/selection/Unit_HistorialDAO.h"
#include "catalogue/vin/Gestion_VINDecoder.h"
#include "communication/wait/GestionEspera.h"
#include "controls/grids/Unit_AdvListGrid.h"
#include "controls/panels/HeaderPanel.h"
#include "foundation/types/DenominacionComercial.h"
#include "foundation/types/Sistema.h"
#include "foundation/types/TipoSistema.h"
#include "foundation/types/TipoVehiculo.h"
#include "foundation/types/VIN.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "host/adapter/AdaptadorActiveX.h"
#include "platform/forms/FormasVcl.h"

#include <QCoreApplication>
#include <QLabel>
#include <QResizeEvent>

namespace korvex {


namespace {

// Starting size only; FrameResize places the children from the actual size.
constexpr int kAnchoDisenoUltimos = 782;
constexpr int kAltoDisenoUltimos = 422;

// Lets pending events run in the middle of the caller's work, so handlers of this frame may be
// entered from here.
void procesarMensajesUltimos()
{
    QCoreApplication::processEvents();
}

} // namespace

// The children belong to their Qt parents and are not deleted by hand. FrameResize comes last
// because it uses the header, the line, the grid and the question panel.
TFrame_UltimosVehiculos::TFrame_UltimosVehiculos(QWidget* owner) : TFrameBase(QLatin1String(kClase), owner)
{
    resize(kAnchoDisenoUltimos, kAltoDisenoUltimos);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    cabecera_ = new THeaderPanel(this);
    cabecera_->setObjectName(QStringLiteral("NxHeaderPanel_UltimosVehiculos"));
    nafta::configurarCabecera(*cabecera_);
    linea_ = new QWidget(cabecera_);
    linea_->setObjectName(QStringLiteral("Shape1"));
    linea_->setAutoFillBackground(true);
    // 150 is the width of the vehicle-type column and true adds the VIN column, so cargarHistorial
    // must give every row five texts.
    grid_ = nafta::crearGridLista(this, *cabecera_, "AdvListGrid_UltimosVehiculos", 150, true,
                                  [this] { AdvListGrid_UltimosVehiculosClick(); },
                                  [this] { AdvListGrid_UltimosVehiculosClickCheck(); });

    // The same two handlers answer both questions of this screen and tell them apart by
    // tipoMensaje_.
    panelMensaje_ = pantallas::crearPanelMensaje(this, [this] { RoundButton_AceptarClick(); }, [this] { RoundButton_CancelarClick(); });
    FrameResize();
}

// --- Loading.

int32_t TFrame_UltimosVehiculos::cargarFrame()
{
    // Gives 1 on success and -1 when anything threw; on both paths updates are turned on again and
    // the wait notice is closed.
    const IFormularioPrincipalPtr f = formularioPrincipal();
    try {
        grid_->setVisible(false);
        if (f)
            f->mostrarEspera(nafta::mensaje(QStringLiteral("Mensaje_Espera")), false);
        // Must come before updates are switched off, so that the wait notice and the hidden grid
        // can still be painted.
        procesarMensajesUltimos();
        idDenComercial_ = -1;
        setUpdatesEnabled(false);
        // A confirmation of a different VIN does not outlive a reload of the screen.
        diferenteVIN_ = false;
        panelMensaje_->setVisible(false);
        // cargarHistorial only appends rows, so the grid has to be emptied before it is called.
        grid_->borrarObjetos();
        nafta::habilitar(this, "RoundButton_Continue", false);
        nafta::habilitar(this, "RoundButton_Eliminar", false);
        cargarHistorial();
        if (f)
            f->cerrarEspera();
        grid_->setVisible(true);
        grid_->setFocus(Qt::OtherFocusReason);
        // These names have to match the object names crearPanelMensaje gives its buttons.
        panelMensaje_->findChild<QWidget*>(QStringLiteral("RoundButton_Cancelar"))->setProperty("FunctionCaption", "F3");
        panelMensaje_->findChild<QWidget*>(QStringLiteral("RoundButton_Aceptar"))->setProperty("FunctionCaption", "F4");
        setUpdatesEnabled(true);
        return 1;
    } catch (...) {
        setUpdatesEnabled(true);
        if (f)
            f->cerrarEspera();
        return -1;
    }
}

void TFrame_UltimosVehiculos::resetearFrame()
{
    grid_->borrarObjetos();
}

void TFrame_UltimosVehiculos::cargarHistorial()
{
    // Appends one row for each usable entry and evaluates the first one. The caller empties the
    // grid and disables the buttons beforehand; with no entries, or without a selection manager,
    // both stay that way.
    TGestionSeleccion* s = gestionSeleccion();
    const TListaPtr entradas = s ? s->obtenerHistorial(kNumeroRegistros) : nullptr;
    const int32_t n = entradas ? entradas->numElementos() : 0;
    for (int32_t i = 0; i < n; ++i) {
        const auto h = entradas->getElemento<THistorial>(i);
        if (!h)
            continue;
        auto fila = std::make_shared<TAdvObjetoGrid>(i, QStringLiteral("0"), true);
        // The VIN decides where the texts come from. Without one the catalogue has to know the
        // vehicle; with one the row is listed whatever the catalogue holds.
        if (h->getVIN().isEmpty()) {
            const std::optional<nafta::TTextosVehiculo> t =
                nafta::textosVehiculo(h->getIdTipoVehiculo(), h->getIdMarca(), h->getIdModelo(), h->getIdDenComercial());
            // A vehicle whose type, make or model left the catalogue is not listed (its entry stays).
            if (!t)
                continue;
            fila->addValor(t->tipoVehiculo);
            fila->addValor(t->marca);
            fila->addValor(t->familia);
            fila->addValor(t->modelo);
            fila->addValor(nafta::guion());
        } else {
            // Replaces a missing stored text by the dash: an entry with a VIN and an empty make
            // shows "-" in that column. The model family is not looked up for these entries, so
            // its column gets the dash directly.
            auto oGuion = [](const QString& v) { return v.isEmpty() ? nafta::guion() : v; };
            fila->addValor(oGuion(h->getTipoVehiculoVIN()));
            fila->addValor(oGuion(h->getMarcaVIN()));
            fila->addValor(nafta::guion());
            fila->addValor(oGuion(h->getModeloVIN()));
            fila->addValor(h->getVIN());
        }
        // Slot 0 carries the history entry, which the row click and the deletion loop read back.
        fila->setObjeto(h, 0);
        grid_->anadirObjeto(fila);
    }
    grid_->updateObjetos();
    // The index has to be set first, because the click handler finds the entry through ItemIndex.
    grid_->setItemIndex(0);
    if (grid_->countObjetos() > 0)
        AdvListGrid_UltimosVehiculosClick();
}

std::shared_ptr<THistorial> TFrame_UltimosVehiculos::entradaActual() const
{
    // Null when no row is current or when slot 0 holds no history entry.
    const TAdvObjetoGridPtr fila = grid_->getObjeto(grid_->ItemIndex());
    return fila ? std::dynamic_pointer_cast<THistorial>(fila->getObjeto(0)) : nullptr;
}

// --- The current row.

void TFrame_UltimosVehiculos::AdvListGrid_UltimosVehiculosClick()
{
    // Runs for a real click, after each load that gave rows and after a cancelled question. The
    // old selection is cleared from the vehicle type first, even when no row turns out to be
    // current.
    TGestionSeleccion* s = gestionSeleccion();
    if (s)
        s->seleccionarTipoVehiculo(TTipoVehiculoPtr());
    esVolvoMack_ = false;
    const std::shared_ptr<THistorial> h = entradaActual();
    if (!h)
        return;
    // An entry with a VIN is first taken as suited to a system scan; comprobarModelo may replace
    // the model flags afterwards, but leaves tieneVSSVIN_ alone.
    if (!h->getVIN().isEmpty()) {
        tieneDenComercialesModelo_ = false;
        tieneVSSModelo_ = true;
        tieneVSSVIN_ = true;
        VINSel_ = h->getVIN();
        TGestion_VINDecoder* decoder = gestionVINDecoder();
        // The decoder supplies the selection text for the VIN; without a decoder that text is
        // empty and only the VIN itself is set.
        auto vin = std::make_shared<TVIN>(1, decoder ? decoder->obtenerSeleccion(VINSel_) : QString());
        vin->setVIN(VINSel_);
        if (s)
            s->seleccionarVIN(vin);
    } else {
        tieneDenComercialesModelo_ = false;
        tieneVSSModelo_ = false;
        tieneVSSVIN_ = false;
    }
    idModeloSel_ = h->getIdModelo();
    idDenComercial_ = h->getIdDenComercial();
    // siguiente derives the engine argument for opening the model from this list, so it must match
    // the current row.
    if (TVentanaPrincipal* v = nafta::ventana(this))
        v->flujo.listaMotorizacionesNafta = nafta::motorizacionesConDatoTecnico(idModeloSel_);
    // Entries of this make skip the model check: siguiente sends them to conectarOBD2, which
    // selects a fixed model of its own.
    if (h->getIdMarca() == kMarcaOBD2) {
        esVolvoMack_ = true;
        nafta::habilitar(this, "RoundButton_Continue", true);
    } else {
        comprobarModelo();
    }
    nafta::habilitar(this, "RoundButton_Eliminar", nafta::algunaMarcada(*grid_));
}

void TFrame_UltimosVehiculos::comprobarModelo()
{
    // Uses the first data row when no row is current, and leaves the flags and Continue as they
    // are when there is none either.
    std::shared_ptr<THistorial> h = entradaActual();
    if (!h && grid_->countObjetos() > 0)
        if (const TAdvObjetoGridPtr f = grid_->getObjeto(grid_->FixedRows()))
            h = std::dynamic_pointer_cast<THistorial>(f->getObjeto(0));
    if (!h)
        return;
    TGestionSeleccion* s = gestionSeleccion();
    // -1 means the entry has no catalogue model. If it has a VIN, that is enough for a scan, so
    // Continue is enabled and any selected trade name is dropped; without a VIN nothing changes.
    if (h->getIdModelo() == -1) {
        if (!h->getVIN().isEmpty()) {
            tieneVSSModelo_ = true;
            if (tieneVSSVIN_)
                nafta::habilitar(this, "RoundButton_Continue", true);
            if (s)
                s->seleccionarDenComercial(TDenominacionComercialPtr(), -1, true);
        }
        return;
    }
    // An empty result needs no further step here, as the helper has already disabled Continue.
    const std::optional<nafta::TTiposModelo> tipos = nafta::comprobarTiposModelo(this, h->getIdModelo());
    if (!tipos)
        return;
    // The model's own answer replaces the assumption made from the VIN. For an entry with a VIN
    // whose model offers ordinary systems but no scan, the flags become false and true, and
    // siguiente opens the model instead of scanning.
    tieneVSSModelo_ = tipos->vss;
    tieneDenComercialesModelo_ = tipos->denComerciales;
    nafta::habilitar(this, "RoundButton_Continue", tieneVSSModelo_ || tieneDenComercialesModelo_);
}

void TFrame_UltimosVehiculos::AdvListGrid_UltimosVehiculosClickCheck()
{
    nafta::habilitar(this, "RoundButton_Eliminar", nafta::algunaMarcada(*grid_));
}

// --- Continue.

void TFrame_UltimosVehiculos::siguiente()
{
    // Relies on the members set by the last row click and does not read the grid.
    TAXKorvex_Truck* form = nafta::formulario(this);
    TVentanaPrincipal* v = nafta::ventana(this);
    const IFormularioPrincipalPtr f = formularioPrincipal();
    nafta::habilitar(this, "RoundButton_Back", true);
    if (form)
        form->esUltimosVehiculos = true;
    if (v) {
        v->esFavoritos = false;
        v->flujo.esFavoritos = false;
    }
    procesarMensajesUltimos();
    if (f)
        f->mostrarEspera(nafta::mensaje(QStringLiteral("Mensaje_Espera")), true);
    // Tested first because an OBD2 entry does not go through comprobarModelo, so its other flags
    // do not describe a checked model.
    if (esVolvoMack_) {
        conectarOBD2();
    } else if (tieneDenComercialesModelo_ && !tieneVSSModelo_) {
        nafta::habilitar(this, "RoundButton_Back", true);
        if (TAdaptadorActiveX* a = adaptadorActiveXHost())
            a->seleccionarVehiculo(idModeloSel_);
        nafta::seleccionarTrailerGuardado(this, idDenComercial_);
        // The history is updated after the trade name has been selected and before the model
        // opens.
        if (TGestionSeleccion* s = gestionSeleccion())
            s->insertarSeleccionHistorialKorvex(kNumeroRegistros);
        if (form)
            form->abrirKorvex(idModeloSel_, nafta::motorizacionApertura(v), false);
    } else if (!tieneDenComercialesModelo_ && tieneVSSModelo_) {
        // With a VIN the scan starts at once; without one the connections screen comes first.
        if (tieneVSSVIN_)
            iniciarVehicleSystemScan();
        else if (TFlujoPantallas* fl = nafta::flujo(this))
            fl->cargarConexionesNafta();
    } else {
        // Reached when the model offers both kinds of system, or when neither flag is set.
        nafta::habilitar(this, "RoundButton_Back", true);
        nafta::cargarPantalla(this, "cargarInfoVSS");
    }
    if (f)
        f->cerrarEspera();
}

void TFrame_UltimosVehiculos::iniciarVehicleSystemScan()
{
    // Starts the scan for an entry with a VIN. Nothing happens without a window and its flow, and
    // the VCI must be obtained before the selection or the connection is touched.
    TFlujoPantallas* fl = nafta::flujo(this);
    TVentanaPrincipal* v = nafta::ventana(this);
    if (!fl || !v)
        return;
    // Another program's use of the VCI is told before any scan starts.
    if (!fl->tomarMutexVCI()) {
        if (const IFormularioPrincipalPtr f = formularioPrincipal()) {
            // The wait notice is closed before the message is shown; siguiente closes it again on
            // its way out.
            f->cerrarEspera();
            f->mostrarMensajeInformacion(nafta::mensaje(QStringLiteral("Mensaje_DispositivoEnUso2")), false, false);
        }
        return;
    }
    TGestionSeleccion* s = gestionSeleccion();
    if (s)
        s->seleccionarTipoVehiculo(TTipoVehiculoPtr());
    // Ends a communication wait still running before the window shows its own progress message.
    if (const comunicacion::TGestionEsperaPtr e = comunicacion::esperaComunicacion())
        e->terminarEspera();
    v->mostrarMensajeEspera(3, nafta::mensaje(QStringLiteral("Mensaje_Conectando")) + QStringLiteral(".."));
    v->actualizarBarraProgresoConexion(1);
    procesarMensajesUltimos();
    // An existing connection is dropped before the scan is started.
    v->desconectarSilencioso();
    // The selection was cleared from the vehicle type down, so its connection codes are empty here.
    const TSeleccion sel = s ? s->obtenerSeleccion() : TSeleccion();
    // Each code is followed by CR LF, the last one too, so two codes give two terminated lines and
    // a missing list gives an empty text.
    QString codigos;
    for (const QString& l : sel.paramConexion ? *sel.paramConexion : QStringList())
        codigos += l + QStringLiteral("\r\n");
    fl->iniciarVehicleSystemScan(codigos.toLatin1());
}

void TFrame_UltimosVehiculos::conectarOBD2()
{
    // Order matters here: the wait is restarted, the old connection dropped and the new one tried;
    // selection and history change only after it succeeds.
    TFlujoPantallas* fl = nafta::flujo(this);
    TVentanaPrincipal* v = nafta::ventana(this);
    const IFormularioPrincipalPtr f = formularioPrincipal();
    if (!fl || !v)
        return;
    if (const comunicacion::TGestionEsperaPtr e = comunicacion::esperaComunicacion()) {
        e->terminarEspera();
        e->comenzarEspera(5000, 1, 2, false, nafta::mensaje(QStringLiteral("Mensaje_EsperaConexion")));
    }
    v->desconectarSilencioso();
    TGestionSeleccion* s = gestionSeleccion();
    // Any result other than 0 counts as a failed connection and leaves the selection and the
    // history untouched.
    if (fl->conectarSystemOverview(s ? s->getRuta() : QString()) != 0)
        return;
    if (s) {
        // Selected from the top down, vehicle type, then make, then model, before the history
        // entry is written.
        s->seleccionarTipoVehiculo(1);
        s->seleccionarMarca(kMarcaOBD2);
        s->seleccionarModelo(kModeloOBD2);
    }
    if (f && f->systemScanOBD2())
        f->cargarSistemasOBD2();
    if (s)
        s->insertarSeleccionHistorialKorvex(kNumeroRegistros);
}

// --- Questions.

void TFrame_UltimosVehiculos::mostrarPregunta(int32_t tipo, const QString& clave)
{
    // 0 is the question about a different VIN, 1 the one about deletion. The value stays set after
    // the panel closes, since both answer handlers read it then.
    tipoMensaje_ = tipo;
    nafta::mostrarPregunta(*panelMensaje_, *cabecera_, *grid_, clave);
}

void TFrame_UltimosVehiculos::mostrarMensajeVIN()
{
    mostrarPregunta(0, QStringLiteral("Mensaje_DiferenteVIN"));
}

void TFrame_UltimosVehiculos::mostrarMensajeEliminar()
{
    mostrarPregunta(1, QStringLiteral("Mensaje_EliminarVehListado"));
    // Cancel is focused so that deleting takes a deliberate choice.
    panelMensaje_->findChild<QWidget*>(QStringLiteral("RoundButton_Cancelar"))->setFocus(Qt::OtherFocusReason);
}

void TFrame_UltimosVehiculos::cerrarPregunta()
{
    // Common end of both answers: the work panel and the list become usable again and the question
    // disappears.
    nafta::habilitar(this, "Panel_Work", true);
    panelMensaje_->setVisible(false);
    grid_->setEnabled(true);
}

void TFrame_UltimosVehiculos::RoundButton_AceptarClick()
{
    cerrarPregunta();
    // Everything but the deletion question is a yes to the different VIN: the answer is recorded
    // before siguiente runs, and nothing is deleted.
    if (tipoMensaje_ != 1) {
        diferenteVIN_ = true;
        siguiente();
        return;
    }
    const IFormularioPrincipalPtr f = formularioPrincipal();
    grid_->setVisible(false);
    if (f)
        f->mostrarEspera(nafta::mensaje(QStringLiteral("Mensaje_Espera")), false);
    setUpdatesEnabled(false);
    TGestionSeleccion* s = gestionSeleccion();
    // Object i sits in grid row FixedRows + i, so with one header row the third object is row 3.
    // Only stored entries are removed inside the loop, which keeps the row numbers valid to its
    // end.
    for (int32_t i = 0; i < grid_->countObjetos(); ++i) {
        const int32_t fila = grid_->FixedRows() + i;
        if (!grid_->GetChecked(0, fila))
            continue;
        const TAdvObjetoGridPtr o = grid_->getObjeto(fila);
        const auto h = o ? std::dynamic_pointer_cast<THistorial>(o->getObjeto(0)) : nullptr;
        if (!h)
            continue;
        // A vehicle known by its VIN is deleted by that VIN: by its ids (all -1) every VIN-only entry
        // would go.
        if (!h->getVIN().isEmpty())
            THistorialDAO::eliminarHistorialVIN(h->getVIN());
        else if (s)
            s->eliminarHistorialKorvex(h->getIdTipoVehiculo(), h->getIdMarca(), h->getIdModelo(),
                                       h->getIdFamiliaModelo(), h->getIdDenComercial());
    }
    // Needed because cargarHistorial appends; without it the deleted vehicles would still be
    // listed beside the reloaded ones.
    grid_->borrarObjetos();
    nafta::habilitar(this, "RoundButton_Continue", false);
    nafta::habilitar(this, "RoundButton_Eliminar", false);
    cargarHistorial();
    if (f)
        f->cerrarEspera();
    setUpdatesEnabled(true);
    // An emptied list stays hidden and does not take the focus.
    if (grid_->countObjetos() > 0) {
        grid_->setVisible(true);
        grid_->setFocus(Qt::OtherFocusReason);
    }
    nafta::habilitar(this, "RoundButton_Back", true);
}

void TFrame_UltimosVehiculos::RoundButton_CancelarClick()
{
    cerrarPregunta();
    // Refusing withdraws any earlier confirmation, and the click handler then works out the
    // selection and Continue anew for the current row.
    diferenteVIN_ = false;
    AdvListGrid_UltimosVehiculosClick();
    // After the deletion question the Delete button is set from the ticks here too, as the click
    // handler returns before doing so when no row is current.
    if (tipoMensaje_ == 1) {
        nafta::habilitar(this, "RoundButton_Eliminar", nafta::algunaMarcada(*grid_));
        nafta::habilitar(this, "RoundButton_Back", true);
    }
}

// --- Layout.

void TFrame_UltimosVehiculos::resizeEvent(QResizeEvent* e)
{
    TFrameBase::resizeEvent(e);
    FrameResize();
}

void TFrame_UltimosVehiculos::FrameResize()
{
    nafta::colocarLista(*cabecera_, *linea_, *grid_);
    // Centres the question in the frame: a panel 400 wide in a frame of 782 starts at 191.
    panelMensaje_->move((width() - panelMensaje_->width()) / 2, (height() - panelMensaje_->height()) / 2);
}

// --- Registration.

void registrarFrame_UltimosVehiculos()
{
    // The check lets this be called repeatedly while the class name is registered once.
    if (!TRegistroFrames::registrada(QLatin1String(TFrame_UltimosVehiculos::kClase)))
        TRegistroFrames::registrar(QLatin1String(TFrame_UltimosVehiculos::kClase),
                                   [](QWidget* owner) -> TFrameBase* { return new TFrame_UltimosVehiculos(owner); });
}

namespace {
// Evaluated during static initialisation, which registers the factory before the screen is first
// asked for by name.
const bool kRegistradoUltimos = [] {
    registrarFrame_UltimosVehiculos();
    return true;
}();
} // namespace

} // namespace korvex
