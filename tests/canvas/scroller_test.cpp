/*
 * Checks how a scrollbar lays its thumb out over the canvas's layer rectangle, moves that layer
 * when pressed or dragged, follows the pointer, fades and draws its thumb. ScrollerTest builds a
 * bar by hand over a counting canvas, while BarFading and ThumbOutline take the two bars of an
 * opened canvas. The layer rectangle is the state both sides share: the bar reads it in
 * AdjustBounds and assigns a changed copy when its value changes. Fades run on a clock the tests
 * supply, so they move that clock first and then fire the timer themselves.
 */
#include "OpenedCanvas.h"
#include "TestAccess.h"

#include "canvas/ruVexGlidepane.h"
#include "canvas/ruVexScrollerClass.h"
#include "framework/Canvas.h"
#include "framework/Picture.h"
#include "framework/System.h"
#include "native/CoreGraphics.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using framework::New;
using framework::Ref;
using framework::Timer;
using ruVexGeometry::DoubleRect;
using ruVexGeometry::DoubleRectRef;
using Access = ruVexScrollerClassTestAccess;
using CanvasAccess = ruVexGlidepaneTestAccess;

namespace {

// Counts the canvas's whole-view repaint requests, which the bar makes after a press or drag.
class CountingCanvas : public ruVexGlidepane {
public:
    int invalidations = 0;
    // The base is not called, so a request is counted without being passed on.
    void Invalidate() override { ++invalidations; }
};

constexpr int kView = 306; // with thickness 12 and a counterpart: track 300, corner reserve 6

class ScrollerTest : public ::testing::Test {
protected:
    void SetUp() override {
        framework::System::SetClock([this] { return now; });
        // A known cursor to start from, so that the swap while hovering and the later return can
        // both be recognised.
        canvas->setMouseCursor(framework::Cursors::IBeam());
    }
    // The clock captures this fixture and must be gone before the fixture is.
    void TearDown() override { framework::System::SetClock(nullptr); }

    // A bar made the way the canvas makes it (before the canvas has scroll
    // bounds) and then laid out over the layer rectangle.
    ruVexScrollerClass& makeBar(bool vertical, int viewWidth, int viewHeight, const DoubleRectRef& layer,
                                bool counterpart = true, int size = 12) {
        canvas->resize(viewWidth, viewHeight);
        CanvasAccess::bounds(*canvas) = nullptr;
        bar = New<ruVexScrollerClass>(*canvas, vertical, size);
        // Set before the layout, because a counterpart shortens the track.
        bar->HasCounterpart = counterpart;
        bar->Refresh.Attach([this](ruVexScrollerClass& sender, const DoubleRectRef& area) {
            EXPECT_EQ(&sender, bar.get());
            refreshes.push_back(area);
        });
        // Written straight into the canvas rather than through its setter, which would centre a
        // layer that fits and could raise Scrolled. The layout starts from exactly the rectangle
        // the test gave.
        CanvasAccess::bounds(*canvas) = layer;
        bar->AdjustBounds();
        // Content that outgrew the view asked the bar to fade in; the tests
        // start from a hidden bar at rest that has never faded.
        Access::setVisible(*bar, false);
        bar->VisibleTimer->setMode(Timer::ModeOff);
        refreshes.clear();
        return *bar;
    }
    // Here maximum is how far the layer outgrows the view. With 528 the layer is 834 long, the
    // thumb 30 and Scale 2; with 254 the thumb is 40 and Scale 1.
    ruVexScrollerClass& verticalBar(double maximum, double layerTop = 0) {
        return makeBar(true, kView, kView, New<DoubleRect>(0, layerTop, kView, kView + maximum));
    }
    ruVexScrollerClass& horizontalBar(double maximum, double layerLeft = 0) {
        return makeBar(false, kView, kView, New<DoubleRect>(layerLeft, 0, kView + maximum, kView));
    }

    // Not for use after close(), which leaves VisibleTimer nil.
    Timer& timer() { return *bar->VisibleTimer; }
    // The fade timer's period elapses (late by the factor) and it fires.
    void tick(double late = 1) {
        ASSERT_EQ(timer().Mode(), Timer::ModeMultiple);
        // The period is in milliseconds and the clock in microseconds, so 20 ms adds 20000. Time
        // has to move before the timer fires, because a step's size depends on the time since the
        // step before.
        now += timer().Period() * 1000.0 * late;
        timer().Fire();
    }
    // Steps until the fade ends; a fade that never ends fails instead of hanging.
    void fadeToEnd() {
        // The longest way goes up, turns at full opacity and comes down again: 8 + 1 + 8 + 1 = 18
        // ticks, so 20 are enough.
        for (int i = 0; i < 20 && timer().Mode() != Timer::ModeOff; ++i) tick();
        ASSERT_EQ(timer().Mode(), Timer::ModeOff);
    }
    // With the pointer over its strip, so the bar stays shown.
    void fadeIn() {
        hover();
        bar->Show(false);
        fadeToEnd();
        ASSERT_EQ(bar->Opacity(), 80);
    }
    void hover() { ASSERT_TRUE(bar->MouseMove(int(bar->Left()) + 1, int(bar->Top()) + 1)); }
    static void expectRect(const DoubleRectRef& r, double left, double top, double width, double height) {
        EXPECT_DOUBLE_EQ(r->left(), left);
        EXPECT_DOUBLE_EQ(r->top(), top);
        EXPECT_DOUBLE_EQ(r->width(), width);
        EXPECT_DOUBLE_EQ(r->height(), height);
    }

