// Test entry point for suites that need the application: widgets, timers,
// pictures and fonts all want a QApplication.
#include "framework/Application.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    // An exception that reaches the framework fails the test that caused it
    // (the default report would wait for a message box to be dismissed).
    framework::Application::SetExceptionReport([](const QString& type, const QString& message) {
        ADD_FAILURE() << "unhandled " << type.toStdString() << ": " << message.toStdString();
    });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
