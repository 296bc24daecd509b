/*
 * Checks the value types and small mechanisms the controls rest on: shared and weak references,
 * number conversion, rectangles, events, colours and calls into native code. Most of the tests
 * work on plain objects, but the canvas tests drive real widgets and need a running QApplication.
 * For those, two Canvas subclasses override protected handlers and record their arguments, so the
 * tests compare what a handler received, not the pixels drawn. Each test builds its own objects,
 * so they can run in any order.
 */
#include "framework/Canvas.h"
#include "framework/Color.h"
#include "framework/Event.h"
#include "framework/Geometry.h"
#include "framework/NativeCall.h"
#include "framework/Numbers.h"
#include "framework/WeakRef.h"
#include "native/ObjectRuntime.h"

#include <QApplication>
#include <QCoreApplication>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

using namespace framework;

TEST(Ref, NilDereferenceRaisesNilObjectException) {
    Ref<Rect> nothing;
    EXPECT_TRUE(nothing.IsNil());
    // The check for nil happens in the arrow operator, before the member is touched, so nothing is
    // written through a null pointer.
    EXPECT_THROW(nothing->Width = 1, NilObjectException);
    EXPECT_THROW((void)*nothing, NilObjectException);
}

TEST(Ref, AssignmentSharesAndEqualityIsIdentity) {
    Ref<Rect> a = New<Rect>(1, 2, 3, 4);
    Ref<Rect> shared = a;
    Ref<Rect> twin = New<Rect>(1, 2, 3, 4);
    shared->Width = 30;
    EXPECT_EQ(a->Width, 30);
    EXPECT_TRUE(a == shared);
    EXPECT_FALSE(a == twin);
    // A fresh rectangle is compared because a has had its width changed to 30 and no longer equals
    // twin in value either.
    EXPECT_TRUE(*New<Rect>(1, 2, 3, 4) == *twin); // value equality of the type itself
    EXPECT_TRUE(Ref<Rect>() == nullptr);
}

TEST(Ref, SelfRefOfAnObjectNotMadeWithNewIsNil) {
    Rect onStack;
    // A stack object has no shared owner to join. Making a new one would later delete memory that
    // was never allocated, so the call throws.
    EXPECT_THROW(SelfRef(&onStack), NilObjectException);
    Ref<Rect> held = New<Rect>();
    EXPECT_TRUE(SelfRef(held.get()) == held);
}

TEST(WeakRef, ReadsNilOnceTheObjectIsGone) {
    Ref<Point> point = New<Point>(3, 4);
    WeakRef<Point> weak(point);
    // The reference Value() returns is a temporary that ends with this statement. The variable
    // point is then the only owner again, and clearing it really frees the object.
    EXPECT_TRUE(weak.Value() == point);
    point = nullptr;
    EXPECT_FALSE(weak.IsAlive());
    EXPECT_TRUE(weak.Value().IsNil());
}