    double now = 1e9;
    // Declared before bar, so the fixture lets go of the bar first.
    std::unique_ptr<CountingCanvas> canvas = std::make_unique<CountingCanvas>();
    Ref<ruVexScrollerClass> bar;
    // Keeps the references as they were sent, so a test can tell the bar's own Bounds from another
    // rectangle.
    std::vector<DoubleRectRef> refreshes;
};

// Premultiplied pixels round a little on the way back.
void expectColor(const QColor& c, unsigned rgb, int alpha) {
    EXPECT_NEAR(c.red(), int(rgb >> 16 & 0xFF), 2);
    EXPECT_NEAR(c.green(), int(rgb >> 8 & 0xFF), 2);
    EXPECT_NEAR(c.blue(), int(rgb & 0xFF), 2);
    EXPECT_NEAR(c.alpha(), alpha, 2);
}

// ---- layout ----

TEST_F(ScrollerTest, LayoutGivesMaximumThumbLengthAndScale) {
    // With a counterpart the usable track is 306 - 6 - 6 = 294. The thumb takes what the maximum
    // leaves of it, at Scale 1, down to 30: 294 - 263 = 31 and 294 - 264 = 30. Beyond that the
    // thumb stays 30 and Scale grows: 528 / (294 - 30) = 2, so a layer start of -100 puts the
    // thumb at 50. Without a counterpart all 300 px count, and Scale is 300 / (300 - 30).
    struct Case {
        const char* name;
        bool vertical;
        bool counterpart;
        int viewLength;
        double layerLength;
        double layerStart;
        double maximum;
        int thumb;
        double scale;
        double thumbPosition;
    };
    const Case cases[] = {
        {"one px short of the switch: longer thumb", true, true, kView, 569, 0, 263, 31, 1, 0},
        {"switch point: 30 px at scale 1", true, true, kView, 570, -50, 264, 30, 1, 50},
        {"beyond: 30 px, scaled", true, true, kView, 834, -100, 528, 30, 2, 50},
        {"layer fits: whole track", true, true, kView, 200, 0, 0, 294, 1, 0},
        {"no counterpart: the whole track and the whole range", true, false, 300, 600, -27, 300, 30, 300.0 / 270,
         27 / (300.0 / 270)},
        {"horizontal", false, true, kView, 834, -100, 528, 30, 2, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int viewWidth = c.vertical ? kView : c.viewLength;
        const int viewHeight = c.vertical ? c.viewLength : kView;
        const auto layer = c.vertical ? New<DoubleRect>(0, c.layerStart, viewWidth, c.layerLength)
                                      : New<DoubleRect>(c.layerStart, 0, c.layerLength, viewHeight);
        ruVexScrollerClass& b = makeBar(c.vertical, viewWidth, viewHeight, layer, c.counterpart);
        EXPECT_DOUBLE_EQ(b.Maximum(), c.maximum);
        EXPECT_EQ(Access::Scrollength(b), c.thumb);
        EXPECT_DOUBLE_EQ(b.Scale, c.scale);
        const double along = c.vertical ? b.Top() : b.Left();
        const double across = c.vertical ? b.Left() : b.Top();
        EXPECT_NEAR(along, c.thumbPosition, 1e-9);
        // The bar keeps 2 px clear of the view's edge: 306 - 12 - 2 = 292.
        EXPECT_DOUBLE_EQ(across, (c.vertical ? viewWidth : viewHeight) - 14.0);
        EXPECT_EQ(c.vertical ? b.Width() : b.Height(), 12);
        expectRect(b.Bounds, b.Left(), b.Top(), b.Width(), b.Height());
        if (c.maximum == 0) {
            EXPECT_EQ(b.Opacity(), 0);
        } else {
            // At the end of its travel the thumb's far edge meets the end of the track.
            EXPECT_NEAR(b.Maximum() / b.Scale + c.thumb,
                        Access::AvailableRange(b) - (c.counterpart ? 6 : 0), 1e-9);
        }
    }
}

TEST_F(ScrollerTest, AvailableRangeLeavesTheCornerOnlyForACounterpart) {
    struct Case {
        int size;
        bool counterpart;
        int expected;
    };
    // The corner takes half the thickness and the fraction is dropped: 306 - 6 = 300, while 306 -
    // 6.5 = 299.5 gives 299.
    for (const Case& c : {Case{12, true, 300}, Case{12, false, 306}, Case{13, true, 299}, Case{13, false, 306}}) {
        SCOPED_TRACE(testing::Message() << "size " << c.size << " counterpart " << c.counterpart);
        makeBar(true, 100, kView, New<DoubleRect>(0, 0, 100, 2000), c.counterpart, c.size);
        EXPECT_EQ(Access::AvailableRange(*bar), c.expected);
    }
}

TEST_F(ScrollerTest, ShortTrackKeepsScaleFiniteAndScrollingInRange) {
    // 42: no travel left for a 30 px thumb; 36 and 0: less than none.
    for (int viewHeight : {42, 36, 0}) {
        for (double layerHeight : {1000.0, double(viewHeight)}) {
            SCOPED_TRACE(testing::Message() << "view " << viewHeight << " layer " << layerHeight);
            // At 42 the usable track is 42 - 6 - 6 = 30, the thumb's own length, so a plain
            // division by the travel would divide by 0.
            ruVexScrollerClass& b = makeBar(true, kView, viewHeight, New<DoubleRect>(0, 0, kView, layerHeight));
            EXPECT_TRUE(std::isfinite(b.Scale));
            EXPECT_GT(b.Scale, 0);
            EXPECT_TRUE(std::isfinite(b.Top()));
            if (b.Maximum() < 1) continue;
            ASSERT_TRUE(b.MouseDown(298, 5));
            // Goes far past both ends. Even with no travel for the thumb, the layer has to reach
            // its whole range and come back to 0.
            b.MouseDrag(298, 100000);
            const double top = canvas->scrollBounds()->top();
            EXPECT_TRUE(std::isfinite(top));
            EXPECT_NEAR(top, -b.Maximum(), 1e-6);
            b.MouseDrag(298, -100000);
            EXPECT_DOUBLE_EQ(canvas->scrollBounds()->top(), 0);
        }
    }
}

// ---- press and drag ----

TEST_F(ScrollerTest, PressIsTakenOnlyStrictlyInsideTheBarsColumn) {
    // A press counts when it is strictly between the bar's edges at 292 and 304. Off the thumb it
    // centres the thumb on the pointer, held within the travel of 528 / 2 = 264: 200 - 15 = 185,
    // 400 - 15 = 385 becomes 264, and 5 - 15 = -10 becomes 0.
    struct Case {
        const char* name;
        bool vertical;
        double layerStart; // thumb at minus this over Scale 2
        int x, y;
        bool taken;
        bool moves; // the thumb jumps to centre on the press
        double value;
    };
    const Case cases[] = {
        {"on the left edge", true, 0, 292, 10, false, false, 0},
        {"on the right edge", true, 0, 304, 10, false, false, 0},
        {"in the thumb", true, 0, 293, 10, true, false, 0},
        {"below the thumb: centred on it", true, 0, 303, 200, true, true, 185},
        {"far below: held at the end of travel", true, 0, 300, 400, true, true, 264},
        {"above the thumb: held at 0", true, -200, 300, 5, true, true, 0},
        {"in the content", true, 0, 100, 200, false, false, 0},
        {"horizontal, beside the thumb", false, 0, 200, 293, true, true, 185},
        {"horizontal, on the top edge", false, 0, 200, 292, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ruVexScrollerClass& b = c.vertical ? verticalBar(528, c.layerStart) : horizontalBar(528, c.layerStart);
        const double before = b.Value();
        canvas->invalidations = 0;
        EXPECT_EQ(b.MouseDown(c.x, c.y), c.taken);
        EXPECT_EQ(b.Dragging, c.taken);
        // A press that is taken asks for one repaint even when the thumb stays put.
        EXPECT_EQ(canvas->invalidations, c.taken ? 1 : 0);
        EXPECT_DOUBLE_EQ(b.Value(), c.moves ? c.value : before);
        if (c.moves) {
            EXPECT_DOUBLE_EQ(c.vertical ? b.Top() : b.Left(), c.value);
            const DoubleRectRef layer = canvas->scrollBounds();
            EXPECT_DOUBLE_EQ(c.vertical ? layer->top() : layer->left(), -c.value * 2);
        }
    }
}

TEST_F(ScrollerTest, PressNeedsAMaximumOfAtLeastOnePixel) {
    ruVexScrollerClass& b = verticalBar(0.5);
    EXPECT_TRUE(b.MouseMove(298, 10)); // hovering needs only something to scroll
    EXPECT_FALSE(b.MouseDown(298, 10));
    EXPECT_FALSE(b.Dragging);
    EXPECT_EQ(canvas->invalidations, 0);
}

TEST_F(ScrollerTest, DragKeepsThePointerOnTheThumbAndStopsAtBothEnds) {
    ruVexScrollerClass& b = verticalBar(528);
    int scrolled = 0;
    canvas->Scrolled.Attach([&] { ++scrolled; });
    ASSERT_TRUE(b.MouseDown(298, 200));
    EXPECT_DOUBLE_EQ(b.Top() + b.Height() / 2, 200);

    // The press left the thumb's top 15 px above the pointer, and the drag keeps that distance:
    // 250 - 15 = 235. When the thumb is already at the end it is held at, as with -5 after -100,
    // there is no event, no repaint and no new rectangle.
    struct Step {
        int y;
        double top;
        bool scrolls;
    };
    for (const Step& s : {Step{250, 235, true}, Step{-100, 0, true}, Step{-5, 0, false}, Step{10000, 264, true},
                          Step{5000, 264, false}}) {
        SCOPED_TRACE(testing::Message() << "drag to " << s.y);
        const int scrolledBefore = scrolled;
        const DoubleRectRef layerBefore = canvas->scrollBounds();
        canvas->invalidations = 0;
        b.MouseDrag(298, s.y);
        EXPECT_DOUBLE_EQ(b.Top(), s.top);
        EXPECT_DOUBLE_EQ(canvas->scrollBounds()->top(), -2 * s.top);
        EXPECT_EQ(canvas->invalidations, s.scrolls ? 1 : 0);
        EXPECT_EQ(scrolled - scrolledBefore, s.scrolls ? 1 : 0);
        if (!s.scrolls) {
            EXPECT_TRUE(canvas->scrollBounds() == layerBefore);
        }
    }
    EXPECT_DOUBLE_EQ(b.Top() + b.Height(), 294); // the end of the track less the corner
}

// The value is the thumb's place on the track, not a layer position: top -100 at Scale 2 is 50,
// and 80 moves the layer to -160.
TEST_F(ScrollerTest, ValueMovesTheLayerAndDropsTheZoomAnchorOnlyWhenItChanges) {
    ruVexScrollerClass& b = verticalBar(528, -100);
    const auto anchor = New<framework::Point>(7, 7);
    canvas->setZoomPoint(anchor);
    int scrolled = 0;
    canvas->Scrolled.Attach([&] { ++scrolled; });
    // Hidden first, because the unchanged value below still has to ask for the bar.
    Access::setVisible(b, false);

    const DoubleRectRef layer = canvas->scrollBounds();
    b.setValue(50); // where the thumb already is
    EXPECT_TRUE(canvas->scrollBounds() == layer);
    EXPECT_TRUE(canvas->ZoomPoint() == anchor);
    EXPECT_EQ(scrolled, 0);
    EXPECT_TRUE(b.Visible()); // still asks to be shown

    b.setValue(80);
    EXPECT_DOUBLE_EQ(canvas->scrollBounds()->top(), -160);
    EXPECT_DOUBLE_EQ(b.Top(), 80);
    EXPECT_DOUBLE_EQ(layer->top(), -100); // a copy was assigned, not the canvas's rectangle edited
    EXPECT_FALSE(canvas->ZoomPoint() == anchor);
    EXPECT_EQ(scrolled, 1);
}

// ---- hover ----

TEST_F(ScrollerTest, HoverRefreshesTheGrownThumbAndSwapsTheCursor) {
    // Entering the strip refreshes the thumb with one more pixel on every side: (292, 50, 12, 30)
    // becomes (291, 49, 14, 32). The strip runs beyond the thumb, so y 300 counts although the
    // thumb ends at 80.
    ruVexScrollerClass& b = verticalBar(528, -100); // thumb at (292, 50, 12, 30)
    const auto ibeam = canvas->MouseCursor();

    EXPECT_FALSE(b.MouseMove(100, 100));
    EXPECT_FALSE(b.Visible());
    EXPECT_TRUE(refreshes.empty());

    EXPECT_TRUE(b.MouseMove(293, 300)); // the whole strip past the thumb's left edge
    ASSERT_EQ(refreshes.size(), 1u);
    expectRect(refreshes[0], 291, 49, 14, 32);
    EXPECT_TRUE(canvas->MouseCursor() == nullptr);
    b.Show(false); // what the canvas does with a True answer
    EXPECT_TRUE(b.Visible());

    // Right of the bar's far edge at 304, where a press is refused, hovering goes on. A move
    // inside the strip is no new entry and refreshes nothing.
    EXPECT_TRUE(b.MouseMove(305, 10));
    EXPECT_EQ(refreshes.size(), 1u);

    EXPECT_FALSE(b.MouseMove(292, 10)); // on the left edge: outside
    EXPECT_FALSE(b.Visible());
    EXPECT_TRUE(canvas->MouseCursor() == ibeam);
}

TEST_F(ScrollerTest, HorizontalBarHoversBelowItsTopEdge) {
    ruVexScrollerClass& b = horizontalBar(100);
    EXPECT_FALSE(b.MouseMove(10, 292));
    EXPECT_TRUE(b.MouseMove(10, 293));
    EXPECT_TRUE(canvas->MouseCursor() == nullptr);
}

TEST_F(ScrollerTest, CursorIsGivenBackOnceAndNeverStale) {
    ruVexScrollerClass& b = verticalBar(528);
    const auto ibeam = canvas->MouseCursor();
    b.MouseMove(100, 100);

    // Entering, then the content scrolls to rest under the resting pointer and
    // the bar fades out: the next move over it enters again.
    ASSERT_TRUE(b.MouseMove(298, 100));
    b.Show(false);
    b.Hide(false);
    ASSERT_TRUE(b.MouseMove(299, 100));
    // One refresh for each of the two entries; Show and Hide add none until the timer fires.
    EXPECT_EQ(refreshes.size(), 2u);
    EXPECT_FALSE(b.MouseMove(100, 100));
    EXPECT_TRUE(canvas->MouseCursor() == ibeam);

    // A bar shown by something else and then left never took a cursor to give back.
    canvas->setMouseCursor(framework::Cursors::FingerPointer());
    b.Show(false);
    EXPECT_FALSE(b.MouseMove(100, 100));
    EXPECT_TRUE(canvas->MouseCursor() == framework::Cursors::FingerPointer());
}

TEST_F(ScrollerTest, BarThatMayNotHideStaysShownAndLetsOtherMovesThrough) {
    ruVexScrollerClass& b = verticalBar(528);
    // Sets the fade target while it can still be changed; with Autohide off the requests to hide
    // below must be refused.
    b.Show(false);
    b.Autohide = false;
    b.Show(true);
    ASSERT_EQ(b.Opacity(), 80);
    const auto ibeam = canvas->MouseCursor();

    b.Hide(true);
    b.Hide(false);
    Access::setVisible(b, false);
    EXPECT_EQ(b.Opacity(), 80);
    EXPECT_TRUE(b.Visible());

    // Started by hand to show that a move elsewhere stops a running timer while the bar may not
    // hide.
    timer().setMode(Timer::ModeMultiple);
    EXPECT_FALSE(b.MouseMove(100, 100)); // the content's move, not the bar's
    EXPECT_EQ(timer().Mode(), Timer::ModeOff);
    EXPECT_TRUE(b.MouseMove(298, 100));
    EXPECT_FALSE(b.MouseMove(100, 100));
    EXPECT_TRUE(canvas->MouseCursor() == ibeam);
    EXPECT_EQ(b.Opacity(), 80);
}

TEST_F(ScrollerTest, BarThatMayNotHideAndNeverFadedInGivesTheCursorBack) {
    ruVexScrollerClass& b = verticalBar(528);
    b.Autohide = false;
    const auto ibeam = canvas->MouseCursor();
    // Two moves, because the bar is still not visible at the second. Taking that for another entry
    // would store the nil cursor as the one to give back.
    for (int y : {100, 150}) {
        EXPECT_TRUE(b.MouseMove(298, y));
        b.Show(false); // refused: the fade target cannot change
        EXPECT_TRUE(canvas->MouseCursor() == nullptr);
    }
    EXPECT_FALSE(b.MouseMove(100, 100));
    EXPECT_TRUE(canvas->MouseCursor() == ibeam);
}

// Autohide fixes the fade target, not the opacity, so Show(true) still takes the bar from 0 to 80.
TEST_F(ScrollerTest, ShowAtOnceWorksEvenWhileTheBarMayNotHide) {
    ruVexScrollerClass& b = verticalBar(528);
    b.Hide(true);
    b.Autohide = false;
    b.Show(true);
    EXPECT_EQ(b.Opacity(), 80);
}

// ---- show and hide ----

TEST_F(ScrollerTest, GrowingContentFadesInWheneverItsRangeChanges) {
    // The layout asks for a fade in when the maximum changes, first from 0 to 100 and then to 200,
    // and leaves a hidden bar alone when the maximum comes out the same.
    ruVexScrollerClass& b = makeBar(true, kView, kView, New<DoubleRect>(0, 0, kView, kView));
    ASSERT_FALSE(b.Visible());
    CanvasAccess::bounds(*canvas) = New<DoubleRect>(0, 0, kView, kView + 100);
    b.AdjustBounds();
    EXPECT_TRUE(b.Visible()); // content that first outgrows the view: from a maximum of 0
    EXPECT_TRUE(timer().IsRunning());
    CanvasAccess::bounds(*canvas) = New<DoubleRect>(0, 0, kView, kView + 200);
    b.AdjustBounds();
    EXPECT_TRUE(b.Visible());
    b.Hide(false);
    b.AdjustBounds(); // the same maximum again asks for nothing
    EXPECT_FALSE(b.Visible());
    fadeIn();
    // Content that fits again takes the bar away at once, from 80 to 0 without a tick.
    CanvasAccess::bounds(*canvas) = New<DoubleRect>(0, 0, kView, kView);
    b.AdjustBounds();
    EXPECT_EQ(b.Opacity(), 0);
    EXPECT_FALSE(b.Visible());
}

TEST_F(ScrollerTest, ShowAndHideAtOnce) {
    // The argument chooses between two kinds of change. Show(false) and Hide(false) set Visible as
    // the target and start the timer; Show(true) and Hide(true) write the opacity at once.
    ruVexScrollerClass& b = verticalBar(528);
    b.Show(false);
    ASSERT_EQ(timer().Mode(), Timer::ModeMultiple);
    b.Show(true);
    EXPECT_EQ(b.Opacity(), 80);
    ASSERT_EQ(refreshes.size(), 1u);
    EXPECT_TRUE(refreshes[0] == b.Bounds); // the bar's own rectangle
    EXPECT_EQ(timer().Mode(), Timer::ModeOff);
    EXPECT_EQ(b.LastMS, -1);
    EXPECT_TRUE(b.Visible());

    b.Show(true);
    EXPECT_EQ(refreshes.size(), 1u);

    // Leaves Visible as it was and asks for no refresh, so Hide(false) afterwards still has a
    // target to change.
    b.Hide(true);
    EXPECT_EQ(b.Opacity(), 0);
    EXPECT_EQ(refreshes.size(), 1u);
    EXPECT_TRUE(b.Visible());
    EXPECT_EQ(timer().Mode(), Timer::ModeOff);

    b.Hide(false);
    EXPECT_FALSE(b.Visible());
    EXPECT_EQ(timer().Mode(), Timer::ModeMultiple);
}

TEST_F(ScrollerTest, NothingToScrollCannotBeShown) {
    // The layer is as long as the view, so the maximum is 0 and both kinds of Show are refused
    // without starting the timer.
    ruVexScrollerClass& b = verticalBar(0);
    fadeToEnd();
    b.Show(true);
    b.Show(false);
    EXPECT_EQ(b.Opacity(), 0);
    EXPECT_FALSE(b.Visible());
    EXPECT_EQ(timer().Mode(), Timer::ModeOff);
    EXPECT_TRUE(refreshes.empty());
}

// ---- fading on the test clock ----

TEST_F(ScrollerTest, FadeInTakesEightStepsAfterTheFirstPeriod) {
    // The first wait is 50 ms and the later ones 20. Opacity grows by half the milliseconds since
    // the last step, so 20 ms give 10, but the first step has none before it and is a plain 10
    // rather than 25.
    ruVexScrollerClass& b = verticalBar(528, -100);
    ASSERT_EQ(timer().Mode(), Timer::ModeOff);
    b.Show(false);
    EXPECT_EQ(timer().Period(), 50);
    for (int step = 1; step <= 8; ++step) {
        tick();
        EXPECT_EQ(timer().Period(), 20);
        EXPECT_EQ(b.Opacity(), 10 * step);
        ASSERT_EQ(refreshes.size(), size_t(step));
        // The thumb with one more pixel to the right and below, not on all sides as for a hover.
        expectRect(refreshes.back(), 292, 50, 13, 31);
    }
    // Not for the pointer: the bar pauses at full opacity, then fades out.
    tick();
    EXPECT_EQ(b.Opacity(), 80);
    EXPECT_EQ(refreshes.size(), 8u);
    EXPECT_FALSE(b.Visible());
    EXPECT_EQ(timer().Period(), 500);
    EXPECT_TRUE(timer().IsRunning());
}

TEST_F(ScrollerTest, FadeOutFromFullOpacityPausesFirst) {
    ruVexScrollerClass& b = verticalBar(528);
    fadeIn();
    refreshes.clear();
    b.MouseMove(100, 100);
    EXPECT_FALSE(b.Visible());
    EXPECT_EQ(timer().Period(), 500);
    // The 500 ms pause ends in an ordinary step of 10, so 80 becomes 70. Eight steps reach 0, and
    // the ninth tick stops the timer without a refresh.
    for (int step = 1; step <= 8; ++step) {
        tick();
        EXPECT_EQ(b.Opacity(), 80 - 10 * step);
    }
    tick();
    EXPECT_EQ(b.Opacity(), 0);
    EXPECT_EQ(timer().Mode(), Timer::ModeOff);
    EXPECT_EQ(refreshes.size(), 8u);
}

TEST_F(ScrollerTest, FadeTurnsAroundAtTheCurrentOpacity) {
    ruVexScrollerClass& b = verticalBar(528);
    b.Show(false);
    for (int i = 0; i < 4; ++i) tick();
    ASSERT_EQ(b.Opacity(), 40);
    b.Hide(false);
    EXPECT_EQ(timer().Period(), 20); // no pause below full opacity
    tick();
    EXPECT_EQ(b.Opacity(), 30);
}

TEST_F(ScrollerTest, LateStepTakesALargerStepAndOvershootsOnce) {
    ruVexScrollerClass& b = verticalBar(528);
    // From 65 the first step gives 75. The late one comes after 20 * 1.2 = 24 ms and adds 12,
    // which passes 80 and is shown as 87. The next tick sets 80 and stops without a refresh.
    b.setOpacity(65);
    hover();
    refreshes.clear();
    b.Show(false);
    tick();
    ASSERT_EQ(b.Opacity(), 75);
    tick(1.2);
    EXPECT_EQ(b.Opacity(), 87);
    EXPECT_EQ(refreshes.size(), 2u);
    tick();
    EXPECT_EQ(b.Opacity(), 80);
    EXPECT_EQ(timer().Mode(), Timer::ModeOff);
    EXPECT_EQ(refreshes.size(), 2u);
}

TEST_F(ScrollerTest, ARequestForTheTargetARunningFadeHeadsForLetsItGoOn) {
    ruVexScrollerClass& b = verticalBar(528);
    b.Show(false);
    for (int i = 0; i < 2; ++i) tick();
    // Compared after the repeated requests. If those restarted the wait, requests arriving faster
    // than the period, such as mouse moves, would keep the timer from firing.
    const double waitStarted = timer().WaitStarted();
    const double lastStep = b.LastMS;
    b.Show(false);
    Access::setVisible(b, true);
    EXPECT_EQ(timer().WaitStarted(), waitStarted);
    EXPECT_EQ(b.LastMS, lastStep);
    tick();
    EXPECT_EQ(b.Opacity(), 30);

    // Once the fade is over a request starts again, with a plain step.
    hover();
    fadeToEnd();
    b.setOpacity(40);
    // 30 ms of rest plus a doubled wait would make a larger step if the last one's time were
    // remembered. LastMS is back at -1, so 40 becomes 50.
    now += 30000;
    b.Show(false);
    EXPECT_EQ(b.LastMS, -1);
    tick(2);
    EXPECT_EQ(b.Opacity(), 50);
}

// ---- close and a missing canvas ----

TEST_F(ScrollerTest, CloseStopsFadingForGood) {
    ruVexScrollerClass& b = verticalBar(528);
    b.Show(false);
    tick();
    // Held here because close() drops the bar's own reference, and the timer is fired once more
    // below.
    const Ref<Timer> fadeTimer = b.VisibleTimer;
    b.close();
    EXPECT_TRUE(b.VisibleTimer == nullptr);
    EXPECT_EQ(fadeTimer->Mode(), Timer::ModeOff);
    EXPECT_FALSE(fadeTimer->Action.IsAttached());

    fadeTimer->Fire();
    EXPECT_EQ(b.Opacity(), 10);
    EXPECT_EQ(refreshes.size(), 1u);

    // After close() the bar has no timer, and these calls have to put up with that.
    EXPECT_NO_THROW(b.Show(false));
    EXPECT_NO_THROW(b.Hide(false));
    EXPECT_NO_THROW(b.MouseMove(100, 100));
    EXPECT_NO_THROW(b.Show(true));
    EXPECT_EQ(fadeTimer->Mode(), Timer::ModeOff);
}

TEST_F(ScrollerTest, OperationsThatReachAMissingCanvasRaise) {
    // Each call has work that needs the canvas: 298 is inside the strip, and 10 differs from the
    // value 0, since setValue leaves the canvas alone for an unchanged value.
    const std::vector<std::pair<const char*, std::function<void(ruVexScrollerClass&)>>> operations = {
        {"layout", [](ruVexScrollerClass& b) { b.AdjustBounds(); }},
        {"scrolling", [](ruVexScrollerClass& b) { b.setValue(10); }},
        {"press", [](ruVexScrollerClass& b) { b.MouseDown(298, 200); }},
        {"drag", [](ruVexScrollerClass& b) { b.MouseDrag(298, 200); }},
        {"hover", [](ruVexScrollerClass& b) { b.MouseMove(298, 200); }},
    };
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name);
        canvas = std::make_unique<CountingCanvas>();
        ruVexScrollerClass& b = verticalBar(528);
        b.MouseMove(100, 100);
        // The bar does not keep its canvas alive. Once the canvas is gone, reaching for it has to
        // raise, and the next round makes a new one.
        canvas.reset();
        EXPECT_THROW(operation(b), framework::NilObjectException);
    }
}

// ---- the thumb picture ----

// Drawn at exactly half size, into the thumb's own rectangle.
TEST_F(ScrollerTest, ThumbPictureIsTheThumbAtTwiceTheResolution) {
    ruVexScrollerClass& b = verticalBar(254); // thumb 12 x 40
    ASSERT_EQ(b.Height(), 40);
    framework::Picture target(kView, kView);
    b.DrawInto(target.Graphics()->Handle(framework::Graphics::HandleTypeCGContextRef), 0, kView);
    // Built although the bar was not shown and its opacity is 0. The framework picture and the
    // native image both measure 2 * 12 by 2 * 40.
    const auto& picture = Access::Rendering(b);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 24);
    EXPECT_EQ(picture->Height(), 80);
    EXPECT_EQ(native::CGImageGetWidth(b.CGRendering.get()), 24);
    EXPECT_EQ(native::CGImageGetHeight(b.CGRendering.get()), 80);
}

