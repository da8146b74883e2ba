/*
 * Settles which variant of the selected system is used, by a pick from a list or by a typed value,
 * and then starts the connection with it. The list screen works on two roads: the cargarFrame
 * overload that was called last fixes the road, and Continue and Back branch on it, so a load has
 * to come before either. The edit screen turns the typed text into a variant, hands it to the
 * runtime and then settles the content variant, for which it may open the list screen through the
 * window callbacks. Silent mode runs the same steps with the remembered value and shows the edit
 * screen only when that value finds nothing.
 */
#include "screens/diagnosis/variantes/Frame_MenuVariantes.h"

#include "screens/diagnosis/menuseleccion/ApoyoMenus.h"
#include "mainwindow/form/ApoyoPantallas.h"

#include "mainwindow/callbacks/CallbacksVentana.h"
#include "mainwindow/form/RegistroFrames.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/services/FormularioConexion.h"
#include "mainwindow/services/FormularioPrincipal.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "communication/errors/ErrorComunicacion.h"
#include "communication/facade/FComunicacion.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "controls/panels/HeaderPanel.h"
#include "engine/facade/Unit_FDiagDATA_COM.h"
#include "foundation/log/GestionLog.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/Variante.h"
#include "techinfo/data/LineaAyuda.h"
#include "techinfo/services/GestionAyuda.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>

