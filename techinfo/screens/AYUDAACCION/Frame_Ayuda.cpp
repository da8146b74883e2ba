/*
 * Shows a help entry as formatted text, as a set of framed pictures, or as both side by side.
 * Loading picks the entry, writes its text and chooses a layout; the layout step shows or hides
 * the panels and draws the first picture if none is selected. The selected picture index ties
 * these steps together: -1 means nothing is drawn yet, and writing a new entry's text sets it back
 * to that. Geometry is worked out in one place from the current visibility flags, so code that
 * shows or hides a part has to run the placement again afterwards. Releasing the frame drops the
 * entry and the selection, ready for the next load.
 */
#include "techinfo/screens/AYUDAACCION/Frame_Ayuda.h"

#include "catalogue/queries/ImagenContenido.h"
#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "controls/buttons/Unit_ImageButton.h"
#include "controls/panels/HeaderPanel.h"
#include "controls/richtext/Unit_RxFormatoTexto.h"
#include "foundation/cipher/Unit_Encriptacion.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/ImagenInfo.h"
#include "foundation/utils/Unit_Utils.h"
#include "foundation/widgets/UtilsTexto.h"
#include "mainwindow/form/ApoyoPantallas.h"
#include "mainwindow/form/RegistroFrames.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "platform/widgets/Image32.h"
#include "techinfo/data/LineaAyuda.h"
#include "techinfo/services/GestionAyuda.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextEdit>

namespace korvex {

namespace {

// The side tab of a picture's help: a narrow upright button whose caption reads bottom to top.
class TPestanaVertical : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    // The style draws the button without its text, then the caption is painted on turned axes.
    // After moving the origin to the bottom left corner and turning by -90 degrees, x runs
    // upwards, so the text rectangle swaps its sides: a tab of 25 by 100 centres its caption in
    // 100 by 25.
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter p(this);
        QStyleOptionButton o;
        initStyleOption(&o);
        o.text.clear();
        p.drawControl(QStyle::CE_PushButton, o);
        p.translate(0, height());
        p.rotate(-90);
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        p.drawText(QRect(0, 0, height(), width()), Qt::AlignCenter, text());
    }
};

// Height taken from the picture area for the Previous and Next strip, but only when there are two
// or more pictures.
constexpr int kAltoBotoneraAyuda = 35;
constexpr int kAnchoSplitterAyuda = 3;

// Builds a picture button with its four state bitmaps and a fixed size of 168 by 31; colocar
// relies on both buttons having the same width.
Unit_ImageButton::TImageButton* nuevoBotonAyuda(QWidget* padre, const QString& nombre, const TInforAplicacion& info)
{
    auto* b = new Unit_ImageButton::TImageButton(padre);
    b->setObjectName(nombre);
    b->setStyle(Unit_ImageButton::rbImagen);
    b->setBackground(pantallas::bitmap(QStringLiteral("BTN168")));
    b->setBackgroundDown(pantallas::bitmap(QStringLiteral("BTN168Down")));
    b->setBackgroundDisabled(pantallas::bitmap(QStringLiteral("BTN168Dis")));
    b->setBackgroundSelected(pantallas::bitmap(QStringLiteral("BTN168Sel")));
    b->setColorDisabledFont(info.colorGray60);
    // The font is read into a local copy, so the colour change counts only once it is set back.
    botones::TFont funcion = b->FunctionFont();
    funcion.Color = info.colorGray150;
    b->setFunctionFont(funcion);
    // The caption centred in the component screen's picture-button font.
    b->setAlignment(vcl::taCenter);
    QFont letra(QStringLiteral("Arial"));
    letra.setPixelSize(15);
    b->setFont(botones::TFont(letra, vcl::clBlack));
    b->resize(168, 31);
    return b;
}

// The editor's normal text colour as the rich-text writer takes it.
TColor colorTextoAyuda(const QTextEdit* e)
{
    // TColor keeps blue in the high byte and red in the low one, the reverse of the usual RGB
    // order: red 255, green 128, blue 0 gives 0x0080FF.
    const QColor c = e->palette().color(QPalette::Text);
    return TColor((c.blue() << 16) | (c.green() << 8) | c.red());
}

} // namespace

