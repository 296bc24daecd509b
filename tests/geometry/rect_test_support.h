/*
 * Turns plain edge lists into rectangles and back, so that a test can state its inputs and its
 * expected pieces as numbers. Make builds a rectangle from an Edges value, and EdgesOf reads one
 * back for comparison and printing. HasEdges judges one rectangle and HasPieces applies it to an
 * array in order, so a right set of pieces in the wrong order fails.
 */
#pragma once
// Shorthands shared by the geometry tests: rectangles written as
// (left, top, width, height, rotation) and exact comparison of their edges.
#include "geometry/DoubleRect.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace geometry_test {

using ruVexGeometry::DoubleRect;
using ruVexGeometry::DoubleRectArray;
using ruVexGeometry::DoubleRectRef;

struct Edges {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    double rotation = 0;
};

inline std::ostream& operator<<(std::ostream& os, const Edges& e) {
    // At max_digits10, two doubles that differ by one rounding step print differently, so a failed
    // exact comparison shows why. The setting stays on the stream after the return.
    os.precision(std::numeric_limits<double>::max_digits10);
    os << "(" << e.left << ", " << e.top << ", " << e.width << ", " << e.height;
    if (e.rotation != 0) os << ", rot " << e.rotation;
    return os << ")";
}

inline DoubleRectRef Make(const Edges& e) {
    return framework::New<DoubleRect>(e.left, e.top, e.width, e.height, e.rotation);
}

inline Edges EdgesOf(const DoubleRect& r) {
    return {r.left(), r.top(), r.width(), r.height(), r.Rotation()};
}

inline std::string Describe(const DoubleRectArray& pieces) {
    std::ostringstream os;
    os << "[";
    for (size_t i = 0; i < pieces.size(); ++i) os << (i ? ", " : "") << EdgesOf(*pieces[i]);
    os << "]";
    return os.str();
}

// Exact: these results only add and subtract edges that are exact in binary.
// Also checks that right and bottom follow the edges.
inline ::testing::AssertionResult HasEdges(const DoubleRectRef& r, const Edges& want) {
    // Nil is handled first because the lines below dereference r.
    if (r.IsNil()) return ::testing::AssertionFailure() << "Nil, want " << want;
    const Edges got = EdgesOf(*r);
    if (got.left == want.left && got.top == want.top && got.width == want.width &&
        got.height == want.height && got.rotation == want.rotation &&
        r->right() == want.left + want.width && r->bottom() == want.top + want.height) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got " << got << " (right " << r->right() << ", bottom "
                                         << r->bottom() << "), want " << want;
}

inline ::testing::AssertionResult HasPieces(const DoubleRectArray& pieces,
                                            const std::vector<Edges>& want) {
    bool same = pieces.size() == want.size();
    // A size mismatch leaves same false, so the loop never indexes past the shorter list, and the
    // first wrong piece ends it.
    for (size_t i = 0; same && i < want.size(); ++i) same = HasEdges(pieces[i], want[i]);
    if (same) return ::testing::AssertionSuccess();
    std::ostringstream expected;
    expected << "[";
    for (size_t i = 0; i < want.size(); ++i) expected << (i ? ", " : "") << want[i];
    expected << "]";
    return ::testing::AssertionFailure() << "got " << Describe(pieces) << "\nwant " << expected.str();
}

} // namespace geometry_test
