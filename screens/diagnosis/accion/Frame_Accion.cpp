/*
 * Shows the functions of one node group as a tree of rows and starts the one the user picks.
 * Loading sorts the group's nodes and wraps them in rows that carry their node, so a later click
 * can get back to it. A click only decides whether the main window's Continue button is enabled;
 * siguiente does the starting, through the frame that runs functions. If a plate must be printed
 * first, a question panel comes in between, and lanzarAccion_ and accionImpresion_ carry the state
 * from the question to its answer.
 */
#include "screens/diagnosis/accion/Frame_Accion.h"

#include "screens/diagnosis/tipoaccion/ListaFunciones.h"

#include "mainwindow/form/RegistroFrames.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "screens/diagnosis/services/FramesTipoAccion.h"

#include "catalogue/queries/Unit_TipoAccion.h"
#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "controls/buttons/Unit_ImageButton.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "controls/panels/HeaderPanel.h"
#include "engine/selection/Unit_GestionDatosSeleccionDATA_COM.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/Sistema.h"
#include "foundation/utils/Unit_Utils.h"
#include "foundation/widgets/UtilsTexto.h"
#include "host/Unit_AXKorvex_Truck.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QScrollArea>
#include <QStyle>

#include <algorithm>
#include <exception>

namespace korvex {

using Unit_ImageButton::TImageButton;

namespace {

constexpr int kAnchoAccion = 784;
constexpr int kAltoAccion = 424;
constexpr int kMargenAccion = 5;

// Gives an empty text while there is no configuration instance, so callers need no check of their
// own.
QString mensajeAccion(const QString& clave)
{
    TConfiguracion* h = TConfiguracion::instancia();
    return h ? h->obtenerMensaje(clave) : QString();
}

// Null both for a null node and for a node that holds something else; callers use this to tell
// functions from types.
TAccionPtr accionDe(const TNodoPtr& nodo)
{
    return nodo ? std::dynamic_pointer_cast<TAccion>(nodo->getValue()) : nullptr;
}

std::shared_ptr<TTipoAccion> tipoDe(const TNodoPtr& nodo)
{
    return nodo ? std::dynamic_pointer_cast<TTipoAccion>(nodo->getValue()) : nullptr;
}

QString nombreDe(const TNodoPtr& nodo)
{
    const auto o = nodo ? std::dynamic_pointer_cast<TOpcion>(nodo->getValue()) : nullptr;
    return o ? o->getNombre() : QString();
}

// An id of 0 stands for a null node or one whose value is not a TOpcion.
int32_t idDe(const TNodoPtr& nodo)
{
    const auto o = nodo ? std::dynamic_pointer_cast<TOpcion>(nodo->getValue()) : nullptr;
    return o ? o->getId() : 0;
}

// Stores the node as the row's object. The click handlers cast it back to TNodo, so a row without
// a node is recognised as the user-groups row by its id instead.
std::shared_ptr<TObjetoGridSimple> filaDe(const TNodoPtr& nodo)
{
    auto fila = std::make_shared<TObjetoGridSimple>(idDe(nodo), nombreDe(nodo));
    fila->addValor(nombreDe(nodo));
    fila->setObjeto(nodo);
    fila->setEstiloComoPadre(false);
    return fila;
}

// The first function below a node: the node's own, or that of its first child.
TAccionPtr primeraAccion(const TNodoPtr& nodo)
{
    // For a type node the cast fails and the first child is taken, so the result depends on the
    // child order that ordenar has left.
    if (const TAccionPtr a = accionDe(nodo))
        return a;
    return nodo && nodo->countChild() > 0 ? accionDe(nodo->getChild(0)) : nullptr;
}

// The button belongs to `padre`, which deletes it. Without a configuration the bitmaps are null
// images.
TImageButton* nuevoBotonMensaje(QWidget* padre, const char* nombre, const TInforAplicacion& info)
{
    TConfiguracion* h = TConfiguracion::instancia();
    auto bitmap = [h](const char* n) { return h ? h->obtenerBitmap(QLatin1String(n)) : QImage(); };
    auto* b = new TImageButton(padre);
    b->setObjectName(QLatin1String(nombre));
    b->setStyle(Unit_ImageButton::rbImagen);
    b->setAlignment(vcl::taCenter);
    b->setBackground(bitmap("BTN130"));
    b->setBackgroundDown(bitmap("BTN130Down"));
    b->setBackgroundDisabled(bitmap("BTN130Dis"));
    b->setBackgroundSelected(bitmap("BTN130Sel"));
    b->setColorDisabledFont(info.colorGray60);
    b->resize(130, 31);
    return b;
}

} // namespace

// Builds both panels once and leaves them hidden; cargarFrame fills and shows the list. The
// widgets are owned through their Qt parents, which is why the destructor has nothing to delete.
TFrame_Accion::TFrame_Accion(QWidget* owner) : TFrameBase(QLatin1String(kClase), owner)
{
    // The frame is still hidden here, so Qt holds back the resize event until it is shown. colocar
    // therefore does not run before the header and the grid exist; the call at the end of the
    // constructor does the first layout.
    resize(kAnchoAccion, kAltoAccion);
    TConfiguracion* h = TConfiguracion::instancia();
    const TInforAplicacion info = h ? h->obtenerInforAplicacion() : TInforAplicacion();
    // A colour value of 0 counts as not set and becomes white, so a black background cannot be
    // chosen this way.
    const TColor fondo = info.color ? info.color : 0xFFFFFF;
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, TUtils::aQColor(fondo));
    setPalette(pal);

