// The Store button's run (RoundButton_StoreClick of the main window): by the current screen it takes the
// screen's result text, fires the screen's event on the host's sink with that text as its by-reference
// argument, shows the disk picture for one second while the message loop runs (host calls arriving then
// run inside the pause), and writes what it did to the log as one block at the end. An exception of a
// screen, the adapter or the host's handler ends the run and reaches the caller; that run logs nothing.
#pragma once

#include "foundation/types/Accion.h"
#include "foundation/types/Lista.h"
#include "foundation/types/Motorizacion.h"
#include "foundation/types/TipoServicio.h"
#include "host/com/IAXKorvex_TruckEvents.h"

#include <QString>

#include <functional>

namespace korvex {

class IFramesHost;
class IVentanaPrincipal;

// What the Store button uses of the adapter: its selected engine and its service-document forwarders.
class IImpresionServicios {
public:
    virtual ~IImpresionServicios() = default;
    virtual TMotorizacionPtr getMotorizacionSel() = 0;
    virtual QString infoPrintIntervalEngineType(const TMotorizacionPtr& motorizacion,
                                                const TTipoServicioPtr& tipoServicio) = 0;
    virtual QString infoPrintIntervalListEngineType(const TMotorizacionPtr& motorizacion,
                                                    const TListaPtr& listaTiposServicio) = 0;
};

struct TEntornoStore {
    IVentanaPrincipal* ventana = nullptr;   // frame_Actual and Image_Disquete
    IFramesHost* frames = nullptr;          // the screens' result texts
    IImpresionServicios* adaptador = nullptr;
    IAXKorvex_TruckEventsPtr FEvents;       // none: nothing is fired
    // The text of a message key (TConfiguracion.obtenerMensaje).
    std::function<QString(const QString&)> obtenerMensaje;
    // The action in progress on the classic road (TFComunicacion.getAccion); unset: the installed one.
    std::function<TAccionPtr()> accionClasica;
};

class TBotonStore {
public:
    static constexpr int32_t kPausaMs = 1000;
    static constexpr const char* kImagenDisquete = "Image_Disquete";

    static void RoundButton_StoreClick(const TEntornoStore& entorno);
};

} // namespace korvex
