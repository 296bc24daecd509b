// Wheel and trackpad scrolling: the two roads, the layer events that may take
// the input, and the velocity rules.
#include "OpenedCanvas.h"
#include "TestAccess.h"

#include "framework/Shell.h"
#include "framework/System.h"
#include "native/ObjectRuntime.h"

#include <QApplication>
#include <QGuiApplication>
#include <QStyleHints>
#include <QWheelEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

using Access = ruVexGlidepaneTestAccess;
using framework::New;
using framework::Timer;
using ruVexGeometry::DoubleRect;

namespace {
// Momentum phases as a native scroll event carries them. In the tests below None, Stationary and
// Changed let the deltas reach the velocities, while Began and Ended are refused.
constexpr int kNone = native::NSEventPhaseNone;
constexpr int kBegan = native::NSEventPhaseBegan;
constexpr int kStationary = native::NSEventPhaseStationary;
constexpr int kContinues = native::NSEventPhaseChanged;
constexpr int kEnded = native::NSEventPhaseEnded;

// One record serves both events: the overlay's int coordinates are widened to double, which is
// exact, so they can still be compared with whole numbers.
struct WheelArgs {
    double x, y;
    int dx, dy;
};

// An opened 400 x 300 canvas over a 1400 x 1300 layer scrolled to (100, 100).
class WheelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The hook and both handlers capture the fixture, so the tests steer them by flipping its
        // flags in mid-test.
        framework::System::SetMouseDown([this] { return buttonDown; });
        canvas->setScrollingLayerSize(New<framework::Size>(1400, 1300));
        place(100, 100);
        // The returned flag decides whether the input stops here or goes on to the scrolling layer
        // and then to the velocities.
        canvas->MouseWheelOverlayLayer.Attach([this](int x, int y, int dx, int dy) {
            overlay.push_back({double(x), double(y), dx, dy});
            return overlayTakes;
        });
        canvas->MouseWheelScrollingLayer.Attach([this](double x, double y, int dx, int dy) {
            scrolling.push_back({x, y, dx, dy});
            return scrollingTakes;
        });
    }
    // The mouse hook is static and would outlive the fixture it captured, so it is dropped after
    // each test.
    void TearDown() override { framework::System::SetMouseDown(nullptr); }

    // Scroll bounds hold the layer's position relative to the canvas, hence the signs: place(100,
    // 60) puts the left edge at -100 and the top at -60.
    void place(double xOffset, double yOffset, double width = 1400, double height = 1300) {
        canvas->setScrollBounds(New<DoubleRect>(-xOffset, -yOffset, width, height));
    }
    // The timer that runs the kinetic scrolling. No test loop runs it by itself here, so its mode
    // tells whether an input started a glide.
    Timer& timer() { return *Access::moverTimer(*canvas); }
    native::NSView& trackingView() { return *canvas->findChild<native::NSView*>(); }
    // The native road: the event goes to the tracking view by selector name, as the system would
    // send it, and gets to the canvas from there. Native deltas have the opposite sign to the
    // velocities they cause.
    void swipe(QPointF at, float deltaX, float deltaY, int momentumPhase) {
        native::NSEvent event = native::MakeEvent(*canvas, native::NSEventTypeScrollWheel, at);
        event.deltaX = deltaX;
        event.deltaY = deltaY;
        event.momentumPhase = momentumPhase;
        trackingView().Deliver("scrollWheel:", event);
    }
    // The Qt road with a trackpad phase, at the fixed point (20, 30). sendEvent returns after the
    // event was handled, so the velocities can be read at once.
    void sendWheel(QPoint pixelDelta, QPoint angleDelta, Qt::ScrollPhase phase) {
        QWheelEvent wheel(QPointF(20, 30), QPointF(canvas->mapToGlobal(QPoint(20, 30))), pixelDelta, angleDelta,
                          Qt::NoButton, Qt::NoModifier, phase, false);
        QApplication::sendEvent(canvas, &wheel);
    }

    bool buttonDown = false;
    bool overlayTakes = false;
    bool scrollingTakes = false;
    std::vector<WheelArgs> overlay;
    std::vector<WheelArgs> scrolling;
    // Declared after the flags and the records, so the canvas goes first on destruction, while
    // what its handlers write to still exists. The pointer below is read from it and must follow
    // it.
    OpenedCanvas opened;
    ruVexGlidepane* canvas = opened.canvas;
};
} // namespace

