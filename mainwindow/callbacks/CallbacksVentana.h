// The main window's side of the session engine: the seven callback interfaces through which the engine
// asks for the selection and tells the window of connection steps, step data, the end of an action, the
// VCI's identity, errors, waits, messages and variants, and the runtime display operations the function
// screens call, which share the step bookkeeping (codigoPasoActual, mostrarConexion) with them.
//
// One object per window, made on the first call of de(); the engine keeps shared references to it. Once
// the window is gone every operation does nothing and answers as without a window. User-interface thread
// only.
#pragma once

#include "engine/entities/SystemDisplay.h"
#include "engine/interfaces/IAspectosGraficos_DATA_COM.h"
#include "engine/interfaces/IDatosVCI_DATA_COM.h"
#include "engine/interfaces/IErrores_DATA_COM.h"
#include "engine/interfaces/IExtraTest_DATA_COM.h"
#include "engine/interfaces/IMedidas_DATA_COM.h"
#include "engine/interfaces/IPasoConexion_DATA_COM.h"
#include "engine/interfaces/ISeleccion_DATA_COM.h"

#include "mainwindow/services/FrameActual.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace korvex {

class TVentanaPrincipal;

class TCallbacksVentana : public IMedidas_DATA_COM,
                          public IExtraTest_DATA_COM,
                          public IErrores_DATA_COM,
                          public IAspectosGraficos_DATA_COM,
                          public IDatosVCI_DATA_COM,
                          public IPasoConexion_DATA_COM,
                          public ISeleccion_DATA_COM {
public:
    // The attention panel's label: 390 px wide, 95 high up to four lines, 22 px a line beyond.
    static constexpr int kAnchoAtencion = 390;
    static constexpr int kAltoAtencion = 95;
    static constexpr int kAltoLineaAtencion = 22;

    explicit TCallbacksVentana(TVentanaPrincipal& ventana);

    // Where the message texts come from; unset: the settings hub in the current language.
    std::function<QString(const QString& clave)> fuenteMensajes;

    // The callbacks of a window, made on the first call.
    static std::shared_ptr<TCallbacksVentana> de(TVentanaPrincipal& ventana);

    // The step's text lines joined, each followed by a line break; its last line (empty without lines).
    static QString textoPaso(const TPasoPtr& paso);
    static QString ultimaLinea(const TPasoPtr& paso);

    // --- IMedidas_DATA_COM.
    void mostrarMedidasDATA_COM(const TListaPtr& listaMedidas) override;

    // --- IExtraTest_DATA_COM.
    void mostrarPaso_DATA_COM(const TPasoPtr& paso) override;
    void finalizarAccion_DATA_COM() override;

    // --- IErrores_DATA_COM.
    void mostrarError_DATA_COM(int32_t idError) override;
    void mostrarErrorVCI_DATA_COM(int32_t idError) override;
    void mostrarErrorOverview_DATA_COM(int32_t idError) override;
    void mostrarErrorVSS_DATA_COM(int32_t idError) override;
    void mostrarErrorOverviewVCI_DATA_COM(int32_t idError) override;
    void mostrarErrorRP1210_DATA_COM(int32_t idError, int32_t subError) override;
    void mostrarErrorRP1210VSS_DATA_COM(int32_t idError, int32_t subError) override;
    int32_t tratamientoError18() override;

    // --- IAspectosGraficos_DATA_COM.
    void reseteoConexion_DATA_COM() override;
    void reseteoDesconexion_DATA_COM() override;
    void mostrarMensajeInformacion_DATA_COM(const QString& sms) override;
    void mostrarMensajeInformacionQuorvinFeedback_DATA_COM(const QString& sms) override;
    void cerrarInformacionTecnica_DATA_COM() override {}
    void mostrarMensajeEspera(int32_t configEspera, const QString& sms) override;
    void cerrarFormularioEspera() override;
    void resetearDesconexionParcial_DATA_COM() override;
    void volverFrameConectores_DATA_COM() override;
    void mostrarMensajeError_DATA_COM(const QString& cabecera, const QString& texto, int32_t codError,
                                      bool checkVAL) override;
    bool estaMostradoMensajeEspera_DATA_COM() override;
    // The engine never asks these two; they answer false.
    bool mostrarMensajePregunta_DATA_COM(const QString&) override { return false; }
    bool cargarFormularioModoExperto_DATA_COM() override { return false; }
    TVarianteDataComPtr mostrarMenuVariantes(const TListaPtr& listadoVariantes, bool fw) override;
    void mostrarMenuVariantesEdicion(const TListaPtr& listadoVariantesContenido) override;
    void indicarComunicacion() override;
    void reseteoErrorComunicacion(int32_t tipoReset) override;
    QString obtenerVersionFWDesigntemplate() override;
    int32_t vehicleSystemScanDataCom(const QString& sistPre, const QString& numErrores, const QString& fabricante,
                                     const QString& VIN, const QString& modeloSistema,
                                     const QString& distanciaRecorrida, TDenominacionComercialPtr& denComercial,
                                     QString& VINSel, QString& DistanciaRecorridaSel) override;
    int32_t cargarSistemasVSS_DataCom(const QString& VINSel, const QStringList* VINs, const QStringList* distancias,
                                      bool errorNavistar, QString& DistanciaRecorridaSel, bool error) override;
    bool getMenuVariantesEdicion() override;
    void gestionarVariantesModoSilencioso(const TListaPtr& listadoVariantesContenido) override;
    void actualizarBarraProgresoConexion(int32_t posicion) override;
    void guardarConectorEnMemoria() override;
    void showKorvexticketWindow() override;
    void guargarGenericPath(const QString& pathGEneric) override;
    void mostrarMensajeInformacionAceptarCancelar_DATA_COM(const QString& sms) override;
    int32_t establecerSistemaConcretoSegundaIdentificacion(const QString& parametroIdentificacion) override;

    // --- IDatosVCI_DATA_COM.
    void setDatosDispositivo(const QString& PN, const QString& SN, const QString& FW) override;

    // --- IPasoConexion_DATA_COM.
    void mostrarPasoConexion_DATA_COM(const TPasoPtr& paso) override;
    void finalizarConexion() override;

    // --- ISeleccion_DATA_COM.
    TListaPtr obtenerListadoProtocolos(int32_t idSistema) override;
    int32_t obtenerIdModelo() override;
    int32_t obtenerIdDenominacionComercial() override;
    int32_t getTipoVisualizacionSistema() override;
    QByteArray obtenerNombreDenominacionComercial() override;
    QByteArray obtenerCodigoProtocolos(const TObjectPtr& protocolo) override;
    // The baud-rate text at a position from 0; a position outside the list gives an empty text.
    QByteArray obtenerVelocidadesProtocolos(const TObjectPtr& protocolo, int32_t posicion) override;
    int32_t obtenerNumeroVelocidadesProtocolos(const TObjectPtr& protocolo) override;
    // The trade name's code (a single system) or the model's name ("VSS" without one), made safe as a file
    // name: no folder part, no "..".
    QByteArray getNameFicheroSnapshot(bool conectSistema) override;
    void setTextoSnapshot(int32_t configuraciones) override;
    void habilitarPanelSnapshot() override;
    // A file of the installation's "Trailer_Datasets" folder (made with its parents when missing) named
    // after the trade name; empty when no safe name inside the folder can be made.
    QString obtenerGenericPath() override;
    bool getDemoStatus() override;
    QString getDemoStatusHexadecimal() override;
    void resetearDenComercialesPresentes() override;
    int32_t establecerSistemaConcreto(TDenominacionComercialPtr& denComercialPrincipal,
                                      const QString& parametroIdentificacion, bool& errorNavistar) override;
    int32_t getVersionProyecto() override;
    QString obtenerCadenaConexionVSS() override;
    QString obtenerValorResolucion_DataCom(const TMedidaDataComPtr& medida, const QString& valor) override;
    bool requiereModoMaestro() override { return false; }
    QByteArray getHuellaECU() override { return {}; }
    int32_t obtenerTipoHerencia() override;
    TAccionPtr accionSeleccionada() override;

    // --- Runtime display operations the function screens call.
    void mostrarPasoAtencion_DATA_COM(const TPasoPtr& paso);
    // The attention panel without waiting; its label sized by the wrapped line count.
    void mostrarMensajeAtencion(const QString& texto);
    void mostrarFrameConsultarValoresInfo_DATA_COM(const TPasoPtr& paso);
    // The runtime's live values and system display: the live-values screen shown with a first build, or
    // refreshed while it is shown.
    void mostrarFrameConsultarValores_DATA_COM(const TListaPtr& listaMedidas);
    void mostrarFrameConsultarValoresSystemDisplay_DATA_COM(const TSystemDisplayPtr& systemDisplay);
    void mostrarFrameInteraccion_DATA_COM(const TPasoPtr& paso);
    void mostrarMenuInteraccion_DATA_COM(const TPasoPtr& paso);
    void cargarMenuSeleccion_DATA_COM(const TPasoPtr& paso);
    void cargarMenuSeleccionOBD_DATA_COM(const TPasoPtr& paso);
    void cargarDiagnosisDATA_COM(const TPasoPtr& paso);
    void recargarErroresDiagnosis();
    void mostrarMenuDisplay(int32_t tipoVisualizacion, const QByteArray& textos);

    // --- Services for other parts.
    QString estaCheckeadoServicio(int32_t idServicio);
    QString obtenerComentarios(int32_t idServicio);
    void forzarSalidaSystemOverview();

    // A name made safe for a file: TUtils.limpiarNombreFichero, then refused (empty) when it still holds
    // "..".
    static QString nombreFicheroSeguro(const QString& nombre);

private:
    QString textoMensaje(const char* clave) const;
    bool pasoNuevo(const TPasoPtr& paso) const;
    bool infoTecnicaSobreDiagnosis() const;
    // The screen is shown, lies under the action help, or behind technical information over a diagnosis.
    bool pantallaCubierta(TFrameActual pantalla) const;
    void terminarEspera();
    void snapshotFinal();
    void textoError(int32_t idError);
    void textoErrorRP1210(int32_t idError, int32_t subError);
    void cambiarA(TFrameActual bar, TFrameActual info, TFrameActual pantalla, bool tab, bool teclas);

    QPointer<TVentanaPrincipal> v_;
};

using TCallbacksVentanaPtr = std::shared_ptr<TCallbacksVentana>;

} // namespace korvex