TEST_F(ScrollerTest, OnlyALookChangeDropsTheThumbPicture) {
    using framework::Color;
    struct Case {
        const char* name;
        std::function<void(ruVexScrollerClass&)> change;
        bool drops;
    };
    // Size, colours, border, opacity and thumb length show in the picture and drop it; a new
    // position does not. A setter given the value it already has keeps the picture, except
    // setBorderWidth, which drops it even then. UseAlpha is a plain field, so writing it drops
    // nothing.
    const Case cases[] = {
        {"same size", [](ruVexScrollerClass& b) { b.setSize(12); }, false},
        {"new size", [](ruVexScrollerClass& b) { b.setSize(14); }, true},
        {"same fill", [](ruVexScrollerClass& b) { b.setFillColor(b.FillColor()); }, false},
        {"new fill", [](ruVexScrollerClass& b) { b.setFillColor(Color(0x123456)); }, true},
        {"same border colour", [](ruVexScrollerClass& b) { b.setBorderColor(b.BorderColor()); }, false},
        {"new border colour", [](ruVexScrollerClass& b) { b.setBorderColor(Color(0x123456)); }, true},
        {"same border flag", [](ruVexScrollerClass& b) { b.setHasBorder(b.HasBorder()); }, false},
        {"border on", [](ruVexScrollerClass& b) { b.setHasBorder(true); }, true},
        {"same border width", [](ruVexScrollerClass& b) { b.setBorderWidth(b.BorderWidth()); }, true},
        {"same opacity", [](ruVexScrollerClass& b) { b.setOpacity(b.Opacity()); }, false},
        {"new opacity", [](ruVexScrollerClass& b) { b.setOpacity(50); }, true},
        {"thumb moved", [](ruVexScrollerClass& b) { b.setValue(20); }, false},
        {"thumb length", [](ruVexScrollerClass& b) { b.setMaximum(200); }, true},
        {"alpha field written", [](ruVexScrollerClass& b) { b.UseAlpha = false; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ruVexScrollerClass& b = verticalBar(254);
        b.Show(true);
        framework::Picture target(kView, kView);
        b.DrawInto(*target.Graphics());
        // The picture must exist first, or a nil one would pass for a dropped one.
        ASSERT_TRUE(Access::Rendering(b));
        c.change(b);
        EXPECT_EQ(Access::Rendering(b) == nullptr, c.drops);
    }
}

TEST_F(ScrollerTest, ThumbPictureCarriesBorderFillAndOpacity) {
    ruVexScrollerClass& b = verticalBar(254); // picture 24 x 80
    b.Show(true);
    b.setFillColor(framework::Color(0x3366CC));
    b.setBorderColor(framework::Color(0xFF0000));
    b.setHasBorder(true);
    b.setBorderWidth(2);
    framework::Picture target(kView, kView);
    b.DrawInto(*target.Graphics());
    // Fetched after the setters and the drawing, because a change of look drops the picture. Two
    // of its pixels make one of the view's, so the border of 2 is 1 px wide in the view.
    const QImage& image = Access::Rendering(b)->Image();
    const auto at = [&](int x, int y) { return image.pixelColor(x, y); };
    EXPECT_EQ(at(0, 42).alpha(), 0); // margin
    // An opacity of 80 is an alpha of 0.8 * 255 = 204.
    expectColor(at(3, 42), 0xFF0000, 204);
    expectColor(at(14, 42), 0x3366CC, 204); // 80 per cent opaque
    EXPECT_EQ(at(2, 2).alpha(), 0); // outside the rounded corner
}

// Every pixel inside the rectangle may be touched, none outside; the centre shows the fill.
void expectOnlyThumbPainted(const QImage& image, int left, int top, int width, int height) {
    // Callers must have shown the bar at 80 and set the fill 0x3366CC, as the centre is checked
    // against both.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool inside = x >= left && x < left + width && y >= top && y < top + height;
            if (!inside && image.pixelColor(x, y).alpha() != 0) {
                ADD_FAILURE() << "painted outside the thumb at " << x << "," << y;
                // One stray pixel settles the matter; going on could report thousands.
                return;
            }
        }
    }
    expectColor(image.pixelColor(left + width / 2, top + height / 2), 0x3366CC, 204);
}

