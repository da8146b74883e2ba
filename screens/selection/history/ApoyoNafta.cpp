/*
 * Shared helpers for frames that list vehicles in a grid with tick boxes. Each starts from what
 * the frame gives it: the window and the screen flow are found by climbing the widget's parents,
 * and texts and colours come from the configuration. Others turn ids into display texts, build and
 * place the grid, or change the current selection and the data flags kept in the window's flujo.
 * Most lookups tolerate a missing window, configuration or selection service and then return an
 * empty result or do nothing.
 */
#include "screens/selection/history/ApoyoNafta.h"

#include "mainwindow/flow/FlujoPantallas.h"
#include "mainwindow/flow/FramesFlujo.h"
#include "mainwindow/form/VentanaPrincipal.h"

#include "catalogue/queries/Unit_MotorizacionDAO.h"
#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "controls/buttons/Unit_RoundButton.h"
#include "controls/grids/Unit_AdvListGrid.h"
#include "controls/panels/HeaderPanel.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/DenominacionComercial.h"
#include "foundation/types/FamiliaModelo.h"
#include "foundation/types/Marca.h"
#include "foundation/types/Modelo.h"
#include "foundation/types/Sistema.h"
#include "foundation/types/TipoSistema.h"
#include "foundation/types/TipoVehiculo.h"
#include "host/adapter/AdaptadorActiveX.h"
#include "mainwindow/services/FormularioPrincipal.h"
#include "techinfo/services/InfoTecnicaSeleccion.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "platform/forms/FormasVcl.h"

#include <QLabel>
#include <QScrollArea>

#include <memory>
#include <vector>

namespace korvex::nafta {

namespace {

// Vehicle type id for which textosVehiculo() and seleccionarTrailerGuardado() take their special
// road.
constexpr int32_t kTipoTrailerApoyo = 2;

QFont arialApoyo(int pixeles, bool negrita)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixeles);
    f.setBold(negrita);
    return f;
}

TInforAplicacion inforApoyo()
{
    TConfiguracion* h = TConfiguracion::instancia();
    return h ? h->obtenerInforAplicacion() : TInforAplicacion();
}

} // namespace

QString mensaje(const QString& clave)
{
    TConfiguracion* h = TConfiguracion::instancia();
    return h ? h->obtenerMensaje(clave) : QString();
}

// The search starts at the frame's parent, not at the frame. A null frame or one outside the host
// form gives null, and ventana(), flujo(), habilitar() and habilitado() all build on that.
TAXKorvex_Truck* formulario(const QWidget* frame)
{
    for (QObject* o = frame ? frame->parent() : nullptr; o; o = o->parent())
        if (auto* f = dynamic_cast<TAXKorvex_Truck*>(o))
            return f;
    return nullptr;
}

TVentanaPrincipal* ventana(const QWidget* frame)
{
    TAXKorvex_Truck* f = formulario(frame);
    return f ? TVentanaPrincipal::de(f) : nullptr;
}

TFlujoPantallas* flujo(const QWidget* frame)
{
    TVentanaPrincipal* v = ventana(frame);
    return v ? &TFlujoPantallas::de(*v) : nullptr;
}

void habilitar(const QWidget* frame, const char* componente, bool estado)
{
    if (TVentanaPrincipal* v = ventana(frame))
        v->setComponenteHabilitado(QLatin1String(componente), estado);
}

// Without a window the answer is false, so a double click in the grid is then ignored.
bool habilitado(const QWidget* frame, const char* componente)
{
    TVentanaPrincipal* v = ventana(frame);
    return v && v->componenteHabilitado(QLatin1String(componente));
}

// The callback fills the frame it is handed through IFrameCargaSimple; a null frame or one without
// that interface is left alone.
void cargarPantalla(const QWidget* frame, const char* cargador)
{
    if (TFlujoPantallas* f = flujo(frame))
        f->cargar(cargador, [](TFrameBase* fr) {
            if (auto* c = dynamic_cast<IFrameCargaSimple*>(fr))
                c->cargarFrame();
        });
}

