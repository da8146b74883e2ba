// What the host interface reads of the technical-information screens for their print data: the
// wiring-diagram screen, the technical-data screen, the document screen (technical notes and
// bulletins, with its viewer) and the bulletin's component screen. The main window hands the frames out
// (IFramesHost); each answers null for what it does not show.
#pragma once

#include "foundation/types/Lista.h"
#include "foundation/types/Object.h"
#include "techinfo/data/Componente.h"
#include "reports/services/VisorDocumento.h"
#include "techinfo/data/EsquemaElectrico.h"

#include <cstdint>

namespace korvex {

class IFrame_EsquemaElectrico {
public:
    virtual ~IFrame_EsquemaElectrico() = default;
    virtual TConfiguracionSistemaPtr configuracionSistema() const = 0;
    virtual TEsquemaElectricoPtr esquemaElectrico() const = 0;
    // TLista of the TComponente of the diagram.
    virtual TListaPtr listaComponentes() const = 0;
};

class IFrame_TechnicalData {
public:
    virtual ~IFrame_TechnicalData() = default;
    virtual TComponentePtr componenteSel() const = 0;
    // A TTipoDatoTecnico or a TLista of them; null when none is chosen.
    virtual TObjectPtr tipoDatoTecnico() const = 0;
};

class IFrame_NotaTecnica {
public:
    virtual ~IFrame_NotaTecnica() = default;
    // The screen shows a plate.
    virtual bool getEsPlaca() const = 0;
    // The technical note shown (0: none) and the bulletin shown.
    virtual int32_t notaTecnica() const = 0;
    virtual int32_t comunicadoTecnico() const = 0;
    // The document viewer whose pages the print data take.
    virtual IVisor_FicheroXML* visor() = 0;
};

class IFrame_InfComponenteComunicado {
public:
    virtual ~IFrame_InfComponenteComunicado() = default;
    virtual TComponenteComunicadoPtr componenteComunicadoTecnico() const = 0;
};

} // namespace korvex
