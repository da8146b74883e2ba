// The live-values screen on the runtime road: the session engine's deliveries of measurement lists (and
// collections) through the main window, the first build of rows, value panels or instruments, every later
// refresh by position, the runtime row texts, the runtime row help and the instruments switch's page.
#include "screens/diagnosis/consultarvalores/Frame_ConsultarValores.h"

#include "screens/diagnosis/medirvalores/ApoyoDiagnosis.h"
#include "screens/overview/displaylib/FilaMedida.h"
#include "screens/overview/displaylib/TextoValor.h"
#include "screens/overview/displaylib/Unit_PanelInstrumentosVirtuales.h"
#include "screens/overview/displaylib/Unit_PanelesValores.h"

#include "mainwindow/callbacks/CallbacksVentana.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/menus/MenusInformacionTecnica.h"
#include "mainwindow/panels/PanelesVentana.h"
#include "mainwindow/services/FormularioPrincipal.h"

#include "controls/grids/Unit_AdvListGrid.h"
#include "engine/entities/Coleccion.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "techinfo/services/GestionAyuda.h"

#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace korvex {

namespace {

// Serves both as the height of a value panel and as the step between the tops of two panels, so
// neighbours touch without overlapping.
constexpr int32_t kAltoPanelRuntime = 92;

// A null list counts as empty, which lets the loops below run without a check of their own.
int32_t cuenta(const TListaPtr& l) { return l ? l->numElementos() : 0; }

// Returns null for a null list or an index outside it. The refreshes rely on this, because they
// compute indexes from rows that a shorter list may not reach.
TMedidaDataComPtr medidaEn(const TListaPtr& l, int32_t i)
{
    return l && i >= 0 && i < l->numElementos() ? l->getElemento<TMedidaDataCom>(i) : nullptr;
}

bool conAyuda(const TMedidaDataCom& m) { return m.getIdAyuda() > 0 || m.getTieneImagenes(); }

// Some measurement of the list has help or pictures.
bool algunaConAyuda(const TListaPtr& l)
{
    for (int32_t i = 0; i < cuenta(l); ++i)
        if (const TMedidaDataComPtr m = medidaEn(l, i); m && conAyuda(*m))
            return true;
    return false;
}

} // namespace

// Without a configuration object the switch counts as off, and the measurements are built as grid
// rows.
bool TFrame_ConsultarValores::instrumentosActivos() const
{
    TConfiguracion* h = TConfiguracion::instancia();
    return h && h->getInstrumentosVirtuales();
}

QString TFrame_ConsultarValores::obtenerValorTextoMedida_DATA_COM(const TMedidaDataCom& medida, bool convertir)
{
    return displaylib::obtenerValorTextoMedida_DATA_COM(medida, convertir, displaylib::separadorDecimal());
}

// The panel is enabled first, because a Qt widget inside a disabled parent is disabled as well and
// cannot take the focus. A Continue button that is hidden or disabled is left alone.
void TFrame_ConsultarValores::enfocarContinuar()
{
    if (TVentanaPrincipal* v = ventana()) {
        v->setComponenteHabilitado(QStringLiteral("Panel_Buttons"), true);
        if (v->componenteVisible(QStringLiteral("RoundButton_Continue")) &&
            v->componenteHabilitado(QStringLiteral("RoundButton_Continue")))
            if (QWidget* c = v->componente(QStringLiteral("RoundButton_Continue")))
                c->setFocus(Qt::OtherFocusReason);
    }
}

// --- Deliveries.

void TFrame_ConsultarValores::consultarValores_DATA_COM(const TListaPtr& listaMedidas)
{
    // With a window, its callbacks object takes the list over and this method ends, so the choice
    // between build and refresh below is not made here.
    if (TVentanaPrincipal* v = ventana()) {
        TCallbacksVentana::de(*v)->mostrarFrameConsultarValores_DATA_COM(listaMedidas);
        return;
    }
    // Without a window the screen is its own: built on the first delivery, refreshed afterwards.
    if (!existenPaneles_ && gridValores_->countObjetos() == 0) {
        configurarTipoGrafico(1);
        cargarFrame_DATA_COM(listaMedidas);
    } else {
        mostrarInformacion_DATA_COM(listaMedidas);
    }
}

