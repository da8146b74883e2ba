/*
 * Bounds-checked lookup of the contents behind an area.
 */
#include "reports/model/DocumentoXML.h"

namespace korvex {

TComponenteComunicadoPtr TArea::getComponente(int32_t index) const
{
    // An empty area throws even for index 0.
    if (index < 0 || index >= numComponentes())
        throw TLista::errorIndice(index);
    return listaComponentes_[size_t(index)];
}

} // namespace korvex
