// Routing of pointer, drag-and-drop, contextual-menu, focus and paint events
// through the scrollbars and the overlay and scrolling layers of the canvas.
#include "TestAccess.h"

#include "framework/Shell.h"
#include "framework/System.h"
#include "framework/Window.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <QImage>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

using Access = ruVexGlidepaneTestAccess;
using framework::New;
using framework::Ref;
using ruVexGeometry::DoubleRect;
using Events = std::vector<std::string>;

namespace {

template <class... Args>
std::string call(const char* name, Args... args) {
    std::ostringstream out;
    out << name << '(';
    // Empty before the first argument and a comma after it. With no arguments the fold below
    // expands to nothing and leaves this variable unread, hence the attribute.
    [[maybe_unused]] const char* separator = "";
    ((out << separator << args, separator = ","), ...);
    out << ')';
    return out.str();
}

// What the layer handlers answer; all decline unless a test says otherwise.
struct Answers {
    // The recorders read these fields when an event is raised, not when they are attached, so a
    // test can change an answer between two calls.
    bool downOverlay = false;
    bool downScrolling = false;
    bool moveOverlay = false;
    bool moveScrolling = false;
    bool dragOverCanvas = false;
    bool dragOverOverlay = false;
    bool dragOverScrolling = false;
    bool menuOverlay = false;
    bool menuScrolling = false;
    bool actionOverlay = false;
    bool actionScrolling = false;
};

// A 400 x 300 canvas at zoom 2, its 1000 x 800 layer (2000 x 1600 view pixels)
// scrolled to (-100, -60), every layer event recorded. The bars are laid out
// for that layer: the vertical one takes presses at 390 < x < 398, the
// horizontal one at 290 < y < 298.
class Routing : public ::testing::Test {
protected:
    // Sets up the geometry the expected numbers rest on. A view point maps to the layer as (view -
    // scroll position) / zoom, so (51, 41) becomes ((51 + 100) / 2, (41 + 60) / 2) = (75.5, 50.5).
    Routing() {
        canvas.resize(400, 300);
        Access::zoom(canvas) = 2;
        canvas.setScrollingLayerSize(New<framework::Size>(1000, 800));
        canvas.setScrollBounds(New<DoubleRect>(-100, -60, 2000, 1600));
        // The pointer rests inside the view, so a drag never turns into edge scrolling.
        framework::System::SetMousePosition([this] { return canvas.mapToGlobal(QPoint(200, 150)); });
        // Reads the member at call time, so a test holds or releases the button just by assigning
        // buttonDown.
        framework::System::SetMouseDown([this] { return buttonDown; });
        attachRecorders();
    }
    // The hooks are static and their lambdas capture this fixture or a test's locals, so they have
    // to go before those die. Clearing them here also covers a test that a failed ASSERT leaves
    // early, and it happens before the canvas member is destroyed.
    ~Routing() override {
        framework::System::SetMousePosition(nullptr);
        framework::System::SetMouseDown(nullptr);
        framework::System::SetClock(nullptr);
    }

    // Logs the event and passes the answer through, so one expression serves as a handler's whole
    // body. Handlers without a result pass false and drop what comes back.
    template <class... Args>
    bool record(bool answer, const char* name, Args... args) {
        events.push_back(call(name, args...));
        return answer;
    }

    // Attached once per fixture. Handlers of both layers log into the same list, so a comparison
    // checks the order of the calls as well as their arguments.
    void attachRecorders() {
        ruVexGlidepane& c = canvas;
        c.MouseDownOverlayLayer.Attach(
            [this](int x, int y) { return record(answers.downOverlay, "DownOverlay", x, y); });
        c.MouseDownScrollingLayer.Attach(
            [this](double x, double y) { return record(answers.downScrolling, "DownScrolling", x, y); });
        c.MouseDragOverlayLayer.Attach([this](int x, int y) { record(false, "DragOverlay", x, y); });
        c.MouseDragScrollingLayer.Attach([this](double x, double y) { record(false, "DragScrolling", x, y); });
        c.MouseUpOverlayLayer.Attach([this](int x, int y) { record(false, "UpOverlay", x, y); });
        c.MouseUpScrollingLayer.Attach([this](double x, double y) { record(false, "UpScrolling", x, y); });
        c.MouseMoveOverlayLayer.Attach(
            [this](int x, int y) { return record(answers.moveOverlay, "MoveOverlay", x, y); });
        c.MouseMoveScrollingLayer.Attach(
            [this](double x, double y) { return record(answers.moveScrolling, "MoveScrolling", x, y); });

        // The item itself is kept aside because the event text holds only the position and the
        // action; tests compare it by identity.
        c.DragOver.Attach([this](int x, int y, const Access::DragItemRef& obj, int action) {
            lastDragItem = obj;
            return record(answers.dragOverCanvas, "DragOver", x, y, action);
        });
        c.DragOverOverlayLayer.Attach([this](int x, int y, const Access::DragItemRef& obj, int action) {
            lastDragItem = obj;
            return record(answers.dragOverOverlay, "DragOverOverlay", x, y, action);
        });
        c.DragOverScrollingLayer.Attach([this](double x, double y, const Access::DragItemRef& obj, int action) {
            lastDragItem = obj;
            return record(answers.dragOverScrolling, "DragOverScrolling", x, y, action);
        });
        // Drop events carry no position, so the action is all there is to record.
        c.DropObject.Attach([this](const Access::DragItemRef& obj, int action) {
            lastDragItem = obj;
            record(false, "Drop", action);
        });
        c.DropObjectOverlayLayer.Attach([this](const Access::DragItemRef& obj, int action) {
            lastDragItem = obj;
            record(false, "DropOverlay", action);
        });
        c.DropObjectScrollingLayer.Attach([this](const Access::DragItemRef& obj, int action) {
            lastDragItem = obj;
            record(false, "DropScrolling", action);
        });

        c.ConstructContextualMenuOverlayLayer.Attach([this](const Access::MenuItemRef& base, int x, int y) {
            lastMenuItem = base;
            return record(answers.menuOverlay, "MenuOverlay", x, y);
        });
        // The menu point arrives as int even for the scrolling layer, unlike the double of its
        // pointer events: (51, 41) is reported as (75,50), not (75.5,50.5).
        c.ConstructContextualMenuScrollingLayer.Attach([this](const Access::MenuItemRef& base, int x, int y) {
            lastMenuItem = base;
            return record(answers.menuScrolling, "MenuScrolling", x, y);
        });
        c.ContextualMenuActionOverlayLayer.Attach([this](const Access::MenuItemRef& hit) {
            lastMenuItem = hit;
            return record(answers.actionOverlay, "ActionOverlay");
        });
        c.ContextualMenuActionScrollingLayer.Attach([this](const Access::MenuItemRef& hit) {
            lastMenuItem = hit;
            return record(answers.actionScrolling, "ActionScrolling");
        });
        c.LostFocus.Attach([this] { record(false, "LostFocus"); });
    }