// Builds all children once and leaves both panels hidden until something is loaded. The placement
// comes last because it reaches into every child made before it.
TFrame_Ayuda::TFrame_Ayuda(QWidget* owner) : TFrameBase(QLatin1String(kClase), owner)
{
    // The frame is still hidden at this point, so Qt holds back the resize event until it is shown
    // and colocar does not run before the children exist.
    info_ = vestirFrame(this);

    // Lies outside the visible area: it exists to take the focus that eventFilter turns away from
    // the text editors.
    editAux_ = new QLineEdit(this);
    editAux_->setObjectName(QStringLiteral("Edit_Aux"));
    editAux_->setGeometry(-100, -100, 10, 10);

    // The call also fills cabeceraInformacion_ through its last argument, so it has to come before
    // the editor that takes that header as its parent.
    panelInformacion_ = nuevoPanelCabecera(this, QStringLiteral("Panel_Informacion"),
                                           QStringLiteral("NxHeaderPanel_Informacion"), info_, cabeceraInformacion_);
    editorInformacion_ = nuevoEditor(cabeceraInformacion_, QStringLiteral("RxRichEdit_Informacion"));
    panelInformacion_->hide();

    panelImagenes_ = nuevoPanelCabecera(this, QStringLiteral("Panel_Imagenes"), QStringLiteral("NxHeaderPanel_Imagen"),
                                        info_, cabeceraImagen_);
    labelNum_ = new QLabel(cabeceraImagen_);
    labelNum_->setObjectName(QStringLiteral("Label_NumImagenes"));
    labelNum_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    imagen_ = new platform::TImage32(cabeceraImagen_);
    imagen_->setObjectName(QStringLiteral("Image32_Imagen"));
    imagen_->setResampler(graphics32::TResampler::lanczos(graphics32::TKernelMode::kmTableNearest, 16));
    botonera_ = new QWidget(cabeceraImagen_);
    botonera_->setObjectName(QStringLiteral("Panel_BotoneraImagen"));
    botonPrev_ = nuevoBotonAyuda(botonera_, QStringLiteral("RoundButton_Prev"), info_);
    botonPrev_->setCaption(pantallas::mensaje(QStringLiteral("Mensaje_Anterior")));
    botonPrev_->OnClick = [this](QObject*) { RoundButton_PrevClick(); };
    botonNext_ = nuevoBotonAyuda(botonera_, QStringLiteral("RoundButton_Next"), info_);
    botonNext_->setCaption(pantallas::mensaje(QStringLiteral("Mensaje_Siguiente")));
    botonNext_->OnClick = [this](QObject*) { RoundButton_NextClick(); };
    pestana_ = nuevaPestana(cabeceraImagen_);
    connect(pestana_, &QPushButton::clicked, this, [this] { AdvTabSheet_InfoImagenClick(); });
    panelInfoImagen_ = new QWidget(cabeceraImagen_);
    panelInfoImagen_->setObjectName(QStringLiteral("Panel_InfoImagen"));
    panelInfoImagen_->resize(kAnchoInfoImagen, 10);
    editorInfoImagen_ = nuevoEditor(panelInfoImagen_, QStringLiteral("RxRichEdit_InfoImagen"));
    panelInfoImagen_->hide();
    splitter_ = new QWidget(cabeceraImagen_);
    splitter_->setObjectName(QStringLiteral("RxSplitter1"));
    splitter_->hide();
    panelImagenes_->hide();

    editorInformacion_->installEventFilter(this);
    editorInfoImagen_->installEventFilter(this);
    colocar();
}

TFrame_Ayuda::~TFrame_Ayuda() = default;