// Type, brand and model are required: if one is missing there is no result at all. A missing
// family or trade name only puts guion() in its own field.
std::optional<TTextosVehiculo> textosVehiculo(int32_t idTipoVehiculo, int32_t idMarca, int32_t idModelo,
                                              int32_t idDenComercial)
{
    TGestionSeleccion* s = gestionSeleccion();
    if (!s)
        return std::nullopt;
    const TTipoVehiculoPtr tipo = s->getTipoVehiculo(idTipoVehiculo);
    const TMarcaPtr marca = s->getMarca(idMarca);
    const TModeloPtr modelo = s->getModelo(idModelo);
    if (!tipo || !marca || !modelo)
        return std::nullopt;
    TTextosVehiculo t;
    t.tipoVehiculo = tipo->getNombre();
    // A trailer shows guion() as its brand and its trade name as its model. idDenComercial is
    // therefore used for trailers only; other vehicles show the model's full name.
    const bool trailer = idTipoVehiculo == kTipoTrailerApoyo;
    t.marca = trailer ? guion() : marca->getNombre();
    const TFamiliaModeloPtr familia = s->getFamiliaModelo(modelo->getIdFamiliaModelo());
    t.familia = familia ? familia->getNombre() : guion();
    if (trailer) {
        const TDenominacionComercialPtr den = s->obtenerDenComercialById(idDenComercial);
        t.modelo = den ? den->getNombre() : guion();
    } else {
        t.modelo = modelo->getNombreCompleto();
    }
    return t;
}

// A null list and an exception both become an empty list, so callers can use the result unchecked
// but cannot tell a failed query from one without rows.
TListaPtr motorizacionesConDatoTecnico(int32_t idModelo)
{
    try {
        TListaPtr l = TMotorizacionDAO::getMotorizacionesModeloConDatoTecnico(idModelo);
        return l ? l : std::make_shared<TLista>();
    } catch (...) {
        return std::make_shared<TLista>();
    }
}

// Gives -3 only when the window's flow holds a non-empty engine list; a null window, a null list
// and an empty list all give 0.
int32_t motorizacionApertura(const TVentanaPrincipal* v)
{
    return v && v->flujo.listaMotorizacionesNafta && !v->flujo.listaMotorizacionesNafta->vacia() ? -3 : 0;
}

void configurarGrid(TAdvListGrid& g)
{
    const TInforAplicacion info = inforApoyo();
    g.setFont(arialApoyo(13, false));
    g.setColor(0xFFFFFF);
    g.setColorOther(0xFFFFFF);
    g.setAdjustRowHeigh(true);
    g.setAdjustRowHeightMin(27);
    g.setDefaultRowHeight(27);
    g.setMarginVertical(4);
    g.setFixedRows(1);
    g.setFixedRowHeight(28);
    g.setRowHeights(0, 28);
    g.setScrollBars(TScrollStyle::ssVertical);
    g.setMultiline(2);
    g.setFocusColor(info.ColorFoco);
    g.setFocusFontColor(info.ColorFuenteFoco);
    g.setGridVerticalLineColor(info.ColorGrid1);
    g.setGridHorizontalLineColor(info.ColorGrid1);
    g.setFixedVerticalLineColor(info.ColorGrid1);
    g.setFixedHorizontalLineColor(info.ColorGrid1);
    // A grey of 0 counts as not configured and is replaced by a light grey; without this the fixed
    // row would be black.
    g.setFixedColor(info.colorGray30 ? info.colorGray30 : 0xE0E0E0);
    g.setFixedFontColor(info.ColorFuente);
}

