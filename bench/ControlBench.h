// What the benchmarks that start the control as a host does share: the control made through the library's
// class factory, a member call by name and the private runtime folder the control's named locks need.
#pragma once

#include "host/com/IAXKorvex_Truck.h"
#include "platform/com/ServidorClases.h"
#include "platform/com/TablaTipos.h"
#include "platform/com/Variant.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <vector>

extern "C" korvex::com::HRESULT DllGetClassObject(const korvex::com::Guid*, const korvex::com::Guid*, void**);

namespace korvex::bench {

// The control as a host makes it: the library's class factory, its IDispatch.
inline com::IControlLikePtr nuevoControl()
{
    void* pv = nullptr;
    const com::Guid clsid = libreriaKorvex_Truck().clsid;
    DllGetClassObject(&clsid, &com::IID_IClassFactory, &pv);
    com::IControlLikePtr c;
    static_cast<com::IClassFactoryLike*>(pv)->createInstance(com::IID_IDispatch, &c);
    return c;
}

// Calls the control's method `nombre` by its dispatch id and gives its result.
template <typename Control>
com::Variant llamadaControl(Control& control, const QString& nombre, std::vector<com::Variant> args)
{
    int32_t dispid = 0;
    control->getIDOfName(nombre, &dispid);
    com::Variant r;
    control->invoke(dispid, com::DISPATCH_METHOD, args, &r);
    return r;
}

// Makes `carpeta`/run, readable by its owner only, the runtime folder of this process.
inline void carpetaEjecucion(const QString& carpeta)
{
    const QString runtime = carpeta + "/run";
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
}

} // namespace korvex::bench