// These phases are turned away before any other step: no event, no settling of the offset, no
// velocity, no timer. The false answer sets this apart from a swallowed input, which answers true.
TEST_F(WheelTest, TheBeginningAndEndOfMomentumAreIgnoredEntirely) {
    for (const int phase : {kBegan, kEnded}) {
        Access::xOffset(*canvas) = -5; // a stale overscroll stays too
        EXPECT_FALSE(Access::doScrollWheel(*canvas, 10, 10, 7, 7, phase));
        EXPECT_TRUE(overlay.empty() && scrolling.empty());
        EXPECT_EQ(Access::xOffset(*canvas), -5);
        EXPECT_EQ(Access::yVelocity(*canvas), 0);
        EXPECT_EQ(timer().Mode(), Timer::ModeOff);
    }
}

// Answering true with nothing changed means the wheel input is used up: neither layer event is
// raised, and even the stale overscroll of -5 stays.
TEST_F(WheelTest, WithAButtonHeldWheelInputIsSwallowed) {
    buttonDown = true;
    Access::xOffset(*canvas) = -5;
    EXPECT_TRUE(Access::mouseWheel(*canvas, 10, 10, 0, 3));
    EXPECT_TRUE(overlay.empty() && scrolling.empty());
    EXPECT_EQ(Access::xOffset(*canvas), -5);
    EXPECT_EQ(Access::yVelocity(*canvas), 0);
    EXPECT_EQ(timer().Mode(), Timer::ModeOff);
}

// The order is overlay, then scrolling layer, then velocities. The first handler that returns true
// ends the chain, so an overlay that takes the input keeps the scrolling event from being raised
// at all.
TEST_F(WheelTest, TheLayerEventsMayTakeTheInputFirst) {
    const struct {
        bool overlayTakes, scrollingTakes;
        size_t scrollingRaised;
        bool fed;
    } cases[] = {{true, false, 0, false}, {false, true, 1, false}, {false, false, 1, true}};
    for (const auto& c : cases) {
        overlay.clear();
        scrolling.clear();
        overlayTakes = c.overlayTakes;
        scrollingTakes = c.scrollingTakes;
        Access::yVelocity(*canvas) = 0;
        // 7 differs from the delta of 4, so a taken input can be seen to leave the last velocity
        // alone rather than write a zero or the delta to it.
        Access::lastYVelocity(*canvas) = 7;
        Access::xOffset(*canvas) = -5; // settled before the events, whoever takes the input
        // Switched off in each round, since the fed case leaves it running and the mode must come
        // from this call.
        timer().setMode(Timer::ModeOff);

        EXPECT_TRUE(Access::doScrollWheel(*canvas, 10, 10, 0, 4, kNone));
        EXPECT_EQ(overlay.size(), 1u);
        EXPECT_EQ(scrolling.size(), c.scrollingRaised);
        EXPECT_EQ(Access::xOffset(*canvas), 0);
        EXPECT_EQ(Access::yVelocity(*canvas), c.fed ? 4 : 0);
        EXPECT_EQ(Access::lastYVelocity(*canvas), c.fed ? 4 : 7);
        EXPECT_EQ(timer().Mode(), c.fed ? Timer::ModeMultiple : Timer::ModeOff);
    }
}