    // Writes the canvas's press flags directly. Tests use it to start from the opposite of what
    // they expect, or to pretend that a layer already holds the press or the menu.
    void setFlags(bool overlay, bool scrolling) {
        Access::mouseDownOverlay(canvas) = overlay;
        Access::mouseDownScrolling(canvas) = scrolling;
    }
    void expectFlags(bool overlay, bool scrolling, const std::string& context) {
        EXPECT_EQ(Access::mouseDownOverlay(canvas), overlay) << context;
        EXPECT_EQ(Access::mouseDownScrolling(canvas), scrolling) << context;
    }
    // Hands over the log and leaves it empty, so the next comparison sees just what was raised
    // since this one.
    Events takeEvents() { return std::exchange(events, {}); }

    // Delivers a real Qt mouse event. sendEvent is synchronous, so the event can live on the stack
    // and its effects are logged on return. The argument button is the one that changed, NoButton
    // for a move; buttons is the state afterwards, so a release no longer lists its own button.
    void send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(at), QPointF(canvas.mapToGlobal(at)), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(&canvas, &event);
    }

    ruVexGlidepane canvas;
    Answers answers;
    Events events;
    bool buttonDown = false;
    Access::DragItemRef lastDragItem;
    Access::MenuItemRef lastMenuItem;
};

// ---- press, drag and release ----

TEST_F(Routing, PressGoesToTheFirstLayerThatTakesIt) {
    // The first row has both layers willing, yet only the overlay is asked: a taken press stops
    // the chain. The last row shows that an unclaimed press has asked both and leaves neither flag
    // set.
    const struct {
        const char* name;
        bool overlayTakes, scrollingTakes;
        bool taken;
        Events raised;
        bool overlayHolds, scrollingHolds;
    } cases[] = {
        {"overlay", true, true, true, {"DownOverlay(51,41)"}, true, false},
        {"scrolling", false, true, true, {"DownOverlay(51,41)", "DownScrolling(75.5,50.5)"}, false, true},
        {"nobody", false, false, false, {"DownOverlay(51,41)", "DownScrolling(75.5,50.5)"}, false, false},
    };
    for (const auto& c : cases) {
        answers.downOverlay = c.overlayTakes;
        answers.downScrolling = c.scrollingTakes;
        // Both flags start as the opposite of the expected result, so a press that failed to write
        // one of them would show. The overlay row starts at (false, true) and has to end at (true,
        // false).
        setFlags(!c.overlayHolds, !c.scrollingHolds);
        Access::mouseInScrollerH(canvas) = Access::mouseInScrollerV(canvas) = true;
        // Nonzero velocities and an existing buffer image let the checks below prove that the
        // press stops the motion and drops the buffer, even when no layer takes it.
        Access::xVelocity(canvas) = 5;
        Access::yVelocity(canvas) = -3;
        Access::dragBufferImage(canvas) = New<framework::Picture>(4, 4);

        EXPECT_EQ(Access::mouseDown(canvas, 51, 41), c.taken) << c.name;
        EXPECT_EQ(takeEvents(), c.raised) << c.name;
        expectFlags(c.overlayHolds, c.scrollingHolds, c.name);
        EXPECT_EQ(Access::xVelocity(canvas), 0) << c.name;
        EXPECT_EQ(Access::yVelocity(canvas), 0) << c.name;
        EXPECT_EQ(Access::lastX(canvas), 51) << c.name;
        EXPECT_EQ(Access::lastY(canvas), 41) << c.name;
        EXPECT_FALSE(Access::dragBufferImage(canvas)) << c.name;
        // The hover marks are checked only for a press nobody took, where both have to be cleared.
        // For a taken press this test leaves their state open.
        if (!c.taken) {
            EXPECT_FALSE(Access::mouseInScrollerH(canvas) || Access::mouseInScrollerV(canvas)) << c.name;
        }
    }
}

