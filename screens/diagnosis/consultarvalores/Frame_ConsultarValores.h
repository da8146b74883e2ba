// The live-values screen (CONSULTARVALORES): the live values a diagnosis function reads, as grid rows,
// value panels or virtual instruments, with the information and processing messages, the text entry, the
// step table, option buttons and the step-graph and system-display pages a function may need. Created
// with the window and reused for every live-values function. The communication side chooses the layout
// (configurarTipoGrafico) and writes the messages; the window's loader builds the values on the first
// reply and refreshes them on every later one. Continue and Back stop the reading and validate or cancel
// the function on the road of the selected system.
#pragma once

#include "mainwindow/actions/FramesAcciones.h"
#include "mainwindow/flow/FramesAtras.h"
#include "mainwindow/flow/FramesFlujo.h"
#include "mainwindow/form/FrameBase.h"
#include "screens/diagnosis/consultarvalores/DisposicionConsultarValores.h"
#include "screens/diagnosis/graficapaso/GraficaPaso.h"
#include "screens/diagnosis/services/FramesGraficaPaso.h"
#include "screens/diagnosis/services/FramesComunicacion.h"
#include "screens/diagnosis/services/FramesDataComVentana.h"
#include "screens/diagnosis/services/FramesImpresionVentana.h"
#include "screens/diagnosis/services/FramesMedidas.h"
#include "screens/diagnosis/services/FramesTipoAccion.h"
#include "screens/diagnosis/services/FramesValoresRuntime.h"
#include "screens/diagnosis/services/FramesVentana.h"
#include "screens/diagnosis/services/ValoresHostDiagnosis.h"

