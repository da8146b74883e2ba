// The binding of the diagnosis runtime: the only place that loads the library, looks its 46 entry points up
// by name and calls them. One wrapper per entry point, arguments passed on unchanged.
//
// The library is loaded with dlopen by its absolute path in the installation's runtime folder (never
// through a search path), bound with RTLD_NOW, and never unloaded; loading the same path again gives the
// same handle. A library that cannot be loaded or lacks an entry point is an EKorvex naming the file and
// the entry point.
#pragma once

#include "platform/runtime/EntradasRuntime.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace korvex {

// The channel's routines handed to the runtime (the six I/O callbacks and the response-hook setter).
struct TRutinasCanalRuntime {
    TOpenCallBack abrir = nullptr;
    TCloseCallBack cerrar = nullptr;
    TWriteCallBack escribir = nullptr;
    TReadCallBack leer = nullptr;
    TDirectCommandCallBack comandoDirecto = nullptr;
    TClearBufferCallBack borrarBuffer = nullptr;
    TSetCallbackReadData setCallbackReadData = nullptr;
};

// Where the runtime's routines come from: the channel's unit installs its own; nothing installed gives
// routines that refuse everything.
void establecerRutinasCanalRuntime(const TRutinasCanalRuntime& rutinas);
TRutinasCanalRuntime rutinasCanalRuntime();

// The runtime library of the running installation: the settings hub's runtime folder + the file name.
QString rutaBibliotecaRuntime();
// Loads the library at an absolute path (once per path) and returns its handle. Throws EKorvex.
void* cargarBibliotecaRuntime(const QString& rutaAbsoluta);

class TDataComSistemaIndividual {
public:
    static constexpr const char* kNombreBiblioteca = "libXELN_X0S_SGL.so";

    // rutaBiblioteca: absolute path of the runtime library; loaded at the first initialisation.
    explicit TDataComSistemaIndividual(QString rutaBiblioteca = rutaBibliotecaRuntime(),
                                       TRutinasCanalRuntime rutinas = rutinasCanalRuntime());

    // Loads and binds every entry point (throws EKorvex), then initialises the runtime with the blocks,
    // the channel's six routines in the order open, close, write, read, direct command, clear buffer,
    // typeVCI and params.
    int32_t cInitializeConnectionAndTypeOfVCI(TBloqueCom* com, TBloqueInterfaceData* interfaceData,
                                              TBloqueDataProvider* dataProvider, TBloqueDataCom* dataCom,
                                              TBloqueAvailableActions* availableActions,
                                              TBloqueVSSDataProvider* vssDataProvider, int32_t typeVCI,
                                              const char* params);
    int32_t cConnectVCI(const char* entrada, int32_t size);
    int32_t cDisconnectVCI();
    int32_t cConnectECU(const char* sistema);
    int32_t cConexionSistemaLink();
    int32_t cSetSystemConnection(const char* sistema, int32_t longitud);
    int32_t cDisconnectECU(int32_t pulsoBajo);
    void cSetMeasuresToActuation(int32_t actuationId, int32_t measureSize, const int32_t* measures);
    int32_t cGetData(int32_t data);
    int32_t cGetMultipleData(int32_t dataSize, const int32_t* data);
    int32_t cGetMultipleCacheData(int32_t dataSize, const int32_t* data);
    int32_t cDoAction(int32_t action);
    int32_t cDoActionFingerPrint(int32_t action, int32_t typeFingerPrint, const uint8_t* fingerPrint,
                                 int32_t sizeFingerPrint);
    int32_t cSendEvent(int32_t event, int32_t paramSize, const char* param);
    int32_t cSetMUX(const char* muxString, int32_t size);
    int32_t cSetCodigoVarianteContenido(const char* code, int32_t longitud);
    int32_t cSetCodigoVarianteFirmware(const char* code, int32_t longitud);
    int32_t cSetCodigoVarianteEdicion(const char* code, int32_t longitud);
    // The first `longitud` bytes of a 100-byte buffer, whatever the result (cut to the buffer).
    QByteArray cGetValorVarianteFirmware();
    int32_t cSetCadenaDireccionesContenido(const char* cadena, int32_t longitud);
    int32_t cSetCadenaDireccionesFirmware(const char* cadena, int32_t longitud);
    int32_t cSetCadenaDireccionesEdicion(const char* cadena, int32_t longitud);
    int32_t csetOpenPath(const char* openPathUser, int32_t size);
    int32_t csetSavePath(const char* savePathUser, int32_t sizePathUser, const char* savePathBackup,
                         int32_t sizePathBackup);
    void cSetCollectionToActuation(int32_t stepId, int32_t actuationId, int32_t collectionSize,
                                   const int32_t* collections);
    void cSetTableToActuation(int32_t sizeRows, const char* rowCodes, int32_t sizeColumns,
                              const char* columnsCodes);
    void cCommandSnapshot(int32_t command, const char* path, int32_t sizePath, const char* header,
                          int32_t sizeHeader);
    int32_t cWaitIdentification();
    int32_t cStartVehicleSystemScan();
    int32_t cStopVehicleSystemScan();
    int32_t cStartSystemIdentification();
    int32_t cStopSystemIdentification();
    int32_t cSetGenericPathParameterFiles(const char* path, int32_t sizePath);
    int32_t cSetVariantInformation(TBloqueVariantInformation* variantInformation);
    int32_t csetDataConsoleDisplay(TBloqueDataConsoleDisplay* dataConsoleDisplay);
    int32_t cStopStateMachine();
    int32_t cSetStatusSystemOverview(int32_t statusSystemOverview);
    // Hands the runtime the channel's response-hook setter.
    void cInitializeResponseFunction();
    void cLanguage(int32_t idLanguage);
    int32_t cSetStatusAdvancedMode(int32_t statusAdvancedMode);
    int32_t cSetExpertMode(const char* expertMode, int32_t size, int32_t version, int32_t active);
    int32_t cSetUserCode(int32_t userCode);
    // The first `size` bytes of a 100-byte buffer when the result is 0, otherwise the empty text.
    QByteArray cGetVin();
    // Up to 500 addresses; size is the count the runtime reported, cut to the buffer.
    std::vector<int32_t> cGetEcuAddressesDetected(int32_t& size);
    std::vector<int32_t> cGetEcuAddressesDetectedAndErrors(std::vector<int32_t>& errors, int32_t& size);
    int32_t cExecuteSystemDisplay(int32_t datasize, const int32_t* data, int32_t action);

