// The layer rectangle of the canvas, the scroll limits and offsets derived
// from it, the re-fit after a resize, the layer size, the scroll position and
// the zoom anchor.
#include "OpenedCanvas.h"
#include "TestAccess.h"

#include "framework/Exceptions.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>

using Access = ruVexGlidepaneTestAccess;
using framework::New;
using framework::Ref;
using ruVexGeometry::DoubleRect;
using ruVexGeometry::DoubleRectRef;

namespace {

// Used as an undefined size, position or zoom. NaN compares unequal even to itself, so the tests
// check the finite values that come out.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr int Int32Max = std::numeric_limits<int>::max();

// Makes a new object on each call, because the canvas stores the reference it is given and may
// then move its edges.
DoubleRectRef rect(double left, double top, double width, double height) {
    return New<DoubleRect>(left, top, width, height);
}

// Gives a rectangle as text for messages and whole-value checks. The default stream precision is
// six significant digits, so a small difference in a long number would not show.
std::string describe(const DoubleRect& r) {
    std::ostringstream out;
    out << '(' << r.left() << ',' << r.top() << ',' << r.width() << ',' << r.height() << ')';
    return out.str();
}

// A 500 x 400 canvas at zoom 1.
class ScrollBounds : public ::testing::Test {
protected:
    ScrollBounds() {
        canvas.resize(500, 400);
        canvas.Scrolled.Attach([this] { ++scrolled; });
    }

    // The control's size as the last re-fit saw it, so the next AdjustBounds
    // compares against it.
    void markFitted() { Access::lastBounds(canvas) = New<framework::Size>(canvas.Width(), canvas.Height()); }

