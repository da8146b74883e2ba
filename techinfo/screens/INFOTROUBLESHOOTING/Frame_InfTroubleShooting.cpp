/*
 * Shows one framed picture that fills the frame, with a side tab that opens a panel of help text
 * beside it. The constructor builds the widgets, cargarFrame fills them, a click on the tab
 * toggles the help panel and its splitter, and liberarFrame clears the picture and closes the
 * panel. Which of these widgets are visible is the state that colocar turns into a layout, so code
 * that shows or hides the tab or the panel has to call colocar afterwards.
 */
#include "techinfo/screens/INFOTROUBLESHOOTING/Frame_InfTroubleShooting.h"

#include "controls/panels/HeaderPanel.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/utils/Unit_Utils.h"
#include "mainwindow/form/ApoyoPantallas.h"
#include "mainwindow/form/RegistroFrames.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "platform/widgets/Image32.h"
#include "techinfo/screens/AYUDAACCION/Frame_Ayuda.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QTextEdit>

namespace korvex {

TFrame_InfTroubleShooting::TFrame_InfTroubleShooting(QWidget* owner) : TFrameBase(QLatin1String(kClase), owner)
{
    info_ = TFrame_Ayuda::vestirFrame(this);

    // Parked outside the visible area, this field only takes the focus that eventFilter moves away
    // from the help text.
    editAux_ = new QLineEdit(this);
    editAux_->setObjectName(QStringLiteral("Edit_Aux"));
    editAux_->setGeometry(-100, -100, 10, 10);
    panelImagenes_ = TFrame_Ayuda::nuevoPanelCabecera(this, QStringLiteral("Panel_Imagenes"),
                                                      QStringLiteral("NxHeaderPanel_Imagen"), info_, cabecera_);
    imagen_ = new platform::TImage32(cabecera_);
    imagen_->setObjectName(QStringLiteral("Image32_Imagen"));
    imagen_->setResampler(graphics32::TResampler{});
    pestana_ = TFrame_Ayuda::nuevaPestana(cabecera_);
    connect(pestana_, &QPushButton::clicked, this, [this] { AdvTabSheet_InfoImagenClick(); });
    panelInfoImagen_ = new QWidget(cabecera_);
    panelInfoImagen_->setObjectName(QStringLiteral("Panel_InfoImagen"));
    panelInfoImagen_->resize(kAnchoInfoImagen, 10);
    panelInfoImagen_->hide();
    editor_ = TFrame_Ayuda::nuevoEditor(panelInfoImagen_, QStringLiteral("RxRichEdit_Informacion"));
    editor_->installEventFilter(this);
    splitter_ = new QWidget(cabecera_);
    splitter_->setObjectName(QStringLiteral("RxSplitter1"));
    splitter_->hide();
    panelImagenes_->hide();
    colocar();
}

TFrame_InfTroubleShooting::~TFrame_InfTroubleShooting() = default;

void TFrame_InfTroubleShooting::colocar()
{
    panelImagenes_->setGeometry(rect());
    cabecera_->setGeometry(5, 6, std::max(0, width() - 10), std::max(0, height() - 12));
    // The picture area keeps one pixel free at the left, right and bottom; the 29 is the 28 above
    // the contents plus that bottom pixel.
    const int ancho = std::max(0, cabecera_->width() - 2);
    const int alto = std::max(0, cabecera_->height() - 29);
    int x = 1;
    // isVisibleTo answers for the header as if it were on screen, so the layout also comes out
    // right while Panel_Imagenes is still hidden.
    if (pestana_->isVisibleTo(cabecera_)) {
        pestana_->setGeometry(x, 28, 25, 100);
        x += 25;
    }
    if (panelInfoImagen_->isVisibleTo(cabecera_)) {
        panelInfoImagen_->setGeometry(x, 28, panelInfoImagen_->width(), alto);
        editor_->setGeometry(0, 0, panelInfoImagen_->width(), alto);
        x += panelInfoImagen_->width();
        splitter_->setGeometry(x, 28, 3, alto);
        x += 3;
    }
    // The picture takes what is left. With the tab and a 201 wide panel open, x is 1 + 25 + 201 +
    // 3 = 230, so a header 500 wide gives the picture 498 - 230 + 1 = 269.
    imagen_->setGeometry(x, 28, std::max(0, ancho - x + 1), alto);
}

void TFrame_InfTroubleShooting::resizeEvent(QResizeEvent* e)
{
    TFrameBase::resizeEvent(e);
    colocar();
}

bool TFrame_InfTroubleShooting::eventFilter(QObject* o, QEvent* e)
{
    if (o == editor_ && e->type() == QEvent::FocusIn)
        editAux_->setFocus(Qt::OtherFocusReason);
    return TFrameBase::eventFilter(o, e);
}

int32_t TFrame_InfTroubleShooting::cargarFrame(const QString& ruta, const TAyudaPtr& ayudaImagen)
{
    ruta_ = ruta;
    if (!ruta_.isEmpty()) {
        panelImagenes_->show();
        // Lets the panel just shown be painted before the picture is read and framed.
        QCoreApplication::processEvents();
        // A missing or damaged picture leaves the frame empty; its help is still offered.
        imagen_->setImagen(TFrame_Ayuda::imagenEnmarcada(ruta_, info_.colorGray60));
    }
    estadoTab_ = 0;
    // A null help, a null line list and an empty list all count as no help and hide the tab.
    const bool conAyuda = ayudaImagen && ayudaImagen->getLineas() && ayudaImagen->getLineas()->numElementos() > 0;
    pestana_->setVisible(conAyuda);
    if (conAyuda)
        TFrame_Ayuda::escribirLineas(editor_, ayudaImagen, false);
    colocar();
    if (TVentanaPrincipal* v = pantallas::ventana(this))
        if (QWidget* b = v->componente(QStringLiteral("RoundButton_Back")); b && b->isVisible() && b->isEnabled())
            b->setFocus(Qt::OtherFocusReason);
    return 1;
}

void TFrame_InfTroubleShooting::AdvTabSheet_InfoImagenClick()
{
    // Both widgets start hidden and liberarFrame hides both, so toggling each on its own keeps
    // them in step.
    splitter_->setVisible(!splitter_->isVisibleTo(cabecera_));
    panelInfoImagen_->setVisible(!panelInfoImagen_->isVisibleTo(cabecera_));
    colocar();
}

void TFrame_InfTroubleShooting::liberarFrame()
{
    panelImagenes_->hide();
    imagen_->Clear();
    // colocar keeps whatever width the panel has, so the starting width must be restored here.
    panelInfoImagen_->resize(kAnchoInfoImagen, panelInfoImagen_->height());
    splitter_->hide();
    panelInfoImagen_->hide();
    estadoTab_ = 0;
    colocar();
}

void registrarFrame_InfTroubleShooting()
{
    if (!TRegistroFrames::registrada(QLatin1String(TFrame_InfTroubleShooting::kClase)))
        TRegistroFrames::registrar(QLatin1String(TFrame_InfTroubleShooting::kClase),
                                   [](QWidget* owner) -> TFrameBase* { return new TFrame_InfTroubleShooting(owner); });
}

namespace {
const bool kRegistradoInfTroubleShooting = [] {
    registrarFrame_InfTroubleShooting();
    return true;
}();
} // namespace

} // namespace korvex
