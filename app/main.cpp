// The demo program. Start-up: the run time (QApplication), the application
// object with its menu bar, registered before any window, then the main
// window as the default window, and the event loop until the user quits.
#include "app/App.h"
#include "app/DemoWindow.h"

#include <QApplication>
#include <QFileInfo>
#include <QRegularExpression>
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
    QApplication runtime(argc, argv);
    class App app;
    return app.Run([] { DemoWindow(); });
}
