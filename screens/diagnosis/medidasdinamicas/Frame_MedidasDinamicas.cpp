/*
 * Lists the measurements of a system, narrows them by group and search text, and sends the checked
 * ones for display in pages of six. A load picks the classic or the runtime road from the type of
 * the first measurement, or from the selected system when the list is empty. Each change of group
 * or search text runs filtrarMedidas, which rebuilds the rows; the checks live in those rows and
 * are carried over by key. siguiente copies the checked rows into medidasSeleccionadas_, which the
 * paging methods then walk with posicion_. Searching for new measurements waits on a timer that
 * polls the detection until it answers or a time limit passes.
 */
#include "screens/diagnosis/medidasdinamicas/Frame_MedidasDinamicas.h"

#include "screens/diagnosis/medirvalores/ApoyoDiagnosis.h"

#include "mainwindow/callbacks/CallbacksVentana.h"
#include "mainwindow/form/RegistroFrames.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/services/FormularioPrincipal.h"

#include "communication/facade/FComunicacion.h"
#include "controls/buttons/Unit_ImageButton.h"
#include "controls/edits/AlignEdit.h"
#include "controls/grids/Unit_AdvListGrid.h"
#include "controls/panels/HeaderPanel.h"
#include "controls/panels/Unit_RoundPanel.h"
#include "engine/entities/MedidaDataCom.h"
#include "engine/facade/Unit_FDiagDATA_COM.h"
#include "foundation/log/GestionLog.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/MedidaDinamica.h"
#include "foundation/types/Sistema.h"
#include "foundation/units/Magnitud.h"
#include "foundation/utils/Clock.h"
#include "foundation/utils/Unit_Utils.h"
#include "foundation/widgets/UtilsTexto.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "techinfo/services/GestionAyuda.h"

#include <QCollator>
#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QTextEdit>

#include <algorithm>
#include <set>

