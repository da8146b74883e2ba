// Test main: a Qt application object exists for the whole run, as in the host process.
// Widget test programs get a QApplication on the offscreen platform.
#include <gtest/gtest.h>

#include <QtGlobal>
#ifdef KORVEX_WIDGET_TESTS
#include <QApplication>
using KorvexTestApp = QApplication;
#else
#include <QCoreApplication>
using KorvexTestApp = QCoreApplication;
#endif

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    KorvexTestApp app(argc, argv);
    return RUN_ALL_TESTS();
}
