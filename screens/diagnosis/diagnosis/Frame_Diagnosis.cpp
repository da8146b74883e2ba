/*
 * Shows a system's faults as a table, or a message in its place, and passes Continue, Back, read
 * again, erase and help on to the communication. Two roads share the widgets: the classic one
 * fills rows from TErrorDiagnosis objects, the runtime one from a step's TErrorDiagnosis_DataCom
 * objects, and caminoClasico tells which one a user action follows. Both loads empty the grid, add
 * rows that hold their fault object and select the first row, which in turn sets the window's
 * buttons. idError_ remembers the selected row and tipoGrafico_ the current display; siguiente
 * acts on both.
 */
#include "screens/diagnosis/diagnosis/Frame_Diagnosis.h"

#include "screens/diagnosis/medirvalores/TextoHost.h"

#include "catalogue/selection/Seleccion.h"
#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "communication/errors/ErrorComunicacion.h"
#include "communication/facade/FComunicacion.h"
#include "communication/wait/GestionEspera.h"
#include "controls/buttons/Unit_ImageButton.h"
#include "controls/panels/HeaderPanel.h"
#include "engine/entities/Unit_ErrorDiagnosisDataCom.h"
#include "engine/facade/Unit_FDiagDATA_COM.h"
#include "foundation/log/GestionLog.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/FComunicacion.h"
#include "foundation/units/GestionConversion.h"
#include "foundation/widgets/UtilsTexto.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "host/adapter/AdaptadorActiveX.h"
#include "mainwindow/callbacks/CallbacksVentana.h"
#include "mainwindow/flow/FlujoPantallas.h"
#include "mainwindow/form/RegistroFrames.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/services/FormularioConexion.h"
#include "mainwindow/services/FormularioPrincipal.h"
#include "techinfo/services/ExistenciaInformacionTecnica.h"
#include "techinfo/services/GestionAyuda.h"

#include <QLineEdit>
#include <QLocale>
#include <QTextEdit>

#include <exception>