namespace korvex {

using Unit_ImageButton::TImageButton;

namespace {

// The measurement's row key: its id (classic) or its development label's id (runtime).
int32_t claveMD(const TObjectPtr& o)
{
    if (const auto m = std::dynamic_pointer_cast<TMedidaDinamica>(o))
        return m->getId();
    // A runtime measurement without a development label falls back to its own id.
    if (const auto m = std::dynamic_pointer_cast<TMedidaDataCom>(o))
        return m->getEtiquetaDesarrollo() ? m->getEtiquetaDesarrollo()->getId() : m->getId();
    // Objects of any other type share the key -1, so filtrarMedidas lets at most one of them into
    // the list.
    return -1;
}

// The text shown in the row and searched by buscarMedidas. For runtime measurements the sorting
// uses the development label's text instead, so the rows need not be in the order of the names
// shown.
QString nombreMD(const TObjectPtr& o)
{
    if (const auto m = std::dynamic_pointer_cast<TMedidaDinamica>(o))
        return m->getNombre();
    if (const auto m = std::dynamic_pointer_cast<TMedidaDataCom>(o))
        return m->getNombre();
    return QString();
}

// The sort key: the name (classic) or the development label's text (runtime).
QString claveOrdenMD(const TObjectPtr& o)
{
    if (const auto m = std::dynamic_pointer_cast<TMedidaDinamica>(o))
        return m->getNombre();
    if (const auto m = std::dynamic_pointer_cast<TMedidaDataCom>(o))
        return m->getEtiquetaDesarrollo() ? m->getEtiquetaDesarrollo()->getTexto() : m->getNombre();
    return QString();
}

// Null for an object of another type; filtrarMedidas passes over measurements without a unit when
// it matches magnitudes.
TUnidadPtr unidadDeMD(const TObjectPtr& o)
{
    if (const auto m = std::dynamic_pointer_cast<TMedidaDinamica>(o))
        return m->getUnidad();
    if (const auto m = std::dynamic_pointer_cast<TMedidaDataCom>(o))
        return m->getUnidad();
    return nullptr;
}

// Sorts by the locale's case-sensitive comparison of the user's locale.
void ordenarMD(std::vector<TObjectPtr>& v)
{
    QCollator c{QLocale()};
    c.setCaseSensitivity(Qt::CaseSensitive);
    // The stable sort keeps measurements with equal keys in the order in which they came, so a
    // rebuild from the same list gives the same rows.
    std::stable_sort(v.begin(), v.end(),
                     [&](const TObjectPtr& a, const TObjectPtr& b) { return c.compare(claveOrdenMD(a), claveOrdenMD(b)) < 0; });
}

// A null list gives an empty vector, so callers can loop over the result without testing the list
// first.
std::vector<TObjectPtr> elementosMD(const TListaPtr& l)
{
    std::vector<TObjectPtr> v;
    for (int32_t i = 0; l && i < l->numElementos(); ++i)
        v.push_back(l->getElemento(i));
    return v;
}

TListaPtr listaMD(const std::vector<TObjectPtr>& v)
{
    auto l = std::make_shared<TLista>();
    for (const TObjectPtr& o : v)
        l->setElemento(o);
    return l;
}

// Gives an empty list instead of null when there is nothing to ask or no one to ask: no
// measurements, no configuration on the classic road, no engine on the runtime road.
TListaPtr magnitudesMD(const TListaPtr& l, bool clasica)
{
    if (!l || l->vacia())
        return std::make_shared<TLista>();
    if (clasica) {
        TConfiguracion* h = TConfiguracion::instancia();
        TListaPtr r = h ? h->obtenerMagnitudesMedidas(l.get()) : nullptr;
        return r ? r : std::make_shared<TLista>();
    }
    if (!TFDiagDATA_COM::instancia())
        return std::make_shared<TLista>();
    TListaPtr r = TFDiagDATA_COM::obtenerMagnitudesMedidas(l);
    return r ? r : std::make_shared<TLista>();
}

// Like magnitudesMD, turns null into an empty list; llenarGrupos and marcarGruposMedidas call
// vacia() on the result directly.
TListaPtr estadosMD(const TListaPtr& l, bool clasica)
{
    if (!l)
        return std::make_shared<TLista>();
    TListaPtr r = clasica ? TConfiguracion::obtenerMedidasEstado(l.get()) : TFDiagDATA_COM::obtenerMedidasEstado(l);
    return r ? r : std::make_shared<TLista>();
}

TListaPtr otrasMD(const TListaPtr& l, bool clasica)
{
    if (!l)
        return std::make_shared<TLista>();
    TListaPtr r = clasica ? TConfiguracion::obtenerOtrasMedidas(l.get()) : TFDiagDATA_COM::obtenerOtrasMedidas(l);
    return r ? r : std::make_shared<TLista>();
}

void estiloGridMD(TAdvListGrid& g, const TInforAplicacion& info, bool lineasFilas)
{
    g.setColor(0xFFFFFF);
    g.setColorOther(0xFFFFFF);
    g.setFixedColor(0xFFFFFF);
    // 27 is both the starting height of a row and the least it may shrink to when rows adjust to
    // their text.
    g.setDefaultRowHeight(27);
    g.setAdjustRowHeightMin(27);
    g.setAdjustRowHeigh(true);
    g.setMultiline(3);
    g.setMarginVertical(4);
    g.setFocusColor(info.ColorFoco);
    g.setFocusFontColor(0xFFFFFF);
    g.setGridHorizontalLineColor(info.colorGray60);
    g.setFixedHorizontalLineColor(info.colorGray60);
    g.setGridVerticalLineColor(info.colorGray60);
    g.setFixedVerticalLineColor(info.colorGray60);
    g.setFixedFontColor(0);
    // The option set is built whole and replaces the grid's previous one. Lines between the rows
    // are added for the group grid and left out for the measurement grid.
    TGridOptions o = TGridOptions(goFixedHorzLine) | goRangeSelect;
    if (lineasFilas)
        o |= goHorzLine;
    g.setOptions(o);
}

// Both grids share this column order: the tick is column 0 and the name column 1. The calls to
// GetChecked(0, r) and the tests for X == 1 in the mouse handlers rely on it.
void columnasMD(TAdvListGrid& g, const QString& cabecera)
{
    auto tick = std::make_shared<TAdvColumna>(QString(), aalgCentrar, tcalgChecked, 0, 21, true);
    tick->setTipoCabecera(atccCheckedAll);
    tick->setCheck(diagnosis::imagen(QStringLiteral("checkButtonF")));
    tick->setChecked(diagnosis::imagen(QStringLiteral("checkButtonT")));
    g.anadirColumna(tick);
    auto nombreCol = std::make_shared<TAdvColumna>(cabecera, aalgIzquierda, tcalgAjustada, 12, -1, true);
    nombreCol->SetFixedFont(forms::fuentePuntos(QStringLiteral("Arial"), 13, true));
    g.anadirColumna(nombreCol);
}

} // namespace

TFrame_MedidasDinamicas::TFrame_MedidasDinamicas(QWidget* owner) : TFrameBase(QLatin1String(kClase), owner)
{
    resize(788, 424);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    const TInforAplicacion info = diagnosis::inforAplicacion();
    // Both lists exist from here on, so the other methods use them without a null test.
    // medidasSeleccionadas_ is emptied and refilled, while listaSeleccionadasAux_ is replaced by
    // each rebuild.
    medidasSeleccionadas_ = std::make_shared<TLista>();
    listaSeleccionadasAux_ = std::make_shared<TLista>();

    headerMedidas_ = new THeaderPanel(this);
    headerMedidas_->setObjectName(QStringLiteral("NxHeaderPanel_Medidas"));
    headerMedidas_->setBorderColor(info.colorGray60);
    headerMedidas_->setHeaderFont(forms::fuentePixeles(QStringLiteral("Arial"), 17, true));

    labelContador_ = new QLabel(headerMedidas_);
    labelContador_->setObjectName(QStringLiteral("Label_MedidasSeleccionadas"));
    labelContador_->setTextFormat(Qt::PlainText);
    labelContador_->setFont(forms::fuentePixeles(QStringLiteral("Arial"), 15, true));
    labelContador_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    botonBusqueda_ = new TImageButton(headerMedidas_);
    botonBusqueda_->setObjectName(QStringLiteral("RoundButton_BusquedaMedidas"));
    botonBusqueda_->setStyle(Unit_ImageButton::rbImagen);
    botonBusqueda_->setCaption(QStringLiteral("+"));
    botonBusqueda_->setBackground(diagnosis::imagen(QStringLiteral("BTN75_Peq")));
    botonBusqueda_->setBackgroundDown(diagnosis::imagen(QStringLiteral("BTN75Down_Peq")));
    botonBusqueda_->setBackgroundDisabled(diagnosis::imagen(QStringLiteral("BTN75Dis_Peq")));
    botonBusqueda_->OnClick = [this](QObject*) { RoundButton_BusquedaMedidasClick(); };
    // Hidden until a runtime load finds the detection at 0.
    botonBusqueda_->setVisible(false);

    panelGrupos_ = new forms::TPanel(headerMedidas_);
    panelGrupos_->setObjectName(QStringLiteral("Panel_GruposMedidas"));
    headerGrupos_ = new THeaderPanel(panelGrupos_);
    headerGrupos_->setObjectName(QStringLiteral("NxHeaderPanel_GruposMedidas"));
    headerGrupos_->setBorderColor(info.colorGray60);
    configGrupos_ = new TRoundPanel(headerGrupos_);
    configGrupos_->setObjectName(QStringLiteral("RoundPanel_ConfigGrupos"));
    configGrupos_->setLightColor(0xFFFFFF);
    configGrupos_->setDarkColor(info.colorGray20 ? info.colorGray20 : 0xEEEEEE);
    TPen borde;
    borde.Color = info.colorGray60;
    configGrupos_->setBorderPen(borde);
    // Makes a 19 by 19 box with its label in a row that starts at top, and hands the label back
    // through the reference. The first box spans 4 to 23 and the second, with top 27, spans 31 to
    // 50. A panel height of 26 therefore shows the first row alone, and 54 shows both.
    auto caja = [&](const char* nombreCaja, const char* nombreLabel, QLabel*& label, int32_t top) {
        auto* b = new TImageButton(configGrupos_);
        b->setObjectName(QLatin1String(nombreCaja));
        b->setStyle(Unit_ImageButton::rbImagen);
        b->setGeometry(4, top + 4, 19, 19);
        label = new QLabel(configGrupos_);
        label->setObjectName(QLatin1String(nombreLabel));
        label->setTextFormat(Qt::PlainText);
        label->setFont(forms::fuentePuntos(QStringLiteral("Arial"), 11, true));
        label->setGeometry(28, top + 2, 150, 23);
        return b;
    };
    checkTodos_ = caja("RoundButton_CheckTodos", "Label_CheckTodos", labelCheckTodos_, 0);
    checkTodos_->OnClick = [this](QObject*) { RoundButton_CheckTodosClick(); };
    auto* shape3 = new QFrame(configGrupos_);
    shape3->setObjectName(QStringLiteral("Shape3"));
    shape3->setFrameShape(QFrame::HLine);
    shape3->setGeometry(4, 26, 170, 1);
    checkDisponibles_ = caja("RoundButton_CheckTodasDisponibles", "Label_CheckTodasDisponibles",
                             labelCheckDisponibles_, 27);
    checkDisponibles_->OnClick = [this](QObject*) { RoundButton_CheckTodasDisponiblesClick(); };
    // A QLabel has no click signal, so the frame watches both labels and eventFilter passes their
    // mouse releases on to the boxes.
    labelCheckTodos_->installEventFilter(this);
    labelCheckDisponibles_->installEventFilter(this);

    gridFiltro_ = new TAdvListGrid(headerGrupos_);
    gridFiltro_->setObjectName(QStringLiteral("AdvListGrid_Filtro"));
    estiloGridMD(*gridFiltro_, info, true);
    // Without a fixed row the groups occupy rows 0 to count - 1. The measurement grid has a header
    // row and starts at 1, so row loops can't be copied from one grid to the other.
    gridFiltro_->setFixedRows(0);
    columnasMD(*gridFiltro_, diagnosis::mensaje(QStringLiteral("Mensaje_Todos")));
    gridFiltro_->OnClickCheck = [this](QObject*, TObject*, int32_t, int32_t, bool) { AdvListGrid_FiltroClickCheck(); };
    gridFiltro_->OnMouseUp = [this](TDiagnosisCustomGrid*, Qt::MouseButton, Qt::KeyboardModifiers, int32_t x,
                                    int32_t y) { AdvListGrid_FiltroMouseUp(x, y); };
    // The space key runs the same follow-up as a click on the tick. The key is left unchanged for
    // the grid.
    gridFiltro_->OnKeyDown = [this](TDiagnosisCustomGrid*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Space)
            AdvListGrid_FiltroClickCheck();
    };

    splitter_ = new forms::TPanel(headerMedidas_);
    splitter_->setObjectName(QStringLiteral("RxSplitter1"));
    static_cast<forms::TPanel*>(splitter_)->setColor(info.colorGray30 ? info.colorGray30 : 0xC4C4C4);

    panelContMedidas_ = new forms::TPanel(headerMedidas_);
    panelContMedidas_->setObjectName(QStringLiteral("Panel_ContMedidas"));
    static_cast<forms::TPanel*>(panelContMedidas_)->setColor(0xFFFFFF);
    labelNoResultados_ = new QLabel(panelContMedidas_);
    labelNoResultados_->setObjectName(QStringLiteral("Label_NoResultadosBusqueda"));
    labelNoResultados_->setTextFormat(Qt::PlainText);
    labelNoResultados_->setAlignment(Qt::AlignCenter);
    labelNoResultados_->setFont(forms::fuentePuntos(QStringLiteral("Arial"), 13, true));
    panelBuscador_ = new forms::TPanel(panelContMedidas_);
    panelBuscador_->setObjectName(QStringLiteral("Panel_Buscador"));
    static_cast<forms::TPanel*>(panelBuscador_)->setColor(0xFFFFFF);
    editBuscador_ = new TAlignEdit(panelBuscador_);
    editBuscador_->setObjectName(QStringLiteral("Edit_Buscador"));
    editBuscador_->setFont(forms::fuentePixeles(QStringLiteral("Arial"), 17));
    editBuscador_->setEmptyText(diagnosis::mensaje(QStringLiteral("EmptyText_Medidas")));
    editBuscador_->setFrame(false);
    // textChanged is also emitted when code changes the text, which is why resetearFrame blocks
    // the signals while it clears the box.
    connect(editBuscador_, &QLineEdit::textChanged, this, [this] { Edit_BuscadorChange(); });
    auto* shape1 = new QFrame(panelBuscador_);
    shape1->setObjectName(QStringLiteral("Shape1"));
    shape1->setFrameShape(QFrame::Box);
    shape1->lower();