// Removes the old columns first, so a second call rebuilds the set instead of adding to it. The
// tick column must stay first, since algunaMarcada() reads column 0. The VIN column, when asked
// for, comes last.
void configurarColumnas(TAdvListGrid& g, int32_t anchoTipoVehiculo, bool conVIN)
{
    TConfiguracion* h = TConfiguracion::instancia();
    // Adds the column and also returns it, so that the tick column can still get its header type
    // and bitmaps afterwards.
    auto columna = [&](const QString& cabecera, TAlineacionAdvListGrid alin, TAdvTipoColumna tipo, int32_t margen,
                       int32_t ancho) {
        auto c = std::make_shared<TAdvColumna>(cabecera, alin, tipo, margen, ancho, true);
        c->SetFixedFont(arialApoyo(13, false));
        g.anadirColumna(c);
        return c;
    };
    g.borrarColumnas();
    const TAdvColumnaPtr tick = columna(QString(), aalgCentrar, tcalgChecked, 0, 21);
    tick->setTipoCabecera(atccCheckedAll);
    if (h) {
        tick->setCheck(h->obtenerBitmap(QStringLiteral("checkButtonF")));
        tick->setChecked(h->obtenerBitmap(QStringLiteral("checkButtonT")));
    }
    columna(mensaje(QStringLiteral("Etiqueta_TipoVehiculo")), aalgIzquierda, tcalgTamanoFijo, 5, anchoTipoVehiculo);
    columna(mensaje(QStringLiteral("Etiqueta_Marca")), aalgIzquierda, tcalgTamanoFijo, 5, 150);
    columna(mensaje(QStringLiteral("Etiqueta_FamiliaModelo")), aalgIzquierda, tcalgTamanoFijo, 5, 160);
    columna(mensaje(QStringLiteral("Mensaje_Modelo")) + QStringLiteral("/") +
                mensaje(QStringLiteral("Etiqueta_Sistema_Minus")),
            aalgIzquierda, tcalgAjustada, 5, 0);
    if (conVIN)
        columna(mensaje(QStringLiteral("Etiqueta_VIN")), aalgIzquierda, tcalgTamanoFijo, 5, 180);
}

// Object indexes start after the fixed rows: with the one fixed row set by configurarGrid(),
// object 0 is checked at row 1. An empty grid gives false.
bool algunaMarcada(const TAdvListGrid& g)
{
    for (int32_t i = 0; i < g.countObjetos(); ++i)
        if (g.GetChecked(0, g.FixedRows() + i))
            return true;
    return false;
}

// The grid is a child of cabecera, which therefore deletes it. The two callbacks are copied into
// the handlers, but frame is kept as a plain pointer and must outlive the grid.
TAdvListGrid* crearGridLista(QWidget* frame, THeaderPanel& cabecera, const char* nombre, int32_t anchoTipoVehiculo,
                             bool conVIN, const std::function<void()>& alPulsar, const std::function<void()>& alMarcar)
{
    auto* grid = new TAdvListGrid(&cabecera);
    grid->setObjectName(QLatin1String(nombre));
    configurarGrid(*grid);
    configurarColumnas(*grid, anchoTipoVehiculo, conVIN);
    grid->OnClick = [alPulsar](TDiagnosisCustomGrid*) { alPulsar(); };
    grid->OnClickCheck = [alMarcar](QObject*, TObject*, int32_t, int32_t, bool) { alMarcar(); };
    // A double click stands for pressing Continue, but only while that button is enabled, so it
    // cannot get round a condition that disabled it.
    grid->OnDblClick = [frame](TDiagnosisCustomGrid*) {
        if (habilitado(frame, "RoundButton_Continue"))
            if (TVentanaPrincipal* v = ventana(frame))
                v->RoundButton_ContinueClick();
    };
    return grid;
}

// Leaves 5 pixels on each side: a 784 x 424 frame gives a 774 x 414 panel. The line takes the
// first pixel row of the client area and the grid starts right below it. cabecera must have a
// parent widget, because its size is read here.
void colocarLista(THeaderPanel& cabecera, QWidget& linea, TAdvListGrid& grid)
{
    const QWidget* frame = cabecera.parentWidget();
    cabecera.SetBounds(5, 5, std::max(0, frame->width() - 10), std::max(0, frame->height() - 10));
    const QRect r = cabecera.AdjustClientRect();
    linea.setGeometry(r.left(), r.top(), r.width(), 1);
    grid.setGeometry(r.left(), r.top() + 1, r.width(), std::max(0, r.height() - 1));
}

