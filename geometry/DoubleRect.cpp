/*
 * Keeps a rectangle as left, top, width and height plus stored right and bottom edges, and
 * computes tests, combinations and cuts from them. The edge setters update the matching far edge
 * and drop two lazily built results, the covering integer rectangle and the box of the rotated
 * shape, so a field written without them would leave those stale. The set operators share one
 * path: a guard returns a clone where no cutting is needed, split lays a grid of up to nine cells
 * over both operands, and a keep rule picks cells.
 */
#include "geometry/DoubleRect.h"

#include "framework/Numbers.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ruVexGeometry {

using framework::Ceil;
using framework::Floor;
using framework::Max;
using framework::Min;
using framework::New;
using framework::Ref;
using framework::ToInteger;

namespace {
constexpr double kTwoPi = 6.283185307179586;
constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;

const framework::Rect& checked(const Ref<framework::Rect>& r) { return *r; }
} // namespace

DoubleRect::DoubleRect() {
    setLeft(0);
    setWidth(0);
    setTop(0);
    setHeight(0);
}

DoubleRect::DoubleRect(double left, double top, double width, double height, double rotation) {
    setLeft(left);
    setTop(top);
    setWidth(width);
    setHeight(height);
    setRotation(rotation);
}

// The values are copied and r is not kept as mRect, so later changes to r do not reach this
// rectangle.
DoubleRect::DoubleRect(const Ref<framework::Rect>& r) {
    const framework::Rect& rect = checked(r);
    setLeft(rect.Left);
    setWidth(rect.Width);
    setTop(rect.Top);
    setHeight(rect.Height);
}

DoubleRect::~DoubleRect() { dropCaches(); }

// Every edge change has to come through here, as both cached results depend on the edges. It only
// lets go of the objects; a box handed out earlier keeps its old values.
void DoubleRect::dropCaches() {
    mRotatedRect = nullptr;
    mRect = nullptr;
}

void DoubleRect::setLeft(double v) {
    mleft = v;
    mright = mleft + mwidth;
    dropCaches();
}

void DoubleRect::setTop(double v) {
    mtop = v;
    mbottom = mtop + mheight;
    dropCaches();
}

void DoubleRect::setWidth(double v) {
    mwidth = v;
    mright = mleft + mwidth;
    dropCaches();
}

void DoubleRect::setHeight(double v) {
    mheight = v;
    mbottom = mtop + mheight;
    dropCaches();
}

void DoubleRect::setRight(double v) {
    setWidth(v - left());
    // Left plus the new width can round to a neighbour of v, so the edge is stored again exactly
    // as written; split relies on this.
    mright = v;
    dropCaches();
}

void DoubleRect::setBottom(double v) {
    mheight = v - mtop;
    mbottom = v;
    dropCaches();
}

DoublePointRef DoubleRect::Center() const {
    return New<DoublePoint>(mleft + mwidth / 2, mtop + mheight / 2);
}

void DoubleRect::setCenter(const DoublePointRef& p) {
    const DoublePoint& centre = *p;
    setLeft(centre.x - mwidth / 2);
    setTop(centre.y - mheight / 2);
    dropCaches();
}

void DoubleRect::setRotation(double v) {
    mRotation = v;
    // At most one turn is corrected: 7 becomes about 0.717 and -1 about 5.283, but 20 is stored as
    // about 13.717. Exactly one turn stays as it is.
    if (mRotation > kTwoPi) mRotation -= kTwoPi;
    if (mRotation < 0) mRotation += kTwoPi;
    // The integer rectangle ignores rotation, so mRect stays valid.
    mRotatedRect = nullptr;
}

DoubleRectRef DoubleRect::Clone() const {
    return New<DoubleRect>(mleft, mtop, mwidth, mheight, mRotation);
}

int DoubleRect::Operator_Compare(const DoubleRectRef& other) const {
    if (other.IsNil()) return -1;
    return *this == *other ? 0 : 1;
}

bool DoubleRect::operator==(const DoubleRect& other) const {
    // The comparison is exact and uses the stored angle: equal edges with rotation 0 and with one
    // full turn are unequal.
    return mleft == other.left() && mtop == other.top() && mwidth == other.width() &&
           mheight == other.height() && mRotation == other.Rotation();
}

