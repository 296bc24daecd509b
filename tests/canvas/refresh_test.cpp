// Dirty-rectangle queues, the refresh operations and the refresh pass.
#include "canvas/ruVexGlidepane.h"
#include "tests/canvas/TestAccess.h"
#include "tests/geometry/rect_test_support.h"

#include <QImage>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using Access = ruVexGlidepaneTestAccess;
using framework::New;
using framework::Timer;
using geometry_test::Edges;
using geometry_test::HasPieces;
using geometry_test::Make;
using ruVexGeometry::DoubleRect;
using ruVexGeometry::DoubleRectArray;
using ruVexGeometry::DoubleRectRef;

namespace {

// One rectangle as it reaches the framework, in whole view pixels. The defaulted comparison lets
// whole lists be compared, in order and length, with a single expectation.
struct Invalidation {
    int x, y, width, height;
    bool operator==(const Invalidation&) const = default;
};

// GoogleTest finds this operator through the type's namespace and uses it to print the rectangles
// of a failed comparison.
std::ostream& operator<<(std::ostream& os, const Invalidation& r) {
    return os << "(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
}

DoubleRectArray Rects(const std::vector<Edges>& edges) {
    DoubleRectArray rects;
    // Make() builds a new rectangle for each entry, so merging in a queue cannot alter the case
    // tables.
    for (const Edges& e : edges) rects.push_back(Make(e));
    return rects;
}

// A paint handler that counts its calls and answers that it painted.
auto counting(int& calls) {
    // Takes any arguments, so one handler suits all layer events despite their differing
    // signatures. The counter is captured by reference and must live for as long as the canvas may
    // paint.
    return [&calls](auto&&...) {
        ++calls;
        return true;
    };
}

// A 500 x 400 view on a 1000 x 1000 layer at its top-left, zoom 1, the size
// change already seen by a pass, every queue empty and the timer off.
class RefreshTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }

    void Reset() {
        canvas.resize(500, 400);
        canvas.setScrollingLayerSize(New<framework::Size>(1000, 1000));
        // Lets a pass take note of the new size now. Otherwise the first pass of a test would
        // re-fit the layer and disturb the bounds it had set.
        RunPass();
        ShowLayerAt(1, 0, 0);
        // Sizing the canvas and the layer and running the pass may all leave entries behind, so
        // the queues are emptied only after them.
        for (auto* queue : {&Scrolling(), &Drag(), &Static(), &View()}) queue->clear();
        // A timer left armed would hide whether the request under test arms it.
        RefreshTimer().setMode(Timer::ModeOff);
        // When Reset() runs again between the cases of a table, the earlier observer is still
        // attached and has recorded the setup above.
        invalidated.clear();
        canvas.InvalidateObserver = [this](int x, int y, int w, int h) { invalidated.push_back({x, y, w, h}); };
    }

    void ShowLayerAt(double zoom, double left, double top) {
        // Written straight to the canvas's state, past the public setters. The bounds are in view
        // pixels: at zoom 2 the layer is 2000 wide, and a left of -100 puts layer x 50 at the
        // view's left edge.
        Access::zoom(canvas) = zoom;
        Access::bounds(canvas) = New<DoubleRect>(left, top, 1000 * zoom, 1000 * zoom);
    }

    // The layers rendered into caches, so the pass re-renders them.
    void UseCachedLayers() {
        Access::renderMode(canvas) = ruVexGlidepane::RenderModeBitmap;
        canvas.UseDragLayer = true;
        canvas.UseOverlayLayer = true;
    }

    // Fires the timer by hand whatever its mode, so a test can fill a queue directly and serve it
    // at once without an event loop.
    void RunPass() { RefreshTimer().Fire(); }

    framework::Timer& RefreshTimer() { return *Access::refreshTimer(canvas); }
    DoubleRectArray& Scrolling() { return Access::scrollingQueue(canvas); }
    DoubleRectArray& Drag() { return Access::dragQueue(canvas); }
    DoubleRectArray& Static() { return Access::staticQueue(canvas); }
    DoubleRectArray& View() { return Access::viewQueue(canvas); }

    ruVexGlidepane canvas;
    std::vector<Invalidation> invalidated;
};

