// The demo program. Until the grid stands, its main window shows the canvas
// with a large scrolling layer to look at and scroll.
#include "app/SampleLayer.h"
#include "canvas/ruVexGlidepane.h"
#include "framework/Application.h"
#include "framework/Window.h"

#include <QApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <cstdio>
#include <cstdlib>

namespace {
// A local X display (":N") whose server socket is missing cannot be reached.
bool localDisplayReachable(const QString& display) {
    static const QRegularExpression local("^(unix)?:(\\d+)(\\.\\d+)?$");
    const QRegularExpressionMatch match = local.match(display);
    if (!match.hasMatch()) return true; // remote or unusual: let Qt try
    return QFileInfo::exists("/tmp/.X11-unix/X" + match.captured(2));
}

// Qt aborts with a long message when no display can be reached; say it in one line.
bool displayAvailable() {
    if (std::getenv("QT_QPA_PLATFORM") || std::getenv("WAYLAND_DISPLAY")) return true;
    const char* display = std::getenv("DISPLAY");
    return display && *display && localDisplayReachable(QString::fromLocal8Bit(display));
}
} // namespace

int main(int argc, char* argv[]) {
    if (!displayAvailable()) {
        std::fprintf(stderr, "Tabulon needs a display: none can be reached (check DISPLAY).\n");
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
