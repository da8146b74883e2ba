// The diagnosis session engine of the runtime road. It talks to the runtime only through the runtime
// facade it owns, reads the reference database through the selection data facade, and hands every result
// to the screens through the callback interfaces it holds. One engine per control, created by the session
// facade; everything runs on the user-interface thread except the blocking runtime calls, which run on
// workers (THilosDataCom) while that thread keeps processing events.
#pragma once

#include "engine/core/HiloDataCom.h"
#include "engine/core/Unit_GestionTimerDataCom.h"
#include "engine/entities/Paso.h"
#include "engine/entities/VarianteDataCom.h"
#include "engine/interfaces/IAcciones_DATA_COM.h"
#include "engine/interfaces/IAspectosGraficos_DATA_COM.h"
#include "engine/interfaces/ICV_DATA_COM.h"
#include "engine/interfaces/IDiagnosis_DATA_COM.h"
#include "engine/interfaces/IErrores_DATA_COM.h"
#include "engine/interfaces/IExtraTest_DATA_COM.h"
#include "engine/interfaces/IPasoConexion_DATA_COM.h"
#include "engine/interfaces/ISeleccion_DATA_COM.h"

#include "communication/runtime/GestionComunicacionXELNIndividual.h"
#include "foundation/types/Accion.h"
#include "foundation/types/DenominacionComercial.h"
#include "foundation/types/Lista.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace korvex {

// Outcome of a fault clearing of the system overview.
enum TEstadoBorrado : int32_t { ebINICIAL = 0, ebFINALIZADO = 1, ebERROR = 2 };

class TGestionDATA_COM {
public:
    // Creates the runtime facade (which loads and initialises the runtime; throws EKorvex when it cannot),
    // sets the fields to their idle values and creates the two timers, stopped.
    TGestionDATA_COM(int32_t canal, const QByteArray& mac, int32_t proyectoSetup);
    TGestionDATA_COM(const TGestionDATA_COM&) = delete;
    TGestionDATA_COM& operator=(const TGestionDATA_COM&) = delete;

    // Back to the idle state for a new session: flags, current steps and the VCI identity texts. The
    // runtime, the timers and the lists stay. The arguments are not used; the result carries nothing.
    int32_t inicializarGestion(int32_t canal, const QByteArray& mac);
    void setISeleccion(ISeleccion_DATA_COMPtr nuevo) { iSeleccion = std::move(nuevo); }
    bool getConectado() const { return conectado; }
    void setErroresDisponibles(int32_t error) { erroresDisponibles = error; }

    // Starts the fault reading of the system connected by the system overview: 1 when started (the action
    // is returned in accionDiagnosis), -1 when the system has no fault-reading action or on any failure.
    int32_t realizarDiagnosisSystemOverview(TAccionPtr& accionDiagnosis, IExtraTest_DATA_COMPtr extratest);
    // Starts an action in the runtime, in master mode when the application and the selection ask for it.
    int32_t doAction(int32_t codigoAccion);

    // The worker threads of the engine's blocking calls.
    THilosDataCom& hilos() { return hilos_; }

