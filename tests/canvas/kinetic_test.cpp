// The kinetic steps: friction, late ticks, overshoot and spring-back, rest.
#include "TestAccess.h"

#include "framework/System.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

using Access = ruVexGlidepaneTestAccess;
using framework::New;
using framework::Timer;
using ruVexGeometry::DoubleRect;

namespace {
constexpr double kLayerWidth = 1400; // 400 x 300 view: both maximum offsets are 1000
constexpr double kLayerHeight = 1300;
constexpr double kMax = 1000;

class KineticTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock counts microseconds and moves only when a test advances now, so the lateness
        // of a tick is exact.
        framework::System::SetClock([this] { return now; });
        canvas.resize(400, 300);
        canvas.setScrollingLayerSize(New<framework::Size>(int(kLayerWidth), int(kLayerHeight)));
        // True stands for the start of the axis, left or top, and false for its far end.
        canvas.ScrollPastX.Attach([this](bool left) { pastX.push_back(left); });
        canvas.ScrollPastY.Attach([this](bool top) { pastY.push_back(top); });
        // tick() fires the timer by hand, but the mode still matters: the tests read ModeOff as
        // the sign that all motion has come to rest.
        timer()->setMode(Timer::ModeMultiple);
    }
    // The clock hook captures this and must not outlive the fixture.
    void TearDown() override { framework::System::SetClock(nullptr); }

    framework::Ref<Timer>& timer() { return Access::moverTimer(canvas); }
    // The layer at these offsets; a layer of another size when given.
    void place(double xOffset, double yOffset, double width = kLayerWidth, double height = kLayerHeight) {
        // Offsets are the negative of the bounds. Values outside 0 to 1000 are kept as given,
        // which lets a test begin in an overshoot.
        canvas.setScrollBounds(New<DoubleRect>(-xOffset, -yOffset, width, height));
    }
    // A tick that comes elapsed milliseconds after the previous one.
    void tick(double elapsed = 20) {
        // Milliseconds to microseconds. The clock has to move before Fire, because the step
        // measures the time since the tick before it.
        now += elapsed * 1000;
        timer()->Fire();
    }
    // Ticks until the timer stops itself; false when it did not within the limit.
    bool tickUntilRest(int limit = 500) {
        for (int i = 0; i < limit && timer()->Mode() != Timer::ModeOff; ++i) tick();
        return timer()->Mode() == Timer::ModeOff;
    }

    double now = 1e6;
    ruVexGlidepane canvas;
    std::vector<bool> pastX;
    std::vector<bool> pastY;
};
} // namespace

TEST_F(KineticTest, AStepMovesByVelocityTimesLatenessAndDampsByFriction) {
    // Lateness is the elapsed time over 20 ms, at most 10: 500 ms count as 10, not 25, and 10 ms
    // as 0.5. The offset moves by velocity times lateness, as in 100 + 20 * 2 = 140. Friction
    // takes friction / 200 of the velocity, times the lateness but at least once: 50 leaves 15 of
    // 20, even after 10 ms, and 10 of 20 after 40 ms. The velocity stops at 0 instead of changing
    // sign.
    const struct {
        double friction;
        double previousTick; // ms before this one; negative: none
        double velocity;
        double multiplier, offset, velocityAfter;
    } cases[] = {
        {50, 20, 20, 1, 120, 15},   {50, 40, 20, 2, 140, 10},  {50, 80, 20, 4, 180, 0},
        {50, 500, 20, 10, 300, 0},  {50, -1, 20, 1, 120, 15},  {50, 20, -20, 1, 80, -15},
        {0, 20, 20, 1, 120, 20},    {200, 20, 20, 1, 120, 0},  {50, 10, 20, 0.5, 110, 15},
    };
    for (const auto& c : cases) {
        canvas.Friction = c.friction;
        place(100, 0);
        Access::xVelocity(canvas) = c.velocity;
        // A lastMS of -1 means no previous tick. The 500 ms that pass in that row must not count
        // as lateness, so its multiplier is 1.
        Access::lastMS(canvas) = c.previousTick < 0 ? -1 : now;
        tick(c.previousTick < 0 ? 500 : c.previousTick);
        EXPECT_DOUBLE_EQ(Access::motionMultiplier(canvas), c.multiplier) << c.friction << " " << c.previousTick;
        EXPECT_DOUBLE_EQ(Access::xOffset(canvas), c.offset) << c.friction << " " << c.previousTick;
        EXPECT_DOUBLE_EQ(canvas.scrollBounds()->left(), -c.offset);
        EXPECT_DOUBLE_EQ(Access::xVelocity(canvas), c.velocityAfter) << c.friction << " " << c.previousTick;
    }
}