    gridMedidas_ = new TAdvListGrid(panelContMedidas_);
    gridMedidas_->setObjectName(QStringLiteral("AdvListGrid_Medidas"));
    estiloGridMD(*gridMedidas_, info, false);
    // The header takes row 0, so the measurements are in rows 1 to countObjetos().
    gridMedidas_->setFixedRows(1);
    gridMedidas_->setFixedRowHeight(28);
    columnasMD(*gridMedidas_, diagnosis::mensaje(QStringLiteral("mensaje_STMedidas")));
    gridMedidas_->OnClickCheck = [this](QObject*, TObject*, int32_t, int32_t, bool) { AdvListGrid_MedidasClickCheck(); };
    gridMedidas_->OnMouseUp = [this](TDiagnosisCustomGrid*, Qt::MouseButton, Qt::KeyboardModifiers, int32_t x,
                                     int32_t y) { AdvListGrid_MedidasMouseUp(x, y); };
    // Any key may have changed a check, so the counter and Continue are brought up to date after
    // each one.
    gridMedidas_->OnKeyDown = [this](TDiagnosisCustomGrid*, int&, Qt::KeyboardModifiers) { actualizarContadorMedidas(); };

    tabMedidas_ = new TImageButton(headerMedidas_);
    tabMedidas_->setObjectName(QStringLiteral("AdvTabSheet_Medidas"));
    tabMedidas_->setStyle(Unit_ImageButton::rbImagen);
    tabMedidas_->setCaption(QStringLiteral("<>"));
    tabMedidas_->setBackground(diagnosis::imagen(QStringLiteral("BTN75_Peq")));
    tabMedidas_->setBackgroundDown(diagnosis::imagen(QStringLiteral("BTN75Down_Peq")));
    tabMedidas_->OnClick = [this](QObject*) { AdvTabSheet_MedidasClick(); };

    // Shares its place with the measurement panel: FrameResize gives both the same rectangle, and
    // the loads raise this one when they have a message instead of rows.
    richEdit_ = new QTextEdit(headerMedidas_);
    richEdit_->setObjectName(QStringLiteral("RichEdit_Mensaje"));
    richEdit_->setReadOnly(true);
    richEdit_->setAcceptRichText(false);
    richEdit_->setFrameShape(QFrame::NoFrame);
    richEdit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    richEdit_->setFont(forms::fuentePixeles(QStringLiteral("Arial"), 17, true));
    richEdit_->setVisible(false);

    // A child of the frame and not of the header panel, so it can lie over everything else and be
    // centred on the whole frame.
    panelMensaje_ = new forms::TPanel(this);
    panelMensaje_->setObjectName(QStringLiteral("Panel_Mensaje"));
    panelMensaje_->resize(480, 189);
    static_cast<forms::TPanel*>(panelMensaje_)->setColor(0xF2F2F2);
    auto* cab = new QLabel(panelMensaje_);
    cab->setObjectName(QStringLiteral("Label_CabMensaje"));
    cab->setGeometry(0, 0, 480, 30);
    cab->setTextFormat(Qt::PlainText);
    cab->setText(diagnosis::mensaje(QStringLiteral("Mensaje_BusquedaMedidas")));
    auto* labelMensaje = new QLabel(panelMensaje_);
    labelMensaje->setObjectName(QStringLiteral("Label_Mensaje"));
    labelMensaje->setTextFormat(Qt::PlainText);
    labelMensaje->setWordWrap(true);
    labelMensaje->setGeometry(10, 36, 460, 100);
    labelMensaje->setText(diagnosis::mensaje(QStringLiteral("Mensaje_NuevasMedidas")));
    auto boton130 = [&](const char* nombreBoton, const char* clave, int32_t left) {
        auto* b = new TImageButton(panelMensaje_);
        b->setObjectName(QLatin1String(nombreBoton));
        b->setStyle(Unit_ImageButton::rbImagen);
        b->setBackground(diagnosis::imagen(QStringLiteral("BTN130")));
        b->setBackgroundDown(diagnosis::imagen(QStringLiteral("BTN130Down")));
        b->setBackgroundDisabled(diagnosis::imagen(QStringLiteral("BTN130Dis")));
        b->setBackgroundSelected(diagnosis::imagen(QStringLiteral("BTN130Sel")));
        b->setCaption(diagnosis::mensaje(QLatin1String(clave)));
        b->setGeometry(left, 148, 130, 31);
        return b;
    };
    boton130("RoundButton_Aceptar", "Mensaje_Aceptar", 200)->OnClick = [this](QObject*) { RoundButton_AceptarClick(); };
    boton130("RoundButton_Cancelar", "Mensaje_Cancelar", 340)->OnClick = [this](QObject*) {
        RoundButton_CancelarClick();
    };
    panelMensaje_->setVisible(false);

    // The boxes start in the state each load restores: all groups on, available ones off, and a
    // panel height that shows the first box alone.
    ponerCaja(checkTodos_, true);
    ponerCaja(checkDisponibles_, false);
    configGrupos_->resize(190, 26);

    timerDeteccion_.setInterval(kPasoDeteccionMs);
    connect(&timerDeteccion_, &QTimer::timeout, this, [this] { pasoEsperaDeteccion(); });
    // Kept as a callable so that another source can take its place. Without an engine it gives 1,
    // which counts as answered: the search button stays hidden and a running wait ends at its
    // first tick.
    deteccion_ = [] { return TFDiagDATA_COM::instancia() ? TFDiagDATA_COM::deteccionMedidas() : 1; };
    // Comes last, because the layout touches nearly every widget made above.
    FrameResize();
}

TFrame_MedidasDinamicas::~TFrame_MedidasDinamicas() = default;

// Reacts to the release of the button and still hands the event to the base class, so the labels
// keep their normal handling.
bool TFrame_MedidasDinamicas::eventFilter(QObject* o, QEvent* e)
{
    // The boxes' labels act as their boxes.
    if (e->type() == QEvent::MouseButtonRelease) {
        if (o == labelCheckTodos_)
            RoundButton_CheckTodosClick();
        else if (o == labelCheckDisponibles_)
            RoundButton_CheckTodasDisponiblesClick();
    }
    return TFrameBase::eventFilter(o, e);
}

// Climbs the parent chain to the first TAXKorvex_Truck. The result is null for a frame outside
// one, so the callers of formulario() and ventana() test what they get before using it.
TAXKorvex_Truck* TFrame_MedidasDinamicas::formulario() const
{
    for (QObject* o = parent(); o; o = o->parent())
        if (auto* f = dynamic_cast<TAXKorvex_Truck*>(o))
            return f;
    return nullptr;
}

TVentanaPrincipal* TFrame_MedidasDinamicas::ventana() const { return TVentanaPrincipal::de(formulario()); }

// The first element decides for the whole list. False also comes back for a null or empty list, so
// false alone doesn't mean the runtime road; clasicaActual and cargarFrame look at the selected
// system in that case.
bool TFrame_MedidasDinamicas::esClasica(const TListaPtr& lista)
{
    return lista && !lista->vacia() && std::dynamic_pointer_cast<TMedidaDinamica>(lista->getElemento(0));
}

