/*
 * Builds and refreshes measurement pages: a graph with a side panel per drawn measurement, a grid
 * for the measurements that are not drawn, or a set of virtual instruments. The axis list comes
 * first, with measurements grouped by display unit and sorted by the unit's plotting order; the
 * position of a unit in that list later decides the side on which its curves are drawn and whether
 * they share an axis in percent. Creating a page fills a TPaginaGrafica, which owns the graph,
 * panels and histories. Each refresh then turns the visible text of a measurement back into a
 * number and feeds the bars, the curves or the histories.
 */
#include "screens/overview/displaylib/grafica/GraficasDataCom.h"

#include "screens/overview/displaylib/FilaMedida.h"
#include "screens/overview/displaylib/TextoValor.h"
#include "screens/overview/displaylib/Unit_PanelInstrumentosVirtuales.h"
#include "screens/overview/displaylib/grafica/Unit_PanelMedidaGrafica.h"

#include "controls/grids/Unit_AdvListGrid.h"
#include "controls/panels/Unit_RoundPanel.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/units/GestionConversion.h"
#include "platform/forms/FormasVcl.h"

#include <QBarSeries>
#include <QChart>
#include <QLineSeries>
#include <QValueAxis>

#include <array>
#include <cmath>
#include <exception>

namespace korvex::grafica {

namespace {

// A row of the measured-values grid: the value text of the panels and instruments (the value-text rule)
// through the live-values screen's row routine.
void filaMedida(TAdvObjetoGrid& fila, const TMedidaDataCom& m)
{
    // The placeholder text stands if the value cannot be formatted, so one failing measurement
    // does not stop the rest of the grid from being filled.
    QString texto = QString::fromLatin1(displaylib::kSinValor);
    try {
        texto = displaylib::obtenerValorResolucion_DATA_COM(m, displaylib::separadorDecimal());
    } catch (const std::exception&) {
    }
    displaylib::actualizarFilaMedida_DATA_COM(fila, &m, texto);
}

// Indexed by the order in which measurements are added to the page; from the seventh on
// colorLineaGrafica returns black.
constexpr std::array<TColor, 6> kColoresLinea = {0xFF0000, 0x0000FF, 0x00FF00, 0x800080, 0x0080FF, 0x004080};
constexpr std::array<TColor, 6> kColoresBarra = {0xFF0000, 0x359CF3, 0x144CF1, 0x14974E, 0x00FFFF, 0x808080};
constexpr TColor kNegro = 0x000000;

// A missing unit counts as id 0, so all measurements without a unit fall on one common axis.
int32_t idDeUnidad(const TUnidadPtr& u) { return u ? u->getId() : 0; }

// Null when the list element is not a measurement; the loops below skip such entries.
TMedidaDataComPtr comoMedida(const TLista* medidas, int32_t i)
{
    return std::dynamic_pointer_cast<TMedidaDataCom>(medidas->getElemento(i));
}

// Bars and curves take their numbers from this text, so it must be parsed with the same decimal
// separator that it was written with.
QString textoVisible(const TMedidaDataCom& m)
{
    return displaylib::obtenerValorMedidaActual_DATA_COM(m, true, displaylib::separadorDecimal());
}

// Blanks and case do not matter: " x " also marks the X axis.
bool esEjeX(const TMedidaDataCom& m) { return m.getEje().trimmed().compare(QLatin1String("X"), Qt::CaseInsensitive) == 0; }

void filaGrid(TAdvListGrid* grid, const TMedidaDataComPtr& m, const QString& segunda, const QString& tercera)
{
    if (!grid)
        return;
    // The measurement is stored in slot 0 of the row, where actualizarMedidasGrafica_DATA_COM
    // finds it again to refresh the texts. The six values are added before filaMedida fills in the
    // row.
    auto fila = std::make_shared<TAdvObjetoGrid>(-1, QString(), true);
    fila->addValor(segunda);
    fila->addValor(tercera);
    for (int32_t c = 0; c < 4; ++c)
        fila->addValor(QString());
    fila->setObjeto(m, 0);
    filaMedida(*fila, *m);
    grid->anadirObjeto(fila);
}

QString nombreUnidad(const TUnidadPtr& u) { return u ? u->getNombre() : QString(); }

// The axis whose unit is the display unit of `m`; null when none is.
const TUnidadEje* ejeDeMedida(const std::vector<TUnidadEjePtr>& ejes, const TMedidaDataCom& m)
{
    // The axes are grouped by display unit, so the measurement's own unit has to be converted
    // before ids are compared. If there is no conversion, its own unit is used.
    TUnidadPtr visible = m.getUnidad();
    if (TGestionConversionPtr g = gestionConversion()) {
        TUnidadPtr u = visible;
        if (g->conversion(m.getUnidad(), u) && u)
            visible = u;
    }
    for (const TUnidadEjePtr& e : ejes)
        if (idDeUnidad(e->Unidad) == idDeUnidad(visible))
            return e.get();
    return nullptr;
}

void crearPagina(const std::vector<TUnidadEjePtr>& ejes, const TUnidadEjePtr& unidadX, const QString& titulo,
                 TTipoGraficaMedida tipo, QWidget* contenedor, TAdvListGrid* grid, int32_t alto, TPaginaGrafica& pagina,
                 const TLista* medidas, bool resumen)
{
    // A page can be built again over an old one: the earlier widgets and histories are freed
    // before the new graph replaces the pointer.
    pagina.liberar();
    pagina.tipo = tipo;
    pagina.resumen = resumen;
    pagina.conEjeX = unidadX != nullptr;
    const bool barras = tipo == TTipoGraficaMedida::tgmGRAFICABARRAS;
    auto* g = new TGrafica(contenedor, barras ? tgBARRAS : tgLINEAL);
    pagina.grafica = g;
    const int32_t anchoPagina = contenedor ? contenedor->width() : 0;
    // Only a curve page over time gives up width for the buttons. The graph takes 75 percent of
    // what remains, so 800 leaves 600 for it and 200 for the panels.
    pagina.ancho = anchoPagina - (!barras && !pagina.conEjeX ? kReservaBotones : 0);
    const int32_t L = pagina.ancho * 75 / 100;
    int32_t top = resumen ? 0 : 1;
    if (!titulo.isEmpty()) {
        const TInforAplicacion info = inforGrafica();
        auto* t = new TRoundPanel(contenedor);
        t->setObjectName(QStringLiteral("RoundPanel_TituloGrafica"));
        t->setIsRound(false);
        t->setBorders(0);
        t->setAlignment(vcl::taLeftJustify);
        t->setFont(forms::fuentePuntos(QStringLiteral("Arial"), 13, true));
        t->setColor(uint32_t(info.colorGray30));
        t->setLightColor(info.colorGray30);
        t->setDarkColor(info.colorGray30);
        TPen p = t->BorderPen();
        p.Color = info.colorGray60;
        t->setBorderPen(p);
        t->setCaption(QStringLiteral("  ") + titulo);
        t->setGeometry(resumen ? 0 : 1, top, std::max(0, anchoPagina - (resumen ? 0 : 2)), kAltoTituloGrafica);
        t->show();
        pagina.titulo = t;
        // The graph and its panels start below the title, and the graph's height is reduced by the
        // same amount.
        top += kAltoTituloGrafica;
    }
    pagina.topGrafica = top;
    g->establecerCaracteristicas();
    g->establecerDimensiones(std::max(0, L - 1), std::max(0, alto - top), top, 0);
    if (barras) {
        auto* b = new TLineaGraficaBarra(colorBarraGrafica(0));
        if (!ejes.empty())
            b->setUnidad(nombreUnidad(ejes.front()->Unidad));
        // Kept by the page until the finish adds it to the chart.
        pagina.barrasPendientes = b;
    }
    // Must come before the measurements are added: insertarNuevaLinea reads egNONE as the sign of
    // an X-Y page. The X range gets a margin of 1 at each end, so 0 to 50 is shown as -1 to 51.
    if (pagina.conEjeX) {
        g->setRangoInferior(unidadX->Min - 1, unidadX->Max + 1);
        g->setEstado(egNONE);
        pagina.numValores = 0;
    } else {
        pagina.numValores = kNumValoresTiempo;
    }
    if (grid)
        grid->borrarObjetos();
    const int32_t n = medidas ? medidas->numElementos() : 0;
    for (int32_t i = 0; i < n; ++i) {
        const TMedidaDataComPtr m = comoMedida(medidas, i);
        if (!m)
            continue;
        // Representations 4 and 5 are drawn, and the others go to the grid as rows. The X
        // measurement is in neither group and is handled after the loop.
        const int32_t r = m->getIdRepresentacion();
        if ((r == 4 || r == 5) && !esEjeX(*m))
            crearLineaGrafica_DATA_COM(ejes, m, i, contenedor, pagina);
        else if (!esEjeX(*m))
            filaGrid(grid, m, QString(), QStringLiteral("2"));
    }
    // Added last with index -1. It receives a panel that shows its value, but no curve, since the
    // other curves use it as their X.
    if (unidadX && unidadX->Medida)
        crearLineaGrafica_DATA_COM(ejes, unidadX->Medida, -1, contenedor, pagina);
    if (barras) {
        // The bars are handed over only now because insertarBarras makes its categories and labels
        // from the number of bars present. Clearing the pointer afterwards keeps liberar from
        // deleting them a second time.
        g->insertarBarras(pagina.barrasPendientes);
        pagina.barrasPendientes = nullptr;
        // The bar panels are drawn without a bottom border, so the last one closes the stack.
        if (!pagina.paneles.empty())
            pagina.paneles.back()->setBorders(kTodosLosBordes);
        QMargins mg = g->chart()->margins();
        // Leaves room above the plot for the label of the tallest bar.
        mg.setTop(kMargenSuperiorBarras);
        g->chart()->setMargins(mg);
    } else {
        g->mostrarEjeInferior(pagina.conEjeX, pagina.conEjeX ? nombreUnidad(unidadX->Unidad) : QString());
        if (!pagina.conEjeX)
            g->setRangoInferior(0, kNumValoresTiempo - 1);
        // Grid lines from both value axes would overlap at different heights, so those of the left
        // axis are kept.
        if (g->ejeDerecho())
            g->ejeDerecho()->setGridLineVisible(false);
    }
}

} // namespace

TColor colorLineaGrafica(int32_t indice)
{
    return indice >= 0 && indice < int32_t(kColoresLinea.size()) ? kColoresLinea[size_t(indice)] : kNegro;
}

TColor colorBarraGrafica(int32_t indice)
{
    return indice >= 0 && indice < int32_t(kColoresBarra.size()) ? kColoresBarra[size_t(indice)] : kNegro;
}

bool esGraficada(const TMedidaDataCom& medida)
{
    const int32_t r = medida.getIdRepresentacion();
    return r == 4 || r == 5 || r == 6;
}

// The first measurement with a graphic representation decides for the whole list, whatever follows
// it. A null list, or one without such a measurement, gives tgmNONE.
TTipoGraficaMedida tipoGraficaMedidas(const TLista* medidas)
{
    for (int32_t i = 0; medidas && i < medidas->numElementos(); ++i) {
        const TMedidaDataComPtr m = comoMedida(medidas, i);
        if (!m)
            continue;
        switch (m->getIdRepresentacion()) {
        case 4:
            return TTipoGraficaMedida::tgmGRAFICALINEAL;
        case 5:
            return TTipoGraficaMedida::tgmGRAFICABARRAS;
        case 6:
            return TTipoGraficaMedida::tgmINSTRUMENTOS;
        default:
            break;
        }
    }
    return TTipoGraficaMedida::tgmNONE;
}

void anadirUnidadEje(std::vector<TUnidadEjePtr>& ejes, const TMedidaDataComPtr& medida, TUnidadEjePtr& unidadX)
{
    if (!medida)
        return;
    const TUnidadPtr propia = medida->getUnidad();
    TUnidadPtr U = propia;
    double minimo = medida->getRangoVisInicial();
    double maximo = medida->getRangoVisFinal();
    // Both ends of the visible range are converted, each with its own target unit variable because
    // the call can change it. The display unit is taken from the first conversion alone.
    if (TGestionConversionPtr g = gestionConversion()) {
        TUnidadPtr hacia = propia;
        double v = minimo;
        if (g->conversion(propia, medida->getRangoVisInicial(), hacia, v) && hacia)
            U = hacia;
        minimo = v;
        v = maximo;
        TUnidadPtr hacia2 = propia;
        g->conversion(propia, medida->getRangoVisFinal(), hacia2, v);
        maximo = v;
    }
    // A converted range seldom ends on whole numbers, so it is widened to them: 0 to 62.1 becomes
    // 0 to 63. A range in its own unit is kept exactly.
    if (idDeUnidad(U) != idDeUnidad(propia)) {
        minimo = std::floor(minimo);
        maximo = std::ceil(maximo);
    }
    if (!std::isfinite(minimo))
        minimo = 0;
    if (!std::isfinite(maximo))
        maximo = 0;
    // The X axis is kept apart from the value axes and is the one entry that remembers its
    // measurement. If several measurements are marked X, the last one stays.
    if (esEjeX(*medida)) {
        unidadX = std::make_shared<TUnidadEje>(TUnidadEje{U, minimo, maximo, medida});
        return;
    }
    // Measurements with the same display unit share an axis that covers them all: 0 to 10 and -5
    // to 8 give -5 to 10.
    for (const TUnidadEjePtr& e : ejes) {
        if (idDeUnidad(e->Unidad) == idDeUnidad(U)) {
            e->Min = std::min(e->Min, minimo);
            e->Max = std::max(e->Max, maximo);
            return;
        }
    }
    // Inserting before the first larger order keeps the list ascending, with equal orders in
    // arrival order: 2 goes between 1 and 3, and a second 3 goes last. crearLineaGrafica_DATA_COM
    // relies on this when it takes the front and back entries for the left and right axes.
    const int32_t orden = U ? U->getOrdenGraficacion() : 0;
    auto it = std::find_if(ejes.begin(), ejes.end(), [&](const TUnidadEjePtr& e) {
        return (e->Unidad ? e->Unidad->getOrdenGraficacion() : 0) > orden;
    });
    ejes.insert(it, std::make_shared<TUnidadEje>(TUnidadEje{U, minimo, maximo, nullptr}));
}

void obtenerUnidadesEje(std::vector<TUnidadEjePtr>& ejes, TUnidadEjePtr& unidadX, bool soloGraficadas,
                        const TLista* medidas)
{
    ejes.clear();
    unidadX.reset();
    for (int32_t i = 0; medidas && i < medidas->numElementos(); ++i) {
        const TMedidaDataComPtr m = comoMedida(medidas, i);
        if (!m)
            continue;
        const int32_t r = m->getIdRepresentacion();
        // With soloGraficadas a measurement counts if it is drawn as a curve or bar, even without
        // a unit. Otherwise the unit decides: it must exist and be marked as one that can be
        // plotted, whatever the representation.
        const bool cuenta = soloGraficadas ? (r == 4 || r == 5) : (m->getUnidad() && m->getUnidad()->getGraficable() == 1);
        if (cuenta)
            anadirUnidadEje(ejes, m, unidadX);
    }
}

// The order is essential. Panels may hold a series of the graph, so they go first; curves and
// percentage ranges point into the histories, so datos is cleared after the graph is gone.
// barrasPendientes is non-null only while the bars have not yet been given to the chart.
void TPaginaGrafica::liberar()
{
    for (auto it = paneles.rbegin(); it != paneles.rend(); ++it)
        delete *it;
    paneles.clear();
    delete grafica;
    grafica = nullptr;
    delete titulo;
    titulo = nullptr;
    delete barrasPendientes;
    barrasPendientes = nullptr;
    datos.clear();
    curvasIzquierda = 0;
    curvasDerecha = 0;
}

void crearGrafica_DATA_COM(const std::vector<TUnidadEjePtr>& ejes, const TUnidadEjePtr& unidadX,
                           const QString& titulo, TTipoGraficaMedida tipo, QWidget* contenedor, TAdvListGrid* grid,
                           int32_t alto, TPaginaGrafica& pagina, const TLista* medidas)
{
    crearPagina(ejes, unidadX, titulo, tipo, contenedor, grid, alto, pagina, medidas, false);
}

// The summary page has no grid, starts at the very top and uses the compact panel style for all
// its measurements.
void crearGraficaResumen_DATA_COM(const std::vector<TUnidadEjePtr>& ejes, const TUnidadEjePtr& unidadX,
                                  const QString& titulo, TTipoGraficaMedida tipo, QWidget* contenedor, int32_t alto,
                                  TPaginaGrafica& pagina, const TLista* medidas)
{
    crearPagina(ejes, unidadX, titulo, tipo, contenedor, nullptr, alto, pagina, medidas, true);
}

void crearLineaGrafica_DATA_COM(const std::vector<TUnidadEjePtr>& ejes, const TMedidaDataComPtr& medida,
                                int32_t indice, QWidget* contenedor, TPaginaGrafica& pagina)
{
    TGrafica* g = pagina.grafica;
    if (!g || !medida)
        return;
    const bool x = esEjeX(*medida);
    const bool paginaBarras = pagina.tipo == TTipoGraficaMedida::tgmGRAFICABARRAS;
    // Only a bar page has bars: a bar measurement elsewhere is drawn as a curve.
    const bool curva = medida->getIdRepresentacion() == 4 || !paginaBarras;
    // The index is the number of histories so far. A limit curve is black but still adds a
    // history, so it uses up a colour: a curve after one normal curve and one limit gets the third
    // colour.
    TColor color = colorLineaGrafica(int32_t(pagina.datos.size()));
    Qt::PenStyle estilo = Qt::SolidLine;
    if (medida->getEsLimite()) {
        color = kNegro;
        estilo = Qt::DotLine;
    } else if (x) {
        color = kNegro;
    }
    const uint8_t aspecto = pagina.resumen ? 3 : (curva ? 1 : 2);
    auto* panel = new TPanel_MedidaGrafica(contenedor, aspecto);
    // Numbered in the page's order, so that each curve's panel can be named.
    panel->setObjectName(QStringLiteral("Panel_MedidaGrafica%1").arg(pagina.paneles.size()));
    panel->setObjeto(medida);
    QAbstractSeries* serie = nullptr;
    if (!x && curva) {
        // One axis puts everything on the left. With two, the first is left and the other right.
        // With more, the last keeps the right axis in real values and all others share the left in
        // percent of their own range, so with V, A and W in that order V and A share the left and
        // W stands on the right.
        const int32_t n = int32_t(ejes.size());
        TEjeVertical lado = TEjeVertical::izquierdo;
        const TUnidadEje* propio = ejeDeMedida(ejes, *medida);
        const bool porcentaje = n > 2 && propio != ejes.back().get() && pagina.tipo != TTipoGraficaMedida::tgmNONE;
        if (n == 2)
            lado = propio == ejes.front().get() ? TEjeVertical::izquierdo : TEjeVertical::derecho;
        else if (n > 2)
            lado = propio == ejes.back().get() ? TEjeVertical::derecho : TEjeVertical::izquierdo;
        // A measurement whose unit matches no axis has no range to scale by and gets a plain
        // history. The length is at least 1 because an X-Y page has numValores 0.
        auto dato = porcentaje && propio
                        ? std::make_shared<TDatoGrafica>(indice, std::max(1, pagina.numValores), true,
                                                         idDeUnidad(propio->Unidad), propio->Min, propio->Max,
                                                         nombreUnidad(propio->Unidad))
                        : std::make_shared<TDatoGrafica>(indice, std::max(1, pagina.numValores));
        // The page holds the history because the curve below receives a bare pointer to it.
        pagina.datos.push_back(dato);
        int32_t& contador = lado == TEjeVertical::izquierdo ? pagina.curvasIzquierda : pagina.curvasDerecha;
        // The unit goes out with the first curve of each side only, since insertarNuevaLinea would
        // append it to the axis format again. Percentage curves pass none, as their labels already
        // name each unit.
        const QString unidad = contador == 0 && !porcentaje && propio ? nombreUnidad(propio->Unidad) : QString();
        ++contador;
        TLineaGrafica* l = g->insertarNuevaLinea(dato.get(), color, estilo, medida, medida->getNombre(), unidad, lado);
        serie = l->serie();
    } else if (!x) {
        // A bar does not draw from this history; adding it advances the count used as the bar's
        // position, so the first bar is placed at 1.
        pagina.datos.push_back(std::make_shared<TDatoGrafica>(indice, std::max(1, pagina.numValores)));
        if (TLineaGraficaBarra* b = pagina.barrasPendientes)
            b->AnadirValor(double(pagina.datos.size()),
                           displaylib::convertirTextoValor(textoVisible(*medida), displaylib::separadorDecimal()),
                           QString());
    }
    const int32_t W = pagina.ancho;
    const int32_t L = W * 75 / 100;
    // The number of panels so far is both the row and the printed number, so the new panel is
    // added to the list at the very end.
    const int32_t k = int32_t(pagina.paneles.size());
    const int32_t top = pagina.topGrafica;
    if (aspecto == 3)
        panel->establecerDimensiones(W - L - 12, 24, L, top + 12 + 23 * k);
    else if (aspecto == 1)
        panel->establecerDimensiones(W - L - (pagina.conEjeX ? 12 : 0), 44, L, top + 43 * k);
    else
        panel->establecerDimensiones(W - L - 12, 22, L, top + (pagina.resumen ? 29 : 30) + 22 * k);
    forms::setAnchors(panel, forms::akTop | forms::akRight);
    // The series is given to the panel on pages over time only, and before its look and components
    // are set up.
    if (!pagina.conEjeX && serie)
        panel->setSerie(serie);
    panel->establecerCaracteristicas();
    if (aspecto == 2)
        panel->setBorders(boLeft | boTop | boRight);
    panel->establecerComponentes();
    // The X measurement has no curve, hence no colour to show.
    if (x)
        panel->ocultarPanelColor();
    else
        panel->asignarColor(color);
    panel->actualizarDato_DATA_COM();
    if (aspecto == 2 && !x)
        panel->actualizarNombre(QString::number(k + 1) + QStringLiteral(". ") + medida->getNombre());
    panel->show();
    pagina.paneles.push_back(panel);
}

void actualizarMedidasGrafica_DATA_COM(TTipoGraficaMedida tipo, const TLista* medidas, const TUnidadEjePtr& unidadX,
                                       TPaginaGrafica& pagina, TAdvListGrid* grid,
                                       const std::vector<TPanel_InstrumentosVirtuales*>& instrumentos)
{
    const QChar sep = displaylib::separadorDecimal();
    TGrafica* g = pagina.grafica;
    if (tipo == TTipoGraficaMedida::tgmGRAFICABARRAS) {
        TLineaGraficaBarra* b = g ? g->barras() : nullptr;
        // k counts the bar measurements in list order and serves as bar index, panel index and
        // printed number. It advances even when a value cannot be read, so that later bars keep
        // their places.
        int32_t k = 0;
        for (int32_t i = 0; medidas && i < medidas->numElementos(); ++i) {
            const TMedidaDataComPtr m = comoMedida(medidas, i);
            if (!m || m->getIdRepresentacion() != 5)
                continue;
            const std::optional<double> v = displaylib::leerNumero(textoVisible(*m), sep);
            if (b) {
                // Text that is not a number makes the bar null, which hides both bar and label
                // instead of leaving the previous value standing.
                if (v)
                    b->setValor(k, *v);
                else
                    b->setNulo(k, true);
            }
            if (k < int32_t(pagina.paneles.size()))
                pagina.paneles[size_t(k)]->actualizarNombre(QString::number(k + 1) + QStringLiteral(". ") +
                                                            m->getNombre());
            ++k;
        }
        // A bar page is never redrawn as a whole: its labels follow the values here.
        if (g)
            g->colocarEtiquetasBarras();
    } else {
        for (TPanel_MedidaGrafica* p : pagina.paneles)
            p->actualizarDato_DATA_COM();
        // Read once before the loop, so that all curves of this refresh receive the same X.
        QString textoX;
        if (unidadX && unidadX->Medida)
            textoX = textoVisible(*unidadX->Medida);
        if (g) {
            for (TLineaGrafica* l : g->getLineasGraficas()) {
                const auto m = std::dynamic_pointer_cast<TMedidaDataCom>(l->getObjeto());
                const QString texto = m ? textoVisible(*m) : QString();
                // An X-Y curve gets its point at once. A time curve only stores the sample in its
                // history and shows it at the graph's next redraw, which is why samples can keep
                // arriving while the graph is stopped.
                if (unidadX)
                    l->insertarValor(textoX, texto, sep);
                else if (l->getDatoGrafica())
                    l->getDatoGrafica()->insertarNuevoValor(texto, sep);
            }
        }
        for (TPanel_InstrumentosVirtuales* iv : instrumentos)
            iv->actualizarDato_DATA_COM();
    }
    if (!grid)
        return;
    for (int32_t r = 0; r < grid->countObjetos(); ++r) {
        // Object rows begin below the grid's fixed heading rows. Rows without a measurement in
        // slot 0 are left as they are.
        const TAdvObjetoGridPtr fila = grid->getObjeto(grid->FixedRows() + r);
        const auto m = fila ? std::dynamic_pointer_cast<TMedidaDataCom>(fila->getObjeto(0)) : nullptr;
        if (m)
            filaMedida(*fila, *m);
    }
    if (grid->countObjetos())
        grid->updateObjetos();
}

void crearInstrumentosVirtuales_DATA_COM(const TLista* medidas, TAdvListGrid* grid, QWidget* contenedor,
                                         std::vector<TPanel_InstrumentosVirtuales*>& instrumentos)
{
    // Only the list is emptied here; the panels it pointed to are not deleted. New panels get the
    // container as their parent.
    instrumentos.clear();
    if (grid)
        grid->borrarObjetos();
    const int32_t W = contenedor ? contenedor->contentsRect().width() : 0;
    const int32_t H = contenedor ? contenedor->height() : 0;
    for (int32_t i = 0; medidas && i < medidas->numElementos(); ++i) {
        const TMedidaDataComPtr m = comoMedida(medidas, i);
        if (!m)
            continue;
        // Measurements that are not instruments are listed in the grid instead.
        if (m->getIdRepresentacion() != 6) {
            filaGrid(grid, m, QStringLiteral("0"), QString());
            continue;
        }
        auto* iv = new TPanel_InstrumentosVirtuales(contenedor, 0, m->getId(), false);
        // A panel takes about a third of the width and half of the height: a 900 by 600 container
        // gives 295 by 289. The index passed is the number of instruments already made, so skipped
        // measurements leave no gap in the numbering.
        iv->establecerDimensiones(W / 3 - 5, H / 2 - 11, int32_t(instrumentos.size()));
        iv->establecerCaracteristicas();
        iv->establecerComponentes_DATA_COM(m->getRepresentacionIVirtualPaso(), m);
        iv->actualizarDato_DATA_COM();
        iv->show();
        instrumentos.push_back(iv);
    }
    if (contenedor)
        forms::setAnchors(contenedor, forms::akLeft | forms::akTop | forms::akRight);
}

} // namespace korvex::grafica
