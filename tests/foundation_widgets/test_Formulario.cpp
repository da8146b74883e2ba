/*
 * Checks that the registered main form is found only under the exact, case-sensitive name
 * AXKorvex_Truck, and no longer after its deletion.
 */
#include "foundation/widgets/Formulario.h"

#include <gtest/gtest.h>

using namespace korvex;

TEST(Formulario, MainFormByExactClassName)
{
    auto* form = new QWidget();
    establecerFormularioPrincipal(form);
    EXPECT_EQ(obtenerFormulario("AXKorvex_Truck"), form);
    EXPECT_EQ(obtenerFormulario("axkorvex_truck"), nullptr);
    EXPECT_EQ(obtenerFormulario("TAXKorvex_Truck"), nullptr);
    delete form;
    EXPECT_EQ(obtenerFormulario("AXKorvex_Truck"), nullptr);
}
