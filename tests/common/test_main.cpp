// Test main: a Qt application object exists for the whole run, as in the host process.
// Widget test programs get a QApplication on the offscreen platform, or on the platform KORVEX_TEST_QPA
// names (CTest sets QT_QPA_PLATFORM=offscreen for every test; "KORVEX_TEST_QPA=xcb xvfb-run ctest ..."
// runs the widget tests on a real X server).
#include <gtest/gtest.h>

#include <QtGlobal>
#ifdef KORVEX_WIDGET_TESTS
#include "foundation/widgets/Formulario.h"

#include <QApplication>
using KorvexTestApp = QApplication;
#else
#include <QCoreApplication>
using KorvexTestApp = QCoreApplication;
#endif

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsEmpty("KORVEX_TEST_QPA"))
        qputenv("QT_QPA_PLATFORM", qgetenv("KORVEX_TEST_QPA"));
    else if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    KorvexTestApp app(argc, argv);
#ifdef KORVEX_WIDGET_TESTS
    // The widget side of the hub (beep, hiding windows, main-form texts), as the main form installs it.
    korvex::instalarInterfazWidgets();
#endif
    return RUN_ALL_TESTS();
}
