// The class server of the control library: the control object handed to hosts (dispatch over the
// member table on the creating thread, the form's widget, the event sink), and the class factory
// registered once when the library is loaded.
#pragma once

#include "platform/com/Interfaces.h"

#include <QPointer>

#include <memory>
#include <thread>

namespace korvex {

class TAXKorvex_Truck;

// The control wrapper: one per created control; counted as a live object of the server.
class TControlAXKorvex_Truck final : public com::IControlLike,
                                     public std::enable_shared_from_this<TControlAXKorvex_Truck> {
public:
    TControlAXKorvex_Truck();
    ~TControlAXKorvex_Truck() override;

    com::HRESULT getIDOfName(const QString& name, int32_t* dispid) override;
    com::HRESULT invoke(int32_t dispid, com::InvokeKind kind, std::span<com::Variant> args,
                        com::Variant* result) override;
    const com::TypeLibInfo& typeLib() const override;
    QWidget* widget() override;
    com::HRESULT eventSinkChanged(com::IDispatchLikePtr sink) override;

    TAXKorvex_Truck* form() const { return form_; }

private:
    std::thread::id hilo_;
    QPointer<TAXKorvex_Truck> form_;
};

// Registers the control's class factory with the server (once; further calls only count).
void registrarFabricaAXKorvex_Truck();

} // namespace korvex