// ---- queueing ----

enum class Request { ScrollingPublic, Scrolling, Drag };

// The area and the expected pieces are in layer coordinates; boundsLeft is in view pixels and
// negative when the layer is scrolled. No expected pieces means that the request is dropped and
// the timer stays off.
struct LayerRequestCase {
    const char* name;
    Request request;
    Edges area;
    double zoom;
    double boundsLeft;
    std::vector<Edges> queued;
};

TEST_F(RefreshTest, LayerRequestsAreRoundedOutwardGrownClippedAndCutAtTheView) {
    // The corner is rounded down and each side rounded up by itself, then 3 is added: {10.5, 20.2,
    // 5.1, 5.0} gives 10, 20, 6 + 3 and 5 + 3. At x 995 the 8 is clipped to the 5 left before
    // 1000, and a drag entry at 2000 gets 1000 - 2000 = -1000. A scrolling entry from 495 to 505
    // is cut at 500, the view's right edge.
    const LayerRequestCase cases[] = {
        {"grown by 3", Request::ScrollingPublic, {10, 20, 5, 5}, 1, 0, {{10, 20, 8, 8}}},
        {"fractions rounded outward", Request::Scrolling, {10.5, 20.2, 5.1, 5.0}, 1, 0, {{10, 20, 9, 8}}},
        {"wholly outside the layer", Request::Scrolling, {2000, 10, 5, 5}, 1, 0, {}},
        {"clipped at the layer's width", Request::Scrolling, {995, 10, 5, 5}, 1, 0, {{995, 10, 5, 8}}},
        {"drag clipped at layer width", Request::Drag, {995, 10, 5, 5}, 1, 0, {{995, 10, 5, 8}}},
        {"containing the layer stays whole", Request::Scrolling, {-10, -10, 1100, 1100}, 1, 0,
         {{-10, -10, 1103, 1103}}},
        {"drag outside kept, width below 0", Request::Drag, {2000, 10, 5, 5}, 1, 0, {{2000, 10, -1000, 8}}},
        {"half visible cut at the view", Request::Scrolling, {495, 10, 7, 7}, 1, 0,
         {{495, 10, 5, 10}, {500, 10, 5, 10}}},
        {"drag is never cut", Request::Drag, {495, 10, 7, 7}, 1, 0, {{495, 10, 10, 10}}},
        // Visible area at zoom 2, scrolled 100 px: layer x 50 to 300.
        {"cut where the zoomed view ends", Request::Scrolling, {295, 10, 7, 7}, 2, -100,
         {{295, 10, 5, 10}, {300, 10, 5, 10}}},
        {"cut where the zoomed view begins", Request::Scrolling, {45, 10, 7, 7}, 2, -100,
         {{45, 10, 5, 10}, {50, 10, 5, 10}}},
    };
    for (const LayerRequestCase& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        ShowLayerAt(c.zoom, c.boundsLeft, 0);
        const Edges& a = c.area;
        switch (c.request) {
        case Request::ScrollingPublic:
            // The public call takes whole numbers, so the cases with fractions have to go through
            // the internal one.
            canvas.RefreshRectScrollingLayer(int(a.left), int(a.top), int(a.width), int(a.height));
            break;
        case Request::Scrolling: Access::invalidateScrolling(canvas, a.left, a.top, a.width, a.height); break;
        case Request::Drag: Access::invalidateDrag(canvas, a.left, a.top, a.width, a.height); break;
        }
        const DoubleRectArray& queue = c.request == Request::Drag ? Drag() : Scrolling();
        EXPECT_TRUE(HasPieces(queue, c.queued));
        EXPECT_EQ(RefreshTimer().Mode(), c.queued.empty() ? Timer::ModeOff : Timer::ModeSingle);
    }
}

