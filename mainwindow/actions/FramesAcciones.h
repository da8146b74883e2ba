// What the bar's handlers, the technical-information menus and Back from the help, fault and
// technical-information screens call on the frames of those screens. Each screen's frame implements the
// faces it offers; a frame that does not exist yet (or offers no face) is skipped, and the handler's own
// steps (bar, information area, screen change) still run.
#pragma once

#include "screens/diagnosis/services/FramesMedidas.h"
#include "screens/diagnosis/services/FramesVentana.h"
#include "foundation/types/Ayuda.h"
#include "foundation/types/DenominacionComercial.h"
#include "foundation/types/Lista.h"
#include "foundation/types/Motorizacion.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

namespace korvex {

class TArbol;
class TComponente;

// The wiring diagram and the document screens: zoom (0 in, 1 out, 2 fit) and their pages.
class IFrame_PaginasZoom {
public:
    virtual ~IFrame_PaginasZoom() = default;
    virtual void realizarZoom(int32_t tipo) = 0;
    virtual void siguientePagina() = 0;
    virtual void anteriorPagina() = 0;
    // The page buttons enabled from the current page and the page count.
    virtual void configEstadoBotonesPagina() {}
};

// The wiring diagram: Continue's state kept for the return from the symbols legend.
class IFrame_EsquemaElectricoAcciones {
public:
    virtual ~IFrame_EsquemaElectricoAcciones() = default;
    virtual bool estadoBotonContinuar() const = 0;
    virtual void setEstadoBotonContinuar(bool estado) = 0;
    // The component in the diagram: on the page shown, the page that has it (-1 none), that page shown,
    // and the component selected in the viewer.
    virtual bool buscarComponenteEnImagenSelec(int32_t idComponente) { return (void)idComponente, false; }
    virtual int32_t buscarComponenteEnImagenes(int32_t idComponente) { return (void)idComponente, -1; }
    virtual void cargarImagenEsquema(int32_t numImagen) { (void)numImagen; }
    virtual void seleccionarComponente(int32_t idComponente) { (void)idComponente; }
};

// Live values paged automatically, the virtual instruments and the system-display help.
class IFrame_ConsultarValoresAcciones {
public:
    virtual ~IFrame_ConsultarValoresAcciones() = default;
    virtual void siguienteAutomatico(int32_t pagina) = 0;
    virtual void anteriorAutomatico() = 0;
    virtual void visualizarInstrumentosVirtuales() {}
    virtual TAyudaPtr obtenerAyudaSystemDisplay() { return nullptr; }
    virtual bool mostrarStore() { return false; }
};

// The basic live data: automatic pages and a page by number.
class IFrame_BasicLiveDataAcciones {
public:
    virtual ~IFrame_BasicLiveDataAcciones() = default;
    virtual void siguientesAutomatico() = 0;
    virtual void anteriorAutomatico() = 0;
    virtual void siguienteAutomatico(int32_t pagina) = 0;
    virtual int32_t getTotalPag() const = 0;
};

// Text (0) or pictures (1) of a help page, of a bulletin component; the help of a model group.
class IFrame_AyudaVista {
public:
    virtual ~IFrame_AyudaVista() = default;
    virtual void visualizarAyuda(int32_t vista) = 0;
};

class IFrame_InfComponenteVista {
public:
    virtual ~IFrame_InfComponenteVista() = default;
    virtual void visualizarComponenteComunicado(int32_t vista) = 0;
};

class IFrame_VisualizarAyuda {
public:
    virtual ~IFrame_VisualizarAyuda() = default;
    virtual void visualizarAyuda() = 0;
};

// The virtual instruments of the actuator and live-values screens.
using IFrame_InstrumentosVirtuales = IFrame_InstrumentosVirtualesVentana;

// A screen the fault help was opened from (the fault list, the overview, the automatic identification,
// the manual diagnosis): what its current fault offers, and the views it opens.
class IFrame_OrigenAyudaError {
public:
    virtual ~IFrame_OrigenAyudaError() = default;
    // 0 help of the fault, 2 none (other values: a help of its own kind).
    virtual int32_t tipoAyudaError() const = 0;
    virtual bool tieneSintomatologia() const = 0;
    virtual bool tieneComunicadoTrouble() const = 0;
    virtual bool tieneInfoAdicional() const { return false; }
    // 1 the symptom steps, 2 the troubleshooting document.
    virtual void SintomatologiaTroubleShooting(int32_t tipo) = 0;
    virtual void mostrarAyudaError() {}
    virtual void mostrarInfoAdicional() {}
    // The current fault row's object (its idError); null without a row.
    virtual TObjectPtr errorActual() const = 0;
};

// The manual diagnosis: its load, its resize handler, the fault grid's combo refilled and the number in
// the third column of the current fault row (none without a current row).
class IFrame_DiagnosisManualAcciones {
public:
    virtual ~IFrame_DiagnosisManualAcciones() = default;
    virtual int32_t cargarFrame(int32_t idModelo, const TDenominacionComercialPtr& denComercial) = 0;
    virtual void FrameResize() {}
    virtual void rellenarCombo() {}
    virtual std::optional<int32_t> valorFilaActual() const = 0;
};

// The auxiliary functions' load and their VIN message.
class IFrame_FuncionesAuxiliaresAcciones {
public:
    virtual ~IFrame_FuncionesAuxiliaresAcciones() = default;
    virtual int32_t cargarFrame() = 0;
    virtual void mostrarMensajeVIN() {}
};

// The system and model technical-information screens.
class IFrame_SystemDataAcciones {
public:
    virtual ~IFrame_SystemDataAcciones() = default;
    virtual int32_t cargarFrame(int32_t idModelo, int32_t idSistema, int32_t tipoVisualizacion, bool kelvaro,
                                const std::shared_ptr<TComponente>& componente) = 0;
    virtual void ListGridSimple_SystemDataClick() {}
};

class IFrame_ModelInfoAcciones {
public:
    virtual ~IFrame_ModelInfoAcciones() = default;
    virtual void visualizarNotaTecnica() {}
    virtual void ListGridSimple_ModelInfoClick() {}
    virtual int32_t idNotaTecnica() const { return 0; }
    virtual int32_t tipoVisualizacion() const { return 0; }
};

// The engines of a model to choose one from.
class IFrame_MotorizacionesDisponiblesAcciones {
public:
    virtual ~IFrame_MotorizacionesDisponiblesAcciones() = default;
    virtual int32_t cargarFrame(const TListaPtr& motorizaciones) = 0;
};

// The symptom tree from a level (1 model, 3 system).
class IFrame_SintomatologiaAcciones {
public:
    virtual ~IFrame_SintomatologiaAcciones() = default;
    virtual int32_t cargarFrame(int32_t nivelActual, const std::shared_ptr<TArbol>& arbol) = 0;
};

// The symptom steps: the back stack of symptoms and where the steps were opened from (1 symptom tree,
// 2 fault, 3 engine technical data, 4 system technical data).
class IFrame_PasosSintomatologiaAtras {
public:
    virtual ~IFrame_PasosSintomatologiaAtras() = default;
    virtual int32_t tamanoPilaVolver() const = 0;
    virtual void volver_pilaVolver() = 0;
    virtual int32_t tipoPasos() const = 0;
};

// The document screen: a document of a runtime step, and its name.
class IFrame_NotaTecnicaAtras {
public:
    virtual ~IFrame_NotaTecnicaAtras() = default;
    virtual bool esDocumentoPaso() const = 0;
    virtual QString nombreNotaTecnica() const { return {}; }
};

// The fault help: its components, the component chosen and the fault code.
class IFrame_AyudaErrorAtras {
public:
    virtual ~IFrame_AyudaErrorAtras() = default;
    virtual TListaPtr listaComponentes() const = 0;
    virtual std::shared_ptr<TComponente> componenteSel() const = 0;
    virtual QString codigoError() const = 0;
};

} // namespace korvex
