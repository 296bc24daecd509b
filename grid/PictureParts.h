#pragma once
// Which part of a cell or of the heading strip a cached picture holds: all of
// it, unless a picture of all of it would be larger than the target it is
// drawn for shows; then only the part the target shows. So no picture is ever
// larger than the visible part of the view at its scale.
#include "framework/Numbers.h"

#include <QRectF>

namespace ruVexTabulon::parts {

// The span [start, start + length) of an axis length units long that a
// picture at pixels per unit holds: all of it within limit pixels, else the
// part inside [from, to), possibly empty.
struct Span {
    double start = 0;
    double length = 0;
};
inline Span within(double length, double pixels, double limit, double from, double to) {
    if (framework::Max(1, length * pixels) <= limit) return {0, length};
    const double start = framework::Max(0, from);
    return {start, framework::Max(0, framework::Min(length, to) - start)};
}

// Whether held takes in all of needed, edges included (either may be empty).
inline bool covers(const QRectF& held, const QRectF& needed) {
    return held.left() <= needed.left() && held.top() <= needed.top() && held.right() >= needed.right() &&
           held.bottom() >= needed.bottom();
}

inline bool isWhole(const QRectF& part, double width, double height) {
    return part.left() == 0 && part.top() == 0 && part.width() == width && part.height() == height;
}

} // namespace ruVexTabulon::parts
