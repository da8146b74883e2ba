// The runtime steps on the live-values screen: the dispatcher that tells a new step from a repetition by
// the window's step code, and one handler per step kind.
#include "screens/diagnosis/consultarvalores/PasosConsultarValores.h"

#include "screens/diagnosis/consultarvalores/DialogosFichero.h"
#include "screens/diagnosis/consultarvalores/Frame_ConsultarValores.h"
#include "screens/diagnosis/interaccion/Frame_Interaccion.h"
#include "screens/diagnosis/medirvalores/ApoyoDiagnosis.h"
#include "screens/diagnosis/services/FramesTipoAccion.h"
#include "screens/overview/displaylib/TextoValor.h"

#include "mainwindow/bar/Botonera.h"
#include "mainwindow/callbacks/CallbacksVentana.h"
#include "mainwindow/flow/FlujoPantallas.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/menus/MenusInformacionTecnica.h"
#include "mainwindow/panels/PanelesVentana.h"
#include "mainwindow/services/FormularioPrincipal.h"

#include "catalogue/selection/Seleccion.h"
#include "communication/errors/ErrorComunicacion.h"
#include "communication/wait/GestionEspera.h"
#include "controls/buttons/Unit_ImageButton.h"
#include "controls/grids/Unit_AdvListGrid.h"
#include "controls/panels/HeaderPanel.h"
#include "engine/entities/Coleccion.h"
#include "engine/entities/MedidaDataCom.h"
#include "engine/facade/Unit_FDiagDATA_COM.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/records/FicheroParametros.h"
#include "foundation/types/DenominacionComercial.h"
#include "foundation/types/ImpresionDataCom.h"
#include "foundation/types/Sistema.h"
#include "foundation/utils/Clock.h"
#include "foundation/widgets/UtilsTexto.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "reports/services/GestionInforme.h"
#include "techinfo/services/GestionAyuda.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

#include <algorithm>

