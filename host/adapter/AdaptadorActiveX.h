// TAdaptadorActiveX: the facade between the control's automation methods and the managers behind them
// (selection manager, technical information, classic communication facade, runtime facade, settings
// hub, print-data builder). Exactly one instance exists: the session start-up creates it after the
// managers and it lives until the control is freed. Screens reach it through adaptadorActiveXHost(),
// the communication side through the IAdaptadorActiveX accessor. User-interface thread only.
#pragma once

#include "host/events/BotonStore.h"
#include "host/services/AdaptadorActiveX.h"

#include "foundation/types/EstadoComunicacion.h"
#include "foundation/types/Motorizacion.h"
#include "platform/com/Variant.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace korvex {

class TGestionImpresion;
class TSistema;
struct TSeleccion;
using TGestionImpresionPtr = std::shared_ptr<TGestionImpresion>;

class TComponente;
class TComponenteComunicado;
class TConfiguracionSistema;
class TEsquemaElectrico;
class TReenvioImpresion;

class TAdaptadorActiveX : public IAdaptadorActiveX, public IImpresionServicios {
public:
    // The lowest model ids of generic diagnosis: their trade names are the generic systems.
    static constexpr int32_t kModeloGenerico1 = 689;
    static constexpr int32_t kModeloGenerico2 = 690;

    // Builds the print-data builder on the installation's "Temp" and "Files\" folders (through the
    // builder's factory, when one is registered) and keeps it as the one builder.
    TAdaptadorActiveX();
    ~TAdaptadorActiveX() override;
    TAdaptadorActiveX(const TAdaptadorActiveX&) = delete;
    TAdaptadorActiveX& operator=(const TAdaptadorActiveX&) = delete;

    // --- Opening (results as the host gets them: 1, -3 refused, -1 exception).
    // By make.
    int32_t abrirActiveX(int32_t idMarca);
    // By model and engine (0: the model without an engine).
    int32_t abrirActiveX(int32_t idModelo, int32_t idMotorizacion);

    // --- Selection.
    int32_t seleccionarMarca(int32_t idMarca);
    int32_t seleccionarVehiculo(int32_t idModelo);
    void seleccionarMotorizacion(int32_t idMotorizacion, int32_t idMotorizacionModelo);
    void seleccionarMotorizacionModeloMarca(int32_t idMotorizacion, int32_t idMotorizacionModelo);
    // The engines are shared: a screen that keeps one keeps it alive after a later selection.
    TMotorizacionPtr getMotorizacionSel() const { return motorizacion; }
    TMotorizacionPtr getMotorizacionSel() override { return motorizacion; }
    void setMotorizacionSel(TMotorizacionPtr m) { motorizacion = std::move(m); }
    TMotorizacionPtr getMotorizacionModeloMarcaSel() const { return motorizacionModeloMarca; }
    // The name of the selected trade name; empty when none is selected.
    QString getNombreDenComercialSel() const;

    // --- Print data of the screens: each forwards to one TReenvioImpresion over the installed print-data
    // builder and the technical information of the running control.
    QString infoPrintTechnicalDataTypeEngineType(const TMotorizacionPtr& motorizacion, const TObjectPtr& tipoDatoTecnico);
    QString infoPrintTechnicalDataTypeSystem(const TObjectPtr& tipoDatoTecnico);
    QString infoPrintIntervalEngineType(const TMotorizacionPtr& motorizacion,
                                        const TTipoServicioPtr& tipoServicio) override;
    QString infoPrintIntervalListEngineType(const TMotorizacionPtr& motorizacion,
                                            const TListaPtr& listaTiposServicio) override;
    QString infoPrintWiringDiagram(const std::shared_ptr<TConfiguracionSistema>& configuracionSistema,
                                   const std::shared_ptr<TEsquemaElectrico>& esquemaElectrico);
    QString infoPrintWiringdiagramComponents(const std::shared_ptr<TConfiguracionSistema>& configuracionSistema,
                                             const std::shared_ptr<TEsquemaElectrico>& esquemaElectrico,
                                             const TListaPtr& listaComponentes);
    QString infoPrintComponents(const TListaPtr& listaComponentes);
    QString infoPrintTechnicalDocuments(int32_t notaTecnica, bool comunicadoModelo);
    QString infoPrintTechnicalDocumentsTroubleShooting();
    QString infoPrintComponent(const std::shared_ptr<TConfiguracionSistema>& configuracionSistema,
                               const std::shared_ptr<TComponente>& componente);
    QString infoPrintComponentComunicado(const std::shared_ptr<TComponenteComunicado>& componente);

    // --- Closing: ends a connected system; 0 when nothing was connected.
    int32_t cerrarActiveX();

    // --- Configuration and settings.
    // The control texts of the current language on the main form.
    void cargarConfiguracion(QObject* formulario);
    // The in-memory channel takes the low byte, the settings file the whole value.
    void setConnectionType(int32_t connectionType);
    int32_t getConnectionType() const;
    void setMACaddress(const QString& MACaddress);
    QString getMACaddress() const;
    // 1 switches the classic road's demonstration mode on, any other value off.
    void setFlagDemo(int32_t valor);
    int32_t getFlagDemo() const { return flagDemo; }

