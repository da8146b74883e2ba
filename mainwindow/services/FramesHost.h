// The screen frames of the main window as the host interface reads them (the Store button's payloads,
// the print data).
// The main window implements it; each accessor answers null while that frame is not created.
#pragma once

#include "screens/diagnosis/services/ValoresHostDiagnosis.h"
#include "screens/overview/services/ValoresHostOverview.h"
#include "screens/selection/services/ValoresHostSeleccion.h"
#include "techinfo/services/FrameService.h"
#include "techinfo/services/FramesImpresion.h"

#include <memory>
#include <mutex>

namespace korvex {

class IFramesHost {
public:
    virtual ~IFramesHost() = default;
    virtual IFrame_DiagnosisHost* frame_Diagnosis() = 0;
    virtual IFrame_ConsultarValoresHost* frame_ConsultarValores() = 0;
    virtual IFrame_MedirValoresHost* frame_MedirValores() = 0;
    virtual IFrame_InteraccionHost* frame_Interaccion() = 0;
    virtual IFrame_TipoAccionHost* frame_TipoAccion() = 0;
    virtual IFrame_Service* frame_Service() = 0;
    virtual IFrame_SystemOverview* frame_SystemOverview() = 0;
    virtual IFrame_SystemScan* frame_SystemScan() = 0;
    virtual IFrame_IdentificacionAutomaticaHost* frame_IdentificacionAutomatica() = 0;
    virtual IFrame_VinInfo* frame_VinInfo() = 0;
    virtual IFrame_InfError* frame_InfError() = 0;
    virtual IFrame_BasicLiveData* frame_BasicLiveData() = 0;
    // The technical-information screens' print data.
    virtual IFrame_EsquemaElectrico* frame_EsquemaElectrico() { return nullptr; }
    virtual IFrame_TechnicalData* frame_TechnicalData() { return nullptr; }
    virtual IFrame_NotaTecnica* frame_NotaTecnica() { return nullptr; }
    virtual IFrame_InfComponenteComunicado* frame_InfComponenteComunicado() { return nullptr; }
};

using IFramesHostPtr = std::shared_ptr<IFramesHost>;

namespace detail {
inline std::mutex& cerrojoFramesHost()
{
    static std::mutex m;
    return m;
}
inline IFramesHostPtr& instanciaFramesHost()
{
    static IFramesHostPtr i;
    return i;
}
} // namespace detail

// The frames of the running control's main window; null while no main window has installed them.
inline IFramesHostPtr framesHost()
{
    std::lock_guard<std::mutex> g(detail::cerrojoFramesHost());
    return detail::instanciaFramesHost();
}

inline void establecerFramesHost(IFramesHostPtr frames)
{
    std::lock_guard<std::mutex> g(detail::cerrojoFramesHost());
    detail::instanciaFramesHost() = std::move(frames);
}

} // namespace korvex