namespace korvex {

namespace consultarvalores {

// Maps the step's representation id to the handler that shows it and to whether despacharPaso
// records the step code afterwards. Several ids share a handler, for example 13, 23, 25 and 26 all
// go to the table. The flag is false for 7 and 19; the bulletin handler behind 19 records the step
// itself.
TTipoPasoCV tipoPaso(int32_t id)
{
    using M = TManejoPaso;
    switch (id) {
    case 1: return {M::Informacion, true};
    case 2: return {M::Running, true};
    case 3: return {M::Interaccion, true};
    case 4: return {M::Edicion, true};
    case 5:
    case 20: return {M::Menu, true};
    case 7: return {M::Error, false};
    case 8: return {M::RunningBotones, true};
    case 9: return {M::Guardar, true};
    case 10: return {M::Abrir, true};
    case 12: return {M::InformacionEdicion, true};
    case 13:
    case 23:
    case 25:
    case 26: return {M::Tabla, true};
    case 16: return {M::RunningInformacion, true};
    case 17: return {M::RunningInformacionCancelable, true};
    case 18: return {M::Previsualizacion, true};
    case 19: return {M::Comunicado, false};
    case 21:
    case 22: return {M::MenuOBD, true};
    default: return {};
    }
}

// Extra height of the message box for n shown lines of h pixels. With layout 10 and h = 16, 3
// lines add 0, 5 lines add 2 * 16 = 32, and 6 or more stay at 3 * 16 = 48.
TAlturaMensajeCV alturaMensaje(int32_t tipoGrafico, int32_t n, int32_t h)
{
    // Per layout: the line count from which the box stops growing, and its extra lines there.
    int32_t tope = 0, lineasTope = 0;
    switch (tipoGrafico) {
    case 3: tope = 10, lineasTope = 7; break;
    case 10:
    case 16:
    case 17: tope = 6, lineasTope = 3; break;
    case 11: tope = 13, lineasTope = 10; break;
    default: return {};
    }
    // Up to three lines fit the base height, so the box is never made smaller than kAltoMensaje.
    if (n <= 3)
        return {true, 0};
    // In each row lineasTope equals tope - 3, so both branches meet at the cap and the height does
    // not jump there. Keep that relation when adding a layout.
    return {true, n >= tope ? lineasTope * h : (n - 3) * h};
}

bool referenciaConStore(int32_t referencia)
{
    return std::find(std::begin(kReferenciasStore), std::end(kReferenciasStore), referencia) !=
           std::end(kReferenciasStore);
}

} // namespace consultarvalores

using namespace consultarvalores;
using Unit_ImageButton::TImageButton;

namespace {

constexpr int32_t kEsperaPrevisualizacionMs = 2000;
// The timer ticks at this interval and compares the clock with the deadline, so a wait can end
// slightly later than its nominal length.
constexpr int32_t kSondeoPrevisualizacionMs = 50;
constexpr int32_t kTicksEsperaComunicado = 3000;
// Code handed to gestionarErrorComunicacion when showing a step or producing its preview throws.
constexpr int32_t kErrorPaso = 101;

// This is the count the label declares, not the length of its text list. The two may differ, and
// textoPaso covers that by giving an empty text for an index past the list.
int32_t numeroTextos(const TPasoPtr& paso)
{
    const TEtiquetaDesarrolloPtr e = paso->getEtiquetaDesarrollo();
    return e ? e->getNumeroSegInfo() : 0;
}

// The i-th information text (from 0); a text the step does not hold is empty.
QString textoPaso(const TPasoPtr& paso, int32_t i)
{
    const TEtiquetaDesarrolloPtr e = paso->getEtiquetaDesarrollo();
    const QStringList t = e ? e->getTextoEtiquetas() : QStringList();
    return i >= 0 && i < t.size() ? t.at(i) : QString();
}

// The first n information texts, in order.
QStringList textosPaso(const TPasoPtr& paso)
{
    QStringList r;
    for (int32_t i = 0; i < numeroTextos(paso); ++i)
        r << textoPaso(paso, i);
    return r;
}

// Every information text followed by CR LF.
QString textoInformacion(const TPasoPtr& paso)
{
    QString t;
    for (const QString& s : textosPaso(paso))
        t += s + QStringLiteral("\r\n");
    return t;
}

// Texts with variables can change between repetitions of one step, so the handlers rewrite the
// message box when this is true. Without variables the text is written once, when the step is new.
bool conVariables(const TPasoPtr& paso)
{
    const TEtiquetaDesarrolloPtr e = paso->getEtiquetaDesarrollo();
    return e && e->getNumeroVariables() >= 1;
}

// Null and empty lists count the same, so a false result also tells the caller that the pointer
// can be dereferenced.
bool vacia(const TListaPtr& l) { return !l || l->numElementos() == 0; }

// Gives null when the element is not a measurement, so callers test the result. The list itself
// must not be null.
TMedidaDataComPtr medida(const TListaPtr& l, int32_t i) { return std::dynamic_pointer_cast<TMedidaDataCom>(l->getElemento(i)); }

} // namespace

// --- Step bookkeeping.

bool TFrame_ConsultarValores::pasoEsNuevo(const TPasoPtr& paso) const
{
    const TVentanaPrincipal* v = ventana();
    // Without a window there is no stored code to compare with, so each step counts as new. The
    // answer turns to false once registrarPaso has run for the step, which is why handlers that
    // ask must run before the recording.
    return !v || paso->getCodPaso() != v->codigoPasoActual;
}

void TFrame_ConsultarValores::registrarPaso(const TPasoPtr& paso)
{
    if (TVentanaPrincipal* v = ventana())
        v->codigoPasoActual = paso->getCodPaso();
}

// --- First load and dispatcher.

void TFrame_ConsultarValores::cargarFrameInfo_DATA_COM(const TPasoPtr& paso)
{
    diagnosis::sinExcepciones([&] {
        primeraCarga();
        mostrarInformacionPaso_DATA_COM(paso);
        // Cleared last, so the first load and the showing of the step still run with the previous
        // value.
        modoSystemDisplay_ = false;
    });
}

void TFrame_ConsultarValores::mostrarInformacionPaso_DATA_COM(const TPasoPtr& paso)
{
    if (!paso)
        return;
    // Preparation and dispatch share one handler. An exception in either skips the recording at
    // the end of despacharPaso, so the same step counts as new when it comes again, unless its
    // handler had already recorded it.
    try {
        // The preparation does not record the step, so despacharPaso still finds it new right
        // after.
        if (pasoEsNuevo(paso))
            prepararPasoNuevo(paso);
        despacharPaso(paso);
    } catch (...) {
        gestionarErrorComunicacion(kErrorPaso);
    }
}

// Removes what the previous step left on screen (wait windows, instrument button, typed text, open
// graph) and then looks for a measurement that brings the instrument button back. The early
// returns leave the button hidden.
void TFrame_ConsultarValores::prepararPasoNuevo(const TPasoPtr& paso)
{
    TVentanaPrincipal* v = ventana();
    if (IFormularioPrincipalPtr f = formularioPrincipal()) {
        f->cerrarEspera();
        f->cerrarEsperaConexion();
        f->habilitarBotonSwitch();
    }
    auto* iv = v ? qobject_cast<TImageButton*>(v->componente(QStringLiteral("RoundButton_InstrumentosVirtuales"))) : nullptr;
    if (iv)
        iv->setVisible(false);
    showBotonIV_ = false;
    // The interaction frame keeps its own flag for the button, so it has to be cleared along with
    // this frame's.
    auto* interaccion = v ? dynamic_cast<TFrame_Interaccion*>(v->frameDe(fInteraccion)) : nullptr;
    if (interaccion)
        interaccion->setShowBotonIV(false);
    editEdicion_->clear();
    // A graph left open would make the handlers send the new step to it instead of to the grid.
    if (graficandoMedidasPaso() != TTipoGraficaMedida::tgmNONE)
        cerrarGraficaPaso();
    const TListaPtr medidas = paso->getMedidasPaso();
    if (vacia(medidas))
        return;
    TMedidaDataComPtr grafica;
    // The search stops at the first measurement whose representation is 4, 5 or 6, and that one
    // alone decides the button. With representations 1, 6, 4 the 6 is taken and the 4 is not
    // looked at.
    for (int32_t i = 0; i < medidas->numElementos() && !grafica; ++i)
        if (const TMedidaDataComPtr m = medida(medidas, i); m && m->getIdRepresentacion() >= 4 && m->getIdRepresentacion() <= 6)
            grafica = m;
    if (!grafica)
        return;
    // Representations 4 and 5 select the time-profile images and 6 the instrument images.
    const bool graficable = grafica->getIdRepresentacion() != 6;
    // Here the id is the step's, not the measurement's. A step with id 3 is shown by the
    // interaction frame, so the button is announced there and not on this screen.
    if (paso->getIdRepresentacion() != 3) {
        showBotonIV_ = true;
        if (iv)
            iv->setVisible(true);
        // The bar is laid out again after the button's visibility has changed.
        if (v)
            v->botonera().redimensionarBotonera(CONSULTARVALORES);
    } else if (interaccion) {
        interaccion->setShowBotonIV(true);
    }
    // The three states share a base name: BTNTimeProfile, BTNTimeProfileDown and
    // BTNTimeProfileDis, or the same endings on BTNInst.
    if (iv) {
        const QString base = graficable ? QStringLiteral("BTNTimeProfile") : QStringLiteral("BTNInst");
        iv->setBackground(diagnosis::imagen(base));
        iv->setBackgroundDown(diagnosis::imagen(base + QStringLiteral("Down")));
        iv->setBackgroundDisabled(diagnosis::imagen(base + QStringLiteral("Dis")));
    }
    if (auto* t = v ? v->frameComo<IFrame_TipoAccionFunciones>(fTipoAccion) : nullptr)
        t->setPasoGraficable(graficable, paso);
    // Reached only for a step with a measurement of representation 4 to 6. Focus moves to the
    // button only when it is both visible and enabled.
    if (v && v->componenteVisible(QStringLiteral("RoundButton_Continue")) &&
        v->componenteHabilitado(QStringLiteral("RoundButton_Continue")))
        if (QWidget* c = v->componente(QStringLiteral("RoundButton_Continue")))
            c->setFocus(Qt::OtherFocusReason);
}

void TFrame_ConsultarValores::despacharPaso(const TPasoPtr& paso)
{
    // Read once before the switch, because the dialog and bulletin branches record the step while
    // they run and a later question would answer false.
    const bool nuevo = pasoEsNuevo(paso);
    const TTipoPasoCV tipo = tipoPaso(paso->getIdRepresentacion());
    TVentanaPrincipal* v = ventana();
    switch (tipo.manejo) {
    case TManejoPaso::Informacion:
        if (nuevo)
            resetearFrame();
        mostrarMensajeInformativo_DATA_COM(paso);
        break;
    case TManejoPaso::Running:
    case TManejoPaso::RunningBotones:
        // A new running step builds its layout; a repetition only refreshes texts and values,
        // which avoids resetting the frame at each update.
        if (nuevo) {
            mostrarMenuRunning_DATA_COM(paso);
        } else {
            actualizarMenuRunning_DATA_COM(paso);
            // On a repetition of id 8 the button panel is enabled again if it was disabled. Id 2
            // shares the branch but leaves the panel as it is.
            if (tipo.manejo == TManejoPaso::RunningBotones && v && !v->componenteHabilitado(QStringLiteral("Panel_Buttons")))
                v->setComponenteHabilitado(QStringLiteral("Panel_Buttons"), true);
        }
        break;
    case TManejoPaso::Interaccion: mostrarMenuInteraccion_DATA_COM(paso); break;
    case TManejoPaso::Edicion:
        if (nuevo) {
            resetearFrame();
            editEdicion_->clear();
        }
        mostrarMenuEdicion_DATA_COM(paso);
        break;
    case TManejoPaso::Menu:
        // A repetition leaves the menu alone, since building it again would reset the selection
        // frame while the user is choosing.
        if (nuevo)
            mostrarMenuSeleccionPaso_DATA_COM(paso);
        break;
    case TManejoPaso::Error: mostrarMenuError_DATA_COM(paso); break;
    case TManejoPaso::Guardar:
    case TManejoPaso::Abrir:
        if (nuevo) {
            // Recorded before the dialog: the engine's answer may bring the next step while it is open.
            registrarPaso(paso);
            // The second argument selects the dialog: 1 saves, any other value opens.
            mostrarMenuDialog_DATA_COM(paso, tipo.manejo == TManejoPaso::Guardar ? 1 : 2);
        }
        break;
    case TManejoPaso::InformacionEdicion:
        if (nuevo) {
            resetearFrame();
            editEdicion_->clear();
        }
        mostrarMensajeInformativoEdit_DATA_COM(paso);
        break;
    case TManejoPaso::Tabla: mostrarTablaPaso(paso, nuevo); break;
    case TManejoPaso::RunningInformacion:
        if (nuevo) {
            resetearFrame();
            checkProcesando_ = false;
        }
        mostrarMensajeInformativoRunning_DATA_COM(paso);
        break;
    case TManejoPaso::RunningInformacionCancelable:
        if (nuevo) {
            resetearFrame();
            checkProcesando_ = false;
            editEdicion_->clear();
        }
        mostrarMensajeInformativoRunningCancelable_DATA_COM(paso);
        // The cancellable variant needs its buttons, so the panel is checked on each arrival of
        // the step, not only on repetitions as for id 8.
        if (v && !v->componenteHabilitado(QStringLiteral("Panel_Buttons")))
            v->setComponenteHabilitado(QStringLiteral("Panel_Buttons"), true);
        break;
    case TManejoPaso::Previsualizacion: mostrarPrevisualizacion(paso, nuevo); break;
    case TManejoPaso::Comunicado:
        if (nuevo)
            mostrarComunicadoPaso(paso);
        break;
    case TManejoPaso::MenuOBD:
        // Unlike the plain menu, this one is loaded again on repetitions too.
        if (v)
            TCallbacksVentana::de(*v)->cargarMenuSeleccionOBD_DATA_COM(paso);
        break;
    case TManejoPaso::Ninguno: break;
    }
    // Recorded after the handler has run, because several handlers call pasoEsNuevo themselves.
    // Recording earlier would make them treat the first showing as a repetition and skip their
    // layout.
    if (tipo.registra)
        registrarPaso(paso);
    // A new step resets the frame; the step shown stays the one the table and the buttons answer.
    pasoActual_ = paso;
}

// --- Values of a step.

void TFrame_ConsultarValores::mostrarValoresPaso(const TListaPtr& medidas, const TListaPtr& colecciones)
{
    // One row per measurement and per collection, written by the live values' own row routines (the
    // measurement's display text with its unit and range, the collection's current value); a repetition
    // with the same rows refreshes them in place.
    std::vector<TObjectPtr> elementos;
    // A null list adds no rows, and elements of another type are left out. Measurements come first
    // and collections after them, which is the order of the rows.
    for (int32_t i = 0; medidas && i < medidas->numElementos(); ++i)
        if (const TMedidaDataComPtr m = medida(medidas, i))
            elementos.push_back(m);
    for (int32_t i = 0; colecciones && i < colecciones->numElementos(); ++i)
        if (const auto c = std::dynamic_pointer_cast<TColeccion>(colecciones->getElemento(i)))
            elementos.push_back(c);
    // With nothing to show, the grid keeps its rows and its visibility.
    if (elementos.empty())
        return;
    const auto nombre = [](const TObjectPtr& o) {
        if (const auto m = std::dynamic_pointer_cast<TMedidaDataCom>(o))
            return m->getNombre();
        const auto c = std::dynamic_pointer_cast<TColeccion>(o);
        return c ? c->getNombre() : QString();
    };
    // The collection cast needs no null test, since the loops above let in nothing but
    // measurements and collections.
    const auto escribir = [this](TAdvObjetoGrid& fila, const TObjectPtr& o) {
        if (const auto m = std::dynamic_pointer_cast<TMedidaDataCom>(o))
            actualizarFilaValor_DATA_COM(fila, m.get());
        else
            actualizarFilaColeccion_DATA_COM(fila, std::dynamic_pointer_cast<TColeccion>(o).get());
    };
    // The rows are reused when their number and their names, in order, match the step. Rows A, B
    // followed by a step with B, A are therefore rebuilt. Grid rows count from 1 and the vector
    // from 0, hence r + 1.
    bool mismas = gridValores_->countObjetos() == int32_t(elementos.size());
    for (int32_t r = 0; mismas && r < int32_t(elementos.size()); ++r) {
        const TAdvObjetoGridPtr f = gridValores_->getObjeto(r + 1);
        mismas = f && f->getValor(0) == nombre(elementos[size_t(r)]);
    }
    if (!mismas) {
        gridValores_->borrarObjetos();
        for (const TObjectPtr& o : elementos) {
            auto fila = std::make_shared<TAdvObjetoGrid>(-1, nombre(o), true);
            // Column 0 holds the name, column 1 gets this zero and the loop adds columns 2 to 6,
            // so the row has its seven cells before escribir fills them.
            fila->addValor(QStringLiteral("0"));
            for (int32_t c = 2; c <= 6; ++c)
                fila->addValor(QString());
            fila->setObjeto(o, 0);
            // Filled before it is added, so the row enters the grid with its values in place.
            escribir(*fila, o);
            gridValores_->anadirObjeto(fila);
        }
        gridValores_->updateObjetos();
    } else {
        for (int32_t r = 0; r < int32_t(elementos.size()); ++r)
            escribir(*gridValores_->getObjeto(r + 1), elementos[size_t(r)]);
    }
    // The step's values use the grid, so the scrolling area gives way to it.
    scrollValores_->setVisible(false);
    gridValores_->setVisible(true);
    panelContValores_->resize(panelContValores_->width(), 1);
    // isHidden reports explicit hiding of the panel itself, whereas isVisible would also be false
    // while a parent is not shown.
    if (panelValores_->isHidden())
        panelValores_->setVisible(true);
    NxHeaderPanel_ValoresResize();
    forms::realinear(this);
    gridValores_->update();
}

// Gives one text per row, made of the name in column 0 and the value in column 2. A row named
// Speed with 50 in column 2 gives Speed=50.
QStringList TFrame_ConsultarValores::textosValoresPaso() const
{
    QStringList r;
    for (int32_t i = 1; i <= gridValores_->countObjetos(); ++i)
        if (const TAdvObjetoGridPtr f = gridValores_->getObjeto(i))
            r << f->getValor(0) + QLatin1Char('=') + f->getValor(2);
    return r;
}

// --- Information box.

void TFrame_ConsultarValores::escribirTextosPaso(const QString& texto, bool escribir)
{
    // When escribir is false the box keeps its text, so a repetition with fixed texts does not
    // write it again.
    if (escribir)
        escribirMensajeInformativo(texto, false, false, 3, 13, 2, 2);
}

// Fits the message box to its text and pushes the panel below it down. It reads tipoGrafico_ and
// the document, so the layout must be chosen and the text written before the call.
void TFrame_ConsultarValores::ajustarMensajeInformativo()
{
    // Laid out at the box's width first: the count is of the lines as shown.
    QTextDocument* doc = richEdit_->document();
    // Asking for the size makes the document complete its layout; without it the line counts below
    // could be missing or out of date.
    doc->size();
    int32_t n = 0;
    // Each paragraph counts its wrapped lines and at least one, so a blank paragraph also takes up
    // height. One long paragraph wrapped into four lines counts as 4.
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        n += b.layout() ? std::max(1, b.layout()->lineCount()) : 1;
    const TAlturaMensajeCV a = alturaMensaje(tipoGrafico_, n, altoLineaMensaje());
    if (!a.aplica)
        return;
    panelMensaje_->resize(panelMensaje_->width(), kAltoMensaje + a.extra);
    // The header stays 10 pixels shorter than the panel that holds it, whatever the extra height.
    headerMensaje_->resize(headerMensaje_->width(), panelMensaje_->height() - 10);
    forms::realinear(headerMensaje_);
    const int32_t arriba = kAltoMensaje + a.extra;
    // Layouts 10 and 11 have the edit panel under the message, and 16 and 17 the processing panel.
    // The new top equals the message panel's height, so the two do not overlap. Layout 3 grows
    // without moving either.
    if (tipoGrafico_ == 10 || tipoGrafico_ == 11)
        panelEdicion_->move(panelEdicion_->x(), arriba);
    if (tipoGrafico_ == 16 || tipoGrafico_ == 17)
        panelProcesando_->move(panelProcesando_->x(), arriba);
    forms::realinear(this);
}

int32_t TFrame_ConsultarValores::altoLineaMensaje() const
{
    QTextCursor c(richEdit_->document());
    // charFormat describes the character before the cursor, so the cursor steps past the first
    // one. The line height then follows the font the text was written with; an empty document
    // falls back to the widget's font.
    c.movePosition(QTextCursor::NextCharacter);
    return TUtilsTexto::altoTexto(richEdit_->document()->isEmpty() ? richEdit_->font() : c.charFormat().font());
}

// --- Information step.

void TFrame_ConsultarValores::mostrarMensajeInformativo_DATA_COM(const TPasoPtr& paso)
{
    // Chooses the layout from what the step carries: values alone use 1, texts alone 2, and texts
    // with measurements or collections 3. Layouts are configured only for a new step, while texts
    // and values are refreshed on repetitions too.
    codigoPasoSwitchOff_ = paso->getCodPaso();
    const bool nuevo = pasoEsNuevo(paso);
    const int32_t I = numeroTextos(paso);
    const TListaPtr M = paso->getMedidasPaso();
    // An empty collection list becomes null here, so the later tests on C mean that there are rows
    // to show.
    const TListaPtr C = vacia(paso->getColeccionesPaso()) ? nullptr : paso->getColeccionesPaso();
    const bool escribir = nuevo || conVariables(paso);
    if (I == 0 && !vacia(M)) {
        // While a graph is open it receives the measurements, and the return leaves the message
        // box and grid untouched.
        if (graficandoMedidasPaso() != TTipoGraficaMedida::tgmNONE) {
            mostrarGraficaPaso_DATA_COM(paso, M);
            return;
        }
        tipoGrafico_ = 1;
        if (nuevo)
            configurarTipoGrafico(1);
        panelMensaje_->setVisible(false);
        mostrarValoresPaso(M, C);
    } else if (I > 0 && vacia(M)) {
        tipoGrafico_ = C ? 3 : 2;
        if (nuevo)
            configurarTipoGrafico(2);
        // Set again after layout 2 has been configured, so that a step with collections continues
        // as layout 3.
        tipoGrafico_ = C ? 3 : 2;
        panelMensaje_->setVisible(true);
        escribirTextosPaso(textoInformacion(paso), escribir);
        if (C) {
            if (nuevo)
                configurarTipoGrafico(3);
            panelMensaje_->setVisible(true);
            mostrarValoresPaso(nullptr, C);
        }
    } else if (I > 0) {
        if (graficandoMedidasPaso() != TTipoGraficaMedida::tgmNONE) {
            mostrarGraficaPaso_DATA_COM(paso, M);
            return;
        }
        tipoGrafico_ = 3;
        if (nuevo)
            configurarTipoGrafico(3);
        panelMensaje_->setVisible(true);
        escribirTextosPaso(textoInformacion(paso), escribir);
        mostrarValoresPaso(M, C);
    } else {
        // No texts and no measurements: collections alone are shown, and if there are none either,
        // mostrarValoresPaso returns without touching the grid.
        tipoGrafico_ = 1;
        if (nuevo)
            configurarTipoGrafico(1);
        panelMensaje_->setVisible(false);
        mostrarValoresPaso(nullptr, C);
    }
    forms::realinear(this);
}

// --- Running process.

void TFrame_ConsultarValores::mostrarTextoRunning(const QString& texto)
{
    // Kept before the form is looked up, so the last text is remembered even when there is no main
    // form to show it.
    textRunning_ = texto;
    IFormularioPrincipalPtr f = formularioPrincipal();
    if (!f)
        return;
    // An open wait window only changes its message, so successive texts do not open it again.
    if (f->panelEsperaVisible()) {
        f->actualizarMensajeEspera(texto);
    } else {
        f->mostrarEspera(texto, true);
        // The switch button is disabled when the wait opens. The next new step closes the wait and
        // calls habilitarBotonSwitch in prepararPasoNuevo.
        if (TVentanaPrincipal* v = ventana())
            v->setComponenteHabilitado(QStringLiteral("ImageButton_Switch"), false);
    }
}

void TFrame_ConsultarValores::mostrarMenuRunning_DATA_COM(const TPasoPtr& paso)
{
    diagnosis::sinExcepciones([&] {
        // Stored before the check for texts, so a step without texts is remembered although
        // nothing of it is shown.
        pasoRunning_ = paso;
        const int32_t I = numeroTextos(paso);
        if (I == 0)
            return;
        const TListaPtr M = paso->getMedidasPaso();
        const TListaPtr C = vacia(paso->getColeccionesPaso()) ? nullptr : paso->getColeccionesPaso();
        // A step with texts alone goes to the wait window, with this frame's panels hidden. One
        // with values uses the frame, with the texts in the processing panel.
        if (vacia(M) && !C) {
            configurarTipoGrafico(99);
            for (QWidget* w : std::initializer_list<QWidget*>{panelMensaje_, panelValores_, panelEdicion_, panelProcesando_})
                w->setVisible(false);
            textRunning_.clear();
            // Each text replaces the one before, so with three texts the third stays in the window
            // and in textRunning_.
            for (const QString& t : textosPaso(paso))
                mostrarTextoRunning(t);
            return;
        }
        resetearFrame();
        panelProcesando_->setVisible(true);
        configurarTipoGrafico(4);
        mostrarValoresPaso(M, C);
        for (const QString& t : textosPaso(paso))
            escribirMensajeProcesando(t);
    });
}

// Refreshes a running step already on screen without resetting the frame or configuring a layout.
// As on the first showing, a step without texts is ignored along with its values.
void TFrame_ConsultarValores::actualizarMenuRunning_DATA_COM(const TPasoPtr& paso)
{
    const int32_t I = numeroTextos(paso);
    if (I == 0)
        return;
    const TListaPtr M = paso->getMedidasPaso();
    const TListaPtr C = vacia(paso->getColeccionesPaso()) ? nullptr : paso->getColeccionesPaso();
    if (!vacia(M)) {
        // An open graph takes the measurements, and the step's texts are not written in that case.
        if (graficandoMedidasPaso() != TTipoGraficaMedida::tgmNONE) {
            mostrarGraficaPaso_DATA_COM(paso, M);
            return;
        }
        mostrarValoresPaso(M, C);
        for (const QString& t : textosPaso(paso))
            escribirMensajeProcesando(t);
        return;
    }
    if (C)
        mostrarValoresPaso(nullptr, C);
    for (const QString& t : textosPaso(paso))
        mostrarTextoRunning(t);
}

// --- Interaction, edit and menus.

void TFrame_ConsultarValores::mostrarMenuInteraccion_DATA_COM(const TPasoPtr& paso)
{
    TVentanaPrincipal* v = ventana();
    auto* interaccion = v ? dynamic_cast<TFrame_Interaccion*>(v->frameDe(fInteraccion)) : nullptr;
    const int32_t I = numeroTextos(paso);
    const bool conMedidas = !vacia(paso->getMedidasPaso());
    if (interaccion) {
        // Texts take precedence: a step with both texts and measurements gets layout 3, one with
        // measurements alone gets 1. With neither, the overload that takes no step is used.
        if (I > 0)
            interaccion->configurarTipoGrafico_DATA_COM(3, paso);
        else if (conMedidas)
            interaccion->configurarTipoGrafico_DATA_COM(1, paso);
        else
            interaccion->configurarTipoGrafico(1);
    }
    const bool escribir = pasoEsNuevo(paso) || conVariables(paso);
    if (v)
        TCallbacksVentana::de(*v)->mostrarFrameInteraccion_DATA_COM(paso);
    // Written after the frame has been shown. The texts are joined without a final line break: A
    // and B give A CR LF B, whereas textoInformacion also ends the last text with a break.
    if (interaccion && I > 0 && escribir)
        interaccion->escribirMensajeInformativo(textosPaso(paso).join(QStringLiteral("\r\n")), false, false, 3, 13, 2, 2);
}

void TFrame_ConsultarValores::mostrarMenuEdicion_DATA_COM(const TPasoPtr& paso)
{
    // The layout is also set on a repetition if the edit panel has been hidden meanwhile;
    // otherwise a repetition leaves it alone.
    if (panelEdicion_->isHidden() || pasoEsNuevo(paso))
        configurarTipoGrafico(5);
    // All texts are joined without a separator into one caption, so any spacing between them must
    // come from the texts. A step without texts keeps the previous caption.
    if (numeroTextos(paso) >= 1)
        labelTextoEdicion_->setText(textosPaso(paso).join(QString()).trimmed());
    panelEdicion_->setVisible(true);
    if (IFormularioPrincipalPtr f = formularioPrincipal())
        f->cargarConsultarValores();
    // Collections are not shown on an edit step; only its measurements reach the grid.
    if (!vacia(paso->getMedidasPaso()))
        mostrarValoresPaso(paso->getMedidasPaso(), nullptr);
    forms::realinear(this);
}

void TFrame_ConsultarValores::mostrarMensajeInformativoEdit_DATA_COM(const TPasoPtr& paso)
{
    codigoPasoSwitchOff_ = paso->getCodPaso();
    const bool nuevo = pasoEsNuevo(paso);
    const int32_t I = numeroTextos(paso);
    const TListaPtr M = paso->getMedidasPaso();
    const TListaPtr C = vacia(paso->getColeccionesPaso()) ? nullptr : paso->getColeccionesPaso();
    if (I > 0) {
        // Layout 10 leaves room for values, from measurements or collections, and 11 is for a
        // message without them. The choice also sets how far ajustarMensajeInformativo lets the
        // box grow: 3 extra lines in 10, and 10 extra lines in 11.
        const int32_t codigo = !vacia(M) ? 10 : (C ? 10 : 11);
        tipoGrafico_ = codigo;
        if (nuevo)
            configurarTipoGrafico(codigo);
        panelMensaje_->setVisible(true);
        // The first text goes to the message box and the second to the caption of the edit field;
        // further texts are not used.
        escribirTextosPaso(textoPaso(paso, 0), nuevo || conVariables(paso));
        mostrarValoresPaso(vacia(M) ? nullptr : M, C);
    }
    // A step with fewer than two texts has an empty caption.
    labelTextoEdicion_->setText(textoPaso(paso, 1).trimmed());
    panelEdicion_->setVisible(true);
    forms::realinear(this);
    // Comes after the text is written and the panels are aligned, because the wrapped line count
    // depends on the box's width.
    ajustarMensajeInformativo();
    // Focus returns to the edit field on each arrival of the step. The dispatcher clears the typed
    // text only when the step is new, so a repetition keeps it.
    editEdicion_->setFocus(Qt::OtherFocusReason);
}

void TFrame_ConsultarValores::mostrarMenuSeleccionPaso_DATA_COM(const TPasoPtr& paso)
{
    TVentanaPrincipal* v = ventana();
    if (!v)
        return;
    // The frame is emptied before the new options are loaded into it.
    if (TFrameBase* m = v->frameDe(fMenuSeleccion))
        m->resetearFrame();
    TCallbacksVentana::de(*v)->cargarMenuSeleccion_DATA_COM(paso);
}

// --- Running information.

void TFrame_ConsultarValores::mostrarMensajeInformativoRunning_DATA_COM(const TPasoPtr& paso)
{
    // Both running-information kinds come here and are told apart by the step's id: 17 keeps
    // layout 17, anything else uses 16.
    const bool cancelable = paso->getIdRepresentacion() == 17;
    const int32_t codigo = cancelable ? 17 : 16;
    codigoPasoSwitchOff_ = paso->getCodPaso();
    tipoGrafico_ = codigo;
    // With a graph open the step only feeds it; the texts, labels and panels below are skipped.
    if (graficandoMedidasPaso() != TTipoGraficaMedida::tgmNONE) {
        mostrarGraficaPaso_DATA_COM(paso, paso->getMedidasPaso());
        return;
    }
    const bool nuevo = pasoEsNuevo(paso);
    if (nuevo)
        configurarTipoGrafico(codigo);
    escribirTextosPaso(textoPaso(paso, 0), nuevo || conVariables(paso));
    panelMensaje_->setVisible(true);
    // A step with fewer than two texts leaves the processing label empty.
    labelProcesando_->setText(textoPaso(paso, 1).trimmed());
    panelProcesando_->setVisible(true);
    const TListaPtr M = paso->getMedidasPaso();
    // Collections are shown here only beside measurements; a step with collections alone leaves
    // the grid as it was.
    if (!vacia(M))
        mostrarValoresPaso(M, vacia(paso->getColeccionesPaso()) ? nullptr : paso->getColeccionesPaso());
    forms::realinear(this);
    // Last, since it needs the written text and the aligned width, and moves the processing panel
    // under the box.
    ajustarMensajeInformativo();
}

void TFrame_ConsultarValores::mostrarMensajeInformativoRunningCancelable_DATA_COM(const TPasoPtr& paso)
{
    // The differences lie elsewhere: layout 17 is picked from the id, and despacharPaso resets the
    // edit field and enables the button panel.
    mostrarMensajeInformativoRunning_DATA_COM(paso);
}

// --- Parameter-sheet preview.

void TFrame_ConsultarValores::mostrarPrevisualizacion(const TPasoPtr& paso, bool nuevo)
{
    if (nuevo) {
        // Forgets the result of an earlier preview; otherwise the test below would end this one
        // before it began.
        impresion_ = false;
        if (IFormularioPrincipalPtr f = formularioPrincipal())
            f->mostrarMensajeEspera(1, diagnosis::mensaje(QStringLiteral("Mensaje_CreandoPrevisualizacion")) +
                                           QStringLiteral("..."));
    }
    // Once produced, repetitions do nothing more; while a wait runs, the next check reads the latest step.
    if (impresion_ || esperandoPrevisualizacion_)
        return;
    esperarPrevisualizacion(paso->getCodPaso());
}

// Checks the latest step for values and starts one wait. It takes a code instead of a step so that
// each round reads the newest repetition in pasoActual_. On a new step pasoActual_ still holds the
// previous one, as despacharPaso assigns it after the handler. So values present from the start
// are found in the second round and the sheet is produced after about 2 * 2000 ms.
void TFrame_ConsultarValores::esperarPrevisualizacion(int32_t codigo)
{
    const TPasoPtr paso = pasoActual_ && pasoActual_->getCodPaso() == codigo ? pasoActual_ : nullptr;
    const TListaPtr M = paso ? paso->getMedidasPaso() : nullptr;
    // One measurement whose value differs from three dashes is enough to mark the preview ready,
    // and the loop stops there.
    for (int32_t i = 0; M && i < M->numElementos() && !impresion_; ++i)
        if (const TMedidaDataComPtr m = medida(M, i); m && m->getValor() != QLatin1String("---"))
            impresion_ = true;
    // The wait of 2 000 ms on the clock service, as a timer continuation: other steps and the user's
    // input run meanwhile.
    esperandoPrevisualizacion_ = true;
    codigoPrevisualizacion_ = codigo;
    // The deadline is an absolute time on the clock service: started at 10000, the wait ends at
    // the first tick at or after 12000.
    finPrevisualizacion_ = Clock::current()->ms() + kEsperaPrevisualizacionMs;
    // Connected once only; a further connection in each round would run the handler several times
    // per tick.
    if (!timerPrevisualizacionConectado_) {
        timerPrevisualizacionConectado_ = true;
        timerPrevisualizacion_.setInterval(kSondeoPrevisualizacionMs);
        connect(&timerPrevisualizacion_, &QTimer::timeout, this, [this] { Timer_PrevisualizacionTimer(); });
    }
    timerPrevisualizacion_.start();
}

void TFrame_ConsultarValores::Timer_PrevisualizacionTimer()
{
    // Ticks before the deadline do nothing and leave the timer running.
    if (!esperandoPrevisualizacion_ || Clock::current()->ms() < finPrevisualizacion_)
        return;
    timerPrevisualizacion_.stop();
    // Cleared before the step is checked, so that a later preview step can start its own wait even
    // if this one is dropped.
    esperandoPrevisualizacion_ = false;
    const int32_t codigo = codigoPrevisualizacion_;
    // Another step came meanwhile: this preview is over.
    if (!pasoActual_ || pasoActual_->getCodPaso() != codigo || pasoActual_->getIdRepresentacion() != 18)
        return;
    // The flag was set when this wait began, so values that arrive during it are noticed by the
    // next round. Rounds go on without a limit while the step stays the current one. Once true,
    // the flag also keeps repetitions from producing the sheet twice.
    if (impresion_) {
        // A sheet that cannot be written (an axle count that is no whole number) goes to the central
        // error handler as a failed step.
        try {
            producirPrevisualizacion(pasoActual_);
        } catch (...) {
            gestionarErrorComunicacion(kErrorPaso);
        }
    }
    else
        esperarPrevisualizacion(codigo);
}

void TFrame_ConsultarValores::producirPrevisualizacion(const TPasoPtr& paso)
{
    auto lista = std::make_shared<TLista>();
    const TListaPtr M = paso->getMedidasPaso();
    const QChar sep = displaylib::separadorDecimal();
    for (int32_t i = 0; M && i < M->numElementos(); ++i) {
        const TMedidaDataComPtr m = medida(M, i);
        if (!m)
            continue;
        // Each value is addressed on the sheet by its own measurement's development label.
        const int32_t id = m->getEtiquetaDesarrollo() ? m->getEtiquetaDesarrollo()->getId() : 0;
        auto l = std::make_shared<TImpresionDataCom>(id, displaylib::obtenerValorMedidaActual_DATA_COM(*m, false, sep));
        // The state code applies to state measurements alone; -1 marks the others.
        l->setCodEstado(m->getEsEstado() ? m->getCodigoEstadoActual() : -1);
        lista->setElemento(l);
    }
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    const QString nombre = sel.DenComercialSel ? sel.DenComercialSel->getNombre() : QString();
    // Stays empty when there is no report service or when it delivers no sheet.
    std::optional<QByteArray> hoja;
    if (const IGestionInformePtr g = gestionInforme())
        hoja = g->obtenerPlantilla(lista, sel.SistemaSel, nombre, false);
    TVentanaPrincipal* v = ventana();
    // With a sheet and a window, control passes to the sheet screen. In any other case the
    // automatic measurements are confirmed from here, provided the session facade exists.
    if (hoja && v)
        TFlujoPantallas::de(*v).cargarPlaca(*hoja, nombre);
    else if (TFDiagDATA_COM::instancia())
        TFDiagDATA_COM::enviarValidMedidasAutomaticas();
}

// --- Technical bulletin.

void TFrame_ConsultarValores::mostrarComunicadoPaso(const TPasoPtr& paso)
{
    TVentanaPrincipal* v = ventana();
    if (!v)
        return;
    // Recorded here because tipoPaso excludes id 19 from the dispatcher's recording, and before
    // processEvents, which may bring a repetition while this call is still running. That
    // repetition would otherwise count as new and load the bulletin again.
    registrarPaso(paso);
    TMenusInformacionTecnica::de(*v).estado.notaTecnicaServicio = false;
    if (TAXKorvex_Truck* f = formulario())
        f->comunicadoModelo = true;
    if (comunicacion::TGestionEsperaPtr e = comunicacion::esperaComunicacion())
        e->comenzarEspera(kTicksEsperaComunicado, 1, 0, false, diagnosis::mensaje(QStringLiteral("Mensaje_Espera")));
    // Lets the wait message be painted before the bulletin is loaded.
    QApplication::processEvents();
    // The window is looked up again because the events just processed may have closed it.
    if (TVentanaPrincipal* w = ventana())
        TFlujoPantallas::de(*w).cargarComunicadoTecnico(paso->getComunicadoTecnico(), true);
}

// --- Save and open dialogs.

void TFrame_ConsultarValores::mostrarMenuDialog_DATA_COM(const TPasoPtr& paso, int32_t check)
{
    TVentanaPrincipal* v = ventana();
    TFDiagDATA_COM* diag = TFDiagDATA_COM::instancia();
    const IExtraTest_DATA_COMPtr extra = v ? TCallbacksVentana::de(*v) : nullptr;
    // Tells the engine that the user gave up or that the path was refused, so the step ends as
    // cancelled rather than staying unanswered.
    auto cancelar = [&] {
        if (diag)
            diag->cancelarPaso(extra);
    };
    const QString instalacion = TConfiguracion::instancia() ? TConfiguracion::instancia()->getPath() : QString();
    if (check != 1) {
        const std::optional<TAperturaFichero> a = aperturaFichero(paso->getExtensionFicheroOpenDialog());
        // An extension without an entry keeps the filter of an earlier opening.
        if (a)
            filtroApertura_ = a->filtro;
    }
    configurarTipoGrafico(1);
    if (v)
        v->paneles().cuadroDialogoVisible = true;
    // The destructor lowers the dialog flag on each way out, including the early returns and an
    // exception. A new return therefore needs no cleanup of its own.
    struct Fin {
        TVentanaPrincipal* v;
        ~Fin()
        {
            if (v)
                v->paneles().cuadroDialogoVisible = false;
        }
    } fin{v};
    if (check == 1) {
        const std::optional<QString> ruta = dialogosFichero().guardar(this, QLatin1String(kSufijoParametros),
                                                                      QLatin1String(kFiltroParametros));
        if (!ruta) {
            cancelar();
            return;
        }
        // Read once, so the creation text and the backup path carry the same moment.
        const QDateTime ahora = Clock::current()->now();
        TFicheroParametros fichero;
        fichero.setArchivo(*ruta);
        fichero.setFechaCreacion(textoCreacion(ahora));
        const TSeleccion sel = TVentanaPrincipal::seleccionActual();
        fichero.setArchivoBackUp(rutaBackUp(instalacion, sel.DenComercialSel ? sel.DenComercialSel->getNombre() : QString(), ahora));
        // A path that fails the check cancels the step just as closing the dialog does, before
        // anything is passed to the runtime.
        if (!rutaGuardadoValida(fichero.getArchivo())) {
            cancelar();
            return;
        }
        // The runtime takes the paths as UTF-8 bytes with their length in bytes.
        const QByteArray usuario = fichero.getArchivo().toUtf8();
        const QByteArray backUp = fichero.getArchivoBackUp().toUtf8();
        if (!diag)
            return;
        // The paths must be set before validarPaso, which lets the engine go on with the step.
        TFDiagDATA_COM::setSavePath(usuario.constData(), int32_t(usuario.size()), backUp.constData(), int32_t(backUp.size()));
        diag->validarPaso(extra);
        return;
    }
    const std::optional<TAperturaFichero> a = aperturaFichero(paso->getExtensionFicheroOpenDialog());
    // Only extensions marked carpetaParametros start in the parameters folder under the
    // installation path.
    const QString carpeta = a && a->carpetaParametros ? QDir(instalacion).filePath(QLatin1String(kCarpetaParametros)) : QString();
    const std::optional<QString> ruta = dialogosFichero().abrir(this, carpeta, filtroApertura_);
    if (!ruta) {
        cancelar();
        return;
    }
    const QByteArray usuario = ruta->toUtf8();
    if (!diag)
        return;
    // As with saving, the path comes first and the validation after it.
    TFDiagDATA_COM::setOpenPath(usuario.constData(), int32_t(usuario.size()));
    diag->validarPaso(extra);
}

} // namespace korvex
