// The live-values screen (CONSULTARVALORES): the live values a diagnosis function reads, as grid rows,
// value panels or virtual instruments, with the information and processing messages, the text entry, the
// step table, option buttons and the step-graph and system-display pages a function may need. Created
// with the window and reused for every live-values function. The communication side chooses the layout
// (configurarTipoGrafico) and writes the messages; the window's loader builds the values on the first
// reply and refreshes them on every later one. Continue and Back stop the reading and validate or cancel
// the function on the road of the selected system.
#pragma once

#include "mainwindow/flow/FramesAtras.h"
#include "mainwindow/flow/FramesFlujo.h"
#include "mainwindow/form/FrameBase.h"
#include "screens/diagnosis/consultarvalores/DisposicionConsultarValores.h"
#include "screens/diagnosis/graficapaso/GraficaPaso.h"
#include "screens/diagnosis/services/FramesGraficaPaso.h"
#include "screens/diagnosis/services/FramesComunicacion.h"
#include "screens/diagnosis/services/FramesMedidas.h"
#include "screens/diagnosis/services/FramesVentana.h"
#include "screens/diagnosis/services/ValoresHostDiagnosis.h"

#include "controls/richtext/Unit_FormatoTexto.h"
#include "engine/entities/Paso.h"
#include "foundation/types/MedidaDinamica.h"
#include "platform/forms/FormasVcl.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QTimer>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QScrollArea;
class QTextEdit;