TEST_F(ScrollerTest, DrawIntoNativeContextPaintsTheFlippedThumbRectangle) {
    for (int shift : {0, 5}) {
        SCOPED_TRACE(testing::Message() << "shifted by " << shift);
        ruVexScrollerClass& b = verticalBar(254, -100); // thumb (292, 100, 12, 40)
        b.Show(true);
        b.setFillColor(framework::Color(0x3366CC));
        framework::Picture target(320, kView);
        // The shift moves the thumb sideways, 292 + 5 = 297. With the view height as the last
        // argument the thumb lands 100 px from the top of the target.
        b.DrawInto(target.Graphics()->Handle(framework::Graphics::HandleTypeCGContextRef), shift, kView);
        expectOnlyThumbPainted(target.Image(), 292 + shift, 100, 12, 40);
    }
}

TEST_F(ScrollerTest, AThumbTooThinForItsMarginIsStillDrawn) {
    // At twice the resolution the picture is just 2 or 4 pixels wide, yet the fill must still show
    // at the centre.
    for (const int size : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "thickness " << size);
        ruVexScrollerClass& b =
            makeBar(true, kView, kView, New<DoubleRect>(0, -100, kView, kView + 254), true, size);
        b.Show(true);
        b.setFillColor(framework::Color(0x3366CC));
        framework::Picture target(320, kView);
        b.DrawInto(target.Graphics()->Handle(framework::Graphics::HandleTypeCGContextRef), 0, kView);
        expectOnlyThumbPainted(target.Image(), int(b.Left()), int(b.Top()), b.Width(), b.Height());
    }
}

