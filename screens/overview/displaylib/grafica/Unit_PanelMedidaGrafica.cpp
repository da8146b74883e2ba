/*
 * Builds a legend panel whose child widgets depend on the aspect number and on whether a series is
 * attached, then keeps its name, value and check image current. establecerComponentes reads the
 * width and serie_ as they stand, so both have to be set before it runs. Values come either from
 * the measurement in objeto_ or from the label indices in dato_, and both routes end in
 * ponerValor. An aspect may lack some children, so later methods test each pointer before using
 * it.
 */
#include "screens/overview/displaylib/grafica/Unit_PanelMedidaGrafica.h"

#include "screens/overview/displaylib/TextoValor.h"
#include "screens/overview/displaylib/grafica/Grafica.h"

#include "controls/buttons/Unit_ImageButton.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/widgets/UtilsTexto.h"

#include <QAbstractSeries>
#include <QChart>
#include <QEvent>
#include <QLabel>

#include <exception>

namespace korvex {

using Unit_ImageButton::TImageButton;

namespace {

constexpr TColor kBlanco = 0xFFFFFF;
constexpr int32_t kLadoCheck = 20;

QImage imagenPanel(const QString& nombre)
{
    TConfiguracion* h = TConfiguracion::instancia();
    // Without a configuration instance the result is a null QImage.
    return h ? h->obtenerBitmap(nombre) : QImage();
}

QLabel* etiquetaPanel(QWidget* padre)
{
    auto* l = new QLabel(padre);
    // Names are data: plain text keeps a name containing "<" from being taken for markup by the
    // label's automatic format detection.
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    l->setFont(forms::fuentePuntos(QStringLiteral("Arial"), 12, false));
    l->setAttribute(Qt::WA_TranslucentBackground);
    return l;
}

} // namespace

TPanel_MedidaGrafica::TPanel_MedidaGrafica(QWidget* AOwner, uint8_t aspecto) : TRoundPanel(AOwner), aspecto_(aspecto)
{
    setObjectName(QStringLiteral("Panel_MedidaGrafica"));
}

void TPanel_MedidaGrafica::establecerDimensiones(int32_t width, int32_t height, int32_t left, int32_t top)
{
    // The parameters put the size first while setGeometry wants the position first; negative sizes
    // become 0.
    setGeometry(left, top, std::max(0, width), std::max(0, height));
}

void TPanel_MedidaGrafica::establecerCaracteristicas()
{
    setIsRound(false);
    TPen p = BorderPen();
    p.Color = grafica::inforGrafica().colorGray60;
    setBorderPen(p);
    setColor(uint32_t(kBlanco));
    setLightColor(kBlanco);
    setDarkColor(kBlanco);
}

void TPanel_MedidaGrafica::establecerComponentes()
{
    const int32_t W = width();
    // The button's first image is read from the series, so a series attached after this point gets
    // no button and no clickable name.
    if (aspecto_ != 2 && serie_) {
        botonCheck_ = new TImageButton(this);
        botonCheck_->setObjectName(QStringLiteral("RoundButton_Check"));
        botonCheck_->setStyle(Unit_ImageButton::rbImagen);
        botonCheck_->setGeometry(2, 2, kLadoCheck, kLadoCheck);
        ponerImagenCheck(serie_->isVisible());
        botonCheck_->OnClick = [this](QObject*) { conmutarSerie(); };
    }
    if (aspecto_ != 2) {
        panelColor_ = new forms::TPanel(this);
        panelColor_->setObjectName(QStringLiteral("panelColor"));
        // The line sits under what is above it: 41 is the value box's top 21 plus its height 20,
        // and 21 serves the aspects without a box.
        panelColor_->setGeometry(1, aspecto_ <= 1 ? 41 : 21, std::max(0, W - 2), 2);
        forms::setAnchors(panelColor_, forms::akLeft | forms::akTop);
    }
    if (aspecto_ <= 1) {
        panelDato_ = new TRoundPanel(this);
        panelDato_->setObjectName(QStringLiteral("panelDato"));
        panelDato_->setStyle(rpsTransparent);
        panelDato_->setIsRound(false);
        panelDato_->setAlignment(vcl::taLeftJustify);
        panelDato_->setFont(forms::fuentePuntos(QStringLiteral("Arial"), 12, false));
        panelDato_->setGeometry(5, 21, std::max(0, W - 10), 20);
    }
    labelNombreValor_ = etiquetaPanel(this);
    labelNombreValor_->setObjectName(QStringLiteral("labelNombreValor"));
    // With a button the name starts at 22, its left edge 2 plus its side 20. A panel 200 wide then
    // gives a label of 200 - 22 - 5 = 173.
    const int32_t izquierda = botonCheck_ ? 22 : 5;
    labelNombreValor_->setGeometry(izquierda, 0, std::max(0, W - izquierda - 5), 22);
    if (botonCheck_) {
        // QLabel has no click signal, so the filter catches the mouse release and makes the name
        // act like the button.
        labelNombreValor_->installEventFilter(this);
        labelNombreValor_->setCursor(Qt::PointingHandCursor);
    }
    forms::gestionarDisposicion(this);
}

bool TPanel_MedidaGrafica::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == labelNombreValor_ && evento->type() == QEvent::MouseButtonRelease) {
        conmutarSerie();
        return true;
    }
    return TRoundPanel::eventFilter(objeto, evento);
}

void TPanel_MedidaGrafica::ponerImagenCheck(bool visible)
{
    if (botonCheck_)
        botonCheck_->setBackground(imagenPanel(visible ? QStringLiteral("checkButtonT") : QStringLiteral("checkButtonF")));
}

