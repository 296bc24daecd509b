// Canvas speed figures: the time of one composited frame of an 800 x 600
// view over a layer of a million 22-pixel rows, in each render mode, and of
// queueing many repaint requests. Prints one line per figure.
#include "app/SampleLayer.h"
#include "canvas/ruVexGlidepane.h"
#include "framework/Timer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <cstdio>

namespace {
constexpr int kRows = 1000000;
constexpr int kRowHeight = 22;
constexpr int kFrames = 50;

double microsecondsPerFrame(ruVexGlidepane& canvas, QImage& target) {
    QElapsedTimer clock;
    clock.start();
    for (int frame = 0; frame < kFrames; ++frame) {
        canvas.setScrollPositionY(frame * 5000.0);
        canvas.render(&target);
    }
    return clock.nsecsElapsed() / 1000.0 / kFrames;
}

double microsecondsToQueue(ruVexGlidepane& canvas, int requests) {
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < requests; ++i) canvas.RefreshRectScrollingLayer((i * 37) % 700, (i * 53) % 500, 20, 20);
    return clock.nsecsElapsed() / 1000.0;
}
} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const struct {
        const char* name;
        int mode;
    } modes[] = {{"vector", ruVexGlidepane::RenderModeVector}, {"bitmap", ruVexGlidepane::RenderModeBitmap}};
    for (const auto& mode : modes) {
        ruVexGlidepane canvas;
        canvas.resize(800, 600);
        canvas.PaintScrollingLayer.Attach([](framework::Graphics& g, framework::Graphics*,
                                             const ruVexGeometry::DoubleRectRef& area, double scale, double x,
                                             double y) { return paintSampleLayer(g, area, scale, x, y); });
        canvas.OpenControl();
        canvas.setrenderMode(mode.mode);
        canvas.setScrollingLayerSize(framework::New<framework::Size>(800, kRows * kRowHeight));
        QImage target(800, 600, QImage::Format_ARGB32_Premultiplied);
        std::printf("frame, %s mode, 1,000,000 rows: %.0f us\n", mode.name, microsecondsPerFrame(canvas, target));
        std::printf("queue 10,000 requests, %s mode: %.0f us\n", mode.name,
                    microsecondsToQueue(canvas, 10000));
        canvas.CloseControl();
    }
    return 0;
}