void TFrame_ConsultarValores::consultarSystemDisplay_DATA_COM(const TSystemDisplayPtr& systemDisplay)
{
    if (TVentanaPrincipal* v = ventana()) {
        TCallbacksVentana::de(*v)->mostrarFrameConsultarValoresSystemDisplay_DATA_COM(systemDisplay);
        return;
    }
    // Unlike the measurement lists above, a system display is loaded anew on each delivery, with
    // no test for rows that already exist.
    configurarTipoGrafico(1);
    cargarFrameSystemDisplay_DATA_COM(systemDisplay);
}

void TFrame_ConsultarValores::cargarFrame_DATA_COM(const TListaPtr& listaMedidas)
{
    diagnosis::sinExcepciones([&] {
        primeraCarga();
        TVentanaPrincipal* v = ventana();
        mostrarInformacion_DATA_COM(listaMedidas);
        // Cleared after the list has been shown, so an exception during the build leaves both this
        // flag and the window's dialog flag as they were.
        modoSystemDisplay_ = false;
        if (v)
            v->paneles().cuadroDialogoVisible = false;
    });
}

void TFrame_ConsultarValores::mostrarInformacion_DATA_COM(const TListaPtr& listaMedidas)
{
    mostrarValoresConsultados_DATA_COM(listaMedidas);
}

// The first delivery builds and later ones rewrite what is there. existenPaneles_ is needed beside
// the row count because value panels, instruments and an empty list add no grid rows; without it
// those screens would be built again on every delivery.
void TFrame_ConsultarValores::mostrarValoresConsultados_DATA_COM(const TListaPtr& listaMedidas)
{
    if (!existenPaneles_ && gridValores_->countObjetos() == 0) {
        if (TVentanaPrincipal* v = ventana())
            TMenusInformacionTecnica::de(*v).reseteoAyudaMedidaRunning();
        crearPanelesValores_DATA_COM(listaMedidas);
        valorMedida_.clear();
    } else {
        actualizarPanelesValores_DATA_COM(listaMedidas);
        // The text file is written on refreshes alone, not on the delivery that builds the screen,
        // and only while the form has profileStart set.
        if (idAccion() == kAccionTimeProfile)
            if (TAXKorvex_Truck* f = formulario(); f && f->profileStart)
                escribirFicheroTexto();
    }
    // The container's height tells whether there is content, so a panel hidden in the meantime
    // comes back only when it has something to show.
    if (panelValores_->isHidden() && panelContValores_->height() > 0)
        mostrarPanel(panelValores_);
}

// Makes the same choice between build and refresh as the overload above, but neither resets the
// menus' help nor writes the text file.
void TFrame_ConsultarValores::mostrarValoresConsultados_DATA_COM(const TListaPtr& listaMedidas,
                                                                 const TListaPtr& listaColecciones)
{
    if (!existenPaneles_ && gridValores_->countObjetos() == 0)
        crearPanelesValoresColecciones_DATA_COM(listaMedidas, listaColecciones);
    else
        actualizarPanelesValoresColecciones_DATA_COM(listaMedidas, listaColecciones);
    if (panelValores_->isHidden() && panelContValores_->height() > 0)
        mostrarPanel(panelValores_);
}

// --- First builds.

