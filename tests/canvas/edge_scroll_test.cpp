// Edge auto-scroll: arming, the steps of the 20 ms timer, the drag events it
// raises and the end of the press when the button goes up beyond an edge.
#include "TestAccess.h"

#include "framework/System.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using Access = ruVexGlidepaneTestAccess;
using framework::New;
using framework::Timer;
using ruVexGeometry::DoubleRect;

namespace {
// The point an event on the scrolling layer carries, in layer units: the pointer less the layer's
// left and top, divided by the zoom.
struct LayerPoint {
    double x, y;
};

// A 400 x 300 canvas at (50, 40) in its window over a 1400 x 1300 layer:
// both maximum offsets are 1000.
class EdgeScrollTest : public ::testing::Test {
protected:
    // The button and the pointer are read through hooks, so a test steers them by changing
    // buttonDown and pointer.
    void SetUp() override {
        framework::System::SetMouseDown([this] { return buttonDown; });
        // pointer is relative to the canvas, so the canvas's position in host is added before
        // mapping; (50, 40) must match setGeometry below.
        framework::System::SetMousePosition([this] { return host.mapToGlobal(QPoint(50, 40) + pointer); });
        host.resize(600, 500);
        canvas = new ruVexGlidepane(&host);
        canvas->setGeometry(50, 40, 400, 300);
        canvas->setScrollingLayerSize(New<framework::Size>(1400, 1300));
        canvas->MouseDragScrollingLayer.Attach([this](double x, double y) { drags.push_back({x, y}); });
        canvas->MouseUpScrollingLayer.Attach([this](double x, double y) { ups.push_back({x, y}); });
    }
    // The hooks are static and capture this; left in place, a later call would read a destroyed
    // fixture.
    void TearDown() override {
        framework::System::SetMouseDown(nullptr);
        framework::System::SetMousePosition(nullptr);
    }

    // left and top are the layer's position in the view, the negative of the scroll offsets. The
    // size stays 1400 x 1300 even in the rows that set another zoom.
    void place(double left, double top) { canvas->setScrollBounds(New<DoubleRect>(left, top, 1400, 1300)); }
    Timer& timer() { return *Access::dragScrollTimer(*canvas); }
    void tick() { timer().Fire(); }

    bool buttonDown = true;
    QPoint pointer{200, 150}; // view pixels
    std::vector<LayerPoint> drags;
    std::vector<LayerPoint> ups;
    // Declared after drags and ups, host and with it the canvas are destroyed while the vectors
    // its handlers write to still exist.
    QWidget host;
    ruVexGlidepane* canvas = nullptr;
};
} // namespace

// The far end counts as reached one pixel early: with a maximum offset of 1000, left at -999 no
// longer arms the timer while -998 does. A pointer at (400, 300), exactly on the corner, is not
// yet beyond an edge.
TEST_F(EdgeScrollTest, APointerBeyondAnEdgeTowardWhichTheLayerCanScrollArmsTheTimer) {
    const struct {
        QPoint pointer;
        double left, top;
        bool overlayPress;
        bool beyond;
    } cases[] = {
        {{-10, 150}, -25, 0, false, true},   {{-10, 150}, 0, 0, false, false},
        {{200, -5}, 0, -25, false, true},    {{200, -5}, 0, 0, false, false},
        {{410, 150}, 0, 0, false, true},     {{410, 150}, -999, 0, false, false}, // one pixel short of the end
        {{410, 150}, -998, 0, false, true},  {{200, 310}, 0, -999, false, false},
        {{200, 310}, 0, -500, false, true},  {{200, 150}, -25, -25, false, false},
        {{400, 300}, -25, -25, false, false}, {{-10, 150}, -25, 0, true, false}, // the static layer's press
    };
    for (const auto& c : cases) {
        pointer = c.pointer;
        place(c.left, c.top);
        Access::mouseDownOverlay(*canvas) = c.overlayPress;
        // Off before each call, so the mode an earlier row left behind cannot decide this one.
        timer().setMode(Timer::ModeOff);
        EXPECT_EQ(Access::checkEdgeScroll(*canvas), c.beyond) << c.pointer.x() << "," << c.pointer.y();
        EXPECT_EQ(timer().Mode(), c.beyond ? Timer::ModeMultiple : Timer::ModeOff);
    }
}

