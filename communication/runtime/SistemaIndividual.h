// The eight blocks shared with the diagnosis runtime, their areas, the initialisation that hands them to the
// runtime, and the routines the runtime facade reads and writes them with.
//
// The blocks and areas are allocated once per process, zero-filled, and never freed or moved: the runtime
// keeps their addresses across re-initialisations (and past the life of any facade). Every reader bounds
// what the runtime wrote: counts are clamped to the area's capacity, a slot index beyond the area gives
// the empty text, texts stop at the first zero byte or the slot width. Every writer zero-fills the rest of
// its slot and cuts what does not fit. Status words are read with acquire and written last with release.
#pragma once

#include "communication/runtime/DataComSistemaIndividual.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace korvex {

// Value reads of the runtime: one text per slot.
using TStringArray = QStringList;

class TSistemaIndividual {
public:
    // The one set of blocks of the process.
    static TSistemaIndividual& instancia();

    TSistemaIndividual(const TSistemaIndividual&) = delete;
    TSistemaIndividual& operator=(const TSistemaIndividual&) = delete;

    // dataCom filled (channel byte, 0, the MAC text, Toshiba port 0), a new binding object made current
    // and initialised with the six blocks (typeVCI 5 for setup project 12, else 0; no params), then the
    // response hook registered. Throws EKorvex when the library or an entry point is missing.
    void inicializar(uint8_t canal, const QByteArray& mac, int32_t proyectoSetup,
                     const QString& rutaBiblioteca = rutaBibliotecaRuntime(),
                     const TRutinasCanalRuntime& rutinas = rutinasCanalRuntime());
    // The current binding (never null: an unbound one before the first initialisation).
    TDataComSistemaIndividualPtr binding() const;

    // The blocks (for the facade and the tests).
    TBloqueCom* com() { return &com_; }
    TBloqueInterfaceData* interfaceData() { return &interfaceData_; }
    TBloqueDataProvider* dataProvider() { return &dataProvider_; }
    TBloqueDataCom* dataCom() { return &dataCom_; }
    TBloqueAvailableActions* availableActions() { return &availableActions_; }
    TBloqueVSSDataProvider* vssDataProvider() { return &vss_; }
    TBloqueVariantInformation* variantInformation() { return &variantInformation_; }
    TBloqueDataConsoleDisplay* dataConsoleDisplay() { return &dataConsole_; }

    // VCI connection: Toshiba port from the settings file into dataCom, "connectInterface", the port stored
    // back, measurement detection -1; the result of "connectInterface".
    int32_t conexionVCI(const char* entrada, int32_t size);
    int32_t conexionSistema(const QByteArray& sistema);
    int32_t setSystemConnection(const char* sistema, int32_t longitud);
    int32_t desconexionSistema(bool pulsoBajo);
    QString getValue(int32_t id);
    TStringArray getMultipleValues(int32_t size, const int32_t* ids);
    TStringArray getMultipleCacheValues(int32_t size, const int32_t* ids);
    TStringArray executeSystemDisplay(int32_t datasize, const int32_t* data, int32_t action);
    // The system text of the last system connection (the ECU unit keeps it).
    QByteArray sistemaActual() const;

    // Text slots. Readers give the empty text for an index outside the area.
    static QByteArray leerTexto(const char* p, size_t ancho);
    static QByteArray leerSlot(const char* area, size_t ancho, int64_t numSlots, int64_t indice);
    static void escribirSlot(char* area, size_t ancho, int64_t numSlots, int64_t indice,
                             const QByteArray& texto);
    // A count word clamped to [0, capacidad].
    static int32_t contar(const kx_palabra& palabra, int32_t capacidad);

    // Value slot `indice`, read whole (see the value sequence of the data-provider block).
    QString getString(int32_t indice) const;
    static constexpr int kIntentosLecturaValor = 100000;
    QString getStringCollection(int32_t indice) const;
    QString getStringTable(int32_t indice) const;
    QString getStringRequest(int32_t indice) const;
    void setStringRequest(int32_t indice, const QString& texto);
    QString getStringResponse(int32_t indice) const;
    void setStringResponse(int32_t indice, const QString& texto);
    QString getStringVSS(int32_t indice) const;
    void setStringVSS(int32_t indice, const QString& texto);
    QString getVariable(int32_t indice) const;
    QString getVariableSelectionStepItems(int32_t indice) const;
    QString getDynamicTableStepRowCodes(int32_t indice) const;
    QString getDynamicTableStepColumnCodes(int32_t indice) const;
    QString getStringDataConsole(int32_t indice, int32_t tamano) const;
    QString getVariantEcuReference() const;

    // Variant answers: copied into the block's own areas, lengths clamped to them.
    void setVariantSizeCode(int32_t size);
    void setVariantCode(const QByteArray& codigo);
    void setVariantMeasuresSize(int32_t size);
    void setVariantMeasuresString(const int32_t* medidas, int32_t n);
    void setVariantActionsSize(int32_t size);
    void setVariantActionsString(const int32_t* acciones, int32_t n);
    void setAddressStringSize(int32_t size);
    void setAddressStringCode(const QByteArray& direcciones);
    // 0 at offset 16, then the status (release).
    void setVariantStatus(int32_t status);

private:
    TSistemaIndividual();
    TStringArray leerValores();

    TBloqueCom com_{};
    TBloqueInterfaceData interfaceData_{};
    TBloqueDataProvider dataProvider_{};
    TBloqueDataCom dataCom_{};
    TBloqueAvailableActions availableActions_{};
    TBloqueVSSDataProvider vss_{};
    TBloqueVariantInformation variantInformation_{};
    TBloqueDataConsoleDisplay dataConsole_{};
    // The MAC text dataCom points at; fixed, so the address never changes.
    std::unique_ptr<char[]> mac_;
    std::vector<std::unique_ptr<char[]>> areas_;

    mutable std::mutex m_;
    TDataComSistemaIndividualPtr binding_;
    QByteArray sistema_;
};

} // namespace korvex
