// Construction, opening, closing and the tracking view of the canvas.
#include "OpenedCanvas.h"
#include "TestAccess.h"

#include "framework/Shell.h"
#include "framework/System.h"
#include "native/ObjectRuntime.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QWheelEvent>
#include <QPointingDevice>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using Access = ruVexGlidepaneTestAccess;

namespace {
// Looks at direct children only, so a view nested deeper inside the widget is not counted. The
// pointers are copied into a vector for counting and indexing; the widget keeps ownership, so they
// go stale once it is destroyed.
std::vector<native::NSView*> trackingViewsOf(QWidget& widget) {
    const auto views = widget.findChildren<native::NSView*>(Qt::FindDirectChildrenOnly);
    return {views.begin(), views.end()};
}
} // namespace

TEST(CanvasConstruction, NewCanvasDefaults) {
    ruVexGlidepane canvas;
    EXPECT_EQ(canvas.Zoom(), 1.0);
    EXPECT_EQ(canvas.ScrollingLayerWidth(), 10);
    EXPECT_EQ(canvas.ScrollingLayerHeight(), 10);
    EXPECT_EQ(canvas.MinZoom, -1);
    EXPECT_EQ(canvas.MaxZoom, -1);
    EXPECT_EQ(canvas.Friction, 50);
    EXPECT_EQ(canvas.renderMode(), ruVexGlidepane::RenderModeVector);
    EXPECT_TRUE(canvas.ScrollPast);
    EXPECT_TRUE(canvas.BuiltInScrollers);
    EXPECT_FALSE(canvas.UseOverlayLayer || canvas.UseDragLayer || canvas.CumulativeScrolling);
    EXPECT_EQ(Access::newZoom(canvas), 0);
    // The timers exist from construction but must not run before opening. The assertion stops the
    // test on a null timer before its mode is read.
    for (const auto& timer : Access::timers(canvas)) {
        ASSERT_TRUE(timer);
        EXPECT_EQ(timer->Mode(), framework::Timer::ModeOff);
    }
    EXPECT_TRUE(Access::scrollingQueue(canvas).empty() && Access::dragQueue(canvas).empty() &&
                Access::staticQueue(canvas).empty() && Access::viewQueue(canvas).empty());
    EXPECT_FALSE(canvas.Magnify.Raise(1.0, 0, 0)); // no handler: the default follows
}

// Each case feeds a preference text to a fresh canvas. Only the whole word "Always", with or
// without its line end, keeps the bars visible. Empty output and an error message both mean
// autohide, and "Not Always" rules out a plain substring search.
TEST(CanvasOpening, ScrollBarPreferenceDecidesAutohide) {
    const struct {
        const char* output;
        bool hide;
    } cases[] = {
        {"Always\n", false},
        {"Always", false},
        {"WhenScrolling\n", true},
        {"Automatic\n", true},
        {"", true},
        {"The domain/default pair does not exist\n", true},
        {"Not Always\n", true},
    };
    for (const auto& c : cases) {
        OpenedCanvas opened(c.output);
        // The canvas's own flag and both bars must agree, so a preference that reaches only one of
        // the bars fails here.
        EXPECT_EQ(Access::hideScrollers(*opened.canvas), c.hide) << c.output;
        EXPECT_EQ(Access::scrollH(*opened.canvas)->Autohide, c.hide) << c.output;
        EXPECT_EQ(Access::scrollV(*opened.canvas)->Autohide, c.hide) << c.output;
    }
}

TEST(CanvasOpening, SetsRefreshPeriodAndRaisesOpenLast) {
    QWidget host;
    auto* canvas = new ruVexGlidepane(&host);
    // The -1 shows a handler that never ran. Reading 10 afterwards proves both that Open was
    // raised and that the period was already set at that moment.
    int refreshPeriodAtOpen = -1;
    canvas->Open.Attach([&] { refreshPeriodAtOpen = Access::refreshTimer(*canvas)->Period(); });
    canvas->OpenControl();
    EXPECT_EQ(refreshPeriodAtOpen, 10);
    EXPECT_FALSE(canvas->EraseBackground);
    EXPECT_FALSE(canvas->DoubleBuffer);
}

