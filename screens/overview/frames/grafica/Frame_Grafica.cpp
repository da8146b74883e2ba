/*
 * Shows the summary steps of a finished action as one scrolling column of blocks and prints the
 * same steps as a report. cargarGraficas clears the previous content, stores the steps and builds
 * a container for each text, graph and measurement list; anadirBloque puts each container into the
 * column and keeps it fitted to the width. The block list owns the chart objects, while the
 * containers are widgets that resetearFrame deletes. The report is composed from the stored steps
 * and not from the widgets, so it needs cargarGraficas to have run. siguiente leaves the screen in
 * the way chosen at loading.
 */
#include "screens/overview/frames/grafica/Frame_Grafica.h"
#include "screens/overview/frames/ApoyoOverview.h"

#include "screens/overview/displaylib/Unit_PanelInteraccion.h"
#include "screens/overview/displaylib/grafica/Unit_PanelMedidaGrafica.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "controls/grids/Unit_AdvListGrid.h"
#include "controls/panels/HeaderPanel.h"
#include "controls/panels/Unit_RoundPanel.h"
#include "engine/facade/Unit_FDiagDATA_COM.h"
#include "foundation/log/FicheroLog.h"
#include "foundation/utils/Clock.h"
#include "foundation/utils/Unit_Utils.h"
#include "mainwindow/form/RegistroFrames.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/services/FormularioConexion.h"
#include "mainwindow/services/FormularioPrincipal.h"
#include "platform/forms/FormasVcl.h"
#include "reports/widgets/viewer/VisorFicheroXML.h"

#include <QBuffer>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <exception>

