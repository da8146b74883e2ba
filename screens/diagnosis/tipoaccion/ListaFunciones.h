// The header panel with its tree list of the function screens (function groups, function menu): a flat
// header in the template's grey with a bold "Arial" caption of 17 px, and below it a one-column list
// grid without grid lines or fixed rows, single selection, the tree look and the template's focus colour.
#pragma once

#include "foundation/template/InforAplicacion.h"

class QWidget;

namespace korvex {

class THeaderPanel;
class TListGridSimple;

struct TListaFunciones {
    THeaderPanel* cabecera = nullptr;
    TListGridSimple* grid = nullptr;
};

TListaFunciones crearListaFunciones(QWidget* padre, const char* nombreCabecera, const char* nombreGrid,
                                    int altoFila, const TInforAplicacion& info);

} // namespace korvex