TEST(TrackingView, OneClassPerProcessAndOneViewPerCanvas) {
    OpenedCanvas first;
    // Opening the first canvas registers the class. Class names are unique in the Objective-C
    // runtime, so the second canvas has to reuse this one, with the same method still installed.
    const native::Class registered = Access::trackingClass();
    ASSERT_NE(registered, nullptr);
    EXPECT_EQ(native::class_getName(registered), "ruVexGlidepaneTrackingLayer");
    const native::IMP magnify =
        native::class_getMethodImplementation(registered, native::NSSelectorFromString("magnifyWithEvent:"));
    EXPECT_EQ(magnify, &ruVexGlidepane::ZoomGesture);

    OpenedCanvas second;
    EXPECT_EQ(Access::trackingClass(), registered);
    EXPECT_EQ(native::class_getMethodImplementation(registered, native::NSSelectorFromString("magnifyWithEvent:")),
              magnify);

    const auto firstViews = trackingViewsOf(*first.canvas);
    const auto secondViews = trackingViewsOf(*second.canvas);
    ASSERT_EQ(firstViews.size(), 1u);
    ASSERT_EQ(secondViews.size(), 1u);
    // Both views share one class and one gesture function, so only the lookup by view tells the
    // canvases apart. A mix-up would send a gesture on one canvas to the other.
    EXPECT_EQ(Access::canvasForView(firstViews[0]), first.canvas);
    EXPECT_EQ(Access::canvasForView(secondViews[0]), second.canvas);
}

TEST(TrackingView, CoversTheControlAndFollowsItsSize) {
    OpenedCanvas opened("", {300, 200});
    native::NSView* view = trackingViewsOf(*opened.canvas).at(0);
    EXPECT_EQ(view->frame().width, 300);
    EXPECT_EQ(view->frame().height, 200);
    EXPECT_TRUE(view->acceptsTouchEvents());
    EXPECT_EQ(view->autoresizingMask(), 18);
    // Only the canvas is resized here; the view has to follow without being told separately.
    opened.canvas->resize(350, 260);
    EXPECT_EQ(view->frame().width, 350);
    EXPECT_EQ(view->frame().height, 260);
}

TEST(TrackingView, MessagesFindNoCanvasOnceItIsGone) {
    auto host = std::make_unique<OpenedCanvas>();
    native::NSView* view = trackingViewsOf(*host->canvas).at(0);
    // The address alone serves as the registry key. The view stays alive until the end of the
    // test, so no other object can take the same address meanwhile.
    const void* key = view;
    ASSERT_TRUE(Access::registry()->HasKey(key));

    // A view without an entry leads nowhere.
    int unrelated = 0;
    EXPECT_EQ(Access::canvasForView(&unrelated), nullptr);

    // The canvas is destroyed without closing: the first message drops the entry.
    auto detachedView = std::unique_ptr<native::NSView>(view);
    detachedView->setParent(nullptr);
    host.reset();
    // This lookup also removes the stale entry, so the key check has to come after it.
    EXPECT_EQ(Access::canvasForView(detachedView.get()), nullptr);
    EXPECT_FALSE(Access::registry()->HasKey(key));
}

