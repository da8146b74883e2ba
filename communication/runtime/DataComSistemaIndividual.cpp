/*
 * Turns calls on a C++ object into calls through function pointers looked up in the dynamically
 * loaded diagnosis runtime. An object is built with a library path and a copy of the channel
 * routines; nothing is loaded until cInitializeConnectionAndTypeOfVCI(), which loads the library,
 * fills the pointers and then starts the runtime. Before that the other wrappers hold null
 * pointers, and llamar() answers -1 in their place. The installed channel routines and the map of
 * loaded libraries are shared by the whole process, each under its own mutex. The pointers belong
 * to the object and are not locked.
 */
#include "communication/runtime/DataComSistemaIndividual.h"

#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/EKorvex.h"

#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>

#include <algorithm>
#include <map>
#include <mutex>

namespace korvex {

namespace {

std::mutex mRutinas;
// Guarded by mRutinas. It starts with null members, and a null abrir is what rutinasCanalRuntime()
// takes to mean that nothing is installed.
TRutinasCanalRuntime rutinasInstaladas;

// Routines of a control without a channel: the runtime can reach no VCI.
int32_t abrirNada(uint8_t, const char*, const char*, uint8_t, int32_t*)
{
    return -1;
}
int32_t cerrarNada()
{
    return -1;
}
int32_t escribirNada(const uint8_t*, int32_t)
{
    return -1;
}
int32_t leerNada(uint8_t*, int32_t*, int32_t)
{
    return -1;
}
int32_t comandoNada(const uint8_t*, int32_t)
{
    return -1;
}
// Reports 0 where the other refusing routines that return a value report -1: without a channel
// there is nothing buffered to drop.
int32_t borrarNada()
{
    return 0;
}
// Accepts the callback and forgets it, so no response ever reaches the runtime this way.
void receptorNada(TCallbackReadRuntime) {}

std::mutex mBibliotecas;
// Absolute path -> handle. Libraries are never unloaded.
std::map<QString, void*>& bibliotecas()
{
    // Allocated once and never deleted, so the map is not destroyed at exit and code running
    // during static destruction can still use it. Hold mBibliotecas for as long as the returned
    // reference is in use.
    static auto* m = new std::map<QString, void*>();
    return *m;
}

// Calls an entry point when bound; an unbound one (no initialisation yet) gives -1.
template <typename F, typename... A> int32_t llamar(F f, A... a)
{
    // A caller cannot tell this -1 from one returned by the entry point itself. The wrappers
    // declared void discard the value, so there an unbound call passes without a sign.
    return f ? f(a...) : -1;
}

} // namespace

// Replaces the whole table under the lock. Objects already built keep the copy taken in their
// constructor, so a channel has to install its routines before the binding that will use them is
// created.
void establecerRutinasCanalRuntime(const TRutinasCanalRuntime& rutinas)
{
    std::lock_guard<std::mutex> l(mRutinas);
    rutinasInstaladas = rutinas;
}

TRutinasCanalRuntime rutinasCanalRuntime()
{
    std::lock_guard<std::mutex> l(mRutinas);
    TRutinasCanalRuntime r = rutinasInstaladas;
    // Only abrir is tested. When it is null the whole table is swapped for the refusing routines,
    // even if other members were set; when it is set the table goes out as it stands, null members
    // included. An installer therefore has to fill all seven.
    if (!r.abrir)
        r = {&abrirNada, &cerrarNada, &escribirNada, &leerNada, &comandoNada, &borrarNada, &receptorNada};
    return r;
}

QString rutaBibliotecaRuntime()
{
    TConfiguracion* hub = TConfiguracion::instancia();
    // An empty path is no error at this point. cargarBibliotecaRuntime() rejects it later, so a
    // missing settings hub or folder shows up at initialisation and not when the object is built.
    if (!hub || hub->getCarpetaRuntime().isEmpty())
        return {};
    // The two texts are joined with no separator between them, so the folder value must end in
    // one: "/opt/rt/" works, "/opt/rt" would give "/opt/rtlibXELN_X0S_SGL.so".
    return hub->getCarpetaRuntime() + QLatin1String(TDataComSistemaIndividual::kNombreBiblioteca);
}

void* cargarBibliotecaRuntime(const QString& rutaAbsoluta)
{
    if (rutaAbsoluta.isEmpty() || !QDir::isAbsolutePath(rutaAbsoluta))
        throw EKorvex(QStringLiteral("The diagnosis runtime must be loaded by an absolute path, not \"%1\"")
                          .arg(rutaAbsoluta));
    // Normalises the text so that different spellings share one map key: "/opt/a/../rt/x.so"
    // becomes "/opt/rt/x.so". Symbolic links are not resolved, so a link and its target are
    // separate keys.
    const QString ruta = QDir::cleanPath(rutaAbsoluta);
    // Held from the lookup to the insertion. If two threads ask for the same new path, the second
    // waits and then finds the handle the first one stored.
    std::lock_guard<std::mutex> l(mBibliotecas);
    auto& cargadas = bibliotecas();
    // This comes before the file check, so a library already loaded is still returned after its
    // file has been moved or deleted.
    if (const auto it = cargadas.find(ruta); it != cargadas.end())
        return it->second;
    // Checked apart from dlopen() so that a missing file gets its own message; a directory at that
    // path is refused here too.
    if (!QFileInfo(ruta).isFile())
        throw EKorvex(QStringLiteral("The diagnosis runtime %1 does not exist").arg(ruta));
    // Discards any message left by an earlier dl call, so that the text read below belongs to this
    // dlopen().
    dlerror();
    // RTLD_NOW resolves the library's undefined functions at load time, so a missing dependency
    // fails here and not in the middle of a later call. RTLD_LOCAL keeps its symbols out of the
    // lookup of libraries loaded afterwards.
    void* h = dlopen(QFile::encodeName(ruta).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        // Has to be read before another dl call, which may replace the text. dlerror() can return
        // null, hence the fallback wording.
        const char* e = dlerror();
        throw EKorvex(QStringLiteral("Cannot load the diagnosis runtime %1: %2")
                          .arg(ruta, QString::fromLocal8Bit(e ? e : "unknown error")));
    }
    // Only successful loads are recorded, so after an exception the same path is tried from
    // scratch next time.
    cargadas.emplace(ruta, h);
    return h;
}

// Neither loads nor checks the path. The routines are copied, so this object keeps them whatever
// is installed later.
TDataComSistemaIndividual::TDataComSistemaIndividual(QString rutaBiblioteca, TRutinasCanalRuntime rutinas)
    : ruta_(std::move(rutaBiblioteca)), rutinas_(rutinas)
{
}

void TDataComSistemaIndividual::cargarYEnlazar()
{
    // A path loaded before costs only a map lookup, but the entry points are looked up again on
    // every call.
    void* h = cargarBibliotecaRuntime(ruta_);
    // Binds one field and throws at the first name not found. Fields bound before the failure keep
    // their addresses.
    auto enlazar = [&](auto& campo, const char* nombre) {
        dlerror();
        void* p = dlsym(h, nombre);
        if (!p)
            throw EKorvex(QStringLiteral("The diagnosis runtime %1 has no entry point \"%2\"")
                              .arg(ruta_, QLatin1String(nombre)));
        // The cast takes its type from the field, and dlsym() knows nothing of signatures. The
        // compiler cannot notice a name paired with the wrong field, so the name and the field's
        // declared type must be kept in step by hand.
        campo = reinterpret_cast<std::remove_reference_t<decltype(campo)>>(p);
    };
    // The table's order, "getVIN" right after "getValorVarianteFirmware".
    enlazar(InitializeAndType, "initializeConnectionAndTypeOfVCI");
    enlazar(ConnectInterface, "connectInterface");
    enlazar(DisconnectInterface, "disconnectInterface");
    enlazar(ConnectSystem, "connectSystem");
    enlazar(ConnectSystemLink, "connectSystemLink");
    enlazar(SystemConnection, "setSystemConnection");
    enlazar(DisconnectSystem, "disconnectSystem");
    enlazar(Measures, "setMeasuresToActuation");
    enlazar(Data, "getData");
    enlazar(MultipleData, "getMultipleData");
    enlazar(MultipleCacheData, "getMultipleCachedData");
    enlazar(DoAction, "doAction");
    enlazar(DoActionFingerPrint, "doActionWithFP");
    enlazar(SendEvent, "sendEvent");
    enlazar(Mux, "setMUX");
    enlazar(CodVarCont, "setCodigoVarianteContenido");
    enlazar(CodVarFW, "setCodigoVarianteFirmware");
    enlazar(CodVarEdicion, "setCodigoVarianteEdicion");
    enlazar(ValorFW, "getValorVarianteFirmware");
    enlazar(GetVin, "getVIN");
    enlazar(DirecContenido, "setCadenaDeDireccionesContenido");
    enlazar(DirecFW, "setCadenaDeDireccionesFirmware");
    enlazar(DirecEdicion, "setCadenaDeDireccionesEdicion");
    enlazar(OpenPath, "setOpenPath");
    enlazar(SavePath, "setSavePath");
    enlazar(Colecciones, "setCollectionToActuation");
    enlazar(Tablas, "setTableToActuation");
    enlazar(Snapshot, "commandSnapshot");
    enlazar(WaitIdentification, "waitIdentification");
    enlazar(StartVehicleSystemScan, "startVSS");
    enlazar(StopVehicleSystemScan, "stopVSS");
    enlazar(StartSystemIdentification, "startSystemIdentification");
    enlazar(StopSystemIdentification, "stopSystemIdentification");
    enlazar(GenericPath, "setGenericPathParameterFiles");
    enlazar(VariantInfo, "setVariantInformation");
    enlazar(DataConsoleDisplay, "setDataConsoleDisplay");
    enlazar(StopStateMachine, "stopSM");
    enlazar(SetStatusSystemOverview, "setStatusSystemOverview");
    enlazar(initializeResponseFunction, "initializeResponseFunction");
    enlazar(Language, "setLanguage");
    enlazar(SetStatusAdvancedMode, "setStatusAdvancedMode");
    enlazar(SetExpertMode, "setExpertMode");
    enlazar(SetUserCode, "setUserCode");
    enlazar(EcuAddressesDetected, "getECUAddressesDetected");
    enlazar(EcuAddressesDetectedAndErrors, "getECUAddressesDetectedAndErrors");
    enlazar(executeSystemDisplay, "executeSystemDisplay");
    // Set last, so enlazada() first turns true only once every lookup has succeeded. A first
    // attempt that throws leaves it null.
    handle_ = h;
}

int32_t TDataComSistemaIndividual::cInitializeConnectionAndTypeOfVCI(
    TBloqueCom* com, TBloqueInterfaceData* interfaceData, TBloqueDataProvider* dataProvider,
    TBloqueDataCom* dataCom, TBloqueAvailableActions* availableActions,
    TBloqueVSSDataProvider* vssDataProvider, int32_t typeVCI, const char* params)
{
    // Must precede the call below, which uses its pointer without the null test of llamar(). If
    // binding throws, the runtime is not called at all.
    cargarYEnlazar();
    // Six routines go in here. The seventh, setCallbackReadData, is handed over separately by
    // cInitializeResponseFunction().
    return InitializeAndType(com, interfaceData, dataProvider, dataCom, availableActions, vssDataProvider,
                             rutinas_.abrir, rutinas_.cerrar, rutinas_.escribir, rutinas_.leer,
                             rutinas_.comandoDirecto, rutinas_.borrarBuffer, typeVCI, params);
}

// Text and length travel side by side here and in the wrappers below, and neither is checked, so
// the length must fit what the pointer addresses.
int32_t TDataComSistemaIndividual::cConnectVCI(const char* entrada, int32_t size)
{
    return llamar(ConnectInterface, entrada, size);
}
int32_t TDataComSistemaIndividual::cDisconnectVCI()
{
    return llamar(DisconnectInterface);
}
int32_t TDataComSistemaIndividual::cConnectECU(const char* sistema)
{
    return llamar(ConnectSystem, sistema);
}
int32_t TDataComSistemaIndividual::cConexionSistemaLink()
{
    return llamar(ConnectSystemLink);
}
int32_t TDataComSistemaIndividual::cSetSystemConnection(const char* sistema, int32_t longitud)
{
    return llamar(SystemConnection, sistema, longitud);
}
int32_t TDataComSistemaIndividual::cDisconnectECU(int32_t pulsoBajo)
{
    return llamar(DisconnectSystem, pulsoBajo);
}
// The result is dropped, so a call made before initialisation has no effect and gives the caller
// no hint of it.
void TDataComSistemaIndividual::cSetMeasuresToActuation(int32_t actuationId, int32_t measureSize,
                                                        const int32_t* measures)
{
    llamar(Measures, actuationId, measureSize, measures);
}
int32_t TDataComSistemaIndividual::cGetData(int32_t data)
{
    return llamar(Data, data);
}
int32_t TDataComSistemaIndividual::cGetMultipleData(int32_t dataSize, const int32_t* data)
{
    return llamar(MultipleData, dataSize, data);
}
int32_t TDataComSistemaIndividual::cGetMultipleCacheData(int32_t dataSize, const int32_t* data)
{
    return llamar(MultipleCacheData, dataSize, data);
}
int32_t TDataComSistemaIndividual::cDoAction(int32_t action)
{
    return llamar(DoAction, action);
}
int32_t TDataComSistemaIndividual::cDoActionFingerPrint(int32_t action, int32_t typeFingerPrint,
                                                        const uint8_t* fingerPrint, int32_t sizeFingerPrint)
{
    return llamar(DoActionFingerPrint, action, typeFingerPrint, fingerPrint, sizeFingerPrint);
}
int32_t TDataComSistemaIndividual::cSendEvent(int32_t event, int32_t paramSize, const char* param)
{
    return llamar(SendEvent, event, paramSize, param);
}
int32_t TDataComSistemaIndividual::cSetMUX(const char* muxString, int32_t size)
{
    return llamar(Mux, muxString, size);
}
int32_t TDataComSistemaIndividual::cSetCodigoVarianteContenido(const char* code, int32_t longitud)
{
    return llamar(CodVarCont, code, longitud);
}
int32_t TDataComSistemaIndividual::cSetCodigoVarianteFirmware(const char* code, int32_t longitud)
{
    return llamar(CodVarFW, code, longitud);
}
int32_t TDataComSistemaIndividual::cSetCodigoVarianteEdicion(const char* code, int32_t longitud)
{
    return llamar(CodVarEdicion, code, longitud);
}

QByteArray TDataComSistemaIndividual::cGetValorVarianteFirmware()
{
    char buffer[KX_BUFFER_TEXTO] = {};
    // In and out parameter: it carries the buffer's capacity into the call and the reported length
    // out of it.
    int32_t longitud = KX_BUFFER_TEXTO;
    llamar(ValorFW, buffer, &longitud);
    // The reported length is not taken on trust: with the 100-byte buffer 17 stays 17, 120 becomes
    // 100 and -3 becomes 0, so the copy never reads outside the buffer.
    return QByteArray(buffer, std::clamp<int32_t>(longitud, 0, KX_BUFFER_TEXTO));
}

int32_t TDataComSistemaIndividual::cSetCadenaDireccionesContenido(const char* cadena, int32_t longitud)
{
    return llamar(DirecContenido, cadena, longitud);
}
int32_t TDataComSistemaIndividual::cSetCadenaDireccionesFirmware(const char* cadena, int32_t longitud)
{
    return llamar(DirecFW, cadena, longitud);
}
int32_t TDataComSistemaIndividual::cSetCadenaDireccionesEdicion(const char* cadena, int32_t longitud)
{
    return llamar(DirecEdicion, cadena, longitud);
}
int32_t TDataComSistemaIndividual::csetOpenPath(const char* openPathUser, int32_t size)
{
    return llamar(OpenPath, openPathUser, size);
}
int32_t TDataComSistemaIndividual::csetSavePath(const char* savePathUser, int32_t sizePathUser,
                                                const char* savePathBackup, int32_t sizePathBackup)
{
    return llamar(SavePath, savePathUser, sizePathUser, savePathBackup, sizePathBackup);
}
void TDataComSistemaIndividual::cSetCollectionToActuation(int32_t stepId, int32_t actuationId,
                                                          int32_t collectionSize, const int32_t* collections)
{
    llamar(Colecciones, stepId, actuationId, collectionSize, collections);
}
void TDataComSistemaIndividual::cSetTableToActuation(int32_t sizeRows, const char* rowCodes,
                                                     int32_t sizeColumns, const char* columnsCodes)
{
    llamar(Tablas, sizeRows, rowCodes, sizeColumns, columnsCodes);
}
void TDataComSistemaIndividual::cCommandSnapshot(int32_t command, const char* path, int32_t sizePath,
                                                 const char* header, int32_t sizeHeader)
{
    llamar(Snapshot, command, path, sizePath, header, sizeHeader);
}
int32_t TDataComSistemaIndividual::cWaitIdentification()
{
    return llamar(WaitIdentification);
}
int32_t TDataComSistemaIndividual::cStartVehicleSystemScan()
{
    return llamar(StartVehicleSystemScan);
}
int32_t TDataComSistemaIndividual::cStopVehicleSystemScan()
{
    return llamar(StopVehicleSystemScan);
}
int32_t TDataComSistemaIndividual::cStartSystemIdentification()
{
    return llamar(StartSystemIdentification);
}
int32_t TDataComSistemaIndividual::cStopSystemIdentification()
{
    return llamar(StopSystemIdentification);
}
int32_t TDataComSistemaIndividual::cSetGenericPathParameterFiles(const char* path, int32_t sizePath)
{
    return llamar(GenericPath, path, sizePath);
}
int32_t TDataComSistemaIndividual::cSetVariantInformation(TBloqueVariantInformation* variantInformation)
{
    return llamar(VariantInfo, variantInformation);
}
int32_t TDataComSistemaIndividual::csetDataConsoleDisplay(TBloqueDataConsoleDisplay* dataConsoleDisplay)
{
    return llamar(DataConsoleDisplay, dataConsoleDisplay);
}
int32_t TDataComSistemaIndividual::cStopStateMachine()
{
    return llamar(StopStateMachine);
}
int32_t TDataComSistemaIndividual::cSetStatusSystemOverview(int32_t statusSystemOverview)
{
    return llamar(SetStatusSystemOverview, statusSystemOverview);
}
void TDataComSistemaIndividual::cInitializeResponseFunction()
{
    // Needs an earlier initialisation, because the pointer is null until then and the setter would
    // not be delivered. The dropped result would not show it.
    llamar(initializeResponseFunction, rutinas_.setCallbackReadData);
}
void TDataComSistemaIndividual::cLanguage(int32_t idLanguage)
{
    llamar(Language, idLanguage);
}
int32_t TDataComSistemaIndividual::cSetStatusAdvancedMode(int32_t statusAdvancedMode)
{
    return llamar(SetStatusAdvancedMode, statusAdvancedMode);
}
int32_t TDataComSistemaIndividual::cSetExpertMode(const char* expertMode, int32_t size, int32_t version,
                                                  int32_t active)
{
    return llamar(SetExpertMode, expertMode, size, version, active);
}
int32_t TDataComSistemaIndividual::cSetUserCode(int32_t userCode)
{
    return llamar(SetUserCode, userCode);
}

QByteArray TDataComSistemaIndividual::cGetVin()
{
    char buffer[KX_BUFFER_TEXTO] = {};
    int32_t size = KX_BUFFER_TEXTO;
    // Unlike cGetValorVarianteFirmware(), the result decides. Any non-zero value, including the -1
    // for an unbound pointer, gives an empty array and leaves the buffer unread.
    if (llamar(GetVin, buffer, &size) != 0)
        return {};
    return QByteArray(buffer, std::clamp<int32_t>(size, 0, KX_BUFFER_TEXTO));
}

std::vector<int32_t> TDataComSistemaIndividual::cGetEcuAddressesDetected(int32_t& size)
{
    std::vector<int32_t> direcciones(KX_BUFFER_ENTEROS, 0);
    // The caller's value is overwritten with the capacity, so size is purely an output for the
    // caller.
    size = KX_BUFFER_ENTEROS;
    llamar(EcuAddressesDetected, direcciones.data(), &size);
    // Clamped before the resize because a negative count cast to size_t would become enormous.
    // With room for 500 addresses, 620 becomes 500 and -1 becomes 0.
    size = std::clamp<int32_t>(size, 0, KX_BUFFER_ENTEROS);
    direcciones.resize(static_cast<size_t>(size));
    return direcciones;
}

std::vector<int32_t>
TDataComSistemaIndividual::cGetEcuAddressesDetectedAndErrors(std::vector<int32_t>& errors, int32_t& size)
{
    std::vector<int32_t> direcciones(KX_BUFFER_ENTEROS, 0);
    // Whatever the caller had in errors is replaced. It needs the same capacity as direcciones,
    // since the runtime is given one size for both.
    errors.assign(KX_BUFFER_ENTEROS, 0);
    size = KX_BUFFER_ENTEROS;
    llamar(EcuAddressesDetectedAndErrors, direcciones.data(), errors.data(), &size);
    size = std::clamp<int32_t>(size, 0, KX_BUFFER_ENTEROS);
    direcciones.resize(static_cast<size_t>(size));
    // Both vectors are cut to the same size, so an index valid in one is valid in the other.
    errors.resize(static_cast<size_t>(size));
    return direcciones;
}

int32_t TDataComSistemaIndividual::cExecuteSystemDisplay(int32_t datasize, const int32_t* data,
                                                         int32_t action)
{
    return llamar(executeSystemDisplay, datasize, data, action);
}

} // namespace korvex