// A step is the pointer's distance beyond the edge, at most 40 view pixels, and the drag point
// uses a pointer held to that same distance. At x = 500 the pointer counts as 440: left goes from
// -100 to -140 and the drag is at 440 + 140 = 580. Zoom divides the point but not the step: at
// zoom 2, left still goes from -25 to -15, and (-10 + 15) / 2 gives 2.5.
TEST_F(EdgeScrollTest, AStepScrollsByThePointersDistanceBeyondTheEdgeAndRaisesOneDrag) {
    const struct {
        QPoint pointer;
        double left, top, zoom;
        double leftAfter, topAfter;
        LayerPoint drag;
    } cases[] = {
        {{-10, 150}, -25, 0, 1, -15, 0, {5, 150}},
        {{-300, 150}, -100, 0, 1, -60, 0, {20, 150}},     // at most 40 per step
        {{500, 150}, -100, 0, 1, -140, 0, {580, 150}},
        {{405, 150}, -990, 0, 1, -995, 0, {1400, 150}},
        {{420, 150}, -990, 0, 1, -999, 0, {1419, 150}},   // stops one pixel short of the end
        {{200, 340}, 0, -50, 1, 0, -90, {200, 430}},
        {{-5, -7}, -100, -100, 1, -95, -93, {90, 86}},    // a corner: both axes, one event
        {{-10, 150}, -25, 0, 2, -15, 0, {2.5, 75}},
    };
    for (const auto& c : cases) {
        pointer = c.pointer;
        place(c.left, c.top);
        Access::zoom(*canvas) = c.zoom;
        drags.clear();
        timer().setMode(Timer::ModeMultiple);
        tick();
        const auto where = testing::Message() << c.pointer.x() << "," << c.pointer.y() << " from " << c.left;
        EXPECT_DOUBLE_EQ(canvas->scrollBounds()->left(), c.leftAfter) << where;
        EXPECT_DOUBLE_EQ(canvas->scrollBounds()->top(), c.topAfter) << where;
        EXPECT_DOUBLE_EQ(Access::xOffset(*canvas), -c.leftAfter) << where;
        EXPECT_DOUBLE_EQ(Access::yOffset(*canvas), -c.topAfter) << where;
        ASSERT_EQ(drags.size(), 1u) << where;
        EXPECT_DOUBLE_EQ(drags[0].x, c.drag.x) << where;
        EXPECT_DOUBLE_EQ(drags[0].y, c.drag.y) << where;
        EXPECT_EQ(timer().Mode(), Timer::ModeMultiple) << where;
    }
}

// Ten pixels beyond the edge give steps of 10 until only 5 are left, so the third step is cut
// short at 0. The fourth moves nothing, raises no drag and turns the timer off, hence three drags
// for four ticks.
TEST_F(EdgeScrollTest, ScrollingEndsAtTheStartAndTheTimerThenStops) {
    place(-25, 0);
    pointer = {-10, 150};
    timer().setMode(Timer::ModeMultiple);
    std::vector<double> lefts;
    for (int i = 0; i < 4; ++i) {
        tick();
        lefts.push_back(canvas->scrollBounds()->left());
    }
    EXPECT_EQ(lefts, (std::vector<double>{-15, -5, 0, 0}));
    EXPECT_EQ(drags.size(), 3u);
    EXPECT_EQ(timer().Mode(), Timer::ModeOff);
}

