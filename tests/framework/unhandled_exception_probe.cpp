// A program whose timer action throws, for the test of the default exception
// report: it prints the message box's text when the box shows, closes it, and
// ends with whatever status the report leaves.
#include "framework/Application.h"
#include "framework/Exceptions.h"
#include "framework/Timer.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    framework::Application app;
    auto failing = framework::New<framework::Timer>();
    failing->setPeriod(0);
    failing->Action.Attach([](framework::Timer&) { throw framework::OutOfBoundsException("row 12 of 3"); });
    failing->setMode(framework::Timer::ModeSingle);

    QTimer dismisser;
    QObject::connect(&dismisser, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            std::printf("message box: %s\n", qPrintable(box->text()));
            std::fflush(stdout);
            box->accept();
        }
    });
    dismisser.start(10);
    QTimer::singleShot(10000, [] { QCoreApplication::exit(0); }); // the report never quit
    return application.exec();
}