bool TFrame_MedidasDinamicas::clasicaActual() const
{
    // A list with elements settles the road by itself. Otherwise the old-connection flag of the
    // selected system does, and without a system the road counts as classic.
    if (listaMedidas_ && !listaMedidas_->vacia())
        return esClasica(listaMedidas_);
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    return !sel.SistemaSel || sel.SistemaSel->getConexionVieja();
}

// buscarMedidas passes both the search text and each name through here, so the two are compared in
// the same form and the case of the typed letters plays no part.
QString TFrame_MedidasDinamicas::normalizarBusqueda(const QString& texto)
{
    return TUtils::quitarAcentos(QLocale().toUpper(texto));
}

void TFrame_MedidasDinamicas::ponerCaja(TImageButton* caja, bool marcada)
{
    // The same picture goes into all three states, so the box looks the same at rest, pressed and
    // disabled. The button doesn't toggle itself: selTodosLosGrupos_ and selTodasDisponibles_ hold
    // the state and have to be set along with this call.
    const QImage img = diagnosis::imagen(marcada ? QStringLiteral("checkButtonT") : QStringLiteral("checkButtonF"));
    caja->setBackground(img);
    caja->setBackgroundDown(img);
    caja->setBackgroundDisabled(img);
    caja->setProperty("marcada", marcada);
    caja->update();
}

// --- Loads.

int32_t TFrame_MedidasDinamicas::cargarFrame(const TListaPtr& listaMedidas)
{
    // An empty list says nothing about its road, so the selected system decides: runtime when it
    // is there without the old-connection flag, classic otherwise.
    if (listaMedidas && !listaMedidas->vacia())
        return esClasica(listaMedidas) ? cargarFrameClasico(listaMedidas) : cargarFrameDATA_COM(listaMedidas);
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    if (sel.SistemaSel && !sel.SistemaSel->getConexionVieja())
        return cargarFrameDATA_COM(listaMedidas);
    return cargarFrameClasico(listaMedidas);
}

// The part both loads share. Continue goes off here and comes back when actualizarContadorMedidas
// finds a checked row; Help is enabled if there is help for the current action. Without a
// communication or an action the header caption is empty.
void TFrame_MedidasDinamicas::prepararCarga(bool clasica)
{
    clasica_ = clasica;
    labelNoResultados_->setText(diagnosis::mensaje(QStringLiteral("Etiqueta_NoResultadosBusqueda")));
    panelMensaje_->setVisible(false);
    richEdit_->setVisible(false);
    TVentanaPrincipal* v = ventana();
    if (v) {
        QString accion;
        if (TFComunicacionPtr com = fComunicacion())
            if (TAccionPtr a = com->getAccion())
                accion = a->getNombre();
        headerMedidas_->setCaption(accion);
        v->setComponenteHabilitado(QStringLiteral("RoundButton_Continue"), false);
        IGestionAyudaPtr ayuda = gestionAyuda();
        v->setComponenteHabilitado(QStringLiteral("RoundButton_Help"), ayuda && ayuda->existeAyudaAccion());
        if (IFormularioPrincipalPtr f = formularioPrincipal())
            f->habilitarBotonSwitch();
    }
}

int32_t TFrame_MedidasDinamicas::cargarFrameClasico(const TListaPtr& medidasDinamicas)
{
    botonBusqueda_->setVisible(false);
    if (TVentanaPrincipal* v = ventana())
        v->setComponenteHabilitado(QStringLiteral("RoundButton_InstrumentosVirtuales"), false);
    prepararCarga(true);
    // The grids are emptied before the new list is stored and filtered. No group rows are left, so
    // filtrarMedidas takes the whole list, and no checks of the previous load can be carried over.
    resetearFrame();
    listaMedidas_ = medidasDinamicas;
    if (listaMedidas_ && !listaMedidas_->vacia()) {
        filtrarMedidas();
    } else {
        // Settled: an empty classic load counts nothing.
        labelContador_->setText(QStringLiteral("0 / 0"));
        gridMedidas_->setVisible(false);
        richEdit_->setPlainText(diagnosis::mensaje(QStringLiteral("Mensaje_NoDeteccionMedidas")));
        richEdit_->setVisible(true);
        richEdit_->raise();
    }
    // Filled after the filter has run. llenarGrupos checks every group, which agrees with the
    // unfiltered list already on show.
    llenarGrupos(listaMedidas_);
    // Instruments only when every measurement can be one (a representation or a state).
    int32_t cuenta = 0;
    for (const TObjectPtr& o : elementosMD(listaMedidas_))
        if (const auto m = std::dynamic_pointer_cast<TMedidaDinamica>(o); m && (m->getIdRepresentacion() >= 1 || m->getEsEstado()))
            ++cuenta;
    // One measurement that is neither representable nor a state keeps the button off: 4 of 5 isn't
    // enough. An empty list keeps it off as well.
    if (listaMedidas_ && !listaMedidas_->vacia() && cuenta == listaMedidas_->numElementos())
        if (TVentanaPrincipal* v = ventana())
            v->setComponenteHabilitado(QStringLiteral("RoundButton_InstrumentosVirtuales"), true);
    splitter_->setVisible(true);
    panelGrupos_->setVisible(true);
    // At a height of 26 the second box lies below the edge of the panel, so the classic road
    // offers no choice of available measurements.
    configGrupos_->resize(configGrupos_->width(), 26);
    selTodosLosGrupos_ = true;
    ponerCaja(checkTodos_, true);
    selTodasDisponibles_ = false;
    ponerCaja(checkDisponibles_, false);
    // Runs after the visibility and height changes, because the layout is computed from both.
    FrameResize();
    return 1;
}

int32_t TFrame_MedidasDinamicas::cargarFrameDATA_COM(const TListaPtr& listaMedidas)
{
    // Set before the list is looked at, because the message for an empty list depends on whether
    // the search button is offered.
    botonBusqueda_->setVisible(deteccion_() == 0);
    // On this road a single measurement with a representation is enough for the instruments
    // button; the classic load asks it of all of them.
    bool representable = false;
    for (const TObjectPtr& o : elementosMD(listaMedidas))
        if (const auto m = std::dynamic_pointer_cast<TMedidaDataCom>(o); m && m->getIdRepresentacion() != 0)
            representable = true;
    if (TVentanaPrincipal* v = ventana())
        v->setComponenteHabilitado(QStringLiteral("RoundButton_InstrumentosVirtuales"), representable);
    prepararCarga(false);
    resetearFrame();
    listaMedidas_ = listaMedidas;
    if (listaMedidas_ && !listaMedidas_->vacia()) {
        filtrarMedidas();
    } else {
        labelContador_->setText(QStringLiteral("0/0"));
        gridMedidas_->setVisible(false);
        // isVisibleTo(this) tells whether the button would show inside this frame, even while the
        // frame itself isn't on screen yet; isVisible() would be false then.
        const char* clave = botonBusqueda_->isVisibleTo(this) ? "Mensaje_DeteccionMedidas" : "Mensaje_NoDeteccionMedidas";
        richEdit_->setPlainText(diagnosis::mensaje(QLatin1String(clave)));
        richEdit_->setVisible(true);
        richEdit_->raise();
    }
    llenarGrupos(listaMedidas_);
    splitter_->setVisible(true);
    panelGrupos_->setVisible(true);
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    const TAXKorvex_Truck* f = formulario();
    // The second box appears when the form's nafta flag is set and the selected system uses the
    // new connection with connection type 2. The panel then grows from 26 to 54 and uncovers its
    // second row.
    const bool conDisponibles =
        f && f->nafta && sel.SistemaSel && !sel.SistemaSel->getConexionVieja() && sel.SistemaSel->getTipoConexion() == 2;
    configGrupos_->resize(configGrupos_->width(), conDisponibles ? 54 : 26);
    selTodosLosGrupos_ = true;
    ponerCaja(checkTodos_, true);
    selTodasDisponibles_ = false;
    ponerCaja(checkDisponibles_, false);
    FrameResize();
    return 1;
}