Ref<framework::Rect> DoubleRect::Operator_Convert() {
    if (mRect) return mRect;
    // The size is the distance between the rounded edges, as rounding the width alone could miss
    // the far edge: left 0.5 and width 2 give right 2.5, so the result starts at 0 and is 3 wide.
    const double floorLeft = Floor(left());
    const double floorTop = Floor(top());
    mRect = New<framework::Rect>(ToInteger(floorLeft), ToInteger(floorTop),
                                 ToInteger(Ceil(right()) - floorLeft),
                                 ToInteger(Ceil(bottom()) - floorTop));
    return mRect;
}

DoubleRectRef DoubleRect::Normalized() { return New<DoubleRect>(Operator_Convert()); }

// Scales about the coordinate origin, not about a corner or the centre: left 10 and width 20 times
// 2 become left 20 and width 40. The rotation stays.
void DoubleRect::Scale(double sx, double sy) {
    setLeft(left() * sx);
    setWidth(width() * sx);
    setTop(top() * sy);
    setHeight(height() * sy);
}

DoubleRectRef DoubleRect::Scaled(double sx, double sy) const {
    DoubleRectRef copy = Clone();
    copy->Scale(sx, sy);
    return copy;
}

DoubleRectRef DoubleRect::operator_multiply(double s) const {
    return New<DoubleRect>(left() * s, top() * s, width() * s, height() * s, 0);
}

// ---- tests ----

bool DoubleRect::contains(const DoubleRect& a, const DoubleRect& b) {
    if (b == a) return false;
    // Strict on all four sides, so a rectangle sharing even one edge with the outer one is not
    // contained.
    return a.left() < b.left() && a.top() < b.top() && b.right() < a.right() &&
           b.bottom() < a.bottom();
}

bool DoubleRect::intersects(const DoubleRect& a, const DoubleRect& b) {
    // Only strict containment is ruled out. Equal rectangles of positive size intersect, and so
    // does a cell of A that reaches A's border; the keep rules below build on that.
    if (contains(b, a) || contains(a, b)) return false;
    return b.left() < a.right() && a.left() < b.right() && b.top() < a.bottom() &&
           a.top() < b.bottom();
}

bool DoubleRect::Overlaps(const DoubleRectRef& b) const {
    const DoubleRect& B = *b;
    // Negated comparisons let touching edges count, and a NaN edge rules nothing out.
    return !(right() < B.left()) && !(B.right() < left()) && !(bottom() < B.top()) &&
           !(B.bottom() < top());
}

bool DoubleRect::Overlaps(const Ref<framework::Rect>& r) const {
    const framework::Rect& R = checked(r);
    return !(right() < R.Left) && !(R.Right() < left()) && !(bottom() < R.Top) &&
           !(R.Bottom() < top());
}

bool DoubleRect::Intersects(const DoubleRectRef& b) const { return intersects(*this, *b); }

bool DoubleRect::Intersects(const Ref<framework::Rect>& r) {
    const framework::Rect& R = checked(r);
    // Containment by R is tested with the covering integer rectangle, which may fill mRect, hence
    // no const. Unlike the DoubleRect overload, the comparison below accepts touching edges.
    if (R.Contains(Operator_Convert()) || Contains(r)) return false;
    return !(right() < R.Left) && !(R.Right() < left()) && !(bottom() < R.Top) &&
           !(R.Bottom() < top());
}

bool DoubleRect::Contains(const DoubleRectRef& b) const { return contains(*this, *b); }

bool DoubleRect::Contains(const Ref<framework::Rect>& r) {
    const framework::Rect& R = checked(r);
    if (R == *Operator_Convert()) return false;
    return left() < R.Left && top() < R.Top && R.Right() < right() && R.Bottom() < bottom();
}

bool DoubleRect::Contains(const Ref<framework::Point>& p) const {
    const framework::Point& P = *p;
    // With left 0 and right 10, X = 0 and X = 10 both fail, so a point on the common edge of two
    // neighbours is in neither.
    return left() < P.X && P.X < right() && top() < P.Y && P.Y < bottom();
}