namespace korvex {

class TAdvListGrid;
class TAdvObjetoGrid;
class THeaderPanel;
class TListGridSimple;
class TRoundPanel;
class TVentanaPrincipal;
class TAXKorvex_Truck;
namespace Unit_ImageButton {
class TImageButton;
}

// The positions of a classic row's name and value in the label list of the last reply.
class TDatoObject : public TObject {
public:
    TDatoObject(int32_t indiceNombre, int32_t indiceValor) : indiceNombre_(indiceNombre), indiceValor_(indiceValor) {}
    int32_t getIndiceNombre() const { return indiceNombre_; }
    void setIndiceNombre(int32_t v) { indiceNombre_ = v; }
    int32_t getIndiceValor() const { return indiceValor_; }
    void setIndiceValor(int32_t v) { indiceValor_ = v; }

private:
    int32_t indiceNombre_;
    int32_t indiceValor_;
};

// The playback state of the step graph (the chart's own).
using grafica::TEstadoGrafica;
using grafica::egNONE;
using grafica::egPLAY;
using grafica::egSTOP;
using grafica::egREW;
using grafica::egFF;

class TFrame_ConsultarValores : public TFrameBase,
                                public IFrame_ConsultarValores,
                                public IFrame_ConsultarValoresHost,
                                public IFrame_ConsultarValoresMedidas,
                                public IFrame_InstrumentosVirtualesVentana,
                                public IFrame_ConsultarValoresEspecialParametros,
                                public IFrame_ConsultarValoresAtras,
                                public IFrame_BotonIVVentana,
                                public IFrameCargaSimple,
                                public IFrameRefresco,
                                public IFrame_GraficaPaso,
                                public ICV_DATA_COM {
    Q_OBJECT
public:
    static constexpr const char* kClase = "TFrame_ConsultarValores";
    static constexpr int32_t kAltoPanelClasico = 102;
    static constexpr int32_t kAltoProcesando = 114;
    static constexpr int32_t kAltoMensaje = 96;
    static constexpr int32_t kFramesAnimacion = 10;
    static constexpr int32_t kAccionTimeProfile = 1308;
    static constexpr int32_t kTicksEspera = 250;
    static constexpr int32_t kErrorEspera = 12;
    static constexpr int32_t kErrorSwitchOn = 17;

    explicit TFrame_ConsultarValores(QWidget* owner);
    ~TFrame_ConsultarValores() override;

    // --- Classic loads.
    int32_t cargarFrame() override;
    void mostrarInformacion() override;
    void cargarFrameEspecialParametros(int32_t tipo) override;
    void mostrarInformacionEspecialParametros(int32_t tipo) override;

    // --- IFrame_ConsultarValores.
    void configurarTipoGrafico(int32_t tipoGrafico) override;
    void escribirMensajeInformativo(const QString& texto, bool negrita, bool subrayado, int32_t alineacion,
                                    int32_t tamLetra, int32_t colorLetra, int32_t formaEscribir) override;
    void escribirMensajeProcesando(const QString& texto) override;
    void bloquear(bool bloqueo) override;

    // --- The screen protocol.
    void siguiente() override;
    void anterior() override;
    void resetearFrame() override;
    bool ofreceBloquear() const override { return true; }
    void FrameResize();
    void NxHeaderPanel_ValoresResize();

    // --- Host.
    QString obtenerValores() override { return QString(); }
    QString obtenerValoresTablas() override { return QString(); }
    bool panelTablaVisible() const override;

    // --- The measurement choice and the bar.
    ICV_DATA_COMPtr icv() override;
    void setPosicionCursorMedidas(int32_t posicion) override { posicionCursorMedidas_ = posicion; }
    int32_t posicionCursorMedidas() const { return posicionCursorMedidas_; }
    void habilitarBotonesAutomaticos_DATA_COM() override;
    void visualizarInstrumentosVirtuales() override;
    bool modoSystemDisplay() const override { return modoSystemDisplay_; }
    bool showBotonIV() const override { return showBotonIV_; }

    // --- ICV_DATA_COM: the runtime's deliveries (answered with the runtime's value display).
    void consultarValores_DATA_COM(const TListaPtr&) override {}
    void consultarValoresGraficas_DATA_COM(const TListaPtr&) override {}
    void consultarValoresMedidasDisponiblesRP1210_DATA_COM(const TListaPtr& listaMedidas) override;
    void consultarSystemDisplay_DATA_COM(const TSystemDisplayPtr&) override {}
    void cancelarMedidas_DATA_COM() override;
    void aceptarMedidas_DATA_COM() override;
    void cancelarMedidasGraficas_DATA_COM() override {}
    void aceptarMedidasGraficas_DATA_COM() override {}
    void actualizarValoresPaginaSystemDisplay(const TListaPtr&) override {}
    void aceptarMedidasDisplay_DATA_COM() override;
    void terminarAccionSD() override {}

    // --- The step graph and instruments page.
    TTipoGraficaMedida graficandoMedidasPaso() const override { return graficaPaso_->modo(); }
    void mostrarGraficaPaso_DATA_COM(const TPasoPtr& paso, const TListaPtr& listaMedidas) override;
    void cerrarGraficaPaso() override { graficaPaso_->cerrarGraficaPaso(); }
    TGraficaPaso& graficaPaso() { return *graficaPaso_; }
    THeaderPanel* headerGrafica() const { return headerGrafica_; }

    // --- Classic row texts.
    void actualizarFilaValor(TAdvObjetoGrid& fila, const TMedidaDinamica* medida);
    void actualizarMinimoFila(TAdvObjetoGrid& fila, const TMedidaDinamica* medida);
    void actualizarMaximoFila(TAdvObjetoGrid& fila, const TMedidaDinamica* medida);
    // Help of a grid row (column 1).
    void AdvListGrid_ValoresClickButton(int32_t columna, int32_t fila);
    // Writes the time-profile file from the rows or instruments shown.
    void escribirFicheroTexto();
    static void configurarEstiloGridValores(TAdvListGrid& grid);

    // --- Playback, option buttons, the step table and the animation.
    void ImageButton_FFMouseDown();
    void ImageButton_FFMouseUp();
    void ImageButton_REWMouseDown();
    void ImageButton_REWMouseUp();
    void ImageButton_STOPClick();
    void Timer_GraficaTimer();
    void RoundButton_OpcMouseUp(int32_t boton);
    void ListGridSimple_TablaClick();
    void Timer_CambioTimer();

    // --- State, for the window, the later steps and the tests.
    int32_t tipoGrafico() const { return tipoGrafico_; }
    bool parametros() const { return parametros_; }
    int32_t tipoParametros() const { return tipoParametros_; }
    QString mensajeParametros() const { return mensajeParametros_; }
    bool checkProcesando() const { return checkProcesando_; }
    bool ayudaAccion() const { return ayudaAccion_; }
    void setAyudaAccion(bool v) { ayudaAccion_ = v; }
    int32_t codigoPasoSwitchOff() const { return codigoPasoSwitchOff_; }
    void setCodigoPasoSwitchOff(int32_t v) { codigoPasoSwitchOff_ = v; }
    TPasoPtr pasoRunning() const { return pasoRunning_; }
    void setPasoRunning(TPasoPtr p) { pasoRunning_ = std::move(p); }
    TPasoPtr pasoActual() const { return pasoActual_; }
    void setPasoActual(TPasoPtr p) { pasoActual_ = std::move(p); }
    TEstadoGrafica estadoGrafica() const { return estadoGrafica_; }
    void setEstadoGrafica(TEstadoGrafica e) { estadoGrafica_ = e; }
    QString valorMedida() const { return valorMedida_; }
    QByteArray filaSeleccionadaTabla() const { return filaSeleccionadaTabla_; }
    int32_t frameAnimacion() const { return frameAnimacion_; }
    const std::vector<QWidget*>& panelesValores() const { return panelesValores_; }
    bool existenPanelesValores() const { return existenPaneles_; }
    TAdvListGrid* gridValores() const { return gridValores_; }
    TAdvListGrid* gridMedidos() const { return gridMedidos_; }
    TListGridSimple* gridTabla() const { return gridTabla_; }
    QWidget* panel(const char* nombre) const;
    QTextEdit* richEditMensaje() const { return richEdit_; }
    QLabel* labelTextoProcesando() const { return labelProcesando_; }
    QLabel* animador() const { return animador_; }
    QLineEdit* editEdicion() const { return editEdicion_; }
    QTimer& timerCambio() { return timerCambio_; }
    QTimer& timerGrafica() { return timerGrafica_; }
    // The measurements chosen on the classic road, in the order of the pairs.
    std::vector<TMedidaDinamicaPtr> medidasElegidas() const;

private:
    TAXKorvex_Truck* formulario() const;
    TVentanaPrincipal* ventana() const;
    bool clasica() const;
    void arreglar(int32_t codigo);
    void pararAnimacion();
    void iniciarAnimacion();
    void mostrarFrameAnimacion();
    void mostrarPanel(QWidget* p);
    void valores(int32_t inicio);
    void instrumentos();
    void construirValores(int32_t inicio);
    void refrescarValores();
    void ponerControlesPagina();
    int32_t anchoContenedor(int32_t alto) const;
    void ajustarMensajeInformativo();
    void reiniciarEspera();
    bool terminarMedidasRuntime(bool continuar);
    void ponerImagenesBoton(Unit_ImageButton::TImageButton* b, const char* base, bool over);
    void redibujarGrafica();
    int32_t tratamiento() const;
    int32_t tipoAccion() const;
    int32_t idAccion() const;

    forms::TPanel* panelEdicion_ = nullptr;
    THeaderPanel* headerEdicion_ = nullptr;
    forms::TPanel* panelContEdicion_ = nullptr;
    QLabel* labelTextoEdicion_ = nullptr;
    forms::TPanel* panelEdit_ = nullptr;
    QLineEdit* editEdicion_ = nullptr;
    forms::TPanel* panelMensaje_ = nullptr;
    THeaderPanel* headerMensaje_ = nullptr;
    QLineEdit* editAux_ = nullptr;
    forms::TPanel* panelTabla_ = nullptr;
    THeaderPanel* headerTabla_ = nullptr;
    TListGridSimple* gridTabla_ = nullptr;
    forms::TPanel* panelProcesando_ = nullptr;
    THeaderPanel* headerProcesando_ = nullptr;
    forms::TPanel* panelContProcesando_ = nullptr;
    QLabel* labelProcesando_ = nullptr;
    QLabel* animador_ = nullptr;
    forms::TPanel* panelValores_ = nullptr;
    THeaderPanel* headerValores_ = nullptr;
    QScrollArea* scrollValores_ = nullptr;
    forms::TPanel* panelContValores_ = nullptr;
    TAdvListGrid* gridValores_ = nullptr;
    TAdvListGrid* gridMedidos_ = nullptr;
    TRoundPanel* roundInstrumentos_ = nullptr;
    forms::TPanel* panelBotones_ = nullptr;
    std::array<Unit_ImageButton::TImageButton*, 4> opciones_{};
    TRoundPanel* roundSystemDisplay_ = nullptr;
    forms::TPanel* panelGrafica_ = nullptr;
    THeaderPanel* headerGrafica_ = nullptr;
    Unit_ImageButton::TImageButton* botonFF_ = nullptr;
    Unit_ImageButton::TImageButton* botonSTOP_ = nullptr;
    Unit_ImageButton::TImageButton* botonREW_ = nullptr;
    QTimer timerCambio_;
    QTimer timerGrafica_;
    QTextEdit* richEdit_ = nullptr;
    TFormatoTexto formato_;

    int32_t tipoGrafico_ = 1;
    std::array<bool, 6> estadoBotones_{};
    bool checkProcesando_ = false;
    TPasoPtr pasoRunning_;
    bool ayudaAccion_ = false;
    int32_t codigoPasoSwitchOff_ = 0;
    bool parametros_ = false;
    int32_t tipoParametros_ = 0;
    QString valorMedida_;
    // The step graph: built by the step-graph page; while it is absent a redraw is skipped.
    QObject* grafica_ = nullptr;
    TEstadoGrafica estadoGrafica_ = egNONE;
    QByteArray filaSeleccionadaTabla_;
    std::vector<QWidget*> panelesValores_;
    bool existenPaneles_ = false;
    QString mensajeParametros_;
    int32_t posicionCursorMedidas_ = 0;
    TPasoPtr pasoActual_;
    bool showBotonIV_ = false;
    bool modoSystemDisplay_ = false;
    int32_t frameAnimacion_ = 0;
    QImage tiraAnimacion_;
    std::shared_ptr<ICV_DATA_COM> icv_;
    std::unique_ptr<TGraficaPaso> graficaPaso_;
};

void registrarFrame_ConsultarValores();

} // namespace korvex