// Follows a press to its release. Just the layer that took the press hears the rest, and a drag is
// raised only when the position differs from the last one.
TEST_F(Routing, LayerThatTookThePressGetsItsDragsAndRelease) {
    const struct {
        const char* name;
        bool overlayTakes;
        Events raised;
    } cases[] = {
        {"overlay", true, {"DownOverlay(51,41)", "DragOverlay(61,51)", "DragOverlay(51,41)", "UpOverlay(71,61)"}},
        {"scrolling",
         false,
         {"DownOverlay(51,41)", "DownScrolling(75.5,50.5)", "DragScrolling(80.5,55.5)", "DragScrolling(75.5,50.5)",
          "UpScrolling(85.5,60.5)"}},
    };
    // The scrolling layer is willing in both rows, so in the overlay row it stays silent because
    // the overlay came first, not because it declined.
    answers.downScrolling = true;
    for (const auto& c : cases) {
        answers.downOverlay = c.overlayTakes;
        // Without a held press the drags and the release would have no owner, so the test stops
        // here on failure.
        ASSERT_TRUE(Access::mouseDown(canvas, 51, 41)) << c.name;
        Access::mouseDrag(canvas, 51, 41); // still at the press position
        Access::mouseDrag(canvas, 61, 51);
        Access::mouseDrag(canvas, 61, 51);
        // Back at the press position, and raised again: drags are filtered against the previous
        // position, not against where the press began. The repeated (61, 51) above is logged once.
        Access::mouseDrag(canvas, 51, 41);
        Access::mouseUp(canvas, 71, 61);
        EXPECT_EQ(takeEvents(), c.raised) << c.name;
        expectFlags(false, false, c.name);

        Access::mouseUp(canvas, 71, 61); // a second release belongs to nobody
        EXPECT_TRUE(takeEvents().empty()) << c.name;
    }
}

// Runs the same point through move, drag-over, menu, press and release, so that these chains
// cannot drift apart in how they convert it. At zoom 0.5, (51, 41) gives (151 / 0.5, 101 / 0.5) =
// (302, 202). With the layer pulled to (30, 20), the point (5, 7) gives (-25 / 2, -13 / 2) =
// (-12.5, -6.5).
TEST_F(Routing, LayerPointsFollowZoomAndScrollInEveryChain) {
    const struct {
        double zoom, left, top;
        int x, y;
        std::string layerPoint, menuPoint;
    } cases[] = {
        {2, -100, -60, 51, 41, "(75.5,50.5)", "(75,50)"},
        {0.5, -100, -60, 51, 41, "(302,202)", "(302,202)"},
        {1, 0, 0, 51, 41, "(51,41)", "(51,41)"},
        // Pulled past the start: negative layer points, truncated toward zero.
        {2, 30, 20, 5, 7, "(-12.5,-6.5)", "(-12,-6)"},
    };
    answers.downScrolling = true;
    for (const auto& c : cases) {
        Access::zoom(canvas) = c.zoom;
        canvas.setScrollBounds(New<DoubleRect>(c.left, c.top, 4000, 4000));
        const auto item = New<framework::DragItem>(QString("dragged"));
        Access::mouseMove(canvas, c.x + 1, c.y); // elsewhere first, so the move below is not filtered
        // Discards what the preparatory move raised.
        takeEvents();
        Access::mouseMove(canvas, c.x, c.y);
        Access::dragOver(canvas, c.x, c.y, item, 1);
        Access::constructContextualMenu(canvas, New<framework::MenuItem>(), c.x, c.y);
        Access::mouseDown(canvas, c.x, c.y);
        Access::mouseUp(canvas, c.x, c.y);
        // With an empty name this is just "(51,41)", which is then appended to the event names.
        const std::string view = call("", c.x, c.y);
        // Listed in the order of the calls above. The overlay declines everything, so the
        // scrolling layer is asked each time, and the release goes to it alone because it took the
        // press. The substr swaps the closing bracket for the action: "(75.5,50.5)" becomes
        // "(75.5,50.5,1)".
        const Events expected = {
            "MoveOverlay" + view,        "MoveScrolling" + c.layerPoint,
            "DragOver" + call("", c.x, c.y, 1), "DragOverOverlay" + call("", c.x, c.y, 1),
            "DragOverScrolling" + c.layerPoint.substr(0, c.layerPoint.size() - 1) + ",1)",
            "MenuOverlay" + view,        "MenuScrolling" + c.menuPoint,
            "DownOverlay" + view,        "DownScrolling" + c.layerPoint,
            "UpScrolling" + c.layerPoint,
        };
        EXPECT_EQ(takeEvents(), expected) << "zoom " << c.zoom << " at " << c.left << "," << c.top;
    }
}