TEST_F(WheelTest, TheEventsGetIntegerDeltasAndTheScrollingLayerItsPointInLayerUnits) {
    Access::zoom(*canvas) = 2;
    // Offsets are in canvas pixels: at zoom 2, an offset of (100, 60) is (50, 30) in layer units.
    place(100, 60);
    EXPECT_TRUE(Access::doScrollWheel(*canvas, 30.7, 41.2, -2.9, 5.6, kNone));
    ASSERT_EQ(overlay.size(), 1u);
    EXPECT_EQ(overlay[0].x, 30);
    EXPECT_EQ(overlay[0].y, 41);
    // Deltas are cut toward zero, not rounded down: -2.9 becomes -2 and 5.6 becomes 5.
    EXPECT_EQ(overlay[0].dx, -2);
    EXPECT_EQ(overlay[0].dy, 5);
    ASSERT_EQ(scrolling.size(), 1u);
    // The pointer is divided by the zoom and the offset in layer units added: 15.35 + 50 = 65.35
    // across and 20.6 + 30 = 50.6 down. Unlike the overlay's point, this one keeps its fraction.
    EXPECT_DOUBLE_EQ(scrolling[0].x, 30.7 / 2 + 50);
    EXPECT_DOUBLE_EQ(scrolling[0].y, 41.2 / 2 + 30);
    EXPECT_EQ(scrolling[0].dx, -2);
    EXPECT_EQ(scrolling[0].dy, 5);
    EXPECT_DOUBLE_EQ(Access::xVelocity(*canvas), -2.9); // the velocities keep the fractions
    EXPECT_DOUBLE_EQ(Access::yVelocity(*canvas), 5.6);
}

// Plain scrolling keeps the stronger of velocity and delta when they agree in direction: 10 with 4
// stays 10, with 12 becomes 12. An opposite delta replaces the velocity, so 10 with -4 gives -4.
// Cumulative scrolling adds instead, 10 + 4 = 14, but in the stationary phase it does so for the
// vertical axis alone.
TEST_F(WheelTest, VelocityRules) {
    const struct {
        bool cumulative;
        int phase;
        // Continuing momentum also has a floor of 0.9 times the last velocity: with velocity 2,
        // last 10 and delta 4 the result is 9. With the cumulative flag set, momentum is not added
        // up: 10, 10 and 4 give 9, not 14. The floor works the same way downward, -10 giving -9,
        // and an opposite delta ignores it.
        double velocity, lastVelocity, delta;
        double vertical, horizontal;
    } cases[] = {
        {false, kNone, 10, 0, 4, 10, 10},         {false, kNone, 10, 0, 12, 12, 12},
        {false, kNone, 10, 0, -4, -4, -4},        {true, kNone, 10, 0, 4, 14, 14},
        {true, kStationary, 10, 0, 4, 14, 10},    {true, kContinues, 10, 10, 4, 9, 9},
        {true, kContinues, 10, 10, -4, -4, -4},   {false, kContinues, 2, 10, 4, 9, 9},
        {false, kContinues, 12, 10, 0, 12, 12},   {false, kNone, 3, 0, 0, 3, 3},
        {false, kContinues, -2, -10, -4, -9, -9},
    };
    for (const auto& c : cases) {
        canvas->CumulativeScrolling = c.cumulative;
        // Both axes start alike and get the same delta, so a difference between the two expected
        // columns is a rule of the axis itself.
        Access::xVelocity(*canvas) = Access::yVelocity(*canvas) = c.velocity;
        Access::lastXVelocity(*canvas) = Access::lastYVelocity(*canvas) = c.lastVelocity;
        // Any value other than -1 would do: the check below shows that feeding the velocities
        // resets it.
        Access::lastMS(*canvas) = 5;
        timer().setMode(Timer::ModeOff);

        EXPECT_TRUE(Access::doScrollWheel(*canvas, 10, 10, c.delta, c.delta, c.phase));
        const auto where = testing::Message() << c.cumulative << " phase " << c.phase << " delta " << c.delta;
        EXPECT_DOUBLE_EQ(Access::yVelocity(*canvas), c.vertical) << where;
        EXPECT_DOUBLE_EQ(Access::xVelocity(*canvas), c.horizontal) << where;
        EXPECT_DOUBLE_EQ(Access::lastYVelocity(*canvas), c.vertical) << where;
        EXPECT_DOUBLE_EQ(Access::lastXVelocity(*canvas), c.horizontal) << where;
        EXPECT_EQ(Access::lastMS(*canvas), -1) << where;
        EXPECT_EQ(timer().Mode(), Timer::ModeMultiple) << where;
    }
}