void TPanel_MedidaGrafica::conmutarSerie()
{
    if (!serie_)
        return;
    // Showing needs no check; only hiding can leave the chart without curves.
    if (!serie_->isVisible()) {
        serie_->setVisible(true);
        ponerImagenCheck(true);
        return;
    }
    int32_t visibles = 0;
    // The count includes this series, which is visible here, so 2 means another one remains. A
    // series that belongs to no chart counts 0 and stays visible.
    if (QChart* c = serie_->chart()) {
        for (QAbstractSeries* s : c->series())
            visibles += s->isVisible() ? 1 : 0;
    }
    if (visibles < 2)
        return;
    serie_->setVisible(false);
    ponerImagenCheck(false);
}

void TPanel_MedidaGrafica::asignarColor(TColor color)
{
    if (panelColor_)
        panelColor_->setColor(uint32_t(color));
}

// The line stays in place and is only painted grey, so asignarColor is enough to bring the curve's
// colour back.
void TPanel_MedidaGrafica::ocultarPanelColor()
{
    if (panelColor_)
        panelColor_->setColor(uint32_t(grafica::inforGrafica().colorGray30));
}

void TPanel_MedidaGrafica::mostrarNombre()
{
    if (!labelNombreValor_)
        return;
    // The cut depends on the label's present font and width, so it starts from the full name each
    // time and a wider label can show more again.
    const QString cortado =
        TUtilsTexto::recortarTextoAncho(labelNombreValor_->font(), labelNombreValor_->width(), textoOriginal_);
    labelNombreValor_->setText(cortado);
    // An empty hint clears the one left by an earlier, longer name.
    setToolTip(cortado != textoOriginal_ ? textoOriginal_ : QString());
}

void TPanel_MedidaGrafica::actualizarNombre(const QString& nombre)
{
    if (nombre.isEmpty())
        return;
    textoOriginal_ = nombre;
    mostrarNombre();
}

void TPanel_MedidaGrafica::ponerValor(const QString& texto)
{
    if (panelDato_)
        panelDato_->setCaption(texto);
}

// Name and value are refreshed in separate try blocks, so a failure in one still lets the other
// update. An objeto_ that is null or of another type makes the cast null, and both then show
// kSinValor.
void TPanel_MedidaGrafica::actualizarDato_DATA_COM()
{
    const auto medida = std::dynamic_pointer_cast<TMedidaDataCom>(objeto_);
    try {
        if (!medida)
            throw std::runtime_error("no measurement");
        // Aspect 0 bypasses actualizarNombre: the name is set uncut, and an empty one replaces the
        // old.
        if (aspecto_ == 0) {
            textoOriginal_ = medida->getNombre();
            if (labelNombreValor_)
                labelNombreValor_->setText(textoOriginal_);
        } else {
            actualizarNombre(medida->getNombre());
        }
    } catch (const std::exception&) {
        if (labelNombreValor_)
            labelNombreValor_->setText(QString::fromLatin1(displaylib::kSinValor));
    }
    try {
        if (!medida)
            throw std::runtime_error("no measurement");
        const displaylib::TTextoMedida t = displaylib::textoMedida_DATA_COM(*medida);
        // "---" is no number and shows without its unit here.
        ponerValor(t.valor == QLatin1String("---") ? t.valor : t.texto);
    } catch (const std::exception&) {
        ponerValor(QString::fromLatin1(displaylib::kSinValor));
    }
}

void TPanel_MedidaGrafica::actualizarDato(const TMedidaDinamica* medida)
{
    // A missing name label keeps the previous name, whereas a missing value label below shows
    // kSinValor.
    if (const std::optional<QString> nombre = displaylib::etiquetaClasica(dato_.indNombre))
        actualizarNombre(nombre->toUpper());
    const std::optional<QString> valor = displaylib::etiquetaClasica(dato_.indValor);
    ponerValor(valor ? displaylib::valorClasico(*valor, medida).texto : QString::fromLatin1(displaylib::kSinValor));
}

void TPanel_MedidaGrafica::redimensionarPanel(int32_t width, int32_t left)
{
    move(left, y());
    resize(std::max(0, width), height());
    // Read back because resize respects the widget's minimum and maximum size; this-> is needed as
    // the parameter hides the method.
    const int32_t W = this->width();
    if (labelNombreValor_) {
        const int32_t l = labelNombreValor_->x();
        // At W = 200 with a button (l = 22), aspect 3 gets 195 - 22 = 173 and aspect 1 gets 178.
        const int32_t ancho = aspecto_ >= 2 ? (botonCheck_ ? W - 5 : W - 10) - l : W - l;
        labelNombreValor_->resize(std::max(0, ancho), labelNombreValor_->height());
    }
    if (panelDato_)
        panelDato_->resize(std::max(0, W - panelDato_->x()), panelDato_->height());
    if (panelColor_)
        panelColor_->resize(std::max(0, W - 2), panelColor_->height());
    // Has to follow the label's resize, since the cut measures its new width.
    mostrarNombre();
}

QString TPanel_MedidaGrafica::getValor() const
{
    return panelDato_ ? panelDato_->Caption() : QString::fromLatin1(displaylib::kSinValor);
}

// Returns the text as shown, possibly cut; textoOriginal_ holds the full name.
QString TPanel_MedidaGrafica::getNombre() const
{
    return labelNombreValor_ ? labelNombreValor_->text() : QString::fromLatin1(displaylib::kSinValor);
}

} // namespace korvex
