/*
 * Tests how split and the operators -, %, + and / cut two rectangles along each other's edges.
 * Tables with hand-written pieces pin the order, the early results and the treatment of rotation
 * and Nil. A second group draws random pairs from PairMaker and passes them to CheckPieces, which
 * compares the pieces with areas and positions that Expect derives from the operands' edges
 * without doing any cutting. A last test feeds in NaN, infinite, huge and negative values and
 * checks just the number of pieces and that they are new objects. Apply lets all of these run
 * through one Op value.
 */
#include "geometry/DoubleRect.h"
#include "tests/geometry/rect_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace ruVexGeometry;
using framework::New;
using framework::NilObjectException;
using geometry_test::Describe;
using geometry_test::Edges;
using geometry_test::EdgesOf;
using geometry_test::HasEdges;
using geometry_test::HasPieces;
using geometry_test::Make;

namespace {

enum class Op { Split, Subtract, Modulo, Add, Divide };

const char* Name(Op op) {
    switch (op) {
    case Op::Split: return "split";
    case Op::Subtract: return "-";
    case Op::Modulo: return "%";
    case Op::Add: return "+";
    case Op::Divide: return "/";
    }
    // There is no default label above, so a compiler can warn when a new enumerator lacks a case.
    // This line serves values outside the enumeration.
    return "?";
}

DoubleRectArray Apply(Op op, const DoubleRectRef& a, const DoubleRectRef& b) {
    switch (op) {
    case Op::Split: return a->split(b);
    case Op::Subtract: return a - b;
    case Op::Modulo: return a % b;
    case Op::Add: return a + b;
    case Op::Divide: return a / b;
    }
    return {};
}

::testing::AssertionResult NoPieceIsAnOperand(const DoubleRectArray& pieces, const DoubleRectRef& a,
                                              const DoubleRectRef& b) {
    // The comparison with a and b has to be one of identity, not of edges: splitting a rectangle
    // by itself gives a piece with the same edges, and that must pass. An empty array passes too.
    for (const DoubleRectRef& p : pieces) {
        if (p.IsNil()) return ::testing::AssertionFailure() << "Nil piece";
        if (p == a || p == b) return ::testing::AssertionFailure() << "a piece is an operand";
    }
    return ::testing::AssertionSuccess();
}

} // namespace

