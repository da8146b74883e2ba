/*
 * Offers the rest of the program one object for talking to the diagnosis runtime. The constructor
 * initialises the underlying TSistemaIndividual, and the other methods rely on that having
 * happened. Commands go to the binding, directly or through TSistemaIndividual, and return its
 * result code. State is read from memory blocks instead: single numbers as atomics, texts through
 * helpers of TSistemaIndividual. Fields are read one by one with no lock across calls, so two
 * getters called in a row may reflect different moments.
 */
#include "communication/runtime/GestionComunicacionXELNIndividual.h"

#include <algorithm>

namespace korvex {

namespace {
// An acquire load that sees a value written by a release store also sees everything the writer
// stored before it. Getters here load with the first constant and direct stores use the second; a
// relaxed order would lose that guarantee for data published alongside a flag or count.
constexpr auto kAdquirir = std::memory_order_acquire;
constexpr auto kLiberar = std::memory_order_release;
} // namespace

// The path and routines must be in their members before the body runs, because inicializarXELN()
// reads them from there and not from the parameters. If initialisation throws, the constructor is
// left and no object exists.
TGestionComunicacionXELNIndividual::TGestionComunicacionXELNIndividual(int32_t canal, const QByteArray& mac,
                                                                       int32_t proyectoSetup,
                                                                       const QString& rutaBiblioteca,
                                                                       const TRutinasCanalRuntime& rutinas)
    : s_(TSistemaIndividual::instancia()), ruta_(rutaBiblioteca), rutinas_(rutinas)
{
    inicializarXELN(canal, mac, proyectoSetup);
}

void TGestionComunicacionXELNIndividual::inicializarXELN(int32_t canal, const QByteArray& mac,
                                                         int32_t proyectoSetup)
{
    // Only the low eight bits of the channel survive: 3 stays 3, 258 becomes 2 and -1 becomes 255.
    // Callers that need a wider range get no warning.
    s_.inicializar(static_cast<uint8_t>(canal & 0xFF), mac, proyectoSetup, ruta_, rutinas_);
}

int32_t TGestionComunicacionXELNIndividual::conexionVCI(const char* entrada, int32_t size)
{
    return s_.conexionVCI(entrada, size);
}
bool TGestionComunicacionXELNIndividual::getStatusConnection() const
{
    // Exactly 2 counts as connected. Any other value gives false, so false does not tell which
    // other state the interface is in.
    return s_.interfaceData()->estadoConexion.load(kAdquirir) == 2;
}
int32_t TGestionComunicacionXELNIndividual::getResponseConnect() const
{
    return s_.interfaceData()->resultado.load(kAdquirir);
}
int32_t TGestionComunicacionXELNIndividual::getCheckExpert() const
{
    return s_.interfaceData()->experto.load(kAdquirir);
}
QString TGestionComunicacionXELNIndividual::getVCI_PN() const
{
    // The field is read with its size as the limit, then cut to six characters: "ABC12345" gives
    // "ABC123" and a shorter text stays whole. Cutting bytes before the conversion is harmless
    // because Latin-1 has one byte per character.
    return QString::fromLatin1(
        TSistemaIndividual::leerTexto(s_.interfaceData()->pn, KX_VCI_TEXTO_LARGO).left(6));
}
QString TGestionComunicacionXELNIndividual::getVCI_SN() const
{
    return QString::fromLatin1(
        TSistemaIndividual::leerTexto(s_.interfaceData()->sn, KX_VCI_TEXTO_LARGO).left(6));
}
QString TGestionComunicacionXELNIndividual::getVCI_SN2() const
{
    // Same cut to six characters as getVCI_PN() and getVCI_SN(), taken from a field of its own.
    return QString::fromLatin1(
        TSistemaIndividual::leerTexto(s_.interfaceData()->sn2, KX_VCI_TEXTO_LARGO).left(6));
}
QString TGestionComunicacionXELNIndividual::getVCI_FW() const
{
    // Cut to thirty characters, not six as in the part and serial getters above.
    return QString::fromLatin1(
        TSistemaIndividual::leerTexto(s_.interfaceData()->fw, KX_VCI_TEXTO_LARGO).left(30));
}
QString TGestionComunicacionXELNIndividual::getVCI_FWARM() const
{
    // This field is read with the short limit, while the four texts above use the long one. The
    // constant has to follow the field's declared size if either changes.
    return QString::fromLatin1(
        TSistemaIndividual::leerTexto(s_.interfaceData()->fwArm, KX_VCI_TEXTO_CORTO).left(30));
}
int32_t TGestionComunicacionXELNIndividual::desconexionVCI()
{
    // Goes straight to the binding, whereas conexionVCI() passes through TSistemaIndividual.
    // Before the entry points are bound the answer is -1.
    return s_.binding()->cDisconnectVCI();
}
int32_t TGestionComunicacionXELNIndividual::setMux(const QByteArray& muxString)
{
    // The length excludes the terminating zero. The pointer belongs to muxString, so it is good
    // only while the caller's array lives unchanged.
    return s_.binding()->cSetMUX(muxString.constData(), static_cast<int32_t>(muxString.size()));
}
int32_t TGestionComunicacionXELNIndividual::conexionSistema(const QByteArray& sistema)
{
    return s_.conexionSistema(sistema);
}
int32_t TGestionComunicacionXELNIndividual::conexionSistemaLink()
{
    // Takes no system name and bypasses TSistemaIndividual, unlike conexionSistema() above.
    return s_.binding()->cConexionSistemaLink();
}
int32_t TGestionComunicacionXELNIndividual::setSystemConnection(const char* sistema, int32_t longitud)
{
    return s_.setSystemConnection(sistema, longitud);
}
int32_t TGestionComunicacionXELNIndividual::desconexionSistema(bool pulsoBajo)
{
    return s_.desconexionSistema(pulsoBajo);
}
int32_t TGestionComunicacionXELNIndividual::waitIdentification()
{
    return s_.binding()->cWaitIdentification();
}
int32_t TGestionComunicacionXELNIndividual::setStatusSystemOverview(int32_t status)
{
    return s_.binding()->cSetStatusSystemOverview(status);
}
int32_t TGestionComunicacionXELNIndividual::setStatusAdvancedMode(int32_t status)
{
    return s_.binding()->cSetStatusAdvancedMode(status);
}
int32_t TGestionComunicacionXELNIndividual::setExpertMode(const char* expertMode, int32_t size,
                                                          int32_t version, int32_t active)
{
    return s_.binding()->cSetExpertMode(expertMode, size, version, active);
}
int32_t TGestionComunicacionXELNIndividual::setUserCode(int32_t userCode)
{
    return s_.binding()->cSetUserCode(userCode);
}
void TGestionComunicacionXELNIndividual::setLanguage(int32_t language)
{
    s_.binding()->cLanguage(language);
}
int32_t TGestionComunicacionXELNIndividual::setGenericPathParameterFiles(const char* path, int32_t sizePath)
{
    return s_.binding()->cSetGenericPathParameterFiles(path, sizePath);
}
int32_t TGestionComunicacionXELNIndividual::setOpenPath(const char* rutaUsuario, int32_t longitud)
{
    return s_.binding()->csetOpenPath(rutaUsuario, longitud);
}
int32_t TGestionComunicacionXELNIndividual::setSavePath(const char* rutaUsuario, int32_t longitudUsuario,
                                                        const char* rutaBackUp, int32_t longitudBackUp)
{
    return s_.binding()->csetSavePath(rutaUsuario, longitudUsuario, rutaBackUp, longitudBackUp);
}
QString TGestionComunicacionXELNIndividual::getVinAutomatico()
{
    // Empty when the runtime answers with anything but 0, because cGetVin() then returns no bytes.
    return QString::fromLatin1(s_.binding()->cGetVin());
}
std::vector<int32_t> TGestionComunicacionXELNIndividual::getEcuAddressesDetected(int32_t& size)
{
    // size is only an output: the binding replaces the value passed in with its own capacity
    // before it calls the runtime, then with the clamped count.
    return s_.binding()->cGetEcuAddressesDetected(size);
}
std::vector<int32_t>
TGestionComunicacionXELNIndividual::getEcuAddressesDetectedAndErrors(std::vector<int32_t>& errors,
                                                                     int32_t& size)
{
    // errors is overwritten and comes back with the same length as the returned addresses.
    return s_.binding()->cGetEcuAddressesDetectedAndErrors(errors, size);
}

int32_t TGestionComunicacionXELNIndividual::getNumeroMedidasVCI() const
{
    // The stored count is passed to contar() along with the array's capacity. Use this result, not
    // the raw field, as the bound when walking getMedidasVCI().
    return TSistemaIndividual::contar(s_.availableActions()->numMedidas, KX_AA_MEDIDAS);
}
const int32_t* TGestionComunicacionXELNIndividual::getMedidasVCI() const
{
    // Returns a pointer into the block, not a copy. It carries no length, must not be freed by the
    // caller, and its contents can change when the block is next written.
    return s_.availableActions()->medidas;
}
int32_t TGestionComunicacionXELNIndividual::getNumeroAccionesVCI() const
{
    return TSistemaIndividual::contar(s_.availableActions()->numAcciones, KX_AA_ACCIONES);
}
const int32_t* TGestionComunicacionXELNIndividual::getAccionesVCI() const
{
    // Like getMedidasVCI(), a view into the block; its length comes from getNumeroAccionesVCI().
    return s_.availableActions()->acciones;
}
int32_t TGestionComunicacionXELNIndividual::getDeteccionMedidas() const
{
    return s_.availableActions()->deteccionMedidas.load(kAdquirir);
}

TStringArray TGestionComunicacionXELNIndividual::getMultipleValues(int32_t size, const int32_t* idsMedidas)
{
    // Goes through TSistemaIndividual because the result is text, while the binding's
    // cGetMultipleData() returns only a number.
    return s_.getMultipleValues(size, idsMedidas);
}
TStringArray TGestionComunicacionXELNIndividual::getMultipleCacheValues(int32_t size,
                                                                        const int32_t* idsMedidas)
{
    return s_.getMultipleCacheValues(size, idsMedidas);
}
TStringArray TGestionComunicacionXELNIndividual::executeSystemDisplay(int32_t datasize, const int32_t* data,
                                                                      int32_t action)
{
    return s_.executeSystemDisplay(datasize, data, action);
}
QString TGestionComunicacionXELNIndividual::getValue(int32_t id)
{
    return s_.getValue(id);
}
QString TGestionComunicacionXELNIndividual::getString(int32_t indice) const
{
    // The index is passed on as given, here and in the text getters and setters that follow; no
    // range check is made at this level.
    return s_.getString(indice);
}
QString TGestionComunicacionXELNIndividual::getStringCollection(int32_t indice) const
{
    return s_.getStringCollection(indice);
}
QString TGestionComunicacionXELNIndividual::getStringTable(int32_t indice) const
{
    return s_.getStringTable(indice);
}
QString TGestionComunicacionXELNIndividual::getStringRequest(int32_t indice) const
{
    return s_.getStringRequest(indice);
}
void TGestionComunicacionXELNIndividual::setStringRequest(int32_t indice, const QString& valor)
{
    s_.setStringRequest(indice, valor);
}
QString TGestionComunicacionXELNIndividual::getStringResponse(int32_t indice) const
{
    return s_.getStringResponse(indice);
}
void TGestionComunicacionXELNIndividual::setStringResponse(int32_t indice, const QString& valor)
{
    s_.setStringResponse(indice, valor);
}

int32_t TGestionComunicacionXELNIndividual::getPaso() const
{
    return s_.com()->paso.load(kAdquirir);
}
int32_t TGestionComunicacionXELNIndividual::stepStatus() const
{
    return s_.com()->estadoPaso.load(kAdquirir);
}
void TGestionComunicacionXELNIndividual::setStepStatus(int32_t status)
{
    // An unconditional store: a status written by someone else between the caller's stepStatus()
    // and this call is overwritten without notice.
    s_.com()->estadoPaso.store(status, kLiberar);
}
bool TGestionComunicacionXELNIndividual::hasError() const
{
    // Loads the field separately from getLastError(), so the two may disagree if it changes in
    // between. Code that needs both the test and the number should call getLastError() once and
    // compare it with 0.
    return s_.com()->error.load(kAdquirir) != 0;
}
int32_t TGestionComunicacionXELNIndividual::getLastError() const
{
    return s_.com()->error.load(kAdquirir);
}
int32_t TGestionComunicacionXELNIndividual::getLastSubError() const
{
    // A separate atomic from the main error, so reading both does not give a snapshot of one
    // failure.
    return s_.com()->subError.load(kAdquirir);
}
void TGestionComunicacionXELNIndividual::clearError()
{
    // Resets the main error only. getLastSubError() keeps its old value, so a sub-error means
    // nothing unless hasError() is true.
    s_.com()->error.store(0, kLiberar);
}
QString TGestionComunicacionXELNIndividual::getVariable(int32_t indice) const
{
    return s_.getVariable(indice);
}
int32_t TGestionComunicacionXELNIndividual::hasMeasureStep() const
{
    return s_.com()->tieneMedidasPaso.load(kAdquirir);
}
int32_t TGestionComunicacionXELNIndividual::getNumeroMeasuresStep() const
{
    // Bounds the array returned by getMeasuresStep(), with the capacity passed to contar() as the
    // limit.
    return TSistemaIndividual::contar(s_.com()->numMedidasPaso, KX_COM_MEDIDAS_PASO);
}
const int32_t* TGestionComunicacionXELNIndividual::getMeasuresStep() const
{
    // Points into the block itself. A caller that keeps the ids beyond the current step should
    // copy them, since a later write replaces them in place.
    return s_.com()->medidasPaso;
}
int32_t TGestionComunicacionXELNIndividual::getStateMachineActive() const
{
    return s_.com()->maquinaActiva.load(kAdquirir);
}
QString TGestionComunicacionXELNIndividual::getVariableSelectionStepItems(int32_t indice) const
{
    return s_.getVariableSelectionStepItems(indice);
}
int32_t TGestionComunicacionXELNIndividual::getVariableSelectionStepSize() const
{
    // Upper bound for the index given to getVariableSelectionStepItems(): with a result of 3 the
    // entries are 0, 1 and 2.
    return TSistemaIndividual::contar(s_.com()->numSeleccion, KX_COM_CODIGOS_SLOTS);
}
int32_t TGestionComunicacionXELNIndividual::getVariableSelectionStepCollectionCode() const
{
    return s_.com()->coleccionSeleccion.load(kAdquirir);
}
QString TGestionComunicacionXELNIndividual::getDynamicTableStepRowCodes(int32_t indice) const
{
    return s_.getDynamicTableStepRowCodes(indice);
}
int32_t TGestionComunicacionXELNIndividual::getdynamicTableStepRowCodesSize() const
{
    // Rows and columns have separate counts but share the same slot limit; this one goes with
    // getDynamicTableStepRowCodes().
    return TSistemaIndividual::contar(s_.com()->numFilas, KX_COM_CODIGOS_SLOTS);
}
int32_t TGestionComunicacionXELNIndividual::getdynamicTableStepRowCollectionCode() const
{
    return s_.com()->coleccionFilas.load(kAdquirir);
}
QString TGestionComunicacionXELNIndividual::getDynamicTableStepColumnCodes(int32_t indice) const
{
    return s_.getDynamicTableStepColumnCodes(indice);
}
int32_t TGestionComunicacionXELNIndividual::getdynamicTableStepColumnCodesSize() const
{
    // Belongs to getDynamicTableStepColumnCodes(). It is loaded apart from the row count, so a
    // table rewritten between the two calls can yield a mixed pair.
    return TSistemaIndividual::contar(s_.com()->numColumnas, KX_COM_CODIGOS_SLOTS);
}
int32_t TGestionComunicacionXELNIndividual::getdynamicTableStepColumnCollectionCode() const
{
    return s_.com()->coleccionColumnas.load(kAdquirir);
}
int32_t TGestionComunicacionXELNIndividual::getflagSystemDisplay() const
{
    return s_.com()->flagSystemDisplay.load(kAdquirir);
}
void TGestionComunicacionXELNIndividual::setflagSystemDisplay(int32_t estado)
{
    // Writes the same field that getflagSystemDisplay() reads, so whoever sets it also replaces
    // any value not yet read.
    s_.com()->flagSystemDisplay.store(estado, kLiberar);
}
int32_t TGestionComunicacionXELNIndividual::sendEvento(int32_t e, int32_t paramSize, const char* param)
{
    // The size comes before the pointer here, the reverse of setOpenPath() and the variant
    // setters. Keep the order when copying a call.
    return s_.binding()->cSendEvent(e, paramSize, param);
}
int32_t TGestionComunicacionXELNIndividual::doAccion(int32_t id)
{
    return s_.binding()->cDoAction(id);
}
int32_t TGestionComunicacionXELNIndividual::doAccionFingerPrint(int32_t action, int32_t typeFingerPrint,
                                                                const uint8_t* fingerPrint,
                                                                int32_t sizeFingerPrint)
{
    return s_.binding()->cDoActionFingerPrint(action, typeFingerPrint, fingerPrint, sizeFingerPrint);
}
void TGestionComunicacionXELNIndividual::setMeasuresToAction(int32_t actuationId, int32_t measureSize,
                                                             const int32_t* measure)
{
    // Nothing is returned, so a runtime that is not yet bound or that refuses the list goes
    // unnoticed here.
    s_.binding()->cSetMeasuresToActuation(actuationId, measureSize, measure);
}
void TGestionComunicacionXELNIndividual::setCollectionToAction(int32_t stepId, int32_t actuationId,
                                                               int32_t collectionSize,
                                                               const int32_t* collections)
{
    s_.binding()->cSetCollectionToActuation(stepId, actuationId, collectionSize, collections);
}
void TGestionComunicacionXELNIndividual::setTableToActuation(int32_t sizeRows, const char* rowCodes,
                                                             int32_t sizeColumns, const char* columnsCodes)
{
    // Each size stands before its own text, rows first and then columns. Swapping the two pairs
    // would still compile, as their types are the same.
    s_.binding()->cSetTableToActuation(sizeRows, rowCodes, sizeColumns, columnsCodes);
}
void TGestionComunicacionXELNIndividual::commandSnapshot(int32_t command, const char* path, int32_t sizePath,
                                                         const char* header, int32_t sizeHeader)
{
    s_.binding()->cCommandSnapshot(command, path, sizePath, header, sizeHeader);
}
int32_t TGestionComunicacionXELNIndividual::stopStateMachine()
{
    return s_.binding()->cStopStateMachine();
}

int32_t TGestionComunicacionXELNIndividual::setCodigoVarianteContenido(const char* codigo, int32_t longitud)
{
    // The three variant code setters and the three address setters take identical parameters, so
    // the compiler cannot catch a mix-up of content, edition and firmware.
    return s_.binding()->cSetCodigoVarianteContenido(codigo, longitud);
}
int32_t TGestionComunicacionXELNIndividual::setCodigoVarianteEdicion(const char* codigo, int32_t longitud)
{
    return s_.binding()->cSetCodigoVarianteEdicion(codigo, longitud);
}
int32_t TGestionComunicacionXELNIndividual::setCodigoVarianteFirmware(const char* codigo, int32_t longitud)
{
    return s_.binding()->cSetCodigoVarianteFirmware(codigo, longitud);
}
int32_t TGestionComunicacionXELNIndividual::setCadenaDireccionesContenido(const char* cadena,
                                                                          int32_t longitud)
{
    return s_.binding()->cSetCadenaDireccionesContenido(cadena, longitud);
}
int32_t TGestionComunicacionXELNIndividual::setCadenaDireccionesEdicion(const char* cadena, int32_t longitud)
{
    return s_.binding()->cSetCadenaDireccionesEdicion(cadena, longitud);
}
int32_t TGestionComunicacionXELNIndividual::setCadenaDireccionesFirmware(const char* cadena, int32_t longitud)
{
    return s_.binding()->cSetCadenaDireccionesFirmware(cadena, longitud);
}
QString TGestionComunicacionXELNIndividual::getValorVarianteFirmware()
{
    // The binding ignores the result code for this text, so unlike getVinAutomatico() an answer
    // here does not prove that the runtime succeeded.
    return QString::fromLatin1(s_.binding()->cGetValorVarianteFirmware());
}
int32_t TGestionComunicacionXELNIndividual::setVariantInformation()
{
    // Gives the runtime the address of the very block whose status getVariantStatus() reads, so
    // the block must outlive the runtime's use of it.
    return s_.binding()->cSetVariantInformation(s_.variantInformation());
}
int32_t TGestionComunicacionXELNIndividual::getVariantStatus() const
{
    return s_.variantInformation()->estado.load(kAdquirir);
}
void TGestionComunicacionXELNIndividual::setVariantStatus(int32_t status)
{
    s_.setVariantStatus(status);
}
QString TGestionComunicacionXELNIndividual::getVariantEcuReference() const
{
    return s_.getVariantEcuReference();
}
void TGestionComunicacionXELNIndividual::setVariantSizeCode(int32_t size)
{
    s_.setVariantSizeCode(size);
}
void TGestionComunicacionXELNIndividual::setVariantCode(const QByteArray& code)
{
    s_.setVariantCode(code);
}
void TGestionComunicacionXELNIndividual::setVariantMeasuresSize(int32_t size)
{
    // The size is set apart from the ids. setVariantMeasuresString() takes its own n for the array
    // passed, so a caller has to keep the two numbers consistent.
    s_.setVariantMeasuresSize(size);
}
void TGestionComunicacionXELNIndividual::setVariantMeasuresString(const int32_t* measures, int32_t n)
{
    s_.setVariantMeasuresString(measures, n);
}
void TGestionComunicacionXELNIndividual::setVariantActionsSize(int32_t size)
{
    // Separate from setVariantActionsString() in the same way as the measure size and ids.
    s_.setVariantActionsSize(size);
}
void TGestionComunicacionXELNIndividual::setVariantActionsString(const int32_t* actions, int32_t n)
{
    s_.setVariantActionsString(actions, n);
}
void TGestionComunicacionXELNIndividual::setAddressStringSize(int32_t size)
{
    s_.setAddressStringSize(size);
}
void TGestionComunicacionXELNIndividual::setAddressStringCode(const QByteArray& code)
{
    s_.setAddressStringCode(code);
}

int32_t TGestionComunicacionXELNIndividual::startVehicleSystemScan()
{
    return s_.binding()->cStartVehicleSystemScan();
}
int32_t TGestionComunicacionXELNIndividual::stopVehicleSystemScan()
{
    return s_.binding()->cStopVehicleSystemScan();
}
int32_t TGestionComunicacionXELNIndividual::startSystemIdentification()
{
    return s_.binding()->cStartSystemIdentification();
}
int32_t TGestionComunicacionXELNIndividual::stopSystemIdentification()
{
    return s_.binding()->cStopSystemIdentification();
}
int32_t TGestionComunicacionXELNIndividual::getStatusVSS() const
{
    return s_.vssDataProvider()->estado.load(kAdquirir);
}
int32_t TGestionComunicacionXELNIndividual::getSystemsSizeVSS() const
{
    // Use this as the bound for getStringVSS(); the slot count is passed as the limit.
    return TSistemaIndividual::contar(s_.vssDataProvider()->numSistemas, KX_VSS_SLOTS);
}
void TGestionComunicacionXELNIndividual::setSystemsSizeVSS(int32_t value)
{
    // Clamping keeps the stored count within the slots: -4 becomes 0 and anything above
    // KX_VSS_SLOTS becomes KX_VSS_SLOTS. Texts should be written with setStringVSS() before the
    // count is raised, because the release store then makes them visible to a reader that acquires
    // the new count.
    s_.vssDataProvider()->numSistemas.store(std::clamp<int32_t>(value, 0, KX_VSS_SLOTS), kLiberar);
}
QString TGestionComunicacionXELNIndividual::getStringVSS(int32_t indice) const
{
    return s_.getStringVSS(indice);
}
void TGestionComunicacionXELNIndividual::setStringVSS(int32_t indice, const QString& valor)
{
    s_.setStringVSS(indice, valor);
}
int32_t TGestionComunicacionXELNIndividual::setDataConsoleDisplay()
{
    // Hands over the address of the block read by the console getters below, not a copy, so it has
    // to stay alive while the runtime uses it.
    return s_.binding()->csetDataConsoleDisplay(s_.dataConsoleDisplay());
}
int32_t TGestionComunicacionXELNIndividual::getStatusDataConsole() const
{
    return s_.dataConsoleDisplay()->estado.load(kAdquirir);
}
void TGestionComunicacionXELNIndividual::setStatusDataConsole(int32_t estado)
{
    // Overwrites the status whatever it currently holds. A caller that resets it after reading
    // should take the text out first, since the release store tells the other side that earlier
    // work on the block is finished.
    s_.dataConsoleDisplay()->estado.store(estado, kLiberar);
}
int32_t TGestionComunicacionXELNIndividual::getSizeDataConsole() const
{
    // The limit is the size of the text area in bytes, so the result is a length and not a number
    // of lines.
    return TSistemaIndividual::contar(s_.dataConsoleDisplay()->longitud, KX_DCD_TEXTO_BYTES);
}
QString TGestionComunicacionXELNIndividual::getStringDataConsole(int32_t indice, int32_t tamano) const
{
    // Position and size are forwarded unchanged; getSizeDataConsole() gives the length available
    // at the moment it is called.
    return s_.getStringDataConsole(indice, tamano);
}

} // namespace korvex
