/*
 * Turns a double-precision point into a new integer one, rounding each coordinate separately
 * before converting it.
 */
#include "geometry/DoublePoint.h"

#include "framework/Numbers.h"

namespace ruVexGeometry {

framework::Ref<framework::Point> DoublePoint::Operator_Convert() const {
    return framework::New<framework::Point>(framework::ToInteger(framework::Round(x)),
                                            framework::ToInteger(framework::Round(y)));
}

} // namespace ruVexGeometry
