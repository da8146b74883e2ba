/*
 * Visits the vehicle's system types, tries to connect to their trade names and lists the outcomes
 * in a grid, type rows with system rows below. cargarFrame clears the screen and shows a warning;
 * accepting it starts realizarSystemOverview, which calls realizarOverviewTipoSistema for each
 * type to visit. Erasing uses the same run with realizarBorrado set, and then takes its work from
 * the grid rows that prepararResultadosBorrado has emptied. A Cancel only leaves a request, which
 * the run looks for between trade names, and a run visits nothing unless conexionVCI is 0.
 */
#include "screens/overview/frames/systemoverview/Frame_SystemOverview.h"
#include "screens/overview/frames/ApoyoOverview.h"

#include "mainwindow/bar/Botonera.h"
#include "mainwindow/callbacks/CallbacksVentana.h"
#include "mainwindow/developer/DeveloperVentana.h"
#include "mainwindow/panels/PanelesVentana.h"
#include "mainwindow/form/RegistroFrames.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/scans/ScansVentana.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "communication/facade/FComunicacion.h"
#include "communication/wait/GestionEspera.h"
#include "controls/buttons/Unit_ImageButton.h"
#include "controls/buttons/Unit_RoundButton.h"
#include "controls/panels/HeaderPanel.h"
#include "controls/richtext/Unit_RxFormatoTexto.h"
#include "engine/entities/Unit_ErrorDiagnosisDataCom.h"
#include "engine/facade/Unit_FDiagDATA_COM.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/Modelo.h"
#include "foundation/types/Sistema.h"
#include "foundation/utils/MessagePump.h"
#include "foundation/utils/Unit_Utils.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "platform/forms/FormasVcl.h"
#include "platform/widgets/AdvSmoothProgressBar.h"
#include "platform/widgets/AnimadorSprites.h"

#include <QLabel>
#include <QResizeEvent>
#include <QTextEdit>

#include <algorithm>

namespace korvex {

using Unit_ImageButton::TImageButton;
using FilaGrid = overview::TObjetoGridSimple;
using FilaGridPtr = overview::TObjetoGridSimplePtr;

namespace {

constexpr int kAnchoDiseno = 782;
constexpr int kAltoDiseno = 422;
constexpr int kAltoCabecera = 36;
constexpr int kAnchoAccion = 157;
constexpr int kAltoAccion = 23;
constexpr TColor kBlanco = 0xFFFFFF;
// Colours are written blue first: this one is red 0x20, green 0x4F, blue 0x7D.
constexpr TColor kAzulBoton = 0x7D4F20;
constexpr TColor kFuenteBorrar = 0xCEA266;

// The height picks the font size: the 23-high action button gets 13 pixels, the 31-high panel
// buttons get 16.
TImageButton* nuevoBoton(QWidget* padre, const char* nombre, int w, int h)
{
    auto* b = new TImageButton(padre);
    b->setObjectName(QLatin1String(nombre));
    b->resize(w, h);
    b->setAlignment(vcl::taCenter);
    b->setFont(botones::TFont(forms::fuentePixeles(QStringLiteral("Arial"), h < 30 ? 13 : 16), vcl::clBlack));
    return b;
}

// Panels start hidden at the origin; FrameResize centres them while hidden, and the method that
// shows one works out its final place.
THeaderPanel* nuevoPanel(QWidget* padre, const char* nombre, int w, int h, const QString& cabecera)
{
    auto* p = new THeaderPanel(padre);
    p->setObjectName(QLatin1String(nombre));
    p->SetBounds(0, 0, w, h);
    p->setCaption(cabecera);
    p->setVisible(false);
    return p;
}

QLabel* nuevaEtiqueta(QWidget* padre, const char* nombre, int y, bool negrita)
{
    auto* l = new QLabel(padre);
    l->setObjectName(QLatin1String(nombre));
    // Names from the catalogue and the vehicle are shown as they are.
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignCenter);
    // 450 wide from x = 15 leaves an equal margin of 15 on both sides of the 480-wide wait panel.
    l->setGeometry(15, y, 450, 20);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(13);
    f.setBold(negrita);
    l->setFont(f);
    return l;
}

// The wait manager's current wait ends (the window's VCI-data report, which does nothing else).
void terminarEsperaActual(TVentanaPrincipal* v)
{
    // Without a window there is no callback to go through, so the wait manager is told directly;
    // with no current wait either, nothing happens.
    if (v)
        TCallbacksVentana::de(*v)->setDatosDispositivo(QString(), QString(), QString());
    else if (const comunicacion::TGestionEsperaPtr e = comunicacion::esperaComunicacion())
        e->terminarEspera();
}

// Used by both the counting pass and the visiting pass of a run, so that the progress total and
// the visits leave out the same types.
bool tipoVisitado(int32_t id)
{
    return id != TFrame_SystemOverview::kTipoNinguno && id != TFrame_SystemOverview::kTipoExcluido1 &&
           id != TFrame_SystemOverview::kTipoExcluido2;
}

} // namespace