TEST_F(KineticTest, AnAxisRestsOnceItsDampedVelocityIsBelowAHundredth) {
    // The comparison comes after the damping: 0.012 * 0.75 = 0.009 rests, while 0.014 * 0.75 =
    // 0.0105 goes on. Exactly 0.01 is not below the threshold.
    const struct {
        double friction, velocity;
        bool rests;
    } cases[] = {
        {50, -0.012, true}, {0, -0.009, true}, {0, 0.0099, true},
        {0, 0.01, false},   {0, -0.01, false}, {50, 0.014, false},
    };
    for (const auto& c : cases) {
        canvas.Friction = c.friction;
        // x stands at 0 without velocity, so the timer's mode depends on y alone, and 500 is far
        // from both ends.
        place(0, 500);
        timer()->setMode(Timer::ModeMultiple);
        Access::yVelocity(canvas) = c.velocity;
        tick();
        // State 0 is rest and 1 is motion that goes on; 2, in the next test, marks an overshoot
        // that has not come back yet.
        EXPECT_EQ(Access::moverStateY(canvas), c.rests ? 0 : 1) << c.velocity;
        EXPECT_EQ(Access::yVelocity(canvas) == 0, c.rests) << c.velocity;
        EXPECT_EQ(timer()->Mode(), c.rests ? Timer::ModeOff : Timer::ModeMultiple) << c.velocity;
    }
}