void TFrame_MedidasDinamicas::resetearFrame()
{
    gridMedidas_->borrarObjetos();
    gridFiltro_->borrarObjetos();
    {
        // Clearing the box with its signals on would run Edit_BuscadorChange and filter the old
        // list again in the middle of the reset.
        const QSignalBlocker b(editBuscador_);
        editBuscador_->clear();
    }
    medidasSeleccionadas_->vaciar();
}

// --- Groups and the measurement list.

void TFrame_MedidasDinamicas::llenarGrupos(const TListaPtr& l)
{
    gridFiltro_->borrarObjetos();
    if (l && !l->vacia()) {
        const bool clasica = esClasica(l);
        // Each row keeps its magnitude as the object of column 0; filtrarMedidas and
        // marcarGruposMedidas read the group back from there and not from the text.
        auto fila = [&](const TObjectPtr& magnitud, const QString& nombreGrupo) {
            auto o = std::make_shared<TAdvObjetoGrid>(-1, true, true);
            o->addValor(nombreGrupo);
            o->setObjeto(magnitud, 0);
            gridFiltro_->anadirObjeto(o);
        };
        const TListaPtr mags = magnitudesMD(l, clasica);
        for (int32_t i = 0; mags && i < mags->numElementos(); ++i)
            if (const auto m = std::dynamic_pointer_cast<TMagnitud>(mags->getElemento(i)))
                fila(m, m->getNombre());
        // States and measurements without a magnitude get a TMagnitud made up here with an id of
        // its own. filtrarMedidas recognises these two ids before it looks up any units.
        if (!estadosMD(l, clasica)->vacia())
            fila(std::make_shared<TMagnitud>(kGrupoEstados, diagnosis::mensaje(QStringLiteral("Mensaje_MedidasEstado"))), diagnosis::mensaje(QStringLiteral("Mensaje_MedidasEstado")));
        if (!otrasMD(listaMedidas_, clasica)->vacia())
            fila(std::make_shared<TMagnitud>(kGrupoSinMagnitud, diagnosis::mensaje(QStringLiteral("Mensaje_SinMagnitud"))), diagnosis::mensaje(QStringLiteral("Mensaje_SinMagnitud")));
    }
    // Every group starts checked, in step with the state that the loads give to the box for all
    // groups.
    gridFiltro_->checkAll(true, 0);
    gridFiltro_->updateObjetos();
}

TListaPtr TFrame_MedidasDinamicas::medidasFilas() const
{
    auto l = std::make_shared<TLista>();
    for (int32_t r = 1; r <= gridMedidas_->countObjetos(); ++r)
        if (const TAdvObjetoGridPtr o = gridMedidas_->getObjeto(r))
            l->setElemento(o->getObjeto(0));
    return l;
}

// Collects the checked measurements in row order, so the pages sent by siguiente follow the sorted
// list on the screen. The loop starts at 1 because of the header row.
TListaPtr TFrame_MedidasDinamicas::medidasMarcadas() const
{
    auto l = std::make_shared<TLista>();
    for (int32_t r = 1; r <= gridMedidas_->countObjetos(); ++r)
        if (gridMedidas_->GetChecked(0, r))
            l->setElemento(gridMedidas_->getObjeto(r)->getObjeto(0));
    return l;
}

void TFrame_MedidasDinamicas::filtrarMedidas()
{
    // A call that arrives while a rebuild is running returns at once, so the rows can't be rebuilt
    // from inside their own rebuilding.
    if (enFiltro_)
        return;
    enFiltro_ = true;
    const bool clasica = esClasica(listaMedidas_);
    std::vector<TObjectPtr> candidatos;
    const int32_t grupos = gridFiltro_->countObjetos();
    // With no groups, or with all of them checked, the full list is taken without matching,
    // including measurements that no group would find. With groups present and none checked, the
    // candidates stay empty and so does the list.
    const bool todos = grupos == 0 || gridFiltro_->checkedCount(0) == grupos;
    if (todos) {
        candidatos = elementosMD(listaMedidas_);
    } else {
        TConfiguracion* h = TConfiguracion::instancia();
        for (int32_t r = 0; r < grupos; ++r) {
            if (!gridFiltro_->GetChecked(0, r))
                continue;
            const auto m = std::dynamic_pointer_cast<TMagnitud>(gridFiltro_->getObjeto(r)->getObjeto(0));
            if (!m)
                continue;
            if (m->getId() == kGrupoEstados) {
                for (const TObjectPtr& o : elementosMD(estadosMD(listaMedidas_, clasica)))
                    candidatos.push_back(o);
            } else if (m->getId() == kGrupoSinMagnitud) {
                for (const TObjectPtr& o : elementosMD(otrasMD(listaMedidas_, clasica)))
                    candidatos.push_back(o);
            } else if (h) {
                // A measurement belongs to the magnitude when its unit is one of the magnitude's
                // units, compared by id on the classic road and by name on the runtime road. The
                // first matching unit ends the search. Without a configuration these groups add
                // nothing.
                const TListaPtr unidades = h->obtenerUnidadesMagnitud(m->getId());
                for (const TObjectPtr& o : elementosMD(listaMedidas_)) {
                    const TUnidadPtr u = unidadDeMD(o);
                    if (!u)
                        continue;
                    for (const TObjectPtr& uo : elementosMD(unidades)) {
                        const auto um = std::dynamic_pointer_cast<TOpcion>(uo);
                        if (um && (clasica ? um->getId() == u->getId() : um->getNombre() == u->getNombre())) {
                            candidatos.push_back(o);
                            break;
                        }
                    }
                }
            }
        }
    }
    // One row per measurement: a measurement of two checked groups (or of two units of one magnitude)
    // is listed, checked and sent once.
    std::set<int32_t> vistos;
    // insert().second is true the first time a key is seen, so the first occurrence stays and the
    // order is kept: the keys 7, 9, 7 become 7, 9.
    std::vector<TObjectPtr> unicos;
    for (const TObjectPtr& o : candidatos)
        if (vistos.insert(claveMD(o)).second)
            unicos.push_back(o);
    TListaPtr lista_ = listaMD(unicos);
    // The search works on what the groups have let through, so both conditions must hold for a row
    // to appear.
    if (!editBuscador_->text().isEmpty())
        lista_ = buscarMedidas(lista_, editBuscador_->text());
    reconstruirMedidas(lista_);
    enFiltro_ = false;
}

TListaPtr TFrame_MedidasDinamicas::buscarMedidas(const TListaPtr& l, const QString& textoBuscado) const
{
    const QString buscado = normalizarBusqueda(textoBuscado);
    std::vector<TObjectPtr> r;
    for (const TObjectPtr& o : elementosMD(l))
        if (normalizarBusqueda(nombreMD(o)).contains(buscado))
            r.push_back(o);
    return listaMD(r);
}

void TFrame_MedidasDinamicas::reconstruirMedidas(const TListaPtr& candidatos)
{
    std::vector<TObjectPtr> v = elementosMD(candidatos);
    ordenarMD(v);
    // The checks exist in the grid rows alone and have to be read before the rows are deleted.
    // Only rows on show are read: a checked measurement that a search hides comes back unchecked
    // when the search is cleared.
    listaSeleccionadasAux_ = medidasMarcadas();
    gridMedidas_->borrarObjetos();
    // The empty grid is hidden so that the label for no results, which lies behind it in the same
    // area, can be seen.
    gridMedidas_->setVisible(!v.empty());
    llenarMedidas(listaMD(v));
    gridMedidas_->updateObjetos();
    actualizarContadorMedidas();
}

void TFrame_MedidasDinamicas::llenarMedidas(const TListaPtr& candidatos)
{
    // Checks are matched by key and not by object, so a measurement keeps its check when the
    // candidates arrive in another list or order.
    std::set<int32_t> marcadas;
    for (const TObjectPtr& o : elementosMD(listaSeleccionadasAux_))
        marcadas.insert(claveMD(o));
    for (const TObjectPtr& o : elementosMD(candidatos)) {
        auto fila = std::make_shared<TAdvObjetoGrid>(claveMD(o), marcadas.count(claveMD(o)) > 0, true);
        fila->addValor(nombreMD(o));
        fila->setObjeto(o, 0);
        gridMedidas_->anadirObjeto(fila);
    }
}

