// The faces of the main window that share member names with IVentanaPantallas (frame_Diagnosis and the
// other frame accessors with their own return types): the communication side's IFormularioPrincipal and
// the host's IFramesHost. Both forward to the window; frames that do not exist answer null.
#pragma once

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
    void cargarInteraccion() override;
    void cargarInteraccionTotal() override;
    void cargarDiagnosis() override;
    void cargarSystemScan() override;
    void cargarModelosSAE() override;
    void cargarMedidasDinamicas(const TListaPtr& listaMedidasDinamicas) override;
    void cerrarFrameMostradoComunicacion(bool) override {}
    void resetearFrameMostrado(bool obtenerValores) override;
    void resetearDesconexion() override {}
    void reseteoFinalAccion() override {}
    void reseteoErrorComunicacion(int32_t) override {}
    void mostrarMenuVariantes(const TListaPtr&, bool) override {}
    int32_t getPilaBT() const override { return 0; }
    void habilitarAceptar_Cancelar(bool aceptar, bool cancelar) override;
    void habilitarBotonSwitch() override {}
    void bloquear(bool bloqueo) override;
    void mensajeError(const QString&, const QString&, int32_t, bool) override {}
    void mensajeInformacion(const QString&, bool) override {}
    void mostrarMensajeError(const QString&, const QString&, bool) override {}
    void mostrarMensajeInformacion(const QString&, bool, bool) override {}
    bool mostrarMensajeInformativo(const QString&, const QString&, const QString&, const QString&) override
    {
        return false;
    }
    void mostrarEspera(const QString&, bool) override {}
    void actualizarMensajeEspera(const QString&) override {}
    void cerrarEspera() override {}
    void mostrarMensajeEspera(int32_t, const QString&) override {}
    void actualizarBarraProgresoConexion(int32_t) override {}
    void cerrarEsperaConexion() override {}
    QString obtenerVersionFWDesigntemplate() const override { return {}; }
    bool visualizandoInfoTecnica() const override { return false; }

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

private:
    TVentanaPrincipal& v_;
};

} // namespace korvex
