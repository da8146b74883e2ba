/*
 * Builds one area of a system-display page and keeps it up to date, with the area's kind, read
 * once in the constructor, selecting the branch in every step. The caller sizes the panel, then
 * calls establecerComponentes, which creates just the controls of that kind; the other pointers
 * stay null, and the helpers test for that. Refreshes pull the measurement from area_ and also
 * leave a text in valorInforme_ for getValor. For kind 5, the switch events go out through
 * FAccion, and accionTerminada_ tells the receiver whether the screen or the switch itself ended
 * the action.
 */
#include "screens/overview/displaylib/Unit_PanelSistemDisplay.h"

#include "screens/overview/displaylib/FilaMedida.h"
#include "screens/overview/displaylib/ImagenFiles.h"
#include "screens/overview/displaylib/Unit_PanelInstrumentosVirtuales.h"
#include "screens/overview/displaylib/TextoValor.h"

#include "controls/grids/Unit_ListGridSimple.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/units/GestionConversion.h"
#include "foundation/widgets/UtilsTexto.h"
#include "platform/forms/FormasVcl.h"
#include "platform/graphics32/KernelResampler.h"
#include "platform/widgets/Image32.h"
#include "platform/widgets/JvSwitch.h"

#include <QLabel>

#include <exception>

namespace korvex {

namespace {

constexpr TColor kBlancoSD = 0x00FFFFFF;
// The height includes the black line in its last pixel row, at y = 32 inside the title.
constexpr int32_t kAltoTituloSD = 33;

// Integer percentage, cut towards zero: pct(55, 48) is 2640 / 100 = 26.
int32_t pct(int32_t v, int32_t p) { return v * p / 100; }

// Fetches a named picture and scales it to the given size. A missing picture or a size below 1
// skips the scaling, so the result can be null or still have its own size.
QImage bitmapSD(const QString& nombre, int32_t ancho, int32_t alto)
{
    TConfiguracion* h = TConfiguracion::instancia();
    const QImage img = h ? h->obtenerBitmap(nombre) : QImage();
    if (img.isNull() || ancho < 1 || alto < 1)
        return img;
    return graphics32::remuestrear(img, ancho, alto,
                                   {graphics32::TKernelMode::kmTableNearest, 16});
}

// Gives the name of the unit after conversion to the one chosen for display. The measurement's own
// unit stands in when there is no conversion service or the conversion leaves no unit, and a
// measurement without a unit gives an empty name.
QString nombreUnidadVisible(const TMedidaDataCom& m)
{
    const TUnidadPtr unidad = m.getUnidad();
    TUnidadPtr visible = unidad;
    if (TGestionConversionPtr g = gestionConversion())
        g->conversion(unidad, visible);
    if (!visible)
        visible = unidad;
    return visible ? visible->getNombre() : QString();
}

} // namespace

TPanel_SistemDisplay::TPanel_SistemDisplay(const TAreaSystemDisplayDataComPtr& area, QWidget* padre)
    : TRoundPanel(padre), area_(area)
{
    setObjectName(QStringLiteral("Panel_SistemDisplay%1").arg(area ? area->getId() : 0));
    representacionArea_ = area ? area->getTipoRepresentacion() : 0;
    // An area that both starts an action and shows a measurement appears only while its action runs.
    const bool oculta = area && area->getIdAccion() != 0 && area->getIdMedida() != 0;
    // Only a panel with a parent gets an explicit visibility. Showing one without a parent would
    // open it as a window of its own, while an explicit hide on a child keeps it hidden when the
    // page around it is shown.
    if (padre)
        setVisible(!oculta);
}

void TPanel_SistemDisplay::establecerDimensiones(int32_t width, int32_t height, int32_t left, int32_t top)
{
    // Negative sizes become 0, so the percentage layouts below start from a size that is not
    // negative.
    setGeometry(left, top, std::max(0, width), std::max(0, height));
}

void TPanel_SistemDisplay::establecerCaracteristicas()
{
    setCaption(QString());
    setIsRound(false);
    // A state picture lies directly on the page, so this kind has no border, bevel or white fill;
    // the early return keeps the settings for the other kinds from undoing that.
    if (representacionArea_ == 3) {
        setBorders(0);
        setBorderPen({vcl::clBlack, 1, psClear});
        setStyle(rpsTransparent);
        setBevelInner(vcl::bvNone);
        setBevelOuter(vcl::bvNone);
        return;
    }
    setBorders(kTodosLosBordes);
    setBorderPen({vcl::clBlack, 1, psSolid});
    setColor(kBlancoSD);
    setLightColor(kBlancoSD);
    setDarkColor(kBlancoSD);
    setBevelOuter(vcl::bvRaised);
    setBevelInner(vcl::bvNone);
}

// Makes the common label for names and units. Plain text keeps characters such as < in a name from
// being read as markup, and the translucent background lets the panel's colour show through.
QLabel* TPanel_SistemDisplay::nuevaEtiqueta(QWidget* padre)
{
    auto* l = new QLabel(padre);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    l->setFont(forms::fuentePuntos(QStringLiteral("Arial"), 8));
    l->setAttribute(Qt::WA_TranslucentBackground);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(p);
    return l;
}

// Stacked layout: the name takes the top 48 %, and the value box and the unit share the bottom 48
// %. For 200 x 100 the name is 48 high and the value box sits at (3, 55), 99 wide and 42 high.
// tras is true when called after a resize.
void TPanel_SistemDisplay::colocarKind1(bool tras)
{
    const int32_t W = width(), H = height();
    labelNombreMedida_->setGeometry(3, 0, std::max(0, W - 3), pct(H, 48));
    panelDato_->setGeometry(3, H - pct(H, 48) + 3, std::max(0, pct(W, 51) - 3), std::max(0, pct(H, 48) - 6));
    // The unit label is 46 % of the width as built and 48 % after a resize.
    const int32_t u = pct(W, tras ? 48 : 46);
    // At a width of 200 the unit starts at 108 as built and at 104 after a resize; the value box
    // ends at 102, so the two do not overlap in either case.
    labelUnidad_->setGeometry(W - u, H - pct(H, 48), u, pct(H, 48));
}

// One-row layout, measured from the right edge: unit 15 %, gap 1 %, value 28 %, gap 1 %, and the
// name in what is left. For a width of 200 the unit starts at 170, the value box covers 112 to
// 168, and the name runs from 3 to 110.
void TPanel_SistemDisplay::colocarKind2()
{
    const int32_t W = width(), H = height();
    labelUnidad_->setGeometry(W - pct(W, 15), 0, pct(W, 15), H);
    panelDato_->setGeometry(W - (pct(W, 15) + pct(W, 1) + pct(W, 28)), 3, pct(W, 28), std::max(0, H - 6));
    labelNombreMedida_->setGeometry(3, 0, std::max(0, W - (pct(W, 15) + 2 * pct(W, 1) + pct(W, 28)) - 3), H);
}

// Scales both switch pictures to the current panel size, so it has to run again after each resize.
// isEnabled() is also false when a parent is disabled, and the off picture then follows the
// parent.
void TPanel_SistemDisplay::ponerImagenesSwitch()
{
    if (!switchAccion_)
        return;
    nombreOff_ = isEnabled() ? QStringLiteral("BTNFF") : QStringLiteral("BTNFFDis");
    switchAccion_->setGlyphOn(bitmapSD(QStringLiteral("BTNFFDown"), width(), height()));
    switchAccion_->setGlyphOff(bitmapSD(nombreOff_, width(), height()));
}

void TPanel_SistemDisplay::establecerComponentes()
{
    const int32_t W = width(), H = height();
    setToolTipDuration(-1);
    switch (representacionArea_) {
    case 1:
    case 2: {
        labelNombreMedida_ = nuevaEtiqueta(this);
        labelNombreMedida_->setObjectName(QStringLiteral("labelNombreMedida"));
        labelUnidad_ = nuevaEtiqueta(this);
        labelUnidad_->setObjectName(QStringLiteral("labelUnidad"));
        panelDato_ = new TRoundPanel(this);
        panelDato_->setObjectName(QStringLiteral("panelDato"));
        panelDato_->setIsRound(false);
        panelDato_->setColor(kBlancoSD);
        panelDato_->setLightColor(kBlancoSD);
        panelDato_->setDarkColor(kBlancoSD);
        panelDato_->setBorders(kTodosLosBordes);
        panelDato_->setBorderPen({vcl::clBlack, 1, psSolid});
        textoDato_ = new QLabel(panelDato_);
        textoDato_->setObjectName(QStringLiteral("textoDato"));
        textoDato_->setTextFormat(Qt::PlainText);
        textoDato_->setAlignment(Qt::AlignCenter);
        textoDato_->setFont(forms::fuentePuntos(QStringLiteral("Arial"), 10, true));
        textoDato_->setAttribute(Qt::WA_TranslucentBackground);
        forms::setAlign(textoDato_, forms::alClient);
        forms::gestionarDisposicion(panelDato_);
        // The labels and the value box must all exist by now, because the layout methods use them
        // without testing.
        if (representacionArea_ == 1)
            colocarKind1(false);
        else
            colocarKind2();
        break;
    }
    case 3:
        imagenEstado_ = new platform::TImage32(this);
        imagenEstado_->setObjectName(QStringLiteral("imagenEstado"));
        imagenEstado_->setGeometry(0, 0, W, H);
        forms::setAlign(imagenEstado_, forms::alClient);
        forms::gestionarDisposicion(this);
        break;
    case 4: {
        panelTituloEstados_ = new forms::TPanel(this);
        panelTituloEstados_->setObjectName(QStringLiteral("panelTituloEstados"));
        panelTituloEstados_->setColor(kBlancoSD);
        panelTituloEstados_->setGeometry(1, 1, std::max(0, W - 2), kAltoTituloSD);
        forms::setAnchors(panelTituloEstados_, forms::akLeft | forms::akTop | forms::akRight);
        shapeBottom_ = new QWidget(panelTituloEstados_);
        shapeBottom_->setObjectName(QStringLiteral("Shape_Bottom"));
        shapeBottom_->setAutoFillBackground(true);
        QPalette pal = shapeBottom_->palette();
        pal.setColor(QPalette::Window, Qt::black);
        shapeBottom_->setPalette(pal);
        // One pixel high on the last row of the title, this widget acts as the line between the
        // title and the list.
        shapeBottom_->setGeometry(0, kAltoTituloSD - 1, panelTituloEstados_->width(), 1);
        forms::setAlign(shapeBottom_, forms::alBottom);
        labelNombreMedidaEstados_ = nuevaEtiqueta(panelTituloEstados_);
        labelNombreMedidaEstados_->setObjectName(QStringLiteral("labelNombreMedidaEstados"));
        labelNombreMedidaEstados_->setGeometry(3, 2, std::max(0, panelTituloEstados_->width() - 6), 28);
        forms::setAnchors(labelNombreMedidaEstados_, forms::akLeft | forms::akTop | forms::akRight);
        forms::gestionarDisposicion(panelTituloEstados_);
        listGridEstados_ = new TListGridSimple(this);
        listGridEstados_->setObjectName(QStringLiteral("listGridEstados"));
        // The title starts at y = 1, so the list starts at 34. For a panel 150 high it gets 150 -
        // 34 - 1 = 115 and ends at 149, which leaves the last pixel row to the border.
        const int32_t top = 1 + kAltoTituloSD;
        listGridEstados_->setGeometry(1, top, std::max(0, W - 2), std::max(0, H - top - 1));
        forms::setAnchors(listGridEstados_, forms::akLeft | forms::akTop | forms::akRight | forms::akBottom);
        listGridEstados_->setColor(kBlancoSD);
        listGridEstados_->setColorOther(kBlancoSD);
        listGridEstados_->setGridColor(vcl::clBlack);
        listGridEstados_->setRowFocus(false);
        listGridEstados_->setScroll(false);
        listGridEstados_->setFont(forms::fuentePuntos(QStringLiteral("Arial"), 8));
        listGridEstados_->setDefaultRowHeight(24);
        // No fixed rows, so the first state is row 0; the refresh still adds FixedRows() when it
        // looks rows up.
        listGridEstados_->setFixedRows(0);
        listGridEstados_->anadirColumna(std::make_shared<TColumna>(QString(), acIzquierda, tcAjustada, 5, -1));
        TConfiguracion* h = TConfiguracion::instancia();
        // The pictures are listed off first and on second, in step with the "0" and "1" that the
        // refresh writes to column 1. Changing the order here would need the same change there.
        listGridEstados_->anadirColumna(std::make_shared<TColumna>(
            QString(), acCentrar, tcImagen, 5, 35, QImage(),
            QList<QImage>{h ? h->obtenerBitmap(QStringLiteral("EstadoOff")) : QImage(),
                          h ? h->obtenerBitmap(QStringLiteral("EstadoOn")) : QImage()}));
        // The rows come from the states of the measurement once, at build time; refreshes only
        // change which one is marked. Without a measurement the grid stays empty.
        if (const TMedidaDataComPtr m = area_ ? area_->getMedidaArea() : nullptr)
            displaylib::anadirEstadosDistintos(*listGridEstados_, *m);
        else
            listGridEstados_->updateObjetos();
        forms::gestionarDisposicion(this);
        break;
    }
    case 5: {
        switchAccion_ = new platform::TJvSwitch(this);
        switchAccion_->setObjectName(QStringLiteral("switchAccion"));
        switchAccion_->setGeometry(0, 0, W, H);
        forms::setAlign(switchAccion_, forms::alClient);
        const TAccionPtr a = area_ ? area_->getAccionArea() : nullptr;
        switchAccion_->setToolTip(a ? a->getNombre() : QString());
        ponerImagenesSwitch();
        // A new start clears the mark left by an earlier terminarAccion; otherwise a later
        // switch-off by hand would be reported as an action already ended. FAccion is looked up
        // when the event fires, so it may be set after the components are built.
        switchAccion_->OnOn = [this](platform::TJvSwitch*) {
            accionTerminada_ = false;
            if (FAccion) {
                const TAccionPtr ac = area_ ? area_->getAccionArea() : nullptr;
                FAccion(this, area_ ? area_->getIdAccion() : 0, ac ? ac->getCodigo() : 0, true, false);
            }
        };
        // Passes on who ended the action: accionTerminada_ is true when terminarAccion turned the
        // switch off and false when it was turned off after a normal start. An area without an
        // action sends code 0.
        switchAccion_->OnOff = [this](platform::TJvSwitch*) {
            if (FAccion) {
                const TAccionPtr ac = area_ ? area_->getAccionArea() : nullptr;
                FAccion(this, area_ ? area_->getIdAccion() : 0, ac ? ac->getCodigo() : 0, false, accionTerminada_);
            }
        };
        forms::gestionarDisposicion(this);
        break;
    }
    default: break;
    }
    // Controls made after the panel was shown show only when asked to.
    for (QWidget* w : findChildren<QWidget*>())
        w->show();
}

// Moves and resizes the panel, then lays out its kind again. The new size has to be set first,
// because the layouts and the switch pictures read width() and height(). The null tests allow a
// call before the components are built.
void TPanel_SistemDisplay::redimensionarPanel(int32_t width, int32_t height, int32_t left, int32_t top)
{
    establecerDimensiones(width, height, left, top);
    switch (representacionArea_) {
    case 1:
        if (labelNombreMedida_)
            colocarKind1(true);
        break;
    case 2:
        if (labelNombreMedida_)
            colocarKind2();
        break;
    case 4:
        if (listGridEstados_) {
            // Uses the same sum as the build: with the title at y = 1 and 33 high, a height of 150
            // gives 150 - 34 - 1 = 115. The width is passed back unchanged here.
            const int32_t top2 = panelTituloEstados_->y() + panelTituloEstados_->height();
            listGridEstados_->resize(listGridEstados_->width(), std::max(0, height - top2 - 1));
        }
        break;
    case 5: ponerImagenesSwitch(); break;
    default: break;
    }
    forms::realinear(this);
}

// Fits the name into at most two lines of the label's width. When it had to be cut, the tooltip
// holds the full name; otherwise the tooltip is cleared, so none remains from an earlier name. If
// the fitting throws, the no-value text appears and the tooltip is left alone.
void TPanel_SistemDisplay::ponerNombre(QLabel* l, const QString& nombre)
{
    if (!l)
        return;
    try {
        bool recortado = false;
        const QString t = TUtilsTexto::ajustarTextoLineasRecortado(l->font(), l->width(), recortado, 2, nombre);
        l->setText(t);
        l->setToolTip(recortado ? nombre : QString());
    } catch (const std::exception&) {
        l->setText(QString::fromLatin1(displaylib::kSinValor));
    }
}

// Fits the value on a single line. Exceptions pass on to the caller, which handles them in its own
// try block. Testing textoDato_ is enough for both controls, because panelDato_ is created just
// before it.
void TPanel_SistemDisplay::ponerValor(const QString& valor)
{
    if (!textoDato_)
        return;
    bool recortado = false;
    // Takes 4 pixels off for the frame: a box 99 wide leaves 95 for the text.
    const int32_t ancho = std::max(0, panelDato_->width() - 4);
    textoDato_->setText(TUtilsTexto::ajustarTextoLineasRecortado(textoDato_->font(), ancho, recortado, 1, valor));
    panelDato_->setToolTip(recortado ? valor : QString());
}

void TPanel_SistemDisplay::ponerUnidad(const QString& unidad)
{
    if (!labelUnidad_)
        return;
    bool recortado = false;
    labelUnidad_->setText(
        TUtilsTexto::ajustarTextoLineasRecortado(labelUnidad_->font(), labelUnidad_->width(), recortado, 1, unidad));
    labelUnidad_->setToolTip(recortado ? unidad : QString());
}

QString TPanel_SistemDisplay::textoDato() const { return textoDato_ ? textoDato_->text() : QString(); }

QString TPanel_SistemDisplay::getNombre() const
{
    const TMedidaDataComPtr m = area_ ? area_->getMedidaArea() : nullptr;
    return m ? m->getNombre() : QString();
}

// Reads the measurement once, then updates the controls of the panel's kind. Without a measurement
// it returns at once, and both the controls and valorInforme_ keep what they had.
void TPanel_SistemDisplay::actualizarDato_DATA_COM(const TMedidaDataCom*, int32_t)
{
    const TMedidaDataComPtr m = area_ ? area_->getMedidaArea() : nullptr;
    if (!m)
        return;
    const QString unidad = nombreUnidadVisible(*m);
    const QString valor = displaylib::obtenerValorMedidaActual_DATA_COM(*m, true, displaylib::separadorDecimal());
    // Set ahead of the switch, so each kind has a report text: a value of 12.5 with unit V gives
    // "12.5 V". Kind 4 keeps this text, and kind 3 replaces it with the value alone.
    valorInforme_ = valor + QLatin1Char(' ') + unidad;
    const QString nombre = m->getNombre().toUpper();
    switch (representacionArea_) {
    case 1:
    case 2:
        ponerNombre(labelNombreMedida_, nombre);
        try {
            ponerValor(valor.toUpper());
            // A state has no unit to display, so this break leaves the whole switch and the unit
            // label is not touched.
            if (m->getEsEstado())
                break;
            const bool conUnidad = displaylib::valorConUnidad(valor, m->getTieneExcepciones()) &&
                                   valor != QLatin1String("---");
            // The unit is written when the value calls for one and is not "---", or when the
            // measurement has exceptions but its present value is not one of them. In the
            // remaining cases the label keeps its text.
            if (conUnidad || (m->getTieneExcepciones() && !m->getValorEsExcepcion()))
                ponerUnidad(unidad);
            valorInforme_ = valor + QLatin1Char(' ') + unidad;
        } catch (const std::exception&) {
            // The text is set directly instead of through ponerValor, since the fitting in there
            // may be what threw.
            if (textoDato_)
                textoDato_->setText(QString::fromLatin1(displaylib::kSinValor));
            valorInforme_ = QString::fromLatin1(displaylib::kSinValor);
        }
        break;
    case 3:
        if (const TListaPtr l = m->getEstados())
            for (int32_t k = 0; k < l->numElementos(); ++k) {
                const auto e = l->getElemento<TEstadoDataCom>(k);
                // The comparison is with the value as delivered, not its upper-case form, and must
                // match exactly. States with a blank picture name are passed over.
                if (!e || e->getTextoEstado() != valor || e->getImagenColor().trimmed().isEmpty())
                    continue;
                const QImage img = displaylib::leerImagenFiles(e->getImagenColor());
                // A state whose picture cannot be read keeps the picture shown.
                if (img.isNull() || !imagenEstado_)
                    continue;
                // The loop goes on after a match, so if several states share the text, the last
                // one with a readable picture is shown. The lower limit of 1 keeps the target size
                // valid for a panel with no width or height.
                imagenEstado_->setImagen(graphics32::remuestrear(
                    img, std::max(1, width()), std::max(1, height()), {graphics32::TKernelMode::kmTableNearest, 16}));
                imagenEstado_->setToolTip(nombre);
            }
        valorInforme_ = valor;
        break;
    case 4:
        ponerNombre(labelNombreMedidaEstados_, nombre);
        if (listGridEstados_) {
            for (int32_t k = 0; k < listGridEstados_->countObjetos(); ++k) {
                // Row numbers count the fixed rows, while k counts only the states, hence the
                // offset.
                const TObjetoGridSimplePtr fila = listGridEstados_->getObjeto(k + listGridEstados_->FixedRows());
                if (!fila)
                    continue;
                // A row whose object is not a state gives null here and is marked as off.
                const auto e = std::dynamic_pointer_cast<TEstadoDataCom>(fila->getObjeto());
                const bool actual = e && e->getTextoEstado() == valor;
                fila->setValor(1, actual ? QStringLiteral("1") : QStringLiteral("0"));
                if (actual)
                    listGridEstados_->updateObjetosTopRow(fila, 0);
            }
            // Runs once after the loop, when all the rows have their new marks.
            listGridEstados_->updateObjetos();
        }
        update();
        break;
    default: break;
    }
}

// The flag has to be set before the switch is turned off, because the off event reads it while
// setStateOn runs. With the two lines swapped, FAccion would be told that the user stopped the
// action.
void TPanel_SistemDisplay::terminarAccion()
{
    accionTerminada_ = true;
    if (switchAccion_)
        switchAccion_->setStateOn(false);
}

// Changes the off picture alone: true selects the normal one and false the greyed name, and
// neither the switch's state nor its enabled flag is altered. Kinds without a switch ignore the
// call.
void TPanel_SistemDisplay::deshabilitarSwitch(bool estado)
{
    if (!switchAccion_)
        return;
    nombreOff_ = estado ? QStringLiteral("BTNFF") : QStringLiteral("BTNFFDis");
    switchAccion_->setGlyphOff(bitmapSD(nombreOff_, width(), height()));
}

} // namespace korvex
