/*
 * Gives frames a common header panel: one function builds it and sets the colours, the other
 * places it with its grid and has to run again whenever the frame is resized.
 */
#include "techinfo/screens/comun/PanelInfoTecnica.h"

#include "controls/panels/HeaderPanel.h"
#include "mainwindow/form/ApoyoPantallas.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/utils/Unit_Utils.h"

#include <algorithm>

namespace korvex::infotecnica {

namespace {
constexpr int kMargen = 5;
constexpr int kAltoCabecera = 28;
} // namespace

THeaderPanel* crearCabeceraInfoTecnica(QWidget* frame, const char* nombre)
{
    TConfiguracion* h = TConfiguracion::instancia();
    const TInforAplicacion info = h ? h->obtenerInforAplicacion() : TInforAplicacion();
    frame->setAutoFillBackground(true);
    QPalette pal = frame->palette();
    // A template colour of 0 counts as unset and becomes white.
    pal.setColor(QPalette::Window, TUtils::aQColor(info.color ? info.color : 0xFFFFFF));
    frame->setPalette(pal);

    const QFont fuente = pantallas::fuenteLista();
    // The panel is a child of the frame, which deletes it; the caller only keeps the pointer.
    auto* c = new THeaderPanel(frame);
    c->setObjectName(QLatin1String(nombre));
    c->setHeaderStyle(sFlat);
    c->setIndent(5);
    c->setFont(fuente);
    QFont negrita = fuente;
    negrita.setBold(true);
    c->setHeaderFont(negrita);
    c->setHeaderColor(info.colorGray30);
    c->setBorderColor(info.colorGray60);
    c->setHeaderFontColor(info.ColorFuente);
    return c;
}

void colocarCabeceraInfoTecnica(const QWidget* frame, THeaderPanel* cabecera, QWidget* grid)
{
    // A frame of 784 by 424 gives a header panel of 774 by 414 and a grid of 772 by 385, which
    // leaves a one-pixel border at the sides and bottom.
    cabecera->setGeometry(kMargen, kMargen, std::max(0, frame->width() - 2 * kMargen),
                          std::max(0, frame->height() - 2 * kMargen));
    grid->setGeometry(1, kAltoCabecera, std::max(0, cabecera->width() - 2),
                      std::max(0, cabecera->height() - kAltoCabecera - 1));
}

} // namespace korvex::infotecnica
