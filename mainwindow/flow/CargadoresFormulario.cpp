// The loaders of the communication side's face of the window: each is the screen flow's.
#include "mainwindow/flow/FlujoPantallas.h"
#include "mainwindow/form/FormularioVentana.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/panels/PanelesVentana.h"
#include "mainwindow/scans/ScansVentana.h"
#include "mainwindow/bar/Botonera.h"
#include "screens/diagnosis/services/FramesVariantes.h"

namespace korvex {

// Answers the window form's loader calls by handing each to the object that does the work, looked
// up for the window v_ at the moment of the call. Most go to the screen flow, and the two OBD2
// calls go to the scans. The variants menu alone is assembled here, out of the window's own bar,
// information area, frame and function keys.
void TFormularioVentana::cargarTipoAccion() { TFlujoPantallas::de(v_).cargarTipoAccion(); }
void TFormularioVentana::cargarMenuSeleccion() { TFlujoPantallas::de(v_).cargarMenuSeleccion(); }
void TFormularioVentana::cargarConsultarValores() { TFlujoPantallas::de(v_).cargarConsultarValores(); }
void TFormularioVentana::cargarMedirValores() { TFlujoPantallas::de(v_).cargarMedirValores(); }
void TFormularioVentana::cargarInteraccion() { TFlujoPantallas::de(v_).cargarInteraccion(); }
void TFormularioVentana::cargarInteraccionTotal() { TFlujoPantallas::de(v_).cargarInteraccionTotal(); }
void TFormularioVentana::cargarDiagnosis() { TFlujoPantallas::de(v_).cargarDiagnosis(); }
void TFormularioVentana::cargarSystemScan() { TFlujoPantallas::de(v_).cargarSystemScan(); }
void TFormularioVentana::cargarModelosSAE() { TFlujoPantallas::de(v_).cargarModelosSAE(); }
bool TFormularioVentana::systemScanOBD2() { return TScansVentana::de(v_).systemScanOBD2(); }
void TFormularioVentana::cargarSistemasOBD2() { TScansVentana::de(v_).cargarSistemasOBD2(); }
void TFormularioVentana::cargarMedidasDinamicas(const TListaPtr& lista)
{
    TFlujoPantallas::de(v_).cargarMedidasDinamicas(lista);
}

void TFormularioVentana::mostrarMenuVariantes(const TListaPtr& listadoVariantes, bool fw)
{
    // Either waiting panel may still be up when the variants arrive; one close serves both, before
    // the menu is set up.
    if (v_.componenteVisible(QStringLiteral("Panel_Espera")) || v_.componenteVisible(QStringLiteral("Panel_EsperaConexion")))
        v_.paneles().cerrarFormularioEspera();
    TFrameBase* f = v_.frameEnPrimerUso(fMenuVariantes);
    v_.configurarBotonera(MENUVARIANTES);
    v_.cargarInformationArea(MENUSELECCION);
    v_.cambiarFrame(MENUVARIANTES, f);
    // The list is loaded after the change of screen, and only into a frame with the classic
    // variants interface; with another frame, or none, the load is skipped.
    if (auto* m = dynamic_cast<IFrame_MenuVariantesClasico*>(f))
        m->cargarFrame(listadoVariantes, fw ? tvFirmware : tvContenido);
    // The button panel is enabled before the function keys are assigned.
    v_.setComponenteHabilitado(QStringLiteral("Panel_Buttons"), true);
    v_.botonera().asignarTeclasFuncion();
}

} // namespace korvex