TEST(ToInteger, IsDefinedForEveryDouble) {
    const double inf = std::numeric_limits<double>::infinity();
    // In C++, converting a double that is out of range to an integer is undefined, so the limits
    // have to be applied first. Fractions are cut toward zero (-2.9 gives -2), values beyond
    // either end stop at that end, and NaN gives 0.
    const struct {
        double in;
        Int32 out;
    } cases[] = {
        {0.0, 0},          {2.9, 2},          {-2.9, -2},        {2147483646.7, 2147483646},
        {2147483647.0, kInt32Max}, {1e300, kInt32Max}, {inf, kInt32Max}, {-2147483648.0, kInt32Min},
        {-1e300, kInt32Min}, {-inf, kInt32Min}, {std::nan(""), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(ToInteger(c.in), c.out) << c.in;
}

TEST(Numbers, RoundTakesHalvesAwayFromZero) {
    EXPECT_EQ(Round(0.5), 1.0);
    // Adding a half and taking the floor would give 0 here, so that shortcut cannot replace Round.
    EXPECT_EQ(Round(-0.5), -1.0);
    EXPECT_EQ(Round(1.49), 1.0);
    EXPECT_EQ(Floor(-0.5), -1.0);
    // The result may be negative zero, which compares equal to 0.0.
    EXPECT_EQ(Ceil(-0.5), 0.0);
}

TEST(Rect, ContainsIncludesEdgesAndEdgesSaturate) {
    Ref<Rect> outer = New<Rect>(0, 0, 10, 10);
    EXPECT_TRUE(outer->Contains(New<Rect>(0, 0, 10, 10)));
    EXPECT_TRUE(outer->Contains(New<Rect>(2, 2, 3, 3)));
    // The right edge would be 5 + 6 = 11, one past the outer edge at 10. The height fits, so the
    // width alone decides.
    EXPECT_FALSE(outer->Contains(New<Rect>(5, 5, 6, 1)));
    EXPECT_THROW(outer->Contains(Ref<Rect>()), NilObjectException);
    // Left plus width and top plus height both leave the Int32 range here. The edges stop at the
    // ends of the range instead of wrapping round to the other sign.
    Rect huge(kInt32Max, kInt32Min, kInt32Max, kInt32Min);
    EXPECT_EQ(huge.Right(), kInt32Max);
    EXPECT_EQ(huge.Bottom(), kInt32Min);
}

TEST(Event, OneHandlerAttachedAtRunTime) {
    Event<bool(int)> pressed;
    EXPECT_FALSE(pressed.IsAttached());
    EXPECT_FALSE(pressed.Raise(1)); // no handler counts as "not handled"

    int seen = 0;
    pressed.Attach([&](int x) { seen = x; return true; });
    EXPECT_TRUE(pressed.IsAttached());
    EXPECT_TRUE(pressed(7));
    EXPECT_EQ(seen, 7);

    pressed.Attach([](int) { return false; }); // replaces, never adds
    EXPECT_FALSE(pressed(8));
    // Still 7, so the first handler did not run for the second press.
    EXPECT_EQ(seen, 7);

    pressed.Detach();
    EXPECT_FALSE(pressed.IsAttached());
    EXPECT_FALSE(pressed(9));

    Event<void()> closed;
    closed.Raise(); // nothing attached: nothing happens
}

TEST(Event, HandlerMayDetachItselfWhileRunning) {
    Event<void()> once;
    int calls = 0;
    // The handler removes itself while its body is still running, so raising the event has to keep
    // the callable alive until it returns. The second call finds nothing attached.
    once.Attach([&] { ++calls; once.Detach(); });
    once();
    once();
    EXPECT_EQ(calls, 1);
}

TEST(Color, ChannelsAndTransparencyByte) {
    constexpr Color c = Color::RGB(0x12, 0x34, 0x56, 0x78);
    // The transparency takes the top byte, followed by red, green and blue: 78, 12, 34, 56.
    EXPECT_EQ(c.Value(), 0x78123456u);
    EXPECT_EQ(c.Red(), 0x12);
    EXPECT_EQ(c.Green(), 0x34);
    EXPECT_EQ(c.Blue(), 0x56);
    EXPECT_EQ(c.Alpha(), 0x78);
    // The byte holds transparency, so 0 is opaque, the reverse of alpha in Qt.
    EXPECT_EQ(Color::RGB(1, 2, 3).Alpha(), 0); // opaque by default
}

namespace {
class PaintRecordingCanvas : public Canvas {
public:
    std::vector<QRect> painted;

protected:
    void Event_Paint(Graphics&, const std::vector<Ref<Rect>>& areas) override {
        for (const auto& a : areas) painted.emplace_back(a->Left, a->Top, a->Width, a->Height);
    }
};
} // namespace

// Any Int32 rectangle may be invalidated; only its part on the control is repainted.
TEST(CanvasInvalidate, RectanglesAtTheEndsOfTheRangeRepaintTheirPartOnTheControl) {
    constexpr Int32 kMax = kInt32Max;
    // The second case runs from -50 to -50 + 60 = 10 across and to -50 + 70 = 20 down, which
    // leaves 10 x 20 on the control. In the fourth, x plus width passes the Int32 maximum; a
    // wrapped sum would put the right edge at the wrong end.
    const struct {
        Int32 x, y, width, height;
        QRect repainted; // empty: nothing
    } cases[] = {
        {10, 20, 30, 40, QRect(10, 20, 30, 40)},
        {-50, -50, 60, 70, QRect(0, 0, 10, 20)},
        {190, 90, 100, 100, QRect(190, 90, 10, 10)},
        {kMax - 5, 0, 100, 10, QRect()},
        {0, kMax, 10, kMax, QRect()},
        {kInt32Min, kInt32Min, kMax, kMax, QRect()},
        {kInt32Min, 0, kMax, 50, QRect()},
        {-10, -10, kMax, kMax, QRect(0, 0, 200, 100)},
    };
    for (const auto& c : cases) {
        PaintRecordingCanvas canvas;
        canvas.resize(200, 100);
        canvas.show();
        QApplication::processEvents();
        // Showing the canvas paints all of it. That paint is let through and forgotten first, or
        // it would hide what Invalidate adds.
        canvas.painted.clear();
        canvas.Invalidate(c.x, c.y, c.width, c.height, false);
        QApplication::processEvents();
        QRect got;
        // One repaint may arrive as several areas, so they are united. With no paint at all, got
        // stays the empty rectangle that the off-control cases expect.
        for (const QRect& r : canvas.painted) got |= r;
        EXPECT_EQ(got, c.repainted) << c.x << " " << c.y << " " << c.width << " " << c.height;
    }
}

// Native code raises its own exception; through NativeCall the program gets
// the framework's, with the native reason.
TEST(NativeCall, NativeFailuresRaiseObjCException) {
    EXPECT_THROW(native::alloc(nullptr), native::NSException);
    // Caught by hand because the reason text is checked as well as the type.
    try {
        framework::NativeCall([] { native::addSubview(nullptr, nullptr); });
        ADD_FAILURE() << "no exception";
    } catch (const framework::ObjCException& error) {
        EXPECT_STREQ(error.what(), "addSubview: with no view");
    }
    EXPECT_EQ(framework::NativeCall([] { return 7; }), 7);
}

// ---- the control's wheel event ----

namespace {
class WheelCanvas : public Canvas {
public:
    std::vector<std::pair<int, int>> lines;

protected:
    // Returning true reports the wheel as handled.
    bool Event_MouseWheel(int, int, int deltaX, int deltaY) override {
        lines.emplace_back(deltaX, deltaY);
        return true;
    }
};

void sendWheel(QWidget& to, QPoint angleDelta) {
    // The pixel delta is left empty, so the angle delta is all the canvas has to work from.
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), angleDelta, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&to, &wheel);
}
} // namespace

// In lines, 3 a notch, positive toward the end; parts of a line add up, and
// no delta overflows.
TEST(CanvasWheel, NotchesBecomeLinesAndPartsOfALineAddUp) {
    WheelCanvas canvas;
    sendWheel(canvas, {0, -120});
    sendWheel(canvas, {120, 0});
    // A line is 120 / 3 = 40 units. The sums run 15, 30, 45: one line, 5 kept; then 20, 35, 50:
    // one line, 10 kept; then 25, 40: one line, nothing kept. Eight events thus raise three calls,
    // and the other five raise none.
    for (int i = 0; i < 8; ++i) sendWheel(canvas, {0, 15}); // eighths of a notch toward the start
    // Multiplying by 3 before dividing by 120 would overflow an int. The expected value is
    // 2147483647 / 40 cut to 53687091, with the sign turned round on both axes.
    sendWheel(canvas, {INT_MIN, INT_MAX});
    const std::vector<std::pair<int, int>> expected = {{0, 3}, {-3, 0}, {0, -1}, {0, -1}, {0, -1},
                                                       {53687091, -53687091}};
    EXPECT_EQ(canvas.lines, expected);
}
