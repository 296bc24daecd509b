// Zoom requests, the zoom step with its anchor, and the snap-back into the limits.
#include "RepaintCountingCanvas.h"
#include "TestAccess.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using Access = ruVexGlidepaneTestAccess;
using framework::New;
using framework::Timer;

namespace {
// Non-finite requests need separate cases: infinity can be clamped to the range, while NaN
// compares false with every limit and has to be refused.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A 500 x 400 control over a 1000 x 800 layer, zoom 1, counting ZoomChanged.
struct ZoomCanvas : RepaintCountingCanvas {
    // The default layer is twice the control in each direction, so at zoom 1 it can scroll both
    // ways; a smaller layer size brings in the centring rule instead.
    explicit ZoomCanvas(int layerWidth = 1000, int layerHeight = 800) {
        resize(500, 400);
        setScrollingLayerSize(New<framework::Size>(layerWidth, layerHeight));
        ZoomChanged.Attach([this] { ++zoomChanges; });
    }
    int zoomChanges = 0;
};

// A request arms the timer as a single shot, and firing it disarms it again. The mode therefore
// tells whether a request is still waiting to be applied.
bool zoomStepArmed(ruVexGlidepane& c) { return Access::zoomTimer(c)->Mode() == Timer::ModeSingle; }

// What the 1 ms timer does once it is due; nothing when no request armed it.
void runZoomStep(ruVexGlidepane& c) {
    if (zoomStepArmed(c)) Access::zoomTimer(c)->Fire();
}

// Request and application in one go. The canvas zooms only in the timer's step, so a bare setZoom
// would leave the old factor in place.
void zoomTo(ruVexGlidepane& c, double factor) {
    c.setZoom(factor);
    runZoomStep(c);
}

bool finite(const ruVexGeometry::DoubleRect& r) {
    return std::isfinite(r.left()) && std::isfinite(r.top()) && std::isfinite(r.width()) && std::isfinite(r.height());
}
} // namespace

TEST(ZoomRequest, AppliedByTheStepRoundedAndWithinTheSupportedRange) {
    const struct {
        const char* name;
        bool afterAppliedChange; // NewZoom holds -1 instead of the new canvas's 0
        double request;
        double applied;
    } cases[] = {
        {"three decimals", false, 1.23456, 1.235},
        {"rounded down", false, 0.9994, 0.999},
        {"below the minimum", true, 0.0004, 0.001},
        {"zero on a new canvas", false, 0, 0.001},
        {"zero after a change", true, 0, 0.001},
        {"-1 after a change", true, -1, 0.001},
        {"-1 on a new canvas", false, -1, 0.001},
        {"-3", true, -3, 0.001},
        {"minus infinity", true, -kInf, 0.001},
        {"huge", true, 1e300, 1e6},
        {"infinity", false, kInf, 1e6},
    };
    for (const auto& c : cases) {
        ZoomCanvas canvas;
        if (c.afterAppliedChange) {
            zoomTo(canvas, 2);
            // Ensures that the step has put the field back to -1; without it the rows meant to run
            // after a change would not test that state.
            ASSERT_EQ(Access::pendingZoom(canvas), -1) << c.name;
        }
        const double before = canvas.Zoom();
        const int changesBefore = canvas.zoomChanges;

        canvas.setZoom(c.request);
        EXPECT_EQ(canvas.Zoom(), before) << c.name; // nothing applied inside the call
        ASSERT_TRUE(zoomStepArmed(canvas)) << c.name;
        runZoomStep(canvas);

        EXPECT_DOUBLE_EQ(canvas.Zoom(), c.applied) << c.name;
        EXPECT_EQ(canvas.zoomChanges, changesBefore + 1) << c.name;
        EXPECT_TRUE(finite(*canvas.scrollBounds())) << c.name;
        EXPECT_DOUBLE_EQ(canvas.scrollBounds()->width(), 1000 * c.applied) << c.name;
    }
}

