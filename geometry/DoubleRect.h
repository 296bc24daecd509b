#pragma once
// An axis-aligned rectangle with double-precision edges and a rotation angle
// (radians, about its centre), the rectangle of every layout, hit-test and
// repaint computation. A reference type: create it with framework::New.
//
// The tests differ on purpose: Overlaps counts touching edges, Intersects of two
// DoubleRects is False for touching and for contained rectangles, every Contains
// is strict. Only RotatedRect and UnionWithRotation look at the rotation.
#include "framework/Geometry.h"
#include "framework/Ref.h"
#include "geometry/DoublePoint.h"

#include <vector>

namespace ruVexGeometry {

class DoubleRect;
using DoubleRectRef = framework::Ref<DoubleRect>;
using DoubleRectArray = std::vector<DoubleRectRef>;

class DoubleRect : public framework::Object {
public:
    DoubleRect();
    DoubleRect(double left, double top, double width, double height, double rotation = 0);
    explicit DoubleRect(const framework::Ref<framework::Rect>& r);
    ~DoubleRect() override;

    // Edges. Writing one edge keeps the others as described: left/top move the
    // rectangle, width/height keep the left/top edge, right/bottom keep the
    // left/top edge and read back exactly what was written.
    double left() const { return mleft; }
    double top() const { return mtop; }
    double width() const { return mwidth; }
    double height() const { return mheight; }
    double right() const { return mright; }
    double bottom() const { return mbottom; }
    void setLeft(double v);
    void setTop(double v);
    void setWidth(double v);
    void setHeight(double v);
    void setRight(double v);
    void setBottom(double v);

    // A fresh point on every read; writing moves the rectangle, keeping its size.
    DoublePointRef Center() const;
    void setCenter(const DoublePointRef& p);

    // Stored wrapped once into 0...2pi (one turn added or taken off at most).
    double Rotation() const { return mRotation; }
    void setRotation(double v);

    DoubleRectRef Clone() const;
    // 0 when all five values are equal, -1 for Nil, 1 otherwise; equality only.
    int Operator_Compare(const DoubleRectRef& other) const;
    // Value equality (Operator_Compare == 0); Refs compare by identity.
    bool operator==(const DoubleRect& other) const;

    double HorizontalCenter() const { return left() + width() / 2; }
    double VerticalCenter() const { return top() + height() / 2; }

    // The smallest integer rectangle covering the edges (rotation ignored),
    // cached: the same object until an edge changes.
    framework::Ref<framework::Rect> Operator_Convert();
    framework::Ref<framework::Rect> ToRect() { return Operator_Convert(); }
    DoubleRectRef Normalized();

    void Scale(double sx, double sy);
    void Scale(double s) { Scale(s, s); }
    DoubleRectRef Scaled(double s) const { return Scaled(s, s); }
    DoubleRectRef Scaled(double sx, double sy) const;
    // Rectangle times s, rotation dropped.
    DoubleRectRef operator_multiply(double s) const;

    bool Overlaps(const DoubleRectRef& b) const;
    bool Overlaps(const framework::Ref<framework::Rect>& r) const;
    bool Intersects(const DoubleRectRef& b) const;
    bool Intersects(const framework::Ref<framework::Rect>& r);
    bool Contains(const DoubleRectRef& b) const;
    bool Contains(const framework::Ref<framework::Rect>& r);
    bool Contains(const framework::Ref<framework::Point>& p) const;
    bool Contains(const DoublePointRef& p) const;

    DoubleRectRef Union(const DoubleRectRef& b) const;
    DoubleRectRef Union(const framework::Ref<framework::Rect>& r) const;
    DoubleRectRef Intersection(const DoubleRectRef& b) const;
    DoubleRectRef Intersection(const framework::Ref<framework::Rect>& r) const;

    // Cut off and return the part right of x (below y), or Nil when x (y) does
    // not lie strictly inside.
    DoubleRectRef SplitHorizontal(double x);
    DoubleRectRef SplitVertical(double y);

    // The axis-aligned bounding box of the rotated rectangle: this rectangle
    // itself at rotation 0, otherwise a cached box.
    DoubleRectRef RotatedRect();
    DoubleRectRef UnionWithRotation(const DoubleRectRef& b);

    // Set algebra: the results are new, non-overlapping pieces in row order.
    DoubleRectArray split(const DoubleRectRef& b) const;
    DoubleRectArray Operator_Subtract(const DoubleRectRef& b) const; // A - B
    DoubleRectArray Operator_Modulo(const DoubleRectRef& b) const;   // A % B
    DoubleRectArray Operator_Add(const DoubleRectRef& b) const;      // A + B
    DoubleRectArray operator_divide(const DoubleRectRef& b) const;   // A / B

private:
    static bool contains(const DoubleRect& outer, const DoubleRect& inner);
    static bool intersects(const DoubleRect& a, const DoubleRect& b);
    void dropCaches();
    DoubleRectArray cloneOfSelf() const { return {Clone()}; }

    double mleft = 0;
    double mtop = 0;
    double mwidth = 0;
    double mheight = 0;
    double mright = 0;
    double mbottom = 0;
    double mRotation = 0;
    DoubleRectRef mRotatedRect;
    framework::Ref<framework::Rect> mRect;
};

// The operators of the type, on references (a Nil operand raises NilObjectException).
inline DoubleRectArray operator-(const DoubleRectRef& a, const DoubleRectRef& b) { return a->Operator_Subtract(b); }
inline DoubleRectArray operator%(const DoubleRectRef& a, const DoubleRectRef& b) { return a->Operator_Modulo(b); }
inline DoubleRectArray operator+(const DoubleRectRef& a, const DoubleRectRef& b) { return a->Operator_Add(b); }
inline DoubleRectArray operator/(const DoubleRectRef& a, const DoubleRectRef& b) { return a->operator_divide(b); }
inline DoubleRectRef operator*(const DoubleRectRef& a, double s) { return a->operator_multiply(s); }

} // namespace ruVexGeometry