    ruVexGlidepane canvas;
    int scrolled = 0;
};

// ---- the scrollBounds setter ----

TEST_F(ScrollBounds, AxisThatFitsIsCentredAndOneThatDoesNotIsScrolled) {
    // On each axis the limit is the layer length less the view length, without its fraction and
    // held at Int32Max: 800 - 500 = 300, but 500.4 - 500 gives 0. At a limit of 0 the axis is
    // centred and rounded down: (500 - 300) / 2 = 100, while (500 - 500.4) / 2 = -0.2 becomes -1.
    const struct {
        DoubleRect given;
        int maxX, maxY;
        double left, top;
    } cases[] = {
        {{-40, -30, 300, 800}, 0, 400, 100, -30},
        {{-40, -30, 500, 800}, 0, 400, 0, -30},
        {{-40, -30, 500.4, 800}, 0, 400, -1, -30},
        {{-40, -30, 501, 800}, 1, 400, -40, -30},
        {{-40, -30, 800, 400.4}, 300, 0, -40, -1},
        {{-40, -30, 800, 100}, 300, 0, -40, 150},
        {{-40, -30, 0, 0}, 0, 0, 250, 200},
        {{-40, -30, 1e12, 1e12}, Int32Max, Int32Max, -40, -30},
    };
    for (const auto& c : cases) {
        const std::string context = describe(c.given);
        // The given edges would make the offsets 40 and 30, so a 7 or 9 afterwards proves that the
        // offset was not written.
        Access::xOffset(canvas) = 7;
        Access::yOffset(canvas) = 9;
        const DoubleRectRef given = New<DoubleRect>(c.given);
        canvas.setScrollBounds(given);
        EXPECT_TRUE(canvas.scrollBounds() == given) << context; // stored, not copied
        EXPECT_EQ(canvas.MaxXOffset, c.maxX) << context;
        EXPECT_EQ(canvas.MaxYOffset, c.maxY) << context;
        EXPECT_EQ(given->left(), c.left) << context;
        EXPECT_EQ(given->top(), c.top) << context;
        // A centred axis keeps its old offset.
        EXPECT_EQ(Access::xOffset(canvas), c.maxX > 0 ? 40 : 7) << context;
        EXPECT_EQ(Access::yOffset(canvas), c.maxY > 0 ? 30 : 9) << context;
    }
}

// A limit computed from NaN is NaN, and converting that to int is undefined in C++, so the setter
// has to settle it at 0.
TEST_F(ScrollBounds, UndefinedLayerSizeGivesNoScrollRange) {
    canvas.setScrollBounds(rect(-40, -30, NaN, NaN));
    EXPECT_EQ(canvas.MaxXOffset, 0);
    EXPECT_EQ(canvas.MaxYOffset, 0);
}

// Two comparisons are at work. Scrolled is raised when the given left or top differs from the
// stored one; the notice of an axis is cleared when the layer's length on that axis changes. Going
// from 600 to 300 wide at left -40 raises nothing, although the layer then moves to 100, but it
// clears the X notice.
TEST_F(ScrollBounds, ScrolledFollowsTheLeftAndTopAndNoticesTheSize) {
    const struct {
        DoubleRect before, after;
        bool scrolled;
        bool keepsNoticeX, keepsNoticeY;
    } cases[] = {
        // The stored left of a centred layer (100) is what counts, not the one once given.
        {{-40, -30, 300, 800}, {-40, -30, 300, 800}, true, true, true},
        {{-40, -30, 600, 800}, {-40, -30, 600, 800}, false, true, true},
        {{-40, -30, 600, 800}, {-40, -30, 300, 800}, false, false, true},
        {{-40, -30, 600, 800}, {-40, -30, 600, 900}, false, true, false},
        {{-40, -30, 600, 800}, {-41, -30, 600, 800}, true, true, true},
        {{-40, -30, 600, 800}, {-40, -30.5, 600, 800}, true, true, true},
        {{-40, -30, 600, 800}, {0, 0, 700, 100}, true, false, false},
    };
    for (const auto& c : cases) {
        const std::string context = describe(c.before) + " -> " + describe(c.after);
        canvas.setScrollBounds(New<DoubleRect>(c.before));
        // Set after the first assignment, which may clear them, so a false flag at the end was
        // cleared by the second one.
        Access::notifiedScrollPastX(canvas) = Access::notifiedScrollPastY(canvas) = true;
        scrolled = 0;
        canvas.setScrollBounds(New<DoubleRect>(c.after));
        EXPECT_EQ(scrolled, c.scrolled ? 1 : 0) << context;
        EXPECT_EQ(Access::notifiedScrollPastX(canvas), c.keepsNoticeX) << context;
        EXPECT_EQ(Access::notifiedScrollPastY(canvas), c.keepsNoticeY) << context;
    }
}

// Old and new rectangle are one object here, so the setter sees no difference. It still works out
// limits, centring and offsets again. Code that wants Scrolled raised must assign a different
// object.
TEST_F(ScrollBounds, SameObjectChangedInPlaceIsRefittedWithoutScrolledOrNotices) {
    canvas.setScrollBounds(rect(-40, -30, 600, 800));
    Access::notifiedScrollPastX(canvas) = Access::notifiedScrollPastY(canvas) = true;
    scrolled = 0;
    const DoubleRectRef layer = canvas.scrollBounds();
    layer->setLeft(-77);
    layer->setWidth(300);
    layer->setTop(-90);
    canvas.setScrollBounds(layer);
    EXPECT_EQ(scrolled, 0);
    EXPECT_TRUE(Access::notifiedScrollPastX(canvas) && Access::notifiedScrollPastY(canvas));
    EXPECT_EQ(canvas.MaxXOffset, 0);
    EXPECT_EQ(layer->left(), 100);
    EXPECT_EQ(Access::yOffset(canvas), 90);
}

// The nil check has to come before any write: the old object stays in place with its limits 600 -
// 500 = 100 and 800 - 400 = 400.
TEST_F(ScrollBounds, NilRectangleRaisesBeforeAnythingChanges) {
    const DoubleRectRef layer = rect(-40, -30, 600, 800);
    canvas.setScrollBounds(layer);
    Access::notifiedScrollPastX(canvas) = Access::notifiedScrollPastY(canvas) = true;
    scrolled = 0;
    EXPECT_THROW(canvas.setScrollBounds(nullptr), framework::NilObjectException);
    EXPECT_TRUE(canvas.scrollBounds() == layer);
    EXPECT_EQ(describe(*layer), "(-40,-30,600,800)");
    EXPECT_EQ(canvas.MaxXOffset, 100);
    EXPECT_EQ(canvas.MaxYOffset, 400);
    EXPECT_TRUE(Access::notifiedScrollPastX(canvas) && Access::notifiedScrollPastY(canvas));
    EXPECT_EQ(scrolled, 0);
}

// ---- AdjustBounds ----

TEST_F(ScrollBounds, AdjustBoundsRunsOncePerControlSize) {
    canvas.AdjustBounds();
    const DoubleRectRef outOfPlace = rect(-40, 50, 600, 800); // a gap before the start
    // The setter accepts the gap of 50 above the layer; closing gaps is left to AdjustBounds.
    canvas.setScrollBounds(outOfPlace);
    canvas.AdjustBounds();
    EXPECT_TRUE(canvas.scrollBounds() == outOfPlace);
    EXPECT_EQ(describe(*outOfPlace), "(-40,50,600,800)");

    // One pixel of height is enough to fit again. Top 50 becomes 0, while left -40 stays because
    // the layer still reaches 560 in a view 500 wide.
    canvas.resize(500, 401);
    canvas.AdjustBounds();
    EXPECT_EQ(describe(*canvas.scrollBounds()), "(-40,0,600,800)");
    ASSERT_TRUE(Access::lastBounds(canvas));
    EXPECT_EQ(*Access::lastBounds(canvas), framework::Size(500, 401));
}

// Each axis is fitted by itself. A layer shorter than the view is centred, a gap at its start is
// closed, and an end that falls short is pulled to the view's edge: 500 - 800 = -300. A mover
// state of 1 or 2 puts off the last two on its own axis, but not the centring: (500 - 450) / 2 =
// 25 even while moving.
TEST_F(ScrollBounds, AdjustBoundsRefitsTheLayerToANewSize) {
    const struct {
        const char* name;
        DoubleRect layer;
        QSize grownTo;
        int moverX, moverY;
        double left, top;
    } cases[] = {
        {"end pinned to the bottom", {0, -400, 500, 800}, {500, 500}, 0, 0, 0, -300},
        {"bottom waits while moving", {0, -400, 500, 800}, {500, 500}, 0, 1, 0, -400},
        {"smaller layer centred while moving", {0, -50, 500, 450}, {500, 500}, 0, 1, 0, 25},
        {"gap before the top closed", {0, 20, 500, 800}, {500, 450}, 0, 0, 0, 0},
        {"top gap waits while moving", {0, 20, 500, 800}, {500, 450}, 0, 2, 0, 20},
        {"end pinned to the right", {-400, 0, 900, 400}, {600, 400}, 0, 0, -300, 0},
        {"right waits while moving", {-400, 0, 900, 400}, {600, 400}, 1, 0, -400, 0},
        {"left gap closed", {30, 0, 900, 400}, {600, 400}, 0, 1, 0, 0},
        {"in place stays", {-100, -100, 900, 800}, {520, 420}, 0, 0, -100, -100},
        {"narrow layer recentred", {100, -100, 300, 800}, {600, 400}, 0, 0, 150, -100},
    };
    for (const auto& c : cases) {
        canvas.resize(500, 400);
        canvas.setScrollBounds(New<DoubleRect>(c.layer));
        // Neighbouring rows can grow to the same size, such as 500 x 500. Without this the second
        // would match the size last fitted and AdjustBounds would do nothing.
        markFitted();
        canvas.resize(c.grownTo);
        Access::moverStateX(canvas) = c.moverX;
        Access::moverStateY(canvas) = c.moverY;
        canvas.AdjustBounds();
        const DoubleRect& fitted = *canvas.scrollBounds();
        EXPECT_EQ(fitted.left(), c.left) << c.name;
        EXPECT_EQ(fitted.top(), c.top) << c.name;
        EXPECT_EQ(fitted.width(), c.layer.width()) << c.name;
        EXPECT_EQ(fitted.height(), c.layer.height()) << c.name;
        if (!(fitted == c.layer)) { // a re-fit sets both offsets
            // Unlike the setter, a re-fit also writes the offset of a centred axis: the narrow
            // layer at left 150 ends with -150.
            EXPECT_EQ(Access::xOffset(canvas), -c.left) << c.name;
            EXPECT_EQ(Access::yOffset(canvas), -c.top) << c.name;
        }
        EXPECT_EQ(*Access::lastBounds(canvas), framework::Size(c.grownTo.width(), c.grownTo.height())) << c.name;
    }
    Access::moverStateX(canvas) = Access::moverStateY(canvas) = 0;
}

// ---- the layer size ----

TEST_F(ScrollBounds, LayerSizeIsStoredZoomedIntoTheRectangleAndKeepsWhatWasQueued) {
    // At zoom 2 the size 600 x 500 becomes a rectangle of 1200 x 1000. The queued scrolling
    // requests are in layer units before zoom, so their bound is 600: the one at 590 is cut from
    // 20 to 10 wide and the one at 700 is dropped.
    Access::zoom(canvas) = 2;
    canvas.setScrollBounds(rect(-100, -60, 2000, 1600));
    Access::dragQueue(canvas).push_back(rect(1, 1, 5, 5));
    // Scrolling requests are kept within the new layer.
    Access::scrollingQueue(canvas) = {rect(2, 2, 5, 5), rect(590, 10, 20, 5), rect(700, 10, 5, 5)};
    Access::viewQueue(canvas).push_back(rect(3, 3, 5, 5));
    const DoubleRectRef queuedStatic = rect(4, 4, 5, 5);
    Access::staticQueue(canvas) = {queuedStatic};

    const auto size = New<framework::Size>(600, 500);
    canvas.setScrollingLayerSize(size);

    EXPECT_TRUE(canvas.ScrollingLayerSize() == size);
    EXPECT_EQ(describe(*canvas.scrollBounds()), "(-100,-60,1200,1000)");
    EXPECT_EQ(canvas.MaxXOffset, 700);
    EXPECT_EQ(canvas.MaxYOffset, 600);
    ASSERT_EQ(Access::dragQueue(canvas).size(), 1u);
    EXPECT_EQ(describe(*Access::dragQueue(canvas)[0]), "(1,1,5,5)");
    ASSERT_EQ(Access::scrollingQueue(canvas).size(), 2u);
    EXPECT_EQ(describe(*Access::scrollingQueue(canvas)[0]), "(2,2,5,5)");
    EXPECT_EQ(describe(*Access::scrollingQueue(canvas)[1]), "(590,10,10,5)");
    EXPECT_FALSE(Access::viewQueue(canvas).empty());
    ASSERT_EQ(Access::staticQueue(canvas).size(), 1u);
    EXPECT_TRUE(Access::staticQueue(canvas)[0] == queuedStatic);
    ASSERT_TRUE(Access::lastBounds(canvas)); // the re-fit ran
    EXPECT_EQ(*Access::lastBounds(canvas), framework::Size(500, 400));
}

TEST_F(ScrollBounds, LayerSizeRefitsALayerThatNoLongerReachesTheEnd) {
    canvas.setScrollingLayerSize(New<framework::Size>(2000, 2000));
    canvas.setScrollBounds(rect(-1500, -1600, 2000, 2000)); // scrolled to the ends
    // The control keeps this size, so AdjustBounds alone would skip the layer. A new layer size
    // has to force the fit: 500 - 1000 = -500 brings the right end to the edge, and (400 - 300) /
    // 2 = 50 centres the height.
    markFitted();
    canvas.setScrollingLayerSize(New<framework::Size>(1000, 300));
    EXPECT_EQ(describe(*canvas.scrollBounds()), "(-500,50,1000,300)");
}

// A value of 0 or more gives a new size object; a negative one is ignored and leaves the same
// object in place. The caller may still hold the old size, hence the check that it keeps 700 x
// 800. A width of 0 is valid and centres at 500 / 2 = 250.
TEST_F(ScrollBounds, WidthAndHeightSettersReplaceTheSizeObject) {
    const struct {
        const char* name;
        bool width;
        int value;
        int expectedWidth, expectedHeight;
        double left, top; // of the layer rectangle afterwards
    } cases[] = {
        {"width", true, 300, 300, 800, 100, 0},
        {"zero width", true, 0, 0, 800, 250, 0},
        {"negative width", true, -1, 700, 800, 0, 0},
        {"height", false, 200, 700, 200, 0, 100},
        {"zero height", false, 0, 700, 0, 0, 200},
        {"negative height", false, -5, 700, 800, 0, 0},
    };
    for (const auto& c : cases) {
        canvas.setScrollBounds(rect(0, 0, 700, 800));
        const auto before = New<framework::Size>(700, 800);
        canvas.setScrollingLayerSize(before);
        if (c.width) canvas.setScrollingLayerWidth(c.value);
        else canvas.setScrollingLayerHeight(c.value);

        EXPECT_EQ(canvas.ScrollingLayerWidth(), c.expectedWidth) << c.name;
        EXPECT_EQ(canvas.ScrollingLayerHeight(), c.expectedHeight) << c.name;
        EXPECT_EQ(*before, framework::Size(700, 800)) << c.name; // never changed in place
        EXPECT_EQ(canvas.ScrollingLayerSize() == before, c.value < 0) << c.name;
        EXPECT_EQ(canvas.scrollBounds()->left(), c.left) << c.name;
        EXPECT_EQ(canvas.scrollBounds()->top(), c.top) << c.name;
    }
}

// Nil is ignored here, while a nil rectangle raises in setScrollBounds. The single entry left in
// the view queue shows that no repaint was asked for.
TEST_F(ScrollBounds, NilLayerSizeIsIgnored) {
    const auto size = canvas.ScrollingLayerSize();
    const DoubleRectRef layer = canvas.scrollBounds();
    Access::viewQueue(canvas).push_back(rect(3, 3, 5, 5));
    canvas.setScrollingLayerSize(nullptr);
    EXPECT_TRUE(canvas.ScrollingLayerSize() == size);
    EXPECT_TRUE(canvas.scrollBounds() == layer);
    EXPECT_EQ(Access::viewQueue(canvas).size(), 1u);
}

// Each bar is told about the other axis: the horizontal one has a counterpart when the height
// exceeds the view. A length equal to the view counts as fitting.
TEST_F(ScrollBounds, LayerSizeTellsEachBarWhetherTheOtherIsThere) {
    const struct {
        int width, height;
        bool horizontalHasCounterpart, verticalHasCounterpart;
    } cases[] = {
        {500, 2000, true, false},
        {2000, 400, false, true},
        {2000, 2000, true, true},
        {100, 100, false, false},
    };
    ruVexScrollerClass& horizontal = *Access::scrollH(canvas);
    ruVexScrollerClass& vertical = *Access::scrollV(canvas);
    for (const auto& c : cases) {
        // Starts from the opposite answers, so a flag that is not written fails the case.
        horizontal.HasCounterpart = !c.horizontalHasCounterpart;
        vertical.HasCounterpart = !c.verticalHasCounterpart;
        canvas.setScrollingLayerSize(New<framework::Size>(c.width, c.height));
        EXPECT_EQ(horizontal.HasCounterpart, c.horizontalHasCounterpart) << c.width << "x" << c.height;
        EXPECT_EQ(vertical.HasCounterpart, c.verticalHasCounterpart) << c.width << "x" << c.height;
    }
}

// ---- the scroll position ----

TEST_F(ScrollBounds, ScrollPositionIsTakenWithinTheScrollRange) {
    // 1500 x 1200 in 500 x 400: MaxXOffset 1000, MaxYOffset 800.
    const struct {
        // Asked of both axes, whose ranges differ: 999.5 fits on X and keeps its fraction, while Y
        // stops at 800.
        double asked;
        double x, y; // resulting positions
    } cases[] = {
        {300, 300, 300}, {999.5, 999.5, 800}, {1000, 1000, 800}, {1e9, 1000, 800}, {-50, 0, 0}, {0, 0, 0},
    };
    for (const auto& c : cases) {
        canvas.setScrollBounds(rect(-10, -10, 1500, 1200));
        Access::viewQueue(canvas).clear();
        canvas.setScrollPositionX(c.asked);
        EXPECT_FALSE(Access::viewQueue(canvas).empty()) << c.asked; // the view is repainted
        Access::viewQueue(canvas).clear();
        canvas.setScrollPositionY(c.asked);
        EXPECT_FALSE(Access::viewQueue(canvas).empty()) << c.asked;
        EXPECT_EQ(canvas.ScrollPositionX(), c.x) << c.asked;
        EXPECT_EQ(canvas.ScrollPositionY(), c.y) << c.asked;
        EXPECT_EQ(canvas.scrollBounds()->left(), -c.x) << c.asked;
        EXPECT_EQ(canvas.scrollBounds()->top(), -c.y) << c.asked;
        EXPECT_EQ(Access::xOffset(canvas), c.x) << c.asked;
        EXPECT_EQ(Access::yOffset(canvas), c.y) << c.asked;
    }
}

// A clamp made of comparisons would let NaN through or turn it into one of the limits, so the
// request has to be refused as a whole.
TEST_F(ScrollBounds, UndefinedScrollPositionIsIgnored) {
    canvas.setScrollBounds(rect(-10, -20, 1500, 1200));
    canvas.setScrollPositionX(NaN);
    canvas.setScrollPositionY(NaN);
    EXPECT_EQ(canvas.ScrollPositionX(), 10);
    EXPECT_EQ(canvas.ScrollPositionY(), 20);
}

// The range of an axis that fits is 0, so the asked 50 is cut to 0 before the rectangle setter
// centres the layer again.
TEST_F(ScrollBounds, ScrollPositionOnACentredAxisOnlyRecentres) {
    canvas.setScrollBounds(rect(0, -10, 300, 1200));
    scrolled = 0;
    canvas.setScrollPositionX(50);
    EXPECT_EQ(canvas.scrollBounds()->left(), 100);
    EXPECT_EQ(canvas.scrollBounds()->top(), -10);
    EXPECT_EQ(scrolled, 1); // the asked left 0 differs from the centred 100
}

// ---- the zoom anchor ----

TEST_F(ScrollBounds, NilZoomPointIsTheLayerPointUnderTheViewCentre) {
    // Far enough up that (150 + 2e9) / 0.5 = 4e9 passes the largest int.
    const double top = -2e9;
    // The anchor is (view centre - layer edge) / zoom, and its place in the view is anchor * zoom
    // + edge. In the first row (200 + 100) / 2 = 150 and 150 * 2 - 100 = 200. With 401 wide the
    // centre is 200.5, so the anchor is 401 and its place loses the half.
    const struct {
        int width, height;
        double zoom, left, top;
        framework::Point anchor, inView;
    } cases[] = {
        {400, 300, 2, -100, 0, {150, 75}, {200, 150}},
        {400, 300, 1, 0, 0, {200, 150}, {200, 150}},
        {400, 300, 3, -100, -30, {100, 60}, {200, 150}},
        {401, 301, 0.5, 0, 0, {401, 301}, {200, 150}}, // the half pixel of an odd size counts
        // Beyond the integer range: saturated, never undefined.
        {400, 300, 0.5, 0, top, {400, Int32Max}, {200, framework::ToInteger(Int32Max * 0.5 + top)}},
        {400, 300, NaN, -100, 0, {0, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        canvas.resize(c.width, c.height);
        Access::zoom(canvas) = c.zoom;
        // Larger than every view in the table, so no axis is centred and the edges stay as given.
        canvas.setScrollBounds(rect(c.left, c.top, 1e10, 1e10));
        canvas.setZoomPoint(nullptr);
        const auto anchor = canvas.ZoomPoint();
        ASSERT_TRUE(anchor) << c.zoom;
        EXPECT_EQ(*anchor, c.anchor) << c.zoom << ": " << anchor->X << "," << anchor->Y;
        const auto inView = Access::zoomMousePoint(canvas);
        EXPECT_EQ(*inView, c.inView) << c.zoom << ": " << inView->X << "," << inView->Y;
    }
}

// The point's place in the view is 30 * 2 - 100 = -40 and 40 * 2 - 20 = 60. It may lie outside the
// view and is not pulled in.
TEST_F(ScrollBounds, GivenZoomPointIsKeptAndPlacedInTheView) {
    Access::zoom(canvas) = 2;
    canvas.setScrollBounds(rect(-100, -20, 2000, 2000));
    const auto anchor = New<framework::Point>(30, 40);
    canvas.setZoomPoint(anchor);
    EXPECT_TRUE(canvas.ZoomPoint() == anchor);
    EXPECT_EQ(*Access::zoomMousePoint(canvas), framework::Point(-40, 60));
}

} // namespace

// ---- the scrollbars follow the view ----

namespace {
// An opened 400 x 300 canvas whose layer is laid out before it opens.
struct BarsOverLayer {
    BarsOverLayer(int layerWidth, int layerHeight) : opened("1\n", {400, 300}, {layerWidth, layerHeight}) {}
    ruVexScrollerClass& vertical() { return *Access::scrollV(*canvas); }
    void mouse(QEvent::Type type, QPoint at) {
        // Qt reports in buttons the state after the event, so a release has none held, while a
        // move has the held button but none that caused it.
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(at), QPointF(canvas->mapToGlobal(at)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(canvas, &event);
    }
    // Grabs the vertical thumb and drags it by dy pixels.
    void dragThumb(int dy) {
        const int x = int(vertical().Left() + vertical().Width() / 2);
        // Two pixels below the top edge stays inside the thumb even after the fraction is cut off,
        // so the press grabs it instead of making it jump.
        const int y = int(vertical().Top() + 2);
        mouse(QEvent::MouseButtonPress, {x, y});
        mouse(QEvent::MouseMove, {x, y + dy});
        mouse(QEvent::MouseButtonRelease, {x, y + dy});
    }
    // Declared first because canvas is initialised from it.
    OpenedCanvas opened;
    ruVexGlidepane* canvas = opened.canvas;
};
} // namespace

// The thumb has to follow a position that did not come from the bar. If it still believed itself
// at 0, a drag by one pixel would throw the layer back to near the top. The tolerance of one Scale
// covers the whole pixels of the pointer.
TEST(ScrollbarsFollowTheView, ThumbShowsAPositionSetByTheOwnerAndADragGoesOnFromThere) {
    BarsOverLayer view(1000, 3000);
    view.canvas->setScrollPositionY(1200);
    const double scale = view.vertical().Scale;
    EXPECT_DOUBLE_EQ(view.vertical().Top(), 1200 / scale);
    EXPECT_DOUBLE_EQ(view.vertical().Value(), 1200 / scale);

    view.dragThumb(1);
    EXPECT_NEAR(view.canvas->ScrollPositionY(), 1200 + scale, scale); // onward, not back to the top
}

// The layer's top starts at 300 - 3000 = -2700. In a view 500 high its end is pulled down to 500 -
// 3000 = -2500, and the bar must take both range and thumb position from there.
TEST(ScrollbarsFollowTheView, AResizeLaysTheBarsOutOverTheRefittedLayer) {
    BarsOverLayer view(1000, 3000);
    view.canvas->setScrollPositionY(2700); // at the end
    view.canvas->resize(400, 500);
    view.canvas->AdjustBounds(); // the end now meets the taller view's bottom

    const ruVexScrollerClass& bar = view.vertical();
    EXPECT_EQ(view.canvas->scrollBounds()->top(), -2500);
    EXPECT_DOUBLE_EQ(bar.Top(), 2500 / bar.Scale);
    EXPECT_DOUBLE_EQ(bar.Top(), bar.Maximum() / bar.Scale); // at the end of its travel
    EXPECT_LE(bar.Top() + bar.Height(), 500 - bar.Size() / 2); // on its track, clear of the corner
}

// The layer is as wide as the view, so the vertical bar keeps no corner free. Its maximum is 3000
// - 300 = 2700, and a drag longer than the view must stop exactly there.
TEST(ScrollbarsFollowTheView, ABarWithoutACounterpartReachesTheLayersEnd) {
    BarsOverLayer view(400, 3000); // only the vertical bar has something to scroll
    ASSERT_FALSE(view.vertical().HasCounterpart);
    EXPECT_EQ(view.vertical().Maximum(), 2700);
    EXPECT_EQ(view.canvas->MaxYOffset, 2700); // as Open read it from the bar

    view.dragThumb(400); // past the end of the track
    EXPECT_EQ(view.canvas->ScrollPositionY(), 2700);
}
