// Pinch, rotate and touches as they reach an opened canvas through its
// tracking view: as native messages and as Qt's own gesture and touch events.
#include "TestAccess.h"

#include "framework/Shell.h"
#include "native/ObjectRuntime.h"

#include <QCoreApplication>
#include <QNativeGestureEvent>
#include <QTest>
#include <QTouchEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using Access = ruVexGlidepaneTestAccess;
using framework::New;
using framework::Timer;
using ruVexGeometry::DoubleRect;

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// An opened 500 x 400 canvas at (20, 30) in its window, over a 1000 x 800 layer.
struct GestureCanvas {
    // The stub answers any shell command the control runs while opening, so the test does not
    // depend on the system it runs on. It is removed straight after OpenControl.
    GestureCanvas() {
        framework::Shell::SetRunner([](const QString&) { return QString(); });
        window.resize(600, 500);
        canvas = new ruVexGlidepane(&window);
        canvas->setGeometry(20, 30, 500, 400);
        canvas->OpenControl();
        framework::Shell::SetRunner(nullptr);
        canvas->setScrollingLayerSize(New<framework::Size>(1000, 800));
        // The view is a child of the canvas and the canvas a child of window, so neither pointer
        // is deleted here.
        view = canvas->findChild<native::NSView*>(QString(), Qt::FindDirectChildrenOnly);
    }
    // Zooming takes two stages: a request records a pending factor and arms this timer, and the
    // layer changes when the timer fires. With the timer not armed the call does nothing, so it
    // can also follow a request that changed nothing.
    void runZoomStep() {
        if (Access::zoomTimer(*canvas)->Mode() == Timer::ModeSingle) Access::zoomTimer(*canvas)->Fire();
    }

    QWidget window;
    ruVexGlidepane* canvas = nullptr;
    native::NSView* view = nullptr;
};

// The two roads a gesture takes to the tracking view.
enum class Road { NativeMessage, QtEvent };
const Road kRoads[] = {Road::NativeMessage, Road::QtEvent};
const char* nameOf(Road road) { return road == Road::NativeMessage ? "native message" : "Qt event"; }

// Sends one gesture step at a canvas position down the chosen road: to the tracking view as a
// native message, or to the canvas as a Qt event. For a pinch, value is the fraction to grow by;
// for a rotation it is the angle.
void sendGesture(GestureCanvas& f, Road road, int type, QPointF at, float value) {
    const bool magnify = type == native::NSEventTypeMagnify;
    if (road == Road::NativeMessage) {
        native::NSEvent event = native::MakeEvent(*f.canvas, type, at);
        (magnify ? event.magnification : event.rotation) = value;
        f.view->Deliver(magnify ? "magnifyWithEvent:" : "rotateWithEvent:", event);
        return;
    }
    QNativeGestureEvent gesture(magnify ? Qt::ZoomNativeGesture : Qt::RotateNativeGesture,
                                QPointingDevice::primaryPointingDevice(), 2, at, at, f.canvas->mapToGlobal(at), value,
                                QPointF());
    // sendEvent delivers before it returns, so the caller can check the result at once.
    QCoreApplication::sendEvent(f.canvas, &gesture);
}

const QPointingDevice* touchDevice() {
    // Created once and shared, so the press and the release of a touch come from the same device.
    static QPointingDevice* device = QTest::createTouchDevice();
    return device;
}

void sendTouch(GestureCanvas& f, Road road, bool began) {
    if (road == Road::NativeMessage) {
        native::NSEvent event = native::MakeEvent(*f.canvas, native::NSEventTypeDirectTouch, QPointF(10, 10));
        f.view->Deliver(began ? "touchesBeganWithEvent:" : "touchesEndedWithEvent:", event);
        return;
    }
    // The point id is the same for press and release, which makes them one finger to Qt.
    const QEventPoint point(1, began ? QEventPoint::State::Pressed : QEventPoint::State::Released, QPointF(10, 10),
                            QPointF(10, 10));
    QTouchEvent touch(began ? QEvent::TouchBegin : QEvent::TouchEnd, touchDevice(), Qt::NoModifier, {point});
    QCoreApplication::sendEvent(f.canvas, &touch);
}