    panelAcciones_ = new QWidget(this);
    panelAcciones_->setObjectName(QStringLiteral("Panel_Acciones"));
    panelAcciones_->setVisible(false);
    const TListaFunciones lista =
        crearListaFunciones(panelAcciones_, "NxHeaderPanel_Accion", "ListGridSimple_Accion", 28, info);
    cabecera_ = lista.cabecera;
    grid_ = lista.grid;
    grid_->setLineasArbol(true);
    grid_->setCheckFixed(false);
    for (int i = 0; i < 6; ++i)
        grid_->anadirEstiloPadre(
            std::make_shared<TParentStyle>(info.colorGray150, info.colorGray20, info.colorGray20, true, true));
    grid_->OnClick = [this](TDiagnosisCustomGrid*) { ListGridSimple_AccionClick(); };
    grid_->OnDblClick = [this](TDiagnosisCustomGrid*) { ListGridSimple_AccionDblClick(); };

    // The in-frame question, hidden until a function asks for plate printing first.
    panelMensaje_ = new QWidget(this);
    panelMensaje_->setObjectName(QStringLiteral("Panel_Mensaje"));
    panelMensaje_->resize(480, 189);
    panelMensaje_->setAutoFillBackground(true);
    panelMensaje_->setPalette(pal);
    panelMensaje_->setVisible(false);
    // Created before the other children of the panel, so it lies beneath them and its border does
    // not cover the buttons.
    auto* borde = new QLabel(panelMensaje_);
    borde->setObjectName(QStringLiteral("Shape2"));
    borde->setGeometry(0, 0, 480, 189);
    borde->setStyleSheet(QStringLiteral("border: 1px solid %1;").arg(TUtils::aQColor(info.colorGray60).name()));
    panelCabMensaje_ = new QWidget(panelMensaje_);
    panelCabMensaje_->setObjectName(QStringLiteral("Panel_CabMensaje"));
    panelCabMensaje_->setGeometry(2, 2, 476, 32);
    imagenFondoCab_ = new QLabel(panelCabMensaje_);
    imagenFondoCab_->setObjectName(QStringLiteral("Image_FondoCabMensaje"));
    imagenFondoCab_->setGeometry(0, 0, 476, 32);
    QImage fondoCab(476, 32, QImage::Format_RGB32);
    fondoCab.fill(TUtils::aQColor(info.colorAzulClaro));
    imagenFondoCab_->setPixmap(QPixmap::fromImage(fondoCab));
    labelCabMensaje_ = new QLabel(panelCabMensaje_);
    labelCabMensaje_->setObjectName(QStringLiteral("Label_CabMensaje"));
    labelCabMensaje_->setTextFormat(Qt::PlainText);
    labelCabMensaje_->setGeometry(8, 0, 460, 32);
    labelCabMensaje_->setFont(cabecera_->HeaderFont());
    scrollBox_ = new QScrollArea(panelMensaje_);
    scrollBox_->setObjectName(QStringLiteral("ScrollBox1"));
    scrollBox_->setGeometry(6, 40, kAnchoMensaje, kAltoMensaje);
    scrollBox_->setFrameShape(QFrame::NoFrame);
    scrollBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The label keeps the size it is given, and mostrarMensajeImpresion uses that size to decide
    // whether the box scrolls.
    scrollBox_->setWidgetResizable(false);
    // Created without a parent because setWidget below hands it over to the scroll box.
    labelMensaje_ = new QLabel;
    labelMensaje_->setObjectName(QStringLiteral("Label_Mensaje"));
    labelMensaje_->setTextFormat(Qt::PlainText);
    labelMensaje_->setWordWrap(true);
    labelMensaje_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont fuenteMensaje(QStringLiteral("Arial"));
    fuenteMensaje.setPixelSize(15);
    labelMensaje_->setFont(fuenteMensaje);
    scrollBox_->setWidget(labelMensaje_);
    checkMostrar_ = new QCheckBox(panelMensaje_);
    checkMostrar_->setObjectName(QStringLiteral("Check_MostrarMensaje"));
    checkMostrar_->setText(mensajeAccion(QStringLiteral("Mensaje_NoMostrarSesion")));
    checkMostrar_->move(8, 122);
    botonCancelar_ = nuevoBotonMensaje(panelMensaje_, "RoundButton_Cancelar", info);
    botonCancelar_->move(8, 150);
    botonCancelar_->OnClick = [this](QObject*) { RoundButton_CancelarClick(); };
    botonAceptar_ = nuevoBotonMensaje(panelMensaje_, "RoundButton_Aceptar", info);
    // Mirrors the left button's margin of 8: 480 - 8 - 130 puts it at x = 342.
    botonAceptar_->move(480 - 8 - 130, 150);
    botonAceptar_->OnClick = [this](QObject*) { RoundButton_AceptarClick(); };
    colocar();
}

