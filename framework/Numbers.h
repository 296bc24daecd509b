#pragma once
// The framework's number routines.
//
// ToInteger is the one conversion of a Double to a 32-bit signed integer, used
// wherever a value is "converted to an integer": it drops the fraction (toward
// zero), saturates beyond the Int32 range and maps NaN to 0, so no input is
// undefined behaviour.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace framework {

using Int32 = std::int32_t;

constexpr Int32 kInt32Max = std::numeric_limits<Int32>::max();
constexpr Int32 kInt32Min = std::numeric_limits<Int32>::min();

constexpr Int32 ToInteger(double value) {
    if (value != value) return 0; // NaN
    if (value >= 2147483647.0) return kInt32Max;
    if (value <= -2147483648.0) return kInt32Min;
    return static_cast<Int32>(value);
}

// Int32 arithmetic that saturates instead of overflowing.
constexpr Int32 SaturatingAdd(Int32 a, Int32 b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<Int32>(std::clamp<std::int64_t>(sum, kInt32Min, kInt32Max));
}
constexpr Int32 SaturatingSubtract(Int32 a, Int32 b) {
    const std::int64_t difference = static_cast<std::int64_t>(a) - b;
    return static_cast<Int32>(std::clamp<std::int64_t>(difference, kInt32Min, kInt32Max));
}

// Halves round away from zero.
inline double Round(double value) { return std::round(value); }
inline double Floor(double value) { return std::floor(value); }
inline double Ceil(double value) { return std::ceil(value); }

// Min and Max of Doubles as the framework gives them: with a NaN argument the
// other argument is not preferred, the comparison simply fails.
inline double Min(double a, double b) { return b < a ? b : a; }
inline double Max(double a, double b) { return b > a ? b : a; }

} // namespace framework
