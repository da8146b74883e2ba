/*
 * Defines what a host can see and call on the control. One list of rows ties each member's DISPID,
 * name and types to the C++ method that carries it out. The dispatch table is built from that
 * list, and the type library description takes its members from the dispatch table, so description
 * and behaviour share one source. Both objects are created on first use and then shared by
 * reference. The events come from their own table and are only described here, not dispatched.
 */
#include "host/com/IAXKorvex_Truck.h"

#include "host/com/IAXKorvex_TruckEvents.h"

namespace korvex {

namespace {

using I = IAXKorvex_Truck;

// Shortens the rows below by filling in a ParamInfo whose last field is false; the events table
// sets that field to true for its by-reference arguments. The same helper describes parameters and
// results. Properties pass an empty name, since their single value needs none, while method
// parameters carry the names shown to the host. The type name and vt are given separately because
// they can differ: an OLE_COLOR travels as VT_UI4 and a TxPrintScale as VT_I4.
com::ParamInfo P(const QString& nombre, const QString& tipo, com::VarType vt)
{
    return com::ParamInfo{nombre, tipo, vt, false};
}

// A row has a description followed by four slots: getter, setter, setter by reference, and method.
// The kinds in the description must match the filled slots. Visible declares get and put, so it
// fills the first two; Active declares get alone and fills one; startKorvexTruck is a method, so
// the first three are empty and the last holds its function. Font is the only row with three kinds
// and three slots, because a font object can be assigned by value through Set_Font or by reference
// through _Set_Font.
std::vector<com::FilaMiembro<I>> filas()
{
    // Hosts that bind early store the DISPID instead of the name, so existing numbers must not be
    // changed or reused; the gaps, such as 226 and 230 to 232, are harmless. The negative numbers
    // are the standard COM ones for stock properties: -518 caption, -501 back colour, -512 font
    // and -514 enabled. The numbers only have to be unique within this interface: 201 is Visible
    // here and OnActivate among the events. For a new method, the order of its parameters must
    // follow the C++ signature, as the host's arguments arrive by position.
    return {
        {{201, QStringLiteral("Visible"), uint8_t(com::DISPATCH_PROPERTYGET|com::DISPATCH_PROPERTYPUT), {P(QString(), QStringLiteral("Boolean"), com::VT_BOOL)}, P(QString(), QStringLiteral("Boolean"), com::VT_BOOL), true}, com::getter(&I::Get_Visible), com::setter(&I::Set_Visible), {}, {}},
        {{202, QStringLiteral("AutoScroll"), uint8_t(com::DISPATCH_PROPERTYGET|com::DISPATCH_PROPERTYPUT), {P(QString(), QStringLiteral("Boolean"), com::VT_BOOL)}, P(QString(), QStringLiteral("Boolean"), com::VT_BOOL), false}, com::getter(&I::Get_AutoScroll), com::setter(&I::Set_AutoScroll), {}, {}},
        {{203, QStringLiteral("AutoSize"), uint8_t(com::DISPATCH_PROPERTYGET|com::DISPATCH_PROPERTYPUT), {P(QString(), QStringLiteral("Boolean"), com::VT_BOOL)}, P(QString(), QStringLiteral("Boolean"), com::VT_BOOL), false}, com::getter(&I::Get_AutoSize), com::setter(&I::Set_AutoSize), {}, {}},
        {{204, QStringLiteral("AxBorderStyle"), uint8_t(com::DISPATCH_PROPERTYGET|com::DISPATCH_PROPERTYPUT), {P(QString(), QStringLiteral("TxActiveFormBorderStyle"), com::VT_I4)}, P(QString(), QStringLiteral("TxActiveFormBorderStyle"), com::VT_I4), false}, com::getter(&I::Get_AxBorderStyle), com::setter(&I::Set_AxBorderStyle), {}, {}},
        {{-518, QStringLiteral("Caption"), uint8_t(com::DISPATCH_PROPERTYGET|com::DISPATCH_PROPERTYPUT), {P(QString(), QStringLiteral("BSTR"), com::VT_BSTR)}, P(QString(), QStringLiteral("BSTR"), com::VT_BSTR), false}, com::getter(&I::Get_Caption), com::setter(&I::Set_Caption), {}, {}},
        {{-501, QStringLiteral("Color"), uint8_t(com::DISPATCH_PROPERTYGET|com::DISPATCH_PROPERTYPUT), {P(QString(), QStringLiteral("OLE_COLOR"), com::VT_UI4)}, P(QString(), QStringLiteral("OLE_COLOR"), com::VT_UI4), false}, com::getter(&I::Get_Color), com::setter(&I::Set_Color), {}, {}},
        {{-512, QStringLiteral("Font"), uint8_t(com::DISPATCH_PROPERTYGET|com::DISPATCH_PROPERTYPUT|com::DISPATCH_PROPERTYPUTREF), {P(QString(), QStringLiteral("IFontDisp"), com::VT_DISPATCH)}, P(QString(), QStringLiteral("IFontDisp"), com::VT_DISPATCH), false}, com::getter(&I::Get_Font), com::setter(&I::Set_Font), com::setter(&I::_Set_Font), {}},
        {{205, QStringLiteral("KeyPreview"), uint8_t(com::DISPATCH_PROPERTYGET|com::DISPATCH_PROPERTYPUT), {P(QString(), QStringLiteral("Boolean"), com::VT_BOOL)}, P(QString(), QStringLiteral("Boolean"), com::VT_BOOL), false}, com::getter(&I::Get_KeyPreview), com::setter(&I::Set_KeyPreview), {}, {}},
        {{206, QStringLiteral("PixelsPerInch"), uint8_t(com::DISPATCH_PROPERTYGET|com::DISPATCH_PROPERTYPUT), {P(QString(), QStringLiteral("Integer"), com::VT_I4)}, P(QString(), QStringLiteral("Integer"), com::VT_I4), false}, com::getter(&I::Get_PixelsPerInch), com::setter(&I::Set_PixelsPerInch), {}, {}},
        {{207, QStringLiteral("PrintScale"), uint8_t(com::DISPATCH_PROPERTYGET|com::DISPATCH_PROPERTYPUT), {P(QString(), QStringLiteral("TxPrintScale"), com::VT_I4)}, P(QString(), QStringLiteral("TxPrintScale"), com::VT_I4), false}, com::getter(&I::Get_PrintScale), com::setter(&I::Set_PrintScale), {}, {}},
        {{208, QStringLiteral("Scaled"), uint8_t(com::DISPATCH_PROPERTYGET|com::DISPATCH_PROPERTYPUT), {P(QString(), QStringLiteral("Boolean"), com::VT_BOOL)}, P(QString(), QStringLiteral("Boolean"), com::VT_BOOL), false}, com::getter(&I::Get_Scaled), com::setter(&I::Set_Scaled), {}, {}},
        {{209, QStringLiteral("Active"), com::DISPATCH_PROPERTYGET, {}, P(QString(), QStringLiteral("Boolean"), com::VT_BOOL), true}, com::getter(&I::Get_Active), {}, {}, {}},
        {{210, QStringLiteral("DropTarget"), uint8_t(com::DISPATCH_PROPERTYGET|com::DISPATCH_PROPERTYPUT), {P(QString(), QStringLiteral("Boolean"), com::VT_BOOL)}, P(QString(), QStringLiteral("Boolean"), com::VT_BOOL), true}, com::getter(&I::Get_DropTarget), com::setter(&I::Set_DropTarget), {}, {}},
        {{211, QStringLiteral("HelpFile"), uint8_t(com::DISPATCH_PROPERTYGET|com::DISPATCH_PROPERTYPUT), {P(QString(), QStringLiteral("BSTR"), com::VT_BSTR)}, P(QString(), QStringLiteral("BSTR"), com::VT_BSTR), true}, com::getter(&I::Get_HelpFile), com::setter(&I::Set_HelpFile), {}, {}},
        {{212, QStringLiteral("ScreenSnap"), uint8_t(com::DISPATCH_PROPERTYGET|com::DISPATCH_PROPERTYPUT), {P(QString(), QStringLiteral("Boolean"), com::VT_BOOL)}, P(QString(), QStringLiteral("Boolean"), com::VT_BOOL), true}, com::getter(&I::Get_ScreenSnap), com::setter(&I::Set_ScreenSnap), {}, {}},
        {{213, QStringLiteral("SnapBuffer"), uint8_t(com::DISPATCH_PROPERTYGET|com::DISPATCH_PROPERTYPUT), {P(QString(), QStringLiteral("Integer"), com::VT_I4)}, P(QString(), QStringLiteral("Integer"), com::VT_I4), true}, com::getter(&I::Get_SnapBuffer), com::setter(&I::Set_SnapBuffer), {}, {}},
        {{214, QStringLiteral("DoubleBuffered"), uint8_t(com::DISPATCH_PROPERTYGET|com::DISPATCH_PROPERTYPUT), {P(QString(), QStringLiteral("Boolean"), com::VT_BOOL)}, P(QString(), QStringLiteral("Boolean"), com::VT_BOOL), true}, com::getter(&I::Get_DoubleBuffered), com::setter(&I::Set_DoubleBuffered), {}, {}},
        {{215, QStringLiteral("AlignDisabled"), com::DISPATCH_PROPERTYGET, {}, P(QString(), QStringLiteral("Boolean"), com::VT_BOOL), true}, com::getter(&I::Get_AlignDisabled), {}, {}, {}},
        {{216, QStringLiteral("VisibleDockClientCount"), com::DISPATCH_PROPERTYGET, {}, P(QString(), QStringLiteral("Integer"), com::VT_I4), true}, com::getter(&I::Get_VisibleDockClientCount), {}, {}, {}},
        {{-514, QStringLiteral("Enabled"), uint8_t(com::DISPATCH_PROPERTYGET|com::DISPATCH_PROPERTYPUT), {P(QString(), QStringLiteral("Boolean"), com::VT_BOOL)}, P(QString(), QStringLiteral("Boolean"), com::VT_BOOL), true}, com::getter(&I::Get_Enabled), com::setter(&I::Set_Enabled), {}, {}},
        {{217, QStringLiteral("startKorvexTruck"), com::DISPATCH_METHOD, {P(QStringLiteral("path"), QStringLiteral("BSTR"), com::VT_BSTR), P(QStringLiteral("language"), QStringLiteral("Integer"), com::VT_I4), P(QStringLiteral("nafta"), QStringLiteral("Integer"), com::VT_I4)}, P(QStringLiteral("result"), QStringLiteral("VARIANT"), com::VT_VARIANT), false}, {}, {}, {}, com::metodo(&I::startKorvexTruck)},
        {{218, QStringLiteral("openKorvexTruck"), com::DISPATCH_METHOD, {P(QStringLiteral("idBrand"), QStringLiteral("Integer"), com::VT_I4), P(QStringLiteral("idModel"), QStringLiteral("Integer"), com::VT_I4), P(QStringLiteral("idEngineType"), QStringLiteral("Integer"), com::VT_I4)}, P(QStringLiteral("result"), QStringLiteral("VARIANT"), com::VT_VARIANT), false}, {}, {}, {}, com::metodo(&I::openKorvexTruck)},
        {{219, QStringLiteral("closeKorvexTruck"), com::DISPATCH_METHOD, {}, P(QStringLiteral("result"), QStringLiteral("VARIANT"), com::VT_VARIANT), false}, {}, {}, {}, com::metodo(&I::closeKorvexTruck)},
        {{220, QStringLiteral("connectionType"), uint8_t(com::DISPATCH_PROPERTYGET|com::DISPATCH_PROPERTYPUT), {P(QString(), QStringLiteral("Integer"), com::VT_I4)}, P(QString(), QStringLiteral("Integer"), com::VT_I4), false}, com::getter(&I::Get_connectionType), com::setter(&I::Set_connectionType), {}, {}},
        {{221, QStringLiteral("version"), com::DISPATCH_PROPERTYGET, {}, P(QString(), QStringLiteral("VARIANT"), com::VT_VARIANT), false}, com::getter(&I::Get_version), {}, {}, {}},
        {{222, QStringLiteral("getPrintInformation"), com::DISPATCH_METHOD, {}, P(QStringLiteral("result"), QStringLiteral("VARIANT"), com::VT_VARIANT), false}, {}, {}, {}, com::metodo(&I::getPrintInformation)},
        {{223, QStringLiteral("MACaddress"), uint8_t(com::DISPATCH_PROPERTYGET|com::DISPATCH_PROPERTYPUT), {P(QString(), QStringLiteral("VARIANT"), com::VT_VARIANT)}, P(QString(), QStringLiteral("VARIANT"), com::VT_VARIANT), false}, com::getter(&I::Get_MACaddress), com::setter(&I::Set_MACaddress), {}, {}},
        {{224, QStringLiteral("testConnection"), com::DISPATCH_METHOD, {}, P(QStringLiteral("result"), QStringLiteral("VARIANT"), com::VT_VARIANT), false}, {}, {}, {}, com::metodo(&I::testConnection)},
        {{225, QStringLiteral("activateSimulationMode"), com::DISPATCH_METHOD, {}, P(QStringLiteral("result"), QStringLiteral("VARIANT"), com::VT_VARIANT), false}, {}, {}, {}, com::metodo(&I::activateSimulationMode)},
        {{227, QStringLiteral("getHelpContext"), com::DISPATCH_METHOD, {}, P(QStringLiteral("result"), QStringLiteral("VARIANT"), com::VT_VARIANT), false}, {}, {}, {}, com::metodo(&I::getHelpContext)},
        {{228, QStringLiteral("getVCI_SN"), com::DISPATCH_METHOD, {}, P(QStringLiteral("result"), QStringLiteral("VARIANT"), com::VT_VARIANT), false}, {}, {}, {}, com::metodo(&I::getVCI_SN)},
        {{229, QStringLiteral("getVCI_FW"), com::DISPATCH_METHOD, {}, P(QStringLiteral("result"), QStringLiteral("VARIANT"), com::VT_VARIANT), false}, {}, {}, {}, com::metodo(&I::getVCI_FW)},
        {{233, QStringLiteral("select"), com::DISPATCH_METHOD, {P(QStringLiteral("list"), QStringLiteral("Integer"), com::VT_I4), P(QStringLiteral("item"), QStringLiteral("Integer"), com::VT_I4)}, P(QStringLiteral("result"), QStringLiteral("VARIANT"), com::VT_VARIANT), false}, {}, {}, {}, com::metodo(&I::select)},
        {{234, QStringLiteral("pressButton"), com::DISPATCH_METHOD, {P(QStringLiteral("button"), QStringLiteral("Integer"), com::VT_I4)}, P(QStringLiteral("result"), QStringLiteral("VARIANT"), com::VT_VARIANT), false}, {}, {}, {}, com::metodo(&I::pressButton)},
        {{237, QStringLiteral("versionFW"), com::DISPATCH_PROPERTYGET, {}, P(QString(), QStringLiteral("VARIANT"), com::VT_VARIANT), false}, com::getter(&I::Get_versionFW), {}, {}, {}},
        {{239, QStringLiteral("flagDemo"), uint8_t(com::DISPATCH_PROPERTYGET|com::DISPATCH_PROPERTYPUT), {P(QString(), QStringLiteral("Integer"), com::VT_I4)}, P(QString(), QStringLiteral("Integer"), com::VT_I4), false}, com::getter(&I::Get_flagDemo), com::setter(&I::Set_flagDemo), {}, {}},
        {{241, QStringLiteral("manageKey"), com::DISPATCH_METHOD, {P(QStringLiteral("character"), QStringLiteral("Integer"), com::VT_I4), P(QStringLiteral("keyCode"), QStringLiteral("Integer"), com::VT_I4), P(QStringLiteral("stateMask"), QStringLiteral("Integer"), com::VT_I4)}, P(QStringLiteral("result"), QStringLiteral("VARIANT"), com::VT_VARIANT), false}, {}, {}, {}, com::metodo(&I::manageKey)},
        {{245, QStringLiteral("getUpdateFirmwareComparision"), com::DISPATCH_METHOD, {}, P(QStringLiteral("result"), QStringLiteral("VARIANT"), com::VT_VARIANT), false}, {}, {}, {}, com::metodo(&I::getUpdateFirmwareComparision)},
        {{246, QStringLiteral("startUnits"), com::DISPATCH_METHOD, {P(QStringLiteral("sequenceUnits"), QStringLiteral("BSTR"), com::VT_BSTR)}, P(QStringLiteral("result"), QStringLiteral("VARIANT"), com::VT_VARIANT), false}, {}, {}, {}, com::metodo(&I::startUnits)},
        {{248, QStringLiteral("getVCI_Voltage"), com::DISPATCH_METHOD, {}, P(QStringLiteral("result"), QStringLiteral("VARIANT"), com::VT_VARIANT), false}, {}, {}, {}, com::metodo(&I::getVCI_Voltage)},
        {{249, QStringLiteral("freeVCI"), com::DISPATCH_METHOD, {}, P(QStringLiteral("result"), QStringLiteral("VARIANT"), com::VT_VARIANT), false}, {}, {}, {}, com::metodo(&I::freeVCI)},
        {{250, QStringLiteral("truckVCIbusy"), com::DISPATCH_METHOD, {}, P(QStringLiteral("result"), QStringLiteral("VARIANT"), com::VT_VARIANT), false}, {}, {}, {}, com::metodo(&I::truckVCIbusy)},
        {{251, QStringLiteral("getVCI_MACBluetoothAddress"), com::DISPATCH_METHOD, {}, P(QStringLiteral("result"), QStringLiteral("VARIANT"), com::VT_VARIANT), false}, {}, {}, {}, com::metodo(&I::getVCI_MACBluetoothAddress)},
        {{252, QStringLiteral("advancedTestConnection"), com::DISPATCH_METHOD, {}, P(QStringLiteral("resullt"), QStringLiteral("VARIANT"), com::VT_VARIANT), false}, {}, {}, {}, com::metodo(&I::advancedTestConnection)},
        {{253, QStringLiteral("voltage"), com::DISPATCH_METHOD, {}, P(QStringLiteral("result"), QStringLiteral("VARIANT"), com::VT_VARIANT), false}, {}, {}, {}, com::metodo(&I::voltage)},
        {{254, QStringLiteral("serialNumber"), com::DISPATCH_METHOD, {}, P(QStringLiteral("result"), QStringLiteral("VARIANT"), com::VT_VARIANT), false}, {}, {}, {}, com::metodo(&I::serialNumber)},
        {{255, QStringLiteral("firmwareVersion"), com::DISPATCH_METHOD, {}, P(QStringLiteral("result"), QStringLiteral("VARIANT"), com::VT_VARIANT), false}, {}, {}, {}, com::metodo(&I::firmwareVersion)},
        {{256, QStringLiteral("freeKorvexTruck"), com::DISPATCH_METHOD, {}, P(QStringLiteral("result"), QStringLiteral("VARIANT"), com::VT_VARIANT), false}, {}, {}, {}, com::metodo(&I::freeKorvexTruck)},
    };
}

} // namespace

// The one dispatch table for all controls. It holds no state of a particular control: the wrapper
// passes its own form to invoke with each call, so several controls can share the table. Name
// lookup uses the same object, which keeps the DISPID returned for a name in step with the one
// that invoke understands.
const com::TablaDespacho<IAXKorvex_Truck>& despachoAXKorvex_Truck()
{
    // A local static is built on the first call, and the language guarantees that this happens
    // once even if two threads arrive together. Building it here also avoids depending on the
    // order in which static objects of different source files are initialised, which matters
    // because the factory is registered while the library is loading.
    static const com::TablaDespacho<IAXKorvex_Truck> despacho(filas());
    return despacho;
}

// Describes the library, its two interfaces, the control class and the enumerations. The class
// factory keeps the address of this object and the control wrapper returns a reference to it, so
// it has to be a static and not a value built for each call.
const com::TypeLibInfo& libreriaKorvex_Truck()
{
    // The lambda is called on the spot, so the description can be filled in field by field and
    // still end up const. Its first run also builds the dispatch table and the events table if
    // they do not exist yet. Neither of them calls back into this function, so the nested
    // initialisation cannot wait on itself; keep it that way when adding to filas.
    static const com::TypeLibInfo lib = [] {
        com::TypeLibInfo t;
        t.name = QStringLiteral("Korvex_Truck");
        // Together with the minor number this gives version 1.0. COM identifies a type library by
        // its id and version together, so both parts count when a host looks it up.
        t.majorVersion = 1;
        t.minorVersion = 0;
        // 0x409 is the Windows locale number for English (United States).
        t.lcid = 0x409;
        // The four identifiers in this description are part of the contract with hosts: this one
        // names the library, and those below name the dispatch interface, the events interface and
        // the class. A host that was built against them looks for exactly these values, so they
        // must stay fixed and differ from one another.
        t.libid = {0xf4437588, 0x6d87, 0x432c, {0x9D, 0x24, 0xBD, 0xAB, 0x5C, 0xC7, 0x4B, 0x80}};
        t.helpString = QStringLiteral("Korvex_Truck truck diagnosis control library");
        t.interfaceName = QStringLiteral("IAXKorvex_Truck");
        t.iid = {0xa281ee7a, 0xb6b8, 0x493d, {0xA4, 0xC5, 0xB1, 0x32, 0xA8, 0x27, 0x7A, 0xA2}};
        t.interfaceHelp = QStringLiteral("Dispatch interface for the Korvex_Truck diagnosis control");
        t.eventsName = QStringLiteral("IAXKorvex_TruckEvents");
        // This is the interface that a host's sink implements, as opposed to the one above, which
        // the host calls.
        t.eventsIid = {0x49762199, 0xa5d7, 0x4680, {0x83, 0xD9, 0x2B, 0xD1, 0xA5, 0x80, 0x7F, 0xBF}};
        t.eventsHelp = QStringLiteral("Events interface for the Korvex_Truck diagnosis control");
        t.coclassName = QStringLiteral("AXKorvex_Truck");
        // The class identifier is what a host asks for when it creates the control.
        t.clsid = {0x66eb4c9a, 0xa68c, 0x4641, {0x92, 0x65, 0xE8, 0xB2, 0xF0, 0x1A, 0x76, 0x40}};
        t.coclassHelp = QStringLiteral("Korvex_Truck diagnosis control");
        // Each entry has a name, its own identifier and the named values. The first two names must
        // be spelled exactly as in the type column of the AxBorderStyle and PrintScale rows,
        // because the name is the only link between a row and its enumeration. On the wire the
        // value is a plain VT_I4: a host that sets AxBorderStyle to afbSunken sends 2.
        t.enums = {
            {QStringLiteral("TxActiveFormBorderStyle"),
             {0x93f98288, 0x66d6, 0x4558, {0x8B, 0x42, 0x19, 0x07, 0x18, 0xA2, 0x83, 0x75}},
             {{QStringLiteral("afbNone"), 0}, {QStringLiteral("afbSingle"), 1}, {QStringLiteral("afbSunken"), 2},
              {QStringLiteral("afbRaised"), 3}}},
            {QStringLiteral("TxPrintScale"),
             {0x4945850a, 0x6b93, 0x4db1, {0xBC, 0xB0, 0x5A, 0x43, 0x8F, 0x34, 0xAC, 0xC6}},
             {{QStringLiteral("poNone"), 0}, {QStringLiteral("poProportional"), 1}, {QStringLiteral("poPrintToFit"), 2}}},
            {QStringLiteral("TxMouseButton"),
             {0x5f2c0bcb, 0x8daf, 0x442a, {0xBD, 0x1B, 0x0C, 0x93, 0xC5, 0x5A, 0x85, 0x74}},
             {{QStringLiteral("mbLeft"), 0}, {QStringLiteral("mbRight"), 1}, {QStringLiteral("mbMiddle"), 2}}},
        };
        // Taken from the dispatch table and not from a second call to filas, so what the host
        // reads about a member is what invoke works with. A new row in filas therefore shows up
        // here without further changes.
        t.members = despachoAXKorvex_Truck().miembros();
        // The event rows are the ones whose DISPIDs TEventosDespacho sends, so a sink written from
        // this description recognises the incoming calls.
        t.events = tablaEventosAXKorvex_Truck();
        return t;
    }();
    return lib;
}

} // namespace korvex