// Gives the widget its starting size and background and returns the colours used, which the
// constructor keeps for the other parts. Without a configuration instance a default
// TInforAplicacion serves instead.
TInforAplicacion TFrame_Ayuda::vestirFrame(QWidget* frame)
{
    frame->resize(788, 424);
    TConfiguracion* h = TConfiguracion::instancia();
    const TInforAplicacion info = h ? h->obtenerInforAplicacion() : TInforAplicacion();
    frame->setAutoFillBackground(true);
    QPalette pal = frame->palette();
    pal.setColor(QPalette::Window, TUtils::aQColor(info.color));
    frame->setPalette(pal);
    return info;
}

QTextEdit* TFrame_Ayuda::nuevoEditor(QWidget* padre, const QString& nombre)
{
    auto* e = new QTextEdit(padre);
    e->setObjectName(nombre);
    e->setReadOnly(true);
    e->setFrameShape(QFrame::NoFrame);
    // This stops focus by mouse and Tab only; a setFocus call would still get through, which is
    // why eventFilter watches these editors as well.
    e->setFocusPolicy(Qt::NoFocus);
    e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    e->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(12);
    e->setFont(f);
    return e;
}

// Makes two nested widgets: the outer panel is returned for showing, hiding and placing, while the
// header inside it comes back through `cabecera` and is the parent for the contents.
QWidget* TFrame_Ayuda::nuevoPanelCabecera(QWidget* padre, const QString& panel, const QString& nombreCabecera,
                                          const TInforAplicacion& info, THeaderPanel*& cabecera)
{
    auto* w = new QWidget(padre);
    w->setObjectName(panel);
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, TUtils::aQColor(info.color));
    w->setPalette(pal);
    cabecera = new THeaderPanel(w);
    cabecera->setObjectName(nombreCabecera);
    pantallas::vestirCabecera(cabecera);
    cabecera->setHeaderColor(info.colorGray30);
    cabecera->setBorderColor(info.colorGray60);
    return w;
}

// Starts hidden; it is shown only when the picture on view has help lines and the text panel is
// not beside it.
QPushButton* TFrame_Ayuda::nuevaPestana(QWidget* padre)
{
    auto* p = new TPestanaVertical(padre);
    p->setObjectName(QStringLiteral("AdvTabSheet_InfoImagen"));
    p->setFocusPolicy(Qt::NoFocus);
    p->setText(pantallas::mensaje(QStringLiteral("Mensaje_Informacion")));
    p->hide();
    return p;
}

// Puts the picture on a larger transparent canvas and draws three nested one-pixel rectangles
// round it. A picture of 100 by 50 gives a canvas of 106 by 55 with the picture at (3, 3). A null
// picture gives a null result, so no empty frame is drawn.
QImage TFrame_Ayuda::enmarcarImagen(const QImage& imagen, TColor colorGray60)
{
    if (imagen.isNull())
        return QImage();
    QImage r(imagen.width() + 6, imagen.height() + 5, QImage::Format_ARGB32_Premultiplied);
    r.fill(Qt::transparent);
    QPainter p(&r);
    p.drawImage(3, 3, imagen);
    p.setBrush(Qt::NoBrush);
    // Rectangles from (a, a) to (w - a, h - a), right and bottom edges excluded.
    auto rect = [&](int a, TColor c) {
        p.setPen(TUtils::aQColor(c));
        // drawRect with a one-pixel pen covers one pixel more than the size given, hence the extra
        // -1: on the canvas of 106 by 55 the outer rectangle is passed as 105 by 54 and reaches
        // the last column and row.
        p.drawRect(a, a, r.width() - 2 * a - 1, r.height() - 2 * a - 1);
    };
    // The subtraction darkens all three channels at once: 0xA0A0A0 becomes 0x808080 here and
    // 0x606060 in the next ring. It needs at least 0x40 in each channel, otherwise one channel
    // borrows from its neighbour.
    rect(0, colorGray60 - 0x202020);
    rect(1, colorGray60 - 0x404040);
    rect(2, 0);
    return r;
}

