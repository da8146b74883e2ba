// The frame registry: each screen library registers a factory per frame class name
// ("TFrame_SeleccionSistema"); the main window makes its frames through it. A class without a factory
// has no frame yet: its field stays null and its screens show an empty work panel.
#pragma once

#include "mainwindow/form/FrameBase.h"
#include "mainwindow/services/FrameActual.h"

#include <QString>
#include <QWidget>

#include <array>
#include <functional>

namespace korvex {

using TFabricaFrame = std::function<TFrameBase*(QWidget* owner)>;

class TRegistroFrames {
public:
    static void registrar(const QString& clase, TFabricaFrame fabrica);
    static void quitar(const QString& clase);
    // A new frame of that class owned by `owner`; null when no factory is registered.
    static TFrameBase* crear(const QString& clase, QWidget* owner);
    static bool registrada(const QString& clase);
};

// How a screen's frame is made: at start-up (S), at start-up of a North-American session (N), on first
// use (F), or no frame.
enum class TCreacionFrame : uint8_t { Ninguno, Inicio, InicioNafta, PrimerUso };

// The frame fields of the form in field order (the order of creation at start-up).
enum TCampoFrame : uint8_t {
    fSeleccionSistema, fSockets, fSafety, fSystemData, fEsquemaElectrico, fTechnicalData, fInfTroubleShooting,
    fModelInfo, fService, fTipoAccion, fAccion, fDiagnosis, fConsultarValores, fMedirValores, fInteraccion,
    fMenuSeleccion, fMedidasDinamicas, fAyuda, fAyudaError, fInfError, fInteraccionTotal, fMenuVariantes,
    fDiagnosisManual, fNotaTecnica, fSystemOverview, fInfComponente, fHelpDenComerciales, fFuncionesAuxiliares,
    fSystemScan, fGruposMedidasUsuario, fNuevoGrupoMedidas, fSimbologia, fSintomatologia, fPasosSintomatologia,
    fConfiguracionModelo, fMantenimientoModelo, fMotorizacionesDisponibles, fSeleccionModelo,
    fIdentificacionAutomatica, fMenuDisplay, fMenuVariantesEdicion, fSeleccionNafta, fVinInfo, fIntroducirVIN,
    fSeleccionManualNafta, fUltimosVehiculos, fInfoVSS, fModelosSAE, fMenuSeleccionOBD, fFavoritos, fGrafica,
    fBasicLiveData, kNumCamposFrame, fNinguno = 0xFF
};

struct TCampoFrameInfo {
    const char* campo;  // "frame_SeleccionSistema"
    const char* clase;  // "TFrame_SeleccionSistema"
    TCreacionFrame creacion;
};

const TCampoFrameInfo& infoCampoFrame(TCampoFrame c);
// The field of a screen's frame; fNinguno for INICIAL, the unused values and the bar variants.
TCampoFrame campoDePantalla(TFrameActual pantalla);
// The field of a frame class; fNinguno when unknown.
TCampoFrame campoDeClase(const QString& clase);
// The name of a screen value ("SELECCION").
QString nombrePantalla(TFrameActual pantalla);

} // namespace korvex
