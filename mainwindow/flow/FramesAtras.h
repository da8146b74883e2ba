// What Back and the resets after a communication or an action ask of the screen frames beyond the
// screen protocol of TFrameBase: each screen's frame implements the faces it offers. A frame that does
// not exist, or does not offer a face, is passed over (its screen is still changed). Clicks on a frame's
// lists and focus go by component name through the window (TPasosAtras).
#pragma once

#include "foundation/types/Accion.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace korvex {

class TPaso;

// The Continue rule of a selection or identification screen: sets the window's Continue button and
// returns its state.
class IFrameHabilitarContinuar {
public:
    virtual ~IFrameHabilitarContinuar() = default;
    virtual bool habilitarBotonContinuar() = 0;
};

// The bar buttons a selection screen recomputes after a disconnection.
class IFrameRefrescarBotonera {
public:
    virtual ~IFrameRefrescarBotonera() = default;
    virtual int32_t refrescarBotonera() = 0;
};

// The menu screen opened from the system overview's trade-name help (volverAyuda).
class IFrame_MenuSeleccionAtras {
public:
    virtual ~IFrame_MenuSeleccionAtras() = default;
    virtual bool volverAyuda() const = 0;
};

// The connection instructions: the buttons of the connections shown again.
class IFrame_SocketsAtras {
public:
    virtual ~IFrame_SocketsAtras() = default;
    virtual void cargarBotonesConexion() = 0;
};

// The automatic identification: its system list's click.
class IFrame_IdentificacionAutomaticaAtras {
public:
    virtual ~IFrame_IdentificacionAutomaticaAtras() = default;
    virtual void ListBox_SistemaClick() = 0;
};

// The North-American entry screen.
class IFrame_SeleccionNaftaAtras {
public:
    virtual ~IFrame_SeleccionNaftaAtras() = default;
    // The entry was the automatic identification.
    virtual bool getIdentificacionAuto() const = 0;
    // The VIN typed has decoded information.
    virtual bool getVinInfo() const = 0;
    virtual void setVINSelStr(const QString& vin) = 0;
    // Goes on with the VIN set (an unknown one included).
    virtual void continuarRegla97PatternLink() = 0;
};

// The last vehicles: the chosen entry's VIN from an earlier scan is forgotten.
class IFrame_UltimosVehiculosAtras {
public:
    virtual ~IFrame_UltimosVehiculosAtras() = default;
    virtual void setTieneVSSVIN(bool valor) = 0;
};

// The North-American manual selection: its lists laid out again.
class IFrame_SeleccionManualNaftaAtras {
public:
    virtual ~IFrame_SeleccionManualNaftaAtras() = default;
    virtual void JvxSplitter_SeparadorVINPosChanged() = 0;
};

class IFrame_BasicLiveDataAtras {
public:
    virtual ~IFrame_BasicLiveDataAtras() = default;
    virtual void visualizarBasicLiveData() = 0;
};

// The live values: whether they show the tester display's values.
class IFrame_ConsultarValoresAtras {
public:
    virtual ~IFrame_ConsultarValoresAtras() = default;
    virtual bool modoSystemDisplay() const = 0;
};

// The live values' information step of the runtime road.
class IFrame_ConsultarValoresPaso {
public:
    virtual ~IFrame_ConsultarValoresPaso() = default;
    virtual void mostrarInformacionPaso_DATA_COM(const std::shared_ptr<TPaso>& paso) = 0;
    virtual void cargarFrameInfo_DATA_COM(const std::shared_ptr<TPaso>& paso) = 0;
};

// The measurement choice: its automatic paging switched off.
class IFrame_MedidasDinamicasAtras {
public:
    virtual ~IFrame_MedidasDinamicasAtras() = default;
    virtual void setModoAutomatico(bool modo) = 0;
};

// The action list: an action of the list waits to be started.
class IFrame_AccionReseteo {
public:
    virtual ~IFrame_AccionReseteo() = default;
    virtual bool lanzarAccion() const = 0;
    virtual void setLanzarAccion(bool lanzar) = 0;
};

// The function menu: the text of the selected function and trade name, and whether the selected group
// of functions is a final one (1).
class IFrame_TipoAccionReseteo {
public:
    virtual ~IFrame_TipoAccionReseteo() = default;
    virtual QString getSeleccionAccion() const = 0;
    virtual int32_t AgrupacionSelIsFinal() const = 0;
};

// The user measurement groups: the action they were opened for (their state is the flow face's).
class IFrame_GruposMedidasUsuarioReseteo {
public:
    virtual ~IFrame_GruposMedidasUsuarioReseteo() = default;
    virtual QString textoAccion() const = 0;
    virtual TAccionPtr accion() const = 0;
};

} // namespace korvex