// Places everything from the present state and changes no visibility itself. With columnaTexto_
// set, the text gets at most kAnchoTexto and the pictures the remainder; otherwise both panels
// cover the whole frame and their visibility decides which one is seen. The max calls keep sizes
// from going negative in a very small frame.
void TFrame_Ayuda::colocar()
{
    const QRect r = rect();
    if (columnaTexto_) {
        panelInformacion_->setGeometry(0, 0, std::min(kAnchoTexto, r.width()), r.height());
        panelImagenes_->setGeometry(panelInformacion_->width(), 0, std::max(0, r.width() - panelInformacion_->width()),
                                    r.height());
    } else {
        panelInformacion_->setGeometry(r);
        panelImagenes_->setGeometry(r);
    }
    cabeceraInformacion_->setGeometry(5, 6, std::max(0, panelInformacion_->width() - 10),
                                      std::max(0, panelInformacion_->height() - 12));
    editorInformacion_->setGeometry(1, 28, std::max(0, cabeceraInformacion_->width() - 2),
                                    std::max(0, cabeceraInformacion_->height() - 29));
    cabeceraImagen_->setGeometry(5, 6, std::max(0, panelImagenes_->width() - 10),
                                 std::max(0, panelImagenes_->height() - 12));
    const int ancho = std::max(0, cabeceraImagen_->width() - 2);
    const int alto = cabeceraImagen_->height();
    labelNum_->setGeometry(std::max(0, ancho - 80), 4, 70, 20);
    const bool botones = numImagenes() >= 2;
    // With a header 400 high and several pictures this gives 400 - 29 - 35 = 336, so the picture
    // runs from 28 to 364, exactly where the button strip begins. With one picture it is 371.
    const int altoImagen = std::max(0, alto - 29 - (botones ? kAltoBotoneraAyuda : 0));
    // Running left edge: each visible part takes its width and pushes the next one right. With the
    // tab shown the following part starts at 26, and the picture gets whatever is left.
    int x = 1;
    // isVisibleTo asks whether the part would show if the header did, so the layout is also right
    // while the frame or its panel is still hidden. A plain isVisible would answer false then.
    if (pestana_->isVisibleTo(cabeceraImagen_)) {
        pestana_->setGeometry(x, 28, 25, 100);
        x += 25;
    }
    if (panelInfoImagen_->isVisibleTo(cabeceraImagen_)) {
        panelInfoImagen_->setGeometry(x, 28, panelInfoImagen_->width(), altoImagen);
        editorInfoImagen_->setGeometry(0, 0, panelInfoImagen_->width(), altoImagen);
        x += panelInfoImagen_->width();
        splitter_->setGeometry(x, 28, kAnchoSplitterAyuda, altoImagen);
        x += kAnchoSplitterAyuda;
    }
    imagen_->setGeometry(x, 28, std::max(0, ancho - x + 1), altoImagen);
    botonera_->setGeometry(1, alto - kAltoBotoneraAyuda - 1, ancho, kAltoBotoneraAyuda);
    // The buttons stand 15 pixels either side of the middle, a gap of 30. Next's width can be used
    // to place Previous because both are made equally wide.
    const int h = botonera_->width() / 2;
    botonPrev_->move(h - botonNext_->width() - 15, 2);
    botonNext_->move(h + 15, 2);
}

void TFrame_Ayuda::resizeEvent(QResizeEvent* e)
{
    TFrameBase::resizeEvent(e);
    colocar();
}

bool TFrame_Ayuda::eventFilter(QObject* o, QEvent* e)
{
    // The read-only texts never keep the focus.
    if ((o == editorInformacion_ || o == editorInfoImagen_) && e->type() == QEvent::FocusIn)
        editAux_->setFocus(Qt::OtherFocusReason);
    return TFrameBase::eventFilter(o, e);
}

// Switches a button that belongs to the main window, not to this frame; without a main window
// nothing happens.
void TFrame_Ayuda::ventanaVisible(const char* boton, bool visible)
{
    if (TVentanaPrincipal* v = pantallas::ventana(this))
        v->setComponenteVisible(QLatin1String(boton), visible);
}

// Answers 0 both when no help is loaded and when the help has no picture list, so callers can
// compare against it without checking either pointer.
int32_t TFrame_Ayuda::numImagenes() const
{
    return ayuda_ && ayuda_->getImagenes() ? ayuda_->getImagenes()->numElementos() : 0;
}