TEST(ZoomRequest, RequestsThatChangeNothing) {
    {
        SCOPED_TRACE("the applied factor: armed, ignored by the step, then ignored outright");
        ZoomCanvas canvas;
        const auto layer = canvas.scrollBounds();
        canvas.setZoom(1.0004); // rounds to the factor in place
        ASSERT_TRUE(zoomStepArmed(canvas));
        runZoomStep(canvas);
        EXPECT_EQ(canvas.Zoom(), 1.0);
        EXPECT_EQ(canvas.zoomChanges, 0);
        EXPECT_EQ(canvas.scrollBounds(), layer);
        // The request was not consumed, since no change was applied. That is why the identical
        // second call finds its own value pending and does not arm the timer again.
        EXPECT_EQ(Access::pendingZoom(canvas), 1.0004);
        canvas.setZoom(1.0004);
        EXPECT_FALSE(zoomStepArmed(canvas));
    }
    {
        SCOPED_TRACE("not a number");
        ZoomCanvas canvas;
        // NaN differs from every number, itself included, so a comparison with the pending value
        // cannot filter it out; the field must still hold its initial 0.
        canvas.setZoom(kNaN);
        EXPECT_FALSE(zoomStepArmed(canvas));
        EXPECT_EQ(Access::pendingZoom(canvas), 0);
    }
    {
        SCOPED_TRACE("the step with nothing pending on a new canvas");
        ZoomCanvas canvas;
        // Fired directly, because runZoomStep would skip a timer that is not armed. The pending 0
        // must not be taken for a request to zoom to the minimum.
        Access::zoomTimer(canvas)->Fire();
        EXPECT_EQ(canvas.Zoom(), 1.0);
        EXPECT_EQ(canvas.zoomChanges, 0);
    }
}

// The later request replaces the earlier one, so 2 is never applied. The second runZoomStep finds
// the timer disarmed and does nothing. One change and one invalidation result, and the
// full-quality rendering waits on a single-shot timer of its own.
TEST(ZoomRequest, BurstGivesOneStepAndDefersFullQuality) {
    ZoomCanvas canvas;
    canvas.setZoom(2);
    canvas.setZoom(3);
    // Read after the requests, so that the difference counts only what the step itself
    // invalidates.
    const int invalidationsBefore = canvas.invalidations;
    runZoomStep(canvas);
    runZoomStep(canvas);

    EXPECT_EQ(canvas.Zoom(), 3);
    EXPECT_EQ(canvas.zoomChanges, 1);
    EXPECT_EQ(canvas.invalidations, invalidationsBefore + 1);
    EXPECT_TRUE(Access::zooming(canvas));
    EXPECT_EQ(Access::reRenderZoomTimer(canvas)->Mode(), Timer::ModeSingle);
    EXPECT_FALSE(Access::lastBounds(canvas)); // the next paint re-fits the layer
}

// -1 switches a limit off, but 0 does not: a MaxZoom of 0 is raised to the supported minimum, and
// a request of 2 ends at 0.001. While touching, the limits are skipped, so a pinch can go beyond
// them.
TEST(ZoomRequest, LimitsApplyOnlyWithoutATouch) {
    const struct {
        double minZoom, maxZoom;
        bool touching;
        double request, applied;
    } cases[] = {
        {0.5, 3.0, false, 0.2, 0.5},  {0.5, 3.0, false, 5, 3.0},  {0.5, 3.0, true, 0.2, 0.2},
        {0.5, 3.0, true, 5, 5},       {-1, -1, false, 0.2, 0.2},  {-1, -1, false, 50, 50},
        {0.0002, -1, false, 0.0001, 0.001}, // a limit below the minimum is raised to it
        {-1, 0, false, 2, 0.001},
    };
    for (const auto& c : cases) {
        ZoomCanvas canvas;
        canvas.MinZoom = c.minZoom;
        canvas.MaxZoom = c.maxZoom;
        Access::touching(canvas) = c.touching;
        zoomTo(canvas, c.request);
        EXPECT_DOUBLE_EQ(canvas.Zoom(), c.applied)
            << c.minZoom << ".." << c.maxZoom << " touching " << c.touching << " request " << c.request;
    }
}