namespace korvex {

namespace {

// Positions of values within a row. The grid has four columns, 0 to 3, so the help mark at 4
// travels with the row without a column of its own.
constexpr int32_t kColDescripcionDiag = 1;
constexpr int32_t kColAyudaDiag = 4;

// Without a configuration object the text is empty rather than an error, so the frame can be built
// all the same.
QString mensajeDiag(const char* clave)
{
    TConfiguracion* h = TConfiguracion::instancia();
    return h ? h->obtenerMensaje(QLatin1String(clave)) : QString();
}

QImage bitmapDiag(const char* nombre)
{
    TConfiguracion* h = TConfiguracion::instancia();
    return h ? h->obtenerBitmap(QLatin1String(nombre)) : QImage();
}

// Gives the configured look, or a built-in set of colours when there is no configuration object.
// The fallback sets colours only; the constructor covers an empty font name itself.
TInforAplicacion informacionDiag()
{
    TConfiguracion* h = TConfiguracion::instancia();
    if (h)
        return h->obtenerInforAplicacion();
    TInforAplicacion info;
    info.color = 0x00FFFFFF;
    info.colorGray60 = 0x00999999;
    info.colorGray30 = 0x00C4C4C4;
    info.colorGray20 = 0x00D8D8D8;
    info.colorGray150 = 0x00696969;
    info.colorAzul75 = 0x00C08040;
    return info;
}

// Runs f and swallows whatever it throws. A return inside the lambda leaves only the lambda, and
// what was done before a throw stays done, so a load can stop half way with its first steps in
// effect.
template <class F> void sinExcepcionesDiag(F&& f)
{
    try {
        f();
    } catch (const std::exception&) {
    } catch (...) {
    }
}

// A question to the session engine; its default while the engine is not started.
template <class F, class T> T delMotorDiag(F&& f, T porDefecto)
{
    // The caller picks the default and thereby what a failing engine means, for instance false
    // when asked whether the system can be erased.
    try {
        return f();
    } catch (...) {
        return porDefecto;
    }
}

// Without a host adapter the program counts as not in demo mode.
bool modoDemoDiag()
{
    const TAdaptadorActiveX* a = adaptadorActiveXHost();
    return a && a->getFlagDemo() == 1;
}

TAccionPtr accionActualDiag()
{
    TFComunicacionPtr com = fComunicacion();
    return com ? com->getAccion() : nullptr;
}

// The faults of a list of runtime faults, nulls and other objects left out.
std::vector<TErrorDiagnosis_DataComPtr> erroresDataComDiag(const TListaPtr& lista)
{
    std::vector<TErrorDiagnosis_DataComPtr> r;
    if (!lista)
        return r;
    for (int32_t i = 0; i < lista->numElementos(); ++i)
        if (auto e = std::dynamic_pointer_cast<TErrorDiagnosis_DataCom>(lista->getElemento(i)))
            r.push_back(e);
    return r;
}

// Cuts a value text to `d` digits after the separator at 1-based position p.
QString cortarDecimalesDiag(const QString& valor, int32_t p, int32_t d)
{
    // With "12,345", p = 3 and d = 2 this keeps 5 characters, "12,34": digits are cut off, not
    // rounded. A value shorter than p + d comes back whole.
    return valor.left(p + d);
}

} // namespace

// Builds both displays at a starting size of 784 by 424: the fault table with its two buttons, and
// the message. Both panels fill the whole frame, so showing one means hiding the other. At the end
// the message panel and the grid are hidden until a load shows what it needs.
TFrame_Diagnosis::TFrame_Diagnosis(QWidget* owner) : TFrameBase(QLatin1String(kClase), owner)
{
    resize(784, 424);
    const TInforAplicacion info = informacionDiag();
    auto colorear = [&](QWidget* w) {
        w->setAutoFillBackground(true);
        QPalette p = w->palette();
        p.setColor(QPalette::Window, forms::colorVcl(uint32_t(info.color)));
        w->setPalette(p);
    };
    colorear(this);

    // The fault table.
    // A client-aligned panel of the frame's colour with its header panel inside, anchored on all sides.
    auto panelConCabecera = [&](const char* panel, const char* cabecera, forms::TPanel*& p, THeaderPanel*& h) {
        p = new forms::TPanel(this);
        p->setObjectName(QLatin1String(panel));
        p->setColor(uint32_t(info.color));
        p->setGeometry(0, 0, 784, 424);
        forms::setAlign(p, forms::alClient);
        h = new THeaderPanel(p);
        h->setObjectName(QLatin1String(cabecera));
        h->setGeometry(5, 5, 774, 414);
        h->setHeaderColor(info.colorGray30);
        h->setBorderColor(info.colorGray60);
        forms::setAnchors(h, forms::akLeft | forms::akTop | forms::akRight | forms::akBottom);
    };
    panelConCabecera("Panel_Errores", "NxHeaderPanel_Errores", panelErrores_, headerErrores_);
    QFont cabecera(QStringLiteral("Arial"));
    cabecera.setPixelSize(17);
    cabecera.setBold(true);
    headerErrores_->setHeaderFont(cabecera);

    grid_ = new errores::TListGridErrores(headerErrores_);
    grid_->setObjectName(QStringLiteral("ListGridErrores_Errores"));
    grid_->setGeometry(1, 28, 772, 385);
    forms::setAnchors(grid_, forms::akLeft | forms::akTop | forms::akRight | forms::akBottom);
    grid_->setOptions(TGridOptions(goFixedVertLine) | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect |
                      goRowSelect);
    grid_->setDefaultRowHeight(28);
    QFont tabla(info.NombreFuente.isEmpty() ? QStringLiteral("Arial") : info.NombreFuente);
    tabla.setPixelSize(16);
    tabla.setBold(true);
    grid_->setFont(tabla);
    grid_->setFontColor(clBlack);
    grid_->setDrawFocus(false);
    grid_->setRowFocus(true);
    grid_->setDrawRectFocus(true);
    grid_->setHideVertLinesFixed(false);
    grid_->setFocusFontStyle(errores::fsBold);
    grid_->setColorOther(clWhite);
    grid_->setColor(clWhite);
    grid_->setHeadColor(clWhite);
    grid_->setBorderColor(clBlack);
    grid_->setGridColor(clBlack);
    grid_->setFocusColor(info.colorAzul75);
    grid_->setFocusFontColor(clWhite);
    grid_->colorLetraCabecera = clBlack;
    grid_->setEfectoArbol(true);
    grid_->setLineasArbol(false);
    grid_->setShowIconRoot(false);
    grid_->setOpenRootSimpleClick(true);
    grid_->OnClick = [this](TDiagnosisCustomGrid*) { ListGridErrores_ErroresClick(); };

    const QString noPresente = mensajeDiag("Mensaje_ErrorNoPresente");
    const QString presente = mensajeDiag("Mensaje_ErrorPresente");
    // The column is sized for the longer of its two texts plus 10, so the width follows the texts
    // in whatever language they come.
    const int32_t anchoPresencia =
        std::max(TUtilsTexto::anchoTexto(tabla, noPresente), TUtilsTexto::anchoTexto(tabla, presente)) + 10;
    grid_->anadirColumna(std::make_shared<errores::TColumna>(mensajeDiag("Mensaje_CodigoErrorMay"), errores::acCentrar,
                                                    errores::tcTamanoFijo, 5, 175));
    grid_->anadirColumna(std::make_shared<errores::TColumna>(mensajeDiag("Mensaje_DescripcionError"), errores::acIzquierda,
                                                    errores::tcAjustada, 5, -1));
    auto semaforo = std::make_shared<errores::TColumna>(mensajeDiag("Mensaje_PresenciaError"), errores::acCentrar,
                                               errores::tcSemaforo, 5, anchoPresencia);
    // The row builders put the texts of these same message keys into the presence value; change a
    // key here and there together.
    semaforo->setValorTrueSemaforo(noPresente);
    semaforo->setValorFalseSemaforo(presente);
    semaforo->setValorOthersSemaforo(mensajeDiag("Etiqueta_OtrosMay"));
    grid_->anadirColumna(semaforo);
    grid_->anadirColumna(std::make_shared<errores::TColumna>(mensajeDiag("Etiqueta_OcurrenciaError"), errores::acCentrar,
                                                    errores::tcAjustadaTexto, 5, -1));
    grid_->anadirEstiloPadre(
        std::make_shared<errores::TParentStyle>(info.colorGray150, info.colorGray20, info.colorGray20, true, true));

    // Read again and erase; their captions and hints are control texts.
    auto boton = [&](const char* nombre, int32_t left, void (TFrame_Diagnosis::*handler)()) {
        // The two buttons differ only in name, position and handler. The top and right anchors
        // keep them at the header's right edge when the frame grows.
        auto* b = new TImageButton(headerErrores_);
        b->setObjectName(QLatin1String(nombre));
        b->setGeometry(left, 3, 157, 23);
        forms::setAnchors(b, forms::akTop | forms::akRight);
        b->setStyle(Unit_ImageButton::rbImagen);
        b->setAlignment(vcl::taCenter);
        b->setFont(botones::TFont(forms::fuentePixeles(QStringLiteral("Arial"), 13), 0x007D4F20));
        b->setFunctionFont(botones::TFont(forms::fuentePixeles(QStringLiteral("Arial"), 8), info.colorGray150));
        b->setColorDisabledFont(0x00CEA266);
        const QImage fondo = bitmapDiag("BTNMostrarErrores");
        b->setBackground(fondo);
        b->setBackgroundDown(fondo);
        b->setBackgroundDisabled(fondo);
        b->setBackgroundSelected(fondo);
        // The handler is a member pointer called on the captured frame, which is an ancestor of
        // the button and so outlives it.
        b->OnClick = [this, handler](QObject*) { (this->*handler)(); };
        return b;
    };
    botonLeer_ = boton("RoundButton_ReadErrors", 449, &TFrame_Diagnosis::RoundButton_ReadErrorsClick);
    botonBorrar_ = boton("RoundButton_DeleteErrors", 612, &TFrame_Diagnosis::RoundButton_DeleteErrorsClick);
    forms::gestionarDisposicion(headerErrores_);
    forms::gestionarDisposicion(panelErrores_);

    // The message.
    panelConCabecera("Panel_MensajeInformativo", "NxHeaderPanel_Mensaje", panelMensaje_, headerMensaje_);
    editAux_ = new QLineEdit(headerMensaje_);
    editAux_->setObjectName(QStringLiteral("Edit_Aux"));
    editAux_->setGeometry(8, 32, 121, 27);
    editAux_->setFocusPolicy(Qt::ClickFocus);
    richEdit_ = new QTextEdit(headerMensaje_);
    richEdit_->setObjectName(QStringLiteral("RichEdit_Mensaje"));
    richEdit_->setReadOnly(true);
    richEdit_->setFrameShape(QFrame::NoFrame);
    richEdit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    richEdit_->setAcceptRichText(false);
    richEdit_->setGeometry(0, 0, headerMensaje_->width(), headerMensaje_->height());
    forms::setAlign(richEdit_, forms::alClient);
    forms::gestionarDisposicion(headerMensaje_);
    forms::gestionarDisposicion(panelMensaje_);
    // The formatter needs its editor before any text is written through it;
    // escribirMensajeInformativo sets it again before each text.
    formato_.establecerEditor(richEdit_);
    forms::gestionarDisposicion(this, [this] { FrameResize(); });

    // Read once here and used for each row that heads a group of faults.
    text_Mensaje_VariosCodError = mensajeDiag("Mensaje_VariosCodError");
    forms::setVisiblePropio(panelMensaje_, false);
    grid_->hide();
    forms::realinear(this);
}

TFrame_Diagnosis::~TFrame_Diagnosis() = default;

// Finds the main window by walking up the parents to the enclosing control. The result is null
// while the frame has no such ancestor, so it has to be tested before use.
TVentanaPrincipal* TFrame_Diagnosis::ventana() const
{
    for (QObject* o = parent(); o; o = o->parent())
        if (auto* f = dynamic_cast<TAXKorvex_Truck*>(o))
            return TVentanaPrincipal::de(f);
    return nullptr;
}

// No selected system counts as classic. The selection is read at each call, so the answer can
// change while the frame is alive.
bool TFrame_Diagnosis::caminoClasico() const
{
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    return !sel.SistemaSel || sel.SistemaSel->getConexionVieja();
}

// ---- Display states

void TFrame_Diagnosis::disposicionTabla(bool borrado)
{
    forms::setVisiblePropio(panelMensaje_, false);
    if (IFormularioPrincipalPtr f = formularioPrincipal()) {
        // With the runtime road and tipoDiagnosis_ 1, Continue moves the step on and is enabled at
        // once. Otherwise it opens the details of a fault and stays off until the click handler
        // enables it for a selected row. Back is enabled either way.
        if (!caminoClasico() && tipoDiagnosis_ == 1)
            f->habilitarAceptar_Cancelar(true, true);
        else
            f->habilitarAceptar_Cancelar(false, true);
    }
    botonBorrar_->setEnabled(borrado);
    const TAccionPtr accion = accionActualDiag();
    // Reading again is offered only for an action whose treatment is 4; without an action the
    // button is hidden.
    botonLeer_->setVisible(accion && accion->getIdTratamiento() == 4);
}

// Sets the buttons and hides what does not belong to the display, but does not show the panel that
// does: mostrarInformacion or the caller makes the table panel visible for 1 and 4 and the message
// panel for 2, 3 and 5. Other numbers are only stored.
void TFrame_Diagnosis::configurarTipoGrafico(int32_t tipoGrafico)
{
    tipoGrafico_ = tipoGrafico;
    sinExcepcionesDiag([&] {
        IFormularioPrincipalPtr f = formularioPrincipal();
        switch (tipoGrafico) {
        case 1: {
            const TAccionPtr accion = accionActualDiag();
            disposicionTabla(accion && accion->getBorrado());
            break;
        }
        case 2:
        case 3:
        case 5:
            forms::setVisiblePropio(panelErrores_, false);
            if (f)
                f->habilitarAceptar_Cancelar(true, true);
            break;
        case 4:
            forms::setVisiblePropio(panelErrores_, false);
            forms::setVisiblePropio(panelMensaje_, false);
            // While type 4 is displayed, neither Continue nor Back can be used.
            if (f)
                f->habilitarAceptar_Cancelar(false, false);
            break;
        default: break;
        }
    });
}

void TFrame_Diagnosis::escribirMensajeInformativo(const QString& texto, bool negrita, bool subrayado,
                                                  int32_t alineacion, int32_t tamLetra, int32_t colorLetra,
                                                  int32_t formaEscribir)
{
    sinExcepcionesDiag([&] {
        richEdit_->setFocusPolicy(Qt::ClickFocus);
        formato_.establecerEditor(richEdit_);
        formato_.escribirTexto(texto, QStringLiteral("Arial"), negrita, subrayado, alineacion, tamLetra, colorLetra,
                               formaEscribir);
        // The editor is 2 narrower than its header panel; the lower bound of 0 covers a panel that
        // has no width yet.
        richEdit_->resize(std::max(0, headerMensaje_->width() - 2), richEdit_->height());
        richEdit_->viewport()->update();
    });
}

// The state of both buttons is kept in estadoBotones_ at the lock and put back at the unlock.
// There is one saved pair, so a second lock before the unlock overwrites it.
void TFrame_Diagnosis::bloquear(bool bloqueo)
{
    TVentanaPrincipal* v = ventana();
    IFormularioPrincipalPtr f = formularioPrincipal();
    if (bloqueo) {
        estadoBotones_[0] = v && v->componenteHabilitado(QStringLiteral("RoundButton_Continue"));
        estadoBotones_[1] = v && v->componenteHabilitado(QStringLiteral("RoundButton_Back"));
        // The fault screen's lock leaves Continue enabled.
        if (f)
            f->habilitarAceptar_Cancelar(true, false);
    } else if (f) {
        f->habilitarAceptar_Cancelar(estadoBotones_[0], estadoBotones_[1]);
    }
}

// ---- Classic road

int32_t TFrame_Diagnosis::cargarFrame()
{
    sinExcepcionesDiag([&] {
        // Old rows go first, then the window's buttons are set, and the display is filled last,
        // because selecting the first row changes those buttons again.
        resetearFrame();
        TVentanaPrincipal* v = ventana();
        if (v)
            v->setComponenteHabilitado(QStringLiteral("RoundButton_TroubleShooting"), false);
        IGestionAyudaPtr ayuda = gestionAyuda();
        if (v)
            v->setComponenteHabilitado(QStringLiteral("RoundButton_Help"), ayuda && ayuda->existeAyudaAccion());
        if (IFormularioPrincipalPtr f = formularioPrincipal())
            f->habilitarBotonSwitch();
        mostrarInformacion();
    });
    return 1;
}

void TFrame_Diagnosis::mostrarInformacion()
{
    sinExcepcionesDiag([&] {
        // Relies on configurarTipoGrafico having set the type before. Type 4 shows the table panel
        // with a caption from the communication and loads no rows.
        switch (tipoGrafico_) {
        case 1:
            cargarErroresClasicos();
            forms::setVisiblePropio(panelErrores_, true);
            break;
        case 2:
        case 3:
        case 5: forms::setVisiblePropio(panelMensaje_, true); break;
        case 4: {
            TFComunicacionPtr com = fComunicacion();
            headerErrores_->setCaption(com ? com->getEtiqueta(0) : QString());
            forms::setVisiblePropio(panelErrores_, true);
            break;
        }
        default: break;
        }
    });
}

// Builds a classic row: code, description, presence, occurrence and help mark, in the order of the
// grid's columns. The fault object is attached to the row, and the click handler, the help and the
// host text get it back from there.
errores::TObjetoGridSimplePtr TFrame_Diagnosis::filaClasica(const TErrorDiagnosisPtr& e) const
{
    auto fila = std::make_shared<errores::TObjetoGridSimple>(e->getNumError(), e->getCodigoErrorSIMPLE());
    // Each label gets a space in front: component labels Pump and A with the type label Open give
    // " Pump A", a line break and " Open". obtenerValores trims the outer spaces.
    QString d;
    if (const TOpcionErrorPtr c = e->getComponente())
        for (const QString& et : c->getEtiquetas())
            d += QLatin1Char(' ') + et;
    if (e->getComponente() && e->getTipo())
        d += QStringLiteral("\r\n");
    if (const TOpcionErrorPtr t = e->getTipo())
        for (const QString& et : t->getEtiquetas())
            d += QLatin1Char(' ') + et;
    fila->addValor(d);
    QString presencia;
    // Demo mode overrides the fault's own state. A state other than 0 or 1 leaves the text empty.
    if (modoDemoDiag())
        presencia = QStringLiteral("DEMO");
    else if (e->getPresencia() == 1)
        presencia = mensajeDiag("Mensaje_ErrorPresente");
    else if (e->getPresencia() == 0)
        presencia = mensajeDiag("Mensaje_ErrorNoPresente");
    fila->addValor(presencia);
    const QString oc = e->getOcurrencia();
    // Both "-1" and "--" are shown as "--"; other texts pass unchanged.
    fila->addValor(oc == QLatin1String("-1") || oc == QLatin1String("--") ? QStringLiteral("--") : oc);
    // Help rule H1.
    bool ayuda = false;
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    const bool fija = e->getNumError() == TErrorAyudaFija::kNumError && e->getComponente() &&
                      e->getComponente()->getId() == TErrorAyudaFija::kIdComponente && e->getTipo() &&
                      e->getTipo()->getId() == TErrorAyudaFija::kIdTipo &&
                      e->getNTipoDeComponente() == TErrorAyudaFija::kNTipoDeComponente &&
                      e->getTipoDeComponente() == QLatin1String(TErrorAyudaFija::kTipoDeComponente) &&
                      e->getFMI() == QLatin1String(TErrorAyudaFija::kFMI);
    // The one fixed fault is looked up in the technical information first; when that finds
    // nothing, the general help is asked as for the other faults.
    if (fija && sel.SistemaSel)
        ayuda = existeInformacionTecnica([&](IExistenciaInformacionTecnica& x) {
            return x.existenComponentes(sel.SistemaSel->getIdSistemaInfo(),
                                        sel.DenComercialSel ? sel.DenComercialSel->getModelo() : -1, sel.IdFabricante);
        });
    if (!ayuda)
        if (IGestionAyudaPtr g = gestionAyuda())
            ayuda = g->existeAyudaError(e->getNTipoDeComponente(), e->getTipoDeComponente(), e->getFMI(),
                                        e->getIdVarianteContenido(), e->getidVarianteFW(), -1);
    fila->addValor(ayuda ? QStringLiteral("1") : QStringLiteral("0"));
    fila->setObjeto(e);
    return fila;
}

void TFrame_Diagnosis::cargarErroresClasicos()
{
    // The old selection is dropped along with the rows, so errorActual gives null until a row is
    // selected again.
    idError_ = -1;
    // obtenerValores reads this flag to know whether rows can have parents and children.
    filasDataCom_ = false;
    grid_->borrarObjetos();
    if (TVentanaPrincipal* v = ventana()) {
        // Both buttons start disabled, and selecting the first row may enable them. Help has to be
        // off here, since the click handler only touches it while it is disabled.
        v->setComponenteHabilitado(QStringLiteral("RoundButton_Help"), false);
        v->setComponenteHabilitado(QStringLiteral("RoundButton_TroubleShooting"), false);
    }
    comunicacion::TFComunicacionPtr com = comunicacion::fComunicacionClasica();
    const int32_t n = com ? com->getNumErroresDiagnosis() : 0;
    for (int32_t i = 0; i < n; ++i)
        if (const TErrorDiagnosisPtr e = com->getErrorDiagnosis(i))
            grid_->anadirObjeto(filaClasica(e), true, -1);
    grid_->setShowIconRoot(false);
    mostrarTabla();
}

void TFrame_Diagnosis::mostrarTabla()
{
    grid_->updateObjetos();
    grid_->setTopRow(1);
    // An empty table is neither shown nor selected. With rows, the click handler is called
    // directly so that idError_ and the window's buttons match the first row.
    if (grid_->RowCount() > 1 && grid_->countObjetos() > 0) {
        grid_->show();
        grid_->setItemIndex(0);
        ListGridErrores_ErroresClick();
    }
}

// ---- Runtime road

void TFrame_Diagnosis::mostrarErroresDiagnosis_DATA_COM(const TPasoPtr& paso)
{
    // With a window the step goes through its callbacks; without one the frame loads itself and
    // keeps the tipoDiagnosis_ it had.
    if (TVentanaPrincipal* v = ventana())
        TCallbacksVentana::de(*v)->cargarDiagnosisDATA_COM(paso);
    else
        cargarFrame_DATACOM(paso, tipoDiagnosis_);
}

void TFrame_Diagnosis::cargarFrame_DATACOM(const TPasoPtr& paso, int32_t tipoDiagnosis)
{
    sinExcepcionesDiag([&] {
        // Stored before the rows are loaded, since the load uses it to decide on Continue and on
        // erasing.
        tipoDiagnosis_ = tipoDiagnosis;
        resetearFrame();
        IGestionAyudaPtr ayuda = gestionAyuda();
        if (TVentanaPrincipal* v = ventana())
            v->setComponenteHabilitado(QStringLiteral("RoundButton_Help"), ayuda && ayuda->existeAyudaAccion());
        if (IFormularioPrincipalPtr f = formularioPrincipal())
            f->habilitarBotonSwitch();
        mostrarInformacion_DATACOM(paso);
        // The focus goes to Back only when the button can take it, and this comes last, after the
        // load has set the buttons.
        if (TVentanaPrincipal* v = ventana())
            if (QWidget* b = v->findChild<QWidget*>(QStringLiteral("RoundButton_Back")))
                if (b->isEnabled() && b->isVisible())
                    b->setFocus();
    });
}

void TFrame_Diagnosis::mostrarInformacion_DATACOM(const TPasoPtr& paso)
{
    sinExcepcionesDiag([&] {
        const TListaPtr lista = paso ? paso->getErroresPaso() : nullptr;
        // The number counts the entries of the step's list, so the members of a grouped fault are
        // not added; without a step or a list it is 0.
        headerErrores_->setCaption(mensajeDiag("Mensaje_NrErrores") + QString::number(lista ? lista->numElementos() : 0));
        if (IFormularioPrincipalPtr f = formularioPrincipal()) {
            // Both waits end before the rows are built, and so also when the list turns out to be
            // empty.
            f->cerrarEspera();
            f->cerrarEsperaConexion();
        }
        cargarErrores_DATA_COM(paso);
    });
}

// Builds a runtime row in the same value order as filaClasica. varios marks the head of a group,
// which shows a collective text and leaves the code column empty; hijo marks a member, whose
// presence and occurrence stay empty. cargarErrores_DATA_COM never sets both for one row.
errores::TObjetoGridSimplePtr TFrame_Diagnosis::filaDataCom(const TErrorDiagnosis_DataComPtr& e, bool varios, bool hijo,
                                                   int32_t idVC, int32_t idVFW) const
{
    auto fila = std::make_shared<errores::TObjetoGridSimple>(e->getNumError(), varios ? QString() : e->getCodigoErrorSIMPLE());
    QString d;
    if (varios) {
        // Trimming removes the leading space that remains when the collective text is empty.
        d = (text_Mensaje_VariosCodError + QLatin1Char(' ') + e->getCodigoErrorSIMPLE()).trimmed();
    } else {
        // The component text is used only with a component code, and the line break only when both
        // parts are there. Pump with the FMI text Open gives "Pump", a break and " Open"; the FMI
        // text alone gives " Open".
        if (!e->getCodComponente().isEmpty())
            d = e->getTextoComponente();
        if (!e->getTextoFMI().isEmpty() && !e->getCodComponente().isEmpty())
            d += QStringLiteral("\r\n");
        if (!e->getTextoFMI().isEmpty())
            d += QLatin1Char(' ') + e->getTextoFMI();
        if (e->getLargaDuracion())
            d += QStringLiteral(" [") + mensajeDiag("Mensaje_LargaDuracion") + QStringLiteral("]");
    }
    fila->addValor(d);
    const TAccionPtr accion = accionActualDiag();
    QString presencia;
    if (!hijo) {
        // Demo mode goes before the action; without an action that reports presence the text stays
        // empty.
        if (modoDemoDiag())
            presencia = QStringLiteral("DEMO");
        else if (!accion || !accion->getPresencia())
            presencia.clear();
        else if (e->getPresencia() == 0)
            presencia = mensajeDiag("Mensaje_ErrorNoPresente");
        else
            presencia = mensajeDiag("Mensaje_ErrorPresente");
    }
    fila->addValor(presencia);
    QString ocurrencia;
    // A count of 0 is shown as "--", the same as when the action reports no occurrence.
    if (!hijo)
        ocurrencia = (!accion || !accion->getOcurrencia() || e->getOcurrencia() == 0)
                         ? QStringLiteral("--")
                         : QString::number(e->getOcurrencia());
    fila->addValor(ocurrencia);
    // Help rule H2.
    bool ayuda = false;
    // The head of a group gets no help mark of its own; its members are asked one by one.
    if (!varios) {
        const TSeleccion sel = TVentanaPrincipal::seleccionActual();
        TVentanaPrincipal* v = ventana();
        const bool demo = v && TCallbacksVentana::de(*v)->getDemoStatus();
        const int32_t idSistema = sel.SistemaSel ? sel.SistemaSel->getId() : 0;
        // The default true skips this branch when the engine cannot answer, and the general help
        // below decides.
        if (demo && sel.SistemaSel &&
            !delMotorDiag([&] { return TFDiagDATA_COM::tieneAsignadosErroresModoDemo(idSistema); }, true))
            ayuda = existeInformacionTecnica([&](IExistenciaInformacionTecnica& x) {
                return x.existenComponentes(sel.SistemaSel->getIdSistemaInfo(),
                                            sel.DenComercialSel ? sel.DenComercialSel->getModelo() : -1,
                                            sel.IdFabricante);
            });
        if (!ayuda)
            if (IGestionAyudaPtr g = gestionAyuda()) {
                // The variant ids are passed only for faults tied to a variant. The others get -1,
                // the same value the ids have when the engine gave no variant.
                const bool variante = e->getRelacionVarianteErrorSistema();
                ayuda = g->existeAyudaError(e->getNTipoDeComponente(), e->getCodigoNoVisibleError(),
                                            e->getCodigoNoVisibleFMI(), variante ? idVC : -1, variante ? idVFW : -1,
                                            -1);
            }
    }
    fila->addValor(ayuda ? QStringLiteral("1") : QStringLiteral("0"));
    fila->setObjeto(e);
    return fila;
}

void TFrame_Diagnosis::cargarErrores_DATA_COM(const TPasoPtr& paso)
{
    // The variants are the same for all rows, so the engine is asked once, before the loop.
    const TVarianteDataComPtr vc =
        delMotorDiag([] { return TFDiagDATA_COM::getVarianteContenido(); }, TVarianteDataComPtr());
    const TVarianteDataComPtr vfw = delMotorDiag([] { return TFDiagDATA_COM::getVarianteFW(); }, TVarianteDataComPtr());
    const int32_t idVC = vc ? vc->getId() : -1;
    const int32_t idVFW = vfw ? vfw->getId() : -1;
    idError_ = -1;
    filasDataCom_ = true;
    if (TVentanaPrincipal* v = ventana()) {
        v->setComponenteHabilitado(QStringLiteral("RoundButton_Help"), false);
        v->setComponenteHabilitado(QStringLiteral("RoundButton_TroubleShooting"), false);
    }
    const std::vector<TErrorDiagnosis_DataComPtr> lista = erroresDataComDiag(paso ? paso->getErroresPaso() : nullptr);
    if (lista.empty()) {
        // There is no usable fault: the step or its list is missing, the list is empty or it holds
        // only other objects. configurarTipoGrafico(3) hides the table but shows nothing, so the
        // message panel is made visible here.
        grid_->borrarObjetos();
        configurarTipoGrafico(3);
        escribirMensajeInformativo(mensajeDiag("Mensaje_NoErrores"), false, false, 3, 13, 2, 2);
        forms::setVisiblePropio(panelMensaje_, true);
        return;
    }
    // The type is set directly, not through configurarTipoGrafico, which would enable erasing on
    // the action's setting alone. Here tipoDiagnosis_ must also be 0 and the engine must report
    // that the selected system can be erased.
    tipoGrafico_ = 1;
    const TAccionPtr accion = accionActualDiag();
    disposicionTabla(tipoDiagnosis_ == 0 && accion && accion->getBorrado() &&
                     delMotorDiag([] { return TFDiagDATA_COM::tieneBorradoSistemaSeleccionado(); }, false));
    forms::setVisiblePropio(panelErrores_, true);
    grid_->borrarObjetos();
    bool iconos = false;
    for (const TErrorDiagnosis_DataComPtr& e : lista) {
        const TListaPtr multiples = e->getListaErroresMultiples();
        iconos |= multiples != nullptr;
        const std::vector<TErrorDiagnosis_DataComPtr> hijos = erroresDataComDiag(multiples);
        // A fault becomes the head of a group only when its list has at least one usable member;
        // an empty list gives an ordinary row with its own code and help mark.
        errores::TObjetoGridSimplePtr fila = filaDataCom(e, !hijos.empty(), false, idVC, idVFW);
        for (const TErrorDiagnosis_DataComPtr& h : hijos)
            fila->addChild(filaDataCom(h, false, true, idVC, idVFW));
        grid_->anadirObjeto(fila, true, -1);
    }
    // Root icons need an image as well as a fault that brings a list.
    grid_->setShowIconRoot(iconos && !grid_->IconRootOpen().isNull());
    mostrarTabla();
}

// ---- Selection

void TFrame_Diagnosis::ListGridErrores_ErroresClick()
{
    sinExcepcionesDiag([&] {
        // The central point for a selection: it stores the row, asks the technical information
        // about the fault and sets Continue, Help and TroubleShooting to match. Code that changes
        // the selection must call it too, or idError_ and the buttons would still belong to the
        // row before.
        idError_ = grid_->ItemIndex();
        const errores::TObjetoGridSimplePtr fila = grid_->getObjeto(idError_);
        if (!fila)
            return;
        // This is the mark the row builders wrote; an empty text would read as 0.
        const bool tieneAyuda = fila->getValor(kColAyudaDiag).toInt() != 0;
        tipoAyudaError_ = 0;
        TVentanaPrincipal* v = ventana();
        const TSeleccion sel = TVentanaPrincipal::seleccionActual();
        const int32_t modelo = sel.DenComercialSel ? sel.DenComercialSel->getModelo() : -1;
        bool ambos = false;
        int32_t idSintoma = 0;
        bool trouble = false;
        if (auto e = std::dynamic_pointer_cast<TErrorDiagnosis_DataCom>(fila->getObjeto())) {
            const TListaPtr m = e->getListaErroresMultiples();
            // For the head of a group Continue is disabled, and no troubleshooting is looked up,
            // since head and members are separate fault objects.
            if (m && m->numElementos() > 0) {
                if (v)
                    v->setComponenteHabilitado(QStringLiteral("RoundButton_Continue"), false);
            } else {
                if (v)
                    v->setComponenteHabilitado(QStringLiteral("RoundButton_Continue"), true);
                // A system id stored in the fault goes before the selected system; 0 means that
                // the fault has none.
                const int32_t sistema = e->getSistemaAscendenteError() != 0
                                            ? e->getSistemaAscendenteError()
                                            : (sel.SistemaSel ? sel.SistemaSel->getId() : 0);
                if (IExistenciaInformacionTecnicaPtr x = existenciaInformacionTecnica()) {
                    // The results are stored in the fault before its flags are read further down,
                    // so that the flags can take them into account.
                    e->setTipoTroubleShootingError(x->existeTroubleShooting(sistema, e->getNTipoDeComponente(),
                                                                            e->getCodigoNoVisibleError(), modelo));
                    // Without an FMI code there is nothing to look up, and the fault keeps the
                    // type it had.
                    if (!e->getCodFMI().isEmpty())
                        e->setTipoTroubleShootingFmi(
                            x->existeTroubleShooting(sistema, 6, e->getCodigoNoVisibleFMI(), modelo));
                }
            }
            idSintoma = e->getIdSintomatologia();
            trouble = e->getTroubleShooting();
            ambos = e->getSintomatologiaYTroubleShooting();
        } else if (auto c = std::dynamic_pointer_cast<TErrorDiagnosis>(fila->getObjeto())) {
            if (v)
                v->setComponenteHabilitado(QStringLiteral("RoundButton_Continue"), true);
            const int32_t sistema = sel.SistemaSel ? sel.SistemaSel->getId() : 0;
            if (IExistenciaInformacionTecnicaPtr x = existenciaInformacionTecnica()) {
                c->setTipoTroubleShootingError(
                    x->existeTroubleShooting(sistema, c->getNTipoDeComponente(), c->getTipoDeComponente(), modelo));
                if (!c->getFMI().isEmpty())
                    c->setTipoTroubleShootingFmi(x->existeTroubleShooting(sistema, 6, c->getFMI(), modelo));
            }
            idSintoma = c->getIdSintomatologia();
            trouble = c->getTroubleShooting();
            ambos = c->getSintomatologiaYTroubleShooting();
        }
        // Symptom ids count from 1; 0, which is also the starting value here, means none.
        tieneSintomatologia_ = idSintoma >= 1;
        tieneComunicadoTrouble_ = trouble;
        // Help is changed here only while it is disabled; a button that is already enabled stays
        // as it is.
        if (v && !v->componenteHabilitado(QStringLiteral("RoundButton_Help")))
            v->setComponenteHabilitado(QStringLiteral("RoundButton_Help"), ambos);
        // The type is 3 with both the help mark and ambos, 1 with the mark alone, 2 with ambos
        // alone and 0 with neither. TroubleShooting is then enabled for each value but 0.
        if (tieneAyuda && ambos)
            tipoAyudaError_ = 3;
        else if (tieneAyuda)
            tipoAyudaError_ = 1;
        else if (ambos)
            tipoAyudaError_ = 2;
        if (v)
            v->setComponenteHabilitado(QStringLiteral("RoundButton_TroubleShooting"),
                                       tipoAyudaError_ == 2 || tipoAyudaError_ == 3 || tieneAyuda);
    });
}

int32_t TFrame_Diagnosis::rowCountErrores() const
{
    return grid_->RowCount();
}

int32_t TFrame_Diagnosis::fixedRowsErrores() const
{
    return grid_->FixedRows();
}

void TFrame_Diagnosis::SeleccionarPanelError(int32_t itemIndex)
{
    // An index outside the rows is ignored and leaves the selection as it was.
    if (itemIndex < 0 || itemIndex >= grid_->countObjetos())
        return;
    grid_->setItemIndex(itemIndex);
    ListGridErrores_ErroresClick();
}

// ---- Continue and Back

void TFrame_Diagnosis::terminarAccionClasica()
{
    // The communication ends its action first; then the frame is closed and the action's state is
    // reset. Continue and Back of the classic road share this ending.
    if (comunicacion::TFComunicacionPtr clasica = comunicacion::fComunicacionClasica())
        clasica->terminarAccionDiagnosis();
    if (IFormularioPrincipalPtr f = formularioPrincipal()) {
        f->cerrarFrameMostradoComunicacion(true);
        f->reseteoFinalAccion();
    }
}

// Tells the caller whether a direct system scan was running and has been dealt with here. On true
// the caller must stop and neither validate nor cancel a step. An engine that cannot answer counts
// as no scan.
bool TFrame_Diagnosis::desconexionSystemScan()
{
    if (!delMotorDiag([] { return TFDiagDATA_COM::getDiagDirectaSystemScan(); }, false))
        return false;
    if (TGestionLogPtr log = gestionLog())
        log->escribirThread(2, QStringLiteral("Desconexión"), QStringLiteral("Terminación de la Conexión: 0"));
    if (TFDiagDATA_COM* d = TFDiagDATA_COM::instancia()) {
        const IFormularioConexionPtr c = formularioConexion();
        d->desconectarSistema(c ? c->accionesTipoAccion() : nullptr, true, true);
    }
    if (IFormularioPrincipalPtr f = formularioPrincipal()) {
        f->cerrarEspera();
        f->cerrarEsperaConexion();
    }
    return true;
}

// What Continue does depends on road and display. Classic: the details of the selected fault while
// the table shows, else a pending validation, else the end of the action. Runtime: the details
// while the table shows with tipoDiagnosis_ 0, else the system-scan disconnection or the
// validation of the step.
void TFrame_Diagnosis::siguiente()
{
    if (caminoClasico()) {
        if (tipoGrafico_ == 1) {
            // The details of the selected fault; without a selected row nothing happens.
            const auto e = std::dynamic_pointer_cast<TErrorDiagnosis>(errorActual());
            if (TVentanaPrincipal* v = ventana(); v && e)
                TFlujoPantallas::de(*v).cargarInfoError(e);
            return;
        }
        TFComunicacionPtr com = fComunicacion();
        if (checkVAL_) {
            // The flag is cleared before the work, so one press validates once; only an
            // unconfirmed SWITCH_ON sets it again and lets the next press retry.
            checkVAL_ = false;
            if (comunicacion::TGestionEsperaPtr espera = comunicacion::esperaComunicacion()) {
                // A wait that is still running is ended before the new one starts.
                espera->terminarEspera();
                espera->comenzarEspera(kTicksEspera, 1, kErrorEspera, false, mensajeDiag("Mensaje_Espera"));
            }
            comunicacion::TFComunicacionPtr clasica = comunicacion::fComunicacionClasica();
            if (!clasica)
                return;
            // While an ECU reset is active and the check still reads -1, this press only asks for
            // the confirmation; validar is not called, whatever the answer.
            if (clasica->estaActivoReseteoECU() && clasica->getCheckSWITCH_ON() == -1) {
                if (!clasica->confirmarSWITCH_ON()) {
                    if (IGestionErroresPtr e = gestionErrores())
                        e->gestionarErrorComunicacion(kErrorSwitchOn);
                    checkVAL_ = true;
                }
                return;
            }
            // The real-time values are stopped before the validation is sent; keep this order.
            clasica->pararValoresTpoReal();
            clasica->validar();
            return;
        }
        terminarAccionClasica();
        return;
    }
    if (tipoGrafico_ == 1 && tipoDiagnosis_ == 0) {
        const auto e = std::dynamic_pointer_cast<TErrorDiagnosis_DataCom>(errorActual());
        if (TVentanaPrincipal* v = ventana(); v && e)
            TFlujoPantallas::de(*v).cargarInfoError_DATA_COM(e);
        return;
    }
    // A pointer without ownership: its owner is empty, so letting go of it does not delete the
    // frame. It cannot keep the frame alive either, so it must not be used once the frame is gone.
    const IDiagnosis_DATA_COMPtr yo(std::shared_ptr<void>(), static_cast<IDiagnosis_DATA_COM*>(this));
    if (desconexionSystemScan())
        return;
    if (TFDiagDATA_COM* d = TFDiagDATA_COM::instancia())
        d->validarPasoDiagnosis(yo);
}

// Back opens no details and validates nothing: the classic road ends the action, and the runtime
// road disconnects a direct system scan or else cancels the step.
void TFrame_Diagnosis::anterior()
{
    if (caminoClasico()) {
        terminarAccionClasica();
        return;
    }
    if (desconexionSystemScan())
        return;
    const IDiagnosis_DATA_COMPtr yo(std::shared_ptr<void>(), static_cast<IDiagnosis_DATA_COM*>(this));
    if (TFDiagDATA_COM* d = TFDiagDATA_COM::instancia())
        d->cancelarPasoDiagnosis(yo);
}

// ---- Read again and erase

void TFrame_Diagnosis::RoundButton_ReadErrorsClick()
{
    if (TVentanaPrincipal* v = ventana())
        TCallbacksVentana::de(*v)->recargarErroresDiagnosis();
}

void TFrame_Diagnosis::RoundButton_DeleteErrorsClick()
{
    // The table disappears at once; mostrarTabla shows it again when the next list has rows.
    grid_->hide();
    TVentanaPrincipal* v = ventana();
    if (caminoClasico()) {
        if (comunicacion::TFComunicacionPtr clasica = comunicacion::fComunicacionClasica())
            clasica->realizarAccion(kAccionBorrado);
        if (v) {
            v->setComponenteHabilitado(QStringLiteral("RoundButton_TroubleShooting"), false);
            v->setComponenteVisible(QStringLiteral("RoundButton_Store"), false);
        }
        return;
    }
    const IDiagnosis_DATA_COMPtr yo(std::shared_ptr<void>(), static_cast<IDiagnosis_DATA_COM*>(this));
    try {
        // The running step is cancelled before the erase is asked for; if the cancelling throws,
        // the erase is not requested.
        TFDiagDATA_COM::cancelarPasoDiagnosisInicioBorrado(yo);
        TFDiagDATA_COM::realizarAccionEspecialBorrado();
    } catch (...) {
        // The engine is not started: nothing to erase.
    }
}

// ---- Help and troubleshooting

TObjectPtr TFrame_Diagnosis::errorActual() const
{
    // -1 means that no row has been selected since the last load.
    if (idError_ < 0)
        return nullptr;
    const errores::TObjetoGridSimplePtr fila = grid_->getObjeto(idError_);
    return fila ? fila->getObjeto() : nullptr;
}

void TFrame_Diagnosis::mostrarAyudaErrorSel()
{
    TVentanaPrincipal* v = ventana();
    const TObjectPtr error = errorActual();
    if (!v || !error)
        return;
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    const int32_t modelo = sel.DenComercialSel ? sel.DenComercialSel->getModelo() : -1;
    const int32_t sistema = sel.SistemaSel ? sel.SistemaSel->getId() : 0;
    // Runtime faults pass their component and FMI codes, classic ones their component type and
    // FMI; an object of neither class opens nothing.
    if (const auto e = std::dynamic_pointer_cast<TErrorDiagnosis_DataCom>(error))
        TFlujoPantallas::de(*v).cargarAyudaError(modelo, sistema, e->getNTipoDeComponente(), e->getCodComponente(),
                                                 e->getCodFMI(), e->getCodigoError(), error);
    else if (const auto c = std::dynamic_pointer_cast<TErrorDiagnosis>(error))
        TFlujoPantallas::de(*v).cargarAyudaError(modelo, sistema, c->getNTipoDeComponente(), c->getTipoDeComponente(),
                                                 c->getFMI(), c->getCodigoError(), error);
}

// The way out when there is nothing to show: it presses the first of the two menu buttons that is
// both visible and enabled, or goes back one frame when neither is.
void TFrame_Diagnosis::alternativaSinSintomas()
{
    TVentanaPrincipal* v = ventana();
    if (!v)
        return;
    for (const char* nombre : {"RoundButton_MenuInfoError", "RoundButton_MenuInfoAdicional"}) {
        if (v->componenteVisible(QLatin1String(nombre)) && v->componenteHabilitado(QLatin1String(nombre))) {
            if (auto* b = v->findChild<TImageButton*>(QLatin1String(nombre)))
                if (b->OnClick)
                    b->OnClick(b);
            // A button that qualifies ends the search even when it has no handler, so at most one
            // is pressed.
            return;
        }
    }
    if (IFormularioPrincipalPtr f = formularioPrincipal())
        f->anteriorFrame();
}

// 1 asks for the symptoms and 2 for the troubleshooting document; other values do nothing.
void TFrame_Diagnosis::SintomatologiaTroubleShooting(int32_t parametro)
{
    if (parametro == 1) {
        if (comunicacion::TGestionEsperaPtr espera = comunicacion::esperaComunicacion()) {
            espera->comenzarEspera(kTicksEsperaSintomas, 1, kErrorEsperaSintomas, false, mensajeDiag("Mensaje_Espera"));
            // Without the technical information's symptom steps there are none to show.
            espera->terminarEspera();
        }
        listaPasos_.reset();
        alternativaSinSintomas();
    } else if (parametro == 2) {
        // The troubleshooting document of the selected fault; without one, the same fallback.
        if (TGestionSeleccion* g = gestionSeleccion())
            g->setModuloInfoSel(QStringLiteral("CT"));
        TVentanaPrincipal* v = ventana();
        // A missing window and the result -1 both lead to the fallback. The window is tested
        // first, because the screen flow is reached through it.
        if (!v || TFlujoPantallas::de(*v).cargarTroubleShooting(errorActual()) == -1)
            alternativaSinSintomas();
    }
}

// ---- Reset, resize, host text

void TFrame_Diagnosis::resetearFrame()
{
    sinExcepcionesDiag([&] {
        // Empties and hides the grid but not the panel around it; mostrarTabla brings the grid
        // back.
        grid_->borrarObjetos();
        grid_->hide();
    });
}

void TFrame_Diagnosis::FrameResize()
{
    forms::realinear(this);
    richEdit_->viewport()->update();
    update();
}

// Gives the table as one text: entries are joined by "|" and the five fields of an entry by "@",
// in the order number, code, description, presence, occurrence. Where campoHost leaves the fields
// as they are, number 1, code A1, description Pump, presence 1 and occurrence 3 give
// "1@A1@Pump@1@3".
QString TFrame_Diagnosis::obtenerValores()
{
    QStringList entradas;
    try {
        if (grid_->isVisibleTo(this) || !grid_->isHidden()) {
            const bool demo = modoDemoDiag();
            // getObjeto takes grid rows here, so both bounds are shifted by the fixed header rows.
            for (int32_t r = grid_->FixedRows(); r < grid_->FixedRows() + grid_->countObjetos(); ++r) {
                const errores::TObjetoGridSimplePtr fila = grid_->getObjeto(r);
                if (!fila)
                    continue;
                // Members of a group are written together with their head below, not as entries of
                // their own.
                if (filasDataCom_ && fila->getParent())
                    continue;
                QString numero, codigo, presencia, ocurrencia;
                if (auto e = std::dynamic_pointer_cast<TErrorDiagnosis_DataCom>(fila->getObjeto())) {
                    numero = QString::number(e->getNumError());
                    codigo = e->getCodigoError();
                    // A presence of -1 gives an empty field even in demo mode, where any other
                    // value is written as "-1".
                    presencia = e->getPresencia() == -1 ? QString()
                                : demo                  ? QStringLiteral("-1")
                                                        : QString::number(e->getPresencia());
                    ocurrencia = QString::number(e->getOcurrencia());
                } else if (auto c = std::dynamic_pointer_cast<TErrorDiagnosis>(fila->getObjeto())) {
                    numero = QString::number(c->getNumError());
                    codigo = c->getCodigoError();
                    presencia = c->getPresencia() == -1 ? QString()
                                : demo                  ? QStringLiteral("-1")
                                                        : QString::number(c->getPresencia());
                    ocurrencia = c->getOcurrencia();
                } else {
                    continue;
                }
                QString entrada = QStringList{diagnosis::campoHost(numero), diagnosis::campoHost(codigo.trimmed()),
                                              diagnosis::campoHost(fila->getValor(kColDescripcionDiag).trimmed()),
                                              diagnosis::campoHost(presencia), diagnosis::campoHost(ocurrencia)}
                                      .join(QLatin1Char('@'));
                if (filasDataCom_)
                    for (const errores::TObjetoGridSimplePtr& h : fila->objetosHijos) {
                        auto he = std::dynamic_pointer_cast<TErrorDiagnosis_DataCom>(h->getObjeto());
                        // A member has the same five fields, with number, presence and occurrence
                        // empty: code A2 and description Valve give "|@A2@Valve@@".
                        entrada += QStringLiteral("|@") +
                                   diagnosis::campoHost((he ? he->getCodigoError() : h->getValor(0)).trimmed()) +
                                   QLatin1Char('@') + diagnosis::campoHost(h->getValor(kColDescripcionDiag).trimmed()) +
                                   QStringLiteral("@@");
                    }
                entradas << entrada;
            }
        }
    } catch (...) {
        // What was collected so far is handed over.
    }
    // Without entries the text still has five fields, with the no-faults message in the place of
    // the description.
    if (entradas.isEmpty())
        return QStringLiteral("--@--@") + mensajeDiag("Mensaje_NoErrores") + QStringLiteral("@--@--");
    return entradas.join(QLatin1Char('|'));
}

// ---- Additional information

QString TFrame_Diagnosis::getUnidadInfoAdicional(const TInfoAdicionalDataComPtr& info)
{
    QString r;
    sinExcepcionesDiag([&] {
        if (!info)
            return;
        // Names the unit after conversion, so that it goes with the value from
        // getValorInfoAdicional; without a converter the fault information's own unit stays.
        TUnidadPtr destino;
        if (TGestionConversionPtr g = gestionConversion())
            g->conversion(info->getUnidad(), destino);
        else
            destino = info->getUnidad();
        r = destino ? destino->getNombre() : QString();
    });
    return r;
}

// Gives the value as text, converted where possible and with its decimals cut to the resolution.
// The cutting drops digits and does not round, and an exception gives back the value as far as it
// was built.
QString TFrame_Diagnosis::getValorInfoAdicional(const TInfoAdicionalDataComPtr& info)
{
    QString valor;
    try {
        if (!info)
            return valor;
        const QChar sep = QLocale().decimalPoint().at(0);
        const double resolucion = info->getResolucion();
        QString res = QString::number(resolucion);
        res.replace(QLatin1Char('.'), sep);
        const TUnidadPtr origen = info->getUnidad();
        TUnidadPtr destino = origen;
        valor = info->getValue();
        if (TGestionConversionPtr g = gestionConversion()) {
            QString convertido;
            // After a failed conversion the target unit is set back to the source, so that the
            // value takes the same-unit path below.
            if (g->conversion(origen, info->getValue(), destino, convertido))
                valor = convertido;
            else
                destino = origen;
        }
        const int32_t idOrigen = origen ? origen->getId() : 0;
        const int32_t idDestino = destino ? destino->getId() : 0;
        // A value whose unit id is 0 gets the locale's separator in place of both "." and ",", so
        // that the search below finds it; with resolution 0 no cut follows and the text stays as
        // it came.
        if (idOrigen == 0 && res != QLatin1String("0")) {
            valor.replace(QLatin1Char('.'), sep);
            valor.replace(QLatin1Char(','), sep);
        }
        // The 1-based position of the separator, 0 when there is none: with a comma as separator
        // "12,7" gives 3.
        const int32_t p = int32_t(valor.indexOf(sep)) + 1;
        if (idOrigen == idDestino) {
            if (res == QLatin1String("0") || p == 0)
                return valor;
            // Resolution 1 means whole numbers, so the separator goes as well: "12,7" becomes
            // "12".
            if (res == QLatin1String("1"))
                return valor.left(p - 1);
            double r = resolucion;
            int32_t d = 0;
            // Counts the decimals of the resolution: 0.01 becomes 0.1 and then 1, so d = 2 and
            // "3,14159" is cut to "3,14". The comparison is made on the text, whose six
            // significant digits hide binary rounding. A resolution such as 0.5 goes to 5, 50, 500
            // and never reads "1"; the limit then ends the loop at 101, and a value with fewer
            // decimals stays whole.
            while (d < 101) {
                QString t = QString::number(r);
                if (t == QLatin1String("1"))
                    break;
                r *= 10;
                ++d;
            }
            return cortarDecimalesDiag(valor, p, d);
        }
        // The source's resolution does not apply to a value in another unit, so up to three
        // decimals are kept: "12,34567" gives "12,345".
        if (p != 0)
            return cortarDecimalesDiag(valor, p, 3);
    } catch (...) {
        // The value built so far.
    }
    return valor;
}

// ---- Registration

void registrarFrame_Diagnosis()
{
    // The check makes a repeated call harmless: the class is registered once.
    if (!TRegistroFrames::registrada(QLatin1String(TFrame_Diagnosis::kClase)))
        TRegistroFrames::registrar(QLatin1String(TFrame_Diagnosis::kClase),
                                   [](QWidget* owner) -> TFrameBase* { return new TFrame_Diagnosis(owner); });
}

namespace {
// The constant exists for the sake of its initialiser, which registers the frame's factory when
// the program's static objects are set up.
const bool kRegistradoDiagnosis = [] {
    registrarFrame_Diagnosis();
    return true;
}();
} // namespace

} // namespace korvex
