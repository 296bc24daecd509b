// The demo program. Until the grid stands, its main window shows the canvas
// with a large scrolling layer to look at and scroll.
#include "app/SampleLayer.h"
#include "canvas/ruVexGlidepane.h"
#include "framework/Application.h"
#include "framework/Window.h"

#include <QApplication>
#include <QVBoxLayout>
#include <cstdio>
#include <cstdlib>

namespace {
// Qt aborts with a long message when no display can be reached; say it in one line.
bool displayAvailable() {
    const bool platformChosen = std::getenv("QT_QPA_PLATFORM") != nullptr;
    return platformChosen || std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char* argv[]) {
    if (!displayAvailable()) {
        std::fprintf(stderr, "Tabulon needs a display: none is available (DISPLAY is not set).\n");
        return 1;
    }
    QApplication application(argc, argv);
    framework::Application app;

    framework::Window window;
    window.setTitle("Tabulon");
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* canvas = new ruVexGlidepane(&window);
    layout->addWidget(canvas);
    canvas->setBackgroundColor(framework::Color::RGB(0xF4, 0xF4, 0xF4));
    canvas->PaintScrollingLayer.Attach([](framework::Graphics& g, framework::Graphics*,
                                          const ruVexGeometry::DoubleRectRef& area, double scale, double originX,
                                          double originY) { return paintSampleLayer(g, area, scale, originX, originY); });
    canvas->setScrollingLayerSize(framework::New<framework::Size>(3000, 20000));
    window.resize(800, 600);
    window.show();
    return application.exec();
}
