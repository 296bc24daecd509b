#include <QApplication>
#include <QLabel>
#include <QMainWindow>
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
    QMainWindow window;
    window.setWindowTitle("Tabulon");
    window.setCentralWidget(new QLabel("Tabulon"));
    window.resize(800, 600);
    window.show();
    return application.exec();
}