// Converting NaN or an out-of-range double to int is undefined in C++, so the results for such
// zooms are pinned here. At 1e-12 the layer point is about 1.5e14 by 1.0e14, far above the int
// range, and is held at the largest int; NaN becomes 0.
TEST_F(Routing, ContextualMenuPointStaysDefinedAtExtremeZooms) {
    const struct {
        double zoom;
        std::string menuPoint;
    } cases[] = {
        {std::numeric_limits<double>::quiet_NaN(), "(0,0)"},
        {1e-12, "(2147483647,2147483647)"},
    };
    for (const auto& c : cases) {
        Access::zoom(canvas) = c.zoom;
        Access::constructContextualMenu(canvas, New<framework::MenuItem>(), 51, 41);
        EXPECT_EQ(takeEvents(), (Events{"MenuOverlay(51,41)", "MenuScrolling" + c.menuPoint})) << c.zoom;
    }
}

// A press on a bar starts that bar's drag and stays hidden from the layers until the release.
TEST_F(Routing, BarTakesThePressAndItsDragsAndTheReleaseEndsIt) {
    const struct {
        const char* name;
        QPoint press, drag;
        bool vertical;
    } cases[] = {
        {"vertical", {394, 150}, {394, 200}, true},
        {"horizontal", {150, 294}, {200, 294}, false},
    };
    // Both layers would take the press if asked, so the empty event log proves that the bars come
    // before them.
    answers.downOverlay = true;
    answers.downScrolling = true;
    for (const auto& c : cases) {
        ruVexScrollerClass& bar = *(c.vertical ? Access::scrollV(canvas) : Access::scrollH(canvas));
        ASSERT_TRUE(Access::mouseDown(canvas, c.press.x(), c.press.y())) << c.name;
        EXPECT_TRUE(bar.Dragging) << c.name;
        // A copy, because the drag below changes the bounds and the old position is needed for the
        // comparison.
        const DoubleRect before = *canvas.scrollBounds();
        Access::mouseDrag(canvas, c.drag.x(), c.drag.y());
        const DoubleRect& after = *canvas.scrollBounds();
        // Checks only the bar's own axis, and only that it moved, so the test does not depend on
        // how thumb travel converts to scrolling.
        EXPECT_NE(c.vertical ? after.top() : after.left(), c.vertical ? before.top() : before.left()) << c.name;
        Access::mouseUp(canvas, c.drag.x(), c.drag.y());
        EXPECT_FALSE(bar.Dragging) << c.name;
        EXPECT_TRUE(takeEvents().empty()) << c.name;
        // A press taken by a bar belongs to neither layer, so neither flag is set.
        expectFlags(false, false, c.name);
    }
}

// With the built-in bars switched off, a point over the vertical bar is an ordinary view point:
// (394, 150) reaches the layers as ((394 + 100) / 2, (150 + 60) / 2) = (247, 105).
TEST_F(Routing, WithoutBuiltInScrollersTheBarsSeeNoPointerEvents) {
    canvas.BuiltInScrollers = false;
    answers.downScrolling = true;
    ruVexScrollerClass& bar = *Access::scrollV(canvas);

    EXPECT_TRUE(Access::mouseDown(canvas, 394, 150));
    EXPECT_FALSE(bar.Dragging);
    bar.Dragging = true; // as if a thumb drag were under way
    Access::mouseDrag(canvas, 394, 200);
    Access::mouseUp(canvas, 394, 200);
    // A release that reached the bar would have cleared this, as the previous test shows. The drag
    // point (247,130) below also relies on the bounds not having moved, since a scroll would
    // change the conversion.
    EXPECT_TRUE(bar.Dragging);
    Access::mouseMove(canvas, 395, 100);
    EXPECT_EQ(takeEvents(), (Events{"DownOverlay(394,150)", "DownScrolling(247,105)", "DragScrolling(247,130)",
                                    "UpScrolling(247,130)", "MoveOverlay(395,100)", "MoveScrolling(247.5,80)"}));
}

// Uses a point over the vertical bar, where a press would go to the bar. Drag-over and menu
// requests still go straight to the layers, with the usual conversion.
TEST_F(Routing, DragAndDropAndMenusPassTheBarsBy) {
    Access::dragOver(canvas, 394, 150, New<framework::DragItem>(), 2);
    Access::constructContextualMenu(canvas, New<framework::MenuItem>(), 394, 150);
    EXPECT_EQ(takeEvents(), (Events{"DragOver(394,150,2)", "DragOverOverlay(394,150,2)",
                                    "DragOverScrolling(247,105,2)", "MenuOverlay(394,150)", "MenuScrolling(247,105)"}));
}

// ---- move ----