TEST_F(RefreshTest, RefreshRectQueuesTheSameRectangleOnTheDragAndScrollingQueues) {
    canvas.RefreshRect(10, 20, 5, 5);
    EXPECT_TRUE(HasPieces(Drag(), {{10, 20, 8, 8}}));
    EXPECT_TRUE(HasPieces(Scrolling(), {{10, 20, 8, 8}}));
}

// Used for both the view queue and the static queue, which answer overlaps differently: the first
// gathers everything it meets, the second stops at one entry.
struct MergeCase {
    const char* name;
    std::vector<Edges> queued;
    Edges request;
    std::vector<Edges> after;
};

TEST_F(RefreshTest, AViewRequestAbsorbsTheEntriesItOverlapsAsItGrows) {
    // In the last case {0, 0, 10, 10} joins {5, 5, 20, 10} into {0, 0, 25, 15}. The original
    // request never touched {20, 12, 5, 5}, but the grown one does, and the union reaches down to
    // 17.
    const MergeCase cases[] = {
        {"apart: appended", {{0, 0, 10, 10}}, {20, 0, 5, 5}, {{0, 0, 10, 10}, {20, 0, 5, 5}}},
        {"touching edges merge", {{0, 0, 10, 10}}, {10, 0, 5, 5}, {{0, 0, 15, 10}}},
        {"A, B overlap, D apart: D then union",
         {{0, 0, 10, 10}, {20, 0, 10, 10}, {100, 100, 5, 5}},
         {5, 5, 20, 2},
         {{100, 100, 5, 5}, {0, 0, 30, 10}}},
        {"an entry passed before the growth stays",
         {{20, 20, 5, 5}, {5, 5, 20, 10}},
         {0, 0, 10, 10},
         {{20, 20, 5, 5}, {0, 0, 25, 15}}},
        {"a later entry meets the grown rectangle",
         {{5, 5, 20, 10}, {20, 12, 5, 5}},
         {0, 0, 10, 10},
         {{0, 0, 25, 17}}},
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.name);
        View() = Rects(c.queued);
        Access::invalidateArea(canvas, Make(c.request));
        EXPECT_TRUE(HasPieces(View(), c.after));
    }
}

TEST_F(RefreshTest, AStaticRequestMergesIntoTheFirstEntryItOverlapsOnly) {
    // In the second case the request spans x 5 to 25 and meets two entries. It joins the first
    // into {0, 0, 25, 10} in that entry's place and leaves {20, 0, 10, 10} alone, though they now
    // overlap. Unlike layer requests, static ones are not grown by 3.
    const MergeCase cases[] = {
        {"apart: appended", {{0, 0, 10, 10}}, {20, 0, 5, 5}, {{0, 0, 10, 10}, {20, 0, 5, 5}}},
        {"first overlapped entry replaced in place, second kept",
         {{100, 100, 5, 5}, {0, 0, 10, 10}, {20, 0, 10, 10}},
         {5, 0, 20, 5},
         {{100, 100, 5, 5}, {0, 0, 25, 10}, {20, 0, 10, 10}}},
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Static() = Rects(c.queued);
        const Edges& r = c.request;
        canvas.RefreshRectStaticLayer(int(r.left), int(r.top), int(r.width), int(r.height));
        EXPECT_TRUE(HasPieces(Static(), c.after));
        EXPECT_EQ(RefreshTimer().Mode(), Timer::ModeSingle);
    }
}

TEST_F(RefreshTest, AScrollbarsRepaintQueuesACopyOfItsMovingRectangle) {
    const auto bar = Access::scrollH(canvas);
    const auto barBounds = New<DoubleRect>(0, 390, 500, 10);
    // Raises the event as the bar itself would, which leads to the canvas's own handler.
    bar->Refresh.Raise(*bar, barBounds);
    // The bar goes on moving this object after the request. Had the queue kept a reference to it,
    // its entry would now read 100 instead of 390.
    barBounds->setTop(100);
    ASSERT_EQ(View().size(), 1u);
    EXPECT_FALSE(View().front() == barBounds);
    EXPECT_TRUE(HasPieces(View(), {{0, 390, 500, 10}}));
}

