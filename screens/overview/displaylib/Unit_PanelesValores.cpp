/*
 * Turns live values from two sources into label text and places it on the panels. On the classic
 * road a position stored by setDato is looked up by etiquetaClasica, and valorClasico adds the
 * unit when a measurement is given; on the runtime road textoMedida_DATA_COM builds the text from
 * the measurement itself. Units and limits pass through gestionConversion(), which may be absent;
 * they then stay in the measurement's own unit. The label builders read the panel's current size,
 * so establecerDimensiones has to run first. A refresh that finds no label to write to changes no
 * text.
 */
#include "screens/overview/displaylib/Unit_PanelesValores.h"

#include "screens/overview/displaylib/FilaMedida.h"

#include "screens/overview/displaylib/TextoValor.h"

#include "communication/facade/FComunicacion.h"
#include "controls/buttons/Unit_ImageButton.h"
#include "engine/entities/Coleccion.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/FComunicacion.h"
#include "foundation/units/GestionConversion.h"
#include "foundation/widgets/UtilsTexto.h"
#include "mainwindow/services/FormularioPrincipal.h"

#include <QLabel>

#include <cmath>
#include <exception>

namespace korvex {

using Unit_ImageButton::TImageButton;

namespace displaylib {

namespace {

constexpr int32_t kLadoBotonAyuda = 26;
// The three colour bytes are equal, so this grey is the same whichever way the channels are
// ordered.
constexpr uint32_t kColorCabecera = 0x00C4C4C4;

uint32_t dlColorAplicacion()
{
    // Without a configuration the panels turn white; the two helpers below give an empty text and
    // a null image in the same case.
    TConfiguracion* h = TConfiguracion::instancia();
    return h ? uint32_t(h->obtenerInforAplicacion().color) : 0x00FFFFFFu;
}

QString dlMensaje(const QString& clave)
{
    TConfiguracion* h = TConfiguracion::instancia();
    return h ? h->obtenerMensaje(clave) : QString();
}

QImage dlBitmap(const QString& nombre)
{
    TConfiguracion* h = TConfiguracion::instancia();
    return h ? h->obtenerBitmap(nombre) : QImage();
}

void dlPonerTexto(QLabel* l, const QString& texto)
{
    // A null label is a normal case: each layout creates only some of the labels, while a refresh
    // may set name and value together.
    if (l)
        l->setText(texto);
}

QString dlTextoEtiqueta(QLabel* l)
{
    return l ? l->text() : QString::fromLatin1(kSinValor);
}

// The unit a value of `unidad` is shown in (the unit itself without a converter).
TUnidadPtr dlUnidadVisible(const TUnidadPtr& unidad)
{
    // The converter writes its answer into destino, which starts as the unit itself so that an
    // absent converter leaves a usable result. If the converter leaves it null, the original unit
    // is returned, so the result is null only when `unidad` is.
    TUnidadPtr destino = unidad;
    if (TGestionConversionPtr g = gestionConversion())
        g->conversion(unidad, destino);
    return destino ? destino : unidad;
}

QString dlNombreUnidad(const TUnidadPtr& unidad)
{
    return unidad ? unidad->getNombre() : QString();
}

} // namespace

TValorClasico valorClasico(const QString& textoValor, const TMedidaDinamica* medida)
{
    TValorClasico r;
    const QString texto = textoValor.trimmed();
    r.numero = comunicacion::TFComunicacion::obtenerValorNumericoMedida(texto);
    // Without a measurement or a real unit there is nothing to convert: the trimmed reply is shown
    // whole, unidad stays empty and graficable stays false. The number already extracted above is
    // still returned.
    if (!medida || !medida->getUnidad() || medida->getUnidad()->getId() == 0) {
        r.texto = texto;
        return r;
    }
    const TUnidadPtr unidad = medida->getUnidad();
    const TUnidadPtr visible = dlUnidadVisible(unidad);
    r.unidad = dlNombreUnidad(visible);
    // A reply without a number must not reach the converter. The unit is still shown, so a value
    // in km/h reads "- km/h", and numero keeps the placeholder for callers to test.
    if (r.numero == QLatin1String(kSinValor)) {
        r.texto = QStringLiteral("- ") + r.unidad;
    } else {
        // Starts as the unconverted number, so that without a converter the value is shown as it
        // came, beside the name of its own unit.
        QString convertido = r.numero;
        if (TGestionConversionPtr g = gestionConversion())
            g->conversion(unidad, r.numero, convertido);
        // A value converted into another unit keeps three decimals, as on the runtime road: the
        // conversion writes up to ten.
        if (visible && visible->getId() != unidad->getId())
            convertido = aplicarResolucion(convertido, 0.0, 0, true, separadorDecimal());
        r.numero = convertido;
        r.texto = convertido + QLatin1Char(' ') + r.unidad;
    }
    // Only a flag of exactly 1 counts as drawable. It is asked of the display unit, not of the
    // unit the value arrived in.
    r.graficable = visible && visible->getGraficable() == 1;
    return r;
}

std::optional<QString> etiquetaClasica(int32_t indice)
{
    TFComunicacionPtr f = fComunicacion();
    // The range check lives here so that callers can pass any position. The -1 that TDato starts
    // with therefore gives no text until setDato has run, and a reply shorter than the last one
    // cannot be read past its end.
    if (!f || indice < 0 || indice >= f->getNumEtiquetas())
        return std::nullopt;
    return f->getEtiqueta(indice);
}

QLabel* crearEtiqueta(QWidget* panel, int32_t left, int32_t top, int32_t width, int32_t height,
                      Qt::Alignment alineacion)
{
    auto* l = new QLabel(panel);
    // Plain text keeps Qt from detecting markup, so a "<" in a value or name is shown as a
    // character.
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    // Callers give only the horizontal part of the alignment; the vertical centring is added here
    // for all labels.
    l->setAlignment(alineacion | Qt::AlignVCenter);
    QFont f = forms::fuentePuntos(QStringLiteral("Arial"), 13, true);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(p);
    // Builders subtract margins from the panel's size, which goes negative on a narrow panel; such
    // a label gets size 0 instead.
    l->setGeometry(left, top, std::max(0, width), std::max(0, height));
    // Qt leaves a child hidden when it is added to a parent that is already visible, so the label
    // has to be shown explicitly.
    l->show();
    return l;
}

QString textoLimite(double rangoVisInicial, double rangoVisFinal, bool esEstado, const TUnidadPtr& unidad,
                    bool maximo)
{
    // Both bounds must be 0 to count as missing: a range of 0 to 100 still gives "0" as its
    // minimum.
    if (esEstado || (rangoVisInicial == 0.0 && rangoVisFinal == 0.0))
        return QStringLiteral("n/a");
    double v = maximo ? rangoVisFinal : rangoVisInicial;
    // Conversion comes before rounding, because the whole number has to bound the value in the
    // unit the user reads.
    if (TGestionConversionPtr g = gestionConversion()) {
        double convertido = v;
        g->conversion(unidad, v, convertido);
        v = convertido;
    }
    // trunc cuts towards zero, which already rounds a negative maximum up and a positive minimum
    // down. Only the other two cases need a step outward: 12.3 gives maximum 13 and minimum 12,
    // while -3.5 gives maximum -3 and minimum -4. The range shown thus never excludes a real
    // bound.
    double entero = std::trunc(v);
    const bool fraccion = entero != v;
    if (maximo && fraccion && v > 0)
        entero += 1;
    if (!maximo && fraccion && v < 0)
        entero -= 1;
    // The integer overload writes all digits; the one for double would turn 8388608 into
    // "8.38861e+06".
    return QString::number(qint64(entero));
}

QString cortarNombreDosLineas(const QFont& fuente, int32_t ancho, const QString& nombre)
{
    if (TUtilsTexto::numeroLineasAjustado(fuente, ancho, nombre) <= 2)
        return nombre;
    // The split depends on "\r\n" being the break between wrapped lines. With fewer than two parts
    // the name is returned as it is, since the second line is read below.
    const QStringList lineas = TUtilsTexto::ajustarTextoAncho(fuente, ancho, nombre).split(QStringLiteral("\r\n"));
    if (lineas.size() < 2)
        return nombre;
    // Lines from the third on are dropped. "temperature" as second line becomes "temperatu...".
    // The lower bound of 0 matters for a one-character line: left() with a negative length would
    // return the whole line.
    const QString segunda = lineas.at(1);
    return lineas.at(0) + QStringLiteral("\r\n") + segunda.left(std::max<qsizetype>(0, segunda.size() - 2)) +
           QStringLiteral("...");
}

TTextoMedida textoMedida_DATA_COM(const TMedidaDataCom& medida)
{
    TTextoMedida t;
    // The unit is worked out before the state check, so a state also reports its unit's name and
    // drawable flag although its text carries no unit.
    const TUnidadPtr visible = dlUnidadVisible(medida.getUnidad());
    t.valor = obtenerValorResolucion_DATA_COM(medida, separadorDecimal());
    t.unidad = dlNombreUnidad(visible);
    t.graficable = visible && visible->getGraficable() == 1;
    if (medida.getEsEstado()) {
        t.texto = t.valor;
        return t;
    }
    // valorConUnidad decides from the value text and the exceptions whether a unit belongs there:
    // "12.5" in km/h becomes "12.5 km/h", a refused text stays bare.
    t.texto = valorConUnidad(t.valor, medida.getTieneExcepciones()) ? t.valor + QLatin1Char(' ') + t.unidad : t.valor;
    return t;
}

} // namespace displaylib

using displaylib::cortarNombreDosLineas;
using displaylib::crearEtiqueta;
using displaylib::dlBitmap;
using displaylib::dlColorAplicacion;
using displaylib::dlMensaje;
using displaylib::dlNombreUnidad;
using displaylib::dlPonerTexto;
using displaylib::dlTextoEtiqueta;
using displaylib::dlUnidadVisible;
using displaylib::etiquetaClasica;
using displaylib::kSinValor;
using displaylib::kColorCabecera;
using displaylib::kLadoBotonAyuda;
using displaylib::leerNumero;
using displaylib::separadorDecimal;
using displaylib::textoLimite;

// --- TPanel_ConsultaValores

TPanel_ConsultaValores::TPanel_ConsultaValores(QWidget* AOwner, int32_t idAyuda, int32_t idMedida)
    : forms::TPanel(AOwner), idAyuda_(idAyuda), idMedida_(idMedida)
{
    setObjectName(QStringLiteral("Panel_ConsultaValores"));
}

void TPanel_ConsultaValores::establecerDimensiones(int32_t width, int32_t height, int32_t left, int32_t top)
{
    setGeometry(left, top, width, height);
}

void TPanel_ConsultaValores::establecerCaracteristicas()
{
    // The three variants share the colour and differ in how the panel follows its parent: here it
    // keeps its place and stretches sideways, in the next two its place comes from client or right
    // alignment.
    setColor(dlColorAplicacion());
    forms::setAnchors(this, forms::akLeft | forms::akTop | forms::akRight);
}

void TPanel_ConsultaValores::establecerCaracteristicasValor()
{
    setColor(dlColorAplicacion());
    forms::setAlign(this, forms::alClient);
}

void TPanel_ConsultaValores::establecerCaracteristicasResultados()
{
    setColor(dlColorAplicacion());
    forms::setAlign(this, forms::alRight);
}

void TPanel_ConsultaValores::crearBotonAyuda()
{
    // A negative help id means no button at all. The second test makes repeated calls harmless, as
    // only the first creates a button.
    if (idAyuda_ <= -1 || botonAyuda_)
        return;
    const int32_t W = width();
    const int32_t H = height();
    botonAyuda_ = new TImageButton(this);
    botonAyuda_->setObjectName(QStringLiteral("RoundButton_Ayuda"));
    botonAyuda_->setGeometry(x() + W - 40, H / 2 - kLadoBotonAyuda / 2, kLadoBotonAyuda, kLadoBotonAyuda);
    botonAyuda_->setToolTip(dlMensaje(QStringLiteral("Mensaje_MostrarAyuda")));
    forms::setAnchors(botonAyuda_, forms::akTop | forms::akRight);
    botonAyuda_->setStyle(Unit_ImageButton::rbImagen);
    // A missing picture leaves the button without background.
    botonAyuda_->setBackground(dlBitmap(QStringLiteral("BTNInfo")));
    botonAyuda_->setBackgroundTransparent(true);
    // The ids are read at the moment of the click, through the panel, and not copied into the
    // handler.
    botonAyuda_->OnClick = [this](QObject*) { RoundButton_AyudaClick(); };
    // Id 0 gives a button that exists but stays hidden; from 1 on it is visible.
    forms::setVisiblePropio(botonAyuda_, idAyuda_ >= 1);
    // Keeps the button above the labels, which may cover the same area and would otherwise take
    // the click.
    botonAyuda_->raise();
}

void TPanel_ConsultaValores::establecerComponentes()
{
    // The width is read once, when the labels are built; later changes reach them through the
    // anchors. The name takes heights 6 to 48 and the value 53 to 91, so a panel lower than 91
    // pixels cuts the value off.
    const int32_t W = width();
    labelNombreValor_ = crearEtiqueta(this, 6, 6, W - 12, 42, Qt::AlignLeft);
    labelNombreValor_->setObjectName(QStringLiteral("Label_NombreValor"));
    forms::setAnchors(labelNombreValor_, forms::akLeft | forms::akTop | forms::akRight);
    labelDato_ = crearEtiqueta(this, 16, 53, W - 32, 38, Qt::AlignLeft);
    labelDato_->setObjectName(QStringLiteral("Label_Dato"));
    forms::setAnchors(labelDato_, forms::akLeft | forms::akTop | forms::akRight);
    forms::gestionarDisposicion(this);
    crearBotonAyuda();
}

void TPanel_ConsultaValores::establecerComponentesNombre()
{
    const int32_t W = width();
    // A visible help button costs the name 35 pixels: a panel 300 wide gives 260 with it and 295
    // without. Id 0 takes the wide form because its button is hidden.
    labelNombreValor_ = crearEtiqueta(this, 2, 2, idAyuda_ >= 1 ? W - 40 : W - 5, height() - 4, Qt::AlignLeft);
    forms::setAnchors(labelNombreValor_, forms::akLeft | forms::akTop | forms::akRight);
    forms::gestionarDisposicion(this);
    crearBotonAyuda();
}

void TPanel_ConsultaValores::establecerComponentesRangos()
{
    // Only the value label exists in this layout, with a margin of 5 pixels on each side, so the
    // name setters have no effect and getNombre returns the placeholder.
    labelDato_ = crearEtiqueta(this, 5, 5, width() - 10, height() - 10, Qt::AlignHCenter);
    forms::setAnchors(labelDato_, forms::akLeft | forms::akTop | forms::akRight);
    forms::gestionarDisposicion(this);
}

void TPanel_ConsultaValores::establecerComponentesCabeceras()
{
    labelCabecera_ = crearEtiqueta(this, 1, 1, width() - 2, height() - 2, Qt::AlignHCenter);
    // A QLabel does not paint its Window colour by itself; without this the grey set below would
    // not appear.
    labelCabecera_->setAutoFillBackground(true);
    QPalette p = labelCabecera_->palette();
    p.setColor(QPalette::Window, forms::colorVcl(kColorCabecera));
    labelCabecera_->setPalette(p);
    // Anchored on all four sides, so the grey keeps its border of 1 pixel when the panel is
    // resized.
    forms::setAnchors(labelCabecera_, forms::akLeft | forms::akTop | forms::akRight | forms::akBottom);
    forms::gestionarDisposicion(this);
}

void TPanel_ConsultaValores::setDato(int32_t indNombre, int32_t indValor)
{
    // Only stores the positions; the labels keep their old text until the next refresh.
    dato_ = {indNombre, indValor};
}

void TPanel_ConsultaValores::ponerDato(const QString& texto)
{
    dlPonerTexto(labelDato_, texto);
}

void TPanel_ConsultaValores::ponerNombre(const QString& texto)
{
    dlPonerTexto(labelNombreValor_, texto);
}

void TPanel_ConsultaValores::actualizarDato()
{
    const std::optional<QString> nombre = etiquetaClasica(dato_.indNombre);
    // The cut needs the label's font and width, hence the test for the label. Upper case is
    // applied first, since capitals are usually wider and a cut measured on the original text
    // could wrap again.
    if (nombre && labelNombreValor_)
        ponerNombre(cortarNombreDosLineas(labelNombreValor_->font(), labelNombreValor_->width(), nombre->toUpper()));
    else
        ponerNombre(QString::fromLatin1(kSinValor));
    const std::optional<QString> valor = etiquetaClasica(dato_.indValor);
    ponerDato(valor ? valor->trimmed() : QString::fromLatin1(kSinValor));
}

void TPanel_ConsultaValores::actualizarDatoValorNew()
{
    // Refreshes the value alone, which spares the name lookup and the text measuring when only new
    // values arrive.
    const std::optional<QString> valor = etiquetaClasica(dato_.indValor);
    ponerDato(valor ? valor->trimmed() : QString::fromLatin1(kSinValor));
}

void TPanel_ConsultaValores::actualizarDatoNombreNew()
{
    const std::optional<QString> nombre = etiquetaClasica(dato_.indNombre);
    ponerNombre(nombre ? nombre->toUpper() : QString::fromLatin1(kSinValor));
}

void TPanel_ConsultaValores::actualizarConMedida(const TMedidaDinamica* medida, bool conNombre)
{
    // The name is set before the value is looked up, so a missing value still leaves a correct
    // name on the panel.
    if (conNombre) {
        const std::optional<QString> nombre = etiquetaClasica(dato_.indNombre);
        ponerNombre(nombre ? nombre->toUpper() : QString::fromLatin1(kSinValor));
    }
    const std::optional<QString> valor = etiquetaClasica(dato_.indValor);
    // Ends here without touching the stored number and unit, which keep what the last successful
    // refresh gave them.
    if (!valor) {
        ponerDato(QString::fromLatin1(kSinValor));
        return;
    }
    const displaylib::TValorClasico v = displaylib::valorClasico(*valor, medida);
    valorNoUnidad_ = comunicacion::TFComunicacion::obtenerValorNumericoMedida(valor->trimmed());
    ponerDato(v.texto);
    // Same test as in valorClasico: without a real unit, v carries no unit data, and copying it
    // would overwrite what is stored with blanks.
    if (!medida || !medida->getUnidad() || medida->getUnidad()->getId() == 0)
        return;
    unidadGraficable_ = v.graficable;
    if (!conNombre)
        nombreUnidad_ = v.unidad;
}

void TPanel_ConsultaValores::actualizarDato(const TMedidaDinamica* medida)
{
    actualizarConMedida(medida, true);
}

void TPanel_ConsultaValores::actualizarDatoValorNew(const TMedidaDinamica* medida)
{
    actualizarConMedida(medida, false);
}

void TPanel_ConsultaValores::actualizarDatoCabecera(const QString& cabecera)
{
    dlPonerTexto(labelCabecera_, cabecera);
}

void TPanel_ConsultaValores::actualizarMaximoDato(const TMedidaDinamica* medida)
{
    // A missing measurement reads the same as one without bounds: "n/a", not the dashes used for a
    // missing value.
    ponerDato(medida ? textoLimite(medida->getRangoVisInicial(), medida->getRangoVisFinal(), medida->getEsEstado(),
                                   medida->getUnidad(), true)
                     : QStringLiteral("n/a"));
}

void TPanel_ConsultaValores::actualizarMinimoDato(const TMedidaDinamica* medida)
{
    ponerDato(medida ? textoLimite(medida->getRangoVisInicial(), medida->getRangoVisFinal(), medida->getEsEstado(),
                                   medida->getUnidad(), false)
                     : QStringLiteral("n/a"));
}

QString TPanel_ConsultaValores::obtenerValorResolucion_DATA_COM(const TMedidaDataCom& medida) const
{
    return displaylib::obtenerValorResolucion_DATA_COM(medida, separadorDecimal());
}

void TPanel_ConsultaValores::actualizarDato_DATACOM(const TMedidaDataCom* medida)
{
    // A missing measurement puts the placeholder in both labels; the stored value and unit stay as
    // they were.
    if (!medida) {
        ponerNombre(QString::fromLatin1(kSinValor));
        ponerDato(QString::fromLatin1(kSinValor));
        return;
    }
    const displaylib::TTextoMedida t = displaylib::textoMedida_DATA_COM(*medida);
    ponerNombre(medida->getNombre());
    ponerDato(t.texto);
    // Value and unit are kept apart from the shown text, so that getValorSinUnidad and
    // getNombreUnidad need not take the label's text to pieces.
    valorNoUnidad_ = t.valor;
    nombreUnidad_ = t.unidad;
    unidadGraficable_ = t.graficable;
}

void TPanel_ConsultaValores::actualizarMaximoDato_DATACOM(const TMedidaDataCom* medida)
{
    ponerDato(medida ? textoLimite(medida->getRangoVisInicial(), medida->getRangoVisFinal(), medida->getEsEstado(),
                                   medida->getUnidad(), true)
                     : QStringLiteral("n/a"));
}

void TPanel_ConsultaValores::actualizarMinimoDato_DATACOM(const TMedidaDataCom* medida)
{
    ponerDato(medida ? textoLimite(medida->getRangoVisInicial(), medida->getRangoVisFinal(), medida->getEsEstado(),
                                   medida->getUnidad(), false)
                     : QStringLiteral("n/a"));
}

void TPanel_ConsultaValores::actualizarDatoColeccion_DATACOM(const TColeccion* coleccion)
{
    // The collection's value is shown exactly as it is given, with no unit and no conversion.
    ponerNombre(coleccion ? coleccion->getNombre() : QString::fromLatin1(kSinValor));
    ponerDato(coleccion ? coleccion->getValor() : QString::fromLatin1(kSinValor));
}

QString TPanel_ConsultaValores::getValor() const
{
    // Reads back what is on screen, unit included; a layout without a value label gives the
    // placeholder.
    return dlTextoEtiqueta(labelDato_);
}

QString TPanel_ConsultaValores::getNombre() const
{
    return dlTextoEtiqueta(labelNombreValor_);
}

QString TPanel_ConsultaValores::getValorSinUnidad()
{
    // Placeholders become an empty text, so callers test for empty only. The stored value itself
    // is changed, which is why the method is not const; a second call gives the same result.
    if (valorNoUnidad_ == QLatin1String("---") || valorNoUnidad_ == QLatin1String(kSinValor))
        valorNoUnidad_.clear();
    // Removes every plus sign, so "+12.5" becomes "12.5"; a minus stays.
    valorNoUnidad_.remove(QLatin1Char('+'));
    return valorNoUnidad_;
}

void TPanel_ConsultaValores::RoundButton_AyudaClick()
{
    // Without a main form the click does nothing.
    if (IFormularioPrincipalPtr f = formularioPrincipal())
        f->cargarAyuda(idAyuda_, true, idMedida_, nullptr);
}

// --- TPanel_MedidaValores

TPanel_MedidaValores::TPanel_MedidaValores(QWidget* AOwner) : forms::TPanel(AOwner)
{
    setObjectName(QStringLiteral("Panel_MedidaValores"));
}

void TPanel_MedidaValores::establecerDimensiones(int32_t width, int32_t height, int32_t left, int32_t top)
{
    setGeometry(left, top, width, height);
}

void TPanel_MedidaValores::establecerCaracteristicas()
{
    setColor(dlColorAplicacion());
    forms::setAnchors(this, forms::akLeft | forms::akTop | forms::akRight);
}

void TPanel_MedidaValores::establecerCaracteristicasValor()
{
    // Used where the panel fills the space its aligned neighbours leave; the variant below docks
    // it at the right instead.
    setColor(dlColorAplicacion());
    forms::setAlign(this, forms::alClient);
}

void TPanel_MedidaValores::establecerCaracteristicasResultados()
{
    setColor(dlColorAplicacion());
    forms::setAlign(this, forms::alRight);
}

void TPanel_MedidaValores::establecerComponentes()
{
    const int32_t W = width();
    labelNombreValor_ = crearEtiqueta(this, 6, 6, W - 12, 42, Qt::AlignLeft);
    // The value is right-aligned and ends at 166, the unit starts at 171, so numbers of any length
    // stand next to their unit. The unit takes the rest up to a margin of 16: a panel 300 wide
    // gives it 113 pixels, one of 187 or less gives it none.
    labelDato_ = crearEtiqueta(this, 16, 53, 150, 38, Qt::AlignRight);
    labelUnidad_ = crearEtiqueta(this, 171, 53, W - 187, 38, Qt::AlignLeft);
    forms::setAnchors(labelUnidad_, forms::akLeft | forms::akTop | forms::akRight);
    forms::gestionarDisposicion(this);
}

void TPanel_MedidaValores::establecerComponentesNombre()
{
    // The 40 pixels at the right are always left free here, as this panel has no help id to decide
    // by.
    labelNombreValor_ = crearEtiqueta(this, 2, 2, width() - 40, height() - 4, Qt::AlignLeft);
    forms::setAnchors(labelNombreValor_, forms::akLeft | forms::akTop | forms::akRight);
    forms::gestionarDisposicion(this);
}

void TPanel_MedidaValores::establecerComponentesRangos()
{
    labelDato_ = crearEtiqueta(this, 5, 5, width() - 10, height() - 10, Qt::AlignHCenter);
    forms::setAnchors(labelDato_, forms::akLeft | forms::akTop | forms::akRight);
    forms::gestionarDisposicion(this);
}

void TPanel_MedidaValores::establecerComponentesCabeceras()
{
    labelCabecera_ = crearEtiqueta(this, 1, 1, width() - 2, height() - 2, Qt::AlignHCenter);
    labelCabecera_->setAutoFillBackground(true);
    QPalette p = labelCabecera_->palette();
    p.setColor(QPalette::Window, forms::colorVcl(kColorCabecera));
    labelCabecera_->setPalette(p);
    forms::setAnchors(labelCabecera_, forms::akLeft | forms::akTop | forms::akRight | forms::akBottom);
    forms::gestionarDisposicion(this);
}

void TPanel_MedidaValores::setDato(int32_t indNombre, int32_t indValor, const QString& unidad)
{
    dato_ = {indNombre, indValor};
    // Trimmed once here, so the refreshes can append or show the unit without extra blanks.
    unidad_ = unidad.trimmed();
}

void TPanel_MedidaValores::actualizarDato()
{
    const std::optional<QString> nombre = etiquetaClasica(dato_.indNombre);
    dlPonerTexto(labelNombreValor_, nombre ? *nombre : QString::fromLatin1(kSinValor));
    const std::optional<QString> valor = etiquetaClasica(dato_.indValor);
    dlPonerTexto(labelDato_, valor ? valor->trimmed() : QString::fromLatin1(kSinValor));
    // The unit has its own label in the full layout and is shown even when the value is missing.
    dlPonerTexto(labelUnidad_, unidad_);
}

void TPanel_MedidaValores::actualizarDatoValorNew()
{
    const std::optional<QString> valor = etiquetaClasica(dato_.indValor);
    // Here the unit goes into the value label itself, behind one blank, so this refresh suits a
    // layout without a unit label. A missing value shows the placeholder without a unit.
    dlPonerTexto(labelDato_, valor ? valor->trimmed() + QLatin1Char(' ') + unidad_ : QString::fromLatin1(kSinValor));
}

void TPanel_MedidaValores::actualizarDatoNombreNew()
{
    const std::optional<QString> nombre = etiquetaClasica(dato_.indNombre);
    dlPonerTexto(labelNombreValor_, nombre ? nombre->toUpper() : QString::fromLatin1(kSinValor));
}

void TPanel_MedidaValores::actualizarMaximoDato(const TMedidaDinamica* medida)
{
    // Limits share the value label, so a panel shows either a value or a limit, whichever was
    // written last.
    dlPonerTexto(labelDato_, medida ? textoLimite(medida->getRangoVisInicial(), medida->getRangoVisFinal(),
                                                medida->getEsEstado(), medida->getUnidad(), true)
                                  : QStringLiteral("n/a"));
}

void TPanel_MedidaValores::actualizarMinimoDato(const TMedidaDinamica* medida)
{
    dlPonerTexto(labelDato_, medida ? textoLimite(medida->getRangoVisInicial(), medida->getRangoVisFinal(),
                                                medida->getEsEstado(), medida->getUnidad(), false)
                                  : QStringLiteral("n/a"));
}

void TPanel_MedidaValores::actualizarDatoCabecera(const QString& cabecera)
{
    dlPonerTexto(labelCabecera_, cabecera);
}

QString TPanel_MedidaValores::getNombre() const
{
    return dlTextoEtiqueta(labelNombreValor_);
}

QString TPanel_MedidaValores::getValor() const
{
    return dlTextoEtiqueta(labelDato_);
}

} // namespace korvex
