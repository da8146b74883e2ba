// The one object through which the session engine talks to the diagnosis runtime. No state of its own:
// everything lives in the shared blocks and the current binding (TSistemaIndividual).
#pragma once

#include "communication/runtime/SistemaIndividual.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace korvex {

// Groups the session engine's calls to the runtime: connecting, asking for values, following
// steps, preparing variants and scanning the vehicle. Construction runs the initialisation, so an
// existing object has already handed the blocks to the runtime. Texts and lists come back by
// value, while the methods that return const int32_t* give bare pointers whose length comes from
// the matching count method. The underlying object is the process-wide TSistemaIndividual, so two
// instances of this class would share the same blocks, binding and current system.
class TGestionComunicacionXELNIndividual {
public:
    // Runs the initialisation with the channel (as a byte), the MAC text and the setup project. The library
    // comes from the installation's runtime folder unless a path is given. Throws EKorvex when the runtime
    // library or one of its entry points is missing.
    TGestionComunicacionXELNIndividual(int32_t canal, const QByteArray& mac, int32_t proyectoSetup,
                                       const QString& rutaBiblioteca = rutaBibliotecaRuntime(),
                                       const TRutinasCanalRuntime& rutinas = rutinasCanalRuntime());
    // The initialisation again (new binding object, library bound again) with the same blocks.
    void inicializarXELN(int32_t canal, const QByteArray& mac, int32_t proyectoSetup);

    // VCI and system connection.
    int32_t conexionVCI(const char* entrada, int32_t size);
    bool getStatusConnection() const;
    int32_t getResponseConnect() const;
    int32_t getCheckExpert() const;
    QString getVCI_PN() const;
    QString getVCI_SN() const;
    QString getVCI_SN2() const;
    QString getVCI_FW() const;
    QString getVCI_FWARM() const;
    int32_t desconexionVCI();
    int32_t setMux(const QByteArray& muxString);
    // TSistemaIndividual's method of this name remembers the system before calling the runtime,
    // and passes it as zero-terminated text with no length, so a zero byte inside the name would
    // end it there.
    int32_t conexionSistema(const QByteArray& sistema);
    int32_t conexionSistemaLink();
    // Pointer and length travel together here, unlike in conexionSistema. TSistemaIndividual
    // remembers a null pointer as an empty name and a negative length as zero, but hands both
    // arguments to the runtime as they came.
    int32_t setSystemConnection(const char* sistema, int32_t longitud);
    int32_t desconexionSistema(bool pulsoBajo);
    int32_t waitIdentification();
    int32_t setStatusSystemOverview(int32_t status);
    int32_t setStatusAdvancedMode(int32_t status);
    int32_t setExpertMode(const char* expertMode, int32_t size, int32_t version, int32_t active);
    int32_t setUserCode(int32_t userCode);
    void setLanguage(int32_t language);
    int32_t setGenericPathParameterFiles(const char* path, int32_t sizePath);
    int32_t setOpenPath(const char* rutaUsuario, int32_t longitud);
    int32_t setSavePath(const char* rutaUsuario, int32_t longitudUsuario, const char* rutaBackUp,
                        int32_t longitudBackUp);
    QString getVinAutomatico();
    std::vector<int32_t> getEcuAddressesDetected(int32_t& size);
    std::vector<int32_t> getEcuAddressesDetectedAndErrors(std::vector<int32_t>& errors, int32_t& size);

    // Available actions and measurements; counts clamped to their areas.
    int32_t getNumeroMedidasVCI() const;
    // The pointer carries no length, so loops over it must be bounded by getNumeroMedidasVCI.
    const int32_t* getMedidasVCI() const;
    int32_t getNumeroAccionesVCI() const;
    // Bound any loop over this list with getNumeroAccionesVCI, not with the count of measurements.
    const int32_t* getAccionesVCI() const;
    // The shared field starts at -1 and is put back to -1 after each connection attempt in
    // TSistemaIndividual::conexionVCI, so -1 must stay distinct from a real detection result.
    int32_t getDeteccionMedidas() const;

    // Values.
    TStringArray getMultipleValues(int32_t size, const int32_t* idsMedidas);
    TStringArray getMultipleCacheValues(int32_t size, const int32_t* idsMedidas);
    TStringArray executeSystemDisplay(int32_t datasize, const int32_t* data, int32_t action);
    // In TSistemaIndividual a single value is requested and then read from slot 0, the same slot
    // that holds the first text of a multiple request. The returned text is a copy, so later
    // requests don't change it.
    QString getValue(int32_t id);
    // The index is a position among the value slots, not the id of a measurement: after a multiple
    // request, index 0 is the first slot. An index outside the slots gives an empty text.
    QString getString(int32_t indice) const;
    QString getStringCollection(int32_t indice) const;
    QString getStringTable(int32_t indice) const;
    QString getStringRequest(int32_t indice) const;
    // Requests are stored as UTF-8 and responses as Latin-1, so the two pairs of accessors can't
    // be swapped. A text longer than its slot is cut at the slot's width in bytes.
    void setStringRequest(int32_t indice, const QString& valor);
    QString getStringResponse(int32_t indice) const;
    void setStringResponse(int32_t indice, const QString& valor);

