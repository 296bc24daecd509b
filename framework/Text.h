#pragma once
// The framework's text routines.
#include <QAnyStringView>

namespace framework {

// A text read as a number: the decimal number at its start (leading blanks
// skipped; an optional sign, digits, a fraction and an exponent), 0 when the
// text does not begin with one. Never fails, never yields NaN, and the same
// text always gives the same number; a number too large for a Double reads as
// an infinity of its sign.
double Val(QAnyStringView text);

} // namespace framework
