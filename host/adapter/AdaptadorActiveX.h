// TAdaptadorActiveX: the facade between the control's automation methods and the managers behind them
// (selection manager, technical information, classic communication facade, runtime facade, settings
// hub, print-data builder). Exactly one instance exists: the session start-up creates it after the
// managers and it lives until the control is freed. Screens reach it through adaptadorActiveXHost(),
// the communication side through the IAdaptadorActiveX accessor. User-interface thread only.
#pragma once

#include "host/services/AdaptadorActiveX.h"

#include "foundation/types/EstadoComunicacion.h"
#include "foundation/types/Motorizacion.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace korvex {

class TGestionImpresion;
using TGestionImpresionPtr = std::shared_ptr<TGestionImpresion>;

class TAdaptadorActiveX : public IAdaptadorActiveX {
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
    void setMotorizacionSel(TMotorizacionPtr m) { motorizacion = std::move(m); }
    TMotorizacionPtr getMotorizacionModeloMarcaSel() const { return motorizacionModeloMarca; }
    // The name of the selected trade name; empty when none is selected.
    QString getNombreDenComercialSel() const;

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
    void setEstadoActivacion(int32_t valor) { checkActivation = valor; }
    int32_t getEstadoActivacion() const { return checkActivation; }
    bool hayActivacionEnProceso() const { return checkActivation == 0; }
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
    // ======== End of the connection and VCI block.

    // Fields, in declaration order.
    int32_t mutex = 0;
    TMotorizacionPtr motorizacion;
    TMotorizacionPtr motorizacionModeloMarca;
    int32_t checkActivation = 1;
    bool diagDirecta = false;
    int32_t flagDemo = 0;
};

using TAdaptadorActiveXPtr = std::shared_ptr<TAdaptadorActiveX>;

// The adapter of the running control; null before the start-up creates it.
TAdaptadorActiveX* adaptadorActiveXHost();
// Installs the one adapter, also as the communication side's view of it; null removes it.
void establecerAdaptadorActiveXHost(TAdaptadorActiveXPtr adaptador);

} // namespace korvex
