// The runtime step kinds the live-values screen shows, as data: for each representation id, how the
// screen handles it and whether the window then records the step's code (a step whose code is not
// recorded is new again when it comes back); and the height rule of the information box.
#pragma once

#include <cstdint>

namespace korvex::consultarvalores {

enum class TManejoPaso : uint8_t {
    Ninguno,
    Informacion,
    Running,
    Interaccion,
    Edicion,
    Menu,
    Error,
    RunningBotones,
    Guardar,
    Abrir,
    InformacionEdicion,
    Tabla,
    RunningInformacion,
    RunningInformacionCancelable,
    Previsualizacion,
    Comunicado,
    MenuOBD,
};

struct TTipoPasoCV {
    TManejoPaso manejo = TManejoPaso::Ninguno;
    // The step's code becomes the window's current step code after the handling. The bulletin records
    // its code itself, before the bulletin loads, and only for a new step.
    bool registra = false;
};

TTipoPasoCV tipoPaso(int32_t idRepresentacion);

// The extra height of the information box for a layout with n lines of height h; none for a layout the
// rule leaves as it is.
struct TAlturaMensajeCV {
    bool aplica = false;
    int32_t extra = 0;
};
TAlturaMensajeCV alturaMensaje(int32_t tipoGrafico, int32_t lineas, int32_t altoLinea);

// The references of the systems whose step tables Store hands over as a service overview.
inline constexpr int32_t kReferenciasStore[] = {1235, 1349, 1955, 2066, 2077};
bool referenciaConStore(int32_t referencia);

} // namespace korvex::consultarvalores