TEST_F(ScrollerTest, DrawIntoGraphicsPaintsTheThumbRectangle) {
    ruVexScrollerClass& b = verticalBar(254, -100);
    b.Show(true);
    b.setFillColor(framework::Color(0x3366CC));
    framework::Picture target(320, kView);
    b.DrawInto(*target.Graphics());
    expectOnlyThumbPainted(target.Image(), 292, 100, 12, 40);
}

TEST_F(ScrollerTest, NativeImageIsReplacedAndReleased) {
    ruVexScrollerClass& b = verticalBar(254);
    b.Show(true);
    framework::Picture target(kView, kView);
    void* context = target.Graphics()->Handle(framework::Graphics::HandleTypeCGContextRef);
    // Counted after the context is at hand, so the native image is the one object the drawing may
    // add.
    const int before = native::LiveObjectCount();
    b.DrawInto(context, 0, kView);
    EXPECT_EQ(native::LiveObjectCount(), before + 1);
    const void* first = b.CGRendering.get();
    b.DrawInto(context, 0, kView);
    EXPECT_EQ(b.CGRendering.get(), first); // reused while the look stays
    // Drops the picture, so the next drawing makes a new native image and has to release the old
    // one for the count to stay the same.
    b.setOpacity(70);
    b.DrawInto(context, 0, kView);
    EXPECT_EQ(native::LiveObjectCount(), before + 1);
    // Gives up the last reference, so b must not be used from here on. The count falls back
    // because the image goes with the bar.
    bar = nullptr;
    EXPECT_EQ(native::LiveObjectCount(), before);
}

