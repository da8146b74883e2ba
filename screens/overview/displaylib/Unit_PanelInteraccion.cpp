/*
 * Builds and feeds a two-line panel with a name over a value, plus an optional help button. The
 * caller sizes the panel before establecerComponentes, because the labels and the button take
 * their geometry from the current width and height. Each later update goes through ponerNombre and
 * ponerDato, which do nothing until the labels exist. The labels themselves hold the shown texts,
 * so getNombre and getValor read them back from there. A source that is absent shows the no-value
 * text.
 */
#include "screens/overview/displaylib/Unit_PanelInteraccion.h"

#include "screens/overview/displaylib/TextoValor.h"

#include "controls/buttons/Unit_ImageButton.h"
#include "engine/entities/Coleccion.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/widgets/UtilsTexto.h"
#include "mainwindow/services/FormularioPrincipal.h"

#include <QLabel>

namespace korvex {

using Unit_ImageButton::TImageButton;

namespace {

constexpr int32_t kLadoAyuda = 26;

QString sinValor()
{
    return QString::fromLatin1(displaylib::kSinValor);
}

} // namespace

TPanel_Interaccion::TPanel_Interaccion(QWidget* AOwner, int32_t idAyuda, int32_t idMedida)
    : forms::TPanel(AOwner), idAyuda_(idAyuda), idMedida_(idMedida)
{
    setObjectName(QStringLiteral("Panel_Interaccion"));
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

// Size comes before position here, while setGeometry takes the position first.
void TPanel_Interaccion::establecerDimensiones(int32_t width, int32_t height, int32_t left, int32_t top)
{
    setGeometry(left, top, width, height);
}

void TPanel_Interaccion::establecerCaracteristicas()
{
    TConfiguracion* h = TConfiguracion::instancia();
    // With no configuration instance the panel is white.
    setColor(h ? uint32_t(h->obtenerInforAplicacion().color) : 0x00FFFFFFu);
    forms::setAnchors(this, forms::akLeft | forms::akTop | forms::akRight);
}

void TPanel_Interaccion::establecerComponentes()
{
    const int32_t W = width();
    const int32_t H = height();
    // For H = 60 the name line is 27 high and spans 6 to 33, and the value line starts at 6 + 27 +
    // 5 = 38 and is 21 high, ending at 59.
    const int32_t altoNombre = H * 45 / 100;
    labelNombreValor_ = displaylib::crearEtiqueta(this, 6, 6, W - 12, altoNombre, Qt::AlignLeft);
    labelNombreValor_->setObjectName(QStringLiteral("Label_NombreValor"));
    forms::setAnchors(labelNombreValor_, forms::akLeft | forms::akTop | forms::akRight);
    labelDato_ = displaylib::crearEtiqueta(this, 16, 6 + altoNombre + 5, W - 32, H * 35 / 100, Qt::AlignLeft);
    labelDato_->setObjectName(QStringLiteral("Label_Dato"));
    forms::setAnchors(labelDato_, forms::akLeft | forms::akTop | forms::akRight);
    forms::gestionarDisposicion(this);
    // An id of -1 makes no button, 0 makes one that stays hidden, and 1 or more makes a visible
    // one. botonAyuda_ is therefore null only for negative ids once the components are built.
    if (idAyuda_ > -1) {
        TConfiguracion* h = TConfiguracion::instancia();
        botonAyuda_ = new TImageButton(this);
        botonAyuda_->setObjectName(QStringLiteral("RoundButton_Ayuda"));
        botonAyuda_->setGeometry(x() + W - 40, H / 2 - kLadoAyuda / 2, kLadoAyuda, kLadoAyuda);
        botonAyuda_->setToolTip(h ? h->obtenerMensaje(QStringLiteral("Mensaje_MostrarAyuda")) : QString());
        forms::setAnchors(botonAyuda_, forms::akTop | forms::akRight);
        botonAyuda_->setStyle(Unit_ImageButton::rbImagen);
        botonAyuda_->setBackground(h ? h->obtenerBitmap(QStringLiteral("BTNInfo")) : QImage());
        botonAyuda_->setBackgroundTransparent(true);
        botonAyuda_->OnClick = [this](QObject*) { RoundButton_AyudaClick(); };
        forms::setVisiblePropio(botonAyuda_, idAyuda_ >= 1);
        // The name label spans almost the whole width, so the button has to be above it in the
        // stacking order to stay visible and clickable.
        botonAyuda_->raise();
    }
}

// Fits the font by trying sizes downwards and skips the work when the name is the one fitted last,
// since refreshes call this repeatedly with the same name. Without labels it returns before
// recording the name, so a later call still does the fitting.
void TPanel_Interaccion::ajustarFuenteNombre(const QString& nombre)
{
    // ajustado_ tells a first call with an empty name from a repeated one, as nombreAjustado_ also
    // starts empty.
    if (!labelNombreValor_ || (ajustado_ && nombre == nombreAjustado_))
        return;
    nombreAjustado_ = nombre;
    ajustado_ = true;
    QFont f = labelNombreValor_->font();
    const int32_t ancho = labelNombreValor_->width();
    const int32_t alto = labelNombreValor_->height();
    int32_t puntos = kPuntosNombre;
    for (;; --puntos) {
        f.setPointSize(puntos);
        const int32_t lineas = TUtilsTexto::numeroLineasAjustado(f, ancho, nombre);
        // With a label 27 high, two lines of 14 need 28 and the loop goes on; two lines of 13 need
        // 26 and it stops. At kPuntosMinimos it stops even if the text does not fit, which also
        // bounds the loop to four sizes.
        if (lineas * TUtilsTexto::altoTexto(f) <= alto || puntos <= kPuntosMinimos)
            break;
    }
    labelNombreValor_->setFont(f);
}

// Stores the positions and fits the font, but writes no text: actualizarDato does that. A position
// with no label is fitted as an empty name.
void TPanel_Interaccion::setDato(int32_t indNombre, int32_t indValor)
{
    dato_ = {indNombre, indValor};
    ajustarFuenteNombre(displaylib::etiquetaClasica(indNombre).value_or(QString()));
}

void TPanel_Interaccion::ponerNombre(const QString& texto)
{
    if (labelNombreValor_)
        labelNombreValor_->setText(texto);
}

void TPanel_Interaccion::ponerDato(const QString& texto)
{
    if (labelDato_)
        labelDato_->setText(texto);
}

void TPanel_Interaccion::actualizarDato()
{
    // The name and the value fail separately: a position outside the list shows "-----" in its line.
    const std::optional<QString> nombre = displaylib::etiquetaClasica(dato_.indNombre);
    ponerNombre(nombre ? *nombre : sinValor());
    const std::optional<QString> valor = displaylib::etiquetaClasica(dato_.indValor);
    ponerDato(valor ? valor->trimmed() : sinValor());
}

void TPanel_Interaccion::actualizarDato_DATA_COM(const TMedidaDataCom* medida)
{
    if (!medida) {
        ponerNombre(sinValor());
        ponerDato(sinValor());
        return;
    }
    // The font is fitted before the text is set, so the label never holds the new name with the
    // old size.
    ajustarFuenteNombre(medida->getNombre());
    ponerNombre(medida->getNombre());
    ponerDato(displaylib::textoMedida_DATA_COM(*medida).texto);
}

void TPanel_Interaccion::actualizarDatoColeccion_DATA_COM(const TColeccion* coleccion)
{
    if (!coleccion) {
        ponerNombre(sinValor());
        ponerDato(sinValor());
        return;
    }
    ajustarFuenteNombre(coleccion->getNombre());
    ponerNombre(coleccion->getNombre());
    ponerDato(coleccion->getValor());
}

// Leaves the name font as it is, at the size of the last fitted name or the label's initial one.
void TPanel_Interaccion::actualizarDato_Text(const QString& nombre, const QString& valor)
{
    ponerNombre(nombre);
    ponerDato(valor);
}

QString TPanel_Interaccion::obtenerValorResolucion_DATA_COM(const TMedidaDataCom& medida) const
{
    return displaylib::obtenerValorResolucion_DATA_COM(medida, displaylib::separadorDecimal());
}

QString TPanel_Interaccion::getValor() const
{
    return labelDato_ ? labelDato_->text() : sinValor();
}

QString TPanel_Interaccion::getNombre() const
{
    return labelNombreValor_ ? labelNombreValor_->text() : sinValor();
}

void TPanel_Interaccion::RoundButton_AyudaClick()
{
    // With no main form the click has no effect.
    if (IFormularioPrincipalPtr f = formularioPrincipal())
        f->cargarAyuda(idAyuda_, true, idMedida_, nullptr);
}

} // namespace korvex