TEST_F(Routing, MoveIsFilteredAndOfferedToBarsThenLayers) {
    // Whether a bar under the pointer marks itself hovered is the bars' business.
    enum class Hover { Cleared, Kept, BarsChoice };
    // The steps run in sequence and depend on each other, since a move is compared with the
    // position remembered before it. The move with the button held is ignored without being
    // remembered, which is why the next step, at the same (61, 51), is raised.
    const struct {
        const char* name;
        int x, y;
        bool button;
        Events raised;
        Hover hover;
    } steps[] = {
        {"first", 51, 41, false, {"MoveOverlay(51,41)", "MoveScrolling(75.5,50.5)"}, Hover::Cleared},
        {"same position", 51, 41, false, {}, Hover::Kept},
        {"button held", 61, 51, true, {}, Hover::Kept},
        {"released there", 61, 51, false, {"MoveOverlay(61,51)", "MoveScrolling(80.5,55.5)"}, Hover::Cleared},
        {"over the vertical bar", 395, 100, false, {}, Hover::BarsChoice},
        {"over the horizontal bar", 100, 295, false, {}, Hover::BarsChoice},
        {"back in the view", 61, 51, false, {"MoveOverlay(61,51)", "MoveScrolling(80.5,55.5)"}, Hover::Cleared},
    };
    for (const auto& s : steps) {
        buttonDown = s.button;
        // Both marks start set, so Cleared means that the move got as far as resetting them, and
        // Kept means that it was filtered out before touching them.
        Access::mouseInScrollerH(canvas) = Access::mouseInScrollerV(canvas) = true;
        Access::mouseMove(canvas, s.x, s.y);
        EXPECT_EQ(takeEvents(), s.raised) << s.name;
        if (s.hover != Hover::BarsChoice) {
            const bool kept = s.hover == Hover::Kept;
            EXPECT_EQ(Access::mouseInScrollerH(canvas), kept) << s.name;
            EXPECT_EQ(Access::mouseInScrollerV(canvas), kept) << s.name;
        }
    }
}

// The last two rows raise the same events: the scrolling layer's own answer changes nothing,
// because nothing is asked after it.
TEST_F(Routing, HandledOverlayMoveSuppressesTheScrollingOne) {
    const struct {
        bool overlay, scrolling;
        Events raised;
    } cases[] = {
        {true, false, {"MoveOverlay(51,41)"}},
        {false, true, {"MoveOverlay(51,41)", "MoveScrolling(75.5,50.5)"}},
        {false, false, {"MoveOverlay(51,41)", "MoveScrolling(75.5,50.5)"}},
    };
    for (const auto& c : cases) {
        answers.moveOverlay = c.overlay;
        answers.moveScrolling = c.scrolling;
        // Moves elsewhere first; without it the second row onwards would repeat the last position
        // and be filtered out.
        Access::mouseMove(canvas, 1, 1);
        takeEvents();
        Access::mouseMove(canvas, 51, 41);
        EXPECT_EQ(takeEvents(), c.raised) << c.overlay << c.scrolling;
    }
}

// The limits are the layer's view size less the canvas: 2000 - 400 = 1600 and 1600 - 300 = 1300.
// Both ends belong to the range, so 1600 stops the motion and 1600.5 does not. One axis outside is
// enough to keep both velocities, and a move over a bar leaves them alone even within the range.
TEST_F(Routing, MoveStopsKineticMotionOnlyWithinTheScrollRange) {
    // MaxXOffset 1600, MaxYOffset 1300.
    const struct {
        const char* name;
        double xOffset, yOffset;
        QPoint at;
        bool overlayHandles;
        bool stopped;
    } cases[] = {
        {"at the start", 0, 0, {51, 41}, false, true},
        {"at the ends", 1600, 1300, {51, 41}, false, true},
        {"within, overlay handles", 800, 600, {51, 41}, true, true},
        {"before the left end", -1, 600, {51, 41}, false, false},
        {"past the right end", 1600.5, 600, {51, 41}, false, false},
        {"before the top", 800, -0.5, {51, 41}, true, false},
        {"past the bottom", 800, 1301, {51, 41}, false, false},
        {"over a bar", 800, 600, {395, 100}, false, false},
    };
    for (const auto& c : cases) {
        // This has to come before the offsets and velocities are set. It makes the next move a new
        // position, and run later it could itself stop the motion being tested.
        Access::mouseMove(canvas, 1, 1);
        Access::xOffset(canvas) = c.xOffset;
        Access::yOffset(canvas) = c.yOffset;
        Access::xVelocity(canvas) = 5;
        Access::yVelocity(canvas) = -3;
        answers.moveOverlay = c.overlayHandles;
        Access::mouseMove(canvas, c.at.x(), c.at.y());
        EXPECT_EQ(Access::xVelocity(canvas), c.stopped ? 0 : 5) << c.name;
        EXPECT_EQ(Access::yVelocity(canvas), c.stopped ? 0 : -3) << c.name;
    }
}

// ---- drag and drop ----

