/*
 * Builds and keeps the widgets that interaction frames have in common: a button bar, a message
 * area and a scrolling stack of value panels. A derived constructor adds its buttons to the bar,
 * then calls crearAreas and finally terminarConstruccion, which installs the layout handlers. The
 * fields paneles_, construidos_ and panelRaya_ describe one stack and have to change together.
 */
#include "screens/diagnosis/interaccion/FrameInteraccionComun.h"

#include <QTextEdit>

namespace korvex {

TFrameInteraccionComun::TFrameInteraccionComun(const QString& clase, QWidget* owner) : TFrameBase(clase, owner)
{
    resize(788, 424);
    info_ = diagnosis::inforInteraccion();
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, forms::colorVcl(uint32_t(info_.color)));
    setPalette(p);
    panelBotones_ = new forms::TPanel(this);
    panelBotones_->setObjectName(QStringLiteral("Panel_BotonesInteractivos"));
    panelBotones_->setColor(uint32_t(info_.color));
    panelBotones_->setGeometry(0, height() - diagnosis::kAltoBotonesInteraccion, width(),
                               diagnosis::kAltoBotonesInteraccion);
    forms::setAlign(panelBotones_, forms::alBottom);
}

void TFrameInteraccionComun::crearAreas()
{
    mensaje_ = diagnosis::crearAreaMensaje(this, info_);
    formato_.establecerEditor(mensaje_.richEdit);
    valores_ = diagnosis::crearAreaValores(this, info_);
}

// Needs the areas from crearAreas, since the first handler works on valores_. The closing
// realinear applies the layout at once instead of waiting for a resize.
void TFrameInteraccionComun::terminarConstruccion(std::function<void()> alRedimensionar)
{
    forms::gestionarDisposicion(valores_.panel, [this] { diagnosis::colocarAreaValores(valores_); });
    forms::gestionarDisposicion(this, std::move(alRedimensionar));
    forms::realinear(this);
}

TVentanaPrincipal* TFrameInteraccionComun::ventana() const
{
    return diagnosis::ventanaDe(this);
}

bool TFrameInteraccionComun::rutaClasica() const
{
    return diagnosis::rutaClasicaInteraccion();
}

// A layout outside 1 to 3 makes nothing visible, but the frame is still laid out again.
void TFrameInteraccionComun::mostrarInformacionClasica(const std::function<void()>& valores)
{
    diagnosis::conError101([&] {
        switch (tipoGrafico_) {
        case 1: valores(); break;
        case 2: forms::setVisiblePropio(mensaje_.panel, true); break;
        case 3:
            valores();
            forms::setVisiblePropio(mensaje_.panel, true);
            break;
        default: break;
        }
        forms::realinear(this);
    });
}

void TFrameInteraccionComun::construirPanelesClasicos(int32_t primera)
{
    paneles_ = diagnosis::construirPanelesClasicos(valores_, primera);
    construidos_ = true;
    panelRaya_ = diagnosis::buscarPanelRaya(paneles_);
}

// Clearing construidos_ makes the next display build the panels anew. panelRaya_ is an index into
// paneles_, so it must not outlive them; -1 stands for none. The height of 0 marks the stack as
// empty.
void TFrameInteraccionComun::liberarPanelesValores()
{
    diagnosis::liberarPaneles(paneles_);
    construidos_ = false;
    panelRaya_ = -1;
    valores_.cont->resize(valores_.cont->width(), 0);
}

// The order matters: the areas get their new size first, then the stack's width is taken from
// them, then the panels follow that width. Heights stay as they are.
void TFrameInteraccionComun::redimensionarValores()
{
    forms::realinear(this);
    diagnosis::colocarAreaValores(valores_);
    const int32_t W = diagnosis::anchoContenedor(valores_);
    if (valores_.cont->width() != W)
        valores_.cont->resize(W, valores_.cont->height());
    for (TPanel_Interaccion* p : paneles_)
        p->resize(W, p->height());
}

void TFrameInteraccionComun::escribirEnMensaje(const QString& texto, bool negrita, bool subrayado, int32_t alineacion,
                                               int32_t tamLetra, int32_t colorLetra, int32_t formaEscribir)
{
    mensaje_.richEdit->setFocusPolicy(Qt::NoFocus);
    formato_.establecerEditor(mensaje_.richEdit);
    formato_.escribirTexto(texto, QStringLiteral("Arial"), negrita, subrayado, alineacion, tamLetra, colorLetra,
                           formaEscribir);
}

} // namespace korvex
