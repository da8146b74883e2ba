// The faces of the main window that share member names with IVentanaPantallas (frame_Diagnosis and the
// other frame accessors with their own return types): the communication side's IFormularioPrincipal and
// the host's IFramesHost. Both forward to the window; frames that do not exist answer null.
#pragma once

#include "mainwindow/services/FormularioConexion.h"
#include "mainwindow/services/FormularioPrincipal.h"
#include "mainwindow/services/FramesHost.h"

namespace korvex {

class TVentanaPrincipal;

class TFormularioVentana : public IFormularioPrincipal {
public:
    explicit TFormularioVentana(TVentanaPrincipal& v) : v_(v) {}

    void setBotonHabilitado(TBotonPrincipal boton, bool habilitado) override;
    void enfocarBoton(TBotonPrincipal boton) override;
    bool panelEsperaVisible() const override;
    bool panelEsperaConexionVisible() const override;
    TFrameActual getFrameActual() const override;
    bool getOcultarError() const override;
    void setOcultarError(bool ocultar) override;
    bool getCerrarInfoTecnica() const override;
    IAXKorvex_TruckEventsPtr getFEvents() const override;
    IFrame_TipoAccion* frame_TipoAccion() override;
    IFrame_Diagnosis* frame_Diagnosis() override;
    IFrame_ConsultarValores* frame_ConsultarValores() override;
    IFrame_MedirValores* frame_MedirValores() override;
    IFrame_Interaccion* frame_Interaccion() override;
    IFrame_InteraccionTotal* frame_InteraccionTotal() override;
    IFrame_IdentificacionAutomatica* frame_IdentificacionAutomatica() override;
    void anteriorFrame() override;
    // The loaders are the screen flow's.
    void cargarTipoAccion() override;
    void cargarMenuSeleccion() override;
    void cargarConsultarValores() override;
    void cargarMedirValores() override;
    void cargarAyuda(int32_t idAyuda, bool switchVisible, int32_t idMedida, const TAyudaPtr& ayuda) override;
    void cargarInteraccion() override;
    void cargarInteraccionTotal() override;
    void cargarDiagnosis() override;
    void cargarSystemScan() override;
    void cargarModelosSAE() override;
    void cargarMedidasDinamicas(const TListaPtr& listaMedidasDinamicas) override;
    // Back's resets are the screen flow's.
    void cerrarFrameMostradoComunicacion(bool obtenerValores) override;
    void resetearFrameMostrado(bool obtenerValores) override;
    void resetearDesconexion() override;
    void reseteoFinalAccion() override;
    void reseteoErrorComunicacion(int32_t tipoReset) override;
    // The classic road's variant menu: content variants, or firmware variants when fw.
    void mostrarMenuVariantes(const TListaPtr& listadoVariantes, bool fw) override;
    int32_t getPilaBT() const override;
    void habilitarAceptar_Cancelar(bool aceptar, bool cancelar) override;
    void habilitarBotonSwitch() override;
    void bloquear(bool bloqueo) override;
    void mensajeError(const QString& cabecera, const QString& texto, int32_t codError, bool checkVAL) override;
    void mensajeInformacion(const QString& sms, bool checkVAL) override;
    void mostrarMensajeError(const QString& cabecera, const QString& texto, bool checkVAL) override;
    void mostrarMensajeInformacion(const QString& sms, bool checkVAL, bool mostrarCheck) override;
    bool mostrarMensajeInformativo(const QString& cabecera, const QString& texto, const QString& aceptar,
                                   const QString& cancelar) override;
    void mostrarEspera(const QString& sms, bool reiniciarEspera) override;
    void actualizarMensajeEspera(const QString& sms) override;
    void cerrarEspera() override;
    void mostrarMensajeEspera(int32_t configEspera, const QString& sms) override;
    void actualizarBarraProgresoConexion(int32_t posicion) override;
    void cerrarEsperaConexion() override;
    QString obtenerVersionFWDesigntemplate() const override { return {}; }
    bool visualizandoInfoTecnica() const override;
    void RoundButton_VinClick() override;
    // The North-American OBD2 scan and its listing on the identification screen: the window's scans.
    bool systemScanOBD2() override;
    void cargarSistemasOBD2() override;

private:
    TVentanaPrincipal& v_;
};

class TFramesHostVentana : public IFramesHost {
public:
    explicit TFramesHostVentana(TVentanaPrincipal& v) : v_(v) {}
    IFrame_DiagnosisHost* frame_Diagnosis() override;
    IFrame_ConsultarValoresHost* frame_ConsultarValores() override;
    IFrame_MedirValoresHost* frame_MedirValores() override;
    IFrame_InteraccionHost* frame_Interaccion() override;
    IFrame_TipoAccionHost* frame_TipoAccion() override;
    IFrame_Service* frame_Service() override;
    IFrame_SystemOverview* frame_SystemOverview() override;
    IFrame_SystemScan* frame_SystemScan() override;
    IFrame_IdentificacionAutomaticaHost* frame_IdentificacionAutomatica() override;
    IFrame_VinInfo* frame_VinInfo() override;
    IFrame_InfError* frame_InfError() override;
    IFrame_BasicLiveData* frame_BasicLiveData() override;
    IFrame_EsquemaElectrico* frame_EsquemaElectrico() override;
    IFrame_TechnicalData* frame_TechnicalData() override;
    IFrame_NotaTecnica* frame_NotaTecnica() override;
    IFrame_InfComponenteComunicado* frame_InfComponenteComunicado() override;

private:
    TVentanaPrincipal& v_;
};

// What the host adapter's connection asks of the form: the two fields it resets and the callback
// interfaces of the session engine: the form's own callbacks, and the frames' ones (null while their
// frames do not exist).
class TFormularioConexionVentana : public IFormularioConexion {
public:
    explicit TFormularioConexionVentana(TVentanaPrincipal& v) : v_(v) {}
    void setCodigoPasoActual(int32_t codigo) override;
    void setConfiguracionSnapshot(int32_t configuracion) override;
    // The form's own callbacks (mainwindow/callbacks).
    IErrores_DATA_COMPtr iErrores() override;
    IAspectosGraficos_DATA_COMPtr iAspectosGraficos() override;
    IPasoConexion_DATA_COMPtr iPasoConexion() override;
    ISeleccion_DATA_COMPtr iSeleccion() override;
    IExtraTest_DATA_COMPtr iExtraTest() override;
    IMedidas_DATA_COMPtr iMedidas() override;
    IDatosVCI_DATA_COMPtr iDatosVCI() override;
    IAcciones_DATA_COMPtr accionesTipoAccion() override;
    IDiagnosis_DATA_COMPtr diagnosisFrame() override;

private:
    TVentanaPrincipal& v_;
};

} // namespace korvex
