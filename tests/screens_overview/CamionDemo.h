// The control as a host starts it on a demo installation, with the demo truck H700 opened: its main
// window, or null (with the failed step reported) when a step fails.
#pragma once

#include "mainwindow/form/VentanaPrincipal.h"

#include "common/ControlHost.h"

#include <gtest/gtest.h>

namespace korvex::test {

inline TVentanaPrincipal* abrirCamionDemo(com::IControlLikePtr& control, const QString& carpeta, const QString& demo)
{
    using com::Variant;
    carpetaEjecucionPropia(carpeta);
    control = nuevoControl();
    if (!control)
        return nullptr;
    const Variant inicio =
        llamarControl(control, "startKorvexTruck", {Variant::bstr(demo), Variant::i4(1), Variant::i4(0)});
    EXPECT_EQ(inicio, Variant::i4(1));
    auto* v = dynamic_cast<TVentanaPrincipal*>(ventanaPrincipal().get());
    if (inicio != Variant::i4(1) || !v)
        return nullptr;
    const Variant abierto =
        llamarControl(control, "openKorvexTruck", {Variant::i4(-1), Variant::i4(10103), Variant::i4(4)});
    EXPECT_EQ(abierto, Variant::ui1(1));
    return abierto == Variant::ui1(1) ? v : nullptr;
}

} // namespace korvex::test
