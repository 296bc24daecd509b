#pragma once
// Both windows built offscreen as the program builds them, with the
// application object, and the dialogs and quitting answered by the test.
#include "app/App.h"
#include "app/DemoWindow.h"
#include "app/MainMenuBar.h"
#include "app/OptionWindow.h"
#include "framework/Dialogs.h"
#include "tests/canvas/TestAccess.h"

#include <QApplication>
#include <gtest/gtest.h>

class DemoFixture : public ::testing::Test {
protected:
    void SetUp() override {
        framework::Application::SetQuitHandler([this] { ++quits; });
        main = &DemoWindow();
        QApplication::setActiveWindow(main);
    }
    void TearDown() override {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* window = dynamic_cast<framework::Window*>(widget)) window->Close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        framework::Application::SetQuitHandler(nullptr);
        framework::SetColorChooser(nullptr);
    }

    ruVexTabulon::tabulon& grid() { return main->tabulon1(); }
    // Applies a pending zoom request as the canvas's 1 ms timer would.
    void applyZoom() { ruVexGlidepaneTestAccess::zoomTimer(grid())->Fire(); }
    // Runs Thread1 to its end, slice by slice.
    int runThread() {
        int slices = 0;
        while (main->Thread1().State() == framework::Thread::Running && slices < 100000)
            main->Thread1().RunSlice(), ++slices;
        return slices;
    }

    class App app;
    class DemoWindow* main = nullptr;
    int quits = 0;
};
