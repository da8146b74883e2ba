// The actuator-test screen (INTERACCION): a message, a stack of interaction panels and up to four option
// buttons that the mechanic holds down to drive a component through the control unit, with the axis
// button on the classic road and, on the runtime road, the page of the step's graphed measurements that
// the window's instruments button opens and closes.
//
// Classic road: the communication side sets the layout (1 values, 2 message filling the screen, 3 message
// above the values), the window loads the screen (cargarFrame first, then mostrarInformacion), and the
// screen reads the labels and the interactivity code of the last reply. A press sends "IOPCn" and the
// release "FOPCn"; a release that arrives while "IOPCn" is still being sent (the request handles the
// pending events) is remembered and handled once the start request has returned.
// Runtime road: the step dispatcher sets the layout with configurarTipoGrafico_DATA_COM, the window shows
// the step (cargarFrame_DATA_COM, then mostrarInformacion_DATA_COM for each delivery); a press sends the
// button's interaction event (3 to 6) at once and a release sends nothing.
#pragma once

#include "screens/overview/displaylib/resumen/PasoResumen.h"
#include "screens/diagnosis/interaccion/FrameInteraccionComun.h"
#include "screens/diagnosis/services/FramesComunicacion.h"
#include "screens/diagnosis/services/FramesDataComVentana.h"
#include "screens/diagnosis/services/FramesTipoAccion.h"
#include "screens/diagnosis/services/FramesVentana.h"
#include "screens/diagnosis/services/ValoresHostDiagnosis.h"

#include "mainwindow/flow/FramesFlujo.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class QTimer;

namespace korvex {

class TAdvListGrid;
class TGraficaPaso;
class TRoundPanel;
class TVentanaPrincipal;

namespace Unit_ImageButton {
class TImageButton;
}

class TFrame_Interaccion : public TFrameInteraccionComun,
                           public IFrame_Interaccion,
                           public IFrame_InteraccionHost,
                           public IFrame_InteraccionDataCom,
                           public IFrame_BotonIVVentana,
                           public IFrame_InstrumentosVirtualesVentana,
                           public IFramePasoResumen,
                           public IFrameCargaSimple,
                           public IFrameRefresco {
    Q_OBJECT
public:
    static constexpr const char* kClase = "TFrame_Interaccion";
    static constexpr int32_t kAltoGraficaConTitulo = 309;
    static constexpr int32_t kAltoGraficaSinTitulo = 269;

    explicit TFrame_Interaccion(QWidget* owner);
    ~TFrame_Interaccion() override;

    // --- Loading and display.
    int32_t cargarFrame() override;
    void mostrarInformacion() override;
    void cargarFrame_DATA_COM(const TPasoPtr& paso) override;
    void mostrarInformacion_DATA_COM(const TPasoPtr& paso) override;

    // --- The communication side.
    void configurarTipoGrafico(int32_t tipoGrafico) override;
    void configurarTipoGrafico_DATA_COM(int32_t tipoGrafico, const TPasoPtr& paso);
    void escribirMensajeInformativo(const QString& texto, bool negrita, bool subrayado, int32_t alineacion,
                                    int32_t tamLetra, int32_t colorLetra, int32_t formaEscribir) override;
    void bloquear(bool bloqueo) override;
    void setBotonHabilitado(TBotonInteraccion boton, bool habilitado) override;

    // --- The screen protocol.
    void siguiente() override;
    void anterior() override;
    void resetearFrame() override;
    bool ofreceBloquear() const override { return true; }
    QString obtenerValores() override;
    // The step's summary for the function report: the message and a row per value panel (those of curves
    // and bars left out when the summary has a graph of its own), then the graph page's curves.
    void obtenerValoresPaso(const TPasoResumenPtr& paso) override;
    void FrameResize();

    // --- The graph page and the instruments button.
    bool showBotonIV() const override { return showBotonIV_; }
    void setShowBotonIV(bool v) { showBotonIV_ = v; }
    void visualizarInstrumentosVirtuales() override;
    void mostrarValoresMedidos_DATA_COM(const TPasoPtr& paso, const TListaPtr& listaMedidas);
    TTipoGraficaMedida tipoGraficaMedida() const;
    TGraficaPaso& graficaPaso() { return *graficaPaso_; }

    // --- Option buttons (n from 1 to 4).
    void RoundButton_OpcMouseDown(int32_t n);
    void RoundButton_OpcMouseUp(int32_t n);
    void RoundButton_CambiarEjeClick();
    void Panel_BotonesInteractivosResize();

    // --- State, for the window and the tests.
    int32_t sem(int32_t n) const { return n >= 1 && n <= 4 ? sem_[size_t(n - 1)] : -1; }
    bool tienePaneles() const { return construidos_; }
    TPasoPtr pasoActual() const { return pasoActual_; }
    Unit_ImageButton::TImageButton* botonOpc(int32_t n) const;
    Unit_ImageButton::TImageButton* botonCambiarEje() const { return botonEje_; }
    forms::TPanel* panelGrafica() const { return panelGrafica_; }
    TAdvListGrid* gridMedidos() const { return gridMedidos_; }
    TRoundPanel* roundInstrumentos() const { return roundInstrumentos_; }
    Unit_ImageButton::TImageButton* botonSTOP() const { return botonSTOP_; }
    Unit_ImageButton::TImageButton* botonREW() const { return botonREW_; }
    Unit_ImageButton::TImageButton* botonFF() const { return botonFF_; }

private:
    void disponerPantalla();
    // The layout of either road: the buttons by the reply (classic) or by the step.
    void disponer(int32_t tipoGrafico, bool clasica, const TPasoPtr& paso);
    void mostrarValores(const TPasoPtr& paso);
    void cargarInformacion();
    void actualizarInformacion();
    void cargarInformacion_DATA_COM(const TPasoPtr& paso);
    void actualizarInformacion_DATA_COM(const TPasoPtr& paso);
    void mostrarMensajePaso(const TPasoPtr& paso);
    int32_t configurarBotonesInteractivos();
    void configurarBotonesInteractivos_DATA_COM(const TPasoPtr& paso);
    void ajustarTextoBotonesInteractivos();
    void ajustarMensajeInformativo();
    void sinPanelesMensajeCompleto();
    void ponerTeclasFuncion();
    // What both first displays do before they show the delivery.
    void prepararCarga();
    void enfocarContinuar();

    std::array<Unit_ImageButton::TImageButton*, 4> opc_{};
    Unit_ImageButton::TImageButton* botonEje_ = nullptr;
    forms::TPanel* panelGrafica_ = nullptr;
    THeaderPanel* headerGrafica_ = nullptr;
    Unit_ImageButton::TImageButton* botonFF_ = nullptr;
    Unit_ImageButton::TImageButton* botonSTOP_ = nullptr;
    Unit_ImageButton::TImageButton* botonREW_ = nullptr;
    TAdvListGrid* gridMedidos_ = nullptr;
    TRoundPanel* roundInstrumentos_ = nullptr;
    QTimer* timerGrafica_ = nullptr;
    std::unique_ptr<TGraficaPaso> graficaPaso_;

    std::array<int32_t, 4> sem_{};
    bool ayudaAccion_ = false;
    int32_t codigoPasoMostrado_ = -1;
    bool showBotonIV_ = false;
};

void registrarFrame_Interaccion();

} // namespace korvex