TEST_F(WheelTest, WhenTheVerticalAxisIsFedAndWhereAnOverscrollSnaps) {
    // A 300-wide layer is centred and never fed horizontally, so only the
    // vertical axis can start the timer.
    const struct {
        // The top of the scroll bounds, so the offset is its negative. The layer is 1300 high in a
        // canvas of 300, which makes 0 to 1000 the valid offsets: 20 lies 20 past the start, -1020
        // lies 20 past the end.
        double top;
        // Once a scroll past an edge was announced, input further outward at that edge is refused
        // while input back inward is fed. Away from the edges, at offset 100, the flag changes
        // nothing, and a finger overrides it.
        bool notified, touching;
        double dy;
        bool fed;
        // No timer tick runs here, so the offset changes just by a snap or by the finger's half
        // delta: -20 + 5 / 2 = -17.5, and 1020 - 5 / 2 = 1017.5.
        double offsetAfter;
    } cases[] = {
        {-100, false, false, -5, true, 100},
        {-100, true, false, -5, true, 100},
        {20, false, false, 5, false, 0},      // past the top: not spanning, snapped back
        {20, false, true, 5, true, -17.5},    // a finger: fed, half the delta at once
        {-1020, false, false, -5, false, 1000}, // past the bottom: snapped to the end
        {-1020, false, true, -5, true, 1017.5},
        {0, true, false, -5, false, 0},       // already announced past the top
        {0, true, false, 5, true, 0},
        {0, true, true, -5, true, -2.5},
        {-1000, true, false, 5, false, 1000}, // already announced past the bottom
        {-1000, true, false, -5, true, 1000},
    };
    for (const auto& c : cases) {
        place(0, -c.top, 300, 1300);
        Access::notifiedScrollPastY(*canvas) = c.notified;
        Access::touching(*canvas) = c.touching;
        Access::yVelocity(*canvas) = 0;
        Access::moverStateY(*canvas) = 1; // no stale overscroll to settle
        timer().setMode(Timer::ModeOff);

        EXPECT_TRUE(Access::doScrollWheel(*canvas, 10, 10, 0, c.dy, kNone));
        const auto where = testing::Message() << "top " << c.top << " dy " << c.dy << (c.touching ? " touching" : "");
        EXPECT_EQ(Access::yVelocity(*canvas), c.fed ? c.dy : 0) << where;
        // The last velocity is written even when the axis is not fed: the third case follows one
        // that left -5 there and must find 0. An input taken by a layer event, in contrast, leaves
        // it untouched.
        EXPECT_EQ(Access::lastYVelocity(*canvas), Access::yVelocity(*canvas)) << where;
        EXPECT_EQ(timer().Mode(), c.fed ? Timer::ModeMultiple : Timer::ModeOff) << where;
        EXPECT_DOUBLE_EQ(Access::yOffset(*canvas), c.offsetAfter) << where;
    }
}