TEST_F(ScrollerTest, NativeImageFollowsAPictureRebuiltByTheOtherDrawing) {
    ruVexScrollerClass& b = verticalBar(254, -100);
    b.Show(true);
    framework::Picture first(320, kView);
    b.DrawInto(first.Graphics()->Handle(framework::Graphics::HandleTypeCGContextRef), 0, kView);
    // The new fill drops the picture, and the drawing into scratch builds it again. The last
    // drawing therefore finds a picture in place and must notice that its native image came from
    // an earlier one, or it would paint the old colour.
    b.setFillColor(framework::Color(0x3366CC));
    framework::Picture scratch(320, kView);
    b.DrawInto(*scratch.Graphics());
    framework::Picture target(320, kView);
    b.DrawInto(target.Graphics()->Handle(framework::Graphics::HandleTypeCGContextRef), 0, kView);
    expectColor(target.Image().pixelColor(298, 120), 0x3366CC, 204);
}

TEST_F(ScrollerTest, ThumbThatCannotBePicturedDrawsNothing) {
    ruVexScrollerClass& b = verticalBar(254);
    b.Show(true);
    // Twice this width is a negative picture size. Neither way of drawing may raise, and no
    // picture is kept.
    b.setWidth(-10);
    framework::Picture target(kView, kView);
    EXPECT_NO_THROW(b.DrawInto(*target.Graphics()));
    EXPECT_NO_THROW(b.DrawInto(target.Graphics()->Handle(framework::Graphics::HandleTypeCGContextRef), 0, kView));
    EXPECT_FALSE(Access::Rendering(b));
}

} // namespace

