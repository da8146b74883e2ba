// The function-groups screen of a started control handing a display system's first output to the tester
// display: the wait shown since the connection ends with it.
#include "screens/diagnosis/menudisplay/Frame_MenuDisplay.h"
#include "screens/diagnosis/tipoaccion/Frame_TipoAccion.h"

#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/panels/PanelesVentana.h"
#include "mainwindow/services/VentanaPrincipal.h"

#include "common/ControlHost.h"
#include "common/InstalacionPrueba.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::com;

TEST(DisplayTipoAccion, TheFirstDisplayOutputShowsTheTesterDisplayAndEndsTheWindowsWait)
{
    QTemporaryDir carpeta;
    test::InstalacionDemo demo;
    test::carpetaEjecucionPropia(carpeta.path());
    IControlLikePtr control = test::nuevoControl();
    ASSERT_TRUE(control);
    ASSERT_EQ(test::llamarControl(control, "startKorvexTruck",
                                  {Variant::bstr(demo.path()), Variant::i4(1), Variant::i4(0)}),
              Variant::i4(1));
    auto* v = dynamic_cast<TVentanaPrincipal*>(ventanaPrincipal().get());
    ASSERT_NE(v, nullptr);
    auto* tipo = dynamic_cast<TFrame_TipoAccion*>(v->frameDe(fTipoAccion));
    ASSERT_NE(tipo, nullptr);
    // The connection's wait, as the window shows it: the work panel is disabled under it.
    v->paneles().mostrarEspera(QStringLiteral("Please wait..."), true);
    ASSERT_TRUE(v->componenteVisible(QStringLiteral("Panel_Espera")));
    ASSERT_FALSE(v->componenteHabilitado(QStringLiteral("Panel_Work")));

    static_cast<IAcciones_DATA_COM*>(tipo)->mostrarDisplay(3, QByteArray("D13 ENGINE"));

    EXPECT_EQ(v->frame_Actual, MENUDISPLAY);
    auto* d = dynamic_cast<TFrame_MenuDisplay*>(v->frameDe(fMenuDisplay));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->textoDisplay().toStdString(), "D13 ENGINE");
    EXPECT_FALSE(v->componenteVisible(QStringLiteral("Panel_Espera")));
    EXPECT_TRUE(v->componenteHabilitado(QStringLiteral("Panel_Work")));
    control.reset();
    qunsetenv("XDG_RUNTIME_DIR");
}