// The velocity is delta times zoom / 2: 3 at zoom 2 gives 3, 3 at zoom 0.5 gives 0.75, -6 at zoom
// 1 gives -3.
TEST_F(WheelTest, TheFrameworkRoadScalesByHalfTheZoomAndAlwaysTakesTheWheel) {
    const struct {
        double zoom;
        int delta;
        double velocity;
        // What the events see after cutting: 0.75 reaches them as 0, though the velocity still
        // gets the full 0.75.
        int eventDelta;
    } cases[] = {{2, 3, 3, 3}, {0.5, 3, 0.75, 0}, {1, -6, -3, -3}, {0, 3, 0, 0}};
    for (const auto& c : cases) {
        Access::zoom(*canvas) = c.zoom;
        Access::xVelocity(*canvas) = Access::yVelocity(*canvas) = 0;
        overlay.clear();
        scrolling.clear();
        EXPECT_TRUE(Access::mouseWheel(*canvas, 10, 20, c.delta, c.delta));
        EXPECT_DOUBLE_EQ(Access::yVelocity(*canvas), c.velocity) << c.zoom;
        EXPECT_DOUBLE_EQ(Access::xVelocity(*canvas), c.velocity) << c.zoom;
        ASSERT_EQ(overlay.size(), 1u);
        EXPECT_EQ(overlay[0].dy, c.eventDelta) << c.zoom;
        ASSERT_EQ(scrolling.size(), 1u);
        // The last case has zoom 0, where a plain division of the pointer by the zoom would not be
        // finite.
        EXPECT_TRUE(std::isfinite(scrolling.back().x) && std::isfinite(scrolling.back().y)) << c.zoom;
    }
}

TEST_F(WheelTest, AHugeDeltaSaturatesTheEventsAndKeepsTheVelocityFinite) {
    // Half of this zoom multiplies the deltas by 150, far beyond the int range. Converting such a
    // double to int is undefined in C++, so the events must get the nearest limit instead.
    Access::zoom(*canvas) = 300;
    EXPECT_TRUE(Access::mouseWheel(*canvas, 10, 20, INT_MAX, INT_MIN));
    ASSERT_EQ(overlay.size(), 1u);
    EXPECT_EQ(overlay[0].dx, INT_MAX);
    EXPECT_EQ(overlay[0].dy, INT_MIN);
    EXPECT_TRUE(std::isfinite(Access::xVelocity(*canvas)) && std::isfinite(Access::yVelocity(*canvas)));
    canvas->CumulativeScrolling = true; // adds every delta it is given
    // Not-a-number and infinity must not enter the velocities: in cumulative mode every later sum
    // would carry them on. The point is held to the int limits in the same way as the deltas.
    EXPECT_TRUE(Access::doScrollWheel(*canvas, 1e300, -1e300, std::nan(""), INFINITY, kNone));
    EXPECT_EQ(overlay.back().x, INT_MAX);
    EXPECT_EQ(overlay.back().y, INT_MIN);
    EXPECT_TRUE(std::isfinite(Access::xVelocity(*canvas)) && std::isfinite(Access::yVelocity(*canvas)));
}

// The native delta changes sign, and a zoom below 1 shrinks it: -3 gives 1.5 at zoom 0.5, but 3 at
// zoom 1 and also at zoom 2. This differs from the framework's road, which scales by half the zoom
// throughout.
TEST_F(WheelTest, ANativeScrollEventReachesTheCanvasThroughItsTrackingView) {
    const struct {
        double zoom;
        float deltaX, deltaY;
        int momentumPhase;
        double dx, dy;
        bool handled;
    } cases[] = {
        {2, 0, -3, kNone, 0, 3, true},    {0.5, 0, -3, kNone, 0, 1.5, true}, {1, 4, 2, kNone, -4, -2, true},
        {1, 0, -3, kContinues, 0, 3, true}, {1, 0, -3, kBegan, 0, 0, false}, {1, 0, -3, kEnded, 0, 0, false},
    };
    for (const auto& c : cases) {
        Access::zoom(*canvas) = c.zoom;
        Access::xVelocity(*canvas) = Access::yVelocity(*canvas) = 0;
        // Cleared because the momentum case takes 0.9 of the last velocity as its floor and could
        // otherwise pick up what the case before left.
        Access::lastXVelocity(*canvas) = Access::lastYVelocity(*canvas) = 0;
        overlay.clear();
        swipe(QPointF(30, 40), c.deltaX, c.deltaY, c.momentumPhase);
        EXPECT_DOUBLE_EQ(Access::xVelocity(*canvas), c.dx) << c.zoom << " " << c.momentumPhase;
        EXPECT_DOUBLE_EQ(Access::yVelocity(*canvas), c.dy) << c.zoom << " " << c.momentumPhase;
        // A refused phase must not even raise the overlay event. ASSERT stops the test before an
        // empty list is indexed.
        ASSERT_EQ(overlay.size(), c.handled ? 1u : 0u);
        if (c.handled) {
            EXPECT_EQ(overlay[0].x, 30);
            EXPECT_EQ(overlay[0].y, 40);
        }
    }
}