// ---- fading as the user sees it ----

namespace {
// An opened 400 x 300 canvas on the test clock. Time passes in steps, and a
// fade timer fires whenever its period has elapsed since its wait began, as
// the event loop would make it.
class BarFading : public ::testing::Test {
protected:
    void SetUp() override {
        framework::System::SetClock([this] { return now; });
        // Keeps the real mouse out: the answer is that no button is down.
        framework::System::SetMouseDown([] { return false; });
    }
    void TearDown() override {
        framework::System::SetClock(nullptr);
        framework::System::SetMouseDown(nullptr);
    }
    ruVexScrollerClass& vertical() { return *CanvasAccess::scrollV(*canvas); }
    ruVexScrollerClass& horizontal() { return *CanvasAccess::scrollH(*canvas); }

    // Lets milliseconds pass in 10 ms steps, calling each at every step;
    // answers the highest opacity the vertical bar showed meanwhile.
    int pass(double milliseconds, const std::function<void(int step)>& each = {}) {
        int highest = 0;
        for (int step = 0; step * 10 < milliseconds; ++step) {
            // 10 ms in microseconds. The callback runs after the time has moved and before the
            // timers are looked at, so a request made in it can still affect a fade that is due in
            // this step.
            now += 10'000;
            if (each) each(step);
            for (ruVexScrollerClass* bar : {&horizontal(), &vertical()}) {
                Timer& t = *bar->VisibleTimer;
                // Fires at most once per bar and step, so a period of 20 ms comes due at every
                // second step.
                if (t.IsRunning() && now >= t.WaitStarted() + t.Period() * 1000.0) t.Fire();
            }
            highest = std::max(highest, vertical().Opacity());
        }
        return highest;
    }

    double now = 1e9;
    OpenedCanvas opened;
    ruVexGlidepane* canvas = opened.canvas;
};
} // namespace