void TFrame_MedidasDinamicas::actualizarContadorMedidas()
{
    // The second number counts the rows on show and not the whole list: 3 checked rows after a
    // search that leaves 12 give "3 / 12". Continue needs at least one checked row.
    const int32_t marcadas = gridMedidas_->countObjetos() ? gridMedidas_->checkedCount(0) : 0;
    labelContador_->setText(QStringLiteral("%1 / %2").arg(marcadas).arg(gridMedidas_->countObjetos()));
    if (TVentanaPrincipal* v = ventana())
        v->setComponenteHabilitado(QStringLiteral("RoundButton_Continue"), marcadas > 0);
}

// Changes the checks of the group rows and leaves the measurement list alone. The callers filter
// again themselves or wait for the available measurements.
void TFrame_MedidasDinamicas::marcarTodosGrupos(bool marcar)
{
    if (gridFiltro_->countObjetos())
        gridFiltro_->checkAll(marcar, 0);
    gridFiltro_->update();
}

void TFrame_MedidasDinamicas::actualizarCheckTodos()
{
    const int32_t grupos = gridFiltro_->countObjetos();
    const int32_t marcados = grupos ? gridFiltro_->checkedCount(0) : 0;
    // Follows the rows after a click: with 4 of 4 groups checked the box goes on, with 3 of 4 it
    // goes off. The flag is tested too, so the box is redrawn when its state changes. Without
    // groups neither branch applies.
    if (grupos && marcados == grupos && !selTodosLosGrupos_) {
        selTodosLosGrupos_ = true;
        ponerCaja(checkTodos_, true);
    } else if (marcados < grupos && selTodosLosGrupos_) {
        selTodosLosGrupos_ = false;
        ponerCaja(checkTodos_, false);
    }
}

void TFrame_MedidasDinamicas::marcarGruposMedidas(const TListaPtr& l)
{
    // Starts from no group checked, also for a null or empty list, and then checks the groups that
    // the measurements given bring with them.
    marcarTodosGrupos(false);
    if (!l || l->vacia())
        return;
    const bool clasica = esClasica(l);
    const TListaPtr mags = magnitudesMD(l, clasica);
    for (const TObjectPtr& mo : elementosMD(mags)) {
        const auto m = std::dynamic_pointer_cast<TMagnitud>(mo);
        for (int32_t r = 0; m && r < gridFiltro_->countObjetos(); ++r) {
            const auto g = std::dynamic_pointer_cast<TMagnitud>(gridFiltro_->getObjeto(r)->getObjeto(0));
            if (g && g->getId() == m->getId()) {
                gridFiltro_->SetChecked(0, r, true);
                break;
            }
        }
    }
    // The two made-up groups don't come from magnitudesMD, so the loop above can't reach them and
    // they are matched here by their ids.
    for (int32_t r = 0; r < gridFiltro_->countObjetos(); ++r) {
        const auto g = std::dynamic_pointer_cast<TMagnitud>(gridFiltro_->getObjeto(r)->getObjeto(0));
        if (g && g->getId() == kGrupoEstados && !estadosMD(l, clasica)->vacia())
            gridFiltro_->SetChecked(0, r, true);
        if (g && g->getId() == kGrupoSinMagnitud && !otrasMD(listaMedidas_, clasica)->vacia())
            gridFiltro_->SetChecked(0, r, true);
    }
}

// --- Event handlers.

void TFrame_MedidasDinamicas::Edit_BuscadorChange()
{
    filtrarMedidas();
    gridMedidas_->setVisible(gridMedidas_->countObjetos() > 0);
}

void TFrame_MedidasDinamicas::RoundButton_CheckTodosClick()
{
    // Switching off leaves no group checked and therefore an empty list. Switching on also clears
    // the box for the available measurements, since the two boxes exclude each other.
    if (selTodosLosGrupos_) {
        selTodosLosGrupos_ = false;
        ponerCaja(checkTodos_, false);
        marcarTodosGrupos(false);
    } else {
        selTodosLosGrupos_ = true;
        ponerCaja(checkTodos_, true);
        marcarTodosGrupos(true);
        selTodasDisponibles_ = false;
        ponerCaja(checkDisponibles_, false);
    }
    filtrarMedidas();
}

void TFrame_MedidasDinamicas::RoundButton_CheckTodasDisponiblesClick()
{
    if (selTodasDisponibles_) {
        // Switching off returns to all groups and the full list, because the list on show may lack
        // the measurements that were found unavailable.
        selTodasDisponibles_ = false;
        ponerCaja(checkDisponibles_, false);
        selTodosLosGrupos_ = true;
        ponerCaja(checkTodos_, true);
        marcarTodosGrupos(true);
        filtrarMedidas();
    } else {
        // No filtering here: the groups are unchecked, but the rows stay, since
        // seleccionarTodasDisponibles takes them as its base. gestionarMedidasDisponibles rebuilds
        // them.
        selTodasDisponibles_ = true;
        ponerCaja(checkDisponibles_, true);
        selTodosLosGrupos_ = false;
        ponerCaja(checkTodos_, false);
        marcarTodosGrupos(false);
        seleccionarTodasDisponibles();
    }
}

void TFrame_MedidasDinamicas::AdvListGrid_FiltroClickCheck()
{
    actualizarCheckTodos();
    filtrarMedidas();
}

void TFrame_MedidasDinamicas::AdvListGrid_FiltroMouseUp(int32_t X, int32_t Y)
{
    const TGridCoord c = gridFiltro_->MouseCoord(X, Y);
    // A click on the name acts like one on the tick. Column 0 is left out because its clicks
    // arrive through OnClickCheck, and toggling here as well would undo them. Rows count from 0 in
    // this grid.
    if (c.X == 1 && c.Y >= 0 && c.Y < gridFiltro_->countObjetos()) {
        gridFiltro_->SetChecked(0, c.Y, !gridFiltro_->GetChecked(0, c.Y));
        gridFiltro_->update();
        actualizarCheckTodos();
        filtrarMedidas();
    }
    // Any release of the mouse over the group grid ends the choice of available measurements, even
    // when it hits no row.
    if (selTodasDisponibles_) {
        selTodasDisponibles_ = false;
        ponerCaja(checkDisponibles_, false);
    }
}

void TFrame_MedidasDinamicas::AdvListGrid_MedidasMouseUp(int32_t X, int32_t Y)
{
    const TGridCoord c = gridMedidas_->MouseCoord(X, Y);
    // Rows start at 1 here, so a click on the header toggles nothing. The counter is refreshed in
    // any case.
    if (c.X == 1 && c.Y >= 1 && c.Y <= gridMedidas_->countObjetos()) {
        gridMedidas_->SetChecked(0, c.Y, !gridMedidas_->GetChecked(0, c.Y));
        gridMedidas_->update();
    }
    actualizarContadorMedidas();
}

void TFrame_MedidasDinamicas::AdvListGrid_MedidasClickCheck() { actualizarContadorMedidas(); }

void TFrame_MedidasDinamicas::AdvTabSheet_MedidasClick()
{
    // isHidden() gives the panel's own state, while isVisible() would also be false when the frame
    // isn't on screen. The new layout hands the freed width to the measurements or takes it back.
    const bool ver = panelGrupos_->isHidden();
    splitter_->setVisible(ver);
    panelGrupos_->setVisible(ver);
    FrameResize();
}

void TFrame_MedidasDinamicas::RoundButton_BusquedaMedidasClick()
{
    panelMensaje_->setVisible(true);
    panelMensaje_->raise();
    FrameResize();
}

void TFrame_MedidasDinamicas::RoundButton_CancelarClick() { panelMensaje_->setVisible(false); }

void TFrame_MedidasDinamicas::RoundButton_AceptarClick()
{
    if (IFormularioPrincipalPtr f = formularioPrincipal()) {
        f->reseteoFinalAccion();
        f->mostrarEspera(diagnosis::mensaje(QStringLiteral("Mensaje_BusquedaMedidas")), true);
    }
    // The wait runs as a timer continuation on the clock service, bounded: no nested event loop.
    inicioDeteccion_ = Clock::current()->ms();
    timerDeteccion_.start();
}