struct Raised {
    double value, x, y;
};
} // namespace

// ---- pinch ----

TEST(MagnifyGesture, ZoomsAboutThePointer) {
    for (const Road road : kRoads) {
        SCOPED_TRACE(nameOf(road));
        GestureCanvas f;
        ruVexGlidepane& canvas = *f.canvas;
        // With the layer 50 to the left, view x 200 is layer x 250. That layer point has to stay
        // under the pointer when the zoom changes.
        canvas.setScrollBounds(New<DoubleRect>(-50, 0, 1000, 800));
        std::vector<Raised> raised;
        // Returning false leaves the gesture to the canvas, which then zooms by itself.
        canvas.Magnify.Attach([&](double m, double x, double y) {
            raised.push_back({m, x, y});
            return false;
        });

        sendGesture(f, road, native::NSEventTypeMagnify, {200, 100}, 0.1f);

        ASSERT_EQ(raised.size(), 1u);
        EXPECT_NEAR(raised[0].value, 0.1, 1e-6);
        EXPECT_DOUBLE_EQ(raised[0].x, 250);
        EXPECT_DOUBLE_EQ(raised[0].y, 100);
        EXPECT_EQ(*Access::zoomAnchor(canvas), framework::Point(250, 100));
        EXPECT_EQ(*Access::zoomMousePoint(canvas), framework::Point(200, 100));
        // Only the two anchor points are set so far; the factor waits for the timer.
        EXPECT_EQ(canvas.Zoom(), 1.0);

        f.runZoomStep();
        const auto& r = *canvas.scrollBounds();
        // 0.1f is about 0.1000000015 as a double, yet the factor must equal 1.1 to double
        // precision, so it has to be rounded on its way to Zoom().
        EXPECT_DOUBLE_EQ(canvas.Zoom(), 1.1);
        EXPECT_DOUBLE_EQ(r.width(), 1100);
        EXPECT_DOUBLE_EQ(r.height(), 880);
        // The anchor stays in place: 200 - 250 * 1.1 = -75 and 100 - 100 * 1.1 = -10.
        EXPECT_NEAR(r.left(), -75, 1e-9);
        EXPECT_NEAR(r.top(), -10, 1e-9);
    }
}

TEST(MagnifyGesture, StepsScaleThePendingOrAppliedFactor) {
    // Each step multiplies by 1 plus its magnification, starting from zoom 1: two steps of 0.1
    // give 1.1 * 1.1 = 1.21. A step of -0.9 would leave 0.1 and one of -5 a negative factor, so
    // both stop at 0.3.
    const struct {
        const char* name;
        std::vector<double> magnifications;
        double applied;
    } cases[] = {
        {"one step", {0.1}, 1.1},
        {"steps before the zoom step compound", {0.1, 0.1}, 1.21},
        {"shrinking stops at 30 %", {-0.9}, 0.3},
        {"a step of -1 or less is still 30 %", {-5}, 0.3},
        {"a larger step", {3.0}, 4.0},
    };
    for (const auto& c : cases) {
        GestureCanvas f;
        // No zoom step runs between the calls, so the second must build on the pending factor;
        // building on the applied 1.0 would lose the first.
        for (const double m : c.magnifications) Access::doMagnify(*f.canvas, m, 250, 200);
        f.runZoomStep();
        EXPECT_DOUBLE_EQ(f.canvas->Zoom(), c.applied) << c.name;
    }
}