TEST_F(BarFading, ContentThatOutgrowsTheViewShowsTheBarsForAMoment) {
    // The bars take 50 + 7 * 20 = 190 ms to reach 80, then 20 to turn, 500 to pause and 160 to
    // fade and stop: about 870 ms, well within the 2000.
    canvas->setScrollingLayerSize(New<framework::Size>(1000, 3000));
    EXPECT_EQ(pass(2000), 80);
    for (ruVexScrollerClass* bar : {&horizontal(), &vertical()}) {
        EXPECT_EQ(bar->Opacity(), 0);
        EXPECT_FALSE(bar->VisibleTimer->IsRunning());
    }
}

TEST_F(BarFading, AResizeShowsTheBarsForAMomentEvenWhileItGoesOn) {
    canvas->setScrollingLayerSize(New<framework::Size>(1000, 3000));
    // Lets the first showing end, so the 80 below comes from the resize.
    pass(2000);
    ASSERT_EQ(vertical().Opacity(), 0);
    // The window is dragged taller for a second, as the refresh pass sees it.
    const int highest = pass(1000, [this](int step) {
        // Each step after the first changes the vertical range and asks for the bar again. If a
        // request restarted the 50 ms wait, with one coming every 10 ms, the timer would not fire
        // and the highest opacity would stay 0.
        canvas->resize(400, 300 + step);
        canvas->AdjustBounds();
    });
    EXPECT_EQ(highest, 80);
    pass(2000);
    EXPECT_EQ(vertical().Opacity(), 0);
}

TEST_F(BarFading, APointerOverTheBarFadesItInWhileItMovesAndOutOnceItLeaves) {
    canvas->setScrollingLayerSize(New<framework::Size>(1000, 3000));
    pass(2000);
    // Four pixels in from the bar's left edge, inside the strip that counts as hovering.
    const int x = int(vertical().Left() + 4);
    // A move every 10 ms along the bar: it fades in and stays.
    EXPECT_EQ(pass(1500, [&](int step) { CanvasAccess::mouseMove(*canvas, x, 20 + step % 200); }), 80);
    EXPECT_EQ(vertical().Opacity(), 80);
    CanvasAccess::mouseMove(*canvas, 100, 100);
    pass(2000);
    EXPECT_EQ(vertical().Opacity(), 0);
}

namespace {
// An opened canvas over white with both bars shown in the demo's look: a
// near-white thumb with a grey outline of one picture pixel.
class ThumbOutline : public ::testing::Test {
protected:
    void SetUp() override {
        canvas->setBackgroundColor(framework::Color(0xFFFFFF));
        // Larger than the 400 x 300 view by 100 both ways, so each bar has a range and can be
        // shown.
        canvas->setScrollingLayerSize(New<framework::Size>(500, 400));
        canvas->setScrollbarColor(framework::Color(0xFEFFFE));
        canvas->setScrollbarBorderColor(framework::Color(0x6A6A6A));
        canvas->setScrollBarSize(12);
        canvas->setScrollBarsHaveBorder(true);
        canvas->setScrollbarBorderSize(1);
    }
    std::vector<ruVexScrollerClass*> bars() {
        return {CanvasAccess::scrollV(*canvas).get(), CanvasAccess::scrollH(*canvas).get()};
    }
    // What the view shows at a backing scale, in device pixels.
    QImage frame(int scale) {
        QImage image(canvas->size() * scale, QImage::Format_ARGB32_Premultiplied);
        // Set before rendering, so the view is drawn in its own units and each of them covers
        // scale x scale device pixels.
        image.setDevicePixelRatio(scale);
        image.fill(Qt::white);
        canvas->render(&image);
        return image;
    }
    OpenedCanvas opened;
    ruVexGlidepane* canvas = opened.canvas;
};

// The darkest reading within a rectangle of view pixels.
int darkest(const QImage& image, int scale, const QRectF& area) {
    // Rounded outwards to whole pixels and cut to the image. If nothing is left the answer is 255,
    // the lightest reading. The outline is grey, so the red channel alone tells how dark it is.
    const QRect pixels = QRectF(area.topLeft() * scale, area.size() * scale).toAlignedRect() & image.rect();
    int least = 255;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x) least = std::min(least, qRed(image.pixel(x, y)));
    return least;
}
} // namespace

// Each half of the cross through the thumb's centre meets the outline once:
// both sides and both ends. A ring of one picture pixel at the bar's opacity
// covers half a pixel at scale 1 and a whole one at scale 2.
TEST_F(ThumbOutline, ShowsAllRoundAtBackingScalesOneAndTwo) {
    // At 10.25 and 10.5 the thumb lies between pixels, where an outline can be spread over two of
    // them and grow faint.
    const struct {
        int scale;
        double value;
    } cases[] = {{1, 0}, {2, 0}, {1, 10.25}, {2, 10.25}, {1, 10.5}};
    for (const auto& c : cases) {
        for (ruVexScrollerClass* bar : bars()) {
            // Moves the thumb first; Show(true) then brings it to 80 without waiting for a fade.
            bar->setValue(c.value);
            bar->Show(true);
        }
        const QImage image = frame(c.scale);
        // The darkening to expect is 0.8 * (255 - 106) = 119.2 for a whole pixel and 59.6 at scale
        // 1. Three quarters of it must show, so the threshold is 210 at scale 1 and 165 at scale
        // 2.
        const double ring = 0.8 * (255 - 0x6A) * std::min(1.0, c.scale / 2.0);
        const int threshold = int(255 - 0.75 * ring);
        for (ruVexScrollerClass* bar : bars()) {
            const DoubleRect& b = *bar->Bounds;
            const double midX = b.left() + b.width() / 2, midY = b.top() + b.height() / 2;
            // Each line is half a pixel thick and runs between the centre and 1 px outside an
            // edge, so a side without its outline cannot be covered up by the opposite one.
            const struct {
                const char* name;
                QRectF line;
            } halves[] = {
                {"left", {b.left() - 1, midY, b.width() / 2 + 1, 0.5}},
                {"right", {midX, midY, b.width() / 2 + 1, 0.5}},
                {"top", {midX, b.top() - 1, 0.5, b.height() / 2 + 1}},
                {"bottom", {midX, midY, 0.5, b.height() / 2 + 1}},
            };
            for (const auto& half : halves) {
                EXPECT_LE(darkest(image, c.scale, half.line), threshold)
                    << half.name << " of the " << (bar->Width() < bar->Height() ? "vertical" : "horizontal")
                    << " bar at scale " << c.scale << ", value " << c.value;
            }
        }
    }
}
