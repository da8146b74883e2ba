/*
 * Two lists fill in a cascade: loading puts the families in the left list and handles its first
 * row as clicked, which fills the right list with that family's models and handles its first row
 * as clicked too. So when there is data, a load ends with a model chosen and Continue enabled. The
 * click handlers keep the ids and the engine list that siguiente later uses to open the model in
 * the host form. While the lists are filled, the widest names are measured into widthMax_ and
 * anchoModelosMax_, and ajustarAnchoPaneles turns these into the splitter's position and limits;
 * colocar then fits headers and lists to the panes.
 */
#include "screens/selection/model/Frame_SeleccionModelo.h"

#include "mainwindow/form/RegistroFrames.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "techinfo/GestionInformacionTecnica.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "controls/panels/HeaderPanel.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/FamiliaModelo.h"
#include "foundation/types/Modelo.h"
#include "foundation/widgets/UtilsTexto.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "host/adapter/AdaptadorActiveX.h"
#include "platform/widgets/RxSplitter.h"

#include <QApplication>
#include <QResizeEvent>
#include <QStyle>

#include <QFontMetrics>

#include <algorithm>
#include <array>

namespace korvex {

namespace {

constexpr int kAnchoModelos = 782;
constexpr int kAltoModelos = 422;
constexpr int kSplitterModelos = 10;
constexpr int kCabeceraModelos = 27;

// Gives an empty text when there is no configuration object, so a screen built without one just
// has blank captions.
QString mensajeModelos(const QString& clave)
{
    TConfiguracion* h = TConfiguracion::instancia();
    return h ? h->obtenerMensaje(clave) : QString();
}

// Both lists have a single column, so each row added later carries exactly one value. The row
// height passed here is also the one multiplied by the row count to tell whether the family list
// overflows; the two must stay the same.
TListGridSimple* nuevaGridModelos(QWidget* padre, const char* nombre)
{
    TListGridSimple* g = crearListaPlantilla(padre, QLatin1String(nombre), TFrame_SeleccionModelo::kAltoFila);
    g->anadirColumna(std::make_shared<TColumna>(QString(), acIzquierda, tcAjustada, 5, 0));
    return g;
}

// The width of a text in a font as the sum of its characters' advances (no shaping), each character's
// advance measured once: the widest of thousands of model names is found without shaping each name.
class TAnchoCaracteres {
public:
    // The metrics belong to one font, and so do the cached advances: a list with another font
    // needs its own instance.
    explicit TAnchoCaracteres(const QFont& f) : fm_(f) {}
    int ancho(const QString& texto)
    {
        int r = 0;
        for (const QChar c : texto) {
            const char16_t u = c.unicode();
            // Only code units below 256 go through the cache; others are measured each time they
            // occur.
            if (u < 256) {
                if (ascii_[u] < 0)
                    ascii_[u] = fm_.horizontalAdvance(c);
                r += ascii_[u];
            } else {
                r += fm_.horizontalAdvance(c);
            }
        }
        return r;
    }

private:
    QFontMetrics fm_;
    // -1 marks a character not measured yet; 0 would not do, because it is a possible advance.
    std::array<int, 256> ascii_ = filled();
    static std::array<int, 256> filled()
    {
        std::array<int, 256> a{};
        a.fill(-1);
        return a;
    }
};

// Gives the object behind the selected row, or null when the index is outside the data rows, the
// row is empty or its object is not a T. The index counts the fixed rows: with 1 fixed row and 3
// objects, 1 to 3 are accepted, while 0 and 4 give null.
template <class T>
std::shared_ptr<T> filaActualModelos(TListGridSimple* g)
{
    const int32_t i = g->ItemIndex();
    if (i < g->FixedRows() || i >= g->FixedRows() + g->countObjetos())
        return nullptr;
    const TObjetoGridSimplePtr fila = g->getObjeto(i);
    return fila ? std::dynamic_pointer_cast<T>(fila->getObjeto()) : nullptr;
}

} // namespace

TFrame_SeleccionModelo::TFrame_SeleccionModelo(QWidget* owner) : TFrameBase(QLatin1String(kClase), owner)
{
    // Qt holds back the resize event of a widget that is not shown yet, so resizeEvent does not
    // run here before the children exist. The first layout is the call of colocar at the end,
    // which needs all of them.
    resize(kAnchoModelos, kAltoModelos);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    TConfiguracion* h = TConfiguracion::instancia();
    const TInforAplicacion info = h ? h->obtenerInforAplicacion() : TInforAplicacion();

    panelSup_ = new QWidget(this);
    panelSup_->setObjectName(QStringLiteral("Panel_Sup"));
    panelInf_ = new QWidget(this);
    panelInf_->setObjectName(QStringLiteral("Panel_Inf"));
    contenedor_ = new QWidget(this);
    contenedor_->setObjectName(QStringLiteral("Panel_Contenedor"));
    splitter_ = new platform::TRxSplitter(contenedor_);
    splitter_->setObjectName(QStringLiteral("RxSplitter1"));
    splitter_->setHandleWidth(kSplitterModelos);

    panelFamilia_ = new QWidget(splitter_);
    panelFamilia_->setObjectName(QStringLiteral("Panel_Familia"));
    cabeceraFamilia_ = new THeaderPanel(panelFamilia_);
    cabeceraFamilia_->setObjectName(QStringLiteral("NxHeaderPanel_Familia"));
    cabeceraFamilia_->setCaption(mensajeModelos(QStringLiteral("Mensaje_FamiliaModelo")));
    gridFamilias_ = nuevaGridModelos(panelFamilia_, "ListGridSimple_Familia");
    gridFamilias_->OnClick = [this](TDiagnosisCustomGrid*) { ListGridSimple_FamiliaClick(); };

    panelModelo_ = new QWidget(splitter_);
    panelModelo_->setObjectName(QStringLiteral("Panel_Modelo"));
    cabeceraModelo_ = new THeaderPanel(panelModelo_);
    cabeceraModelo_->setObjectName(QStringLiteral("NxHeaderPanel_Modelo"));
    cabeceraModelo_->setCaption(mensajeModelos(QStringLiteral("Mensaje_SeleccionaModelo")));
    gridModelos_ = nuevaGridModelos(panelModelo_, "ListGridSimple_Modelo");
    gridModelos_->OnClick = [this](TDiagnosisCustomGrid*) { ListGridSimple_ModeloClick(); };
    // A double-click on a model presses Continue when Continue may be pressed.
    gridModelos_->OnDblClick = [this](TDiagnosisCustomGrid*) {
        TVentanaPrincipal* v = ventana();
        if (v && v->componenteHabilitado(QStringLiteral("RoundButton_Continue")))
            v->RoundButton_ContinueClick();
    };
    // The order matters: the family pane is added first, so it is the one on the left whose width
    // setAnchoPrimero sets.
    splitter_->addWidget(panelFamilia_);
    splitter_->addWidget(panelModelo_);
    splitter_->setImagen(h ? h->obtenerBitmap(QStringLiteral("Splitter")) : QImage());

    for (THeaderPanel* c : {cabeceraFamilia_, cabeceraModelo_})
        c->setHeaderFontColor(info.ColorFuente);
    colocar();
}

// Climbs the parent chain to the nearest host form and asks for its main window; null when the
// frame does not sit inside such a form.
TVentanaPrincipal* TFrame_SeleccionModelo::ventana() const
{
    for (QObject* o = parent(); o; o = o->parent())
        if (auto* f = dynamic_cast<TAXKorvex_Truck*>(o))
            return TVentanaPrincipal::de(f);
    return nullptr;
}

// Does nothing without a main window, so the handlers can call it without checking first.
void TFrame_SeleccionModelo::habilitar(const char* boton, bool estado) const
{
    if (TVentanaPrincipal* v = ventana())
        v->setComponenteHabilitado(QLatin1String(boton), estado);
}

int32_t TFrame_SeleccionModelo::cargarFrame()
{
    try {
        habilitar("RoundButton_Back", false);
        // Continue goes off before the lists are emptied and comes back only through
        // ListGridSimple_ModeloClick. A load that finds no model therefore leaves it off.
        habilitar("RoundButton_Continue", false);
        gridFamilias_->borrarObjetos();
        gridModelos_->borrarObjetos();
        cargarFamiliasModelo();
        return 1;
    } catch (...) {
        // The exception ends here and the lists stay as far as they were filled; the return value
        // is all that tells the caller.
        return -1;
    }
}

void TFrame_SeleccionModelo::cargarFamiliasModelo()
{
    // Both are reset together: ajustarAnchoPaneles takes the scroll bar's width off widthMax_ when
    // the flag is set and the list fits, so a flag left from an earlier load would make the new
    // width too small.
    widthMax_ = 0;
    conScroll_ = false;
    TGestionSeleccion* s = gestionSeleccion();
    const TListaPtr familias = s ? s->obtenerFamiliaModelos() : std::make_shared<TLista>();
    const QFont f = gridFamilias_->font();
    for (int32_t i = 0; familias && i < familias->numElementos(); ++i) {
        const auto familia = familias->getElemento<TFamiliaModelo>(i);
        if (!familia)
            continue;
        // Elements that come back null are skipped, so a row's number may differ from its index in
        // the list. Each row therefore carries its family object, which filaActualModelos reads
        // back.
        auto fila = std::make_shared<TObjetoGridSimple>(familia->getId(), familia->getNombre());
        fila->addValor(familia->getNombre());
        fila->setObjeto(familia);
        gridFamilias_->anadirObjeto(fila);
        widthMax_ = std::max(widthMax_, TUtilsTexto::anchoTexto(f, familia->getNombre()));
    }
    gridFamilias_->updateObjetos();
    if (gridFamilias_->countObjetos() > 0) {
        // The click handler is called by hand after the first row is selected, so that its models
        // are listed without waiting for the user.
        gridFamilias_->setItemIndex(0);
        ListGridSimple_FamiliaClick();
    }
    widthMax_ += 12;
    if (kAltoFila * gridFamilias_->countObjetos() > gridFamilias_->height()) {
        widthMax_ += QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        conScroll_ = true;
    }
    ajustarAnchoPaneles();
}

// Replaces the models shown by those of the selected family. The row is checked before anything is
// cleared, so a click that hits no family leaves the present models in place.
void TFrame_SeleccionModelo::ListGridSimple_FamiliaClick()
{
    const auto familia = filaActualModelos<TFamiliaModelo>(gridFamilias_);
    if (!familia)
        return;
    gridModelos_->borrarObjetos();
    TGestionSeleccion* s = gestionSeleccion();
    // The selection drops its former model before the new family is listed. From here on this
    // screen keeps the chosen model only as an id, until siguiente hands it to the host adapter.
    if (s)
        s->seleccionarModelo(TModeloPtr());
    idFamiliaSeleccionada_ = familia->getId();
    const TListaPtr modelos = s ? s->obtenerModelos(idFamiliaSeleccionada_) : nullptr;
    TAnchoCaracteres medida(gridModelos_->font());
    // Starts from 0 for each family, or the wide names of the previous one would go on shrinking
    // the family pane.
    anchoModelosMax_ = 0;
    for (int32_t i = 0; modelos && i < modelos->numElementos(); ++i) {
        const auto modelo = modelos->getElemento<TModelo>(i);
        if (!modelo)
            continue;
        const QString nombre = modelo->getNombreCompleto();
        anchoModelosMax_ = std::max(anchoModelosMax_, medida.ancho(nombre));
        auto fila = std::make_shared<TObjetoGridSimple>(modelo->getId(), nombre);
        fila->addValor(nombre);
        fila->setObjeto(modelo);
        gridModelos_->anadirObjeto(fila);
    }
    gridModelos_->updateObjetos();
    if (gridModelos_->countObjetos() > 0) {
        gridModelos_->setItemIndex(0);
        ListGridSimple_ModeloClick();
    }
    // Comes after the filling because it reads the number of models and their widest name.
    ajustarAnchoPaneles();
}

// Keeps the model's id and looks up its engines at once, so that siguiente can decide without
// another query. Continue is enabled even when the engine list is empty; the list only changes how
// the model is opened.
void TFrame_SeleccionModelo::ListGridSimple_ModeloClick()
{
    const auto modelo = filaActualModelos<TModelo>(gridModelos_);
    if (!modelo)
        return;
    idModeloSeleccionado_ = modelo->getId();
    const TGestionInformacionTecnicaPtr info = gestionInformacionTecnica();
    listaMotorizaciones_ = info ? info->obtenerMotorizacionesConDatoTecnico(idModeloSeleccionado_)
                                : std::make_shared<TLista>();
    habilitar("RoundButton_Continue", true);
}

void TFrame_SeleccionModelo::siguiente()
{
    habilitar("RoundButton_Back", true);
    if (TAdaptadorActiveX* a = adaptadorActiveXHost())
        a->seleccionarVehiculo(idModeloSeleccionado_);
    // At least one engine with technical data opens the model with -3; an empty or null list opens
    // it with 0. The adapter has been given the model before this.
    const bool conDatos = listaMotorizaciones_ && listaMotorizaciones_->numElementos() > 0;
    for (QObject* o = parent(); o; o = o->parent())
        if (auto* f = dynamic_cast<TAXKorvex_Truck*>(o)) {
            f->abrirKorvex(idModeloSeleccionado_, conDatos ? -3 : 0, false);
            return;
        }
}

// Recomputes the limits and position of the splitter from the measured names, the family caption
// and the present size. It reads sizes that colocar has set, and calls colocar again because
// moving the splitter changes the panes.
void TFrame_SeleccionModelo::ajustarAnchoPaneles()
{
    const int scroll = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // At the initial height of 422 the family list is 383 high: 14 rows of 27 take 378 and fit, 15
    // take 405 and overflow. The flag lets the scroll bar's width be added or taken off only when
    // this state changes, not on each resize.
    const bool desborda = kAltoFila * gridFamilias_->countObjetos() > gridFamilias_->height();
    if (desborda && !conScroll_) {
        widthMax_ += scroll;
        conScroll_ = true;
    } else if (!desborda && conScroll_) {
        widthMax_ -= scroll;
        conScroll_ = false;
    }
    // The family names may take at most about half the container: 782 wide gives 391 - 10 = 381.
    // In a container under 22 wide the result is not positive, and the cap is skipped rather than
    // forcing a width of 0 or less.
    const int mitad = contenedor_->width() / 2 - 10;
    if (mitad > 0)
        widthMax_ = std::min(widthMax_, mitad);
    // The caption's width is applied after the cap, so the header text wins even where that takes
    // more than half.
    widthMax_ =
        std::max(widthMax_, TUtilsTexto::anchoTexto(cabeceraFamilia_->font(), cabeceraFamilia_->Caption()) + 10);
    // By default the panes share the space evenly: (782 - 10) / 2 = 386.
    int ancho = (contenedor_->width() - kSplitterModelos) / 2;
    // A model name wider than its column: the family pane shrinks to its widest name.
    if (gridModelos_->countObjetos() > 0 && anchoModelosMax_ > gridModelos_->ColWidths(0) - 10)
        ancho = widthMax_ + 5;
    // With widthMax_ at 200 and a container of 782, the family pane can be dragged between 205 and
    // 386. The inner maximum keeps the upper limit from falling below the lower one when the
    // caption needs more than half.
    splitter_->setLimites(widthMax_ + 5, std::max(widthMax_ + 5, mitad + 5));
    splitter_->setAnchoPrimero(ancho);
    colocar();
}

void TFrame_SeleccionModelo::resizeEvent(QResizeEvent* e)
{
    TFrameBase::resizeEvent(e);
    FrameResize();
}

// A new size lays the panes out again by their names, measured against the new column widths.
void TFrame_SeleccionModelo::FrameResize()
{
    // Has to come first: ajustarAnchoPaneles reads the container's width and the family list's
    // height, which are set here.
    colocar();
    ajustarAnchoPaneles();
}

// Sets all positions by hand from the frame's size, as no Qt layout is used. The container lies
// between two strips of 5 pixels, and the maxima keep sizes from going negative in a very small
// frame.
void TFrame_SeleccionModelo::colocar()
{
    panelSup_->setGeometry(0, 0, width(), 5);
    panelInf_->setGeometry(0, height() - 5, width(), 5);
    contenedor_->setGeometry(0, 5, width(), std::max(0, height() - 10));
    splitter_->setGeometry(0, 0, contenedor_->width(), contenedor_->height());
    const int alto = contenedor_->height();
    auto panel = [&](QWidget* p, THeaderPanel* c, TListGridSimple* g) {
        const int w = p->width();
        // The header is only its strip: the list below covers the rest of the pane.
        c->setGeometry(0, 0, std::max(0, w - 5), kCabeceraModelos + 1);
        // The list starts one pixel above the header's lower edge and, being made later, lies over
        // it. In a pane 386 wide the header takes 381 and the list 379 from x = 1, one pixel in on
        // each side.
        g->setGeometry(1, kCabeceraModelos, std::max(0, w - 7), std::max(0, alto - kCabeceraModelos - 2));
    };
    panel(panelFamilia_, cabeceraFamilia_, gridFamilias_);
    panel(panelModelo_, cabeceraModelo_, gridModelos_);
}

// The check makes repeated calls harmless: the factory is registered once, under the class name.
void registrarFrame_SeleccionModelo()
{
    if (!TRegistroFrames::registrada(QLatin1String(TFrame_SeleccionModelo::kClase)))
        TRegistroFrames::registrar(QLatin1String(TFrame_SeleccionModelo::kClase),
                                   [](QWidget* owner) -> TFrameBase* { return new TFrame_SeleccionModelo(owner); });
}

namespace {
// Runs during static initialisation, so the registry must already be usable while other static
// objects are still being built.
const bool kRegistradoSeleccionModelo = [] {
    registrarFrame_SeleccionModelo();
    return true;
}();
} // namespace

} // namespace korvex
