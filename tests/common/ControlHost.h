// The control as a host creates it: through the library's class factory, as its IDispatch.
#pragma once

#include "host/com/IAXKorvex_Truck.h"
#include "platform/com/ServidorClases.h"

#include <gtest/gtest.h>

#include "common/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <QWidget>

#include <vector>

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

// A method of the control called by name, as the host calls it.
inline com::Variant llamarControl(const com::IControlLikePtr& c, const QString& nombre, std::vector<com::Variant> args = {})
{
    int32_t dispid = 0;
    EXPECT_EQ(c->getIDOfName(nombre, &dispid), com::S_OK);
    com::Variant r;
    EXPECT_EQ(c->invoke(dispid, com::DISPATCH_METHOD, args, &r), com::S_OK) << nombre.toStdString();
    return r;
}

// An owner-only runtime folder below `carpeta` as XDG_RUNTIME_DIR: the control's named locks live there,
// apart from the other tests' ones.
inline void carpetaEjecucionPropia(const QString& carpeta)
{
    const QString runtime = carpeta + "/run";
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
}


// A picture of the window as it stands (after the pending events) in build/screens/NAME.png.
inline void guardarPantalla(QWidget* ventana, const QString& nombre)
{
    QApplication::processEvents();
    const QString dir = QDir(binDir() + "/..").absolutePath() + "/screens/";
    QDir().mkpath(dir);
    QImage img(ventana->size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    ventana->render(&img);
    EXPECT_TRUE(img.save(dir + nombre + ".png", "PNG"));
}

} // namespace korvex::test
