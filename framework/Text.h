#pragma once
// The framework's text routines. Positions and counts are characters in the
// sense of code points, so a character outside the Basic Multilingual Plane
// (an emoji) counts once although QString holds it in two UTF-16 units.
// Counts and positions beyond the text take no more than the text holds.
// Number texts are made with std::to_chars, fast enough for a million rows.
#include "framework/Numbers.h"

#include <QAnyStringView>
#include <QString>
#include <charconv>
#include <cstdint>
#include <random>

namespace framework {

// The number of characters.
int Len(const QString& text);
// The first count characters (none for a count of 0 or below).
QString Left(const QString& text, int count);
// The characters from the start-th on (1-based, as the framework counts
// them), at most count of them; a negative count takes the rest. A start
// below 1 counts as 1.
QString Mid(const QString& text, int start, int count = -1);
// Every line ending (CR LF, CR or LF) replaced by replacement.
QString ReplaceLineEndings(const QString& text, const QString& replacement);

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
