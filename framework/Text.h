#pragma once
// The framework's text routines: number texts, the reading of a text as a
// number, and random fractions. The number texts are fast enough to fill a
// million rows: their digits are made with std::to_chars.
#include "framework/Numbers.h"

#include <QAnyStringView>
#include <QString>
#include <charconv>
#include <cstdint>
#include <random>

namespace framework {

// A text read as a number: the decimal number at its start (leading blanks
// skipped; an optional sign, digits, a fraction and an exponent), 0 when the
// text does not begin with one. Never fails, never yields NaN, and the same
// text always gives the same number; a number too large for a Double reads as
// an infinity of its sign.
double Val(QAnyStringView text);

// The plain decimal text of an integer.
inline QString Str(std::int64_t value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return QString::fromLatin1(digits, static_cast<int>(end - digits));
}
inline QString Str(int value) { return Str(static_cast<std::int64_t>(value)); }

// The default text of a Double: at most seven significant digits, no
// trailing zeros, an exponent only for very large or very small numbers.
inline QString Str(double value) {
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 7).ptr;
    return QString::fromLatin1(digits, static_cast<int>(end - digits));
}

// A fresh random fraction, uniform in [0, 1).
inline double Rnd() {
    static std::mt19937_64 engine{std::random_device{}()};
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine);
}

} // namespace framework