TEST_F(WheelTest, AScrollEventForAViewWithoutACanvasDoesNothing) {
    QWidget elsewhere;
    native::NSEvent event = native::MakeEvent(elsewhere, native::NSEventTypeScrollWheel, QPointF(1, 1));
    event.deltaY = -3;
    // The handler gets a bare widget and has to find the canvas from it. With none to find it must
    // return quietly and not affect the canvas that the fixture has open.
    ruVexGlidepane::SwipeGesture(&elsewhere, nullptr, &event);
    EXPECT_TRUE(overlay.empty());
    EXPECT_EQ(Access::yVelocity(*canvas), 0);
}

TEST_F(WheelTest, QtTrackpadScrollingFollowsItsPhases) {
    // A begin without any delta feeds nothing but still raises the overlay event, which is why the
    // update is found at index 1 below.
    sendWheel({}, {}, Qt::ScrollBegin);
    EXPECT_EQ(Access::yVelocity(*canvas), 0);
    sendWheel({0, -6}, {0, -48}, Qt::ScrollUpdate);
    EXPECT_DOUBLE_EQ(Access::yVelocity(*canvas), 6);
    sendWheel({0, -20}, {0, -160}, Qt::ScrollMomentum); // momentum begins: ignored
    EXPECT_DOUBLE_EQ(Access::yVelocity(*canvas), 6);
    // Only the current velocity is lowered. The last velocity is still 6 from the update, since
    // the ignored start of the momentum left it alone, so the floor is 0.9 x 6 = 5.4 and beats the
    // delta of 2.
    Access::yVelocity(*canvas) = 1; // decayed by the kinetic steps meanwhile
    sendWheel({0, -2}, {0, -16}, Qt::ScrollMomentum);   // at least 0.9 x what the last step left
    EXPECT_DOUBLE_EQ(Access::yVelocity(*canvas), 5.4);
    sendWheel({0, -30}, {0, -240}, Qt::ScrollEnd);       // momentum ends: ignored
    EXPECT_DOUBLE_EQ(Access::yVelocity(*canvas), 5.4);
    ASSERT_EQ(overlay.size(), 3u); // begin, update and the continuing momentum
    EXPECT_EQ(overlay[1].x, 20);
    EXPECT_EQ(overlay[1].y, 30);
}

// ---- a mouse wheel, as this platform's users expect it ----