TEST_F(Routing, DragOverPicksTheAcceptingPartyAndTheDropFollowsIt) {
    // The layer number is 0 for the canvas, 1 for the overlay and 2 for the scrolling layer. A
    // refused drag also stores 0, so a drop after it goes to the canvas handler. The call returns
    // true for refusal, not for acceptance.
    const struct {
        const char* name;
        bool canvasAccepts, overlayAccepts, scrollingAccepts;
        bool refused;
        int layer;
        Events raised;
    } cases[] = {
        {"canvas", true, true, true, false, 0, {"DragOver(51,41,3)", "Drop(3)"}},
        {"overlay", false, true, true, false, 1, {"DragOver(51,41,3)", "DragOverOverlay(51,41,3)", "DropOverlay(3)"}},
        {"scrolling",
         false,
         false,
         true,
         false,
         2,
         {"DragOver(51,41,3)", "DragOverOverlay(51,41,3)", "DragOverScrolling(75.5,50.5,3)", "DropScrolling(3)"}},
        {"nobody",
         false,
         false,
         false,
         true,
         0,
         {"DragOver(51,41,3)", "DragOverOverlay(51,41,3)", "DragOverScrolling(75.5,50.5,3)", "Drop(3)"}},
    };
    for (const auto& c : cases) {
        answers.dragOverCanvas = c.canvasAccepts;
        answers.dragOverOverlay = c.overlayAccepts;
        answers.dragOverScrolling = c.scrollingAccepts;
        // A value no row expects, so the number checked below must have been written by this
        // drag-over.
        Access::dragOverLayer(canvas) = 7;
        const auto item = New<framework::DragItem>(QString("text"));
        EXPECT_EQ(Access::dragOver(canvas, 51, 41, item, 3), c.refused) << c.name;
        EXPECT_EQ(Access::dragOverLayer(canvas), c.layer) << c.name;
        // Forgets the item stored by the drag-over handlers, so the check below proves that the
        // drop handler received it.
        lastDragItem = nullptr;
        Access::dropObject(canvas, item, 3);
        EXPECT_TRUE(lastDragItem == item) << c.name;
        // The drop reads the layer but does not reset it.
        EXPECT_EQ(Access::dragOverLayer(canvas), c.layer) << c.name;
        EXPECT_EQ(takeEvents(), c.raised) << c.name;
    }
}

// ---- contextual menus ----

TEST_F(Routing, ContextualMenuIsBuiltByALayerOrTheLastMenuIsEmptied) {
    // When a layer builds the menu, the new base replaces the remembered one and the old menu
    // keeps its 3 items. When nobody does, the old menu stays remembered but is emptied to 0, and
    // the new base keeps its single item. The last row covers having no remembered menu to empty.
    const struct {
        const char* name;
        bool overlayBuilds, scrollingBuilds;
        bool hadMenu;
        bool shown;
        Events raised;
        bool overlayHolds, scrollingHolds;
    } cases[] = {
        {"overlay", true, true, true, true, {"MenuOverlay(51,41)"}, true, false},
        {"scrolling", false, true, true, true, {"MenuOverlay(51,41)", "MenuScrolling(75,50)"}, false, true},
        {"nobody", false, false, true, false, {"MenuOverlay(51,41)", "MenuScrolling(75,50)"}, false, false},
        {"nobody, no menu before", false, false, false, false, {"MenuOverlay(51,41)", "MenuScrolling(75,50)"}, false,
         false},
    };
    for (const auto& c : cases) {
        answers.menuOverlay = c.overlayBuilds;
        answers.menuScrolling = c.scrollingBuilds;
        setFlags(!c.overlayHolds, !c.scrollingHolds);
        Access::MenuItemRef previous;
        if (c.hadMenu) {
            previous = New<framework::MenuItem>();
            // Three items, so that removing just one would leave a count of 2 and fail.
            for (const char* text : {"Cut", "Copy", "Paste"}) previous->Append(New<framework::MenuItem>(text));
        }
        // Null in the row without an earlier menu.
        Access::oldCMBase(canvas) = previous;
        const auto base = New<framework::MenuItem>();
        base->Append(New<framework::MenuItem>("Mine"));

        EXPECT_EQ(Access::constructContextualMenu(canvas, base, 51, 41), c.shown) << c.name;
        EXPECT_EQ(takeEvents(), c.raised) << c.name;
        EXPECT_TRUE(lastMenuItem == base) << c.name;
        expectFlags(c.overlayHolds, c.scrollingHolds, c.name);
        EXPECT_TRUE(Access::oldCMBase(canvas) == (c.shown ? base : previous)) << c.name;
        EXPECT_EQ(base->Count(), 1) << c.name;
        if (previous) {
            EXPECT_EQ(previous->Count(), c.shown ? 3 : 0) << c.name;
        }
    }
}

// The flags left by building the menu decide who is asked. If both are set the scrolling layer
// wins, and its refusal is final: the overlay is not tried even though it would accept. With
// neither set, nobody is asked and the choice is unhandled.
TEST_F(Routing, ChosenMenuItemGoesToTheLayerThatBuiltTheMenu) {
    const struct {
        bool overlayHolds, scrollingHolds;
        bool overlayHandles, scrollingHandles;
        bool handled;
        Events raised;
    } cases[] = {
        {false, true, false, true, true, {"ActionScrolling()"}},
        {false, true, true, false, false, {"ActionScrolling()"}},
        {true, false, false, true, false, {"ActionOverlay()"}},
        {true, false, true, false, true, {"ActionOverlay()"}},
        {true, true, true, false, false, {"ActionScrolling()"}},
        {false, false, true, true, false, {}},
    };
    for (const auto& c : cases) {
        // Gives each failure a label such as "holds(0,1)".
        const std::string context = call("holds", c.overlayHolds, c.scrollingHolds);
        setFlags(c.overlayHolds, c.scrollingHolds);
        answers.actionOverlay = c.overlayHandles;
        answers.actionScrolling = c.scrollingHandles;
        const auto hit = New<framework::MenuItem>("Copy");
        lastMenuItem = nullptr;
        EXPECT_EQ(Access::contextualMenuAction(canvas, hit), c.handled) << context;
        EXPECT_EQ(takeEvents(), c.raised) << context;
        // In the row that raises nothing there is no item to compare, as lastMenuItem was cleared
        // above.
        if (!c.raised.empty()) {
            EXPECT_TRUE(lastMenuItem == hit) << context;
        }
        // Choosing an item leaves the flags as they were.
        expectFlags(c.overlayHolds, c.scrollingHolds, context);
    }
}

