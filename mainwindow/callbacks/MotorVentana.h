// The session engine's operations the main window's callbacks and scans call. By default they go to the
// session facade (TFDiagDATA_COM); while the facade is not started they do nothing and answer as a
// failed call (-1, false, state 2). Tests put a recording engine in its place for the cases the
// simulated VCI cannot make. User-interface thread only.
#pragma once

#include "engine/interfaces/IAcciones_DATA_COM.h"
#include "engine/interfaces/IAspectosGraficos_DATA_COM.h"
#include "engine/interfaces/ICV_DATA_COM.h"
#include "engine/interfaces/IDiagnosis_DATA_COM.h"
#include "engine/interfaces/IErrores_DATA_COM.h"
#include "engine/interfaces/IExtraTest_DATA_COM.h"
#include "engine/interfaces/IMedidas_DATA_COM.h"
#include "engine/interfaces/IPasoConexion_DATA_COM.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace korvex {

class IMotorVentana {
public:
    virtual ~IMotorVentana() = default;

    virtual int32_t desconectarSistema(IAcciones_DATA_COMPtr acciones, bool reseteoGrafico,
                                       bool resetearValoresSistemas) = 0;
    virtual int32_t desconectarVCI() = 0;
    virtual void stopTimer() = 0;
    virtual void sendCommandSnapshot(int32_t command) = 0;
    virtual bool getDiagnosisOverview() = 0;
    virtual void setErroresDisponibles(int32_t error) = 0;
    virtual void setConectadoOverview(int32_t conectado) = 0;
    virtual int32_t getConectadoOverview() = 0;
    virtual int32_t desconectarSistemaOverview() = 0;
    virtual int32_t conectarVCISystemOverview(const QString& ruta, IErrores_DATA_COMPtr iErrores,
                                              IAspectosGraficos_DATA_COMPtr iAspectosGraficos) = 0;
    virtual int32_t conectarSistemaByOverview(int32_t refSistema, int32_t referenciaReal, int32_t idSistema,
                                              const QByteArray& codigoMux, IAcciones_DATA_COMPtr acciones,
                                              IPasoConexion_DATA_COMPtr iConexion, IErrores_DATA_COMPtr iErrores,
                                              IAspectosGraficos_DATA_COMPtr iAspectosGraficos,
                                              const QString& ruta, int32_t tipoSistemaNuevo,
                                              IDiagnosis_DATA_COMPtr diagnosis, const QByteArray& dll,
                                              int32_t tipoConexion, const QByteArray& MID, const QByteArray& SA,
                                              int32_t accionFuncionEspecial, const QByteArray& cadenaConexion,
                                              int32_t idDenComercial, bool systemScan) = 0;
    virtual void configurarDATA_COM(int32_t canal, const QByteArray& mac) = 0;
    virtual void setTiemposEspera(int32_t tiempoReset, int32_t tiempoDiagnosis, bool pulsoBajo) = 0;
    virtual std::vector<int32_t> getEcuAddressesDetected(int32_t& size) = 0;
    virtual std::vector<int32_t> getEcuAddressesDetectedAndErrors(std::vector<int32_t>& errors, int32_t& size) = 0;
    virtual bool consultarVariableConectado() = 0;
    virtual bool hilosEnProceso() = 0;
    virtual bool getEstaConectandoSistema() = 0;
    virtual int32_t realizarDiagnosis(int32_t idAccion, int32_t codAccion, IDiagnosis_DATA_COMPtr diagnosis,
                                      IExtraTest_DATA_COMPtr extraTest) = 0;
    // The function starts of the other treatments; by default the session facade's (-1 without it).
    virtual int32_t realizarMedidasDinamicas(int32_t idAccion, IMedidas_DATA_COMPtr medidas);
    virtual int32_t realizarDatosECU(int32_t idAccion, ICV_DATA_COMPtr valores, bool grupo);
    virtual int32_t realizarSystemDisplay(int32_t idAccion, ICV_DATA_COMPtr valores);
    virtual int32_t realizarAccionExtraTest(int32_t idAccion, int32_t codAccion, IExtraTest_DATA_COMPtr extraTest);
    virtual bool getDiagDirectaSystemScan();
};

using IMotorVentanaPtr = std::shared_ptr<IMotorVentana>;

// The engine of the window: the one put in with establecerMotorVentana, else the session facade's.
IMotorVentana& motorVentana();
// Replaces the engine (null gives the facade's back).
void establecerMotorVentana(IMotorVentanaPtr motor);

} // namespace korvex