TEST(CanvasClosing, LeavesNothingRunningOrRegistered) {
    auto opened = std::make_unique<OpenedCanvas>();
    ruVexGlidepane& canvas = *opened->canvas;
    native::NSView* view = trackingViewsOf(canvas).at(0);

    bool scrollersAliveAtClose = false;
    canvas.Close.Attach([&] { scrollersAliveAtClose = Access::scrollH(canvas) && Access::scrollV(canvas); });
    // Keeps hold of the timers so that they can still be examined after closing.
    const auto timers = Access::timers(canvas);
    // All timers are set running first; otherwise finding them off later would prove nothing,
    // since off is their initial mode.
    for (const auto& timer : timers) timer->setMode(framework::Timer::ModeMultiple);
    // Has to be fetched before closing, which drops the bars. It may be null, hence the check
    // further down.
    const auto barTimer = Access::scrollH(canvas)->VisibleTimer;

    canvas.CloseControl();

    EXPECT_TRUE(scrollersAliveAtClose); // the subclass closes first
    for (const auto& timer : timers) {
        EXPECT_EQ(timer->Mode(), framework::Timer::ModeOff);
        // With the action detached as well, even a timer that is started again has nothing of the
        // canvas to call.
        EXPECT_FALSE(timer->Action.IsAttached());
    }
    if (barTimer) {
        EXPECT_EQ(barTimer->Mode(), framework::Timer::ModeOff);
    }
    EXPECT_FALSE(Access::scrollH(canvas));
    EXPECT_FALSE(Access::scrollV(canvas));
    // A gesture reaching the closed canvas's view is not delivered.
    EXPECT_EQ(Access::canvasForView(view), nullptr);
}

// Counts are compared with the starting value, so objects left by other tests do not matter.
// Starting from 5, the count goes to 7 with the two images, back to 5 on closing, and must still
// be 5 after destruction. A lower final count would mean a handle was released twice.
TEST(CanvasClosing, GivesBackEveryNativeHandle) {
    const int before = native::LiveObjectCount();
    {
        OpenedCanvas opened;
        Access::renderImage(*opened.canvas).reset(native::CGImageCreateFromQImage(QImage(4, 4, QImage::Format_ARGB32)));
        Access::backgroundPatternLayer(*opened.canvas)
            .reset(native::CGImageCreateFromQImage(QImage(2, 2, QImage::Format_ARGB32)));
        EXPECT_EQ(native::LiveObjectCount(), before + 2);
        opened.canvas->CloseControl();
        EXPECT_EQ(native::LiveObjectCount(), before);
        EXPECT_FALSE(Access::renderImage(*opened.canvas));
    }
    EXPECT_EQ(native::LiveObjectCount(), before);
}

