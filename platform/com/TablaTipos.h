// The type library of a class: its identifiers, enumerations, the member table of its automation
// interface and the event table of its source interface. Dispatch by name and by DISPID reads the
// member table; nothing else describes the members.
#pragma once

#include "platform/com/Variant.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace korvex::com {

struct Guid {
    uint32_t data1 = 0;
    uint16_t data2 = 0;
    uint16_t data3 = 0;
    std::array<uint8_t, 8> data4{};

    bool operator==(const Guid&) const = default;
    bool isNull() const { return *this == Guid(); }
    // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper case.
    QString toString() const;
    // Reads the form toString writes (braces optional, any case); false when it is not a GUID.
    static bool parse(const QString& text, Guid* out);
};

// The interface identifiers every class server answers for.
constexpr Guid IID_IUnknown{0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr Guid IID_IClassFactory{0x00000001, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr Guid IID_IDispatch{0x00020400, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// Invoke kinds, as bits so that one member row can allow several.
enum InvokeKind : uint8_t {
    DISPATCH_METHOD = 1,
    DISPATCH_PROPERTYGET = 2,
    DISPATCH_PROPERTYPUT = 4,
    DISPATCH_PROPERTYPUTREF = 8,
};

// A parameter: its name (empty for setter values), its type as the library names it ("Boolean", "BSTR",
// "Integer", "SmallInt", "VARIANT", "OLE_COLOR", "IFontDisp" or an enumeration's name), the variant type
// it travels as, and whether it is passed by reference.
struct ParamInfo {
    QString name;
    QString type;
    VarType vt = VT_EMPTY;
    bool byRef = false;

    bool operator==(const ParamInfo&) const = default;
};

// One member of the automation interface. `kinds` holds the invoke kinds it answers; `params` are the
// in parameters of a method, or the one value of a property (no name); `result` is the out/retval value
// (type empty for a member without one).
struct MemberInfo {
    int32_t dispid = 0;
    QString name;
    uint8_t kinds = 0;
    std::vector<ParamInfo> params;
    ParamInfo result;
    bool hidden = false;

    bool operator==(const MemberInfo&) const = default;
};

// One event of the source interface; `hresult` tells whether it is declared with an HRESULT result.
struct EventInfo {
    int32_t dispid = 0;
    QString name;
    std::vector<ParamInfo> params;
    bool hresult = false;

    bool operator==(const EventInfo&) const = default;
};

struct EnumInfo {
    QString name;
    Guid guid;
    std::vector<std::pair<QString, int32_t>> values;
};

struct TypeLibInfo {
    QString name;
    uint16_t majorVersion = 1;
    uint16_t minorVersion = 0;
    uint32_t lcid = 0x409;
    Guid libid;
    QString helpString;
    QString interfaceName;
    Guid iid;
    QString interfaceHelp;
    QString eventsName;
    Guid eventsIid;
    QString eventsHelp;
    QString coclassName;
    Guid clsid;
    QString coclassHelp;
    std::vector<EnumInfo> enums;
    std::vector<MemberInfo> members;
    std::vector<EventInfo> events;

    // The library name, a point and the coclass name.
    QString progId() const { return name + QLatin1Char('.') + coclassName; }
    const MemberInfo* member(int32_t dispid) const;
    const EventInfo* event(int32_t dispid) const;
};

} // namespace korvex::com
