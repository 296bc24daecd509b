#pragma once
// Which part of a cell or of the heading strip a cached picture holds: all of
// it, unless a picture of all of it would be larger than the target it is
// drawn for shows; then only the part the target shows. So no picture is ever
// larger than the visible part of the view at its scale. And whether a part of
// a picture is opaque, so it can be kept as a plain copy.
#include "framework/Numbers.h"

#include <QImage>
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

// Whether every pixel of part r of a 32-bit image is opaque.
inline bool allOpaque(const QImage& image, const QRect& r) {
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y)) + r.left();
        // Eight at a time, which the compiler turns into one vector step.
        QRgb all[8] = {~QRgb(0), ~QRgb(0), ~QRgb(0), ~QRgb(0), ~QRgb(0), ~QRgb(0), ~QRgb(0), ~QRgb(0)};
        int x = 0;
        for (; x + 8 <= r.width(); x += 8)
            for (int k = 0; k < 8; ++k) all[k] &= line[x + k];
        for (; x < r.width(); ++x) all[0] &= line[x];
        QRgb both = ~QRgb(0);
        for (const QRgb a : all) both &= a;
        if (qAlpha(both) != 255) return false;
    }
    return true;
}

} // namespace ruVexTabulon::parts
