// The screen frames of the main window as the host interface reads them (the Store button's payloads).
// The main window implements it; each accessor answers null while that frame is not created.
#pragma once

#include "screens/diagnosis/services/ValoresHostDiagnosis.h"
#include "screens/overview/services/ValoresHostOverview.h"
#include "screens/selection/services/ValoresHostSeleccion.h"
#include "techinfo/services/FrameService.h"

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
};

} // namespace korvex