TFrame_Accion::~TFrame_Accion() = default;

// Walks up the parent chain to the host control on each call, so nothing goes stale if the frame
// is given another parent. Null when no host control is above the frame; callers have to check.
TVentanaPrincipal* TFrame_Accion::ventana() const
{
    for (QObject* o = parent(); o; o = o->parent())
        if (auto* f = dynamic_cast<TAXKorvex_Truck*>(o))
            return TVentanaPrincipal::de(f);
    return nullptr;
}

// Does nothing when the frame has no main window.
void TFrame_Accion::habilitar(const char* boton, bool estado) const
{
    if (TVentanaPrincipal* v = ventana())
        v->setComponenteHabilitado(QLatin1String(boton), estado);
}

// The header must be placed before the grid, because the grid takes the header's client area. At
// 784 x 424 the header gets 774 x 414; a frame narrower than 10 pixels gives a width of 0 instead
// of a negative one. The question panel is not moved here, only when it is shown.
void TFrame_Accion::colocar()
{
    panelAcciones_->setGeometry(0, 0, width(), height());
    cabecera_->setGeometry(kMargenAccion, kMargenAccion, std::max(0, width() - 2 * kMargenAccion),
                           std::max(0, height() - 2 * kMargenAccion));
    grid_->setGeometry(cabecera_->AdjustClientRect());
}

void TFrame_Accion::resizeEvent(QResizeEvent* e)
{
    TFrameBase::resizeEvent(e);
    colocar();
}

// --- Loading.

