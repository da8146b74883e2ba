// A real form of the control on a fresh test installation, started with its language and control texts
// as the start-up applies them, its upper area and work panel shown.
#pragma once

#include "common/InstalacionPrueba.h"
#include "common/VentanaPrueba.h"

#include "foundation/settings/InicioConfiguracion.h"
#include "foundation/settings/Unit_Configuracion.h"

#include <gtest/gtest.h>

#include <memory>

namespace korvex::test {

class VentanaInstaladaTest : public VentanaTest {
protected:
    void SetUp() override
    {
        VentanaTest::SetUp();
        inicio = std::make_unique<TInicioConfiguracion>();
        ASSERT_EQ(inicio->iniciar(inst.path(), 1, false), 1) << inicio->error().toStdString();
        v->cargarTextosControles();
        TConfiguracion::instancia()->cargarTextoControl(form.get());
        for (const char* n : {"Panel_Superior", "Panel_Work"})
            v->setComponenteVisible(QLatin1String(n), true);
    }
    void TearDown() override
    {
        VentanaTest::TearDown();
        inicio.reset();
    }

    InstalacionPrueba inst;
    std::unique_ptr<TInicioConfiguracion> inicio;
};

} // namespace korvex::test
