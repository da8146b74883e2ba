// The control's automation interface IAXKorvex_Truck: the typed members in the order of the interface's
// function table (property accessors as Get_/Set_, the by-reference font setter as _Set_Font), and the
// control's type library, whose member table also drives dispatch by name and by DISPID.
#pragma once

#include "platform/com/Despacho.h"
#include "platform/com/FontDisp.h"
#include "platform/com/Interfaces.h"

#include <QString>

#include <cstdint>

namespace korvex {

using com::FontDispPtr;
using com::HRESULT;
using com::Variant;

// An implementation has to define every member below, or it stays abstract. The declaration order
// is part of the contract with callers that use the function table, so moving or inserting a
// member shifts the ones after it. The member table of the type library describes the same members
// for dispatch, and the two have to be changed together.
class IAXKorvex_Truck {
public:
    // Lets an implementation be destroyed through a pointer to this interface.
    virtual ~IAXKorvex_Truck() = default;

    // The accessors share one pattern: Get_ writes through the pointer its caller supplies, Set_
    // takes the new value, and the HRESULT tells only whether the call itself worked.
    virtual HRESULT Get_Visible(bool* value) = 0;
    virtual HRESULT Set_Visible(bool value) = 0;
    virtual HRESULT Get_AutoScroll(bool* value) = 0;
    virtual HRESULT Set_AutoScroll(bool value) = 0;
    virtual HRESULT Get_AutoSize(bool* value) = 0;
    virtual HRESULT Set_AutoSize(bool value) = 0;
    // Passed as a plain 32-bit number, so an implementation can receive values outside the
    // library's enumerations and has to expect them.
    virtual HRESULT Get_AxBorderStyle(int32_t* value) = 0;
    virtual HRESULT Set_AxBorderStyle(int32_t value) = 0;
    virtual HRESULT Get_Caption(QString* value) = 0;
    virtual HRESULT Set_Caption(const QString& value) = 0;
    virtual HRESULT Get_Color(uint32_t* value) = 0;
    virtual HRESULT Set_Color(uint32_t value) = 0;
    virtual HRESULT Get_Font(FontDispPtr* value) = 0;
    virtual HRESULT Set_Font(const FontDispPtr& value) = 0;
    // Has the same parameter type as Set_Font, so only the name tells assignment by reference from
    // assignment by value. Automation treats the two as separate kinds of property setter, which
    // is why both are present.
    virtual HRESULT _Set_Font(const FontDispPtr& value) = 0;
    virtual HRESULT Get_KeyPreview(bool* value) = 0;
    virtual HRESULT Set_KeyPreview(bool value) = 0;
    virtual HRESULT Get_PixelsPerInch(int32_t* value) = 0;
    virtual HRESULT Set_PixelsPerInch(int32_t value) = 0;
    virtual HRESULT Get_PrintScale(int32_t* value) = 0;
    virtual HRESULT Set_PrintScale(int32_t value) = 0;
    virtual HRESULT Get_Scaled(bool* value) = 0;
    virtual HRESULT Set_Scaled(bool value) = 0;
    // Read-only: there is no setter. The same holds for AlignDisabled, VisibleDockClientCount,
    // version and versionFW.
    virtual HRESULT Get_Active(bool* value) = 0;
    virtual HRESULT Get_DropTarget(bool* value) = 0;
    virtual HRESULT Set_DropTarget(bool value) = 0;
    virtual HRESULT Get_HelpFile(QString* value) = 0;
    virtual HRESULT Set_HelpFile(const QString& value) = 0;
    virtual HRESULT Get_ScreenSnap(bool* value) = 0;
    virtual HRESULT Set_ScreenSnap(bool value) = 0;
    virtual HRESULT Get_SnapBuffer(int32_t* value) = 0;
    virtual HRESULT Set_SnapBuffer(int32_t value) = 0;
    virtual HRESULT Get_DoubleBuffered(bool* value) = 0;
    virtual HRESULT Set_DoubleBuffered(bool value) = 0;
    virtual HRESULT Get_AlignDisabled(bool* value) = 0;
    virtual HRESULT Get_VisibleDockClientCount(int32_t* value) = 0;
    virtual HRESULT Get_Enabled(bool* value) = 0;
    virtual HRESULT Set_Enabled(bool value) = 0;