bool DoubleRect::Contains(const DoublePointRef& p) const {
    const DoublePoint& P = *p;
    return left() < P.x && P.x < right() && top() < P.y && P.y < bottom();
}

// ---- combinations ----

namespace {
DoubleRectRef boundingBox(double l, double t, double r, double b) {
    return New<DoubleRect>(l, t, r - l, b - t, 0);
}
} // namespace

DoubleRectRef DoubleRect::Union(const DoubleRectRef& b) const {
    const DoubleRect& B = *b;
    const double l = Min(left(), B.left());
    const double t = Min(top(), B.top());
    return boundingBox(l, t, Max(right(), B.right()), Max(bottom(), B.bottom()));
}

DoubleRectRef DoubleRect::Union(const Ref<framework::Rect>& r) const {
    const framework::Rect& R = checked(r);
    const double l = Min(left(), R.Left);
    const double t = Min(top(), R.Top);
    return boundingBox(l, t, Max(right(), R.Right()), Max(bottom(), R.Bottom()));
}

DoubleRectRef DoubleRect::Intersection(const DoubleRectRef& b) const {
    const DoubleRect& B = *b;
    // Disjoint operands still give a rectangle, with a negative size: 0 to 10 against 20 to 30
    // gives left 20 and width -10.
    const double l = Max(left(), B.left());
    const double t = Max(top(), B.top());
    return New<DoubleRect>(l, t, Min(right(), B.right()) - l, Min(bottom(), B.bottom()) - t,
                           Rotation());
}

DoubleRectRef DoubleRect::Intersection(const Ref<framework::Rect>& r) const {
    const framework::Rect& R = checked(r);
    const double l = Max(left(), R.Left);
    const double t = Max(top(), R.Top);
    return New<DoubleRect>(l, t, Min(right(), R.Right()) - l, Min(bottom(), R.Bottom()) - t,
                           Rotation());
}

DoubleRectRef DoubleRect::SplitHorizontal(double x) {
    if (!(left() < x) || !(x < right())) return nullptr;
    // Built before setRight, which overwrites the right edge read here. Cutting 0 to 10 at 4
    // returns 4 to 10 and leaves 0 to 4 in this rectangle, which keeps its rotation.
    DoubleRectRef rightPart = New<DoubleRect>(x, top(), right() - x, height(), 0);
    setRight(x);
    return rightPart;
}

DoubleRectRef DoubleRect::SplitVertical(double y) {
    if (!(top() < y) || !(y < bottom())) return nullptr;
    // Reads the old bottom edge, so it has to come before setBottom.
    DoubleRectRef lowerPart = New<DoubleRect>(left(), y, width(), bottom() - y, 0);
    setBottom(y);
    return lowerPart;
}

DoubleRectRef DoubleRect::RotatedRect() {
    // The caller gets this very object, so writing to the result would change this rectangle.
    if (Rotation() == 0) return framework::SelfRef(this);
    if (mRotatedRect) return mRotatedRect;
    const double diag = std::sqrt(mheight * mheight + mwidth * mwidth);
    const double a = std::atan2(mheight, mwidth);
    // The stored rotation may lie more than one turn out of range; the box only
    // depends on the angle modulo a turn.
    double d = std::fmod(Rotation(), kTwoPi);
    if (d < 0) d += kTwoPi;
    // Half a turn leaves the box unchanged and a mirrored angle gives the same box, so the angle
    // folds into 0 to pi/2. A stored -3.717 becomes 2.566 above and then 0.575.
    if (d > kPi) d -= kPi;
    if (d > kHalfPi) d = kPi - d;
    // With the diagonal's length and angle, this equals width * cos(d) + height * sin(d). A 4 by 3
    // rectangle at a quarter turn has diag 5 and gets a box 3 wide and 4 high.
    const double w = diag * std::cos(d - a);
    const double h = diag * std::sin(a + d);
    const DoublePointRef centre = Center();
    mRotatedRect = New<DoubleRect>(centre->x - w / 2, centre->y - h / 2, w, h, 0);
    return mRotatedRect;
}