    const QString& rutaBiblioteca() const { return ruta_; }
    void* handle() const { return handle_; }
    bool enlazada() const { return handle_ != nullptr; }

private:
    void cargarYEnlazar();

    QString ruta_;
    TRutinasCanalRuntime rutinas_;
    void* handle_ = nullptr;

    // One procedure pointer per entry point, in the table's order.
    TInitializeAndType InitializeAndType = nullptr;
    TConnectInterface ConnectInterface = nullptr;
    TDisconnectInterface DisconnectInterface = nullptr;
    TConnectSystem ConnectSystem = nullptr;
    TConnectSystemLink ConnectSystemLink = nullptr;
    TSystemConnection SystemConnection = nullptr;
    TDisconnectSystem DisconnectSystem = nullptr;
    TMeasures Measures = nullptr;
    TData Data = nullptr;
    TMultipleData MultipleData = nullptr;
    TMultipleCacheData MultipleCacheData = nullptr;
    TDoAction DoAction = nullptr;
    TDoActionFingerPrint DoActionFingerPrint = nullptr;
    TSendEvent SendEvent = nullptr;
    TMux Mux = nullptr;
    TCodVarCont CodVarCont = nullptr;
    TCodVarFW CodVarFW = nullptr;
    TCodVarEdicion CodVarEdicion = nullptr;
    TValorFW ValorFW = nullptr;
    TDirecContenido DirecContenido = nullptr;
    TDirecFW DirecFW = nullptr;
    TDirecEdicion DirecEdicion = nullptr;
    TOpenPath OpenPath = nullptr;
    TSavePath SavePath = nullptr;
    TColecciones Colecciones = nullptr;
    TTablas Tablas = nullptr;
    TSnapshot Snapshot = nullptr;
    TWaitIdentification WaitIdentification = nullptr;
    TStartVSS StartVehicleSystemScan = nullptr;
    TStopVSS StopVehicleSystemScan = nullptr;
    TStartSystemIdentification StartSystemIdentification = nullptr;
    TStopSystemIdentification StopSystemIdentification = nullptr;
    TGenericPath GenericPath = nullptr;
    TVariantInformation VariantInfo = nullptr;
    TDataConsoleDisplay DataConsoleDisplay = nullptr;
    TStopStateMachine StopStateMachine = nullptr;
    TSetStatusSystemOverview SetStatusSystemOverview = nullptr;
    TInitializeResponseFunction initializeResponseFunction = nullptr;
    TLanguage Language = nullptr;
    TSetStatusAdvancedMode SetStatusAdvancedMode = nullptr;
    TSetExpertMode SetExpertMode = nullptr;
    TSetUserCode SetUserCode = nullptr;
    TGetVin GetVin = nullptr;
    TEcuAddressesDetected EcuAddressesDetected = nullptr;
    TEcuAddressesDetectedAndErrors EcuAddressesDetectedAndErrors = nullptr;
    TExecuteSystemDisplay executeSystemDisplay = nullptr;
};
using TDataComSistemaIndividualPtr = std::shared_ptr<TDataComSistemaIndividual>;

} // namespace korvex