TEST(MagnifyGesture, LimitsHoldUnlessFingersRest) {
    // A limit of -1 means none. Halving 0.6 gives 0.3, which is held at the minimum of 0.5 unless
    // touching is set; 1.0 magnified by 3.0 gives 4.0, which is held at the maximum of 3.0.
    const struct {
        double minZoom, maxZoom;
        bool touching;
        double start, magnification, applied;
    } cases[] = {
        {0.5, -1, false, 0.6, -0.5, 0.5},
        {0.5, -1, true, 0.6, -0.5, 0.3},
        {0.5, 3.0, false, 1.0, 0.2, 1.2},
        {0.5, 3.0, false, 1.0, 3.0, 3.0},
    };
    for (const auto& c : cases) {
        GestureCanvas f;
        f.canvas->setZoom(c.start);
        // Applies the starting zoom first, so the magnification works on an applied factor and not
        // on a pending one.
        f.runZoomStep();
        f.canvas->MinZoom = c.minZoom;
        f.canvas->MaxZoom = c.maxZoom;
        Access::touching(*f.canvas) = c.touching;
        Access::doMagnify(*f.canvas, c.magnification, 100, 100);
        f.runZoomStep();
        EXPECT_DOUBLE_EQ(f.canvas->Zoom(), c.applied) << "from " << c.start << " by " << c.magnification;
    }
}

TEST(MagnifyGesture, AHandlerThatTakesItLeavesTheZoomAlone) {
    GestureCanvas f;
    ruVexGlidepane& canvas = *f.canvas;
    // An anchor that differs from the pointer's layer point, so that overwriting it would show
    // below.
    const auto anchor = New<framework::Point>(5, 6);
    Access::zoomAnchor(canvas) = anchor;
    const auto anchorInView = Access::zoomMousePoint(canvas);
    int raised = 0;
    // The comma counts the call and then returns true, which tells the canvas that the gesture is
    // taken.
    canvas.Magnify.Attach([&](double, double, double) { return ++raised, true; });

    sendGesture(f, Road::NativeMessage, native::NSEventTypeMagnify, {200, 100}, 0.5f);

    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Access::zoomAnchor(canvas), anchor);
    EXPECT_EQ(Access::zoomMousePoint(canvas), anchorInView);
    EXPECT_EQ(Access::zoomTimer(canvas)->Mode(), Timer::ModeOff);
    EXPECT_EQ(Access::pendingZoom(canvas), 0);
}

TEST(MagnifyGesture, IgnoresCorruptAndForeignEvents) {
    GestureCanvas f;
    ruVexGlidepane& canvas = *f.canvas;
    int magnifies = 0;
    int rotations = 0;
    // Returns false so that a gesture that got through would also set the anchor and arm the zoom
    // timer, both of which are checked at the end.
    canvas.Magnify.Attach([&](double, double, double) { return ++magnifies, false; });
    canvas.Rotate.Attach([&](double, double, double) { ++rotations; });

    // A NaN or infinite magnification, or a NaN position, must be dropped before Magnify is
    // raised; it would otherwise spread into the factor and the anchor.
    Access::doMagnify(canvas, kNaN, 10, 10);
    Access::doMagnify(canvas, std::numeric_limits<double>::infinity(), 10, 10);
    Access::doMagnify(canvas, 0.5, float(kNaN), 10);
    // A rotate event at the magnify method, a magnify event at the rotate method, no event at all.
    native::NSEvent rotate = native::MakeEvent(canvas, native::NSEventTypeRotate, {10, 10});
    // A valid magnification, so that only the event's type can get it rejected.
    rotate.magnification = 0.5f;
    f.view->Deliver("magnifyWithEvent:", rotate);
    native::NSEvent magnify = native::MakeEvent(canvas, native::NSEventTypeMagnify, {10, 10});
    f.view->Deliver("rotateWithEvent:", magnify);
    ruVexGlidepane::ZoomGesture(f.view, nullptr, nullptr);
    ruVexGlidepane::RotateGesture(f.view, nullptr, nullptr);

    EXPECT_EQ(magnifies, 0);
    EXPECT_EQ(rotations, 0);
    EXPECT_EQ(Access::zoomTimer(canvas)->Mode(), Timer::ModeOff);
    EXPECT_FALSE(Access::zoomAnchor(canvas));
}

