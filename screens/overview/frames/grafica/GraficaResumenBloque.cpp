#include "screens/overview/frames/grafica/GraficaResumenBloque.h"

#include "screens/overview/displaylib/TextoValor.h"
#include "screens/overview/displaylib/grafica/Unit_PanelMedidaGrafica.h"

#include "controls/panels/Unit_RoundPanel.h"

#include <QChart>
#include <QLineSeries>
#include <QScrollBar>

#include <algorithm>

namespace korvex::grafica {

namespace {

constexpr TColor kBlancoResumen = 0xFFFFFF;
constexpr int32_t kSeparacionBarra = 12;

// The measurement the chart draws for a graphed one: a copy of the engine's measurement as it was
// recorded, or one made of the kept fields when there is no copy.
TMedidaDataComPtr medidaDibujada(const TMedidaGrafica& m)
{
    if (const auto copia = m.copia())
        return std::make_shared<TMedidaDataCom>(*copia);
    auto c = std::make_shared<TMedidaDataCom>(nullptr);
    c->setNombre(m.nombre());
    c->setUnidad(m.unidad());
    c->setId(m.id());
    c->setIdAyuda(m.idAyuda());
    c->setIdTipoMedida(m.idTipoMedida());
    c->setIdRepresentacion(m.idRepresentacion());
    return c;
}

// A recorded value text as the number the chart draws: formatted for display, then read.
std::optional<double> numero(const TMedidaDataCom& m, const QString& valor)
{
    const QChar sep = displaylib::separadorDecimal();
    return displaylib::leerNumero(displaylib::obtenerValorResolucionMedida_DATA_COM(m, valor, true, sep), sep);
}

} // namespace

TGraficaResumenBloque::TGraficaResumenBloque(const TGraficaResumen& grafica, QWidget* contenedor, bool paginar)
    : medidas_(std::make_shared<TLista>()), contenedor_(contenedor)
{
    std::vector<const QStringList*> valores;
    for (const TMedidaGraficaPtr& m : grafica.medidas()) {
        if (!m)
            continue;
        const TMedidaDataComPtr d = medidaDibujada(*m);
        d->setValor(m->valores().value(0));
        medidas_->setElemento(d);
        valores.push_back(&m->valores());
    }
    std::vector<TUnidadEjePtr> ejes;
    TUnidadEjePtr unidadX;
    obtenerUnidadesEje(ejes, unidadX, true, medidas_.get());
    conReferencia_ = unidadX != nullptr;
    if (ejes.size() > 2) {
        minL_ = 0;
        maxL_ = 100;
    } else if (!ejes.empty()) {
        minL_ = ejes.front()->Min;
        maxL_ = ejes.front()->Max;
    }
    if (!ejes.empty()) {
        minR_ = ejes.back()->Min;
        maxR_ = ejes.back()->Max;
    }
    const bool barras = grafica.getTipoGrafica() == TTipoGraficaMedida::tgmGRAFICABARRAS;
    const TTipoGraficaMedida tipo = barras ? TTipoGraficaMedida::tgmGRAFICABARRAS : TTipoGraficaMedida::tgmGRAFICALINEAL;
    crearGraficaResumen_DATA_COM(ejes, unidadX, grafica.getTitulo(), tipo, contenedor,
                                 std::max(0, contenedor->height() - 1), pagina_, medidas_.get());
    TGrafica* g = pagina_.grafica;

    // The measurements that have a legend panel, in panel order (the reference's panel comes last).
    std::vector<int32_t> conPanel;
    int32_t referencia = -1;
    for (int32_t i = 0; i < medidas_->numElementos(); ++i) {
        const auto m = medidas_->getElemento<TMedidaDataCom>(i);
        if (unidadX && m == unidadX->Medida)
            referencia = i;
        else
            conPanel.push_back(i);
    }
    for (size_t k = 0; k < pagina_.paneles.size() && k < conPanel.size(); ++k) {
        const QString nombre = medidas_->getElemento<TMedidaDataCom>(conPanel[k])->getNombre();
        pagina_.paneles[k]->actualizarNombre(barras ? QString::number(k + 1) + QStringLiteral(". ") + nombre : nombre);
    }

    if (barras) {
        if (TLineaGraficaBarra* b = g ? g->barras() : nullptr) {
            for (size_t k = 0; k < conPanel.size() && int32_t(k) < b->count(); ++k) {
                const auto m = medidas_->getElemento<TMedidaDataCom>(conPanel[k]);
                if (const std::optional<double> v = numero(*m, valores[size_t(conPanel[k])]->value(0))) {
                    b->setNulo(int32_t(k), false);
                    b->setValor(int32_t(k), *v);
                } else {
                    b->setNulo(int32_t(k), true);
                }
            }
            g->colocarEtiquetasBarras();
        }
    } else if (g) {
        const int32_t muestras = valores.empty() ? 0 : int32_t(valores.front()->size());
        for (TLineaGrafica* l : g->getLineasGraficas()) {
            QList<QPointF> p;
            const auto m = std::dynamic_pointer_cast<TMedidaDataCom>(l->getObjeto());
            int32_t k = -1;
            for (int32_t i = 0; m && i < medidas_->numElementos(); ++i)
                if (medidas_->getElemento(i) == m)
                    k = i;
            for (int32_t j = 0; k >= 0 && j < muestras; ++j) {
                std::optional<double> x = double(j);
                if (referencia >= 0)
                    x = numero(*unidadX->Medida, valores[size_t(referencia)]->value(j));
                std::optional<double> y = numero(*m, valores[size_t(k)]->value(j));
                if (!x || !y)
                    continue;
                double v = *y;
                if (const TDatoGrafica* d = l->getDatoGrafica())
                    d->obtenerValorEje(v);
                p.append(QPointF(*x, v));
            }
            puntos_.push_back(p);
        }
        if (!conReferencia_ && paginar && muestras > kPuntosPagina)
            paginas_ = (muestras + kPuntosPagina - 1) / kPuntosPagina;
        if (paginas_ > 1) {
            barra_ = new QScrollBar(Qt::Horizontal, contenedor);
            barra_->setObjectName(QStringLiteral("ScrollBar_Grafica"));
            barra_->setRange(0, paginas_ - 1);
            barra_->setPageStep(1);
            barra_->setSingleStep(1);
            const int32_t alto = barra_->sizeHint().height();
            g->resize(g->width(), std::max(0, g->height() - alto - kSeparacionBarra));
            QObject::connect(barra_, &QScrollBar::valueChanged, barra_, [this](int v) { mostrarPagina(v); });
            barra_->show();
        }
    }
    if (g)
        g->actualizarGrafica_DATA_COM(maxL_, minL_, maxR_, minR_, false);
    mostrarPagina(0);
    redimensionar(contenedor->width());
    if (g)
        g->show();
}

TGraficaResumenBloque::~TGraficaResumenBloque()
{
    delete barra_;
    pagina_.liberar();
}

void TGraficaResumenBloque::mostrarPagina(int32_t pagina)
{
    TGrafica* g = pagina_.grafica;
    if (!g || g->barras())
        return;
    actual_ = std::clamp(pagina, 0, paginas_ - 1);
    const std::vector<TLineaGrafica*>& lineas = g->getLineasGraficas();
    int32_t muestras = 0;
    for (const QList<QPointF>& p : puntos_)
        muestras = std::max(muestras, int32_t(p.size()));
    const double desde = conReferencia_ ? 0 : double(actual_ * kPuntosPagina);
    const double hasta = paginas_ > 1 ? desde + kPuntosPagina - 1 : std::max(kPuntosPagina, muestras) - 1;
    for (size_t i = 0; i < lineas.size() && i < puntos_.size(); ++i) {
        if (conReferencia_) {
            lineas[i]->serie()->replace(puntos_[i]);
            continue;
        }
        QList<QPointF> visibles;
        for (const QPointF& q : puntos_[i])
            if (q.x() >= desde && q.x() <= hasta)
                visibles.append(q);
        lineas[i]->serie()->replace(visibles);
    }
    if (!conReferencia_)
        g->setRangoInferior(desde, hasta);
}

void TGraficaResumenBloque::redimensionar(int32_t ancho)
{
    TGrafica* g = pagina_.grafica;
    const int32_t C = ancho * 75 / 100;
    if (pagina_.titulo)
        pagina_.titulo->resize(ancho, pagina_.titulo->height());
    for (TPanel_MedidaGrafica* p : pagina_.paneles)
        p->redimensionarPanel(std::max(0, ancho - C - 11), C);
    if (g)
        g->resize(C, g->height());
    if (barra_ && g) {
        const int32_t izquierda = std::max(0, int32_t(g->chart()->plotArea().left()));
        barra_->setGeometry(izquierda, g->y() + g->height() + 1, std::max(0, C - 2 * izquierda),
                            barra_->sizeHint().height());
    }
}

QImage TGraficaResumenBloque::imagenInforme(const TGraficaResumen& grafica)
{
    // The picture carries no title: the report writes it as its own line.
    TGraficaResumen sinTitulo = grafica;
    sinTitulo.setTitulo(QString());
    TRoundPanel panel;
    panel.setAttribute(Qt::WA_DontShowOnScreen);
    panel.setBorders(0);
    panel.setIsRound(false);
    panel.setColor(kBlancoResumen);
    panel.setLightColor(kBlancoResumen);
    panel.setDarkColor(kBlancoResumen);
    TPen pen = panel.BorderPen();
    pen.Style = psClear;
    panel.setBorderPen(pen);
    panel.resize(kAnchoImagenInforme, kAltoImagenInforme);
    TGraficaResumenBloque bloque(sinTitulo, &panel, false);
    panel.show();
    bloque.redimensionar(kAnchoImagenInforme);
    QImage imagen(kAnchoImagenInforme, kAltoImagenInforme, QImage::Format_RGB32);
    imagen.fill(Qt::white);
    panel.render(&imagen);
    panel.hide();
    return imagen;
}

} // namespace korvex::grafica
