// What the technical-information screens share: the frame's background and header panel in the
// template's colours, and the layout of a header panel with its grid below the header strip.
#pragma once

#include <QWidget>

namespace korvex {

class THeaderPanel;

namespace infotecnica {

// The frame filled with the template's background and a flat header panel of that name on it (Arial 17
// pixels, bold header, the template's header and border colours).
THeaderPanel* crearCabeceraInfoTecnica(QWidget* frame, const char* nombre);
// The header panel 5 pixels inside the frame and the grid below its 28-pixel header strip.
void colocarCabeceraInfoTecnica(const QWidget* frame, THeaderPanel* cabecera, QWidget* grid);

} // namespace infotecnica
} // namespace korvex
