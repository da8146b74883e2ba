// The texts of a fault that the fault screens share: the classic description from the component and
// type labels, the long-duration mark, and help rule H1 of the one coded classic fault.
#pragma once

#include "foundation/types/ErrorDiagnosis.h"

#include <QString>

class QLineEdit;
class QTextEdit;
class QWidget;

namespace korvex {
class THeaderPanel;
}

namespace korvex::diagnosis {

// A header panel of the fault screens: the template's header and border colours, bold Arial 17 px.
THeaderPanel* nuevaCabecera(QWidget* padre, const char* nombre, uint32_t colorCabecera, uint32_t colorBorde);
// The read-only text of a fault screen ("Arial" 13, no border, margin 10, never focused, plain text in),
// aligned to its parent's client area, with the focus sink "Edit_Aux" beside it.
QTextEdit* nuevoTextoLectura(QWidget* padre, const char* nombre, QLineEdit** focoAuxiliar);

// The room of a header panel below its header strip: a plain panel of the colour anchored on all sides,
// in which the panel's contents are aligned.
QWidget* interiorCabecera(THeaderPanel* cabecera, uint32_t color);

// A blank and each component label, then (conTipo) a line break when both a component and a type
// option exist and a blank and each type label.
QString descripcionErrorClasico(const TErrorDiagnosis& error, bool conTipo);

// " [" + the text of "Mensaje_LargaDuracion" + "]".
QString marcaLargaDuracion();

// Help rule H1: the one coded classic fault that has help whenever the system has main components.
bool esErrorAyudaFija(const TErrorDiagnosis& error);

} // namespace korvex::diagnosis