// With `textoAyuda` true this is the text of a new entry: the selection goes back to -1, which
// makes visualizarAyuda draw the first picture. For a picture's own help it is false, so the
// selection stays and lines of type 2 are left out.
void TFrame_Ayuda::escribirAyuda(QTextEdit* editor, const TAyudaPtr& ayuda, bool textoAyuda)
{
    if (textoAyuda)
        numImagenSel_ = -1;
    escribirLineas(editor, ayuda, textoAyuda);
}

void TFrame_Ayuda::escribirLineas(QTextEdit* editor, const TAyudaPtr& ayuda, bool conTipo2)
{
    // Cleared before the checks, so a help without lines leaves the editor empty instead of
    // showing the previous text.
    editor->clear();
    const TListaPtr lineas = ayuda ? ayuda->getLineas() : nullptr;
    if (!lineas || lineas->numElementos() == 0)
        return;
    QString texto;
    for (int32_t i = 0; i < lineas->numElementos(); ++i) {
        const auto l = lineas->getElemento<TLineaAyuda>(i);
        if (!l)
            continue;
        // A line break entry adds only the break; its type is not looked at.
        if (TUtils::esSaltoLinea(l->getTexto())) {
            texto += QLatin1Char('\r');
            continue;
        }
        const QString t = l->getTexto().trimmed();
        // The type chooses the RTF marks: 0 plain, 1 bold, 2 bold and underlined. A type 1 line
        // "Nota" followed by a type 0 line "abc" gives "\b Nota\b0 abc", where the space after
        // each mark ends the control word and is not part of the text. Lines of other types are
        // dropped.
        switch (l->getTipo()) {
        case 0: texto += t; break;
        case 1: texto += QStringLiteral("\\b ") + t + QStringLiteral("\\b0 "); break;
        case 2:
            if (conTipo2)
                texto += QStringLiteral("\\b\\ul ") + t + QStringLiteral("\\b0\\ulnone ");
            break;
        default: break;
        }
    }
    TRxFormatoTexto formato;
    formato.establecerEditor(editor);
    formato.escribirTextoRTFColor(QStringLiteral("\r") + texto, editor->font().family(), editor->font().pointSize(),
                                  colorTextoAyuda(editor));
}

// The sign of `idAyuda` picks the source: 0 the help of the current action, a positive id that
// help, a negative one the `ayuda` handed in. If nothing is found an empty TAyuda takes its place,
// with the pictures of the action or of `idMedida` in the first and last case, so ayuda_ is not
// null afterwards. Returns 1, or -1 on an exception; a failure late in the method does not bring
// back the earlier help.
int32_t TFrame_Ayuda::cargarFrame(int32_t idAyuda, int32_t idMedida, const TAyudaPtr& ayuda)
{
    try {
        tieneInfoImagen_ = false;
        const IGestionAyudaPtr g = gestionAyuda();
        TAyudaPtr elegida;
        if (idAyuda == 0) {
            elegida = g ? g->obtenerAyudaAccion() : nullptr;
            if (!elegida) {
                elegida = std::make_shared<TAyuda>(-1);
                if (TListaPtr imagenes = g ? g->obtenerImagenesAccion() : nullptr)
                    elegida->setImagenes(imagenes);
            }
        } else if (idAyuda > 0) {
            elegida = g ? g->obtenerAyuda(idAyuda, idMedida) : nullptr;
            if (!elegida)
                elegida = std::make_shared<TAyuda>(-1);
        } else {
            elegida = ayuda;
            if (!elegida) {
                elegida = std::make_shared<TAyuda>(-1);
                if (TListaPtr imagenes = g ? g->obtenerImagenesAyuda(idMedida) : nullptr)
                    elegida->setImagenes(imagenes);
            }
        }
        ayuda_ = elegida;
        // Has to run before visualizarAyuda: it resets the selected picture to -1, and without
        // that the new help's first picture would not be drawn.
        escribirAyuda(editorInformacion_, ayuda_, true);
        const bool conLineas = ayuda_->getLineas() && ayuda_->getLineas()->numElementos() > 0;
        // Text takes precedence: a help with lines opens in the text view, which also shows its
        // pictures alongside. The picture view is chosen only when there are no lines.
        visualizarAyuda(conLineas ? vaInformacion : vaImagenes);
        if (TVentanaPrincipal* v = pantallas::ventana(this)) {
            // While the processing panel is showing, the Back button is enabled first, so that the
            // check below can then give it the focus.
            if (v->componenteVisible(QStringLiteral("Panel_Procesando")))
                v->setComponenteHabilitado(QStringLiteral("RoundButton_Back"), true);
            if (QWidget* b = v->componente(QStringLiteral("RoundButton_Back")); b && b->isVisible() && b->isEnabled())
                b->setFocus(Qt::OtherFocusReason);
        }
        botonPrev_->setFunctionCaption(QStringLiteral("F3"));
        botonNext_->setFunctionCaption(QStringLiteral("F4"));
        ajustarCaption(botonPrev_);
        ajustarCaption(botonNext_);
        return 1;
    } catch (...) {
        return -1;
    }
}