void TFrame_MedidasDinamicas::pasoEsperaDeteccion()
{
    // The answer is looked at before the time limit, so a detection that ends exactly at the last
    // tick still counts.
    if (deteccion_() != 0) {
        terminarEsperaDeteccion(true);
        return;
    }
    if (Clock::current()->ms() - inicioDeteccion_ >= kLimiteDeteccionMs)
        terminarEsperaDeteccion(false);
}

void TFrame_MedidasDinamicas::terminarEsperaDeteccion(bool detectada)
{
    // Stopped first, so that no further tick can end the same wait twice. The wait window opened
    // by RoundButton_AceptarClick is then closed on both outcomes.
    timerDeteccion_.stop();
    IFormularioPrincipalPtr f = formularioPrincipal();
    if (f)
        f->cerrarEspera();
    if (!detectada) {
        // The bound passed: the list as it stands, with the message that no detection answered.
        cargarFrameDATA_COM(listaMedidas_);
        // Written after the load, because prepararCarga hides the message box and the load may
        // have put another text into it.
        richEdit_->setPlainText(diagnosis::mensaje(QStringLiteral("Mensaje_NoDeteccionMedidas")));
        richEdit_->setVisible(true);
        richEdit_->raise();
        return;
    }
    if (f)
        f->mostrarEspera(diagnosis::mensaje(QStringLiteral("Mensaje_Espera")), true);
    TFDiagDATA_COM* diag = TFDiagDATA_COM::instancia();
    TFComunicacionPtr com = fComunicacion();
    TAccionPtr accion = com ? com->getAccion() : nullptr;
    TVentanaPrincipal* v = ventana();
    // Asks the engine to run the current action's measurements again, with the window's callbacks
    // to receive what comes. If the engine, the action or the window is absent, the wait window
    // just opens and closes.
    if (diag && accion && v)
        diag->realizarMedidasDinamicas(accion->getId(), TCallbacksVentana::de(*v));
    if (f)
        f->cerrarEspera();
}

void TFrame_MedidasDinamicas::seleccionarTodasDisponibles()
{
    if (IFormularioPrincipalPtr f = formularioPrincipal())
        f->mostrarEspera(diagnosis::mensaje(QStringLiteral("Mensaje_Espera")), true);
    // Takes the rows on show, and the full list when there are none. Of these the states alone are
    // asked for.
    TListaPtr base = gridMedidas_->countObjetos() ? medidasFilas() : listaMedidas_;
    const TListaPtr soloEstados = estadosMD(base, esClasica(base));
    auto* cv = ventana() ? ventana()->frameComo<IFrame_ConsultarValoresMedidas>(fConsultarValores) : nullptr;
    // Once the request is sent the wait window stays open, and gestionarMedidasDisponibles closes
    // it. When no request can be made, it is closed at once.
    if (TFDiagDATA_COM::instancia() && !esClasica(listaMedidas_))
        TFDiagDATA_COM::obtenerMedidasDisponiblesRP1210(soloEstados, cv ? cv->icv() : nullptr);
    else if (IFormularioPrincipalPtr f = formularioPrincipal())
        f->cerrarEspera();
}

void TFrame_MedidasDinamicas::gestionarMedidasDisponibles(const TListaPtr& listaMed)
{
    std::vector<TObjectPtr> disponibles;
    for (const TObjectPtr& o : elementosMD(listaMedidas_)) {
        const auto m = std::dynamic_pointer_cast<TMedidaDataCom>(o);
        // A measurement counts as available unless the answer says otherwise. If the answer has id
        // 5 with "---" and id 8 with a value, 5 is dropped and 8 stays, and so does id 9 that
        // isn't in the answer at all.
        bool disponible = true;
        for (const TObjectPtr& lo : elementosMD(listaMed)) {
            const auto l = std::dynamic_pointer_cast<TMedidaDataCom>(lo);
            if (m && l && l->getId() == m->getId()) {
                disponible = l->getValor() != QLatin1String("---") && l->getValor() != QLatin1String("N/A");
                break;
            }
        }
        if (disponible)
            disponibles.push_back(o);
    }
    if (TFDiagDATA_COM::instancia())
        TFDiagDATA_COM::enviarValidMedidasAutomaticas();
    ordenarMD(disponibles);
    const TListaPtr l = listaMD(disponibles);
    // The groups are checked to match the remaining measurements, but the rows are rebuilt
    // directly. Going through filtrarMedidas would bring back the unavailable measurements of
    // every checked group.
    marcarGruposMedidas(l);
    reconstruirMedidas(l);
    if (IFormularioPrincipalPtr f = formularioPrincipal())
        f->cerrarEspera();
}

// --- Continue, Back and pages.

void TFrame_MedidasDinamicas::siguiente()
{
    if (TConfiguracion* h = TConfiguracion::instancia())
        h->setInstrumentosVirtuales(false);
    // The page size. getTotalPag, siguientesMedidas and anterioresMedidas all count with it.
    maxMedidas_ = 6;
    TVentanaPrincipal* v = ventana();
    if (v)
        if (auto* b = qobject_cast<TImageButton*>(v->componente(QStringLiteral("RoundButton_InstrumentosVirtuales")))) {
            b->setBackground(diagnosis::imagen(QStringLiteral("BTNInst")));
            b->setBackgroundDown(diagnosis::imagen(QStringLiteral("BTNInstDown")));
            b->setBackgroundDisabled(diagnosis::imagen(QStringLiteral("BTNInstDis")));
        }
    medidasSeleccionadas_->vaciar();
    const TListaPtr marcadas = medidasMarcadas();
    // Paging starts when the checked measurements don't fit on one page: 6 stay on a single page,
    // 7 switch the automatic mode on.
    modoAutomatico_ = marcadas->numElementos() > maxMedidas_;
    posicion_ = 0;
    auto pagina = std::make_shared<TLista>();
    // All the checked measurements are kept for paging, and the first six also form the page sent
    // now.
    for (int32_t i = 0; i < marcadas->numElementos(); ++i) {
        medidasSeleccionadas_->setElemento(marcadas->getElemento(i));
        if (i < maxMedidas_)
            pagina->setElemento(marcadas->getElemento(i));
    }
    // With nothing checked there is no element to tell the road, so clasicaActual decides. The
    // classic road ends here, without the page controls and the log entry below.
    if (esClasica(marcadas) || (marcadas->vacia() && clasicaActual())) {
        if (comunicacion::TFComunicacionPtr com = comunicacion::fComunicacionClasica())
            com->mostrarSeleccionMedidas(pagina, 1);
        return;
    }
    auto* cv = v ? v->frameComo<IFrame_ConsultarValoresMedidas>(fConsultarValores) : nullptr;
    if (cv)
        cv->setPosicionCursorMedidas(0);
    if (modoAutomatico_ && v) {
        for (const char* c : {"Label_NumPaginas", "Shape7", "Edit_PagActual"})
            v->setComponenteVisible(QLatin1String(c), true);
        if (auto* e = qobject_cast<QLineEdit*>(v->componente(QStringLiteral("Edit_PagActual"))))
            e->setText(QStringLiteral("1"));
        // The total relies on medidasSeleccionadas_ and maxMedidas_ being set above: 8 checked
        // measurements give "/2".
        if (auto* l = qobject_cast<QLabel*>(v->componente(QStringLiteral("Label_NumPaginas"))))
            l->setText(QStringLiteral("/") + QString::number(getTotalPag()));
        if (cv)
            cv->habilitarBotonesAutomaticos_DATA_COM();
    }
    // The log line holds the keys and not the names, for example " 2 MEDIDAS SELECCIONADAS: 14,
    // 27, ", with the separator after the last key too.
    QByteArray registro = " " + QByteArray::number(pagina->numElementos()) + " MEDIDAS SELECCIONADAS: ";
    for (const TObjectPtr& o : elementosMD(pagina))
        registro += QByteArray::number(claveMD(o)) + ", ";
    if (TGestionLogPtr log = gestionLog())
        log->escribirMedida(registro);
    if (TFDiagDATA_COM* diag = TFDiagDATA_COM::instancia())
        diag->mostrarMedidasSeleccionadas(pagina, cv ? cv->icv() : nullptr);
}

