/*
 * Builds one of four instruments on a panel and keeps it fed with a live value: a gauge, a bar, a
 * text label or a list of states. An establecerComponentes call stores the unit, its display name
 * and the reference ranges first, then creates the title and the parts of one representation,
 * which read those fields. Each later actualizarDato call turns the current value into text and
 * number, lights the matching state, and passes the number to mostrarNumero for the scale and its
 * digits. Whichever parts were not created stay null, and the update and placement methods test
 * for that instead of asking for the representation. The flag clasico_ records which of the two
 * roads built the panel and changes how a step of 0 and values above the bar's maximum are
 * treated.
 */
#include "screens/overview/displaylib/Unit_PanelInstrumentosVirtuales.h"

#include "screens/overview/RangoReferencia.h"
#include "screens/overview/displaylib/TextoValor.h"

#include "communication/facade/FComunicacion.h"
#include "controls/buttons/Unit_ImageButton.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/units/GestionConversion.h"
#include "foundation/utils/Unit_Utils.h"
#include "foundation/widgets/UtilsTexto.h"
#include "mainwindow/services/FormularioPrincipal.h"
#include "platform/widgets/InstrumentosSuaves.h"

#include <QLabel>

#include <cmath>

namespace korvex {

using Unit_ImageButton::TImageButton;

namespace displaylib {

void anadirEstadosDistintos(TListGridSimple& grid, const TMedidaDataCom& medida)
{
    // Several states may carry the same text. The first one met becomes the row and its object;
    // later ones are skipped, since marcarEstado compares texts and would light all of them
    // together.
    QStringList vistos;
    if (TListaPtr l = medida.getEstados())
        for (int32_t k = 0; k < l->numElementos(); ++k)
            if (auto e = l->getElemento<TEstadoDataCom>(k)) {
                if (vistos.contains(e->getTextoEstado()))
                    continue;
                vistos << e->getTextoEstado();
                // These rows have no id of their own (-1); they are told apart by the state object
                // set below.
                auto fila = std::make_shared<TObjetoGridSimple>(-1, e->getTextoEstado());
                fila->addValor(e->getTextoEstado());
                fila->addValor(QStringLiteral("0"));
                fila->setObjeto(e);
                grid.anadirObjeto(fila, true);
            }
    grid.updateObjetos();
}

namespace {

// The title's height, also the top of the label and of the state list. colocarGauge and
// colocarBarra write the same 40 out as a number, so a change here has to be made there too.
constexpr int32_t kAltoTitulo = 40;
// A TColor holds blue, green and red from the high byte down, so 0x00DBE1E5 is red E5, green E1,
// blue DB.
constexpr TColor kColorTitulo = 0x00DBE1E5; // $E5E1DB
constexpr TColor kOscuroIV = 0x001A1A1A;
constexpr TColor kRojoIV = 0x000000FF;
constexpr TColor kBlancoIV = 0x00FFFFFF;

QColor qcIV(TColor c)
{
    return TUtils::aQColor(c);
}

// Like the two helpers after it, gives an empty result when there is no configuration. The font
// name is then empty, which is why the builders fall back to Arial.
TInforAplicacion inforIV()
{
    TConfiguracion* h = TConfiguracion::instancia();
    return h ? h->obtenerInforAplicacion() : TInforAplicacion();
}

QImage bitmapIV(const QString& nombre)
{
    TConfiguracion* h = TConfiguracion::instancia();
    return h ? h->obtenerBitmap(nombre) : QImage();
}

QString mensajeIV(const QString& clave)
{
    TConfiguracion* h = TConfiguracion::instancia();
    return h ? h->obtenerMensaje(clave) : QString();
}

// The unit the user sees in place of the measurement's own. The target starts as the unit itself
// and a null target falls back to it, so the result is null only when the argument is null.
TUnidadPtr unidadVisibleIV(const TUnidadPtr& unidad)
{
    TUnidadPtr destino = unidad;
    if (TGestionConversionPtr g = gestionConversion())
        g->conversion(unidad, destino);
    return destino ? destino : unidad;
}

// A missing unit counts as id 0, the same as a unit whose id is 0; actualizarDato uses this to
// recognise a value without unit.
int32_t idUnidad(const TUnidadPtr& u)
{
    return u ? u->getId() : 0;
}

// Drops the decimals. Its callers pass ends already taken through floor or ceil, so nothing is
// lost there.
QString textoEntero(double v)
{
    return QString::number(qint64(v));
}

} // namespace

// Red sits in the low byte: 1 is yellow, 2 blue, 3 dark red, 4 green and 5 orange. A code without
// colour gives a range no gauge section and leaves the thumb white.
std::optional<TColor> colorRangoReferencia(int32_t codigo)
{
    switch (codigo) {
    case 1: return 0x0000FFFF;
    case 2: return 0x00FF0000;
    case 3: return 0x000000BB;
    case 4: return 0x002DB530;
    case 5: return 0x00004FF2;
    default: return std::nullopt;
    }
}

// The comparisons are exact, so a resolution must be the same double as the literal. A value such
// as 0.5, or a 0.1 reached by arithmetic with a rounding error, takes the last format.
QString formatoEscala(double resolucion)
{
    if (resolucion == 1.0)
        return QStringLiteral("0");
    if (resolucion == 0.1)
        return QStringLiteral("000.0");
    if (resolucion == 0.01)
        return QStringLiteral("000.00");
    if (resolucion == 0.001)
        return QStringLiteral("000.000");
    return QStringLiteral("000.00");
}

} // namespace displaylib

using displaylib::bitmapIV;
using displaylib::colorRangoReferencia;
using displaylib::idUnidad;
using displaylib::inforIV;
using displaylib::kAltoTitulo;
using displaylib::kBlancoIV;
using displaylib::kColorTitulo;
using displaylib::kOscuroIV;
using displaylib::kRojoIV;
using displaylib::kSinValor;
using displaylib::mensajeIV;
using displaylib::qcIV;
using displaylib::textoEntero;
using displaylib::unidadVisibleIV;

// Only stores its arguments; no part exists until one of the establecerComponentes methods runs.
// Set the dimensions before that, because the builders read width() and height().
TPanel_InstrumentosVirtuales::TPanel_InstrumentosVirtuales(QWidget* AOwner, int32_t idAyuda, int32_t idMedida,
                                                           bool tieneImagenes)
    : TRoundPanel(AOwner), idAyuda_(idAyuda), idMedida_(idMedida), tieneImagenes_(tieneImagenes)
{
    setObjectName(QStringLiteral("Panel_InstrumentosVirtuales"));
}

// Places cell i in a grid of three columns. With width 300 and height 200, cell 4 is column 1 of
// the second row: left 308, top 205. An index above 8 keeps its present left, except that a panel
// at x 2 stays in the first column, and takes the third row's top.
void TPanel_InstrumentosVirtuales::establecerDimensiones(int32_t width, int32_t height, int32_t i)
{
    const int32_t columna = i <= 8 ? i % 3 : x() == 2 ? 0 : -1;
    int32_t left = x();
    if (columna == 0)
        left = 2;
    else if (columna == 1)
        left = width + 8;
    else if (columna == 2)
        left = 2 * width + 14;
    const int32_t top = i <= 2 ? 2 : i <= 5 ? height + 5 : 2 * height + 10;
    setGeometry(left, top, width, height);
}

void TPanel_InstrumentosVirtuales::establecerCaracteristicas()
{
    setColor(kBlancoIV);
    setLightColor(kBlancoIV);
    setDarkColor(kBlancoIV);
    TPen p = BorderPen();
    p.Color = kColorTitulo;
    setBorderPen(p);
}

// Converts from the measurement's unit to the display unit. The result starts as v, so without a
// conversion service the number passes unchanged. unidad_ must be set before the first call.
double TPanel_InstrumentosVirtuales::convertir(double v) const
{
    double r = v;
    if (TGestionConversionPtr g = gestionConversion())
        g->conversion(unidad_, v, r);
    return r;
}

void TPanel_InstrumentosVirtuales::construirTitulo(bool conBoton)
{
    const int32_t W = width();
    panelTitulo_ = new forms::TPanel(this);
    panelTitulo_->setObjectName(QStringLiteral("panelTitulo"));
    panelTitulo_->setColor(kColorTitulo);
    panelTitulo_->setGeometry(0, 0, W, kAltoTitulo);
    forms::setAnchors(panelTitulo_, forms::akLeft | forms::akTop | forms::akRight);
    const TInforAplicacion info = inforIV();
    // The name gives up 20 pixels when there is help or images, and 26 more for the button: a
    // panel 300 wide with a button leaves 254 for the text, while the button starts at 270.
    int32_t anchoNombre = (idAyuda_ >= 0 || tieneImagenes_) ? W - 20 : W;
    if (conBoton)
        anchoNombre -= 26;
    labelNombreValor_ = new QLabel(panelTitulo_);
    labelNombreValor_->setTextFormat(Qt::PlainText);
    labelNombreValor_->setWordWrap(true);
    labelNombreValor_->setAlignment(Qt::AlignCenter);
    QFont f = forms::fuentePuntos(info.NombreFuente.isEmpty() ? QStringLiteral("Arial") : info.NombreFuente, 8, true);
    labelNombreValor_->setFont(f);
    QPalette pal = labelNombreValor_->palette();
    pal.setColor(QPalette::WindowText, qcIV(info.ColorFuente));
    labelNombreValor_->setPalette(pal);
    labelNombreValor_->setGeometry(0, 0, std::max(0, anchoNombre), kAltoTitulo);
    forms::setAnchors(labelNombreValor_, forms::akLeft | forms::akTop | forms::akRight);
    if (conBoton) {
        botonAyuda_ = new TImageButton(panelTitulo_);
        botonAyuda_->setObjectName(QStringLiteral("RoundButton_Ayuda"));
        botonAyuda_->setGeometry(W - 30, 4, 26, 26);
        forms::setAnchors(botonAyuda_, forms::akTop | forms::akRight);
        botonAyuda_->setStyle(Unit_ImageButton::rbImagen);
        botonAyuda_->setBackgroundTransparent(true);
        botonAyuda_->setBackground(bitmapIV(QStringLiteral("BTNInfo")));
        botonAyuda_->setBackgroundDisabled(bitmapIV(QStringLiteral("BTNInfoDES")));
        botonAyuda_->setToolTip(mensajeIV(QStringLiteral("Mensaje_MostrarAyuda")));
        // A help id of 0 gets a button but a disabled one, unless there are images; only ids from
        // 1 up count as help to open.
        botonAyuda_->setEnabled(idAyuda_ >= 1 || tieneImagenes_);
        // Capturing this is sound because the button is a child of the title, itself a child of
        // this panel, so it does not outlive it.
        botonAyuda_->OnClick = [this](QObject*) { RoundButton_AyudaClick(); };
    }
    forms::gestionarDisposicion(panelTitulo_);
    forms::gestionarDisposicion(this);
}

// Builds the scale from ends converted to the display unit and widened to whole numbers. An
// original range of 0.5 to 9.2 that needs no conversion gives a scale from 0 to 10, and counts as
// fractional.
void TPanel_InstrumentosVirtuales::construirGauge(double visIni, double visFin, double paso, const TUnidadPtr& unidad,
                                                  const QString& formato, const std::vector<TRango>& rangos)
{
    gauge_ = new TAdvSmoothGauge(this);
    gauge_->setObjectName(QStringLiteral("gauge"));
    gauge_->setEnabled(false);
    const double ini = convertir(visIni);
    const double fin = convertir(visFin);
    const double minimo = std::floor(ini);
    const double maximo = std::ceil(fin);
    const bool fraccional = minimo != ini || maximo != fin;
    // The minimum must already lie below the new maximum when that is set. If the new maximum is
    // not above the present minimum, the minimum is first moved one below it; the real minimum
    // follows last.
    if (!(maximo > gauge_->Minimum()))
        gauge_->setMinimum(maximo - 1);
    gauge_->setMaximum(maximo);
    gauge_->setMinimum(minimo);
    // The runtime road takes the scale's maximum for a step of 0; the classic road converts the step as it is.
    const double pasoConv = paso == 0.0 && !clasico_ ? gauge_->Maximum() : convertir(paso);
    // When the user sees another unit, the converted ends and step seldom give a round count, so
    // the fixed layout is used. Otherwise the count comes from the step: 0 to 100 in steps of 20
    // gives 5 divisions.
    const bool otraUnidad = idUnidad(unidadVisibleIV(unidad)) != idUnidad(unidad);
    // A step of 0 has no count of its own: the fractional layout is used.
    if (otraUnidad || fraccional || pasoConv == 0.0)
        gauge_->setDivisions(2, 10);
    else
        gauge_->setDivisions(int(std::trunc((fin - ini) / pasoConv)), 4);
    // The format applies to the scale's numbers only; the digits below keep their own format with
    // two decimals.
    gauge_->setValueFormat(formato);
    // Sections are converted like the ends so that they line up with the scale. Ranges whose code
    // has no colour are left out.
    std::vector<TSeccionGauge> secciones;
    for (const TRango& r : rangos)
        if (const std::optional<TColor> c = colorRangoReferencia(r.color))
            secciones.push_back({convertir(r.inicio), convertir(r.fin), qcIV(*c)});
    gauge_->setSections(std::move(secciones));

    panelReloj_ = new forms::TPanel(this);
    panelReloj_->setObjectName(QStringLiteral("panel_reloj"));
    panelReloj_->setColor(0x00FFF9EC);
    labelReloj_ = new QLabel(panelReloj_);
    labelReloj_->setTextFormat(Qt::PlainText);
    labelReloj_->setAlignment(Qt::AlignCenter);
    const TInforAplicacion info = inforIV();
    labelReloj_->setFont(
        forms::fuentePuntos(info.NombreFuente.isEmpty() ? QStringLiteral("Arial") : info.NombreFuente, 7, true));
    // Uses the display name that establecerComponentes stored before calling this builder.
    labelReloj_->setText(nombreUnidad_);
    ledReloj_ = new TAdvSmoothLedLabel(panelReloj_);
    ledReloj_->setObjectName(QStringLiteral("led_reloj"));
    ledReloj_->setColorFondo(Qt::white);
    ledReloj_->setColorApagado(Qt::white);
    ledReloj_->setColorDigitos(qcIV(kOscuroIV));
    ledReloj_->setValueFormat(QStringLiteral("000.00"));
    // Has to come after the small panel, its label and its digits exist, since colocarGauge uses
    // all three once gauge_ is set.
    colocarGauge();
    // The texts report the widened scale while the fields below keep the exact ends. With 0.5 to
    // 9.2 the texts are "0" and "10", and on the classic road a value of 9.5 is within the scale
    // but shown in red.
    valorMinimo_ = textoEntero(minimo);
    valorMaximo_ = textoEntero(maximo);
    visIniConv_ = ini;
    visFinConv_ = fin;
}

// Centres a square gauge under the title and lays the digits over its lower half. A panel of 300
// by 240 gives a gauge of 200 at (50, 40) and a digits panel of 100 by 40 at (100, 168).
void TPanel_InstrumentosVirtuales::colocarGauge()
{
    if (!gauge_)
        return;
    const int32_t W = width(), H = height();
    const int32_t lado = std::max(0, H - 40);
    gauge_->setGeometry((W - lado) / 2, (H - lado + 40) / 2, lado, lado);
    const int32_t gw = gauge_->width(), gh = gauge_->height(), gt = gauge_->y();
    panelReloj_->setGeometry(W / 2 - gw / 4, gh / 7 + gt + gh / 2, gw / 2, gh / 5);
    const int32_t bw = panelReloj_->width(), bh = panelReloj_->height();
    labelReloj_->setGeometry(0, 0, bw, bh / 2);
    ledReloj_->setGeometry(8, bh / 2, std::max(0, bw - 16), bh / 2);
    // The digits panel overlaps the gauge and is its sibling, so it has to be on top to be seen.
    panelReloj_->raise();
}

// Unlike the gauge, the bar keeps the converted ends as they are, without widening them to whole
// numbers, and its minimum and maximum texts keep their decimals.
void TPanel_InstrumentosVirtuales::construirBarra(double visIni, double visFin, double paso, const TUnidadPtr&)
{
    barra_ = new TAdvSmoothTrackBar(this);
    barra_->setObjectName(QStringLiteral("barra"));
    barra_->setEnabled(false);
    const double ini = convertir(visIni);
    const double fin = convertir(visFin);
    barra_->setMaximum(fin);
    barra_->setMinimum(ini);
    // Reads the maximum back from the bar, so it must follow setMaximum. On the runtime road a
    // step of 0 becomes the whole maximum.
    barra_->setStep(paso == 0.0 && !clasico_ ? barra_->Maximum() : convertir(paso));
    const TInforAplicacion info = inforIV();
    led_ = new TAdvSmoothLedLabel(this);
    led_->setObjectName(QStringLiteral("led"));
    led_->setColorFondo(qcIV(info.ColorFuente));
    led_->setColorApagado(qcIV(info.ColorFuente));
    led_->setColorDigitos(Qt::white);
    led_->setValueFormat(QStringLiteral("000.00"));
    labelBarra_ = new QLabel(this);
    labelBarra_->setTextFormat(Qt::PlainText);
    QFont f = labelBarra_->font();
    f.setBold(true);
    labelBarra_->setFont(f);
    QPalette pal = labelBarra_->palette();
    pal.setColor(QPalette::WindowText, qcIV(info.ColorFuente));
    labelBarra_->setPalette(pal);
    labelBarra_->setText(nombreUnidad_);
    colocarBarra();
    valorMinimo_ = displaylib::textoNumero(ini, displaylib::separadorDecimal());
    valorMaximo_ = displaylib::textoNumero(fin, displaylib::separadorDecimal());
    visIniConv_ = ini;
    visFinConv_ = fin;
}

// Stacks unit, bar and digits around the middle of the area under the title. For 300 by 240 the
// unit label is at y 75, the bar at y 95 with a width of 270, and the digits at y 160. led_ and
// labelBarra_ exist whenever barra_ does and are not tested.
void TPanel_InstrumentosVirtuales::colocarBarra()
{
    if (!barra_)
        return;
    const int32_t W = width(), H = height();
    const int32_t ancho = H + 30;
    barra_->setGeometry((W - ancho) / 2, (H - 50 + 40) / 2 - 20, ancho, 50);
    led_->setGeometry((W - 120) / 2, (H - 50 + 40) / 2 + 50 - 5, 120, 25);
    labelBarra_->setGeometry((W - 40) / 2 + 14, (H - 50 + 40) / 2 - 40, 40, 25);
}

// The label is anchored on all four sides, so redimensionarPanel_DATA_COM has no placement of its
// own for it.
void TPanel_InstrumentosVirtuales::construirEtiqueta()
{
    labelEstado_ = new TAdvSmoothLabel(this);
    labelEstado_->setObjectName(QStringLiteral("label_estado"));
    labelEstado_->setCaptionColor(qcIV(0x00754F00));
    QFont f = forms::fuentePuntos(QStringLiteral("Arial"), 12, true);
    labelEstado_->setCaptionFont(f);
    labelEstado_->setGeometry(0, kAltoTitulo, width(), std::max(0, height() - kAltoTitulo));
    forms::setAnchors(labelEstado_, forms::akLeft | forms::akTop | forms::akRight | forms::akBottom);
}

// Creates an empty list; the caller adds the rows. Each row needs two values in column order: the
// state's text, then "0" or "1" for the image column, whose images are given as off, then on.
void TPanel_InstrumentosVirtuales::construirListaEstados()
{
    listGridEstados_ = new TListGridSimple(this);
    listGridEstados_->setObjectName(QStringLiteral("listGridEstados"));
    const int32_t W = width(), H = height();
    listGridEstados_->setGeometry(1, kAltoTitulo + 1, std::max(0, W - 2), std::max(0, H - kAltoTitulo - 2));
    forms::setAnchors(listGridEstados_, forms::akLeft | forms::akTop | forms::akRight | forms::akBottom);
    listGridEstados_->setColorOther(kBlancoIV);
    listGridEstados_->setGridColor(kColorTitulo);
    listGridEstados_->setFixedRows(0);
    listGridEstados_->setRowFocus(false);
    listGridEstados_->setScroll(false);
    // Five rows fill the area under the title, for instance 40 pixels each at a height of 240. The
    // floor of 1 keeps the row height positive on a very low panel.
    listGridEstados_->setDefaultRowHeight(std::max(1, (H - kAltoTitulo) / 5));
    listGridEstados_->anadirColumna(std::make_shared<TColumna>(QString(), acIzquierda, tcAjustada, 5, -1));
    listGridEstados_->anadirColumna(std::make_shared<TColumna>(
        QString(), acCentrar, tcImagen, 5, 35, QImage(),
        QList<QImage>{bitmapIV(QStringLiteral("EstadosOff")), bitmapIV(QStringLiteral("EstadosOn"))}));
}

// Call it once per panel: it creates new widgets and does not remove earlier ones. A null
// measurement still gives a title and a text label, and as unidad_ is then null, actualizarDato
// shows the reply's text unchanged.
void TPanel_InstrumentosVirtuales::establecerComponentes(const TMedidaDinamicaPtr& medida)
{
    clasico_ = true;
    objeto_ = medida;
    construirTitulo(idAyuda_ > -1);
    if (!medida) {
        idRepresentacion_ = 3;
        construirEtiqueta();
        return;
    }
    // Unit, unit name and ranges are stored before any builder runs, because convertir, the unit
    // labels and the gauge's sections read them.
    unidad_ = medida->getUnidad();
    const TUnidadPtr visible = unidadVisibleIV(unidad_);
    nombreUnidad_ = visible ? visible->getNombre() : QString();
    rangos_.clear();
    if (TListaPtr l = medida->getRangosReferencia())
        for (int32_t k = 0; k < l->numElementos(); ++k)
            if (auto r = l->getElemento<TRangoReferencia>(k))
                rangos_.push_back({r->getInicio(), r->getFin(), r->getColor()});
    // A measurement that is a state gets the list whatever representation it asks for, and needs
    // no scale.
    if (medida->getEsEstado()) {
        idRepresentacion_ = 0;
        construirListaEstados();
        if (TListaPtr l = medida->getEstados())
            for (int32_t k = 0; k < l->numElementos(); ++k)
                if (auto e = l->getElemento<TOpcion>(k)) {
                    auto fila = std::make_shared<TObjetoGridSimple>(e->getId(), e->getNombre());
                    fila->addValor(e->getNombre());
                    fila->addValor(QStringLiteral("0"));
                    listGridEstados_->anadirObjeto(fila, true);
                }
        listGridEstados_->updateObjetos();
        return;
    }
    resolucion_ = medida->getResolucion();
    idRepresentacion_ = medida->getIdRepresentacion();
    if (idRepresentacion_ == 1)
        construirBarra(medida->getRangoVisInicial(), medida->getRangoVisFinal(), medida->getSaltoVisualizacion(),
                       unidad_);
    else if (idRepresentacion_ == 2)
        construirGauge(medida->getRangoVisInicial(), medida->getRangoVisFinal(), medida->getSaltoVisualizacion(),
                       unidad_, QStringLiteral("000.00"), rangos_);
    else {
        // Any representation other than bar or gauge is recorded as 3, so getIdRepresentacion
        // reports what was really built.
        idRepresentacion_ = 3;
        construirEtiqueta();
    }
}

// The runtime counterpart, with the same order of steps and also to be called once. Here images
// alone are enough for a help button, and the representation comes from the caller instead of the
// measurement.
void TPanel_InstrumentosVirtuales::establecerComponentes_DATA_COM(int32_t idRepresentacion,
                                                                  const TMedidaDataComPtr& medida)
{
    clasico_ = false;
    objeto_ = medida;
    construirTitulo(idAyuda_ > -1 || tieneImagenes_);
    if (!medida) {
        idRepresentacion_ = 3;
        construirEtiqueta();
        return;
    }
    unidad_ = medida->getUnidad();
    const TUnidadPtr visible = unidadVisibleIV(unidad_);
    nombreUnidad_ = visible ? visible->getNombre() : QString();
    rangos_.clear();
    if (TListaPtr l = medida->getRangosReferencia())
        for (int32_t k = 0; k < l->numElementos(); ++k)
            if (auto r = l->getElemento<TRangoReferenciaDataCom>(k))
                rangos_.push_back({r->getInicio(), r->getFin(), r->getColor()});
    if (medida->getEsEstado()) {
        idRepresentacion_ = 0;
        construirListaEstados();
        displaylib::anadirEstadosDistintos(*listGridEstados_, *medida);
        return;
    }
    idRepresentacion_ = idRepresentacion;
    double ini = medida->getRangoVisInicial(), fin = medida->getRangoVisFinal();
    // Both visual ends at 0 mean that no visual range is given, so the scale takes the full range.
    // A single end at 0, as in 0 to 100, is an ordinary range.
    if (ini == 0.0 && fin == 0.0) {
        ini = medida->getRangoInicial();
        fin = medida->getRangoFinal();
    }
    if (idRepresentacion_ == 1) {
        construirBarra(ini, fin, medida->getStep(), unidad_);
    } else if (idRepresentacion_ == 2) {
        construirGauge(ini, fin, medida->getStep(), unidad_, displaylib::formatoEscala(medida->getIdResolucion()),
                       rangos_);
    } else {
        idRepresentacion_ = 3;
        construirEtiqueta();
    }
    // The red test of the digits uses the visual range, even when the scale took the full range.
    visIniConv_ = convertir(medida->getRangoVisInicial());
    visFinConv_ = convertir(medida->getRangoVisFinal());
}

// Moves the panel first, since colocarGauge and colocarBarra read the new width() and height().
void TPanel_InstrumentosVirtuales::redimensionarPanel_DATA_COM(int32_t width, int32_t height, int32_t cont)
{
    establecerDimensiones(width, height, cont);
    colocarGauge();
    if (ledReloj_ && panelReloj_) {
        const int32_t bw = panelReloj_->width(), bh = panelReloj_->height();
        // Replaces the margin of 8 that colocarGauge has just set with 4, so it has to run after
        // it.
        ledReloj_->setGeometry(4, bh / 2, std::max(0, bw - 8), bh / 2);
    }
    colocarBarra();
    if (listGridEstados_) {
        listGridEstados_->setGeometry(1, kAltoTitulo + 1, std::max(0, width - 2), std::max(0, height - kAltoTitulo - 2));
        // The row height does not follow from the anchors, so the five-row split is worked out
        // again for the new height.
        listGridEstados_->setDefaultRowHeight(std::max(1, (height - kAltoTitulo) / 5));
    }
}

// Only stores the two label positions; the screen changes at the next actualizarDato.
void TPanel_InstrumentosVirtuales::setDato(int32_t indNombre, int32_t indValor)
{
    dato_ = {indNombre, indValor};
}

// Lights every row whose text equals texto exactly and turns the others off, so a text that
// matches no state leaves the whole list off. It does nothing on a panel without a list.
void TPanel_InstrumentosVirtuales::marcarEstado(const QString& texto)
{
    if (!listGridEstados_)
        return;
    for (int32_t k = 0; k < listGridEstados_->countObjetos(); ++k) {
        TObjetoGridSimplePtr fila = listGridEstados_->getObjeto(k + listGridEstados_->FixedRows());
        if (!fila)
            continue;
        QString nombre = fila->getNombre();
        // Runtime rows carry a state object, whose present text is compared; classic rows have
        // none and are compared by name.
        if (auto e = std::dynamic_pointer_cast<TEstadoDataCom>(fila->getObjeto()))
            nombre = e->getTextoEstado();
        fila->setValor(1, nombre == texto ? QStringLiteral("1") : QStringLiteral("0"));
    }
    listGridEstados_->updateObjetos();
    update();
}

// Expects x in the display unit and converts the ranges to it before comparing. It touches only
// the parts that exist, so for a label or a state list it changes nothing visible.
void TPanel_InstrumentosVirtuales::mostrarNumero(double x, bool colorearFondo)
{
    const std::optional<TColor> sinRango;
    std::optional<TColor> colorRango;
    // The first range that contains x decides, both ends included: with 0 to 10 followed by 10 to
    // 20, a value of 10 takes the first. The search ends there even if that range's code has no
    // colour.
    for (const TRango& r : rangos_)
        if (convertir(r.inicio) <= x && x <= convertir(r.fin)) {
            colorRango = colorRangoReferencia(r.color);
            break;
        }
    if (barra_) {
        led_->setValue(x);
        // The runtime road holds the thumb at the bar's maximum, while the digits above still show
        // the full value.
        barra_->setPosition(clasico_ ? x : std::min(x, barra_->Maximum()));
        if (colorRango && colorearFondo)
            setColor(*colorRango);
        barra_->setThumbColor(qcIV(colorRango ? *colorRango : kBlancoIV));
    }
    if (gauge_) {
        gauge_->setValue(x);
        ledReloj_->setValue(x);
        // Values exactly on an end stay dark; only those beyond it turn red.
        ledReloj_->setColorDigitos(qcIV(x < visIniConv_ || x > visFinConv_ ? kRojoIV : kOscuroIV));
    }
}

// The classic update. Name and value come from the label positions given to setDato, and the value
// text may still contain its unit, so the numeric part is taken out, read, converted and written
// again with the display unit.
void TPanel_InstrumentosVirtuales::actualizarDato()
{
    const std::optional<QString> nombre = displaylib::etiquetaClasica(dato_.indNombre);
    if (labelNombreValor_)
        labelNombreValor_->setText(nombre ? TUtilsTexto::recortarTextoAncho(labelNombreValor_->font(),
                                                                           2 * labelNombreValor_->width(),
                                                                           nombre->toUpper())
                                          : QString::fromLatin1(kSinValor));
    const std::optional<QString> etiqueta = displaylib::etiquetaClasica(dato_.indValor);
    const QString texto = etiqueta ? etiqueta->trimmed() : QString::fromLatin1(kSinValor);
    valor_ = texto;
    // Keeps the number as the reply gave it, before conversion, whereas valor_ ends up with the
    // converted number and the unit.
    valorNoUnidad_ = comunicacion::TFComunicacion::obtenerValorNumericoMedida(texto);
    // Has to come before the return for state panels, which have nothing else to update.
    marcarEstado(texto);
    if (idRepresentacion_ == 0)
        return;
    // Without a unit there is nothing to convert, so the label takes the text whole, including
    // texts that are not numbers.
    if (labelEstado_ && idUnidad(unidad_) == 0) {
        labelEstado_->setCaption(texto);
        return;
    }
    const QString num = valorNoUnidad_;
    if (num == QLatin1String(kSinValor)) {
        // No number: the label says so, a gauge or bar keeps its last value.
        if (labelEstado_)
            labelEstado_->setCaption(QStringLiteral("- ") + nombreUnidad_);
        valor_ = QStringLiteral("- ") + nombreUnidad_;
        return;
    }
    // A text that is not a number ends the update here: scale, digits and label keep their last
    // reading, while valor_ already holds the new text.
    const std::optional<double> leido = displaylib::leerNumero(num, displaylib::separadorDecimal());
    if (!leido)
        return;
    const double v = convertir(*leido);
    const QString vt = displaylib::textoNumero(v, displaylib::separadorDecimal());
    valor_ = vt + QLatin1Char(' ') + nombreUnidad_;
    mostrarNumero(v, true);
    if (labelEstado_)
        labelEstado_->setCaption(vt + QLatin1Char(' ') + nombreUnidad_);
    const TUnidadPtr visible = unidadVisibleIV(unidad_);
    unidadGraficable_ = visible && visible->getGraficable() == 1;
}

QString TPanel_InstrumentosVirtuales::obtenerValorResolucion_DATA_COM(const TMedidaDataCom& medida) const
{
    return displaylib::obtenerValorResolucion_DATA_COM(medida, displaylib::separadorDecimal());
}

// The runtime update. It reads the measurement in objeto_, which setObjeto can replace; doing so
// changes the values shown but not the scale, ranges or list built earlier. Without a runtime
// measurement only the name is reset.
void TPanel_InstrumentosVirtuales::actualizarDato_DATA_COM()
{
    auto medida = std::dynamic_pointer_cast<TMedidaDataCom>(objeto_);
    if (!medida) {
        if (labelNombreValor_)
            labelNombreValor_->setText(QString::fromLatin1(kSinValor));
        return;
    }
    const TUnidadPtr visible = unidadVisibleIV(medida->getUnidad());
    const QString unidad = visible ? visible->getNombre() : QString();
    const QString v = obtenerValorResolucion_DATA_COM(*medida);
    if (labelNombreValor_)
        labelNombreValor_->setText(TUtilsTexto::recortarTextoAncho(labelNombreValor_->font(),
                                                                  2 * labelNombreValor_->width(), medida->getNombre()));
    // The unit is added here in every case, even after a text that is no number; the caption below
    // is more selective.
    valor_ = v + QLatin1Char(' ') + unidad;
    valorNoUnidad_ = v;
    marcarEstado(v);
    if (labelEstado_) {
        // The caption adds the unit to a number, or to a composite text such as "12:30" or
        // "120/80" as long as the measurement has no exceptions. A plain word such as "OFF" stands
        // alone.
        const bool sinExcepciones = !medida->getTieneExcepciones();
        const bool conUnidad = displaylib::leerNumero(v, displaylib::separadorDecimal()).has_value() ||
                               ((v.contains(QLatin1Char(':')) || v.contains(QLatin1Char('/'))) && sinExcepciones);
        labelEstado_->setCaption(conUnidad ? v + QLatin1Char(' ') + unidad : v);
        nombreUnidad_ = unidad;
    }
    // "---", "--" or any text that is no number stands at 0.
    const std::optional<double> x = displaylib::leerNumero(v, displaylib::separadorDecimal());
    mostrarNumero(x ? *x : 0.0, false);
    unidadGraficable_ = visible && visible->getGraficable() == 1;
}

// Returns the text on the label, which may have been shortened to fit and, on the classic road,
// put in capitals.
QString TPanel_InstrumentosVirtuales::getNombre() const
{
    return labelNombreValor_ ? labelNombreValor_->text() : QString::fromLatin1(kSinValor);
}

// Changes the stored text as well as returning it: a placeholder becomes empty and plus signs are
// removed, so "+12.5" gives "12.5". The next update that reaches a value writes the field again.
QString TPanel_InstrumentosVirtuales::getValorSinUnidad()
{
    if (valorNoUnidad_ == QLatin1String("---") || valorNoUnidad_ == QLatin1String(kSinValor))
        valorNoUnidad_.clear();
    valorNoUnidad_.remove(QLatin1Char('+'));
    return valorNoUnidad_;
}

// Ids of 0 or below are all passed as -1, and the measurement's id goes along in either case.
// Without a main form the click does nothing.
void TPanel_InstrumentosVirtuales::RoundButton_AyudaClick()
{
    if (IFormularioPrincipalPtr f = formularioPrincipal())
        f->cargarAyuda(idAyuda_ > 0 ? idAyuda_ : -1, true, idMedida_, nullptr);
}

} // namespace korvex