namespace korvex {

namespace {

// Reported on the classic road when setVarianteFirmware() returns -1.
constexpr int32_t kErrorVarianteFirmware = 23;

QString mensajeVariantes(const char* clave)
{
    return pantallas::mensaje(QLatin1String(clave));
}

// A variant's code and address string handed to the runtime as UTF-8 with their lengths.
void entregarContenido(const TVarianteDataComPtr& v)
{
    // With a null variant nothing is handed over; callers may pass the result of a cast or a
    // getter unchecked.
    if (!v)
        return;
    // The locals keep both buffers alive while the runtime reads them through the raw pointers.
    const QByteArray codigo = v->getCodigo();
    const QByteArray direcciones = v->getCadenaDirecciones();
    TFDiagDATA_COM::setVarianteContenidoComunicacion(codigo.constData(), int32_t(codigo.size()));
    TFDiagDATA_COM::setCadenaDireccionesContenido(direcciones.constData(), int32_t(direcciones.size()));
}

// After a Back on the runtime road the window resets as after a partial disconnection.
void resetearParcial(TVentanaPrincipal* v)
{
    if (v)
        TCallbacksVentana::de(*v)->resetearDesconexionParcial_DATA_COM();
}

} // namespace

// --- TFrame_MenuVariantes.

TFrame_MenuVariantes::TFrame_MenuVariantes(QWidget* owner) : TFrameBase(QLatin1String(kClase), owner)
{
    resize(788, 424);
    menus::vestirFrame(this);
    cabecera_ = menus::nuevaCabecera(this, "HeaderPanel_Menu");
    lista_ = pantallas::nuevaLista(cabecera_, "ListGridSimple_Opciones");
    lista_->anadirColumna(std::make_shared<TColumna>(QString(), acIzquierda, tcAjustada, 5, -1));
    lista_->OnClick = [this](TDiagnosisCustomGrid*) { ListGridSimple_OpcionesClick(); };
    lista_->OnDblClick = [this](TDiagnosisCustomGrid*) { ListGridSimple_OpcionesDblClick(); };
    // Keys go through the click handler too, so pos_ and Continue are also refreshed from the grid
    // when the list is used without a mouse.
    lista_->OnKeyDown = [this](TDiagnosisCustomGrid*, int&, Qt::KeyboardModifiers) { ListGridSimple_OpcionesClick(); };
}

void TFrame_MenuVariantes::resizeEvent(QResizeEvent* e)
{
    TFrameBase::resizeEvent(e);
    // The header is placed first, because the rectangle it returns is the area the list fills.
    lista_->setGeometry(menus::colocarCabecera(this, cabecera_));
}

// Common part of both loads. It leaves the screen with no row chosen, so Continue stays disabled
// until a click or key finds a valid row.
void TFrame_MenuVariantes::llenarLista(const TListaPtr& listadoVariantes, bool firmware)
{
    lista_->borrarObjetos();
    pantallas::habilitar(this, "RoundButton_Continue", false);
    pantallas::habilitar(this, "RoundButton_Info", false);
    if (TVentanaPrincipal* v = pantallas::ventana(this))
        v->formularioPrincipal().habilitarBotonSwitch();
    // An index from the previous list must not survive into this one; with -1 varianteFila gives
    // null and Continue has nothing to act on.
    pos_ = -1;
    // A null list simply shows no rows. Elements that come back null are skipped, so row numbers
    // can differ from list positions: with a null at position 1, the element at position 2 becomes
    // row 1.
    for (int32_t i = 0; listadoVariantes && i < listadoVariantes->numElementos(); ++i) {
        const auto o = listadoVariantes->getElemento<TOpcion>(i);
        if (!o)
            continue;
        auto fila = std::make_shared<TObjetoGridSimple>(-1, o->getNombre());
        // The row carries its own variant, which is why siguiente can read it from the grid
        // without going back to the source list.
        fila->setObjeto(o);
        lista_->anadirObjeto(fila, true);
    }
    lista_->updateObjetos();
    cabecera_->setCaption(mensajeVariantes("Listado_Variantes"));
    // For firmware variants Info keeps the disabled state set above; for the others it depends on
    // the system having a help id above 0.
    if (!firmware) {
        const TSistemaPtr sistema = TVentanaPrincipal::seleccionActual().SistemaSel;
        pantallas::habilitar(this, "RoundButton_Info", sistema && sistema->getIdAyudaVariantes() > 0);
    }
}

// Load for the runtime road. The result is null at this point, since the variant is only chosen
// later in siguiente; fw decides which branch Continue and Back will take.
TVarianteDataComPtr TFrame_MenuVariantes::cargarFrame(const TListaPtr& listadoVariantes, bool fw)
{
    runtime_ = true;
    comun_ = false;
    esVarianteFw_ = fw;
    llenarLista(listadoVariantes, fw);
    varianteSeleccionada_ = nullptr;
    return varianteSeleccionada_;
}

// Load for the classic road. siguiente also calls it on the frame already shown, to go from the
// content variants to the firmware variants.
void TFrame_MenuVariantes::cargarFrame(const TListaPtr& listadoVariantes, TTipoVariante tipoVariante)
{
    runtime_ = false;
    tipoVariante_ = tipoVariante;
    llenarLista(listadoVariantes, tipoVariante == tvFirmware);
    lista_->setFocus();
    varianteSeleccionada_ = nullptr;
}

TObjectPtr TFrame_MenuVariantes::varianteFila(int32_t fila) const
{
    // Row numbers here leave out the fixed rows, while the grid counts them: with one fixed row,
    // fila 0 reads grid row 1. A negative number means no selection and gives null.
    const TObjetoGridSimplePtr f = fila >= 0 ? lista_->getObjeto(fila + lista_->FixedRows()) : nullptr;
    return f ? f->getObjeto() : nullptr;
}

void TFrame_MenuVariantes::ListGridSimple_OpcionesClick()
{
    // The reverse of the conversion in varianteFila. pos_ changes only for a row that holds an
    // object; otherwise just Continue is disabled.
    const int32_t i = lista_->ItemIndex() - lista_->FixedRows();
    if (i >= 0 && i < lista_->countObjetos()) {
        pos_ = i;
        pantallas::habilitar(this, "RoundButton_Continue", true);
    } else {
        pantallas::habilitar(this, "RoundButton_Continue", false);
    }
}

void TFrame_MenuVariantes::ListGridSimple_OpcionesDblClick()
{
    // A double click goes through the window's Continue button, not straight to siguiente, so it
    // obeys the same enabled state as the button.
    if (!pantallas::habilitado(this, "RoundButton_Continue"))
        return;
    if (TVentanaPrincipal* v = pantallas::ventana(this))
        v->RoundButton_ContinueClick();
}

void TFrame_MenuVariantes::siguiente()
{
    TVentanaPrincipal* v = pantallas::ventana(this);
    if (runtime_) {
        // No selected row, or a row whose object is not a runtime variant, gives null and the
        // press is ignored.
        varianteSeleccionada_ = std::dynamic_pointer_cast<TVarianteDataCom>(varianteFila(pos_));
        if (!varianteSeleccionada_)
            return;
        if (esVarianteFw_) {
            TFDiagDATA_COM::setVarianteFW(varianteSeleccionada_);
            if (v) {
                v->mostrarMensajeEspera(3, mensajeVariantes("Mensaje_Conectando") + QStringLiteral("..."));
                v->actualizarBarraProgresoConexion(5);
            }
            // Lets the wait message and the progress step be painted before the connection is
            // started.
            QCoreApplication::processEvents();
            TFDiagDATA_COM::conectarVarianteFW();
        } else {
            TFDiagDATA_COM::setVarianteContenido(varianteSeleccionada_);
            // The content is read back from the runtime after it was set, and its code and
            // addresses must be there before the connection starts.
            entregarContenido(TFDiagDATA_COM::getVarianteContenido());
            TFDiagDATA_COM::conectarVarianteContenido();
        }
        return;
    }
    // Classic road. The rows must hold TVariante objects here; without one, or without the classic
    // facade, nothing happens.
    const comunicacion::TFComunicacionPtr com = comunicacion::fComunicacionClasica();
    const auto variante = std::dynamic_pointer_cast<TVariante>(varianteFila(pos_));
    if (!com || !variante)
        return;
    // Second stage: the content variant was set by an earlier Continue or elsewhere, so the chosen
    // firmware completes the pair and the variants can be established.
    if (tipoVariante_ == tvFirmware) {
        com->setVarianteFirmware(variante);
        com->establecerVariantes();
        return;
    }
    com->setVarianteContenido(variante);
    // The call without an argument leaves the firmware choice to the facade, and its result
    // decides: 0 and 1 go on, -1 is an error, -2 asks the user. Other results leave the screen as
    // it is.
    switch (com->setVarianteFirmware()) {
    case -2: {
        // Manual variant control: the firmware variants of the system are offered on the same screen.
        TGestionSeleccion* g = gestionSeleccion();
        // This sets tipoVariante_ to tvFirmware, so the next Continue takes the firmware branch
        // above. Without a selection manager the list is empty and Continue stays disabled.
        cargarFrame(g ? g->obtenerVariantesFirmware() : nullptr, tvFirmware);
        if (v)
            v->setComponenteHabilitado(QStringLiteral("RoundButton_Back"), true);
        break;
    }
    case -1: gestionarErrorComunicacion(kErrorVarianteFirmware); break;
    case 0:
    case 1: com->establecerVariantes(); break;
    default: break;
    }
}

// Undoes the connection in the way that fits the road and stage. The classic road only disconnects
// its facade; both runtime branches end with the partial reset of the window, after their own
// disconnection.
void TFrame_MenuVariantes::anterior()
{
    TVentanaPrincipal* v = pantallas::ventana(this);
    if (!runtime_) {
        if (const comunicacion::TFComunicacionPtr com = comunicacion::fComunicacionClasica())
            com->desconectar();
        return;
    }
    if (esVarianteFw_) {
        if (TFDiagDATA_COM* motor = TFDiagDATA_COM::instancia()) {
            // The connection form supplies the action callback for the disconnection; without a
            // form a null one is passed.
            const IFormularioConexionPtr c = formularioConexion();
            motor->desconectarSistema(c ? c->accionesTipoAccion() : nullptr, true, true);
        }
        TConfiguracion* h = TConfiguracion::instancia();
        if (h && h->getFicheroRTComKorvex())
            TFDiagDATA_COM::sendCommandSnapshot(2);
    } else {
        TFDiagDATA_COM::stopTimer();
        TFDiagDATA_COM::desconectarVCI();
    }
    resetearParcial(v);
}

// Clears only what is visible. The chosen position and variant are reset by the next cargarFrame.
void TFrame_MenuVariantes::resetearFrame()
{
    cabecera_->setCaption(QString());
    lista_->borrarObjetos();
}

// --- TFrame_MenuVariantesEdicion.

TFrame_MenuVariantesEdicion::TFrame_MenuVariantesEdicion(QWidget* owner) : TFrameBase(QLatin1String(kClase), owner)
{
    resize(784, 430);
    menus::vestirFrame(this);
    cabecera_ = menus::nuevaCabecera(this, "HeaderPanel_Menu");
    cabecera_->setCaption(mensajeVariantes("Mensaje_ControlVariantes"));
    panelEdicion_ = new QWidget(cabecera_);
    panelEdicion_->setObjectName(QStringLiteral("Panel_Edicion"));
    labelTexto_ = new QLabel(panelEdicion_);
    labelTexto_->setObjectName(QStringLiteral("Label_TextoEdicion"));
    labelTexto_->setTextFormat(Qt::PlainText);
    labelTexto_->setWordWrap(true);
    labelTexto_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    labelTexto_->setFont(pantallas::fuenteLista());
    edit_ = new QLineEdit(panelEdicion_);
    edit_->setObjectName(QStringLiteral("Edit_Edicion"));
    edit_->setMaxLength(kLongitudMaxima);
    edit_->setFont(pantallas::fuenteLista());
    // Return in the box acts as Continue.
    connect(edit_, &QLineEdit::returnPressed, this, [this] {
        if (!pantallas::habilitado(this, "RoundButton_Continue"))
            return;
        if (TVentanaPrincipal* v = pantallas::ventana(this))
            v->RoundButton_ContinueClick();
    });
    // The message panel belongs to the frame itself, not to the header, so it can lie over the
    // edit area. Accept allows another try, Cancel takes the base variant.
    panelMensaje_ = pantallas::crearPanelMensaje(this, [this] { RoundButton_AceptarClick(); },
                                             [this] { RoundButton_CancelarClick(); });
    // Places the children only now, because FrameResize uses the header, the edit panel and the
    // message panel, which all have to exist.
    FrameResize();
}

void TFrame_MenuVariantesEdicion::resizeEvent(QResizeEvent* e)
{
    TFrameBase::resizeEvent(e);
    FrameResize();
}

void TFrame_MenuVariantesEdicion::FrameResize()
{
    const QRect cliente = menus::colocarCabecera(this, cabecera_);
    panelEdicion_->setGeometry(cliente.x(), cliente.y(), cliente.width(), 114);
    // The width follows the panel with a margin of 10 on each side, but stays between 0 and 752: a
    // panel of 784 gives 752, one of 500 gives 480, and one of 15 gives 0 instead of -5.
    labelTexto_->setGeometry(10, 8, std::max(0, std::min(752, panelEdicion_->width() - 20)), 45);
    edit_->setGeometry(10, 62, std::max(0, std::min(752, panelEdicion_->width() - 20)), 30);
    panelMensaje_->move((width() - panelMensaje_->width()) / 2, (height() - panelMensaje_->height()) / 2);
}

// Prepares a fresh entry: contador_ at 0 grants one retry after a wrong value. The content
// variants are only kept here; establecerVarianteContenido uses them once the typed value is
// settled.
void TFrame_MenuVariantesEdicion::cargarFrame(const TListaPtr& listadoVariantesContenido)
{
    TVentanaPrincipal* v = pantallas::ventana(this);
    if (v)
        v->formularioPrincipal().habilitarBotonSwitch();
    listaVariantesContenido_ = listadoVariantesContenido;
    contador_ = 0;
    edit_->clear();
    labelTexto_->clear();
    panelMensaje_->setVisible(false);
    pantallas::habilitar(this, "RoundButton_Continue", true);
    pantallas::habilitar(this, "RoundButton_Info", false);
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    const TSistemaPtr sistema = sel.SistemaSel;
    // 0 means no paragraph found yet. A text for the system and model is tried first, with -1 as
    // the model id when no model is selected; if that yields 0, the system's general paragraph is
    // used.
    int32_t idParrafo = 0;
    if (sistema && sistema->getTituloVarianteEdicionDC())
        if (TGestionSeleccion* g = gestionSeleccion())
            idParrafo = g->getIdParrafoVarianteEdicionDenominacionComercial(sistema->getId(),
                                                                            sel.ModeloSel ? sel.ModeloSel->getId() : -1);
    if (idParrafo == 0 && sistema)
        idParrafo = sistema->getIdParrafoVarianteEdicion();
    const IGestionAyudaPtr ayudas = gestionAyuda();
    const TAyudaPtr ayuda = ayudas && idParrafo > 0 ? ayudas->obtenerAyudaTexto(idParrafo) : nullptr;
    if (ayuda && ayuda->getLineas()) {
        QString texto;
        const TListaPtr lineas = ayuda->getLineas();
        // A line that is exactly a line break is kept as a single return, since trimming would
        // erase it; other lines lose their outer blanks. "Value ", a break and " code" become
        // "Value", a return and "code".
        for (int32_t i = 0; i < lineas->numElementos(); ++i)
            if (const auto l = lineas->getElemento<TLineaAyuda>(i))
                texto += l->getTexto() == QLatin1String("\r\n") ? QStringLiteral("\r") : l->getTexto().trimmed();
        labelTexto_->setText(texto);
    }
    pantallas::habilitar(this, "RoundButton_Info", sistema && sistema->getIdAyudaVariantes() > 0);
    edit_->setFocus();
}

// The lookup by value comes first and the one by range runs only when it finds nothing, so a
// direct match wins. Null means that neither knows the value.
TVarianteDataComPtr TFrame_MenuVariantesEdicion::buscar(const QString& valor)
{
    TVarianteDataComPtr v = TFDiagDATA_COM::obtenerVarianteByValorDenComercial(valor, kTipoEdicion);
    if (!v)
        v = TFDiagDATA_COM::obtenerVarianteByRangoDenComercial(valor, kTipoEdicion);
    return v;
}

// A value that is found is applied at once. The first miss asks the user through the message
// panel; a miss after Accept gives a notice and goes on with the base variant.
void TFrame_MenuVariantesEdicion::siguiente()
{
    const QString texto = edit_->text();
    varianteEdicionC_ = buscar(texto);
    continuar_ = varianteEdicionC_ != nullptr;
    TVentanaPrincipal* v = pantallas::ventana(this);
    if (continuar_) {
        aplicar(varianteEdicionC_, texto, true);
        return;
    }
    if (contador_ == 0) {
        if (auto* t = panelMensaje_->findChild<QLabel*>(QStringLiteral("Label_CabMensaje")))
            t->setText(mensajeVariantes("Etiqueta_Informacion_Mayus"));
        if (auto* t = panelMensaje_->findChild<QLabel*>(QStringLiteral("Label_Mensaje")))
            t->setText(mensajeVariantes("Mensaje_VarianteEdicionIncorrecta1"));
        // Brings the panel above the header, its sibling in the frame, before it is shown.
        panelMensaje_->raise();
        panelMensaje_->setVisible(true);
        FrameResize();
        // The window's buttons stay off while the question is open. Both answer handlers turn them
        // on again, and any new way of closing the panel has to do the same.
        if (v)
            v->setComponenteHabilitado(QStringLiteral("Panel_Buttons"), false);
        return;
    }
    if (v)
        v->mostrarMensajeInformacion(mensajeVariantes("Mensaje_VarianteEdicionIncorrecta2"), false);
    varianteEdicionC_ = TFDiagDATA_COM::obtenerVarianteBase();
    aplicar(varianteEdicionC_, texto, true);
}

void TFrame_MenuVariantesEdicion::RoundButton_AceptarClick()
{
    panelMensaje_->setVisible(false);
    if (TVentanaPrincipal* v = pantallas::ventana(this))
        v->setComponenteHabilitado(QStringLiteral("Panel_Buttons"), true);
    // From now until the next load, a value that is not found leads to the base variant instead of
    // the question.
    contador_ = 1;
    edit_->clear();
    edit_->setFocus();
}

void TFrame_MenuVariantesEdicion::RoundButton_CancelarClick()
{
    panelMensaje_->setVisible(false);
    if (TVentanaPrincipal* v = pantallas::ventana(this))
        v->setComponenteHabilitado(QStringLiteral("Panel_Buttons"), true);
    // Cancel gives up the retry: the base variant is applied, while the rejected text is still the
    // one logged and remembered.
    varianteEdicionC_ = TFDiagDATA_COM::obtenerVarianteBase();
    aplicar(varianteEdicionC_, edit_->text(), true);
}

// The common end of every path that settles the edit variant: typed, base or silent. recordar is
// false only in silent mode, where the value has just come from the configuration.
void TFrame_MenuVariantesEdicion::aplicar(const TVarianteDataComPtr& variante, const QString& valor, bool recordar)
{
    if (const TGestionLogPtr log = gestionLog())
        log->escribirComentario(QStringLiteral("VALOR EDICION: ") + valor);
    if (recordar)
        if (TConfiguracion* h = TConfiguracion::instancia()) {
            // The value is stored together with the model it was entered for, -1 standing for no
            // selected model.
            const TSeleccion sel = TVentanaPrincipal::seleccionActual();
            h->setIdModeloSeleccionadoVariantesEdicion(sel.ModeloSel ? sel.ModeloSel->getId() : -1);
            h->setValorSeleccionadoVariantesEdicion(valor);
        }
    TFDiagDATA_COM::setVarianteEdicion(variante);
    // A null variant is still set in the runtime, but there is no code or address string to hand
    // over with it.
    if (variante) {
        const QByteArray codigo = variante->getCodigo();
        const QByteArray direcciones = variante->getCadenaDirecciones();
        TFDiagDATA_COM::setVarianteEdicionComunicacion(codigo.constData(), int32_t(codigo.size()));
        TFDiagDATA_COM::setCadenaDireccionesEdicion(direcciones.constData(), int32_t(direcciones.size()));
    }
    establecerVarianteContenido();
}

// Decides by the number of content variants: with two or more the user has to choose, a single one
// is taken without asking, and with none the connection starts without setting any.
void TFrame_MenuVariantesEdicion::establecerVarianteContenido()
{
    TVentanaPrincipal* v = pantallas::ventana(this);
    // An empty list counts as none: there is no variant to take.
    const int32_t n = listaVariantesContenido_ ? listaVariantesContenido_->numElementos() : 0;
    if (n >= 2) {
        if (v)
            TCallbacksVentana::de(*v)->mostrarMenuVariantes(listaVariantesContenido_, false);
        // No connection is started here; on the list screen it is Continue that starts it.
        return;
    }
    if (n == 1) {
        const auto unica = listaVariantesContenido_->getElemento<TVarianteDataCom>(0);
        TFDiagDATA_COM::setVarianteContenido(unica);
        entregarContenido(unica);
    }
    if (v)
        v->setComponenteHabilitado(QStringLiteral("ImageButton_Switch"), false);
    TFDiagDATA_COM::conectarVarianteContenido();
}

// Takes the place of the typed entry by looking up the remembered value. If that finds nothing, no
// variant is applied and the edit screen opens with the same list of content variants.
void TFrame_MenuVariantesEdicion::gestionarVariantesModoSilencioso(const TListaPtr& listadoVariantesContenido)
{
    listaVariantesContenido_ = listadoVariantesContenido;
    TConfiguracion* h = TConfiguracion::instancia();
    const QString valor = h ? h->getValorSeleccionadoVariantesEdicion() : QString();
    varianteEdicionC_ = buscar(valor);
    if (!varianteEdicionC_) {
        if (TVentanaPrincipal* v = pantallas::ventana(this))
            TCallbacksVentana::de(*v)->mostrarMenuVariantesEdicion(listadoVariantesContenido);
        return;
    }
    aplicar(varianteEdicionC_, valor, false);
}

// The same order as for a content variant on the list screen: timer, VCI, then the window reset.
void TFrame_MenuVariantesEdicion::anterior()
{
    TFDiagDATA_COM::stopTimer();
    TFDiagDATA_COM::desconectarVCI();
    resetearParcial(pantallas::ventana(this));
}

void TFrame_MenuVariantesEdicion::resetearFrame()
{
    edit_->clear();
}

// Each class is checked before it is registered, so the function may be called again after the
// automatic run below.
void registrarFrames_MenuVariantes()
{
    if (!TRegistroFrames::registrada(QLatin1String(TFrame_MenuVariantes::kClase)))
        TRegistroFrames::registrar(QLatin1String(TFrame_MenuVariantes::kClase),
                                   [](QWidget* owner) -> TFrameBase* { return new TFrame_MenuVariantes(owner); });
    if (!TRegistroFrames::registrada(QLatin1String(TFrame_MenuVariantesEdicion::kClase)))
        TRegistroFrames::registrar(QLatin1String(TFrame_MenuVariantesEdicion::kClase), [](QWidget* owner) -> TFrameBase* {
            return new TFrame_MenuVariantesEdicion(owner);
        });
}

namespace {
// Runs the registration during static initialisation. No widget is built then, as the lambdas
// create a frame only when they are called.
const bool kRegistrado_menu_variantes = [] {
    registrarFrames_MenuVariantes();
    return true;
}();
} // namespace

} // namespace korvex