TEST_F(RefreshTest, RequestsWithinOnePeriodArmTheTimerOnceAndCostOnePass) {
    canvas.Invalidate();
    ASSERT_EQ(RefreshTimer().Mode(), Timer::ModeSingle);
    // The same whole-view rectangle merges with the one already waiting, so a single entry remains
    // for the pass.
    canvas.Invalidate();
    EXPECT_TRUE(HasPieces(View(), {{0, 0, 500, 400}}));

    RunPass();
    EXPECT_EQ(invalidated, (std::vector<Invalidation>{{0, 0, 500, 400}}));
    EXPECT_EQ(RefreshTimer().Mode(), Timer::ModeOff);
}

TEST_F(RefreshTest, APassThatServedLayerRegionsArmsOneMorePassWhichEndsTheChain) {
    canvas.RefreshRectScrollingLayer(10, 20, 5, 5);
    canvas.RefreshRectScrollingLayer(100, 100, 5, 5);

    RunPass();
    // The order of the requests survives two reversals: the pass serves the scrolling queue from
    // its end, which puts the later region first on the view queue, and that queue is emptied from
    // its end as well.
    EXPECT_EQ(invalidated, (std::vector<Invalidation>{{10, 20, 8, 8}, {100, 100, 8, 8}}));
    // The pass queued its view rectangles itself, with the timer reading off.
    ASSERT_EQ(RefreshTimer().Mode(), Timer::ModeSingle);
    // With no layer region left to serve, this pass hands over nothing and arms nothing. Were it
    // to arm the timer again, an idle canvas would keep running passes.
    RunPass();
    EXPECT_EQ(invalidated.size(), 2u);
    EXPECT_EQ(RefreshTimer().Mode(), Timer::ModeOff);
}

TEST_F(RefreshTest, RefreshReRendersEveryLayerNowAndInvalidateNone) {
    UseCachedLayers();
    std::vector<std::string> painted;
    const auto logAs = [&](const char* layer) {
        return [&painted, layer](auto&&...) {
            painted.push_back(layer);
            return true;
        };
    };
    canvas.PaintScrollingLayer.Attach(logAs("scrolling"));
    canvas.PaintDragLayer.Attach(logAs("drag"));
    canvas.PaintOverlayLayer.Attach(logAs("static"));
    // This region starts at x 600, beyond the 500 px view. It shows that Refresh() renders the
    // layers without serving the queue.
    Scrolling() = Rects({{600, 10, 8, 8}});

    canvas.Invalidate();
    EXPECT_TRUE(painted.empty());
    canvas.Refresh();
    EXPECT_EQ(painted, (std::vector<std::string>{"scrolling", "drag", "static"}));
    EXPECT_TRUE(HasPieces(View(), {{0, 0, 500, 400}}));
    EXPECT_TRUE(HasPieces(Scrolling(), {{600, 10, 8, 8}}));
    // Refresh() has queued the whole view, but handing it to the framework is left to the next
    // pass.
    EXPECT_TRUE(invalidated.empty());
}

// ---- the refresh pass ----

