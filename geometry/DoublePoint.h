#pragma once
#include "framework/Geometry.h"
#include "framework/Ref.h"

namespace ruVexGeometry {

// A point with double-precision coordinates.
class DoublePoint : public framework::Object {
public:
    DoublePoint(double x, double y) : x(x), y(y) {}

    double x = 0;
    double y = 0;

    // A new framework Point with both coordinates rounded (halves away from zero).
    framework::Ref<framework::Point> Operator_Convert() const;
    operator framework::Ref<framework::Point>() const { return Operator_Convert(); }
};

using DoublePointRef = framework::Ref<DoublePoint>;

} // namespace ruVexGeometry
