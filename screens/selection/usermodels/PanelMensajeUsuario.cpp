/*
 * Builds a fixed 480 by 189 panel once and then switches it between a question and a notice by
 * showing and hiding its child widgets. The call that shows the panel returns at once, and the
 * answer arrives later through the alAceptar, alCancelar or alOK callback. The buttons run the
 * callback and nothing else, so the panel stays on screen until its user hides it. The texts and
 * pictures are read in the constructor and are not read again when the panel is shown.
 */
#include "screens/selection/usermodels/PanelMensajeUsuario.h"
#include "screens/selection/usermodels/UtilsUsuario.h"

#include "controls/buttons/Unit_ImageButton.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/widgets/UtilsTexto.h"

#include <QCheckBox>
#include <QLabel>
#include <QScrollArea>

namespace korvex {

using Unit_ImageButton::TImageButton;

namespace panel_mensaje_usuario {



} // namespace panel_mensaje_usuario

TPanelMensajeUsuario::TPanelMensajeUsuario(QWidget* padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("Panel_Mensaje"));
    resize(480, 189);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xF2, 0xF2, 0xF2));
    setPalette(pal);
    auto* cab = new QWidget(this);
    cab->setObjectName(QStringLiteral("Panel_CabMensaje"));
    cab->setGeometry(0, 0, 480, 30);
    cab->setAutoFillBackground(true);
    QPalette pc = cab->palette();
    pc.setColor(QPalette::Window, QColor(0x40, 0x40, 0x40));
    cab->setPalette(pc);
    auto* fondo = new QLabel(cab);
    fondo->setObjectName(QStringLiteral("Image_FondoCabMensaje"));
    fondo->setGeometry(0, 0, 480, 30);
    cabecera_ = new QLabel(cab);
    cabecera_->setObjectName(QStringLiteral("Label_CabMensaje"));
    cabecera_->setGeometry(10, 0, 460, 30);
    cabecera_->setStyleSheet(QStringLiteral("color: white; font: bold 15px Arial;"));
    cabecera_->setText(usuario::texto(QStringLiteral("Etiqueta_Informacion")));
    caja_ = new QScrollArea(this);
    caja_->setObjectName(QStringLiteral("ScrollBox1"));
    caja_->setGeometry(10, 36, 460, 104);
    caja_->setFrameShape(QFrame::NoFrame);
    // The label follows the width of the scroll box, which makes its word wrap work; a message
    // taller than 104 pixels scrolls vertically.
    caja_->setWidgetResizable(true);
    texto_ = new QLabel;
    texto_->setObjectName(QStringLiteral("Label_Mensaje"));
    // Plain text keeps characters such as angle brackets in a message from being read as markup.
    texto_->setTextFormat(Qt::PlainText);
    texto_->setWordWrap(true);
    texto_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(15);
    texto_->setFont(f);
    // The label was created without a parent, and the scroll area takes ownership of it here.
    caja_->setWidget(texto_);
    // Creates one 130 by 31 button at the given x. The object name matters, because boton() later
    // finds the button by it.
    auto nuevo = [this](const char* nombre, const QString& clave, int x) {
        auto* b = new TImageButton(this);
        b->setObjectName(QLatin1String(nombre));
        // The template's button pictures, caption centred (without the picture style the button draws
        // the default dark gradient).
        b->setStyle(Unit_ImageButton::rbImagen);
        b->setAlignment(vcl::taCenter);
        b->setBackground(usuario::imagen(QStringLiteral("BTN130")));
        b->setBackgroundDown(usuario::imagen(QStringLiteral("BTN130Down")));
        b->setBackgroundDisabled(usuario::imagen(QStringLiteral("BTN130Dis")));
        b->setBackgroundSelected(usuario::imagen(QStringLiteral("BTN130Sel")));
        b->setCaption(usuario::texto(clave));
        b->setGeometry(x, 148, 130, 31);
        return b;
    };
    // The callback is looked up at the moment of the click, so it may be set or changed after
    // construction. The test is needed because calling an empty std::function throws.
    nuevo("RoundButton_Cancelar", QStringLiteral("Mensaje_Cancelar"), 340)->OnClick = [this](QObject*) {
        if (alCancelar)
            alCancelar();
    };
    nuevo("RoundButton_Aceptar", QStringLiteral("Mensaje_Aceptar"), 200)->OnClick = [this](QObject*) {
        if (alAceptar)
            alAceptar();
    };
    // OK sits at the same x, 340, as Cancel. That works because pregunta and aviso never leave
    // both visible.
    nuevo("RoundButton_OK", QStringLiteral("Mensaje_Aceptar"), 340)->OnClick = [this](QObject*) {
        if (alOK)
            alOK();
    };
    check_ = new QCheckBox(this);
    check_->setObjectName(QStringLiteral("Check_MostrarMensaje"));
    check_->setText(usuario::texto(QStringLiteral("Mensaje_NoMostrarMensaje")));
    check_->setFont(f);
    // An explicit hide keeps the panel from appearing together with its parent when the parent is
    // shown.
    setVisible(false);
}

TImageButton* TPanelMensajeUsuario::boton(const char* nombre) const
{
    // Gives null for a name that no button has. The calls in this class use the three names set in
    // the constructor and so do not test the result.
    return findChild<TImageButton*>(QLatin1String(nombre));
}

void TPanelMensajeUsuario::pregunta(const QString& texto)
{
    boton("RoundButton_Aceptar")->setVisible(true);
    boton("RoundButton_Cancelar")->setVisible(true);
    boton("RoundButton_OK")->setVisible(false);
    check_->setVisible(false);
    texto_->setText(texto);
    // Siblings created later would otherwise be drawn over the panel.
    raise();
    setVisible(true);
}

void TPanelMensajeUsuario::aviso(const QString& texto)
{
    boton("RoundButton_Aceptar")->setVisible(false);
    boton("RoundButton_Cancelar")->setVisible(false);
    boton("RoundButton_OK")->setVisible(true);
    // The tick of an earlier notice is dropped here, so setMarcado has an effect on a notice only
    // when called after aviso.
    check_->setChecked(false);
    // The width is measured from the caption, whose length changes with the language: a caption of
    // 150 pixels gives a box of 170, where the 20 leaves room for the tick square.
    check_->setGeometry(10, 152, TUtilsTexto::anchoTexto(check_->font(), check_->text()) + 20, 24);
    check_->setVisible(true);
    texto_->setText(texto);
    raise();
    setVisible(true);
}

void TPanelMensajeUsuario::centrar(const QWidget* sobre)
{
    if (!sobre)
        return;
    // move() works in the parent's coordinates. The parent itself therefore counts as starting at
    // 0, 0, while a sibling's pos() is already in that system. Over a parent of 782 by 422 the
    // panel lands at 151, 116. A widget smaller than the panel gives a negative offset.
    QPoint origen = sobre == parentWidget() ? QPoint(0, 0) : sobre->pos();
    move(origen.x() + (sobre->width() - width()) / 2, origen.y() + (sobre->height() - height()) / 2);
}

QString TPanelMensajeUsuario::texto() const { return texto_->text(); }
bool TPanelMensajeUsuario::marcado() const { return check_->isChecked(); }
void TPanelMensajeUsuario::setMarcado(bool marcado) { check_->setChecked(marcado); }

} // namespace korvex
