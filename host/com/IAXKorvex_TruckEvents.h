// The event source interface IAXKorvex_TruckEvents: the events the control raises on the host's sink,
// with their by-reference arguments. Without a connected sink every event does nothing. TEventosDespacho
// passes each event to a host sink as a dispatch method call by DISPID and copies back what the host
// left in the arguments.
#pragma once

#include "platform/com/Interfaces.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

namespace korvex {

using com::HRESULT;
using com::Variant;

// Each event has a body that does nothing, so an implementation overrides just the events it cares
// about. The eight events up to OnPaint return void and cannot report a failure; the later ones
// return an HRESULT. Arguments are non-const references because a handler may change them for the
// code that raised the event.
class IAXKorvex_TruckEvents {
public:
    // Lets an implementation be destroyed through a pointer to this interface.
    virtual ~IAXKorvex_TruckEvents() = default;

    virtual void OnActivate() {}
    virtual void OnClick() {}
    virtual void OnCreate() {}
    virtual void OnDblClick() {}
    virtual void OnDestroy() {}
    virtual void OnDeactivate() {}
    // The default leaves Key as it was, so a key press that nobody handles goes on unchanged.
    virtual void OnKeyPress(int16_t& Key) { (void)Key; }
    virtual void OnPaint() {}
    // S_OK from a default body looks the same as S_OK from a real handler, so the caller cannot
    // tell from the result whether anyone reacted.
    virtual HRESULT OnSystemSelected(Variant& id, Variant& name, Variant& code) { (void)id; (void)name; (void)code; return com::S_OK; }
    virtual HRESULT OnActualValuesSaved(Variant& actualValues) { (void)actualValues; return com::S_OK; }
    virtual HRESULT OnErrorsMemorySaved(Variant& errorsMemory) { (void)errorsMemory; return com::S_OK; }
    virtual HRESULT OnIdentSaved(Variant& identValues) { (void)identValues; return com::S_OK; }
    virtual HRESULT OnPleaseProcessMessages() { return com::S_OK; }
    virtual HRESULT OnServicesSaved(Variant& maintenanceSchedules) { (void)maintenanceSchedules; return com::S_OK; }
    virtual HRESULT OnErrorsSystemOverviewSaved(Variant& errors) { (void)errors; return com::S_OK; }
    virtual HRESULT OnUpdateFirmwareError18() { return com::S_OK; }
    virtual HRESULT OnTimeProfileStart(Variant& actualValues) { (void)actualValues; return com::S_OK; }
    virtual HRESULT OnTimeProfileEnd() { return com::S_OK; }
    virtual HRESULT onErrorsSystemScanSaved(Variant& errors) { (void)errors; return com::S_OK; }
    virtual HRESULT onModelSelected(Variant& idModel, Variant& nameModel, Variant& nameBrand) { (void)idModel; (void)nameModel; (void)nameBrand; return com::S_OK; }
    virtual HRESULT onServiceOverviewSaved(Variant& serviceOverview) { (void)serviceOverview; return com::S_OK; }
    virtual HRESULT onVehicleInformationNumberSaved(Variant& vin) { (void)vin; return com::S_OK; }
    virtual HRESULT onVehicleSystemScanSaved(Variant& scan) { (void)scan; return com::S_OK; }
    virtual HRESULT onVehicleNaftaSelected(Variant& vehicleType, Variant& make, Variant& modelYear, Variant& vin) { (void)vehicleType; (void)make; (void)modelYear; (void)vin; return com::S_OK; }
    virtual HRESULT onAdvancedRtCom(Variant& standardPath, Variant& advancedPath) { (void)standardPath; (void)advancedPath; return com::S_OK; }
    virtual HRESULT onErrorsEnvironmentalData(Variant& data) { (void)data; return com::S_OK; }
};

using IAXKorvex_TruckEventsPtr = std::shared_ptr<IAXKorvex_TruckEvents>;

// The events of the library's source interface.
const std::vector<com::EventInfo>& tablaEventosAXKorvex_Truck();

// Every override is tied to one DISPID, written as a literal here and again in
// tablaEventosAXKorvex_Truck. Adding or renumbering an event means changing the base class, this
// class and the table together, since nothing in these declarations compares them.
class TEventosDespacho final : public IAXKorvex_TruckEvents {
public:
    // A null sink is accepted; the events then return without calling anything.
    explicit TEventosDespacho(com::IDispatchLikePtr sumidero) : sumidero_(std::move(sumidero)) {}
    // The reference is to the member itself, so it is valid only while this object lives.
    const com::IDispatchLikePtr& sumidero() const { return sumidero_; }