TEST_F(KineticTest, EndHandlingOfOneTick) {
    enum Axis { X, Y };
    // Differs from 0 and 1, so that no event and an event raised with false stay apart.
    constexpr int none = -1;
    // Without a finger a step takes back a tenth of the overshoot: -1.5 becomes -1.35. The snap to
    // the end needs the notice to be set already, so -0.5 without it springs to -0.45 and raises
    // the event instead. With ScrollPast off the offset is cut to the end at once and no event is
    // raised.
    const struct {
        Axis axis;
        double offset;
        bool notified, touching, scrollPast;
        double velocity;
        double offsetAfter;
        int event; // raised with: 1 True, 0 False, none
        int state;
        bool notifiedAfter;
    } cases[] = {
        // past the start, horizontally
        {X, -1.0, true, false, true, 0, 0, none, 0, true},
        {X, -1.5, true, false, true, 0, -1.35, none, 2, true},
        {X, -0.5, false, false, true, 0, -0.45, 1, 2, true},
        {X, -20, false, true, true, 0, -20, none, 2, false},
        {X, -20, false, true, true, -4, -24, none, 2, false},
        {X, -0.5, true, true, true, 0, 0, none, 0, true},
        {X, -30, false, false, false, -10, 0, none, 0, false},
        // past the far end, horizontally: snaps within 2 pixels
        {X, kMax + 2, true, false, true, 0, kMax, none, 0, true},
        {X, kMax + 2.5, true, false, true, 0, kMax + 2.25, none, 2, true},
        {X, kMax + 1.5, false, false, true, 0, kMax + 1.35, 0, 2, true},
        {X, kMax + 20, false, true, true, 0, kMax + 20, 0, 2, true},
        {X, kMax + 30, false, false, false, 10, kMax, none, 0, false},
        // within range the notice is cleared
        {X, 500, true, false, true, 1, 501, none, 1, false},
        // vertically: a finger holds a layer past its top; the far end snaps within 1 pixel
        {Y, -1.0, true, false, true, 0, 0, none, 0, true},
        {Y, -0.5, false, false, true, 0, -0.45, 1, 2, true},
        {Y, -20, false, true, true, 0, -20, none, 1, false},
        {Y, -0.5, true, true, true, 0, -0.5, none, 1, true},
        {Y, kMax + 1, true, false, true, 0, kMax + 0.9, none, 2, true},
        {Y, kMax + 0.9, true, false, true, 0, kMax, none, 0, true},
        {Y, kMax + 1.5, false, false, true, 0, kMax + 1.35, 0, 2, true},
        {Y, -30, false, false, false, -10, 0, none, 0, false},
    };
    for (const auto& c : cases) {
        const bool x = c.axis == X;
        // The other axis stands at 0 without velocity and must raise nothing.
        place(x ? c.offset : 0, x ? 0 : c.offset);
        (x ? Access::notifiedScrollPastX(canvas) : Access::notifiedScrollPastY(canvas)) = c.notified;
        Access::xVelocity(canvas) = x ? c.velocity : 0;
        Access::yVelocity(canvas) = x ? 0 : c.velocity;
        // One canvas serves all rows, so the flags are set and both records emptied anew for each.
        Access::touching(canvas) = c.touching;
        canvas.ScrollPast = c.scrollPast;
        pastX.clear();
        pastY.clear();
        timer()->setMode(Timer::ModeMultiple);
        tick();

        const auto where = testing::Message() << (x ? "X " : "Y ") << c.offset << (c.touching ? " touching" : "");
        EXPECT_NEAR(x ? Access::xOffset(canvas) : Access::yOffset(canvas), c.offsetAfter, 1e-9) << where;
        // The offset and the layer's bounds are held separately and must agree on the position
        // after the step.
        EXPECT_NEAR(x ? -canvas.scrollBounds()->left() : -canvas.scrollBounds()->top(), c.offsetAfter, 1e-9)
            << where;
        const std::vector<bool>& raised = x ? pastX : pastY;
        const std::vector<bool>& other = x ? pastY : pastX;
        EXPECT_TRUE(other.empty()) << where;
        EXPECT_EQ(raised, c.event == none ? std::vector<bool>{} : std::vector<bool>{c.event == 1}) << where;
        EXPECT_EQ(x ? Access::moverStateX(canvas) : Access::moverStateY(canvas), c.state) << where;
        EXPECT_EQ(x ? Access::notifiedScrollPastX(canvas) : Access::notifiedScrollPastY(canvas), c.notifiedAfter)
            << where;
        // The velocity has to go with the overshoot; left in place it would push the layer against
        // the end again on the next tick.
        if (!c.scrollPast) {
            EXPECT_EQ(x ? Access::xVelocity(canvas) : Access::yVelocity(canvas), 0) << where;
        }
        // The touching row with a velocity is horizontal: the step to -20 - 4 = -24 is still made,
        // then the velocity is dropped while the finger holds the layer.
        if (c.touching && c.velocity != 0) {
            EXPECT_EQ(Access::xVelocity(canvas), 0) << where;
        }
    }
}