TFrame_SystemOverview::TFrame_SystemOverview(QWidget* owner)
    : TFrameListaHost(QLatin1String(kClase), owner), operaciones(TOperacionesOverview::delControl())
{
    // FrameResize needs the header, grid, buttons and panels, none of which exists here. Qt delays
    // the resize event of a widget not yet shown, and the constructor calls FrameResize itself
    // once they are built.
    resize(kAnchoDiseno, kAltoDiseno);
    const TInforAplicacion info = apoyoOverview::informacion();
    cabecera_ = apoyoOverview::vestirPantalla(this, "NxHeaderPanel_SystemOverview", kAltoCabecera);
    cabecera_->setCaption(apoyoOverview::mensaje("mensaje_SystemOverview"));

    grid_ = new overview::TListGridSimpleOverviewSimple(cabecera_);
    grid_->setObjectName(QStringLiteral("ListGridSimple_SystemOverview"));
    grid_->setFixedRows(0);
    grid_->setScrollBars(TScrollStyle::ssVertical);
    grid_->setOptions({});
    grid_->setColor(kBlanco);
    grid_->setDefaultRowHeight(27);
    QFont fGrid(QStringLiteral("Arial"));
    fGrid.setPixelSize(12);
    grid_->setFont(fGrid);
    QFont fBoton(QStringLiteral("Arial"));
    fBoton.setPixelSize(12);
    fBoton.setBold(true);
    grid_->setFontButton(fBoton);
    fondoMostrar_ = apoyoOverview::bitmap("BTNMostrarErrores");
    fondoOcultar_ = apoyoOverview::bitmap("BTNOcultarErrores");
    grid_->setIconOpenError(&fondoMostrar_);
    grid_->setIconCloseError(&fondoOcultar_);
    // Type rows bold, size 13, in the template's greys; system rows black on white, size 12.
    grid_->anadirEstiloPadre(std::make_shared<overview::TParentStyle>(info.colorGray150, info.colorGray20,
                                                                     info.colorGray20, true, true, 13));
    grid_->anadirEstiloPadre(std::make_shared<overview::TParentStyle>(0x000000, kBlanco, kBlanco, true, false, 12));
    grid_->setErrorPresente(apoyoOverview::mensaje("Mensaje_ErrorPresente"));
    grid_->setErrorNoPresente(apoyoOverview::mensaje("Mensaje_ErrorNoPresente"));
    grid_->setErrorOthers(apoyoOverview::mensaje("Etiqueta_OtrosMay"));
    grid_->setMostrarErrores(apoyoOverview::mensaje("mensaje_MostrarErrores"));
    grid_->setOcultarErrores(apoyoOverview::mensaje("mensaje_OcultarErrores"));
    grid_->setFocusColor(info.colorAzul75);
    grid_->setGridColor(info.colorGray60);
    grid_->anadirColumna(std::make_shared<overview::TColumna>(QString(), overview::acIzquierda, overview::tcAjustada, 5, 0));
    grid_->anadirColumna(std::make_shared<overview::TColumna>(QString(), overview::acCentrar, overview::tcTamanoFijo, 10, 151));
    grid_->OnClick = [this](TDiagnosisCustomGrid*) { ListGridSimple_SystemOverviewClick(); };
    grid_->OnDblClick = [this](TDiagnosisCustomGrid*) { ListGridSimple_SystemOverviewDblClick(); };
    grid_->OnMouseUp = [this](TDiagnosisCustomGrid*, Qt::MouseButton b, Qt::KeyboardModifiers, int32_t x, int32_t y) {
        ListGridSimple_SystemOverviewMouseUp(b, x, y);
    };

    botonShowAll_ = new TRoundButton(cabecera_);
    botonShowAll_->setObjectName(QStringLiteral("RoundButton_ShowAll"));
    botonShowAll_->resize(kAnchoAccion, kAltoAccion);
    botonShowAll_->setStyle(Unit_RoundButton::rbImagen);
    botonShowAll_->OnClick = [this](QObject*) { RoundButton_ShowAllClick(); };
    botonShowAllMostrar();

    botonBorrar_ = nuevoBoton(cabecera_, "RoundButton_BorrarErrores", kAnchoAccion, kAltoAccion);
    botonBorrar_->setColorDisabledFont(kFuenteBorrar);
    botonBorrar_->setFunctionFont(botones::TFont(forms::fuentePixeles(QStringLiteral("Arial"), 8), info.colorGray150));
    botonBorrar_->setFont(botones::TFont(forms::fuentePixeles(QStringLiteral("Arial"), 13), kAzulBoton));
    // One image serves the four states, so the background does not tell them apart; the disabled
    // state has its own font colour.
    for (auto set : {&TImageButton::setBackground, &TImageButton::setBackgroundDown, &TImageButton::setBackgroundDisabled,
                     &TImageButton::setBackgroundSelected})
        (botonBorrar_->*set)(fondoMostrar_);
    botonBorrar_->setCaption(apoyoOverview::mensaje("Mensaje_BorrarErroresOverview"));
    botonBorrar_->OnClick = [this](QObject*) { RoundButton_BorrarErroresClick(); };
    // Stays hidden until a run ends with numErrores above zero.
    forms::setVisiblePropio(botonBorrar_, false);

    // The warning panel.
    panelMensaje_ = nuevoPanel(this, "Panel_Mensaje", 600, 384, apoyoOverview::mensaje("Mensaje_OverviewProceso"));
    imagenWarning_ = new QLabel(panelMensaje_);
    imagenWarning_->setObjectName(QStringLiteral("Image_Warning"));
    imagenWarning_->setGeometry(15, 40, 64, 64);
    const QImage aviso = apoyoOverview::bitmap("Warning");
    // Without the bitmap the label stays empty and the panel works as before.
    if (!aviso.isNull())
        imagenWarning_->setPixmap(QPixmap::fromImage(aviso.scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    RxRichEdit_Informacion = new QTextEdit(panelMensaje_);
    RxRichEdit_Informacion->setObjectName(QStringLiteral("RxRichEdit_Informacion"));
    RxRichEdit_Informacion->setReadOnly(true);
    RxRichEdit_Informacion->setAcceptRichText(false);
    RxRichEdit_Informacion->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The read-only text never keeps the focus.
    RxRichEdit_Informacion->setFocusPolicy(Qt::NoFocus);
    RxRichEdit_Informacion->setFrameShape(QFrame::NoFrame);
    RxRichEdit_Informacion->setGeometry(96, 40, 496, 290);
    botonAceptarMsj_ = nuevoBoton(panelMensaje_, "RoundButton_AceptarMsj", 130, 31);
    botonCancelarMsj_ = nuevoBoton(panelMensaje_, "RoundButton_CancelarMsj", 130, 31);
    botonCancelarMsj_->move(15, 340);
    botonAceptarMsj_->move(455, 340);
    botonAceptarMsj_->setCaption(apoyoOverview::mensaje("Mensaje_Aceptar"));
    botonAceptarMsj_->setFunctionCaption(QStringLiteral("ESC"));
    botonCancelarMsj_->setCaption(apoyoOverview::mensaje("Mensaje_CancelarMIN"));
    botonCancelarMsj_->setFunctionCaption(QStringLiteral("F11"));
    botonAceptarMsj_->OnClick = [this](QObject*) { RoundButton_AceptarMsjClick(); };
    botonCancelarMsj_->OnClick = [this](QObject*) { RoundButton_CancelarMsjClick(); };

    // The wait panel of a run.
    panelEspera_ = nuevoPanel(this, "Panel_Espera", 480, 321, apoyoOverview::mensaje("Mensaje_OverviewProceso"));
    labelEspera_ = nuevaEtiqueta(panelEspera_, "Label_Espera", 38, false);
    animacion_ = new TAnimadorSprites(panelEspera_);
    animacion_->setObjectName(QStringLiteral("RxGIFAnimator_Espera"));
    animacion_->setGeometry(190, 60, 100, 100);
    // The strip is cut into 10 frames; Timer_CambioTimer counts 0 to 9 and must change with this
    // number.
    animacion_->setImagen(apoyoOverview::bitmap("AnimacionEspera"), 10);
    labelTipoSistema_ = nuevaEtiqueta(panelEspera_, "Label_TipoSistema", 165, true);
    labelSistemaDetectado_ = nuevaEtiqueta(panelEspera_, "Label_SistemaDetectado", 187, false);
    labelContadorSistemas_ = nuevaEtiqueta(panelEspera_, "Label_ContadorSistemas", 209, true);
    progreso_ = new TAdvSmoothProgressBar(panelEspera_);
    progreso_->setObjectName(QStringLiteral("AdvSmoothProgressBar1"));
    progreso_->setGeometry(15, 236, 450, 25);
    progreso_->setMaximum(100);
    progreso_->setStep(1);
    progreso_->setValueFormat(QStringLiteral("%.0f%%"));
    QFont fProgreso(QStringLiteral("Tahoma"));
    fProgreso.setPixelSize(16);
    fProgreso.setBold(true);
    progreso_->setValueFont(fProgreso);
    progreso_->SetAdaptacionTiempos(true);
    auto* botones = new QWidget(panelEspera_);
    botones->setObjectName(QStringLiteral("Panel_Botones"));
    botones->setGeometry(0, 272, 480, 45);
    botonCancelar_ = nuevoBoton(botones, "RoundButton_Cancelar", 130, 31);
    botonCancelar_->move(175, 6);
    botonCancelar_->setCaption(apoyoOverview::mensaje("Mensaje_CancelarMIN"));
    botonCancelar_->setFunctionCaption(QStringLiteral("ESC"));
    botonCancelar_->OnClick = [this](QObject*) { RoundButton_CancelarClick(); };

    // The look shared by the three 130-wide buttons is set in one place, after they have all been
    // created.
    for (TImageButton* b : {botonCancelar_, botonAceptarMsj_, botonCancelarMsj_}) {
        b->setColorDisabledFont(info.colorGray60);
        b->setFunctionFont(botones::TFont(forms::fuentePixeles(QStringLiteral("Arial"), 8), info.colorGray150));
        b->setBackground(apoyoOverview::bitmap("BTN130"));
        b->setBackgroundDown(apoyoOverview::bitmap("BTN130Down"));
        b->setBackgroundDisabled(apoyoOverview::bitmap("BTN130Dis"));
        b->setBackgroundSelected(apoyoOverview::bitmap("BTN130Sel"));
    }
    for (THeaderPanel* p : {panelMensaje_, panelEspera_}) {
        p->setHeaderColor(info.colorAzulClaro);
        p->setHeaderFontColor(info.ColorFuente);
        apoyoOverview::colorear(p, info.color);
    }

    // At 150 ms a step, the 10 frames take 1.5 seconds for one turn.
    Timer_Cambio.setInterval(150);
    connect(&Timer_Cambio, &QTimer::timeout, this, [this] { Timer_CambioTimer(); });

    // The warning: titles 1 and 2, then the points in the order 1, 2, 3, 5, 4.
    const QString crlf = QStringLiteral("\r\n");
    mensaje1 = QStringLiteral("1) ") + apoyoOverview::mensaje("Mensaje_WarningOverviewTitulo1") + crlf + crlf +
               QStringLiteral("2) ") + apoyoOverview::mensaje("Mensaje_WarningOverviewTitulo2") + QStringLiteral(":") + crlf;
    // The text is appended to a member, so this block must run once per frame; a second pass would
    // double the points. These four end with a comma and a blank line, the last one with a full
    // stop.
    for (const char* k : {"Mensaje_WarningOverview1", "Mensaje_WarningOverview2", "Mensaje_WarningOverview3",
                          "Mensaje_WarningOverview5"})
        mensaje2 += QStringLiteral("\t- ") + apoyoOverview::mensaje(k) + QStringLiteral(",") + crlf + crlf;
    mensaje2 += QStringLiteral("\t- ") + apoyoOverview::mensaje("Mensaje_WarningOverview4") + QStringLiteral(".");
    FrameResize();
}

TFrame_SystemOverview::~TFrame_SystemOverview() = default;

// --- The window.

TAXKorvex_Truck* TFrame_SystemOverview::formulario() const
{
    return pantallas::formulario(this);
}

TVentanaPrincipal* TFrame_SystemOverview::ventana() const
{
    return pantallas::ventana(this);
}

void TFrame_SystemOverview::habilitar(const char* componente, bool estado) const
{
    pantallas::habilitar(this, componente, estado);
}

// --- Loading and the warning panel.

int32_t TFrame_SystemOverview::cargarFrame(int32_t idConectorArg, int32_t conexionVCIArg, const TListaPtr& tipos)
{
    // The result 1 means that the warning is on screen, not that a run has taken place: the run
    // waits for the Accept button. An exception on the way becomes -1.
    try {
        // The caller's list is shared, not copied, and an erase run empties and refills it. A null
        // list becomes an empty one, so the loops of the run need no test.
        listaTiposSistemas = tipos ? tipos : std::make_shared<TLista>();
        terminarEsperaActual(ventana());
        for (const char* b : {"RoundButton_Continue", "RoundButton_TroubleShooting", "RoundButton_SystemData"})
            habilitar(b, false);
        forms::setVisiblePropio(panelEspera_, false);
        forms::setVisiblePropio(botonBorrar_, false);
        idConector = idConectorArg;
        conexionVCI = conexionVCIArg;
        // Hidden while its rows are removed, so the half-emptied grid is not painted.
        grid_->hide();
        grid_->borrarObjetos();
        grid_->updateObjetos();
        grid_->show();
        botonShowAllMostrar();
        FrameResize();
        mostrarMensajeAviso();
        return 1;
    } catch (...) {
        return -1;
    }
}

void TFrame_SystemOverview::mostrarMensajeAviso()
{
    TVentanaPrincipal* v = ventana();
    const int altoWork = v && v->panelWork() ? v->panelWork()->height() : height();
    QWidget* info = v ? v->componente(QStringLiteral("Panel_Information")) : nullptr;
    // With a work area 500 high, an information panel of 40 and this 384-high panel, the sum is 58
    // + 40 - 30 = 68. In a 422-high frame the clamp below brings it to 38. The inner max keeps the
    // upper limit from dropping under 0, which std::clamp does not allow.
    const int top = (altoWork - panelMensaje_->height()) / 2 + (info ? info->height() : 0) - 30;
    // Kept inside the frame, whatever the window's panels measure.
    panelMensaje_->move((width() - panelMensaje_->width()) / 2,
                        std::clamp(top, 0, std::max(0, height() - panelMensaje_->height())));
    // The grid here and the window's buttons at the end of the method are locked while the warning
    // is up. A way of closing the warning has to unlock both, as the Accept, Cancel and
    // forced-close methods do.
    forms::setHabilitadoPropio(grid_, false);
    forms::setVisiblePropio(panelMensaje_, true);
    panelMensaje_->raise();
    botonAceptarMsj_->setFocus(Qt::OtherFocusReason);
    TRxFormatoTexto formato;
    formato.establecerEditor(RxRichEdit_Informacion);
    // The editor is emptied first because the warning is written again on each load; otherwise the
    // texts would pile up.
    formato.limpiarEditor();
    formato.escribirTexto(mensaje1 + QStringLiteral("\r\n"), QStringLiteral("Arial"), true, false, 3, 10, 3, 1);
    formato.escribirTexto(mensaje2, QStringLiteral("Arial"), false, false, 3, 10, 2, 1);
    habilitar("Panel_Buttons", false);
}

void TFrame_SystemOverview::RoundButton_CancelarMsjClick()
{
    habilitar("Panel_Buttons", true);
    forms::setVisiblePropio(panelMensaje_, false);
    forms::setHabilitadoPropio(grid_, true);
    TAXKorvex_Truck* f = formulario();
    // No run follows a Cancel, so the release that realizarSystemOverview makes at its end has to
    // be made here.
    if (f)
        f->liberarMutexNew();
    TVentanaPrincipal* v = ventana();
    TConfiguracion* h = TConfiguracion::instancia();
    // Applies when a communication file is configured and the snapshot panel is on screen: the
    // panel is hidden, its data saved and the snapshot configuration set to 1 before the screen is
    // left.
    if (v && h && h->getFicheroRTComKorvex() && v->componenteVisible(QStringLiteral("Panel_Snapshot"))) {
        v->setComponenteVisible(QStringLiteral("Panel_Snapshot"), false);
        TDeveloperVentana::de(*v).guardarRTComAvanzado();
        v->setConfiguracionSnapshot(1);
        if (TFDiagDATA_COM::instancia())
            TFDiagDATA_COM::setNuevoFicheroSnapshot(true);
    }
    // Going back is the last step because it may replace this frame, so nothing that uses its
    // members should come after it.
    if (v)
        v->RoundButton_BackClick();
}

void TFrame_SystemOverview::RoundButton_AceptarMsjClick()
{
    // The flag may still be set from an earlier erase run, and would make this run take its trade
    // names from the grid instead of the catalogue. The counter restarts because it decides below
    // whether the erase button appears.
    realizarBorrado = false;
    numErrores = 0;
    panelEspera_->setCaption(apoyoOverview::mensaje("Mensaje_OverviewProceso"));
    forms::setHabilitadoPropio(grid_, true);
    habilitar("Panel_Buttons", true);
    forms::setVisiblePropio(panelMensaje_, false);
    // Returns when the run is over or cancelled, so numErrores can be read on the next line.
    realizarSystemOverview();
    forms::setVisiblePropio(botonBorrar_, numErrores > 0);
    FrameResize();
}

void TFrame_SystemOverview::cierreForzadoMensajeInformacion()
{
    // Undoes what mostrarMensajeAviso locked, without starting a run and without leaving the
    // screen.
    forms::setVisiblePropio(panelMensaje_, false);
    forms::setHabilitadoPropio(grid_, true);
    habilitar("Panel_Buttons", true);
}

bool TFrame_SystemOverview::systemOverviewTerminado() const
{
    // The flag alone is not enough: cargarFrame does not reset it, so after a reload it can still
    // be true from the previous run while the new warning waits for an answer.
    return terminado && !forms::visiblePropio(panelEspera_) && !forms::visiblePropio(panelMensaje_);
}

// --- The run.

void TFrame_SystemOverview::realizarSystemOverview()
{
    terminado = false;
    refIdentificadas_.clear();
    refDesconocidas_.clear();
    sistemaActual = 1;
    totalSistemas = 1;
    numeroTotalSistemasOverview = 0;
    intervaloEstimacion = 0;
    contadorEstimacion = 0;
    progreso_->setPosition(0);
    bool parar = false;
    // 1 marks a run in progress, cancelSystemOverview's counterpart value 2 a requested stop, and
    // 0 is restored when the run ends. It is set after the resets and before the first connection
    // step.
    mutexSystemOverviewInProccess = 1;
    if (operaciones.terminarConexionClasica)
        operaciones.terminarConexionClasica();
    // Any other value, such as the -1 set when there is no connect operation, skips the visits.
    // Control still reaches the closing steps below, which leave the screen if the grid has too
    // few rows.
    if (conexionVCI == 0) {
        TGestionSeleccion* s = gestionSeleccion();
        if (realizarBorrado) {
            // The types of the rows that still have trade names to erase, in grid order.
            listaTiposSistemas->vaciar();
            // The index is needed as well as the row, because tieneDenComercialesABorrar reads the
            // rows that follow it. "No system" rows carry no type object and drop out at the cast.
            for (int32_t i = 0; i < grid_->countObjetos(); ++i) {
                const FilaGridPtr fila = grid_->getObjeto(i);
                const auto tipo = fila ? std::dynamic_pointer_cast<TTipoSistema>(fila->getObjeto()) : nullptr;
                if (tipo && tieneDenComercialesABorrar(i))
                    listaTiposSistemas->setElemento(tipo);
            }
        }
        // A first pass that only counts, so that the progress bar knows its total before the first
        // connection. It draws on the same sources as the visits: the grid when erasing, the
        // catalogue otherwise.
        for (int32_t i = 0; i < listaTiposSistemas->numElementos(); ++i) {
            const auto tipo = std::dynamic_pointer_cast<TTipoSistema>(listaTiposSistemas->getElemento(i));
            if (!tipo || !tipoVisitado(tipo->getId()))
                continue;
            const TListaPtr dens = realizarBorrado ? obtenerDenComercialesABorrar(tipo->getId())
                                                   : (s ? s->obtenerDenominacionesComerciales(tipo->getId()) : nullptr);
            numeroTotalSistemasOverview += dens ? dens->numElementos() : 0;
        }
        // Each trade name's share of the bar: 8 names give 12.5 points each. An empty total would
        // divide by zero, hence the test.
        intervaloEstimacion = numeroTotalSistemasOverview > 0 ? 100.0 / numeroTotalSistemasOverview : 0.0;
        // The visit sets parar by reference, which ends this loop before the next type.
        for (int32_t i = 0; i < listaTiposSistemas->numElementos() && !parar; ++i) {
            const auto tipo = std::dynamic_pointer_cast<TTipoSistema>(listaTiposSistemas->getElemento(i));
            if (tipo && tipoVisitado(tipo->getId()))
                realizarOverviewTipoSistema(tipo, parar);
        }
        // A stop only ends the loop above, so a cancelled run closes its links here too.
        if (operaciones.desconectarVCI)
            operaciones.desconectarVCI();
        // The classic link the classic units opened ends with the run, as the run's start left it.
        if (operaciones.terminarConexionClasica)
            operaciones.terminarConexionClasica();
        if (TVentanaPrincipal* v = ventana())
            TScansVentana::de(*v).desconectarSistemaOverview_DATA_COM();
        TConfiguracion* h = TConfiguracion::instancia();
        if (h && h->getFicheroRTComKorvex() && TFDiagDATA_COM::instancia())
            TFDiagDATA_COM::sendCommandSnapshot(2);
        // Must come before the grid receives the focus below, since the wait panel leaves the grid
        // disabled and Qt gives no focus to a disabled widget.
        ocultarPanelEspera();
    }
    // Placed outside the connection branch, so a run that visited nothing clears the state as
    // well.
    mutexSystemOverviewInProccess = 0;
    // Ends the wait a Cancel started.
    terminarEsperaActual(ventana());
    // A type that was listed brings its own row and at least one below it, so fewer than two rows
    // means there is nothing to show and the screen is left.
    if (grid_->countObjetos() < 2) {
        if (TVentanaPrincipal* v = ventana())
            TCallbacksVentana::de(*v)->forzarSalidaSystemOverview();
    } else {
        grid_->setFocus(Qt::OtherFocusReason);
        // Row 0 is the first type and row 1 the first row under it. The click handler is called by
        // hand to act on the selection, and scrolling to the top keeps the type row in view.
        grid_->setItemIndex(1);
        ListGridSimple_SystemOverviewClick();
        grid_->setTopRow(0);
    }
    // Set once the rows and the selection are in place, so whoever polls systemOverviewTerminado
    // finds the grid complete after a normal run.
    terminado = true;
    if (TAXKorvex_Truck* f = formulario())
        f->liberarMutexNew();
}

void TFrame_SystemOverview::realizarOverviewTipoSistema(const TTipoSistemaPtr& tipo, bool& parar)
{
    // Without a selection manager the type is passed over and parar keeps its value, so the run
    // goes on with the next one.
    TGestionSeleccion* s = gestionSeleccion();
    if (!s)
        return;
    // A grouping trade name of type 26 whose system lists this type stands for the whole type.
    TDenominacionComercialPtr representante;
    const TSeleccion sel = s->obtenerSeleccion();
    // The first match wins: the loop condition stops the search as soon as a representative is
    // found.
    if (sel.ModeloSel)
        if (const TListaPtr grupos = s->obtenerTiposSistemaListar(sel.ModeloSel->getId(), {kTipoAgrupacion}))
            for (int32_t i = 0; i < grupos->numElementos() && !representante; ++i) {
                const auto d = std::dynamic_pointer_cast<TDenominacionComercial>(grupos->getElemento(i));
                if (d && d->getSistema() && d->getSistema()->getTipoSistemaAListar() == tipo->getId())
                    representante = d;
            }
    if (representante)
        s->establecerSystemOverview();
    // When erasing, the trade names come from the grid. Otherwise the catalogue's entries are
    // copied with their keys into a list of this method's own; a null answer leaves it empty, so
    // the loops below need no null test.
    TListaPtr dens;
    if (realizarBorrado) {
        dens = obtenerDenComercialesABorrar(tipo->getId());
    } else {
        dens = std::make_shared<TLista>();
        if (const TListaPtr l = s->obtenerDenominacionesComerciales(tipo->getId()))
            for (int32_t i = 0; i < l->numElementos(); ++i)
                dens->setElemento(l->getClave(i), l->getElemento(i));
    }
    // With a representative the panel shows 1/1, however many trade names are tried behind it.
    totalSistemas = representante ? 1 : dens->numElementos();
    nombreTipoSistema = tipo->getNombre();
    // The autodetection groups in order of first appearance.
    QList<int32_t> gruposAuto;
    // Groups 7, 3, 7, 0 give the order 7, 3, 0, so the trade names are visited as first, third,
    // second, fourth. One without a system counts as group 0 here but is skipped in the visit.
    for (int32_t i = 0; i < dens->numElementos(); ++i) {
        const auto d = std::dynamic_pointer_cast<TDenominacionComercial>(dens->getElemento(i));
        const int32_t g = d && d->getSistema() ? d->getSistema()->getIdTipoSistemaAutodeteccion() : 0;
        if (d && !gruposAuto.contains(g))
            gruposAuto << g;
    }
    // One type row serves all the groups and is added with the first group that gives an outcome.
    // When erasing, the flag just records that there was an outcome, as the row is already in the
    // grid.
    bool filaTipoAnadida = false;
    FilaGridPtr filaTipo;
    int32_t indiceTipo = -1;
    bool tipoTerminado = false;
    for (int32_t g : gruposAuto) {
        // A fresh list per group, so outcomes reach the grid group by group instead of at the end
        // of the type.
        TLista resultados;
        for (int32_t i = 0; i < dens->numElementos(); ++i) {
            // Set by the connection step when the type needs no more attempts. The remaining
            // groups then collect nothing and add no rows.
            if (tipoTerminado)
                break;
            const auto d = std::dynamic_pointer_cast<TDenominacionComercial>(dens->getElemento(i));
            if (!d || !d->getSistema() || d->getSistema()->getIdTipoSistemaAutodeteccion() != g)
                continue;
            // This is the position in the list, not the visiting order: with groups 7, 3, 7 the
            // panel shows 1/3, 3/3 and then 2/3.
            sistemaActual = representante ? 1 : i + 1;
            actualizarPanelEspera(representante ? representante->getNombre() : d->getNombre());
            const QStringList codigos = operaciones.codigosMux ? operaciones.codigosMux(*d, idConector) : QStringList();
            TDenComercialOverviewPtr resultado;
            // resultado, tipoTerminado and parar are filled in by the call; resultado may stay
            // null, in which case nothing is stored for this trade name.
            conectarSistemaOverview(d, representante, codigos, resultado, tipoTerminado, parar);
            // A Cancel during a step that made no request (no code to try) ends the run as well.
            parar = parar || paradaPedida();
            // Leaves before the outcome is stored, so the trade name being tried at the stop is
            // not listed. Those finished earlier in the group are still shown below, before the
            // outer loop ends.
            if (parar)
                break;
            if (resultado)
                resultados.setElemento(resultado);
        }
        if (resultados.numElementos() > 0) {
            if (!filaTipoAnadida && !realizarBorrado) {
                filaTipo = std::make_shared<FilaGrid>(kFilaTipo, nombreTipoSistema);
                filaTipo->setObjeto(tipo);
                grid_->anadirObjeto(filaTipo, true);
                grid_->updateObjetosTopRow(filaTipo);
                // Taken right after the row is appended, when it is the last one; the display step
                // needs it to place the system rows under their type.
                indiceTipo = grid_->countObjetos() - 1;
            }
            filaTipoAnadida = true;
            if (realizarBorrado)
                mostrarResultadosBorrado(resultados);
            else
                mostrarResultadosTipoSistema(resultados, filaTipo, indiceTipo);
        }
        if (parar)
            break;
    }
    // Nothing answered, so the type gets a row with a single "no system" row below. Neither
    // carries an object, which keeps them out of the erase run. After a stop the type was not
    // tried in full, and nothing is claimed about it.
    if (!filaTipoAnadida && !parar) {
        auto fila = std::make_shared<FilaGrid>(kFilaTipo, nombreTipoSistema);
        grid_->anadirObjeto(fila, true);
        auto hijo = std::make_shared<FilaGrid>(kFilaSistema, apoyoOverview::mensaje("Mensaje_NoSistema"));
        fila->addChild(hijo);
        grid_->cambiarEstadoObjectoSeleccionadoNewDinamico(grid_->countObjetos() - 1, hijo, false);
        grid_->updateObjetosTopRow(hijo);
    }
}

void TFrame_SystemOverview::actualizarPanelEspera(const QString& nombre)
{
    // Cancel has already hidden the panel; going on would bring it back.
    if (paradaPedida())
        return;
    // The first call of a run opens the panel and locks the grid and the window's buttons; later
    // calls find it visible and just refresh the texts and the bar. ocultarPanelEspera undoes
    // this.
    if (!forms::visiblePropio(panelEspera_)) {
        forms::setHabilitadoPropio(grid_, false);
        habilitar("Panel_Buttons", false);
        TVentanaPrincipal* v = ventana();
        auto alto = [v](const char* n) {
            QWidget* w = v ? v->componente(QLatin1String(n)) : nullptr;
            return w ? w->height() : 0;
        };
        const int altoWork = v && v->panelWork() ? v->panelWork()->height() : height();
        // Centred over the whole window height and then brought back to frame coordinates. With a
        // work area of 422, buttons of 60, an upper panel of 40 and this 321-high panel: (422 + 60
        // + 40 - 321) / 2 - 40 = 60.
        const int top = (altoWork + alto("Panel_Buttons") + alto("Panel_Superior") - panelEspera_->height()) / 2 -
                        alto("Panel_Superior");
        panelEspera_->move((width() - panelEspera_->width()) / 2,
                           std::clamp(top, 0, std::max(0, height() - panelEspera_->height())));
        forms::setVisiblePropio(panelEspera_, true);
        panelEspera_->raise();
        frameAnimacion_ = 0;
        animacion_->setFrameIndex(0);
        Timer_Cambio.start();
    }
    labelEspera_->setText(apoyoOverview::mensaje("Mensaje_Espera"));
    labelTipoSistema_->setText(nombreTipoSistema);
    labelSistemaDetectado_->setText(nombre);
    labelContadorSistemas_->setText(QString::number(sistemaActual) + QLatin1Char('/') + QString::number(totalSistemas));
    // Runs on across the types, unlike sistemaActual, which starts again with each type, so the
    // bar advances over the whole run.
    ++contadorEstimacion;
    actualizarProgreso(contadorEstimacion);
    // Optional hook, called once the panel already shows this trade name.
    if (alComenzarSistema)
        alComenzarSistema(nombre);
}

void TFrame_SystemOverview::actualizarProgreso(int32_t n)
{
    // The bar jumps to the start of the trade name's slice and runs to one point before its end.
    progreso_->setPosition((n - 1) * intervaloEstimacion);
    progreso_->setPosition(std::max(0.0, n * intervaloEstimacion - 1));
}

void TFrame_SystemOverview::ocultarPanelEspera()
{
    // Called by Cancel and again at the end of the run, so a cancelled run passes here twice; the
    // steps set fixed states and can be repeated.
    forms::setHabilitadoPropio(grid_, true);
    habilitar("Panel_Buttons", true);
    Timer_Cambio.stop();
    forms::setVisiblePropio(panelEspera_, false);
}

void TFrame_SystemOverview::RoundButton_CancelarClick()
{
    cancelarSystemOverview();
}

void TFrame_SystemOverview::cancelarSystemOverview()
{
    // Shows that the process is finishing while the current step runs out. realizarSystemOverview
    // ends this wait after its loops.
    if (const comunicacion::TGestionEsperaPtr e = comunicacion::esperaComunicacion())
        e->comenzarEspera(-1, 1, 1, false, apoyoOverview::mensaje("mensaje_FinalizandoProceso"));
    // This is a request, not an interruption: a step already under way has to return before the
    // run stops.
    mutexSystemOverviewInProccess = 2;
    ocultarPanelEspera();
    // Reported as finished at once, although the run may still be inside its current step.
    terminado = true;
}

void TFrame_SystemOverview::Timer_CambioTimer()
{
    // Goes from 0 to 9 and back to 0, the indexes of the 10 frames given to setImagen.
    frameAnimacion_ = frameAnimacion_ >= 9 ? 0 : frameAnimacion_ + 1;
    animacion_->setFrameIndex(frameAnimacion_);
}

// --- Erasing.

void TFrame_SystemOverview::RoundButton_BorrarErroresClick()
{
    // A click during a run is ignored, so that a second run cannot start inside the first.
    if (forms::visiblePropio(panelEspera_))
        return;
    TVentanaPrincipal* v = ventana();
    // Without a window there is nobody to confirm, and nothing is erased.
    if (v && v->mostrarMensajeInformativo(QString(), apoyoOverview::mensaje("Mensaje_ConfirmarBorrado"),
                                          apoyoOverview::mensaje("Estado_Bloqueo1"),
                                          apoyoOverview::mensaje("Estado_Bloqueo2")))
        realizarBorradoErrores();
}

void TFrame_SystemOverview::realizarBorradoErrores()
{
    TVentanaPrincipal* v = ventana();
    if (v)
        v->mostrarMensajeEspera(1, apoyoOverview::mensaje("Mensaje_Espera"));
    // Lets the wait message be painted before the work below keeps the thread busy.
    MessagePump::procesarMensajes();
    if (!showAllContraido()) {
        grid_->contraerTodo();
        botonShowAllMostrar();
    }
    habilitar("Panel_Work", true);
    // Has to precede the run: the emptied rows it leaves are what the run takes as trade names to
    // erase.
    prepararResultadosBorrado();
    // Rows have just been removed, so the old index could point to a different row.
    grid_->setItemIndex(-1);
    realizarBorrado = true;
    numErrores = 0;
    forms::setVisiblePropio(botonBorrar_, false);
    panelEspera_->setCaption(apoyoOverview::mensaje("Mensaje_BorradoErrores"));
    // The current connection is dropped before a new one is opened for the erase run.
    if (v)
        v->desconectarSilencioso();
    TGestionSeleccion* s = gestionSeleccion();
    // The result decides whether the run visits anything: with no connect operation it is -1, and
    // the run goes straight to its closing steps.
    conexionVCI = operaciones.conectarVCISystemOverview ? operaciones.conectarVCISystemOverview(s ? s->getRuta() : QString())
                                                        : -1;
    // Closed before the run opens its own wait panel.
    if (v)
        v->paneles().cerrarFormularioEspera();
    realizarSystemOverview();
    // The counter was reset before the run, so the button returns only if this run counted faults.
    forms::setVisiblePropio(botonBorrar_, numErrores > 0);
    FrameResize();
}

void TFrame_SystemOverview::prepararResultadosBorrado()
{
    // Expanded first so that the system rows are among the rows the loop walks, as the grid may
    // just have been collapsed.
    grid_->expandirTodo();
    for (int32_t i = 0; i < grid_->countObjetos(); ++i) {
        const FilaGridPtr fila = grid_->getObjeto(i);
        if (!fila || !std::dynamic_pointer_cast<TDenominacionComercial>(fila->getObjeto()))
            continue;
        const auto& hijos = fila->objetosHijos;
        // A single child that is neither kind of fault is a message and stays, which keeps its
        // trade name out of the erase. Three faults, or a single one, are removed and leave the
        // row empty, the mark for "to erase".
        const bool unoSinError = hijos.size() == 1 && !std::dynamic_pointer_cast<TErrorDiagnosis>(hijos[0]->getObjeto()) &&
                                 !std::dynamic_pointer_cast<TErrorDiagnosis_DataCom>(hijos[0]->getObjeto());
        if (!hijos.empty() && !unoSinError)
            grid_->eliminarHijos(i);
    }
    grid_->updateObjetos();
}

bool TFrame_SystemOverview::tieneDenComercialesABorrar(int32_t index) const
{
    // index is a type row; the search covers the rows after it up to the next type row, and stops
    // at the first trade name without children.
    for (int32_t i = index + 1; i < grid_->countObjetos(); ++i) {
        const FilaGridPtr fila = grid_->getObjeto(i);
        if (!fila)
            break;
        if (std::dynamic_pointer_cast<TTipoSistema>(fila->getObjeto()))
            return false;
        if (std::dynamic_pointer_cast<TDenominacionComercial>(fila->getObjeto()) && fila->objetosHijos.empty())
            return true;
    }
    return false;
}

TListaPtr TFrame_SystemOverview::obtenerDenComercialesABorrar(int32_t idTipoSistema) const
{
    auto lista = std::make_shared<TLista>();
    for (int32_t i = 0; i < grid_->countObjetos(); ++i) {
        const FilaGridPtr fila = grid_->getObjeto(i);
        if (!fila)
            break;
        // Type rows end the search once something has been collected. Before that they are passed
        // over, because the wanted type may lie further down.
        if (std::dynamic_pointer_cast<TTipoSistema>(fila->getObjeto()) && lista->numElementos() > 0)
            break;
        const auto d = std::dynamic_pointer_cast<TDenominacionComercial>(fila->getObjeto());
        // No children means marked for erasing, so the answer makes sense only after
        // prepararResultadosBorrado. The result may be empty but is not null.
        if (d && fila->objetosHijos.empty() && d->getSistema() && d->getSistema()->getIdTipoSistema() == idTipoSistema)
            lista->setElemento(d);
    }
    return lista;
}

// --- The host's list steps.

TDiagnosisStringGrid* TFrame_SystemOverview::gridHost() const
{
    return grid_;
}

void TFrame_SystemOverview::filaActualHost(int32_t index)
{
    grid_->setItemIndex(index);
}

int32_t TFrame_SystemOverview::filaSeleccionada() const
{
    return grid_->ItemIndex();
}

TObjectPtr TFrame_SystemOverview::objetoFila(int32_t fila) const
{
    // Null stands both for an index without a row and for a row that carries no object, such as
    // the "no system" ones.
    const FilaGridPtr f = grid_->getObjeto(fila);
    return f ? f->getObjeto() : nullptr;
}

void TFrame_SystemOverview::resetearFrame()
{
    // Removes the rows only; panels, counters and the last run's flags keep their state.
    grid_->borrarObjetos();
    grid_->updateObjetos();
}

// --- Geometry.

void TFrame_SystemOverview::resizeEvent(QResizeEvent* e)
{
    TFrameListaHost::resizeEvent(e);
    // Also called directly on loading and after a run, when the layout must be set without a
    // resize event.
    FrameResize();
}

void TFrame_SystemOverview::FrameResize()
{
    // The limits at 0 keep a very small frame from giving negative sizes. A 782 x 422 frame gives
    // a 772 x 412 header, which the positions below start from.
    cabecera_->SetBounds(5, 5, std::max(0, width() - 10), std::max(0, height() - 10));
    const int w = cabecera_->width();
    // The show-all button at the top right of the header, the erase button left of it.
    const int y = (kAltoCabecera - kAltoAccion) / 2;
    // With a header 772 wide, the show-all button goes to x = 607 and the erase button to 444,
    // both at y = 6; the grid below takes 768 x 372.
    int x = w - 8 - kAnchoAccion;
    botonShowAll_->move(x, y);
    x -= 6 + kAnchoAccion;
    botonBorrar_->move(x, y);
    grid_->setGeometry(2, kAltoCabecera + 2, std::max(0, w - 4), std::max(0, cabecera_->height() - kAltoCabecera - 4));
    // A visible panel keeps the place worked out when it was shown, which takes the window's own
    // panels into account; a hidden one is centred in the frame.
    if (!forms::visiblePropio(panelMensaje_))
        panelMensaje_->move((width() - panelMensaje_->width()) / 2, (height() - panelMensaje_->height()) / 2);
    if (!forms::visiblePropio(panelEspera_))
        panelEspera_->move((width() - panelEspera_->width()) / 2, (height() - panelEspera_->height()) / 2);
}

// --- Registration.

void registrarFrame_SystemOverview()
{
    // Checked first because the function is public and also runs during loading, so the class may
    // already be registered.
    if (!TRegistroFrames::registrada(QLatin1String(TFrame_SystemOverview::kClase)))
        TRegistroFrames::registrar(QLatin1String(TFrame_SystemOverview::kClase),
                                   [](QWidget* owner) -> TFrameBase* { return new TFrame_SystemOverview(owner); });
}

namespace {
// The value itself carries no information; its initialisation is what performs the registration.
const bool kRegistradoSystemOverview = [] {
    registrarFrame_SystemOverview();
    return true;
}();
} // namespace

} // namespace korvex
