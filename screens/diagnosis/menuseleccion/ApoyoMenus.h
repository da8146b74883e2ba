// What the option-menu, variant and tester-display screens share: the frame in the template's colour and
// its header panel over the whole frame.
#pragma once

#include <QWidget>

#include <cstdint>

namespace korvex {

class THeaderPanel;

namespace menus {

// The frame's background in the template's colour (white without a template); returns that colour.
uint32_t vestirFrame(QWidget* frame);
// A header panel of the frame named `nombre`, in the selection screens' header colours.
THeaderPanel* nuevaCabecera(QWidget* frame, const char* nombre);
// The header panel over the frame less a 5-pixel margin; returns its client rectangle (below the header).
QRect colocarCabecera(QWidget* frame, THeaderPanel* cabecera);

} // namespace menus
} // namespace korvex
