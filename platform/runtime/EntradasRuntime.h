/* The 46 entry points of the diagnosis runtime as procedure types (C calling convention; texts are
 * single-byte, each length the bytes of the text or the integers of the array beside it; results 32-bit
 * signed). The control binds each by its name to a field of the matching type; the runtime library checks
 * its exports against the same types.
 *
 * "out" lengths are in-out on this side: on entry they hold the capacity of the buffer beside them (bytes,
 * or integers), on return what was written. The runtime never writes past that capacity, and the control
 * clamps what comes back to it as well. */
#ifndef KORVEX_ENTRADAS_RUNTIME_H
#define KORVEX_ENTRADAS_RUNTIME_H

#include "platform/runtime/BloquesRuntime.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef int32_t (*TInitializeAndType)(TBloqueCom* com, TBloqueInterfaceData* interfaceData,
                                      TBloqueDataProvider* dataProvider, TBloqueDataCom* dataCom,
                                      TBloqueAvailableActions* availableActions,
                                      TBloqueVSSDataProvider* vssDataProvider, TOpenCallBack openCallBack,
                                      TCloseCallBack closeCallBack, TWriteCallBack writeCallBack,
                                      TReadCallBack readCallBack, TDirectCommandCallBack directCommand,
                                      TClearBufferCallBack clearBuffer, int32_t typeVCI, const char* params);
typedef int32_t (*TConnectInterface)(const char* entrada, int32_t size);
typedef int32_t (*TDisconnectInterface)(void);
typedef int32_t (*TConnectSystem)(const char* sistema);
typedef int32_t (*TConnectSystemLink)(void);
typedef int32_t (*TSystemConnection)(const char* sistema, int32_t longitud);
typedef int32_t (*TDisconnectSystem)(int32_t pulsoBajo);
typedef int32_t (*TMeasures)(int32_t actuationId, int32_t measureSize, const int32_t* measures);
typedef int32_t (*TData)(int32_t data);
typedef int32_t (*TMultipleData)(int32_t dataSize, const int32_t* data);
typedef int32_t (*TMultipleCacheData)(int32_t dataSize, const int32_t* data);
typedef int32_t (*TDoAction)(int32_t action);
typedef int32_t (*TDoActionFingerPrint)(int32_t action, int32_t typeFingerPrint, const uint8_t* fingerPrint,
                                        int32_t sizeFingerPrint);
typedef int32_t (*TSendEvent)(int32_t event, int32_t paramSize, const char* param);
typedef int32_t (*TMux)(const char* muxString, int32_t size);
typedef int32_t (*TCodVarCont)(const char* code, int32_t longitud);
typedef int32_t (*TCodVarFW)(const char* code, int32_t longitud);
typedef int32_t (*TCodVarEdicion)(const char* code, int32_t longitud);
typedef int32_t (*TValorFW)(char* code, int32_t* longitud);
typedef int32_t (*TDirecContenido)(const char* cadena, int32_t longitud);
typedef int32_t (*TDirecFW)(const char* cadena, int32_t longitud);
typedef int32_t (*TDirecEdicion)(const char* cadena, int32_t longitud);
typedef int32_t (*TOpenPath)(const char* openPathUser, int32_t size);
typedef int32_t (*TSavePath)(const char* savePathUser, int32_t sizePathUser, const char* savePathBackup,
                             int32_t sizePathBackup);
typedef int32_t (*TColecciones)(int32_t stepId, int32_t actuationId, int32_t collectionSize,
                                const int32_t* collections);
typedef int32_t (*TTablas)(int32_t sizeRows, const char* rowCodes, int32_t sizeColumns,
                           const char* columnsCodes);
typedef int32_t (*TSnapshot)(int32_t command, const char* path, int32_t sizePath, const char* header,
                             int32_t sizeHeader);
typedef int32_t (*TWaitIdentification)(void);
typedef int32_t (*TStartVSS)(void);
typedef int32_t (*TStopVSS)(void);
typedef int32_t (*TStartSystemIdentification)(void);
typedef int32_t (*TStopSystemIdentification)(void);
typedef int32_t (*TGenericPath)(const char* path, int32_t sizePath);
typedef int32_t (*TVariantInformation)(TBloqueVariantInformation* variantInformation);
typedef int32_t (*TDataConsoleDisplay)(TBloqueDataConsoleDisplay* dataConsoleDisplay);
typedef int32_t (*TStopStateMachine)(void);
typedef int32_t (*TSetStatusSystemOverview)(int32_t statusSystemOverview);
typedef int32_t (*TInitializeResponseFunction)(TSetCallbackReadData setCallbackReadData);
typedef int32_t (*TLanguage)(int32_t language);
typedef int32_t (*TSetStatusAdvancedMode)(int32_t statusAdvancedMode);
typedef int32_t (*TSetExpertMode)(const char* expertMode, int32_t size, int32_t version, int32_t active);
typedef int32_t (*TSetUserCode)(int32_t userCode);
typedef int32_t (*TGetVin)(char* code, int32_t* size);
typedef int32_t (*TEcuAddressesDetected)(int32_t* code, int32_t* size);
typedef int32_t (*TEcuAddressesDetectedAndErrors)(int32_t* code, int32_t* errors, int32_t* size);
typedef int32_t (*TExecuteSystemDisplay)(int32_t datasize, const int32_t* data, int32_t action);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* KORVEX_ENTRADAS_RUNTIME_H */