#include "controls/richtext/Unit_FormatoTexto.h"
#include "engine/entities/MedidaDataCom.h"
#include "engine/entities/Paso.h"
#include "engine/entities/SystemDisplay.h"
#include "foundation/types/MedidaDinamica.h"
#include "screens/overview/displaylib/resumen/PasoResumen.h"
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
class TColeccion;
class TPanel_SistemDisplay;
namespace platform {
class TImage32;
}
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
                                public IFrame_ConsultarValoresDataCom,
                                public IFrame_ConsultarValoresPaso,
                                public IFrame_ConsultarValoresRuntime,
                                public IFrame_ConsultarValoresAcciones,
                                public IFrame_ConsultarValoresImpresion,
                                public IFramePasoResumen,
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
    QString obtenerValores() override;
    QString obtenerValoresTablas() override;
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
    void consultarValores_DATA_COM(const TListaPtr& listaMedidas) override;
    void consultarValoresGraficas_DATA_COM(const TListaPtr&) override {}
    void consultarValoresMedidasDisponiblesRP1210_DATA_COM(const TListaPtr& listaMedidas) override;
    void consultarSystemDisplay_DATA_COM(const TSystemDisplayPtr& systemDisplay) override;
    void cancelarMedidas_DATA_COM() override;
    void aceptarMedidas_DATA_COM() override;
    void cancelarMedidasGraficas_DATA_COM() override {}
    void aceptarMedidasGraficas_DATA_COM() override {}
    void actualizarValoresPaginaSystemDisplay(const TListaPtr& listaAreas) override;
    void aceptarMedidasDisplay_DATA_COM() override;
    void terminarAccionSD() override;

    // --- The runtime road's values (first build on a new screen, refresh afterwards).
    void cargarFrame_DATA_COM(const TListaPtr& listaMedidas) override;
    void mostrarInformacion_DATA_COM(const TListaPtr& listaMedidas) override;
    void mostrarValoresConsultados_DATA_COM(const TListaPtr& listaMedidas);
    void mostrarValoresConsultados_DATA_COM(const TListaPtr& listaMedidas, const TListaPtr& listaColecciones);
    void crearPanelesValores_DATA_COM(const TListaPtr& listaMedidas);
    void crearPanelesValoresColecciones_DATA_COM(const TListaPtr& listaMedidas, const TListaPtr& listaColecciones);
    void actualizarPanelesValores_DATA_COM(const TListaPtr& listaMedidas);
    void actualizarPanelesValoresColecciones_DATA_COM(const TListaPtr& listaMedidas, const TListaPtr& listaColecciones);
    void actualizarFilaValor_DATA_COM(TAdvObjetoGrid& fila, const TMedidaDataCom* medida);
    void actualizarFilaColeccion_DATA_COM(TAdvObjetoGrid& fila, const TColeccion* coleccion);
    // The display text of a measurement on this screen (always cut to its resolution).
    static QString obtenerValorTextoMedida_DATA_COM(const TMedidaDataCom& medida, bool convertir);

    // --- Report texts: the time profile's and the step summary's (the host's is obtenerValores).
    QString obtenerValoresTimeProfile() override;
    bool medidasGraficables() const override { return medidasGraficables_; }
    // The running text last shown in the window's wait panel.
    QString textRunning() const { return textRunning_; }
    void setTextRunning(const QString& t) { textRunning_ = t; }
    void obtenerValoresPaso(const TPasoResumenPtr& paso) override;

    // --- System displays.
    void cargarFrameSystemDisplay_DATA_COM(const TSystemDisplayPtr& systemDisplay) override;
    void mostrarPaginaSystemDisplay(int32_t numPagina);
    void crearPanelesPaginaSystemDisplay(int32_t numPagina);
    void redimensionarPanelesSystemDisplay();
    static TListaPtr obtenerAreasConMedida(const TListaPtr& listaAreas);
    void accionAreaSystemDisplay(QObject* sender, int32_t idAccion, int32_t codigoAccion, bool showMedidasAccion,
                                 bool accionTerminada);
    TAyudaPtr obtenerAyudaSystemDisplay() override;
    TSystemDisplayPtr systemDisplay() const { return systemDisplay_; }
    int32_t numTotalPaginasSD() const { return numTotalPaginasSD_; }
    int32_t numPaginaSelSD() const { return numPaginaSelSD_; }
    int32_t codigoAccionSD() const { return codigoAccionSD_; }
    const std::vector<TPanel_SistemDisplay*>& panelesValoresSystemDisplay() const { return panelesSD_; }
    TListaPtr listaMedidasPaginaSD() const { return listaMedidasPaginaSD_; }
    platform::TImage32* imagenSystemDisplay() const { return imagenSD_; }

    // --- Automatic pages: a display's pages, the runtime pages of six, the classic pages.
    void siguienteAutomatico(int32_t pagSeleccionada) override;
    void anteriorAutomatico() override;
    // The measurement choice whose pages are shown, where the screen stands without a window.
    void setPaginasMedidas(IFrame_MedidasDinamicasPaginas* paginas) { paginasMedidas_ = paginas; }
    // The state last given to the window's next and previous page buttons.
    bool nextAutomatico() const { return nextAutomatico_; }
    bool prevAutomatico() const { return prevAutomatico_; }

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

    // --- Runtime steps (the step dispatcher and the step kinds this screen shows).
    void cargarFrameInfo_DATA_COM(const TPasoPtr& paso) override;
    void mostrarInformacionPaso_DATA_COM(const TPasoPtr& paso) override;
    void mostrarMenuRunning_DATA_COM(const TPasoPtr& paso) override;
    void actualizarMenuRunning_DATA_COM(const TPasoPtr& paso);
    void mostrarMensajeInformativo_DATA_COM(const TPasoPtr& paso);
    void mostrarMenuInteraccion_DATA_COM(const TPasoPtr& paso);
    void mostrarMenuEdicion_DATA_COM(const TPasoPtr& paso);
    void mostrarMensajeInformativoEdit_DATA_COM(const TPasoPtr& paso);
    void mostrarMensajeInformativoRunning_DATA_COM(const TPasoPtr& paso);
    void mostrarMensajeInformativoRunningCancelable_DATA_COM(const TPasoPtr& paso);
    void mostrarMenuSeleccionPaso_DATA_COM(const TPasoPtr& paso);
    void mostrarMenuError_DATA_COM(const TPasoPtr&) {}
    void mostrarMenuDialog_DATA_COM(const TPasoPtr& paso, int32_t check);
    // --- Step tables.
    void cargarTabla_DATA_COM(const TPasoPtr& paso);
    int32_t comprobarTipoColumnasTabla(const TListaPtr& elementosFilas, const TListaPtr& elementosColumnas);
    void crearColumnasTamanoFijo(const TPasoPtr& paso, const TListaPtr& elementosFilas, const TListaPtr& elementosColumnas);
    void crearColumnasAjustadas(const TPasoPtr& paso, const TListaPtr& elementosFilas, const TListaPtr& elementosColumnas);
    void actualizarTabla_DATA_COM(const TPasoPtr& paso);
    void configurarBotonesInteractivos_DATA_COM(const TPasoPtr& paso);
    void ajustarTextoBotonesInteractivos();
    void Panel_BotonesInteractivosResize();
    bool mostrarStore() const;
    // The preview's wait: its 2 000 ms on the clock service ended, the step is checked again.
    void Timer_PrevisualizacionTimer();
    bool esperandoPrevisualizacion() const { return esperandoPrevisualizacion_; }
    // --- Step state.
    bool impresion() const { return impresion_; }
    int32_t alturaTabla() const { return alturaTabla_; }
    int32_t anchuraTabla() const { return anchuraTabla_; }
    int32_t scrollHeight() const { return scrollHeight_; }
    int32_t scrollWidth() const { return scrollWidth_; }
    int32_t tipoColumnaTabla() const { return tipoColumnaTabla_; }
    bool tieneUnidadTabla() const { return tieneUnidadTabla_; }
    Unit_ImageButton::TImageButton* botonOpcion(int32_t k) const { return opciones_.at(size_t(k)); }
    // The step's texts and the value rows the runtime steps show (name, value text with unit).
    QStringList textosValoresPaso() const;
    // The pixel height of a line of the information box's text.
    int32_t altoLineaMensaje() const;

    // --- State, for the window, the later steps and the tests.
    int32_t tipoGrafico() const { return tipoGrafico_; }
    bool parametros() const { return parametros_; }
    int32_t tipoParametros() const { return tipoParametros_; }
    QString mensajeParametros() const override { return mensajeParametros_; }
    bool checkProcesando() const { return checkProcesando_; }
    bool ayudaAccion() const { return ayudaAccion_; }
    void setAyudaAccion(bool v) { ayudaAccion_ = v; }
    int32_t codigoPasoSwitchOff() const { return codigoPasoSwitchOff_; }
    void setCodigoPasoSwitchOff(int32_t v) { codigoPasoSwitchOff_ = v; }
    TPasoPtr pasoRunning() const { return pasoRunning_; }
    void setPasoRunning(TPasoPtr p) { pasoRunning_ = std::move(p); }
    TPasoPtr pasoActual() const { return pasoActual_; }
    void setPasoActual(const TPasoPtr& p) override { pasoActual_ = p; }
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
    void primeraCarga();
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
    bool instrumentosActivos() const;
    IFrame_MedidasDinamicasPaginas* paginasMedidas() const;
    void habilitarAutomatico(bool siguiente, bool habilitado);
    void limpiarSystemDisplay();
    // The window's buttons enabled, and Continue focused where it can be.
    void enfocarContinuar();
    void paginar(bool siguiente, int32_t pagSeleccionada);
    void paginaRuntime(const TListaPtr& seleccionadas);

    // Runtime steps.
    bool pasoEsNuevo(const TPasoPtr& paso) const;
    void registrarPaso(const TPasoPtr& paso);
    void prepararPasoNuevo(const TPasoPtr& paso);
    void despacharPaso(const TPasoPtr& paso);
    void mostrarValoresPaso(const TListaPtr& medidas, const TListaPtr& colecciones);
    void mostrarTablaPaso(const TPasoPtr& paso, bool nuevo);
    void mostrarPrevisualizacion(const TPasoPtr& paso, bool nuevo);
    void esperarPrevisualizacion(int32_t codigo);
    void producirPrevisualizacion(const TPasoPtr& paso);
    void mostrarComunicadoPaso(const TPasoPtr& paso);
    void escribirTextosPaso(const QString& texto, bool escribir);
    void mostrarTextoRunning(const QString& texto);
    void colocarTabla(const TPasoPtr& paso, int32_t nombre, bool fijas);
    void ajustarPanelesTabla();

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
    // Runtime steps and tables.
    QString textRunning_;
    bool impresion_ = false;
    bool esperandoPrevisualizacion_ = false;
    QTimer timerPrevisualizacion_;
    bool timerPrevisualizacionConectado_ = false;
    int64_t finPrevisualizacion_ = 0;
    int32_t codigoPrevisualizacion_ = 0;
    TListaPtr elementosColeccionFilas_;
    TListaPtr elementosColeccionColumnas_;
    int32_t alturaTabla_ = 0;
    int32_t anchuraTabla_ = 0;
    int32_t scrollHeight_ = 0;
    int32_t scrollWidth_ = 0;
    int32_t tipoColumnaTabla_ = 0;
    // The table step shown and its column variant, for placing its panels again when the frame resizes.
    TPasoPtr pasoTabla_;
    bool tablaFija_ = false;
    bool tieneUnidadTabla_ = false;
    QString filtroApertura_;
    bool medidasGraficables_ = false;
    IFrame_MedidasDinamicasPaginas* paginasMedidas_ = nullptr;
    bool paginando_ = false;
    bool nextAutomatico_ = false;
    bool prevAutomatico_ = false;
    TSystemDisplayPtr systemDisplay_;
    int32_t numTotalPaginasSD_ = -1;
    int32_t numPaginaSelSD_ = -1;
    int32_t codigoAccionSD_ = 0;
    bool existeAyudaMedidasSD_ = false;
    std::vector<TPanel_SistemDisplay*> panelesSD_;
    TListaPtr listaMedidasPaginaSD_;
    platform::TImage32* imagenSD_ = nullptr;
    std::unique_ptr<TGraficaPaso> graficaPaso_;
};

void registrarFrame_ConsultarValores();

} // namespace korvex