TEST_F(KineticTest, EachOvershootRaisesItsEventOnceAndSpringsBackToRest) {
    for (const bool horizontal : {true, false}) {
        std::vector<bool>& raised = horizontal ? pastX : pastY;
        // References into the canvas, so the checks below read its current values and the
        // assignments change it.
        double& offset = horizontal ? Access::xOffset(canvas) : Access::yOffset(canvas);
        double& velocity = horizontal ? Access::xVelocity(canvas) : Access::yVelocity(canvas);
        place(horizontal ? 10 : 0, horizontal ? 0 : 10);
        raised.clear();

        for (int overshoot = 1; overshoot <= 2; ++overshoot) {
            (horizontal ? Access::yVelocity(canvas) : Access::xVelocity(canvas)) = 0;
            // This crosses the start: 10 - 40 = -30, and a tenth back gives -27. On the next tick
            // the layer only springs, to -24.3; the -15 still held as velocity no longer moves it.
            velocity = -40;
            timer()->setMode(Timer::ModeMultiple);
            tick();
            EXPECT_DOUBLE_EQ(offset, -27); // crossed to -30, then 10 % back
            EXPECT_DOUBLE_EQ(velocity, -15);
            tick();
            EXPECT_DOUBLE_EQ(offset, -27 * 0.9);
            ASSERT_TRUE(tickUntilRest());
            EXPECT_EQ(offset, 0);
            EXPECT_EQ(velocity, 0);
            // One more true for each overshoot; an event repeated on the spring-back ticks would
            // make the list longer.
            EXPECT_EQ(raised, std::vector<bool>(overshoot, true));
            EXPECT_TRUE(horizontal ? Access::notifiedScrollPastX(canvas) : Access::notifiedScrollPastY(canvas));
            // The next motion starts within range, which ends the overshoot's notice.
            velocity = 10;
            timer()->setMode(Timer::ModeMultiple);
            tick();
            EXPECT_FALSE(horizontal ? Access::notifiedScrollPastX(canvas) : Access::notifiedScrollPastY(canvas));
            place(horizontal ? 10 : 0, horizontal ? 0 : 10);
        }
    }
}

TEST_F(KineticTest, ALayerAtMostOnePixelLongerThanTheViewComesToRestWithinRange) {
    // At a width of 401 the maximum offset is 1, so the whole range lies within the 2 pixels at
    // which the far end snaps. The layer must still settle, whichever way it was moving.
    const struct {
        double width;
        double velocity;
    } cases[] = {{401, 20}, {401, -20}, {401, 0.5}, {400.5, 20}, {401.5, 20}, {401.5, -20}};
    for (const auto& c : cases) {
        // Without friction the velocity does not fade, so only the handling at the ends can bring
        // the layer to rest.
        canvas.Friction = 0;
        place(0, 0, c.width, 300);
        Access::xVelocity(canvas) = c.velocity;
        timer()->setMode(Timer::ModeMultiple);
        EXPECT_TRUE(tickUntilRest()) << c.width << " " << c.velocity;
        EXPECT_GE(Access::xOffset(canvas), 0) << c.width << " " << c.velocity;
        EXPECT_LE(Access::xOffset(canvas), canvas.MaxXOffset) << c.width << " " << c.velocity;
        EXPECT_EQ(Access::moverStateX(canvas), 0);
    }
}

TEST_F(KineticTest, ANarrowLayerStaysCentredAtRestWhileTheOtherAxisMoves) {
    // A width of 300 in a view of 400 leaves 50 on each side. The horizontal velocity is dropped
    // as there is nowhere to scroll, and the timer goes on for y alone.
    place(0, 100, 300, kLayerHeight);
    Access::xVelocity(canvas) = 30;
    Access::yVelocity(canvas) = 10;
    tick();
    EXPECT_EQ(Access::xVelocity(canvas), 0);
    EXPECT_EQ(Access::moverStateX(canvas), 0);
    EXPECT_EQ(canvas.scrollBounds()->left(), 50);
    EXPECT_EQ(Access::yOffset(canvas), 110);
    EXPECT_EQ(timer()->Mode(), Timer::ModeMultiple);
}