int32_t TFrame_Accion::cargarFrame(const TNodoPtr& nodoAgrupacion)
{
    lanzarAccion_ = false;
    panelAcciones_->setVisible(false);
    panelMensaje_->setVisible(false);
    grid_->setEnabled(true);
    grid_->borrarObjetos();
    nodoAgrupacion_ = nodoAgrupacion;
    cargarAcciones();
    // The grid counts as visible only if cargarAcciones got to its end and showed the panel, so a
    // failed load does not take the focus.
    if (grid_->isVisibleTo(window()))
        grid_->setFocus();
    return 1;
}

// Sorts the direct children by order number or by name, as porOrden_ says, and with `mover` puts
// the live-value functions first. The method is const but rewrites the node's own child list, so
// the new order is seen by everything else that reads this tree.
void TFrame_Accion::ordenar(const TNodoPtr& nodo, bool mover) const
{
    if (!nodo || nodo->countChild() == 0)
        return;
    // Each child's key read once; a child of another kind leaves the order as it is.
    struct Hijo {
        TNodoPtr nodo;
        QString nombre;
        int32_t orden = 0;
        bool medidas = false;
    };
    std::vector<Hijo> hijos;
    hijos.reserve(size_t(nodo->countChild()));
    bool ordenable = true;
    for (int32_t i = 0; i < nodo->countChild(); ++i) {
        Hijo h{nodo->getChild(i), {}, 0, false};
        const auto o = h.nodo ? std::dynamic_pointer_cast<TOpcion>(h.nodo->getValue()) : nullptr;
        const auto a = std::dynamic_pointer_cast<TAccion>(o);
        // A null child or one that is no TOpcion has no name to sort by, and sorting by number
        // needs a TAccion. One such child is enough to skip the sort for the whole level, though
        // the move to the front below still takes place.
        if (!o || (porOrden_ && !a))
            ordenable = false;
        else
            h.nombre = o->getNombre();
        h.orden = a ? a->getOrden() : 0;
        h.medidas = a && a->getIdTratamiento() == kTratamientoMedidas;
        hijos.push_back(std::move(h));
    }
    if (ordenable)
        std::stable_sort(hijos.begin(), hijos.end(), [this](const Hijo& x, const Hijo& y) {
            return porOrden_ ? x.orden < y.orden : x.nombre < y.nombre;
        });
    // Each live-value function moved to the front in turn: they lead in reverse of their sorted order.
    if (mover) {
        // Example: sorted as A, B, C, D with A and C live-value functions, the partition gives A,
        // C, B, D and the reversal of the first two gives C, A, B, D. The others keep their sorted
        // order.
        const auto medidas = std::stable_partition(hijos.begin(), hijos.end(), [](const Hijo& h) { return h.medidas; });
        std::reverse(hijos.begin(), medidas);
    }
    // Overwrites the positions in place. `hijos` has one entry for each child, null ones included,
    // so the list keeps its length and loses no node.
    TLista& lista = nodo->getChildList();
    for (size_t i = 0; i < hijos.size(); ++i)
        lista.setObjeto(int32_t(i), hijos[i].nodo);
}

// Recurses to the leaves, sorting each level before its rows are made. Live-value functions are
// not moved to the front at these deeper levels. `nodo` must not be null.
void TFrame_Accion::anadirSubacciones(const std::shared_ptr<TObjetoGridSimple>& fila, const TNodoPtr& nodo) const
{
    ordenar(nodo, false);
    for (int32_t i = 0; i < nodo->countChild(); ++i) {
        const TNodoPtr hijo = nodo->getChild(i);
        if (!hijo)
            continue;
        auto sub = filaDe(hijo);
        anadirSubacciones(sub, hijo);
        fila->addChild(sub);
    }
}

// This row carries no node. ListGridSimple_AccionClick and siguiente rely on that, together with
// kIdGruposUsuario, to recognise it.
std::shared_ptr<TObjetoGridSimple> TFrame_Accion::filaGruposUsuario() const
{
    const QString texto = mensajeAccion(QStringLiteral("Mensaje_GruposDefinidosUsuario")).trimmed();
    auto fila = std::make_shared<TObjetoGridSimple>(kIdGruposUsuario, texto);
    fila->addValor(texto);
    fila->setEstiloComoPadre(false);
    return fila;
}

