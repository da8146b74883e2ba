// The main window of the control, built on the host's form TAXKorvex_Truck: its widget tree from the
// layout table, the screen state (frame_Actual, frame_Ocultado), the frame fields made through the frame
// registry, cambiarFrame, the Continue and Back handlers with their guards, the small operations on the
// frame shown, the button bar, and the services the host interface and the communication side call.
// Members whose behaviour belongs to screens not built yet answer what their callers get without a
// window (false, empty, 0; actions do nothing). The flow flags of the session stay on TAXKorvex_Truck.
#pragma once

#include "mainwindow/bar/Botonera.h"
#include "mainwindow/flow/EstadoFlujo.h"
#include "mainwindow/form/Diseno.h"
#include "mainwindow/form/FrameBase.h"
#include "mainwindow/form/RegistroFrames.h"
#include "mainwindow/services/FormularioPrincipal.h"
#include "mainwindow/services/FramesHost.h"
#include "mainwindow/services/VentanaPantallas.h"
#include "mainwindow/services/VentanaPrincipal.h"

#include "catalogue/selection/Seleccion.h"
#include "controls/buttons/Unit_RoundButton.h"
#include "foundation/template/Picture.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace korvex {

class TAXKorvex_Truck;

class TVentanaPrincipal : public QObject, public IVentanaPrincipal, public IVentanaPantallas {
    Q_OBJECT
public:
    // Builds the window on the form (a child object of it) and installs its services.
    explicit TVentanaPrincipal(TAXKorvex_Truck* formulario);
    ~TVentanaPrincipal() override;

    // The window of a form; null when none was built on it.
    static TVentanaPrincipal* de(const QWidget* formulario);

    TAXKorvex_Truck& formulario() const { return *form_; }
    TBotonera& botonera() { return *botonera_; }
    // A component of the form by name (frames' components excluded); null when none.
    QWidget* componente(const QString& nombre) const;
    QWidget* panelWork() const { return panelWork_; }

signals:
    // A Continue or Back transition was started (after the handler's guards).
    void transicionIniciada(bool siguiente);

public:

    // --- Screen state.
    TFrameActual frame_Actual = INICIAL;
    TFrameActual frame_Ocultado = INICIAL;
    // The frame of a screen's field; null while it does not exist.
    TFrameBase* frameDe(TCampoFrame campo) const;
    TFrameBase* frameDePantalla(TFrameActual pantalla) const;
    // Puts a frame into a field (the frame registry makes them; tests hand in small stub frames).
    void establecerFrame(TCampoFrame campo, TFrameBase* frame);
    template <class I>
    I* frameComo(TCampoFrame campo) const
    {
        return dynamic_cast<I*>(frameDe(campo));
    }
    // The frame in Panel_Work (the control at index 0), null when the panel is empty.
    TFrameBase* frameMostrado() const;

    // Form fields of the flow that are not the host's.
    bool diagManual = false;
    bool anteriorBack = false;
    bool systemOverviewInProcess = false;
    bool funcionesAccesoDirecto = false;
    int32_t ayudaOverview = 0;
    bool error6Ampliado = false;
    bool developerMode = false;
    TFrameActual frameDIAG = INICIAL;
    TFrameActual frameDIAGOculto = INICIAL;
    QPointer<TFrameBase> frameDIAGObj;
    std::array<bool, 41> estadobotonVisible{};
    std::array<bool, 41> estadobotonEnabled{};
    int32_t codigoPasoActual = 0;
    bool mostrarConexion = false;
    int32_t tipoDiagnosis = 0;
    bool reseteaMedidasViejos = false;
    bool esDocumentoPaso = false;
    bool esNotaTecnicaPlaca = false;
    bool ocultarError = false;
    TEstadoFlujo flujo;

    // The selection manager's current selection; empty while there is no manager.
    static TSeleccion seleccionActual();

    // --- Operations of the screen flow.
    void cambiarFrame(TFrameActual pantalla, TFrameBase* frame);
    void RoundButton_ContinueClick();
    void RoundButton_BackClick();
    void RoundButton_CrearClick();
    void cargarFrameGeneric();
    void resetearLabel_Informacion();
    void Panel_WorkResize();
    void Panel_InformationResize();
    void Panel_HeadLineResize();
    // The first-use frame of a field: made on its first call, its control texts loaded; null when the
    // class has no factory.
    TFrameBase* frameEnPrimerUso(TCampoFrame campo);