void TFrame_MedidasDinamicas::anterior()
{
    IFormularioPrincipalPtr f = formularioPrincipal();
    // On the runtime road with a diagnosis function selected, Back is passed to the frame for the
    // action type; without one the action is reset. On the classic road the window's
    // reseteaMedidasViejos flag chooses between cancelling the communication and the same reset.
    if (!clasicaActual()) {
        const TSeleccion sel = TVentanaPrincipal::seleccionActual();
        TVentanaPrincipal* v = ventana();
        TFrameBase* tipoAccion = v ? v->frameDe(fTipoAccion) : nullptr;
        if (sel.funcDiagnosisSel && tipoAccion)
            tipoAccion->anterior();
        else if (f)
            f->reseteoFinalAccion();
    } else {
        TVentanaPrincipal* v = ventana();
        if (v && v->reseteaMedidasViejos) {
            if (comunicacion::TFComunicacionPtr com = comunicacion::fComunicacionClasica())
                com->cancelar();
        } else if (f) {
            f->reseteoFinalAccion();
        }
    }
    medidasSeleccionadas_->vaciar();
}

int32_t TFrame_MedidasDinamicas::getTotalPag() const
{
    // Guards the division below.
    if (maxMedidas_ <= 0)
        return 0;
    const int32_t n = medidasSeleccionadas_->numElementos();
    // Rounds up to whole pages: 12 measurements in pages of 6 give 2, 13 give 3, and none give 0.
    return n / maxMedidas_ + (n % maxMedidas_ ? 1 : 0);
}

// Pages count from 1: position 0 is page 1 and position 12 is page 3. The 6 repeats the page size
// set in siguiente, so the two have to change together.
int32_t TFrame_MedidasDinamicas::getPagina() const { return posicion_ / 6 + 1; }

int32_t TFrame_MedidasDinamicas::enviarPagina(const TListaPtr& pagina)
{
    // -2 stands for nothing sent, either because the page is empty or because there is no classic
    // communication. Otherwise the result is that of the communication side.
    if (pagina->vacia())
        return -2;
    comunicacion::TFComunicacionPtr com = comunicacion::fComunicacionClasica();
    return com ? com->mostrarDistintaSeleccionMedidas(pagina) : -2;
}

int32_t TFrame_MedidasDinamicas::siguientesMedidas(int32_t pagSeleccionada)
{
    // 0 means the next page, any other number a page counted from 1: page 3 starts at (3 - 1) * 6
    // = 12. The last page may be shorter than six.
    posicion_ = pagSeleccionada == 0 ? posicion_ + maxMedidas_ : (pagSeleccionada - 1) * maxMedidas_;
    auto pagina = std::make_shared<TLista>();
    for (int32_t i = std::max(0, posicion_); i < medidasSeleccionadas_->numElementos() && pagina->numElementos() < maxMedidas_; ++i)
        pagina->setElemento(medidasSeleccionadas_->getElemento(i));
    return enviarPagina(pagina);
}

int32_t TFrame_MedidasDinamicas::anterioresMedidas()
{
    auto pagina = std::make_shared<TLista>();
    // Walks back from the element before the current page and inserts each one at the front, which
    // keeps the original order. From position 12 it visits 11 down to 6, the page reads 6 to 11,
    // and the position becomes 6.
    for (int32_t i = posicion_ - 1; i >= 0 && pagina->numElementos() < maxMedidas_; --i)
        if (i < medidasSeleccionadas_->numElementos())
            pagina->insertElemento(0, medidasSeleccionadas_->getElemento(i));
    posicion_ -= maxMedidas_;
    return enviarPagina(pagina);
}

// --- Layout.

void TFrame_MedidasDinamicas::Panel_GruposMedidasResize()
{
    // The full text becomes the hint when the label had to be cut, which is recognised by the
    // "..." in the shortened text.
    auto fijar = [](QLabel* l, const QString& t) {
        const QString corto = TUtilsTexto::recortarTextoAncho(l->font(), l->width(), t);
        l->setText(corto);
        l->setToolTip(corto.contains(QLatin1String("...")) ? t : QString());
    };
    fijar(labelCheckTodos_, diagnosis::mensaje(QStringLiteral("Mensaje_Todos")));
    fijar(labelCheckDisponibles_, diagnosis::mensaje(QStringLiteral("Mensaje_TodasDisponibles")));
}

void TFrame_MedidasDinamicas::FrameResize()
{
    const int32_t W = width(), H = height();
    // Sizes are held at 0 or more throughout, so a very small frame gives no negative widths or
    // heights.
    headerMedidas_->setGeometry(5, 5, std::max(0, W - 10), std::max(0, H - 10));
    const int32_t hw = headerMedidas_->width(), hh = headerMedidas_->height();
    const int32_t top = 30;
    labelContador_->setGeometry(std::max(0, hw - 180), 4, 170, 22);
    botonBusqueda_->setGeometry(std::max(0, hw - 260), 3, 75, 23);
    // x moves to the right as the pieces are placed. The tab ends the first step at 27; with the
    // groups on show 201 for their panel and 4 for the splitter follow, so the measurements start
    // at 232 instead of 27.
    int32_t x = 1;
    tabMedidas_->setGeometry(x, top, 25, 100);
    x += 26;
    if (!panelGrupos_->isHidden()) {
        panelGrupos_->setGeometry(x, top, 201, std::max(0, hh - top - 1));
        headerGrupos_->setGeometry(0, 0, 201, panelGrupos_->height());
        configGrupos_->setGeometry(4, 4, 193, configGrupos_->height());
        // The group grid begins below the box panel, whatever height the load gave it: at 34 for a
        // height of 26 and at 62 for 54.
        gridFiltro_->setGeometry(4, configGrupos_->height() + 8, 193,
                                 std::max(0, panelGrupos_->height() - configGrupos_->height() - 12));
        x += 201;
        splitter_->setGeometry(x, top, 4, panelGrupos_->height());
        x += 4;
        Panel_GruposMedidasResize();
    }
    panelContMedidas_->setGeometry(x, top, std::max(0, hw - x - 1), std::max(0, hh - top - 1));
    const int32_t cw = panelContMedidas_->width(), ch = panelContMedidas_->height();
    panelBuscador_->setGeometry(4, 4, std::max(0, cw - 8), 34);
    editBuscador_->setGeometry(6, 4, std::max(0, panelBuscador_->width() - 12), 26);
    if (auto* s = panelBuscador_->findChild<QFrame*>(QStringLiteral("Shape1")))
        s->setGeometry(2, 2, std::max(0, panelBuscador_->width() - 4), 30);
    gridMedidas_->setGeometry(4, 42, std::max(0, cw - 8), std::max(0, ch - 46));
    labelNoResultados_->setGeometry(0, 42, cw, std::max(0, ch - 42));
    richEdit_->setGeometry(x, top, std::max(0, hw - x - 1), std::max(0, hh - top - 1));
    // Centred on the frame, so it keeps the middle whether the groups are on show or not.
    panelMensaje_->move((W - panelMensaje_->width()) / 2, (H - panelMensaje_->height()) / 2);
}

// Can be called more than once: a class name already registered is left as it is.
void registrarFrame_MedidasDinamicas()
{
    if (!TRegistroFrames::registrada(QLatin1String(TFrame_MedidasDinamicas::kClase)))
        TRegistroFrames::registrar(QLatin1String(TFrame_MedidasDinamicas::kClase),
                                   [](QWidget* owner) -> TFrameBase* { return new TFrame_MedidasDinamicas(owner); });
}

namespace {
// Runs during static initialisation, so the registry knows the frame without an explicit call.
const bool kRegistradoMedidasDinamicas = [] {
    registrarFrame_MedidasDinamicas();
    return true;
}();
} // namespace

} // namespace korvex