// ---- rotate ----

TEST(RotateGesture, ReportsEachStepInLayerUnits) {
    for (const Road road : kRoads) {
        SCOPED_TRACE(nameOf(road));
        GestureCanvas f;
        ruVexGlidepane& canvas = *f.canvas;
        // Written directly, without a zoom step; the bounds below are the 1000 x 800 layer at this
        // factor. The layer point of (50, 10) is then (50 + 100) / 2 = 75 and (10 + 40) / 2 = 25.
        Access::zoom(canvas) = 2;
        canvas.setScrollBounds(New<DoubleRect>(-100, -40, 2000, 1600));
        std::vector<Raised> raised;
        canvas.Rotate.Attach([&](double r, double x, double y) { raised.push_back({r, x, y}); });

        sendGesture(f, road, native::NSEventTypeRotate, {50, 10}, 12.5f);
        sendGesture(f, road, native::NSEventTypeRotate, {50, 10}, -3.0f);

        ASSERT_EQ(raised.size(), 2u);
        EXPECT_EQ(raised[0].value, 12.5);
        EXPECT_EQ(raised[1].value, -3.0); // each step on its own, nothing summed
        EXPECT_DOUBLE_EQ(raised[0].x, 75);
        EXPECT_DOUBLE_EQ(raised[0].y, 25);
        EXPECT_EQ(canvas.Zoom(), 2); // the canvas itself rotates and zooms nothing
    }
}

TEST(RotateGesture, PointerIsFlippedAgainstTheControlHeight) {
    GestureCanvas f;
    // Not the height the canvas was opened with, so the flip has to use the current one.
    f.canvas->setGeometry(20, 30, 500, 300);
    f.canvas->setScrollBounds(New<DoubleRect>(0, 0, 1000, 800));
    double y = -1;
    f.canvas->Rotate.Attach([&](double, double, double layerY) { y = layerY; });
    // Built by hand rather than by MakeEvent, so the expected value does not rest on that helper's
    // own conversion.
    native::NSEvent event;
    event.type = native::NSEventTypeRotate;
    // Native window coordinates count up from the bottom. The canvas ends 330 below the window's
    // top, so 170 above its bottom; 170 + 280 = 450 up is 50 from the top and therefore 20 into
    // the canvas.
    event.locationInWindow = {100, float(500 - 30 - 300 + 280)}; // 280 above the control's bottom
    f.view->Deliver("rotateWithEvent:", event);
    EXPECT_DOUBLE_EQ(y, 20);
}

// ---- touches ----

TEST(Touches, LandingFingersHoldKineticMotionInsideTheRange) {
    // The maximum offsets are 1000 - 500 = 500 and 800 - 400 = 400, so a yOffset of 450 is 50 past
    // the end. One axis out of range is enough for both velocities to be kept.
    const struct {
        const char* name;
        double xOffset, yOffset;
        int moverMode;
        bool stopped;
    } cases[] = {
        {"moving inside the range", 100, 100, Timer::ModeMultiple, true},
        {"pulled past the start", -20, 100, Timer::ModeMultiple, false},
        {"pulled past the end", 100, 450, Timer::ModeMultiple, false},
        {"at rest", 100, 100, Timer::ModeOff, false},
    };
    for (const Road road : kRoads) {
        for (const auto& c : cases) {
            GestureCanvas f;
            ruVexGlidepane& canvas = *f.canvas;
            Access::xOffset(canvas) = c.xOffset;
            Access::yOffset(canvas) = c.yOffset;
            Access::xVelocity(canvas) = 7;
            Access::yVelocity(canvas) = -3;
            Access::moverTimer(canvas)->setMode(c.moverMode);

            sendTouch(f, road, true);

            EXPECT_TRUE(Access::touching(canvas)) << nameOf(road) << ", " << c.name;
            EXPECT_EQ(Access::xVelocity(canvas), c.stopped ? 0 : 7) << nameOf(road) << ", " << c.name;
            EXPECT_EQ(Access::yVelocity(canvas), c.stopped ? 0 : -3) << nameOf(road) << ", " << c.name;
            // Landing leaves the timer's mode alone even when it stops the motion; lifting starts
            // the timer in each row, the one at rest included.
            EXPECT_EQ(Access::moverTimer(canvas)->Mode(), c.moverMode) << nameOf(road) << ", " << c.name;

            sendTouch(f, road, false);
            EXPECT_FALSE(Access::touching(canvas)) << nameOf(road) << ", " << c.name;
            EXPECT_EQ(Access::moverTimer(canvas)->Mode(), Timer::ModeMultiple) << nameOf(road) << ", " << c.name;
        }
    }
}

