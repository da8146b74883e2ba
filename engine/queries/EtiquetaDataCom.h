// How the step and measurement readers turn the label columns of a row into a TEtiquetaDesarrollo: the
// text split at "|" into buttons, information lines (parts that are exactly "#" keep their place but give
// no line), the header and the menu options. A text with fewer parts than its counts require raises
// EKorvex, which fails the read that asked.
#pragma once

#include "engine/entities/MedidaDataCom.h"
#include "engine/entities/Paso.h"

#include <QString>

#include <cstdint>

namespace korvex {

class TLecturaDataCom;

struct TColumnasEtiqueta {
    int id = 0;            // TDB22.FLD01
    int textoEtiqueta = 1; // TDB59.FLD02, used when the row's own text is empty
    int textoPropio = 2;   // TDB154.FLD02 of the step or of the item
    int nBotones = 3;      // TDB22.FLD04, then FLD05 segments, FLD06 variables, FLD07 header, FLD08 menu
    bool conCabecera = true;
    bool conMenu = true;
    // The step reader: with buttons and segments the text becomes the lines joined.
    bool unirLineas = false;
};

TEtiquetaDesarrolloPtr leerEtiqueta(const TLecturaDataCom& q, const TColumnasEtiqueta& c);

// A measurement on that label, named after its first line; a label without one raises EKorvex.
TMedidaDataComPtr medidaConNombre(const TEtiquetaDesarrolloPtr& etiqueta);

// A unit from its columns (id, name, group, graphable, graph order; a null graph order reads 99999).
TUnidadPtr leerUnidad(const TLecturaDataCom& q, int id, int nombre, int grupo, int graficable, int orden);

} // namespace korvex