    // Steps, events and errors.
    int32_t getPaso() const;
    int32_t stepStatus() const;
    void setStepStatus(int32_t status);
    bool hasError() const;
    int32_t getLastError() const;
    int32_t getLastSubError() const;
    void clearError();
    QString getVariable(int32_t indice) const;
    int32_t hasMeasureStep() const;
    int32_t getNumeroMeasuresStep() const;
    const int32_t* getMeasuresStep() const;
    int32_t getStateMachineActive() const;
    QString getVariableSelectionStepItems(int32_t indice) const;
    int32_t getVariableSelectionStepSize() const;
    int32_t getVariableSelectionStepCollectionCode() const;
    QString getDynamicTableStepRowCodes(int32_t indice) const;
    int32_t getdynamicTableStepRowCodesSize() const;
    int32_t getdynamicTableStepRowCollectionCode() const;
    QString getDynamicTableStepColumnCodes(int32_t indice) const;
    int32_t getdynamicTableStepColumnCodesSize() const;
    int32_t getdynamicTableStepColumnCollectionCode() const;
    int32_t getflagSystemDisplay() const;
    void setflagSystemDisplay(int32_t estado);
    int32_t sendEvento(int32_t e, int32_t paramSize, const char* param);
    int32_t doAccion(int32_t id);
    int32_t doAccionFingerPrint(int32_t action, int32_t typeFingerPrint, const uint8_t* fingerPrint,
                                int32_t sizeFingerPrint);
    void setMeasuresToAction(int32_t actuationId, int32_t measureSize, const int32_t* measure);
    void setCollectionToAction(int32_t stepId, int32_t actuationId, int32_t collectionSize,
                               const int32_t* collections);
    void setTableToActuation(int32_t sizeRows, const char* rowCodes, int32_t sizeColumns,
                             const char* columnsCodes);
    void commandSnapshot(int32_t command, const char* path, int32_t sizePath, const char* header,
                         int32_t sizeHeader);
    int32_t stopStateMachine();

    // Variants.
    int32_t setCodigoVarianteContenido(const char* codigo, int32_t longitud);
    int32_t setCodigoVarianteEdicion(const char* codigo, int32_t longitud);
    int32_t setCodigoVarianteFirmware(const char* codigo, int32_t longitud);
    int32_t setCadenaDireccionesContenido(const char* cadena, int32_t longitud);
    int32_t setCadenaDireccionesEdicion(const char* cadena, int32_t longitud);
    int32_t setCadenaDireccionesFirmware(const char* cadena, int32_t longitud);
    QString getValorVarianteFirmware();
    int32_t setVariantInformation();
    int32_t getVariantStatus() const;
    void setVariantStatus(int32_t status);
    QString getVariantEcuReference() const;
    // The size and the content of the code are stored by separate calls, and neither updates the
    // other. Both should be set before setVariantStatus, whose release store publishes what was
    // written earlier.
    void setVariantSizeCode(int32_t size);
    void setVariantCode(const QByteArray& code);
    void setVariantMeasuresSize(int32_t size);
    // TSistemaIndividual copies the list and zeroes the rest of its area, so a shorter list leaves
    // no entries of a longer one behind. The count the runtime reads is set apart, by
    // setVariantMeasuresSize.
    void setVariantMeasuresString(const int32_t* measures, int32_t n);
    void setVariantActionsSize(int32_t size);
    void setVariantActionsString(const int32_t* actions, int32_t n);
    void setAddressStringSize(int32_t size);
    void setAddressStringCode(const QByteArray& code);

    // Vehicle system scan and console.
    int32_t startVehicleSystemScan();
    int32_t stopVehicleSystemScan();
    int32_t startSystemIdentification();
    int32_t stopSystemIdentification();
    int32_t getStatusVSS() const;
    int32_t getSystemsSizeVSS() const;
    void setSystemsSizeVSS(int32_t value);
    QString getStringVSS(int32_t indice) const;
    void setStringVSS(int32_t indice, const QString& valor);
    int32_t setDataConsoleDisplay();
    int32_t getStatusDataConsole() const;
    void setStatusDataConsole(int32_t estado);
    int32_t getSizeDataConsole() const;
    // Cuts the console text into windows of tamano characters and returns the one at position
    // indice, so tamano must stay the same while stepping through the text. With 80, index 0
    // starts at byte 0 and index 3 at byte 240.
    QString getStringDataConsole(int32_t indice, int32_t tamano) const;

private:
    // A reference to an object that is never destroyed, so it can't dangle. It also means the
    // class has no default copy assignment.
    TSistemaIndividual& s_;
    // inicializarXELN takes no library path, so the path has to outlive the constructor for the
    // library to be bound again.
    QString ruta_;
    // Kept by value for the same reason as the path: a new binding needs the routines too, and the
    // constructor's argument may be a temporary.
    TRutinasCanalRuntime rutinas_;
};

} // namespace korvex