// Stepping buttons and the counter make sense only from two pictures on; colocar uses the same
// limit when it reserves their height.
void TFrame_Ayuda::areaImagenes()
{
    const bool varias = numImagenes() >= 2;
    botonera_->setVisible(varias);
    labelNum_->setVisible(varias);
}

// Switches between the picture view and the text view; any value other than vaImagenes means text.
// It can be called repeatedly on the same help, and the picture already selected then stays. Does
// nothing before a help is loaded.
void TFrame_Ayuda::visualizarAyuda(int32_t visualizacion)
{
    if (!ayuda_)
        return;
    estadoTab_ = 0;
    const bool conLineas = ayuda_->getLineas() && ayuda_->getLineas()->numElementos() > 0;
    if (visualizacion == vaImagenes) {
        columnaTexto_ = false;
        pestana_->setVisible(tieneInfoImagen_);
        panelImagenes_->show();
        // The text panel has to be hidden before mostrarImagen runs, because that method reads its
        // visibility to decide whether to offer the side tab.
        panelInformacion_->hide();
        ventanaVisible("RoundButton_Imagenes", false);
        ventanaVisible("RoundButton_Info", conLineas);
        if (TVentanaPrincipal* v = pantallas::ventana(this); v && conLineas)
            v->setComponenteHabilitado(QStringLiteral("RoundButton_Info"), true);
        areaImagenes();
        // Only when no picture is selected yet; coming back from the text view keeps the one the
        // user had reached.
        if (numImagenSel_ == -1)
            mostrarImagen(0);
    } else {
        // The text view has no room for a picture's own help, so the tab, the side panel and the
        // splitter all go.
        pestana_->hide();
        splitter_->hide();
        panelInfoImagen_->hide();
        if (numImagenes() == 0) {
            columnaTexto_ = false;
            panelInformacion_->show();
            panelImagenes_->hide();
        } else {
            // Text and pictures share the frame; colocar at the end reads this flag to split the
            // width.
            columnaTexto_ = true;
            panelInformacion_->show();
            editorInformacion_->viewport()->update();
            panelImagenes_->show();
            ventanaVisible("RoundButton_Imagenes", true);
            areaImagenes();
            if (numImagenSel_ == -1)
                mostrarImagen(0);
        }
        ventanaVisible("RoundButton_Info", false);
    }
    colocar();
}

