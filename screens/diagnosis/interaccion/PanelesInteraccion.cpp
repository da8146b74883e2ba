/*
 * Builds, sizes and fills the pieces that interaction screens share: the message area, the
 * scrolling value area with its stacked rows, and the option buttons. A value area is created
 * without its final geometry, then placed from its panel's size, and only then can rows be built
 * to the width that is left. The remaining helpers read step and communication data with neutral
 * answers when there is none, and lock or restore the main window's buttons through a state array
 * that the caller keeps.
 */
#include "screens/diagnosis/interaccion/PanelesInteraccion.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "communication/errors/ErrorComunicacion.h"
#include "communication/facade/FComunicacion.h"
#include "communication/wait/GestionEspera.h"
#include "controls/buttons/Unit_ImageButton.h"
#include "controls/panels/HeaderPanel.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/FComunicacion.h"
#include "foundation/widgets/UtilsTexto.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/services/FormularioPrincipal.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>

namespace korvex::diagnosis {

using Unit_ImageButton::TImageButton;

TInforAplicacion inforInteraccion()
{
    if (TConfiguracion* h = TConfiguracion::instancia())
        return h->obtenerInforAplicacion();
    TInforAplicacion info;
    info.color = 0x00FFFFFF;
    info.colorGray60 = 0x00999999;
    info.colorGray30 = 0x00C4C4C4;
    return info;
}

QString mensajeInteraccion(const QString& clave)
{
    TConfiguracion* h = TConfiguracion::instancia();
    return h ? h->obtenerMensaje(clave) : QString();
}

// The header sits 5 pixels inside the panel on every side, hence the 10 taken from its width and
// height. The text box is created after the edit and fills the header, so it lies on top of it.
TAreaMensaje crearAreaMensaje(QWidget* frame, const TInforAplicacion& info)
{
    TAreaMensaje a;
    a.panel = new forms::TPanel(frame);
    a.panel->setObjectName(QStringLiteral("Panel_MensajeInformativo"));
    a.panel->setColor(uint32_t(info.color));
    a.panel->setGeometry(0, 0, frame->width(), kAltoMensajeInteraccion);
    forms::setAlign(a.panel, forms::alTop);
    a.header = new THeaderPanel(a.panel);
    a.header->setObjectName(QStringLiteral("NxHeaderPanel_Mensaje"));
    a.header->setGeometry(5, 5, frame->width() - 10, kAltoMensajeInteraccion - 10);
    a.header->setBorderColor(info.colorGray60);
    forms::setAnchors(a.header, forms::akLeft | forms::akTop | forms::akRight | forms::akBottom);
    a.editAux = new QLineEdit(a.header);
    a.editAux->setObjectName(QStringLiteral("Edit_Aux"));
    a.editAux->setFocusPolicy(Qt::NoFocus);
    a.editAux->setGeometry(8, 32, 121, 27);
    a.richEdit = new QTextEdit(a.header);
    a.richEdit->setObjectName(QStringLiteral("RichEdit_Mensaje"));
    a.richEdit->setReadOnly(true);
    a.richEdit->setFrameShape(QFrame::NoFrame);
    a.richEdit->setFocusPolicy(Qt::NoFocus);
    a.richEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    a.richEdit->setAcceptRichText(false);
    a.richEdit->setGeometry(0, 0, a.header->width(), a.header->height());
    forms::setAlign(a.richEdit, forms::alClient);
    forms::gestionarDisposicion(a.header);
    forms::gestionarDisposicion(a.panel);
    return a;
}

// The header and the scroll area get no geometry here; colocarAreaValores must run once the panel
// has its size, and again whenever that size changes.
TAreaValores crearAreaValores(QWidget* frame, const TInforAplicacion& info)
{
    TAreaValores a;
    a.panel = new forms::TPanel(frame);
    a.panel->setObjectName(QStringLiteral("Panel_Valores"));
    a.panel->setColor(uint32_t(info.color));
    forms::setAlign(a.panel, forms::alClient);
    a.header = new THeaderPanel(a.panel);
    a.header->setObjectName(QStringLiteral("NxHeaderPanel_Valores"));
    a.header->setBorderColor(info.colorGray60);
    forms::setAnchors(a.header, forms::akLeft | forms::akTop | forms::akRight | forms::akBottom);
    a.scroll = new QScrollArea(a.header);
    a.scroll->setObjectName(QStringLiteral("ScrollBox_Valores"));
    a.scroll->setFrameShape(QFrame::NoFrame);
    a.scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The container keeps the size the code gives it; a resizable widget would be stretched by the
    // scroll area and undo the height computed from the rows.
    a.scroll->setWidgetResizable(false);
    // Created without a parent because setWidget hands its ownership to the scroll area.
    a.cont = new forms::TPanel();
    a.cont->setObjectName(QStringLiteral("Panel_ContValores"));
    a.cont->setColor(uint32_t(info.color));
    a.cont->resize(0, 0);
    a.scroll->setWidget(a.cont);
    forms::gestionarDisposicion(a.header);
    return a;
}

// The header goes first because the scroll area is measured from it, one pixel inside so that the
// border stays visible. A panel of 400 by 300 gives a header of 390 by 290 and a scroll area of
// 388 by 288. Tiny panels stop at zero instead of going negative.
void colocarAreaValores(const TAreaValores& a)
{
    a.header->setGeometry(5, 5, std::max(0, a.panel->width() - 10), std::max(0, a.panel->height() - 10));
    a.scroll->setGeometry(1, 1, std::max(0, a.header->width() - 2), std::max(0, a.header->height() - 2));
}

// Room for the vertical bar is taken off only when the container is taller than the scroll area,
// so the container's height must be set before the call. With a scroll area 388 wide and a bar of
// 17, tall contents get 371 and contents of equal or lower height get 388.
int32_t anchoContenedor(const TAreaValores& a)
{
    int32_t w = a.scroll->width();
    if (a.cont->height() > a.scroll->height())
        w -= a.scroll->verticalScrollBar()->sizeHint().width();
    return std::max(0, w);
}

TImageButton* crearBotonOpcion(QWidget* padre, const QString& nombre, int32_t left, const TInforAplicacion& info)
{
    auto* b = new TImageButton(padre);
    b->setObjectName(nombre);
    b->setStyle(Unit_ImageButton::rbImagen);
    b->setAlignment(vcl::taCenter);
    b->setGeometry(left, 4, 168, 31);
    b->setColorDisabledFont(TColor(info.colorGray60));
    botones::TFont f = b->Font();
    f.Color = TColor(info.colorGray150);
    b->setFont(f);
    if (TConfiguracion* h = TConfiguracion::instancia()) {
        b->setBackground(h->obtenerBitmap(QStringLiteral("BTN168")));
        b->setBackgroundDown(h->obtenerBitmap(QStringLiteral("BTN168Down")));
        b->setBackgroundDisabled(h->obtenerBitmap(QStringLiteral("BTN168Dis")));
        b->setBackgroundSelected(h->obtenerBitmap(QStringLiteral("BTN168Sel")));
    }
    return b;
}

// Gives all the visible buttons one common font size, the largest step at which their captions
// fit: the normal size, then 10 points, then 8. The family and weight come from the first visible
// button. Captions that are still too long are overwritten, so the full captions must be set again
// before another call, which would otherwise measure the shortened text and clear its tooltip.
void ajustarTextoBotonesOpcion(const std::vector<TImageButton*>& botones)
{
    std::vector<TImageButton*> visibles;
    for (TImageButton* b : botones)
        if (b && !b->isHidden())
            visibles.push_back(b);
    if (visibles.empty())
        return;
    botones::TFont fuente = visibles.front()->Font();
    fuente.font = forms::fuentePuntos(fuente.font.family(), kTamBotonOpcion, fuente.font.bold());
    int32_t margen = 4;
    bool ajuste = false;
    auto aplicar = [&](TImageButton* b) {
        b->setFont(fuente);
        b->setWordWrap(ajuste);
        b->setInnerMargins(Unit_ImageButton::TRbMargins(margen, 0, margen, 0));
        b->setToolTip(QString());
    };
    for (TImageButton* b : visibles)
        aplicar(b);
    // Taken once with the margin of 4, so a button 168 wide offers 160 for the fitting test,
    // whatever margin is chosen later.
    const int32_t A = visibles.front()->width() - 2 * margen;
    auto cabe = [&](const QString& t) {
        return TUtilsTexto::numeroLineasAjustado(fuente.font, A, t) <= 1 && TUtilsTexto::anchoTexto(fuente.font, t) <= A;
    };
    int32_t puntos = kTamBotonOpcion;
    // The size only goes down. A caption that fails at the current size moves everyone to 10
    // points, and one that also fails there moves everyone to 8, where the search ends.
    for (TImageButton* b : visibles) {
        if (puntos == 8)
            break;
        if (cabe(b->Caption()))
            continue;
        puntos = 10;
        ajuste = true;
        fuente.font.setPointSize(10);
        if (cabe(b->Caption()))
            continue;
        puntos = 8;
        margen = 14;
        fuente.font.setPointSize(8);
    }
    // Nothing had to shrink, so the settings applied in the first pass stand.
    if (puntos == kTamBotonOpcion)
        return;
    // Wrapping is now on and up to two lines are accepted. At 8 points the margin of 14 leaves 140
    // of a 168 wide button. A caption needing more lines is fitted to two and kept whole in the
    // tooltip.
    for (TImageButton* b : visibles) {
        aplicar(b);
        const int32_t ancho = b->width() - 2 * margen;
        const QString t = b->Caption();
        if (TUtilsTexto::numeroLineasAjustado(fuente.font, ancho, t) > 2) {
            b->setToolTip(t);
            b->setCaption(TUtilsTexto::ajustarTextoLineas(fuente.font, ancho, 2, t));
        }
    }
}

TPanel_Interaccion* crearPanelInteraccion(forms::TPanel* cont, int32_t ancho, int32_t fila, int32_t idAyuda,
                                          int32_t idMedida)
{
    auto* p = new TPanel_Interaccion(cont, idAyuda, idMedida);
    p->setObjectName(QStringLiteral("Panel_Interaccion%1").arg(fila));
    p->establecerDimensiones(ancho, kAltoFilaInteraccion, 0, fila * kAltoFilaInteraccion);
    p->establecerCaracteristicas();
    p->establecerComponentes();
    // A child added to a parent that is already on screen stays hidden until it is shown.
    p->show();
    return p;
}

// Labels from primera on are taken in pairs, one row per pair. With 7 labels and primera 1 the
// rows use 1-2, 3-4 and 5-6; with 6 labels the last one has no partner and is left out. No
// communication, or no labels past primera, gives an empty list.
std::vector<TPanel_Interaccion*> construirPanelesClasicos(const TAreaValores& a, int32_t primera)
{
    std::vector<TPanel_Interaccion*> paneles;
    a.scroll->verticalScrollBar()->setValue(0);
    TFComunicacionPtr com = fComunicacion();
    const int32_t L = com ? com->getNumEtiquetas() : 0;
    const int32_t pares = L > primera ? (L - primera) / 2 : 0;
    // The new height is set first because anchoContenedor uses it to decide whether the scroll bar
    // takes space; the second resize then applies the resulting width.
    a.cont->resize(a.cont->width(), pares * kAltoFilaInteraccion);
    const int32_t W = anchoContenedor(a);
    a.cont->resize(W, pares * kAltoFilaInteraccion);
    for (int32_t r = 0; r < pares; ++r) {
        const int32_t i = primera + 2 * r;
        TPanel_Interaccion* p = crearPanelInteraccion(a.cont, W, r);
        p->setDato(i, i + 1);
        p->actualizarDato();
        paneles.push_back(p);
    }
    return paneles;
}

// Deletes the panels and empties the list, so any other copy of these pointers is invalid
// afterwards.
void liberarPaneles(std::vector<TPanel_Interaccion*>& paneles)
{
    for (auto it = paneles.rbegin(); it != paneles.rend(); ++it)
        delete *it;
    paneles.clear();
}

// Gives the index of the first panel whose value contains an underscore, or -1. Keep the index for
// escribirPanelRaya: once text without an underscore is written there, a new search no longer
// finds that panel.
int32_t buscarPanelRaya(const std::vector<TPanel_Interaccion*>& paneles)
{
    for (size_t i = 0; i < paneles.size(); ++i)
        if (paneles[i]->getValor().contains(QLatin1Char('_')))
            return int32_t(i);
    return -1;
}

// Replaces the value and keeps the panel's name. An index of -1 or one past the end is ignored.
void escribirPanelRaya(const std::vector<TPanel_Interaccion*>& paneles, int32_t panelRaya, const QString& texto)
{
    if (panelRaya >= 0 && int32_t(paneles.size()) > panelRaya)
        paneles[size_t(panelRaya)]->actualizarDato_Text(paneles[size_t(panelRaya)]->getNombre(), texto);
}

// Every text is closed with a line break, the last one included, so "A" and "B" give "A\r\nB\r\n".
QString textoEtiquetasPaso(const TPasoPtr& paso)
{
    QString t;
    if (paso && paso->getEtiquetaDesarrollo())
        for (const QString& s : paso->getEtiquetaDesarrollo()->getTextoEtiquetas())
            t += s + QStringLiteral("\r\n");
    return t;
}

int32_t numeroBotonesPaso(const TPasoPtr& paso)
{
    return paso && paso->getEtiquetaDesarrollo() ? paso->getEtiquetaDesarrollo()->getNumeroBotones() : 0;
}

QStringList textosBotonesPaso(const TPasoPtr& paso)
{
    return paso && paso->getEtiquetaDesarrollo() ? paso->getEtiquetaDesarrollo()->getTextoBotones() : QStringList();
}

int32_t numeroElementos(const TListaPtr& lista)
{
    return lista ? lista->numElementos() : 0;
}

int32_t interactividadClasica()
{
    comunicacion::TFComunicacionPtr com = comunicacion::fComunicacionClasica();
    return com ? com->getCheckInteractividad() : 0;
}

// Without a selection manager or a selected system the answer is false, which callers cannot tell
// from a system that does not use the old connection.
bool rutaClasicaInteraccion()
{
    TGestionSeleccion* g = gestionSeleccion();
    const TSeleccion sel = g ? g->obtenerSeleccion() : TSeleccion{};
    return sel.SistemaSel && sel.SistemaSel->getConexionVieja();
}

// The climb starts at the parent, so the frame itself is not tested, and stops at the first host
// form found.
TVentanaPrincipal* ventanaDe(const QObject* frame)
{
    for (QObject* o = frame ? frame->parent() : nullptr; o; o = o->parent())
        if (auto* f = dynamic_cast<TAXKorvex_Truck*>(o))
            return TVentanaPrincipal::de(f);
    return nullptr;
}

void esperaInteraccion()
{
    if (comunicacion::TGestionEsperaPtr espera = comunicacion::esperaComunicacion()) {
        // Any running wait is ended before the new one begins.
        espera->terminarEspera();
        espera->comenzarEspera(250, 1, 15, false, mensajeInteraccion(QStringLiteral("Mensaje_Espera")));
    }
}

void reportarErrorComunicacion(int32_t codigo)
{
    if (IGestionErroresPtr e = gestionErrores())
        e->gestionarErrorComunicacion(codigo);
}

// Locking stores the enabled state of Continue, Back, Help and Switch in estado before disabling;
// unlocking puts it back. Both calls need the same array and the same conAyuda, and they must
// alternate: a second lock would store the disabled state over the real one.
void bloquearBotonesVentana(TVentanaPrincipal* v, bool bloqueo, std::array<bool, 4>& estado, bool conAyuda)
{
    IFormularioPrincipalPtr f = formularioPrincipal();
    static const char* const kBotones[] = {"RoundButton_Continue", "RoundButton_Back", "RoundButton_Help",
                                           "ImageButton_Switch"};
    if (bloqueo) {
        // All four states are read before anything is disabled; without a window they are stored
        // as false.
        for (size_t k = 0; k < 4; ++k)
            estado[k] = v && v->componenteHabilitado(QLatin1String(kBotones[k]));
        if (f)
            f->habilitarAceptar_Cancelar(false, false);
        if (v && conAyuda) {
            v->setComponenteHabilitado(QLatin1String(kBotones[2]), false);
            v->setComponenteHabilitado(QLatin1String(kBotones[3]), false);
        }
        return;
    }
    if (f)
        f->habilitarAceptar_Cancelar(estado[0], estado[1]);
    if (v && conAyuda) {
        v->setComponenteHabilitado(QLatin1String(kBotones[2]), estado[2]);
        v->setComponenteHabilitado(QLatin1String(kBotones[3]), estado[3]);
    }
}

} // namespace korvex::diagnosis
