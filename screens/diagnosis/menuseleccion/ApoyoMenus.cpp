/*
 * Gives the menu screens their common look and placement: colours come from the configuration,
 * positions from the frame's current size.
 */
#include "screens/diagnosis/menuseleccion/ApoyoMenus.h"

#include "mainwindow/form/ApoyoPantallas.h"

#include "controls/panels/HeaderPanel.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "platform/forms/FormasVcl.h"

namespace korvex::menus {

uint32_t vestirFrame(QWidget* frame)
{
    TConfiguracion* h = TConfiguracion::instancia();
    const TInforAplicacion info = h ? h->obtenerInforAplicacion() : TInforAplicacion();
    // A colour of 0 counts as not set and gives white.
    const uint32_t fondo = info.color ? uint32_t(info.color) : 0xFFFFFF;
    frame->setAutoFillBackground(true);
    QPalette pal = frame->palette();
    pal.setColor(QPalette::Window, forms::colorVcl(fondo));
    frame->setPalette(pal);
    return fondo;
}

THeaderPanel* nuevaCabecera(QWidget* frame, const char* nombre)
{
    auto* c = new THeaderPanel(frame);
    c->setObjectName(QLatin1String(nombre));
    pantallas::vestirCabecera(c);
    return c;
}

QRect colocarCabecera(QWidget* frame, THeaderPanel* cabecera)
{
    cabecera->setGeometry(5, 5, std::max(0, frame->width() - 10), std::max(0, frame->height() - 10));
    const int s = cabecera->HeaderSize();
    // One pixel stays free at the left, right and bottom: a frame 788 wide has a header panel of
    // 778 and a client width of 776.
    return QRect(1, s, std::max(0, cabecera->width() - 2), std::max(0, cabecera->height() - s - 1));
}

} // namespace korvex::menus