// Changes the current selection as well as answering: the model is selected first, and the system
// types are then read from the selection service. With no result, Continue is disabled and the
// user has been told why.
std::optional<TTiposModelo> comprobarTiposModelo(const QWidget* frame, int32_t idModelo)
{
    if (TAdaptadorActiveX* a = adaptadorActiveXHost())
        a->seleccionarVehiculo(idModelo);
    TGestionSeleccion* s = gestionSeleccion();
    const TListaPtr tipos = s ? s->obtenerTiposSistemas(true) : nullptr;
    // Fewer than two entries means no diagnosis, because the first one is not counted as a usable
    // type; the loop below also starts at 1. Past this point s cannot be null, since tipos came
    // from it.
    if (!tipos || tipos->numElementos() < 2) {
        habilitar(frame, "RoundButton_Continue", false);
        if (const IFormularioPrincipalPtr f = formularioPrincipal())
            f->mostrarMensajeInformacion(mensaje(QStringLiteral("Mensaje_DiagnosisNoDisponible")), false, false);
        return std::nullopt;
    }
    TTiposModelo t;
    const TListaPtr vss = s->obtenerDenominacionesComerciales(27);
    t.vss = vss && !vss->vacia();
    // Looks for one type other than 25 and 27 after the first entry. A list whose later ids are 25
    // and 27 leaves denComerciales false; with ids 27 and 4 it turns true and the loop ends.
    for (int32_t i = 1; i < tipos->numElementos() && !t.denComerciales; ++i)
        if (const auto tipo = tipos->getElemento<TTipoSistema>(i); tipo && tipo->getId() != 25 && tipo->getId() != 27)
            t.denComerciales = true;
    // The trade name is cleared after both queries and before the system scan is selected, so the
    // scan does not start with an earlier trade name chosen.
    s->seleccionarDenComercial(TDenominacionComercialPtr(), -1, true);
    s->seleccionarVehicleSystemScan();
    return t;
}

// Acts only when the current selection is a trailer; for other vehicles neither the selection nor
// the flags change.
void seleccionarTrailerGuardado(const QWidget* frame, int32_t idDenComercial)
{
    TGestionSeleccion* s = gestionSeleccion();
    const TSeleccion sel = s ? s->obtenerSeleccion() : TSeleccion();
    if (!s || !sel.TipoVehiculoSel || sel.TipoVehiculoSel->getId() != kTipoTrailerApoyo)
        return;
    s->seleccionarDenComercial(idDenComercial, -1);
    // Read again because sel is a copy taken before the trade name was selected.
    const TSeleccion con = s->obtenerSeleccion();
    const IInfoTecnicaSeleccionPtr info = infoTecnicaSeleccion();
    TVentanaPrincipal* v = ventana(frame);
    if (v && info && con.DenComercialSel) {
        v->flujo.tieneDatosTecnicosSistema = info->existenDatosTecnicos(con.DenComercialSel);
        v->flujo.tieneEsquemaElectrico = info->existenEsquemasElectricos(con.DenComercialSel);
        // Components are the second chance: they are asked for only when the trade name has no
        // technical data and a system is selected.
        if (!v->flujo.tieneDatosTecnicosSistema && con.SistemaSel)
            v->flujo.tieneDatosTecnicosSistema = info->existenComponentes(
                con.SistemaSel->getIdSistemaInfo(), con.DenComercialSel->getModelo(), con.IdFabricante);
    }
    // Comes after the flags are written, and runs even if they could not be refreshed.
    if (const IFormularioPrincipalPtr f = formularioPrincipal())
        f->habilitarBotonSwitch();
}

// The panel must contain both buttons and the label under these names, since the lookups are used
// without a check. It is centred over cabecera: x 5 and width 774 with a 480 wide panel give 5 +
// 147 = 152. The grid is still disabled on return, so the code that handles the answer has to
// enable it.
void mostrarPregunta(QWidget& panelMensaje, const THeaderPanel& cabecera, TAdvListGrid& grid, const QString& clave)
{
    for (const char* b : {"RoundButton_Aceptar", "RoundButton_Cancelar"})
        panelMensaje.findChild<QWidget*>(QLatin1String(b))->setVisible(true);
    panelMensaje.move(cabecera.x() + (cabecera.width() - panelMensaje.width()) / 2,
                      cabecera.y() + (cabecera.height() - panelMensaje.height()) / 2);
    grid.setEnabled(false);
    panelMensaje.findChild<QLabel*>(QStringLiteral("Label_Mensaje"))->setText(mensaje(clave));
    panelMensaje.raise();
    panelMensaje.setVisible(true);
}

void configurarCabecera(THeaderPanel& p)
{
    const TInforAplicacion info = inforApoyo();
    p.setHeaderStyle(sFlat);
    p.setIndent(5);
    p.setBorderWidth(1);
    p.setParentHeaderFont(false);
    p.setHeaderFont(arialApoyo(17, true));
    p.setFont(arialApoyo(17, false));
    p.setHeaderColor(info.colorGray30);
    p.setBorderColor(info.colorGray60);
}

} // namespace korvex::nafta