// The new corner is the view position minus anchor x zoom: 200 - 400 x 2 = -600 and 150 - 300 x 2
// = -450. With anchor 50 this gives 100 and 50, which would leave a gap, so both become 0. A 400 x
// 200 result is smaller than the 500 x 400 view and is centred at (50, 100).
TEST(ZoomStep, KeepsTheAnchorUnderItsViewPosition) {
    const struct {
        const char* name;
        int layerWidth, layerHeight;
        framework::Point anchor, anchorInView;
        double left, top, width, height;
    } cases[] = {
        {"anchor kept", 1000, 800, {400, 300}, {200, 150}, -600, -450, 2000, 1600},
        {"never pushed right of the view's edge", 1000, 800, {50, 50}, {200, 150}, 0, 0, 2000, 1600},
        {"a layer that fits is centred", 200, 100, {400, 300}, {200, 150}, 50, 100, 400, 200},
    };
    for (const auto& c : cases) {
        ZoomCanvas canvas(c.layerWidth, c.layerHeight);
        Access::zoomAnchor(canvas) = New<framework::Point>(c.anchor);
        Access::zoomMousePoint(canvas) = New<framework::Point>(c.anchorInView);
        zoomTo(canvas, 2);
        const auto& r = *canvas.scrollBounds();
        EXPECT_DOUBLE_EQ(r.left(), c.left) << c.name;
        EXPECT_DOUBLE_EQ(r.top(), c.top) << c.name;
        EXPECT_DOUBLE_EQ(r.width(), c.width) << c.name;
        EXPECT_DOUBLE_EQ(r.height(), c.height) << c.name;
    }
}

// The first step has no zoom point, so it leaves the corner where it was and sets one. From then
// on the centre holds: at zoom 2 the layer point there is about (250 + 101) / 2 = 175.5, and at
// zoom 3 it must be within 1 of that.
TEST(ZoomStep, WithoutAnAnchorKeepsTheCornerThenTheViewCentre) {
    ZoomCanvas canvas;
    canvas.setScrollBounds(New<ruVexGeometry::DoubleRect>(-101, -61, 1000, 800));
    ASSERT_FALSE(canvas.ZoomPoint());

    zoomTo(canvas, 2);
    EXPECT_NEAR(canvas.scrollBounds()->left(), -101, 1);
    EXPECT_NEAR(canvas.scrollBounds()->top(), -61, 1);
    ASSERT_TRUE(canvas.ZoomPoint());

    const auto layerPointAtCentre = [&] {
        const auto& r = *canvas.scrollBounds();
        return std::pair{(250 - r.left()) / canvas.Zoom(), (200 - r.top()) / canvas.Zoom()};
    };
    const auto before = layerPointAtCentre();
    zoomTo(canvas, 3);
    const auto after = layerPointAtCentre();
    EXPECT_NEAR(after.first, before.first, 1);
    EXPECT_NEAR(after.second, before.second, 1);
}

// The mixed modes switch between vector and bitmap drawing at zoom 1, where 1 itself belongs to
// the zoomed-in side: 1 to 0.5 flips, 2 to 1.5 does not. The pure modes have one path at any zoom.
// A repaint is needed either way.
TEST(ZoomStep, RebuildsTheLayersOnlyWhenTheDrawingPathFlips) {
    const struct {
        int renderMode;
        double from, to;
        bool rebuilt;
    } cases[] = {
        {ruVexGlidepane::RenderModeVectorZoomedIn, 1, 0.5, true},
        {ruVexGlidepane::RenderModeVectorZoomedIn, 0.5, 1, true},
        {ruVexGlidepane::RenderModeVectorZoomedIn, 2, 1.5, false},
        {ruVexGlidepane::RenderModeVectorZoomedOut, 1, 0.5, true},
        {ruVexGlidepane::RenderModeVectorZoomedOut, 0.5, 0.8, false},
        {ruVexGlidepane::RenderModeVector, 1, 0.5, false},
        {ruVexGlidepane::RenderModeBitmap, 0.5, 2, false},
    };
    for (const auto& c : cases) {
        ZoomCanvas canvas;
        Access::renderMode(canvas) = c.renderMode;
        zoomTo(canvas, c.from);
        // Getting to the starting zoom may itself flip the path, as in the row from 0.5 to 1, so
        // the counters start again here.
        canvas.refreshes = 0;
        canvas.invalidations = 0;
        zoomTo(canvas, c.to);
        EXPECT_EQ(canvas.refreshes, c.rebuilt ? 1 : 0) << c.renderMode << ": " << c.from << " -> " << c.to;
        EXPECT_GE(canvas.invalidations, 1);
    }
}