    // --- Fields, in the order every operation of the engine names them.
    int32_t conectadoSistemaOverview = -1; // -1 outside a system overview; 2 marks a failed connection
    bool diagnosisSystemOverview = false;
    TListaPtr listaErrores;
    int32_t erroresDisponibles = 0; // 0 running, 1 fault list ready, 2 ended without fault list
    int32_t tiempoEsperaDiagnosis = 0;
    int32_t tiempoEsperaReset = 0;
    bool pulsoBajo = false;
    std::atomic<bool> hilosEnProceso{false};
    bool variantesContenidoEdicion = false;
    TListaPtr listaDatosEcuConexion;
    QByteArray nombreFicheroSnapshot;
    bool nuevoFicheroSnapshot = true;
    TEstadoBorrado estadoBorrado = ebINICIAL;
    bool cambiaValoresMedidasDemo = false;
    bool flagAccionSystemDisplay = false;
    std::unique_ptr<TGestionComunicacionXELNIndividual> gComunicacionXELNIndividual;
    TListaPtr listaMedidas;
    TListaPtr listaColecciones;
    TListaPtr listaDatosTabla;
    ICV_DATA_COMPtr valores;
    ICV_DATA_COMPtr valoresGraficas;
    IExtraTest_DATA_COMPtr extratest;
    IPasoConexion_DATA_COMPtr iConexion;
    IDiagnosis_DATA_COMPtr diagnosis;
    IAcciones_DATA_COMPtr acciones;
    IErrores_DATA_COMPtr iErrores;
    IAspectosGraficos_DATA_COMPtr iAspectosGraficos;
    ISeleccion_DATA_COMPtr iSeleccion;
    int32_t idPasoAccion = 0;
    int32_t idPasoConexion = 0;
    int32_t iddAccion = 0;
    int32_t codAccion = 0;
    int32_t indexCodMux = 0;
    std::shared_ptr<QStringList> codMux;
    int32_t referenciaReal = 0;
    bool diagDirecta = false;
    bool actualizarMedidas = false;
    bool actualizarMedidasGraficas = false;
    bool actualizarPasos = false;
    bool actualizarConexion = false;
    bool actualizarVehicleSystemScan = false;
    bool actualizarSegundaIdentificacionVehicleSystemScan = false;
    bool visualizacionDisplay = false;
    bool actualizarMedidasSystemDisplay = false;
    bool bConectandoSistema = false;
    int32_t codigoActual = 0;
    TPasoPtr pasoActual;
    int32_t codigoMaquinaEstados = 0;
    TPasoPtr pasoActualConexion;
    int32_t codigoMaquinaEstadosConexion = 0;
    bool conectado = false;
    QByteArray pn;
    QByteArray sn;
    QByteArray fw;
    QByteArray fwARM;
    TVarianteDataComPtr varianteContenido;
    TVarianteDataComPtr varianteFW;
    TVarianteDataComPtr varianteEdicion;
    TListaPtr listaVariantesFW;
    int32_t contadorLed = 0;
    int32_t identificacionVCI = 0;
    QString ruta;
    bool contenidoControlador = false;
    bool borradoDiagnosis = false;
    bool borradoDiagnosisOverview = false;
    QString textError;
    QString textFMI;
    int32_t refFinal = 0;
    bool deteccionMedidasRealizada = false;
    int32_t padreMedidas = 0;
    QString sCodigoRep;
    bool juegoDatos = false;
    bool variantesInformacion = false;
    QByteArray nombreDll;
    QByteArray mid;
    QByteArray sa;
    int32_t denComercialOverview = 0;
    int32_t tipoConexion = 0;
    QByteArray cadenaConexion;
    int32_t tipoVisualizacion = 0;
    TListaPtr protocolos;
    int32_t accionFuncionEspecial = 0;
    std::shared_ptr<QStringList> sistemasPresentes;
    std::shared_ptr<QStringList> fabricantes;
    std::shared_ptr<QStringList> modelos;
    std::shared_ptr<QStringList> VIN;
    std::shared_ptr<QStringList> errores;
    std::vector<TDenominacionComercialPtr> denominacionesComercialesVSS;
    int32_t tipoSistema = 0;
    int32_t finalizado = 0;
    QString rutaRtComAvanzado;
    QString VINSel;
    QString DistanciaRecorridaSel;
    bool errorNavistar = false;
    bool referenciaECUDesconocida = false;
    int32_t reintentosSwitchOff = 0;
    int32_t reintentos006 = 0;
    QStringList multiplesCodigos;
    QStringList multiplesTextos;
    QString parametro;
    int32_t dimensionTablaDatos = 0;
    bool modalMostrada = false;
    std::unique_ptr<TGestionTimerDataCom> gTimerDataCom;
    bool tieneConfigVariantes = false;
    std::vector<int32_t> configVariantes;
    bool reconexionSistema = false;
    // The function tree is built again from the control unit's answer while this is set.
    bool arbolDinamico = false;

private:
    // Declared last: destroyed first, so that abandoned workers end before the runtime facade goes.
    THilosDataCom hilos_{hilosEnProceso};
};

} // namespace korvex

namespace korvex {

// The engine of the running control (not owned: the session facade owns it); null until it exists.
TGestionDATA_COM* gestionDATA_COM();
void establecerGestionDATA_COM(TGestionDATA_COM* gestion);

} // namespace korvex
