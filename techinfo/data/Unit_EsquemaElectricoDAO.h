// The wiring diagrams of the reference database: whether a system or a model has diagrams, the
// configurations under which diagrams are offered (of a system, of a model, of a component, one by
// id), one diagram with its pages, the pages of a diagram, the areas of a page and the components of a
// page's areas. Every read catches its own failures: a check answers false, a single read none, a list
// read none, the area read an empty array. Every "model" parameter may carry a maker id instead.
#pragma once

#include "foundation/types/Lista.h"
#include "techinfo/data/EsquemaElectrico.h"

#include <cstdint>

namespace korvex {

class TConfiguracionSistemaDAO {
public:
    // A configuration of the model whose diagram has at least one page.
    static bool existenEsquemasElectricosModelo(int32_t idModelo);
    // The same, or a configuration of the system linked to the model.
    static bool existenEsquemasElectricos(int32_t idSistemaInfo, int32_t idModelo);
    // The system's configuration of diagram idConfig linked to the model, named in the language.
    static TConfiguracionSistemaPtr obtenerConfiguracionSistemaById(int32_t idSistema, int32_t idConfig,
                                                                    int32_t idModelo);
    // TLista of TConfiguracionSistema, sorted by name.
    static TListaPtr obtenerConfiguracionModelo(int32_t idModelo);
    // The system's configurations for the model, then the model's own, sorted together (a diagram
    // offered both ways is listed twice).
    static TListaPtr obtenerConfiguracionSistema(int32_t idSistemaInfo, int32_t idModelo);
    // The system's configurations for the model whose diagram has an area holding the component,
    // for system and model pairs that a trade name links.
    static TListaPtr obtenerConfiguracionesComponente(int32_t idSistema, int32_t idModelo, int32_t idComponente);
};

class TEsquemaElectricoDAO {
public:
    // The diagram reached through a configuration of the model (or of the system), with its pages and
    // their areas; none without such a row.
    static TEsquemaElectricoPtr obtenerEsquemaElectricoModelo(int32_t idEsquema, int32_t idModelo);
    static TEsquemaElectricoPtr obtenerEsquemaElectrico(int32_t idEsquema, int32_t idSistemaInfo, int32_t idModelo);
};

class TImagenEsquemaDAO {
public:
    // TLista of TImagenEsquema in page order, each with its areas.
    static TListaPtr obtenerImagenesEsquema(int32_t idEsquema, int32_t idModelo, bool conComponentes);
};

class TAreaDAO {
public:
    // The areas of the page in id order, each named by its up to four names (" / " between them). With
    // conComponentes each area gets the components read for it (the last decides the area's kind);
    // without, one component of its own: the area's id and "code, name".
    static TAreas obtenerAreas(int32_t idImagen, int32_t idModelo, bool conComponentes);
};

class TComponenteEsquemaDAO {
public:
    // TLista of TComponenteEsquema: one per component and area of the page, named in the language.
    static TListaPtr obtenerComponentesAreas(int32_t idImagen, int32_t idModelo);
};

} // namespace korvex
