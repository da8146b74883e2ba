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
#include "mainwindow/services/FormularioConexion.h"
#include "mainwindow/services/FormularioPrincipal.h"
#include "mainwindow/services/FramesHost.h"
#include "mainwindow/services/VentanaDiagnosis.h"
#include "mainwindow/services/VentanaPantallas.h"
#include "mainwindow/services/VentanaPrincipal.h"

#include "catalogue/selection/Seleccion.h"
#include "controls/buttons/Unit_RoundButton.h"
#include "foundation/template/Picture.h"

#include <QFont>
#include <QObject>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QAbstractButton;
class QPainter;
class QPrintDialog;

namespace korvex {

class TAXKorvex_Truck;
class TMenuItem;
class TPanelesVentana;
class TPopupMenu;
class TPaso;

class TVentanaPrincipal : public QObject, public IVentanaPrincipal, public IVentanaPantallas, public IVentanaDiagnosis {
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
    // The overlay panels (messages, questions, waits).
    TPanelesVentana& paneles() const { return *paneles_; }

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
    bool esFavoritos = false;
    bool copyRXP = false;
    bool copyECU = false;
    // The popup menus' item font and the root item it is given to (CrearFuentesPopUp).
    botones::TFont PVLetra;
    TMenuItem* PVMenu = nullptr;
    // The print dialog of the screens' printing: made by the set-up, without an owner.
    std::unique_ptr<QPrintDialog> PrintDialog_Impresion;
    QString paramMultiplxSystemScan;
    bool troubleshootingErrores = false;
    // The last connection step shown on the connection wait's bar (0 to 9; a higher one is kept too).
    int32_t posicionProgressBar = 0;
    TEstadoFlujo flujo;

    // The selection manager's current selection; empty while there is no manager.
    static TSeleccion seleccionActual();