TEST_F(KineticTest, EveryTickMovesTheThumbsReanchorsTheZoomAndQueuesTheView) {
    place(0, 100);
    Access::yVelocity(canvas) = 10;
    // Emptied after place(), so that only what the tick itself queues can satisfy the last check.
    Access::viewQueue(canvas).clear();
    tick();
    const auto& bar = *Access::scrollV(canvas);
    EXPECT_DOUBLE_EQ(bar.mValue, 110 / bar.Scale);
    EXPECT_DOUBLE_EQ(bar.Top(), bar.mValue);
    EXPECT_EQ(bar.Opacity(), 80);                        // moving: shown at once
    EXPECT_EQ(Access::scrollH(canvas)->Opacity(), 0);    // no motion that way
    ASSERT_TRUE(canvas.ZoomPoint());
    // The zoom point is the centre of the view in layer units, here at zoom 1: 200 + 0 and 150 +
    // 110 = 260.
    EXPECT_EQ(canvas.ZoomPoint()->X, 200);
    EXPECT_EQ(canvas.ZoomPoint()->Y, 260);
    const auto& queued = Access::viewQueue(canvas);
    // A single queued rectangle has to cover the whole 400 x 300 view; several partial ones would
    // not do.
    EXPECT_TRUE(std::any_of(queued.begin(), queued.end(), [](const auto& r) {
        return r->left() <= 0 && r->top() <= 0 && r->right() >= 400 && r->bottom() >= 300;
    }));
}

TEST_F(KineticTest, AThumbWithoutAUsableScaleStaysAtZero) {
    place(100, 100);
    // Dividing by a scale of 0 or NaN would make the thumb's position infinite or NaN, so it stays
    // at 0 although both offsets are 100.
    Access::scrollH(canvas)->Scale = 0;
    Access::scrollV(canvas)->Scale = std::nan("");
    tick();
    EXPECT_EQ(Access::scrollH(canvas)->mValue, 0);
    EXPECT_EQ(Access::scrollV(canvas)->mValue, 0);
    EXPECT_EQ(Access::scrollH(canvas)->Left(), 0);
}

TEST_F(KineticTest, TheTimerStopsAtRestAndFadesOnlyTheBarsWithoutThePointer) {
    int grow = 0;
    for (const bool pointerOverBar : {false, true}) {
        // A new extent shows the bars again.
        ++grow;
        canvas.setScrollingLayerSize(New<framework::Size>(int(kLayerWidth) + grow, int(kLayerHeight) + grow));
        ASSERT_TRUE(Access::scrollV(canvas)->Visible());
        Access::mouseInScrollerV(canvas) = pointerOverBar;
        timer()->setMode(Timer::ModeMultiple);
        // No velocity is set, so one tick finds both axes at rest, stops the timer and hides the
        // bars. In the second round the vertical bar stays because the pointer is over it.
        tick();
        EXPECT_EQ(timer()->Mode(), Timer::ModeOff);
        EXPECT_EQ(Access::scrollV(canvas)->Visible(), pointerOverBar);
        EXPECT_FALSE(Access::scrollH(canvas)->Visible());
    }
}

TEST_F(KineticTest, AHugeVelocityKeepsEveryValueFinite) {
    place(100, 100);
    Access::xVelocity(canvas) = 1e300;
    Access::yVelocity(canvas) = -1e300;
    // Makes the 200 ms below count as ten normal steps, so the offsets jump by 1e301, which a
    // double can still hold.
    Access::lastMS(canvas) = now;
    tick(200);
    for (int i = 0; i < 5; ++i) tick();
    EXPECT_TRUE(std::isfinite(Access::xOffset(canvas)) && std::isfinite(Access::yOffset(canvas)));
    EXPECT_TRUE(std::isfinite(canvas.scrollBounds()->left()) && std::isfinite(canvas.scrollBounds()->top()));
    EXPECT_TRUE(std::isfinite(Access::scrollH(canvas)->mValue) && std::isfinite(Access::scrollV(canvas)->mValue));
    // x shot past the far end and y past the top. Six ticks raise one event on each axis, as the
    // notice holds while the layer springs back.
    EXPECT_EQ(pastX, std::vector<bool>{false});
    EXPECT_EQ(pastY, std::vector<bool>{true});
}
