// The interfaces between a host and a class served by a library: late-bound dispatch, the control
// object a host embeds, and the class factory. Lifetimes are shared references; the server counts the
// objects that are alive.
#pragma once

#include "platform/com/Hresult.h"
#include "platform/com/TablaTipos.h"
#include "platform/com/Variant.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <span>

class QWidget;

namespace korvex::com {

// Late-bound calls. Arguments are in declaration order; every argument is passed by reference, so a
// callee may write into it (event sinks do). `result` may be null when the caller wants no value.
class IDispatchLike {
public:
    virtual ~IDispatchLike() = default;
    // The DISPID of a member by its name (without regard to case); DISP_E_UNKNOWNNAME when none.
    virtual HRESULT getIDOfName(const QString& name, int32_t* dispid) = 0;
    virtual HRESULT invoke(int32_t dispid, InvokeKind kind, std::span<Variant> args, Variant* result) = 0;
};
using IDispatchLikePtr = std::shared_ptr<IDispatchLike>;

// A control: dispatch, its type library, the widget a host places into its window, and the connection
// of the host's event sink (none to disconnect).
class IControlLike : public IDispatchLike {
public:
    virtual const TypeLibInfo& typeLib() const = 0;
    virtual QWidget* widget() = 0;
    virtual HRESULT eventSinkChanged(IDispatchLikePtr sink) = 0;
};
using IControlLikePtr = std::shared_ptr<IControlLike>;

class IClassFactoryLike {
public:
    virtual ~IClassFactoryLike() = default;
    // iid: IID_IUnknown, IID_IDispatch or the class's default interface; E_NOINTERFACE otherwise.
    virtual HRESULT createInstance(const Guid& iid, IControlLikePtr* out) = 0;
    // Keeps the server loaded while locked (counted).
    virtual HRESULT lockServer(bool lock) = 0;
};

// The four entry points of a class-server library, as a host finds them with dlsym.
using DllGetClassObjectFn = HRESULT (*)(const Guid* clsid, const Guid* iid, void** out);
using DllCanUnloadNowFn = HRESULT (*)();
using DllRegisterServerFn = HRESULT (*)();
using DllUnregisterServerFn = HRESULT (*)();

} // namespace korvex::com