void TFrame_ConsultarValores::crearPanelesValores_DATA_COM(const TListaPtr& listaMedidas)
{
    // Showing and realigning come before the build, so that the size calculations below work on
    // the laid-out frame.
    panelValores_->setVisible(true);
    forms::realinear(this);
    NxHeaderPanel_ValoresResize();
    valorMedida_.clear();
    // For instruments this decides for the whole list: a single measurement with help or pictures
    // gives each non-null one its real ids, while none at all gives them all -1. Grid rows are
    // still marked one by one.
    const bool F = algunaConAyuda(listaMedidas);
    existenPaneles_ = true;
    // The vector does not own the widgets; they are Qt children of panelContValores_ and are
    // deleted with it.
    panelesValores_.clear();
    scrollValores_->verticalScrollBar()->setValue(0);
    const int32_t n = cuenta(listaMedidas);
    const int32_t tipo = tipoAccion();
    // Tested before the instruments switch, so action types 17 and 4 get value panels whatever the
    // switch says.
    if (tipo == 17 || tipo == 4) {
        // Three measurements need 3 * 92 = 276 pixels, with panel tops at 0, 92 and 184. With none
        // the height is 0, the scroll area is hidden and no panel is made.
        const int32_t alto = kAltoPanelRuntime * n;
        const int32_t W = anchoContenedor(alto);
        panelContValores_->resize(W, alto);
        gridValores_->setVisible(false);
        scrollValores_->setVisible(alto > 0);
        for (int32_t i = 0; alto > 0 && i < n; ++i) {
            const TMedidaDataComPtr m = medidaEn(listaMedidas, i);
            // A null entry still gets a panel, so panel i keeps standing for entry i when the
            // refresh goes by position. A help id that is not positive is passed as -1.
            auto* p = new TPanel_ConsultaValores(panelContValores_, m && m->getIdAyuda() > 0 ? m->getIdAyuda() : -1,
                                                 m ? m->getId() : -1);
            p->establecerDimensiones(W, kAltoPanelRuntime, 0, kAltoPanelRuntime * i);
            p->establecerCaracteristicas();
            p->establecerComponentes();
            p->actualizarDato_DATACOM(m.get());
            // Qt does not show a child that is added to an already visible parent until it is told
            // to.
            p->show();
            panelesValores_.push_back(p);
        }
    } else if (!instrumentosActivos()) {
        scrollValores_->setVisible(false);
        gridValores_->setVisible(n > 0);
        gridValores_->borrarObjetos();
        for (int32_t i = 0; i < n; ++i) {
            const TMedidaDataComPtr m = medidaEn(listaMedidas, i);
            auto fila = std::make_shared<TAdvObjetoGrid>(-1, QString(), true);
            fila->addValor(F && m && conAyuda(*m) ? QStringLiteral("1") : QStringLiteral("0"));
            for (int c = 0; c < 5; ++c)
                fila->addValor(QString());
            // The object in slot 0 is what the refresh uses to recognise a measurement row. A row
            // built from a null entry fails that test and is not refreshed later.
            fila->setObjeto(m, 0);
            actualizarFilaValor_DATA_COM(*fila, m.get());
            gridValores_->anadirObjeto(fila, true);
        }
        gridValores_->updateObjetos();
        // The height is just a flag here, 1 with rows and 0 without, read by
        // mostrarValoresConsultados_DATA_COM.
        panelContValores_->resize(panelContValores_->width(), gridValores_->countObjetos() ? 1 : 0);
    } else {
        const int32_t H = height();
        // Each instrument takes a third of the width, so six fill two rows and 7 or 8 need a third
        // one. With H = 424 an instrument is 424 / 2 - 11 = 201 high: two rows need 402 of the 408
        // available, three need 603 of 424 + 212 - 19 = 617.
        const int32_t alto = (n == 7 || n == 8) ? H + H / 2 - 19 : H - 16;
        panelContValores_->resize(anchoContenedor(alto), alto);
        const int32_t W = panelContValores_->width();
        gridValores_->setVisible(false);
        scrollValores_->setVisible(true);
        // Painting is suspended while the instruments are added, so they appear together instead
        // of one after another.
        setUpdatesEnabled(false);
        for (int32_t i = 0; i < n; ++i) {
            const TMedidaDataComPtr m = medidaEn(listaMedidas, i);
            auto* iv = F && m ? new TPanel_InstrumentosVirtuales(panelContValores_, m->getIdAyuda(), m->getId(),
                                                                 m->getTieneImagenes())
                              : new TPanel_InstrumentosVirtuales(panelContValores_, -1, -1, false);
            iv->establecerDimensiones(W / 3 - 5, H / 2 - 11, i);
            iv->establecerCaracteristicas();
            iv->establecerComponentes_DATA_COM(m ? m->getIdRepresentacion() : 0, m);
            iv->actualizarDato_DATA_COM();
            iv->show();
            panelesValores_.push_back(iv);
        }
        setUpdatesEnabled(true);
    }
    enfocarContinuar();
}