TEST_F(EdgeScrollTest, ADisabledScrollOrAPointerOverABarLeavesTheLayerButKeepsTicking) {
    const struct {
        bool scrollOnEdgeDrag, overBarH, overBarV;
    } cases[] = {{false, false, false}, {true, true, false}, {true, false, true}};
    for (const auto& c : cases) {
        Access::scrollOnEdgeDrag(*canvas) = c.scrollOnEdgeDrag;
        Access::mouseInScrollerH(*canvas) = c.overBarH;
        Access::mouseInScrollerV(*canvas) = c.overBarV;
        place(-100, -100);
        // Beyond two edges with room to scroll on both axes, so the row's flags alone hold the
        // layer still.
        pointer = {-10, -10};
        timer().setMode(Timer::ModeMultiple);
        tick();
        tick();
        EXPECT_EQ(canvas->scrollBounds()->left(), -100);
        EXPECT_EQ(canvas->scrollBounds()->top(), -100);
        EXPECT_TRUE(drags.empty());
        EXPECT_EQ(timer().Mode(), Timer::ModeMultiple);
    }
}

// Both the tick and mouseUp can notice the release. Whichever runs first raises the event and
// clears the press; the other must then raise nothing.
TEST_F(EdgeScrollTest, AReleaseBeyondTheEdgeEndsThePressOnceWhicheverComesFirst) {
    for (const bool tickFirst : {true, false}) {
        place(-100, 0);
        pointer = {-300, 150};
        Access::mouseDownScrolling(*canvas) = true;
        buttonDown = false;
        ups.clear();
        timer().setMode(Timer::ModeMultiple);
        if (tickFirst) tick();
        Access::mouseUp(*canvas, -300, 150);
        if (!tickFirst) tick();

        // With left still at -100 the point is -300 + 100 = -200, so the tick that sees the button
        // up does not scroll first.
        ASSERT_EQ(ups.size(), 1u) << tickFirst;
        EXPECT_DOUBLE_EQ(ups[0].x, -200); // the pointer's own position, not clamped
        EXPECT_DOUBLE_EQ(ups[0].y, 150);
        EXPECT_FALSE(Access::mouseDownScrolling(*canvas) || Access::mouseDownOverlay(*canvas));
        EXPECT_EQ(timer().Mode(), Timer::ModeOff);
        EXPECT_TRUE(drags.empty());
        buttonDown = true;
    }
}

TEST_F(EdgeScrollTest, ADragBeyondTheEdgeHandsItsEventsToTheTimerUntilThePointerIsBack) {
    canvas->MouseDownScrollingLayer.Attach([](double, double) { return true; });
    place(-100, 0);
    ASSERT_TRUE(Access::mouseDown(*canvas, 100, 150));

    pointer = {-10, 150};
    // Beyond the edge mouseDrag arms the timer and raises nothing itself, since the tick raises
    // the drag after scrolling; raising both would report one movement twice.
    Access::mouseDrag(*canvas, -10, 150);
    EXPECT_TRUE(drags.empty());
    EXPECT_EQ(timer().Mode(), Timer::ModeMultiple);
    tick();
    ASSERT_EQ(drags.size(), 1u);
    EXPECT_EQ(canvas->scrollBounds()->left(), -90);

    pointer = {100, 150};
    // With the pointer back inside, the tick stops the timer and leaves the next drag to
    // mouseDrag, at 100 + 90 = 190.
    tick();
    EXPECT_EQ(timer().Mode(), Timer::ModeOff);
    Access::mouseDrag(*canvas, 100, 150);
    ASSERT_EQ(drags.size(), 2u);
    EXPECT_DOUBLE_EQ(drags[1].x, 190);
}

// Layer points are divided by the zoom, so a zoom of 0 would turn them infinite or NaN. Both
// events that carry such points are raised: a drag while the button is down, then the end of the
// press.
TEST_F(EdgeScrollTest, ZoomZeroKeepsTheRaisedLayerPointsFinite) {
    Access::zoom(*canvas) = 0;
    place(-100, -100);
    pointer = {-10, -10};
    timer().setMode(Timer::ModeMultiple);
    tick();
    Access::mouseDownScrolling(*canvas) = true;
    buttonDown = false;
    tick();
    ASSERT_EQ(drags.size(), 1u);
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_TRUE(std::isfinite(drags[0].x) && std::isfinite(drags[0].y));
    EXPECT_TRUE(std::isfinite(ups[0].x) && std::isfinite(ups[0].y));
}
