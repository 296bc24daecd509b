// Looks at the canvas as a user would: opens a window on the real display,
// drags the vertical scrollbar thumb, scrolls with a trackpad gesture and a
// wheel notch, zooms with a pinch, and saves a screenshot after each step
// into the folder given as the first argument. Not a test: run it under a
// virtual display and look at the pictures.
#include "app/SampleLayer.h"
#include "canvas/ruVexGlidepane.h"
#include "framework/Application.h"
#include "framework/Window.h"

#include <QApplication>
#include <QDir>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

void settle(int milliseconds) { QTest::qWait(milliseconds); }

void shoot(QWidget& window, const QString& folder, const QString& name) {
    settle(100);
    window.screen()->grabWindow(window.winId()).save(QDir(folder).filePath(name + ".png"));
}

void sendWheel(QWidget& target, QPoint at, QPoint pixels, Qt::ScrollPhase phase) {
    QWheelEvent wheel(at, target.mapToGlobal(at), pixels, pixels * 2, Qt::NoButton, Qt::NoModifier, phase, false);
    QCoreApplication::sendEvent(&target, &wheel);
}

void sendNotch(QWidget& target, QPoint at, int notches) {
    QWheelEvent wheel(at, target.mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&target, &wheel);
}

void sendPinch(QWidget& target, QPoint at, double value) {
    QNativeGestureEvent pinch(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2, at,
                              target.mapToGlobal(at), target.mapToGlobal(at), value, QPointF());
    QCoreApplication::sendEvent(&target, &pinch);
}
} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    framework::Application app;
    const QString folder = argc > 1 ? argv[1] : ".";

    framework::Window window;
    window.setTitle("Canvas");
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* canvas = new ruVexGlidepane(&window);
    layout->addWidget(canvas);
    canvas->setBackgroundColor(framework::Color::RGB(0x30, 0x60, 0x90));
    canvas->PaintScrollingLayer.Attach([](framework::Graphics& g, framework::Graphics*,
                                          const ruVexGeometry::DoubleRectRef& area, double scale, double x,
                                          double y) { return paintSampleLayer(g, area, scale, x, y); });
    canvas->setScrollingLayerSize(framework::New<framework::Size>(1200, 5000));
    window.resize(600, 400);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        qWarning("the window was never shown");
        return 1;
    }
    settle(600);
    shoot(window, folder, "1-start");

    // Drag the vertical thumb from the top down by 150 pixels.
    const QPoint thumb(canvas->Width() - 6, 10);
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, thumb);
    for (int dy = 10; dy <= 150; dy += 10) QTest::mouseMove(canvas, thumb + QPoint(0, dy));
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, thumb + QPoint(0, 150));
    shoot(window, folder, "2-thumb-dragged");

    // A two-finger scroll to the right and down, with momentum.
    const QPoint middle(300, 200);
    sendWheel(*canvas, middle, {0, 0}, Qt::ScrollBegin);
    for (int i = 0; i < 5; ++i) sendWheel(*canvas, middle, {-30, -40}, Qt::ScrollUpdate);
    sendWheel(*canvas, middle, {0, 0}, Qt::ScrollEnd);
    settle(800);
    shoot(window, folder, "3-trackpad-scrolled");

    // One notch of a mouse wheel toward the end: three rows of 20 pixels.
    sendNotch(*canvas, middle, 1);
    settle(800);
    shoot(window, folder, "3b-wheel-notch");

    // Pinch to zoom in about the middle.
    for (int i = 0; i < 10; ++i) {
        sendPinch(*canvas, middle, 0.05);
        settle(20);
    }
    settle(300);
    shoot(window, folder, "4-pinched");

    canvas->setZoom(0.5);
    settle(400);
    shoot(window, folder, "5-zoom-half");

    // Smaller than the view: the layer is centred over the background colour.
    canvas->setZoom(0.3);
    settle(400);
    shoot(window, folder, "6-zoom-small");
    return 0;
}
