/*
 * Describes the control's outgoing events in one table and delivers them to the host's sink. The
 * table feeds the type library while the dispatch class makes the calls, so each DISPID and its
 * argument order must agree in both places. Delivery is a round trip: values are copied into a
 * vector, the sink is invoked, and what it left in the vector is written back to the caller's
 * variables.
 */
#include "host/com/IAXKorvex_TruckEvents.h"

namespace korvex {

// A row holds the DISPID, the name, the parameters in call order, and a flag that is false for the
// events declared void (201 to 208) and true for those returning an HRESULT. The numbers 212 and
// 213 have no row. Row 207 describes one 16-bit integer because OnKeyPress sends exactly that.
const std::vector<com::EventInfo>& tablaEventosAXKorvex_Truck()
{
    static const std::vector<com::EventInfo> tabla = {
        {201, QStringLiteral("OnActivate"), {}, false},
        {202, QStringLiteral("OnClick"), {}, false},
        {203, QStringLiteral("OnCreate"), {}, false},
        {204, QStringLiteral("OnDblClick"), {}, false},
        {205, QStringLiteral("OnDestroy"), {}, false},
        {206, QStringLiteral("OnDeactivate"), {}, false},
        {207, QStringLiteral("OnKeyPress"), {{QStringLiteral("Key"), QStringLiteral("SmallInt"), com::VT_I2, true}}, false},
        {208, QStringLiteral("OnPaint"), {}, false},
        {209, QStringLiteral("OnSystemSelected"), {{QStringLiteral("id"), QStringLiteral("VARIANT"), com::VT_VARIANT, true}, {QStringLiteral("name"), QStringLiteral("VARIANT"), com::VT_VARIANT, true}, {QStringLiteral("code"), QStringLiteral("VARIANT"), com::VT_VARIANT, true}}, true},
        {210, QStringLiteral("OnActualValuesSaved"), {{QStringLiteral("actualValues"), QStringLiteral("VARIANT"), com::VT_VARIANT, true}}, true},
        {211, QStringLiteral("OnErrorsMemorySaved"), {{QStringLiteral("errorsMemory"), QStringLiteral("VARIANT"), com::VT_VARIANT, true}}, true},
        {214, QStringLiteral("OnIdentSaved"), {{QStringLiteral("identValues"), QStringLiteral("VARIANT"), com::VT_VARIANT, true}}, true},
        {215, QStringLiteral("OnPleaseProcessMessages"), {}, true},
        {216, QStringLiteral("OnServicesSaved"), {{QStringLiteral("maintenanceSchedules"), QStringLiteral("VARIANT"), com::VT_VARIANT, true}}, true},
        {217, QStringLiteral("OnErrorsSystemOverviewSaved"), {{QStringLiteral("errors"), QStringLiteral("VARIANT"), com::VT_VARIANT, true}}, true},
        {218, QStringLiteral("OnUpdateFirmwareError18"), {}, true},
        {219, QStringLiteral("OnTimeProfileStart"), {{QStringLiteral("actualValues"), QStringLiteral("VARIANT"), com::VT_VARIANT, true}}, true},
        {220, QStringLiteral("OnTimeProfileEnd"), {}, true},
        {221, QStringLiteral("onErrorsSystemScanSaved"), {{QStringLiteral("errors"), QStringLiteral("VARIANT"), com::VT_VARIANT, true}}, true},
        {222, QStringLiteral("onModelSelected"), {{QStringLiteral("idModel"), QStringLiteral("VARIANT"), com::VT_VARIANT, true}, {QStringLiteral("nameModel"), QStringLiteral("VARIANT"), com::VT_VARIANT, true}, {QStringLiteral("nameBrand"), QStringLiteral("VARIANT"), com::VT_VARIANT, true}}, true},
        {223, QStringLiteral("onServiceOverviewSaved"), {{QStringLiteral("serviceOverview"), QStringLiteral("VARIANT"), com::VT_VARIANT, true}}, true},
        {224, QStringLiteral("onVehicleInformationNumberSaved"), {{QStringLiteral("vin"), QStringLiteral("VARIANT"), com::VT_VARIANT, true}}, true},
        {225, QStringLiteral("onVehicleSystemScanSaved"), {{QStringLiteral("scan"), QStringLiteral("VARIANT"), com::VT_VARIANT, true}}, true},
        {226, QStringLiteral("onVehicleNaftaSelected"), {{QStringLiteral("vehicleType"), QStringLiteral("VARIANT"), com::VT_VARIANT, true}, {QStringLiteral("make"), QStringLiteral("VARIANT"), com::VT_VARIANT, true}, {QStringLiteral("modelYear"), QStringLiteral("VARIANT"), com::VT_VARIANT, true}, {QStringLiteral("vin"), QStringLiteral("VARIANT"), com::VT_VARIANT, true}}, true},
        {227, QStringLiteral("onAdvancedRtCom"), {{QStringLiteral("standardPath"), QStringLiteral("VARIANT"), com::VT_VARIANT, true}, {QStringLiteral("advancedPath"), QStringLiteral("VARIANT"), com::VT_VARIANT, true}}, true},
        {228, QStringLiteral("onErrorsEnvironmentalData"), {{QStringLiteral("data"), QStringLiteral("VARIANT"), com::VT_VARIANT, true}}, true},
    };
    return tabla;
}

HRESULT TEventosDespacho::disparar(int32_t dispid, std::initializer_list<Variant*> args)
{
    // With no sink the event counts as delivered: the caller gets S_OK and its arguments stay
    // unchanged.
    if (!sumidero_)
        return com::S_OK;
    // The pointers in args lead to separate variables of the caller, while invoke takes the values
    // side by side, hence the copy.
    std::vector<Variant> valores;
    valores.reserve(args.size());
    for (Variant* a : args)
        valores.push_back(*a);
    const HRESULT hr = sumidero_->invoke(dispid, com::DISPATCH_METHOD, valores, nullptr);
    // The arguments are by reference: what the host left in them goes back to the caller.
    size_t i = 0;
    // Both loops walk args in the same order, so valores[0] returns to the first pointer. The copy
    // back also runs when hr reports a failure.
    for (Variant* a : args)
        *a = valores[i++];
    return hr;
}

// Does by hand what disparar does for the other events, because Key is a plain int16_t with no
// Variant to point at. The result of the call is dropped, as the event returns void.
void TEventosDespacho::OnKeyPress(int16_t& Key)
{
    if (!sumidero_)
        return;
    std::vector<Variant> valores{Variant::i2(Key)};
    sumidero_->invoke(207, com::DISPATCH_METHOD, valores, nullptr);
    // The host may have left a value of another type, so it is converted to VT_I2 before being
    // narrowed. If the conversion fails, Key keeps the value it came in with.
    Variant v = valores[0];
    if (v.changeType(com::VT_I2))
        Key = static_cast<int16_t>(v.toInt64());
}

} // namespace korvex