// Fills the grid from the group kept by cargarFrame and shows the panel as its last step, so an
// exception on the way leaves the list hidden. Rows added before the exception stay in the grid
// until the next load clears it.
void TFrame_Accion::cargarAcciones()
{
    const TNodoPtr grupo = nodoAgrupacion_;
    if (!grupo)
        return;
    try {
        cabecera_->setCaption(nombreDe(grupo));
        const std::shared_ptr<TObjetoGridSimple> filaGrupos = filaGruposUsuario();
        const TSistemaPtr sistema = TVentanaPrincipal::seleccionActual().SistemaSel;
        // Must be set before the first call of ordenar, which reads it. Without a selected system
        // the functions are sorted by name.
        porOrden_ = sistema && sistema->getOrdenarAccionesKorvex();

        // One type: its functions are the list; several: the types are.
        const bool unTipo = grupo->countChild() < 2;
        // An empty group gives a null list: the loop is skipped and the panel appears with the
        // caption and no rows. With several types the types themselves keep the order they came
        // in.
        const TNodoPtr lista = unTipo ? (grupo->countChild() == 1 ? grupo->getChild(0) : nullptr) : grupo;
        if (unTipo)
            ordenar(lista, true);
        for (int32_t i = 0; lista && i < lista->countChild(); ++i) {
            const TNodoPtr entrada = lista->getChild(i);
            if (!entrada)
                continue;
            auto fila = filaDe(entrada);
            const auto tipo = tipoDe(entrada);
            // A final type is shown as a single row. Its children are neither listed nor sorted
            // here, so the function it starts is the first one in the order the node already had.
            // In a one-type list the entries are normally functions, for which `tipo` is null, and
            // their subfunctions are added.
            if (!(tipo && tipo->getFinal())) {
                ordenar(entrada, true);
                for (int32_t k = 0; k < entrada->countChild(); ++k) {
                    const TNodoPtr hijo = entrada->getChild(k);
                    if (!hijo)
                        continue;
                    auto sub = filaDe(hijo);
                    anadirSubacciones(sub, hijo);
                    fila->addChild(sub);
                }
                // Looking at the first function is enough, because ordenar has just moved any
                // live-value function to the front. The user-groups row goes below the first type
                // only.
                const TAccionPtr primera = primeraAccion(entrada);
                if (!unTipo && i == 0 && primera && primera->getIdTratamiento() == kTratamientoMedidas)
                    fila->addChild(filaGrupos);
            }
            grid_->anadirObjeto(fila, true, 1);
        }
        const TAccionPtr primera = lista && lista->countChild() > 0 ? accionDe(lista->getChild(0)) : nullptr;
        // The one-type counterpart of the check in the loop: the row goes at the end of the top
        // level. The two conditions exclude each other, so it is added at most once.
        if (grupo->countChild() == 1 && primera && primera->getIdTratamiento() == kTratamientoMedidas)
            grid_->anadirObjeto(filaGrupos, false);
        grid_->updateObjetos();
        panelAcciones_->setVisible(true);
    } catch (const std::exception&) {
        // The list stays hidden.
    }
}

// --- Choosing and starting.

std::shared_ptr<TObjetoGridSimple> TFrame_Accion::filaSeleccionada() const
{
    const int32_t i = grid_->ItemIndex();
    return i >= 0 && i < grid_->countObjetos() ? grid_->getObjeto(i) : nullptr;
}

void TFrame_Accion::ListGridSimple_AccionClick()
{
    // A new choice makes the plate question due again, even if it was accepted for the function
    // chosen before.
    lanzarAccion_ = false;
    const auto fila = filaSeleccionada();
    if (!fila)
        return;
    // Continue is enabled for three kinds of row: the user groups, a final type, and a function
    // without subfunctions. Rows that only group others disable it. When no row is selected the
    // button keeps its state.
    const TNodoPtr nodo = std::dynamic_pointer_cast<TNodo>(fila->getObjeto());
    bool continuar = false;
    if (!nodo)
        continuar = fila->getId() == kIdGruposUsuario;
    else if (const auto tipo = tipoDe(nodo))
        continuar = tipo->getFinal();
    else
        continuar = accionDe(nodo) && nodo->countChild() == 0;
    habilitar("RoundButton_Continue", continuar);
}

