/*
 * Creates the control for a host, guards calls into it and exports the library's entry points.
 * Loading the library runs a static object that registers the class factory, and that factory
 * builds a control wrapper around a new form. Calls and sink changes check the creating thread
 * first, then that the form still exists, and only then reach the form.
 */
#include "host/com/ServidorKorvex_Truck.h"

#include "host/Unit_AXKorvex_Truck.h"
#include "platform/com/ServidorClases.h"

#include <QApplication>
#include <QFileInfo>

#include <dlfcn.h>

namespace korvex {

TControlAXKorvex_Truck::TControlAXKorvex_Truck() : hilo_(std::this_thread::get_id())
{
    form_ = new TAXKorvex_Truck();
    form_->Initialize();
    // Counted last: if building the form throws, the destructor does not run and the count stays
    // balanced.
    com::ServidorClases::objetoCreado();
}

TControlAXKorvex_Truck::~TControlAXKorvex_Truck()
{
    // The QPointer turns null when the form is destroyed elsewhere, for instance by a parent
    // widget, so the form is not deleted twice.
    if (form_)
        delete form_.data();
    com::ServidorClases::objetoDestruido();
}

// Needs only the shared member table, so it checks neither the thread nor the form.
com::HRESULT TControlAXKorvex_Truck::getIDOfName(const QString& name, int32_t* dispid)
{
    return despachoAXKorvex_Truck().getIDOfName(name, dispid);
}

com::HRESULT TControlAXKorvex_Truck::invoke(int32_t dispid, com::InvokeKind kind, std::span<com::Variant> args,
                                            com::Variant* result)
{
    // Apartment model: the control answers only on the thread that created it.
    if (std::this_thread::get_id() != hilo_)
        return com::RPC_E_WRONG_THREAD;
    if (!form_)
        return com::E_UNEXPECTED;
    // A host that releases the control from inside a call (a sink event or a timer during a pumped
    // wait) leaves it alive until the call has returned.
    const std::shared_ptr<TControlAXKorvex_Truck> vivo = weak_from_this().lock();
    return despachoAXKorvex_Truck().invoke(*form_, dispid, kind, args, result);
}

const com::TypeLibInfo& TControlAXKorvex_Truck::typeLib() const
{
    return libreriaKorvex_Truck();
}

QWidget* TControlAXKorvex_Truck::widget()
{
    return form_.data();
}

com::HRESULT TControlAXKorvex_Truck::eventSinkChanged(com::IDispatchLikePtr sink)
{
    if (std::this_thread::get_id() != hilo_)
        return com::RPC_E_WRONG_THREAD;
    if (!form_)
        return com::E_UNEXPECTED;
    // A null sink becomes a null events pointer, which is how a disconnection reaches the form.
    form_->EventSinkChanged(sink ? std::make_shared<TEventosDespacho>(std::move(sink)) : nullptr);
    return com::S_OK;
}

namespace {

int& contadorInicializacion()
{
    static int n = 0;
    return n;
}

// Loading the library registers the factory once.
struct InicializacionServidor {
    InicializacionServidor() { registrarFabricaAXKorvex_Truck(); }
    ~InicializacionServidor() { --contadorInicializacion(); }
} inicializacionServidor;

QString rutaLibreria()
{
    Dl_info info{};
    // The address of a function in this library leads dladdr to the file it was loaded from; an
    // empty path reports failure.
    if (dladdr(reinterpret_cast<void*>(&registrarFabricaAXKorvex_Truck), &info) == 0 || !info.dli_fname)
        return QString();
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteFilePath();
}

} // namespace

void registrarFabricaAXKorvex_Truck()
{
    // The first call sees 0 and registers; a second sees 1 and returns.
    if (contadorInicializacion()++ > 0)
        return;
    com::ClaseServida c;
    // The pointer stays valid because the library description is a static object.
    c.typeLib = &libreriaKorvex_Truck();
    c.miscStatus = kMiscStatusAXKorvex_Truck;
    c.toolboxBitmap = 1;
    c.threadingModel = QStringLiteral("Apartment");
    c.crear = []() -> com::IControlLikePtr {
        // A form needs the host's widget application, on its thread.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            return nullptr;
        // Must be owned by a shared_ptr, or weak_from_this in invoke could not keep the control
        // alive.
        return std::make_shared<TControlAXKorvex_Truck>();
    };
    com::ServidorClases::registrarClase(std::move(c));
}

} // namespace korvex

#define KORVEX_EXPORT extern "C" __attribute__((visibility("default")))

KORVEX_EXPORT korvex::com::HRESULT DllGetClassObject(const korvex::com::Guid* clsid, const korvex::com::Guid* iid,
                                                     void** out)
{
    return korvex::com::ServidorClases::getClassObject(clsid, iid, out);
}

KORVEX_EXPORT korvex::com::HRESULT DllCanUnloadNow()
{
    return korvex::com::ServidorClases::canUnloadNow();
}

KORVEX_EXPORT korvex::com::HRESULT DllRegisterServer()
{
    const QString ruta = korvex::rutaLibreria();
    // Without a path there is nothing to register, so the failure is returned before the server is
    // called.
    if (ruta.isEmpty())
        return korvex::com::SELFREG_E_CLASS;
    return korvex::com::ServidorClases::registerServer(ruta);
}

KORVEX_EXPORT korvex::com::HRESULT DllUnregisterServer()
{
    return korvex::com::ServidorClases::unregisterServer();
}