// Selects picture `i`, counted from 0, and brings its help, buttons and counter into line. An
// index out of range is ignored and the present picture stays.
void TFrame_Ayuda::mostrarImagen(int32_t i)
{
    if (!ayuda_ || i < 0 || i >= numImagenes())
        return;
    const auto imagen = ayuda_->getImagenes()->getElemento<TImagenInfo>(i);
    // Worked out again on each call, even for the picture already shown, since the tab depends on
    // it.
    tieneInfoImagen_ = false;
    if (imagen && imagen->getAyudaImagen() && imagen->getAyudaImagen()->getLineas() &&
        imagen->getAyudaImagen()->getLineas()->numElementos() > 0) {
        escribirAyuda(editorInfoImagen_, imagen->getAyudaImagen(), false);
        tieneInfoImagen_ = true;
    }
    // The same picture again: its help text has been refreshed above, and reading and drawing the
    // file once more is avoided.
    if (i == numImagenSel_)
        return;
    pestana_->hide();
    if (!panelInformacion_->isVisibleTo(this)) {
        if (tieneInfoImagen_) {
            pestana_->show();
        } else {
            // The new picture has no help, so a side panel left open would still show the text of
            // the previous one. If it has help, an open panel stays open with the new text.
            splitter_->hide();
            panelInfoImagen_->hide();
        }
    }
    // Set before botonesImagen, which works out the enabled buttons from it.
    numImagenSel_ = i;
    dibujarImagen(imagen ? imagen->getRuta() : QString());
    botonesImagen();
    // The index counts from 0 but the label from 1: index 1 of 5 pictures reads 2/5.
    labelNum_->setText(QString::number(i + 1) + QLatin1Char('/') + QString::number(numImagenes()));
    colocar();
}

// Reads, decodes and frames a picture file. Content that cannot be read and exceptions both end in
// a null image, so one bad picture does not stop the user from stepping on to the next.
QImage TFrame_Ayuda::imagenEnmarcada(const QString& ruta, TColor colorGray60)
{
    const TConfiguracion* h = TConfiguracion::instancia();
    try {
        std::optional<QByteArray> bytes = TImagenContenido::leer(h ? h->getPath() : QString(), ruta, encriptacion());
        return bytes ? enmarcarImagen(TUtils::streamABitmap(*bytes, true), colorGray60) : QImage();
    } catch (...) {
        return QImage();
    }
}

void TFrame_Ayuda::dibujarImagen(const QString& ruta)
{
    // A picture that is missing, refused or does not decode leaves the area empty.
    imagen_->setImagen(imagenEnmarcada(ruta, info_.colorGray60));
}

// Stepping does not wrap round. With 3 pictures, index 0 allows only Next, index 1 both and index
// 2 only Previous.
void TFrame_Ayuda::botonesImagen()
{
    const int32_t n = numImagenes();
    botonPrev_->setEnabled(n >= 2 && numImagenSel_ > 0);
    botonNext_->setEnabled(n >= 2 && numImagenSel_ < n - 1);
}

// Checks the limit itself instead of relying on the button being disabled, so a call at the last
// picture does nothing.
void TFrame_Ayuda::RoundButton_NextClick()
{
    if (numImagenes() > numImagenSel_ + 1)
        mostrarImagen(numImagenSel_ + 1);
}

void TFrame_Ayuda::RoundButton_PrevClick()
{
    if (numImagenes() > 0 && numImagenSel_ >= 1)
        mostrarImagen(numImagenSel_ - 1);
}

// Opens or closes the side panel with the picture's help. Splitter and panel change together, and
// colocar then takes their width from the picture or gives it back.
void TFrame_Ayuda::AdvTabSheet_InfoImagenClick()
{
    const bool abrir = !panelInfoImagen_->isVisibleTo(cabeceraImagen_);
    splitter_->setVisible(abrir);
    panelInfoImagen_->setVisible(abrir);
    colocar();
}

// Shows a given text over the whole frame. It is set as plain text, so RTF marks in it would
// appear as they are. The loaded help and the selected picture are not touched.
void TFrame_Ayuda::visualizarInfo(const QString& info)
{
    tieneInfoImagen_ = false;
    columnaTexto_ = false;
    panelInformacion_->show();
    panelImagenes_->hide();
    editorInformacion_->clear();
    editorInformacion_->setPlainText(info);
    colocar();
}

