// The control as a host creates it: through the library's class factory, as its IDispatch.
#pragma once

#include "host/com/IAXKorvex_Truck.h"
#include "platform/com/ServidorClases.h"

#include <gtest/gtest.h>

extern "C" korvex::com::HRESULT DllGetClassObject(const korvex::com::Guid*, const korvex::com::Guid*, void**);

namespace korvex::test {

inline com::IControlLikePtr nuevoControl()
{
    void* pv = nullptr;
    const com::Guid clsid = libreriaKorvex_Truck().clsid;
    EXPECT_EQ(DllGetClassObject(&clsid, &com::IID_IClassFactory, &pv), com::S_OK);
    com::IControlLikePtr c;
    EXPECT_EQ(static_cast<com::IClassFactoryLike*>(pv)->createInstance(com::IID_IDispatch, &c), com::S_OK);
    return c;
}

} // namespace korvex::test