TEST(CanvasClosing, InputAfterCloseReachesNothing) {
    OpenedCanvas opened;
    ruVexGlidepane& canvas = *opened.canvas;
    int raised = 0;
    // The comma expression counts the call and then returns true, so one lambda does both.
    canvas.MouseDownScrollingLayer.Attach([&](double, double) { return ++raised, true; });
    canvas.MouseMoveScrollingLayer.Attach([&](double, double) { return ++raised, true; });
    canvas.MouseWheelScrollingLayer.Attach([&](double, double, int, int) { return ++raised, true; });
    canvas.CloseControl();

    const QPointF at(50, 50);
    QMouseEvent press(QEvent::MouseButtonPress, at, canvas.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent move(QEvent::MouseMove, at + QPointF(5, 5), canvas.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QWheelEvent wheel(at, canvas.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // sendEvent delivers directly instead of queueing, so the counter is final as soon as this
    // block ends.
    EXPECT_NO_THROW({
        QCoreApplication::sendEvent(&canvas, &press);
        QCoreApplication::sendEvent(&canvas, &move);
        QCoreApplication::sendEvent(&canvas, &wheel);
    });
    EXPECT_EQ(raised, 0);
}

// A handler of Scrolled may close the control while a bar, the kinetic step,
// the zoom step or the edge auto-scroll is moving the layer: the bar or timer
// whose call is running outlives it, and nothing of the closed canvas is used.
TEST(CanvasClosing, AScrolledHandlerMayCloseTheControlWhileTheLayerMoves) {
    using Action = std::function<void(ruVexGlidepane&)>;
    // Events go to the canvas in its own coordinates. A move reports no changed button, as Qt
    // does, and carries the held one in buttons. Delivery is synchronous, so a handler that closes
    // the canvas runs inside this call.
    const auto send = [](ruVexGlidepane& canvas, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(at), QPointF(canvas.mapToGlobal(at)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(&canvas, &event);
    };
    // Gives the x of the vertical bar's middle: a bar at 385 with width 15 gives 392.
    const auto barColumn = [](ruVexGlidepane& canvas) {
        const ruVexScrollerClass& bar = *Access::scrollV(canvas);
        return int(bar.Left() + bar.Width() / 2);
    };
    // prepare brings the canvas to the point just before a movement, and move then causes it. Both
    // take the canvas as an argument because the table is built before any canvas exists.
    const struct {
        const char* mover;
        Action prepare, move;
    } cases[] = {
        {"a press on the bar's track", [](ruVexGlidepane&) {},
         [&](ruVexGlidepane& c) { send(c, QEvent::MouseButtonPress, {barColumn(c), 250}, Qt::LeftButton); }},
        {"a drag of the thumb",
         [&](ruVexGlidepane& c) { send(c, QEvent::MouseButtonPress, {barColumn(c), 5}, Qt::LeftButton); },
         [&](ruVexGlidepane& c) { send(c, QEvent::MouseMove, {barColumn(c), 25}, Qt::LeftButton); }},
        {"a kinetic step",
         [](ruVexGlidepane& c) {
             // The velocity is set directly and the timer fired by hand, so the step needs neither
             // a real gesture nor an event loop.
             Access::yVelocity(c) = 20;
             Access::moverTimer(c)->setMode(framework::Timer::ModeMultiple);
         },
         [](ruVexGlidepane& c) { Access::moverTimer(c)->Fire(); }},
        {"a zoom step",
         [](ruVexGlidepane& c) {
             c.setZoomPoint(framework::New<framework::Point>(300, 200));
             c.setZoom(2);
         },
         [](ruVexGlidepane& c) { Access::zoomTimer(c)->Fire(); }},
        {"an edge auto-scroll step",
         [](ruVexGlidepane& c) {
             c.MouseDownScrollingLayer.Attach([](double, double) { return true; });
             Access::mouseDown(c, 200, 150);
             // The pointer is reported near y 330, well below the press at 150. The function
             // refers to the canvas, so it must be removed before that canvas is destroyed.
             framework::System::SetMousePosition([&c] { return c.mapToGlobal(QPoint(200, 330)); });
             framework::System::SetMouseDown([] { return true; });
             // Confirms that the faked pointer and button count as an edge scroll before the timer
             // is fired.
             ASSERT_TRUE(Access::checkEdgeScroll(c));
         },
         [](ruVexGlidepane& c) { Access::dragScrollTimer(c)->Fire(); }},
    };
    for (const auto& c : cases) {
        OpenedCanvas opened;
        ruVexGlidepane& canvas = *opened.canvas;
        // Makes the layer much taller than the view so that each mover has somewhere to scroll.
        canvas.setScrollingLayerSize(framework::New<framework::Size>(1000, 3000));
        c.prepare(canvas);
        int scrolled = 0;
        // Attached only after prepare, so any scrolling during the setup neither counts nor closes
        // the canvas early.
        canvas.Scrolled.Attach([&] {
            ++scrolled;
            canvas.CloseControl();
        });
        c.move(canvas);
        // Both overrides are global and would leak into later cases and tests.
        framework::System::SetMousePosition(nullptr);
        framework::System::SetMouseDown(nullptr);
        // Zero would mean the mover never moved the layer, and two that it went on raising
        // Scrolled after the close.
        EXPECT_EQ(scrolled, 1) << c.mover;
        EXPECT_FALSE(canvas.IsOpen()) << c.mover;
        EXPECT_FALSE(Access::scrollV(canvas)) << c.mover;
    }
}