// One resize detector: the paint's. A pass after a resize re-fits the layer
// before it serves the queues, and raises nothing.
TEST_F(RefreshTest, APassAfterAResizeRefitsTheLayerFirstAndOnlyThePaintRaisesResizing) {
    Scrolling() = Rects({{10, 20, 8, 8}});
    canvas.resize(600, 450);
    int resizings = 0;
    canvas.Resizing.Attach([&] { ++resizings; });
    canvas.Scrolled.Attach([&] { EXPECT_EQ(Scrolling().size(), 1u); }); // re-fitted before serving

    RunPass();
    EXPECT_EQ(resizings, 0);
    // The handler above checks the order only if re-fitting raises Scrolled, so the recorded size
    // is what proves that the pass noticed the resize.
    ASSERT_TRUE(Access::lastBounds(canvas));
    EXPECT_EQ(*Access::lastBounds(canvas), framework::Size(600, 450));
    EXPECT_TRUE(Scrolling().empty());

    QImage frame(canvas.size(), QImage::Format_ARGB32_Premultiplied);
    canvas.render(&frame);
    EXPECT_EQ(resizings, 1);
    // The pass gets to see this size before the paint does, and the paint must still raise
    // Resizing: the two keep separate records of the last size. The render after that finds
    // nothing changed and raises none.
    canvas.resize(500, 450);
    RunPass();
    canvas.render(&frame);
    EXPECT_EQ(resizings, 2);
    canvas.render(&frame);
    EXPECT_EQ(resizings, 2);
}

// The entry is in layer coordinates, the expected rectangles in view pixels: multiplied by the
// zoom, then moved by the bounds.
struct PassCase {
    const char* name;
    bool drag; // queued on the drag queue, else on the scrolling queue
    Edges entry;
    double zoom;
    double boundsLeft;
    double boundsTop;
    std::vector<Invalidation> invalidated;
};

TEST_F(RefreshTest, EachServedLayerRegionIsInvalidatedAsItsViewRectangleClippedToTheView) {
    // Zoomed and scrolled, {10, 10, 20, 20} starts at 10 * 2 - 50 = -30 and 10 * 2 - 30 = -10 with
    // sides of 40, so 10 x 30 remain in view. A drag entry first grows to {5, 5, 30, 30}, which
    // leaves 20 x 40. A rectangle that only touches the view or lies outside it is handed over
    // unclipped.
    const PassCase cases[] = {
        {"inside the view", false, {10, 20, 8, 8}, 1, 0, 0, {{10, 20, 8, 8}}},
        {"crossing the view's corner", false, {490, 390, 20, 20}, 1, 0, 0, {{490, 390, 10, 10}}},
        {"containing the view", false, {-10, -10, 1000, 1000}, 1, 0, 0, {{0, 0, 500, 400}}},
        {"touching the view's edge", false, {500, 10, 10, 10}, 1, 0, 0, {{500, 10, 10, 10}}},
        {"zoomed and scrolled", false, {10, 10, 20, 20}, 2, -50, -30, {{0, 0, 10, 30}}},
        {"drag grown by 5, zoomed and scrolled", true, {10, 10, 20, 20}, 2, -50, -30, {{0, 0, 20, 40}}},
        {"drag outside the view still served", true, {2000, 10, 5, 5}, 1, 0, 0, {{1995, 5, 15, 15}}},
    };
    for (const PassCase& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        ShowLayerAt(c.zoom, c.boundsLeft, c.boundsTop);
        (c.drag ? Drag() : Scrolling()) = Rects({c.entry});
        RunPass();
        EXPECT_EQ(invalidated, c.invalidated);
        EXPECT_TRUE(Scrolling().empty() && Drag().empty() && View().empty());
    }
}

TEST_F(RefreshTest, InVectorModeThePassReRendersOnlyTheStaticLayer) {
    canvas.UseOverlayLayer = true;
    int scrollingPaints = 0;
    int staticPaints = 0;
    canvas.PaintScrollingLayer.Attach(counting(scrollingPaints));
    canvas.PaintOverlayLayer.Attach(counting(staticPaints));
    Scrolling() = Rects({{10, 20, 8, 8}});
    Static() = Rects({{300, 300, 10, 10}});

    RunPass();
    // The scrolling region is served without its handler being called: in this mode it merely
    // becomes a view rectangle.
    EXPECT_EQ(scrollingPaints, 0);
    EXPECT_EQ(staticPaints, 1);
    // The view queue is emptied from its end, so the static region, queued there after the
    // scrolling one, comes out first.
    EXPECT_EQ(invalidated, (std::vector<Invalidation>{{300, 300, 10, 10}, {10, 20, 8, 8}}));
    EXPECT_TRUE(Scrolling().empty() && Static().empty());
}

