// The communication facade: the one entry into the classic road for the screens, the main window and
// the host adapter. It creates the communication manager and the request builder beside it, and
// otherwise forwards each call to the request builder, the manager or the ECU-reset object, or reads and
// writes a field of the shared record. It implements what the foundation and the catalogue declare of it
// (foundation/types/FComunicacion.h). One instance, created at start-up; user-interface thread only.
#pragma once

#include "communication/manager/GestionComunicacion.h"
#include "communication/requests/GestionPeticiones.h"
#include "foundation/types/ErrorDiagnosis.h"
#include "foundation/types/FComunicacion.h"
#include "foundation/types/MedidaDinamica.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

namespace korvex::comunicacion {

class TFComunicacion : public korvex::TFComunicacion {
public:
    // Products: the VCI's product numbers; proyecto: the template's setup project as two hexadecimal
    // digits. Creates the manager (a second facade while one exists raises EKorvex) and wires the request
    // builder, the wait and the central error handler into it.
    TFComunicacion(const QString& Products, const QString& proyecto, bool porcentajeConexionSistema);
    ~TFComunicacion() override;
    TFComunicacion(const TFComunicacion&) = delete;
    TFComunicacion& operator=(const TFComunicacion&) = delete;

    TGestionComunicacion& gestion() { return *gestion_; }
    TGestionPeticiones& peticiones() { return *peticiones_; }

    // --- Requests.
    // funcDiagnosis: the diagnosis function of the selection, or none.
    int32_t conectar(bool diagDirecta, const TAccionPtr& funcDiagnosis, const QStringList& codMux);
    int32_t enviarPeticionConexion() { return peticiones_->enviarPeticionConexion(); }
    int32_t realizarAccion(int32_t codigoAccion) { return peticiones_->realizarAccion(codigoAccion); }
    int32_t peticionAccionesPresentes(const TAccionPtr& accion, TNodoPtr& nodoAccion) override;
    int32_t validar() { return peticiones_->validar(); }
    int32_t cancelar() { return peticiones_->cancelar(); }
    int32_t pararValoresTpoReal() { return peticiones_->pararValoresTpoReal(); }
    int32_t cambiarEje() { return peticiones_->cambiarEje(); }
    int32_t desconectar() { return peticiones_->desconectar(); }
    int32_t forzarDesconectar() { return peticiones_->forzarDesconectar(); }
    int32_t enviarEDIT(const QString& texto) { return peticiones_->enviarTextoEDIT(texto); }
    int32_t inicioOpcInteractiva(int32_t nOpcion) { return peticiones_->inicioOpcInteractiva(nOpcion); }
    int32_t finOpcInteractiva(int32_t nOpcion) { return peticiones_->finOpcInteractiva(nOpcion); }
    int32_t indicarOpcMenuSeleccion(const QString& nOpcion) { return peticiones_->indicarOpcMenuSeleccion(nOpcion); }
    int32_t terminarAccionDiagnosis() { return peticiones_->terminarAccionDiagnosis(); }
    int32_t detectarSistemasPresentes(const QStringList& codmux) { return peticiones_->detectarSistemasPresentes(codmux); }
    int32_t identificarDispositivo() { return peticiones_->identificarDispositivo(); }
    int32_t iniciarIdentificacionTest() { return peticiones_->iniciarIdentificacionTest(); }
    int32_t cargarFicheroPIC(bool silent, const QString& pathFicheroPIC)
    {
        return peticiones_->peticionCargaFicheroPIC(silent, pathFicheroPIC);
    }
    int32_t cargarFicheroPIC(bool silent, const QString& pathFicheroPIC, int32_t idSistema)
    {
        return peticiones_->peticionCargaFicheroPIC(silent, pathFicheroPIC, idSistema);
    }
    int32_t obtenerMACDispositivo(bool mostrarEspera) { return peticiones_->peticionObtenerMAC(mostrarEspera); }
    int32_t mostrarSeleccionMedidas(const TListaPtr& listaMedidas, int32_t modoVisualizacion)
    {
        return peticiones_->peticionSDM(listaMedidas, modoVisualizacion);
    }
    int32_t mostrarDistintaSeleccionMedidas(const TListaPtr& listaMedidas)
    {
        return peticiones_->peticionOtrasMedidas(listaMedidas);
    }
    int32_t setVarianteContenido(const TVariantePtr& vContenido)
    {
        return peticiones_->establecerVarianteContenido(vContenido);
    }
    int32_t setVarianteFirmware() { return peticiones_->establecerVarianteFirmware(); }
    int32_t establecerVariantes() { return peticiones_->enviarVariantes(true); }
    int32_t TryActivarLQT() { return peticiones_->TryPeticionActivarLQT(); }
    int32_t verificarComunicacion() const { return peticiones_->verificarComunicacion(); }
    int32_t obtenerVoltaje(uint8_t& volt1, uint8_t& volt2) { return peticiones_->obtenerVoltaje(volt1, volt2); }