    // The HRESULT from disparar is discarded here and in the other void events, so a failing host
    // goes unnoticed by the caller.
    void OnActivate() override { disparar(201, {}); }
    void OnClick() override { disparar(202, {}); }
    void OnCreate() override { disparar(203, {}); }
    void OnDblClick() override { disparar(204, {}); }
    void OnDestroy() override { disparar(205, {}); }
    void OnDeactivate() override { disparar(206, {}); }
    // Defined apart from the rest because its int16_t must be wrapped in a Variant first and
    // unwrapped afterwards.
    void OnKeyPress(int16_t& Key) override;
    void OnPaint() override { disparar(208, {}); }
    // The order in the braces is the order the host receives: id, name, code, as in row 209 of the
    // events table. The addresses are those of the caller's own Variants, so if the host replaces
    // the second value, the caller finds it in name.
    HRESULT OnSystemSelected(Variant& id, Variant& name, Variant& code) override { return disparar(209, {&id, &name, &code}); }
    HRESULT OnActualValuesSaved(Variant& actualValues) override { return disparar(210, {&actualValues}); }
    HRESULT OnErrorsMemorySaved(Variant& errorsMemory) override { return disparar(211, {&errorsMemory}); }
    // The numbering jumps from 211 to 214 here, so a DISPID cannot be worked out from the position
    // of the method.
    HRESULT OnIdentSaved(Variant& identValues) override { return disparar(214, {&identValues}); }
    HRESULT OnPleaseProcessMessages() override { return disparar(215, {}); }
    HRESULT OnServicesSaved(Variant& maintenanceSchedules) override { return disparar(216, {&maintenanceSchedules}); }
    HRESULT OnErrorsSystemOverviewSaved(Variant& errors) override { return disparar(217, {&errors}); }
    HRESULT OnUpdateFirmwareError18() override { return disparar(218, {}); }
    HRESULT OnTimeProfileStart(Variant& actualValues) override { return disparar(219, {&actualValues}); }
    HRESULT OnTimeProfileEnd() override { return disparar(220, {}); }
    HRESULT onErrorsSystemScanSaved(Variant& errors) override { return disparar(221, {&errors}); }
    HRESULT onModelSelected(Variant& idModel, Variant& nameModel, Variant& nameBrand) override { return disparar(222, {&idModel, &nameModel, &nameBrand}); }
    HRESULT onServiceOverviewSaved(Variant& serviceOverview) override { return disparar(223, {&serviceOverview}); }
    HRESULT onVehicleInformationNumberSaved(Variant& vin) override { return disparar(224, {&vin}); }
    HRESULT onVehicleSystemScanSaved(Variant& scan) override { return disparar(225, {&scan}); }
    // The longest argument list: four values, whose positions must match row 226.
    HRESULT onVehicleNaftaSelected(Variant& vehicleType, Variant& make, Variant& modelYear, Variant& vin) override { return disparar(226, {&vehicleType, &make, &modelYear, &vin}); }
    HRESULT onAdvancedRtCom(Variant& standardPath, Variant& advancedPath) override { return disparar(227, {&standardPath, &advancedPath}); }
    HRESULT onErrorsEnvironmentalData(Variant& data) override { return disparar(228, {&data}); }

private:
    // Shared sender behind every event except OnKeyPress. The pointers must not be null, since
    // each is read before the call and written after it. They are used only during the call, so
    // the temporary list in the braces lives long enough.
    HRESULT disparar(int32_t dispid, std::initializer_list<Variant*> args);

    // Set in the constructor and not replaced afterwards; connecting another sink means building
    // another TEventosDespacho. It may be null, which is why both senders test it first.
    com::IDispatchLikePtr sumidero_;
};

} // namespace korvex