// Goes through the main window's own Continue handler instead of calling siguiente, so a double
// click obeys the same enabled state as the button. On a row that merely groups others it starts
// nothing.
void TFrame_Accion::ListGridSimple_AccionDblClick()
{
    TVentanaPrincipal* v = ventana();
    if (v && v->componenteHabilitado(QStringLiteral("RoundButton_Continue")))
        v->RoundButton_ContinueClick();
}

// Carries out the current choice: opens the user's measurement groups, asks about plate printing,
// or starts the function. It reads the selected row afresh and does nothing without one or without
// a loaded group.
void TFrame_Accion::siguiente()
{
    const auto fila = filaSeleccionada();
    if (!fila || !nodoAgrupacion_)
        return;
    const TNodoPtr nodo = std::dynamic_pointer_cast<TNodo>(fila->getObjeto());
    if (!nodo) {
        if (fila->getId() != kIdGruposUsuario)
            return;
        // The measurement groups of the list's first live-value function.
        const auto destino = grid_->getObjeto(nodoAgrupacion_->countChild() == 1 ? 0 : 1);
        const TNodoPtr nodoDestino = destino ? std::dynamic_pointer_cast<TNodo>(destino->getObjeto()) : nullptr;
        const TAccionPtr accion = accionDe(nodoDestino);
        if (TVentanaPrincipal* v = ventana(); v && accion)
            v->cargarGruposMedidasUsuario(accion->getNombre(), accion);
        return;
    }
    const auto tipo = tipoDe(nodo);
    // A final type stands for its first function, so the plate check looks at the function that
    // would really start.
    const TAccionPtr accion = tipo && tipo->getFinal() ? primeraAccion(nodo) : accionDe(nodo);
    // lanzarAccion_ is tested first: once the user has accepted the printing, the next call for
    // the same selection goes straight to the chosen function instead of asking again.
    if (!lanzarAccion_ && accion && requiereImpresionPlaca(accion)) {
        mostrarMensajeImpresion();
        return;
    }
    realizarAccionNodo(nodo);
}

// Hands the function to the frame registered as fTipoAccion. Nothing happens when there is no main
// window, that frame cannot be had, or `accion` is null, so callers may pass the result of a
// failed cast.
void TFrame_Accion::realizarAccion(const TAccionPtr& accion)
{
    TVentanaPrincipal* v = ventana();
    if (auto* t = v ? v->frameComo<IFrame_TipoAccionFunciones>(fTipoAccion) : nullptr; t && accion)
        t->realizarAccion(accion->getNombre(), accion);
}

// Starts the node without the plate question. It repeats the rule of the click handler, so a type
// that is not final or a function with subfunctions is ignored even if the button was enabled.
void TFrame_Accion::realizarAccionNodo(const TNodoPtr& nodo)
{
    if (!nodo)
        return;
    if (const auto tipo = tipoDe(nodo)) {
        if (tipo->getFinal())
            realizarAccion(primeraAccion(nodo));
        return;
    }
    if (nodo->countChild() == 0)
        realizarAccion(accionDe(nodo));
}

// --- Plate printing.

bool TFrame_Accion::requiereImpresionPlaca(const TAccionPtr& accion)
{
    if (accion->getIdAccionImpresionPlaca() < 1)
        return false;
    TGestionSeleccion* s = gestionSeleccion();
    accionImpresion_ = s ? s->getAccionByIdSistemaAccion(accion->getIdAccionImpresionPlaca()) : nullptr;
    // Without a printing function there would be nothing to start on acceptance, so the question
    // is not asked.
    if (!accionImpresion_)
        return false;
    TGestionDatosSeleccionDATA_COM* g = gestionDatosSeleccionDATA_COM();
    const TIntArray presentes = g ? g->getAccionesPresentesFinal() : TIntArray();
    const bool presente = std::find(presentes.begin(), presentes.end(), accionImpresion_->getCodigo()) != presentes.end();
    TConfiguracion* h = TConfiguracion::instancia();
    return presente && h && h->getMensajeImpresionPrevia();
}