    // --- Operations of the screen flow.
    void cambiarFrame(TFrameActual pantalla, TFrameBase* frame);
    void RoundButton_ContinueClick();
    void RoundButton_BackClick();
    void RoundButton_CrearClick();
    void RoundButton_ModificarClick();
    void RoundButton_EliminarClick();
    // Store: the result text of the screen shown handed to the host with the screen's event.
    void RoundButton_StoreClick();
    void cargarFrameGeneric();
    void resetearLabel_Informacion();
    void resetearLabel_InformacionTension() { resetearLabel_Informacion(); }
    // The close handler of the popup menus: the buttons that opened them are released.
    void CM_ExitMenuLoop();
    // The popup menus: technical information of the model (PopupMenu1), of the system (PopupMenu2) and
    // during a diagnosis (PopupMenu3); null for another name.
    TPopupMenu* menu(const QString& nombre) const;
    // An entry of one of the three menus by name; null when none.
    TMenuItem* entradaMenu(const QString& nombre) const;
    // The popup-menu item font: CrearFuentesPopUp keeps a root item and a copy of the font,
    // CambiarFuentesPopUp gives every item below that root the font (its draw handler becomes
    // CambiarFuenteTMenu), CambiarFontMenus does so for one item and its sub-items (not for a root).
    void CrearFuentesPopUp(TMenuItem* ItemMenu, const botones::TFont& Letra);
    void CambiarFuentesPopUp();
    void CambiarFontMenus(TMenuItem* vMenu, int32_t Indice);
    // A menu item's caption as drawn: the first "&" removed.
    static QString textoItemMenu(const QString& caption);
    // Draws an item's caption in the kept font at the rectangle's top left, clipped to it.
    void CambiarFuenteTMenu(TMenuItem* Sender, QPainter& ACanvas, const QRect& ARect, bool Selected);
    // "Mensaje_Indefinido" on the validation mark's radio button: cut at 100 px with the hint.
    static void ajustarTextoIndefinido(QAbstractButton* boton, const QString& texto);
    // The tab buttons of the upper row in the selection screens' colours and pictures.
    void pestanaSeleccion();
    void pestanaBLD();
    // A tab button of the upper row: the colour of its normal and pressed font and its background picture.
    void pestanaRoundButton(const char* nombre, TColor color, const QString& imagen);
    // The head line's height and the information strip (36 high) shown or hidden; the upper area
    // takes the room they need.
    void alturasAreaSuperior(int32_t altoHeadLine, bool conInformacion);
    // The connection wait's bar to a connection step (the step table), and the wait texts it switches
    // while it runs through the narrow windows of step 3.
    void moverBarraProgresoConexion(int32_t posicion);
    void AdvSmoothProgressBar1PositionChanged(QObject* sender, double valor);
    // The wait and message members the communication side calls.
    void mensajeError(const QString& cabecera, const QString& texto, int32_t codError, bool checkVAL);
    void mostrarMensajeError(const QString& cabecera, const QString& texto, bool checkVAL);
    void mostrarMensajeInformacion(const QString& sms, bool checkVAL);
    bool mostrarMensajeInformativo(const QString& cabecera, const QString& texto, const QString& aceptar,
                                   const QString& cancelar);
    void mostrarEspera(const QString& sms, bool reiniciarEspera);
    void actualizarMensajeEspera(const QString& sms);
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
    void setConfiguracionSnapshot(int32_t configuracion) { configuracionSnapshot_ = configuracion; }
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
    // --- IVentanaDiagnosis.
    QString getParamMultiplxSystemScan() const override { return paramMultiplxSystemScan; }
    void setParamMultiplxSystemScan(const QString& param) override { paramMultiplxSystemScan = param; }
    void cargarInfo(const QString& informacion) override { mensajeInformacion(informacion, false); }
    void setCodigoPasoActual(int32_t codigo) override { codigoPasoActual = codigo; }
    int32_t getTipoDiagnosis() const override { return tipoDiagnosis; }
    void setTipoDiagnosis(int32_t tipo) override { tipoDiagnosis = tipo; }
    void setError6Ampliado(bool ampliado) override { error6Ampliado = ampliado; }
    bool getCopyRXP() const override { return copyRXP; }
    void setCopyRXP(bool copia) override { copyRXP = copia; }
    bool getCopyECU() const override { return copyECU; }
    void setCopyECU(bool copia) override { copyECU = copia; }
    void habilitarPanelesTrabajo() override;
    void setHeadLine(const QString& texto) override;
    void cargarAgrupacionAccion(const TNodoPtr& nodoAgrupacion) override;
    void cargarGruposMedidasUsuario(const QString& textoAccion, const TAccionPtr& accion) override;
    void cargarConsultarValoresEspecialParametros(int32_t tipo) override;
    void cargarGraficas(const TListaPtr& graficasResumen, const TListaPtr& pasosResumen,
                        bool desconectarSistema) override;
    void mostrarMenuDisplay(int32_t tipoVisualizacion, const QByteArray& textos) override;
    ICV_DATA_COMPtr consultarValoresCV() override;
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
    // When technical information covers a diagnosis: Back and Continue take the states stored meanwhile
    // and the diagnosis takes the work panel again (mostrarInfoTecnicaMientrasDiagnosis := 0).
    void restaurarBotonesDiagnosis();
    void bloquear(bool bloqueo);
    void resetearFrameMostrado(bool obtenerValores);
    void anteriorFrame();
    // The runtime road's information step on the live values (a step of representation kind 4).
    void mostrarInformacionPasoConexion(const std::shared_ptr<TPaso>& paso);
    TImageButton* botonPrincipal(TBotonPrincipal b) const;

    // The faces installed beside this one (they share the name frame_Diagnosis with other return types).
    IFormularioPrincipal& formularioPrincipal() const { return *formularioIf_; }
    IFramesHost& framesHost() const { return *framesHostIf_; }

private:
    void construir();
    void instalar();
    TEstadoBotonera estadoBotonera() const;
    QWidget* botonVentana(TBotonVentana b) const;
    const QImage* retenerImagen(const QString& nombre);
    void fondoRoundButton(TRoundButton* r, const QString& nombre);
    void estadosRoundButton(TRoundButton* r, const QString& base, const QString& marca, bool sel);

    void construirMenus();

    TAXKorvex_Truck* form_;
    TPanelesVentana* paneles_ = nullptr;
    std::array<TPopupMenu*, 3> menus_{};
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
    std::shared_ptr<IFormularioConexion> conexionIf_;
};

} // namespace korvex