namespace {
// The wheel test's canvas on the test clock, where the kinetic timer's ticks
// come on time.
class MouseWheel : public WheelTest {
protected:
    // The base fixture is set up first and taken down last, so the test clock is gone before the
    // rest of the fixture is undone.
    void SetUp() override {
        WheelTest::SetUp();
        framework::System::SetClock([this] { return now; });
    }
    void TearDown() override {
        framework::System::SetClock(nullptr);
        WheelTest::TearDown();
    }
    void notch(double notches, Qt::KeyboardModifiers modifiers = Qt::NoModifier, QPointF at = {200, 150}) {
        // Qt counts 120 angle units to a notch, positive away from the user, hence the minus. An
        // eighth of a notch is 15 units, still a whole number, so the fractions used below lose
        // nothing. The missing pixel delta and phase mark a mouse wheel rather than a trackpad.
        const QPoint angle(0, int(-120 * notches)); // positive notches toward the end
        QWheelEvent wheel(at, QPointF(canvas->mapToGlobal(at.toPoint())), QPoint(), angle, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(canvas, &wheel);
    }
    void tick(int ticks = 1) {
        for (int i = 0; i < ticks && timer().IsRunning(); ++i) {
            // The clock moves before the timer fires, so each step finds its time elapsed. The
            // loop ends early once the glide has stopped the timer.
            now += 20'000;
            timer().Fire();
        }
    }
    // The glide runs out: answers how far the content moved since `from`.
    double glideFrom(double from) {
        // 5000 is just an upper bound: a glide that does not end fails the next check instead of
        // hanging the test.
        tick(5000);
        EXPECT_FALSE(timer().IsRunning());
        return canvas->ScrollPositionY() - from;
    }
    // Expected pixels at zoom 1, from the user's own setting: with 3 lines a notch is 3 x 20 = 60
    // pixels.
    static double rows(double notches) { return notches * QGuiApplication::styleHints()->wheelScrollLines() * 20; }

    double now = 1e9;
};
} // namespace

TEST_F(MouseWheel, ANotchScrollsItsRowsGlideIncludedAndNotchesAddUp) {
    const struct {
        const char* name;
        double zoom;
        std::vector<double> notches; // sent one after another
        // With 0, all notches arrive before the content moves. With 3 they land in a running
        // glide, and 100 gives each one time to glide out. The total must be the same each time.
        int ticksBetween;
        double rows;
    } cases[] = {
        {"one notch", 1, {1}, 0, 1},
        {"one notch toward the start", 1, {-1}, 0, -1},
        {"zoomed in, rows are taller", 2, {1}, 0, 1},
        {"a quick burst", 1, {1, 1, 1, 1, 1}, 0, 5},
        {"a burst while gliding", 1, {1, 1, 1, 1, 1}, 3, 5},
        {"eighths of a notch", 1, {0.125, 0.125, 0.125, 0.125, 0.125, 0.125, 0.125, 0.125}, 2, 1},
        {"slow eighths, each glides out", 1, {0.125, 0.125, 0.125, 0.125}, 100, 0.5},
        {"turned back while gliding", 1, {2, -1}, 2, -1},
    };
    for (const auto& c : cases) {
        // Offset 500 out of at most 1000 leaves room both ways: at 3 lines, five notches end at
        // 800 without meeting an edge.
        place(100, 500);
        Access::zoom(*canvas) = c.zoom;
        Access::xVelocity(*canvas) = Access::yVelocity(*canvas) = 0;
        timer().setMode(Timer::ModeOff);
        const double from = canvas->ScrollPositionY();
        double sentBack = 0;
        for (size_t i = 0; i < c.notches.size(); ++i) {
            // Turning back drops what was left of the forward glide. If two notches had moved the
            // content d pixels by then, one notch back ends at d - 60, so d is taken off before
            // comparing.
            if (c.notches[i] < 0) sentBack = canvas->ScrollPositionY() - from;
            notch(c.notches[i]);
            if (i + 1 < c.notches.size()) tick(c.ticksBetween);
        }
        const double moved = glideFrom(from);
        // A notch against the motion starts from where the content was.
        EXPECT_NEAR(moved - sentBack, rows(c.rows) * c.zoom, 0.5) << c.name;
        EXPECT_EQ(canvas->ScrollPositionX(), 100) << c.name;
    }
}

TEST_F(MouseWheel, CtrlWithTheWheelIsTheMagnifyGestureAboutThePointer) {
    place(100, 200);
    const QPointF pointer(120, 90);
    // The layer point under the pointer, which has to stay there: at zoom 1 it is (220, 290). At
    // 1.1 that is 242 and 319 pixels into the layer, so the bounds must move to about -122 and
    // -229.
    const double layerX = (pointer.x() + 100) / canvas->Zoom();
    const double layerY = (pointer.y() + 200) / canvas->Zoom();
    notch(-1, Qt::ControlModifier, pointer); // away from the user: zoom in
    // A notch only asks for the zoom; the timer's step applies it, so the test fires it by hand.
    Access::zoomTimer(*canvas)->Fire();
    EXPECT_DOUBLE_EQ(canvas->Zoom(), 1.1);
    EXPECT_NEAR(layerX * 1.1 + canvas->scrollBounds()->left(), pointer.x(), 1);
    EXPECT_NEAR(layerY * 1.1 + canvas->scrollBounds()->top(), pointer.y(), 1);
    EXPECT_FALSE(timer().IsRunning()); // no scrolling

    notch(2, Qt::ControlModifier);
    Access::zoomTimer(*canvas)->Fire();
    EXPECT_DOUBLE_EQ(canvas->Zoom(), 0.909); // two notches out: 1.1 / 1.1², to three decimals
}

// Zoom is kept to three decimals, and the rounding must not add up. Four notches in from 1 give
// 1.4641, kept as 1.464; four out go through 1.331, 1.21 and 1.1 back to exactly 1.
TEST_F(MouseWheel, ANotchOutUndoesANotchIn) {
    const struct {
        const char* name;
        double start;
        std::vector<double> notches; // negative away from the user: in
        // When false, all notches gather before a single zoom step, so they must cancel out in the
        // pending zoom itself.
        bool zoomStepBetween;
    } cases[] = {
        {"one of each", 1, {-1, 1}, true},
        {"four of each", 1, {-1, -1, -1, -1, 1, 1, 1, 1}, true},
        {"to and fro", 1.37, {-1, 1, -1, 1, -1, 1}, true},
        {"before the zoom step", 2.0, {-1, -1, 1, 1}, false},
        {"halves of a notch", 0.75, {-0.5, -0.5, 1}, true},
        {"a notch of two", 1.2, {-2, 1, 1}, true},
    };
    Timer& zoomTimer = *Access::zoomTimer(*canvas);
    const auto zoomStep = [&] {
        if (zoomTimer.IsRunning()) zoomTimer.Fire();
    };
    // The limits have to lie outside every case's path, the highest being 2.0 x 1.21 = 2.42. A
    // zoom cut off at a limit could not be undone by the same number of notches.
    canvas->MinZoom = 0.5;
    canvas->MaxZoom = 3.0;
    for (const auto& c : cases) {
        canvas->setZoom(c.start);
        // Runs a step that setting the zoom may have left pending, so that it cannot mix with the
        // notches.
        zoomStep();
        for (const double n : c.notches) {
            notch(n, Qt::ControlModifier);
            if (c.zoomStepBetween) zoomStep();
        }
        zoomStep();
        EXPECT_DOUBLE_EQ(canvas->Zoom(), c.start) << c.name;
    }
}

// Without a tracking view (a canvas never opened) a notch takes the
// framework's road: 3 lines, half a pixel each at zoom 1.
TEST(WheelWithoutTrackingView, ANotchTakesTheFrameworksRoad) {
    QWidget host;
    host.resize(400, 300);
    // The host is the Qt parent and deletes the canvas when it goes out of scope.
    auto* canvas = new ruVexGlidepane(&host);
    canvas->resize(400, 300);
    canvas->setScrollingLayerSize(New<framework::Size>(1400, 1300));
    QWheelEvent wheel(QPointF(20, 30), QPointF(20, 30), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(canvas, &wheel);
    EXPECT_DOUBLE_EQ(Access::yVelocity(*canvas), 1.5);
}