// Builds grid rows whatever the action type or the instruments switch, with all collections before
// the measurements. The refresh derives its positions from that order.
void TFrame_ConsultarValores::crearPanelesValoresColecciones_DATA_COM(const TListaPtr& listaMedidas,
                                                                      const TListaPtr& listaColecciones)
{
    valorMedida_.clear();
    panelValores_->setVisible(true);
    forms::realinear(this);
    NxHeaderPanel_ValoresResize();
    existenPaneles_ = true;
    panelesValores_.clear();
    scrollValores_->verticalScrollBar()->setValue(0);
    scrollValores_->setVisible(false);
    const bool F = algunaConAyuda(listaMedidas);
    gridValores_->setVisible(cuenta(listaMedidas) > 0 || cuenta(listaColecciones) > 0);
    gridValores_->borrarObjetos();
    // The cells are created here, empty, because actualizarFilaColeccion_DATA_COM writes cells by
    // index and adds none.
    auto nuevaFila = [](const QString& marca, const TObjectPtr& objeto) {
        auto fila = std::make_shared<TAdvObjetoGrid>(-1, QString(), true);
        fila->addValor(marca);
        for (int c = 0; c < 5; ++c)
            fila->addValor(QString());
        fila->setObjeto(objeto, 0);
        return fila;
    };
    for (int32_t i = 0; i < cuenta(listaColecciones); ++i) {
        const TColeccionPtr c = listaColecciones->getElemento<TColeccion>(i);
        auto fila = nuevaFila(QStringLiteral("0"), c);
        actualizarFilaColeccion_DATA_COM(*fila, c.get());
        gridValores_->anadirObjeto(fila, true);
    }
    for (int32_t i = 0; i < cuenta(listaMedidas); ++i) {
        const TMedidaDataComPtr m = medidaEn(listaMedidas, i);
        auto fila = nuevaFila(F && m && conAyuda(*m) ? QStringLiteral("1") : QStringLiteral("0"), m);
        actualizarFilaValor_DATA_COM(*fila, m.get());
        gridValores_->anadirObjeto(fila, true);
    }
    gridValores_->updateObjetos();
    panelContValores_->resize(panelContValores_->width(), gridValores_->countObjetos() ? 1 : 0);
    enfocarContinuar();
}

// --- Refreshes: by position; a shorter list leaves the rows or panels after it as they were, and the
// measurements beyond the rows of a longer one are not shown.

