// The demo's row generator with a million rows: "AddRows x" from the main
// thread and from the cooperative thread, each timed until the grid shows its
// last row, the window's paint rate while the thread generates, the
// process's memory with the rows, and giving every row a picture. Medians of a few runs, one line per figure.
#include "app/App.h"
#include "app/DemoWindow.h"
#include "bench/Median.h"
#include "framework/Application.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <cstdio>
#include <vector>

namespace {
constexpr int kRuns = 3;
constexpr int kRows = 1000000;

double residentMegabytes() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

// Counts the grid's paints.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// Runs the event loop until the grid's layer holds every row, then scrolls to
// the end and paints once: the last row is on screen.
void showLastRow(ruVexTabulon::tabulon& grid, int rows) {
    const long long height = static_cast<long long>(rows) * grid.RowHeight() + grid.HeadingHeight();
    while (grid.ScrollingLayerHeight() < height) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    grid.setScrollPositionY(1e12);
    grid.repaint();
}

class DemoWindow& freshWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = dynamic_cast<framework::Window*>(widget)) window->Close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    class DemoWindow& window = DemoWindow();
    window.RowCountPopup().setListIndex(3);
    return window;
}
} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication runtime(argc, argv);
    class App app;
    framework::Application::SetQuitHandler([] {});
    std::vector<double> mainThread, generateOnly, fromThread, fps, pictures;
    double memory = 0; // of the first run: later runs reuse what the earlier ones freed
    const double baseline = residentMegabytes();
    for (int run = 0; run < kRuns; ++run) {
        {
            class DemoWindow& window = freshWindow();
            const int before = window.tabulon1().ListCount;
            QElapsedTimer clock;
            clock.start();
            window.PushButton2().click();
            generateOnly.push_back(clock.nsecsElapsed() / 1e6);
            showLastRow(window.tabulon1(), before + kRows);
            mainThread.push_back(clock.nsecsElapsed() / 1e6);
            if (run == 0) memory = residentMegabytes() - baseline;
            clock.restart();
            window.PopulateRowPictures(true);
            window.tabulon1().repaint();
            pictures.push_back(clock.nsecsElapsed() / 1e6);
        }
        {
            class DemoWindow& window = freshWindow();
            auto& grid = window.tabulon1();
            const int before = grid.ListCount;
            window.ThreadCheckbox().setValue(true);
            PaintCounter counter;
            grid.installEventFilter(&counter);
            // A user scrolling all the while: the view asks for a frame every 16 ms.
            QTimer scroller;
            int step = 0;
            QObject::connect(&scroller, &QTimer::timeout, [&] {
                grid.setScrollPositionY((++step % 50) * 22.0);
                grid.Invalidate();
            });
            scroller.start(16);
            QElapsedTimer clock;
            clock.start();
            window.PushButton2().click();
            while (window.Thread1().State() == framework::Thread::Running)
                QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            const double generating = clock.nsecsElapsed() / 1e9;
            fps.push_back(counter.paints / generating);
            scroller.stop();
            showLastRow(grid, before + kRows);
            fromThread.push_back(clock.nsecsElapsed() / 1e6);
            grid.removeEventFilter(&counter);
        }
    }
    std::printf("AddRows x 1,000,000 from the main thread, until the last row shows: %.0f ms (generating: %.0f ms)\n",
                median(mainThread), median(generateOnly));
    std::printf("AddRows x 1,000,000 from the thread, until the last row shows: %.0f ms\n", median(fromThread));
    std::printf("paints per second while the thread generates: %.1f\n", median(fps));
    std::printf("memory of 1,000,001 rows (resident, above start-up): %.0f MB\n", memory);
    std::printf("row pictures for 1,000,001 rows, until painted: %.0f ms\n", median(pictures));
    return 0;
}