// Shows a single model group picture, found by its id, without any TAyuda behind it; the strip and
// the counter are therefore hidden and both buttons disabled. Without a selection service the path
// is empty. Returns 1, or -1 on an exception.
int32_t TFrame_Ayuda::cargarImagenAgrupacionModelo(int32_t idImagen)
{
    try {
        TGestionSeleccion* s = gestionSeleccion();
        const QString ruta = s ? s->getRutaImagenGrupoModeloById(idImagen) : QString();
        estadoTab_ = 0;
        pestana_->hide();
        columnaTexto_ = false;
        panelImagenes_->show();
        panelInformacion_->hide();
        ventanaVisible("RoundButton_Imagenes", false);
        botonera_->hide();
        labelNum_->hide();
        pestana_->setVisible(tieneInfoImagen_);
        if (!tieneInfoImagen_) {
            splitter_->hide();
            panelInfoImagen_->hide();
        }
        // A value other than -1 marks a picture as on view, so visualizarAyuda does not call for
        // picture 0 in its place.
        numImagenSel_ = 1;
        dibujarImagen(ruta);
        botonPrev_->setEnabled(false);
        botonNext_->setEnabled(false);
        colocar();
        return 1;
    } catch (...) {
        return -1;
    }
}

// Returns the frame to its unloaded state so it can be used again; the widgets themselves are
// kept. Only this frame's share of the help is let go, so a help handed in by a caller lives on
// while the caller holds it.
void TFrame_Ayuda::liberarFrame()
{
    panelImagenes_->hide();
    panelInformacion_->hide();
    imagen_->Clear();
    splitter_->hide();
    panelInfoImagen_->hide();
    estadoTab_ = 0;
    // Back to the starting width, as the side panel keeps its width between pictures.
    panelInfoImagen_->resize(kAnchoInfoImagen, panelInfoImagen_->height());
    ayuda_.reset();
    numImagenSel_ = -1;
    columnaTexto_ = false;
}

// Shrinks the caption in steps until it fits the button: first the present font, then 10 points
// with word wrap, then 8 points with wider margins. A caption that fits at once leaves the button
// unchanged.
void TFrame_Ayuda::ajustarCaption(Unit_ImageButton::TImageButton* b)
{
    // Fits means both that wrapping gives fewer than two lines and that the unwrapped caption is
    // no wider than the room between the margins. With margins of 10 on each side, a button of 168
    // leaves 148.
    const auto cabe = [b] {
        const QFont& f = b->Font().font;
        const int32_t ancho = b->width() - b->InnerMargins().Left() - b->InnerMargins().Right();
        return TUtilsTexto::lineasTexto(TUtilsTexto::ajustarTextoAncho(f, ancho, b->Caption())).size() < 2 &&
               TUtilsTexto::anchoTexto(f, b->Caption()) <= ancho;
    };
    if (cabe())
        return;
    botones::TFont fuente = b->Font();
    // Setting a point size replaces the pixel size the button was made with, as a QFont holds only
    // one of the two.
    fuente.font.setPointSize(10);
    b->setFont(fuente);
    b->setWordWrap(true);
    if (!cabe()) {
        fuente.font.setPointSize(8);
        b->setFont(fuente);
        vcl::TMargenes m = b->InnerMargins();
        m.setLeft(m.Left() + 10);
        m.setRight(m.Right() + 10);
        b->setInnerMargins(m);
    }
    // The selected state has a font of its own and would otherwise keep the larger size.
    b->setSelectedFont(fuente);
}

// Makes the frame available by its class name through a function that builds it. The check allows
// repeated calls without registering it twice.
void registrarFrame_Ayuda()
{
    if (!TRegistroFrames::registrada(QLatin1String(TFrame_Ayuda::kClase)))
        TRegistroFrames::registrar(QLatin1String(TFrame_Ayuda::kClase),
                                   [](QWidget* owner) -> TFrameBase* { return new TFrame_Ayuda(owner); });
}

namespace {
// Runs the registration while the program's static objects are being set up, so TRegistroFrames
// has to be usable that early. The constant's value is of no interest, only the call.
const bool kRegistradoAyuda = [] {
    registrarFrame_Ayuda();
    return true;
}();
} // namespace

} // namespace korvex