void TFrame_ConsultarValores::actualizarPanelesValores_DATA_COM(const TListaPtr& listaMedidas)
{
    // Counts every widget, instruments included, so the index stays equal to the position in the
    // list.
    int32_t i = 0;
    for (QWidget* w : panelesValores_) {
        if (auto* iv = qobject_cast<TPanel_InstrumentosVirtuales*>(w)) {
            // Takes nothing from the new list; the instrument was handed its measurement object at
            // the build.
            iv->actualizarDato_DATA_COM();
        } else if (auto* p = qobject_cast<TPanel_ConsultaValores*>(w)) {
            // Where the list has no measurement for this position, the panel keeps its last value.
            if (const TMedidaDataComPtr m = medidaEn(listaMedidas, i))
                p->actualizarDato_DATACOM(m.get());
        }
        ++i;
    }
    // Grid rows count from 1 and list entries from 0, so row 1 shows entry 0.
    for (int32_t r = 1; r <= gridValores_->countObjetos(); ++r) {
        const TAdvObjetoGridPtr fila = gridValores_->getObjeto(r);
        if (!fila || !std::dynamic_pointer_cast<TMedidaDataCom>(fila->getObjeto(0)))
            continue;
        if (const TMedidaDataComPtr m = medidaEn(listaMedidas, r - 1))
            actualizarFilaValor_DATA_COM(*fila, m.get());
    }
    // The row objects were changed directly, so the grid has to be asked to repaint.
    gridValores_->update();
}

void TFrame_ConsultarValores::actualizarPanelesValoresColecciones_DATA_COM(const TListaPtr& listaMedidas,
                                                                           const TListaPtr& listaColecciones)
{
    for (QWidget* w : panelesValores_)
        if (auto* iv = qobject_cast<TPanel_InstrumentosVirtuales*>(w))
            iv->actualizarDato_DATA_COM();
    // Measurement rows follow the collection rows, so their index is shifted by C. With 2
    // collections, rows 1 and 2 take collections 0 and 1, and row 3 takes measurement 3 - 1 - 2 =
    // 0. This holds as long as a delivery brings as many collections as the build did.
    const int32_t C = cuenta(listaColecciones);
    int32_t quedan = C;
    for (int32_t r = 1; r <= gridValores_->countObjetos(); ++r) {
        const TAdvObjetoGridPtr fila = gridValores_->getObjeto(r);
        if (!fila)
            continue;
        const TObjectPtr o = fila->getObjeto(0);
        // A null listaColecciones gives C = 0, and quedan then keeps this branch from touching the
        // list.
        if (quedan > 0 && std::dynamic_pointer_cast<TColeccion>(o)) {
            if (const TColeccionPtr c = r - 1 < C ? listaColecciones->getElemento<TColeccion>(r - 1) : nullptr)
                actualizarFilaColeccion_DATA_COM(*fila, c.get());
            --quedan;
        } else if (std::dynamic_pointer_cast<TMedidaDataCom>(o)) {
            if (const TMedidaDataComPtr m = medidaEn(listaMedidas, r - 1 - C))
                actualizarFilaValor_DATA_COM(*fila, m.get());
        }
    }
    gridValores_->update();
}

// --- Row texts.

void TFrame_ConsultarValores::actualizarFilaValor_DATA_COM(TAdvObjetoGrid& fila, const TMedidaDataCom* medida)
{
    // A null measurement gets the kSinValor text, because the value text can be formed only from
    // an existing object.
    displaylib::actualizarFilaMedida_DATA_COM(
        fila, medida, medida ? obtenerValorTextoMedida_DATA_COM(*medida, true) : QString::fromLatin1(displaylib::kSinValor));
}

void TFrame_ConsultarValores::actualizarFilaColeccion_DATA_COM(TAdvObjetoGrid& fila, const TColeccion* coleccion)
{
    const QString sinValor = QString::fromLatin1(displaylib::kSinValor);
    // Cell 1 is not written in this method, so what the build put there survives each refresh.
    // Cells 5 and 6 are blanked, while 3 and 4 read "n/a".
    fila.setValor(0, coleccion ? coleccion->getNombre() : sinValor);
    fila.setValor(2, coleccion ? coleccion->getValor() : sinValor);
    fila.setValor(6, QString());
    fila.setValor(5, QString());
    fila.setValor(3, QStringLiteral("n/a"));
    fila.setValor(4, QStringLiteral("n/a"));
}

} // namespace korvex
