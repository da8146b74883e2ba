// The live-values screen's system displays (a control unit's own screen as picture pages with live values,
// state pictures and action switches laid over it) and the automatic paging of all three kinds of paged
// values: display pages, the runtime pages of six and the classic road's pages.
#include "screens/diagnosis/consultarvalores/Frame_ConsultarValores.h"

#include "screens/diagnosis/consultarvalores/MotorValores.h"
#include "screens/diagnosis/medirvalores/ApoyoDiagnosis.h"
#include "screens/overview/displaylib/ImagenFiles.h"
#include "screens/overview/displaylib/Unit_PanelSistemDisplay.h"

#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/services/FormularioPrincipal.h"

#include "communication/facade/FComunicacion.h"
#include "communication/wait/GestionEspera.h"
#include "controls/panels/Unit_RoundPanel.h"
#include "foundation/log/GestionLog.h"
#include "foundation/types/Ayuda.h"
#include "foundation/types/Sistema.h"
#include "foundation/utils/MessagePump.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "platform/widgets/Image32.h"
#include "techinfo/data/LineaAyuda.h"
#include "techinfo/services/GestionAyuda.h"

#include <QLabel>
#include <QLineEdit>

#include <cmath>
#include <exception>

namespace korvex {

namespace {

// Sizes in pixels of the unscaled bitmap; colocar multiplies them by the ratio of drawn picture to
// bitmap.
struct TTamanoBase {
    int32_t ancho;
    int32_t alto;
};

// The panel of an area kind at the picture's own scale; kinds 0 and above 5 have none.
std::optional<TTamanoBase> tamanoBase(int32_t tipo)
{
    // Without a size no panel is created and none is resized: both callers skip such an area
    // instead of falling back to a default.
    switch (tipo) {
    case 1: return TTamanoBase{160, 84};
    case 2: return TTamanoBase{292, 41};
    case 3: return TTamanoBase{27, 27};
    case 4: return TTamanoBase{365, 155};
    case 5: return TTamanoBase{40, 40};
    default: return std::nullopt;
    }
}

// The corner already includes the drawn rectangle's own offset, so it counts from the image
// control's edge and can be given to a child panel as it is.
struct TColocacion {
    int32_t left, top, width, height;
};

// An area's panel over the picture drawn in `r`, the bitmap being `bw` x `bh`: corners in ten-thousandths
// of the drawn size, sizes scaled and rounded half to even.
TColocacion colocar(const TAreaSystemDisplayDataCom& area, const TTamanoBase& base, const QRect& r, int32_t bw,
                    int32_t bh)
{
    // 64-bit arithmetic keeps corner times size from overflowing before the division. With a drawn
    // width of 800 starting at 10, X1 = 2500 gives 2500 * 800 / 10000 + 10 = 210. Clamping to half
    // the 32-bit range leaves room to add a width to the corner later.
    const int64_t W = r.width(), H = r.height();
    TColocacion c{};
    c.left = int32_t(std::clamp<int64_t>(int64_t(area.getX1()) * W / 10000 + r.left(), INT32_MIN / 2, INT32_MAX / 2));
    c.top = int32_t(std::clamp<int64_t>(int64_t(area.getY1()) * H / 10000 + r.top(), INT32_MIN / 2, INT32_MAX / 2));
    // An empty bitmap gives scale 0, and so a panel of no size, instead of a division by zero. A
    // 640 pixel wide bitmap drawn 800 wide gives 1.25, which turns the 160 of kind 1 into 200.
    const double ex = bw > 0 ? (double(W) * 100.0 / bw) / 100.0 : 0.0;
    const double ey = bh > 0 ? (double(H) * 100.0 / bh) / 100.0 : 0.0;
    // nearbyint follows the current rounding mode, by default half to even: 27 at scale 1.5 is
    // 40.5 and becomes 40, where std::round would give 41.
    c.width = int32_t(std::nearbyint(base.ancho * ex));
    c.height = int32_t(std::nearbyint(base.alto * ey));
    return c;
}

// Pages count from 0. A missing display, a page out of range and an empty page entry all come back
// as null, so callers test the list before they loop over it.
TListaPtr areasDe(const TSystemDisplayPtr& sd, int32_t pagina)
{
    const TListaPtr paginas = sd ? sd->getPaginasSystemDisplay() : nullptr;
    if (!paginas || pagina < 0 || pagina >= paginas->numElementos())
        return nullptr;
    const auto p = paginas->getElemento<TPaginaSystemDisplay>(pagina);
    return p ? p->getAreas() : nullptr;
}

// Falls back to 0 when there is no communication object or it has no action, so the reading calls
// can pass the result on unchecked.
int32_t codigoAccionActual()
{
    TFComunicacionPtr c = fComunicacion();
    TAccionPtr a = c ? c->getAccion() : nullptr;
    return a ? a->getCodigo() : 0;
}

} // namespace

// Keeps the areas' order and leaves out those without a measurement, such as pure switches. The
// result is never null: a null list gives an empty one, which lets callers pass the result of
// areasDe directly.
TListaPtr TFrame_ConsultarValores::obtenerAreasConMedida(const TListaPtr& listaAreas)
{
    auto r = std::make_shared<TLista>();
    for (int32_t i = 0; listaAreas && i < listaAreas->numElementos(); ++i)
        if (const auto a = listaAreas->getElemento<TAreaSystemDisplayDataCom>(i); a && a->getMedidaArea())
            r->setElemento(a);
    return r;
}

// Leaves the page counters alone; a caller that needs them reset or kept has to see to it, as
// cargarFrameSystemDisplay_DATA_COM and paginar do.
void TFrame_ConsultarValores::limpiarSystemDisplay()
{
    for (TPanel_SistemDisplay* p : panelesSD_)
        delete p;
    // The list holds plain pointers, so it must be emptied together with the deletes; the update
    // and action methods walk it and would otherwise touch freed panels.
    panelesSD_.clear();
    listaMedidasPaginaSD_.reset();
    if (imagenSD_)
        imagenSD_->Clear();
    systemDisplay_.reset();
    modoSystemDisplay_ = false;
    codigoAccionSD_ = 0;
}

void TFrame_ConsultarValores::cargarFrameSystemDisplay_DATA_COM(const TSystemDisplayPtr& sd)
{
    TVentanaPrincipal* v = ventana();
    try {
        // With -1 in both counters paging is refused: the next page would be -1 + 1 = 0, which is
        // not below a total of -1. They stay that way when the display has no pages.
        numTotalPaginasSD_ = -1;
        numPaginaSelSD_ = -1;
        // Clearing comes before the new display is stored, because limpiarSystemDisplay drops
        // systemDisplay_ and the mode flag.
        resetearFrame();
        limpiarSystemDisplay();
        checkProcesando_ = false;
        // The display takes the values' place.
        panelValores_->setVisible(false);
        roundSystemDisplay_->setVisible(true);
        roundSystemDisplay_->raise();
        forms::realinear(this);
        existeAyudaMedidasSD_ = false;
        systemDisplay_ = sd;
        modoSystemDisplay_ = true;
        const TListaPtr paginas = sd ? sd->getPaginasSystemDisplay() : nullptr;
        // With two pages or more both buttons are switched on here, but
        // mostrarPaginaSystemDisplay(0) then switches the back button off again, as nothing
        // precedes page 0.
        if (paginas && paginas->numElementos() >= 1) {
            numTotalPaginasSD_ = paginas->numElementos();
            habilitarAutomatico(false, numTotalPaginasSD_ >= 2);
            habilitarAutomatico(true, numTotalPaginasSD_ >= 2);
            mostrarPaginaSystemDisplay(0);
            // Reading starts once the panels exist, and only for the first page's measurements;
            // every change of page stops it and starts it again with that page's areas.
            diagnosis::motorValores().mostrarMedidasSystemDisplay(codigoAccionActual(),
                                                                  obtenerAreasConMedida(areasDe(sd, 0)), icv());
        }
        // The search covers all pages, not just the visible one, since the help text is also put
        // together for the whole display. It stops after the first page on which a measurement has
        // a help number above 0.
        for (int32_t p = 0; paginas && p < paginas->numElementos() && !existeAyudaMedidasSD_; ++p) {
            const TListaPtr areas = areasDe(sd, p);
            for (int32_t i = 0; areas && i < areas->numElementos(); ++i)
                if (const auto a = areas->getElemento<TAreaSystemDisplayDataCom>(i))
                    if (a->getMedidaArea() && a->getMedidaArea()->getIdAyuda() > 0)
                        existeAyudaMedidasSD_ = true;
        }
        IGestionAyudaPtr ayuda = gestionAyuda();
        ayudaAccion_ = (ayuda && ayuda->existeAyudaAccion()) || existeAyudaMedidasSD_;
        if (v)
            v->setComponenteHabilitado(QStringLiteral("RoundButton_Help"), ayudaAccion_);
    } catch (const std::exception&) {
    }
    // Placed after the try block so that the layout is also redone when an exception has cut the
    // loading short.
    forms::realinear(this);
}

// Draws the page only; stopping the old reading and starting the new one is left to the caller.
// The picture has to be set before the panels are created, because their places are worked out
// from the drawn rectangle and the bitmap size.
void TFrame_ConsultarValores::mostrarPaginaSystemDisplay(int32_t numPagina)
{
    const TListaPtr paginas = systemDisplay_ ? systemDisplay_->getPaginasSystemDisplay() : nullptr;
    const auto pagina =
        paginas && numPagina >= 0 && numPagina < paginas->numElementos() ? paginas->getElemento<TPaginaSystemDisplay>(numPagina) : nullptr;
    // A picture that is missing, unreadable or named outside the installation leaves the page empty.
    imagenSD_->setScaleMode(platform::TImage32::TScaleMode::smResize);
    imagenSD_->setResampler(graphics32::TResampler::lanczos(graphics32::TKernelMode::kmTableNearest, 16));
    imagenSD_->setImagen(pagina ? displaylib::leerImagenFiles(pagina->getRuta()) : QImage());
    // The remembered action belongs to a switch of the page being left, whose panel is about to be
    // deleted.
    codigoAccionSD_ = 0;
    crearPanelesPaginaSystemDisplay(numPagina);
    numPaginaSelSD_ = numPagina;
    roundSystemDisplay_->setVisible(true);
    if (TVentanaPrincipal* v = ventana()) {
        v->setComponenteVisible(QStringLiteral("Label_NumPaginas"), true);
        // The index counts from 0 but the label from 1: index 1 of 3 pages reads "2/3".
        if (auto* l = qobject_cast<QLabel*>(v->componente(QStringLiteral("Label_NumPaginas"))))
            l->setText(QString::number(numPagina + 1) + QLatin1Char('/') + QString::number(numTotalPaginasSD_));
    }
    // Of three pages, index 0 allows only next, index 1 both directions and index 2 only back.
    const bool varias = numTotalPaginasSD_ > 1;
    habilitarAutomatico(false, varias && numPagina > 0);
    habilitarAutomatico(true, varias && numPagina < numTotalPaginasSD_ - 1);
}

// Deletes the previous page's panels and builds the new ones from systemDisplay_, which must
// therefore be set before the call.
void TFrame_ConsultarValores::crearPanelesPaginaSystemDisplay(int32_t numPagina)
{
    for (TPanel_SistemDisplay* p : panelesSD_)
        delete p;
    panelesSD_.clear();
    const TListaPtr areas = areasDe(systemDisplay_, numPagina);
    if (!areas || areas->numElementos() < 1)
        return;
    const QRect R = imagenSD_->rectanguloDibujo();
    const int32_t BW = imagenSD_->Bitmap().Width(), BH = imagenSD_->Bitmap().Height();
    listaMedidasPaginaSD_ = std::make_shared<TLista>();
    for (int32_t i = 0; i < areas->numElementos(); ++i) {
        const auto area = areas->getElemento<TAreaSystemDisplayDataCom>(i);
        if (!area)
            continue;
        // Collected before the kind is checked, so a measurement whose area gets no panel still
        // appears in the session trace.
        if (area->getMedidaArea())
            listaMedidasPaginaSD_->setElemento(area->getMedidaArea());
        const std::optional<TTamanoBase> base = tamanoBase(area->getTipoRepresentacion());
        if (!base)
            continue;
        // The image control is the Qt parent, which is how redimensionarPanelesSystemDisplay finds
        // the panel again; panelesSD_ keeps a second pointer for deleting and updating.
        auto* p = new TPanel_SistemDisplay(area, imagenSD_);
        const TColocacion c = colocar(*area, *base, R, BW, BH);
        p->establecerDimensiones(c.width, c.height, c.left, c.top);
        p->establecerCaracteristicas();
        p->establecerComponentes();
        // Only kind 5 reports back. The object it hands over is compared with the panels in
        // accionAreaSystemDisplay, so that the switch that fired is left as it is.
        if (area->getTipoRepresentacion() == 5)
            p->FAccion = [this](QObject* s, int32_t id, int32_t codigo, bool mostrar, bool terminada) {
                accionAreaSystemDisplay(s, id, codigo, mostrar, terminada);
            };
        panelesSD_.push_back(p);
    }
    // The page's measurements and their names, for the session trace.
    QByteArray ids;
    QString nombres;
    // Builds two texts in the same order: the ids, with 0 where a measurement has no development
    // label, and the names with their unit in brackets. A measurement "Pressure" in "bar" adds
    // "Pressure (bar)|#|"; without a unit the brackets are left out.
    for (int32_t i = 0; i < listaMedidasPaginaSD_->numElementos(); ++i) {
        const auto m = listaMedidasPaginaSD_->getElemento<TMedidaDataCom>(i);
        if (!m)
            continue;
        ids += QByteArray::number(m->getEtiquetaDesarrollo() ? m->getEtiquetaDesarrollo()->getId() : 0) + ", ";
        nombres += m->getNombre();
        const QString unidad = m->getUnidad() ? m->getUnidad()->getNombre() : QString();
        if (!unidad.isEmpty())
            nombres += QStringLiteral(" (") + unidad + QLatin1Char(')');
        nombres += QStringLiteral("|#|");
    }
    if (TGestionLogPtr log = gestionLog()) {
        log->escribirMedida(" " + QByteArray::number(listaMedidasPaginaSD_->numElementos()) +
                            " MEDIDAS SYSTEM DISPLAY (PAGINA=" + QByteArray::number(numPagina + 1) + ") :" + ids);
        log->escribirTramaA((nombres + QStringLiteral("4|1")).toLatin1(), 5);
    }
}

// Works from the base sizes and the current drawn rectangle, never from a panel's present size, so
// repeated resizing adds up no rounding errors. Using colocar, as creation does, puts a panel
// exactly where a fresh page would.
void TFrame_ConsultarValores::redimensionarPanelesSystemDisplay()
{
    if (!imagenSD_)
        return;
    const QRect R = imagenSD_->rectanguloDibujo();
    const int32_t BW = imagenSD_->Bitmap().Width(), BH = imagenSD_->Bitmap().Height();
    for (QObject* o : imagenSD_->children())
        if (auto* p = qobject_cast<TPanel_SistemDisplay*>(o)) {
            const TAreaSystemDisplayDataComPtr area = p->getArea();
            const std::optional<TTamanoBase> base = area ? tamanoBase(area->getTipoRepresentacion()) : std::nullopt;
            if (!base)
                continue;
            const TColocacion c = colocar(*area, *base, R, BW, BH);
            p->redimensionarPanel(c.width, c.height, c.left, c.top);
        }
}

// Handles three cases. With showMedidasAccion set, the action starts: its code is sent and
// remembered for terminarAccionSD. With both flags false it is broken off, and event 29 is sent
// between clearing the two engine flags. If it has already ended, nothing is sent and only the
// panels change.
void TFrame_ConsultarValores::accionAreaSystemDisplay(QObject* sender, int32_t idAccion, int32_t codigoAccion,
                                                      bool showMedidasAccion, bool accionTerminada)
{
    if (showMedidasAccion) {
        diagnosis::motorValores().enviarEvento(codigoAccion);
        diagnosis::motorValores().setflagSystemDisplay(1);
        diagnosis::motorValores().setFlagAccionSystemSisplay(true);
        codigoAccionSD_ = codigoAccion;
    } else if (!accionTerminada) {
        diagnosis::motorValores().setFlagAccionSystemSisplay(false);
        diagnosis::motorValores().enviarEvento(29);
        diagnosis::motorValores().setflagSystemDisplay(0);
    }
    // Panels with the same action id appear when the action starts and vanish when it stops.
    // Others without a measurement, such as further switches, are locked meanwhile, so a second
    // action cannot be started beside it. Measurement panels of other ids stay as they are, and so
    // does the sender, which must remain usable.
    for (TPanel_SistemDisplay* p : panelesSD_) {
        if (p == sender)
            continue;
        const TAreaSystemDisplayDataComPtr area = p->getArea();
        if (!area)
            continue;
        if (area->getIdAccion() == idAccion) {
            p->setVisible(showMedidasAccion);
        } else if (!area->getMedidaArea()) {
            // The two calls take opposite senses: one is told whether to disable, the other
            // whether to enable.
            p->deshabilitarSwitch(!showMedidasAccion);
            p->setEnabled(!showMedidasAccion);
        }
    }
}

// Looks for the panel by the code that accionAreaSystemDisplay stored, not by the action id, and
// ends only the first one that matches.
void TFrame_ConsultarValores::terminarAccionSD()
{
    for (TPanel_SistemDisplay* p : panelesSD_) {
        const TAreaSystemDisplayDataComPtr area = p->getArea();
        const TAccionPtr a = area ? area->getAccionArea() : nullptr;
        if (a && a->getCodigo() == codigoAccionSD_) {
            p->terminarAccion();
            return;
        }
    }
}

// Pairs panels and incoming areas by measurement id, not by position, so the list may be shorter
// or in another order. A panel without a match keeps what it shows, and several panels with the
// same measurement are all refreshed.
void TFrame_ConsultarValores::actualizarValoresPaginaSystemDisplay(const TListaPtr& listaAreas)
{
    for (TPanel_SistemDisplay* p : panelesSD_) {
        const TAreaSystemDisplayDataComPtr area = p->getArea();
        const TMedidaDataComPtr m = area ? area->getMedidaArea() : nullptr;
        if (!m)
            continue;
        for (int32_t i = 0; listaAreas && i < listaAreas->numElementos(); ++i) {
            const auto a = listaAreas->getElemento<TAreaSystemDisplayDataCom>(i);
            if (a && a->getMedidaArea() && a->getMedidaArea()->getId() == m->getId()) {
                // Both the value and the kind come from the incoming area, not from the one the
                // panel was created with.
                p->actualizarDato_DATA_COM(a->getMedidaArea().get(), a->getTipoRepresentacion());
                break;
            }
        }
    }
}

// Starts from the action's help, or from an empty one with id -1, and appends a section for each
// measurement with a help number above 0, on all pages. The result is therefore never null, even
// when there is no help at all.
TAyudaPtr TFrame_ConsultarValores::obtenerAyudaSystemDisplay()
{
    IGestionAyudaPtr g = gestionAyuda();
    TAyudaPtr r = g && g->existeAyudaAccion() ? g->obtenerAyudaAccion() : nullptr;
    if (!r)
        r = std::make_shared<TAyuda>(-1);
    const QString CRLF = QStringLiteral("\r\n");
    auto linea = [&](int32_t tipo, const QString& t) { r->getLineas()->setElemento(std::make_shared<TLineaAyuda>(tipo, t)); };
    if (r->getLineas()->numElementos() > 0)
        linea(0, CRLF);
    const TListaPtr paginas = systemDisplay_ ? systemDisplay_->getPaginasSystemDisplay() : nullptr;
    for (int32_t p = 0; paginas && p < paginas->numElementos(); ++p) {
        const TListaPtr areas = areasDe(systemDisplay_, p);
        for (int32_t i = 0; areas && i < areas->numElementos(); ++i) {
            const auto a = areas->getElemento<TAreaSystemDisplayDataCom>(i);
            const TMedidaDataComPtr m = a ? a->getMedidaArea() : nullptr;
            if (!m || m->getIdAyuda() <= 0)
                continue;
            linea(0, CRLF);
            linea(2, m->getNombre());
            linea(0, CRLF);
            linea(0, CRLF);
            // The name has already been written as a heading, so a measurement whose help cannot
            // be found still shows its title with nothing below it.
            if (const TAyudaPtr propia = g ? g->obtenerAyuda(m->getIdAyuda(), m->getId()) : nullptr) {
                for (int32_t k = 0; propia->getImagenes() && k < propia->getImagenes()->numElementos(); ++k)
                    r->getImagenes()->setElemento(propia->getImagenes()->getElemento(k));
                for (int32_t k = 0; propia->getLineas() && k < propia->getLineas()->numElementos(); ++k)
                    r->getLineas()->setElemento(propia->getLineas()->getElemento(k));
            }
            linea(0, CRLF);
            linea(0, CRLF);
        }
    }
    return r;
}

// --- Automatic pages.

void TFrame_ConsultarValores::habilitarAutomatico(bool siguiente, bool habilitado)
{
    (siguiente ? nextAutomatico_ : prevAutomatico_) = habilitado;
    // The flag has been stored by now, so the state is kept even when there is no window whose
    // button could follow it.
    if (TVentanaPrincipal* v = ventana())
        v->setComponenteHabilitado(siguiente ? QStringLiteral("RoundButton_NextAutomatico")
                                             : QStringLiteral("RoundButton_PrevAutomatico"),
                                   habilitado);
}

// The frame shown in the window comes first, and the stored paginasMedidas_ serves only when there
// is none. Both may be null, so callers test the result.
IFrame_MedidasDinamicasPaginas* TFrame_ConsultarValores::paginasMedidas() const
{
    TVentanaPrincipal* v = ventana();
    auto* md = v ? v->frameComo<IFrame_MedidasDinamicasPaginas>(fMedidasDinamicas) : nullptr;
    return md ? md : paginasMedidas_;
}

// Expects a list that is not null, a cursor already set and the old reading already stopped. It
// opens the wait message but does not close it; paginar does that after adjusting the buttons.
void TFrame_ConsultarValores::paginaRuntime(const TListaPtr& S)
{
    TVentanaPrincipal* v = ventana();
    IFrame_MedidasDinamicasPaginas* md = paginasMedidas();
    // The cursor is the index of the page's first measurement: 12 / 6 + 1 shows page 3.
    const int32_t P = posicionCursorMedidas_ / 6 + 1;
    if (v) {
        if (auto* e = qobject_cast<QLineEdit*>(v->componente(QStringLiteral("Edit_PagActual"))))
            e->setText(QString::number(P));
        if (auto* l = qobject_cast<QLabel*>(v->componente(QStringLiteral("Label_NumPaginas"))))
            l->setText(QStringLiteral("/") + QString::number(md ? md->getTotalPag() : 0));
    }
    auto pagina = std::make_shared<TLista>();
    QByteArray ids;
    // The last page may be short: with 14 selected and the cursor at 12, only the elements 12 and
    // 13 are taken.
    for (int32_t i = std::max(0, posicionCursorMedidas_); i < S->numElementos() && pagina->numElementos() < 6; ++i) {
        pagina->setElemento(S->getElemento(i));
        const auto m = S->getElemento<TMedidaDataCom>(i);
        ids += QByteArray::number(m && m->getEtiquetaDesarrollo() ? m->getEtiquetaDesarrollo()->getId() : 0) + ", ";
    }
    diagnosis::motorValores().enviarValidMedidasAutomaticas();
    if (TGestionLogPtr log = gestionLog())
        log->escribirMedida(" " + QByteArray::number(pagina->numElementos()) + " MEDIDAS SELECCIONADAS: " + ids);
    IFormularioPrincipalPtr f = formularioPrincipal();
    if (f) {
        f->resetearFrameMostrado(true);
        f->mostrarMensajeEspera(1, diagnosis::mensaje(QStringLiteral("Mensaje_Espera")));
    }
    // Lets waiting window events run so that the message can appear before the reading begins. A
    // button press handled here finds paginando_ set in paginar and is dropped.
    MessagePump::procesarMensajes();
    diagnosis::motorValores().mostrarMedidasSeleccionadas(pagina, icv());
}

// Common path of both buttons. The classic road is tried first, then a loaded system display, and
// the runtime pages are what remains. pagSeleccionada counts from 1, with 0 meaning simply the
// following page; going back and the system display ignore it.
void TFrame_ConsultarValores::paginar(bool siguiente, int32_t pagSeleccionada)
{
    TAXKorvex_Truck* form = formulario();
    TVentanaPrincipal* v = ventana();
    IFormularioPrincipalPtr f = formularioPrincipal();
    comunicacion::TGestionEsperaPtr espera = comunicacion::esperaComunicacion();
    // A request that arrives during another page change, another event or a wait is dropped, not
    // queued.
    if (paginando_ || (form && form->processingEvent) || (espera && espera->mostrandoEspera()))
        return;
    paginando_ = true;
    if (form)
        form->processingEvent = true;
    // The destructor clears both flags on every way out, exceptions included; a flag left set
    // would block all further paging. It runs at the end of the method, so the focus change below
    // still happens under the flags.
    struct TFin {
        TAXKorvex_Truck* form;
        bool& paginando;
        ~TFin()
        {
            paginando = false;
            if (form)
                form->processingEvent = false;
        }
    } fin{form, paginando_};
    try {
        IFrame_MedidasDinamicasPaginas* md = paginasMedidas();
        if (clasica()) {
            if (espera) {
                espera->terminarEspera();
                espera->comenzarEspera(kTicksEspera, 1, kErrorEspera, false,
                                       diagnosis::mensaje(QStringLiteral("Mensaje_Espera")));
            }
            // The running values are stopped before the frame turns its page, so the old page is
            // no longer being read when the selection changes.
            if (comunicacion::TFComunicacionPtr com = comunicacion::fComunicacionClasica()) {
                com->pararValoresTpoReal();
                com->validar();
            }
            if (md) {
                if (siguiente)
                    md->siguientesMedidas(pagSeleccionada);
                else
                    md->anterioresMedidas();
            }
        } else if (systemDisplay_) {
            const int32_t destino = numPaginaSelSD_ + (siguiente ? 1 : -1);
            // Only pages that exist are shown: a request beyond the first or the last changes nothing.
            if (destino >= 0 && destino < numTotalPaginasSD_) {
                // The reading stops first, because mostrarPaginaSystemDisplay deletes the panels
                // that its values go to.
                diagnosis::motorValores().PararMedidasSystemDisplay();
                diagnosis::motorValores().enviarValidMedidasAutomaticas();
                // Copied by value, so the display stays alive when the reset lets go of the
                // member; a reference to systemDisplay_ would turn null with it.
                const TSystemDisplayPtr sd = systemDisplay_;
                const int32_t total = numTotalPaginasSD_;
                if (f) {
                    f->resetearFrameMostrado(true);
                    f->mostrarMensajeEspera(1, diagnosis::mensaje(QStringLiteral("Mensaje_Espera")));
                }
                MessagePump::procesarMensajes();
                // The window's reset clears the display; the page goes on showing the same one.
                systemDisplay_ = sd;
                modoSystemDisplay_ = true;
                numTotalPaginasSD_ = total;
                panelValores_->setVisible(false);
                roundSystemDisplay_->setVisible(true);
                mostrarPaginaSystemDisplay(destino);
                diagnosis::motorValores().mostrarMedidasSystemDisplay(
                    codigoAccionActual(), obtenerAreasConMedida(areasDe(sd, destino)), icv());
                if (f)
                    f->cerrarEspera();
            }
        } else {
            const TListaPtr S = md ? md->medidasSeleccionadas() : nullptr;
            // With one page of six or fewer the buttons change nothing: the reading goes on.
            if (S && S->numElementos() > 6) {
                if (siguiente) {
                    diagnosis::motorValores().PararMedidas(icv());
                    // Index of the last page's first element. 14 measurements give 13 / 6 * 6 =
                    // 12; exactly 12 give 11 / 6 * 6 = 6, so a full last page is not followed by
                    // an empty one.
                    const int32_t ultima = (S->numElementos() - 1) / 6 * 6;
                    // Page 3 puts the cursor at 12, and 0 moves it on by 6. With 14 measurements,
                    // page 9 would mean 48 and is held at 12.
                    posicionCursorMedidas_ =
                        std::clamp(pagSeleccionada != 0 ? (pagSeleccionada - 1) * 6 : posicionCursorMedidas_ + 6, 0,
                                   ultima);
                    paginaRuntime(S);
                    // With 14 measurements, a cursor at 6 leaves 8, more than one page, and next
                    // stays on; at 12 only 2 are left and it goes off.
                    habilitarAutomatico(true, S->numElementos() - posicionCursorMedidas_ > 6);
                    habilitarAutomatico(false, posicionCursorMedidas_ != 0);
                    if (f)
                        f->cerrarEspera();
                } else if (posicionCursorMedidas_ > 0) {
                    // After a step back there is at least the page just left to go forward to, so
                    // next needs no calculation.
                    habilitarAutomatico(true, true);
                    diagnosis::motorValores().PararMedidas(icv());
                    // The lower limit catches a cursor that is not a multiple of six: from 4 it
                    // goes to 0 and not to -2.
                    posicionCursorMedidas_ = std::max(0, posicionCursorMedidas_ - 6);
                    paginaRuntime(S);
                    if (posicionCursorMedidas_ == 0)
                        habilitarAutomatico(false, false);
                    if (f)
                        f->cerrarEspera();
                }
            }
        }
    } catch (const std::exception&) {
    }
    // Reached after an exception too, so the button panel is usable again however the page change
    // ended. Requests dropped at the top return before this and leave the focus where it was.
    if (v) {
        v->setComponenteHabilitado(QStringLiteral("Panel_Buttons"), true);
        if (QWidget* s = v->componente(QStringLiteral("RoundButton_Store")); s && s->isVisible() && s->isEnabled())
            s->setFocus(Qt::OtherFocusReason);
    }
}

void TFrame_ConsultarValores::siguienteAutomatico(int32_t pagSeleccionada) { paginar(true, pagSeleccionada); }

void TFrame_ConsultarValores::anteriorAutomatico() { paginar(false, 0); }

} // namespace korvex
