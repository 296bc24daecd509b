// The demo program. Until the grid stands, its main window shows the canvas
// with a large scrolling layer to look at and scroll.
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

// A labelled checkerboard of 100-unit cells, so scrolling and zoom show.
bool paintSampleLayer(framework::Graphics& g, const ruVexGeometry::DoubleRectRef& area, double scale,
                      double originX, double originY) {
    constexpr int cell = 100;
    const int firstColumn = std::max(0, int(area->left()) / cell);
    const int firstRow = std::max(0, int(area->top()) / cell);
    for (int row = firstRow; row * cell < area->bottom(); ++row) {
        for (int column = firstColumn; column * cell < area->right(); ++column) {
            const bool dark = (row + column) % 2 == 1;
            g.setForeColor(dark ? framework::Color::RGB(0xD8, 0xE4, 0xF0) : framework::Color::RGB(0xFF, 0xFF, 0xFF));
            const double x = (column * cell - originX) * scale;
            const double y = (row * cell - originY) * scale;
            g.FillRect(x, y, cell * scale, cell * scale);
            g.setForeColor(framework::Color::RGB(0x40, 0x40, 0x40));
            g.setTextSize(11 * scale);
            g.DrawString(QString("%1:%2").arg(row).arg(column), x + 6 * scale, y + 18 * scale);
        }
    }
    return true;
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