// Each tick covers 0.3 of the remaining distance, but at least 0.01, and stops at the limit. From
// 0.3 to 0.5: 0.3 + 0.06 = 0.36, then 0.36 + 0.042 = 0.402. At 0.476 the share would be 0.0072, so
// 0.01 is used, giving 0.486. The repeated last factor is the tick that finds nothing left to do
// and turns the timer off.
TEST(ZoomSnapBack, StepsBackIntoTheLimitsAndStops) {
    const struct {
        const char* name;
        double minZoom, maxZoom, start;
        std::vector<double> factors; // after each tick
    } cases[] = {
        // The last step ends at the limit it snaps to.
        {"up to MinZoom", 0.5, -1, 0.3, {0.36, 0.402, 0.431, 0.452, 0.466, 0.476, 0.486, 0.496, 0.5, 0.5}},
        {"down to MaxZoom",
         -1,
         3.0,
         4.0,
         {3.7, 3.49, 3.343, 3.24, 3.168, 3.118, 3.083, 3.058, 3.041, 3.029, 3.019, 3.009, 3.0, 3.0}},
        {"down to a tiny MaxZoom", -1, 0.005, 0.02, {0.01, 0.005, 0.005}},
        {"already inside", 0.5, 3.0, 1.0, {1.0}},
        // A fixed zoom, and limits the zoom cannot reach: the snap-back still ends.
        {"a fixed zoom, from above", 2, 2, 2.5, {2.35, 2.245, 2.172, 2.12, 2.084, 2.059, 2.041, 2.029, 2.019, 2.009, 2, 2}},
        {"a fixed zoom, from below", 2, 2, 1.995, {2, 2}},
        {"MinZoom above the supported range", 1e7, -1, 999999.995, {1e6, 1e6}},
        {"MaxZoom below the supported range", -1, 0.0001, 0.002, {0.001, 0.001}},
        {"MinZoom above MaxZoom: the upper limit wins", 3, 2, 2.5, {2.35, 2.245, 2.172, 2.12, 2.084, 2.059, 2.041, 2.029, 2.019, 2.009, 2, 2}},
        {"limits finer than the zoom's steps", 0.5004, -1, 0.499, {0.5, 0.5}},
    };
    for (const auto& c : cases) {
        ZoomCanvas canvas;
        Access::touching(canvas) = true; // lets the start lie outside the limits
        zoomTo(canvas, c.start);
        Access::touching(canvas) = false;
        canvas.MinZoom = c.minZoom;
        canvas.MaxZoom = c.maxZoom;
        const auto& snapBack = Access::zoomSnapBackTimer(canvas);
        snapBack->setMode(Timer::ModeMultiple);

        std::vector<double> factors;
        // The cap of 30 exceeds the longest expected list, so a snap-back that never ends fails on
        // the size check instead of looping forever.
        while (snapBack->Mode() != Timer::ModeOff && factors.size() < 30) {
            snapBack->Fire();
            runZoomStep(canvas);
            factors.push_back(canvas.Zoom());
        }
        ASSERT_EQ(factors.size(), c.factors.size()) << c.name;
        for (std::size_t i = 0; i < factors.size(); ++i) EXPECT_DOUBLE_EQ(factors[i], c.factors[i]) << c.name << " tick " << i;
    }
}

// A resting finger makes a tick do nothing but leaves the timer running, so the snap-back resumes
// by itself at the first tick after the release: 0.3 + 0.3 x 0.2 = 0.36.
TEST(ZoomSnapBack, WaitsWhileFingersRest) {
    ZoomCanvas canvas;
    Access::touching(canvas) = true;
    zoomTo(canvas, 0.3);
    canvas.MinZoom = 0.5;
    const auto& snapBack = Access::zoomSnapBackTimer(canvas);
    snapBack->setMode(Timer::ModeMultiple);
    for (int tick = 0; tick < 3; ++tick) {
        snapBack->Fire();
        runZoomStep(canvas);
    }
    EXPECT_EQ(canvas.Zoom(), 0.3);
    EXPECT_EQ(snapBack->Mode(), Timer::ModeMultiple);

    Access::touching(canvas) = false;
    snapBack->Fire();
    runZoomStep(canvas);
    EXPECT_DOUBLE_EQ(canvas.Zoom(), 0.36);
}
