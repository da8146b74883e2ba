// The step tables of the live-values screen: rows and columns from the step's collections or from the
// engine, the column variant and panel sizes, the cells at every repetition, the option buttons and the
// service-overview text Store hands over while a table is shown.
#include "screens/diagnosis/consultarvalores/Frame_ConsultarValores.h"
#include "screens/diagnosis/consultarvalores/PasosConsultarValores.h"
#include "screens/diagnosis/consultarvalores/ServiceOverview.h"

#include "mainwindow/bar/Botonera.h"
#include "mainwindow/form/VentanaPrincipal.h"

#include "catalogue/selection/Seleccion.h"
#include "controls/buttons/Unit_ImageButton.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "controls/panels/HeaderPanel.h"
#include "engine/entities/Coleccion.h"
#include "engine/facade/Unit_FDiagDATA_COM.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/Sistema.h"
#include "foundation/widgets/UtilsTexto.h"

#include <QApplication>
#include <QStyle>

#include <algorithm>

namespace korvex {

using namespace consultarvalores;
using Unit_ImageButton::TImageButton;

namespace {

constexpr int32_t kAnchoColumna = 150;
constexpr int32_t kAnchoUnidad = 90;
constexpr int32_t kAnchoNombreMaximo = 400;
constexpr int32_t kAltoFilaTabla = 30;
constexpr int32_t kAltoBotonesTabla = 46;
constexpr int32_t kAltoValoresTabla = 110;
constexpr int32_t kSeparacionValoresTabla = 50;

// A missing list counts as empty, so the loops below never reach elementoDe with a null list,
// which it would dereference.
int32_t numero(const TListaPtr& l) { return l ? l->numElementos() : 0; }

TElementoColeccionPtr elementoDe(const TListaPtr& l, int32_t i)
{
    return std::dynamic_pointer_cast<TElementoColeccion>(l->getElemento(i));
}

TListaPtr elementosDe(const TColeccionPtr& c) { return c ? c->getElementosColeccion() : nullptr; }

int32_t extensionBarra() { return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent); }

// Captions from the runtime are plain text: "&" shows as itself.
QString textoBoton(const QString& t)
{
    QString r = t;
    return r.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// Kinds 23 and 26 carry the option buttons; 26 also takes its rows and columns from the engine, as
// 25 does.
bool conBotones(const TPasoPtr& paso) { return paso->getIdRepresentacion() == 23 || paso->getIdRepresentacion() == 26; }

} // namespace

// --- Dispatch.

void TFrame_ConsultarValores::mostrarTablaPaso(const TPasoPtr& paso, bool nuevo)
{
    TVentanaPrincipal* v = ventana();
    // Rows and columns are built only for a new step. A repetition just rewrites the cells, which
    // relies on elementosColeccionFilas_ and elementosColeccionColumnas_ still being those of the
    // same step.
    if (nuevo) {
        cargarTabla_DATA_COM(paso);
        const TSeleccion sel = TVentanaPrincipal::seleccionActual();
        const bool store = sel.SistemaSel && referenciaConStore(sel.SistemaSel->getReferencia());
        if (v) {
            v->setComponenteVisible(QStringLiteral("RoundButton_Store"), store);
            if (store)
                v->botonera().redimensionarBotonera(CONSULTARVALORES);
        }
    }
    // Needed for a new step too, since the build fills the grid with placeholders only.
    actualizarTabla_DATA_COM(paso);
    if (numero(paso->getMedidasPasoTabla()) > 0)
        mostrarValoresPaso(paso->getMedidasPasoTabla(), nullptr);
}

bool TFrame_ConsultarValores::mostrarStore() const
{
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    // Type 12 is what cargarTabla_DATA_COM sets, so Store is offered only while a table is the
    // current display.
    return tipoGrafico_ == 12 && sel.SistemaSel && referenciaConStore(sel.SistemaSel->getReferencia());
}

// --- Build.

void TFrame_ConsultarValores::cargarTabla_DATA_COM(const TPasoPtr& paso)
{
    filaSeleccionadaTabla_.clear();
    configurarTipoGrafico(12);
    scrollHeight_ = 0;
    scrollWidth_ = 0;
    resetearFrame();
    // The unit flag is cleared here and set again while the row elements are measured; the row
    // loop further down relies on that result.
    tieneUnidadTabla_ = false;
    headerTabla_->setCaption(QString());
    gridTabla_->borrarObjetos();
    gridTabla_->borrarColumnas();
    headerTabla_->setCaption(paso->getTituloTabla());
    if (conBotones(paso)) {
        configurarBotonesInteractivos_DATA_COM(paso);
        panelBotones_->setVisible(true);
    } else {
        panelBotones_->setVisible(false);
    }
    const int32_t tipo = paso->getIdRepresentacion();
    if (tipo == 25 || tipo == 26) {
        // New lists are made for the engine to fill; without an engine they stay empty and the
        // table has just its header and name column.
        elementosColeccionFilas_ = std::make_shared<TLista>();
        elementosColeccionColumnas_ = std::make_shared<TLista>();
        if (TFDiagDATA_COM::instancia())
            TFDiagDATA_COM::obtenerDatosTablasDinamicas(paso, elementosColeccionFilas_, elementosColeccionColumnas_);
    } else {
        elementosColeccionFilas_ = elementosDe(paso->getColeccionDependiente());
        elementosColeccionColumnas_ = elementosDe(paso->getColeccionIndependiente());
    }
    // Shown and laid out before its panels are placed: a hidden panel takes its width only when it shows,
    // and would then grow its anchored header a second time.
    if (panelTabla_->isHidden())
        panelTabla_->setVisible(true);
    forms::realinear(this);
    if (comprobarTipoColumnasTabla(elementosColeccionFilas_, elementosColeccionColumnas_) == 1)
        crearColumnasAjustadas(paso, elementosColeccionFilas_, elementosColeccionColumnas_);
    else
        crearColumnasTamanoFijo(paso, elementosColeccionFilas_, elementosColeccionColumnas_);
    // The name column stays put while the others scroll; a table without columns has only the name
    // column, which the grid cannot fix.
    gridTabla_->setFixedCols(gridTabla_->ColumnasCount() > 1 ? 1 : 0);
    // The header row is fixed before the rows come, so that each row takes its own grid row.
    gridTabla_->setFixedRows(1);
    const int32_t columnas = numero(elementosColeccionColumnas_);
    for (int32_t r = 0; r < numero(elementosColeccionFilas_); ++r) {
        const TElementoColeccionPtr e = elementoDe(elementosColeccionFilas_, r);
        auto fila = std::make_shared<TObjetoGridSimple>(r, e ? e->getNombre() : QString());
        // Each row holds the name, one value per column and, when some row has a unit, the unit
        // last. With 3 columns the values are at 1 to 3 and the unit at 4, the positions
        // actualizarTabla_DATA_COM works with.
        for (int32_t c = 0; c < columnas; ++c)
            fila->addValor(QStringLiteral("---"));
        if (tieneUnidadTabla_)
            fila->addValor(e ? e->getUnidad() : QString());
        fila->setObjeto(e);
        gridTabla_->anadirObjeto(fila, true, -1);
    }
    gridTabla_->updateObjetos();
    if (panelTabla_->isHidden())
        panelTabla_->setVisible(true);
    forms::realinear(this);
    Panel_BotonesInteractivosResize();
}

// Adds up the width the fixed variant would need and picks variant 1, adjusted columns, when the
// frame is wider. A widest name of 190 with 3 columns and units needs 200 + 450 + 90 = 740: a
// frame of 784 gives 1, one of 740 or less gives 2.
int32_t TFrame_ConsultarValores::comprobarTipoColumnasTabla(const TListaPtr& filas, const TListaPtr& columnas)
{
    int32_t nombre = 0;
    tieneUnidadTabla_ = false;
    for (int32_t r = 0; r < numero(filas); ++r)
        if (const TElementoColeccionPtr e = elementoDe(filas, r)) {
            nombre = std::max(nombre, TUtilsTexto::anchoTexto(gridTabla_->font(), e->getNombre()));
            if (!e->getUnidad().isEmpty())
                tieneUnidadTabla_ = true;
        }
    int32_t w = std::min(nombre + 10, kAnchoNombreMaximo) + kAnchoColumna * numero(columnas);
    if (tieneUnidadTabla_)
        w += kAnchoUnidad;
    tipoColumnaTabla_ = width() > w ? 1 : 2;
    return tipoColumnaTabla_;
}

void TFrame_ConsultarValores::crearColumnasTamanoFijo(const TPasoPtr& paso, const TListaPtr& filas, const TListaPtr& columnas)
{
    colocarTabla(paso, 0, true);
    (void)filas, (void)columnas;
}

void TFrame_ConsultarValores::crearColumnasAjustadas(const TPasoPtr& paso, const TListaPtr& filas, const TListaPtr& columnas)
{
    colocarTabla(paso, 0, false);
    (void)filas, (void)columnas;
}

// The columns of both variants and the panel sizes; the name column is as wide as the widest row name
// and 10 more, at most 400.
void TFrame_ConsultarValores::colocarTabla(const TPasoPtr& paso, int32_t, bool fijas)
{
    const TListaPtr& filas = elementosColeccionFilas_;
    const TListaPtr& columnas = elementosColeccionColumnas_;
    // Name width and unit flag are worked out before the first column is added, since they decide
    // the name column, the extra unit column and the total width.
    int32_t nombre = 0;
    tieneUnidadTabla_ = false;
    for (int32_t r = 0; r < numero(filas); ++r)
        if (const TElementoColeccionPtr e = elementoDe(filas, r)) {
            nombre = std::max(nombre, TUtilsTexto::anchoTexto(gridTabla_->font(), e->getNombre()));
            tieneUnidadTabla_ = tieneUnidadTabla_ || !e->getUnidad().isEmpty();
        }
    const int32_t anchoNombre = std::min(nombre + 10, kAnchoNombreMaximo);
    gridTabla_->anadirColumna(std::make_shared<TColumna>(QString(), acIzquierda, tcTamanoFijo, 5, anchoNombre));
    for (int32_t c = 0; c < numero(columnas); ++c) {
        const TElementoColeccionPtr e = elementoDe(columnas, c);
        gridTabla_->anadirColumna(std::make_shared<TColumna>(e ? e->getNombre() : QString(), acCentrar,
                                                             fijas ? tcTamanoFijo : tcAjustada, 5,
                                                             fijas ? kAnchoColumna : -1));
    }
    if (tieneUnidadTabla_)
        gridTabla_->anadirColumna(std::make_shared<TColumna>(QString(), acIzquierda, tcTamanoFijo, 5, kAnchoUnidad));
    // The full size of the table, kept for ajustarPanelesTabla. With 3 columns, a name column of
    // 200 and units, the width is 450 + 200 + 2 + 90 = 742; 10 rows count as 11 lines of 30
    // because of the header.
    anchuraTabla_ = kAnchoColumna * numero(columnas) + anchoNombre + 2 + (tieneUnidadTabla_ ? kAnchoUnidad : 0);
    alturaTabla_ = (numero(filas) + 1) * kAltoFilaTabla + gridTabla_->y() + 13;
    // Step and variant are stored before the panels are placed, because ajustarPanelesTabla takes
    // no arguments and reads them from the members.
    pasoTabla_ = paso;
    tablaFija_ = fijas;
    ajustarPanelesTabla();
}

// The table's panels by the frame's size: at a new step, and again when the frame takes the window's size
// after it (the table was built for the frame's size then).
void TFrame_ConsultarValores::ajustarPanelesTabla()
{
    const TPasoPtr paso = pasoTabla_;
    if (!paso)
        return;
    const bool fijas = tablaFija_;
    const int32_t W = width();
    const int32_t H = height();
    // Only fixed columns can be wider than the frame; the table's height then grows by a
    // horizontal scroll bar.
    scrollHeight_ = fijas && W - 4 < anchuraTabla_ ? extensionBarra() : 0;
    const bool botones = conBotones(paso);
    const bool valores = numero(paso->getMedidasPasoTabla()) > 0;
    // The height left for the table after the buttons (46) and the values (110): a frame of 424
    // with both leaves 268.
    const int32_t sitio = H - (botones ? kAltoBotonesTabla : 0) - (valores ? kAltoValoresTabla : 0);
    // A table taller than that needs a vertical bar, whose width is added to a fixed table, though
    // not beyond the frame's width less 4.
    scrollWidth_ = alturaTabla_ > sitio ? extensionBarra() : 0;
    const int32_t ancho = fijas ? std::min(anchuraTabla_ + scrollWidth_, W - 4) : W - 4;
    const int32_t T = std::min(alturaTabla_ + scrollHeight_, sitio);
    panelTabla_->resize(panelTabla_->width(), T);
    headerTabla_->setGeometry(5, 5, std::max(0, ancho - 6), std::max(0, T - 10));
    // The option buttons lie right below the table, the values below them.
    forms::setAlign(panelBotones_, forms::alTop);
    if (botones)
        panelBotones_->move(panelBotones_->x(), T);
    // With buttons, the distance of 50 leaves room for their strip of 46 between table and values.
    if (botones && valores)
        panelContValores_->move(panelContValores_->x(), T + kSeparacionValoresTabla);
}

// --- Cells.

void TFrame_ConsultarValores::actualizarTabla_DATA_COM(const TPasoPtr& paso)
{
    const TListaPtr datos = paso->getDatosTabla();
    const int32_t columnas = numero(elementosColeccionColumnas_);
    const int32_t filas = gridTabla_->countObjetos();
    // Cells beyond rows x columns have no place in the grid and are left out.
    const int32_t n = std::min(numero(datos), filas * columnas);
    // Values arrive row by row. Grid row 0 is the header, so r starts at 1, and cell 0 is the
    // name, so column c lies in cell c + 1. With 3 columns, i = 4 goes to row 2, cell 2.
    int32_t r = 1, c = 0;
    for (int32_t i = 0; i < n; ++i) {
        const auto d = std::dynamic_pointer_cast<TDatosTabla>(datos->getElemento(i));
        const TObjetoGridSimplePtr fila = gridTabla_->getObjeto(r);
        // An entry that is no TDatosTabla leaves its cell as it was but still takes up its
        // position, so the values after it do not move.
        if (d && fila) {
            fila->setColorCelda(true);
            fila->setValorColorCelda(0, QStringLiteral("1"));
            fila->setValor(c + 1, d->getValor());
            // The state code goes into the secondary text of the same cell; textoServiceOverview
            // reads it back from the first value column.
            fila->setValorSecundario(c + 1, QString::number(d->getCodigoEstado()));
            // Formats other than 0 and 1 leave the cell's colour value unchanged.
            if (d->getFormato() == 0)
                fila->setValorColorCelda(c + 1, QStringLiteral("0"));
            else if (d->getFormato() == 1)
                fila->setValorColorCelda(c + 1, QStringLiteral("1"));
        }
        if (c >= columnas - 1) {
            // At the end of a row c + 2 is the unit cell. When the unit is empty and the last
            // value cell has colour value "1", the unit cell takes it over.
            if (fila && tieneUnidadTabla_ && fila->getValorColorCelda(c + 1) == QLatin1String("1") &&
                fila->getValor(c + 2).isEmpty())
                fila->setValorColorCelda(c + 2, QStringLiteral("1"));
            c = 0;
            ++r;
        } else {
            ++c;
        }
    }
    gridTabla_->update();
}

// --- Option buttons.

void TFrame_ConsultarValores::configurarBotonesInteractivos_DATA_COM(const TPasoPtr& paso)
{
    for (TImageButton* b : opciones_) {
        Unit_ImageButton::TFont f = b->Font();
        f.font.setPointSize(12);
        b->setFont(f);
    }
    const TEtiquetaDesarrolloPtr e = paso->getEtiquetaDesarrollo();
    const int32_t n = e ? e->getNumeroBotones() : 0;
    // With a count outside 1 to 4 the buttons keep the captions and the visibility they had.
    if (n < 1 || n > 4)
        return;
    const QStringList textos = e->getTextoBotones();
    for (int32_t k = 0; k < 4; ++k) {
        if (k < n)
            opciones_[size_t(k)]->setCaption(textoBoton(k < textos.size() ? textos.at(k) : QString()));
        // The first button's visibility is left alone, since a valid count includes it.
        if (k > 0)
            opciones_[size_t(k)]->setVisible(k < n);
    }
    ajustarTextoBotonesInteractivos();
}

// Finds one font for all visible buttons: 12 points, then 10 with word wrap, then 8 with margins
// of 14. The size only goes down, so a caption that fitted at a larger size is not tested again.
void TFrame_ConsultarValores::ajustarTextoBotonesInteractivos()
{
    std::vector<TImageButton*> visibles;
    for (TImageButton* b : opciones_)
        if (!b->isHidden())
            visibles.push_back(b);
    Unit_ImageButton::TFont fuente = opciones_[0]->Font();
    int32_t margen = 4;
    bool ajuste = false;
    fuente.font.setPointSize(12);
    auto aplicar = [&] {
        for (TImageButton* b : visibles) {
            b->setFont(fuente);
            b->setSelectedFont(fuente);
            b->setWordWrap(ajuste);
            b->setInnerMargins(Unit_ImageButton::TRbMargins(margen, 0, margen, 0));
            b->setToolTip(QString());
        }
    };
    aplicar();
    // The caption as the runtime sent it (the button holds it with "&" doubled).
    auto texto = [](const TImageButton* b) { return QString(b->Caption()).replace(QStringLiteral("&&"), QStringLiteral("&")); };
    // A caption fits when wrapping it gives at most one line and its width stays within the space.
    auto cabe = [&](const QString& t, int32_t ancho) {
        return TUtilsTexto::lineasTexto(TUtilsTexto::ajustarTextoAncho(fuente.font, ancho, t)).size() <= 1 &&
               TUtilsTexto::anchoTexto(fuente.font, t) <= ancho;
    };
    const int32_t A = opciones_[0]->width() - 2 * margen;
    bool parar = false;
    for (TImageButton* b : visibles) {
        if (parar)
            break;
        if (cabe(texto(b), A))
            continue;
        if (fuente.font.pointSize() == 12) {
            fuente.font.setPointSize(10);
            ajuste = true;
            if (cabe(texto(b), A))
                continue;
        }
        fuente.font.setPointSize(8);
        margen = 14;
        parar = true;
    }
    // At 12 the first call of aplicar has already set everything.
    if (fuente.font.pointSize() == 12)
        return;
    aplicar();
    // This comes after aplicar, which clears the tool tips. A caption that is still too long is
    // cut to two lines, and its full text is kept in the tool tip.
    for (TImageButton* b : visibles) {
        const QString t = texto(b);
        const int32_t ancho = b->width() - 2 * margen;
        const int32_t lineas = int32_t(TUtilsTexto::lineasTexto(TUtilsTexto::ajustarTextoAncho(fuente.font, ancho, t)).size());
        if (lineas > 2 || TUtilsTexto::anchoTexto(fuente.font, t) > ancho) {
            b->setToolTip(t);
            b->setCaption(textoBoton(TUtilsTexto::ajustarTextoLineas(fuente.font, ancho, 2, t)));
        }
    }
}

// Spreads the two middle buttons so that the three gaps are equal. The first button is counted
// with the width of the fourth, so both must be equally wide. With buttons of 150, the first at 5
// and the fourth at 629, the gap is (629 - 5 - 450) / 3 = 58, which puts the second at 213 and the
// third at 421.
void TFrame_ConsultarValores::Panel_BotonesInteractivosResize()
{
    TImageButton* o1 = opciones_[0];
    TImageButton* o2 = opciones_[1];
    TImageButton* o3 = opciones_[2];
    TImageButton* o4 = opciones_[3];
    const int32_t W = panelBotones_->width();
    const int32_t G = (W - (o1->x() + o4->width() + W - o4->x() + o2->width() + o3->width())) / 3;
    o2->move(o1->x() + o4->width() + G, o2->y());
    o3->move(o2->x() + o2->width() + G, o3->y());
}

// --- Service overview.

QString TFrame_ConsultarValores::obtenerValoresTablas()
{
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    const TConfiguracion* h = TConfiguracion::instancia();
    if (!sel.SistemaSel || !h)
        return {};
    // The definition is read from disk at each call; when it cannot be had, the null pointer gives
    // an empty text.
    const TServiceOverviewPtr d =
        cargarServiceOverview(h->getPath(), QLatin1String(kFicheroServiceOverview), sel.SistemaSel->getReferencia());
    return textoServiceOverview(*gridTabla_, d.get());
}

} // namespace korvex