    // From here on the members belong to the application and not to the form. Their methods return
    // two things: the HRESULT for the call and a Variant for the outcome, so a successful HRESULT
    // does not yet mean that the operation succeeded.
    virtual HRESULT startKorvexTruck(const QString& path, int32_t language, int32_t nafta, Variant* result) = 0;
    virtual HRESULT openKorvexTruck(int32_t idBrand, int32_t idModel, int32_t idEngineType, Variant* result) = 0;
    virtual HRESULT closeKorvexTruck(Variant* result) = 0;
    virtual HRESULT Get_connectionType(int32_t* value) = 0;
    virtual HRESULT Set_connectionType(int32_t value) = 0;
    virtual HRESULT Get_version(Variant* value) = 0;
    virtual HRESULT getPrintInformation(Variant* result) = 0;
    virtual HRESULT Get_MACaddress(Variant* value) = 0;
    // Takes a Variant and not a string, so an implementation has to check or convert the type it
    // receives before using it as an address.
    virtual HRESULT Set_MACaddress(const Variant& value) = 0;
    virtual HRESULT testConnection(Variant* result) = 0;
    virtual HRESULT activateSimulationMode(Variant* result) = 0;
    virtual HRESULT getHelpContext(Variant* result) = 0;
    virtual HRESULT getVCI_SN(Variant* result) = 0;
    virtual HRESULT getVCI_FW(Variant* result) = 0;
    virtual HRESULT select(int32_t list, int32_t item, Variant* result) = 0;
    virtual HRESULT pressButton(int32_t button, Variant* result) = 0;
    virtual HRESULT Get_versionFW(Variant* value) = 0;
    // A 32-bit number in both directions, unlike the bool properties above, so values other than 0
    // and 1 can arrive.
    virtual HRESULT Get_flagDemo(int32_t* value) = 0;
    virtual HRESULT Set_flagDemo(int32_t value) = 0;
    // Character, key code and modifier state come as three separate numbers, so a key that
    // produces no character can still be passed on.
    virtual HRESULT manageKey(int32_t character, int32_t keyCode, int32_t stateMask, Variant* result) = 0;
    virtual HRESULT getUpdateFirmwareComparision(Variant* result) = 0;
    virtual HRESULT startUnits(const QString& sequenceUnits, Variant* result) = 0;
    virtual HRESULT getVCI_Voltage(Variant* result) = 0;
    virtual HRESULT freeVCI(Variant* result) = 0;
    virtual HRESULT truckVCIbusy(Variant* result) = 0;
    virtual HRESULT getVCI_MACBluetoothAddress(Variant* result) = 0;
    virtual HRESULT advancedTestConnection(Variant* resullt) = 0;
    virtual HRESULT voltage(Variant* result) = 0;
    virtual HRESULT serialNumber(Variant* result) = 0;
    virtual HRESULT firmwareVersion(Variant* result) = 0;
    virtual HRESULT freeKorvexTruck(Variant* result) = 0;
};

// Values of the enumerations of the library.
enum TxActiveFormBorderStyle : int32_t { afbNone = 0, afbSingle = 1, afbSunken = 2, afbRaised = 3 };
// The fixed int32_t base gives these the width of the interface's integer parameters. They convert
// to int32_t by themselves, but a number received from a caller needs a cast to become one of
// them.
enum TxPrintScale : int32_t { poNone = 0, poProportional = 1, poPrintToFit = 2 };
// The numbers are what callers outside C++ see, so existing values must not be renumbered.
enum TxMouseButton : int32_t { mbLeft = 0, mbRight = 1, mbMiddle = 2 };

// OLEMISC_SIMPLEFRAME | OLEMISC_ACTSLIKELABEL.
constexpr uint32_t kMiscStatusAXKorvex_Truck = 0x10000u | 0x2000u;

// The type library "Korvex_Truck" 1.0 with its fixed identifiers, members and events.
const com::TypeLibInfo& libreriaKorvex_Truck();
// The dispatch of IAXKorvex_Truck over the member table.
const com::TablaDespacho<IAXKorvex_Truck>& despachoAXKorvex_Truck();

} // namespace korvex