    // --- IVentanaPrincipal.
    TFrameActual getFrameActual() const override { return frame_Actual; }
    bool getDeveloperMode() const override { return developerMode; }
    int32_t getCodigoPasoActual() const override { return codigoPasoActual; }
    int32_t getConfiguracionSnapshot() const override { return configuracionSnapshot_; }
    bool getCont() const override { return cont_; }
    void setCont(bool cont) override { cont_ = cont; }
    uint32_t getFecha() const override { return fecha_; }
    void setFecha(uint32_t fecha) override { fecha_ = fecha; }
    uint32_t getFechaInteractivos() const override { return fechaInteractivos_; }
    void setFechaInteractivos(uint32_t fecha) override { fechaInteractivos_ = fecha; }
    void waitInteractivos() override;
    void siguienteFrame() override;
    void cambiarFrame(TFrameActual frameActual) override { cambiarFrame(frameActual, nullptr); }
    bool existeFrame(TFrameActual frame) const override { return frameDePantalla(frame) != nullptr; }
    void liberarFrame(TFrameActual frame) override;
    void crearFrame(const QString& claseFrame) override;
    void configurarBotonera(TFrameActual frame) override { botonera_->configurarBotonera(frame); }
    void configurarOrdenTabulacion(TFrameActual frame) override { botonera_->configurarOrdenTabulacion(frame); }
    void cargarInformationArea(TFrameActual frame) override;
    void cargarTextosControles() override;
    QStringList botones() const override { return botonera_->botones(); }
    void mostrarMensajeEspera(int32_t configEspera, const QString& sms) override;
    void actualizarBarraProgresoConexion(int32_t posicion) override;
    void setMostrarConexion(bool mostrar) override { mostrarConexion = mostrar; }
    void cerrarEspera() override;
    void cerrarEsperaConexion() override;
    void mensajeInformacion(const QString& sms, bool checkVAL) override;
    void mostrarMensajeDeveloperMode(bool showCheckControlVariante) override;
    void mostrarPanelMarcaValidacion() override;
    void mostrarMensajeError_DATA_COM(int32_t error) override;
    void desconectarSilencioso() override;
    void finalizarConexion() override;
    QString estaCheckeadoServicio(int32_t idServicio) const override;
    QString obtenerComentarios(int32_t idServicio) const override;
    bool componenteVisible(const QString& nombre) const override;
    bool componenteHabilitado(const QString& nombre) const override;
    void setComponenteVisible(const QString& nombre, bool visible) override;
    void setComponenteHabilitado(const QString& nombre, bool habilitado) override;
    void pulsarBoton(TBotonVentana boton) override;

    // --- IVentanaPantallas.
    IFramePantalla* frame(TFramePantalla frame) override;
    IFrame_DiagnosisPantalla* frame_Diagnosis() override;
    bool ventanaVisible() const override;
    bool componenteEnfocado(const QString& nombre) const override;
    QString functionCaption(TBotonVentana boton) const override;
    IControlActivoPtr controlActivo() const override;

    // --- Operations the communication side and the frames call (IFormularioPrincipal forwards here).
    void habilitarAceptar_Cancelar(bool aceptar, bool cancelar);
    void bloquear(bool bloqueo);
    void resetearFrameMostrado(bool obtenerValores);
    void anteriorFrame();
    TImageButton* botonPrincipal(TBotonPrincipal b) const;

    // The faces installed beside this one (they share the name frame_Diagnosis with other return types).
    IFormularioPrincipal& formularioPrincipal() const { return *formularioIf_; }
    IFramesHost& framesHost() const { return *framesHostIf_; }

private:
    void construir();
    void instalar();
    TEstadoBotonera estadoBotonera() const;
    QWidget* botonVentana(TBotonVentana b) const;
    // A tab button of the upper row: the colour of its normal and pressed font and its background picture.
    void pestanaRoundButton(const char* nombre, TColor color, const QString& imagen);

    TAXKorvex_Truck* form_;
    TComponentesDiseno componentes_;
    std::unique_ptr<TBotonera> botonera_;
    QWidget* panelWork_ = nullptr;
    std::array<QPointer<TFrameBase>, kNumCamposFrame> frames_{};
    int32_t configuracionSnapshot_ = 0;
    bool cont_ = false;
    uint32_t fecha_ = 0;
    uint32_t fechaInteractivos_ = 0;
    std::vector<TPicturePtr> imagenes_;
    std::shared_ptr<IFormularioPrincipal> formularioIf_;
    std::shared_ptr<IFramesHost> framesHostIf_;
};

} // namespace korvex