namespace korvex {

namespace {

constexpr int32_t kAltoCaptionTexto = 27;
constexpr int32_t kAltoPanelTexto = 82;
// Caption, one pixel of gap and text panel: 27 + 1 + 82 = 110. Without a caption it is the panel
// plus one pixel, 83. Changing a part means changing these sums too.
constexpr int32_t kAltoBloqueConCaption = 110;
constexpr int32_t kAltoBloqueSinCaption = 83;
constexpr int32_t kAltoGrid = 40;
constexpr int32_t kAltoGrafica = 258;
// A titled graph gets 40 pixels more than the 258 of an untitled one.
constexpr int32_t kAltoGraficaTitulo = 298;
constexpr int32_t kAltoSeparador = 20;
// Scroll bar units moved for one wheel event, over a grid and over a chart.
constexpr int32_t kPasoRuedaGrid = 20;
constexpr int32_t kPasoRuedaGrafica = 2;
constexpr TColor kBlancoGrafica = 0xFFFFFF;

QFont arialGrafica(int puntos, bool negrita)
{
    return forms::fuentePuntos(QStringLiteral("Arial"), puntos, negrita);
}

// Adds a column with the bold header font and returns it, so that the caller can still set what
// differs, such as the header alignment or a button.
TAdvColumnaPtr columnaGrafica(TAdvListGrid& g, const QString& titulo, TAlineacionAdvListGrid alineacion, TAdvTipoColumna tipo,
                       int32_t margen, int32_t ancho, bool linea)
{
    auto c = std::make_shared<TAdvColumna>(titulo, alineacion, tipo, margen, ancho, linea);
    c->SetFixedFont(arialGrafica(13, true));
    g.anadirColumna(c);
    return c;
}

// The graph picture of a report line: through PNG into a bitmap, saved as BMP and encoded as Base64.
QString imagenBase64(const QImage& imagen)
{
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    imagen.save(&png, "PNG");
    // The bitmap is written from the decoded PNG and not from the original image, so it has what
    // survives the PNG round trip. Reading data() needs no rewind, as it gives the buffer's whole
    // content.
    QImage copia;
    copia.loadFromData(png.data(), "PNG");
    QBuffer bmp;
    bmp.open(QIODevice::WriteOnly);
    copia.save(&bmp, "BMP");
    return TUtils::streamABase64(bmp.data());
}

// The report lines of one graph: its title, then its picture with the picture's size.
void lineasGraficaInforme(const TGraficaResumen& g, TLista& lineas)
{
    // An untitled graph adds no title line; the picture line follows in both cases.
    if (!g.getTitulo().isEmpty())
        lineas.setElemento(grafica::linea(grafica::tlgTituloGrafica, {g.getTitulo()}));
    const QImage imagen = grafica::TGraficaResumenBloque::imagenInforme(g);
    lineas.setElemento(grafica::linea(grafica::tlgImagen, {imagenBase64(imagen), QString::number(imagen.width()),
                                                           QString::number(imagen.height())}));
}

} // namespace

TFrame_Grafica::TFrame_Grafica(QWidget* owner) : TFrameBase(QLatin1String(kClase), owner)
{
    resize(784, 424);
    const TInforAplicacion info = apoyoOverview::informacion();
    apoyoOverview::colorear(this, info.color);
    panelGraficas_ = new QWidget(this);
    panelGraficas_->setObjectName(QStringLiteral("Panel_Graficas"));
    apoyoOverview::colorear(panelGraficas_, info.color);
    cabecera_ = apoyoOverview::vestirPantalla(panelGraficas_, "NxHeaderPanel_Graficas", 0);
    apoyoOverview::colorear(panelGraficas_, info.color);
    scroll_ = new QScrollArea(cabecera_);
    scroll_->setObjectName(QStringLiteral("ScrollBox_Graficas"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidgetResizable(true);
    // Created without a parent because setWidget hands its ownership to the scroll area.
    contenido_ = new QWidget;
    contenido_->setObjectName(QStringLiteral("Panel_ContGraficas"));
    apoyoOverview::colorear(contenido_, kBlancoGrafica);
    columna_ = new QVBoxLayout(contenido_);
    columna_->setContentsMargins(0, 0, 0, 0);
    columna_->setSpacing(0);
    // The stretch stays the last item of the column and takes the spare height, so the blocks sit
    // packed at the top. anadirBloque relies on it when it inserts at count() - 1.
    columna_->addStretch(1);
    scroll_->setWidget(contenido_);
    visor_ = new TVisor_FicheroXML(this);
    visor_->setObjectName(QStringLiteral("Visor_FicheroXML1"));
    // The viewer stays hidden; cargarInforme uses it to lay out and print the report.
    visor_->setVisible(false);
}

TFrame_Grafica::~TFrame_Grafica()
{
    // The blocks' charts go before the widgets that hold them.
    bloques_.clear();
}

void TFrame_Grafica::resizeEvent(QResizeEvent* e)
{
    TFrameBase::resizeEvent(e);
    colocar();
}

// Sizes the three nested areas from the outside in, as each takes its size from the one before. A
// frame of 784 by 424 gives a header of 774 by 414 and a scroll area of 772 by 412. The limit of 0
// keeps a very small frame from producing negative sizes.
void TFrame_Grafica::colocar()
{
    panelGraficas_->setGeometry(0, 0, width(), height());
    cabecera_->setGeometry(5, 5, std::max(0, width() - 10), std::max(0, height() - 10));
    scroll_->setGeometry(1, 1, std::max(0, cabecera_->width() - 2), std::max(0, cabecera_->height() - 2));
}

// Turns the wheel over a grid or chart into a movement of the whole column. Returning true ends
// the event there, so the control under the pointer does not scroll or zoom by itself. The step
// depends on the kind of control and not on how far the wheel turned, and QScrollBar keeps the
// value within its range.
bool TFrame_Grafica::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::Wheel) {
        const auto* w = static_cast<QWheelEvent*>(evento);
        const int32_t paso = qobject_cast<TAdvListGrid*>(objeto) ? kPasoRuedaGrid : kPasoRuedaGrafica;
        QScrollBar* barra = scroll_->verticalScrollBar();
        barra->setValue(barra->value() + (w->angleDelta().y() < 0 ? paso : -paso));
        return true;
    }
    return TFrameBase::eventFilter(objeto, evento);
}

// Makes the white, square container that every block starts from. The number in its name comes
// from the blocks already stored, so the first is RoundPanel_Bloque1, and each container must go
// through anadirBloque before the next is made or two would share a name.
TRoundPanel* TFrame_Grafica::nuevoContenedor(int32_t alto)
{
    const TInforAplicacion info = apoyoOverview::informacion();
    auto* c = new TRoundPanel(contenido_);
    c->setObjectName(QStringLiteral("RoundPanel_Bloque%1").arg(bloques_.size() + 1));
    c->setStyle(rpsGradientVertical);
    c->setIsRound(false);
    c->setBorders(0);
    c->setColor(kBlancoGrafica);
    c->setLightColor(kBlancoGrafica);
    c->setDarkColor(kBlancoGrafica);
    TPen p = c->BorderPen();
    p.Color = info.colorGray60;
    p.Width = 1;
    c->setBorderPen(p);
    c->resize(std::max(0, panelGraficas_->width() - 1), alto);
    // The fixed height stops the column layout from stretching or squeezing the block;
    // redimensionarBloque changes it when a grid needs more or less room.
    c->setFixedHeight(alto);
    return c;
}

TAdvListGrid* TFrame_Grafica::nuevoGrid(QWidget* padre)
{
    const TInforAplicacion info = apoyoOverview::informacion();
    auto* g = new TAdvListGrid(padre);
    g->setFixedColor(info.colorGray30);
    g->setHorzLineFinal(info.colorGray60);
    g->setFont(arialGrafica(13, false));
    g->setHideFocus(true);
    // Sends the grid's wheel events to eventFilter, so the column keeps scrolling while the
    // pointer is over a grid.
    g->installEventFilter(this);
    return g;
}

// Takes over the block, including its chart, places its container in the column and fits it to the
// width. The container's layout changes then call redimensionarBloque again.
void TFrame_Grafica::anadirBloque(TBloque bloque)
{
    TRoundPanel* c = bloque.contenedor;
    bloques_.push_back(std::move(bloque));
    // The callback keeps the index and not a reference, because the vector may move its blocks
    // when another is added. The bounds check covers a call that comes after the list has been
    // cleared.
    const size_t indice = bloques_.size() - 1;
    // Position count() - 1 is just before the closing stretch, so blocks keep the order in which
    // they are added.
    columna_->insertWidget(columna_->count() - 1, c);
    forms::gestionarDisposicion(c, [this, indice] {
        if (indice < bloques_.size())
            redimensionarBloque(bloques_[indice]);
    });
    c->show();
    redimensionarBloque(bloques_.back());
}

// Fits a block's content to its container's present width. A grid with wrapped text may need
// another height at another width, so the container follows the height the grid reports.
void TFrame_Grafica::redimensionarBloque(TBloque& b)
{
    const int32_t W = b.contenedor->width();
    if (b.grafica)
        b.grafica->redimensionar(W);
    if (b.grid) {
        b.grid->setGeometry(0, b.grid->y(), W, b.grid->height());
        const int32_t alto = b.grid->getTotalHeight(W);
        // Changing the height can bring the layout callback back here. The comparison ends that
        // round once the height fits, and a height of 0 is ignored so that the block does not
        // collapse.
        if (alto > 0 && alto != b.contenedor->height()) {
            b.contenedor->setFixedHeight(alto);
            b.grid->resize(W, alto);
        }
    }
    // Interaction panels are not stored in the block, so they are found among the container's
    // direct children; their width follows and their height stays.
    for (QObject* o : b.contenedor->children())
        if (auto* p = qobject_cast<TPanel_Interaccion*>(o))
            p->resize(W, p->height());
}

// Shows one text in one of two forms. With a value it becomes an interaction panel of fixed
// height, under a caption bar if there is a heading. Without a value it becomes a one-cell grid
// whose row grows with the wrapped text, and the heading moves into the grid's fixed row.
void TFrame_Grafica::bloqueTexto(const QString& texto, const QString& valor, const QString& cabecera)
{
    const TInforAplicacion info = apoyoOverview::informacion();
    if (!valor.isEmpty()) {
        TRoundPanel* c = nuevoContenedor(cabecera.isEmpty() ? kAltoBloqueSinCaption : kAltoBloqueConCaption);
        int32_t top = 0;
        if (!cabecera.isEmpty()) {
            auto* barra = new TRoundPanel(c);
            barra->setObjectName(QStringLiteral("RoundPanel_Caption"));
            barra->setIsRound(false);
            barra->setBorders(0);
            barra->setColor(uint32_t(info.colorGray30));
            barra->setLightColor(info.colorGray30);
            barra->setDarkColor(info.colorGray30);
            TPen p = barra->BorderPen();
            p.Color = info.colorGray60;
            barra->setBorderPen(p);
            barra->setFont(arialGrafica(13, true));
            barra->setAlignment(vcl::taLeftJustify);
            barra->setCaption(QStringLiteral(" ") + cabecera);
            barra->setGeometry(0, 0, c->width(), kAltoCaptionTexto);
            forms::setAnchors(barra, forms::akLeft | forms::akTop | forms::akRight);
            // The panel starts one pixel below the bar, at 28, and ends at 110, the height given
            // to the container.
            top = kAltoCaptionTexto + 1;
        }
        auto* panel = new TPanel_Interaccion(c, -1, -1);
        panel->establecerDimensiones(panelGraficas_->width(), kAltoPanelTexto, 0, top);
        panel->establecerCaracteristicas();
        panel->establecerComponentes();
        panel->actualizarDato_Text(texto, valor);
        anadirBloque({TTipoBloque::texto, c, nullptr, nullptr});
        return;
    }
    TRoundPanel* c = nuevoContenedor(kAltoGrid);
    TAdvListGrid* g = nuevoGrid(c);
    g->setObjectName(QStringLiteral("AdvListGrid_Texto"));
    g->setDefaultRowHeight(10);
    g->setMultiline(2);
    g->setFixedRowHeight(27);
    g->setAdjustRowHeigh(true);
    g->setAdjustRowHeightMin(27);
    g->setMarginVertical(0);
    // Without a heading there is no fixed row, so no empty header line appears above the text.
    g->setFixedRows(cabecera.isEmpty() ? 0 : 1);
    columnaGrafica(*g, cabecera, aalgIzquierda, tcalgAjustada, 5, -1, true);
    g->anadirObjeto(std::make_shared<TAdvObjetoGrid>(-1, texto, true));
    // This height is provisional: anadirBloque replaces it at once with the one the grid reports
    // for its width.
    g->setGeometry(0, 0, c->width(), kAltoGrid);
    anadirBloque({TTipoBloque::tabla, c, g, nullptr});
}

// Stacks one panel per measurement without gaps. Three measurements give a container of 246 pixels
// with panels at 0, 82 and 164. The caller makes sure there is at least one, since the height
// would otherwise be 0.
void TFrame_Grafica::bloquePaneles(const TPasoResumen& paso)
{
    TRoundPanel* c = nuevoContenedor(paso.medidasCount() * kAltoPanelTexto);
    for (int32_t i = 0; i < paso.medidasCount(); ++i) {
        auto* panel = new TPanel_Interaccion(c, -1, -1);
        panel->establecerDimensiones(panelGraficas_->width(), kAltoPanelTexto, 0, i * kAltoPanelTexto);
        panel->establecerCaracteristicas();
        panel->establecerComponentes();
        panel->actualizarDato_Text(paso.GetMedidaName(i), paso.GetMedidaValue(i));
    }
    anadirBloque({TTipoBloque::paneles, c, nullptr, nullptr});
}

// Shows the measurements as a table with name, button, actual value, minimum and maximum. The name
// column takes the width left by the fixed ones, and long names wrap, which makes the row and then
// the block higher.
void TFrame_Grafica::bloqueMedidas(const TPasoResumen& paso)
{
    const TInforAplicacion info = apoyoOverview::informacion();
    TRoundPanel* c = nuevoContenedor(kAltoGrid);
    TAdvListGrid* g = nuevoGrid(c);
    g->setObjectName(QStringLiteral("AdvListGrid_Medidas"));
    g->setColor(kBlancoGrafica);
    g->setColorOther(kBlancoGrafica);
    g->setDefaultRowHeight(40);
    g->setFocusColor(info.colorAzul75);
    g->setFocusFontColor(kBlancoGrafica);
    g->setMultiline(3);
    g->setFixedRowHeight(38);
    g->setAdjustRowHeigh(true);
    g->setAdjustRowHeightMin(40);
    g->setMarginVertical(4);
    g->setFixedVerticalLineColor(info.colorGray60);
    g->setFixedHorizontalLineColor(info.colorGray60);
    g->setGridVerticalLineColor(info.colorGray60);
    g->setGridHorizontalLineColor(info.colorGray60);
    g->setOptions(TGridOptions(goFixedVertLine) | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect);
    g->setFont(arialGrafica(11, true));
    g->setFixedRows(1);
    columnaGrafica(*g, apoyoOverview::mensaje("Mensaje_DatosCliente3"), aalgIzquierda, tcalgAjustada, 5, -1, false)
        ->setAlineacionCabecera(aalgCentrar);
    const TAdvColumnaPtr boton = columnaGrafica(*g, QString(), aalgIzquierda, tcalgBoton, 0, 40, true);
    boton->setButton(apoyoOverview::bitmap("BTNInfo"));
    boton->setButtonCursor(Qt::ArrowCursor);
    columnaGrafica(*g, apoyoOverview::mensaje("Etiqueta_ActualValue"), aalgCentrar, tcalgTamanoFijo, 5, 210, true);
    columnaGrafica(*g, apoyoOverview::mensaje("Etiqueta_MinValue"), aalgCentrar, tcalgTamanoFijo, 5, 100, true);
    columnaGrafica(*g, apoyoOverview::mensaje("Etiqueta_MaxValue"), aalgCentrar, tcalgTamanoFijo, 5, 100, true);
    for (int32_t i = 0; i < paso.medidasCount(); ++i) {
        auto fila = std::make_shared<TAdvObjetoGrid>(-1, paso.GetMedidaName(i), true);
        // Cells are filled in column order: the name came with the row, and the button has to be
        // added before the three values or they would move one column to the left.
        fila->addButton(TAdvButtonState(0));
        fila->addValor(paso.GetMedidaValue(i));
        fila->addValor(paso.GetMedidaValue2(i));
        fila->addValor(paso.GetMedidaValue3(i));
        g->anadirObjeto(fila);
    }
    g->setGeometry(0, 0, c->width(), kAltoGrid);
    anadirBloque({TTipoBloque::medidas, c, g, nullptr});
}

void TFrame_Grafica::bloqueGrafica(const TGraficaResumen& grafica)
{
    TRoundPanel* c = nuevoContenedor(grafica.getTitulo().isEmpty() ? kAltoGrafica : kAltoGraficaTitulo);
    // Replaces the borderless setting of nuevoContenedor, so a line closes the graph at the
    // bottom.
    c->setBorders(boBottom);
    auto g = std::make_unique<grafica::TGraficaResumenBloque>(grafica, c, true);
    // The block may have no chart widget, so it is checked first; with one, the wheel over it
    // scrolls the column.
    if (g->grafica())
        g->grafica()->installEventFilter(this);
    anadirBloque({TTipoBloque::grafica, c, nullptr, std::move(g)});
}

void TFrame_Grafica::bloqueSeparador()
{
    TRoundPanel* c = nuevoContenedor(kAltoSeparador);
    TAdvListGrid* g = nuevoGrid(c);
    g->setObjectName(QStringLiteral("AdvListGrid_Separador"));
    g->setFixedRows(0);
    g->setAdjustRowHeightMin(kAltoSeparador);
    g->setDefaultRowHeight(kAltoSeparador);
    columnaGrafica(*g, QString(), aalgIzquierda, tcalgAjustada, 12, -1, false);
    g->anadirObjeto(std::make_shared<TAdvObjetoGrid>(-1, QString(), true));
    g->setGeometry(0, 0, c->width(), kAltoSeparador);
    // The block is stored without its grid, so redimensionarBloque does not refit it and the gap
    // keeps its 20 pixels.
    anadirBloque({TTipoBloque::separador, c, nullptr, nullptr});
}

// Replaces the whole content with the given steps. Within a step the order is first text, second
// text, graph and measurements, and an empty part makes no block. A null list leaves the screen
// empty, and null entries are skipped.
void TFrame_Grafica::cargarGraficas(const TListaPtr&, const TListaPtr& pasosResumen, bool desconectarSistema)
{
    resetearFrame();
    // The blocks take their width from the panel: it is laid out for the frame's size first.
    colocar();
    desconectarSistema_ = desconectarSistema;
    for (int32_t i = 0; pasosResumen && i < pasosResumen->numElementos(); ++i)
        if (const auto p = pasosResumen->getElemento<TPasoResumen>(i))
            pasos_.push_back(p);
    // Painting is held back while the blocks are added, so the column appears in one go.
    contenido_->setUpdatesEnabled(false);
    bool primero = true;
    for (const TPasoResumenPtr& p : pasos_) {
        // Separators stand between steps and not around them: three steps give two. A step without
        // content still counts here.
        if (!primero)
            bloqueSeparador();
        primero = false;
        if (!p->getText().isEmpty())
            bloqueTexto(p->getText(), p->getTextValue(), p->getCabText());
        if (!p->getText2().isEmpty())
            bloqueTexto(p->getText2(), p->getTextValue2(), p->getCabText2());
        if (const TGraficaResumenPtr g = p->getGrafica()) {
            graficas_.push_back(g);
            bloqueGrafica(*g);
        }
        if (p->medidasCount() > 0) {
            // The step's style decides how its measurements look: separate panels for psPaneles, a
            // table for the other styles.
            if (p->getStyle() == TPasoStyle::psPaneles)
                bloquePaneles(*p);
            else
                bloqueMedidas(*p);
        }
    }
    contenido_->setUpdatesEnabled(true);
    contenido_->adjustSize();
}

// Goes through the blocks from last to first and releases each chart before deleting the container
// that holds it. Deleting a container also takes it out of the column, so the stretch alone
// remains for the next load. The steps and graphs go last, after the blocks built from them.
void TFrame_Grafica::resetearFrame()
{
    for (auto it = bloques_.rbegin(); it != bloques_.rend(); ++it) {
        it->grafica.reset();
        delete it->contenedor;
    }
    bloques_.clear();
    pasos_.clear();
    graficas_.clear();
}

// Leaves the screen in one of two ways, by the flag given to cargarGraficas. Either the engine
// disconnects the system and the main form is not called from here, or the main form closes the
// frame and resets the end of the action.
void TFrame_Grafica::siguiente()
{
    if (desconectarSistema_) {
        if (TFDiagDATA_COM* motor = TFDiagDATA_COM::instancia()) {
            const IFormularioConexionPtr c = formularioConexion();
            // Without a connection form the engine is given no action, and the disconnection is
            // still requested.
            motor->desconectarSistema(c ? c->accionesTipoAccion() : nullptr, true, true);
        }
        return;
    }
    if (const IFormularioPrincipalPtr f = formularioPrincipal()) {
        f->cerrarFrameMostradoComunicacion(true);
        f->reseteoFinalAccion();
    }
}

// Composes the report lines from the stored steps. The headline is read from the window's label
// and stays empty when the label is not found.
TListaPtr TFrame_Grafica::lineasInformeActual() const
{
    QString titular;
    if (TVentanaPrincipal* v = pantallas::ventana(this))
        if (auto* l = qobject_cast<QLabel*>(v->componente(QStringLiteral("Label_HeadLine"))))
            titular = l->text();
    // These are the captions of the table on screen, in the same order, so the printed columns
    // match bloqueMedidas.
    const grafica::TTitulosTabla titulos{
        apoyoOverview::mensaje("Mensaje_DatosCliente3"), apoyoOverview::mensaje("Etiqueta_ActualValue"),
        apoyoOverview::mensaje("Etiqueta_MinValue"), apoyoOverview::mensaje("Etiqueta_MaxValue")};
    // lineasGraficaInforme is passed in as the function that writes a graph's lines, which keeps
    // the picture encoding in this file.
    return grafica::lineasInforme(titular, pasos_, titulos, lineasGraficaInforme);
}

// Builds, loads and prints the report, stopping at the first step that fails. Having no document,
// a document that does not load and a standard exception each end in a log entry, so the caller
// gets no error back.
void TFrame_Grafica::cargarInforme()
{
    try {
        const std::optional<QByteArray> documento = grafica::documentoInforme(lineasInformeActual());
        if (!documento) {
            escribirLog(QStringLiteral("Graph report: no document to print"));
            return;
        }
        // The margins leave 1453 by 2089 units of the page for content: 1653 - 100 - 100 across
        // and 2339 - 100 - 150 down.
        TDibujoPagina::TGeometria geometria;
        geometria.anchuraPagina = 1653;
        geometria.alturaPagina = 2339;
        geometria.bordeSuperior = 100;
        geometria.bordeIzquierdo = 100;
        geometria.bordeInferior = 150;
        geometria.bordeDerecho = 100;
        visor_->setGeometria(geometria);
        if (visor_->cargarFicheroXML(*documento) < 0) {
            escribirLog(QStringLiteral("Graph report: the document does not load"));
            return;
        }
        const TSeleccion sel = TVentanaPrincipal::seleccionActual();
        const QString den = sel.DenComercialSel ? sel.DenComercialSel->getNombre() : QString();
        // Set only after the document has loaded, so a failed attempt keeps the title of the
        // previous report. The name part is empty when no trade name is selected.
        tituloUltimo_ = grafica::tituloInforme(den, Clock::current()->now());
        visor_->imprimirComunicadoTecnico(tituloUltimo_, QPageLayout::Portrait);
    } catch (const std::exception& e) {
        escribirLog(QStringLiteral("Graph report: ") + QString::fromUtf8(e.what()));
    }
}

void registrarFrame_Grafica()
{
    if (!TRegistroFrames::registrada(QLatin1String(TFrame_Grafica::kClase)))
        TRegistroFrames::registrar(QLatin1String(TFrame_Grafica::kClase),
                                   [](QWidget* owner) -> TFrameBase* { return new TFrame_Grafica(owner); });
}

namespace {
// Runs during static initialisation, so the window can create the frame by its class name without
// calling this code directly. A later explicit registration finds the name taken and does nothing.
const bool kRegistradoGrafica = [] {
    registrarFrame_Grafica();
    return true;
}();
} // namespace

} // namespace korvex