    // --- Manager.
    int32_t systemOverview(const TDenominacionComercialPtr& denComercial, const QStringList& paramConexion,
                           TListaPtr& listaErrores, bool& varianteContenido)
    {
        return gestion_->systemOverview(denComercial, paramConexion, listaErrores, varianteContenido);
    }
    TProcesoCOM getProcesoCOM() const { return gestion_->getProcesoCOM(); }
    TEstadoCOM getEstadoCOM() const { return gestion_->getEstadoCOM(); }
    bool presenciaUSBVCI() { return gestion_->presenciaUSBVCI(); }
    void resetNumErroresDiagnosis() { gestion_->resetNumErroresDiagnosis(); }
    TListaPtr obtenerTipoErrorSistemaSeleccionables() const
    {
        return gestion_->obtenerTipoErrorSistemaSeleccionables();
    }
    // With an empty action kind.
    void setEstadoCOM(TEstadoCOM estadoCOM, int32_t idAccion, const QString& nombreAccion,
                      const QString& nombreAccionSPA);
    // Closes the connection; with estadoInicial also drops the request in progress and the parked one.
    int32_t terminarConexion(bool estadoInicial);

    // --- ECU reset.
    int32_t getContSWITCH_ON() { return gestion_->reseteoECU().getContSWITCH_ON(); }
    bool estaActivoReseteoECU() { return gestion_->reseteoECU().estaActivoReseteoECU(); }
    int32_t getCheckSWITCH_ON() { return gestion_->reseteoECU().getCheckSWITCH_ON(); }
    void terminarReseteoECU() { gestion_->reseteoECU().terminarReseteoECU(); }
    bool confirmarSWITCH_ON() { return gestion_->reseteoECU().confirmarSWITCH_ON(); }
    bool reActivarComunicacion() { return gestion_->reseteoECU().reActivarComunicacion(); }

    // --- The shared record.
    void setEstadoInicio(TEstadoCOM estadoInicio) { datos().estadoInicio = estadoInicio; }
    bool hayDiagnosisDirecta() { return datos().checkDiagDirecta; }
    // Empty text / null for an index outside the list.
    QString getEtiqueta(int32_t index) override;
    int32_t getNumEtiquetas() override { return static_cast<int32_t>(datos().etiquetas.size()); }
    int32_t getCheckInteractividad() { return datos().checkInteractividad; }
    int32_t getCheckSeleccion() { return datos().checkSeleccion; }
    TErrorDiagnosisPtr getErrorDiagnosis(int32_t index);
    int32_t getNumErroresDiagnosis() { return static_cast<int32_t>(datos().errores_Diagnosis.size()); }
    TMedidaDinamicaPtr getMedidaDinamicaSel(int32_t index);
    int32_t getNumMedidasDinamicasSel();
    TListaPtr getMedidasDinamicasSel() { return datos().listaMedidasDinamicasSel; }
    TVariantePtr getVarianteContenido() const override { return gestion_->datos_Comunicacion.varianteCont; }
    TVariantePtr getVarianteFirmware() const override { return gestion_->datos_Comunicacion.varianteFW; }
    void setVarianteFirmware(const TVariantePtr& vFirmware) { datos().varianteFW = vFirmware; }
    bool esECUDesconocida() const override { return gestion_->datos_Comunicacion.ECUDesconocida; }
    void resetearEnvio() { datos().checkEnviar = 0; }
    void eliminarPeticionEnCurso() { datos().peticionEnCurso = false; }
    TAccionPtr getAccion() const override { return gestion_->datos_Comunicacion.accionSel; }
    void setAccion(TAccionPtr accion) override { datos().accionSel = std::move(accion); }
    void setModoDemo(bool modoDemo) { datos().modoDemo = modoDemo; }
    bool getModoDemo() { return datos().modoDemo; }
    // Both treatments: 8 for mode 3, 7 for mode 2, 4 for any other.
    void setModoVisualizacion(int32_t modoVisualizacion);

    // The number inside a value text, as text with the locale's decimal separator; "-----" when there is
    // none.
    static QString obtenerValorNumericoMedida(const QString& valorMedida);

private:
    TDatos_Comunicacion& datos() { return gestion_->datos_Comunicacion; }

    std::unique_ptr<TGestionComunicacion> gestion_;
    std::unique_ptr<TGestionPeticiones> peticiones_;
};

using TFComunicacionPtr = std::shared_ptr<TFComunicacion>;

// The facade of the running control, shared: a caller keeps it alive while it holds the reference.
// Null until the start-up installs one.
TFComunicacionPtr fComunicacionClasica();
// Installs the facade (also as the foundation's view of it) and, unless another handler is installed,
// the central error handler over it (TGestionErroresClasica); null removes both.
void establecerFComunicacionClasica(TFComunicacionPtr facade);

} // namespace korvex::comunicacion