// ---- focus ----

TEST_F(Routing, LostFocusEndsThePressAndIsRaised) {
    // Whichever layer held the press, losing the focus gives it no release event; only LostFocus
    // itself is raised.
    const struct {
        bool overlayTakes;
        Events raised;
    } cases[] = {
        {true, {"DownOverlay(51,41)", "LostFocus()"}},
        {false, {"DownOverlay(51,41)", "DownScrolling(75.5,50.5)", "LostFocus()"}},
    };
    answers.downScrolling = true;
    for (const auto& c : cases) {
        answers.downOverlay = c.overlayTakes;
        ASSERT_TRUE(Access::mouseDown(canvas, 51, 41));
        // Set after the press, so the cleared marks below are due to the lost focus alone.
        Access::mouseInScrollerH(canvas) = Access::mouseInScrollerV(canvas) = true;
        Access::lostFocus(canvas);
        expectFlags(false, false, "lost focus");
        EXPECT_FALSE(Access::mouseInScrollerH(canvas) || Access::mouseInScrollerV(canvas));
        Access::mouseUp(canvas, 61, 51); // the press is over: nobody gets this release
        EXPECT_EQ(takeEvents(), c.raised) << c.overlayTakes;
    }
}

// ---- through the framework's own mouse events ----

TEST_F(Routing, RealMouseEventsDrivePressDragAndRelease) {
    // The hook behind buttonDown reports no button throughout; what makes these moves drags is the
    // left button in the events themselves. The first move repeats the press position and is
    // filtered, so a single drag is logged.
    answers.downScrolling = true;
    send(QEvent::MouseButtonPress, {51, 41}, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, {51, 41}, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseMove, {61, 51}, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {71, 61}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(takeEvents(), (Events{"DownOverlay(51,41)", "DownScrolling(75.5,50.5)", "DragScrolling(80.5,55.5)",
                                    "UpScrolling(85.5,60.5)"}));
    expectFlags(false, false, "after the release");
}

// Unlike an ordinary press, a right press keeps the drag buffer image, but it does stop the motion
// and remember its position.
TEST_F(Routing, ContextualPressStopsMotionAndLeavesTheRestToTheMenu) {
    const auto buffer = New<framework::Picture>(4, 4);
    Access::dragBufferImage(canvas) = buffer;
    Access::xVelocity(canvas) = 5;
    Access::yVelocity(canvas) = -3;
    // The overlay would take a press if one were delivered, so one that slipped through would
    // appear in the log as DownOverlay.
    answers.downOverlay = true;

    send(QEvent::MouseButtonPress, {51, 41}, Qt::RightButton, Qt::RightButton);
    send(QEvent::MouseMove, {61, 51}, Qt::NoButton, Qt::RightButton);
    send(QEvent::MouseButtonRelease, {61, 51}, Qt::RightButton, Qt::NoButton);

    // No press event: the framework builds the menu instead, and no drag or release follows.
    EXPECT_EQ(takeEvents(), (Events{"MenuOverlay(51,41)", "MenuScrolling(75,50)"}));
    EXPECT_EQ(Access::xVelocity(canvas), 0);
    EXPECT_EQ(Access::yVelocity(canvas), 0);
    // Still the press position: the move to (61, 51) with the right button held did not update it.
    EXPECT_EQ(Access::lastX(canvas), 51);
    EXPECT_EQ(Access::lastY(canvas), 41);
    EXPECT_TRUE(Access::dragBufferImage(canvas) == buffer);
}

// ---- paint timing ----

TEST_F(Routing, PaintTimesTheFrameAndASlowFrameRestartsAPendingReRender) {
    // Shell commands run while the control opens get this fixed answer. The runner is removed
    // straight afterwards, so it does not reach into other tests.
    framework::Shell::SetRunner([](const QString&) { return QString("Always\n"); });
    canvas.OpenControl();
    framework::Shell::SetRunner(nullptr);
    QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
    // A frame counts as slow above 1000, and only while the timer is in single mode: 2001 - 1000 =
    // 1001 fails and restarts the wait, while exactly 1000 does not. In the other two modes even
    // 50000 has no effect.
    const struct {
        int timerMode;
        double started, ended;
        bool failedBefore, failedAfter, restarted;
    } cases[] = {
        {framework::Timer::ModeSingle, 1000, 2001, false, true, true},
        {framework::Timer::ModeSingle, 1000, 2000, false, false, false},
        {framework::Timer::ModeOff, 0, 50000, false, false, false},
        {framework::Timer::ModeMultiple, 0, 50000, false, false, false},
        {framework::Timer::ModeOff, 0, 10, true, true, false}, // only a zoom's re-render clears it
    };
    const auto& timer = Access::reRenderZoomTimer(canvas);
    constexpr double armedAt = 500;
    for (const auto& c : cases) {
        const std::string context = call("case", c.timerMode, c.ended - c.started);
        // The timer takes its wait start from the clock when its mode is set, so this fixed clock
        // stamps it with 500. A later WaitStarted of 500 then means that the paint did not restart
        // it.
        framework::System::SetClock([] { return armedAt; });
        timer->setMode(c.timerMode);
        int readings = 0;
        // Every reading after the first is the end, however often the compositor looks.
        framework::System::SetClock([&] { return readings++ == 0 ? c.started : c.ended; });
        Access::failedRenderTime(canvas) = c.failedBefore;
        {
            // The block ends the graphics object before the checks and before the next case opens
            // another on the same image.
            framework::Graphics g(image);
            Access::paint(canvas, g, {});
        }
        EXPECT_EQ(canvas.LastFrameDuration, c.ended - c.started) << context;
        EXPECT_EQ(Access::failedRenderTime(canvas), c.failedAfter) << context;
        EXPECT_EQ(timer->Mode(), c.timerMode) << context;
        // A slow frame puts the full-quality re-render a whole period off again.
        if (c.timerMode != framework::Timer::ModeOff) {
            // A restarted wait begins at the end of the slow frame, 2001 in the first row. With
            // the timer off there is no wait to compare.
            EXPECT_EQ(timer->WaitStarted(), c.restarted ? c.ended : armedAt) << context;
        }
        // Stops the timer so that the next case arms it afresh.
        timer->setMode(framework::Timer::ModeOff);
    }
}


// ---- a real contextual menu ----

// Counts the framework's focus events, which the canvas leaves to its subclass.
class FocusCountingCanvas : public ruVexGlidepane {
public:
    using ruVexGlidepane::ruVexGlidepane;
    // Raised by the override below, so a focus that returns to the canvas unnoticed by the other
    // checks still shows up here.
    int gotFocus = 0;

protected:
    void Event_GotFocus() override { ++gotFocus; }
};

// Opening the menu moves the keyboard focus to the popup and closing it gives
// it back: neither is a focus change of the control, so the layer that built
// the menu still holds it when the item is chosen.
TEST(RealContextualMenu, TheChosenItemReachesTheLayerThatBuiltTheMenu) {
    framework::Window window;
    window.resize(400, 300);
    // Owned by the window as its parent, so it is not deleted here.
    auto* canvas = new FocusCountingCanvas(&window);
    canvas->resize(400, 300);
    window.show();
    window.activateWindow();
    // A widget has the keyboard focus only while its window is active, so the focus checks below
    // would mean nothing without this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    canvas->setFocus();
    ASSERT_TRUE(canvas->hasFocus());
    // Drops the count from the setFocus call above; what matters is what the menu causes.
    canvas->gotFocus = 0;

    int lostFocus = 0;
    int ownAction = 0;
    Ref<framework::MenuItem> offered, chosen;
    canvas->LostFocus.Attach([&] { ++lostFocus; });
    // No overlay handler is attached, so the scrolling layer builds the menu and should later be
    // the one told of the choice.
    canvas->ConstructContextualMenuScrollingLayer.Attach([&](const Ref<framework::MenuItem>& base, int, int) {
        offered = New<framework::MenuItem>("Copy");
        // The comma expression counts the call and then returns true. The count should stay 0,
        // because the layer's action handler below claims the choice first.
        offered->Action.Attach([&] { return ++ownAction, true; });
        base->Append(offered);
        return true;
    });
    canvas->ContextualMenuActionScrollingLayer.Attach([&](const Ref<framework::MenuItem>& hit) {
        chosen = hit;
        return true;
    });

    // The menu runs its own event loop; a timer picks its first item once it shows.
    QTimer chooser;
    int polls = 0;
    QObject::connect(&chooser, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // Gives up after 200 polls of 5 ms, about a second, so a popup that fails to appear leads
        // to the assertion below instead of endless polling.
        if (!menu && ++polls < 200) return;
        // Stopped before events are processed below; otherwise the timer could fire again and
        // re-enter this handler while it is still running.
        chooser.stop();
        ASSERT_NE(menu, nullptr);
        // The offscreen platform activates the popup's window, which a desktop
        // does not; closing the menu would then deactivate ours.
        window.windowHandle()->requestActivate();
        // Lets the activation request take effect before the key press closes the menu.
        QCoreApplication::processEvents();
        // Return triggers the active action, so the item has to be made active first.
        menu->setActiveAction(menu->actions().first());
        QTest::keyClick(menu, Qt::Key_Return);
    });
    // Has to be running before the click, which does not return until the menu has closed.
    chooser.start(5);
    QTest::mouseClick(canvas, Qt::RightButton, Qt::NoModifier, QPoint(50, 40));

    // Tests for null first, since two null references would compare equal and hide a menu that was
    // never built.
    EXPECT_TRUE(chosen && chosen == offered);
    EXPECT_EQ(ownAction, 0);
    // Zero here and in the next check means that neither opening nor closing the popup was treated
    // as a focus change of the control. A lost focus would have cleared the flags, and the choice
    // would have reached no layer.
    EXPECT_EQ(lostFocus, 0);
    EXPECT_EQ(canvas->gotFocus, 0);
    EXPECT_TRUE(canvas->hasFocus());
}

} // namespace