TEST(Touches, TheEndStartsTheSnapBackOutsideTheLimits) {
    // 0.4 lies below the minimum of 0.5 and 4.0 above the maximum of 3.0, so both start the timer.
    const struct {
        double minZoom, maxZoom, zoom;
        bool starts;
    } cases[] = {
        {0.5, -1, 0.4, true}, {0.5, 3.0, 1.0, false}, {-1, 3.0, 4.0, true},
        {-1, 3.0, 2.0, false}, {-1, -1, 5.0, false},
        {0.5, -1, 1.0, true}, // no upper limit reads as "above it": the first tick stops it
    };
    for (const auto& c : cases) {
        GestureCanvas f;
        Access::zoom(*f.canvas) = c.zoom;
        f.canvas->MinZoom = c.minZoom;
        f.canvas->MaxZoom = c.maxZoom;
        sendTouch(f, Road::NativeMessage, true);
        sendTouch(f, Road::NativeMessage, false);
        const auto& snapBack = Access::zoomSnapBackTimer(*f.canvas);
        EXPECT_EQ(snapBack->Mode(), c.starts ? Timer::ModeMultiple : Timer::ModeOff)
            << c.minZoom << ".." << c.maxZoom << " at " << c.zoom;
    }
    // Takes the case inside the limits one tick further: at zoom 1, above the minimum, there is
    // nothing to pull back and the first tick turns the timer off.
    GestureCanvas inside;
    inside.canvas->MinZoom = 0.5;
    sendTouch(inside, Road::NativeMessage, false);
    Access::zoomSnapBackTimer(*inside.canvas)->Fire();
    EXPECT_EQ(Access::zoomSnapBackTimer(*inside.canvas)->Mode(), Timer::ModeOff);
}

TEST(Touches, APinchPastTheLimitSpringsBackAfterTheFingersLeave) {
    GestureCanvas f;
    ruVexGlidepane& canvas = *f.canvas;
    canvas.setZoom(0.6);
    f.runZoomStep();
    canvas.MinZoom = 0.5;

    // With a finger down the limit does not hold, so 0.6 * 0.5 = 0.3 is applied although the
    // minimum is 0.5.
    sendTouch(f, Road::QtEvent, true);
    sendGesture(f, Road::QtEvent, native::NSEventTypeMagnify, {250, 200}, -0.5f);
    f.runZoomStep();
    EXPECT_DOUBLE_EQ(canvas.Zoom(), 0.3);
    sendTouch(f, Road::QtEvent, false);

    const auto& snapBack = Access::zoomSnapBackTimer(canvas);
    // A zoom step follows each snap-back tick to apply whatever the tick left pending. The bound
    // of 30 turns a snap-back that does not stop into a failed check instead of an endless loop.
    for (int tick = 0; tick < 30 && snapBack->Mode() != Timer::ModeOff; ++tick) {
        snapBack->Fire();
        f.runZoomStep();
    }
    EXPECT_EQ(snapBack->Mode(), Timer::ModeOff);
    // The spring may end slightly above the limit but not below it.
    EXPECT_GE(canvas.Zoom(), 0.5);
    EXPECT_LT(canvas.Zoom(), 0.51);
}
