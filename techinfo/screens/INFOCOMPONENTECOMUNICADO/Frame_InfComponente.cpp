/*
 * Shows the text and the pictures of one component in a frame that can hold both side by side or
 * either one alone. cargarFrame takes the component, resets the picture index and picks the first
 * view; visualizarComponenteComunicado then sets which panels and which buttons of the main window
 * are visible, loads the first picture when none is selected, and lets colocar place everything.
 * The panels' visibility is the shared state: colocar derives the geometry from it, so it has to
 * be set first. Pictures are decoded one at a time, and the picture widget keeps the full-size
 * image so that each resize scales from it.
 */
#include "techinfo/screens/INFOCOMPONENTECOMUNICADO/Frame_InfComponente.h"

#include "controls/buttons/Unit_ImageButton.h"
#include "controls/panels/HeaderPanel.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/utils/Unit_Utils.h"
#include "mainwindow/form/ApoyoPantallas.h"
#include "mainwindow/form/RegistroFrames.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "platform/graphics32/KernelResampler.h"
#include "reports/format/Base64Documento.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>

#include <cmath>

namespace korvex {

namespace {

// Height of the strip under the picture: the buttons are 31 high and start at y 2, which leaves 2
// below them.
constexpr int kAltoBotonera = 35;

// Darkens each channel by d and stops at 0, so a dark colour ends in black instead of an invalid
// QColor. With 0x999999 (153 per channel) and d = 32 each channel becomes 121.
QColor restar(QRgb c, int d)
{
    return QColor(std::max(0, qRed(c) - d), std::max(0, qGreen(c) - d), std::max(0, qBlue(c) - d));
}

} // namespace

// --- The picture.

TImagenComponente::TImagenComponente(QWidget* padre) : QWidget(padre) {}

// A null image clears the widget. cambios_ grows on every call, clearing included.
void TImagenComponente::setBitmap(const QImage& bitmap)
{
    bitmap_ = bitmap;
    ++cambios_;
    escalar();
    update();
}

// Rebuilds escalada_ from bitmap_, never from the former escalada_, so repeated resizes do not add
// up losses. Pictures are only made smaller: one that already fits is kept as it is, and so is any
// picture while the widget has no area.
void TImagenComponente::escalar()
{
    escalada_ = bitmap_;
    if (bitmap_.isNull() || width() < 1 || height() < 1)
        return;
    if (bitmap_.width() <= width() && bitmap_.height() <= height())
        return;
    // The smaller ratio keeps the proportions and makes both sides fit: 800x600 in a 400x400
    // widget gives min(0.5, 0.67) = 0.5, so 400x300. The floor of 1 below matters for very thin
    // pictures, whose short side would round to 0.
    const double f = std::min(double(width()) / bitmap_.width(), double(height()) / bitmap_.height());
    const int w = std::max(1, int(std::lround(bitmap_.width() * f)));
    const int h = std::max(1, int(std::lround(bitmap_.height() * f)));
    escalada_ = graphics32::remuestrear(bitmap_.convertToFormat(QImage::Format_ARGB32_Premultiplied), w, h,
                                        graphics32::TKernelResampler{graphics32::TKernelMode::kmTableNearest, 16});
}

void TImagenComponente::resizeEvent(QResizeEvent*)
{
    escalar();
}

// Centres the picture; escalar has made it no larger than the widget, so the offsets are not
// negative.
void TImagenComponente::paintEvent(QPaintEvent*)
{
    if (escalada_.isNull())
        return;
    QPainter p(this);
    p.drawImage((width() - escalada_.width()) / 2, (height() - escalada_.height()) / 2, escalada_);
}

// --- The frame.

TFrame_InfComponente::TFrame_InfComponente(QWidget* owner) : TFrameBase(QLatin1String(kClase), owner)
{
    resize(784, 424);
    setAutoFillBackground(true);
    // Without a configuration a default TInforAplicacion is used, and a colour of 0 counts as not
    // set and gives white.
    TConfiguracion* h = TConfiguracion::instancia();
    const TInforAplicacion info = h ? h->obtenerInforAplicacion() : TInforAplicacion();
    QPalette pal = palette();
    pal.setColor(QPalette::Window, TUtils::aQColor(info.color ? info.color : 0xFFFFFF));
    setPalette(pal);

    panelInformacion_ = new QWidget(this);
    panelInformacion_->setObjectName(QStringLiteral("Panel_Informacion"));
    panelInformacion_->setAutoFillBackground(true);
    panelInformacion_->setPalette(pal);
    cabeceraInformacion_ = new THeaderPanel(panelInformacion_);
    cabeceraInformacion_->setObjectName(QStringLiteral("NxHeaderPanel_Informacion"));
    pantallas::vestirCabecera(cabeceraInformacion_);
    texto_ = new QPlainTextEdit(cabeceraInformacion_);
    texto_->setObjectName(QStringLiteral("RxRichEdit_Informacion"));
    texto_->setReadOnly(true);
    texto_->setFrameShape(QFrame::NoFrame);
    texto_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    texto_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The text never takes the focus, which focoAtras keeps on the main window's back button.
    texto_->setFocusPolicy(Qt::NoFocus);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(13);
    texto_->setFont(f);
    editAux_ = new QLineEdit(panelInformacion_);
    editAux_->setObjectName(QStringLiteral("Edit_Aux"));
    editAux_->setGeometry(0, 0, 1, 1);
    editAux_->lower();
    panelInformacion_->hide();

    panelImagenes_ = new QWidget(this);
    panelImagenes_->setObjectName(QStringLiteral("Panel_Imagenes"));
    panelImagenes_->setAutoFillBackground(true);
    panelImagenes_->setPalette(pal);
    cabeceraImagen_ = new THeaderPanel(panelImagenes_);
    cabeceraImagen_->setObjectName(QStringLiteral("NxHeaderPanel_Imagen"));
    pantallas::vestirCabecera(cabeceraImagen_);
    imagen_ = new TImagenComponente(cabeceraImagen_);
    imagen_->setObjectName(QStringLiteral("Image32_Imagen"));
    labelNumImagenes_ = new QLabel(cabeceraImagen_);
    labelNumImagenes_->setObjectName(QStringLiteral("Label_NumImagenes"));
    labelNumImagenes_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont negrita(QStringLiteral("Arial"));
    negrita.setPixelSize(13);
    negrita.setBold(true);
    labelNumImagenes_->setFont(negrita);
    panelBotonera_ = new QWidget(panelImagenes_);
    panelBotonera_->setObjectName(QStringLiteral("Panel_BotoneraImagen"));
    // Builds one button of the strip. Its x is left at 0 because colocar moves it later and keeps
    // the y given here.
    auto boton = [&](const char* nombre, const char* tecla, const char* texto,
                     void (TFrame_InfComponente::*accion)()) {
        auto* b = new Unit_ImageButton::TImageButton(panelBotonera_);
        b->setObjectName(QLatin1String(nombre));
        b->setStyle(Unit_ImageButton::rbImagen);
        b->setBackground(pantallas::bitmap(QStringLiteral("BTN168")));
        b->setBackgroundDown(pantallas::bitmap(QStringLiteral("BTN168Down")));
        b->setBackgroundDisabled(pantallas::bitmap(QStringLiteral("BTN168Dis")));
        b->setBackgroundSelected(pantallas::bitmap(QStringLiteral("BTN168Sel")));
        b->setCaption(pantallas::mensaje(QLatin1String(texto)));
        b->setFunctionCaption(QLatin1String(tecla));
        b->setColorDisabledFont(info.colorGray60);
        botones::TFont funcion = b->FunctionFont();
        funcion.Color = info.colorGray150;
        b->setFunctionFont(funcion);
        b->setAlignment(vcl::taCenter);
        QFont letra(QStringLiteral("Arial"));
        letra.setPixelSize(15);
        b->setFont(botones::TFont(letra, vcl::clBlack));
        b->setGeometry(0, 2, 168, 31);
        // this and accion are captured by value: the click comes after the constructor's locals,
        // which the outer lambda holds by reference, are gone.
        b->OnClick = [this, accion](QObject*) { (this->*accion)(); };
        return b;
    };
    prev_ = boton("RoundButton_Prev", "F3", "Mensaje_Anterior", &TFrame_InfComponente::RoundButton_PrevClick);
    next_ = boton("RoundButton_Next", "F4", "Mensaje_Siguiente", &TFrame_InfComponente::RoundButton_NextClick);
    panelImagenes_->hide();
    // Has to come last, since colocar uses every panel, header and button created above.
    colocar();
}

bool TFrame_InfComponente::conTexto() const
{
    return componente_ && !componente_->getTexto().isEmpty();
}

// Gives the focus to the main window's back button. Nothing happens when the frame has no such
// window, or the button is missing, hidden or disabled.
void TFrame_InfComponente::focoAtras()
{
    if (TVentanaPrincipal* v = pantallas::ventana(this))
        if (QWidget* b = v->componente(QStringLiteral("RoundButton_Back")); b && b->isVisible() && b->isEnabled())
            b->setFocus();
}

// Returns 1 when the component is loaded, and -1 for a null component or when anything throws on
// the way.
int32_t TFrame_InfComponente::cargarFrame(const std::shared_ptr<TComponenteComunicado>& componente)
{
    try {
        componente_ = componente;
        if (!componente_)
            return -1;
        texto_->clear();
        // Plain text: a bracket in the component's text is shown as written.
        texto_->setPlainText(QStringLiteral("\r\n") + componente_->getTexto().trimmed() + QStringLiteral("\r\n"));
        // Must be reset before the view is chosen: the negative index is what makes
        // visualizarComponenteComunicado load picture 0, and a leftover 0 would make
        // cargarImagenComunicado take that picture as already shown.
        numImagenSel_ = -1;
        imagenesComunicado_ = componente_->getImagenes();
        imagen_->setBitmap(QImage());
        // A component with text opens on the text, with its pictures beside it if it has any; one
        // without text opens on the picture panel.
        visualizarComponenteComunicado(conTexto() ? vInformacion : vImagenes);
        focoAtras();
        return 1;
    } catch (...) {
        return -1;
    }
}

// vInformacion shows the text, plus the pictures when there are some; any other value shows the
// picture panel alone. The main window's two buttons follow along: RoundButton_Info is offered
// only in the picture view and only if there is text to go back to.
void TFrame_InfComponente::visualizarComponenteComunicado(int32_t visualizacion)
{
    visualizacion_ = visualizacion;
    TVentanaPrincipal* v = pantallas::ventana(this);
    const bool conImagenes = !imagenesComunicado_.isEmpty();
    if (visualizacion == vInformacion) {
        panelInformacion_->setVisible(true);
        panelImagenes_->setVisible(conImagenes);
        if (v) {
            v->setComponenteVisible(QStringLiteral("RoundButton_Imagenes"), conImagenes);
            v->setComponenteVisible(QStringLiteral("RoundButton_Info"), false);
        }
    } else {
        panelImagenes_->setVisible(true);
        panelInformacion_->setVisible(false);
        if (v) {
            v->setComponenteVisible(QStringLiteral("RoundButton_Imagenes"), false);
            v->setComponenteHabilitado(QStringLiteral("RoundButton_Info"), conTexto());
            v->setComponenteVisible(QStringLiteral("RoundButton_Info"), conTexto());
        }
    }
    // isVisibleTo(this) tells whether the panel would show once the frame does; isVisible would be
    // false while the frame itself is still hidden, and the first picture would not load.
    if (panelImagenes_->isVisibleTo(this)) {
        const bool varias = imagenesComunicado_.size() >= 2;
        panelBotonera_->setVisible(varias);
        labelNumImagenes_->setVisible(varias);
        // Loads only while nothing is selected, so switching between the views keeps the picture
        // the user had reached.
        if (numImagenSel_ < 0 && conImagenes)
            cargarImagenComunicado(0);
    }
    // Runs after the visibility changes because the layout depends on them. If it alters the size
    // of the picture area, the resize event scales the picture just loaded again.
    colocar();
    focoAtras();
}

// Shows the picture with that zero-based index. The index already shown or one outside the list is
// ignored.
void TFrame_InfComponente::cargarImagenComunicado(int32_t numImagen)
{
    if (numImagen == numImagenSel_ || numImagen < 0 || numImagen >= imagenesComunicado_.size())
        return;
    QCoreApplication::processEvents();
    // Each picture is held as Base64 text; an entry that decodes to no bytes gives a null picture
    // and ends below.
    QByteArray bytes = cadenaToStream(decodificarBase64(imagenesComunicado_.at(numImagen).toLatin1()));
    const QImage picture = bytes.isEmpty() ? QImage() : TUtils::streamABitmap(bytes, true);
    // A picture that does not decode is not shown: picture, counter and buttons keep what they had.
    if (picture.isNull())
        return;
    numImagenSel_ = numImagen;
    const QRgb gris60 = TUtils::aQColor(TConfiguracion::instancia() ? TConfiguracion::instancia()->obtenerInforAplicacion().colorGray60 : 0x999999).rgb();
    // The canvas is larger than the picture, which is drawn at (3, 3): a 100x80 picture gets a
    // 106x85 canvas with a transparent ground. Border and picture are later scaled as one image.
    QImage marco(picture.width() + 6, picture.height() + 5, QImage::Format_ARGB32_Premultiplied);
    marco.fill(Qt::transparent);
    {
        // The enclosing braces end the painter before marco is handed to the picture widget.
        QPainter p(&marco);
        p.drawImage(3, 3, picture);
        p.setBrush(Qt::NoBrush);
        p.setPen(restar(gris60, 32));
        p.drawRect(QRect(QPoint(0, 0), QPoint(picture.width() - 1, picture.height() - 1)));
        p.setPen(restar(gris60, 64));
        p.drawRect(QRect(QPoint(1, 1), QPoint(picture.width() - 2, picture.height() - 2)));
        p.setPen(Qt::black);
        p.drawRect(QRect(QPoint(2, 2), QPoint(picture.width() - 3, picture.height() - 3)));
    }
    imagen_->setBitmap(marco);
    const int32_t n = int32_t(imagenesComunicado_.size());
    // The buttons stop at both ends, without wrapping. With 3 pictures, index 0 disables prev_ and
    // shows "1/3", and index 2 disables next_ and shows "3/3".
    prev_->setEnabled(n >= 2 && numImagenSel_ > 0);
    next_->setEnabled(n >= 2 && numImagenSel_ < n - 1);
    labelNumImagenes_->setText(QStringLiteral("%1/%2").arg(numImagenSel_ + 1).arg(n));
}

// Both click handlers swallow exceptions, because Qt does not support one leaving an event
// handler. The focus returns to the back button even when there is no further picture.
void TFrame_InfComponente::RoundButton_NextClick()
{
    try {
        if (numImagenSel_ + 1 < imagenesComunicado_.size())
            cargarImagenComunicado(numImagenSel_ + 1);
        focoAtras();
    } catch (...) {
    }
}

void TFrame_InfComponente::RoundButton_PrevClick()
{
    try {
        if (numImagenSel_ > 0)
            cargarImagenComunicado(numImagenSel_ - 1);
        focoAtras();
    } catch (...) {
    }
}

// Hides both panels and drops the pictures. The component, the text and the index stay until the
// next cargarFrame replaces them.
void TFrame_InfComponente::liberarFrame()
{
    panelInformacion_->hide();
    panelImagenes_->hide();
    imagen_->setBitmap(QImage());
    imagenesComunicado_.clear();
    labelNumImagenes_->clear();
}

// Places everything from the current size and visibility. With both panels visible the text takes
// kAnchoTexto on the left and the pictures the rest; a panel on its own takes the full width. The
// std::max calls keep sizes from going negative in a very small frame.
void TFrame_InfComponente::colocar()
{
    const bool lado = panelInformacion_->isVisibleTo(this) && panelImagenes_->isVisibleTo(this);
    const int anchoTexto = lado ? kAnchoTexto : width();
    panelInformacion_->setGeometry(0, 0, anchoTexto, height());
    cabeceraInformacion_->setGeometry(5, 5, std::max(0, anchoTexto - 10), std::max(0, height() - 10));
    const QRect ci = cabeceraInformacion_->AdjustClientRect();
    texto_->setGeometry(ci);
    const int x = lado ? kAnchoTexto : 0;
    panelImagenes_->setGeometry(x, 0, std::max(0, width() - x), height());
    // The strip's height is taken off only when it is visible, so a single picture gets the whole
    // height. In a frame 424 high with the strip, 389 remain, and the header gets 379 after its
    // margins of 5.
    const int alto = panelImagenes_->height() - (panelBotonera_->isVisibleTo(panelImagenes_) ? kAltoBotonera : 0);
    cabeceraImagen_->setGeometry(5, 5, std::max(0, panelImagenes_->width() - 10), std::max(0, alto - 10));
    const QRect cm = cabeceraImagen_->AdjustClientRect();
    imagen_->setGeometry(cm);
    // The counter sits in the header above the picture area, ending 10 before the right edge;
    // raise keeps it above its sibling imagen_.
    labelNumImagenes_->setGeometry(cabeceraImagen_->width() - 90, 2, 80, std::max(0, cm.top() - 4));
    labelNumImagenes_->raise();
    panelBotonera_->setGeometry(0, panelImagenes_->height() - kAltoBotonera, panelImagenes_->width(), kAltoBotonera);
    // The buttons stand 15 to each side of the middle: in a strip 784 wide, prev_ spans 209 to 377
    // and next_ starts at 407.
    const int mitad = panelBotonera_->width() / 2;
    prev_->move(mitad - next_->width() - 15, prev_->y());
    next_->move(mitad + 15, next_->y());
}

void TFrame_InfComponente::resizeEvent(QResizeEvent* e)
{
    TFrameBase::resizeEvent(e);
    colocar();
}

// Can be called repeatedly, as a class already registered is left alone. The registered function
// creates the frame with owner as its Qt parent.
void registrarFrame_InfComponente()
{
    if (!TRegistroFrames::registrada(QLatin1String(TFrame_InfComponente::kClase)))
        TRegistroFrames::registrar(QLatin1String(TFrame_InfComponente::kClase),
                                   [](QWidget* owner) -> TFrameBase* { return new TFrame_InfComponente(owner); });
}

namespace {
// Registers the frame during static initialisation, before main runs, so
// registrarFrame_InfComponente must not need a QApplication; widgets are created only when the
// registered function is called.
const bool kRegistradoInfComponente = [] {
    registrarFrame_InfComponente();
    return true;
}();
} // namespace

} // namespace korvex