TEST_F(RefreshTest, InCachedModeADragRegionIsReRenderedGrownByFive) {
    UseCachedLayers();
    ShowLayerAt(2, -50, -30);
    std::vector<Edges> rendered;
    canvas.PaintDragLayer.Attach([&](auto&, auto*, const DoubleRectRef& area, auto&&...) {
        // The edges are copied out, so the record does not depend on what the canvas does with the
        // area after the call.
        rendered.push_back(geometry_test::EdgesOf(*area));
        return true;
    });
    Drag() = Rects({{10, 10, 20, 20}});

    RunPass();
    ASSERT_EQ(rendered.size(), 1u);
    EXPECT_TRUE(geometry_test::HasEdges(Make(rendered[0]), {5, 5, 30, 30}));
    // The region rendered and the region invalidated must be grown alike: {5, 5, 30, 30} at zoom 2
    // becomes {-40, -20, 60, 60}, of which 20 x 40 lie in the view.
    EXPECT_EQ(invalidated, (std::vector<Invalidation>{{0, 0, 20, 40}}));
}

TEST_F(RefreshTest, AnOffScreenScrollingRegionWaitsUntilAScrollBringsItIntoView) {
    UseCachedLayers();
    int scrollingPaints = 0;
    canvas.PaintScrollingLayer.Attach(counting(scrollingPaints));
    Scrolling() = Rects({{600, 10, 8, 8}});

    RunPass();
    RunPass();
    EXPECT_EQ(scrollingPaints, 0);
    EXPECT_TRUE(HasPieces(Scrolling(), {{600, 10, 8, 8}}));
    EXPECT_TRUE(invalidated.empty());
    // An entry that merely waits must not arm the timer, or passes would follow each other for as
    // long as it stays out of view.
    EXPECT_EQ(RefreshTimer().Mode(), Timer::ModeOff);

    // Scrolled by 300 px, the region now shows at view x 300 to 308. The bounds are written
    // directly and request nothing, so Invalidate() stands in for the scroll's own request.
    ShowLayerAt(1, -300, 0);
    canvas.Invalidate();
    RunPass();
    EXPECT_EQ(scrollingPaints, 1);
    EXPECT_TRUE(Scrolling().empty());
    // The region's own rectangle, {300, 10, 8, 8}, has merged into the whole view queued before
    // it.
    EXPECT_EQ(invalidated, (std::vector<Invalidation>{{0, 0, 500, 400}}));
}