DoubleRectRef DoubleRect::UnionWithRotation(const DoubleRectRef& b) {
    const DoubleRectRef mine = RotatedRect();
    const DoubleRectRef theirs = b->RotatedRect();
    return mine->Union(theirs);
}

// ---- set algebra ----

DoubleRectArray DoubleRect::split(const DoubleRectRef& b) const {
    const DoubleRect& B = *b;
    // Four sorted edges per axis bound three columns and three rows, including areas outside both
    // operands. With A from 0 to 10 and B from 5 to 15 on both axes, the edges 0, 5, 10, 15 give
    // nine 5 by 5 cells.
    std::array<double, 4> xs{left(), B.left(), right(), B.right()};
    std::array<double, 4> ys{top(), B.top(), bottom(), B.bottom()};
    // NaN edges have no order; sort in a total order so the sort stays defined.
    const auto less = [](double p, double q) { return std::isnan(q) ? !std::isnan(p) : p < q; };
    std::sort(xs.begin(), xs.end(), less);
    std::sort(ys.begin(), ys.end(), less);

    DoubleRectArray cells;
    cells.reserve(9);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            DoubleRectRef cell = New<DoubleRect>(xs[column], ys[row], xs[column + 1] - xs[column],
                                                 ys[row + 1] - ys[row], 0);
            // Left plus width can miss the next edge by a rounding step; pin the
            // far edges so that cells share edges with each other and with A and
            // B exactly, else the keep rules see a cell outside A touching it.
            cell->setRight(xs[column + 1]);
            cell->setBottom(ys[row + 1]);
            cells.push_back(cell);
        }
    }
    // Edges that coincide leave columns or rows of size exactly 0; equal operands end up with a
    // single cell.
    std::erase_if(cells, [](const DoubleRectRef& c) { return c->width() == 0 || c->height() == 0; });
    return cells;
}

namespace {
template <class Keep>
DoubleRectArray keepCells(DoubleRectArray cells, Keep keep) {
    std::erase_if(cells, [&](const DoubleRectRef& c) { return !keep(c); });
    return cells;
}
} // namespace

DoubleRectArray DoubleRect::Operator_Subtract(const DoubleRectRef& b) const {
    const DoubleRect& B = *b;
    if (!intersects(*this, B) && !contains(*this, B) && !contains(B, *this) && !(B == *this)) {
        return cloneOfSelf();
    }
    return keepCells(split(b), [&](const DoubleRectRef& c) {
        // In the example of split, three cells of A remain. The contains test matters when A lies
        // strictly inside B: the middle cell then equals A and does not intersect B, so without
        // the test A would be returned instead of nothing.
        return intersects(*c, *this) && !intersects(*c, B) && !(*c == B) && !contains(B, *c);
    });
}

DoubleRectArray DoubleRect::Operator_Modulo(const DoubleRectRef& b) const {
    // Containment has to leave here too: the middle cell would lie strictly inside the outer
    // operand, and Intersects would not see it as covered. For a partial overlap the rule below
    // keeps the cells outside both operands, two corners in the example.
    if (!Intersects(b)) return cloneOfSelf();
    return keepCells(split(b),
                     [&](const DoubleRectRef& c) { return !Intersects(c) && !b->Intersects(c); });
}

DoubleRectArray DoubleRect::Operator_Add(const DoubleRectRef& b) const {
    // A strictly inside B goes on to the split, where the middle cell equals A and so passes
    // Intersects. The overlapping example keeps seven cells.
    if (!Intersects(b) && !contains(*b, *this)) return cloneOfSelf();
    return keepCells(split(b),
                     [&](const DoubleRectRef& c) { return Intersects(c) || b->Intersects(c); });
}

DoubleRectArray DoubleRect::operator_divide(const DoubleRectRef& b) const {
    if (!Intersects(b) && !Contains(b)) return cloneOfSelf();
    return keepCells(split(b), [&](const DoubleRectRef& c) {
        // Keeps A's own area, cut along B's edges: four cells in the example. With B strictly
        // inside A all nine stay, the middle one through Contains, as Intersects rejects it.
        return Intersects(c) || Contains(c) || Operator_Compare(c) == 0;
    });
}

} // namespace ruVexGeometry