// The two rectangles supply four x edges and four y edges, which bound at most three columns and
// three rows. In the first case both axes have the edges 0, 5, 10 and 15, hence nine cells. Equal
// edges leave a column or row of no size, which yields no cells: with the point at (3, 3) the
// edges are 0, 3, 3 and 10, so two columns and two rows remain.
TEST(DoubleRectSplit, CutsTheCommonBoundingBoxIntoNonEmptyCellsRowByRow) {
    const struct {
        const char* what;
        Edges a, b;
        std::vector<Edges> cells;
    } cases[] = {
        {"overlapping corners",
         {0, 0, 10, 10},
         {5, 5, 10, 10},
         {{0, 0, 5, 5}, {5, 0, 5, 5}, {10, 0, 5, 5}, {0, 5, 5, 5}, {5, 5, 5, 5}, {10, 5, 5, 5},
          {0, 10, 5, 5}, {5, 10, 5, 5}, {10, 10, 5, 5}}},
        {"itself", {0, 0, 10, 10}, {0, 0, 10, 10}, {{0, 0, 10, 10}}},
        {"left half", {0, 0, 10, 10}, {0, 0, 5, 10}, {{0, 0, 5, 10}, {5, 0, 5, 10}}},
        // Apart: the cells between and beside them belong to neither.
        {"apart",
         {0, 0, 2, 2},
         {5, 5, 1, 1},
         {{0, 0, 2, 2}, {2, 0, 3, 2}, {5, 0, 1, 2}, {0, 2, 2, 3}, {2, 2, 3, 3}, {5, 2, 1, 3},
          {0, 5, 2, 1}, {2, 5, 3, 1}, {5, 5, 1, 1}}},
        {"argument first",
         {5, 5, 10, 10},
         {0, 0, 10, 10},
         {{0, 0, 5, 5}, {5, 0, 5, 5}, {10, 0, 5, 5}, {0, 5, 5, 5}, {5, 5, 5, 5}, {10, 5, 5, 5},
          {0, 10, 5, 5}, {5, 10, 5, 5}, {10, 10, 5, 5}}},
        {"degenerate point inside", {3, 3, 0, 0}, {0, 0, 10, 10},
         {{0, 0, 3, 3}, {3, 0, 7, 3}, {0, 3, 3, 7}, {3, 3, 7, 7}}},
        {"fractional", {0.5, 0, 1, 1}, {0, 0.25, 1, 1},
         {{0, 0, 0.5, 0.25}, {0.5, 0, 0.5, 0.25}, {1, 0, 0.5, 0.25}, {0, 0.25, 0.5, 0.75},
          {0.5, 0.25, 0.5, 0.75}, {1, 0.25, 0.5, 0.75}, {0, 1, 0.5, 0.25}, {0.5, 1, 0.5, 0.25},
          {1, 1, 0.5, 0.25}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DoubleRectRef a = Make(c.a), b = Make(c.b);
        const DoubleRectArray cells = a->split(b);
        EXPECT_TRUE(HasPieces(cells, c.cells));
        EXPECT_TRUE(NoPieceIsAnOperand(cells, a, b));
    }
}

TEST(DoubleRectSetAlgebra, OperatorsKeepTheRightCellsInOrder) {
    const Edges a{0, 0, 10, 10};
    // Cutting A by (2, 2, 6, 6) gives the edges 0, 2, 8 and 10 on both axes. The list nine holds
    // all the resulting cells, while ring leaves out the middle one, which is B itself.
    const std::vector<Edges> ring = {{0, 0, 2, 2}, {2, 0, 6, 2}, {8, 0, 2, 2}, {0, 2, 2, 6},
                                     {8, 2, 2, 6}, {0, 8, 2, 2}, {2, 8, 6, 2}, {8, 8, 2, 2}};
    const std::vector<Edges> nine = {{0, 0, 2, 2}, {2, 0, 6, 2}, {8, 0, 2, 2}, {0, 2, 2, 6}, {2, 2, 6, 6},
                                     {8, 2, 2, 6}, {0, 8, 2, 2}, {2, 8, 6, 2}, {8, 8, 2, 2}};
    // (0, 2, 3, 3) lies inside A against its left edge.
    const std::vector<Edges> alongLeft = {{0, 0, 3, 2}, {3, 0, 7, 2}, {0, 2, 3, 3},
                                          {3, 2, 7, 3}, {0, 5, 3, 5}, {3, 5, 7, 5}};
    std::vector<Edges> alongLeftWithoutB = alongLeft;
    // Index 2 is (0, 2, 3, 3), the cell that B covers.
    alongLeftWithoutB.erase(alongLeftWithoutB.begin() + 2);
    // Expected from two different cuts: a corner overlap, where A is divided at x = 5 and y = 5,
    // and a point at (5, 5), which has no area but supplies the same two cutting lines.
    const std::vector<Edges> quarters = {{0, 0, 5, 5}, {5, 0, 5, 5}, {0, 5, 5, 5}, {5, 5, 5, 5}};

    // Minus keeps the cells of A outside B, % those of the bounding box in neither, + those in
    // either and / those of A, shared ones included. Some positions skip the cutting and give A
    // alone. That makes + depend on operand order: A + (2, 2, 6, 6) is just A, while (2, 2, 6, 6)
    // + A is nine cells. Containment counts here only if no edge is shared, so A + (0, 2, 3, 3) is
    // still cut, into six.
    const struct {
        Op op;
        Edges a, b;
        std::vector<Edges> pieces;
    } cases[] = {
        {Op::Subtract, a, {5, 5, 10, 10}, {{0, 0, 5, 5}, {5, 0, 5, 5}, {0, 5, 5, 5}}},
        {Op::Subtract, a, {2, 2, 6, 6}, ring},
        {Op::Subtract, a, {0, 2, 3, 3}, alongLeftWithoutB},
        {Op::Subtract, a, {10, 0, 5, 5}, {a}}, // touching
        {Op::Subtract, a, {20, 20, 1, 1}, {a}},
        {Op::Subtract, {2, 2, 6, 6}, a, {}},
        {Op::Subtract, a, a, {}},
        {Op::Subtract, a, {5, 5, 0, 0}, quarters}, // a point still cuts
        {Op::Subtract, {3, 3, 0, 5}, {3, 3, 0, 5}, {}},
        {Op::Subtract, {3, 3, 0, 0}, a, {}},

        {Op::Modulo, a, {5, 5, 10, 10}, {{10, 0, 5, 5}, {0, 10, 5, 5}}},
        {Op::Modulo, a, {2, 2, 6, 6}, {a}},
        {Op::Modulo, {2, 2, 6, 6}, a, {{2, 2, 6, 6}}},
        {Op::Modulo, a, {10, 0, 5, 5}, {a}},
        {Op::Modulo, a, a, {}},
        {Op::Modulo, a, {0, 2, 3, 3}, {}}, // the bounding box is A
        {Op::Modulo, a, {3, -5, 4, 20}, {{0, -5, 3, 5}, {7, -5, 3, 5}, {0, 10, 3, 5}, {7, 10, 3, 5}}},

        {Op::Add, a, {5, 5, 10, 10},
         {{0, 0, 5, 5}, {5, 0, 5, 5}, {0, 5, 5, 5}, {5, 5, 5, 5}, {10, 5, 5, 5}, {5, 10, 5, 5},
          {10, 10, 5, 5}}},
        {Op::Add, {0, 0, 5, 10}, {5, 0, 5, 10}, {{0, 0, 5, 10}}}, // side by side: B is lost
        {Op::Add, a, {20, 20, 1, 1}, {a}},
        {Op::Add, a, a, {a}},
        {Op::Add, a, {2, 2, 6, 6}, {a}},
        {Op::Add, {2, 2, 6, 6}, a, nine},
        {Op::Add, a, {0, 2, 3, 3}, alongLeft},

        {Op::Divide, a, {5, 5, 10, 10}, quarters},
        {Op::Divide, a, {2, 2, 6, 6}, nine},
        {Op::Divide, {2, 2, 6, 6}, a, {{2, 2, 6, 6}}},
        {Op::Divide, a, {10, 0, 5, 5}, {a}},
        {Op::Divide, a, a, {a}},
        {Op::Divide, a, {0, 2, 3, 3}, alongLeft},
        {Op::Divide, a, {5, 5, 0, 0}, quarters},
        {Op::Divide, a, {3, -5, 4, 20}, {{0, 0, 3, 10}, {3, 0, 4, 10}, {7, 0, 3, 10}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << " " << Name(c.op) << " " << c.b);
        DoubleRectRef A = Make(c.a), B = Make(c.b);
        const DoubleRectArray pieces = Apply(c.op, A, B);
        EXPECT_TRUE(HasPieces(pieces, c.pieces));
        EXPECT_TRUE(NoPieceIsAnOperand(pieces, A, B));
        // Both operands are compared with their table values after the call, so an operator that
        // moved or resized its input would fail here even if its pieces were right.
        EXPECT_TRUE(HasEdges(A, c.a));
        EXPECT_TRUE(HasEdges(B, c.b));
    }
}

// Cutting treats both operands as unturned and makes unturned pieces; only the
// early-return clone carries A's rotation.
TEST(DoubleRectSetAlgebra, PiecesAreUnturnedAndTheEarlyCloneKeepsTheRotation) {
    const Edges a{0, 0, 10, 10};
    const struct {
        Op op;
        Edges b;
        // True where the operator returns A alone without cutting. It depends on the operator as
        // well as on B: for (2, 2, 6, 6), which lies strictly inside A, % and + return early while
        // - and / cut. Split has no early result, even for rectangles that lie apart.
        bool early;
    } cases[] = {
        {Op::Split, {5, 5, 10, 10}, false},   {Op::Split, {20, 20, 1, 1}, false},
        {Op::Subtract, {5, 5, 10, 10}, false}, {Op::Subtract, {2, 2, 6, 6}, false},
        {Op::Subtract, {20, 20, 1, 1}, true}, {Op::Modulo, {5, 5, 10, 10}, false},
        {Op::Modulo, {2, 2, 6, 6}, true},     {Op::Add, {5, 5, 10, 10}, false},
        {Op::Add, {-1, -1, 12, 12}, false},   {Op::Add, {2, 2, 6, 6}, true},
        {Op::Divide, {5, 5, 10, 10}, false},  {Op::Divide, {2, 2, 6, 6}, false},
        {Op::Divide, {20, 20, 1, 1}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << Name(c.op) << " " << c.b);
        // The pieces of the same operation with both operands unturned serve as the baseline for
        // the two turned runs below.
        std::vector<Edges> plain;
        for (const DoubleRectRef& p : Apply(c.op, Make(a), Make(c.b))) plain.push_back(EdgesOf(*p));

        Edges turnedA = a;
        turnedA.rotation = 0.5;
        DoubleRectRef A = Make(turnedA), B = Make(c.b);
        const DoubleRectArray pieces = Apply(c.op, A, B);
        if (c.early) {
            // An ASSERT rather than an EXPECT, because pieces[0] is read next. A failure leaves
            // the whole test, not just this case.
            ASSERT_EQ(pieces.size(), 1u);
            EXPECT_TRUE(HasEdges(pieces[0], turnedA));
        } else {
            EXPECT_TRUE(HasPieces(pieces, plain)); // all of rotation 0
        }
        EXPECT_TRUE(NoPieceIsAnOperand(pieces, A, B));
        EXPECT_TRUE(HasEdges(A, turnedA));

        // B's rotation must not reach the result on either path. A is unturned in this run, so
        // even the early clone has rotation 0 and matches plain.
        Edges turnedB = c.b;
        turnedB.rotation = 1.0;
        EXPECT_TRUE(HasPieces(Apply(c.op, Make(a), Make(turnedB)), plain));
    }
}

TEST(DoubleRectSetAlgebra, NilOperandsRaiseNilObjectException) {
    const DoubleRectRef a = Make({0, 0, 10, 10});
    // A default-constructed reference stands for Nil.
    const DoubleRectRef nil;
    for (Op op : {Op::Split, Op::Subtract, Op::Modulo, Op::Add, Op::Divide}) {
        EXPECT_THROW(Apply(op, a, nil), NilObjectException) << Name(op);
        EXPECT_THROW(Apply(op, nil, a), NilObjectException) << Name(op);
    }
    // The ten throwing calls above must leave the valid operand as it was.
    EXPECT_TRUE(HasEdges(a, {0, 0, 10, 10}));
}

// ---- properties over random pairs ----

namespace {

// Holds the four edges as the rectangle reports them. Right and bottom are not recomputed from the
// size, since left + width can differ from a pinned right edge by a rounding step.
struct Box {
    double l, t, r, b;
};

Box BoxOf(const DoubleRect& d) { return {d.left(), d.top(), d.right(), d.bottom()}; }
double Area(const Box& x) { return (x.r - x.l) * (x.b - x.t); }
double CommonArea(const Box& x, const Box& y) {
    const double w = std::min(x.r, y.r) - std::max(x.l, y.l);
    const double h = std::min(x.b, y.b) - std::max(x.t, y.t);
    // Both extents must be tested before multiplying. For boxes apart on both axes, such as 0 to 2
    // and 5 to 6, w and h are both -3 and their product would claim a common area of 9. Boxes that
    // merely touch give 0.
    return w > 0 && h > 0 ? w * h : 0;
}
bool Within(const Box& inner, const Box& outer) {
    return outer.l <= inner.l && outer.t <= inner.t && inner.r <= outer.r && inner.b <= outer.b;
}
// A shared edge is enough to make this false, unlike Within. The early results of %, + and /
// depend on that difference.
bool StrictlyWithin(const Box& inner, const Box& outer) {
    return outer.l < inner.l && outer.t < inner.t && inner.r < outer.r && inner.b < outer.b;
}

// How two rectangles of positive size lie to each other, from their edges alone.
struct Relation {
    bool interiorsMeet, aAroundB, bAroundA;
    // Includes equal rectangles and an inner rectangle that shares an edge with the outer one,
    // since neither is strictly around the other. For these, % goes through the cutting path and
    // can end with no pieces at all.
    bool partly() const { return interiorsMeet && !aAroundB && !bAroundA; }
};
Relation RelationOf(const Box& a, const Box& b) {
    return {CommonArea(a, b) > 0, StrictlyWithin(b, a), StrictlyWithin(a, b)};
}

struct Expectation {
    bool cloneOfA;  // the one-element early result
    double area;    // total area of the pieces
    // Tells whether one cut piece lies where the operator may put it. The lambdas stored here
    // capture their boxes by value, because they are called after Expect has returned and its
    // local bounds is gone.
    std::function<bool(const Box&)> pieceFits;
};

// Works from areas alone. For a = (0, 0, 10, 10) and b = (5, 5, 10, 10) the common area is 25 and
// the bounding box covers 225. That gives 75 for -, 225 - 175 = 50 for %, 175 for + and 100 for /,
// the same totals as the pieces in the table test.
Expectation Expect(Op op, const Box& a, const Box& b) {
    const Relation rel = RelationOf(a, b);
    const double common = CommonArea(a, b);
    const Box bounds{std::min(a.l, b.l), std::min(a.t, b.t), std::max(a.r, b.r), std::max(a.b, b.b)};
    switch (op) {
    case Op::Subtract:
        // If a lies within b, the common area equals Area(a), so the expected total is 0. As empty
        // pieces are rejected, the result must then have no pieces.
        return {!rel.interiorsMeet, Area(a) - common,
                [=](const Box& p) { return Within(p, a) && CommonArea(p, b) == 0; }};
    case Op::Modulo:
        // The clone is expected both when the rectangles are apart and when either is strictly
        // around the other.
        if (!rel.partly()) return {true, Area(a), [=](const Box& p) { return Within(p, a); }};
        return {false, Area(bounds) - (Area(a) + Area(b) - common), [=](const Box& p) {
                    return Within(p, bounds) && CommonArea(p, a) == 0 && CommonArea(p, b) == 0;
                }};
    case Op::Add:
        // With b strictly around a there is no early result: the pieces must then add up to the
        // area of b.
        if (!rel.interiorsMeet || rel.aAroundB)
            return {true, Area(a), [=](const Box& p) { return Within(p, a); }};
        return {false, Area(a) + Area(b) - common,
                [=](const Box& p) { return Within(p, a) || Within(p, b); }};
    case Op::Divide:
        // Each piece must be wholly inside b or wholly outside it, so a cell that straddles one of
        // b's edges is refused even though it lies in a.
        return {!rel.interiorsMeet || rel.bAroundA, Area(a), [=](const Box& p) {
                    return Within(p, a) && (Within(p, b) || CommonArea(p, b) == 0);
                }};
    // Split has no expectation, and pieceFits stays empty for it. Calling an empty std::function
    // throws, so CheckPieces must be given one of the other four operations.
    case Op::Split: break;
    }
    return {false, 0, nullptr};
}

bool SameState(const DoubleRect& r, const Edges& e, const Box& box) {
    const Edges now = EdgesOf(r);
    const Box nowBox = BoxOf(r);
    // Right and bottom are compared as well as the sizes, because PairMaker pins them and a change
    // there need not show in left and width.
    return now.left == e.left && now.top == e.top && now.width == e.width && now.height == e.height &&
           now.rotation == e.rotation && nowBox.r == box.r && nowBox.b == box.b;
}

// areaTolerance 0 demands exact sums (edges on a binary grid).
::testing::AssertionResult CheckPieces(Op op, const DoubleRectRef& A, const DoubleRectRef& B,
                                       double areaTolerance) {
    // Taken before Apply, so that the expectation and the later check for changed operands both
    // rest on the input values.
    const Edges aBefore = EdgesOf(*A), bBefore = EdgesOf(*B);
    const Box a = BoxOf(*A), b = BoxOf(*B);
    const DoubleRectArray pieces = Apply(op, A, B);
    const Expectation want = Expect(op, a, b);
    // Starts the failure message with the operands and the pieces; each caller appends its own
    // reason. Being a lambda, it formats nothing while the checks pass.
    auto fail = [&] {
        return ::testing::AssertionFailure() << aBefore << " " << Name(op) << " " << bBefore
                                             << " gave " << Describe(pieces) << ": ";
    };

    if (!SameState(*A, aBefore, a) || !SameState(*B, bBefore, b)) return fail() << "an operand changed";
    if (auto r = NoPieceIsAnOperand(pieces, A, B); !r) return fail() << r.message();
    if (pieces.size() > 9) return fail() << "more than nine pieces";
    if (want.cloneOfA && !(pieces.size() == 1 && HasEdges(pieces[0], aBefore)))
        return fail() << "expected just a clone of A";

    double total = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Box p = BoxOf(*pieces[i]);
        // Written as a negated condition so that a NaN edge, for which every comparison is false,
        // counts as a failure.
        if (!(p.r > p.l && p.b > p.t)) return fail() << "piece " << i << " is empty";
        // A clone is A's values again; its right edge is left + width, which
        // can differ from A's own by a rounding step, so only cut pieces are placed.
        if (!want.cloneOfA && !want.pieceFits(p))
            return fail() << "piece " << i << " lies in the wrong place";
        if (i > 0) {
            const Box q = BoxOf(*pieces[i - 1]);
            // Top first, then left, both strictly increasing. Pieces of one row must have exactly
            // equal tops, with no tolerance. Comparing neighbours is enough, as the order is
            // transitive.
            if (!(q.t < p.t || (q.t == p.t && q.l < p.l))) return fail() << "pieces out of row order";
        }
        // Compares each pair once. Without this, an overlap and a gap of the same size would
        // cancel in the area total below and go unnoticed.
        for (size_t j = 0; j < i; ++j) {
            if (CommonArea(p, BoxOf(*pieces[j])) != 0)
                return fail() << "pieces " << j << " and " << i << " overlap";
        }
        total += Area(p);
    }
    // With every cut piece in a permitted place and no two overlapping, a matching total means
    // that nothing was left out. The negated form makes a NaN total fail.
    if (!(std::abs(total - want.area) <= areaTolerance))
        return fail() << "pieces cover " << total << ", want " << want.area;
    return ::testing::AssertionSuccess();
}

// Edges on a coarse grid, so that shared and touching edges are common; on a
// binary grid every area sum is exact. The second rectangle borrows the first's
// edges or lies between them now and then; its right and bottom edges are
// pinned so that a borrowed edge is the same double. Either one comes first.
class PairMaker {
public:
    // Coordinates run from -cells * step to cells * step. A fixed seed repeats the same engine
    // output, though the standard leaves the distributions' mapping to each library, so the pairs
    // can differ between platforms.
    PairMaker(unsigned seed, int cells, double step) : mRandom(seed), mCells(cells), mStep(step) {}

    std::pair<DoubleRectRef, DoubleRectRef> Next() {
        const auto [al, ar] = span({});
        const auto [at, ab] = span({});
        DoubleRectRef a = New<DoubleRect>(al, at, ar - al, ab - at);
        // Reads the edges back from a instead of using al and ar: on a decimal grid the stored
        // right edge can differ from ar by a rounding step, and a borrowed edge must be the very
        // double that a holds.
        const auto [bl, br] = span({a->left(), a->right()});
        const auto [bt, bb] = span({a->top(), a->bottom()});
        DoubleRectRef b = New<DoubleRect>(bl, bt, br - bl, bb - bt);
        // bl + (br - bl) can round to a neighbour of br, so the edges are set outright after
        // construction.
        b->setRight(br);
        b->setBottom(bb);
        if (std::uniform_int_distribution<int>(0, 1)(mRandom)) return {b, a};
        return {a, b};
    }

private:
    // borrow: empty, or A's two edges on this axis.
    double coordinate(const std::vector<double>& borrow) {
        // With edges to borrow, the three choices are equally likely: 0 takes a point anywhere on
        // the grid, 1 one of A's edges and 2 a grid point between them.
        const int pick = borrow.empty() ? 0 : std::uniform_int_distribution<int>(0, 2)(mRandom);
        if (pick == 1) return borrow[std::uniform_int_distribution<int>(0, 1)(mRandom)];
        int low = -mCells, high = mCells;
        if (pick == 2) { // between A's edges, so that containment is common too
            // Rounds inwards to grid indices, both ends included: edges -2.5 and 3.5 at step 1
            // give -2 to 3. For edges one step apart, rounding in the divisions can push low above
            // high. The max prevents that, since the distribution requires low <= high.
            low = static_cast<int>(std::ceil(borrow[0] / mStep));
            high = std::max(low, static_cast<int>(std::floor(borrow[1] / mStep)));
        }
        return std::uniform_int_distribution<int>(low, high)(mRandom) * mStep;
    }
    std::pair<double, double> span(const std::vector<double>& borrow) {
        // Draws again until the two differ, then sorts them, so both sizes are positive as
        // RelationOf and Expect assume. On decimal grids the two may still be just a rounding step
        // apart, which gives very thin rectangles.
        for (;;) {
            double p = coordinate(borrow), q = coordinate(borrow);
            if (p == q) continue;
            if (q < p) std::swap(p, q);
            return {p, q};
        }
    }

    // Each draw advances this engine, so adding, removing or reordering draws changes all the
    // pairs that follow.
    std::mt19937 mRandom;
    int mCells;
    double mStep;
};

} // namespace

TEST(DoubleRectSetAlgebra, PiecesNeverOverlapAndCoverExactlyWhatTheyShould) {
    const struct {
        const char* what;
        int cells;
        double step;
        // True where the step is a power of two, so that edges, areas and their sums are held
        // without rounding. For sixteenths, coordinates lie within 4 of zero, so areas are
        // multiples of 1/256 and at most 64.
        bool exact;
    } grids[] = {
        {"small integers", 4, 1, true}, // mostly shared edges
        {"integers", 50, 1, true},
        {"sixteenths", 64, 1.0 / 16, true},
        {"large offsets", 1000, 4096, true}, // areas up to 2^46
        // Left plus width often misses the next edge by a rounding step here.
        {"tenths", 100, 0.1, false},
        {"thousandths", 3000, 0.001, false},
    };
    for (const auto& g : grids) {
        SCOPED_TRACE(g.what);
        // A new generator for each grid keeps its pairs independent of the other rows in the
        // table.
        PairMaker pairs(20240611, g.cells, g.step);
        int failures = 0;
        // Stops after the pair that brings the count to five, so that one broken rule does not
        // flood the output. The four operators of a pair all run, so up to eight failures can be
        // reported.
        for (int i = 0; i < 1500 && failures < 5; ++i) {
            const auto [A, B] = pairs.Next();
            for (Op op : {Op::Subtract, Op::Modulo, Op::Add, Op::Divide}) {
                // Inexact grids allow an error in proportion to the area of A->Union(B), since
                // rounding errors in the sums grow with the size of the numbers. The overlap,
                // placement and order checks get no tolerance.
                const double tolerance =
                    g.exact ? 0 : 1e-9 * Area(BoxOf(*A->Union(B)));
                const ::testing::AssertionResult r = CheckPieces(op, A, B, tolerance);
                EXPECT_TRUE(r);
                if (!r) ++failures;
            }
        }
    }
}

// Nothing checks its numbers; cutting must stay defined behaviour (the suite
// also runs under the sanitizers) and never make more than nine pieces.
TEST(DoubleRectSetAlgebra, NonFiniteAndNegativeOperandsAreHarmless) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double big = std::numeric_limits<double>::max();
    // Some entries turn odd only once their edges are added: a left of -inf with a width of inf
    // gives NaN for right, and max + max overflows to infinity. Others have negative or zero
    // sizes, or a normal shape with a NaN or infinite rotation.
    const std::vector<Edges> odd = {
        {nan, 0, 1, 1},    {0, nan, 1, 1},       {0, 0, nan, 1},       {0, 0, 1, nan},
        {nan, nan, nan, nan}, {0, 0, inf, 1},    {-inf, 0, inf, 1},    {0, -inf, 1, -inf},
        {5, 5, -3, -4},    {0, 0, -10, -10},     {big, big, big, big}, {-big, -big, big, big},
        {0, 0, 0, 0},      {0, 0, 10, 10, nan},  {2, 2, 3, 3, inf},
    };
    // The two ordinary rectangles added below let each odd one also meet a well-formed partner.
    std::vector<Edges> all = odd;
    all.push_back({0, 0, 10, 10});
    all.push_back({2, 2, 3, 3});
    for (const Edges& e : odd) {
        for (const Edges& f : all) {
            // Both orders are tried, because the operators treat A and B differently.
            for (const auto& [first, second] : {std::pair{e, f}, std::pair{f, e}}) {
                DoubleRectRef a = Make(first), b = Make(second);
                for (Op op : {Op::Split, Op::Subtract, Op::Modulo, Op::Add, Op::Divide}) {
                    const DoubleRectArray pieces = Apply(op, a, b);
                    // Edges are not compared here: a NaN equals nothing, itself included, so
                    // HasEdges would fail even for a faithful clone.
                    EXPECT_LE(pieces.size(), 9u) << first << " " << Name(op) << " " << second;
                    EXPECT_TRUE(NoPieceIsAnOperand(pieces, a, b));
                }
            }
        }
    }
}
