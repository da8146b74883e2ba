// What the screen flow calls on the frames it loads; each screen's frame implements the faces it offers.
#pragma once

#include "foundation/types/Ayuda.h"
#include "foundation/types/DenominacionComercial.h"
#include "foundation/types/Lista.h"
#include "foundation/types/Motorizacion.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace korvex {

// A frame loaded without arguments (action type, system scan, VSS information, ...).
class IFrameCargaSimple {
public:
    virtual ~IFrameCargaSimple() = default;
    virtual int32_t cargarFrame() = 0;
};

// The connection instructions: loaded for the system scan road or not.
class IFrame_SocketsFlujo {
public:
    virtual ~IFrame_SocketsFlujo() = default;
    virtual int32_t cargarFrame(bool systemScan) = 0;
};

// A function screen that refreshes while it stays up.
class IFrameRefresco {
public:
    virtual ~IFrameRefresco() = default;
    virtual void mostrarInformacion() = 0;
};

// The menu screen: its help flag and its load by kind.
class IFrame_MenuSeleccionFlujo {
public:
    virtual ~IFrame_MenuSeleccionFlujo() = default;
    virtual void setVolverAyuda(bool volverAyuda) = 0;
    virtual int32_t cargarFrame(int32_t tipo) = 0;
};

// The OBD menu and the model-group menu: loaded with a model group and an engine, -1 for none.
class IFrame_MenuSeleccionOBDFlujo {
public:
    virtual ~IFrame_MenuSeleccionOBDFlujo() = default;
    virtual int32_t cargarFrame(int32_t idGrupoModelo, int32_t idMotorizacion) = 0;
};

// The picture screen of the technical information.
class IFrame_InfTroubleShootingFlujo {
public:
    virtual ~IFrame_InfTroubleShootingFlujo() = default;
    virtual int32_t cargarFrame(const QString& ruta, const TAyudaPtr& ayudaImagen) = 0;
};

// The action help.
class IFrame_AyudaFlujo {
public:
    virtual ~IFrame_AyudaFlujo() = default;
    virtual int32_t cargarFrame(int32_t idAyuda, int32_t idMedida, const TAyudaPtr& ayuda) = 0;
};

// The graphs of a special function's end and of the step summary.
class IFrame_GraficaFlujo {
public:
    virtual ~IFrame_GraficaFlujo() = default;
    virtual void cargarGraficas(const TListaPtr& graficasResumen, const TListaPtr& pasosResumen,
                                bool desconectarSistema) = 0;
};

// The measurement choice and the user measurement groups.
class IFrame_MedidasDinamicasFlujo {
public:
    virtual ~IFrame_MedidasDinamicasFlujo() = default;
    virtual int32_t cargarFrame(const TListaPtr& listaMedidas) = 0;
};

class IFrame_GruposMedidasUsuarioFlujo {
public:
    virtual ~IFrame_GruposMedidasUsuarioFlujo() = default;
    virtual int32_t estado() const = 0;
    virtual TObjectPtr getGrupoMedidasSeleccionado() const = 0;
    virtual TListaPtr interseccionMedidas(const TListaPtr& listaMedidas) = 0;
};

class IFrame_NuevoGrupoMedidasFlujo {
public:
    virtual ~IFrame_NuevoGrupoMedidasFlujo() = default;
    virtual void setEstado(int32_t estado) = 0;
    virtual void setGrupo(const TObjectPtr& grupo) = 0;
    virtual int32_t cargarMedidas(const TListaPtr& listaMedidas) = 0;
};

// The SAE models of a North-American system: what Continue reads of the screen, and its load with the
// makes of the selected trade name.
class IFrame_ModelosSAEFlujo {
public:
    virtual ~IFrame_ModelosSAEFlujo() = default;
    // What the screen was opened for: 0 or 6 a connection, 1 to 5 a technical-information menu.
    virtual int32_t info() const = 0;
    virtual bool botonView() const = 0;
    // The trade name of the selected row of ListGridSimple_Model; null when none.
    virtual TDenominacionComercialPtr denComercialSeleccionada() const = 0;
    // The trade name the screen was opened for (its sistemaGrid); null when none.
    virtual TDenominacionComercialPtr sistemaGrid() const = 0;
    virtual int32_t cargarFrame(const TListaPtr& fabricantes, const TListaPtr& modelos, bool botonView,
                                int32_t info) = 0;
};

// The automatic identification: the multiplexer codes of the systems it found.
class IFrame_IdentificacionAutomaticaFlujo {
public:
    virtual ~IFrame_IdentificacionAutomaticaFlujo() = default;
    virtual QStringList obtenerCodMux() = 0;
};

// The system overview: its rows (trade names under their type rows) and its load.
class IFrame_SystemOverviewFlujo {
public:
    virtual ~IFrame_SystemOverviewFlujo() = default;
    // The selected row of ListGridSimple_SystemOverview, -1 for none, and the object of a row.
    virtual int32_t filaSeleccionada() const = 0;
    virtual TObjectPtr objetoFila(int32_t fila) const = 0;
    virtual int32_t cargarFrame(int32_t idConector, int32_t modo, const TListaPtr& tiposSistema) = 0;
};

// The connector of the overview chosen on the connection instructions.
class IFrame_SocketsSystemOverviewFlujo {
public:
    virtual ~IFrame_SocketsSystemOverviewFlujo() = default;
    virtual int32_t getIdConectorSystemOverview() const = 0;
};

// The system's and the model's technical-information menus: Continue opens the chosen option.
class IFrame_OpcionInformacionTecnicaFlujo {
public:
    virtual ~IFrame_OpcionInformacionTecnicaFlujo() = default;
    virtual void cargarOpcionInformacionTecnica() = 0;
};

// The service plan: Continue shows the technical note of the chosen service.
class IFrame_ServiceFlujo {
public:
    virtual ~IFrame_ServiceFlujo() = default;
    virtual void visualizarNotaTecnica() = 0;
};

// The total actuator test: its Continue with a result, 1 when the test ended and the action types follow.
class IFrame_InteraccionTotalFlujo {
public:
    virtual ~IFrame_InteraccionTotalFlujo() = default;
    virtual int32_t siguienteInteraccionTotal() = 0;
};

// The model's technical information, loaded for a model and an engine.
class IFrame_ModelInfoFlujo {
public:
    virtual ~IFrame_ModelInfoFlujo() = default;
    virtual int32_t cargarFrame(int32_t idModelo, const TMotorizacionPtr& motorizacion, int32_t opcion) = 0;
};

} // namespace korvex