    // --- Communication state.
    TProcesoCOM getProcesoCOM() const;
    TEstadoCOM getEstadoCOM() const;
    void setEstadoActivacion(int32_t valor) override { checkActivation = valor; }
    int32_t getEstadoActivacion() const { return checkActivation; }
    bool hayActivacionEnProceso() const override { return checkActivation == 0; }
    void setMutex(int32_t valor) override { mutex = valor; }
    int32_t getMutex() const { return mutex; }
    void mostrarMensajeInformacion_DATA_COM(const QString& sms);

    // --- Selection events for the host, on the current selection (fired on fEvents, then logged).
    void obtenerSistemaSel(const IAXKorvex_TruckEventsPtr& fEvents);
    void obtenerVehiculoSelNafta(const IAXKorvex_TruckEventsPtr& fEvents, bool scan);
    void obtenerVehiculoSelTrailerNafta(const IAXKorvex_TruckEventsPtr& fEvents);

    // ======== Connection, VCI tests and VCI data, unit sequence: declared here, defined in
    // ======== AdaptadorActiveX_Conexion.cpp and AdaptadorActiveX_VCI.cpp.
    int32_t conectar(const IAXKorvex_TruckEventsPtr& fEvents, bool diagnosisDirecta) override;
    // Stops a classic connection: the disconnection wait, live values stopped, the disconnect request.
    int32_t desconectar();

    // The connection waits (ticks of 40 ms of the wait manager and the kind raised when they run out),
    // the system type of the vehicle system scan, the action the runtime connection registers and the
    // VCI's parameter file under the installation path.
    static constexpr int32_t kTpoMaxConexion = 5000;
    static constexpr int32_t kTipoEsperaConexion = 2;
    static constexpr int32_t kTpoMaxDesconexion = 300;
    static constexpr int32_t kTipoEsperaDesconexion = 11;
    static constexpr int32_t kTipoSistemaVehicleSystemScan = 27;
    static constexpr int32_t kAccionConexionRuntime = 1523;
    static constexpr const char* kFicheroPIC = "Files RXP/Fichero5.zcf";

    // --- VCI tests and VCI data. The pumped waits end at these bounds of the clock service; the plain
    // connection test has none of its own in the original (the silence detection of the communication
    // side ends it) and gets one here, as does the repeated voltage read while the VCI has no value.
    static constexpr int64_t kLimiteIdentificacionMs = 15000;
    static constexpr int64_t kLimiteMACMs = 20000;
    static constexpr int64_t kLimiteTestConexionMs = 15000;
    static constexpr int32_t kLecturasVoltaje = 50;
    // Channel 2 or 3 with a MAC text of 19 characters.
    bool comprobarMACConexion() const;
    // testConnection's test: 1, or a negative code (-3 wrong channel or MAC, -8 not sent).
    int32_t realizarTestConexion();
    // The VCI queries' test: 1 answered, 3 a connection was already open, else a negative code.
    int32_t realizarTestConexionIdentificacion();
    // modoObtencion 1: the labels of the identification just received; 3: the device record; else "".
    QString getVCI_SN(int32_t modoObtencion) const;
    QString getVCI_FW(int32_t modoObtencion) const;
    QString getVCI_FWARM(int32_t modoObtencion) const;
    // Volts with two decimals, or an error code as text.
    QString getVCI_Voltage(const QString& sn);
    // The MAC text, or a code (-7 and -8 as fixed codes, the slot's codes as 32-bit integers).
    com::Variant getVCI_MACBluetoothAddress();
    QString getVersion() const;
    QString getVersionFW() const;
    QString getVersionFWARM() const;
    int32_t comparaVersiones(const QString& VCI_FW, int32_t modoObtencion) const;
    // The host's unit sequence to the unit converter: 1 handed over, -1 failed.
    int32_t guardarUnidades(const QString& secuenciaUnidades);
    // ======== End of the connection and VCI block.

    // Fields, in declaration order.
    int32_t mutex = 0;
    TMotorizacionPtr motorizacion;
    TMotorizacionPtr motorizacionModeloMarca;
    int32_t checkActivation = 1;
    bool diagDirecta = false;
    int32_t flagDemo = 0;

private:
    // The runtime road's part of a normal connection.
    void conectarRuntime(const TSistema& sistema, const TSeleccion& seleccion, const QByteArray& mac);
};

using TAdaptadorActiveXPtr = std::shared_ptr<TAdaptadorActiveX>;

// The adapter of the running control; null before the start-up creates it.
TAdaptadorActiveX* adaptadorActiveXHost();
// Installs the one adapter, also as the communication side's view of it; null removes it.
void establecerAdaptadorActiveXHost(TAdaptadorActiveXPtr adaptador);

} // namespace korvex