// Disables Back, Continue and the grid while the question is open, so the selection cannot change
// before the answer. The answer buttons come back through cerrarMensajeImpresion, which must undo
// exactly these steps.
void TFrame_Accion::mostrarMensajeImpresion()
{
    checkMostrar_->resize(QFontMetrics(checkMostrar_->font()).horizontalAdvance(checkMostrar_->text()) + 20,
                          checkMostrar_->sizeHint().height());
    habilitar("RoundButton_Back", false);
    habilitar("RoundButton_Continue", false);
    const QRect c = cabecera_->geometry();
    // The header's coordinates can be used directly because its parent panel starts at 0, 0 of the
    // frame. With the header at 5, 5 and 774 x 414, the 480 x 189 panel lands at 152, 117.
    panelMensaje_->move(c.x() + (c.width() - panelMensaje_->width()) / 2,
                        c.y() + (c.height() - panelMensaje_->height()) / 2);
    grid_->setEnabled(false);
    const QFont f = labelMensaje_->font();
    const int lineas = TUtilsTexto::numeroLineasAjustado(f, kAnchoMensaje, labelMensaje_->text());
    if (lineas >= kLineasScroll) {
        // A long text needs the vertical scroll bar, which takes width from the label. The lines
        // are counted again for the narrower width, since the text may wrap into more of them;
        // with the first count the end could be cut off.
        const int ancho = kAnchoMensaje - QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        labelMensaje_->resize(ancho,
                              kAltoLineaMensaje * TUtilsTexto::numeroLineasAjustado(f, ancho, labelMensaje_->text()));
    } else {
        // The label fills the box exactly, so no scroll bar appears.
        labelMensaje_->resize(kAnchoMensaje, kAltoMensaje);
    }
    panelMensaje_->raise();
    panelMensaje_->setVisible(true);
}

// Shared by both answers, so the tick in the check box counts whichever button was pressed. It
// only ever switches the message off; after that requiereImpresionPlaca answers false.
void TFrame_Accion::cerrarMensajeImpresion()
{
    habilitar("RoundButton_Back", true);
    habilitar("RoundButton_Continue", true);
    panelMensaje_->setVisible(false);
    grid_->setEnabled(true);
    if (checkMostrar_->isChecked())
        if (TConfiguracion* h = TConfiguracion::instancia())
            h->setMensajeImpresionPrevia(false);
}

// Starts the printing function, not the chosen one. The flag set here lets the user choose
// Continue afterwards and start the selected function without being asked again.
void TFrame_Accion::RoundButton_AceptarClick()
{
    lanzarAccion_ = true;
    cerrarMensajeImpresion();
    realizarAccion(accionImpresion_);
}

// Declines only the printing: the selected function starts at once. lanzarAccion_ stays false, so
// a later Continue on the same row asks again unless the message was switched off.
void TFrame_Accion::RoundButton_CancelarClick()
{
    cerrarMensajeImpresion();
    const auto fila = filaSeleccionada();
    realizarAccionNodo(fila ? std::dynamic_pointer_cast<TNodo>(fila->getObjeto()) : nullptr);
}

// --- Registration.

void registrarFrame_Accion()
{
    if (!TRegistroFrames::registrada(QLatin1String(TFrame_Accion::kClase)))
        TRegistroFrames::registrar(QLatin1String(TFrame_Accion::kClase),
                                   [](QWidget* owner) -> TFrameBase* { return new TFrame_Accion(owner); });
}

namespace {
// The initialiser registers the frame when this unit's static objects are set up; the constant's
// value itself is not read.
const bool kRegistradoAccion = [] {
    registrarFrame_Accion();
    return true;
}();
} // namespace

} // namespace korvex