TEST_F(RefreshTest, ViewRectanglesReachTheFrameworkMergedAsIntegerRectanglesLastQueuedFirst) {
    const struct {
        const char* name;
        std::vector<Edges> queued;
        std::vector<Invalidation> invalidated;
    } cases[] = {
        {"fractional edges rounded outward", {{10.5, 20.5, 10, 10}}, {{10, 20, 11, 11}}},
        {"overlapping: one union", {{0, 0, 10, 10}, {5, 5, 10, 10}}, {{0, 0, 15, 15}}},
        {"apart: two, later first", {{0, 0, 10, 10}, {50, 50, 10, 10}}, {{50, 50, 10, 10}, {0, 0, 10, 10}}},
        {"a union stored lower is compared again",
         {{0, 0, 10, 10}, {100, 0, 10, 10}, {5, 0, 100, 5}},
         {{0, 0, 110, 10}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        invalidated.clear();
        View() = Rects(c.queued);
        RunPass();
        EXPECT_EQ(invalidated, c.invalidated);
        EXPECT_TRUE(View().empty());
    }
}

// ---- requests made by handlers during a pass ----

TEST_F(RefreshTest, ARequestThatMergesAwayUnservedScrollingEntriesDuringAPassWaitsForTheNextPass) {
    UseCachedLayers();
    bool requested = false;
    canvas.PaintScrollingLayer.Attach([&](auto&&...) {
        // Absorbs both entries still below the one being served.
        if (!requested) canvas.RefreshRectScrollingLayer(5, 0, 20, 5);
        // Requests once only; otherwise the second pass would queue a new region while serving
        // this one and the queue would never be found empty.
        requested = true;
        return true;
    });
    // The queue is served from its end, so {200, 200, 10, 10} is being rendered when the handler
    // makes the two entries below it vanish. The pass must not go on to the indices they had.
    Scrolling() = Rects({{0, 0, 10, 10}, {20, 0, 10, 10}, {200, 200, 10, 10}});

    RunPass();
    EXPECT_TRUE(HasPieces(Scrolling(), {{0, 0, 30, 10}}));
    EXPECT_EQ(invalidated, (std::vector<Invalidation>{{200, 200, 10, 10}}));
    ASSERT_EQ(RefreshTimer().Mode(), Timer::ModeSingle);

    invalidated.clear();
    RunPass();
    EXPECT_TRUE(Scrolling().empty());
    EXPECT_EQ(invalidated, (std::vector<Invalidation>{{0, 0, 30, 10}}));
}

TEST_F(RefreshTest, AStaticRequestMadeWhileTheStaticLayerRendersWaitsForTheNextPass) {
    int paints = 0;
    canvas.UseOverlayLayer = true;
    canvas.PaintOverlayLayer.Attach([&](auto&&...) {
        ++paints;
        // Requests anew on each paint, so a pass that also served what arrived meanwhile would
        // never end; the count of one paint shows that it does.
        canvas.RefreshRectStaticLayer(100, 100, 10, 10);
        return true;
    });
    Static() = Rects({{0, 0, 10, 10}});

    RunPass();
    EXPECT_EQ(paints, 1);
    EXPECT_TRUE(HasPieces(Static(), {{100, 100, 10, 10}}));
    EXPECT_EQ(invalidated, (std::vector<Invalidation>{{0, 0, 10, 10}}));
    ASSERT_EQ(RefreshTimer().Mode(), Timer::ModeSingle);

    invalidated.clear();
    RunPass();
    EXPECT_EQ(invalidated, (std::vector<Invalidation>{{100, 100, 10, 10}}));
}

} // namespace

// View rectangles far beyond the Int32 range of the view (a tall layer zoomed
// in, a static request at the end of the range) reach the framework saturated
// and are repainted only where they meet the control.
TEST_F(RefreshTest, ViewRectanglesAtTheEndsOfTheInt32RangeAreHandedOverSafely) {
    const struct {
        const char* name;
        bool drag; // else static
        int x, y, width, height;
        Invalidation handedOver;
    } cases[] = {
        {"drag entry 2.5e9 px below the view", true, 0, 25000000, 100, 30,
         {-500, framework::kInt32Max, 11300, 4300}},
        {"static entry at the end of the range", false, framework::kInt32Max - 5, 0, 100, 10,
         {framework::kInt32Max - 5, 0, 100, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        canvas.setScrollingLayerSize(New<framework::Size>(1000, 30000000));
        Access::zoom(canvas) = 100;
        // The factor is a double because 30000000 * 100 = 3e9 would overflow an int
        // multiplication.
        Access::bounds(canvas) = New<DoubleRect>(0, 0, 1000 * 100.0, 30000000 * 100.0);
        // The new layer size may have queued rectangles of its own, which would merge with the one
        // under test.
        View().clear();
        invalidated.clear();
        if (c.drag) canvas.RefreshRectDragLayer(c.x, c.y, c.width, c.height);
        else canvas.RefreshRectStaticLayer(c.x, c.y, c.width, c.height);
        RunPass();
        // The expected list has exactly one entry, so an additional rectangle fails the case as
        // well.
        EXPECT_EQ(invalidated, std::vector<Invalidation>{c.handedOver});
    }
}
