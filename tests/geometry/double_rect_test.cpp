/*
 * Pins down a rectangle of double edges with a rotation, together with the double point it works
 * with, mostly by tables of cases run against freshly made receivers. Results are compared exactly
 * where the arithmetic allows and within a tolerance where sines and cosines enter. The rectangle
 * keeps two cached results, its whole-pixel conversion and its turned bounding box; comparing two
 * references with == asks whether they are the same object, which is how the tests tell a cached
 * result from a rebuilt one. Many tests also check that the receiver and arguments are unchanged.
 */
#include "geometry/DoublePoint.h"
#include "geometry/DoubleRect.h"
#include "tests/geometry/rect_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

using namespace ruVexGeometry;
using framework::New;
using framework::NilObjectException;
using framework::Point;
using framework::Rect;
using framework::Ref;
using geometry_test::Edges;
using geometry_test::EdgesOf;
using geometry_test::HasEdges;
using geometry_test::Make;

namespace {

// This must be the very double that 2 * kPi gives, because cases such as 4 * kPi stored as kTwoPi
// are compared exactly.
constexpr double kTwoPi = 6.283185307179586;
constexpr double kPi = std::numbers::pi;
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

::testing::AssertionResult IsRect(const Ref<Rect>& r, int left, int top, int width, int height) {
    // A Nil result is reported as a failed assertion before any field is read, so the table loop
    // can go on to its next case.
    if (r.IsNil()) return ::testing::AssertionFailure() << "Nil Rect";
    if (r->Left == left && r->Top == top && r->Width == width && r->Height == height) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got Rect(" << r->Left << ", " << r->Top << ", "
                                         << r->Width << ", " << r->Height << ")";
}

::testing::AssertionResult IsNear(const DoubleRectRef& r, const Edges& want, double tolerance) {
    // The tolerance covers the four edges; the rotation has to match exactly, which suits boxes
    // whose rotation is 0. A NaN edge fails, since comparing NaN with the tolerance is false.
    const Edges got = EdgesOf(*r);
    if (std::abs(got.left - want.left) <= tolerance && std::abs(got.top - want.top) <= tolerance &&
        std::abs(got.width - want.width) <= tolerance &&
        std::abs(got.height - want.height) <= tolerance && got.rotation == want.rotation) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got " << got << ", want " << want;
}

} // namespace

// ---- state, rotation, conversion ----

TEST(DoubleRectRotation, IsWrappedOnceOnWrite) {
    // A value above a full turn loses one turn and a negative one gains one, with no loop: 7
    // becomes 0.7168, while 13 becomes 6.7168, still above 6.2832. Exactly one turn is not above
    // the limit and stays, so a stored rotation of 2 pi is possible beside 0.
    const struct {
        double written;
        double stored;
    } cases[] = {
        {7, 0.7168146928204138},
        {13, 6.716814692820414}, // more than a turn out stays out of range
        {-7, -0.7168146928204138},
        {-1, 5.283185307179586},
        {kTwoPi, kTwoPi}, // the wrap is strict
        {-kTwoPi, 0},
        {4 * kPi, kTwoPi},
        {0, 0},
        {kPi, kPi},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        DoubleRectRef viaSetter = Make({1, 2, 3, 4});
        viaSetter->setRotation(c.written);
        EXPECT_EQ(viaSetter->Rotation(), c.stored);
        EXPECT_TRUE(HasEdges(viaSetter, {1, 2, 3, 4, c.stored})); // turning moves no edge
        // The constructor must wrap in the same way as the setter, so both are held to the same
        // stored value.
        EXPECT_EQ(Make({1, 2, 3, 4, c.written})->Rotation(), c.stored);
    }
}

TEST(DoubleRectRotation, CloneWrapsAStoredOutOfRangeRotationAgain) {
    DoubleRectRef r = Make({1, 2, 3, 4, 13});
    ASSERT_EQ(r->Rotation(), 6.716814692820414);
    // Cloning passes the stored value through the wrap once more: 6.7168 - 6.2832 = 0.4336. The
    // copy stands at the same angle but holds another number, so an exact comparison with its
    // source reports a difference.
    DoubleRectRef copy = r->Clone();
    EXPECT_FALSE(copy == r);
    EXPECT_TRUE(HasEdges(copy, {1, 2, 3, 4, 0.43362938564082754}));
    EXPECT_EQ(r->Rotation(), 6.716814692820414);
}

TEST(DoubleRectConstruction, DefaultAndFromRect) {
    // A new rectangle is all zeros, and its conversion is a valid empty Rect, not Nil.
    DoubleRectRef empty = New<DoubleRect>();
    EXPECT_TRUE(HasEdges(empty, {0, 0, 0, 0, 0}));
    EXPECT_TRUE(IsRect(empty->Operator_Convert(), 0, 0, 0, 0));

    // Negative sizes are taken as they are.
    DoubleRectRef fromRect = New<DoubleRect>(New<Rect>(-3, 4, 5, -6));
    // The far edges are plain sums, so a negative size puts them before the near ones: the bottom
    // is 4 - 6 = -2.
    EXPECT_TRUE(HasEdges(fromRect, {-3, 4, 5, -6, 0}));
    EXPECT_EQ(fromRect->right(), 2);
    EXPECT_EQ(fromRect->bottom(), -2);

    EXPECT_THROW(New<DoubleRect>(Ref<Rect>()), NilObjectException);
}

TEST(DoubleRectConversion, CoversTheEdgesOutwardToWholePixels) {
    // Left and top are rounded down, right and bottom up, and the size is the difference of the
    // rounded edges. For left -2.5 and width 1, the edges -2.5 and -1.5 become -3 and -1, width 2.
    // An empty rectangle at 2.5 therefore grows to one pixel, from 2 to 3, while one at 3 stays
    // empty.
    const struct {
        Edges rect;
        int left, top, width, height;
    } cases[] = {
        {{1, 2, 3, 4}, 1, 2, 3, 4},
        {{0.5, 0.5, 1, 1}, 0, 0, 2, 2},
        {{0.2, 0.2, 0.1, 0.1}, 0, 0, 1, 1},
        {{-0.5, 0, 1, 1}, -1, 0, 2, 1},
        {{-2.5, -3.5, 1, 1}, -3, -4, 2, 2},
        {{5.5, 0, -2, 1}, 5, 0, -1, 1}, // negative width is not clamped
        {{0, 5.5, 1, -2}, 0, 5, 1, -1},
        {{0.5, 0.5, 1, 1, 1.0}, 0, 0, 2, 2}, // the rotation is ignored
        {{3, 3, 0, 0}, 3, 3, 0, 0},
        {{2.5, 2.5, 0, 0}, 2, 2, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rect);
        EXPECT_TRUE(IsRect(Make(c.rect)->Operator_Convert(), c.left, c.top, c.width, c.height));
    }
}

TEST(DoubleRectConversion, IsCachedUntilAnEdgeIsWritten) {
    DoubleRectRef r = Make({0.5, 0.5, 1, 1});
    // Asking twice must give the same object, so callers share the cached Rect with the rectangle.
    const Ref<Rect> first = r->Operator_Convert();
    EXPECT_TRUE(r->Operator_Convert() == first);
    r->setRotation(1); // the conversion ignores the rotation, so the cache survives
    EXPECT_TRUE(r->Operator_Convert() == first);

    // Each setter that moves an edge has to drop the cached conversion. The expected values show
    // the new edges in use: setRight(4.5) keeps left at 0.5, so the pixels run from 0 to 5.
    const struct {
        const char* setter;
        std::function<void(DoubleRect&)> write;
        int left, top, width, height;
    } writes[] = {
        {"left", [](DoubleRect& d) { d.setLeft(3.5); }, 3, 0, 2, 2},
        {"top", [](DoubleRect& d) { d.setTop(3.5); }, 0, 3, 2, 2},
        {"width", [](DoubleRect& d) { d.setWidth(3); }, 0, 0, 4, 2},
        {"height", [](DoubleRect& d) { d.setHeight(3); }, 0, 0, 2, 4},
        {"right", [](DoubleRect& d) { d.setRight(4.5); }, 0, 0, 5, 2},
        {"bottom", [](DoubleRect& d) { d.setBottom(4.5); }, 0, 0, 2, 5},
        {"Center", [](DoubleRect& d) { d.setCenter(New<DoublePoint>(10, 20)); }, 9, 19, 2, 2},
    };
    for (const auto& w : writes) {
        SCOPED_TRACE(w.setter);
        DoubleRectRef d = Make({0.5, 0.5, 1, 1});
        // The conversion is taken before the write on purpose; without a filled cache, a setter
        // that forgot to clear it would pass.
        const Ref<Rect> before = d->Operator_Convert();
        w.write(*d);
        const Ref<Rect> after = d->Operator_Convert();
        EXPECT_FALSE(after == before);
        EXPECT_TRUE(IsRect(after, w.left, w.top, w.width, w.height));
        // After the rebuild the new conversion is cached in turn.
        EXPECT_TRUE(d->Operator_Convert() == after);
    }
}

// The result has the edges of the whole-pixel conversion and rotation 0. Despite the name a
// negative size is kept: width -2 from 5.5 has edges 5.5 and 3.5, which become 5 and 4, so the
// width is -1.
TEST(DoubleRectConversion, NormalizedIsThePixelSnappedRectangleWithoutRotation) {
    const struct {
        Edges rect;
        Edges normalized;
    } cases[] = {
        {{0.5, 0.5, 1, 1, 1.0}, {0, 0, 2, 2, 0}},
        {{5.5, 0, -2, 1}, {5, 0, -1, 1, 0}},
        {{-0.5, -0.25, 3, 3}, {-1, -1, 4, 4, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rect);
        DoubleRectRef r = Make(c.rect);
        DoubleRectRef n = r->Normalized();
        EXPECT_FALSE(n == r);
        EXPECT_TRUE(HasEdges(n, c.normalized));
        EXPECT_TRUE(HasEdges(r, c.rect));
    }
}

// Points round to the nearest whole number, unlike rectangles, whose edges are pushed outward. A
// half goes away from zero on either side, so 2.5 gives 3 and -2.5 gives -3; rounding halves to
// even would give 2 and -2.
TEST(DoublePointConversion, RoundsHalvesAwayFromZero) {
    const struct {
        double x, y;
        int px, py;
    } cases[] = {
        {2.5, -2.5, 3, -3}, {1.4, -1.6, 1, -2}, {0.49, -0.49, 0, 0}, {-0.5, 0.5, -1, 1},
    };
    for (const auto& c : cases) {
        DoublePointRef p = New<DoublePoint>(c.x, c.y);
        const Ref<Point> converted = p->Operator_Convert();
        EXPECT_EQ(converted->X, c.px) << c.x;
        EXPECT_EQ(converted->Y, c.py) << c.y;
        EXPECT_FALSE(p->Operator_Convert() == converted); // a new Point every time
    }
}

// ---- edges and centre ----

TEST(DoubleRectEdges, EachSetterKeepsTheDocumentedEdge) {
    // left/top move the rectangle; width/height keep left/top.
    DoubleRectRef r = Make({1, 2, 3, 4});
    // One rectangle carries all four writes, so each expectation also shows that the earlier
    // values have survived.
    r->setLeft(10);
    EXPECT_TRUE(HasEdges(r, {10, 2, 3, 4}));
    r->setTop(20);
    EXPECT_TRUE(HasEdges(r, {10, 20, 3, 4}));
    // Sizes are stored without a sign check, so a negative width is a valid state that the other
    // methods must cope with.
    r->setWidth(-5);
    EXPECT_TRUE(HasEdges(r, {10, 20, -5, 4}));
    r->setHeight(0);
    EXPECT_TRUE(HasEdges(r, {10, 20, -5, 0}));
}

TEST(DoubleRectEdges, RightAndBottomReadBackExactlyWhatWasWritten) {
    // -3 + (0.1 - -3) is not 0.1 in binary, so a recomputed edge would show.
    const double left = -3, right = 0.1, top = -3, bottom = 0.2;
    // These two guards keep the test meaningful: if the sums happened to be exact for the chosen
    // numbers, reading back the right value would prove nothing about how the edge is kept.
    ASSERT_NE(left + (right - left), right);
    ASSERT_NE(top + (bottom - top), bottom);

    DoubleRectRef r = Make({left, top, 1, 1, 0.5});
    r->setRight(right);
    r->setBottom(bottom);
    EXPECT_EQ(r->right(), right);
    EXPECT_EQ(r->bottom(), bottom);
    EXPECT_EQ(r->left(), left);
    EXPECT_EQ(r->top(), top);
    // Writing the far edge keeps the near one and derives the size from the two, so the size is
    // the rounded difference while the edge itself is exact.
    EXPECT_EQ(r->width(), right - left);
    EXPECT_EQ(r->height(), bottom - top);
    EXPECT_EQ(r->Rotation(), 0.5);

    // A right edge left of the left edge gives a negative width.
    r->setRight(-4);
    EXPECT_EQ(r->width(), -1);
    EXPECT_EQ(r->right(), -4);
}

// The centre is the near edge plus half the size, here 1 + 2 = 3 and 2 + 3 = 5, and it takes no
// account of the rotation because turning is about that same point.
TEST(DoubleRectEdges, CenterIsAFreshPointAndWritingItKeepsTheSize) {
    DoubleRectRef r = Make({1, 2, 4, 6, 0.5});
    DoublePointRef a = r->Center();
    DoublePointRef b = r->Center();
    EXPECT_FALSE(a == b);
    EXPECT_EQ(a->x, 3);
    EXPECT_EQ(a->y, 5);
    EXPECT_EQ(b->x, 3);
    EXPECT_EQ(b->y, 5);
    EXPECT_EQ(r->HorizontalCenter(), 3);
    EXPECT_EQ(r->VerticalCenter(), 5);

    a->x = 100; // the point is not a view of the rectangle
    EXPECT_TRUE(HasEdges(r, {1, 2, 4, 6, 0.5}));

    // The new left and top are the centre less half the size: -10 - 2 = -12 and 0.5 - 3 = -2.5.
    r->setCenter(New<DoublePoint>(-10, 0.5));
    EXPECT_TRUE(HasEdges(r, {-12, -2.5, 4, 6, 0.5}));

    // A Nil centre must raise before any edge is written; the next check finds the rectangle as it
    // was.
    EXPECT_THROW(r->setCenter(DoublePointRef()), NilObjectException);
    EXPECT_TRUE(HasEdges(r, {-12, -2.5, 4, 6, 0.5}));
}

// ---- comparison ----

TEST(DoubleRectCompare, IsExactEqualityOfAllFiveValues) {
    // The result is a test for equality and not an order: any difference gives 1 in both
    // directions, so it cannot serve for sorting. There is no tolerance either, since
    // 1.0000000000000002 is the next double after 1 and already differs.
    const Edges base{1, 2, 3, 4, 0.5};
    const struct {
        const char* what;
        Edges other;
        int result;
    } cases[] = {
        {"same values", base, 0},
        {"left", {1.0000000000000002, 2, 3, 4, 0.5}, 1},
        {"top", {1, 2.5, 3, 4, 0.5}, 1},
        {"width", {1, 2, 3.5, 4, 0.5}, 1},
        {"height", {1, 2, 3, 4.5, 0.5}, 1},
        {"rotation only", {1, 2, 3, 4, 0.25}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Make(base)->Operator_Compare(Make(c.other)), c.result);
        EXPECT_EQ(Make(c.other)->Operator_Compare(Make(base)), c.result);
    }

    // Negative and positive zero compare equal, as they do for plain doubles. A Nil argument is
    // answered with -1 and raises nothing.
    EXPECT_EQ(Make({0, -0.0, 0, 0})->Operator_Compare(Make({-0.0, 0, -0.0, 0})), 0);
    EXPECT_EQ(Make(base)->Operator_Compare(DoubleRectRef()), -1);

    for (const Edges nan : {Edges{kNaN, 0, 1, 1}, Edges{0, kNaN, 1, 1}, Edges{0, 0, kNaN, 1},
                            Edges{0, 0, 1, kNaN}, Edges{0, 0, 1, 1, kNaN}}) {
        DoubleRectRef r = Make(nan);
        // NaN is unequal to itself, so a rectangle holding one differs even from itself. Code that
        // looks for a rectangle by comparison will not find such a one.
        EXPECT_EQ(r->Operator_Compare(r), 1) << nan;
    }
}

// ---- scaling ----

TEST(DoubleRectScale, InPlaceCopyingAndMultiplication) {
    // The source is turned so that the two ways of copying can be told apart: Scaled keeps the
    // rotation, while multiplication returns a copy with rotation 0. Scaling works from the
    // origin, so the position is multiplied as well: (1, 2, 3, 4) by 2 and 3 gives (2, 6, 6, 12).
    const Edges source{1, 2, 3, 4, 1.0};
    const struct {
        const char* what;
        std::function<DoubleRectRef(const DoubleRectRef&)> apply; // Nil: scaled in place
        Edges result;
    } cases[] = {
        {"Scale(2) in place", [](const DoubleRectRef& r) { r->Scale(2); return DoubleRectRef(); },
         {2, 4, 6, 8, 1.0}},
        {"Scale(2, 3) in place",
         [](const DoubleRectRef& r) { r->Scale(2, 3); return DoubleRectRef(); }, {2, 6, 6, 12, 1.0}},
        {"Scale(-1) in place", [](const DoubleRectRef& r) { r->Scale(-1); return DoubleRectRef(); },
         {-1, -2, -3, -4, 1.0}},
        {"Scaled(2)", [](const DoubleRectRef& r) { return r->Scaled(2); }, {2, 4, 6, 8, 1.0}},
        {"Scaled(2, 3)", [](const DoubleRectRef& r) { return r->Scaled(2, 3); }, {2, 6, 6, 12, 1.0}},
        {"operator_multiply(2)", [](const DoubleRectRef& r) { return r->operator_multiply(2); },
         {2, 4, 6, 8, 0}},
        {"r * 0.5", [](const DoubleRectRef& r) { return r * 0.5; }, {0.5, 1, 1.5, 2, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DoubleRectRef r = Make(source);
        // Filling the cache first lets the in-place cases show that Scale discards it as the
        // setters do.
        const Ref<Rect> cached = r->Operator_Convert();
        DoubleRectRef copy = c.apply(r);
        // A Nil return marks a case that changed its receiver. Otherwise the copy must be a
        // separate object and the source must keep its values.
        if (copy.IsNil()) {
            EXPECT_TRUE(HasEdges(r, c.result));
            EXPECT_FALSE(r->Operator_Convert() == cached);
        } else {
            EXPECT_FALSE(copy == r);
            EXPECT_TRUE(HasEdges(copy, c.result));
            EXPECT_TRUE(HasEdges(r, source));
        }
    }
}

// ---- tests between rectangles ----

TEST(DoubleRectTests, OverlapsIntersectsAndContainsBetweenRectangles) {
    // Overlaps is true unless a gap separates the two, so touching edges count, and a NaN edge
    // counts too because no gap can be proved with it. Contains wants the inner one strictly
    // inside on all four sides. Intersects wants a shared stretch on both axes without either
    // strictly containing the other, so an inner rectangle that touches a side intersects and one
    // clear of the sides does not.
    const Edges a{0, 0, 10, 10};
    const struct {
        const char* what;
        Edges b;
        bool overlaps, intersects, aContainsB, bContainsA;
    } cases[] = {
        {"touching along x = 10", {10, 0, 10, 10}, true, false, false, false},
        {"touching along y = 0", {0, -5, 10, 5}, true, false, false, false},
        {"touching at a corner", {10, 10, 5, 5}, true, false, false, false},
        {"apart", {20, 0, 5, 5}, false, false, false, false},
        {"apart by a hair", {10.000000000000002, 0, 5, 5}, false, false, false, false},
        {"strictly inside", {2, 2, 3, 3}, true, false, true, false},
        {"inside sharing the left edge", {0, 2, 3, 3}, true, true, false, false},
        {"inside sharing the bottom edge", {2, 7, 3, 3}, true, true, false, false},
        {"equal", a, true, true, false, false},
        {"equal edges, other rotation", {0, 0, 10, 10, 1.0}, true, true, false, false},
        {"partly overlapping", {5, 5, 10, 10}, true, true, false, false},
        {"crossing", {3, -5, 4, 20}, true, true, false, false},
        {"enclosing", {-1, -1, 12, 12}, true, false, false, true},
        {"degenerate inside", {5, 5, 0, 0}, true, false, true, false},
        {"degenerate on the left edge", {0, 5, 0, 0}, true, false, false, false},
        // Open intervals: a zero-width rectangle crossing A still intersects it.
        {"zero width across", {5, -5, 0, 20}, true, true, false, false},
        {"NaN edge", {kNaN, 0, 5, 5}, true, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DoubleRectRef A = Make(a), B = Make(c.b);
        EXPECT_EQ(A->Overlaps(B), c.overlaps);
        // Overlaps and Intersects have to give the same answer from either side; Contains depends
        // on which one is asked, hence its two columns.
        EXPECT_EQ(B->Overlaps(A), c.overlaps);
        EXPECT_EQ(A->Intersects(B), c.intersects);
        EXPECT_EQ(B->Intersects(A), c.intersects);
        EXPECT_EQ(A->Contains(B), c.aContainsB);
        EXPECT_EQ(B->Contains(A), c.bContainsA);
    }
    DoubleRectRef A = Make(a);
    // A rectangle does not contain itself, since no edge is strictly inside its own, but it does
    // intersect itself.
    EXPECT_FALSE(A->Contains(A));
    EXPECT_TRUE(A->Intersects(A));
}

// The Rect versions follow other rules than the double ones. Two equal DoubleRects intersect, but
// a Rect equal to the receiver does not, while edges that merely touch do. Converting an argument
// before the call can therefore change the answer.
TEST(DoubleRectTests, AgainstAFrameworkRect) {
    const struct {
        const char* what;
        Edges a;
        int left, top, width, height;
        bool overlaps, intersects, contains;
    } cases[] = {
        // A Rect covering the pixel-snapped receiver does not intersect it.
        {"covers the snapped receiver exactly", {0.5, 0.5, 1, 1}, 0, 0, 2, 2, true, false, false},
        {"covers it with room", {2, 2, 3, 3}, 0, 0, 10, 10, true, false, false},
        {"equal to the conversion", {0, 0, 10, 10}, 0, 0, 10, 10, true, false, false},
        // Unlike between two DoubleRects, touching edges count.
        {"touching along x = 10", {0, 0, 10, 10}, 10, 0, 5, 5, true, true, false},
        {"touching at a corner", {0, 0, 10, 10}, 10, 10, 5, 5, true, true, false},
        {"apart", {0, 0, 10, 10}, 11, 0, 5, 5, false, false, false},
        {"strictly inside", {0, 0, 10, 10}, 2, 2, 3, 3, true, false, true},
        {"inside a fractional receiver", {0.5, 0.5, 9, 9}, 1, 1, 8, 8, true, false, true},
        {"inside sharing the left edge", {0, 0, 10, 10}, 0, 2, 3, 3, true, true, false},
        {"partly overlapping", {0, 0, 10, 10}, 5, -5, 10, 10, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DoubleRectRef A = Make(c.a);
        const Ref<Rect> r = New<Rect>(c.left, c.top, c.width, c.height);
        EXPECT_EQ(A->Overlaps(r), c.overlaps);
        EXPECT_EQ(A->Intersects(r), c.intersects);
        EXPECT_EQ(A->Contains(r), c.contains);
        EXPECT_TRUE(IsRect(r, c.left, c.top, c.width, c.height)); // the argument is left alone
    }
    // With a NaN edge the two tests fail in opposite directions: no gap can be shown, so Overlaps
    // says true, and no edge can be shown to be inside, so Contains says false.
    DoubleRectRef withNaN = Make({kNaN, 0, 10, 10});
    EXPECT_TRUE(withNaN->Overlaps(New<Rect>(0, 0, 5, 5)));
    EXPECT_FALSE(withNaN->Contains(New<Rect>(1, 1, 2, 2)));
}

// A point on an edge is outside, on all four sides alike. Rectangles that share an edge therefore
// never both claim a point on it.
TEST(DoubleRectTests, ContainsAPointOnlyStrictlyInside) {
    const DoubleRectRef A = Make({0, 0, 10, 10});
    const struct {
        double x, y;
        bool inside;
    } cases[] = {
        {5, 5, true}, {0, 5, false}, {10, 5, false}, {5, 0, false}, {5, 10, false},
        {-1, 5, false}, {5, 11, false}, {1, 9, true},
    };
    for (const auto& c : cases) {
        // The table holds whole numbers, so the casts lose nothing and both point types can share
        // one expected answer.
        EXPECT_EQ(A->Contains(New<Point>(static_cast<int>(c.x), static_cast<int>(c.y))), c.inside)
            << c.x << ", " << c.y;
        EXPECT_EQ(A->Contains(New<DoublePoint>(c.x, c.y)), c.inside) << c.x << ", " << c.y;
    }
    EXPECT_TRUE(A->Contains(New<DoublePoint>(0.001, 9.999)));
    EXPECT_FALSE(A->Contains(New<DoublePoint>(kNaN, 5)));
    EXPECT_FALSE(Make({kNaN, 0, 10, 10})->Contains(New<DoublePoint>(5, 5)));
}

// ---- combinations ----

TEST(DoubleRectCombine, UnionAndIntersection) {
    // The union takes the smaller near edges and the larger far ones; the intersection does the
    // reverse and does not clamp. For the case apart, the near edge is 20 and the far edge 10, so
    // the width is -10. A caller who needs to know whether there is common ground has to look at
    // the signs of the sizes.
    const Edges a{0, 0, 10, 10, 0.5};
    const struct {
        const char* what;
        Edges b;
        Edges unionOf, intersection; // the union drops the rotation, the intersection keeps A's
    } cases[] = {
        {"touching", {10, 0, 10, 10}, {0, 0, 20, 10}, {10, 0, 0, 10, 0.5}},
        {"apart", {20, 0, 5, 5}, {0, 0, 25, 10}, {20, 0, -10, 5, 0.5}},
        {"inside", {2, 2, 3, 3, 1.0}, {0, 0, 10, 10}, {2, 2, 3, 3, 0.5}},
        {"partly", {5, -5, 10, 10}, {0, -5, 15, 15}, {5, 0, 5, 5, 0.5}},
        {"fractional", {-0.25, 2.5, 0.5, 0.75}, {-0.25, 0, 10.25, 10}, {0, 2.5, 0.25, 0.75, 0.5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DoubleRectRef A = Make(a), B = Make(c.b);
        EXPECT_TRUE(HasEdges(A->Union(B), c.unionOf));
        EXPECT_TRUE(HasEdges(A->Intersection(B), c.intersection));
        // Neither operation may alter its operands.
        EXPECT_TRUE(HasEdges(A, a));
        EXPECT_TRUE(HasEdges(B, c.b));
    }

    // Against a Rect, with the Rect's edges.
    DoubleRectRef frac = Make({0.5, 0.5, 9, 9, 0.5});
    // The Rect argument is used with its own edges and the receiver is not snapped to pixels: the
    // far edge 9.5 survives, so the common width is 9.5 - 5 = 4.5.
    EXPECT_TRUE(HasEdges(frac->Union(New<Rect>(5, 5, 10, 10)), {0.5, 0.5, 14.5, 14.5}));
    EXPECT_TRUE(HasEdges(frac->Intersection(New<Rect>(5, 5, 10, 10)), {5, 5, 4.5, 4.5, 0.5}));
    EXPECT_TRUE(HasEdges(frac->Intersection(New<Rect>(20, 0, 5, 5)), {20, 0.5, -10.5, 4.5, 0.5}));

    // The intersection's rotation goes through the setter again.
    DoubleRectRef turned = Make({0, 0, 10, 10, 13});
    // Stored as 6.7168, the rotation loses another turn on its way into the result and becomes
    // 0.4336. The angle is the same, but the number no longer equals the receiver's.
    EXPECT_EQ(turned->Intersection(Make({2, 2, 3, 3}))->Rotation(), 0.43362938564082754);
    EXPECT_EQ(turned->Intersection(New<Rect>(2, 2, 3, 3))->Rotation(), 0.43362938564082754);
}

TEST(DoubleRectCombine, SplitCutsOffTheFarPartOnlyStrictlyInside) {
    // A split trims the receiver to the near part and returns the far part as a new rectangle.
    // Cutting (1, 2, 3, 4) at x = 1.25 leaves a width of 0.25 and returns 4 - 1.25 = 2.75. The
    // receiver keeps its rotation and the piece cut off has none. Where no cut is expected, the
    // cut-off column is left empty and goes unread.
    const struct {
        const char* what;
        bool horizontal;
        Edges a;
        double at;
        bool cuts;
        Edges cutOff, rest;
    } cases[] = {
        {"x inside", true, {0, 0, 10, 4, 0.5}, 5, true, {5, 0, 5, 4, 0}, {0, 0, 5, 4, 0.5}},
        {"x fractional", true, {1, 2, 3, 4}, 1.25, true, {1.25, 2, 2.75, 4}, {1, 2, 0.25, 4}},
        {"x on the left edge", true, {0, 0, 10, 4}, 0, false, {}, {0, 0, 10, 4}},
        {"x on the right edge", true, {0, 0, 10, 4}, 10, false, {}, {0, 0, 10, 4}},
        {"x outside", true, {0, 0, 10, 4}, -1, false, {}, {0, 0, 10, 4}},
        {"x NaN", true, {0, 0, 10, 4}, kNaN, false, {}, {0, 0, 10, 4}},
        {"x in a negative width", true, {10, 0, -10, 4}, 5, false, {}, {10, 0, -10, 4}},
        {"y inside", false, {0, 0, 4, 10, 0.5}, 3, true, {0, 3, 4, 7, 0}, {0, 0, 4, 3, 0.5}},
        {"y on the top edge", false, {0, 0, 4, 10}, 0, false, {}, {0, 0, 4, 10}},
        {"y on the bottom edge", false, {0, 0, 4, 10}, 10, false, {}, {0, 0, 4, 10}},
        {"y outside", false, {0, 0, 4, 10}, 11, false, {}, {0, 0, 4, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DoubleRectRef A = Make(c.a);
        const Ref<Rect> before = A->Operator_Convert();
        // The horizontal split takes an x and divides the width; the vertical one takes a y and
        // divides the height.
        DoubleRectRef cut = c.horizontal ? A->SplitHorizontal(c.at) : A->SplitVertical(c.at);
        EXPECT_TRUE(HasEdges(A, c.rest));
        if (c.cuts) {
            EXPECT_TRUE(HasEdges(cut, c.cutOff));
            // The new far edge must be the given position itself, not a sum that could be off by a
            // rounding step.
            EXPECT_EQ(c.horizontal ? A->right() : A->bottom(), c.at);
            // The trimmed receiver must not hand out its old conversion.
            EXPECT_FALSE(A->Operator_Convert() == before);
        } else {
            // On or beyond an edge, at NaN, or in a negative width no cut is made, and Nil tells
            // the caller so. The cached conversion is still the same object, which shows that no
            // edge was written.
            EXPECT_TRUE(cut.IsNil());
            EXPECT_TRUE(A->Operator_Convert() == before);
        }
    }
}

// ---- rotated bounding box ----

TEST(DoubleRectRotatedRect, IsTheReceiverItselfAtRotationZero) {
    // Without rotation there is no copy: the caller gets the receiver, so writing to the result
    // would change the original. Callers that mean to alter the box need a clone first.
    DoubleRectRef r = Make({0, 0, 4, 2});
    EXPECT_TRUE(r->RotatedRect() == r);
    r->setRotation(-kTwoPi); // wraps to 0
    EXPECT_TRUE(r->RotatedRect() == r);
}

TEST(DoubleRectRotatedRect, BoundingBoxOfTheTurnedRectangle) {
    // A square of side 2 turned by 45 degrees has a box of width 2 * sqrt(2) about the centre (1,
    // 1), so its near edges lie at 1 - sqrt(2).
    const double s = std::sqrt(2.0);
    // The box keeps the centre. A quarter turn of 4 by 2 about (2, 1) swaps the sides to 2 by 4,
    // which puts the corner at (1, -1).
    const struct {
        const char* what;
        Edges rect;
        Edges box;
    } cases[] = {
        {"quarter turn", {0, 0, 4, 2, kPi / 2}, {1, -1, 2, 4}},
        {"three quarter turns", {0, 0, 4, 2, 3 * kPi / 2}, {1, -1, 2, 4}},
        {"half turn", {0, 0, 4, 2, kPi}, {0, 0, 4, 2}},
        {"full turn (stored as 2 pi)", {0, 0, 4, 2, kTwoPi}, {0, 0, 4, 2}},
        {"square at 45 degrees", {0, 0, 2, 2, kPi / 4}, {1 - s, 1 - s, 2 * s, 2 * s}},
        {"square at 135 degrees", {0, 0, 2, 2, 3 * kPi / 4}, {1 - s, 1 - s, 2 * s, 2 * s}},
        {"square at -45 degrees", {0, 0, 2, 2, -kPi / 4}, {1 - s, 1 - s, 2 * s, 2 * s}},
        {"off the origin", {10, 20, 6, 2, kPi / 2}, {12, 18, 2, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DoubleRectRef r = Make(c.rect);
        DoubleRectRef box = r->RotatedRect();
        // Even a full turn, whose box matches the receiver, yields a new object, because the
        // shortcut applies to a stored rotation of 0 and 2 pi is stored as it is.
        EXPECT_FALSE(box == r);
        // The double nearest to pi does not have a sine of exactly 0, so the edges can be off by
        // rounding error.
        EXPECT_TRUE(IsNear(box, c.box, 1e-12));
        // The rotation is read back from the receiver and not from the table, because the
        // constructor wraps -pi / 4 into a positive angle.
        EXPECT_TRUE(HasEdges(r, {c.rect.left, c.rect.top, c.rect.width, c.rect.height, r->Rotation()}));
    }
}

TEST(DoubleRectRotatedRect, IsCachedUntilRotationOrAnEdgeIsWritten) {
    DoubleRectRef r = Make({0, 0, 4, 2, kPi / 2});
    const DoubleRectRef first = r->RotatedRect();
    EXPECT_TRUE(r->RotatedRect() == first);
    (void)r->Operator_Convert(); // converting does not touch the box
    EXPECT_TRUE(r->RotatedRect() == first);

    // The box depends on the rotation as well as on the edges, so it has one more trigger than the
    // pixel conversion. Writing the same rotation again also drops it: the setter does not compare
    // old and new. For Scale, (0, 0, 8, 4) has its centre at (4, 2), and a quarter turn gives (2,
    // -2, 4, 8).
    const struct {
        const char* setter;
        std::function<void(DoubleRect&)> write;
        Edges box;
    } writes[] = {
        {"Rotation", [](DoubleRect& d) { d.setRotation(kPi); }, {0, 0, 4, 2}},
        {"same Rotation again", [](DoubleRect& d) { d.setRotation(kPi / 2); }, {1, -1, 2, 4}},
        {"left", [](DoubleRect& d) { d.setLeft(10); }, {11, -1, 2, 4}},
        {"top", [](DoubleRect& d) { d.setTop(10); }, {1, 9, 2, 4}},
        {"width", [](DoubleRect& d) { d.setWidth(2); }, {0, 0, 2, 2}},
        {"height", [](DoubleRect& d) { d.setHeight(4); }, {0, 0, 4, 4}},
        {"right", [](DoubleRect& d) { d.setRight(2); }, {0, 0, 2, 2}},
        {"bottom", [](DoubleRect& d) { d.setBottom(4); }, {0, 0, 4, 4}},
        {"Center", [](DoubleRect& d) { d.setCenter(New<DoublePoint>(0, 0)); }, {-1, -2, 2, 4}},
        {"Scale", [](DoubleRect& d) { d.Scale(2); }, {2, -2, 4, 8}},
    };
    for (const auto& w : writes) {
        SCOPED_TRACE(w.setter);
        DoubleRectRef d = Make({0, 0, 4, 2, kPi / 2});
        // Taking the box first fills the cache, so a writer that left it in place would hand back
        // this same object.
        const DoubleRectRef before = d->RotatedRect();
        w.write(*d);
        const DoubleRectRef after = d->RotatedRect();
        EXPECT_FALSE(after == before);
        EXPECT_TRUE(IsNear(after, w.box, 1e-12));
    }
}

// The stored rotation may be more than one turn out of range (13 is stored as
// 6.7168..., -7 as -0.7168...); the box must still be that of the angle itself.
TEST(DoubleRectRotatedRect, IsRightForAnglesBeyondOneTurn) {
    // The stored column is the angle after a single wrap, so 100 stays at 93.7168, nearly fifteen
    // turns. The box must not assume that the angle lies within one turn when it picks a case or a
    // sign.
    const struct {
        double angle, stored;
    } angles[] = {
        {13, 6.716814692820414},
        {-7, -0.7168146928204138},
        {7, 0.7168146928204138},
        {100, 93.7168146928204},
        {-100, -93.7168146928204},
        {kTwoPi + kPi / 2, (kTwoPi + kPi / 2) - kTwoPi},
        {-13, -13 + kTwoPi},
        {1e6, 1e6 - kTwoPi},
    };
    // A wide, a tall, a square and a very thin rectangle, so that swapped sides or a wrong sign
    // cannot cancel out in all of them.
    const Edges rects[] = {{0, 0, 4, 2}, {-3, 5, 1, 6}, {10, -2, 7, 7}, {0.5, 0.25, 100, 0.5}};
    for (const auto& a : angles) {
        for (const Edges& e : rects) {
            SCOPED_TRACE(::testing::Message() << "angle " << a.angle << ", rectangle " << e);
            DoubleRectRef r = Make(e);
            r->setRotation(a.angle);
            EXPECT_EQ(r->Rotation(), a.stored); // the box is mended, the stored value is not
            const DoubleRectRef box = r->RotatedRect();

            // fmod keeps the sign of its first argument, so a negative remainder needs one more
            // turn: -7 leaves -0.7168 and becomes 5.5664. The reference is then built from an
            // angle that the wrap leaves alone.
            double reduced = std::fmod(a.angle, kTwoPi);
            if (reduced < 0) reduced += kTwoPi;
            const DoubleRectRef reference = Make({e.left, e.top, e.width, e.height, reduced})->RotatedRect();
            // The limit grows with the rectangle, since an error in the angle moves the edges in
            // proportion to its sides. At 1e6 about 159,000 turns are taken off, each with the
            // rounding error of the 2 pi constant, some 2.4e-16, which comes to about 4e-11
            // radians.
            const double tolerance = 1e-9 * (e.width + e.height);
            EXPECT_TRUE(IsNear(box, EdgesOf(*reference), tolerance));

            // This is a second check that does not rely on RotatedRect: the box of a turned
            // rectangle is w * |cos| + h * |sin| wide and w * |sin| + h * |cos| high.
            const double c = std::abs(std::cos(a.angle)), s = std::abs(std::sin(a.angle));
            EXPECT_NEAR(box->width(), e.width * c + e.height * s, tolerance);
            EXPECT_NEAR(box->height(), e.width * s + e.height * c, tolerance);
            EXPECT_NEAR(box->HorizontalCenter(), r->HorizontalCenter(), tolerance);
            EXPECT_NEAR(box->VerticalCenter(), r->VerticalCenter(), tolerance);
            EXPECT_TRUE(box->Contains(r->Center()));
            // Since |cos| + |sin| is never below 1, neither side of the box can be shorter than
            // the shorter side of the rectangle. A wrong sign in a sine or cosine would shrink it
            // below that.
            const double minSide = std::min(e.width, e.height);
            EXPECT_GE(box->width(), minSide - tolerance);
            EXPECT_GE(box->height(), minSide - tolerance);
            EXPECT_EQ(box->Rotation(), 0);
        }
    }
}

TEST(DoubleRectRotatedRect, UnionWithRotationJoinsBothBoxes) {
    DoubleRectRef a = Make({0, 0, 4, 2, kPi / 2}); // box (1, -1, 2, 4)
    DoubleRectRef b = Make({10, 10, 1, 1});        // unturned: itself
    const DoubleRectRef aBox = a->RotatedRect();
    DoubleRectRef joined = a->UnionWithRotation(b);
    // The first box spans 1 to 3 across and -1 to 3 down, the second rectangle 10 to 11 both ways.
    // Together they span 1 to 11 and -1 to 11, so 10 by 12.
    EXPECT_TRUE(IsNear(joined, {1, -1, 10, 12}, 1e-12));
    // Joining reads the cached box and must neither replace nor clear it.
    EXPECT_TRUE(a->RotatedRect() == aBox);
    EXPECT_TRUE(IsNear(b->UnionWithRotation(a), {1, -1, 10, 12}, 1e-12));
    EXPECT_TRUE(HasEdges(b, {10, 10, 1, 1}));

    DoubleRectRef c = Make({0, 0, 2, 2, kPi / 4});
    const double s = std::sqrt(2.0);
    // The small square's box spans about -0.18 to 1.18, inside the larger one's -0.41 to 2.41, so
    // the union is the larger box alone.
    EXPECT_TRUE(IsNear(c->UnionWithRotation(Make({0, 0, 1, 1, 0.5})), {1 - s, 1 - s, 2 * s, 2 * s}, 1e-12));
}

// ---- failures ----

TEST(DoubleRectFailures, NilArgumentsRaiseNilObjectException) {
    DoubleRectRef a = Make({0, 0, 10, 10});
    // The Nil arguments are typed variables, because the type is what picks the overload under
    // test.
    const DoubleRectRef nilRect;
    const Ref<Rect> nilFrameworkRect;
    const Ref<Point> nilPoint;
    const DoublePointRef nilDoublePoint;
    const struct {
        const char* what;
        std::function<void()> call;
    } calls[] = {
        {"Overlaps(DoubleRect)", [&] { (void)a->Overlaps(nilRect); }},
        {"Overlaps(Rect)", [&] { (void)a->Overlaps(nilFrameworkRect); }},
        {"Intersects(DoubleRect)", [&] { (void)a->Intersects(nilRect); }},
        {"Intersects(Rect)", [&] { (void)a->Intersects(nilFrameworkRect); }},
        {"Contains(DoubleRect)", [&] { (void)a->Contains(nilRect); }},
        {"Contains(Rect)", [&] { (void)a->Contains(nilFrameworkRect); }},
        {"Contains(Point)", [&] { (void)a->Contains(nilPoint); }},
        {"Contains(DoublePoint)", [&] { (void)a->Contains(nilDoublePoint); }},
        {"Union(DoubleRect)", [&] { (void)a->Union(nilRect); }},
        {"Union(Rect)", [&] { (void)a->Union(nilFrameworkRect); }},
        {"Intersection(DoubleRect)", [&] { (void)a->Intersection(nilRect); }},
        {"Intersection(Rect)", [&] { (void)a->Intersection(nilFrameworkRect); }},
        {"UnionWithRotation", [&] { (void)a->UnionWithRotation(nilRect); }},
        {"setCenter", [&] { a->setCenter(nilDoublePoint); }},
        {"constructor from Rect", [&] { (void)New<DoubleRect>(nilFrameworkRect); }},
    };
    for (const auto& c : calls) EXPECT_THROW(c.call(), NilObjectException) << c.what;
    // None of the failed calls may have written to the rectangle before raising, setCenter
    // included.
    EXPECT_TRUE(HasEdges(a, {0, 0, 10, 10}));
}

// Nothing checks its numbers; every operation must still be defined behaviour
// (the suite also runs under the sanitizers).
TEST(DoubleRectFailures, NonFiniteAndNegativeValuesAreHarmless) {
    // At this size left + width overflows to infinity, so finite input can still produce an edge
    // that is not finite.
    const double big = std::numeric_limits<double>::max();
    // Each entry strains another step. An infinite width from a left of minus infinity gives a NaN
    // right edge, and a rotation of 1e300 is so large that taking off one turn does not change it.
    // Converting a double outside the range of int is undefined in C++, so the pixel conversion
    // has to deal with these values before it casts.
    const std::vector<Edges> odd = {
        {kNaN, 0, 1, 1},     {0, kNaN, 1, 1},        {0, 0, kNaN, 1},   {0, 0, 1, kNaN},
        {0, 0, 1, 1, kNaN},  {0, 0, kInf, 1},        {-kInf, 0, kInf, 1}, {0, -kInf, 1, -kInf},
        {0, 0, 1, 1, kInf},  {0, 0, 1, 1, -kInf},    {5, 5, -3, -4},    {big, big, big, big},
        {-big, 0, big, 1},   {1e10, -1e10, 1e10, 1e10}, {0, 0, 0, 0},   {0.5, 0.5, 1, 1, 1e300},
    };
    // Two ordinary rectangles join the list, one of them turned, so that odd values also meet
    // normal ones.
    std::vector<Edges> all = odd;
    all.push_back({0, 0, 10, 10});
    all.push_back({2, 2, 3, 3, 1});
    for (const Edges& e : odd) {
        for (const Edges& f : all) {
            // The second pass swaps the roles, which lets the ordinary rectangles be the receiver
            // with an odd argument.
            for (int turn = 0; turn < 2; ++turn) {
                SCOPED_TRACE(::testing::Message() << e << " with " << f);
                DoubleRectRef a = Make(turn ? f : e), b = Make(turn ? e : f);
                // The results are thrown away: a case passes if nothing raises or traps. This
                // conversion is already part of the check, as it turns the odd values into whole
                // pixels.
                const Ref<Rect> r = b->Operator_Convert();
                (void)a->Overlaps(b);
                (void)a->Overlaps(r);
                (void)a->Intersects(b);
                (void)a->Intersects(r);
                (void)a->Contains(b);
                (void)a->Contains(r);
                (void)a->Contains(b->Center());
                (void)a->Contains(b->Center()->Operator_Convert());
                (void)a->Union(b);
                (void)a->Union(r);
                (void)a->Intersection(b);
                (void)a->Intersection(r);
                (void)a->Operator_Compare(b);
                (void)a->Normalized();
                (void)a->Scaled(2, kNaN);
                (void)(a * kInf);
                (void)a->UnionWithRotation(b);
                (void)a->RotatedRect();
                (void)New<DoubleRect>(a->Operator_Convert());
                // The calls that write run on a clone, one after another, so each starts from
                // whatever the last one left, such as a rectangle already trimmed by a split.
                DoubleRectRef c = a->Clone();
                (void)c->SplitHorizontal(b->left());
                (void)c->SplitVertical(b->bottom());
                c->setCenter(b->Center());
                // Scaling by -1 flips the sign of the position and the sizes, so the last box is
                // asked of yet another set of odd edges.
                c->Scale(-1);
                (void)c->RotatedRect();
            }
        }
    }
}
